/*
 * Shrinks a label's font until its estimated width fits. Update calls Fit on the first frame and
 * whenever the label's text changes; changing width or the sizes alone needs a direct call to Fit.
 */
#include "Project/Game/FitTextWidth.h"

#include <algorithm>
#include <cmath>

using namespace Platform;

// Bold "50" at size 48 reads 1.4 ems, or 67.2 units. UTF-8 continuation bytes add nothing, so a
// multi-byte character counts once.
float FitTextWidth::ReckonedWidth(std::string_view text, float size, bool bold) {
    float ems = 0;
    for (const char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (c >= '0' && c <= '9') ems += 0.70f;
        else if (c >= 'A' && c <= 'Z') ems += 0.80f;
        else if (c >= 'a' && c <= 'z') ems += 0.68f;
        else if (c == ' ' || c == ',' || c == '.') ems += 0.40f;
        else if (c < 0x80 || (c & 0xC0) == 0xC0) ems += 0.80f; // one glyph per UTF-8 lead byte
    }
    return ems * size * (bold ? 1.0f : 0.93f);
}

void FitTextWidth::Update() {
    Ref<Text> label = GetComponent<Text>();
    if (label && (!done_ || label->GetText() != fitted_)) Fit();
}

void FitTextWidth::Fit() {
    Ref<Text> label = GetComponent<Text>();
    if (!label) return;
    const std::string text = label->PlainText();
    const bool bold = label->fontStyle == FontStyle::Bold || label->fontStyle == FontStyle::BoldAndItalic;
    const float atPreferred = ReckonedWidth(text, static_cast<float>(preferredSize), bold);
    int size = preferredSize;
    // Bold "1234" at 48 reads 134.4; for a width of 100 that gives 35, which the clamp lifts to
    // 36.
    if (atPreferred > width && atPreferred > 0)
        size = static_cast<int>(std::floor(static_cast<float>(preferredSize) * width / atPreferred));
    // The inner min keeps the clamp's bounds in order if smallestSize exceeds preferredSize.
    label->fontSize = std::clamp(size, std::min(smallestSize, preferredSize), preferredSize);
    fitted_ = label->GetText();
    done_ = true;
}
