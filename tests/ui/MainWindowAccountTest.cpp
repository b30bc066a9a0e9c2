// The cheque window printing from an account: the Account box, the leaf box, the register rows
// that a print leaves behind, and the question after each printed cheque.
#include "../cheque/RecordingTarget.h"
#include "FindChild.h"
#include "ProgramModules.h"
#include "Screenshots.h"
#include "data/AccountList.h"
#include "data/ChequeRegister.h"
#include "options/SerialDateTime.h"
#include "ui/MessageBoxes.h"
#include "ui/VTMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

namespace {

// The bank of the savings account the tests print from (AddSavingsAccount).
constexpr int32_t SavingsBank = 10;

class MainWindowAccount : public ::testing::Test, protected ProgramModules
{
protected:
    void SetUp() override
    {
        Open();
        // The question about the very first cheque is another test's matter.
        options.SetFirstPrintPromptShown(NowDateTime());
        savingsId = AddSavingsAccount(main, QStringLiteral("000101"), QStringLiteral("000150"));
        MessageBoxes::SetRecorder([this](const QString &text) { shown.append(text); });
        MessageBoxes::SetAnswerer([this](const QString &text) {
            asked.append(text);
            return answer;
        });
    }
    void TearDown() override
    {
        MessageBoxes::SetRecorder({});
        MessageBoxes::SetAnswerer({});
    }

    // A window over the data file that prints on the output, the savings account chosen and a
    // cheque entered.
    std::unique_ptr<TfrmMain> EnteredWindow(ReportOutputTarget &output)
    {
        auto window = std::make_unique<TfrmMain>(main, options, payees, report, output);
        window->show();
        Child<QComboBox>(*window, "cbAccount").setCurrentIndex(1);
        Child<QComboBox>(*window, "cxlkcbPayee").setEditText(QStringLiteral("Ramesh Kumar"));
        Child<QLineEdit>(*window, "cxceAmount").setText(QStringLiteral("120500.50"));
        return window;
    }

    void Print(TfrmMain &window) { Child<QToolButton>(window, "btnPrint").click(); }

    QVector<RegisterRow> Recorded() { return chequeRegister.Rows(RegisterFilter{}); }

    const QString pdfName = QDir(folder.Path()).filePath(QStringLiteral("cheque.pdf"));
    RecordingTarget target{pdfName};
    AccountList accounts{main};
    ChequeRegister chequeRegister{main};
    int64_t savingsId = 0;
    QStringList shown, asked;
    bool answer = true;
};

} // namespace

TEST_F(MainWindowAccount, ChoosingAnAccountSetsItsBankAndNextLeaf)
{
    TfrmMain window(main, options, payees, report, target);
    QComboBox &cbAccount = Child<QComboBox>(window, "cbAccount");
    // The accounts are read when the window opens.
    EXPECT_EQ(cbAccount.count(), 1);
    window.show();
    QComboBox &cbBank = Child<QComboBox>(window, "cbBank");
    QLineEdit &edLeaf = Child<QLineEdit>(window, "edLeaf");
    ASSERT_EQ(cbAccount.count(), 2);
    EXPECT_EQ(cbAccount.itemText(0), QStringLiteral("(none)"));
    EXPECT_EQ(cbAccount.itemText(1), QStringLiteral("Savings (SB-1)"));
    EXPECT_EQ(cbAccount.currentIndex(), 0);
    EXPECT_TRUE(cbBank.isEnabled());
    EXPECT_FALSE(edLeaf.isEnabled());

    cbAccount.setCurrentIndex(1);
    EXPECT_EQ(cbBank.currentText(), report.cdsBank().NameOf(SavingsBank));
    EXPECT_FALSE(cbBank.isEnabled());
    EXPECT_TRUE(edLeaf.isEnabled());
    EXPECT_EQ(edLeaf.text(), QStringLiteral("000101"));
    EXPECT_EQ(edLeaf.maxLength(), 6);

    // Back to none: the bank is the user's to choose again and no leaf is taken.
    cbAccount.setCurrentIndex(0);
    EXPECT_TRUE(cbBank.isEnabled());
    EXPECT_FALSE(edLeaf.isEnabled());
    EXPECT_TRUE(edLeaf.text().isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();

    // An account added in the Accounts dialog is listed once it closes; the chosen one stays.
    cbAccount.setCurrentIndex(1);
    window.ShowAccounts = [&] {
        Account current;
        current.Number = QStringLiteral("CA-7");
        current.Name = QStringLiteral("Current");
        current.BankId = 2;
        accounts.Add(current);
    };
    Child<QAction>(window, "actionAccounts").trigger();
    ASSERT_EQ(cbAccount.count(), 3);
    EXPECT_EQ(cbAccount.itemText(1), QStringLiteral("Current (CA-7)"));
    EXPECT_EQ(cbAccount.currentText(), QStringLiteral("Savings (SB-1)"));
    EXPECT_EQ(edLeaf.text(), QStringLiteral("000101"));

    // That account has no cheque book yet.
    cbAccount.setCurrentIndex(1);
    EXPECT_EQ(cbBank.currentText(), report.cdsBank().NameOf(2));
    EXPECT_TRUE(edLeaf.text().isEmpty());
    EXPECT_EQ(shown, QStringList{QStringLiteral("The account Current (CA-7) has no free leaf left: add its "
                                                "next cheque book under File > Accounts.")});
    Child<QComboBox>(window, "cxlkcbPayee").setEditText(QStringLiteral("Ramesh Kumar"));
    Child<QLineEdit>(window, "cxceAmount").setText(QStringLiteral("100"));
    Print(window);
    EXPECT_EQ(target.Outputs, 0);
    EXPECT_EQ(shown.last(), QStringLiteral("The account has no free leaf left: add its next cheque book "
                                           "first. Nothing was printed."));
}

// Post-dated, on the leaf offered, with a typed wording right to left: every field of the entry
// ends up in the row, and the leaf box moves on once the cheque printed correctly.
TEST_F(MainWindowAccount, APrintRecordsTheChequeWithEveryField)
{
    std::unique_ptr<TfrmMain> window = EnteredWindow(target);
    window->ChooseWording = [](uint8_t &mode, QString &wording, bool &leftToRight) {
        mode = 255;
        wording = QStringLiteral("Rupees one lakh twenty thousand five hundred only");
        leftToRight = false;
        return true;
    };
    Child<QPushButton>(*window, "btnWording").click();
    const QDate date = QDate::currentDate().addDays(10);
    Child<QDateEdit>(*window, "dtpDate").setDate(date);
    Child<QComboBox>(*window, "cxcbCrossingOption").setCurrentIndex(2);

    Print(*window);

    EXPECT_EQ(target.Outputs, 1);
    EXPECT_GT(QFileInfo(pdfName).size(), 0);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Did cheque 000101 print correctly?")});
    const QVector<RegisterRow> rows = Recorded();
    ASSERT_EQ(rows.size(), 1);
    const RegisterRow &row = rows.first();
    EXPECT_EQ(row.AccountId, savingsId);
    EXPECT_EQ(row.Kind, RowKind::Cheque);
    EXPECT_EQ(row.Leaf, QStringLiteral("000101"));
    EXPECT_EQ(row.Payee, QStringLiteral("Ramesh Kumar"));
    EXPECT_EQ(row.Amount, MoneyFromUnits(120500) + 5000);
    EXPECT_EQ(row.Date, date);
    EXPECT_EQ(row.Crossing, 2);
    EXPECT_TRUE(row.AcPayeeOnly);
    EXPECT_EQ(row.Wording, ChequeRequest::WordingMode::UserInput);
    EXPECT_EQ(row.TypedWording, QStringLiteral("Rupees one lakh twenty thousand five hundred only"));
    EXPECT_FALSE(row.LeftToRight);
    EXPECT_EQ(row.PrintCount, 1);
    EXPECT_FALSE(row.Voided);
    EXPECT_EQ(StatusOf(row, QDate::currentDate()), ChequeStatus::PostDated);
    // Printed on the account's bank, with its figures.
    EXPECT_EQ(report.Amount, row.Amount);
    EXPECT_EQ(Child<QLineEdit>(*window, "edLeaf").text(), QStringLiteral("000102"));
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

// What cannot be recorded is refused before anything prints, and the control to correct has the
// focus.
TEST_F(MainWindowAccount, ARefusedLeafOrStaleDatePrintsAndRecordsNothing)
{
    const QDate today = QDate::currentDate();
    ChequeRequest earlier;
    earlier.Payee = QStringLiteral("Anita Rao");
    earlier.Date = today;
    chequeRegister.Record(savingsId, QStringLiteral("000101"), earlier);
    const struct
    {
        const char *name;
        QString leaf;
        QDate date;
        QString message;
        const char *focus;
    } cases[] = {
        {"outside the books", QStringLiteral("000151"), today,
         QStringLiteral("The leaf 000151 is in none of the account's cheque books."), "edLeaf"},
        {"used", QStringLiteral("000101"), today,
         QStringLiteral("The leaf 000101 is already used by the cheque of %1 to \"Anita Rao\".")
             .arg(today.toString(Qt::ISODate)),
         "edLeaf"},
        {"short", QStringLiteral("102"), today,
         QStringLiteral("The leaf \"102\" is not a leaf number: it has 6 digits, such as 000101."), "edLeaf"},
        {"stale date", QStringLiteral("000102"), today.addMonths(-3).addDays(-1),
         ChequeDateProblem(today.addMonths(-3).addDays(-1), today), "dtpDate"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<TfrmMain> window = EnteredWindow(target);
        QApplication::setActiveWindow(window.get());
        Child<QLineEdit>(*window, "edLeaf").setText(c.leaf);
        Child<QDateEdit>(*window, "dtpDate").setDate(c.date);
        shown.clear();

        Print(*window);

        EXPECT_EQ(shown, QStringList{c.message + QStringLiteral(" Nothing was printed.")});
        EXPECT_EQ(target.Outputs, 0);
        EXPECT_EQ(Recorded().size(), 1);
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(QApplication::focusWidget(), &Child<QWidget>(*window, c.focus));
    }
}

TEST_F(MainWindowAccount, ACancelledOrFailedPrintRecordsNothing)
{
    PdfFileTarget unwritable(QDir(folder.Path()).filePath(QStringLiteral("missing/cheque.pdf")));
    target.Cancel = true;
    for (PdfFileTarget *output : {static_cast<PdfFileTarget *>(&target), &unwritable}) {
        std::unique_ptr<TfrmMain> window = EnteredWindow(*output);
        shown.clear();
        Print(*window);
        EXPECT_TRUE(Recorded().isEmpty());
        EXPECT_TRUE(asked.isEmpty());
        EXPECT_EQ(Child<QLineEdit>(*window, "edLeaf").text(), QStringLiteral("000101"));
        EXPECT_EQ(shown.size(), output == &target ? 0 : 1) << shown.join('\n').toStdString();
    }
    EXPECT_EQ(target.Outputs, 1);
}

// Another window takes the leaf while this one prints: the page is out, the register refuses it,
// and the user is told that the leaf is spent rather than that nothing happened.
TEST_F(MainWindowAccount, APrintTheRegisterRefusesIsReportedAsPrintedNotRecorded)
{
    struct TakenWhilePrinting : RecordingTarget
    {
        using RecordingTarget::RecordingTarget;
        bool Output(const ReportTemplate &report, bool preview) override
        {
            ChequeRequest other;
            other.Payee = QStringLiteral("Other window");
            other.Date = QDate::currentDate();
            Register->Record(AccountId, QStringLiteral("000101"), other);
            return RecordingTarget::Output(report, preview);
        }
        ChequeRegister *Register = nullptr;
        int64_t AccountId = 0;
    } racing(pdfName);
    racing.Register = &chequeRegister;
    racing.AccountId = savingsId;
    std::unique_ptr<TfrmMain> window = EnteredWindow(racing);

    Print(*window);

    EXPECT_EQ(racing.Outputs, 1);
    ASSERT_EQ(shown.size(), 1);
    EXPECT_TRUE(shown.first().startsWith(
        QStringLiteral("The cheque was printed but could not be recorded in the register: The leaf 000101 "
                       "is already used")))
        << shown.first().toStdString();
    const QVector<RegisterRow> rows = Recorded();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows.first().Payee, QStringLiteral("Other window"));
    EXPECT_EQ(Child<QLineEdit>(*window, "edLeaf").text(), QStringLiteral("000102"));
}

// A damaged leaf skipped by typing the one after it is not offered again: the next leaf is the one
// after the leaf printed while that is free, else the lowest free one.
TEST_F(MainWindowAccount, ASkippedLeafStaysSkipped)
{
    accounts.AddBook({0, savingsId, QStringLiteral("000201"), QStringLiteral("000250"), QDate(2025, 5, 1)});
    std::unique_ptr<TfrmMain> window = EnteredWindow(target);
    QLineEdit &edLeaf = Child<QLineEdit>(*window, "edLeaf");
    const struct
    {
        const char *typed;
        const char *offered;
    } prints[] = {
        {"000102", "000103"}, // 000101 skipped
        {"000150", "000101"}, // the end of the first book: the lowest free leaf
        {"000201", "000202"},
    };
    for (const auto &p : prints) {
        SCOPED_TRACE(p.typed);
        edLeaf.setText(QString::fromLatin1(p.typed));
        Print(*window);
        EXPECT_EQ(Recorded().last().Leaf, QString::fromLatin1(p.typed));
        EXPECT_EQ(edLeaf.text(), QString::fromLatin1(p.offered));
    }
    EXPECT_EQ(Recorded().size(), 3);
}

TEST_F(MainWindowAccount, AMisprintIsVoidedAndTheNextPrintTakesTheNextLeaf)
{
    std::unique_ptr<TfrmMain> window = EnteredWindow(target);
    answer = false;
    Print(*window);
    EXPECT_EQ(asked, QStringList{QStringLiteral("Did cheque 000101 print correctly?")});
    EXPECT_EQ(shown, QStringList{QStringLiteral("Cheque 000101 is void in the register. Put leaf 000102 in "
                                                "the printer and press Print to print the cheque again.")});
    QVector<RegisterRow> rows = Recorded();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.first().Voided);
    EXPECT_EQ(Child<QLineEdit>(*window, "edLeaf").text(), QStringLiteral("000102"));
    // The entry stays: Print again prints the same cheque on the next leaf.
    answer = true;
    Print(*window);
    EXPECT_EQ(target.Outputs, 2);
    rows = Recorded();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_TRUE(rows[0].Voided);
    EXPECT_EQ(rows[1].Leaf, QStringLiteral("000102"));
    EXPECT_FALSE(rows[1].Voided);
    for (const RegisterRow &row : rows) {
        EXPECT_EQ(row.Payee, QStringLiteral("Ramesh Kumar"));
        EXPECT_EQ(row.Amount, MoneyFromUnits(120500) + 5000);
    }
    EXPECT_EQ(Child<QLineEdit>(*window, "edLeaf").text(), QStringLiteral("000103"));
}

// "(none)": the bank chosen by hand prints, even a date the register would refuse, and nothing
// is recorded or asked.
TEST_F(MainWindowAccount, NoAccountPrintsAsBeforeAndRecordsNothing)
{
    std::unique_ptr<TfrmMain> window = EnteredWindow(target);
    Child<QComboBox>(*window, "cbAccount").setCurrentIndex(0);
    QComboBox &cbBank = Child<QComboBox>(*window, "cbBank");
    cbBank.setCurrentIndex(cbBank.findText(QStringLiteral("Axis Bank")));
    Child<QDateEdit>(*window, "dtpDate").setDate(QDate(2020, 1, 6));
    Print(*window);
    EXPECT_EQ(target.Outputs, 1);
    EXPECT_EQ(report.DayUnits, 6);
    EXPECT_TRUE(Recorded().isEmpty());
    EXPECT_TRUE(asked.isEmpty());
    EXPECT_TRUE(shown.isEmpty()) << shown.join('\n').toStdString();
}

TEST_F(MainWindowAccount, TabStartsAtTheAccountBox)
{
    TfrmMain window(main, options, payees, report, target);
    window.show();
    QApplication::setActiveWindow(&window);
    QComboBox &cbAccount = Child<QComboBox>(window, "cbAccount");
    // The leaf box takes part only while an account is chosen.
    for (int account : {1, 0}) {
        SCOPED_TRACE(account);
        cbAccount.setCurrentIndex(account);
        cbAccount.setFocus();
        QStringList order;
        for (int press = 0; press < 2; ++press) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            order.append(QApplication::focusWidget()->objectName());
        }
        EXPECT_EQ(order, account
                             ? QStringList({QStringLiteral("edLeaf"), QStringLiteral("cxlkcbPayee")})
                             : QStringList({QStringLiteral("cxlkcbPayee"), QStringLiteral("cxceAmount")}));
    }
    // Nothing comes before it: Shift+Tab from the payee, the first control of the entry, lands on it.
    Child<QComboBox>(window, "cxlkcbPayee").setFocus();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab);
    EXPECT_EQ(QApplication::focusWidget(), &cbAccount);
}

TEST_F(MainWindowAccount, Screenshot)
{
    std::unique_ptr<TfrmMain> window = EnteredWindow(target);
    const QImage image = SaveScreenshot(*window, QStringLiteral("main-window-account"));
    // What the user sees: the account, its bank greyed, the leaf to put in the printer, the entry.
    EXPECT_EQ(Child<QComboBox>(*window, "cbAccount").currentText(), QStringLiteral("Savings (SB-1)"));
    const QComboBox &cbBank = Child<QComboBox>(*window, "cbBank");
    EXPECT_EQ(cbBank.currentText(), report.cdsBank().NameOf(SavingsBank));
    EXPECT_FALSE(cbBank.isEnabled());
    EXPECT_EQ(Child<QLineEdit>(*window, "edLeaf").text(), QStringLiteral("000101"));
    EXPECT_EQ(Child<QComboBox>(*window, "cxlkcbPayee").currentText(), QStringLiteral("Ramesh Kumar"));
    for (const char *label : {"lblAccount", "lblLeaf"})
        EXPECT_TRUE(Child<QWidget>(*window, label).isVisible()) << label;
    // The account band on top, as light blue as the entry below it.
    const int menu = window->menuBar()->height();
    EXPECT_EQ(image.size(), QSize(463, menu + 244) * image.devicePixelRatio());
    EXPECT_EQ(QColor(image.pixel(455, menu + 36)), QColor(202, 224, 247));
    EXPECT_EQ(Child<QWidget>(*window, "accountBand").geometry(), QRect(0, 0, 463, 40));
    EXPECT_EQ(Child<QWidget>(*window, "entryBand").y(), 40);
}
