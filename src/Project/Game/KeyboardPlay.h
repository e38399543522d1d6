#pragma once
// Playing by keyboard in a front-end that draws the game's own HUD (the window,
// the browser): the container keys of ContainerKeys tap containers, a button's
// letter (ButtonKeys) presses it, Escape backs out of a panel, and, where the
// front-end may end the program, Escape with nothing to back out of asks
// whether to quit. Keys become presses at screen points through the engine's
// input queue, exactly like a finger, so the game runs unchanged. The keys are
// shown on the tubes and buttons (Badges) while the player uses the keyboard:
// from the first key until the next pointer press, and while a front-end holds
// them up (Tab or Alt held).
#include "Project/Game/ButtonKeys.h"
#include "Project/Game/ContainerKeys.h"

#include "Platform/Math/Vector2.h"

#include <string>
#include <string_view>
#include <vector>

struct KeyBadge {
    std::string text;
    Platform::Vector2 at; // screen pixels: the badge's centre
    float size = 0;       // the badge's height in screen pixels
};

class KeyboardPlay {
public:
    // `mayQuit`: Escape with nothing to back out of asks "Quit Stackpop?".
    explicit KeyboardPlay(bool mayQuit) : mayQuit_(mayQuit) {}

    // Once a frame, before the frame's keys: deals the keys for what is on screen.
    void Refresh();

    // One key: "0".."9", "-", "=", a lower-case letter, "Escape", "Backspace" or
    // "Space" (asks for the board to be told again, see TakeBoardRequest).
    // True when it did something (the front-end then keeps it from the page).
    bool Key(std::string_view key);
    // A pointer press: the player went back to the mouse or a finger.
    void PointerUsed() { keysShown_ = false; }
    void HoldKeysShown(bool held) { held_ = held; }

    bool KeysShown() const { return keysShown_ || held_; }
    // The keys to draw over the HUD and the board, while they are shown.
    std::vector<KeyBadge> Badges() const;
    // True once after the player asked to hear the board again.
    bool TakeBoardRequest() {
        const bool asked = boardAsked_;
        boardAsked_ = false;
        return asked;
    }
    // The first digits of a key of two or more, typed so far.
    const std::string& Typed() const { return typed_; }

private:
    bool TapContainer(const std::string& key);
    static bool BoardInReach();

    bool mayQuit_;
    ContainerKeys containers_;
    std::vector<ButtonKey> buttons_;
    struct Tube {
        std::string key;
        Platform::Vector2 point;
        Platform::Vector2 base; // under the tube, where its key shows
    };
    std::vector<Tube> tubes_;
    std::string typed_;
    bool keysShown_ = false;
    bool held_ = false;
    bool boardAsked_ = false;
};
