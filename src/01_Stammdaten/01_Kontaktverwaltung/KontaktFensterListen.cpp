// The contact editor's lists of persons, addresses and bank accounts: filled from the window's
// data sets, with new, edit and delete through their own editors.

#include "uFO_KontakteNeuBearbeiten01.h"

#include "AnschriftZuordnung.h"
#include "EditorSupport.h"
#include "uFO_AdresseNeuBearbeiten01.h"
#include "uFO_AnsprechpartnerNeuBearbeiten01.h"
#include "uFO_KontakteNeuBearbeitenDM.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QGroupBox>
#include <QItemSelectionModel>
#include <QListWidget>
#include <QMenu>

namespace ferolt::contacts {

namespace {

// The row of the list whose item carries the ID becomes the current one; false when none does.
bool zeileWaehlen(QListWidget *Liste, int ID)
{
    // The test for a positive ID stands in the loop condition, so 0 or less never looks at a row
    // and returns false. anschriftenFuellen relies on this: it passes 0 when the list had no
    // current item before.
    for (int i = 0; ID > 0 && i < Liste->count(); ++i)
        if (Liste->item(i)->data(Qt::UserRole).toInt() == ID) {
            Liste->setCurrentRow(i);
            return true;
        }
    return false;
}

} // namespace

// The columns are added before the data set is attached, and the grouping comes last because it
// needs the responsibility column. The double-click handler reads
// m_ActionAnsprechpartnerBearbeiten only when it runs, so that action need not exist yet while the
// grid is built.
void TFO_KontakteNeuBearbeiten01::personenGridAufbauen(QWidget *Eltern)
{
    m_GridAnsprechpartner = new grid::GridControl(Eltern);
    m_GridAnsprechpartner->setObjectName(QStringLiteral("cxGridAnsprechpartner"));
    grid::GridView *v = m_GridAnsprechpartner->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridAnsprechpartnerDBTableView"));
    m_GridAnsprechpartnerView = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    m_personenModell = new grid::DatasetModel(this);
    m_personenModell->setKeyFieldName(QStringLiteral("ID"));
    // The two flags are "shown at first" and "can be chosen by the user". BIRTHDAY, PHONE2 and
    // EMAIL2 start hidden but can be brought in; RESPONSIBILITY, ID and AUTOCREATED are neither.
    // The ID column must stay in the table although nobody sees it: fokussiertePerson and
    // ausgewaehltePersonen read the key through it.
    const struct
    {
        const char *feld, *titel;
        bool sichtbar, waehlbar;
    } spalten[] = {{"SALUTATION", "Anrede", true, true},      {"TITLE", "Titel", true, true},
                   {"NAME1", "Nachname", true, true},         {"NAME2", "Vorname", true, true},
                   {"FIRM_POSITION", "Position", true, true}, {"PHONE1", "Telefon 1", true, true},
                   {"MOBILE", "Handy", true, true},           {"FAX", "Fax", true, true},
                   {"EMAIL1", "E-Mail 1", true, true},        {"BIRTHDAY", "Geburtstag", false, true},
                   {"PHONE2", "Telefon 2", false, true},      {"EMAIL2", "E-Mail 2", false, true},
                   {"RESPONSIBILITY", "Zuständigkeit", false, false}, {"ID", "ID", false, false},
                   {"AUTOCREATED", "AUTOCREATED", false, false}};
    for (const auto &s : spalten) {
        // The titles go through fromUtf8 because one of them holds an umlaut; the field names are
        // plain ASCII, so QLatin1String is enough for them.
        grid::GridColumn *c = v->addColumn(v->name() + QLatin1String(s.feld), QLatin1String(s.feld), QString::fromUtf8(s.titel));
        c->setVisible(s.sichtbar);
        c->setVisibleForCustomization(s.waehlbar);
    }
    // The responsibilities by their names, as the person's editor lists them.
    grid::GridColumn *zustaendigkeit = v->columnByFieldName(QStringLiteral("RESPONSIBILITY"));
    zustaendigkeit->setEditorKind(grid::EditorKind::ImageComboBox);
    // The position in the array is the stored RESPONSIBILITY value. 0 and 1 share the text for all
    // areas, 2 is deliveries, 3 invoices and 4 marketing. StandardAnsprechpartnerVorbelegen counts
    // on the same numbers, so the order must not change.
    static const char *const bereiche[] = {"Bereichsübergreifend", "Bereichsübergreifend", "Lieferungen", "Rechnungen", "Mailing / Marketing"};
    for (int z = 0; z <= 4; ++z)
        zustaendigkeit->editor().imageItems << grid::ImageComboItem{z, -1, QString::fromUtf8(bereiche[z])};
    m_personenModell->setDataSet(m_dm.IBOQueryAnsprechpartner.get());
    v->setDataModel(m_personenModell);
    // From here on the view mixes group header rows with person rows. A row index alone therefore
    // says nothing about a person: code that takes one has to ask rowKind for Data first, as the
    // handler below does.
    v->groupBy(zustaendigkeit);
    connect(m_GridAnsprechpartner, &grid::GridControl::rowDoubleClicked, this, [this](int zeile) {
        if (m_GridAnsprechpartnerView->rowKind(zeile) == grid::RowKind::Data)
            m_ActionAnsprechpartnerBearbeiten->trigger();
    });
    // Both signals are needed. The edit action depends on how many persons are selected, and when
    // none is, ausgewaehltePersonen falls back to the focused row, so a mere change of focus can
    // matter too.
    connect(v, &grid::GridView::focusChanged, this, [this] { personenAktionenAktualisieren(); });
    connect(v->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { personenAktionenAktualisieren(); });
}

// The fixed actions and a separator are put in once; the view options are appended each time the
// menu is about to show. Anpassen is kept in the connection by copy, so whatever it refers to has
// to live as long as the menu.
QMenu *TFO_KontakteNeuBearbeiten01::gridMenueAufbauen(
    grid::GridControl *Grid, const QString &Ueberschrift, const QList<QAction *> &Aktionen,
    const std::function<void(TGridActionsAnsichtsOptionen &, TGridDruckOptionen &)> &Anpassen)
{
    auto *m = new QMenu(this);
    m->addActions(Aktionen);
    m->addSeparator();
    Grid->setPopupMenu(m);
    // One helper object, made at the first call, serves each menu built here. It keeps the grid,
    // menu and print options of the last opening, which is why the handler below sets all of these
    // again before it asks for entries.
    if (!m_gridAktionen)
        m_gridAktionen = std::make_unique<TGridActionsBereitstellen>();
    // The view options are made anew each time (they show the grid's state); they replace the
    // submenu of the last time.
    connect(m, &QMenu::aboutToShow, this, [this, m, Grid, Ueberschrift, Anpassen] {
        m_gridAktionen->AktualisiereGridZeiger(Grid, Ueberschrift + QLatin1Char(' ') + m_dm.UeberschriftZusatzZusammensetzen(),
                                               daKeineAngabe);
        m_gridAktionen->gabPopupMenu = m;
        m_gridAktionen->gabDruckOptionen = {};
        EditorGridDruckOptionenSetzen(m_gridAktionen->gabDruckOptionen);
        // The order matters: first everything is switched on, then the filter row is switched off,
        // and only then does Anpassen run. The caller's function thus has the last word and may
        // even turn the filter row on again, before the entries are made from the result.
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        o.FilterZeile = false;
        Anpassen(o, m_gridAktionen->gabDruckOptionen);
        m_gridAktionen->ErgaenzeMenuEintraege(o);
    });
    return m;
}

// Gives 0 when there is no view yet, when no row has the focus, or when the focus is on a group
// header. Callers treat 0 as "no person", so it must not be handed on as an ID.
int TFO_KontakteNeuBearbeiten01::fokussiertePerson() const
{
    grid::GridView *v = m_GridAnsprechpartnerView;
    const int zeile = v ? v->focusedRowIndex() : -1;
    return zeile >= 0 && v->rowKind(zeile) == grid::RowKind::Data ? v->value(zeile, v->columnByFieldName(QStringLiteral("ID"))).toInt() : 0;
}

// The selection delivers record indexes, not row indexes, hence recordValue instead of value. With
// three persons selected the result holds three IDs; with none selected and the focus on person 17
// it is just 17; with the focus on a group header it is empty.
QVector<int> TFO_KontakteNeuBearbeiten01::ausgewaehltePersonen() const
{
    QVector<int> ids;
    grid::GridView *v = m_GridAnsprechpartnerView;
    for (int r : v->selectedRecordIndexes())
        if (const int id = v->recordValue(r, v->columnByFieldName(QStringLiteral("ID"))).toInt(); id > 0)
            ids << id;
    if (ids.isEmpty() && fokussiertePerson() > 0)
        ids << fokussiertePerson();
    return ids;
}

// An ID of 0 or less gives false without touching the focus. personenFuellen uses that answer to
// fall back to the first person.
bool TFO_KontakteNeuBearbeiten01::personWaehlen(int PersonID)
{
    return PersonID > 0 && m_GridAnsprechpartnerView->locateKey(PersonID);
}

void TFO_KontakteNeuBearbeiten01::personenAktionenAktualisieren()
{
    // The delete action is made later, in personenAnschriftenErgaenzen. Focus or selection signals
    // that come before then end here instead of reaching a null pointer.
    if (!m_ActionAnsprechpartnerLoeschen)
        return;
    const bool zeilen = m_GridAnsprechpartnerView->recordCount() > 0;
    // Two persons or more selected: edit works on one only.
    m_ActionAnsprechpartnerBearbeiten->setEnabled(zeilen && ausgewaehltePersonen().size() <= 1);
    // Write protection switches off delete but not edit. The person's editor can still be opened
    // then, and personBearbeiten counts its result as not saved.
    m_ActionAnsprechpartnerLoeschen->setEnabled(zeilen && !m_dm.SchreibschutzAktiv);
}

void TFO_KontakteNeuBearbeiten01::personenFuellen()
{
    // The person is remembered by ID and not by row, because rereading can move, add or remove
    // rows. This has to happen before the reread.
    const int vorher = fokussiertePerson();
    grid::GridView *v = m_GridAnsprechpartnerView;
    if (m_dm.IBOQueryAnsprechpartner->isOpen())
        m_personenModell->reread();
    // The groups are opened before a person is looked for. With the view grouped, the first row is
    // a header, so the fallback loop below walks on to the first row of kind Data instead of
    // taking row 0.
    v->expandAll();
    // The person worked on stays the current one; the first only when it is gone.
    if (!personWaehlen(vorher))
        for (int zeile = 0; zeile < v->rowCount(); ++zeile)
            if (v->rowKind(zeile) == grid::RowKind::Data) {
                v->setFocusedRowIndex(zeile);
                break;
            }
    personenAktionenAktualisieren();
}

void TFO_KontakteNeuBearbeiten01::anschriftenFuellen()
{
    // The ID is copied out before clear(), which deletes the items. 0 stands for "nothing was
    // current" and later leads to the first row.
    const int vorher = m_ListeAnschriften->currentItem() ? m_ListeAnschriften->currentItem()->data(Qt::UserRole).toInt() : 0;
    // The list is emptied before the data set is checked, so a closed data set leaves an empty
    // list and not the rows of an earlier fill.
    m_ListeAnschriften->clear();
    db::FbQuery &a = *m_dm.IBOQueryAlleAnschriften;
    if (!a.isOpen())
        return;
    const int haupt = m_dm.IBOQueryKontakte->field(QStringLiteral("MAIN_ADDRESSID")).asInteger();
    const int gruppe = AufgeklappteGruppeErmitteln();
    for (a.first(); !a.eof(); a.next()) {
        const int id = a.field(QStringLiteral("ID")).asInteger();
        // The main address is edited on the base-data tab; an open group shows only its kinds.
        const int art = a.field(QStringLiteral("ADDRESS_KIND")).asInteger();
        // An address kind is one higher than the number of its group, and kind 1 fits each group.
        // With group 1 open, kinds 1 and 2 are listed; with group 2 open, kinds 1 and 3; with no
        // group open, all kinds.
        if (id == haupt || (gruppe != agKeine && art != 1 && art != gruppe + 1))
            continue;
        // Empty parts are left out together with their comma. With no company name, the street
        // "Ring 5", no postcode and the place "Ulm", the row reads "Ring 5, Ulm".
        QString zeile = spaltenText(a, "COMPANYNAME1");
        for (const char *f : {"STREET", "ZIPCODE", "CITY"})
            if (!spaltenText(a, f).isEmpty())
                zeile += (zeile.isEmpty() ? QString() : QStringLiteral(", ")) + spaltenText(a, f);
        if (id == haupt)
            zeile += QStringLiteral(" (Hauptanschrift)");
        // Given the list as parent, the item appends itself and belongs to the list. It carries
        // the ID, the kind and the person under three consecutive roles; the edit, assign and
        // delete handlers read them from there, so the roles must stay in step with those places.
        auto *item = new QListWidgetItem(zeile, m_ListeAnschriften);
        item->setData(Qt::UserRole, id);
        item->setData(Qt::UserRole + 1, a.field(QStringLiteral("ADDRESS_KIND")).asInteger());
        item->setData(Qt::UserRole + 2, a.field(QStringLiteral("PERSONID")).asInteger());
    }
    m_ActionAdresseBearbeiten->setEnabled(m_ListeAnschriften->count() > 0);
    // The address worked on stays the current one; the first only when it is gone.
    if (m_ListeAnschriften->count() > 0 && !zeileWaehlen(m_ListeAnschriften, vorher))
        m_ListeAnschriften->setCurrentRow(0);
    m_GroupBoxAlleAnschriften->setTitle(gruppe == agLieferung   ? QStringLiteral("Alle bereichsübergreifende und Lieferanschriften")
                                      : gruppe == agRechnung  ? QStringLiteral("Alle bereichsübergreifende und Rechnungsanschriften")
                                      : gruppe == agMarketing ? QStringLiteral("Alle bereichsübergreifende und Marketinganschriften")
                                                              : QStringLiteral("Alle verfügbare Anschriften"));
    // The buttons depend on the open group and on write protection as well as on the current row.
    // They are refreshed here by an explicit call because currentRowChanged is not sent when only
    // those other things changed.
    anschriftenAktionenAktualisieren();
}

// Runs after an editor whether or not anything was stored, and also when the editor was not opened
// at all. The data sets are refreshed first, since the fill methods only read what these hold; a
// closed data set is skipped and stays closed.
void TFO_KontakteNeuBearbeiten01::nachUntereditor()
{
    for (db::FbQuery *q : {m_dm.IBOQueryAnsprechpartner.get(), m_dm.IBOQueryAlleAnschriften.get()})
        if (q->isOpen())
            q->refresh();
    personenFuellen();
    anschriftenFuellen();
    SprachabhaengigeListenAktualisieren();
}

void TFO_KontakteNeuBearbeiten01::hauptansprechpartnerNeuEinlesen()
{
    // The person's editor wrote the row in the transaction: the window's older copy of it would
    // be posted back over it with the next save.
    db::FbQuery &p = *m_dm.IBOQueryHauptansprechpartner;
    // An open edit has to be dropped before the refresh. Whatever the window still held unsaved in
    // this row is lost here, so call this only after the editor has stored the person, as
    // personBearbeiten does.
    if (p.isEditing())
        p.cancel();
    p.refresh();
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    // For a contact of kind 1 the contact row carries the person's salutation, title and names
    // itself, so they are copied over. An empty person data set copies nothing, which keeps the
    // names already in the contact row.
    if (k.field(QStringLiteral("CONTACTKIND")).asInteger() == 1 && !p.isEmpty())
        for (const char *f : {"SALUTATION", "TITLE", "NAME1", "NAME2"}) {
            // Both sides are trimmed before they are compared, so trailing blanks do not count as
            // a difference. Without a real change the contact row is not put into edit mode for
            // this column.
            const QString neu = spaltenText(p, f).trimmed();
            if (neu != spaltenText(k, f).trimmed()) {
                inBearbeitung(k);
                setzeOderLeere(k, f, neu);
            }
        }
    // The rows changed in the data sets and not through the input fields, so both bindings have to
    // show them anew. The preview of the main address follows last.
    for (ferolt::ui::FieldBinding *b : {m_kontakt.get(), m_person.get()})
        b->refresh();
    anschriftVorschauZeigen(m_VorschauHauptanschrift, hauptanschriftLesen());
}

void TFO_KontakteNeuBearbeiten01::personNeu()
{
    // The flag keeps a second trigger out while an editor is open. It is set only after the rights
    // check has passed, and each path after that reaches the reset at the end of the method. The
    // four right names belong to the four groups of contacts.
    if (priv_AnsprechpartnerAktionWirdAusgefuehrt || m_dm.SchreibschutzAktiv
        || !rechtFuerAktion("xKunden_Ansprechpartner_Neu", "xLieferanten_Ansprechpartner_Neu", "xInteressenten_Ansprechpartner_Neu",
                            "xAllgemeineKontakte_Ansprechpartner_Neu"))
        return;
    priv_AnsprechpartnerAktionWirdAusgefuehrt = true;
    // The editor opens only when tabVerlassen agrees. It works in the same transaction as the
    // window, so input still pending in the window has to be dealt with before. If the tab is not
    // left, -2 stands for the result and is handled like a cancelled editor, because only values
    // above 0 count.
    const int neu = tabVerlassen() ? AnsprechpartnerNeu(m_dm.ZuVerwendendeTransaktion, m_dm.KontaktID(),
                                                        IntZuKontaktArt(m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger()),
                                                        std::uint8_t(priv_AktuelleSprache), 255)
                                   : -2;
    nachUntereditor();
    if (neu > 0) {
        m_dm.DatenWurdenGeaendert = true;
        personWaehlen(neu);
        // The lists must be filled before the preset: StandardAnsprechpartnerVorbelegen decides by
        // the number of entries in the list and would otherwise count the state without the new
        // person.
        StandardAnsprechpartnerListenFuellen();
        StandardAnsprechpartnerVorbelegen(neu);
    }
    priv_AnsprechpartnerAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::personBearbeiten()
{
    const int id = fokussiertePerson();
    if (priv_AnsprechpartnerAktionWirdAusgefuehrt || id <= 0
        || !rechtFuerAktion("xKunden_Ansprechpartner_Bearbeiten", "xLieferanten_Ansprechpartner_Bearbeiten",
                            "xInteressenten_Ansprechpartner_Bearbeiten", "xAllgemeineKontakte_Ansprechpartner_Bearbeiten"))
        return;
    priv_AnsprechpartnerAktionWirdAusgefuehrt = true;
    // An automatically made person keeps its responsibility.
    bool aenderbar = true;
    // The responsibility from before the edit is kept here, since the data set is refreshed
    // afterwards. Comparing the two values later shows whether the person moved to another area.
    int zustaendigkeit = 0;
    db::FbQuery &p = *m_dm.IBOQueryAnsprechpartner;
    if (p.locate(QStringLiteral("ID"), id)) {
        // AUTOCREATED holds -1 for true. Such a person gives false here, and the editor is told
        // not to offer a change; a person not found in the data set stays changeable.
        aenderbar = p.field(QStringLiteral("AUTOCREATED")).asInteger() != -1;
        zustaendigkeit = p.field(QStringLiteral("RESPONSIBILITY")).asInteger();
    }
    // The conditions are evaluated from left to right: a refused tab change means the editor is
    // never called. The write protection is tested last, so the editor still opens under it but
    // its result does not count as a change.
    const bool gespeichert = tabVerlassen()
                             && AnsprechpartnerBearbeiten(m_dm.ZuVerwendendeTransaktion, id,
                                                          IntZuKontaktArt(m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger()),
                                                          aenderbar, std::uint8_t(priv_AktuelleSprache))
                                    > 0
                             && !m_dm.SchreibschutzAktiv;
    // The main person is also held in a data set of its own. It is read again before the lists are
    // refilled, so that the window does not go on with the old name.
    if (gespeichert && id == m_dm.IBOQueryKontakte->field(QStringLiteral("MAIN_PERSONID")).asInteger())
        hauptansprechpartnerNeuEinlesen();
    nachUntereditor();
    if (gespeichert) {
        m_dm.DatenWurdenGeaendert = true;
        // The refresh has moved the data set, so the person is located again. On a change from 2
        // to 3, the person is first removed as delivery standard, then the lists are filled and
        // show that, and last the person may be preset for invoices.
        if (p.locate(QStringLiteral("ID"), id) && p.field(QStringLiteral("RESPONSIBILITY")).asInteger() != zustaendigkeit)
            standardAnsprechpartnerNachZustaendigkeit(id, p.field(QStringLiteral("RESPONSIBILITY")).asInteger());
        StandardAnsprechpartnerListenFuellen();
        StandardAnsprechpartnerVorbelegen(id);
    }
    priv_AnsprechpartnerAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::anschriftNeu()
{
    if (priv_AnschriftenAktionWirdAusgefuehrt || m_dm.SchreibschutzAktiv
        || !rechtFuerAktion("xKunden_Adressen_Neu", "xLieferanten_Adressen_Neu", "xInteressenten_Adressen_Neu",
                            "xAllgemeineKontakte_Adressen_Neu"))
        return;
    priv_AnschriftenAktionWirdAusgefuehrt = true;
    // The open area group decides the kind a new address starts with. It is only a starting value:
    // the kind and person used for the assignment below are read from the stored row.
    int art = VorbelegteArt(AnschriftGruppe(AufgeklappteGruppeErmitteln()));
    const int neu = tabVerlassen() ? AdresseNeu(m_dm.ZuVerwendendeTransaktion, m_dm.KontaktID(),
                                                IntZuKontaktArt(m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger()),
                                                art, std::uint8_t(priv_AktuelleSprache))
                                   : -2;
    nachUntereditor();
    if (neu > 0) {
        m_dm.DatenWurdenGeaendert = true;
        db::FbQuery &a = *m_dm.IBOQueryAlleAnschriften;
        if (a.locate(QStringLiteral("ID"), neu))
            AnschriftZuordnen(0, neu, a.field(QStringLiteral("ADDRESS_KIND")).asInteger(), a.field(QStringLiteral("PERSONID")).asInteger(),
                              true);
        // The row is chosen last because AnschriftZuordnen may open a group, and that refills the
        // list. If the new address does not fit the open group, it is not in the list and the row
        // chosen by the fill stays.
        zeileWaehlen(m_ListeAnschriften, neu);
    }
    priv_AnschriftenAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::anschriftBearbeiten()
{
    QListWidgetItem *item = m_ListeAnschriften->currentItem();
    if (priv_AnschriftenAktionWirdAusgefuehrt || !item
        || !rechtFuerAktion("xKunden_Adressen_Bearbeiten", "xLieferanten_Adressen_Bearbeiten", "xInteressenten_Adressen_Bearbeiten",
                            "xAllgemeineKontakte_Adressen_Bearbeiten"))
        return;
    priv_AnschriftenAktionWirdAusgefuehrt = true;
    // The values are copied out of the item before the editor opens. nachUntereditor clears the
    // list, which deletes the item, so it must not be used after that call.
    const int id = item->data(Qt::UserRole).toInt();
    const int alteArt = item->data(Qt::UserRole + 1).toInt();
    const int altePerson = item->data(Qt::UserRole + 2).toInt();
    const bool haupt = id == m_dm.IBOQueryKontakte->field(QStringLiteral("MAIN_ADDRESSID")).asInteger();
    std::int32_t person = 0;
    // The result is the kind of the stored address, so anything above 0 means saved. The editor
    // also fills in the person, which is compared with the old one further down.
    const int art = tabVerlassen() ? AdresseBearbeiten(m_dm.ZuVerwendendeTransaktion, id, m_dm.KontaktID(),
                                                       IntZuKontaktArt(m_dm.IBOQueryKontakte->field(QStringLiteral("CONTACTKIND")).asInteger()),
                                                       !haupt, person, std::uint8_t(priv_AktuelleSprache))
                                   : -2;
    const bool gespeichert = art > 0 && !m_dm.SchreibschutzAktiv;
    if (gespeichert) {
        m_dm.DatenWurdenGeaendert = true;
        // The main address row of the window shows what the editor stored.
        if (haupt) {
            m_dm.IBOQueryHauptanschrift->refresh();
            inBearbeitung(*m_dm.IBOQueryHauptanschrift);
        }
    }
    nachUntereditor();
    if (gespeichert) {
        // Kind 1 serves all areas, so a change to it cuts no existing link. A change from 2 to 3
        // does: the old links are removed, group 2 for invoices is opened, and the address is
        // assigned there with mode 0. In all other cases mode 2 is used.
        if (art != alteArt && art != 1) {
            // An address of another kind no longer serves the area it stood for.
            if (m_dm.AnschriftVerknuepfungenAktualisieren(id, 0, 0) == 0)
                m_dm.AusgewaehlteAnschriftenEinlesen();
            if (art >= 2 && art <= 4)
                GruppeOeffnen(art - 1);
            AnschriftZuordnen(0, id, art, person, true);
        } else {
            // The address's person reaches the area's person only when the editor changed it.
            AnschriftZuordnen(2, id, art, person, person != altePerson);
        }
        // The steps above can refill the list, so the edited address is made current again only
        // after them.
        zeileWaehlen(m_ListeAnschriften, id);
    }
    m_anschrift->refresh();
    priv_AnschriftenAktionWirdAusgefuehrt = false;
}

namespace {

// The account columns the contact row carries of its default account.
const char *const BankSpalten[6] = {"BANKING_ACCOUNTOWNER", "BANKING_ACCOUNTNO", "BANKNAME", "BANKCODE", "BANKING_SWIFT_BIC", "BANKING_IBAN"};

} // namespace

// The accounts come from one data set, but the tick in front of them comes from the contact row.
// The model therefore gets a computed column with its own rules for editing and writing, and these
// are in place before the data set is attached and the view gets the model.
void TFO_KontakteNeuBearbeiten01::bankGridAufbauen(QWidget *Eltern)
{
    m_GridBankverbindungen = new grid::GridControl(Eltern);
    m_GridBankverbindungen->setObjectName(QStringLiteral("cxGridBankverbindungen"));
    m_GridBankverbindungen->setToolTip(QStringLiteral("Hier sehen Sie alle erfassten Bankverbindungen des Kontaktes. \rEine davon kann mit "
                                                    "einem Klick auf das Kästchen am Anfang der Zeile \rals Standard-Bankverbindung "
                                                    "definiert werden."));
    grid::GridView *v = m_GridBankverbindungen->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridBankverbindungenDBTableView"));
    m_GridBankverbindungenView = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    // Only the tick can be clicked; the accounts themselves change in their editor.
    v->editing = true;
    m_bankModell = new grid::DatasetModel(this);
    m_bankModell->setKeyFieldName(QStringLiteral("ID"));
    // The tick is no column of the accounts: it shows the contact's standard account, which the
    // window holds unsaved until the contact is saved.
    m_bankModell->addComputedColumn(QStringLiteral("STANDARD"), QStringLiteral("Boolean"), [this](int konto) {
        db::FbQuery *k = m_dm.IBOQueryKontakte.get();
        // Without a contact row the standard is 0, and 0 ticks nothing. Since the account's key is
        // compared with a single value, at most one account can show the tick.
        const int standard = k && k->isOpen() ? k->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger() : 0;
        return standard > 0 && m_bankModell->keyValue(konto).toInt() == standard;
    });
    // The fields come with the rows: the tick's column is asked for by its name.
    m_bankModell->cellEditable = [this](int, int spalte) {
        return spalte == m_bankModell->fieldIndex(QStringLiteral("STANDARD")) && !m_dm.SchreibschutzAktiv;
    };
    // Nothing is written into the accounts here. The click is turned into a change of the contact
    // row, and the tick then follows from BANKING_ACCOUNTID.
    m_bankModell->cellWriter = [this](int konto, int, const QVariant &an) {
        standardGeklickt(m_bankModell->keyValue(konto).toInt(), an.toBool());
        return true;
    };
    grid::GridColumn *std = v->addColumn(v->name() + QStringLiteral("STANDARD"), QStringLiteral("STANDARD"), QStringLiteral("Std."));
    std->setEditorKind(grid::EditorKind::CheckBox);
    std->editor().immediatePost = true;
    std->setWidth(36);
    std->setHorzSizing(false);
    std->setVisibleForCustomization(false);
    for (const auto &[feld, titel] : {std::pair{"LABEL", "Bezeichnung"}, {"COUNTRY", "Land"}, {"BANKNAME", "Bankname"}, {"BANKING_IBAN", "IBAN"}})
        v->addColumn(v->name() + QLatin1String(feld), QLatin1String(feld), QString::fromUtf8(titel));
    // Hidden and not offered to the user, but needed: BankkontoID reads the key of a row through
    // this column.
    grid::GridColumn *id = v->addColumn(v->name() + QStringLiteral("ID"), QStringLiteral("ID"), QStringLiteral("ID"));
    id->setVisible(false);
    id->setVisibleForCustomization(false);
    m_bankModell->setDataSet(m_dm.IBOQueryBAS_BANKINGACCOUNTS.get());
    v->setDataModel(m_bankModell);
    connect(m_GridBankverbindungen, &grid::GridControl::rowDoubleClicked, this, [this] {
        if (m_ActionBankKontoBearbeiten->isEnabled())
            m_ActionBankKontoBearbeiten->trigger();
    });
}

// The row is checked against both ends and for its kind, so the -1 of a missing focus or a group
// row gives 0, which callers read as "no account".
int TFO_KontakteNeuBearbeiten01::BankkontoID(int Zeile) const
{
    grid::GridView *v = m_GridBankverbindungenView;
    return Zeile >= 0 && Zeile < v->rowCount() && v->rowKind(Zeile) == grid::RowKind::Data
               ? v->value(Zeile, v->columnByFieldName(QStringLiteral("ID"))).toInt()
               : 0;
}

// Searches row by row and gives -1 when the account is not shown. The test for a positive ID is
// needed because BankkontoID gives 0 for rows without an account, so a search for 0 could
// otherwise find one of those.
int TFO_KontakteNeuBearbeiten01::BankkontoZeile(int KontoID) const
{
    for (int z = 0; KontoID > 0 && z < m_GridBankverbindungenView->rowCount(); ++z)
        if (BankkontoID(z) == KontoID)
            return z;
    return -1;
}

int TFO_KontakteNeuBearbeiten01::fokussiertesBankkonto() const
{
    return BankkontoID(m_GridBankverbindungenView->focusedRowIndex());
}

void TFO_KontakteNeuBearbeiten01::bankverbindungenFuellen(int FokusKonto)
{
    grid::GridView *v = m_GridBankverbindungenView;
    // An account named by the caller wins over the one focused so far. The ID is taken before the
    // reread, after which the old row index may belong to another account.
    const int vorher = FokusKonto > 0 ? FokusKonto : fokussiertesBankkonto();
    if (m_dm.IBOQueryBAS_BANKINGACCOUNTS->isOpen())
        m_bankModell->reread();
    const bool zeilen = v->recordCount() > 0;
    m_ActionBankKontoBearbeiten->setEnabled(zeilen);
    m_ActionBankKontoLoeschen->setEnabled(zeilen && !m_dm.SchreibschutzAktiv);
    // The attempt to find the account comes first and also moves the focus. Only when it is gone,
    // for instance after a delete, does the first row get the focus, and with no rows nothing is
    // focused.
    if (!v->locateKey(vorher) && zeilen)
        v->setFocusedRowIndex(0);
    StandardBankverbindungMarkieren();
}

// Only tells the model to work out the ticks again from the contact row. It has to be called after
// each change of BANKING_ACCOUNTID, as the grid does not learn of that by itself.
void TFO_KontakteNeuBearbeiten01::StandardBankverbindungMarkieren()
{
    m_bankModell->computedColumnsChanged();
}

// With an set, the accounts data set must already stand on the wanted account; the callers locate
// it first. Without it no account is read: the ID becomes 0 and the six bank columns are emptied,
// so the contact row never keeps parts of an account it has let go.
void TFO_KontakteNeuBearbeiten01::standardUebernehmen(bool an)
{
    // The contact row takes the account positioned in the data set, or lets go of it.
    db::FbQuery &k = *m_dm.IBOQueryKontakte;
    db::FbQuery &b = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
    inBearbeitung(k);
    k.field(QStringLiteral("BANKING_ACCOUNTID")).setInteger(an ? b.field(QStringLiteral("ID")).asInteger() : 0);
    for (const char *f : BankSpalten)
        setzeOderLeere(k, f, an ? spaltenText(b, f) : QString());
}

void TFO_KontakteNeuBearbeiten01::standardGeklickt(int KontoID, bool an)
{
    // Locating the account does two things: it makes sure that the account exists, and it puts the
    // data set where standardUebernehmen reads it. Taking the tick away needs neither. Ticking
    // account B while A is the standard simply replaces the ID, and A loses its tick without a
    // step of its own.
    if (m_dm.SchreibschutzAktiv || (an && !m_dm.IBOQueryBAS_BANKINGACCOUNTS->locate(QStringLiteral("ID"), KontoID)))
        return;
    standardUebernehmen(an);
    StandardBankverbindungMarkieren();
    m_dm.DatenWurdenGeaendert = true;
}

// The flag is set only when the answer is true, and then the caller has to reset it. Callers test
// their own conditions before this call; if one of those failed afterwards, the flag would stay
// set and block all later bank actions.
bool TFO_KontakteNeuBearbeiten01::bankAktionBeginnen()
{
    if (priv_BankverbindungAktionWirdAusgefuehrt || !RechtVorhanden(QStringLiteral("xEinstellungen_GlobaleEinstellungenBearbeiten")))
        return false;
    priv_BankverbindungAktionWirdAusgefuehrt = true;
    return true;
}

void TFO_KontakteNeuBearbeiten01::bankkontoEinrichten()
{
    if (m_dm.SchreibschutzAktiv || !bankAktionBeginnen())
        return;
    commitPending();
    db::FbQuery &a = *m_dm.IBOQueryHauptanschrift;
    // The main address row is posted before the dialog opens, as the dialog works in the same
    // transaction. A result of 0 means success, and the row is then put back into edit mode so
    // that the window can go on editing it.
    if (a.isEditing() && DatensatzPostenMitWiederholung(&a, kontaktmeldungen::Hauptanschrift, true) == 0)
        a.edit();
    // The dialog is looked up as a function that may not be set. Then the ID stays 0, nothing is
    // changed, and the flag is still reset at the end.
    const auto &dialog = lookupEntryDialogs().BankKontoNeu;
    const int id = dialog ? dialog(m_dm.ZuVerwendendeTransaktion, m_dm.KontaktID()) : 0;
    if (id > 0) {
        db::FbQuery &b = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
        b.refresh();
        // DEFAULT_ACCOUNT holds -1 when the new account was marked as standard. The locate comes
        // first in the condition because both the test and standardUebernehmen read the current
        // row.
        if (b.locate(QStringLiteral("ID"), id) && b.field(QStringLiteral("DEFAULT_ACCOUNT")).asInteger() == -1
            && m_dm.IBOQueryKontakte->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger() != id)
            standardUebernehmen(true);
        bankverbindungenFuellen(id);
        m_dm.DatenWurdenGeaendert = true;
    }
    priv_BankverbindungAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::bankkontoBearbeiten()
{
    const int id = fokussiertesBankkonto();
    if (id <= 0 || !bankAktionBeginnen())
        return;
    commitPending();
    const auto &dialog = lookupEntryDialogs().BankKontoBearbeiten;
    const int ergebnis = dialog ? dialog(m_dm.ZuVerwendendeTransaktion, id, m_dm.KontaktID()) : 0;
    if (ergebnis > 0 && !m_dm.SchreibschutzAktiv) {
        db::FbQuery &b = *m_dm.IBOQueryBAS_BANKINGACCOUNTS;
        b.refresh();
        // Read before the contact row is changed below, because the answer decides whether an
        // unticked account has to be released.
        const bool standardDesKontakts = m_dm.IBOQueryKontakte->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger() == id;
        if (b.locate(QStringLiteral("ID"), id)) {
            // An account with -1 is taken over even if it already was the standard, so that a
            // changed IBAN or owner reaches the contact row. With 0 the contact lets go of it only
            // if it was its standard; another account's standard is left alone.
            const int standard = b.field(QStringLiteral("DEFAULT_ACCOUNT")).asInteger();
            if (standard == -1)
                standardUebernehmen(true);
            else if (standard == 0 && standardDesKontakts)
                standardUebernehmen(false);
        }
        bankverbindungenFuellen();
        SprachabhaengigeListenAktualisieren();
        m_dm.DatenWurdenGeaendert = true;
    }
    priv_BankverbindungAktionWirdAusgefuehrt = false;
}

void TFO_KontakteNeuBearbeiten01::bankkontoLoeschen()
{
    const int id = fokussiertesBankkonto();
    if (id <= 0 || m_dm.SchreibschutzAktiv || !bankAktionBeginnen())
        return;
    db::FbTransaction *t = m_dm.ZuVerwendendeTransaktion;
    // An active mandate within its retention period ends the action with a message, before the
    // user is even asked. The update runs only after a yes, because the conditions of the other
    // branch are evaluated in order.
    if (AktiveMandateInAufbewahrungsfrist(t, m_dm.KontaktID(), id)) {
        MeldungHinweis(meldungen::AktiveMandate);
    } else if (FrageDatenLoeschen() == ferolt::ui::ButtonYes
               && DatensaetzeAktualisieren(t, QStringLiteral("BAS_BANKINGACCOUNTS"), QStringLiteral("DELETED = -1, DEFAULT_ACCOUNT = 0"),
                                           QStringLiteral("ID=%1").arg(id))) {
        // Not only marked: the IBAN and owner go unless a payment or mandate still needs them.
        removeDeletedBankAccount(t, id);
        m_dm.IBOQueryBAS_BANKINGACCOUNTS->refresh();
        // If the deleted account was the contact's standard, the contact row must release it too;
        // otherwise it would still carry the ID and bank details of an account that is marked as
        // deleted.
        if (m_dm.IBOQueryKontakte->field(QStringLiteral("BANKING_ACCOUNTID")).asInteger() == id)
            standardUebernehmen(false);
        bankverbindungenFuellen();
        m_dm.DatenWurdenGeaendert = true;
    }
    priv_BankverbindungAktionWirdAusgefuehrt = false;
}

} // namespace ferolt::contacts
