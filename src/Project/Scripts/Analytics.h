#pragma once
// The game's single door to the analytics service. Level numbers are 1-based.
#include "Tessaro/Scene/MonoSingleton.h"

#include <string>
#include <utility>
#include <vector>

class Analytics final : public Tessaro::MonoSingleton<Analytics> {
public:
    void SendLevelStart(int level);
    void SendLevelComplete(int level, bool levelComplete = true);
    void SendChallengeStart(int level);
    // `data` is accepted for callers' convenience and sent nowhere.
    void Event(const std::string& eventName, int level, int data);
    // A custom event that carries named numbers to the service as well.
    void EventWith(const std::string& eventName, int level, std::vector<std::pair<std::string, int>> parameters);
};
