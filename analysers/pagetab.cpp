// Page tables of the paged listing "F36": the values of up to ten pages side by side, one
// column per page, and their differences from the initial values, into "F36.out".
//
// A page is a start record (1 in column 1), four header records (the page number in columns
// 29-30 of the third) and its data rows. The fifth record tells the kind of listing: D for
// rows with an up and a down pair of initial value and value, K for rows with one pair.
#include <span>

#include "common/console.hpp"
#include "common/ql.hpp"

namespace {

constexpr std::int32_t MaxPages = 10;
constexpr std::int32_t MaxPageRows = 500;  // a page's data rows and the next page's start record

// What tells the two kinds of listing apart: the row layout, the number of sides (up and
// down for spin rows, one for non-spin rows), and the texts that name them.
struct ListingKind {
    ql::LayoutFor<> banner;
    // Start flag, three numbers, then initial value and value of each side.
    ql::LayoutFor<std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::span<float>> row;
    int sides;
    ql::LayoutFor<> difference_title;
};

constexpr ListingKind SpinListing{
    .banner = "(\" */ PAGETAB SPIN VERSION /*\",/)",
    .row = "(I1,I2,1X,I2,I4,1X,F9.5,11X,F9.5,2X,F9.5,11X,F9.5,1X)",
    .sides = 2,
    .difference_title = "(2/,\" ***** ( SHUCHI - SHOKI ) ***** \")",
};
constexpr ListingKind NonSpinListing{
    .banner = "(\" */ PAGETAB NON-SPIN VERSION /*\",/)",
    .row = "(I1,2X,I2,3X,I2,1X,I4,6X,F9.5,21X,F9.5)",
    .sides = 1,
    .difference_title = "(2/,\" ***** ( SHUCHI - SHOKICHI ) ***** \")",
};

// A spin listing's tables name their side; a non-spin listing's have none.
void write_side_line(ql::OutputChannel& out, const ListingKind& kind, int side) {
    if (kind.sides == 1) return;
    if (side == 0)
        ql::write(out, "(\" ( UP )\")");
    else
        ql::write(out, "(\" (DOWN)\")");
}

// Reads every page of "F36" from its start and writes the value and difference tables of
// each side; a record that cannot be read ends the reader with a message and no tables.
void read_pages(ql::InputChannel& f36, ql::OutputChannel& out, const ListingKind& kind) {
    // Indexed [row - 1][page] and [side][row - 1][page], pages 0 to 10; page 0 only ever
    // holds the first start record. Differences and page numbers are indexed by page - 1.
    // A run reads one kind of listing, so both kinds share these tables.
    static std::int32_t second[MaxPageRows][MaxPages + 1],
        third[MaxPageRows][MaxPages + 1];  // row labels
    static float initial[2][MaxPageRows][MaxPages + 1], value[2][MaxPageRows][MaxPages + 1];
    static std::int32_t page_number[MaxPages];
    static float difference[2][MaxPageRows][MaxPages];

    ql::write(ql::screen(), kind.banner);
    ql::rewind(f36);
    std::int32_t k = 0;
    std::int32_t j = 1;
    for (;;) {
        std::int32_t flag = 0, n1 = 0, n2 = 0, n3 = 0;  // n1 is not used
        float pair[2][2] = {};                          // [side]: initial value, value
        ql::Outcome outcome =
            ql::read(f36, ql::on_error_end, kind.row, flag, n1, n2, n3,
                     std::span<float>(&pair[0][0], static_cast<std::size_t>(2 * kind.sides)));
        if (outcome == ql::Outcome::end) break;
        if (outcome == ql::Outcome::error) {
            ql::tell(ql::PageReadError);
            return;
        }
        if (j > MaxPageRows) {
            ql::tell(" ***** MORE THAN 500 ROWS IN A PAGE ***** ");
            return;
        }
        second[j - 1][k] = n2;
        third[j - 1][k] = n3;
        for (int side = 0; side < kind.sides; ++side) {
            initial[side][j - 1][k] = pair[side][0];
            value[side][j - 1][k] = pair[side][1];
        }
        if (flag != 1) {
            j = j + 1;
            continue;
        }
        if (k == MaxPages) {
            ql::tell(" ***** MORE THAN 10 PAGES ***** ");
            return;
        }
        k = k + 1;
        outcome = ql::read(f36, ql::on_error_end, "(2/,28X,I2,/)", page_number[k - 1]);
        if (outcome == ql::Outcome::end) break;
        if (outcome == ql::Outcome::error) {
            ql::tell(ql::PageReadError);
            return;
        }
        j = 1;
    }
    // The rows of the last page; the file may have ended inside a page header.
    const std::int32_t nl = j - 1;

    const std::span<const std::int32_t> numbers(page_number);
    for (int side = 0; side < kind.sides; ++side) {
        ql::write(out, "(2/,\" ***** SHUCHI ***** \")");
        write_side_line(out, kind, side);
        ql::write(out, "(4X,10I9)", numbers);
        for (std::int32_t l = 1; l <= nl; ++l) {
            ql::write(out, "(I2,I4,1X,10F9.5)", second[l - 1][1], third[l - 1][1],
                      std::span<const float>(value[side][l - 1] + 1, MaxPages));
            for (std::int32_t p = 1; p <= k; ++p)
                difference[side][l - 1][p - 1] = value[side][l - 1][p] - initial[side][l - 1][p];
        }
    }
    for (int side = 0; side < kind.sides; ++side) {
        ql::write(out, kind.difference_title);
        write_side_line(out, kind, side);
        ql::write(out, "(4X,10I9)", numbers);
        for (std::int32_t l = 1; l <= nl; ++l)
            ql::write(out, "(I2,I4,1X,10F9.5)", second[l - 1][1], third[l - 1][1],
                      std::span<const float>(difference[side][l - 1]));
    }
}

void SpinPageReader(ql::InputChannel& f36, ql::OutputChannel& out) {
    read_pages(f36, out, SpinListing);
}

void NonSpinPageReader(ql::InputChannel& f36, ql::OutputChannel& out) {
    read_pages(f36, out, NonSpinListing);
}

}  // namespace

int main() {
    ql::InputChannel f36 = ql::connect_input("F36");
    ql::OutputChannel out = ql::connect_output("F36.out");

    // Record 1 must be a start record; record 2 is passed.
    std::int32_t flag = 0;
    ql::Outcome outcome = ql::read(f36, ql::on_error_end, "(I1,/)", flag);
    if (outcome == ql::Outcome::end) ql::stop();
    if (outcome == ql::Outcome::error || flag != 1) ql::stop_with(ql::PageReadError);
    // The mode letter in column 12 of record 5; records 3, 4 and 6 are passed.
    char mode[1];
    outcome = ql::read(f36, ql::on_error_end, "(2/,11X,A1,/)", mode);
    if (outcome == ql::Outcome::end) ql::stop();
    if (outcome == ql::Outcome::error) ql::stop_with(ql::PageReadError);

    if (mode[0] == 'D') SpinPageReader(f36, out);
    if (mode[0] == 'K') NonSpinPageReader(f36, out);
}
