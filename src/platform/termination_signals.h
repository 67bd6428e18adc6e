#pragma once
// SIGTERM, SIGINT and SIGHUP turned into an ordinary call on the event loop,
// so a logout or `kill` can end the program the way closing its window does.
#include <functional>

class QObject;

namespace sw {

// From now on each of those signals calls `onSignal` on the event loop of
// `owner`'s thread (never inside the signal handler). The notifier lives as a
// child of `owner`. False when the signal channel could not be set up; the
// signals then keep their default action. Meant to be called once per process.
bool CallOnTerminationSignals(QObject* owner, std::function<void()> onSignal);

} // namespace sw
