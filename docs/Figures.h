#pragma once
// The figures of the reference documents, drawn with QPainter straight into the PDF (vector
// lines and real text), with every number taken from the program's own calculation.
//
// In the Markdown a figure is one paragraph:  {{figuur KIND VALUES | caption}}
//   prentice F DEPTH                   a plus and a minus lens of F dioptres, reading point DEPTH mm
//   cilinder C                         a cylinder of C dioptres at axis 180, 45 and 90
//   paar   SOD COD AxOD AddOD SOS COS AxOS AddOS DEPTH   the prism at the reading level of both lenses
//   slaboff      (the same nine values)                  cross-section of the standard slab-off lens
//   tegengesteld (the same nine values)                  cross-section of the reverse slab-off lens
//   advies                             the advice regions with the document's worked examples
//   sterktefactor F                    the power factor of a +F and a -F lens against vertex distance
// Numbers are written with a decimal comma, as in the text. Figures.cpp holds the kinds in one
// table: each with its data, its size, and how it is worked out and drawn.

#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextObjectInterface>
#include <functional>
#include <optional>
#include <vector>

namespace docs {

/** One worked example of a document: its label and its total imbalance in prism dioptres. */
struct TExampleMark {
    QString Label;
    double Total = 0.0;
    QString TotalText;  // as the program shows it
};

class TCanvas;

/** A figure with its numbers worked out, ready to be drawn. */
struct TFigure {
    QString Kind;
    QSizeF SizeMm;  // on the page
    std::function<void(TCanvas&)> Draw;
};

/** Works out a figure of `kind` from the values that follow it in the Markdown; `marks` are the
    worked examples met so far. Nothing when the kind is unknown or the values do not fit it,
    and `error` says why. */
std::optional<TFigure> PrepareFigure(const QString& kind, const QStringList& values,
                                     const std::vector<TExampleMark>& marks, QString& error);

/** The text-object handler that lays out and draws the figures inside a QTextDocument. */
class TFigureObject : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    static constexpr int kType = QTextFormat::UserObject + 1;
    static constexpr int kIndexProperty = QTextFormat::UserProperty + 1;

    TFigureObject(const std::vector<TFigure>& figures, QString family)
        : figures_(figures), family_(std::move(family)) {}

    QSizeF intrinsicSize(QTextDocument* doc, int posInDocument, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* doc, int posInDocument,
                    const QTextFormat& format) override;

private:
    const std::vector<TFigure>& figures_;
    QString family_;
};

}  // namespace docs
