#pragma once

#include <QString>

// Folders of this user that the program keeps its files in.
class TVTLibPath
{
public:
    // The user's roaming application-data folder: the XDG data home (~/.local/share) here, the
    // roaming AppData folder on Windows. Empty when the system names none.
    static QString AppDataFolder();

    // The data folder with a trailing separator: VANTREL_DATA_DIR when set, otherwise the
    // application-data folder followed by Vantrel/Data/.
    static QString DataPath();

    // A folder of this user's inside the temporary folder, without a trailing separator: name
    // followed by the user id. The temporary folder is shared by every user here, so the folder
    // is created with owner-only rights; one that is a link, belongs to someone else or cannot
    // be closed to others is not used, and a fresh private folder that lasts until the process
    // ends stands in for it. Empty when not even that can be made. Safe to call from any thread.
    static QString PrivateTempFolder(const QString &name);
};
