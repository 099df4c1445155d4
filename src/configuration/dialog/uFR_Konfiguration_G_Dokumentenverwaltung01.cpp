/*
 * Builds the settings page for the document store from two groups: switches and choices held in
 * the configuration object, and a grid of file-type icons held in a database table. The
 * constructor creates all widgets first and then loads settings and rows, because the loading
 * methods dereference those widgets. The groups are saved on different paths: the switches wait
 * for EinstellungenUebernehmen, while icon changes go through the data module's transaction as
 * they are made. The grid draws its pictures from program-wide icon objects, so adding or editing
 * an icon renews those objects before the rows and the icon column are refreshed.
 */
#include "uFR_Konfiguration_G_Dokumentenverwaltung01.h"

#include "ConfigurationGridMenu.h"
#include "KonfigurationsSeiten.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DokumentenVerwaltung.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "reporting/documentstore/uFO_DateiIconNeuBearbeiten01.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QRadioButton>
#include <QVBoxLayout>

namespace ferolt::configurationdialog {

namespace {

// Used both to look up the navigation groups in the constructor and to register the page at the
// end, so both places have to keep the same number.
constexpr int DokumentenLink = 9;
using DokumentenSeite = TFR_Konfiguration_G_Dokumentenverwaltung01;

// Ties one check box to one bool of the settings object. The pointer to member lets a single loop
// load or save every area without a branch per area.
struct BereichEintrag
{
    const char *Name;
    const char *Beschriftung;
    bool ferolt::configuration::TDokumentenVerwaltung::*Einstellung;
};

using DV = ferolt::configuration::TDokumentenVerwaltung;
// The position is the Bereich value, so a row moved here without moving its enumerator would tie a
// check box to the wrong setting. For example, index 5 is both Angebote and &DV::AngeboteAktiv. A
// surplus row fails to compile, but a lacking one compiles and leaves null pointers that the loops
// below would use.
const BereichEintrag bereichsEintraege[DokumentenSeite::AnzahlBereiche] = {
    {"Kunden", "Dokumente für Kunden", &DV::KundenAktiv},
    {"Lieferanten", "Dokumente für Lieferanten", &DV::LieferantenAktiv},
    {"Interessenten", "Dokumente für Interessenten", &DV::InteressentenAktiv},
    {"AllgemeineKontakte", "Dokumente für allgemeine Kontakte", &DV::AllgemeineKontakteAktiv},
    {"Betriebsintern", "Betriebsinterne Dokumente", &DV::BetriebsinternAktiv},
    {"Angebote", "Dokumente für Angebote", &DV::AngeboteAktiv},
    {"Auftraege", "Dokumente für Aufträge", &DV::AuftraegeAktiv},
    {"Lieferscheine", "Dokumente für Lieferscheine", &DV::LieferscheineAktiv},
    {"Rechnungen", "Dokumente für Rechnungen", &DV::RechnungenAktiv},
    {"Produkte", "Dokumente für Produkte", &DV::ProdukteAktiv},
    {"Briefe", "Dokumente für Briefe", &DV::BriefeAktiv},
    {"Mahnungen", "Dokumente für Mahnungen", &DV::MahnungenAktiv},
    {"Gutschriften", "Dokumente für Gutschriften", &DV::GutschriftenAktiv},
    {"Preisanfragen", "Dokumente für Preisanfragen", &DV::PreisanfragenAktiv},
    {"Bestellungen", "Dokumente für Bestellungen", &DV::BestellungenAktiv},
};

const QString IconTabelle = QStringLiteral("SUP_FILETYPE_ICONS");

// The id arrives as an int, so the condition can hold nothing but digits and a sign: 7 gives "ID =
// 7".
QString iconBedingung(int id) { return QStringLiteral("ID = %1").arg(id); }

} // namespace

// The icon rows with the icon itself in the ID column.
class TFR_Konfiguration_G_Dokumentenverwaltung01::IconModel : public grid::DatasetModel
{
public:
    using grid::DatasetModel::DatasetModel;

    // Replaces just the decoration of the ID column with the icon's picture; other roles and
    // columns fall through to the dataset model.
    QVariant data(const QModelIndex &index, int role) const override
    {
        // The column is recognised by its field name, not by a fixed position. QStringList::value
        // yields an empty string for a column outside the list, which then simply does not match.
        if (role == Qt::DecorationRole && index.isValid() && fieldNames().value(index.column()) == QLatin1String("ID")) {
            const TGlobal *g = Global();
            // Without the program-wide icon objects the cell stays without a picture instead of
            // dereferencing null.
            if (!g || !g->glDateiIcons || !g->glDateiIconBilder)
                return {};
            // Two steps lead to the picture: the row's icon ID is turned into an image list index,
            // and that index selects the pixmap.
            const QPixmap bild = g->glDateiIconBilder->at(g->glDateiIcons->HoleImageListIndexZuIconID(value(index.row(), index.column()).toInt()));
            // A null pixmap is returned as an invalid QVariant, which a view takes as no
            // decoration at all.
            return bild.isNull() ? QVariant() : QVariant(bild);
        }
        return grid::DatasetModel::data(index, role);
    }
    // Goes past DatasetModel to Qt's own table flags, which make a cell enabled and selectable but
    // not editable. Changes to a row therefore go through bearbeiten and its dialog, not through
    // typing in the grid.
    Qt::ItemFlags flags(const QModelIndex &index) const override { return QAbstractTableModel::flags(index); }
};

// The action provider is created in the initialiser list because iconsBauen, called in the body,
// already hands it to the grid menu.
TFR_Konfiguration_G_Dokumentenverwaltung01::TFR_Konfiguration_G_Dokumentenverwaltung01(TFO_KonfigurationAnzeigenDM &dm,
                                                                                       QWidget *parent)
    : ConfigurationPage(dm, QStringLiteral("TFR_Konfiguration_G_Dokumentenverwaltung01"), parent),
      m_aktionen(std::make_unique<TGridActionsBereitstellen>())
{
    GruppeHinzufuegen(ferolt::configuration::KonfigurationsNavigationsGruppeHolen(DokumentenLink, GruppeGrundeinstellungen),
                      QStringLiteral("Grundeinstellungen"), grundeinstellungenBauen(), vkfb_G_Dokumentenverwaltung);
    // The icon rows reach the database with the dialog's commit: entering marks no area.
    GruppeHinzufuegen(ferolt::configuration::KonfigurationsNavigationsGruppeHolen(DokumentenLink, GruppeDateiIcons),
                      QStringLiteral("Datei-Icons"), iconsBauen(), -1);
    // Has to follow both groups, since it writes into the check boxes, combo boxes and radio
    // buttons that grundeinstellungenBauen creates.
    einstellungenAnzeigen();
    db::FbQuery &q = dm.IBOQuerySUP_FILETYPE_ICONS();
    // The query belongs to the data module and may already be open, in which case it is used as it
    // stands.
    if (!q.isOpen())
        q.open();
    q.first();
    iconSpalteFuellen();
    aktionenAktualisieren();
}

TFR_Konfiguration_G_Dokumentenverwaltung01::~TFR_Konfiguration_G_Dokumentenverwaltung01()
{
    // Counterpart of FormGridLayoutLaden in iconsBauen. The grid still exists here, because Qt
    // deletes child widgets in the QWidget destructor, which runs after this body.
    FormGridLayoutSpeichern(this, cxGridDateiIcons);
}

// Creates the widgets without values; einstellungenAnzeigen fills them later. The returned widget
// has no parent yet and is handed to GruppeHinzufuegen.
QWidget *TFR_Konfiguration_G_Dokumentenverwaltung01::grundeinstellungenBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    auto *text = new QLabel(QStringLiteral("Hier können Sie die Dokumentenverwaltung für einzelne Bereiche aktivieren oder deaktivieren."), inhalt);
    text->setWordWrap(true);
    l->addWidget(text);
    auto *bereiche = new QGroupBox(QStringLiteral(" Bereiche aktivieren / deaktivieren "), inhalt);
    auto *raster = new QGridLayout(bereiche);
    // Three columns of five: contacts, sales documents and products, further documents.
    for (int b = 0; b < AnzahlBereiche; ++b) {
        // The caption holds umlauts and must be decoded as UTF-8, while the name is plain ASCII
        // and can be read as Latin-1.
        auto *c = new QCheckBox(QString::fromUtf8(bereichsEintraege[b].Beschriftung), bereiche);
        c->setObjectName(QStringLiteral("cxCheckBoxDokumentenVerwaltungFuer") + QLatin1String(bereichsEintraege[b].Name));
        m_bereiche[size_t(b)] = c;
    }
    // Prospects and general contacts take no place in their column.
    int zeile[3] = {0, 0, 0};
    // The column is b / 5 and each column counts its own rows, so skipped areas leave no gap.
    // Betriebsintern has b = 4 and lands in column 0, row 2, directly below Kunden and
    // Lieferanten. Angebote has b = 5 and starts column 1 at row 0.
    for (int b = 0; b < AnzahlBereiche; ++b)
        if (b != Interessenten && b != AllgemeineKontakte)
            raster->addWidget(m_bereiche[size_t(b)], zeile[b / 5]++, b / 5);
    // The loop above gave this box a name containing "Fuer"; this one area goes without it, so the
    // name is set again.
    m_bereiche[Betriebsintern]->setObjectName(QStringLiteral("cxCheckBoxDokumentenVerwaltungBetriebsintern"));
    // Prospects and general contacts have no store of their own yet: kept as loaded, never shown.
    for (int b : {Interessenten, AllgemeineKontakte}) {
        // Both boxes are children of the group box but in no layout. Unless hidden explicitly, Qt
        // would show them with their parent, on top of the other contents.
        m_bereiche[size_t(b)]->setVisible(false);
        m_bereiche[size_t(b)]->setEnabled(false);
    }
    l->addWidget(bereiche);

    auto *weitere = new QGroupBox(QStringLiteral("Weitere Einstellungen"), inhalt);
    auto *wl = new QVBoxLayout(weitere);
    const auto erklaerung = [&](const QString &t) {
        auto *e = new QLabel(t, weitere);
        e->setWordWrap(true);
        wl->addWidget(e);
    };
    erklaerung(QStringLiteral("Wie soll eine neue Datei übernommen werden, wenn sie in einen Bereich der Dokumentenverwaltung "
                              "importiert wird?"));
    cxImageComboBoxDokumentenverwaltungStandardImportOption = new ferolt::ui::ImageComboBox(weitere);
    cxImageComboBoxDokumentenverwaltungStandardImportOption->setObjectName(
        QStringLiteral("cxImageComboBoxDokumentenverwaltungStandardImportOption"));
    // Each entry carries its enum value as an int. einstellungenAnzeigen selects by that value,
    // not by list position, and EinstellungenUebernehmen casts it back.
    ferolt::ui::PickItemList import;
    import.add(QStringLiteral("Auswahl im Vorgang"), int(dioKeineAngabe));
    import.add(QStringLiteral("Eine Datei soll verschoben werden."), int(dioVerschieben));
    import.add(QStringLiteral("Eine Datei soll kopiert werden."), int(dioKopieren));
    import.add(QStringLiteral("Eine Datei soll verknüpft werden."), int(dioVerknuepfen));
    cxImageComboBoxDokumentenverwaltungStandardImportOption->setItems(import);
    auto *form = new QFormLayout;
    form->addRow(QStringLiteral("Standardimportoption"), cxImageComboBoxDokumentenverwaltungStandardImportOption);
    wl->addLayout(form);
    erklaerung(QStringLiteral("Die Reiter der Dokumentenverwaltung stehen in einer Zeile oder in mehreren Zeilen."));
    // Both radio buttons share the parent weitere, and Qt makes sibling radio buttons exclusive.
    // Giving one of them another parent would allow both to be checked.
    cxRadioButtonDokumentenVerwaltungTabAnsichtEinzeilig = new QRadioButton(QStringLiteral("einzeilige Ansicht"), weitere);
    cxRadioButtonDokumentenVerwaltungTabAnsichtEinzeilig->setObjectName(QStringLiteral("cxRadioButtonDokumentenVerwaltungTabAnsichtEinzeilig"));
    cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig = new QRadioButton(QStringLiteral("mehrzeilige Ansicht"), weitere);
    cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig->setObjectName(QStringLiteral("cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig"));
    auto *radios = new QHBoxLayout;
    radios->addWidget(cxRadioButtonDokumentenVerwaltungTabAnsichtEinzeilig);
    radios->addWidget(cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig);
    radios->addStretch(1);
    wl->addLayout(radios);
    erklaerung(QStringLiteral("Soll beim E-Mail-Versand eines Vorgangs ein Fenster mit allen zum Vorgang gespeicherten Dateien "
                              "erscheinen, damit einzelne davon angehängt werden können?"));
    cxImageComboBoxOptionenDokumentAuswahl = new ferolt::ui::ImageComboBox(weitere);
    cxImageComboBoxOptionenDokumentAuswahl->setObjectName(QStringLiteral("cxImageComboBoxOptionenDokumentAuswahl"));
    ferolt::ui::PickItemList auswahl;
    auswahl.add(QStringLiteral("Dokumentauswahl direkt anzeigen"), int(daaoDirektAnzeigen));
    auswahl.add(QStringLiteral("Jedes Mal nachfragen"), int(daaoJedesMalNachfragen));
    auswahl.add(QStringLiteral("Dokumentauswahl nicht anzeigen"), int(daaoNichtAnzeigen));
    cxImageComboBoxOptionenDokumentAuswahl->setItems(auswahl);
    wl->addWidget(cxImageComboBoxOptionenDokumentAuswahl);
    l->addWidget(weitere);
    l->addStretch(1);
    return inhalt;
}

// Builds grid, model, menu and actions in one go. The query need not be open yet; the constructor
// opens it afterwards if necessary.
QWidget *TFR_Konfiguration_G_Dokumentenverwaltung01::iconsBauen()
{
    auto *inhalt = new QWidget;
    auto *l = new QVBoxLayout(inhalt);
    auto *text = new QLabel(QStringLiteral("In dieser Liste stehen alle Datei-Icons die den Dateitypen zugeordnet sind. Diese werden in "
                                           "der Dokumentenverwaltung angezeigt und können bearbeitet werden. Die Größe der Icons muss "
                                           "32 x 32 Pixel sein, damit sie dargestellt werden können."),
                            inhalt);
    text->setWordWrap(true);
    l->addWidget(text);
    cxGridDateiIcons = new grid::GridControl(inhalt);
    cxGridDateiIcons->setObjectName(QStringLiteral("cxGridDateiIcons"));
    cxGridDateiIcons->setMinimumHeight(260);
    l->addWidget(cxGridDateiIcons, 1);
    grid::GridView *v = cxGridDateiIcons->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDateiIconsDBTableView"));
    cxGridDateiIconsDBTableView = v;
    // Selection and lookup work through this key: selectedKeys delivers the IDs that bearbeiten
    // and loeschen use, and locateKey finds a row again after reloading.
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setColumnAutoWidth(true);
    v->setGroupByBox(false);
    // Column names consist of the view's name and the field's name. iconSpalteFuellen finds this
    // column by its field name, so renaming the field here means changing it there and in
    // IconModel.
    grid::GridColumn *icon = v->addColumn(v->name() + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("Icon"));
    icon->setEditorKind(grid::EditorKind::ImageComboBox);
    icon->editor().showDescriptions = false;
    icon->setWidth(60);
    v->addColumn(v->name() + QStringLiteral("FILEEXTENSIONS"), QStringLiteral("FILEEXTENSIONS"), QStringLiteral("Dateiendungen"))->setWidth(300);
    v->addColumn(v->name() + QStringLiteral("FILETYPENAME"), QStringLiteral("FILETYPENAME"), QStringLiteral("Dateityp"))->setWidth(200);
    // These fields become hidden columns that are not offered for customisation either, so the
    // user cannot bring them into view.
    for (const char *feld : {"LOCATION", "INSERTUSER", "INSERTDATE", "EDITUSER", "EDITDATE", "ICONFILENAME"}) {
        grid::GridColumn *c = v->addColumn(v->name() + QLatin1String(feld), QLatin1String(feld), QLatin1String(feld));
        c->setVisible(false);
        c->setVisibleForCustomization(false);
    }
    // The grid is the model's parent and deletes it, so m_icons is a plain pointer without
    // ownership.
    m_icons = new IconModel(cxGridDateiIcons);
    m_icons->setDataSet(&Daten().IBOQuerySUP_FILETYPE_ICONS());
    GridSpeicherOptionenRegistrieren(cxGridDateiIcons);
    GridServerSortierungEinrichten(cxGridDateiIcons, QString());
    // Comes after all columns have been added, so that the stored layout meets the complete set of
    // columns.
    FormGridLayoutLaden(this, cxGridDateiIcons);
    v->setDataModel(m_icons);
    KonfigurationsGridMenuEinrichten(cxGridDateiIcons, *m_aktionen, QStringLiteral("Datei-Icons"));
    // Connected only after the model is attached, and nothing should be able to raise these
    // signals before the actions exist: aktionenAktualisieren dereferences them without a check,
    // and they are created further down.
    connect(v, &grid::GridView::focusChanged, this, [this] { aktionenAktualisieren(); });
    connect(v, &grid::GridView::rowsChanged, this, [this] { aktionenAktualisieren(); });
    if (QItemSelectionModel *s = v->selectionModel())
        connect(s, &QItemSelectionModel::selectionChanged, this, [this] { aktionenAktualisieren(); });
    // Rows of another kind than data have no icon behind them, so a double click there does
    // nothing.
    connect(cxGridDateiIcons, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        if (cxGridDateiIconsDBTableView->rowKind(row) == grid::RowKind::Data)
            bearbeiten();
    });

    ActionDateiIconsNeu = new QAction(QStringLiteral("Neu..."), this);
    ActionDateiIconsBearbeiten = new QAction(QStringLiteral("Bearbeiten..."), this);
    ActionDateiIconsLoeschen = new QAction(QStringLiteral("Löschen"), this);
    connect(ActionDateiIconsNeu, &QAction::triggered, this, [this] { neu(); });
    connect(ActionDateiIconsBearbeiten, &QAction::triggered, this, [this] { bearbeiten(); });
    connect(ActionDateiIconsLoeschen, &QAction::triggered, this, [this] { loeschen(); });
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch(1);
    // The buttons are bound to the actions rather than to the methods, so button and action share
    // one text and one handler.
    for (QAction *a : {ActionDateiIconsNeu, ActionDateiIconsBearbeiten, ActionDateiIconsLoeschen}) {
        auto *b = new ferolt::ui::FeroltButton(a->text(), inhalt);
        b->setAction(a);
        knoepfe->addWidget(b);
    }
    l->addLayout(knoepfe);
    return inhalt;
}

// Copies the settings into the widgets. Without a configuration object the widgets keep their
// initial state, and EinstellungenUebernehmen returns early in the same case.
void TFR_Konfiguration_G_Dokumentenverwaltung01::einstellungenAnzeigen()
{
    if (!Daten().Konfiguration)
        return;
    const DV &d = *Daten().Konfiguration->DokumentenVerwaltung();
    // Includes the two hidden areas. Their boxes must receive the loaded value, because saving
    // writes every box back and would otherwise switch those areas off.
    for (int b = 0; b < AnzahlBereiche; ++b)
        m_bereiche[size_t(b)]->setChecked(d.*bereichsEintraege[b].Einstellung);
    cxImageComboBoxDokumentenverwaltungStandardImportOption->setValue(int(d.StandardImportOption));
    cxImageComboBoxOptionenDokumentAuswahl->setValue(int(d.DokumentAuswahlAnzeigeOption));
    cxRadioButtonDokumentenVerwaltungTabAnsichtEinzeilig->setChecked(d.TabAnsicht == taEinzeilig);
    cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig->setChecked(d.TabAnsicht == taMehrzeilig);
}

// Inverse of einstellungenAnzeigen: it writes the widgets into the configuration object and leaves
// the icon rows alone.
void TFR_Konfiguration_G_Dokumentenverwaltung01::EinstellungenUebernehmen()
{
    if (!Daten().Konfiguration)
        return;
    DV &d = *Daten().Konfiguration->DokumentenVerwaltung();
    for (int b = 0; b < AnzahlBereiche; ++b)
        d.*bereichsEintraege[b].Einstellung = m_bereiche[size_t(b)]->isChecked();
    // A value outside the lists leaves the setting as it was.
    bool ok = false;
    // The conversion can fail when the box has no usable value, hence the flag. The range test
    // relies on dioKeineAngabe being the lowest and dioVerknuepfen the highest enumerator; a new
    // option beyond them would be ignored until the bounds are moved.
    const int import = cxImageComboBoxDokumentenverwaltungStandardImportOption->value().toInt(&ok);
    if (ok && import >= dioKeineAngabe && import <= dioVerknuepfen)
        d.StandardImportOption = TDokumentImportOption(import);
    // toInt sets the flag anew, so a failure of the first choice does not carry over to this one.
    const int auswahl = cxImageComboBoxOptionenDokumentAuswahl->value().toInt(&ok);
    if (ok && auswahl >= daaoDirektAnzeigen && auswahl <= daaoNichtAnzeigen)
        d.DokumentAuswahlAnzeigeOption = TDokumentAuswahlAnzeigeOption(auswahl);
    // With neither button checked, the tab layout keeps its previous value.
    if (cxRadioButtonDokumentenVerwaltungTabAnsichtEinzeilig->isChecked())
        d.TabAnsicht = taEinzeilig;
    else if (cxRadioButtonDokumentenVerwaltungTabAnsichtMehrzeilig->isChecked())
        d.TabAnsicht = taMehrzeilig;
}

// Refills the icon column's list from the program-wide icons. Callers that have changed an icon
// must run DateiIconsBereitstellen first, or the old list is copied again.
void TFR_Konfiguration_G_Dokumentenverwaltung01::iconSpalteFuellen()
{
    grid::GridColumn *c = cxGridDateiIconsDBTableView->columnByFieldName(QStringLiteral("ID"));
    // The method runs again after each added or edited icon; without clearing, the entries would
    // pile up.
    c->editor().imageItems.clear();
    const TGlobal *g = Global();
    ferolt::ui::PickItemList items;
    if (g && g->glDateiIcons)
        g->glDateiIcons->ComboboxFuellen(items);
    for (int i = 0; i < items.count(); ++i)
        c->editor().imageItems.append({items.at(i).value, items.at(i).imageIndex, items.at(i).description});
    // The list was changed directly in the editor settings, so a repaint is requested here.
    cxGridDateiIcons->update();
}

// Closing and opening runs the select again, which brings in added, changed and deleted rows. The
// cursor ends on the first row, so a caller that wants to keep the position has to restore it.
void TFR_Konfiguration_G_Dokumentenverwaltung01::iconsNeuLesen()
{
    db::FbQuery &q = Daten().IBOQuerySUP_FILETYPE_ICONS();
    q.close();
    q.open();
    q.first();
    aktionenAktualisieren();
}

void TFR_Konfiguration_G_Dokumentenverwaltung01::aktionenAktualisieren()
{
    // One rule for focus and selection: editing needs exactly one row, deleting at least one.
    const int gewaehlt = cxGridDateiIconsDBTableView->selectedRowCount();
    ActionDateiIconsBearbeiten->setEnabled(gewaehlt == 1);
    ActionDateiIconsLoeschen->setEnabled(gewaehlt >= 1);
}

// The order matters: check the right, run the dialog, renew the program-wide icons, then reread
// the rows and refill the column that draws on those icons.
void TFR_Konfiguration_G_Dokumentenverwaltung01::neu()
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    // A result below 1 means there is nothing new to show, so the reloading is skipped.
    if (DateiIconNeuAnzeigen(Daten().Transaktion()) < 1)
        return;
    // The program-wide icons show the new one at once; a cancelled dialog reads them again.
    DateiIconsBereitstellen(Daten().Transaktion());
    iconsNeuLesen();
    iconSpalteFuellen();
}

// Follows the same order as neu, but first has to settle which row is meant.
void TFR_Konfiguration_G_Dokumentenverwaltung01::bearbeiten()
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    const QVariantList ids = cxGridDateiIconsDBTableView->selectedKeys();
    const int record = cxGridDateiIconsDBTableView->focusedRecordIndex();
    // Exactly one selected key wins. With none or several selected the focused record decides, and
    // without a focused record the id stays null and the method ends. If key 12 is selected while
    // the focus is on another row, 12 is edited.
    const QVariant id = ids.size() == 1 ? ids.first() : record >= 0 ? m_icons->keyValue(record) : QVariant();
    if (id.isNull() || DateiIconBearbeitenAnzeigen(Daten().Transaktion(), id.toInt()) < 1)
        return;
    DateiIconsBereitstellen(Daten().Transaktion());
    iconsNeuLesen();
    iconSpalteFuellen();
    // iconsNeuLesen has moved to the first row; this returns to the edited one.
    cxGridDateiIconsDBTableView->locateKey(id);
}

// One key goes to the path that checks whether the icon is in use, several go to the path with a
// single common question. An empty selection or a single null key does nothing.
void TFR_Konfiguration_G_Dokumentenverwaltung01::loeschen()
{
    if (!GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return;
    }
    const QVariantList ids = cxGridDateiIconsDBTableView->selectedKeys();
    if (ids.size() == 1 && !ids.first().isNull())
        einIconLoeschen(ids.first().toInt());
    else if (ids.size() > 1)
        mehrereIconsLoeschen(ids);
}

// Returns false both when the user declines and when the deletion fails; rows are reloaded only
// after success.
bool TFR_Konfiguration_G_Dokumentenverwaltung01::einIconLoeschen(int id)
{
    // A key that could not be converted arrives as 0 and is stopped here.
    if (id <= 0)
        return false;
    db::FbTransaction *t = Daten().Transaktion();
    TLoeschOptionen o;
    // The two option sets differ in one flag: it is off after the question asked here and on
    // otherwise, so that the user is asked once in either case.
    if (ferolt::configuration::DateiIconInVerwendung(t, id)) {
        if (FrageJaNein(QStringLiteral("Dieses Icon wird schon in den Dokumenten verwendet. Möchten Sie das Icon trotzdem löschen?"))
            != ferolt::ui::ButtonYes)
            return false;
        // Asked once already; the delete routine's messages stay on, so that a failure is reported.
        LoeschOptionenSetzen(o, true, false, true, false, false);
    } else {
        LoeschOptionenSetzen(o, true, true, true, false, false);
    }
    const std::uint8_t ergebnis = DatensaetzeLoeschen(t, IconTabelle, iconBedingung(id), o);
    // A row another workstation holds fails the statement itself, which the routine does not
    // report: said here, so that a refused deletion is never silent.
    if (ergebnis == 252)
        MeldungHinweis(QStringLiteral("Ein Datensatz ist noch in Bearbeitung und kann deswegen nicht gelöscht werden."));
    // Any result other than 1 counts as not deleted, so neither the grid nor the change flag is
    // touched.
    if (ergebnis != 1)
        return false;
    iconsNeuLesen();
    Daten().DatenWurdenGeaendert = true;
    return true;
}

// Deletes the rows one by one, so a failure leaves the remaining ones unaffected. One question
// covers the whole selection, which is why question and messages of the delete routine are
// switched off and the outcome is summed up at the end.
void TFR_Konfiguration_G_Dokumentenverwaltung01::mehrereIconsLoeschen(const QVariantList &ids)
{
    if (FrageJaNein(QStringLiteral("Möchten Sie die ausgewählten Dateiicons wirklich löschen?")) != ferolt::ui::ButtonYes)
        return;
    TLoeschOptionen o;
    LoeschOptionenSetzen(o, true, false, false, false, false);
    int geloescht = 0, fehler = 0;
    // Paired with endUpdate below the loop. The loop has no early return, and one added there
    // would leave the view in its update state.
    cxGridDateiIconsDBTableView->beginUpdate();
    for (const QVariant &wert : ids) {
        bool ok = false;
        // Keys that are not a positive number are skipped and counted neither as deleted nor as
        // failed.
        const int id = wert.toString().trimmed().toInt(&ok);
        if (!ok || id <= 0)
            continue;
        if (DatensaetzeLoeschen(Daten().Transaktion(), IconTabelle, iconBedingung(id), o) == 1)
            ++geloescht;
        else
            ++fehler;
    }
    cxGridDateiIconsDBTableView->endUpdate();
    // Compares with the number selected, so skipped keys are noticed too. With 5 selected and 4
    // deleted, one failure gives the message for a single icon, while one skipped key leaves
    // fehler at 0 and gives the general message. With 3 deleted and 2 failures the number 2 is
    // named.
    if (geloescht != int(ids.size())) {
        if (fehler == 0)
            MeldungHinweis(QStringLiteral("Es konnten nicht alle Dateiicons gelöscht werden."));
        else if (fehler == 1)
            MeldungHinweis(QStringLiteral("Es konnte ein Dateiicon nicht gelöscht werden."));
        else
            MeldungHinweis(QStringLiteral("%1 Dateiicons konnten nicht gelöscht werden.").arg(fehler));
    }
    // After a partial success the rows are still reread and the change flag set, since some rows
    // are gone.
    if (geloescht > 0) {
        iconsNeuLesen();
        Daten().DatenWurdenGeaendert = true;
    }
}

// The factory creates the page with new and passes the given parent on, so the page belongs to
// that parent in Qt's object tree.
void DokumentenverwaltungSeiteRegistrieren()
{
    KonfigurationsSeiteRegistrieren(DokumentenLink, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_G_Dokumentenverwaltung01(dm, parent);
    });
}

} // namespace ferolt::configurationdialog
