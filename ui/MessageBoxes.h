#pragma once
// The two kinds of message box the program shows.

#include <QString>

class QWidget;

namespace ui {

/** A modal box titled "Information" with an information icon and one "OK" button. */
void ShowInformation(QWidget* parent, const QString& text);

/** The application's general error report: a modal box titled with the application title, an
    error icon and one "OK" button, showing `message` followed by a full stop. */
void ShowErrorReport(QWidget* parent, const QString& message);

}  // namespace ui
