// Transition list "lineup.nm" reformatted into "lineup.nm2": every transition without its
// leading value and with an arrow between its two levels, written as soon as it is read.
#include "common/ql.hpp"

int main() {
    ql::InputChannel nm = ql::connect_input("lineup.nm");
    ql::OutputChannel nm2 = ql::connect_output("lineup.nm2");

    constexpr std::size_t rows = 10000;
    static double lead[rows], gap[rows], wavenumber[rows], wavelength[rows];
    static std::int32_t from[rows], to[rows];
    static char from1[rows][5], from2[rows][5], to1[rows][5], to2[rows][5];

    for (std::size_t i = 0; i < rows; ++i) {
        const ql::Outcome outcome = ql::read(
            nm, ql::on_error_end,
            "(F8.1,1X,I4,1X,A5,1X,A5,4X,I4,1X,A5,1X,A5,1X,F6.3,2X,F7.1,1X,F8.1)", lead[i], from[i],
            from1[i], from2[i], to[i], to1[i], to2[i], gap[i], wavenumber[i], wavelength[i]);
        if (outcome == ql::Outcome::end) ql::stop();
        if (outcome == ql::Outcome::error) {
            ql::write(ql::screen(), "(\"*** Read Error ***\")");
            ql::stop();
        }
        ql::write(nm2, "(1X,I4,1X,A5,1X,A5,1X,\"==>\",I4,1X,A5,1X,A5,1X,F6.3,2X,F7.1,1X,F8.1)",
                  from[i], from1[i], from2[i], to[i], to1[i], to2[i], gap[i], wavenumber[i],
                  wavelength[i]);
    }
    // The tables are full: whatever follows is not read.
    ql::write(ql::screen(), "(\"*** Read Error ***\")");
}
