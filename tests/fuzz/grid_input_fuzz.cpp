// Fuzz target of a grid tool's run from its grid file: the header read, the size check, the
// records read free-form, changed and written, as the tools do it. The first byte of an
// input chooses the tool, the rest is the grid file:
//   0: gridfilta (sca: every row read, then filtered, logged and written)
//   1: gridfiltb, 2: gridfiltc, 3: gridshift (3ed: record by record)
// A run ends as the tool would: it completes, or stops after one of its console messages,
// or the record layer ends it with the fatal line of a header that cannot be read.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include <fcntl.h>

#include "common/console.hpp"
#include "common/record.hpp"
#include "gridtools/grid_files.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

namespace grid = ql::grid;
using ql::fuzz::ProgramEnd;

constexpr double Max = 4.0, Min = -2.0, Add = 0.5;  // the typed answers

// The tools' files: the grid file in memory, the output grid file and the log on the null
// device.
struct Tool {
    int grid_fd = ql::fuzz::memory_file("grid");
    grid::GridFiles files{ql::InputChannel(grid_fd, false),
                          ql::OutputChannel(::open("/dev/null", O_WRONLY | O_CLOEXEC), false),
                          ql::OutputChannel(::open("/dev/null", O_WRONLY | O_CLOEXEC), false)};
};

void run_sca(grid::GridFiles& files) {
    static double A[grid::ScaSide][grid::ScaSide][grid::ScaSide];
    const grid::ScaHeader h = grid::read_sca_header(files.grid);
    grid::check_sca_size(h);
    const std::int32_t nx = h.nx > 0 ? h.nx : 0;
    for (std::int32_t k = 0; k < h.nz; ++k)
        for (std::int32_t j = 0; j < h.ny; ++j)
            grid::read_grid_values(files.grid, std::span<double>(A[k][j], nx));
    ql::write(files.log, "(\"  *X*  *Y*  *Z* Oversized Data\")");
    for (std::int32_t k = 0; k < h.nz; ++k)
        for (std::int32_t j = 0; j < h.ny; ++j)
            for (std::int32_t i = 0; i < nx; ++i)
                if (double& v = A[k][j][i]; !(v >= Min && v <= Max)) {
                    ql::write(files.log, "(3I5,E14.6)", i + 1, j + 1, k + 1, v);
                    v = 0.0;
                }
    grid::write_sca_header(files.fixed, h);
    for (std::int32_t k = 0; k < h.nz; ++k)
        for (std::int32_t j = 0; j < h.ny; ++j)
            if (!grid::write_sca_row(files.fixed, std::span<const double>(A[k][j], nx)))
                ql::stop_with(ql::ReadError);
}

void run_3ed(grid::GridFiles& files, unsigned tool) {
    const grid::EdHeader h = grid::copy_3ed_header(files);
    grid::copy_3ed_records(files, h, [&](std::span<double> values) {
        for (double& v : values) {
            if (tool == 3) {
                v = Add + v;
            } else if (tool == 1 ? !(v >= Min && v <= Max) : !(v >= 0.0)) {
                ql::write_free(files.log, v);
                v = 0.0;
            }
        }
    });
}

bool is_message(std::string_view console, unsigned tool) {
    const std::string_view too_large = tool == 0
                                           ? "*** Grid Too Large: NX, NY and NZ at most 260 ***\r\n"
                                           : "*** Record Too Large: N3 at most 1039 ***\r\n";
    return console == "*** Data Not Found ***\r\n" || console == "*** Read Error ***\r\n" ||
           console == too_large;
}

// The header is read without branches, and its first fault ends the run: it is never past
// the end.
bool header_fatal(const ProgramEnd& end) {
    return ql::fuzz::read_fatal(end, ql::fuzz::Reader::fixed_field) && end.code != ql::Error::IO16;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    static Tool tool;
    const unsigned which = data[0] & 3;
    ql::fuzz::replace_content(tool.grid_fd, {data + 1, size - 1});
    tool.files.grid.rewind();
    try {
        if (which == 0)
            run_sca(tool.files);
        else
            run_3ed(tool.files, which);
        QL_FUZZ_CHECK(ql::fuzz::take_console().empty());
    } catch (const ProgramEnd& end) {
        const std::string console = ql::fuzz::take_console();
        if (end.fatal)
            QL_FUZZ_CHECK(header_fatal(end) && console.empty());
        else
            QL_FUZZ_CHECK(is_message(console, which));
    }
    return 0;
}
