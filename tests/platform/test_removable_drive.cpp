// Removable drives from fake sysfs trees shaped like the real ones.
#include "platform/removable_drive.h"
#include "support/fixture.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

#include <unistd.h>

using namespace sw;

namespace {

class RemovableDrive : public SwTest {
protected:
    QString root() const { return tempPath("sys"); }

    void file(const QString& path, const QByteArray& content)
    {
        QDir().mkpath(QFileInfo(root() + "/" + path).absolutePath());
        QFile f(root() + "/" + path);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(content);
    }
    // A symbolic link at `at` pointing to `target`, both under the root.
    void link(const QString& at, const QString& target)
    {
        QDir().mkpath(QFileInfo(root() + "/" + at).absolutePath());
        QDir().mkpath(root() + "/" + target);
        ASSERT_EQ(::symlink(QFile::encodeName(root() + "/" + target).constData(),
                            QFile::encodeName(root() + "/" + at).constData()),
                  0);
    }
    // A disk with one partition; `dev` is the partition's major:minor.
    void disk(const QString& diskFolder, const char* removable, const QString& partition, const QString& dev)
    {
        file(diskFolder + "/removable", removable);
        file(diskFolder + "/" + partition + "/partition", "1");
        link("dev/block/" + dev, diskFolder + "/" + partition);
    }
};

TEST_F(RemovableDrive, FakeTreesOfTheUsualDrives)
{
    const QString usbDisk = "devices/pci0000:00/0000:00:14.0/usb1/1-1/1-1:1.0/host6/target6:0:0/6:0:0:0/block/sdb";
    disk(usbDisk, "1", "sdb1", "8:17");
    // A USB SSD that calls itself fixed.
    const QString usbSsd = "devices/pci0000:00/0000:00:14.0/usb2/2-1/2-1:1.0/host7/target7:0:0/7:0:0:0/block/sdc";
    disk(usbSsd, "0", "sdc1", "8:33");
    const QString sata = "devices/pci0000:00/0000:00:17.0/ata1/host0/target0:0:0/0:0:0:0/block/sda";
    disk(sata, "0", "sda2", "8:2");
    // An SD card in a reader slot, and the eMMC soldered beside it.
    const QString sdHost = "devices/platform/soc/fe320000.mmc/mmc_host/mmc1/mmc1:aaaa";
    file(sdHost + "/type", "SD\n");
    disk(sdHost + "/block/mmcblk1", "0", "mmcblk1p1", "179:33");
    link(sdHost + "/block/mmcblk1/device", sdHost);
    const QString emmcHost = "devices/platform/soc/fe330000.mmc/mmc_host/mmc0/mmc0:0001";
    file(emmcHost + "/type", "MMC\n");
    disk(emmcHost + "/block/mmcblk0", "0", "mmcblk0p2", "179:2");
    link(emmcHost + "/block/mmcblk0/device", emmcHost);
    // An encrypted volume on the USB stick's partition, and one on the SATA disk.
    file("devices/virtual/block/dm-0/removable", "0");
    link("devices/virtual/block/dm-0/slaves/sdb1", usbDisk + "/sdb1");
    link("dev/block/254:0", "devices/virtual/block/dm-0");
    file("devices/virtual/block/dm-1/removable", "0");
    link("devices/virtual/block/dm-1/slaves/sda2", sata + "/sda2");
    link("dev/block/254:1", "devices/virtual/block/dm-1");

    struct Case {
        unsigned major, minor;
        bool removable;
        const char* what;
    };
    const Case cases[] = {
        {8, 17, true, "USB stick partition"},
        {8, 33, true, "USB disk marked fixed"},
        {8, 2, false, "SATA disk partition"},
        {179, 33, true, "SD card"},
        {179, 2, false, "eMMC"},
        {254, 0, true, "device-mapper over USB"},
        {254, 1, false, "device-mapper over SATA"},
        {0, 45, false, "tmpfs (no block device)"},
        {8, 99, false, "unknown to sysfs"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsRemovableBlockDevice(root(), c.major, c.minor), c.removable) << c.what;
}

TEST_F(RemovableDrive, AFileNotWrittenYetIsOnItsFoldersDevice)
{
    unsigned folderMajor = 0, folderMinor = 0, fileMajor = 1, fileMinor = 1;
    ASSERT_TRUE(BlockDeviceOf(tempPath(), &folderMajor, &folderMinor));
    ASSERT_TRUE(BlockDeviceOf(tempPath("not/yet/Lunch_LAYOUT.TABLOR"), &fileMajor, &fileMinor));
    EXPECT_EQ(fileMajor, folderMajor);
    EXPECT_EQ(fileMinor, folderMinor);
    // With an empty sysfs tree nothing is removable.
    QDir().mkpath(root());
    EXPECT_FALSE(IsOnRemovableDrive(tempPath(), root()));
}

} // namespace
