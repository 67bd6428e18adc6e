/*
 * Copies the sample package into a temporary folder and builds the prompter, main window, editor
 * dialog and input bridge in that order. It then shows and activates the window and opens the
 * layout through the OpenLayout command. The dialog holds the window and prompter by reference,
 * and the input holds all three. For that reason TearDown detaches the editor and then destroys
 * input, dialog and window in the reverse order.
 */
#pragma once
// The editor on the real main window with the sample layout open, shown and
// active: for tests that drive it with real mouse and key events.
#include "editor/signwright_dlg.h"
#include "support/fixture.h"
#include "ui/dlg_input.h"
#include "ui/main_window.h"
#include "ui/qt_prompter.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTest>
#include <memory>

namespace sw::test {

class WindowOnSample : public SwTest {
protected:
    void SetUp() override
    {
        SwTest::SetUp();
        package = tempPath("Sample_LAYOUT.TABLOR");
        ASSERT_TRUE(QFile::copy(sourceDir() + "/samples/Sample_LAYOUT.TABLOR", package));
        for (const char* d : {"work", "data", "program"})
            QDir().mkpath(tempPath(d));
        EditorEnvironment env;
        env.WorkFolder = tempPath("work");
        env.ProgramDataFolder = tempPath("data");
        env.ProgramFolder = tempPath("program") + "/";
        prompter = std::make_unique<QtPrompter>();
        window = std::make_unique<MainWindow>();
        dlg = std::make_unique<CSignwrightDlg>(*window, *prompter, env);
        input = std::make_unique<DlgInput>(*dlg, *window, *prompter);
        window->setEditor(input.get());
        prompter->setParent(window.get());
        ASSERT_TRUE(dlg->OnInitDialog());
        window->show();
        QApplication::setActiveWindow(window.get());
        (void)QTest::qWaitForWindowActive(window.get());
        // The answer is queued before OpenLayout so that the file prompt the command raises gets
        // the copied package instead of waiting for a user.
        prompter->answerNextOpenWith(package);
        dlg->OnCommand(ctl::OpenLayout);
        ASSERT_TRUE(dlg->context().LayoutLoaded());
    }
    void TearDown() override
    {
        // The window drops its editor pointer before input is destroyed, so it never points at a
        // deleted DlgInput.
        if (window)
            window->setEditor(nullptr);
        input.reset();
        dlg.reset();
        window.reset();
        SwTest::TearDown();
    }

    QString package;
    std::unique_ptr<QtPrompter> prompter;
    std::unique_ptr<MainWindow> window;
    std::unique_ptr<CSignwrightDlg> dlg;
    std::unique_ptr<DlgInput> input;
};

} // namespace sw::test
