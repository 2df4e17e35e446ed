#include "common/edit_digits.hpp"
#include "common/edits.hpp"

#include <algorithm>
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

constexpr std::uint64_t pow10u[] = {
    1ULL, 10ULL, 100ULL, 1000ULL, 10000ULL, 100000ULL, 1000000ULL, 10000000ULL,
    100000000ULL, 1000000000ULL, 10000000000ULL, 100000000000ULL, 1000000000000ULL,
    10000000000000ULL, 100000000000000ULL, 1000000000000000ULL, 10000000000000000ULL,
};

// Takes std::to_chars scientific text "d.ddde+xx" or "de+xx" (exponent of two or three digits)
// that ends at end; the first digit is moved over the point so that the digits are contiguous.
void take_scientific(Digits& x, const char* end)
{
    const bool three = end[-4] != 'e';
    const char* e = end - (three ? 5 : 4);
    int exp10 = (end[-2] - '0') * 10 + (end[-1] - '0');
    if (three) exp10 += (end[-3] - '0') * 100;
    x.text[1] = x.text[0];
    x.n = e - x.text == 1 ? 1 : int(e - x.text) - 1;
    x.point = (e[1] == '-' ? -exp10 : exp10) + 1;
}

int keep_of(const Digits& x, Cut cut, int count)
{
    return cut == Cut::significant ? count : x.point + count;
}

// Keeps the first `keep` digits, half up; a carry out of the first digit makes "1" one place up.
void round_half_up(Digits& x, int keep)
{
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

// The shortest digits S of a normal double lie within 2^-53 |v| < 11.2 units of their 17th
// significant digit of the exact value (the 20-digit expansion adds under 0.01 more). A cut whose
// dropped digits are more than 12 such units from a tie therefore rounds as the exact value does;
// keep <= 15 leaves at least 50 units between a tie and either end of the dropped range.
bool clear_of_tie(const Digits& x, int keep)
{
    if (keep >= x.n) return true;
    const char* s = x.digits();
    if (keep < 15 && s[keep] != '4' && s[keep] != '5') return true;  // 100 units or more away
    std::uint64_t dropped = 0;
    for (int i = keep; i < 17; ++i) dropped = dropped * 10 + (i < x.n ? unsigned(s[i] - '0') : 0U);
    const std::uint64_t tie = 5 * pow10u[16 - keep];
    return (dropped > tie ? dropped - tie : tie - dropped) > 12;
}

}  // namespace

Digits digits20(double m, Cut cut, int count)
{
    // 24 digits correctly rounded: where their 21st to 24th digits are not all zero, rounding
    // carried nothing into the first 20, which are then those of the exact value. Otherwise the
    // first 20 come from the exact expansion (at most 767 significant digits).
    char wide[40];
    const char* end = std::to_chars(wide, wide + sizeof wide, m, std::chars_format::scientific, 23).ptr;
    const char* text = wide;
    char exact[800];
    if (std::memcmp(wide + 21, "0000", 4) == 0) {
        text = exact;
        end = std::to_chars(exact, exact + sizeof exact, m, std::chars_format::scientific, 766).ptr;
    }
    // Truncated to 20 digits: "d." and 19 more, then the exponent part.
    const char* exponent = std::find(text, end, 'e');
    Digits x;
    std::memcpy(x.text, text, 21);
    const std::size_t tail = std::size_t(end - exponent);
    std::memcpy(x.text + 21, exponent, tail);
    take_scientific(x, x.text + 21 + tail);
    round_half_up(x, keep_of(x, cut, count));
    return x;
}

bool digits_shortest(double m, Cut cut, int count, Digits& x)
{
    // Below the normal range the shortest digits can be far from the value (5e-324 for 4.94e-324).
    if (!(m >= std::numeric_limits<double>::min())) return false;
    // With no significant digit kept, the cut of 1e23 (shortest) and 9.99...e22 (exact) differs.
    if (cut == Cut::significant && count < 1) return false;
    // More than 15 digits kept: decline before converting. The point is at least
    // floor(e * log10 2) + 1 for m in [2^e, 2^(e+1)), and the shortest digits do not lower it.
    const int e2 = int(std::bit_cast<std::uint64_t>(m) >> 52) - 1023;
    const int point_floor = ((e2 * 78913) >> 18) + 1;
    if ((cut == Cut::significant ? count : point_floor + count) > 15) return false;
    const auto r = std::to_chars(x.text, x.text + sizeof x.text, m, std::chars_format::scientific);
    take_scientific(x, r.ptr);
    const int keep = keep_of(x, cut, count);
    if (keep > 15 || (keep >= 0 && !clear_of_tie(x, keep))) return false;
    round_half_up(x, keep);
    return true;
}

Digits digits(double m, Cut cut, int count)
{
    Digits x;  // one object, built in place: copies of it cost more than the rounding
    if (!digits_shortest(m, cut, count, x)) x = digits20(m, cut, count);
    return x;
}

}  // namespace detail

namespace {

using detail::Cut;
using detail::Digits;

constexpr double pow10d[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                             1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                             1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double pow10d_neg[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                 1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
constexpr int pow10d_size = int(sizeof pow10d / sizeof pow10d[0]);

void stars(char* out, int w) { std::memset(out, '*', std::size_t(w)); }

// Right-justifies text; asterisks when it is longer than the field.
void justify(char* out, int w, const char* text, int len)
{
    if (len > w) return stars(out, w);
    std::memset(out, ' ', std::size_t(w - len));
    std::memcpy(out + (w - len), text, std::size_t(len));
}

// "inf" / "nan" with the sign bit shown; false for finite v.
bool non_finite(char* out, int w, double v)
{
    if (std::isfinite(v)) return false;
    char text[4];
    int len = 0;
    if (std::signbit(v)) text[len++] = '-';
    std::memcpy(text + len, std::isnan(v) ? "nan" : "inf", 3);
    justify(out, w, text, len + 3);
    return true;
}

// Writes digits from..from+count-1 of x (zeros before the first and past the last held digit).
char* put_digits(char* p, const Digits& x, int from, int count)
{
    const int end = from + count;
    for (; from < 0 && from < end; ++from) *p++ = '0';
    for (const int held = end < x.n ? end : x.n; from < held; ++from) *p++ = x.digits()[from];
    for (; from < end; ++from) *p++ = '0';
    return p;
}

// Fw.d of finite v; false (field left as asterisks) when it does not fit.
bool put_fixed(char* out, int w, int d, double v)
{
    const double m = std::fabs(v);
    // An integer part wider than the field is settled before any digits are made.
    const int room = w - d - 1 - (std::signbit(v) ? 1 : 0);
    if (room >= 0 && room < pow10d_size && m >= pow10d[room]) {
        stars(out, w);
        return false;
    }
    const Digits x = m != 0 ? detail::digits(m, Cut::decimals, d) : Digits{};
    const bool negative = std::signbit(v) && x.n != 0;  // a rounded zero has no minus
    const bool below_one = x.n == 0 || x.point <= 0;
    int len = (negative ? 1 : 0) + (below_one ? 1 : x.point) + 1 + d;
    const bool drop_zero = below_one && len == w + 1;  // the leading "0" goes only to make it fit
    if (drop_zero) --len;
    if (len > w) {
        stars(out, w);
        return false;
    }
    std::memset(out, ' ', std::size_t(w - len));
    char* p = out + (w - len);
    if (negative) *p++ = '-';
    if (!below_one) {
        p = put_digits(p, x, 0, x.point);
    } else if (!drop_zero) {
        *p++ = '0';
    }
    *p++ = '.';
    put_digits(p, x, x.point, d);
    return true;
}

// Ew.d of finite v; `wide` picks the three-digit exponent without the letter.
void put_exponent(char* out, int w, int d, double v, char letter, bool wide)
{
    const double m = std::fabs(v);
    const Digits x = m != 0 ? detail::digits(m, Cut::significant, d) : Digits{};
    const int x10 = x.n == 0 ? 0 : x.point;
    // Rounding can lift the exponent out of the chosen form (9.9999999e98 becomes 0.1E+100).
    if (std::abs(x10) > (wide ? 999 : 99)) return stars(out, w);
    const bool negative = std::signbit(v) && x.n != 0;
    int len = (negative ? 1 : 0) + 2 + d + 4;
    const bool drop_zero = len == w + 1;
    if (drop_zero) --len;
    if (len > w) return stars(out, w);
    std::memset(out, ' ', std::size_t(w - len));
    char* p = out + (w - len);
    if (negative) *p++ = '-';
    if (!drop_zero) *p++ = '0';
    *p++ = '.';
    p = put_digits(p, x, 0, d);
    if (!wide) *p++ = letter;
    *p++ = x10 < 0 ? '-' : '+';
    const int a = std::abs(x10);
    if (wide) *p++ = char('0' + a / 100);
    *p++ = char('0' + a / 10 % 10);
    *p = char('0' + a % 10);
}

bool three_digit_exponent(double m) { return m >= 1e99 || (m > 0 && m <= 1e-100); }

// Half a unit of the d-th decimal: 0.5 times the double nearest 10^-d (0.5 * 1e-6 for d = 6).
double half_unit(int d)
{
    if (d < pow10d_size) return 0.5 * pow10d_neg[d < 0 ? 0 : d];
    char text[16] = "1e-";
    const auto r = std::to_chars(text + 3, text + sizeof text, d);
    double p = 0;
    std::from_chars(text, r.ptr, p);  // underflow leaves 0, which is the right contribution
    return 0.5 * p;
}

}  // namespace

void integer(char* out, int w, std::int32_t v)
{
    char text[12];
    const auto r = std::to_chars(text, text + sizeof text, v);
    justify(out, w, text, int(r.ptr - text));
}

void fixed(char* out, int w, int d, double v)
{
    if (non_finite(out, w, v)) return;
    put_fixed(out, w, d, v);
}

void exponent(char* out, int w, int d, double v, char letter)
{
    if (non_finite(out, w, v)) return;
    put_exponent(out, w, d, v, letter, three_digit_exponent(std::fabs(v)));
}

void general(char* out, int w, int d, double v)
{
    if (non_finite(out, w, v)) return;
    const double f = std::fabs(v) + half_unit(d);
    // k: divisions by 10 until f drops below 1, minus one; counting stops once k reaches d.
    int k = -1;
    for (double g = f; g >= 1 && k < d; g /= 10) ++k;
    if (v == 0 || (f >= 0.1 && k < d)) {
        const int fw = w - 4;
        const int fd = d - k - 1;
        if (fw <= 0 || fd > fw) return stars(out, w);
        const bool fits = put_fixed(out, fw, fd, v);
        std::memset(out + fw, fits ? ' ' : '*', 4);
        return;
    }
    put_exponent(out, w, d, v, 'E', three_digit_exponent(f));  // the form follows f, not |v|
}

void free_form(char* out, double v)
{
    if (non_finite(out, free_width, v)) return;
    const double m = std::fabs(v);
    if (m < std::numeric_limits<double>::min() || (m >= 0x1p-11 && m < 1e6)) {
        put_fixed(out, free_width, 16, v);  // never too wide: at most "-999999." and 16 decimals
        return;
    }
    const Digits x = detail::digits(m, Cut::significant, 17);
    const int x10 = x.point - 1;  // d.ddd form
    const bool negative = std::signbit(v);
    const int len = (negative ? 1 : 0) + 23;
    std::memset(out, ' ', std::size_t(free_width - len));
    char* p = out + (free_width - len);
    if (negative) *p++ = '-';
    *p++ = x.digits()[0];
    *p++ = '.';
    p = put_digits(p, x, 1, 16);
    *p++ = 'D';
    *p++ = x10 < 0 ? '-' : '+';
    const int a = std::abs(x10);
    *p++ = char('0' + a / 100);
    *p++ = char('0' + a / 10 % 10);
    *p = char('0' + a % 10);
}

}  // namespace ql::edit
