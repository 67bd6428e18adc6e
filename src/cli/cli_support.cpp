/*
 * Shared helpers for the command-line options: escaping text for a terminal, the one-line error
 * exit, reading --out and --rotation, and reporting what a save or a font registration left out.
 * Fail and the warnings here pass names through EscapeForTerminal, so each one stays a single
 * visible line on err. TakeOutOrRotation moves the caller's index past a value it consumes, so a
 * loop that calls it reads args[i] itself only when the result is Other.
 */
#include "cli/cli_support.h"

#include "fonts/layout_fonts.h"
#include "render/rotation_choice.h"

namespace sw::cli {

namespace {

// True for the bidirectional embeddings and overrides (U+202A to U+202E), the isolates (U+2066 to
// U+2069), the left-to-right and right-to-left marks and the Arabic letter mark, all of which can
// change the order in which a terminal shows the text around them.
bool IsReordering(char16_t u)
{
    return (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069) || u == 0x200E || u == 0x200F
        || u == 0x061C;
}

} // namespace

QString EscapeForTerminal(const QString& text)
{
    QString out;
    // Only a lower bound: each escape adds several characters.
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

int Fail(QTextStream& err, const QString& why)
{
    err << "signwright: " << EscapeForTerminal(why) << '\n';
    // Flushed at once so the line is out before the caller returns the exit status.
    err.flush();
    return 1;
}

std::optional<int> ParseRotationValue(const QString& value, QString& error)
{
    if (value == QLatin1String("none"))
        return RotationNone;
    if (value == QLatin1String("cw"))
        return RotationClockwise;
    if (value == QLatin1String("ccw"))
        return RotationCounterClockwise;
    error = QStringLiteral("--rotation must be none, cw or ccw, not '%1'").arg(value);
    return std::nullopt;
}

OutOrRotation TakeOutOrRotation(const QStringList& args, int& i, QString& out, int& rotation, QString& error)
{
    const QString& a = args[i];
    if (a != QLatin1String("--out") && a != QLatin1String("--rotation"))
        return OutOrRotation::Other;
    // Bad is returned without moving i when --out or --rotation is the last argument.
    if (i + 1 >= args.size()) {
        error = QStringLiteral("%1 needs a value").arg(a);
        return OutOrRotation::Bad;
    }
    // On Taken, i stands on the value, so the caller's ++i steps past it.
    const QString& value = args[++i];
    if (a == QLatin1String("--out")) {
        out = value;
        return OutOrRotation::Taken;
    }
    const auto chosen = ParseRotationValue(value, error);
    // On a bad value `rotation` keeps what it held, and `error` is set by ParseRotationValue.
    if (!chosen)
        return OutOrRotation::Bad;
    rotation = *chosen;
    return OutOrRotation::Taken;
}

void WarnAboutLeftOutFonts(QTextStream& err)
{
    // Reports whatever LayoutFontsLeftOut holds when it is called, one escaped file name a line.
    for (const QString& file : LayoutFontsLeftOut())
        err << "signwright: warning: font file not used: " << EscapeForTerminal(file) << '\n';
    err.flush();
}

void PrintSaved(const SaveResult& saved, QTextStream& out, QTextStream& err)
{
    // Package path first, TV image path second.
    out << saved.packagePath << '\n' << saved.tvImagePath << '\n';
    out.flush();
    WarnAboutSavedWithout(saved, err);
}

void WarnAboutSavedWithout(const SaveResult& saved, QTextStream& err)
{
    for (const QString& picture : saved.missingPictures)
        err << "signwright: warning: picture not found, saved without it: " << EscapeForTerminal(picture) << '\n';
    for (const QString& family : saved.missingFonts)
        err << "signwright: warning: no font file for " << EscapeForTerminal(family) << ", saved without it\n";
    for (const QString& family : saved.metricSubstitutedFonts)
        err << "signwright: note: no font file for " << EscapeForTerminal(family)
            << ", drawn with a replacement of the same widths\n";
    err.flush();
}

QString SaveFailure(const SaveResult& failed, bool replaceGiven)
{
    QString why = failed.error;
    // The hint is added only when --replace was absent and the text ends exactly with "exists
    // already". For example, "X exists already" becomes "X exists already (give --replace to
    // replace it)"; any other failure is passed on as it is.
    if (!replaceGiven && why.endsWith(QLatin1String("exists already")))
        why += QStringLiteral(" (give --replace to replace it)");
    return why;
}

} // namespace sw::cli
