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
};
