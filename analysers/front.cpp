// The HOMO-LUMO gap: the eigenvalue table of "F08E" into "FRONT.OUT".
#include "analysers/eigenvalue_table.hpp"

using namespace ql::eigen;

namespace {
Table table;
}

int main() {
    ql::InputChannel f08e = ql::connect_input("F08E");
    ql::OutputChannel out = ql::connect_output("FRONT.OUT");

    read_table(f08e, table);
    const OrbitalRow* const lumo = table.frontier(0);
    const OrbitalRow* const homo = table.frontier(-1);

    // The report is written whole in any case; a row that does not exist shows blanks.
    ql::write(out,
              "(/,3X,\"*************************\",/,3X,\"***  HOMO - LUMO GAP  ***\",/,"
              "3X,\"*************************        [eV]    No.Electron\")");
    write_orbital_line(out, "(3X,A,I5,A6,1X,A5,1X,F13.5,5X,F4.1)",
                       "(3X,A,A5,A6,1X,A5,1X,A13,5X,A4)", "*** LUMO", lumo);
    write_orbital_line(out, "(3X,A,I5,A6,1X,A5,1X,F13.5,5X,F4.1)",
                       "(3X,A,A5,A6,1X,A5,1X,A13,5X,A4)", "*** HOMO", homo);
    ql::write(out,
              "(/,1X,\" *** f r o m *** ==> ***   t o   *** \",1X,\"[eV]\",4X,\"[cm-1]\",6X,"
              "\"[nm]\")");

    write_gap_row(out, homo, lumo);
}
