// Runs one scenario case: a deliverable started in a fresh temporary directory, with the
// case's files laid in beforehand and its typed answers on standard input; then compares
// the console and every file left in the directory, byte for byte, with the expected ones.
//
// A case is a folder:
//   stdin      the typed answers (absent: no console input at all)
//   before/    files in the working directory before the run (absent: none); a symbolic
//              link is laid in as a link (F06Z -> /dev/zero)
//   stdout     the console output expected, byte for byte (absent: none; nothing is caught
//              when standard output is closed or on /dev/full)
//   after/     every regular file expected in the directory afterwards (absent: none)
//   start      optional: how the program is started, words separated by blanks:
//                stdin-closed   no standard input at all
//                stdout-closed  no standard output at all
//                stdout-full    standard output on /dev/full
//                fsize=N        no file may grow beyond N bytes (a file-size limit)
//   stderr     optional: standard error expected, byte for byte (absent: not looked at)
//
// Usage: ql_scenario <program> <case folder>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/resource.h>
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

struct Start {
    bool stdin_closed = false;
    bool stdout_closed = false;
    bool stdout_full = false;
    long long file_size_limit = -1;
};

bool read_start(const fs::path& file, Start& start) {
    std::istringstream words(slurp(file));
    std::string word;
    while (words >> word) {
        if (word == "stdin-closed") {
            start.stdin_closed = true;
        } else if (word == "stdout-closed") {
            start.stdout_closed = true;
        } else if (word == "stdout-full") {
            start.stdout_full = true;
        } else if (word.rfind("fsize=", 0) == 0) {
            start.file_size_limit = std::atoll(word.c_str() + 6);
        } else {
            std::cerr << "unknown word in " << file << ": " << word << "\n";
            return false;
        }
    }
    return true;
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
    Start start;
    if (fs::exists(case_dir / "start") && !read_start(case_dir / "start", start)) return 2;
    if (fs::exists(case_dir / "before"))
        fs::copy(case_dir / "before", work,
                 fs::copy_options::recursive | fs::copy_options::copy_symlinks);
    const fs::path console_out = work.parent_path() / (work.filename().string() + ".stdout");
    const fs::path errors_out = work.parent_path() / (work.filename().string() + ".stderr");
    const bool check_errors = fs::exists(case_dir / "stderr");

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const std::string in_path =
        fs::exists(case_dir / "stdin") ? (case_dir / "stdin").string() : "/dev/null";
    if (start.stdin_closed)
        posix_spawn_file_actions_addclose(&actions, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 0, in_path.c_str(), O_RDONLY, 0);
    if (start.stdout_closed)
        posix_spawn_file_actions_addclose(&actions, 1);
    else if (start.stdout_full)
        posix_spawn_file_actions_addopen(&actions, 1, "/dev/full", O_WRONLY, 0);
    else
        posix_spawn_file_actions_addopen(&actions, 1, console_out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (check_errors)
        posix_spawn_file_actions_addopen(&actions, 2, errors_out.c_str(),
                                         O_WRONLY | O_CREAT | O_TRUNC, 0644);
    posix_spawn_file_actions_addchdir_np(&actions, work.c_str());
    // The program starts with the default action for a file over the limit (it must ignore
    // that signal itself).
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGXFSZ);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGDEF);
    // The child inherits the limit; it holds here only for as long as the spawn takes.
    rlimit file_size{};
    getrlimit(RLIMIT_FSIZE, &file_size);
    const rlimit unlimited = file_size;
    if (start.file_size_limit >= 0) {
        file_size.rlim_cur = rlim_t(start.file_size_limit);
        setrlimit(RLIMIT_FSIZE, &file_size);
    }
    const std::string program_name = program.string();
    char* child_argv[] = {const_cast<char*>(program_name.c_str()), nullptr};
    pid_t pid = 0;
    const int spawned =
        posix_spawn(&pid, program_name.c_str(), &actions, &attributes, child_argv, environ);
    setrlimit(RLIMIT_FSIZE, &unlimited);
    if (spawned != 0) {
        std::perror("posix_spawn");
        return 2;
    }
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);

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
    if (check_errors) {
        const std::string want_errors = slurp(case_dir / "stderr");
        const std::string got_errors = slurp(errors_out);
        if (want_errors != got_errors) {
            ok = false;
            report << "standard error differs:\n" << difference(want_errors, got_errors);
        }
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
        fs::remove(errors_out);
    } else {
        report << "working directory kept: " << work << "\n";
    }
    if (!ok) {
        std::cout << "scenario " << case_dir << " failed:\n" << report.str();
        return 1;
    }
    return 0;
}
