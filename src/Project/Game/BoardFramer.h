#pragma once
// Keeps the board framed for the screen it is shown on: when the level is set
// up and again whenever the screen's size changes (a window resized, a phone
// turned). The camera keeps its angle of view; it moves to where every
// container, full and with its top run lifted, is on screen, clear of the HUD,
// and as large as fits.
//
// It stands on the game manager's object after GM, so its creation hook runs
// once GM has created the level and adopted its camera.
#include "Project/Levels/BoardFraming.h"

#include "Platform/Scene/GameObject.h"

#include <vector>

class BoardFramer final : public Platform::ComponentOf<BoardFramer> {
public:
    // Scene data: the containers as the level templates build them.
    Levels::ColumnShape shape;
    // HUD canvas units under the HUD's top band that the board also keeps out
    // of (the developer tools' strip in a development build).
    float extraTopBand = 0.0f;

    void Awake() override;
    void Update() override;

    // Frames the board for the current screen now.
    void Frame();
    // Adds the places of containers that joined the board (the extra tube).
    void Measure();

private:
    // Where the containers stood when the level was set up. Rows stepping
    // forward only move into places already framed, so the camera holds still
    // while a level is played.
    std::vector<Levels::BoardColumn> columns_;
    int layoutVersion_ = -1;
    int framedWidth_ = 0;
    int framedHeight_ = 0;
};
