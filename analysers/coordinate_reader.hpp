// The atoms of a finished calculation, as the result file "F05" holds them: the atomic
// numbers near the top of the file and the coordinate block (one record per atom, position
// in bohr and class number) further on. Shared by the structure and atom group file writers.
#pragma once

#include <array>
#include <cstdint>

#include "common/channel.hpp"
#include "common/limits.hpp"
#include "common/record.hpp"

namespace ql::analysers {

// Atoms 1 to nat of the block sit at index 0 to nat - 1 of every array.
struct CoordinateBlock {
    static constexpr std::size_t Capacity = MaxAtoms;     // records read at most
    static constexpr std::int32_t MaxNat = MaxAtoms - 1;  // atoms used at most
    std::int32_t nat = 0;
    std::array<double, Capacity> x{}, y{}, z{};  // bohr
    std::array<std::int32_t, Capacity> neq{};    // class number, as read
    std::array<std::int32_t, Capacity> atomic_number{};
};

// Reads "F05" from its current position until a record holds k1, k2, k3 and k4 (exactly,
// letter case counts) in columns 17, 37, 57 and 65. Found: returns true, n has grown by the
// number of records before that record, and the file stands right after it. Not found (the
// end of the file, or a record that cannot be read): the console messages, and false.
bool FindAtomRecord(InputChannel& f05, char k1, char k2, char k3, char k4, std::int32_t& n);

// Finds the coordinate block (its first record has D in columns 17, 37 and 57 and the class
// number 1), reads it with the caller's record layout (three D20.10 and the class number) up
// to the first record whose class number is 0, then the atomic-number records, all into
// `block`. When the block is missing or breaks off the program ends here, with nothing written.
void ReadCoordinateBlock(InputChannel& f05,
                         const LayoutFor<double, double, double, std::int32_t>& record,
                         CoordinateBlock& block);

}  // namespace ql::analysers
