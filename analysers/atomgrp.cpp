// Atom group file "atomgrp.inp" from the atoms of the result file "F05": a group between
// "$DATA" and "$END " with one record per atom, its atomic number and position in angstrom.
#include "analysers/coordinate_reader.hpp"
#include "common/ql.hpp"
#include "common/units.hpp"

namespace {
ql::analysers::CoordinateBlock atoms;
}

int main() {
    ql::InputChannel f05 = ql::connect_input("F05");
    ql::OutputChannel inp = ql::connect_output("atomgrp.inp");

    // The class number from columns 61-65.
    ql::analysers::ReadCoordinateBlock(f05, "(3D20.10,I5)", atoms);

    ql::write(inp, "(A)", "$DATA");
    ql::write(inp, "(A)", "     ");
    ql::write(inp, "(A)", "     ");
    for (std::int32_t i = 0; i < atoms.nat; ++i) {
        const double x = ql::BohrRadius * atoms.x[i];
        const double y = ql::BohrRadius * atoms.y[i];
        const double z = ql::BohrRadius * atoms.z[i];
        ql::write(inp, "(\"X\",2X,I3,2X,3F10.6)", atoms.atomic_number[i], x, y, z);
    }
    ql::write(inp, "(A)", "$END ");
}
