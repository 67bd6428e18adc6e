#pragma once
// A Prompter that answers from a script and records every question, so tests can
// assert the exact texts the user would see.
#include "platform/prompter.h"

#include <QStringList>
#include <deque>
#include <functional>
#include <vector>

namespace sw::test {

// One visit of the font file panel: the files (by name, in the panel's
// folder) the user installs, then how the panel is left.
struct ScriptedFontPanel {
    QStringList install;
    FontPanelResult result = FontPanelResult::Done;
};

struct AskedMessage {
    QString text;
    QString caption;
    MessageButtons buttons;
    MessageIcon icon;
};

class ScriptedPrompter : public Prompter {
public:
    std::deque<PromptAnswer> answers;          // next answers to message boxes
    std::deque<std::optional<QString>> files;  // next answers to file dialogs
    std::vector<AskedMessage> messages;        // every message box shown
    std::vector<FileDialogRequest> fileRequests;
    std::function<void()> onFileDialog;        // runs while a file dialog is showing
    int waitDepth = 0;
    std::deque<std::optional<int>> rotations;  // next answers to the rotation question
    std::vector<int> rotationPreselected;      // the choice each rotation question showed
    std::deque<ScriptedFontPanel> fontPanels;  // next visits of the font file panel
    std::vector<FontPanelRequest> fontPanelRequests;
    std::vector<FontInstallResult> fontInstalls;  // what each scripted install came to
    std::deque<bool> itemReviewAnswers;            // next answers to the items review (unscripted: cancel)
    std::vector<ItemChangesReview> itemReviews;
    std::deque<RecoveryAnswer> recoveryAnswers;    // next answers to the recovery question (unscripted: Later)
    std::vector<AskedMessage> recoveryQuestions;   // text and detail of each, in `text` and `caption`

    PromptAnswer message(const QString& text, const QString& caption, MessageButtons buttons,
                         MessageIcon icon) override
    {
        messages.push_back({text, caption, buttons, icon});
        if (!answers.empty()) {
            PromptAnswer a = answers.front();
            answers.pop_front();
            return a;
        }
        // Unscripted: the first button of the box.
        switch (buttons) {
        case MessageButtons::YesNo:
        case MessageButtons::YesNoCancel:
            return PromptAnswer::Yes;
        default:
            return PromptAnswer::Ok;
        }
    }
    std::optional<QString> openFile(const FileDialogRequest& r) override { return nextFile(r); }
    std::optional<QString> saveFile(const FileDialogRequest& r) override { return nextFile(r); }
    std::optional<int> askRotation(int lastChoice) override
    {
        rotationPreselected.push_back(lastChoice);
        if (rotations.empty())
            return std::nullopt;
        auto r = rotations.front();
        rotations.pop_front();
        return r;
    }
    // Unscripted, the panel is closed without "Done".
    FontPanelResult fontFilePanel(const FontPanelRequest& r) override
    {
        fontPanelRequests.push_back(r);
        if (fontPanels.empty())
            return FontPanelResult::Closed;
        ScriptedFontPanel visit = fontPanels.front();
        fontPanels.pop_front();
        for (const QString& name : visit.install)
            fontInstalls.push_back(r.install ? r.install(r.folder + "/" + name) : FontInstallResult{});
        return visit.result;
    }
    // The saving dialog: notices shown and closed, results shown, in order
    // with everything else the user saw ("notice:", "closed", "result:").
    std::vector<QString> savingEvents;
    void showSavingNotice(const QString& text) override { savingEvents.push_back("notice:" + text); }
    void closeSavingNotice() override { savingEvents.push_back("closed"); }
    void showSavingResult(const QString& text) override { savingEvents.push_back("result:" + text); }

    bool reviewItemChanges(const ItemChangesReview& r) override
    {
        itemReviews.push_back(r);
        if (itemReviewAnswers.empty())
            return false;
        const bool a = itemReviewAnswers.front();
        itemReviewAnswers.pop_front();
        return a;
    }
    RecoveryAnswer askRecovery(const QString& text, const QString& detail) override
    {
        recoveryQuestions.push_back({text, detail, MessageButtons::Ok, MessageIcon::Question});
        if (recoveryAnswers.empty())
            return RecoveryAnswer::Later;
        const RecoveryAnswer a = recoveryAnswers.front();
        recoveryAnswers.pop_front();
        return a;
    }
    void beginWait() override { ++waitDepth; }
    void endWait() override { --waitDepth; }

    QStringList messageTexts() const
    {
        QStringList out;
        for (const auto& m : messages)
            out << m.text;
        return out;
    }

private:
    std::optional<QString> nextFile(const FileDialogRequest& r)
    {
        fileRequests.push_back(r);
        if (onFileDialog)
            onFileDialog();
        if (files.empty())
            return std::nullopt;
        auto f = files.front();
        files.pop_front();
        return f;
    }
};

} // namespace sw::test
