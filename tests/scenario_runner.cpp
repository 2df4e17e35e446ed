// Runs one scenario case: a deliverable started in a fresh temporary directory, with the
// case's files laid in beforehand and its typed answers on standard input; then compares
// the console and every file left in the directory, byte for byte, with the expected ones.
//
// A case is a folder:
//   stdin      the typed answers (absent: no console input at all)
//   before/    files in the working directory before the run (absent: none)
//   stdout     the console output expected, byte for byte
//   after/     every file expected in the directory afterwards (absent: none)
//
// Usage: ql_scenario <program> <case folder>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

extern char** environ;

namespace {

std::string slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::map<std::string, std::string> files_in(const fs::path& dir) {
    std::map<std::string, std::string> files;
    if (!fs::exists(dir)) return files;
    for (const auto& e : fs::recursive_directory_iterator(dir))
        if (e.is_regular_file()) files[fs::relative(e.path(), dir).string()] = slurp(e.path());
    return files;
}

// Shows where two byte strings part, with line ends made visible.
std::string difference(const std::string& want, const std::string& got) {
    std::size_t i = 0;
    while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
    auto show = [](const std::string& s, std::size_t at) {
        const std::size_t from = at > 60 ? at - 60 : 0;
        std::string out;
        for (std::size_t k = from; k < std::min(s.size(), at + 60); ++k) {
            const unsigned char c = static_cast<unsigned char>(s[k]);
            if (c == '\r')
                out += "\\r";
            else if (c == '\n')
                out += "\\n\n        ";
            else if (c < 32 || c > 126) {
                char b[8];
                std::snprintf(b, sizeof b, "\\x%02x", c);
                out += b;
            } else
                out += char(c);
        }
        return out;
    };
    std::ostringstream s;
    s << "  first difference at byte " << i << " (expected " << want.size() << " bytes, got "
      << got.size() << ")\n  expected: " << show(want, i) << "\n  got:      " << show(got, i)
      << "\n";
    return s.str();
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: ql_scenario <program> <case folder>\n";
        return 2;
    }
    const fs::path program = fs::absolute(argv[1]);
    const fs::path case_dir = fs::absolute(argv[2]);

    char pattern[] = "/tmp/ql_scenario_XXXXXX";
    if (::mkdtemp(pattern) == nullptr) {
        std::perror("mkdtemp");
        return 2;
    }
    const fs::path work = pattern;
    if (fs::exists(case_dir / "before"))
        fs::copy(case_dir / "before", work, fs::copy_options::recursive);
    const fs::path console_out = work.parent_path() / (work.filename().string() + ".stdout");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string in_path =
        fs::exists(case_dir / "stdin") ? (case_dir / "stdin").string() : "/dev/null";
    posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, console_out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    const std::string program_name = program.string();
    char* child_argv[] = {const_cast<char*>(program_name.c_str()), nullptr};
    pid_t pid = 0;
    if (posix_spawn(&pid, program_name.c_str(), &actions, nullptr, child_argv, environ) != 0) {
        std::perror("posix_spawn");
        return 2;
    }
    posix_spawn_file_actions_destroy(&actions);

    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    bool timed_out = false;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            timed_out = true;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }

    bool ok = true;
    std::ostringstream report;
    if (timed_out) {
        ok = false;
        report << "program did not end within 60 seconds\n";
    } else if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        ok = false;
        report << "program did not exit with status 0 (wait status " << status << ")\n";
    }

    const std::string want_console = slurp(case_dir / "stdout");
    const std::string got_console = slurp(console_out);
    if (want_console != got_console) {
        ok = false;
        report << "console differs:\n" << difference(want_console, got_console);
    }

    const auto want_files = files_in(case_dir / "after");
    const auto got_files = files_in(work);
    for (const auto& [name, content] : want_files) {
        const auto it = got_files.find(name);
        if (it == got_files.end()) {
            ok = false;
            report << "missing file " << name << "\n";
        } else if (it->second != content) {
            ok = false;
            report << "file " << name << " differs:\n" << difference(content, it->second);
        }
    }
    for (const auto& [name, content] : got_files)
        if (!want_files.count(name)) {
            ok = false;
            report << "unexpected file " << name << " (" << content.size() << " bytes)\n";
        }

    if (ok || std::getenv("QL_KEEP_SCENARIO") == nullptr) {
        fs::remove_all(work);
        fs::remove(console_out);
    } else {
        report << "working directory kept: " << work << "\n";
    }
    if (!ok) {
        std::cout << "scenario " << case_dir << " failed:\n" << report.str();
        return 1;
    }
    return 0;
}
