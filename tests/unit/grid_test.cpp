// The reads and writes the grid tools make: rows of doubles read free-form, where a run of
// plain numbers hands over to the general walk at every other kind of item, and rows and
// records of doubles written by repeated real edits, mixed with other values and edits.
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "common/ql.hpp"
#include "tests/unit/test_support.hpp"

namespace {

using ql::Outcome;
using ql::test::shown;

// Fixture for tests that read rows through input() and compare written records by way of a file;
// written() is the only path here from a write to the text it leaves behind.
class GridRecords : public ql::test::InTempDir {
protected:
    // Runs body on a fresh channel to out.txt and returns what the file then holds. The inner
    // block destroys the channel before the file is read back; reading it while the channel is
    // open could miss output not yet passed on.
    static std::string written(const std::function<void(ql::OutputChannel&)>& body) {
        {
            ql::OutputChannel out = ql::connect_output("out.txt");
            body(out);
        }
        return file("out.txt");
    }
};

// No input below contains this value, so an element that still holds it was left alone by the
// read.
constexpr double Unset = -99.0;

TEST_F(GridRecords, RowsReadFreeForm) {
    struct Case {
        const char* input;
        Outcome outcome;
        std::vector<double> expected;  // six values; Unset where the read leaves them
    };
    // Runs of 20 and 9 blanks put the numbers far apart on one line. The string needs a name
    // because the table keeps only its c_str() pointer, which must stay valid through the loop.
    const std::string wide =
        "1" + std::string(20, ' ') + "2" + std::string(9, ' ') + "3,4 , 5 ,6\n";
    // Nulls and repeats count towards the six elements: in "1,,2 3*" the 1, one null, the 2 and
    // three nulls fill the row, so the read ends normally. After an error or the end of the input,
    // the values already stored stay.
    const Case cases[] = {
        {"1 2 3 4 5 6\n", Outcome::normal, {1, 2, 3, 4, 5, 6}},
        {"  1.5\t\t-2.5 ,  3e2,4D1 5. .5\n", Outcome::normal, {1.5, -2.5, 300, 40, 5, 0.5}},
        {wide.c_str(), Outcome::normal, {1, 2, 3, 4, 5, 6}},
        {"1 2*7 3 /\n", Outcome::normal, {1, 7, 7, 3, Unset, Unset}},
        {"1,,2 3*\n", Outcome::normal, {1, Unset, 2, Unset, Unset, Unset}},
        {"1 2\n\n   \n3 4\n5\n6 7\n", Outcome::normal, {1, 2, 3, 4, 5, 6}},
        {"1 2/3\n", Outcome::normal, {1, 2, Unset, Unset, Unset, Unset}},
        {"1 2 x 4 5 6\n", Outcome::error, {1, 2, Unset, Unset, Unset, Unset}},
        {"1 2 1e999 4\n", Outcome::error, {1, 2, Unset, Unset, Unset, Unset}},
        {"1 2 .t\n", Outcome::error, {1, 2, Unset, Unset, Unset, Unset}},
        {"1 2 'a'\n", Outcome::error, {1, 2, Unset, Unset, Unset, Unset}},
        {"1 2 nan\n", Outcome::error, {1, 2, Unset, Unset, Unset, Unset}},
        {"1)2\n", Outcome::error, {1, Unset, Unset, Unset, Unset, Unset}},
        {"1 0*2\n", Outcome::error, {1, Unset, Unset, Unset, Unset, Unset}},
        {"1 2\n", Outcome::end, {1, 2, Unset, Unset, Unset, Unset}},
    };
    for (const auto& c : cases) {
        ql::InputChannel in = input(c.input);
        // Set afresh for each case, so a value from the case before can't pass for one that was
        // read.
        double row[6] = {Unset, Unset, Unset, Unset, Unset, Unset};
        EXPECT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>(row)), c.outcome)
            << c.input;
        for (int k = 0; k < 6; ++k)
            EXPECT_EQ(row[k], c.expected[std::size_t(k)]) << c.input << " value " << k;
    }
}

TEST_F(GridRecords, EachRowStartsOnALineOfItsOwn) {
    // Surplus values are lost; a row of no values passes over one line, whatever it holds.
    ql::InputChannel in = input("1,2,3,4\n\n5 6\nnot numbers\n7 8\n");
    double a[3] = {}, b[2] = {}, c[2] = {};
    // The first read takes 1, 2, 3 and drops the 4 with the rest of its line. The second passes
    // over the blank line to find 5 and 6.
    ASSERT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>(a)), Outcome::normal);
    ASSERT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>(b)), Outcome::normal);
    // The empty span uses up "not numbers" without converting it. If it took no line, the next
    // read would meet that text and fail.
    ASSERT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>()), Outcome::normal);
    ASSERT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>(c)), Outcome::normal);
    EXPECT_EQ(a[2], 3.0);
    EXPECT_EQ(b[0], 5.0);
    EXPECT_EQ(b[1], 6.0);
    EXPECT_EQ(c[0], 7.0);
    EXPECT_EQ(c[1], 8.0);
    EXPECT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>(c)), Outcome::end);

    // A double among variables of other kinds: each takes its own item.
    ql::InputChannel mixed = input("1.5 7 2 3 'ab'\n");
    double d = 0;
    std::int32_t i = 0;
    double pair[2] = {};
    char text[2];
    ASSERT_EQ(ql::read_free(mixed, ql::on_error_end, d, i, std::span<double>(pair), text),
              Outcome::normal);
    EXPECT_EQ(d, 1.5);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(pair[1], 3.0);
    EXPECT_EQ(std::string(text, 2), "ab");
    // The double accepts 1.5, but 7.5 has a point and the integer refuses it, which makes the
    // whole read an error.
    ql::InputChannel point_for_integer = input("1.5 7.5\n");
    EXPECT_EQ(ql::read_free(point_for_integer, ql::on_error_end, d, i), Outcome::error);
}

TEST_F(GridRecords, RowsAndRecordsWritten) {
    // Under G14.6 the values 1.5, 150 and -3.5 print in fixed form, while 0.001 and 1e6 fall
    // outside its range and take an exponent. Negative zero prints without its sign.
    const std::vector<double> seven = {1.5, 150, 0.001, 1e6, -0.0, 0.0, -3.5};
    const std::vector<double> four = {1, 2, 3, 4};
    const std::vector<double> none;
    // One E14.6 field of 1.5: two blanks and twelve characters.
    const std::string e15 = "  0.150000E+01";
    std::string line10;
    for (int k = 0; k < 10; ++k) line10 += e15;
    const std::vector<double> twenty_five(25, 1.5);
    struct Case {
        const char* what;
        std::function<void(ql::OutputChannel&)> body;
        std::string expected;
    };
    // When values remain at the end of a layout, a new record starts and the layout is used again:
    // seven values through 6G14.6 give six and then one. In the sca row the slash ends a record
    // after each ten values, so 25 give 10, 10 and 5.
    const Case cases[] = {
        {"3ed record of 7: a full line and a line of one",
         [&](auto& o) { ql::write(o, "(6G14.6)", std::span<const double>(seven)); },
         "   1.50000       150.000      0.100000E-02  0.100000E+07  0.000000      0.000000    \r\n"
         "  -3.50000    \r\n"},
        {"sca row of 25: two full lines and one of five",
         [&](auto& o) { ql::write(o, "(26(10E14.6,/))", std::span<const double>(twenty_five)); },
         line10 + "\r\n" + line10 + "\r\n" + e15 + e15 + e15 + e15 + e15 + "\r\n"},
        {"no values: one empty record",
         [&](auto& o) { ql::write(o, "(26(10E14.6,/))", std::span<const double>(none)); }, "\r\n"},
        {"an integer before the array, the array to the end of the layout",
         [&](auto& o) {
             // Three elements use up 3F6.2 exactly. A fourth would start the layout again and meet
             // I3 with a double.
             ql::write(o, "(I3,3F6.2)", std::int32_t{1}, std::span<const double>(four).first(3));
         },
         "  1  1.00  2.00  3.00\r\n"},
        {"literals between the elements",
         [&](auto& o) { ql::write(o, "(F5.1,\" | \",F5.1)", std::span<const double>(four)); },
         "  1.0 |   2.0\r\n  3.0 |   4.0\r\n"},
        {"an array, an empty array and a scalar through one repeated edit",
         [&](auto& o) {
             // The empty array uses up no edit, so 9.0 takes the fifth field; the sixth has no
             // value and prints nothing.
             ql::write(o, "(6F5.1)", std::span<const double>(four), std::span<const double>(none),
                       9.0);
         },
         "  1.0  2.0  3.0  4.0  9.0\r\n"},
        {"single precision elements",
         [&](auto& o) {
             // Nine decimals show the float's own value, 0.100000001; a double 0.1 would print
             // 0.100000000.
             const float f[2] = {0.1f, 2.5f};
             ql::write(o, "(2F12.9)", std::span<const float>(f));
         },
         " 0.100000001 2.500000000\r\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(shown(written(c.body)), shown(c.expected)) << c.what;
}

TEST_F(GridRecords, WriteFailuresInsideARun) {
    // These bodies write without on_error, so a failure ends the program; run_program hands back
    // the console text and exit status to compare.
    struct Fatal {
        const char* what;
        std::function<void()> body;
        std::string console;
    };
    // Static, so the lambdas below can use both vectors without capturing them.
    static const std::vector<double> three = {1, 2, 3};
    static const std::vector<double> hundred(100, 1.0);
    // At twelve columns each, 85 elements reach column 1020 and the 86th would pass 1024. In the
    // last case the slash has completed the record with 1.0, so it appears; 2.0 sits in the record
    // that fails and is lost.
    const Fatal cases[] = {
        {"an integer edit meets an element",
         [] { ql::write(ql::screen(), "(2F6.2,I3)", std::span<const double>(three)); },
         "*ERR* IO-10 format specification does not match data type\r\n"},
        {"a run of elements past column 1024",
         [] { ql::write(ql::screen(), "(100F12.3)", std::span<const double>(hundred)); },
         "*ERR* IO-27 formatted record or format edit descriptor is too large for record size\r\n"},
        {"records complete before the failure go out",
         [] { ql::write(ql::screen(), "(F4.1,/,F4.1,I2)", std::span<const double>(three)); },
         " 1.0\r\n*ERR* IO-10 format specification does not match data type\r\n"},
    };
    for (const auto& c : cases) {
        const ql::test::Ending end = ql::test::run_program(c.body);
        // The status is zero even after a fatal message, so only the console text tells the
        // failure.
        EXPECT_EQ(end.exit_status, 0) << c.what;
        EXPECT_EQ(shown(end.console), shown(c.console)) << c.what;
    }

    // The sca row's error branch: a full device is an outcome, not the end of the program.
    std::filesystem::create_symlink("/dev/full", "full.txt");
    ql::OutputChannel full = ql::connect_output("full.txt");
    // The error must come back from this write itself, not from a later one or from closing the
    // channel.
    EXPECT_EQ(ql::write(full, ql::on_error, "(26(10E14.6,/))", std::span<const double>(hundred)),
              Outcome::error);
}

}  // namespace
