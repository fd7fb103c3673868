#pragma once
// The information window: program, version and how to reach the maker.
//
// Names in this window (the layout is in UAbout.ui):
//   Label3 the program name; Label4 + LVersionNr the version; LCopyright; Label5 the company
//   Image1 the logo; Label1 street; Label6 postal code and town; Label7 telephone; Label8 fax
//   Label9 "E-mail:" + Label10 the e-mail address (a link); LWebpage the web-site (a link)
//   Button1 "OK" hides the window. FormShow centres it over the calculator window.

#include <QWidget>

#include "Desktop.h"
#include "ui_UAbout.h"

class TFAbout : public QWidget {
    Q_OBJECT

public:
    explicit TFAbout(platform::TDesktop desktop, QWidget* parent = nullptr);

    // Handlers.
    void FormCreate();
    void FormShow();
    void Button1Click();
    void LWebpageClick();
    void Label10Click();

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CentreOverMain(bool clampToWorkArea);
    QPoint CentredOverMain(bool clampToWorkArea) const;
    QMargins Frame() const;

    Ui::TFAbout ui;
    platform::TDesktop desktop;
    bool shownBefore = false;
    bool framed = false;  // the window manager has framed it and told its frame
};

/** The information window of the running program; hidden until asked for. */
extern TFAbout* FAbout;
