// Output files whose device fails part way: the file keeps whole lines only.
#include <fcntl.h>
#include <sys/resource.h>

#include <functional>
#include <string>

#include "common/ql.hpp"
#include "tests/unit/test_support.hpp"

namespace {

using ql::test::shown;

class FailedWrite : public ql::test::InTempDir {};

// No file of the process may grow beyond `bytes`.
void limit_file_size(rlim_t bytes) {
    // Reading the limit first keeps the hard limit as it was, as setrlimit sets both. A write that
    // crosses the soft limit is cut to the bytes that fit, and one starting at the limit fails
    // with EFBIG.
    rlimit limit{};
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limit);
}

TEST_F(FailedWrite, FileEndsWithItsLastWholeLine) {
    struct Case {
        const char* what;
        const char* before;  // "out.txt" before the run
        std::function<void(ql::OutputChannel&)> writes;
        const char* file;     // "out.txt" afterwards
        const char* console;  // the fatal line, or what the writes show
    };
    const Case cases[] = {
        {"a record cut by the limit goes", "",
         [](auto& out) {
             // Line ends count towards the 24 bytes: this record takes 12 and the next needs 28,
             // so 12 bytes of it could fit but must not stay.
             ql::write(out, "(A)", std::string_view("0123456789"));
             ql::write(out, "(A)", std::string_view("abcdefghijklmnopqrstuvwxyz"));
         },
         "0123456789\r\n", "*ERR* IO-09 system file error - disk full\r\n"},
        {"the whole records of one write stay", "",
         [](auto& out) { ql::write(out, "(I8)", 1, 2, 3, 4, 5, 6); }, "       1\r\n       2\r\n",
         "*ERR* IO-09 system file error - disk full\r\n"},
        {"a no-advance record goes with the line it was to complete", "",
         [](auto& out) {
             ql::write(out, "(A)", std::string_view("first"));
             // These 6 bytes fit (7 + 6 = 13), yet they have no line end, so the file must fall
             // back to the 7 bytes of "first".
             ql::write(out, "(A,$)", std::string_view("max=? "));
             ql::write_free(out, 2.5);
         },
         "first\r\n", "*ERR* IO-09 system file error - disk full\r\n"},
        {"an older content goes when the first write fails", "older content of forty-odd bytes\r\n",
         [](auto& out) {
             ql::write(out, "(A)", std::string_view("a new record that is too long"));
         },
         "", "*ERR* IO-09 system file error - disk full\r\n"},
        {"the error branch meets the file already cut", "",
         [](auto& out) {
             ql::write(out, "(A)", std::string_view("kept"));
             // "ok" brings the file to 10 bytes, and the 18 of the second record would make 28.
             const ql::Outcome o = ql::write(out, ql::on_error, "(A,/,A)", std::string_view("ok"),
                                             std::string_view("cut by the limit"));
             // Reading the file here, before the program ends, shows that the cut is done when
             // write returns. The last empty line on the console is this record's own line end.
             if (o == ql::Outcome::error) ql::write(ql::screen(), "(A)", file("out.txt"));
         },
         "kept\r\nok\r\n", "kept\r\nok\r\n\r\n"},
    };
    for (const auto& c : cases) {
        put_file("out.txt", c.before);
        const ql::test::Ending end = ql::test::run_program([&] {
            ql::OutputChannel out = ql::connect_output("out.txt");
            // Set after put_file, since the older content of the fourth case is itself 34 bytes
            // long.
            limit_file_size(24);
            c.writes(out);
        });
        // The status is 0 even after a fatal line, so the console text has to tell the endings
        // apart.
        EXPECT_EQ(end.exit_status, 0) << c.what;
        EXPECT_EQ(shown(end.console), shown(c.console)) << c.what;
        EXPECT_EQ(shown(file("out.txt")), shown(c.file)) << c.what;
    }
}

TEST_F(FailedWrite, OtherFailuresKeepThePlatformText) {
    put_file("in.txt", "");
    const ql::test::Ending end = ql::test::run_program([] {
        // A read-only descriptor makes the write fail with EBADF, whose system text is expected in
        // place of "disk full".
        ql::OutputChannel out(::open("in.txt", O_RDONLY), false);
        ql::write(out, "(\"x\")");
    });
    EXPECT_EQ(end.console, "*ERR* IO-09 system file error - Bad file descriptor\r\n");
}

}  // namespace
