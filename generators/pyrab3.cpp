// Pyramidal AB3 molecules (e. g. NH3): three B in the xy plane on a circle about the z axis,
// 120 degrees apart, the first on the positive x axis, and A on the z axis above them, at the
// distance A - B from each B.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program pyrab3(Kovrin version)",
    .nonspin = "*** Program pyrab3nonspin (Kovrin NON-SPIN version)",
    .spin = "*** Program pyrab3spin (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("pyrab3", BannerLines);

constexpr std::int32_t Flags[] = {1, 1, 1, 1};
constexpr std::int32_t Markers[] = {1, 1, 2, 0};
}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner, "*** for AB3 type molecule (e. g. NH3)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");
    const double ang = ask_angle("Input Angle(degree)( 0 deg.< Angle < 120 deg.), B-A-B = ? ", 0.0,
                                 120.0, "     *** Error *** B-A-B ( 0 deg.< Angle < 120 deg.)");

    const double db = d / BohrRadius;
    const double g = (ang / DegreesPerRadian) * 0.5;  // the half angle
    const double SqrtThree = checked_sqrt(3.0);
    const double c3 = SqrtThree * 0.5;
    const double k = 2.0 / SqrtThree;
    const double dk = d * k;
    const double s = static_cast<double>(sine(g));
    const double rho = dk * s;  // the radius of the circle of B
    const double q = rho / d;
    // Ends the run where the angle lies so near 120 degrees that q exceeds 1, and for a zero
    // distance, where q is 0/0.
    const double cp = checked_sqrt(1.0 - q * q);
    const double height = d * cp;  // the height of A above the plane of the B
    const double height_b = db * cp;
    const double rho_b = (db * k) * s;

    const double x = -(rho * 0.5);
    const double y = c3 * rho;
    const double x_b = -(rho_b * 0.5);
    const double y_b = c3 * rho_b;
    const Atom atoms[4] = {
        {za, 1, {0.0, 0.0, height}, {0.0, 0.0, height_b}},
        {zb, 2, {rho, 0.0, 0.0}, {rho_b, 0.0, 0.0}},
        {zb, 2, {x, y, 0.0}, {x_b, y_b, 0.0}},
        {zb, 2, {x, -y, 0.0}, {x_b, -y_b, 0.0}},
    };

    write_results(files, ThisBuild, {Flags, Markers}, atoms);
}
