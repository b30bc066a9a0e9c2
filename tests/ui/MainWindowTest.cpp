/*
 * Tests the cheque window with the program's modules open, driving its controls as a user would
 * and checking what reaches the report, the output and the recorded messages. The fixture opens
 * the modules, adds one payee and replaces the message boxes, the shell and the payee chooser with
 * recorders, so each test reads what was shown, asked and opened instead of meeting real windows.
 * Output goes to a RecordingTarget that writes a PDF into the modules' folder and keeps each
 * report it was handed. TearDown removes the recorders again. Tests that meet a real printer
 * dialog answer it through WhenShown and end with FailOnPendingWaits.
 */
#include "FindChild.h"
#include "ModalDialogs.h"
#include "ProgramModules.h"
#include "Screenshots.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "options/VTOptions.h"
#include "ui/MessageBoxes.h"
#include "ui/PrintDialogTarget.h"
#include "ui/Shell.h"
#include "ui/VTMain.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPrintDialog>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// Records each cheque as printed, writing it to a real PDF as well.
class RecordingTarget : public PdfFileTarget
{
public:
    using PdfFileTarget::PdfFileTarget;
    // Writes the PDF first, then keeps a copy of the report; it returns true whatever the PDF
    // write returned, so here every cheque handed over counts as printed.
    bool Output(const ReportTemplate &report, bool preview) override
    {
        PdfFileTarget::Output(report, preview);
        Printed.append(report);
        return true;
    }
    // The reports in the order they were output; tests count them to know how many pages went out
    // and read fields from the first.
    QList<ReportTemplate> Printed;
};

// Inherits ProgramModules so main, options, payees, report and folder are named directly; those
// base members are built before the members below, which need them in their initializers.
class MainWindow : public ::testing::Test, protected ProgramModules
{
protected:
    void SetUp() override
    {
        Open();
        // The one payee most tests type or choose.
        payees.Add(QStringLiteral("Ramesh Kumar"));
        messages.Messages.clear();
        MessageBoxes::SetRecorder([this](const QString &text) { shown.append(text); });
        // Records each question and returns the current answer, which a test sets before pressing
        // Print.
        MessageBoxes::SetAnswerer([this](const QString &text) {
            asked.append(text);
            return answer;
        });
        // Collects the web pages and mail links the window would open, so none actually opens.
        Shell::SetRecorder([this](const QUrl &url) { opened.append(url); });
        // Stands in for the payee dialog: counts each call and returns chosenPayee, which is empty
        // unless a test sets it, so by default a call yields no payee.
        window.ChoosePayee = [this] {
            ++payeeDialogs;
            return chosenPayee;
        };
    }
    // The hooks are set through static calls and their lambdas capture this; clearing them keeps a
    // later test from calling into a destroyed fixture.
    void TearDown() override
    {
        MessageBoxes::SetRecorder({});
        MessageBoxes::SetAnswerer({});
        Shell::SetRecorder({});
    }

    // Focuses the widget first so it gets focus-in and later focus-out as under a user's hands;
    // the amount box regroups its figures on focus-out.
    void Type(QWidget *widget, const QString &text)
    {
        widget->setFocus();
        QTest::keyClicks(widget, text);
    }

    // Declared before window, so it is built first and destroyed after the window that holds it by
    // reference.
    RecordingTarget target{QDir(folder.Path()).filePath(QStringLiteral("cheque.pdf"))};
    // Built in the fixture's constructor, which runs before SetUp and therefore before Open and
    // the first payee.
    TfrmMain window{main, options, payees, report, target};
    // The controls nearly every test types into or presses.
    QComboBox &cxlkcbPayee = Child<QComboBox>(window, "cxlkcbPayee");
    QLineEdit &cxceAmount = Child<QLineEdit>(window, "cxceAmount");
    QToolButton &btnPrint = Child<QToolButton>(window, "btnPrint");
    QStringList shown, asked;
    QList<QUrl> opened;
    // True means the user answers yes to the question asked after the first print.
    bool answer = true;
    QString chosenPayee;
    int payeeDialogs = 0;
};

} // namespace

TEST_F(MainWindow, StartsAsDesigned)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vantrel Cheque Writer"));
    // The client area's designed size; Screenshot checks the same 463 by 244 below the menu bar.
    EXPECT_EQ(window.centralWidget()->size(), QSize(463, 244));
    const QComboBox &cbBank = Child<QComboBox>(window, "cbBank");
    // 115 banks with "More..." last at index 114; MoreAsksForBankSupportByMail uses that index.
    EXPECT_EQ(cbBank.count(), 115);
    EXPECT_EQ(cbBank.itemText(114), QStringLiteral("More..."));
    EXPECT_EQ(cbBank.currentIndex(), 0);
    EXPECT_EQ(cbBank.maxVisibleItems(), 21);
    EXPECT_EQ(Child<QDateEdit>(window, "dtpDate").date(), QDate::currentDate());
    for (const char *box : {"chkDate", "chkPayee", "chkAmount"})
        EXPECT_TRUE(Child<QCheckBox>(window, box).isChecked()) << box;
    EXPECT_TRUE(cxceAmount.text().isEmpty());
    EXPECT_EQ(Child<QComboBox>(window, "cxcbCrossingOption").currentText(),
              QStringLiteral("Cross A/C Payee + Or Bearer"));
    EXPECT_EQ(Child<QLineEdit>(window, "cxteWording").text(), QStringLiteral("English"));
    EXPECT_EQ(window.WordingMode(), 0);
    // The entry's text in ten points; the payee box shows its text in its edit.
    for (const char *control : {"cbBank", "dtpDate", "chkPayee", "chkAmount", "cxceAmount", "cxteWording"})
        EXPECT_EQ(Child<QWidget>(window, control).font().pointSize(), 10) << control;
    EXPECT_EQ(cxlkcbPayee.lineEdit()->font().pointSize(), 10);
    // Pairs of item count and rows shown: one row fewer than the items, kept between 8 and 21, so
    // 15 items show 14 rows, 5 show 8 and 115 show 21.
    const int rows[][2] = {{5, 8}, {8, 8}, {9, 8}, {15, 14}, {21, 20}, {22, 21}, {115, 21}};
    for (const auto &r : rows)
        EXPECT_EQ(TfrmMain::BankListRows(r[0]), r[1]) << r[0];
}

TEST_F(MainWindow, AmountIsCheckedBeforeAnythingPrints)
{
    window.show();
    cxlkcbPayee.setEditText(QStringLiteral("Ramesh Kumar"));
    btnPrint.click();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Please enter a valid amount.")});
    // One paisa over the limit; the message formats the limit through the current locale, so the
    // expected text does too.
    cxceAmount.setText(QStringLiteral("2000000000.01"));
    btnPrint.click();
    EXPECT_EQ(shown.last(), QStringLiteral("Please enter an amount smaller than %1.")
                                .arg(QLocale().toString(2'000'000'000.0, 'f', 2)));
    EXPECT_TRUE(target.Printed.isEmpty());
    // Exactly the limit is accepted and prints.
    cxceAmount.setText(QStringLiteral("2000000000"));
    btnPrint.click();
    EXPECT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(report.Amount, MoneyFromUnits(2'000'000'000));
    cxceAmount.setText(QStringLiteral("0.29"));
    btnPrint.click();
    // 0.29 times 10000 is slightly under 2900 in binary floating point, so truncating would give
    // 2899; rounding gives 2900.
    EXPECT_EQ(report.Amount, 2900); // rounded after the multiplication, never truncated
}

TEST_F(MainWindow, EmptyPayeeOpensThePayeeListInstead)
{
    // Added after the window was built, so the payee box still starts empty.
    payees.Add(QStringLiteral("Anita Rao")); // a name added elsewhere does not land in the box
    EXPECT_TRUE(cxlkcbPayee.currentText().isEmpty());
    cxceAmount.setText(QStringLiteral("100"));
    // With no payee typed, Print calls the payee chooser instead of printing; it returns an empty
    // name, so nothing prints.
    btnPrint.click();
    EXPECT_EQ(payeeDialogs, 1);
    EXPECT_TRUE(target.Printed.isEmpty());
    chosenPayee = QStringLiteral("Ramesh Kumar");
    QCheckBox &chkPayee = Child<QCheckBox>(window, "chkPayee");
    chkPayee.setChecked(false);
    // The payee button fills the box with the chosen name and checks chkPayee again.
    Child<QPushButton>(window, "btnPayee").click();
    EXPECT_TRUE(chkPayee.isChecked());
    EXPECT_EQ(cxlkcbPayee.currentText(), QStringLiteral("Ramesh Kumar"));
    // Unchecked payee: printed without one.
    chkPayee.setChecked(false);
    EXPECT_TRUE(cxlkcbPayee.currentText().isEmpty());
    btnPrint.click();
    ASSERT_EQ(target.Printed.size(), 1);
    EXPECT_TRUE(report.Payee.isEmpty());
}

TEST_F(MainWindow, PrintHandsTheEntryOverAndAsksOnceAboutTheFirstCheque)
{
    window.show();
    // Spaces around the name are trimmed before it reaches the report.
    cxlkcbPayee.setEditText(QStringLiteral("  Ramesh Kumar "));
    cxceAmount.setText(QStringLiteral("120500.50"));
    QDateEdit &dtpDate = Child<QDateEdit>(window, "dtpDate");
    dtpDate.setDate(QDate(2024, 3, 5));
    Child<QComboBox>(window, "cxcbCrossingOption").setCurrentIndex(2);
    // Unchecking the date disables its picker.
    Child<QCheckBox>(window, "chkDate").setChecked(false);
    EXPECT_FALSE(dtpDate.isEnabled());
    // The user says the cheque did not print nicely, which opens the printing tips page.
    answer = false;
    btnPrint.click();
    ASSERT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(report.Payee, QStringLiteral("Ramesh Kumar"));
    EXPECT_EQ(report.DayUnits, 5); // the date goes over even when it is not printed
    // With the date unchecked, the first date field of the printed cheque is empty.
    EXPECT_EQ(target.Printed.first().FindText(QStringLiteral("mmD1"))->Text, QString());
    EXPECT_FALSE(target.Printed.first().FindObject(QStringLiteral("mmNoBearer"))->Visible); // crossing 2
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Is the cheque printed nicely? \r\n\r\nNote:")));
    EXPECT_EQ(opened, QList<QUrl>{Shell::WebPage(QStringLiteral("/printing-tips"))});
    // The prompt is spent after the first print whatever the answer was.
    EXPECT_FALSE(options.FirstPrintPromptPending());
    btnPrint.click();
    EXPECT_EQ(target.Printed.size(), 2);
    EXPECT_EQ(asked.size(), 1); // once only
    // The entry stays for the next cheque.
    EXPECT_EQ(cxceAmount.text(), QStringLiteral("120500.50"));
}

TEST_F(MainWindow, AFirstPrintDateTheFileCannotKeepIsReported)
{
    // With this row gone the cheque still prints and the question is still asked, but storing the
    // answer fails and is reported as the message below.
    Exec(main, QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 90002"));
    window.show();
    cxlkcbPayee.setEditText(QStringLiteral("Ramesh Kumar"));
    cxceAmount.setText(QStringLiteral("100"));
    answer = true;
    btnPrint.click();
    EXPECT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral(
                         "The date of the first print has no row in the data file, so it was not stored.")});
}

// The question about the first cheque follows a page that reached the printer, and only such a
// page: a cancelled printer dialog or an output that failed leaves it for the next cheque.
TEST_F(MainWindow, TheFirstPrintQuestionWaitsForAPagePrinted)
{
    // Shows a real printer dialog, which the first case cancels.
    PrintDialogTarget printerDialog(report.PdfExport);
    // A file in a folder that does not exist, so writing the PDF fails.
    PdfFileTarget unwritable(QDir(folder.Path()).filePath(QStringLiteral("missing/cheque.pdf")));
    struct Case
    {
        const char *name;
        ReportOutputTarget *output;
        bool cancelPrinterDialog;
        int errors;
        bool asked;
    };
    const Case cases[] = {
        {"printer dialog cancelled", &printerDialog, true, 0, false},
        {"output failed", &unwritable, false, 1, false},
        {"printed", &target, false, 0, true},
    };
    // Each case builds its own window on the same options, so the pending prompt carries from case
    // to case; the printed case must come last, since after it nothing is pending.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMain printing(main, options, payees, report, *c.output);
        Child<QComboBox>(printing, "cxlkcbPayee").setEditText(QStringLiteral("Ramesh Kumar"));
        Child<QLineEdit>(printing, "cxceAmount").setText(QStringLiteral("100"));
        bool dialogShown = false;
        // Registered before the click because the dialog's exec blocks inside it; the wait's timer
        // fires within the dialog's own event loop.
        if (c.cancelPrinterDialog)
            WhenShown<QPrintDialog>([&](QPrintDialog &dialog) {
                dialogShown = true;
                dialog.reject();
            });
        // Cleared per case; asked is not, which works because only the last case asks.
        shown.clear();

        Child<QToolButton>(printing, "btnPrint").click();

        EXPECT_EQ(dialogShown, c.cancelPrinterDialog);
        EXPECT_EQ(shown.size(), c.errors) << shown.join('\n').toStdString();
        EXPECT_EQ(asked.size(), c.asked ? 1 : 0);
        EXPECT_EQ(options.FirstPrintPromptPending(), !c.asked);
    }
    // Fails the test if a printer dialog that was waited for never showed.
    FailOnPendingWaits();
}

// The box groups the figures as the cheque does, and what it shows reads back, prints and edits
// as the amount typed.
TEST_F(MainWindow, TheAmountBoxGroupsTheFiguresTheIndianWay)
{
    // Typed text, the text after leaving the box, and the value in ten-thousandths of a rupee:
    // 120500.5 becomes 120500 units plus 5000.
    const struct
    {
        const char *typed;
        const char *shown;
        Money value;
    } cases[] = {
        {"2000000000", "2,00,00,00,000.00", MaxChequeAmount},
        {"120500.5", "1,20,500.50", MoneyFromUnits(120500) + 5000},
        {"1,234,567", "12,34,567.00", MoneyFromUnits(1234567)},
        {"999.99", "999.99", MoneyFromUnits(999) + 9900},
        {"123456789012345", "12,34,56,78,90,12,345.00", MoneyFromUnits(123'456'789'012'345)},
    };
    window.show();
    // Focus moves, and with them the box's regrouping, need the window active.
    QApplication::setActiveWindow(&window);
    cxlkcbPayee.setEditText(QStringLiteral("Ramesh Kumar"));
    QComboBox &cxcbCrossingOption = Child<QComboBox>(window, "cxcbCrossingOption");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        cxceAmount.clear();
        Type(&cxceAmount, QString::fromLatin1(c.typed));
        // Leaving the box regroups the figures the Indian way: "1,234,567" becomes "12,34,567.00".
        cxcbCrossingOption.setFocus(); // leaves the box
        EXPECT_EQ(cxceAmount.text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(window.AmountValue(), c.value);
        // Still editable as shown: the last decimal taken back, then the box left again.
        cxceAmount.setFocus();
        QTest::keyClick(&cxceAmount, Qt::Key_End);
        QTest::keyClick(&cxceAmount, Qt::Key_Backspace);
        // For "1,20,500.50" the backspace leaves "1,20,500.5", which leaving the box pads back to
        // "1,20,500.50".
        const QString edited = QString::fromLatin1(c.shown).chopped(1);
        EXPECT_EQ(cxceAmount.text(), edited);
        cxcbCrossingOption.setFocus();
        EXPECT_EQ(cxceAmount.text(), edited + QLatin1Char('0'));
    }
    // The largest amount prints; one paisa more does not.
    cxceAmount.setText(QStringLiteral("2,00,00,00,000.00"));
    btnPrint.click();
    ASSERT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(report.Amount, MaxChequeAmount);
    cxceAmount.setText(QStringLiteral("2,00,00,00,000.01"));
    // One paisa over the largest amount: nothing more prints and the limit message shows.
    btnPrint.click();
    EXPECT_EQ(target.Printed.size(), 1);
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Please enter an amount smaller than")));
}

TEST_F(MainWindow, UncheckingTheAmountResetsTheWording)
{
    // Stands in for the wording dialog, choosing a mode other than 0 with its own wording.
    window.ChooseWording = [](uint8_t &mode, QString &wording, bool &leftToRight) {
        mode = 255;
        wording = QStringLiteral("Rupees five only");
        leftToRight = false;
        return true;
    };
    QPushButton &btnWording = Child<QPushButton>(window, "btnWording");
    const QLineEdit &cxteWording = Child<QLineEdit>(window, "cxteWording");
    btnWording.click();
    EXPECT_EQ(window.WordingMode(), 255);
    EXPECT_EQ(cxteWording.text(), QStringLiteral("Rupees five only"));
    cxceAmount.setText(QStringLiteral("5"));
    // Unchecking the amount clears it, disables it and the wording button, and returns the wording
    // to mode 0, "English".
    Child<QCheckBox>(window, "chkAmount").setChecked(false);
    EXPECT_EQ(window.WordingMode(), 0);
    EXPECT_EQ(cxteWording.text(), QStringLiteral("English"));
    EXPECT_TRUE(cxceAmount.text().isEmpty());
    EXPECT_FALSE(cxceAmount.isEnabled());
    EXPECT_FALSE(btnWording.isEnabled());
}

TEST_F(MainWindow, MoreAsksForBankSupportByMail)
{
    QComboBox &cbBank = Child<QComboBox>(window, "cbBank");
    cbBank.setCurrentIndex(114);
    // setCurrentIndex does not emit activated, which only a user's choice raises, so the signal is
    // emitted here.
    emit cbBank.activated(114);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Thanks for using Vantrel Cheque Writer!\n\r\n\r")));
    ASSERT_EQ(opened.size(), 1);
    // Fully encoded, spaces read as %20 and line breaks as %0A in the checks below.
    const QString mail = opened.first().toString(QUrl::FullyEncoded);
    EXPECT_TRUE(mail.startsWith(QStringLiteral("mailto:"))) << mail.toStdString();
    EXPECT_TRUE(
        mail.contains(QStringLiteral("subject=Please%20Support%20My%20Bank%20Cheque%20Book%20in%20India")))
        << mail.toStdString();
    EXPECT_TRUE(
        mail.contains(QStringLiteral("dimentions:%0A%0AWidth%20(mm):%20%0AHeight%20(mm):%20%0Adpi:%20%0A")))
        << mail.toStdString();
    // After the mail the list goes back to the first bank.
    EXPECT_EQ(cbBank.currentIndex(), 0);
}

TEST_F(MainWindow, KeysOpenThePayeeListAndPrint)
{
    window.show();
    QApplication::setActiveWindow(&window);
    // With the payee box empty, F12 and Ctrl+Return each call the payee chooser once.
    QTest::keyClick(&cxlkcbPayee, Qt::Key_F12);
    QTest::keyClick(&cxceAmount, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(payeeDialogs, 2);
    cxlkcbPayee.setEditText(QStringLiteral("Ramesh Kumar"));
    Type(&cxceAmount, QStringLiteral("250"));
    // Return in the amount box prints once the payee and amount are filled in.
    QTest::keyClick(&cxceAmount, Qt::Key_Return);
    EXPECT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(report.Amount, MoneyFromUnits(250));
}

TEST_F(MainWindow, TabMovesThroughTheEntryInItsOrder)
{
    window.show();
    QApplication::setActiveWindow(&window);
    cxlkcbPayee.setFocus();
    for (const char *next : {"cxceAmount", "cxcbCrossingOption", "cbBank", "chkDate", "dtpDate", "btnPayee",
                             "chkPayee", "chkAmount"}) {
        // The date picker takes Tab from section to section before it lets go.
        const QWidget *from = QApplication::focusWidget();
        // Up to four presses, since the date picker moves between its day, month and year before
        // focus leaves it.
        for (int press = 0; press < 4 && QApplication::focusWidget() == from; ++press)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), &Child<QWidget>(window, next)) << next;
    }
}

TEST_F(MainWindow, Screenshot)
{
    cxlkcbPayee.setEditText(QStringLiteral("Ramesh Kumar"));
    cxceAmount.setText(QStringLiteral("1,20,500.50"));
    window.show();
    const QImage image = SaveScreenshot(window, QStringLiteral("main-window"));
    // What the user sees: the caption, the first bank chosen, the entry, and Print ready to press.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vantrel Cheque Writer"));
    EXPECT_EQ(Child<QComboBox>(window, "cbBank").currentText(),
              QStringLiteral("Abhyudaya Co-operative Bank"));
    EXPECT_EQ(cxlkcbPayee.currentText(), QStringLiteral("Ramesh Kumar"));
    EXPECT_EQ(Child<QLineEdit>(window, "cxteWording").text(), QStringLiteral("English"));
    EXPECT_TRUE(btnPrint.isVisible() && btnPrint.isEnabled());
    EXPECT_EQ(btnPrint.text(), QStringLiteral("&Print"));
    // The client area keeps its size below the menu bar.
    const int menu = window.menuBar()->height();
    // The image is in device pixels, so the logical size is scaled by its pixel ratio.
    EXPECT_EQ(image.size(), QSize(463, menu + 244) * image.devicePixelRatio());
    // The bands: light blue entry and wording, a white bar at the bottom.
    EXPECT_EQ(QColor(image.pixel(455, menu + 144)), QColor(202, 224, 247));
    EXPECT_EQ(QColor(image.pixel(200, menu + 240)), QColor(Qt::white));
}

TEST_F(MainWindow, PayeeBoxOffersNamesAsOneTypes)
{
    payees.Add(QStringLiteral("Anita Rao"));
    payees.Add(QStringLiteral("Bharat Stores"));
    window.show();
    QApplication::setActiveWindow(&window);
    cxlkcbPayee.setFocus();
    // "RA" matches "Ramesh" at its start and the other two names inside them.
    QTest::keyClicks(&cxlkcbPayee, QStringLiteral("RA"));
    QCompleter *completer = cxlkcbPayee.completer();
    // What the popup lists, top to bottom.
    auto offered = [&] {
        QStringList names;
        const QAbstractItemModel *shown = completer->popup()->model();
        for (int row = 0; row < shown->rowCount(); ++row)
            names.append(shown->index(row, completer->completionColumn()).data().toString());
        return names;
    };
    // Letter case ignored, anywhere in the name; the names that begin with it first.
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("Ramesh Kumar"), QStringLiteral("Anita Rao"),
                                      QStringLiteral("Bharat Stores")}));
    EXPECT_TRUE(completer->popup()->isVisible());

    // The name equal to the text comes before the longer ones that begin with it or hold it.
    payees.Add(QStringLiteral("Blacksmith"));
    payees.Add(QStringLiteral("Smith"));
    payees.Add(QStringLiteral("Smithson"));
    // Cleared so the new text is matched alone.
    cxlkcbPayee.lineEdit()->clear();
    QTest::keyClicks(&cxlkcbPayee, QStringLiteral("smith"));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("Smith"), QStringLiteral("Smithson"),
                                      QStringLiteral("Blacksmith")}));
    // Enter takes the first one offered.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_EQ(cxlkcbPayee.currentText(), QStringLiteral("Smith"));
}

TEST_F(MainWindow, MenuCommandsOpenTheirDialogs)
{
    QStringList called;
    window.ShowOptions = [&] { called << QStringLiteral("options"); };
    window.ShowEnvelopePrint = [&] { called << QStringLiteral("envelope"); };
    window.CheckForUpdate = [&] { called << QStringLiteral("update"); };
    window.ShowAbout = [&] { called << QStringLiteral("about"); };
    window.PrintBatch = [&] { called << QStringLiteral("batch"); };
    window.ChoosePayee = [&] {
        called << QStringLiteral("payee");
        return QString();
    };
    // Logs opened pages and links into called as well, so each command's effect is one entry;
    // TearDown removes this recorder.
    Shell::SetRecorder([&](const QUrl &url) { called << url.toString(); });
    QList<QAction *> menus;
    // Every action of every top menu in one list, to check where each command lives.
    for (QAction *menu : window.menuBar()->actions())
        menus += menu->menu()->actions();
    const QList<QAction *> drop = btnPrint.menu()->actions();
    const auto page = [](const char *path) { return Shell::WebPage(QString::fromLatin1(path)).toString(); };
    const struct
    {
        const char *action;
        const char *text;
        bool inDropDown;
        QString opens;
    } commands[] = {
        {"miPayee", "&Payee", false, QStringLiteral("payee")},
        {"miDataFileLocation", "&Data File Location", false, QUrl::fromLocalFile(main.DataPath).toString()},
        // Print with the payee box empty asks for the payee first.
        {"miPrintChequeMenu", "&Print Cheque", false, QStringLiteral("payee")},
        {"miPrintEnvelope", "Print &Envelope", false, QStringLiteral("envelope")},
        {"miPrintBatch", "Print &Batch...", false, QStringLiteral("batch")},
        {"miOptions", "&Options...", false, QStringLiteral("options")},
        {"miUserGuide", "User &Guide", false, page("/user-guide")},
        {"ChequenotPrintedProperly1", "&Cheque not Printed Properly?", false, page("/printing-tips")},
        {"miCheckUpdate", "Check for &Update", false, QStringLiteral("update")},
        {"miForum", "&Support", false, page("/support")},
        {"About1", "&About", false, QStringLiteral("about")},
        {"miPrintCheque", "&Print Cheque", true, QStringLiteral("payee")},
        {"miPrintEnvelopeBtn", "Print &Envelope", true, QStringLiteral("envelope")},
        {"miOptionsBtn", "Options...", true, QStringLiteral("options")},
    };
    // Each command has its text, sits in the menu bar or the Print drop-down, and calls exactly
    // the one hook or page listed.
    for (const auto &c : commands) {
        SCOPED_TRACE(c.action);
        QAction &action = Child<QAction>(window, c.action);
        EXPECT_EQ(action.text(), QString::fromLatin1(c.text));
        EXPECT_TRUE((c.inDropDown ? drop : menus).contains(&action));
        called.clear();
        action.trigger();
        EXPECT_EQ(called, QStringList{c.opens});
    }
    QAction &exit = Child<QAction>(window, "miExit");
    EXPECT_TRUE(menus.contains(&exit));
    // Otherwise closing the last window would end the application under the remaining tests.
    window.setAttribute(Qt::WA_QuitOnClose, false); // the tests go on after this window closes
    window.show();
    exit.trigger();
    EXPECT_FALSE(window.isVisible());
}

TEST_F(MainWindow, TheBankListDropsDownTwentyOneRows)
{
    window.show();
    QComboBox &cbBank = Child<QComboBox>(window, "cbBank");
    cbBank.showPopup();
    QAbstractItemView *list = cbBank.view();
    ASSERT_TRUE(list->isVisible());
    // Height of one row, to measure the popup in rows.
    const int row = list->sizeHintForRow(0);
    // As many rows as the list allows, not the screen's height.
    EXPECT_GE(list->height(), 20 * row);
    // Between 20 and 22 rows plus the frame, allowing for rounding and margins.
    EXPECT_LE(list->height(), 22 * row + 2 * list->frameWidth());
    cbBank.hidePopup();
}
