// Linear triatomic molecules ABC (e. g. HCN): A and C on the z axis, symmetric about the
// origin, and B between them at the distance A - B from A.
#include "generators/build.hpp"
#include "generators/linear.hpp"

using namespace ql::gen;

int main() {
    Files files = connect_files(this_build);

    constexpr std::string_view questions[3] = {
        "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom A, Z = ? ",
        "Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom B, Z = ? ",
        "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom C, Z = ? ",
    };
    std::int32_t z[3] = {0, 0, 0};
    ask_atomic_numbers(this_build.banner, "*** for ABC type Linear Triatomic Molecule (e. g. HCN)",
                       questions, z);
    const double d1 = ask_real("Input Distance(angstrom), A - B = ? ");
    const double d2 = ask_real("Input Distance(angstrom), B - C = ? ");

    const double H = (d1 + d2) * 0.5;
    // Both forms place B at d1 from A; they can differ in the last bit.
    const double m = d1 >= H ? d2 - H : H - d1;
    const ql::Atom atoms[3] = {
        on_axis(z[0], 1, H, H / BohrRadius),
        on_axis(z[1], 2, m, m / BohrRadius),
        on_axis(z[2], 3, -H, -(H / BohrRadius)),
    };

    write_results(files, this_build, {linear_flags, linear_markers}, atoms);
}
