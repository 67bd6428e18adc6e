/*
 * Keeps the Open Recent list in the user's settings and mirrors it into ctx.RecentLayouts, which
 * the menu and UsualLayoutFolder read. Each change reads the settings afresh through
 * LoadRecentLayouts, edits that copy, and hands it to Store. Store writes the settings and the
 * context together. RefreshRecentMenu passes the list to the controls only when it differs from
 * what they last showed. The routes send every Open Recent command to OnOpenRecent, which turns
 * its id into an index.
 */
#include "editor/recent_layouts.h"

#include "editor/editor_context.h"
#include "editor/menu_table.h"
#include "editor/open_flow.h"
#include "editor/shell_routines.h"
#include "platform/user_settings.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <vector>

namespace sw {

namespace {

// One spelling per file, so the same layout is listed once.
QString Normalised(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

// sync() writes the list out at once, so a copy of the program reading the settings next sees it.
// The context copy is what RefreshRecentMenu shows after the input.
void Store(EditorContext& ctx, const QStringList& list)
{
    const auto settings = OpenUserSettings();
    settings->setValue(kRecentLayoutsKey, list);
    settings->sync();
    ctx.RecentLayouts = list;
}

void OnOpenRecent(EditorServices& e, const CommandEvent& event)
{
    EditorContext& ctx = e.Ctx;
    // The command id minus the first id gives the index, so MenuOpenRecentFirst + 2 picks entry 2.
    // Ids past the list's end are ignored.
    const int index = event.Id - ctl::MenuOpenRecentFirst;
    if (index < 0 || index >= ctx.RecentLayouts.size())
        return;
    const QString path = ctx.RecentLayouts.at(index);
    // A file that has gone is reported and removed rather than opened.
    if (!QFileInfo(path).isFile()) {
        ctx.Ask.message(kRecentLayoutGone.arg(QDir::toNativeSeparators(path)), kAppCaption, MessageButtons::Ok,
                        MessageIcon::Information);
        RemoveRecentLayout(ctx, path);
        return;
    }
    e.Open.OpenLayoutFile(path);
}

} // namespace

QStringList LoadRecentLayouts()
{
    // The stored value is cleaned on every read: empty entries are dropped, later duplicates are
    // dropped, and entries past the eighth are cut from the end, where the oldest are.
    QStringList list = OpenUserSettings()->value(kRecentLayoutsKey).toStringList();
    list.removeAll(QString());
    list.removeDuplicates();
    while (list.size() > kMaxRecentLayouts)
        list.removeLast();
    return list;
}

void AddRecentLayout(EditorContext& ctx, const QString& path)
{
    if (path.isEmpty())
        return;
    // "/x/a/../b.lay" and "/x/b.lay" both become "/x/b.lay", so re-adding a file moves its one
    // entry to the front.
    const QString entry = Normalised(path);
    QStringList list = LoadRecentLayouts();
    list.removeAll(entry);
    list.prepend(entry);
    while (list.size() > kMaxRecentLayouts)
        list.removeLast();
    Store(ctx, list);
}

void RemoveRecentLayout(EditorContext& ctx, const QString& path)
{
    QStringList list = LoadRecentLayouts();
    list.removeAll(Normalised(path));
    Store(ctx, list);
}

QString UsualLayoutFolder(const EditorContext& ctx)
{
    // The first recent entry whose folder still exists wins, so a deleted folder falls through to
    // the next entry.
    for (const QString& recent : ctx.RecentLayouts)
        if (const QString folder = QFileInfo(recent).absolutePath(); QFileInfo(folder).isDir())
            return folder;
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

void RefreshRecentMenu(EditorContext& ctx)
{
    // Skips rebuilding the menu after every input while the list is unchanged. RecentShown stays
    // empty until the first push.
    if (ctx.RecentShown && *ctx.RecentShown == ctx.RecentLayouts)
        return;
    ctx.Controls.setRecentLayouts(ctx.RecentLayouts);
    ctx.RecentShown = ctx.RecentLayouts;
}

std::span<const CommandRoute> RecentCommandRoutes()
{
    // The static vector is built once, so the returned span stays valid after the call.
    static const std::vector<CommandRoute> routes = [] {
        std::vector<CommandRoute> all;
        for (int i = 0; i < ctl::MenuOpenRecentCount; ++i)
            all.push_back({ctl::MenuOpenRecentFirst + i, &OnOpenRecent});
        return all;
    }();
    return routes;
}

} // namespace sw
