// The ends of a program when the console fails, and the crash end.
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "common/ql.hpp"
#include "tests/unit/test_support.hpp"

namespace {

using ql::test::shown;

// The body adds nothing of its own; the tests lean on the base for relative names such as
// after.txt, whose absence is part of what they check.
class EndsOnFailure : public ql::test::InTempDir {};

// Ends in a bare LF, while the fatal lines expected from a working console end in CR LF.
constexpr const char* DiskFull = "*ERR* IO-09 system file error - disk full\n";

TEST_F(EndsOnFailure, ConsoleThatCannotBeWritten) {
    struct Case {
        const char* what;
        std::function<void()> body;
    };
    const Case cases[] = {
        {"normal end", [] { ql::write(ql::screen(), "(\"banner\")"); }},
        {"return from main",
         [] {
             ql::write(ql::screen(), "(\"banner\")");
             std::exit(0);
         }},
        {"question before its answer is read",
         [] {
             // The $ leaves the question pending on an open line. It has to go out before the
             // keyboard is read, so the failed console must stop the program there, with the
             // answer 6 still waiting, and after.txt is not created.
             ql::write(ql::screen(), "(/,3X,\"Z = ? \",$)");
             std::int32_t z = 0;
             ql::read_free(ql::keyboard(), z);
             ql::OutputChannel after = ql::connect_output("after.txt");
         }},
        {"more console output than is held back",
         [] {
             // 2000 records of 80 letters and a CR LF make 164,000 bytes, so output has to be sent
             // inside the loop and the failure comes before the connect that follows.
             for (int k = 0; k < 2000; ++k) ql::write(ql::screen(), "(A)", std::string(80, 'x'));
             ql::OutputChannel after = ql::connect_output("after.txt");
         }},
    };
    for (const auto& c : cases) {
        const ql::test::Ending end = ql::test::run_program_on_full_console(c.body, "6\n");
        EXPECT_EQ(end.exit_status, 0) << c.what;
        EXPECT_EQ(shown(end.console), shown(DiskFull)) << c.what;
        // The last two bodies connect after.txt behind the point of failure, so its existence
        // would show that a statement was carried out after the fatal end.
        EXPECT_FALSE(std::filesystem::exists("after.txt")) << c.what << ": the program went on";
    }
}

#if !defined(__SANITIZE_ADDRESS__)
// Calls itself until the stack is gone.
volatile int depth_limit = 1 << 30;
// The addition after the call keeps this from being a tail call, and noinline keeps the levels
// apart, so a level holds its frame while the deeper ones run.
[[gnu::noinline]] int descend(int depth) {
    // At 4 KiB a level, 2^30 levels would need 4 TiB, so the stack runs out long before
    // depth_limit. The volatile write below makes the frame really touch memory.
    volatile char frame[4096];
    frame[0] = char(depth);
    return depth < depth_limit ? descend(depth + 1) + frame[0] : 0;
}
#endif

TEST_F(EndsOnFailure, CrashFollowsTheFatalEnd) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer takes these signals itself";
#else
    struct Case {
        const char* what;
        std::function<void()> body;
        const char* console;
    };
    const Case cases[] = {
        {"memory access fault: pending output, then the open question's line ended",
         [] {
             ql::write(ql::screen(), "(\"banner\")");
             ql::write(ql::screen(), "(/,3X,\"Z = ? \",$)");
             // The banner and the question are still pending here. The expected text has both,
             // then a CR LF that closes the open line, then the crash line on a line of its own.
             std::raise(SIGSEGV);
         },
         "banner\r\n\r\n   Z = ? \r\n*ERR* CP-01 program abnormally terminated\r\n"},
        {"illegal instruction", [] { std::raise(SIGILL); },
         "*ERR* CP-01 program abnormally terminated\r\n"},
        {"stack overflow",
         [] {
             ql::write(ql::screen(), "(\"deep\")");
             // With the stack used up, the crash line can appear only if the signal is handled on
             // a separate stack.
             descend(0);
         },
         "deep\r\n*ERR* CP-01 program abnormally terminated\r\n"},
    };
    for (const auto& c : cases) {
        const ql::test::Ending end = ql::test::run_program(c.body);
        EXPECT_EQ(end.exit_status, 0) << c.what;
        EXPECT_EQ(shown(end.console), shown(c.console)) << c.what;
    }

    // With no console, the pending text "lost" is dropped and just the crash line is captured,
    // ending in a bare LF.
    const ql::test::Ending unseen = ql::test::run_program_without_console([] {
        ql::write(ql::screen(), "(\"lost\")");
        std::raise(SIGBUS);
    });
    EXPECT_EQ(unseen.exit_status, 0);
    EXPECT_EQ(shown(unseen.console), shown("*ERR* CP-01 program abnormally terminated\n"));
#endif
}

}  // namespace
