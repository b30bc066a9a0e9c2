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

// The base dialog: centred on the screen, and a white bar 41 px high at the bottom, with a
// one-pixel line at its top, in which the buttons sit at the right.
class TfrmVTBaseDlg : public TfrmVTBase
{
    Q_OBJECT

public:
    // The form brings the bar; the dialog calls FinishForm once its form is set up.
    explicit TfrmVTBaseDlg(QWidget *parent = nullptr);

    static constexpr int ButtonBarHeight = 41;

    // The form's bar.
    QWidget *ButtonBar() const { return FButtonBar; }
    // Colours the body (everything above the bar).
    void SetBodyColor(const QColor &color);

    // The light-blue body of the list dialogs and editors.
    static QColor LightBlue() { return QColor(202, 224, 247); }

protected:
    // Draws the form's bar white with its line, and fixes the dialog at the form's size unless
    // the form lays its controls out (then they follow the font and the screen's scale).
    void FinishForm(QWidget *buttonBar);
    void showEvent(QShowEvent *event) override;

private:
    QWidget *FButtonBar;
};
