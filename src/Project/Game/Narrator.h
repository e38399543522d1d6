#pragma once
// Puts into words what a sighted player sees happen, for players who cannot
// see the board: the level and its moves at the start, each selection ("Tube
// 2: two red balls lifted"), each move, each refusal with its reason, the
// result panels ("Level complete, 12 coins", "Out of moves") and the hints.
// Tubes are named by the keys that tap them (the same keys everywhere). It only
// watches the game, once a frame while someone listens, and changes nothing; a
// front-end takes the lines and reads them out (the browser through a live region).
#include "Project/Game/ContainerKeys.h"

#include "Platform/Scene/GameObject.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

class Narrator final : public Platform::ComponentOf<Narrator> {
public:
    void Update() override;

    // The lines said since the last call, oldest first. Lines are kept only
    // while someone listens (a front-end that reads them out, a test).
    static std::vector<std::string> Take();
    static void SetListening(bool on);
    // "Tube 2", or "a tube" when the container has no key.
    std::string TubeName(uint64_t id) const;

    // Words for small counts ("two"), digits from eleven on.
    static std::string CountWord(size_t n);

private:
    void Say(std::string line);
    void DescribeLevel(const std::vector<BoardContainerView>& board);

    ContainerKeys keys_;
    bool started_ = false;
    uint64_t selected_ = 0;
    std::map<uint64_t, size_t> ballsAtSelection_;
    int moves_ = -1;
    int refusals_ = 0;
    std::string panel_;
    std::string hintCaption_;
    uint64_t hintFrom_ = 0, hintTo_ = 0;
    std::string lastCaption_;
};
