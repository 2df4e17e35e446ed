#include "analysers/eigenvalue_table.hpp"

#include <cmath>
#include <string_view>

namespace ql::eigen {

void read_table(InputChannel& f08e, Table& table) {
    table.count = 0;
    table.lumo = 0;
    char key[19];

    // The key record; the end of the file counts as a failure here.
    do {
        if (read(f08e, on_error, "(10X,A)", key) != Outcome::normal) {
            write(screen(), "(\"*** Read Error ***\")");
            return;
        }
    } while (std::string_view(key, sizeof key) != "*** M.O. EIGENVALUE");

    // Three heading records between the key record and the rows.
    for (int k = 0; k < 3; ++k) {
        if (read(f08e, on_error, "(10X,A)", key) != Outcome::normal) {
            write(screen(), "(\"*** Read Error ***\")");
            return;
        }
    }

    // The rows to the end of the file. The LUMO is the first row with occupation zero (a
    // blank field and -0.0 count too); the rows around it are taken by position.
    for (std::int32_t i = 1; i <= max_rows; ++i) {
        OrbitalRow& r = table.rows[static_cast<std::size_t>(i - 1)];
        const Outcome got =
            read(f08e, on_error_end, "(2I5,A6,A5,3F13.5,F10.5)", r.first, r.level, r.label1,
                 r.label2, r.further1, r.further2, r.energy, r.occupation);
        if (got == Outcome::end) return;
        if (got == Outcome::error) break;
        table.count = i;
        if (table.lumo == 0 && r.occupation == 0.0) table.lumo = i;
    }
    // A row that cannot be read, or the row limit reached (whether or not more follow).
    write(screen(), "(\"*** Read Error ***\")");
}

bool frontier_rows_read(const Table& table, std::int32_t before, std::int32_t after) {
    const std::int32_t i = table.lumo;
    if (i != 0 && i - before >= 1 && i + after <= table.count) return true;
    write(screen(), "(\"*** Data Not Found ***\")");
    return false;
}

Gap gap(const OrbitalRow& occupied, const OrbitalRow& unoccupied) {
    const double ev = std::fabs(unoccupied.energy - occupied.energy);
    return {ev, ev / EvPerWavenumber, EvNanometre / ev};
}

void write_gap_row(OutputChannel& out, const OrbitalRow& occupied, const OrbitalRow& unoccupied,
                   const Gap& g) {
    write(out, "(1X,I4,A6,1X,A5,1X,\"==>\",I4,A6,1X,A5,1X,F6.3,2X,F8.1,1X,F8.1)", occupied.level,
          record_text(occupied.label1), record_text(occupied.label2), unoccupied.level,
          record_text(unoccupied.label1), record_text(unoccupied.label2), g.ev, g.wavenumber,
          g.wavelength);
}

}  // namespace ql::eigen
