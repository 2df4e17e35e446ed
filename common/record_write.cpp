// The record writer: a layout walked into records on a channel, values edited into their
// fields; and the free-form output of one double.
#include <algorithm>
#include <cstring>

#include "common/edits.hpp"
#include "common/program.hpp"
#include "common/record.hpp"
#include "common/record_internal.hpp"

namespace ql {

namespace {

using detail::RecordLimit;
using ValueCursor = detail::ElementCursor<Value>;

// The record being built, straight into the channel's pending output: the characters from
// the record's start, blanks only where a later field or literal needs them. It is the sink
// of the layout walk's control edits.
class RecordBuilder {
public:
    explicit RecordBuilder(OutputChannel& channel)
        : channel_(channel), begin_(channel.pending()), start_(begin_) {}

    // A failure inside a write: the records already complete go out, the one being built
    // does not, and the program ends.
    [[noreturn]] void fail(Error code) {
        channel_.drop_after(start_);
        if (start_ > begin_) channel_.commit(sent_open_);
        fatal(code);
    }

    char* field(std::size_t width) {
        if (column_ + width > RecordLimit) fail(Error::IO27);
        if (column_ > length_)
            std::memset(channel_.extend(column_ - length_), ' ', column_ - length_);
        char* p = channel_.extend(width);
        column_ += width;
        length_ = column_;
        return p;
    }

    void skip(unsigned n) { column_ += n; }  // nX: only moves; blanks come with a later field
    void literal(std::string_view text) { text.copy(field(text.size()), text.size()); }
    void no_advance() { no_advance_ = true; }
    bool next_record() {
        send();
        return true;
    }

    // Sends the record: its line end unless it was marked no-advance; a new one starts.
    void send() {
        if (!no_advance_) channel_.append("\r\n");
        sent_open_ = no_advance_;
        no_advance_ = false;
        column_ = length_ = 0;
        start_ = channel_.pending();
    }
    // The last record sent went out without its line end.
    bool line_open() const { return sent_open_; }

private:
    OutputChannel& channel_;
    std::size_t begin_;  // where this write's output begins in the pending output
    std::size_t start_;  // where the record being built begins
    std::size_t column_ = 0;
    std::size_t length_ = 0;
    bool no_advance_ = false;  // the record being built goes out without its line end
    bool sent_open_ = false;
};

// Doubles through n copies of a real edit (F, E, D or G): one run of fields.
[[gnu::always_inline]] inline void put_reals(RecordBuilder& record, const Edit& edit,
                                             const double* x, std::size_t n) {
    using Form = edit::RealEdit::Form;
    const Form form = edit.kind == EditKind::F   ? Form::fixed
                      : edit.kind == EditKind::G ? Form::general
                                                 : Form::exponent;
    const char letter = edit.kind == EditKind::D ? 'D' : 'E';
    const edit::RealEdit real{form, letter, edit.width, edit.digits};
    edit::reals(record.field(std::size_t(edit.width) * n), real, x, n);
}

// Element k of a value that the edit takes, other than a double.
void put_data(RecordBuilder& record, const Edit& edit, const Value& v, std::size_t k) {
    switch (edit.kind) {
        case EditKind::I: edit::integer(record.field(edit.width), edit.width, v.ints[k]); return;
        case EditKind::A: {
            const std::size_t n = v.length;
            const std::size_t width = edit.width == 0 ? n : edit.width;
            char* p = record.field(width);
            // copy_n, not memcpy: an empty text may have no characters to point at.
            if (n < width) {  // Aw with a shorter value: blanks first
                std::memset(p, ' ', width - n);
                std::copy_n(v.chars, n, p + (width - n));
            } else {
                std::copy_n(v.chars, width, p);
            }
            return;
        }
        default: {
            const double x = v.singles[k];  // widened exactly
            put_reals(record, edit, &x, 1);
            return;
        }
    }
}

}  // namespace

Outcome write_values(OutputChannel& channel, Branches branches, const Layout& layout,
                     std::span<const Value> values) {
    RecordBuilder record(channel);
    ValueCursor cursor(values);
    LayoutWalker walker(layout);
    while (cursor.more()) {
        const Edit* edit = walker.next_data(record);
        if (edit == nullptr) record.fail(Error::IO10);  // values left, no data edit for them
        const Value& v = cursor.current();
        const std::size_t k = cursor.element();
        if (!takes(edit->kind, v.kind)) record.fail(Error::IO10);
        if (v.kind == DataKind::real) {
            // Doubles through this edit and its copies still to come, as far as the value
            // goes, in one run: the records of the grid files.
            const std::size_t run = std::min<std::size_t>(1 + walker.repeats_left(), v.count - k);
            put_reals(record, *edit, v.reals + k, run);
            walker.skip_repeats(unsigned(run - 1));
            cursor.advance_to(k + run);
        } else {
            put_data(record, *edit, v, k);
            cursor.advance();
        }
    }
    // The first data edit without a value ends the walk; the last record always goes out,
    // even when empty.
    walker.finish(record);
    record.send();
    if (const int err = channel.try_commit(record.line_open()); err != 0) {
        if ((unsigned(branches) & unsigned(Branches::error)) != 0) return Outcome::error;
        system_failure(err);
    }
    return Outcome::normal;
}

void write_free(OutputChannel& channel, double value) {
    edit::free_form(channel.extend(edit::FreeWidth), value);
    channel.append("\r\n");
    channel.commit(false);
}

}  // namespace ql
