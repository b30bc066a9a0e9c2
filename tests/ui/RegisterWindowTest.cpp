// The cheque register window over a real data file: its filters and totals, the actions on the
// rows with their questions answered, the CSV file, the PDF report and the Positive Pay dialog,
// each read back from what they wrote.
#include "ui/RegisterWindow.h"
#include "FindChild.h"
#include "ModalDialogs.h"
#include "PdfReadBack.h"
#include "Screenshots.h"
#include "UiDataFixture.h"
#include "cheque/VTDataReportIN.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"
#include "data/VTDataOptions.h"
#include "export/ReadBack.h"
#include "options/VTOptions.h"
#include "ui/ClearingDateDialog.h"
#include "ui/MoneyRowDialog.h"
#include "ui/PositivePayDialog.h"
#include "ui/PrintDialogTarget.h"
#include "ui/RegisterTableModel.h"
#include "ui/VTMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPrintDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every date of the data and of the expected texts is counted from this one value, read when the
// tests load.
const QDate Today = QDate::currentDate();

// This is the date format the table and the labels show.
QString Shown(const QDate &date)
{
    return date.toString(QStringLiteral("dd/MM/yyyy"));
}

class RegisterWindowTest : public UiDataTest
{
protected:
    void TearDown() override
    {
        // Answer's lambda captures this fixture, so the answerer is dropped before the fixture
        // goes.
        MessageBoxes::SetAnswerer({});
        UiDataTest::TearDown();
    }

    // Questions are recorded and answered with yes or no.
    void Answer(bool yes)
    {
        // Every question is recorded in asked, and each gets the same answer until Answer or
        // SetAnswerer is called again.
        MessageBoxes::SetAnswerer([this, yes](const QString &text) {
            asked.append(text);
            return yes;
        });
    }

    int64_t AddAccount(const QString &number, const QString &name, const char *first, const char *last)
    {
        Account account;
        account.Number = number;
        account.Name = name;
        account.BankId = 10;
        const int64_t id = accounts.Add(account);
        // This adds the account's book of leaves from first to last. The register takes a new
        // cheque's leaf from it, so leaves are handed out in the order the cheques are recorded.
        accounts.AddBook({0, id, QLatin1String(first), QLatin1String(last), QDate(2025, 4, 1)});
        return id;
    }

    RegisterRow Cheque(int64_t account, const QString &payee, int64_t units, const QDate &date)
    {
        ChequeRequest request;
        request.BankID = 10;
        request.Payee = payee;
        request.Amount = MoneyFromUnits(units);
        request.Date = date;
        // Crossing 2 is shown in the table as "Cross A/C Payee".
        request.Crossing = 2;
        // The register chooses the leaf. In FilledRegister the savings cheques get 000101 to
        // 000105 in the order they are recorded here.
        return chequeRegister.Record(account, std::nullopt, request);
    }

    // The window over the data file, shown, printing reprints through output.
    std::unique_ptr<RegisterWindow> Open(ReportOutputTarget &output)
    {
        auto window = std::make_unique<RegisterWindow>(main, report, record, output);
        // The window is shown so that visibility, focus and the screenshots behave as on screen.
        window->show();
        return window;
    }
    std::unique_ptr<RegisterWindow> Open() { return Open(printer); }

    TVTOptions record;
    TdmReportIN report{record};
    PrintDialogTarget printer{report.PdfExport};
    AccountList accounts{main};
    ChequeRegister chequeRegister{main};
    QStringList asked;
};

QTableView &Table(QWidget &window)
{
    return Child<QTableView>(window, "registerTable");
}

// The texts of one column of the rows shown, top to bottom.
QStringList Column(QWidget &window, int column)
{
    // The texts are the model's display data, the same texts the cells show.
    const QAbstractItemModel &model = *Table(window).model();
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts.append(model.index(row, column).data().toString());
    return texts;
}

QStringList Leaves(QWidget &window)
{
    return Column(window, RegisterTableModel::LeafColumn);
}

// A shown row's cells in the columns the table shows, joined with " | ".
QString RowText(QWidget &window, int row)
{
    const QTableView &table = Table(window);
    QStringList cells;
    for (int column = 0; column < table.model()->columnCount(); ++column)
        if (!table.isColumnHidden(column))
            cells.append(table.model()->index(row, column).data().toString());
    return cells.join(QStringLiteral(" | "));
}

// Selects the shown rows with these leaves, as a user's clicks would.
void Select(QWidget &window, const QStringList &leaves)
{
    QTableView &table = Table(window);
    table.clearSelection();
    const QStringList shown = Leaves(window);
    for (const QString &leaf : leaves) {
        const int row = int(shown.indexOf(leaf));
        // A leaf that is not shown fails the test and returns from Select at once, leaving the
        // rows selected so far.
        ASSERT_GE(row, 0) << leaf.toStdString();
        // The Rows flag selects the whole row, and Select adds to the selection, so several leaves
        // give a multiple selection.
        table.selectionModel()->select(table.model()->index(row, 0),
                                       QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void Click(QWidget &window, const char *name)
{
    QPushButton &button = Child<QPushButton>(window, name);
    // A failed expectation does not stop the click. Qt sends no clicked signal for a disabled
    // button, so the click then does nothing.
    EXPECT_TRUE(button.isEnabled()) << name;
    QTest::mouseClick(&button, Qt::LeftButton);
}

void ChooseAccount(QWidget &window, const QString &text)
{
    QComboBox &combo = Child<QComboBox>(window, "accountCombo");
    // findText matches the whole text exactly, as the combo box shows it.
    const int index = combo.findText(text);
    ASSERT_GE(index, 0) << text.toStdString();
    combo.setCurrentIndex(index);
}

QString Label(QWidget &window, const char *name)
{
    return Child<QLabel>(window, name).text();
}

// Two accounts: Savings (SB-1) with cheques of every status and a deposit, Current (CA-2) with one
// cheque. Leaves 000101-000105 go to Anita Rao (issued), Bharat Stores (stale), Chitra Rao
// (post-dated), Deepak Traders (cleared) and Esha (void).
class FilledRegister : public RegisterWindowTest
{
protected:
    void SetUp() override
    {
        RegisterWindowTest::SetUp();
        savings = AddAccount(QStringLiteral("SB-1"), QStringLiteral("Savings"), "000101", "000120");
        current = AddAccount(QStringLiteral("CA-2"), QStringLiteral("Current"), "000501", "000510");
        // Five days old, this cheque is issued; four months old, the next is stale; ten days
        // ahead, the third is post-dated.
        Cheque(savings, QStringLiteral("Anita Rao"), 1500, Today.addDays(-5));
        Cheque(savings, QStringLiteral("Bharat Stores"), 75000, Today.addMonths(-4));
        Cheque(savings, QStringLiteral("Chitra Rao"), 2000, Today.addDays(10));
        // This cheque is recorded and then cleared two days ago with the id the register returned.
        chequeRegister.Clear(Cheque(savings, QStringLiteral("Deepak Traders"), 3000, Today.addDays(-10)).Id,
                             Today.addDays(-2));
        chequeRegister.Void(Cheque(savings, QStringLiteral("Esha"), 500, Today.addDays(-7)).Id);
        // The opening deposit of 100000 units, thirty days back, is the only deposit of the
        // account.
        chequeRegister.AddDeposit(savings, Today.addDays(-30), MoneyFromUnits(100000),
                                  QStringLiteral("opening"));
        // The Current account's book starts at 000501, so this cheque takes that leaf.
        Cheque(current, QStringLiteral("Farhan"), 4000, Today.addDays(-3));
    }

    int64_t savings = 0;
    int64_t current = 0;
};

} // namespace

TEST_F(FilledRegister, EachFilterNarrowsTheRowsAndTheTotalsFollow)
{
    const auto window = Open();
    // Two accounts: all of them at first, each row naming its account.
    EXPECT_EQ(Child<QComboBox>(*window, "accountCombo").currentText(), QStringLiteral("All accounts"));
    // The rows come in date order: 000102 four months back, the deposit at -30 days, then 000104
    // (-10), 000105 (-7), 000101 (-5), 000501 (-3) and 000103 (+10).
    EXPECT_EQ(Leaves(*window),
              (QStringList{"000102", "Deposit", "000104", "000105", "000101", "000501", "000103"}));
    EXPECT_EQ(Column(*window, RegisterTableModel::AccountColumn),
              (QStringList{"SB-1", "SB-1", "SB-1", "SB-1", "SB-1", "CA-2", "SB-1"}));
    // With every account shown there is no balance. Deposit and Positive Pay stay disabled until
    // one account is chosen.
    EXPECT_EQ(Label(*window, "balanceLabel"), QString());
    EXPECT_FALSE(Child<QPushButton>(*window, "depositButton").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*window, "positivePayButton").isEnabled());

    ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
    EXPECT_TRUE(Table(*window).isColumnHidden(RegisterTableModel::AccountColumn));
    EXPECT_EQ(RowText(*window, 2),
              QStringLiteral("%1 | 000104 | Deepak Traders | 3,000.00 | Cross A/C Payee | "
                             "Cleared %2 |  | ")
                  .arg(Shown(Today.addDays(-10)), Shown(Today.addDays(-2))));
    EXPECT_EQ(RowText(*window, 0),
              QStringLiteral("%1 | 000102 | Bharat Stores | 75,000.00 | Cross A/C Payee | Stale | Due | ")
                  .arg(Shown(Today.addMonths(-4))));
    EXPECT_EQ(RowText(*window, 1), QStringLiteral("%1 | Deposit |  | 1,00,000.00 |  | Issued |  | opening")
                                       .arg(Shown(Today.addDays(-30))));
    // The void 500 is left out: 75000 + 1500 + 2000 + 3000 = 81,500.00 in cheques.
    EXPECT_EQ(Label(*window, "shownTotalLabel"),
              QStringLiteral("6 rows shown; not counting void rows: cheques 81,500.00, deposits 1,00,000.00, "
                             "withdrawals 0.00"));
    // 1,00,000 − 81,500 = 18,500. The bank has paid only the cleared 3,000, so 97,000 is with the
    // bank and 78,500 is still uncleared.
    EXPECT_EQ(Label(*window, "balanceLabel"),
              QStringLiteral("Balance 18,500.00 (with the bank 97,000.00, uncleared cheques 78,500.00)"));
    EXPECT_TRUE(Child<QPushButton>(*window, "depositButton").isEnabled());

    // Every case sets all five filters, so no case depends on the one before. A day count of 0
    // unchecks its date box; the date is still set, but it does not filter.
    const struct
    {
        const char *account;
        const char *status;
        const char *payee;
        int fromDays, toDays; // from and to, in days from today; 0 for none
        QStringList leaves;
        const char *total;
    } cases[] = {
        {"Savings (SB-1)",
         "Issued",
         "",
         0,
         0,
         {"Deposit", "000101"},
         "2 rows shown; not counting void rows: "
         "cheques 1,500.00, deposits 1,00,000.00, "
         "withdrawals 0.00"},
        {"Savings (SB-1)", "Cleared", "", 0, 0, {"000104"}, nullptr},
        {"Savings (SB-1)",
         "Void",
         "",
         0,
         0,
         {"000105"},
         "1 row shown; not counting void rows: cheques 0.00, "
         "deposits 0.00, withdrawals 0.00"},
        {"Savings (SB-1)", "Stale", "", 0, 0, {"000102"}, nullptr},
        {"Savings (SB-1)", "Post-dated", "", 0, 0, {"000103"}, nullptr},
        {"All accounts", "All", "rao", 0, 0, {"000101", "000103"}, nullptr},
        {"All accounts", "All", "  FARHAN ", 0, 0, {"000501"}, nullptr},
        {"Savings (SB-1)", "All", "", -12, -1, {"000104", "000105", "000101"}, nullptr},
        {"All accounts", "All", "", -4, 0, {"000501", "000103"}, nullptr},
        {"All accounts", "Issued", "", 0, -20, {"Deposit"}, nullptr},
        {"Current (CA-2)",
         "Stale",
         "",
         0,
         0,
         {},
         "0 rows shown; not counting void rows: cheques 0.00, "
         "deposits 0.00, withdrawals 0.00"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.account) + " " + c.status + " " + c.payee);
        // The account is chosen first because the rows and totals below depend on it.
        ChooseAccount(*window, QLatin1String(c.account));
        QComboBox &status = Child<QComboBox>(*window, "statusCombo");
        status.setCurrentIndex(status.findText(QLatin1String(c.status)));
        QLineEdit &payee = Child<QLineEdit>(*window, "payeeEdit");
        payee.clear();
        // The payee text is typed key by key, so the filter follows typing as a user would trigger
        // it.
        QTest::keyClicks(&payee, QLatin1String(c.payee));
        Child<QCheckBox>(*window, "fromCheck").setChecked(c.fromDays != 0);
        Child<QDateEdit>(*window, "fromDate").setDate(Today.addDays(c.fromDays));
        Child<QCheckBox>(*window, "toCheck").setChecked(c.toDays != 0);
        Child<QDateEdit>(*window, "toDate").setDate(Today.addDays(c.toDays));
        EXPECT_EQ(Leaves(*window), c.leaves);
        if (c.total) {
            EXPECT_EQ(Label(*window, "shownTotalLabel"), QLatin1String(c.total));
        }
    }
    // No filter change may raise a message box.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
}

TEST_F(FilledRegister, VoidClearAndUndoClearGoThroughTheButtons)
{
    const auto window = Open();
    ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
    Select(*window, {"000101"});
    // The selected cheque is not cleared, so undoing a clearing is disabled.
    EXPECT_FALSE(Child<QPushButton>(*window, "undoClearButton").isEnabled());

    // Not voided when the question is answered no.
    Answer(false);
    // The "no" answer leaves the cheque as it was; the question names the leaf, payee and amount.
    Click(*window, "voidButton");
    EXPECT_EQ(asked,
              QStringList{"Void the cheque on leaf 000101 to Anita Rao for 1,500.00?\n\nA void cheque is "
                          "never to be paid; its leaf stays used."});
    EXPECT_FALSE(chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000101"))->Voided);

    Answer(true);
    Click(*window, "voidButton");
    EXPECT_TRUE(chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000101"))->Voided);
    // The status is read from the row of the same leaf, wherever the void cheque now sorts.
    EXPECT_EQ(Column(*window, RegisterTableModel::StatusColumn).at(Leaves(*window).indexOf("000101")),
              QStringLiteral("Void"));
    // The row stays selected, and a void row cannot be voided or cleared again.
    EXPECT_FALSE(Child<QPushButton>(*window, "voidButton").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*window, "clearButton").isEnabled());

    // A cleared cheque is refused, with the reason.
    Select(*window, {"000104"});
    // A cleared cheque is refused with a message and no question.
    Click(*window, "voidButton");
    EXPECT_EQ(messages, QStringList{"The cheque on leaf 000104 has been cleared: undo the clearing before "
                                    "voiding it."});
    EXPECT_FALSE(chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000104"))->Voided);

    Click(*window, "undoClearButton");
    EXPECT_FALSE(chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000104"))->Cleared.isValid());
    // Without the void 1,500, the cheques come to 80,000. With nothing cleared, the bank holds the
    // whole 1,00,000, and balance = 1,00,000 − 80,000 = 20,000.
    EXPECT_EQ(Label(*window, "balanceLabel"),
              QStringLiteral("Balance 20,000.00 (with the bank 1,00,000.00, uncleared cheques 80,000.00)"));

    // Two cheques cleared on one day, asked in the dialog (today at first).
    Select(*window, {"000102", "000104"});
    // This handler answers the clearing dialog that the click opens. The dialog proposes today,
    // names the selected cheques, and is confirmed with yesterday.
    WhenShown<ClearingDateDialog>([&](ClearingDateDialog &dialog) {
        QDateEdit &date = Child<QDateEdit>(dialog, "clearingDate");
        EXPECT_EQ(date.date(), Today);
        EXPECT_TRUE(Label(dialog, "chequesLabel").contains("the cheque on leaf 000104 to Deepak Traders"));
        date.setDate(Today.addDays(-1));
        Click(dialog, "okButton");
    });
    Click(*window, "clearButton");
    // Both selected cheques get the single date chosen.
    for (const char *leaf : {"000102", "000104"})
        EXPECT_EQ(chequeRegister.ChequeOnLeaf(savings, QLatin1String(leaf))->Cleared, Today.addDays(-1))
            << leaf;
    EXPECT_EQ(Column(*window, RegisterTableModel::StatusColumn).at(Leaves(*window).indexOf("000104")),
              QStringLiteral("Cleared %1").arg(Shown(Today.addDays(-1))));

    // Cancelled: nothing changes.
    Select(*window, {"000103"});
    // Cancelling the dialog clears nothing.
    WhenShown<ClearingDateDialog>([&](ClearingDateDialog &dialog) { Click(dialog, "cancelButton"); });
    Click(*window, "clearButton");
    EXPECT_FALSE(chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000103"))->Cleared.isValid());
    // The one message is still the refused void from above.
    EXPECT_EQ(messages.size(), 1);
}

TEST_F(FilledRegister, AReprintVoidsTheLeafAndRecordsTheSameChequeOnTheNext)
{
    const QString pdf = folder.Path() + QStringLiteral("/reprint.pdf");
    const auto window = Open();
    ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
    Select(*window, {"000101"});
    Answer(true);
    int dialogs = 0;
    // The printer dialog is answered with the "File" printer and this path, and dialogs counts how
    // often it was shown.
    AnswerPrintDialog(QStringLiteral("File"), pdf, dialogs);
    Click(*window, "reprintButton");
    EXPECT_EQ(dialogs, 1);
    // 000106 is the next free leaf of the savings book, after the five cheques of the setup.
    EXPECT_EQ(asked,
              QStringList{"Reprint the cheque to Anita Rao for 1,500.00 on leaf 000106?\n\nThe cheque on "
                          "leaf 000101 becomes void once the new one is printed and recorded; a cancelled "
                          "or failed print changes nothing."});
    EXPECT_EQ(messages,
              QStringList{"The cheque was printed on leaf 000106; the cheque on leaf 000101 is void."});
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Anita Rao")));

    // The old row is voided and the new one copies its payee, amount, date and crossing; its
    // remark names the old leaf.
    const RegisterRow old = *chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000101"));
    const std::optional<RegisterRow> again = chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000106"));
    ASSERT_TRUE(again);
    EXPECT_TRUE(old.Voided);
    EXPECT_FALSE(again->Voided);
    EXPECT_EQ(again->Payee, old.Payee);
    EXPECT_EQ(again->Amount, old.Amount);
    EXPECT_EQ(again->Date, old.Date);
    EXPECT_EQ(again->Crossing, old.Crossing);
    EXPECT_EQ(again->Remark, QStringLiteral("Reprint of leaf 000101"));
    // The window shows both: the old leaf void, the new one issued.
    EXPECT_EQ(Column(*window, RegisterTableModel::StatusColumn).at(Leaves(*window).indexOf("000101")),
              QStringLiteral("Void"));
    EXPECT_EQ(Column(*window, RegisterTableModel::StatusColumn).at(Leaves(*window).indexOf("000106")),
              QStringLiteral("Issued"));
}

TEST_F(FilledRegister, AReprintNotPrintedOrNotRecordableChangesNothing)
{
    // All rows of the register are read afresh. Each block compares them with the rows from before
    // the first block.
    const auto rows = [&] { return chequeRegister.Rows({}); };
    const QVector<RegisterRow> before = rows();

    // The question answered no: nothing printed.
    {
        const auto window = Open();
        ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
        Select(*window, {"000101"});
        Answer(false);
        // With the answer no, the print never starts.
        Click(*window, "reprintButton");
        EXPECT_EQ(rows(), before);
    }
    // The printer dialog cancelled.
    {
        const auto window = Open();
        ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
        Select(*window, {"000101"});
        Answer(true);
        bool cancelled = false;
        WhenShown<QPrintDialog>([&](QPrintDialog &dialog) {
            cancelled = true;
            dialog.reject();
        });
        Click(*window, "reprintButton");
        EXPECT_TRUE(cancelled);
        // A cancelled printer dialog changes no row and shows no message.
        EXPECT_EQ(rows(), before);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
    // The print fails: a PDF into a folder that does not exist.
    {
        PdfFileTarget failing(folder.Path() + QStringLiteral("/missing/reprint.pdf"));
        const auto window = Open(failing);
        ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
        Select(*window, {"000101"});
        // This block sets no answerer, so the yes from the block above still answers the question.
        // The print then fails on the missing folder.
        Click(*window, "reprintButton");
        EXPECT_EQ(rows(), before);
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(QStringLiteral("The page of")))
            << messages.first().toStdString();
    }
    // Another program clears the cheque while the question is open: the page prints, but the old
    // leaf cannot be voided, so the new one is not recorded either; the user is told.
    {
        const QString pdf = folder.Path() + QStringLiteral("/late.pdf");
        PdfFileTarget output(pdf);
        const auto window = Open(output);
        ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
        Select(*window, {"000101"});
        const int64_t id = chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000101"))->Id;
        // The cheque is cleared from inside the answer, that is, after the window read the row and
        // before it prints.
        MessageBoxes::SetAnswerer([&](const QString &) {
            chequeRegister.Clear(id, Today);
            return true;
        });
        // The message of the failed print is dropped so that only this block's message is counted.
        messages.clear();
        Click(*window, "reprintButton");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_EQ(
            messages.first(),
            QStringLiteral("The cheque was printed but could not be recorded in the register: The cheque on "
                           "leaf 000101 has been cleared: undo the clearing before voiding it."));
        EXPECT_TRUE(QFile::exists(pdf));
        EXPECT_FALSE(chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000106")));
        EXPECT_FALSE(chequeRegister.ChequeOnLeaf(savings, QStringLiteral("000101"))->Voided);
        // The page was printed, yet no row was added and the old leaf is not void.
        EXPECT_EQ(rows().size(), before.size());
    }
}

TEST_F(FilledRegister, DepositsAndWithdrawalsAreAddedThroughTheirDialog)
{
    const auto window = Open();
    ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
    WhenShown<MoneyRowDialog>([&](MoneyRowDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Withdrawal from SB-1"));
        EXPECT_EQ(Child<QDateEdit>(dialog, "dateEdit").date(), Today);
        QLineEdit &amount = Child<QLineEdit>(dialog, "amountEdit");
        // Each wrong amount keeps the dialog open and adds one message, in this order: empty, not
        // a number, zero.
        for (const char *wrong : {"", "12a", "0"}) {
            amount.setText(QLatin1String(wrong));
            Click(dialog, "okButton");
            EXPECT_TRUE(dialog.isVisible()) << wrong;
        }
        // Grouping commas are accepted in the typed amount.
        amount.setText(QStringLiteral("2,500.50"));
        Child<QLineEdit>(dialog, "remarkEdit").setText(QStringLiteral("cash for travel"));
        Child<QDateEdit>(dialog, "dateEdit").setDate(Today.addDays(-1));
        Click(dialog, "okButton");
    });
    Click(*window, "withdrawalButton");
    EXPECT_EQ(messages, (QStringList{"Type the amount.",
                                     "\"12a\" is not an amount: use digits with up to four decimals, such as "
                                     "120500.50",
                                     "The amount must be above 0."}))
        << messages.join('\n').toStdString();
    const QVector<RegisterRow> added =
        chequeRegister.RowsRemarked(savings, QStringLiteral("cash for travel"));
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().Kind, RowKind::Withdrawal);
    // Money is held to four decimals, so the .50 is 5000 of the smallest unit.
    EXPECT_EQ(added.first().Amount, MoneyFromUnits(2500) + 5000);
    EXPECT_EQ(added.first().Date, Today.addDays(-1));
    EXPECT_TRUE(Leaves(*window).contains(QStringLiteral("Withdrawal")));
    // 18,500 − 2,500.50 = 15,999.50 and 97,000 − 2,500.50 = 94,499.50. The uncleared cheques are
    // unchanged.
    EXPECT_EQ(Label(*window, "balanceLabel"),
              QStringLiteral("Balance 15,999.50 (with the bank 94,499.50, uncleared cheques 78,500.00)"));

    // Cancelled: nothing added.
    WhenShown<MoneyRowDialog>([&](MoneyRowDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Add Deposit to SB-1"));
        Child<QLineEdit>(dialog, "amountEdit").setText(QStringLiteral("100"));
        Click(dialog, "cancelButton");
    });
    Click(*window, "depositButton");
    // The deposits still total the opening 1,00,000 alone.
    EXPECT_EQ(chequeRegister.Totals(savings).Deposits, MoneyFromUnits(100000));
}

TEST_F(FilledRegister, TheRowsShownGoIntoACsvFile)
{
    const QString csv = folder.Path() + QStringLiteral("/register.csv");
    const auto window = Open();
    // With every account shown, "rao" leaves two rows, and only the shown rows are written.
    QTest::keyClicks(&Child<QLineEdit>(*window, "payeeEdit"), QStringLiteral("rao"));
    // The save dialog is answered with this path before the button opens it.
    AnswerFileDialog(csv);
    Click(*window, "exportCsvButton");
    EXPECT_EQ(messages,
              QStringList{QStringLiteral("Wrote 2 rows into %1.").arg(QDir::toNativeSeparators(csv))});
    const QString iso = QStringLiteral("yyyy-MM-dd");
    // Unlike the table, the CSV file has ISO dates, amounts without grouping, lower-case status
    // words and CRLF line ends.
    EXPECT_EQ(QString::fromUtf8(FileBytes(csv)),
              QStringLiteral("Account,Date,Leaf,Payee,Amount,Crossing,Status,Cleared,Positive Pay,Remark\r\n"
                             "SB-1,%1,000101,Anita Rao,1500.00,Cross A/C Payee,issued,,,\r\n"
                             "SB-1,%2,000103,Chitra Rao,2000.00,Cross A/C Payee,post-dated,,,\r\n")
                  .arg(Today.addDays(-5).toString(iso), Today.addDays(10).toString(iso)));
    // Nothing is left beside it.
    EXPECT_EQ(QDir(folder.Path()).entryList({QStringLiteral("register.csv*")}, QDir::Files),
              QStringList{"register.csv"});

    // A file that cannot be written is named, and nothing is left.
    messages.clear();
    AnswerFileDialog(folder.Path() + QStringLiteral("/missing/register.csv"));
    Click(*window, "exportCsvButton");
    ASSERT_EQ(messages.size(), 1);
    // The message names the missing folder.
    EXPECT_TRUE(messages.first().contains(QStringLiteral("missing"))) << messages.first().toStdString();
}

TEST_F(FilledRegister, TheReportHoldsTheRowsShownWithTheirTotals)
{
    const QString pdf = folder.Path() + QStringLiteral("/register.pdf");
    const auto window = Open();
    ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
    Child<QComboBox>(*window, "statusCombo").setCurrentIndex(1); // issued
    AnswerFileDialog(pdf);
    Click(*window, "printReportButton");
    EXPECT_EQ(
        messages,
        QStringList{QStringLiteral("Wrote the register report into %1.").arg(QDir::toNativeSeparators(pdf))});
    ASSERT_EQ(PdfPageCount(pdf), 1);
    const QStringList lines = PdfLines(pdf);
    // The report has the same rows as the window, the deposit and 000101, with the same totals and
    // balance lines.
    EXPECT_EQ(
        lines,
        (QStringList{
            "Cheque Register: Savings (SB-1)",
            QStringLiteral("All cheque dates; status issued; as on %1").arg(Shown(Today)),
            "Date Leaf Payee Amount Crossing Status Positive Pay Remark",
            QStringLiteral("%1 Deposit 1,00,000.00 Issued opening").arg(Shown(Today.addDays(-30))),
            QStringLiteral("%1 000101 Anita Rao 1,500.00 Cross A/C Payee Issued")
                .arg(Shown(Today.addDays(-5))),
            "2 rows shown; not counting void rows: cheques 1,500.00, deposits 1,00,000.00, withdrawals 0.00",
            "Balance 18,500.00 (with the bank 97,000.00, uncleared cheques 78,500.00)",
            "Page 1 of 1",
        }));

    // A date range is named in the title's line.
    Child<QCheckBox>(*window, "fromCheck").setChecked(true);
    // Six days back takes in only 000101 at -5. Together with the payee text, the title line names
    // each filter in use.
    Child<QDateEdit>(*window, "fromDate").setDate(Today.addDays(-6));
    Child<QLineEdit>(*window, "payeeEdit").setText(QStringLiteral("anita"));
    const QString narrowed = folder.Path() + QStringLiteral("/anita.pdf");
    AnswerFileDialog(narrowed);
    Click(*window, "printReportButton");
    EXPECT_EQ(PdfLines(narrowed).at(1),
              QStringLiteral("Cheque dates from %1; status issued; payee containing \"anita\"; "
                             "as on %2")
                  .arg(Shown(Today.addDays(-6)), Shown(Today)));
}

TEST_F(FilledRegister, PositivePayWritesTheFileAndTheRegisterShowsTheMarks)
{
    // This 60000 cheque of yesterday takes leaf 000106.
    Cheque(savings, QStringLiteral("Gita Builders"), 60000, Today.addDays(-1));
    const QString csv = folder.Path() + QStringLiteral("/pps.csv");
    const auto window = Open();
    ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
    WhenShown<PositivePayDialog>([&](PositivePayDialog &dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Positive Pay: SB-1"));
        // Due: the two cheques from 50,000.00 up that are not void.
        EXPECT_EQ(Label(dialog, "countLabel"),
                  QStringLiteral("2 cheques, 1,35,000.00 in all, will be reported."));
        Child<QCheckBox>(dialog, "allCheck").setChecked(true);
        EXPECT_EQ(Label(dialog, "countLabel"),
                  QStringLiteral("5 cheques, 1,41,500.00 in all, will be reported."));
        Child<QCheckBox>(dialog, "allCheck").setChecked(false);
        Child<QCheckBox>(dialog, "fromCheck").setChecked(true);
        Child<QDateEdit>(dialog, "fromDate").setDate(Today.addDays(-2));
        // From two days back, only yesterday's 60,000 cheque remains.
        EXPECT_EQ(Label(dialog, "countLabel"), QStringLiteral("1 cheque of 60,000.00 will be reported."));
        Child<QCheckBox>(dialog, "toCheck").setChecked(true);
        Child<QDateEdit>(dialog, "toDate").setDate(Today.addDays(-3));
        // With To before From there is nothing to export, and Export is disabled.
        EXPECT_EQ(Label(dialog, "countLabel"), QStringLiteral("The From date is after the To date."));
        EXPECT_FALSE(Child<QPushButton>(dialog, "exportButton").isEnabled());
        Child<QCheckBox>(dialog, "toCheck").setChecked(false);

        // The format follows the name and the name the format.
        QLineEdit &file = Child<QLineEdit>(dialog, "fileEdit");
        // The proposed file name holds the account and today's date.
        EXPECT_TRUE(
            file.text().endsWith(QStringLiteral("PositivePay-SB-1-%1.csv").arg(Today.toString("yyyyMMdd"))));
        QComboBox &format = Child<QComboBox>(dialog, "formatCombo");
        format.setCurrentIndex(1);
        // setCurrentIndex sends no activated signal, so the signal is emitted by hand, as a user's
        // choice would send it. The file name then takes the .xlsx ending.
        emit format.activated(1);
        EXPECT_TRUE(file.text().endsWith(QStringLiteral(".xlsx")));
        file.clear();
        QTest::keyClicks(&file, QDir::toNativeSeparators(csv));
        // Typing a .csv name switches the format back to the first entry.
        EXPECT_EQ(format.currentIndex(), 0);

        // The full columns need the account's codes.
        Child<QCheckBox>(dialog, "fullCheck").setChecked(true);
        // Without the account's codes, the full export is refused with a message, and the dialog
        // stays open.
        Click(dialog, "exportButton");
        EXPECT_TRUE(dialog.isVisible());
        Child<QCheckBox>(dialog, "fullCheck").setChecked(false);
        Click(dialog, "exportButton");
    });
    Click(*window, "positivePayButton");
    EXPECT_EQ(
        messages,
        (QStringList{
            "The account SB-1 has no MICR code, transaction code, short account number, IFSC, which "
            "the full report needs: add them to the account first.",
            QStringLiteral("Reported 1 cheque of account SB-1 in %1.").arg(QDir::toNativeSeparators(csv))}))
        << messages.join('\n').toStdString();
    // The file has a serial number and dd-MM-yyyy dates.
    EXPECT_EQ(
        QString::fromUtf8(FileBytes(csv)),
        QStringLiteral("Serial Number,Account Number,Cheque Number,Cheque Date,Cheque Amount,Beneficiary "
                       "Name\r\n1,SB-1,000106,%1,60000.00,Gita Builders\r\n")
            .arg(Today.addDays(-1).toString(QStringLiteral("dd-MM-yyyy"))));
    // The register marks the cheque reported, and the older one is still due.
    const QStringList marks = Column(*window, RegisterTableModel::PositivePayColumn);
    // The reported cheque is marked with today's date. 000102 lay outside the From date, so it is
    // still due.
    EXPECT_EQ(marks.at(Leaves(*window).indexOf("000106")), QStringLiteral("Reported %1").arg(Shown(Today)));
    EXPECT_EQ(marks.at(Leaves(*window).indexOf("000102")), QStringLiteral("Due"));

    // The same file again is refused; with nothing left in the dates, no file is written.
    messages.clear();
    WhenShown<PositivePayDialog>([&](PositivePayDialog &dialog) {
        Child<QCheckBox>(dialog, "fromCheck").setChecked(true);
        Child<QDateEdit>(dialog, "fromDate").setDate(Today.addDays(-2));
        // Yesterday's cheque is reported now, so nothing in these dates is due.
        EXPECT_EQ(
            Label(dialog, "countLabel"),
            QStringLiteral("No cheque is due for reporting with these choices: no file will be written."));
        Child<QLineEdit>(dialog, "fileEdit").setText(csv);
        // An existing file is refused, and the dialog stays open for a new name.
        Click(dialog, "exportButton");
        EXPECT_TRUE(dialog.isVisible());
        Child<QLineEdit>(dialog, "fileEdit").setText(folder.Path() + QStringLiteral("/none"));
        Click(dialog, "exportButton");
    });
    Click(*window, "positivePayButton");
    EXPECT_EQ(messages,
              (QStringList{QStringLiteral("%1 exists already: choose a new name, so that no earlier report "
                                          "is lost.")
                               .arg(QDir::toNativeSeparators(csv)),
                           "No cheque of account SB-1 is left to report for Positive Pay; no file was "
                           "written."}));
    // The name without extension is checked with .csv added; with nothing to report, no such file
    // exists.
    EXPECT_FALSE(QFile::exists(folder.Path() + QStringLiteral("/none.csv")));
}

TEST_F(RegisterWindowTest, TheToolsMenuOpensIt)
{
    TdmOptions options(main, record);
    options.Open();
    payees.Open();
    TfrmMain window(main, options, payees, report, printer);
    int opened = 0;
    // The hook is replaced by a counter, so triggering the action opens no window.
    window.ShowRegister = [&] { ++opened; };
    QAction &action = Child<QAction>(window, "miRegister");
    EXPECT_EQ(action.text(), QStringLiteral("Cheque &Register..."));
    EXPECT_TRUE(Child<QMenu>(window, "menuTools").actions().contains(&action));
    action.trigger();
    EXPECT_EQ(opened, 1);
}

TEST_F(FilledRegister, Screenshots)
{
    const auto window = Open();
    ChooseAccount(*window, QStringLiteral("Savings (SB-1)"));
    Select(*window, {"000104"});
    const QImage shot = SaveScreenshot(*window, QStringLiteral("cheque-register"));
    EXPECT_EQ(shot.size(), window->size() * shot.devicePixelRatio());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Cheque Register"));
    QTableView &table = Table(*window);
    // Savings shows its six rows, the void one included.
    EXPECT_EQ(table.model()->rowCount(), 6);
    // Every row and every column shown whole, without scrolling.
    const QHeaderView &header = *table.horizontalHeader();
    EXPECT_FALSE(table.horizontalScrollBar()->isVisible());
    EXPECT_GE(header.sectionSize(RegisterTableModel::RemarkColumn),
              table.fontMetrics().horizontalAdvance(QStringLiteral("opening")));
    EXPECT_LE(table.rowViewportPosition(5) + table.rowHeight(5), table.viewport()->height());
    // Every column from the date up to the one before the remark is at least as wide as its header
    // and as each of its six cells.
    for (int column = RegisterTableModel::DateColumn; column < RegisterTableModel::RemarkColumn; ++column) {
        const QString widest = table.model()->headerData(column, Qt::Horizontal).toString();
        EXPECT_GE(header.sectionSize(column), table.fontMetrics().horizontalAdvance(widest)) << column;
        for (int row = 0; row < 6; ++row)
            EXPECT_GE(header.sectionSize(column), table.fontMetrics().horizontalAdvance(
                                                      table.model()->index(row, column).data().toString()))
                << row << " " << column;
    }
    // The selected row is drawn in the highlight colour; a deposit in its own colour.
    const QRect selected = table.visualRect(table.model()->index(2, RegisterTableModel::CrossingColumn));
    const QPoint inRow =
        table.viewport()->mapTo(window.get(), QPoint(selected.right() - 2, selected.center().y()));
    EXPECT_EQ(shot.pixelColor(inRow * shot.devicePixelRatio()), table.palette().color(QPalette::Highlight));
    // Row 1 is the deposit, whose amount is drawn in this green.
    EXPECT_EQ(table.model()
                  ->index(1, RegisterTableModel::AmountColumn)
                  .data(Qt::ForegroundRole)
                  .value<QBrush>()
                  .color(),
              QColor(0, 110, 40));
    // The selected cheque is cleared, so undoing the clearing is enabled and reprinting is not.
    EXPECT_TRUE(Child<QPushButton>(*window, "undoClearButton").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(*window, "reprintButton").isEnabled()); // cleared
    EXPECT_TRUE(Label(*window, "balanceLabel").startsWith(QStringLiteral("Balance 18,500.00")));
    const QWidget &bar = Child<QWidget>(*window, "buttonBar");
    const QPoint inBar = bar.mapTo(window.get(), QPoint(4, bar.height() / 2));
    // Four pixels into the button bar, the screenshot is white.
    EXPECT_EQ(shot.pixelColor(inBar * shot.devicePixelRatio()), QColor(Qt::white));

    const std::optional<Account> account = accounts.Find(QStringLiteral("SB-1"));
    PositivePayDialog dialog(main, *account);
    dialog.show();
    const QImage ppsShot = SaveScreenshot(dialog, QStringLiteral("positive-pay"));
    EXPECT_EQ(ppsShot.size(), dialog.size() * ppsShot.devicePixelRatio());
    // Of the Savings cheques that are not void, only 000102 reaches 50,000 and is due.
    EXPECT_EQ(Label(dialog, "countLabel"), QStringLiteral("1 cheque of 75,000.00 will be reported."));
    EXPECT_EQ(Child<QComboBox>(dialog, "formatCombo").currentText(), QStringLiteral("CSV"));
    EXPECT_FALSE(Child<QDateEdit>(dialog, "fromDate").isEnabled());
    // Every control whole inside the dialog, the long check boxes too.
    for (const QWidget *child : dialog.findChildren<QWidget *>()) {
        // Hidden widgets and separate windows are skipped; every other child must lie wholly
        // inside the dialog.
        if (!child->isVisible() || child->isWindow())
            continue;
        const QRect onDialog(child->mapTo(&dialog, QPoint()), child->size());
        EXPECT_TRUE(dialog.rect().contains(onDialog)) << child->objectName().toStdString();
    }
    for (const char *check : {"allCheck", "fullCheck"}) {
        const QCheckBox &box = Child<QCheckBox>(dialog, check);
        // A check box narrower than its size hint would cut off its text.
        EXPECT_GE(box.width(), box.sizeHint().width()) << check;
    }
}
