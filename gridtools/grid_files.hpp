// The grid files of the grid tools: the sca and 3ed formats as the tools read and write them,
// the three files of a tool, and the handled ends of reading a row or a record.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/channel.hpp"

namespace ql::grid {

// What the tools hold: an sca grid of 260 points a side, a 3ed record of 1039 values.
inline constexpr std::int32_t ScaSide = 260;
inline constexpr std::int32_t RecordValues = 1039;

// Input grid file, output grid file and log, connected in this order.
struct GridFiles {
    InputChannel grid;
    OutputChannel fixed;
    OutputChannel log;
};
GridFiles connect_grid_files(std::string_view grid, std::string_view fixed, std::string_view log);

// sca header (3I5,3F10.5): the counts and three values carried to the output.
struct ScaHeader {
    std::int32_t nx = 0, ny = 0, nz = 0;
    double carried[3] = {};
};
ScaHeader read_sca_header(InputChannel& grid);
void write_sca_header(OutputChannel& fixed, const ScaHeader& h);
// A count above the grid's 260 a side: a console message, and the tool stops.
void check_sca_size(const ScaHeader& h);

// 3ed header: title (A9), six carried values, N1 N2 N3.
struct EdHeader {
    char title[9] = {};
    double box[6] = {};
    std::int32_t n1 = 0, n2 = 0, n3 = 0;
};
EdHeader read_3ed_header(InputChannel& grid);
void write_3ed_header(OutputChannel& fixed, const EdHeader& h);
// N3 above the record's 1039 values: a console message, and the tool stops.
void check_3ed_size(const EdHeader& h);
// The 3ed header read from the input grid, its size checked, written to the output grid.
EdHeader copy_3ed_header(GridFiles& files);

// One sca row or 3ed record read free-form into `values`. The end of the file stops the tool
// with "*** Data Not Found ***", a value that cannot be read with "*** Read Error ***".
void read_grid_values(InputChannel& grid, std::span<double> values);

// One sca row (26(10E14.6,/)); false when the device refused it.
bool write_sca_row(OutputChannel& fixed, std::span<const double> row);
// One 3ed record (6G14.6).
void write_3ed_record(OutputChannel& fixed, std::span<const double> record);

// The N1*N2 records of a 3ed grid, each read into one buffer of N3 values, handed to `change`
// and written. The buffer is never cleared: a null value keeps the previous record's value.
template <class Change>
void copy_3ed_records(GridFiles& files, const EdHeader& h, Change change) {
    static double record[RecordValues];
    const std::span<double> values(record, h.n3 > 0 ? std::size_t(h.n3) : 0);
    const std::int64_t records = std::int64_t(h.n1) * h.n2;
    for (std::int64_t r = 0; r < records; ++r) {
        read_grid_values(files.grid, values);
        change(values);
        write_3ed_record(files.fixed, values);
    }
}

}  // namespace ql::grid
