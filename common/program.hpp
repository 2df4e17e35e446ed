// Program end and the failures of the record layer, and the checked mathematical functions.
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
inline constexpr std::string_view end_of_file = "end of file";
inline constexpr std::string_view record_truncated = "record truncated";

// Ends the program: pending console output, then the fatal line, then the normal end.
// `reason` completes the IO-09 text and is ignored for every other code.
[[noreturn]] void fatal(Error code, std::string_view reason = {});

// The fatal line of a code, without its line end ("*ERR* IO-07 bad character in input field").
std::string_view fatal_text(Error code, std::string_view reason, char (&buffer)[160]);

// Normal end: pending console output is written; exit status 0.
[[noreturn]] void stop();

// Square root, correctly rounded; a negative argument (below -0) or a NaN is fatal (LI-03).
double checked_sqrt(double x);

// Sine and cosine of an angle in radians, in extended precision. The caller rounds the
// result to double where it stores it.
long double sine(double x);
long double cosine(double x);

// Set by the keyboard-interrupt handler; the input or output operation under way turns it
// into the KO-05 end when it completes.
void check_interrupt();

}  // namespace ql
