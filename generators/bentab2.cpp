// Bent AB2 molecules (e. g. H2O): A at the origin, the two B in the xz plane below A, on either
// side of the z axis, which bisects the B-A-B angle.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql::gen;

namespace {
constexpr std::int32_t flags[] = {1, 1, 1, 1};
constexpr std::int32_t markers[] = {1, 1, 1, 1};
}  // namespace

int main() {
    Files files = connect_files(this_build);
    show_banner(this_build.banner, "*** for AB2 type molecule (e. g. H2O)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");
    const double ang = ask_angle("Input Angle(degree)( 0 deg.< Angle < 180 deg.), B-A-B = ? ", 0.0,
                                 180.0, "     *** Error *** B-A-B ( 0 deg.< Angle < 180 deg.)");

    const double db = d / BohrRadius;
    const double g = (ang / DegreesPerRadian) * 0.5;  // the half angle
    const double s = static_cast<double>(ql::sine(g));
    const double c = static_cast<double>(ql::cosine(g));
    const double xs = d * s;
    const double zc = d * c;
    const double xsB = db * s;
    const double zcB = db * c;

    const ql::Atom atoms[3] = {
        {za, 1, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {zb, 2, {xs, 0.0, -zc}, {xsB, 0.0, -zcB}},
        {zb, 2, {-xs, 0.0, -zc}, {-xsB, 0.0, -zcB}},
    };

    write_results(files, this_build, {flags, markers}, atoms);
}
