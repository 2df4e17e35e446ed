// Reading: lines from files and the console, fixed-field reads by layout, free-form reads,
// the outcomes and the fatal lines of a read without branches.
#include <unistd.h>

#include <cstring>
#include <functional>
#include <string>

#include "common/ql.hpp"
#include "tests/unit/test_support.hpp"

namespace {

using ql::Outcome;

// Reads whose outcome is returned run in the test itself. A read that should end the program runs
// in a body given to run_program, since its fatal end would otherwise take the test process with
// it.
class RecordRead : public ql::test::InTempDir {};

// The arrays filled by a read carry no closing NUL, so the length is passed in. The padding blanks
// are part of the comparison.
std::string text(const char* chars, std::size_t n) { return {chars, n}; }

TEST_F(RecordRead, LinesAndTheirEnds) {
    // The literal is split after \x1a because a hex escape takes as many hex digits as follow, and
    // the a of "after" is one.
    ql::InputChannel in = input(
        "a\r\nb\nc\rd\r\n\x1a"
        "after");
    char v[4];
    const auto next = [&] {
        // The fill shows that the blanks found later were stored by the read and not left over
        // from the line before.
        std::memset(v, '?', sizeof v);
        return ql::read(in, ql::on_end, "(A4)", v);
    };
    ASSERT_EQ(next(), Outcome::normal);
    EXPECT_EQ(text(v, 4), "a   ") << "CR LF ends a line";
    ASSERT_EQ(next(), Outcome::normal);
    EXPECT_EQ(text(v, 4), "b   ") << "LF alone ends a line";
    ASSERT_EQ(next(), Outcome::normal);
    EXPECT_EQ(text(v, 4), "c\rd ") << "a CR elsewhere is data";
    // The fourth line begins with the Ctrl-Z, so "after" is not delivered although its bytes are
    // in the file.
    EXPECT_EQ(next(), Outcome::end) << "Ctrl-Z at the start of a line is the end";
    // The end is reported once; the next read is already past it and gives an error instead of a
    // second end.
    EXPECT_EQ(ql::read(in, ql::on_error_end, "(A4)", v), Outcome::error) << "a read past the end";
    // Rewinding also lifts the past-the-end state, or the read below would fail again.
    ql::rewind(in);
    ASSERT_EQ(next(), Outcome::normal);
    EXPECT_EQ(text(v, 4), "a   ") << "rewind returns to record 1";
}

TEST_F(RecordRead, CtrlZInsideALineAndMissingLastLineEnd) {
    // The Ctrl-Z closes the record "ab" and the file together: "cd" and the line "next" behind it
    // are out of reach. The split literal keeps the c out of the hex escape.
    ql::InputChannel in = input(
        "ab\x1a"
        "cd\r\nnext\r\n");
    char v[4];
    ASSERT_EQ(ql::read(in, ql::on_end, "(A4)", v), Outcome::normal);
    EXPECT_EQ(text(v, 4), "ab  ");
    EXPECT_EQ(ql::read(in, ql::on_end, "(A4)", v), Outcome::end);

    // A last line without a line end still counts as a record; the end comes with the read after
    // it.
    ql::InputChannel last = input("one\r\ntwo");
    ql::read(last, "(A4)", v);
    ql::read(last, "(A4)", v);
    EXPECT_EQ(text(v, 4), "two ");
    EXPECT_EQ(ql::read(last, ql::on_end, "(A4)", v), Outcome::end);
}

TEST_F(RecordRead, LongLines) {
    // A record holds at most 1024 characters, so these two strings lie on either side of the
    // limit.
    const std::string exact(1024, 'x');
    const std::string over(1025, 'y');
    // Four lines of 1024, 1025, 2050 and 1 characters. The second and third cost one failed read
    // apiece, and that read also passes the remainder of the line, so the fourth read finds z.
    ql::InputChannel in = input(exact + "\r\n" + over + "\r\n" + over + over + "\nz\n");
    char v[2];
    EXPECT_EQ(ql::read(in, ql::on_error, "(A2)", v), Outcome::normal);
    EXPECT_EQ(ql::read(in, ql::on_error, "(A2)", v), Outcome::error);
    EXPECT_EQ(ql::read(in, ql::on_error, "(A2)", v), Outcome::error);
    ASSERT_EQ(ql::read(in, ql::on_error, "(A2)", v), Outcome::normal)
        << "the long lines are passed";
    EXPECT_EQ(text(v, 2), "z ");
}

// A Ctrl-Z can shorten a line that would otherwise be too long, so where it stands relative to
// column 1025 decides between a record, an error and the end.
TEST_F(RecordRead, CtrlZBeforeTheLengthOfALine) {
    const std::string tail(1100, 'x');
    struct Case {
        const char* what;
        std::string file;
        Outcome first;
        const char* value;  // what the first read took, when normal
        // The outcome of the next read or, when the first one failed, the outcome that follows the
        // last of the errors. After a first read that met the end this is an error, being a read
        // past it.
        Outcome second;
    };
    // In the third case 1024 letters stand before the Ctrl-Z, which takes the place of the 1025th
    // character: the record just fits and the end follows. In the fourth, 1050 letters come first,
    // so the limit is broken before the Ctrl-Z is met: the read fails, and the end is found
    // afterwards.
    const Case cases[] = {
        {"at the start of a long line: the end", "\x1a" + tail + "\r\nnext\r\n", Outcome::end, "",
         Outcome::error},
        {"later in a long line: its record, then the end", "cd\x1a" + tail + "\r\nnext\r\n",
         Outcome::normal, "cd  ", Outcome::end},
        {"as the 1025th character: a record of 1024", std::string(1024, 'y') + "\x1a" + tail,
         Outcome::normal, "yyyy", Outcome::end},
        {"past the 1025th character: too long, then the end",
         std::string(1050, 'y') + "\x1a" + tail + "\nnext\n", Outcome::error, "", Outcome::end},
        {"past the 1025th character of a line too long to hold",
         std::string(5000, 'y') + "\x1a" + tail + "\nnext\n", Outcome::error, "", Outcome::end},
    };
    for (const auto& c : cases) {
        ql::InputChannel in = input(c.file);
        // Blanks to start with, so a first read that fails or meets the end must leave the four
        // blanks as they are.
        char v[4] = {' ', ' ', ' ', ' '};
        ASSERT_EQ(ql::read(in, ql::on_error_end, "(A4)", v), c.first) << c.what;
        EXPECT_EQ(text(v, 4), c.first == Outcome::normal ? c.value : "    ") << c.what;
        if (c.first == Outcome::error) {  // the rest of the long line, a record's reach a time
            Outcome o;
            // The number of failed reads is left open, as it depends on the length of the line;
            // what counts is that they stop and that the end comes next, not the line "next".
            while ((o = ql::read(in, ql::on_error_end, "(A4)", v)) == Outcome::error) {}
            EXPECT_EQ(o, c.second) << c.what;
        } else {
            EXPECT_EQ(ql::read(in, ql::on_error_end, "(A4)", v), c.second) << c.what;
        }
    }

    // At the console a Ctrl-Z ends the input at once, however long the line would have run.
    for (const std::string& typed : {"\x1a" + tail + "\n", "cd\x1a" + tail + "\n"}) {
        // The 1 typed on the following line must not serve as the answer. Nor is "cd" taken as a
        // record, as it would be in a file: that would give a bad character instead of the end of
        // the input.
        const ql::test::Ending end = ql::test::run_program(
            [] {
                double z = 0;
                ql::write(ql::screen(), "(\"Z = ? \",$)");
                ql::read_free(ql::keyboard(), z);
            },
            typed + "1\n");
        // The question left its line open, so a CR LF goes out ahead of the fatal line.
        EXPECT_EQ(ql::test::shown(end.console),
                  ql::test::shown("Z = ? \r\n*ERR* IO-09 system file error - end of file\r\n"));
    }
}

TEST_F(RecordRead, CtrlZFarIntoAFile) {
    // Lines of 99 letters; a Ctrl-Z in line n, at its start or after its 50th letter. The file
    // is read in blocks of 2^18 bytes, and line 2622 is the one that the first two share: the
    // Ctrl-Z lies in the first block, past it, or in that line on either side. Wherever it
    // lies, the lines before it are read whole, then the end.
    for (const int n : {1, 2, 1000, 2621, 2622, 2623, 2700, 5000}) {
        for (const std::size_t column : {std::size_t(0), std::size_t(50)}) {
            std::string file;
            for (int k = 1; k <= 5000; ++k) {
                // The letter changes from line to line, so a record that is lost, repeated or
                // joined from the wrong blocks shows up in the comparison.
                std::string line(99, char('a' + k % 26));
                // The lines after n are still written to the file; reading any of them would raise
                // the count of records.
                if (k == n) line[column] = '\x1a';
                file += line + "\n";
            }
            ql::InputChannel in = input(file);
            char v[100];
            int records = 0;
            Outcome o;
            while ((o = ql::read(in, ql::on_error_end, "(A100)", v)) == Outcome::normal) {
                ++records;
                const char letter = char('a' + records % 26);
                // Line n is cut at the Ctrl-Z: with column 50 it gives 50 letters and 50 blanks.
                // The other lines give 99 letters and one blank. With column 0 the loop ends
                // before line n is counted.
                const std::size_t length = records == n ? column : 99;
                ASSERT_EQ(text(v, 100),
                          std::string(length, letter) + std::string(100 - length, ' '))
                    << "record " << records << ", Ctrl-Z in line " << n << " at " << column;
            }
            EXPECT_EQ(o, Outcome::end) << "Ctrl-Z in line " << n << " at " << column;
            // A Ctrl-Z at the start of line n gives no record for that line: for n = 1 the count
            // is 0. Later in the line it still leaves a shortened record, which makes n.
            EXPECT_EQ(records, column == 0 ? n - 1 : n) << "Ctrl-Z in line " << n;
            EXPECT_EQ(ql::read(in, ql::on_error_end, "(A100)", v), Outcome::error)
                << "past the end";
        }
    }
}

TEST_F(RecordRead, EndlessLinesEndOrderly) {
    // A line of megabytes without an end: each read takes no more than a record's reach,
    // and reading on passes the rest of it to the next line.
    ql::InputChannel in = input(std::string(3 << 20, 'x') + "\nnext\n" + std::string(3 << 20, 'y'));
    char v[4];
    EXPECT_EQ(ql::read(in, ql::on_error_end, "(A4)", v), Outcome::error);
    Outcome o;
    // Failed reads go on until the long line is used up. The first normal outcome must then be the
    // whole line "next", not a piece of the x line.
    while ((o = ql::read(in, ql::on_error_end, "(A4)", v)) == Outcome::error) {}
    ASSERT_EQ(o, Outcome::normal);
    EXPECT_EQ(text(v, 4), "next");
    while ((o = ql::read(in, ql::on_error_end, "(A4)", v)) == Outcome::error) {}
    EXPECT_EQ(o, Outcome::end) << "the last line runs to the end of the file";

    // A line that never ends: the read comes back, and so does the next one.
    std::filesystem::create_symlink("/dev/zero", "zero");
    // The link leads to a device that delivers NUL bytes without end, so neither a line end nor
    // the end of the file can stop the read; the limit on what one read takes has to.
    const ql::test::Ending endless = ql::test::run_program([] {
        ::alarm(20);  // a read that does not return ends the child unseen
        ql::InputChannel zero = ql::connect_input("zero");
        char w[4];
        // Three failures go to the error branch and print a line. The fourth read, after the loop,
        // has no branch, so the same failure becomes the fatal line.
        for (int k = 0; k < 3; ++k)
            if (ql::read(zero, ql::on_error, "(A4)", w) == Outcome::error)
                ql::write(ql::screen(), "(\"*** Read Error ***\")");
        ql::read(zero, "(A4)", w);
    });
    EXPECT_EQ(ql::test::shown(endless.console),
              ql::test::shown("*** Read Error ***\r\n*** Read Error ***\r\n*** Read Error "
                              "***\r\n*ERR* IO-09 system file error - record truncated\r\n"));
}

TEST_F(RecordRead, NamesIgnoreLetterCase) {
    put_file("f01", "from f01\r\n");
    // The file was made as f01, so finding it under F01 means that the name is matched without
    // regard to case.
    ql::InputChannel in = ql::connect_input("F01");
    char v[8];
    ql::read(in, "(A8)", v);
    EXPECT_EQ(text(v, 8), "from f01");
    {
        // The block closes the channel before the contents are checked. The record must land in
        // the existing f01, replacing its old text.
        ql::OutputChannel out = ql::connect_output("F01");
        ql::write(out, "(\"new\")");
    }
    EXPECT_EQ(file("f01"), "new\r\n");
    // On a file system that ignores case both names exist and mean one file, which is allowed. The
    // check fails only when F01 is a second, separate file.
    EXPECT_FALSE(std::filesystem::exists("F01") && !std::filesystem::equivalent("F01", "f01"));
}

TEST_F(RecordRead, FixedFields) {
    struct Case {
        const char* line;
        // A case carries its own call instead of a layout string, because the kinds in a layout
        // are checked against the variables at compile time.
        std::function<Outcome(ql::InputChannel&, double&)> read;
        double expected;
    };
    // A field without a point takes its last d digits as decimals: 15 under F10.5 is 15 / 100000 =
    // 0.00015. A point in the field overrules d, so 1.5D+01 under D10.3 stays 15. A blank field
    // and an empty line both give 0, and 5X steps over five columns whatever they hold.
    const Case cases[] = {
        {"   1.5D+01", [](auto& in, double& v) { return ql::read(in, ql::on_error, "(D10.3)", v); },
         15.0},
        {"        15", [](auto& in, double& v) { return ql::read(in, ql::on_error, "(F10.5)", v); },
         0.00015},
        {"          ", [](auto& in, double& v) { return ql::read(in, ql::on_error, "(F10.5)", v); },
         0.0},
        {"", [](auto& in, double& v) { return ql::read(in, ql::on_error, "(F10.5)", v); }, 0.0},
        {"xxxxx  2.5",
         [](auto& in, double& v) { return ql::read(in, ql::on_error, "(5X,F5.1)", v); }, 2.5},
    };
    for (const auto& c : cases) {
        ql::InputChannel in = input(std::string(c.line) + "\r\n");
        // No case expects -1, so a zero in the result was stored by the read.
        double v = -1.0;
        EXPECT_EQ(c.read(in, v), Outcome::normal) << c.line;
        EXPECT_EQ(v, c.expected) << c.line;
    }

    ql::InputChannel ints = input("  -12 \r\n1 2\r\n1.0\r\n");
    std::int32_t i = 7;
    ql::read(ints, "(I6)", i);
    EXPECT_EQ(i, -12);
    ql::read(ints, "(I3)", i);
    EXPECT_EQ(i, 12) << "blanks inside a field are ignored";
    EXPECT_EQ(ql::read(ints, ql::on_error, "(I3)", i), Outcome::error);
    EXPECT_EQ(i, 12) << "a failed field leaves its variable";
}

TEST_F(RecordRead, FixedLayoutWalk) {
    ql::InputChannel in = input("    1    2\r\n    3    4\r\nabcdefghij\r\n    5\r\n    6\r\n");
    std::int32_t a = 0, b = 0, c = 0, d = 0;
    ql::read(in, "(2I5)", a, b, c, d);
    // Puts the four values into one number, a as the units: 1 + 20 + 300 + 4000 = 4321. A swapped
    // or missing value changes a digit.
    EXPECT_EQ(a + b * 10 + c * 100 + d * 1000, 4321) << "the layout reverts onto a new line";
    char wide[4], narrow[4];
    // A6 covers "abcdef" and the variable holds four characters, so the last four are kept. A2
    // goes on with "gh"; "ij" is left unread and dropped with the line.
    ql::read(in, "(A6,A2)", wide, narrow);
    EXPECT_EQ(text(wide, 4), "cdef") << "Aw wider than the variable takes its last columns";
    EXPECT_EQ(text(narrow, 4), "gh  ") << "Aw narrower than the variable is padded";
    std::int32_t e = 0;
    ql::read(in, "(I5,/)", e);
    EXPECT_EQ(e, 5);
    EXPECT_EQ(ql::read(in, ql::on_end, "(I5)", e), Outcome::end) << "the slash took the line of 6";

    ql::InputChannel short_record = input("   7\r\n");
    std::int32_t n = -1;
    double x = -1;
    char t[3] = {'?', '?', '?'};
    // The line has four columns, which I4 uses up. F10.3 and A3 lie wholly past its end and still
    // succeed, giving 0 and three blanks.
    ql::read(short_record, "(I4,F10.3,A3)", n, x, t);
    EXPECT_EQ(n, 7);
    EXPECT_EQ(x, 0.0);
    EXPECT_EQ(text(t, 3), "   ") << "columns past the end of a line read as blanks";

    ql::InputChannel ending = input("    1\r\n");
    // The slash asks for a second line that the file does not have, so the read stops there with b
    // unset by it.
    EXPECT_EQ(ql::read(ending, ql::on_end, "(I5,/,I5)", a, b), Outcome::end);
    EXPECT_EQ(a, 1) << "values read before the end stay stored";
}

// A slash met before the walk stops takes its line, even after the last field; the next read
// starts on the line after it.
TEST_F(RecordRead, LayoutsEndingInASlash) {
    struct Case {
        const char* what;
        std::function<Outcome(ql::InputChannel&, std::int32_t&)> read;
        Outcome outcome;
        std::int32_t value;
        std::int32_t next;  // what the next read takes, -1 for the end
    };
    const Case cases[] = {
        {"one slash", [](auto& in, auto& v) { return ql::read(in, ql::on_end, "(I2,/)", v); },
         Outcome::normal, 1, 3},
        {"n/", [](auto& in, auto& v) { return ql::read(in, ql::on_end, "(I2,2/)", v); },
         Outcome::normal, 1, 4},
        {"slashes before the field too",
         [](auto& in, auto& v) { return ql::read(in, ql::on_end, "(2/,I2,/)", v); },
         Outcome::normal, 3, 5},
        {"the walk stops at the data edit after the slash",
         [](auto& in, auto& v) { return ql::read(in, ql::on_end, "(I2,/,I2,/)", v); },
         Outcome::normal, 1, 3},
        {"the line the slash needs is missing",
         [](auto& in, auto& v) { return ql::read(in, ql::on_end, "(4/,I2,/)", v); }, Outcome::end,
         5, -1},
    };
    for (const auto& c : cases) {
        ql::InputChannel in = input(" 1\r\n 2\r\n 3\r\n 4\r\n 5\r\n");
        std::int32_t v = -1;
        EXPECT_EQ(c.read(in, v), c.outcome) << c.what;
        EXPECT_EQ(v, c.value) << c.what;
        std::int32_t next = -1;
        // Both branches are given because in the last case this read lies past the end, where it
        // would otherwise be fatal; next then keeps its -1.
        ql::read(in, ql::on_error_end, "(I2)", next);
        EXPECT_EQ(next, c.next) << c.what;
    }
}

// Kinds the compiler cannot see, and control edits that have no place in a reading layout.
TEST_F(RecordRead, LayoutMismatchesAreFatal) {
    // These calls get past the compile-time check of layout against variables, so the mismatch has
    // to be found while reading.
    struct Fatal {
        const char* what;
        std::function<void(ql::InputChannel&)> read;
    };
    const Fatal cases[] = {
        {"an array element past the first meets an edit of another kind",
         [](auto& in) {
             // F5.1 suits the first element; the second meets I5. The kind of a later element is
             // compared with its edit only when the walk gets there.
             double v[2];
             ql::read(in, "(F5.1,I5)", std::span<double>(v));
         }},
        {"an I edit for a double, through the routine under read",
         [](auto& in) {
             double x = 0;
             // The variable and the layout are handed over as run-time objects here, so I5 against
             // a double is noticed by the walk itself.
             const ql::Variable v[] = {x};
             ql::read_values(in, {}, ql::Layout("(I5)"), v);
         }},
        {"a literal",
         [](auto& in) {
             std::int32_t n = 0;
             ql::read(in, "(\"ab\",I5)", n);
         }},
        {"the no-advance edit",
         [](auto& in) {
             std::int32_t n = 0;
             ql::read(in, "($,I5)", n);
         }},
    };
    put_file("in.txt", "    1    2\r\n");
    for (const auto& c : cases) {
        // The channel is connected inside the body, so that opening, reading and the fatal end
        // happen in one program run per case.
        const ql::test::Ending end = ql::test::run_program([&] {
            ql::InputChannel in = ql::connect_input("in.txt");
            c.read(in);
        });
        EXPECT_EQ(end.console, "*ERR* IO-10 format specification does not match data type\r\n")
            << c.what;
    }
}

TEST_F(RecordRead, FreeForm) {
    struct Case {
        const char* input;
        Outcome outcome;
        double expected[3];
    };
    // The variables start at -1, which marks those left alone. In "2*,7" the repeat has no value,
    // so two are skipped and the third gets 7. "1,,2" skips the second. A slash ends the list with
    // the rest untouched. Blank lines are passed over and a list may run on over several lines; if
    // the file ends first, the values already read stay stored.
    const Case cases[] = {
        {"3*2.5\n", Outcome::normal, {2.5, 2.5, 2.5}},
        {"2*,7\n", Outcome::normal, {-1, -1, 7}},
        {"1,,2\n", Outcome::normal, {1, -1, 2}},
        {"1 , 2\t3\n", Outcome::normal, {1, 2, 3}},
        {"\n   \n1\n\n2 3\n", Outcome::normal, {1, 2, 3}},
        {"1,5 9\n", Outcome::normal, {1, 5, 9}},
        {"4 /\n", Outcome::normal, {4, -1, -1}},
        {"1 2\n", Outcome::end, {1, 2, -1}},
        {"0*1\n", Outcome::error, {-1, -1, -1}},
        {"T\n", Outcome::error, {-1, -1, -1}},
        {"'a'\n", Outcome::error, {-1, -1, -1}},
        {"(1,2)\n", Outcome::error, {-1, -1, -1}},
        {"x\n", Outcome::error, {-1, -1, -1}},
        {"1 2 .t\n", Outcome::error, {1, 2, -1}},
    };
    for (const auto& c : cases) {
        ql::InputChannel in = input(c.input);
        double v[3] = {-1, -1, -1};
        EXPECT_EQ(ql::read_free(in, ql::on_error_end, std::span<double>(v)), c.outcome) << c.input;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(v[k], c.expected[k]) << c.input << " value " << k;
    }

    struct Real {
        const char* text;
        double value;
    };
    // An exponent may lack its letter: "5-1" is 5 times 10 to the -1. D and q serve as exponent
    // letters like e, so "1.5q2" is 150. The expected values are exact in binary, which is why
    // plain equality is enough.
    for (const Real r : {Real{".5", 0.5},
                         {"5.", 5.0},
                         {"5e-1", 0.5},
                         {"+0.5D0", 0.5},
                         {"5-1", 0.5},
                         {"-5e-1", -0.5},
                         {"1.5q2", 150.0}}) {
        ql::InputChannel in = input(std::string(r.text) + "\n");
        double v = 0;
        ql::read_free(in, v);
        EXPECT_EQ(v, r.value) << r.text;
    }

    // An integer variable takes 5 but refuses 5.0, even though its value is whole.
    ql::InputChannel ints = input("5\n5.0\n");
    std::int32_t i = 0;
    ql::read_free(ints, i);
    EXPECT_EQ(i, 5);
    EXPECT_EQ(ql::read_free(ints, ql::on_error, i), Outcome::error) << "a point in an integer";

    // A doubled quote inside the text stands for one, so five characters hold "it's" and a blank.
    // The count 3* serves x1, x2 and x3 alike; looking at the last shows that the repeat went all
    // the way.
    ql::InputChannel words = input("'it''s' 3*'x'\n");
    char w[5], x1[2], x2[2], x3[2];
    ql::read_free(words, w, x1, x2, x3);
    EXPECT_EQ(text(w, 5), "it's ");
    EXPECT_EQ(text(x3, 2), "x ");
    // A text variable wants a quoted constant; bare digits are not taken as text.
    ql::InputChannel number_for_text = input("12\n");
    EXPECT_EQ(ql::read_free(number_for_text, ql::on_error, w), Outcome::error);
}

TEST_F(RecordRead, BranchesAndFatalLines) {
    // With only an error branch, the end takes it too.
    ql::InputChannel empty = input("");
    double v = 0;
    EXPECT_EQ(ql::read_free(empty, ql::on_error, v), Outcome::error);

    struct Fatal {
        const char* what;
        const char* file;
        std::function<void(ql::InputChannel&)> read;
        const char* console;
    };
    // A failure without a branch that fits ends the program with a line of its own kind. An end
    // branch does not take a bad character, nor a read past the end: on the empty file the first
    // read goes to the branch, the second is fatal.
    const Fatal cases[] = {
        {"end without branches", "",
         [](auto& in) {
             double x;
             ql::read_free(in, x);
         },
         "*ERR* IO-09 system file error - end of file\r\n"},
        {"bad character with only an end branch", "1x\n",
         [](auto& in) {
             double x;
             ql::read_free(in, ql::on_end, x);
         },
         "*ERR* IO-07 bad character in input field\r\n"},
        {"logical constant", "T\n",
         [](auto& in) {
             // T is a well-formed constant of another kind, so it is reported as a mismatch and
             // not as a bad character.
             double x;
             ql::read_free(in, x);
         },
         "*ERR* IO-11 input item does not match the data type of list variable\r\n"},
        {"integer overflow", "2147483648\n",
         [](auto& in) {
             // 2147483648 is one more than the largest 32-bit signed integer, 2147483647.
             std::int32_t x;
             ql::read_free(in, x);
         },
         "*ERR* IO-37 integer overflow converting character data to integer\r\n"},
        {"real out of range", "1e999\n",
         [](auto& in) {
             // The largest double is about 1.8e308, so the text is a proper number that cannot be
             // held.
             double x;
             ql::read_free(in, x);
         },
         "*ERR* IO-38 range exceeded converting character data to floating-point\r\n"},
        {"line too long", nullptr,
         [](auto& in) {
             double x;
             ql::read_free(in, x);
         },
         "*ERR* IO-09 system file error - record truncated\r\n"},
        {"read past the end", "",
         [](auto& in) {
             double x;
             ql::read_free(in, ql::on_end, x);
             ql::read_free(in, ql::on_end, x);
         },
         "*ERR* IO-16 attempt to perform data transfer past end of file\r\n"},
    };
    for (const auto& c : cases) {
        // A null file stands for a line of 2000 digits, past the limit of 1024. The text "" is
        // different: it makes an empty file.
        put_file("in.txt", c.file != nullptr ? std::string(c.file) : std::string(2000, '1') + "\n");
        const ql::test::Ending end = ql::test::run_program([&] {
            ql::InputChannel in = ql::connect_input("in.txt");
            c.read(in);
        });
        // A fatal end still leaves exit status 0, so the console text is what tells it from a
        // normal end.
        EXPECT_EQ(end.exit_status, 0) << c.what;
        EXPECT_EQ(ql::test::shown(end.console), ql::test::shown(c.console)) << c.what;
    }

    const ql::test::Ending missing = ql::test::run_program([] {
        // Connecting is enough to create the file. The three connects run in this order, and the
        // missing input ends the program between the two outputs.
        ql::connect_output("first.txt");
        ql::connect_input("absent.txt");
        ql::connect_output("second.txt");
    });
    EXPECT_EQ(missing.console, "*ERR* IO-21 invalid STATUS specifier for given file\r\n");
    EXPECT_TRUE(std::filesystem::exists("first.txt"));
    EXPECT_FALSE(std::filesystem::exists("second.txt"))
        << "files after a missing input are untouched";
}

TEST_F(RecordRead, Console) {
    // A question is on the console before its answer is read; Ctrl-Z anywhere ends input.
    const ql::test::Ending end = ql::test::run_program(
        [] {
            std::int32_t z = 0;
            ql::write(ql::screen(), "(/,3X,\"Z = ? \",$)");
            // The empty line is passed over and 6 is taken. The 7 goes with its line, for the next
            // read starts on a new one.
            ql::read_free(ql::keyboard(), z);
            // The question left its line open, so the four columns of I4 follow it directly: "Z =
            // ? " and then "   6".
            ql::write(ql::screen(), "(I4)", z);
            ql::write(ql::screen(), "(/,3X,\"Z = ? \",$)");
            // A Ctrl-Z after 12 ends the input at once, so the 12 in front of it is not accepted
            // as an answer.
            ql::read_free(ql::keyboard(), z);
        },
        "\n6 7\n12\x1a\n");
    EXPECT_EQ(ql::test::shown(end.console),
              ql::test::shown("\r\n   Z = ?    6\r\n\r\n   Z = ? \r\n*ERR* IO-09 system file error "
                              "- end of file\r\n"));
}

}  // namespace
