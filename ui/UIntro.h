#pragma once
// The splash window shown while the program starts.

#include <QWidget>

#include "ui_UIntro.h"

class TFIntro : public QWidget {
    Q_OBJECT

public:
    explicit TFIntro(QWidget* parent = nullptr);

    void FormCreate();
    void FormKeyPress(QChar key);

    /** 1 once a key has been typed, else 0. */
    int Tag = 0;

signals:
    void KeyTyped();

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    Ui::TFIntro ui;
};

/** The splash window, while it exists. */
extern TFIntro* FIntro;
