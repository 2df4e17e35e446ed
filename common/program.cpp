#include "common/program.hpp"

#include <algorithm>
#include <cerrno>
#include <cfenv>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace ql {
namespace {

volatile std::sig_atomic_t interrupted = 0;
PendingConsole* console = nullptr;
bool exiting = false;             // the normal end's exit processing is under way
bool no_standard_output = false;  // the program was started without one

struct Message {
    const char* group;
    int number;
    std::string_view text;
};

constexpr Message message(Error code) {
    switch (code) {
        case Error::IO07: return {"IO", 7, "bad character in input field"};
        case Error::IO09: return {"IO", 9, "system file error - "};
        case Error::IO10: return {"IO", 10, "format specification does not match data type"};
        case Error::IO11:
            return {"IO", 11, "input item does not match the data type of list variable"};
        case Error::IO16: return {"IO", 16, "attempt to perform data transfer past end of file"};
        case Error::IO21: return {"IO", 21, "invalid STATUS specifier for given file"};
        case Error::IO27:
            return {"IO", 27,
                    "formatted record or format edit descriptor is too large for record size"};
        case Error::IO37:
            return {"IO", 37, "integer overflow converting character data to integer"};
        case Error::IO38:
            return {"IO", 38, "range exceeded converting character data to floating-point"};
        case Error::LI03: return {"LI", 3, "argument must not be negative"};
        case Error::KO05: return {"KO", 5, "program interrupted from keyboard"};
        case Error::CP01: return {"CP", 1, "program abnormally terminated"};
    }
    return {"IO", 10, "format specification does not match data type"};
}

constexpr std::size_t FatalSize = 160;

// The fatal line of a code, without its line end ("*ERR* IO-07 bad character in input field").
// Only copies bytes, so the crash handler may use it.
std::string_view fatal_text(Error code, std::string_view reason, char (&buffer)[FatalSize]) {
    const Message m = message(code);
    std::size_t n = 0;
    auto put = [&](std::string_view s) {
        const std::size_t k = std::min(s.size(), sizeof buffer - n);
        std::memcpy(buffer + n, s.data(), k);
        n += k;
    };
    put("*ERR* ");
    put(m.group);
    put("-");
    const char num[2] = {char('0' + m.number / 10), char('0' + m.number % 10)};
    put({num, 2});
    put(" ");
    put(m.text);
    if (code == Error::IO09) put(reason);
    return {buffer, n};
}

bool write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return false;
        p += k;
        n -= std::size_t(k);
    }
    return true;
}

// The fatal line on standard output, on a line of its own also after an open question. Where
// standard output cannot take it (there was none at the start, or the console's pending
// output or the line itself could not be written), the message-box stand-in shows the text on
// standard error. Only write(2), so the crash handler may use it.
void show_fatal_line(std::string_view text, bool console_written) {
    if (console_written && !no_standard_output) {
        char line[2 + FatalSize + 2];
        std::size_t n = 0;
        if (console != nullptr && console->line_open()) {
            line[n++] = '\r';
            line[n++] = '\n';
        }
        std::memcpy(line + n, text.data(), text.size());
        n += text.size();
        line[n++] = '\r';
        line[n++] = '\n';
        if (write_all(STDOUT_FILENO, line, n)) return;
    }
    write_all(STDERR_FILENO, text.data(), text.size());
    write_all(STDERR_FILENO, "\n", 1);
}

// The normal end once main has returned or exit was called: the console's pending output.
void end_of_run() {
    exiting = true;
    if (console != nullptr && !console->flush()) system_failure(errno);
    console = nullptr;  // the console channel goes after this
}

extern "C" void on_interrupt(int) { interrupted = 1; }

#if !defined(__SANITIZE_ADDRESS__)
// A memory access fault or an illegal instruction: the fatal end's steps with what is at
// hand, the console's pending bytes, then the CP-01 line.
extern "C" void on_crash(int) {
    bool written = true;
    if (console != nullptr) {
        const std::string_view held = console->held();
        written = write_all(STDOUT_FILENO, held.data(), held.size());
    }
    char buffer[FatalSize];
    show_fatal_line(fatal_text(Error::CP01, {}, buffer), written);
    _exit(0);
}

// The crash handler's own stack, so that a stack overflow also reaches it.
alignas(16) char crash_stack[1 << 16];
#endif

// Standard input, output and error that the program was started without are opened on the
// null device, so that no file connected later takes their place: a missing input reads as
// its end, and what goes to a missing output is dropped.
void open_missing_standard_handles() {
    for (int fd = STDIN_FILENO; fd <= STDERR_FILENO; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1 || errno != EBADF) continue;
        if (fd == STDOUT_FILENO) no_standard_output = true;
        ::open("/dev/null", O_RDWR);  // the lowest free descriptor: this one
    }
}

// Set up before main: the standard handles; the floating-point environment; the keyboard
// interrupt only sets a mark; a closed pipe on standard output or a file over the size limit
// is a failed write, not a signal.
[[maybe_unused]] const bool environment_ready = [] {
    open_missing_standard_handles();
    // Double precision, rounding to nearest, every floating-point exception masked.
    std::fesetenv(FE_DFL_ENV);
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a read waiting at the console returns
    sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
    std::signal(SIGXFSZ, SIG_IGN);
#if !defined(__SANITIZE_ADDRESS__)
    stack_t stack{};
    stack.ss_sp = crash_stack;
    stack.ss_size = sizeof crash_stack;
    sigaltstack(&stack, nullptr);
    struct sigaction crash {};
    crash.sa_handler = on_crash;
    sigemptyset(&crash.sa_mask);
    crash.sa_flags = SA_ONSTACK;
    for (const int s : {SIGSEGV, SIGILL, SIGBUS}) sigaction(s, &crash, nullptr);
#endif
    return true;
}();

}  // namespace

void attach_console(PendingConsole& c) {
    console = &c;
    std::atexit(end_of_run);
}

void fatal(Error code, std::string_view reason) {
    static bool ending = false;  // a failure while the fatal line is written ends at once
    if (ending) std::_Exit(0);
    ending = true;

    const bool written = console == nullptr || console->flush();
    char buffer[FatalSize];
    show_fatal_line(fatal_text(code, reason, buffer), written);
    if (exiting) std::_Exit(0);  // the exit processing is under way already
    std::exit(0);
}

void system_failure(int err) {
    // A file over the size limit is a full device as well.
    fatal(Error::IO09,
          err == ENOSPC || err == EFBIG ? DiskFull : std::string_view(std::strerror(err)));
}

void stop() {
    if (console != nullptr && !console->flush()) system_failure(errno);
    std::exit(0);
}

void check_interrupt() {
    if (interrupted) {
        interrupted = 0;
        fatal(Error::KO05);
    }
}

}  // namespace ql
