// Conversion of numeric fields and free-form tokens: one scanner takes a real number apart and
// converts it, in one operation where that is exact and through std::from_chars otherwise.
// Its common case takes the first eight characters of a number as one word; every other text
// is scanned character by character (long runs of fraction digits eight at a time).
#include <algorithm>
#include <array>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

#include "common/edits.hpp"

namespace ql::edit {
namespace {

using detail::EightAtATime;
using detail::ExactPow10Max;
using detail::load8;
using detail::Pow10;
using detail::Pow10Int;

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

constexpr std::uint64_t ZeroBytes = 0x3030303030303030;  // '0' in every byte
// The bytes below byte k of a word, for k = 0 to 7.
constexpr std::uint64_t BelowByte[] = {0,          0xFF,         0xFFFF,         0xFFFFFF,
                                       0xFFFFFFFF, 0xFFFFFFFFFF, 0xFFFFFFFFFFFF, 0xFFFFFFFFFFFFFF};

// Of eight characters loaded by load8 and less ZeroBytes (t = x - ZeroBytes): how many of
// them, from the first on, are digits (0 to 8).
int leading_digits(std::uint64_t t) {
    // A byte is a digit when it holds 0 to 9 now. Adding 0x76 sets the top bit of one from 10
    // up, and one from 0x80 up (a character below '0', or from 0xB0 up) has it already. A
    // borrow or carry that crosses into the byte above comes only out of a byte that is no
    // digit, and the run ends there.
    const std::uint64_t others = ((t + 0x7676767676767676) | t) & 0x8080808080808080;
    return std::countr_zero(others) >> 3;  // 64 >> 3 when all are digits
}

// The value of the first n (1 to 8) digits of t, as leading_digits takes it.
std::uint64_t digits_value(std::uint64_t t, int n) {
    // The n digits moved to the top bytes (the bytes behind them out), zeros (leading digits)
    // below them; then pairs, fours and the eight combined, each by one multiplication.
    t <<= 64 - 8 * n;
    t = (t * (10 * 256 + 1)) >> 8;
    t = ((t & 0x00FF00FF00FF00FF) * (100 * 65536 + 1)) >> 16;
    return ((t & 0x0000FFFF0000FFFF) * (10000 * (std::uint64_t{1} << 32) + 1)) >> 32;
}

// The run of digits at p appended to m, which wraps past 19 of them; returns the run's end.
// A run of fraction digits is often long: there it takes eight characters at a time, while
// the text has them.
template <bool eight_at_a_time>
const char* gather_digits(const char* p, const char* last, std::uint64_t& m) {
    std::uint64_t v = m;
    if constexpr (eight_at_a_time && EightAtATime) {
        while (last - p >= 8) {
            const std::uint64_t t = load8(p) - ZeroBytes;
            const int n = leading_digits(t);
            if (n == 0) break;
            v = v * Pow10Int[std::size_t(n)] + digits_value(t, n);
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

// 10^k for k = 0 to 22, and below them the same with the sign of a negative number.
constexpr auto ExactPowers = [] {
    std::array<std::array<double, ExactPow10Max + 1>, 2> t{};
    for (std::size_t k = 0; k <= ExactPow10Max; ++k) {
        t[0][k] = Pow10[k];
        t[1][k] = -Pow10[k];
    }
    return t;
}();

// |scale| <= 22, as one unsigned comparison.
bool exact_scale(std::int64_t scale) {
    return std::uint64_t(scale + ExactPow10Max) <= 2 * ExactPow10Max;
}

// The integer m times 10^scale in one operation, exact for m < 2^53 and |scale| <= 22: such
// an integer is a double as it stands, and so is 10^k for |k| <= 22 (5^22 < 2^53), of either
// sign. A product or quotient of two doubles is the exact result rounded once to the nearest
// double, ties to even (which treats both signs alike): here that exact result is the value of
// the text, so this is its correctly rounded conversion. No such value overflows or comes near
// the denormals (1e-22 <= |v| < 2^53 * 1e22), and a zero takes the sign of the power. The sign
// comes with the power looked up, not by a branch: it varies from number to number.
double scaled_exactly(std::uint64_t m, int scale, bool negative) {
    static_assert(FLT_EVAL_METHOD == 0, "double operations must round to double");
    const double v = static_cast<double>(static_cast<std::int64_t>(m));
    const auto& powers = ExactPowers[negative];
    return scale < 0 ? v / powers[std::size_t(-scale)] : v * powers[std::size_t(scale)];
}

// The characters that can start an exponent: its letters and, in place of a letter, a sign.
constexpr std::array<bool, 256> StartsExponent = [] {
    std::array<bool, 256> t{};
    for (const char c : std::string_view("EeDdQq+-")) t[static_cast<unsigned char>(c)] = true;
    return t;
}();

// scan_real's common case (see scan_quick), taken with few branches; nullptr, and r
// untouched, for every other text.
[[gnu::always_inline]] inline const char* scan_common(const char* first, const char* last, int d,
                                                      RealText& r) {
    if constexpr (!EightAtATime) return nullptr;
    if (last - first < 10) return nullptr;
    const char c = *first;
    const bool negative = c == '-';
    const char* const p = first + (negative || c == '+');
    // The first eight characters as one word; a point among them is taken out by moving those
    // behind it down one place (the ninth comes in at the top).
    const std::uint64_t x = load8(p);
    std::uint64_t t = x - ZeroBytes;
    const int whole = leading_digits(t);
    if (whole == 8) return nullptr;
    // The mantissa's digits as the integer m, where it ends, and the value as m times
    // 10^scale.
    int digits = whole;
    const char* mantissa_end = p + whole;
    int scale = -d;
    const bool point = *mantissa_end == '.';
    if (point) {
        const std::uint64_t below = BelowByte[whole];
        t = ((x & below) | (load8(p + 1) & ~below)) - ZeroBytes;
        digits = leading_digits(t);
        mantissa_end = p + digits + 1;
        scale = whole - digits;
    }
    if (unsigned(digits - 1) >= 7) return nullptr;  // no digit, or eight
    const std::uint64_t m = digits_value(t, digits);
    const char* q = mantissa_end;
    bool wide = false;
    const bool has_exponent = q != last && StartsExponent[static_cast<unsigned char>(*q)];
    if (has_exponent) {
        // The usual exponent, E or e with a sign and two digits, in one step: its letter
        // (upper cased) and sign as one comparison, its digits by the byte test above.
        std::uint32_t w = 0;
        if (last - q >= 4) std::memcpy(&w, q, sizeof w);
        const std::uint32_t letter_sign = w & 0xFFDF;
        const std::uint32_t two = (w >> 16) - 0x3030;
        int exponent = 0;
        if ((letter_sign == ('+' << 8 | 'E') || letter_sign == ('-' << 8 | 'E')) &&
            (((two + 0x7676) | two) & 0x8080) == 0 && (last - q == 4 || !is_digit(q[4]))) {
            exponent = int(two & 0xFF) * 10 + int(two >> 8);
            if (letter_sign >> 8 == '-') exponent = -exponent;
            q += 4;
        } else {
            const char letter = static_cast<char>(*q | 0x20);
            if (letter != 'e' && letter != 'd' && letter != 'q')
                return nullptr;  // a sign in place of the letter
            wide = letter != 'e';
            ++q;
            bool exponent_negative = false;
            if (q != last && (*q == '+' || *q == '-')) exponent_negative = *q++ == '-';
            int n = 0;
            for (; n < 4 && q != last && is_digit(*q); ++n, ++q)
                exponent = exponent * 10 + (*q - '0');
            if (n == 0 || n == 4) return nullptr;
            if (exponent_negative) exponent = -exponent;
        }
        scale += exponent;
    }
    r.negative = negative;
    r.wide = wide;
    r.integer = !point && !has_exponent;
    r.digits = m;
    r.fits = true;
    r.status = Status::ok;
    if (exact_scale(scale)) [[likely]] {
        r.value = scaled_exactly(m, scale, negative);  // m < 10^7
    } else if (m == 0) {
        r.value = negative ? -0.0 : 0.0;
    } else {
        double v = 0.0;  // a local, so that r can stay in registers
        r.status = convert_text(p, mantissa_end, scale, negative, v);
        r.value = v;
    }
    return q;
}

// Every text, character by character.
[[gnu::noinline]] const char* scan_general(const char* first, const char* last, int d,
                                           RealText& r) {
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
            p = gather_digits<false>(p, last, e);
            if (p == exponent_digits) return p;
            // More digits than an exact 64-bit value holds: far beyond any double anyway.
            if (p - exponent_digits > HeldDigits &&
                significant_digits(exponent_digits, p) > HeldDigits)
                e = ExponentClamp;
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
    if (r.fits && m < std::uint64_t{1} << 53 && exact_scale(scale))
        r.value = scaled_exactly(m, static_cast<int>(scale), negative);
    else if (r.fits && m == 0)
        r.value = negative ? -0.0 : 0.0;
    else
        r.status = convert_text(mantissa, mantissa_end, scale, negative, r.value);
    return p;
}

}  // namespace

const char* scan_real(const char* first, const char* last, int d, RealText& r) {
    if (const char* const end = scan_common(first, last, d, r)) return end;
    return scan_general(first, last, d, r);
}

QuickReal scan_quick(const char* first, const char* last) {
    RealText r;
    const char* const end = scan_common(first, last, 0, r);
    if (end == nullptr || r.status != Status::ok) return {nullptr, 0.0};
    return {end, r.value};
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
