#include "editor/open_flow.h"

#include "editor/board_changes.h"
#include "editor/open_failure.h"
#include "editor/mode_routines.h"
#include "editor/path_parts.h"
#include "editor/recent_layouts.h"
#include "editor/panel_routines.h"
#include "editor/preview_painter.h"
#include "editor/recovery_keeper.h"
#include "editor/shell_routines.h"
#include "editor/strip_fit.h"
#include "editor/undo_ops.h"
#include "editor/layout_font_offer.h"
#include "fonts/font_inventory.h"
#include "fonts/layout_fonts.h"
#include "layout_io/layout_loader.h"
#include "layout_io/package.h"
#include "platform/files.h"
#include "render/image_import.h"
#include "render/image_limits.h"
#include "render/proxies.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace sw {

using namespace ctl;

namespace {

constexpr TextBlockKind kKinds[3] = {TextBlockKind::MainItem, TextBlockKind::SubItems, TextBlockKind::Prices};

} // namespace

bool OpenFlow::OpenLayout() { return open(std::nullopt, false); }

bool OpenFlow::OpenLayoutFile(const QString& chosen, bool offerMade) { return open(chosen, offerMade); }

bool OpenFlow::open(const std::optional<QString>& given, bool offerMade)
{
    EditorState& st = ctx_.State;
    ShellPaths& paths = ctx_.Paths;
    auto& c = ctx_.Controls;

    if (!offerMade && !shell_.OfferToSaveChanges())
        return false;

    QString layoutPath;
    if (paths.OpenFromCommandLine) {
        layoutPath = paths.CommandLineLayoutPath;
    } else {
        QString chosen;
        if (given) {
            chosen = *given;
        } else {
            const auto picked = askForFile(kOpenDialogTitle, kOpenDialogFilter);
            if (!picked)
                return false;
            chosen = *picked;
        }
        layoutPath = LayoutPathForChosenFile(chosen);
        if (layoutPath != chosen && !QFileInfo::exists(layoutPath)) {
            ctx_.Ask.message(kUnableToOpenFile.arg(QDir::toNativeSeparators(layoutPath)), kAppCaption,
                             MessageButtons::Ok, MessageIcon::Warning);
            return false;
        }
    }
    const LayoutKind kind = ClassifyLayoutPath(layoutPath);

    // Read the new layout aside first. A file that cannot be read must leave
    // the window exactly as it was (the board, an open edit mode, the title,
    // the controls and the working folder's files), so nothing of the
    // layout being edited is lost or half replaced.
    const QString staging = StagingFolder();
    if (!ProbeLayout(layoutPath, kind, staging))
        return false;

    // From here on the open layout is replaced.
    st.ClearEditModes();
    paths.MigrationOfferPending = false;
    ClearStripRects(ctx_.Geometry);
    ctx_.Preview.ErasePending = true;
    ctx_.Preview.ResolutionRequested = true;

    paths.LastOpenFolder = FolderOf(layoutPath) + QLatin1Char('/');
    paths.CurrentFileName = FileNameOf(layoutPath);
    paths.CurrentFilePath = layoutPath;
    paths.LayoutIsPackage = kind == LayoutKind::Package;
    if (paths.LayoutIsPackage) {
        shell_.UpdateWindowTitle(paths.CurrentFileName);
    } else {
        paths.LegacyDocumentName = paths.CurrentFileName;
        shell_.UpdateWindowTitle(paths.CurrentFileName);
        paths.LayoutBaseName = LegacyLayoutBaseName(paths.CurrentFileName);
        paths.CurrentFileName.replace(QStringLiteral("XTABLOR"), QStringLiteral("jpg"));
        paths.CurrentFileName.remove(QStringLiteral("TablorLayout_"));
    }

    ClearStripRects(ctx_.Geometry);
    ClearUndoHistory(ctx_);
    c.enable(Undo, false);
    paths.LastLayoutFolder = FolderOf(layoutPath);
    paths.DialogStartFolder = paths.LastLayoutFolder;
    if (paths.LayoutIsPackage) {
        paths.CurrentFilePath = paths.WorkFolder + QLatin1Char('/') + kLayoutDocumentEntryName;
        // A recovery copy of the board being replaced must not be renamed
        // into the emptied folder afterwards.
        if (ctx_.Recovery)
            ctx_.Recovery->WaitForWriter();
        EmptyFolder(paths.WorkFolder);
        MoveFolderContents(staging, paths.WorkFolder);
    }
    QDir(staging).removeRecursively();

    ctx_.MissingFontList.clear();
    // The layout's own font files draw the families this computer lacks, and
    // only this layout's: what the previous one carried is let go here.
    RegisterLayoutFonts(LayoutFontFolder(paths, layoutPath));
    LayoutFontCheck fontCheck(paths.WorkFolder);
    if (!ReadOpenedLayout(layoutPath, kind, fontCheck)) {
        // Read once already: the file changed, or the disk failed, meanwhile.
        ctx_.Ask.message(kOpenDamaged.arg(QDir::toNativeSeparators(layoutPath), kChangedWhileOpening), kAppCaption,
                         MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    SettleReadLayout(layoutPath, fontCheck);
    // The board is what the file holds: no copy of it is kept until it changes.
    MarkBoardSaved(ctx_);
    AddRecentLayout(ctx_, layoutPath);
    if (ctx_.Recovery)
        ctx_.Recovery->BoardSaved(layoutPath, paths.CurrentFileName, paths.LayoutIsPackage);
    return true;
}

void OpenFlow::SettleReadLayout(const QString& layoutPath, const LayoutFontCheck& fontCheck)
{
    EditorState& st = ctx_.State;
    ShellPaths& paths = ctx_.Paths;
    auto& c = ctx_.Controls;
    // From here on the path names the background the board is drawn on.
    if (!ctx_.Board.BackgroundFileName.isEmpty())
        paths.CurrentFilePath = ctx_.Board.BackgroundFileName;
    paths.BackgroundPath = ctx_.Board.BackgroundFileName;
    paths.LastLayoutFullPath = layoutPath;

    // The board was read afresh: the working copy starts over too, in the
    // colour the palette shows.
    ResetStrip(st.WorkingStrip);
    const ColorRef textColor = st.CurrentColorIndex < PaletteSize ? PaletteColor(st.CurrentColorIndex) : st.CurrentColor;
    st.WorkingStrip.Prices.TextColor = textColor;
    st.WorkingStrip.SubItems.TextColor = st.WorkingStrip.Prices.TextColor;
    st.WorkingStrip.MainItem.TextColor = st.WorkingStrip.SubItems.TextColor;
    c.check(WhitePrint, ctx_.Board.WhitePrintBackground);

    TellWhatWasLeftOut();

    paths.LegacyLayoutOpened = !paths.LayoutIsPackage;
    RenderFlags& flags = ctx_.Preview.Flags;
    flags.BackgroundProxyInUse = false;
    flags.PictureProxiesInUse = false;
    if (paths.LayoutIsPackage) {
        flags.BackgroundProxyInUse = BuildBackgroundProxy(paths.WorkFolder, ctx_.Ask) == 1;
        flags.PictureProxiesInUse = BuildProxiesForAllPictures(ctx_.Board, flags, ctx_.Ask) == 1;
    }

    preview_.ErasePreviewArea();
    preview_.RedrawPreview(true);
    paths.MigrationOfferPending = !paths.LayoutIsPackage;
    for (int id : {MainItemEdit, SubItemEdit, PricesEdit})
        c.setText(id, QString());
    c.setFocus(MainItemEdit);
    panel_.ResetEditingPanel();
    panel_.RefreshTextControls();
    // Nothing else enables printing and the white print view once a layout is in.
    c.enable(Print, true);
    c.enable(WhitePrint, true);

    CleanStrips();

    disableStepControls();
    c.check(AllText, true);
    c.check(SelectedText, false);
    groupModeOff();
    preview_.RedrawPreview();

    SettleStrips();

    preview_.RedrawPreview();
    groupModeOff();
    panel_.EnableLineSpacingControls(false);
    // Fonts are spoken of once the board is shown, and never stop the open.
    OfferLayoutFonts(ctx_, preview_, fontCheck);
    c.discardQueuedClicks();
}

bool OpenFlow::OpenBackgroundImage()
{
    ShellPaths& paths = ctx_.Paths;
    EditorState& st = ctx_.State;
    auto& c = ctx_.Controls;
    if (!shell_.OfferToSaveChanges())
        return false;

    const auto chosen = askForFile(kBackgroundDialogTitle, kBackgroundDialogFilter);
    if (!chosen)
        return false;

    // A TV image under its saved layout's strips would show every text twice
    // on the next TV image: the layout itself is what the user most likely wants.
    const QString layout = LayoutPathForChosenFile(*chosen);
    if (layout != *chosen && QFileInfo(layout).isFile()) {
        const QString question = kOpenLayoutOfTvImage.arg(FileNameOf(*chosen), FileNameOf(layout));
        if (ctx_.Ask.message(question, kAppCaption, MessageButtons::YesNo, MessageIcon::Question) == PromptAnswer::Yes)
            return OpenLayoutFile(layout, true);
    }

    // The image is checked and copied before anything of the open board
    // changes: an image that cannot be used, like a cancel, leaves the board
    // and the white print tick as they were.
    RenderFlags flags = ctx_.Preview.Flags;
    if (!ImportBackgroundImage(*chosen, paths.WorkFolder, ctx_.Board, flags, ctx_.Ask))
        return false;
    ctx_.Preview.Flags.BackgroundProxyInUse = flags.BackgroundProxyInUse;
    ctx_.Preview.Flags.PictureProxiesInUse = flags.PictureProxiesInUse;

    // The strips stay; whatever was being edited is closed as a click closes it.
    if (modes_)
        modes_->CloseCurrentMode();
    st.ClearEditModes();
    groupModeOff();
    c.check(WhitePrint, false);
    ctx_.Board.WhitePrintBackground = false;
    ctx_.Preview.ResolutionRequested = true;
    ctx_.Preview.ErasePending = true;
    preview_.ErasePreviewArea();
    paths.CurrentFilePath = *chosen;
    paths.BackgroundPath = *chosen;
    ctx_.Board.BackgroundFileName = *chosen;
    paths.LastLayoutFolder = FolderOf(*chosen);

    preview_.RedrawPreview(false, true);
    panel_.ResetEditingPanel();
    disableStepControls();
    for (int id : {MainItemEdit, SubItemEdit, PricesEdit})
        c.setText(id, QString());
    c.enable(Print, true);
    c.enable(WhitePrint, true);
    if (!preview_.RedrawPreview())
        ctx_.Ask.message(kUnsupportedImageFormat, kAppCaption, MessageButtons::Ok, MessageIcon::Warning);
    preview_.DrawPaletteSwatches();
    c.setFocus(MainItemEdit);
    c.discardQueuedClicks();
    return true;
}

void OpenFlow::disableStepControls()
{
    // Nothing is selected after a new board: no arrow, size or picture
    // command has anything to act on.
    auto& c = ctx_.Controls;
    for (int id : {MoveGroup, MoveUp, MoveLeft, MoveRight, MoveDown, SizeUp, SizeDown, LoadPicture, PhotoEditor,
                   SizeGroup, SizeMoveGroup, Micro, Macro})
        c.enable(id, false);
    panel_.EnablePictureAdjustControls(false);
    c.check(Micro, false);
    c.check(Macro, false);
}

std::optional<QString> OpenFlow::askForFile(const QString& title, const QString& filter) const
{
    FileDialogRequest request;
    request.title = title;
    request.filter = filter;
    request.startFolder = UsualLayoutFolder(ctx_);
    const auto picked = ctx_.Ask.openFile(request);
    if (!picked || picked->isEmpty())
        return std::nullopt;
    return picked;
}

QString OpenFlow::StagingFolder() const
{
    return ctx_.Paths.WorkFolder + QStringLiteral("/.opening");
}

bool OpenFlow::ProbeLayout(const QString& layoutPath, LayoutKind kind, const QString& staging)
{
    const ShellPaths& paths = ctx_.Paths;
    QDir(staging).removeRecursively();
    if (kind == LayoutKind::Package && !QDir().mkpath(staging)) {
        ctx_.Ask.message(kOpenRefused.arg(QDir::toNativeSeparators(layoutPath), kNoRoomToUnpack), kAppCaption,
                         MessageButtons::Ok, MessageIcon::Warning);
        return false;
    }
    MenuBoard candidate;
    LoadReport report;
    const QString folder = kind == LayoutKind::Package ? staging : paths.WorkFolder;
    probeNotices_.clear();
    if (LoadLayoutFile(layoutPath, folder, candidate, nullptr, report)) {
        if (!report.outsideLayoutFolder.isEmpty())
            probeNotices_ << kPicturesOutsideLayoutFolder.arg(report.outsideLayoutFolder.join(QStringLiteral("\r\n")));
        if (report.endsEarly)
            probeNotices_ << kLayoutMayBeIncomplete;
        return true;
    }
    QDir(staging).removeRecursively();
    ctx_.Ask.message(OpenFailureText(layoutPath, report), kAppCaption, MessageButtons::Ok, MessageIcon::Warning);
    return false;
}

void OpenFlow::MoveFolderContents(const QString& from, const QString& to)
{
    const QFileInfoList files = QDir(from).entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
    for (const QFileInfo& f : files)
        QFile::rename(f.absoluteFilePath(), to + QLatin1Char('/') + f.fileName());
}

bool OpenFlow::ReadOpenedLayout(const QString& layoutPath, LayoutKind kind, LayoutFontCheck& fontCheck)
{
    ShellPaths& paths = ctx_.Paths;
    if (kind != LayoutKind::Package) {
        LoadReport report;
        if (!LoadLayoutFile(layoutPath, paths.WorkFolder, ctx_.Board, &fontCheck, report))
            return false;
        ctx_.MissingFontList = report.MissingFontList;
        return true;
    }
    // The package's files are in the working folder now; read its document there.
    QFile doc(paths.WorkFolder + QLatin1Char('/') + kLayoutDocumentEntryName);
    if (!doc.open(QIODevice::ReadOnly) || doc.size() > kMaxLayoutDocumentBytes)
        return false;
    OpenContext context;
    context.fromPackage = true;
    context.workFolder = paths.WorkFolder;
    context.layoutFolder = FolderOf(layoutPath);
    QStringList missing;
    if (ReadLayoutDocumentBytes(doc.readAll(), ctx_.Board, context, &fontCheck, missing)
        != DocumentReadResult::Read)
        return false;
    ctx_.MissingFontList = missing;
    return true;
}

void OpenFlow::TellWhatWasLeftOut()
{
    // Images too large to decode are named before anything tries to decode
    // them (the reduced working copies come next).
    QStringList notices = probeNotices_;
    const QString oversized = OversizedImagesMessage(OversizedLayoutImages(ctx_.Board));
    if (!oversized.isEmpty())
        notices << oversized;
    for (const QString& notice : std::as_const(notices))
        ctx_.Ask.message(notice, kAppCaption, MessageButtons::Ok, MessageIcon::Warning);
    probeNotices_.clear();
}

void OpenFlow::groupModeOff()
{
    ctx_.State.GroupModeActive = false;
    ctx_.State.GroupMembers.clear();
    ctx_.State.MoveGroupArmed = false;
    for (int id : {SpaceEvenly, MoveGroupButton, DeleteGroup})
        ctx_.Controls.enable(id, false);
}

void OpenFlow::CleanStrips()
{
    MenuBoard& board = ctx_.Board;
    BoardGeometry& g = ctx_.Geometry;
    for (int col = 0; col < board.usedColumns(); ++col) {
        for (int row = 0; row < board.usedRows(); ++row) {
            const StripRef ref{col, row};
            MenuStrip& s = board.strip(ref);
            for (TextBlockKind k : kKinds)
                if (s.block(k).Text == QStringLiteral("\r\n"))
                    s.block(k).Text.clear();
            if (StripHasText(s))
                continue;
            const bool textDrawn = g.TextBlockRect(ref, TextBlockKind::MainItem).X > 0
                || g.TextBlockRect(ref, TextBlockKind::SubItems).X > 0
                || g.TextBlockRect(ref, TextBlockKind::Prices).X > 0;
            const bool boxDrawn = s.SubImageFileName.isEmpty() && s.BackGroundColor == ClearColor
                && g.PictureHitRect(ref).X > 0;
            // A strip that still carries a picture, colour or frame is kept:
            // losing its text must not lose the rest of it.
            if ((textDrawn || boxDrawn) && !IsStripInUse(s)) {
                ResetStrip(s);
                ClearStripRects(g, ref);
            }
        }
    }
}

void OpenFlow::SettleStrips()
{
    MenuBoard& board = ctx_.Board;
    BoardGeometry& g = ctx_.Geometry;
    StripRef p{0, 0};
    for (int col = 0; col < board.usedColumns(); ++col) {
        for (int row = 0; row < board.usedRows(); ++row) {
            const StripRef s{col, row};
            MenuStrip& strip = board.strip(s);
            if (!IsStripInUse(strip))
                continue;
            const bool xOut = strip.XOffsetFactor < -double(col);
            const bool yOut = strip.YOffsetFactor < -double(row);
            if ((xOut || yOut) && StripHasText(strip)) {
                if (xOut) {
                    for (TextBlockKind k : kKinds)
                        if (!strip.block(k).Text.isEmpty())
                            strip.block(k).Xref += strip.XOffsetFactor;
                    strip.XOffsetFactor = 0.0;
                    FitEmptyStripToTextHorizontal(board, g, s);
                }
                if (yOut) {
                    for (TextBlockKind k : kKinds)
                        if (!strip.block(k).Text.isEmpty())
                            strip.block(k).Yref += strip.YOffsetFactor;
                    strip.YOffsetFactor = 0.0;
                    FitEmptyStripToTextVertical(board, g, s);
                }
                RelocateOverflowingStrip(board, g, s);
            }
            const MenuStrip& now = board.strip(s);
            if (now.BackGroundColor == ClearColor && now.SubImageFileName.isEmpty()) {
                FitEmptyStripToTextVertical(board, g, p);
                FitEmptyStripToTextHorizontal(board, g, p);
                const FloatRect remembered[3] = {g.TextBlockRect(s, TextBlockKind::MainItem),
                                                 g.TextBlockRect(s, TextBlockKind::SubItems),
                                                 g.TextBlockRect(s, TextBlockKind::Prices)};
                p = RelocateOverflowingStrip(board, g, s);
                if (!(p == s))
                    for (int b = 0; b < 3; ++b)
                        g.TextBlockRect(p, kKinds[b]) = remembered[b];
            } else {
                RelocateOverflowingStrip(board, g, s);
            }
        }
    }
}

} // namespace sw
