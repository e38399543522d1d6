#include "Project/Levels/Generator.h"

#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/BoardRules.h"
#include "Project/Levels/SeededRandom.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace Levels {

namespace {

constexpr float kColumnSpacing = 2.2f;
constexpr float kRowSpacing = 2.5f;

// The shape of one candidate, drawn for its place on the curve.
struct Recipe {
    int matchCount = 3;
    int colours = 2;
    std::vector<int> depths; // containers per column, front first
    bool bridge = false;     // one container behind two neighbouring fronts
    int spareSlots = 3;      // capacity left free at the start
    double freeVanishChance = 0;
    int slack = 3;
};

Recipe DrawRecipe(double t, SeededRandom& random) {
    Recipe recipe;
    recipe.matchCount = random.Chance(t < 0.2 ? 0.0 : 0.2 + 0.4 * t) ? 4 : 3;

    int columns = t < 0.08 ? random.Between(2, 3) : t < 0.35 ? random.Between(3, 4) : (random.Chance(0.15 * t) ? 5 : random.Between(3, 4));
    recipe.depths.assign(static_cast<size_t>(columns), 1);
    if (t >= 0.1) {
        int deep = random.Between(t < 0.3 ? 1 : 0, std::min(columns, 1 + static_cast<int>(t * 3.5)));
        for (int k = 0; k < deep; ++k) {
            size_t column = static_cast<size_t>(random.Below(columns));
            int depth = t > 0.45 && random.Chance(0.35 + 0.3 * t) ? 3 : 2;
            recipe.depths[column] = std::max(recipe.depths[column], depth);
        }
    }
    recipe.bridge = t > 0.3 && columns >= 3 && random.Chance(0.25);

    int containers = recipe.bridge ? 1 : 0;
    for (int depth : recipe.depths) containers += depth;
    // One spare tube's worth of room early on, tighter room later for matchCount 3.
    recipe.spareSlots = recipe.matchCount + (t < 0.3 ? random.Between(0, recipe.matchCount) : random.Between(0, 1));
    int maxColours = (containers * recipe.matchCount - recipe.spareSlots) / recipe.matchCount;
    int wanted = 2 + static_cast<int>(std::lround(t * 4.0)) + random.Between(-1, 0);
    recipe.colours = std::clamp(std::min(wanted, maxColours), 2, kBallColorCount);
    recipe.spareSlots = containers * recipe.matchCount - recipe.colours * recipe.matchCount;
    recipe.freeVanishChance = t < 0.2 ? 0.0 : 0.25;

    if (t < 0.1) {
        recipe.slack = random.Between(3, 5);
    } else {
        // Tight budgets grow more common up the curve; loose ones never vanish.
        double tight = 0.15 + 0.35 * t;
        recipe.slack = random.Chance(tight) ? random.Between(0, 1) : random.Between(2, 5);
    }
    return recipe;
}

std::string ColumnLetter(int column) {
    return std::string(1, static_cast<char>('A' + column));
}

// Places containers, balls and blockers as the recipe says. Nothing when the
// draw made a board that needs no thought (a full one-colour tube at the start).
std::optional<LevelData> BuildBoard(const Recipe& recipe, SeededRandom& random) {
    LevelData level;
    level.matchCount = recipe.matchCount;
    const int columns = static_cast<int>(recipe.depths.size());
    std::vector<std::vector<int>> chain(static_cast<size_t>(columns));
    for (int c = 0; c < columns; ++c) {
        const float x = (static_cast<float>(c) - static_cast<float>(columns - 1) * 0.5f) * kColumnSpacing;
        for (int r = 0; r < recipe.depths[static_cast<size_t>(c)]; ++r) {
            ContainerData container;
            container.name = r == 0 ? ColumnLetter(c) : ColumnLetter(c) + std::to_string(r + 1);
            container.position = {x, 0, static_cast<float>(r) * kRowSpacing};
            const bool last = r + 1 == recipe.depths[static_cast<size_t>(c)];
            // Every container with one behind it must vanish to free it.
            container.canEmpty = !last || (r > 0 ? random.Chance(0.5) : random.Chance(recipe.freeVanishChance));
            if (r > 0) container.blockers.push_back(chain[static_cast<size_t>(c)].back());
            chain[static_cast<size_t>(c)].push_back(static_cast<int>(level.containers.size()));
            level.containers.push_back(std::move(container));
        }
    }
    if (recipe.bridge) {
        // Behind two neighbouring single fronts, which then both must vanish.
        std::vector<int> pairs;
        for (int c = 0; c + 1 < columns; ++c)
            if (recipe.depths[static_cast<size_t>(c)] == 1 && recipe.depths[static_cast<size_t>(c) + 1] == 1) pairs.push_back(c);
        if (!pairs.empty()) {
            int c = pairs[static_cast<size_t>(random.Below(static_cast<int>(pairs.size())))];
            int left = chain[static_cast<size_t>(c)][0];
            int right = chain[static_cast<size_t>(c) + 1][0];
            ContainerData container;
            container.name = ColumnLetter(c) + ColumnLetter(c + 1);
            const auto& a = level.containers[static_cast<size_t>(left)].position;
            const auto& b = level.containers[static_cast<size_t>(right)].position;
            container.position = {(a[0] + b[0]) * 0.5f, 0, kRowSpacing};
            container.blockers = {left, right};
            level.containers[static_cast<size_t>(left)].canEmpty = true;
            level.containers[static_cast<size_t>(right)].canEmpty = true;
            level.containers.push_back(std::move(container));
        }
    }

    // Balls: matchCount of each colour, dealt into the tubes; the free room goes
    // mostly to the front row so that the first moves have somewhere to go.
    const int mc = recipe.matchCount;
    std::vector<int> colourOrder = {0, 1, 2, 3, 4, 5};
    for (int k = 5; k > 0; --k) std::swap(colourOrder[static_cast<size_t>(k)], colourOrder[static_cast<size_t>(random.Below(k + 1))]);
    std::vector<BallColor> balls;
    for (int k = 0; k < recipe.colours; ++k)
        for (int m = 0; m < mc; ++m) balls.push_back(static_cast<BallColor>(colourOrder[static_cast<size_t>(k)]));
    for (size_t k = balls.size(); k > 1; --k) std::swap(balls[k - 1], balls[static_cast<size_t>(random.Below(static_cast<int>(k)))]);

    const size_t total = level.containers.size();
    std::vector<int> holes(total, 0);
    int spare = static_cast<int>(total) * mc - static_cast<int>(balls.size());
    for (int guard = 0; spare > 0 && guard < 10000; ++guard) {
        size_t at = static_cast<size_t>(random.Below(static_cast<int>(total)));
        const bool front = level.containers[at].blockers.empty();
        if (holes[at] >= mc || (!front && !random.Chance(0.3))) continue;
        ++holes[at];
        --spare;
    }
    if (spare > 0) return std::nullopt;
    size_t next = 0;
    for (size_t i = 0; i < total; ++i) {
        for (int k = 0; k < mc - holes[i]; ++k) level.containers[i].startTypes.push_back(balls[next++]);
        const auto& types = level.containers[i].startTypes;
        if (static_cast<int>(types.size()) == mc && std::all_of(types.begin(), types.end(), [&](BallColor c) { return c == types[0]; }))
            return std::nullopt;
    }
    return level;
}

// Two boards that differ only in their colours play the same; this text is
// equal for both, so the set never holds the same puzzle twice.
std::string Signature(const LevelData& level) {
    std::string text = std::to_string(level.matchCount);
    std::array<int, kBallColorCount> relabel;
    relabel.fill(-1);
    int next = 0;
    for (const ContainerData& container : level.containers) {
        text += fmt::format("|{},{},{}:", container.position[0], container.position[2], container.canEmpty);
        for (int blocker : container.blockers) text += std::to_string(blocker) + ",";
        text += ":";
        for (BallColor color : container.startTypes) {
            int& label = relabel[static_cast<size_t>(color)];
            if (label < 0) label = next++;
            text += static_cast<char>('a' + label);
        }
    }
    return text;
}

uint64_t PlaceSeed(uint64_t seed, int place, int attempt) {
    SeededRandom mix(seed * uint64_t{0x100000001B3} + static_cast<uint64_t>(place) * uint64_t{0x9E3779B1} +
                     static_cast<uint64_t>(attempt));
    return mix.Next();
}

struct Candidate {
    LevelData level;
    LevelMeasure measure;
};

std::optional<Candidate> MakeCandidate(double t, uint64_t seed, const GeneratorOptions& options) {
    SeededRandom random(seed);
    Recipe recipe = DrawRecipe(t, random);
    std::optional<LevelData> board = BuildBoard(recipe, random);
    if (!board) return std::nullopt;
    board->moveCount = 1000; // measured first, budget set from the answer
    SolveOptions solveOptions;
    solveOptions.maxStates = options.maxSolverStates;
    SolveResult solve = Solve(*board, solveOptions);
    // A single move needs no thought; the designed first levels teach the tap.
    if (solve.status != SolveStatus::Solved || solve.fewestMoves < 2) return std::nullopt;
    // A solution that ends on a free clear needs a budget above its moves; such
    // boards teach a trick nobody is told about, so they are not generated.
    if (solve.movesSpent != solve.fewestMoves) return std::nullopt;
    board->moveCount = solve.fewestMoves + recipe.slack;
    board->solution = solve.solution;
    board->camera = FrameBoard(*board);
    Candidate candidate{*board, MeasureLevel(*board, random.Next(), 48, solveOptions)};
    return candidate;
}

} // namespace

float TargetDifficulty(int index, int count) {
    double t = count <= 1 ? 0.0 : static_cast<double>(index) / static_cast<double>(count - 1);
    return static_cast<float>(2.0 + 30.0 * std::pow(t, 0.9));
}

std::string LevelFileName(int index, int count) {
    int width = std::max(3, static_cast<int>(std::to_string(count).size()));
    return fmt::format("{:0{}}.json", index + 1, width);
}

GenerationReport GenerateLevels(const GeneratorOptions& options, const GeneratorProgress& progress) {
    GenerationReport report;
    const int count = std::max(0, options.count);
    std::vector<std::optional<GeneratedLevel>> places(static_cast<size_t>(count));

    // Hand-made levels first: each claims the free place whose target is nearest,
    // if that target is near enough to call it a fit.
    std::vector<GeneratedLevel> designed;
    for (const LevelData& level : options.handMade) {
        LevelMeasure measure = MeasureLevel(level, PlaceSeed(options.seed, -1, static_cast<int>(designed.size())));
        if (!measure.winnable || measure.fewestMoves > level.moveCount) {
            report.notes.push_back(fmt::format("{}: left out, it cannot be won within its budget", level.name));
            continue;
        }
        designed.push_back(GeneratedLevel{level, measure, true});
        LevelData& kept = designed.back().level;
        if (!kept.solution) kept.solution = measure.solve.solution;
    }
    std::stable_sort(designed.begin(), designed.end(),
                     [](const GeneratedLevel& a, const GeneratedLevel& b) { return a.measure.difficulty < b.measure.difficulty; });
    for (GeneratedLevel& level : designed) {
        int best = -1;
        for (int n = 0; n < count; ++n) {
            if (places[static_cast<size_t>(n)]) continue;
            if (best < 0 || std::fabs(TargetDifficulty(n, count) - level.measure.difficulty) <
                                std::fabs(TargetDifficulty(best, count) - level.measure.difficulty))
                best = n;
        }
        const float tolerance = 2.0f + 0.15f * level.measure.difficulty;
        if (best < 0 || std::fabs(TargetDifficulty(best, count) - level.measure.difficulty) > tolerance) {
            report.notes.push_back(fmt::format("{}: left out, difficulty {:.1f} fits no free place on the curve", level.level.name,
                                               level.measure.difficulty));
            continue;
        }
        if (!level.level.camera && !BoardFits(level.level)) {
            level.level.camera = FrameBoard(level.level);
            report.notes.push_back(fmt::format("{}: given a camera that frames its board", level.level.name));
        }
        places[static_cast<size_t>(best)] = std::move(level);
    }

    std::set<std::string> taken;
    for (const auto& place : places)
        if (place) taken.insert(Signature(place->level));

    int done = 0;
    for (int n = 0; n < count; ++n) {
        if (!places[static_cast<size_t>(n)]) {
            const double t = count <= 1 ? 0.0 : static_cast<double>(n) / static_cast<double>(count - 1);
            const float target = TargetDifficulty(n, count);
            std::optional<Candidate> best;
            int found = 0;
            for (int attempt = 0; found < options.candidatesPerLevel && attempt < 60 * options.candidatesPerLevel; ++attempt) {
                std::optional<Candidate> candidate = MakeCandidate(t, PlaceSeed(options.seed, n, attempt), options);
                if (!candidate || taken.count(Signature(candidate->level))) continue;
                ++found;
                if (!best || std::fabs(candidate->measure.difficulty - target) < std::fabs(best->measure.difficulty - target))
                    best = std::move(candidate);
            }
            if (best) {
                taken.insert(Signature(best->level));
                best->level.name = fmt::format("Generated {}-{}", options.seed, n + 1);
                places[static_cast<size_t>(n)] = GeneratedLevel{std::move(best->level), best->measure, false};
            }
        }
        ++done;
        if (progress) progress(done, count);
    }

    for (auto& place : places)
        if (place) report.levels.push_back(std::move(*place));
    std::stable_sort(report.levels.begin(), report.levels.end(),
                     [](const GeneratedLevel& a, const GeneratedLevel& b) { return a.measure.difficulty < b.measure.difficulty; });
    return report;
}

std::optional<GeneratedLevel> GenerateLevelAt(int place, int count, uint64_t seed, const GeneratorOptions& options) {
    if (count <= 0 || place < 0 || place >= count) return std::nullopt;
    const double t = count <= 1 ? 0.0 : static_cast<double>(place) / static_cast<double>(count - 1);
    const float target = TargetDifficulty(place, count);
    std::optional<Candidate> best;
    int found = 0;
    for (int attempt = 0; found < options.candidatesPerLevel && attempt < 60 * options.candidatesPerLevel; ++attempt) {
        std::optional<Candidate> candidate = MakeCandidate(t, PlaceSeed(seed, place, attempt), options);
        if (!candidate) continue;
        ++found;
        if (!best || std::fabs(candidate->measure.difficulty - target) < std::fabs(best->measure.difficulty - target))
            best = std::move(candidate);
    }
    if (!best) return std::nullopt;
    return GeneratedLevel{std::move(best->level), best->measure, false};
}

} // namespace Levels
