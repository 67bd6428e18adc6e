#include "items/item_csv.h"

#include <QStringDecoder>
#include <csv.h>

namespace sw {

namespace {

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);

// The line (from 1) of the first byte that is not part of valid UTF-8, or 0.
// Multi-byte sequences never hold a line feed byte, so lines are checked apart.
int FirstNonUtf8Line(const QByteArray& bytes)
{
    int line = 1;
    qsizetype start = 0;
    while (start <= bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0)
            end = bytes.size();
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString decoded = decoder(QByteArrayView(bytes).sliced(start, end - start));
        (void)decoded;
        if (decoder.hasError())
            return line;
        start = end + 1;
        ++line;
    }
    return 0;
}

struct ParseState {
    std::vector<CsvRecord> records;
    QStringList fields;
    int recordLine = 1;
    bool recordEnded = false;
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
    s->recordEnded = true;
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
    // Fed a line at a time so every record knows the line it starts on.
    int line = 1;
    qsizetype start = 0;
    bool failed = false;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        const size_t length = size_t(end - start);
        if (csv_parse(&parser, bytes.constData() + start, length, OnField, OnRecordEnd, &state) != length) {
            failed = true;
            break;
        }
        start = end;
        ++line;
        if (state.recordEnded) {
            state.recordLine = line;
            state.recordEnded = false;
        }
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
