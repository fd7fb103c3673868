#include "ui/FocusMark.h"

#include <QApplication>
#include <QChildEvent>
#include <QEvent>
#include <QPainter>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleOption>
#include <QWidget>

namespace ui {

namespace {

class TFocusMarkStyle : public QProxyStyle {
public:
    TFocusMarkStyle() : QProxyStyle(QApplication::style()->name()) {}

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (element == PE_FrameFocusRect) {
            if (option->state & State_HasFocus) DrawMark(option, painter, Qt::CustomDashLine);
            return;
        }
        QProxyStyle::drawPrimitive(element, option, painter, widget);
        if (element == PE_FrameLineEdit && (option->state & State_HasFocus) &&
            (option->state & State_Enabled))
            DrawMark(option, painter, Qt::SolidLine);
    }

    void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(element, option, painter, widget);
        // Fusion marks a focused push button only by a faint colour after the first Tab.
        if (element == CE_PushButton && (option->state & State_HasFocus)) {
            QStyleOptionFocusRect mark;
            mark.QStyleOption::operator=(*option);
            mark.rect = subElementRect(SE_PushButtonFocusRect, option, widget);
            DrawMark(&mark, painter, Qt::CustomDashLine);
        }
    }

    /** Installed on the window: a box or dialog made in it later gets the mark too. */
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::ChildPolished)
            if (auto* child = qobject_cast<QWidget*>(static_cast<QChildEvent*>(event)->child())) Apply(child);
        return QProxyStyle::eventFilter(watched, event);
    }

    void Apply(QWidget* top) {
        if (top->style() == this) return;
        top->setStyle(this);
        for (QWidget* widget : top->findChildren<QWidget*>())
            if (widget->style() != this) widget->setStyle(this);
    }

private:
    /** A 1-pixel rectangle just inside the option's rectangle, in the text colour. */
    static void DrawMark(const QStyleOption* option, QPainter* painter, Qt::PenStyle style) {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing, false);
        QPen pen(option->palette.color(QPalette::WindowText), 0, style);
        if (style == Qt::CustomDashLine) pen.setDashPattern({1, 1});  // every other pixel
        painter->setPen(pen);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(option->rect.adjusted(0, 0, -1, -1));
        painter->restore();
    }
};

}  // namespace

void MarkFocus(QWidget* window) {
    // One for all windows, kept by the application.
    static QPointer<TFocusMarkStyle> style;
    if (!style) {
        style = new TFocusMarkStyle;
        style->setParent(QCoreApplication::instance());
    }
    style->Apply(window);
    window->installEventFilter(style);
}

}  // namespace ui
