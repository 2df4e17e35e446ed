#include "common/edits.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <ostream>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace ql::edit {
// Readable statuses in failure messages (internal linkage: other tests may print them too).
static void PrintTo(Status s, std::ostream* os) {
    static const char* const names[] = {"ok", "bad_character", "int_overflow", "real_range"};
    *os << names[static_cast<int>(s)];
}
}  // namespace ql::edit

using namespace std::string_view_literals;
using ql::edit::Status;

namespace {

constexpr Status ok = Status::ok;
constexpr Status bad = Status::bad_character;
constexpr Status ovf = Status::int_overflow;
constexpr Status range = Status::real_range;

// Case texts are written between bars so that blanks are visible: "|  -12 |".
std::string_view unbar(std::string_view t) {
    EXPECT_TRUE(t.size() >= 2 && t.front() == '|' && t.back() == '|') << t;
    return t.substr(1, t.size() - 2);
}

struct IntCase {
    std::string_view text;
    Status status;
    std::int32_t value = 0;
};

struct RealCase {
    std::string_view text;
    int d;
    Status status;
    double value = 0.0;
};

struct SingleCase {
    std::string_view text;
    int d;
    Status status;
    float value = 0.0f;
};

constexpr std::int32_t IntSentinel = -777;
constexpr double Sentinel = -777.25;

void check_integer(const std::vector<IntCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text));
        std::int32_t v = IntSentinel;
        EXPECT_EQ(ql::edit::read_integer(unbar(c.text), v), c.status);
        EXPECT_EQ(v, c.status == ok ? c.value : IntSentinel);  // untouched on error
    }
}

void check_double(const std::vector<RealCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " d=" + std::to_string(c.d));
        double v = Sentinel;
        EXPECT_EQ(ql::edit::read_double(unbar(c.text), c.d, v), c.status);
        EXPECT_EQ(v,
                  c.status == ok ? c.value : Sentinel);  // exact: conversion is correctly rounded
    }
}

// ---- read_integer ----

TEST(EditReadInteger, BlanksSignsAndDigits) {
    check_integer({
        {"|  -12 |", ok, -12},
        {"|1 2|", ok, 12},
        {"|+5|", ok, 5},
        {"|- 7|", ok, -7},
        {"||", ok, 0},
        {"|     |", ok, 0},
        {"|0000000000000000000000000012|", ok, 12},
        {"|-0|", ok, 0},
    });
}

TEST(EditReadInteger, BadCharacters) {
    check_integer({
        {"|1.0|", bad},
        {"|1e5|", bad},
        {"|+|", bad},
        {"|  -  |", bad},
        {"|--1|", bad},
        {"|+-1|", bad},
        {"|1-|", bad},
        {"|1 -2|", bad},
        {"|1,2|", bad},
        {"|1\t2|", bad},
        {"|12\r|", bad},
        {"|1\0|"sv, bad},
        {"|0x10|", bad},
        {"|12a|", bad},
        {"|99999999999999x|", bad},  // the whole field is checked before its range
    });
}

TEST(EditReadInteger, Range) {
    check_integer({
        {"|2147483647|", ok, INT32_MAX},
        {"|-2147483648|", ok, INT32_MIN},
        {"|-000002147483648|", ok, INT32_MIN},
        {"|2147483648|", ovf},
        {"|-2147483649|", ovf},
        {"|4294967296|", ovf},
        {"|-21474836480|", ovf},
        {"|99999999999999999999999999999999|", ovf},
        {"|-99999999999999999999999999999999|", ovf},
    });
}

// ---- read_double ----

TEST(EditReadDouble, Forms) {
    check_double({
        {"|.5|", 0, ok, 0.5},
        {"|5.|", 0, ok, 0.5e1},
        {"|5e-1|", 0, ok, 0.5},
        {"|+0.5D0|", 0, ok, 0.5},
        {"|5-1|", 0, ok, 0.5},
        {"|-5e-1|", 0, ok, -0.5},
        {"|+.5|", 0, ok, 0.5},
        {"|-.5|", 0, ok, -0.5},
        {"|12.5|", 0, ok, 12.5},
        {"|0.123456E+01|", 0, ok, 1.23456},
        {"|-1.234567890123E-02|", 0, ok, -1.234567890123E-02},
        {"|   1.5D+01|", 3, ok, 15.0},
        {"|  -1.25   |", 2, ok, -1.25},
        {"|1 2|", 0, ok, 12.0},
        {"|- 1 . 5 E - 0 3|", 0, ok, -0.0015},
        {"||", 0, ok, 0.0},
        {"|          |", 5, ok, 0.0},
    });
}

TEST(EditReadDouble, ExponentLettersAndSignOnlyExponent) {
    check_double({
        {"|1.5E3|", 0, ok, 1500.0},
        {"|1.5e3|", 0, ok, 1500.0},
        {"|1.5D3|", 0, ok, 1500.0},
        {"|1.5d+3|", 0, ok, 1500.0},
        {"|1.5Q3|", 0, ok, 1500.0},
        {"|1.5q-3|", 0, ok, 0.0015},
        {"|1.5-3|", 0, ok, 0.0015},
        {"|1.5+3|", 0, ok, 1500.0},
        {"|.5+1|", 0, ok, 5.0},
        {"|1e00005|", 0, ok, 1e5},
        {"|1.0e0000000000000000000000000001|", 0, ok, 10.0},
    });
}

TEST(EditReadDouble, ImpliedFraction) {
    check_double({
        {"|        12|", 5, ok, 0.00012},
        {"|        15|", 5, ok, 0.00015},
        {"|     12345|", 2, ok, 123.45},
        {"|  -12|", 1, ok, -1.2},
        {"|1 2 3|", 1, ok, 12.3},
        {"|12E1|", 2, ok, 1.2},  // the fraction digits are those of the mantissa
        {"|12D-1|", 2, ok, 0.012},
        {"|1.5|", 3, ok, 1.5},  // a point overrides d
        {"|15.|", 3, ok, 15.0},
        {"|0|", 5, ok, 0.0},
    });
}

TEST(EditReadDouble, BadCharacters) {
    check_double({
        {"|.|", 0, bad},      {"|+|", 0, bad},      {"|-|", 0, bad},       {"|   -  |", 3, bad},
        {"|E5|", 0, bad},     {"|.E5|", 0, bad},    {"|-.e5|", 0, bad},    {"|.+5|", 0, bad},
        {"|1E|", 0, bad},     {"|1E+|", 0, bad},    {"|1d|", 0, bad},      {"|5-|", 0, bad},
        {"|1.2.3|", 0, bad},  {"|1..2|", 0, bad},   {"|1e5e5|", 0, bad},   {"|1e5.0|", 0, bad},
        {"|1e+-3|", 0, bad},  {"|1-+3|", 0, bad},   {"|--5|", 0, bad},     {"|+-5|", 0, bad},
        {"|1,5|", 0, bad},    {"|1\t5|", 0, bad},   {"|1.5\r|", 0, bad},   {"|1\0|"sv, 0, bad},
        {"|inf|", 0, bad},    {"|-inf|", 0, bad},   {"|nan|", 0, bad},     {"|infinity|", 0, bad},
        {"|1inf|", 0, bad},   {"|0x1p3|", 0, bad},  {"|0x10|", 0, bad},    {"|1.5F3|", 0, bad},
        {"|1.5EE3|", 0, bad}, {"|1.5E3D|", 0, bad}, {"|1 . 5 x|", 0, bad}, {"|1e1000000x|", 0, bad},
    });
}

TEST(EditReadDouble, Range) {
    check_double({
        {"|1.7976931348623157e308|", 0, ok, DBL_MAX},
        {"|-1.7976931348623158e308|", 0, ok, -DBL_MAX},  // rounds to the largest double
        {"|1.7976931348623159e308|", 0, range},          // rounds to infinity
        {"|1e400|", 0, range},
        {"|-1D400|", 0, range},
        {"|1+400|", 0, range},
        {"|2.2250738585072014e-308|", 0, ok, DBL_MIN},
        {"|2.2250738585072012e-308|", 0, ok, DBL_MIN},  // rounds up to the smallest normal
        {"|2.2250738585072011e-308|", 0, range},        // rounds to a denormal
        {"|1e-310|", 0, range},
        {"|-1e-310|", 0, range},
        {"|1e-400|", 0, range},
        {"|1 e-400|", 0, range},
        {"|1|", 400, range},
        {"|1e99999999999999999999999|", 0, range},
        {"|-1e-99999999999999999999999|", 0, range},
        {"|1D99999999999999999999999|", 0, range},
        {"|0e-400|", 0, ok, 0.0},
        {"|0.000D99999999999999999999999|", 0, ok, 0.0},
        {"|0|", 400, ok, 0.0},
    });
}

TEST(EditReadDouble, DigitsPastTheTwentiethCountOnlyForMagnitude) {
    const std::string e308 = "|1" + std::string(308, '0') + "|";
    const std::string e309 = "|1" + std::string(309, '0') + "|";
    const std::string tiny = "|." + std::string(200, '0') + "1" + std::string(100, '7') + "e-100|";
    check_double({
        // 2^53 + 1 is halfway between two doubles; ties go to the even one (2^53).
        {"|9007199254740993.0001|", 0, ok, 9007199254740994.0},   // 20 digits: above halfway
        {"|9007199254740993.00001|", 0, ok, 9007199254740992.0},  // 21st digit dropped: a tie
        {"|9007199254740993.00009999999|", 0, ok, 9007199254740992.0},
        {"|9007199254740993 0001|", 4, ok, 9007199254740994.0},
        {"|9007199254740993 00001|", 5, ok, 9007199254740992.0},
        // Leading zeros are not significant digits.
        {"|0.000090071992547409930001e20|", 0, ok, 9007199254740994.0},
        {"|0.000090071992547409930001D20|", 0, ok, 9007199254740994.0},
        {"|-0.000090071992547409930001-20|", 0, ok, -0.000090071992547409930001e-20},
        // Dropped digits before the point still scale the value.
        {"|123456789012345678901234567890|", 0, ok, 1.2345678901234567890e29},
        {"|12345678901234567890123456789.0e-9|", 0, ok, 1.2345678901234567890e19},
        {e308, 0, ok, 1e308},
        {e309, 0, range},
        {tiny, 0, ok, 1.7777777777777777777e-301},
    });
}

// The plain token form and the general form (forced here by an inner blank or a D letter)
// must give the same results.
TEST(EditReadDouble, PlainAndGeneralFormsAgree) {
    const std::vector<std::string> tokens = {
        "0.123456E+01",
        "-1.234567890123E-02",
        "12.5",
        "5.",
        ".5",
        "+7.25e-3",
        "-0.0",
        "0.1",
        "1e22",
        "1e23",
        "4.9406564584124654e-324",
        "2.2250738585072011e-308",
        "2.2250738585072014e-308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "12345678901234567890",
        "0.00000000000000000000012345678901234567890",
        "1e-400",
        "9007199254740993",
        "8.98846567431158e307",
        "-6.02214076e+23",
        "-1.2345678901234567890E-02",
        "+0.000000000000000000001",
    };
    for (const auto& t : tokens) {
        SCOPED_TRACE("|" + t + "|");
        double plain = Sentinel;
        const Status sp = ql::edit::read_double(t, 0, plain);
        std::string blank = t;
        blank.insert(1, 1, ' ');
        double general = Sentinel;
        EXPECT_EQ(ql::edit::read_double(blank, 0, general), sp);
        EXPECT_EQ(std::signbit(general), std::signbit(plain));
        EXPECT_EQ(general, plain);
        if (const auto e = t.find_first_of("eE"); e != std::string::npos) {
            std::string letter = t;
            letter[e] = 'D';
            double dv = Sentinel;
            EXPECT_EQ(ql::edit::read_double(letter, 0, dv), sp);
            EXPECT_EQ(dv, plain);
        }
    }
}

// Random values in E form with up to 20 digits, rewritten into the other forms: an inner
// blank, a D letter, a sign-only exponent, and the point dropped with d giving the fraction.
TEST(EditReadDouble, RewrittenFormsAgreeWithEForm) {
    std::mt19937_64 rng(2024);
    for (int n = 0; n < 5000; ++n) {
        const std::uint64_t bits = (rng() & 0x800FFFFFFFFFFFFFu) | ((rng() % 2046 + 1) << 52);
        double x;
        std::memcpy(&x, &bits, sizeof x);
        const int precision = static_cast<int>(rng() % 20);
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", precision, x);
        const std::string e_form = buf;
        SCOPED_TRACE("|" + e_form + "|");

        double expected = Sentinel;
        const Status expected_status = ql::edit::read_double(e_form, 0, expected);
        double direct = 0.0;
        const auto fc = std::from_chars(e_form.data(), e_form.data() + e_form.size(), direct);
        if (fc.ec == std::errc{} && std::fabs(direct) >= DBL_MIN) {
            ASSERT_EQ(expected_status, ok);
            ASSERT_EQ(expected, direct);
        } else {
            ASSERT_EQ(expected_status, range);
        }

        const auto e = e_form.find('E');
        const auto point = e_form.find('.');
        std::string blank = e_form;
        blank.insert(e, 1, ' ');
        std::string d_letter = e_form;
        d_letter[e] = 'D';
        const std::string sign_only = e_form.substr(0, e) + e_form.substr(e + 1);
        std::string implied = e_form;
        int d = 0;
        if (point != std::string::npos) {
            d = static_cast<int>(e - point - 1);
            implied.erase(point, 1);
        }
        const std::pair<std::string, int> variants[] = {
            {blank, 0}, {d_letter, 0}, {sign_only, 0}, {implied, d}, {" " + implied + " ", d}};
        for (const auto& [text, digits] : variants) {
            SCOPED_TRACE("|" + text + "| d=" + std::to_string(digits));
            double v = Sentinel;
            ASSERT_EQ(ql::edit::read_double(text, digits, v), expected_status);
            ASSERT_EQ(v, expected);
        }
    }
}

// ---- read_single ----

void check_single(const std::vector<SingleCase>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " d=" + std::to_string(c.d));
        float v = -777.25f;
        EXPECT_EQ(ql::edit::read_single(unbar(c.text), c.d, v), c.status);
        EXPECT_EQ(v, c.status == ok ? c.value : -777.25f);
    }
}

TEST(EditReadSingle, RoundedFromTheDouble) {
    check_single({
        {"|1.5|", 0, ok, 1.5f},
        {"|0.1|", 0, ok, 0.1f},
        {"|        15|", 5, ok, 0.00015f},
        // The double is exactly halfway between 1 and the next single; the tie goes to 1.
        {"|1.00000005960464478|", 0, ok, 1.0f},
        {"|1e-40|", 0, ok, 1e-40f},  // a single denormal is not out of range
        {"|-0.5D0|", 0, ok, -0.5f},
        {"|1.5-3|", 0, ok, 0.0015f},
        {"|1e-400|", 0, range},  // the double rules apply first
        {"|1D400|", 0, range},
        {"|1.5x|", 0, bad},
    });
}

TEST(EditReadSingle, AboveTheLargestSingle) {
    check_single({
        {"|3.4028234663852886e+38|", 0, ok, FLT_MAX},
        {"|-3.4028234663852886E38|", 0, ok, -FLT_MAX},
        {"|3.4028235e38|", 0, range},
        {"|-3.4028235E38|", 0, range},
        {"|3.4028235 e38|", 0, range},  // through the general form as well
        {"|3.4028235+38|", 0, range},   // a sign-only exponent is not a D or Q exponent
        {"|1e39|", 0, range},
        // With D or Q the double is only rounded: infinity from 3.4028235677973366e+38 on.
        {"|3.4028235D38|", 0, ok, FLT_MAX},
        {"|3.4028235677973362d38|", 0, ok, FLT_MAX},
        {"|3.4028235677973366D+38|", 0, ok, HUGE_VALF},
        {"|-3.4028235677973366Q38|", 0, ok, -HUGE_VALF},
        {"|1q39|", 0, ok, HUGE_VALF},
        {"|-1D300|", 0, ok, -HUGE_VALF},
    });
}

// ---- The scanner against std::from_chars ----

// What read_double must give for a plain text of at most 20 significant digits: the value
// from_chars gives, under the range rules.
Status reference(const std::string& text, double& out) {
    const char* first = text.data() + (text[0] == '+' ? 1 : 0);  // from_chars takes no '+'
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(first, text.data() + text.size(), v);
    EXPECT_EQ(ptr, text.data() + text.size()) << text;
    const bool nonzero_digits = text.find_first_of("123456789") < text.find_first_of("eE");
    if (ec == std::errc::result_out_of_range || std::isinf(v)) return range;
    if (std::fabs(v) < DBL_MIN && (v != 0 || nonzero_digits)) return range;
    out = v;
    return ok;
}

// Random plain texts: 1 to 20 significant digits (15 to 20 in a third of them), some leading
// zeros, a point anywhere or none, a sign or none, and an exponent or none. The exponent puts
// the value's decimal scale (the power of ten its digits are multiplied by) anywhere from
// -30 to 30, near the limit of exact powers of ten (10^22), or the value near the denormals
// or near the largest double.
std::string random_plain(std::mt19937_64& rng) {
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % unsigned(n)); };
    std::string t;
    if (const int s = pick(3); s != 0) t += s == 1 ? '-' : '+';
    const int significant = pick(3) == 0 ? 15 + pick(6) : 1 + pick(20);
    std::string digits(std::size_t(pick(4) == 0 ? 1 + pick(3) : 0), '0');
    for (int k = 0; k < significant; ++k) digits += char('0' + (k == 0 ? 1 + pick(9) : pick(10)));
    const int size = int(digits.size());
    const int point = pick(5) == 0 ? size : pick(size + 1);
    t += digits.substr(0, std::size_t(point));
    if (point < size || pick(2)) t += '.';
    t += digits.substr(std::size_t(point));
    const int fraction = size - point;
    int scale = 0;
    switch (pick(5)) {
        case 0: return t;
        case 1: scale = pick(61) - 30; break;
        case 2: scale = (pick(2) ? 1 : -1) * (18 + pick(8)); break;
        case 3: scale = -305 - pick(22) - (significant - 1); break;
        default: scale = 305 + pick(5) - (significant - 1); break;
    }
    const int exponent = scale + fraction;
    t += pick(2) ? 'e' : 'E';
    if (exponent < 0 || pick(2)) t += exponent < 0 ? '-' : '+';
    t += std::to_string(std::abs(exponent));
    return t;
}

std::int64_t agreement_texts() {
    const char* const n = std::getenv("QL_SCAN_AGREEMENT_TEXTS");  // 10000000 for the long run
    return n != nullptr ? std::atoll(n) : 300000;
}

TEST(EditReadScanner, AgreesWithFromChars) {
    // Hard cases first: the edges of the one-operation conversion and of the range.
    std::vector<std::string> texts = {
        "9007199254740991",
        "9007199254740992",
        "9007199254740993",
        "9007199254740991e22",
        "9007199254740991e-22",
        "9007199254740993e-22",
        "1e22",
        "1e23",
        "1e-22",
        "1e-23",
        "10e21",
        "0.1e23",
        "1234567890123456789",
        "123456789012345678e4",
        "0.0000000000000000000001",
        "00000000000000000000001",
        "99999999999999999999",
        "4.9406564584124654e-324",
        "2.2250738585072014e-308",
        "2.2250738585072011e-308",
        "1.7976931348623157e308",
        "1.7976931348623159e308",
        "0.0",
        "-0",
        "0e999",
        "+.5",
        "5.",
        // The edges of the eight-at-a-time case: seven digits or eight, the point among the
        // first eight characters or not, exponents of one to four digits, scales just inside
        // and outside the exact powers, signed zeros.
        "1234567.e1",
        "123456.7e10",
        "1234567e+05",
        "1234567.1e1",
        "12345678e1",
        ".1234567e1",
        "-.1234567",
        "+0.000000e+00",
        "-0.000000E+00",
        "-0.000000E-99",
        "0.1234567E-15",
        "0.1234567E-16",
        "0.123456E+28",
        "0.123456E+29",
        "1.234567E-300",
        "9.999999e-308",
        "1.234567e-005",
        "1.234567e0005",
        "0.123456E+1",
        "-0.123456e-10",
        "9999999.E-22",
        "1.2345678901",
        "12345.67e+22",
    };
    std::mt19937_64 rng(20261222);
    const std::int64_t n = agreement_texts();
    std::int64_t differences = 0;
    for (std::int64_t k = 0; k < n; ++k) {
        const std::string random =
            k < std::int64_t(texts.size()) ? texts[std::size_t(k)] : random_plain(rng);
        double expected = Sentinel;
        const Status expected_status = reference(random, expected);
        double v = Sentinel;
        const Status s = ql::edit::read_double(random, 0, v);
        const bool same =
            s == expected_status &&
            (s != ok || std::bit_cast<std::uint64_t>(v) == std::bit_cast<std::uint64_t>(expected));
        if (!same && ++differences <= 10)
            ADD_FAILURE() << "|" << random << "| read " << v << " (" << int(s) << "), expected "
                          << expected << " (" << int(expected_status) << ")";
    }
    EXPECT_EQ(differences, 0) << "of " << n << " texts";
}

}  // namespace
