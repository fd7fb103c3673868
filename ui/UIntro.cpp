#include "ui/UIntro.h"

#include "ui_UIntro.h"

#include <QKeyEvent>
#include <QScreen>
#include <QWindow>

#include "ui/Pictures.h"
#include "ui/Typefaces.h"
#include "ui/WindowGeometry.h"
#include "texts/Maker.h"

TFIntro::TFIntro(QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
    ui = std::make_unique<Ui::TFIntro>();
    ui->setupUi(this);
    UseInstalledTypefaces();
    ui::ApplyPixelSizes(this);
    ui->ILogo->setPixmap(ui::Logo());
    setFocusPolicy(Qt::StrongFocus);
    FormCreate();
    // Centred on the screen by itself: without a window manager nobody else places it.
    if (const QScreen* screen = this->screen()) {
        const QRect area = screen->geometry();
        move(area.x() + (area.width() - width()) / 2, area.y() + (area.height() - height()) / 2);
    }
}

void TFIntro::UseInstalledTypefaces() {
    // The splash's texts are all in their own typefaces, so no other font is searched for
    // missing characters; and each typeface is asked for by the name of the installed font that
    // stands in for it, ahead of its designed name. Either search (through every installed font)
    // would cost about a tenth of the start-up, and neither changes a pixel.
    QFont base = font();
    base.setStyleStrategy(QFont::NoFontMerging);
    setFont(base);
    for (QWidget* widget : findChildren<QWidget*>()) {
        if (!(widget->font().resolveMask() & QFont::FamiliesResolved)) continue;
        QFont font = widget->font();
        const QString designed = font.family();
        font.setFamilies(QFont::substitutes(designed) << designed);
        widget->setFont(font);
    }
}

// The labels are sized to their texts when the window is first exposed, just before its first
// paint, and no later than the end of show(): measuring the texts loads the fonts, which would
// hold up the window's mapping by a fifth of the start-up if it were done before. (Showing a
// splash already paints it, when the window system answers at once.)
void TFIntro::SizeLabels() {
    if (labelsSized) return;
    labelsSized = true;
    if (windowHandle()) windowHandle()->removeEventFilter(this);
    ui::AutoSizeLabels(this);
}

void TFIntro::showEvent(QShowEvent* event) {
    if (!labelsSized && windowHandle()) windowHandle()->installEventFilter(this);
    QWidget::showEvent(event);
}

bool TFIntro::eventFilter(QObject* watched, QEvent* event) {
    if (watched == windowHandle() && event->type() == QEvent::Expose) SizeLabels();
    return QWidget::eventFilter(watched, event);
}

void TFIntro::setVisible(bool visible) {
    QWidget::setVisible(visible);
    if (visible) SizeLabels();
}

void TFIntro::FormCreate() {
    ui->LCopyright->setText(maker::kCopyright);
    ui->LVersionNr->setText(maker::kVersion);
    ui->Label5->setText(maker::kCompany);
    ui->Label3->setText(maker::kWebsite);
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

TFIntro::~TFIntro() = default;
