#include "tests/fuzz/fuzz_support.hpp"

#include <sys/mman.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace ql {

// The program end of the fuzz targets: pending console output is written, as at every end,
// and control goes back to the target instead of leaving the process.
void fatal(Error code, std::string_view reason) {
    screen().flush();
    throw fuzz::ProgramEnd{true, code, code == Error::IO09 ? reason : std::string_view{}};
}

void stop() {
    screen().flush();
    throw fuzz::ProgramEnd{};
}

void system_failure(int err) {
    fatal(Error::IO09,
          err == ENOSPC || err == EFBIG ? DiskFull : std::string_view(std::strerror(err)));
}

// The ends above flush the console themselves.
void attach_console(PendingConsole&) {}

// No keyboard-interrupt handler is installed here (libFuzzer keeps Ctrl-C for itself).
void check_interrupt() {}

namespace fuzz {
namespace {

[[noreturn]] void system_error(const char* what) {
    std::perror(what);
    std::abort();
}

// Standard output becomes a memory file before anything is written to it.
[[maybe_unused]] const bool console_captured = [] {
    if (::dup2(memory_file("console"), STDOUT_FILENO) < 0) system_error("dup2");
    return true;
}();

}  // namespace

void fail(const char* what, const char* file, int line) {
    std::fprintf(stderr, "%s:%d: fuzz check failed: %s\n", file, line, what);
    std::abort();
}

bool read_fatal(const ProgramEnd& end, Reader reader) {
    if (!end.fatal) return false;
    switch (end.code) {
        case Error::IO07:
        case Error::IO16:
        case Error::IO37:
        case Error::IO38: return true;
        case Error::IO11: return reader == Reader::free_form;
        case Error::IO09: return end.reason == EndOfFile || end.reason == RecordTruncated;
        default: return false;
    }
}

namespace {
bool has(Branches b, Branches which) { return (unsigned(b) & unsigned(which)) != 0; }
}  // namespace

void check_returned(Branches b, bool after_end, Outcome o) {
    QL_FUZZ_CHECK(o == Outcome::normal || (o == Outcome::error && has(b, on_error)) ||
                  (o == Outcome::end && has(b, on_end)));
    QL_FUZZ_CHECK(!after_end || o == Outcome::error);
}

void check_ended(Reader reader, Branches b, bool after_end, const ProgramEnd& end) {
    QL_FUZZ_CHECK(read_fatal(end, reader));
    QL_FUZZ_CHECK(!has(b, on_error));
    QL_FUZZ_CHECK(!(has(b, on_end) && end.code == Error::IO09 && end.reason == EndOfFile));
    QL_FUZZ_CHECK(!after_end || end.code == Error::IO16);
}

int memory_file(const char* name) {
    const int fd = ::memfd_create(name, MFD_CLOEXEC);
    if (fd < 0) system_error("memfd_create");
    return fd;
}

void replace_content(int fd, std::span<const std::uint8_t> bytes) {
    if (!bytes.empty() && ::pwrite(fd, bytes.data(), bytes.size(), 0) != ssize_t(bytes.size()))
        system_error("pwrite");
    if (::ftruncate(fd, off_t(bytes.size())) != 0) system_error("ftruncate");
}

MemoryInput::MemoryInput(bool console) : fd_(memory_file("input")), channel_(fd_, console) {}

InputChannel& MemoryInput::load(std::span<const std::uint8_t> bytes) {
    replace_content(fd_, bytes);
    channel_.rewind();
    return channel_;
}

InputChannel piecewise_input(std::span<const std::uint8_t> bytes, std::size_t piece, bool console) {
    // A sequenced-packet socket keeps the bounds of what was sent: each read returns one piece.
    int ends[2];
    if (::socketpair(AF_UNIX, SOCK_SEQPACKET | SOCK_CLOEXEC, 0, ends) != 0)
        system_error("socketpair");
    std::size_t at = 0;
    for (std::size_t n = 0; at < bytes.size(); ++n) {
        const std::size_t k =
            n < MaxPieces ? std::min(piece, bytes.size() - at) : bytes.size() - at;
        if (::send(ends[1], bytes.data() + at, k, 0) != ssize_t(k)) system_error("send");
        at += k;
    }
    ::close(ends[1]);  // the reader meets the end behind the last piece
    return InputChannel(ends[0], console);
}

std::string take_console() {
    struct stat st {};
    if (::fstat(STDOUT_FILENO, &st) != 0) system_error("fstat");
    std::string text(std::size_t(st.st_size), '\0');
    if (!text.empty() && ::pread(STDOUT_FILENO, text.data(), text.size(), 0) != st.st_size)
        system_error("pread");
    if (::ftruncate(STDOUT_FILENO, 0) != 0 || ::lseek(STDOUT_FILENO, 0, SEEK_SET) != 0)
        system_error("ftruncate");
    return text;
}

}  // namespace fuzz
}  // namespace ql
