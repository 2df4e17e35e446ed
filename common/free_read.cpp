// The free-form reader: values separated by blanks, tabs or commas, with repeat counts, null
// values and the slash, read into variables; the console's answers and the grid files' values.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "common/edits.hpp"
#include "common/record.hpp"
#include "common/record_internal.hpp"

namespace ql {
namespace {

using detail::Fault;
using detail::fault_of;
using detail::RecordLimit;
using detail::store_number;
using detail::VariableCursor;

// The characters the walk over a line asks about, one table look-up each.
enum CharClass : std::uint8_t {
    blank = 1,      // blank or tab
    value_end = 2,  // ends a value: blank, tab, comma, slash, closing parenthesis
    number = 4,     // starts a number: sign, digit or point
};
constexpr std::array<std::uint8_t, 256> CharClasses = [] {
    std::array<std::uint8_t, 256> t{};
    const auto add = [&t](std::string_view chars, CharClass c) {
        for (const char ch : chars) t[static_cast<unsigned char>(ch)] |= c;
    };
    add(" \t", blank);
    add(" \t,/)", value_end);
    add("+-.0123456789", number);
    return t;
}();
constexpr bool is(char c, CharClass k) {
    return (CharClasses[static_cast<unsigned char>(c)] & k) != 0;
}
constexpr bool logical_letter(char c) { return c == 'T' || c == 't' || c == 'F' || c == 'f'; }

constexpr std::uint64_t Blanks = 0x2020202020202020;  // eight blanks as one word

// Repeat counts beyond this are as good as endless: no read has so many variables.
constexpr std::uint64_t RepeatLimit = std::uint64_t{1} << 40;

class FreeReader {
public:
    explicit FreeReader(InputChannel& channel) : channel_(channel) {}

    Fault read(std::span<const Variable> vars) {
        if (const Fault f = take_line(); f != Fault::none) return f;
        VariableCursor cursor(vars);
        while (cursor.more()) {
            // The elements of a double variable take the numbers that stand alone straight,
            // one after another; any other item goes to item(), as for every variable.
            if (const Variable& var = cursor.current(); var.kind == Variable::Kind::real) {
                double* const values = static_cast<double*>(var.target);
                std::size_t k = cursor.element();
                Fault f = Fault::none;
                while ((f = next_item()) == Fault::none && take_single(values[k]) &&
                       ++k != var.count) {}
                cursor.advance_to(k);
                if (f != Fault::none) return f;
                if (k == var.count) continue;
            } else if (const Fault f = next_item(); f != Fault::none) {
                return f;
            }
            bool slash = false;
            if (const Fault f = item(cursor, slash); f != Fault::none) return f;
            if (slash) break;  // the rest keep their values
        }
        return Fault::none;
    }

private:
    Fault take_line() {
        std::string_view line;
        const Fault f = fault_of(channel_.next_line(line));
        line_ = at_ = line.data();
        end_ = at_ + line.size();
        after_value_ = false;
        return f;
    }

    // To the start of the next item: past blanks and tabs, one comma after a value on its
    // line, and lines that are used up (empty and blank lines are passed over).
    Fault next_item() {
        for (;;) {
            const char* const p = past_blanks(at_);
            at_ = p;
            if (p != end_) {
                if (*p != ',' || !after_value_) break;
                after_value_ = false;
                ++at_;
                continue;
            }
            if (const Fault f = take_line(); f != Fault::none) return f;
        }
        after_value_ = false;
        return Fault::none;
    }

    // Past the blanks and tabs at p. Blanks go eight at a time (the padding of fixed fields);
    // the usual gap, shorter than eight and not at the end of the line, takes one step.
    const char* past_blanks(const char* p) const {
        if constexpr (edit::detail::EightAtATime) {
            if (end_ - p >= 8) {
                if (const std::uint64_t x = edit::detail::load8(p) ^ Blanks; x != 0) {
                    p += std::countr_zero(x) >> 3;
                    if (*p != '\t') return p;
                }
            }
        }
        return past_blanks_slowly(p);
    }

    // Every other run of blanks and tabs: eight blanks at a time while the line has eight
    // characters more, the last few of a line with the line's last eight characters.
    [[gnu::noinline]] const char* past_blanks_slowly(const char* p) const {
        if constexpr (edit::detail::EightAtATime) {
            for (;;) {
                const std::ptrdiff_t left = end_ - p;
                if (left >= 8) {
                    const int n = std::countr_zero(edit::detail::load8(p) ^ Blanks) >> 3;
                    p += n;
                    if (n == 8) continue;
                } else if (left > 0 && end_ - line_ >= 8) {
                    // Those before p shifted out: the zeros shifted in count as blanks past
                    // the end of the line.
                    const std::uint64_t last = edit::detail::load8(end_ - 8) ^ Blanks;
                    p += std::min<std::ptrdiff_t>(std::countr_zero(last >> (8 * (8 - left))) >> 3,
                                                  left);
                } else {
                    break;
                }
                if (p == end_ || *p != '\t') return p;
                ++p;
            }
        }
        while (p != end_ && is(*p, blank)) ++p;
        return p;
    }

    // A number alone at the position, of the scanner's common form and in range, into out;
    // false, and nothing taken, for any other item (the scan refuses what is no number).
    bool take_single(double& out) {
        const edit::QuickReal number = edit::scan_quick(at_, end_);
        if (number.end == nullptr || (number.end != end_ && !is(*number.end, value_end)))
            return false;
        out = number.value;
        at_ = number.end;
        after_value_ = true;
        return true;
    }

    // One item at the position, which is not blank: an optional repeat count "r*", then a
    // null value, a slash (which ends the read: slash is set) or a value for the next r
    // variables.
    [[gnu::noinline]] Fault item(VariableCursor& cursor, bool& slash) {
        const char* const end = end_;
        const auto ends_value_at = [end](const char* p) { return p == end || is(*p, value_end); };
        std::size_t repeat = 1;
        edit::RealText number;
        const char* first = at_;
        const char* stop = scan_number(first, end, number);
        if (stop != nullptr && !ends_value_at(stop) && *stop == '*' &&
            number.status != edit::Status::bad_character && number.integer) {
            if (number.negative || (number.fits && number.digits == 0))
                return Fault::io07;  // r is at least 1
            repeat = number.fits ? std::min(number.digits, RepeatLimit) : RepeatLimit;
            first = at_ = stop + 1;
            if (first == end || is(*first, blank) || *first == ',') {
                // r* alone: r null values.
                for (; repeat > 0 && cursor.more(); --repeat) cursor.advance();
                after_value_ = true;
                return Fault::none;
            }
            stop = scan_number(first, end, number);
        }
        if (stop != nullptr) {
            // A number runs to the next blank, tab, comma, slash or closing parenthesis. A
            // double takes it from its scan when the scan took all of it, which is the common
            // case of the grid files; the other variables read its text.
            bool whole = number.status != edit::Status::bad_character;
            if (!ends_value_at(stop)) {
                whole = false;
                while (!ends_value_at(stop)) ++stop;
            }
            at_ = stop;
            after_value_ = true;
            return numeric(cursor, repeat, number, whole, {first, std::size_t(stop - first)});
        }
        const char c = *first;
        if (c == ',') {  // a null value: the variable keeps what it held
            ++at_;
            for (; repeat > 0 && cursor.more(); --repeat) cursor.advance();
            return Fault::none;
        }
        if (c == '/') {
            slash = true;
            return Fault::none;
        }
        if (logical_letter(c) || c == '.' || c == '(') return Fault::io11;  // .T, .F: logical
        if (c == '\'') return quoted(cursor, repeat);
        return Fault::io07;
    }

    // The number that starts at first, scanned; nullptr when none starts there.
    static const char* scan_number(const char* first, const char* end, edit::RealText& number) {
        const char c = *first;
        if (!is(c, CharClass::number)) return nullptr;
        if (c == '.' && first + 1 != end && logical_letter(first[1]))
            return nullptr;  // .T or .F: a logical constant
        return edit::scan_real(first, end, 0, number);
    }

    // The number `text` for the next `repeat` variables; whole: its scan took all of it.
    static Fault numeric(VariableCursor& cursor, std::size_t repeat, const edit::RealText& number,
                         bool whole, std::string_view text) {
        for (; repeat > 0 && cursor.more(); --repeat) {
            const Variable& var = cursor.current();
            if (whole && var.kind == Variable::Kind::real) {
                if (number.status != edit::Status::ok) return fault_of(number.status);
                static_cast<double*>(var.target)[cursor.element()] = number.value;
            } else if (const Fault f = store_number(var, cursor.element(), text, 0);
                       f != Fault::none) {
                return f;
            }
            cursor.advance();
        }
        return Fault::none;
    }

    // 'text', a doubled apostrophe standing for one; padded or cut to the variable's length.
    Fault quoted(VariableCursor& cursor, std::size_t repeat) {
        if (cursor.current().kind != Variable::Kind::text) return Fault::io11;
        char text[RecordLimit];
        std::size_t n = 0;
        const char* p = at_ + 1;
        for (;;) {
            if (p == end_) break;  // an unclosed text ends with its line
            if (*p == '\'') {
                if (p + 1 != end_ && p[1] == '\'') {
                    text[n++] = '\'';
                    p += 2;
                    continue;
                }
                ++p;
                break;
            }
            text[n++] = *p++;
        }
        at_ = p;
        after_value_ = true;
        for (; repeat > 0 && cursor.more(); --repeat) {
            const Variable& var = cursor.current();
            if (var.kind != Variable::Kind::text) return Fault::io11;
            char* out = static_cast<char*>(var.target) + cursor.element() * var.length;
            const std::size_t k = std::min(n, var.length);
            std::memcpy(out, text, k);
            std::memset(out + k, ' ', var.length - k);
            cursor.advance();
        }
        return Fault::none;
    }

    InputChannel& channel_;
    const char* line_ = nullptr;  // the current line
    const char* at_ = nullptr;    // the position in it
    const char* end_ = nullptr;
    bool after_value_ = false;  // a value ended at at_: a comma there is its separator
};

}  // namespace

Outcome read_free_values(InputChannel& channel, Branches branches,
                         std::span<const Variable> variables) {
    FreeReader reader(channel);
    return detail::resolve(channel, reader.read(variables), branches);
}

}  // namespace ql
