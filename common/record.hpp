// The record layer's reads and writes: fixed-format records by layout, free-form input and
// the free-form output of one double.
//
//   ql::write(f01, "(2X,I3,1X,I4,3(F10.5))", z, neq, x, y, z);
//   ql::read_free(ql::keyboard(), za);
//   if (ql::read(f08e, ql::on_error_end, "(10X,A19)", key) != ql::Outcome::normal) ...
//
// A layout's type carries the types of its call's arguments, so the compiler checks the two
// against each other. The typed front ends only gather their arguments into a small array of
// tagged values and call one routine each; every value is rendered or converted by the field
// edits.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>
#include <utility>

#include "common/channel.hpp"
#include "common/layout.hpp"

namespace ql {

// ---- Layouts checked against their arguments ----

namespace detail {

template <class T>
inline constexpr bool unsupported = false;

// The kind and element count of an argument type, as Value and Variable take it.
template <class T>
consteval ArgumentShape shape_of() {
    using U = std::remove_cv_t<T>;
    if constexpr (std::is_array_v<T> &&
                  std::is_same_v<std::remove_cv_t<std::remove_extent_t<T>>, char>) {
        return {DataKind::text, 1};
    } else if constexpr (std::is_convertible_v<T&, std::string_view>) {
        return {DataKind::text, 1};
    } else if constexpr (std::is_same_v<U, std::int32_t>) {
        return {DataKind::integer, 1};
    } else if constexpr (std::is_same_v<U, double>) {
        return {DataKind::real, 1};
    } else if constexpr (std::is_same_v<U, float>) {
        return {DataKind::single, 1};
    } else if constexpr (requires { std::span(std::declval<T&>()); }) {
        using S = decltype(std::span(std::declval<T&>()));
        using E = std::remove_cv_t<typename S::element_type>;
        constexpr std::size_t count = S::extent == std::dynamic_extent ? UnknownCount : S::extent;
        if constexpr (std::is_same_v<E, std::int32_t>) {
            return {DataKind::integer, count};
        } else if constexpr (std::is_same_v<E, double>) {
            return {DataKind::real, count};
        } else if constexpr (std::is_same_v<E, float>) {
            return {DataKind::single, count};
        } else {
            static_assert(unsupported<T>, "arrays hold 32-bit integers, doubles or floats");
        }
    } else {
        static_assert(unsupported<T>, "not a kind of value the record layer writes or reads");
    }
}

}  // namespace detail

// A layout whose type carries the types of the arguments it is used with, as write and read
// take it (through std::type_identity_t, so the layout plays no part in deducing them): its
// consteval constructor parses the layout and walks it against their kinds (check_arguments).
template <class... Args>
class LayoutFor {
public:
    template <std::size_t N>
    consteval LayoutFor(const char (&s)[N]) : layout_(s) {
        const std::array<ArgumentShape, sizeof...(Args)> shapes = {detail::shape_of<Args>()...};
        check_arguments(layout_, shapes);
    }
    constexpr const Layout& layout() const { return layout_; }

private:
    Layout layout_;
};

// ---- Values written ----

// A value written, seen where it lies: a scalar or an array of one kind.
//
// A text value is a std::string_view or a char array. A char[N] is a record text (filled by
// reads) and keeps all N characters, whatever they hold. A const char[N] is a string literal
// when its last character is a NUL, which is then no part of the text; otherwise it is a
// record text seen through a const path and keeps all N. record_text(text) passes a record
// text of all its N characters even when the last one is a NUL.
struct Value {
    DataKind kind;
    std::size_t count = 1;  // elements
    union {
        const std::int32_t* ints;
        const double* reals;
        const float* singles;
        const char* chars;
    };
    std::size_t length = 0;  // text length

    Value(const std::int32_t& v) : kind(DataKind::integer), ints(&v) {}
    Value(const double& v) : kind(DataKind::real), reals(&v) {}
    Value(const float& v) : kind(DataKind::single), singles(&v) {}
    // No temporaries: a number converted, or given as an rvalue, would be gone before the
    // write that the value is for.
    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    Value(const T&) = delete;
    Value(std::int32_t&&) = delete;
    Value(double&&) = delete;
    Value(float&&) = delete;
    Value(std::string_view s) : kind(DataKind::text), chars(s.data()), length(s.size()) {}
    template <std::size_t N>
    Value(const char (&s)[N])
        : kind(DataKind::text), chars(s), length(N > 0 && s[N - 1] == '\0' ? N - 1 : N) {}
    template <std::size_t N>
    Value(char (&s)[N]) : kind(DataKind::text), chars(s), length(N) {}
    Value(std::span<const std::int32_t> a)
        : kind(DataKind::integer), count(a.size()), ints(a.data()) {}
    Value(std::span<const double> a) : kind(DataKind::real), count(a.size()), reals(a.data()) {}
    Value(std::span<const float> a) : kind(DataKind::single), count(a.size()), singles(a.data()) {}
};

// A record text seen through a const path, as a text value of all its N characters.
template <std::size_t N>
constexpr std::string_view record_text(const char (&text)[N]) {
    return {text, N};
}

enum class Outcome : std::uint8_t;
enum class Branches : std::uint8_t;

// A write has no outcome to test: a failure of the device ends the program. The one
// exception passes an error branch and receives Outcome::error instead.
Outcome write_values(OutputChannel& channel, Branches branches, const Layout& layout,
                     std::span<const Value> values);

namespace detail {
template <class... V>
Outcome write_list(OutputChannel& channel, Branches branches, const Layout& layout, V&... values) {
    if constexpr (sizeof...(V) == 0) {
        return write_values(channel, branches, layout, {});
    } else {
        const Value list[] = {Value(values)...};
        return write_values(channel, branches, layout, list);
    }
}
}  // namespace detail

// The layout of a call, checked against the call's argument types (as values: a layout kept
// for later calls names them without const or reference, e.g. LayoutFor<std::int32_t, double>).
template <class... V>
using LayoutOfCall = std::type_identity_t<LayoutFor<std::remove_cvref_t<V>...>>;

template <class... V>
Outcome write(OutputChannel& channel, Branches branches, const LayoutOfCall<V...>& layout,
              V&&... values) {
    return detail::write_list(channel, branches, layout.layout(), values...);
}
template <class... V>
void write(OutputChannel& channel, const LayoutOfCall<V...>& layout, V&&... values) {
    detail::write_list(channel, Branches{}, layout.layout(), values...);
}

// One double in the 25-column free form.
void write_free(OutputChannel& channel, double value);

// ---- Variables read ----

// A variable read: a scalar or an array of one kind. A text variable is a char array of fixed
// length; its length is its number of characters.
struct Variable {
    using Kind = DataKind;
    Kind kind;
    std::size_t count;  // elements; 1 for a scalar
    void* target;
    std::size_t length = 0;  // characters of one text element

    Variable(std::int32_t& v) : kind(Kind::integer), count(1), target(&v) {}
    Variable(double& v) : kind(Kind::real), count(1), target(&v) {}
    Variable(float& v) : kind(Kind::single), count(1), target(&v) {}
    template <std::size_t N>
    Variable(char (&s)[N]) : kind(Kind::text), count(1), target(s), length(N) {}
    Variable(std::span<std::int32_t> a) : kind(Kind::integer), count(a.size()), target(a.data()) {}
    Variable(std::span<double> a) : kind(Kind::real), count(a.size()), target(a.data()) {}
    Variable(std::span<float> a) : kind(Kind::single), count(a.size()), target(a.data()) {}
};

// The outcome of a read, and the branches that the caller has for it.
enum class Outcome : std::uint8_t { normal, error, end };
enum class Branches : std::uint8_t { none = 0, error = 1, end = 2, error_end = 3 };
inline constexpr Branches on_error = Branches::error;
inline constexpr Branches on_end = Branches::end;
inline constexpr Branches on_error_end = Branches::error_end;

// A read takes the branches the caller gives; an outcome without its branch is fatal. With
// only an error branch, the end of the file takes the error branch too.
Outcome read_values(InputChannel& channel, Branches branches, const Layout& layout,
                    std::span<const Variable> variables);
Outcome read_free_values(InputChannel& channel, Branches branches,
                         std::span<const Variable> variables);

namespace detail {
template <class... V>
Outcome read_list(InputChannel& channel, Branches branches, const Layout& layout, V&... vars) {
    if constexpr (sizeof...(V) == 0) {
        return read_values(channel, branches, layout, {});
    } else {
        const Variable list[] = {Variable(vars)...};
        return read_values(channel, branches, layout, list);
    }
}
}  // namespace detail

template <class... V>
Outcome read(InputChannel& channel, Branches branches, const LayoutOfCall<V...>& layout,
             V&&... vars) {
    return detail::read_list(channel, branches, layout.layout(), vars...);
}
template <class... V>
void read(InputChannel& channel, const LayoutOfCall<V...>& layout, V&&... vars) {
    detail::read_list(channel, Branches::none, layout.layout(), vars...);
}

template <class... V>
Outcome read_free(InputChannel& channel, Branches branches, V&&... vars) {
    if constexpr (sizeof...(V) == 0) {
        return read_free_values(channel, branches, {});
    } else {
        const Variable list[] = {Variable(vars)...};
        return read_free_values(channel, branches, list);
    }
}
template <class... V>
void read_free(InputChannel& channel, V&&... vars) {
    read_free(channel, Branches::none, vars...);
}

}  // namespace ql
