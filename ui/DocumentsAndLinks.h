#pragma once
// The maker's web-site and e-mail, and the documents beside the program, opened with the
// user's own programs. Failures are shown as information messages. While the desktop has not
// answered for a document or link, asking for the same one again does nothing.

#include <QString>

#include "platform/Desktop.h"

class QWidget;

namespace ui {

void OpenWebsite(QWidget* parent, const platform::TDesktop& desktop);
void OpenMail(QWidget* parent, const platform::TDesktop& desktop);

/** Opens the PDF `fileName` from the program's folder; says so when it is missing there or when
    no PDF viewer can be started. */
void OpenDocument(QWidget* parent, const platform::TDesktop& desktop, const QString& fileName);

}  // namespace ui
