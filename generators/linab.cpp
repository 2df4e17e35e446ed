// Linear heteronuclear diatomic molecules AB (e. g. CO): A and B on the z axis, symmetric
// about the origin.
#include "generators/build.hpp"
#include "generators/linear.hpp"

using namespace ql::gen;

int main() {
    Files files = connect_files(this_build);

    constexpr std::string_view questions[2] = {
        "Input Atomic Number(Z) (1 <= Z <= 118) of atom A, Z = ? ",
        "Input Atomic Number(Z) (1 <= Z <= 118) of atom B, Z = ? ",
    };
    std::int32_t z[2] = {0, 0};
    ask_atomic_numbers(this_build.banner,
                       "*** for AB type Linear Heteronuclear Diatomic Molecule (e. g. CO)",
                       questions, z);
    const double d = ask_real("Input Distance(angstrom), A - B = ? ");

    const double h = d * 0.5;
    const ql::Atom atoms[2] = {
        on_axis(z[0], 1, h, h / BohrRadius),
        on_axis(z[1], 2, -h, -(h / BohrRadius)),
    };

    write_results(files, this_build, {linear_flags, linear_markers}, atoms);
}
