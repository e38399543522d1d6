#pragma once
// A text label. With rich text on, the text may carry markup (see RichText.h):
// the renderer draws Runs(), tools that want the words read PlainText().
#include "Platform/UI/Graphic.h"
#include "Platform/UI/RichText.h"

#include <string>
#include <vector>

namespace Platform {

enum class TextAnchor {
    UpperLeft, UpperCenter, UpperRight,
    MiddleLeft, MiddleCenter, MiddleRight,
    LowerLeft, LowerCenter, LowerRight,
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text final : public ComponentOf<Text, Graphic> {
public:
    Text();

    // In canvas units (the canvas scaler turns them into pixels).
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool supportRichText = true;
    // Name of the font the renderer uses; empty for its default.
    std::string font;

    const std::string& GetText() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    // The words as they read on screen: without tags when rich text is on, the
    // text unchanged otherwise.
    std::string PlainText() const;
    // The text in styled runs, starting from this label's colour, size and style.
    std::vector<TextRun> Runs() const;

private:
    std::string text_;
};

} // namespace Platform
