// libFuzzer target for the checks an image from outside goes through before
// it is decoded: the declared size, the import's check (readable, complete,
// within the pixel cap) and the bounded decode the board's pictures use.
// Nothing declaring more than the cap may come back usable or decoded.
#include "platform/imaging.h"
#include "render/image_import.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace {

// Accepted images larger than this are decoded in full by the import check;
// the fuzzer leaves them out to keep thousands of inputs a second.
constexpr qint64 kLargestDecoded = qint64(4) << 20;

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    // Image format plugins are found through the application object.
    static QCoreApplication app(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static QTemporaryDir scratch;
    if (!scratch.isValid())
        return 0;
    // The name's extension picks no decoder: readers go by the content.
    const QString path = scratch.filePath(QStringLiteral("picture.jpg"));
    {
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }
    const QSize declared = sw::DeclaredImageSize(path);
    const qint64 pixels = declared.isValid() ? qint64(declared.width()) * declared.height() : 0;
    const bool tooLarge = pixels > sw::kMaxImagePixels;
    if (pixels > kLargestDecoded && !tooLarge)
        return 0;
    const sw::ImageFileCheck check = sw::CheckImageFile(path);
    if (tooLarge && check.usable)
        __builtin_trap();
    const sw::Bitmap picture = sw::Bitmap::FromFile(path, kLargestDecoded);
    if (tooLarge && !picture.IsNull())
        __builtin_trap();
    return 0;
}
