#pragma once

// The base of every document window inside the main window's MDI area. The frame creates a
// child through the factory registered for the file's extension, puts it into a sub-window,
// lists it in the Window menu and the tab bar, and talks to it through this class: the file
// name, the may-close query and the language-changed notification. A child knows the frame
// only as a TChildHost, so a document window can live in a test without a whole main window.

#include <QEvent>
#include <QList>
#include <QString>
#include <QWidget>

class QAction;

struct CSettings;
class TChildWindow;

// What a child needs from the frame that holds it: its tab and its Window-menu entry, which the
// frame made when it opened the child.
class TChildHost {
public:
    // Deletes the tab of the child; nothing when it has none.
    virtual void RemoveChildTab(const TChildWindow* child) = 0;
    virtual void SelectChildTab(const TChildWindow* child) = 0;
    // Re-captions the child's tab from its current file name.
    virtual void RenameChildTab(const TChildWindow* child) = 0;
    // Deletes every Window-menu entry of the child.
    virtual void RemoveWindowMenuItem(const TChildWindow* child) = 0;
    // The application settings as read at start-up (the defaults without a frame).
    virtual const CSettings& Settings() const;
    // Puts a file the child has just saved at the top of File > Reopen (nothing without a
    // frame). Files the frame opens are listed there by the frame itself.
    virtual void AddRecentFile(const QString& fileName);

    // A value the frame keeps for its windows from one run to the next (such as where the user
    // left a splitter), by name; empty when none was kept. A host that keeps nothing answers
    // empty and forgets what it is given.
    virtual QString Setting(const QString& name) const;
    virtual void SetSetting(const QString& name, const QString& value);

protected:
    ~TChildHost() = default;
};

// Sent synchronously to every child after a language was applied and the main window has
// re-captioned itself. TChildWindow turns it into a LanguageChanged() call.
class TLanguageChangeEvent : public QEvent {
public:
    TLanguageChangeEvent() : QEvent(EventType()) {}
    static QEvent::Type EventType();
};

class TChildWindow : public QWidget {
    Q_OBJECT
public:
    // fileName is kept exactly as given (its case unchanged).
    TChildWindow(const QString& fileName, TChildHost& host);
    // Removes the child's Window-menu entry and its tab.
    ~TChildWindow() override;

    // The file name as opened or last saved under.
    const QString& FileName() const { return m_fileName; }

    // Asked before the child or the whole frame closes; false keeps it open. A document
    // window asks about unsaved changes here.
    virtual bool MayClose() { return true; }

    // Commands of the child that the frame's File menu offers while the child is the active
    // window (exporting, printing). The child owns them and keeps their shortcuts working
    // while it has the focus.
    virtual QList<QAction*> FileActions() const { return {}; }

protected:
    // Re-reads every caption and hint from the catalogue.
    virtual void LanguageChanged() {}

    // Takes a new file name and updates the tab caption (after saving under a new name).
    void SetFileName(const QString& fileName);
    TChildHost& Host() const { return m_host; }

    bool event(QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    QString m_fileName;
    TChildHost& m_host;
};

// Implemented by the children that turn the PIN typed in the main window's PIN prompt into an
// access level. Children that do not implement it receive nothing.
class TAccessLevelTarget {
public:
    virtual ~TAccessLevelTarget() = default;
    virtual void ApplyPin(const QString& pin) = 0;
};
