/*
 * Builds configuration pages that stack several grids in groups, one group per kind of number
 * range, with a table of traits deciding whether a page shows rules or templates. The grids of a
 * page share one model over one query and differ by a fixed filter on ASSIGNED_TO. Each group's
 * buttons call the page's methods with the index of the group, which is its position in m_gruppen.
 * A successful change ends in ListeNeuLesen, which reads the query again for all grids of the page
 * and marks the configuration as changed. Column layouts are loaded while the page is built and
 * saved when it is destroyed.
 */
#include "NumberRangeListPage.h"

#include "uFO_NummernKreisNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/dialog/KonfigurationsSeiten.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigenDM.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "documents/model/uUN_NummernKreisVorlage.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::numberranges {

// Holds the entry points of the template editor. They are looked up at the moment of the click, so
// they may be filled after a page was built; while one is empty, its button does nothing.
NumberRangeTemplateEntries &nummernKreisVorlagenEintraege()
{
    static NumberRangeTemplateEntries e;
    return e;
}

namespace {

// A macro because the parts are joined as string literals at compile time, so both arguments must
// be literals themselves.
#define REGEL_INFO(WER, NEU)                                                                                                  \
    "Die Nummern für " WER " werden fortlaufend vergeben. Beim Anlegen " NEU " wird automatisch die nächste freie Nummer "  \
    "vorgeschlagen. Dieser Vorschlag kann geändert werden muss aber eindeutig sein. Es darf keine Nummer doppelt vergeben "   \
    "werden."
// Differs from REGEL_INFO by the exception for "Freie Nummer" and is used by the master data page.
#define STAMM_INFO(WER, NEU)                                                                                                  \
    "Die Nummern für " WER " werden fortlaufend vergeben. Beim Anlegen " NEU " wird automatisch die nächste freie Nummer "  \
    "vorgeschlagen (sofern nicht der Nummernkreis \"Freie Nummer\" verwendet wird). Dieser Vorschlag kann geändert werden "  \
    "muss aber eindeutig sein. Es darf keine Nummer doppelt vergeben werden."

// Filled by position in texte(), so the order of the fields and of the texts there must match.
// Mehrere holds a %1 for the number of failures.
struct Texte
{
    QString Frage, NichtAlle, Eine, Mehrere, InVerwendung;
};

// The texts are built once and live until the program ends, so callers may hold on to the
// reference.
const Texte &texte(bool vorlagen)
{
    static const Texte regeln{QStringLiteral("Möchten Sie die ausgewählten Nummernkreise wirklich löschen?"),
                              QStringLiteral("Es konnten nicht alle Nummernkreise gelöscht werden."),
                              QStringLiteral("Es konnte ein Nummernkreis nicht gelöscht werden."),
                              QStringLiteral("%1 Nummernkreise konnten nicht gelöscht werden."),
                              QStringLiteral("Dieser Nummernkreis kann nicht gelöscht werden, weil dazu schon Nummern abgespeichert wurden.")};
    static const Texte schablonen{
        QStringLiteral("Möchten Sie die ausgewählten Vorlagen wirklich löschen?"), QStringLiteral("Es konnten nicht alle Vorlagen gelöscht werden."),
        QStringLiteral("Es konnte eine Vorlage nicht gelöscht werden."), QStringLiteral("%1 Vorlagen konnten nicht gelöscht werden."),
        QStringLiteral("Diese Vorlage kann nicht gelöscht werden, weil sie schon von einem Nummernkreis verwendet wird.")};
    return vorlagen ? schablonen : regeln;
}

const QString SystemDatensatz =
    QStringLiteral("Dieser Nummernkreis kann nicht gelöscht werden, weil es sich dabei um einen Systemdatensatz handelt.");

} // namespace

// The page keeps pointers to the groups of its traits, so the traits must outlive it; being
// static, they do. The last text of a group becomes the heading of the L_KUNDE column, which is
// how suppliers get "Lieferant" there.
const NumberRangePageTraits &StammdatenSeite()
{
    static const NumberRangePageTraits t{
        "TFR_Konfiguration_G_NummernkreiseStammdaten01", false, "ActionNummernkreise", "Nummernkreise", "Nummernkreise",
        {{"dxNavBarGlobaleGruppe4GroupKunden", "Kunden", nkaKunden, STAMM_INFO("Kunden", "eines neuen Kunden"), "Kunden", "Kunde"},
         {"dxNavBarGlobaleGruppe4GroupLieferanten", "Lieferanten", nkaLieferanten,
          STAMM_INFO("Lieferanten", "eines neuen Lieferanten"), "Lieferanten", "Lieferant"},
         {"dxNavBarGlobaleGruppe4GroupProdukte", "Produkte", nkaProdukte, STAMM_INFO("Produkte", "eines neuen Produkts "),
          "Produkte", "Kunde"}}};
    return t;
}

// Title and word of a group can differ, as in "Aufträge" and "Auftraege". The word becomes part of
// object names and is read as Latin-1, so it has to do without umlauts, while titles and info
// texts are read as UTF-8.
const NumberRangePageTraits &VorgaengeSeite()
{
    static const NumberRangePageTraits t{
        "TFR_Konfiguration_G_NummernkreiseVorgaenge01", false, "ActionNummernkreise", "Nummernkreise", "Nummernkreise",
        {{"dxNavBarGlobaleGruppe5GroupAngebote", "Angebote", nkaAngebote, REGEL_INFO("Angebote", "eines neuen Angebotes"), "Angebote", "Kunde"},
         {"dxNavBarGlobaleGruppe5GroupAuftraege", "Aufträge", nkaAuftraege, REGEL_INFO("Aufträge", "eines neuen Auftrags"), "Auftraege", "Kunde"},
         {"dxNavBarGlobaleGruppe5GroupLieferscheine", "Lieferscheine", nkaLieferscheine,
          REGEL_INFO("Lieferscheine", "eines neuen Lieferscheins"), "Lieferscheine", "Kunde"},
         {"dxNavBarGlobaleGruppe5GroupRechnungen", "Rechnungen", nkaRechnungen, REGEL_INFO("Rechnungen", "einer neuen Rechnung"),
          "Rechnungen", "Kunde"},
         {"dxNavBarGlobaleGruppe5GroupMahnungen", "Mahnungen", nkaMahnungen, REGEL_INFO("Mahnungen", "einer neuen Mahnung"),
          "Mahnungen", "Kunde"},
         {"dxNavBarGlobaleGruppe5GroupGutschriften", "Gutschriften", nkaGutschriften,
          REGEL_INFO("Gutschriften", "einer neuen Gutschrift"), "Gutschriften", "Kunde"},
         {"dxNavBarGlobaleGruppe5GroupPreisanfragen", "Preisanfragen", nkaPreisanfragen,
          REGEL_INFO("Preisanfragen", "einer neuen Preisanfrage"), "Preisanfragen", "Kunde"},
         {"dxNavBarGlobaleGruppe5GroupBestellungen", "Bestellungen", nkaBestellungen,
          REGEL_INFO("Bestellungen", "einer neuen Bestellung"), "Bestellungen", "Kunde"}}};
    return t;
}

// The kinds are given as plain numbers here. Each one is used as the filter value for ASSIGNED_TO
// and is cast to TNummernKreisArt for a new template, so it must fit both. The numbers skip from 1
// to 4, so the position of a group cannot stand in for its kind.
const NumberRangePageTraits &VerwaltungSeite()
{
// KOMP serves twice, as the tail of the component name and as the word for object names. The
// contact heading stays empty because the template columns contain no L_KUNDE.
#define VORLAGE(KOMP, TITEL, ART, INFO) {"dxNavBarGlobaleGruppe3Group" KOMP, TITEL, ART, INFO, KOMP, ""}
    static const NumberRangePageTraits t{
        "TFR_Konfiguration_G_NummernkreiseVerwaltung01", true, "ActionNummernkreisVerwaltung", "NummernkreisVorlagen",
        "Nummernkreisvorlagen",
        {VORLAGE("Kunden", "Vorlagen für Kunden ", 0, "In dieser Liste stehen alle Vorlagen für Kunden-Nummernkreise."),
         VORLAGE("Lieferanten", "Vorlagen für Lieferanten", 1, "In dieser Liste stehen alle Vorlagen für Lieferanten-Nummernkreise."),
         VORLAGE("Produkte", "Vorlagen für Produkte", 4, "In dieser Liste stehen alle Vorlagen für Produkt-Nummernkreise."),
         VORLAGE("Angebote", "Vorlagen für Angebote", 5, "In dieser Liste stehen alle Vorlagen für Angebots-Nummernkreise."),
         VORLAGE("Auftraege", "Vorlagen für Aufträge", 6, "In dieser Liste stehen alle Vorlagen für Auftrags-Nummernkreise."),
         VORLAGE("Lieferscheine", "Vorlagen für Lieferscheine", 7, "In dieser Liste stehen alle Vorlagen für Lieferschein-Nummernkreise."),
         VORLAGE("Rechnungen", "Vorlagen für Rechnungen", 8, "In dieser Liste stehen alle Vorlagen für Rechnungs-Nummernkreise."),
         VORLAGE("Mahnungen", "Vorlagen für Mahnungen", 9, "In dieser Liste stehen alle Vorlagen für Mahnungs-Nummernkreise."),
         VORLAGE("Gutschriften", "Vorlagen für Gutschriften", 10, "In dieser Liste stehen alle Vorlagen für Gutschrifts-Nummernkreise."),
         VORLAGE("Bestellungen", "Vorlagen für Bestellungen", 11, "In dieser Liste stehen alle Nummernkreisvorlagen für Bestellungen."),
         VORLAGE("Preisanfragen", "Vorlagen für Preisanfragen", 12, "In dieser Liste stehen alle Nummernkreisvorlagen für Preisanfragen.")}};
#undef VORLAGE
    return t;
}

NumberRangeListPage::NumberRangeListPage(configurationdialog::TFO_KonfigurationAnzeigenDM &dm, const NumberRangePageTraits &traits,
                                         QWidget *parent)
    : ConfigurationPage(dm, QString::fromLatin1(traits.FrameKlasse), parent), m_traits(traits)
{
    GridAction = std::make_unique<TGridActionsBereitstellen>();
    m_modell = new grid::DatasetModel(this);
    // One model serves every grid of the page, so a single reread refreshes them together.
    m_modell->setDataSet(&Liste());
    struct Spalte
    {
        const char *feld, *titel;
        bool sichtbar;
    };
    // ID and ASSIGNED_TO are hidden but must stay: ID is the key that editing and deleting read
    // from the row, and ASSIGNED_TO carries the filter that separates the groups.
    static const Spalte regelSpalten[] = {{"ID", "ID", false},         {"RULE_LABEL", "Name", true}, {"DEFAULT_RULE", "Standard", true},
                                          {"L_SACHBEARBEITER", "Sachbearbeiter", true}, {"L_KUNDE", "Kunde", true}, {"ASSIGNED_TO", "", false}};
    // The field names are handed on as they stand, so their spelling has to match the dataset.
    static const Spalte vorlagenSpalten[] = {
        {"ID", "ID", false},           {"PART1_LABEL", "Teil 1", true}, {"PART2_LABEL", "Teil 2", true}, {"PART3_LABEL", "Teil 3", true},
        {"PART4_LABEL", "Teil 4", true}, {"PART5_LABEL", "Teil 5", true}, {"SEPERATOR1", "Trennz. 1", true},
        {"SEPERATOR2", "Trennz. 2", true}, {"SEPERATOR3", "Trennz. 3", true}, {"SEPERATOR4", "Trennz. 4", true},
        {"ASSIGNED_TO", "", false}};
    for (const NumberRangeGroup &g : traits.Gruppen) {
        // Taken before the group is appended, so it equals the group's later position. The
        // connections below capture this number rather than the local entry, which is gone after
        // this pass, or a reference, which growth of the list could invalidate.
        const int index = int(m_gruppen.size());
        Gruppe gruppe;
        gruppe.Daten = &g;
        auto *inhalt = new QWidget;
        auto *l = new QVBoxLayout(inhalt);
        auto *info = new QLabel(QString::fromUtf8(g.Info), inhalt);
        info->setWordWrap(true);
        l->addWidget(info);
        gruppe.Grid = new grid::GridControl(inhalt);
        const QString wort = QString::fromLatin1(g.Wort);
        // For example cxGridNummernkreiseKunden. MenuAufbauen looks for GridWort in this name and
        // adds no entries without it.
        gruppe.Grid->setObjectName(QStringLiteral("cxGrid%1%2").arg(QLatin1String(traits.GridWort), wort));
        gruppe.Grid->setMinimumHeight(160);
        gruppe.View = gruppe.Grid->addView(grid::ViewKind::DBTable, gruppe.Grid->objectName() + QStringLiteral("DBTableView"));
        gruppe.View->setKeyFieldName(QStringLiteral("ID"));
        // The two column tables differ in length, six and eleven entries, so the loop runs over a
        // pair of pointers.
        const Spalte *anfang = traits.Vorlagen ? std::begin(vorlagenSpalten) : std::begin(regelSpalten);
        const Spalte *ende = traits.Vorlagen ? std::end(vorlagenSpalten) : std::end(regelSpalten);
        for (const Spalte *s = anfang; s != ende; ++s) {
            QString titel = QString::fromUtf8(s->titel);
            if (QLatin1String(s->feld) == QLatin1String("L_KUNDE"))
                titel = QString::fromUtf8(g.KontaktTitel);
            grid::GridColumn *c = gruppe.View->addColumn(gruppe.View->name() + QLatin1String(s->feld), QLatin1String(s->feld), titel);
            c->setVisible(s->sichtbar);
            // Hidden columns are kept out of the customization as well, so the user cannot bring
            // up the technical fields.
            c->setVisibleForCustomization(s->sichtbar);
            if (QLatin1String(s->feld) == QLatin1String("DEFAULT_RULE"))
                c->setEditorKind(grid::EditorKind::CheckBox);
        }
        gruppe.View->setDataModel(m_modell);
        gruppe.View->setGroupByBox(false);
        gruppe.View->setColumnFiltering(false);
        gruppe.View->setColumnAutoWidth(true);
        gruppe.View->setFilterRowVisible(false);
        // The shared list, shown through the kind's own filter.
        gruppe.View->setFilterValue(gruppe.View->columnByFieldName(QStringLiteral("ASSIGNED_TO")), g.Art);
        l->addWidget(gruppe.Grid, 1);
        auto *knoepfe = new QHBoxLayout;
        knoepfe->addStretch(1);
        const QString praefix = QLatin1String(traits.AktionsPraefix) + wort;
        // Creates an action with its button and ties both to one method of the page. The outer
        // captures are references that hold only during this pass; the connections inside copy
        // what they need later.
        auto aktion = [&](const QString &titel, const char *name, void (NumberRangeListPage::*ziel)(int)) {
            auto *a = new QAction(titel, this);
            a->setObjectName(praefix + QLatin1String(name));
            auto *b = new QPushButton(titel, inhalt);
            // Cuts off the six letters of "Action": ActionNummernkreiseKundenNeu gives
            // ButtonNummernkreiseKundenNeu. Every AktionsPraefix therefore has to begin with that
            // word.
            b->setObjectName(QStringLiteral("Button") + a->objectName().mid(6));
            connect(b, &QPushButton::clicked, a, &QAction::trigger);
            // A QPushButton cannot adopt an action as a QToolButton can, so its enabled state is
            // carried over by hand.
            connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
            connect(a, &QAction::triggered, this, [this, index, ziel] { (this->*ziel)(index); });
            knoepfe->addWidget(b);
            return a;
        };
        gruppe.Neu = aktion(QStringLiteral("Neu..."), "Neu", &NumberRangeListPage::NeuAusfuehren);
        gruppe.Bearbeiten = aktion(QStringLiteral("Bearbeiten..."), "Bearbeiten", &NumberRangeListPage::BearbeitenAusfuehren);
        gruppe.Loeschen = aktion(QStringLiteral("Löschen"), "Loeschen", &NumberRangeListPage::LoeschenAusfuehren);
        l->addLayout(knoepfe);
        auto *menu = new QMenu(this);
        gruppe.Grid->setPopupMenu(menu);
        // The menu is filled anew each time it opens, because the object that supplies its entries
        // is shared by the groups.
        connect(menu, &QMenu::aboutToShow, this, [this, index, menu] { MenuAufbauen(index, menu); });
        connect(gruppe.View, &grid::GridView::rowsChanged, this, [this, index] { AktionenNachDaten(index); });
        connect(gruppe.View->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, index] { AktionenNachAuswahl(index); });
        connect(gruppe.Grid, &grid::GridControl::rowDoubleClicked, this, [this, index](int row) {
            // Rows that hold no record are passed over. Going through the action means a double
            // click does nothing while editing is disabled.
            if (m_gruppen[index].View->rowKind(row) == grid::RowKind::Data)
                m_gruppen[index].Bearbeiten->trigger();
        });
        GruppeHinzufuegen(QString::fromLatin1(g.Komponente), QString::fromUtf8(g.Titel), inhalt, -1);
        // Appended before sorting and layout are set up: a row or selection signal reads
        // m_gruppen[index], so the entry has to exist before one arrives.
        m_gruppen.append(gruppe);
        GridServerSortierungEinrichten(gruppe.Grid, QString());
        // Columns, order and sorting as this user left them.
        FormGridLayoutLaden(this, gruppe.Grid);
    }
    // Only rules have the columns L_SACHBEARBEITER and L_KUNDE, so only their pages need these two
    // queries. They are opened before the list and left alone when already open.
    if (!traits.Vorlagen) {
        if (!dm.IBOQuerySachbearbeiter().isOpen())
            dm.IBOQuerySachbearbeiter().open();
        if (!dm.IBOQueryBAS_CONTACTS().isOpen())
            dm.IBOQueryBAS_CONTACTS().open();
    }
    // The query belongs to the data module and is shared by both rule pages, so it may be open
    // already. It is then read again instead of opened.
    if (!Liste().isOpen())
        m_modell->open();
    else
        m_modell->reread();
    // Gives the buttons their first state without relying on a signal having come in during the
    // setup.
    for (int i = 0; i < m_gruppen.size(); ++i)
        AktionenNachDaten(i);
    if (Gruppen().size() > 0)
        ConfigurationPage::Gruppen()->expandGroup(0);
}

// The layouts are saved in the destructor body because the grids still exist here; Qt deletes the
// child widgets later, in the base class destructor.
NumberRangeListPage::~NumberRangeListPage()
{
    for (const Gruppe &g : std::as_const(m_gruppen))
        FormGridLayoutSpeichern(this, g.Grid);
}

db::FbQuery &NumberRangeListPage::Liste() const
{
    return m_traits.Vorlagen ? Daten().IBOQuerySUP_NUMERATION_TEMPLATES() : Daten().IBOQuerySUP_NUMERATION_RULES();
}

// Gives -1 when the page has no group of that kind, for instance for nkaAngebote on the master
// data page.
int NumberRangeListPage::GruppeZuArt(int Art) const
{
    for (int i = 0; i < m_gruppen.size(); ++i)
        if (m_gruppen[i].Daten->Art == Art)
            return i;
    return -1;
}

// Returns 0 when there is no usable record. Built-in records have negative IDs, so callers must
// compare with 0 and not take every value below 1 as missing.
std::int32_t NumberRangeListPage::AktuelleID(int Gruppe) const
{
    // value() gives a default entry for an index out of range, and the null check turns that into
    // 0 as well.
    const grid::GridView *v = m_gruppen.value(Gruppe).View;
    if (!v)
        return 0;
    const int row = v->focusedRowIndex();
    if (row < 0 || v->rowKind(row) != grid::RowKind::Data)
        return 0;
    return v->value(row, v->columnByFieldName(QStringLiteral("ID"))).toInt();
}

// Shows the message about the missing right itself, so callers simply return. New, edit and delete
// ask here first, before anything is opened or changed.
bool NumberRangeListPage::RechtVorhanden() const
{
    if (configurationdialog::GlobalesRechtErteilt())
        return true;
    MeldungFehlendeRechte();
    return false;
}

// Called after a change that went through. Closing and opening runs the query again, so records
// written by the editors appear in every group of the page.
void NumberRangeListPage::ListeNeuLesen()
{
    Liste().close();
    m_modell->open();
    Daten().DatenWurdenGeaendert = true;
}

void NumberRangeListPage::NeuAusfuehren(int Gruppe)
{
    if (!RechtVorhanden())
        return;
    const auto art = TNummernKreisArt(m_gruppen[Gruppe].Daten->Art);
    db::FbTransaction *t = Daten().Transaktion();
    if (m_traits.Vorlagen) {
        const auto &neu = nummernKreisVorlagenEintraege().NummernKreisVorlageNeuAnlegen;
        if (neu && neu(t, art) == 0)
            ListeNeuLesen();
        return;
    }
    if (NummernKreisNeuAnlegen(t, art) >= 1)
        ListeNeuLesen();
}

void NumberRangeListPage::BearbeitenAusfuehren(int Gruppe)
{
    if (!RechtVorhanden())
        return;
    const std::int32_t id = AktuelleID(Gruppe);
    // No record has the focus, so there is nothing to open.
    if (id == 0)
        return;
    db::FbTransaction *t = Daten().Transaktion();
    if (m_traits.Vorlagen) {
        const auto &bearbeiten = nummernKreisVorlagenEintraege().NummernKreisVorlageBearbeiten;
        if (bearbeiten && bearbeiten(t, id) >= 1)
            ListeNeuLesen();
        return;
    }
    // For a built-in rule the result is negative even after a successful edit. Editing -102 with
    // result -102 reads the list again, while a negative result for rule 7 leaves it as it is.
    const int ergebnis = NummernKreisBearbeiten(t, id);
    // The built-in rules of the master data (-104 to -100) give their own ID back.
    if (ergebnis >= 1 || (ergebnis == id && id <= -100 && id >= -104))
        ListeNeuLesen();
}

// A template is looked up by its ID alone, a rule together with the kind of its group.
bool NumberRangeListPage::InVerwendung(int Gruppe, std::int32_t ID) const
{
    db::FbTransaction *t = Daten().Transaktion();
    return m_traits.Vorlagen ? documents::IstNummernKreisVorlageInVerwendung(t, ID)
                             : documents::IstNummernKreisInVerwendung(t, ID, m_gruppen[Gruppe].Daten->Art);
}

// One selected record and several take different paths: the single one gets a message that names
// the reason, several get one question before and one summary after. With nothing selected,
// nothing happens.
void NumberRangeListPage::LoeschenAusfuehren(int Gruppe)
{
    if (!RechtVorhanden())
        return;
    const int ausgewaehlt = m_gruppen[Gruppe].View->selectedRecordCount();
    if (ausgewaehlt == 1) {
        const std::int32_t id = AktuelleID(Gruppe);
        if (id != 0)
            Einzelloeschen(Gruppe, id);
    } else if (ausgewaehlt >= 2) {
        Mehrfachloeschen(Gruppe);
    }
}

void NumberRangeListPage::Einzelloeschen(int Gruppe, std::int32_t ID)
{
    const QString tabelle = m_traits.Vorlagen ? QStringLiteral("SUP_NUMERATION_TEMPLATES") : QStringLiteral("SUP_NUMERATION_RULES");
    // Records with an ID of 0 or below are built in and are never deleted. For a rule the user is
    // told so; for a template the call ends without a message.
    if (ID <= 0) {
        if (!m_traits.Vorlagen)
            MeldungHinweis(SystemDatensatz);
        return;
    }
    // Checked before the deletion, so that the user learns the actual reason instead of a general
    // failure.
    if (InVerwendung(Gruppe, ID)) {
        MeldungHinweis(texte(m_traits.Vorlagen).InVerwendung);
        return;
    }
    TLoeschOptionen o;
    LoeschOptionenSetzen(o, false, true, true, false, false);
    // Only a result of 1 counts as deleted; anything else leaves list and change flag untouched.
    if (DatensaetzeLoeschen(Daten().Transaktion(), tabelle, QStringLiteral("ID = %1").arg(ID), o) == 1)
        ListeNeuLesen();
}

// Asks once for the whole selection, then deletes record by record. A record that cannot be
// deleted does not stop the others.
void NumberRangeListPage::Mehrfachloeschen(int Gruppe)
{
    const Texte &t = texte(m_traits.Vorlagen);
    if (FrageJaNein(t.Frage) != ferolt::ui::ButtonYes)
        return;
    const QString tabelle = m_traits.Vorlagen ? QStringLiteral("SUP_NUMERATION_TEMPLATES") : QStringLiteral("SUP_NUMERATION_RULES");
    grid::GridView *v = m_gruppen[Gruppe].View;
    grid::GridColumn *idSpalte = v->columnByFieldName(QStringLiteral("ID"));
    TLoeschOptionen o;
    LoeschOptionenSetzen(o, false, false, false, false, false);
    int geloescht = 0, fehler = 0;
    // The row numbers are collected before the first deletion and stay usable because the list is
    // read again only after the loop.
    const QVector<int> zeilen = v->selectedRowIndexes();
    v->beginUpdate();
    for (int row : zeilen) {
        bool zahl = false;
        const std::int32_t id = v->value(row, idSpalte).toInt(&zahl);
        // Rows without a numeric ID and built-in records are passed over. They count neither as
        // deleted nor as failed, yet the comparison after the loop still notices them.
        if (!zahl || id <= 0)
            continue;
        if (InVerwendung(Gruppe, id))
            ++fehler;
        else if (DatensaetzeLoeschen(Daten().Transaktion(), tabelle, QStringLiteral("ID = %1").arg(id), o) == 1)
            ++geloescht;
        else
            ++fehler;
    }
    v->endUpdate();
    // With five rows selected, one of them built in and four deleted, there are no failures and
    // the text is NichtAlle. If two of those four are in use instead, two are deleted and Mehrere
    // reports 2; exactly one failure gives Eine.
    if (geloescht != zeilen.size())
        MeldungHinweis(fehler == 0 ? t.NichtAlle : fehler == 1 ? t.Eine : t.Mehrere.arg(fehler));
    // A partial success also has to be shown, so a single deleted record is enough for rereading.
    if (geloescht > 0)
        ListeNeuLesen();
}

// Runs for each change of the rows and once at the end of the constructor. An empty group leaves
// only "Neu..." enabled.
void NumberRangeListPage::AktionenNachDaten(int Gruppe)
{
    const auto &g = m_gruppen[Gruppe];
    const bool zeilen = g.View->recordCount() > 0;
    g.Bearbeiten->setEnabled(zeilen);
    g.Loeschen->setEnabled(zeilen);
}

// Editing needs exactly one record. Deleting is not touched here because it also works on several.
void NumberRangeListPage::AktionenNachAuswahl(int Gruppe)
{
    const auto &g = m_gruppen[Gruppe];
    g.Bearbeiten->setEnabled(g.View->selectedRecordCount() == 1);
}

void NumberRangeListPage::MenuAufbauen(int Gruppe, QMenu *menu)
{
    // The same menu object is used at each opening, so the entries of the last time have to go
    // first.
    menu->clear();
    grid::GridControl *grid = m_gruppen[Gruppe].Grid;
    if (!grid->objectName().contains(QLatin1String(m_traits.GridWort)))
        return;
    // One GridAction serves every group of the page. It must be pointed at this grid and this menu
    // before the entries are added, otherwise they would act on the group opened before.
    GridAction->AktualisiereGridZeiger(grid, QString::fromLatin1(m_traits.ExportName), daKeineAngabe);
    GridAction->gabPopupMenu = menu;
    TGridDruckOptionen &d = GridAction->gabDruckOptionen;
    d.DruckOptionenAnzeigen = true;
    d.SeitenAusrichtung = poLandscape;
    d.PDFNachErzeugungAnzeigen = true;
    // Switched off explicitly, since the print options live in the shared object and would keep
    // earlier values.
    d.SeitenVorschauAnzeigen = d.PDFOptionsDialogAnzeigen = d.FilterLeisteAnzeigen = d.AufSeiteEinpassen = false;
    d.FooterAnzeigen = d.GruppenFooterAnzeigen = false;
    TGridActionsAnsichtsOptionen o;
    // Starts from nothing, so that only the entries named below appear in the menu.
    AnsichtsOptionenAlleDeaktivieren(o);
    o.SpaltenBreiteOptimieren = o.AutomatischeSpaltenBreite = o.TrennLinien = true;
    o.Drucken = o.ExcelExport = o.PDFExport = true;
    GridAction->ErgaenzeMenuEintraege(o);
}

// The factories capture nothing and fetch their traits when they are called, so registering builds
// neither a page nor its texts. The three pages share one class and differ by their traits alone.
void NummernkreisSeitenRegistrieren()
{
    using configurationdialog::ConfigurationPage;
    using configurationdialog::TFO_KonfigurationAnzeigenDM;
    configurationdialog::KonfigurationsSeiteRegistrieren(4, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new NumberRangeListPage(dm, StammdatenSeite(), parent);
    });
    configurationdialog::KonfigurationsSeiteRegistrieren(5, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new NumberRangeListPage(dm, VorgaengeSeite(), parent);
    });
    configurationdialog::KonfigurationsSeiteRegistrieren(8, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new NumberRangeListPage(dm, VerwaltungSeite(), parent);
    });
}

} // namespace ferolt::numberranges
