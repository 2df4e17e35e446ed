// Square-planar complex ions [AB4]n+ or [AB4]n- (e. g. [PtCl4]2-): A at the origin, four B on
// the x and y axes at the distance A - B; the charges of A and B are the two charge rows.
#include "generators/build.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

// The SPIN banner names the NON-SPIN build, sqab4nonspin, on purpose.
constexpr Banners BannerLines = {
    .nonspin =
        "*** Program sqab4nonspin (Kovrin NON-SPIN version) "
        "*** for [AB4]n+ or [AB4]n- type Complex Ion (e. g. [PtCl4]2-)",
    .spin =
        "*** Program sqab4nonspin (Kovrin SPIN version) "
        "*** for [AB4]n+ or [AB4]n- type Complex Ion (e. g. [PtCl4]2-)",
};
constexpr Build ThisBuild = this_build("sqab4", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner);

    // A refused Z of B asks for it again, not for the charge of A before it. The SPIN build
    // writes "Atom" with a capital in the question for B.
    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A,Z = ? ");
    const double q_a = ask_real("Input Charge(Oxidation Number) of Central Atom A = ? ");
    const std::int32_t zb = ask_atomic_number(
        SpinBuild ? "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? "
                  : "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal atom B, Z = ? ");
    const double q_b = ask_real("Input Charge(Oxidation Number) of Terminal Atom B = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    const double db = d / BohrRadius;

    // B on +x, -x, +y, -y.
    const Atom atoms[5] = {{za, 1, {}, {}},
                           {zb, 2, {d, 0, 0}, {db, 0, 0}},
                           {zb, 2, {-d, 0, 0}, {-db, 0, 0}},
                           {zb, 2, {0, d, 0}, {0, db, 0}},
                           {zb, 2, {0, -d, 0}, {0, -db, 0}}};

    constexpr std::int32_t Flags[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    constexpr std::int32_t Markers[] = {1, 1, 1, 1, 2, 0, 1, 1, 1, 1, 2, 0};
    const double charges[] = {q_a, q_b};
    write_results(files, ThisBuild, {Flags, Markers}, atoms, charges);
}
