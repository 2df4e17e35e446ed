// The unit constants of the suite.
#pragma once

namespace ql {

// Angstrom per bohr: the single-precision value of 0.5291772, widened.
inline constexpr double BohrRadius = static_cast<double>(0.5291772f);
// Degrees per radian: 180 divided in double precision by pi taken in single precision.
inline constexpr double DegreesPerRadian = 180.0 / static_cast<double>(3.14159265358979f);

static_assert(BohrRadius == 0.529177188873291015625);
static_assert(DegreesPerRadian == 57.2957779186820488348530489020049571990966796875);

}  // namespace ql
