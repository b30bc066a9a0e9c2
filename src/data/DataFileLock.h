#pragma once

#include <QString>

// A lock beside the data file that every process of this program takes before it touches the
// file: shared while it uses the file, exclusive while it creates, upgrades or replaces it. The
// system drops it when the process ends, also when it is killed.
class DataFileLock
{
public:
    DataFileLock() = default;
    ~DataFileLock();
    DataFileLock(const DataFileLock &) = delete;
    DataFileLock &operator=(const DataFileLock &) = delete;

    // Opens (creating it) the lock file for dataFile; an Error says why it cannot.
    void Open(const QString &dataFile);
    // Takes the lock without waiting; false when another process holds it in a way that excludes
    // this one. Switching between shared and exclusive first lets go of what is held.
    bool TryShared();
    bool TryExclusive();
    void Unlock();

    bool Exclusive() const { return FHeld == Held::Exclusive; }
    QString FileName() const { return FFileName; }

    // Whether some process (of this program or any other use of the database engine) has the
    // file itself open: the engine holds a lock on every database file it has open.
    static bool FileInUse(const QString &dataFile);

private:
    enum class Held
    {
        None,
        Shared,
        Exclusive
    };
    bool Take(Held mode);

    QString FFileName;
    int FHandle = -1;
    Held FHeld = Held::None;
};
