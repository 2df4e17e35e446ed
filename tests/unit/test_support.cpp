/*
 * Isolates unit tests from each other and from code that ends the process. The fixture moves a
 * test into its own temporary directory, while run_child forks so the parent can watch the body
 * finish. The child's input comes from a temporary file and its output returns through a pipe,
 * drained before the exit status is collected.
 */
#include "tests/unit/test_support.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <sstream>

#include "common/ql.hpp"

namespace ql::test {

void InTempDir::SetUp() {
    previous_ = std::filesystem::current_path();
    // mkdtemp overwrites the X's in place, so this has to be a writable array.
    char pattern[] = "/tmp/ql_unit_XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    dir_ = pattern;
    std::filesystem::current_path(dir_);
}

void InTempDir::TearDown() {
    std::filesystem::current_path(previous_);
    std::filesystem::remove_all(dir_);
}

void InTempDir::put_file(const std::string& name, std::string_view content) {
    std::ofstream out(name, std::ios::binary);
    out.write(content.data(), std::streamsize(content.size()));
}

InputChannel InTempDir::input(std::string_view content) {
    put_file("in.txt", content);
    return connect_input("in.txt");
}

// A file that cannot be opened reads as an empty string, just like an empty one.
std::string InTempDir::file(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

namespace {

// Where the child's standard output goes: the pipe read back as its console, or nowhere (closed,
// or /dev/full) with its standard error read back instead.
enum class Screen { pipe, closed, full };

Ending run_child(const std::function<void()>& body, std::string_view console_input, Screen screen) {
    // Text still buffered at the fork would be duplicated in the child and could turn up in the
    // captured console.
    ql::screen().flush();
    std::fflush(nullptr);
    char input_name[] = "/tmp/ql_input_XXXXXX";
    // A file, unlike a pipe, takes input of any length before a reader exists; once unlinked, it
    // lives on through the open descriptor.
    const int input = ::mkstemp(input_name);
    // Setup failures return the default Ending: status -1, empty console.
    if (input < 0) return {};
    if (::write(input, console_input.data(), console_input.size()) != ssize_t(console_input.size()))
        return {};
    ::lseek(input, 0, SEEK_SET);
    ::unlink(input_name);

    int out[2];
    if (::pipe(out) != 0) return {};
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(input, STDIN_FILENO);
        if (screen == Screen::pipe) {
            ::dup2(out[1], STDOUT_FILENO);
        } else {
            ::dup2(out[1], STDERR_FILENO);
            ::close(STDOUT_FILENO);
            if (screen == Screen::full) ::open("/dev/full", O_WRONLY);  // takes descriptor 1
        }
        ::close(out[0]);
        ::close(out[1]);
        body();
        ql::stop();
    }
    ::close(input);
    ::close(out[1]);
    Ending ending;
    char buffer[4096];
    ssize_t k;
    // Reading comes before waitpid because a child filling the pipe would block forever. End of
    // file arrives only once the write ends are closed, including the parent's copy.
    while ((k = ::read(out[0], buffer, sizeof buffer)) > 0)
        ending.console.append(buffer, std::size_t(k));
    ::close(out[0]);
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFEXITED(status)) ending.exit_status = WEXITSTATUS(status);
    return ending;
}

}  // namespace

Ending run_program(const std::function<void()>& body, std::string_view console_input) {
    return run_child(body, console_input, Screen::pipe);
}

Ending run_program_without_console(const std::function<void()>& body) {
    return run_child(body, {}, Screen::closed);
}

Ending run_program_on_full_console(const std::function<void()>& body,
                                   std::string_view console_input) {
    return run_child(body, console_input, Screen::full);
}

// A carriage return becomes a backslash and an r, so "a\r" shows as |a\r|.
std::string shown(std::string_view s) {
    std::string out = "|";
    for (const char c : s) {
        if (c == '\r')
            out += "\\r";
        else if (c == '\n')
            out += "\\n";
        else
            out += c;
    }
    return out + "|";
}

}  // namespace ql::test
