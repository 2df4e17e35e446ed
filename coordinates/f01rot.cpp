// Axis transformer: the atoms of the model input file "F01" turned by a typed 3x3 matrix into
// "F01xyz.out". The atom rows are counted by FINDNEQ, which looks for the charge table heading.
#include <cstdint>
#include <string_view>

#include "common/atoms.hpp"
#include "common/console.hpp"
#include "common/limits.hpp"
#include "common/model_files.hpp"
#include "common/ql.hpp"

namespace {

// Counts the records of `file` from its current position up to and including the first whose
// column 2 holds key[0], then takes 3 off: the heading, the rule after the atom rows and the
// matching record itself. A record that cannot be read or the end of the file ends the count
// with a message; the caller goes on with what was counted.
void FINDNEQ(ql::InputChannel& file, const char (&key)[3], std::int32_t& count) {
    for (;;) {
        char column2[1];
        const ql::Outcome outcome = ql::read(file, ql::on_error_end, "(1X,3A)", column2);
        if (outcome != ql::Outcome::normal) {
            ql::tell_not_found(outcome);
            break;
        }
        ++count;
        if (column2[0] == key[0]) break;
    }
    count -= 3;
}

}  // namespace

int main() {
    ql::InputChannel f01 = ql::connect_input("F01");
    ql::OutputChannel out = ql::connect_output("F01xyz.out");

    std::int32_t n = 0;
    const char key[3] = {'N', 'E', 'Q'};
    FINDNEQ(f01, key, n);

    ql::rewind(f01);
    char heading[3] = {};
    ql::read(f01, "(1X,3A)", heading);

    // The atom arrays hold MaxAtoms; a larger file is refused before any atom row is read, so
    // nothing is asked or written.
    if (n > ql::MaxAtoms) ql::stop_with(ql::TooManyAtoms);
    ql::Atom atom[ql::MaxAtoms] = {};
    for (std::int32_t i = 0; i < n; ++i) {
        ql::Position& p = atom[i].angstrom;
        const ql::Outcome outcome = ql::read(f01, ql::on_error_end, "(2X,I3,1X,I4,3F10.5)",
                                             atom[i].atomic_number, atom[i].neq, p.x, p.y, p.z);
        if (outcome != ql::Outcome::normal) ql::stop_not_found(outcome);
    }

    // Row r of the matrix gives the new coordinate r from the old x, y and z.
    constexpr std::string_view Questions[9] = {
        "x1 y1 z1    x1 = ? ", "x1 y1 z1    y1 = ? ", "x1 y1 z1    z1 = ? ",
        "x2 y2 z2    x2 = ? ", "x2 y2 z2    y2 = ? ", "x2 y2 z2    z2 = ? ",
        "x3 y3 z3    x3 = ? ", "x3 y3 z3    y3 = ? ", "x3 y3 z3    z3 = ? ",
    };
    double m[9] = {};
    for (int k = 0; k < 9; ++k) m[k] = ql::ask_real(Questions[k], m[k]);
    const double x1 = m[0], y1 = m[1], z1 = m[2];
    const double x2 = m[3], y2 = m[4], z2 = m[5];
    const double x3 = m[6], y3 = m[7], z3 = m[8];

    ql::Atom turned[ql::MaxAtoms] = {};
    for (std::int32_t i = 0; i < n; ++i) {
        const ql::Position& p = atom[i].angstrom;
        turned[i].atomic_number = atom[i].atomic_number;
        turned[i].neq = atom[i].neq;
        turned[i].angstrom = {(x1 * p.x + y1 * p.y) + z1 * p.z, (x2 * p.x + y2 * p.y) + z2 * p.z,
                              (x3 * p.x + y3 * p.y) + z3 * p.z};
    }

    const std::span<const ql::Atom> atoms(turned, static_cast<std::size_t>(n > 0 ? n : 0));
    ql::write_model_input(out, atoms, {}, 0, ql::SamplePointTransformer);
}
