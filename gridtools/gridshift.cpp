// Shifter for 3ed grid files: copies "POT3D.3ed" record by record into "POT3Dadd.3ed",
// adding the typed value to every value, and logs the value added.
#include <span>

#include "common/console.hpp"
#include "common/ql.hpp"
#include "gridtools/grid_files.hpp"

int main() {
    ql::grid::GridFiles files =
        ql::grid::connect_grid_files("POT3D.3ed", "POT3Dadd.3ed", "gridshift.log");
    const ql::grid::EdHeader h = ql::grid::copy_3ed_header(files);

    const double add = ql::ask_real("add value to all data, add=? ");
    ql::write(files.log, "(\"add value to all data\")");
    ql::write_free(files.log, add);

    ql::grid::copy_3ed_records(files, h, [add](std::span<double> values) {
        for (double& v : values) v = add + v;
    });
}
