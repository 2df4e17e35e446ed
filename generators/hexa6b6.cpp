// Hexagonal A6B6 molecules (e. g. C6H6): six ring atoms A on a regular hexagon of side A - A
// in the xy-plane around the origin, and each terminal atom B on the ray from the centre
// through its A, at A - B beyond it.
#include <span>

#include "common/checked_math.hpp"
#include "generators/build.hpp"

using namespace ql;
using namespace ql::gen;

namespace {

constexpr Banners BannerLines = {
    .plain = "*** Program hexa6b6(Kovrin version)",
    .nonspin = "*** Program hexa6b6nonspin (Kovrin NON-SPIN version)",
    .spin = "*** Program hexa6b6spin (Kovrin SPIN version)",
};
constexpr Build ThisBuild = this_build("hexa6b6", BannerLines);

// Six points of a ring of radius r, opposite points in pairs: (0,r), (0,-r), (-p,-q), (p,-q),
// (-p,q), (p,q), with p = c3 r and q = r/2 each computed once.
void place_ring(std::span<Position, 6> ring, double c3, double r) {
    const double p = c3 * r;
    const double q = r * 0.5;
    const Position points[6] = {{0, r, 0},  {0, -r, 0}, {-p, -q, 0},
                                {p, -q, 0}, {-p, q, 0}, {p, q, 0}};
    for (int i = 0; i < 6; ++i) ring[i] = points[i];
}

}  // namespace

int main() {
    ModelFiles files = connect_model_files(ThisBuild);
    show_banner(ThisBuild.banner, "*** for A6B6 type Molecule (e. g. C6H6)");

    const std::int32_t za =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Inner Atom A, Z = ? ");
    const std::int32_t zb =
        ask_atomic_number("Input Atomic Number(Z) (1 <= Z <= 118) of Terminal Atom B, Z = ? ");
    const double daa = ask_real("Input Distance(angstrom), A - A = ? ");
    const double dab = ask_real("Input Distance(angstrom), A - B = ? ");

    // The side of a regular hexagon is its radius; the B ring's radius is formed first and
    // then converted.
    const double rb = daa + dab;
    const double ba = daa / BohrRadius;
    const double bb = rb / BohrRadius;
    const double c3 = checked_sqrt(3.0) * 0.5;

    Position angstrom[12];
    Position bohr[12];
    place_ring(std::span(angstrom).first<6>(), c3, daa);
    place_ring(std::span(angstrom).last<6>(), c3, rb);
    place_ring(std::span(bohr).first<6>(), c3, ba);
    place_ring(std::span(bohr).last<6>(), c3, bb);

    Atom atoms[12];
    for (int i = 0; i < 12; ++i) atoms[i] = {i < 6 ? za : zb, i < 6 ? 1 : 2, angstrom[i], bohr[i]};

    constexpr std::int32_t Flags[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
    constexpr std::int32_t Markers[] = {1, 1, 1, 1, 2, 0, 2, 0, 1, 1, 1, 1, 2, 0, 2, 0};
    write_results(files, ThisBuild, {Flags, Markers}, atoms);
}
