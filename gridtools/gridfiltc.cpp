// Negative-value filter for 3ed grid files: copies "CHG3D.3ed" record by record into
// "CHG3Dfix.3ed", replacing every value below zero by 0.0 and logging it.
#include <span>

#include "common/ql.hpp"
#include "gridtools/grid_files.hpp"

int main() {
    ql::grid::GridFiles files =
        ql::grid::connect_grid_files("CHG3D.3ed", "CHG3Dfix.3ed", "gridfiltc.log");
    const ql::grid::EdHeader h = ql::grid::copy_3ed_header(files);
    ql::empty_file(files.log);  // the log belongs to this run's output grid file from now on

    ql::grid::copy_3ed_records(files, h, [&](std::span<double> values) {
        for (double& v : values) {
            if (!(v >= 0.0)) {  // -0.0 stays; a NaN goes
                ql::write_free(files.log, v);
                v = 0.0;
            }
        }
    });
}
