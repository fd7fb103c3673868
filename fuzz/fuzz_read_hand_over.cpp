// form::ReadHandOver on any text, against the plain reading in ReaderReference.h: the same kind
// of text, values, fields given and message.
//
// An input is the text itself, handed over where it lies (so that a read past its end is a read
// past the input's), unless its first byte is 0x01: then the rest writes a prescription as
// lens-data records, and reading them back must give the same eight values (the reading depth
// stays the start text, the standard having no record for it). The writing puts the records in
// any order, ends each line with LF or CR LF, sets unknown records between them, blanks around
// the values and the ';', and the message frame (FS before, GS after, RS ending a record) or not.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>

#include "Oracle.h"
#include "ReaderReference.h"
#include "form/HandOver.h"

namespace {

struct TBytes {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    std::uint8_t Next() { return At < Size ? Data[At++] : 0; }
};

bool Same(const form::THandOverReading& a, const form::THandOverReading& b) {
    return a.Kind == b.Kind && a.Given == b.Given && a.Error == b.Error &&
           ref::SameLink(a.Prescription, b.Prescription);
}

std::uint64_t kinds[3], filled = 0, roundTrips = 0;

void PrintCounts() {
    std::fprintf(
        stderr,
        "oracle: texts read as no prescription %llu, as a link %llu, as lens data %llu; filled in %llu; "
        "records written and read back %llu\n",
        static_cast<unsigned long long>(kinds[0]), static_cast<unsigned long long>(kinds[1]),
        static_cast<unsigned long long>(kinds[2]), static_cast<unsigned long long>(filled),
        static_cast<unsigned long long>(roundTrips));
}

// A value as a lensmeter writes one: a sign, digits, a point, letters; a blank inside but never
// at either end, never empty and never "?".
std::string Value(TBytes& bytes) {
    static const char kAlphabet[] = "0123456789+-.,ABCDEabcde ";
    std::string value(1 + bytes.Next() % 8, '0');
    for (char& c : value) c = kAlphabet[bytes.Next() % (sizeof kAlphabet - 1)];
    if (value.front() == ' ') value.front() = '1';
    if (value.back() == ' ') value.back() = '0';
    return value;
}

void RoundTrip(TBytes bytes) {
    static const char* const kLabels[4] = {"SPH", "CYL", "AX", "ADD"};
    static const char* const kRight[4] = {"od.sph", "od.cyl", "od.ax", "od.add"};
    static const char* const kLeft[4] = {"os.sph", "os.cyl", "os.ax", "os.add"};
    static const char* const kOthers[] = {"JOB=4711", "LNAM=Doe;Doe", "DBL=", "IPD=32.0;31.5",
                                          "R=?",      "SPH2=1;2",     "A=;",  "LIND=1.60;1.60;1.60"};
    static const char* const kBlanks[] = {"", " ", "\t", "  "};
    form::TLink written;
    std::string records[4];
    for (std::size_t r = 0; r < 4; ++r) {
        const std::string right = Value(bytes), left = Value(bytes);
        ref::Member(written.Values, kRight[r]) = right;
        ref::Member(written.Values, kLeft[r]) = left;
        const std::uint8_t b = bytes.Next();
        records[r] = std::string(kLabels[r]) + "=" + kBlanks[b % 4] + right + kBlanks[b / 4 % 4] + ";" +
                     kBlanks[b / 16 % 4] + left + kBlanks[b / 64 % 4];
    }
    std::size_t order[4] = {0, 1, 2, 3};
    for (std::size_t i = 3; i > 0; --i) std::swap(order[i], order[bytes.Next() % (i + 1)]);
    const std::uint8_t frame = bytes.Next();
    std::string text = frame & 1 ? "\x1c" : "";
    for (const std::size_t r : order) {
        const std::uint8_t line = bytes.Next();
        if (line & 1) text += std::string(kOthers[line / 2 % std::size(kOthers)]) + "\r\n";
        text += records[r];
        if (frame & 2) text += '\x1e';
        text += line & 16 ? "\r\n" : "\n";
    }
    if (frame & 4) text += '\x1d';

    // In a buffer of its own exact size, as an input is.
    const std::unique_ptr<char[]> buffer(new char[text.size()]);
    std::copy(text.begin(), text.end(), buffer.get());
    const form::THandOverReading back = form::ReadHandOver(std::string_view(buffer.get(), text.size()));
    ++roundTrips;
    form::THandOverReading want;
    want.Kind = form::THandOverKind::LensData;
    want.Prescription = written;
    want.Given.fill(true);
    want.Given[8] = false;  // the reading depth
    if (!Same(back, want)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reference decides every text (it has no case it cannot tell): no undecided share.
    oracle::Start("read_hand_over", 0);
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == 0x01) {
        RoundTrip({data + 1, size - 1});
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const form::THandOverReading got = form::ReadHandOver(text);
    const form::THandOverReading want = ref::ReadHandOver(text);
    oracle::Decided();
    ++kinds[static_cast<int>(want.Kind)];
    if (want.Prescription) ++filled;
    if (!Same(got, want)) __builtin_trap();
    return 0;
}
