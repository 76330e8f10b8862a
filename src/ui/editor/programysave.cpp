// Saving and closing of the program editor window, and the close question.

#include "editor/programychild.h"

#include "app/mainformtext.h"
#include "editor/categorylist.h"
#include "editor/editortext.h"
#include "imaging/imageops.h"
#include "model/programs.h"
#include "widgets/busycursor.h"
#include "widgets/uitext.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QTreeWidget>

// For each pictogram whose tile image is not null, encodes that image as PNG and stores the bytes
// and their count on the pictogram before a save. Pictograms with a null tile, or whose encoding
// fails or comes out empty, keep whatever picture they already hold.
void TProgramyChild::EncodePictogramImages() {
    CPictograms* pictograms = m_document->GetPictograms();
    for (int i = 0; i < pictograms->Count(); ++i) {
        CPictogram* pictogram = pictograms->Item(i);
        const QImage image = TileImageOf(pictogram);
        if (image.isNull()) {
            continue; // no tile: the stored picture stays
        }
        QByteArray png;
        if (EncodePng(image, png) && !png.isEmpty()) {
            pictogram->SetPngImage(reinterpret_cast<const uint8_t*>(png.constData()),
                                   int32_t(png.size()));
        }
    }
}

// Returns false when the dialog is cancelled or gives no file. Otherwise it returns the result of
// SaveToFile.
bool TProgramyChild::FileSaveExecute() {
    // Text typed into the program name or the comment belongs to the document being saved.
    CommitProgramFields();
    QFileDialog dialog(this, QStringLiteral("Save As"));
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    const QString filter = UiText(kTextFilterPrograms);
    // The filter and default suffix follow the document kind: a name typed without an extension
    // gets .pms or .zsp appended. Any other kind gets neither a filter nor a default suffix.
    if (m_documentKind == DOCUMENT_KAVRIN) {
        dialog.setDefaultSuffix(QStringLiteral("pms"));
        dialog.setNameFilter(filter + QStringLiteral(" (*.pms)"));
    } else if (m_documentKind == DOCUMENT_SOLVEK) {
        dialog.setDefaultSuffix(QStringLiteral("zsp"));
        dialog.setNameFilter(filter + QStringLiteral(" (*.zsp)"));
    }
    // Proposes the current name, so a repeated save offers the same file. An unsaved document
    // starts with an empty name field.
    if (!m_fileName.isEmpty()) {
        dialog.selectFile(m_fileName);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return false;
    }
    return SaveToFile(dialog.selectedFiles().first());
}

// Pictograms are encoded first so their PNG bytes go into the file. The name is recorded and
// OnDocumentChanged runs before the write, so after a failed save the window still carries the new
// name.
bool TProgramyChild::SaveToFile(const QString& fileName) {
    EncodePictogramImages();
    m_fileName = fileName;
    SetFileName(fileName);
    OnDocumentChanged();
    bool saved = false;
    {
        TBusyCursor busy;
        // QFile::encodeName gives the path in the local file-system encoding for the std::string
        // interface. The busy cursor lasts only for the write, so the message box below shows the
        // normal cursor.
        saved = m_document->SaveToFile(QFile::encodeName(fileName).toStdString(), false);
    }
    if (!saved) {
        // The document stays modified; the file on disk is as it was.
        QMessageBox::critical(this, QApplication::applicationName(),
                              QStringLiteral("The file could not be saved:\n%1\n\n%2")
                                  .arg(QDir::toNativeSeparators(fileName), SaveFailureReason()));
    }
    return saved;
}

// Falls back to a general sentence when the document reports no error text.
QString TProgramyChild::SaveFailureReason() const {
    const QString reason = QString::fromUtf8(m_document->LastError());
    return reason.isEmpty() ? QStringLiteral("The file could not be written.") : reason;
}

// Only a field that has focus is committed. Its commit handler runs here so that the save or close
// that follows reads the text being edited.
void TProgramyChild::CommitProgramFields() {
    if (m_programName->hasFocus()) {
        ProgramNameCommit();
    }
    if (m_comment->hasFocus()) {
        CommentCommit();
    }
}

// Returns true when the document is unmodified, the answer is No, or Yes leads to a save after
// which the document is no longer modified. Cancel or Escape returns false.
bool TProgramyChild::MayClose() {
    CommitProgramFields();
    if (m_document->IsModified()) {
        QMessageBox question(QMessageBox::Question, QApplication::applicationName(),
                             QuestionAbout(UiText(kTextSaveChangesTo), m_fileName, UiLocale()),
                             QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, this);
        question.setObjectName(QStringLiteral("CloseQuestion"));
        const int answer = question.exec();
        if (answer == QMessageBox::Cancel || answer == QMessageBox::Escape) {
            return false;
        }
        if (answer == QMessageBox::Yes) {
            // Success is judged by the document's modified flag rather than by the return value: a
            // cancelled Save As dialog leaves the document modified, as does a failed write, so in
            // either case the close is refused.
            FileSaveExecute();
            if (m_document->IsModified()) {
                return false;
            }
        }
    }
    return true;
}
