/*
 * Runs the console dialogue of the generators and hands their results to the writers of the
 * symmetry and model files. A question is asked on the console, its answer is read free-form into
 * a variable, and an answer out of range brings up a framed message. Two of the questions loop
 * until the answer fits, while the single-try one reports the refusal to its caller. The build's
 * family and kind settle the symmetry file's name, and the kind alone the spin value passed on at
 * the end.
 */
#include "common/generator.hpp"

#include <string>

#include "common/program.hpp"
#include "common/record.hpp"

namespace ql::gen {
namespace {

void show_error_box() {
    OutputChannel& out = screen();
    write(out, "(2/,\"     **************************************************\")");
    write(out, "(\"     *** Error *** Atomic Number(Z) (1 <= Z <= 118) ***\")");
    write(out, "(\"     **************************************************\",/)");
}

// The frame is fixed but error_line goes out as given, so the caller supplies its indentation and
// side asterisks.
void show_angle_error_box(std::string_view error_line) {
    OutputChannel& out = screen();
    write(out, "(2/,\"     ***********************************************\")");
    write(out, "(A)", error_line);
    write(out, "(\"     ***********************************************\",/)");
}

// Both bounds belong to the accepted range; the test asks "above 0" first, then "above 118".
bool acceptable(std::int32_t z) { return z > 0 && !(z > 118); }

// A plain build adds nothing: family "octab6" gives "octab6.out", its spin build "octab6spin.out".
std::string symmetry_file_name(const Build& build) {
    std::string name(build.family);
    if (build.kind == BuildKind::nonspin) name += "nonspin";
    if (build.kind == BuildKind::spin) name += "spin";
    return name + ".out";
}

}  // namespace

ModelFiles connect_model_files(const Build& build) {
    OutputChannel symmetry = connect_output(symmetry_file_name(build));
    OutputChannel model = connect_output("f01");
    return {std::move(symmetry), std::move(model)};
}

void show_banner(std::string_view line) { write(screen(), "(/,A)", line); }

void show_banner(std::string_view line1, std::string_view line2) {
    write(screen(), "(/,A,/,A)", line1, line2);
}

std::int32_t ask_atomic_number(std::string_view question) {
    std::int32_t z = 0;  // a null first answer leaves 0, which is refused
    for (;;) {
        ask(question);
        // A later null answer keeps the refused number in z, so it is refused again.
        read_free(keyboard(), z);
        if (acceptable(z)) return z;
        show_error_box();
    }
}

// A null answer leaves the caller's z as it was, so a z already in range on entry would be
// accepted.
Reply ask_atomic_number_once(std::string_view question, std::int32_t& z) {
    ask(question);
    if (read_free(keyboard(), on_error, z) != Outcome::normal) {
        // The linear generators frame the message with empty lines.
        write(screen(), "(/,A,/)", ReadError);
        stop();
    }
    if (acceptable(z)) return Reply::accepted;
    show_error_box();
    return Reply::refused;
}

double ask_angle(std::string_view question, double lower, double upper,
                 std::string_view error_line) {
    double angle = 0.0;
    for (;;) {
        ask(question);
        read_free(keyboard(), angle);
        // Both bounds are excluded: with 0 and 180, an answer of 180 is asked again.
        if (lower < angle && angle < upper) return angle;
        show_angle_error_box(error_line);
    }
}

// The atoms go into both files, the header only into the symmetry file, the charges only into the
// model input.
void write_results(ModelFiles& files, const Build& build, const SymmetryHeader& header,
                   std::span<const Atom> atoms, std::span<const double> charges) {
    write_symmetry_file(files.symmetry, header, atoms);
    write_model_input(files.model, atoms, charges, build.spin(), SamplePointGenerator);
}

}  // namespace ql::gen
