// Range filter for 3ed grid files: copies "POT3D.3ed" record by record into "POT3Dfix.3ed",
// replacing every value outside the typed range [min, max] by 0.0 and logging it.
#include <cstdint>
#include <span>

#include "common/ql.hpp"
#include "gridtools/grid_files.hpp"

int main() {
    ql::grid::Files files = ql::grid::connect_files("POT3D.3ed", "POT3Dfix.3ed", "gridfiltb.log");
    const ql::grid::EdHeader h = ql::grid::read_3ed_header(files.grid);
    ql::grid::check_3ed_size(h);
    ql::grid::write_3ed_header(files.fixed, h);
    ql::empty_file(files.log);   // the log belongs to this run's output grid file from now on

    double max = 0.0;
    ql::write(ql::screen(), "(/,3X,\"maximum value, max=? \",$)");
    ql::read_free(ql::keyboard(), max);
    double min = 0.0;
    ql::write(ql::screen(), "(/,3X,\"minimum value, min=? \",$)");
    ql::read_free(ql::keyboard(), min);

    // Reused for every record and never cleared: a null value keeps the previous record's value.
    static double record[ql::grid::record_values];
    const std::span<double> values(record, h.n3 > 0 ? std::size_t(h.n3) : 0);
    const std::int64_t records = std::int64_t(h.n1) * h.n2;
    for (std::int64_t r = 0; r < records; ++r) {
        ql::grid::read_values(files.grid, values);
        for (double& v : values) {
            if (!(v >= min && v <= max)) {   // a NaN fails the test and goes too
                ql::write_free(files.log, v);
                v = 0.0;
            }
        }
        ql::grid::write_3ed_record(files.fixed, values);
    }
}
