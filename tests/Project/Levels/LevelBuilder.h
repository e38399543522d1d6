/*
 * Builds LevelData in memory, so that a test can state a board in one line instead of JSON.
 * MakeLevel turns a list of TubeSpec into containers, using ColorOf for the letters, and MoveNames
 * turns moves into text that is easy to compare. An unknown letter or blocker name throws
 * std::invalid_argument, so a mistyped board stops the test at once.
 */
#pragma once
// Levels written the short way in tests: stacks as colour letters, bottom first
// ("YRR" is Yellow under two Reds), blockers by name.
#include "Project/Levels/LevelData.h"

#include <stdexcept>
#include <string>
#include <vector>

namespace LevelsTest {

struct TubeSpec {
    std::string name;
    std::string balls;
    // The defaults here and below let a spec stop after its balls, as in {"A", "RR"}.
    std::vector<std::string> blockers = {};
    bool canEmpty = false;
};

inline Levels::BallColor ColorOf(char letter) {
    switch (letter) {
    case 'Y': return Levels::BallColor::Yellow;
    case 'R': return Levels::BallColor::Red;
    case 'B': return Levels::BallColor::Blue;
    case 'P': return Levels::BallColor::Purple;
    case 'G': return Levels::BallColor::Green;
    case 'O': return Levels::BallColor::Orange;
    }
    throw std::invalid_argument(std::string("no colour letter ") + letter);
}

inline Levels::LevelData MakeLevel(int matchCount, int moveCount, const std::vector<TubeSpec>& tubes) {
    Levels::LevelData level;
    level.name = "test";
    level.matchCount = matchCount;
    level.moveCount = moveCount;
    float x = 0;
    for (const TubeSpec& entry : tubes) {
        Levels::ContainerData container;
        container.name = entry.name;
        container.position = {x, 0, 0};
        // Tubes stand in one row in the order given, at x = 0, 2.2, 4.4 and so on.
        x += 2.2f;
        for (char letter : entry.balls) container.startTypes.push_back(ColorOf(letter));
        container.canEmpty = entry.canEmpty;
        level.containers.push_back(container);
    }
    // Blockers need a second pass because they are stored as indices, and a tube may name one that
    // is listed after it.
    for (size_t i = 0; i < tubes.size(); ++i) {
        for (const std::string& blocker : tubes[i].blockers) {
            int index = level.FindContainer(blocker);
            if (index < 0) throw std::invalid_argument("no tube " + blocker);
            level.containers[i].blockers.push_back(index);
        }
    }
    return level;
}

inline std::vector<std::string> MoveNames(const Levels::LevelData& level, const std::vector<Levels::LevelMove>& moves) {
    std::vector<std::string> names;
    for (const Levels::LevelMove& move : moves) names.push_back(Levels::FormatMove(level, move));
    return names;
}

} // namespace LevelsTest
