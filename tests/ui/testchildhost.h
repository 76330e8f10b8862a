#pragma once

// A frame stand-in for document-window tests: it records what its children ask of the frame,
// so a test can check that without a main window.

#include "app/childwindow.h"

#include <QFileInfo>
#include <QList>
#include <QMap>
#include <QStringList>

class TTestChildHost : public TChildHost {
public:
    void RemoveChildTab(const TChildWindow* child) override { m_removedTabs.append(child); }
    void SelectChildTab(const TChildWindow* child) override { m_selected = child; }
    void RenameChildTab(const TChildWindow* child) override {
        m_tabCaptions.append(QFileInfo(child->FileName()).fileName());
    }
    void RemoveWindowMenuItem(const TChildWindow* child) override {
        m_removedEntries.append(child);
    }
    QString Setting(const QString& name) const override { return m_settings.value(name); }
    void SetSetting(const QString& name, const QString& value) override {
        m_settings.insert(name, value);
    }

    // The captions the tab was renamed to, in order.
    const QStringList& TabCaptions() const { return m_tabCaptions; }
    const TChildWindow* SelectedTab() const { return m_selected; }
    const QList<const TChildWindow*>& RemovedTabs() const { return m_removedTabs; }
    const QList<const TChildWindow*>& RemovedEntries() const { return m_removedEntries; }

private:
    QStringList m_tabCaptions;
    const TChildWindow* m_selected = nullptr;
    QList<const TChildWindow*> m_removedTabs;
    QList<const TChildWindow*> m_removedEntries;
    QMap<QString, QString> m_settings;
};
