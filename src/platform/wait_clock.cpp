/*
 * Reads a monotonic millisecond clock and waits by running local event loops, each ended by a
 * single-shot timer.
 */
#include "platform/wait_clock.h"

#include <QDeadlineTimer>
#include <QEventLoop>
#include <QTimer>

#include <algorithm>

namespace sw {

qint64 SystemWaitClock::nowMs() const
{
    return QDeadlineTimer::current().deadline();
}

void SystemWaitClock::waitUntil(qint64 deadlineMs)
{
    while (nowMs() < deadlineMs) {
        QEventLoop loop;
        // The clamp keeps the int timer within 1 to 60000 ms; longer waits take several loops.
        QTimer::singleShot(int(std::clamp<qint64>(deadlineMs - nowMs(), 1, 60000)), &loop, &QEventLoop::quit);
        loop.exec();
    }
}

} // namespace sw
