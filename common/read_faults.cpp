// The outcome of a read: its faults turned into the branch the caller has, or the fatal line;
// and a number field or token stored into its variable.
#include <cstring>

#include "common/program.hpp"
#include "common/record_internal.hpp"

namespace ql::detail {

Fault fault_of(edit::Status s) {
    switch (s) {
        case edit::Status::ok: return Fault::none;
        case edit::Status::bad_character: return Fault::io07;
        case edit::Status::int_overflow: return Fault::io37;
        case edit::Status::real_range: return Fault::io38;
    }
    return Fault::io07;
}

Fault fault_of(InputChannel::Line line) {
    switch (line) {
        case InputChannel::Line::ok: return Fault::none;
        case InputChannel::Line::end: return Fault::end;
        case InputChannel::Line::past_end: return Fault::io16;
        case InputChannel::Line::truncated: return Fault::truncated;
        case InputChannel::Line::failed: return Fault::system;
    }
    return Fault::system;
}

// Turns a fault into the outcome the caller's branches allow, or the fatal line.
Outcome resolve(const InputChannel& channel, Fault fault, Branches branches) {
    const bool error_branch = (unsigned(branches) & unsigned(Branches::error)) != 0;
    const bool end_branch = (unsigned(branches) & unsigned(Branches::end)) != 0;
    switch (fault) {
        case Fault::none: return Outcome::normal;
        case Fault::end:
            if (end_branch) return Outcome::end;
            if (error_branch) return Outcome::error;
            fatal(Error::IO09, EndOfFile);
        default: break;
    }
    if (error_branch) return Outcome::error;
    switch (fault) {
        case Fault::io07: fatal(Error::IO07);
        case Fault::io11: fatal(Error::IO11);
        case Fault::io16: fatal(Error::IO16);
        case Fault::io37: fatal(Error::IO37);
        case Fault::io38: fatal(Error::IO38);
        case Fault::truncated: fatal(Error::IO09, RecordTruncated);
        default: fatal(Error::IO09, std::strerror(channel.error()));
    }
}

// Stores a number read from `text` (d digits implied) into the current variable element.
Fault store_number(const Variable& var, std::size_t k, std::string_view text, int d) {
    switch (var.kind) {
        case Variable::Kind::integer: {
            std::int32_t v = 0;
            const edit::Status s = edit::read_integer(text, v);
            if (s == edit::Status::ok) static_cast<std::int32_t*>(var.target)[k] = v;
            return fault_of(s);
        }
        case Variable::Kind::real: {
            double v = 0;
            const edit::Status s = edit::read_double(text, d, v);
            if (s == edit::Status::ok) static_cast<double*>(var.target)[k] = v;
            return fault_of(s);
        }
        case Variable::Kind::single: {
            float v = 0;
            const edit::Status s = edit::read_single(text, d, v);
            if (s == edit::Status::ok) static_cast<float*>(var.target)[k] = v;
            return fault_of(s);
        }
        case Variable::Kind::text: return Fault::io11;
    }
    return Fault::io11;
}

// Text of `n` columns into a text variable: the last characters when the field is wider
// than the variable, blanks behind them when it is narrower.

}  // namespace ql::detail
