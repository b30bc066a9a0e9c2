/*
 * Imports payees from a text file picked through a file dialog, writing the log into a text box
 * and the running totals into a label. btnImportClick checks the path and then calls the payee
 * module's import between SetRunning(true) and SetRunning(false). It passes two callbacks: one
 * appends log lines, and the other stores progress, repaints at most every 100 ms and processes
 * events. Because events run in the middle of an import, Close and reject only set FStopAsked
 * during a run, and ShowProgress hands that back as false.
 */
#include "ui/VTDlgImport.h"

#include "ui_VTDlgImport.h"

#include "data/VTDataPayee.h"
#include "ui/FileDialogs.h"
#include "ui/MessageBoxes.h"
#include "ui/Shell.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

// The reader breaks its error text with lone CRs, which a message box would not show as breaks.
QString DisplayText(QString text)
{
    // CRLF pairs are replaced first, so each becomes one newline rather than two.
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TfrmDlgImport::TfrmDlgImport(TdmPayee &payees, const QString &importPageUrl, QWidget *parent)
    : TfrmVTBaseDlg(parent), ui(std::make_unique<Ui::TfrmDlgImport>()), FPayees(payees),
      FImportPageUrl(importPageUrl)
{
    ui->setupUi(this);
    FinishForm(ui->buttonBar);
    // The link in the form's own font; its blue comes with the form.
    ui->lblWeb->setFont(font());
    ui->lblWeb->setText(FImportPageUrl);
    ui->lblWeb->installEventFilter(this);
    // Both spellings: file names are case-sensitive here.
    OpenDialog1 =
        NewFileDialog(*this, QStringLiteral("OpenDialog1"), QFileDialog::AcceptOpen,
                      QStringLiteral("Select Data File"), {QStringLiteral("Text files (*.txt *.TXT)")});
    // Placed here so the link sits right before the first show; Execute places it again on every
    // run.
    PlaceLink();

    connect(ui->btnOpen, &QPushButton::clicked, this, &TfrmDlgImport::btnOpenClick);
    connect(ui->btnImport, &QPushButton::clicked, this, &TfrmDlgImport::btnImportClick);
    connect(ui->btnClose, &QPushButton::clicked, this, &TfrmDlgImport::btnCloseClick);
}

TfrmDlgImport::~TfrmDlgImport() = default;

void TfrmDlgImport::Execute()
{
    setWindowTitle(QStringLiteral("Import Payee"));
    ui->lblWeb->setText(FImportPageUrl);
    PlaceLink();
    ui->edPath->clear();
    ui->mmResult->clear();
    ui->lblProgress->clear();
    ui->btnOpen->setFocus();
    exec();
}

void TfrmDlgImport::PlaceLink()
{
    // The note wraps to more lines in a wider desktop font than the one this layout was drawn
    // for; the link moves down rather than being covered, and is as wide as its address.
    const int noteHeight = std::max(19, ui->Label2->heightForWidth(ui->Label2->width()));
    ui->Label2->resize(ui->Label2->width(), noteHeight);
    const QFontMetrics metrics(ui->lblWeb->font());
    // With the note at y 40 and 34 high, the link goes to 76; a short note leaves it at its
    // designed 67.
    const int linkTop = std::max(67, ui->Label2->y() + noteHeight + 2);
    // Text 200 pixels wide gives 309, the floor; text 350 wide gives 352; text 500 wide gives 423,
    // the ceiling.
    const int linkWidth = std::clamp(metrics.horizontalAdvance(ui->lblWeb->text()) + 2, 309, 423);
    ui->lblWeb->setGeometry(18, linkTop, linkWidth, std::max(14, metrics.height()));
}

bool TfrmDlgImport::eventFilter(QObject *watched, QEvent *event)
{
    // Only a left-button release on the link opens it, and the event is consumed there.
    if (watched == ui->lblWeb && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        lblWebClick();
        return true;
    }
    return TfrmVTBaseDlg::eventFilter(watched, event);
}

void TfrmDlgImport::btnOpenClick()
{
    const QString file = ChooseFile(*OpenDialog1);
    if (!file.isEmpty())
        ui->edPath->setText(QDir::toNativeSeparators(file));
}

void TfrmDlgImport::btnImportClick()
{
    // With no path, the user is told and the chooser opens at once; the import goes on only if a
    // file was picked.
    if (ui->edPath->text().trimmed().isEmpty()) {
        MessageBoxes::Info(this, QStringLiteral("Please select a data file to import."));
        btnOpenClick();
        if (ui->edPath->text().trimmed().isEmpty())
            return;
    }
    const QString path = ui->edPath->text().trimmed();
    // A directory or a path that does not exist stops here, before any log text is written.
    if (!QFileInfo(path).isFile()) {
        MessageBoxes::Info(this, QStringLiteral("The data file cannot be located."));
        return;
    }
    ui->mmResult->clear();
    // Each log line goes straight into the result box, so lines appear while the import runs.
    const TLogProc log = [this](const QString &line) { ui->mmResult->appendPlainText(line); };
    log(QStringLiteral("Import Result:"));
    log(QStringLiteral("=============="));
    log(QString());
    // The buttons and the Cancel caption switch over before the import, because the progress
    // callback lets clicks through during it.
    SetRunning(true);
    QString failure;
    try {
        FPayees.ImportFromFile(path, log,
                               [this](const ImportProgress &progress) { return ShowProgress(progress); });
    } catch (const std::exception &e) {
        // The message is kept and shown only after SetRunning(false), so the dialog is idle again
        // before the error box appears.
        failure = DisplayText(QString::fromStdString(e.what()));
    }
    SetRunning(false);
    if (!failure.isEmpty())
        MessageBoxes::Error(this, failure);
}

void TfrmDlgImport::SetRunning(bool running)
{
    FRunning = running;
    // Cleared on entry and on exit, so a Cancel from one import cannot stop the next.
    FStopAsked = false;
    ui->btnOpen->setEnabled(!running);
    ui->btnImport->setEnabled(!running);
    ui->btnClose->setText(running ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
    if (running) {
        // Totals and the timer restart; the invalid timer makes the first progress call repaint at
        // once.
        FProgress = ImportProgress();
        FSinceShown.invalidate();
        ui->lblProgress->setText(QStringLiteral("Reading the file..."));
        ui->btnClose->setFocus();
        setCursor(Qt::BusyCursor);
    } else {
        // The final totals show even when the last progress call came within 100 ms of the
        // previous repaint.
        ShowCounts();
        unsetCursor();
        ui->btnImport->setFocus();
    }
}

bool TfrmDlgImport::ShowProgress(const ImportProgress &progress)
{
    FProgress = progress;
    // Painting and events every tenth of a second keep the window alive without slowing the
    // import down.
    if (!FSinceShown.isValid() || FSinceShown.elapsed() >= 100) {
        FSinceShown.start();
        ShowCounts();
        QCoreApplication::processEvents();
    }
    return !FStopAsked;
}

void TfrmDlgImport::ShowCounts()
{
    const QLocale locale;
    ui->lblProgress->setText(QStringLiteral("Read %1, added %2, skipped %3")
                                 .arg(locale.toString(FProgress.read), locale.toString(FProgress.added),
                                      locale.toString(FProgress.skipped)));
}

void TfrmDlgImport::btnCloseClick()
{
    // During an import this only asks for a stop; the dialog closes only when idle.
    if (FRunning)
        FStopAsked = true;
    else
        reject();
}

void TfrmDlgImport::reject()
{
    if (FRunning) {
        FStopAsked = true;
        return;
    }
    TfrmVTBaseDlg::reject();
}

void TfrmDlgImport::lblWebClick()
{
    Shell::Open(QUrl(ui->lblWeb->text()), this);
}
