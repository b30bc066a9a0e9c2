// The program's message boxes as real windows.
#include "ui/MessageBoxes.h"
#include "ModalDialogs.h"

#include <QAbstractButton>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QMessageBox>
#include <functional>
#include <gtest/gtest.h>

// However short the text, a box is as wide as its title bar needs: the title in the bold face
// window managers draw it in, beside the window's icon and three buttons about as wide as the bar
// is high. A narrower box had its title cut to "Vantrel C... ue Writer".
TEST(MessageBoxes, AreWideEnoughForTheirTitles)
{
    struct Case
    {
        const char *name;
        std::function<void()> show;
        QString title;
    };
    const QString updateTitle = QStringLiteral("Latest Version Available");
    const QList<Case> cases = {
        {"information", [] { MessageBoxes::Info(nullptr, QStringLiteral("Done.")); }, MessageBoxes::Title},
        {"error", [] { MessageBoxes::Error(nullptr, QStringLiteral("No.")); }, MessageBoxes::Title},
        {"question", [&] { MessageBoxes::Question(nullptr, QStringLiteral("Now?"), updateTitle); },
         updateTitle},
    };
    QFont titleFont = QFontDatabase::systemFont(QFontDatabase::TitleFont);
    titleFont.setBold(true);
    const QFontMetrics title(titleFont);
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        QString shownTitle;
        int width = 0;
        WhenShown<QMessageBox>([&](QMessageBox &box) {
            shownTitle = box.windowTitle();
            width = box.width();
            box.buttons().constFirst()->click();
        });

        c.show();

        FailOnPendingWaits();
        EXPECT_EQ(shownTitle, c.title);
        EXPECT_GE(width, title.horizontalAdvance(c.title) + 4 * title.height());
    }
}
