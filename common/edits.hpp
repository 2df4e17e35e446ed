// Rendering and conversion of single values: the field-level half of the record layer.
// Nothing here knows about layouts, records or channels; the layout walker hands each
// data edit its width and digits and a place to put its characters.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <string_view>

namespace ql::edit {

// ---- Output: each function writes exactly w characters at out (w >= 1). ----

// Iw: right-justified decimal, "-" for negatives, asterisks when it does not fit.
void integer(char* out, int w, std::int32_t v);

// Fw.d: fixed point, half-up rounding of the decimal digits, no minus on a rounded zero,
// leading "0" dropped when that is the only way to fit, asterisks otherwise.
void fixed(char* out, int w, int d, double v);

// Ew.d (letter 'E') and Dw.d (letter 'D'): 0.ddd...E+xx; three-digit exponent without the
// letter for |v| >= 1e99 or 0 < |v| <= 1e-100.
void exponent(char* out, int w, int d, double v, char letter);

// Gw.d: F(w-4).(d-k-1) followed by four blanks, or Ew.d, chosen by magnitude.
void general(char* out, int w, int d, double v);

// Free-form output of one double: exactly FreeWidth characters.
inline constexpr int FreeWidth = 25;
void free_form(char* out, double v);

// A real edit as a run of fields takes it: F, E (or D, by its letter) or G, width and digits.
struct RealEdit {
    enum class Form : std::uint8_t { fixed, exponent, general };
    Form form;
    char letter;  // the exponent form's 'E' or 'D'
    int w;
    int d;
};

// n doubles through one real edit, field after field from out (n w characters), as the
// functions above write them one at a time; what the edit fixes is worked out once for the run.
void reals(char* out, const RealEdit& edit, const double* values, std::size_t n);

// ---- Input: conversion of one numeric field or free-form token. ----

enum class Status : std::uint8_t {
    ok,
    bad_character,  // IO-07
    int_overflow,   // IO-37
    real_range,     // IO-38
};

// Iw field or integer token: blanks ignored (all blank reads 0), optional sign, digits.
Status read_integer(std::string_view text, std::int32_t& out);

// A real number read by scan_real: its value, and what the free-form reader needs of its form.
// Only status and negative are set when what was taken is no number.
struct RealText {
    double value = 0.0;        // when status is ok
    std::uint64_t digits = 0;  // the mantissa's digits as an integer, when fits
    // ok or real_range for a number; bad_character when what was taken is no number.
    Status status = Status::bad_character;
    bool negative = false;
    bool fits = false;     // at most 19 significant digits, all of them held in digits
    bool integer = false;  // neither point nor exponent, as in a repeat count
    bool wide = false;     // the exponent letter was D or Q
};

// Scans the real number that starts at first, which holds no blanks: optional sign, digits
// with at most one point, optional exponent (E, D or Q in either case followed by an
// optionally signed integer, or a sign alone followed by the integer); without a point the
// last d digits are the fraction. Returns the position after what it took. A number is
// converted from its first 20 significant digits to the nearest double; a magnitude beyond
// the largest double, and a non-zero value that rounds to a denormal or to zero, are
// real_range.
const char* scan_real(const char* first, const char* last, int d, RealText& out);

// scan_real's common case alone, with d = 0, for a number that is in range: the end of what
// it took and the value, returned in registers. end is nullptr, for scan_real to take, when
// the text is of another form (or the number out of range). The common case: an optional
// sign, one to seven digits with the point (if any) among the first eight characters after
// the sign, and an E, D or Q exponent of one to three digits, or none, in a text of at least
// ten characters.
struct QuickReal {
    const char* end;
    double value;
};
QuickReal scan_quick(const char* first, const char* last);

// Fw.d / Dw.d / Ew.d field or real token (d = 0 for tokens): blanks ignored, then scanned and
// converted by scan_real; anything else in the text is bad_character.
Status read_double(std::string_view text, int d, double& out);

// As read_double, then rounded to single precision; magnitudes above the largest single
// are out of range unless written with the exponent letter D or Q.
Status read_single(std::string_view text, int d, float& out);

namespace detail {

// The powers of ten the edits compute with: 10^k for k = 0 to 22 are exactly doubles
// (5^22 < 2^53), and 10^0 to 10^19 are 64-bit integers.
inline constexpr int ExactPow10Max = 22;
inline constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                   1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                   1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
static_assert(std::size(Pow10) == ExactPow10Max + 1);
inline constexpr auto Pow10Int = [] {
    std::array<std::uint64_t, 20> t{};
    std::uint64_t p = 1;
    for (std::uint64_t& x : t) {
        x = p;
        p *= 10;  // past 10^19 it wraps, and is not kept
    }
    return t;
}();

// Eight characters at p as one word, the first in the lowest byte. The scanner and the
// free-form reader take characters eight at a time on little-endian targets only.
inline constexpr bool EightAtATime = std::endian::native == std::endian::little;
inline std::uint64_t load8(const char* p) {
    std::uint64_t x;
    std::memcpy(&x, p, sizeof x);
    return x;
}

}  // namespace detail

}  // namespace ql::edit
