/*
 * Drives the account list and account editor dialogs against a test data file. The tests add an
 * account with cheque books through the editor and edit or delete books with OK or Cancel. They
 * check that a wrong field is refused with a message and with focus on that field, and that
 * deleting an account asks first and takes its register rows. They open the list from the File
 * menu and check layout and colours in screenshots. The fixture builds a report from an options
 * record and an account list over main, and can answer yes/no questions by recording each one and
 * returning a set answer.
 */
#include "FindChild.h"
#include "ModalDialogs.h"
#include "Screenshots.h"
#include "UiDataFixture.h"
#include "cheque/VTDataReportIN.h"
#include "data/AccountList.h"
#include "data/VTDataOptions.h"
#include "options/VTOptions.h"
#include "ui/AccountEditor.h"
#include "ui/AccountListDialog.h"
#include "ui/PrintDialogTarget.h"
#include "ui/VTMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>
#include <functional>
#include <gtest/gtest.h>

namespace {

// All the fields below work on main, so what the dialogs write is read back through accounts and
// StoredRows.
class AccountDialogs : public UiDataTest
{
protected:
    void TearDown() override
    {
        // The answerer is cleared before the base teardown because the lambda set in
        // AnswerQuestions captures this.
        MessageBoxes::SetAnswerer({});
        UiDataTest::TearDown();
    }

    // Asks are recorded and answered with answer.
    void AnswerQuestions()
    {
        // Each question is appended to asked and the current value of answer is returned, so a
        // test can change answer between clicks.
        MessageBoxes::SetAnswerer([this](const QString &text) {
            asked.append(text);
            return answer;
        });
    }

    // Sets only number, name and bank and returns the id that Add gives back.
    int64_t AddAccount(const QString &number, const QString &name, int32_t bank)
    {
        Account account;
        account.Number = number;
        account.Name = name;
        account.BankId = bank;
        return accounts.Add(account);
    }

    int StoredRows()
    {
        // Counts every register row of every account, since the query has no filter.
        return Rows(main, QStringLiteral("SELECT COUNT(*) FROM VT_CW_TRANSACTION")).first().first().toInt();
    }

    // record is declared before report because report is built from it and members are initialised
    // in declaration order.
    TVTOptions record;
    TdmReportIN report{record};
    AccountList accounts{main};
    QStringList asked;
    bool answer = false;
};

// Clears the named edit, then types key by key so the edit's handlers run as they would for a
// user.
void Type(QWidget &dialog, const char *name, const QString &text)
{
    QLineEdit &edit = Child<QLineEdit>(dialog, name);
    edit.clear();
    QTest::keyClicks(&edit, text);
}

void Click(QWidget &dialog, const char *name)
{
    QTest::mouseClick(&Child<QPushButton>(dialog, name), Qt::LeftButton);
}

void ChooseBank(QWidget &dialog, const QString &bank)
{
    QComboBox &banks = Child<QComboBox>(dialog, "bankCombo");
    // findText gives -1 for a name not in the list, which leaves no bank chosen.
    banks.setCurrentIndex(banks.findText(bank));
}

// Fills the editor with an account whose every field is right.
void FillGoodAccount(QWidget &editor)
{
    // Every value here passes the editor's checks; the wrong-field test overwrites one at a time.
    Type(editor, "numberEdit", QStringLiteral("30012345678"));
    Type(editor, "nameEdit", QStringLiteral("Main current"));
    ChooseBank(editor, QStringLiteral("State Bank of India"));
    // Typed in lower case; the stored account is expected to hold it in upper case.
    Type(editor, "ifscEdit", QStringLiteral("sbin0001234"));
    Type(editor, "micrEdit", QStringLiteral("400002003"));
    Type(editor, "shortNumberEdit", QStringLiteral("045678"));
    Type(editor, "tranCodeEdit", QStringLiteral("11"));
    // Typed with grouping commas; it is stored as 100000 whole units.
    Type(editor, "ppsThresholdEdit", QStringLiteral("1,00,000"));
}

// The texts of a table, a row a line with " | " between the cells.
QStringList TableRows(const QTableWidget &table)
{
    // A cell without an item gives an empty text so that columns stay aligned.
    QStringList rows;
    for (int row = 0; row < table.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < table.columnCount(); ++column)
            cells.append(table.item(row, column) ? table.item(row, column)->text() : QString());
        rows.append(cells.join(QStringLiteral(" | ")));
    }
    return rows;
}

} // namespace

TEST_F(AccountDialogs, AnAccountAddedThroughTheEditorIsInTheDataFile)
{
    AccountListDialog list(main, report);
    list.show();
    // Set up before the click on addButton that opens the editor, so the callback finds the editor
    // once it shows.
    WhenShown<AccountEditor>([&](AccountEditor &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("New Account"));
        QCheckBox &alternate = Child<QCheckBox>(editor, "alternateCheck");
        ChooseBank(editor, QStringLiteral("HDFC Bank"));
        EXPECT_FALSE(alternate.isEnabled()); // HDFC Bank has one layout
        FillGoodAccount(editor);
        // Once FillGoodAccount picks another bank, the alternate layout check is enabled.
        EXPECT_TRUE(alternate.isEnabled());
        alternate.setChecked(true);

        QSpinBox &offsetX = Child<QSpinBox>(editor, "offsetXSpin");
        EXPECT_FALSE(offsetX.isEnabled());
        // The spin box is enabled only while its override check is ticked.
        Child<QCheckBox>(editor, "offsetXCheck").setChecked(true);
        EXPECT_TRUE(offsetX.isEnabled());
        offsetX.setValue(-15);
        Child<QCheckBox>(editor, "acPayeeShiftCheck").setChecked(true);
        Child<QCheckBox>(editor, "acPayeeShiftValue").setChecked(true);

        // The later book is added first, yet the table lists 000101 first.
        Type(editor, "firstLeafEdit", QStringLiteral("000151"));
        Type(editor, "lastLeafEdit", QStringLiteral("000200"));
        Child<QDateEdit>(editor, "receivedDate").setDate(QDate(2025, 5, 2));
        Click(editor, "addBookButton");
        Type(editor, "firstLeafEdit", QStringLiteral("000101"));
        Type(editor, "lastLeafEdit", QStringLiteral("000150"));
        Child<QDateEdit>(editor, "receivedDate").setDate(QDate(2025, 4, 1));
        Click(editor, "addBookButton");
        // The last column counts used leaves out of the book's size: 000101 to 000150 is 50
        // leaves.
        EXPECT_EQ(TableRows(Child<QTableWidget>(editor, "bookTable")),
                  (QStringList{"000101 | 000150 | 01/04/2025 | 0 of 50",
                               "000151 | 000200 | 02/05/2025 | 0 of 50"}));
        // Nothing is stored before OK.
        EXPECT_TRUE(accounts.List().isEmpty());
        Click(editor, "okButton");
    });
    Click(list, "addButton");
    // No message text means the editor accepted every field.
    EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();

    Account expected;
    expected.Number = QStringLiteral("30012345678");
    expected.Name = QStringLiteral("Main current");
    // The id of the bank chosen in FillGoodAccount, the one the list shows on the row.
    expected.BankId = 10;
    expected.AlternateLayout = true;
    expected.Ifsc = QStringLiteral("SBIN0001234");
    expected.Micr = QStringLiteral("400002003");
    expected.ShortNumber = QStringLiteral("045678");
    expected.TransactionCode = QStringLiteral("11");
    // The typed 1,00,000 is stored as 100000 whole units.
    expected.PositivePayThreshold = MoneyFromUnits(100000);
    expected.PrinterOffsetX = -15;
    expected.ShiftAcPayee = true;
    // Id is copied from the stored account because it is assigned on saving; the rest must match
    // field for field.
    const std::optional<Account> stored = accounts.Find(expected.Number);
    ASSERT_TRUE(stored);
    expected.Id = stored->Id;
    // Fields left unset in expected, such as the Y offset, must also be unset in the stored
    // account.
    EXPECT_TRUE(*stored == expected);
    QVector<ChequeBook> books = accounts.Books(stored->Id);
    ASSERT_EQ(books.size(), 2);
    // Books come back with the lower first leaf first.
    EXPECT_EQ(books.at(0).FirstLeaf, QStringLiteral("000101"));
    EXPECT_EQ(books.at(0).Received, QDate(2025, 4, 1));
    EXPECT_EQ(books.at(1).LastLeaf, QStringLiteral("000200"));

    // The list shows it, highlighted, with the leaf its next cheque takes.
    const QTableWidget &table = Child<QTableWidget>(list, "accountTable");
    // The last column is the leaf the next cheque takes, the first leaf of the earliest book.
    EXPECT_EQ(TableRows(table), QStringList{"Main current | 30012345678 | State Bank of India | 000101"});
    EXPECT_EQ(table.currentRow(), 0);

    // Edited: the fields come back as stored, and a book deleted goes only with OK.
    WhenShown<AccountEditor>([&](AccountEditor &editor) {
        EXPECT_EQ(editor.windowTitle(), QStringLiteral("Account 30012345678"));
        EXPECT_EQ(Child<QLineEdit>(editor, "ifscEdit").text(), QStringLiteral("SBIN0001234"));
        // The threshold comes back with grouping and two decimals.
        EXPECT_EQ(Child<QLineEdit>(editor, "ppsThresholdEdit").text(), QStringLiteral("1,00,000.00"));
        EXPECT_TRUE(Child<QCheckBox>(editor, "alternateCheck").isChecked());
        EXPECT_EQ(Child<QSpinBox>(editor, "offsetXSpin").value(), -15);
        EXPECT_FALSE(Child<QCheckBox>(editor, "offsetYCheck").isChecked());
        Child<QTableWidget>(editor, "bookTable").selectRow(0);
        Click(editor, "deleteBookButton");
        // Cancel discards the book deleted in the table, as the count of 2 after the click shows.
        Click(editor, "cancelButton");
    });
    Click(list, "editButton");
    EXPECT_EQ(accounts.Books(stored->Id).size(), 2);
    WhenShown<AccountEditor>([&](AccountEditor &editor) {
        Child<QTableWidget>(editor, "bookTable").selectRow(0);
        Click(editor, "deleteBookButton");
        // Unticking the X check removes the override, which is stored as no value, not as 0.
        Child<QCheckBox>(editor, "offsetXCheck").setChecked(false);
        Click(editor, "okButton");
    });
    Click(list, "editButton");
    books = accounts.Books(stored->Id);
    ASSERT_EQ(books.size(), 1);
    EXPECT_EQ(books.first().FirstLeaf, QStringLiteral("000151"));
    EXPECT_EQ(accounts.Find(expected.Number)->PrinterOffsetX, std::nullopt);
    // With the 000101 book gone, the next leaf becomes 000151.
    EXPECT_EQ(TableRows(table), QStringList{"Main current | 30012345678 | State Bank of India | 000151"});
}

TEST_F(AccountDialogs, AWrongFieldIsNamedWithTheCaretInItAndNothingStored)
{
    // Each case types one wrong value over a good account; says is the start of the expected
    // message.
    const struct
    {
        const char *field;
        const char *typed;
        const char *says;
    } cases[] = {
        {"ifscEdit", "SBIN1001234",
         "The IFSC \"SBIN1001234\" is not one: it has 11 characters: four letters, the digit 0"},
        {"micrEdit", "40000200", "The MICR code \"40000200\" is not one: it has 9 digits."},
        {"shortNumberEdit", "45678", "The short account number \"45678\" is not one: it has 6 digits."},
        {"tranCodeEdit", "l1", "The transaction code \"l1\" is not one"},
        {"ppsThresholdEdit", "50k", "The Positive Pay threshold: \"50k\" is not an amount"},
        {"numberEdit", "3001 2345", "The account number \"3001 2345\" can hold only"},
        {"nameEdit", "", "The account name cannot be empty."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.field);
        AccountEditor editor(main, report);
        editor.show();
        FillGoodAccount(editor);
        // Only this field is wrong, so the one message must be about it.
        Type(editor, c.field, QString::fromUtf8(c.typed));
        messages.clear();
        Click(editor, "okButton");
        // Exactly one message is expected, even though the other fields are checked as well.
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(QString::fromUtf8(c.says))) << messages.first().toStdString();
        // Focus moves to the bad field so the user can correct it there.
        EXPECT_EQ(editor.focusWidget(), &Child<QLineEdit>(editor, c.field));
        EXPECT_TRUE(editor.isVisible());
        // The editor stays open and unaccepted, and nothing reaches the data file.
        EXPECT_NE(editor.result(), QDialog::Accepted);
        EXPECT_TRUE(accounts.List().isEmpty());
    }

    // No bank chosen.
    AccountEditor editor(main, report);
    editor.show();
    FillGoodAccount(editor);
    // Index -1 clears the combo box, leaving no bank chosen.
    Child<QComboBox>(editor, "bankCombo").setCurrentIndex(-1);
    messages.clear();
    Click(editor, "okButton");
    EXPECT_EQ(messages, QStringList{"The account has no bank: choose one from the list."});
    EXPECT_EQ(editor.focusWidget(), &Child<QComboBox>(editor, "bankCombo"));

    // A book of the wrong form, or one overlapping a listed book, is not listed.
    const struct
    {
        const char *first;
        const char *last;
        const char *says;
        // focus names the edit that should hold focus after the message.
        const char *focus;
    } books[] = {
        {"101", "000150", "The first leaf \"101\" is not a leaf number", "firstLeafEdit"},
        {"000101", "00015O", "The last leaf \"00015O\" is not a leaf number", "lastLeafEdit"},
        {"000150", "000101", "The first leaf 000150 of the cheque book comes after its last leaf 000101.",
         "lastLeafEdit"},
        {"000001", "000101",
         "The leaves 000001 to 000101 overlap the cheque book of leaves 000101 to 000150 of the account.",
         "lastLeafEdit"},
    };
    // One good book is listed first; the last case shares its leaf 000101, so a single shared leaf
    // counts as an overlap.
    Type(editor, "firstLeafEdit", QStringLiteral("000101"));
    Type(editor, "lastLeafEdit", QStringLiteral("000150"));
    Click(editor, "addBookButton");
    for (const auto &c : books) {
        SCOPED_TRACE(c.first);
        Type(editor, "firstLeafEdit", QString::fromLatin1(c.first));
        Type(editor, "lastLeafEdit", QString::fromLatin1(c.last));
        messages.clear();
        Click(editor, "addBookButton");
        ASSERT_EQ(messages.size(), 1);
        EXPECT_TRUE(messages.first().startsWith(QString::fromUtf8(c.says))) << messages.first().toStdString();
        EXPECT_EQ(editor.focusWidget(), &Child<QLineEdit>(editor, c.focus));
        // After each refusal the table still holds only the first good book.
        EXPECT_EQ(Child<QTableWidget>(editor, "bookTable").rowCount(), 1);
    }
    // Adding books does not save the account; nothing is stored without OK.
    EXPECT_TRUE(accounts.List().isEmpty());
}

TEST_F(AccountDialogs, DeleteAsksFirstAndSaysHowManyRegisterRowsGo)
{
    const int64_t current = AddAccount(QStringLiteral("30012345678"), QStringLiteral("Current"), 10);
    AddAccount(QStringLiteral("SB-1"), QStringLiteral("Savings"), 0);
    // Three register rows go to the first account, one with a cheque number that is no leaf, so
    // that every row is counted, not only cheques.
    for (const char *leaf : {"000101", "000102", "DEPOSIT"})
        Exec(main, QStringLiteral("INSERT INTO VT_CW_TRANSACTION (CCT_ACCOUNT, CCT_CHEQUE_NO, CCT_AMOUNT) "
                                  "VALUES (%1, '%2', 10)")
                       .arg(current)
                       .arg(QLatin1String(leaf)));
    // Questions are answered with answer, which stays false until set below.
    AnswerQuestions();
    AccountListDialog list(main, report);
    list.show();
    QTableWidget &table = Child<QTableWidget>(list, "accountTable");
    // Rows are in name order, and an account without books shows (none) as its next leaf.
    EXPECT_EQ(TableRows(table), (QStringList{"Current | 30012345678 | State Bank of India | (none)",
                                             "Savings | SB-1 | Axis Bank | (none)"}));

    // No: nothing goes.
    table.selectRow(0);
    Click(list, "deleteButton");
    // The question counts the account's 3 register rows; answering no keeps both accounts and all
    // rows.
    EXPECT_EQ(asked, QStringList{"Delete the account Current (30012345678)?\n\nIts 3 register rows (cheques, "
                                 "deposits and withdrawals) will be deleted with it."});
    EXPECT_EQ(accounts.List().size(), 2);
    EXPECT_EQ(StoredRows(), 3);

    // Answered yes this time: the selected account and its rows are deleted.
    answer = true;
    asked.clear();
    Click(list, "deleteButton");
    EXPECT_EQ(asked.size(), 1);
    EXPECT_FALSE(accounts.Find(QStringLiteral("30012345678")));
    // All 3 rows belonged to the deleted account, so none remain.
    EXPECT_EQ(StoredRows(), 0);
    EXPECT_EQ(TableRows(table), QStringList{"Savings | SB-1 | Axis Bank | (none)"});

    // An account with nothing in the register is only asked about.
    asked.clear();
    table.selectRow(0);
    Click(list, "deleteButton");
    // With no register rows, the question leaves out the sentence about rows.
    EXPECT_EQ(asked, QStringList{"Delete the account Savings (SB-1)?"});
    EXPECT_TRUE(accounts.List().isEmpty());
    // With no accounts left, nothing can be deleted or edited, so both buttons are disabled.
    EXPECT_FALSE(Child<QPushButton>(list, "deleteButton").isEnabled());
    EXPECT_FALSE(Child<QPushButton>(list, "editButton").isEnabled());
}

TEST_F(AccountDialogs, TheFileMenuOpensTheAccounts)
{
    // The main window needs opened options and payees; ShowAccounts is replaced so the list opens
    // modally with the window as parent.
    TdmOptions options(main, record);
    options.Open();
    payees.Open();
    PrintDialogTarget printer(report.PdfExport);
    TfrmMain window(main, options, payees, report, printer);
    window.ShowAccounts = [&] {
        AccountListDialog list(main, report, &window);
        list.exec();
    };
    QAction &action = Child<QAction>(window, "actionAccounts");
    EXPECT_EQ(action.text(), QStringLiteral("&Accounts..."));
    EXPECT_TRUE(Child<QMenu>(window, "menuFile").actions().contains(&action));
    bool shown = false;
    // The callback closes the list, so exec returns and trigger comes back.
    WhenShown<AccountListDialog>([&](AccountListDialog &list) {
        shown = true;
        EXPECT_EQ(list.windowTitle(), QStringLiteral("Accounts"));
        Click(list, "closeButton");
    });
    action.trigger();
    // shown proves that the action ran ShowAccounts.
    EXPECT_TRUE(shown);
}

TEST_F(AccountDialogs, Screenshots)
{
    // One account with a book and one without, so both forms of the next-leaf column show.
    const int64_t current = AddAccount(QStringLiteral("30012345678"), QStringLiteral("Main current"), 10);
    accounts.AddBook({0, current, QStringLiteral("000101"), QStringLiteral("000150"), QDate(2025, 4, 1)});
    AddAccount(QStringLiteral("SB-2040"), QStringLiteral("Household savings"), 2);

    // Every control lies whole inside the window: nothing is cut off.
    const auto allInside = [](const QWidget &window) {
        for (const QWidget *child : window.findChildren<QWidget *>()) {
            // Hidden children and separate windows such as popups are not laid out inside the
            // dialog, so they are skipped.
            if (!child->isVisible() || child->isWindow())
                continue;
            // The child's rectangle in the window's coordinates, from mapping its origin.
            const QRect onWindow(child->mapTo(&window, QPoint()), child->size());
            EXPECT_TRUE(window.rect().contains(onWindow)) << child->objectName().toStdString();
        }
    };

    AccountListDialog list(main, report);
    list.show();
    const QImage listShot = SaveScreenshot(list, QStringLiteral("account-list"));
    // The shot is in device pixels, so the window size is scaled by the ratio.
    EXPECT_EQ(listShot.size(), list.size() * listShot.devicePixelRatio());
    EXPECT_EQ(list.windowTitle(), QStringLiteral("Accounts"));
    const QTableWidget &table = Child<QTableWidget>(list, "accountTable");
    EXPECT_EQ(TableRows(table), (QStringList{"Household savings | SB-2040 | HDFC Bank | (none)",
                                             "Main current | 30012345678 | State Bank of India | 000101"}));
    // Each column is at least as wide as its header asks, so no heading is cut.
    for (int column = 0; column < table.columnCount(); ++column)
        EXPECT_GE(table.columnWidth(column), table.horizontalHeader()->sectionSizeHint(column)) << column;
    EXPECT_EQ(table.currentRow(), 0);
    // The highlighted row is drawn in the highlight colour.
    const QRect firstRow = table.visualItemRect(table.item(0, 1));
    // A point 2 pixels in from the right of the first row's second cell, mapped from the viewport
    // to the dialog and then scaled to read the shot.
    const QPoint inRow = table.viewport()->mapTo(&list, QPoint(firstRow.right() - 2, firstRow.center().y()));
    EXPECT_EQ(listShot.pixelColor(inRow * listShot.devicePixelRatio()),
              table.palette().color(QPalette::Highlight));
    EXPECT_TRUE(Child<QPushButton>(list, "editButton").isEnabled());
    allInside(list);

    AccountEditor editor(main, report);
    // Loaded before show and then changed, so the shot shows an unsaved width override.
    editor.SetAccount(*accounts.Find(QStringLiteral("30012345678")));
    Type(editor, "ifscEdit", QStringLiteral("SBIN0001234"));
    Child<QCheckBox>(editor, "widthExtCheck").setChecked(true);
    Child<QSpinBox>(editor, "widthExtSpin").setValue(3);
    editor.show();
    const QImage editorShot = SaveScreenshot(editor, QStringLiteral("account-editor"));
    EXPECT_EQ(editorShot.size(), editor.size() * editorShot.devicePixelRatio());
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Account 30012345678"));
    EXPECT_EQ(Child<QComboBox>(editor, "bankCombo").currentText(), QStringLiteral("State Bank of India"));
    EXPECT_TRUE(Child<QCheckBox>(editor, "alternateCheck").isEnabled());
    // AddAccount set no threshold, yet 50,000.00 shows: the value expected for an account added
    // without one.
    EXPECT_EQ(Child<QLineEdit>(editor, "ppsThresholdEdit").text(), QStringLiteral("50,000.00"));
    EXPECT_EQ(TableRows(Child<QTableWidget>(editor, "bookTable")),
              QStringList{"000101 | 000150 | 01/04/2025 | 0 of 50"});
    // Every override check carries the same caption.
    for (const char *use : {"offsetXCheck", "offsetYCheck", "widthExtCheck", "acPayeeShiftCheck"})
        EXPECT_EQ(Child<QCheckBox>(editor, use).text(), QStringLiteral("use for this account")) << use;
    // Every column of the books whole, without scrolling, and room for six digits in the leaf boxes.
    const QTableWidget &bookTable = Child<QTableWidget>(editor, "bookTable");
    int columnsWidth = 0;
    for (int column = 0; column < bookTable.columnCount(); ++column) {
        EXPECT_GE(bookTable.columnWidth(column), bookTable.horizontalHeader()->sectionSizeHint(column))
            << column;
        columnsWidth += bookTable.columnWidth(column);
    }
    // The summed column widths fit the viewport, so no horizontal scrolling is needed.
    EXPECT_LE(columnsWidth, bookTable.viewport()->width());
    for (const char *leaf : {"firstLeafEdit", "lastLeafEdit"}) {
        const QLineEdit &box = Child<QLineEdit>(editor, leaf);
        // Each leaf box must be wider than six digits plus 8 pixels, leaving room for its frame
        // and margins.
        EXPECT_GT(box.width(), box.fontMetrics().horizontalAdvance(QStringLiteral("000000")) + 8) << leaf;
    }
    // No X override is stored for this account; the width override was ticked above.
    EXPECT_FALSE(Child<QSpinBox>(editor, "offsetXSpin").isEnabled());
    EXPECT_TRUE(Child<QSpinBox>(editor, "widthExtSpin").isEnabled());
    // The spin box shows its value with a mm suffix.
    EXPECT_EQ(Child<QSpinBox>(editor, "widthExtSpin").text(), QStringLiteral("3 mm"));
    // The bar is white below its line.
    const QWidget &bar = Child<QWidget>(editor, "buttonBar");
    // A point 4 pixels from the left at half the bar's height.
    const QPoint inBar = bar.mapTo(&editor, QPoint(4, bar.height() / 2));
    EXPECT_EQ(editorShot.pixelColor(inBar * editorShot.devicePixelRatio()), QColor(Qt::white));
    allInside(editor);
}
