#pragma once

#include "ui/VTFrmBase.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TdmOptions;
class TVTOptions;

// Where the user changes the options: printer offsets and width, feed and A4 placement, font,
// the texts around payee and amount, capitals, trailing zeros, the "And" style and the update
// check. It shows the stored values when it opens and writes every one back on OK, all in one
// transaction: when the file refuses one, none is stored, the user is told once and the dialog
// stays open. Cancel, Esc and the close box store nothing.
class TfrmDlgOptions : public TfrmVTBaseDlg
{
    Q_OBJECT

public:
    static constexpr int ClientWidth = 514;
    static constexpr int ClientHeight = 372;

    // The two placement values come from the record, since they are never stored.
    TfrmDlgOptions(TdmOptions &store, const TVTOptions &record, QWidget *parent = nullptr);

    // Opens the dialog modally and frees it when it closes; the effect is in the store.
    static void Execute(TdmOptions &store, const TVTOptions &record, QWidget *parent = nullptr);

    void btnOKClick();

    QTabWidget *pcOptions;
    // Printer Adjustment
    QComboBox *cbXOffset;
    QSpinBox *cxceXOffset;
    QComboBox *cbYOffset;
    QSpinBox *cxceYOffset;
    QCheckBox *chkShiftACPayee;
    QSpinBox *cxceWidthExt;
    // Printer
    QComboBox *cbChequeLayout;
    QLabel *imgPortrait;
    QLabel *imgLandscape;
    QComboBox *cbSize;
    QLabel *lblGuide;
    QComboBox *cbGuide;
    QLabel *imgA4Middle;
    QLabel *imgA4Right;
    // Font
    QComboBox *cxfncbFont;
    // Style
    QLineEdit *edPayeePrefix;
    QLineEdit *edPayeeSuffix;
    QComboBox *cbLongPayeeOption;
    QLineEdit *edAmountPrefix;
    QLineEdit *edAmountSuffix;
    QCheckBox *chkNoTrailingZeros;
    QLineEdit *edAmountWordingPrefix;
    QLineEdit *edAmountWordingSuffix;
    QCheckBox *chkCapitalized;
    // Locale
    QComboBox *cbAndStyle;
    QGroupBox *gbRightToLeft;
    QCheckBox *chkPayeeRTL;
    // General
    QCheckBox *chkDisableAutoUpdateCheck;

    QPushButton *btnOK;
    QPushButton *btnCancel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void BuildPrinterAdjustmentPage();
    void BuildPrinterPage();
    void BuildFontPage();
    void BuildStylePage();
    void BuildLocalePage();
    void BuildGeneralPage();
    void FormCreate(const TVTOptions &record);
    void cbChequeLayoutChange();
    void cbGuideChange();
    QSpinBox *NewNumberEdit(QWidget *parent, int minimum, int maximum);

    TdmOptions &FStore;
};
