#pragma once

// The base of every page of the configuration dialog: the contract the dialog calls, and the
// page's group bar (one group open at a time; entering a group marks its settings area as
// changed, so that only visited areas are written).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "platform/ui/FormBase.h"

#include <QScrollArea>
#include <functional>

namespace ferolt::ui {
class CollapsibleSection;
}

namespace ferolt::configurationdialog {

class TFO_KonfigurationAnzeigenDM;

class ConfigurationGroupBar : public QScrollArea
{
    Q_OBJECT
public:
    explicit ConfigurationGroupBar(QWidget *parent = nullptr);
    ~ConfigurationGroupBar() override;

    // A group named as the dialog's group table names it; the bar takes the content over. The
    // callback runs each time the keyboard focus moves into the group from outside it.
    int addGroup(const QString &name, const QString &caption, QWidget *content, std::function<void()> onEnter);
    int groupCount() const { return int(m_groups.size()); }
    int indexOf(const QString &name) const;
    ferolt::ui::CollapsibleSection *group(int index) const;
    // Opens the group and closes the others.
    void expandGroup(int index);
    bool isExpanded(int index) const;
    // The group that holds the control; -1 when none does.
    int groupOf(const QWidget *control) const;
    // Opens the control's group and scrolls the control into the middle of the view unless it
    // shows whole already.
    void scrollToControl(QWidget *control);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void focusMoved(QWidget *old, QWidget *now);

    struct Group
    {
        ferolt::ui::CollapsibleSection *section;
        std::function<void()> onEnter;
    };
    QList<Group> m_groups;
    QWidget *m_inner;
};

class ConfigurationPage : public ferolt::ui::FeroltFrame
{
    Q_OBJECT
public:
    // frameName: the page's frame class (its object name).
    ConfigurationPage(TFO_KonfigurationAnzeigenDM &dm, const QString &frameName, QWidget *parent = nullptr);
    ~ConfigurationPage() override;

    // Copies into the dialog's configuration what the page does not write on change.
    virtual void EinstellungenUebernehmen() {}
    // Opens the group the dialog's group table names for the page and group; nothing when it
    // names none or the page has no such group.
    void PassendeGruppeOeffnen(int AktuellerLinkIndex, int AktuellerGruppenIndex);
    void FrameAktivieren() {}
    void FrameAktualisieren() {}
    void ActionsDeAktivieren() {}
    // The page's part of the dialog's check: each bad field is reported with Fehler().
    virtual void Pruefen(QString &LetzterFehler) { (void)LetzterFehler; }

    ConfigurationGroupBar *Gruppen() const { return m_gruppen; }
    TFO_KonfigurationAnzeigenDM &Daten() const { return m_dm; }

protected:
    // A group of the page's bar whose entering marks the area as changed (none: -1).
    int GruppeHinzufuegen(const QString &name, const QString &caption, QWidget *content, int bereich);
    // Reports a bad field to the dialog's check.
    void Fehler(QString &LetzterFehler, const QString &FeldName);

private:
    TFO_KonfigurationAnzeigenDM &m_dm;
    ConfigurationGroupBar *m_gruppen;
};

} // namespace ferolt::configurationdialog
