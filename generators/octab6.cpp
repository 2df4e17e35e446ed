// Octahedral AB6 molecules (e. g. SF6): A at the origin, six B on the axes at the distance A - B.
#include "generators/build.hpp"
#include "generators/octahedral.hpp"

using namespace ql::gen;

int main() {
    Files files = connect_files(this_build);
    show_banner(this_build.banner, "*** for AB6 type molecule (e. g. SF6)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of central atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of terminal atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    const double db = d / BohrRadius;

    ql::Atom atoms[7];
    atoms[0] = {za, 1, {}, {}};
    place_on_axes(std::span(atoms).subspan<1, 6>(), zb, 2, d, db);

    write_results(files, this_build, {octahedral_flags, octahedral_markers}, atoms);
}
