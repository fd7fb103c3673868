#pragma once
// The calculator window: the prescription fields, the choice of slab-off kind, the result area
// and the status bar with the date and clock.

#include <QMainWindow>
#include <QTimer>
#include <memory>

class QPrinter;

#include "Desktop.h"
#include "Prescription.h"
#include "ui_UMain.h"

class TFMain : public QMainWindow {
    Q_OBJECT

public:
    explicit TFMain(platform::TDesktop desktop, QWidget* parent = nullptr);
    ~TFMain() override;

    // Handlers.
    void FormCreate();
    void Button1Click();
    void Button2Click();
    void Change();
    void RB1Click();
    void RB2Click();
    void RB3Click();
    void Timer1Timer();
    void FieldKeyPress(char key);
    void Print1Click();
    void Afsluiten1Click();
    void Slaboff1Click();
    void RichtlijnenonderzoekSlaboff1Click();
    void Prijslijstslaboff1Click();
    void Aniseikonia1Click();
    void Brennomarbv1Click();
    void WebsiteBrennomarBV1Click();
    void EmailBrennomar1Click();

    const calc::TRegionalSettings& RegionalSettings() const { return settings; }

signals:
    /** A calculation has written its result into the result area. */
    void ResultShown();

protected:
    void changeEvent(QEvent* event) override;

private:
    void KindChosen();
    calc::TSlabOffKind SelectedKind() const;
    calc::TPrescriptionTexts FieldTexts() const;
    void SetResultCurrent(bool current);
    void ShowResult(const calc::TSlabOffResult& result);

    Ui::TFMain ui;
    platform::TDesktop desktop;
    calc::TRegionalSettings settings;
    QTimer Timer1;
    std::unique_ptr<QPrinter> printer;
};

/** The calculator window of the running program. */
extern TFMain* FMain;
