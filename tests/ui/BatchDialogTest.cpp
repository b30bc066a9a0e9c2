// The batch dialog: a file chosen and checked into the list, then every cheque saved as one PDF
// or printed after one printer dialog; opened from the cheque window's Tools menu.
#include "ui/BatchDialog.h"
#include "FindChild.h"
#include "Screenshots.h"
#include "batch/BatchAccounts.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"
#include "ui/MessageBoxes.h"
#include "ui/PrintDialogTarget.h"
#include "ui/VTDlgImport.h"
#include "ui/VTMain.h"

#include "ModalDialogs.h"
#include "PdfReadBack.h"
#include "ProgramModules.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// A heading and two valid rows, one dated and one with an empty date; several tests load it, and
// some append a bad row.
const QByteArray GoodFile = "Bank\tPayee\tAmount\tDate\n"
                            "Axis Bank\tRamesh Kumar\t120500.50\t2024-03-05\n"
                            "State Bank of India\tAnita Rao\t2500\t\n";

// dialog is a member, so it is built with the fixture before SetUp runs Open; files are loaded
// into it only in the test bodies.
class BatchDialogTest : public ::testing::Test, protected ProgramModules
{
protected:
    void SetUp() override
    {
        // Runs before any test body, so whatever it opens is ready before a file is loaded.
        Open();
        // Every message box text goes into boxes instead of being shown, so tests can compare the
        // texts.
        MessageBoxes::SetRecorder([this](const QString &text) { boxes.append(text); });
    }
    void TearDown() override
    {
        // The recorder's lambda captures this, so it is cleared before the fixture goes.
        MessageBoxes::SetRecorder({});
        FailOnPendingWaits();
    }

    // What the list shows, row by row, its cells joined by " | ".
    static QStringList ListRows(const BatchDialog &dialog)
    {
        const QTableWidget &list = Child<QTableWidget>(dialog, "rowList");
        QStringList rows;
        for (int row = 0; row < list.rowCount(); ++row) {
            QStringList cells;
            // A cell without an item is left out rather than joined as empty, so an error row
            // shows as its number and one text.
            for (int column = 0; column < list.columnCount(); ++column)
                if (const QTableWidgetItem *item = list.item(row, column))
                    cells.append(item->text());
            rows.append(cells.join(QStringLiteral(" | ")));
        }
        return rows;
    }

    // Every caption shows whole, nothing overlaps, and the bar with its buttons spans the bottom,
    // taller only where a large font needs it.
    static void ExpectEveryControlWhole(const BatchDialog &dialog)
    {
        // The button bar spans the full width, ends at the bottom edge and is at least the
        // standard bar height.
        const QRect inside = dialog.rect();
        const QWidget &bar = Child<QWidget>(dialog, "buttonBar");
        EXPECT_EQ(bar.x(), 0);
        EXPECT_EQ(bar.width(), dialog.width());
        EXPECT_EQ(bar.geometry().bottom(), inside.bottom());
        EXPECT_GE(bar.height(), TfrmVTBaseDlg::ButtonBarHeight);
        QList<QRect> taken;
        for (const char *name : {"lblFile", "edPath", "btnOpen", "rowList", "lblResult", "chkAddPayees",
                                 "chkResume", "btnPrint", "btnSavePdf", "btnClose"}) {
            SCOPED_TRACE(name);
            const QWidget &control = Child<QWidget>(dialog, name);
            const QRect place(control.mapTo(&dialog, QPoint()), control.size());
            EXPECT_TRUE(control.isVisible());
            EXPECT_TRUE(inside.contains(place));
            for (const QRect &other : taken)
                EXPECT_FALSE(other.intersects(place));
            taken.append(place);
        }
        // Captions and buttons get at least their size hint, so no text is cut.
        for (const char *name :
             {"lblFile", "lblResult", "chkAddPayees", "chkResume", "btnPrint", "btnSavePdf", "btnClose"}) {
            SCOPED_TRACE(name);
            const QWidget &control = Child<QWidget>(dialog, name);
            EXPECT_GE(control.width(), control.sizeHint().width());
            EXPECT_GE(control.height(), control.sizeHint().height());
        }
        const QPushButton &open = Child<QPushButton>(dialog, "btnOpen");
        // btnOpen is checked only against the width of its own text, not its size hint.
        EXPECT_LT(open.fontMetrics().horizontalAdvance(open.text()), open.width());
        // Room for a few rows at least.
        EXPECT_GE(Child<QTableWidget>(dialog, "rowList").height(), 8 * dialog.fontMetrics().height());
    }

    // Print, answered in the printer dialog with "print to file" into pdf.
    void PrintToFile(const QString &pdf)
    {
        // Replaced so no printer dialog opens: the lambda sets PDF output into pdf and returns
        // true, as if OK were pressed.
        dialog.ChoosePrinter = [pdf](QPrinter &printer) {
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(pdf);
            return true;
        };
        QTest::mouseClick(&Child<QPushButton>(dialog, "btnPrint"), Qt::LeftButton);
    }

    // Built from the fixture's main, options, report and payees; the tests drive it through
    // LoadFile, Execute or its buttons.
    BatchDialog dialog{main, options, report, payees};
    QStringList boxes;
};

} // namespace

TEST_F(BatchDialogTest, TheChosenFileIsCheckedIntoTheListAndABadOneCannotPrint)
{
    // Print is disabled before any file is loaded.
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnPrint").isEnabled());
    // Row 3 has an unknown bank and an amount of 0; row 4 has an empty payee, which is accepted.
    const QString file =
        folder.WriteFile(QStringLiteral("batch.txt"), "Bank\tPayee\tAmount\n"
                                                      "Axis Bank\tRamesh Kumar\t1,20,500.50\n"
                                                      "No Such Bank\tAnita Rao\t0\n"
                                                      "State Bank of India\t\t2500\n");
    // The Qt dialog, not a desktop one, so that AnswerFileDialog can fill it in.
    Child<QFileDialog>(dialog, "openDialog").setOption(QFileDialog::DontUseNativeDialog);
    // Execute runs the dialog modally, so the clicks are made from this callback once it shows,
    // and reject then lets Execute return.
    WhenShown<BatchDialog>([&](BatchDialog &window) {
        AnswerFileDialog(file);
        QTest::mouseClick(&Child<QPushButton>(window, "btnOpen"), Qt::LeftButton);
        window.reject();
    });
    dialog.Execute();

    EXPECT_EQ(QDir::fromNativeSeparators(Child<QLineEdit>(dialog, "edPath").text()), file);
    EXPECT_EQ(
        ListRows(dialog),
        (QStringList{QStringLiteral("2 | Axis Bank | Ramesh Kumar | 1,20,500.50"),
                     QStringLiteral("3 | Bank: \"No Such Bank\" is not in the bank list\nAmount: the amount "
                                    "must be above 0"),
                     QStringLiteral("4 | State Bank of India |  | 2,500.00")}));
    // The two errors are the two faults of row 3, so faults are counted, not bad rows.
    EXPECT_EQ(Child<QLabel>(dialog, "lblResult").text(),
              QStringLiteral("2 errors: correct the file and open it again. Nothing can be printed."));
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnPrint").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnSavePdf").isEnabled());

    // A file with only a heading: the whole-file error stands in the list without a row number.
    dialog.LoadFile(folder.WriteFile(QStringLiteral("heading.txt"), "Bank\tAmount\n"));
    EXPECT_EQ(ListRows(dialog),
              QStringList{QStringLiteral(" | The file has no cheques: it holds only the heading row.")});
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnSavePdf").isEnabled());
    // Load errors go into the list, not into message boxes.
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

TEST_F(BatchDialogTest, SaveAsPdfWritesEveryChequeIntoOneFileAndAddsThePayees)
{
    payees.Add(QStringLiteral("Ramesh Kumar"));
    // Drops any box text from adding the payee, so boxes holds only the print summary.
    boxes.clear();
    dialog.LoadFile(folder.WriteFile(QStringLiteral("batch.txt"), GoodFile));
    EXPECT_EQ(Child<QLabel>(dialog, "lblResult").text(), QStringLiteral("2 cheques are ready to print."));
    ASSERT_TRUE(Child<QPushButton>(dialog, "btnSavePdf").isEnabled());

    const QString pdf = folder.Path() + QStringLiteral("/cheques.pdf");
    Child<QFileDialog>(dialog, "saveDialog").setOption(QFileDialog::DontUseNativeDialog);
    WhenShown<BatchDialog>([&](BatchDialog &window) {
        // Ticking this before saving makes the run add each payee to the payee list.
        QTest::mouseClick(&Child<QCheckBox>(window, "chkAddPayees"), Qt::LeftButton);
        AnswerFileDialog(pdf);
        QTest::mouseClick(&Child<QPushButton>(window, "btnSavePdf"), Qt::LeftButton);
        window.reject();
    });
    dialog.Execute();

    EXPECT_EQ(boxes,
              QStringList{QStringLiteral("Printed 2 cheques into %1.").arg(QDir::toNativeSeparators(pdf))});
    // One page per cheque, in file order.
    const std::vector<PdfPage> pages = PdfPages(pdf);
    ASSERT_EQ(pages.size(), 2u);
    // Payee and amount are printed wrapped in ** marks.
    EXPECT_TRUE(pages[0].Text().contains(QStringLiteral("**Ramesh Kumar**")))
        << pages[0].Text().toStdString();
    // The amount is printed with grouping, 1,20,500.50, though the file held 120500.50.
    EXPECT_TRUE(pages[0].Text().contains(QStringLiteral("**1,20,500.50**"))) << pages[0].Text().toStdString();
    EXPECT_TRUE(pages[1].Text().contains(QStringLiteral("**Anita Rao**"))) << pages[1].Text().toStdString();
    // The page width expected is 207 mm in points, at 72 points to 25.4 mm, which is about 586.8.
    EXPECT_NEAR(pages[1].size.width(), 207 * 72 / 25.4, 0.5);
    QStringList listed;
    for (int row = 0; row < payees.GetDataSet().rowCount(); ++row)
        listed.append(payees.GetDataSet().Value(row, 0).toString());
    // The payee list holds each name once, in name order; the name already there is not repeated.
    EXPECT_EQ(listed, (QStringList{QStringLiteral("Anita Rao"), QStringLiteral("Ramesh Kumar")}));
}

// "Print to file" in the printer dialog: one document with every cheque, not one file per cheque
// each overwriting the last.
TEST_F(BatchDialogTest, PrintGoesThroughThePrinterDialogOnce)
{
    dialog.LoadFile(folder.WriteFile(QStringLiteral("batch.txt"), GoodFile));
    const QString pdf = folder.Path() + QStringLiteral("/printed.pdf");
    int dialogs = 0;
    // Answers the printer dialog with the File printer and pdf as output; dialogs counts the
    // printer dialogs answered.
    AnswerPrintDialog(QStringLiteral("File"), pdf, dialogs);
    WhenShown<BatchDialog>([&](BatchDialog &window) {
        QTest::mouseClick(&Child<QPushButton>(window, "btnPrint"), Qt::LeftButton);
        window.reject();
    });
    dialog.Execute();

    // One printer dialog for the whole batch, not one per cheque.
    EXPECT_EQ(dialogs, 1);
    EXPECT_EQ(boxes,
              QStringList{QStringLiteral("Printed 2 cheques into %1.").arg(QDir::toNativeSeparators(pdf))});
    // Both cheques are in one file as 2 pages, and neither overwrote the other.
    EXPECT_EQ(PdfPageCount(pdf), 2);
}

// A long batch shows a progress window; its Cancel stops the run between two cheques and no file
// stands under the chosen name.
TEST_F(BatchDialogTest, CancelInTheProgressWindowStopsALongBatch)
{
    // 3000 rows make the run long enough for the progress window to show before it ends.
    QByteArray rows = "Bank\tPayee\tAmount\n";
    for (int i = 1; i <= 3000; ++i)
        rows += "Axis Bank\tPayee " + QByteArray::number(i) + "\t" + QByteArray::number(i) + "\n";
    dialog.LoadFile(folder.WriteFile(QStringLiteral("long.txt"), rows));
    const QString pdf = folder.Path() + QStringLiteral("/long.pdf");
    Child<QFileDialog>(dialog, "saveDialog").setOption(QFileDialog::DontUseNativeDialog);
    int shownAt = -1;
    WhenShown<BatchDialog>([&](BatchDialog &window) {
        AnswerFileDialog(pdf);
        // The progress window opens from within the save click, so its callback is set up before
        // that click.
        WhenShown<QProgressDialog>([&](QProgressDialog &progress) {
            // The cheques done when the window showed; a value above 0 is expected.
            shownAt = progress.value();
            auto *cancel = progress.findChild<QPushButton *>();
            ASSERT_NE(cancel, nullptr);
            QTest::mouseClick(cancel, Qt::LeftButton);
        });
        QTest::mouseClick(&Child<QPushButton>(window, "btnSavePdf"), Qt::LeftButton);
        window.reject();
    });
    dialog.Execute();

    EXPECT_GT(shownAt, 0);
    ASSERT_EQ(boxes.size(), 1);
    // The summary must name how many cheques were drawn and the file that was not written.
    const QRegularExpressionMatch summary =
        QRegularExpression(
            QStringLiteral("^Cancelled\\. (\\d+) of 3000 cheques were drawn; (.*) was not written\\.$"))
            .match(boxes.first());
    ASSERT_TRUE(summary.hasMatch()) << boxes.first().toStdString();
    // Fewer than all 3000 drawn shows that Cancel stopped the run early.
    EXPECT_LT(summary.captured(1).toInt(), 3000);
    EXPECT_EQ(summary.captured(2), QDir::toNativeSeparators(pdf));
    // No partial PDF is left under the chosen name.
    EXPECT_FALSE(QFile::exists(pdf));
}

// The name suggestions that show while a name is typed in the file dialogs of this dialog and of
// the import dialog close with the file dialog, however it closes.
TEST_F(BatchDialogTest, TheNameSuggestionsCloseWithTheFileDialog)
{
    // Two text files and two PDFs give each dialog two names starting with batch to suggest.
    const QByteArray batchFile = "Bank\tPayee\tAmount\nAxis Bank\tRamesh Kumar\t100\n";
    const QString first = folder.WriteFile(QStringLiteral("batch1.txt"), batchFile);
    folder.WriteFile(QStringLiteral("batch2.txt"), batchFile);
    // Names the PDF dialog suggests: it lists PDF files only.
    folder.WriteFile(QStringLiteral("batch-march.pdf"), "%PDF-1.4");
    folder.WriteFile(QStringLiteral("batch-april.pdf"), "%PDF-1.4");
    dialog.LoadFile(first);
    dialog.show();
    // The import dialog too; each case opens one of the three file dialogs.
    TfrmDlgImport import(payees, QStringLiteral("https://example.test/import-payee"));
    import.show();
    struct Case
    {
        const char *name;
        QFileDialog *files;
        QPushButton *button; // opens the file dialog
        bool choose;         // a name chosen with Enter, otherwise Cancel
    };
    const Case cases[] = {
        {"batch file", &Child<QFileDialog>(dialog, "openDialog"), &Child<QPushButton>(dialog, "btnOpen"),
         true},
        {"batch file cancelled", &Child<QFileDialog>(dialog, "openDialog"),
         &Child<QPushButton>(dialog, "btnOpen"), false},
        {"PDF of the batch cancelled", &Child<QFileDialog>(dialog, "saveDialog"),
         &Child<QPushButton>(dialog, "btnSavePdf"), false},
        {"import file", &Child<QFileDialog>(import, "OpenDialog1"), &Child<QPushButton>(import, "btnOpen"),
         true},
        {"import file cancelled", &Child<QFileDialog>(import, "OpenDialog1"),
         &Child<QPushButton>(import, "btnOpen"), false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // The Qt dialog, not a desktop one, has the suggestions.
        c.files->setOption(QFileDialog::DontUseNativeDialog);
        // Each file dialog starts in the test folder, so its suggestions come from these files.
        c.files->setDirectory(folder.Path());
        // QPointer turns null if the popup is destroyed, which the check after the click would
        // catch.
        QPointer<QAbstractItemView> suggestions;
        bool shownWhileTyping = false;
        WhenShown<QFileDialog>([&](QFileDialog &files) {
            // The inner lambda lets an ASSERT return from it alone, so CloseIfOpen still runs and
            // no modal file dialog is left open.
            [&] {
                auto *name = files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(name, nullptr);
                ASSERT_NE(name->completer(), nullptr);
                suggestions = name->completer()->popup();
                // A name typed before the folder is read finds nothing to suggest. Two files of
                // each dialog's kind stand in the folder.
                auto *listed = files.findChild<QFileSystemModel *>();
                ASSERT_NE(listed, nullptr);
                // Waits, up to GiveUpMs, until the folder's model lists at least the two files
                // before typing.
                ASSERT_TRUE(QTest::qWaitFor(
                    [&] { return listed->rowCount(listed->index(folder.Path())) >= 2; }, GiveUpMs));
                name->setFocus();
                name->clear();
                QTest::keyClicks(name, QStringLiteral("batch"));
                // Recorded rather than asserted, so the dialog is still closed if the popup never
                // shows.
                shownWhileTyping = QTest::qWaitFor([&] { return suggestions->isVisible(); }, GiveUpMs);
                if (c.choose) {
                    // Completes the name to batch1.txt.
                    QTest::keyClicks(name, QStringLiteral("1.txt"));
                    // The suggestions hold the keyboard while they show.
                    QTest::keyClick(suggestions->isVisible() ? static_cast<QWidget *>(suggestions) : name,
                                    Qt::Key_Return);
                } else {
                    auto *buttons = files.findChild<QDialogButtonBox *>();
                    ASSERT_NE(buttons, nullptr);
                    // Cancels with the file dialog's own button box.
                    QTest::mouseClick(buttons->button(QDialogButtonBox::Cancel), Qt::LeftButton);
                }
            }();
            // Closes the file dialog if neither Enter nor Cancel closed it.
            CloseIfOpen(files);
        });
        // The click opens the file dialog modally, and the callback above runs while it is open.
        QTest::mouseClick(c.button, Qt::LeftButton);

        EXPECT_TRUE(shownWhileTyping);
        ASSERT_TRUE(suggestions);
        // The popup must still exist but be hidden once the file dialog has closed.
        EXPECT_FALSE(suggestions->isVisible());
    }
    // Both chosen names were batch1.txt, and the cancelled cases left the paths unchanged.
    EXPECT_EQ(QDir::fromNativeSeparators(Child<QLineEdit>(dialog, "edPath").text()), first);
    EXPECT_EQ(QDir::fromNativeSeparators(Child<QLineEdit>(import, "edPath").text()), first);
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join('\n').toStdString();
}

// Rows from an account: printed from it on its next leaves and recorded as the file is complete,
// as vtcheque batch does; after the run the same list cannot print them again.
TEST_F(BatchDialogTest, RowsFromAnAccountPrintAndAreRecorded)
{
    // The account SB-1 with one book of leaves 000101 to 000150; the id is kept to check the
    // register rows.
    const int64_t savings = AddSavingsAccount(main, QStringLiteral("000101"), QStringLiteral("000150"));
    // The account prints with offsets of its own, the rest of the program with the stored ones.
    AccountList accounts(main);
    Account account = *accounts.Find(QStringLiteral("SB-1"));
    // An X offset of 7 on the account only; the record's own X offset must still be 0 after
    // printing.
    account.PrinterOffsetX = 7;
    accounts.Edit(account);
    // Today's date in ISO form, so the rows' dates pass the date check.
    const QByteArray today = QDate::currentDate().toString(Qt::ISODate).toLatin1();
    // The first row has no leaf and takes the account's next free one, 000101; the second names
    // leaf 000110.
    const QString file = folder.WriteFile(QStringLiteral("batch.txt"), "Account\tLeaf\tPayee\tAmount\tDate\n"
                                                                       "SB-1\t\tRamesh Kumar\t120500.50\t" +
                                                                           today +
                                                                           "\n"
                                                                           "SB-1\t000110\tAnita Rao\t2500\t" +
                                                                           today + "\n");
    dialog.LoadFile(file);
    EXPECT_EQ(Child<QLabel>(dialog, "lblResult").text(), QStringLiteral("2 cheques are ready to print."));
    // The list shows the account's bank by name, looked up through the report's bank data for id
    // 10.
    const QString bank = report.cdsBank().NameOf(10);
    // The bank is the account's.
    EXPECT_EQ(ListRows(dialog), (QStringList{QStringLiteral("2 | %1 | Ramesh Kumar | 1,20,500.50").arg(bank),
                                             QStringLiteral("3 | %1 | Anita Rao | 2,500.00").arg(bank)}));
    const QString pdf = folder.Path() + QStringLiteral("/cheques.pdf");
    // Printing also records each cheque in the register.
    PrintToFile(pdf);

    EXPECT_EQ(boxes,
              QStringList{QStringLiteral("Printed 2 cheques into %1.\nRecorded 2 cheques in the register.")
                              .arg(QDir::toNativeSeparators(pdf))});
    EXPECT_EQ(PdfPageCount(pdf), 2);
    const QVector<RegisterRow> rows = ChequeRegister(main).Rows(RegisterFilter{});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].Leaf, QStringLiteral("000101"));
    EXPECT_EQ(rows[0].Payee, QStringLiteral("Ramesh Kumar"));
    // 120500.50: the .50 is expected as 5000 added to the whole units.
    EXPECT_EQ(rows[0].Amount, MoneyFromUnits(120500) + 5000);
    // The remark ties each row to the file and its line number, 2 and 3.
    EXPECT_EQ(rows[0].Remark, BatchRemark(file, 2));
    EXPECT_EQ(rows[1].Leaf, QStringLiteral("000110"));
    EXPECT_EQ(rows[1].Remark, BatchRemark(file, 3));
    for (const RegisterRow &row : rows) {
        EXPECT_EQ(row.AccountId, savings);
        EXPECT_EQ(row.Date, QDate::currentDate());
    }
    // The account's offset applied only to this run; the shared record was not changed.
    EXPECT_EQ(record.PrinterOffsetX(), 0);
    // Printed and recorded: nothing is left in the list to print twice.
    EXPECT_TRUE(Child<QCheckBox>(dialog, "chkResume").isChecked());
    EXPECT_EQ(Child<QLabel>(dialog, "lblResult").text(),
              QStringLiteral("All 2 rows are recorded already; nothing is left to print."));
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnPrint").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnSavePdf").isEnabled());
}

// What the data file says against a row is listed with it, and nothing can be printed.
TEST_F(BatchDialogTest, RowsTheAccountsRefuseAreListed)
{
    AddSavingsAccount(main, QStringLiteral("000101"), QStringLiteral("000150"));
    // A date four months back is refused, as the third row shows.
    const QByteArray stale = QDate::currentDate().addMonths(-4).toString(Qt::ISODate).toLatin1();
    dialog.LoadFile(folder.WriteFile(QStringLiteral("batch.txt"), "Account\tLeaf\tPayee\tAmount\tDate\n"
                                                                  "SB-9\t\tRamesh Kumar\t100\t\n"
                                                                  "SB-1\t000151\tAnita Rao\t100\t\n"
                                                                  "SB-1\t\tZoya Khan\t100\t" +
                                                                      stale + "\n"));
    const QStringList listed = ListRows(dialog);
    ASSERT_EQ(listed.size(), 3);
    // Each refusal starts with the column it concerns.
    EXPECT_EQ(listed[0], QStringLiteral("2 | Account: no account is numbered \"SB-9\""));
    // 000151 lies past the only book, 000101 to 000150.
    EXPECT_EQ(listed[1],
              QStringLiteral("3 | Leaf: The leaf 000151 is in none of the account's cheque books."));
    EXPECT_TRUE(listed[2].startsWith(QStringLiteral("4 | Date: The cheque date"))) << listed[2].toStdString();
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnPrint").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnSavePdf").isEnabled());
    // Refused rows record nothing.
    EXPECT_TRUE(ChequeRegister(main).Rows(RegisterFilter{}).isEmpty());
}

// Leaving out the rows an earlier run recorded, as vtcheque batch --resume does; a row without an
// account cannot be told recorded or not. A cancelled printer dialog records nothing.
TEST_F(BatchDialogTest, TheRowsAnEarlierRunRecordedCanBeLeftOut)
{
    const int64_t savings = AddSavingsAccount(main, QStringLiteral("000101"), QStringLiteral("000150"));
    const QString file = folder.WriteFile(QStringLiteral("batch.txt"), "Account\tPayee\tAmount\tDate\n"
                                                                       "SB-1\tRamesh Kumar\t100\t\n"
                                                                       "SB-1\tAnita Rao\t200\t\n");
    // An earlier cheque for row 2, recorded with the remark that a run of this file gives that
    // row.
    ChequeRequest earlier;
    earlier.Payee = QStringLiteral("Ramesh Kumar");
    earlier.Amount = MoneyFromUnits(100);
    earlier.DateOn = false;
    ChequeRegister chequeRegister(main);
    // No leaf is given, so this takes 000101 and leaves 000102 for the next print.
    chequeRegister.Record(savings, std::nullopt, earlier, BatchRemark(file, 2));
    dialog.LoadFile(file);
    EXPECT_EQ(Child<QLabel>(dialog, "lblResult").text(), QStringLiteral("2 cheques are ready to print."));
    // Ticking resume counts again: row 2 is left out and row 3 remains.
    Child<QCheckBox>(dialog, "chkResume").setChecked(true);
    EXPECT_EQ(Child<QLabel>(dialog, "lblResult").text(),
              QStringLiteral("1 rows are recorded already; 1 cheques are ready to print."));
    EXPECT_EQ(ListRows(dialog),
              QStringList{QStringLiteral("3 | %1 | Anita Rao | 200.00").arg(report.cdsBank().NameOf(10))});

    // A printer dialog answered with cancel: no message and no register row.
    dialog.ChoosePrinter = [](QPrinter &) { return false; };
    QTest::mouseClick(&Child<QPushButton>(dialog, "btnPrint"), Qt::LeftButton);
    EXPECT_TRUE(boxes.isEmpty());
    EXPECT_EQ(chequeRegister.Rows(RegisterFilter{}).size(), 1);

    const QString pdf = folder.Path() + QStringLiteral("/rest.pdf");
    PrintToFile(pdf);
    EXPECT_EQ(PdfPageCount(pdf), 1);
    const QVector<RegisterRow> rows = chequeRegister.Rows(RegisterFilter{});
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[1].Payee, QStringLiteral("Anita Rao"));
    // 000101 went to the earlier row, so the next leaf is 000102.
    EXPECT_EQ(rows[1].Leaf, QStringLiteral("000102"));

    // A mixed file loaded while resume is still ticked: one row with an account, one with only a
    // bank.
    dialog.LoadFile(folder.WriteFile(QStringLiteral("mixed.txt"), "Account\tBank\tPayee\tAmount\n"
                                                                  "SB-1\t\tRamesh Kumar\t100\n"
                                                                  "\tAxis Bank\tAnita Rao\t200\n"));
    // With resume ticked, a row without an account is refused because it cannot be matched against
    // the register.
    EXPECT_EQ(ListRows(dialog),
              (QStringList{
                  QStringLiteral("2 |  | Ramesh Kumar | 100.00"),
                  QStringLiteral("3 | Account: leaving out recorded rows needs an Account on every row")}));
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnPrint").isEnabled());
}

TEST_F(BatchDialogTest, TheToolsMenuOpensIt)
{
    PrintDialogTarget printer(report.PdfExport);
    TfrmMain window(main, options, payees, report, printer);
    int opened = 0;
    // Replaced so that triggering only counts, without opening the dialog.
    window.PrintBatch = [&] { ++opened; };
    QAction &printBatch = Child<QAction>(window, "miPrintBatch");
    const QMenu &tools = Child<QMenu>(window, "menuTools");
    EXPECT_EQ(tools.title(), QStringLiteral("&Tools"));
    EXPECT_TRUE(tools.actions().contains(&printBatch));
    EXPECT_EQ(printBatch.text(), QStringLiteral("Print &Batch..."));
    printBatch.trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(BatchDialogTest, Screenshot)
{
    // A fourth row with an unknown bank, a negative amount and an impossible date gives three
    // faults.
    dialog.LoadFile(folder.WriteFile(QStringLiteral("batch.txt"),
                                     GoodFile + "No Such Bank\tZoya Khan\t-3\t31/02/2024\n"));
    dialog.show();
    const QImage shot = SaveScreenshot(dialog, QStringLiteral("batch-dialog"));
    EXPECT_EQ(shot.size(), dialog.size() * shot.devicePixelRatio());

    // What the user reads on it: the two cheques and the bad row's three faults, the verdict, and
    // only Close to press.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Print Batch"));
    EXPECT_EQ(
        ListRows(dialog),
        (QStringList{QStringLiteral("2 | Axis Bank | Ramesh Kumar | 1,20,500.50"),
                     QStringLiteral("3 | State Bank of India | Anita Rao | 2,500.00"),
                     QStringLiteral("4 | Bank: \"No Such Bank\" is not in the bank list\nAmount: the amount "
                                    "must be above 0\nDate: \"31/02/2024\" is not a date: use YYYY-MM-DD "
                                    "or DD/MM/YYYY")}));
    EXPECT_EQ(Child<QLabel>(dialog, "lblResult").text(),
              QStringLiteral("3 errors: correct the file and open it again. Nothing can be printed."));
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnPrint").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(dialog, "btnSavePdf").isEnabled());
    EXPECT_TRUE(Child<QPushButton>(dialog, "btnClose").isEnabled());
    // The faults are drawn in red, the cheques are not.
    const QTableWidget &list = Child<QTableWidget>(dialog, "rowList");
    // Counts strongly red pixels in a row's second cell on the shot, scaled to device pixels.
    const auto redPixels = [&](int row) {
        const QRect cell = list.visualItemRect(list.item(row, 1));
        const QPoint topLeft = list.viewport()->mapTo(&dialog, cell.topLeft());
        const QRect onShot(topLeft * shot.devicePixelRatio(), cell.size() * shot.devicePixelRatio());
        int red = 0;
        for (int y = onShot.top(); y <= onShot.bottom(); ++y)
            for (int x = onShot.left(); x <= onShot.right(); ++x) {
                const QColor pixel = shot.pixelColor(x, y);
                // A pixel counts as red when its red is above 150 and both green and blue are
                // below 100.
                red += pixel.red() > 150 && pixel.green() < 100 && pixel.blue() < 100;
            }
        return red;
    };
    // Row 0 is a cheque and has no red; row 2, the faulty row, has over 50 red pixels.
    EXPECT_EQ(redPixels(0), 0);
    EXPECT_GT(redPixels(2), 50);
    ExpectEveryControlWhole(dialog);
    // At the normal font the bar is exactly the standard height.
    EXPECT_EQ(Child<QWidget>(dialog, "buttonBar").height(), TfrmVTBaseDlg::ButtonBarHeight);
    dialog.hide();
}

// Laid out rather than placed: in a larger desktop font the dialog grows as its texts need, and no
// caption is cut and no control covers another.
TEST_F(BatchDialogTest, InALargerFontNoCaptionIsCut)
{
    dialog.LoadFile(
        folder.WriteFile(QStringLiteral("batch.txt"), GoodFile + "No Such Bank\tZoya Khan\t-3\n"));
    QFont large = dialog.font();
    // One and a half times the dialog's font size.
    large.setPointSizeF(large.pointSizeF() * 1.5);
    dialog.setFont(large);
    dialog.show();
    // Lets the layout settle at the new font before anything is measured.
    QCoreApplication::processEvents();
    ExpectEveryControlWhole(dialog);
    dialog.hide();
}

// Every cheque on a real queue after one printer dialog, one job each.
// tests/cups/cups_print_test.sh makes the queue (it needs root), names it in VANTREL_TEST_QUEUE and
// reads the two jobs back; run any other way, this skips.
TEST_F(BatchDialogTest, EndToEndPrintsEachChequeAsAJobOnTheQueue)
{
    const QString queue = qEnvironmentVariable("VANTREL_TEST_QUEUE");
    if (queue.isEmpty())
        GTEST_SKIP() << "needs a printer queue made by tests/cups/cups_print_test.sh";
    dialog.LoadFile(folder.WriteFile(QStringLiteral("batch.txt"),
                                     "Bank\tPayee\tAmount\tDate\n"
                                     "Axis Bank\tRamesh Kumar\t120500.50\t2024-03-05\n"
                                     "Axis Bank\tAnita Rao\t2500\t2024-03-05\n"));
    int dialogs = 0;
    // Answered with the queue and no output file, so each cheque goes to the printer.
    AnswerPrintDialog(queue, QString(), dialogs);
    WhenShown<BatchDialog>([&](BatchDialog &window) {
        QTest::mouseClick(&Child<QPushButton>(window, "btnPrint"), Qt::LeftButton);
        window.reject();
    });
    dialog.Execute();

    EXPECT_EQ(dialogs, 1);
    // Sent to a real printer, the summary names the queue and one job per cheque.
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Sent 2 cheques to printer %1, one job each.").arg(queue)});
}
