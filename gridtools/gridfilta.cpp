// Range filter for sca grid files: reads "POT3D.sca" whole, replaces every value outside the
// typed range [min, max] by 0.0, logs each replaced value with its indices and writes the
// corrected grid to "POT3Dfix.sca".
#include <cstdint>
#include <span>
#include <string_view>

#include "common/console.hpp"
#include "common/ql.hpp"
#include "gridtools/grid_files.hpp"

namespace {

// The whole grid, values[K][J][I]: a row I = 1..NX is contiguous. 0.0 at start.
double values[ql::grid::ScaSide][ql::grid::ScaSide][ql::grid::ScaSide];

}  // namespace

int main() {
    ql::grid::GridFiles files =
        ql::grid::connect_grid_files("POT3D.sca", "POT3Dfix.sca", "gridfilta.log");
    const ql::grid::ScaHeader h = ql::grid::read_sca_header(files.grid);
    ql::grid::check_sca_size(h);
    const std::int32_t nx = h.nx > 0 ? h.nx : 0;

    // Each answer is logged after its question, in the question's own form.
    auto ask_and_log = [&files](std::string_view question) {
        const double value = ql::ask_real(question);
        ql::write(files.log, "(/,3X,A,$)", question);
        ql::write_free(files.log, value);
        return value;
    };
    const double max = ask_and_log("maximum value, max=? ");
    const double min = ask_and_log("minimum value, min=? ");

    for (std::int32_t k = 0; k < h.nz; ++k)
        for (std::int32_t j = 0; j < h.ny; ++j)
            ql::grid::read_grid_values(files.grid, std::span<double>(values[k][j], nx));

    ql::write(files.log, "(\"  *X*  *Y*  *Z* Oversized Data\")");
    for (std::int32_t k = 0; k < h.nz; ++k) {
        for (std::int32_t j = 0; j < h.ny; ++j) {
            for (std::int32_t i = 0; i < nx; ++i) {
                double& v = values[k][j][i];
                if (!(v >= min && v <= max)) {  // a NaN fails the test and goes too
                    ql::write(files.log, "(3I5,E14.6)", i + 1, j + 1, k + 1, v);
                    v = 0.0;
                }
            }
        }
    }

    ql::grid::write_sca_header(files.fixed, h);
    for (std::int32_t k = 0; k < h.nz; ++k)
        for (std::int32_t j = 0; j < h.ny; ++j)
            if (!ql::grid::write_sca_row(files.fixed, std::span<const double>(values[k][j], nx)))
                ql::stop_with(ql::ReadError);
}
