#pragma once
// The information window: program, version and how to reach the maker.
//
// Names in this window (the layout is in UAbout.ui):
//   Label3 the program name; Label4 + LVersionNr the version; LCopyright; Label5 the company
//   Image1 the logo; Label1 street; Label6 postal code and town; Label7 telephone; Label8 fax
//   Label9 "E-mail:" + Label10 the e-mail address (a link); LWebpage the web-site (a link)
//   Button1 "OK" hides the window, as Escape does. FormShow centres it over the calculator window.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "platform/Desktop.h"

namespace Ui {
class TFAbout;
}

class TFAbout : public QWidget {
    Q_OBJECT

public:
    explicit TFAbout(platform::TDesktop desktop, QWidget* parent = nullptr);
    ~TFAbout() override;

    /** The window it centres over when it is shown (the calculator window). */
    void CentreOver(QWidget* window) { centreOver = window; }

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Handlers, named after their control and event.
    void FormCreate();
    void FormShow();
    void Button1Click();
    void LWebpageClick();
    void Label10Click();

    void CentreOverMain(bool clampToWorkArea);
    QPoint CentredOverMain(bool clampToWorkArea) const;
    QMargins Frame() const;

    std::unique_ptr<Ui::TFAbout> ui;
    platform::TDesktop desktop;
    bool shownBefore = false;
    QPointer<QWidget> centreOver;
    bool framed = false;  // the window manager has framed it and told its frame
    QMargins frame;       // that frame, as last told while the window was shown
};
