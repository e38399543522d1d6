#pragma once
// "Quit Stackpop?": the panel a desktop window shows before it closes, so that
// a stray Escape or a click on the window's close box does not end a game. It
// stands over everything else of the HUD and takes every press while shown.
#include "Platform/Scene/GameObject.h"
#include "Platform/UI/Canvas.h"

class QuitQuestion final : public Platform::ComponentOf<QuitQuestion> {
public:
    static constexpr const char* kTitle = "Quit Stackpop?";
    static constexpr const char* kQuitButton = "quit";
    static constexpr const char* kStayButton = "keep-playing";

    // Builds the hidden panel on the canvas; build it last, so that it is drawn on top.
    static void BuildOn(Platform::Canvas& canvas);

    // The scene's question, for a front-end: false when the scene has none.
    static bool Ask();
    static bool Shown();
    // True once the player answered Quit (until the scene reloads).
    static bool QuitChosen();

    Platform::Ref<Platform::GameObject> panel;

    void Quit();
    void Stay();

    void VisitReferences(Platform::ReferenceVisitor& v) override { v(panel); }

private:
    bool quitChosen_ = false;
};
