// The digits engine under the real edits: the decimal digits of a double cut at a given place
// and rounded half up from its exact binary value. Internal to edit_write.cpp; exposed so that
// the unit tests can hold each of its paths against an exact reference.
#pragma once

namespace ql::edit::detail {

// value = 0.d1d2...dn times 10 to the point, d1 at digits()[0]; digits past n are zeros, and
// n == 0 is a value that rounded to zero. From digits(), the ZerosBefore characters before
// d1 and the ZerosAfter after dn are '0', so that a run of digit places next to the held
// digits is one copy.
struct Digits {
    static constexpr int ZerosBefore = 8;
    static constexpr int ZerosAfter = 16;
    int n = 0;
    int point = 0;
    // The digits (at most 20) after ZerosBefore characters, and room past them for the
    // zeros after and block reads of up to 16 there.
    char text[ZerosBefore + 56];

    char* digits() { return text + ZerosBefore; }
    const char* digits() const { return text + ZerosBefore; }
};

// Where the cut falls: after `count` significant digits (E, D) or after the `count`-th digit
// behind the decimal point (F).
enum class Cut : unsigned char { significant, decimals };

// The engine: the digits of m (finite, at least zero) up to the cut, rounded half up from its
// exact value; past the 20th significant digit only zeros. Takes the first of the paths below
// that answers.
Digits digits(double m, Cut cut, int count);

// floor(log10 m), exactly, for m finite and above zero.
int exponent10(double m);

// The paths of digits(), fastest first.

// One product or quotient by an exact power of ten: cuts of up to 16 digits of values whose
// scaled integer part stays below 2^53. False (out unspecified) elsewhere.
bool digits_scaled(double m, Cut cut, int count, Digits& out);

// Integer part and binary fraction apart, the fraction times a power of ten in 128-bit
// integers: values from 1 to 2^53 whose cut keeps at most 16 digits after the point (counted
// up to the 20th significant digit). False (out unspecified) elsewhere.
bool digits_integer(double m, Cut cut, int count, Digits& out);

// One std::to_chars call at the cut's own precision and an exact tie test, for cuts of at
// most 19 digits; false (out unspecified) where that call cannot settle it.
bool digits_rounded(double m, Cut cut, int count, Digits& out);

// The first 20 significant digits of the exact value of m, then cut with rounding half up:
// answers every cut.
Digits digits20(double m, Cut cut, int count);

}  // namespace ql::edit::detail
