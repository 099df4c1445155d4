/*
 * Runs one translation dialog from the rights check to commit or rollback and holds the rows it
 * edits. UebersetzungBearbeiten locks the start record, sets a savepoint in a borrowed
 * transaction, loads the first table and hands the data module to a window function registered
 * beforehand. The module builds one query per table on first use; the queries share one
 * transaction, so uniqueness tests see rows posted earlier in the dialog. Signal handlers on the
 * queries track user changes, stamp rows and register changed lookup areas. At the end, rows are
 * saved or cancelled, queries closed, the transaction settled, and then the locks released.
 */
#include "uFO_UebersetzungNeuBearbeitenDM.h"

#include "UebersetzungsTabellen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "reporting/richtext/uUN_TextvariablenWerte.h"

#include <QDialog>

namespace ferolt::translation {

namespace {

// Set by the constructor and cleared by the destructor, so it is null while no dialog data exists.
// The module does not own itself through it.
TFO_UebersetzungNeuBearbeitenDM *g_instanz = nullptr;

// The function object is created on first use, so a window can be registered during static
// initialisation of another source file. Until then it is empty, which UebersetzungBearbeiten
// tests before calling it.
UebersetzungsFenster &fensterFunktion()
{
    static UebersetzungsFenster f;
    return f;
}

const QString kSavepoint = QStringLiteral("UebersetzungBearbeiten");

// Trimming makes a field of blanks count as empty in the checks below.
QString text(db::FbQuery &q, const QString &spalte) { return q.field(spalte).asString().trimmed(); }

} // namespace

void UebersetzungsFensterSetzen(UebersetzungsFenster fenster) { fensterFunktion() = std::move(fenster); }

TFO_UebersetzungNeuBearbeitenDM *TFO_UebersetzungNeuBearbeitenDM::instance() { return g_instanz; }

// Pass null to let the dialog run in a transaction of its own. With a borrowed one, the final
// commit is left to the caller.
TFO_UebersetzungNeuBearbeitenDM::TFO_UebersetzungNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : m_zuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    static_assert(AnzahlTabellen > 0);
    // Table indexes address both the table list and the per-table arrays of this class, so their
    // sizes must agree.
    Q_ASSERT(uebersetzungsTabellen().size() == AnzahlTabellen);
    // A caller's transaction that commits each statement holds no savepoint: the dialog then
    // works in its own.
    db::FbTransaction *geliehen = Transaktion && !Transaktion->autoCommit() ? Transaktion : nullptr;
    const companycontext::CompanyDatabase c = companycontext::require(geliehen);
    m_transaktion = std::make_unique<db::EditorTransaction>(c.connection, geliehen);
    if (db::FbTransaction *eigene = m_transaktion->own()) {
        // A row another workstation holds fails at once; the post's retries wait for it.
        db::TransactionOptions o = eigene->options();
        o.wait = false;
        eigene->setOptions(o);
    }
    // Product texts are product data.
    m_produkteBearbeitbar = products::lookupEditRight(QStringLiteral("xProdukte_Bearbeiten"));
    pub_TextvariablenWerte.clear();
    g_instanz = this;
}

TFO_UebersetzungNeuBearbeitenDM::~TFO_UebersetzungNeuBearbeitenDM()
{
    // A newer instance may have registered itself meanwhile; its pointer must survive the end of
    // this one.
    if (g_instanz == this)
        g_instanz = nullptr;
    // The queries hold a pointer to the transaction and therefore have to go before it.
    for (auto &q : m_queries)
        q.reset();
    m_transaktion.reset();
    // This comes after the transaction object is gone, so an uncommitted state of it can no longer
    // be what is read.
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->GeaenderteKleinstammDatenAktualisieren(nullptr);
}

db::FbTransaction *TFO_UebersetzungNeuBearbeitenDM::transaktion() const { return m_transaktion->get(); }
// Null when the dialog works in its own transaction; a savepoint is then not what undoes its work,
// eigeneVerwerfen is.
db::FbTransaction *TFO_UebersetzungNeuBearbeitenDM::aufruferTransaktion() const { return m_transaktion->borrowed(); }

// Runs fn with field changes not counted as the user's: the fieldChanged handler skips
// DatenWurdenGeaendert while m_intern is set. The former value is restored, also on an exception,
// so calls can be nested.
template <typename Fn>
void TFO_UebersetzungNeuBearbeitenDM::intern(Fn &&fn)
{
    const bool vorher = m_intern;
    m_intern = true;
    try {
        fn();
    } catch (...) {
        m_intern = vorher;
        throw;
    }
    m_intern = vorher;
}

// Builds the query of a table on the first call and returns the same object later. It is
// configured but not opened here; pub_HoleDatenFuerUebersetzungstyp sets the parameters and opens
// it. Because a call creates a missing query, code that merely wants to look asks queryVorhanden
// first.
db::FbQuery &TFO_UebersetzungNeuBearbeitenDM::query(int tabelle)
{
    auto &q = m_queries[size_t(tabelle)];
    if (q)
        return *q;
    const UebersetzungsTabelle &t = uebersetzungsTabellen()[tabelle];
    const companycontext::CompanyDatabase c = companycontext::require(transaktion());
    q = std::make_unique<db::FbQuery>(c.connection, transaktion());
    q->setObjectName(t.queryName());
    // The condition goes into both halves of the union. With START = 7 the first half gives row 7
    // and the second all the others, so no row comes twice. With START = 0 the first half is
    // empty, since ID must be above 0, and the second gives the whole list.
    QString auswahl = QStringLiteral("select * from ") + t.tabelle, bedingung = QStringLiteral("(ID > 0)");
    if (t.typ == uetKleinstammdaten) {
        // The grid shows the German label twice: as the read-only reference "Original" and as
        // the editable German column, so the reference comes as a column of its own.
        auswahl = QStringLiteral("select %1.*, %1.%2_L01 as ORIGINAL from %1").arg(t.tabelle, t.spalten.first());
        // Customer and supplier categories share this table, so the group shown has to be chosen
        // by a parameter that must be set before opening.
        if (t.tabelle == QLatin1String("SUP_CONTACT_CATEGORIES"))
            bedingung += QStringLiteral(" and (CONTACTTYPE = :CONTACTTYPE)");
    }
    // The start record comes first, so that finding it reads no other row (the lists show
    // their rows from cursors of their own, in their order).
    q->sql() << auswahl << QStringLiteral("where (ID = :START) and ") + bedingung << QStringLiteral("union all") << auswahl
             << QStringLiteral("where ") + bedingung + QStringLiteral(" and (ID <> :START)");
    q->setLive(true);
    // A page reads the rows it reaches, not the whole table (the products may be many).
    q->setFetchOnDemand(true);
    if (tabelle == 0)
        q->setGeneratorLinks({QStringLiteral("ID=BAS_PROD_PRIMARYKEY")});
    // The handlers capture this plain pointer. They are connected to the query's own signals, so
    // they cannot run after it is destroyed.
    db::FbQuery *roh = q.get();
    connect(roh, &db::DataSet::fieldChanged, this, [this] {
        if (!m_intern)
            DatenWurdenGeaendert = true;
    });
    // Read-only is a property of the whole query while the protection belongs to single rows, so
    // it is set anew whenever the current row changes.
    connect(roh, &db::DataSet::afterScroll, this, [this, tabelle] { schreibschutzAnwenden(tabelle); });
    connect(roh, &db::DataSet::afterOpen, this, [roh, tabelle] {
        if (tabelle != 0)
            return;
        const TGrundEinstellungen *ge = AktiveGrundEinstellungen();
        if (!ge)
            return;
        // The fields exist once the query is open, hence the format is set here and not while the
        // query is built.
        for (const char *f : {"DEFAULTPURCHASEPRICE", "DEFAULTSALEPRICE"})
            if (roh->fieldIndex(QString::fromLatin1(f)) >= 0)
                roh->setFieldDisplay(QString::fromLatin1(f), QString(), ge->AnzeigeFormatBetraege);
    });
    // Only rows the user changed get a stamp, mark their caches and are written.
    connect(roh, &db::DataSet::beforePost, this, [this, roh, tabelle] {
        // Decided before the post and kept for afterPost: once the row has left edit mode,
        // zeileGeaendert answers false and the change could no longer be recognised.
        m_postGeaendert[size_t(tabelle)] = zeileGeaendert(*roh);
        if (!m_postGeaendert[size_t(tabelle)])
            return;
        // The audit stamp and the filled defaults are the program's own writes and must not mark
        // the data as changed by the user.
        intern([&] {
            companycontext::stampAudit(*roh, roh->state() == db::DataSetState::Insert);
            // Null in these payment columns is replaced by 0 before the row is written; values
            // already present are kept.
            if (uebersetzungsTabellen()[tabelle].tabelle == QLatin1String("SUP_PAYMENT_CONDITIONS"))
                for (const char *f : {"SET_AS_PAYED", "TEXTID_DUNNING1", "TEXTID_DUNNING2", "TEXTID_DUNNING3", "TEXTID_DUNNING4"})
                    if (roh->fieldIndex(QString::fromLatin1(f)) >= 0 && roh->field(QString::fromLatin1(f)).isNull())
                        roh->field(QString::fromLatin1(f)).setInteger(0);
        });
    });
    connect(roh, &db::DataSet::afterPost, this, [this, tabelle] {
        // beforePost has said whether this post wrote a change.
        if (!m_postGeaendert[size_t(tabelle)])
            return;
        TGlobal *g = Global();
        if (g && g->glKleinstammdaten)
            for (TKleinstammdatenAenderungen b : uebersetzungsTabellen()[tabelle].bereiche)
                g->glKleinstammdaten->AenderungRegistrieren(b);
    });
    // Sets the protection at once, before a first scroll could apply it.
    if (tabelle == 0 && !m_produkteBearbeitbar)
        q->setReadOnly(true);
    return *q;
}

// Depends on the options, which the window changes with page and group. Callers must expect a
// negative result, meaning that no table belongs to the current choice.
int TFO_UebersetzungNeuBearbeitenDM::aktuelleTabelle() const
{
    return uebersetzungsTabellenIndex(pub_UebersetzungsOptionen.ueoUebersetzungsTyp,
                                      pub_UebersetzungsOptionen.ueoKleinstammdatenArt);
}

db::FbQuery *TFO_UebersetzungNeuBearbeitenDM::aktuelleQuery()
{
    const int i = aktuelleTabelle();
    return i < 0 ? nullptr : &query(i);
}

// Gives the ID the caller wants to start with, or 0 for a table without a start option. The shared
// category table has two candidates: kind 46 takes ueoID_Lieferantenkategorie, other kinds take
// ueoID_Kundenkategorie.
int TFO_UebersetzungNeuBearbeitenDM::startId(int tabelle) const
{
    const UebersetzungsTabelle &t = uebersetzungsTabellen()[tabelle];
    const TUebersetzungsOptionen &o = pub_UebersetzungsOptionen;
    if (t.tabelle == QLatin1String("SUP_CONTACT_CATEGORIES"))
        return o.ueoKleinstammdatenArt == 46 ? o.ueoID_Lieferantenkategorie : o.ueoID_Kundenkategorie;
    return t.startId ? o.*(t.startId) : 0;
}

// Answers for any ID without touching a query. zeileSchreibgeschuetzt answers the same question
// for the row the query currently stands on.
bool TFO_UebersetzungNeuBearbeitenDM::istSchreibgeschuetzt(int tabelle, qint32 id) const
{
    return (tabelle == 0 && !m_produkteBearbeitbar) || m_schreibgeschuetzt.contains({tabelle, id});
}

// A missing, closed or empty query counts as not protected, except for products without the edit
// right, which are protected regardless of the row.
bool TFO_UebersetzungNeuBearbeitenDM::zeileSchreibgeschuetzt(int tabelle)
{
    if (tabelle < 0 || !queryVorhanden(tabelle))
        return false;
    if (tabelle == 0 && !m_produkteBearbeitbar)
        return true;
    db::FbQuery &q = query(tabelle);
    if (!q.isOpen() || q.isEmpty())
        return false;
    return m_schreibgeschuetzt.contains({tabelle, q.field(QStringLiteral("ID")).asInteger()});
}

void TFO_UebersetzungNeuBearbeitenDM::schreibschutzAnwenden(int tabelle)
{
    // A read-only row refuses edit(): nothing the window does can change it.
    query(tabelle).setReadOnly(zeileSchreibgeschuetzt(tabelle));
}

// Opens the current table and moves to its start record, in edit mode unless that row is
// protected. Returns -1 without a table, otherwise 0. A table already open keeps its position and
// its pending edits.
int TFO_UebersetzungNeuBearbeitenDM::pub_HoleDatenFuerUebersetzungstyp()
{
    const int i = aktuelleTabelle();
    if (i < 0)
        return -1;
    db::FbQuery &q = query(i);
    const bool kontakte = uebersetzungsTabellen()[i].tabelle == QLatin1String("SUP_CONTACT_CATEGORIES");
    // The same query serves both contact groups, so it is closed and reopened on every call: kind
    // 46 reads CONTACTTYPE 2, any other kind reads 1.
    if (kontakte) {
        q.close();
        q.param(QStringLiteral("CONTACTTYPE")).setInteger(pub_UebersetzungsOptionen.ueoKleinstammdatenArt == 46 ? 2 : 1);
    } else if (q.isOpen()) {
        return 0;
    }
    // The text blocks are read with a plain select that has no START parameter. That is why the
    // parameter is searched for below instead of being assumed, and the start row is found by
    // locate alone.
    if (i == 1) {
        q.sql().clear();
        q.sql() << QStringLiteral("select * from SUP_TEXT_TEMPLATES where (ID > 0)");
    }
    const int id = startId(i);
    // A negative ID becomes 0, which matches no row in the first half of the union.
    if (db::Param *start = q.findParam(QStringLiteral("START")))
        start->setInteger(qMax(id, 0));
    q.open();
    if (id > 0 && q.locate(QStringLiteral("ID"), id)) {
        if (!zeileSchreibgeschuetzt(i))
            q.edit();
    } else if (!q.isEmpty()) {
        // Without a start record the first row (whatever read the rows on opening).
        q.first();
    }
    return 0;
}

// Compares current with old values, so an edited row whose text was typed back to the original
// counts as unchanged. A new row always counts as changed, a row not in edit mode never.
bool TFO_UebersetzungNeuBearbeitenDM::zeileGeaendert(const db::FbQuery &q)
{
    if (!q.isEditing())
        return false;
    if (q.state() == db::DataSetState::Insert)
        return true;
    // The field accessors used here are called on a non-const query; the loop itself only reads.
    auto &d = const_cast<db::FbQuery &>(q);
    for (int k = 0; k < d.fieldCount(); ++k) {
        const db::Field &f = d.fieldByIndex(k);
        const QVariant neu = f.value(), alt = f.oldValue();
        // Null is compared first, so going from null to a value, or back, is a change, while two
        // nulls are equal whatever their type.
        if (neu.isNull() != alt.isNull() || (!neu.isNull() && neu != alt))
            return true;
    }
    return false;
}

// Saves the current table or all tables in edit mode. Returns 0 when nothing failed and -1
// otherwise. Nothing is committed or rolled back here, so after -1 other rows may already be
// posted; the caller decides about the transaction.
std::int8_t TFO_UebersetzungNeuBearbeitenDM::pub_QuerriesSpeichern(bool AlleSpeichern, bool AnschliessendAufEditSchalten)
{
    // The tables are collected before the first post, so the set to save is fixed before posting
    // changes any query's state.
    QList<int> markiert;
    if (AlleSpeichern) {
        for (int i = 0; i < AnzahlTabellen; ++i)
            if (queryVorhanden(i) && query(i).isEditing())
                markiert << i;
    } else if (const int i = aktuelleTabelle(); i >= 0 && queryVorhanden(i) && query(i).isEditing()) {
        markiert << i;
    }
    std::int8_t ergebnis = 0;
    try {
        for (int i : std::as_const(markiert)) {
            db::FbQuery &q = query(i);
            if (zeileSchreibgeschuetzt(i) || !zeileGeaendert(q)) {
                // A read-only row is never written; an unchanged one keeps its stamp.
                q.cancel();
            } else if (DatensatzPostenMitWiederholung(&q, uebersetzungsTabellen()[i].speicherFehler, true) != 0) {
                // The post has told the user; nothing goes on as saved.
                ergebnis = -1;
                // A refused row is skipped, not switched back to edit mode, and the remaining
                // tables are still tried.
                continue;
            }
            if (AnschliessendAufEditSchalten && !q.isEmpty() && !zeileSchreibgeschuetzt(i))
                q.edit();
        }
    } catch (const std::exception &) {
        // Unlike a refused post, an exception ends the loop: tables later in the list are not
        // attempted.
        ergebnis = -1;
    }
    return ergebnis;
}

// Enters a record into the list of locks to release later. Returns 0 when it is listed, also if it
// already was, and -2 when another user holds it. Pass false for the last argument if the caller
// has already obtained the lock, as UebersetzungBearbeiten does for the start record.
std::int8_t TFO_UebersetzungNeuBearbeitenDM::pub_SperrVorgangHinzufuegen(const QString &Tabellenname, qint32 DatensatzID,
                                                                     bool SperrungPruefenDurchfuehren)
{
    for (const TSperrVorgang &s : std::as_const(pub_ListeSperrVorgaenge))
        if (s.DatensatzID == DatensatzID && s.Tabellenname.compare(Tabellenname, Qt::CaseInsensitive) == 0)
            return 0;
    const int tabelle = uebersetzungsTabellenIndex(Tabellenname);
    // A record refused once stays refused for this dialog, so the user is not told again on each
    // visit.
    if (SperrungPruefenDurchfuehren && m_schreibgeschuetzt.contains({tabelle, DatensatzID}))
        return -2;
    if (SperrungPruefenDurchfuehren && editors::recordLockTest(transaktion(), Tabellenname, DatensatzID, true, false) != 0) {
        // The lock service has told the user who holds it; the row stays read-only here.
        m_schreibgeschuetzt.insert({tabelle, DatensatzID});
        // A query in edit mode is left alone. The mark still works, because pub_QuerriesSpeichern
        // asks zeileSchreibgeschuetzt and cancels such a row.
        if (tabelle >= 0 && queryVorhanden(tabelle) && !query(tabelle).isEditing())
            schreibschutzAnwenden(tabelle);
        return -2;
    }
    pub_ListeSperrVorgaenge.append({Tabellenname, DatensatzID});
    return 0;
}

// Each release has its own try block, so one failure does not keep the other locks. It is called
// from a destructor, where an escaping exception would end the program.
void TFO_UebersetzungNeuBearbeitenDM::alleSperrenFreigeben()
{
    for (const TSperrVorgang &s : std::as_const(pub_ListeSperrVorgaenge)) {
        try {
            editors::recordLockRelease(s.Tabellenname, s.DatensatzID);
        } catch (const std::exception &) {
            // The next lock goes on; a lock row left behind expires with the session.
        }
    }
}

// Returns 255 when there is no product row to take values from, otherwise the result of the
// determination for the current product.
std::uint8_t TFO_UebersetzungNeuBearbeitenDM::pub_TextvariablenFuellen(TVerfuegbareTextvariablen VerfuegbareTextvariablen)
{
    if (!queryVorhanden(0) || !query(0).isOpen() || query(0).isEmpty())
        return 255;
    return reporting::TextvariablenWerteZuProduktErmitteln(query(0), VerfuegbareTextvariablen, pub_TextvariablenWerte);
}

// Example: while language 3 is edited, slot 1 is tested first and then slot 3 if it holds text.
// While language 1 is edited, the first test is the whole check. An empty translation is valid, an
// empty German label is not.
bool TFO_UebersetzungNeuBearbeitenDM::labelGueltig(int tabelle, db::FbQuery &q)
{
    const UebersetzungsTabelle &t = uebersetzungsTabellen()[tabelle];
    db::FbTransaction *tr = transaktion();
    // Slot 1 is filled and unique among the others' slot 1; the slot being edited, when filled,
    // among the others' texts of that slot. Both read this dialog's transaction, which sees its
    // own posts.
    const QString deutsch = text(q, QStringLiteral("LABEL_L01"));
    if (deutsch.isEmpty() || !t.labelTest(tr, q, deutsch, 1))
        return false;
    const int slot = pub_AktuelleSprache;
    if (slot > 1 && slot <= 8) {
        const QString uebersetzt = text(q, sprachSpalte(QStringLiteral("LABEL"), slot));
        if (!uebersetzt.isEmpty() && !t.labelTest(tr, q, uebersetzt, std::int8_t(slot)))
            return false;
    }
    return true;
}

// Reports through Meldung: empty means valid or nothing to check, otherwise it names the failing
// field as table and column. The faulty fields are also collected in m_zuordnung, which is emptied
// first so that old marks do not remain.
void TFO_UebersetzungNeuBearbeitenDM::DatensatzPruefung(QString &Meldung)
{
    Meldung.clear();
    m_zuordnung->FehlerEintraegeLoeschen();
    const TUebersetzungsTyp typ = pub_UebersetzungsOptionen.ueoUebersetzungsTyp;
    // Relies on the order of the enum values: the record pages lie between these two, and the
    // lookup tables are checked by DatensatzpruefungEditierbareGrids.
    if (typ < uetProdukte || typ > uetZahlungsbedingungen)
        return;
    const int i = aktuelleTabelle();
    if (i < 0 || !queryVorhanden(i))
        return;
    db::FbQuery &q = query(i);
    if (!q.isOpen() || q.isEmpty())
        return;
    // Only a row the user changed is checked: a visited one stays as it is.
    if (!zeileGeaendert(q) || zeileSchreibgeschuetzt(i))
        return;
    // Each fault is added to m_zuordnung, but Meldung keeps the last one. If both product texts
    // are empty, two fields are collected and Meldung names BRIEF_DESCRIPTION_L01.
    auto fehler = [&](const QString &feld) {
        m_zuordnung->AddFehler(feld);
        Meldung = feld;
    };
    if (typ == uetProdukte) {
        if (IstRvfFeldLeer(&q.field(QStringLiteral("DESCRIPTION_L01"))))
            fehler(QStringLiteral("BAS_PRODUCTS.DESCRIPTION_L01"));
        if (text(q, QStringLiteral("BRIEF_DESCRIPTION_L01")).isEmpty())
            fehler(QStringLiteral("BAS_PRODUCTS.BRIEF_DESCRIPTION_L01"));
        return;
    }
    if (!labelGueltig(i, q))
        fehler(uebersetzungsTabellen()[i].tabelle + QStringLiteral(".LABEL_L01"));
}

// The counterpart of DatensatzPruefung for lookup tables. It returns true as well when there is
// nothing to check: another page, no open query, or a row that is unchanged or protected.
bool TFO_UebersetzungNeuBearbeitenDM::DatensatzpruefungEditierbareGrids()
{
    if (pub_UebersetzungsOptionen.ueoUebersetzungsTyp != uetKleinstammdaten)
        return true;
    const int i = aktuelleTabelle();
    if (i < 0 || !queryVorhanden(i))
        return true;
    db::FbQuery &q = query(i);
    if (!q.isOpen() || q.isEmpty() || !zeileGeaendert(q) || zeileSchreibgeschuetzt(i))
        return true;
    // Countries have no LABEL columns. Name, two-letter and three-letter code must all be filled
    // and unique; the empty tests come first, so the database is asked only with complete values.
    if (uebersetzungsTabellen()[i].tabelle == QLatin1String("SUP_COUNTRIES")) {
        const int id = q.field(QStringLiteral("ID")).asInteger();
        const QString name = text(q, QStringLiteral("COUNTRY_L01")), a2 = text(q, QStringLiteral("ALPHA_2")),
                      a3 = text(q, QStringLiteral("ALPHA_3"));
        db::FbTransaction *tr = transaktion();
        return !name.isEmpty() && !a2.isEmpty() && !a3.isEmpty() && IstLandEindeutig(tr, id, name)
               && IstLaenderKuerzelEindeutig(tr, id, a2, 2) && IstLaenderKuerzelEindeutig(tr, id, a3, 3);
    }
    return labelGueltig(i, q);
}

// Commits just the dialog's own transaction. In a borrowed one the changes stay pending until the
// caller ends it.
void TFO_UebersetzungNeuBearbeitenDM::eigeneBestaetigen()
{
    if (db::FbTransaction *o = m_transaktion->own(); o && o->isActive())
        o->commit();
}
void TFO_UebersetzungNeuBearbeitenDM::eigeneVerwerfen() { m_transaktion->rollbackOwn(); }

// Leaves edit mode without writing. Rows posted earlier are not affected; undoing those is the job
// of the savepoint or the rollback.
void TFO_UebersetzungNeuBearbeitenDM::alleAbbrechen()
{
    for (int i = 0; i < AnzahlTabellen; ++i)
        if (queryVorhanden(i) && query(i).isEditing())
            query(i).cancel();
}

void TFO_UebersetzungNeuBearbeitenDM::alleSchliessen()
{
    for (int i = 0; i < AnzahlTabellen; ++i)
        if (queryVorhanden(i))
            query(i).close();
}

namespace {

// Every path out of the entry releases the locks (the module goes after them).
struct SperrenFreigeben
{
    TFO_UebersetzungNeuBearbeitenDM &dm;
    ~SperrenFreigeben() { dm.alleSperrenFreigeben(); }
};

} // namespace

// Returns 1 when saved, 0 when the user declines to open a locked start record, -1 without the
// edit right, and -2 when the dialog is cancelled or the final save fails.
int UebersetzungBearbeiten(db::FbTransaction *Transaktion, TUebersetzungsOptionen &Optionen)
{
    if (!products::lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    HourglassCursor sanduhr;
    TFO_UebersetzungNeuBearbeitenDM dm(Transaktion);
    SperrenFreigeben freigabe{dm};
    dm.pub_ListeSperrVorgaenge.clear();
    dm.pub_UebersetzungsOptionen = Optionen;
    // Without a stated type the dialog opens on the products page. The change is made in the
    // module's copy, so the caller's options stay as passed.
    if (dm.pub_UebersetzungsOptionen.ueoUebersetzungsTyp == uetKeineAngabe)
        dm.pub_UebersetzungsOptionen.ueoUebersetzungsTyp = uetProdukte;

    // The start record: held by another user, it opens read-only or not at all.
    if (const int i = dm.aktuelleTabelle(); i >= 0) {
        const QString tabelle = uebersetzungsTabellen()[i].tabelle;
        const int id = dm.startId(i);
        if (id >= 1) {
            switch (editors::recordLockTest(dm.transaktion(), tabelle, id, true, true)) {
            case 0:
                // The test above has already taken the lock, so it is merely listed for release
                // and not tested a second time.
                dm.pub_SperrVorgangHinzufuegen(tabelle, id, false);
                break;
            case 1:
                dm.SchreibschutzAktiv = true;
                // Opened read-only means the row is never changed nor posted.
                dm.schreibschutzVormerken(i, id);
                break;
            default:
                // "Nicht öffnen", or the question closed by its close box.
                return 0;
            }
        }
    }

    // Set before the first read and write of the dialog, so that undo takes back the dialog's work
    // and leaves what the caller did earlier in the same transaction.
    db::SavepointScope savepoint(dm.aufruferTransaktion(), kSavepoint);
    dm.pub_HoleDatenFuerUebersetzungstyp();
    // Loading may have raised field changes; from here on the flag stands for input in the window.
    dm.DatenWurdenGeaendert = false;

    sanduhr.ende();
    // With no window registered the dialog counts as cancelled, and the result is -2.
    const int modal = fensterFunktion() ? fensterFunktion()(dm) : int(QDialog::Rejected);

    // The queries close before their transaction ends, which would read their unread rows.
    int ergebnis = -2;
    // Accepting is not enough: rows still in edit mode in any table are posted now, and a failure
    // sends the whole dialog down the undo branch, including rows posted before.
    if (modal == QDialog::Accepted && dm.pub_QuerriesSpeichern(true, false) == 0) {
        dm.alleSchliessen();
        dm.eigeneBestaetigen();
        savepoint.keep();
        ergebnis = 1;
    } else {
        // Pending edits are dropped before closing. Then the savepoint takes back posts in a
        // borrowed transaction, and eigeneVerwerfen those in the dialog's own.
        dm.alleAbbrechen();
        dm.alleSchliessen();
        savepoint.undo();
        dm.eigeneVerwerfen();
    }
    return ergebnis;
}

} // namespace ferolt::translation
