/*
 * Runs the board check for the editor's side panel and lets the user act on its findings. Check
 * measures the board with the markers taken out against a cached full-resolution background, then
 * ShowResult fills the list and keeps the earlier choice chosen. Fix changes the board and records
 * every changed strip for undo. Choose selects a finding's block by entering picture or text mode.
 * The chosen finding is tracked by key and occurrence, and the board last checked is kept in
 * CheckPanelState; after each input, RefreshCheckPanel compares that board with the current one
 * and schedules a check after a quiet moment if they differ.
 */
#include "editor/check_panel.h"

#include "editor/board_changes.h"
#include "editor/command_routes.h"
#include "editor/editor_context.h"
#include "editor/group_mode.h"
#include "editor/menu_table.h"
#include "editor/mode_routines.h"
#include "editor/preview_painter.h"
#include "editor/undo_ops.h"
#include "layout_io/scramble.h"
#include "platform/user_settings.h"

#include <QDateTime>
#include <algorithm>
#include <QFileInfo>

namespace sw {

using namespace ctl;

namespace {

const QString kRulesKey = QStringLiteral("BoardCheck/Rules");

CheckPanelState& State(EditorServices& e) { return e.Ctx.Check; }

bool PanelOpen(const EditorContext& ctx) { return ctx.Controls.isVisible(CheckPanel); }

// The decoded background is cached under a stamp of path, size and modification time. A file
// replaced at the same path with a different size or time is read again. An empty path gives a
// null bitmap, and a null cached image is retried on every call. The returned reference points
// into the panel state.
const Bitmap& BackgroundOf(EditorContext& ctx)
{
    CheckPanelState& s = ctx.Check;
    const QString& path = ctx.Board.BackgroundFileName;
    const QFileInfo file(path);
    const QString stamp = QStringLiteral("%1|%2|%3")
                              .arg(path)
                              .arg(file.size())
                              .arg(file.lastModified().toMSecsSinceEpoch());
    if (s.BackgroundStamp != stamp || s.Background.IsNull()) {
        s.BackgroundStamp = stamp;
        s.Background = path.isEmpty() ? Bitmap() : Bitmap::FromFile(path);
    }
    return s.Background;
}

// Where the chosen finding stands among `findings`, -1 when it is gone.
int IndexOfChosen(const CheckPanelState& s, const std::vector<Finding>& findings)
{
    if (s.ChosenKey.isEmpty())
        return -1;
    int seen = 0;
    for (size_t i = 0; i < findings.size(); ++i)
        if (findings[i].key() == s.ChosenKey && seen++ == s.ChosenOccurrence)
            return int(i);
    return -1;
}

const Finding* Chosen(const CheckPanelState& s)
{
    // ChosenIndex may be stale after Result was replaced, so it is checked against the current
    // list.
    if (s.ChosenIndex < 0 || s.ChosenIndex >= int(s.Result.findings.size()))
        return nullptr;
    return &s.Result.findings[size_t(s.ChosenIndex)];
}

QString LineOf(const Finding& f)
{
    QString line = f.message;
    // Findings tied to a place get that place as a capitalised prefix. Fixable findings get an
    // indented second line that describes the fix.
    if (!f.onBoard()) {
        QString place = FindingPlace(f);
        place[0] = place[0].toUpper();
        line = QStringLiteral("%1: %2").arg(place, f.message);
    }
    if (f.fixable())
        line += QStringLiteral("\n    Fix: %1").arg(f.fix->description);
    return line;
}

// For example, three findings, all fixable, with no rules chosen give "3 things to look at, every
// one can be fixed (checked the layout)."
QString SummaryOf(const BoardCheck& check, bool checked)
{
    if (!checked)
        return QStringLiteral("Open a layout to check its board.");
    const QString rules = check.rules == Jurisdiction::None
        ? QStringLiteral("the layout")
        : QStringLiteral("the layout and the rules of %1").arg(QString::fromUtf8(RulesOf(check.rules).caption));
    if (check.findings.empty())
        return QStringLiteral("Nothing found: checked %1.").arg(rules);
    const int n = int(check.findings.size());
    const int fixable = check.fixableCount();
    QString text = n == 1 ? QStringLiteral("1 thing to look at") : QStringLiteral("%1 things to look at").arg(n);
    if (fixable > 0)
        text += fixable == n ? QStringLiteral(", every one can be fixed") : QStringLiteral(", %1 can be fixed").arg(fixable);
    return text + QStringLiteral(" (checked %1).").arg(rules);
}

// Shows the findings, keeping the chosen one chosen when it is still there.
void ShowResult(EditorContext& ctx, bool checked)
{
    CheckPanelState& s = ctx.Check;
    QStringList lines;
    for (const Finding& f : s.Result.findings)
        lines << LineOf(f);
    // An unchanged list is left alone, so a check after an edit does not
    // scroll it or flicker.
    if (lines != s.ShownLines) {
        ctx.Controls.setComboItems(CheckFindings, lines);
        s.ShownLines = lines;
    }
    // The list may have shifted, so the choice is found again by key and occurrence. When it is
    // gone, the key is cleared so a later check does not bring it back.
    s.ChosenIndex = IndexOfChosen(s, s.Result.findings);
    if (s.ChosenIndex < 0)
        s.ChosenKey.clear();
    ctx.Controls.setComboSelection(CheckFindings, s.ChosenIndex);
    ctx.Controls.setCaption(CheckSummary, SummaryOf(s.Result, checked));
}

// The board with the editor's own marks taken out (the "~" of a selected
// price): what the layout would save.
MenuBoard BoardAsSaved(const EditorContext& ctx)
{
    MenuBoard board = ctx.Board;
    RemoveSelectionMarkers(board);
    return board;
}

void Check(EditorServices& e)
{
    EditorContext& ctx = e.Ctx;
    CheckPanelState& s = ctx.Check;
    WaitCursor wait(ctx.Ask);
    const Bitmap& background = BackgroundOf(ctx);
    // Checked keeps the board with its markers. The comparisons against it use BoardsEqualAsSaved,
    // which ignores the markers.
    s.Checked = ctx.Board;
    // Without a loaded layout or a readable background, the result is empty but keeps the rules,
    // and the summary asks the user to open a layout.
    const bool canCheck = ctx.LayoutLoaded() && !background.IsNull();
    if (canCheck) {
        const MenuBoard board = BoardAsSaved(ctx);
        s.Result = CheckBoard(board, MeasureBoard(board, background), s.Rules);
    } else {
        s.Result = BoardCheck{s.Rules, {}};
    }
    ShowResult(ctx, canCheck);
}

// Changes the board by the fixes as one undo step, then redraws and shows
// the board's findings afterwards.
void Fix(EditorServices& e, bool all)
{
    EditorContext& ctx = e.Ctx;
    CheckPanelState& s = ctx.Check;
    if (!ctx.LayoutLoaded())
        return;
    WaitCursor wait(ctx.Ask);
    // A fix points into the texts as saved: the open edit (its "~" and
    // placeholder blanks) is closed first, as a click elsewhere would.
    e.Modes.CloseCurrentMode();
    RemoveSelectionMarkers(ctx.Board);
    const Bitmap& background = BackgroundOf(ctx);
    if (background.IsNull())
        return;
    bool first = true;
    // The first changed strip pushes undo with false and every later one with true; the header
    // describes the result as one undo step. The first flag also tells whether anything changed at
    // all.
    const auto record = [&](StripRef r) {
        PushUndo(ctx, r.Column, r.Row, !first);
        first = false;
    };
    if (all) {
        s.Result = FixBoard(ctx.Board, background, s.Rules, record).after;
    } else {
        // The fix is looked up in a fresh check of the board as it stands now, with markers
        // removed. The earlier Result may no longer line up with the texts.
        const BoardCheck now = CheckBoard(ctx.Board, MeasureBoard(ctx.Board, background), s.Rules);
        const int chosen = IndexOfChosen(s, now.findings);
        if (chosen >= 0 && now.findings[size_t(chosen)].fixable())
            ApplyFixes(ctx.Board, std::span<const Finding>(&now.findings[size_t(chosen)], 1), record);
        s.Result = CheckBoard(ctx.Board, MeasureBoard(ctx.Board, background), s.Rules);
    }
    s.Checked = ctx.Board;
    // The preview is redrawn only when at least one strip was recorded.
    if (!first)
        e.Preview.RedrawPreview(true);
    ShowResult(ctx, true);
}

// Selects the finding's strip and block as a click on it would.
void Choose(EditorServices& e, const Finding& f)
{
    EditorContext& ctx = e.Ctx;
    // Only findings tied to a strip within the used range can be chosen, and only while a layout
    // is loaded.
    if (f.onBoard() || !ctx.Board.isInUsedRange(f.strip) || !ctx.LayoutLoaded())
        return;
    EditorState& st = ctx.State;
    // Group move, group mode and the open edit are all left before the new mode is entered, and
    // the selected block is cleared.
    if (st.MoveGroupArmed)
        DisarmGroupMove(ctx);
    if (st.GroupModeActive)
        e.Modes.LeaveGroupMode();
    e.Modes.CloseCurrentMode();
    st.SelectedBlock = -1;
    if (f.block == FindingBlock::Picture) {
        e.Modes.EnterPictureMode(f.strip);
        return;
    }
    const TextBlockKind kind = f.block == FindingBlock::Main ? TextBlockKind::MainItem
        : f.block == FindingBlock::Sub                       ? TextBlockKind::SubItems
                                                             : TextBlockKind::Prices;
    // Where the finding was drawn, on the preview: for a price that picks its
    // cell. A point outside the block as the preview drew it falls back to
    // the block's middle.
    const FloatRect block = ctx.Geometry.TextBlockRect(f.strip, kind);
    QPointF at(double(block.X) + double(block.Width) / 2.0, double(block.Y) + double(block.Height) / 2.0);
    // The middle of the finding's drawn area is used only if it falls inside the block as the
    // preview drew it. Otherwise the block's centre is used.
    if (!f.where.IsEmpty()) {
        const FloatRect w = BoardToWindow(ctx.Geometry, f.where.As<FloatRect>());
        const QPointF middle(double(w.X) + double(w.Width) / 2.0, double(w.Y) + double(w.Height) / 2.0);
        if (block.Contains(middle.x(), middle.y()))
            at = middle;
    }
    e.Modes.EnterTextModeByClick(f.strip, int(kind), at);
}

void OnCheckBoard(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    // The remembered rules are selected in the combo. If none matches, the selection is left as it
    // was.
    ctx.Check.Rules = RememberedCheckRules();
    const auto all = AllJurisdictions();
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].id == ctx.Check.Rules)
            ctx.Controls.setComboSelection(CheckRulesCombo, int(i));
    ctx.Controls.show(CheckPanel, true);
    Check(e);
}

void OnRulesChosen(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    const int index = ctx.Controls.comboSelection(CheckRulesCombo);
    const auto all = AllJurisdictions();
    if (index < 0 || index >= int(all.size()))
        return;
    ctx.Check.Rules = all[size_t(index)].id;
    RememberCheckRules(ctx.Check.Rules);
    Check(e);
}

void OnFindingChosen(EditorServices& e, const CommandEvent&)
{
    CheckPanelState& s = State(e);
    const int index = e.Ctx.Controls.comboSelection(CheckFindings);
    if (index < 0 || index >= int(s.Result.findings.size()))
        return;
    const Finding f = s.Result.findings[size_t(index)];
    s.ChosenKey = f.key();
    // The occurrence is the number of earlier findings in the list that share this key.
    s.ChosenOccurrence = int(std::count_if(s.Result.findings.begin(), s.Result.findings.begin() + index,
                                           [&](const Finding& g) { return g.key() == s.ChosenKey; }));
    s.ChosenIndex = index;
    Choose(e, f);
}

void OnFix(EditorServices& e, const CommandEvent&) { Fix(e, false); }
void OnFixAll(EditorServices& e, const CommandEvent&) { Fix(e, true); }

void OnQuietAfterEdits(EditorServices& e, const CommandEvent&)
{
    EditorContext& ctx = e.Ctx;
    // The quiet timer only leads to a check while the panel is open and the board differs from the
    // last one checked.
    if (PanelOpen(ctx) && !(ctx.Check.Checked && BoardsEqualAsSaved(*ctx.Check.Checked, ctx.Board)))
        Check(e);
}

} // namespace

Jurisdiction RememberedCheckRules()
{
    // A missing or unknown stored key falls back to Jurisdiction::None.
    return JurisdictionFromKey(OpenUserSettings()->value(kRulesKey).toString()).value_or(Jurisdiction::None);
}

void RememberCheckRules(Jurisdiction rules)
{
    OpenUserSettings()->setValue(kRulesKey, QString::fromLatin1(RulesOf(rules).key));
}

void RefreshCheckPanel(EditorServices& e)
{
    EditorContext& ctx = e.Ctx;
    if (!PanelOpen(ctx))
        return;
    const CheckPanelState& s = ctx.Check;
    const Finding* chosen = Chosen(s);
    // Fix needs a chosen finding that can be fixed. Fix All needs at least one fixable finding in
    // the result.
    ctx.Controls.enable(CheckFix, chosen && chosen->fixable());
    ctx.Controls.enable(CheckFixAll, s.Result.fixableCount() > 0);
    if (!(s.Checked && BoardsEqualAsSaved(*s.Checked, ctx.Board)))
        ctx.Controls.scheduleCommand(CheckAgainAfterEdits, kCheckAgainAfterMs);
}

std::span<const CommandRoute> CheckCommandRoutes()
{
    static constexpr CommandRoute routes[] = {
        {MenuCheckBoard, &OnCheckBoard},
        {CheckRulesCombo, &OnRulesChosen},
        {CheckFindings, &OnFindingChosen},
        {CheckFix, &OnFix},
        {CheckFixAll, &OnFixAll},
        {CheckAgainAfterEdits, &OnQuietAfterEdits},
    };
    return routes;
}

} // namespace sw
