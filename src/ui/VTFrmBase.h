#pragma once

#include <QDialog>

class QWidget;

// Puts the window's client area in the middle of the primary screen's free area, the same place
// on every show.
void CentreOnScreen(QWidget &window);

// The base of the program's forms: the desktop font.
class TfrmVTBase : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmVTBase(QWidget *parent = nullptr);
};

// The base dialog: a fixed client area centred on the screen, and a white bar 41 px high at the
// bottom, with a one-pixel line at its top, in which the buttons sit at the right.
class TfrmVTBaseDlg : public TfrmVTBase
{
    Q_OBJECT

public:
    TfrmVTBaseDlg(int clientWidth, int clientHeight, QWidget *parent = nullptr);

    static constexpr int ButtonBarHeight = 41;

    // The bar's widget; place buttons on it with their positions inside the bar.
    QWidget *ButtonBar() const { return FButtonBar; }
    // Colours the body (everything above the bar).
    void SetBodyColor(const QColor &color);

    // The light-blue body of the list dialogs and editors.
    static QColor LightBlue() { return QColor(202, 224, 247); }

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *FButtonBar;
};
