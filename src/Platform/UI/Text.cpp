/*
 * Gives a label's text either plain or as styled runs, built from its own colour, font size and
 * font style; with supportRichText off, both keep tags as literal characters.
 */
#include "Platform/UI/Text.h"

namespace Platform {

// Dark grey reads on the light panels labels usually sit on.
Text::Text() : ComponentOf<Text, Graphic>(Color(0.196f, 0.196f, 0.196f, 1.0f)) {}

std::string Text::PlainText() const { return supportRichText ? StripRichTextTags(text_) : text_; }

std::vector<TextRun> Text::Runs() const {
    TextStyle base;
    base.color = GetColor();
    base.size = static_cast<float>(fontSize);
    base.bold = fontStyle == FontStyle::Bold || fontStyle == FontStyle::BoldAndItalic;
    base.italic = fontStyle == FontStyle::Italic || fontStyle == FontStyle::BoldAndItalic;
    if (!supportRichText) {
        // Keeps the promise that no run is empty.
        if (text_.empty()) return {};
        return {TextRun{text_, base}};
    }
    return ParseRichText(text_, base);
}

} // namespace Platform
