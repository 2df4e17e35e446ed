// The free-form reader: values separated by blanks, tabs or commas, with repeat counts, null
// values and the slash, read into variables; the console's answers and the grid files' values.
#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/edits.hpp"
#include "common/record.hpp"
#include "common/record_internal.hpp"

namespace ql {
namespace {

using detail::Fault;
using detail::fault_of;
using detail::record_limit;
using detail::store_number;
using detail::VariableCursor;

constexpr bool is_blank(char c) { return c == ' ' || c == '\t'; }
constexpr bool ends_value(char c) {
    return c == ' ' || c == '\t' || c == ',' || c == '/' || c == ')';
}

// The characters that stop the scan of a plain number: those that end a value, and the
// asterisk of a repeat count.
constexpr std::array<bool, 256> number_stops = [] {
    std::array<bool, 256> t{};
    for (const char c : {' ', '\t', ',', '/', ')', '*'}) t[static_cast<unsigned char>(c)] = true;
    return t;
}();
constexpr bool stops_number(char c) { return number_stops[static_cast<unsigned char>(c)]; }
constexpr bool starts_number(char c) {
    return (c >= '0' && c <= '9') || c == '.' || c == '+' || c == '-';
}
constexpr bool logical_letter(char c) { return c == 'T' || c == 't' || c == 'F' || c == 'f'; }

// 0x80 in every byte of x that equals c, 0 in the others (exact: no carry between bytes).
constexpr std::uint64_t byte_equal(std::uint64_t x, char c) {
    constexpr std::uint64_t ones = 0x0101010101010101, lows = 0x7f7f7f7f7f7f7f7f;
    const std::uint64_t y = x ^ (ones * static_cast<unsigned char>(c));
    return ~(((y & lows) + lows) | y) & ~lows;
}

// The position of the first character from pos on that is no blank or tab (size if none),
// eight characters at a time while the line has them.
inline std::size_t skip_blanks(const char* line, std::size_t pos, std::size_t size) {
    if constexpr (std::endian::native == std::endian::little) {
        for (; pos + 8 <= size; pos += 8) {
            std::uint64_t x;
            std::memcpy(&x, line + pos, 8);
            const std::uint64_t others =
                ~(byte_equal(x, ' ') | byte_equal(x, '\t') | 0x7f7f7f7f7f7f7f7f);
            if (others != 0) return pos + std::size_t(std::countr_zero(others) >> 3);
        }
    }
    while (pos < size && is_blank(line[pos])) ++pos;
    return pos;
}

class FreeReader {
public:
    explicit FreeReader(InputChannel& channel) : channel_(channel) {}

    Fault read(std::span<const Variable> vars) {
        if (const Fault f = take_line(); f != Fault::none) return f;
        VariableCursor cursor(vars);
        while (cursor.more()) {
            // Blanks, then further lines while this one is used up.
            for (;;) {
                pos_ = skip_blanks(line_.data(), pos_, line_.size());
                if (pos_ < line_.size()) break;
                if (const Fault f = take_line(); f != Fault::none) return f;
            }
            if (cursor.current().kind == Variable::Kind::real) {
                if (const Fault f = plain_reals(cursor); f != Fault::none) return f;
                if (!cursor.more() || pos_ >= line_.size()) continue;
            }
            std::size_t repeat = 1;
            if (const std::size_t star = repeat_count(repeat); star != 0) {
                if (repeat == 0) return Fault::io07;
                pos_ = star;
                if (pos_ >= line_.size() || is_blank(line_[pos_]) || line_[pos_] == ',') {
                    // r* alone: r null values.
                    for (; repeat > 0 && cursor.more(); --repeat) cursor.advance();
                    after_value();
                    continue;
                }
            }
            const char c = line_[pos_];
            if (c == ',') {  // a null value: the variable keeps what it held
                ++pos_;
                for (; repeat > 0 && cursor.more(); --repeat) cursor.advance();
                continue;
            }
            if (c == '/') return Fault::none;  // ends the read; the rest keep their values
            if (const Fault f = value(cursor, repeat); f != Fault::none) return f;
            after_value();
        }
        return Fault::none;
    }

private:
    Fault take_line() {
        pos_ = 0;
        return fault_of(channel_.next_line(line_));
    }

    // "r*" at the position: returns the position after the asterisk (0 when there is none).
    std::size_t repeat_count(std::size_t& repeat) {
        std::size_t i = pos_;
        bool negative = false;
        if (i < line_.size() && (line_[i] == '+' || line_[i] == '-')) negative = line_[i++] == '-';
        const std::size_t digits = i;
        std::size_t r = 0;
        while (i < line_.size() && line_[i] >= '0' && line_[i] <= '9') {
            r = std::min<std::size_t>(r * 10 + std::size_t(line_[i] - '0'), std::size_t(1) << 40);
            ++i;
        }
        if (i == digits || i >= line_.size() || line_[i] != '*') return 0;
        repeat = negative ? 0 : r;
        return i + 1;
    }

    // The common case of the grid files: plain numbers, one after another, into the elements
    // of a double variable. Takes them as the general walk below would, and leaves at the
    // end of the variable or of the line, or at the first item that is not a plain number
    // (a repeat count, a null value, a slash, a logical or text constant), for the general
    // walk to take from there.
    Fault plain_reals(VariableCursor& cursor) {
        const Variable& var = cursor.current();
        double* const out = static_cast<double*>(var.target);
        std::size_t k = cursor.element();
        const char* const line = line_.data();
        const std::size_t size = line_.size();
        std::size_t pos = pos_;
        Fault fault = Fault::none;
        while (k < var.count) {
            const char c = line[pos];  // not blank, inside the line
            if (!starts_number(c) || (c == '.' && pos + 1 < size && logical_letter(line[pos + 1])))
                break;
            double v = 0;
            edit::Status s = edit::Status::ok;
            const char* stop = nullptr;
            std::size_t end = pos;
            if (edit::read_plain_prefix(line + pos, line + size, v, s, stop) &&
                (stop == line + size || stops_number(*stop))) {
                end = std::size_t(stop - line);
            } else {  // D, Q or sign-only exponents and the like
                while (end < size && !stops_number(line[end])) ++end;
                if (end == size || line[end] != '*')
                    s = edit::read_double({line + pos, end - pos}, 0, v);
            }
            if (end < size && line[end] == '*') break;  // r*: a repeat count
            if (s != edit::Status::ok) {
                fault = fault_of(s);
                break;
            }
            out[k++] = v;
            pos = skip_blanks(line, end, size);
            if (pos < size && line[pos] == ',') pos = skip_blanks(line, pos + 1, size);
            if (pos >= size) break;
        }
        pos_ = pos;
        cursor.advance_to(k);
        return fault;
    }

    void after_value() {
        pos_ = skip_blanks(line_.data(), pos_, line_.size());
        if (pos_ < line_.size() && line_[pos_] == ',') ++pos_;
    }

    Fault value(VariableCursor& cursor, std::size_t repeat) {
        const char c = line_[pos_];
        const bool point = c == '.';
        const char after = point && pos_ + 1 < line_.size() ? line_[pos_ + 1] : '\0';
        const bool logical = logical_letter(c) || (point && logical_letter(after));
        if (logical || c == '(') return Fault::io11;
        if (c == '\'') return quoted(cursor, repeat);
        if (!starts_number(c)) return Fault::io07;
        std::size_t end = pos_;
        while (end < line_.size() && !ends_value(line_[end])) ++end;
        const std::string_view text = line_.substr(pos_, end - pos_);
        pos_ = end;
        for (; repeat > 0 && cursor.more(); --repeat) {
            if (const Fault f = store_number(cursor.current(), cursor.element(), text, 0);
                f != Fault::none)
                return f;
            cursor.advance();
        }
        return Fault::none;
    }

    // 'text', a doubled apostrophe standing for one; padded or cut to the variable's length.
    Fault quoted(VariableCursor& cursor, std::size_t repeat) {
        if (cursor.current().kind != Variable::Kind::text) return Fault::io11;
        char text[record_limit];
        std::size_t n = 0;
        std::size_t i = pos_ + 1;
        for (;;) {
            if (i >= line_.size()) break;  // an unclosed text ends with its line
            if (line_[i] == '\'') {
                if (i + 1 < line_.size() && line_[i + 1] == '\'') {
                    text[n++] = '\'';
                    i += 2;
                    continue;
                }
                ++i;
                break;
            }
            text[n++] = line_[i++];
        }
        pos_ = i;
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
    std::string_view line_;
    std::size_t pos_ = 0;
};

}  // namespace

Outcome read_free_values(InputChannel& channel, Branches branches,
                         std::span<const Variable> variables) {
    FreeReader reader(channel);
    return detail::resolve(channel, reader.read(variables), branches);
}

}  // namespace ql
