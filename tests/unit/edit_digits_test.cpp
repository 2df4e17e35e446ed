// The digits engine against an exact reference: the whole decimal expansion of the double
// (std::to_chars with 767 significant digits, which every double's expansion fits), cut and
// rounded half up on the text. QL_DIGITS_VALUES sets how many random values the long run
// takes (10000000 for the full proof); the default is a short run.
#include "common/edit_digits.hpp"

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
// (truncated) from the 20th on.
std::string reference(const Expansion& x, Cut cut, int count) {
    const int keep = cut == Cut::significant ? count : x.point + count;
    if (keep >= 20) return shown(x.digits.substr(0, 20), x.point);
    if (keep < 0) return "0";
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
    return shown(d, point);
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

// Holds digits() and, where it answers, digits_scaled() against the reference at each cut.
// Returns how many cuts the scaled path answered.
long check_value(double m, const std::vector<CutOf>& cuts) {
    const Expansion x = expand(m);
    long scaled = 0;
    for (const CutOf& c : cuts) {
        const std::string want = reference(x, c.cut, c.count);
        const Digits got = ql::edit::detail::digits(m, c.cut, c.count);
        EXPECT_EQ(shown(got), want)
            << "bits " << std::bit_cast<std::uint64_t>(m)
            << (c.cut == Cut::significant ? " significant " : " decimals ") << c.count;
        Digits fast;
        if (ql::edit::detail::digits_scaled(m, c.cut, c.count, fast)) {
            ++scaled;
            EXPECT_EQ(shown(fast), want)
                << "scaled path, bits " << std::bit_cast<std::uint64_t>(m) << " count " << c.count;
        }
    }
    return scaled;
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
    long scaled = 0;
    for (long i = 0; i < values && !HasFailure(); ++i) {
        const double m = random_value(rng);
        if (!(m > 0)) continue;
        const std::vector<CutOf> c = cuts_for(rng);
        cuts += long(c.size());
        scaled += check_value(m, c);
    }
    std::cout << values << " values, " << cuts << " cuts, " << scaled << " by the scaled path\n";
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

}  // namespace
