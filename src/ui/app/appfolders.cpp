/*
 * Resolves where the application finds its data and settings. Folders beside the executable take
 * precedence, with the installed data folder and the per-user config folder as fallbacks. Settings
 * go to the config folder only when the executable's folder is not writable.
 */
#include "app/appfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TAppFolders TAppFolders::Default() {
    const QString appDir = QCoreApplication::applicationDirPath();
    return {appDir, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
            QDir::cleanPath(QDir(appDir).filePath(QStringLiteral(ZENTRO_DATA_FROM_BIN)))};
}

QString TAppFolders::DataFolder(const QString& name) const {
    const QString beside = QDir(appDir).filePath(name);
    // The path beside the executable wins when it is a folder or when no data folder is known; if
    // neither folder exists, that path is still returned.
    if (dataDir.isEmpty() || QFileInfo(beside).isDir())
        return beside;
    const QString installed = QDir(dataDir).filePath(name);
    return QFileInfo(installed).isDir() ? installed : beside;
}

QString TAppFolders::LanguagesDir() const {
    return DataFolder(QStringLiteral("Languages"));
}

QString TAppFolders::HelpFile() const {
    return QDir(DataFolder(QStringLiteral("Help"))).filePath(QStringLiteral("Help.pdf"));
}

QString TAppFolders::HelpGuide() const {
    return QDir(appDir).filePath(QStringLiteral("Help/help.md"));
}

bool TAppFolders::AppDirWritable() const {
    const QFileInfo info(appDir);
    return info.isDir() && info.isWritable();
}

QString TAppFolders::SettingsFileForReading(const QString& name) const {
    // A user copy is read only when it exists; otherwise the file beside the executable is named
    // even though that folder is not writable.
    if (!AppDirWritable() && !configDir.isEmpty()) {
        const QString userFile = QDir(configDir).filePath(name);
        if (QFileInfo::exists(userFile))
            return userFile;
    }
    return QDir(appDir).filePath(name);
}

QString TAppFolders::SettingsFileForWriting(const QString& name) const {
    if (AppDirWritable() || configDir.isEmpty())
        return QDir(appDir).filePath(name);
    // The config folder may not exist yet; it is created so a later write into it can succeed.
    QDir().mkpath(configDir);
    return QDir(configDir).filePath(name);
}
