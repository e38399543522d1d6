#include "Project/Levels/BoardFraming.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>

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

bool FitsWith(const LevelData& level, const CameraData& camera, ScreenSize screen, ScreenMargins margins, std::string* problem) {
    for (const ContainerData& container : level.containers) {
        for (const Vec& point : Extremes(level, container)) {
            std::optional<std::array<float, 2>> pixel = ProjectToScreen(camera, point, screen);
            bool inside = pixel && (*pixel)[0] >= margins.left * screen.width && (*pixel)[0] <= (1 - margins.right) * screen.width &&
                          (*pixel)[1] >= margins.bottom * screen.height && (*pixel)[1] <= (1 - margins.top) * screen.height;
            if (!inside) {
                if (problem) {
                    *problem = pixel ? fmt::format("container {} reaches ({:.0f}, {:.0f}) on a {:.0f} x {:.0f} screen", container.name,
                                                   (*pixel)[0], (*pixel)[1], screen.width, screen.height)
                                     : fmt::format("container {} is behind the camera", container.name);
                }
                return false;
            }
        }
    }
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

} // namespace Levels
