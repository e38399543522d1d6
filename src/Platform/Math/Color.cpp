/*
 * Converts colours to and from HTML strings. Writing clamps and rounds each channel to a byte;
 * parsing takes either a hex form after '#' or a name looked up in a fixed table. Both parsing
 * routes divide bytes by 255, so a parsed colour has its channels in [0, 1].
 */
#include "Platform/Math/Color.h"

#include <array>
#include <cctype>
#include <cstdio>

namespace Platform {

namespace {
int ToByte(float v) {
    if (!(v == v)) return 0; // NaN has no byte; converting it would be undefined
    // Clamping comes first so that the result fits two hex digits: 1.5 gives 255, and 0.5 gives
    // 127.5, which rounds to 128.
    return Mathf::RoundToInt(Mathf::Clamp01(v) * 255.0f);
}

int HexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

struct NamedColor {
    const char* name;
    unsigned rgba;
};
// Values are packed with red in the top byte and alpha in the lowest. Names must be lower case,
// because the parser lowers its input before comparing.
constexpr std::array<NamedColor, 22> kNamed{{
    {"red", 0xff0000ff},      {"cyan", 0x00ffffff},    {"blue", 0x0000ffff},   {"darkblue", 0x0000a0ff},
    {"lightblue", 0xadd8e6ff}, {"purple", 0x800080ff}, {"yellow", 0xffff00ff}, {"lime", 0x00ff00ff},
    {"fuchsia", 0xff00ffff},  {"white", 0xffffffff},   {"silver", 0xc0c0c0ff}, {"grey", 0x808080ff},
    {"black", 0x000000ff},    {"orange", 0xffa500ff},  {"brown", 0xa52a2aff},  {"maroon", 0x800000ff},
    {"green", 0x008000ff},    {"olive", 0x808000ff},   {"navy", 0x000080ff},   {"teal", 0x008080ff},
    {"aqua", 0x00ffffff},     {"magenta", 0xff00ffff},
}};

Color FromRgba(unsigned v) {
    auto channel = [v](int shift) { return static_cast<float>((v >> shift) & 0xff) / 255.0f; };
    return {channel(24), channel(16), channel(8), channel(0)};
}
} // namespace

std::string Color::ToHtmlStringRGB(Color c) {
    // Six digits and the terminator need 7 bytes, which holds because ToByte stays within 0 to
    // 255.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b));
    return buf;
}

std::string Color::ToHtmlStringRGBA(Color c) {
    char buf[10];
    std::snprintf(buf, sizeof buf, "%02X%02X%02X%02X", ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a));
    return buf;
}

std::optional<Color> Color::ParseHtmlString(std::string_view text) {
    if (text.empty()) return std::nullopt;
    if (text[0] != '#') {
        std::string lower;
        // The cast to unsigned char matters: std::tolower is undefined for negative values other
        // than EOF.
        for (char ch : text) lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(ch))));
        for (const auto& n : kNamed)
            if (lower == n.name) return FromRgba(n.rgba);
        return std::nullopt;
    }
    std::string_view hex = text.substr(1);
    // Checking every digit up front means the helpers below never compute with HexDigit's -1.
    for (char ch : hex)
        if (HexDigit(ch) < 0) return std::nullopt;
    auto pair = [&](size_t i) { return static_cast<float>(HexDigit(hex[i]) * 16 + HexDigit(hex[i + 1])) / 255.0f; };
    // Multiplying by 17 doubles the digit: 'a' gives 170, the same as "aa".
    auto single = [&](size_t i) { return static_cast<float>(HexDigit(hex[i]) * 17) / 255.0f; };
    switch (hex.size()) {
    case 3: return Color(single(0), single(1), single(2), 1.0f);
    case 4: return Color(single(0), single(1), single(2), single(3));
    case 6: return Color(pair(0), pair(2), pair(4), 1.0f);
    case 8: return Color(pair(0), pair(2), pair(4), pair(6));
    default: return std::nullopt;
    }
}

} // namespace Platform
