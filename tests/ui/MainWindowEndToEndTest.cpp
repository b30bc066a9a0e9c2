// The main job from end to end: a cheque typed into the cheque window and printed through the
// printer dialog onto a real queue. tests/cups/cups_print_test.sh makes the queue (it needs root),
// names it in VANTREL_TEST_QUEUE and reads the printed PDF back; run any other way, this skips.
#include "FindChild.h"
#include "ModalDialogs.h"
#include "ProgramModules.h"
#include "ui/MessageBoxes.h"
#include "ui/PrintDialogTarget.h"
#include "ui/VTMain.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>

TEST(MainWindowEndToEnd, PrintsTheTypedChequeOnTheQueue)
{
    const QString queue = qEnvironmentVariable("VANTREL_TEST_QUEUE");
    if (queue.isEmpty())
        GTEST_SKIP() << "needs a printer queue made by tests/cups/cups_print_test.sh";

    ProgramModules modules;
    modules.Open();
    TdmReportIN &report = modules.report;
    PrintDialogTarget printer(report.PdfExport);
    TfrmMain window(modules.main, modules.options, modules.payees, report, printer);
    MessageBoxes::SetAnswerer([](const QString &) { return true; }); // "printed nicely"
    window.show();
    QApplication::setActiveWindow(&window);

    // As a user types it: the bank, the date, the payee, the amount, then Enter.
    auto &cbBank = Child<QComboBox>(window, "cbBank");
    cbBank.setCurrentIndex(cbBank.findText(QStringLiteral("Axis Bank")));
    Child<QDateEdit>(window, "dtpDate").setDate(QDate(2024, 3, 5));
    auto &cxlkcbPayee = Child<QComboBox>(window, "cxlkcbPayee");
    cxlkcbPayee.setFocus();
    QTest::keyClicks(&cxlkcbPayee, QStringLiteral("Ramesh Kumar"));
    auto &cxceAmount = Child<QLineEdit>(window, "cxceAmount");
    cxceAmount.setFocus();
    QTest::keyClicks(&cxceAmount, QStringLiteral("120500.50"));
    int answered = 0;
    AnswerPrintDialog(queue, QString(), answered);
    QTest::keyClick(&cxceAmount, Qt::Key_Return);
    MessageBoxes::SetAnswerer({});
    FailOnPendingWaits();

    EXPECT_EQ(answered, 1);
    EXPECT_EQ(report.Payee, QStringLiteral("Ramesh Kumar"));
    EXPECT_EQ(report.Amount, MoneyFromUnits(120500) + 5000);
    EXPECT_FALSE(modules.options.FirstPrintPromptPending());
}
