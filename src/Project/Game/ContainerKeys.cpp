/*
 * Deals tap keys to containers and remembers them by container id. Update does nothing while every
 * id on the board is known, so a board that merely lost containers, or is empty, keeps its keys.
 */
#include "Project/Game/ContainerKeys.h"

#include "Project/Game/BoardRows.h"

#include <algorithm>
#include <cstring>
#include <numeric>

void ContainerKeys::Update(const std::vector<BoardContainerView>& board) {
    const bool known = std::all_of(board.begin(), board.end(), [&](const BoardContainerView& c) { return keys_.count(c.id) > 0; });
    if (known) return;

    const std::vector<int> rows = BoardRowOf(board);
    std::vector<size_t> order(board.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Sorts by row, then by x; containers level in both keep their list order.
    std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
        if (rows[a] != rows[b]) return rows[a] < rows[b];
        return board[a].position.x < board[b].position.x;
    });

    keys_.clear();
    const size_t singles = std::strlen(kContainerKeys);
    length_ = 1;
    // Thirteen containers give length 2, so the third key becomes "03". Equal lengths mean no key
    // is the beginning of another.
    if (board.size() > singles) length_ = std::to_string(board.size()).size();
    for (size_t n = 0; n < order.size(); ++n) {
        std::string key;
        if (length_ == 1) {
            key = std::string(1, kContainerKeys[n]);
        } else {
            key = std::to_string(n + 1);
            key.insert(0, length_ - key.size(), '0');
        }
        keys_[board[order[n]].id] = key;
    }
}

std::string ContainerKeys::KeyOf(uint64_t id) const {
    auto it = keys_.find(id);
    return it == keys_.end() ? std::string() : it->second;
}
