// Fuzz target of the free-form reader. The first byte of an input chooses the run, the rest
// is the content of the file (or of the console input) that is read:
//   bits 0-3  values per read of the comparison below, 1 to 16
//   bit 4     the channel is the console (a Ctrl-Z anywhere in a line ends the input)
//   bits 5-7  which lists of variables the mixed reads take, and in which order
// The second byte gives the branches of the first four mixed reads, two bits each.
//
// Each input is read three times as the same sequence of reads, into doubles, single-precision
// reals and integers: a number that reads as an integer reads as the same double, and a single
// is the double rounded. Then a mix of reads into integers, reals and texts with every
// combination of branches checks how each outcome reaches the caller.
#include <algorithm>
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>

#include "common/record.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

using ql::Branches;
using ql::InputChannel;
using ql::Outcome;

constexpr std::size_t MaxValues = 16;
constexpr int MaxReads = 8;

// The outcomes and values of one sequence of reads of one type.
template <class T>
struct Sequence {
    Outcome outcome[MaxReads] = {};
    T values[MaxReads][MaxValues] = {};
    int reads = 0;
};

// Reads until the end (at most MaxReads reads), each read into the first n of the same
// variables, which start at 3 and are not cleared between reads.
template <class T>
void read_sequence(InputChannel& in, std::size_t n, Sequence<T>& s) {
    T values[MaxValues];
    std::fill(values, values + MaxValues, T(3));
    for (s.reads = 0; s.reads < MaxReads;) {
        const Outcome o = ql::read_free(in, ql::on_error_end, std::span<T>(values, n));
        std::copy(values, values + MaxValues, s.values[s.reads]);
        s.outcome[s.reads++] = o;
        if (o == Outcome::end) {
            // Once the end was met, the next read is past it: an error.
            QL_FUZZ_CHECK(ql::read_free(in, ql::on_error_end, values[0]) == Outcome::error);
            break;
        }
    }
}

bool beyond_single(const Sequence<double>& d, int r, std::size_t n) {
    for (std::size_t k = 0; k < n; ++k)
        if (std::fabs(d.values[r][k]) > FLT_MAX) return true;
    return false;
}

void compare_types(InputChannel& in, std::size_t n) {
    static Sequence<double> d;
    static Sequence<float> f;
    static Sequence<std::int32_t> i;
    in.rewind();
    read_sequence(in, n, d);
    in.rewind();
    read_sequence(in, n, f);
    in.rewind();
    read_sequence(in, n, i);

    // Singles: the same outcomes, each value the double rounded to single precision. Only a
    // double beyond the largest single can make the single's read an error instead (such
    // values written with a D or Q exponent are rounded; they are not compared).
    for (int r = 0; r < d.reads && r < f.reads; ++r) {
        if (d.outcome[r] != f.outcome[r]) {
            QL_FUZZ_CHECK(f.outcome[r] == Outcome::error && beyond_single(d, r, n));
            break;
        }
        if (d.outcome[r] != Outcome::normal) break;
        for (std::size_t k = 0; k < n; ++k) {
            const double v = d.values[r][k];
            if (std::fabs(v) <= FLT_MAX)
                QL_FUZZ_CHECK(std::bit_cast<std::uint32_t>(f.values[r][k]) ==
                              std::bit_cast<std::uint32_t>(static_cast<float>(v)));
        }
    }
    // Integers: every integer is also a real number of the same value.
    for (int r = 0; r < i.reads && r < d.reads; ++r) {
        if (i.outcome[r] == Outcome::error) break;
        QL_FUZZ_CHECK(d.outcome[r] == i.outcome[r]);
        if (i.outcome[r] == Outcome::end) break;
        for (std::size_t k = 0; k < n; ++k)
            QL_FUZZ_CHECK(d.values[r][k] == static_cast<double>(i.values[r][k]));
    }
}

// The mixed reads: a console answer, a grid record, a list of every kind, texts.
Outcome read_list(InputChannel& in, Branches b, unsigned list) {
    static double d[4];
    static float f[3];
    static std::int32_t i[4];
    static char t1[1], t6[6], t9[9];
    switch (list % 6) {
        case 0: return ql::read_free(in, b, d[0]);
        case 1: return ql::read_free(in, b, std::span<double>(d));
        case 2: return ql::read_free(in, b, i[0], d[1], t6, f[0]);
        case 3: return ql::read_free(in, b, std::span<std::int32_t>(i));
        case 4: return ql::read_free(in, b, t1, t9);
        default: return ql::read_free(in, b, std::span<float>(f), i[1]);
    }
}

void mixed_reads(InputChannel& in, unsigned plan, unsigned branch_bits) {
    constexpr Branches choices[] = {ql::on_error_end, ql::on_error, ql::on_end, Branches::none};
    in.rewind();
    bool after_end = false;
    bool rewound = false;
    for (unsigned step = 0; step < 12; ++step) {
        const Branches b = step < 4 ? choices[(branch_bits >> (2 * step)) & 3] : ql::on_error_end;
        const std::optional<Outcome> o = ql::fuzz::branched_read(
            ql::fuzz::Reader::free_form, b, after_end,
            [&](Branches with) { return read_list(in, with, plan + step); });
        if (!o) return;
        if (after_end) {
            if (rewound) return;
            in.rewind();  // from the first line again, once
            rewound = true;
            after_end = false;
            continue;
        }
        after_end = *o == Outcome::end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static ql::fuzz::MemoryInput file(false), console(true);
    const unsigned control = data[0];
    ql::fuzz::MemoryInput& input = (control & 0x10) != 0 ? console : file;
    InputChannel& in = input.load({data + 2, size - 2});
    compare_types(in, 1 + (control & 0x0f));
    mixed_reads(in, control >> 5, data[1]);
    return 0;
}
