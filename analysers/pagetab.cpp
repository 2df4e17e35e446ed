// Page tables of the paged listing "F36": the values of up to ten pages side by side, one
// column per page, and their differences from the initial values, into "F36.out".
//
// A page is a start record (1 in column 1), four header records (the page number in columns
// 29-30 of the third) and its data rows. The fifth record tells the kind of listing: D for
// rows with an up and a down pair of initial value and value, K for rows with one pair.
#include <span>

#include "common/ql.hpp"

namespace {

constexpr std::int32_t Pages = 10;
constexpr std::int32_t Rows = 500;  // a page's data rows and the next page's start record

// The tables are indexed [row - 1][page], pages 0 to 10; page 0 only ever holds the first
// start record. Differences and page numbers are indexed by page - 1.

void SpinPageReader(ql::InputChannel& f36, ql::OutputChannel& out) {
    static std::int32_t second[Rows][Pages + 1], third[Rows][Pages + 1];  // row labels
    static float initial[2][Rows][Pages + 1], value[2][Rows][Pages + 1];
    static std::int32_t page_number[Pages];
    static float difference[2][Rows][Pages];

    ql::write(ql::screen(), "(\" */ PAGETAB SPIN VERSION /*\",/)");
    ql::rewind(f36);
    std::int32_t k = 0;
    std::int32_t j = 1;
    for (;;) {
        std::int32_t flag = 0, n1 = 0, n2 = 0, n3 = 0;  // n1 is not used
        float up0 = 0, up = 0, down0 = 0, down = 0;
        ql::Outcome outcome =
            ql::read(f36, ql::on_error_end, "(I1,I2,1X,I2,I4,1X,F9.5,11X,F9.5,2X,F9.5,11X,F9.5,1X)",
                     flag, n1, n2, n3, up0, up, down0, down);
        if (outcome == ql::Outcome::end) break;
        if (outcome == ql::Outcome::error) {
            ql::write(ql::screen(), "(\" ***** READ ERROR ***** \")");
            return;
        }
        if (j > Rows) {
            ql::write(ql::screen(), "(\" ***** MORE THAN 500 ROWS IN A PAGE ***** \")");
            return;
        }
        second[j - 1][k] = n2;
        third[j - 1][k] = n3;
        initial[0][j - 1][k] = up0;
        value[0][j - 1][k] = up;
        initial[1][j - 1][k] = down0;
        value[1][j - 1][k] = down;
        if (flag != 1) {
            j = j + 1;
            continue;
        }
        if (k == Pages) {
            ql::write(ql::screen(), "(\" ***** MORE THAN 10 PAGES ***** \")");
            return;
        }
        k = k + 1;
        outcome = ql::read(f36, ql::on_error_end, "(2/,28X,I2,/)", page_number[k - 1]);
        if (outcome == ql::Outcome::end) break;
        if (outcome == ql::Outcome::error) {
            ql::write(ql::screen(), "(\" ***** READ ERROR ***** \")");
            return;
        }
        j = 1;
    }
    // The rows of the last page; the file may have ended inside a page header.
    const std::int32_t nl = j - 1;

    const std::span<const std::int32_t> numbers(page_number);
    for (int side = 0; side < 2; ++side) {
        ql::write(out, "(2/,\" ***** SHUCHI ***** \")");
        if (side == 0)
            ql::write(out, "(\" ( UP )\")");
        else
            ql::write(out, "(\" (DOWN)\")");
        ql::write(out, "(4X,10I9)", numbers);
        for (std::int32_t l = 1; l <= nl; ++l) {
            ql::write(out, "(I2,I4,1X,10F9.5)", second[l - 1][1], third[l - 1][1],
                      std::span<const float>(value[side][l - 1] + 1, Pages));
            for (std::int32_t p = 1; p <= k; ++p)
                difference[side][l - 1][p - 1] = value[side][l - 1][p] - initial[side][l - 1][p];
        }
    }
    for (int side = 0; side < 2; ++side) {
        ql::write(out, "(2/,\" ***** ( SHUCHI - SHOKI ) ***** \")");
        if (side == 0)
            ql::write(out, "(\" ( UP )\")");
        else
            ql::write(out, "(\" (DOWN)\")");
        ql::write(out, "(4X,10I9)", numbers);
        for (std::int32_t l = 1; l <= nl; ++l)
            ql::write(out, "(I2,I4,1X,10F9.5)", second[l - 1][1], third[l - 1][1],
                      std::span<const float>(difference[side][l - 1]));
    }
}

void NonSpinPageReader(ql::InputChannel& f36, ql::OutputChannel& out) {
    static std::int32_t second[Rows][Pages + 1], third[Rows][Pages + 1];  // row labels
    static float initial[Rows][Pages + 1], value[Rows][Pages + 1];
    static std::int32_t page_number[Pages];
    static float difference[Rows][Pages];

    ql::write(ql::screen(), "(\" */ PAGETAB NON-SPIN VERSION /*\",/)");
    ql::rewind(f36);
    std::int32_t k = 0;
    std::int32_t j = 1;
    for (;;) {
        std::int32_t flag = 0, n1 = 0, n2 = 0, n3 = 0;  // n1 is not used
        float v0 = 0, v = 0;
        ql::Outcome outcome =
            ql::read(f36, ql::on_error_end, "(I1,2X,I2,3X,I2,1X,I4,6X,F9.5,21X,F9.5)", flag, n1, n2,
                     n3, v0, v);
        if (outcome == ql::Outcome::end) break;
        if (outcome == ql::Outcome::error) {
            ql::write(ql::screen(), "(\" ***** READ ERROR ***** \")");
            return;
        }
        if (j > Rows) {
            ql::write(ql::screen(), "(\" ***** MORE THAN 500 ROWS IN A PAGE ***** \")");
            return;
        }
        second[j - 1][k] = n2;
        third[j - 1][k] = n3;
        initial[j - 1][k] = v0;
        value[j - 1][k] = v;
        if (flag != 1) {
            j = j + 1;
            continue;
        }
        if (k == Pages) {
            ql::write(ql::screen(), "(\" ***** MORE THAN 10 PAGES ***** \")");
            return;
        }
        k = k + 1;
        outcome = ql::read(f36, ql::on_error_end, "(2/,28X,I2,/)", page_number[k - 1]);
        if (outcome == ql::Outcome::end) break;
        if (outcome == ql::Outcome::error) {
            ql::write(ql::screen(), "(\" ***** READ ERROR ***** \")");
            return;
        }
        j = 1;
    }
    const std::int32_t nl = j - 1;

    const std::span<const std::int32_t> numbers(page_number);
    ql::write(out, "(2/,\" ***** SHUCHI ***** \")");
    ql::write(out, "(4X,10I9)", numbers);
    for (std::int32_t l = 1; l <= nl; ++l) {
        ql::write(out, "(I2,I4,1X,10F9.5)", second[l - 1][1], third[l - 1][1],
                  std::span<const float>(value[l - 1] + 1, Pages));
        for (std::int32_t p = 1; p <= k; ++p)
            difference[l - 1][p - 1] = value[l - 1][p] - initial[l - 1][p];
    }
    ql::write(out, "(2/,\" ***** ( SHUCHI - SHOKICHI ) ***** \")");
    ql::write(out, "(4X,10I9)", numbers);
    for (std::int32_t l = 1; l <= nl; ++l)
        ql::write(out, "(I2,I4,1X,10F9.5)", second[l - 1][1], third[l - 1][1],
                  std::span<const float>(difference[l - 1]));
}

}  // namespace

int main() {
    ql::InputChannel f36 = ql::connect_input("F36");
    ql::OutputChannel out = ql::connect_output("F36.out");

    // Record 1 must be a start record; record 2 is passed.
    std::int32_t flag = 0;
    ql::Outcome outcome = ql::read(f36, ql::on_error_end, "(I1,/)", flag);
    if (outcome == ql::Outcome::end) ql::stop();
    if (outcome == ql::Outcome::error || flag != 1) {
        ql::write(ql::screen(), "(\" ***** READ ERROR ***** \")");
        ql::stop();
    }
    // The mode letter in column 12 of record 5; records 3, 4 and 6 are passed.
    char mode[1];
    outcome = ql::read(f36, ql::on_error_end, "(2/,11X,A1,/)", mode);
    if (outcome == ql::Outcome::end) ql::stop();
    if (outcome == ql::Outcome::error) {
        ql::write(ql::screen(), "(\" ***** READ ERROR ***** \")");
        ql::stop();
    }

    if (mode[0] == 'D') SpinPageReader(f36, out);
    if (mode[0] == 'K') NonSpinPageReader(f36, out);
}
