#pragma once
// The program's identity to the desktop and its settings file. The names are
// set once, at start (and by the test programs, which run as the program);
// settings live where QSettings keeps them for those names:
// $XDG_CONFIG_HOME/<organisation>/<program>.conf.
#include <QSettings>
#include <QString>
#include <memory>

namespace sw {

// The name our own dialogs and message boxes carry.
inline const QString kProgramDisplayName = QStringLiteral("Signwright");

// Organisation and program name of QCoreApplication (they name the settings
// file and the desktop entry).
void SetProgramIdentity();

// The settings file, opened afresh so that the current $XDG_CONFIG_HOME is
// honoured (QSettings' own default location is fixed at first use).
std::unique_ptr<QSettings> OpenUserSettings();

} // namespace sw
