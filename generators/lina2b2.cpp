// Linear symmetric tetraatomic molecules A2B2 (e. g. C2H2): the two A on the z axis, symmetric
// about the origin, and each B beyond its A.
#include "generators/build.hpp"
#include "generators/linear.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

// Asks for two atomic numbers and then two distances, turns them into four atoms on one axis, each
// in angstrom and bohr, and hands these to write_results.
constexpr Banners BannerLines = {
    .nonspin = "*** Program lina2b2nonspin (Continuous Group) NON-SPIN version ***",
};
// Only the nonspin banner is set, so a plain or spin build of this family stops at compile time in
// this_build.
constexpr Build ThisBuild = this_build("lina2b2", BannerLines);

constexpr std::int32_t Flags[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::int32_t Markers[] = {1, 1, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0};
}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);

    constexpr std::string_view Questions[2] = {
        "Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom A, Z = ? ",
        "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ",
    };
    std::int32_t z[2] = {0, 0};
    ask_atomic_numbers(ThisBuild.banner,
                       "*** for A2B2 type Linear Tetraatomic Molecule (e. g. C2H2)", Questions, z);
    const double d_aa = ask_real("Input Distance(angstrom), A - A = ? ");
    const double d_ab = ask_real("Input Distance(angstrom), A - B = ? ");

    // The origin halves A - A, and B lies a further A - B out: distances 1.2 and 1.0 give h = 0.6
    // and t = 1.6.
    const double h = d_aa * 0.5;
    const double t = h + d_ab;
    const Atom atoms[4] = {
        on_axis(z[0], 1, h, h / BohrRadius),
        on_axis(z[0], 1, -h, -(h / BohrRadius)),
        on_axis(z[1], 2, t, t / BohrRadius),
        on_axis(z[1], 2, -t, -(t / BohrRadius)),
    };

    write_results(files, ThisBuild, {Flags, Markers}, atoms);
}
