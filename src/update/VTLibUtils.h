#pragma once

#include <QByteArray>
#include <QString>

// Small file routines of the update check; class operations only.
class TVTLibUtils
{
public:
    // The user's own temporary folder, ending with a separator: a folder of this user's with
    // owner-only rights inside the system's temporary folder. Empty when none can be made.
    static QString GetTempFolder();

    // Puts content in place of fileName in one step: a new file is written next to it and
    // renamed over the name, which replaces a link standing there instead of writing through
    // it. On failure the old file stays as it was and an Error says why.
    static void ReplaceFile(const QString &fileName, const QByteArray &content);
};
