#include "Platform/Resources/TextFile.h"

#include <cstdint>
#include <cstdio>
#include <memory>

namespace Platform {

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// Length of the well-formed sequence starting at bytes[i], or 0 when it is malformed
// (overlong forms, surrogates and values above U+10FFFF included).
size_t SequenceLength(std::string_view bytes, size_t i) {
    auto at = [&](size_t k) { return static_cast<unsigned char>(bytes[i + k]); };
    unsigned char lead = at(0);
    size_t left = bytes.size() - i;
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) return left >= 2 && IsContinuation(at(1)) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        if (left < 3 || !IsContinuation(at(1)) || !IsContinuation(at(2))) return 0;
        if (lead == 0xE0 && at(1) < 0xA0) return 0; // overlong
        if (lead == 0xED && at(1) >= 0xA0) return 0; // surrogate
        return 3;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        if (left < 4 || !IsContinuation(at(1)) || !IsContinuation(at(2)) || !IsContinuation(at(3))) return 0;
        if (lead == 0xF0 && at(1) < 0x90) return 0; // overlong
        if (lead == 0xF4 && at(1) >= 0x90) return 0; // above U+10FFFF
        return 4;
    }
    return 0;
}
} // namespace

std::optional<std::string> ReadFileBytes(const std::filesystem::path& path) {
    // stdio rather than a stream: ferror tells a failed read from the end of the file.
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) return std::nullopt;
    std::string bytes;
    char buffer[8192];
    for (;;) {
        size_t n = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, n);
        if (n < sizeof buffer) break;
    }
    if (std::ferror(file.get())) return std::nullopt;
    return bytes;
}

std::string DecodeUtf8Text(std::string_view bytes) {
    if (bytes.substr(0, kByteOrderMark.size()) == kByteOrderMark) bytes.remove_prefix(kByteOrderMark.size());
    std::string text;
    text.reserve(bytes.size());
    size_t i = 0;
    while (i < bytes.size()) {
        size_t n = SequenceLength(bytes, i);
        if (n == 0) {
            // One replacement per bad byte keeps the rest of the text aligned.
            text += kReplacement;
            ++i;
            continue;
        }
        text.append(bytes.substr(i, n));
        i += n;
    }
    return text;
}

} // namespace Platform
