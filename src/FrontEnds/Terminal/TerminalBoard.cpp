#include "FrontEnds/Terminal/TerminalBoard.h"

#include "Project/Game/BoardRows.h"
#include "FrontEnds/Terminal/Palette.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

namespace {

constexpr float kMaxColumnsPerUnit = 4.5f;
constexpr int16_t kWall = 250, kBlockedWall = 240, kKey = 220, kBlockedKey = 242, kHintedKeyText = 16;
const char* const kSide = "\xe2\x94\x82";
const char* const kCupInside = "\xe2\x96\x91\xe2\x96\x91\xe2\x96\x91";
const char* const kLine = "\xe2\x94\x80";

struct Row {
    int slots = 0;
    bool allBlocked = true;
    int base = 0;     // screen line of the bases
    int shown = 0;    // slot lines drawn (fewer than slots for a shrunk cup row)
    bool lift = true; // a line above for lifted balls and balls in flight

    int Lines() const { return shown + 1 + (lift ? 1 : 0); }
};

void DrawBall(TerminalScreen& screen, int x, int y, const BoardBallView& ball, bool letter) {
    const Color c = ball.color;
    float luma = 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
    CellStyle style{static_cast<int16_t>(luma > 0.55f ? 16 : 231), BallPaletteIndex(c), true};
    const char symbol = letter && !ball.colourName.empty() ? ball.colourName[0] : ' ';
    screen.Put(x, y, std::string(" ") + symbol + " ", style);
}

// The base line under a container: its corners with the key in the middle.
// A key of the move the hint shows stands out as a block of the key colour.
void DrawBase(TerminalScreen& screen, int centre, int line, const std::string& key, bool blocked, bool hinted) {
    const CellStyle wall{blocked ? kBlockedWall : kWall, -1, false};
    screen.Put(centre - 2, line, "\xe2\x94\x94" + std::string(kLine) + kLine + kLine + "\xe2\x94\x98", wall);
    const int keyWidth = std::min<int>(static_cast<int>(key.size()), 3);
    if (hinted) {
        // Three cells between the corners, whatever the key's length.
        const std::string cells = keyWidth == 1 ? " " + key + " " : keyWidth == 2 ? " " + key : key.substr(0, 3);
        screen.Put(centre - 1, line, cells, CellStyle{kHintedKeyText, kKey, true});
        return;
    }
    screen.Put(centre - (keyWidth - 1) / 2, line, key.substr(0, 3), CellStyle{blocked ? kBlockedKey : kKey, -1, true});
}

// Fits the rows into `height` lines: gaps between rows first go, then the cups of
// rows that are closed shrink to one line. Returns the gap chosen.
int FitRows(std::vector<Row>& rows, int height) {
    auto total = [&](int gap) {
        int sum = 0;
        for (const Row& r : rows) sum += r.Lines();
        return sum + gap * (static_cast<int>(rows.size()) - 1);
    };
    for (Row& r : rows) {
        r.shown = r.slots;
        // Nothing in a row of closed cups is ever lifted or lands there.
        r.lift = !r.allBlocked;
    }
    if (total(1) <= height) return 1;
    if (total(0) <= height) return 0;
    for (Row& r : rows)
        if (r.allBlocked) r.shown = std::min(r.slots, 1);
    return total(1) <= height ? 1 : 0;
}

} // namespace

std::vector<BoardKey> DrawTerminalBoard(TerminalScreen& screen, BoardArea area, const std::vector<BoardContainerView>& board,
                                        const ContainerKeys& keys, BoardLook look) {
    if (board.empty() || area.width <= 0 || area.height <= 0) return {};
    const std::vector<int> rowOf = BoardRowOf(board);
    std::vector<Row> rows(static_cast<size_t>(*std::max_element(rowOf.begin(), rowOf.end()) + 1));
    for (size_t i = 0; i < board.size(); ++i) {
        Row& r = rows[static_cast<size_t>(rowOf[i])];
        r.slots = std::max(r.slots, board[i].slots);
        r.allBlocked = r.allBlocked && board[i].blocked;
    }

    // Down the area: the front row lowest. A board that fits is centred; one that
    // does not keeps its front row and loses its back.
    const int gap = FitRows(rows, area.height);
    int used = 0;
    for (const Row& r : rows) used += r.Lines();
    used += gap * (static_cast<int>(rows.size()) - 1);
    int line = used <= area.height ? area.y + area.height - (area.height - used) / 2 - 1 : area.y + area.height - 1;
    for (Row& r : rows) {
        r.base = line;
        line -= r.Lines() + gap;
    }

    // Across: the board's own proportions, as wide as the area allows.
    float minX = board.front().position.x, maxX = minX;
    for (const BoardContainerView& c : board) {
        minX = std::min(minX, c.position.x);
        maxX = std::max(maxX, c.position.x);
    }
    const float span = maxX - minX;
    const float perUnit = span > 0.0f ? std::min(static_cast<float>(area.width - 6) / span, kMaxColumnsPerUnit) : 0.0f;
    auto columnOf = [&](float worldX) {
        return area.x + area.width / 2 + static_cast<int>(std::lround((worldX - (minX + maxX) * 0.5f) * perUnit));
    };

    screen.SetClip(area.x, area.y, area.width, area.height);
    std::vector<BoardKey> result;
    for (size_t i = 0; i < board.size(); ++i) {
        const BoardContainerView& c = board[i];
        const Row& row = rows[static_cast<size_t>(rowOf[i])];
        const int centre = columnOf(c.position.x);
        const CellStyle wall{c.blocked ? kBlockedWall : kWall, -1, false};
        const int shown = c.blocked ? std::min(row.shown, c.slots) : c.slots;
        for (int s = 0; s < shown; ++s) {
            screen.Put(centre - 2, row.base - 1 - s, kSide, wall);
            screen.Put(centre + 2, row.base - 1 - s, kSide, wall);
            // A blocked container is an opaque cup, as in the window: its balls stay unseen.
            if (c.blocked) screen.Put(centre - 1, row.base - 1 - s, kCupInside, wall);
        }
        const std::string key = keys.KeyOf(c.id);
        DrawBase(screen, centre, row.base, key, c.blocked, c.hint != BoardContainerView::HintRole::None);

        for (const BoardBallView& ball : c.balls) {
            if (c.blocked) break;
            const Vector3 at = ball.position, offset = ball.offsetFromSlot;
            int ballLine = row.base - 1 - static_cast<int>(ball.slot);
            int left = centre - 1;
            if (std::fabs(offset.x) > 0.35f || std::fabs(offset.z) > 0.35f) {
                // On its way to this container: above the row, where it is across the board.
                ballLine = row.base - row.shown - 1;
                left = columnOf(at.x) - 1;
            } else if (offset.y > 0.5f) {
                ballLine -= 1; // lifted out of its slot
            }
            DrawBall(screen, left, ballLine, ball, look.letters);
        }
        if (!key.empty() && c.screenPoint) result.push_back({key, *c.screenPoint});
    }
    screen.ClearClip();
    return result;
}
