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
    // No report unless the HOMO and the LUMO were both read.
    if (!frontier_rows_read(table, 1, 0)) ql::stop();
    const OrbitalRow& lumo = table.row(table.lumo);
    const OrbitalRow& homo = table.row(table.lumo - 1);

    ql::write(out,
              "(/,3X,\"*************************\",/,3X,\"***  HOMO - LUMO GAP  ***\",/,"
              "3X,\"*************************        [eV]    No.Electron\",/,"
              "3X,\"*** LUMO\",I5,A6,1X,A5,1X,F13.5,5X,F4.1,/,"
              "3X,\"*** HOMO\",I5,A6,1X,A5,1X,F13.5,5X,F4.1,2/,"
              "1X,\" *** f r o m *** ==> ***   t o   *** \",1X,\"[eV]\",4X,\"[cm-1]\",6X,"
              "\"[nm]\")",
              lumo.level, ql::record_text(lumo.label1), ql::record_text(lumo.label2), lumo.energy,
              lumo.occupation, homo.level, ql::record_text(homo.label1),
              ql::record_text(homo.label2), homo.energy, homo.occupation);

    const Gap g = gap(homo, lumo);
    write_gap_row(out, homo, lumo, g);
}
