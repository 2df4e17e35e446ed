// Record layouts: the edit-list notation, parsed at compile time, and the walk over it.
//
// A layout is written as its own text, for example "(2X,I3,1X,I4,3F10.5)"; the consteval
// constructor turns it into a flat list of edits, so a malformed layout breaks the build and
// nothing is parsed at run time. LayoutWalker walks such a list for the writer and the reader
// alike: it carries out the control edits itself and hands out the data edits one at a time.
// check_arguments runs the same walk at compile time over the kinds of a call's arguments.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace ql {

enum class EditKind : std::uint8_t {
    I,
    F,
    E,
    D,
    G,
    A,          // data edits
    X,          // nX
    Literal,    // "text"
    Slash,      // / and n/
    NoAdvance,  // $
    Open,       // r( : start of a group
    Close,      // )  : end of a group
};

constexpr bool is_data(EditKind k) { return k <= EditKind::A; }

// What a value written or a variable read holds, element by element.
enum class DataKind : std::uint8_t { integer, real, single, text };

// Whether a data edit takes an element of this kind: I an integer, F, E, D and G a double or a
// single-precision real, A a text.
constexpr bool takes(EditKind edit, DataKind data) {
    switch (edit) {
        case EditKind::I: return data == DataKind::integer;
        case EditKind::A: return data == DataKind::text;
        default: return data == DataKind::real || data == DataKind::single;
    }
}

struct Edit {
    EditKind kind = EditKind::X;
    std::uint16_t count = 1;   // r of rE and r(...), n of nX and n/
    std::uint16_t width = 0;   // w; 0 for A without a width
    std::uint16_t digits = 0;  // d
    std::uint16_t link = 0;    // Open: index of its Close; Close: index of its Open
    std::uint16_t text = 0;    // Literal: offset of the text in the layout string
    std::uint16_t length = 0;  // Literal: length of the text
};

// Called only from consteval code: reaching it makes the layout, or the arguments it is used
// with, a compile-time error; the compiler shows the call with its message.
void layout_error(const char* what);

class Layout {
public:
    static constexpr std::size_t MaxEdits = 96;
    static constexpr std::size_t MaxDepth = 8;

    template <std::size_t N>
    consteval Layout(const char (&s)[N]) : text_(s) {
        parse(std::string_view(s, N - 1));
    }

    constexpr const Edit& operator[](std::size_t i) const { return edits_[i]; }
    constexpr std::size_t size() const { return count_; }
    constexpr std::size_t reversion() const { return reversion_; }
    constexpr bool has_data() const { return has_data_; }
    constexpr std::string_view literal(const Edit& e) const { return {text_ + e.text, e.length}; }

private:
    const char* text_;
    std::array<Edit, MaxEdits> edits_{};
    std::uint16_t count_ = 0;
    std::uint16_t reversion_ = 0;  // where the walk goes on when values remain at the end
    bool has_data_ = false;

    static constexpr bool digit(char c) { return c >= '0' && c <= '9'; }

    consteval void push(Edit e) {
        if (count_ == MaxEdits) layout_error("layout has too many edits");
        edits_[count_++] = e;
    }

    consteval void parse(std::string_view s) {
        std::size_t i = 0;
        auto skip_blanks = [&] {
            while (i < s.size() && s[i] == ' ') ++i;
        };
        auto number = [&](std::uint16_t& out) {
            if (i >= s.size() || !digit(s[i])) return false;
            unsigned v = 0;
            while (i < s.size() && digit(s[i])) {
                v = v * 10 + unsigned(s[i++] - '0');
                if (v > 1024) layout_error("number in layout too large");
            }
            out = static_cast<std::uint16_t>(v);
            return true;
        };

        skip_blanks();
        if (i >= s.size() || s[i] != '(') layout_error("layout must start with '('");
        ++i;
        std::array<std::uint16_t, MaxDepth> open{};  // indices of the open groups
        std::size_t depth = 0;
        bool closed = false;
        bool outer_group = false;
        bool need_separator = false;  // an item was just read; a comma, ')' or '/' follows
        bool after_slash = false;     // a comma may follow a slash or $, but need not

        while (!closed) {
            skip_blanks();
            if (i >= s.size()) layout_error("layout is not closed");
            char c = s[i];
            if (c == ',') {
                if (!need_separator && !after_slash) layout_error("misplaced comma in layout");
                need_separator = after_slash = false;
                ++i;
                continue;
            }
            after_slash = false;
            if (c == ')') {
                ++i;
                if (depth == 0) {
                    closed = true;
                    break;
                }
                const std::uint16_t o = open[--depth];
                edits_[o].link = count_;
                push({.kind = EditKind::Close, .link = o});
                need_separator = true;
                continue;
            }
            if (c == '/' || c == '$') {  // self-delimiting: no comma needed around them
                ++i;
                push({.kind = c == '/' ? EditKind::Slash : EditKind::NoAdvance});
                need_separator = false;
                after_slash = true;
                continue;
            }
            if (need_separator) layout_error("missing comma in layout");
            if (c == '"') {
                const std::size_t start = ++i;
                while (i < s.size() && s[i] != '"') ++i;
                if (i >= s.size()) layout_error("unterminated literal in layout");
                push({.kind = EditKind::Literal,
                      .text = static_cast<std::uint16_t>(start),
                      .length = static_cast<std::uint16_t>(i - start)});
                ++i;
                need_separator = true;
                continue;
            }
            std::uint16_t n = 1;
            const bool counted = number(n);
            if (counted && n == 0) layout_error("zero count in layout");
            skip_blanks();
            if (i >= s.size()) layout_error("layout is not closed");
            c = s[i];
            if (c == '(') {
                ++i;
                if (depth == MaxDepth) layout_error("groups nested too deeply");
                if (depth == 0) {
                    reversion_ = count_;
                    outer_group = true;
                }
                open[depth++] = count_;
                push({.kind = EditKind::Open, .count = n});
                continue;
            }
            if (c == '/') {
                if (!counted) layout_error("bad slash");
                ++i;
                push({.kind = EditKind::Slash, .count = n});
                after_slash = true;
                continue;
            }
            ++i;
            Edit e{.count = n};
            switch (c) {
                case 'X':
                case 'x':
                    if (!counted) layout_error("X needs a count");
                    e.kind = EditKind::X;
                    break;
                case 'I':
                case 'i': e.kind = EditKind::I; break;
                case 'F':
                case 'f': e.kind = EditKind::F; break;
                case 'E':
                case 'e': e.kind = EditKind::E; break;
                case 'D':
                case 'd': e.kind = EditKind::D; break;
                case 'G':
                case 'g': e.kind = EditKind::G; break;
                case 'A':
                case 'a': e.kind = EditKind::A; break;
                default: layout_error("unknown edit in layout");
            }
            if (is_data(e.kind)) {
                has_data_ = true;
                const bool has_width = number(e.width);
                if (e.kind != EditKind::A) {
                    if (!has_width || e.width == 0) layout_error("edit needs a width");
                    if (e.kind != EditKind::I) {
                        if (i >= s.size() || s[i] != '.') layout_error("edit needs .d");
                        ++i;
                        if (!number(e.digits)) layout_error("edit needs .d");
                    }
                } else if (has_width && e.width == 0) {
                    layout_error("zero width");
                }
            }
            push(e);
            need_separator = true;
        }
        skip_blanks();
        if (i != s.size()) layout_error("text after the end of the layout");
        if (!outer_group) {
            reversion_ = 0;
            return;
        }
        // A walk that reverts into a group without a data edit would send records for ever.
        bool group_has_data = false;
        for (std::size_t k = reversion_; k < edits_[reversion_].link; ++k)
            group_has_data = group_has_data || is_data(edits_[k].kind);
        if (!group_has_data) layout_error("the group the layout reverts to holds no data edit");
    }
};

// Walks a layout for a write or a read: carries out the groups, the repeat counts, the
// reversion and the control edits, and hands out the data edits one at a time. The control
// edits go to a sink, the writer's record or the reader's line:
//   void skip(unsigned n);                nX
//   void literal(std::string_view text);  a literal
//   void no_advance();                    $: the current record goes out without its line end
//   bool next_record();                   / (n times for n/) and the end of the layout before
//                                         the walk reverts; false stops the walk
class LayoutWalker {
public:
    constexpr explicit LayoutWalker(const Layout& layout) : layout_(layout) {}

    // The data edit for the next value, after the control edits before it. The caller has a
    // value for it, so at the end of the layout the record ends and the walk goes on at the
    // reversion point. nullptr when the sink stopped the walk, or when the layout holds no
    // data edit to revert to (values left over for a layout without data edits).
    template <class Sink>
    constexpr const Edit* next_data(Sink& sink) {
        for (;;) {
            switch (walk(sink)) {
                case Met::data: return &layout_[pc_ - 1];
                case Met::stopped: return nullptr;
                case Met::end:
                    if (!sink.next_record() || !layout_.has_data()) return nullptr;
                    // The reversion point is the last group opened at the outer level, with its
                    // repeat count; a layout without groups reverts to its first edit.
                    pc_ = layout_.reversion();
                    break;
            }
        }
    }

    // After the last value: the control edits up to the next data edit or the end of the
    // layout are still carried out (a slash after the last field ends its record). False when
    // the sink stopped the walk.
    template <class Sink>
    constexpr bool finish(Sink& sink) {
        return walk(sink) != Met::stopped;
    }

    // Copies of the data edit just handed out that are still to come (rE: r - 1 after the
    // first), and taking n of them at once, as n calls of next_data would.
    constexpr unsigned repeats_left() const { return pending_; }
    constexpr void skip_repeats(unsigned n) { pending_ -= n; }

private:
    enum class Met : std::uint8_t { data, end, stopped };

    // Up to the next data edit (then layout_[pc_ - 1]) or the end of the layout.
    template <class Sink>
    constexpr Met walk(Sink& sink) {
        if (pending_ > 0) {  // the remaining copies of rE
            --pending_;
            return Met::data;
        }
        while (pc_ < layout_.size()) {
            const Edit& e = layout_[pc_++];
            switch (e.kind) {
                case EditKind::Open: left_[depth_++] = e.count; break;
                case EditKind::Close:
                    if (--left_[depth_ - 1] > 0)
                        pc_ = e.link + 1u;
                    else
                        --depth_;
                    break;
                case EditKind::X: sink.skip(e.count); break;
                case EditKind::Literal: sink.literal(layout_.literal(e)); break;
                case EditKind::Slash:
                    for (unsigned n = 0; n < e.count; ++n)
                        if (!sink.next_record()) return Met::stopped;
                    break;
                case EditKind::NoAdvance: sink.no_advance(); break;
                default: pending_ = e.count - 1u; return Met::data;
            }
        }
        return Met::end;
    }

    const Layout& layout_;
    std::size_t pc_ = 0;
    unsigned pending_ = 0;
    std::size_t depth_ = 0;
    std::array<std::uint16_t, Layout::MaxDepth> left_{};
};

// An argument of a write or read as the compile-time check sees it.
struct ArgumentShape {
    DataKind kind;
    std::size_t count;  // elements; UnknownCount for a span of dynamic extent
};
inline constexpr std::size_t UnknownCount = std::dynamic_extent;

// The layout walked against the arguments of a call, at compile time: an edit that does not
// take its argument's kind, or arguments left for a layout without data edits, break the
// build. Scalars and arrays of fixed extent are followed exactly, through repeats, groups and
// reversion. A span of dynamic extent has its length only at run time: the edit its first
// element meets must take its kind, and from there on the walk's position is unknown, so the
// arguments after it are left to the run-time check (IO-10).
consteval void check_arguments(const Layout& layout, std::span<const ArgumentShape> arguments) {
    struct NoSink {
        constexpr void skip(unsigned) {}
        constexpr void literal(std::string_view) {}
        constexpr void no_advance() {}
        constexpr bool next_record() { return true; }
    } sink;
    // Walked on a copy: the layout may be part of a constant still being built, whose address
    // the compiler cannot yet compare against.
    const Layout copy = layout;
    LayoutWalker walker(copy);
    for (const ArgumentShape& a : arguments) {
        const std::size_t n = a.count == UnknownCount ? 1 : a.count;
        for (std::size_t k = 0; k < n; ++k) {
            const Edit* e = walker.next_data(sink);
            if (e == nullptr) layout_error("arguments left over and no data edit in the layout");
            if (!takes(e->kind, a.kind)) {
                layout_error("edit does not take the kind of its argument");
            }
        }
        if (a.count == UnknownCount) return;
    }
}

}  // namespace ql
