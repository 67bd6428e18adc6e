#pragma once
// Opening a layout: from the open button, or once for the file named on the
// command line (OpenFromCommandLine set).
#include "editor/editor_context.h"

#include <QStringList>
#include <optional>

namespace sw {

class LayoutFontCheck;
class ModeRoutines;
struct RecoveryInfo;
class PanelRoutines;
enum class LayoutKind;
class PreviewPainter;
class ShellRoutines;

inline const QString kOpenDialogTitle = QStringLiteral("Open TablorLayout File");
// The caption runs straight into its patterns, as users of the older program know it.
inline const QString kOpenDialogFilter =
    QStringLiteral("TablorLayout File*.XTABLOR;*.TABLOR;*_TV.jpg;*_BGND.jpg (*.XTABLOR *.TABLOR *_TV.jpg *_BGND.jpg)");
inline const QString kBackgroundDialogTitle = QStringLiteral("Open Menu Background jpg Image File");
inline const QString kBackgroundDialogFilter = QStringLiteral("TABLOR Backgroundfile (*.jpg)");
// %1 the picked TV image, %2 the layout package beside it.
inline const QString kOpenLayoutOfTvImage =
    QStringLiteral("%1 is the TV image of the saved layout %2.\n\nOpen that layout instead?");
// %1: the path that could not be opened (a TV image's missing package).
inline const QString kUnableToOpenFile = QStringLiteral("Unable to open file\r\n\r\n%1\r\n\r\nPress OK to continue.");
// Reasons of the open's own making (see open_failure.h for the sentences).
inline const QString kNoRoomToUnpack = QStringLiteral("the working folder cannot take it");
inline const QString kChangedWhileOpening = QStringLiteral("it changed while it was being opened");

class OpenFlow {
public:
    OpenFlow(EditorContext& ctx, PanelRoutines& panel, PreviewPainter& preview, ShellRoutines& shell)
        : ctx_(ctx)
        , panel_(panel)
        , preview_(preview)
        , shell_(shell)
    {
    }

    // The whole flow; every outcome is shown to the user. True when a layout
    // was opened and settled. Nothing changes until the chosen file has been
    // read: a cancel or a file that cannot be opened leaves the window as it was.
    bool OpenLayout();
    // The same for a file already chosen (Open Recent, the TV image picked for
    // a new board), as if picked in the open dialog. With `offerMade` the save
    // offer was already answered for this command.
    bool OpenLayoutFile(const QString& chosen, bool offerMade = false);

    // File > New Board from Picture (the hidden "Load New Background Image"):
    // the board's strips stay, drawn on the picked image. A picked TV image
    // of a saved layout offers that layout instead. True when the image was
    // taken (or that layout opened).
    bool OpenBackgroundImage();
    // The mode closing every command shares.
    void SetModes(ModeRoutines* modes) { modes_ = modes; }

    // The board the user chose to recover from the working folder's recovery
    // copy, opened as its source was, with the title naming the source. True
    // when it was read and settled.
    bool OpenRecovered(const RecoveryInfo& info);

    // The tidying passes of an open, exposed for their own tests.
    void CleanStrips();
    void SettleStrips();

private:
    bool open(const std::optional<QString>& given, bool offerMade);
    // The open-file dialog, starting where the user works; nothing on cancel.
    std::optional<QString> askForFile(const QString& title, const QString& filter) const;
    // Everything an open does once the board has been read: background and
    // paths, what was left out, working copies of the images, the panel, the tidying
    // passes and the redraws; then the fonts the check found are spoken of.
    void SettleReadLayout(const QString& layoutPath, const LayoutFontCheck& fontCheck);
    // The working folder's side folder a package is unpacked into before it
    // replaces the open layout.
    QString StagingFolder() const;
    // Reads the layout into a scratch board; on failure tells the user and
    // leaves everything as it was.
    bool ProbeLayout(const QString& layoutPath, LayoutKind kind, const QString& staging);
    static void MoveFolderContents(const QString& from, const QString& to);
    // The real read into the board, once the probe succeeded.
    bool ReadOpenedLayout(const QString& layoutPath, LayoutKind kind, LayoutFontCheck& fontCheck);
    void groupModeOff();
    void disableStepControls();
    // What the user is told about a layout that opens but is not whole.
    void TellWhatWasLeftOut();

    EditorContext& ctx_;
    // Found by the probe of the layout being opened, told once it is open.
    QStringList probeNotices_;
    PanelRoutines& panel_;
    PreviewPainter& preview_;
    ShellRoutines& shell_;
    ModeRoutines* modes_ = nullptr;
};

} // namespace sw
