#include "UAbout.h"

#include <QMouseEvent>
#include <QTimer>

#include "Fonts.h"
#include "Links.h"
#include "Maker.h"
#include "UMain.h"

TFAbout* FAbout = nullptr;

TFAbout::TFAbout(platform::TDesktop desktopServices, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint), desktop(std::move(desktopServices)) {
    ui.setupUi(this);
    ui::ApplyPixelSizes(this);
    ui.Image1->setPixmap(ui::Logo());
    // A hidden information window must not keep the program alive once the calculator closes.
    setAttribute(Qt::WA_QuitOnClose, false);
    FormCreate();
    ui::AutoSizeLabels(this);
    connect(ui.Button1, &QPushButton::clicked, this, &TFAbout::Button1Click);
    ui.LWebpage->installEventFilter(this);
    ui.Label10->installEventFilter(this);
}

void TFAbout::FormCreate() {
    ui.LCopyright->setText(maker::kCopyright);
    ui.LVersionNr->setText(maker::kVersion);
    ui.Label1->setText(maker::kStreet);
    ui.Label6->setText(maker::kPostalCodeTown);
    ui.Label7->setText(QStringLiteral("Tel. ") + maker::kTelephone);
    ui.Label8->setText(QStringLiteral("Fax. ") + maker::kFax);
    ui.Label10->setText(maker::kEmail);
    ui.LWebpage->setText(maker::kWebsite);
}

void TFAbout::CentreOverMain(bool clampToScreen) {
    if (!FMain) return;
    const QRect main = FMain->frameGeometry();
    const QSize outer = frameGeometry().size();
    int left = (main.width() - outer.width()) / 2 + main.left();
    int top = (main.height() - outer.height()) / 2 + main.top();
    if (clampToScreen) {
        left = std::max(left, 0);
        top = std::max(top, 0);
    }
    move(left, top);
}

void TFAbout::FormShow() { CentreOverMain(false); }

void TFAbout::showEvent(QShowEvent* event) {
    if (!event->spontaneous()) {
        FormShow();
        // The first time only, once more with negative coordinates raised to 0.
        if (!shownBefore) CentreOverMain(true);
        shownBefore = true;
    }
    QWidget::showEvent(event);
}

void TFAbout::Button1Click() { hide(); }

void TFAbout::LWebpageClick() { ui::OpenWebsite(this, desktop); }

void TFAbout::Label10Click() { ui::OpenMail(this, desktop); }

bool TFAbout::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        if (watched == ui.LWebpage) LWebpageClick();
        if (watched == ui.Label10) Label10Click();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}
