// Linear heteronuclear diatomic molecules AB (e. g. CO): A and B on the z axis, symmetric
// about the origin.
#include "generators/build.hpp"
#include "generators/linear.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

// Asks for two atomic numbers and one distance, sets the two atoms at equal distances from the
// origin, and hands them to write_results in angstrom and bohr.
constexpr Banners BannerLines = {
    .plain = "*** Program linab (Continuous Group) ***",
};
// Only the plain banner is set; this_build refuses to compile any other build.
constexpr Build ThisBuild = this_build("linab", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);

    constexpr std::string_view Questions[2] = {
        "Input Atomic Number(Z) (1 <= Z <= 118) of atom A, Z = ? ",
        "Input Atomic Number(Z) (1 <= Z <= 118) of atom B, Z = ? ",
    };
    std::int32_t z[2] = {0, 0};
    ask_atomic_numbers(ThisBuild.banner,
                       "*** for AB type Linear Heteronuclear Diatomic Molecule (e. g. CO)",
                       Questions, z);
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    // The origin is the midpoint of the bond, whatever the two elements: a distance of 1.2 puts A
    // at 0.6 and B at -0.6.
    const double h = d * 0.5;
    const Atom atoms[2] = {
        on_axis(z[0], 1, h, h / BohrRadius),
        on_axis(z[1], 2, -h, -(h / BohrRadius)),
    };

    write_results(files, ThisBuild, {LinearFlags, LinearMarkers}, atoms);
}
