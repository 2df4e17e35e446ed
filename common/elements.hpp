// The element symbol table: the symbols of atomic numbers 1 (H) to 111 (Rg), as published,
// a capital letter and for two-letter symbols a small one.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace ql {

inline constexpr std::int32_t ElementCount = 111;

inline constexpr std::string_view ElementSymbols[ElementCount] = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne",  //   1 -  10
    "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar", "K",  "Ca",  //  11 -  20
    "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",  //  21 -  30
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", "Y",  "Zr",  //  31 -  40
    "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn",  //  41 -  50
    "Sb", "Te", "I",  "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",  //  51 -  60
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",  //  61 -  70
    "Lu", "Hf", "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg",  //  71 -  80
    "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",  //  81 -  90
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm",  //  91 - 100
    "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds",  // 101 - 110
    "Rg",                                                        // 111
};

// Where a one-letter symbol stands in two columns: " H" right-justified, "H " left-justified.
enum class Justify : std::uint8_t { left, right };

// The symbol of atomic number z (1 to ElementCount) as a text of two characters.
constexpr std::array<char, 2> element_symbol(std::int32_t z, Justify justify) {
    const std::string_view s = ElementSymbols[z - 1];
    if (s.size() == 2) return {s[0], s[1]};
    return justify == Justify::right ? std::array<char, 2>{' ', s[0]}
                                     : std::array<char, 2>{s[0], ' '};
}

}  // namespace ql
