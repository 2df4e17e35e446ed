// Result-file probe: when record 3 of the result file "F05" carries the mark "QGRN" in
// columns 5-8, "markprobe.bat" gets the one command that copies "F05" to "F05exist.txt";
// otherwise it is left empty, so the batch file never copies a result file without the mark.
#include <string_view>

#include "common/console.hpp"
#include "common/ql.hpp"

int main() {
    ql::InputChannel f05 = ql::connect_input("F05");
    ql::OutputChannel bat = ql::connect_output("markprobe.bat");

    // Records 1, 2 and 3, two texts of 4 characters each; only the second of record 3 counts.
    char first[4] = {};
    char second[4] = {};
    for (int record = 1; record <= 3; ++record) {
        if (ql::read(f05, ql::on_error, "(2A4)", first, second) != ql::Outcome::normal) {
            ql::tell(ql::ReadError);
            ql::empty_file(bat);  // a failed run leaves no command behind
            ql::stop();
        }
    }

    if (std::string_view(second, sizeof second) == "QGRN")
        ql::write(bat, "(\"copy F05 F05exist.txt\")");
    else
        ql::empty_file(bat);
}
