// Linear symmetric tetraatomic molecules A2B2 (e. g. C2H2): the two A on the z axis, symmetric
// about the origin, and each B beyond its A.
#include "generators/build.hpp"
#include "generators/linear.hpp"

using namespace ql::gen;

namespace {
constexpr std::int32_t flags[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::int32_t markers[] = {1, 1, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0, 2, 0};
}  // namespace

int main() {
    Files files = connect_files(this_build);

    constexpr std::string_view questions[2] = {
        "Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom A, Z = ? ",
        "Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ",
    };
    std::int32_t z[2] = {0, 0};
    ask_atomic_numbers(this_build.banner,
                       "*** for A2B2 type Linear Tetraatomic Molecule (e. g. C2H2)", questions, z);
    const double dAA = ask_real("Input Distance(angstrom), A - A = ? ");
    const double dAB = ask_real("Input Distance(angstrom), A - B = ? ");

    const double h = dAA * 0.5;
    const double t = h + dAB;
    const ql::Atom atoms[4] = {
        on_axis(z[0], 1, h, h / BohrRadius),
        on_axis(z[0], 1, -h, -(h / BohrRadius)),
        on_axis(z[1], 2, t, t / BohrRadius),
        on_axis(z[1], 2, -t, -(t / BohrRadius)),
    };

    write_results(files, this_build, {flags, markers}, atoms);
}
