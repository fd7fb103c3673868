#include "ui/MessageBoxes.h"

#include <QGuiApplication>
#include <QMessageBox>

#include "texts/Texts.h"

namespace ui {

namespace {

QString& Title() {
    static QString title;
    return title;
}

}  // namespace

void SetApplicationTitle(const QString& title) { Title() = title; }

QString ApplicationTitle() { return Title().isEmpty() ? QGuiApplication::applicationDisplayName() : Title(); }

void ShowInformation(QWidget* parent, const QString& text) {
    QMessageBox box(QMessageBox::Information, QString::fromUtf8(texts::kInformationTitle), text,
                    QMessageBox::Ok, parent);
    box.exec();
}

void ShowErrorReport(QWidget* parent, const QString& message) {
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), message + QLatin1Char('.'), QMessageBox::Ok,
                    parent);
    box.exec();
}

}  // namespace ui
