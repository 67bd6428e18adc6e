#pragma once
// A photograph-like image made here: fine noise over a gradient, so that any
// scaling or redrawing of it shows in its pixels (a flat colour would hide it).
#include <QImage>
#include <QRandomGenerator>
#include <QSize>

namespace sw::test {

inline QImage TextureImage(QSize size, quint32 seed)
{
    QImage image(size, QImage::Format_RGB32);
    QRandomGenerator random(seed);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(30 + int(random.bounded(60)), 50 + (x * 90) / size.width() + (y * 20) / size.height(),
                                      80 + int(random.bounded(40))));
    return image;
}

} // namespace sw::test
