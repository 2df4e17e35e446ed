// Structure file "F05.TEL" from the atoms of the result file "F05": a fixed preamble, one
// record per atom with its element symbol and its position in angstrom, a fixed closing.
#include "analysers/coordinate_reader.hpp"
#include "common/units.hpp"
#include "common/ql.hpp"

namespace {

// Element symbols by atomic number 1 to 110, one-letter symbols followed by a blank.
constexpr char Symbols[110][2] = {
    {'H', ' '}, {'H', 'e'}, {'L', 'i'}, {'B', 'e'}, {'B', ' '}, {'C', ' '}, {'N', ' '}, {'O', ' '},
    {'F', ' '}, {'N', 'e'}, {'N', 'a'}, {'M', 'g'}, {'A', 'l'}, {'S', 'i'}, {'P', ' '}, {'S', ' '},
    {'C', 'l'}, {'A', 'r'}, {'K', ' '}, {'C', 'a'}, {'S', 'c'}, {'T', 'i'}, {'V', ' '}, {'C', 'r'},
    {'M', 'n'}, {'F', 'e'}, {'C', 'o'}, {'N', 'i'}, {'C', 'u'}, {'Z', 'n'}, {'G', 'a'}, {'G', 'e'},
    {'A', 's'}, {'S', 'e'}, {'B', 'r'}, {'K', 'r'}, {'R', 'b'}, {'S', 'r'}, {'Y', ' '}, {'Z', 'r'},
    {'N', 'b'}, {'M', 'o'}, {'T', 'c'}, {'R', 'u'}, {'R', 'h'}, {'P', 'd'}, {'A', 'g'}, {'C', 'd'},
    {'I', 'n'}, {'S', 'n'}, {'S', 'b'}, {'T', 'e'}, {'I', ' '}, {'X', 'e'}, {'C', 's'}, {'B', 'a'},
    {'L', 'a'}, {'C', 'e'}, {'P', 'r'}, {'N', 'd'}, {'P', 'm'}, {'S', 'm'}, {'E', 'u'}, {'G', 'd'},
    {'T', 'b'}, {'D', 'y'}, {'H', 'o'}, {'E', 'r'}, {'T', 'm'}, {'Y', 'b'}, {'L', 'u'}, {'H', 'f'},
    {'T', 'a'}, {'W', ' '}, {'R', 'e'}, {'O', 's'}, {'I', 'r'}, {'P', 't'}, {'A', 'u'}, {'H', 'g'},
    {'T', 'l'}, {'P', 'b'}, {'B', 'i'}, {'P', 'o'}, {'A', 't'}, {'R', 'n'}, {'F', 'r'}, {'R', 'a'},
    {'A', 'c'}, {'T', 'h'}, {'P', 'a'}, {'U', ' '}, {'N', 'p'}, {'P', 'u'}, {'A', 'm'}, {'C', 'm'},
    {'B', 'k'}, {'C', 'f'}, {'E', 's'}, {'F', 'm'}, {'M', 'd'}, {'N', 'o'}, {'L', 'r'}, {'R', 'f'},
    {'D', 'b'}, {'S', 'g'}, {'B', 'h'}, {'H', 's'}, {'M', 't'}, {'D', 's'},
};
// The symbol of an atomic number without an element in the table.
constexpr char Unknown[2] = {'?', '?'};

}  // namespace

int main() {
    ql::InputChannel f05 = ql::connect_input("F05");
    ql::OutputChannel tel = ql::connect_output("F05.TEL");

    // The class number from columns 63-65.
    const ql::analysers::CoordinateBlock& atoms =
        ql::analysers::ReadCoordinateBlock(f05, "(3D20.10,2X,I3)");
    const std::int32_t nat = atoms.nat;

    double x[999], y[999], z[999];
    const char* symbol[999];
    for (std::int32_t i = 0; i < nat; ++i) {
        x[i] = ql::BohrRadius * atoms.x[i];
        y[i] = ql::BohrRadius * atoms.y[i];
        z[i] = ql::BohrRadius * atoms.z[i];
        const std::int32_t number = atoms.atomic_number[i];
        symbol[i] = number >= 1 && number <= 110 ? Symbols[number - 1] : Unknown;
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
        ql::write(tel, "(1X,I3,A2,12X,3F8.5)", i + 1, std::string_view(symbol[i], 2), x[i], y[i],
                  z[i]);
    ql::write(tel, "(F3.1,9X,F3.1)", 3.2f, 3.2f);
    ql::write(tel, "(3/)");
}
