#pragma once
// The splash window shown while the program starts.
//
// Names in this window (the layout is in UIntro.ui):
//   Panel1 the orange panel inside the black frame; Label1/Label2 "Prisma" / "Kompas";
//   Label4 + LVersionNr the version; LCopyright; Label5 the company; ILogo the logo;
//   Label3 the web-site address. Tag turns non-zero once a key that types a character is pressed.

#include <QWidget>
#include <memory>

namespace Ui {
class TFIntro;
}

class TFIntro : public QWidget {
    Q_OBJECT

public:
    explicit TFIntro(QWidget* parent = nullptr);
    ~TFIntro() override;

    void FormCreate();
    void FormKeyPress(QChar key);

    void setVisible(bool visible) override;

    /** 1 once a key has been typed, else 0. */
    int Tag = 0;

signals:
    void KeyTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void SizeLabels();
    void UseInstalledTypefaces();

    std::unique_ptr<Ui::TFIntro> ui;
    bool labelsSized = false;
};
