#include "Project/Levels/Generator.h"

#include "Project/Levels/BoardFraming.h"
#include "Project/Levels/LevelCanonical.h"
#include "Project/Levels/LevelIndex.h"
#include "Project/Levels/LevelRecipe.h"
#include "Project/Levels/SeededRandom.h"

#include <fmt/format.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <limits>
#include <thread>

namespace Levels {

namespace {

constexpr int kTeachingLevels = 30;

// The curve before its bands are taken: thousandths of a choice bit at a few
// level numbers, straight lines between them.
struct CurvePoint {
    int number;
    int target;
};
// From level 300 the boards grow deep (LevelRecipe.cpp), and deep boards on
// tight budgets ask for many bits, hence the step there.
constexpr std::array<CurvePoint, 12> kCurve = {{
    {1, 0}, {30, 2500}, {100, 5000}, {200, 7000}, {300, 11000}, {400, 15500}, {500, 18000}, {600, 20000}, {700, 21500}, {800, 23000},
    {1000, 25000}, {3000, 28000},
}};

int CurveAt(int number) {
    if (number <= kCurve.front().number) return kCurve.front().target;
    for (size_t k = 1; k < kCurve.size(); ++k) {
        const CurvePoint& a = kCurve[k - 1];
        const CurvePoint& b = kCurve[k];
        if (number <= b.number) return a.target + (b.target - a.target) * (number - a.number) / (b.number - a.number);
    }
    return kCurve.back().target;
}

// How far along the curve a rest or a boss draws its shape, in hundredths.
int StretchOf(LevelKind kind) {
    switch (kind) {
    case LevelKind::Rest: return 60;
    case LevelKind::Boss: return 115;
    default: return 100;
    }
}

uint64_t PlaceSeed(uint64_t seed, int number, int attempt) {
    SeededRandom mix(seed * uint64_t{0x100000001B3} + static_cast<uint64_t>(number) * uint64_t{0x9E3779B1} +
                     static_cast<uint64_t>(attempt) * uint64_t{0xD6E8FEB86659FD93});
    return mix.Next();
}

// One candidate for place `number`: drawn, framed, proven, budgeted, measured.
// How far a candidate's figures lie from what place `number` wants: the
// target difficulty, and from level 300 on the depth the later levels promise
// (fewest moves rising to 20 and reachable boards to 50,000 by level 900).
// Falling short of the depth weighs more than missing the target a little.
int PlaceCost(int number, int target, const DepthMeasure& depth) {
    int cost = std::abs(depth.choiceMilliBits - target);
    // A budget so loose that nothing is left to choose is no answer to depth.
    if (number > kTeachingLevels && depth.choiceMilliBits * 10 < target * 4) cost += 25000;
    if (number > 300 && KindOf(number) != LevelKind::Rest) {
        const int upTo = std::min(number, 900);
        const int fewest = 8 + (upTo - 300) * 12 / 600;
        const int64_t boards = upTo <= 400 ? 1000 : 1000 + int64_t{upTo - 400} * 49'000 / 500;
        if (depth.fewestMoves < fewest) cost += 2000 * (fewest - depth.fewestMoves);
        if (static_cast<int64_t>(depth.reachable) < boards)
            cost += static_cast<int>(20000 * (boards - static_cast<int64_t>(depth.reachable)) / boards);
    }
    return cost;
}

std::optional<GeneratedLevel> MakeCandidate(uint64_t seed, int number, int target, int attempt, const GeneratorOptions& options) {
    SeededRandom random(PlaceSeed(seed, number, attempt));
    const LevelRecipe recipe = DrawRecipe(number, StretchOf(KindOf(number)), random);
    if (recipe.matchCount > options.maxMatchCount) return std::nullopt;
    std::optional<LevelData> board = BuildBoard(recipe, random);
    if (!board || static_cast<int>(board->containers.size()) > options.maxContainers) return std::nullopt;
    if (!FingertipProblem(*board).empty()) return std::nullopt;
    board->moveCount = 1000; // measured first, budget set from the answer
    SolveOptions solveOptions;
    solveOptions.maxStates = options.maxSolverStates;
    SolveResult solve = Solve(*board, solveOptions);
    // Past the first lessons a single move needs no thought.
    if (solve.status != SolveStatus::Solved || solve.fewestMoves < (number <= 2 ? 1 : 2)) return std::nullopt;
    // A solution that ends on a free clear needs a budget above its moves; such
    // boards teach a trick nobody is told about, so they are not generated.
    if (solve.movesSpent != solve.fewestMoves) return std::nullopt;
    if (options.quick) {
        GeneratedLevel candidate;
        board->moveCount = solve.fewestMoves + (recipe.minSlack + recipe.slack) / 2;
        board->solution = solve.solution;
        if (!BoardFits(*board)) board->camera = FrameBoard(*board);
        candidate.measure.winnable = true;
        candidate.measure.fewestMoves = solve.fewestMoves;
        candidate.measure.budget = board->moveCount;
        candidate.measure.slack = board->moveCount - solve.fewestMoves;
        candidate.measure.matchCount = board->matchCount;
        candidate.measure.solve = std::move(solve);
        candidate.number = number;
        candidate.canonical = CanonicalForm(*board);
        candidate.form = FormHash(candidate.canonical);
        board->name = fmt::format("Generated {}-{}", seed, number);
        candidate.level = std::move(*board);
        return candidate;
    }
    // One exploration at the loosest budget the recipe allows gives the figures
    // of every tighter one; the budget whose figures suit the place is kept.
    board->moveCount = solve.fewestMoves + recipe.slack;
    DepthOptions depth;
    depth.maxBoards = options.maxDepthBoards;
    depth.seed = random.Next();
    const std::vector<DepthMeasure> budgets = MeasureBudgets(BoardState::FromLevel(*board), solve.fewestMoves + recipe.minSlack, depth);
    if (budgets.empty() || (!budgets.front().complete && !options.allowPartialDepth)) return std::nullopt;
    size_t chosen = 0;
    for (size_t k = 1; k < budgets.size() && budgets[k].complete; ++k)
        if (PlaceCost(number, target, budgets[k]) < PlaceCost(number, target, budgets[chosen])) chosen = k;
    board->moveCount = solve.fewestMoves + recipe.minSlack + static_cast<int>(chosen);
    board->solution = solve.solution;
    if (!BoardFits(*board)) board->camera = FrameBoard(*board);

    GeneratedLevel candidate;
    LevelMeasure& measure = candidate.measure;
    measure.winnable = true;
    measure.fewestMoves = solve.fewestMoves;
    measure.budget = board->moveCount;
    measure.slack = recipe.minSlack + static_cast<int>(chosen);
    measure.rowDepth = RowDepth(*board);
    measure.matchCount = board->matchCount;
    std::set<BallColor> colours;
    for (const ContainerData& container : board->containers) colours.insert(container.startTypes.begin(), container.startTypes.end());
    measure.colours = static_cast<int>(colours.size());
    measure.depth = budgets[chosen];
    PlaySimplePlayers(BoardState::FromLevel(*board), depth, measure.depth);
    measure.difficulty = measure.depth.choiceMilliBits;
    measure.solve = std::move(solve);
    candidate.number = number;
    candidate.canonical = CanonicalForm(*board);
    candidate.form = FormHash(candidate.canonical);
    board->name = fmt::format("Generated {}-{}", seed, number);
    candidate.level = std::move(*board);
    return candidate;
}

// Up to `wanted` candidates for a place, nearest the target first; attempts
// are numbered from `firstAttempt`, so more can be drawn later without repeats.
std::vector<GeneratedLevel> Candidates(uint64_t seed, int number, int target, int wanted, int firstAttempt,
                                       const GeneratorOptions& options) {
    std::vector<GeneratedLevel> found;
    const int attempts = 25 * std::max(1, wanted);
    for (int attempt = firstAttempt; attempt < firstAttempt + attempts && static_cast<int>(found.size()) < wanted; ++attempt) {
        std::optional<GeneratedLevel> candidate = MakeCandidate(seed, number, target, attempt, options);
        if (candidate && !options.taken.count(candidate->form)) found.push_back(std::move(*candidate));
    }
    std::stable_sort(found.begin(), found.end(), [&](const GeneratedLevel& a, const GeneratedLevel& b) {
        return PlaceCost(number, target, a.measure.depth) < PlaceCost(number, target, b.measure.depth);
    });
    return found;
}

int CandidatesFor(int number, const GeneratorOptions& options) {
    if (options.quick) return 1;
    // Bosses and the deepest levels have more to live up to, so more are drawn.
    if (KindOf(number) == LevelKind::Boss) return options.candidatesPerLevel * 2;
    return number > 850 ? options.candidatesPerLevel * 2 : options.candidatesPerLevel;
}

// Runs task(0) .. task(count - 1) on up to `jobs` threads (this one among them).
template <typename Task>
void OnThreads(int jobs, int count, const Task& task) {
    std::atomic<int> next{0};
    auto work = [&] {
        for (int k = next++; k < count; k = next++) task(k);
    };
    std::vector<std::thread> workers;
    for (int j = 1; j < std::min(std::clamp(jobs, 1, 64), count); ++j) workers.emplace_back(work);
    work();
    for (std::thread& worker : workers) worker.join();
}

} // namespace

LevelKind KindOf(int number) {
    if (number <= kTeachingLevels) return LevelKind::Teaching;
    if (number % 50 == 0) return LevelKind::Boss;
    if (number % 10 == 6) return LevelKind::Rest;
    return LevelKind::Normal;
}

int TargetDifficulty(int number) {
    if (number <= kTeachingLevels) return CurveAt(number);
    // Steps of twenty levels: each band aims higher than the one before.
    const int bandMiddle = (number - 1) / 20 * 20 + 10;
    const int base = CurveAt(bandMiddle);
    switch (KindOf(number)) {
    case LevelKind::Rest: return base * 45 / 100;
    case LevelKind::Boss: return base * 150 / 100;
    default: return base;
    }
}

std::string DifficultyLabel(int number, int measuredDifficulty) {
    switch (KindOf(number)) {
    case LevelKind::Rest: return "Relax";
    case LevelKind::Boss: return "Very hard";
    case LevelKind::Normal:
        if (measuredDifficulty >= 0 && measuredDifficulty * 100 >= TargetDifficulty(number) * 125) return "Hard";
        return "";
    case LevelKind::Teaching: return "";
    }
    return "";
}

std::optional<GeneratedLevel> GenerateLevel(uint64_t seed, int number, int target, const GeneratorOptions& options) {
    if (target < 0) target = TargetDifficulty(number);
    for (int round = 0; round < 4; ++round) {
        const int wanted = CandidatesFor(number, options);
        std::vector<GeneratedLevel> found = Candidates(seed, number, target, wanted, round * 25 * wanted, options);
        if (!found.empty()) return std::move(found.front());
    }
    return std::nullopt;
}

std::string LevelFileName(int index, int count) {
    int width = std::max(3, static_cast<int>(std::to_string(count).size()));
    return fmt::format("{:0{}}.json", index + 1, width);
}

GenerationReport GenerateLevels(const GeneratorOptions& options, const GeneratorProgress& progress) {
    GenerationReport report;
    const int count = std::max(0, options.count);
    const int first = std::max(1, options.first);
    std::vector<std::optional<GeneratedLevel>> places(static_cast<size_t>(count));

    // Hand-made levels first: each claims the free place whose target is nearest,
    // if that target is near enough to call it a fit.
    for (size_t k = 0; k < options.handMade.size(); ++k) {
        const LevelData& designed = options.handMade[k];
        LevelMeasure measure = MeasureLevel(designed, PlaceSeed(options.seed, -1, static_cast<int>(k)));
        if (!measure.winnable || measure.fewestMoves > designed.moveCount) {
            report.notes.push_back(fmt::format("{}: left out, it cannot be won within its budget", designed.name));
            continue;
        }
        int best = -1;
        for (int n = 0; n < count; ++n) {
            if (places[static_cast<size_t>(n)]) continue;
            if (best < 0 || std::abs(TargetDifficulty(first + n) - measure.difficulty) < std::abs(TargetDifficulty(first + best) - measure.difficulty))
                best = n;
        }
        const int tolerance = 1500 + measure.difficulty / 5;
        if (best < 0 || std::abs(TargetDifficulty(first + best) - measure.difficulty) > tolerance) {
            report.notes.push_back(fmt::format("{}: left out, difficulty {:.1f} fits no free place on the curve", designed.name, measure.Bits()));
            continue;
        }
        GeneratedLevel placed;
        placed.level = designed;
        placed.measure = measure;
        placed.handMade = true;
        placed.number = first + best;
        placed.canonical = CanonicalForm(designed);
        placed.form = FormHash(placed.canonical);
        if (!placed.level.solution) placed.level.solution = measure.solve.solution;
        if (!placed.level.camera && !BoardFits(placed.level)) {
            placed.level.camera = FrameBoard(placed.level);
            report.notes.push_back(fmt::format("{}: given a camera that frames its board", designed.name));
        }
        places[static_cast<size_t>(best)] = std::move(placed);
    }

    // Candidates for every place, drawn in parallel; each place's list depends
    // only on the seed and its number.
    std::vector<std::vector<GeneratedLevel>> candidates(static_cast<size_t>(count));
    std::atomic<int> next{0}, done{0};
    auto work = [&] {
        for (int n = next++; n < count; n = next++) {
            if (!places[static_cast<size_t>(n)]) {
                const int number = first + n;
                candidates[static_cast<size_t>(n)] =
                    Candidates(options.seed, number, TargetDifficulty(number), CandidatesFor(number, options), 0, options);
            }
            ++done;
        }
    };
    const int jobs = std::clamp(options.jobs, 1, 64);
    std::vector<std::thread> workers;
    for (int j = 1; j < jobs; ++j) workers.emplace_back(work);
    if (progress && jobs > 1) {
        // The calling thread reports while the others draw.
        while (done.load() < count) {
            progress(done.load(), count);
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
        }
    } else {
        work();
    }
    for (std::thread& worker : workers) worker.join();

    // Then, in playing order, the nearest candidate that repeats no level
    // before it (and, while teaching, no layout before it).
    std::set<uint64_t> taken = options.taken;
    std::set<std::string> layouts;
    for (const auto& place : places)
        if (place) taken.insert(place->form);
    // Each band of twenty must come out harder than the one before, not only
    // aim higher: an ordinary level aims a little above the median of the band
    // before it (when this run made that band), a boss above its own band, and
    // a band that still comes out no harder takes, level by level from its
    // easiest, the hardest of its other candidates until it is.
    // The plain median (the mean of the middle two of an even count), so a
    // band rises by the measure the docs' table shows.
    auto medianOf = [](std::vector<int> values) {
        std::sort(values.begin(), values.end());
        if (values.empty()) return -1;
        const size_t middle = values.size() / 2;
        return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
    };
    struct Member {
        size_t at; // in report.levels
        int n;     // place
    };
    std::vector<Member> band;
    int previousMedian = -1;
    int bandOf = -1;
    auto bandDifficulties = [&] {
        std::vector<int> values;
        for (const Member& m : band) values.push_back(report.levels[m.at].measure.difficulty);
        return values;
    };
    // More candidates for the ordinary levels (or the boss) of a band that is
    // still short; numbered after every attempt made before, so they are new.
    // The late bands' candidates take seconds each, so these are drawn on
    // every thread too; each list still depends only on its number and round.
    auto drawMore = [&](bool boss, int round) {
        std::vector<int> drawn;
        for (const Member& m : band) {
            const int number = first + m.n;
            if ((KindOf(number) == LevelKind::Boss) != boss || (!boss && KindOf(number) != LevelKind::Normal)) continue;
            drawn.push_back(m.n);
        }
        std::vector<std::vector<GeneratedLevel>> more(drawn.size());
        OnThreads(options.jobs, static_cast<int>(drawn.size()), [&](int k) {
            const int number = first + drawn[static_cast<size_t>(k)];
            const int wanted = CandidatesFor(number, options);
            more[static_cast<size_t>(k)] =
                Candidates(options.seed, number, TargetDifficulty(number), wanted, (6 + round) * 25 * wanted, options);
        });
        for (size_t k = 0; k < drawn.size(); ++k) {
            auto& list = candidates[static_cast<size_t>(drawn[k])];
            for (GeneratedLevel& candidate : more[k]) list.push_back(std::move(candidate));
        }
    };
    auto bossIsAbove = [&] {
        const int median = medianOf(bandDifficulties());
        for (const Member& m : band)
            if (KindOf(first + m.n) == LevelKind::Boss && report.levels[m.at].measure.difficulty <= median) return false;
        return true;
    };
    auto raiseBoss = [&] {
        for (const Member& m : band) {
            if (KindOf(first + m.n) != LevelKind::Boss) continue;
            GeneratedLevel& now = report.levels[m.at];
            for (const GeneratedLevel& other : candidates[static_cast<size_t>(m.n)])
                if (other.measure.difficulty > now.measure.difficulty && !taken.count(other.form)) {
                    taken.erase(now.form);
                    taken.insert(other.form);
                    now = other;
                }
        }
    };
    // When no candidate lifts a boss above its band (or a rest drops below it),
    // it trades puzzles with the band's hardest (or easiest) ordinary level:
    // the band keeps the same puzzles, so its median stays, and each place keeps
    // its number and name.
    auto tradeToFit = [&] {
        auto trade = [&](const Member& a, const Member& b) {
            GeneratedLevel& x = report.levels[a.at];
            GeneratedLevel& y = report.levels[b.at];
            std::swap(x.level, y.level);
            std::swap(x.level.name, y.level.name);
            std::swap(x.measure, y.measure);
            std::swap(x.canonical, y.canonical);
            std::swap(x.form, y.form);
        };
        auto difficulty = [&](const Member& m) { return report.levels[m.at].measure.difficulty; };
        auto tradable = [&](const Member& m) { return KindOf(first + m.n) == LevelKind::Normal && !report.levels[m.at].handMade; };
        const int median = medianOf(bandDifficulties());
        for (const Member& m : band) {
            const LevelKind kind = KindOf(first + m.n);
            if (report.levels[m.at].handMade) continue;
            if (kind == LevelKind::Boss && difficulty(m) <= median) {
                const Member* hardest = nullptr;
                for (const Member& other : band)
                    if (tradable(other) && difficulty(other) > median && (!hardest || difficulty(other) > difficulty(*hardest))) hardest = &other;
                if (hardest) trade(m, *hardest);
            }
            if (kind == LevelKind::Rest && difficulty(m) >= median) {
                const Member* easiest = nullptr;
                for (const Member& other : band)
                    if (tradable(other) && difficulty(other) < median && (!easiest || difficulty(other) < difficulty(*easiest))) easiest = &other;
                if (easiest) trade(m, *easiest);
            }
        }
    };
    auto closeBand = [&](bool followed) {
        if (options.quick) {
            // Quick levels carry no figures, so there is nothing to judge a band
            // by, and drawing more for it would only cost time.
            for (const Member& m : band) candidates[static_cast<size_t>(m.n)].clear();
            band.clear();
            return;
        }
        for (int round = 0; round < 3 && !bossIsAbove(); ++round) {
            raiseBoss();
            if (!bossIsAbove()) drawMore(true, round);
        }
        if (previousMedian >= 0) {
            // A rise of a tenth of a bit at least: one a player can feel, not a rounding.
            const int risen = previousMedian + 100;
            for (int round = 0; round < 3 && medianOf(bandDifficulties()) < risen; ++round) {
                if (round > 0) drawMore(false, round - 1);
            for (size_t pass = 0; pass < band.size() && medianOf(bandDifficulties()) < risen; ++pass) {
                // The easiest ordinary level that has a harder candidate left
                // takes the hardest of them.
                const GeneratedLevel* best = nullptr;
                size_t bestMember = 0;
                int easiest = std::numeric_limits<int>::max();
                for (size_t k = 0; k < band.size(); ++k) {
                    const Member& m = band[k];
                    const GeneratedLevel& now = report.levels[m.at];
                    if (KindOf(first + m.n) != LevelKind::Normal || now.measure.difficulty >= easiest) continue;
                    const GeneratedLevel* hardest = nullptr;
                    for (const GeneratedLevel& other : candidates[static_cast<size_t>(m.n)])
                        if (other.measure.difficulty > now.measure.difficulty && !taken.count(other.form) &&
                            (!hardest || other.measure.difficulty > hardest->measure.difficulty))
                            hardest = &other;
                    if (!hardest) continue;
                    best = hardest;
                    bestMember = k;
                    easiest = now.measure.difficulty;
                }
                if (!best) break;
                GeneratedLevel& now = report.levels[band[bestMember].at];
                taken.erase(now.form);
                taken.insert(best->form);
                now = *best;
            }
            }
            for (int round = 0; round < 2 && !bossIsAbove(); ++round) {
                raiseBoss();
                if (!bossIsAbove()) drawMore(true, 3 + round);
            }
        }
        tradeToFit();
        const int median = medianOf(bandDifficulties());
        for (const Member& m : band) candidates[static_cast<size_t>(m.n)].clear();
        band.clear();
        previousMedian = followed ? median : -1;
    };
    for (int n = 0; n < count; ++n) {
        auto& place = places[static_cast<size_t>(n)];
        const int number = first + n;
        if ((number - 1) / 20 != bandOf) {
            closeBand(bandOf >= 0 && (number - 1) / 20 == bandOf + 1);
            bandOf = (number - 1) / 20;
        }
        int target = TargetDifficulty(number);
        if (previousMedian >= 0 && KindOf(number) == LevelKind::Normal) target = std::max(target, previousMedian + 150);
        if (KindOf(number) == LevelKind::Boss)
            target = std::max(target, std::max(previousMedian, medianOf(bandDifficulties())) + 1500);
        auto& list = candidates[static_cast<size_t>(n)];
        if (!place) {
            std::stable_sort(list.begin(), list.end(), [&](const GeneratedLevel& a, const GeneratedLevel& b) {
                return PlaceCost(number, target, a.measure.depth) < PlaceCost(number, target, b.measure.depth);
            });
            auto fits = [&](const GeneratedLevel& candidate) {
                return !taken.count(candidate.form) && (number > kTeachingLevels || !layouts.count(LayoutForm(candidate.level)));
            };
            for (int round = 1; !place && round <= 6; ++round) {
                for (const GeneratedLevel& candidate : list)
                    if (fits(candidate)) {
                        place = candidate;
                        break;
                    }
                if (!place) {
                    const int wanted = CandidatesFor(number, options);
                    list = Candidates(options.seed, number, TargetDifficulty(number), wanted, round * 25 * wanted, options);
                }
            }
        }
        if (place) {
            taken.insert(place->form);
            if (number <= kTeachingLevels) layouts.insert(LayoutForm(place->level));
            band.push_back(Member{report.levels.size(), n});
            report.levels.push_back(std::move(*place));
        } else {
            report.notes.push_back(fmt::format("level {}: no candidate could be proven", number));
        }
        if (progress && jobs == 1) progress(n + 1, count);
    }
    closeBand(false);
    return report;
}

} // namespace Levels

