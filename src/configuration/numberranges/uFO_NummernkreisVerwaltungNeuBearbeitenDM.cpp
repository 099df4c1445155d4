/*
 * Keeps the working state of one number-range template, from the database row through the wizard
 * and back. An entry function builds the module, opens and pads four in-memory value tables, loads
 * a stored template if one is edited, and runs the wizard modally on that state. The wizard checks
 * labels and saves through the module while its dialog is still open; the entry then closes the
 * tables and commits. Two nested savepoints guard the data: one inside the save, undone when a row
 * cannot be written, and one in the entry around the whole dialog, kept only after Accepted. The
 * value tables must be open before they are padded or loaded, and the template row is loaded
 * before its value rows.
 */
#include "uFO_NummernkreisVerwaltungNeuBearbeitenDM.h"
#include "uFO_NummernkreisVerwaltungNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "configuration/dialog/KonfigurationsSeiten.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"

#include <QDialog>

namespace ferolt::numberranges {

namespace {

// Returns a reference to the pointer itself, so the constructor and destructor can write it and
// instance() can read it.
TFO_NummernkreisVerwaltungNeuBearbeitenDM *&aktuellesModul()
{
    static TFO_NummernkreisVerwaltungNeuBearbeitenDM *m = nullptr;
    return m;
}

// Holds the registered wizard factory; an empty function stands for the built-in wizard. The
// function-local static is created at first use, so registering does not depend on the
// initialisation order of other globals.
VorlagenAssistentFabrik &fabrik()
{
    static VorlagenAssistentFabrik f;
    return f;
}

const QString kTabelle = QStringLiteral("SUP_NUMERATION_TEMPLATES");
const QString kNummer = QStringLiteral("<NUMMER>");
constexpr int kMindestZeilen = 6;
// A new row is opened by an ID no row has, so the live result starts empty.
constexpr int kLeereZeile = -10000;

// The table-qualified name, for example "SUP_NUMERATION_TEMPLATES.LABEL_PART3", is what
// DatensatzPruefung records as faulty and returns.
QString labelFeld(int n) { return QStringLiteral("SUP_NUMERATION_TEMPLATES.LABEL_PART%1").arg(n); }

// Outer blanks and case do not make labels different: " Filiale" and "filiale" are the same. Two
// blank labels also count as equal, which affects the result of DatensatzPruefung.
bool gleicheBezeichnung(const TNummernKreisVorlageTeil &a, const TNummernKreisVorlageTeil &b)
{
    return a.Bezeichnung.trimmed().compare(b.Bezeichnung.trimmed(), Qt::CaseInsensitive) == 0;
}

// 0 general, 1 per user, 2 per contact, 3 date; a part with more than one binding counts as general.
int inhaltsArt(const TNummernKreisVorlageTeil &t)
{
    // An inactive part yields 0 whatever its flags still say, so teilSchreiben stores no binding
    // for it.
    if (!t.Aktiv)
        return 0;
    // Counts the flags instead of ranking them: contact and date both set give 2, so the part is
    // general (0); the date flag alone gives 1 and the result 3. The numbers go into
    // PARTn_DEFAULT_INDEX and are read back by teilLesen, so changing them would change the
    // meaning of stored rows.
    const int gesetzt = int(t.ZuKontakt) + int(t.ZuSachbearbeiter) + int(t.ZuDatum);
    if (gesetzt != 1)
        return 0;
    return t.ZuSachbearbeiter ? 1 : t.ZuKontakt ? 2 : 3;
}

void teilLesen(db::FbQuery &q, int n, TNummernKreisVorlageTeil &t)
{
    // Starts from a blank part, so nothing of an earlier load survives when the stored part is
    // inactive and the function leaves early.
    t = TNummernKreisVorlageTeil{};
    const QString p = QStringLiteral("PART%1_").arg(n);
    // Active is stored as -1, not 1; any other number reads as inactive.
    if (q.field(p + QStringLiteral("ACTIVE")).asInteger() != -1)
        return;
    t.Aktiv = true;
    t.Bezeichnung = q.field(p + QStringLiteral("LABEL")).asString();
    t.Position = q.field(p + QStringLiteral("POSITION")).asInteger();
    // Part 5 is the running number. It has a label and a position but no user, contact or date
    // binding, and the save gives it the fixed index 4.
    if (n == 5)
        return;
    // The reverse of inhaltsArt: 2 sets just ZuKontakt, and 0 leaves the three flags off, which
    // means general.
    const int art = q.field(p + QStringLiteral("DEFAULT_INDEX")).asInteger();
    t.ZuSachbearbeiter = art == 1;
    t.ZuKontakt = art == 2;
    t.ZuDatum = art == 3;
}

// An inactive part is written with defined values (0, empty label, index 0, position -1), so
// editing a template and switching a part off also clears what the row held before. Serves parts 1
// to 4; the caller writes part 5 itself.
void teilSchreiben(db::FbQuery &q, int n, const TNummernKreisVorlageTeil &t)
{
    const QString p = QStringLiteral("PART%1_").arg(n);
    q.field(p + QStringLiteral("ACTIVE")).setInteger(t.Aktiv ? -1 : 0);
    q.field(p + QStringLiteral("LABEL")).setString(t.Aktiv ? t.Bezeichnung : QString());
    q.field(p + QStringLiteral("DEFAULT_INDEX")).setInteger(inhaltsArt(t));
    q.field(p + QStringLiteral("POSITION")).setInteger(t.Aktiv ? t.Position : -1);
}

// Makes the wizard (the cursor normal again before it shows) and runs it.
int zeigen(TFO_NummernkreisVerwaltungNeuBearbeitenDM &dm, HourglassCursor &sanduhr)
{
    // A registered factory takes precedence over the built-in wizard. If it returns null, nothing
    // is shown and the result is Rejected, which the entries treat as leaving without saving. The
    // dialog is destroyed when this function returns, before the entry closes the tables it worked
    // on.
    const VorlagenAssistentFabrik &f = fabrik();
    std::unique_ptr<QDialog> w = f ? f(dm) : std::make_unique<TFO_NummernkreisVerwaltungNeuBearbeiten01>(dm);
    sanduhr.ende();
    return w ? w->exec() : QDialog::Rejected;
}

} // namespace

TFO_NummernkreisVerwaltungNeuBearbeitenDM::TFO_NummernkreisVerwaltungNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : m_transaktion(contacts::makeEditorTransaction(Transaktion)), m_vorlage(std::make_unique<TNummernKreisVorlage>()),
      m_zuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>()), m_speicher(std::make_unique<memtable::MemDatabase>())
{
    // The connection is looked up through the caller's transaction, whereas the queries below run
    // in the editor transaction, which is either that same one or the module's own.
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    db::FbTransaction *t = m_transaktion->get();
    auto abfrage = [&](std::initializer_list<QString> zeilen) {
        auto q = std::make_unique<db::FbQuery>(c.connection, t);
        for (const QString &z : zeilen)
            q->sql() << z;
        return q;
    };
    // The queries are only prepared here; the pick lists are read later by AuswahlListenOeffnen.
    m_kontakte = abfrage({QStringLiteral("select ID, CONTACTTYPE, SALUTATION, TITLE, NAME1, NAME2, NAME3 from BAS_CONTACTS where (ID > 0);")});
    m_kontakte->setReadOnly(true);
    m_benutzer = abfrage({QStringLiteral("select ID, SALUTATION, TITLE, NAME1, NAME2"), QStringLiteral("from BAS_USERS"),
                          QStringLiteral("where (ID = -102) or ((ID > 0) and (HIDDEN = 0));")});
    m_benutzer->setReadOnly(true);
    m_vorlagen = abfrage({QStringLiteral("select * from SUP_NUMERATION_TEMPLATES where (ID = :ID);")});
    // Live, so the save can append or edit the row through the query itself. The generator link
    // supplies the ID of an appended row, which the save reads back to tie the value rows to it.
    m_vorlagen->setLive(true);
    m_vorlagen->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("SUP_NUM_TEMPLATES_PRIMARYKEY"));
    m_positionen = abfrage({QStringLiteral("select * from SUP_NUMERATION_TEMPLATE_POS where (ID = :ID);")});
    m_positionen->setLive(true);
    m_positionen->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("SUP_NUM_TEMPL_POS_PRIMARYKEY"));

    // The four tables share one layout, with a value column for each kind of binding, so a part
    // can change its binding in the wizard without another table.
    for (int n = 1; n <= 4; ++n) {
        auto m = std::make_unique<memtable::MemTable>(QStringLiteral("PART%1").arg(n), *m_speicher);
        m->addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
        m->addFieldDef(QStringLiteral("CHECKED"), db::FieldType::Boolean);
        m->addFieldDef(QStringLiteral("CUSTID"), db::FieldType::Integer);
        m->addFieldDef(QStringLiteral("USERID"), db::FieldType::Integer);
        for (const char *f : {"VALUE1", "VALUE2", "VALUE3"})
            m->addFieldDef(QLatin1String(f), db::FieldType::String, 10);
        // The row number the grid shows as "Pos.": counted up as rows come.
        memtable::MemTable *tabelle = m.get();
        // Numbers a row at its first post only; a later edit keeps its ID. The counter is shared
        // by the four tables, so for a new template PART1 gets 1 to 6 and PART2 continues with 7
        // to 12.
        connect(tabelle, &db::DataSet::beforePost, this, [this, tabelle] {
            if (tabelle->state() == db::DataSetState::Insert && tabelle->field(QStringLiteral("ID")).isNull())
                tabelle->field(QStringLiteral("ID")).setInteger(++m_naechsteZeile);
        });
        m_tabellen.at(std::size_t(n - 1)) = std::move(m);
    }
    aktuellesModul() = this;
}

TFO_NummernkreisVerwaltungNeuBearbeitenDM::~TFO_NummernkreisVerwaltungNeuBearbeitenDM()
{
    // Clears the pointer only if it still names this object; a module created later has taken it
    // over and must stay reachable.
    if (aktuellesModul() == this)
        aktuellesModul() = nullptr;
    // Tables and queries are released while the memory database and the transaction they were
    // built on still exist as members.
    for (auto &m : m_tabellen)
        m.reset();
    m_kontakte.reset();
    m_benutzer.reset();
    m_vorlagen.reset();
    m_positionen.reset();
}

TFO_NummernkreisVerwaltungNeuBearbeitenDM *TFO_NummernkreisVerwaltungNeuBearbeitenDM::instance() { return aktuellesModul(); }

db::FbTransaction *TFO_NummernkreisVerwaltungNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaktion->get(); }

db::FbTransaction *TFO_NummernkreisVerwaltungNeuBearbeitenDM::AufruferTransaktion() const { return m_transaktion->borrowed(); }

void TFO_NummernkreisVerwaltungNeuBearbeitenDM::WerteTabellenOeffnen()
{
    // Emptying needs an open table, hence the order. Both loading and padding append, so they rely
    // on starting from nothing here.
    for (auto &m : m_tabellen) {
        m->open();
        m->emptyTable();
    }
}

void TFO_NummernkreisVerwaltungNeuBearbeitenDM::WerteTabellenAuffuellen()
{
    // Posts a row still being edited before counting, then pads. A table with two loaded rows gets
    // four more, while one with eight keeps its eight. The blank padding rows never reach the
    // database, because the save skips rows without a value.
    for (auto &m : m_tabellen) {
        if (m->isEditing())
            m->post();
        for (qint64 n = m->recordCount(); n < kMindestZeilen; ++n) {
            m->append();
            m->field(QStringLiteral("CHECKED")).setBool(false);
            m->post();
        }
        m->first();
    }
}

void TFO_NummernkreisVerwaltungNeuBearbeitenDM::WerteTabellenSchliessen()
{
    // Drops the rows before closing; the check is there because emptying applies to an open table,
    // so calling this on closed tables does no harm.
    for (auto &m : m_tabellen) {
        if (m->isOpen())
            m->emptyTable();
        m->close();
    }
}

bool TFO_NummernkreisVerwaltungNeuBearbeitenDM::VorlageLaden(std::int32_t ID)
{
    db::FbQuery &q = *m_vorlagen;
    // Closed first so that the new ID parameter takes effect with the next open.
    q.close();
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    // Without a row the function leaves before touching the kind, parts or separators, so the
    // module keeps its previous state.
    if (q.isEmpty()) {
        q.close();
        return false;
    }
    NummernKreisArt = IntZuNummernKreisArt(q.field(QStringLiteral("ASSIGNED_TO")).asInteger());
    for (int n = 1; n <= 5; ++n) {
        teilLesen(q, n, Teil(n));
        // The template row holds only the fact that a part is a date; the chosen date tokens are a
        // value of their own and are fetched separately. This must precede the copy below, so that
        // the as-loaded part carries them too.
        if (n < 5 && Teil(n).ZuDatum)
            Teil(n).Platzhalter = documents::HoleVorlagenTeilWert(ZuVerwendendeTransaktion(), ID, n);
        GespeicherterTeil(n) = Teil(n);
    }
    for (int n = 1; n <= 4; ++n)
        TrennZeichen(n) = q.field(QStringLiteral("SEPERATOR%1").arg(n)).asString();
    q.close();
    return true;
}

// Turns stored value rows into rows of the part tables. The tables must already be open and empty,
// because the rows are appended to what is there; padding comes last so that the real values stand
// first.
void TFO_NummernkreisVerwaltungNeuBearbeitenDM::WerteLaden(std::int32_t ID)
{
    db::FbQuery q(m_vorlagen->connection(), ZuVerwendendeTransaktion());
    q.sql() << QStringLiteral("select * from SUP_NUMERATION_TEMPLATE_POS where (TEMPLATEID = :TEMPLATEID);");
    q.param(QStringLiteral("TEMPLATEID")).setInteger(ID);
    q.open();
    std::array<bool, 4> kontaktGesehen{};
    for (; !q.eof(); q.next()) {
        const int n = q.field(QStringLiteral("PART_INDEX")).asInteger();
        // Skips in particular the part 5 row that each save writes for the running number, as
        // there is no value table for it.
        if (n < 1 || n > 4)
            continue;
        const int kontakt = q.field(QStringLiteral("CONTACTID")).asInteger();
        const int benutzer = q.field(QStringLiteral("USERID")).asInteger();
        memtable::MemTable &m = PART(n);
        m.append();
        m.field(QStringLiteral("CHECKED")).setBool(true);
        m.field(QStringLiteral("CUSTID")).setInteger(kontakt);
        m.field(QStringLiteral("USERID")).setInteger(benutzer);
        const QString wert = q.field(QStringLiteral("PART_VALUE")).asString();
        // The IDs decide the value column, in line with the columns the save reads. A row with
        // contact 17 and user 0 goes to VALUE3; a row with both IDs 0, which includes stored date
        // tokens, goes to VALUE1.
        if (kontakt == 0 && benutzer == 0)
            m.field(QStringLiteral("VALUE1")).setString(wert);
        else if (kontakt == 0 && benutzer > 0)
            m.field(QStringLiteral("VALUE2")).setString(wert);
        else if (kontakt > 0 && benutzer == 0)
            m.field(QStringLiteral("VALUE3")).setString(wert);
        m.post();
        // The first contact-bound row settles the contact kind for the whole part, which spares a
        // lookup for the remaining rows.
        if (kontakt > 0 && !kontaktGesehen.at(std::size_t(n - 1))) {
            kontaktGesehen.at(std::size_t(n - 1)) = true;
            pub_TeilKontaktTyp(n) = contacts::HoleKontaktTyp(ZuVerwendendeTransaktion(), kontakt);
        }
    }
    q.close();
    WerteTabellenAuffuellen();
}

void TFO_NummernkreisVerwaltungNeuBearbeitenDM::AuswahlListenOeffnen()
{
    // Safe to call repeatedly: a list already open is not read again, so contacts or users added
    // meanwhile do not appear in it.
    HourglassCursorUnlessShown sanduhr;
    if (!m_kontakte->isOpen())
        m_kontakte->open();
    if (!m_benutzer->isOpen())
        m_benutzer->open();
}

void TFO_NummernkreisVerwaltungNeuBearbeitenDM::SchreibschutzSetzen()
{
    // Changes transaction options only if the module owns its transaction. A borrowed one belongs
    // to the caller and keeps its options; then the read-only queries below and the check in the
    // save do the work.
    if (db::FbTransaction *eigene = m_transaktion->own()) {
        // The options take effect at the next start; what ran so far only read.
        if (eigene->isActive())
            eigene->rollback();
        db::TransactionOptions o = eigene->options();
        o.readOnly = true;
        eigene->setOptions(o);
    }
    for (db::FbQuery *q : {m_kontakte.get(), m_benutzer.get(), m_vorlagen.get(), m_positionen.get()})
        q->setReadOnly(true);
}

void TFO_NummernkreisVerwaltungNeuBearbeitenDM::pub_KontaktdatenFiltern(TKontaktTyp AnzuzeigenderKontaktTyp)
{
    // The pick list holds every contact once read; the filter chooses the kind it offers.
    m_kontaktFilter = AnzuzeigenderKontaktTyp;
    // The range check guards the lookup in the name table: a kind beyond the last named one gets
    // an empty heading instead of an index out of range.
    const QString name = int(AnzuzeigenderKontaktTyp) <= int(ktAllgemeineKontakte) ? KontaktTypBezeichnungen[AnzuzeigenderKontaktTyp]
                                                                                    : QString();
    // Closed tables are skipped, so a filter set before WerteTabellenOeffnen does not reach their
    // column heading.
    for (auto &m : m_tabellen)
        if (m->isOpen())
            m->setFieldDisplay(QStringLiteral("CUSTID"), name, QString());
}

QList<QPair<int, QString>> TFO_NummernkreisVerwaltungNeuBearbeitenDM::GefilterteKontakte()
{
    AuswahlListenOeffnen();
    QList<QPair<int, QString>> r;
    db::FbQuery &k = *m_kontakte;
    // Walks the shared contact query itself, so KontaktAuswahl() stands at its end afterwards. The
    // filter is applied here row by row and does not restrict that query.
    for (k.first(); !k.eof(); k.next())
        if (m_kontaktFilter == ktKeineAngabe || k.field(QStringLiteral("CONTACTTYPE")).asInteger() == int(m_kontaktFilter))
            r.append({k.field(QStringLiteral("ID")).asInteger(), k.field(QStringLiteral("NAME1")).asString()});
    return r;
}

QString TFO_NummernkreisVerwaltungNeuBearbeitenDM::DatensatzPruefung(int SeitenIndex)
{
    // The faulty fields are collected in the mapping, and the list is cleared first so that
    // corrected labels are no longer marked.
    TSteuerElementFeldNamenZuOrdnung &z = SteuerElementZuordnung();
    z.FehlerEintraegeLoeschen();
    QString letzter;
    auto fehler = [&](int n) {
        letzter = labelFeld(n);
        z.AddFehler(letzter);
    };
    // Both tests look at active parts only; a switched-off part may have a blank or duplicate
    // label.
    auto leer = [&](int n) { return Teil(n).Aktiv && Teil(n).Bezeichnung.trimmed().isEmpty(); };
    auto gleich = [&](int a, int b) { return Teil(a).Aktiv && Teil(b).Aktiv && gleicheBezeichnung(Teil(a), Teil(b)); };
    // The order of checks decides which field is returned, as each fault overwrites the last. With
    // active parts 1 and 2 both blank, 1 and 2 are recorded, then they count as equal and 1 is
    // recorded again, so the result names part 1.
    if (SeitenIndex == 0 || SeitenIndex == 1) {
        if (leer(1))
            fehler(1);
        if (leer(2))
            fehler(2);
        if (gleich(1, 2))
            fehler(1);
    }
    if (SeitenIndex == 0 || SeitenIndex == 2) {
        if (leer(3))
            fehler(3);
        if (leer(4))
            fehler(4);
        // Part 3 is compared with 4, 1 and 2, so part 4 needs comparing only with 1 and 2
        // afterwards. A clash between the two pairs is therefore reported at part 3 or 4 and shows
        // up on page 2 or 0, not on page 1.
        for (int b : {4, 1, 2})
            if (gleich(3, b))
                fehler(3);
        for (int b : {1, 2})
            if (gleich(4, b))
                fehler(4);
    }
    return letzter;
}

std::uint8_t TFO_NummernkreisVerwaltungNeuBearbeitenDM::VorlageInDatenBankSpeichern()
{
    // Read-only: nothing is written, whoever asks.
    if (SchreibschutzAktiv)
        return 253;
    // The parts written below come from the template object, the separators from the module, so
    // the parts must have been transferred to that object before the save.
    db::FbTransaction *t = ZuVerwendendeTransaktion();
    TNummernKreisVorlage &v = NummernKreisVorlage();
    // The first row that cannot be posted undoes what this save wrote, so the stored template
    // stays whole and the wizard stays open; the old way went on and reported it saved.
    db::SavepointScope schreiben(t, QStringLiteral("NummernkreisVorlageSchreiben"));
    // Common way out for a failed step: pending edits are cancelled and both queries closed before
    // the savepoint is undone, so neither holds rows that the undo takes back.
    auto scheitern = [&](db::FbQuery &q) -> std::uint8_t {
        if (q.isEditing())
            q.cancel();
        q.close();
        m_positionen->close();
        schreiben.undo();
        return 253;
    };
    // A cell the user was still editing is posted first; otherwise its value would be missing from
    // the rows read below.
    for (auto &m : m_tabellen)
        if (m->isEditing())
            m->post();

    // One template row with its own value rows is written per kind; a new template for three kinds
    // gives three independent templates. A failure at the third undoes the first two as well.
    for (int k = 0; k < v.AnzahlVorgaenge(); ++k) {
        bool zahl = false;
        const int art = v.VorgangsListe().at(k).toInt(&zahl);
        db::FbQuery &q = *m_vorlagen;
        q.close();
        if (Bearbeiten) {
            // When editing, the old value rows are deleted and written anew rather than compared.
            // Any result other than 1 counts as failure, since leftover rows would mix with the
            // new ones.
            TLoeschOptionen o;
            LoeschOptionenOhneSperrpruefungSetzen(o, false, false);
            if (DatensaetzeLoeschen(t, QStringLiteral("SUP_NUMERATION_TEMPLATE_POS"),
                                    QStringLiteral("TEMPLATEID=") + QString::number(ZuBearbeitungsID), o)
                != 1) {
                MeldungHinweis(QStringLiteral("Fehler beim Speichern der Vorlage aufgetreten. [%1]")
                                   .arg(QStringLiteral("Die Werte der Vorlage konnten nicht gelöscht werden.")));
                return scheitern(q);
            }
            q.param(QStringLiteral("ID")).setInteger(ZuBearbeitungsID);
            q.open();
            if (q.isEmpty()) {
                MeldungHinweis(QStringLiteral("Der Datensatz mit der ID %1 konnte nicht gefunden werden.").arg(ZuBearbeitungsID),
                               QStringLiteral("Datensatzfehler..."));
                return scheitern(q);
            }
            q.edit();
        } else {
            // No row has this ID, so the live query opens without fetching anything and merely
            // serves to append.
            q.param(QStringLiteral("ID")).setInteger(kLeereZeile);
            q.open();
            q.append();
        }
        companycontext::stampAudit(q, !Bearbeiten);
        // A kind that is not a number is stored as 0.
        q.field(QStringLiteral("ASSIGNED_TO")).setInteger(zahl ? art : 0);
        for (int n = 1; n <= 4; ++n)
            q.field(QStringLiteral("SEPERATOR%1").arg(n)).setString(TrennZeichen(n));
        for (int n = 1; n <= 4; ++n)
            teilSchreiben(q, n, v.Teil(n));
        // The running number is always part of a template, so just its position is taken from the
        // object; the label and index 4 are fixed.
        q.field(QStringLiteral("PART5_ACTIVE")).setInteger(-1);
        q.field(QStringLiteral("PART5_LABEL")).setString(kNummer);
        q.field(QStringLiteral("PART5_DEFAULT_INDEX")).setInteger(4);
        q.field(QStringLiteral("PART5_POSITION")).setInteger(v.Teil(5).Position);
        if (DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern der Vorlage aufgetreten. [%s]"), true) != 0)
            return scheitern(q);
        // Read after posting and before closing: for a new template this is the generated ID that
        // the value rows refer to.
        const int vorlagenID = q.field(QStringLiteral("ID")).asInteger();
        q.close();

        db::FbQuery &p = *m_positionen;
        p.close();
        p.param(QStringLiteral("ID")).setInteger(kLeereZeile);
        p.open();
        // Appends and posts one value row and returns whether that worked; p stays open across the
        // parts, so each call adds to the same empty-started result.
        auto wertZeile = [&](int teil, const QString &wert, int benutzer, int kontakt) {
            p.append();
            companycontext::stampAudit(p, true);
            p.field(QStringLiteral("TEMPLATEID")).setInteger(vorlagenID);
            p.field(QStringLiteral("PART_INDEX")).setInteger(teil);
            p.field(QStringLiteral("PART_VALUE")).setString(wert);
            p.field(QStringLiteral("USERID")).setInteger(benutzer);
            p.field(QStringLiteral("CONTACTID")).setInteger(kontakt);
            return DatensatzPostenMitWiederholung(&p, QStringLiteral("Fehler beim Speichern der Vorlagenposition aufgetreten. [%s]"), true)
                   == 0;
        };
        for (int n = 1; n <= 4; ++n) {
            const TNummernKreisVorlageTeil &teil = v.Teil(n);
            if (!teil.Aktiv)
                continue;
            // A date part stores its tokens as a single row without user or contact and needs
            // nothing from its value table.
            if (teil.ZuDatum && !teil.Platzhalter.trimmed().isEmpty()) {
                if (!wertZeile(n, teil.Platzhalter.trimmed(), 0, 0))
                    return scheitern(p);
                continue;
            }
            // Indexed by inhaltsArt: 0 general, 1 user, 2 contact. A date part without tokens
            // reaches this point with 3, has no column and so writes no row.
            static const std::array<const char *, 3> spalten{"VALUE1", "VALUE2", "VALUE3"};
            const int inhalt = inhaltsArt(teil);
            if (inhalt > 2)
                continue;
            // A second table object on the same name in the same memory database, so the loop
            // moves its own cursor and leaves the one behind PART(n) where the wizard has it.
            memtable::MemTable kopie(PART(n).tableName(), *m_speicher);
            kopie.open();
            for (kopie.first(); !kopie.eof(); kopie.next()) {
                // Only the column of the current binding counts; values typed under another
                // binding are left behind. Rows blank in that column are skipped, the padding
                // among them.
                const QString wert = kopie.field(QLatin1String(spalten.at(std::size_t(inhalt)))).asString();
                if (wert.trimmed().isEmpty())
                    continue;
                // The ID that does not fit the binding is written as 0 even if the row still
                // carries one. WerteLaden picks the column by these IDs, so a leftover user ID
                // would send a general value to the wrong column.
                const int benutzer = inhalt == 1 ? kopie.field(QStringLiteral("USERID")).asInteger() : 0;
                const int kontakt = inhalt == 2 ? kopie.field(QStringLiteral("CUSTID")).asInteger() : 0;
                if (!wertZeile(n, wert, benutzer, kontakt))
                    return scheitern(p);
            }
            kopie.close();
        }
        if (!wertZeile(5, kNummer, 0, 0))
            return scheitern(p);
        p.close();
    }
    // Reached only when every kind was written; until here, leaving the function would not keep
    // the rows.
    schreiben.keep();
    return 0;
}

VorlagenAssistentFabrik VorlagenAssistentRegistrieren(VorlagenAssistentFabrik Fabrik)
{
    // The moved-from function has an unspecified content, so it is assigned right away. Passing
    // the returned factory back in restores the earlier state.
    VorlagenAssistentFabrik vorher = std::move(fabrik());
    fabrik() = std::move(Fabrik);
    return vorher;
}

int NummernKreisVorlageNeuAnlegen(db::FbTransaction *Transaktion, TNummernKreisArt Art)
{
    if (!configurationdialog::GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return 253;
    }
    HourglassCursor sanduhr;
    TFO_NummernkreisVerwaltungNeuBearbeitenDM dm(Transaktion);
    // Covers the whole dialog within the caller's transaction. Declared after the module, it ends
    // before the module and its transaction wrapper do.
    db::SavepointScope savepoint(dm.AufruferTransaktion(), QStringLiteral("NummernkreisVerwaltungNeu"));
    dm.pub_KundenInDerDatenbankVorhanden = contacts::KontakteZuKontaktTypVorhanden(dm.ZuVerwendendeTransaktion(), ktKunden);
    dm.pub_LieferantenInDerDatenbankVorhanden = contacts::KontakteZuKontaktTypVorhanden(dm.ZuVerwendendeTransaktion(), ktLieferanten);
    dm.WerteTabellenOeffnen();
    dm.WerteTabellenAuffuellen();
    dm.ZuBearbeitungsID = 0;
    dm.NummernKreisArt = Art;
    dm.Bearbeiten = false;
    dm.DatenWurdenGeaendert = false;
    dm.NummernkreisVorlageWirdSchonVerwendet = false;
    // The object starts with the preselected kind; the save loops over this list, so further kinds
    // in it mean further templates.
    dm.NummernKreisVorlage().setVorgangsListe({Art});
    const int r = zeigen(dm, sanduhr);
    dm.WerteTabellenSchliessen();
    // Leaving here does not keep the savepoint. On Accepted it is kept first and then committed,
    // and a failed commit is reported as 254, like leaving without saving.
    if (r != QDialog::Accepted)
        return 254;
    savepoint.keep();
    return contacts::commitEditor(dm.Transaktion()) ? 0 : 254;
}

int NummernKreisVorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    if (!configurationdialog::GlobalesRechtErteilt()) {
        MeldungFehlendeRechte();
        return -1;
    }
    HourglassCursor sanduhr;
    TFO_NummernkreisVerwaltungNeuBearbeitenDM dm(Transaktion);
    dm.pub_KundenInDerDatenbankVorhanden = contacts::KontakteZuKontaktTypVorhanden(dm.ZuVerwendendeTransaktion(), ktKunden);
    dm.pub_LieferantenInDerDatenbankVorhanden = contacts::KontakteZuKontaktTypVorhanden(dm.ZuVerwendendeTransaktion(), ktLieferanten);
    // Only a free record opens for editing; one another user holds opens read-only when asked
    // so (their lock stays), and the lock taken here goes on every way out.
    db::RecordLockScope sperre;
    // The cursor is set back before locking, because the lock step may put a question to the user.
    sanduhr.ende();
    switch (editors::lockForEditor(dm.ZuVerwendendeTransaktion(), kTabelle, ID, true, sperre, editors::Unanswered::Refuses)) {
    case editors::EditorLock::Held:
        break;
    case editors::EditorLock::ReadOnly:
        dm.SchreibschutzAktiv = true;
        dm.SchreibschutzSetzen();
        break;
    case editors::EditorLock::Refused:
        return 0;
    }
    HourglassCursor laden;
    // In read-only mode no savepoint is set, as nothing will be written.
    db::SavepointScope savepoint(dm.SchreibschutzAktiv ? nullptr : dm.AufruferTransaktion(), QStringLiteral("NummernkreisVerwBearbeiten"));
    dm.WerteTabellenOeffnen();
    if (!dm.VorlageLaden(ID)) {
        laden.ende();
        MeldungHinweis(QStringLiteral("Der Datensatz mit der ID %1 konnte nicht gefunden werden.").arg(ID),
                       QStringLiteral("Datensatzfehler..."));
        dm.WerteTabellenSchliessen();
        return 0;
    }
    dm.ZuBearbeitungsID = ID;
    dm.Bearbeiten = true;
    dm.DatenWurdenGeaendert = false;
    // The usage flag has to be set before the wizard is created, since the wizard decides from it
    // what may still be changed.
    dm.NummernkreisVorlageWirdSchonVerwendet = documents::IstNummernKreisVorlageInVerwendung(dm.ZuVerwendendeTransaktion(), ID);
    TNummernKreisVorlage &v = dm.NummernKreisVorlage();
    // The object is loaded first and then given the kind and date tokens the module has read, so
    // that it agrees with the module's parts when the wizard starts.
    v.HoleVorlageAusDatebank(dm.ZuVerwendendeTransaktion(), ID);
    // The object starts as stored: its kind and the date values of its parts.
    v.setVorgangsListe({dm.NummernKreisArt});
    for (int n = 1; n <= 4; ++n)
        v.Teil(n).Platzhalter = dm.Teil(n).Platzhalter;
    dm.WerteLaden(ID);
    const int r = zeigen(dm, laden);
    dm.WerteTabellenSchliessen();
    // Read-only yields -2 even if the wizard closes with Accepted, so the caller never takes a
    // viewed template for a saved one.
    if (r != QDialog::Accepted || dm.SchreibschutzAktiv)
        return -2;
    savepoint.keep();
    return contacts::commitEditor(dm.Transaktion()) ? ID : -2;
}

} // namespace ferolt::numberranges
