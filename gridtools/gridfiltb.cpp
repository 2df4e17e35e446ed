// Range filter for 3ed grid files: copies "POT3D.3ed" record by record into "POT3Dfix.3ed",
// replacing every value outside the typed range [min, max] by 0.0 and logging it.
#include <span>

#include "common/console.hpp"
#include "common/ql.hpp"
#include "gridtools/grid_files.hpp"

int main() {
    ql::grid::GridFiles files =
        ql::grid::connect_grid_files("POT3D.3ed", "POT3Dfix.3ed", "gridfiltb.log");
    const ql::grid::EdHeader h = ql::grid::copy_3ed_header(files);
    ql::empty_file(files.log);  // the log belongs to this run's output grid file from now on

    const double max = ql::ask_real("maximum value, max=? ");
    const double min = ql::ask_real("minimum value, min=? ");

    ql::grid::copy_3ed_records(files, h, [&](std::span<double> values) {
        for (double& v : values) {
            if (!(v >= min && v <= max)) {  // a NaN fails the test and goes too
                ql::write_free(files.log, v);
                v = 0.0;
            }
        }
    });
}
