#pragma once
// Handing a document or an address to the program the user has registered for it.

#include <QString>

namespace platform {

/** The kinds of target, by the MIME type whose registered program opens them. */
inline const QString kPdfType = QStringLiteral("application/pdf");
inline const QString kWebType = QStringLiteral("x-scheme-handler/http");
inline const QString kMailType = QStringLiteral("x-scheme-handler/mailto");

/** Opens `target` (a file path or an address) with the program registered for `mimeType`.
    False when no program is registered or xdg-open cannot be started. The target is handed over
    as one argument, never through a shell; the program runs on its own (not waited for). */
bool OpenWithRegisteredProgram(const QString& target, const QString& mimeType);

/** The folder that holds the running program, ending with a separator. */
QString ProgramFolder();

}  // namespace platform
