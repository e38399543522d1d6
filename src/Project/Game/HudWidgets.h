#pragma once
// The few ways the game's interface builds its pieces, shared by the HUD and the
// developer tools so that a label or a button looks and behaves the same in both.
#include "Platform/Math/Color.h"
#include "Platform/Math/Vector2.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/RectTransform.h"
#include "Platform/UI/Text.h"

#include <string>

namespace HudWidgets {

// Pins an element at one anchor point; the pivot is its centre unless given.
Platform::RectTransform& Place(Platform::Component& element, Platform::Vector2 anchor, Platform::Vector2 position,
                               Platform::Vector2 size, Platform::Vector2 pivot = {0.5f, 0.5f});

// A label that lets presses through to what lies under it.
Platform::Text& Label(const char* name, Platform::Component& parent, std::string text, int size,
                      Platform::Color color = Platform::Color::White(),
                      Platform::TextAnchor align = Platform::TextAnchor::MiddleCenter);

// A rounded button of one colour with a white caption, pinned like Place.
Platform::Button& MakeButton(const char* name, Platform::Component& parent, const char* caption, Platform::Color color,
                             Platform::Vector2 anchor, Platform::Vector2 position, Platform::Vector2 size,
                             int captionSize = 48, Platform::FontStyle captionStyle = Platform::FontStyle::Bold);

} // namespace HudWidgets
