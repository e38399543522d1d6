#pragma once
// The HUD of the game screen: labels, tutorial prompts, the win, lose and retry
// panels with their buttons, the option toggles and the full-screen input panel.
#include "Project/Game/GameContent.h"

#include "Platform/Math/Vector2.h"

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

class GM;

void BuildHud(GM& gm, const GameContent& content);

// Screen-space centre of a HUD button by its script name (collect, buy-moves,
// lose-restart, restart, sound, vibration, symbols, hint, undo, add-tube, retry-add-tube), while a
// press there would reach it.
std::optional<Platform::Vector2> HudButtonCentre(const std::string& name);

// Adds the developer-tool fields to a state line (when present).
void AddHudState(nlohmann::json& state);
