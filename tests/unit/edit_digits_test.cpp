// The digits engine against an exact reference: the whole decimal expansion of the double
// (std::to_chars with 767 significant digits, which every double's expansion fits), cut and
// rounded half up on the text; and the real edits against a plain rendering of the same
// digits. QL_DIGITS_VALUES sets how many random values the long runs take (10000000 for the
// full proof); the default is a short run.
#include "common/edit_digits.hpp"
#include "common/edits.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

using ql::edit::detail::Cut;
using ql::edit::detail::Digits;

// value = 0.digits times 10 to the point, every significant digit, no trailing zeros.
struct Expansion {
    std::string digits;
    int point = 0;
};

Expansion expand(double m) {
    char text[800];
    const char* end =
        std::to_chars(text, text + sizeof text, m, std::chars_format::scientific, 766).ptr;
    const char* e = std::find(static_cast<const char*>(text), end, 'e');
    Expansion x{std::string(1, text[0]) + std::string(static_cast<const char*>(text) + 2, e), 0};
    x.digits.erase(x.digits.find_last_not_of('0') + 1);
    std::from_chars(e + 1 + (e[1] == '+'), end, x.point);
    ++x.point;
    return x;
}

// "digits e point" with trailing zeros dropped; "0" for zero.
std::string shown(std::string digits, int point) {
    digits.erase(std::min(digits.size(), digits.find_last_not_of('0') + 1));
    return digits.empty() ? "0" : digits + "e" + std::to_string(point);
}

std::string shown(const Digits& x) {
    return shown(std::string(x.digits(), std::size_t(x.n)), x.point);
}

// The cut on the exact text: half up where it keeps at most 19 digits, the first 20 digits
// (truncated) from the 20th on. Empty digits for a value that rounds to zero.
Expansion cut_reference(const Expansion& x, Cut cut, int count) {
    const int keep = cut == Cut::significant ? count : x.point + count;
    if (keep >= 20) return {x.digits.substr(0, 20), x.point};
    if (keep < 0 || x.digits.empty()) return {"", 0};
    std::string d = x.digits;
    d.resize(std::max(d.size(), std::size_t(keep) + 1), '0');
    const bool up = d[std::size_t(keep)] >= '5';
    d.resize(std::size_t(keep));
    int point = x.point;
    if (up) {
        int i = keep - 1;
        for (; i >= 0 && d[std::size_t(i)] == '9'; --i) d[std::size_t(i)] = '0';
        if (i >= 0) {
            ++d[std::size_t(i)];
        } else {
            d = "1";
            ++point;
        }
    }
    d.erase(std::min(d.size(), d.find_last_not_of('0') + 1));
    return {d, d.empty() ? 0 : point};
}

std::string reference(const Expansion& x, Cut cut, int count) {
    const Expansion c = cut_reference(x, cut, count);
    return shown(c.digits, c.point);
}

struct CutOf {
    Cut cut;
    int count;
};

// Every cut the layouts make (F with 0 to 16 decimals, E and D and the free form with 1 to 17
// digits) and two more of each kind from the rest of G's range (d up to 30).
std::vector<CutOf> cuts_for(std::mt19937_64& rng) {
    std::vector<CutOf> cuts;
    for (int d = 0; d <= 16; ++d) cuts.push_back({Cut::decimals, d});
    for (int p = 1; p <= 17; ++p) cuts.push_back({Cut::significant, p});
    std::uniform_int_distribution<int> far(17, 30);
    for (int i = 0; i < 2; ++i) {
        cuts.push_back({Cut::decimals, far(rng)});
        cuts.push_back({Cut::significant, far(rng) + 1});
    }
    return cuts;
}

// How many cuts the fast paths answered.
struct Answered {
    long scaled = 0;
    long integer = 0;
};

// Holds digits() and, where they answer, digits_scaled() and digits_integer() against the
// reference at each cut.
Answered check_value(double m, const std::vector<CutOf>& cuts) {
    const Expansion x = expand(m);
    Answered answered;
    for (const CutOf& c : cuts) {
        const std::string want = reference(x, c.cut, c.count);
        const auto where = [&](const char* path) {
            return std::string(path) + ", bits " + std::to_string(std::bit_cast<std::uint64_t>(m)) +
                   (c.cut == Cut::significant ? " significant " : " decimals ") +
                   std::to_string(c.count);
        };
        EXPECT_EQ(shown(ql::edit::detail::digits(m, c.cut, c.count)), want) << where("engine");
        Digits fast;
        if (ql::edit::detail::digits_scaled(m, c.cut, c.count, fast)) {
            ++answered.scaled;
            EXPECT_EQ(shown(fast), want) << where("scaled path");
        }
        if (ql::edit::detail::digits_integer(m, c.cut, c.count, fast)) {
            ++answered.integer;
            EXPECT_EQ(shown(fast), want) << where("integer path");
        }
    }
    return answered;
}

double bits(std::uint64_t b) { return std::bit_cast<double>(b); }

double from_text(const std::string& t) {
    double v = 0;
    std::from_chars(t.data(), t.data() + t.size(), v);
    return v;
}

// Random values of every magnitude: any bit pattern; any mantissa within the reach of the exact
// powers of ten; short decimals as read from grid text; and the neighbours of decimal ties.
double random_value(std::mt19937_64& rng) {
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    switch (uniform(0, 3)) {
        case 0: return bits(rng() % 0x7ff0000000000000ULL);
        case 1: return std::ldexp(double(rng() >> 11), uniform(-53 - 90, -53 + 90));
        case 2: {
            std::string t(1, char('0' + uniform(1, 9)));
            for (int i = uniform(0, 16); i > 0; --i) t += char('0' + uniform(0, 9));
            return from_text(t + "e" + std::to_string(uniform(-30, 25)));
        }
        default: {
            // odd * 2^-(j+1) is a tie at the j-th decimal; odd * 10^j / 2 one left of the point
            const double odd = double(2 * (rng() >> uniform(12, 60)) + 1);
            const int j = uniform(0, 25);
            double m =
                uniform(0, 3) == 0 ? odd * std::pow(10.0, j % 8) / 2 : std::ldexp(odd, -j - 1);
            for (int s = uniform(-2, 2); s != 0; s += s < 0 ? 1 : -1)
                m = std::nextafter(m, s < 0 ? 0.0 : std::numeric_limits<double>::infinity());
            return m;
        }
    }
}

TEST(EditDigits, RandomValuesAgreeWithTheExactExpansion) {
    long values = 200000;
    if (const char* env = std::getenv("QL_DIGITS_VALUES")) values = std::atol(env);
    std::mt19937_64 rng(0x5ca1ed);
    long cuts = 0;
    Answered answered;
    for (long i = 0; i < values && !HasFailure(); ++i) {
        const double m = random_value(rng);
        if (!(m > 0)) continue;
        const std::vector<CutOf> c = cuts_for(rng);
        cuts += long(c.size());
        const Answered a = check_value(m, c);
        answered.scaled += a.scaled;
        answered.integer += a.integer;
    }
    std::cout << values << " values, " << cuts << " cuts, " << answered.scaled
              << " by the scaled path, " << answered.integer << " by the integer path\n";
}

// The neighbours of v, up to three places either way.
void add_neighbours(std::vector<double>& out, double v) {
    double down = v;
    double up = v;
    out.push_back(v);
    for (int i = 0; i < 3; ++i) {
        out.push_back(down = std::nextafter(down, 0.0));
        out.push_back(up = std::nextafter(up, std::numeric_limits<double>::infinity()));
    }
}

TEST(EditDigits, HardValuesAgreeWithTheExactExpansion) {
    std::vector<double> hard;
    // Exact ties at each cut, right of the point (odd * 2^-(j+1)) and left of it (odd 10^j / 2),
    // with their neighbours.
    for (int j = 0; j <= 30; ++j) {
        for (const double odd : {1.0, 3.0, 5.0, 25.0, 1155831.0, 9007199254740991.0})
            add_neighbours(hard, std::ldexp(odd, -j - 1));
    }
    for (int j = 1; j <= 15; ++j) {
        for (const double odd : {1.0, 7.0, 99999.0})
            add_neighbours(hard, odd * std::pow(10.0, j) / 2);
    }
    for (const double v : {0.5, 2.5, 0.125, 577914.5, 1.5, 0.0625, 123456.5, 2.675, 1.005})
        add_neighbours(hard, v);
    // Powers of ten through the whole range, and values that round up to the next one.
    for (int j = -323; j <= 308; ++j) add_neighbours(hard, from_text("1e" + std::to_string(j)));
    for (int p = 1; p <= 17; ++p) {
        for (const int j : {-20, -7, -1, 0, 1, 5, 15, 16, 22, 23}) {
            const std::string nines(std::size_t(p), '9');
            add_neighbours(hard, from_text("9." + nines + "5e" + std::to_string(j)));
            add_neighbours(hard, from_text("0." + nines + "5e" + std::to_string(j)));
        }
    }
    for (const double v : {9.9999995, 99999.96, 999999.5, 0.99999999, 9.9999996})
        add_neighbours(hard, v);
    // The integer path's ends (whole doubles from 2^52 on), and whole parts of four to six
    // digits, whose 16 decimals reach past the 20th significant digit.
    for (const double v : {0x1p52, 0x1p53, 1424.95, 62098.9, 999999.9999999999, 1000.0000000000001})
        add_neighbours(hard, v);
    // Denormals, the smallest normals and the largest doubles.
    for (const std::uint64_t b : {0x1ULL, 0x2ULL, 0x3ULL, 0xfffffffffffffULL, 0x10000000000000ULL,
                                  0x7fefffffffffffffULL, 0x7feffffffffffffeULL})
        hard.push_back(bits(b));
    std::mt19937_64 rng(0x4a7d);
    for (const double m : hard) {
        check_value(m, cuts_for(rng));
        if (HasFailure()) break;
    }
}

// The scaled path must carry the cuts the grid tools make on grid-like values, or it is not
// worth having: E14.6 and G14.6 (six digits; F with 0 to 6 decimals) of 0.1e-9 to 0.999999e7.
TEST(EditDigits, ScaledPathCarriesGridCuts) {
    std::mt19937_64 rng(0x9a1d);
    std::uniform_int_distribution<int> mantissa(100000, 999999);
    std::uniform_int_distribution<int> exp10(-9, 7);
    std::uniform_int_distribution<int> decimals(0, 6);
    for (int i = 0; i < 20000; ++i) {
        const double m =
            from_text("0." + std::to_string(mantissa(rng)) + "e" + std::to_string(exp10(rng)));
        Digits x;
        EXPECT_TRUE(ql::edit::detail::digits_scaled(m, Cut::significant, 6, x)) << m;
        EXPECT_TRUE(ql::edit::detail::digits_scaled(m, Cut::decimals, decimals(rng), x)) << m;
        if (HasFailure()) break;
    }
}

// Likewise the integer path for the free form's cuts of values from 1 to 2^53: 16 decimals
// below 10^6, 17 significant digits from there on.
TEST(EditDigits, IntegerPathCarriesFreeFormCuts) {
    std::mt19937_64 rng(0xf7ee);
    for (int i = 0; i < 20000; ++i) {
        const double m = std::ldexp(1.0 + double(rng() >> 12) * 0x1p-52, int(rng() % 53));
        Digits x;
        const bool fixed = m < 1e6;
        EXPECT_TRUE(ql::edit::detail::digits_integer(m, fixed ? Cut::decimals : Cut::significant,
                                                     fixed ? 16 : 17, x))
            << m;
        if (HasFailure()) break;
    }
}

TEST(EditDigits, ExponentIsTheExactFloorOfLog10) {
    std::vector<double> values;
    for (int j = -323; j <= 308; ++j) add_neighbours(values, from_text("1e" + std::to_string(j)));
    std::mt19937_64 rng(0xe10);
    for (int i = 0; i < 100000; ++i) values.push_back(bits(rng() % 0x7ff0000000000000ULL));
    for (const double m : values) {
        if (!(m > 0)) continue;
        ASSERT_EQ(ql::edit::detail::exponent10(m), expand(m).point - 1)
            << "bits " << std::bit_cast<std::uint64_t>(m);
    }
}

// ---- The real edits against a plain rendering of the reference digits ----

// The digits at places from..to-1 of a cut (place 0 is its first digit), zeros outside them.
std::string places(const Expansion& c, int from, int to) {
    std::string t;
    for (int i = from; i < to; ++i)
        t += i >= 0 && i < int(c.digits.size()) ? c.digits[std::size_t(i)] : '0';
    return t;
}

// A text in a field of w: right-justified, or w asterisks when longer; with the leading "0"
// of a magnitude below one dropped first when that alone makes it fit.
std::string fitted(std::string text, int w, bool below_one) {
    if (below_one && int(text.size()) == w + 1) text.erase(text.find('0'), 1);
    if (int(text.size()) > w) return std::string(std::size_t(w), '*');
    return std::string(std::size_t(w) - text.size(), ' ') + text;
}

std::string plain_fixed(const Expansion& exact, bool negative, int w, int d) {
    const Expansion c = cut_reference(exact, Cut::decimals, d);
    const bool zero = c.digits.empty();  // and then no minus
    const bool below_one = zero || c.point <= 0;
    const std::string whole = below_one ? "0" : places(c, 0, c.point);
    return fitted(std::string(negative && !zero ? "-" : "") + whole + "." +
                      places(c, zero ? 0 : c.point, (zero ? 0 : c.point) + d),
                  w, below_one);
}

std::string plain_exponent(const Expansion& exact, bool negative, int w, int d, char letter,
                           bool wide) {
    const Expansion c = cut_reference(exact, Cut::significant, d);
    const bool zero = c.digits.empty();
    const int x10 = zero ? 0 : c.point;
    if (std::abs(x10) > (wide ? 999 : 99)) return std::string(std::size_t(w), '*');
    std::string part = wide ? "" : std::string(1, letter);
    part += x10 < 0 ? '-' : '+';
    const std::string magnitude = std::to_string(std::abs(x10));
    part += std::string(std::size_t(wide ? 3 : 2) - magnitude.size(), '0') + magnitude;
    return fitted(std::string(negative && !zero ? "-" : "") + "0." + places(c, 0, d) + part, w,
                  true);
}

bool three_digit(double m) { return m >= 1e99 || (m > 0 && m <= 1e-100); }

std::string plain_general(const Expansion& exact, double v, int w, int d) {
    const double f = std::fabs(v) + 0.5 * from_text("1e-" + std::to_string(d));
    const int k = f < 1 ? -1 : expand(f).point - 1;
    const bool negative = std::signbit(v);
    if (v == 0 || (f >= 0.1 && k < d)) {
        const int fw = w - 4;
        const int fd = d - k - 1;
        if (fw <= 0 || fd > fw) return std::string(std::size_t(w), '*');
        const std::string text = plain_fixed(exact, negative, fw, fd);
        return text + (text[0] == '*' ? "****" : "    ");
    }
    return plain_exponent(exact, negative, w, d, 'E', three_digit(f));
}

std::string plain_free(const Expansion& exact, double v) {
    const double m = std::fabs(v);
    const bool negative = std::signbit(v);
    if (m < std::numeric_limits<double>::min() || (m >= 0x1p-11 && m < 1e6))
        return plain_fixed(exact, negative, 25, 16);
    const Expansion c = cut_reference(exact, Cut::significant, 17);
    const int x10 = c.point - 1;
    const std::string magnitude = std::to_string(std::abs(x10));
    return fitted(std::string(negative ? "-" : "") + places(c, 0, 1) + "." + places(c, 1, 17) +
                      "D" + (x10 < 0 ? "-" : "+") + std::string(3 - magnitude.size(), '0') +
                      magnitude,
                  25, false);
}

struct RealEdit {
    char kind;  // F, E, D, G
    int w;
    int d;
};

// The edit's field, checked to stay within its w columns.
std::string rendered(const RealEdit& e, double v) {
    std::string field(std::size_t(e.w) + 16, '#');
    char* const out = field.data() + 8;
    switch (e.kind) {
        case 'F': ql::edit::fixed(out, e.w, e.d, v); break;
        case 'G': ql::edit::general(out, e.w, e.d, v); break;
        default: ql::edit::exponent(out, e.w, e.d, v, e.kind); break;
    }
    EXPECT_EQ(field.substr(0, 8) + field.substr(std::size_t(e.w) + 8), std::string(16, '#'))
        << e.kind << e.w << "." << e.d << " wrote outside its field";
    return field.substr(8, std::size_t(e.w));
}

std::string plain(const RealEdit& e, const Expansion& exact, double v) {
    switch (e.kind) {
        case 'F': return plain_fixed(exact, std::signbit(v), e.w, e.d);
        case 'G': return plain_general(exact, v, e.w, e.d);
        default:
            return plain_exponent(exact, std::signbit(v), e.w, e.d, e.kind,
                                  three_digit(std::fabs(v)));
    }
}

// Every width and digit count the word layouts of the fields meet on either side: texts of up
// to 8 and up to 16 characters, the sign inside or outside them, the leading zero dropped,
// fields narrower than 8, from 8 to 16 and wider; and the free form in both its forms.
TEST(EditDigits, RealEditsAgreeWithAPlainRendering) {
    long values = 100000;
    if (const char* env = std::getenv("QL_DIGITS_VALUES")) values = std::atol(env);
    std::mt19937_64 rng(0xed175);
    auto uniform = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    const RealEdit layouts[] = {{'F', 10, 5},  {'F', 8, 5},  {'F', 7, 4}, {'E', 14, 6},
                                {'D', 20, 10}, {'G', 14, 6}, {'F', 8, 3}, {'F', 12, 9}};
    for (long i = 0; i < values && !HasFailure(); ++i) {
        double v = random_value(rng);
        if (uniform(0, 1) == 0) v = -v;
        if (uniform(0, 99) == 0) v = uniform(0, 1) == 0 ? 0.0 : -0.0;
        if (!std::isfinite(v)) continue;
        const Expansion exact = v == 0 ? Expansion{"", 0} : expand(std::fabs(v));
        std::vector<RealEdit> edits(std::begin(layouts), std::end(layouts));
        edits.push_back({'F', uniform(1, 26), uniform(0, 16)});
        edits.push_back({uniform(0, 1) == 0 ? 'E' : 'D', uniform(1, 26), uniform(1, 17)});
        edits.push_back({'G', uniform(1, 26), uniform(1, 17)});
        for (const RealEdit& e : edits) {
            ASSERT_EQ(rendered(e, v), plain(e, exact, v))
                << e.kind << e.w << "." << e.d << " of bits " << std::bit_cast<std::uint64_t>(v);
        }
        std::string free(ql::edit::FreeWidth, '#');
        ql::edit::free_form(free.data(), v);
        ASSERT_EQ(free, plain_free(exact, v))
            << "free form of bits " << std::bit_cast<std::uint64_t>(v);
    }
}

}  // namespace
