#include "items/item_csv.h"

#include <QStringDecoder>
#include <csv.h>

namespace sw {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// The index just after the line that starts at `start`.
qsizetype LineEnd(const QByteArray& bytes, qsizetype start)
{
    for (qsizetype i = start; i < bytes.size(); ++i) {
        if (bytes[i] == '\n')
            return i + 1;
        if (bytes[i] == '\r')
            return i + 1 < bytes.size() && bytes[i + 1] == '\n' ? i + 2 : i + 1;
    }
    return bytes.size();
}

// The line (from 1) of the first byte that is not part of valid UTF-8, or 0.
// Multi-byte sequences never hold a CR or LF byte, so lines are checked apart.
int FirstNonUtf8Line(const QByteArray& bytes)
{
    int line = 1;
    for (qsizetype start = 0; start < bytes.size(); ++line) {
        const qsizetype end = LineEnd(bytes, start);
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(QByteArrayView(bytes).sliced(start, end - start));
        (void)decoded;
        if (decoder.hasError())
            return line;
        start = end;
    }
    return 0;
}

struct ParseState {
    std::vector<CsvRecord> records;
    QStringList fields;
    int recordLine = 1;
};

void OnField(void* data, size_t length, void* state)
{
    auto* s = static_cast<ParseState*>(state);
    s->fields.append(QString::fromUtf8(static_cast<const char*>(data), qsizetype(length)));
}

void OnRecordEnd(int, void* state)
{
    auto* s = static_cast<ParseState*>(state);
    s->records.push_back(CsvRecord{s->recordLine, s->fields});
    s->fields.clear();
}

// Spreadsheets in countries with a decimal comma separate fields by ";"; the
// header row tells which one this file uses.
unsigned char Delimiter(const QByteArray& bytes)
{
    const QByteArray header = bytes.left(LineEnd(bytes, 0));
    if (!header.contains(',') && header.contains(';'))
        return ';';
    if (!header.contains(',') && header.contains('\t'))
        return '\t';
    return ',';
}

// No character counts as padding: " 4.99" stays what the user typed.
int NoSpaces(unsigned char) { return 0; }

} // namespace

CsvReadResult ParseCsv(const QByteArray& input)
{
    CsvReadResult result;
    QByteArray bytes = input;
    if (bytes.startsWith(kUtf8Bom))
        bytes.remove(0, kUtf8Bom.size());
    if (const int bad = FirstNonUtf8Line(bytes); bad > 0) {
        result.errorLine = bad;
        result.error = QStringLiteral("the file is not UTF-8 text; save it from the spreadsheet as "
                                      "\"Text CSV\" with the character set UTF-8");
        return result;
    }

    csv_parser parser;
    if (csv_init(&parser, CSV_STRICT | CSV_STRICT_FINI) != 0) {
        result.error = QStringLiteral("out of memory");
        return result;
    }
    csv_set_space_func(&parser, NoSpaces);
    ParseState state;
    csv_set_delim(&parser, Delimiter(bytes));
    // Fed a line at a time so every record knows the line it starts on. A line
    // ends at LF, CR LF or a lone CR (spreadsheets of old Macs).
    int line = 1;
    qsizetype start = 0;
    bool failed = false;
    while (start < bytes.size()) {
        const qsizetype end = LineEnd(bytes, start);
        const size_t length = size_t(end - start);
        if (csv_parse(&parser, bytes.constData() + start, length, OnField, OnRecordEnd, &state) != length) {
            failed = true;
            break;
        }
        start = end;
        ++line;
        // Between rows (libcsv's state 0, "row not begun") the next record
        // starts on the next line; blank lines are skipped this way too.
        if (parser.pstate == 0)
            state.recordLine = line;
    }
    if (failed) {
        result.errorLine = line;
        result.error = csv_error(&parser) == CSV_EPARSE
            ? QStringLiteral("the quoting is broken: a quote inside a field must be doubled (\"\") "
                             "and a quoted field must end with a quote before the next comma")
            : QStringLiteral("cannot read the file: %1").arg(QString::fromUtf8(csv_strerror(csv_error(&parser))));
    } else if (csv_fini(&parser, OnField, OnRecordEnd, &state) != 0) {
        result.errorLine = state.recordLine;
        result.error = QStringLiteral("a quoted field that starts here is never closed");
    }
    csv_free(&parser);
    if (result.ok())
        result.records = std::move(state.records);
    return result;
}

QByteArray WriteCsv(const std::vector<QStringList>& records)
{
    QByteArray out = kUtf8Bom;
    QByteArray field;
    for (const QStringList& record : records) {
        for (qsizetype i = 0; i < record.size(); ++i) {
            if (i > 0)
                out += ',';
            const QByteArray utf8 = record[i].toUtf8();
            // Quoted, every quote doubled: at most twice the text plus two quotes.
            field.resize(utf8.size() * 2 + 2);
            const size_t written = csv_write(field.data(), size_t(field.size()), utf8.constData(), size_t(utf8.size()));
            out.append(field.constData(), qsizetype(written));
        }
        out += "\r\n";
    }
    return out;
}

} // namespace sw
