/*
 * Finds the layout images whose headers declare more pixels than kMaxImagePixels, reading only
 * declared sizes through DeclaredImageSize, and turns that list into one user message.
 */
#include "render/image_limits.h"

#include "platform/imaging.h"

#include <QFileInfo>
#include <QSet>

namespace sw {

namespace {

constexpr qsizetype kNamedAtMost = 12;

// An empty path is skipped without reading; a header giving no valid size counts as not oversized.
// The product is taken in qint64, so 50000 x 50000 cannot overflow int.
bool Oversized(const QString& path, QSize& declared)
{
    if (path.isEmpty())
        return false;
    declared = DeclaredImageSize(path);
    return declared.isValid() && qint64(declared.width()) * declared.height() > kMaxImagePixels;
}

} // namespace

QList<OversizedImage> OversizedLayoutImages(const MenuBoard& board)
{
    QList<OversizedImage> found;
    QSize declared;
    if (Oversized(board.BackgroundFileName, declared))
        found.append({board.BackgroundFileName, declared});
    // A picture used by several strips is checked and listed once, at its first cell, going column
    // by column.
    QSet<QString> seen;
    for (int c = 0; c < board.usedColumns(); ++c) {
        for (int r = 0; r < board.usedRows(); ++r) {
            const QString& path = board.strip(c, r).SubImageFileName;
            if (path.isEmpty() || seen.contains(path))
                continue;
            seen.insert(path);
            if (Oversized(path, declared))
                found.append({path, declared});
        }
    }
    return found;
}

QString OversizedImagesMessage(const QList<OversizedImage>& images)
{
    if (images.isEmpty())
        return {};
    QString text = QStringLiteral("These images declare more than %1 million pixels and are left out:\r\n\r\n")
                       .arg(kMaxImagePixels / 1'000'000);
    for (qsizetype i = 0; i < images.size() && i < kNamedAtMost; ++i) {
        const OversizedImage& image = images.at(i);
        text += QStringLiteral("%1 (%2 x %3)\r\n")
                    .arg(QFileInfo(image.path).fileName())
                    .arg(image.declared.width())
                    .arg(image.declared.height());
    }
    // With 15 images, 12 are named and the last line reads "and 3 more".
    if (images.size() > kNamedAtMost)
        text += QStringLiteral("and %1 more\r\n").arg(images.size() - kNamedAtMost);
    return text;
}

} // namespace sw
