// The output edits (I, F, E, D, G and the free form) and the digits engine under the real ones:
// the engine cuts and rounds, one placement routine lays the field out.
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

// 10^k for k <= 22 are exact doubles (5^22 < 2^53).
constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                            1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int ExactPow10Max = 22;

constexpr std::uint64_t Pow10Int[] = {1ULL,
                                      10ULL,
                                      100ULL,
                                      1000ULL,
                                      10000ULL,
                                      100000ULL,
                                      1000000ULL,
                                      10000000ULL,
                                      100000000ULL,
                                      1000000000ULL,
                                      10000000000ULL,
                                      100000000000ULL,
                                      1000000000000ULL,
                                      10000000000000ULL,
                                      100000000000000ULL,
                                      1000000000000000ULL,
                                      10000000000000000ULL};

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
    return p > t || (p == t && reaches_past(m, k, p, 0));
}

// (e2 * 78913) >> 18 is floor(e2 log10 2) for every binary exponent e2 of a double: 78913 / 2^18
// lies 8e-7 below log10 2, and no e2 log10 2 with |e2| <= 1100 is that close above an integer.
int floor_log10_pow2(int e2) { return (e2 * 78913) >> 18; }

constexpr char DigitPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// How many decimal digits n (1 <= n < 10^17) has.
int digit_count(std::uint64_t n) {
    const int count = (int(std::bit_width(n)) * 1233) >> 12;  // floor(log10 n) or one more
    return count + (n >= Pow10Int[count] ? 1 : 0);
}

// Eight digits of n < 10^8, leading zeros included, ending at end: two at a time, in two
// halves that do not wait for each other, and stored at once (so that reading a few of them
// back takes them straight from the store).
void put_eight(char* end, std::uint32_t n) {
    const std::uint32_t high = n / 10000;
    const std::uint32_t low = n % 10000;
    const auto pair = [](std::uint32_t i) {
        std::uint16_t two;
        std::memcpy(&two, DigitPairs + 2 * i, 2);
        return std::uint64_t{two};
    };
    const std::uint64_t a = pair(high / 100), b = pair(high % 100);
    const std::uint64_t c = pair(low / 100), d = pair(low % 100);
    const std::uint64_t eight = std::endian::native == std::endian::little
                                    ? a | b << 16 | c << 32 | d << 48
                                    : a << 48 | b << 32 | c << 16 | d;
    std::memcpy(end - 8, &eight, 8);
}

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

}  // namespace

bool digits_scaled(double m, Cut cut, int count, Digits& x) {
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
        if (field == 0) return false;  // a denormal: far below any exact power
        e = floor_log10_pow2(field - 1023);
        k = count - 1 - e;
    }
    if (k < -ExactPow10Max || k > ExactPow10Max) return false;
    double twice = scale_twice(m, k);
    if (cut == Cut::significant && reaches(m, k, 0.5 * twice, Pow10[count])) {
        ++e;
        if (--k < -ExactPow10Max) return false;
        twice = scale_twice(m, k);
    }
    if (!(twice < 0x1p54)) return false;
    const auto floor2 = std::uint64_t(std::int64_t(twice));
    std::uint64_t n = (floor2 + 1) >> 1;
    const bool on_half = ((floor2 & 1) != 0) & (double(std::int64_t(floor2)) == twice);
    if (on_half | !(twice < 0x1p53)) [[unlikely]] {
        const double t = (floor2 & 1) != 0 ? 0.0 : 0.5;  // on n + 0.5, or past 2^52
        n = (floor2 >> 1) + (reaches_past(m, k, 0.5 * twice, t) ? 1 : 0);
    }
    if (n == 0) {
        x.n = 0;
        x.point = 0;
        return true;
    }
    if (cut == Cut::significant) {
        x.n = count;
        x.point = e + 1;
        if (n == Pow10Int[count]) [[unlikely]] {
            n /= 10;  // rounded up to the next power of ten: "1" one place up
            ++x.point;
        }
    } else {
        x.n = digit_count(n);
        x.point = x.n - count;
    }
    put_integer(x.digits(), n, x.n);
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

// The engine itself, for the edits here to take in line; digits() for everyone else.
inline Digits cut_digits(double m, Cut cut, int count) {
    Digits x;  // one object, built in place: copies of it cost more than the rounding
    // The zeros go in first, so that the scaled path's digits (at most 16), stored last and at
    // once, are read back straight from that store.
    std::memset(x.digits() - Digits::ZerosBefore, '0',
                Digits::ZerosBefore + 16 + Digits::ZerosAfter);
    if (m == 0) {
        x.n = 0;
        x.point = 0;
    } else if (!digits_scaled(m, cut, count, x)) {
        if (!digits_rounded(m, cut, count, x)) x = digits20(m, cut, count);
        // The slower paths leave text of their own around the digits.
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

// floor(log10 m), exactly: e or e + 1 for e from the binary exponent. m >= 10^(e+1) is a
// compare with that power where it is a double, and with 1 after scaling where the power is
// within reach of scale. Elsewhere the exact leading digits tell it: 20 of them cut at the 20th
// are never rounded.
inline int floor_log10(double m) {
    const int e = floor_log10_pow2(int(std::bit_cast<std::uint64_t>(m) >> 52) - 1023);
    if (e >= -1 && e < ExactPow10Max) return e + (m >= Pow10[e + 1] ? 1 : 0);
    return floor_log10_far(m, e);
}

}  // namespace

int exponent10(double m) { return floor_log10(m); }

}  // namespace detail

namespace {

using detail::Cut;
using detail::Digits;

void stars(char* out, int w) { std::memset(out, '*', std::size_t(w)); }

// Right-justifies text; asterisks when it is longer than the field.
void justify(char* out, int w, const char* text, int len) {
    if (len > w) return stars(out, w);
    std::memset(out, ' ', std::size_t(w - len));
    std::memcpy(out + (w - len), text, std::size_t(len));
}

// "inf" / "nan" with the sign bit shown; false for finite v.
bool non_finite(char* out, int w, double v) {
    if (std::isfinite(v)) return false;
    char text[4];
    int len = 0;
    if (std::signbit(v)) text[len++] = '-';
    std::memcpy(text + len, std::isnan(v) ? "nan" : "inf", 3);
    justify(out, w, text, len + 3);
    return true;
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
    if (end == x.n && count >= 1 && count <= 16 && space >= 8) {  // the last held digits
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

// Eight characters at to: the first `whole` (at most 7) of the word run, a point, then the
// next of run.
void put_with_point(char* to, std::uint64_t run, int whole) {
    // Byte masks of the first i characters in memory order, i = 0..8.
    constexpr auto first = [](int i) {
        const std::uint64_t ones = i == 8 ? ~std::uint64_t{0} : (std::uint64_t{1} << 8 * i) - 1;
        return std::endian::native == std::endian::little ? ones : ~(~std::uint64_t{0} >> 8 * i);
    };
    static constexpr std::uint64_t masks[] = {first(0), first(1), first(2), first(3), first(4),
                                              first(5), first(6), first(7), first(8)};
    constexpr bool little = std::endian::native == std::endian::little;
    const std::uint64_t w = run;
    const std::uint64_t moved = little ? w << 8 : w >> 8;  // one place on in memory
    const std::uint64_t point = std::uint64_t{'.'} << (little ? 8 * whole : 56 - 8 * whole);
    const std::uint64_t text = (w & masks[whole]) | point | (moved & ~masks[whole + 1]);
    std::memcpy(to, &text, 8);
}

// The placement of every real field: room for a text of len characters, its sign included,
// in a field of w; the leading "0" of a magnitude below one (every exponent form of a field
// has one) dropped (drop_zero) when that alone makes it fit. Writes the blanks and the sign and
// returns where the rest goes; nullptr, the field asterisks, when the text does not fit.
inline char* field_room(char* out, int w, int len, bool below_one, bool negative, bool& drop_zero) {
    drop_zero = below_one & (len == w + 1);
    if (drop_zero) --len;
    if (len > w) {
        stars(out, w);
        return nullptr;
    }
    blanks(out, w - len, w);
    char* p = out + (w - len);
    *p = '-';  // written over by the text when not negative
    return p + (negative ? 1 : 0);
}

// The exponent part: the letter (none for '\0'), the sign and |x10| in two or three digits.
char* put_exponent_part(char* p, int x10, char letter, bool three) {
    if (letter != '\0') *p++ = letter;
    *p++ = char('+' + (x10 < 0 ? '-' - '+' : 0));  // arithmetic: the sign is not predictable
    const int a = std::abs(x10);
    if (three) *p++ = char('0' + a / 100);
    std::memcpy(p, detail::DigitPairs + 2 * (a % 100), 2);
    return p + 2;
}

// Fw.d of finite v; false (field left as asterisks) when it does not fit. The tail columns
// after the field are free to be written over (they are written afterwards).
bool put_fixed(char* out, int w, int d, double v, int tail = 0) {
    const double m = std::fabs(v);
    // An integer part wider than the field is settled before any digits are made.
    const int room = w - d - 1 - (std::signbit(v) ? 1 : 0);
    if (room >= 0 && room <= detail::ExactPow10Max && m >= detail::Pow10[room]) {
        stars(out, w);
        return false;
    }
    const Digits x = detail::cut_digits(m, Cut::decimals, d);
    const bool negative = std::signbit(v) & (x.n != 0);  // a rounded zero has no minus
    const bool below_one = x.point <= 0;                 // a rounded zero too
    const int whole = below_one ? 1 : x.point;           // "0" below one
    bool drop_zero = false;
    char* p =
        field_room(out, w, (negative ? 1 : 0) + whole + 1 + d, below_one, negative, drop_zero);
    if (p == nullptr) return false;
    const int skip = drop_zero ? 1 : 0;
    const int shown = whole - skip;  // below one: the zero before the digits, if kept
    const int from = x.point - shown;
    const int run = shown + d;  // the digits shown, which end at the last held one
    if (tail > 0 && (run >= 1) & (run + 1 <= 8) & (run + 1 + tail >= 8) & (from + run == x.n)) {
        // The whole text in one block: however the digits fall on either side of the point.
        put_with_point(p, last_digits(x, run), shown);
        return true;
    }
    p = put_digits(p, x, from, shown, shown + 1 + d + tail);
    *p++ = '.';
    put_digits(p, x, x.point, d, d + tail);
    return true;
}

// Ew.d of finite v; `wide` picks the three-digit exponent without the letter.
void put_exponent(char* out, int w, int d, double v, char letter, bool wide) {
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

bool three_digit_exponent(double m) { return m >= 1e99 || (m > 0 && m <= 1e-100); }

// Half a unit of the d-th decimal: 0.5 times the double nearest 10^-d (0.5 * 1e-6 for d = 6).
double half_unit_far(int d);
double half_unit(int d) {
    static constexpr double pow10d_neg[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                            1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                            1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
    if (d < int(std::size(pow10d_neg))) return 0.5 * pow10d_neg[d < 0 ? 0 : d];
    return half_unit_far(d);
}
double half_unit_far(int d) {
    char text[16] = "1e-";
    const auto r = std::to_chars(text + 3, text + sizeof text, d);
    double p = 0;
    std::from_chars(text, r.ptr, p);  // underflow leaves 0, which is the right contribution
    return 0.5 * p;
}

}  // namespace

void integer(char* out, int w, std::int32_t v) {
    char text[12];
    const auto r = std::to_chars(text, text + sizeof text, v);
    justify(out, w, text, int(r.ptr - text));
}

void fixed(char* out, int w, int d, double v) {
    if (non_finite(out, w, v)) return;
    put_fixed(out, w, d, v);
}

void exponent(char* out, int w, int d, double v, char letter) {
    if (non_finite(out, w, v)) return;
    put_exponent(out, w, d, v, letter, three_digit_exponent(std::fabs(v)));
}

void general(char* out, int w, int d, double v) {
    if (non_finite(out, w, v)) return;
    const double f = std::fabs(v) + half_unit(d);
    // k = floor(log10 f), -1 for every f below 1 (as for f raised to 0.5). k < d is f < 10^d,
    // an exact compare while 10^d is a double: the form is known before k.
    const bool below_power =
        d <= detail::ExactPow10Max ? f < detail::Pow10[d] : f >= 0.1 && detail::floor_log10(f) < d;
    if ((v == 0) | ((f >= 0.1) & below_power)) {
        const int k = detail::floor_log10(std::max(f, 0.5));
        const int fw = w - 4;
        const int fd = d - k - 1;
        if (fw <= 0 || fd > fw) return stars(out, w);
        const bool fits = put_fixed(out, fw, fd, v, 4);
        std::memset(out + fw, fits ? ' ' : '*', 4);
        return;
    }
    put_exponent(out, w, d, v, 'E', three_digit_exponent(f));  // the form follows f, not |v|
}

void free_form(char* out, double v) {
    if (non_finite(out, FreeWidth, v)) return;
    const double m = std::fabs(v);
    if (m < std::numeric_limits<double>::min() || (m >= 0x1p-11 && m < 1e6)) {
        put_fixed(out, FreeWidth, 16, v);  // never too wide: at most "-999999." and 16 decimals
        return;
    }
    // d.ddd form: never too wide, and never below one.
    const Digits x = detail::cut_digits(m, Cut::significant, 17);
    const bool negative = std::signbit(v);
    bool drop_zero = false;
    char* p = field_room(out, FreeWidth, (negative ? 1 : 0) + 23, false, negative, drop_zero);
    *p++ = x.digits()[0];
    *p++ = '.';
    p = put_digits(p, x, 1, 16, 16 + 5);
    put_exponent_part(p, x.point - 1, 'D', true);
}

}  // namespace ql::edit
