// Channels: the console and the text files of the working directory.
//
// Output files are written through: every write sends its records to the file at once, and
// the first write of a run cuts the file right behind what it wrote, so the file only ever
// holds the records of this run (or, if nothing was written, what it held before). A write
// that fails part way cuts the file back to its last whole line, so no fragment of a record
// is left for a reader to take as one.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

namespace ql {

class OutputChannel {
public:
    OutputChannel(int fd, bool console);
    OutputChannel(OutputChannel&& other) noexcept;
    OutputChannel& operator=(OutputChannel&&) = delete;
    ~OutputChannel();

    // Room for n more characters at the end of the pending output; valid until the next call.
    char* extend(std::size_t n) {
        if (capacity_ - size_ < n) grow(n);
        char* p = data_.get() + size_;
        size_ += n;
        return p;
    }
    void append(std::string_view s) { s.copy(extend(s.size()), s.size()); }
    std::size_t pending() const { return size_; }
    void drop_after(std::size_t n) { size_ = n < size_ ? n : size_; }

    // Ends one write operation: its records go to the file now (the console may hold them
    // until it is read from or the program ends). `open_line` tells whether the last record
    // was sent without its line end.
    void commit(bool open_line);
    // As commit, but a failure of the device is returned (its errno) instead of being fatal.
    int try_commit(bool open_line);

    // Writes everything pending; returns false (errno set) when the device refused it.
    bool flush();
    // What is pending, not yet written.
    std::string_view held() const { return {data_.get(), size_}; }

    // Empties the file now: it holds nothing until the next record written to it.
    void empty();

    bool line_open() const { return line_open_; }

private:
    void grow(std::size_t n);
    void drop_unfinished_line();

    int fd_;
    bool console_;
    bool immediate_;         // console on a terminal: every write is shown at once
    bool cut_done_ = false;  // the file has been cut behind this run's first write
    bool line_open_ = false;
    std::size_t unfinished_ = 0;  // bytes written behind the file's last line end
    std::unique_ptr<char[]> data_;
    std::size_t size_ = 0;
    std::size_t capacity_ = 0;
};

class InputChannel {
public:
    enum class Line { ok, end, past_end, truncated, failed };

    InputChannel(int fd, bool console);
    InputChannel(InputChannel&& other) noexcept;
    InputChannel& operator=(InputChannel&&) = delete;
    ~InputChannel();

    // The next line, without its line end. A line stays valid until the next call.
    // end: the end of the file (or of console input) was met now; past_end: it had been met
    // by an earlier read; truncated: the line is longer than a record (the next read passes
    // the rest of it). No read holds more than the input block, however long the line.
    Line next_line(std::string_view& line) {
        // The usual line here: whole in the buffer, within a record, no Ctrl-Z in it and
        // nothing pending. Every other case in next_line_general.
        if (end_met_ || end_pending_ || long_line_) return next_line_general(line);
        const char* const start = data_.get() + begin_;
        const std::size_t reach = end_ - begin_ < LineReach ? end_ - begin_ : LineReach;
        const auto* lf = static_cast<const char*>(std::memchr(start, '\n', reach));
        if (lf == nullptr) return next_line_general(line);
        const std::size_t seen = std::size_t(lf - start);  // at most a record and its CR
        // (No Ctrl-Z lies before begin_, and NoCtrlZ is beyond every line.)
        if (ctrl_z_ - begin_ < seen) return next_line_general(line);
        const std::size_t length = seen > 0 && start[seen - 1] == '\r' ? seen - 1 : seen;
        if (length > MaxRecord) return next_line_general(line);
        begin_ += seen + 1;
        line = {start, length};
        return Line::ok;
    }

    void rewind();
    int error() const { return error_; }  // errno of the last failed line

    static constexpr std::size_t MaxRecord = 1024;

private:
    // The characters of a line that a record can take, its CR and its LF.
    static constexpr std::size_t LineReach = MaxRecord + 2;

    Line next_line_general(std::string_view& line);  // next_line in every case
    bool refill();          // false at the end of the data or on failure (error_ set)
    Line skip_long_line();  // passes over the rest of a line longer than a record

    int fd_;
    bool console_;
    bool eof_ = false;          // the device has no more data
    bool end_met_ = false;      // a read has met the end; the next read is past it
    bool end_pending_ = false;  // a Ctrl-Z inside a line: the next read meets the end
    bool long_line_ = false;    // the rest of a line longer than a record comes next
    int error_ = 0;
    std::unique_ptr<char[]> data_;
    std::size_t begin_ = 0, end_ = 0;
    // The place of the first Ctrl-Z in data_ from begin_ to end_, found once as each block
    // comes in; NoCtrlZ when there is none. No read passes it: it is the end.
    static constexpr std::size_t NoCtrlZ = SIZE_MAX;
    std::size_t ctrl_z_ = NoCtrlZ;
};

// The console: standard output and standard input.
OutputChannel& screen();
InputChannel& keyboard();

// An existing file, for reading from its first record (fatal IO-21 when there is none).
InputChannel connect_input(std::string_view name);

// A file for writing from its start, created empty when missing, its content kept until the
// first record is written.
OutputChannel connect_output(std::string_view name);

inline void rewind(InputChannel& channel) { channel.rewind(); }

// A connected output file emptied at once, for a run whose file must not keep what an earlier
// run wrote although this run writes nothing into it.
inline void empty_file(OutputChannel& channel) { channel.empty(); }

// The name of an existing entry of the working directory that equals `name` but for letter
// case (the exact name first); empty when there is none.
std::string resolve_name(std::string_view name);

}  // namespace ql
