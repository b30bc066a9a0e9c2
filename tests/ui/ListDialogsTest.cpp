/*
 * Drives the payee, address and envelope list dialogs, their two editors and the payee import
 * dialog with simulated keys and mouse clicks, then checks their layout, filtering, add, select
 * and delete behaviour, the messages they raise and what reaches the database. Small helpers find
 * a list dialog's search box and grid by object name, read the names and highlight the grid shows,
 * read the Select button's tag and walk the focus chain. The ListDialogs fixture builds on
 * UiDataTest, whose payees, addresses and envelopes modules, main connection, messages list and
 * folder every test shares. Modal runs register the steps to perform with WhenShown before calling
 * Execute, and nested WhenShown calls answer the editors and file dialogs the outer dialog opens.
 */
#include "FindChild.h"
#include "Screenshots.h"
#include "data/DataStoreFixture.h"
#include "data/VTDataAddress.h"
#include "data/VTDataEnvelope.h"
#include "data/VTDataPayee.h"
#include "ui/DataMessagesUi.h"
#include "ui/ListGrid.h"
#include "ui/MessageBoxes.h"
#include "ui/VTDlgAddress.h"
#include "ui/VTDlgAddressList.h"
#include "ui/VTDlgEnvelope.h"
#include "ui/VTDlgEnvelopeList.h"
#include "ui/VTDlgImport.h"
#include "ui/VTDlgPayeeList.h"
#include "ui/VTDlgWording.h"

#include "ModalDialogs.h"
#include "UiDataFixture.h"
#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QScreen>
#include <QSpinBox>
#include <QTableView>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include <gtest/gtest.h>

#include <source_location>

namespace {

// Takes the addresses the program asks the desktop to open.
class TUrlCatcher : public QObject
{
    Q_OBJECT

public:
    // Each URL handed to Open, as text and in order of arrival, so a test can compare it with
    // ImportPage directly.
    QStringList Opened;

public slots:
    // A slot because QDesktopServices::setUrlHandler delivers URLs by slot name; the import test
    // registers it as "Open".
    void Open(const QUrl &url) { Opened.append(url.toString()); }
};

// Passed to both the payee list and the import dialog; the import test expects the link label to
// read exactly this text and the caught URL to equal it, which is why the catcher is registered
// for the https scheme.
const QString ImportPage = QStringLiteral("https://example.test/import-payee");

// A list dialog's search box and grid.
QLineEdit &SearchBox(const QWidget &dialog)
{
    return Child<QLineEdit>(dialog, "edTarget");
}

// ListGrid binds to a QTableView reference in the delete test, so it is a table view that also
// reports the text it shows when empty.
ListGrid &Grid(const QWidget &dialog)
{
    return Child<ListGrid>(dialog, "cxgList");
}

// The names the grid shows, top to bottom.
QStringList GridNames(const QWidget &dialog)
{
    // Reads through the grid's own model rather than the payee module, so the result is the
    // filtered and ordered rows the user sees.
    QStringList names;
    const QAbstractItemModel *model = Grid(dialog).model();
    for (int row = 0; row < model->rowCount(); ++row)
        names.append(model->index(row, TfrmDlgListBase::KeyFieldColumn).data().toString());
    return names;
}

QString HighlightedName(const QWidget &dialog)
{
    // The current index can sit on any column, for example after a click on the Delete button
    // column, so it is moved to the key column; with no current row, as when the filter matches
    // nothing, the result is an empty string.
    const QModelIndex current = Grid(dialog).currentIndex();
    return current.isValid() ? current.siblingAtColumn(TfrmDlgListBase::KeyFieldColumn).data().toString()
                             : QString();
}

// The Select button's state: 1 while it reads "&Add", 0 while it reads "&Select".
int SelectTag(const QWidget &dialog)
{
    // Reads the button's dynamic "tag" property; toInt turns an unset property into 0.
    return Child<QPushButton>(dialog, "btnSelect").property("tag").toInt();
}

void Type(QLineEdit &box, const QString &text)
{
    // Clearing first makes each call replace the text instead of appending, and keyClicks then
    // sends each character as a key press, the way a user types.
    box.clear();
    QTest::keyClicks(&box, text);
}

// The names of the controls that Tab visits, from the first one round to it again; a number box
// counts once, not again for the text box inside it.
QStringList TabOrder(QWidget &first)
{
    // Walks nextInFocusChain until it comes round to the starting widget again, so the starting
    // widget must sit in the dialog's focus chain.
    QStringList names;
    QWidget *at = &first;
    do {
        // Keeps only widgets that take focus from Tab, so labels drop out, and skips any widget
        // whose parent is a spin box so its inner text box is not listed next to the spin box.
        if ((at->focusPolicy() & Qt::TabFocus) && !qobject_cast<QAbstractSpinBox *>(at->parentWidget()))
            names.append(at->objectName());
        at = at->nextInFocusChain();
    } while (at != &first);
    return names;
}

QPoint CellCenter(const QTableView &grid, int row, int column)
{
    // visualRect is in viewport coordinates, so callers send their clicks to grid.viewport(), not
    // to the grid itself.
    return grid.visualRect(grid.model()->index(row, column)).center();
}

// Adds payee helpers to the shared UI data fixture; each test opens only the modules it uses.
class ListDialogs : public UiDataTest
{
protected:
    void AddPayees(const QStringList &names)
    {
        // Opens the module before adding, and clears messages afterwards so the messages the setup
        // raised do not reach the test's own expectations.
        payees.Open();
        for (const QString &name : names)
            payees.Add(name, QStringLiteral(""), [](const QString &) {});
        messages.clear();
    }

    // Unlike AddPayees, neither opens the module nor clears messages, so it suits a dialog already
    // running on an open module.
    void Add(const QString &payee)
    {
        payees.Add(payee, QString(), [](const QString &) {});
    }

    // Queries the table through the main connection instead of the module, so it shows what was
    // really stored; ORDER BY makes the result independent of the order rows were added in.
    QStringList StoredPayees()
    {
        QStringList names;
        for (const QVariantList &row :
             Rows(main, QStringLiteral("SELECT CCP_NAME FROM VT_CW_PAYEE ORDER BY CCP_NAME")))
            names.append(row.first().toString());
        return names;
    }
};

} // namespace

// Checks the payee list's caption, size, captions, limits, colours, columns, every control's
// position and the Tab order, all on a dialog that is built but not shown.
TEST_F(ListDialogs, PayeeListLooksAsDesigned)
{
    AddPayees({QStringLiteral("Smith")});
    TfrmDlgPayeeList dialog(payees, ImportPage);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Payee"));
    EXPECT_EQ(dialog.size(), QSize(461, 343));
    const QPushButton &select = Child<QPushButton>(dialog, "btnSelect");
    EXPECT_EQ(select.text(), QStringLiteral("&Select"));
    EXPECT_TRUE(select.isDefault());
    EXPECT_EQ(Child<QPushButton>(dialog, "btnNew").text(), QStringLiteral("&New"));
    EXPECT_EQ(Child<QPushButton>(dialog, "btnClose").text(), QStringLiteral("&Close"));
    EXPECT_EQ(Child<QPushButton>(dialog, "btnImport").text(), QStringLiteral("&Import"));
    EXPECT_EQ(SearchBox(dialog).maxLength(), 120);
    const ListGrid &grid = Grid(dialog);
    EXPECT_EQ(grid.EmptyText(), QStringLiteral("<No Payee Found>"));
    EXPECT_EQ(dialog.palette().color(QPalette::Window), QColor(202, 224, 247));
    // No check field for payees; the Name column fills what the two 20 px columns leave.
    EXPECT_TRUE(grid.isColumnHidden(TfrmDlgListBase::CheckboxColumn));
    EXPECT_EQ(grid.model()->headerData(TfrmDlgListBase::KeyFieldColumn, Qt::Horizontal).toString(),
              QStringLiteral("Name"));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(TfrmDlgListBase::ButtonColumn), 20);
    // Row 0 exists because AddPayees stored Smith; the Delete button column carries its caption
    // only as a tooltip.
    EXPECT_EQ(grid.model()->index(0, TfrmDlgListBase::ButtonColumn).data(Qt::ToolTipRole).toString(),
              QStringLiteral("Delete"));
    EXPECT_EQ(grid.editTriggers(), QAbstractItemView::NoEditTriggers);
    // The highlight keeps its colours when the grid is not focused.
    const QPalette colours = grid.palette();
    EXPECT_EQ(colours.color(QPalette::Inactive, QPalette::Highlight),
              colours.color(QPalette::Active, QPalette::Highlight));

    // Where every control sits; the buttons at the bottom sit on the 41 px bar.
    const struct
    {
        // Object name the Child helper looks up.
        const char *name;
        QRect geometry;
        // True for controls on the bottom button bar, whose geometry is relative to the bar rather
        // than to the dialog.
        bool onBar;
    } places[] = {
        {"edTarget", QRect(10, 12, 356, 21), false}, {"btnSelect", QRect(376, 10, 75, 25), false},
        {"cxgList", QRect(10, 44, 441, 248), false}, {"btnImport", QRect(10, 9, 75, 25), true},
        {"btnNew", QRect(277, 9, 75, 25), true},     {"btnClose", QRect(366, 9, 75, 25), true},
    };
    // geometry() is relative to the parent, so the bar's controls are checked inside the bar,
    // which starts at y 302 and is 41 px high: 302 + 41 = 343, the dialog's full height, so the
    // bar fills the bottom edge.
    for (const auto &place : places) {
        const QWidget &control = Child<QWidget>(dialog, place.name);
        EXPECT_EQ(control.geometry(), place.geometry) << place.name;
        if (place.onBar)
            EXPECT_EQ(control.parentWidget()->geometry(), QRect(0, 302, 461, 41)) << place.name;
        else
            EXPECT_EQ(control.parentWidget(), &dialog) << place.name;
    }
    // Tab goes from the search box down the dialog, and along the bar from the left.
    EXPECT_EQ(TabOrder(SearchBox(dialog)),
              (QStringList{"edTarget", "btnSelect", "cxgList", "btnImport", "btnNew", "btnClose"}));
}

// Six names chosen so that case, position of the match, quotes, percent signs and brackets each
// show up in the filter.
TEST_F(ListDialogs, TypingFiltersIgnoringCaseAndTakesEveryCharacterLiterally)
{
    AddPayees({QStringLiteral("Smith"), QStringLiteral("Blacksmith"), QStringLiteral("Brown"),
               QStringLiteral("O'Brien"), QStringLiteral("50% Off [Sale]"), QStringLiteral("Sale Corner")});
    TfrmDlgPayeeList dialog(payees, ImportPage);
    dialog.show();
    QLineEdit &search = SearchBox(dialog);

    // Names that begin with the text come before those that hold it elsewhere.
    Type(search, QStringLiteral("smi"));
    // "smi" starts Smith and sits inside Blacksmith, so Smith is listed first even though
    // Blacksmith sorts before it alphabetically.
    EXPECT_EQ(GridNames(dialog), (QStringList{"Smith", "Blacksmith"}));
    EXPECT_EQ(Child<QPushButton>(dialog, "btnSelect").text(), QStringLiteral("&Select"));
    EXPECT_EQ(SelectTag(dialog), 0);
    EXPECT_EQ(HighlightedName(dialog), QStringLiteral("Smith"));

    Type(search, QStringLiteral("SMITH"));
    EXPECT_EQ(GridNames(dialog), (QStringList{"Smith", "Blacksmith"}));
    Type(search, QStringLiteral("s"));
    // For "s" the two names starting with it come first, Sale Corner before Smith, then the two
    // holding it elsewhere, 50% Off [Sale] before Blacksmith; within each group the order is
    // alphabetical.
    EXPECT_EQ(GridNames(dialog), (QStringList{"Sale Corner", "Smith", "50% Off [Sale]", "Blacksmith"}));

    Type(search, QStringLiteral("o'brien"));
    EXPECT_EQ(GridNames(dialog), QStringList{"O'Brien"});

    // Percent and the opening bracket are pattern characters in SQL LIKE and in regular
    // expressions; here they must match only themselves.
    Type(search, QStringLiteral("% off ["));
    EXPECT_EQ(GridNames(dialog), QStringList{"50% Off [Sale]"});
    // No name holds an asterisk, so the grid empties instead of matching everything as a wildcard
    // would.
    Type(search, QStringLiteral("*"));
    EXPECT_TRUE(GridNames(dialog).isEmpty());

    // Blanks around the text do not count.
    Type(search, QStringLiteral("  brown  "));
    EXPECT_EQ(GridNames(dialog), QStringList{"Brown"});

    // An empty filter shows all six payees again.
    Type(search, QString());
    EXPECT_EQ(GridNames(dialog).size(), 6);
}

// A filter that matches nothing turns Select into Add, and Enter then stores the trimmed name and
// keeps the dialog open with the new payee highlighted.
TEST_F(ListDialogs, ANameThatMatchesNothingIsAddedWithEnter)
{
    AddPayees({QStringLiteral("Smith"), QStringLiteral("Brown")});
    TfrmDlgPayeeList dialog(payees, ImportPage);
    dialog.show();
    QLineEdit &search = SearchBox(dialog);
    const QPushButton &select = Child<QPushButton>(dialog, "btnSelect");

    // The surrounding blanks are dropped: the message, the grid and the table all show "Zed
    // Traders".
    Type(search, QStringLiteral("  Zed Traders "));
    EXPECT_TRUE(GridNames(dialog).isEmpty());
    EXPECT_EQ(select.text(), QStringLiteral("&Add"));
    EXPECT_EQ(SelectTag(dialog), 1);

    // Return in the search box acts on the Select button, which at this point reads "&Add".
    QTest::keyClick(&search, Qt::Key_Return);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Payee \"Zed Traders\" has been added successfully.")});
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_TRUE(search.text().isEmpty());
    // After the add the filter is cleared, so all three payees come back in name order.
    EXPECT_EQ(GridNames(dialog), (QStringList{"Brown", "Smith", "Zed Traders"}));
    EXPECT_EQ(select.text(), QStringLiteral("&Select"));
    EXPECT_EQ(SelectTag(dialog), 0);
    EXPECT_EQ(HighlightedName(dialog), QStringLiteral("Zed Traders"));
    EXPECT_EQ(StoredPayees(), (QStringList{"Brown", "Smith", "Zed Traders"}));
}

// New refuses blank input and a name that is already stored, and stores nothing either way.
TEST_F(ListDialogs, NewWithAnEmptyOrExistingPayeeAddsNothing)
{
    AddPayees({QStringLiteral("Smith")});
    TfrmDlgPayeeList dialog(payees, ImportPage);
    dialog.show();
    QLineEdit &search = SearchBox(dialog);
    QPushButton &newButton = Child<QPushButton>(dialog, "btnNew");

    // Three blanks count as empty; the blanks are left selected, so the next key typed replaces
    // them.
    Type(search, QStringLiteral("   "));
    QTest::mouseClick(&newButton, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please enter a Payee name.")});
    EXPECT_EQ(search.selectedText(), QStringLiteral("   "));

    messages.clear();
    // "SMITH" collides with the stored "Smith", so the check for an existing payee ignores case;
    // this time the search box is emptied.
    Type(search, QStringLiteral("SMITH"));
    QTest::mouseClick(&newButton, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Payee \"SMITH\" has already existed.")});
    EXPECT_TRUE(search.text().isEmpty());
    EXPECT_EQ(StoredPayees(), QStringList{"Smith"});
}

TEST_F(ListDialogs, UpAndDownInTheSearchBoxMoveTheHighlight)
{
    AddPayees({QStringLiteral("Amit"), QStringLiteral("Bala"), QStringLiteral("Chitra")});
    // The module's current row is set before the dialog is built, so the dialog opens with Amit
    // highlighted.
    payees.SetCurrentRow(0);
    TfrmDlgPayeeList dialog(payees, ImportPage);
    dialog.show();
    QLineEdit &search = SearchBox(dialog);
    EXPECT_EQ(HighlightedName(dialog), QStringLiteral("Amit"));
    QTest::keyClick(&search, Qt::Key_Down);
    EXPECT_EQ(HighlightedName(dialog), QStringLiteral("Bala"));
    // From Bala the first Down reaches Chitra, the last row; the second has nowhere to go and the
    // highlight stays on Chitra.
    QTest::keyClick(&search, Qt::Key_Down);
    QTest::keyClick(&search, Qt::Key_Down);
    EXPECT_EQ(HighlightedName(dialog), QStringLiteral("Chitra"));
    // The module's current payee follows the grid's highlight.
    EXPECT_EQ(payees.GetName(), QStringLiteral("Chitra"));
    QTest::keyClick(&search, Qt::Key_Up);
    EXPECT_EQ(HighlightedName(dialog), QStringLiteral("Bala"));
    // The keys move the list, not the caret.
    QTest::keyClicks(&search, QStringLiteral("xy"));
    search.setCursorPosition(1);
    QTest::keyClick(&search, Qt::Key_Down);
    EXPECT_EQ(search.cursorPosition(), 1);
}

// Runs one dialog twice: Enter chooses the highlighted payee, and the second run shows the filter
// was cleared in between.
TEST_F(ListDialogs, ExecuteReturnsTheHighlightedPayeeAndClearsTheFilter)
{
    AddPayees({QStringLiteral("Smith"), QStringLiteral("Brown"), QStringLiteral("Blacksmith")});
    TfrmDlgPayeeList dialog(payees, ImportPage);
    // The name typed whole is the one Enter picks, not the first name holding it.
    WhenShown<TfrmDlgPayeeList>([](TfrmDlgPayeeList &shown) {
        QTest::keyClicks(&SearchBox(shown), QStringLiteral("Smith"));
        QTest::keyClick(&SearchBox(shown), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Execute(), QStringLiteral("Smith"));
    // Still three rows: Enter chose a payee rather than adding one.
    EXPECT_EQ(payees.dsData().rowCount(), 3);
    WhenShown<TfrmDlgPayeeList>([](TfrmDlgPayeeList &shown) {
        // Had the filter not been cleared after the first run, these keys would append to "Smith"
        // and match nothing; "smi" lists Smith, Blacksmith and Down moves the highlight to
        // Blacksmith.
        QTest::keyClicks(&SearchBox(shown), QStringLiteral("smi"));
        QTest::keyClick(&SearchBox(shown), Qt::Key_Down);
        QTest::keyClick(&SearchBox(shown), Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Execute(), QStringLiteral("Blacksmith"));
}

// Three runs: a double-click returns the payee under the mouse, while Close and Esc return an
// empty name.
TEST_F(ListDialogs, ADoubleClickChoosesAndCloseChoosesNothing)
{
    AddPayees({QStringLiteral("Smith"), QStringLiteral("Brown")});
    {
        TfrmDlgPayeeList dialog(payees, ImportPage);
        WhenShown<TfrmDlgPayeeList>([](TfrmDlgPayeeList &shown) {
            // As a mouse does it: a click, then the second press arrives as a double-click.
            const QTableView &grid = Grid(shown);
            // The grid lists Brown, Smith in name order, so row 1 holds Smith, the name Execute is
            // expected to return.
            const QPoint cell = CellCenter(grid, 1, TfrmDlgListBase::KeyFieldColumn);
            QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell);
            QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell);
            CloseIfOpen(shown);
        });
        EXPECT_EQ(dialog.Execute(), QStringLiteral("Smith"));
    }
    {
        TfrmDlgPayeeList dialog(payees, ImportPage);
        WhenShown<TfrmDlgPayeeList>([](TfrmDlgPayeeList &shown) {
            QTest::keyClicks(&SearchBox(shown), QStringLiteral("brown"));
            // Close returns nothing even though the filter matched Brown, and no payee is added.
            QTest::mouseClick(&Child<QPushButton>(shown, "btnClose"), Qt::LeftButton);
            CloseIfOpen(shown);
        });
        EXPECT_TRUE(dialog.Execute().isEmpty());
        EXPECT_EQ(payees.dsData().rowCount(), 2);
    }
    {
        // Esc closes too.
        TfrmDlgPayeeList dialog(payees, ImportPage);
        WhenShown<TfrmDlgPayeeList>([](TfrmDlgPayeeList &shown) {
            QTest::keyClick(&SearchBox(shown), Qt::Key_Escape);
            CloseIfOpen(shown);
        });
        EXPECT_TRUE(dialog.Execute().isEmpty());
    }
}

// An empty module without typed text still opens with Select, not Add; pressing it ends the run
// with an empty name and no message.
TEST_F(ListDialogs, AnEmptyPayeeListOpensWithSelectAndGivesNoName)
{
    payees.Open();
    TfrmDlgPayeeList dialog(payees, ImportPage);
    QString caption;
    bool emptyGrid = false;
    WhenShown<TfrmDlgPayeeList>([&](TfrmDlgPayeeList &shown) {
        QPushButton &select = Child<QPushButton>(shown, "btnSelect");
        caption = select.text();
        emptyGrid = Grid(shown).model()->rowCount() == 0;
        QTest::mouseClick(&select, Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute().isEmpty());
    EXPECT_EQ(caption, QStringLiteral("&Select"));
    EXPECT_TRUE(emptyGrid);
    EXPECT_TRUE(messages.isEmpty());
}

// The row's Delete button and the Delete key remove the payee from the grid and the table straight
// away, without asking.
TEST_F(ListDialogs, TheRowButtonAndTheDeleteKeyDeleteAtOnce)
{
    AddPayees({QStringLiteral("Amit"), QStringLiteral("Bala"), QStringLiteral("Chitra")});
    TfrmDlgPayeeList dialog(payees, ImportPage);
    dialog.show();
    QLineEdit &search = SearchBox(dialog);
    QTableView &grid = Grid(dialog);

    // Rows are Amit, Bala, Chitra, so the button in row 1 deletes Bala; messages stays empty
    // because no confirmation is asked.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {},
                      CellCenter(grid, 1, TfrmDlgListBase::ButtonColumn));
    EXPECT_EQ(GridNames(dialog), (QStringList{"Amit", "Chitra"}));
    EXPECT_EQ(StoredPayees(), (QStringList{"Amit", "Chitra"}));
    EXPECT_TRUE(messages.isEmpty());

    // The filter leaves only Chitra; once it is deleted the grid is empty and the search text
    // matches nothing, so Select turns into Add.
    Type(search, QStringLiteral("chit"));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_TRUE(GridNames(dialog).isEmpty());
    EXPECT_EQ(Child<QPushButton>(dialog, "btnSelect").text(), QStringLiteral("&Add"));
    EXPECT_EQ(StoredPayees(), QStringList{"Amit"});

    // A double-click on a Delete button deletes one row, not the one that moved up under it.
    Type(search, QString());
    Add(QStringLiteral("Bala"));
    Add(QStringLiteral("Chitra"));
    // Row 0 holds Amit; after the first click deletes it, Bala moves up under the mouse, and the
    // double-click must not delete Bala or be taken as a choice that closes the dialog.
    const QPoint button = CellCenter(grid, 0, TfrmDlgListBase::ButtonColumn);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, button);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, button);
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, button);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(StoredPayees(), (QStringList{"Bala", "Chitra"}));

    // Nothing to delete: nothing happens.
    Type(search, QStringLiteral("nobody"));
    QTest::keyClick(&grid, Qt::Key_Delete);
    EXPECT_EQ(StoredPayees(), (QStringList{"Bala", "Chitra"}));
}

// An empty address list opens with Add; Enter opens the address editor with the typed name, and
// after the editor is accepted the new address is listed and a second Enter returns it.
TEST_F(ListDialogs, AnEmptyAddressListOpensWithAddAndEnterAddsThroughTheEditor)
{
    addresses.Open();
    TfrmDlgAddressList dialog(addresses);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Address"));
    EXPECT_EQ(Grid(dialog).EmptyText(), QStringLiteral("<No Address Found>"));
    QString openedWith, editorName;
    bool recipientFocused = false;
    QStringList afterAdd;
    QString captionAfterAdd;
    WhenShown<TfrmDlgAddressList>([&](TfrmDlgAddressList &shown) {
        QLineEdit &search = SearchBox(shown);
        const QPushButton &select = Child<QPushButton>(shown, "btnSelect");
        openedWith = select.text();
        QTest::keyClicks(&search, QStringLiteral("Head Office"));
        // Registered before the Return below, so it answers the editor that the Return opens.
        WhenShown<TfrmDlgAddress>([&](TfrmDlgAddress &editor) {
            QLineEdit &recipient = Child<QLineEdit>(editor, "edRecipient");
            editorName = Child<QLineEdit>(editor, "edName").text();
            // With the name already filled in from the search box, the editor starts in the
            // recipient box.
            recipientFocused = editor.focusWidget() == &recipient;
            QTest::keyClicks(&recipient, QStringLiteral("The Manager"));
            // The blanks around the first address line are dropped before it is stored, as the
            // query below shows.
            QTest::keyClicks(&Child<QLineEdit>(editor, "edAddr1"), QStringLiteral(" 12 MG Road "));
            QTest::keyClicks(&Child<QLineEdit>(editor, "edZip"), QStringLiteral("560001"));
            QLineEdit &city = Child<QLineEdit>(editor, "edCity");
            QTest::keyClicks(&city, QStringLiteral("Bengaluru"));
            // Return in the city box accepts the editor, whose OK button is the default.
            QTest::keyClick(&city, Qt::Key_Return);
        });
        // Opens the editor and, once it has been accepted, leaves the new address listed and
        // Select reading "&Select"; the second Return then chooses it and ends Execute.
        QTest::keyClick(&search, Qt::Key_Return);
        afterAdd = GridNames(shown);
        captionAfterAdd = select.text();
        QTest::keyClick(&search, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Execute(), QStringLiteral("Head Office"));
    EXPECT_EQ(openedWith, QStringLiteral("&Add"));
    EXPECT_EQ(editorName, QStringLiteral("Head Office"));
    EXPECT_TRUE(recipientFocused);
    EXPECT_EQ(afterAdd, QStringList{"Head Office"});
    EXPECT_EQ(captionAfterAdd, QStringLiteral("&Select"));
    EXPECT_EQ(
        Rows(main, QStringLiteral(
                       "SELECT CCA_RECIPIENT, CCA_ADDR1, CCA_ADDR2, CCA_ZIP, CCA_CITY FROM VT_CW_ADDRESS "
                       "WHERE CCA_NAME = 'Head Office'")),
        (QList<QVariantList>{{"The Manager", "12 MG Road", "", "560001", "Bengaluru"}}));
}

// OK checks the required boxes from top to bottom and reports only the first blank one, leaving
// the editor open with that box focused and its text selected.
TEST_F(ListDialogs, TheAddressEditorAsksForEachRequiredFieldInTurn)
{
    addresses.Open();
    TfrmDlgAddress editor(addresses);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Address"));
    EXPECT_EQ(editor.size(), QSize(456, 280));
    EXPECT_EQ(Child<QLineEdit>(editor, "edRecipient").maxLength(), 100);
    EXPECT_EQ(Child<QLineEdit>(editor, "edZip").maxLength(), 20);
    editor.show();
    // With every box empty the editor starts in the name box; compare the screenshot test, where a
    // filled name moves the caret to the recipient box.
    EXPECT_EQ(editor.focusWidget(), &Child<QLineEdit>(editor, "edName"));
    QPushButton &ok = Child<QPushButton>(editor, "btnOK");

    const struct
    {
        const char *box;
        QString message;
        QString value;
    } steps[] = {
        {"edName", "Please enter an Address name.", "Home"},
        {"edRecipient", "Please enter a Recipient name.", "R. Iyer"},
        {"edAddr1", "Please enter first Address line.", "4 Lake View"},
        {"edZip", "Please enter a Zip code.", "600001"},
        {"edCity", "Please enter a City name.", "Chennai"},
    };
    // Each step blanks the current box while every later one is still empty, so one message per
    // step shows that the boxes are checked in this order and that blanks alone count as empty.
    for (const auto &step : steps) {
        QLineEdit &box = Child<QLineEdit>(editor, step.box);
        messages.clear();
        box.setText(QStringLiteral("  "));
        QTest::mouseClick(&ok, Qt::LeftButton);
        EXPECT_EQ(messages, QStringList{step.message});
        EXPECT_EQ(editor.focusWidget(), &box);
        EXPECT_EQ(box.selectedText(), QStringLiteral("  "));
        EXPECT_TRUE(editor.isVisible());
        box.setText(step.value);
    }
    // Nothing is stored while a required box is empty.
    EXPECT_TRUE(addresses.IsEmpty());
    messages.clear();
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    EXPECT_EQ(addresses.GetName(), QStringLiteral("Home"));

    // A second address of that name: the module says so, and the editor still closes with OK.
    TfrmDlgAddress again(addresses);
    again.show();
    for (const char *box : {"edName", "edRecipient", "edAddr1", "edZip", "edCity"})
        Child<QLineEdit>(again, box).setText(QStringLiteral("home"));
    QTest::mouseClick(&Child<QPushButton>(again, "btnOK"), Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("This Address has already existed.")});
    EXPECT_EQ(again.result(), QDialog::Accepted);
    EXPECT_EQ(addresses.dsData().rowCount(), 1);
}

// The editors' labels, in order down the form: each names its box and takes the focus there with
// its Alt key; every box is where the form puts it, and Tab goes down the boxes to OK and Cancel.
TEST_F(ListDialogs, TheEditorsLabelTheirBoxesInTabOrder)
{
    addresses.Open();
    envelopes.Open();
    TfrmDlgAddress address(addresses);
    TfrmDlgEnvelope envelope(envelopes);
    struct Box
    {
        const char *name;
        QString label;
        QRect geometry;
    };
    const struct
    {
        QDialog &editor;
        QList<Box> boxes;
    } editors[] = {
        {address,
         {{"edName", "Address &Name: *", QRect(130, 16, 308, 21)},
          {"edRecipient", "&Recipient: *", QRect(130, 46, 308, 21)},
          {"edAddr1", "Address &1: *", QRect(130, 76, 308, 21)},
          {"edAddr2", "Address &2:", QRect(130, 106, 308, 21)},
          {"edZip", "&Zip: *", QRect(130, 136, 308, 21)},
          {"edCity", "&City: *", QRect(130, 166, 308, 21)},
          {"edCountry", "Countr&y:", QRect(130, 196, 308, 21)}}},
        {envelope,
         {{"edName", "Envelope Name:", QRect(130, 12, 308, 21)},
          {"cxceWidth", "Width (mm):", QRect(130, 42, 80, 21)},
          {"cxceHeight", "Height (mm):", QRect(130, 72, 80, 21)}}},
    };
    for (const auto &form : editors) {
        SCOPED_TRACE(form.editor.windowTitle().toStdString());
        // Maps each label's text to its buddy; the texts within one editor differ, so no entry is
        // overwritten.
        QMap<QString, const QWidget *> buddies;
        for (const QLabel *label : form.editor.findChildren<QLabel *>())
            buddies.insert(label->text(), label->buddy());
        QStringList expected;
        for (const Box &box : form.boxes) {
            const QWidget &control = Child<QWidget>(form.editor, box.name);
            // A label's buddy is the widget that its Alt shortcut focuses, so this ties each
            // caption to its box.
            EXPECT_EQ(buddies.value(box.label), &control) << box.name;
            EXPECT_EQ(control.geometry(), box.geometry) << box.name;
            expected.append(QString::fromLatin1(box.name));
        }
        expected << QStringLiteral("btnOK") << QStringLiteral("btnCancel");
        // The envelope editor's sizes are spin boxes; TabOrder counts each once, so the expected
        // list holds one name per box and then the two buttons.
        EXPECT_EQ(TabOrder(Child<QWidget>(form.editor, form.boxes.first().name)), expected);
        const QPushButton &ok = Child<QPushButton>(form.editor, "btnOK");
        const QPushButton &cancel = Child<QPushButton>(form.editor, "btnCancel");
        EXPECT_EQ(ok.text(), QStringLiteral("&OK"));
        EXPECT_TRUE(ok.isDefault());
        EXPECT_EQ(cancel.text(), QStringLiteral("&Cancel"));
        EXPECT_EQ(ok.geometry(), QRect(277, 9, 75, 25));
        EXPECT_EQ(cancel.geometry(), QRect(366, 9, 75, 25));
        // The 41 px bar sits at the bottom edge whatever the editor's height: y 239 for the 280 px
        // address editor, y 108 for the 149 px envelope editor.
        EXPECT_EQ(ok.parentWidget()->geometry(),
                  QRect(0, form.editor.height() - 41, form.editor.width(), 41));
    }
}

// Cancelling the editor opened by New leaves the address list as it was and adds nothing.
TEST_F(ListDialogs, AddressEditorCancelGivesNoName)
{
    addresses.Open();
    TfrmDlgAddressList dialog(addresses);
    WhenShown<TfrmDlgAddressList>([](TfrmDlgAddressList &shown) {
        QTest::keyClicks(&SearchBox(shown), QStringLiteral("Depot"));
        // Answers the editor that the New click below opens, with the search text as its name.
        WhenShown<TfrmDlgAddress>([](TfrmDlgAddress &editor) {
            QTest::mouseClick(&Child<QPushButton>(editor, "btnCancel"), Qt::LeftButton);
        });
        QTest::mouseClick(&Child<QPushButton>(shown, "btnNew"), Qt::LeftButton);
        // The list is as it was: the button still offers Add.
        EXPECT_EQ(Child<QPushButton>(shown, "btnSelect").text(), QStringLiteral("&Add"));
        EXPECT_EQ(SearchBox(shown).text(), QStringLiteral("Depot"));
        QTest::mouseClick(&Child<QPushButton>(shown, "btnClose"), Qt::LeftButton);
    });
    EXPECT_TRUE(dialog.Execute().isEmpty());
    EXPECT_TRUE(addresses.IsEmpty());
}

// The width and height boxes stay within 0 to 999, and OK asks for the name, then the width, then
// the height before storing.
TEST_F(ListDialogs, EnvelopeSizesStayWithinRangeAndAreRequired)
{
    envelopes.Open();
    TfrmDlgEnvelope editor(envelopes);
    EXPECT_EQ(editor.windowTitle(), QStringLiteral("Envelope"));
    EXPECT_EQ(editor.size(), QSize(456, 149));
    QLineEdit &name = Child<QLineEdit>(editor, "edName");
    QSpinBox &width = Child<QSpinBox>(editor, "cxceWidth");
    QSpinBox &height = Child<QSpinBox>(editor, "cxceHeight");
    QPushButton &ok = Child<QPushButton>(editor, "btnOK");
    EXPECT_EQ(width.value(), 0);
    editor.show();

    width.selectAll();
    // Typing past the top of the range leaves the width at the upper bound, 999, as the check
    // below expects.
    QTest::keyClicks(&width, QStringLiteral("1000"));
    EXPECT_EQ(width.value(), 999);
    width.selectAll();
    // A minus sign cannot go below the lower bound, so the width ends at 0.
    QTest::keyClicks(&width, QStringLiteral("-5"));
    EXPECT_EQ(width.value(), 0);

    // With both name and width still missing, only the name message appears, so the name is
    // checked first.
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please enter an Envelope name.")});
    EXPECT_EQ(editor.focusWidget(), &name);

    messages.clear();
    // The blanks are trimmed before storing; the lookup below finds the envelope under "Square
    // 160".
    name.setText(QStringLiteral(" Square 160 "));
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please specify a proper Envelope width.")});
    // A spin box passes focus to its inner text box, so either one counts as the width box being
    // focused.
    EXPECT_TRUE(editor.focusWidget() == &width || editor.focusWidget()->parent() == &width);

    messages.clear();
    width.selectAll();
    QTest::keyClicks(&width, QStringLiteral("160"));
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please specify a proper Envelope height.")});
    EXPECT_TRUE(editor.isVisible());

    messages.clear();
    height.selectAll();
    QTest::keyClicks(&height, QStringLiteral("160"));
    QTest::mouseClick(&ok, Qt::LeftButton);
    EXPECT_TRUE(messages.isEmpty());
    EXPECT_EQ(editor.result(), QDialog::Accepted);
    TVTDataEnvelope stored;
    envelopes.GetEnvelope(QStringLiteral("Square 160"), stored);
    EXPECT_EQ(stored.Width, 160);
    EXPECT_EQ(stored.Height, 160);
}

// The envelope list ticks only the default envelope, and Set as Default moves the tick to the
// highlighted row.
TEST_F(ListDialogs, TheDefaultEnvelopeIsTickedAndSetAsDefaultMovesTheTick)
{
    envelopes.Open();
    TfrmDlgEnvelopeList dialog(envelopes);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Select Envelope"));
    QPushButton &setDefault = Child<QPushButton>(dialog, "btnDefault");
    EXPECT_EQ(setDefault.text(), QStringLiteral("Set as Default"));
    EXPECT_EQ(setDefault.geometry(), QRect(10, 9, 95, 25));
    const QTableView &grid = Grid(dialog);
    EXPECT_FALSE(grid.isColumnHidden(TfrmDlgListBase::CheckboxColumn));
    EXPECT_EQ(grid.horizontalHeader()->sectionSize(TfrmDlgListBase::CheckboxColumn), 20);
    dialog.show();

    // Names of the rows whose check column reports Qt::Checked, read through the grid's model.
    const auto ticked = [&grid]() {
        QStringList names;
        const QAbstractItemModel *model = grid.model();
        for (int row = 0; row < model->rowCount(); ++row)
            if (model->index(row, TfrmDlgListBase::CheckboxColumn).data(Qt::CheckStateRole).toInt() ==
                Qt::Checked)
                names.append(model->index(row, TfrmDlgListBase::KeyFieldColumn).data().toString());
        return names;
    };
    // The fixture's envelopes already include a default one; without it the tick checks would mean
    // nothing, so the test stops here.
    const QString first = envelopes.GetDefaultName();
    ASSERT_FALSE(first.isEmpty());
    EXPECT_EQ(ticked(), QStringList{first});

    // The opening bracket is taken literally, and the filter leaves exactly one envelope, which is
    // highlighted.
    Type(SearchBox(dialog), QStringLiteral("dl ("));
    ASSERT_EQ(GridNames(dialog), QStringList{"Envelope DL (220 mm x 110 mm)"});
    QTest::mouseClick(&setDefault, Qt::LeftButton);
    // The filter is cleared first so the tick is checked across every envelope, not just the
    // filtered one.
    Type(SearchBox(dialog), QString());
    EXPECT_EQ(ticked(), QStringList{"Envelope DL (220 mm x 110 mm)"});
    EXPECT_EQ(envelopes.GetDefaultName(), QStringLiteral("Envelope DL (220 mm x 110 mm)"));
}

// With the envelope table emptied the list opens with Add; Enter opens the envelope editor with
// the typed name, and after OK a second Enter returns it.
TEST_F(ListDialogs, AnEmptyEnvelopeListOpensWithAddAndEnterOpensTheEditor)
{
    // Removes every envelope the fixture stored so the list opens empty.
    Exec(main, QStringLiteral("DELETE FROM VT_CW_ENVELOPE"));
    envelopes.Open();
    TfrmDlgEnvelopeList dialog(envelopes);
    QString openedWith, editorName, after;
    bool widthFocused = false;
    WhenShown<TfrmDlgEnvelopeList>([&](TfrmDlgEnvelopeList &shown) {
        QLineEdit &search = SearchBox(shown);
        const QPushButton &select = Child<QPushButton>(shown, "btnSelect");
        openedWith = select.text();
        QTest::keyClicks(&search, QStringLiteral("Square"));
        WhenShown<TfrmDlgEnvelope>([&](TfrmDlgEnvelope &editor) {
            QSpinBox &width = Child<QSpinBox>(editor, "cxceWidth");
            editorName = Child<QLineEdit>(editor, "edName").text();
            // The name came filled in from the search box, so the editor starts in the width box
            // or its inner text box.
            widthFocused = editor.focusWidget() == &width || editor.focusWidget()->parent() == &width;
            width.setValue(150);
            Child<QSpinBox>(editor, "cxceHeight").setValue(150);
            QTest::mouseClick(&Child<QPushButton>(editor, "btnOK"), Qt::LeftButton);
        });
        QTest::keyClick(&search, Qt::Key_Return);
        after = select.text();
        QTest::keyClick(&search, Qt::Key_Return);
    });
    EXPECT_EQ(dialog.Execute(), QStringLiteral("Square"));
    EXPECT_EQ(openedWith, QStringLiteral("&Add"));
    EXPECT_EQ(editorName, QStringLiteral("Square"));
    EXPECT_TRUE(widthFocused);
    EXPECT_EQ(after, QStringLiteral("&Select"));
}

// Checks the import dialog's layout, read-only boxes and file dialog caption, then its Tab order,
// that each run starts clean, and that a click on the link opens ImportPage.
TEST_F(ListDialogs, ImportDialogLooksAsDesignedAndOpensItsLink)
{
    payees.Open();
    TfrmDlgImport dialog(payees, ImportPage);
    QLineEdit &path = Child<QLineEdit>(dialog, "edPath");
    QPlainTextEdit &result = Child<QPlainTextEdit>(dialog, "mmResult");
    const QPushButton &importButton = Child<QPushButton>(dialog, "btnImport");
    EXPECT_EQ(dialog.size(), QSize(461, 343));
    EXPECT_EQ(Child<QLabel>(dialog, "Label1").pos(), QPoint(18, 13));
    EXPECT_EQ(path.geometry(), QRect(79, 10, 334, 21));
    EXPECT_EQ(Child<QPushButton>(dialog, "btnOpen").geometry(), QRect(414, 8, 27, 25));
    EXPECT_EQ(result.geometry(), QRect(18, 99, 423, 189));
    EXPECT_EQ(importButton.geometry(), QRect(277, 9, 75, 25));
    EXPECT_EQ(Child<QPushButton>(dialog, "btnClose").geometry(), QRect(366, 9, 75, 25));
    EXPECT_EQ(importButton.parentWidget()->geometry(), QRect(0, 302, 461, TfrmVTBaseDlg::ButtonBarHeight));
    EXPECT_TRUE(path.isReadOnly());
    EXPECT_TRUE(result.isReadOnly());
    EXPECT_TRUE(importButton.isDefault());
    // The file dialog is a child of the import dialog, found by object name like the other
    // controls.
    EXPECT_EQ(Child<QFileDialog>(dialog, "OpenDialog1").windowTitle(), QStringLiteral("Select Data File"));

    QString caption, link;
    QStringList keyboardOrder;
    WhenShown<TfrmDlgImport>([&](TfrmDlgImport &shown) {
        caption = shown.windowTitle();
        link = Child<QLabel>(shown, "lblWeb").text();
        // Tab goes from the file button through the result to Import and Close.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&shown));
        for (int step = 0; step < 4 && QApplication::focusWidget(); ++step) {
            keyboardOrder.append(QApplication::focusWidget()->objectName());
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        }
        // Leaves text behind so the second run can show that Execute clears it.
        Child<QLineEdit>(shown, "edPath").setText(QStringLiteral("left from before"));
        Child<QPlainTextEdit>(shown, "mmResult").setPlainText(QStringLiteral("old"));
        QTest::mouseClick(&Child<QPushButton>(shown, "btnClose"), Qt::LeftButton);
    });
    dialog.Execute();
    EXPECT_EQ(caption, QStringLiteral("Import Payee"));
    EXPECT_EQ(link, ImportPage);
    EXPECT_EQ(keyboardOrder, (QStringList{"btnOpen", "mmResult", "btnImport", "btnClose"}));

    // Every run starts clean.
    bool clean = false;
    WhenShown<TfrmDlgImport>([&](TfrmDlgImport &shown) {
        clean = Child<QLineEdit>(shown, "edPath").text().isEmpty() &&
                Child<QPlainTextEdit>(shown, "mmResult").toPlainText().isEmpty();
        shown.reject();
    });
    dialog.Execute();
    EXPECT_TRUE(clean);

    // A click on the link opens the page.
    TUrlCatcher catcher;
    // Routes desktop requests for https URLs to the catcher's Open slot instead of a browser.
    QDesktopServices::setUrlHandler(QStringLiteral("https"), &catcher, "Open");
    QTest::mouseClick(&Child<QLabel>(dialog, "lblWeb"), Qt::LeftButton);
    // Unset straight after the click so no later request for an https URL goes to this test's
    // catcher.
    QDesktopServices::unsetUrlHandler(QStringLiteral("https"));
    EXPECT_EQ(catcher.Opened, QStringList{ImportPage});
}

// The dialogs the program keeps and shows again come back to where they were, the middle of the
// screen: the client area is placed, whatever frame the window manager adds around it.
TEST_F(ListDialogs, KeptDialogsShowAgainInTheMiddleOfTheScreen)
{
    payees.Open();
    TfrmDlgImport import(payees, ImportPage);
    TfrmDlgWording wording;
    // availableGeometry leaves out panels and task bars, so this is the middle of the usable
    // screen area.
    const QPoint middle = QGuiApplication::primaryScreen()->availableGeometry().center();
    for (QDialog *dialog : std::initializer_list<QDialog *>{&import, &wording}) {
        SCOPED_TRACE(dialog->windowTitle().toStdString());
        QList<QRect> frames;
        for (int shown = 0; shown < 3; ++shown) {
            dialog->show();
            EXPECT_TRUE(QTest::qWaitForWindowExposed(dialog));
            EXPECT_EQ(dialog->geometry().center(), middle);
            frames.append(dialog->frameGeometry());
            dialog->hide();
            // Lets the hide be handled before the next show.
            QApplication::processEvents();
        }
        // Every showing must have the same frame as the first.
        EXPECT_EQ(frames, QList<QRect>(3, frames.first()));
    }
}

// Import with an empty path asks for a file; cancelling that file dialog leaves the result box
// empty after the message.
TEST_F(ListDialogs, ImportWithoutAPathAsksForAFile)
{
    payees.Open();
    TfrmDlgImport dialog(payees, ImportPage);
    // The Qt dialog, not a desktop one, so the test can find it and answer it.
    Child<QFileDialog>(dialog, "OpenDialog1").setOption(QFileDialog::DontUseNativeDialog);
    QString fileDialogTitle;
    QStringList filters;
    WhenShown<TfrmDlgImport>([&](TfrmDlgImport &shown) {
        // Answers the file dialog that the Import click below opens, recording its caption and
        // filters before cancelling it.
        WhenShown<QFileDialog>([&](QFileDialog &files) {
            fileDialogTitle = files.windowTitle();
            filters = files.nameFilters();
            files.reject();
        });
        QTest::mouseClick(&Child<QPushButton>(shown, "btnImport"), Qt::LeftButton);
        // Runs once the Import click has been handled, ending Execute.
        shown.reject();
    });
    dialog.Execute();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please select a data file to import.")});
    EXPECT_EQ(fileDialogTitle, QStringLiteral("Select Data File"));
    EXPECT_EQ(filters, QStringList{QStringLiteral("Text files (*.txt *.TXT)")});
    EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "mmResult").toPlainText().isEmpty());
}

// After the missing-path message, the file chosen in the file dialog is imported: one new payee, a
// duplicate and an empty name skipped.
TEST_F(ListDialogs, ImportWithoutAPathRunsOnTheFileThenChosen)
{
    AddPayees({QStringLiteral("Brown")});
    const QString file =
        folder.WriteFile(QStringLiteral("payees.txt"), "Payee\tCity\nAcme\tPune\nBrown\tGoa\n\tDelhi\n");
    TfrmDlgImport dialog(payees, ImportPage);
    // The Qt dialog, not a desktop one, so the test can find it and answer it.
    Child<QFileDialog>(dialog, "OpenDialog1").setOption(QFileDialog::DontUseNativeDialog);
    WhenShown<TfrmDlgImport>([&](TfrmDlgImport &shown) {
        AnswerFileDialog(file);
        QTest::mouseClick(&Child<QPushButton>(shown, "btnImport"), Qt::LeftButton);
        shown.reject();
    });
    dialog.Execute();
    EXPECT_EQ(messages, QStringList{QStringLiteral("Please select a data file to import.")});
    // The path box may show native separators, so they are turned back to '/' before comparing
    // with the path written.
    EXPECT_EQ(QDir::fromNativeSeparators(Child<QLineEdit>(dialog, "edPath").text()), file);
    EXPECT_EQ(Child<QPlainTextEdit>(dialog, "mmResult").toPlainText().split(QLatin1Char('\n')),
              (QStringList{
                  "Import Result:", "==============", "", "Record #2: Payee \"Brown\" has already existed.",
                  "Record #3: Payee cannot be empty. ", "", "Total: 3", "Imported: 1", "Skipped: 2"}));
    EXPECT_EQ(StoredPayees(), (QStringList{"Acme", "Brown"}));
}

// Two rounds, one stopped with the Close button (reading Cancel during the import) and one with
// Esc; each stops a 3000-record import partway, keeps the dialog open and leaves what was read
// stored.
TEST_F(ListDialogs, ALongImportShowsItsCountsAndStopsOnCancelOrEscapeWithoutClosing)
{
    payees.Open();
    const std::function<void(TfrmDlgImport &)> stops[] = {
        [](TfrmDlgImport &shown) {
            QTest::mouseClick(&Child<QPushButton>(shown, "btnClose"), Qt::LeftButton);
        },
        [](TfrmDlgImport &shown) { QTest::keyClick(&shown, Qt::Key_Escape); },
    };
    int round = 0;
    for (const auto &stop : stops) {
        SCOPED_TRACE(round);
        // Names carry the round number, so the second round does not collide with payees stored by
        // the first and nothing is skipped.
        QByteArray content("Payee\n");
        for (int i = 0; i < 3000; ++i)
            content += "Round " + QByteArray::number(round) + " payee " + QByteArray::number(i) + "\n";
        const QString file = folder.WriteFile(QStringLiteral("long%1.txt").arg(round), content);
        // Row count before this round, so the final progress text can be checked against the rows
        // this round added.
        const int before = payees.GetDataSet().rowCount();
        TfrmDlgImport dialog(payees, ImportPage);
        const QLabel &progress = Child<QLabel>(dialog, "lblProgress");
        QPushButton &importButton = Child<QPushButton>(dialog, "btnImport");
        const QPushButton &closeButton = Child<QPushButton>(dialog, "btnClose");
        const QPlainTextEdit &log = Child<QPlainTextEdit>(dialog, "mmResult");
        dialog.show();
        Child<QLineEdit>(dialog, "edPath").setText(file);
        QString counts, closeCaption;
        bool importEnabled = true;
        // Runs while the import is under way: the window still answers.
        QTimer::singleShot(0, &dialog, [&] {
            counts = progress.text();
            closeCaption = closeButton.text();
            importEnabled = importButton.isEnabled();
            stop(dialog);
        });
        QTest::mouseClick(&importButton, Qt::LeftButton);
        // Counts may contain group separators, for example "Read 1,234" in an English locale,
        // hence commas in the pattern; nothing is skipped because every name is new.
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^Read [0-9,]+, added [0-9,]+, skipped 0$"))
                        .match(counts)
                        .hasMatch())
            << counts.toStdString();
        EXPECT_EQ(closeCaption, QStringLiteral("&Cancel"));
        EXPECT_FALSE(importEnabled);
        // Stopped, not closed: the summary is there to read, and what was read is stored.
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(closeButton.text(), QStringLiteral("&Close"));
        EXPECT_TRUE(importButton.isEnabled());
        const QStringList result = log.toPlainText().split(QLatin1Char('\n'));
        const QRegularExpressionMatch stopped =
            QRegularExpression(QStringLiteral("^The import was stopped after record #(\\d+)\\.$"))
                .match(result.value(result.size() - 4));
        ASSERT_TRUE(stopped.hasMatch()) << log.toPlainText().toStdString();
        EXPECT_LT(stopped.captured(1).toInt(), 3000);
        EXPECT_EQ(StoredPayees().size(), payees.GetDataSet().rowCount());
        // Read and added must both equal the rows this round stored, formatted with the locale's
        // grouping, for example 1500 as "1,500" in an English locale.
        EXPECT_EQ(progress.text(), QStringLiteral("Read %1, added %1, skipped 0")
                                       .arg(QLocale().toString(payees.GetDataSet().rowCount() - before)));
        ++round;
    }
    EXPECT_TRUE(messages.isEmpty());
}

// A path to a missing file and a path to a folder both give the same message and leave the result
// box empty.
TEST_F(ListDialogs, ImportOfAMissingFileSaysSo)
{
    payees.Open();
    TfrmDlgImport dialog(payees, ImportPage);
    QLineEdit &path = Child<QLineEdit>(dialog, "edPath");
    QPushButton &importButton = Child<QPushButton>(dialog, "btnImport");
    dialog.show();
    path.setText(QDir(folder.Path()).filePath(QStringLiteral("gone.txt")));
    QTest::mouseClick(&importButton, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The data file cannot be located.")});
    // A folder is not a data file either.
    messages.clear();
    path.setText(folder.Path());
    QTest::mouseClick(&importButton, Qt::LeftButton);
    EXPECT_EQ(messages, QStringList{QStringLiteral("The data file cannot be located.")});
    EXPECT_TRUE(Child<QPlainTextEdit>(dialog, "mmResult").toPlainText().isEmpty());
}

// The third line holds a control character, so the reader stops with an error shown as a message;
// Acme, read before it, stays stored.
TEST_F(ListDialogs, AReaderErrorIsShownWithLineBreaksAndKeepsWhatWasImported)
{
    payees.Open();
    const QString file =
        folder.WriteFile(QStringLiteral("bad.txt"), "Payee\tCity\nAcme\tPune\nB\x01z\tGoa\n");
    TfrmDlgImport dialog(payees, ImportPage);
    dialog.show();
    // Blanks around the path do not stop the file from being found.
    Child<QLineEdit>(dialog, "edPath").setText(QStringLiteral("  ") + file + QStringLiteral(" "));
    QTest::mouseClick(&Child<QPushButton>(dialog, "btnImport"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    // Here the reader counts the header as record 1, so the bad line is record 3; the import log
    // in ImportWithoutAPathRunsOnTheFileThenChosen numbers data records only.
    EXPECT_EQ(messages.first(),
              QStringLiteral("TDelimitedFileReader: \nInvalid character (HexCode = 00000001). Input "
                             "file is invalid.\nRecord #: 3; Field #: 1 (both start from 1)"));
    // Line breaks in the reader's message reach the user as '\n' alone.
    EXPECT_FALSE(messages.first().contains(QLatin1Char('\r')));
    EXPECT_EQ(Child<QPlainTextEdit>(dialog, "mmResult").toPlainText(),
              QStringLiteral("Import Result:\n==============\n"));
    EXPECT_EQ(StoredPayees(), QStringList{"Acme"});
}

// The payee list reuses one import dialog object across runs and, after an import, refreshes its
// grid under the current filter.
TEST_F(ListDialogs, ThePayeeListKeepsOneImportDialogAndShowsWhatItAdded)
{
    AddPayees({QStringLiteral("Brown")});
    const QString file = folder.WriteFile(QStringLiteral("more.txt"), "Payee\nZed Traders\n");
    TfrmDlgPayeeList dialog(payees, ImportPage);
    dialog.show();
    // "zed" matches nothing yet, so Select reads Add before the import.
    Type(SearchBox(dialog), QStringLiteral("zed"));
    EXPECT_EQ(Child<QPushButton>(dialog, "btnSelect").text(), QStringLiteral("&Add"));

    TfrmDlgImport *first = nullptr;
    WhenShown<TfrmDlgImport>([&](TfrmDlgImport &shown) {
        first = &shown;
        Child<QLineEdit>(shown, "edPath").setText(file);
        QTest::mouseClick(&Child<QPushButton>(shown, "btnImport"), Qt::LeftButton);
        QTest::mouseClick(&Child<QPushButton>(shown, "btnClose"), Qt::LeftButton);
    });
    QTest::mouseClick(&Child<QPushButton>(dialog, "btnImport"), Qt::LeftButton);
    ASSERT_NE(first, nullptr);
    // After the import the grid, still filtered by "zed", shows the new payee and Select turns
    // back from Add.
    EXPECT_EQ(GridNames(dialog), QStringList{"Zed Traders"});
    EXPECT_EQ(Child<QPushButton>(dialog, "btnSelect").text(), QStringLiteral("&Select"));

    TfrmDlgImport *second = nullptr;
    WhenShown<TfrmDlgImport>([&](TfrmDlgImport &shown) {
        second = &shown;
        shown.reject();
    });
    QTest::mouseClick(&Child<QPushButton>(dialog, "btnImport"), Qt::LeftButton);
    // The second Import click shows the very same dialog object as the first.
    EXPECT_EQ(second, first);
}

// Saves pictures of the list dialogs, both editors and the import dialog, checking each picture's
// size and what it shows.
TEST_F(ListDialogs, Screenshots)
{
    AddPayees({QStringLiteral("Blacksmith"), QStringLiteral("Brown"), QStringLiteral("O'Brien"),
               QStringLiteral("Smith")});
    envelopes.Open();
    addresses.Open();
    // Shows the widget, saves its picture and hides it again; the picture must be the widget's
    // size scaled by the device pixel ratio.
    const auto save = [&](QWidget &widget, const QString &name) {
        widget.show();
        const QImage shot = SaveScreenshot(widget, name);
        EXPECT_EQ(shot.size(), widget.size() * shot.devicePixelRatio()) << name.toStdString();
        widget.hide();
        return shot;
    };
    // What the picture shows at the right end of the highlighted row's name, clear of the text.
    const auto highlightOnShot = [](const QImage &shot, const QWidget &dialog) {
        const ListGrid &grid = Grid(dialog);
        const QRect cell =
            grid.visualRect(grid.currentIndex().siblingAtColumn(TfrmDlgListBase::KeyFieldColumn));
        const QPoint at = grid.viewport()->mapTo(&dialog, QPoint(cell.right() - 3, cell.center().y()));
        return shot.pixelColor(at * shot.devicePixelRatio());
    };

    TfrmDlgPayeeList payeeList(payees, ImportPage);
    // The highlight colour is the same whether or not the grid has focus, as
    // PayeeListLooksAsDesigned checks, so it can be compared with a picture taken of a dialog that
    // has just been shown.
    const QColor highlight = Grid(payeeList).palette().color(QPalette::Highlight);
    const QPushButton &payeeSelect = Child<QPushButton>(payeeList, "btnSelect");
    QTest::keyClick(&SearchBox(payeeList), Qt::Key_Down);
    QImage shot = save(payeeList, QStringLiteral("payee-list"));
    EXPECT_EQ(payeeList.windowTitle(), QStringLiteral("Select Payee"));
    EXPECT_EQ(GridNames(payeeList), (QStringList{"Blacksmith", "Brown", "O'Brien", "Smith"}));
    EXPECT_EQ(HighlightedName(payeeList), QStringLiteral("Smith"));
    EXPECT_EQ(highlightOnShot(shot, payeeList), highlight);
    EXPECT_EQ(payeeSelect.text(), QStringLiteral("&Select"));
    // A filter matching nothing gives the empty-grid picture, with the Add caption and the empty
    // text.
    Type(SearchBox(payeeList), QStringLiteral("Nobody"));
    save(payeeList, QStringLiteral("payee-list-empty"));
    EXPECT_TRUE(GridNames(payeeList).isEmpty());
    EXPECT_EQ(Grid(payeeList).EmptyText(), QStringLiteral("<No Payee Found>"));
    EXPECT_EQ(payeeSelect.text(), QStringLiteral("&Add"));
    Type(SearchBox(payeeList), QString());

    TfrmDlgAddressList addressList(addresses);
    addressList.RefreshList();
    save(addressList, QStringLiteral("address-list"));
    EXPECT_EQ(addressList.windowTitle(), QStringLiteral("Select Address"));
    EXPECT_TRUE(GridNames(addressList).isEmpty());
    EXPECT_EQ(Child<QPushButton>(addressList, "btnSelect").text(), QStringLiteral("&Add"));
    TfrmDlgEnvelopeList envelopeList(envelopes);
    // The envelope list opens with a row already highlighted, so its highlight can be checked on
    // the picture as well.
    shot = save(envelopeList, QStringLiteral("envelope-list"));
    EXPECT_EQ(envelopeList.windowTitle(), QStringLiteral("Select Envelope"));
    EXPECT_EQ(HighlightedName(envelopeList), QStringLiteral("Envelope #10 (241 mm x 105 mm)"));
    EXPECT_EQ(highlightOnShot(shot, envelopeList), highlight);
    EXPECT_TRUE(Child<QPushButton>(envelopeList, "btnDefault").isEnabled());

    TfrmDlgAddress address(addresses);
    Child<QLineEdit>(address, "edName").setText(QStringLiteral("Head Office"));
    save(address, QStringLiteral("address-editor"));
    EXPECT_EQ(address.windowTitle(), QStringLiteral("Address"));
    // The name came filled in: the caret waits in the recipient box.
    EXPECT_EQ(address.focusWidget(), &Child<QLineEdit>(address, "edRecipient"));
    TfrmDlgEnvelope envelope(envelopes);
    Child<QLineEdit>(envelope, "edName").setText(QStringLiteral("Square"));
    QSpinBox &width = Child<QSpinBox>(envelope, "cxceWidth");
    // With the name filled in the editor starts in the width box; its text must read the value
    // just set.
    width.setValue(160);
    save(envelope, QStringLiteral("envelope-editor"));
    EXPECT_EQ(envelope.windowTitle(), QStringLiteral("Envelope"));
    EXPECT_EQ(width.text(), QStringLiteral("160"));
    EXPECT_TRUE(envelope.focusWidget() == &width || envelope.focusWidget()->parent() == &width);

    TfrmDlgImport import(payees, ImportPage);
    const QLabel &note = Child<QLabel>(import, "Label2");
    const QLabel &link = Child<QLabel>(import, "lblWeb");
    // setText fills the read-only path box, which the user can only fill through the file dialog.
    Child<QLineEdit>(import, "edPath").setText(QStringLiteral("/home/user/payees.txt"));
    Child<QPlainTextEdit>(import, "mmResult")
        .setPlainText(QStringLiteral("Import Result:\n==============\n\nTotal: 2\nImported: 2\nSkipped: 0"));
    save(import, QStringLiteral("import"));
    // The caption, the instructions' address whole and below the note that leads to it, Import
    // ready to press.
    EXPECT_EQ(import.windowTitle(), QStringLiteral("Import Payee"));
    EXPECT_EQ(link.text(), ImportPage);
    // The link must sit below the note's bottom edge, the note must be tall enough for its wrapped
    // text, and the link wide enough for its whole text.
    EXPECT_GT(link.y(), note.geometry().bottom());
    EXPECT_GE(note.height(), note.heightForWidth(note.width()));
    EXPECT_GE(link.width(), link.sizeHint().width());
    EXPECT_TRUE(Child<QPushButton>(import, "btnImport").isEnabled());
    EXPECT_EQ(Child<QPushButton>(import, "btnClose").text(), QStringLiteral("&Close"));
}

#include "ListDialogsTest.moc"
