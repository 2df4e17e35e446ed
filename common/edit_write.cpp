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

// Takes std::to_chars scientific text "d.ddde+xx" or "de+xx" (exponent of two or three digits)
// that ends at end; the first digit is moved over the point so that the digits are contiguous.
void take_scientific(Digits& x, const char* end) {
    const bool three = end[-4] != 'e';
    const char* e = end - (three ? 5 : 4);
    int exp10 = (end[-2] - '0') * 10 + (end[-1] - '0');
    if (three) exp10 += (end[-3] - '0') * 100;
    x.text[1] = x.text[0];
    x.n = e - x.text == 1 ? 1 : int(e - x.text) - 1;
    x.point = (e[1] == '-' ? -exp10 : exp10) + 1;
}

int keep_of(const Digits& x, Cut cut, int count) {
    return cut == Cut::significant ? count : x.point + count;
}

// Keeps the first `keep` digits, half up; a carry out of the first digit makes "1" one place up.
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
    constexpr std::uint64_t pow5[] = {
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

// Takes std::to_chars fixed text "iii.fff" or "iii" that ends at end.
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

// m (finite, at least 0) to d decimals as std::to_chars writes it ("iii.ddd"; "iii" for d = 0),
// rounded half up: an exact tie is written with one decimal more, which then is exact, and
// rounded up here. buf holds 48 characters; the text starts at buf or buf + 1 (a carry adds a
// digit in front). False for cuts this is not for (see digits_rounded).
bool fixed_text(double m, int d, char* buf, char*& begin, char*& end) {
    if (d < 0 || d > 20 || !(m < 1e17)) return false;  // the text fits in 40 characters
    char* text = buf + 1;
    const bool tie = m != 0 && exact_tie(m, d);
    end = std::to_chars(text, buf + 48, m, std::chars_format::fixed, d + tie).ptr;
    if (tie) {
        end -= d == 0 ? 2 : 1;  // the 5, and for d = 0 the point before it
        for (char* p = end;;) {
            if (p == text) {
                *--text = '1';
                break;
            }
            if (*--p == '.') continue;
            if (*p != '9') {
                ++*p;
                break;
            }
            *p = '0';
        }
    }
    if (end - text > 20) {  // a cut past the 19th significant digit truncates: digits20's job
        char* first = std::find_if(text, end, [](char c) { return c > '0'; });
        if (end - first - (std::find(first, end, '.') != end) > 19) return false;
    }
    begin = text;
    return true;
}

}  // namespace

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
    std::memcpy(x.text, text, 21);
    const std::size_t tail = std::size_t(end - exponent);
    std::memcpy(x.text + 21, exponent, tail);
    take_scientific(x, x.text + 21 + tail);
    round_half_up(x, keep_of(x, cut, count));
    return x;
}

bool digits_rounded(double m, Cut cut, int count, Digits& x) {
    // Rounding at a cut of up to 19 digits from std::to_chars (which rounds the exact value,
    // ties to even); an exact tie is found from the bits of m and rounded up instead, from the
    // one digit more that then is exact. From the 20th digit on the cut truncates, which is
    // digits20's job.
    if (cut == Cut::significant) {
        if (count < 1 || count > 19) return false;
        char* const last = x.text + sizeof x.text;
        constexpr auto scientific = std::chars_format::scientific;
        const char* end = std::to_chars(x.text, last, m, scientific, count - 1).ptr;
        take_scientific(x, end);
        // "1000..." may have carried over from a lower power of ten, which moves the cut.
        const char* const held = x.digits();
        const auto zero = [](char c) { return c == '0'; };
        if (held[0] == '1' && std::all_of(held + 1, held + x.n, zero)) return false;
        if (!exact_tie(m, count - x.point)) return true;
        end = std::to_chars(x.text, last, m, scientific, count).ptr;
        take_scientific(x, end);
        round_half_up(x, count);
        return true;
    }
    char buf[48];
    char* text = nullptr;
    char* end = nullptr;
    if (!fixed_text(m, count, buf, text, end)) return false;
    take_fixed(x, text, end);
    return true;
}

Digits digits(double m, Cut cut, int count) {
    Digits x;  // one object, built in place: copies of it cost more than the rounding
    if (!digits_rounded(m, cut, count, x)) x = digits20(m, cut, count);
    return x;
}

}  // namespace detail

namespace {

using detail::Cut;
using detail::Digits;

constexpr double pow10d[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                             1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr double pow10d_neg[] = {1e-0,  1e-1,  1e-2,  1e-3,  1e-4,  1e-5,  1e-6,  1e-7,
                                 1e-8,  1e-9,  1e-10, 1e-11, 1e-12, 1e-13, 1e-14, 1e-15,
                                 1e-16, 1e-17, 1e-18, 1e-19, 1e-20, 1e-21, 1e-22};
constexpr int pow10d_size = int(sizeof pow10d / sizeof pow10d[0]);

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

// Writes digits from..from+count-1 of x (zeros before the first and past the last held digit).
char* put_digits(char* p, const Digits& x, int from, int count) {
    const int end = from + count;
    if (from >= 0 && end <= x.n) {  // all of them held: the usual case
        std::memcpy(p, x.digits() + from, std::size_t(count));
        return p + count;
    }
    for (; from < 0 && from < end; ++from) *p++ = '0';
    for (const int held = end < x.n ? end : x.n; from < held; ++from) *p++ = x.digits()[from];
    for (; from < end; ++from) *p++ = '0';
    return p;
}

// Room for a text of len characters, its sign included, in a field of w: the leading "0" of a
// magnitude below one (every exponent form has one) dropped (drop_zero) when that alone makes
// it fit. Writes the blanks and the sign and returns where the digits go; nullptr, the field
// asterisks, when the text does not fit.
char* field_room(char* out, int w, int len, bool below_one, bool negative, bool& drop_zero) {
    drop_zero = below_one && len == w + 1;
    if (drop_zero) --len;
    if (len > w) {
        stars(out, w);
        return nullptr;
    }
    std::memset(out, ' ', std::size_t(w - len));
    char* p = out + (w - len);
    if (negative) *p++ = '-';
    return p;
}

// Fw.d of finite v; false (field left as asterisks) when it does not fit.
bool put_fixed(char* out, int w, int d, double v) {
    const double m = std::fabs(v);
    // An integer part wider than the field is settled before any digits are made.
    const int room = w - d - 1 - (std::signbit(v) ? 1 : 0);
    if (room >= 0 && room < pow10d_size && m >= pow10d[room]) {
        stars(out, w);
        return false;
    }
    bool drop_zero = false;
    // The usual case: the to_chars text is the field's text.
    char buf[48];
    char* text = nullptr;
    char* end = nullptr;
    if (detail::fixed_text(m, d, buf, text, end)) {
        if (d == 0) *end++ = '.';
        const bool below_one = text[0] == '0';
        const bool nonzero = !below_one || std::any_of(text, end, [](char c) { return c > '0'; });
        const bool negative = std::signbit(v) && nonzero;  // a rounded zero has no minus
        const int len = int(end - text) + (negative ? 1 : 0);
        char* p = field_room(out, w, len, below_one, negative, drop_zero);
        if (p == nullptr) return false;
        if (drop_zero) ++text;
        std::memcpy(p, text, std::size_t(end - text));
        return true;
    }
    const Digits x = m != 0 ? detail::digits20(m, Cut::decimals, d) : Digits{};
    const bool negative = std::signbit(v) && x.n != 0;
    const bool below_one = x.n == 0 || x.point <= 0;
    const int len = (negative ? 1 : 0) + (below_one ? 1 : x.point) + 1 + d;
    char* p = field_room(out, w, len, below_one, negative, drop_zero);
    if (p == nullptr) return false;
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
void put_exponent(char* out, int w, int d, double v, char letter, bool wide) {
    const double m = std::fabs(v);
    const Digits x = m != 0 ? detail::digits(m, Cut::significant, d) : Digits{};
    const int x10 = x.n == 0 ? 0 : x.point;
    // Rounding can lift the exponent out of the chosen form (9.9999999e98 becomes 0.1E+100).
    if (std::abs(x10) > (wide ? 999 : 99)) return stars(out, w);
    const bool negative = std::signbit(v) && x.n != 0;
    bool drop_zero = false;
    char* p = field_room(out, w, (negative ? 1 : 0) + 2 + d + 4, true, negative, drop_zero);
    if (p == nullptr) return;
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
double half_unit(int d) {
    if (d < pow10d_size) return 0.5 * pow10d_neg[d < 0 ? 0 : d];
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
    // k: divisions by 10 until f drops below 1, minus one; counting stops once k reaches d.
    // Each division rounds, yet the count is floor(log10 f): the test holds the compares against
    // the exact powers of ten to the divisions where the largest double below each power lies.
    int k = -1;
    if (d < pow10d_size) {
        while (k < d && f >= pow10d[k + 1]) ++k;
    } else {
        for (double g = f; g >= 1 && k < d; g /= 10) ++k;
    }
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

void free_form(char* out, double v) {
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
