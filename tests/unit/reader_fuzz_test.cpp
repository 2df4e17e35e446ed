// Random input through every reader: whatever the bytes, a read ends in one of its three
// outcomes and never touches memory it does not own (the sanitizer build checks that).
#include <random>
#include <string>

#include "common/ql.hpp"
#include "tests/unit/test_support.hpp"

namespace {

// An empty fixture; the base supplies put_file and the place for in.txt, which is written anew in
// each round.
class ReaderFuzz : public ql::test::InTempDir {};

// Gives 0 to 3000 bytes. About one in 21 is an arbitrary byte, the others come from the alphabet,
// so that many fields get past the first character before something is wrong.
std::string random_input(std::mt19937& rng) {
    // Digits, signs, exponent letters, separators, quotes, line ends and Ctrl-Z (\x1a): the
    // characters that steer the readers.
    static const std::string alphabet = "0123456789+-.,/*' \t\r\nEeDdQqTtF()x\x1a";
    std::uniform_int_distribution<int> length(0, 3000);
    // Both bounds are included in the range, hence the size less one.
    std::uniform_int_distribution<int> pick(0, int(alphabet.size()) - 1);
    std::uniform_int_distribution<int> wild(0, 20);
    std::string s(std::size_t(length(rng)), ' ');
    for (char& c : s) c = wild(rng) == 0 ? char(rng() & 0xff) : alphabet[std::size_t(pick(rng))];
    return s;
}

TEST_F(ReaderFuzz, EveryReadEndsInAnOutcome) {
    // A fixed seed repeats the same inputs from run to run, so a failing round can be found again.
    std::mt19937 rng(20261221);
    for (int round = 0; round < 400; ++round) {
        put_file("in.txt", random_input(rng));
        ql::InputChannel in = ql::connect_input("in.txt");
        std::int32_t i[4] = {};
        double d[4] = {};
        float f[2] = {};
        char t[6];
        // Sixty steps take the six reads in turn ten times on one channel, so a read starts
        // wherever a different kind of read left off.
        for (int step = 0; step < 60; ++step) {
            ql::Outcome o;
            switch (step % 6) {
                case 0: o = ql::read_free(in, ql::on_error_end, std::span<double>(d)); break;
                case 1: o = ql::read_free(in, ql::on_error_end, i[0], d[0], t, f[0]); break;
                case 2:
                    o = ql::read(in, ql::on_error_end, "(2I3,F8.3,A6,/,D10.3)", i[0], i[1], d[0], t,
                                 d[1]);
                    break;
                case 3:
                    o = ql::read(in, ql::on_error_end, "(3(F5.1,2X),I2)", std::span<double>(d),
                                 i[2]);
                    break;
                case 4: o = ql::read(in, ql::on_error_end, "(A,F6.3,F7.1)", t, f[0], f[1]); break;
                default: o = ql::read_free(in, ql::on_error_end, std::span<std::int32_t>(i)); break;
            }
            ASSERT_TRUE(o == ql::Outcome::normal || o == ql::Outcome::error ||
                        o == ql::Outcome::end);
            // A read past the end would be an error from here on; going back to record 1 keeps the
            // remaining steps reading data.
            if (o == ql::Outcome::end) ql::rewind(in);
        }
    }
}

}  // namespace
