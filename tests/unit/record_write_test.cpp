// Whole records: the layout walk, groups and reversion, control edits, record ends.
#include <cmath>
#include <csignal>
#include <functional>
#include <limits>
#include <vector>

#include "common/ql.hpp"
#include "tests/unit/test_support.hpp"

namespace {

using ql::test::shown;

// One row of the tables below: the body writes to a channel it is given, and expected is the
// complete file, with record ends.
struct WriteCase {
    const char* what;
    std::function<void(ql::OutputChannel&)> body;
    std::string expected;
};

class RecordWrite : public ql::test::InTempDir {
protected:
    // Runs the body on out.txt and returns the whole file. The inner block closes the channel
    // before the file is read. Connecting alone does not empty a file; the first record does, so a
    // body must write at least one record, or the text of the case before would be returned.
    static std::string written(const std::function<void(ql::OutputChannel&)>& body) {
        {
            ql::OutputChannel out = ql::connect_output("out.txt");
            body(out);
        }
        return file("out.txt");
    }
    static void expect_written(std::span<const WriteCase> cases) {
        for (const auto& c : cases) {
            // Both sides go through shown, so they are compared in the same form.
            EXPECT_EQ(shown(written(c.body)), shown(c.expected)) << c.what;
        }
    }
};

TEST_F(RecordWrite, LayoutWalk) {
    const std::vector<double> ten(10, 1.0);
    const std::vector<double> twenty(20, 1.0);
    const std::vector<double> seven(7, 0.5);
    const std::vector<std::int32_t> eight = {1, 2, 3, 4, 5, 6, 7, 8};
    // 1.0 under E14.6: the mantissa starts with 0, giving 0.100000E+01, twelve characters set to
    // the right in fourteen columns.
    const std::string e10 = "  0.100000E+01";
    std::string line10;
    for (int i = 0; i < 10; ++i) line10 += e10;
    // 0.5 under G14.6 needs no exponent; the four columns kept for one stay blank after the
    // digits.
    const std::string g = "  0.500000    ";

    // The end of a layout ends a record too, so (3/) sends four empty ones. In (26(10E14.6,/)) the
    // slash ends the line of ten values, the walk stops at the next E14.6 with nothing left, and
    // that stop sends an empty record. In (1X,3(I3,2X),I5) the second record restarts at the
    // group, so it lacks the blank of 1X.
    const WriteCase cases[] = {
        {"atom row", [](auto& o) { ql::write(o, "(2X,I3,1X,I4,3F10.5)", 8, 1, 0.0, 0.0, -1.2); },
         "    8    1   0.00000   0.00000  -1.20000\r\n"},
        {"slashes only send empty records", [](auto& o) { ql::write(o, "(3/)"); },
         "\r\n\r\n\r\n\r\n"},
        {"n/ then a literal", [](auto& o) { ql::write(o, "(2/,\"   *** Error ***\")"); },
         "\r\n\r\n   *** Error ***\r\n"},
        {"question leaves the line open",
         [](auto& o) { ql::write(o, "(/,3X,\"Input Distance(angstrom), A - B = ? \",$)"); },
         "\r\n   Input Distance(angstrom), A - B = ? "},
        {"group ending in a slash, 10 values",
         [&](auto& o) { ql::write(o, "(26(10E14.6,/))", std::span<const double>(ten)); },
         line10 + "\r\n\r\n"},
        {"group ending in a slash, 20 values",
         [&](auto& o) { ql::write(o, "(26(10E14.6,/))", std::span<const double>(twenty)); },
         line10 + "\r\n" + line10 + "\r\n\r\n"},
        {"no group: every record restarts at the first edit",
         [&](auto& o) { ql::write(o, "(6G14.6)", std::span<const double>(seven)); },
         g + g + g + g + g + g + "\r\n" + g + "\r\n"},
        {"reversion to the last outer group with its count",
         [&](auto& o) { ql::write(o, "(1X,3(I3,2X),I5)", std::span<const std::int32_t>(eight)); },
         "   1    2    3      4\r\n  5    6    7      8\r\n"},
        {"literal before the first unserved data edit is written",
         [](auto& o) { ql::write(o, "(\"abc\",I5)"); }, "abc\r\n"},
        {"a write starting with a data edit and no values sends an empty record",
         [](auto& o) { ql::write(o, "(I5,\"abc\")"); }, "\r\n"},
        {"nX at the end adds nothing", [](auto& o) { ql::write(o, "(I3,5X)", 1); }, "  1\r\n"},
        {"nX between fields leaves blanks", [](auto& o) { ql::write(o, "(I1,2X,I1)", 1, 2); },
         "1  2\r\n"},
        {"walk stops at the first data edit without a value, literal kept",
         [](auto& o) { ql::write(o, "(I2,\" and \",I2,\" end\")", 1); }, " 1 and \r\n"},
        {"Aw pads and cuts, A takes the whole text",
         [](auto& o) {
             // A5 sets "ab" to the right behind three blanks, A2 keeps the first two letters of
             // "hello", and A writes "xyz " with its own trailing blank.
             ql::write(o, "(A5,A2,A)", std::string_view("ab"), std::string_view("hello"),
                       std::string_view("xyz "));
         },
         "   abhexyz \r\n"},
        {"single precision widened exactly", [](auto& o) { ql::write(o, "(F12.9)", 0.1f); },
         " 0.100000001\r\n"},
        {"two writes, two records",
         [](auto& o) {
             // A write does not go on in the layout of the one before: both start at the first
             // edit and end their own record.
             ql::write(o, "(I2)", 1);
             ql::write(o, "(I2)", 2);
         },
         " 1\r\n 2\r\n"},
    };
    expect_written(cases);
}

TEST_F(RecordWrite, Reversion) {
    const std::vector<std::int32_t> seven = {1, 2, 3, 4, 5, 6, 7};
    // The first n of the seven numbers, so that a case sets how far the walk gets before its
    // values run out.
    const auto values = [&](std::size_t n) {
        return std::span<const std::int32_t>(seven).first(n);
    };
    // In the first case 1 to 6 use up the layout, and 7 restarts at 2(I1,(I3)), the last group at
    // the outer level; restarting at (I3) would put two blanks before it. In the last case the
    // slash ends the line of 3 and 4, the end of the layout sends an empty record, and the 5
    // starts a new one at the group.
    const WriteCase cases[] = {
        {"the last group opened at the outer level, not a nested one",
         [&](auto& o) { ql::write(o, "(I1,(I2),1X,2(I1,(I3)))", values(7)); },
         "1 2 3  45  6\r\n7\r\n"},
        {"the group's repeat count starts again",
         [&](auto& o) { ql::write(o, "(I1,2(1X,I1))", values(5)); }, "1 2 3\r\n 4 5\r\n"},
        {"the edits after the group follow it on every record",
         [&](auto& o) { ql::write(o, "(I1,(1X,I1),\"|\")", values(4)); }, "1 2|\r\n 3|\r\n 4|\r\n"},
        {"a slash at the group's end, then the layout's end, each end a record",
         [&](auto& o) { ql::write(o, "(\"h\",/,2(2I2,/))", values(5)); },
         "h\r\n 1 2\r\n 3 4\r\n\r\n 5\r\n"},
    };
    expect_written(cases);
}

// The no-advance mark holds for the record it stands in; the next write continues the line.
TEST_F(RecordWrite, NoAdvanceMarksItsRecord) {
    // After "a" and $ the slash begins a new record but sends no line end, so "b" joins the same
    // line. That record has no mark of its own, so it ends with CR LF and "c" starts afresh. With
    // (I3,$) and two values the layout is walked twice and both records are marked, so "c" follows
    // the 2.
    const WriteCase cases[] = {
        {"a marked record before a slash",
         [](auto& o) {
             ql::write(o, "(\"a\",$,/,\"b\")");
             ql::write(o, "(\"c\")");
         },
         "ab\r\nc\r\n"},
        {"every record of a reverting layout",
         [](auto& o) {
             ql::write(o, "(I3,$)", 1, 2);
             ql::write(o, "(\"c\")");
         },
         "  1  2c\r\n"},
        {"a record after the marked one ends as usual",
         [](auto& o) {
             ql::write(o, "(\"q? \",$,/,\"next\")");
             ql::write(o, "(\"c\")");
         },
         "q? next\r\nc\r\n"},
    };
    expect_written(cases);
}

// The control edits before the first data edit are carried out even without values.
TEST_F(RecordWrite, WithoutValues) {
    // In the first case the slash after "a" ends one record and 2/ ends that of "b" and an empty
    // one. The walk then stops at I3, which sends one more empty record; "c" lies behind the stop
    // and is not written.
    const WriteCase cases[] = {
        {"literals, nX and slashes up to the first data edit",
         [](auto& o) { ql::write(o, "(1X,\"a\",/,2X,\"b\",2/,I3,\"c\")"); },
         " a\r\n  b\r\n\r\n\r\n"},
        {"a group's literal", [](auto& o) { ql::write(o, "(2(\"ab\",I1))"); }, "ab\r\n"},
        {"only nX: an empty record", [](auto& o) { ql::write(o, "(5X)"); }, "\r\n"},
    };
    expect_written(cases);
}

TEST_F(RecordWrite, TextValues) {
    // A NUL in the middle must not cut the text short: the array is written with its full length
    // of three.
    char record[3] = {'x', '\0', 'y'};  // as a read may leave it
    const char seen[2] = {'p', 'q'};
    // A string literal is also a const char array ending in a NUL, so by type the two look alike.
    // Passing the array through record_text keeps both of its NULs, where a literal loses its
    // last.
    const char ended[3] = {'r', '\0', '\0'};  // a record text that ends in a NUL
    const std::string got = written([&](auto& o) {
        ql::write(o, "(A,\"|\",A,\"|\",A4,\"|\",A,\"|\",A,\"|\",A3,\"|\")", "abc", record,
                  ql::record_text(seen), "", seen, ql::record_text(ended));
    });
    // The expected text holds NULs itself, so its length is taken from the array, less the closing
    // NUL; a plain pointer would stop at the first one.
    const char expected[] = "abc|x\0y|  pq||pq|r\0\0|\r\n";
    EXPECT_EQ(got, std::string(expected, sizeof expected - 1))
        << "a string literal without its NUL; a char array with all its characters, also "
           "through a const path";
}

TEST_F(RecordWrite, FileHoldsOnlyThisRunsRecords) {
    put_file("old.txt", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n");
    {
        ql::OutputChannel out = ql::connect_output("old.txt");
        // Nine lines of three bytes and one of four make 31.
        EXPECT_EQ(file("old.txt").size(), 31u) << "connecting empties nothing";
        ql::write(out, "(\"a\")");
        // Read while the channel is still open, so the record must have reached the file without
        // waiting for the close.
        EXPECT_EQ(file("old.txt"), "a\r\n") << "the first record cuts the file behind it";
        // One write with a slash sends two records. They are added after "a": the cut happens with
        // the first record on the channel, not with each write.
        ql::write(out, "(\"b\"/\"c\")");
        EXPECT_EQ(file("old.txt"), "a\r\nb\r\nc\r\n") << "each write reaches the file at once";
    }
    const std::string ten = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n9\r\n10\r\n";
    put_file("kept.txt", ten);
    { ql::OutputChannel out = ql::connect_output("kept.txt"); }
    // Connected and closed without a record, so the earlier contents remain in full.
    EXPECT_EQ(file("kept.txt"), ten);
    { ql::OutputChannel out = ql::connect_output("new.txt"); }
    // A name that did not exist is created by the connect alone, as an empty file.
    EXPECT_TRUE(std::filesystem::exists("new.txt"));
    EXPECT_EQ(file("new.txt"), "");
}

TEST_F(RecordWrite, DeviceFailure) {
    // This device can be opened, but a write to it fails for lack of space, so connecting succeeds
    // and the record is what fails.
    std::filesystem::create_symlink("/dev/full", "full.txt");
    {
        ql::OutputChannel out = ql::connect_output("full.txt");
        // The failure is returned by the write itself, which is possible only because the record
        // is sent at once and not held until the close.
        EXPECT_EQ(ql::write(out, ql::on_error, "(I5)", 1), ql::Outcome::error);
    }
    // The same write without a branch: the failure becomes a fatal line, shown on the console,
    // which still works.
    const ql::test::Ending end = ql::test::run_program([] {
        ql::OutputChannel out = ql::connect_output("full.txt");
        ql::write(out, "(I5)", 1);
    });
    EXPECT_EQ(end.exit_status, 0);
    EXPECT_EQ(end.console, "*ERR* IO-09 system file error - disk full\r\n");
}

TEST_F(RecordWrite, FreeForm) {
    const std::string got = written([](auto& o) {
        // Without a layout a double gets sixteen decimals, and an infinity is the word inf with
        // blanks in front; both end their record as usual.
        ql::write_free(o, 10.0);
        ql::write_free(o, std::numeric_limits<double>::infinity());
    });
    EXPECT_EQ(shown(got), shown("      10.0000000000000000\r\n                      inf\r\n"));
}

TEST_F(RecordWrite, FailuresEndTheProgram) {
    struct Fatal {
        const char* what;
        std::function<void()> body;
        std::string console;
    };
    const Fatal cases[] = {
        {"record past 1024 columns",
         [] { ql::write(ql::screen(), "(1000X,A30)", std::string_view("x")); },
         "*ERR* IO-27 formatted record or format edit descriptor is too large for record size\r\n"},
        // Past the first element of a span the kinds are checked at run time only.
        {"value of the wrong kind",
         [] {
             // F5.1 has already served 1.5 when I5 meets 2.5. The part of the record built by then
             // does not appear on the console.
             const double two[] = {1.5, 2.5};
             ql::write(ql::screen(), "(F5.1,I5)", std::span<const double>(two));
         },
         "*ERR* IO-10 format specification does not match data type\r\n"},
        // The routine under write, which has no compile-time check.
        {"text for a number",
         [] {
             const ql::Value text[] = {std::string_view("x")};
             ql::write_values(ql::screen(), {}, ql::Layout("(F5.1)"), text);
         },
         "*ERR* IO-10 format specification does not match data type\r\n"},
        {"values left and no data edit",
         [] {
             // The layout has nothing that could use up the value, so going round again would
             // repeat the literal without end. The record "x" is sent once, then the program ends.
             const std::int32_t one = 1;
             const ql::Value number[] = {one};
             ql::write_values(ql::screen(), {}, ql::Layout("(\"x\")"), number);
         },
         "x\r\n*ERR* IO-10 format specification does not match data type\r\n"},
        {"pending output first, open question line ended",
         [] {
             ql::write(ql::screen(), "(\"banner\")");
             ql::write(ql::screen(), "(/,3X,\"Z = ? \",$)");
             // Ending the program directly keeps the order of things: the pending banner, the
             // question, a CR LF to close its line, then the fatal line.
             ql::fatal(ql::Error::IO07);
         },
         "banner\r\n\r\n   Z = ? \r\n*ERR* IO-07 bad character in input field\r\n"},
        {"a record after an open question continues its line",
         [] {
             // This case ends normally. The second record joins the open line of the question,
             // with no CR LF put between them.
             ql::write(ql::screen(), "(\"q? \",$)");
             ql::write(ql::screen(), "(\"*** Data Not Found ***\")");
         },
         "q? *** Data Not Found ***\r\n"},
    };
    for (const auto& c : cases) {
        const ql::test::Ending end = ql::test::run_program(c.body);
        EXPECT_EQ(end.exit_status, 0) << c.what;
        EXPECT_EQ(shown(end.console), shown(c.console)) << c.what;
    }
}

TEST(ProgramEnd, InterruptAndMissingConsole) {
    const ql::test::Ending interrupted = ql::test::run_program([] {
        ql::write(ql::screen(), "(\"before\")");
        // The signal does not end the program on the spot: the following write is still completed,
        // then the program ends, so "under way" appears and the last text does not.
        std::raise(SIGINT);
        ql::write(ql::screen(), "(\"under way\")");
        ql::write(ql::screen(), "(\"never\")");
    });
    EXPECT_EQ(interrupted.exit_status, 0);
    EXPECT_EQ(shown(interrupted.console),
              shown("before\r\nunder way\r\n*ERR* KO-05 program interrupted from keyboard\r\n"));

    // Without a standard output the fatal line is shown on the stand-in (standard error).
    const ql::test::Ending unseen = ql::test::run_program_without_console([] {
        ql::write(ql::screen(), "(\"lost\")");
        // The lost banner must not turn up on standard error, and the fatal line there ends in a
        // bare LF.
        ql::fatal(ql::Error::IO21);
    });
    EXPECT_EQ(unseen.exit_status, 0);
    EXPECT_EQ(shown(unseen.console),
              shown("*ERR* IO-21 invalid STATUS specifier for given file\n"));
}

TEST(Mathematics, CheckedSquareRootAndFloatingPoint) {
    // Compared for equality, since a square root is rounded correctly: this is the double nearest
    // to the root of 3.
    EXPECT_EQ(ql::checked_sqrt(3.0), 1.7320508075688772);
    // Minus zero is not less than zero, so it is accepted, and its root keeps the sign.
    EXPECT_TRUE(std::signbit(ql::checked_sqrt(-0.0)));
    // The smallest step below zero is refused as firmly as a large one. A NaN is refused too,
    // although comparing it with zero as "less than" gives false, so such a test alone would let
    // it through.
    for (const double bad : {-1e-300, std::numeric_limits<double>::quiet_NaN()}) {
        const ql::test::Ending end = ql::test::run_program([bad] { ql::checked_sqrt(bad); });
        EXPECT_EQ(end.exit_status, 0);
        EXPECT_EQ(end.console, "*ERR* LI-03 argument must not be negative\r\n");
    }
    const ql::test::Ending end = ql::test::run_program([] {
        // Volatile makes the divisions happen at run time instead of being worked out by the
        // compiler. Neither one stops the program; 0/0 gives a NaN with its sign bit set, as on
        // x86, hence the minus.
        volatile double zero = 0.0;
        ql::write(ql::screen(), "(2F8.1)", 1.0 / zero, zero / zero);
    });
    EXPECT_EQ(shown(end.console), shown("     inf    -nan\r\n"));
    // Near sin(0.5), about 0.479, neighbouring doubles lie 5.6e-17 apart, so the bound allows one
    // step. Near cos(0.5), about 0.878, they lie 1.1e-16 apart, so there the rounded values must
    // be the same.
    EXPECT_NEAR(double(ql::sine(0.5)), std::sin(0.5), 1e-16);
    EXPECT_NEAR(double(ql::cosine(0.5)), std::cos(0.5), 1e-16);
    // An infinite angle has no sine; the result is a NaN and not a fatal end, unlike the root of a
    // negative number.
    EXPECT_TRUE(std::isnan(double(ql::sine(std::numeric_limits<double>::infinity()))));
}

}  // namespace
