#pragma once

// Answers the picture dialog of the editor's pictogram commands in a test: while it lives, the
// dialog is replaced by a list of files given in advance, and every request is recorded.

#include "editor/picturefiles.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

class TestPictureChooser {
public:
    explicit TestPictureChooser(QStringList files = {}) : m_files(std::move(files)) {
        m_previous = SetPictureFileChooser([this](QWidget*, bool several) {
            requests.push_back(several);
            return m_files;
        });
    }
    ~TestPictureChooser() { SetPictureFileChooser(m_previous); }
    TestPictureChooser(const TestPictureChooser&) = delete;
    TestPictureChooser& operator=(const TestPictureChooser&) = delete;

    void SetFiles(QStringList files) { m_files = std::move(files); }

    // One entry per dialog shown: whether several files were allowed.
    std::vector<bool> requests;

private:
    QStringList m_files;
    TPictureFileChooser m_previous;
};

// An opaque picture of one colour.
inline QImage SolidPicture(int width, int height, const QColor& color) {
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(color);
    return image;
}

// Writes the picture as PNG and returns the file name.
inline QString SavePicture(const std::string& path, const QImage& image) {
    const QString fileName = QString::fromStdString(path);
    image.save(fileName, "PNG");
    return fileName;
}
