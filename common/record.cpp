#include "common/record.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#include "common/edits.hpp"
#include "common/program.hpp"

namespace ql {

void layout_syntax_error(const char*) { fatal(Error::IO10); }

namespace {

constexpr std::size_t record_limit = InputChannel::max_record;

// ---- Writing ----

// Hands out the items of a write (values) or of a read (variables) one element at a time,
// arrays element by element.
template <class Item>
class ElementCursor {
public:
    explicit ElementCursor(std::span<const Item> items) : items_(items) { skip_empty(); }
    bool more() const { return index_ < items_.size(); }
    const Item& current() const { return items_[index_]; }
    std::size_t element() const { return element_; }
    void advance() { advance_to(element_ + 1); }
    // Past the elements of the current item up to element k (at most its count).
    void advance_to(std::size_t k) {
        element_ = k;
        if (element_ >= items_[index_].count) {
            ++index_;
            element_ = 0;
            skip_empty();
        }
    }

private:
    void skip_empty() {
        while (index_ < items_.size() && items_[index_].count == 0) ++index_;
    }
    std::span<const Item> items_;
    std::size_t index_ = 0;
    std::size_t element_ = 0;
};
using ValueCursor = ElementCursor<Value>;

// The record being built, straight into the channel's pending output: the characters from
// the record's start, blanks only where a later field or literal needs them.
class RecordBuilder {
public:
    explicit RecordBuilder(OutputChannel& channel)
        : channel_(channel), begin_(channel.pending()), start_(begin_) {}

    // A failure inside a write: the records already complete go out, the one being built
    // does not, and the program ends.
    [[noreturn]] void fail(Error code) {
        channel_.drop_after(start_);
        if (start_ > begin_) channel_.commit(false);
        fatal(code);
    }

    char* field(std::size_t width) {
        if (column_ + width > record_limit) fail(Error::IO27);
        if (column_ > length_)
            std::memset(channel_.extend(column_ - length_), ' ', column_ - length_);
        char* p = channel_.extend(width);
        column_ += width;
        length_ = column_;
        return p;
    }
    void skip(std::size_t n) { column_ += n; }  // nX: only moves; blanks come with a later field
    void end_record() {
        channel_.append("\r\n");
        column_ = length_ = 0;
        start_ = channel_.pending();
    }

private:
    OutputChannel& channel_;
    std::size_t begin_;  // where this write's output begins in the pending output
    std::size_t start_;  // where the record being built begins
    std::size_t column_ = 0;
    std::size_t length_ = 0;
};

double real_of(RecordBuilder& record, const Value& v, std::size_t k) {
    switch (v.kind) {
        case Value::Kind::real: return v.d;
        case Value::Kind::single: return v.f;  // widened exactly
        case Value::Kind::reals: return v.reals[k];
        case Value::Kind::singles: return v.singles[k];
        default: record.fail(Error::IO10);
    }
}

constexpr bool is_real_edit(EditKind k) { return k >= EditKind::F && k <= EditKind::G; }

// Doubles through n copies of a real edit (F, E, D or G): one run of fields.
void put_reals(RecordBuilder& record, const LayoutWalker::Step& step, const double* x,
               std::size_t n) {
    const int w = step.width;
    const int d = step.digits;
    char* p = record.field(std::size_t(w) * n);
    const double* const end = x + n;
    switch (step.kind) {
        case EditKind::F:
            for (; x != end; ++x, p += w) edit::fixed(p, w, d, *x);
            return;
        case EditKind::E:
            for (; x != end; ++x, p += w) edit::exponent(p, w, d, *x, 'E');
            return;
        case EditKind::D:
            for (; x != end; ++x, p += w) edit::exponent(p, w, d, *x, 'D');
            return;
        default:
            for (; x != end; ++x, p += w) edit::general(p, w, d, *x);
            return;
    }
}

void put_data(RecordBuilder& record, const LayoutWalker::Step& step, const ValueCursor& values) {
    const Value& v = values.current();
    const std::size_t k = values.element();
    switch (step.kind) {
        case EditKind::I: {
            if (v.kind != Value::Kind::integer && v.kind != Value::Kind::integers)
                record.fail(Error::IO10);
            edit::integer(record.field(step.width), step.width,
                          v.kind == Value::Kind::integer ? v.i : v.ints[k]);
            return;
        }
        case EditKind::F:
        case EditKind::E:
        case EditKind::D:
        case EditKind::G: {
            const double x = real_of(record, v, k);
            put_reals(record, step, &x, 1);
            return;
        }
        case EditKind::A: {
            if (v.kind != Value::Kind::text) record.fail(Error::IO10);
            const std::size_t n = v.length;
            const std::size_t width = step.width == 0 ? n : step.width;
            char* p = record.field(width);
            if (n < width) {  // Aw with a shorter value: blanks first
                std::memset(p, ' ', width - n);
                std::memcpy(p + (width - n), v.chars, n);
            } else {
                std::memcpy(p, v.chars, width);
            }
            return;
        }
        default: return;
    }
}

// ---- Reading ----

// The failures a read can meet, before the caller's branches decide what becomes of them.
enum class Fault : std::uint8_t { none, end, io07, io11, io16, io37, io38, truncated, system };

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
            fatal(Error::IO09, end_of_file);
        default: break;
    }
    if (error_branch) return Outcome::error;
    switch (fault) {
        case Fault::io07: fatal(Error::IO07);
        case Fault::io11: fatal(Error::IO11);
        case Fault::io16: fatal(Error::IO16);
        case Fault::io37: fatal(Error::IO37);
        case Fault::io38: fatal(Error::IO38);
        case Fault::truncated: fatal(Error::IO09, record_truncated);
        default: fatal(Error::IO09, std::strerror(channel.error()));
    }
}

using VariableCursor = ElementCursor<Variable>;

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

// ---- Free-form reading ----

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

Outcome write_values(OutputChannel& channel, Branches branches, const Layout& layout,
                     std::span<const Value> values) {
    RecordBuilder record(channel);
    ValueCursor cursor(values);
    LayoutWalker walker(layout);
    bool no_advance = false;
    LayoutWalker::Step step = walker.next();
    for (;;) {
        if (is_data(step.kind)) {
            if (!cursor.more()) break;  // the first data edit without a value ends the write
            const Value& v = cursor.current();
            if (v.kind == Value::Kind::reals && is_real_edit(step.kind)) {
                // Elements of an array through real edits, one after another, for as long
                // as both last: the records of the grid files.
                std::size_t k = cursor.element();
                do {
                    // This edit and its copies still to come, as far as the array goes.
                    const std::size_t run =
                        std::min<std::size_t>(1 + walker.repeats_left(), v.count - k);
                    put_reals(record, step, v.reals + k, run);
                    walker.skip_repeats(unsigned(run - 1));
                    k += run;
                    step = walker.next();
                } while (k < v.count && is_real_edit(step.kind));
                cursor.advance_to(k);
                continue;  // the step after the last element is taken already
            }
            put_data(record, step, cursor);
            cursor.advance();
        } else {
            switch (step.kind) {
                case EditKind::Literal: {
                    const std::string_view text = layout.literal(*step.edit);
                    text.copy(record.field(text.size()), text.size());
                    break;
                }
                case EditKind::X: record.skip(step.count); break;
                case EditKind::Slash:
                    for (unsigned n = 0; n < step.count; ++n) record.end_record();
                    break;
                case EditKind::NoAdvance: no_advance = true; break;
                case EditKind::End:
                    if (!cursor.more()) goto done;
                    // Values left: a new record, and the walk goes on at the reversion point.
                    record.end_record();
                    if (!layout.has_data()) record.fail(Error::IO10);
                    break;
                default: break;
            }
        }
        step = walker.next();
    }
done:
    // The last record always goes out, even when empty; a no-advance one without its end.
    if (!no_advance) record.end_record();
    if (const int err = channel.try_commit(no_advance); err != 0) {
        if ((unsigned(branches) & unsigned(Branches::error)) != 0) return Outcome::error;
        fatal(Error::IO09, std::strerror(err));
    }
    return Outcome::normal;
}

void write_free(OutputChannel& channel, double value) {
    edit::free_form(channel.extend(edit::free_width), value);
    channel.append("\r\n");
    channel.commit(false);
}

Outcome read_values(InputChannel& channel, Branches branches, const Layout& layout,
                    std::span<const Variable> variables) {
    return resolve(channel, read_by_layout(channel, layout, variables), branches);
}

Outcome read_free_values(InputChannel& channel, Branches branches,
                         std::span<const Variable> variables) {
    FreeReader reader(channel);
    return resolve(channel, reader.read(variables), branches);
}

}  // namespace ql
