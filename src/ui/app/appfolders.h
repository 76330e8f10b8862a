#pragma once

// Where the application finds its language files, its help file and its settings files.

#include <QString>

struct TAppFolders {
    QString appDir;    // folder of the executable: Languages/, Help/ and the settings files
    QString configDir; // per-user configuration folder, used when appDir cannot be written

    // The executable's folder and the per-user configuration folder of this application.
    static TAppFolders Default();

    QString LanguagesDir() const;
    // The printable user guide, Help/Help.pdf.
    QString HelpFile() const;
    // The user guide the help window shows, Help/help.md, with its pictures beside it.
    QString HelpGuide() const;

    // Settings files live in appDir. When appDir cannot be written they are written to
    // configDir instead, and read from there first (falling back to appDir).
    QString SettingsFileForReading(const QString& name) const;
    // The path to write a settings file to; creates configDir when it is used.
    QString SettingsFileForWriting(const QString& name) const;

private:
    bool AppDirWritable() const;
};
