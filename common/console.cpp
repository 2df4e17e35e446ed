/*
 * Questions go out through ask and messages through tell, both to screen(); answers come from
 * keyboard(). The stop functions print before ending the run.
 */
#include "common/console.hpp"

#include "common/channel.hpp"
#include "common/program.hpp"

namespace ql {

void ask(std::string_view question) { write(screen(), "(/,3X,A,$)", question); }

double ask_real(std::string_view question, double value) {
    ask(question);
    read_free(keyboard(), value);
    return value;
}

float ask_single(std::string_view question, float value) {
    ask(question);
    read_free(keyboard(), value);
    return value;
}

void tell(std::string_view message) { write(screen(), "(A)", message); }

void stop_with(std::string_view message) {
    tell(message);
    stop();
}

std::string_view failure_message(Outcome failed) {
    // Any outcome other than error, even a success, gives DataNotFound.
    return failed == Outcome::error ? ReadError : DataNotFound;
}

void tell_not_found(Outcome failed) {
    // No else: a read error prints both messages, other outcomes only the second.
    if (failed == Outcome::error) tell(ReadError);
    tell(DataNotFound);
}

void stop_not_found(Outcome failed) {
    tell_not_found(failed);
    stop();
}

}  // namespace ql
