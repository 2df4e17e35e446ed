// Fuzz target of the line splitter and the fixed-field reader. The first two bytes of an
// input choose the run, the rest is the content of the file (or of the console input):
//   byte 0, bit 0     the channel is the console
//   byte 0, bit 1     the lines arrive in pieces (one piece per read of the device)
//   byte 0, bits 2-7  the size of a piece, 1 to 64 bytes
//   byte 1, bits 0-6  the first of the layouts that the reads take in turn
//   byte 1, bit 7     the reads have no branches, so that their first fault is fatal
//
// First every line is read as one text of a record's width and held against the rules of a
// line (LF or CR LF ends it, Ctrl-Z ends the file or the record, at most 1024 characters, a
// last line without an end); then the same bytes are read with the layouts of the programs.
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "common/record.hpp"
#include "tests/fuzz/fuzz_support.hpp"

namespace {

using ql::Branches;
using ql::InputChannel;
using ql::Outcome;

constexpr std::size_t RecordWidth = InputChannel::MaxRecord;
constexpr char CtrlZ = 26;

// What reading the next line must give.
struct Expected {
    enum Kind { record, end, too_long } kind;
    std::string_view text;  // record: its characters
    // too_long with a Ctrl-Z in the first 1025 characters: the Ctrl-Z ends the record (or the
    // input) before the line is over.
    bool CtrlZ = false;
};

// The next line of `rest`, which it leaves behind that line; nothing after an end or a line
// that is too long is predicted.
Expected next_expected(std::string_view& rest, bool console) {
    if (rest.empty()) return {Expected::end, {}};
    const std::size_t lf = rest.find('\n');
    std::string_view line = rest.substr(0, lf);
    rest.remove_prefix(lf == std::string_view::npos ? rest.size() : lf + 1);
    if (lf != std::string_view::npos && !line.empty() && line.back() == '\r')
        line.remove_suffix(1);  // only a CR right before the LF belongs to the line end
    const std::size_t z = line.find(CtrlZ);
    if (line.size() > RecordWidth) return {Expected::too_long, line.substr(0, z), z <= RecordWidth};
    if (z == std::string_view::npos) return {Expected::record, line};
    rest = {};  // the Ctrl-Z ends the file
    if (z == 0 || console) return {Expected::end, {}};
    return {Expected::record, line.substr(0, z)};
}

// The text read by (A): the line's characters, then blanks to the record's width.
bool holds(const char (&got)[RecordWidth], std::string_view text) {
    static const std::string blanks(RecordWidth, ' ');
    return std::memcmp(got, text.data(), text.size()) == 0 &&
           std::memcmp(got + text.size(), blanks.data(), RecordWidth - text.size()) == 0;
}

void check_lines(InputChannel& in, std::string_view bytes, bool console) {
    static char line[RecordWidth];
    for (;;) {
        const Expected e = next_expected(bytes, console);
        const Outcome o = ql::read(in, ql::on_error_end, "(A)", line);
        switch (e.kind) {
            case Expected::record:
                QL_FUZZ_CHECK(o == Outcome::normal && holds(line, e.text));
                continue;
            case Expected::end:
                QL_FUZZ_CHECK(o == Outcome::end);
                QL_FUZZ_CHECK(ql::read(in, ql::on_error_end, "(A)", line) == Outcome::error);
                return;
            case Expected::too_long:
                if (e.CtrlZ)
                    QL_FUZZ_CHECK(e.text.empty() || console
                                      ? o == Outcome::end
                                      : o == Outcome::normal && holds(line, e.text));
                else
                    QL_FUZZ_CHECK(o == Outcome::error);
                return;
        }
    }
}

// One read by each layout that the programs read with, into variables of its kinds.
Outcome read_layout(InputChannel& in, Branches b, unsigned which) {
    static std::int32_t i[16];
    static double d[9];
    static float f[4];
    static char a1[1], a1b[1], a1c[1], a1d[1], a2[2], a3[3], a4[4], a4b[4], a5[5], a5b[5], a5c[5],
        a5d[5], a6[6], a9[9], a10[10], a19[19];
    switch (which % 24) {
        case 0:
            return ql::read(in, b, "(2I5,A6,A5,3F13.5,F10.5)", i[0], i[1], a6, a5, d[0], d[1], d[2],
                            d[3]);
        case 1:
            return ql::read(in, b, "(I1,2X,I2,3X,I2,1X,I4,6X,F9.5,21X,F9.5)", i[0], i[1], i[2],
                            i[3], f[0], f[1]);
        case 2:
            return ql::read(in, b, "(I1,I2,1X,I2,I4,1X,F9.5,11X,F9.5,2X,F9.5,11X,F9.5,1X)", i[0],
                            i[1], i[2], i[3], std::span<float>(f, 4));
        case 3: return ql::read(in, b, "(3I5,3F10.5)", i[0], i[1], i[2], std::span<double>(d, 3));
        case 4: return ql::read(in, b, "(A9)", a9);
        case 5: return ql::read(in, b, "(3(F8.5,1X),1X,2(F7.4,2X),F7.4)", std::span<double>(d, 6));
        case 6: return ql::read(in, b, "(2(I5,1X),I5)", i[0], i[1], i[2]);
        case 7: return ql::read(in, b, "(2/,28X,I2,/)", i[0]);
        case 8: return ql::read(in, b, "(I1,/)", i[0]);
        case 9: return ql::read(in, b, "(2/,11X,A1,/)", a1);
        case 10: return ql::read(in, b, "(10X,A)", a19);
        case 11: return ql::read(in, b, "(16X,A,19X,A,19X,A,7X,A)", a1, a1b, a1c, a1d);
        case 12: return ql::read(in, b, "(3D20.10,I5)", d[0], d[1], d[2], i[0]);
        case 13: return ql::read(in, b, "(3D20.10,2X,I3)", d[0], d[1], d[2], i[0]);
        case 14: return ql::read(in, b, "(5X,I3,7(7X,I3))", std::span<std::int32_t>(i, 8));
        case 15: return ql::read(in, b, "(2X,I4)", i[0]);
        case 16: return ql::read(in, b, "(2X,I4,1X,A2,2X,3F12.6)", i[0], a2, d[0], d[1], d[2]);
        case 17: return ql::read(in, b, "(1X,3A)", a3);
        case 18: return ql::read(in, b, "(2X,I3,1X,I4,3F10.5)", i[0], i[1], d[0], d[1], d[2]);
        case 19: return ql::read(in, b, "(2A4)", a4, a4b);
        case 20: return ql::read(in, b, "(I5,10A)", i[0], a10);
        case 21:
            return ql::read(in, b,
                            "(F8.1,1X,I4,1X,A5,1X,A5,4X,I4,1X,A5,1X,A5,1X,F6.3,2X,F7.1,1X,F8.1)",
                            d[0], i[0], a5, a5b, i[1], a5c, a5d, d[1], d[2], d[3]);
        // More variables than fields: the walk goes on at the reversion point on new lines.
        case 22: return ql::read(in, b, "(5X,I3,7(7X,I3))", std::span<std::int32_t>(i, 16));
        default:  // two records of the layout, the second reached by reversion
            return ql::read(in, b, "(3I5,3F10.5)", std::span<std::int32_t>(i, 3),
                            std::span<float>(f, 3), std::span<std::int32_t>(i + 3, 3),
                            std::span<double>(d, 3));
    }
}

void check_layouts(InputChannel& in, unsigned plan) {
    const Branches b = (plan & 0x80) != 0 ? Branches::none : ql::on_error_end;
    bool after_end = false;
    for (unsigned step = 0; step < 16; ++step) {
        const std::optional<Outcome> o = ql::fuzz::branched_read(
            ql::fuzz::Reader::fixed_field, b, after_end,
            [&](Branches with) { return read_layout(in, with, plan + step); });
        if (!o || after_end) return;
        after_end = *o == Outcome::end;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 2) return 0;
    static ql::fuzz::MemoryInput file(false), console(true);
    const bool at_console = (data[0] & 1) != 0;
    const bool in_pieces = (data[0] & 2) != 0;
    const std::size_t piece = 1 + (data[0] >> 2);
    const std::span<const std::uint8_t> bytes(data + 2, size - 2);
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());

    // The lines as they arrive; the layouts read the bytes as a file holds them.
    InputChannel& in = (at_console ? console : file).load(bytes);
    if (in_pieces) {
        InputChannel lines = ql::fuzz::piecewise_input(bytes, piece, at_console);
        check_lines(lines, text, at_console);
    } else {
        check_lines(in, text, at_console);
        in.rewind();
    }
    check_layouts(in, data[1]);
    return 0;
}
