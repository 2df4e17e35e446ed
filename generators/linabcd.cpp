// Linear tetraatomic molecules ABCD (e. g. HCNO): B and C on the z axis, symmetric about the
// origin, A beyond B and D beyond C. The C - D distance is held in single precision.
#include "generators/build.hpp"
#include "generators/linear.hpp"

using namespace ql::gen;

int main() {
    Files files = connect_files(this_build);

    // The SPIN build writes "atom" in lower case.
    constexpr std::string_view questions[4] = {
        spin_build ? "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal atom A, Z = ? "
                   : "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom A, Z = ? ",
        spin_build ? "Input Atomic Number(Z) (1 <= Z <= 118) of Inner atom B, Z = ? "
                   : "Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom B, Z = ? ",
        spin_build ? "Input Atomic Number(Z) (1 <= Z <= 118) of Inner atom C, Z = ? "
                   : "Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom C, Z = ? ",
        spin_build ? "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal atom D, Z = ? "
                   : "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom D, Z = ? ",
    };
    std::int32_t z[4] = {0, 0, 0, 0};
    ask_atomic_numbers(this_build.banner,
                       "*** for ABCD type Linear Tetraatomic Molecule (e. g. HCNO)", questions, z);
    const double d1 = ask_real("Input Distance(angstrom), A - B = ? ");
    const double d2 = ask_real("Input Distance(angstrom), B - C = ? ");
    const float d3 = ask_single("Input Distance(angstrom), C - D = ? ");

    const double h = d2 * 0.5;
    const double p = h + d1;
    const double q = static_cast<double>(d3) + h;
    const ql::Atom atoms[4] = {
        on_axis(z[0], 1, p, p / BohrRadius),
        on_axis(z[1], 2, h, h / BohrRadius),
        on_axis(z[2], 3, -h, -(h / BohrRadius)),
        on_axis(z[3], 4, -q, -(q / BohrRadius)),
    };

    write_results(files, this_build, {linear_flags, linear_markers}, atoms);
}
