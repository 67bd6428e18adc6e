#pragma once
// File > Open Recent: the layouts last opened or saved, most recent first, at
// most eight, kept in the user's settings so they outlive the program. The
// menu shows them; an entry whose file has gone is removed when it is picked.
#include "editor/command_routes.h"

#include <QStringList>

namespace sw {

struct EditorContext;

inline constexpr int kMaxRecentLayouts = 8;
inline const QString kRecentLayoutsKey = QStringLiteral("RecentLayouts");
// %1: the layout's path.
inline const QString kRecentLayoutGone =
    QStringLiteral("%1 is no longer there, so it has been taken off Open Recent.");

// The list as the settings hold it now.
QStringList LoadRecentLayouts();
// Puts `path` first (once); the list is read afresh, so what another running
// copy added meanwhile is kept.
void AddRecentLayout(EditorContext& ctx, const QString& path);
void RemoveRecentLayout(EditorContext& ctx, const QString& path);

// Where the open, new-board and first save dialogs start: the folder of the
// layout last opened or saved (this run or an earlier one), else the user's
// documents, else their home; never the program's own folder.
QString UsualLayoutFolder(const EditorContext& ctx);

// After every input: the menu shows the list the editor holds.
void RefreshRecentMenu(EditorContext& ctx);

// The menu's Open Recent entries.
std::span<const CommandRoute> RecentCommandRoutes();

} // namespace sw
