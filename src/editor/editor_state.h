#pragma once
// The state every editing concern shares: which mode is on, what is selected,
// the working copy of the strip being edited, and the shell's paths.
#include "editor/control_ids.h"
#include "editor/strip_drag_state.h"
#include "model/board.h"
#include "render/geometry.h"
#include "model/palette.h"

#include <QString>
#include <optional>
#include <vector>

namespace sw {

// What the mode label (1182) shows. It is derived from the state after every
// input (mode_display.h), never set by a transition, so it always names what
// is outlined on the board.
enum class EditMode {
    Start,          // "EDIT MODE:" while no layout is open
    Idle,
    Text,
    Picture,
    Background,
    Group,
    CopyingStrip,
    MovingStrip,
};

inline const QString kModeLabelStart = QStringLiteral("EDIT MODE:");
inline const QString kModeLabelIdle = QStringLiteral("EDIT MODE:  IDLE");
inline const QString kModeLabelText = QStringLiteral("EDIT MODE:  TEXT");
inline const QString kModeLabelPicture = QStringLiteral("EDIT MODE:  PICTURE");
inline const QString kModeLabelBackground = QStringLiteral("EDIT MODE:  BACKGROUND");
inline const QString kModeLabelGroup = QStringLiteral("EDIT MODE:  GROUP");
inline const QString kModeLabelCopying = QStringLiteral("EDIT MODE:  COPYING STRIP");
inline const QString kModeLabelMoving = QStringLiteral("EDIT MODE:  MOVING STRIP");

QString EditModeLabel(EditMode mode);

// The initial font of the font combo and of new texts.
inline const QString kInitialFontName = QStringLiteral("Segoe UI");

// A strip of the group, with its text group as it was when it was clicked.
struct GroupMember {
    int Column = 0;
    int Row = 0;
    FloatRect ClickedRect; // window pixels
};

// The last nudge of the selection by an arrow key on the board: the input
// that made it and the cells it stepped. The next nudge continues its run only
// when it is the very next input and steps the same cells.
struct NudgeRun {
    unsigned long long Input = 0;
    std::vector<StripRef> Cells;
};

// Which strip part the panel is editing. One value, so two edit modes can
// never be on at once. GROUP mode is separate: it can be on beside them.
enum class ActiveEdit { None, Text, Picture, Background };

struct EditorState {
    ActiveEdit Edit = ActiveEdit::None;
    bool GroupModeActive = false;
    // The right-button drag in progress, from the press to the release.
    std::optional<StripDrag> Drag;
    bool MoveGroupArmed = false;

    StripRef TextStrip{0, 0};
    StripRef PictureStrip{0, 0};
    StripRef BackgroundStrip{0, 0};
    int SelectedBlock = -1; // -1 none, else a TextBlockKind
    int ActiveBlock = 0;
    int ActiveBlockAtEntry = -1;
    MenuStrip WorkingStrip;

    int CurrentColorIndex = 2; // the palette selection starts at white
    ColorRef CurrentColor = WhiteColor;
    QString CurrentFontName = kInitialFontName;
    int FocusedEditBox = ctl::MainItemEdit;
    int PriceSelectionStart = 0;

    std::vector<GroupMember> GroupMembers; // in the order they were clicked
    int GroupColumn = 0;
    NudgeRun LastNudge;

    // While a commit redraws, the paint handler must not redraw a second time.
    bool CommitInProgress = false;
    // An editing command asked for one redraw on the next paint while a mode is on.
    bool RedrawOnNextPaint = false;

    bool TextEditActive() const { return Edit == ActiveEdit::Text; }
    bool PictureEditActive() const { return Edit == ActiveEdit::Picture; }
    bool BackgroundEditActive() const { return Edit == ActiveEdit::Background; }
    bool AnyEditMode() const { return Edit != ActiveEdit::None; }
    void SetEditMode(ActiveEdit edit) { Edit = edit; }
    void ClearEditModes() { Edit = ActiveEdit::None; }
    // The strip the open edit mode works on (TextStrip, PictureStrip or
    // BackgroundStrip); (-1, -1) when none is open.
    StripRef EditedStrip() const
    {
        switch (Edit) {
        case ActiveEdit::Text:
            return TextStrip;
        case ActiveEdit::Picture:
            return PictureStrip;
        case ActiveEdit::Background:
            return BackgroundStrip;
        case ActiveEdit::None:
            break;
        }
        return StripRef{-1, -1};
    }
};

// Where things are on disk and which layout is open.
struct ShellPaths {
    QString CommandLineLayoutPath; // as given; never cleared
    QString CurrentFilePath;       // empty while nothing is loaded
    QString CurrentFileName;       // the file part of the window title
    QString ProgramFolder;         // with a trailing separator
    QString ProgramDataFolder;
    QString WorkFolder;
    QString LastLayoutFolder;      // without a trailing separator
    QString LastOpenFolder;        // with a trailing separator; empty at start
    QString DialogStartFolder;
    QString BackgroundPath;
    QString LastPictureFolder;
    QString LastLayoutFullPath;
    QString LegacyDocumentName;
    QString LayoutBaseName;        // older format: the base of its support files

    bool FirstPaintDone = false;
    // A call of OnAfterPaint is posted and has not run yet; and one is running
    // (its message boxes let paints through, which must not post again).
    bool AfterPaintPosted = false;
    bool AfterPaintRunning = false;
    bool OpenFromCommandLine = false;
    bool LayoutIsPackage = true;
    bool MigrationOfferPending = false;
    bool LegacyLayoutOpened = false;
    bool OtherInstanceRunning = false;
};

} // namespace sw
