#pragma once
// Test fonts this machine certainly lacks: a copy of an installed TrueType
// font whose 'name' table is replaced, so fontconfig and Qt see a new family.
#include <QByteArray>
#include <QList>
#include <QFile>
#include <QString>
#include <QUuid>
#include <QtEndian>

#include "support/fixture.h" // readable QString values in failures

namespace sw::test {

// The installed font the test fonts are cut from: monospaced, so a text
// drawn with it is easy to tell from the proportional fallback family.
inline const QString kTestFontSource = QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationMono-Regular.ttf");
inline const QString kTestFontSourceFamily = QStringLiteral("Liberation Mono");

// A family name no machine has, different in every call.
inline QString UniqueFamily(const QString& stem)
{
    return stem + QLatin1Char(' ') + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

// `font` with a new name table (family, style, full name, PostScript name),
// appended at the end with the table directory pointing at it.
inline QByteArray RenameFontFamily(const QByteArray& font, const QString& family,
                                   const QString& style = QStringLiteral("Regular"), QString fullName = {})
{
    if (fullName.isEmpty())
        fullName = style == QLatin1String("Regular") ? family : family + QLatin1Char(' ') + style;
    if (font.size() < 12)
        return {};
    auto u16 = [&](int off) { return qFromBigEndian<quint16>(font.constData() + off); };
    auto put16 = [](QByteArray& b, quint16 v) {
        char c[2];
        qToBigEndian(v, c);
        b.append(c, 2);
    };
    const struct {
        quint16 id;
        QString text;
    } names[] = {{1, family}, {2, style}, {4, fullName}, {6, QString(fullName).remove(QLatin1Char(' '))}};
    QByteArray strings, table;
    put16(table, 0);
    put16(table, 4);
    put16(table, 6 + 4 * 12);
    for (const auto& n : names) {
        QByteArray s;
        for (QChar ch : n.text)
            put16(s, ch.unicode());
        for (quint16 v : {quint16(3), quint16(1), quint16(0x409), n.id, quint16(s.size()), quint16(strings.size())})
            put16(table, v);
        strings += s;
    }
    table += strings;
    QByteArray out = font;
    while (out.size() % 4)
        out.append('\0');
    for (int i = 0; i < u16(4); ++i) {
        const int rec = 12 + 16 * i;
        if (font.mid(rec, 4) == "name") {
            qToBigEndian(quint32(out.size()), out.data() + rec + 8);
            qToBigEndian(quint32(table.size()), out.data() + rec + 12);
            return out + table;
        }
    }
    return {};
}

inline QByteArray MakeTestFont(const QString& family, const QString& style = QStringLiteral("Regular"),
                               const QString& fullName = {})
{
    QFile f(kTestFontSource);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return RenameFontFamily(f.readAll(), family, style, fullName);
}

// A face of `family` that fontconfig takes for bold and/or italic: cut from
// the matching face of the source font, whose weight and slant it keeps.
inline QByteArray MakeTestFontFace(const QString& family, bool bold, bool italic)
{
    const char* face = bold && italic ? "BoldItalic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    const char* style = bold && italic ? "Bold Italic" : bold ? "Bold" : italic ? "Italic" : "Regular";
    QString path = kTestFontSource;
    path.replace(QStringLiteral("Regular"), QLatin1String(face));
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return RenameFontFamily(f.readAll(), family, QLatin1String(style));
}

// A TrueType collection (.ttc) of the given single fonts: each font's table
// directory is copied with its offsets moved to where its tables now lie.
inline QByteArray MakeTestCollection(const QList<QByteArray>& fonts)
{
    auto u16 = [](const QByteArray& b, int off) { return qFromBigEndian<quint16>(b.constData() + off); };
    auto u32 = [](const QByteArray& b, int off) { return qFromBigEndian<quint32>(b.constData() + off); };
    auto put32 = [](QByteArray& b, quint32 v) {
        char c[4];
        qToBigEndian(v, c);
        b.append(c, 4);
    };
    QByteArray header("ttcf");
    put32(header, 0x00010000);
    put32(header, quint32(fonts.size()));
    const int headerSize = 12 + 4 * int(fonts.size());
    QByteArray body;
    QList<quint32> offsets;
    for (const QByteArray& font : fonts) {
        const int tables = u16(font, 4);
        const int dirSize = 12 + 16 * tables;
        offsets << quint32(headerSize + body.size());
        QByteArray dir = font.left(dirSize);
        const int dataStart = headerSize + int(body.size()) + dirSize;
        // The tables follow the directory, each moved by the same amount.
        for (int i = 0; i < tables; ++i) {
            const int rec = 12 + 16 * i;
            const quint32 moved = u32(font, rec + 8) - quint32(dirSize) + quint32(dataStart);
            qToBigEndian(moved, dir.data() + rec + 8);
        }
        body += dir + font.mid(dirSize);
        while (body.size() % 4)
            body.append('\0');
    }
    for (quint32 o : offsets)
        put32(header, o);
    return header + body;
}

} // namespace sw::test
