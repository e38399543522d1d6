/*
 * Estimates a level's difficulty from its stored data and labels levels by comparison with their
 * neighbours. Only the ratio to the surrounding median counts, so the same score can earn a label
 * in one stretch of the list and none in another.
 */
#include "Project/Levels/DifficultyLabel.h"

#include "Project/Levels/LevelMeasure.h"

#include <algorithm>
#include <set>

namespace Levels {

namespace {

// How far above or below its neighbours' median a level must be to earn a word.
constexpr float kHardRatio = 1.15f;
constexpr float kVeryHardRatio = 1.3f;
constexpr float kRelaxRatio = 0.75f;

} // namespace

std::string_view LabelText(DifficultyLabel label) {
    switch (label) {
    case DifficultyLabel::Relax: return "Relax";
    case DifficultyLabel::Hard: return "Hard";
    case DifficultyLabel::VeryHard: return "Very hard";
    case DifficultyLabel::None: break;
    }
    return "";
}

float FileDifficulty(const LevelData& level) {
    LevelMeasure measure;
    measure.winnable = true;
    measure.budget = level.moveCount;
    measure.matchCount = level.matchCount;
    measure.rowDepth = RowDepth(level);
    std::set<BallColor> colours;
    for (const ContainerData& container : level.containers) colours.insert(container.startTypes.begin(), container.startTypes.end());
    measure.colours = static_cast<int>(colours.size());
    // Without a stored solution the whole budget stands in for the fewest moves, leaving slack 0.
    int moves = level.moveCount;
    if (level.solution) {
        // Entries whose from and to are equal cost no move: 12 entries with 2 of those, under a
        // budget of 15, give 10 moves and slack 5.
        moves = 0;
        for (const LevelMove& move : *level.solution) moves += move.from != move.to ? 1 : 0;
    }
    measure.fewestMoves = moves;
    measure.slack = level.moveCount - moves;
    return DifficultyScore(measure);
}

std::vector<DifficultyLabel> LabelLevels(const std::vector<float>& difficulty) {
    const int count = static_cast<int>(difficulty.size());
    std::vector<DifficultyLabel> labels(difficulty.size(), DifficultyLabel::None);
    std::vector<float> around;
    // Earlier levels keep None, yet their scores can still count as neighbours.
    for (int i = kFirstLabelled; i < count; ++i) {
        around.clear();
        for (int j = std::max(0, i - kLabelNeighbours); j <= std::min(count - 1, i + kLabelNeighbours); ++j)
            if (j != i) around.push_back(difficulty[static_cast<size_t>(j)]);
        if (around.empty()) continue;
        // An even count takes the upper middle value: 10, 20, 30, 40 gives 30.
        std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2), around.end());
        const float median = around[around.size() / 2];
        if (!(median > 0.0f)) continue;
        const float ratio = difficulty[static_cast<size_t>(i)] / median;
        DifficultyLabel& label = labels[static_cast<size_t>(i)];
        // Highest bar first, as a ratio past 1.3 also passes 1.15: against a median of 20, 27 is
        // VeryHard, 24 Hard and 14 Relax.
        if (ratio >= kVeryHardRatio) label = DifficultyLabel::VeryHard;
        else if (ratio >= kHardRatio) label = DifficultyLabel::Hard;
        else if (ratio <= kRelaxRatio) label = DifficultyLabel::Relax;
    }
    return labels;
}

} // namespace Levels
