#pragma once
// Makes new levels along a difficulty curve. Each candidate board is built at
// random for its place on the curve (more colours, rows of blocked containers,
// matchCount 4, tighter budgets as the curve rises), proven winnable by the
// solver, measured (LevelMeasure), and the candidate closest to the curve's
// target wins the place. The same seed gives the same levels.
#include "Project/Levels/LevelData.h"
#include "Project/Levels/LevelMeasure.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Levels {

struct GeneratorOptions {
    int count = 200;
    uint64_t seed = 1;
    // Designed levels to place on the curve where their difficulty fits; each
    // takes the place whose target is nearest and is kept as it is.
    std::vector<LevelData> handMade;
    int candidatesPerLevel = 8;
    // Candidates whose proof needs more boards than this are set aside, so that
    // checking the shipped set stays quick.
    uint64_t maxSolverStates = 150'000;
};

struct GeneratedLevel {
    LevelData level;
    LevelMeasure measure;
    bool handMade = false;
};

struct GenerationReport {
    std::vector<GeneratedLevel> levels; // playing order, easiest first
    std::vector<std::string> notes;     // hand-made levels left out, and why
};

// Called after each place is filled: (places done, places in all).
using GeneratorProgress = std::function<void(int, int)>;

GenerationReport GenerateLevels(const GeneratorOptions& options, const GeneratorProgress& progress = {});

// One level alone, for place `place` of a curve of `count` places, drawn from
// `seed` only (the same seed gives the same level): the proven candidate whose
// difficulty is nearest the place's target. None when no candidate could be
// proven within the options' limits.
std::optional<GeneratedLevel> GenerateLevelAt(int place, int count, uint64_t seed, const GeneratorOptions& options = {});

// The curve: the difficulty aimed at for place `index` of `count`.
float TargetDifficulty(int index, int count);

// File names that sort in playing order: 001.json ... (wider for longer sets).
std::string LevelFileName(int index, int count);

} // namespace Levels
