// Calls whose layout does not fit their arguments. Without a switch the file holds only good
// calls and compiles; each switch adds one bad call, which must break the build.
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "common/ql.hpp"

// Pairs layouts with argument lists to pin down which calls the compile-time check accepts and
// which it rejects. The good calls come first and are compiled in every build, as the baseline for
// the bad ones. The switches form one #if chain, so a build tests a single bad call even when
// several are defined.
void calls(ql::OutputChannel& out, ql::InputChannel& in) {
    const std::int32_t n = 1;
    const double x = 2.0;
    const float s = 3.0f;
    const std::array<std::int32_t, 3> three = {1, 2, 3};
    const std::span<const double> reals;
    char label[4] = {};
    double y = 0;
    std::int32_t m = 0;

    ql::write(out, "(I5,F10.5,E14.6,D20.10,G14.6,F5.1,A,A4)", n, x, x, x, x, s, "ab", label);
    ql::write(out, "(3I5,F5.1)", three, x);
    // Four values meet two edits: after F5.1 the layout starts over at I3, so the third value must
    // be an integer again.
    ql::write(out, "(I3,F5.1)", n, x, n, x);
    ql::write(out, "(I5,3F5.1,A)", n, reals, std::string_view("past the span: run time"));
    ql::write(out, ql::on_error, "(26(10E14.6,/))", reals);
    ql::write(out, "(/,3X,\"question? \",$)");
    ql::read(in, "(I5,F5.1,A)", m, y, label);
    ql::read(in, ql::on_error_end, "(3(F8.5,1X))", std::span<double>(&y, 1));

#if defined(WRITE_I_WITH_DOUBLE)
    ql::write(out, "(I5)", x);
#elif defined(WRITE_F_WITH_INTEGER)
    ql::write(out, "(F10.5)", n);
#elif defined(WRITE_A_WITH_NUMBER)
    ql::write(out, "(A)", x);
#elif defined(WRITE_FIXED_ARRAY_PAST_ITS_EDITS)
    // The array's first two integers fill 2I5 and the third lands on F5.1.
    ql::write(out, "(2I5,F5.1)", three);
#elif defined(WRITE_REVERSION_MISMATCH)
    ql::write(out, "(I3,F5.1)", n, x, x);
#elif defined(WRITE_SPAN_FIRST_ELEMENT)
    // The span's length is known only at run time, but its first element, a double, would meet I5.
    ql::write(out, ql::on_error, "(3I5)", reals);
#elif defined(WRITE_VALUES_WITHOUT_DATA_EDIT)
    ql::write(out, "(\"x\")", n);
#elif defined(REVERSION_GROUP_WITHOUT_DATA_EDIT)
    // Fails with no value passed: reversion would restart at (2X), which never consumes a value.
    ql::write(out, "(I3,(2X))");
#elif defined(READ_I_INTO_DOUBLE)
    ql::read(in, "(I5)", y);
#elif defined(READ_F_INTO_INTEGER)
    ql::read(in, ql::on_error, "(F5.1)", m);
#elif defined(READ_A_INTO_NUMBER)
    ql::read(in, "(2X,A4)", m);
#elif defined(VALUE_NEEDING_CONVERSION)
    ql::write(out, "(I5)", std::size_t{1});
#elif defined(LAYOUT_SYNTAX)
    ql::write(out, "(I5 I5)", n, n);
#endif
}
