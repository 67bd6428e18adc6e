#pragma once
// Reading and writing the items file: UTF-8 text with a byte-order mark, comma
// separated, CRLF line ends, every field quoted. The quoting itself is libcsv's.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace sw {

// An items file is a few hundred kilobytes even for the largest board; a file
// far larger is not one and is refused by its size before it is read.
inline constexpr qint64 kMaxItemsFileBytes = qint64(16) << 20;

// One record of a CSV file and the line of the file it starts on (from 1).
struct CsvRecord {
    int line = 0;
    QStringList fields;
};

struct CsvReadResult {
    std::vector<CsvRecord> records;
    // Set when the text cannot be read as CSV at all; errorLine says where.
    QString error;
    int errorLine = 0;
    bool ok() const { return error.isEmpty(); }
};

// Parses UTF-8 bytes (a leading byte-order mark is skipped). Text that is not
// UTF-8 and broken quoting are errors with the line they were found on.
// Spaces around unquoted fields are kept: they are the user's text. Fields are
// separated by commas, or by semicolons or tabs when the first line has those
// and no comma (as spreadsheets write CSV where the decimal mark is a comma).
CsvReadResult ParseCsv(const QByteArray& bytes);

// The file's bytes: byte-order mark, then each record quoted field by field,
// each line ended by CR LF. Line breaks inside a field are written as they are.
QByteArray WriteCsv(const std::vector<QStringList>& records);

} // namespace sw
