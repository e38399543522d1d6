#include "Project/Levels/LevelRecipe.h"

#include <algorithm>
#include <array>
#include <string>

namespace Levels {

namespace {

constexpr float kColumnSpacing = 2.2f;
constexpr float kCupSpacing = 2.5f;
// The second row stands in the gaps of the first, far enough back that its
// tubes are not hidden by the front ones.
constexpr float kSecondRow = 3.0f;

// The first thirty levels bring in one thing at a time: a third colour (4), a
// blocked cup (8), a tube that vanishes once empty (12), a stack of four (20),
// a second row of tubes (25); the levels between practise what came before.
struct Lesson {
    int matchCount, front, back;
    std::array<int, 3> cups; // cups behind the first tubes of their row
    bool bridge;
    int vanishing, clears, colours, slackLow, slackHigh; // budgets considered: fewest + low .. fewest + high
};
constexpr std::array<Lesson, 30> kLessons = {{
    {3, 2, 0, {0, 0, 0}, false, 0, 1, 1, 2, 2}, // 1: one colour, one move
    {3, 3, 0, {0, 0, 0}, false, 0, 2, 2, 3, 3},
    {3, 3, 0, {0, 0, 0}, false, 0, 2, 2, 2, 2},
    {3, 4, 0, {0, 0, 0}, false, 0, 3, 3, 3, 3}, // a third colour
    {3, 4, 0, {0, 0, 0}, false, 0, 3, 3, 2, 2},
    {3, 3, 0, {0, 0, 0}, false, 0, 1, 1, 3, 3}, // rest
    {3, 5, 0, {0, 0, 0}, false, 0, 3, 3, 1, 1},
    {3, 3, 0, {1, 0, 0}, false, 0, 2, 2, 3, 3}, // a blocked cup
    {3, 4, 0, {1, 0, 0}, false, 0, 3, 3, 2, 3},
    {3, 4, 0, {1, 1, 0}, false, 0, 3, 3, 2, 3},
    {3, 3, 0, {2, 0, 0}, false, 0, 3, 3, 2, 3},
    {3, 4, 0, {0, 0, 0}, false, 1, 3, 3, 2, 3}, // a tube that vanishes
    {3, 4, 0, {1, 0, 0}, false, 1, 3, 3, 1, 2},
    {3, 5, 0, {0, 0, 0}, false, 0, 4, 4, 2, 3},
    {3, 4, 0, {1, 1, 0}, false, 0, 4, 4, 1, 2},
    {3, 4, 0, {0, 0, 0}, false, 0, 2, 2, 3, 4}, // rest
    {3, 5, 0, {1, 0, 0}, false, 1, 4, 4, 1, 2},
    {3, 4, 0, {0, 0, 0}, true, 0, 3, 3, 2, 3},
    {3, 5, 0, {2, 0, 0}, false, 0, 4, 4, 1, 2},
    {4, 3, 0, {0, 0, 0}, false, 0, 2, 2, 3, 3}, // a stack of four
    {4, 4, 0, {0, 0, 0}, false, 0, 3, 3, 2, 3},
    {4, 4, 0, {1, 0, 0}, false, 0, 3, 3, 2, 3},
    {4, 4, 0, {0, 0, 0}, false, 1, 3, 3, 1, 2},
    {4, 5, 0, {0, 0, 0}, false, 0, 4, 4, 1, 2},
    {3, 3, 2, {0, 0, 0}, false, 0, 3, 3, 2, 3}, // a second row
    {3, 3, 2, {0, 0, 0}, false, 0, 2, 2, 3, 4}, // rest
    {3, 4, 3, {0, 0, 0}, false, 0, 4, 4, 1, 2},
    {4, 3, 2, {0, 0, 0}, false, 0, 3, 3, 2, 3},
    {3, 4, 3, {1, 0, 0}, false, 0, 4, 4, 1, 2},
    {4, 4, 3, {0, 0, 0}, false, 1, 4, 4, 1, 2},
}};

LevelRecipe FromLesson(const Lesson& lesson, SeededRandom& random) {
    LevelRecipe recipe;
    recipe.matchCount = lesson.matchCount;
    recipe.front = lesson.front;
    recipe.back = lesson.back;
    for (int cups : lesson.cups)
        if (cups > 0) recipe.cups.push_back(cups);
    recipe.bridge = lesson.bridge;
    recipe.vanishing = lesson.vanishing;
    recipe.clears = lesson.clears;
    recipe.colours = lesson.colours;
    recipe.minSlack = lesson.slackLow;
    recipe.slack = lesson.slackHigh;
    (void)random;
    return recipe;
}

// True `perMille` times in a thousand.
bool Odds(SeededRandom& random, int perMille) { return random.Below(1000) < perMille; }

std::string Letter(int index) { return std::string(1, static_cast<char>('A' + index)); }

} // namespace

LevelRecipe DrawRecipe(int number, int stretch, SeededRandom& random) {
    if (number >= 1 && number <= static_cast<int>(kLessons.size()) && stretch == 100)
        return FromLesson(kLessons[static_cast<size_t>(number - 1)], random);
    // How far along the first thousand levels the shape is, in thousandths;
    // past them the shapes stay those of the last stretch.
    const int stage = std::clamp((150 + std::min(number, 1000) * 85 / 100) * stretch / 100, 100, 1000);
    LevelRecipe recipe;
    const int five = std::max(0, stage - 350) * 45 / 100;
    const int four = 300 + stage * 3 / 10;
    const int draw = random.Below(1000);
    recipe.matchCount = draw < five ? 5 : draw < five + four ? 4 : 3;

    const bool twoRows = stage > 80 && Odds(random, stage >= 750 ? 900 : 150 + stage * 6 / 10);
    if (twoRows) {
        const bool wide = random.Below(4) == 0;
        recipe.front = wide ? 6 : 4 + random.Below(2);
        recipe.back = recipe.front - 1;
        const int chains = wide ? 0 : random.Below(2 + stage * 3 / 1000);
        recipe.cups.assign(static_cast<size_t>(std::min(chains, recipe.back)), 1);
    } else {
        recipe.front = std::min(6, 3 + random.Below(2) + (stage > 300) + (stage > 600));
        const int chains = std::min(recipe.front, random.Below(2 + stage * 3 / 1000));
        for (int k = 0; k < chains; ++k) recipe.cups.push_back(1 + random.Below(1 + (stage > 450) + (stage > 750)));
        recipe.bridge = stage > 300 && recipe.front - chains >= 2 && random.Below(4) == 0;
    }
    const int openTubes = recipe.front + recipe.back - static_cast<int>(recipe.cups.size()) - (recipe.bridge ? 2 : 0);
    recipe.vanishing = std::min(std::max(0, openTubes - 2), random.Below(2 + stage * 2 / 1000));

    int containers = recipe.front + recipe.back + (recipe.bridge ? 1 : 0);
    for (int cups : recipe.cups) containers += cups;
    const int mc = recipe.matchCount;
    // Late boards keep more room free: more ways to go, more boards to reach.
    const int spare = stage >= 750 ? 2 * mc + random.Below(mc + 1) : mc + random.Below(mc);
    const int mostClears = 3 + stage * 8 / 1000;
    recipe.clears = std::clamp((containers * mc - spare) / mc, 2, mostClears);
    recipe.colours = std::min(kBallColorCount, recipe.clears);
    // The loosest budget considered; the generator picks the one that suits the
    // place. Late boards are large, so their looser budgets would reach too far.
    recipe.slack = stage < 400 ? 4 : stage < 700 ? 3 : 2;
    return recipe;
}

std::optional<LevelData> BuildBoard(const LevelRecipe& recipe, SeededRandom& random) {
    LevelData level;
    level.matchCount = recipe.matchCount;
    auto add = [&](std::string name, float x, float z, std::vector<int> blockers) {
        ContainerData container;
        container.name = std::move(name);
        container.position = {x, 0, z};
        container.blockers = std::move(blockers);
        level.containers.push_back(std::move(container));
        return static_cast<int>(level.containers.size()) - 1;
    };
    std::vector<int> frontRow, backRow;
    for (int c = 0; c < recipe.front; ++c)
        frontRow.push_back(add(Letter(c), (static_cast<float>(c) - static_cast<float>(recipe.front - 1) * 0.5f) * kColumnSpacing, 0, {}));
    for (int c = 0; c < recipe.back; ++c)
        backRow.push_back(add(Letter(recipe.front + c),
                              (static_cast<float>(c) - static_cast<float>(recipe.back - 1) * 0.5f) * kColumnSpacing, kSecondRow, {}));

    // Cups stand behind tubes of the last open row, each chain behind its own tube.
    std::vector<int>& row = backRow.empty() ? frontRow : backRow;
    const float rowZ = backRow.empty() ? 0.0f : kSecondRow;
    std::vector<int> order(row.size());
    for (size_t k = 0; k < order.size(); ++k) order[k] = static_cast<int>(k);
    for (size_t k = order.size(); k > 1; --k) std::swap(order[k - 1], order[static_cast<size_t>(random.Below(static_cast<int>(k)))]);
    std::vector<bool> hasCups(level.containers.size(), false);
    for (size_t chain = 0; chain < recipe.cups.size() && chain < order.size(); ++chain) {
        const int tube = row[static_cast<size_t>(order[chain])];
        hasCups[static_cast<size_t>(tube)] = true;
        level.containers[static_cast<size_t>(tube)].canEmpty = true;
        int inFront = tube;
        const float x = level.containers[static_cast<size_t>(tube)].position[0];
        for (int k = 0; k < recipe.cups[chain]; ++k) {
            const std::string name = level.containers[static_cast<size_t>(tube)].name + std::to_string(k + 2);
            const int cup = add(name, x, rowZ + kCupSpacing * static_cast<float>(k + 1), {inFront});
            hasCups.push_back(false);
            const bool last = k + 1 == recipe.cups[chain];
            level.containers[static_cast<size_t>(cup)].canEmpty = !last || random.Below(2) == 0;
            inFront = cup;
        }
    }
    if (recipe.bridge) {
        std::vector<int> pairs;
        for (size_t c = 0; c + 1 < frontRow.size(); ++c)
            if (!hasCups[static_cast<size_t>(frontRow[c])] && !hasCups[static_cast<size_t>(frontRow[c + 1])]) pairs.push_back(static_cast<int>(c));
        if (!pairs.empty()) {
            const size_t c = static_cast<size_t>(pairs[static_cast<size_t>(random.Below(static_cast<int>(pairs.size())))]);
            const int left = frontRow[c], right = frontRow[c + 1];
            const float x = (level.containers[static_cast<size_t>(left)].position[0] + level.containers[static_cast<size_t>(right)].position[0]) * 0.5f;
            add(level.containers[static_cast<size_t>(left)].name + level.containers[static_cast<size_t>(right)].name, x, kCupSpacing,
                {left, right});
            hasCups.push_back(false);
            hasCups[static_cast<size_t>(left)] = hasCups[static_cast<size_t>(right)] = true;
            level.containers[static_cast<size_t>(left)].canEmpty = true;
            level.containers[static_cast<size_t>(right)].canEmpty = true;
        }
    }
    // Some open tubes with nothing behind them vanish once empty too.
    std::vector<int> plain;
    for (int tube : frontRow)
        if (!hasCups[static_cast<size_t>(tube)]) plain.push_back(tube);
    for (int tube : backRow)
        if (!hasCups[static_cast<size_t>(tube)]) plain.push_back(tube);
    for (int k = 0; k < recipe.vanishing && !plain.empty(); ++k) {
        const size_t pick = static_cast<size_t>(random.Below(static_cast<int>(plain.size())));
        level.containers[static_cast<size_t>(plain[pick])].canEmpty = true;
        plain.erase(plain.begin() + static_cast<long>(pick));
    }

    // Balls: whole clears, the colours shuffled, then the balls; the free room
    // goes mostly to open tubes so that the first moves have somewhere to go.
    const int mc = recipe.matchCount;
    std::array<int, kBallColorCount> palette = {0, 1, 2, 3, 4, 5};
    for (size_t k = palette.size(); k > 1; --k) std::swap(palette[k - 1], palette[static_cast<size_t>(random.Below(static_cast<int>(k)))]);
    std::vector<BallColor> balls;
    for (int clear = 0; clear < recipe.clears; ++clear)
        for (int m = 0; m < mc; ++m) balls.push_back(static_cast<BallColor>(palette[static_cast<size_t>(clear % recipe.colours)]));
    for (size_t k = balls.size(); k > 1; --k) std::swap(balls[k - 1], balls[static_cast<size_t>(random.Below(static_cast<int>(k)))]);

    const size_t total = level.containers.size();
    std::vector<int> holes(total, 0);
    int spare = static_cast<int>(total) * mc - static_cast<int>(balls.size());
    if (spare < 1) return std::nullopt;
    for (int guard = 0; spare > 0 && guard < 20000; ++guard) {
        const size_t at = static_cast<size_t>(random.Below(static_cast<int>(total)));
        const bool open = level.containers[at].blockers.empty();
        if (holes[at] >= mc || (!open && random.Below(10) >= 3)) continue;
        ++holes[at];
        --spare;
    }
    if (spare > 0) return std::nullopt;
    size_t next = 0;
    for (size_t i = 0; i < total; ++i) {
        auto& types = level.containers[i].startTypes;
        for (int k = 0; k < mc - holes[i]; ++k) types.push_back(balls[next++]);
        if (static_cast<int>(types.size()) == mc && std::all_of(types.begin(), types.end(), [&](BallColor c) { return c == types[0]; }))
            return std::nullopt;
    }
    return level;
}

} // namespace Levels
