#pragma once

// A splitter's share of its first pane, kept in a form's settings store as a percentage
// ("<name>.Percent" in the section "cxPropertiesStore"); a collapsed second pane is kept as 99.

#include "FormStatusFerolt.h"

#include <QString>
#include <functional>

class QSplitter;

class TSplitterAnteilSpeicher : public PropertiesStore
{
public:
    // The splitter is asked for when the store is used (a form builds it after its store).
    TSplitterAnteilSpeicher(std::function<QSplitter *()> Splitter, QString Name, int Standard = 60);
    void storeTo(SettingsText &text) const override;
    void restoreFrom(const SettingsText &text) override;
    // The share the last restore found (0 when none).
    int wiederhergestellt() const { return m_wiederhergestellt; }

private:
    std::function<QSplitter *()> m_splitter;
    QString m_name;
    int m_standard;
    int m_wiederhergestellt = 0;
};
