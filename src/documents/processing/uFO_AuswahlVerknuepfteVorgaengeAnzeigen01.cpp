/*
 * Lets the user tick which documents linked to a source document are to be opened. The data module
 * holds the rows in a memory table, the grid model turns clicks into posted ticks, and the dialog
 * keeps its actions in step with the table. ZuOeffnendeVorgaenge is shared in two roles: on entry
 * it lists the documents already open, and on OK it is replaced by those to open. The caller must
 * therefore set it, the transaction and the source before the dialog is shown, because the rows
 * are read on first show.
 */
#include "uFO_AuswahlVerknuepfteVorgaengeAnzeigen01.h"

#include "uUN_VorgangsVerarbeitung_Abfragen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentServices.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ferolt::processing {

namespace {
// The SQL texts below spell this name out, so it must be changed in all places together.
const QString Tabelle = QStringLiteral("VerknuepfteVorgaenge");

// The current user's "Bearbeiten" right of a document type; false for types without one here.
bool bearbeitenErlaubt(documents::TVorgangsArt art)
{
    // Kinds not listed here, such as 5 and 6, are refused without asking for a right, and their
    // rows can then never be ticked.
    static const QList<documents::TVorgangsArt> MitRecht{0, 1, 2, 3, 4, 7, 8};
    return MitRecht.contains(art) && VorgangsRechtErteilt(art, "Bearbeiten");
}

// ID and kind must both match: ID 12 of kind 1 and ID 12 of kind 7 are different documents.
bool istOffen(const documents::TErstellteVorgangsListe &liste, std::int32_t id, documents::TVorgangsArt art)
{
    return std::any_of(liste.begin(), liste.end(),
                       [&](const documents::TErstellterVorgang &v) { return v.VorgangsID == id && v.VorgangsArt == art; });
}
} // namespace

// ---- data module

TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM::TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM()
    : Speicher(std::make_unique<memtable::MemDatabase>()),
      SQLMemTableVerknuepfteVorgaenge(std::make_unique<memtable::MemTable>(Tabelle, *Speicher)),
      SQLMemQueryVerknuepfteVorgaenge(std::make_unique<memtable::MemQuery>(*Speicher))
{
    // Table and query both work on Speicher, so it must be declared before them in the class, as
    // members are initialised in order of declaration. The fields have to be defined before
    // createTable builds the table from them.
    memtable::MemTable &m = *SQLMemTableVerknuepfteVorgaenge;
    m.addFieldDef(QStringLiteral("ENTRYID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("SELECTED"), db::FieldType::Boolean);
    m.addFieldDef(QStringLiteral("INSTANCE_TYPE"), db::FieldType::SmallInt);
    m.addFieldDef(QStringLiteral("INSTANCE_ID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("INSTANCE_NO"), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("INSTANCE_DATE"), db::FieldType::DateTime);
    m.addFieldDef(QStringLiteral("CONTACT_LABEL"), db::FieldType::String, 200);
    m.addFieldDef(QStringLiteral("USERRIGHT_GRANTED"), db::FieldType::Boolean);
    m.addFieldDef(QStringLiteral("ALREADY_OPEN"), db::FieldType::Boolean);
    m.createTable();
}

TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM::~TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM() = default;

// Appends one row for a linked document. The first call of a filling passes true to empty the
// table, the following ones false so that the rows add up.
std::uint8_t TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM::pub_SQLMemTableFuellen(bool MemTableInitialisieren,
                                                                             const TDetailEintrag &Detail)
{
    memtable::MemTable &m = *SQLMemTableVerknuepfteVorgaenge;
    if (MemTableInitialisieren) {
        // If emptying fails, its code is handed back and no row is added.
        if (const std::uint8_t r = SpeicherTabelleLeeren(&m); r != 0)
            return r;
    }
    if (!m.isOpen())
        m.open();
    // Read while the list still holds the documents open on entry;
    // pub_ZuOeffnendeVorgaengeUebernehmen later replaces its content.
    const bool offen = istOffen(ZuOeffnendeVorgaenge, Detail.VorgangsID, Detail.VorgangsArt);
    m.append();
    // The counter runs on when the table is emptied, so a key is not used twice within one data
    // module.
    m.field(QStringLiteral("ENTRYID")).setInteger(m_naechsteID++);
    m.field(QStringLiteral("INSTANCE_TYPE")).setInteger(Detail.VorgangsArt);
    m.field(QStringLiteral("INSTANCE_ID")).setInteger(Detail.VorgangsID);
    m.field(QStringLiteral("INSTANCE_NO")).setString(Detail.VorgangsNummer);
    // The date arrives as text; one that cannot be read is stored as null, and the row is kept.
    const QDateTime datum = DatumAusText(Detail.VorgangsDatum);
    m.field(QStringLiteral("INSTANCE_DATE")).setValue(datum.isValid() ? QVariant(datum) : QVariant());
    m.field(QStringLiteral("CONTACT_LABEL")).setString(Detail.KontaktName);
    m.field(QStringLiteral("USERRIGHT_GRANTED")).setBool(bearbeitenErlaubt(Detail.VorgangsArt));
    m.field(QStringLiteral("ALREADY_OPEN")).setBool(offen);
    // A document already open starts ticked. Since such a row is locked against changes, the tick
    // shows its state and is no request to open it.
    m.field(QStringLiteral("SELECTED")).setBool(offen);
    m.post();
    return 0;
}

// Counts what OK would really open; 0 while the table is closed.
int TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM::pub_AnzahlZuOeffnenderVorgaengeErmitteln()
{
    memtable::MemTable &m = *SQLMemTableVerknuepfteVorgaenge;
    if (!m.isOpen())
        return 0;
    // A row still in edit is posted first, so that the query sees its tick.
    if (m.isEditing())
        m.post();
    memtable::MemQuery &q = *SQLMemQueryVerknuepfteVorgaenge;
    q.close();
    q.sql().clear();
    // Open documents are ticked as well and must be left out: with three ticks, one of them on an
    // open document, the count is 2.
    q.sql() << QStringLiteral("select count(ENTRYID)") << QStringLiteral("from VerknuepfteVorgaenge")
            << QStringLiteral("where (SELECTED = true) and (ALREADY_OPEN = false)");
    q.open();
    const int n = q.eof() ? 0 : q.fieldByIndex(0).asInteger();
    q.close();
    return n;
}

// Changes all changeable rows with one SQL statement instead of walking them, so the cursor is not
// needed for it.
void TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM::pub_VorgangAuswahlAktualisieren(TAuswahlAktualisierungsTyp Typ)
{
    memtable::MemTable &m = *SQLMemTableVerknuepfteVorgaenge;
    if (!m.isOpen())
        return;
    if (m.isEditing())
        m.post();
    // The value is an SQL expression, not a constant: "not SELECTED" is worked out for each row,
    // so ticks of true, false, true become false, true, false.
    const QString wert = Typ == aatAktivieren ? QStringLiteral("true") : Typ == aatDeaktivieren ? QStringLiteral("false")
                                                                                               : QStringLiteral("not SELECTED");
    memtable::MemQuery &q = *SQLMemQueryVerknuepfteVorgaenge;
    q.close();
    q.sql().clear();
    // The rows without the right stay unticked also when turned: the condition holds for every kind.
    q.sql() << QStringLiteral("update VerknuepfteVorgaenge set SELECTED = %1 where (USERRIGHT_GRANTED = true) and (ALREADY_OPEN = false)").arg(wert);
    q.execute();
    // The update went past the open table through the query, so the table has to read its rows
    // anew.
    m.refresh();
}

// Moves the table's cursor to the row it looks for. False means that nothing was changed, because
// the table is closed, the key is unknown, the document is already open or the right is missing.
bool TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM::pub_AuswahlSetzen(int EntryID, bool Ausgewaehlt)
{
    memtable::MemTable &m = *SQLMemTableVerknuepfteVorgaenge;
    if (!m.isOpen() || !m.locate({QStringLiteral("ENTRYID")}, {EntryID}))
        return false;
    if (m.field(QStringLiteral("ALREADY_OPEN")).asBool() || !m.field(QStringLiteral("USERRIGHT_GRANTED")).asBool())
        return false;
    m.edit();
    m.field(QStringLiteral("SELECTED")).setBool(Ausgewaehlt);
    m.post();
    return true;
}

// Turns the list from input into result. It is emptied before the check for an open table, so a
// closed table gives an empty result and not the old list of open documents.
void TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM::pub_ZuOeffnendeVorgaengeUebernehmen()
{
    memtable::MemTable &m = *SQLMemTableVerknuepfteVorgaenge;
    ZuOeffnendeVorgaenge.clear();
    if (!m.isOpen())
        return;
    if (m.isEditing())
        m.post();
    for (m.first(); !m.eof(); m.next()) {
        // The same condition as in the count, so the list has as many entries as were counted for
        // the button.
        if (!m.field(QStringLiteral("SELECTED")).asBool() || m.field(QStringLiteral("ALREADY_OPEN")).asBool())
            continue;
        documents::TErstellterVorgang v;
        v.VorgangsID = m.field(QStringLiteral("INSTANCE_ID")).asInteger();
        v.VorgangsArt = IntZuVorgangsArt(m.field(QStringLiteral("INSTANCE_TYPE")).asInteger());
        v.Neu = false;
        ZuOeffnendeVorgaenge << v;
    }
}

// ---- the grid's rows: the tick is the one editable cell, and only where it may change

class TFO_AuswahlVerknuepfteVorgaengeAnzeigen01::Model : public grid::DatasetModel
{
public:
    // ENTRYID as key lets setData get from a grid row to the table row, whatever order the grid
    // shows.
    Model(TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 *form, TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM &dm)
        : grid::DatasetModel(form), m_form(form), m_dm(dm)
    {
        setKeyFieldName(QStringLiteral("ENTRYID"));
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = grid::DatasetModel::flags(index);
        if (index.column() == fieldIndex(QStringLiteral("SELECTED")) && aenderbar(index.row()))
            f |= Qt::ItemIsEditable;
        return f;
    }
    // Takes a tick from the grid into the table. False goes back for every other column or role,
    // and for a locked row.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != fieldIndex(QStringLiteral("SELECTED")) || !aenderbar(index.row()))
            return false;
        // Posted at once: the count behind "Öffnen" reads the table.
        if (!m_dm.pub_AuswahlSetzen(keyValue(index.row()).toInt(), value.toBool()))
            return false;
        // Reread first, then the actions: the row shows the stored value, and the open button
        // follows the new count.
        reread();
        m_form->AktionenAktualisieren();
        return true;
    }

private:
    // Same rule as in pub_AuswahlSetzen and the bulk update; all three have to change together, or
    // the grid offers a tick that the table refuses.
    bool aenderbar(int row) const
    {
        return !value(row, fieldIndex(QStringLiteral("ALREADY_OPEN"))).toBool() &&
               value(row, fieldIndex(QStringLiteral("USERRIGHT_GRANTED"))).toBool();
    }
    TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 *m_form;
    TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM &m_dm;
};

// ---- dialog

TFO_AuswahlVerknuepfteVorgaengeAnzeigen01::TFO_AuswahlVerknuepfteVorgaengeAnzeigen01(TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM &dm,
                                                                                   QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowCloseButtonHint | Qt::WindowTitleHint),
      m_dm(dm)
{
    setObjectName(QStringLiteral("FO_AuswahlVerknuepfteVorgaengeAnzeigen01"));
    setWindowTitle(QStringLiteral("Vorgänge öffnen"));
    setProperty("HelpContext", 200030200);
    setModal(true);

    auto *haupt = new QVBoxLayout(this);
    auto *quelle = new QGroupBox(QStringLiteral("Verknüpfte Vorgänge anzeigen für"), this);
    auto *quelleBox = new QVBoxLayout(quelle);
    cxLabelQuelle = new QLabel(quelle);
    // Plain text, because the label shows stored names: a "<b>" in a contact name appears as typed
    // instead of being taken as markup.
    cxLabelQuelle->setTextFormat(Qt::PlainText);
    cxLabelQuelle->setWordWrap(true);
    quelleBox->addWidget(cxLabelQuelle);
    haupt->addWidget(quelle);

    auto *liste = new QGroupBox(QStringLiteral("Liste der verknüpften Vorgänge"), this);
    auto *listeBox = new QVBoxLayout(liste);
    listeBox->addWidget(new QLabel(QStringLiteral("Geben Sie hier an, welche der verknüpften Vorgänge Sie öffnen möchten:"), liste));
    cxGridVerknuepfteVorgaenge = new grid::GridControl(liste);
    cxGridVerknuepfteVorgaenge->setObjectName(QStringLiteral("cxGridVerknuepfteVorgaenge"));
    listeBox->addWidget(cxGridVerknuepfteVorgaenge, 1);
    haupt->addWidget(liste, 1);

    grid::GridView *v = cxGridVerknuepfteVorgaenge->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridVerknuepfteVorgaengeDBTableView"));
    cxGridVerknuepfteVorgaengeDBTableView = v;
    v->setKeyFieldName(QStringLiteral("ENTRYID"));
    v->setGroupByBox(false);
    v->setColumnAutoWidth(true);
    v->editing = true;
    // The column's object name is the view's name plus the field name, so each field may get only
    // one column.
    auto spalte = [v](const char *feld, const QString &titel, grid::EditorKind art = grid::EditorKind::None) {
        grid::GridColumn *c = v->addColumn(v->name() + QString::fromLatin1(feld), QString::fromLatin1(feld), titel);
        c->setEditorKind(art);
        return c;
    };
    spalte("ENTRYID", QString())->setVisible(false);
    grid::GridColumn *auswahl = spalte("SELECTED", QString(), grid::EditorKind::CheckBox);
    auswahl->editor().immediatePost = true;
    // The tick column has no heading: without a caption the grid would show the field name.
    auswahl->setCaption(QString());
    grid::GridColumn *art = spalte("INSTANCE_TYPE", QStringLiteral("Vorgangsart"), grid::EditorKind::ImageComboBox);
    // The traits pointer is used without a check, so only kinds that have traits may be listed.
    // The grid then shows the kind's name in place of the number stored in the row.
    for (int k : {0, 1, 2, 3, 4, 8, 7})
        art->editor().imageItems << grid::ImageComboItem{k, -1, documents::VorgangsArtTraits(documents::TVorgangsArt(k))->Bezeichnung};
    art->setSortOrder(grid::soAscending);
    spalte("INSTANCE_ID", QString())->setVisible(false);
    spalte("INSTANCE_NO", QStringLiteral("Vorgangs-Nr."));
    spalte("INSTANCE_DATE", QStringLiteral("Vorgangsdatum"), grid::EditorKind::Date);
    spalte("CONTACT_LABEL", QStringLiteral("Kunde / Lieferant"));
    spalte("USERRIGHT_GRANTED", QStringLiteral("Benutzerrecht"), grid::EditorKind::CheckBox);
    spalte("ALREADY_OPEN", QStringLiteral("Bereits offen"), grid::EditorKind::CheckBox);

    auto *unten = new QHBoxLayout;
    // The action is taken by reference, so each call fills the member that is passed in; the
    // connects below rely on that and must come after these three calls.
    auto verweis = [this, unten](const QString &text, QAction *&aktion) { ui::addActionLink(unten, this, text, aktion); };
    verweis(QStringLiteral("alle auswählen"), ActionAlleAuswaehlen);
    verweis(QStringLiteral("alle abwählen"), ActionAlleAbwaehlen);
    verweis(QStringLiteral("Auswahl umkehren"), ActionAuswahlUmkehren);
    connect(ActionAlleAuswaehlen, &QAction::triggered, this, [this] { auswahlAktualisieren(aatAktivieren); });
    connect(ActionAlleAbwaehlen, &QAction::triggered, this, [this] { auswahlAktualisieren(aatDeaktivieren); });
    connect(ActionAuswahlUmkehren, &QAction::triggered, this, [this] { auswahlAktualisieren(aatUmkehren); });
    haupt->addLayout(unten);
    // The buttons go into the same row as the three links, since that layout is passed on and not
    // the dialog's main one.
    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, unten, QDialog::Rejected, QStringLiteral("Öffnen"));
    ButtonOeffnen = leiste.saveButton;
    ButtonAbbrechen = leiste.cancelButton;
    ActionOeffnen = leiste.saveAction;
    ActionAbbrechen = leiste.cancelAction;

    // Created without data; fuellen attaches the table once the rows are in.
    m_model = new Model(this, dm);
    resize(760, 480);
}

TFO_AuswahlVerknuepfteVorgaengeAnzeigen01::~TFO_AuswahlVerknuepfteVorgaengeAnzeigen01() = default;

// Loads the rows on the first show only, so that hiding and showing the dialog again does not
// discard the user's ticks. The flag is set before filling, so a show event arriving meanwhile
// does not start a second run.
void TFO_AuswahlVerknuepfteVorgaengeAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (m_gefuellt)
        return;
    m_gefuellt = true;
    fuellen();
    AktionenAktualisieren();
}

// Fetches the links, writes the source line, fills the table and only then connects it to the
// grid.
void TFO_AuswahlVerknuepfteVorgaengeAnzeigen01::fuellen()
{
    documents::HoleVerknuepfteVorgaenge(m_dm.pub_ZuVerwendendeTransaktion, m_dm.ZuVerwendendeQuellVorgangsArt,
                                        m_dm.ZuVerwendendeVorgangsID, VerknuepfteVorgangsListe);
    // If the source's details cannot be read, the label stays empty and the list is filled all the
    // same.
    TDetailEintrag quelle;
    if (HoleDetailEintragZuVorgang(m_dm.pub_ZuVerwendendeTransaktion, m_dm.ZuVerwendendeVorgangsID,
                                   m_dm.ZuVerwendendeQuellVorgangsArt, quelle) == 0) {
        // All seven values go into one arg() call, which replaces in a single pass: a "%2" inside
        // a contact name stays as it is.
        const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(m_dm.ZuVerwendendeQuellVorgangsArt);
        // The stored names are data: put in with arg(), never used as the pattern.
        cxLabelQuelle->setText(QStringLiteral("%1 %2 %3 vom %4 an %5 erstellt am %6 von %7")
                                   .arg(t ? t->Bezeichnung : QString(), QStringLiteral("Nr."), quelle.VorgangsNummer,
                                        quelle.VorgangsDatum, quelle.KontaktName, quelle.InsertDate,
                                        quelle.InsertUser));
    }
    // Stays true until a row has really been handed over. If the first link is skipped for lack of
    // details, the second one still empties the table.
    bool erste = true;
    for (const documents::TVorgangsEintrag &e : VerknuepfteVorgangsListe) {
        TDetailEintrag d;
        if (HoleDetailEintragZuVorgang(m_dm.pub_ZuVerwendendeTransaktion, e.VorgangsID, e.VorgangsArt, d) != 0)
            continue;
        m_dm.pub_SQLMemTableFuellen(erste, d);
        erste = false;
    }
    memtable::MemTable &m = *m_dm.SQLMemTableVerknuepfteVorgaenge;
    // Without any usable link no call has opened the table; it is opened here so that the model
    // gets an empty dataset and not a closed one.
    if (!m.isOpen())
        m.open();
    m.first();
    m_model->setDataSet(&m);
    cxGridVerknuepfteVorgaengeDBTableView->setDataModel(m_model);
    if (cxGridVerknuepfteVorgaengeDBTableView->rowCount() > 0) {
        cxGridVerknuepfteVorgaengeDBTableView->setFocusedRowIndex(0);
        cxGridVerknuepfteVorgaenge->setFocus();
    }
}

// Rereading the model would lose the scroll position and the focused row, so both are noted before
// and set again once the view is released.
void TFO_AuswahlVerknuepfteVorgaengeAnzeigen01::auswahlAktualisieren(TAuswahlAktualisierungsTyp typ)
{
    grid::GridView *v = cxGridVerknuepfteVorgaengeDBTableView;
    const int oben = v->topRowIndex();
    const int fokus = v->focusedRowIndex();
    v->beginUpdate();
    m_dm.pub_VorgangAuswahlAktualisieren(typ);
    m_model->reread();
    v->endUpdate();
    v->setTopRowIndex(oben);
    v->setFocusedRowIndex(fokus);
    AktionenAktualisieren();
    cxGridVerknuepfteVorgaenge->setFocus();
}

// To be called after every change of the ticks. The three links need rows only, while opening
// needs at least one new tick, so a list made up of open documents leaves it disabled.
void TFO_AuswahlVerknuepfteVorgaengeAnzeigen01::AktionenAktualisieren()
{
    const bool zeilen = cxGridVerknuepfteVorgaengeDBTableView->rowCount() > 0;
    const bool oeffnen = m_dm.pub_AnzahlZuOeffnenderVorgaengeErmitteln() > 0;
    ActionOeffnen->setEnabled(oeffnen);
    ButtonOeffnen->setEnabled(oeffnen);
    for (QAction *a : {ActionAlleAuswaehlen, ActionAlleAbwaehlen, ActionAuswahlUmkehren})
        a->setEnabled(zeilen);
}

// Accepting is ignored while opening is disabled, so the dialog stays up. The ticks are taken over
// before the base class ends the dialog; on cancel the list keeps its content from entry.
void TFO_AuswahlVerknuepfteVorgaengeAnzeigen01::done(int result)
{
    if (result == QDialog::Accepted) {
        if (!ActionOeffnen->isEnabled())
            return;
        m_dm.pub_ZuOeffnendeVorgaengeUebernehmen();
    }
    FeroltForm::done(result);
}

// Vorgaenge goes in as the documents already open and comes out as those to open. On cancel the
// result is 254 and the list is left untouched.
std::uint8_t VerknuepfteVorgaengeAuswaehlen(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                           documents::TVorgangsArt VorgangsArt, documents::TErstellteVorgangsListe &Vorgaenge)
{
    HourglassCursor sanduhr;
    TFO_AuswahlVerknuepfteVorgaengeAnzeigenDM dm;
    dm.pub_ZuVerwendendeTransaktion = Transaktion;
    dm.ZuVerwendendeQuellVorgangsArt = VorgangsArt;
    dm.ZuVerwendendeVorgangsID = VorgangsID;
    dm.ZuOeffnendeVorgaenge = Vorgaenge;
    int modal = QDialog::Rejected;
    {
        // The inner block destroys the dialog before the result is used; dm is declared outside it
        // because the form keeps only a reference.
        TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 form(dm, QApplication::activeWindow());
        // The hourglass ends before exec, as the user has to work in the dialog.
        sanduhr.ende();
        modal = form.exec();
    }
    if (modal != QDialog::Accepted)
        return 254;
    Vorgaenge = dm.ZuOeffnendeVorgaenge;
    return 0;
}

// Returns the links without asking the user: rights and documents already open are not considered,
// and whatever the list held before is dropped. The result is 0 also when there are no links.
std::uint8_t VerknuepfteVorgaengeErmitteln(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                          documents::TVorgangsArt VorgangsArt, documents::TErstellteVorgangsListe &Vorgaenge)
{
    Vorgaenge.clear();
    documents::TVorgangsEintraege liste;
    documents::HoleVerknuepfteVorgaenge(Transaktion, VorgangsArt, VorgangsID, liste);
    for (const documents::TVorgangsEintrag &e : liste) {
        documents::TErstellterVorgang v;
        v.VorgangsID = e.VorgangsID;
        v.VorgangsArt = e.VorgangsArt;
        v.Neu = false;
        Vorgaenge << v;
    }
    return 0;
}

} // namespace ferolt::processing
