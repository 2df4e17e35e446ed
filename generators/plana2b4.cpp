// Planar A2B4 molecules (e. g. C2H4): two A on the z axis, symmetric about the origin, each
// carrying two B; all six atoms in the yz plane, the z axis bisecting each B-A-B angle.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql::gen;

namespace {

// The six points of the molecule for the half A-A distance h and the y and z offsets of each B
// from its A; -h - zc is formed as (-h) - zc.
void frame(double h, double ys, double zc, ql::Position (&p)[6]) {
    p[0] = {0.0, 0.0, h};
    p[1] = {0.0, 0.0, -h};
    p[2] = {0.0, ys, h + zc};
    p[3] = {0.0, -ys, h + zc};
    p[4] = {0.0, ys, (-h) - zc};
    p[5] = {0.0, -ys, (-h) - zc};
}

constexpr std::int32_t flags[] = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::int32_t markers[] = {1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

int main() {
    Files files = connect_files(this_build);
    show_banner(this_build.banner, "*** for A2B4 type molecule (e. g. C2H4)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double dAA = ask_real("Input Distance(angstrom), A - A = ? ");
    const double dAB = ask_real("Input Distance(angstrom), A - B = ? ");
    const double ang = ask_angle("Input Angle(degree)( 0 deg.< Angle < 180 deg.), B-A-B = ? ", 0.0,
                                 180.0, "     *** Error *** B-A-B ( 0 deg.< Angle < 180 deg.)");

    const double bAA = dAA / BohrRadius;
    const double bAB = dAB / BohrRadius;
    const double h = dAA * 0.5;
    const double hB = bAA * 0.5;
    const double g = (ang / DegreesPerRadian) * 0.5;  // the half angle
    const double s = static_cast<double>(ql::sine(g));
    const double c = static_cast<double>(ql::cosine(g));

    ql::Position angstrom[6];
    ql::Position bohr[6];
    frame(h, dAB * s, dAB * c, angstrom);
    frame(hB, bAB * s, bAB * c, bohr);

    ql::Atom atoms[6];
    for (int i = 0; i < 6; ++i) atoms[i] = {i < 2 ? za : zb, i < 2 ? 1 : 2, angstrom[i], bohr[i]};

    write_results(files, this_build, {flags, markers}, atoms);
}
