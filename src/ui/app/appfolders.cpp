#include "app/appfolders.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

TAppFolders TAppFolders::Default() {
    return {QCoreApplication::applicationDirPath(),
            QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation)};
}

QString TAppFolders::LanguagesDir() const {
    return QDir(appDir).filePath(QStringLiteral("Languages"));
}

QString TAppFolders::HelpFile() const {
    return QDir(appDir).filePath(QStringLiteral("Help/Help.pdf"));
}

QString TAppFolders::HelpGuide() const {
    return QDir(appDir).filePath(QStringLiteral("Help/help.md"));
}

bool TAppFolders::AppDirWritable() const {
    const QFileInfo info(appDir);
    return info.isDir() && info.isWritable();
}

QString TAppFolders::SettingsFileForReading(const QString& name) const {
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
    QDir().mkpath(configDir);
    return QDir(configDir).filePath(name);
}
