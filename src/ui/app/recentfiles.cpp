/*
 * Keeps the Reopen list as a vector of UTF-8 paths held by reference from the settings, and
 * rebuilds the submenu from it each time the submenu is about to show. Add normalises a path,
 * moves it to the front and cuts the list to kMaxRecentFiles. Every change re-greys the Reopen
 * entry. A chosen entry goes through Choose, which checks that the file still exists before
 * calling the opener.
 */
#include "app/recentfiles.h"

#include "app/mainformtext.h"
#include "settings/settings.h"
#include "widgets/uitext.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QMessageBox>
#include <algorithm>

namespace {

QString FromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// The file's absolute path without "." and ".." parts; the list compares these.
QString NormalPath(const QString& fileName) {
    return QDir::cleanPath(QFileInfo(fileName).absoluteFilePath());
}

} // namespace

TRecentFilesMenu::TRecentFilesMenu(QMenu* menu, std::vector<std::string>& files, Opener opener,
                                   QWidget* parent)
    : QObject(menu), m_menu(menu), m_files(files), m_opener(std::move(opener)), m_parent(parent) {
    connect(m_menu, &QMenu::aboutToShow, this, &TRecentFilesMenu::Rebuild);
    UpdateEnabled();
}

void TRecentFilesMenu::Add(const QString& fileName) {
    if (fileName.isEmpty())
        return;
    const std::string path = NormalPath(fileName).toStdString();
    // Dropping any earlier copy first keeps each path once: with [A, B, C], adding B gives [B, A,
    // C].
    std::erase(m_files, path);
    m_files.insert(m_files.begin(), path);
    if (m_files.size() > kMaxRecentFiles)
        m_files.resize(kMaxRecentFiles);
    UpdateEnabled();
}

void TRecentFilesMenu::Remove(const QString& fileName) {
    // The name is compared as given; entries chosen from the menu pass the stored path, which Add
    // already normalised.
    std::erase(m_files, fileName.toStdString());
    UpdateEnabled();
}

QStringList TRecentFilesMenu::Files() const {
    QStringList files;
    for (const std::string& file : m_files)
        files.append(FromUtf8(file));
    return files;
}

void TRecentFilesMenu::UpdateEnabled() {
    m_menu->menuAction()->setEnabled(!m_files.empty());
}

void TRecentFilesMenu::SetCaptions() {
    m_menu->setTitle(UiText(kTextReopen));
}

void TRecentFilesMenu::Rebuild() {
    m_menu->clear();
    const QStringList files = Files();
    for (int i = 0; i < files.size(); ++i) {
        const QString& file = files[i];
        // The number is the entry's accelerator: 1 to 9, then the 0 of 10.
        QString number = QString::number(i + 1);
        // The ampersand goes before the last digit: 3 becomes "&3" and 10 becomes "1&0".
        number.insert(number.size() - 1, QLatin1Char('&'));
        QString shown = QDir::toNativeSeparators(file);
        // Ampersands in the path are doubled, so the menu shows them instead of taking them as
        // accelerators.
        shown.replace(QLatin1Char('&'), QStringLiteral("&&"));
        QAction* entry = m_menu->addAction(number + QLatin1Char(' ') + shown);
        entry->setData(file);
        entry->setEnabled(QFileInfo(file).isFile());
        // The path is captured by value because the local list is gone once Rebuild returns.
        connect(entry, &QAction::triggered, this, [this, file] { Choose(file); });
    }
    m_menu->addSeparator();
    QAction* clear = m_menu->addAction(UiText(kTextClearRecentFiles));
    clear->setObjectName(QStringLiteral("actionClearRecentFiles"));
    // This empties the shared vector itself; the stale entries disappear at the next rebuild.
    connect(clear, &QAction::triggered, this, [this] {
        m_files.clear();
        UpdateEnabled();
    });
}

void TRecentFilesMenu::Choose(const QString& fileName) {
    if (!QFileInfo(fileName).isFile()) {
        Remove(fileName);
        QMessageBox::warning(m_parent, UiText(kTextReopen),
                             UiText(kTextRecentFileMissing)
                                 .arg(QDir::toNativeSeparators(fileName)));
        return;
    }
    m_opener(fileName);
}
