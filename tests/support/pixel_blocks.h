#pragma once
// Whether an image is a picture drawn at half its resolution and doubled:
// the share of its aligned 2 x 2 blocks whose four pixels are equal, counted
// where the image has detail (the aligned 4 x 4 square around the block is
// not of one colour). Doubled, every such block is four equal pixels (1.0);
// drawn at full resolution, edges cut through blocks. Flat areas are left
// out: a smooth photograph of a chalkboard has equal neighbours at any size.
#include <QImage>
#include <QRect>

namespace sw::test {

// How many pixels of two images of one size differ; -1 when the sizes differ.
inline int DifferingPixels(const QImage& a, const QImage& b)
{
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

inline double IdenticalBlockShare(const QImage& image, const QRect& area)
{
    const QImage img = image.convertToFormat(QImage::Format_ARGB32);
    const QRect a = area.intersected(img.rect());
    auto pixel = [&](int x, int y) { return reinterpret_cast<const QRgb*>(img.constScanLine(y))[x]; };
    long blocks = 0;
    long identical = 0;
    for (int y = (a.top() + 3) & ~3; y + 3 <= a.bottom(); y += 4) {
        for (int x = (a.left() + 3) & ~3; x + 3 <= a.right(); x += 4) {
            bool flat = true;
            for (int dy = 0; dy < 4 && flat; ++dy)
                for (int dx = 0; dx < 4 && flat; ++dx)
                    flat = pixel(x + dx, y + dy) == pixel(x, y);
            if (flat)
                continue;
            for (int by = y; by < y + 4; by += 2)
                for (int bx = x; bx < x + 4; bx += 2) {
                    ++blocks;
                    const QRgb p = pixel(bx, by);
                    if (pixel(bx + 1, by) == p && pixel(bx, by + 1) == p && pixel(bx + 1, by + 1) == p)
                        ++identical;
                }
        }
    }
    return blocks == 0 ? 1.0 : double(identical) / double(blocks);
}

} // namespace sw::test
