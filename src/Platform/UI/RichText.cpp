/*
 * Turns marked-up label text into styled runs in one left-to-right scan. ParseRichText cuts out
 * each candidate tag and ParseTag accepts or refuses it; a refused one goes out unchanged as text.
 * Accepted opening tags go on a stack whose top holds the style in force, and closing tags take
 * their entry out again. RunBuilder collects the text and joins neighbours of equal style.
 */
#include "Platform/UI/RichText.h"

#include "Platform/Core/Compat.h"

#include <cmath>
#include <optional>

namespace Platform {

namespace {

enum class TagKind { Bold, Italic, Color, Size };

struct ParsedTag {
    TagKind kind = TagKind::Bold;
    bool closing = false;
    Color color;
    float size = 0.0f;
};

// Only `a` is lowered, and only its ASCII letters, so `b` must already be in lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
        if (x != b[i]) return false;
    }
    return true;
}

// Strips one pair of matching quotes; a lone quote or a mismatched pair stays part of the value.
std::string_view Unquote(std::string_view v) {
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
    return v;
}

std::optional<float> ParseSize(std::string_view v) {
    v = Unquote(v);
    float size = 0.0f;
    if (!ParseWholeFloat(v, size) || !std::isfinite(size) || size <= 0.0f) return std::nullopt;
    return size;
}

// `body` is what stands between '<' and '>'.
std::optional<ParsedTag> ParseTag(std::string_view body) {
    ParsedTag tag;
    if (!body.empty() && body.front() == '/') {
        tag.closing = true;
        body.remove_prefix(1);
    }
    // hasValue is kept apart from value so that <b=>, whose value is empty, is still refused.
    // Names are not trimmed: <b > is plain text.
    std::string_view name = body, value;
    bool hasValue = false;
    if (size_t eq = body.find('='); eq != std::string_view::npos) {
        name = body.substr(0, eq);
        value = body.substr(eq + 1);
        hasValue = true;
    }
    if (EqualsIgnoreCase(name, "b")) tag.kind = TagKind::Bold;
    else if (EqualsIgnoreCase(name, "i")) tag.kind = TagKind::Italic;
    else if (EqualsIgnoreCase(name, "color")) tag.kind = TagKind::Color;
    else if (EqualsIgnoreCase(name, "size")) tag.kind = TagKind::Size;
    else return std::nullopt;

    if (tag.closing) return hasValue ? std::nullopt : std::optional<ParsedTag>(tag);
    switch (tag.kind) {
    case TagKind::Bold:
    case TagKind::Italic: return hasValue ? std::nullopt : std::optional<ParsedTag>(tag);
    case TagKind::Color: {
        if (!hasValue) return std::nullopt;
        auto color = Color::ParseHtmlString(Unquote(value));
        if (!color) return std::nullopt;
        tag.color = *color;
        return tag;
    }
    case TagKind::Size: {
        if (!hasValue) return std::nullopt;
        auto size = ParseSize(value);
        if (!size) return std::nullopt;
        tag.size = *size;
        return tag;
    }
    }
    return std::nullopt;
}

// Overwrites just the attribute the tag sets, so a nested tag inherits the rest from the style
// passed in.
TextStyle Apply(TextStyle style, const ParsedTag& tag) {
    switch (tag.kind) {
    case TagKind::Bold: style.bold = true; break;
    case TagKind::Italic: style.italic = true; break;
    case TagKind::Color: style.color = tag.color; break;
    case TagKind::Size: style.size = tag.size; break;
    }
    return style;
}

// An open tag and the style of the text inside it.
struct OpenTag {
    ParsedTag tag;
    // Cumulative: built from the entry beneath it on the stack, so it goes stale when a lower
    // entry is removed.
    TextStyle inside;
};

class RunBuilder {
public:
    explicit RunBuilder(std::vector<TextRun>& out) : out_(out) {}
    void Append(std::string_view text, const TextStyle& style) {
        if (text.empty()) return;
        // Text that arrives in pieces becomes one run: "a<b" is appended as "a", "<" and "b".
        if (!out_.empty() && out_.back().style == style) out_.back().text.append(text);
        else out_.push_back({std::string(text), style});
    }

private:
    std::vector<TextRun>& out_;
};

} // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const TextStyle& base) {
    std::vector<TextRun> runs;
    RunBuilder builder(runs);
    std::vector<OpenTag> open;
    // The reference points into `open` or at base, so use it before the stack changes.
    auto style = [&]() -> const TextStyle& { return open.empty() ? base : open.back().inside; };

    size_t i = 0;
    while (i < text.size()) {
        size_t lt = text.find('<', i);
        if (lt == std::string_view::npos) {
            builder.Append(text.substr(i), style());
            break;
        }
        builder.Append(text.substr(i, lt - i), style());
        // A tag ends at the first '>'; another '<' before it means this one is just text.
        size_t gt = text.find_first_of("<>", lt + 1);
        if (gt == std::string_view::npos || text[gt] != '>') {
            // Emits the '<' alone and resumes right after it, so a later '<' can still start a
            // tag: in "< <b>x" the x is bold.
            builder.Append(text.substr(lt, 1), style());
            i = lt + 1;
            continue;
        }
        std::string_view raw = text.substr(lt, gt - lt + 1);
        std::optional<ParsedTag> tag = ParseTag(text.substr(lt + 1, gt - lt - 1));
        i = gt + 1;
        if (!tag) {
            builder.Append(raw, style());
            continue;
        }
        if (!tag->closing) {
            open.push_back({*tag, Apply(style(), *tag)});
            continue;
        }
        // Closes the innermost open tag of its kind, even when others were opened
        // inside it and are still open: badly nested markup still reads sensibly.
        size_t k = open.size();
        while (k > 0 && open[k - 1].tag.kind != tag->kind) --k;
        if (k == 0) {
            builder.Append(raw, style());
            continue;
        }
        open.erase(open.begin() + static_cast<long>(k - 1));
        // Entries above the removed one had its style mixed in, so they are rebuilt from the
        // bottom up. In <b><i>x</b>y, removing bold at index 0 rebuilds italic from base: x is
        // bold italic, y italic only.
        for (size_t j = k - 1; j < open.size(); ++j) open[j].inside = Apply(j == 0 ? base : open[j - 1].inside, open[j].tag);
    }
    return runs;
}

// Shares the parser with display, so refused tags stay in the text; the style passed is
// irrelevant.
std::string StripRichTextTags(std::string_view text) {
    std::string plain;
    for (const TextRun& run : ParseRichText(text, TextStyle{})) plain += run.text;
    return plain;
}

} // namespace Platform
