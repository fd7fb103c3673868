// app::ReceiveLink on the text of a file and of standard input: the practice software's text as
// the program takes it, before the link's or the hand-over's reader sees it. The text is read to
// its end, or to one byte past the longest it reads (kHandedTextMaxBytes), and handed on without
// the white space around it; a longer one untrimmed, for the reader's own length rule to refuse.
// The reference is that rule written again: the bytes, cut and trimmed here.
//
// The input's bytes are the text, written to a file in memory (memfd) that is read once as
// standard input and once through its name (--prescription-file). An input whose first byte is
// 0x01 is made long: its third byte on, repeated to 65 535 to 65 538 bytes (as the second byte
// says), which puts it on either side of the longest length.
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Oracle.h"
#include "app/CommandLine.h"

namespace {

constexpr std::size_t kLongest = 64 * 1024;

std::string Expected(std::string_view text) {
    if (text.size() > kLongest) return std::string(text.substr(0, kLongest + 1));
    const auto blank = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };  // \t \n \v \f \r
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return std::string(text);
}

std::uint64_t shortTexts = 0, longTexts = 0;

void PrintCounts() {
    std::fprintf(stderr, "oracle: texts received up to the longest length %llu, beyond it %llu\n",
                 static_cast<unsigned long long>(shortTexts), static_cast<unsigned long long>(longTexts));
}

bool Received(const std::optional<app::THandedLink>& got, const std::string& want) {
    return got && got->Link && *got->Link == want && got->Message.empty() && got->IsText;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reference decides every text: no undecided share.
    oracle::Start("receive_link", 0);
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    if (size >= 1 && data[0] == 0x01) {
        const std::string unit = size > 2 ? text.substr(2) : std::string(" ");
        const std::size_t length = kLongest - 1 + (size > 1 ? data[1] % 4 : 0);
        text.clear();
        while (text.size() < length) text += unit;
        text.resize(length);
    }
    const int file = memfd_create("fuzz", MFD_CLOEXEC);
    if (file < 0) __builtin_trap();
    for (std::size_t written = 0; written < text.size();) {
        const ssize_t n = write(file, text.data() + written, text.size() - written);
        if (n <= 0) __builtin_trap();
        written += static_cast<std::size_t>(n);
    }
    const std::string want = Expected(text);
    ++(text.size() > kLongest ? longTexts : shortTexts);

    if (lseek(file, 0, SEEK_SET) != 0) __builtin_trap();
    if (!Received(app::ReceiveLink(app::ReadCommandLine({"-"}), file), want)) __builtin_trap();
    const std::string name = "/proc/self/fd/" + std::to_string(file);
    if (!Received(app::ReceiveLink(app::ReadCommandLine({"--prescription-file", name})), want))
        __builtin_trap();
    if (!Received(app::ReceiveLink(app::ReadCommandLine({"--prescription-file=" + name})), want))
        __builtin_trap();
    close(file);
    oracle::Decided();
    return 0;
}
