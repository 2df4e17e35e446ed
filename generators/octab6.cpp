// Octahedral AB6 molecules (e. g. SF6): A at the origin, six B on the axes at the distance A - B.
#include "generators/build.hpp"
#include "generators/octahedral.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program octab6(Kovrin version)",
    .nonspin = "*** Program octab6nonspin (Kovrin NON-SPIN version)",
    .spin = "*** Program octab6spin (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("octab6", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner, "*** for AB6 type molecule (e. g. SF6)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of central atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of terminal atom B, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    // Converted once from the typed distance; place_on_axes only changes signs, so all six B keep
    // exactly the same radius in bohr.
    const double db = d / BohrRadius;

    Atom atoms[7];
    atoms[0] = {za, 1, {}, {}};
    // The subspan covers atoms[1] to atoms[6], leaving the centre at index 0, and its fixed extent
    // of six is what place_on_axes requires. A distance of 1.5 puts atoms[1] at (1.5,0,0) and
    // atoms[6] at (0,0,-1.5).
    place_on_axes(std::span(atoms).subspan<1, 6>(), zb, 2, d, db);

    write_results(files, ThisBuild, {OctahedralFlags, OctahedralMarkers}, atoms);
}
