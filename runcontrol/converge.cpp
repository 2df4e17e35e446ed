// Convergence reporter: record 1 of the convergence file "F06Z" turned into the batch file
// "converge.bat", a status box and, once VORN has converged or reached the cycle limit, the
// copy command that saves "F06Z" under the name of the outcome. The builds differ only in the
// cycle limit, QL_CYCLE_LIMIT.
#include <cstdint>
#include <string_view>

#include "common/console.hpp"
#include "common/ql.hpp"

#ifndef QL_CYCLE_LIMIT
#error "QL_CYCLE_LIMIT, the cycle limit of the build, is not set"
#endif

namespace {

constexpr std::int32_t CycleLimit = QL_CYCLE_LIMIT;
constexpr std::string_view ConvergedWord = " Converged";

}  // namespace

int main() {
    ql::InputChannel f06z = ql::connect_input("F06Z");
    ql::OutputChannel bat = ql::connect_output("converge.bat");

    std::int32_t ncyc = 0;
    char word[10] = {};
    if (ql::read(f06z, ql::on_error, "(I5,10A)", ncyc, word) != ql::Outcome::normal) {
        ql::tell(ql::ReadError);
        ql::empty_file(bat);  // a failed run leaves no command behind
        ql::stop();
    }

    if (std::string_view(word, sizeof word) == ConvergedWord) {
        ql::write(bat, "(\"echo ******************************************************\")");
        ql::write(bat, "(\"echo ** (( Congratulations! )) VORN has been converged! ***\")");
        ql::write(bat, "(\"echo *** \",I3,\" cycles of VORN were performed in the total.***\")",
                  ncyc);
        ql::write(bat, "(\"echo ******************************************************\")");
        ql::write(bat, "(\"copy F06Z convd.txt\")");
    } else if (ncyc >= CycleLimit) {
        ql::write(bat, "(\"echo ***********************************************\")");
        ql::write(bat, "(\"echo ** VORN was not converged after all though   **\")");
        ql::write(bat, "(\"echo ** it was performed \",I3,\" cycles in the total. **\")", ncyc);
        ql::write(bat, "(\"echo ***********************************************\")");
        ql::write(bat, "(\"copy F06Z notconv.txt\")");
    } else {
        ql::write(bat, "(\"echo ********************************************************\")");
        ql::write(bat, "(\"echo *** VORN has not been converged yet                  ***\")");
        ql::write(bat, "(\"echo *** though it was performed \",I3,\" cycles in the total. ***\")",
                  ncyc);
        ql::write(bat, "(\"echo ********************************************************\")");
    }
}
