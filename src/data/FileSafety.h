#pragma once

#include <QString>
#include <functional>

// File operations that survive a kill at any moment: a file appears under its name only when
// every byte of it is on disk, and a name that exists is never overwritten by accident. Each
// throws an Error saying why when it cannot do its work.
namespace FileSafety {

// Copies source to target through target + ".tmp", flushed to disk, then renamed; never replaces
// an existing target. The copy is readable by this user only.
void CopyToNew(const QString &source, const QString &target);

// Renames from to to, replacing to when replace is set (atomically), and makes the rename itself
// durable.
void Rename(const QString &from, const QString &to, bool replace);

// Writes a file under a temporary name beside target ("TARGET.XXXXXX.tmp", which write is given
// and must fill), flushes it to disk and renames it over target: a kill leaves the earlier target
// or the new one whole, never part of one. When write or the rename fails, the temporary file goes.
void WriteReplacing(const QString &target, const std::function<void(const QString &part)> &write);

// Flushes a file's contents to disk.
void SyncFile(const QString &path);

// Creates the folder (and missing parents) readable by this user only; an existing folder of this
// user's is closed to others.
void MakePrivateFolder(const QString &path);

// Closes a file of this user's to others (owner read and write only).
void MakePrivateFile(const QString &path);

} // namespace FileSafety
