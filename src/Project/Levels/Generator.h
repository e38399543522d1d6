#pragma once
// Makes levels along a difficulty curve that depends on the level number
// alone, so that level N is the same whether the set holds 1,000 levels or
// 10,000, and the game can make any level past the shipped set by itself.
//
// For level N a few candidate boards are drawn for its stage (LevelRecipe.h:
// the first thirty teach one thing at a time, later ones grow into two rows
// of tubes, taller stacks and rows of blocked cups), each is proven winnable
// by the solver, given its budget, and measured (LevelMeasure.h); the one
// whose difficulty lies nearest the target of N wins. Every tenth level or so
// is a rest (a clearly lower target), every fiftieth a boss (a higher one).
// The same seed and N always give the same level, on every machine: all the
// choices are integer arithmetic on a seeded generator.
#include "Project/Levels/LevelData.h"
#include "Project/Levels/LevelMeasure.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace Levels {

// The seed the shipped set and the levels after it are made from.
inline constexpr uint64_t kShippedSeed = 2024;

enum class LevelKind { Teaching, Normal, Rest, Boss };

// What kind of place level `number` (1-based) takes on the curve.
LevelKind KindOf(int number);
// The difficulty aimed at for level `number`, in thousandths of a choice bit.
int TargetDifficulty(int number);
// The word a level map shows beside a level: "Relax", "Hard", "Very hard", or
// nothing for an ordinary one. From the place and, when given, the measured
// difficulty (a level that came out well above its target reads "Hard").
std::string DifficultyLabel(int number, int measuredDifficulty = -1);

struct GeneratorOptions {
    int count = 1000;
    uint64_t seed = kShippedSeed;
    int first = 1; // the level number of the first level made
    // Designed levels to place on the curve where their difficulty fits; each
    // takes the place whose target is nearest and is kept as it is.
    std::vector<LevelData> handMade;
    int candidatesPerLevel = 6;
    // Limits on what a candidate may be; past them it is drawn again.
    int maxContainers = 16;
    int maxMatchCount = 5;
    // Candidates whose proof needs more boards than this are set aside.
    uint64_t maxSolverStates = 1'500'000;
    uint64_t maxDepthBoards = 1'200'000;
    // Threads drawing candidates; the result does not depend on it.
    int jobs = 1;
    // Proven and deduplicated but not measured: each place takes its first
    // proven candidate, with the middle of the recipe's budgets. For sets that
    // need many levels fast more than they need the curve.
    bool quick = false;
    // Keep a candidate whose boards within its tightest budget pass
    // maxDepthBoards, measured on the part explored (its figures then
    // understate the boards and overstate the dead ends). For making a level
    // on a device quickly.
    bool allowPartialDepth = false;
    // Forms (FormHash of LevelCanonical.h's canonical form) no new level may take.
    std::set<uint64_t> taken;
};

struct GeneratedLevel {
    LevelData level;
    LevelMeasure measure;
    int number = 0; // 1-based place on the curve
    bool handMade = false;
    std::string canonical;
    uint64_t form = 0; // FormHash(canonical)
};

struct GenerationReport {
    std::vector<GeneratedLevel> levels; // playing order
    std::vector<std::string> notes;     // hand-made levels left out, places left empty
};

// Called after each place is filled: (places done, places in all).
using GeneratorProgress = std::function<void(int, int)>;

GenerationReport GenerateLevels(const GeneratorOptions& options, const GeneratorProgress& progress = {});

// One proven level for place `number` from `seed`, aimed at `target`
// (thousandths of a choice bit; -1 for the curve's own target of `number`).
// Its form is none of options.taken. The daily puzzle and the levels past the
// shipped set come from here. Nothing only when every candidate failed.
std::optional<GeneratedLevel> GenerateLevel(uint64_t seed, int number, int target = -1, const GeneratorOptions& options = {});

// File names that sort in playing order: 0001.json ... (at least four digits).
std::string LevelFileName(int index, int count);

} // namespace Levels
