#include "FrontEnds/Terminal/KeyDecoder.h"

#include "FrontEnds/Terminal/TerminalScreen.h"

namespace Platform {

namespace {

using Kind = TerminalKey::Kind;

// Length of a CSI or SS3 sequence starting at `i` (the Escape byte), 0 if it is
// cut off. The caller has checked that a byte follows the introducer.
size_t SequenceLength(std::string_view b, size_t i, Kind& kind) {
    char intro = b[i + 1];
    size_t j = i + 2;
    if (intro == '[') {
        while (j < b.size() && ((b[j] >= '0' && b[j] <= '9') || b[j] == ';')) ++j;
        if (j >= b.size()) return 0;
    } else if (intro != 'O') {
        return 0;
    }
    switch (b[j]) {
    case 'A': kind = Kind::Up; break;
    case 'B': kind = Kind::Down; break;
    case 'C': kind = Kind::Right; break;
    case 'D': kind = Kind::Left; break;
    case '~':
        // ESC [ 5 ~ and ESC [ 6 ~: the page keys.
        kind = j == i + 3 && b[i + 2] == '5' ? Kind::PageUp : j == i + 3 && b[i + 2] == '6' ? Kind::PageDown : Kind::Other;
        break;
    default: kind = Kind::Other; break;
    }
    return j - i + 1;
}

} // namespace

std::vector<TerminalKey> DecodeKeys(std::string_view bytes) {
    std::vector<TerminalKey> keys;
    size_t i = 0;
    while (i < bytes.size()) {
        const unsigned char c = static_cast<unsigned char>(bytes[i]);
        if (c == 0x1b) {
            if (i + 1 >= bytes.size()) {
                keys.push_back({Kind::Escape, {}});
                ++i;
                continue;
            }
            if (bytes[i + 1] == '[' || bytes[i + 1] == 'O') {
                Kind kind = Kind::Other;
                size_t length = i + 2 < bytes.size() ? SequenceLength(bytes, i, kind) : 0;
                if (length == 0) length = bytes.size() - i; // a cut-off sequence is dropped
                else keys.push_back({kind, {}});
                i += length;
                continue;
            }
            if (bytes[i + 1] == 0x1b) {
                keys.push_back({Kind::Escape, {}});
                ++i;
                continue;
            }
            ++i; // Alt: the key that follows counts on its own
            continue;
        }
        if (c == 3) keys.push_back({Kind::Interrupt, {}});
        else if (c == '\r' || c == '\n') keys.push_back({Kind::Enter, {}});
        else if (c == 0x7f || c == 8) keys.push_back({Kind::Backspace, {}});
        else if (c < 0x20) keys.push_back({Kind::Other, {}});
        else {
            std::string_view glyph = SplitGlyphs(bytes.substr(i)).front();
            keys.push_back({Kind::Character, std::string(glyph)});
            i += glyph.size();
            continue;
        }
        ++i;
    }
    return keys;
}

} // namespace Platform
