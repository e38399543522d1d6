#pragma once
// The game's observable state as one JSON object: what the headless `state`
// command prints and what tests and tools read.
#include "Project/Game/GameSession.h"

#include <nlohmann/json.hpp>

// Sounds and haptics are those since the previous capture (they are taken).
nlohmann::json CaptureGameState(GameSession& session);
