// The Options dialog on a real database: what it shows, what OK and Cancel store, and that the
// next cheque printed follows what was confirmed.
#include "Screenshots.h"
#include "PdfReadBack.h"
#include "UiDataFixture.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "ui/VTDlgOptions.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

constexpr double PointsPerUnit = 72.0 / 96.0;

class OptionsDialog : public UiDataTest
{
protected:
    void SetUp() override
    {
        UiDataTest::SetUp();
        store.Open();
    }

    // The rows as the database holds them, read afresh.
    QList<QVariantList> StoredRows()
    {
        return Rows(main, QStringLiteral("select CCS_ENUM, CCS_VALUE from VT_CW_SYSTEM order by CCS_ENUM"));
    }
    // The options as the next start would read them.
    std::unique_ptr<TdmOptions> Reopened(TVTOptions &fresh)
    {
        auto reopened = std::make_unique<TdmOptions>(main, fresh);
        reopened->Open();
        return reopened;
    }
    void ClickOK(TfrmDlgOptions &dialog) { QTest::mouseClick(dialog.btnOK, Qt::LeftButton); }

    TVTOptions record;
    TdmOptions store{main, record};
};

TEST_F(OptionsDialog, ShowsTheStoredValues)
{
    store.SetChequeLayout(1);
    store.SetPrinterOffsetX(-25);
    store.SetPrinterOffsetY(40);
    store.SetLongPayeeOption(1);
    store.SetAndStyle(1);
    store.SetPrinterWidthExt(-7);
    store.SetCapitalized(1);
    store.SetNoTrailingZeros(1);
    store.SetDisableAutoUpdateCheck(1);
    store.SetAmountWordingPrefix(QStringLiteral("Rs."));

    TfrmDlgOptions dialog(store, record);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(dialog.size(), QSize(514, 372));
    EXPECT_EQ(dialog.pcOptions->currentIndex(), 0);
    QStringList tabs;
    for (int i = 0; i < dialog.pcOptions->count(); ++i)
        tabs << dialog.pcOptions->tabText(i);
    EXPECT_EQ(tabs, (QStringList{"Printer &Adjustment", "&Printer", "&Font", "&Style", "&Locale", "General"}));
    EXPECT_EQ(dialog.cbChequeLayout->currentText(), QStringLiteral("Landscape"));
    EXPECT_EQ(dialog.cbXOffset->currentText(), QStringLiteral("Shift Left"));
    EXPECT_EQ(dialog.cxceXOffset->text(), QStringLiteral("25"));
    EXPECT_EQ(dialog.cbYOffset->currentText(), QStringLiteral("Shift Down"));
    EXPECT_EQ(dialog.cxceYOffset->value(), 40);
    EXPECT_EQ(dialog.cbLongPayeeOption->currentText(), QStringLiteral("Reduce Payee Font Size"));
    EXPECT_EQ(dialog.cbAndStyle->currentText(), QStringLiteral("US Style"));
    EXPECT_EQ(dialog.cxceWidthExt->value(), -7);
    EXPECT_TRUE(dialog.chkCapitalized->isChecked());
    EXPECT_TRUE(dialog.chkNoTrailingZeros->isChecked());
    EXPECT_TRUE(dialog.chkDisableAutoUpdateCheck->isChecked());
    EXPECT_FALSE(dialog.chkShiftACPayee->isChecked());
    EXPECT_EQ(dialog.edAmountWordingPrefix->text(), QStringLiteral("Rs."));
    EXPECT_EQ(dialog.edPayeePrefix->text(), QStringLiteral("**"));
    EXPECT_EQ(dialog.cxfncbFont->currentText(), QStringLiteral("Arial"));
    EXPECT_TRUE(dialog.gbRightToLeft->isHidden());
    EXPECT_FALSE(dialog.chkPayeeRTL->isChecked());
}

TEST_F(OptionsDialog, DirectionAndNumberMakeTheSignedOffset)
{
    struct Case
    {
        int xDirection, x, yDirection, y;
        int storedX, storedY;
        QString reopenedX, reopenedY;
    };
    const Case cases[] = {
        {0, 30, 0, 12, 30, 12, "Shift Right", "Shift Down"},
        {1, 30, 1, 12, -30, -12, "Shift Left", "Shift Up"},
        {1, 0, 1, 0, 0, 0, "Shift Right", "Shift Down"}, // a shift of nothing has no direction
        {0, 1000, 1, 1000, 1000, -1000, "Shift Right", "Shift Up"},
    };
    for (const Case &c : cases) {
        {
            TfrmDlgOptions dialog(store, record);
            dialog.cbXOffset->setCurrentIndex(c.xDirection);
            dialog.cxceXOffset->setValue(c.x);
            dialog.cbYOffset->setCurrentIndex(c.yDirection);
            dialog.cxceYOffset->setValue(c.y);
            ClickOK(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
        EXPECT_EQ(record.PrinterOffsetX(), c.storedX);
        EXPECT_EQ(record.PrinterOffsetY(), c.storedY);
        TVTOptions fresh;
        auto reopened = Reopened(fresh);
        EXPECT_EQ(reopened->GetPrinterOffsetX(), c.storedX);
        EXPECT_EQ(reopened->GetPrinterOffsetY(), c.storedY);
        TfrmDlgOptions again(*reopened, fresh);
        EXPECT_EQ(again.cbXOffset->currentText(), c.reopenedX) << c.storedX;
        EXPECT_EQ(again.cxceXOffset->value(), std::abs(c.storedX));
        EXPECT_EQ(again.cbYOffset->currentText(), c.reopenedY) << c.storedY;
        EXPECT_EQ(again.cxceYOffset->value(), std::abs(c.storedY));
    }
}

TEST_F(OptionsDialog, ConfirmingUnchangedStoresTheSameRows)
{
    store.SetPrinterOffsetX(-25);
    store.SetPayeePrefix(QStringLiteral("Pay to:")); // longer than the box allows, stored earlier
    store.SetAmountWordingSuffix(QStringLiteral("only....."));
    const QList<QVariantList> before = StoredRows();
    TfrmDlgOptions dialog(store, record);
    EXPECT_EQ(dialog.edPayeePrefix->text(), QStringLiteral("Pay to:"));
    ClickOK(dialog);
    EXPECT_EQ(StoredRows(), before);
    EXPECT_EQ(record.PayeePrefix(), QStringLiteral("Pay to:"));
    EXPECT_EQ(record.FontName(), QStringLiteral("Arial")); // a face known only by its alias stays
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OptionsDialog, AnOptionTheFileCannotTakeStoresNoneAndSaysSoOnce)
{
    Exec(main, QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 10018")); // the file lost one row
    const QList<QVariantList> before = StoredRows();
    TfrmDlgOptions dialog(store, record);
    dialog.show();
    dialog.cxceXOffset->setValue(40);
    dialog.cbChequeLayout->setCurrentIndex(1);
    dialog.edPayeePrefix->setText(QStringLiteral("["));
    dialog.chkNoTrailingZeros->setChecked(true);
    dialog.cbSize->setCurrentIndex(1);
    ClickOK(dialog);

    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(),
              QStringLiteral("The option NoTrailingZeros has no row in the data file, so it was not "
                             "stored.\n\nNo option was changed."));
    EXPECT_EQ(StoredRows(), before);
    EXPECT_EQ(record.PrinterOffsetX(), 0);
    EXPECT_TRUE(record.PortraitFeed());
    EXPECT_EQ(record.PayeePrefix(), QStringLiteral("**"));
    EXPECT_FALSE(record.NoTrailingZeros());
    EXPECT_EQ(record.PrintableLocation(), 0);
    EXPECT_EQ(store.GetPrinterOffsetX(), 0);
    // The dialog stays open with what the user chose, to try again or cancel.
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(dialog.cxceXOffset->value(), 40);
    EXPECT_EQ(dialog.edPayeePrefix->text(), QStringLiteral("["));
}

TEST_F(OptionsDialog, EveryControlIsStored)
{
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QString face = families.contains(QStringLiteral("DejaVu Sans")) ? QStringLiteral("DejaVu Sans") : families.first();
    {
        TfrmDlgOptions dialog(store, record);
        dialog.cbChequeLayout->setCurrentIndex(1);
        dialog.edPayeePrefix->setText(QStringLiteral("["));
        dialog.edPayeeSuffix->setText(QStringLiteral("]"));
        dialog.cbLongPayeeOption->setCurrentIndex(1);
        dialog.edAmountPrefix->setText(QStringLiteral("Rs."));
        dialog.edAmountSuffix->setText(QStringLiteral("/-"));
        dialog.edAmountWordingPrefix->setText(QStringLiteral("Rupees"));
        dialog.edAmountWordingSuffix->setText(QStringLiteral("Only"));
        dialog.chkCapitalized->setChecked(true);
        dialog.chkNoTrailingZeros->setChecked(true);
        dialog.cbAndStyle->setCurrentIndex(1);
        dialog.cxceWidthExt->setValue(-100);
        dialog.chkShiftACPayee->setChecked(true);
        dialog.cxfncbFont->setCurrentText(face);
        dialog.chkDisableAutoUpdateCheck->setChecked(true);
        ClickOK(dialog);
    }
    TVTOptions fresh;
    auto reopened = Reopened(fresh);
    for (const TVTOptions *options : {&record, &fresh}) {
        EXPECT_FALSE(options->PortraitFeed());
        EXPECT_EQ(options->PayeePrefix(), QStringLiteral("["));
        EXPECT_EQ(options->PayeeSuffix(), QStringLiteral("]"));
        EXPECT_TRUE(options->ShrinkLongPayee());
        EXPECT_EQ(options->AmountPrefix(), QStringLiteral("Rs."));
        EXPECT_EQ(options->AmountSuffix(), QStringLiteral("/-"));
        EXPECT_EQ(options->AmountWordingPrefix(), QStringLiteral("Rupees"));
        EXPECT_EQ(options->AmountWordingSuffix(), QStringLiteral("Only"));
        EXPECT_TRUE(options->Capitalized());
        EXPECT_TRUE(options->NoTrailingZeros());
        EXPECT_FALSE(options->AndStyleUK());
        EXPECT_EQ(options->PrinterWidthExt(), -100);
        EXPECT_TRUE(options->ShiftACPayee());
        EXPECT_EQ(options->FontName(), face);
        EXPECT_TRUE(options->DisableAutoUpdateCheck());
        EXPECT_FALSE(options->PayeeRTL());
    }
}

TEST_F(OptionsDialog, CancelStoresNothing)
{
    const QList<QVariantList> before = StoredRows();
    WhenShown<TfrmDlgOptions>([](TfrmDlgOptions &dialog) {
        dialog.cxceXOffset->setValue(99);
        dialog.cbChequeLayout->setCurrentIndex(1);
        dialog.edPayeePrefix->setText(QStringLiteral("#"));
        dialog.cbSize->setCurrentIndex(1);
        dialog.chkDisableAutoUpdateCheck->setChecked(true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    TfrmDlgOptions::Execute(store, record);
    EXPECT_EQ(StoredRows(), before);
    EXPECT_EQ(record.PrinterOffsetX(), 0);
    EXPECT_TRUE(record.PortraitFeed());
    EXPECT_EQ(record.PayeePrefix(), QStringLiteral("**"));
    EXPECT_EQ(record.PrintableLocation(), 0);
    EXPECT_FALSE(record.DisableAutoUpdateCheck());
}

TEST_F(OptionsDialog, PrintableLocationEnablesTheGuides)
{
    TfrmDlgOptions dialog(store, record);
    dialog.show();
    dialog.pcOptions->setCurrentIndex(1);
    EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("Default"));
    EXPECT_FALSE(dialog.lblGuide->isEnabled());
    EXPECT_FALSE(dialog.cbGuide->isEnabled());
    EXPECT_FALSE(dialog.imgA4Middle->isVisible() || dialog.imgA4Right->isVisible());

    dialog.cbSize->setCurrentIndex(1);
    EXPECT_TRUE(dialog.lblGuide->isEnabled() && dialog.cbGuide->isEnabled());
    EXPECT_TRUE(dialog.imgA4Middle->isVisible());
    EXPECT_FALSE(dialog.imgA4Right->isVisible());
    dialog.cbGuide->setCurrentIndex(1);
    EXPECT_FALSE(dialog.imgA4Middle->isVisible());
    EXPECT_TRUE(dialog.imgA4Right->isVisible());
    dialog.cbSize->setCurrentIndex(0);
    EXPECT_FALSE(dialog.cbGuide->isEnabled());
    EXPECT_FALSE(dialog.imgA4Middle->isVisible() || dialog.imgA4Right->isVisible());

    // The picture of the chosen feed lies on top of the other.
    const auto stackIndex = [](QWidget *w) { return w->parentWidget()->children().indexOf(w); };
    EXPECT_GT(stackIndex(dialog.imgPortrait), stackIndex(dialog.imgLandscape));
    dialog.cbChequeLayout->setCurrentIndex(1);
    EXPECT_GT(stackIndex(dialog.imgLandscape), stackIndex(dialog.imgPortrait));
    dialog.cbChequeLayout->setCurrentIndex(0);
    EXPECT_GT(stackIndex(dialog.imgPortrait), stackIndex(dialog.imgLandscape));
}

TEST_F(OptionsDialog, PlacementLastsUntilTheNextStart)
{
    {
        TfrmDlgOptions dialog(store, record);
        dialog.cbSize->setCurrentIndex(1);
        dialog.cbGuide->setCurrentIndex(1);
        ClickOK(dialog);
    }
    EXPECT_EQ(record.PrintableLocation(), 1);
    EXPECT_EQ(record.EdgeGuide(), 1);
    {
        TfrmDlgOptions dialog(store, record); // reopened in the same run: as chosen
        EXPECT_EQ(dialog.cbSize->currentText(), QStringLiteral("Advanced"));
        EXPECT_EQ(dialog.cbGuide->currentText(), QStringLiteral("Right"));
    }
    TVTOptions fresh;
    auto reopened = Reopened(fresh);
    TfrmDlgOptions afterRestart(*reopened, fresh);
    EXPECT_EQ(afterRestart.cbSize->currentText(), QStringLiteral("Default"));
    EXPECT_EQ(afterRestart.cbGuide->currentText(), QStringLiteral("Middle"));
}

TEST_F(OptionsDialog, TypingStopsAtTheLimitWithoutCuttingAStoredText)
{
    store.SetAmountPrefix(QStringLiteral("1234567"));
    TfrmDlgOptions dialog(store, record);
    dialog.show();
    struct Case
    {
        QLineEdit *edit;
        QString typed, shown;
    };
    const Case cases[] = {
        {dialog.edPayeeSuffix, "abcdefgh", "abcde"},
        {dialog.edAmountWordingPrefix, "abcdefghij", "abcdefgh"},
    };
    for (const Case &c : cases) {
        c.edit->clear();
        c.edit->setFocus();
        QTest::keyClicks(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.shown);
    }
    // The longer stored text may be shortened, but nothing typed makes it longer than the limit.
    dialog.edAmountPrefix->setFocus();
    dialog.edAmountPrefix->end(false);
    QTest::keyClick(dialog.edAmountPrefix, Qt::Key_Backspace);
    QTest::keyClicks(dialog.edAmountPrefix, QStringLiteral("89"));
    EXPECT_EQ(dialog.edAmountPrefix->text(), QStringLiteral("123456"));
}

TEST_F(OptionsDialog, NumberBoxesStayInRangeAndNeverEmpty)
{
    TfrmDlgOptions dialog(store, record);
    dialog.show();
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    struct Case
    {
        QSpinBox *edit;
        QString typed;
        int value;
    };
    const Case cases[] = {
        {dialog.cxceXOffset, "1001", 100},  // the last digit would leave the range
        {dialog.cxceYOffset, "-5", 5},      // no sign in a shift: the direction says it
        {dialog.cxceWidthExt, "-100", -100},
        {dialog.cxceWidthExt, "-101", -10},
    };
    for (const Case &c : cases) {
        c.edit->setFocus();
        QApplication::processEvents(); // entering selects the whole text, so typing replaces it
        EXPECT_EQ(c.edit->findChild<QLineEdit *>()->selectedText(), c.edit->text());
        QTest::keyClicks(c.edit, c.typed);
        dialog.btnOK->setFocus();
        EXPECT_EQ(c.edit->value(), c.value) << c.typed.toStdString();
    }
    // A cleared box goes back to its value when it is left.
    dialog.cxceXOffset->setFocus();
    QApplication::processEvents();
    QTest::keyClick(dialog.cxceXOffset, Qt::Key_Delete);
    dialog.chkShiftACPayee->setFocus();
    EXPECT_EQ(dialog.cxceXOffset->text(), QStringLiteral("100"));
}

// A cheque to a PDF with the options as the record holds them.
std::vector<Word> PrintSample(TVTOptions &options, const QString &pdf)
{
    TPdfFileTarget target(pdf);
    TdmReportIN report(options);
    report.SetOutput(&target);
    report.SetChequeDate(DateTimeFromDate(QDate(2024, 3, 5)));
    report.SetPayee(QStringLiteral("Ramesh Kumar"));
    report.Amount = MoneyFromUnits(120500);
    report.PrintCheque(0, false, true, 0, {});
    return Words(pdf);
}

TEST_F(OptionsDialog, TheNextChequeFollowsTheConfirmedOffsets)
{
    const QDir dir(folder.Path());
    const std::vector<Word> before = PrintSample(record, dir.filePath(QStringLiteral("before.pdf")));
    {
        TfrmDlgOptions dialog(store, record);
        dialog.cxceXOffset->setValue(40);
        dialog.cbYOffset->setCurrentIndex(1);
        dialog.cxceYOffset->setValue(20);
        ClickOK(dialog);
    }
    const std::vector<Word> after = PrintSample(record, dir.filePath(QStringLiteral("after.pdf")));
    for (const QString &text : {QStringLiteral("**Ramesh"), QStringLiteral("**1,20,500.00**")}) {
        const Word *was = FindWord(before, text);
        const Word *is = FindWord(after, text);
        ASSERT_TRUE(was && is) << text.toStdString();
        EXPECT_NEAR(is->box.left() - was->box.left(), 40 * PointsPerUnit, 0.1) << text.toStdString();
        EXPECT_NEAR(is->box.top() - was->box.top(), -20 * PointsPerUnit, 0.1) << text.toStdString();
    }

    // On an A4 sheet at the right edge: the page is A4 across and the 94 mm leaf moves down by
    // the sheet's 210 mm less the leaf.
    {
        TfrmDlgOptions dialog(store, record);
        dialog.cbSize->setCurrentIndex(1);
        dialog.cbGuide->setCurrentIndex(1);
        ClickOK(dialog);
    }
    const QString a4 = dir.filePath(QStringLiteral("a4.pdf"));
    const std::vector<Word> onA4 = PrintSample(record, a4);
    EXPECT_EQ(PdfPageSize(a4), QSizeF(842, 595));
    const Word *was = FindWord(after, QStringLiteral("**Ramesh"));
    const Word *is = FindWord(onA4, QStringLiteral("**Ramesh"));
    ASSERT_TRUE(was && is);
    EXPECT_NEAR(is->box.left() - was->box.left(), 0, 0.1);
    EXPECT_NEAR(is->box.top() - was->box.top(), (210 - 94) * 3.77953 * PointsPerUnit, 0.1);
}

TEST_F(OptionsDialog, EachPageRendersToPng)
{
    TfrmDlgOptions dialog(store, record);
    dialog.cbSize->setCurrentIndex(1);
    dialog.show();
    for (int page = 0; page < dialog.pcOptions->count(); ++page) {
        dialog.pcOptions->setCurrentIndex(page);
        const QImage image = SaveScreenshot(dialog, QStringLiteral("options-page%1").arg(page + 1));
        EXPECT_EQ(image.size(), QSize(514, 372) * image.devicePixelRatio());
    }
}

} // namespace
