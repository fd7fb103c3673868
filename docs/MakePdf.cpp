// Turns one of the reference documents (Markdown) into the PDF that is installed beside the
// program. Worked examples are written as {{slaboff SOD COD AxOD AddOD SOS COS AxOS AddOS DEPTH
// KIND}} (Dutch decimal commas; KIND standaard, tegengesteld or beide) and replaced by what the
// program's own calculation gives, so the text and the program cannot disagree.
//
//   MakePdf SOURCE.md OUTPUT.pdf
#include <QFile>
#include <QGuiApplication>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTextDocument>
#include <cstdio>

#include "calc/SlabOff.h"

namespace {

QString Example(const QStringList& args, QString& error) {
    if (args.size() != 10) {
        error = "an example needs ten values";
        return {};
    }
    // The values come eye by eye, in the shape of the prescription texts.
    calc::TPrescriptionTexts t;
    int i = 0;
    for (calc::TEyePrescriptionTexts* eye : {&t.OD, &t.OS})
        for (std::string* field : {&eye->Sphere, &eye->Cylinder, &eye->Axis, &eye->Addition})
            *field = args[i++].toStdString();
    t.ReadingDepth = args[i].toStdString();
    const QString kindText = args[9];
    const calc::TSlabOffKind kind = kindText == "beide"          ? calc::skBoth
                                    : kindText == "tegengesteld" ? calc::skOpposite
                                                                 : calc::skStandard;
    const calc::TSlabOffOutcome out = calc::ComputeSlabOff(t, kind, ",");
    if (!out.Ok()) {
        error = "the example does not compute: " + args.join(' ');
        return {};
    }
    const calc::TSlabOffResult& r = *out.Result;
    return QStringLiteral("OD **%1 Δ %2**, OS **%3 Δ %4**; commentaar: *%5*")
        .arg(QString::fromStdString(r.PrismODText), QString::fromStdString(r.BaseOD),
             QString::fromStdString(r.PrismOSText), QString::fromStdString(r.BaseOS),
             QString::fromStdString(r.Comment));
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    if (argc != 3) {
        std::fprintf(stderr, "usage: MakePdf SOURCE.md OUTPUT.pdf\n");
        return 2;
    }
    QFile source(QString::fromLocal8Bit(argv[1]));
    if (!source.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    QString text = QString::fromUtf8(source.readAll());

    static const QRegularExpression placeholder(QStringLiteral(R"(\{\{slaboff ([^}]*)\}\})"));
    QString error;
    for (auto m = placeholder.match(text); m.hasMatch(); m = placeholder.match(text)) {
        const QString replacement = Example(m.captured(1).split(' ', Qt::SkipEmptyParts), error);
        if (!error.isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", argv[1], qPrintable(error));
            return 1;
        }
        text.replace(m.capturedStart(), m.capturedLength(), replacement);
    }

    QTextDocument document;
    QFont font(QStringLiteral("Liberation Sans"));
    font.setPointSizeF(10.5);
    document.setDefaultFont(font);
    document.setMarkdown(text);

    QPdfWriter writer(QString::fromLocal8Bit(argv[2]));
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setPageMargins(QMarginsF(20, 18, 20, 18), QPageLayout::Millimeter);
    writer.setTitle(text.section('\n', 0, 0).remove(QLatin1Char('#')).trimmed());
    writer.setCreator(QStringLiteral("PrismaKompas"));
    document.print(&writer);
    return 0;
}
