#include "ui/SpokenLabel.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QLabel>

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
    QRect characterRect(int) const override { return {}; }
    int offsetAtPoint(const QPoint&) const override { return -1; }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* start, int* end) const override {
        *start = 0;
        *end = offset < characterCount() ? characterCount() : offset;
        return {};
    }

private:
    QString Shown() const { return static_cast<const QLabel*>(widget())->text(); }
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
