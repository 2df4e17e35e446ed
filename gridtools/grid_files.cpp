/*
 * Reads and writes sca and 3ed grids, with fixed-format headers and free-form input values. Each
 * header is written with the format it was read with, so the output keeps the input's layout. The
 * size checks must come before any values are read, because the callers' buffers have fixed sizes.
 */
#include "gridtools/grid_files.hpp"

#include "common/console.hpp"
#include "common/record.hpp"

namespace ql::grid {

GridFiles connect_grid_files(std::string_view grid, std::string_view fixed, std::string_view log) {
    InputChannel in = connect_input(grid);
    OutputChannel out = connect_output(fixed);
    OutputChannel lg = connect_output(log);
    return {std::move(in), std::move(out), std::move(lg)};
}

ScaHeader read_sca_header(InputChannel& grid) {
    ScaHeader h;
    read(grid, "(3I5,3F10.5)", h.nx, h.ny, h.nz, std::span<double>(h.carried));
    return h;
}

void write_sca_header(OutputChannel& fixed, const ScaHeader& h) {
    write(fixed, "(3I5,3F10.5)", h.nx, h.ny, h.nz, std::span<const double>(h.carried));
}

void check_sca_size(const ScaHeader& h) {
    // A count of 260 passes and 261 stops; zero and negative counts pass too, so a caller must
    // clamp them before sizing a row.
    if (h.nx > ScaSide || h.ny > ScaSide || h.nz > ScaSide)
        stop_with("*** Grid Too Large: NX, NY and NZ at most 260 ***");
}

EdHeader read_3ed_header(InputChannel& grid) {
    EdHeader h;
    read(grid, "(A9)", h.title);
    read(grid, "(3(F8.5,1X),1X,2(F7.4,2X),F7.4)", std::span<double>(h.box));
    read(grid, "(2(I5,1X),I5)", h.n1, h.n2, h.n3);
    return h;
}

void write_3ed_header(OutputChannel& fixed, const EdHeader& h) {
    write(fixed, "(A9)", record_text(h.title));
    write(fixed, "(3(F8.5,1X),1X,2(F7.4,2X),F7.4)", std::span<const double>(h.box));
    write(fixed, "(2(I5,1X),I5)", h.n1, h.n2, h.n3);
}

void check_3ed_size(const EdHeader& h) {
    // Only N3 is bounded: copy_3ed_records holds one record at a time, and N1 and N2 just set how
    // many there are.
    if (h.n3 > RecordValues) stop_with("*** Record Too Large: N3 at most 1039 ***");
}

EdHeader copy_3ed_header(GridFiles& files) {
    const EdHeader h = read_3ed_header(files.grid);
    check_3ed_size(h);
    // Written after the check, so an oversized N3 stops the tool before this header is output.
    write_3ed_header(files.fixed, h);
    return h;
}

void read_grid_values(InputChannel& grid, std::span<double> values) {
    const Outcome outcome = read_free(grid, on_error_end, values);
    if (outcome != Outcome::normal) stop_with(failure_message(outcome));
}

bool write_sca_row(OutputChannel& fixed, std::span<const double> row) {
    // One pass of the format holds 26 lines of ten, 260 values, matching ScaSide.
    return write(fixed, on_error, "(26(10E14.6,/))", row) == Outcome::normal;
}

void write_3ed_record(OutputChannel& fixed, std::span<const double> record) {
    write(fixed, "(6G14.6)", record);
}

}  // namespace ql::grid
