// Shared pieces of the fuzz targets: the program end that returns to the target, the input
// bytes of a run as a real input channel, the console output of a run, and the checks.
//
// The targets link the record layer without its program end: ql::fatal and ql::stop throw
// ProgramEnd here, so one process runs input after input.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "common/channel.hpp"
#include "common/program.hpp"
#include "common/record.hpp"

namespace ql::fuzz {

// How a run ended when the record layer ended the program.
struct ProgramEnd {
    bool fatal = false;  // false: the normal end (ql::stop)
    Error code = Error::IO09;
    std::string_view reason;  // completes an IO-09 line
};

// A property of the run that does not hold: reported on standard error, then abort(), which
// libFuzzer takes for a crash and keeps the input of.
[[noreturn]] void fail(const char* what, const char* file, int line);
#define QL_FUZZ_CHECK(condition) \
    ((condition) ? void(0) : ::ql::fuzz::fail(#condition, __FILE__, __LINE__))

// The two readers. A fixed-field read cannot meet a constant of the wrong kind (IO-11).
enum class Reader { free_form, fixed_field };

// True for the fatal ends that a read can meet (bad character, wrong item, end of file or a
// line over a record, past the end, integer or real out of range).
bool read_fatal(const ProgramEnd& end, Reader reader);

// One read, `read(b)`, with the branches `b`, its ending held against the rules: an outcome
// with its branch is returned, one without it ends the program with a read's fatal line (the
// end of the file with only an error branch takes the error branch). `after_end`: the last
// read met the end, so this one is past it, an error (IO-16 when fatal). Returns nothing when
// the program ended.
void check_returned(Branches b, bool after_end, Outcome o);
void check_ended(Reader reader, Branches b, bool after_end, const ProgramEnd& end);
template <class Read>
std::optional<Outcome> branched_read(Reader reader, Branches b, bool after_end, Read read) {
    try {
        const Outcome o = read(b);
        check_returned(b, after_end, o);
        return o;
    } catch (const ProgramEnd& end) {
        check_ended(reader, b, after_end, end);
        return std::nullopt;
    }
}

// An input file (or the console) that holds the bytes of the current run. One memory file
// and one channel serve every run: each load replaces the content and rewinds the channel.
class MemoryInput {
public:
    explicit MemoryInput(bool console);
    InputChannel& load(std::span<const std::uint8_t> bytes);

private:
    int fd_;
    InputChannel channel_;
};

// A memory file holding `bytes`, for a channel that takes it as its own.
int memory_file(const char* name);
void replace_content(int fd, std::span<const std::uint8_t> bytes);

// A channel that receives the bytes in pieces, one piece per read of the device, as a pipe
// or a terminal delivers them: up to `MaxPieces` pieces of `piece` bytes, then the rest at
// once.
inline constexpr std::size_t MaxPieces = 64;
InputChannel piecewise_input(std::span<const std::uint8_t> bytes, std::size_t piece, bool console);

// Everything written to standard output since the last call (standard output of the fuzz
// targets is a memory file).
std::string take_console();

}  // namespace ql::fuzz
