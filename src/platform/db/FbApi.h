#pragma once

// Private to the Firebird layer: the client's interfaces and the status check.

#include "FbError.h"

#include <firebird/Interface.h>

#include <memory>

namespace db {
class FbConnection;
}

namespace db::fb {

Firebird::IMaster *master();
Firebird::IUtil *util();
Firebird::IProvider *provider();

// A cleared status object of the calling thread's spare ones (the client allocates each new one);
// given back, it is cleared and kept for the next call.
Firebird::IStatus *takeStatus();
void giveStatus(Firebird::IStatus *status) noexcept;

// A status object per call site; check() raises FbError for a failed call.
class Status
{
public:
    Status() : m_status(takeStatus()), m_wrapper(m_status) {}
    ~Status() { giveStatus(m_status); }
    Status(const Status &) = delete;
    Status &operator=(const Status &) = delete;

    Firebird::CheckStatusWrapper *operator&() { return &m_wrapper; }
    Firebird::CheckStatusWrapper *get() { return &m_wrapper; }
    bool failed() const { return (m_wrapper.getState() & Firebird::IStatus::STATE_ERRORS) != 0; }
    // Raises FbError when the last call failed (see raise), and clears the status.
    void check(FbConnection *announce = nullptr);
    void clear() { m_wrapper.init(); }
    FbError error() const;

private:
    Firebird::IStatus *m_status;
    Firebird::CheckStatusWrapper m_wrapper;
};

FbError errorFromStatus(Firebird::IStatus *status);

// The one way a failure leaves the layer: recorded in the exception log, announced on the
// connection's errorOccurred when one is given, then thrown.
[[noreturn]] void raise(FbError error, FbConnection *announce = nullptr);

// A name the layer may put into SQL text itself (generators, savepoints): letters, digits, "_"
// and "$", starting with a letter.
bool isPlainIdentifier(const QString &name);

// Calls release() on a reference-counted interface.
template <typename T> struct Releaser
{
    void operator()(T *p) const { if (p) p->release(); }
};
// An interface owned until it is closed; released on every other path (the engine then closes
// a result set and cancels an unfinished blob itself).
template <typename T> using Owned = std::unique_ptr<T, Releaser<T>>;

// Closes a result set or blob; a close that fails still gives the interface back.
template <typename T> void closeHandle(Owned<T> &handle)
{
    if (!handle)
        return;
    Status st;
    handle->close(&st);
    if (!st.failed())
        (void)handle.release(); // a successful close frees the interface
    handle.reset();
}

// A parameter block built with the client's builder.
class Xpb
{
public:
    explicit Xpb(unsigned kind);
    ~Xpb();
    Xpb(const Xpb &) = delete;
    Xpb &operator=(const Xpb &) = delete;
    void tag(unsigned char t);
    void integer(unsigned char t, int v);
    void byte(unsigned char t, unsigned char v);
    void bigint(unsigned char t, qint64 v);
    void string(unsigned char t, const QByteArray &v);
    void bytes(unsigned char t, const QByteArray &v);
    unsigned length();
    const unsigned char *buffer();

private:
    Firebird::IXpbBuilder *m_builder;
    Status m_status;
};

} // namespace db::fb
