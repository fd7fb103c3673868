#include "ui/ScreenReader.h"

#include <QAccessible>
#include <QAccessibleEditableTextInterface>
#include <QAccessibleTextInterface>
#include <QAccessibleWidget>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QStyle>

namespace ui {

namespace {

// Which accessible a widget gets from this module's factory: one rule for every widget that
// needs more than Qt's own accessible.
const char* const kKind = "pkScreenReaderKind";
const char* const kField = "field";
const char* const kLabel = "label";
const char* const kStatusBar = "statusBar";
const char* const kAnnouncement = "announcement";

/** Marks the accessibles that this module makes. */
class TMadeHere {
public:
    virtual ~TMadeHere() = default;
};

/** An edit box: as Qt's own, but one attribute run over the whole text. */
class TFieldAccessible : public TMadeHere,
                         public QAccessibleWidget,
                         public QAccessibleTextInterface,
                         public QAccessibleEditableTextInterface {
public:
    explicit TFieldAccessible(QLineEdit* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        if (type == QAccessible::EditableTextInterface)
            return static_cast<QAccessibleEditableTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    QString text(QAccessible::Text type) const override {
        if (type == QAccessible::Value) return Field()->text();
        return QAccessibleWidget::text(type);
    }
    void setText(QAccessible::Text type, const QString& text) override {
        if (type == QAccessible::Value) Field()->setText(text);
        else QAccessibleWidget::setText(type, text);
    }

    QAccessible::State state() const override {
        QAccessible::State s = QAccessibleWidget::state();
        if (Field()->isReadOnly()) s.readOnly = true;
        else s.editable = true;
        s.selectableText = true;
        return s;
    }

    // Text.
    QString text(int start, int end) const override {
        if (start > end) return {};
        return Field()->text().mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Field()->text().size()); }
    QString attributes(int, int* start, int* end) const override {
        // No attributes, over all of the text.
        *start = 0;
        *end = characterCount();
        return {};
    }
    void selection(int index, int* start, int* end) const override {
        *start = *end = 0;
        if (index != 0 || !Field()->hasSelectedText()) return;
        *start = Field()->selectionStart();
        *end = Field()->selectionEnd();
    }
    int selectionCount() const override { return Field()->hasSelectedText() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override {
        if (index == 0) Field()->deselect();
    }
    void setSelection(int index, int start, int end) override {
        if (index == 0) Field()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return Field()->cursorPosition(); }
    void setCursorPosition(int position) override { Field()->setCursorPosition(position); }
    QRect characterRect(int offset) const override {
        const QLineEdit* field = Field();
        const QString shown = field->text();
        if (offset < 0 || offset >= shown.size()) return {};
        // The caret is the one place in the text that the edit box tells (with its scrolling and
        // alignment); the characters are measured from it. The caret stands in the middle of
        // the rectangle the edit box gives for it.
        const QRect caret = field->inputMethodQuery(Qt::ImCursorRectangle).toRect();
        const QFontMetrics metrics(field->font());
        const int caretX = caret.x() + caret.width() / 2;
        const int left = caretX + metrics.horizontalAdvance(shown.left(offset)) -
                         metrics.horizontalAdvance(shown.left(field->cursorPosition()));
        const int width =
            metrics.horizontalAdvance(shown.left(offset + 1)) - metrics.horizontalAdvance(shown.left(offset));
        return {field->mapToGlobal(QPoint(left, caret.y())), QSize(width, metrics.height())};
    }
    int offsetAtPoint(const QPoint& point) const override {
        const QPoint inField = Field()->mapFromGlobal(point);
        if (!Field()->rect().contains(inField)) return -1;
        for (int i = 0; i < characterCount(); ++i)
            if (characterRect(i).contains(point)) return i;
        return -1;
    }
    void scrollToSubstring(int start, int end) override {
        Field()->setCursorPosition(end);
        Field()->setCursorPosition(start);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                             int* end) const override {
        return QAccessibleTextInterface::textBeforeOffset(Offset(offset), boundary, start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                            int* end) const override {
        return QAccessibleTextInterface::textAfterOffset(Offset(offset), boundary, start, end);
    }
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start,
                         int* end) const override {
        return QAccessibleTextInterface::textAtOffset(Offset(offset), boundary, start, end);
    }

    // Editing.
    void deleteText(int start, int end) override {
        Field()->setText(Field()->text().remove(start, end - start));
    }
    void insertText(int offset, const QString& text) override {
        Field()->setText(Field()->text().insert(offset, text));
    }
    void replaceText(int start, int end, const QString& text) override {
        Field()->setText(Field()->text().replace(start, end - start, text));
    }

private:
    QLineEdit* Field() const { return static_cast<QLineEdit*>(widget()); }
    /** -2 stands for the caret. */
    int Offset(int offset) const { return offset == -2 ? cursorPosition() : offset; }
};

/** A label that shows a value beside its own accessible name: name and description as any
    widget's, its shown text offered read-only as the accessible text. */
class TLabelAccessible : public TMadeHere, public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit TLabelAccessible(QLabel* label) : QAccessibleWidget(label, QAccessible::StaticText) {}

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

/** A widget in a role of its own, read as any widget. */
class TRoleAccessible : public TMadeHere, public QAccessibleWidget {
public:
    TRoleAccessible(QWidget* widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}
};

QAccessibleInterface* Factory(const QString&, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) return nullptr;
    const QByteArray kind = widget->property(kKind).toByteArray();
    if (kind.isEmpty()) return nullptr;
    if (kind == kField) return new TFieldAccessible(static_cast<QLineEdit*>(widget));
    if (kind == kLabel) return new TLabelAccessible(static_cast<QLabel*>(widget));
    if (kind == kStatusBar) return new TRoleAccessible(widget, QAccessible::StatusBar);
    if (kind == kAnnouncement) return new TRoleAccessible(widget, QAccessible::Notification);
    return nullptr;
}

/** Gives the widget its accessible from the factory above, also when Qt made one already. */
void Mark(QWidget* widget, const char* kind) {
    SupportScreenReaders();
    widget->setProperty(kKind, QByteArray(kind));
    // Qt keeps the first accessible made for a widget (with a screen reader listening, a label's
    // setText already makes one): one made before the mark goes, so the next query comes here.
    QAccessibleInterface* made = QAccessible::queryAccessibleInterface(widget);
    if (made && !dynamic_cast<TMadeHere*>(made))
        QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(made));
}

QAccessible::UpdateHandler passOn = nullptr;  // the handler before ours, if any

void OnlyWhileShowing(QAccessibleEvent* event);

void PassOn(QAccessibleEvent* event) {
    if (passOn) {
        passOn(event);
        return;
    }
    // To the screen reader, through Qt's own way.
    QAccessible::installUpdateHandler(nullptr);
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(&OnlyWhileShowing);
}

bool InHiddenWindow(const QObject* object) {
    for (; object; object = object->parent())
        if (object->isWidgetType()) return !static_cast<const QWidget*>(object)->window()->isVisible();
    return false;
}

/** What happens in a hidden window waits until it shows: then the screen reader learns each
    control (Qt tells "showing" for each), asking for its states when they are the shown ones. */
void OnlyWhileShowing(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    const bool appearance = type == QAccessible::ObjectShow || type == QAccessible::ObjectHide ||
                            type == QAccessible::ObjectDestroyed;
    if (!appearance && InHiddenWindow(event->object())) return;
    PassOn(event);
}

}  // namespace

void SupportScreenReaders() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    QAccessible::installFactory(Factory);
    passOn = QAccessible::installUpdateHandler(&OnlyWhileShowing);
}

void SpeakWholeText(QLineEdit* field) { Mark(field, kField); }

void SpeakTextAfterName(QLabel* label) { Mark(label, kLabel); }

void SpeakAsStatusBar(QWidget* bar) { Mark(bar, kStatusBar); }

TAnnouncement::TAnnouncement(QWidget* parent) : QWidget(parent) {
    // Never shown: the window showing it would speak it, and a review of the window would read
    // the advice twice. Its appearance is only told.
    setVisible(false);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    Mark(this, kAnnouncement);
}

void TAnnouncement::Announce(const QString& text) {
    setAccessibleName(text);
    // A notification is spoken as it appears.
    QAccessibleEvent appears(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&appears);
}

}  // namespace ui
