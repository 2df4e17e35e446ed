// Makes the input grids of the grid benchmark in the current folder: "POT3D.sca" and
// "POT3D.3ed", each with `side` points along every axis (default 260), laid out as the grid
// tools write them. Both hold the same values, fixed by the point's place in the file: about
// 3 % lie outside [-1000, 1000] and about 2 % are negative.
//
//   ql_make_grids [side]
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

// A value in [0, 1) from the point number, spread evenly (a 64-bit mix of n).
double spread(std::uint64_t n) {
    n += 0x9E3779B97F4A7C15u;
    n = (n ^ (n >> 30)) * 0xBF58476D1CE4E5B9u;
    n = (n ^ (n >> 27)) * 0x94D049BB133111EBu;
    n ^= n >> 31;
    return static_cast<double>(n >> 11) * 0x1.0p-53;
}

double value(std::uint64_t n) {
    const double u = spread(n);
    if (u < 0.015) return 1000.0 + 4000.0 * (u / 0.015);             // above the range
    if (u < 0.030) return -1000.0 - 4000.0 * ((u - 0.015) / 0.015);  // below the range
    if (u < 0.035) return -1000.0 * ((u - 0.030) / 0.005);           // negative, in range
    return 1000.0 * ((u - 0.035) / 0.965);                           // positive, in range
}

// Writes `count` values from point number `first` on, `per_line` to a line.
void write_values(std::FILE* f, std::uint64_t first, int count, int per_line) {
    char line[16 * 12];
    int used = 0;
    for (int i = 0; i < count; ++i) {
        used += std::snprintf(line + used, sizeof line - std::size_t(used), "%14.6E",
                              value(first + std::uint64_t(i)));
        if ((i + 1) % per_line == 0 || i + 1 == count) {
            line[used++] = '\n';
            std::fwrite(line, 1, std::size_t(used), f);
            used = 0;
        }
    }
}

std::FILE* create(const char* name) {
    std::FILE* f = std::fopen(name, "wb");
    if (f == nullptr) {
        std::perror(name);
        std::exit(1);
    }
    return f;
}

void finish(std::FILE* f, const char* name) {
    if (std::fclose(f) != 0) {
        std::perror(name);
        std::exit(1);
    }
}

}  // namespace

int main(int argc, char** argv) {
    const int side = argc > 1 ? std::atoi(argv[1]) : 260;
    if (side < 1 || side > 260) {
        std::fprintf(stderr, "usage: ql_make_grids [side], side from 1 to 260\n");
        return 2;
    }
    const std::uint64_t rows = std::uint64_t(side) * std::uint64_t(side);

    // sca: the counts and three carried values, then one row of `side` values per line group.
    std::FILE* sca = create("POT3D.sca");
    std::fprintf(sca, "%5d%5d%5d%10.5f%10.5f%10.5f\n", side, side, side, 0.1, 0.1, 0.1);
    for (std::uint64_t r = 0; r < rows; ++r) write_values(sca, r * std::uint64_t(side), side, 10);
    finish(sca, "POT3D.sca");

    // 3ed: title, six carried values, the counts, then one record of `side` values each.
    std::FILE* ed = create("POT3D.3ed");
    std::fprintf(ed, "POTENTIAL\n%8.5f %8.5f %8.5f  %7.4f  %7.4f  %7.4f\n%5d %5d %5d\n", 0.0, 0.0,
                 0.0, 26.0, 26.0, 26.0, side, side, side);
    for (std::uint64_t r = 0; r < rows; ++r) write_values(ed, r * std::uint64_t(side), side, 6);
    finish(ed, "POT3D.3ed");
}
