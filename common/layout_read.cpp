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
using detail::record_limit;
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

Fault read_by_layout(InputChannel& channel, const Layout& layout, std::span<const Variable> vars) {
    // The line as a record: extended with blanks to the full record width.
    char record[record_limit];
    std::size_t column = 0;
    auto take_line = [&]() -> Fault {
        std::string_view line;
        const Fault f = fault_of(channel.next_line(line));
        if (f != Fault::none) return f;
        std::memcpy(record, line.data(), line.size());
        std::memset(record + line.size(), ' ', record_limit - line.size());
        column = 0;
        return Fault::none;
    };
    if (const Fault f = take_line(); f != Fault::none) return f;

    VariableCursor cursor(vars);
    LayoutWalker walker(layout);
    for (;;) {
        const LayoutWalker::Step step = walker.next();
        if (is_data(step.kind)) {
            if (!cursor.more()) return Fault::none;  // all variables filled
            const Variable& var = cursor.current();
            const std::size_t width =
                step.kind == EditKind::A && step.width == 0 ? var.length : step.width;
            if (column + width > record_limit) fatal(Error::IO27);
            const std::string_view field(record + column, width);
            column += width;
            if (step.kind == EditKind::A) {
                if (var.kind != Variable::Kind::text) fatal(Error::IO10);
                store_text(var, cursor.element(), field);
            } else {
                if (var.kind == Variable::Kind::text) fatal(Error::IO10);
                if (const Fault f = store_number(var, cursor.element(), field, step.digits);
                    f != Fault::none)
                    return f;
            }
            cursor.advance();
            continue;
        }
        switch (step.kind) {
            case EditKind::X: column += step.count; break;
            case EditKind::Slash:
                // A slash met before the walk stops takes its line, even after the last field.
                for (unsigned n = 0; n < step.count; ++n)
                    if (const Fault f = take_line(); f != Fault::none) return f;
                break;
            case EditKind::End:
                if (!cursor.more()) return Fault::none;
                if (!layout.has_data()) fatal(Error::IO10);
                if (const Fault f = take_line(); f != Fault::none) return f;
                break;
            default: fatal(Error::IO10);  // no literal or $ in a reading layout
        }
        if (column > record_limit) column = record_limit;
    }
}

}  // namespace

Outcome read_values(InputChannel& channel, Branches branches, const Layout& layout,
                    std::span<const Variable> variables) {
    return detail::resolve(channel, read_by_layout(channel, layout, variables), branches);
}

}  // namespace ql
