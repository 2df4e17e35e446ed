// The two files a model is handed over in: the model input file ("f01", "F01.QL",
// "F01xyz.out") and the generators' symmetry file ("<deliverable>.out").
#pragma once

#include <cstdint>
#include <span>

#include "common/atoms.hpp"
#include "common/channel.hpp"

namespace ql {

// Sample Point values of the writers.
inline constexpr std::int32_t SamplePointGenerator = 20000;
inline constexpr std::int32_t SamplePointConverter = 0;
inline constexpr std::int32_t SamplePointTransformer = 99999;

// The whole model input file: atom table (angstrom positions), charge table with the
// charges of classes 1 to charges.size(), and the Unit, Spin, M.P. and Sample Point lines.
void write_model_input(OutputChannel& file, std::span<const Atom> atoms,
                       std::span<const double> charges, std::int32_t spin,
                       std::int32_t sample_point);

// The fixed header of a molecule type: its component flags and dimension markers
// (the component count is their number).
struct SymmetryHeader {
    std::span<const std::int32_t> flags;
    std::span<const std::int32_t> markers;
};

// The whole symmetry file: the header, then one line per atom with its bohr position and class.
void write_symmetry_file(OutputChannel& file, const SymmetryHeader& header,
                         std::span<const Atom> atoms);

}  // namespace ql
