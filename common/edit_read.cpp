#include "common/edits.hpp"

#include <algorithm>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <system_error>

namespace ql::edit {
namespace {

constexpr int max_digits = 20;          // significant digits that take part in a conversion
constexpr int exponent_clamp = 100000;  // far beyond any double; keeps the arithmetic bounded

bool is_digit(char c) { return c >= '0' && c <= '9'; }
bool is_sign(char c) { return c == '+' || c == '-'; }
bool is_exponent_letter(char c) {
    return c == 'E' || c == 'e' || c == 'D' || c == 'd' || c == 'Q' || c == 'q';
}

std::string_view trim_blanks(std::string_view t) {
    if (t.empty() || (t.front() != ' ' && t.back() != ' ')) return t;  // the usual token
    const auto first = t.find_first_not_of(' ');
    if (first == std::string_view::npos) return {};
    return t.substr(first, t.find_last_not_of(' ') - first + 1);
}

bool has_nonzero_digit(const char* first, const char* last) {
    for (; first != last && *first != 'e' && *first != 'E'; ++first)
        if (*first >= '1' && *first <= '9') return true;
    return false;
}

// Converts [first, last) with std::from_chars and applies the range rules of a double.
// bad_character when from_chars does not take the whole text.
// GCC 12 reports overflow and underflow to zero as result_out_of_range and leaves the
// value untouched, but returns denormals as ok; the checks below cover either behaviour.
Status range_checked(double v, std::errc ec, const char* first, const char* last, double& out) {
    if (ec == std::errc::result_out_of_range || std::isinf(v)) return Status::real_range;
    if (std::fabs(v) < DBL_MIN && (v != 0 || has_nonzero_digit(first, last)))
        return Status::real_range;  // a denormal, or zero from non-zero digits
    out = v;
    return Status::ok;
}

Status convert(const char* first, const char* last, double& out) {
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(first, last, v);
    if (ptr != last || ec == std::errc::invalid_argument) return Status::bad_character;
    return range_checked(v, ec, first, last, out);
}

// Digits of the mantissa of a number in the plain form, leading zeros included.
std::size_t mantissa_digits(std::string_view body) {
    std::size_t k = 0;
    std::size_t points = 0;
    for (; k < body.size() && (is_digit(body[k]) || body[k] == '.'); ++k) points += body[k] == '.';
    return k - points;
}

// The common token form, which from_chars takes as it stands: optional sign, digits with at
// most one point, optional e/E exponent, at most 20 digits, no implied fraction. from_chars
// itself checks the form, so that the token is scanned once. Returns false, having stored
// nothing, when the text (not empty) is not of that form.
bool read_plain(std::string_view t, int d, double& out, Status& status) {
    const std::size_t sign = is_sign(t[0]);
    const char* const body = t.data() + sign;
    const char* const end = t.data() + t.size();
    // from_chars would also take inf and nan, and a second sign after a skipped '+'.
    if (body == end || !(is_digit(*body) || *body == '.')) return false;
    if (d != 0 && t.find('.') == std::string_view::npos) return false;  // implied fraction
    // Leading zeros are not significant, but so long a mantissa is rare: the general way
    // counts them.
    if (t.size() - sign > max_digits && mantissa_digits(t.substr(sign)) > max_digits) return false;
    const char* const first = t[0] == '+' ? body : t.data();  // from_chars takes no leading '+'
    status = convert(first, end, out);
    return status != Status::bad_character;  // not all of it taken: the general way decides
}

// Any form: blanks anywhere, D/Q letters, a sign-only exponent, implied fraction digits,
// more than 20 significant digits. The number is normalised into a buffer of at most 20
// digits and a decimal exponent, and converted from there. wide is set when the exponent
// letter was D or Q.
Status read_general(std::string_view t, int d, double& out, bool& wide) {
    if (t.find('\0') != std::string_view::npos)
        return Status::bad_character;  // 0 marks the end below
    char buf[max_digits + 8];          // digits, 'e' and an exponent of at most five characters
    char* q = buf;
    bool negative = false;
    int kept = 0;
    long scale = 0;  // value = kept digits * 10^scale
    bool digit = false;
    bool point = false;
    std::size_t i = 0;
    const std::size_t n = t.size();
    auto next = [&]() {  // next non-blank character, or 0 at the end
        while (i < n && t[i] == ' ') ++i;
        return i < n ? t[i] : '\0';
    };

    if (const char c = next(); is_sign(c)) {
        negative = c == '-';
        ++i;
    }
    for (char c; (c = next()) != '\0' && (is_digit(c) || (c == '.' && !point)); ++i) {
        if (c == '.') {
            point = true;
            continue;
        }
        digit = true;
        if (kept == 0 && c == '0') {
            scale -= point;  // a leading zero only holds a place
        } else if (kept < max_digits) {
            *q++ = c;
            ++kept;
            scale -= point;
        } else {
            scale += !point;  // digits past the 20th count for the magnitude only
        }
    }
    if (!digit) return Status::bad_character;
    if (!point) scale -= d;

    if (char c = next(); c != '\0') {
        if (is_exponent_letter(c)) {
            wide = c != 'E' && c != 'e';
            ++i;
            c = next();
        }
        // Exponent: optional sign (or the sign alone in place of the letter), then digits.
        bool exp_negative = false;
        if (is_sign(c)) {
            exp_negative = c == '-';
            ++i;
        }
        long exponent = 0;
        bool exp_digit = false;
        for (; is_digit(c = next()); ++i) {
            exp_digit = true;
            if (exponent < exponent_clamp) exponent = exponent * 10 + (c - '0');
        }
        if (!exp_digit || c != '\0') return Status::bad_character;
        scale += exp_negative ? -exponent : exponent;
    }

    if (kept == 0) {
        out = negative ? -0.0 : 0.0;
        return Status::ok;
    }
    scale = std::clamp(scale, -9999L, 9999L);  // still far outside the range of a double
    *q++ = 'e';
    q = std::to_chars(q, std::end(buf), scale).ptr;
    double v = 0.0;
    const Status s = convert(buf, q, v);
    if (s == Status::ok) out = negative ? -v : v;
    return s;
}

}  // namespace

bool read_plain_prefix(const char* first, const char* last, double& out, Status& status,
                       const char*& stop) {
    const char* const body = first + (is_sign(*first) ? 1 : 0);
    // from_chars would also take inf and nan, and a second sign after a skipped '+'.
    if (body == last || !(is_digit(*body) || *body == '.')) return false;
    double v = 0.0;
    const auto [ptr, ec] = std::from_chars(*first == '+' ? body : first, last, v);
    if (ec == std::errc::invalid_argument) return false;
    if (ptr - body > max_digits && mantissa_digits({body, std::size_t(ptr - body)}) > max_digits)
        return false;  // digits past the 20th take no part: the general way
    stop = ptr;
    status = range_checked(v, ec, body, ptr, out);
    return true;
}

namespace {

Status read_real(std::string_view text, int d, double& out, bool& wide) {
    wide = false;
    const std::string_view t = trim_blanks(text);
    if (t.empty()) {
        out = 0.0;
        return Status::ok;
    }
    Status s = Status::ok;
    if (read_plain(t, d, out, s)) return s;
    return read_general(t, d, out, wide);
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
