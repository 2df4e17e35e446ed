// Shared pieces of the unit tests: a fresh working directory per test, and a way to run a
// piece of code in a child process to see how a program ends (console bytes, exit status).
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "common/channel.hpp"

namespace ql::test {

// Every test of a fixture derived from this runs in a new empty directory.
class InTempDir : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    static void put_file(const std::string& name, std::string_view content);
    static std::string file(const std::string& name);
    // The input file "in.txt" holding `content`, connected.
    static InputChannel input(std::string_view content);

private:
    std::filesystem::path previous_;
    std::filesystem::path dir_;
};

struct Ending {
    int exit_status = -1;  // -1 when the child did not exit normally
    std::string console;   // everything written to standard output
};

// Runs `body` in a child process with `console_input` on standard input; if body returns,
// the child ends normally through ql::stop().
Ending run_program(const std::function<void()>& body, std::string_view console_input = {});

// As run_program, but the child has no standard output; `console` is then what it wrote to
// standard error.
Ending run_program_without_console(const std::function<void()>& body);

// As run_program, but the child's standard output is /dev/full, which refuses every write;
// `console` is then what it wrote to standard error.
Ending run_program_on_full_console(const std::function<void()>& body,
                                   std::string_view console_input = {});

// Shows a text between bars with line ends spelt out, for readable failures.
std::string shown(std::string_view s);

}  // namespace ql::test
