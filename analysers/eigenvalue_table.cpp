#include "analysers/eigenvalue_table.hpp"

#include <cmath>

#include "common/console.hpp"

namespace ql::eigen {

namespace {

// The value of a field left blank: an A edit fills its width with blanks.
constexpr std::string_view Blank;

// Reads the key record, the three records after it and the rows; false when a record could
// not be read (the end of the file before the rows counts as such) or the row limit was
// reached.
bool read_rows(InputChannel& f08e, Table& table) {
    char key[19];

    do {
        if (read(f08e, on_error, "(10X,A)", key) != Outcome::normal) return false;
    } while (std::string_view(key, sizeof key) != "*** M.O. EIGENVALUE");

    // Three heading records between the key record and the rows.
    for (int k = 0; k < 3; ++k)
        if (read(f08e, on_error, "(10X,A)", key) != Outcome::normal) return false;

    // The rows to the end of the file. The LUMO is the first row with occupation zero (a
    // blank field and -0.0 count too); the rows around it are taken by position.
    for (std::int32_t i = 1; i <= MaxRows; ++i) {
        OrbitalRow& r = table.rows[static_cast<std::size_t>(i - 1)];
        const Outcome got =
            read(f08e, on_error_end, "(2I5,A6,A5,3F13.5,F10.5)", r.first, r.level, r.label1,
                 r.label2, r.further1, r.further2, r.energy, r.occupation);
        if (got == Outcome::end) return true;
        if (got == Outcome::error) return false;
        table.count = i;
        if (table.lumo == 0 && r.occupation == 0.0) table.lumo = i;
    }
    return false;  // row MaxRows read, whether or not more follow
}

// An orbital line: the tag and the row's fields, or the tag and blanks for a row that does
// not exist.
void write_orbital_line(OutputChannel& out, const Report& report, std::string_view tag,
                        const OrbitalRow* row) {
    if (row)
        write(out, report.line, tag, row->level, record_text(row->label1), record_text(row->label2),
              row->energy, row->occupation);
    else
        write(out, report.blank_line, tag, Blank, Blank, Blank, Blank, Blank);
}

// A gap row: occupied row ==> unoccupied row, gap in eV, wavenumber, wavelength. A row that
// does not exist leaves its fields blank, and the three values with them.
void write_gap_row(OutputChannel& out, const OrbitalRow* occupied, const OrbitalRow* unoccupied) {
    // The gap is taken whichever row lies higher; a zero gap gives an infinite wavelength.
    if (occupied && unoccupied) {
        const double ev = std::fabs(unoccupied->energy - occupied->energy);
        write(out, "(1X,I4,A6,1X,A5,1X,\"==>\",I4,A6,1X,A5,1X,F6.3,2X,F8.1,1X,F8.1)",
              occupied->level, record_text(occupied->label1), record_text(occupied->label2),
              unoccupied->level, record_text(unoccupied->label1), record_text(unoccupied->label2),
              ev, ev / EvPerWavenumber, EvNanometre / ev);
    } else if (unoccupied) {
        write(out, "(1X,A4,A6,1X,A5,1X,\"==>\",I4,A6,1X,A5,1X,A6,2X,A8,1X,A8)", Blank, Blank, Blank,
              unoccupied->level, record_text(unoccupied->label1), record_text(unoccupied->label2),
              Blank, Blank, Blank);
    } else if (occupied) {
        write(out, "(1X,I4,A6,1X,A5,1X,\"==>\",A4,A6,1X,A5,1X,A6,2X,A8,1X,A8)", occupied->level,
              record_text(occupied->label1), record_text(occupied->label2), Blank, Blank, Blank,
              Blank, Blank, Blank);
    } else {
        write(out, "(1X,A4,A6,1X,A5,1X,\"==>\",A4,A6,1X,A5,1X,A6,2X,A8,1X,A8)", Blank, Blank, Blank,
              Blank, Blank, Blank, Blank, Blank, Blank);
    }
}

}  // namespace

void read_table(InputChannel& f08e, Table& table) {
    table.count = 0;
    table.lumo = 0;
    if (!read_rows(f08e, table)) tell(ReadError);
}

void write_report(OutputChannel& out, const Table& table, const Report& report) {
    write(out, report.heading);
    for (const FrontierLine& line : report.lines)
        write_orbital_line(out, report, line.tag, table.frontier(line.offset));
    write(out, report.gap_heading);
    for (const FrontierGap& gap : report.gaps)
        write_gap_row(out, table.frontier(gap.occupied), table.frontier(gap.unoccupied));
}

}  // namespace ql::eigen
