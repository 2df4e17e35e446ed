#include "common/program.hpp"

#include <cerrno>
#include <cfenv>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

#include "common/channel.hpp"

namespace ql {
namespace {

volatile std::sig_atomic_t interrupted = 0;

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

void write_all(int fd, const char* p, std::size_t n) {
    while (n > 0) {
        const ssize_t k = ::write(fd, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) return;
        p += k;
        n -= std::size_t(k);
    }
}

extern "C" void on_interrupt(int) { interrupted = 1; }

#if !defined(__SANITIZE_ADDRESS__)
extern "C" void on_crash(int) {
    static const char line[] = "*ERR* CP-01 program abnormally terminated\r\n";
    write_all(STDOUT_FILENO, line, sizeof line - 1);
    _exit(0);
}
#endif

// Set up before main: the floating-point environment; the keyboard interrupt only sets a
// mark; a closed pipe on standard output is a failed write, not a signal.
[[maybe_unused]] const bool environment_ready = [] {
    // Double precision, rounding to nearest, every floating-point exception masked.
    std::fesetenv(FE_DFL_ENV);
    struct sigaction sa {};
    sa.sa_handler = on_interrupt;
    sigemptyset(&sa.sa_mask);
    sa.sa_flags = 0;  // no restart: a read waiting at the console returns
    sigaction(SIGINT, &sa, nullptr);
    std::signal(SIGPIPE, SIG_IGN);
#if !defined(__SANITIZE_ADDRESS__)
    std::signal(SIGSEGV, on_crash);
    std::signal(SIGILL, on_crash);
    std::signal(SIGBUS, on_crash);
#endif
    return true;
}();

}  // namespace

std::string_view fatal_text(Error code, std::string_view reason, char (&buffer)[160]) {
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

void fatal(Error code, std::string_view reason) {
    static bool ending = false;  // a failure while the fatal line is written ends at once
    if (ending) std::_Exit(0);
    ending = true;

    OutputChannel& out = screen();
    // The fatal line stands on a line of its own, also after an open question.
    if (out.line_open()) out.append("\r\n");
    char buffer[160];
    const std::string_view text = fatal_text(code, reason, buffer);
    out.append(text);
    out.append("\r\n");
    if (!out.flush()) {
        // No usable standard output: the message-box stand-in shows the text on standard error.
        write_all(STDERR_FILENO, text.data(), text.size());
        write_all(STDERR_FILENO, "\n", 1);
    }
    std::exit(0);
}

void stop() {
    screen().flush();
    std::exit(0);
}

void check_interrupt() {
    if (interrupted) {
        interrupted = 0;
        fatal(Error::KO05);
    }
}

double checked_sqrt(double x) {
    if (x < 0.0 || std::isnan(x)) fatal(Error::LI03);
    return std::sqrt(x);
}

long double sine(double x) { return std::sin(static_cast<long double>(x)); }
long double cosine(double x) { return std::cos(static_cast<long double>(x)); }

}  // namespace ql
