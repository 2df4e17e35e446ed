// Linear triatomic molecules ABC (e. g. HCN): A and C on the z axis, symmetric about the
// origin, and B between them at the distance A - B from A.
#include "generators/build.hpp"
#include "generators/linear.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program linabc (Continuous Group) ***",
};
constexpr Build ThisBuild = this_build("linabc", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);

    constexpr std::string_view Questions[3] = {
        "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom A, Z = ? ",
        "Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom B, Z = ? ",
        "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom C, Z = ? ",
    };
    std::int32_t z[3] = {0, 0, 0};
    ask_atomic_numbers(ThisBuild.banner, "*** for ABC type Linear Triatomic Molecule (e. g. HCN)",
                       Questions, z);
    const double d1 = ask_real("Input Distance(angstrom), A - B = ? ");
    const double d2 = ask_real("Input Distance(angstrom), B - C = ? ");

    const double h = (d1 + d2) * 0.5;
    // Both forms place B at d1 from A; they can differ in the last bit.
    const double m = d1 >= h ? d2 - h : h - d1;
    const Atom atoms[3] = {
        on_axis(z[0], 1, h, h / BohrRadius),
        on_axis(z[1], 2, m, m / BohrRadius),
        on_axis(z[2], 3, -h, -(h / BohrRadius)),
    };

    write_results(files, ThisBuild, {LinearFlags, LinearMarkers}, atoms);
}
