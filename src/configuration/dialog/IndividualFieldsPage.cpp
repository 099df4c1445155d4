#include "IndividualFieldsPage.h"

#include "ConfigurationGridMenu.h"
#include "KonfigurationsSeiten.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/DbError.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

namespace {

const QString FeldAktiv = QStringLiteral("ISACTIVE");
const QString FeldBeschriftung = QStringLiteral("LABEL");

} // namespace

class IndividualFieldsPage::FieldsModel : public grid::DatasetModel
{
public:
    using grid::DatasetModel::DatasetModel;

    std::function<bool(int record, const QString &feld, const QVariant &wert)> schreiben;

    bool aktiv(int record) const { return value(record, fieldIndex(FeldAktiv)).toInt() == -1; }

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = QAbstractTableModel::flags(index);
        if (!index.isValid())
            return f;
        const QString feld = fieldNames().value(index.column());
        if (feld == FeldAktiv)
            f |= Qt::ItemIsUserCheckable;
        // The caption of a field that is off cannot be edited.
        else if (feld == FeldBeschriftung && aktiv(index.row()))
            f |= Qt::ItemIsEditable;
        return f;
    }

    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role == Qt::CheckStateRole)
            return index.isValid() && fieldNames().value(index.column()) == FeldAktiv
                       ? QVariant(aktiv(index.row()) ? Qt::Checked : Qt::Unchecked)
                       : QVariant();
        return grid::DatasetModel::data(index, role);
    }

    bool setData(const QModelIndex &index, const QVariant &wert, int role) override
    {
        if (!index.isValid() || !schreiben)
            return false;
        const QString feld = fieldNames().value(index.column());
        if (role == Qt::CheckStateRole && feld == FeldAktiv)
            return schreiben(index.row(), FeldAktiv, wert.toInt() == Qt::Checked ? -1 : 0);
        if (role == Qt::EditRole && feld == FeldBeschriftung && (flags(index) & Qt::ItemIsEditable))
            return schreiben(index.row(), FeldBeschriftung, wert);
        return false;
    }
};

struct IndividualFieldsPage::Gruppe
{
    IndividualFieldsKind art;
    db::FbQuery *query = nullptr;
    grid::GridControl *grid = nullptr;
    grid::GridView *view = nullptr;
    FieldsModel *model = nullptr;
    QLabel *link = nullptr;
};

IndividualFieldsPage::IndividualFieldsPage(TFO_KonfigurationAnzeigenDM &dm, const QString &frameName,
                                           const QString &gruppenStamm, const QList<IndividualFieldsKind> &arten,
                                           QWidget *parent)
    : ConfigurationPage(dm, frameName, parent), m_aktionen(std::make_unique<TGridActionsBereitstellen>())
{
    for (const IndividualFieldsKind &art : arten) {
        auto g = std::make_shared<Gruppe>();
        g->art = art;
        g->query = dm.IndividuelleFelderQuery(art.FeldTyp - 1);
        if (!g->query)
            continue;
        m_gruppen.append(g);
        // The rows reach the database with the dialog's commit: entering marks no settings area.
        GruppeHinzufuegen(gruppenStamm + QLatin1String(art.Name), QString::fromUtf8(art.Beschriftung), gruppeBauen(*g, art), -1);
    }
}

IndividualFieldsPage::~IndividualFieldsPage()
{
    for (const auto &g : std::as_const(m_gruppen))
        FormGridLayoutSpeichern(this, g->grid);
}

QWidget *IndividualFieldsPage::gruppeBauen(Gruppe &g, const IndividualFieldsKind &art)
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    const QString wort = QString::fromUtf8(art.Beschriftung);
    // Every group spells "individuelle" (the supplier and document groups once read "invidividuelle").
    auto *text = new QLabel(QStringLiteral("Hier können Sie individuelle Felder für %1 verwalten.").arg(wort), inhalt);
    text->setObjectName(QStringLiteral("lblIndividuelleFelder") + QLatin1String(art.Wort));
    l->addWidget(text);

    g.grid = new grid::GridControl(inhalt);
    g.grid->setObjectName(QStringLiteral("cxGridIndividuelleFelder") + QLatin1String(art.Wort));
    g.grid->setMinimumHeight(300);
    l->addWidget(g.grid, 1);
    grid::GridView *v = g.grid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDBTableViewIndividuelleFelder") + QLatin1String(art.Wort));
    g.view = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setColumnAutoWidth(true);
    v->setGroupByBox(false);
    v->editing = true;
    for (const char *feld : {"ID", "LOCATION", "INSERTUSER", "INSERTDATE", "EDITUSER", "EDITDATE", "FIELD_TYPE"}) {
        grid::GridColumn *c = v->addColumn(v->name() + QLatin1String(feld), QLatin1String(feld), QLatin1String(feld));
        c->setVisible(false);
        c->setVisibleForCustomization(false);
    }
    grid::GridColumn *aktiv = v->addColumn(v->name() + FeldAktiv, FeldAktiv, QStringLiteral("Aktiv"));
    aktiv->setEditorKind(grid::EditorKind::CheckBox);
    aktiv->editor().immediatePost = true;
    // The tick alone shows the state.
    aktiv->editor().onGetDisplayText = [](const QVariant &) { return QString(); };
    aktiv->setHeaderAlignment(Qt::AlignHCenter);
    aktiv->setWidth(60);
    grid::GridColumn *beschriftung = v->addColumn(v->name() + FeldBeschriftung, FeldBeschriftung, QStringLiteral("Beschriftung"));
    beschriftung->setEditorKind(grid::EditorKind::Text);
    beschriftung->setWidth(500);

    g.model = new FieldsModel(g.grid);
    Gruppe *gp = &g;
    g.model->schreiben = [this, gp](int record, const QString &feld, const QVariant &wert) {
        return schreiben(*gp, record, feld, wert);
    };
    g.model->setDataSet(g.query);
    GridSpeicherOptionenRegistrieren(g.grid);
    GridServerSortierungEinrichten(g.grid, QString());
    FormGridLayoutLaden(this, g.grid);
    if (!g.query->isOpen())
        g.query->open();
    v->setDataModel(g.model);
    KonfigurationsGridMenuEinrichten(g.grid, *m_aktionen, QStringLiteral("Individuelle Felder"));

    g.link = new QLabel(QStringLiteral("<a href=\"#\">Alle Felder deaktivieren</a>"), inhalt);
    g.link->setObjectName(QStringLiteral("RzURLLabelAlleFelderDeaktivieren") + QLatin1String(art.Wort));
    l->addWidget(g.link, 0, Qt::AlignRight);
    const int typ = art.FeldTyp;
    connect(g.link, &QLabel::linkActivated, this, [this, typ] { AlleFelderDeaktivieren(typ); });
    return inhalt;
}

IndividualFieldsPage::Gruppe *IndividualFieldsPage::gruppe(int FeldTyp) const
{
    for (const auto &g : m_gruppen)
        if (g->art.FeldTyp == FeldTyp)
            return g.get();
    return nullptr;
}

grid::GridControl *IndividualFieldsPage::Raster(int FeldTyp) const
{
    const Gruppe *g = gruppe(FeldTyp);
    return g ? g->grid : nullptr;
}

grid::GridView *IndividualFieldsPage::Ansicht(int FeldTyp) const
{
    const Gruppe *g = gruppe(FeldTyp);
    return g ? g->view : nullptr;
}

QLabel *IndividualFieldsPage::DeaktivierenLink(int FeldTyp) const
{
    const Gruppe *g = gruppe(FeldTyp);
    return g ? g->link : nullptr;
}

bool IndividualFieldsPage::offeneZeilePosten(Gruppe &g)
{
    return !g.query->isEditing() || DatensatzPostenMitWiederholung(g.query, QString(), false) == 0;
}

bool IndividualFieldsPage::schreiben(Gruppe &g, int record, const QString &feld, const QVariant &wert)
{
    db::FbQuery &q = *g.query;
    const QVariant id = g.model->keyValue(record);
    if (!q.isOpen() || id.isNull())
        return false;
    try {
        // Leaving a row posts it, as moving on in a grid does; a refused post is reported.
        if (q.isEditing() && q.field(QStringLiteral("ID")).asInteger() != id.toInt()
            && DatensatzPostenMitWiederholung(&q, konfigurationstexte::FehlerIndividuelleFelder, true) != 0)
            return false;
        if (!q.isEditing()) {
            if (!q.locate(QStringLiteral("ID"), id))
                return false;
            q.edit();
        }
        if (feld == FeldBeschriftung) {
            // The column holds fifty characters; more would fail the post.
            q.field(FeldBeschriftung).setString(wert.toString().left(50));
        } else {
            const bool an = wert.toInt() == -1;
            // The data module names a field switched on; one switched off gets the inactive caption.
            q.field(FeldAktiv).setInteger(an ? -1 : 0);
            if (!an)
                q.field(FeldBeschriftung).setString(konfigurationstexte::NichtAktiviert);
        }
    } catch (const db::DbError &fehler) {
        MeldungFehler(fehler.message());
        return false;
    }
    g.model->rereadRecord(record);
    if (feld == FeldAktiv && wert.toInt() == -1) {
        // The caption is typed at once: the cursor goes on into it.
        QPointer<grid::GridControl> raster(g.grid);
        grid::GridView *v = g.view;
        QTimer::singleShot(0, g.grid, [raster, v, record] {
            if (raster)
                raster->editCell(v->recordRowIndex(record), v->columnByFieldName(FeldBeschriftung));
        });
    }
    return true;
}

void IndividualFieldsPage::zeilenNeuLesen(Gruppe &g)
{
    if (g.model->isOpen())
        g.model->reread();
}

void IndividualFieldsPage::AlleFelderDeaktivieren(int FeldTyp)
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    Gruppe *g = gruppe(FeldTyp);
    if (!g || !g->query->isOpen())
        return;
    db::FbQuery &q = *g->query;
    // A row held elsewhere keeps what it had; every other row is switched off.
    if (!offeneZeilePosten(*g))
        q.cancel();
    g->view->beginUpdate();
    for (q.first(); !q.eof(); q.next()) {
        if (!q.isEditing())
            q.edit();
        q.field(FeldAktiv).setInteger(0);
        q.field(FeldBeschriftung).setString(konfigurationstexte::NichtAktiviert);
        if (!offeneZeilePosten(*g))
            q.cancel();
    }
    q.first();
    zeilenNeuLesen(*g);
    g->view->endUpdate();
}

void IndividualFieldsPage::EinstellungenUebernehmen()
{
    const QString inaktiv = konfigurationstexte::NichtAktiviert.toUpper();
    for (const auto &g : std::as_const(m_gruppen)) {
        db::FbQuery &q = *g->query;
        if (!q.isOpen())
            continue;
        const auto passt = [&] { return q.field(FeldBeschriftung).asString().trimmed().toUpper() == inaktiv; };
        // Rows already in their usual inactive form are left as they are.
        const auto ueblich = [&] {
            return q.field(FeldBeschriftung).asString() == konfigurationstexte::NichtAktiviert && q.field(FeldAktiv).asInteger() == 0;
        };
        const auto normalisieren = [&] {
            q.field(FeldAktiv).setInteger(0);
            q.field(FeldBeschriftung).setString(konfigurationstexte::NichtAktiviert);
        };
        if (q.isEditing()) {
            if (passt() && !ueblich())
                normalisieren();
            // A row that cannot be posted now is left to the dialog's posting, which reports it.
            if (!offeneZeilePosten(*g)) {
                zeilenNeuLesen(*g);
                continue;
            }
        }
        g->view->beginUpdate();
        for (q.first(); !q.eof(); q.next()) {
            if (!passt() || ueblich())
                continue;
            q.edit();
            normalisieren();
            if (!offeneZeilePosten(*g))
                q.cancel();
        }
        q.first();
        zeilenNeuLesen(*g);
        g->view->endUpdate();
    }
}

namespace {

const QList<IndividualFieldsKind> &stammdatenArten()
{
    // Prospects and general contacts have no group here: their rows are never touched.
    static const QList<IndividualFieldsKind> l{{1, "Kunden", "Kunden", "Kunden"},
                                               {2, "Lieferanten", "Lieferanten", "Lieferanten"},
                                               {5, "Produkte", "Produkte", "Produkte"}};
    return l;
}

const QList<IndividualFieldsKind> &vorgangsArten()
{
    static const QList<IndividualFieldsKind> l{
        {6, "Angebote", "Angebote", "Angebote"},          {7, "Auftraege", "Aufträge", "Auftraege"},
        {8, "Lieferscheine", "Lieferscheine", "Lieferscheine"}, {9, "Rechnungen", "Rechnungen", "Rechnungen"},
        {10, "Mahnungen", "Mahnungen", "Mahnungen"},       {11, "Gutschriften", "Gutschriften", "Gutschriften"},
        {12, "Briefe", "Briefe", "Briefe"},                {13, "Preisanfragen", "Preisanfragen", "Preisanfragen"},
        {14, "Bestellungen", "Bestellungen", "Bestellungen"}};
    return l;
}

} // namespace

TFR_Konfiguration_G_IndividuelleFelderStammdaten01::TFR_Konfiguration_G_IndividuelleFelderStammdaten01(
    TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)
    : IndividualFieldsPage(dm, QStringLiteral("TFR_Konfiguration_G_IndividuelleFelderStammdaten01"),
                           QStringLiteral("dxNavBarGlobaleGruppe6Group"), stammdatenArten(), parent)
{
}

TFR_Konfiguration_G_IndividuelleFelderVorgaenge01::TFR_Konfiguration_G_IndividuelleFelderVorgaenge01(
    TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)
    : IndividualFieldsPage(dm, QStringLiteral("TFR_Konfiguration_G_IndividuelleFelderVorgaenge01"),
                           QStringLiteral("dxNavBarGlobaleGruppe8Group"), vorgangsArten(), parent)
{
}

void IndividuelleFelderSeitenRegistrieren()
{
    KonfigurationsSeiteRegistrieren(6, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_G_IndividuelleFelderStammdaten01(dm, parent);
    });
    KonfigurationsSeiteRegistrieren(7, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_G_IndividuelleFelderVorgaenge01(dm, parent);
    });
}

} // namespace ferolt::configurationdialog
