#include "app/CommandLine.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <unistd.h>

#include "form/MessageText.h"
#include "texts/Texts.h"

namespace app {

namespace {

constexpr std::string_view kFileOption = "--prescription-file";
constexpr std::string_view kWhiteSpace = " \t\r\n\f\v";

/** What the descriptor gives until its end, but no more than `limit` + 1 bytes (enough to know
    that it is longer); none when reading fails. */
std::optional<std::string> ReadAtMost(int descriptor, std::size_t limit) {
    std::string text;
    char buffer[4096];
    while (text.size() <= limit) {
        const ssize_t got = read(descriptor, buffer, std::min(sizeof buffer, limit + 1 - text.size()));
        if (got == 0) return text;
        if (got < 0) {
            if (errno == EINTR) continue;
            return std::nullopt;
        }
        text.append(buffer, static_cast<std::size_t>(got));
    }
    return text;
}

std::string_view Trimmed(std::string_view text) {
    const std::size_t first = text.find_first_not_of(kWhiteSpace);
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(kWhiteSpace) - first + 1);
}

THandedLink Received(std::optional<std::string> text, std::string message) {
    if (!text) return {std::nullopt, std::move(message)};
    if (text->size() > kHandedTextMaxBytes) return {std::move(text), "", true};
    return {std::string(Trimmed(*text)), "", true};
}

}  // namespace

TCommandLine ReadCommandLine(const std::vector<std::string>& arguments) {
    if (arguments.empty()) return {};
    const std::string& first = arguments.front();
    if (first == "-") return {TLinkSource::StandardInput, ""};
    if (first == kFileOption) {
        if (arguments.size() < 2 || arguments[1].empty()) return {TLinkSource::FileNotNamed, ""};
        return {TLinkSource::File, arguments[1]};
    }
    if (first.starts_with(kFileOption) && first[kFileOption.size()] == '=') {
        const std::string name = first.substr(kFileOption.size() + 1);
        if (name.empty()) return {TLinkSource::FileNotNamed, ""};
        return {TLinkSource::File, name};
    }
    return {TLinkSource::Argument, first};
}

std::optional<THandedLink> ReceiveLink(const TCommandLine& commandLine, int standardInput) {
    switch (commandLine.Source) {
        case TLinkSource::None: return std::nullopt;
        case TLinkSource::Argument: return THandedLink{commandLine.Text, ""};
        case TLinkSource::FileNotNamed: return THandedLink{std::nullopt, texts::kLinkFileNotNamed};
        case TLinkSource::StandardInput:
            return Received(ReadAtMost(standardInput, kHandedTextMaxBytes), texts::kLinkInputUnreadable);
        case TLinkSource::File: {
            std::optional<std::string> text;
            const int file = open(commandLine.Text.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
            if (file >= 0) {
                text = ReadAtMost(file, kHandedTextMaxBytes);
                close(file);
            }
            return Received(std::move(text), form::WithParts(texts::kLinkFileUnreadable, {commandLine.Text}));
        }
    }
    return std::nullopt;
}

}  // namespace app
