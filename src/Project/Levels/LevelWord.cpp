/*
 * Scores levels and gives each one a word by comparing its score with those around it. A score
 * needs only the level data, with no search. Labelling divides each score by the median of its
 * neighbours, so only the ratio matters, not the scale. Texts turn back into words through the
 * same switch that made them, so the two directions agree.
 */
#include "Project/Levels/LevelWord.h"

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

std::string_view LabelText(LevelWord label) {
    switch (label) {
    case LevelWord::Relax: return "Relax";
    case LevelWord::Hard: return "Hard";
    case LevelWord::VeryHard: return "Very hard";
    case LevelWord::None: break;
    }
    return "";
}

LevelWord WordFromText(std::string_view text) {
    for (LevelWord word : {LevelWord::Relax, LevelWord::Hard, LevelWord::VeryHard})
        if (text == LabelText(word)) return word;
    return LevelWord::None;
}

float FileDifficulty(const LevelData& level) {
    std::set<BallColor> colours;
    for (const ContainerData& container : level.containers) colours.insert(container.startTypes.begin(), container.startTypes.end());
    int moves = level.moveCount;
    if (level.solution) {
        moves = 0;
        // A tap pair on one and the same container is a free clear and costs no move, so it is not
        // counted.
        for (const LevelMove& move : *level.solution) moves += move.from != move.to ? 1 : 0;
    }
    // Moves are the backbone; rows, a larger match count and more colours ask
    // for planning; a budget with little to spare asks for care.
    float score = static_cast<float>(moves);
    score += 1.5f * static_cast<float>(RowDepth(level) - 1);
    score += 2.0f * static_cast<float>(std::max(0, level.matchCount - 3));
    score += 0.5f * static_cast<float>(std::max(0, static_cast<int>(colours.size()) - 2));
    // With 8 moves and a budget of 10 this adds 2.4; without a solution both numbers are equal and
    // it adds 3.
    if (level.moveCount > 0) score += 3.0f * static_cast<float>(moves) / static_cast<float>(level.moveCount);
    return score;
}

std::vector<LevelWord> LabelLevels(const std::vector<float>& difficulty) {
    const int count = static_cast<int>(difficulty.size());
    std::vector<LevelWord> labels(difficulty.size(), LevelWord::None);
    std::vector<float> around;
    // The first levels get no word but still count as neighbours of later ones.
    for (int i = kFirstLabelled; i < count; ++i) {
        around.clear();
        for (int j = std::max(0, i - kLabelNeighbours); j <= std::min(count - 1, i + kLabelNeighbours); ++j)
            if (j != i) around.push_back(difficulty[static_cast<size_t>(j)]);
        if (around.empty()) continue;
        // For an even count this picks the upper middle value: the fifth smallest of eight.
        std::nth_element(around.begin(), around.begin() + static_cast<std::ptrdiff_t>(around.size() / 2), around.end());
        const float median = around[around.size() / 2];
        // Guards the division below, and skips a NaN median too.
        if (!(median > 0.0f)) continue;
        const float ratio = difficulty[static_cast<size_t>(i)] / median;
        LevelWord& label = labels[static_cast<size_t>(i)];
        // Strictest first, as a ratio of 1.4 would pass the Hard test as well.
        if (ratio >= kVeryHardRatio) label = LevelWord::VeryHard;
        else if (ratio >= kHardRatio) label = LevelWord::Hard;
        else if (ratio <= kRelaxRatio) label = LevelWord::Relax;
    }
    return labels;
}

} // namespace Levels
