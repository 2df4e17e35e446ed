// Tetrahedral AB4 molecules (e. g. CH4): A at the origin, four B towards the corners of a cube
// centred on it, at the distance A - B.
#include "common/checked_math.hpp"
#include "generators/build.hpp"
#include "generators/tetrahedral.hpp"

using namespace ql::gen;

int main() {
    Files files = connect_files(this_build);
    const double SqrtThree = ql::checked_sqrt(3.0);
    show_banner(this_build.banner, "*** for AB4 type Molecule (e. g. CH4)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    const double a = d / SqrtThree;
    const double ab = a / BohrRadius;  // the angstrom offset converted

    ql::Atom atoms[5];
    atoms[0] = {za, 1, {}, {}};
    place_on_corners(std::span(atoms).subspan<1, 4>(), zb, 2, a, ab);

    write_results(files, this_build, {tetrahedral_flags, tetrahedral_markers}, atoms);
}
