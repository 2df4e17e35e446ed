// The output edits (I, F, E, D, G and the free form) and the digits engine under the real ones.
// The engine cuts and rounds; its fast paths answer with integers, whose digits go into the
// field in a word or two, the others with Digits text. Either way fitted_length decides the
// leading zero and the asterisks, and the blanks and the sign go in front.
#include "common/edit_digits.hpp"
#include "common/edits.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace ql::edit {
namespace detail {
namespace {

// The 128-bit integers of the integer path and of the fast case's text blocks.
__extension__ typedef unsigned __int128 Uint128;

// ---- The scaled path ----

// m * 10^k, rounded once (|k| <= 22: the power itself is exact).
double scale(double m, int k) { return k >= 0 ? m * Pow10[k] : m / Pow10[-k]; }

// 2 scale(m, k), exactly, in one rounding: 2 10^k is exact as well, and m + m.
constexpr auto TwicePow10 = [] {
    std::array<double, std::size(Pow10)> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = 2 * Pow10[i];
    return t;
}();
double scale_twice(double m, int k) {
    return k >= 0 ? m * TwicePow10[std::size_t(k)] : (m + m) / Pow10[-k];
}

// Whether the exact m * 10^k is at least p + t, where p = scale(m, k) and t is 0 or 0.5. One
// fma gives the exact residual: for a product x = m 10^k the rounding error x - p, for a
// quotient x = m / 10^-k the remainder m - p 10^-k = 10^-k (x - p). Both are doubles whenever
// nothing underflows (x >= 0.5 wherever this is asked), so the fma rounds nothing, and t 10^-k
// is exact too.
bool reaches_past(double m, int k, double p, double t) {
    if (k >= 0) return std::fma(m, Pow10[k], -p) >= t;
    const double q = Pow10[-k];
    return std::fma(-p, q, m) >= t * q;
}

// Whether the exact m * 10^k is at least the double t, p = scale(m, k): rounding is monotone
// and t is a double, so p above t or below t settles it, and p == t leaves the residual's sign.
bool reaches(double m, int k, double p, double t) {
    return p >= t && (p > t || reaches_past(m, k, p, 0));
}

// (e2 * 78913) >> 18 is floor(e2 log10 2) for every binary exponent e2 of a double: 78913 / 2^18
// lies 8e-7 below log10 2, and no e2 log10 2 with |e2| <= 1100 is that close above an integer.
int floor_log10_pow2(int e2) { return (e2 * 78913) >> 18; }

// How many decimal digits n (n < 10^17) has; 0 for 0.
int digit_count(std::uint64_t n) {
    const int count = (int(std::bit_width(n)) * 1233) >> 12;  // floor(log10 n) or one more
    return count + (n >= Pow10Int[count] ? 1 : 0);
}

// The eight digits of n < 10^8, leading zeros included, as characters of a word whose lowest
// byte holds the first: halves of four digits, quarters of two, single digits, each split one
// multiply-shift in every lane at once (x / 10^4 is x 3518437209 >> 45 for x < 2^32, x / 100
// is x 10486 >> 20 for x < 10^4, x / 10 is x 103 >> 10 for x < 100). A lane x = 100 q + r
// becomes q + r 2^16 as (x << 16) + q (1 - 100 2^16), and so on: the lanes' sum stays exact.
std::uint64_t eight_digits(std::uint32_t n) {
    const std::uint64_t high = std::uint64_t{n} * 3518437209 >> 45;
    const std::uint64_t halves = (std::uint64_t{n} << 32) + high * (1 - (10000ULL << 32));
    const std::uint64_t hundreds = (halves * 10486 >> 20) & 0x0000007f0000007fULL;
    const std::uint64_t quarters = (halves << 16) + hundreds * (1 - (100ULL << 16));
    const std::uint64_t tens = (quarters * 103 >> 10) & 0x000f000f000f000fULL;
    return (quarters << 8) + tens * (1 - (10ULL << 8)) + 0x3030303030303030ULL;
}

// Stores the eight characters of a word, its lowest byte first.
void store_word(char* p, std::uint64_t w) {
    if constexpr (std::endian::native != std::endian::little) {
        std::uint64_t r = 0;
        for (int i = 0; i < 8; ++i) r |= (w >> 8 * i & 0xff) << (56 - 8 * i);
        w = r;
    }
    std::memcpy(p, &w, 8);
}

// Eight digits of n < 10^8, leading zeros included, ending at end.
void put_eight(char* end, std::uint32_t n) { store_word(end - 8, eight_digits(n)); }

// The last count (<= 16) decimal digits of n < 10^16 at out, leading zeros included. Writes
// up to 8 characters before out as well.
void put_integer(char* out, std::uint64_t n, int count) {
    char* const end = out + count;
    if (count <= 8) return put_eight(end, std::uint32_t(n));
    put_eight(end, std::uint32_t(n % 100000000));
    put_eight(end - 8, std::uint32_t(n / 100000000));
}

// ---- The to_chars paths ----

// Takes std::to_chars scientific text "d.ddde+xx" or "de+xx" (exponent of two or three digits)
// that ends at end; the first digit is moved over the point so that the digits are contiguous.
void take_scientific(Digits& x, const char* end) {
    const bool three = end[-4] != 'e';
    const char* e = end - (three ? 5 : 4);
    int exp10 = (end[-2] - '0') * 10 + (end[-1] - '0');
    if (three) exp10 += (end[-3] - '0') * 100;
    char* const text = x.digits() - 1;
    text[1] = text[0];
    x.n = e - text == 1 ? 1 : int(e - text) - 1;
    x.point = (e[1] == '-' ? -exp10 : exp10) + 1;
}

// Takes std::to_chars fixed text "iii.fff" or "iii" (at most 20 significant digits) between
// text and end.
void take_fixed(Digits& x, const char* text, const char* end) {
    char* out = x.digits();
    int n = 0;
    int point = 0;
    bool fraction = false;
    for (const char* p = text; p != end; ++p) {
        if (*p == '.') {
            fraction = true;
        } else if (n == 0 && *p == '0') {
            point -= fraction;  // a leading zero only holds a place
        } else {
            out[n++] = *p;
            point += !fraction;
        }
    }
    x.n = n;
    x.point = n == 0 ? 0 : point;
}

int keep_of(const Digits& x, Cut cut, int count) {
    return cut == Cut::significant ? count : x.point + count;
}

// Keeps the first `keep` digits of exact digits, half up (the first dropped digit decides); a
// carry out of the first digit makes "1" one place up.
void round_half_up(Digits& x, int keep) {
    if (keep >= x.n) return;
    if (keep < 0) {
        x.n = 0;
        return;
    }
    char* s = x.digits();
    const bool up = s[keep] >= '5';
    x.n = keep;
    if (!up) return;
    int i = keep - 1;
    while (i >= 0 && s[i] == '9') --i;  // the nines become zeros past the new end
    if (i < 0) {
        s[0] = '1';
        x.n = 1;
        ++x.point;
    } else {
        ++s[i];
        x.n = i + 1;
    }
}

// m (above zero) as odd * 2^e with odd odd.
struct Binary {
    std::uint64_t odd;
    int e;
};
Binary binary_of(double m) {
    const std::uint64_t b = std::bit_cast<std::uint64_t>(m);
    const int field = int(b >> 52);
    std::uint64_t odd = b & ((std::uint64_t{1} << 52) - 1);
    int e = -1074;
    if (field != 0) {
        odd |= std::uint64_t{1} << 52;
        e = field - 1075;
    }
    const int zeros = std::countr_zero(odd);
    return {odd >> zeros, e + zeros};
}

// True when m (above zero) lies exactly halfway between two neighbours of the cut at the p-th
// decimal (p < 0: a cut left of the point), that is when 2 m 10^p is an odd integer. With
// m = O 2^e, O odd, that asks for e = -(p + 1) and, left of the point, 5^-p dividing O.
bool exact_tie(double m, int p) {
    const auto [odd, e] = binary_of(m);
    if (e != -(p + 1)) return false;
    if (p >= 0) return true;
    static constexpr std::uint64_t pow5[] = {
        1ULL,
        5ULL,
        25ULL,
        125ULL,
        625ULL,
        3125ULL,
        15625ULL,
        78125ULL,
        390625ULL,
        1953125ULL,
        9765625ULL,
        48828125ULL,
        244140625ULL,
        1220703125ULL,
        6103515625ULL,
        30517578125ULL,
        152587890625ULL,
        762939453125ULL,
        3814697265625ULL,
        19073486328125ULL,
        95367431640625ULL,
        476837158203125ULL,
        2384185791015625ULL,
    };
    return -p < int(std::size(pow5)) && odd % pow5[-p] == 0;  // 5^23 exceeds any odd part
}

// The scaled path's answer, the kept digits as one integer n (at most 2^53): for a decimals
// cut the value rounded is n 10^-count; for a significant cut n has exactly count digits and
// the value rounded is 0.n 10^point (n == 0 only for a zero).
struct Scaled {
    std::uint64_t n = 0;
    int point = 0;
};

// The scaled path, for the edits here to take in line; digits_scaled() for everyone else.
inline bool scaled_cut(double m, Cut cut, int count, Scaled& s) {
    // N = round half up (m 10^k), the k that puts the cut at the units, from the one rounded
    // x' = scale(m, k) of x = m 10^k. The argument, for x' below 2^53:
    // - Rounding is monotone and n + 0.5 (n = floor x') is a double below 2^52. So x' above
    //   n + 0.5 means x above it, x' below means x below: N is floor(x' + 0.5), which is
    //   (floor(2x') + 1) / 2 in integers; 2x' is exact, and taken at once as twice the scale.
    // - Only x' == n + 0.5 is in doubt; there x >= n + 0.5 exactly when the exact residual
    //   x - x' is >= 0 (reaches_past). From 2^52 to 2^53 x' is an integer n and x lies within
    //   half a unit of it: N is n + 1 only for x - x' >= 0.5, again the residual's word.
    // - A significant cut needs e = floor(log10 m): k = count - 1 - e puts N in
    //   [10^(count-1), 10^count]. The binary exponent gives e or e - 1; x >= 10^count (exact
    //   compare, reaches) tells the latter, and then k is one less. N == 10^count is a value
    //   that rounded up to the next power of ten: its digits are "1" and zeros, its point one
    //   place up.
    int k = count;
    int e = 0;
    if (cut == Cut::significant) {
        if (count < 1 || count > 16) return false;
        const int field = int(std::bit_cast<std::uint64_t>(m) >> 52);
        if (field == 0) {  // zero, or a denormal: far below any exact power
            s = {0, 0};
            return m == 0;
        }
        e = floor_log10_pow2(field - 1023);
        k = count - 1 - e;
    }
    if (cut == Cut::decimals ? unsigned(k) > unsigned(ExactPow10Max)
                             : k < -ExactPow10Max || k > ExactPow10Max)
        return false;
    double twice = scale_twice(m, k);
    if (cut == Cut::significant && reaches(m, k, 0.5 * twice, Pow10[count])) {
        ++e;
        if (--k < -ExactPow10Max) return false;
        twice = scale_twice(m, k);
    }
    std::uint64_t n = 0;
    if (twice < 0x1p53) [[likely]] {
        const auto floor2 = std::uint64_t(std::int64_t(twice));
        n = (floor2 + 1) >> 1;
        // On n + 0.5: 2x' odd and whole (no more than its floor).
        if (((floor2 & 1) != 0) & (twice <= double(std::int64_t(floor2)))) [[unlikely]]
            n -= reaches_past(m, k, 0.5 * twice, 0) ? 0 : 1;
    } else {
        if (!(twice < 0x1p54)) return false;
        const auto floor2 = std::uint64_t(std::int64_t(twice));  // past 2^52: x' = floor2 / 2
        n = (floor2 >> 1) + (reaches_past(m, k, 0.5 * twice, 0.5) ? 1 : 0);
    }
    s.n = n;
    s.point = e + 1;
    if (cut == Cut::significant && n == Pow10Int[count]) [[unlikely]] {
        s.n = n / 10;  // rounded up to the next power of ten: "1" one place up
        ++s.point;
    }
    return true;
}

}  // namespace

bool digits_scaled(double m, Cut cut, int count, Digits& x) {
    Scaled s;
    if (!scaled_cut(m, cut, count, s)) return false;
    if (s.n == 0) {
        x.n = 0;
        x.point = 0;
    } else if (cut == Cut::significant) {
        x.n = count;
        x.point = s.point;
    } else {
        x.n = digit_count(s.n);
        x.point = x.n - count;
    }
    put_integer(x.digits(), s.n, x.n);
    return true;
}

namespace {

// The integer path, for the edits here to take in line; digits_integer() for everyone else.
// Its answer: m cut at `held` decimals (at most 16) is whole + decimals 10^-held; the cut's
// further decimals, if any, are zeros.
struct Split {
    std::uint64_t whole = 0;
    std::uint64_t decimals = 0;
    int digits = 0;  // of the whole part
    int held = 0;
};

inline bool integer_split(double m, Cut cut, int count, Split& out) {
    // m = whole + fraction / 2^s exactly, s = 52 - the binary exponent (0 to 52 from 1 to
    // 2^53). The decimals of the fraction down to the cut are fraction 10^decimals / 2^s: a
    // 64x64-bit product, exact in 128 bits (below 2^52 10^16 < 2^106), and a shift that
    // rounds half up once 2^(s-1) is added, or truncates for a cut at the 20th significant
    // digit or past it, where the 20th is kept as it is and only zeros follow.
    if (!(m >= 1 && m < 0x1p53)) return false;
    const std::uint64_t b = std::bit_cast<std::uint64_t>(m);
    const int s = 1075 - int(b >> 52);
    const std::uint64_t significand = (b & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1} << 52;
    std::uint64_t whole = significand >> s;
    const std::uint64_t fraction = significand & ((std::uint64_t{1} << s) - 1);
    int digits = digit_count(whole);
    const int decimals = cut == Cut::significant ? count - digits : count;
    if (decimals < 0) return false;  // a cut left of the point
    const bool truncated = digits + decimals >= 20;
    const int held = truncated ? 20 - digits : decimals;
    if (held > 16) return false;
    const Uint128 half = truncated || s == 0 ? 0 : Uint128{1} << (s - 1);
    std::uint64_t rest = std::uint64_t((Uint128{fraction} * Pow10Int[held] + half) >> s);
    if (rest == Pow10Int[held]) {  // rounded up into the whole part
        rest = 0;
        if (++whole == Pow10Int[digits]) ++digits;
    }
    out = {whole, rest, digits, held};
    return true;
}

}  // namespace

bool digits_integer(double m, Cut cut, int count, Digits& x) {
    Split s;
    if (!integer_split(m, cut, count, s)) return false;
    put_integer(x.digits() + s.digits, s.decimals, s.held);  // first: it runs into the whole part
    put_integer(x.digits(), s.whole, s.digits);
    x.n = s.digits + s.held;
    x.point = s.digits;
    return true;
}

bool digits_rounded(double m, Cut cut, int count, Digits& x) {
    // std::to_chars rounds the exact value at the cut, ties to even; an exact tie is found from
    // the bits of m and written with one digit more, which then is exact, and rounded up. From
    // the 20th digit on the cut truncates, which is digits20's job.
    if (cut == Cut::significant) {
        if (count < 1 || count > 19) return false;
        char* const first = x.digits() - 1;
        char* const last = x.text + sizeof x.text;
        constexpr auto scientific = std::chars_format::scientific;
        const char* end = std::to_chars(first, last, m, scientific, count - 1).ptr;
        take_scientific(x, end);
        // "1000..." may have carried over from a lower power of ten, which moves the cut.
        const char* const held = x.digits();
        const auto zero = [](char c) { return c == '0'; };
        if (held[0] == '1' && std::all_of(held + 1, held + x.n, zero)) return false;
        if (!exact_tie(m, count - x.point)) return true;
        end = std::to_chars(first, last, m, scientific, count).ptr;
        take_scientific(x, end);
        round_half_up(x, count);
        return true;
    }
    if (count < 0 || count > 20 || !(m < 1e17)) return false;  // the text fits in 40 characters
    const bool tie = exact_tie(m, count);
    char text[48];
    const char* const end =
        std::to_chars(text, text + sizeof text, m, std::chars_format::fixed, count + tie).ptr;
    const char* first =
        std::find_if(static_cast<const char*>(text), end, [](char c) { return c > '0'; });
    const int held = int(end - first) - (std::find(first, end, '.') != end);
    if (held - tie > 19) return false;  // a cut past the 19th significant digit
    take_fixed(x, text, end);
    if (tie) round_half_up(x, x.n - 1);
    return true;
}

Digits digits20(double m, Cut cut, int count) {
    // 24 digits correctly rounded: where their 21st to 24th digits are not all zero, rounding
    // carried nothing into the first 20, which are then those of the exact value. Otherwise the
    // first 20 come from the exact expansion (at most 767 significant digits).
    char wide[40];
    const char* end =
        std::to_chars(wide, wide + sizeof wide, m, std::chars_format::scientific, 23).ptr;
    const char* text = wide;
    char exact[800];
    if (std::memcmp(wide + 21, "0000", 4) == 0) {
        // The exact expansion of odd * 2^e ends at the units for e >= 0 and at the (-e)-th
        // decimal otherwise: at most point - min(e, 0) significant digits, one more for a point
        // that the rounding to 24 digits raised. At most 24 of them: the 24 are exact already.
        int exp10 = 0;
        std::from_chars(wide + 26 + (wide[26] == '+'), end, exp10);
        const int e = binary_of(m).e;
        const int digits = exp10 + 2 - (e < 0 ? e : 0);
        if (digits > 24) {
            text = exact;
            end = std::to_chars(exact, exact + sizeof exact, m, std::chars_format::scientific,
                                std::min(digits, 767) - 1)
                      .ptr;
        }
    }
    // Truncated to 20 digits: "d." and 19 more, then the exponent part.
    const char* exponent = std::find(text, end, 'e');
    Digits x;
    char* const first = x.digits() - 1;
    std::memcpy(first, text, 21);
    const std::size_t tail = std::size_t(end - exponent);
    std::memcpy(first + 21, exponent, tail);
    take_scientific(x, first + 21 + tail);
    round_half_up(x, keep_of(x, cut, count));
    return x;
}

namespace {

// The engine itself, for the edits here to take in line; digits() for everyone else. An edit
// that has tried the scaled path already passes try_scaled false.
inline Digits cut_digits(double m, Cut cut, int count, bool try_scaled = true) {
    Digits x;  // one object, built in place: copies of it cost more than the rounding
    // The zeros go in first, so that the scaled path's digits (at most 16), stored last and at
    // once, are read back straight from that store.
    std::memset(x.digits() - Digits::ZerosBefore, '0',
                Digits::ZerosBefore + 16 + Digits::ZerosAfter);
    if (m == 0) {
        x.n = 0;
        x.point = 0;
    } else if (!(try_scaled && digits_scaled(m, cut, count, x))) {
        if (!digits_integer(m, cut, count, x) && !digits_rounded(m, cut, count, x))
            x = digits20(m, cut, count);
        // The slower paths leave text of their own around the digits, or fewer zeros than
        // their up to 20 digits need behind them.
        std::memset(x.digits() - Digits::ZerosBefore, '0', Digits::ZerosBefore);
        std::memset(x.digits() + x.n, '0', Digits::ZerosAfter);
    }
    return x;
}

}  // namespace

Digits digits(double m, Cut cut, int count) { return cut_digits(m, cut, count); }

namespace {

// floor_log10 past the powers of ten that are doubles; e as there.
int floor_log10_far(double m, int e) {
    const int k = -(e + 1);
    if (m >= std::numeric_limits<double>::min() && k >= -ExactPow10Max && k <= ExactPow10Max)
        return e + (reaches(m, k, scale(m, k), 1.0) ? 1 : 0);
    return digits20(m, Cut::significant, 20).point - 1;
}

// 10^j for j = -1 to 22: the powers that are doubles, and before them the double nearest
// 10^-1, which lies above it, so that a double is at least that one exactly when its log10 is
// above -1.
constexpr auto Pow10FromTenth = [] {
    std::array<double, std::size(Pow10) + 1> t{0.1};
    for (std::size_t j = 0; j < std::size(Pow10); ++j) t[j + 1] = Pow10[j];
    return t;
}();

// floor(log10 m) for m from 2^-4 to 10^22: e or e + 1 for e (-2 to 21) from the binary
// exponent, told by a compare with 10^(e+1) as above.
inline int floor_log10_near(double m) {
    const int e = floor_log10_pow2(int(std::bit_cast<std::uint64_t>(m) >> 52) - 1023);
    return e + (m >= Pow10FromTenth[e + 2] ? 1 : 0);
}

// floor(log10 m), exactly: as floor_log10_near where the power is a double, and with 1 after
// scaling where the power is within reach of scale. Elsewhere the exact leading digits tell
// it: 20 of them cut at the 20th are never rounded.
inline int floor_log10(double m) {
    const int e = floor_log10_pow2(int(std::bit_cast<std::uint64_t>(m) >> 52) - 1023);
    return e >= -2 && e < ExactPow10Max ? floor_log10_near(m) : floor_log10_far(m, e);
}

}  // namespace

int exponent10(double m) { return floor_log10(m); }

}  // namespace detail

namespace {

using detail::Cut;
using detail::Digits;
using detail::Uint128;

void stars(char* out, int w) { std::memset(out, '*', std::size_t(w)); }

// Right-justifies text; asterisks when it is longer than the field.
void justify(char* out, int w, const char* text, int len) {
    if (len > w) return stars(out, w);
    std::memset(out, ' ', std::size_t(w - len));
    std::memcpy(out + (w - len), text, std::size_t(len));
}

// "inf" / "nan" with the sign bit shown; false for finite v.
bool non_finite_text(char* out, int w, double v) {
    char text[4];
    int len = 0;
    if (std::signbit(v)) text[len++] = '-';
    std::memcpy(text + len, std::isnan(v) ? "nan" : "inf", 3);
    justify(out, w, text, len + 3);
    return true;
}
inline bool non_finite(char* out, int w, double v) {
    return !std::isfinite(v) && non_finite_text(out, w, v);
}

// n blanks at the start of a field of w (n <= w): one store of 8 or 16 where the field has
// room for it, the characters past n being written afterwards.
void blanks(char* out, int n, int w) {
    static constexpr char sixteen[] = "                ";
    if (n <= 8 && w >= 8) {
        std::memcpy(out, sixteen, 8);
    } else if (n <= 16 && w >= 16) {
        std::memcpy(out, sixteen, 16);
    } else {
        std::memset(out, ' ', std::size_t(n));
    }
}

// ---- The placement ----

// How many characters a real field's text of len, its sign included, takes in w columns: the
// leading "0" of a magnitude below one (every exponent form has one) is dropped when that
// alone makes the text fit; more than w, the text does not fit and the field is asterisks.
constexpr int fitted_length(int w, int len, bool below_one) {
    return len - ((below_one & (len == w + 1)) ? 1 : 0);
}

// The fast case lays the number's text out in a word: 8 (std::uint64_t) or 16 (Uint128)
// characters held in one integer, the first in its lowest byte, the text right-aligned. The
// digits of the scaled integer go in at once with their leading zeros; byte masks put the point
// among them, and the zeros in front of the text become blanks.

template <class Word>
constexpr Word fill(unsigned char c) {
    return Word(~Word{0} / 0xff * c);
}

// Byte masks over a word, by i = 0 to its size.
template <class Word>
struct Masks {
    static constexpr std::size_t Size = sizeof(Word);
    std::array<Word, Size + 1> tail{};   // its last i characters
    std::array<Word, Size + 1> front{};  // all but its last i + 1
    std::array<Word, Size + 1> dot{};    // '.' just before the last i
    std::array<Word, Size + 1> point{};  // the same, made from a '0' there
    std::array<Word, Size + 1> lead{};   // '0' to ' ' in front of the last i
    constexpr Masks() {
        for (std::size_t i = 1; i <= Size; ++i) tail[i] = Word(~Word{0} << 8 * (Size - i));
        for (std::size_t i = 0; i <= Size; ++i) {
            const Word before = i < Size ? Word(tail[i + 1] ^ tail[i]) : Word{0};
            front[i] = Word(~(tail[i] | before));
            dot[i] = before & fill<Word>('.');
            point[i] = before & fill<Word>('0' ^ '.');
            lead[i] = Word(~tail[i] & fill<Word>('0' ^ ' '));
        }
    }
};
template <class Word>
constexpr Masks<Word> WordMasks{};

// The digits of n, as many as the word holds, leading zeros included (n < 10^8, or 10^16).
template <class Word>
[[gnu::always_inline]] inline Word digits_word(std::uint64_t n) {
    if constexpr (sizeof(Word) == 8) {
        return detail::eight_digits(std::uint32_t(n));
    } else {
        constexpr std::uint64_t zeros = 0x3030303030303030ULL;
        if (n < 100000000) return Word{detail::eight_digits(std::uint32_t(n))} << 64 | zeros;
        const std::uint64_t high = n / 100000000;
        const auto low = std::uint32_t(n - high * 100000000);
        return Word{detail::eight_digits(low)} << 64 | detail::eight_digits(std::uint32_t(high));
    }
}

// F text: the digits of n with the point put in before the last `decimals` of them; n has
// fewer digits than the word has characters. In front, the digits' leading zeros, the "0" of
// a value below one among them.
template <class Word>
[[gnu::always_inline]] inline Word fixed_text(std::uint64_t n, int decimals) {
    constexpr const Masks<Word>& masks = WordMasks<Word>;
    const Word digits = digits_word<Word>(n);
    const auto i = std::size_t(decimals);
    // The digits before the point move one place to the left.
    return (digits & masks.tail[i]) | (digits >> 8 & masks.front[i]) | masks.dot[i];
}

// E text without its exponent part: "0." and the digits of n, exactly count of them, in a
// word with room for two more; in front, leading zeros.
template <class Word>
[[gnu::always_inline]] inline Word exponent_text(std::uint64_t n, int count) {
    return digits_word<Word>(n) ^ WordMasks<Word>.point[std::size_t(count)];
}

// Stores the characters of a word, its lowest byte first.
template <class Word>
[[gnu::always_inline]] inline void store_chars(char* p, Word w) {
    if constexpr (sizeof(Word) == 16) {
        detail::store_word(p, std::uint64_t(w));
        detail::store_word(p + 8, std::uint64_t(w >> 64));
    } else if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(p, &w, sizeof w);
    } else {
        for (std::size_t i = 0; i < sizeof w; ++i) p[i] = char(w >> 8 * i & 0xff);
    }
}

// The rest of put_text: a field whose room is not a word's size up to eight more, with the
// word's blanks in front already.
template <class Word>
void put_text_apart(char* out, int room, Word text) {
    constexpr int size = sizeof(Word);
    if (room > size) {
        std::memset(out, ' ', std::size_t(room - size));
        return store_chars(out + room - size, text);
    }
    if constexpr (size == 16) {
        if (room >= 8) {  // the first eight of the room, then the last eight
            detail::store_word(out, std::uint64_t(text >> 8 * (16 - room)));
            return detail::store_word(out + room - 8, std::uint64_t(text >> 64));
        }
    }
    // Fewer than eight: the last eight's first four of the room, then its last four.
    const auto last = std::uint64_t(text >> (8 * size - 64));
    const std::uint64_t first = last >> 8 * (8 - room);
    if (room >= 4) {
        store_chars(out, std::uint32_t(first));
        return store_chars(out + room - 4, std::uint32_t(last >> 32));
    }
    for (int i = 0; i < room; ++i) out[i] = char(first >> 8 * i & 0xff);
}

// Writes a number text of len characters (its sign not counted; leading zeros in front of it
// in its word) that ends at end, in a field from out that has room for it and its sign:
// blanks in front, the minus sign of a negative value just before it.
template <class Word>
[[gnu::always_inline]] inline void put_text(char* out, char* end, Word text, int len,
                                            bool negative) {
    constexpr int size = sizeof(Word);
    const int room = int(end - out);
    text ^= WordMasks<Word>.lead[std::size_t(len)];     // the zeros in front become blanks
    if (room >= size && room <= size + 8) [[likely]] {  // eight blanks, then the word
        detail::store_word(out, 0x2020202020202020ULL);
        store_chars(end - size, text);
    } else {
        put_text_apart(out, room, text);
    }
    if (negative) end[-len - 1] = '-';  // over a blank
}

// The placement from Digits, for what the fast case does not take.

// count (1 to 8) held digits of x (with the zeros before the first) as one word, the first of
// them in its first character, the last of them `before` places before the last held digit
// (0 or 8): read as the eight characters the scaled path stores at once, so that the read
// takes them from that store.
std::uint64_t last_digits(const Digits& x, int count, int before = 0) {
    std::uint64_t w;
    std::memcpy(&w, x.digits() + x.n - before - 8, 8);
    const int drop = 8 * (8 - count);
    return std::endian::native == std::endian::little ? w >> drop : w << drop;
}

// memcpy of n characters to a place where space (>= n) characters may be written, those
// past n being written afterwards: one block of 4, 8 or 16 where the space allows, so that n
// varying from value to value costs no branch; otherwise two overlapping blocks.
void copy_short(char* to, const char* from, int n, int space) {
    if (n <= 4 && space >= 4) {
        std::memcpy(to, from, 4);
    } else if (n <= 8 && space >= 8) {
        std::memcpy(to, from, 8);
    } else if (n <= 16 && space >= 16) {
        std::memcpy(to, from, 16);
    } else if (n > 32) {
        std::memcpy(to, from, std::size_t(n));
    } else if (n >= 16) {
        std::memcpy(to, from, 16);
        std::memcpy(to + n - 16, from + n - 16, 16);
    } else if (n >= 8) {
        std::memcpy(to, from, 8);
        std::memcpy(to + n - 8, from + n - 8, 8);
    } else if (n >= 4) {
        std::memcpy(to, from, 4);
        std::memcpy(to + n - 4, from + n - 4, 4);
    } else if (n > 0) {  // 1 to 3: the first, middle and last, some of them the same
        to[0] = from[0];
        to[n / 2] = from[n / 2];
        to[n - 1] = from[n - 1];
    }
}

// Writes digits from..from+count-1 of x (zeros before the first and past the last held digit)
// where space (>= count) characters may be written.
char* put_digits(char* p, const Digits& x, int from, int count, int space) {
    const int end = from + count;
    // The last held digits, in as many zeros in front as the text holds.
    if (end == x.n && count >= 1 && count <= 16 && space >= 8 && from >= -Digits::ZerosBefore) {
        if (count > 8) {  // two words, as the scaled path stores sixteen
            const std::uint64_t first = last_digits(x, count - 8, 8);
            std::memcpy(p, &first, 8);
            const std::uint64_t last = last_digits(x, 8);
            std::memcpy(p + count - 8, &last, 8);
        } else {
            const std::uint64_t w = last_digits(x, count);
            std::memcpy(p, &w, 8);
        }
        return p + count;
    }
    if (from >= -Digits::ZerosBefore && end <= x.n + Digits::ZerosAfter) {  // the usual case
        copy_short(p, x.digits() + from, count, space);
        return p + count;
    }
    for (; from < 0 && from < end; ++from) *p++ = '0';
    for (const int held = end < x.n ? end : x.n; from < held; ++from) *p++ = x.digits()[from];
    for (; from < end; ++from) *p++ = '0';
    return p;
}

// Room for a text of len characters, its sign included, in a field of w (fitted_length): writes
// the blanks and the sign and returns where the rest goes; nullptr, the field asterisks, when
// the text does not fit.
char* field_room(char* out, int w, int len, bool below_one, bool negative, bool& drop_zero) {
    const int fitted = fitted_length(w, len, below_one);
    drop_zero = fitted < len;
    if (fitted > w) {
        stars(out, w);
        return nullptr;
    }
    blanks(out, w - fitted, w);
    char* p = out + (w - fitted);
    *p = '-';  // written over by the text when not negative
    return p + (negative ? 1 : 0);
}

// The exponent part: the letter (none for '\0'), the sign and |x10| in two or three digits.
char* put_exponent_part(char* p, int x10, char letter, bool three) {
    if (letter != '\0') *p++ = letter;
    *p++ = x10 < 0 ? '-' : '+';
    const int a = std::abs(x10);
    if (three) *p++ = char('0' + a / 100);
    *p++ = char('0' + a / 10 % 10);
    *p++ = char('0' + a % 10);
    return p;
}

// ---- The real edits ----

// Fw.d of finite v from Digits; false (field left as asterisks) when it does not fit.
[[gnu::noinline]] bool put_fixed_digits(char* out, int w, int d, double v, bool try_scaled) {
    const double m = std::fabs(v);
    // An integer part wider than the field is settled before any digits are made.
    const int room = w - d - 1 - (std::signbit(v) ? 1 : 0);
    if (room >= 0 && room <= detail::ExactPow10Max && m >= detail::Pow10[room]) {
        stars(out, w);
        return false;
    }
    const Digits x = detail::cut_digits(m, Cut::decimals, d, try_scaled);
    const bool negative = std::signbit(v) & (x.n != 0);  // a rounded zero has no minus
    const bool below_one = x.point <= 0;                 // a rounded zero too
    const int whole = below_one ? 1 : x.point;           // "0" below one
    bool drop_zero = false;
    char* p =
        field_room(out, w, (negative ? 1 : 0) + whole + 1 + d, below_one, negative, drop_zero);
    if (p == nullptr) return false;
    const int shown = whole - (drop_zero ? 1 : 0);  // below one: the zero before the digits
    p = put_digits(p, x, x.point - shown, shown, shown + 1 + d);
    *p++ = '.';
    put_digits(p, x, x.point, d, d);
    return true;
}

// The texts of nine to sixteen characters, out of the runs' way.
[[gnu::noinline]] void put_fixed_wide(char* out, int w, int d, std::uint64_t n, int len,
                                      bool negative) {
    put_text(out, out + w, fixed_text<Uint128>(n, d), len, negative);
}
[[gnu::noinline]] void put_exponent_wide(char* out, char* end, int d, std::uint64_t n, int len,
                                         bool negative) {
    put_text(out, end, exponent_text<Uint128>(n, d), len, negative);
}

// Fw.d of finite v; false (field left as asterisks) when it does not fit.
[[gnu::always_inline]] inline bool put_fixed(char* out, int w, int d, double v) {
    detail::Scaled s;
    const bool scaled = unsigned(d) <= 14 && detail::scaled_cut(std::fabs(v), Cut::decimals, d, s);
    if (scaled) {
        const std::uint64_t n = s.n;
        const bool negative = std::signbit(v) & (n != 0);  // a rounded zero has no minus
        const int sign = negative ? 1 : 0;
        // The digits shown, the "0" below one among them, and the point.
        int len = std::max(detail::digit_count(n), d + 1) + 1;
        if (sign + len > w) [[unlikely]] {
            const bool below_one = n < detail::Pow10Int[d];  // a rounded zero too
            len = fitted_length(w, sign + len, below_one) - sign;
            if (sign + len > w) {
                stars(out, w);
                return false;
            }
        }
        if (len <= 8) {
            put_text(out, out + w, fixed_text<std::uint64_t>(n, d), len, negative);
            return true;
        }
        if (len <= 16) {
            put_fixed_wide(out, w, d, n, len, negative);
            return true;
        }
    }
    return put_fixed_digits(out, w, d, v, !scaled);
}

// The exponent form with three digits and no letter, for the magnitude that chooses it.
bool three_digit_exponent(double m) { return m >= 1e99 || (m > 0 && m <= 1e-100); }

// Ew.d of finite v from Digits; `form` is the magnitude that chooses the exponent's form.
[[gnu::noinline]] void put_exponent_digits(char* out, int w, int d, double v, char letter,
                                           double form) {
    const bool wide = three_digit_exponent(form);
    const double m = std::fabs(v);
    const Digits x = detail::cut_digits(m, Cut::significant, d);
    const int x10 = x.n == 0 ? 0 : x.point;
    // Rounding can lift the exponent out of the chosen form (9.9999999e98 becomes 0.1E+100).
    if (std::abs(x10) > (wide ? 999 : 99)) return stars(out, w);
    const bool negative = std::signbit(v) & (x.n != 0);
    bool drop_zero = false;
    char* p = field_room(out, w, (negative ? 1 : 0) + 2 + d + 4, true, negative, drop_zero);
    if (p == nullptr) return;
    if (!drop_zero) *p++ = '0';
    *p++ = '.';
    p = put_digits(p, x, 0, d, d + 4);
    put_exponent_part(p, x10, wide ? '\0' : letter, wide);
}

// The two-digit exponent part after its letter: the sign and two digits of x10 (|x10| < 100),
// the sign in the lowest byte.
constexpr auto ExponentParts = [] {
    std::array<std::uint32_t, 199> t{};
    for (int x10 = -99; x10 <= 99; ++x10) {
        const auto a = std::uint32_t(x10 < 0 ? -x10 : x10);
        t[std::size_t(x10 + 99)] =
            (x10 < 0 ? '-' : '+') | ('0' + a / 10) << 8 | ('0' + a % 10) << 16;
    }
    return t;
}();

// Ew.d of finite v; `form` is the magnitude that chooses the exponent's form (|v|, or G's f).
[[gnu::always_inline]] inline void put_exponent(char* out, int w, int d, double v, char letter,
                                                double form) {
    detail::Scaled s;
    // The fast case. The scaled path reaches no exponent beyond +-40, so the two-digit form
    // always holds it, and no magnitude near the three-digit form's (nor does G's f, which
    // exceeds |v| by half a unit of the d-th decimal).
    if (unsigned(d) <= 14 && detail::scaled_cut(std::fabs(v), Cut::significant, d, s)) {
        const bool negative = std::signbit(v) & (s.n != 0);
        const int sign = negative ? 1 : 0;
        int len = 2 + d;  // the text before the exponent part
        if (sign + len + 4 > w) [[unlikely]] {
            len = fitted_length(w, sign + len + 4, true) - sign - 4;
            if (sign + len + 4 > w) return stars(out, w);
        }
        char* const end = out + w - 4;
        store_chars(end, std::uint32_t(static_cast<unsigned char>(letter)) |
                             ExponentParts[std::size_t(s.point + 99)] << 8);
        if (len <= 8)
            return put_text(out, end, exponent_text<std::uint64_t>(s.n, d), len, negative);
        return put_exponent_wide(out, end, d, s.n, len, negative);
    }
    put_exponent_digits(out, w, d, v, letter, form);
}

// Half a unit of the d-th decimal: 0.5 times the double nearest 10^-d (0.5 * 1e-6 for d = 6).
double half_unit_far(int d) {
    char text[16] = "1e-";
    const auto r = std::to_chars(text + 3, text + sizeof text, d);
    double p = 0;
    std::from_chars(text, r.ptr, p);  // underflow leaves 0, which is the right contribution
    return 0.5 * p;
}
double half_unit(int d) {
    static constexpr double pow10d_neg[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                            1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                            1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    if (d < int(std::size(pow10d_neg))) return 0.5 * pow10d_neg[d < 0 ? 0 : d];
    return half_unit_far(d);
}

// What a Gw.d edit fixes, worked out once for a run of fields.
struct General {
    int w;
    int d;
    double half;        // half a unit of the d-th decimal, which f adds to |v|
    double bound;       // 10^d while it is a double: f below it takes the F form
    int most_decimals;  // the most decimals F(w-4) has room for; -1 when it has no room
    General(int width, int digits)
        : w(width),
          d(digits),
          half(half_unit(digits)),
          bound(digits <= detail::ExactPow10Max ? detail::Pow10[digits] : 0),
          most_decimals(width - 4 > 0 ? width - 4 : -1) {}
};

// Gw.d of finite v; Near for d up to 22, where 10^d is a double.
template <bool Near>
[[gnu::always_inline]] inline void put_general(char* out, const General& g, double v) {
    const double f = std::fabs(v) + g.half;
    // k = floor(log10 f), -1 for every f below 1 (zero's among them). k < d is f < 10^d, an
    // exact compare while 10^d is a double: the form is known before k.
    const bool fixed_form = Near ? f < g.bound && (f >= 0.1 || v == 0)
                                 : (f >= 0.1 && detail::floor_log10(f) < g.d) || v == 0;
    if (fixed_form) {
        const int k = !Near    ? detail::floor_log10(std::max(f, 0.5))
                      : v == 0 ? -1
                               : detail::floor_log10_near(f);
        const int fd = g.d - k - 1;
        if (fd > g.most_decimals) return stars(out, g.w);
        const bool fits = put_fixed(out, g.w - 4, fd, v);
        std::memcpy(out + g.w - 4, fits ? "    " : "****", 4);
        return;
    }
    put_exponent(out, g.w, g.d, v, 'E', f);  // the form follows f, not |v|
}

// Runs of fields of one real edit, each its own loop, with what the edit fixes kept in it.
[[gnu::noinline]] void put_fixeds(char* out, int w, int d, const double* x, std::size_t n) {
    for (const double* const end = x + n; x != end; ++x, out += w)
        if (!non_finite(out, w, *x)) put_fixed(out, w, d, *x);
}
[[gnu::noinline]] void put_exponents(char* out, int w, int d, char letter, const double* x,
                                     std::size_t n) {
    for (const double* const end = x + n; x != end; ++x, out += w)
        if (!non_finite(out, w, *x)) put_exponent(out, w, d, *x, letter, std::fabs(*x));
}
template <bool Near>
[[gnu::noinline]] void put_generals(char* out, int w, int d, const double* x, std::size_t n) {
    const General g(w, d);
    for (const double* const end = x + n; x != end; ++x, out += w)
        if (!non_finite(out, w, *x)) put_general<Near>(out, g, *x);
}

}  // namespace

void integer(char* out, int w, std::int32_t v) {
    const bool negative = v < 0;
    const std::uint32_t magnitude = negative ? 0u - std::uint32_t(v) : std::uint32_t(v);
    if (magnitude < 100000000) {  // its digits in one word, the leading zeros made blanks
        const int len = std::max(detail::digit_count(magnitude), 1);
        if (len + (negative ? 1 : 0) > w) return stars(out, w);
        return put_text(out, out + w, detail::eight_digits(magnitude), len, negative);
    }
    char text[12];
    const auto r = std::to_chars(text, text + sizeof text, v);
    justify(out, w, text, int(r.ptr - text));
}

void fixed(char* out, int w, int d, double v) { put_fixeds(out, w, d, &v, 1); }

void exponent(char* out, int w, int d, double v, char letter) {
    put_exponents(out, w, d, letter, &v, 1);
}

void general(char* out, int w, int d, double v) {
    reals(out, {RealEdit::Form::general, 'E', w, d}, &v, 1);
}

void reals(char* out, const RealEdit& edit, const double* x, std::size_t n) {
    switch (edit.form) {
        case RealEdit::Form::fixed: return put_fixeds(out, edit.w, edit.d, x, n);
        case RealEdit::Form::exponent: return put_exponents(out, edit.w, edit.d, edit.letter, x, n);
        case RealEdit::Form::general:
            if (edit.d <= detail::ExactPow10Max)
                return put_generals<true>(out, edit.w, edit.d, x, n);
            return put_generals<false>(out, edit.w, edit.d, x, n);
    }
}

namespace {

// F25.16 of a value whose whole part (at most 6 digits, `digits` of them) and 16 decimals are
// integers: the whole part and the point in one word, the decimals in the last 16 columns.
// Never too wide: at most "-999999." and 16 decimals.
void put_free_fixed(char* out, std::uint64_t whole, int digits, std::uint64_t decimals,
                    bool negative) {
    const bool shown_minus = negative & ((whole | decimals) != 0);  // no minus on a rounded zero
    put_text(out, out + 9, fixed_text<std::uint64_t>(whole, 0), std::max(digits, 1) + 1,
             shown_minus);
    store_chars(out + 9, digits_word<Uint128>(decimals));
}

// The free form of what the integer path does not take: below 1 and past 2^53.
[[gnu::noinline]] void free_form_other(char* out, double v) {
    const double m = std::fabs(v);
    const bool negative = std::signbit(v);
    if (m < std::numeric_limits<double>::min() || (m >= 0x1p-11 && m < 1e6)) {
        detail::Scaled s;
        if (detail::scaled_cut(m, Cut::decimals, 16, s)) {
            return put_free_fixed(out, 0, 0, s.n, negative);  // n below 2^53: no whole part
        }
        put_fixed(out, FreeWidth, 16, v);
        return;
    }
    // d.ddd form: never too wide, and never below one.
    const Digits x = detail::cut_digits(m, Cut::significant, 17);
    bool drop_zero = false;
    char* p = field_room(out, FreeWidth, (negative ? 1 : 0) + 23, false, negative, drop_zero);
    *p++ = x.digits()[0];
    *p++ = '.';
    p = put_digits(p, x, 1, 16, 16 + 5);
    put_exponent_part(p, x.point - 1, 'D', true);
}

}  // namespace

void free_form(char* out, double v) {
    if (non_finite(out, FreeWidth, v)) return;
    const double m = std::fabs(v);
    const bool negative = std::signbit(v);
    // The fixed form below 10^6 and the d.ddd form above, from 1 to 2^53 by the integer path.
    detail::Split parts;
    if (m >= 1 && m < 1e6 && detail::integer_split(m, Cut::decimals, 16, parts)) {
        const std::uint64_t decimals = parts.decimals * detail::Pow10Int[16 - parts.held];
        return put_free_fixed(out, parts.whole, parts.digits, decimals, negative);
    }
    if (m >= 1e6 && detail::integer_split(m, Cut::significant, 17, parts)) {
        // The 17 digits as one integer: the first six and the point in one word, the other
        // eleven (and five zeros, which the exponent part takes the place of) after it.
        std::uint64_t n = parts.whole * detail::Pow10Int[parts.held] + parts.decimals;
        if (n >= detail::Pow10Int[17]) n /= 10;  // rounded up to a new power of ten, "1" and zeros
        const std::uint64_t head = n / detail::Pow10Int[11];
        put_text(out, out + 9, fixed_text<std::uint64_t>(head, 5), 7, negative);
        const std::uint64_t rest = n - head * detail::Pow10Int[11];
        store_chars(out + 9, digits_word<Uint128>(rest * detail::Pow10Int[5]));
        put_exponent_part(out + 20, parts.digits - 1, 'D', true);
        return;
    }
    free_form_other(out, v);
}

}  // namespace ql::edit
