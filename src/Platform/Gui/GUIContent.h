#pragma once
// What a control shows: a text, a texture, or both.
#include "Platform/Gui/Texture2D.h"

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct GUIContent {
    std::string text;
    std::optional<Texture2D> image;

    GUIContent() = default;
    explicit GUIContent(std::string_view text_) : text(text_) {}
    explicit GUIContent(const Texture2D& image_) : image(image_) {}
    GUIContent(std::string_view text_, const Texture2D& image_) : text(text_), image(image_) {}

    bool operator==(const GUIContent& o) const = default;
};

} // namespace Platform
