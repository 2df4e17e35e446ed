// The atom record that the generators fill and the model input and symmetry files carry.
#pragma once

#include <cstdint>

namespace ql {

struct Position {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct Atom {
    std::int32_t atomic_number = 0;  // Z
    std::int32_t neq = 0;  // class of symmetry-equivalent atoms, from 1 in order of appearance
    Position angstrom;
    Position bohr;
};

}  // namespace ql
