#pragma once
// The editor's questions, asked over a window that tells the truth. A handler
// that changes the state and then asks (a save that closes the open edit
// before its file dialog, an export that does the same) would otherwise show
// its box over a mode label and change mark of the state before the handler,
// since those follow the state only once the handler returns. Every question
// passes through here, and they are brought up to date first.
#include "platform/prompter.h"

namespace sw {

struct EditorContext;

class QuestionsOverState : public Prompter {
public:
    explicit QuestionsOverState(Prompter& inner)
        : inner_(inner)
    {
    }
    // The state the displays follow; questions asked before it is set pass
    // through unchanged.
    void setContext(EditorContext* ctx) { ctx_ = ctx; }

    PromptAnswer message(const QString& text, const QString& caption, MessageButtons buttons,
                         MessageIcon icon) override;
    std::optional<QString> openFile(const FileDialogRequest& request) override;
    std::optional<QString> saveFile(const FileDialogRequest& request) override;
    std::optional<int> askRotation(int lastChoice) override;
    FontPanelResult fontFilePanel(const FontPanelRequest& request) override;
    bool printImage(const QString& imagePath) override;
    bool waitForProgram(QProcess& process, const QString& text) override;
    void showSavingNotice(const QString& text) override;
    void closeSavingNotice() override { inner_.closeSavingNotice(); }
    void showSavingResult(const QString& text) override;
    bool reviewItemChanges(const ItemChangesReview& review) override;
    RecoveryAnswer askRecovery(const QString& text, const QString& detail) override;
    void beginWait() override { inner_.beginWait(); }
    void endWait() override { inner_.endWait(); }

private:
    void showState();

    Prompter& inner_;
    EditorContext* ctx_ = nullptr;
};

} // namespace sw
