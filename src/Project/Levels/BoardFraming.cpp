#include "Project/Levels/BoardFraming.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace Levels {

namespace {

using Vec = std::array<float, 3>;

constexpr float kDegrees = 3.14159265358979f / 180.0f;

Vec Rotate(const Vec& euler, Vec v) {
    // Z first, then X, then Y.
    const float cz = std::cos(euler[2] * kDegrees), sz = std::sin(euler[2] * kDegrees);
    v = {v[0] * cz - v[1] * sz, v[0] * sz + v[1] * cz, v[2]};
    const float cx = std::cos(euler[0] * kDegrees), sx = std::sin(euler[0] * kDegrees);
    v = {v[0], v[1] * cx - v[2] * sx, v[1] * sx + v[2] * cx};
    const float cy = std::cos(euler[1] * kDegrees), sy = std::sin(euler[1] * kDegrees);
    return {v[0] * cy + v[2] * sy, v[1], -v[0] * sy + v[2] * cy};
}

float Dot(const Vec& a, const Vec& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

// The points that must stay on screen: the base and the top of the tube, at
// both sides.
std::array<Vec, 4> Extremes(const LevelData& level, const ContainerData& container) {
    const Vec& p = container.position;
    const float top = p[1] + kSlotHeight * static_cast<float>(level.SlotCount(container) + 1);
    return {Vec{p[0] - kContainerRadius, p[1], p[2]}, Vec{p[0] + kContainerRadius, p[1], p[2]},
            Vec{p[0] - kContainerRadius, top, p[2]}, Vec{p[0] + kContainerRadius, top, p[2]}};
}

// Whether a container's points all project inside the margins, `slack` pixels
// allowed; `problem` names the first point that does not.
template <class Points>
bool PointsInside(const ContainerData& container, const Points& points, const CameraData& camera, ScreenSize screen,
                  ScreenMargins margins, float slack, std::string* problem) {
    for (const Vec& point : points) {
        std::optional<std::array<float, 2>> pixel = ProjectToScreen(camera, point, screen);
        const bool inside = pixel && (*pixel)[0] >= margins.left * screen.width - slack &&
                            (*pixel)[0] <= (1 - margins.right) * screen.width + slack &&
                            (*pixel)[1] >= margins.bottom * screen.height - slack &&
                            (*pixel)[1] <= (1 - margins.top) * screen.height + slack;
        if (!inside) {
            if (problem) {
                *problem = pixel ? fmt::format("container {} reaches ({:.0f}, {:.0f}) on a {:.0f} x {:.0f} screen", container.name,
                                               (*pixel)[0], (*pixel)[1], screen.width, screen.height)
                                 : fmt::format("container {} is behind the camera", container.name);
            }
            return false;
        }
    }
    return true;
}

bool FitsWith(const LevelData& level, const CameraData& camera, ScreenSize screen, ScreenMargins margins, std::string* problem) {
    for (const ContainerData& container : level.containers)
        if (!PointsInside(container, Extremes(level, container), camera, screen, margins, 0.0f, problem)) return false;
    return true;
}

} // namespace

CameraData DefaultCamera() {
    return CameraData{};
}

std::optional<std::array<float, 2>> ProjectToScreen(const CameraData& camera, const Vector3& point, ScreenSize screen) {
    const Vec right = Rotate(camera.rotation, {1, 0, 0});
    const Vec up = Rotate(camera.rotation, {0, 1, 0});
    const Vec forward = Rotate(camera.rotation, {0, 0, 1});
    const Vec d = {point[0] - camera.position[0], point[1] - camera.position[1], point[2] - camera.position[2]};
    const float depth = Dot(d, forward);
    if (depth <= 0.01f) return std::nullopt;
    const float halfHeight = std::tan(camera.fieldOfView * 0.5f * kDegrees) * depth;
    const float halfWidth = halfHeight * screen.width / screen.height;
    const float x = Dot(d, right) / halfWidth;
    const float y = Dot(d, up) / halfHeight;
    return std::array<float, 2>{(x + 1) * 0.5f * screen.width, (y + 1) * 0.5f * screen.height};
}

bool BoardFits(const LevelData& level, std::string* problem, ScreenSize screen, ScreenMargins margins) {
    return FitsWith(level, level.camera.value_or(DefaultCamera()), screen, margins, problem);
}

std::optional<CameraData> FrameBoard(const LevelData& level, ScreenSize screen, ScreenMargins margins) {
    if (FitsWith(level, DefaultCamera(), screen, margins, nullptr)) return std::nullopt;
    float minX = 0, maxX = 0;
    bool first = true;
    for (const ContainerData& container : level.containers) {
        minX = first ? container.position[0] : std::min(minX, container.position[0]);
        maxX = first ? container.position[0] : std::max(maxX, container.position[0]);
        first = false;
    }
    CameraData camera = DefaultCamera();
    camera.position[0] = (minX + maxX) * 0.5f;
    const Vec forward = Rotate(camera.rotation, {0, 0, 1});
    const Vec base = camera.position;
    for (int step = 1; step <= 200; ++step) {
        const float back = 0.25f * static_cast<float>(step);
        for (int axis = 0; axis < 3; ++axis) camera.position[static_cast<size_t>(axis)] = base[static_cast<size_t>(axis)] - forward[static_cast<size_t>(axis)] * back;
        // Keep the written numbers short: a designer reads them.
        for (float& value : camera.position) value = std::round(value * 100.0f) / 100.0f;
        if (FitsWith(level, camera, screen, margins, nullptr)) return camera;
    }
    return camera;
}

// --- framing for the actual screen ------------------------------------------

namespace {

// A camera never comes closer to a point than this, well clear of its near plane.
constexpr float kNearest = 1.0f;

Vec Sub(const Vec& a, const Vec& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

Vec Along(const Vec& origin, const Vec& axis, float distance) {
    return {origin[0] + axis[0] * distance, origin[1] + axis[1] * distance, origin[2] + axis[2] * distance};
}

// The points that must stay on screen: rings around the base and around the
// top of a lifted run, eight points each, so the base disc's front edge and
// the lifted ball's back edge count whatever the angle of view.
std::vector<Vec> OutlineOf(const BoardColumn& column, const ColumnShape& shape) {
    const float top = LiftedTopHeight(shape, std::max(column.slots, 1)) + shape.ballRadius;
    std::vector<Vec> points;
    points.reserve(16);
    for (float height : {0.0f, top}) {
        for (int k = 0; k < 8; ++k) {
            const float angle = static_cast<float>(k) * 3.14159265358979f / 4.0f;
            points.push_back({column.base[0] + shape.radius * std::cos(angle), column.base[1] + height,
                              column.base[2] + shape.radius * std::sin(angle)});
        }
    }
    return points;
}

// The screen's usable part as normalised device coordinates (-1 to 1), kept at
// least a fifth of the screen wide and tall whatever the margins say.
struct Window {
    float low, high;
};

Window UsableRange(float lowMargin, float highMargin) {
    Window w{2 * std::clamp(lowMargin, 0.0f, 1.0f) - 1, 1 - 2 * std::clamp(highMargin, 0.0f, 1.0f)};
    if (w.high - w.low < 0.4f) {
        const float middle = std::clamp((w.low + w.high) * 0.5f, -0.8f, 0.8f);
        w = {middle - 0.2f, middle + 0.2f};
    }
    return w;
}

// Points in the camera's axes, measured from a reference point.
struct Local {
    float x, y, z;
};

// The range of sideways offsets (along one camera axis) for which every point
// lies inside the window, with the camera moved `forward` along its view;
// empty when low > high. `slope` is tan(half the field of view) on that axis.
Window OffsetRange(const std::vector<Local>& points, float Local::*axis, float forward, Window window, float slope) {
    Window range{-std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()};
    for (const Local& p : points) {
        const float depth = p.z - forward;
        range.low = std::max(range.low, p.*axis - window.high * slope * depth);
        range.high = std::min(range.high, p.*axis - window.low * slope * depth);
    }
    return range;
}

} // namespace

float RimAboveTopSlot(const ColumnShape& shape) {
    // The symbol spans about 0.59 of the ball's radius from its centre; the rim's
    // front edge, half a tube in front of the axis, shows r·sin(pitch) lower than
    // its middle. A little air on top of both.
    const float pitch = kBoardPitch * kDegrees;
    const float symbolTop = 0.59f * shape.ballRadius + 0.05f;
    return (symbolTop + 0.5f * shape.tubeWidth * std::sin(pitch)) / std::cos(pitch);
}

float TubeHeight(const ColumnShape& shape, int slots) {
    return shape.firstSlot + shape.slotSpacing * static_cast<float>(std::max(slots, 1) - 1) + RimAboveTopSlot(shape);
}

float LiftedTopHeight(const ColumnShape& shape, int slots) {
    return TubeHeight(shape, slots) + shape.ballRadius + 0.1f;
}

float RowSpread(const LevelData& level, const ColumnShape& shape) {
    // The closest two containers that stand one behind the other.
    float closest = std::numeric_limits<float>::infinity();
    int tallest = 1;
    for (const ContainerData& a : level.containers) {
        tallest = std::max(tallest, level.SlotCount(a));
        for (const ContainerData& b : level.containers) {
            const float behind = b.position[2] - a.position[2];
            if (behind > 0.01f && std::abs(b.position[0] - a.position[0]) < 2 * shape.radius) closest = std::min(closest, behind);
        }
    }
    if (!std::isfinite(closest)) return 1.0f;
    // The front of the base behind must show above the back of the rim in front.
    const float pitch = kBoardPitch * kDegrees;
    const float needed = TubeHeight(shape, tallest) / std::tan(pitch) + shape.radius + 0.5f * shape.tubeWidth + 0.25f;
    return std::max(1.0f, needed / closest);
}

std::vector<BoardColumn> ColumnsOf(const LevelData& level) {
    const float spread = RowSpread(level);
    std::vector<BoardColumn> columns;
    for (const ContainerData& container : level.containers) {
        Vector3 base = container.position;
        base[2] *= spread;
        columns.push_back({base, level.SlotCount(container)});
    }
    return columns;
}

CameraView ViewOf(const CameraData& camera) {
    return {Rotate(camera.rotation, {1, 0, 0}), Rotate(camera.rotation, {0, 1, 0}), Rotate(camera.rotation, {0, 0, 1}), camera.fieldOfView};
}

bool HudBesideBoard(ScreenSize screen) {
    const float upright = std::min(screen.width / kHudReferenceWidth, screen.height / kHudReferenceHeight);
    const float wide = std::min(screen.width / kHudReferenceHeight, screen.height / kHudReferenceWidth);
    return wide > upright;
}

ScreenSize HudReference(ScreenSize screen) {
    return HudBesideBoard(screen) ? ScreenSize{kHudReferenceHeight, kHudReferenceWidth} : ScreenSize{kHudReferenceWidth, kHudReferenceHeight};
}

float HudScale(ScreenSize screen) {
    const ScreenSize reference = HudReference(screen);
    return std::min(screen.width / reference.width, screen.height / reference.height);
}

ScreenMargins HudMargins(ScreenSize screen) {
    const float scale = HudScale(screen);
    ScreenMargins margins;
    if (HudBesideBoard(screen)) {
        margins.left = margins.right = kHudSideColumn * scale / screen.width;
        margins.top = kHudWideTopBand * scale / screen.height;
        margins.bottom = kHudWideBottomBand * scale / screen.height;
        return margins;
    }
    margins.left = margins.right = kBoardSideMargin;
    margins.bottom = kHudBottomBand * scale / screen.height;
    margins.top = kHudTopBand * scale / screen.height;
    return margins;
}

Vector3 FramePosition(const std::vector<BoardColumn>& columns, const ColumnShape& shape, const CameraView& view, ScreenSize screen,
                      ScreenMargins margins, Vector3 from, float largestShare) {
    if (columns.empty() || !(screen.width > 0) || !(screen.height > 0)) return from;
    std::vector<Local> points;
    for (const BoardColumn& column : columns) {
        for (const Vec& p : OutlineOf(column, shape)) {
            const Vec d = Sub(p, from);
            points.push_back({Dot(d, view.right), Dot(d, view.up), Dot(d, view.forward)});
        }
    }
    float nearest = std::numeric_limits<float>::infinity();
    for (const Local& p : points) nearest = std::min(nearest, p.z);

    const float slopeY = std::tan(std::clamp(view.fieldOfView, 1.0f, 170.0f) * 0.5f * kDegrees);
    const float slopeX = slopeY * screen.width / screen.height;
    const Window across = UsableRange(margins.left, margins.right);
    const Window upDown = UsableRange(margins.bottom, margins.top);
    auto fits = [&](float forward) {
        Window x = OffsetRange(points, &Local::x, forward, across, slopeX);
        Window y = OffsetRange(points, &Local::y, forward, upDown, slopeY);
        return x.low <= x.high && y.low <= y.high;
    };

    // Moving back only ever widens the room, so the closest camera that fits
    // is found by halving: `back` always fits, `close` is too close or the nearest allowed.
    float close = nearest - kNearest;
    float back = close;
    if (!fits(close)) {
        float step = 1;
        back = close - step;
        for (int i = 0; i < 64 && !fits(back); ++i) {
            step *= 2;
            back = close - step;
        }
        for (int i = 0; i < 40; ++i) {
            const float middle = (back + close) * 0.5f;
            (fits(middle) ? back : close) = middle;
        }
    }
    // A small board would otherwise come right up to the lens.
    const float minimumDepth = shape.tubeWidth * screen.height / (2 * slopeY * std::max(largestShare, 0.01f) * std::min(screen.width, screen.height));
    const float forward = std::min(back, nearest - minimumDepth);

    const Window x = OffsetRange(points, &Local::x, forward, across, slopeX);
    const Window y = OffsetRange(points, &Local::y, forward, upDown, slopeY);
    Vec position = Along(from, view.right, (x.low + x.high) * 0.5f);
    position = Along(position, view.up, (y.low + y.high) * 0.5f);
    return Along(position, view.forward, forward);
}

float UprightFieldOfView(ScreenSize screen, ScreenMargins margins, float pitch) {
    if (!(screen.width > 0) || !(screen.height > 0)) return 60.0f;
    // Vertical lines meet f·cot(pitch) below the screen's centre (f: the focal
    // length in pixels), so a tube dx to the side and dy below the centre leans
    // atan(dx / (f·cot(pitch) − dy)). The worst place is a lower corner of the room.
    const float sideways = std::max(0.5f - margins.left, 0.5f - margins.right) * screen.width;
    const float below = std::max(0.0f, (0.5f - margins.bottom) * screen.height);
    const float cot = 1.0f / std::tan(std::clamp(pitch, 5.0f, 85.0f) * kDegrees);
    const float focal = (sideways / std::tan(kMostLean * kDegrees) + below) / cot;
    const float degrees = 2.0f * std::atan(0.5f * screen.height / std::max(focal, 1.0f)) / kDegrees;
    return std::clamp(degrees, 1.0f, 60.0f);
}

CameraData FrameColumns(const std::vector<BoardColumn>& columns, const ColumnShape& shape, ScreenSize screen, ScreenMargins margins,
                        CameraData start) {
    CameraData camera = start;
    camera.rotation[0] = kBoardPitch;
    camera.fieldOfView = UprightFieldOfView(screen, margins);
    camera.position = FramePosition(columns, shape, ViewOf(camera), screen, margins, start.position);
    return camera;
}

CameraData FrameCamera(const LevelData& level, ScreenSize screen, const ColumnShape& shape) {
    return FrameColumns(ColumnsOf(level), shape, screen, HudMargins(screen), level.camera.value_or(DefaultCamera()));
}

bool ColumnsFit(const LevelData& level, const CameraData& camera, ScreenSize screen, ScreenMargins margins, std::string* problem,
                const ColumnShape& shape) {
    // Half a pixel of rounding is no container off the screen.
    constexpr float slack = 0.5f;
    const std::vector<BoardColumn> columns = ColumnsOf(level);
    for (size_t i = 0; i < columns.size(); ++i)
        if (!PointsInside(level.containers[i], OutlineOf(columns[i], shape), camera, screen, margins, slack, problem)) return false;
    return true;
}

NarrowestTube NarrowestTubeOn(const LevelData& level, const CameraData& camera, ScreenSize screen, const ColumnShape& shape) {
    const CameraView view = ViewOf(camera);
    NarrowestTube narrowest{std::numeric_limits<float>::infinity(), ""};
    const std::vector<BoardColumn> columns = ColumnsOf(level);
    for (size_t i = 0; i < columns.size(); ++i) {
        const ContainerData& container = level.containers[i];
        auto left = ProjectToScreen(camera, Along(columns[i].base, view.right, -shape.tubeWidth * 0.5f), screen);
        auto right = ProjectToScreen(camera, Along(columns[i].base, view.right, shape.tubeWidth * 0.5f), screen);
        const float pixels = left && right ? std::hypot((*right)[0] - (*left)[0], (*right)[1] - (*left)[1]) : 0.0f;
        if (pixels < narrowest.pixels) narrowest = {pixels, container.name};
    }
    if (level.containers.empty()) narrowest.pixels = 0;
    return narrowest;
}

NarrowestTube SmallestBallOn(const LevelData& level, const CameraData& camera, ScreenSize screen, const ColumnShape& shape) {
    const CameraView view = ViewOf(camera);
    NarrowestTube smallest{std::numeric_limits<float>::infinity(), ""};
    const std::vector<BoardColumn> columns = ColumnsOf(level);
    for (size_t i = 0; i < columns.size(); ++i) {
        for (int slot = 0; slot < columns[i].slots; ++slot) {
            Vector3 centre = columns[i].base;
            centre[1] += shape.firstSlot + static_cast<float>(slot) * shape.slotSpacing;
            auto left = ProjectToScreen(camera, Along(centre, view.right, -shape.ballRadius), screen);
            auto right = ProjectToScreen(camera, Along(centre, view.right, shape.ballRadius), screen);
            const float pixels = left && right ? std::hypot((*right)[0] - (*left)[0], (*right)[1] - (*left)[1]) : 0.0f;
            if (pixels < smallest.pixels) smallest = {pixels, level.containers[i].name};
        }
    }
    if (level.containers.empty()) smallest.pixels = 0;
    return smallest;
}

std::string FingertipProblem(const LevelData& level, const ColumnShape& shape) {
    if (level.containers.empty()) return {};
    const ScreenSize narrowest = kNarrowestPhone;
    const NarrowestTube tube = NarrowestTubeOn(level, FrameCamera(level, narrowest, shape), narrowest, shape);
    const float fingertip = narrowest.width * kFingertipShare;
    if (tube.pixels < fingertip)
        return fmt::format("container {} is {:.0f} pixels wide on a {:.0f} x {:.0f} screen, narrower than a fingertip ({:.0f})",
                           tube.container, tube.pixels, narrowest.width, narrowest.height, fingertip);
    for (const PhoneScreen& phone : kPhoneScreens) {
        const ScreenSize screen{phone.cssWidth * kPhonePixelRatio, phone.cssHeight * kPhonePixelRatio};
        const NarrowestTube ball = SmallestBallOn(level, FrameCamera(level, screen, shape), screen, shape);
        const float css = ball.pixels / kPhonePixelRatio;
        if (css < kSmallestBallCss)
            return fmt::format("a ball in container {} is {:.1f} CSS pixels across on a {} phone, smaller than {:.0f}", ball.container, css,
                               phone.name, kSmallestBallCss);
    }
    return {};
}

} // namespace Levels
