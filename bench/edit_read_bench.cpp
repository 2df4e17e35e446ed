// read_double over grid-like free-form tokens, against std::from_chars over the same text.
#include "common/edits.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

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

}  // namespace

BENCHMARK(BM_read_double);
BENCHMARK(BM_from_chars);
BENCHMARK(BM_read_double_d_letter);
