// Square-planar complex ions [AB4]n+ or [AB4]n- (e. g. [PtCl4]2-): A at the origin, four B on
// the x and y axes at the distance A - B; the charges of A and B are the two charge rows.
#include "generators/build.hpp"

using namespace ql::gen;

int main() {
    Files files = connect_files(this_build);
    show_banner(this_build.banner);

    // A refused Z of B asks for it again, not for the charge of A before it. The SPIN build
    // writes "Atom" with a capital in the question for B.
    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A,Z = ? ");
    const double qA = ask_real("Input Charge(Oxidation Number) of Central Atom A = ? ");
    const std::int32_t zb = ask_atomic_number(
        spin_build ? "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? "
                   : "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal atom B, Z = ? ");
    const double qB = ask_real("Input Charge(Oxidation Number) of Terminal Atom B = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    const double db = d / BohrRadius;

    // B on +x, -x, +y, -y.
    const ql::Atom atoms[5] = {{za, 1, {}, {}},
                               {zb, 2, {d, 0, 0}, {db, 0, 0}},
                               {zb, 2, {-d, 0, 0}, {-db, 0, 0}},
                               {zb, 2, {0, d, 0}, {0, db, 0}},
                               {zb, 2, {0, -d, 0}, {0, -db, 0}}};

    constexpr std::int32_t flags[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    constexpr std::int32_t markers[] = {1, 1, 1, 1, 2, 0, 1, 1, 1, 1, 2, 0};
    const double charges[] = {qA, qB};
    write_results(files, this_build, {flags, markers}, atoms, charges);
}
