#include "ui/VTDlgImport.h"

#include "data/VTDataPayee.h"
#include "ui/FileDialogs.h"
#include "ui/VTMessages.h"
#include "ui/VTShell.h"

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QFileDialog>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>

#include <algorithm>

namespace {

// The reader breaks its error text with lone CRs, which a message box would not show as breaks.
QString DisplayText(QString text)
{
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

} // namespace

TfrmDlgImport::TfrmDlgImport(TdmPayee &payees, const QString &importPageUrl, QWidget *parent)
    : TfrmVTBaseDlg(461, 343, parent), Label1(new QLabel(QStringLiteral("Data File:"), this)),
      edPath(new QLineEdit(this)), btnOpen(new QPushButton(QStringLiteral("..."), this)),
      Label2(new QLabel(
          QStringLiteral("For detailed instructions on preparing the data file for import, please visit:"),
          this)),
      lblWeb(new QLabel(this)), mmResult(new QPlainTextEdit(this)), lblProgress(new QLabel(ButtonBar())),
      btnImport(new QPushButton(QStringLiteral("&Import"), ButtonBar())),
      btnClose(new QPushButton(QStringLiteral("&Close"), ButtonBar())), OpenDialog1(new QFileDialog(this)),
      FPayees(payees), FImportPageUrl(importPageUrl)
{
    setWindowTitle(QStringLiteral("Import Payee"));
    Label1->move(18, 13);
    Label1->adjustSize();
    edPath->setObjectName(QStringLiteral("edPath"));
    edPath->setGeometry(79, 10, 334, 21);
    edPath->setReadOnly(true);
    edPath->setFocusPolicy(Qt::ClickFocus);
    btnOpen->setObjectName(QStringLiteral("btnOpen"));
    btnOpen->setGeometry(414, 8, 27, 25);
    btnOpen->setAutoDefault(false);
    Label2->setGeometry(18, 42, 419, 19);
    Label2->setWordWrap(true);
    lblWeb->setObjectName(QStringLiteral("lblWeb"));
    lblWeb->setGeometry(18, 67, 309, 14);
    lblWeb->setFont(font());
    lblWeb->setText(FImportPageUrl);
    QPalette link = lblWeb->palette();
    link.setColor(QPalette::WindowText, Qt::blue);
    lblWeb->setPalette(link);
    lblWeb->setCursor(Qt::PointingHandCursor);
    lblWeb->installEventFilter(this);
    mmResult->setObjectName(QStringLiteral("mmResult"));
    mmResult->setGeometry(18, 99, 423, 189);
    mmResult->setReadOnly(true);
    mmResult->setLineWrapMode(QPlainTextEdit::NoWrap);
    mmResult->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    mmResult->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    lblProgress->setObjectName(QStringLiteral("lblProgress"));
    lblProgress->setGeometry(18, 9, 252, 25);
    btnImport->setObjectName(QStringLiteral("btnImport"));
    btnImport->setGeometry(277, 9, 75, 25);
    btnImport->setDefault(true);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    btnClose->setGeometry(366, 9, 75, 25);
    btnClose->setAutoDefault(false);

    OpenDialog1->setObjectName(QStringLiteral("OpenDialog1"));
    OpenDialog1->setWindowTitle(QStringLiteral("Select Data File"));
    OpenDialog1->setFileMode(QFileDialog::ExistingFile);
    OpenDialog1->setAcceptMode(QFileDialog::AcceptOpen);
    // Both spellings: file names are case-sensitive here.
    OpenDialog1->setNameFilter(QStringLiteral("Text files (*.txt *.TXT)"));

    setTabOrder(btnOpen, mmResult);
    setTabOrder(mmResult, btnImport);
    setTabOrder(btnImport, btnClose);

    PlaceLink();

    connect(btnOpen, &QPushButton::clicked, this, &TfrmDlgImport::btnOpenClick);
    connect(btnImport, &QPushButton::clicked, this, &TfrmDlgImport::btnImportClick);
    connect(btnClose, &QPushButton::clicked, this, &TfrmDlgImport::btnCloseClick);
}

void TfrmDlgImport::Execute()
{
    setWindowTitle(QStringLiteral("Import Payee"));
    lblWeb->setText(FImportPageUrl);
    PlaceLink();
    edPath->clear();
    mmResult->clear();
    lblProgress->clear();
    btnOpen->setFocus();
    exec();
}

void TfrmDlgImport::PlaceLink()
{
    // The note wraps to more lines in a wider desktop font than the one this layout was drawn
    // for; the link moves down rather than being covered, and is as wide as its address.
    const int noteHeight = std::max(19, Label2->heightForWidth(Label2->width()));
    Label2->resize(Label2->width(), noteHeight);
    const QFontMetrics metrics(lblWeb->font());
    const int linkTop = std::max(67, Label2->y() + noteHeight + 2);
    const int linkWidth = std::clamp(metrics.horizontalAdvance(lblWeb->text()) + 2, 309, 423);
    lblWeb->setGeometry(18, linkTop, linkWidth, std::max(14, metrics.height()));
}

bool TfrmDlgImport::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == lblWeb && event->type() == QEvent::MouseButtonRelease &&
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
        edPath->setText(QDir::toNativeSeparators(file));
}

void TfrmDlgImport::btnImportClick()
{
    if (edPath->text().trimmed().isEmpty()) {
        VTMessages::Info(this, QStringLiteral("Please select a data file to import."));
        btnOpenClick();
        if (edPath->text().trimmed().isEmpty())
            return;
    }
    const QString path = edPath->text().trimmed();
    if (!QFileInfo(path).isFile()) {
        VTMessages::Info(this, QStringLiteral("The data file cannot be located."));
        return;
    }
    mmResult->clear();
    const TLogProc log = [this](const QString &line) { mmResult->appendPlainText(line); };
    log(QStringLiteral("Import Result:"));
    log(QStringLiteral("=============="));
    log(QString());
    SetRunning(true);
    QString failure;
    try {
        FPayees.ImportFromFile(path, log, [this](const TImportProgress &progress) { return ShowProgress(progress); });
    } catch (const std::exception &e) {
        failure = DisplayText(QString::fromStdString(e.what()));
    }
    SetRunning(false);
    if (!failure.isEmpty())
        VTMessages::Error(this, failure);
}

void TfrmDlgImport::SetRunning(bool running)
{
    FRunning = running;
    FStopAsked = false;
    btnOpen->setEnabled(!running);
    btnImport->setEnabled(!running);
    btnClose->setText(running ? QStringLiteral("&Cancel") : QStringLiteral("&Close"));
    if (running) {
        FProgress = TImportProgress();
        FSinceShown.invalidate();
        lblProgress->setText(QStringLiteral("Reading the file..."));
        btnClose->setFocus();
        setCursor(Qt::BusyCursor);
    } else {
        ShowCounts();
        unsetCursor();
        btnImport->setFocus();
    }
}

bool TfrmDlgImport::ShowProgress(const TImportProgress &progress)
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
    lblProgress->setText(QStringLiteral("Read %1, added %2, skipped %3")
                             .arg(locale.toString(FProgress.read), locale.toString(FProgress.added),
                                  locale.toString(FProgress.skipped)));
}

void TfrmDlgImport::btnCloseClick()
{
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
    VTShell::Open(QUrl(lblWeb->text()), this);
}
