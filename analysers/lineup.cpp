// Transition list "lineup.nm" reformatted into "lineup.nm2": every transition without its
// leading value and with an arrow between its two levels, written as soon as it is read.
#include "common/console.hpp"
#include "common/limits.hpp"
#include "common/ql.hpp"

namespace {

constexpr std::size_t Rows = ql::MaxRows;
double lead[Rows], gap[Rows], wavenumber[Rows], wavelength[Rows];
std::int32_t from[Rows], to[Rows];
char from1[Rows][5], from2[Rows][5], to1[Rows][5], to2[Rows][5];

}  // namespace

int main() {
    ql::InputChannel nm = ql::connect_input("lineup.nm");
    ql::OutputChannel nm2 = ql::connect_output("lineup.nm2");

    for (std::size_t i = 0; i < Rows; ++i) {
        const ql::Outcome outcome = ql::read(
            nm, ql::on_error_end,
            "(F8.1,1X,I4,1X,A5,1X,A5,4X,I4,1X,A5,1X,A5,1X,F6.3,2X,F7.1,1X,F8.1)", lead[i], from[i],
            from1[i], from2[i], to[i], to1[i], to2[i], gap[i], wavenumber[i], wavelength[i]);
        if (outcome == ql::Outcome::end) ql::stop();
        if (outcome == ql::Outcome::error) ql::stop_with(ql::ReadError);
        ql::write(nm2, "(1X,I4,1X,A5,1X,A5,1X,\"==>\",I4,1X,A5,1X,A5,1X,F6.3,2X,F7.1,1X,F8.1)",
                  from[i], from1[i], from2[i], to[i], to1[i], to2[i], gap[i], wavenumber[i],
                  wavelength[i]);
    }
    // The tables are full: whatever follows is not read.
    ql::tell(ql::ReadError);
}
