#pragma once

#include <QString>

// The files the database engine shares between processes in its lock folder: a lock table, a
// monitoring area and an event area for each data file it opens (named after the file's device
// and inode), and one trace area. A process that ends normally removes what it alone used; one
// that is killed leaves its files behind, and they would pile up for good.
namespace EngineFiles {

// Takes this process's share of the engine folder for the rest of its life: a lock on
// <engineFolder>/engine.lock that every process of this program holds while it may use the
// engine. When no other process holds it, the files in lockFolder that no engine has open are
// removed first. Waits at most waitSeconds for a process that is removing them.
void TakeShare(const QString &engineFolder, const QString &lockFolder, int waitSeconds);

// Removes from lockFolder every engine file that no process has open, and returns how many. It
// works only while it can take the engine's own start-up lock (fb_init) without waiting, since
// an engine opens and locks its files under it; otherwise it removes nothing. The caller holds
// engine.lock exclusively, so no process of this program runs.
int RemoveStale(const QString &lockFolder);

// The engine's name for a database file among its files in the lock folder (fb_lock_<name>,
// fb12_monitor_<name>): the file's device and inode. Empty when the file cannot be read.
QString EngineName(const QString &dataFile);

// Why dataFile must not be opened now: an engine has it open without holding its lock table in
// lockFolder, so it keeps its locks in another folder (an engine of another program, or of an
// older build of this one). Two engines that do not share their locks each overwrite the pages
// the other wrote, and committed rows are lost without a word. Empty when no such engine is seen,
// or where the system does not tell.
QString ForeignEngineProblem(const QString &dataFile, const QString &lockFolder);

} // namespace EngineFiles
