/*
 * Finds face records by family, ignoring case, and picks the file of the closest style.
 */
#include "fonts/face_files.h"

namespace sw {

bool ListsFamily(const QList<FaceFile>& faces, const QString& family)
{
    for (const FaceFile& f : faces)
        if (f.family.compare(family, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

QString NearestFaceFile(const QList<FaceFile>& faces, const QString& family, bool bold, bool italic)
{
    QString best;
    int bestDistance = 0;
    for (const FaceFile& f : faces) {
        if (f.family.compare(family, Qt::CaseInsensitive) != 0)
            continue;
        // A slant mismatch costs 2 and a weight mismatch 1. For bold italic, an italic face scores
        // 1, bold 2 and regular 3. On a tie the earlier face stays.
        const int d = (f.bold != bold ? 1 : 0) + (f.italic != italic ? 2 : 0);
        if (best.isEmpty() || d < bestDistance) {
            best = f.path;
            bestDistance = d;
        }
    }
    return best;
}

} // namespace sw
