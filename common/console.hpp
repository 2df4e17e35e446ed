// The console side of the programs: the question form and its answers, the messages that
// several programs show, and the end of a run after a message.
#pragma once

#include <string_view>

#include "common/record.hpp"

namespace ql {

// Messages shown by more than one program, each on a console line of its own.
inline constexpr std::string_view ReadError = "*** Read Error ***";
inline constexpr std::string_view DataNotFound = "*** Data Not Found ***";
// The page tabulator's form of a read error.
inline constexpr std::string_view PageReadError = " ***** READ ERROR ***** ";

// The question form: an empty line, three blanks, the text; the line is left open for the
// answer.
void ask(std::string_view question);

// A question answered by one real number, read free-form from the console. A null answer
// keeps `value`; an answer that is no number, or the end of console input, is fatal.
double ask_real(std::string_view question, double value = 0.0);
float ask_single(std::string_view question, float value = 0.0f);

// A message on a console line of its own.
void tell(std::string_view message);

// A message on a console line of its own, then the normal end of the program.
[[noreturn]] void stop_with(std::string_view message);

// The message of a handled read that failed: "*** Read Error ***" for a record that cannot
// be read, "*** Data Not Found ***" at the end of the file.
std::string_view failure_message(Outcome failed);

// The messages of a search or a counted read that failed: "*** Read Error ***" first when a
// record cannot be read, then "*** Data Not Found ***" in either case.
void tell_not_found(Outcome failed);
[[noreturn]] void stop_not_found(Outcome failed);

}  // namespace ql
