#include "platform/removable_drive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace sw {
namespace {

QString ReadLine(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromLatin1(f.readLine(64)).trimmed();
}

// `device` is a canonical sysfs folder of a block device (a disk or a
// partition). Stacked devices are followed down to their members; the depth
// bound keeps a looping fake tree from recursing for ever.
bool RemovableDevice(const QString& root, const QString& device, int depth)
{
    if (device.isEmpty() || depth > 8 || !QFileInfo(device).isDir())
        return false;
    // A partition's disk is the folder above it.
    QString disk = device;
    if (QFileInfo::exists(device + QStringLiteral("/partition")))
        disk = QFileInfo(device).absolutePath();

    const QDir slaves(disk + QStringLiteral("/slaves"));
    const QStringList members = slaves.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::System);
    if (!members.isEmpty()) {
        for (const QString& member : members)
            if (RemovableDevice(root, QFileInfo(slaves.filePath(member)).canonicalFilePath(), depth + 1))
                return true;
        return false;
    }
    if (ReadLine(disk + QStringLiteral("/removable")) == QLatin1String("1"))
        return true;
    // USB disks often say removable 0; their place in the device tree tells.
    if (disk.mid(root.size()).contains(QLatin1String("/usb")))
        return true;
    // SD cards in a card reader slot (eMMC soldered on the board says "MMC").
    return ReadLine(disk + QStringLiteral("/device/type")) == QLatin1String("SD");
}

} // namespace

bool BlockDeviceOf(const QString& path, unsigned* major, unsigned* minor)
{
    QFileInfo info(path);
    // The file may not exist yet: its folder, or the nearest one that does.
    QString probe = info.absoluteFilePath();
    while (!probe.isEmpty() && !QFileInfo::exists(probe)) {
        const QString up = QFileInfo(probe).absolutePath();
        if (up == probe)
            return false;
        probe = up;
    }
    struct stat st {};
    if (::stat(QFile::encodeName(probe).constData(), &st) != 0)
        return false;
    *major = ::major(st.st_dev);
    *minor = ::minor(st.st_dev);
    return true;
}

bool IsRemovableBlockDevice(const QString& sysfsRoot, unsigned major, unsigned minor)
{
    // Major 0 are devices without a block device behind them (tmpfs, NFS, ...).
    if (major == 0)
        return false;
    const QString link = sysfsRoot + QStringLiteral("/dev/block/%1:%2").arg(major).arg(minor);
    return RemovableDevice(QFileInfo(sysfsRoot).canonicalFilePath(), QFileInfo(link).canonicalFilePath(), 0);
}

bool IsOnRemovableDrive(const QString& path, const QString& sysfsRoot)
{
    unsigned major = 0, minor = 0;
    return BlockDeviceOf(path, &major, &minor) && IsRemovableBlockDevice(sysfsRoot, major, minor);
}

} // namespace sw
