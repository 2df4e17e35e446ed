// Record layouts: the edit-list notation, parsed at compile time.
//
// A layout is written as its own text, for example "(2X,I3,1X,I4,3F10.5)"; the consteval
// constructor turns it into a flat list of edits, so a malformed layout breaks the build and
// nothing is parsed at run time. LayoutWalker walks such a list for the writer and the reader.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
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
    End,        // walker only: the end of the layout was reached
};

constexpr bool is_data(EditKind k) { return k <= EditKind::A; }

struct Edit {
    EditKind kind = EditKind::End;
    std::uint16_t count = 1;   // r of rE and r(...), n of nX and n/
    std::uint16_t width = 0;   // w; 0 for A without a width
    std::uint16_t digits = 0;  // d
    std::uint16_t link = 0;    // Open: index of its Close; Close: index of its Open
    std::uint16_t text = 0;    // Literal: offset of the text in the layout string
    std::uint16_t length = 0;  // Literal: length of the text
};

// Called only from the consteval parser: reaching it makes the layout a compile-time error.
void layout_syntax_error(const char* what);

class Layout {
public:
    static constexpr std::size_t max_edits = 96;
    static constexpr std::size_t max_depth = 8;

    template <std::size_t N>
    consteval Layout(const char (&s)[N]) : text_(s) {
        parse(std::string_view(s, N - 1));
    }

    const Edit& operator[](std::size_t i) const { return edits_[i]; }
    std::size_t size() const { return count_; }
    std::size_t reversion() const { return reversion_; }
    bool has_data() const { return has_data_; }
    std::string_view literal(const Edit& e) const { return {text_ + e.text, e.length}; }

private:
    const char* text_;
    std::array<Edit, max_edits> edits_{};
    std::uint16_t count_ = 0;
    std::uint16_t reversion_ = 0;  // where the walk goes on when values remain at the end
    bool has_data_ = false;

    static constexpr bool digit(char c) { return c >= '0' && c <= '9'; }

    consteval void push(Edit e) {
        if (count_ == max_edits) layout_syntax_error("layout has too many edits");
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
                if (v > 1024) layout_syntax_error("number in layout too large");
            }
            out = static_cast<std::uint16_t>(v);
            return true;
        };

        skip_blanks();
        if (i >= s.size() || s[i] != '(') layout_syntax_error("layout must start with '('");
        ++i;
        std::array<std::uint16_t, max_depth> open{};  // indices of the open groups
        std::size_t depth = 0;
        bool closed = false;
        bool outer_group = false;
        bool need_separator = false;  // an item was just read; a comma, ')' or '/' follows
        bool after_slash = false;     // a comma may follow a slash or $, but need not

        while (!closed) {
            skip_blanks();
            if (i >= s.size()) layout_syntax_error("layout is not closed");
            char c = s[i];
            if (c == ',') {
                if (!need_separator && !after_slash)
                    layout_syntax_error("misplaced comma in layout");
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
            if (need_separator) layout_syntax_error("missing comma in layout");
            if (c == '"') {
                const std::size_t start = ++i;
                while (i < s.size() && s[i] != '"') ++i;
                if (i >= s.size()) layout_syntax_error("unterminated literal in layout");
                push({.kind = EditKind::Literal,
                      .text = static_cast<std::uint16_t>(start),
                      .length = static_cast<std::uint16_t>(i - start)});
                ++i;
                need_separator = true;
                continue;
            }
            std::uint16_t n = 1;
            const bool counted = number(n);
            if (counted && n == 0) layout_syntax_error("zero count in layout");
            skip_blanks();
            if (i >= s.size()) layout_syntax_error("layout is not closed");
            c = s[i];
            if (c == '(') {
                ++i;
                if (depth == max_depth) layout_syntax_error("groups nested too deeply");
                if (depth == 0) {
                    reversion_ = count_;
                    outer_group = true;
                }
                open[depth++] = count_;
                push({.kind = EditKind::Open, .count = n});
                continue;
            }
            if (c == '/') {
                if (!counted) layout_syntax_error("bad slash");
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
                    if (!counted) layout_syntax_error("X needs a count");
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
                default: layout_syntax_error("unknown edit in layout");
            }
            if (is_data(e.kind)) {
                has_data_ = true;
                const bool has_width = number(e.width);
                if (e.kind != EditKind::A) {
                    if (!has_width || e.width == 0) layout_syntax_error("edit needs a width");
                    if (e.kind != EditKind::I) {
                        if (i >= s.size() || s[i] != '.') layout_syntax_error("edit needs .d");
                        ++i;
                        if (!number(e.digits)) layout_syntax_error("edit needs .d");
                    }
                } else if (has_width && e.width == 0) {
                    layout_syntax_error("zero width");
                }
            }
            push(e);
            need_separator = true;
        }
        skip_blanks();
        if (i != s.size()) layout_syntax_error("text after the end of the layout");
        if (!outer_group) reversion_ = 0;
    }
};

// Walks a layout edit by edit: carries out the groups, the repeat counts and the reversion,
// and hands out data edits one at a time and control edits (X, literal, slash, $) as they come.
class LayoutWalker {
public:
    struct Step {
        EditKind kind;
        std::uint16_t count;  // X: columns; Slash: records
        std::uint16_t width;
        std::uint16_t digits;
        const Edit* edit;
    };

    explicit LayoutWalker(const Layout& layout) : layout_(layout) {}

    // The next edit; EditKind::End when the end of the layout is reached (the walk then goes
    // on at the reversion point on the next call).
    Step next() {
        for (;;) {
            if (pending_ > 0) {  // the remaining copies of rE
                --pending_;
                return step(layout_[pc_ - 1]);
            }
            if (pc_ == layout_.size()) {
                // The reversion point is the last group opened at the outer level, with its
                // repeat count; a layout without groups reverts to its first edit.
                pc_ = layout_.reversion();
                depth_ = 0;
                return {EditKind::End, 0, 0, 0, nullptr};
            }
            const std::size_t at = pc_++;
            const Edit& e = layout_[at];
            switch (e.kind) {
                case EditKind::Open: left_[depth_++] = e.count; break;
                case EditKind::Close:
                    if (--left_[depth_ - 1] > 0)
                        pc_ = e.link + 1u;
                    else
                        --depth_;
                    break;
                default:
                    if (is_data(e.kind)) pending_ = e.count - 1u;
                    return step(e);
            }
        }
    }

    // Copies of the data edit just handed out that are still to come (rE: r - 1 after the
    // first), and taking n of them at once, as n calls of next() would.
    unsigned repeats_left() const { return pending_; }
    void skip_repeats(unsigned n) { pending_ -= n; }

private:
    static Step step(const Edit& e) { return {e.kind, e.count, e.width, e.digits, &e}; }

    const Layout& layout_;
    std::size_t pc_ = 0;
    unsigned pending_ = 0;
    std::size_t depth_ = 0;
    std::array<std::uint16_t, Layout::max_depth> left_{};
};

}  // namespace ql
