#include "Screenshots.h"
#include "ModalDialogs.h"
#include "ProgramModules.h"
#include "cheque/VTDataReportIN.h"
#include "cheque/report/ReportOutputTarget.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "options/VTOptions.h"
#include "ui/PrintDialogTarget.h"
#include "ui/VTMain.h"
#include "ui/VTMessages.h"
#include "ui/VTShell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QAbstractItemView>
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
class RecordingTarget : public TPdfFileTarget
{
public:
    using TPdfFileTarget::TPdfFileTarget;
    bool Output(const TReport &report, bool preview) override
    {
        TPdfFileTarget::Output(report, preview);
        Printed.append(report);
        return true;
    }
    QList<TReport> Printed;
};

class MainWindow : public ::testing::Test, protected ProgramModules
{
protected:
    void SetUp() override
    {
        Open();
        payees.Add(QStringLiteral("Ramesh Kumar"));
        messages.Messages.clear();
        VTMessages::SetRecorder([this](const QString &text) { shown.append(text); });
        VTMessages::SetAnswerer([this](const QString &text) {
            asked.append(text);
            return answer;
        });
        VTShell::SetRecorder([this](const QUrl &url) { opened.append(url); });
        window.ChoosePayee = [this] {
            ++payeeDialogs;
            return chosenPayee;
        };
    }
    void TearDown() override
    {
        VTMessages::SetRecorder({});
        VTMessages::SetAnswerer({});
        VTShell::SetRecorder({});
    }

    void Type(QWidget *widget, const QString &text)
    {
        widget->setFocus();
        QTest::keyClicks(widget, text);
    }

    RecordingTarget target{QDir(folder.Path()).filePath(QStringLiteral("cheque.pdf"))};
    TfrmMain window{main, options, payees, report, target};
    QStringList shown, asked;
    QList<QUrl> opened;
    bool answer = true;
    QString chosenPayee;
    int payeeDialogs = 0;
};

} // namespace

TEST_F(MainWindow, StartsAsDesigned)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Vantrel Cheque Writer"));
    EXPECT_EQ(window.centralWidget()->size(), QSize(463, 204));
    EXPECT_EQ(window.cbBank->count(), 115);
    EXPECT_EQ(window.cbBank->itemText(114), QStringLiteral("More..."));
    EXPECT_EQ(window.cbBank->currentIndex(), 0);
    EXPECT_EQ(window.cbBank->maxVisibleItems(), 21);
    EXPECT_EQ(window.dtpDate->date(), QDate::currentDate());
    EXPECT_TRUE(window.chkDate->isChecked() && window.chkPayee->isChecked() && window.chkAmount->isChecked());
    EXPECT_TRUE(window.cxceAmount->text().isEmpty());
    EXPECT_EQ(window.cxcbCrossingOption->currentText(), QStringLiteral("Cross A/C Payee + Or Bearer"));
    EXPECT_EQ(window.cxteWording->text(), QStringLiteral("English"));
    EXPECT_EQ(window.WordingMode(), 0);
    const int rows[][2] = {{5, 8}, {8, 8}, {9, 8}, {15, 14}, {21, 20}, {22, 21}, {115, 21}};
    for (const auto &r : rows)
        EXPECT_EQ(TfrmMain::BankListRows(r[0]), r[1]) << r[0];
}

TEST_F(MainWindow, AmountIsCheckedBeforeAnythingPrints)
{
    window.show();
    window.cxlkcbPayee->setEditText(QStringLiteral("Ramesh Kumar"));
    window.btnPrintClick();
    EXPECT_EQ(shown, QStringList{QStringLiteral("Please enter a valid amount.")});
    window.cxceAmount->setText(QStringLiteral("2000000000.01"));
    window.btnPrintClick();
    EXPECT_EQ(shown.last(), QStringLiteral("Please enter an amount smaller than %1.")
                                .arg(QLocale().toString(2'000'000'000.0, 'f', 2)));
    EXPECT_TRUE(target.Printed.isEmpty());
    window.cxceAmount->setText(QStringLiteral("2000000000"));
    window.btnPrintClick();
    EXPECT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(report.Amount, MoneyFromUnits(2'000'000'000));
    window.cxceAmount->setText(QStringLiteral("0.29"));
    window.btnPrintClick();
    EXPECT_EQ(report.Amount, 2900); // rounded after the multiplication, never truncated
}

TEST_F(MainWindow, EmptyPayeeOpensThePayeeListInstead)
{
    payees.Add(QStringLiteral("Anita Rao")); // a name added elsewhere does not land in the box
    EXPECT_TRUE(window.cxlkcbPayee->currentText().isEmpty());
    window.cxceAmount->setText(QStringLiteral("100"));
    window.btnPrintClick();
    EXPECT_EQ(payeeDialogs, 1);
    EXPECT_TRUE(target.Printed.isEmpty());
    chosenPayee = QStringLiteral("Ramesh Kumar");
    window.chkPayee->setChecked(false);
    window.btnPayeeClick();
    EXPECT_TRUE(window.chkPayee->isChecked());
    EXPECT_EQ(window.cxlkcbPayee->currentText(), QStringLiteral("Ramesh Kumar"));
    // Unchecked payee: printed without one.
    window.chkPayee->setChecked(false);
    EXPECT_TRUE(window.cxlkcbPayee->currentText().isEmpty());
    window.btnPrintClick();
    ASSERT_EQ(target.Printed.size(), 1);
    EXPECT_TRUE(report.Payee.isEmpty());
}

TEST_F(MainWindow, PrintHandsTheEntryOverAndAsksOnceAboutTheFirstCheque)
{
    window.show();
    window.cxlkcbPayee->setEditText(QStringLiteral("  Ramesh Kumar "));
    window.cxceAmount->setText(QStringLiteral("120500.50"));
    window.dtpDate->setDate(QDate(2024, 3, 5));
    window.cxcbCrossingOption->setCurrentIndex(2);
    window.chkDate->setChecked(false);
    EXPECT_FALSE(window.dtpDate->isEnabled());
    answer = false;
    window.btnPrintClick();
    ASSERT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(report.Payee, QStringLiteral("Ramesh Kumar"));
    EXPECT_EQ(report.DayUnits, 5); // the date goes over even when it is not printed
    EXPECT_EQ(target.Printed.first().FindText(QStringLiteral("mmD1"))->Text, QString());
    EXPECT_FALSE(target.Printed.first().FindObject(QStringLiteral("mmNoBearer"))->Visible); // crossing 2
    ASSERT_EQ(asked.size(), 1);
    EXPECT_TRUE(asked.first().startsWith(QStringLiteral("Is the cheque printed nicely? \r\n\r\nNote:")));
    EXPECT_EQ(opened, QList<QUrl>{VTShell::WebPage(QStringLiteral("/printing-tips"))});
    EXPECT_FALSE(options.FirstPrintPromptPending());
    window.btnPrintClick();
    EXPECT_EQ(target.Printed.size(), 2);
    EXPECT_EQ(asked.size(), 1); // once only
    // The entry stays for the next cheque.
    EXPECT_EQ(window.cxceAmount->text(), QStringLiteral("120500.50"));
}

TEST_F(MainWindow, AFirstPrintDateTheFileCannotKeepIsReported)
{
    Exec(main, QStringLiteral("DELETE FROM VT_CW_SYSTEM WHERE CCS_ENUM = 90002"));
    window.show();
    window.cxlkcbPayee->setEditText(QStringLiteral("Ramesh Kumar"));
    window.cxceAmount->setText(QStringLiteral("100"));
    answer = true;
    window.btnPrintClick();
    EXPECT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(asked.size(), 1);
    EXPECT_EQ(shown, QStringList{QStringLiteral(
                         "The date of the first print has no row in the data file, so it was not stored.")});
}

// The question about the first cheque follows a page that reached the printer, and only such a
// page: a cancelled printer dialog or an output that failed leaves it for the next cheque.
TEST_F(MainWindow, TheFirstPrintQuestionWaitsForAPagePrinted)
{
    TPrintDialogTarget printerDialog(report.PdfExport);
    TPdfFileTarget unwritable(QDir(folder.Path()).filePath(QStringLiteral("missing/cheque.pdf")));
    struct Case
    {
        const char *name;
        TReportOutputTarget *output;
        bool cancelPrinterDialog;
        int errors;
        bool asked;
    };
    const Case cases[] = {
        {"printer dialog cancelled", &printerDialog, true, 0, false},
        {"output failed", &unwritable, false, 1, false},
        {"printed", &target, false, 0, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        TfrmMain printing(main, options, payees, report, *c.output);
        printing.cxlkcbPayee->setEditText(QStringLiteral("Ramesh Kumar"));
        printing.cxceAmount->setText(QStringLiteral("100"));
        bool dialogShown = false;
        if (c.cancelPrinterDialog)
            WhenShown<QPrintDialog>([&](QPrintDialog &dialog) {
                dialogShown = true;
                dialog.reject();
            });
        shown.clear();

        printing.btnPrintClick();

        EXPECT_EQ(dialogShown, c.cancelPrinterDialog);
        EXPECT_EQ(shown.size(), c.errors) << shown.join('\n').toStdString();
        EXPECT_EQ(asked.size(), c.asked ? 1 : 0);
        EXPECT_EQ(options.FirstPrintPromptPending(), !c.asked);
    }
    FailOnPendingWaits();
}

// The box groups the figures as the cheque does, and what it shows reads back, prints and edits
// as the amount typed.
TEST_F(MainWindow, TheAmountBoxGroupsTheFiguresTheIndianWay)
{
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
    QApplication::setActiveWindow(&window);
    window.cxlkcbPayee->setEditText(QStringLiteral("Ramesh Kumar"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.typed);
        window.cxceAmount->clear();
        Type(window.cxceAmount, QString::fromLatin1(c.typed));
        window.cxcbCrossingOption->setFocus(); // leaves the box
        EXPECT_EQ(window.cxceAmount->text(), QString::fromLatin1(c.shown));
        EXPECT_EQ(window.AmountValue(), c.value);
        // Still editable as shown: the last decimal taken back, then the box left again.
        window.cxceAmount->setFocus();
        QTest::keyClick(window.cxceAmount, Qt::Key_End);
        QTest::keyClick(window.cxceAmount, Qt::Key_Backspace);
        const QString edited = QString::fromLatin1(c.shown).chopped(1);
        EXPECT_EQ(window.cxceAmount->text(), edited);
        window.cxcbCrossingOption->setFocus();
        EXPECT_EQ(window.cxceAmount->text(), edited + QLatin1Char('0'));
    }
    // The largest amount prints; one paisa more does not.
    window.cxceAmount->setText(QStringLiteral("2,00,00,00,000.00"));
    window.btnPrintClick();
    ASSERT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(report.Amount, MaxChequeAmount);
    window.cxceAmount->setText(QStringLiteral("2,00,00,00,000.01"));
    window.btnPrintClick();
    EXPECT_EQ(target.Printed.size(), 1);
    EXPECT_TRUE(shown.last().startsWith(QStringLiteral("Please enter an amount smaller than")));
}

TEST_F(MainWindow, UncheckingTheAmountResetsTheWording)
{
    window.ChooseWording = [](uint8_t &mode, QString &wording, bool &leftToRight) {
        mode = 255;
        wording = QStringLiteral("Rupees five only");
        leftToRight = false;
        return true;
    };
    window.btnWordingClick();
    EXPECT_EQ(window.WordingMode(), 255);
    EXPECT_EQ(window.cxteWording->text(), QStringLiteral("Rupees five only"));
    window.cxceAmount->setText(QStringLiteral("5"));
    window.chkAmount->setChecked(false);
    EXPECT_EQ(window.WordingMode(), 0);
    EXPECT_EQ(window.cxteWording->text(), QStringLiteral("English"));
    EXPECT_TRUE(window.cxceAmount->text().isEmpty());
    EXPECT_FALSE(window.cxceAmount->isEnabled());
    EXPECT_FALSE(window.btnWording->isEnabled());
}

TEST_F(MainWindow, MoreAsksForBankSupportByMail)
{
    window.cbBank->setCurrentIndex(114);
    emit window.cbBank->activated(114);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(QStringLiteral("Thanks for using Vantrel Cheque Writer!\n\r\n\r")));
    ASSERT_EQ(opened.size(), 1);
    const QString mail = opened.first().toString(QUrl::FullyEncoded);
    EXPECT_TRUE(mail.startsWith(QStringLiteral("mailto:"))) << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("subject=Please%20Support%20My%20Bank%20Cheque%20Book%20in%20India")))
        << mail.toStdString();
    EXPECT_TRUE(mail.contains(QStringLiteral("dimentions:%0A%0AWidth%20(mm):%20%0AHeight%20(mm):%20%0Adpi:%20%0A")))
        << mail.toStdString();
    EXPECT_EQ(window.cbBank->currentIndex(), 0);
}

TEST_F(MainWindow, KeysOpenThePayeeListAndPrint)
{
    window.show();
    QApplication::setActiveWindow(&window);
    QTest::keyClick(window.cxlkcbPayee, Qt::Key_F12);
    QTest::keyClick(window.cxceAmount, Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(payeeDialogs, 2);
    window.cxlkcbPayee->setEditText(QStringLiteral("Ramesh Kumar"));
    Type(window.cxceAmount, QStringLiteral("250"));
    QTest::keyClick(window.cxceAmount, Qt::Key_Return);
    EXPECT_EQ(target.Printed.size(), 1);
    EXPECT_EQ(report.Amount, MoneyFromUnits(250));
}

TEST_F(MainWindow, Screenshot)
{
    window.cxlkcbPayee->setEditText(QStringLiteral("Ramesh Kumar"));
    window.cxceAmount->setText(QStringLiteral("1,20,500.50"));
    window.show();
    const QImage image = SaveScreenshot(window, QStringLiteral("main-window"));
    // The bands: light blue entry and wording, a white bar at the bottom.
    const int menu = window.menuBar()->height();
    EXPECT_EQ(QColor(image.pixel(455, menu + 104)), QColor(202, 224, 247));
    EXPECT_EQ(QColor(image.pixel(200, menu + 200)), QColor(Qt::white));
}

TEST_F(MainWindow, PayeeBoxOffersNamesAsOneTypes)
{
    payees.Add(QStringLiteral("Anita Rao"));
    payees.Add(QStringLiteral("Bharat Stores"));
    window.show();
    QApplication::setActiveWindow(&window);
    window.cxlkcbPayee->setFocus();
    QTest::keyClicks(window.cxlkcbPayee, QStringLiteral("RA"));
    QCompleter *completer = window.cxlkcbPayee->completer();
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
    window.cxlkcbPayee->lineEdit()->clear();
    QTest::keyClicks(window.cxlkcbPayee, QStringLiteral("smith"));
    EXPECT_EQ(offered(), (QStringList{QStringLiteral("Smith"), QStringLiteral("Smithson"), QStringLiteral("Blacksmith")}));
    // Enter takes the first one offered.
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_EQ(window.cxlkcbPayee->currentText(), QStringLiteral("Smith"));
}

TEST_F(MainWindow, MenuCommandsOpenTheirDialogs)
{
    QStringList called;
    window.ShowOptions = [&] { called << QStringLiteral("options"); };
    window.ShowEnvelopePrint = [&] { called << QStringLiteral("envelope"); };
    window.CheckForUpdate = [&] { called << QStringLiteral("update"); };
    window.ShowAbout = [&] { called << QStringLiteral("about"); };
    window.PrintBatch = [&] { called << QStringLiteral("batch"); };
    const auto trigger = [](const QList<QAction *> &actions, const QString &text) {
        for (QAction *action : actions)
            if (action->text() == text)
                return action->trigger(), true;
        return false;
    };
    QList<QAction *> menus;
    for (QAction *menu : window.menuBar()->actions())
        menus += menu->menu()->actions();
    const QList<QAction *> drop = window.btnPrint->menu()->actions();
    EXPECT_TRUE(trigger(menus, QStringLiteral("Print &Envelope")));
    EXPECT_TRUE(trigger(menus, QStringLiteral("&Options...")));
    EXPECT_TRUE(trigger(menus, QStringLiteral("Check for &Update")));
    EXPECT_TRUE(trigger(menus, QStringLiteral("&About")));
    EXPECT_TRUE(trigger(menus, QStringLiteral("Print &Batch...")));
    EXPECT_TRUE(trigger(drop, QStringLiteral("Print &Envelope")));
    EXPECT_TRUE(trigger(drop, QStringLiteral("Options...")));
    EXPECT_EQ(called, (QStringList{"envelope", "options", "update", "about", "batch", "envelope", "options"}));
}

TEST_F(MainWindow, TheBankListDropsDownTwentyOneRows)
{
    window.show();
    window.cbBank->showPopup();
    QAbstractItemView *list = window.cbBank->view();
    ASSERT_TRUE(list->isVisible());
    const int row = list->sizeHintForRow(0);
    // As many rows as the list allows, not the screen's height.
    EXPECT_GE(list->height(), 20 * row);
    EXPECT_LE(list->height(), 22 * row + 2 * list->frameWidth());
    window.cbBank->hidePopup();
}
