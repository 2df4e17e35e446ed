// The mathematical functions of the programs: a square root that refuses a negative argument,
// and sine and cosine in extended precision.
#pragma once

namespace ql {

// Square root, correctly rounded; a negative argument (below -0) or a NaN is fatal (LI-03).
double checked_sqrt(double x);

// Sine and cosine of an angle in radians, in extended precision. The caller rounds the
// result to double where it stores it.
long double sine(double x);
long double cosine(double x);

}  // namespace ql
