#include "cli/cli_support.h"

#include <QDateTime>

namespace sw::cli {

namespace {

// Folders of copies that were killed go first, as at the editor's start;
// ours is made after, so the cleanup never sees it.
QString CleanedProgramDataFolder()
{
    RemoveObsoleteZPFFolders();
    return ProgramDataFolder();
}

bool IsReordering(char16_t u)
{
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F
        || u == 0x061C;
}

} // namespace

CliWorkFolder::CliWorkFolder() : folder_(CleanedProgramDataFolder(), QDateTime::currentSecsSinceEpoch())
{
    if (folder_.isValid())
        guard_.emplace(folder_.path());
}

CliWorkFolder::~CliWorkFolder()
{
    guard_.reset();
    folder_.Remove();
}

QString EscapeForTerminal(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || (u >= 0x80 && u <= 0x9F))
            out += QStringLiteral("\\x%1").arg(unsigned(u), 2, 16, QLatin1Char('0'));
        else if (IsReordering(u))
            out += QStringLiteral("\\u%1").arg(unsigned(u), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out;
}

} // namespace sw::cli
