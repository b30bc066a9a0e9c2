/*
 * Starts the program. The data file opens first, and any failure there shows a message and ends
 * the program before a window opens. The data modules, the report modules and the update checker
 * are created next, in order, all as locals of Run. The main window gets each action as a handler:
 * each handler builds its dialog from those locals when called and discards it after, except the
 * wording dialog, which is kept. The event loop runs last. The exit code passes through
 * FbDatabase::StopEngineBeforeExit only after every local of Run is destroyed.
 */
#include "cheque/VTDataReport.h"
#include "cheque/VTDataReportIN.h"
#include "common/LocalTimeZone.h"
#include "data/VTDataAddress.h"
#include "data/VTDataEnvelope.h"
#include "data/VTDataMain.h"
#include "data/VTDataOptions.h"
#include "data/VTDataPayee.h"
#include "options/VTOptions.h"
#include "ui/AccountListDialog.h"
#include "ui/BatchDialog.h"
#include "ui/DataMessagesUi.h"
#include "ui/MessageBoxes.h"
#include "ui/PrintDialogTarget.h"
#include "ui/RegisterWindow.h"
#include "ui/Shell.h"
#include "ui/UpdateReporterUi.h"
#include "ui/VTDlgAbout.h"
#include "ui/VTDlgEnvelopePrint.h"
#include "ui/VTDlgOptions.h"
#include "ui/VTDlgPayeeList.h"
#include "ui/VTDlgProgress.h"
#include "ui/VTDlgWording.h"
#include "ui/VTMain.h"
#include "update/VTLibCheckUpdate.h"

#include <QApplication>
#include <QDir>
#include <cstdlib>
#include <memory>

namespace {

// Says what failed and where the data file is, then the program ends.
int StartFailed(const QString &what, const QString &dataPath)
{
    // The data folder is added to every startup failure so that the user can find the file in
    // question.
    MessageBoxes::Error(
        nullptr, QStringLiteral("%1\n\nData folder: %2").arg(what, QDir::toNativeSeparators(dataPath)));
    return 1;
}

int Run(int argc, char *argv[])
{
    NameLocalTimeZone();
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Vantrel Cheque Writer"));
    QApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));

    // The data file first: a newer file ends the program before any window opens.
    ProgressWindow progress;
    TdmMain dmMain(&progress);
    try {
        dmMain.DataModuleCreate();
    } catch (const DataError &e) {
        // A data file that is too new gets only its own message, without the data folder that
        // StartFailed would add.
        if (e.ErrorKind() == DataError::NewerFile) {
            MessageBoxes::Error(nullptr, e.Message());
            return 1;
        }
        if (e.ErrorKind() == DataError::EngineBusy) {
            // A thread still waits inside the engine, whose clean-up at exit would wait too.
            MessageBoxes::Error(nullptr, e.Message());
            // std::_Exit ends the process without destructors or exit handlers, so neither
            // dmMain's clean-up nor StopEngineBeforeExit in main runs.
            std::_Exit(1);
        }
        return StartFailed(e.Message(), dmMain.DataPath);
    } catch (const std::exception &e) {
        return StartFailed(QString::fromStdString(e.what()), dmMain.DataPath);
    }

    DataMessagesUi messages;
    TdmOptions dmOptions(dmMain, Options);
    TdmPayee dmPayee(dmMain, messages);
    TdmAddress dmAddress(dmMain, messages);
    TdmEnvelope dmEnvelope(dmMain, messages);
    // Held by pointer so that both can be built inside the try below and a failing constructor is
    // reported through StartFailed like a failing Open.
    std::unique_ptr<TdmReport> dmReport;
    std::unique_ptr<TdmReportIN> dmReportIN;
    try {
        dmOptions.Open();
        dmPayee.Open();
        dmReport = std::make_unique<TdmReport>();
        dmReportIN = std::make_unique<TdmReportIN>(Options);
    } catch (const std::exception &e) {
        return StartFailed(QString::fromStdString(e.what()), dmMain.DataPath);
    }
    // The update check reads the stored check date; its timer starts once the main window is up.
    UpdateReporterUi updateReporter;
    TVTCheckUpdate UpdateChecker(dmOptions, Options, updateReporter);

    // Cheques print through a target built on the PDF export of dmReportIN. Envelopes get a
    // separate target further down, built on dmReport.
    PrintDialogTarget printer(dmReportIN->PdfExport);
    TfrmMain frmMain(dmMain, dmOptions, dmPayee, *dmReportIN, printer);
    TfrmDlgWording *wording = nullptr; // created on first use and kept
    // Each handler captures Run's locals by reference. They are called only from app.exec, while
    // all of those locals are alive.
    frmMain.ChoosePayee = [&] {
        TfrmDlgPayeeList dialog(dmPayee, Shell::WebPage(QStringLiteral("/import-payee")).toString(),
                                &frmMain);
        return dialog.Execute();
    };
    frmMain.ChooseWording = [&](uint8_t &mode, QString &text, bool &leftToRight) {
        // The dialog is created on the first call and reused afterwards, so later calls find it as
        // the earlier ones left it.
        if (!wording)
            wording = new TfrmDlgWording(&frmMain);
        return wording->Execute(mode, leftToRight, text);
    };
    PrintDialogTarget envelopePrinter(dmReport->PdfExport);
    dmReport->SetOutput(&envelopePrinter);
    frmMain.ShowEnvelopePrint = [&] {
        // A failure to read the lists shows a message and returns to the main window instead of
        // leaving the event loop.
        try {
            TfrmDlgEnvelopePrint dialog(dmEnvelope, dmAddress, *dmReport, &frmMain);
            dialog.exec();
        } catch (const std::exception &e) {
            // The lists could not be read.
            MessageBoxes::Error(&frmMain, QString::fromStdString(e.what()));
        }
    };
    frmMain.PrintBatch = [&] {
        BatchDialog batch(dmMain, dmOptions, *dmReportIN, dmPayee, &frmMain);
        batch.Execute();
    };
    frmMain.ShowAccounts = [&] {
        AccountListDialog accounts(dmMain, *dmReportIN, &frmMain);
        accounts.exec();
    };
    frmMain.ShowRegister = [&] {
        RegisterWindow window(dmMain, *dmReportIN, Options, printer, &frmMain);
        window.exec();
    };
    frmMain.ShowAbout = [&] {
        TfrmDlgAbout about(&frmMain);
        about.exec();
    };
    frmMain.ShowOptions = [&] { TfrmDlgOptions::Execute(dmOptions, Options, &frmMain); };
    frmMain.CheckForUpdate = [&] { UpdateChecker.CheckNow(false); };
    frmMain.show();
    // Started only after show, as the update-check comment above requires.
    UpdateChecker.StartTimer();
    return app.exec();
}

} // namespace

int main(int argc, char *argv[])
{
    // The code Run returns is passed on only after Run's locals, the data modules among them, have
    // been destroyed.
    return FbDatabase::StopEngineBeforeExit(Run(argc, argv));
}
