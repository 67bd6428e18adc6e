#pragma once
// Font files known face by face (the layout's carried files, the ones the
// user installed while the program runs), and the choice of the file that
// draws a face, the way the font database picks it: the same slant first,
// then the same weight.
#include <QList>
#include <QString>

namespace sw {

struct FaceFile {
    QString family;
    bool bold = false;
    bool italic = false;
    QString path;
};

// Whether any face lists `family` (ignoring case, as font names go).
bool ListsFamily(const QList<FaceFile>& faces, const QString& family);

// The file of the face of `family` nearest to the style asked for; empty
// when no face lists the family.
QString NearestFaceFile(const QList<FaceFile>& faces, const QString& family, bool bold, bool italic);

} // namespace sw
