// Structure file "F05.TEL" from the atoms of the result file "F05": a fixed preamble, one
// record per atom with its element symbol and its position in angstrom, a fixed closing.
#include <array>

#include "analysers/coordinate_reader.hpp"
#include "common/elements.hpp"
#include "common/ql.hpp"
#include "common/units.hpp"

namespace {

// The structure file knows the elements up to Ds (110); other atomic numbers get Unknown.
constexpr std::int32_t LastElement = 110;
constexpr std::array<char, 2> Unknown = {'?', '?'};

ql::analysers::CoordinateBlock atoms;

}  // namespace

int main() {
    ql::InputChannel f05 = ql::connect_input("F05");
    ql::OutputChannel tel = ql::connect_output("F05.TEL");

    // The class number from columns 63-65.
    ql::analysers::ReadCoordinateBlock(f05, "(3D20.10,2X,I3)", atoms);
    const std::int32_t nat = atoms.nat;

    constexpr std::int32_t MaxNat = ql::analysers::CoordinateBlock::MaxNat;
    double x[MaxNat], y[MaxNat], z[MaxNat];
    std::array<char, 2> symbol[MaxNat];
    for (std::int32_t i = 0; i < nat; ++i) {
        x[i] = ql::BohrRadius * atoms.x[i];
        y[i] = ql::BohrRadius * atoms.y[i];
        z[i] = ql::BohrRadius * atoms.z[i];
        const std::int32_t number = atoms.atomic_number[i];
        symbol[i] = number >= 1 && number <= LastElement
                        ? ql::element_symbol(number, ql::Justify::left)
                        : Unknown;
    }

    ql::write(tel, "(\"  1\",2I3)", nat, nat);
    ql::write(tel, "(\"QL-Lambda F05.telk *** TELK: FROM RESULT FILE ***\")");
    ql::write(tel, "(F6.3,6X,F6.3,6X,F6.3,6X,F6.2,6X,F6.2,6X,F6.2)", 1.0, 1.0, 1.0, 90.0, 90.0,
              90.0);
    ql::write(tel, "(8I3)", 1, 0, 1, 0, 0, 0, 0, 0);
    ql::write(tel, "(8X,4F4.1,8X,4F4.1,8X,4F4.1)", 0.0, 1.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0, 0.0, 0.0,
              0.0, 1.0);
    // Twelve values a record: ceil(NAT / 12) records.
    std::int32_t nl = nat / 12 + 1;
    if (nat - 12 * (nl - 1) == 0) nl = nl - 1;
    for (std::int32_t k = 0; k < nl; ++k)
        ql::write(tel,
                  "(\"0.00030.00030.00030.00030.00030.00030.00030.00030.00030.00030.00030.0003\")");
    for (std::int32_t i = 0; i < nat; ++i)
        ql::write(tel, "(1X,I3,A2,12X,3F8.5)", i + 1, std::string_view(symbol[i].data(), 2), x[i],
                  y[i], z[i]);
    ql::write(tel, "(F3.1,9X,F3.1)", 3.2f, 3.2f);
    ql::write(tel, "(3/)");
}
