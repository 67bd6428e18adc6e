#include "app/run_editor.h"

#include "app/signwright_app.h"
#include "platform/termination_signals.h"
#include "platform/user_settings.h"

#include <QApplication>
#include <QFileInfo>

int RunEditor(int argc, char** argv, const std::function<void(sw::CSignwrightApp&)>& beforeRun)
{
    QApplication app(argc, argv);
    // Names the settings file (File > Open Recent); our dialogs carry
    // kProgramDisplayName, and the main window keeps its own title.
    sw::SetProgramIdentity();
    // Lets the desktop match the window to its menu entry and icon.
    QApplication::setDesktopFileName(QStringLiteral("signwright"));
    const QStringList args = QApplication::arguments();
    // One optional file; an absolute path keeps naming the same file whatever
    // the program's current folder becomes.
    QString file = args.size() >= 2 ? args.at(1) : QString();
    if (!file.isEmpty())
        file = QFileInfo(file).absoluteFilePath();
    sw::CSignwrightApp application(file);
    // A logout or `kill` ends the program like a normal end, without
    // questions nobody is there to answer, keeping unsaved work for the next start.
    sw::CallOnTerminationSignals(&app, [&application] { application.EndFromOutside(); });
    if (beforeRun)
        beforeRun(application);
    return application.InitInstance();
}
