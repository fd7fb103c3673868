#include "UIntro.h"

#include <QKeyEvent>
#include <QScreen>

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
    // Centred on the screen by itself: without a window manager nobody else places it.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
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

namespace {

// Whether a key that types `typed` ends the splash.
bool EndsSplash(QChar typed) {
    // Enter, Escape and Backspace count as typed characters; every other control character
    // (Tab, Delete's U+007F, Ctrl with a letter) types nothing.
    if (typed == u'\r' || typed == u'\n' || typed == u'\x1b' || typed == u'\b') return true;
    return typed.category() != QChar::Other_Control;
}

}  // namespace

void TFIntro::keyPressEvent(QKeyEvent* event) {
    // Keys that type nothing at all (arrows, function keys) come without text.
    const QString text = event->text();
    if (!text.isEmpty() && EndsSplash(text.at(0))) {
        FormKeyPress(text.at(0));
        return;
    }
    QWidget::keyPressEvent(event);
}
