#include "uFR_VorgangsDokumentenVorschauAnzeigen01.h"

#include "uFR_Dokumentenverwaltung01.h"
#include "uFR_VorgangsDokumentenVorschauAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"

#include <QBrush>
#include <QLabel>
#include <QMouseEvent>
#include <QSplitter>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString ButtonSpalte = QStringLiteral("cxGridVorgangsDokumentenVorschauAnzeigenDBTableViewColumn1");

struct Instanz
{
    std::unique_ptr<TFR_VorgangsDokumentenVorschauAnzeigenDM> dm;
    QPointer<TFR_VorgangsDokumentenVorschauAnzeigen01> frame;
};

Instanz &instanz()
{
    static Instanz i;
    return i;
}

TFR_VorgangsDokumentenVorschauAnzeigenDM &datenmodulErzeugen()
{
    Instanz &i = instanz();
    if (!i.dm)
        i.dm = std::make_unique<TFR_VorgangsDokumentenVorschauAnzeigenDM>();
    return *i.dm;
}

void zustandSetzen(TFR_VorgangsDokumentenVorschauAnzeigenDM &dm, db::FbTransaction *t, TVorgangsArt art, std::int32_t id,
                   const TVorschauVorgangsListe &liste, bool gemischt, bool bearbeiten)
{
    if (t)
        dm.TransaktionBinden(t);
    dm.ZuVerwendendeVorgangsArt = art;
    dm.UebergebeneVorgangsID = id;
    dm.GemischteVorgangsAnsicht = gemischt;
    dm.AnzahlVorgaenge = int(liste.size());
    dm.SollBearbeitungsSpalteAngezeigtWerden = bearbeiten;
}

// The entry of the document shown: its read-only state decides the store frame's, not the first
// entry's (a read-only document listed second must not open its files writable).
bool schreibgeschuetzt(const TVorschauVorgangsListe &liste, TVorgangsArt art, std::int32_t id)
{
    for (const TVorschauVorgaenge &v : liste)
        if (v.ID == id && v.Art == art)
            return v.SchreibGeschuetzt;
    return false;
}

} // namespace

// Read-only rows in the program's read-only style; the button column shows its caption.
class TFR_VorgangsDokumentenVorschauAnzeigen01::Model : public grid::DatasetModel
{
public:
    using grid::DatasetModel::DatasetModel;
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::ForegroundRole || role == Qt::BackgroundRole) {
            const int spalte = fieldIndex(QStringLiteral("READ_ONLY"));
            if (spalte >= 0 && value(index.row(), spalte).toBool())
                return role == Qt::ForegroundRole ? QBrush(Qt::gray) : QBrush(QColor(0xDA, 0xD8, 0xC9));
        }
        return grid::DatasetModel::data(index, role);
    }
};

TFR_VorgangsDokumentenVorschauAnzeigen01::TFR_VorgangsDokumentenVorschauAnzeigen01(TFR_VorgangsDokumentenVorschauAnzeigenDM &dm,
                                                                                   QWidget *parent)
    : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FR_VorgangsDokumentenVorschauAnzeigen01"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_splitter = new QSplitter(Qt::Horizontal, this);
    layout->addWidget(m_splitter);
    auto *links = new QWidget(m_splitter);
    links->setMinimumWidth(282);
    auto *linksBox = new QVBoxLayout(links);
    linksBox->setContentsMargins(0, 0, 0, 0);
    RzLabelAuswahlTitel = new QLabel(links);
    RzLabelAuswahlTitel->setWordWrap(true);
    linksBox->addWidget(RzLabelAuswahlTitel);
    cxGridVorgangsDokumentenVorschauAnzeigen = new grid::GridControl(links);
    cxGridVorgangsDokumentenVorschauAnzeigen->setObjectName(QStringLiteral("cxGridVorgangsDokumentenVorschauAnzeigen"));
    linksBox->addWidget(cxGridVorgangsDokumentenVorschauAnzeigen, 1);
    RzPanelSplitterRechts = new QWidget(m_splitter);
    RzPanelSplitterRechts->setObjectName(QStringLiteral("RzPanelSplitterRechts"));
    auto *rechts = new QVBoxLayout(RzPanelSplitterRechts);
    rechts->setContentsMargins(0, 0, 0, 0);
    m_splitter->setCollapsible(0, true);
    m_splitter->setStretchFactor(0, 39);
    m_splitter->setStretchFactor(1, 61);

    grid::GridView *v = cxGridVorgangsDokumentenVorschauAnzeigen->addView(grid::ViewKind::DBTable,
                                                                        QStringLiteral("cxGridVorgangsDokumentenVorschauAnzeigenDBTableView"));
    m_view = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setColumnAutoWidth(true);
    v->editing = false;
    auto spalte = [v](const QString &name, const char *feld, const QString &titel, bool sichtbar) {
        grid::GridColumn *c = v->addColumn(name, QString::fromLatin1(feld), titel);
        c->setVisible(sichtbar);
        if (!sichtbar)
            c->setVisibleForCustomization(false);
        return c;
    };
    const QString n = v->name();
    spalte(n + QStringLiteral("INSTANCE_NAME"), "INSTANCE_NAME", QStringLiteral(" "), false);
    spalte(n + QStringLiteral("INSTANCE_NO"), "INSTANCE_NO", QString(), true);
    spalte(n + QStringLiteral("INSTANCE_DATE"), "INSTANCE_DATE", QStringLiteral("Datum"), true);
    spalte(n + QStringLiteral("CONTACT_NAME1"), "CONTACT_NAME1", QStringLiteral("Nachname"), true);
    // A blank caption: an empty one would show the field name.
    grid::GridColumn *knopf = spalte(ButtonSpalte, "ID", QStringLiteral(" "), false);
    knopf->editor().onGetDisplayText = [](const QVariant &) { return QStringLiteral("Bearbeiten..."); };
    for (const char *feld : {"ID", "CONTACT_NAME2", "CONTACT_NAME3", "INSTANCE_TYPE", "LETTER_TEMPLATEID", "LETTER_LAYOUTID", "READ_ONLY"})
        spalte(n + QString::fromLatin1(feld), feld, QString::fromLatin1(feld), false);

    m_model = new Model(this);
    m_model->setDataSet(&m_dm.SQLMemTableVorgangsListeDokumentenVorschau());
    m_model->open();
    v->setDataModel(m_model);
    GridSpeicherOptionenRegistrieren(cxGridVorgangsDokumentenVorschauAnzeigen);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridVorgangsDokumentenVorschauAnzeigen, layoutDatei);
    // The wheel does not move the choice; a click on a row's button fires at once.
    cxGridVorgangsDokumentenVorschauAnzeigen->body()->viewport()->installEventFilter(this);
}

TFR_VorgangsDokumentenVorschauAnzeigen01::~TFR_VorgangsDokumentenVorschauAnzeigen01()
{
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty()) {
        try {
            GridLayoutSpeichern(cxGridVorgangsDokumentenVorschauAnzeigen, layoutDatei);
        } catch (...) {
        }
    }
}

bool TFR_VorgangsDokumentenVorschauAnzeigen01::eventFilter(QObject *o, QEvent *e)
{
    if (e->type() == QEvent::Wheel)
        return true;
    if (e->type() == QEvent::MouseButtonPress && m_dm.SollBearbeitungsSpalteAngezeigtWerden) {
        auto *me = static_cast<QMouseEvent *>(e);
        const QModelIndex i = cxGridVorgangsDokumentenVorschauAnzeigen->body()->indexAt(me->position().toPoint());
        const grid::GridColumn *c = i.isValid() ? cxGridVorgangsDokumentenVorschauAnzeigen->columnOfSection(i.column()) : nullptr;
        if (c && c->name() == ButtonSpalte) {
            bearbeitenGeklickt(i.row());
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::bearbeitenGeklickt(int Zeile)
{
    const TVorgangsArt art = TVorgangsArt(m_view->value(Zeile, m_view->columnByFieldName(QStringLiteral("INSTANCE_TYPE"))).toInt());
    const std::int32_t id = m_view->value(Zeile, m_view->columnByName(m_view->name() + QStringLiteral("ID"))).toInt();
    if (m_dm.VorgangsBearbeitungEvent)
        m_dm.VorgangsBearbeitungEvent(this, art, id);
}

TFR_Dokumentenverwaltung01 *TFR_VorgangsDokumentenVorschauAnzeigen01::dokumentenverwaltung() const { return m_dokumente.data(); }

bool TFR_VorgangsDokumentenVorschauAnzeigen01::linksEingeklappt() const { return m_splitter->sizes().value(0) == 0; }

void TFR_VorgangsDokumentenVorschauAnzeigen01::ListeFuellen(const TVorschauVorgangsListe &Liste)
{
    const bool verbunden = m_fokusVerbunden;
    m_fokusVerbunden = false; // the refill moves the focus: no document change
    m_view->beginUpdate();
    const int zeile = m_dm.ListeFuellen(Liste);
    m_model->reread();
    m_view->endUpdate();
    m_view->setFocusedRowIndex(zeile >= 0 ? m_view->recordRowIndex(zeile) : (m_view->rowCount() > 0 ? 0 : -1));
    m_letzteZeile = m_view->focusedRowIndex();
    m_fokusVerbunden = verbunden;
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::FrameAktualisieren(int, std::int32_t)
{
    RzLabelAuswahlTitel->setText(m_dm.AuswahlTitel());
    m_view->columnByName(ButtonSpalte)->setVisible(m_dm.SollBearbeitungsSpalteAngezeigtWerden);
    grid::GridColumn *nummer = m_view->columnByFieldName(QStringLiteral("INSTANCE_NO"));
    nummer->setCaption(m_dm.NummernSpaltenTitel());
    nummer->setVisible(m_dm.GemischteVorgangsAnsicht || m_dm.ZuVerwendendeVorgangsArt != 6);
    m_view->columnByFieldName(QStringLiteral("INSTANCE_NAME"))->setVisible(m_dm.GemischteVorgangsAnsicht);
    if (!m_fokusVerbunden) {
        connect(m_view, &grid::GridView::focusChanged, this, &TFR_VorgangsDokumentenVorschauAnzeigen01::fokusGewechselt, Qt::UniqueConnection);
        m_fokusVerbunden = true;
    }
    const int breite = std::max(width(), 800);
    if (m_dm.AnzahlVorgaenge == 1)
        m_splitter->setSizes({0, breite});
    else if (linksEingeklappt())
        m_splitter->setSizes({breite * 39 / 100, breite * 61 / 100});
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::FrameAktivieren(bool Aktiv)
{
    if (Aktiv)
        cxGridVorgangsDokumentenVorschauAnzeigen->setFocus();
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::DokumentenverwaltungZeigen(TVorgangsArt Art, std::int32_t ID, bool Schreibgeschuetzt)
{
    QWidget *f = DokumentenverwaltungFrameErzeugen(m_dm.Transaktion(), RzPanelSplitterRechts, VorgangsArtZuDokumentArt(Art), ID, Schreibgeschuetzt);
    m_dokumente = qobject_cast<TFR_Dokumentenverwaltung01 *>(f);
    // The editor's own keys stay the editor's.
    if (m_dokumente)
        m_dokumente->ShortcutsSetzen(false);
}

void TFR_VorgangsDokumentenVorschauAnzeigen01::fokusGewechselt()
{
    const int zeile = m_view->focusedRowIndex();
    if (!m_fokusVerbunden || VorgangsWechselDurchfuehren || zeile < 0 || zeile == m_letzteZeile)
        return;
    m_letzteZeile = zeile;
    VorgangsWechselDurchfuehren = true;
    const TVorgangsArt art = TVorgangsArt(m_view->value(zeile, m_view->columnByFieldName(QStringLiteral("INSTANCE_TYPE"))).toInt());
    const std::int32_t id = m_view->value(zeile, m_view->columnByName(m_view->name() + QStringLiteral("ID"))).toInt();
    const bool nurLesen = m_view->value(zeile, m_view->columnByFieldName(QStringLiteral("READ_ONLY"))).toBool();
    DokumentenverwaltungZeigen(art, id, nurLesen);
    if (m_dm.VorgangsWechselEvent)
        m_dm.VorgangsWechselEvent(this, art, id);
    VorgangsWechselDurchfuehren = false;
}

TFR_VorgangsDokumentenVorschauAnzeigenDM *VorgangsDokumentenVorschauDatenmodul() { return instanz().dm.get(); }

TFR_VorgangsDokumentenVorschauAnzeigen01 *VorgangsDokumentenVorschauFrame() { return instanz().frame.data(); }

void VorgangsDokumentenVorschauFrameErzeugen(db::FbTransaction *Transaktion, QWidget *TabSheet, TVorgangsArt VorgangsArt,
                                             std::int32_t AktuelleDatensatzID, const TVorschauVorgangsListe &Vorgangsliste,
                                             bool GemischteAnsicht, bool BearbeitungsSpalteAnzeigen)
{
    TFR_VorgangsDokumentenVorschauAnzeigenDM &dm = datenmodulErzeugen();
    zustandSetzen(dm, Transaktion, VorgangsArt, AktuelleDatensatzID, Vorgangsliste, GemischteAnsicht, BearbeitungsSpalteAnzeigen);
    Instanz &i = instanz();
    if (i.frame)
        return;
    auto *f = new TFR_VorgangsDokumentenVorschauAnzeigen01(dm, TabSheet);
    i.frame = f;
    if (TabSheet) {
        if (!TabSheet->layout()) {
            auto *l = new QVBoxLayout(TabSheet);
            l->setContentsMargins(0, 0, 0, 0);
        }
        TabSheet->layout()->addWidget(f);
    }
    f->ListeFuellen(Vorgangsliste);
    f->DokumentenverwaltungZeigen(VorgangsArt, AktuelleDatensatzID, schreibgeschuetzt(Vorgangsliste, VorgangsArt, AktuelleDatensatzID));
    f->FrameAktualisieren(4, AktuelleDatensatzID);
}

void VorgangsDokumentenVorschauFrameAktualisieren(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t AktuelleDatensatzID,
                                                  const TVorschauVorgangsListe &Vorgangsliste, bool GemischteAnsicht,
                                                  bool BearbeitungsSpalteAnzeigen)
{
    Instanz &i = instanz();
    if (!i.dm || !i.frame)
        return;
    zustandSetzen(*i.dm, Transaktion, VorgangsArt, AktuelleDatensatzID, Vorgangsliste, GemischteAnsicht, BearbeitungsSpalteAnzeigen);
    i.frame->DokumentenverwaltungZeigen(VorgangsArt, AktuelleDatensatzID, schreibgeschuetzt(Vorgangsliste, VorgangsArt, AktuelleDatensatzID));
    i.frame->ListeFuellen(Vorgangsliste);
    i.frame->FrameAktualisieren(4, AktuelleDatensatzID);
}

void VorgangsDokumentenVorschauFrameFreigeben()
{
    Instanz &i = instanz();
    if (i.frame) {
        if (TFR_Dokumentenverwaltung01 *d = i.frame->dokumentenverwaltung()) {
            // The store's entries free the frame they made last; ours may be another.
            if (DokumentenverwaltungFrame() == d)
                DokumentenverwaltungDatenmodulFreigeben();
            else
                delete d;
        }
        delete i.frame.data();
    }
    i.dm.reset();
}
