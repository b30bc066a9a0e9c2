/*
 * GUI tests for the envelope print dialog. Each test drives the dialog with QTest, using fixture
 * data plus the two addresses added in SetUp. Printing normally goes to a PDF file in a temporary
 * directory; some tests reroute it through a printer-dialog target instead. Tests judge the result
 * by whether that PDF exists, its page size and text, and the fixture's messages list, which
 * collects reported problems. A list dialog or printer dialog is answered by a WhenShown callback,
 * which must be registered before the click that opens it.
 */
#include "FindChild.h"
#include "PdfReadBack.h"
#include "PreviewExport.h"
#include "Screenshots.h"
#include "UiDataFixture.h"
#include "cheque/VTDataReport.h"
#include "cheque/report/ReportOutputTarget.h"
#include "ui/LookupBox.h"
#include "ui/PrintDialogTarget.h"
#include "ui/VTDlgAddressList.h"
#include "ui/VTDlgEnvelopeList.h"
#include "ui/VTDlgEnvelopePrint.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QCompleter>
#include <QCoreApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Name the envelope box shows on open with unchanged data, as the first test asserts; the other
// two names are rows the list dialogs can pick.
const QString DefaultEnvelope = QStringLiteral("Envelope 241 mm x 114 mm");
const QString DL = QStringLiteral("Envelope DL (220 mm x 110 mm)");
const QString C5 = QStringLiteral("Envelope C5 (229 mm x 162 mm)");

// Fixture shared by every test below; the dialog is built from its envelopes, addresses and
// report.
class EnvelopePrintDialog : public UiDataTest
{
protected:
    void SetUp() override
    {
        UiDataTest::SetUp();
        // Two addresses, "Home" and "Office", differing only in name, recipient and city, so that
        // PDF text shows which one was printed.
        addresses.Add(
            Address(QStringLiteral("Home"), QStringLiteral("Ramesh Kumar"), QStringLiteral("Mumbai")));
        addresses.Add(Address(QStringLiteral("Office"), QStringLiteral("Anita Rao"), QStringLiteral("Pune")));
        // Without this, printing would not land in the temporary PDF that the tests check; tests
        // that need the printer dialog set their own output afterwards.
        report.SetOutput(&pdfTarget);
    }

    // Street, zip and country are fixed. A printed address therefore reads recipient, street, zip,
    // city, country, e.g. "Anita Rao 12 Marine Drive 400021 Pune India".
    static TVTDataAddress Address(const QString &name, const QString &recipient, const QString &city)
    {
        TVTDataAddress address;
        address.Name = name;
        address.Recipient = recipient;
        address.Addr1 = QStringLiteral("12 Marine Drive");
        address.Zip = QStringLiteral("400021");
        address.City = city;
        address.Country = QStringLiteral("India");
        return address;
    }

    // Answers the next list dialog of that kind: picks the name (typed into its search box), or
    // closes it without a choice when the name is empty.
    template <class ListDialog> void AnswerList(const QString &name, bool *shown = nullptr)
    {
        // Only registers the answer; the caller must click afterwards. The optional flag lets a
        // test prove the list actually appeared.
        WhenShown<ListDialog>([name, shown](ListDialog &dialog) {
            if (shown)
                *shown = true;
            if (name.isEmpty()) {
                QTest::mouseClick(&Child<QPushButton>(dialog, "btnClose"), Qt::LeftButton);
                return;
            }
            // The name is typed into the list's search box before Select is pressed.
            Child<QLineEdit>(dialog, "edTarget").setText(name);
            QTest::mouseClick(&Child<QPushButton>(dialog, "btnSelect"), Qt::LeftButton);
        });
    }

    // The dialog is made the active window so that key clicks such as Alt+A, Esc and Return reach
    // it.
    std::unique_ptr<TfrmDlgEnvelopePrint> Open()
    {
        auto dialog = std::make_unique<TfrmDlgEnvelopePrint>(envelopes, addresses, report);
        dialog->show();
        QApplication::setActiveWindow(dialog.get());
        return dialog;
    }

    // Members are initialised in declaration order: dir must exist before pdf takes a path in it,
    // and pdfTarget is built from pdf.
    QTemporaryDir dir;
    QString pdf = dir.filePath(QStringLiteral("envelope.pdf"));
    PdfFileTarget pdfTarget{pdf};
    TdmReport report;
};

} // namespace

TEST_F(EnvelopePrintDialog, LooksAsDesignedWithTheDefaultEnvelopeChosen)
{
    auto dialog = Open();
    EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Print Envelope"));
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbEnv").Name(), DefaultEnvelope);
    EXPECT_TRUE(Child<LookupBox>(*dialog, "cxlkcbAddress").currentText().isEmpty());
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnPrint").text(), QStringLiteral("&Print"));
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnPrint").isDefault());
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnEnv").text(), QStringLiteral("..."));
    EXPECT_EQ(Child<QPushButton>(*dialog, "btnAddress").text(), QStringLiteral("..."));
    // The cancel button is there for Esc only: outside what the user sees.
    EXPECT_GE(Child<QPushButton>(*dialog, "btnCancel").geometry().left(), dialog->ButtonBar()->width());

    // Maps each label's text to its buddy widget, so the checks below can find the boxes by their
    // visible labels.
    QMap<QString, QWidget *> buddies;
    for (const QLabel *label : dialog->findChildren<QLabel *>())
        buddies.insert(label->text(), label->buddy());
    EXPECT_EQ(buddies.value(QStringLiteral("&Envelope:")), &Child<LookupBox>(*dialog, "cxlkcbEnv"));
    EXPECT_EQ(buddies.value(QStringLiteral("&Address:")), &Child<LookupBox>(*dialog, "cxlkcbAddress"));
    // Alt+A is the mnemonic of "&Address:", so focus should jump to that label's buddy.
    QTest::keyClick(dialog.get(), Qt::Key_A, Qt::AltModifier);
    EXPECT_TRUE(Child<LookupBox>(*dialog, "cxlkcbAddress").hasFocus());

    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    // Escape closes the dialog through the cancel button without printing anything.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(EnvelopePrintDialog, EmptyBoxesOpenTheListsFirstAndPrintNothing)
{
    // After this update the envelope box opens empty, as the next check expects.
    Exec(main, QStringLiteral("UPDATE VT_CW_SYSTEM SET CCS_VALUE = '0' WHERE CCS_ENUM = 10001"));
    auto dialog = Open();
    EXPECT_TRUE(Child<LookupBox>(*dialog, "cxlkcbEnv").currentText().isEmpty());

    // No envelope: the envelope list opens; the pick fills the box, and nothing prints yet.
    bool shown = false;
    AnswerList<TfrmDlgEnvelopeList>(DL, &shown);
    // With no envelope chosen, Print opens the envelope list instead of printing.
    QTest::mouseClick(&Child<QPushButton>(*dialog, "btnPrint"), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbEnv").Name(), DL);
    EXPECT_FALSE(QFile::exists(pdf));

    // No address: the address list opens; closing it without a choice leaves the box empty.
    shown = false;
    AnswerList<TfrmDlgAddressList>(QString(), &shown);
    // Now only the address is missing, so Print opens the address list.
    QTest::mouseClick(&Child<QPushButton>(*dialog, "btnPrint"), Qt::LeftButton);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(Child<LookupBox>(*dialog, "cxlkcbAddress").currentText().isEmpty());
    EXPECT_FALSE(QFile::exists(pdf));
    // Cancelling a list leaves the dialog open, and no message is reported.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(EnvelopePrintDialog, ListPickFillsTheBoxAndACancelledListKeepsIt)
{
    auto dialog = Open();
    AnswerList<TfrmDlgAddressList>(QStringLiteral("Office"));
    QTest::mouseClick(&Child<QPushButton>(*dialog, "btnAddress"), Qt::LeftButton);
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbAddress").Name(), QStringLiteral("Office"));

    // An empty name makes the list close without a choice, so the earlier pick must stay.
    AnswerList<TfrmDlgAddressList>(QString());
    QTest::mouseClick(&Child<QPushButton>(*dialog, "btnAddress"), Qt::LeftButton);
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbAddress").Name(), QStringLiteral("Office"));

    AnswerList<TfrmDlgEnvelopeList>(C5);
    QTest::mouseClick(&Child<QPushButton>(*dialog, "btnEnv"), Qt::LeftButton);
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbEnv").Name(), C5);
    AnswerList<TfrmDlgEnvelopeList>(QString());
    QTest::mouseClick(&Child<QPushButton>(*dialog, "btnEnv"), Qt::LeftButton);
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbEnv").Name(), C5);
}

TEST_F(EnvelopePrintDialog, PrintsKeepsBothChoicesAndPrintsAgain)
{
    auto dialog = Open();
    // Both boxes are set directly, without going through the lists.
    Child<LookupBox>(*dialog, "cxlkcbEnv").SetName(DL);
    Child<LookupBox>(*dialog, "cxlkcbAddress").SetName(QStringLiteral("Home"));
    QTest::mouseClick(&Child<QPushButton>(*dialog, "btnPrint"), Qt::LeftButton);
    ASSERT_TRUE(QFile::exists(pdf)) << messages.join('|').toStdString();
    const QSizeF size = PdfPageSize(pdf);
    // 220 mm is 220*72/25.4 ≈ 623.6 PDF points, and 110 mm ≈ 311.8; half a point allows for
    // rounding.
    EXPECT_NEAR(size.width(), 220 * 72 / 25.4, 0.5);
    EXPECT_NEAR(size.height(), 110 * 72 / 25.4, 0.5);
    EXPECT_EQ(PdfText(pdf).simplified(), QStringLiteral("Ramesh Kumar 12 Marine Drive 400021 Mumbai India"));

    // Printing keeps the dialog open with both choices intact, so the same envelope can be printed
    // again.
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbEnv").Name(), DL);
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbAddress").Name(), QStringLiteral("Home"));
    // The first file is removed, so the next existence check can only pass if the Return press
    // printed again.
    ASSERT_TRUE(QFile::remove(pdf));
    // Enter presses the default button: the same envelope once more.
    Child<LookupBox>(*dialog, "cxlkcbAddress").setFocus();
    // Return in the box's line edit is not used by the box itself, so it reaches the default
    // button, Print.
    QTest::keyClick(Child<LookupBox>(*dialog, "cxlkcbAddress").lineEdit(), Qt::Key_Return);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_EQ(PdfText(pdf).simplified(), QStringLiteral("Ramesh Kumar 12 Marine Drive 400021 Mumbai India"));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

TEST_F(EnvelopePrintDialog, CancellingThePrinterDialogPrintsNothingAndKeepsTheDialog)
{
    // Printing is rerouted through the printer dialog, replacing the file target set in SetUp.
    PrintDialogTarget printer(report.PdfExport);
    report.SetOutput(&printer);
    auto dialog = Open();
    Child<LookupBox>(*dialog, "cxlkcbAddress").SetName(QStringLiteral("Office"));

    // The printer dialog's own "print to file" entry stands in for a printer, so that printing
    // leaves a file; cancelled, nothing may reach it.
    for (const bool accept : {false, true}) {
        bool shown = false;
        WhenShown<QPrintDialog>([&](QPrintDialog &printDialog) {
            shown = true;
            auto *printers = printDialog.findChild<QComboBox *>(QStringLiteral("printers"));
            auto *fileName = printDialog.findChild<QLineEdit *>(QStringLiteral("filename"));
            // The widgets are looked up by object name, and are only changed when both are found;
            // accept or reject still happens either way.
            if (printers && fileName) {
                printers->setCurrentIndex(printers->count() - 1);
                fileName->setText(pdf);
            }
            if (accept)
                printDialog.accept();
            else
                printDialog.reject();
        });
        QTest::mouseClick(&Child<QPushButton>(*dialog, "btnPrint"), Qt::LeftButton);
        EXPECT_TRUE(shown) << accept;
        EXPECT_EQ(QFile::exists(pdf), accept) << accept;
        EXPECT_TRUE(dialog->isVisible()) << accept;
        EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbAddress").Name(), QStringLiteral("Office"));
    }
    // Only the accepted pass wrote the file, and it shows the chosen Office recipient.
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Anita Rao")));
    EXPECT_TRUE(messages.isEmpty()) << messages.join('|').toStdString();
}

// Presses a key in the box as a user would: the drop-down of matching names, when open, sees it
// first.
void PressInBox(LookupBox *box, Qt::Key key)
{
    QWidget *popup = box->completer()->popup();
    // When the popup is hidden, the key goes to the box's line edit.
    QTest::keyClick(popup->isVisible() ? popup : static_cast<QWidget *>(box->lineEdit()), key);
}

TEST_F(EnvelopePrintDialog, AnEnvelopeThatCannotBePrintedIsReportedAndNothingPrints)
{
    // A data file edited by hand: a size the envelope editor would never have taken.
    Exec(main,
         QStringLiteral(
             "UPDATE VT_CW_ENVELOPE SET CCE_WIDTH = 0 WHERE CCE_NAME = 'Envelope DL (220 mm x 110 mm)'"));
    // The width of DL is now 0, so printing must fail before any output is written.
    auto dialog = Open();
    Child<LookupBox>(*dialog, "cxlkcbEnv").SetName(DL);
    Child<LookupBox>(*dialog, "cxlkcbAddress").SetName(QStringLiteral("Home"));
    QTest::mouseClick(&Child<QPushButton>(*dialog, "btnPrint"), Qt::LeftButton);
    ASSERT_EQ(messages.size(), 1);
    // The message shows the size the row holds, width 0 and height 110 mm.
    EXPECT_TRUE(messages.first().contains(QStringLiteral("0 x 110 mm"))) << messages.first().toStdString();
    EXPECT_FALSE(QFile::exists(pdf));
    EXPECT_TRUE(dialog->isVisible());
}

TEST_F(EnvelopePrintDialog, PreviewShowsTheEnvelopeAndExportsIt)
{
    PrintDialogTarget printer(report.PdfExport);
    report.SetOutput(&printer);
    PreviewSeen seen;
    // Registers a handler for the next preview: it records what the preview showed and exports the
    // preview to the PDF path.
    ExportNextPreview(printer, pdf, seen);
    // Calls the report directly, without the dialog, with the C5 size in millimetres and the
    // Office address text.
    report.PrintEnvelope(229, 162, addresses.GetAddressText(QStringLiteral("Office")), true);

    EXPECT_EQ(seen.Title, QStringLiteral("Envelope Printed by Vantrel Cheque Writer"));
    // The suggested export file name ends in "envelope.pdf".
    EXPECT_TRUE(seen.Suggested.endsWith(QStringLiteral("/envelope.pdf"))) << seen.Suggested.toStdString();
    const QSizeF size = PdfPageSize(pdf);
    // 229 mm ≈ 649.1 points, and 162 mm ≈ 459.2.
    EXPECT_NEAR(size.width(), 229 * 72 / 25.4, 0.5);
    EXPECT_NEAR(size.height(), 162 * 72 / 25.4, 0.5);
    EXPECT_EQ(PdfText(pdf).simplified(), QStringLiteral("Anita Rao 12 Marine Drive 400021 Pune India"));
}

TEST_F(EnvelopePrintDialog, BoxesCompleteToListedNamesAndRefuseOtherText)
{
    auto dialog = Open();
    LookupBox *box = &Child<LookupBox>(*dialog, "cxlkcbAddress");
    box->setFocus();
    // The box takes only text that begins a listed name: "of" matches Office, and the X is
    // refused.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("ofX"));
    EXPECT_EQ(box->currentText(), QStringLiteral("of")); // no listed name begins with "ofX"
    PressInBox(box, Qt::Key_Tab);
    EXPECT_EQ(box->currentText(), QStringLiteral("Office")); // completed on leaving, as listed
    EXPECT_EQ(box->Name(), QStringLiteral("Office"));

    // A whole name in other letter case is that name.
    box->SetName(QString());
    box->setFocus();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("HOME"));
    PressInBox(box, Qt::Key_Tab);
    EXPECT_EQ(box->currentText(), QStringLiteral("Home"));

    box->SetName(QString());
    box->setFocus();
    QTest::keyClicks(box->lineEdit(), QStringLiteral("xyz"));
    // Each letter is refused in turn, since no name starts with x, y or z, so nothing is left.
    EXPECT_TRUE(box->currentText().isEmpty())
        << box->currentText().toStdString(); // no listed name begins with x
    EXPECT_TRUE(box->Name().isEmpty());

    // Enter in the drop-down takes the name; Enter again prints with it.
    QTest::keyClicks(box->lineEdit(), QStringLiteral("h"));
    // "h" now matches Home, so the drop-down opens and takes the first Return.
    ASSERT_TRUE(box->completer()->popup()->isVisible());
    PressInBox(box, Qt::Key_Return);
    EXPECT_EQ(box->Name(), QStringLiteral("Home"));
    // The first Return only chose the name; the second reaches Print.
    EXPECT_FALSE(QFile::exists(pdf));
    PressInBox(box, Qt::Key_Return);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("Ramesh Kumar")));
}

TEST_F(EnvelopePrintDialog, ChoiceFollowsTheListUnderneath)
{
    auto dialog = Open();
    Child<LookupBox>(*dialog, "cxlkcbEnv").SetName(DL);
    // A name added in front of it does not move the choice.
    envelopes.Add({QStringLiteral("A small one"), 160, 90, true});
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbEnv").Name(), DL);
    // Deleting the chosen envelope empties the box rather than choosing a neighbour.
    envelopes.SetFilter(QStringLiteral("DL"));
    envelopes.Delete();
    envelopes.ClearFilter();
    EXPECT_TRUE(Child<LookupBox>(*dialog, "cxlkcbEnv").currentText().isEmpty());
    EXPECT_TRUE(Child<LookupBox>(*dialog, "cxlkcbEnv").Name().isEmpty());
}

TEST_F(EnvelopePrintDialog, Screenshot)
{
    auto dialog = Open();
    Child<LookupBox>(*dialog, "cxlkcbAddress").SetName(QStringLiteral("Home"));
    const QImage shot = SaveScreenshot(*dialog, QStringLiteral("envelope-print"));
    // The expected size is in logical pixels, scaled by the screen's pixel ratio so the check
    // holds on high-DPI displays.
    EXPECT_EQ(shot.size(), QSize(372, 123) * shot.devicePixelRatio());
    // Both choices shown, Print ready; the body light blue and the bar white.
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbEnv").currentText(), DefaultEnvelope);
    EXPECT_EQ(Child<LookupBox>(*dialog, "cxlkcbAddress").currentText(), QStringLiteral("Home"));
    EXPECT_TRUE(Child<QPushButton>(*dialog, "btnPrint").isEnabled());
    // A pixel 4 px inside the top-left corner samples the dialog body; one 4 px above the bottom
    // edge samples the button bar.
    EXPECT_EQ(shot.pixelColor(4, 4), TfrmVTBaseDlg::LightBlue());
    EXPECT_EQ(shot.pixelColor(4, shot.height() - 4), QColor(Qt::white));
}
