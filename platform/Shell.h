#pragma once
// Handing a document or an address to the program the user has registered for it.

#include <QByteArray>
#include <QString>
#include <functional>

namespace platform {

/** The kinds of target, by the MIME type whose registered program opens them. */
inline const QString kPdfType = QStringLiteral("application/pdf");
inline const QString kWebType = QStringLiteral("x-scheme-handler/http");
inline const QString kMailType = QStringLiteral("x-scheme-handler/mailto");

/** How long the desktop's helpers get, in milliseconds; a test shortens them. */
struct TShellTimes {
    /** For xdg-mime to say which program opens a type. A helper that takes longer is ended,
        together with everything it started. xdg-mime is a shell script: on a busy machine it
        takes seconds, and the window never waits for it meanwhile. */
    int AnswerMs = 30000;
    /** A failure that xdg-open reports within this time is a failed start of the registered
        program; after it the program runs on its own and is no longer watched. */
    int StartMs = 10000;
};

/** Opens `target` (a file path or an address) with the program registered for `mimeType`,
    without waiting: `done` is called once, later, from the event loop. `done(false)` when no
    program is registered, the desktop does not answer in time, or xdg-open cannot be started or
    reports a failure within TShellTimes::StartMs (a registered program that is missing or fails
    at once); `done(true)` when xdg-open has succeeded or is still running by then. The target is
    handed over as one argument, never through a shell. The opened program is neither waited for
    nor ended: it goes on when this program ends. */
void OpenWithRegisteredProgram(const QString& target, const QString& mimeType,
                               std::function<void(bool opened)> done, const TShellTimes& times = {});

/** The folder that holds the running program, ending with a separator. Its name keeps the bytes
    the file system has, also where they are not valid in the locale's encoding (see
    DecodeFileName). */
QString ProgramFolder();

/** A file name from the file system. Bytes that the locale's encoding cannot read are kept as
    the code points U+DC80..U+DCFF (one per byte), so that EncodeFileName gives the same bytes
    back; QFile::decodeName would turn them into U+FFFD and lose the name. */
QString DecodeFileName(const QByteArray& bytes);

/** The bytes of a name made by DecodeFileName (or any other text). */
QByteArray EncodeFileName(const QString& name);

/** The name as a person reads it: kept bytes are shown as U+FFFD. */
QString DisplayFileName(const QString& name);

}  // namespace platform
