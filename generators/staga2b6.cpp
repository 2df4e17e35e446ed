// Staggered A2B6 molecules (e. g. C2H6): two A on the z axis, symmetric about the origin, each
// carrying three B. Seen along z, the B of the upper A point at 0, 120 and 240 degrees, those
// of the lower A at 180, 60 and 300 degrees.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql::gen;

namespace {

// The eight points of the molecule for the half A-A distance h, the distance R of each B from
// the axis and the height H of each B beyond its A. Each product is formed once and used with
// both signs.
void frame(double h, double R, double H, double c3, ql::Position (&p)[8]) {
    const double zU = H + h;
    const double zL = (-h) - H;
    const double half = R * 0.5;
    const double y = R * c3;
    p[0] = {0.0, 0.0, h};
    p[1] = {0.0, 0.0, -h};
    p[2] = {R, 0.0, zU};
    p[3] = {-half, y, zU};
    p[4] = {-half, -y, zU};
    p[5] = {-R, 0.0, zL};
    p[6] = {half, y, zL};
    p[7] = {half, -y, zL};
}

constexpr std::int32_t flags[] = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::int32_t markers[] = {1, 1, 1, 1, 2, 0, 2, 0};

}  // namespace

int main() {
    Files files = connect_files(this_build);
    show_banner(this_build.banner, "*** for A2B6 type molecule (e. g. C2H6)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double dAA = ask_real("Input Distance(angstrom), A - A = ? ");
    const double dAB = ask_real("Input Distance(angstrom), A - B = ? ");
    const double ang =
        ask_angle("Input Angle(degree)( 90 deg.< Angle < 180 deg.), A-A-B = ? ", 90.0, 180.0,
                  "     *** Error *** A-A-B ( 90 deg.< Angle < 180 deg.)");

    const double bAA = dAA / BohrRadius;
    // The angle of each A-B bond out of the plane through its A, positive away from the other A.
    const double t = (ang - 90.0) / DegreesPerRadian;
    const double c3 = ql::checked_sqrt(3.0) * 0.5;
    // H takes the sine at its full precision, R the cosine rounded to double.
    const double H = static_cast<double>(ql::sine(t) * dAB);
    const double cos_t = static_cast<double>(ql::cosine(t));
    const double R = cos_t * dAB;
    const double HB = H / BohrRadius;
    const double RB = R / BohrRadius;

    ql::Position angstrom[8];
    ql::Position bohr[8];
    frame(dAA * 0.5, R, H, c3, angstrom);
    frame(bAA * 0.5, RB, HB, c3, bohr);

    ql::Atom atoms[8];
    for (int i = 0; i < 8; ++i) atoms[i] = {i < 2 ? za : zb, i < 2 ? 1 : 2, angstrom[i], bohr[i]};

    write_results(files, this_build, {flags, markers}, atoms);
}
