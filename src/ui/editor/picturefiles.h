#pragma once

// Picture files for pictograms: the open dialog that picks them (replaceable, so that tests and
// scripted runs can answer it), loading one with the error message the user sees, and the two
// ways a loaded picture is brought to pictogram size.

#include <QImage>
#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

// The open dialog's filter: the picture files the editor reads, then all files.
QString PictureFileFilter();

// Shows the picture dialog (existing files only, the first filter selected) and returns the
// chosen files in the dialog's order; one file at most unless `several`. Empty when cancelled.
QStringList ChoosePictureFiles(QWidget* parent, bool several);

// What ChoosePictureFiles calls instead of the dialog while it is set.
using TPictureFileChooser = std::function<QStringList(QWidget* parent, bool several)>;
// Installs a chooser (an empty one brings the dialog back); returns the previous one.
TPictureFileChooser SetPictureFileChooser(TPictureFileChooser chooser);

// Loads a picture file with the format hint of its extension. When it cannot be loaded, shows
// "Error while loading picture:" with the file name (and, for a picture refused for its size,
// the limits it exceeds) in a message box captioned "Error", and returns a null image.
QImage LoadPictureFileOrSay(QWidget* parent, const QString& fileName);

// A new pictogram's picture: fitted into 80 x 80 with its aspect ratio kept, resampled bicubic.
QImage FitPictogramPicture(const QImage& picture);
// A replaced picture: 24-bit colour, resampled to exactly 80 x 80 by the nearest pixel.
QImage FillPictogramPicture(const QImage& picture);
