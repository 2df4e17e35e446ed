// Tetrahedral AB4 molecules (e. g. CH4): A at the origin, four B towards the corners of a cube
// centred on it, at the distance A - B.
#include "common/checked_math.hpp"
#include "generators/build.hpp"
#include "generators/tetrahedral.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program tetab4(Kovrin version)",
    .nonspin = "*** Program tetab4nonspin (Kovrin NON-SPIN version)",
    .spin = "*** Program tetab4spin (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("tetab4", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    const double SqrtThree = checked_sqrt(3.0);
    show_banner(ThisBuild.banner, "*** for AB4 type Molecule (e. g. CH4)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    const double a = d / SqrtThree;
    const double ab = a / BohrRadius;  // the angstrom offset converted

    Atom atoms[5];
    atoms[0] = {za, 1, {}, {}};
    place_on_corners(std::span(atoms).subspan<1, 4>(), zb, 2, a, ab);

    write_results(files, ThisBuild, {TetrahedralFlags, TetrahedralMarkers}, atoms);
}
