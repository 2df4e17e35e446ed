// The dialogue and the run that every point-group generator shares: its two files, the
// banner, the questions and their tests, the constants, and the writing of the results.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/atoms.hpp"
#include "common/channel.hpp"
#include "common/model_files.hpp"
#include "common/units.hpp"

namespace ql::gen {

using ql::BohrRadius;
using ql::DegreesPerRadian;

// The settings that tell the builds of one family apart.
struct Build {
    std::string_view symmetry_file;  // "<deliverable>.out"
    std::string_view banner;         // the first banner line
    std::int32_t spin;               // the Spin line of "f01": 1 in a SPIN build
};

// The generator's two output files, connected in this order at the start of the run.
struct Files {
    OutputChannel symmetry;
    OutputChannel model;
};
Files connect_files(const Build& build);

// The banner: an empty line, then its lines.
void show_banner(std::string_view line);
void show_banner(std::string_view line1, std::string_view line2);

// The question form: an empty line, three blanks, the text; the line is left open.
void ask(std::string_view question);

// An atomic number, asked until it lies in 1..118; each refusal shows the error box.
std::int32_t ask_atomic_number(std::string_view question);

// One atomic-number answer for the linear generators, which restart their dialogue on a
// refusal and end with "*** Read Error ***" on an answer that cannot be read.
enum class Reply { accepted, refused };
Reply ask_atomic_number_once(std::string_view question, std::int32_t& z);

// A distance, charge or other real value, taken as typed (it keeps `value` on a null answer).
double ask_real(std::string_view question, double value = 0.0);
float ask_single(std::string_view question, float value = 0.0f);

// An angle in degrees, asked until lower < angle < upper; a refusal shows the angle error
// box with its message line.
double ask_angle(std::string_view question, double lower, double upper,
                 std::string_view error_line);

// Writes the symmetry file, then the model input file with the build's Spin value.
void write_results(Files& files, const Build& build, const SymmetryHeader& header,
                   std::span<const Atom> atoms, std::span<const double> charges = {});

}  // namespace ql::gen
