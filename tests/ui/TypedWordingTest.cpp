// A wording typed over several lines prints on one line, each line break a blank, whichever way
// it comes in: the wording dialog of the cheque window, vtcheque print, or a batch file.
#include "FindChild.h"
#include "ModalDialogs.h"
#include "PdfReadBack.h"
#include "ProgramModules.h"
#include "batch/BatchFile.h"
#include "batch/BatchRun.h"
#include "cheque/report/ReportOutputTarget.h"
#include "cli/CliRun.h"
#include "ui/MessageBoxes.h"
#include "ui/VTDlgWording.h"
#include "ui/VTMain.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Prints a cheque of 10,000 to Ramesh Kumar on the Axis layout into the PDF, with the wording
// typed as the lines given.
using Entry = std::function<void(const QStringList &lines, const QString &pdf)>;

void ThroughTheWordingDialog(const QStringList &lines, const QString &pdf)
{
    ProgramModules modules;
    modules.Open();
    PdfFileTarget target(pdf);
    TfrmMain window(modules.main, modules.options, modules.payees, modules.report, target);
    TfrmDlgWording dialog(&window);
    // The window passes mode, wording and leftToRight, but Execute takes mode, leftToRight and
    // wording, so the lambda reorders the arguments. The dialog lives on this stack frame and is
    // reused for every choice.
    window.ChooseWording = [&dialog](uint8_t &mode, QString &wording, bool &leftToRight) {
        return dialog.Execute(mode, leftToRight, wording);
    };
    // The handler is registered before the click on btnWording that opens the dialog, so it is
    // ready to type into the dialog as soon as it appears.
    WhenShown<TfrmDlgWording>([&lines](TfrmDlgWording &d) {
        QPlainTextEdit &mmWording = Child<QPlainTextEdit>(d, "mmWording");
        // Return is pressed only between lines, never after the last one. The four test lines
        // therefore give three breaks and no trailing break.
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0)
                QTest::keyClick(&mmWording, Qt::Key_Return);
            QTest::keyClicks(&mmWording, lines.at(i));
        }
        QTest::mouseClick(&Child<QPushButton>(d, "btnOK"), Qt::LeftButton);
    });
    Child<QPushButton>(window, "btnWording").click();
    FailOnPendingWaits();
    auto &cbBank = Child<QComboBox>(window, "cbBank");
    cbBank.setCurrentIndex(cbBank.findText(QStringLiteral("Axis Bank")));
    Child<QComboBox>(window, "cxlkcbPayee").setEditText(QStringLiteral("Ramesh Kumar"));
    Child<QLineEdit>(window, "cxceAmount").setText(QStringLiteral("10000"));
    // Every question asked while printing is answered yes, such as whether the cheque printed
    // nicely. The answerer is reset at once so the next entry does not inherit it.
    MessageBoxes::SetAnswerer([](const QString &) { return true; }); // "printed nicely"
    Child<QToolButton>(window, "btnPrint").click();
    MessageBoxes::SetAnswerer({});
}

// The lines joined by every kind of line break a script or a spreadsheet may bring: CR LF, CR, LF.
QString WithMixedBreaks(const QStringList &lines)
{
    // Breaks are used in turn. For Rupees, Ten, Thousand, Only this gives
    // "Rupees\r\nTen\rThousand\nOnly", so each kind appears once. On an empty list, value(0)
    // yields an empty string and the loop does not run.
    const QString breaks[] = {QStringLiteral("\r\n"), QStringLiteral("\r"), QStringLiteral("\n")};
    QString text = lines.value(0);
    for (qsizetype i = 1; i < lines.size(); ++i)
        text += breaks[(i - 1) % 3] + lines.at(i);
    return text;
}

void ThroughVtchequePrint(const QStringList &lines, const QString &pdf)
{
    const CliRun run =
        Vtcheque({QStringLiteral("print"), QStringLiteral("--bank"), QStringLiteral("Axis Bank"),
                  QStringLiteral("--payee"), QStringLiteral("Ramesh Kumar"), QStringLiteral("--amount"),
                  QStringLiteral("10000"), QStringLiteral("--wording"), WithMixedBreaks(lines),
                  QStringLiteral("--pdf"), pdf});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
}

void ThroughABatchFile(const QStringList &lines, const QString &pdf)
{
    const QString file = pdf + QStringLiteral(".txt");
    QFile batch(file);
    // ASSERT_TRUE leaves only this helper, not the test. The caller then finds no single-page PDF
    // and reports it.
    ASSERT_TRUE(batch.open(QIODevice::WriteOnly));
    // The wording field is quoted, so its breaks stay inside one field instead of ending the row.
    // The header and row end in CR LF.
    batch.write("Bank\tPayee\tAmount\tWording\r\nAxis Bank\tRamesh Kumar\t10000\t\"" +
                WithMixedBreaks(lines).toUtf8() + "\"\r\n");
    batch.close();
    TVTOptions options;
    TdmReportIN report(options);
    const BatchFile read = ReadBatchFile(file, report);
    ASSERT_TRUE(read.Errors.empty()) << read.ErrorTexts().join('\n').toStdString();
    const BatchOutcome outcome = PrintBatchToPdf(report, read.Cheques, pdf);
    EXPECT_TRUE(outcome.Complete()) << outcome.Failure.toStdString();
}

} // namespace

TEST(TypedWording, EachLineBreakPrintsAsOneBlankThroughEveryEntry)
{
    const QStringList lines = {QStringLiteral("Rupees"), QStringLiteral("Ten"), QStringLiteral("Thousand"),
                               QStringLiteral("Only")};
    const struct
    {
        const char *name;
        Entry print;
    } entries[] = {
        {"wording dialog", ThroughTheWordingDialog},
        {"vtcheque print", ThroughVtchequePrint},
        {"batch file", ThroughABatchFile},
    };
    // The directory and every PDF and batch text file written into it are removed when the test
    // ends.
    QTemporaryDir dir;
    for (const auto &entry : entries) {
        SCOPED_TRACE(entry.name);
        // The entry name is also the file name, e.g. "batch file.pdf", whose batch input is "batch
        // file.pdf.txt".
        const QString pdf = dir.filePath(QString::fromLatin1(entry.name) + QStringLiteral(".pdf"));
        entry.print(lines, pdf);
        const std::vector<PdfPage> pages = PdfPages(pdf);
        // One cheque should give exactly one page. A failure moves on to the next entry, so all
        // three ways in are checked in one run.
        if (pages.size() != 1) {
            ADD_FAILURE() << "no cheque printed";
            continue;
        }
        // The words as separate words, one after the other on one line.
        const std::vector<Word> &words = pages[0].words;
        const auto first = std::find_if(words.begin(), words.end(),
                                        [&](const Word &word) { return word.text == lines.first(); });
        // If "Rupees" is missing, first is end and the distance is 0. The check also keeps first +
        // i inside the words for i up to 3.
        if (words.end() - first < lines.size()) {
            ADD_FAILURE() << "the words are not on the cheque: " << pages[0].Text().toStdString();
            continue;
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            const Word &word = *(first + i);
            EXPECT_EQ(word.text, lines.at(i)) << pages[0].Text().toStdString();
            // All words must share the first word's baseline within 1 unit. A break printed as a
            // new line would put later words lower.
            EXPECT_NEAR(word.box.bottom(), first->box.bottom(), 1) << lines.at(i).toStdString();
        }
    }
}
