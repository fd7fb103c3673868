#pragma once
// The document information of a PDF that Qt wrote: Qt 6.4 sets only the title and the creator,
// and always stamps the current time.

#include <QByteArray>
#include <QString>
#include <optional>

namespace docs {

struct TPdfInfo {
    QString Title, Author, Subject, Creator, Producer;
    QString Language = QStringLiteral("nl-NL");
};

/** Rewrites the document information of a PDF as Qt wrote it (one cross-reference section):
    title, author, subject, creator and producer; a creation date only when SOURCE_DATE_EPOCH
    gives one, so that two builds of the same sources give the same bytes; and the language of
    the text in the catalogue. Qt 6.4 has no setter for the author, the subject or the language
    and always stamps the current time, hence this step. Returns nothing when the file is not
    laid out as expected. */
std::optional<QByteArray> SetPdfDocumentInfo(const QByteArray& pdf, const TPdfInfo& info);

}  // namespace docs
