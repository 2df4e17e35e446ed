// Octahedral A(BC)6 molecules (e. g. Cr(CO)6): A at the origin, six B on the axes at A - B,
// and behind each B, away from A, a C at B - C.
#include "generators/build.hpp"
#include "generators/octahedral.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program octabc6(Kovrin version)",
    .nonspin = "*** Program octabc6nonspin (Kovrin NON-SPIN version)",
    .spin = "*** Program octabc6spin (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("octabc6", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner, "*** for A(BC)6 type Molecule (e. g. Cr(CO)6)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Middle Atom B, Z = ? ");
    const std::int32_t zc =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom C, Z = ? ");
    const double dab = ask_real("Input Distance(angstrom), A - B = ? ");
    const double dbc = ask_real("Input Distance(angstrom), B - C = ? ");

    const double rc = dab + dbc;
    const double bb = dab / BohrRadius;
    const double bc = rc / BohrRadius;  // the sum divided once

    Atom atoms[13];
    atoms[0] = {za, 1, {}, {}};
    place_on_axes(std::span(atoms).subspan<1, 6>(), zb, 2, dab, bb);
    place_on_axes(std::span(atoms).subspan<7, 6>(), zc, 3, rc, bc);

    write_results(files, ThisBuild, {OctahedralFlags, OctahedralMarkers}, atoms);
}
