// Planar A2B4 molecules (e. g. C2H4): two A on the z axis, symmetric about the origin, each
// carrying two B; all six atoms in the yz plane, the z axis bisecting each B-A-B angle.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

// The NON-SPIN and SPIN banners name the plain build, plana2b4, on purpose.
constexpr Banners BannerLines = {
    .plain = "*** Program plana2b4 (Kovrin version)",
    .nonspin = "*** Program plana2b4 (Kovrin NON-SPIN version)",
    .spin = "*** Program plana2b4 (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("plana2b4", BannerLines);

// The six points of the molecule for the half A-A distance h and the y and z offsets of each B
// from its A; -h - zc is formed as (-h) - zc.
void frame(double h, double ys, double zc, Position (&p)[6]) {
    p[0] = {0.0, 0.0, h};
    p[1] = {0.0, 0.0, -h};
    p[2] = {0.0, ys, h + zc};
    p[3] = {0.0, -ys, h + zc};
    p[4] = {0.0, ys, (-h) - zc};
    p[5] = {0.0, -ys, (-h) - zc};
}

constexpr std::int32_t Flags[] = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::int32_t Markers[] = {1, 1, 1, 1, 1, 1, 1, 1};

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner, "*** for A2B4 type molecule (e. g. C2H4)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d_aa = ask_real("Input Distance(angstrom), A - A = ? ");
    const double d_ab = ask_real("Input Distance(angstrom), A - B = ? ");
    const double ang = ask_angle("Input Angle(degree)( 0 deg.< Angle < 180 deg.), B-A-B = ? ", 0.0,
                                 180.0, "     *** Error *** B-A-B ( 0 deg.< Angle < 180 deg.)");

    const double b_aa = d_aa / BohrRadius;
    const double b_ab = d_ab / BohrRadius;
    const double h = d_aa * 0.5;
    const double h_b = b_aa * 0.5;
    const double g = (ang / DegreesPerRadian) * 0.5;  // the half angle
    const double s = static_cast<double>(sine(g));
    const double c = static_cast<double>(cosine(g));

    Position angstrom[6];
    Position bohr[6];
    frame(h, d_ab * s, d_ab * c, angstrom);
    frame(h_b, b_ab * s, b_ab * c, bohr);

    Atom atoms[6];
    for (int i = 0; i < 6; ++i) atoms[i] = {i < 2 ? za : zb, i < 2 ? 1 : 2, angstrom[i], bohr[i]};

    write_results(files, ThisBuild, {Flags, Markers}, atoms);
}
