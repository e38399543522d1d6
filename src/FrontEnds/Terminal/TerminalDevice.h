#pragma once
// The terminal the game plays in: raw keys (no echo, no line buffering), the
// alternate screen with the cursor hidden, its size and its resizes. Everything
// is put back as it was when the device closes, also after SIGINT, SIGTERM or
// SIGHUP ends the game (the loop sees StopSignal() and closes normally). A
// plain terminal (TERM=dumb) is sent no escape at all.
#include <string>
#include <string_view>
#include <termios.h>

namespace Platform {

// What the player's terminal can show, from its environment.
struct TerminalTraits {
    bool colour = true;  // false when NO_COLOR is set to anything but ""
    bool plain = false;  // TERM=dumb: plain lines of text, no cursor movement
    bool unicode = true; // false when the locale's characters are not UTF-8 (LANG=C): ASCII only
};
TerminalTraits ReadTerminalTraits(const char* term, const char* noColor);
// Whether the locale (LC_ALL, else LC_CTYPE, else LANG, as the C library takes
// them) speaks UTF-8.
bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang);
TerminalTraits ReadTerminalTraits(); // from this process's environment

class TerminalDevice {
public:
    TerminalDevice() = default;
    ~TerminalDevice() { Close(); }
    TerminalDevice(const TerminalDevice&) = delete;
    TerminalDevice& operator=(const TerminalDevice&) = delete;

    // False (with the reason logged) unless standard input and output are a terminal.
    bool Open(bool plain = false);
    void Close();

    int Width() const { return width_; }
    int Height() const { return height_; }
    // True once after the terminal changed size (the size is read again then).
    bool TakeResize();
    // The signal that asked the game to stop, 0 while none did.
    int StopSignal() const;

    // The bytes typed since the last call; waits at most `timeoutMs` for the first one.
    std::string Read(int timeoutMs = 0);
    void Write(std::string_view bytes);

private:
    void ReadSize();

    bool open_ = false;
    bool plain_ = false;
    termios saved_{};
    int width_ = 80, height_ = 24;
};

} // namespace Platform
