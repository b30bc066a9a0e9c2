/*
 * Drives the wording dialog, the about dialog and the progress window with Qt's simulated keys and
 * clicks and checks what they show and return. In each wording test, WhenShown arms a handler that
 * inspects and operates the modal dialog once it is on screen, RejectLeftOver adds a fallback
 * close, and Execute then blocks until the handler closes the dialog, after which its in/out
 * arguments are checked. Message boxes are recorded instead of shown, and the about tests pin the
 * process-wide application version. The progress tests count live top-level progress windows to
 * tell a hidden window from a destroyed one, and the screenshot test compares rendered pixels.
 */
#include "FindChild.h"
#include "ModalDialogs.h"
#include "Screenshots.h"
#include "ui/MessageBoxes.h"
#include "ui/VTDlgAbout.h"
#include "ui/VTDlgProgress.h"
#include "ui/VTDlgWording.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontDatabase>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTimer>
#include <algorithm>
#include <functional>

#include <gtest/gtest.h>

namespace {

// A safety net: a dialog that a failed check left open is closed, so the test ends.
void RejectLeftOver(QDialog &dialog)
{
    // The dialog is the timer's context object, so the call is dropped if the dialog is destroyed
    // first. The visibility test leaves a dialog that a handler already closed alone, and only a
    // dialog still open after 3000 ms is rejected, which makes Execute return.
    QTimer::singleShot(3000, &dialog, [&dialog]() {
        if (dialog.isVisible())
            dialog.reject();
    });
}

void Click(QWidget &window, const char *button)
{
    // With no position given, the click lands at the centre of the named push button.
    QTest::mouseClick(&Child<QPushButton>(window, button), Qt::LeftButton);
}

// The smallest rectangle that holds every pixel in which the two images differ.
QRect DifferingArea(const QImage &a, const QImage &b)
{
    // A null QRect united with a rectangle yields that rectangle, so the first differing pixel
    // sets the area and later ones widen it. For example, differences at (3,5) and (10,2) give
    // QRect(3,2,8,4). Only the overlap of the two images is compared, so a difference in size
    // alone leaves the area empty.
    QRect area;
    for (int y = 0; y < std::min(a.height(), b.height()); ++y)
        for (int x = 0; x < std::min(a.width(), b.width()); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                area |= QRect(x, y, 1, 1);
    return area;
}

void ClickCheckBox(QCheckBox *box)
{
    // The click lands 6 px in from the left edge at mid-height, where the indicator sits in a
    // left-to-right layout, not at the centre of a possibly wide widget.
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

// One dialog is built per test and kept across every Execute call in it, which lets a test run it
// twice on the same widgets. The recorder captures this, so TearDown must clear it before messages
// is destroyed.
class WordingDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MessageBoxes::SetRecorder([this](const QString &text) { messages.append(text); });
    }
    void TearDown() override { MessageBoxes::SetRecorder({}); }

    QStringList messages;
    TfrmDlgWording dialog;
};

} // namespace

TEST_F(WordingDialog, LooksAsDesigned)
{
    // The title, labels, list entries, sizes and defaults are compared exactly, so any change to
    // the dialog's layout has to be made here too.
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wording (Experimental)"));
    EXPECT_EQ(Child<QLabel>(dialog, "lblAmountInWord").text(), QStringLiteral("Amount in Word:"));
    const QComboBox &language = Child<QComboBox>(dialog, "cbLanguage");
    ASSERT_EQ(language.count(), 2);
    EXPECT_EQ(language.itemText(0), QStringLiteral("English"));
    EXPECT_EQ(language.itemText(1), QStringLiteral("User Input"));
    EXPECT_EQ(language.currentIndex(), 0);
    EXPECT_FALSE(language.isEditable());
    const QPlainTextEdit &box = Child<QPlainTextEdit>(dialog, "mmWording");
    // The exact size is checked, not a minimum.
    EXPECT_EQ(box.size(), QSize(429, 88));
    EXPECT_EQ(box.verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(box.toPlainText().isEmpty());
    const QCheckBox &leftToRight = Child<QCheckBox>(dialog, "chkLeftToRight");
    EXPECT_EQ(leftToRight.text(), QStringLiteral("Left to Right"));
    EXPECT_TRUE(leftToRight.isChecked());
    const QPushButton &ok = Child<QPushButton>(dialog, "btnOK");
    const QPushButton &cancel = Child<QPushButton>(dialog, "btnCancel");
    EXPECT_EQ(ok.text(), QStringLiteral("&OK"));
    EXPECT_TRUE(ok.isDefault());
    EXPECT_EQ(cancel.text(), QStringLiteral("&Cancel"));
    // OK must sit on the dialog's button bar, not directly on the dialog.
    EXPECT_EQ(ok.parentWidget(), dialog.ButtonBar());
    // The buttons are drawn on the bar's white, not on the grey of a plain window.
    EXPECT_EQ(cancel.palette().color(QPalette::Window), QColor(Qt::white));
    // The dialog uses the platform's general font rather than a fixed one.
    EXPECT_EQ(dialog.font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

// What the dialog shows when it opens on the caller's values; closing it without OK leaves them
// alone.
TEST_F(WordingDialog, OpensOnTheCallersChoiceAndClosingWithoutOkKeepsIt)
{
    // Each case gives the caller's three values, how the dialog is closed without OK, and what the
    // dialog must show meanwhile.
    struct Case
    {
        const char *name;
        uint8_t mode;
        bool leftToRight;
        QString wording;
        std::function<void(TfrmDlgWording &)> close;
        // What shows: the list's choice, the box's text, the check box, whether both can be used.
        QString language, shown;
        bool checked, enabled;
    };
    // The English case passes a right-to-left flag and a leftover wording, yet the dialog must
    // still show an empty, disabled box, checked for left to right.
    const Case cases[] = {
        // English: an empty, disabled box reading left to right, whatever the caller held.
        {"English, then Cancel", 0, false, QStringLiteral("left from before"),
         [](TfrmDlgWording &d) { Click(d, "btnCancel"); }, QStringLiteral("English"), QString(), true, false},
        {"user input, then Esc", 255, false, QStringLiteral("Rupees Five Only"),
         [](TfrmDlgWording &d) { QTest::keyClick(&d, Qt::Key_Escape); }, QStringLiteral("User Input"),
         QStringLiteral("Rupees Five Only"), false, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // Execute takes these by reference and may write them, so the copies are checked
        // afterwards to prove that closing without OK changed none of them.
        uint8_t mode = c.mode;
        bool leftToRight = c.leftToRight;
        QString wording = c.wording;
        // Each observed value starts as the opposite of what is expected, so a handler that never
        // ran fails every check instead of passing by default.
        QString language, shown = QStringLiteral("?");
        bool checked = !c.checked, boxEnabled = !c.enabled, checkEnabled = !c.enabled;
        Qt::LayoutDirection direction = Qt::LayoutDirectionAuto, textDirection = Qt::LayoutDirectionAuto;
        WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
            const QPlainTextEdit &box = Child<QPlainTextEdit>(d, "mmWording");
            const QCheckBox &leftToRightBox = Child<QCheckBox>(d, "chkLeftToRight");
            language = Child<QComboBox>(d, "cbLanguage").currentText();
            shown = box.toPlainText();
            checked = leftToRightBox.isChecked();
            boxEnabled = box.isEnabled();
            checkEnabled = leftToRightBox.isEnabled();
            // Both the widget's layout direction and the document's default text direction are
            // read, because the dialog must set both.
            direction = box.layoutDirection();
            textDirection = box.document()->defaultTextOption().textDirection();
            // Cancel and Esc both close without accepting, so Execute returns false below.
            c.close(d);
        });
        RejectLeftOver(dialog);
        EXPECT_FALSE(dialog.Execute(mode, leftToRight, wording));
        EXPECT_EQ(language, c.language);
        EXPECT_EQ(shown, c.shown);
        EXPECT_EQ(checked, c.checked);
        EXPECT_EQ(boxEnabled, c.enabled);
        EXPECT_EQ(checkEnabled, c.enabled);
        // The expected direction follows the check box, not the caller's flag. In the English case
        // the caller passes false, but the box is checked, so left to right is expected.
        const Qt::LayoutDirection reading = c.checked ? Qt::LeftToRight : Qt::RightToLeft;
        EXPECT_EQ(direction, reading);
        EXPECT_EQ(textDirection, reading);
        EXPECT_EQ(mode, c.mode);
        EXPECT_EQ(leftToRight, c.leftToRight);
        EXPECT_EQ(wording, c.wording);
    }
}

// Mode 7 opens in User Input, and OK hands it back normalised to 255, with the nonblank wording
// returned unchanged.
TEST_F(WordingDialog, AnyNonZeroModeCountsAsUserInput)
{
    uint8_t mode = 7;
    bool leftToRight = true;
    QString wording = QStringLiteral("Seven");
    // The handler only presses OK; the question is what OK writes into mode.
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) { Click(d, "btnOK"); });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_EQ(mode, 255);
    EXPECT_EQ(wording, QStringLiteral("Seven"));
}

TEST_F(WordingDialog, TypedLinesComeBackAsOneLine)
{
    uint8_t mode = 0;
    bool leftToRight = true;
    QString wording;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        QPlainTextEdit &box = Child<QPlainTextEdit>(d, "mmWording");
        // Down moves the list from English at index 0 to User Input at index 1, which enables the
        // box; the typed keys are sent to the box directly, whatever has focus.
        QTest::keyClick(&Child<QComboBox>(d, "cbLanguage"), Qt::Key_Down);
        QTest::keyClicks(&box, QStringLiteral("Rupees One Lakh "));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("Only"));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("Exactly"));
        Click(d, "btnOK");
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_EQ(mode, 255);
    // Each line break becomes one blank; the line that ended in a space keeps it as well.
    EXPECT_EQ(wording, QStringLiteral("Rupees One Lakh  Only Exactly"));
    // The direction the caller passed comes back unchanged when the check box is not touched.
    EXPECT_TRUE(leftToRight);
    EXPECT_TRUE(messages.isEmpty());
}

// Switching to English disables the box and the check box at once, and OK then returns mode 0
// without checking the wording the box still holds.
TEST_F(WordingDialog, EnglishOnOkReturnsModeZeroWhateverTheBoxHolds)
{
    uint8_t mode = 255;
    bool leftToRight = true;
    QString wording = QStringLiteral("Rupees Ten Only");
    bool disabledAfterSwitch = false;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        // Up moves the list from User Input at index 1 to English at index 0.
        QTest::keyClick(&Child<QComboBox>(d, "cbLanguage"), Qt::Key_Up);
        // Read right after the switch, before OK, so the test requires the widgets to be disabled
        // at once and not only when the dialog closes.
        disabledAfterSwitch = !Child<QPlainTextEdit>(d, "mmWording").isEnabled() &&
                              !Child<QCheckBox>(d, "chkLeftToRight").isEnabled();
        Click(d, "btnOK");
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_TRUE(disabledAfterSwitch);
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(messages.isEmpty());
}

// In English an empty box is accepted, and no refusal message appears.
TEST_F(WordingDialog, EnglishWithAnEmptyBoxNeedsNoWording)
{
    uint8_t mode = 0;
    bool leftToRight = true;
    QString wording;
    WhenShown<TfrmDlgWording>(
        [&](TfrmDlgWording &d) { QTest::keyClick(&Child<QComboBox>(d, "cbLanguage"), Qt::Key_Return); });
    RejectLeftOver(dialog);
    // Enter presses the default button.
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(messages.isEmpty());
}

// Whitespace that spans lines counts as empty: the box ends up holding three spaces, a line break
// and two spaces, which OK refuses with a message while the dialog stays open.
TEST_F(WordingDialog, SpacesOnlyAreRefusedAndTheDialogStays)
{
    uint8_t mode = 255;
    bool leftToRight = true;
    QString wording = QStringLiteral("x");
    bool stayed = false;
    bool focusInBox = false;
    QStringList seenAtRefusal;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        QPlainTextEdit &box = Child<QPlainTextEdit>(d, "mmWording");
        Child<QPushButton>(d, "btnOK").setFocus();
        box.selectAll();
        // selectAll makes the typed spaces replace the caller's "x".
        QTest::keyClicks(&box, QStringLiteral("   "));
        QTest::keyClick(&box, Qt::Key_Return);
        QTest::keyClicks(&box, QStringLiteral("  "));
        // Focus is moved to OK before the click, so focusInBox can only be true if the refusal
        // itself moves the focus back into the box.
        Child<QPushButton>(d, "btnOK").setFocus();
        Click(d, "btnOK");
        // The messages are copied here, at the refusal, so that the check after Execute can tell
        // the first message from any later one.
        seenAtRefusal = messages;
        stayed = d.isVisible();
        focusInBox = d.focusWidget() == &box;
        // Now a real wording: the same dialog accepts it.
        box.selectAll();
        QTest::keyClicks(&box, QStringLiteral("Rupees Two Only"));
        Click(d, "btnOK");
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    ASSERT_EQ(seenAtRefusal.size(), 1);
    EXPECT_EQ(seenAtRefusal.first(), QStringLiteral("Please enter your user input wording."));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusInBox);
    // Still one message: the accepted wording raised none.
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(mode, 255);
    EXPECT_EQ(wording, QStringLiteral("Rupees Two Only"));
}

// Clicking the check box flips the box's text to right to left and right alignment at once, while
// the dialog is open, and OK returns false for leftToRight.
TEST_F(WordingDialog, UncheckingShowsRightToLeftAtOnceAndReturnsIt)
{
    uint8_t mode = 255;
    bool leftToRight = true;
    QString wording = QStringLiteral("abc");
    Qt::LayoutDirection before = Qt::RightToLeft, after = Qt::LeftToRight;
    Qt::Alignment alignment;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        QPlainTextEdit &box = Child<QPlainTextEdit>(d, "mmWording");
        // The document's default text direction is read before and after the click, so both states
        // come from the same open dialog.
        before = box.document()->defaultTextOption().textDirection();
        ClickCheckBox(&Child<QCheckBox>(d, "chkLeftToRight"));
        after = box.document()->defaultTextOption().textDirection();
        alignment = box.document()->defaultTextOption().alignment();
        Click(d, "btnOK");
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_EQ(before, Qt::LeftToRight);
    EXPECT_EQ(after, Qt::RightToLeft);
    // Only the AlignRight bit is tested, so other alignment flags may be set alongside it.
    EXPECT_TRUE(alignment & Qt::AlignRight);
    // Read on the fixture's dialog after Execute returned, so the widget keeps the direction the
    // user chose after closing.
    EXPECT_EQ(Child<QPlainTextEdit>(dialog, "mmWording").layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(leftToRight);
    EXPECT_EQ(mode, 255);
    EXPECT_EQ(wording, QStringLiteral("abc"));
}

// Opening the same dialog again must reset everything from the earlier run. The first run ends in
// User Input, right to left, with " typed" appended; the second opens in English and must show an
// empty, disabled box, checked for left to right, with no undo history.
TEST_F(WordingDialog, TheKeptDialogShowsNothingOfAnEarlierRun)
{
    uint8_t mode = 255;
    bool leftToRight = false;
    QString wording = QStringLiteral("first run");
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        // The typed text is appended to the caller's wording, so the first run ends holding "first
        // run typed".
        QTest::keyClicks(&Child<QPlainTextEdit>(d, "mmWording"), QStringLiteral(" typed"));
        Click(d, "btnOK");
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    // The first run's unchecked, right-to-left state is confirmed before the second run checks
    // that it does not carry over.
    EXPECT_FALSE(leftToRight);

    // The caller went back to English; the second run must not show the first one's wording or
    // direction, although the widgets are the same.
    uint8_t mode2 = 0;
    bool leftToRight2 = false;
    QString wording2;
    QString shown = QStringLiteral("?");
    bool checked = false, enabled = true;
    Qt::LayoutDirection textDirection = Qt::RightToLeft;
    bool undoable = true;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        QPlainTextEdit &box = Child<QPlainTextEdit>(d, "mmWording");
        shown = box.toPlainText();
        checked = Child<QCheckBox>(d, "chkLeftToRight").isChecked();
        enabled = box.isEnabled();
        textDirection = box.document()->defaultTextOption().textDirection();
        // Undo must be unavailable as well, so a reset that left the first run's typing undoable
        // fails even though the box shows nothing.
        undoable = box.document()->isUndoAvailable();
        Click(d, "btnCancel");
    });
    RejectLeftOver(dialog);
    EXPECT_FALSE(dialog.Execute(mode2, leftToRight2, wording2));
    EXPECT_TRUE(shown.isEmpty()) << shown.toStdString();
    EXPECT_TRUE(checked);
    EXPECT_FALSE(enabled);
    EXPECT_EQ(textDirection, Qt::LeftToRight);
    EXPECT_FALSE(undoable);
}

// The user's own wording is typed straight away: the keyboard is in its box when the dialog opens
// on it, and as soon as "User Input" is chosen in the list.
TEST_F(WordingDialog, TypingGoesIntoTheWordingBoxInUserInputMode)
{
    // Each case reaches User Input in a different way and then types " Only" wherever the keyboard
    // focus is, so the text reaches the box only if focus is already there.
    struct Case
    {
        const char *name;
        uint8_t mode;
        QString wording;
        std::function<void(TfrmDlgWording &)> choose; // what the user does before typing
        QString returned;
    };
    // Opening on 255 appends to the caller's "Rupees Five". The two cases that start in English
    // begin empty, so " Only" comes back with its leading space.
    const QList<Case> cases = {
        {"opened on user input", 255, QStringLiteral("Rupees Five"), [](TfrmDlgWording &) {},
         QStringLiteral("Rupees Five Only")},
        {"user input chosen with the keyboard", 0, QString(),
         [](TfrmDlgWording &d) { QTest::keyClick(&Child<QComboBox>(d, "cbLanguage"), Qt::Key_Down); },
         QStringLiteral(" Only")},
        {"user input chosen from the list", 0, QString(),
         [](TfrmDlgWording &d) {
             QComboBox &language = Child<QComboBox>(d, "cbLanguage");
             // The popup is opened and row 1 is clicked in the view's viewport, a mouse path that
             // is separate from the keyboard case.
             language.showPopup();
             QAbstractItemView *list = language.view();
             QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                               list->visualRect(list->model()->index(1, 0)).center());
         },
         QStringLiteral(" Only")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        uint8_t mode = c.mode;
        bool leftToRight = true;
        QString wording = c.wording;
        WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
            c.choose(d);
            // QApplication::focusWidget() is the widget that has focus at this moment, so the keys
            // follow focus instead of being sent to the box.
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Only"));
            Click(d, "btnOK");
        });
        RejectLeftOver(dialog);
        ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
        EXPECT_EQ(mode, 255);
        EXPECT_EQ(wording, c.returned);
        // No message: " Only" is not spaces only, so OK accepts it.
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

// The application version is process-wide, so it is saved in SetUp and put back in TearDown,
// leaving other tests unaffected.
class AboutDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        savedVersion = QCoreApplication::applicationVersion();
        // What the program sets at start-up from the project version.
        QCoreApplication::setApplicationVersion(QStringLiteral("31.4"));
    }
    void TearDown() override { QCoreApplication::setApplicationVersion(savedVersion); }

    QString savedVersion;
};

} // namespace

// The product label joins the product name and the version set in SetUp with one space.
TEST_F(AboutDialog, ShowsTheProductNameWithTheVersion)
{
    TfrmDlgAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vantrel Cheque Writer"));
    EXPECT_EQ(Child<QLabel>(about, "lblProduct").text(), QStringLiteral("Vantrel ® Cheque Writer 31.4"));
    EXPECT_EQ(about.size(), QSize(409, 161));
    // The body uses the base dialog's light blue.
    EXPECT_EQ(about.palette().color(QPalette::Window), TfrmVTBaseDlg::LightBlue());
    EXPECT_EQ(about.font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

// The three notices must stack from top to bottom above the button bar, and each label must be at
// least as wide as its text needs, so no text is clipped.
TEST_F(AboutDialog, ShowsTheRightsNoticeAboveTheProduct)
{
    TfrmDlgAbout about;
    const QLabel &copyright = Child<QLabel>(about, "lblCopyright");
    const QLabel &reserved = Child<QLabel>(about, "lblReserved");
    const QLabel &product = Child<QLabel>(about, "lblProduct");
    EXPECT_FALSE(copyright.text().isEmpty());
    EXPECT_FALSE(reserved.text().isEmpty());
    EXPECT_LT(copyright.y(), reserved.y());
    EXPECT_LT(reserved.y(), product.y());
    // ButtonBarHeight from the base dialog marks where the bar begins, measured from the bottom.
    EXPECT_LE(product.geometry().bottom(), about.height() - TfrmVTBaseDlg::ButtonBarHeight);
    for (const QLabel *label : {&copyright, &reserved, &product})
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    const QPushButton &ok = Child<QPushButton>(about, "btnOK");
    EXPECT_TRUE(ok.isDefault());
    EXPECT_EQ(ok.parentWidget()->y(), about.height() - TfrmVTBaseDlg::ButtonBarHeight);
    // The bar spans the whole width at the bottom of the dialog.
    EXPECT_EQ(ok.parentWidget()->width(), about.width());
}

// ProductText reads the version each time it is called. With an empty version, the text ends at
// the product name, without a trailing space.
TEST_F(AboutDialog, FollowsTheApplicationsVersion)
{
    QCoreApplication::setApplicationVersion(QStringLiteral("32.0"));
    EXPECT_EQ(TfrmDlgAbout::ProductText(), QStringLiteral("Vantrel ® Cheque Writer 32.0"));
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(TfrmDlgAbout::ProductText(), QStringLiteral("Vantrel ® Cheque Writer"));
}

TEST_F(AboutDialog, OkIsTheDefaultButtonAndClosesWithOk)
{
    TfrmDlgAbout about;
    EXPECT_EQ(Child<QPushButton>(about, "btnOK").text(), QStringLiteral("&OK"));
    // Return on the dialog presses the default OK button, so exec returns Accepted.
    WhenShown<TfrmDlgAbout>([](TfrmDlgAbout &d) { QTest::keyClick(&d, Qt::Key_Return); });
    RejectLeftOver(about);
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

// ---------------------------------------------------------------------------------------------

namespace {

// Only windows that are both progress windows and visible count.
int VisibleProgressWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmDlgProgress *>(widget) && widget->isVisible())
            ++count;
    return count;
}

// Hidden windows count too, so after a close the count shows whether the window was destroyed and
// not merely hidden.
int ProgressWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmDlgProgress *>(widget))
            ++count;
    return count;
}

} // namespace

// The window has no frame and a fixed geometry, and its panel fills it exactly.
TEST(ProgressWindow, IsABorderlessWindowOfFixedSize)
{
    TfrmDlgProgress window;
    EXPECT_EQ(window.size(), QSize(249, 108));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    const QLabel &message = Child<QLabel>(window, "lblMsg");
    const QProgressBar &bar = Child<QProgressBar>(window, "pbMain");
    EXPECT_EQ(message.width(), 208);
    EXPECT_TRUE(message.alignment() & Qt::AlignHCenter);
    EXPECT_EQ(bar.size(), QSize(208, 17));
    EXPECT_LT(message.y(), bar.y());
    EXPECT_EQ(Child<QFrame>(window, "pnlMain").geometry(), QRect(0, 0, 249, 108));
    EXPECT_EQ(window.font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

// Setup sets the text and maximum and resets the value to 0. Step adds one and stops at the
// maximum: with a maximum of 3, the fourth Step leaves the value at 3.
TEST(ProgressWindow, BarAndLabelFollowSetupAndStep)
{
    TfrmDlgProgress window;
    const QLabel &message = Child<QLabel>(window, "lblMsg");
    const QProgressBar &bar = Child<QProgressBar>(window, "pbMain");
    window.Setup(QStringLiteral("Upgrading..."), 3);
    EXPECT_EQ(message.text(), QStringLiteral("Upgrading..."));
    EXPECT_EQ(bar.maximum(), 3);
    EXPECT_EQ(bar.value(), 0);
    window.Step();
    EXPECT_EQ(bar.value(), 1);
    window.Step();
    window.Step();
    EXPECT_EQ(bar.value(), 3);
    // More steps than announced leave the bar full rather than starting it over.
    window.Step();
    EXPECT_EQ(bar.value(), 3);

    // A second Setup starts afresh.
    window.Setup(QStringLiteral("Setting up..."), 10);
    EXPECT_EQ(message.text(), QStringLiteral("Setting up..."));
    EXPECT_EQ(bar.maximum(), 10);
    EXPECT_EQ(bar.value(), 0);
}

TEST(ProgressWindow, SteppingFillsTheShownBar)
{
    TfrmDlgProgress window;
    window.Setup(QStringLiteral("Setting up..."), 2);
    window.show();
    // Pending events are processed so the shown bar is laid out and painted in its empty state
    // before the first grab.
    QCoreApplication::processEvents();
    const QImage empty = Child<QProgressBar>(window, "pbMain").grab().toImage();
    window.Step();
    window.Step();
    const QImage full = Child<QProgressBar>(window, "pbMain").grab().toImage();
    // Two steps of two fill the bar, so the two grabs must differ.
    EXPECT_NE(empty, full);
    window.close();
}

// The sink creates its window on ShowProgress and destroys it on CloseProgress. Counts are
// compared with the number before the test, so windows left elsewhere in the process don't disturb
// them.
TEST(ProgressWindow, SinkShowsStepsAndClosesOneWindow)
{
    const int before = ProgressWindows();
    ProgressWindow progress;
    EXPECT_EQ(progress.Window(), nullptr);

    progress.ShowProgress(4, QStringLiteral("Setting up..."));
    ASSERT_NE(progress.Window(), nullptr);
    EXPECT_TRUE(progress.Window()->isVisible());
    // The window is not modal, so work can continue while it shows.
    EXPECT_FALSE(progress.Window()->isModal());
    const QLabel &message = Child<QLabel>(*progress.Window(), "lblMsg");
    const QProgressBar &bar = Child<QProgressBar>(*progress.Window(), "pbMain");
    EXPECT_EQ(message.text(), QStringLiteral("Setting up..."));
    EXPECT_EQ(bar.maximum(), 4);
    EXPECT_EQ(bar.value(), 0);
    EXPECT_EQ(VisibleProgressWindows(), 1);

    progress.StepProgress();
    progress.StepProgress();
    EXPECT_EQ(bar.value(), 2);

    progress.CloseProgress();
    EXPECT_EQ(progress.Window(), nullptr);
    EXPECT_EQ(VisibleProgressWindows(), 0);
    // The count falls back at once after CloseProgress, so the window must be gone, not just
    // hidden.
    EXPECT_EQ(ProgressWindows(), before);
}

// A second ShowProgress replaces the window rather than adding one: the step already taken is
// dropped, and the new window starts at 0 with the new text.
TEST(ProgressWindow, ASecondShowReplacesTheFirstWindow)
{
    const int before = ProgressWindows();
    ProgressWindow progress;
    progress.ShowProgress(2, QStringLiteral("Setting up..."));
    progress.StepProgress();
    progress.ShowProgress(5, QStringLiteral("Upgrading..."));
    EXPECT_EQ(VisibleProgressWindows(), 1);
    EXPECT_EQ(ProgressWindows(), before + 1);
    EXPECT_EQ(Child<QLabel>(*progress.Window(), "lblMsg").text(), QStringLiteral("Upgrading..."));
    EXPECT_EQ(Child<QProgressBar>(*progress.Window(), "pbMain").value(), 0);
    progress.CloseProgress();
    EXPECT_EQ(ProgressWindows(), before);
}

// Stepping and closing with no window are no-ops. A sink destroyed with its window still open
// takes the window with it.
TEST(ProgressWindow, StepAndCloseWithoutAWindowDoNothing)
{
    ProgressWindow progress;
    progress.StepProgress();
    progress.CloseProgress();
    EXPECT_EQ(progress.Window(), nullptr);
    // And a window left open goes with its sink.
    const int before = ProgressWindows();
    {
        ProgressWindow scoped;
        scoped.ShowProgress(1, QStringLiteral("Upgrading..."));
        EXPECT_EQ(ProgressWindows(), before + 1);
    }
    EXPECT_EQ(ProgressWindows(), before);
}

// ---------------------------------------------------------------------------------------------

TEST(WordingDialogsScreenshot, EachDialogRendersToPng)
{
    // A plain TEST has no fixture, so the version is saved and restored by hand around the
    // screenshots.
    const QString savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("31.4"));

    TfrmDlgWording wording;
    uint8_t mode = 255;
    bool leftToRight = true;
    QString text = QStringLiteral("Rupees One Lakh Twenty Thousand Five Hundred and Paise Fifty Only");
    QImage ltr, rtl;
    QString language, shown;
    bool checkedBefore = false, checkedAfter = true;
    QRect directionShows; // the text box and the check box
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        const QPlainTextEdit &box = Child<QPlainTextEdit>(d, "mmWording");
        QCheckBox &leftToRightBox = Child<QCheckBox>(d, "chkLeftToRight");
        language = Child<QComboBox>(d, "cbLanguage").currentText();
        shown = box.toPlainText();
        // The union of the box and the check box, in dialog coordinates, is the only area that may
        // change when the direction flips.
        directionShows = box.geometry().united(leftToRightBox.geometry());
        ltr = SaveScreenshot(d, QStringLiteral("wording-ltr"));
        checkedBefore = leftToRightBox.isChecked();
        // Unchecking flips the direction between the two screenshots of the same open dialog.
        ClickCheckBox(&leftToRightBox);
        rtl = SaveScreenshot(d, QStringLiteral("wording-rtl"));
        checkedAfter = leftToRightBox.isChecked();
        Click(d, "btnCancel");
    });
    RejectLeftOver(wording);
    wording.Execute(mode, leftToRight, text);
    ASSERT_FALSE(ltr.isNull());
    ASSERT_FALSE(rtl.isNull());
    // Screenshots are taken in device pixels, so the expected size is the dialog's logical size
    // times the pixel ratio.
    EXPECT_EQ(ltr.size(), QSize(453, 210) * ltr.devicePixelRatio());
    EXPECT_EQ(language, QStringLiteral("User Input"));
    EXPECT_EQ(shown, text);
    EXPECT_TRUE(checkedBefore);
    EXPECT_FALSE(checkedAfter);
    // Only the text box and the check box change with the direction.
    const QRect changed = DifferingArea(ltr, rtl);
    EXPECT_FALSE(changed.isEmpty());
    const qreal ratio = ltr.devicePixelRatio();
    EXPECT_TRUE(QRect(directionShows.topLeft() * ratio, directionShows.size() * ratio).contains(changed));

    // A second run on the same dialog, in English with an empty wording, for the English
    // screenshot.
    uint8_t english = 0;
    QString none;
    QImage englishShot;
    bool englishShown = false, boxDisabledAndEmpty = false;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        englishShot = SaveScreenshot(d, QStringLiteral("wording-english"));
        const QPlainTextEdit &box = Child<QPlainTextEdit>(d, "mmWording");
        englishShown = Child<QComboBox>(d, "cbLanguage").currentText() == QStringLiteral("English");
        boxDisabledAndEmpty = !box.isEnabled() && box.toPlainText().isEmpty();
        Click(d, "btnCancel");
    });
    RejectLeftOver(wording);
    // The handler cancels, so the return value is not checked here.
    wording.Execute(english, leftToRight, none);
    ASSERT_FALSE(englishShot.isNull());
    EXPECT_TRUE(englishShown);
    EXPECT_TRUE(boxDisabledAndEmpty);

    TfrmDlgAbout about;
    about.show();
    const QImage aboutShot = SaveScreenshot(about, QStringLiteral("about"));
    about.close();
    // The about screenshot must match the dialog's fixed 409x161 size, times the pixel ratio.
    EXPECT_EQ(aboutShot.size(), QSize(409, 161) * aboutShot.devicePixelRatio());
    // The body is light blue and the bar white.
    EXPECT_EQ(aboutShot.pixelColor(4, 4), TfrmVTBaseDlg::LightBlue());
    // The second pixel is 4 px above the bottom edge, inside the white button bar.
    EXPECT_EQ(aboutShot.pixelColor(4, 161 - 4), QColor(Qt::white));

    ProgressWindow progress;
    progress.ShowProgress(4, QStringLiteral("Upgrading..."));
    progress.StepProgress();
    progress.StepProgress();
    const QImage progressShot = SaveScreenshot(*progress.Window(), QStringLiteral("progress"));
    EXPECT_EQ(progressShot.size(), QSize(249, 108) * progressShot.devicePixelRatio());
    EXPECT_EQ(Child<QLabel>(*progress.Window(), "lblMsg").text(), QStringLiteral("Upgrading..."));
    // Two steps of four: the bar is filled on its left half, and empty alike on its right half.
    const QProgressBar &bar = Child<QProgressBar>(*progress.Window(), "pbMain");
    // The bar's rectangle is mapped into window coordinates so that the screenshot can be sampled
    // at it.
    const QRect barAt(bar.mapTo(progress.Window(), QPoint()), bar.size());
    // Samples the bar's middle row at a fraction of its width, scaled to device pixels. If the bar
    // started at x 20 and were 208 wide, 0.25 would give x 72 and 0.75 x 176.
    const auto barPixel = [&](double across) {
        const qreal ratio = progressShot.devicePixelRatio();
        return progressShot.pixelColor(
            QPointF(barAt.left() + barAt.width() * across, barAt.center().y()).toPoint() * ratio);
    };
    EXPECT_NE(barPixel(0.25), barPixel(0.75));
    // Both points lie in the empty half, so equal colours show that the empty half is drawn
    // evenly.
    EXPECT_EQ(barPixel(0.65), barPixel(0.85));
    progress.CloseProgress();

    QCoreApplication::setApplicationVersion(savedVersion);
}
