// Hexaaqua complex cations [M(H2O)6]n+: M at the origin, six water oxygens on the axes at the
// distance M - O, and two hydrogens on each oxygen with a fixed water geometry, on the side
// away from M. The oxidation number of M is the charge of class 1.
#include <span>

#include "common/checked_math.hpp"
#include "common/record.hpp"
#include "generators/build.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

// The banners are one line each; the SPIN build's ends with "Cation".
constexpr Banners BannerLines = {
    .plain = "*** Program aquahex(Kovrin version) *** for [M(H2O)6]n+ type Aqua Complex",
    .spin =
        "*** Program aquahexspin (Kovrin SPIN version) "
        "*** for [M(H2O)6]n+ type Aqua Complex Cation",
};
constexpr Build ThisBuild = this_build("aquahex", BannerLines);

// O-H bond length: the single-precision value of 0.9579 angstrom, widened; and in bohr.
constexpr double WaterOHLength = static_cast<double>(0.9579f);
constexpr double WaterOHLengthBohr = WaterOHLength / BohrRadius;
// Half the H-O-H angle in radians: 52.25 times pi in single precision, divided by 180.
constexpr double WaterHalfAngle = 52.25 * static_cast<double>(3.14159265358979f) / 180.0;
constexpr double WaterAngle = 104.5;

// The 19 positions in one unit: the oxygens at r on the axes, each hydrogen ax further out
// along its M-O axis and ay across it.
void place(std::span<Position, 19> p, double r, double ax, double ay) {
    const double out = r + ax;
    const double in = -r - ax;
    const Position all[19] = {{0, 0, 0},     {r, 0, 0},     {-r, 0, 0},    {0, r, 0},
                              {0, -r, 0},    {0, 0, r},     {0, 0, -r},    {out, ay, 0},
                              {in, -ay, 0},  {in, ay, 0},   {out, -ay, 0}, {0, out, ay},
                              {0, in, ay},   {0, out, -ay}, {0, in, -ay},  {ay, 0, out},
                              {-ay, 0, out}, {-ay, 0, in},  {ay, 0, in}};
    for (int i = 0; i < 19; ++i) p[i] = all[i];
}

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);

    const double c = static_cast<double>(cosine(WaterHalfAngle));
    const double s = static_cast<double>(sine(WaterHalfAngle));
    const double hx = c * WaterOHLength;
    const double hy = s * WaterOHLength;
    const double hxb = c * WaterOHLengthBohr;
    const double hyb = s * WaterOHLengthBohr;

    show_banner(ThisBuild.banner);
    write(screen(), "(/,\"*** Bond Distance (angstrom) O-H =\",F7.4)", WaterOHLength);
    write(screen(), "(/,\"*** Bond Angle (degree) H-O-H =\",F7.2)", WaterAngle);

    const std::int32_t zm =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Central Metal Atom M, Z = ? ");
    const double d = ask_real("Input Distance(angstrom), M - O (OH2) = ? ");
    const double db = d / BohrRadius;
    const double n = ask_real("Input Oxidation Number of Metal Atom, [M(H2O)6]n+, n = ? ");

    Position angstrom[19];
    Position bohr[19];
    place(angstrom, d, hx, hy);
    place(bohr, db, hxb, hyb);

    // Oxygens and hydrogens each fall into three classes by axis.
    constexpr std::int32_t ClassNumbers[19] = {1, 2, 2, 3, 3, 4, 4, 5, 5, 5,
                                               5, 6, 6, 6, 6, 7, 7, 7, 7};
    Atom atoms[19];
    for (int i = 0; i < 19; ++i) {
        const std::int32_t z = i == 0 ? zm : i < 7 ? 8 : 1;
        atoms[i] = {z, ClassNumbers[i], angstrom[i], bohr[i]};
    }

    constexpr std::int32_t Flags[] = {1, 1, 1, 1, 1, 1, 1, 1};
    constexpr std::int32_t Markers[] = {1, 1, 1, 1, 1, 1, 1, 1};
    const double charges[] = {n};
    write_results(files, ThisBuild, {Flags, Markers}, atoms, charges);
}
