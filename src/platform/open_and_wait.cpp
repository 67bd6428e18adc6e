/*
 * Finds a program to open a file in and runs it until the user is done with it. PhotoEditorCommand
 * takes the editor from an environment variable, or DefaultProgramFor asks xdg-mime for the type's
 * default entry. That path then locates the entry's .desktop file, reads its Exec value and
 * expands it into a program plus arguments with the file put in. OpenAndWait starts that command
 * without a shell and hands the running process to the prompter, whose answer decides whether the
 * process is deleted at once or left to delete itself when it ends.
 */
#include "platform/open_and_wait.h"

#include <QFile>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>
#include <QStandardPaths>
#include <QTextStream>

namespace sw {

namespace {

// Splits an Exec value into arguments by the desktop entry quoting rules:
// blanks separate, double quotes group, and inside quotes a backslash escapes
// '"', '`', '$' and '\'. Nothing when a quote is left open.
std::optional<QStringList> SplitExec(const QString& exec)
{
    // Quotes only group characters and never end an argument, so `a"b c"d` is the single argument
    // `ab cd`. `""` gives an empty argument because a quote marks an argument as begun. Example:
    // `app "My \"x\" file" %f` splits into app, My "x" file and %f.
    QStringList args;
    QString current;
    bool inArgument = false;
    bool quoted = false;
    for (qsizetype i = 0; i < exec.size(); ++i) {
        const QChar c = exec[i];
        if (quoted) {
            if (c == u'\\' && i + 1 < exec.size()) {
                const QChar n = exec[i + 1];
                if (n == u'"' || n == u'`' || n == u'$' || n == u'\\') {
                    current += n;
                    ++i;
                    continue;
                }
            }
            if (c == u'"')
                quoted = false;
            else
                current += c;
            continue;
        }
        if (c == u'"') {
            quoted = true;
            inArgument = true;
        } else if (c == u' ' || c == u'\t') {
            if (inArgument)
                args << current;
            current.clear();
            inArgument = false;
        } else {
            current += c;
            inArgument = true;
        }
    }
    if (quoted)
        return std::nullopt;
    if (inArgument)
        args << current;
    return args;
}

QString DesktopEntryPath(const QString& id)
{
    QString found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, id);
    // Only the first dash is tried, so "org-foo-bar.desktop" is looked for again as
    // "org/foo-bar.desktop".
    if (found.isEmpty() && id.contains(u'-')) {
        // "vendor-app.desktop" may live at "vendor/app.desktop".
        QString nested = id;
        nested[nested.indexOf(u'-')] = u'/';
        found = QStandardPaths::locate(QStandardPaths::ApplicationsLocation, nested);
    }
    return found;
}

} // namespace

std::optional<QStringList> ExpandDesktopExec(const QString& exec, const QString& file)
{
    const auto split = SplitExec(exec);
    if (!split || split->isEmpty())
        return std::nullopt;
    QStringList out;
    bool fileUsed = false;
    for (const QString& arg : *split) {
        // A whole-argument file code is replaced by the file only once, so `app %f %U` gives app
        // followed by the file.
        if (arg == u"%f" || arg == u"%F" || arg == u"%u" || arg == u"%U") {
            if (!fileUsed)
                out << file;
            fileUsed = true;
            continue;
        }
        if (arg == u"%i" || arg == u"%c" || arg == u"%k")
            continue;
        QString expanded;
        // Codes inside an argument expand in place, so `--open=%f` with /tmp/x.jpg becomes
        // `--open=/tmp/x.jpg`; a lone % at the end is kept as it is.
        for (qsizetype i = 0; i < arg.size(); ++i) {
            if (arg[i] != u'%' || i + 1 >= arg.size()) {
                expanded += arg[i];
                continue;
            }
            const QChar code = arg[++i];
            if (code == u'%') {
                expanded += u'%';
            } else if (code == u'f' || code == u'u') {
                expanded += file;
                fileUsed = true;
            }
            // Any other code (%F %U inside an argument, %i %c %k, the
            // deprecated %d %D %n %N %v %m) stands for nothing here.
        }
        // Arguments that expand to nothing, such as `%d` or a quoted empty string, are left out.
        if (!expanded.isEmpty())
            out << expanded;
    }
    // An Exec made only of dropped codes, such as `%i`, leaves no program to run.
    if (out.isEmpty())
        return std::nullopt;
    if (!fileUsed)
        out << file;
    return out;
}

QString ReadDesktopExec(const QString& desktopFilePath)
{
    QFile f(desktopFilePath);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    QTextStream in(&f);
    bool inEntry = false;
    while (!in.atEnd()) {
        // Lines are trimmed, so indented headers and keys still match; each group header decides
        // whether the keys after it are read.
        const QString line = in.readLine().trimmed();
        if (line.startsWith(u'[')) {
            inEntry = line == u"[Desktop Entry]";
            continue;
        }
        if (!inEntry || !line.startsWith(u"Exec"))
            continue;
        const qsizetype eq = line.indexOf(u'=');
        // The key must be exactly Exec, so longer or localized keys such as `ExecArgs=` or
        // `Exec[de]=` are skipped.
        if (eq < 0 || line.left(eq).trimmed() != u"Exec")
            continue;
        const QString raw = line.mid(eq + 1).trimmed();
        QString value;
        for (qsizetype i = 0; i < raw.size(); ++i) {
            if (raw[i] != u'\\' || i + 1 >= raw.size()) {
                value += raw[i];
                continue;
            }
            const QChar n = raw[++i];
            if (n == u's')
                value += u' ';
            else if (n == u'n')
                value += u'\n';
            else if (n == u't')
                value += u'\t';
            else if (n == u'r')
                value += u'\r';
            else if (n == u'\\')
                value += u'\\';
            else
                value += u'\\', value += n; // left for the Exec quoting rules
        }
        // The first Exec key of the group wins.
        return value;
    }
    return {};
}

std::optional<ProgramCommand> DefaultProgramFor(const QString& file)
{
    const QString mime = QMimeDatabase().mimeTypeForFile(file).name();
    if (mime.isEmpty())
        return std::nullopt;
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), mime});
    // A query that does not end within ten seconds, or that crashes, yields nothing.
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit)
        return std::nullopt;
    // Only the first line of output is taken as the desktop entry id.
    const QString id = QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed().section(u'\n', 0, 0);
    if (id.isEmpty())
        return std::nullopt;
    const QString entry = DesktopEntryPath(id);
    if (entry.isEmpty())
        return std::nullopt;
    const auto args = ExpandDesktopExec(ReadDesktopExec(entry), file);
    if (!args)
        return std::nullopt;
    return ProgramCommand{args->first(), args->mid(1)};
}

std::optional<ProgramCommand> PhotoEditorCommand(const QString& file)
{
    const QString configured = qEnvironmentVariable(kPhotoEditorVariable.toUtf8().constData()).trimmed();
    if (configured.isEmpty())
        return DefaultProgramFor(file);
    // Shell-like splitting without a shell: `editor --flag` gives the program editor with the
    // arguments --flag and then the file.
    QStringList args = QProcess::splitCommand(configured);
    if (args.isEmpty())
        return std::nullopt;
    const QString program = args.takeFirst();
    args << file;
    return ProgramCommand{program, args};
}

ProgramRunResult OpenAndWait(const ProgramCommand& command, Prompter& prompter, const QString& waitText)
{
    // Owned here until it ends; a program the user stopped waiting for is let
    // go instead, so that closing Signwright never kills their editor.
    auto* process = new QProcess;
    process->setProgram(command.Program);
    process->setArguments(command.Arguments);
    // The program's output goes straight to this process's own output channels.
    process->setProcessChannelMode(QProcess::ForwardedChannels);
    process->start();
    // A program that has not started within thirty seconds is killed and waited for up to a
    // second; the error text is read before the process is deleted.
    if (!process->waitForStarted(30000)) {
        ProgramRunResult result{ProgramRunOutcome::NotStarted, process->errorString()};
        process->kill();
        process->waitForFinished(1000);
        delete process;
        return result;
    }
    const bool finished = prompter.waitForProgram(*process, waitText);
    if (finished) {
        delete process;
        return {ProgramRunOutcome::Finished, {}};
    }
    // Nothing here owns the process any more, so it deletes itself once it finishes.
    QObject::connect(process, &QProcess::finished, process, &QObject::deleteLater);
    return {ProgramRunOutcome::StoppedWaiting, {}};
}

} // namespace sw

namespace sw {

// Without a window to show, waiting is simply waiting.
bool Prompter::waitForProgram(QProcess& process, const QString& text)
{
    (void)text;
    // Blocks with no timeout and always reports the program as ended, so with this implementation
    // OpenAndWait returns Finished.
    process.waitForFinished(-1);
    return true;
}

} // namespace sw
