#pragma once
// The game's single door to the analytics service. Level numbers are 1-based.
#include "Tessaro/Scene/MonoSingleton.h"

#include <string>

class Analytics final : public Tessaro::MonoSingleton<Analytics> {
public:
    void SendLevelStart(int level);
    void SendLevelComplete(int level, bool levelComplete = true);
    void SendChallengeStart(int level);
    // `data` is accepted for callers' convenience and sent nowhere.
    void Event(const std::string& eventName, int level, int data);
};
