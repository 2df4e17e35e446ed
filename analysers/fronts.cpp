// Frontier gaps from HOMO-2 to LUMO+1: the eigenvalue table of "F08E" into "FRONTS.OUT".
#include "analysers/eigenvalue_table.hpp"

using namespace ql::eigen;

namespace {
Table table;
}

int main() {
    ql::InputChannel f08e = ql::connect_input("F08E");
    ql::OutputChannel out = ql::connect_output("FRONTS.OUT");

    read_table(f08e, table);
    // No report unless HOMO-2 to LUMO+1 were all read.
    if (!frontier_rows_read(table, 3, 1)) ql::stop();
    const OrbitalRow& lumo1 = table.row(table.lumo + 1);
    const OrbitalRow& lumo = table.row(table.lumo);
    const OrbitalRow& homo = table.row(table.lumo - 1);
    const OrbitalRow& homo1 = table.row(table.lumo - 2);
    const OrbitalRow& homo2 = table.row(table.lumo - 3);

    ql::write(out,
              "(/,3X,\"**************************\",/,3X,\"***  HOMO - LUMO GAPS  ***\",/,"
              "3X,\"**************************         [eV]    No.Electron\",/,"
              "3X,\"*** LUMO+1\",1X,I4,A6,1X,A5,1X,F13.5,5X,F4.1,/,"
              "3X,\"*** LUMO  \",1X,I4,A6,1X,A5,1X,F13.5,5X,F4.1,/,"
              "3X,\"*** HOMO  \",1X,I4,A6,1X,A5,1X,F13.5,5X,F4.1,/,"
              "3X,\"*** HOMO-1\",1X,I4,A6,1X,A5,1X,F13.5,5X,F4.1,/,"
              "3X,\"*** HOMO-2\",1X,I4,A6,1X,A5,1X,F13.5,5X,F4.1,2/,"
              "1X,\" *** f r o m *** ==> ***   t o   *** \",2X,\"[eV]\",5X,\"[cm-1]\",6X,\"[nm]\")",
              lumo1.level, ql::record_text(lumo1.label1), ql::record_text(lumo1.label2),
              lumo1.energy, lumo1.occupation, lumo.level, ql::record_text(lumo.label1),
              ql::record_text(lumo.label2), lumo.energy, lumo.occupation, homo.level,
              ql::record_text(homo.label1), ql::record_text(homo.label2), homo.energy,
              homo.occupation, homo1.level, ql::record_text(homo1.label1),
              ql::record_text(homo1.label2), homo1.energy, homo1.occupation, homo2.level,
              ql::record_text(homo2.label1), ql::record_text(homo2.label2), homo2.energy,
              homo2.occupation);

    // HOMO, HOMO-1, HOMO-2 each to LUMO and LUMO+1.
    const OrbitalRow* const occupied[3] = {&homo, &homo1, &homo2};
    const OrbitalRow* const unoccupied[2] = {&lumo, &lumo1};
    Gap gaps[3][2];
    for (int h = 0; h < 3; ++h)
        for (int l = 0; l < 2; ++l) gaps[h][l] = gap(*occupied[h], *unoccupied[l]);
    for (int h = 0; h < 3; ++h)
        for (int l = 0; l < 2; ++l) write_gap_row(out, *occupied[h], *unoccupied[l], gaps[h][l]);
}
