// Frontier gaps from HOMO-2 to LUMO+1: the eigenvalue table of "F08E" into "FRONTS.OUT".
#include "analysers/eigenvalue_table.hpp"

using namespace ql::eigen;

namespace {
Table table;

// The orbital lines, each with its row's place from the LUMO row.
struct Line {
    std::string_view tag;
    std::int32_t offset;
};
constexpr Line lines[] = {{"*** LUMO+1", 1},
                          {"*** LUMO  ", 0},
                          {"*** HOMO  ", -1},
                          {"*** HOMO-1", -2},
                          {"*** HOMO-2", -3}};
}  // namespace

int main() {
    ql::InputChannel f08e = ql::connect_input("F08E");
    ql::OutputChannel out = ql::connect_output("FRONTS.OUT");

    read_table(f08e, table);

    // The report is written whole in any case; a row that does not exist shows blanks.
    ql::write(out,
              "(/,3X,\"**************************\",/,3X,\"***  HOMO - LUMO GAPS  ***\",/,"
              "3X,\"**************************         [eV]    No.Electron\")");
    for (const Line& line : lines)
        write_orbital_line(out, "(3X,A,1X,I4,A6,1X,A5,1X,F13.5,5X,F4.1)",
                           "(3X,A,1X,A4,A6,1X,A5,1X,A13,5X,A4)", line.tag,
                           table.frontier(line.offset));
    ql::write(out,
              "(/,1X,\" *** f r o m *** ==> ***   t o   *** \",2X,\"[eV]\",5X,\"[cm-1]\",6X,"
              "\"[nm]\")");

    // HOMO, HOMO-1, HOMO-2 each to LUMO and LUMO+1.
    for (std::int32_t h = -1; h >= -3; --h)
        for (std::int32_t l = 0; l <= 1; ++l)
            write_gap_row(out, table.frontier(h), table.frontier(l));
}
