// The record writer: a layout walked into records on a channel, values edited into their
// fields; and the free-form output of one double.
#include <algorithm>
#include <cstring>

#include "common/edits.hpp"
#include "common/program.hpp"
#include "common/record.hpp"
#include "common/record_internal.hpp"

namespace ql {

void layout_syntax_error(const char*) { fatal(Error::IO10); }

namespace {

using detail::record_limit;
using ValueCursor = detail::ElementCursor<Value>;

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
        system_failure(err);
    }
    return Outcome::normal;
}

void write_free(OutputChannel& channel, double value) {
    edit::free_form(channel.extend(edit::free_width), value);
    channel.append("\r\n");
    channel.commit(false);
}

}  // namespace ql
