#pragma once
// The board check in the editor: "Check Board…" opens a panel beside the
// window with a chooser of rules and the findings in words a shop owner
// understands. Choosing a finding selects its strip's block as a click on it
// would; "Fix" and "Fix All" change the board as one undo step, redraw and
// check again. While the panel is open it follows the edits: the board is
// checked again once the user has paused (a full-resolution composition is
// too slow for every keystroke of a large board).
#include "checks/board_check.h"
#include "model/board.h"
#include "platform/imaging.h"

#include <QString>
#include <QStringList>
#include <optional>

namespace sw {

struct EditorServices;
struct EditorContext;

// How long the board must stay unchanged before the open panel checks it again.
inline constexpr int kCheckAgainAfterMs = 600;

// What the panel keeps between inputs.
struct CheckPanelState {
    Jurisdiction Rules = Jurisdiction::None;
    BoardCheck Result;
    // The board as it was when last checked: any other board is checked again.
    std::optional<MenuBoard> Checked;
    // The finding chosen in the list, by Finding::key() and which of the
    // findings of that key it is (two declarations alike to the letter in one
    // text share a key), kept across checks; and where it stands in the list
    // now (-1: none).
    QString ChosenKey;
    int ChosenOccurrence = 0;
    int ChosenIndex = -1;
    QStringList ShownLines;
    // The full-resolution background, read again only when its file changes
    // (every layout opened unpacks into the same "Background.jpg").
    QString BackgroundStamp;
    Bitmap Background;
};

// The rules the user chose last time, in the user's settings file.
Jurisdiction RememberedCheckRules();
void RememberCheckRules(Jurisdiction rules);

// Brings the panel's buttons up to date and, while it is open and the board
// has changed since its last check, asks for a check after a quiet moment.
// Called once after every input (after_input.cpp).
void RefreshCheckPanel(EditorServices& editor);

} // namespace sw
