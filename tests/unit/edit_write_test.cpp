#include "common/edit_digits.hpp"
#include "common/edits.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using ql::edit::detail::Cut;
using ql::edit::detail::Digits;

double bits(std::uint64_t b) { return std::bit_cast<double>(b); }

const double inf = std::numeric_limits<double>::infinity();
const double nan_plus = bits(0x7ff8000000000000);   // quiet NaN, sign clear
const double nan_minus = bits(0xfff8000000000000);  // what 0/0 gives
const double snan_payload = bits(0x7ff0000000000001);
const double min_denormal = bits(0x0000000000000001);  // 4.94e-324

struct Field {
    char kind;
    int w;
    int d;
};

// "F6.2" -> {'F', 6, 2}; "I5" -> {'I', 5, 0}.
Field parse_edit(std::string_view edit) {
    const char* end = edit.data() + edit.size();
    Field f{edit[0], 0, 0};
    const auto r = std::from_chars(edit.data() + 1, end, f.w);
    if (r.ptr != end) std::from_chars(r.ptr + 1, end, f.d);
    return f;
}

// Runs one edit as written in a layout ("F6.2", "E14.6", "D20.10", "G14.6", "I5") and returns
// the field between bars. Guard characters around the field catch writes outside it.
template <typename T>
std::string render(std::string_view edit, T v) {
    const Field f = parse_edit(edit);
    std::string buf(std::size_t(f.w) + 2, '#');
    char* out = buf.data() + 1;
    if constexpr (std::is_same_v<T, std::int32_t>) {
        EXPECT_EQ(f.kind, 'I');
        ql::edit::integer(out, f.w, v);
    } else {
        switch (f.kind) {
            case 'F': ql::edit::fixed(out, f.w, f.d, v); break;
            case 'E': ql::edit::exponent(out, f.w, f.d, v, 'E'); break;
            case 'D': ql::edit::exponent(out, f.w, f.d, v, 'D'); break;
            case 'G': ql::edit::general(out, f.w, f.d, v); break;
            default: ADD_FAILURE() << "unknown edit " << edit;
        }
    }
    EXPECT_EQ(buf.front(), '#') << edit;
    EXPECT_EQ(buf.back(), '#') << edit;
    buf.front() = buf.back() = '|';
    return buf;
}

std::string render_free(double v) {
    std::string buf(ql::edit::FreeWidth + 2, '#');
    ql::edit::free_form(buf.data() + 1, v);
    EXPECT_EQ(buf.front(), '#');
    EXPECT_EQ(buf.back(), '#');
    buf.front() = buf.back() = '|';
    return buf;
}

struct Case {
    std::string_view edit;
    double value;
    std::string_view expected;
};

void check(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        EXPECT_EQ(render(c.edit, c.value), c.expected)
            << c.edit << " of " << std::bit_cast<std::uint64_t>(c.value) << " (bits)";
    }
}

struct IntCase {
    std::string_view edit;
    std::int32_t value;
    std::string_view expected;
};

TEST(EditWriteInteger, SignDigitsAndOverflow) {
    const std::vector<IntCase> cases = {
        {"I5", 42, "|   42|"},
        {"I1", 0, "|0|"},
        {"I3", -5, "| -5|"},
        {"I3", -99, "|-99|"},
        {"I3", 999, "|999|"},
        {"I3", -100, "|***|"},
        {"I3", -123, "|***|"},  // the digits alone fill the field: no room for the sign
        {"I3", 1000, "|***|"},
        {"I10", 2147483647, "|2147483647|"},
        {"I11", std::numeric_limits<std::int32_t>::min(), "|-2147483648|"},
        {"I10", std::numeric_limits<std::int32_t>::min(), "|**********|"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(render(c.edit, c.value), c.expected) << c.edit << " of " << c.value;
}

// Every width against the plain text: its digits in one word up to 10^8, longer ones apart.
TEST(EditWriteInteger, AgreesWithThePlainText) {
    std::mt19937_64 rng(0x15);
    std::vector<std::int32_t> values = {0,
                                        1,
                                        -1,
                                        99999999,
                                        -99999999,
                                        100000000,
                                        -100000000,
                                        std::numeric_limits<std::int32_t>::max(),
                                        std::numeric_limits<std::int32_t>::min()};
    for (int i = 0; i < 2000; ++i)
        values.push_back(std::int32_t(std::uint32_t(rng()) >> (rng() % 32)) * (i % 2 ? -1 : 1));
    for (const std::int32_t v : values) {
        const std::string text = std::to_string(v);
        for (int w = 1; w <= 12; ++w) {
            const std::string field = int(text.size()) > w
                                          ? std::string(std::size_t(w), '*')
                                          : std::string(std::size_t(w) - text.size(), ' ') + text;
            ASSERT_EQ(render("I" + std::to_string(w), v), "|" + field + "|") << v;
        }
    }
}

TEST(EditWriteFixed, RoundsHalfUpOnTheExactValue) {
    check({
        {"F10.5", 1.0, "|   1.00000|"},
        {"F10.5", -0.5, "|  -0.50000|"},
        {"F7.3", 123.4567, "|123.457|"},
        {"F5.2", 0.125, "| 0.13|"},  // exact tie goes up, not to even
        {"F5.2", -0.125, "|-0.13|"},
        {"F5.3", 0.0625, "|0.063|"},
        {"F6.2", 2.675, "|  2.67|"},   // the double lies below 2.675
        {"F6.2", 1.005, "|  1.00|"},   // likewise below
        {"F6.2", 2.345, "|  2.35|"},   // and this one above
        {"F6.3", 9.9996, "|10.000|"},  // carry adds a digit
        {"F5.1", 99.99, "|100.0|"},
        {"F4.0", 5.0, "|  5.|"},  // the point is written with no decimals
        {"F2.0", 0.5, "|1.|"},
        {"F10.5", min_denormal, "|   0.00000|"},
        // Past the 20th significant digit only zeros are shown.
        {"F30.5", 1e22, "| 10000000000000000000000.00000|"},
        {"F26.16", std::nextafter(1e6, 0.0), "|   999999.9999999998835800|"},
        {"F25.16", 1e-5, "|       0.0000100000000000|"},
    });
}

// The fields' texts are laid out in words of 8 and 16 characters: either side of those sizes,
// with the sign inside or just outside, in fields narrower than 8, up to 16 and wider.
TEST(EditWriteFixed, TextsEitherSideOfTheWordSizes) {
    check({
        {"F8.6", 0.5, "|0.500000|"},           // 8 characters: the whole word
        {"F8.6", -0.5, "|-.500000|"},          // the zero dropped for the sign
        {"F9.6", -0.5, "|-0.500000|"},         // the sign just in front of the word
        {"F10.5", 999.99999, "| 999.99999|"},  // 9 characters: the 16-character word
        {"F10.5", -999.99999, "|-999.99999|"},
        {"F16.14", 1.5, "|1.50000000000000|"},  // 16 characters: the whole block
        {"F17.14", -1.5, "|-1.50000000000000|"},
        {"F18.15", -1.5, "|-1.500000000000000|"},  // 17 characters, by the digits
        {"F5.1", -99.94, "|-99.9|"},
        {"F3.0", -5.0, "|-5.|"},
        {"F1.0", 0.4, "|.|"},
        {"F20.15", 3.3377362e-12, "|   0.000000000003338|"},  // more zeros than the digits hold
    });
}

TEST(EditWriteFixed, SignOfZero) {
    check({
        {"F5.2", -0.004, "| 0.00|"},
        {"F5.2", -0.005, "|-0.01|"},  // the double lies above the tie
        {"F5.2", -0.0, "| 0.00|"},
        {"F4.2", -0.001, "|0.00|"},
        {"F10.5", -min_denormal, "|   0.00000|"},
    });
}

TEST(EditWriteFixed, LeadingZeroDroppedOnlyToFit) {
    check({
        {"F3.2", 0.25, "|.25|"},
        {"F4.2", 0.25, "|0.25|"},
        {"F4.2", -0.25, "|-.25|"},
        {"F3.1", -0.5, "|-.5|"},
        {"F3.2", -0.001, "|.00|"},  // a rounded zero loses its minus first
        {"F3.2", 0.994, "|.99|"},
        {"F3.2", 0.999, "|***|"},  // rounds to 1.00, which has no zero to drop
        {"F2.2", 0.25, "|**|"},    // two columns short
    });
}

TEST(EditWriteFixed, Overflow) {
    check({
        {"F6.3", 123.4567, "|******|"},
        {"F4.1", 99.99, "|****|"},  // carry makes it one too wide
        {"F4.1", 99.94, "|99.9|"},
        {"F10.5", 1e300, "|**********|"},
        {"F10.5", -1e300, "|**********|"},
        {"F30.5", -1e300, "|******************************|"},  // past the early check
        {"F8.5", -10.0, "|********|"},
        {"F8.5", -9.0, "|-9.00000|"},
    });
}

TEST(EditWriteExponent, DigitsAndExponent) {
    check({
        {"D20.10", 2.9555317819538374, "|    0.2955531782D+01|"},
        {"D20.10", -0.0, "|    0.0000000000D+00|"},
        {"E14.6", 0.0, "|  0.000000E+00|"},
        {"E14.6", -1234.5678, "| -0.123457E+04|"},
        {"E14.6", 0.99999999, "|  0.100000E+01|"},  // carry raises the exponent
        {"E14.6", 0.5, "|  0.500000E+00|"},
        {"E14.6", 123456.5, "|  0.123457E+06|"},                // exact tie
        {"E14.6", 0x1p-10, "|  0.976563E-03|"},                 // exact tie 0.9765625
        {"E14.3", 2.675, "|     0.267E+01|"},                   // below the tie
        {"E32.25", 0.1, "| 0.1000000000000000055500000E+00|"},  // zeros after the 20th digit
    });
}

TEST(EditWriteExponent, ThreeDigitForm) {
    check({
        {"E14.6", 1.5e120, "|  0.150000+121|"},
        {"E14.6", 2.5e-150, "|  0.250000-149|"},
        {"E14.6", 1e99, "|  0.100000+100|"},
        {"E14.6", 9.9e98, "|  0.990000E+99|"},
        {"E14.6", 9.9999999e98, "|**************|"},  // chosen two-digit, rounds to exponent 100
        {"E14.6", 1e-100, "|  0.100000-099|"},
        {"E14.6", 1.0000001e-100, "|  0.100000E-99|"},
        {"E14.6", 1e-99, "|  0.100000E-98|"},
        {"E14.6", min_denormal, "|  0.494066-323|"},
        {"E14.6", bits(0x000fffffffffffff), "|  0.222507-307|"},  // largest denormal
        {"D14.6", -std::numeric_limits<double>::max(), "| -0.179769+309|"},
    });
}

TEST(EditWriteExponent, TextsEitherSideOfTheWordSizes) {
    check({
        {"E12.6", 0.5, "|0.500000E+00|"},     // "0." and six digits fill a word
        {"E13.7", -0.5, "|-.5000000E+00|"},   // seven, the zero dropped for the sign
        {"E14.7", -0.5, "|-0.5000000E+00|"},  // seven, all of them
        {"D20.10", -2.9555317819538374, "|   -0.2955531782D+01|"},
        {"E21.14", -1.0 / 3, "|-0.33333333333333E+00|"},  // fourteen digits
        {"E21.15", 1.0 / 3, "|0.333333333333333E+00|"},   // fifteen
        {"E8.1", -1e-9, "|-0.1E-08|"},
        {"E6.1", 1e9, "|.1E+10|"},
    });
}

TEST(EditWriteExponent, WidthAndLeadingZero) {
    check({
        {"E12.6", -1.0, "|-.100000E+01|"},
        {"E11.6", -1.0, "|***********|"},
        {"E11.6", 1.0, "|.100000E+01|"},
        {"E10.6", 1.0, "|**********|"},
        {"E13.6", -1.0, "|-0.100000E+01|"},
    });
}

TEST(EditWriteGeneral, FixedForm) {
    check({
        {"G14.6", 3.14159265, "|   3.14159    |"},
        {"G14.6", 0.0, "|  0.000000    |"},
        {"G14.6", -0.0, "|  0.000000    |"},
        {"G14.6", -3.5, "|  -3.50000    |"},
        {"G14.6", 0.1, "|  0.100000    |"},
        {"G14.6", 100000.0, "|   100000.    |"},
        {"G14.6", 999999.0, "|   999999.    |"},
        {"G14.6", 999999.9, "|  1000000.    |"},  // F10.0 of the value, carrying
        {"G14.6", 999999.5, "|  1000000.    |"},
        {"G14.6", -123456.7, "|  -123457.    |"},
        {"G14.6", 0.09999999, "|  0.100000    |"},  // f reaches 0.1
        {"G14.6", 0.0999995, "|  0.100000    |"},
        {"G14.6", 9.9999996, "|   10.0000    |"},  // k from f, not from |v|
        // 0.46543349999999999999644...: the seventh digit is a 4 however many nines follow.
        {"G14.6", 0.5 + -0.0345665, "|  0.465433    |"},
    });
}

TEST(EditWriteGeneral, ExponentForm) {
    check({
        {"G14.6", 1234567.0, "|  0.123457E+07|"},
        {"G14.6", 9999995.0, "|  0.100000E+08|"},
        {"G14.6", 0.05, "|  0.500000E-01|"},
        {"G14.6", 0.0999994, "|  0.999994E-01|"},
        {"G14.6", -2.5e-7, "| -0.250000E-06|"},
        {"G14.6", 1e99, "|  0.100000+100|"},
        {"G14.6", 1e-100, "|  0.100000E-99|"},  // f, not |v|, picks the two-digit form
        {"G14.6", 1e-120, "|**************|"},  // so -119 does not fit
        {"G14.6", min_denormal, "|**************|"},
    });
}

// k = floor(log10 f) exactly for every d: past 10^22 the powers of ten are no doubles, and
// 1e23 (99999999999999991611392) lies below 10^23.
TEST(EditWriteGeneral, MagnitudeExactForManyDigits) {
    check({
        {"G40.30", 1e23, "|     99999999999999991611000.0000000    |"},
        {"G40.30", std::nextafter(1e23, inf), "|     100000000000000008380000.000000    |"},
        {"G40.23", 1e23, "|            99999999999999991611000.    |"},
        {"G40.24", 1e24, "|           999999999999999983220000.    |"},
        {"G40.25", 1e22, "|          10000000000000000000000.00    |"},
        {"G40.30", 1e30, "|    0.100000000000000001980000000000E+31|"},
    });
}

// Rounding that reaches the next power of ten, and zeros of either sign, in each real edit.
TEST(EditWriteRounding, CarryIntoANewPowerAndSignedZero) {
    check({
        {"G14.6", 99999.96, "|  100000.0    |"},  // k = 4 from f, then F10.1 carries
        {"E14.6", 9.9999995, "|  0.100000E+02|"},
        {"E14.7", 9.9999995, "| 0.9999999E+01|"},  // the double lies below the tie
        {"F10.5", 9.999995, "|  10.00000|"},
        {"F10.5", -0.0, "|   0.00000|"},
        {"E14.6", -0.0, "|  0.000000E+00|"},
        {"D20.10", -0.0, "|    0.0000000000D+00|"},
    });
}

TEST(EditWriteGeneral, FieldTooNarrow) {
    check({
        {"G7.6", 1.0, "|*******|"},    // F3.6: more decimals than columns
        {"G4.1", 1.0, "|****|"},       // F0.x
        {"G8.3", -5.0, "|********|"},  // F4.2 overflows, and so do the blanks
        {"G9.3", -5.0, "|-5.00    |"},
    });
}

TEST(EditWriteNonFinite, InfAndNanInEveryRealEdit) {
    check({
        {"F8.1", inf, "|     inf|"},
        {"F8.1", -inf, "|    -inf|"},
        {"F4.1", nan_minus, "|-nan|"},
        {"F3.1", nan_minus, "|***|"},
        {"F3.1", inf, "|inf|"},
        {"E14.6", nan_plus, "|           nan|"},
        {"E14.6", snan_payload, "|           nan|"},
        {"D20.10", -inf, "|                -inf|"},
        {"E2.1", inf, "|**|"},
        {"G14.6", nan_plus, "|           nan|"},
        {"G14.6", -inf, "|          -inf|"},
        {"G3.1", nan_plus, "|nan|"},
    });
}

TEST(EditWriteFreeForm, FixedAndExponentForms) {
    const std::vector<std::pair<double, std::string_view>> cases = {
        {10.0, "|      10.0000000000000000|"},
        {0.0, "|       0.0000000000000000|"},
        {-0.0, "|       0.0000000000000000|"},
        {-min_denormal, "|       0.0000000000000000|"},
        {0.1, "|       0.1000000000000000|"},
        {-0.5, "|      -0.5000000000000000|"},
        {0x1p-11, "|       0.0004882812500000|"},
        {std::nextafter(0x1p-11, 0.0), "|  4.8828124999999995D-004|"},
        {0x1p-12, "|  2.4414062500000000D-004|"},
        {1e6, "|  1.0000000000000000D+006|"},
        {999999.5, "|  999999.5000000000000000|"},
        {std::nextafter(1e6, 0.0), "|  999999.9999999998835800|"},  // zeros after the 20th digit
        {123.456, "|     123.4560000000000031|"},
        // Digits 18-21 are 4999...: rounding the expansion first would carry into the 18th.
        {-1.14594e-6, "| -1.1459399999999999D-006|"},
        {1e10, "|  1.0000000000000000D+010|"},
        {-2.5e-5, "| -2.5000000000000001D-005|"},
        {-7.25e20, "| -7.2500000000000000D+020|"},
        {1e-300, "|  1.0000000000000000D-300|"},
        {std::numeric_limits<double>::min(), "|  2.2250738585072014D-308|"},
        {-std::numeric_limits<double>::max(), "| -1.7976931348623157D+308|"},
        // From 1 to 2^53 the digits come from the integer part and the binary fraction apart.
        {1424.95, "|    1424.9500000000000454|"},  // the 20th digit cut, not rounded (...4547)
        {-62098.9, "|  -62098.9000000000014550|"},
        {std::nextafter(1000.0, 0.0), "|     999.9999999999998863|"},
        {0x1p53 - 1, "|  9.0071992547409910D+015|"},
        {0x1p53, "|  9.0071992547409920D+015|"},
        {9999999.99999999995, "|  1.0000000000000000D+007|"},  // a carry into a new digit
        {-1234567.5, "| -1.2345675000000000D+006|"},
        {inf, "|                      inf|"},
        {-inf, "|                     -inf|"},
        {nan_minus, "|                     -nan|"},
    };
    for (const auto& [v, expected] : cases)
        EXPECT_EQ(render_free(v), expected) << std::bit_cast<std::uint64_t>(v) << " (bits)";
}

// ---- The shortest-digits path must agree with the 20-digit reference wherever it answers. ----

std::string normal_form(const Digits& x) {
    int n = x.n;
    while (n > 0 && x.digits()[n - 1] == '0') --n;
    if (n == 0) return "0";
    return std::string(x.digits(), std::size_t(n)) + "e" + std::to_string(x.point);
}

double from_text(const std::string& t) {
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

TEST(EditWriteDigits, RoundedPathAgreesWithTwentyDigitPath) {
    std::mt19937_64 rng(0x5eed1234);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto decimal_text = [&](int ndigits, bool tie) {
        std::string t(1, char('0' + uniform(1, 9)));
        t += '.';
        for (int i = 1; i < ndigits; ++i) t += char('0' + uniform(0, 9));
        if (tie) t.back() = '5';
        return t + "e" + std::to_string(uniform(-30, 30) * (uniform(0, 9) == 0 ? 10 : 1));
    };

    long answered = 0;
    long cases = 0;
    for (int i = 0; i < 400000; ++i) {
        double m = 0;
        const int kind = uniform(0, 4);
        switch (kind) {
            case 0:  // any finite positive double, denormals included
                m = bits(rng() & 0x7fefffffffffffffULL);
                break;
            case 1:  // short decimals, as read from grid text
                m = from_text(decimal_text(uniform(1, 17), false));
                break;
            case 2: {  // next to a decimal tie
                m = from_text(decimal_text(uniform(2, 16), true));
                for (int s = uniform(-3, 3); s != 0; s += s < 0 ? 1 : -1)
                    m = std::nextafter(m, s < 0 ? 0.0 : inf);
                break;
            }
            case 3:  // small odd multiples of powers of two: exact ties at some cut, left or right
                     // of the point
                m = std::ldexp(double(2 * uniform(0, 99999) + 1), uniform(-40, 20));
                break;
            default:  // next to a power of ten
                m = from_text("1e" + std::to_string(uniform(-300, 300)));
                for (int s = uniform(-3, 3); s != 0; s += s < 0 ? 1 : -1)
                    m = std::nextafter(m, s < 0 ? 0.0 : inf);
                break;
        }
        if (!(m > 0) || !std::isfinite(m)) continue;
        const int keep = uniform(-2, 21);
        const bool significant = uniform(0, 1) == 0;
        const Cut cut = significant ? Cut::significant : Cut::decimals;
        const int count = significant ? keep : keep - int(std::floor(std::log10(m))) - 1;
        // The cuts the edits make: 2 to 19 significant digits, or 0 to 20 decimals of a value
        // below 1e17 keeping at most 19 digits. A result "1000..." goes to the reference, which
        // next to a power of ten is the rule.
        const bool usual = kind != 4 && keep >= 2 && keep <= 19 &&
                           (significant || (count >= 0 && count <= 20 && m < 1e17));
        cases += usual;
        Digits fast;
        if (!ql::edit::detail::digits_rounded(m, cut, count, fast)) continue;
        answered += usual;
        const Digits ref = ql::edit::detail::digits20(m, cut, count);
        ASSERT_EQ(normal_form(fast), normal_form(ref))
            << "bits " << std::bit_cast<std::uint64_t>(m)
            << (significant ? " significant " : " decimals ") << count;
    }
    // The fast path must carry nearly every usual cut, or it is not worth having.
    EXPECT_GT(answered, cases - cases / 100) << answered << " of " << cases;
}

// digits20 converts the full expansion only where 24 rounded digits cannot settle the first 20;
// held against the full expansion every time, on values whose expansions are short or long.
TEST(EditWriteDigits, TwentyDigitPathIsTheTruncatedExpansion) {
    auto full = [](double m, Cut cut, int count) {
        char text[800];
        const char* end =
            std::to_chars(text, text + sizeof text, m, std::chars_format::scientific, 766).ptr;
        const char* e = std::find(static_cast<const char*>(text), end, 'e');
        std::string digits = std::string(1, text[0]) + std::string(text + 2, 19);
        int point = 0;
        std::from_chars(e + 1 + (e[1] == '+'), end, point);
        ++point;
        int keep = cut == Cut::significant ? count : point + count;
        if (keep >= 20) keep = 20;
        if (keep < 0) return std::string("0");
        bool up = keep < 20 && digits[std::size_t(keep)] >= '5';
        digits.resize(std::size_t(keep));
        for (int i = keep - 1; up && i >= 0; --i) {
            if (digits[std::size_t(i)] == '9') {
                digits[std::size_t(i)] = '0';
            } else {
                ++digits[std::size_t(i)];
                up = false;
            }
        }
        if (up) {
            digits.insert(digits.begin(), '1');
            ++point;
        }
        while (!digits.empty() && digits.back() == '0') digits.pop_back();
        return digits.empty() ? std::string("0") : digits + "e" + std::to_string(point);
    };
    // Exact expansions whose 21st to 25th digits are 9999 and 5: rounded to 24 digits they
    // carry into the 20th (21387140.050113607197|99995..., 5114381.8878328287973|99997...).
    for (const double m :
         {std::ldexp(5741066691888109.0, -28), std::ldexp(5491525736874185.0, -30)})
        for (const int count : {19, 20})
            EXPECT_EQ(normal_form(ql::edit::detail::digits20(m, Cut::significant, count)),
                      full(m, Cut::significant, count));
    std::mt19937_64 rng(0xd1915);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    for (int i = 0; i < 20000; ++i) {
        double m = 0;
        switch (uniform(0, 2)) {
            case 0: m = bits(rng() & 0x7fefffffffffffffULL); break;
            case 1: m = std::ldexp(double(rng() >> uniform(11, 60) | 1), uniform(-80, 80)); break;
            default: m = double(uniform(1, 999999)) / double(uniform(1, 1000)); break;
        }
        if (!(m > 0)) continue;
        const Cut cut = uniform(0, 1) == 0 ? Cut::significant : Cut::decimals;
        const int count = uniform(0, 24);
        ASSERT_EQ(normal_form(ql::edit::detail::digits20(m, cut, count)), full(m, cut, count))
            << "bits " << std::bit_cast<std::uint64_t>(m) << " count " << count;
    }
}

TEST(EditWriteDigits, RoundedPathTiesAndDeclines) {
    struct Row {
        double m;
        Cut cut;
        int count;
        const char* digits;  // normal form, or nullptr where the path declines
    };
    const Row rows[] = {
        {2.675, Cut::decimals, 2, "267e1"},        // just below the tie it reads as
        {0.0078125, Cut::decimals, 6, "7813e-2"},  // 2^-7: an exact tie, rounded up
        {0.5, Cut::decimals, 0, "1e1"},
        {2.5, Cut::decimals, 0, "3e1"},               // to even would give 2
        {0x1p-10, Cut::significant, 6, "976563e-3"},  // 0.0009765625
        {125.0, Cut::significant, 2, "13e3"},         // a tie left of the point
        {250.0, Cut::significant, 2, "25e3"},
        {2500.0, Cut::significant, 1, "3e4"},
        {1.2345675, Cut::significant, 6, "123457e1"},
        {9.9999999, Cut::significant, 3, nullptr},  // carries to 1.00e1: the cut moves
        {0.1, Cut::significant, 20, nullptr},       // the 20-digit truncation
        {1e17, Cut::decimals, 2, nullptr},
        {123456.0, Cut::decimals, 16, nullptr},  // cut at the 22nd digit
    };
    for (const Row& r : rows) {
        Digits x;
        const bool answered = ql::edit::detail::digits_rounded(r.m, r.cut, r.count, x);
        if (r.digits == nullptr) {
            EXPECT_FALSE(answered) << r.m << " " << r.count;
        } else {
            ASSERT_TRUE(answered) << r.m << " " << r.count;
            EXPECT_EQ(normal_form(x), r.digits) << r.m << " " << r.count;
            EXPECT_EQ(normal_form(ql::edit::detail::digits20(r.m, r.cut, r.count)), r.digits);
        }
    }
}

// The general edit counts divisions by 10 with compares against the exact powers of ten; the
// divisions are monotone, so agreement at the largest double below each power proves it.
TEST(EditWriteGeneral, DivisionCountIsTheExactPowerCompare) {
    auto divisions = [](double f) {
        int k = -1;
        for (double g = f; g >= 1; g /= 10) ++k;
        return k;
    };
    double power = 1;
    for (int j = 0; j <= 22; ++j, power *= 10) {
        EXPECT_EQ(divisions(power), j);
        EXPECT_EQ(divisions(std::nextafter(power, 0.0)), j - 1) << j;
    }
}

}  // namespace
