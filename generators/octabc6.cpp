// Octahedral A(BC)6 molecules (e. g. Cr(CO)6): A at the origin, six B on the axes at A - B,
// and behind each B, away from A, a C at B - C.
#include "generators/build.hpp"
#include "generators/octahedral.hpp"

using namespace ql::gen;

int main() {
    Files files = connect_files(this_build);
    show_banner(this_build.banner, "*** for A(BC)6 type Molecule (e. g. Cr(CO)6)");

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

    ql::Atom atoms[13];
    atoms[0] = {za, 1, {}, {}};
    place_on_axes(std::span(atoms).subspan<1, 6>(), zb, 2, dab, bb);
    place_on_axes(std::span(atoms).subspan<7, 6>(), zc, 3, rc, bc);

    write_results(files, this_build, {octahedral_flags, octahedral_markers}, atoms);
}
