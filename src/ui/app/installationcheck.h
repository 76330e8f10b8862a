#pragma once

// `zentro-combi --check-installation [FILE...]`: starts the frame as usual but does not show it,
// reports the data it found (the language files, the language in use, the user guide) and
// opens each file as the open dialog would. For an installation's own test and for support:
// it says where an installed copy looks for its data and whether it is all there.

#include <QStringList>
#include <QTextStream>

class TMainForm;

// The command-line switch that asks for the check.
inline constexpr char kCheckInstallationSwitch[] = "--check-installation";

// Writes the report to `out`; returns 0 when at least one language file was found, the user
// guide exists and every file opened in a window, 1 otherwise.
int RunInstallationCheck(TMainForm& form, const QStringList& files, QTextStream& out);
