/*
 * Wraps another Prompter so that each question first brings the mode display and change mark up to
 * the editor state, then forwards the call and returns the inner answer unchanged.
 * closeSavingNotice, beginWait and endWait are forwarded without a refresh. Until setContext
 * supplies a context, showState does nothing and every call passes straight through.
 */
#include "editor/questions_over_state.h"

#include "editor/board_changes.h"
#include "editor/editor_context.h"
#include "editor/mode_display.h"

namespace sw {

// Each forwarding method calls this before the inner call, so a box opened mid-handler sits over
// labels that match the changed state rather than the state before the handler. A null context
// skips the refresh.
void QuestionsOverState::showState()
{
    if (!ctx_)
        return;
    RefreshModeDisplay(*ctx_);
    RefreshChangedMark(*ctx_);
}

PromptAnswer QuestionsOverState::message(const QString& text, const QString& caption, MessageButtons buttons,
                                         MessageIcon icon)
{
    showState();
    return inner_.message(text, caption, buttons, icon);
}

std::optional<QString> QuestionsOverState::openFile(const FileDialogRequest& request)
{
    showState();
    return inner_.openFile(request);
}

std::optional<QString> QuestionsOverState::saveFile(const FileDialogRequest& request)
{
    showState();
    return inner_.saveFile(request);
}

std::optional<int> QuestionsOverState::askRotation(int lastChoice)
{
    showState();
    return inner_.askRotation(lastChoice);
}

FontPanelResult QuestionsOverState::fontFilePanel(const FontPanelRequest& request)
{
    showState();
    return inner_.fontFilePanel(request);
}

bool QuestionsOverState::printImage(const QString& imagePath)
{
    showState();
    return inner_.printImage(imagePath);
}

// Refreshed here as well, because the wait shown while the program runs covers the window just as
// a question does.
bool QuestionsOverState::waitForProgram(QProcess& process, const QString& text)
{
    showState();
    return inner_.waitForProgram(process, text);
}

void QuestionsOverState::showSavingNotice(const QString& text)
{
    showState();
    inner_.showSavingNotice(text);
}

void QuestionsOverState::showSavingResult(const QString& text)
{
    showState();
    inner_.showSavingResult(text);
}

bool QuestionsOverState::reviewItemChanges(const ItemChangesReview& review)
{
    showState();
    return inner_.reviewItemChanges(review);
}

RecoveryAnswer QuestionsOverState::askRecovery(const QString& text, const QString& detail)
{
    showState();
    return inner_.askRecovery(text, detail);
}

} // namespace sw
