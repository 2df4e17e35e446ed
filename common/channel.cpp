#include "common/channel.hpp"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/program.hpp"

namespace ql {
namespace {

constexpr std::size_t input_block = std::size_t(1) << 18;
constexpr char ctrl_z = 26;

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

[[noreturn]] void system_failure(int err) { fatal(Error::IO09, std::strerror(err)); }

}  // namespace

// ---- Output ----

OutputChannel::OutputChannel(int fd, std::string name, bool console)
    : fd_(fd),
      name_(std::move(name)),
      console_(console),
      immediate_(console && ::isatty(fd) == 1) {}

OutputChannel::OutputChannel(OutputChannel&& other) noexcept
    : fd_(other.fd_),
      name_(std::move(other.name_)),
      console_(other.console_),
      immediate_(other.immediate_),
      cut_done_(other.cut_done_),
      line_open_(other.line_open_),
      data_(std::move(other.data_)),
      size_(other.size_),
      capacity_(other.capacity_) {
    other.fd_ = -1;
    other.size_ = other.capacity_ = 0;
}

OutputChannel::~OutputChannel() {
    if (console_) flush();
    if (fd_ > STDERR_FILENO) ::close(fd_);
}

void OutputChannel::grow(std::size_t n) {
    const std::size_t want = std::max({capacity_ * 2, size_ + n, std::size_t(4096)});
    std::unique_ptr<char[]> bigger(new char[want]);
    if (size_ > 0) std::memcpy(bigger.get(), data_.get(), size_);
    data_ = std::move(bigger);
    capacity_ = want;
}

bool OutputChannel::flush() {
    const char* p = data_.get();
    std::size_t n = size_;
    size_ = 0;
    while (n > 0) {
        const ssize_t k = ::write(fd_, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) {
            if (k == 0) errno = ENOSPC;
            return false;
        }
        p += k;
        n -= std::size_t(k);
    }
    return true;
}

void OutputChannel::commit(bool open_line) {
    if (const int err = try_commit(open_line); err != 0) system_failure(err);
}

int OutputChannel::try_commit(bool open_line) {
    line_open_ = open_line;
    int err = 0;
    if (console_) {
        // The console may hold its output until it is read from; a terminal shows it at once.
        if ((immediate_ || size_ > (std::size_t(1) << 16)) && !flush()) err = errno;
    } else if (size_ > 0) {  // nothing written: an older file keeps its content
        if (!flush()) {
            err = errno;
        } else if (!cut_done_) {
            // The first write of the run was written from the start of the file; what an
            // older, longer content left behind it goes now. Later writes only append.
            // A device or pipe has nothing to cut.
            const off_t here = ::lseek(fd_, 0, SEEK_CUR);
            if (here >= 0 && ::ftruncate(fd_, here) != 0 && errno != EINVAL) err = errno;
            cut_done_ = true;
        }
    }
    check_interrupt();
    return err;
}

void OutputChannel::empty() {
    if (!flush()) system_failure(errno);
    if (::ftruncate(fd_, 0) != 0 && errno != EINVAL) system_failure(errno);
    if (::lseek(fd_, 0, SEEK_SET) < 0 && errno != ESPIPE) system_failure(errno);
    cut_done_ = true;  // what follows is appended behind nothing
    check_interrupt();
}

// ---- Input ----

InputChannel::InputChannel(int fd, std::string name, bool console)
    : fd_(fd), name_(std::move(name)), console_(console), data_(new char[input_block]) {}

InputChannel::InputChannel(InputChannel&& other) noexcept
    : fd_(other.fd_),
      name_(std::move(other.name_)),
      console_(other.console_),
      eof_(other.eof_),
      end_met_(other.end_met_),
      end_pending_(other.end_pending_),
      error_(other.error_),
      data_(std::move(other.data_)),
      begin_(other.begin_),
      end_(other.end_) {
    other.fd_ = -1;
}

InputChannel::~InputChannel() {
    if (fd_ > STDERR_FILENO) ::close(fd_);
}

bool InputChannel::refill() {
    if (eof_) return false;
    if (begin_ > 0) {
        std::memmove(data_.get(), data_.get() + begin_, end_ - begin_);
        end_ -= begin_;
        begin_ = 0;
    }
    if (console_) screen().flush();  // a question stands on the screen before its answer
    for (;;) {
        const ssize_t k = ::read(fd_, data_.get() + end_, input_block - end_);
        if (k < 0 && errno == EINTR) {
            check_interrupt();
            continue;
        }
        if (k < 0) {
            error_ = errno;
            return false;
        }
        check_interrupt();
        if (k == 0) {
            eof_ = true;
            return false;
        }
        end_ += std::size_t(k);
        return true;
    }
}

InputChannel::Line InputChannel::next_line(std::string_view& line) {
    if (end_met_) return Line::past_end;
    if (end_pending_) {
        end_met_ = true;
        return Line::end;
    }
    const char* lf = nullptr;
    std::size_t scanned = 0;  // bytes after begin_ known to hold no line feed
    for (;;) {
        const std::size_t held = end_ - begin_;
        lf = static_cast<const char*>(
            std::memchr(data_.get() + begin_ + scanned, '\n', held - scanned));
        if (lf != nullptr) break;
        scanned = held;
        if (held > max_record + 1) return skip_long_line();  // longer than a record, CR or not
        if (!refill()) {
            if (error_ != 0) return Line::failed;
            if (end_ == begin_) {
                end_met_ = true;
                return Line::end;
            }
            break;  // a last line without a line end
        }
    }
    const char* start = data_.get() + begin_;
    std::size_t length = lf != nullptr ? std::size_t(lf - start) : end_ - begin_;
    begin_ += length + (lf != nullptr ? 1 : 0);
    if (lf != nullptr && length > 0 && start[length - 1] == '\r') --length;
    if (length > max_record) return Line::truncated;
    if (const void* z = std::memchr(start, ctrl_z, length)) {
        const std::size_t at = std::size_t(static_cast<const char*>(z) - start);
        // Ctrl-Z: at the start of a line it is the end of the file; later in a line it ends
        // that record and the next read meets the end. At the console it ends input at once.
        if (at == 0 || console_) {
            end_met_ = true;
            return Line::end;
        }
        length = at;
        end_pending_ = true;
    }
    line = {start, length};
    return Line::ok;
}

InputChannel::Line InputChannel::skip_long_line() {
    for (;;) {
        const void* lf = std::memchr(data_.get() + begin_, '\n', end_ - begin_);
        if (lf != nullptr) {
            begin_ = std::size_t(static_cast<const char*>(lf) - data_.get()) + 1;
            return Line::truncated;
        }
        begin_ = end_;
        if (!refill()) return error_ != 0 ? Line::failed : Line::truncated;
    }
}

void InputChannel::rewind() {
    if (::lseek(fd_, 0, SEEK_SET) < 0) system_failure(errno);
    begin_ = end_ = 0;
    eof_ = end_met_ = end_pending_ = false;
    error_ = 0;
}

// ---- Connection ----

OutputChannel& screen() {
    static OutputChannel channel(STDOUT_FILENO, "console", true);
    return channel;
}

InputChannel& keyboard() {
    static InputChannel channel(STDIN_FILENO, "console", true);
    return channel;
}

std::string resolve_name(std::string_view name) {
    std::string exact(name);
    struct stat st {};
    if (::stat(exact.c_str(), &st) == 0) return exact;
    std::string found;
    if (DIR* dir = ::opendir(".")) {
        while (const dirent* entry = ::readdir(dir)) {
            const std::string_view candidate = entry->d_name;
            // Of several names that differ only in case, the first in byte order is taken.
            if (same_ignoring_case(candidate, name) && (found.empty() || candidate < found))
                found = candidate;
        }
        ::closedir(dir);
    }
    return found;
}

InputChannel connect_input(std::string_view name) {
    const std::string path = resolve_name(name);
    if (path.empty()) fatal(Error::IO21);
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        if (errno == ENOENT) fatal(Error::IO21);
        system_failure(errno);
    }
    check_interrupt();
    return InputChannel(fd, path, false);
}

OutputChannel connect_output(std::string_view name) {
    std::string path = resolve_name(name);
    if (path.empty()) path = std::string(name);  // a new file takes the name as given
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) system_failure(errno);
    check_interrupt();
    return OutputChannel(fd, path, false);
}

}  // namespace ql
