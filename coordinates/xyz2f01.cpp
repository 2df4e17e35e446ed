// xyz converter: the coordinate export "kifta.xyz" of a modelling program to the model input
// file "F01.QL". Every atom becomes a class of its own; the element symbol gives its atomic
// number, 0 when the symbol is not in the table.
#include <array>
#include <cstdint>
#include <string_view>

#include "common/atoms.hpp"
#include "common/console.hpp"
#include "common/elements.hpp"
#include "common/limits.hpp"
#include "common/model_files.hpp"
#include "common/ql.hpp"

namespace {

// The atomic number of a symbol as the export holds it: two characters, case counted, a
// one-letter symbol behind a blank; 0 for a symbol without an element.
std::int32_t atomic_number(const char (&symbol)[2]) {
    for (std::int32_t z = 1; z <= ql::ElementCount; ++z) {
        const std::array<char, 2> entry = ql::element_symbol(z, ql::Justify::right);
        if (symbol[0] == entry[0] && symbol[1] == entry[1]) return z;
    }
    return 0;
}

}  // namespace

int main() {
    ql::InputChannel xyz = ql::connect_input("kifta.xyz");
    ql::OutputChannel f01 = ql::connect_output("F01.QL");

    std::int32_t n = 0;
    ql::read(xyz, "(2X,I4)", n);
    // The atom arrays hold MaxAtoms; a larger export is refused before any atom is read, so
    // nothing is written.
    if (n > ql::MaxAtoms) ql::stop_with(ql::TooManyAtoms);

    std::int32_t serial[ql::MaxAtoms] = {};
    char symbol[ql::MaxAtoms][2] = {};
    ql::Atom atom[ql::MaxAtoms] = {};
    for (std::int32_t i = 0; i < n; ++i) {
        ql::Position& p = atom[i].angstrom;
        const ql::Outcome outcome = ql::read(xyz, ql::on_error_end, "(2X,I4,1X,A2,2X,3F12.6)",
                                             serial[i], symbol[i], p.x, p.y, p.z);
        if (outcome != ql::Outcome::normal) ql::stop_with(ql::failure_message(outcome));
        atom[i].atomic_number = atomic_number(symbol[i]);
        atom[i].neq = i + 1;
    }

    const std::span<const ql::Atom> atoms(atom, static_cast<std::size_t>(n > 0 ? n : 0));
    ql::write_model_input(f01, atoms, {}, 0, ql::SamplePointConverter);
}
