// The record layer's reads and writes: fixed-format records by layout, free-form input and
// the free-form output of one double.
//
//   ql::write(f01, "(2X,I3,1X,I4,3(F10.5))", z, neq, x, y, z);
//   ql::read_free(ql::keyboard(), za);
//   if (ql::read(f08e, ql::on_error_end, "(10X,A19)", key) != ql::Outcome::normal) ...
//
// The typed front ends only gather their arguments into a small array of tagged values and
// call one routine each; every value is rendered or converted by the field edits.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <type_traits>

#include "common/channel.hpp"
#include "common/layout.hpp"

namespace ql {

// ---- Values written ----

// A text value is a std::string_view or a char array of fixed length (all its characters).
struct Value {
    enum class Kind : std::uint8_t { integer, real, single, text, integers, reals, singles };
    Kind kind;
    std::size_t count = 1;  // elements of an array value
    union {
        std::int32_t i;
        double d;
        float f;
        const char* chars;
        const std::int32_t* ints;
        const double* reals;
        const float* singles;
    };
    std::size_t length = 0;  // text length

    Value(std::int32_t v) : kind(Kind::integer), i(v) {}
    Value(double v) : kind(Kind::real), d(v) {}
    Value(float v) : kind(Kind::single), f(v) {}
    Value(std::string_view s) : kind(Kind::text), chars(s.data()), length(s.size()) {}
    template <std::size_t N>
    Value(const char (&s)[N]) : kind(Kind::text), chars(s), length(N) {}
    Value(std::span<const std::int32_t> a)
        : kind(Kind::integers), count(a.size()), ints(a.data()) {}
    Value(std::span<const double> a) : kind(Kind::reals), count(a.size()), reals(a.data()) {}
    Value(std::span<const float> a) : kind(Kind::singles), count(a.size()), singles(a.data()) {}
};

enum class Outcome : std::uint8_t;
enum class Branches : std::uint8_t;

// A write has no outcome to test: a failure of the device ends the program. The one
// exception passes an error branch and receives Outcome::error instead.
Outcome write_values(OutputChannel& channel, Branches branches, const Layout& layout,
                     std::span<const Value> values);

template <class... V>
Outcome write(OutputChannel& channel, Branches branches, const Layout& layout, const V&... values) {
    if constexpr (sizeof...(V) == 0) {
        return write_values(channel, branches, layout, {});
    } else {
        const Value list[] = {Value(values)...};
        return write_values(channel, branches, layout, list);
    }
}
template <class... V>
void write(OutputChannel& channel, const Layout& layout, const V&... values) {
    write(channel, Branches{}, layout, values...);
}

// One double in the 25-column free form.
void write_free(OutputChannel& channel, double value);

// ---- Variables read ----

// A text variable is a char array of fixed length; its length is its number of characters.
struct Variable {
    enum class Kind : std::uint8_t { integer, real, single, text };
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

template <class... V>
Outcome read(InputChannel& channel, Branches branches, const Layout& layout, V&&... vars) {
    if constexpr (sizeof...(V) == 0) {
        return read_values(channel, branches, layout, {});
    } else {
        const Variable list[] = {Variable(vars)...};
        return read_values(channel, branches, layout, list);
    }
}
template <class... V>
void read(InputChannel& channel, const Layout& layout, V&&... vars) {
    read(channel, Branches::none, layout, vars...);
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
