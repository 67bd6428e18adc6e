// libFuzzer target for what reads a font file's names (family, style, weight,
// slant): the bytes are a font file a layout package carries. No face may be
// reported without a family, and no more faces than the cap.
#include "platform/font_system.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char*>(data), qsizetype(size));
    const QList<sw::FontFileFace> faces = sw::FontFacesInData(bytes);
    if (faces.size() > sw::kMaxFacesPerFile)
        __builtin_trap();
    for (const sw::FontFileFace& face : faces)
        if (face.families.isEmpty())
            __builtin_trap();
    return 0;
}
