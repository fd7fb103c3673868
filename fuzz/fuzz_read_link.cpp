// form::ReadLink on any text, against the plain reading in ReaderReference.h: the same values and
// kind, or the same message (the part it blames, the missing name, the longest length).
//
// An input is the link's text itself, handed over where it lies (so that a read past its end is
// a read past the input's), unless its first byte is 0x01: then the rest writes a prescription as
// a link, and reading it back must give the same nine texts and kind (or, past the longest
// length, the message that the link is too long). The writing escapes '%' and '&' always and any
// other character of a name or a value as the bytes say (upper or lower case hexadecimal), puts
// the parts in any order, with empty parts between them and a '#' before them or not.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <numeric>
#include <string>

#include "Oracle.h"
#include "ReaderReference.h"
#include "form/Link.h"

namespace {

/** The input's bytes one by one, zeros once they run out. */
struct TBytes {
    const std::uint8_t* Data;
    std::size_t Size;
    std::size_t At = 0;
    std::uint8_t Next() { return At < Size ? Data[At++] : 0; }
};

std::string Escaped(std::string_view text, TBytes& bytes) {
    static const char kUpper[] = "0123456789ABCDEF", kLower[] = "0123456789abcdef";
    std::string out;
    for (const char c : text) {
        const std::uint8_t how = bytes.Next();
        if (c != '%' && c != '&' && how % 4 != 0) {
            out += c;
            continue;
        }
        const char* hex = how & 4 ? kLower : kUpper;
        const auto u = static_cast<unsigned char>(c);
        out += '%';
        out += hex[u / 16];
        out += hex[u % 16];
    }
    return out;
}

std::uint64_t linksRead = 0, refused = 0, roundTrips = 0, tooLong = 0;

void PrintCounts() {
    std::fprintf(stderr,
                 "oracle: links read %llu, refused %llu; written and read back %llu, of them too long %llu\n",
                 static_cast<unsigned long long>(linksRead), static_cast<unsigned long long>(refused),
                 static_cast<unsigned long long>(roundTrips), static_cast<unsigned long long>(tooLong));
}

void RoundTrip(TBytes bytes) {
    form::TLink written;
    std::string parts[10];
    for (std::size_t i = 0; i < 9; ++i) {
        std::string value(bytes.Next() % 16, '\0');
        for (char& c : value) c = static_cast<char>(bytes.Next());
        ref::Member(written.Values, ref::kLinkNames[i]) = value;
        parts[i] = Escaped(ref::kLinkNames[i], bytes) + "=" + Escaped(value, bytes);
    }
    std::size_t count = 9;
    if (const std::uint8_t kind = bytes.Next() % 4; kind < 3) {
        written.Kind = ref::kKindOf[kind];
        parts[count++] = Escaped("kind", bytes) + "=" + Escaped(ref::kKindNames[kind], bytes);
    }
    std::size_t order[10];
    std::iota(order, order + count, std::size_t{0});
    for (std::size_t i = count - 1; i > 0; --i) std::swap(order[i], order[bytes.Next() % (i + 1)]);
    const std::uint8_t frame = bytes.Next();
    std::string link = frame & 1 ? "#" : "";
    for (std::size_t i = 0; i < count; ++i) {
        if (i > 0) link += frame & 2 && i % 3 == 0 ? "&&" : "&";
        link += parts[order[i]];
    }
    if (frame & 4) link += '&';

    // In a buffer of its own exact size, as an input is.
    const std::unique_ptr<char[]> text(new char[link.size()]);
    std::copy(link.begin(), link.end(), text.get());
    const form::TLinkReading back = form::ReadLink(std::string_view(text.get(), link.size()));
    ++roundTrips;
    const std::size_t hash = frame & 1 ? 1 : 0;
    if (link.size() - hash > ref::kLinkLongest) {
        ++tooLong;
        if (back.Link || back.Error != ref::Message(texts::kLinkTooLong, "400")) __builtin_trap();
        return;
    }
    if (!back.Error.empty() || !ref::SameLink(back.Link, written)) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The reference decides every text (it has no case it cannot tell): no undecided share.
    oracle::Start("read_link", 0);
    std::atexit(PrintCounts);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 0 && data[0] == 0x01) {
        RoundTrip({data + 1, size - 1});
        return 0;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const form::TLinkReading got = form::ReadLink(text);
    const form::TLinkReading want = ref::ReadLink(text);
    oracle::Decided();
    ++(want.Link ? linksRead : refused);
    if (!ref::SameLink(got.Link, want.Link) || got.Error != want.Error) __builtin_trap();
    return 0;
}
