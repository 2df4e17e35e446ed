// Conversion of numeric fields and free-form tokens: one scanner takes a real number apart and
// converts it, in one operation where that is exact and through std::from_chars otherwise.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <iterator>
#include <string>
#include <system_error>

#include "common/edits.hpp"

namespace ql::edit {
namespace {

constexpr int MaxDigits = 20;   // significant digits that take part in a conversion
constexpr int HeldDigits = 19;  // significant digits a 64-bit integer always holds
// Far beyond any double; they keep the arithmetic of huge exponents bounded.
constexpr std::uint64_t ExponentClamp = 100000;
constexpr std::int64_t ScaleClamp = 9999;

bool is_digit(char c) { return static_cast<unsigned char>(c - '0') < 10; }
bool is_sign(char c) { return c == '+' || c == '-'; }

std::string_view trim_blanks(std::string_view t) {
    if (t.empty() || (t.front() != ' ' && t.back() != ' ')) return t;  // the usual token
    const auto first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

constexpr std::uint64_t PowersOfTen[] = {1,      10,      100,      1000,     10000,
                                         100000, 1000000, 10000000, 100000000};

// The run of digits at p appended to m, which wraps past 19 of them; returns the run's end.
// A run of fraction digits is often long: there it takes eight characters at a time, while
// the text has them.
template <bool eight_at_a_time>
const char* gather_digits(const char* p, const char* last, std::uint64_t& m) {
    std::uint64_t v = m;
    if constexpr (eight_at_a_time && std::endian::native == std::endian::little) {
        while (last - p >= 8) {
            std::uint64_t x;
            std::memcpy(&x, p, 8);
            // The top bit of each byte that is no digit: set by adding 0x46 to a byte above '9'
            // or by taking 0x30 from one below '0' (a byte from 0x80 up gets it from one of
            // the two). A carry or borrow that crosses into the byte above comes only out of a
            // byte that is no digit, and the run ends there.
            constexpr std::uint64_t tops = 0x8080808080808080;
            const std::uint64_t others =
                ((x + 0x4646464646464646) | (x - 0x3030303030303030)) & tops;
            const int n = std::countr_zero(others) >> 3;  // digits: 8 when none is other
            if (n == 0) break;
            // The n digits moved to the top bytes, zeros (leading digits) below them; then
            // pairs, fours and the eight combined, each by one multiplication.
            x = (x << (64 - 8 * n)) & 0x0F0F0F0F0F0F0F0F;
            x = (x * (10 * 256 + 1)) >> 8;
            x = ((x & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
            x = ((x & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
            v = v * PowersOfTen[n] + x;
            p += n;
            if (n < 8) {
                m = v;
                return p;
            }
        }
    }
    for (; p != last; ++p) {
        const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
        if (digit > 9) break;
        v = v * 10 + digit;
    }
    m = v;
    return p;
}

// Significant digits of a mantissa: those from its first non-zero digit on.
std::int64_t significant_digits(const char* first, const char* last) {
    while (first != last && (*first == '0' || *first == '.')) ++first;
    return (last - first) - std::count(first, last, '.');
}

// The mantissa [first, last), its digits not all zero, times 10^scale, for a number that the
// one-operation conversion cannot take: its first 20 significant digits and the exponent are
// written out as "ddd...e-n" and converted by std::from_chars, which rounds correctly.
Status convert_text(const char* first, const char* last, std::int64_t scale, bool negative,
                    double& out) {
    char buf[MaxDigits + 8];  // digits, 'e' and an exponent of at most five characters
    char* q = buf;
    for (; first != last; ++first) {
        if (*first == '.' || (q == buf && *first == '0')) continue;  // leading zeros hold a place
        if (q == buf + MaxDigits) {
            ++scale;  // digits past the 20th count for the magnitude only
            continue;
        }
        *q++ = *first;
    }
    *q++ = 'e';
    q = std::to_chars(q, std::end(buf), std::clamp(scale, -ScaleClamp, ScaleClamp)).ptr;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(buf, q, v);
    // The digits are not all zero, so a denormal or a zero is out of range too. (GCC 12
    // reports overflow and underflow to zero as result_out_of_range and leaves v untouched,
    // but returns denormals as ok; the test covers either behaviour.)
    if (ec != std::errc{} || std::isinf(v) || std::fabs(v) < DBL_MIN) return Status::real_range;
    out = negative ? -v : v;
    return Status::ok;
}

}  // namespace

const char* scan_real(const char* first, const char* last, int d, RealText& r) {
    const char* p = first;
    bool negative = false;
    if (p != last && is_sign(*p)) negative = *p++ == '-';
    r.negative = negative;
    r.status = Status::bad_character;
    const char* const mantissa = p;
    // The digits are gathered into a 64-bit integer as they come; past the 19th significant
    // one it wraps, and fits below says so.
    std::uint64_t m = 0;
    p = gather_digits<false>(p, last, m);
    const char* fraction_start = p;
    const bool point = p != last && *p == '.';
    if (point) {
        fraction_start = ++p;
        p = gather_digits<true>(p, last, m);
    }
    const char* const mantissa_end = p;
    const std::int64_t fraction = p - fraction_start;
    const std::int64_t digits = (p - mantissa) - (point ? 1 : 0);
    if (digits == 0) return p;

    // Exponent: a letter with an optional sign, or the sign alone in place of the letter.
    std::int64_t exponent = 0;
    bool has_exponent = false;
    bool wide = false;
    if (p != last) {
        const char letter = static_cast<char>(*p | 0x20);  // lower case; signs stay as they are
        if (letter == 'e') {
            has_exponent = true;
            ++p;
        } else if (letter == 'd' || letter == 'q') {
            wide = true;
            has_exponent = true;
            ++p;
        }
        bool exponent_negative = false;
        if (p != last && is_sign(*p)) {
            exponent_negative = *p++ == '-';
            has_exponent = true;
        }
        if (has_exponent) {
            const char* const exponent_digits = p;
            std::uint64_t e = 0;
            if (last - p >= 3 && is_digit(p[0]) && is_digit(p[1]) && !is_digit(p[2])) {
                e = std::uint64_t(p[0] - '0') * 10 + std::uint64_t(p[1] - '0');  // the usual two
                p += 2;
            } else {
                p = gather_digits<false>(p, last, e);
                if (p == exponent_digits) return p;
                // More digits than an exact 64-bit value holds: far beyond any double anyway.
                if (p - exponent_digits > HeldDigits &&
                    significant_digits(exponent_digits, p) > HeldDigits)
                    e = ExponentClamp;
            }
            exponent = static_cast<std::int64_t>(std::min<std::uint64_t>(e, ExponentClamp));
            if (exponent_negative) exponent = -exponent;
        }
    }
    r.wide = wide;
    r.integer = !point && !has_exponent;
    r.digits = m;
    r.fits = digits <= HeldDigits || significant_digits(mantissa, mantissa_end) <= HeldDigits;
    // The value is the mantissa's digits (point dropped) times 10^scale.
    const std::int64_t scale = exponent - fraction - (point ? 0 : d);
    r.status = Status::ok;
    if (r.fits) {
        if (m == 0) {
            r.value = negative ? -0.0 : 0.0;
            return p;
        }
        // One operation, and exact: an integer below 2^53 is a double as it stands, and so is
        // 10^k for |k| <= 22 (5^22 < 2^53). A product or quotient of two doubles is the exact
        // result rounded once to the nearest double, ties to even: here that exact result is
        // the value of the text, so this is its correctly rounded conversion. No such value
        // overflows or comes near the denormals (1e-22 <= |v| < 2^53 * 1e22).
        static_assert(FLT_EVAL_METHOD == 0, "double operations must round to double");
        static constexpr double powers[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                            1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                            1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
        constexpr std::int64_t max_power = std::size(powers) - 1;
        // |scale| <= 22 as one unsigned comparison.
        if (m < std::uint64_t{1} << 53 && std::uint64_t(scale + max_power) <= 2 * max_power) {
            const double v = static_cast<double>(m);
            const double x = scale < 0 ? v / powers[-scale] : v * powers[scale];
            r.value = negative ? -x : x;
            return p;
        }
    }
    r.status = convert_text(mantissa, mantissa_end, scale, negative, r.value);
    return p;
}

namespace {

// Any real field: trimmed, then scanned as it stands; with blanks inside, scanned again
// without them. wide is set when the exponent letter was D or Q.
Status read_real(std::string_view text, int d, double& out, bool& wide) {
    const std::string_view t = trim_blanks(text);
    wide = false;
    if (t.empty()) {
        out = 0.0;
        return Status::ok;
    }
    RealText r;
    if (scan_real(t.data(), t.data() + t.size(), d, r) != t.data() + t.size()) {
        if (t.find(' ') == std::string_view::npos) return Status::bad_character;
        std::string packed;
        std::copy_if(t.begin(), t.end(), std::back_inserter(packed),
                     [](char c) { return c != ' '; });
        if (scan_real(packed.data(), packed.data() + packed.size(), d, r) !=
            packed.data() + packed.size())
            return Status::bad_character;
    }
    if (r.status == Status::ok) out = r.value;
    wide = r.wide;
    return r.status;
}

}  // namespace

Status read_integer(std::string_view text, std::int32_t& out) {
    bool negative = false;
    bool sign = false;
    bool digit = false;
    std::int64_t v = 0;
    for (const char c : text) {
        if (c == ' ') continue;
        if (is_sign(c) && !sign && !digit) {
            sign = true;
            negative = c == '-';
        } else if (is_digit(c)) {
            digit = true;
            if (v < std::int64_t{1} << 32) v = v * 10 + (c - '0');  // stops growing out of range
        } else {
            return Status::bad_character;
        }
    }
    if (sign && !digit) return Status::bad_character;
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return Status::int_overflow;
    out = static_cast<std::int32_t>(v);
    return Status::ok;
}

Status read_double(std::string_view text, int d, double& out) {
    bool wide = false;
    return read_real(text, d, out, wide);
}

Status read_single(std::string_view text, int d, float& out) {
    bool wide = false;
    double v = 0.0;
    const Status s = read_real(text, d, v, wide);
    if (s != Status::ok) return s;
    if (std::fabs(v) > FLT_MAX) {
        if (!wide) return Status::real_range;
        // Rounded to single precision: infinity from the midpoint between FLT_MAX and 2^128 on.
        const float m = std::fabs(v) >= 0x1.ffffffp127 ? HUGE_VALF : FLT_MAX;
        out = v < 0 ? -m : m;
        return Status::ok;
    }
    out = static_cast<float>(v);
    return Status::ok;
}

}  // namespace ql::edit
