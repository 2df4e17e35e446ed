// The octahedral axis order shared by the two octahedral families: for a radius r the six
// positions (+r,0,0), (-r,0,0), (0,+r,0), (0,-r,0), (0,0,+r), (0,0,-r).
#pragma once

#include <span>

#include "common/atoms.hpp"

namespace ql::gen {

// Places six atoms of one class on the axes, at r angstrom and rb bohr from the origin; each
// negative coordinate is the radius with its sign changed, every other coordinate is +0.
inline void place_on_axes(std::span<Atom, 6> six, std::int32_t z, std::int32_t neq, double r,
                          double rb) {
    const Position angstrom[6] = {{r, 0, 0},  {-r, 0, 0}, {0, r, 0},
                                  {0, -r, 0}, {0, 0, r},  {0, 0, -r}};
    const Position bohr[6] = {{rb, 0, 0},  {-rb, 0, 0}, {0, rb, 0},
                              {0, -rb, 0}, {0, 0, rb},  {0, 0, -rb}};
    for (int i = 0; i < 6; ++i) six[i] = {z, neq, angstrom[i], bohr[i]};
}

// The header of both octahedral families.
inline constexpr std::int32_t OctahedralFlags[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
                                                   0, 1, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr std::int32_t OctahedralMarkers[] = {1, 1, 2, 0, 3, 0, 0, 3, 0, 0,
                                                     1, 1, 2, 0, 3, 0, 0, 3, 0, 0};

}  // namespace ql::gen
