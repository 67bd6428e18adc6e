#include "fonts/font_substitutes.h"
#include "app/signwright_app.h"

#include "editor/signwright_dlg.h"
#include "platform/data_folders.h"
#include "platform/removable_drive.h"
#include "saving/recovery_folders.h"
#include "ui/dlg_input.h"
#include "ui/main_window.h"
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QDir>
#include <QScreen>
#include <QTimer>

namespace sw {

CSignwrightApp::CSignwrightApp(QString commandLinePath)
    : commandLinePath_(std::move(commandLinePath))
{
}

CSignwrightApp::~CSignwrightApp()
{
    // The editor holds references into the window and the prompter.
    input_.reset();
    dlg_.reset();
    window_.reset();
    prompter_.reset();
    ExitInstance();
}

QString CSignwrightApp::workFolderPath() const { return workFolder_ ? workFolder_->path() : QString(); }

bool CSignwrightApp::Start()
{
    window_ = std::make_unique<MainWindow>();
    prompter_ = std::make_unique<QtPrompter>(window_.get());

    // Work that copies closed without saving left behind is offered first,
    // one question per folder; the folder chosen for recovery becomes ours.
    // Then the folders left by copies that are no longer running go, except
    // those kept for a later start; a running copy's folder is locked and
    // stays. That is the whole of the "another copy runs" question here, so
    // it is never true for the editor.
    QDir().mkpath(ProgramDataFolder());
    RecoveryChoice recovery = OfferRecoveries(*prompter_, ProgramDataFolder());
    RemoveObsoleteZPFFolders();
    // Layouts made on Windows name Windows families; the open replacements
    // must be in place before the first text is measured, not only once a
    // layout has been opened.
    InstallFontSubstitutions();
    const bool recovering = recovery.folder != nullptr;
    workFolder_ = recovering ? std::move(recovery.folder) : std::make_unique<WorkFolder>();

    EditorEnvironment env;
    env.WorkFolder = workFolder_->path();
    env.ProgramDataFolder = ProgramDataFolder();
    env.ProgramFolder = QCoreApplication::applicationDirPath() + QLatin1Char('/');
    env.CommandLineLayoutPath = commandLinePath_;
    env.OtherInstanceRunning = false;
    if (recovering)
        env.Recovered = recovery.info;
    // Where removable drives are looked up: /sys, or a tree of our own that
    // stands in for it when the flash-drive notice is checked without a drive.
    const QString sysfs = qEnvironmentVariable("SIGNWRIGHT_SYSFS_ROOT", kSysfsRoot);
    env.RemovableDrive = [sysfs](const QString& folder) { return IsOnRemovableDrive(folder, sysfs); };
    dlg_ = std::make_unique<CSignwrightDlg>(*window_, *prompter_, env);
    input_ = std::make_unique<DlgInput>(*dlg_, *window_, *prompter_);

    if (!dlg_->OnInitDialog()) {
        ExitInstance();
        return false;
    }
    window_->setEditor(input_.get());
    return true;
}

void CSignwrightApp::ShowMainWindow()
{
    MainWindow& w = *window_;
    w.resize(kRestoredWidth, kRestoredHeight);
    w.move(0, 0);
    w.showMaximized();
    // Without a window manager nobody honours the maximised state; fill the
    // screen ourselves so the board gets the room it would have had.
    QTimer::singleShot(200, &w, [&w] {
        QScreen* screen = w.screen();
        if (!screen || !w.isMaximized())
            return;
        const QRect available = screen->availableGeometry();
        if (w.frameGeometry().width() < available.width() - 16 || w.frameGeometry().height() < available.height() - 16)
            w.setGeometry(available);
    });
}

int CSignwrightApp::InitInstance()
{
    if (!Start())
        return 0;
    if (endRequested_) {
        // Ended while a question of the start was showing: an exit asked for
        // before the event loop runs is not remembered by it, so the window
        // is never shown. Work already taken over stays for the next start.
        keepWorkFolder_ = dlg_ && dlg_->KeepUnsavedWork();
    } else {
        ShowMainWindow();
        QApplication::exec();
    }
    // The editor goes before the window it talks to.
    input_.reset();
    dlg_.reset();
    window_.reset();
    prompter_.reset();
    ExitInstance();
    return 0;
}

void CSignwrightApp::ExitInstance()
{
    if (workFolder_) {
        if (keepWorkFolder_)
            workFolder_->Release();
        else
            workFolder_->Remove();
        workFolder_.reset();
    }
}

void CSignwrightApp::EndFromOutside()
{
    // The editor writes the copy and lets its writer finish; the folder is
    // released rather than removed once the window has gone. Nothing is asked:
    // a logout waits for no answer, and the next start offers the work back.
    // (quit() would close the windows first, and the main window's close
    // asks whether to save, which would hold the program open.)
    endRequested_ = true;
    keepWorkFolder_ = dlg_ && dlg_->KeepUnsavedWork();
    QCoreApplication::exit(0);
}

} // namespace sw
