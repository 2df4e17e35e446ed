// Decimal digits of a double as the real edits show them. Internal to edit_write.cpp; exposed
// so that the unit tests can hold the fast path against the reference path.
#pragma once

namespace ql::edit::detail {

// value = 0.d1d2...dn times 10 to the point, d1 at digits()[0]; digits past n are zeros, and
// n == 0 is a value that rounded to zero.
struct Digits {
    int n = 0;
    int point = 0;
    char text[32];  // std::to_chars text, its first digit moved over the point

    char* digits() { return text + 1; }
    const char* digits() const { return text + 1; }
};

// Where the cut falls: after `count` significant digits (E, D) or after the `count`-th digit
// behind the decimal point (F).
enum class Cut : unsigned char { significant, decimals };

// Reference: the first 20 significant digits of the exact value of m, then cut with rounding
// half up. m is finite and above zero.
Digits digits20(double m, Cut cut, int count);

// The same result from one std::to_chars call at the cut's own precision, for cuts of at most
// 19 digits; false (out unspecified) where that call cannot settle it.
bool digits_rounded(double m, Cut cut, int count, Digits& out);

// digits_rounded where it answers, otherwise digits20.
Digits digits(double m, Cut cut, int count);

}  // namespace ql::edit::detail
