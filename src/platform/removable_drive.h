#pragma once
// Whether a folder lies on a drive the user may pull out: a USB stick, an SD
// card, a USB disk. Read from sysfs; the root is a parameter so tests can
// hand in a fake tree.
#include <QString>

namespace sw {

inline const QString kSysfsRoot = QStringLiteral("/sys");

// The block device major:minor under `path` (its nearest existing folder when
// the path does not exist yet); false when it cannot be found.
bool BlockDeviceOf(const QString& path, unsigned* major, unsigned* minor);

// The device major:minor is removable when the disk under it (a partition's
// parent disk; device-mapper and md devices: any of their members) is marked
// removable, sits on USB, or is an SD card. A device sysfs does not know
// (tmpfs, network file systems) is fixed.
bool IsRemovableBlockDevice(const QString& sysfsRoot, unsigned major, unsigned minor);

// The two together, for the folder a save writes into.
bool IsOnRemovableDrive(const QString& path, const QString& sysfsRoot = kSysfsRoot);

} // namespace sw
