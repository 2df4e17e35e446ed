// What the linear generators share: the dialogue that starts again from the banner after a
// refused atomic number, the atoms on the z axis, and the header of the heteronuclear ones.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/atoms.hpp"
#include "common/generator.hpp"

namespace ql::gen {

// Shows the banner and asks the atomic numbers in order; a refused answer shows the error box
// and the whole dialogue again. The answers keep their values from pass to pass (0 before the
// first), so a null answer after a restart keeps the earlier one. An answer that cannot be read
// ends the run with "*** Read Error ***".
template <std::size_t N>
void ask_atomic_numbers(std::string_view banner, std::string_view molecule,
                        const std::string_view (&questions)[N], std::int32_t (&z)[N]) {
    for (;;) {
        show_banner(banner, molecule);
        std::size_t accepted = 0;
        while (accepted < N &&
               ask_atomic_number_once(questions[accepted], z[accepted]) == Reply::accepted)
            ++accepted;
        if (accepted == N) return;
    }
}

// An atom on the z axis, at z angstrom and zb bohr; x and y are +0.
inline Atom on_axis(std::int32_t z, std::int32_t neq, double za, double zb) {
    return {z, neq, {0.0, 0.0, za}, {0.0, 0.0, zb}};
}

// The header of linab, linabc and linabcd.
inline constexpr std::int32_t LinearFlags[] = {1, 1, 1, 1, 1, 1, 1};
inline constexpr std::int32_t LinearMarkers[] = {1, 2, 0, 2, 0, 2, 0};

}  // namespace ql::gen
