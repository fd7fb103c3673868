#include "docs/PdfInfo.h"

#include <QDateTime>
#include <QList>
#include <QRegularExpression>
#include <QTimeZone>
#include <map>

namespace docs {
namespace {

QByteArray PdfText(const QString& s) {  // a PDF text string: UTF-16BE with its byte-order mark
    QByteArray hex = "<FEFF";
    for (QChar ch : s) hex += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

}  // namespace

std::optional<QByteArray> SetPdfDocumentInfo(const QByteArray& pdf, const TPdfInfo& info) {
    const qsizetype startxref = pdf.lastIndexOf("startxref");
    if (startxref < 0) return std::nullopt;
    bool ok = false;
    const qsizetype xref =
        pdf.mid(startxref + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong(&ok);
    if (!ok || xref <= 0 || xref >= startxref || !pdf.mid(xref).startsWith("xref")) return std::nullopt;
    const qsizetype trailer = pdf.indexOf("trailer", xref);
    if (trailer < 0) return std::nullopt;
    const QList<QByteArray> lines = pdf.mid(xref, trailer - xref).split('\n');
    const QList<QByteArray> head = lines.value(1).trimmed().split(' ');
    const int first = head.value(0).toInt(), count = head.value(1).toInt();
    if (head.size() != 2 || first != 0 || count <= 0 || lines.size() < 2 + count) return std::nullopt;

    static const QRegularExpression infoRef(QStringLiteral(R"(/Info (\d+) 0 R)"));
    static const QRegularExpression rootRef(QStringLiteral(R"(/Root (\d+) 0 R)"));
    const QString trailerText = QString::fromLatin1(pdf.mid(trailer, startxref - trailer));
    const auto infoMatch = infoRef.match(trailerText), rootMatch = rootRef.match(trailerText);
    if (!infoMatch.hasMatch() || !rootMatch.hasMatch()) return std::nullopt;
    const int infoObject = infoMatch.captured(1).toInt(), rootObject = rootMatch.captured(1).toInt();

    std::map<qsizetype, int> objectAt;  // offset -> object number, for the objects in use
    for (int i = 0; i < count; ++i) {
        const QByteArray entry = lines[2 + i].trimmed();
        if (entry.endsWith(" n")) objectAt[entry.left(10).toLongLong()] = i;
    }
    if (objectAt.empty()) return std::nullopt;

    QByteArray dictionary = "<<\n/Title " + PdfText(info.Title) + "\n/Author " + PdfText(info.Author) +
                            "\n/Subject " + PdfText(info.Subject) + "\n/Creator " + PdfText(info.Creator) +
                            "\n/Producer " + PdfText(info.Producer) + "\n";
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    const qlonglong seconds = epoch.toLongLong(&ok);
    if (ok && seconds >= 0) {
        const QByteArray date =
            "(D:" +
            QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc()).toString("yyyyMMddHHmmss").toLatin1() +
            "Z)";
        dictionary += "/CreationDate " + date + "\n/ModDate " + date + "\n";
    }
    dictionary += ">>";

    QByteArray out = pdf.left(objectAt.begin()->first);
    std::map<int, qsizetype> newOffset;
    for (auto it = objectAt.begin(); it != objectAt.end(); ++it) {
        const auto next = std::next(it);
        QByteArray object = pdf.mid(it->first, (next == objectAt.end() ? xref : next->first) - it->first);
        const QByteArray opening = QByteArray::number(it->second) + " 0 obj\n";
        if (!object.startsWith(opening)) return std::nullopt;
        if (it->second == infoObject) {
            object = opening + dictionary + "\nendobj\n";
        } else if (it->second == rootObject) {
            if (!object.contains("/Type /Catalog") || object.indexOf("<<") < 0) return std::nullopt;
            object.insert(object.indexOf("<<") + 2, "\n/Lang (" + info.Language.toLatin1() + ")");
        }
        newOffset[it->second] = out.size();
        out += object;
    }
    const qsizetype newXref = out.size();
    out += "xref\n0 " + QByteArray::number(count) + "\n";
    for (int i = 0; i < count; ++i) {
        QByteArray entry = lines[2 + i].trimmed();
        if (newOffset.count(i))
            entry = QByteArray::number(newOffset[i]).rightJustified(10, '0') + entry.mid(10);
        out += entry + " \n";
    }
    out += pdf.mid(trailer, startxref - trailer);
    out += "startxref\n" + QByteArray::number(newXref) + "\n%%EOF\n";
    return out;
}

}  // namespace docs
