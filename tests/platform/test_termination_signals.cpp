#include "platform/termination_signals.h"
#include "support/fixture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QObject>
#include <csignal>

namespace sw {
namespace {

class TerminationSignalsTest : public SwTest {};

// Each signal reaches the callback on the event loop, not inside the handler,
// and the process lives on to run it.
TEST_F(TerminationSignalsTest, EverySignalCallsBackOnTheEventLoop)
{
    QObject owner;
    int calls = 0;
    ASSERT_TRUE(CallOnTerminationSignals(&owner, [&calls] { ++calls; }));
    int expected = 0;
    for (int sig : {SIGTERM, SIGINT, SIGHUP}) {
        SCOPED_TRACE(sig);
        ASSERT_EQ(std::raise(sig), 0);
        // Nothing runs until the event loop reads the channel.
        EXPECT_EQ(calls, expected);
        ++expected;
        const QDeadlineTimer deadline(2000);
        while (calls < expected && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        EXPECT_EQ(calls, expected);
    }
    std::signal(SIGTERM, SIG_DFL);
    std::signal(SIGINT, SIG_DFL);
    std::signal(SIGHUP, SIG_DFL);
}

} // namespace
} // namespace sw
