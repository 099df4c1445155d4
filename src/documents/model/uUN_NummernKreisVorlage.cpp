/*
 * Loads number-range templates, fills them from the wizard's controls, and checks them for
 * duplicates. Parts come either from a SUP_NUMERATION_TEMPLATES row or one at a time from
 * WerteSetzen; the kind list is set separately and loading does not touch it. The German captions
 * double as keys: kinds and date placeholders are found by comparing caption text, so shown text
 * and lookup must change together. A part's binding flags decide which value column its row checks
 * read, so they must be set before those checks run. The database queries each use their own
 * cursor in the caller's transaction.
 */
#include "uUN_NummernKreisVorlage.h"
#include "uUN_NummernKreisRoutinen.h"

#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridView.h"

#include <QComboBox>
#include <QSignalBlocker>
#include <functional>
#include <initializer_list>
#include <memory>

namespace ferolt::documents {

namespace {

auto cursorNummernKreisVorlage(db::FbTransaction *t) { return NummernKreisCursor(t); }

// Both texts are entries in the boxes and markers in the code: fuelle() lets several boxes hold
// this one at once, and the template comparison skips both as labels.
const QString keineAngabe = QStringLiteral("(keine Angabe)");
const QString variablerTeil = QStringLiteral("(Variabler Teil)");

// The index is the numeric value of the kind, and both lookups below depend on it: entry 0 is
// customers, entry 8 invoices. A new kind needs its caption at exactly its own enum value.
const std::array<const char *, 14> schablonen = {
    "Schablone für Kunden", "Schablone für Lieferanten", "Schablone für Interessenten",
    "Schablone für allgemeine Kontakte", "Schablone für Produkte", "Schablone für Angebote",
    "Schablone für Aufträge", "Schablone für Lieferscheine", "Schablone für Rechnungen",
    "Schablone für Mahnungen", "Schablone für Gutschriften", "Schablone für Bestellungen",
    "Schablone für Preisanfragen", "Schablone für Inventuren"};

// Takes out of the choices what another box of the same row has chosen, then puts them into the
// box, keeping its own choice where it is still offered. Signals stay quiet, as the wizard refills
// the boxes from their own change handlers.
void fuelle(QComboBox *box, QStringList choices, std::initializer_list<QComboBox *> others)
{
    if (!box)
        return;
    // The box itself may be among the others and is skipped, so callers can pass the whole row.
    // removeAll drops every equal entry, so two parts sharing a label both disappear once one box
    // has chosen that label.
    for (QComboBox *o : others)
        if (o && o != box && o->currentText() != keineAngabe)
            choices.removeAll(o->currentText());
    // Must be read before clear(), which empties the current text.
    const QString chosen = box->currentText();
    const QSignalBlocker blocker(box);
    box->setUpdatesEnabled(false);
    box->clear();
    box->addItems(choices);
    // Filling an empty box selects its first entry, so the index is always set explicitly. When
    // the old choice is no longer offered, findText gives -1 and the box ends up with no
    // selection.
    box->setCurrentIndex(box->findText(chosen));
    box->setUpdatesEnabled(true);
}

// The in-memory table behind a grid view, or none.
memtable::MemTable *tabelleDerAnsicht(grid::GridView *view)
{
    // A missing view, a missing model and a data set of another type all end as null, so callers
    // need just one test.
    grid::DatasetModel *model = view ? view->datasetModel() : nullptr;
    return model ? qobject_cast<memtable::MemTable *>(model->dataSet()) : nullptr;
}

// Counts the rows of a copy of the grid's table whose column matches; above 1 (the current row
// counts itself) the current row's column is cleared and posted.
bool schonVorhanden(grid::GridView *view, const QString &spalte, const std::function<bool(const db::Field &)> &gleich)
{
    memtable::MemTable *t = tabelleDerAnsicht(view);
    if (!t || !t->isOpen() || spalte.isEmpty() || t->fieldIndex(spalte) < 0)
        return false;
    // The value just entered belongs to the rows compared.
    if (t->isEditing())
        t->post();
    // The count runs on a second table object, so the grid's own cursor stays on the row that may
    // have to be cleared below.
    memtable::MemTable kopie(t->tableName(), t->database());
    kopie.open();
    int anzahl = 0;
    for (kopie.first(); !kopie.eof(); kopie.next())
        if (gleich(kopie.field(spalte)))
            ++anzahl;
    kopie.close();
    // Example: with "A", "B" and a newly entered "A", the count is 2 and the current row is
    // cleared; with a single "A" it is 1 and nothing changes.
    if (anzahl <= 1)
        return false;
    t->edit();
    t->field(spalte).clear();
    t->post();
    return true;
}

bool idSchonVorhanden(grid::GridView *view, const QString &spalte, std::int32_t id)
{
    // Null cells never match, so rows without an ID, including one cleared by an earlier check, do
    // not count as duplicates.
    return schonVorhanden(view, spalte, [id](const db::Field &f) { return !f.isNull() && f.asInt64() == id; });
}

} // namespace

std::uint8_t InitialisiereVorlagenTeil(TNummernKreisVorlageTeil &Teil)
{
    Teil = TNummernKreisVorlageTeil{};
    return 0;
}

// Kinds are kept as decimal text, for example "5", and nkvHoleVorgangsItem() parses them back.
void TNummernKreisVorlage::setVorgangsListe(const QList<TNummernKreisArt> &Arten)
{
    nkvVorgangsListe.clear();
    for (TNummernKreisArt a : Arten)
        nkvVorgangsListe << QString::number(int(a));
}

std::uint8_t TNummernKreisVorlage::HoleVorlageAusDatebank(db::FbTransaction *Transaktion, std::int32_t VorlagenID)
{
    auto q = cursorNummernKreisVorlage(Transaktion);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_NUMERATION_TEMPLATES") << QStringLiteral("where (ID = :ID)");
    q->param(QStringLiteral("ID")).setInteger(VorlagenID);
    q->open();
    // Leaves before anything is assigned, so on 254 the ID and the edit flag also keep their
    // earlier values.
    if (q->eof()) {
        q->close();
        return 254;
    }
    for (int n = 1; n <= 5; ++n) {
        TNummernKreisVorlageTeil &t = Teil(n);
        // Resets the part first, because the row supplies no placeholder: Platzhalter is empty
        // after loading, even for a date part.
        InitialisiereVorlagenTeil(t);
        const QString p = QStringLiteral("PART%1_").arg(n);
        // Active is stored as -1; any other value reads as inactive. For n = 3 the columns are
        // PART3_ACTIVE, PART3_LABEL and so on.
        t.Aktiv = q->field(p + QStringLiteral("ACTIVE")).asInteger() == -1;
        t.Bezeichnung = q->field(p + QStringLiteral("LABEL")).asString();
        t.Position = q->field(p + QStringLiteral("POSITION")).asInteger();
        // At most one of the three bindings becomes true; a value other than 1, 2 or 3 leaves a
        // part with fixed text.
        const int feed = q->field(p + QStringLiteral("DEFAULT_INDEX")).asInteger();
        // As the template is written: 1 a part per user, 2 a part per contact.
        t.ZuSachbearbeiter = feed == 1;
        t.ZuKontakt = feed == 2;
        t.ZuDatum = feed == 3;
    }
    q->close();
    nkvBearbeitung = true;
    nkvID = VorlagenID;
    return 0;
}

std::uint8_t TNummernKreisVorlage::WerteSetzen(int ZuTeilNummer, bool Aktiv, const QString &Bezeichnung, bool ZuKontakt,
                                               bool ZuSachbearbeiter, bool ZuDatum, const QString &Platzhalter,
                                               std::int32_t Position)
{
    if (ZuTeilNummer < 1 || ZuTeilNummer > 5)
        return 254;
    // The values follow the member order of the struct. The three flags in the middle are all
    // bool, so reordering the members would swap them without a compile error. Platzhalter is
    // expected as the caption of the date box: "Das aktuelle Jahr" is stored as "<JAHR>", while
    // any text that is not such a caption is stored as empty.
    Teil(ZuTeilNummer) = {Aktiv, Bezeichnung, ZuKontakt, ZuSachbearbeiter, ZuDatum,
                          DatumsAuswahlZuPlatzhalter(Platzhalter), Position};
    return 0;
}

TNummernKreisArt TNummernKreisVorlage::nkvHoleVorgangsItem(int ItemIndex) const
{
    if (ItemIndex < 0 || ItemIndex >= nkvVorgangsListe.size())
        return nkaKunden;
    bool ok = false;
    const int v = nkvVorgangsListe.at(ItemIndex).toInt(&ok);
    // Kind 0 fails the lower bound but still comes out as customers through the fallback, so a
    // caller cannot tell a stored 0 from an unreadable entry.
    return ok && v >= 1 && v <= nkaInventuren ? TNummernKreisArt(v) : nkaKunden;
}

bool TNummernKreisVorlage::IstStandardSchonGesetzt(int Ausgenommen) const
{
    // Parts fed by a date do not count here. An Ausgenommen outside 1 to 4 exempts no part.
    for (int n = 1; n <= 4; ++n)
        if (n != Ausgenommen && Teil(n).Aktiv && (Teil(n).ZuSachbearbeiter || Teil(n).ZuKontakt))
            return true;
    return false;
}

int TNummernKreisVorlage::SetzeVorgaenge(QComboBox *AktuelleImageComboBox, ferolt::ui::CheckListBox *AktuelleCheckGroup)
{
    if (!AktuelleImageComboBox && !AktuelleCheckGroup)
        return -1;
    if (AktuelleImageComboBox)
        nkvVorgangsListe = {QString::number(int(SchabloneZuNummernKreisArt(AktuelleImageComboBox->currentText())))};
    if (AktuelleCheckGroup) {
        // Replaces whatever the combo box has just set, so with both controls given the check
        // group alone decides, and with nothing checked the list ends up empty.
        nkvVorgangsListe.clear();
        for (int i = 0; i < AktuelleCheckGroup->count(); ++i) {
            const QListWidgetItem *item = AktuelleCheckGroup->item(i);
            if (item->checkState() == Qt::Checked)
                nkvVorgangsListe << QString::number(int(SchabloneZuNummernKreisArt(item->text())));
        }
    }
    return 0;
}

int TNummernKreisVorlage::FuelleComboBox(QComboBox *AktuelleComboBox, QComboBox *ComboBox1, QComboBox *ComboBox2,
                                         QComboBox *ComboBox3, QComboBox *ComboBox4, QComboBox *ComboBox5) const
{
    QStringList choices{keineAngabe, variablerTeil};
    // Inactive parts are not offered, so a part has to be activated and labelled before the
    // position boxes are filled.
    for (int n = 1; n <= 4; ++n)
        if (Teil(n).Aktiv)
            choices << Teil(n).Bezeichnung;
    fuelle(AktuelleComboBox, choices, {ComboBox1, ComboBox2, ComboBox3, ComboBox4, ComboBox5});
    return 0;
}

int TNummernKreisVorlage::FuelleComboBoxDatumsWerte(QComboBox *AktuelleComboBox, QComboBox *ComboBox1,
                                                    QComboBox *ComboBox2, QComboBox *ComboBox3, QComboBox *ComboBox4) const
{
    // These captions are what DatumsAuswahlZuPlatzhalter() recognises; rewording one here without
    // changing it there would give an empty placeholder.
    fuelle(AktuelleComboBox,
           {keineAngabe, QStringLiteral("Das aktuelle Jahr"), QStringLiteral("Den aktuellen Monat"),
            QStringLiteral("Den aktuellen Tag"), QStringLiteral("Das aktuelle Quartal")},
           {ComboBox1, ComboBox2, ComboBox3, ComboBox4});
    return 0;
}

bool TNummernKreisVorlage::IstMemTableLeer(int TeilIndex, memtable::MemTable *AktuelleSQLMemTable) const
{
    const QString spalte = HoleWerteFeldName(*this, TeilIndex, 0);
    // A part fed only by a date has no value column, so it counts as empty whatever the table
    // holds.
    if (!AktuelleSQLMemTable || spalte.isEmpty())
        return true;
    memtable::MemTable kopie(AktuelleSQLMemTable->tableName(), AktuelleSQLMemTable->database());
    kopie.open();
    bool leer = true;
    // A table without the column counts as empty too. The loop stops at the first row with
    // non-blank text.
    if (kopie.fieldIndex(spalte) >= 0)
        for (kopie.first(); leer && !kopie.eof(); kopie.next())
            leer = kopie.field(spalte).asString().trimmed().isEmpty();
    kopie.close();
    return leer;
}

bool TNummernKreisVorlage::IstWertSchonVorhanden(int TeilNummer, grid::GridView *AktuellerGridView,
                                                 const QString &AktuellerWert) const
{
    // Compares with the value passed in, not with the current cell, and without trimming: "ab"
    // equals "AB" but not "ab ".
    return schonVorhanden(AktuellerGridView, HoleWerteFeldName(*this, TeilNummer, 0), [&](const db::Field &f) {
        return !f.isNull() && f.asString().compare(AktuellerWert, Qt::CaseInsensitive) == 0;
    });
}

bool TNummernKreisVorlage::IstKontaktSchonVorhanden(int TeilNummer, grid::GridView *AktuellerGridView,
                                                    std::int32_t AktuelleKontaktID) const
{
    // The column follows the part's binding, not the method called: CUSTID for a contact part,
    // USERID for a user part. A part bound to neither has no ID column, and the answer is false.
    return idSchonVorhanden(AktuellerGridView, HoleWerteFeldName(*this, TeilNummer, 1), AktuelleKontaktID);
}

bool TNummernKreisVorlage::IstSachbearbeiterSchonVorhanden(int TeilNummer, grid::GridView *AktuellerGridView,
                                                           std::int32_t AktuelleSachbearbeiterID) const
{
    return idSchonVorhanden(AktuellerGridView, HoleWerteFeldName(*this, TeilNummer, 1), AktuelleSachbearbeiterID);
}

bool IstNummernKreisVorlageInVerwendung(db::FbTransaction *Transaktion, std::int32_t VorlagenID)
{
    auto q = cursorNummernKreisVorlage(Transaktion);
    q->sql() << QStringLiteral("select ID, TEMPLATEID") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (TEMPLATEID = :TEMPLATEID)");
    q->param(QStringLiteral("TEMPLATEID")).setInteger(VorlagenID);
    q->open();
    // One matching rule is enough, so the rows are not counted.
    const bool r = !q->eof();
    q->close();
    return r;
}

QString HoleVorlagenTeilWert(db::FbTransaction *Transaktion, std::int32_t VorlagenID, int TeilIndex)
{
    auto q = cursorNummernKreisVorlage(Transaktion);
    q->sql() << QStringLiteral("select ID, PART_VALUE") << QStringLiteral("from SUP_NUMERATION_TEMPLATE_POS")
             << QStringLiteral("where (TEMPLATEID = :TEMPLATEID) and (PART_INDEX = :PART_INDEX)");
    q->param(QStringLiteral("TEMPLATEID")).setInteger(VorlagenID);
    q->param(QStringLiteral("PART_INDEX")).setInteger(TeilIndex);
    q->open();
    // Reads the first row only. A missing row gives a null string, for which isEmpty() is true
    // just as for a stored empty value.
    const QString r = q->eof() ? QString() : q->field(QStringLiteral("PART_VALUE")).asString();
    q->close();
    return r;
}

bool IstGleicheNummernKreisVorlageVorhanden(db::FbTransaction *Transaktion, std::int32_t VorlagenID,
                                            const TNummernKreisVorlage &Vorlage)
{
    QList<TNummernKreisArt> arten;
    for (int i = 0; i < Vorlage.AnzahlVorgaenge(); ++i)
        arten << Vorlage.nkvHoleVorgangsItem(i);
    auto q = cursorNummernKreisVorlage(Transaktion);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_NUMERATION_TEMPLATES")
             << QStringLiteral("where (ID > 0)") + HoleArtenBedingung(arten, QStringLiteral("ASSIGNED_TO"));
    // Parts 1 to 4 only: the running part is in every template and would never match its stored
    // label; and both sides must hold the same labels, so a stored template with more parts is
    // another template.
    QStringList a;
    for (int n = 1; n <= 4; ++n) {
        const auto &t = Vorlage.Teil(n);
        if (t.Aktiv && t.Bezeichnung != keineAngabe && t.Bezeichnung != variablerTeil && !t.Bezeichnung.trimmed().isEmpty())
            a << t.Bezeichnung;
    }
    q->open();
    bool gefunden = false;
    for (; !gefunden && !q->eof(); q->next()) {
        // The template being edited must not match its own stored row; the loop header still moves
        // the cursor on.
        if (q->field(QStringLiteral("ID")).asInteger() == VorlagenID)
            continue;
        QStringList b;
        for (int n = 1; n <= 4; ++n) {
            const QString p = QStringLiteral("PART%1_").arg(n);
            const QString l = q->field(p + QStringLiteral("LABEL")).asString();
            if (q->field(p + QStringLiteral("ACTIVE")).asInteger() == -1 && !l.trimmed().isEmpty() && l != QStringLiteral("<NUMMER>"))
                b << l;
        }
        // Positions and bindings play no part: "Filiale, Jahr" equals a stored "JAHR, FILIALE". If
        // neither side has a label left after filtering, they also count as equal.
        gefunden = SindAlleBezeichnungenEnthalten(a, b) && SindAlleBezeichnungenEnthalten(b, a);
    }
    q->close();
    return gefunden;
}

// at() throws std::out_of_range for a kind outside the table instead of reading past its end.
QString SchabloneZuNummernKreisArtText(TNummernKreisArt Art) { return QString::fromUtf8(schablonen.at(std::size_t(Art))); }

// The match is exact, including case. An unknown caption gives customers, the same result as the
// customers caption itself.
TNummernKreisArt SchabloneZuNummernKreisArt(const QString &Schablone)
{
    for (std::size_t i = 0; i < schablonen.size(); ++i)
        if (Schablone == QString::fromUtf8(schablonen.at(i)))
            return TNummernKreisArt(i);
    return nkaKunden;
}

QString HoleArtenBedingung(const QList<TNummernKreisArt> &Arten, const QString &Feldname)
{
    // With no kinds the result is empty, and the calling query then runs without any restriction
    // by kind.
    if (Arten.isEmpty() || Feldname.trimmed().isEmpty())
        return {};
    QStringList terme;
    for (TNummernKreisArt a : Arten)
        terme << QStringLiteral("(%1 = %2)").arg(Feldname, QString::number(int(a)));
    return QStringLiteral(" AND (") + terme.join(QStringLiteral(" OR ")) + QStringLiteral(");");
}

// Tests containment in one direction only and ignores how often a label occurs: "A, a" is
// contained in "A". An empty or all-blank A is contained in everything, so equality needs a second
// call with the sides swapped.
bool SindAlleBezeichnungenEnthalten(const QStringList &A, const QStringList &B)
{
    QStringList b;
    for (const QString &s : B)
        b << s.trimmed().toUpper();
    for (const QString &s : A)
        if (!s.trimmed().isEmpty() && !b.contains(s.trimmed().toUpper()))
            return false;
    return true;
}

QString HoleWerteFeldName(const TNummernKreisVorlage &Vorlage, int TeilNummer, int Modus)
{
    if (TeilNummer < 1 || TeilNummer > 4)
        return {};
    const auto &t = Vorlage.Teil(TeilNummer);
    // The contact binding wins over the user binding in both modes, so the value and ID columns
    // belong together: VALUE3 with CUSTID, VALUE2 with USERID. A fixed part has VALUE1 and no ID
    // column.
    if (Modus == 1)
        return t.ZuKontakt ? QStringLiteral("CUSTID") : t.ZuSachbearbeiter ? QStringLiteral("USERID") : QString();
    // A date part takes its text from the day, so it has no value column unless it is also bound
    // to a contact or user.
    if (t.ZuDatum && !t.ZuKontakt && !t.ZuSachbearbeiter)
        return {};
    return t.ZuKontakt ? QStringLiteral("VALUE3") : t.ZuSachbearbeiter ? QStringLiteral("VALUE2") : QStringLiteral("VALUE1");
}

QString DatumsAuswahlZuPlatzhalter(const QString &Auswahl)
{
    // Case is ignored but spaces are not trimmed. "(keine Angabe)" matches nothing and gives an
    // empty placeholder.
    const QString a = Auswahl.toUpper();
    if (a == QStringLiteral("DAS AKTUELLE JAHR"))
        return QStringLiteral("<JAHR>");
    if (a == QStringLiteral("DEN AKTUELLEN MONAT"))
        return QStringLiteral("<MONAT>");
    if (a == QStringLiteral("DEN AKTUELLEN TAG"))
        return QStringLiteral("<TAG>");
    if (a == QStringLiteral("DAS AKTUELLE QUARTAL"))
        return QStringLiteral("<QUARTAL>");
    return {};
}

} // namespace ferolt::documents
