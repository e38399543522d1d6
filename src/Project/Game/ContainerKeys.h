#pragma once
// The keys that tap the containers. They are dealt when a level's board first
// shows, front row first and each row from left to right as the terminal draws
// it, and a container keeps its key for the whole level however many others
// vanish. Up to twelve containers get one key each from the top row of the
// keyboard; more get numbers of two (or more) digits, typed one after another.
#include "Project/Game/BoardView.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

// The single keys, in the order they are dealt; never given to a button.
inline constexpr const char* kContainerKeys = "1234567890-=";

class ContainerKeys {
public:
    // A board holding a container never seen before is a new level (a reload
    // makes every container anew): its keys are dealt afresh.
    void Update(const std::vector<BoardContainerView>& board);

    // This container has its key (so a board of such containers deals none anew).
    bool Knows(uint64_t id) const { return keys_.count(id) > 0; }
    // The key of a container, empty when it has none.
    std::string KeyOf(uint64_t id) const;
    // How many characters every key of this level has.
    size_t KeyLength() const { return length_; }

private:
    std::map<uint64_t, std::string> keys_;
    size_t length_ = 1;
};
