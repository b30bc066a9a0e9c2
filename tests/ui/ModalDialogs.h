#pragma once

// Driving modal dialogs from a test: the handler runs once the dialog shows, and nothing can
// hang — a dialog that never shows, or one a handler leaves open, fails the test and is closed.

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLineEdit>
#include <QPointer>
#include <QPrintDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>
#include <source_location>

// How long a test waits for a dialog to show before it fails instead of hanging.
constexpr int GiveUpMs = 5000;

// The WhenShown waits not yet answered; a test that ends with one left fails.
inline QList<QPointer<QTimer>> &PendingWaits()
{
    static QList<QPointer<QTimer>> waits;
    return waits;
}

// Ends every modal window still open, innermost first, so each exec() returns and the test ends.
inline void CloseModalWidgets()
{
    while (QWidget *modal = QApplication::activeModalWidget()) {
        if (auto *dialog = qobject_cast<QDialog *>(modal))
            dialog->done(QDialog::Rejected);
        else
            modal->close();
        if (QApplication::activeModalWidget() == modal)
            break;
    }
}

// Runs the handler on the first modal dialog of the given type once it shows. The handler must
// close the dialog; one it leaves open is closed here, and a dialog that does not show within
// GiveUpMs fails the test and closes whatever modal window is open instead, so nothing hangs.
template <class Dialog>
void WhenShown(std::function<void(Dialog &)> handler,
               std::source_location where = std::source_location::current())
{
    auto *timer = new QTimer;
    PendingWaits().append(timer);
    QElapsedTimer waited;
    waited.start();
    QObject::connect(timer, &QTimer::timeout, [timer, handler, waited, where]() {
        auto *dialog = qobject_cast<Dialog *>(QApplication::activeModalWidget());
        if (!dialog && waited.elapsed() < GiveUpMs)
            return;
        timer->stop();
        PendingWaits().removeAll(timer);
        timer->deleteLater();
        if (!dialog) {
            const QWidget *modal = QApplication::activeModalWidget();
            ADD_FAILURE_AT(where.file_name(), where.line())
                << Dialog::staticMetaObject.className() << " did not show within " << GiveUpMs
                << " ms; the active modal window is " << (modal ? modal->metaObject()->className() : "none");
            CloseModalWidgets();
            return;
        }
        // The keyboard goes where a user's would, whatever window an earlier test left active.
        dialog->activateWindow();
        QPointer<Dialog> shown(dialog);
        handler(*dialog);
        if (shown && shown->isVisible()) {
            ADD_FAILURE_AT(where.file_name(), where.line())
                << "the handler left " << Dialog::staticMetaObject.className() << " open";
            static_cast<QDialog *>(shown.data())->done(QDialog::Rejected);
        }
    });
    timer->start(20);
}

// Fails the test, instead of hanging it, when an action should have closed the dialog but did not.
inline void CloseIfOpen(QDialog &dialog)
{
    if (dialog.isVisible()) {
        ADD_FAILURE() << "still open: " << dialog.windowTitle().toStdString();
        dialog.done(QDialog::Rejected);
    }
}

// For TearDown: a wait whose dialog never showed fails the test, and its timer goes.
inline void FailOnPendingWaits()
{
    for (const QPointer<QTimer> &wait : std::as_const(PendingWaits())) {
        ADD_FAILURE() << "a WhenShown dialog never showed";
        delete wait.data();
    }
    PendingWaits().clear();
}

// Answers the next Qt file dialog (not a desktop one) by typing the name into its file name box,
// as a user would, and accepting it.
inline void AnswerFileDialog(const QString &fileName,
                             std::source_location where = std::source_location::current())
{
    WhenShown<QFileDialog>(
        [fileName](QFileDialog &files) {
            [&]() {
                auto *typed = files.findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
                ASSERT_NE(typed, nullptr);
                typed->setText(fileName);
                static_cast<QDialog &>(files).accept();
            }();
            // Closed also when the box was not found, so exec() returns.
            CloseIfOpen(files);
        },
        where);
}

// Answers the next printer dialog as a user would: picks the first entry of its printer list that
// contains the given text and, for printing to a file, types the file name, then Print. A dialog
// without such an entry is cancelled and fails the test. Counts the dialogs answered.
inline void AnswerPrintDialog(const QString &entry, const QString &fileName, int &answered,
                              std::source_location where = std::source_location::current())
{
    WhenShown<QPrintDialog>(
        [entry, fileName, &answered, where](QPrintDialog &dialog) {
            auto *printers = dialog.findChild<QComboBox *>(QStringLiteral("printers"));
            auto *file = dialog.findChild<QLineEdit *>(QStringLiteral("filename"));
            const int index = printers ? printers->findText(entry, Qt::MatchContains) : -1;
            if (index < 0 || (!fileName.isEmpty() && !file)) {
                ADD_FAILURE_AT(where.file_name(), where.line())
                    << "the printer dialog does not list " << entry.toStdString();
                dialog.reject();
                return;
            }
            printers->setCurrentIndex(index);
            if (!fileName.isEmpty())
                file->setText(fileName);
            ++answered;
            dialog.accept();
        },
        where);
}
