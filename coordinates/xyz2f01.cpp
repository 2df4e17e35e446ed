// xyz converter: the coordinate export "kifta.xyz" of a modelling program to the model input
// file "F01.QL". Every atom becomes a class of its own; the element symbol gives its atomic
// number, 0 when the symbol is not in the table.
#include <cstdint>
#include <string_view>

#include "common/atoms.hpp"
#include "common/model_files.hpp"
#include "common/ql.hpp"

namespace {

constexpr std::int32_t max_atoms = 1000;

// The element symbols of atomic numbers 1 to 111, two characters each: a one-letter symbol
// stands behind a blank. The export's symbol is compared over both characters, case counted.
constexpr std::string_view element_symbol[111] = {
    " H", "He", "Li", "Be", " B", " C", " N", " O", " F", "Ne",  //   1 -  10
    "Na", "Mg", "Al", "Si", " P", " S", "Cl", "Ar", " K", "Ca",  //  11 -  20
    "Sc", "Ti", " V", "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn",  //  21 -  30
    "Ga", "Ge", "As", "Se", "Br", "Kr", "Rb", "Sr", " Y", "Zr",  //  31 -  40
    "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn",  //  41 -  50
    "Sb", "Te", " I", "Xe", "Cs", "Ba", "La", "Ce", "Pr", "Nd",  //  51 -  60
    "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb",  //  61 -  70
    "Lu", "Hf", "Ta", " W", "Re", "Os", "Ir", "Pt", "Au", "Hg",  //  71 -  80
    "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",  //  81 -  90
    "Pa", " U", "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm",  //  91 - 100
    "Md", "No", "Lr", "Rf", "Db", "Sg", "Bh", "Hs", "Mt", "Ds",  // 101 - 110
    "Rg",                                                        // 111
};

}  // namespace

int main() {
    ql::InputChannel xyz = ql::connect_input("kifta.xyz");
    ql::OutputChannel f01 = ql::connect_output("F01.QL");

    std::int32_t n = 0;
    ql::read(xyz, "(2X,I4)", n);
    if (n > max_atoms) {
        // The atom arrays hold max_atoms; a larger export is refused before any atom is read,
        // so nothing is written.
        ql::write(ql::screen(), "(\"*** Too Many Atoms (at most 1000) ***\")");
        ql::stop();
    }

    std::int32_t serial[max_atoms] = {};
    char symbol[max_atoms][2] = {};
    ql::Atom atom[max_atoms] = {};
    for (std::int32_t i = 0; i < n; ++i) {
        ql::Position& p = atom[i].angstrom;
        switch (ql::read(xyz, ql::on_error_end, "(2X,I4,1X,A2,2X,3F12.6)", serial[i], symbol[i],
                         p.x, p.y, p.z)) {
            case ql::Outcome::normal: break;
            case ql::Outcome::end:
                ql::write(ql::screen(), "(\"*** Data Not Found ***\")");
                ql::stop();
            case ql::Outcome::error:
                ql::write(ql::screen(), "(\"*** Read Error ***\")");
                ql::stop();
        }
        const std::string_view read_symbol(symbol[i], 2);
        for (std::int32_t k = 0; k < 111; ++k) {
            if (read_symbol == element_symbol[k]) {
                atom[i].Z = k + 1;
                break;
            }
        }
        atom[i].NEQ = i + 1;
    }

    const std::span<const ql::Atom> atoms(atom, static_cast<std::size_t>(n > 0 ? n : 0));
    ql::write_model_input(f01, atoms, {}, 0, ql::sample_point_converter);
}
