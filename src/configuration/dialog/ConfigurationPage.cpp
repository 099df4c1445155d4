#include "ConfigurationPage.h"

#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/TabOrder.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

ConfigurationGroupBar::ConfigurationGroupBar(QWidget *parent) : QScrollArea(parent), m_inner(new QWidget)
{
    setWidgetResizable(true);
    setFrameShape(QFrame::NoFrame);
    auto *l = new QVBoxLayout(m_inner);
    l->setContentsMargins(4, 4, 4, 4);
    l->addStretch(1);
    setWidget(m_inner);
    connect(qApp, &QApplication::focusChanged, this, &ConfigurationGroupBar::focusMoved);
}

ConfigurationGroupBar::~ConfigurationGroupBar() { disconnect(qApp, nullptr, this, nullptr); }

int ConfigurationGroupBar::addGroup(const QString &name, const QString &caption, QWidget *content,
                                    std::function<void()> onEnter)
{
    auto *section = new ferolt::ui::CollapsibleSection(caption, m_inner);
    section->setObjectName(name);
    section->setContent(content);
    // Tab walks the group as it stands on the page, whatever order its controls were made in.
    ferolt::ui::orderTabsAsLaidOut(content->layout());
    // A list or number the mouse passes while the wheel scrolls the page keeps its setting; it
    // takes the wheel once the user has clicked into it.
    for (QWidget *w : content->findChildren<QWidget *>())
        if (qobject_cast<QComboBox *>(w) || qobject_cast<QAbstractSpinBox *>(w)) {
            w->setFocusPolicy(Qt::StrongFocus);
            w->installEventFilter(this);
        } else if (qobject_cast<QToolButton *>(w) && w->focusPolicy() == Qt::TabFocus) {
            // A "..." or colour button clicked takes the focus, so that its group counts as
            // entered: a folder or colour chosen with the mouse alone was shown and not saved.
            w->setFocusPolicy(Qt::StrongFocus);
        }
    auto *l = static_cast<QVBoxLayout *>(m_inner->layout());
    l->insertWidget(l->count() - 1, section);
    const int index = int(m_groups.size());
    m_groups.append({section, std::move(onEnter)});
    // The first group starts open, the others closed.
    section->setExpanded(index == 0);
    connect(section, &ferolt::ui::CollapsibleSection::expandedChanged, this, [this, section](bool open) {
        if (!open)
            return;
        for (const Group &g : std::as_const(m_groups))
            if (g.section != section)
                g.section->setExpanded(false);
    });
    return index;
}

bool ConfigurationGroupBar::eventFilter(QObject *watched, QEvent *event)
{
    // The area watches its own scroll bars too; only the lists and numbers are passed over.
    if (event->type() == QEvent::Wheel && (qobject_cast<QComboBox *>(watched) || qobject_cast<QAbstractSpinBox *>(watched))) {
        auto *w = static_cast<QWidget *>(watched);
        if (!w->hasFocus()) {
            QCoreApplication::sendEvent(verticalScrollBar(), event);
            return true;
        }
    }
    return QScrollArea::eventFilter(watched, event);
}

int ConfigurationGroupBar::indexOf(const QString &name) const
{
    for (int i = 0; i < m_groups.size(); ++i)
        if (m_groups.at(i).section->objectName() == name)
            return i;
    return -1;
}

ferolt::ui::CollapsibleSection *ConfigurationGroupBar::group(int index) const
{
    return index >= 0 && index < m_groups.size() ? m_groups.at(index).section : nullptr;
}

void ConfigurationGroupBar::expandGroup(int index)
{
    if (auto *s = group(index))
        s->setExpanded(true);
}

bool ConfigurationGroupBar::isExpanded(int index) const
{
    auto *s = group(index);
    return s && s->isExpanded();
}

int ConfigurationGroupBar::groupOf(const QWidget *control) const
{
    for (int i = 0; control && i < m_groups.size(); ++i)
        if (m_groups.at(i).section->isAncestorOf(control))
            return i;
    return -1;
}

void ConfigurationGroupBar::scrollToControl(QWidget *control)
{
    const int i = groupOf(control);
    if (i < 0)
        return;
    expandGroup(i);
    QApplication::processEvents();
    // The groups closed and opened take their new places before the control's is read.
    if (m_inner->layout()) {
        m_inner->layout()->activate();
        QApplication::processEvents();
    }
    // Left where it is when the control shows whole; else the control comes to the middle.
    const int oben = control->mapTo(m_inner, QPoint(0, 0)).y();
    QScrollBar *leiste = verticalScrollBar();
    const int sicht = viewport()->height();
    if (oben >= leiste->value() && oben + control->height() <= leiste->value() + sicht)
        return;
    leiste->setValue(oben + control->height() / 2 - sicht / 2);
}

void ConfigurationGroupBar::focusMoved(QWidget *old, QWidget *now)
{
    const int neu = groupOf(now);
    if (neu < 0 || neu == groupOf(old))
        return;
    if (const auto &f = m_groups.at(neu).onEnter)
        f();
}

ConfigurationPage::ConfigurationPage(TFO_KonfigurationAnzeigenDM &dm, const QString &frameName, QWidget *parent)
    : FeroltFrame(parent), m_dm(dm), m_gruppen(new ConfigurationGroupBar(this))
{
    setObjectName(frameName);
    auto *l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(m_gruppen);
}

ConfigurationPage::~ConfigurationPage() = default;

void ConfigurationPage::PassendeGruppeOeffnen(int AktuellerLinkIndex, int AktuellerGruppenIndex)
{
    if (AktuellerLinkIndex < 0 || AktuellerGruppenIndex < 0)
        return;
    const QString name = ferolt::configuration::KonfigurationsNavigationsGruppeHolen(std::uint8_t(AktuellerLinkIndex),
                                                                                     std::uint8_t(AktuellerGruppenIndex));
    if (name.isEmpty())
        return;
    m_gruppen->expandGroup(m_gruppen->indexOf(name));
}

int ConfigurationPage::GruppeHinzufuegen(const QString &name, const QString &caption, QWidget *content, int bereich)
{
    std::function<void()> betreten;
    if (bereich >= 0)
        betreten = [this, bereich] {
            if (m_dm.Konfiguration)
                m_dm.Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(TVeraenderteKonfigurationsBereiche(bereich));
        };
    return m_gruppen->addGroup(name, caption, content, std::move(betreten));
}

void ConfigurationPage::Fehler(QString &LetzterFehler, const QString &FeldName)
{
    m_dm.SteuerElementZuordnung->AddFehler(FeldName);
    LetzterFehler = FeldName;
}

} // namespace ferolt::configurationdialog
