// Pyramidal AB3 molecules (e. g. NH3): three B in the xy plane on a circle about the z axis,
// 120 degrees apart, the first on the positive x axis, and A on the z axis above them, at the
// distance A - B from each B.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql::gen;

namespace {
constexpr std::int32_t flags[] = {1, 1, 1, 1};
constexpr std::int32_t markers[] = {1, 1, 2, 0};
}  // namespace

int main() {
    Files files = connect_files(this_build);
    show_banner(this_build.banner, "*** for AB3 type molecule (e. g. NH3)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");
    const double ang = ask_angle("Input Angle(degree)( 0 deg.< Angle < 120 deg.), B-A-B = ? ", 0.0,
                                 120.0, "     *** Error *** B-A-B ( 0 deg.< Angle < 120 deg.)");

    const double db = d / BohrRadius;
    const double g = (ang / DegreesPerRadian) * 0.5;  // the half angle
    const double sqrt_three = ql::checked_sqrt(3.0);
    const double c3 = sqrt_three * 0.5;
    const double k = 2.0 / sqrt_three;
    const double dk = d * k;
    const double s = static_cast<double>(ql::sine(g));
    const double rho = dk * s;  // the radius of the circle of B
    const double q = rho / d;
    // Ends the run where the angle lies so near 120 degrees that q exceeds 1, and for a zero
    // distance, where q is 0/0.
    const double cp = ql::checked_sqrt(1.0 - q * q);
    const double H = d * cp;  // the height of A above the plane of the B
    const double HB = db * cp;
    const double rhoB = (db * k) * s;

    const double x = -(rho * 0.5);
    const double y = c3 * rho;
    const double xB = -(rhoB * 0.5);
    const double yB = c3 * rhoB;
    const ql::Atom atoms[4] = {
        {za, 1, {0.0, 0.0, H}, {0.0, 0.0, HB}},
        {zb, 2, {rho, 0.0, 0.0}, {rhoB, 0.0, 0.0}},
        {zb, 2, {x, y, 0.0}, {xB, yB, 0.0}},
        {zb, 2, {x, -y, 0.0}, {xB, -yB, 0.0}},
    };

    write_results(files, this_build, {flags, markers}, atoms);
}
