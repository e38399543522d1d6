/*
 * Gives UI tests a common fixture, an element placed by plain coordinates, and a recorder of
 * pointer events. Down, Move and Up only queue input; it reaches the UI when Frame steps the
 * engine, so a test must step before it checks the outcome. Events then end up as text in a log
 * owned by the test, which Only narrows down to the kinds of interest.
 */
#pragma once
// A fresh engine with the UI installed on a 1000 x 2000 screen, and a component
// that writes down every pointer event it gets.
#include "Platform/Input/Input.h"
#include "Platform/Input/Screen.h"
#include "Platform/Scene/Engine.h"
#include "Platform/UI/EventSystem.h"
#include "Platform/UI/PointerHandlers.h"
#include "Platform/UI/UI.h"
#include "Platform/UI/UIFactory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class UITest : public ::testing::Test {
protected:
    void SetUp() override {
        // Starts from an empty engine whatever ran earlier in the same process.
        Platform::Engine::Reset();
        Platform::UI::Install();
        Platform::Screen::SetSize(1000, 2000);
    }
    // The test body's locals, a Recorder's log among them, have ended by now, so the objects that
    // point to them must go before anything steps again.
    void TearDown() override { Platform::Engine::Reset(); }

    // A fixed step makes speeds predictable: 100 pixels a frame are 6000 a second.
    static void Frame() { Platform::Engine::Step(1.0f / 60.0f); }
    static void Down(Platform::Vector2 p) { Platform::Input::QueuePointer(Platform::PointerAction::Down, p); }
    static void Move(Platform::Vector2 p) { Platform::Input::QueuePointer(Platform::PointerAction::Move, p); }
    static void Up(Platform::Vector2 p) { Platform::Input::QueuePointer(Platform::PointerAction::Up, p); }
    // Press and lift are handled in a single step, in the order they were queued.
    static void Tap(Platform::Vector2 p) {
        Down(p);
        Up(p);
        Frame();
    }
};

// An image placed by its lower-left corner and size in canvas units.
inline Platform::Image& Box(const char* name, Platform::Component& parent, Platform::Rect area) {
    Platform::Image& image = Platform::UIFactory::CreateImage(name, parent);
    Platform::RectTransform& rect = *image.GetRectTransform();
    // With anchors and pivot all at the lower left, the size delta is the size itself and the
    // anchored position is the corner, so `area` can be used unchanged.
    rect.SetAnchors({0, 0}, {0, 0});
    rect.SetPivot({0, 0});
    rect.SetSizeDelta(area.Size());
    rect.SetAnchoredPosition(area.Position());
    return image;
}

// Writes "<object>:<event>" for each pointer event into a shared log.
struct Recorder final : Platform::ComponentOf<Recorder>,
                        Platform::IPointerDownHandler,
                        Platform::IPointerUpHandler,
                        Platform::IPointerClickHandler,
                        Platform::IDragHandler,
                        Platform::IPointerEnterHandler,
                        Platform::IPointerExitHandler {
    std::vector<std::string>* log = nullptr; // non-owning: the test owns the log
    // Grows together with dragPositions: entry i of both belongs to the same drag event.
    std::vector<Platform::Vector2> dragDeltas;
    std::vector<Platform::Vector2> dragPositions;
    Platform::Vector2 lastPressPosition;

    void OnPointerDown(Platform::PointerEventData&) override { Note("down"); }
    void OnPointerUp(Platform::PointerEventData&) override { Note("up"); }
    void OnPointerClick(Platform::PointerEventData&) override { Note("click"); }
    void OnDrag(Platform::PointerEventData& e) override {
        Note("drag");
        dragDeltas.push_back(e.delta);
        dragPositions.push_back(e.position);
        lastPressPosition = e.pressPosition;
    }
    void OnPointerEnter(Platform::PointerEventData&) override { Note("enter"); }
    void OnPointerExit(Platform::PointerEventData&) override { Note("exit"); }

    void Note(const char* what) {
        // Without a log the text is dropped, though OnDrag still keeps its numbers.
        if (log) log->push_back(Name() + ":" + what);
    }
};

inline Recorder& AddRecorder(Platform::Component& on, std::vector<std::string>& log) {
    Recorder& r = on.GetGameObject().AddComponent<Recorder>();
    // Stores the address, so the log must outlive every step that can send this recorder an event.
    r.log = &log;
    return r;
}

// The entries of a log whose event is one of `kinds` ("down", "click", ...).
inline std::vector<std::string> Only(const std::vector<std::string>& log, std::initializer_list<std::string> kinds) {
    // The colon in front must match too, so a kind is compared with the whole event and not just
    // its ending. The size check comes first, as it keeps the index of that colon from wrapping
    // below zero.
    std::vector<std::string> out;
    for (const std::string& entry : log)
        for (const std::string& kind : kinds)
            if (entry.size() > kind.size() && entry.compare(entry.size() - kind.size(), kind.size(), kind) == 0 &&
                entry[entry.size() - kind.size() - 1] == ':')
                out.push_back(entry);
    return out;
}
