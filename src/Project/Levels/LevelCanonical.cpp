#include "Project/Levels/LevelCanonical.h"

#include <algorithm>
#include <array>
#include <functional>

namespace Levels {

namespace {

// Containers standing behind each container: the reverse of `blockers`.
std::vector<std::vector<int>> BehindLists(const LevelData& level) {
    std::vector<std::vector<int>> behind(level.containers.size());
    for (size_t i = 0; i < level.containers.size(); ++i)
        for (int blocker : level.containers[i].blockers)
            if (blocker >= 0 && static_cast<size_t>(blocker) < behind.size()) behind[static_cast<size_t>(blocker)].push_back(static_cast<int>(i));
    return behind;
}

// A container and, nested, the ones behind it, with `ball` spelling each ball.
// The loader rules out blocker cycles, so the nesting ends.
std::string Describe(const LevelData& level, const std::vector<std::vector<int>>& behind, int index,
                     const std::function<char(BallColor)>& ball) {
    const ContainerData& container = level.containers[static_cast<size_t>(index)];
    std::string text = "(";
    text += container.canEmpty ? '~' : '.';
    text += static_cast<char>('0' + std::min<size_t>(container.blockers.size(), 9));
    for (BallColor colour : container.startTypes) text += ball(colour);
    std::vector<std::string> parts;
    for (int next : behind[static_cast<size_t>(index)]) parts.push_back(Describe(level, behind, next, ball));
    std::sort(parts.begin(), parts.end());
    for (const std::string& part : parts) text += part;
    return text + ")";
}

std::string DescribeLevel(const LevelData& level, const std::vector<std::vector<int>>& behind, const std::function<char(BallColor)>& ball) {
    std::vector<std::string> fronts;
    for (size_t i = 0; i < level.containers.size(); ++i)
        if (level.containers[i].blockers.empty()) fronts.push_back(Describe(level, behind, static_cast<int>(i), ball));
    std::sort(fronts.begin(), fronts.end());
    std::string text = std::to_string(level.matchCount) + "|";
    for (const std::string& front : fronts) text += front;
    return text;
}

} // namespace

std::string LayoutForm(const LevelData& level) {
    return DescribeLevel(level, BehindLists(level), [](BallColor) { return 'x'; });
}

std::string CanonicalForm(const LevelData& level) {
    const auto behind = BehindLists(level);
    // Each colour's part in the board, told without naming any colour: the
    // colourless shape of every container it lies in and the slots it fills.
    // Colours whose parts differ are told apart by them; only colours with the
    // same part need their orders tried.
    std::array<std::string, kBallColorCount> profile;
    std::array<bool, kBallColorCount> used{};
    for (size_t i = 0; i < level.containers.size(); ++i) {
        const std::string shape = Describe(level, behind, static_cast<int>(i), [](BallColor) { return 'x'; });
        const auto& balls = level.containers[i].startTypes;
        for (int colour = 0; colour < kBallColorCount; ++colour) {
            std::string slots;
            for (size_t k = 0; k < balls.size(); ++k)
                if (static_cast<int>(balls[k]) == colour) slots += static_cast<char>('a' + k);
            if (slots.empty()) continue;
            used[static_cast<size_t>(colour)] = true;
            profile[static_cast<size_t>(colour)] += shape + "@" + slots + ";";
        }
    }
    std::vector<int> colours;
    for (int colour = 0; colour < kBallColorCount; ++colour)
        if (used[static_cast<size_t>(colour)]) colours.push_back(colour);
    // Parts of one colour are sorted so that the containers' order does not show.
    std::sort(colours.begin(), colours.end(), [&](int a, int b) { return profile[static_cast<size_t>(a)] < profile[static_cast<size_t>(b)]; });

    std::array<int, kBallColorCount> label{};
    auto ball = [&](BallColor colour) { return static_cast<char>('A' + label[static_cast<size_t>(colour)]); };
    std::string best;
    bool first = true;
    // Tied colours take every order among themselves; the smallest text wins.
    std::function<void(size_t)> tryFrom = [&](size_t at) {
        if (at >= colours.size()) {
            for (size_t k = 0; k < colours.size(); ++k) label[static_cast<size_t>(colours[k])] = static_cast<int>(k);
            std::string text = DescribeLevel(level, behind, ball);
            if (first || text < best) best = std::move(text);
            first = false;
            return;
        }
        size_t end = at + 1;
        while (end < colours.size() && profile[static_cast<size_t>(colours[end])] == profile[static_cast<size_t>(colours[at])]) ++end;
        std::sort(colours.begin() + static_cast<long>(at), colours.begin() + static_cast<long>(end));
        do tryFrom(end);
        while (std::next_permutation(colours.begin() + static_cast<long>(at), colours.begin() + static_cast<long>(end)));
    };
    tryFrom(0);
    return best;
}

} // namespace Levels
