// Cost per value of the real edits, each next to the std::to_chars call it is built on, one
// value a call and in runs of fields as the record writer hands them out.
// Arg 0: values read from grid text such as "0.123456E+01";
// Arg 1: computed values (16 or 17 significant digits);
// Arg 2: the values the grid tools log, read from grid text of 10^3 to 10^7 such as
// "-0.620989E+05".
#include "common/edits.hpp"

#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

namespace {

constexpr int Count = 4096;

struct Values {
    std::vector<double> text_read;
    std::vector<double> computed;
    std::vector<double> logged;
    Values() {
        std::mt19937_64 rng(42);
        std::uniform_int_distribution<int> mantissa(100000, 999999);
        std::uniform_int_distribution<int> exp10(-3, 3);
        std::uniform_int_distribution<int> logged_exp10(4, 7);
        std::uniform_int_distribution<int> sign(0, 1);
        const auto from_text = [&](int exponent) {
            char text[32];
            const int len = std::snprintf(text, sizeof text, "%s0.%dE%+03d", sign(rng) ? "-" : "",
                                          mantissa(rng), exponent);
            double v = 0;
            std::from_chars(text, text + len, v);
            return v;
        };
        for (int i = 0; i < Count; ++i) {
            text_read.push_back(from_text(exp10(rng)));
            computed.push_back(std::sin(0.7 * i) * std::pow(10.0, i % 7 - 3) + 1.0 / (i + 3));
            logged.push_back(from_text(logged_exp10(rng)));
        }
    }
};

const std::vector<double>& values(std::int64_t kind) {
    static const Values v;
    return kind == 0 ? v.text_read : kind == 1 ? v.computed : v.logged;
}

template <typename Edit>
void run(benchmark::State& state, Edit edit) {
    const std::vector<double>& v = values(state.range(0));
    char out[64];
    for (auto _ : state) {
        for (double x : v) {
            edit(out, x);
            benchmark::DoNotOptimize(out);
            benchmark::ClobberMemory();
        }
    }
    // Inverted rate: seconds per value, shown with an SI prefix (n).
    state.counters["per_value"] = benchmark::Counter(
        double(Count), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void ToCharsSci5(benchmark::State& s) {
    run(s,
        [](char* o, double x) { std::to_chars(o, o + 64, x, std::chars_format::scientific, 5); });
}
void ToCharsSci9(benchmark::State& s) {
    run(s,
        [](char* o, double x) { std::to_chars(o, o + 64, x, std::chars_format::scientific, 9); });
}
void ToCharsFixed16(benchmark::State& s) {
    run(s, [](char* o, double x) { std::to_chars(o, o + 64, x, std::chars_format::fixed, 16); });
}
void ToCharsFixed5(benchmark::State& s) {
    run(s, [](char* o, double x) { std::to_chars(o, o + 64, x, std::chars_format::fixed, 5); });
}

void FixedF10_5(benchmark::State& s) {
    run(s, [](char* o, double x) { ql::edit::fixed(o, 10, 5, x); });
}
void ExponentE14_6(benchmark::State& s) {
    run(s, [](char* o, double x) { ql::edit::exponent(o, 14, 6, x, 'E'); });
}
void ExponentD20_10(benchmark::State& s) {
    run(s, [](char* o, double x) { ql::edit::exponent(o, 20, 10, x, 'D'); });
}
void GeneralG14_6(benchmark::State& s) {
    run(s, [](char* o, double x) { ql::edit::general(o, 14, 6, x); });
}
void FreeForm(benchmark::State& s) {
    run(s, [](char* o, double x) { ql::edit::free_form(o, x); });
}

// Runs of fields through one real edit, as the grid records take them: six G14.6 to a record
// of a 3ed grid, ten E14.6 to a line of an sca grid.
void run_fields(benchmark::State& state, const ql::edit::RealEdit& edit, std::size_t per_run) {
    const std::vector<double>& v = values(state.range(0));
    std::vector<char> out(per_run * std::size_t(edit.w));
    for (auto _ : state) {
        for (std::size_t i = 0; i + per_run <= v.size(); i += per_run) {
            ql::edit::reals(out.data(), edit, v.data() + i, per_run);
            benchmark::DoNotOptimize(out.data());
            benchmark::ClobberMemory();
        }
    }
    state.counters["per_value"] = benchmark::Counter(
        double(v.size() / per_run * per_run),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
void RunsG14_6(benchmark::State& s) {
    run_fields(s, {ql::edit::RealEdit::Form::general, 'E', 14, 6}, 6);
}
void RunsE14_6(benchmark::State& s) {
    run_fields(s, {ql::edit::RealEdit::Form::exponent, 'E', 14, 6}, 10);
}

}  // namespace

BENCHMARK(ToCharsFixed5)->Arg(0)->Arg(1);
BENCHMARK(FixedF10_5)->Arg(0)->Arg(1);
BENCHMARK(ToCharsSci5)->Arg(0)->Arg(1);
BENCHMARK(ExponentE14_6)->Arg(0)->Arg(1);
BENCHMARK(GeneralG14_6)->Arg(0)->Arg(1);
BENCHMARK(ToCharsSci9)->Arg(0)->Arg(1);
BENCHMARK(ExponentD20_10)->Arg(0)->Arg(1);
BENCHMARK(ToCharsFixed16)->Arg(0)->Arg(1);
BENCHMARK(FreeForm)->Arg(0)->Arg(1)->Arg(2);
BENCHMARK(RunsG14_6)->Arg(0)->Arg(1);
BENCHMARK(RunsE14_6)->Arg(0)->Arg(1);
