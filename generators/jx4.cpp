// Tetrahedral complex ions [JX4]n+ or [JX4]n-: the metal M at the origin, four ligand atoms L
// towards the corners of a cube centred on it; the charges of M and L are the two charge rows.
#include "common/checked_math.hpp"
#include "generators/build.hpp"
#include "generators/tetrahedral.hpp"

using namespace ql::gen;

int main() {
    Files files = connect_files(this_build);
    const double SqrtThree = ql::checked_sqrt(3.0);
    show_banner(this_build.banner, "*** for [JX4]n+ or [JX4]n- type Complex Ion");

    // A refused Z of L asks for it again, not for the charge of M before it.
    const std::int32_t zm =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom M, Z = ? ");
    const double qM = ask_real("Input Charge(Oxidation Number) of Central Atom M = ? ");
    const std::int32_t zl =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom L, Z = ? ");
    const double qL = ask_real("Input Charge(Oxidation Number) of Terminal Atom L = ? ");
    const double d = ask_real("Input Distance(angstrom), M - L = ? ");

    const double a = d / SqrtThree;
    const double ab = a / BohrRadius;

    ql::Atom atoms[5];
    atoms[0] = {zm, 1, {}, {}};
    place_on_corners(std::span(atoms).subspan<1, 4>(), zl, 2, a, ab);

    const double charges[] = {qM, qL};
    write_results(files, this_build, {tetrahedral_flags, tetrahedral_markers}, atoms, charges);
}
