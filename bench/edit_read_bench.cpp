// Reading numbers: read_double over grid-like tokens, and free-form reads of whole grid files
// (lines of E14.6 and of G14.6 fields), each against std::from_chars over the same text.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "common/edits.hpp"
#include "common/ql.hpp"

namespace {

// A few thousand tokens in the shapes the grid files use.
const std::vector<std::string>& grid_tokens() {
    static const std::vector<std::string> tokens = [] {
        std::mt19937_64 rng(12345);
        std::uniform_real_distribution<double> mantissa(-1.0, 1.0);
        std::uniform_int_distribution<int> exponent(-12, 12);
        std::vector<std::string> out;
        char buf[64];
        for (int i = 0; i < 4096; ++i) {
            const double v = mantissa(rng) * std::pow(10.0, exponent(rng));
            switch (i % 3) {
                case 0: std::snprintf(buf, sizeof buf, "%.6E", v); break;   // -1.234567E+02
                case 1: std::snprintf(buf, sizeof buf, "%.12E", v); break;  // -1.234567890123E-02
                default:
                    std::snprintf(buf, sizeof buf, "%.1f", mantissa(rng) * 100);
                    break;  // 12.5
            }
            out.emplace_back(buf);
        }
        return out;
    }();
    return tokens;
}

// Shows the time per value ("per_value") beside the time per pass over all tokens.
void per_value(benchmark::State& state, std::size_t values) {
    state.counters["per_value"] = benchmark::Counter(
        static_cast<double>(values),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_read_double(benchmark::State& state) {
    const auto& tokens = grid_tokens();
    for (auto _ : state) {
        for (const auto& t : tokens) {
            double v;
            benchmark::DoNotOptimize(ql::edit::read_double(t, 0, v));
            benchmark::DoNotOptimize(v);
        }
    }
    per_value(state, tokens.size());
}

void BM_from_chars(benchmark::State& state) {
    const auto& tokens = grid_tokens();
    for (auto _ : state) {
        for (const auto& t : tokens) {
            double v;
            benchmark::DoNotOptimize(std::from_chars(t.data(), t.data() + t.size(), v));
            benchmark::DoNotOptimize(v);
        }
    }
    per_value(state, tokens.size());
}

// The same tokens through the general path: a D exponent letter instead of E.
void BM_read_double_d_letter(benchmark::State& state) {
    std::vector<std::string> tokens = grid_tokens();
    for (auto& t : tokens)
        if (const auto e = t.find('E'); e != std::string::npos) t[e] = 'D';
    for (auto _ : state) {
        for (const auto& t : tokens) {
            double v;
            benchmark::DoNotOptimize(ql::edit::read_double(t, 0, v));
            benchmark::DoNotOptimize(v);
        }
    }
    per_value(state, tokens.size());
}

// A grid file as the grid tools write it: records of `PerRecord` values in E14.6 or G14.6
// fields, six to a line. Values of grid magnitudes (1e-9 to 1e3), of either sign.
constexpr int GridRecords = 400;
constexpr int PerRecord = 60;

enum class Fields { e14_6, g14_6 };

struct GridFile {
    std::string name;
    explicit GridFile(Fields fields) {
        name = "/tmp/ql_edit_read_bench_" + std::to_string(::getpid()) +
               (fields == Fields::e14_6 ? "_e.txt" : "_g.txt");
        std::mt19937_64 rng(99);
        std::uniform_real_distribution<double> exponent(-9.0, 3.0);
        std::vector<double> record(PerRecord);
        ql::OutputChannel out = ql::connect_output(name);
        for (int r = 0; r < GridRecords; ++r) {
            for (double& v : record) v = std::pow(10.0, exponent(rng)) * (rng() % 2 ? -1 : 1);
            if (fields == Fields::e14_6)
                ql::write(out, "(6E14.6)", std::span<const double>(record));
            else
                ql::write(out, "(6G14.6)", std::span<const double>(record));
        }
    }
    ~GridFile() { std::remove(name.c_str()); }
};

const std::string& grid_file(Fields fields) {
    static const GridFile e(Fields::e14_6), g(Fields::g14_6);
    return fields == Fields::e14_6 ? e.name : g.name;
}

// Each record by one free-form read, as the grid tools read them.
void read_free_grid(benchmark::State& state, Fields fields) {
    ql::InputChannel in = ql::connect_input(grid_file(fields));
    std::vector<double> record(PerRecord);
    for (auto _ : state) {
        ql::rewind(in);
        for (int r = 0; r < GridRecords; ++r) ql::read_free(in, std::span<double>(record));
        benchmark::DoNotOptimize(record.data());
    }
    per_value(state, GridRecords * PerRecord);
}

// The same text in memory: skip blanks and line ends, call from_chars.
void from_chars_grid(benchmark::State& state, Fields fields) {
    std::ifstream file(grid_file(fields), std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    for (auto _ : state) {
        const char* p = text.data();
        const char* const end = p + text.size();
        double v = 0;
        for (;;) {
            while (p != end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
            if (p == end) break;
            p = std::from_chars(p, end, v).ptr;
            benchmark::DoNotOptimize(v);
        }
    }
    per_value(state, GridRecords * PerRecord);
}

void BM_read_free_E14_6(benchmark::State& state) { read_free_grid(state, Fields::e14_6); }
void BM_from_chars_E14_6(benchmark::State& state) { from_chars_grid(state, Fields::e14_6); }
void BM_read_free_G14_6(benchmark::State& state) { read_free_grid(state, Fields::g14_6); }
void BM_from_chars_G14_6(benchmark::State& state) { from_chars_grid(state, Fields::g14_6); }

}  // namespace

BENCHMARK(BM_read_free_E14_6);
BENCHMARK(BM_from_chars_E14_6);
BENCHMARK(BM_read_free_G14_6);
BENCHMARK(BM_from_chars_G14_6);
BENCHMARK(BM_read_double);
BENCHMARK(BM_from_chars);
BENCHMARK(BM_read_double_d_letter);
