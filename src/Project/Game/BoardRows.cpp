#include "Project/Game/BoardRows.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace {
constexpr float kSameRow = 0.5f; // containers this close in depth share a row
} // namespace

std::vector<int> BoardRowOf(const std::vector<BoardContainerView>& board) {
    std::vector<size_t> byDepth(board.size());
    std::iota(byDepth.begin(), byDepth.end(), size_t{0});
    // The camera looks along +z: the smallest depth is the front.
    std::stable_sort(byDepth.begin(), byDepth.end(),
                     [&](size_t a, size_t b) { return board[a].position.z < board[b].position.z; });
    std::vector<int> rows(board.size(), 0);
    int row = -1;
    float rowDepth = 0.0f;
    for (size_t i : byDepth) {
        if (row < 0 || std::fabs(board[i].position.z - rowDepth) > kSameRow) {
            ++row;
            rowDepth = board[i].position.z;
        }
        rows[i] = row;
    }
    return rows;
}
