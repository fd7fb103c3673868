#pragma once
// The command line: where the practice software's prescription comes from. It may hand the link
// (form/Link.h) over as the one argument, which every user of the computer can read (ps,
// /proc/PID/cmdline), or privately: in a file of the user's own (--prescription-file FILE) or on
// standard input (-).

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace app {

/** Where the link comes from. */
enum class TLinkSource {
    None,           // no argument: the window starts empty
    Argument,       // the first argument is the link itself
    File,           // --prescription-file FILE, or --prescription-file=FILE
    StandardInput,  // -
    FileNotNamed,   // --prescription-file without a file's name
};

struct TCommandLine {
    TLinkSource Source = TLinkSource::None;
    std::string Text;  // the link (Argument) or the file's name (File)
};

/** The program's arguments after its name (Qt has taken out its own). The first one decides; any
    further ones are left alone, as ever. Anything but the two options is a link, so an argument
    that the program does not know gives the link's message instead of stopping the program. */
TCommandLine ReadCommandLine(const std::vector<std::string>& arguments);

/** A file or standard input is read no further than this: no link comes near it (a link has at
    most form::kLinkMaxLength characters). */
inline constexpr std::size_t kHandedTextMaxBytes = 64 * 1024;

/** A link handed over, or the message that says why none could be read. */
struct THandedLink {
    std::optional<std::string> Link;
    std::string Message;
    /** Read from a file or standard input: a text handed over, which may be lens-data records
        as well as the link's text (form/HandOver.h); an argument is a link alone. */
    bool IsText = false;
};

/** The link from where `commandLine` says, none without one. A file (read once, never written,
    left where it is) or the input (the descriptor `standardInput`, read to its end) gives its text
    without the white space around it; a text longer than kHandedTextMaxBytes is handed on
    untrimmed, for the link's own length rule to refuse. */
std::optional<THandedLink> ReceiveLink(const TCommandLine& commandLine, int standardInput = 0);

}  // namespace app
