/*
 * Keeps plays in call order under a mutex; TakePlays empties the list in the same lock, so a play
 * recorded meanwhile is not lost.
 */
#include "Platform/Services/RecordingAudio.h"

namespace Platform {

void RecordingAudio::Record(AudioPlay play) {
    std::lock_guard lock(mutex_);
    plays_.push_back(std::move(play));
}

std::vector<AudioPlay> RecordingAudio::Plays() const {
    std::lock_guard lock(mutex_);
    return plays_;
}

std::vector<AudioPlay> RecordingAudio::TakePlays() {
    std::lock_guard lock(mutex_);
    std::vector<AudioPlay> taken;
    taken.swap(plays_);
    return taken;
}

} // namespace Platform
