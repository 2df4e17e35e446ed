// Staggered A2B6 molecules (e. g. C2H6): two A on the z axis, symmetric about the origin, each
// carrying three B. Seen along z, the B of the upper A point at 0, 120 and 240 degrees, those
// of the lower A at 180, 60 and 300 degrees.
#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program staga2b6(Kovrin version)",
};
constexpr Build ThisBuild = this_build("staga2b6", BannerLines);

// The eight points of the molecule for the half A-A distance h, the distance `radius` of each
// B from the axis and the `height` of each B beyond its A. Each product is formed once and used
// with both signs.
void frame(double h, double radius, double height, double c3, Position (&p)[8]) {
    const double z_upper = height + h;
    const double z_lower = (-h) - height;
    const double half = radius * 0.5;
    const double y = radius * c3;
    p[0] = {0.0, 0.0, h};
    p[1] = {0.0, 0.0, -h};
    p[2] = {radius, 0.0, z_upper};
    p[3] = {-half, y, z_upper};
    p[4] = {-half, -y, z_upper};
    p[5] = {-radius, 0.0, z_lower};
    p[6] = {half, y, z_lower};
    p[7] = {half, -y, z_lower};
}

constexpr std::int32_t Flags[] = {1, 1, 1, 1, 1, 1, 1, 1};
constexpr std::int32_t Markers[] = {1, 1, 1, 1, 2, 0, 2, 0};

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner, "*** for A2B6 type molecule (e. g. C2H6)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double d_aa = ask_real("Input Distance(angstrom), A - A = ? ");
    const double d_ab = ask_real("Input Distance(angstrom), A - B = ? ");
    const double ang =
        ask_angle("Input Angle(degree)( 90 deg.< Angle < 180 deg.), A-A-B = ? ", 90.0, 180.0,
                  "     *** Error *** A-A-B ( 90 deg.< Angle < 180 deg.)");

    const double b_aa = d_aa / BohrRadius;
    // The angle of each A-B bond out of the plane through its A, positive away from the other A.
    const double t = (ang - 90.0) / DegreesPerRadian;
    const double c3 = checked_sqrt(3.0) * 0.5;
    // The height takes the sine at its full precision, the radius the cosine rounded to double.
    const double height = static_cast<double>(sine(t) * d_ab);
    const double cos_t = static_cast<double>(cosine(t));
    const double radius = cos_t * d_ab;
    const double height_b = height / BohrRadius;
    const double radius_b = radius / BohrRadius;

    Position angstrom[8];
    Position bohr[8];
    frame(d_aa * 0.5, radius, height, c3, angstrom);
    frame(b_aa * 0.5, radius_b, height_b, c3, bohr);

    Atom atoms[8];
    for (int i = 0; i < 8; ++i) atoms[i] = {i < 2 ? za : zb, i < 2 ? 1 : 2, angstrom[i], bohr[i]};

    write_results(files, ThisBuild, {Flags, Markers}, atoms);
}
