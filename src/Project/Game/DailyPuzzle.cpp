#include "Project/Game/DailyPuzzle.h"

#include "Project/Levels/Generator.h"

#include <map>

using Platform::CivilDate;
using Platform::Clock;

namespace DailyPuzzle {

namespace {

// A few tries with neighbouring seeds before giving up on a day.
constexpr int kSeedTries = 8;

struct Kept {
    int day = 0;
    std::optional<Levels::LevelData> level;
    Platform::Ref<Level> levelTemplate;
    bool made = false;
};

Kept& LastDay() {
    static Kept kept;
    return kept;
}

} // namespace

uint64_t Seed(CivilDate date) {
    // The date's digits, spread out so that neighbouring days draw unrelated boards.
    const uint64_t digits = static_cast<uint32_t>(ReportNumber(date));
    uint64_t x = digits + uint64_t{0x9E3779B97F4A7C15};
    x = (x ^ (x >> 30)) * uint64_t{0xBF58476D1CE4E5B9};
    x = (x ^ (x >> 27)) * uint64_t{0x94D049BB133111EB};
    return x ^ (x >> 31);
}

std::optional<Levels::LevelData> LevelFor(CivilDate date) {
    Kept& kept = LastDay();
    const int day = Clock::DayNumber(date);
    if (kept.made && kept.day == day) return kept.level;
    std::optional<Levels::LevelData> found;
    for (int k = 0; k < kSeedTries && !found; ++k)
        if (auto made = Levels::GenerateLevel(Seed(date) + static_cast<uint64_t>(k), kCurveNumber)) {
            found = std::move(made->level);
            found->name = Caption(date);
        }
    kept = Kept{day, found, {}, true};
    return found;
}

Platform::Ref<Level> TemplateFor(int dayNumber, const GameContent& content) {
    std::optional<Levels::LevelData> level = LevelFor(Clock::FromDayNumber(dayNumber));
    Kept& kept = LastDay();
    if (!level) return {};
    // A fresh engine drops every template: the handle then tests absent.
    if (!kept.levelTemplate) kept.levelTemplate = BuildLevelTemplate(*level, content.assets, content.config);
    return kept.levelTemplate;
}

std::string Caption(CivilDate date) { return "Daily " + Clock::Format(date); }

int ReportNumber(CivilDate date) { return date.year * 10000 + date.month * 100 + date.day; }

} // namespace DailyPuzzle
