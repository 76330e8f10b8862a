#pragma once

// File > Reopen: the files opened or saved last, the most recent first, kept in Settings.xml.
// A file that is missing when the menu opens is shown greyed (it may be on a medium that is not
// plugged in); one that has gone by the time it is chosen is removed from the list with a
// message.

#include <QObject>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

class QAction;
class QMenu;
class QWidget;

class TRecentFilesMenu : public QObject {
    Q_OBJECT
public:
    // Opens a chosen file.
    using Opener = std::function<void(const QString& fileName)>;

    // Keeps the list in `files` (UTF-8 paths, as Settings.xml holds them) and fills `menu` each
    // time it is about to show. Messages are shown over `parent`.
    TRecentFilesMenu(QMenu* menu, std::vector<std::string>& files, Opener opener,
                     QWidget* parent);

    QMenu* Menu() const { return m_menu; }
    // Puts the file (made absolute) at the top of the list, removing it further down and the
    // oldest beyond ten.
    void Add(const QString& fileName);
    // The list, most recent first.
    QStringList Files() const;

    // Refills the menu: one entry per file ("&1 path" ... "1&0 path"), greyed when the file is
    // missing, then "Clear list". The Reopen entry itself is greyed while the list is empty.
    void Rebuild();
    void SetCaptions();
    // Greys the Reopen entry while the list is empty (call after the list changed elsewhere).
    void UpdateEnabled();

    // What choosing the entry of a file does: opens it, or removes it from the list with a
    // message when it is no longer there.
    void Choose(const QString& fileName);

private:
    void Remove(const QString& fileName);

    QMenu* m_menu;
    std::vector<std::string>& m_files;
    Opener m_opener;
    QWidget* m_parent;
};
