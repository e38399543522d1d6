#pragma once
// The game scene as scene data: the game manager with its templates, colour
// table, sounds and timings; the camera; the HUD with its panels and buttons;
// options, analytics and the full-screen input panel.
#include "Project/Game/GameContent.h"

void BuildGameScene(const GameContent& content);
