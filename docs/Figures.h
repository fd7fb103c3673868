#pragma once
// The figures of the reference documents, drawn with QPainter straight into the PDF (vector
// lines and real text), with every number taken from the program's own calculation.
//
// In the Markdown a figure is one paragraph:  {{figuur KIND ARGS | caption}}
//   prentice F DEPTH                   a plus and a minus lens of F dioptres, reading point DEPTH mm
//   cilinder C                         a cylinder of C dioptres at axis 180, 45 and 90
//   paar   SOD COD AxOD AddOD SOS COS AxOS AddOS DEPTH   the prism at the reading level of both lenses
//   slaboff      (the same nine values)                  cross-section of the standard slab-off lens
//   tegengesteld (the same nine values)                  cross-section of the reverse slab-off lens
//   advies                             the advice regions with the document's worked examples
//   sterktefactor F                    the power factor of a +F and a -F lens against vertex distance
// Numbers are written with a decimal comma, as in the text.

#include <QFont>
#include <QObject>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QTextObjectInterface>
#include <vector>

namespace docs {

/** One worked example of a document: its label and its total imbalance in prism dioptres. */
struct TExampleMark {
    QString Label;
    double Total = 0.0;
    QString TotalText;  // as the program shows it
};

struct TFigure {
    QString Kind;
    QStringList Args;
    QSizeF SizeMm;     // on the page
    QStringList Text;  // numbers and labels worked out before drawing
    std::vector<double> Values;
    std::vector<TExampleMark> Marks;
};

/** Checks a figure's arguments and works out its numbers; an empty result means success,
    otherwise the text says what is wrong. `marks` are the worked examples met so far. */
QString PrepareFigure(TFigure& figure, const std::vector<TExampleMark>& marks);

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

/** The power factor of a spectacle lens of `dioptres` at a vertex distance of `vertexMm`
    (the entrance pupil lies about 3 mm further): 1 / (1 - h F). */
double PowerFactor(double dioptres, double vertexMm);
/** The power factor with three decimals and the change of image size in per cent. */
QString PowerFactorText(double dioptres, double vertexMm);

/** Formats a power in dioptres with a sign and two decimals ("+4,50", "−1,00", "0,00"). */
QString PowerText(double dioptres);

}  // namespace docs
