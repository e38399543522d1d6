#pragma once
// What the next load of the game scene plays: the current level (the usual
// way forward), a won level again, or today's daily puzzle. The level map sets
// it before it reloads the scene; a win sets it back to the current level, so
// the reload after the reward goes on where the player is. Kept for the run
// of the program only: a game started anew plays the current level.
namespace Project {

struct PlayChoice {
    enum class Kind { Current, Replay, Daily };
    Kind kind = Kind::Current;
    int levelIndex = 0; // Replay: the 0-based level played again
    int day = 0;        // Daily: the day number of the puzzle (Clock::DayNumber)

    static PlayChoice Current() { return {}; }
    static PlayChoice Replay(int index) { return {Kind::Replay, index, 0}; }
    static PlayChoice Daily(int dayNumber) { return {Kind::Daily, 0, dayNumber}; }
    bool operator==(const PlayChoice&) const = default;
};

class ChosenPlay {
public:
    static PlayChoice Next() { return next_; }
    static void Set(PlayChoice choice) { next_ = choice; }
    static void Reset() { next_ = PlayChoice::Current(); }

private:
    static inline PlayChoice next_;
};

} // namespace Project
