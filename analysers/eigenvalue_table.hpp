// The eigenvalue table of "F08E" as the gap reports read it, its LUMO row, and the gaps
// between frontier orbitals in eV, cm-1 and nm.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/limits.hpp"
#include "common/ql.hpp"

namespace ql::eigen {

// eV per cm-1: a gap in eV divided by it gives the wavenumber.
inline constexpr double EvPerWavenumber = 1.2398417874884705E-4;
// eV times nm: divided by a gap in eV it gives the wavelength.
inline constexpr double EvNanometre = 1239.8418188095093;
// The two are separate measured values, not derived from each other; pin them bit for bit.
static_assert(std::bit_cast<std::uint64_t>(EvPerWavenumber) == 0x3F204037FC63A4A0);
static_assert(std::bit_cast<std::uint64_t>(EvNanometre) == 0x40935F5E05C00000);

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
    std::array<OrbitalRow, MaxRows> rows;  // row i (1..MaxRows) in rows[i - 1]
    std::int32_t count;                    // rows read in full
    std::int32_t lumo;  // the first row with occupation zero; 0 while none was read

    // The row `offset` rows behind the LUMO row (ahead of it when negative); nullptr when the
    // LUMO was not found or that row lies before row 1 or past the rows read in full.
    const OrbitalRow* frontier(std::int32_t offset) const {
        const std::int32_t i = lumo + offset;
        if (lumo == 0 || i < 1 || i > count) return nullptr;
        return &rows[static_cast<std::size_t>(i - 1)];
    }
};

// Reads the table from the start of `f08e` into `table`: the key record, the three records
// after it, then the orbital rows to the end of the file or to row MaxRows. A record that
// cannot be read, a missing key record and the row limit are told on the console with
// "*** Read Error ***"; the rows read in full before stand.
void read_table(InputChannel& f08e, Table& table);

// An orbital line of a report: its tag and the place of its row from the LUMO row.
struct FrontierLine {
    std::string_view tag;
    std::int32_t offset;
};

// A gap row of a report: the places of its occupied and its unoccupied row from the LUMO row.
struct FrontierGap {
    std::int32_t occupied;
    std::int32_t unoccupied;
};

// What a gap report shows and how: the heading records; the orbital line layout, fed the tag
// and the row's level number, labels, energy and occupation; its blank twin, whose A edits
// have the widths of those data edits; the heading of the gap rows; the lines and the gaps.
struct Report {
    LayoutFor<> heading;
    LayoutFor<std::string_view, std::int32_t, std::string_view, std::string_view, double, double>
        line;
    LayoutFor<std::string_view, std::string_view, std::string_view, std::string_view,
              std::string_view, std::string_view>
        blank_line;
    LayoutFor<> gap_heading;
    std::span<const FrontierLine> lines;
    std::span<const FrontierGap> gaps;
};

// Writes the report whole, always with the same records: a row that does not exist (before
// row 1, past the rows read in full, or any row when no LUMO was found) shows blanks of its
// field widths, and so do the gap, wavenumber and wavelength that need it.
void write_report(OutputChannel& out, const Table& table, const Report& report);

}  // namespace ql::eigen
