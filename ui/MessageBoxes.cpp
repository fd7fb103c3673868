#include "ui/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <algorithm>

#include "texts/Texts.h"

namespace ui {

namespace {

QString& Title() {
    static QString title;
    return title;
}

// A message stands above every window of the program, also above one that stays on top of the
// others (the information window): below it, it would be hidden and the program would look frozen.
void StandAboveTheProgram(QWidget* box) {
    const QWidgetList windows = QApplication::topLevelWidgets();
    const bool oneStaysOnTop = std::any_of(windows.cbegin(), windows.cend(), [box](const QWidget* window) {
        return window != box && window->isVisible() &&
               window->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
    });
    if (oneStaysOnTop) box->setWindowFlag(Qt::WindowStaysOnTopHint);
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

QString ApplicationTitle() { return Title().isEmpty() ? QGuiApplication::applicationDisplayName() : Title(); }

void ShowInformation(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(texts::kInformationTitle), text,
                    QMessageBox::Ok, parent);
    StandAboveTheProgram(&box);
    box.exec();
}

void ShowErrorReport(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message + QLatin1Char('.'), QMessageBox::Ok,
                    parent);
    StandAboveTheProgram(&box);
    box.exec();
}

}  // namespace ui
