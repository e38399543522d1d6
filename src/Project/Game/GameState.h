#pragma once
// The game's observable state as one JSON object: what the headless `state`
// command prints and what tests and tools read.
#include "Project/Game/GameSession.h"

#include "Platform/Math/Vector2.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

// Sounds and haptics are those since the previous capture (they are taken).
nlohmann::json CaptureGameState(GameSession& session);

// Where the container of that name is on screen (engine pixels, origin bottom
// left): the point a tap on it goes to. Nothing when there is no such container
// or it cannot be tapped.
std::optional<Platform::Vector2> ContainerScreenPoint(const std::string& name);
