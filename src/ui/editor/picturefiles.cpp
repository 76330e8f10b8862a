/*
 * Picks picture files through an installable chooser or the Qt open dialog, loads one while
 * telling the user about failures, and brings a loaded picture to pictogram size in one of two
 * ways. A single function-local static holds the chooser: ChoosePictureFiles uses it when set and
 * falls back to the dialog otherwise, and SetPictureFileChooser swaps it and hands back the
 * previous one.
 */
#include "editor/picturefiles.h"

#include "editor/pictogramgrid.h"
#include "imaging/imageloader.h"
#include "imaging/imageops.h"

#include <QFileDialog>
#include <QMessageBox>
#include <utility>

namespace {

TPictureFileChooser& InstalledChooser() {
    // Starts empty, which means the dialog is used until a chooser is installed.
    static TPictureFileChooser chooser;
    return chooser;
}

} // namespace

QString PictureFileFilter() {
    // The dialog takes the patterns from the parentheses, separated by blanks.
    return QStringLiteral(
        "All Supported Files (*.bmp *.gif *.ico *.tga *.pcx *.jpg *.tif *.png *.wmf *.emf "
        "*.wbmp *.j2k *.jp2 *.jbg *.jpc *.pgx *.pnm *.ras);;All Files (*)");
}

QStringList ChoosePictureFiles(QWidget* parent, bool several) {
    // An empty std::function tests false, so only an installed chooser takes over.
    if (const TPictureFileChooser& chooser = InstalledChooser()) {
        return chooser(parent, several);
    }
    const QString filter = PictureFileFilter();
    // Preselects the text before the first ";;", the all-supported entry.
    QString selected = filter.section(QStringLiteral(";;"), 0, 0);
    if (several) {
        return QFileDialog::getOpenFileNames(parent, QString(), QString(), filter, &selected);
    }
    const QString file =
        QFileDialog::getOpenFileName(parent, QString(), QString(), filter, &selected);
    // A cancelled single-file dialog gives an empty string, turned into an empty list so both
    // branches report cancelling alike.
    return file.isEmpty() ? QStringList() : QStringList{file};
}

TPictureFileChooser SetPictureFileChooser(TPictureFileChooser chooser) {
    // std::exchange stores the new chooser and returns the old one, so a caller can put it back
    // later.
    return std::exchange(InstalledChooser(), std::move(chooser));
}

QImage LoadPictureFileOrSay(QWidget* parent, const QString& fileName) {
    PictureLoadFailure failure = PictureLoadFailure::None;
    const QImage picture = LoadPicture(fileName, FormatHintFromFileName(fileName), &failure);
    if (!picture.isNull()) {
        return picture;
    }
    QString text = QStringLiteral("Error while loading picture:\n%1").arg(fileName);
    if (failure == PictureLoadFailure::TooLarge) {
        text += QStringLiteral("\n\nThe picture is too large: a picture may have at most %1 "
                               "pixels on a side and %2 million pixels in all, and its file "
                               "at most %3 MB.")
                    .arg(kMaxPictureSide)
                    .arg(kMaxPicturePixels / 1000000)
                    .arg(kMaxPictureFileBytes / (1024 * 1024));
    }
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Error"), text,
                    QMessageBox::Ok | QMessageBox::Cancel, parent);
    // The button pressed is not read; a null image is returned either way.
    box.exec();
    return {};
}

QImage FitPictogramPicture(const QImage& picture) {
    const QSize size = FitPictureSize(picture.size(), kPictogramImageSize);
    return Resample(picture, size.width(), size.height(), ResampleMethod::Bicubic);
}

QImage FillPictogramPicture(const QImage& picture) {
    // Both sides are set to the same size, so the aspect ratio is not kept.
    return Resample(ConvertTo24Bits(picture), kPictogramImageSize, kPictogramImageSize,
                    ResampleMethod::Nearest);
}
