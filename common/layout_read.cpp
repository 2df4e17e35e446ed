// The layout reader: fixed-field records read by a layout into variables.
#include <cstring>

#include "common/edits.hpp"
#include "common/program.hpp"
#include "common/record.hpp"
#include "common/record_internal.hpp"

namespace ql {
namespace {

using detail::Fault;
using detail::fault_of;
using detail::RecordLimit;
using detail::store_number;
using detail::VariableCursor;

void store_text(const Variable& var, std::size_t k, std::string_view field) {
    char* out = static_cast<char*>(var.target) + k * var.length;
    const std::size_t n = var.length;
    if (field.size() >= n) {
        std::memcpy(out, field.data() + (field.size() - n), n);
    } else {
        std::memcpy(out, field.data(), field.size());
        std::memset(out + field.size(), ' ', n - field.size());
    }
}

// The line being read as a record, extended with blanks to the full record width, and the
// column the next field starts at. It is the sink of the layout walk's control edits.
class LineTaker {
public:
    explicit LineTaker(InputChannel& channel) : channel_(channel) {}

    // Takes the next line; false when there is none (the fault tells why).
    bool next_record() {
        std::string_view line;
        fault_ = fault_of(channel_.next_line(line));
        if (fault_ != Fault::none) return false;
        std::memcpy(record_, line.data(), line.size());
        std::memset(record_ + line.size(), ' ', RecordLimit - line.size());
        column_ = 0;
        return true;
    }
    void skip(unsigned n) { column_ += n; }
    // No literal and no $ stands in a reading layout.
    [[noreturn]] void literal(std::string_view) { fatal(Error::IO10); }
    [[noreturn]] void no_advance() { fatal(Error::IO10); }

    std::string_view field(std::size_t width) {
        if (column_ + width > RecordLimit) fatal(Error::IO27);
        const std::string_view f(record_ + column_, width);
        column_ += width;
        return f;
    }
    Fault fault() const { return fault_; }

private:
    InputChannel& channel_;
    Fault fault_ = Fault::none;
    std::size_t column_ = 0;
    char record_[RecordLimit];
};

Fault read_by_layout(InputChannel& channel, const Layout& layout, std::span<const Variable> vars) {
    LineTaker line(channel);
    if (!line.next_record()) return line.fault();
    VariableCursor cursor(vars);
    LayoutWalker walker(layout);
    while (cursor.more()) {
        const Edit* edit = walker.next_data(line);
        if (edit == nullptr) {
            if (line.fault() != Fault::none) return line.fault();
            fatal(Error::IO10);  // variables left, no data edit for them
        }
        const Variable& var = cursor.current();
        if (!takes(edit->kind, var.kind)) fatal(Error::IO10);
        if (edit->kind == EditKind::A) {
            store_text(var, cursor.element(),
                       line.field(edit->width == 0 ? var.length : edit->width));
        } else if (const Fault f =
                       store_number(var, cursor.element(), line.field(edit->width), edit->digits);
                   f != Fault::none) {
            return f;
        }
        cursor.advance();
    }
    // All variables filled: the walk stops at the next data edit or the end of the layout; a
    // slash met before that still takes its line.
    if (!walker.finish(line)) return line.fault();
    return Fault::none;
}

}  // namespace

Outcome read_values(InputChannel& channel, Branches branches, const Layout& layout,
                    std::span<const Variable> variables) {
    return detail::resolve(channel, read_by_layout(channel, layout, variables), branches);
}

}  // namespace ql
