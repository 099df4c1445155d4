#include "uFR_BestellungNeuBearbeitenFrame01.h"

#include "uFR_BestellungNeuBearbeitenFrameDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/processing/uFR_WarenbuchungenZuVorgangVerwalten01.h"
#include "platform/db/DataSet.h"
#include "platform/ui/PickListWidgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QDateTime>
#include <QFormLayout>
#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace ferolt;

namespace {

void ZeileVerbergen(QWidget *Feld)
{
    if (Feld && Feld->parentWidget())
        if (auto *f = qobject_cast<QFormLayout *>(Feld->parentWidget()->layout()))
            f->setRowVisible(Feld, false);
}

} // namespace

TFR_BestellungNeuBearbeitenFrame01::TFR_BestellungNeuBearbeitenFrame01(QWidget *host, TFR_BestellungNeuBearbeitenFrameDM &Modul)
    : SupplierEditingFrameBase(host, Modul,
                               {QStringLiteral("Bestellung"), QStringLiteral("Der zu dieser Bestellung hinterlegte Lieferant ist ein..."),
                                QStringLiteral("Bestellung:"),
                                {QStringLiteral("Stammdaten-Produkt"), QStringLiteral("Freies Produkt"), QStringLiteral("Freie Textposition")},
                                QStringLiteral("Diese Bestellung ist seit ihrer Ausgabe gesperrt; ihre Positionen können nicht mehr "
                                               "geändert werden.")},
                               QStringLiteral("Bestellungsnummer:"), QStringLiteral("Bestellungskategorie:")),
      m_bestellung(&Modul)
{
    setObjectName(QStringLiteral("TFR_BestellungNeuBearbeitenFrame01"));
    // The state of a purchase order follows from its life; it has no state list and no
    // exclusion from the automatic state change.
    ZeileVerbergen(Kopffelder()->cxDBImageComboBoxStatus);
    ZeileVerbergen(Kopffelder()->cxDBCheckBoxAlwaysValid);
    lieferstatusVerfolgen();
    setWiederverwendbar(true);
}

void TFR_BestellungNeuBearbeitenFrame01::lieferstatusVerfolgen()
{
    // A page not shown reads the order's rows again only when it is shown.
    connect(m_bestellung, &TFR_BestellungNeuBearbeitenFrameDM::LieferstatusAktualisiert, this, [this] {
        if (m_seite && AdvOfficePager1()->currentWidget() == m_seite)
            WareneingaengeAktualisieren();
    });
}

void TFR_BestellungNeuBearbeitenFrame01::dokumentLoslassen()
{
    SupplierEditingFrameBase::dokumentLoslassen();
    // The receipts page was made for the order that goes: the next one makes its own when shown.
    m_wareneingaenge.verwerfen();
    processing::WarenbuchungenZuVorgangDatenmodulFreigeben(m_wbDM, m_wbFrame, 3);
}

void TFR_BestellungNeuBearbeitenFrame01::modulAngebunden()
{
    m_bestellung = &dynamic_cast<TFR_BestellungNeuBearbeitenFrameDM &>(Modul());
    lieferstatusVerfolgen();
}

TFR_BestellungNeuBearbeitenFrame01::~TFR_BestellungNeuBearbeitenFrame01()
{
    // Pending edits of the bookings are dropped; posted ones live in the document's transaction.
    processing::WarenbuchungenZuVorgangDatenmodulFreigeben(m_wbDM, m_wbFrame, 3);
}

void TFR_BestellungNeuBearbeitenFrame01::extraPages(ferolt::documenteditors::HeadPager &Seiten)
{
    m_seite = new QWidget(&Seiten);
    m_seite->setObjectName(QStringLiteral("cxTabSheetWareneingaenge"));
    new QVBoxLayout(m_seite);
    Seiten.addTab(m_seite, QStringLiteral("Wareneingänge"));
    connect(&Seiten, &QTabWidget::currentChanged, this, [this, &Seiten](int i) {
        if (Seiten.widget(i) == m_seite)
            WareneingaengeAktualisieren();
    });
}

void TFR_BestellungNeuBearbeitenFrame01::extraSetupSteps()
{
    // Only a normal purchase order is edited by hand; output, cancelled or credited ones are read.
    if (m_bestellung->VorgangsStatus != documents::vsNormal)
        setUserEditingEnabled(false);
    WareneingaengeEinrichten();
}

void TFR_BestellungNeuBearbeitenFrame01::WareneingaengeEinrichten()
{
    // A new order is not stored yet: its receipts page comes with the next opening, and says so
    // instead of standing empty.
    if (m_bestellung->NeuAnlage || m_bestellung->DatensatzID < 1) {
        // A copy was opened as a stored order first: what was made or planned for it goes.
        m_wareneingaenge.verwerfen();
        processing::WarenbuchungenZuVorgangDatenmodulFreigeben(m_wbDM, m_wbFrame, 3);
        if (!m_seite->findChild<QLabel *>(QStringLiteral("LabelWareneingaengeNachSpeichern"))) {
            auto *hinweis = new QLabel(QStringLiteral("Wareneingänge können erfasst werden, sobald die Bestellung gespeichert "
                                                      "und wieder geöffnet ist."),
                                       m_seite);
            hinweis->setObjectName(QStringLiteral("LabelWareneingaengeNachSpeichern"));
            hinweis->setAlignment(Qt::AlignCenter);
            hinweis->setWordWrap(true);
            m_seite->layout()->addWidget(hinweis);
        }
        return;
    }
    // A kept frame that showed a new order before must not show its hint above this order's receipts.
    delete m_seite->findChild<QLabel *>(QStringLiteral("LabelWareneingaengeNachSpeichern"));
    if (m_wbFrame || m_wareneingaenge.vorgemerkt())
        return;
    // The page's frame is made when the page is first shown, as the opening found the order.
    m_wareneingaenge.vormerken([this, nurLesen = m_bestellung->SchreibschutzAktiv || m_bestellung->VorgangsStatus == documents::vsStorniert,
                                sprache = m_bestellung->ZuVerwendendeSprache] {
        if (m_wbFrame
            || processing::WarenbuchungenZuVorgangFrameErzeugen(m_wbDM, m_wbFrame, m_bestellung->ZuVerwendendeTransaktion, false, sprache,
                                                               nurLesen, true, 7, m_bestellung->DatensatzID, m_seite)
                   != 0)
            return;
        m_wbDM->pub_VorgangsAktualisierungsEvent = [this](QObject *, processing::TLieferStatus s,
                                                          const documents::TPositionsLieferdatenListe &l) { LieferdatenInPositionenEintragen(s, l); };
    });
    m_seite->setEnabled(!m_bestellung->SchreibschutzAktiv);
    if (AdvOfficePager1()->currentWidget() == m_seite)
        WareneingaengeAktualisieren();
}

void TFR_BestellungNeuBearbeitenFrame01::setUserEditingEnabled(bool Aktiv)
{
    SupplierEditingFrameBase::setUserEditingEnabled(Aktiv);
    if (m_seite) {
        const int i = AdvOfficePager1()->indexOf(m_seite);
        const bool wareneingang = !m_bestellung->SchreibschutzAktiv;
        AdvOfficePager1()->setTabEnabled(i, wareneingang);
        m_seite->setEnabled(wareneingang);
    }
}

void TFR_BestellungNeuBearbeitenFrame01::takeOverPaymentTerms(std::int32_t ID) { m_bestellung->pub_EinstellungDerZahlungsArtUebernehmen(ID); }

void TFR_BestellungNeuBearbeitenFrame01::takeOverDeliveryTerms(std::int32_t ID) { m_bestellung->pub_EinstellungDerLieferkonditionUebernehmen(ID); }

void TFR_BestellungNeuBearbeitenFrame01::WareneingaengeAktualisieren()
{
    m_wareneingaenge.machen();
    if (m_wbDM)
        processing::WarenbuchungenZuVorgangAktualisieren(m_wbDM, m_wbFrame, m_bestellung->ZuVerwendendeSprache);
}

void TFR_BestellungNeuBearbeitenFrame01::LieferdatenInPositionenEintragen(processing::TLieferStatus LieferStatus,
                                                                         const documents::TPositionsLieferdatenListe &Liste)
{
    db::DataSet &k = *m_bestellung->KopfDaten();
    db::DataSet &p = *m_bestellung->PositionsDaten();
    // The grid's handlers stay off and the row comes back on every path.
    documenteditors::ZeileZurueck zurueck(*this, p);
    if (p.isEditing())
        p.post();
    // The receipt wrote the stored rows itself.
    m_bestellung->LieferstatusNeuErmitteln();
    const QDateTime jetzt = QDateTime::currentDateTime();
    for (const documents::TPositionsLieferdaten &d : Liste) {
        if (!p.locate(QStringLiteral("ID"), d.PositionsID))
            continue; // a row the order no longer holds
        p.edit();
        p.field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
        p.field(QStringLiteral("EDITDATE")).setValue(jetzt);
        if (d.IstKomplettGeliefert)
            p.field(QStringLiteral("DELIVERY_DATE")).setValue(d.Lieferdatum);
        else
            p.field(QStringLiteral("DELIVERY_DATE")).clear();
        p.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).setDouble(d.Liefermenge_Eingegeben);
        p.field(QStringLiteral("DELIVERY_AMOUNT")).setDouble(d.Liefermenge_Errechnet);
        p.field(QStringLiteral("DELIVERY_COMPLETE")).setInteger(d.IstKomplettGeliefert ? -1 : 0);
        p.field(QStringLiteral("OPEN_AMOUNT")).setDouble(std::min(d.NochZuLiefern, p.field(QStringLiteral("AMOUNT")).asDouble()));
        p.post();
    }
    // The page's state, after the rows' posts derived theirs.
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).setInteger(int(LieferStatus));
    m_bestellung->DatenWurdenGeaendert = true;
}
