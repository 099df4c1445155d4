#include "uFO_LandNeuBearbeiten01.h"

#include "uFO_MehrwertSteuerSatzNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/UnboundTableModel.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::lookupdialogs {

namespace {
const QString LandName = QStringLiteral("COUNTRY_L01");
const QString ISO2 = QStringLiteral("ALPHA_2");
const QString ISO3 = QStringLiteral("ALPHA_3");
const QString SatzFormat = QStringLiteral(",0.0 %;-,0.0 %");
} // namespace

// --- module

TFO_LandNeuBearbeitenDM::TFO_LandNeuBearbeitenDM(db::FbTransaction *Transaktion) : LabelRowModule(countryMember(), Transaktion)
{
    // The sets are read before the entry clears the change mark, so the first read marks nothing.
    connect(&row(), &db::DataSet::afterOpen, this, [this] {
        pub_MwStSaetzeHolen();
        DatenWurdenGeaendert = false;
    });
}

TFO_LandNeuBearbeitenDM::~TFO_LandNeuBearbeitenDM() = default;

void TFO_LandNeuBearbeitenDM::pub_MwStSaetzeHolen()
{
    m_saetze.clear();
    const companycontext::CompanyDatabase c = companycontext::require(transaction());
    db::FbQuery q(c.connection, transaction());
    q.sql() << QStringLiteral("select * from SUP_VATCODES where COUNTRYID = :COUNTRYID order by YEAR_FROM");
    // A country being made holds no stored row yet, but its ID names its sets already.
    const bool land = row().isOpen() && (!row().isEmpty() || row().isEditing());
    q.param(QStringLiteral("COUNTRYID")).setString(QString::number(land ? rowId() : 0));
    q.open();
    const bool system = q.fieldIndex(QStringLiteral("IS_SYSTEM")) >= 0;
    for (; !q.eof(); q.next()) {
        Satz s;
        s.ID = q.field(QStringLiteral("ID")).asInteger();
        s.Ab = q.field(QStringLiteral("YEAR_FROM")).asInteger();
        s.Bis = q.field(QStringLiteral("YEAR_UNTIL")).asInteger();
        for (int k = 0; k < 4; ++k)
            s.Saetze[k] = q.field(QStringLiteral("VAT%1_PERCENT").arg(k + 1)).value();
        s.IstSystem = system ? q.field(QStringLiteral("IS_SYSTEM")).asInteger() : 0;
        m_saetze << s;
    }
    DatenWurdenGeaendert = true;
    emit MwStSaetzeGelesen();
}

QString TFO_LandNeuBearbeitenDM::check()
{
    QString fehler;
    const auto fehlt = [&](const QString &spalte) {
        SteuerElementZuordnung().AddFehler(columnKey(spalte));
        if (fehler.isEmpty())
            fehler = spalte;
    };
    db::FbQuery &q = row();
    // The tests read committed rows only (the shared transaction), as in the other dialogs.
    const QString name = q.field(LandName).asString().trimmed();
    if (name.isEmpty() || !IstLandEindeutig(nullptr, rowId(), name))
        fehlt(LandName);
    const QString iso2 = q.field(ISO2).asString().trimmed();
    if (iso2.isEmpty() || !IstLaenderKuerzelEindeutig(nullptr, rowId(), iso2, 2))
        fehlt(ISO2);
    const QString iso3 = q.field(ISO3).asString().trimmed();
    if (iso3.isEmpty() || !IstLaenderKuerzelEindeutig(nullptr, rowId(), iso3, 3))
        fehlt(ISO3);
    return fehler;
}

// --- window

TFO_LandNeuBearbeiten01::TFO_LandNeuBearbeiten01(TFO_LandNeuBearbeitenDM &dm, QWidget *parent) : LabelRowDialog(dm, parent), m_dm(dm)
{
    QWidget *box = cxDBTextEditName->parentWidget();
    auto *f = new QFormLayout;
    cxDBTextEditVorwahl = new QLineEdit(box);
    cxDBTextEditVorwahl->setMaxLength(10);
    cxDBTextEditVorwahl->setToolTip(QStringLiteral("Bitte geben Sie die Vorwahl des Landes in dieses Feld ein. "));
    f->addRow(QStringLiteral("Vorwahl des Landes"), cxDBTextEditVorwahl);
    cxDBTextEditISO2 = new QLineEdit(box);
    cxDBTextEditISO2->setMaxLength(2);
    cxDBTextEditISO2->setToolTip(QStringLiteral("Bitte geben Sie den ISO3166-2-Code des Landes in dieses Feld ein. \n\n"
                                                "Jeden ISO3166-2-Code darf es nur einmal geben."));
    f->addRow(QStringLiteral("ISO3166-2 Code"), cxDBTextEditISO2);
    cxDBTextEditISO3 = new QLineEdit(box);
    cxDBTextEditISO3->setMaxLength(3);
    cxDBTextEditISO3->setToolTip(QStringLiteral("Bitte geben Sie den ISO3166-3-Code des Landes in dieses Feld ein. \n\n"
                                                "Jeden ISO3166-3-Code darf es nur einmal geben."));
    f->addRow(QStringLiteral("ISO3166-3 Code"), cxDBTextEditISO3);
    const int vor = inputLayout()->indexOf(cxDBCheckBoxStandard);
    inputLayout()->insertLayout(vor, f);

    inputLayout()->insertWidget(vor + 1, new QLabel(QStringLiteral("Mehrwertsteuersätze:"), box));
    cxGridMwSt = new grid::GridControl(box);
    cxGridMwSt->setMinimumHeight(140);
    m_modell = new grid::UnboundTableModel({QStringLiteral("ID"), QStringLiteral("YEAR_FROM"), QStringLiteral("YEAR_UNTIL"),
                                            QStringLiteral("VAT1_PERCENT"), QStringLiteral("VAT2_PERCENT"), QStringLiteral("VAT3_PERCENT"),
                                            QStringLiteral("VAT4_PERCENT"), QStringLiteral("IS_SYSTEM")},
                                           this);
    grid::GridView *v = cxGridMwSt->addView(grid::ViewKind::Table, QStringLiteral("cxGridMwStDBTableView1"));
    cxGridMwStDBTableView1 = v;
    const auto versteckt = [v](const char *feld) {
        grid::GridColumn *c = v->addColumn(QStringLiteral("Spalte") + QLatin1String(feld), QLatin1String(feld), QLatin1String(feld));
        c->setVisible(false);
        c->setVisibleForCustomization(false);
    };
    versteckt("ID");
    v->addColumn(QStringLiteral("SpalteYEAR_FROM"), QStringLiteral("YEAR_FROM"), QStringLiteral("Ab"));
    for (int k = 1; k <= 4; ++k) {
        grid::GridColumn *c = v->addColumn(QStringLiteral("SpalteVAT%1_PERCENT").arg(k), QStringLiteral("VAT%1_PERCENT").arg(k),
                                           QStringLiteral("MwSt Satz %1").arg(k));
        c->setEditorKind(grid::EditorKind::Currency);
        c->editor().displayFormat = SatzFormat;
    }
    versteckt("YEAR_UNTIL");
    versteckt("IS_SYSTEM");
    for (grid::GridColumn *c : v->columns())
        c->setFiltering(false);
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    v->setDataModel(m_modell);
    cxGridMwSt->setActiveView(v);
    inputLayout()->insertWidget(vor + 2, cxGridMwSt, 1);

    auto *knoepfe = new QHBoxLayout;
    ActionMwStNeu = new QAction(QStringLiteral("Neu..."), this);
    ActionMwStBearbeiten = new QAction(QStringLiteral("Bearbeiten..."), this);
    ActionMwStLoeschen = new QAction(QStringLiteral("Löschen"), this);
    knoepfe->addStretch(1);
    for (QAction *a : {ActionMwStNeu, ActionMwStBearbeiten, ActionMwStLoeschen}) {
        auto *b = new QPushButton(a->text(), box);
        b->setAutoDefault(false);
        b->setEnabled(a->isEnabled());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
        knoepfe->addWidget(b);
    }
    inputLayout()->insertLayout(vor + 3, knoepfe);

    binding().bindLineEdit(cxDBTextEditVorwahl, QStringLiteral("PREFIX"));
    binding().bindLineEdit(cxDBTextEditISO2, ISO2);
    binding().bindLineEdit(cxDBTextEditISO3, ISO3);
    binding().refresh();
    TSteuerElementFeldNamenZuOrdnung &karte = dm.SteuerElementZuordnung();
    karte.Add(cxDBTextEditISO2, dm.columnKey(ISO2));
    karte.Add(cxDBTextEditISO3, dm.columnKey(ISO3));

    connect(ActionMwStNeu, &QAction::triggered, this, &TFO_LandNeuBearbeiten01::MwStNeu);
    connect(ActionMwStBearbeiten, &QAction::triggered, this, &TFO_LandNeuBearbeiten01::MwStBearbeiten);
    connect(ActionMwStLoeschen, &QAction::triggered, this, &TFO_LandNeuBearbeiten01::MwStLoeschen);
    connect(cxGridMwSt, &grid::GridControl::rowDoubleClicked, ActionMwStBearbeiten, &QAction::trigger);
    connect(v, &grid::GridView::focusChanged, this, &TFO_LandNeuBearbeiten01::fokusGeaendert);
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, &TFO_LandNeuBearbeiten01::auswahlGeaendert);
    connect(&dm, &TFO_LandNeuBearbeitenDM::MwStSaetzeGelesen, this, &TFO_LandNeuBearbeiten01::rasterFuellen);
    rasterFuellen();
    if (dm.SchreibschutzAktiv)
        for (QAction *a : {ActionMwStNeu, ActionMwStBearbeiten, ActionMwStLoeschen})
            a->setEnabled(false);
    cxDBTextEditName->setFocus();
}

void TFO_LandNeuBearbeiten01::rasterFuellen()
{
    QVector<QVector<QVariant>> zeilen;
    for (const TFO_LandNeuBearbeitenDM::Satz &s : m_dm.MwStSaetze())
        zeilen << QVector<QVariant>{s.ID, s.Ab, s.Bis, s.Saetze[0], s.Saetze[1], s.Saetze[2], s.Saetze[3], s.IstSystem};
    m_modell->setRows(std::move(zeilen));
    cxGridMwStDBTableView1->refreshRows();
    const bool leer = cxGridMwStDBTableView1->rowCount() == 0;
    ActionMwStBearbeiten->setEnabled(!leer);
    ActionMwStLoeschen->setEnabled(!leer);
    if (!leer && cxGridMwStDBTableView1->focusedRowIndex() < 0)
        cxGridMwStDBTableView1->setFocusedRowIndex(0);
    fokusGeaendert();
}

int TFO_LandNeuBearbeiten01::satzIndex(int zeile) const
{
    grid::GridView *v = cxGridMwStDBTableView1;
    if (zeile < 0 || zeile >= v->rowCount())
        return -1;
    const std::int32_t id = v->value(zeile, v->columnByFieldName(QStringLiteral("ID"))).toInt();
    for (int i = 0; i < m_dm.MwStSaetze().size(); ++i)
        if (id > 0 && m_dm.MwStSaetze().at(i).ID == id)
            return i;
    return -1;
}

void TFO_LandNeuBearbeiten01::fokusGeaendert()
{
    if (m_dm.SchreibschutzAktiv || cxGridMwStDBTableView1->rowCount() == 0)
        return;
    const int i = satzIndex(cxGridMwStDBTableView1->focusedRowIndex());
    ActionMwStBearbeiten->setEnabled(i >= 0);
    ActionMwStLoeschen->setEnabled(i >= 0 && m_dm.MwStSaetze().at(i).IstSystem == 0);
}

void TFO_LandNeuBearbeiten01::auswahlGeaendert()
{
    if (m_dm.SchreibschutzAktiv || cxGridMwStDBTableView1->rowCount() == 0)
        return;
    ActionMwStBearbeiten->setEnabled(cxGridMwStDBTableView1->selectedRowCount() == 1);
}

void TFO_LandNeuBearbeiten01::MwStNeu()
{
    binding().commitPending();
    // A country not saved yet is unknown to the countries cache: its own ID names it, else the
    // set's dialog offered only the other countries.
    const int r = MehrwertSteuerSatzNeuAnlegenFuerLand(m_dm.transaction(), m_dm.row().field(ISO2).asString().trimmed(),
                                                      m_dm.rowId());
    // Every result but a cancel reloads: a set of another year or with slot 0 as default is saved too.
    if (r != -2)
        m_dm.pub_MwStSaetzeHolen();
}

void TFO_LandNeuBearbeiten01::MwStBearbeiten()
{
    const int i = satzIndex(cxGridMwStDBTableView1->focusedRowIndex());
    if (i < 0)
        return;
    const int r = MehrwertSteuerSatzBearbeiten(m_dm.transaction(), m_dm.MwStSaetze().at(i).ID);
    if (r > 0)
        m_dm.pub_MwStSaetzeHolen();
}

void TFO_LandNeuBearbeiten01::MwStLoeschen()
{
    if (!products::lookupEditRight(QStringLiteral("xKleintammdaten_Loeschen"))) {
        MeldungFehlendeRechte();
        return;
    }
    grid::GridView *v = cxGridMwStDBTableView1;
    QList<std::int32_t> ids;
    for (const int zeile : v->selectedRowIndexes())
        if (const int i = satzIndex(zeile); i >= 0)
            ids << m_dm.MwStSaetze().at(i).ID;
    if (ids.isEmpty())
        if (const int i = satzIndex(v->focusedRowIndex()); i >= 0)
            ids << m_dm.MwStSaetze().at(i).ID;
    if (ids.isEmpty())
        return;
    // The system flag as the database holds it now, not as the grid read it.
    TAusgewaehlteZeilen auswahl;
    auswahl.HatSystemSpalte = true;
    {
        const companycontext::CompanyDatabase c = companycontext::require(m_dm.transaction());
        db::FbQuery q(c.connection, m_dm.transaction());
        q.sql() << QStringLiteral("select IS_SYSTEM from SUP_VATCODES where ID = :ID");
        for (const std::int32_t id : ids) {
            q.close();
            q.param(QStringLiteral("ID")).setInteger(id);
            q.open();
            auswahl.ErsteSpalte << id;
            auswahl.IstSystem << (q.eof() ? 0 : q.field(QStringLiteral("IS_SYSTEM")).asInteger());
        }
    }
    bool geloescht = false;
    if (ids.size() == 1) {
        if (auswahl.IstSystem.first().toInt() != 0)
            return;
        geloescht = MehrwertSteuerSaetzeLoeschen(m_dm.transaction(), ids.first(), nullptr);
    } else {
        geloescht = MehrwertSteuerSaetzeLoeschen(m_dm.transaction(), 0, &auswahl);
    }
    if (!geloescht)
        return;
    m_dm.pub_MwStSaetzeHolen();
    configuration::MehrwertSteuerGueltigkeitenAktualisieren(m_dm.transaction(), QString::number(m_dm.rowId()));
    m_dm.pub_MwStSaetzeHolen();
}

// --- entries

int LandNeuAnlegen(db::FbTransaction *Transaktion)
{
    return products::labelRowNew<TFO_LandNeuBearbeitenDM, TFO_LandNeuBearbeiten01>(Transaktion, QString());
}

int LandBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    return products::labelRowEdit<TFO_LandNeuBearbeitenDM, TFO_LandNeuBearbeiten01>(Transaktion, ID);
}

} // namespace ferolt::lookupdialogs
