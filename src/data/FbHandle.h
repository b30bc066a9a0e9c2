#pragma once

#include <firebird/Interface.h>

#include <atomic>
#include <utility>

// A status for clean-up that must not throw: it only records errors.
struct QuietStatus : Firebird::CheckStatusWrapper
{
    QuietStatus() : CheckStatusWrapper(Firebird::fb_get_master_interface()->getStatus()) {}
    ~QuietStatus() { dispose(); }
    QuietStatus(const QuietStatus &) = delete;
    QuietStatus &operator=(const QuietStatus &) = delete;
    bool Failed() const { return getState() & Firebird::IStatus::STATE_ERRORS; }
};

// How each kind of interface is given back. Most only drop their reference. A statement, a
// cursor, a blob, a transaction and a connection end with an engine call first (free, close,
// rollback, detach), which gives the interface back itself when it succeeds; when it fails the
// reference is dropped by hand and the engine cleans up with the connection.
namespace FbEnd {

inline void End(Firebird::IReferenceCounted *object)
{
    object->release();
}
inline void End(Firebird::IDisposable *object)
{
    object->dispose();
}

template <class Interface, class Ending> void EndWith(Interface *object, Ending ending)
{
    QuietStatus status;
    ending(object, &status);
    if (status.Failed())
        object->release();
}

inline void End(Firebird::IStatement *object)
{
    EndWith(object, [](auto *o, auto *s) { o->free(s); });
}
inline void End(Firebird::IResultSet *object)
{
    EndWith(object, [](auto *o, auto *s) { o->close(s); });
}
inline void End(Firebird::IBlob *object)
{
    EndWith(object, [](auto *o, auto *s) { o->close(s); });
}
inline void End(Firebird::ITransaction *object)
{
    EndWith(object, [](auto *o, auto *s) { o->rollback(s); });
}
inline void End(Firebird::IAttachment *object)
{
    EndWith(object, [](auto *o, auto *s) { o->detach(s); });
}

// Interfaces that handles hold at this moment, in the whole process.
inline std::atomic<int> HeldCount = 0;

} // namespace FbEnd

// Owns one engine interface and gives it back on every path, an exception included. Moves, never
// copies.
template <class Interface> class FbHandle
{
public:
    FbHandle() = default;
    explicit FbHandle(Interface *object) : FObject(object)
    {
        if (FObject)
            ++FbEnd::HeldCount;
    }
    FbHandle(FbHandle &&other) noexcept : FObject(std::exchange(other.FObject, nullptr)) {}
    FbHandle &operator=(FbHandle &&other) noexcept
    {
        if (this != &other) {
            Reset();
            FObject = std::exchange(other.FObject, nullptr);
        }
        return *this;
    }
    FbHandle(const FbHandle &) = delete;
    FbHandle &operator=(const FbHandle &) = delete;
    ~FbHandle() { Reset(); }

    Interface *Get() const { return FObject; }
    Interface *operator->() const { return FObject; }
    explicit operator bool() const { return FObject != nullptr; }

    // Gives the interface back (ending it as its kind needs) and holds object instead.
    void Reset(Interface *object = nullptr)
    {
        if (object)
            ++FbEnd::HeldCount;
        if (Interface *old = std::exchange(FObject, object)) {
            --FbEnd::HeldCount;
            FbEnd::End(old);
        }
    }

    // Lets go without giving back: an engine call (commit, detach) has ended the interface already.
    void Forget()
    {
        if (std::exchange(FObject, nullptr))
            --FbEnd::HeldCount;
    }

private:
    Interface *FObject = nullptr;
};
