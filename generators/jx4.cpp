// Tetrahedral complex ions [JX4]n+ or [JX4]n-: the metal M at the origin, four ligand atoms L
// towards the corners of a cube centred on it; the charges of M and L are the two charge rows.
#include "common/checked_math.hpp"
#include "generators/build.hpp"
#include "generators/tetrahedral.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program jx4 (Kovrin version)",
};
constexpr Build ThisBuild = this_build("jx4", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    const double SqrtThree = checked_sqrt(3.0);
    show_banner(ThisBuild.banner, "*** for [JX4]n+ or [JX4]n- type Complex Ion");

    // A refused Z of L asks for it again, not for the charge of M before it.
    const std::int32_t zm =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom M, Z = ? ");
    const double q_m = ask_real("Input Charge(Oxidation Number) of Central Atom M = ? ");
    const std::int32_t zl =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom L, Z = ? ");
    const double q_l = ask_real("Input Charge(Oxidation Number) of Terminal Atom L = ? ");
    const double d = ask_real("Input Distance(angstrom), M - L = ? ");

    const double a = d / SqrtThree;
    const double ab = a / BohrRadius;

    Atom atoms[5];
    atoms[0] = {zm, 1, {}, {}};
    place_on_corners(std::span(atoms).subspan<1, 4>(), zl, 2, a, ab);

    const double charges[] = {q_m, q_l};
    write_results(files, ThisBuild, {TetrahedralFlags, TetrahedralMarkers}, atoms, charges);
}
