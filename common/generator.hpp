// What the point-group generators share: their builds, their two files, the banner, the
// atomic-number and angle questions with their error boxes, and the writing of the results.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/atoms.hpp"
#include "common/channel.hpp"
#include "common/console.hpp"
#include "common/model_files.hpp"
#include "common/units.hpp"

namespace ql::gen {

// The builds of a family: plain, NON-SPIN and SPIN; only the SPIN build writes Spin 1.
enum class BuildKind : std::uint8_t { plain, nonspin, spin };

// The first banner line of each build of a family; a build the family does not have is
// left empty.
struct Banners {
    std::string_view plain = {};
    std::string_view nonspin = {};
    std::string_view spin = {};
};

// One build of a family. The deliverable is named after the family and the build
// ("octab6", "octab6nonspin", "octab6spin"), its symmetry file after the deliverable.
struct Build {
    std::string_view family;
    BuildKind kind;
    std::string_view banner;  // the first banner line

    std::int32_t spin() const { return kind == BuildKind::spin ? 1 : 0; }
};

// The generator's two output files, connected in this order at the start of the run.
struct ModelFiles {
    OutputChannel symmetry;
    OutputChannel model;
};
ModelFiles connect_model_files(const Build& build);

// The banner: an empty line, then its lines.
void show_banner(std::string_view line);
void show_banner(std::string_view line1, std::string_view line2);

// An atomic number, asked until it lies in 1..118; each refusal shows the error box.
std::int32_t ask_atomic_number(std::string_view question);

// One atomic-number answer for the linear generators, which restart their dialogue on a
// refusal and end with "*** Read Error ***" on an answer that cannot be read.
enum class Reply { accepted, refused };
Reply ask_atomic_number_once(std::string_view question, std::int32_t& z);

// An angle in degrees, asked until lower < angle < upper; a refusal shows the angle error
// box with its message line.
double ask_angle(std::string_view question, double lower, double upper,
                 std::string_view error_line);

// Writes the symmetry file, then the model input file with the build's Spin value.
void write_results(ModelFiles& files, const Build& build, const SymmetryHeader& header,
                   std::span<const Atom> atoms, std::span<const double> charges = {});

}  // namespace ql::gen
