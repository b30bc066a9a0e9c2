#pragma once

#include <QHostAddress>
#include <QList>
#include <QString>
#include <chrono>
#include <memory>

// The addresses of a host name, looked up on a thread of its own that nobody waits for. The
// system's lookup cannot be cut short, and without a network it may hang for many seconds; a
// program that ends meanwhile must not wait for it, as it would for a lookup of Qt's own.
class HostLookup
{
public:
    explicit HostLookup(const QString &host);

    // Waits at most that long; true once the lookup has ended, found or not.
    bool Wait(std::chrono::milliseconds most) const;
    // After the end: the addresses in the order to try them, or none and the reason.
    QList<QHostAddress> Addresses() const;
    QString Error() const;

private:
    struct Result;
    std::shared_ptr<Result> FResult;
};
