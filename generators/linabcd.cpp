// Linear tetraatomic molecules ABCD (e. g. HCNO): B and C on the z axis, symmetric about the
// origin, A beyond B and D beyond C. The C - D distance is held in single precision.
#include "generators/build.hpp"
#include "generators/linear.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program linabcd (Continuous Group) ***",
    .nonspin = "*** Program linabcdnonspin (Continuous Group) NON-SPIN version***",
    .spin = "*** Program linabcdspin (Continuous Group) SPIN version***",
};
constexpr Build ThisBuild = this_build("linabcd", BannerLines);

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);

    // The SPIN build writes "atom" in lower case.
    constexpr std::string_view Questions[4] = {
        SpinBuild ? "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal atom A, Z = ? "
                  : "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom A, Z = ? ",
        SpinBuild ? "Input Atomic Number(Z) (1 <= Z <= 118) of Inner atom B, Z = ? "
                  : "Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom B, Z = ? ",
        SpinBuild ? "Input Atomic Number(Z) (1 <= Z <= 118) of Inner atom C, Z = ? "
                  : "Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom C, Z = ? ",
        SpinBuild ? "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal atom D, Z = ? "
                  : "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom D, Z = ? ",
    };
    std::int32_t z[4] = {0, 0, 0, 0};
    ask_atomic_numbers(ThisBuild.banner,
                       "*** for ABCD type Linear Tetraatomic Molecule (e. g. HCNO)", Questions, z);
    const double d1 = ask_real("Input Distance(angstrom), A - B = ? ");
    const double d2 = ask_real("Input Distance(angstrom), B - C = ? ");
    const float d3 = ask_single("Input Distance(angstrom), C - D = ? ");

    const double h = d2 * 0.5;
    const double p = h + d1;
    const double q = static_cast<double>(d3) + h;
    const Atom atoms[4] = {
        on_axis(z[0], 1, p, p / BohrRadius),
        on_axis(z[1], 2, h, h / BohrRadius),
        on_axis(z[2], 3, -h, -(h / BohrRadius)),
        on_axis(z[3], 4, -q, -(q / BohrRadius)),
    };

    write_results(files, ThisBuild, {LinearFlags, LinearMarkers}, atoms);
}
