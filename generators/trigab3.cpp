// Trigonal-planar AB3 molecules (e. g. BF3): A at the origin and three B in the xy-plane at
// the distance A - B, 120 degrees apart, the first on the positive y axis.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program trigab3 (Kovrin version)",
    .nonspin = "*** Program trigab3nonspin (Kovrin NON-SPIN version)",
    .spin = "*** Program trigab3spin (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("trigab3", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner, "*** for AB3 type Molecule (e. g. BF3)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    const double b = d / BohrRadius;
    const double c3 = checked_sqrt(3.0) * 0.5;

    // The star of radius r: the centre, (0,r), (-p,-q), (p,-q) with p = c3 r and q = r/2;
    // the bohr star is formed from b, not converted from the angstrom one.
    const double p = c3 * d;
    const double q = d * 0.5;
    const double pb = c3 * b;
    const double qb = b * 0.5;

    const Atom atoms[4] = {{za, 1, {}, {}},
                           {zb, 2, {0, d, 0}, {0, b, 0}},
                           {zb, 2, {-p, -q, 0}, {-pb, -qb, 0}},
                           {zb, 2, {p, -q, 0}, {pb, -qb, 0}}};

    constexpr std::int32_t Flags[] = {1, 1, 1, 1, 1, 1, 1, 1};
    constexpr std::int32_t Markers[] = {1, 1, 1, 1, 2, 0, 2, 0};
    write_results(files, ThisBuild, {Flags, Markers}, atoms);
}
