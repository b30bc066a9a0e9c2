/*
 * These tests check the print target built on the report's PDF export settings, which drives the
 * preview and printer dialogs. They cover four things: a preview's export writes the filled cheque
 * to PDF, a failed export is reported while the preview stays open, the printer dialog's "Print to
 * File" offers the same default file, and a cancelled printer dialog prints nothing. Each test
 * registers its answer to the modal dialog before PrintCheque opens it; the answer runs when the
 * dialog appears and closes it. The fixture fills a sample cheque before each test and drops the
 * message recorder after it.
 */
#include "ui/PrintDialogTarget.h"
#include "PdfReadBack.h"
#include "SampleCheque.h"
#include "cheque/VTDataReportIN.h"
#include "ui/MessageBoxes.h"

#include "ModalDialogs.h"
#include "PreviewExport.h"
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class PrintDialogs : public ::testing::Test
{
protected:
    void SetUp() override { PrepareSampleCheque(options, report, target); }
    // The recorder of a test captures that test's local list. Clearing it keeps the lambda from
    // outliving the list.
    void TearDown() override { MessageBoxes::SetRecorder({}); }

    // The temporary folder and what the tests write into it are removed when the fixture ends.
    QTemporaryDir dir;
    TVTOptions options;
    TdmReportIN report{options};
    // Members are built in declaration order: options before the report that takes it, and the
    // report before the target that takes its export settings.
    PrintDialogTarget target{report.PdfExport};
};

} // namespace

TEST_F(PrintDialogs, PreviewExportsTheFilledChequeToPdf)
{
    EXPECT_EQ(report.PdfExport.FileName, QStringLiteral("cheque.pdf"));
    const QString pdf = dir.filePath(QStringLiteral("exported.pdf"));
    PreviewSeen seen;
    ExportNextPreview(target, pdf, seen);
    report.PrintCheque(0, true, true, 0, {});

    EXPECT_EQ(seen.Title, QStringLiteral("Cheque Printed by Vantrel Cheque Writer"));
    EXPECT_TRUE(seen.Suggested.endsWith(QStringLiteral("/cheque.pdf"))) << seen.Suggested.toStdString();
    ASSERT_TRUE(QFile::exists(pdf));
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QStringLiteral("**Ramesh Kumar**"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("**1,20,500.50**"))) << text.toStdString();
    // The layout is back at its design place after the preview closed.
    EXPECT_DOUBLE_EQ(
        report.Template(QStringLiteral("frxrptAxisBank"))->FindObject(QStringLiteral("mmPayee"))->Top,
        71.60637);
}

TEST_F(PrintDialogs, AFailedExportIsReportedAndThePreviewStays)
{
    QStringList messages;
    MessageBoxes::SetRecorder([&](const QString &text) { messages.append(text); });
    // The chooser answers with a file in a folder that does not exist, so writing the PDF fails.
    target.SetSaveFileChooser(
        [](QWidget *, const QString &) { return QStringLiteral("/nonexistent-folder/x.pdf"); });
    bool stillOpen = false;
    WhenShown<QPrintPreviewDialog>([&](QPrintPreviewDialog &dialog) {
        for (QAction *action : dialog.findChildren<QAction *>())
            if (action->text() == PrintDialogTarget::ExportActionText)
                action->trigger();
        // The visibility is read after the export ran and before the reject below closes the
        // preview.
        stillOpen = dialog.isVisible();
        dialog.reject();
    });
    report.PrintCheque(0, true, true, 0, {});
    EXPECT_TRUE(stillOpen);
    ASSERT_EQ(messages.size(), 1);
    EXPECT_TRUE(messages.first().contains(QStringLiteral("cannot"))) << messages.first().toStdString();
}

// "Print to File" in the printer dialog offers the file the preview's export offers, cheque.pdf in
// the user's documents folder, not a file in the working folder; and the cheque goes there.
TEST_F(PrintDialogs, PrintToFileOffersTheChequeInTheDocumentsFolder)
{
    EXPECT_EQ(report.PdfExport.DefaultFolder,
              QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation));
    report.PdfExport.DefaultFolder = dir.path(); // stands for the documents folder
    const QString pdf = dir.filePath(QStringLiteral("cheque.pdf"));
    QString offered;
    WhenShown<QPrintDialog>([&](QPrintDialog &dialog) {
        auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
        auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
        // If Qt's printer dialog has no children with these names, the dialog is rejected. No file
        // is written, and the check for the PDF fails.
        if (!printers || !file)
            return dialog.reject();
        offered = QDir::fromNativeSeparators(file->text());
        // This chooses the printer entry whose text contains "File", which makes the dialog print
        // to the file it offered.
        printers->setCurrentIndex(printers->findText(QStringLiteral("File"), Qt::MatchContains));
        dialog.accept();
    });
    report.PrintCheque(0, false, true, 0, {});

    EXPECT_EQ(offered, pdf);
    ASSERT_TRUE(QFile::exists(pdf));
    EXPECT_TRUE(PdfText(pdf).contains(QStringLiteral("**Ramesh Kumar**")));
}

TEST_F(PrintDialogs, CancelledPrinterDialogPrintsNothing)
{
    bool shown = false;
    WhenShown<QPrintDialog>([&](QPrintDialog &dialog) {
        shown = true;
        dialog.reject();
    });
    // The cancelled dialog is answered once. Afterwards the template object keeps its Left at
    // -1.0.
    report.PrintCheque(0, false, true, 1, {});
    EXPECT_TRUE(shown);
    const ReportTemplate &axis = *report.Template(QStringLiteral("frxrptAxisBank"));
    EXPECT_DOUBLE_EQ(axis.FindObject(QStringLiteral("lnPayee2"))->Left, -1.0);
}
