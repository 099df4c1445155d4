#include "uFO_KonfigurationAnzeigen01.h"

#include "ConfigurationPage.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "configuration/uUN_AusgabeEinstellungen.h"
#include "platform/db/DbError.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/WinColor.h"
#include "reporting/documentstore/uFO_DateiIconNeuBearbeiten01.h"
#include "reporting/uUN_Reportvorlagen.h"

#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

namespace {

constexpr int FarbeUnbesucht = 0x800000; // navy
constexpr int FarbeAktuell = 0x000080;   // maroon
constexpr int LokalGesperrtTab = 3;
constexpr int GlobalGesperrtTab = 9;

const QString SavepointName = QStringLiteral("KonfigurationAnzeigen");

void linkFarbeSetzen(QLabel *link, int farbe)
{
    // A disabled link keeps the style's grey.
    QPalette p = link->palette();
    for (const auto gruppe : {QPalette::Active, QPalette::Inactive})
        p.setColor(gruppe, QPalette::WindowText, ferolt::ui::fromWinColor(farbe));
    link->setPalette(p);
}

QWidget *leererTab(QStackedWidget *stapel)
{
    auto *tab = new QWidget(stapel);
    auto *l = new QVBoxLayout(tab);
    l->setContentsMargins(0, 0, 0, 0);
    stapel->addWidget(tab);
    return tab;
}

QLabel *gesperrtTab(QStackedWidget *stapel, const QString &text)
{
    QWidget *tab = leererTab(stapel);
    auto *label = new QLabel(text, tab);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignCenter);
    tab->layout()->addWidget(label);
    return label;
}

// The caches that the pages reload inside the dialog's transaction, read again.
void zwischenspeicherNeuLesen(db::FbTransaction *t)
{
    if (auto *listen = lookups::LookupLists::current()) {
        listen->ksdWaehrungen.WaehrungsListeAktualisieren(t);
        listen->ksdMehrwertSteuerSaetze.MehrwertSteuerSatzListeAktualisieren(t);
        listen->ksdLaender.LaenderlisteAktualisieren(t);
    }
    DateiIconsBereitstellen(t);
}

// Areas of settings the user may not edit are not written, whatever marked them.
void bereicheOhneRechtVerwerfen(TKonfiguration &k, bool lokal, bool global)
{
    for (int b = 0; b < TKonfiguration::AnzahlBereiche; ++b)
        if (b <= vkfb_L_TabellenfilterWerte ? !lokal : !global)
            k.kfVeraenderteKonfigurationsBereiche[size_t(b)] = false;
}

} // namespace

TFO_KonfigurationAnzeigen01::TFO_KonfigurationAnzeigen01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_Konfiguration01"));
    setWindowTitle(QStringLiteral("Konfiguration bearbeiten..."));
    resize(1008, 704);
    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben, 1);

    auto *navigation = new QWidget(this);
    navigation->setObjectName(QStringLiteral("dxNavBarKonfiguration"));
    navigation->setFixedWidth(230);
    auto *nl = new QVBoxLayout(navigation);
    nl->setContentsMargins(0, 0, 0, 0);
    const auto gruppe = [&](const QString &titel, const auto &links) {
        auto *box = new QGroupBox(titel, navigation);
        auto *bl = new QVBoxLayout(box);
        for (int link : links) {
            const TKonfigurationsSeitenEintrag &e = KonfigurationsSeitenTabelle()[size_t(link)];
            auto *label = new QLabel(QString::fromUtf8(e.Link).replace(QStringLiteral("&&"), QStringLiteral("&")), box);
            label->setObjectName(QStringLiteral("dxNavBarKonfigurationLink%1").arg(link));
            label->setCursor(Qt::PointingHandCursor);
            QFont f = label->font();
            f.setUnderline(true);
            label->setFont(f);
            // A page whose library has not registered it yet cannot be shown.
            label->setEnabled(bool(KonfigurationsSeitenFabrik(link)));
            // Tab reaches the link and Enter or Space shows its page, as a click does.
            label->setFocusPolicy(Qt::TabFocus);
            label->setStyleSheet(QStringLiteral("QLabel { border: 1px solid transparent; } QLabel:focus { border: 1px dotted palette(text); }"));
            label->installEventFilter(this);
            linkFarbeSetzen(label, FarbeUnbesucht);
            bl->addWidget(label);
            m_links[size_t(link)] = label;
        }
        nl->addWidget(box);
    };
    gruppe(QStringLiteral("Lokale Einstellungen"), LokaleLinks());
    gruppe(QStringLiteral("Globale Einstellungen"), GlobaleLinks());
    nl->addStretch(1);
    oben->addWidget(navigation);

    cxGroupBoxUeberschrift = new QGroupBox(this);
    cxGroupBoxUeberschrift->setObjectName(QStringLiteral("cxGroupBoxUeberschrift"));
    auto *ul = new QVBoxLayout(cxGroupBoxUeberschrift);
    RzPageControlAussen = new QStackedWidget(cxGroupBoxUeberschrift);
    RzPageControlAussen->setObjectName(QStringLiteral("RzPageControlKonfiguration"));
    ul->addWidget(RzPageControlAussen);
    oben->addWidget(cxGroupBoxUeberschrift, 1);

    RzPageControlLokal = new QStackedWidget(RzPageControlAussen);
    RzPageControlLokal->setObjectName(QStringLiteral("RzPageControlLokal"));
    RzPageControlGlobal = new QStackedWidget(RzPageControlAussen);
    RzPageControlGlobal->setObjectName(QStringLiteral("RzPageControlGlobal"));
    RzPageControlAussen->addWidget(RzPageControlLokal);
    RzPageControlAussen->addWidget(RzPageControlGlobal);
    // The tabs in the order of the inner page controls; each page goes into its own.
    for (int tab = 0; tab < 3; ++tab)
        leererTab(RzPageControlLokal);
    for (int tab = 0; tab < 9; ++tab)
        leererTab(RzPageControlGlobal);
    lblLokalGesperrt = gesperrtTab(
        RzPageControlLokal, QStringLiteral("Sie haben nicht die benötigten Berechtigungen, um die lokalen Einstellungen zu bearbeiten."));
    lblGlobalGesperrt = gesperrtTab(
        RzPageControlGlobal, QStringLiteral("Sie haben nicht die benötigten Berechtigungen, um die globalen Einstellungen zu bearbeiten."));
    for (const TKonfigurationsSeitenEintrag &e : KonfigurationsSeitenTabelle())
        m_tabs[size_t(e.LinkIndex)] = (e.Lokal ? RzPageControlLokal : RzPageControlGlobal)->widget(e.InnererTab);

    auto *fuss = new QHBoxLayout;
    haupt->addLayout(fuss);
    const ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, fuss, editors::ResultAbort);
    ActionSpeichern = knoepfe.saveAction;
    ActionAbbrechen = knoepfe.cancelAction;
    ferolt::ui::EnterAsTab::install(this);

    BalloonHint = new ferolt::ui::BalloonHint(this);
    BalloonHint->setObjectName(QStringLiteral("JvBalloonHintFehler"));
    BalloonHintFehlerEinrichten(*BalloonHint);
    qApp->installEventFilter(this);
}

TFO_KonfigurationAnzeigen01::~TFO_KonfigurationAnzeigen01()
{
    qApp->removeEventFilter(this);
    seitenFreigeben();
}

int TFO_KonfigurationAnzeigen01::LinkFarbe(int LinkIndex) const
{
    return ferolt::ui::toWinColor(m_links[size_t(LinkIndex)]->palette().color(QPalette::Active, QPalette::WindowText));
}

ConfigurationPage *TFO_KonfigurationAnzeigen01::Seite(int LinkIndex) const
{
    return LinkIndex >= 0 && LinkIndex < AnzahlSeiten ? m_seiten[size_t(LinkIndex)] : nullptr;
}

QString TFO_KonfigurationAnzeigen01::Ueberschrift() const { return cxGroupBoxUeberschrift->title(); }

QWidget *TFO_KonfigurationAnzeigen01::AngezeigterTab() const
{
    auto *innen = static_cast<QStackedWidget *>(RzPageControlAussen->currentWidget());
    return innen ? innen->currentWidget() : nullptr;
}

void TFO_KonfigurationAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (!m_angezeigt) {
        m_angezeigt = true;
        FormShow();
    }
}

void TFO_KonfigurationAnzeigen01::FormShow()
{
    HourglassCursor sanduhr;
    AktuellerViewIndex = 0;
    m_dm.IBOQueryBAS_USERS().open();
    LokaleEinstellungenGesperrt = !LokalesRechtErteilt();
    GlobaleEinstellungenGesperrt = !GlobalesRechtErteilt();
    RzPageControlLokal->setEnabled(!LokaleEinstellungenGesperrt);
    RzPageControlGlobal->setEnabled(!GlobaleEinstellungenGesperrt);
    SeiteAnzeigen(0);
    sanduhr.ende();
    const int link = m_dm.TempLinkIndex;
    if (link >= 0 && link < AnzahlSeiten) {
        SeiteAnzeigen(link);
        if (ConfigurationPage *seite = Seite(link))
            seite->PassendeGruppeOeffnen(link, m_dm.TempGruppenIndex);
    }
    FormularAufruf = false;
}

bool TFO_KonfigurationAnzeigen01::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress && BalloonHint->isShowing())
        BalloonHint->hideBalloon();
    const bool taste = event->type() == QEvent::KeyPress
                       && QList<int>{Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space}.contains(static_cast<QKeyEvent *>(event)->key());
    if (event->type() == QEvent::MouseButtonRelease || taste)
        for (int link = 0; link < AnzahlSeiten; ++link)
            if (watched == m_links[size_t(link)] && m_links[size_t(link)]->isEnabled()) {
                SeiteAnzeigen(link);
                return true;
            }
    return FeroltForm::eventFilter(watched, event);
}

void TFO_KonfigurationAnzeigen01::SeiteAnzeigen(int LinkIndex)
{
    const TKonfigurationsSeitenEintrag *e = KonfigurationsSeite(LinkIndex);
    if (!e)
        return;
    for (QLabel *link : m_links)
        linkFarbeSetzen(link, FarbeUnbesucht);
    linkFarbeSetzen(m_links[size_t(LinkIndex)], FarbeAktuell);
    cxGroupBoxUeberschrift->setTitle(QString::fromUtf8(e->Ueberschrift));
    db::FbQuery &kategorien = m_dm.IBOQuerySUP_CONTACT_CATEGORIES();
    if (AktuellerViewIndex == 0)
        kategorien.close();
    const bool gesperrt = e->Lokal ? LokaleEinstellungenGesperrt : GlobaleEinstellungenGesperrt;
    QStackedWidget *innen = e->Lokal ? RzPageControlLokal : RzPageControlGlobal;
    RzPageControlAussen->setCurrentWidget(innen);
    if (gesperrt) {
        innen->setCurrentIndex(e->Lokal ? LokalGesperrtTab : GlobalGesperrtTab);
    } else {
        seiteErzeugen(LinkIndex);
        innen->setCurrentIndex(e->InnererTab);
    }
    if (!kategorien.isOpen())
        kategorien.open();
    AktuellerViewIndex = LinkIndex;
}

void TFO_KonfigurationAnzeigen01::seiteErzeugen(int LinkIndex)
{
    if (m_seiten[size_t(LinkIndex)])
        return;
    const SeitenFabrik &fabrik = KonfigurationsSeitenFabrik(LinkIndex);
    if (!fabrik)
        return;
    HourglassCursor sanduhr;
    QWidget *tab = m_tabs[size_t(LinkIndex)];
    ConfigurationPage *seite = fabrik(m_dm, tab);
    if (!seite)
        return;
    m_seiten[size_t(LinkIndex)] = seite;
    m_dm.SeiteSetzen(LinkIndex, seite);
    tab->layout()->addWidget(seite);
}

bool TFO_KonfigurationAnzeigen01::Datensatzpruefung()
{
    TSteuerElementFeldNamenZuOrdnung &zuordnung = *m_dm.SteuerElementZuordnung;
    zuordnung.FehlerEintraegeLoeschen();
    QString letzterFehler;
    for (int link : PruefReihenfolge())
        if (ConfigurationPage *seite = Seite(link))
            seite->Pruefen(letzterFehler);
    if (zuordnung.FehlerAnzahl() == 0)
        return true;
    // The first bad control's group is opened and scrolled to before it is focused.
    const TSteuerElementFehlerEintrag &erster = zuordnung.FehlerEintraege().first();
    // Its page is shown through its link, so that the heading and the links say which it is.
    if (QWidget *control = zuordnung.Eintraege().at(erster.SteuerElementIndex).SteuerElement)
        for (int link = 0; link < AnzahlSeiten; ++link)
            if (ConfigurationPage *seite = m_seiten[size_t(link)]; seite && seite->isAncestorOf(control)) {
                SeiteAnzeigen(link);
                seite->Gruppen()->scrollToControl(control);
            }
    repaint();
    QApplication::processEvents();
    showValidationErrors(zuordnung, *BalloonHint, letzterFehler);
    return false;
}

bool TFO_KonfigurationAnzeigen01::speichernMoeglich()
{
    if (!Datensatzpruefung())
        return false;
    // Posted here, so that a refused row keeps the dialog open with every value still in it.
    if (!m_dm.IndividuelleFelderAbschliessen(true) || !m_dm.AndereAbfragenPosten())
        return false;
    m_dm.LeereBeschriftungenDeaktivieren();
    return true;
}

void TFO_KonfigurationAnzeigen01::done(int result)
{
    BalloonHint->hideBalloon();
    {
        HourglassCursor sanduhr;
        for (int link : SchliessReihenfolge())
            if (ConfigurationPage *seite = Seite(link))
                seite->EinstellungenUebernehmen();
    }
    const int gewuenscht = result == QDialog::Accepted || result == QDialog::Rejected ? result : editors::ResultAbort;
    const int entscheidung = editors::closingDecision(gewuenscht, m_dm.DatenWurdenGeaendert, [this] { return speichernMoeglich(); });
    if (entscheidung < 0)
        return;
    seitenFreigeben();
    FeroltForm::done(entscheidung == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void TFO_KonfigurationAnzeigen01::seitenFreigeben()
{
    for (int link : SchliessReihenfolge()) {
        ConfigurationPage *&seite = m_seiten[size_t(link)];
        m_dm.SeiteSetzen(link, nullptr);
        delete seite;
        seite = nullptr;
    }
}

std::uint8_t KonfigurationsDialogAnzeigen(db::FbTransaction *Transaktion, int LinkIndex, int GruppenIndex)
{
    if (KonfigurationsSeite(LinkIndex) && !(KonfigurationsSeite(LinkIndex)->Lokal ? LokalesRechtErteilt() : GlobalesRechtErteilt())) {
        MeldungFehlendeRechte();
        return 253;
    }
    HourglassCursor sanduhr;
    TFO_KonfigurationAnzeigenDM dm(Transaktion);
    dm.Konfiguration = std::make_unique<TKonfiguration>(
        lookups::LookupLists::current() ? &lookups::LookupLists::current()->ksdWaehrungen : nullptr);
    db::SavepointScope savepoint(Transaktion, SavepointName);
    dm.TempLinkIndex = LinkIndex;
    dm.TempGruppenIndex = GruppenIndex;
    dm.Konfiguration->HoleAlleEinstellungenAusDatenbank(Transaktion, 0);
    dm.BriefpapierVorlagen->VorlagenEinlesen(dm.Transaktion(), vkBriefpapierDruckvorlagen);
    dm.StandardDruckvorlagenFuellen();
    dm.StandardBriefpapiereFuellen();
    int modal = QDialog::Rejected;
    {
        TFO_KonfigurationAnzeigen01 fenster(dm, QApplication::activeWindow());
        sanduhr.ende();
        modal = fenster.exec();
    }
    db::EditorTransaction &eigene = dm.IB_TransactionKonfiguration();
    const auto verwerfen = [&] {
        dm.IndividuelleFelderAbschliessen(false);
        dm.AndereAbfragenVerwerfen();
        savepoint.undo();
        eigene.rollbackOwn();
        zwischenspeicherNeuLesen(nullptr);
        return std::uint8_t(254);
    };
    if (modal != QDialog::Accepted)
        return verwerfen();
    const bool lokal = LokalesRechtErteilt();
    const bool global = GlobalesRechtErteilt();
    const auto einstellungenSchreiben = [&] {
        bereicheOhneRechtVerwerfen(*dm.Konfiguration, lokal, global);
        try {
            dm.Konfiguration->SpeichereAlleEinstellungenInDatenbank(nullptr);
        } catch (const db::DbError &fehler) {
            MeldungFehler(fehler.message());
        }
        if (const QString &schriften = dm.Konfiguration->PDFErstellung()->peSchriftartenFehler; !schriften.isEmpty())
            MeldungFehler(schriften);
        if (const QString &anmeldung = dm.Konfiguration->StandardDatenbank()->sdSchreibFehler; !anmeldung.isEmpty())
            MeldungFehler(anmeldung);
        if (TGlobal *g = Global(); g && g->glKonfiguration) {
            g->glKonfiguration->HoleAlleEinstellungenAusDatenbank(Transaktion, 0);
            // Folders the check reset were written empty: they get their defaults now.
            g->glKonfiguration->AktualisiereBenutzerBezogenePfade(Transaktion);
        }
    };
    // The company's tables are only the global pages' to change: without that right nothing of
    // them stays, and only the local settings are written.
    if (!global) {
        verwerfen();
        if (!lokal)
            return 254;
        einstellungenSchreiben();
        return 0;
    }
    try {
        eigene.commitOwn();
    } catch (const db::DbError &fehler) {
        MeldungFehler(fehler.message());
        return verwerfen();
    }
    savepoint.keep();
    // Written only now, so that nothing of a failed commit reaches the settings.
    einstellungenSchreiben();
    zwischenspeicherNeuLesen(Transaktion);
    return 0;
}

} // namespace ferolt::configurationdialog
