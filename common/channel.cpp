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

constexpr std::size_t InputBlock = std::size_t(1) << 18;
constexpr char CtrlZ = 26;

bool same_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

}  // namespace

// ---- Output ----

OutputChannel::OutputChannel(int fd, bool console)
    : fd_(fd), console_(console), immediate_(console && ::isatty(fd) == 1) {}

OutputChannel::OutputChannel(OutputChannel&& other) noexcept
    : fd_(other.fd_),
      console_(other.console_),
      immediate_(other.immediate_),
      cut_done_(other.cut_done_),
      line_open_(other.line_open_),
      unfinished_(other.unfinished_),
      data_(std::move(other.data_)),
      size_(other.size_),
      capacity_(other.capacity_) {
    other.fd_ = -1;
    other.size_ = other.capacity_ = 0;
}

// The console's pending output is written by the program's end, not here.
OutputChannel::~OutputChannel() {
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
    // A short write is retried with the rest; if the retry fails, it tells why.
    while (n > 0) {
        const ssize_t k = ::write(fd_, p, n);
        if (k < 0 && errno == EINTR) continue;
        if (k <= 0) {
            if (k == 0) errno = ENOSPC;
            return false;
        }
        // How much of the file's last line is still without its line end.
        const std::string_view sent(p, std::size_t(k));
        const std::size_t last_end = sent.rfind('\n');
        unfinished_ =
            last_end == sent.npos ? unfinished_ + sent.size() : sent.size() - last_end - 1;
        p += k;
        n -= std::size_t(k);
    }
    return true;
}

// After a failed write: the file ends with its last whole line again. What stands behind it
// (the start of a record, with a no-advance record that it was to complete) goes, and so does
// anything of an older content that this run had not yet cut.
void OutputChannel::drop_unfinished_line() {
    const off_t here = ::lseek(fd_, 0, SEEK_CUR);
    if (here < 0) return;  // a device or pipe: nothing to cut
    const off_t keep = here - off_t(unfinished_);
    if (::ftruncate(fd_, keep) == 0 && ::lseek(fd_, keep, SEEK_SET) == keep) {
        unfinished_ = 0;
        cut_done_ = true;
    }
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
            drop_unfinished_line();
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
    unfinished_ = 0;
    check_interrupt();
}

// ---- Input ----

InputChannel::InputChannel(int fd, bool console)
    : fd_(fd), console_(console), data_(new char[InputBlock]) {}

InputChannel::InputChannel(InputChannel&& other) noexcept
    : fd_(other.fd_),
      console_(other.console_),
      eof_(other.eof_),
      end_met_(other.end_met_),
      end_pending_(other.end_pending_),
      long_line_(other.long_line_),
      error_(other.error_),
      data_(std::move(other.data_)),
      begin_(other.begin_),
      end_(other.end_),
      ctrl_z_(other.ctrl_z_) {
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
        if (ctrl_z_ != NoCtrlZ) ctrl_z_ -= begin_;
        begin_ = 0;
    }
    // A question stands on the screen before its answer is read.
    if (console_ && !screen().flush()) system_failure(errno);
    for (;;) {
        const ssize_t k = ::read(fd_, data_.get() + end_, InputBlock - end_);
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
        // A Ctrl-Z is looked for once, over the new bytes, while none is known.
        if (ctrl_z_ == NoCtrlZ) {
            if (const void* z = std::memchr(data_.get() + end_, CtrlZ, std::size_t(k)))
                ctrl_z_ = std::size_t(static_cast<const char*>(z) - data_.get());
        }
        end_ += std::size_t(k);
        return true;
    }
}

InputChannel::Line InputChannel::next_line_general(std::string_view& line) {
    if (end_met_) return Line::past_end;
    if (end_pending_) {
        end_met_ = true;
        return Line::end;
    }
    if (long_line_) {
        if (const Line rest = skip_long_line(); rest != Line::ok) return rest;
    }
    // The line as far as a record can reach: its line end, or proof that it runs on.
    const char* lf = nullptr;
    std::size_t scanned = 0;  // bytes after begin_ known to hold no line feed
    for (;;) {
        const std::size_t reach = std::min(end_ - begin_, LineReach);
        lf = static_cast<const char*>(
            std::memchr(data_.get() + begin_ + scanned, '\n', reach - scanned));
        if (lf != nullptr || reach == LineReach) break;
        scanned = reach;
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
    const std::size_t seen =
        lf != nullptr ? std::size_t(lf - start) : std::min(end_ - begin_, LineReach);
    // Ctrl-Z before the length: at the start of a line it is the end of the file; later in a
    // line it ends that record and the next read meets the end. At the console it ends input
    // at once. One past the record's last column comes too late: the line is over by then.
    // (No Ctrl-Z lies before begin_, and NoCtrlZ is beyond every line.)
    if (const std::size_t at = ctrl_z_ - begin_; at < std::min(seen, MaxRecord + 1)) {
        if (at == 0 || console_) {
            end_met_ = true;
            return Line::end;
        }
        end_pending_ = true;
        line = {start, at};
        return Line::ok;
    }
    if (lf == nullptr && seen == LineReach) {
        // A line is over at its 1025th character; the next read passes the rest of it.
        begin_ += MaxRecord + 1;
        long_line_ = true;
        return Line::truncated;
    }
    begin_ += seen + (lf != nullptr ? 1 : 0);
    std::size_t length = seen;
    if (lf != nullptr && length > 0 && start[length - 1] == '\r') --length;
    if (length > MaxRecord) return Line::truncated;  // all of it was looked at for a Ctrl-Z
    line = {start, length};
    return Line::ok;
}

// The rest of a line longer than a record, passed a record's reach at a time: ok once its
// line end (or the end of the data) is passed; truncated while it runs on, so that no read
// holds more than a record; a Ctrl-Z in it is the end.
InputChannel::Line InputChannel::skip_long_line() {
    std::size_t scanned = 0;
    for (;;) {
        const std::size_t reach = std::min(end_ - begin_, LineReach);
        const char* from = data_.get() + begin_ + scanned;
        const std::size_t n = reach - scanned;
        const char* lf = static_cast<const char*>(std::memchr(from, '\n', n));
        const std::size_t limit = lf != nullptr ? std::size_t(lf - data_.get()) : begin_ + reach;
        if (ctrl_z_ < limit) {
            long_line_ = false;
            end_met_ = true;
            return Line::end;
        }
        if (lf != nullptr) {
            begin_ = std::size_t(lf - data_.get()) + 1;
            long_line_ = false;
            return Line::ok;
        }
        if (reach == LineReach) {
            begin_ += LineReach;
            return Line::truncated;
        }
        scanned = reach;
        if (!refill()) {
            if (error_ != 0) return Line::failed;
            begin_ = end_;
            long_line_ = false;  // the line ran to the end of the data
            return Line::ok;
        }
    }
}

void InputChannel::rewind() {
    if (::lseek(fd_, 0, SEEK_SET) < 0) system_failure(errno);
    begin_ = end_ = 0;
    ctrl_z_ = NoCtrlZ;
    eof_ = end_met_ = end_pending_ = long_line_ = false;
    error_ = 0;
}

// ---- Connection ----

namespace {

// The console as the program's ends see it.
class ConsoleLink final : public PendingConsole {
public:
    explicit ConsoleLink(OutputChannel& channel) : channel_(channel) { attach_console(*this); }
    bool flush() override { return channel_.flush(); }
    bool line_open() const override { return channel_.line_open(); }
    std::string_view held() const override { return channel_.held(); }

private:
    OutputChannel& channel_;
};

}  // namespace

OutputChannel& screen() {
    static OutputChannel channel(STDOUT_FILENO, true);
    // Attached after the channel is made, so the program's end writes it before it goes.
    static ConsoleLink link(channel);
    return channel;
}

InputChannel& keyboard() {
    static InputChannel channel(STDIN_FILENO, true);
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
    return InputChannel(fd, false);
}

OutputChannel connect_output(std::string_view name) {
    std::string path = resolve_name(name);
    if (path.empty()) path = std::string(name);  // a new file takes the name as given
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) system_failure(errno);
    check_interrupt();
    return OutputChannel(fd, false);
}

}  // namespace ql
