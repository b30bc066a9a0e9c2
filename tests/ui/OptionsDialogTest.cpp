// The Options dialog on a real database: what it shows, what OK and Cancel store, and that the
// next cheque printed follows what was confirmed.
#include "FindChild.h"
#include "PdfReadBack.h"
#include "Screenshots.h"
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

// 72.0 / 96.0 turns a length counted at 96 per inch into PDF points at 72 per inch. An offset of
// 40 therefore moves printed text by 30 points, and 20 moves it by 15.
constexpr double PointsPerUnit = 72.0 / 96.0;

// Every test works on the fixture's database (main, from UiDataTest) and on one options record
// whose store is bound to it. The dialogs are built over that store and record, so what a test
// confirms lands in both.
class OptionsDialog : public UiDataTest
{
protected:
    void SetUp() override
    {
        // The store reads through main, so the base fixture's setup has to run before store.Open.
        UiDataTest::SetUp();
        // Filling record from the stored rows here lets every test start from the values the data
        // file holds.
        store.Open();
    }

    // The rows as the database holds them, read afresh.
    QList<QVariantList> StoredRows()
    {
        // The rows are ordered by CCS_ENUM because list equality depends on order. Without it, two
        // reads of the same rows could compare unequal.
        return Rows(main, QStringLiteral("select CCS_ENUM, CCS_VALUE from VT_CW_SYSTEM order by CCS_ENUM"));
    }
    // The options as the next start would read them.
    std::unique_ptr<TdmOptions> Reopened(TVTOptions &fresh)
    {
        // A second store over the same database fills the caller's own record. What it reports
        // therefore comes from the rows, not from the record held in memory by the fixture.
        auto reopened = std::make_unique<TdmOptions>(main, fresh);
        reopened->Open();
        return reopened;
    }
    void ClickOK(TfrmDlgOptions &dialog)
    {
        // The click reaches OK through the button, the way a user's click does, so the dialog's
        // own OK handling runs rather than a bare accept().
        QTest::mouseClick(&Child<QPushButton>(dialog, "btnOK"), Qt::LeftButton);
    }

    // record must come before store: members are built in declaration order, and store takes a
    // reference to record.
    TVTOptions record;
    TdmOptions store{main, record};
};

TEST_F(OptionsDialog, ShowsTheStoredValues)
{
    // Layout 1 is expected to show as "Landscape".
    store.SetChequeLayout(1);
    // A negative X offset shows as the "Shift Left" direction with the size 25 in the box. The
    // sign lives in the direction, not in the number.
    store.SetPrinterOffsetX(-25);
    store.SetPrinterOffsetY(40);
    store.SetLongPayeeOption(1);
    store.SetAndStyle(1);
    // Unlike the offsets, the width extension keeps its sign in its box: it shows -7.
    store.SetPrinterWidthExt(-7);
    store.SetCapitalized(1);
    store.SetNoTrailingZeros(1);
    store.SetDisableAutoUpdateCheck(1);
    store.SetAmountWordingPrefix(QStringLiteral("Rs."));

    TfrmDlgOptions dialog(store, record);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Options"));
    EXPECT_EQ(dialog.size(), QSize(514, 372));
    const QTabWidget &pages = Child<QTabWidget>(dialog, "pcOptions");
    EXPECT_EQ(pages.currentIndex(), 0);
    QStringList tabs;
    for (int i = 0; i < pages.count(); ++i)
        tabs << pages.tabText(i);
    EXPECT_EQ(tabs,
              (QStringList{"Printer &Adjustment", "&Printer", "&Font", "&Style", "&Locale", "General"}));
    EXPECT_EQ(Child<QComboBox>(dialog, "cbChequeLayout").currentText(), QStringLiteral("Landscape"));
    EXPECT_EQ(Child<QComboBox>(dialog, "cbXOffset").currentText(), QStringLiteral("Shift Left"));
    EXPECT_EQ(Child<QSpinBox>(dialog, "cxceXOffset").text(), QStringLiteral("25"));
    EXPECT_EQ(Child<QComboBox>(dialog, "cbYOffset").currentText(), QStringLiteral("Shift Down"));
    EXPECT_EQ(Child<QSpinBox>(dialog, "cxceYOffset").value(), 40);
    EXPECT_EQ(Child<QComboBox>(dialog, "cbLongPayeeOption").currentText(),
              QStringLiteral("Reduce Payee Font Size"));
    EXPECT_EQ(Child<QComboBox>(dialog, "cbAndStyle").currentText(), QStringLiteral("US Style"));
    EXPECT_EQ(Child<QSpinBox>(dialog, "cxceWidthExt").value(), -7);
    EXPECT_TRUE(Child<QCheckBox>(dialog, "chkCapitalized").isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialog, "chkNoTrailingZeros").isChecked());
    EXPECT_TRUE(Child<QCheckBox>(dialog, "chkDisableAutoUpdateCheck").isChecked());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "chkShiftACPayee").isChecked());
    EXPECT_EQ(Child<QLineEdit>(dialog, "edAmountWordingPrefix").text(), QStringLiteral("Rs."));
    // The payee prefix was never set here, yet the box shows "**". The text comes from what the
    // data file already holds.
    EXPECT_EQ(Child<QLineEdit>(dialog, "edPayeePrefix").text(), QStringLiteral("**"));
    EXPECT_EQ(Child<QComboBox>(dialog, "cxfncbFont").currentText(), QStringLiteral("Arial"));
    // The right-to-left group starts hidden, and its check box is unchecked.
    EXPECT_TRUE(Child<QGroupBox>(dialog, "gbRightToLeft").isHidden());
    EXPECT_FALSE(Child<QCheckBox>(dialog, "chkPayeeRTL").isChecked());
}

TEST_F(OptionsDialog, DirectionAndNumberMakeTheSignedOffset)
{
    struct Case
    {
        // This is the dialog input: the index of each direction (0 right or down, 1 left or up)
        // and the unsigned size.
        int xDirection, x, yDirection, y;
        // These are the signed offsets expected in the record and in the reopened store.
        int storedX, storedY;
        QString reopenedX, reopenedY;
    };
    // Trace of the second row: direction 1 with 30 stores -30, which reopens as "Shift Left" 30.
    // The last row uses 1000, the largest size the boxes take (typing 1001 is refused below), in
    // both directions.
    const Case cases[] = {
        {0, 30, 0, 12, 30, 12, "Shift Right", "Shift Down"},
        {1, 30, 1, 12, -30, -12, "Shift Left", "Shift Up"},
        {1, 0, 1, 0, 0, 0, "Shift Right", "Shift Down"}, // a shift of nothing has no direction
        {0, 1000, 1, 1000, 1000, -1000, "Shift Right", "Shift Up"},
    };
    // All the cases share one store and one record. Each OK overwrites the offsets the previous
    // case stored.
    for (const Case &c : cases) {
        {
            // The inner block ends this dialog's life before the record and the reopened store are
            // read.
            TfrmDlgOptions dialog(store, record);
            Child<QComboBox>(dialog, "cbXOffset").setCurrentIndex(c.xDirection);
            Child<QSpinBox>(dialog, "cxceXOffset").setValue(c.x);
            Child<QComboBox>(dialog, "cbYOffset").setCurrentIndex(c.yDirection);
            Child<QSpinBox>(dialog, "cxceYOffset").setValue(c.y);
            ClickOK(dialog);
            EXPECT_EQ(dialog.result(), QDialog::Accepted);
        }
        // After OK the in-memory record already holds the signed values.
        EXPECT_EQ(record.PrinterOffsetX(), c.storedX);
        EXPECT_EQ(record.PrinterOffsetY(), c.storedY);
        // A fresh record makes the values checked next come from the database alone.
        TVTOptions fresh;
        auto reopened = Reopened(fresh);
        EXPECT_EQ(reopened->GetPrinterOffsetX(), c.storedX);
        EXPECT_EQ(reopened->GetPrinterOffsetY(), c.storedY);
        // This dialog is built over the reopened store. Its direction and size are derived again
        // from the sign, for example -30 gives "Shift Left" and 30.
        TfrmDlgOptions again(*reopened, fresh);
        EXPECT_EQ(Child<QComboBox>(again, "cbXOffset").currentText(), c.reopenedX) << c.storedX;
        EXPECT_EQ(Child<QSpinBox>(again, "cxceXOffset").value(), std::abs(c.storedX));
        EXPECT_EQ(Child<QComboBox>(again, "cbYOffset").currentText(), c.reopenedY) << c.storedY;
        EXPECT_EQ(Child<QSpinBox>(again, "cxceYOffset").value(), std::abs(c.storedY));
    }
}

TEST_F(OptionsDialog, ConfirmingUnchangedStoresTheSameRows)
{
    store.SetPrinterOffsetX(-25);
    // "Pay to:" has seven characters, more than the five that typing allows in this box.
    store.SetPayeePrefix(QStringLiteral("Pay to:")); // longer than the box allows, stored earlier
    store.SetAmountWordingSuffix(QStringLiteral("only....."));
    const QList<QVariantList> before = StoredRows();
    TfrmDlgOptions dialog(store, record);
    // The box shows the long stored text whole. Confirming must neither cut it nor rewrite the
    // rows.
    EXPECT_EQ(Child<QLineEdit>(dialog, "edPayeePrefix").text(), QStringLiteral("Pay to:"));
    ClickOK(dialog);
    // Row for row, the data file is identical to what it was before the dialog opened.
    EXPECT_EQ(StoredRows(), before);
    EXPECT_EQ(record.PayeePrefix(), QStringLiteral("Pay to:"));
    EXPECT_EQ(record.FontName(), QStringLiteral("Arial")); // a face known only by its alias stays
    // messages holds the text of every message box shown; none was shown here.
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(OptionsDialog, AnOptionTheFileCannotTakeStoresNoneAndSaysSoOnce)
{
    // The deleted row is only used through what it causes: an OK that has to store every option
    // finds one option missing.
    Exec(main, QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 10018")); // the file lost one row
    const QList<QVariantList> before = StoredRows();
    TfrmDlgOptions dialog(store, record);
    // The dialog is shown so that isVisible below can report whether OK closed it.
    dialog.show();
    // The changes below touch several pages. Even so, the single missing row must stop all of them
    // from being stored.
    Child<QSpinBox>(dialog, "cxceXOffset").setValue(40);
    Child<QComboBox>(dialog, "cbChequeLayout").setCurrentIndex(1);
    Child<QLineEdit>(dialog, "edPayeePrefix").setText(QStringLiteral("["));
    Child<QCheckBox>(dialog, "chkNoTrailingZeros").setChecked(true);
    Child<QComboBox>(dialog, "cbSize").setCurrentIndex(1);
    ClickOK(dialog);

    // One message only, even though five controls changed.
    ASSERT_EQ(messages.size(), 1);
    EXPECT_EQ(messages.first(),
              QStringLiteral("The option NoTrailingZeros has no row in the data file, so it was not "
                             "stored.\n\nNo option was changed."));
    // Nothing was written, and the record and the store keep their values from before the dialog.
    // These are offset 0, portrait feed, prefix "**", NoTrailingZeros off and printable location
    // 0.
    EXPECT_EQ(StoredRows(), before);
    EXPECT_EQ(record.PrinterOffsetX(), 0);
    EXPECT_TRUE(record.PortraitFeed());
    EXPECT_EQ(record.PayeePrefix(), QStringLiteral("**"));
    EXPECT_FALSE(record.NoTrailingZeros());
    EXPECT_EQ(record.PrintableLocation(), 0);
    EXPECT_EQ(store.GetPrinterOffsetX(), 0);
    // The dialog stays open with what the user chose, to try again or cancel.
    EXPECT_TRUE(dialog.isVisible());
    // OK did not accept the dialog, and the controls still hold what the user chose (40 and "[").
    EXPECT_NE(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(Child<QSpinBox>(dialog, "cxceXOffset").value(), 40);
    EXPECT_EQ(Child<QLineEdit>(dialog, "edPayeePrefix").text(), QStringLiteral("["));
}

TEST_F(OptionsDialog, EveryControlIsStored)
{
    // The face is taken from the fonts actually installed, so setCurrentText below finds an entry.
    // "DejaVu Sans" is used if present, otherwise the first family.
    const QStringList families = QFontDatabase::families();
    ASSERT_FALSE(families.isEmpty());
    const QString face =
        families.contains(QStringLiteral("DejaVu Sans")) ? QStringLiteral("DejaVu Sans") : families.first();
    {
        // This dialog lives in a block so that it is gone before the rows are read back.
        TfrmDlgOptions dialog(store, record);
        // Index 1 of each combo box is expected to come back as the second choice. For the layout
        // that means no portrait feed, for the long payee option shrinking, and for the "and"
        // style not UK.
        Child<QComboBox>(dialog, "cbChequeLayout").setCurrentIndex(1);
        Child<QLineEdit>(dialog, "edPayeePrefix").setText(QStringLiteral("["));
        Child<QLineEdit>(dialog, "edPayeeSuffix").setText(QStringLiteral("]"));
        Child<QComboBox>(dialog, "cbLongPayeeOption").setCurrentIndex(1);
        Child<QLineEdit>(dialog, "edAmountPrefix").setText(QStringLiteral("Rs."));
        Child<QLineEdit>(dialog, "edAmountSuffix").setText(QStringLiteral("/-"));
        Child<QLineEdit>(dialog, "edAmountWordingPrefix").setText(QStringLiteral("Rupees"));
        Child<QLineEdit>(dialog, "edAmountWordingSuffix").setText(QStringLiteral("Only"));
        Child<QCheckBox>(dialog, "chkCapitalized").setChecked(true);
        Child<QCheckBox>(dialog, "chkNoTrailingZeros").setChecked(true);
        Child<QComboBox>(dialog, "cbAndStyle").setCurrentIndex(1);
        Child<QSpinBox>(dialog, "cxceWidthExt").setValue(-100);
        Child<QCheckBox>(dialog, "chkShiftACPayee").setChecked(true);
        Child<QComboBox>(dialog, "cxfncbFont").setCurrentText(face);
        Child<QCheckBox>(dialog, "chkDisableAutoUpdateCheck").setChecked(true);
        ClickOK(dialog);
    }
    TVTOptions fresh;
    auto reopened = Reopened(fresh);
    // Each value is checked twice: in the record updated by OK, and in a fresh record read back
    // from the database.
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
        // No control for PayeeRTL was touched, so it stays off.
        EXPECT_FALSE(options->PayeeRTL());
    }
}

TEST_F(OptionsDialog, CancelStoresNothing)
{
    const QList<QVariantList> before = StoredRows();
    // WhenShown has to be registered before Execute because Execute runs the dialog modally and
    // returns only when it closes. Escape rejects the dialog after the changes.
    WhenShown<TfrmDlgOptions>([](TfrmDlgOptions &dialog) {
        Child<QSpinBox>(dialog, "cxceXOffset").setValue(99);
        Child<QComboBox>(dialog, "cbChequeLayout").setCurrentIndex(1);
        Child<QLineEdit>(dialog, "edPayeePrefix").setText(QStringLiteral("#"));
        Child<QComboBox>(dialog, "cbSize").setCurrentIndex(1);
        Child<QCheckBox>(dialog, "chkDisableAutoUpdateCheck").setChecked(true);
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    TfrmDlgOptions::Execute(store, record);
    // After Escape neither the rows nor the record took any of the five changes.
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
    // The second page holds these controls. They count as visible only while their page is the
    // current one.
    Child<QTabWidget>(dialog, "pcOptions").setCurrentIndex(1);
    QComboBox &mode = Child<QComboBox>(dialog, "cbSize");
    QComboBox &guide = Child<QComboBox>(dialog, "cbGuide");
    const QLabel &guideLabel = Child<QLabel>(dialog, "lblGuide");
    const QLabel &middle = Child<QLabel>(dialog, "imgA4Middle");
    const QLabel &right = Child<QLabel>(dialog, "imgA4Right");
    // In "Default" mode the guide and its label are disabled and neither sheet picture shows.
    EXPECT_EQ(mode.currentText(), QStringLiteral("Default"));
    EXPECT_FALSE(guideLabel.isEnabled());
    EXPECT_FALSE(guide.isEnabled());
    EXPECT_FALSE(middle.isVisible() || right.isVisible());

    // Index 1 ("Advanced") enables the guide. Guide 0 ("Middle") shows the middle picture, and
    // guide 1 ("Right") swaps it for the right one.
    mode.setCurrentIndex(1);
    EXPECT_TRUE(guideLabel.isEnabled() && guide.isEnabled());
    EXPECT_TRUE(middle.isVisible());
    EXPECT_FALSE(right.isVisible());
    guide.setCurrentIndex(1);
    EXPECT_FALSE(middle.isVisible());
    EXPECT_TRUE(right.isVisible());
    // Going back to "Default" disables the guide again and hides both pictures.
    mode.setCurrentIndex(0);
    EXPECT_FALSE(guide.isEnabled());
    EXPECT_FALSE(middle.isVisible() || right.isVisible());

    // The picture of the chosen feed lies on top of the other.
    QComboBox &feed = Child<QComboBox>(dialog, "cbChequeLayout");
    QLabel *portrait = &Child<QLabel>(dialog, "imgPortrait");
    QLabel *landscape = &Child<QLabel>(dialog, "imgLandscape");
    // The position among the parent's children gives the stacking order: a sibling later in the
    // list is drawn above an earlier one.
    const auto stackIndex = [](QWidget *w) { return w->parentWidget()->children().indexOf(w); };
    EXPECT_GT(stackIndex(portrait), stackIndex(landscape));
    // Layout 1 puts the landscape picture on top; layout 0 returns the portrait picture to the
    // top.
    feed.setCurrentIndex(1);
    EXPECT_GT(stackIndex(landscape), stackIndex(portrait));
    feed.setCurrentIndex(0);
    EXPECT_GT(stackIndex(portrait), stackIndex(landscape));
}

TEST_F(OptionsDialog, PlacementLastsUntilTheNextStart)
{
    {
        TfrmDlgOptions dialog(store, record);
        // "Advanced" mode with the right-edge guide is confirmed. The record then holds 1 and 1.
        Child<QComboBox>(dialog, "cbSize").setCurrentIndex(1);
        Child<QComboBox>(dialog, "cbGuide").setCurrentIndex(1);
        ClickOK(dialog);
    }
    EXPECT_EQ(record.PrintableLocation(), 1);
    EXPECT_EQ(record.EdgeGuide(), 1);
    {
        TfrmDlgOptions dialog(store, record); // reopened in the same run: as chosen
        EXPECT_EQ(Child<QComboBox>(dialog, "cbSize").currentText(), QStringLiteral("Advanced"));
        EXPECT_EQ(Child<QComboBox>(dialog, "cbGuide").currentText(), QStringLiteral("Right"));
    }
    TVTOptions fresh;
    auto reopened = Reopened(fresh);
    // The store reopened from the data file brings neither choice back: the dialog built over it
    // shows "Default" and "Middle".
    TfrmDlgOptions afterRestart(*reopened, fresh);
    EXPECT_EQ(Child<QComboBox>(afterRestart, "cbSize").currentText(), QStringLiteral("Default"));
    EXPECT_EQ(Child<QComboBox>(afterRestart, "cbGuide").currentText(), QStringLiteral("Middle"));
}

TEST_F(OptionsDialog, TypingStopsAtTheLimitWithoutCuttingAStoredText)
{
    // The stored text has seven characters, more than this box lets a user type.
    store.SetAmountPrefix(QStringLiteral("1234567"));
    TfrmDlgOptions dialog(store, record);
    dialog.show();
    struct Case
    {
        QLineEdit *edit;
        QString typed, shown;
    };
    // The first three boxes stop at five characters and the wording boxes at eight.
    const Case cases[] = {
        {&Child<QLineEdit>(dialog, "edPayeePrefix"), "abcdefgh", "abcde"},
        {&Child<QLineEdit>(dialog, "edPayeeSuffix"), "abcdefgh", "abcde"},
        {&Child<QLineEdit>(dialog, "edAmountSuffix"), "abcdefgh", "abcde"},
        {&Child<QLineEdit>(dialog, "edAmountWordingPrefix"), "abcdefghij", "abcdefgh"},
        {&Child<QLineEdit>(dialog, "edAmountWordingSuffix"), "abcdefghij", "abcdefgh"},
    };
    for (const Case &c : cases) {
        // The box is cleared and then typed into key by key, as a user would. Each key beyond the
        // limit is dropped.
        c.edit->clear();
        c.edit->setFocus();
        QTest::keyClicks(c.edit, c.typed);
        EXPECT_EQ(c.edit->text(), c.shown) << c.edit->objectName().toStdString();
    }
    // The longer stored text may be shortened, but nothing typed makes it longer than the limit.
    QLineEdit &stored = Child<QLineEdit>(dialog, "edAmountPrefix");
    stored.setFocus();
    // end(false) puts the cursor after the last character without selecting, so Backspace removes
    // one character.
    stored.end(false);
    QTest::keyClick(&stored, Qt::Key_Backspace);
    QTest::keyClicks(&stored, QStringLiteral("89"));
    // "1234567" minus one character is "123456". Both typed digits are refused because the text is
    // still over the limit.
    EXPECT_EQ(stored.text(), QStringLiteral("123456"));
}

TEST_F(OptionsDialog, NumberBoxesStayInRangeAndNeverEmpty)
{
    TfrmDlgOptions dialog(store, record);
    dialog.show();
    // Typing into the boxes needs the dialog to be the active window, since focus and selection on
    // entering depend on it.
    QApplication::setActiveWindow(&dialog);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    struct Case
    {
        QSpinBox *edit;
        QString typed;
        int value;
    };
    const Case cases[] = {
        {&Child<QSpinBox>(dialog, "cxceXOffset"), "1001", 100}, // the last digit would leave the range
        {&Child<QSpinBox>(dialog, "cxceYOffset"), "-5", 5},     // no sign in a shift: the direction says it
        {&Child<QSpinBox>(dialog, "cxceWidthExt"), "-100", -100},
        {&Child<QSpinBox>(dialog, "cxceWidthExt"), "-101", -10},
    };
    for (const Case &c : cases) {
        c.edit->setFocus();
        QApplication::processEvents(); // entering selects the whole text, so typing replaces it
        EXPECT_EQ(c.edit->findChild<QLineEdit *>()->selectedText(), c.edit->text());
        QTest::keyClicks(c.edit, c.typed);
        // Moving the focus away commits the typed text to value().
        Child<QPushButton>(dialog, "btnOK").setFocus();
        EXPECT_EQ(c.edit->value(), c.value) << c.typed.toStdString();
    }
    // A cleared box goes back to its value when it is left.
    QSpinBox &x = Child<QSpinBox>(dialog, "cxceXOffset");
    x.setFocus();
    QApplication::processEvents();
    // Delete removes the whole text, which entering selected.
    QTest::keyClick(&x, Qt::Key_Delete);
    Child<QCheckBox>(dialog, "chkShiftACPayee").setFocus();
    // 100 is the value the first case left in this box; leaving the emptied box brings it back.
    EXPECT_EQ(x.text(), QStringLiteral("100"));
}

// A cheque to a PDF with the options as the record holds them.
std::vector<Word> PrintSample(TVTOptions &options, const QString &pdf)
{
    // The target has to outlive the print, which writes through it.
    PdfFileTarget target(pdf);
    TdmReportIN report(options);
    report.SetOutput(&target);
    report.SetChequeDate(DateTimeFromDate(QDate(2024, 3, 5)));
    report.SetPayee(QStringLiteral("Ramesh Kumar"));
    // The payee and this amount are fixed, so two prints differ only by the options. 120500 units
    // print as "1,20,500.00", the text looked up in the test below.
    report.Amount = MoneyFromUnits(120500);
    report.PrintCheque(0, false, true, 0, {});
    return Words(pdf);
}

TEST_F(OptionsDialog, TheNextChequeFollowsTheConfirmedOffsets)
{
    const QDir dir(folder.Path());
    // This page is printed before any change and serves as the reference.
    const std::vector<Word> before = PrintSample(record, dir.filePath(QStringLiteral("before.pdf")));
    {
        TfrmDlgOptions dialog(store, record);
        Child<QSpinBox>(dialog, "cxceXOffset").setValue(40);
        // Direction 1 on the Y box is "Shift Up" with 20, so the record holds -20. X keeps its
        // first direction with 40.
        Child<QComboBox>(dialog, "cbYOffset").setCurrentIndex(1);
        Child<QSpinBox>(dialog, "cxceYOffset").setValue(20);
        ClickOK(dialog);
    }
    const std::vector<Word> after = PrintSample(record, dir.filePath(QStringLiteral("after.pdf")));
    // Both the payee and the amount are checked, so the whole cheque is shown to move, not one
    // field.
    for (const QString &text : {QStringLiteral("**Ramesh"), QStringLiteral("**1,20,500.00**")}) {
        const Word *was = FindWord(before, text);
        const Word *is = FindWord(after, text);
        ASSERT_TRUE(was && is) << text.toStdString();
        // 40 × 0.75 = 30 points further right.
        EXPECT_NEAR(is->box.left() - was->box.left(), 40 * PointsPerUnit, 0.1) << text.toStdString();
        // -20 × 0.75 = -15 points, that is, 15 points higher.
        EXPECT_NEAR(is->box.top() - was->box.top(), -20 * PointsPerUnit, 0.1) << text.toStdString();
    }

    // On an A4 sheet at the right edge: the page is A4 across and the 94 mm leaf moves down by
    // the sheet's 210 mm less the leaf.
    {
        TfrmDlgOptions dialog(store, record);
        Child<QComboBox>(dialog, "cbSize").setCurrentIndex(1);
        Child<QComboBox>(dialog, "cbGuide").setCurrentIndex(1);
        ClickOK(dialog);
    }
    const QString a4 = dir.filePath(QStringLiteral("a4.pdf"));
    const std::vector<Word> onA4 = PrintSample(record, a4);
    // 842 by 595 points is an A4 page lying on its long side.
    EXPECT_EQ(PdfPageSize(a4), QSizeF(842, 595));
    const Word *was = FindWord(after, QStringLiteral("**Ramesh"));
    const Word *is = FindWord(onA4, QStringLiteral("**Ramesh"));
    ASSERT_TRUE(was && is);
    // The reference is the page printed after the offsets, so the offsets cancel out. Only the A4
    // placement is measured.
    EXPECT_NEAR(is->box.left() - was->box.left(), 0, 0.1);
    // 96 / 25.4 ≈ 3.77953 per millimetre. 116 mm gives ≈ 438.4 units, times 0.75 ≈ 328.8 points
    // down.
    EXPECT_NEAR(is->box.top() - was->box.top(), (210 - 94) * 3.77953 * PointsPerUnit, 0.1);
}

TEST_F(OptionsDialog, EachPageRendersToPng)
{
    TfrmDlgOptions dialog(store, record);
    // "Advanced" mode is set first so that the A4 picture of the second page is visible when that
    // page is shown.
    Child<QComboBox>(dialog, "cbSize").setCurrentIndex(1);
    dialog.show();
    QTabWidget &pages = Child<QTabWidget>(dialog, "pcOptions");
    // A control of each page, which shows on its page only.
    const char *const controls[] = {"cxceXOffset",   "imgA4Middle", "cxfncbFont",
                                    "edPayeePrefix", "cbAndStyle",  "chkDisableAutoUpdateCheck"};
    ASSERT_EQ(pages.count(), std::size(controls));
    for (int page = 0; page < pages.count(); ++page) {
        pages.setCurrentIndex(page);
        const QImage image = SaveScreenshot(dialog, QStringLiteral("options-page%1").arg(page + 1));
        // The image is in device pixels, so the logical size 514 by 372 is scaled by the screen's
        // ratio.
        EXPECT_EQ(image.size(), QSize(514, 372) * image.devicePixelRatio());
        for (int other = 0; other < pages.count(); ++other)
            EXPECT_EQ(Child<QWidget>(dialog, controls[other]).isVisible(), other == page)
                << "page " << page + 1 << ": " << controls[other];
        if (page == 1) {
            // In the "Advanced" mode the sheet with the cheque in its middle is drawn where its
            // picture lies.
            const QLabel &picture = Child<QLabel>(dialog, "imgA4Middle");
            // The picture's place in the dialog is scaled to device pixels before it is cut out of
            // the screenshot.
            const QRect at(picture.mapTo(&dialog, QPoint()) * image.devicePixelRatio(),
                           picture.size() * image.devicePixelRatio());
            // The cut-out is scaled back to logical size, and both sides are converted to one
            // pixel format. A mere difference of format then cannot fail the comparison.
            EXPECT_EQ(image.copy(at).scaled(picture.size()).convertToFormat(QImage::Format_RGB32),
                      picture.pixmap().toImage().convertToFormat(QImage::Format_RGB32));
        }
    }
}

} // namespace
