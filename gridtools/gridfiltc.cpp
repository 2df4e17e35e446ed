// Negative-value filter for 3ed grid files: copies "CHG3D.3ed" record by record into
// "CHG3Dfix.3ed", replacing every value below zero by 0.0 and logging it.
#include <cstdint>
#include <span>

#include "common/ql.hpp"
#include "gridtools/grid_files.hpp"

int main() {
    ql::grid::Files files = ql::grid::connect_files("CHG3D.3ed", "CHG3Dfix.3ed", "gridfiltc.log");
    const ql::grid::EdHeader h = ql::grid::read_3ed_header(files.grid);
    ql::grid::check_3ed_size(h);
    ql::grid::write_3ed_header(files.fixed, h);
    ql::empty_file(files.log);   // the log belongs to this run's output grid file from now on

    // Reused for every record and never cleared: a null value keeps the previous record's value.
    static double record[ql::grid::record_values];
    const std::span<double> values(record, h.n3 > 0 ? std::size_t(h.n3) : 0);
    const std::int64_t records = std::int64_t(h.n1) * h.n2;
    for (std::int64_t r = 0; r < records; ++r) {
        ql::grid::read_values(files.grid, values);
        for (double& v : values) {
            if (!(v >= 0.0)) {   // -0.0 stays; a NaN goes
                ql::write_free(files.log, v);
                v = 0.0;
            }
        }
        ql::grid::write_3ed_record(files.fixed, values);
    }
}
