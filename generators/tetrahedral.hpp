// The tetrahedral corner order shared by the tetrahedral families: for an offset v the four
// positions (+v,+v,+v), (+v,-v,-v), (-v,+v,-v), (-v,-v,+v), each at v times SqrtThree from
// the origin.
#pragma once

#include <cstdint>
#include <span>

#include "common/atoms.hpp"

namespace ql::gen {

// Places four atoms of one class on the corners, at offset v angstrom and vb bohr; each
// negative coordinate is the offset with its sign changed.
inline void place_on_corners(std::span<Atom, 4> four, std::int32_t z, std::int32_t neq, double v,
                             double vb) {
    const Position angstrom[4] = {{v, v, v}, {v, -v, -v}, {-v, v, -v}, {-v, -v, v}};
    const Position bohr[4] = {{vb, vb, vb}, {vb, -vb, -vb}, {-vb, vb, -vb}, {-vb, -vb, vb}};
    for (int i = 0; i < 4; ++i) four[i] = {z, neq, angstrom[i], bohr[i]};
}

// The header of the tetrahedral families.
inline constexpr std::int32_t TetrahedralFlags[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};
inline constexpr std::int32_t TetrahedralMarkers[] = {1, 1, 2, 0, 3, 0, 0, 3, 0, 0};

}  // namespace ql::gen
