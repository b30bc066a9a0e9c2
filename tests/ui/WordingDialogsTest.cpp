#include "FindChild.h"
#include "Screenshots.h"
#include "ui/VTDlgAbout.h"
#include "ui/VTDlgProgress.h"
#include "ui/VTDlgWording.h"
#include "ui/VTMessages.h"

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
#include <functional>
#include "ModalDialogs.h"

#include <gtest/gtest.h>

namespace {

// A safety net: a dialog that a failed check left open is closed, so the test ends.
void RejectLeftOver(QDialog &dialog)
{
    QTimer::singleShot(3000, &dialog, [&dialog]() {
        if (dialog.isVisible())
            dialog.reject();
    });
}

void ClickCheckBox(QCheckBox *box)
{
    QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(6, box->height() / 2));
}

class WordingDialog : public ::testing::Test
{
protected:
    void SetUp() override
    {
        VTMessages::SetRecorder([this](const QString &text) { messages.append(text); });
    }
    void TearDown() override { VTMessages::SetRecorder({}); }

    QStringList messages;
    TfrmDlgWording dialog;
};

} // namespace

TEST_F(WordingDialog, LooksAsDesigned)
{
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Wording (Experimental)"));
    EXPECT_EQ(dialog.lblAmountInWord->text(), QStringLiteral("Amount in Word:"));
    ASSERT_EQ(dialog.cbLanguage->count(), 2);
    EXPECT_EQ(dialog.cbLanguage->itemText(0), QStringLiteral("English"));
    EXPECT_EQ(dialog.cbLanguage->itemText(1), QStringLiteral("User Input"));
    EXPECT_EQ(dialog.cbLanguage->currentIndex(), 0);
    EXPECT_FALSE(dialog.cbLanguage->isEditable());
    EXPECT_EQ(dialog.mmWording->size(), QSize(429, 88));
    EXPECT_EQ(dialog.mmWording->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_TRUE(dialog.mmWording->toPlainText().isEmpty());
    EXPECT_EQ(dialog.chkLeftToRight->text(), QStringLiteral("Left to Right"));
    EXPECT_TRUE(dialog.chkLeftToRight->isChecked());
    EXPECT_EQ(dialog.btnOK->text(), QStringLiteral("&OK"));
    EXPECT_TRUE(dialog.btnOK->isDefault());
    EXPECT_EQ(dialog.btnCancel->text(), QStringLiteral("&Cancel"));
    EXPECT_EQ(dialog.btnOK->parentWidget(), dialog.ButtonBar());
    EXPECT_EQ(dialog.font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

TEST_F(WordingDialog, EnglishModeOpensWithEmptyDisabledBoxAndLeftToRight)
{
    uint8_t mode = 0;
    bool leftToRight = false;
    QString wording = QStringLiteral("left from before");
    bool english = false, empty = false, checked = false, boxEnabled = true, checkEnabled = true;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        english = d.cbLanguage->currentText() == QStringLiteral("English");
        empty = d.mmWording->toPlainText().isEmpty();
        checked = d.chkLeftToRight->isChecked();
        boxEnabled = d.mmWording->isEnabled();
        checkEnabled = d.chkLeftToRight->isEnabled();
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    });
    RejectLeftOver(dialog);
    EXPECT_FALSE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_TRUE(english);
    EXPECT_TRUE(empty);
    EXPECT_TRUE(checked);
    EXPECT_FALSE(boxEnabled);
    EXPECT_FALSE(checkEnabled);
    // Cancel leaves the caller's values alone.
    EXPECT_EQ(mode, 0);
    EXPECT_FALSE(leftToRight);
    EXPECT_EQ(wording, QStringLiteral("left from before"));
}

TEST_F(WordingDialog, UserInputOpensWithTheCallersWordingAndDirection)
{
    uint8_t mode = 255;
    bool leftToRight = false;
    QString wording = QStringLiteral("Rupees Five Only");
    QString shown;
    bool userInput = false, unchecked = false, enabled = false;
    Qt::LayoutDirection direction = Qt::LeftToRight;
    Qt::LayoutDirection textDirection = Qt::LeftToRight;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        userInput = d.cbLanguage->currentText() == QStringLiteral("User Input");
        shown = d.mmWording->toPlainText();
        unchecked = !d.chkLeftToRight->isChecked();
        enabled = d.mmWording->isEnabled() && d.chkLeftToRight->isEnabled();
        direction = d.mmWording->layoutDirection();
        textDirection = d.mmWording->document()->defaultTextOption().textDirection();
        QTest::keyClick(&d, Qt::Key_Escape);
    });
    RejectLeftOver(dialog);
    EXPECT_FALSE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_TRUE(userInput);
    EXPECT_EQ(shown, QStringLiteral("Rupees Five Only"));
    EXPECT_TRUE(unchecked);
    EXPECT_TRUE(enabled);
    EXPECT_EQ(direction, Qt::RightToLeft);
    EXPECT_EQ(textDirection, Qt::RightToLeft);
    // Esc, like Cancel, keeps what the caller had.
    EXPECT_EQ(mode, 255);
    EXPECT_FALSE(leftToRight);
    EXPECT_EQ(wording, QStringLiteral("Rupees Five Only"));
}

TEST_F(WordingDialog, AnyNonZeroModeCountsAsUserInput)
{
    uint8_t mode = 7;
    bool leftToRight = true;
    QString wording = QStringLiteral("Seven");
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) { QTest::mouseClick(d.btnOK, Qt::LeftButton); });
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
        QTest::keyClick(d.cbLanguage, Qt::Key_Down);
        QTest::keyClicks(d.mmWording, QStringLiteral("Rupees One Lakh "));
        QTest::keyClick(d.mmWording, Qt::Key_Return);
        QTest::keyClicks(d.mmWording, QStringLiteral("Only"));
        QTest::keyClick(d.mmWording, Qt::Key_Return);
        QTest::keyClicks(d.mmWording, QStringLiteral("Exactly"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_EQ(mode, 255);
    // Each line break becomes one blank; the line that ended in a space keeps it as well.
    EXPECT_EQ(wording, QStringLiteral("Rupees One Lakh  Only Exactly"));
    EXPECT_TRUE(leftToRight);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WordingDialog, EnglishOnOkReturnsModeZeroWhateverTheBoxHolds)
{
    uint8_t mode = 255;
    bool leftToRight = true;
    QString wording = QStringLiteral("Rupees Ten Only");
    bool disabledAfterSwitch = false;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        QTest::keyClick(d.cbLanguage, Qt::Key_Up);
        disabledAfterSwitch = !d.mmWording->isEnabled() && !d.chkLeftToRight->isEnabled();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_TRUE(disabledAfterSwitch);
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WordingDialog, EnglishWithAnEmptyBoxNeedsNoWording)
{
    uint8_t mode = 0;
    bool leftToRight = true;
    QString wording;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) { QTest::keyClick(d.cbLanguage, Qt::Key_Return); });
    RejectLeftOver(dialog);
    // Enter presses the default button.
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_EQ(mode, 0);
    EXPECT_TRUE(messages.isEmpty());
}

TEST_F(WordingDialog, SpacesOnlyAreRefusedAndTheDialogStays)
{
    uint8_t mode = 255;
    bool leftToRight = true;
    QString wording = QStringLiteral("x");
    bool stayed = false;
    bool focusInBox = false;
    QStringList seenAtRefusal;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        d.btnOK->setFocus();
        d.mmWording->selectAll();
        QTest::keyClicks(d.mmWording, QStringLiteral("   "));
        QTest::keyClick(d.mmWording, Qt::Key_Return);
        QTest::keyClicks(d.mmWording, QStringLiteral("  "));
        d.btnOK->setFocus();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
        seenAtRefusal = messages;
        stayed = d.isVisible();
        focusInBox = d.focusWidget() == d.mmWording;
        // Now a real wording: the same dialog accepts it.
        d.mmWording->selectAll();
        QTest::keyClicks(d.mmWording, QStringLiteral("Rupees Two Only"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    ASSERT_EQ(seenAtRefusal.size(), 1);
    EXPECT_EQ(seenAtRefusal.first(), QStringLiteral("Please enter your user input wording."));
    EXPECT_TRUE(stayed);
    EXPECT_TRUE(focusInBox);
    EXPECT_EQ(messages.size(), 1);
    EXPECT_EQ(mode, 255);
    EXPECT_EQ(wording, QStringLiteral("Rupees Two Only"));
}

TEST_F(WordingDialog, UncheckingShowsRightToLeftAtOnceAndReturnsIt)
{
    uint8_t mode = 255;
    bool leftToRight = true;
    QString wording = QStringLiteral("abc");
    Qt::LayoutDirection before = Qt::RightToLeft, after = Qt::LeftToRight;
    Qt::Alignment alignment;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        before = d.mmWording->document()->defaultTextOption().textDirection();
        ClickCheckBox(d.chkLeftToRight);
        after = d.mmWording->document()->defaultTextOption().textDirection();
        alignment = d.mmWording->document()->defaultTextOption().alignment();
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
    EXPECT_EQ(before, Qt::LeftToRight);
    EXPECT_EQ(after, Qt::RightToLeft);
    EXPECT_TRUE(alignment & Qt::AlignRight);
    EXPECT_EQ(dialog.mmWording->layoutDirection(), Qt::RightToLeft);
    EXPECT_FALSE(leftToRight);
    EXPECT_EQ(mode, 255);
    EXPECT_EQ(wording, QStringLiteral("abc"));
}

TEST_F(WordingDialog, TheKeptDialogShowsNothingOfAnEarlierRun)
{
    uint8_t mode = 255;
    bool leftToRight = false;
    QString wording = QStringLiteral("first run");
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        QTest::keyClicks(d.mmWording, QStringLiteral(" typed"));
        QTest::mouseClick(d.btnOK, Qt::LeftButton);
    });
    RejectLeftOver(dialog);
    ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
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
        shown = d.mmWording->toPlainText();
        checked = d.chkLeftToRight->isChecked();
        enabled = d.mmWording->isEnabled();
        textDirection = d.mmWording->document()->defaultTextOption().textDirection();
        undoable = d.mmWording->document()->isUndoAvailable();
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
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
    struct Case
    {
        const char *name;
        uint8_t mode;
        QString wording;
        std::function<void(TfrmDlgWording &)> choose; // what the user does before typing
        QString returned;
    };
    const QList<Case> cases = {
        {"opened on user input", 255, QStringLiteral("Rupees Five"), [](TfrmDlgWording &) {},
         QStringLiteral("Rupees Five Only")},
        {"user input chosen with the keyboard", 0, QString(),
         [](TfrmDlgWording &d) { QTest::keyClick(d.cbLanguage, Qt::Key_Down); }, QStringLiteral(" Only")},
        {"user input chosen from the list", 0, QString(),
         [](TfrmDlgWording &d) {
             d.cbLanguage->showPopup();
             QAbstractItemView *list = d.cbLanguage->view();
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
            QTest::keyClicks(QApplication::focusWidget(), QStringLiteral(" Only"));
            QTest::mouseClick(d.btnOK, Qt::LeftButton);
        });
        RejectLeftOver(dialog);
        ASSERT_TRUE(dialog.Execute(mode, leftToRight, wording));
        EXPECT_EQ(mode, 255);
        EXPECT_EQ(wording, c.returned);
        EXPECT_TRUE(messages.isEmpty()) << messages.join('\n').toStdString();
    }
}

// ---------------------------------------------------------------------------------------------

namespace {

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

TEST_F(AboutDialog, ShowsTheProductNameWithTheVersion)
{
    TfrmDlgAbout about;
    EXPECT_EQ(about.windowTitle(), QStringLiteral("About Vantrel Cheque Writer"));
    EXPECT_EQ(Child<QLabel>(about, "lblProduct").text(), QStringLiteral("Vantrel ® Cheque Writer 31.4"));
    EXPECT_EQ(about.size(), QSize(409, 161));
    EXPECT_EQ(about.palette().color(QPalette::Window), TfrmVTBaseDlg::LightBlue());
    EXPECT_EQ(about.font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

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
    EXPECT_LE(product.geometry().bottom(), about.height() - TfrmVTBaseDlg::ButtonBarHeight);
    for (const QLabel *label : {&copyright, &reserved, &product})
        EXPECT_LE(label->sizeHint().width(), label->width()) << label->text().toStdString();
    const QPushButton &ok = Child<QPushButton>(about, "btnOK");
    EXPECT_TRUE(ok.isDefault());
    EXPECT_EQ(ok.parentWidget()->y(), about.height() - TfrmVTBaseDlg::ButtonBarHeight);
    EXPECT_EQ(ok.parentWidget()->width(), about.width());
}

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
    WhenShown<TfrmDlgAbout>([](TfrmDlgAbout &d) { QTest::keyClick(&d, Qt::Key_Return); });
    RejectLeftOver(about);
    EXPECT_EQ(about.exec(), QDialog::Accepted);
}

// ---------------------------------------------------------------------------------------------

namespace {

int VisibleProgressWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmDlgProgress *>(widget) && widget->isVisible())
            ++count;
    return count;
}

int ProgressWindows()
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (qobject_cast<TfrmDlgProgress *>(widget))
            ++count;
    return count;
}

} // namespace

TEST(ProgressWindow, IsABorderlessWindowOfFixedSize)
{
    TfrmDlgProgress window;
    EXPECT_EQ(window.size(), QSize(249, 108));
    EXPECT_TRUE(window.windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(window.lblMsg->width(), 208);
    EXPECT_TRUE(window.lblMsg->alignment() & Qt::AlignHCenter);
    EXPECT_EQ(window.pbMain->size(), QSize(208, 17));
    EXPECT_LT(window.lblMsg->y(), window.pbMain->y());
    EXPECT_EQ(window.pnlMain->geometry(), QRect(0, 0, 249, 108));
    EXPECT_EQ(window.font(), QFontDatabase::systemFont(QFontDatabase::GeneralFont));
}

TEST(ProgressWindow, BarAndLabelFollowSetupAndStep)
{
    TfrmDlgProgress window;
    window.Setup(QStringLiteral("Upgrading..."), 3);
    EXPECT_EQ(window.lblMsg->text(), QStringLiteral("Upgrading..."));
    EXPECT_EQ(window.pbMain->maximum(), 3);
    EXPECT_EQ(window.pbMain->value(), 0);
    window.Step();
    EXPECT_EQ(window.pbMain->value(), 1);
    window.Step();
    window.Step();
    EXPECT_EQ(window.pbMain->value(), 3);
    // More steps than announced leave the bar full rather than starting it over.
    window.Step();
    EXPECT_EQ(window.pbMain->value(), 3);

    // A second Setup starts afresh.
    window.Setup(QStringLiteral("Setting up..."), 10);
    EXPECT_EQ(window.lblMsg->text(), QStringLiteral("Setting up..."));
    EXPECT_EQ(window.pbMain->maximum(), 10);
    EXPECT_EQ(window.pbMain->value(), 0);
}

TEST(ProgressWindow, SteppingFillsTheShownBar)
{
    TfrmDlgProgress window;
    window.Setup(QStringLiteral("Setting up..."), 2);
    window.show();
    QCoreApplication::processEvents();
    const QImage empty = window.pbMain->grab().toImage();
    window.Step();
    window.Step();
    const QImage full = window.pbMain->grab().toImage();
    EXPECT_NE(empty, full);
    window.close();
}

TEST(ProgressWindow, SinkShowsStepsAndClosesOneWindow)
{
    const int before = ProgressWindows();
    TProgressWindow progress;
    EXPECT_EQ(progress.Window(), nullptr);

    progress.ShowProgress(4, QStringLiteral("Setting up..."));
    ASSERT_NE(progress.Window(), nullptr);
    EXPECT_TRUE(progress.Window()->isVisible());
    EXPECT_FALSE(progress.Window()->isModal());
    EXPECT_EQ(progress.Window()->lblMsg->text(), QStringLiteral("Setting up..."));
    EXPECT_EQ(progress.Window()->pbMain->maximum(), 4);
    EXPECT_EQ(progress.Window()->pbMain->value(), 0);
    EXPECT_EQ(VisibleProgressWindows(), 1);

    progress.StepProgress();
    progress.StepProgress();
    EXPECT_EQ(progress.Window()->pbMain->value(), 2);

    progress.CloseProgress();
    EXPECT_EQ(progress.Window(), nullptr);
    EXPECT_EQ(VisibleProgressWindows(), 0);
    EXPECT_EQ(ProgressWindows(), before);
}

TEST(ProgressWindow, ASecondShowReplacesTheFirstWindow)
{
    const int before = ProgressWindows();
    TProgressWindow progress;
    progress.ShowProgress(2, QStringLiteral("Setting up..."));
    progress.StepProgress();
    progress.ShowProgress(5, QStringLiteral("Upgrading..."));
    EXPECT_EQ(VisibleProgressWindows(), 1);
    EXPECT_EQ(ProgressWindows(), before + 1);
    EXPECT_EQ(progress.Window()->lblMsg->text(), QStringLiteral("Upgrading..."));
    EXPECT_EQ(progress.Window()->pbMain->value(), 0);
    progress.CloseProgress();
    EXPECT_EQ(ProgressWindows(), before);
}

TEST(ProgressWindow, StepAndCloseWithoutAWindowDoNothing)
{
    TProgressWindow progress;
    progress.StepProgress();
    progress.CloseProgress();
    EXPECT_EQ(progress.Window(), nullptr);
    // And a window left open goes with its sink.
    const int before = ProgressWindows();
    {
        TProgressWindow scoped;
        scoped.ShowProgress(1, QStringLiteral("Upgrading..."));
        EXPECT_EQ(ProgressWindows(), before + 1);
    }
    EXPECT_EQ(ProgressWindows(), before);
}

// ---------------------------------------------------------------------------------------------

TEST(WordingDialogsScreenshot, EachDialogRendersToPng)
{
    const QString savedVersion = QCoreApplication::applicationVersion();
    QCoreApplication::setApplicationVersion(QStringLiteral("31.4"));

    TfrmDlgWording wording;
    uint8_t mode = 255;
    bool leftToRight = true;
    QString text = QStringLiteral("Rupees One Lakh Twenty Thousand Five Hundred and Paise Fifty Only");
    QImage ltr, rtl;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        ltr = SaveScreenshot(d, QStringLiteral("wording-ltr"));
        ClickCheckBox(d.chkLeftToRight);
        rtl = SaveScreenshot(d, QStringLiteral("wording-rtl"));
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    });
    RejectLeftOver(wording);
    wording.Execute(mode, leftToRight, text);
    ASSERT_FALSE(ltr.isNull());
    ASSERT_FALSE(rtl.isNull());
    EXPECT_EQ(ltr.size(), QSize(453, 210) * ltr.devicePixelRatio());
    // Only the text box changes with the direction.
    EXPECT_NE(ltr, rtl);

    uint8_t english = 0;
    QString none;
    QImage englishShot;
    WhenShown<TfrmDlgWording>([&](TfrmDlgWording &d) {
        englishShot = SaveScreenshot(d, QStringLiteral("wording-english"));
        QTest::mouseClick(d.btnCancel, Qt::LeftButton);
    });
    RejectLeftOver(wording);
    wording.Execute(english, leftToRight, none);
    ASSERT_FALSE(englishShot.isNull());

    TfrmDlgAbout about;
    about.show();
    const QImage aboutShot = SaveScreenshot(about, QStringLiteral("about"));
    about.close();
    EXPECT_EQ(aboutShot.size(), QSize(409, 161) * aboutShot.devicePixelRatio());
    // The body is light blue and the bar white.
    EXPECT_EQ(aboutShot.pixelColor(4, 4), TfrmVTBaseDlg::LightBlue());
    EXPECT_EQ(aboutShot.pixelColor(4, 161 - 4), QColor(Qt::white));

    TProgressWindow progress;
    progress.ShowProgress(4, QStringLiteral("Upgrading..."));
    progress.StepProgress();
    progress.StepProgress();
    const QImage progressShot = SaveScreenshot(*progress.Window(), QStringLiteral("progress"));
    progress.CloseProgress();
    EXPECT_EQ(progressShot.size(), QSize(249, 108) * progressShot.devicePixelRatio());

    QCoreApplication::setApplicationVersion(savedVersion);
}
