#include "analysers/coordinate_reader.hpp"

#include <span>

#include "common/console.hpp"
#include "common/ql.hpp"

namespace ql::analysers {

bool FindAtomRecord(InputChannel& f05, char k1, char k2, char k3, char k4, std::int32_t& n) {
    char c17[1], c37[1], c57[1], c65[1];
    for (;;) {
        const Outcome outcome =
            read(f05, on_error_end, "(16X,A,19X,A,19X,A,7X,A)", c17, c37, c57, c65);
        if (outcome != Outcome::normal) {
            tell_not_found(outcome);
            n = n - 1;
            return false;
        }
        n = n + 1;
        if (c17[0] == k1 && c37[0] == k2 && c57[0] == k3 && c65[0] == k4) {
            n = n - 1;
            return true;
        }
    }
}

void ReadCoordinateBlock(InputChannel& f05,
                         const LayoutFor<double, double, double, std::int32_t>& record,
                         CoordinateBlock& block) {
    char text[5];

    std::int32_t n = 0;
    if (!FindAtomRecord(f05, 'D', 'D', 'D', '1', n)) stop();

    // Back to the key record; the records before it were read without fault just now.
    rewind(f05);
    for (std::int32_t k = 0; k < n; ++k) read(f05, "(A)", text);

    // The block up to its end record, the first one whose class number reads 0.
    std::int32_t nat = 0;
    for (std::size_t i = 0; i < CoordinateBlock::Capacity; ++i) {
        const Outcome outcome =
            read(f05, on_error_end, record, block.x[i], block.y[i], block.z[i], block.neq[i]);
        if (outcome != Outcome::normal) stop_not_found(outcome);
        nat = nat + 1;
        if (block.neq[i] == 0) break;
    }
    // Without an end record among them, the last of the records read is not used either.
    block.nat = nat - 1;

    rewind(f05);
    for (int k = 0; k < 4; ++k) read(f05, "(A)", text);

    // Eight atomic numbers a record, by position, for as many records as the atoms need.
    const std::span<std::int32_t> numbers(block.atomic_number);
    for (std::int32_t k = 1;; ++k) {
        read(f05, "(5X,I3,7(7X,I3))", numbers.subspan(std::size_t(8 * (k - 1)), 8));
        if (block.nat - 8 * k <= 0) break;
    }
}

}  // namespace ql::analysers
