/*
 * Starts child processes with fork and exec, collects what they write through pipes, and ends and
 * reaps them. RunProgram waits for its program to finish, while VirtualDisplay keeps Xvfb running
 * until the object is destroyed. FindProgram locates tools on PATH, and FreshDirectory gives a
 * test its own place for files.
 */
#include "ProgramRunner.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

// POSIX leaves it to the program to declare this variable.
extern char** environ;

namespace {

// The pointers lead into the strings' own buffers, so the strings must outlive the result and stay
// unchanged. The closing null is how execve finds the end of the list.
std::vector<char*> Pointers(std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (std::string& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
}

// An inherited entry is dropped when `extra` sets the same name, so DISPLAY=:5 replaces DISPLAY=:0
// instead of standing beside it.
std::vector<std::string> EnvironmentWith(const std::vector<std::string>& extra) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        std::string entry = *e;
        std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        for (const std::string& x : extra) replaced = replaced || x.substr(0, x.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }
    env.insert(env.end(), extra.begin(), extra.end());
    return env;
}

} // namespace

ProgramResult RunProgram(const std::vector<std::string>& arguments, const std::vector<std::string>& environment, int timeoutSeconds) {
    ProgramResult result;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return result;
    // Everything that allocates is done before the fork, leaving the child only plain system calls
    // until execve.
    std::vector<std::string> args = arguments;
    std::vector<std::string> env = EnvironmentWith(environment);
    std::vector<char*> argv = Pointers(args), envp = Pointers(env);
    pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0); // a group of its own, so whatever it starts can be ended with it
        int devNull = open("/dev/null", O_RDONLY);
        dup2(devNull, STDIN_FILENO);
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        close(out[0]);
        close(err[0]);
        execve(argv[0], argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and buffered output copied
        // from the parent; 127 is the shell's status for a command not found.
        _exit(127);
    }
    // While the parent held the write ends open, its reads would never see the end of the output.
    close(out[1]);
    close(err[1]);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    pollfd fds[2] = {{out[0], POLLIN, 0}, {err[0], POLLIN, 0}};
    int open = 2, status = 0;
    bool exited = false;
    // Reads until both pipes close or, once the child has exited, until nothing more is
    // waiting: a daemon it started (a tmux server) may hold the pipes open for good.
    while (open > 0) {
        if (!exited && std::chrono::steady_clock::now() >= deadline) {
            result.timedOut = true;
            kill(-pid, SIGKILL);
        }
        // Asked before poll: once the child has exited, all it wrote is already in the pipes, so a
        // poll that finds nothing means its output is complete. While it runs, the 50 ms wait
        // brings the loop back to check the deadline.
        if (!exited && waitpid(pid, &status, WNOHANG) == pid) exited = true;
        int ready = poll(fds, 2, exited ? 0 : 50);
        if (ready <= 0) {
            if (exited) break;
            continue;
        }
        for (int i = 0; i < 2; ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP))) continue;
            char buffer[4096];
            ssize_t n = read(fds[i].fd, buffer, sizeof buffer);
            if (n <= 0) {
                close(fds[i].fd);
                // poll skips negative descriptors, so the other pipe can be read on alone.
                fds[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.out : result.err).append(buffer, static_cast<size_t>(n));
            }
        }
    }
    for (pollfd& f : fds)
        if (f.fd >= 0) close(f.fd);
    if (!exited) waitpid(pid, &status, 0);
    // Helpers it left behind in its group (daemons leave the group and stay).
    kill(-pid, SIGKILL);
    // A program ended by a signal, as after a timeout, keeps the status -1.
    if (WIFEXITED(status)) result.status = WEXITSTATUS(status);
    return result;
}

// An empty entry in PATH yields the bare name, which means the current directory. The last entry
// has no colon after it, so substr takes the rest of the string.
std::optional<std::filesystem::path> FindProgram(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        std::filesystem::path candidate = std::filesystem::path(dirs.substr(start, end - start)) / name;
        if (access(candidate.c_str(), X_OK) == 0) return candidate;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return std::nullopt;
}

std::filesystem::path StackpopProgram() { return std::filesystem::path(STACKPOP_BINARY_DIR) / "app" / "stackpop"; }

// The process id keeps test programs running side by side apart. A second call with the same name
// in one process empties the first directory.
std::filesystem::path FreshDirectory(const std::string& name) {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("stackpop-" + name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    return dir;
}

std::unique_ptr<VirtualDisplay> VirtualDisplay::Start(int width, int height) {
    std::optional<std::filesystem::path> xvfb = FindProgram("Xvfb");
    if (!xvfb) return nullptr;
    int channel[2];
    if (pipe(channel) != 0) return nullptr;
    const std::string fdText = std::to_string(channel[1]);
    const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
    pid_t pid = fork();
    if (pid == 0) {
        // -displayfd picks a free display and writes its number back to us.
        close(channel[0]);
        int devNull = open("/dev/null", O_WRONLY);
        dup2(devNull, STDOUT_FILENO);
        dup2(devNull, STDERR_FILENO);
        execl(xvfb->c_str(), "Xvfb", "-displayfd", fdText.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
              static_cast<char*>(nullptr));
        _exit(127);
    }
    // With this copy closed, an Xvfb that dies early ends the read at once, and the number stays
    // empty.
    close(channel[1]);
    std::string number;
    pollfd fd{channel[0], POLLIN, 0};
    // Waits up to ten seconds for each byte; the newline marks the number as complete.
    while (poll(&fd, 1, 10000) > 0) {
        char c;
        if (read(channel[0], &c, 1) != 1 || c == '\n') break;
        number += c;
    }
    close(channel[0]);
    if (number.empty()) {
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        return nullptr;
    }
    return std::make_unique<VirtualDisplay>(pid, std::atoi(number.c_str()));
}

// SIGTERM lets Xvfb shut down in its own way, and the wait keeps it from staying behind as a
// zombie. The guard matters because kill takes zero and negative ids as groups of processes.
VirtualDisplay::~VirtualDisplay() {
    if (pid_ <= 0) return;
    kill(pid_, SIGTERM);
    waitpid(pid_, nullptr, 0);
}
