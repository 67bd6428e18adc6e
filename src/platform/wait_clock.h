#pragma once
// Time for the few waits the program makes on purpose (the saving notice on a
// removable drive stays up for a while). The window keeps painting while it
// waits; tests use a clock of their own that waits no real time.
#include <QtGlobal>

namespace sw {

class WaitClock {
public:
    virtual ~WaitClock() = default;
    // Milliseconds on a monotonic clock.
    virtual qint64 nowMs() const = 0;
    // Returns once nowMs() >= deadlineMs, handling the window's events meanwhile.
    virtual void waitUntil(qint64 deadlineMs) = 0;
};

// The real clock: a timer ends a local event loop, so the window repaints
// and input reaches whatever the caller left open to it.
class SystemWaitClock final : public WaitClock {
public:
    qint64 nowMs() const override;
    void waitUntil(qint64 deadlineMs) override;
};

} // namespace sw
