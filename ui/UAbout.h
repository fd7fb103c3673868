#pragma once
// The information window: program, version and how to reach the maker.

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
    void CentreOverMain(bool clampToScreen);

    Ui::TFAbout ui;
    platform::TDesktop desktop;
    bool shownBefore = false;
};

/** The information window of the running program; hidden until asked for. */
extern TFAbout* FAbout;
