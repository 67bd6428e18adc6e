/*
 * Sets the organisation and program names on QCoreApplication and builds the settings file path
 * from them. When no name has been set, the built-in names are used instead, so the same file is
 * found whether or not SetProgramIdentity has run.
 */
#include "platform/user_settings.h"

#include <QCoreApplication>
#include <QStandardPaths>

namespace sw {

namespace {

const QString kOrganisation = QStringLiteral("Moru Design");
const QString kProgram = QStringLiteral("signwright");

} // namespace

void SetProgramIdentity()
{
    QCoreApplication::setOrganizationName(kOrganisation);
    QCoreApplication::setApplicationName(kProgram);
}

std::unique_ptr<QSettings> OpenUserSettings()
{
    // An empty application name means SetProgramIdentity has not run, as in a tool that opens
    // settings early; the built-in name keeps the path unchanged.
    const QString organisation = QCoreApplication::organizationName().isEmpty()
        ? kOrganisation
        : QCoreApplication::organizationName();
    const QString program = QCoreApplication::applicationName().isEmpty() ? kProgram
                                                                          : QCoreApplication::applicationName();
    const QString file = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QLatin1Char('/')
        + organisation + QLatin1Char('/') + program + QStringLiteral(".conf");
    return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

} // namespace sw
