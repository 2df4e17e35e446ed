// Shifter for 3ed grid files: copies "POT3D.3ed" record by record into "POT3Dadd.3ed",
// adding the typed value to every value, and logs the value added.
#include <cstdint>
#include <span>

#include "common/ql.hpp"
#include "gridtools/grid_files.hpp"

int main() {
    ql::grid::Files files = ql::grid::connect_files("POT3D.3ed", "POT3Dadd.3ed", "gridshift.log");
    const ql::grid::EdHeader h = ql::grid::read_3ed_header(files.grid);
    ql::grid::check_3ed_size(h);
    ql::grid::write_3ed_header(files.fixed, h);

    double add = 0.0;
    ql::write(ql::screen(), "(/,3X,\"add value to all data, add=? \",$)");
    ql::read_free(ql::keyboard(), add);
    ql::write(files.log, "(\"add value to all data\")");
    ql::write_free(files.log, add);

    // Reused for every record and never cleared: a null value keeps the previous record's value.
    static double record[ql::grid::record_values];
    const std::span<double> values(record, h.n3 > 0 ? std::size_t(h.n3) : 0);
    const std::int64_t records = std::int64_t(h.n1) * h.n2;
    for (std::int64_t r = 0; r < records; ++r) {
        ql::grid::read_values(files.grid, values);
        for (double& v : values) v = add + v;
        ql::grid::write_3ed_record(files.fixed, values);
    }
}
