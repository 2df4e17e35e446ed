// Bent AB2 molecules (e. g. H2O): A at the origin, the two B in the xz plane below A, on either
// side of the z axis, which bisects the B-A-B angle.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program bentab2(Kovrin version)",
    .nonspin = "*** Program bentab2nonspin (Kovrin NON-SPIN version)",
    .spin = "*** Program bentab2spin (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("bentab2", BannerLines);

constexpr std::int32_t Flags[] = {1, 1, 1, 1};
constexpr std::int32_t Markers[] = {1, 1, 1, 1};
}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner, "*** for AB2 type molecule (e. g. H2O)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");
    const double ang = ask_angle("Input Angle(degree)( 0 deg.< Angle < 180 deg.), B-A-B = ? ", 0.0,
                                 180.0, "     *** Error *** B-A-B ( 0 deg.< Angle < 180 deg.)");

    const double db = d / BohrRadius;
    const double g = (ang / DegreesPerRadian) * 0.5;  // the half angle
    const double s = static_cast<double>(sine(g));
    const double c = static_cast<double>(cosine(g));
    const double xs = d * s;
    const double zc = d * c;
    const double xs_b = db * s;
    const double zc_b = db * c;

    const Atom atoms[3] = {
        {za, 1, {0.0, 0.0, 0.0}, {0.0, 0.0, 0.0}},
        {zb, 2, {xs, 0.0, -zc}, {xs_b, 0.0, -zc_b}},
        {zb, 2, {-xs, 0.0, -zc}, {-xs_b, 0.0, -zc_b}},
    };

    write_results(files, ThisBuild, {Flags, Markers}, atoms);
}
