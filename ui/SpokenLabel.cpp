#include "ui/SpokenLabel.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QStyle>

namespace ui {

namespace {

const char* const kSpoken = "pkSpeakTextAfterName";

/** The accessible of such a label: name and description as any widget's, its text read-only. */
class TSpokenLabel : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TSpokenLabel(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        s.readOnly = true;
        return s;
    }

    using QAccessibleWidget::text;
    QString text(int start, int end) const override { return Shown().mid(start, end - start); }
    int characterCount() const override { return static_cast<int>(Shown().size()); }

    void selection(int, int* start, int* end) const override { *start = *end = 0; }
    int selectionCount() const override { return 0; }
    void addSelection(int, int) override {}
    void removeSelection(int) override {}
    void setSelection(int, int, int) override {}
    int cursorPosition() const override { return 0; }
    void setCursorPosition(int) override {}
    QRect characterRect(int offset) const override {
        const QString shown = Shown();
        if (offset < 0 || offset >= shown.size()) return {};
        // Where the label draws its one line of plain text: aligned in its contents, less its
        // margin and indent.
        const QLabel* label = Label();
        const QFontMetrics metrics(label->font());
        QRect box = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                   -label->margin());
        int indent = label->indent();
        if (indent < 0 && label->frameWidth() > 0) indent = metrics.horizontalAdvance(QLatin1Char('x')) / 2;
        const Qt::Alignment align = QStyle::visualAlignment(label->layoutDirection(), label->alignment());
        if (indent > 0) {
            if (align & Qt::AlignLeft) box.setLeft(box.left() + indent);
            if (align & Qt::AlignRight) box.setRight(box.right() - indent);
        }
        const QRect line = QStyle::alignedRect(
            label->layoutDirection(), align, QSize(metrics.horizontalAdvance(shown), metrics.height()), box);
        const int left = line.left() + metrics.horizontalAdvance(shown.left(offset));
        const int width =
            metrics.horizontalAdvance(shown.left(offset + 1)) - metrics.horizontalAdvance(shown.left(offset));
        return {label->mapToGlobal(QPoint(left, line.top())), QSize(width, metrics.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = offset < characterCount() ? characterCount() : offset;
        return {};
    }

private:
    const QLabel* Label() const { return static_cast<const QLabel*>(widget()); }
    QString Shown() const { return Label()->text(); }
};

QAccessibleInterface* SpokenLabelFactory(const QString& className, QObject* object) {
    if (className != QLatin1String("QLabel") || !object || !object->property(kSpoken).toBool())
        return nullptr;
    return new TSpokenLabel(static_cast<QLabel*>(object));
}

}  // namespace

void SpeakTextAfterName(QLabel* label) {
    QAccessible::installFactory(SpokenLabelFactory);  // Qt keeps each factory once
    label->setProperty(kSpoken, true);
    // With a screen reader listening, Qt may already have made and kept the plain label's
    // accessible (setText reports to it): drop that one, so the next query comes here.
    if (QAccessible::isActive()) {
        QAccessibleInterface* made = QAccessible::queryAccessibleInterface(label);
        if (made && !dynamic_cast<TSpokenLabel*>(made))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
    }
}

}  // namespace ui
