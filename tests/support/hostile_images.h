#pragma once
// Small image files whose headers declare far more pixels than they hold:
// what a crafted package carries to exhaust a decoder's memory.
#include <QBuffer>
#include <QByteArray>
#include <QImage>

namespace sw::test {

// A real 16 x 16 JPEG (a few hundred bytes) whose frame header is patched to
// declare width x height pixels.
inline QByteArray JpegDeclaring(int width, int height)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 80);
    // Baseline or progressive frame header: FF C0 / FF C2, length, precision,
    // then height and width, big-endian.
    for (qsizetype i = 0; i + 8 < bytes.size(); ++i) {
        const auto marker = static_cast<unsigned char>(bytes[i + 1]);
        if (static_cast<unsigned char>(bytes[i]) == 0xFF && (marker == 0xC0 || marker == 0xC2)) {
            bytes[i + 5] = char(height >> 8);
            bytes[i + 6] = char(height & 0xFF);
            bytes[i + 7] = char(width >> 8);
            bytes[i + 8] = char(width & 0xFF);
            break;
        }
    }
    return bytes;
}

} // namespace sw::test
