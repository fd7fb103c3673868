#include "UIntro.h"

#include <QKeyEvent>

#include "Fonts.h"
#include "Maker.h"

TFIntro* FIntro = nullptr;

TFIntro::TFIntro(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    ui.setupUi(this);
    ui::ApplyPixelSizes(this);
    ui.ILogo->setPixmap(ui::Logo());
    setFixedSize(347, 418);
    setFocusPolicy(Qt::StrongFocus);
    FormCreate();
    ui::AutoSizeLabels(this);
}

void TFIntro::FormCreate() {
    ui.LCopyright->setText(maker::kCopyright);
    ui.LVersionNr->setText(maker::kVersion);
    ui.Label3->setText(maker::kWebsite);
}

void TFIntro::FormKeyPress(QChar) {
    Tag = 1;
    emit KeyTyped();
}

void TFIntro::keyPressEvent(QKeyEvent* event) {
    // Keys that type a character end the splash, Enter, Escape and Backspace among them; Tab
    // moves the focus and keys that type nothing (arrows, function keys) are ignored.
    const QString text = event->text();
    if (!text.isEmpty() && event->key() != Qt::Key_Tab && event->key() != Qt::Key_Backtab) {
        FormKeyPress(text.at(0));
        return;
    }
    QWidget::keyPressEvent(event);
}
