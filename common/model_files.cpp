/*
 * Writes a model's atoms as fixed-column text, in one pass and in the caller's order, either with
 * charges and settings or behind a symmetry header.
 */
#include "common/model_files.hpp"

#include "common/record.hpp"

namespace ql {

void write_model_input(OutputChannel& file, std::span<const Atom> atoms,
                       std::span<const double> charges, std::int32_t spin,
                       std::int32_t sample_point) {
    write(file, "(\"| Z ||NEQ||   X    ||   Y    ||   Z    |\")");
    // Each row fills 2+3+1+4+3*10 = 40 columns, the width of the heading above.
    for (const Atom& a : atoms)
        write(file, "(2X,I3,1X,I4,3(F10.5))", a.atomic_number, a.neq, a.angstrom.x, a.angstrom.y,
              a.angstrom.z);
    write(file, "(\"---------------------------------------------\")");
    write(file, "(\"|NEQ||  CHG   ||U/D||   RD   ||   VD   |    1\")");
    // Classes are numbered by position from 1, so charges {8.0, 1.0} give rows 1 and 2; the order
    // of the span matters.
    std::int32_t k = 0;
    for (const double charge : charges) write(file, "(I5,F10.5)", ++k, charge);
    write(file, "(\"---------------------------------------------\")");
    // The 0 must agree with the angstrom positions written in the atom table.
    write(file, "(I5,\"     Unit     (0:angstrom  1:atomic)\")", std::int32_t{0});
    write(file, "(I5,\"     Spin     (0:non-spin  1:spin  )\")", spin);
    write(file, "(I5,\"     M.P.     (0:No        1:Yes   )\")", std::int32_t{0});
    write(file, "(I5,\"     Sample Point ( <100000, =0 autoset )\")", sample_point);
}

void write_symmetry_file(OutputChannel& file, const SymmetryHeader& header,
                         std::span<const Atom> atoms) {
    // Only the flags are counted here; the number of markers is not written.
    write(file, "(I5)", static_cast<std::int32_t>(header.flags.size()));
    write(file, "(10I5)", header.flags);
    write(file, "(10I5)", header.markers);
    for (const Atom& a : atoms) write(file, "(3D20.10,I5)", a.bohr.x, a.bohr.y, a.bohr.z, a.neq);
}

}  // namespace ql
