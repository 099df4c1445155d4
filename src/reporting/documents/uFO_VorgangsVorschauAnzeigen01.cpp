#include "uFO_VorgangsVorschauAnzeigen01.h"

#include "uFR_VorgangsdruckVorgang01.h"
#include "uFR_VorgangsdruckVorgangDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbTransaction.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ferolt::reporting {

namespace {

const documents::DocumentKindTraits *traits(TVorgangsArt art)
{
    return art <= 8 ? documents::VorgangsArtTraits(documents::TVorgangsArt(art)) : nullptr;
}

} // namespace

TFO_VorgangsVorschauAnzeigen01::TFO_VorgangsVorschauAnzeigen01(db::FbTransaction *Transaktion, const TVorschauVorgangsListe &Liste,
                                                               QWidget *Parent)
    : QDialog(Parent), m_liste(Liste), m_transaktion(Transaktion)
{
    setObjectName(QStringLiteral("FO_VorgangsVorschauAnzeigen01"));
    setWindowTitle(QStringLiteral("Vorgangsvorschau"));
    resize(1100, 780);
    if (!m_transaktion)
        if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance()) {
            m_eigene = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain);
            m_eigene->start();
            m_transaktion = m_eigene.get();
        }

    auto *haupt = new QVBoxLayout(this);
    m_teiler = new QSplitter(Qt::Horizontal, this);
    haupt->addWidget(m_teiler, 1);
    m_links = new QWidget(m_teiler);
    auto *links = new QVBoxLayout(m_links);
    links->setContentsMargins(0, 0, 0, 0);
    m_titel = new QLabel(QStringLiteral("Wählen Sie hier den Vorgang aus, den Sie anzeigen möchten."), m_links);
    m_titel->setWordWrap(true);
    links->addWidget(m_titel);
    m_tabelle = new QTableWidget(int(m_liste.size()), 3, m_links);
    m_tabelle->setObjectName(QStringLiteral("VorgangsListe"));
    m_tabelle->setHorizontalHeaderLabels({QStringLiteral("Art"), QStringLiteral("Vorgangs-Nr."), QStringLiteral("Bezeichnung")});
    m_tabelle->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tabelle->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tabelle->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tabelle->verticalHeader()->hide();
    m_tabelle->horizontalHeader()->setStretchLastSection(true);
    bool nurBriefe = !m_liste.isEmpty();
    for (int i = 0; i < m_liste.size(); ++i) {
        const TVorschauVorgaenge &e = m_liste.at(i);
        const documents::DocumentKindTraits *t = traits(e.Art);
        m_tabelle->setItem(i, 0, new QTableWidgetItem(t ? t->Kuerzel : QString()));
        m_tabelle->setItem(i, 1, new QTableWidgetItem(e.Nummer));
        m_tabelle->setItem(i, 2, new QTableWidgetItem(e.Bezeichnung));
        nurBriefe = nurBriefe && e.Art == 6;
    }
    m_tabelle->setColumnHidden(1, nurBriefe);
    links->addWidget(m_tabelle, 1);
    m_bereich = new QWidget(m_teiler);
    m_bereich->setObjectName(QStringLiteral("PanelVorgangsdruck"));
    m_teiler->setStretchFactor(1, 1);
    // One entry needs no choice.
    m_links->setVisible(m_liste.size() > 1);

    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    m_schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    unten->addWidget(m_schliessen);
    haupt->addLayout(unten);
    connect(m_schliessen, &QPushButton::clicked, this, [this] { done(1); });
    connect(m_tabelle, &QTableWidget::currentCellChanged, this, [this](int zeile, int, int vorher, int) {
        if (zeile != vorher && zeile >= 0)
            zeigen(zeile);
    });
}

TFO_VorgangsVorschauAnzeigen01::~TFO_VorgangsVorschauAnzeigen01()
{
    VorgangsdruckVorgangDatenmodulFreigeben();
    if (m_eigene && m_eigene->isActive())
        m_eigene->commit();
}

void TFO_VorgangsVorschauAnzeigen01::closeEvent(QCloseEvent *e)
{
    setResult(2);
    QDialog::closeEvent(e);
}

void TFO_VorgangsVorschauAnzeigen01::EintragZeigen(TVorgangsArt Art, std::int32_t ID)
{
    int zeile = m_liste.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_liste.size(); ++i)
        if (m_liste.at(i).ID == ID && m_liste.at(i).Art == Art) {
            zeile = i;
            break;
        }
    if (zeile < 0)
        return;
    if (m_tabelle->currentRow() == zeile)
        zeigen(zeile);
    else
        m_tabelle->setCurrentCell(zeile, 0);
}

void TFO_VorgangsVorschauAnzeigen01::zeigen(int Zeile)
{
    if (Zeile < 0 || Zeile >= m_liste.size() || !m_transaktion)
        return;
    const TVorschauVorgaenge &e = m_liste.at(Zeile);
    m_angezeigt = Zeile;
    const TVorgangsdruckAuftrag a = TVorgangsdruckAuftrag::ZuEintrag(m_transaktion, e);
    TFR_VorgangsdruckVorgangDM &m = VorgangsdruckVorgangDatenmodulErzeugen();
    m.VorgangsdruckSperrEvent = [this](QObject *, std::uint8_t art, std::int32_t id, std::int32_t brief, std::int32_t vorlage,
                                       bool ausgegeben, bool proforma) { sperren(art, id, brief, vorlage, ausgegeben, proforma); };
    m.VorgangsdruckVorlagenwechselEvent = [this](QObject *, std::uint8_t, std::int32_t, std::int32_t vorlage, std::int32_t brief) {
        if (m_angezeigt >= 0 && m_angezeigt < m_liste.size()) {
            m_liste[m_angezeigt].ZuletztAngezeigteVorlagenID = vorlage;
            m_liste[m_angezeigt].ZuletztAngezeigteBriefpapierID = brief;
        }
    };
    VorgangsdruckVorgangFrameErzeugen(m_bereich, a);
    // The template and letterhead chosen for this entry earlier come back.
    if (auto *f = dynamic_cast<TFR_VorgangsdruckVorgang01 *>(VorgangsdruckVorgangFrame())) {
        const TVorschauVorgaenge &g = m_liste.at(Zeile);
        const std::int32_t vorlage = g.ZuletztAngezeigteVorlagenID, brief = g.ZuletztAngezeigteBriefpapierID;
        if (vorlage > 0)
            f->DruckvorlageGewechselt(vorlage);
        if (brief != 0)
            f->BriefpapierGewechselt(std::max(0, brief));
    }
}

void TFO_VorgangsVorschauAnzeigen01::sperren(TVorgangsArt Art, std::int32_t ID, std::int32_t Briefpapier, std::int32_t Vorlage,
                                             bool Ausgegeben, bool Proforma)
{
    if (SperrEvent) {
        SperrEvent(Art, ID, Briefpapier, Vorlage, Ausgegeben, Proforma);
        return;
    }
    const documents::DocumentKindTraits *t = traits(Art);
    if (!t || t->VorgangsKopfTabelle.isEmpty() || !m_transaktion)
        return;
    const QString wo = QStringLiteral("ID = %1").arg(ID);
    if (!Ausgegeben)
        DatensaetzeAktualisieren(m_transaktion, t->VorgangsKopfTabelle,
                                 QStringLiteral("LASTPRINTLAYOUTID = %1, LASTPRINTTEMPLATEID = %2").arg(Briefpapier).arg(Vorlage), wo);
    else if (DatensaetzeAktualisieren(m_transaktion, t->VorgangsKopfTabelle, QStringLiteral("LOCKED = -1"), wo) && m_angezeigt >= 0)
        m_liste[m_angezeigt].Ausgegeben = true;
}

int VorgangsVorschauAnzeigen(TVorgangsArt VorgangsArt, std::int32_t VorgangsID, bool, TVorschauVorgangsListe &Liste)
{
    TFO_VorgangsVorschauAnzeigen01 w(nullptr, Liste);
    w.EintragZeigen(VorgangsArt, VorgangsID);
    const int r = w.exec() == 1 ? 1 : 2;
    Liste = w.Liste();
    return r;
}

} // namespace ferolt::reporting
