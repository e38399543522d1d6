/*
 * Puts the terminal on standard input and output into raw key mode, puts it back, and moves bytes
 * both ways. Open saves the old settings before it changes them and Close restores that copy;
 * calling either twice does nothing more. The signal handlers only set two flags shared by the
 * whole file, and TakeResize and StopSignal hand these to a loop that has to ask for them, so the
 * real work runs outside the handlers.
 */
#include "FrontEnds/Terminal/TerminalDevice.h"

#include "Platform/Core/Log.h"

#include <cerrno>
#include <csignal>
#include <cctype>
#include <cstdlib>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace Platform {

namespace {

volatile std::sig_atomic_t gResized = 0;
volatile std::sig_atomic_t gStop = 0;

extern "C" void OnResize(int) { gResized = 1; }
extern "C" void OnStop(int signal) { gStop = signal; }

constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// The zeroed flags leave out SA_RESTART, so a signal can end a blocking write with EINTR, which
// Write retries.
void Install(int signal, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
}

} // namespace

// Leaves unicode at its default; the overload without parameters fills it in from the locale.
TerminalTraits ReadTerminalTraits(const char* term, const char* noColor) {
    TerminalTraits traits;
    traits.plain = term && std::string_view(term) == "dumb";
    traits.colour = !traits.plain && !(noColor && *noColor);
    return traits;
}

bool LocaleIsUtf8(const char* lcAll, const char* lcCtype, const char* lang) {
    // An empty variable counts as unset: LC_ALL="" and no LC_CTYPE go on to LANG.
    const char* locale = lcAll && *lcAll ? lcAll : lcCtype && *lcCtype ? lcCtype : lang;
    if (!locale || !*locale) return false; // the C locale
    std::string lower;
    for (const char* c = locale; *c; ++c) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(*c)));
    return lower.find("utf-8") != std::string::npos || lower.find("utf8") != std::string::npos;
}

TerminalTraits ReadTerminalTraits() {
    TerminalTraits traits = ReadTerminalTraits(std::getenv("TERM"), std::getenv("NO_COLOR"));
    traits.unicode = LocaleIsUtf8(std::getenv("LC_ALL"), std::getenv("LC_CTYPE"), std::getenv("LANG"));
    return traits;
}

bool TerminalDevice::Open(bool plain) {
    if (open_) return true;
    plain_ = plain;
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        Log::Error("the terminal front-end needs a terminal on standard input and output");
        return false;
    }
    if (tcgetattr(STDIN_FILENO, &saved_) != 0) {
        Log::Error("the terminal's settings cannot be read");
        return false;
    }
    termios raw = saved_;
    raw.c_iflag &= static_cast<tcflag_t>(~(BRKINT | ICRNL | INPCK | ISTRIP | IXON));
    // Without output processing "\n" no longer returns to the first column, so writers must send
    // "\r" or move the cursor themselves.
    raw.c_oflag &= static_cast<tcflag_t>(~OPOST);
    raw.c_cflag |= CS8;
    // With ISIG off Ctrl-C arrives as a byte in Read; SIGINT then comes only from outside.
    raw.c_lflag &= static_cast<tcflag_t>(~(ECHO | ICANON | IEXTEN | ISIG));
    // Zero for both makes read return at once; the waiting is left to poll in Read.
    raw.c_cc[VMIN] = 0;
    raw.c_cc[VTIME] = 0;
    if (tcsetattr(STDIN_FILENO, TCSAFLUSH, &raw) != 0) {
        Log::Error("the terminal cannot be switched to raw keys");
        return false;
    }
    open_ = true;
    gResized = 0;
    gStop = 0;
    Install(SIGWINCH, OnResize);
    for (int signal : kStopSignals) Install(signal, OnStop);
    // The alternate screen keeps the player's scrollback as it was.
    if (!plain_) Write("\x1b[?1049h\x1b[?25l\x1b[2J");
    ReadSize();
    return true;
}

void TerminalDevice::Close() {
    if (!open_) return;
    if (!plain_) Write("\x1b[0m\x1b[?25h\x1b[?1049l");
    // TCSAFLUSH waits until the escapes above are sent and drops unread keys, so they do not reach
    // the shell.
    tcsetattr(STDIN_FILENO, TCSAFLUSH, &saved_);
    Install(SIGWINCH, SIG_DFL);
    for (int signal : kStopSignals) Install(signal, SIG_DFL);
    open_ = false;
}

void TerminalDevice::ReadSize() {
    winsize size{};
    // A failed call or a zero size keeps the last known size, 80 x 24 at first.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
        width_ = size.ws_col;
        height_ = size.ws_row;
    }
}

bool TerminalDevice::TakeResize() {
    if (!gResized) return false;
    // Cleared before the size is read: a resize that comes in between sets it again and is not
    // lost.
    gResized = 0;
    ReadSize();
    return true;
}

int TerminalDevice::StopSignal() const { return static_cast<int>(gStop); }

std::string TerminalDevice::Read(int timeoutMs) {
    std::string bytes;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    // Only the first poll waits; once bytes have come, the rest are drained with a timeout of 0.
    while (poll(&fd, 1, bytes.empty() ? timeoutMs : 0) > 0 && (fd.revents & POLLIN)) {
        char buffer[256];
        ssize_t n = read(STDIN_FILENO, buffer, sizeof buffer);
        if (n <= 0) break;
        bytes.append(buffer, static_cast<size_t>(n));
    }
    return bytes;
}

void TerminalDevice::Write(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = write(STDOUT_FILENO, bytes.data(), bytes.size());
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        bytes.remove_prefix(static_cast<size_t>(n));
    }
}

} // namespace Platform
