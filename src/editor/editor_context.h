#pragma once
// Everything the main window object owns and its collaborators share. Each
// collaborator (panel routines, preview, opening, shell) gets this and works on
// its own concern; CSignwrightDlg owns one and routes the window's inputs.
#include "editor/board_changes.h"
#include "editor/check_panel.h"
#include "editor/dialog_controls.h"
#include "editor/editor_state.h"
#include "editor/undo_history.h"
#include "model/board.h"
#include "model/palette.h"
#include "platform/prompter.h"
#include "render/click_probe.h"
#include "render/geometry.h"
#include "render/render_flags.h"

#include <QImage>
#include <QRect>
#include <QStringList>
#include <array>
#include <optional>

namespace sw {

class RecoveryKeeper;

// What the preview keeps between redraws.
struct PreviewState {
    bool ErasePending = false;        // set by an open: the next erasing redraw clears the area once
    bool ResolutionRequested = false; // show the resolution text with the next redraw
    RenderFlags Flags;                // proxies in use; SaveRenderActive during save and print
    ClickProbe Probe;
    std::array<EdgeRect, PaletteSize> SwatchRects{}; // as last drawn, client coordinates
    int Redraws = 0;                  // count of completed board redraws
    // Inside the paint handler the view is painting already: asking it to
    // repaint again would never end.
    bool Painting = false;
};

struct EditorContext {
    EditorContext(DialogControls& controls, Prompter& prompter)
        : Controls(controls)
        , Ask(prompter)
    {
    }

    DialogControls& Controls;
    Prompter& Ask;

    MenuBoard Board;
    BoardGeometry Geometry;
    EditorState State;
    ShellPaths Paths;
    UndoHistory Undo;
    // The board as last opened or saved (see board_changes.h).
    SavedBoardState Changes;
    PreviewState Preview;
    QStringList MissingFontList;
    QStringList LayoutFontList;
    CheckPanelState Check; // the board check's panel

    // File > Open Recent, most recent first, as the settings held it when it
    // was last read or written; and what the menu shows.
    QStringList RecentLayouts;
    std::optional<QStringList> RecentShown;

    // A save is under way: the window paints but takes no other command.
    bool SaveInProgress = false;
    // How many handlers of the main window object are running (see after_input.h).
    int InputDepth = 0;
    // How many inputs have reached the main window object (outermost handlers).
    unsigned long long InputCount = 0;
    // Keeps the recovery copy of the board (recovery_keeper.h); the main
    // window object owns it, the open and save flows tell it what they did.
    RecoveryKeeper* Recovery = nullptr;

    // The client-area surface the view shows under its controls.
    QImage Surface;

    bool LayoutLoaded() const { return !Paths.CurrentFilePath.isEmpty(); }
};

} // namespace sw
