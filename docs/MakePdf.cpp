// Turns one of the reference documents (Markdown) into the PDF that is installed beside the
// program. What the text shows as a number comes from the program's own calculation:
//   {{slaboff SOD COD AxOD AddOD SOS COS AxOS AddOS DEPTH KIND}}  the advice (KIND standaard,
//       tegengesteld or beide), as the calculator window shows it
//   {{voorbeeld LABEL SOD COD AxOD AddOD SOS COS AxOS AddOS DEPTH}}  the vertical powers, their
//       difference and the imbalance of a worked example, marked in the advice chart as LABEL
//   {{sterktefactor F VERTEXMM}}  the power factor of a lens of F dioptres
//   {{figuur KIND ARGS | caption}}  a figure with its numbered caption (see Figures.h)
//   {{ref KIND}}  "figuur N", the number of that figure
//   <!-- onderwerp: ... -->  the subject in the PDF's document information
// Values are written with decimal commas, as in the text.
//
// The pages get a running title and page numbers; a heading, a line ending in ":" and a figure
// always share their page with what follows them.
//
//   MakePdf SOURCE.md OUTPUT.pdf
#include <QAbstractTextDocumentLayout>
#include <QDateTime>
#include <QFile>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHashFunctions>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTextList>
#include <QTimeZone>
#include <cstdio>
#include <map>
#include <optional>

#include "Figures.h"
#include "ui/Maker.h"
#include "calc/NumberText.h"
#include "calc/SlabOff.h"

namespace {

const QString kTextFamily = QStringLiteral("Liberation Sans");
const QString kSymbolFamily = QStringLiteral("DejaVu Sans");  // has the ballot box ☐
const QChar kTickBox(0x2610);

// ---- the computed texts ----

std::optional<calc::TPrescriptionTexts> Texts(const QStringList& nine) {
    if (nine.size() < 9) return std::nullopt;
    // The values come eye by eye, in the shape of the prescription texts.
    calc::TPrescriptionTexts t;
    int i = 0;
    for (calc::TEyePrescriptionTexts* eye : {&t.OD, &t.OS})
        for (std::string* field : {&eye->Sphere, &eye->Cylinder, &eye->Axis, &eye->Addition})
            *field = nine[i++].toStdString();
    t.ReadingDepth = nine[i].toStdString();
    return t;
}

QString Example(const QStringList& args, QString& error) {
    const auto t = args.size() == 10 ? Texts(args) : std::nullopt;
    if (!t) {
        error = "an example needs ten values";
        return {};
    }
    const QString kindText = args[9];
    const calc::TSlabOffKind kind = kindText == "beide"          ? calc::skBoth
                                    : kindText == "tegengesteld" ? calc::skOpposite
                                                                 : calc::skStandard;
    const calc::TSlabOffOutcome out = calc::ComputeSlabOff(*t, kind, ",");
    if (!out.Ok()) {
        error = "the example does not compute: " + args.join(' ');
        return {};
    }
    const calc::TSlabOffResult& r = *out.Result;
    return QStringLiteral("OD **%1\u00a0Δ %2**, OS **%3\u00a0Δ %4**; commentaar: *%5*")
        .arg(QString::fromStdString(r.PrismODText), QString::fromStdString(r.BaseOD),
             QString::fromStdString(r.PrismOSText), QString::fromStdString(r.BaseOS),
             QString::fromStdString(r.Comment));
}

/** The sentence of a worked example, and its mark for the advice chart. */
QString WorkedExample(const QStringList& args, docs::TExampleMark& mark, QString& error) {
    const auto t = args.size() == 10 ? Texts(args.mid(1)) : std::nullopt;
    const auto number = [](const QString& s) { return calc::ParseDecimal(s.toStdString(), ","); };
    if (!t) {
        error = "a worked example needs a label and nine values";
        return {};
    }
    calc::TEyePrescription eyes[2];
    for (int e = 0; e < 2; ++e) {
        const auto s = number(args[1 + 4 * e]), c = number(args[2 + 4 * e]), a = number(args[3 + 4 * e]),
                   add = number(args[4 + 4 * e]);
        if (!s || !c || !a || !add) {
            error = "a value of the worked example is no number: " + args.join(' ');
            return {};
        }
        eyes[e] = {*s, *c, *a, *add};
    }
    bool overflow = false;
    const double od = calc::VerticalNearPower(eyes[0], overflow);
    const double os = calc::VerticalNearPower(eyes[1], overflow);
    const calc::TSlabOffOutcome out = calc::ComputeSlabOff(*t, calc::skStandard, ",");
    if (overflow || !out.Ok()) {
        error = "the worked example does not compute: " + args.join(' ');
        return {};
    }
    const calc::TSlabOffResult& r = *out.Result;
    const std::string& total = r.PrismOD >= r.PrismOS ? r.PrismODText : r.PrismOSText;
    mark = {"Vb. " + args[0], r.PrismOD + r.PrismOS, QString::fromStdString(total) + " Δ"};
    // a number and its unit stay on one line
    return QStringLiteral(
               "De verticale sterktes bij nabij zijn %1\u00a0D (OD) en %2\u00a0D (OS), het verschil "
               "is %3\u00a0D en de onbalans %4\u00a0Δ.")
        .arg(docs::PowerText(od), docs::PowerText(os), docs::PowerText(std::fabs(od - os)).remove('+'),
             QString::fromStdString(total));
}

/** Replaces every match of `pattern` in `text` by what `make` returns; false on an error. */
template <typename Make>
bool ReplaceAll(QString& text, const QRegularExpression& pattern, Make make, QString& error) {
    qsizetype from = 0;
    for (auto m = pattern.match(text); m.hasMatch(); m = pattern.match(text, from)) {
        const QString replacement = make(m);
        if (!error.isEmpty()) return false;
        text.replace(m.capturedStart(), m.capturedLength(), replacement);
        from = m.capturedStart() + replacement.size();
    }
    return true;
}

// ---- the PDF file ----

struct TPdfInfo {
    QString Title, Author, Subject, Creator, Producer;
    QString Language = QStringLiteral("nl-NL");
};

QByteArray PdfText(const QString& s) {  // a PDF text string: UTF-16BE with its byte-order mark
    QByteArray hex = "<FEFF";
    for (QChar ch : s) hex += QByteArray::number(ch.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + ">";
}

/** Rewrites the document information of a PDF as Qt wrote it (one cross-reference section):
    title, author, subject, creator and producer; a creation date only when SOURCE_DATE_EPOCH
    gives one, so that two builds of the same sources give the same bytes; and the language of
    the text in the catalogue. Qt 6.4 has no setter for the author, the subject or the language
    and always stamps the current time, hence this step. Returns nothing when the file is not
    laid out as expected. */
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

// ---- the layout ----

bool EndsWithColon(const QTextBlock& block) { return block.text().trimmed().endsWith(':'); }

/** The page on which the first or the last line of `block` lies. */
int PageOf(const QTextDocument& doc, const QTextBlock& block, bool lastLine) {
    const QRectF rect = doc.documentLayout()->blockBoundingRect(block);
    const QTextLayout* layout = block.layout();
    double y = rect.top();
    if (layout->lineCount() > 0) {
        const QTextLine line = layout->lineAt(lastLine ? layout->lineCount() - 1 : 0);
        y += line.y() + line.height() / 2;  // a moved line starts on the boundary, give or take a rounding
    }
    return static_cast<int>(y / doc.pageSize().height());
}

bool Empty(const QTextBlock& b) { return b.text().trimmed().isEmpty(); }

/** The page on which line `index` of `block` lies. */
int PageOfLine(const QTextDocument& doc, const QTextBlock& block, int index) {
    const QTextLine line = block.layout()->lineAt(index);
    const double y = doc.documentLayout()->blockBoundingRect(block).top() + line.y() + line.height() / 2;
    return static_cast<int>(y / doc.pageSize().height());
}

/** Moves to the next page a list item that would run over a page's foot, and a heading, a line
    ending in ":" or a figure when what follows it starts there, together with the headings
    right above it. */
void KeepTogether(QTextDocument& doc, const QSet<int>& figureBlocks, const QSet<int>& listItems) {
    const auto blank = [&](const QTextBlock& b) {
        return Empty(b) && !figureBlocks.contains(b.blockNumber());
    };
    const auto keeps = [&](const QTextBlock& b) {
        return b.blockFormat().headingLevel() > 0 || EndsWithColon(b) ||
               figureBlocks.contains(b.blockNumber());
    };
    // the block that has to start a page so that `b` stands with what belongs to it; none if none
    const auto startOfPage = [&](const QTextBlock& b) -> QTextBlock {
        if (blank(b)) return {};
        if (listItems.contains(b.blockNumber()) && PageOf(doc, b, false) != PageOf(doc, b, true)) return b;
        if (!keeps(b)) return {};
        QTextBlock n = b.next();
        while (n.isValid() && blank(n)) n = n.next();
        if (!n.isValid() || PageOf(doc, b, true) == PageOf(doc, n, false)) return {};
        QTextBlock target = b;
        for (QTextBlock p = b.previous(); p.isValid(); p = p.previous()) {
            if (blank(p)) continue;
            if (!keeps(p) || PageOf(doc, p, true) != PageOf(doc, target, false)) break;
            target = p;
        }
        return target;
    };
    for (int round = 0; round < 100; ++round) {
        bool moved = false;
        for (QTextBlock b = doc.begin(); b.isValid() && !moved; b = b.next()) {
            const QTextBlock target = startOfPage(b);
            if (!target.isValid() ||
                target.blockFormat().pageBreakPolicy() & QTextFormat::PageBreak_AlwaysBefore)
                continue;
            QTextBlockFormat f;
            f.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor(target).mergeBlockFormat(f);
            moved = true;
        }
        if (!moved) return;
    }
}

/** Splits a paragraph that runs over a page's foot in two at that foot. Asked to draw a page,
    Qt also draws the line just above it (QTextLayout::draw counts from the last line above the
    area): within one paragraph that is the last line of the page before, hidden by the clip
    yet left in the page's text, where a reader would find it twice. */
void SplitAtPageEnds(QTextDocument& doc) {
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        const QTextLayout* layout = b.layout();
        for (int i = 1; i < layout->lineCount(); ++i) {
            if (PageOfLine(doc, b, i) == PageOfLine(doc, b, i - 1)) continue;
            QTextBlockFormat head = b.blockFormat(), rest = b.blockFormat();
            head.setBottomMargin(0);
            rest.setTopMargin(0);
            rest.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
            QTextCursor cursor(b);
            cursor.setPosition(b.position() + layout->lineAt(i).textStart());
            cursor.insertBlock(rest);
            QTextCursor(b).setBlockFormat(head);
            break;  // the rest is the next block, and may run over the next page's foot
        }
    }
}

}  // namespace

int main(int argc, char** argv) {
    QHashSeed::setDeterministicGlobalSeed();  // Qt writes the fonts in hash order: keep it the same
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakePdf SOURCE.md OUTPUT.pdf\n");
        return 2;
    }
    for (const QString& family : {kTextFamily, kSymbolFamily}) {
        if (!QFontDatabase::hasFamily(family)) {
            std::fprintf(stderr, "the font %s is missing\n", qPrintable(family));
            return 1;
        }
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(source.readAll());
    const auto fail = [&](const QString& what) {
        std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(what));
        return 1;
    };

    TPdfInfo info;
    info.Title = text.section('\n', 0, 0).remove(QLatin1Char('#')).trimmed();
    info.Author = maker::kCompany;
    info.Creator = maker::kProgramName + " " + maker::kVersion;
    info.Producer = QStringLiteral("Qt ") + QString::fromLatin1(qVersion());
    static const QRegularExpression subject(QStringLiteral(R"(<!--\s*onderwerp:\s*(.*?)\s*-->\n?)"));
    if (const auto m = subject.match(text); m.hasMatch()) {
        info.Subject = m.captured(1);
        text.remove(m.capturedStart(), m.capturedLength());
    }
    if (info.Subject.isEmpty()) return fail("no <!-- onderwerp: ... --> line");

    QString error;
    // worked examples first: the advice chart marks them wherever it stands
    std::vector<docs::TExampleMark> marks;
    static const QRegularExpression worked(QStringLiteral(R"(\{\{voorbeeld ([^}]*)\}\})"));
    if (!ReplaceAll(
            text, worked,
            [&](const QRegularExpressionMatch& m) {
                docs::TExampleMark mark;
                const QString s = WorkedExample(m.captured(1).split(' ', Qt::SkipEmptyParts), mark, error);
                marks.push_back(mark);
                return s;
            },
            error))
        return fail(error);

    std::vector<docs::TFigure> figures;
    std::map<QString, int> figureNumber;
    static const QRegularExpression figure(QStringLiteral(R"(\{\{figuur (\S+)([^|}]*)\|\s*([^}]*)\}\})"));
    if (!ReplaceAll(
            text, figure,
            [&](const QRegularExpressionMatch& m) {
                docs::TFigure f;
                f.Kind = m.captured(1);
                f.Args = m.captured(2).split(' ', Qt::SkipEmptyParts);
                if (const QString e = docs::PrepareFigure(f, marks); !e.isEmpty()) {
                    error = "figure " + f.Kind + ": " + e;
                    return QString();
                }
                if (figureNumber.count(f.Kind)) error = "figure " + f.Kind + " twice";
                figures.push_back(f);
                const int n = static_cast<int>(figures.size());
                figureNumber[f.Kind] = n;
                return QStringLiteral("PKFIGUUR%1\n\n*Figuur %1. %2*").arg(n).arg(m.captured(3).trimmed());
            },
            error))
        return fail(error);

    static const QRegularExpression reference(QStringLiteral(R"(\{\{ref (\S+)\}\})"));
    if (!ReplaceAll(
            text, reference,
            [&](const QRegularExpressionMatch& m) {
                const auto it = figureNumber.find(m.captured(1));
                if (it == figureNumber.end()) error = "no figure " + m.captured(1) + " to refer to";
                return it == figureNumber.end() ? QString() : QStringLiteral("figuur %1").arg(it->second);
            },
            error))
        return fail(error);

    static const QRegularExpression factor(QStringLiteral(R"(\{\{sterktefactor (\S+) (\S+)\}\})"));
    if (!ReplaceAll(
            text, factor,
            [&](const QRegularExpressionMatch& m) {
                const auto f = calc::ParseDecimal(m.captured(1).toStdString(), ",");
                const auto mm = calc::ParseDecimal(m.captured(2).toStdString(), ",");
                if (!f || !mm) error = "a power factor needs a power and a vertex distance";
                return f && mm ? docs::PowerFactorText(*f, *mm) : QString();
            },
            error))
        return fail(error);

    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{slaboff ([^}]*)\}\})"));
    if (!ReplaceAll(
            text, placeholder,
            [&](const QRegularExpressionMatch& m) {
                return Example(m.captured(1).split(' ', Qt::SkipEmptyParts), error);
            },
            error))
        return fail(error);
    if (text.contains("{{")) return fail("a placeholder is left: " + text.mid(text.indexOf("{{"), 40));

    // A4 with 20 mm margins at the sides, room for the running title above and the page number below
    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    writer.setTitle(info.Title);
    writer.setCreator(info.Creator);
    const double mm = writer.resolution() / 25.4;
    const double marginMm =
        96 / 25.4;  // block margins count in pixels of a 96 dpi screen, scaled by the layout
    const QRectF page(0, 0, 210 * mm, 297 * mm);
    const QRectF body(20 * mm, 24 * mm, 170 * mm, 250 * mm);

    QTextDocument document;
    document.documentLayout()->setPaintDevice(&writer);
    document.setPageSize(body.size());
    document.setDocumentMargin(0);
    QFont font(kTextFamily);
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    docs::TFigureObject figureObject(figures, kTextFamily);
    document.documentLayout()->registerHandler(docs::TFigureObject::kType, &figureObject);
    document.setMarkdown(text);

    // figures in place of their markers, captions centred under them
    QSet<int> figureBlocks;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        static const QRegularExpression marker(QStringLiteral(R"(^PKFIGUUR(\d+)$)"));
        const auto m = marker.match(b.text().trimmed());
        if (!m.hasMatch()) continue;
        QTextCursor cursor(b);
        cursor.select(QTextCursor::BlockUnderCursor);
        cursor.movePosition(QTextCursor::StartOfBlock);
        cursor.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat object;
        object.setObjectType(docs::TFigureObject::kType);
        object.setProperty(docs::TFigureObject::kIndexProperty, m.captured(1).toInt() - 1);
        cursor.insertText(QString(QChar::ObjectReplacementCharacter), object);
        QTextBlockFormat centred;
        centred.setAlignment(Qt::AlignHCenter);
        centred.setTopMargin(4 * marginMm);
        cursor.mergeBlockFormat(centred);
        figureBlocks.insert(b.blockNumber());
        QTextBlock caption = b.next();
        QTextCursor c(caption);
        QTextBlockFormat captionFormat;
        captionFormat.setAlignment(Qt::AlignHCenter);
        captionFormat.setBottomMargin(3 * marginMm);
        c.mergeBlockFormat(captionFormat);
        c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
        QTextCharFormat small;
        small.setFontPointSize(9);
        c.mergeCharFormat(small);
    }

    // a checklist gets boxes to tick with a pen
    QSet<int> listItems;
    for (QTextBlock b = document.begin(); b.isValid(); b = b.next()) {
        if (b.textList()) listItems.insert(b.blockNumber());
        const auto marker = b.blockFormat().marker();
        if (marker == QTextBlockFormat::MarkerType::NoMarker) continue;
        if (QTextList* list = b.textList()) list->remove(b);
        QTextCursor c(b);
        QTextBlockFormat f;
        f.setMarker(QTextBlockFormat::MarkerType::NoMarker);
        f.setIndent(0);
        f.setLeftMargin(6 * mm);  // unlike the top and bottom margins, in device units
        f.setTopMargin(1.2 * marginMm);
        f.setBottomMargin(1.2 * marginMm);
        c.setBlockFormat(f);
        QTextCharFormat box;
        box.setFontFamilies({kSymbolFamily});
        box.setFontPointSize(14);
        box.setVerticalAlignment(QTextCharFormat::AlignMiddle);
        c.insertText(QString(marker == QTextBlockFormat::MarkerType::Checked ? QChar(0x2611) : kTickBox),
                     box);
        QTextCharFormat plain;
        c.insertText(QStringLiteral("  "), plain);
    }
    if (text.contains("- [ ]") && !document.toPlainText().contains(kTickBox)) return fail("no tick boxes");

    KeepTogether(document, figureBlocks, listItems);
    SplitAtPageEnds(document);

    QPainter painter(&writer);
    const int pages = document.pageCount();
    QFont small(kTextFamily);
    small.setPointSizeF(8);
    const QColor grey(0x60, 0x60, 0x60);
    for (int i = 0; i < pages; ++i) {
        if (i > 0) writer.newPage();
        painter.save();
        painter.translate(body.left(), body.top() - i * body.height());
        QAbstractTextDocumentLayout::PaintContext context;
        const QRectF pageArea(0, i * body.height(), body.width(), body.height());
        painter.setClipRect(pageArea);
        // The layout starts a line that it moved to the next page exactly on the page boundary and
        // draws every line that touches the area it is given: a hair less keeps such a line (and
        // its text) off the page before.
        context.clip = pageArea.adjusted(0, 1, 0, -1);
        document.documentLayout()->draw(&painter, context);
        painter.restore();

        painter.setFont(small);
        painter.setPen(grey);
        const double headerY = 13 * mm, footerY = page.height() - 14 * mm;
        const QFontMetricsF metrics(small, &writer);
        painter.drawText(QPointF(body.left(), headerY), info.Title);
        const QString name = maker::kProgramName;
        painter.drawText(QPointF(body.right() - metrics.horizontalAdvance(name), headerY), name);
        painter.setPen(QPen(grey, 0.25 * mm));
        painter.drawLine(QPointF(body.left(), headerY + 2 * mm), QPointF(body.right(), headerY + 2 * mm));
        painter.setPen(grey);
        const QString number = QStringLiteral("Pagina %1 van %2").arg(i + 1).arg(pages);
        painter.drawText(QPointF(body.center().x() - metrics.horizontalAdvance(number) / 2, footerY), number);
    }
    painter.end();

    QFile written(QString::fromLocal8Bit(argv[2]));
    if (!written.open(QIODevice::ReadOnly)) return fail("cannot read back the PDF");
    const auto finished = SetPdfDocumentInfo(written.readAll(), info);
    written.close();
    if (!finished) return fail("the PDF is not laid out as expected");
    if (!written.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        written.write(*finished) != finished->size())
        return fail("cannot write the PDF");
    return 0;
}
