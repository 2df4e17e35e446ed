/*
 * Wraps the standard square root, sine and cosine, checking the root's argument first.
 */
#include "common/checked_math.hpp"

#include <cmath>

#include "common/program.hpp"

namespace ql {

double checked_sqrt(double x) {
    // NaN fails every ordered comparison, hence its own test; -0.0 passes.
    if (x < 0.0 || std::isnan(x)) fatal(Error::LI03);
    return std::sqrt(x);
}

long double sine(double x) { return std::sin(static_cast<long double>(x)); }
long double cosine(double x) { return std::cos(static_cast<long double>(x)); }

}  // namespace ql
