// Tetrahedral A(BC)4 molecules (e. g. Ni(CO)4): A at the origin, four B towards the corners of
// a cube centred on it at A - B, and behind each B, on the same line away from A, a C at B - C.
#include "common/checked_math.hpp"
#include "generators/build.hpp"
#include "generators/tetrahedral.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program tetabc4(Kovrin version)",
    .nonspin = "*** Program tetabc4nonspin (Kovrin NON-SPIN version)",
    .spin = "*** Program tetabc4spin (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("tetabc4", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    const double SqrtThree = checked_sqrt(3.0);
    show_banner(ThisBuild.banner, "*** for A(BC)4 type Molecule (e. g. Ni(CO)4)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Middle Atom B, Z = ? ");
    const std::int32_t zc =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom C, Z = ? ");
    const double dab = ask_real("Input Distance(angstrom), A - B = ? ");
    const double dbc = ask_real("Input Distance(angstrom), B - C = ? ");

    // The bohr offsets divide by the bohr radius first and then by SqrtThree.
    const double s = dab + dbc;
    const double bab = dab / BohrRadius;
    const double bs = s / BohrRadius;
    const double p = dab / SqrtThree;
    const double q = s / SqrtThree;
    const double pb = bab / SqrtThree;
    const double qb = bs / SqrtThree;

    Atom atoms[9];
    atoms[0] = {za, 1, {}, {}};
    place_on_corners(std::span(atoms).subspan<1, 4>(), zb, 2, p, pb);
    place_on_corners(std::span(atoms).subspan<5, 4>(), zc, 3, q, qb);

    write_results(files, ThisBuild, {TetrahedralFlags, TetrahedralMarkers}, atoms);
}
