// Frontier gaps from HOMO-2 to LUMO+1: the eigenvalue table of "F08E" into "FRONTS.OUT".
#include "analysers/eigenvalue_table.hpp"

using namespace ql::eigen;

namespace {

Table table;

// Written in this order. The shorter tags are padded to ten characters because the A edit gives no
// width, so the fields after them stay aligned.
constexpr FrontierLine ReportLines[] = {{"*** LUMO+1", 1},
                                        {"*** LUMO  ", 0},
                                        {"*** HOMO  ", -1},
                                        {"*** HOMO-1", -2},
                                        {"*** HOMO-2", -3}};
// HOMO, HOMO-1, HOMO-2 each to LUMO and LUMO+1.
constexpr FrontierGap ReportGaps[] = {{-1, 0}, {-1, 1}, {-2, 0}, {-2, 1}, {-3, 0}, {-3, 1}};

// A width changed in line must change in blank_line too (F13.5 with A13), or blank rows shift
// their columns.
constexpr Report FrontsReport{
    .heading =
        "(/,3X,\"**************************\",/,3X,\"***  HOMO - LUMO GAPS  ***\",/,"
        "3X,\"**************************         [eV]    No.Electron\")",
    .line = "(3X,A,1X,I4,A6,1X,A5,1X,F13.5,5X,F4.1)",
    .blank_line = "(3X,A,1X,A4,A6,1X,A5,1X,A13,5X,A4)",
    .gap_heading =
        "(/,1X,\" *** f r o m *** ==> ***   t o   *** \",2X,\"[eV]\",5X,\"[cm-1]\","
        "6X,\"[nm]\")",
    .lines = ReportLines,
    .gaps = ReportGaps,
};

}  // namespace

int main() {
    ql::InputChannel f08e = ql::connect_input("F08E");
    ql::OutputChannel out = ql::connect_output("FRONTS.OUT");

    read_table(f08e, table);
    // With lumo = 3, offset -3 gives row 0, so the HOMO-2 line and the row fields and values of
    // both its gaps print blank.
    write_report(out, table, FrontsReport);
}
