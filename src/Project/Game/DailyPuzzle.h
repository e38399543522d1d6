#pragma once
// The puzzle of one calendar day, the same for every player on that date: the
// generator's level for the place of level 150 on the curve, drawn from a seed
// made of the date alone and proven winnable by the solver before it is shown. Making one takes a moment, so the last day's level and template are
// kept until the date changes.
#include "Project/Game/GameContent.h"
#include "Project/Levels/LevelData.h"

#include "Platform/Services/Clock.h"

#include <cstdint>
#include <optional>

namespace DailyPuzzle {

// Where on the generator's curve the daily puzzle sits: level 150's place.
inline constexpr int kCurveNumber = 150;

// The same for a date on every device: no time zone, no build, no player in it.
uint64_t Seed(Platform::CivilDate date);

// The proven level of the day; none only if no seed near the day's gives a
// provable level (the generator's limits).
std::optional<Levels::LevelData> LevelFor(Platform::CivilDate date);

// The day's level as a template the game scene copies; built on first use and
// kept while the day stays the same. Absent when LevelFor has none.
Platform::Ref<Level> TemplateFor(int dayNumber, const GameContent& content);

// "Daily 2026-12-26".
std::string Caption(Platform::CivilDate date);

// A date as a report's number: 20261226.
int ReportNumber(Platform::CivilDate date);

} // namespace DailyPuzzle
