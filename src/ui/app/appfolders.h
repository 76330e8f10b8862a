#pragma once

// Where the application finds its language files, its help file and its settings files.

#include <QString>

struct TAppFolders {
    QString appDir;    // folder of the executable: the settings files, and Languages/ and Help/
                       // when they lie beside it (the build tree, a Windows installation)
    QString configDir; // per-user configuration folder, used when appDir cannot be written
    // Folder of the installed data (share/zentro-combi of the installation), looked in for
    // Languages/ and Help/ when appDir has no such folder; empty for none.
    QString dataDir = {};

    // The executable's folder, the per-user configuration folder of this application, and the
    // installed data folder at its place relative to the executable, so that an installed copy
    // that was moved elsewhere as a whole still finds its data.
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
    // The data folder `name` (Languages, Help): beside the executable when it exists there,
    // otherwise in dataDir when it exists there, otherwise beside the executable.
    QString DataFolder(const QString& name) const;
};
