#include "platform/signal_cleanup.h"

#include <QFile>

#include <csignal>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace sw {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGPIPE};
constexpr int kSignalCount = int(sizeof kSignals / sizeof kSignals[0]);

// Filled before the handlers go in and only read by them. Only calls that are
// safe inside a signal handler are used there: raw system calls, no malloc.
char g_folder[4096];
volatile sig_atomic_t g_armed = 0;
struct sigaction g_previous[kSignalCount];

void RemoveFolderNow()
{
    const int dir = ::open(g_folder, O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (dir >= 0) {
        alignas(8) char buffer[4096];
        // Removing entries under a listing may make it skip some; list again
        // until a pass removes nothing.
        for (bool removedAny = true; removedAny;) {
            removedAny = false;
            ::lseek(dir, 0, SEEK_SET);
            for (;;) {
                const long n = ::syscall(SYS_getdents64, dir, buffer, sizeof buffer);
                if (n <= 0)
                    break;
                for (long at = 0; at < n;) {
                    const auto* entry = reinterpret_cast<const struct dirent64*>(buffer + at);
                    const char* name = entry->d_name;
                    if (std::strcmp(name, ".") != 0 && std::strcmp(name, "..") != 0
                        && ::unlinkat(dir, name, 0) == 0)
                        removedAny = true;
                    at += entry->d_reclen;
                }
            }
        }
        ::close(dir);
    }
    ::rmdir(g_folder);
}

void OnSignal(int signal)
{
    if (g_armed) {
        g_armed = 0;
        RemoveFolderNow();
    }
    // End the way the signal would have ended us.
    struct sigaction fallback {};
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    ::sigaction(signal, &fallback, nullptr);
    ::raise(signal);
}

} // namespace

RemoveFolderOnSignal::RemoveFolderOnSignal(const QString& folder)
{
    const QByteArray path = QFile::encodeName(folder);
    if (path.isEmpty() || path.size() >= qsizetype(sizeof g_folder))
        return;
    std::memcpy(g_folder, path.constData(), std::size_t(path.size()) + 1);
    g_armed = 1;
    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    for (int s : kSignals)
        sigaddset(&action.sa_mask, s);
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &action, &g_previous[i]);
}

RemoveFolderOnSignal::~RemoveFolderOnSignal()
{
    if (!g_armed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        ::sigaction(kSignals[i], &g_previous[i], nullptr);
    g_armed = 0;
}

} // namespace sw
