// The free-form reader item by item: commas after values and at the start of lines, repeat
// counts, the fault a bad item gives, and whole lines of numbers of every form checked
// against the conversion of each number alone.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/edits.hpp"
#include "common/ql.hpp"
#include "tests/unit/test_support.hpp"

namespace {

using ql::Outcome;

class FreeRead : public ql::test::InTempDir {};

constexpr double Unset = -99.0;

TEST_F(FreeRead, SeparatorsNullsAndRepeatCounts) {
    struct Case {
        const char* input;
        Outcome outcome;
        std::vector<double> expected;  // four values; unset where the read leaves them
    };
    const Case cases[] = {
        // A comma after a value on its line separates; one at the start of a line is a null.
        {"1,\n,2 3\n", Outcome::normal, {1, Unset, 2, 3}},
        {"1\n,2 3 4\n", Outcome::normal, {1, Unset, 2, 3}},
        {"1 ,, 2\t,3\n", Outcome::normal, {1, Unset, 2, 3}},
        {", , 2 3\n", Outcome::normal, {Unset, Unset, 2, 3}},
        {"1,2,\n\n3,4\n", Outcome::normal, {1, 2, 3, 4}},
        // r*value, r* alone, and what is no repeat count.
        {"2*1.5D0 -2*3\n", Outcome::error, {1.5, 1.5, Unset, Unset}},
        {"+2*-3 0003*.5\n", Outcome::normal, {-3, -3, 0.5, 0.5}},
        {"1 2*\n4 5\n", Outcome::normal, {1, Unset, Unset, 4}},
        {"2*,3 4\n", Outcome::normal, {Unset, Unset, 3, 4}},
        {"2* 3 4\n", Outcome::normal, {Unset, Unset, 3, 4}},
        {"9*7\n", Outcome::normal, {7, 7, 7, 7}},
        {"1 99999999999999999999999*7\n", Outcome::normal, {1, 7, 7, 7}},
        {"2*/ 5\n", Outcome::normal, {Unset, Unset, Unset, Unset}},
        {"1 3*4*5\n", Outcome::error, {1, Unset, Unset, Unset}},
        {"1 1.5*2\n", Outcome::error, {1, Unset, Unset, Unset}},
        {"1 1e1*2\n", Outcome::error, {1, Unset, Unset, Unset}},
        {"1 -0*2\n", Outcome::error, {1, Unset, Unset, Unset}},
        // A number ends at a closing parenthesis or a slash; the parenthesis is then no item.
        {"1.5/ 2\n", Outcome::normal, {1.5, Unset, Unset, Unset}},
        {"1.5)\n", Outcome::error, {1.5, Unset, Unset, Unset}},
        // Numbers in the grid files' fields among the other items: blanks, tabs, commas and
        // line ends around them, a repeat count, a slash, a bad or out-of-range number.
        {"   1.25000       2.50000    \n   3.75000    ,  5.00000    \n",
         Outcome::normal,
         {1.25, 2.5, 3.75, 5}},
        {"\t0.125000E+01\t\t0.250000E+01 \t 0.375000E+01        \t0.500000E+01\n",
         Outcome::normal,
         {1.25, 2.5, 3.75, 5}},
        {"0.125000E+01\n,0.250000E+01 0.375000E+01 0.500000E+01\n",
         Outcome::normal,
         {1.25, Unset, 2.5, 3.75}},
        {"0.125000E+01,,0.250000E+01 /\n", Outcome::normal, {1.25, Unset, 2.5, Unset}},
        {"0.125000E+01 2*0.250000E+01 0.500000E+01\n", Outcome::normal, {1.25, 2.5, 2.5, 5}},
        {"0.125000E+01 0.250000E+01x 3\n", Outcome::error, {1.25, Unset, Unset, Unset}},
        {"0.125000E+01 0.12345E+400 3\n", Outcome::error, {1.25, Unset, Unset, Unset}},
    };
    for (const auto& c : cases) {
        ql::InputChannel in = input(c.input);
        double v[4] = {Unset, Unset, Unset, Unset};
        EXPECT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>(v)), c.outcome) << c.input;
        for (int k = 0; k < 4; ++k)
            EXPECT_EQ(v[k], c.expected[std::size_t(k)]) << c.input << " value " << k;
    }
}

TEST_F(FreeRead, TheFaultOfABadItem) {
    // The whole item decides: characters after a number make it a bad one, even a number out
    // of range; a number for a text is refused whatever it holds.
    struct Case {
        const char* input;
        const char* console;
    };
    const Case cases[] = {
        {"1e999\n", "*ERR* IO-38 range exceeded converting character data to floating-point\r\n"},
        {"1e999x\n", "*ERR* IO-07 bad character in input field\r\n"},
        {"1e\n", "*ERR* IO-07 bad character in input field\r\n"},
        {"5-\n", "*ERR* IO-07 bad character in input field\r\n"},
        {"1.5'a'\n", "*ERR* IO-07 bad character in input field\r\n"},
        {"+\n", "*ERR* IO-07 bad character in input field\r\n"},
        {".\n", "*ERR* IO-07 bad character in input field\r\n"},
        {"2*.f\n", "*ERR* IO-11 input item does not match the data type of list variable\r\n"},
        {"1 2 12x\n", "*ERR* IO-11 input item does not match the data type of list variable\r\n"},
        {"1 2 'ab' 2147483648\n",
         "*ERR* IO-37 integer overflow converting character data to integer\r\n"},
        {"1 2 'ab' 5 3.4028235e38\n",
         "*ERR* IO-38 range exceeded converting character data to floating-point\r\n"},
    };
    for (const auto& c : cases) {
        put_file("in.txt", c.input);
        const ql::test::Ending end = ql::test::run_program([] {
            ql::InputChannel in = ql::connect_input("in.txt");
            double d[2];
            char text[3];
            std::int32_t i = 0;
            float f = 0;
            ql::read_free(in, std::span<double>(d), text, i, f);
        });
        EXPECT_EQ(ql::test::shown(end.console), ql::test::shown(c.console)) << c.input;
    }
}

TEST_F(FreeRead, RepeatedValueForVariablesOfEachKind) {
    ql::InputChannel in = input("3*25 2*1.5D0 'x'\n");
    double d = 0;
    std::int32_t i = 0;
    float f = 0;
    double e[2] = {};
    char t[2];
    ASSERT_EQ(ql::read_free(in, ql::on_error_end, d, i, f, std::span<double>(e), t),
              Outcome::normal);
    EXPECT_EQ(d, 25.0);
    EXPECT_EQ(i, 25);
    EXPECT_EQ(f, 25.0f);
    EXPECT_EQ(e[0], 1.5);
    EXPECT_EQ(e[1], 1.5);
    EXPECT_EQ(std::string(t, 2), "x ");

    // A repeat count that runs on from a double array into the variables after it, and the
    // array's run that gives way to an integer.
    ql::InputChannel across = input("0.125000E+01 3*0.250000E+01 0.375000E+01\n");
    double a[2] = {};
    double after = 0;
    ASSERT_EQ(ql::read_free(across, ql::on_error_end, std::span<double>(a), f, after),
              Outcome::normal);
    EXPECT_EQ(a[0], 1.25);
    EXPECT_EQ(a[1], 2.5);
    EXPECT_EQ(f, 2.5f);
    EXPECT_EQ(after, 2.5);
    ql::InputChannel integer_between = input("0.125000E+01 0.250000E+01 7 0.375000E+01\n");
    ASSERT_EQ(ql::read_free(integer_between, ql::on_error_end, std::span<double>(a), i, after),
              Outcome::normal);
    EXPECT_EQ(a[1], 2.5);
    EXPECT_EQ(i, 7);
    EXPECT_EQ(after, 3.75);

    ql::InputChannel point_for_integer = input("2*1.5\n");
    EXPECT_EQ(ql::read_free(point_for_integer, ql::on_error_end, d, i), Outcome::error);
    EXPECT_EQ(d, 1.5) << "the value went to the double before the integer refused it";
}

// Lines of numbers in every form the reader takes, each with a random separator and now and
// then a repeat count, read into one array: every element must be what read_double gives
// for its number alone.
TEST_F(FreeRead, LinesOfNumbersAgreeWithEachNumberAlone) {
    std::mt19937_64 rng(4242);
    const auto pick = [&rng](int n) { return static_cast<int>(rng() % unsigned(n)); };
    const char* const separators[] = {
        " ",        "  ",    "\t",     ",",           " , ",           "\t ,",  "     ",
        "        ", "   \n", "\n    ", "           ", " \t      \t  ", "\t\n\t"};
    for (int round = 0; round < 300; ++round) {
        std::string text;
        std::vector<double> expected;
        while (expected.size() < 40) {
            const double x = std::ldexp(double(rng() >> 11), pick(200) - 160) * (pick(2) ? -1 : 1);
            char buf[48];
            switch (pick(6)) {
                case 0: std::snprintf(buf, sizeof buf, "%.6E", x); break;
                case 1: std::snprintf(buf, sizeof buf, "%.16e", x); break;
                case 2: std::snprintf(buf, sizeof buf, "%.6f", x); break;
                case 3: std::snprintf(buf, sizeof buf, "%.*g", 1 + pick(20), x); break;
                case 4: std::snprintf(buf, sizeof buf, "%.5ED", x); break;  // E then D below
                default: std::snprintf(buf, sizeof buf, "%.25f", x); break;
            }
            std::string number = buf;
            if (number.back() == 'D') {  // a D letter or a sign-only exponent instead of E
                number.pop_back();
                const auto e = number.find('E');
                if (pick(2))
                    number[e] = 'D';
                else
                    number.erase(e, 1);
            }
            double v = Unset;
            if (ql::edit::read_double(number, 0, v) != ql::edit::Status::ok) continue;
            const int repeat = pick(8) == 0 ? 1 + pick(3) : 1;
            if (repeat > 1) text += std::to_string(repeat) + "*";
            text += number;
            text += pick(10) == 0 ? "\n" : separators[pick(int(std::size(separators)))];
            expected.insert(expected.end(), std::size_t(repeat), v);
        }
        expected.resize(40);
        ql::InputChannel in = input(text + "\n");
        std::vector<double> got(40, Unset);
        ASSERT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>(got)), Outcome::normal)
            << text;
        for (std::size_t k = 0; k < got.size(); ++k)
            ASSERT_EQ(std::bit_cast<std::uint64_t>(got[k]),
                      std::bit_cast<std::uint64_t>(expected[k]))
                << "value " << k << " of |" << text << "|";
    }
}

}  // namespace
