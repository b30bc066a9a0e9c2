#include "update/HostLookup.h"

#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <netdb.h>
#include <sys/socket.h>

// Plain strings only: the thread may still run while the process ends, after every Qt object,
// the application included, is gone. It holds its own share of the result.
struct HostLookup::Result
{
    std::mutex Lock;
    std::condition_variable Ended;
    bool Done = false;
    std::vector<std::string> Addresses; // numeric
    std::string Error;
};

HostLookup::HostLookup(const QString &host) : FResult(std::make_shared<Result>())
{
    std::thread([result = FResult, name = host.toStdString()] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo *found = nullptr;
        const int status = getaddrinfo(name.c_str(), nullptr, &hints, &found);
        std::vector<std::string> addresses;
        for (const addrinfo *entry = status == 0 ? found : nullptr; entry; entry = entry->ai_next) {
            char text[NI_MAXHOST];
            if (getnameinfo(entry->ai_addr, entry->ai_addrlen, text, sizeof text, nullptr, 0,
                            NI_NUMERICHOST) == 0)
                addresses.emplace_back(text);
        }
        if (status == 0)
            freeaddrinfo(found);
        const std::lock_guard lock(result->Lock);
        result->Addresses = std::move(addresses);
        if (status != 0)
            result->Error = gai_strerror(status);
        result->Done = true;
        result->Ended.notify_all();
    }).detach();
}

bool HostLookup::Wait(std::chrono::milliseconds most) const
{
    std::unique_lock lock(FResult->Lock);
    return FResult->Ended.wait_for(lock, most, [this] { return FResult->Done; });
}

QList<QHostAddress> HostLookup::Addresses() const
{
    const std::lock_guard lock(FResult->Lock);
    QList<QHostAddress> addresses;
    for (const std::string &address : FResult->Addresses) {
        const QHostAddress parsed(QString::fromStdString(address));
        // The hosts file and the name server may both give an address.
        if (!parsed.isNull() && !addresses.contains(parsed))
            addresses.append(parsed);
    }
    return addresses;
}

QString HostLookup::Error() const
{
    const std::lock_guard lock(FResult->Lock);
    return QString::fromStdString(FResult->Error);
}
