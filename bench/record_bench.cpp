// Whole reads and writes through the record layer, against the conversions they need:
// free-form reading of lines of doubles, and writing records of E14.6 fields; and the grid
// tools' record writes, one write per grid record of 80 values.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "common/ql.hpp"

namespace {

// Each line is ten 14-character fields plus CR LF, 142 bytes, so the text is 284,000 bytes. That
// exceeds the 262,144-byte block of InputChannel, so one pass over the file needs more than one
// refill.
constexpr int Lines = 2000;
constexpr int PerLine = 10;

// A grid-like text: lines of ten values in E14.6 form.
const std::string& grid_text() {
    // Built once, on the first call, from a fixed seed, so both reading benchmarks parse the same
    // text.
    static const std::string text = [] {
        std::mt19937_64 rng(7);
        std::uniform_real_distribution<double> value(-1e3, 1e3);
        std::string t;
        char field[32];
        for (int i = 0; i < Lines; ++i) {
            for (int k = 0; k < PerLine; ++k) {
                // The longest value, such as -9.999999E+02, takes 13 characters, so at least one
                // blank separates neighbouring fields.
                std::snprintf(field, sizeof field, "%14.6E", value(rng));
                t += field;
            }
            t += "\r\n";
        }
        return t;
    }();
    return text;
}

// The file is written on the first call. The temporary stream closes at the end of its statement,
// so the content is complete before the name is handed out; the process id keeps concurrent runs
// apart.
const char* grid_file() {
    static const std::string name = [] {
        std::string n = "/tmp/ql_record_bench_" + std::to_string(::getpid()) + ".txt";
        std::ofstream(n, std::ios::binary) << grid_text();
        return n;
    }();
    return name.c_str();
}

void BM_ReadFreeLines(benchmark::State& state) {
    ql::InputChannel in = ql::connect_input(grid_file());
    double row[PerLine];
    for (auto _ : state) {
        // Drops the buffered block and the end-of-file state, so each pass reads the file again
        // from its first line.
        ql::rewind(in);
        for (int i = 0; i < Lines; ++i) ql::read_free(in, std::span<double>(row));
        benchmark::DoNotOptimize(row);
    }
    // Items are single values, not lines or records, here and in the other benchmarks, which makes
    // their rates comparable.
    state.SetItemsProcessed(state.iterations() * Lines * PerLine);
}
BENCHMARK(BM_ReadFreeLines);

void BM_FromCharsLines(benchmark::State& state) {
    const std::string& text = grid_text();
    double v = 0;
    for (auto _ : state) {
        const char* p = text.data();
        const char* end = p + text.size();
        while (p < end) {
            while (p < end && (*p == ' ' || *p == '\r' || *p == '\n')) ++p;
            if (p == end) break;
            // from_chars skips no leading blanks, hence the loop above. Where it finds no number
            // it returns p unmoved, so the text must hold only numbers, blanks and line ends for
            // this loop to advance.
            p = std::from_chars(p, end, v).ptr;
            benchmark::DoNotOptimize(v);
        }
    }
    state.SetItemsProcessed(state.iterations() * Lines * PerLine);
}
BENCHMARK(BM_FromCharsLines);

// 1040 values make 104 lines of ten or 13 grid records of 80. The trip through to_string rounds
// each to six decimals.
std::vector<double> values() {
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> value(-1e3, 1e3);
    std::vector<double> v(1040);
    for (double& x : v) x = std::strtod(std::to_string(value(rng)).c_str(), nullptr);
    return v;
}

void BM_WriteRecordsE14_6(benchmark::State& state) {
    const std::vector<double> v = values();
    ql::OutputChannel out = ql::connect_output("/dev/null");
    // One call carries all 1040 values, so the cost of a write is spread over 104 records.
    for (auto _ : state) ql::write(out, "(10E14.6)", std::span<const double>(v));
    state.SetItemsProcessed(state.iterations() * std::int64_t(v.size()));
}
BENCHMARK(BM_WriteRecordsE14_6);

// One write per record of 80 values, as the grid tools write their grids.
template <class Write>
void write_grid_records(benchmark::State& state, Write write) {
    const std::vector<double> v = values();
    // A view of the first 80 values; v must outlive the loop that writes them.
    const std::span<const double> record(v.data(), 80);
    ql::OutputChannel out = ql::connect_output("/dev/null");
    for (auto _ : state) write(out, record);
    state.SetItemsProcessed(state.iterations() * std::int64_t(record.size()));
}

void BM_WriteGridRecords3ed(benchmark::State& state) {
    write_grid_records(state, [](ql::OutputChannel& out, std::span<const double> record) {
        // Six to a line, 80 values give 13 full lines and one of two values.
        ql::write(out, "(6G14.6)", record);
    });
}
BENCHMARK(BM_WriteGridRecords3ed);

void BM_WriteGridRowsSca(benchmark::State& state) {
    write_grid_records(state, [](ql::OutputChannel& out, std::span<const double> row) {
        // 80 values use 8 of the 26 groups; a full 260-value row would use them all.
        ql::write(out, ql::on_error, "(26(10E14.6,/))", row);
    });
}
BENCHMARK(BM_WriteGridRowsSca);

// The grid tools' logs: a replaced value in the free form, and with its indices.
std::vector<double> logged_values() {
    std::mt19937_64 rng(13);
    std::uniform_real_distribution<double> mantissa(0.1, 1.0);
    // With the mantissa, magnitudes run from 1e3 to 1e7, outside the range of values().
    std::uniform_int_distribution<int> exp10(4, 7);
    std::vector<double> v(1040);
    for (double& x : v) {
        char text[32];
        std::snprintf(text, sizeof text, "%.6E",
                      (rng() % 2 ? -1 : 1) * mantissa(rng) * std::pow(10.0, exp10(rng)));
        x = std::strtod(text, nullptr);
    }
    return v;
}

void BM_WriteFreeLog(benchmark::State& state) {
    const std::vector<double> v = logged_values();
    ql::OutputChannel out = ql::connect_output("/dev/null");
    // Every value is a write of its own, so one iteration makes 1040 of them.
    for (auto _ : state)
        for (const double x : v) ql::write_free(out, x);
    state.SetItemsProcessed(state.iterations() * std::int64_t(v.size()));
}
BENCHMARK(BM_WriteFreeLog);

void BM_WriteIndexedLog(benchmark::State& state) {
    const std::vector<double> v = logged_values();
    ql::OutputChannel out = ql::connect_output("/dev/null");
    for (auto _ : state) {
        for (std::int32_t i = 0; i < std::int32_t(v.size()); ++i) {
            // The largest i, 1039, gives j = 346, so all three indices fit their five columns.
            const std::int32_t j = i / 3;
            ql::write(out, "(3I5,E14.6)", i, j, j, v[std::size_t(i)]);
        }
    }
    state.SetItemsProcessed(state.iterations() * std::int64_t(v.size()));
}
BENCHMARK(BM_WriteIndexedLog);

// The bare conversion, without channel or format. Precision 5 means six significant digits:
// 123.456789 becomes 1.23457e+02.
void BM_ToCharsE14_6(benchmark::State& state) {
    const std::vector<double> v = values();
    char buffer[64];
    for (auto _ : state)
        for (const double x : v)
            benchmark::DoNotOptimize(
                std::to_chars(buffer, buffer + 64, x, std::chars_format::scientific, 5));
    state.SetItemsProcessed(state.iterations() * std::int64_t(v.size()));
}
BENCHMARK(BM_ToCharsE14_6);

}  // namespace
