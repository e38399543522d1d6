#pragma once
// Keeps a line for every one-shot the game starts, for tests and the headless
// runner, which has no speaker to tell whether a sound was heard.
#include <mutex>
#include <string>
#include <vector>

namespace Platform {

struct AudioPlay {
    std::string clip;   // the clip's name
    float volume = 1.0f;
    bool audible = false; // false while audio was paused, or when nothing could play

    bool operator==(const AudioPlay&) const = default;
};

class RecordingAudio {
public:
    void Record(AudioPlay play);

    // The plays since the last TakePlays, oldest first.
    std::vector<AudioPlay> Plays() const;
    // The same, and forgets them.
    std::vector<AudioPlay> TakePlays();

private:
    mutable std::mutex mutex_;
    std::vector<AudioPlay> plays_;
};

} // namespace Platform
