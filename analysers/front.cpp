// The HOMO-LUMO gap: the eigenvalue table of "F08E" into "FRONT.OUT".
#include "analysers/eigenvalue_table.hpp"

using namespace ql::eigen;

namespace {

Table table;

// Offsets count from the LUMO row: with lumo = 5, -1 picks row 4. With lumo = 1 it gives row 0, so
// frontier returns nullptr and the HOMO line stays blank.
constexpr FrontierLine ReportLines[] = {{"*** LUMO", 0}, {"*** HOMO", -1}};
constexpr FrontierGap ReportGaps[] = {{-1, 0}};  // HOMO to LUMO

constexpr Report FrontReport{
    .heading =
        "(/,3X,\"*************************\",/,3X,\"***  HOMO - LUMO GAP  ***\",/,"
        "3X,\"*************************        [eV]    No.Electron\")",
    .line = "(3X,A,I5,A6,1X,A5,1X,F13.5,5X,F4.1)",
    .blank_line = "(3X,A,A5,A6,1X,A5,1X,A13,5X,A4)",
    .gap_heading =
        "(/,1X,\" *** f r o m *** ==> ***   t o   *** \",1X,\"[eV]\",4X,\"[cm-1]\","
        "6X,\"[nm]\")",
    .lines = ReportLines,
    .gaps = ReportGaps,
};

}  // namespace

int main() {
    ql::InputChannel f08e = ql::connect_input("F08E");
    ql::OutputChannel out = ql::connect_output("FRONT.OUT");

    read_table(f08e, table);
    // Runs after a read error too: read_table only tells it on the console, and the rows read in
    // full are still reported.
    write_report(out, table, FrontReport);
}
