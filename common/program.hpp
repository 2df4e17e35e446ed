// Program end and the failures of the record layer.
#pragma once

#include <cstdint>
#include <string_view>

namespace ql {

// The failures that end a program with a fatal line "*ERR* <group>-<nn> <text>".
enum class Error : std::uint8_t {
    IO07,  // bad character in input field
    IO09,  // system file error - <reason>
    IO10,  // format specification does not match data type
    IO11,  // input item does not match the data type of list variable
    IO16,  // attempt to perform data transfer past end of file
    IO21,  // invalid STATUS specifier for given file
    IO27,  // formatted record or format edit descriptor is too large for record size
    IO37,  // integer overflow converting character data to integer
    IO38,  // range exceeded converting character data to floating-point
    LI03,  // argument must not be negative
    KO05,  // program interrupted from keyboard
    CP01,  // program abnormally terminated
};

// The reasons that complete an IO-09 line.
inline constexpr std::string_view EndOfFile = "end of file";
inline constexpr std::string_view RecordTruncated = "record truncated";
inline constexpr std::string_view DiskFull = "disk full";

// Ends the program: pending console output, then the fatal line, then the normal end.
// `reason` completes the IO-09 text and is ignored for every other code.
[[noreturn]] void fatal(Error code, std::string_view reason = {});

// The IO-09 end of a file or console operation that failed with `err` (an errno): "disk full"
// for a full device or the file-size limit, otherwise the platform's text.
[[noreturn]] void system_failure(int err);

// Normal end: pending console output is written; exit status 0.
[[noreturn]] void stop();

// Set by the keyboard-interrupt handler; the input or output operation under way turns it
// into the KO-05 end when it completes.
void check_interrupt();

// The console output as the program's ends see it. The console attaches itself when it is
// first used; until then nothing is pending.
class PendingConsole {
public:
    // Writes out what is pending; false (errno set) when standard output refused it.
    virtual bool flush() = 0;
    // The last record was sent without its line end (a question waiting for its answer).
    virtual bool line_open() const = 0;
    // The bytes not yet written, for the crash end, which may do no more than write them.
    virtual std::string_view held() const = 0;

protected:
    ~PendingConsole() = default;
};

// Every end of the program writes what `console` holds; a normal end that cannot write it
// becomes the IO-09 end. Called once, by the console.
void attach_console(PendingConsole& console);

}  // namespace ql
