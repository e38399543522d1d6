#include "FrontEnds/Terminal/TerminalBoard.h"

#include "FrontEnds/Terminal/Palette.h"
#include "Project/Game/BoardView.h"

#include <algorithm>
#include <cmath>
#include <cstring>

using namespace Platform;

namespace {

constexpr float kSameRow = 0.5f;      // containers this close in depth share a row
constexpr float kMaxColumnsPerUnit = 4.5f;
constexpr int16_t kWall = 250, kBlockedWall = 240, kKey = 220, kBlockedKey = 242;

struct Column {
    const BoardContainerView* container;
    char key;
    Vector3 position;
    int slots;
    bool blocked;
    int row = 0;
};

struct Row {
    float z;
    int slots = 0;
    int base = 0; // screen line of the bases
};

void DrawBall(TerminalScreen& screen, int x, int y, const BoardBallView& ball) {
    const Color c = ball.color;
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    CellStyle style{static_cast<int16_t>(luma > 0.55f ? 16 : 231), PaletteIndex(c), true};
    std::string letter(1, ball.colourName.empty() ? '?' : ball.colourName[0]);
    screen.Put(x, y, " " + letter + " ", style);
}

} // namespace

std::vector<BoardKey> DrawTerminalBoard(TerminalScreen& screen, int x, int y, int width, int height) {
    const std::vector<BoardContainerView> board = CaptureBoardView();
    std::vector<Column> columns;
    const size_t keyCount = std::strlen(kContainerKeys);
    for (const BoardContainerView& c : board)
        columns.push_back({&c, c.index < keyCount ? kContainerKeys[c.index] : ' ', c.position, c.slots, c.blocked});
    if (columns.empty()) return {};

    // Rows from the back (far from the camera) to the front, top to bottom on screen.
    std::vector<Row> rows;
    std::vector<Column*> byDepth;
    for (Column& c : columns) byDepth.push_back(&c);
    std::sort(byDepth.begin(), byDepth.end(), [](const Column* a, const Column* b) { return a->position.z > b->position.z; });
    for (Column* c : byDepth) {
        if (rows.empty() || std::fabs(rows.back().z - c->position.z) > kSameRow) rows.push_back({c->position.z});
        c->row = static_cast<int>(rows.size()) - 1;
        rows.back().slots = std::max(rows.back().slots, c->slots);
    }
    int total = 0;
    for (const Row& r : rows) total += r.slots + 2;
    const int gap = total + static_cast<int>(rows.size()) - 1 <= height ? 1 : 0;
    total += gap * (static_cast<int>(rows.size()) - 1);
    int line = y + std::max(0, (height - total) / 2);
    for (Row& r : rows) {
        r.base = line + r.slots + 1;
        line = r.base + 1 + gap;
    }

    // Across: the board's own proportions, as wide as the area allows.
    float minX = columns.front().position.x, maxX = minX;
    for (const Column& c : columns) {
        minX = std::min(minX, c.position.x);
        maxX = std::max(maxX, c.position.x);
    }
    const float span = maxX - minX;
    const float perUnit = span > 0.0f ? std::min(static_cast<float>(width - 6) / span, kMaxColumnsPerUnit) : 0.0f;
    auto columnOf = [&](float worldX) {
        return x + width / 2 + static_cast<int>(std::lround((worldX - (minX + maxX) * 0.5f) * perUnit));
    };

    std::vector<BoardKey> keys;
    for (const Column& c : columns) {
        const Row& row = rows[static_cast<size_t>(c.row)];
        const int centre = columnOf(c.position.x);
        const CellStyle wall{c.blocked ? kBlockedWall : kWall, -1, false};
        for (int s = 0; s < c.slots; ++s) {
            screen.Put(centre - 2, row.base - 1 - s, "\xe2\x94\x82", wall);
            screen.Put(centre + 2, row.base - 1 - s, "\xe2\x94\x82", wall);
            // A blocked container is an opaque cup, as in the window: its balls stay unseen.
            if (c.blocked) screen.Put(centre - 1, row.base - 1 - s, "\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91", wall);
        }
        int after = screen.Put(centre - 2, row.base, "\xe2\x94\x94\xe2\x94\x80", wall);
        after = screen.Put(after, row.base, std::string(1, c.key), CellStyle{c.blocked ? kBlockedKey : kKey, -1, true});
        screen.Put(after, row.base, "\xe2\x94\x80\xe2\x94\x98", wall);

        for (const BoardBallView& ball : c.container->balls) {
            if (c.blocked) break;
            const Vector3 at = ball.position, offset = ball.offsetFromSlot;
            int ballLine = row.base - 1 - static_cast<int>(ball.slot);
            int left = centre - 1;
            if (std::fabs(offset.x) > 0.35f || std::fabs(offset.z) > 0.35f) {
                // On its way to this container: above the row, where it is across the board.
                ballLine = row.base - row.slots - 1;
                left = columnOf(at.x) - 1;
            } else if (offset.y > 0.5f) {
                ballLine -= 1; // lifted out of its slot
            }
            DrawBall(screen, left, ballLine, ball);
        }
        if (c.key != ' ' && c.container->screenPoint) keys.push_back({c.key, *c.container->screenPoint});
    }
    return keys;
}
