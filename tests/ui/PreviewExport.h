#pragma once

#include "ModalDialogs.h"
#include "ui/PrintDialogTarget.h"

#include <QAction>
#include <QPrintPreviewDialog>
#include <QString>

// What the preview window showed and offered when its export ran.
struct PreviewSeen
{
    QString Title;     // the window's title
    QString Suggested; // the file name the export offered
};

// Answers the next preview window of the target: exports to pdf through its export action, then
// closes it. What it saw lands in seen.
inline void ExportNextPreview(PrintDialogTarget &target, const QString &pdf, PreviewSeen &seen)
{
    target.SetSaveFileChooser([&seen, pdf](QWidget *, const QString &offered) {
        seen.Suggested = offered;
        return pdf;
    });
    WhenShown<QPrintPreviewDialog>([&seen](QPrintPreviewDialog &dialog) {
        seen.Title = dialog.windowTitle();
        for (QAction *action : dialog.findChildren<QAction *>())
            if (action->text() == PrintDialogTarget::ExportActionText)
                action->trigger();
        dialog.reject();
    });
}
