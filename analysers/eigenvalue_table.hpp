// The eigenvalue table of "F08E" as the gap reports read it, its LUMO row, and the gaps
// between frontier orbitals in eV, cm-1 and nm.
#pragma once

#include <array>
#include <bit>
#include <cstdint>

#include "common/ql.hpp"

namespace ql::eigen {

// eV per cm-1: a gap in eV divided by it gives the wavenumber.
inline constexpr double EvPerWavenumber = 1.2398417874884705E-4;
// eV times nm: divided by a gap in eV it gives the wavelength.
inline constexpr double EvNanometre = 1239.8418188095093;
// The two are separate measured values, not derived from each other; pin them bit for bit.
static_assert(std::bit_cast<std::uint64_t>(EvPerWavenumber) == 0x3F204037FC63A4A0);
static_assert(std::bit_cast<std::uint64_t>(EvNanometre) == 0x40935F5E05C00000);

inline constexpr std::int32_t max_rows = 10000;

// One orbital row, as laid out by (2I5,A6,A5,3F13.5,F10.5).
struct OrbitalRow {
    std::int32_t first;  // not used
    std::int32_t level;
    char label1[6];
    char label2[5];
    double further1;    // not used
    double further2;    // not used
    double energy;      // eV
    double occupation;  // electrons
};

struct Table {
    std::array<OrbitalRow, max_rows> rows;  // row i (1..max_rows) in rows[i - 1]
    std::int32_t count;                     // rows read in full
    std::int32_t lumo;  // the first row with occupation zero; 0 while none was read

    const OrbitalRow& row(std::int32_t i) const { return rows[static_cast<std::size_t>(i - 1)]; }
};

// Reads the table from the start of `f08e` into `table`: the key record, the three records
// after it, then the orbital rows to the end of the file or to row max_rows. A record that
// cannot be read, a missing key record and the row limit are told on the console with
// "*** Read Error ***"; the rows read in full before stand.
void read_table(InputChannel& f08e, Table& table);

// True when the LUMO was found and the rows from `before` rows ahead of it to `after` rows
// behind it were all read in full. Otherwise "*** Data Not Found ***" goes to the console:
// the report would need rows that are not in the table.
bool frontier_rows_read(const Table& table, std::int32_t before, std::int32_t after);

struct Gap {
    double ev;
    double wavenumber;  // cm-1
    double wavelength;  // nm; inf for a zero gap
};

// The gap between an occupied row and an unoccupied row, whichever lies higher.
Gap gap(const OrbitalRow& occupied, const OrbitalRow& unoccupied);

// One gap row of a report: occupied row ==> unoccupied row, gap, wavenumber, wavelength.
void write_gap_row(OutputChannel& out, const OrbitalRow& occupied, const OrbitalRow& unoccupied,
                   const Gap& g);

}  // namespace ql::eigen
