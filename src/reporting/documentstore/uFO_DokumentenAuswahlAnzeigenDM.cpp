/*
 * Fills an in-memory table with document rows from several database stores, lets rows be ticked
 * there, and turns the ticked rows into a list of files on disk. DokumenteLaden reads
 * pub_DokumentAuswahlOptionen, so the options must be set before it runs; each store row passes
 * through zeileAnhaengen into the table. AuswahlSetzen changes the tick of one row, and the count
 * and the file list then query the same table through one shared query object. The database is
 * needed only while loading; ticks and results live in memory.
 */
#include "uFO_DokumentenAuswahlAnzeigenDM.h"

#include "uUN_Dokumentenverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"

#include <QFileInfo>

namespace {

// The SQL in ausgewaehlteOeffnen spells this table name out, so both must change together.
const QString Tabelle = QStringLiteral("DOCUMENTS");

// Makes a folder ready for plain joining with a file name: "/a/b" becomes "/a/b/", while a root
// "/" stays as it is and gets no second slash.
QString mitSchraegstrichDokumentenAuswahlAnzeigenDM(const QString &ordner) { return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/'); }

} // namespace

// The table and the query both refer to the memory database, so it is declared before them in the
// class: it is built first and destroyed last.
TFO_DokumentenAuswahlAnzeigenDM::TFO_DokumentenAuswahlAnzeigenDM()
    : m_speicher(std::make_unique<memtable::MemDatabase>()),
      m_tabelle(std::make_unique<memtable::MemTable>(Tabelle, *m_speicher)),
      m_abfrage(std::make_unique<memtable::MemQuery>(*m_speicher))
{
    pub_DokumentAuswahlOptionen.Initialisieren();
    memtable::MemTable &m = *m_tabelle;
    m.addFieldDef(QStringLiteral("SELECTED"), db::FieldType::Boolean);
    m.addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("KIND"), db::FieldType::SmallInt);
    m.addFieldDef(QStringLiteral("REFERENCEID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("REFERENCENAME"), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("CATEGORY"), db::FieldType::String, 30);
    m.addFieldDef(QStringLiteral("CATEGORYFOLDER"), db::FieldType::SmallInt);
    m.addFieldDef(QStringLiteral("FILENAME"), db::FieldType::String, 255);
    m.addFieldDef(QStringLiteral("FILEPATH"), db::FieldType::String, 255);
    m.addFieldDef(QStringLiteral("FILEEXTENSION"), db::FieldType::String, 5);
    m.addFieldDef(QStringLiteral("NOTES"), db::FieldType::String, 255);
    m.createTable();
    m.open();
}

TFO_DokumentenAuswahlAnzeigenDM::~TFO_DokumentenAuswahlAnzeigenDM() { TransaktionBeenden(); }

// Ends only the transaction held by this object; one passed in by the caller is never stored here
// and stays open. The isActive check allows repeated calls. Exceptions are swallowed because the
// destructor calls this too, and one escaping from there would terminate the program.
void TFO_DokumentenAuswahlAnzeigenDM::TransaktionBeenden()
{
    if (IB_TransactionDokumentAuswahl && IB_TransactionDokumentAuswahl->isActive()) {
        try {
            IB_TransactionDokumentAuswahl->rollback();
        } catch (...) {
        }
    }
}

QString TFO_DokumentenAuswahlAnzeigenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    return {};
}

QString TFO_DokumentenAuswahlAnzeigenDM::DateiDerZeile(const QString &Dateipfad, const QString &Dateiname)
{
    // No separator is inserted, so the folder must already end in a slash, as zeileAnhaengen
    // stores it.
    return (Dateipfad + Dateiname).trimmed();
}

// Appends a row but does not post it: the caller still has to set ID and post, as lesen in
// DokumenteLaden does. Texts are cut to the lengths declared in the constructor.
void TFO_DokumentenAuswahlAnzeigenDM::zeileAnhaengen(int art, int referenzID, const QString &referenz,
                                                     const QString &kategorie, int ordner, const QString &dateiname,
                                                     const QString &dateiendung, const QString &dateipfad, bool verwiesen,
                                                     const QString &anmerkungen)
{
    // A stored path that leaves the documents folder names no file of ours: the row shows no folder.
    const QString datei = GespeicherteDateiErmitteln(dateipfad, verwiesen);
    memtable::MemTable &m = *m_tabelle;
    m.append();
    m.field(QStringLiteral("SELECTED")).setBool(false);
    m.field(QStringLiteral("KIND")).setInteger(art);
    m.field(QStringLiteral("REFERENCEID")).setInteger(referenzID);
    m.field(QStringLiteral("REFERENCENAME")).setString(referenz.left(100));
    m.field(QStringLiteral("CATEGORY")).setString(kategorie.left(30));
    m.field(QStringLiteral("CATEGORYFOLDER")).setInteger(ordner);
    // Name and ending are joined without a dot, so the dot has to come with the stored values.
    m.field(QStringLiteral("FILENAME")).setString((dateiname + dateiendung).left(255));
    // Only the folder part is kept, with a closing slash: "/a/b/x.pdf" gives "/a/b/". A blank
    // folder marks a row without a usable file, which AusgewaehlteDateien passes over.
    m.field(QStringLiteral("FILEPATH")).setString(datei.isEmpty() ? QString() : mitSchraegstrichDokumentenAuswahlAnzeigenDM(QFileInfo(datei).path()).left(255));
    m.field(QStringLiteral("NOTES")).setString(anmerkungen.left(255));
}

// Replaces the former rows and their ticks. Without a caller's transaction it starts its own,
// which stays active after the return until TransaktionBeenden or the destructor ends it.
int TFO_DokumentenAuswahlAnzeigenDM::DokumenteLaden(db::FbTransaction *Transaktion)
{
    memtable::MemTable &m = *m_tabelle;
    m.emptyTable();
    if (!m.isOpen())
        m.open();
    db::FbTransaction *t = Transaktion;
    if (!t) {
        db::FbConnection *verbindung = nullptr;
        IB_TransactionDokumentAuswahl = ferolt::contacts::pickerTransaction(verbindung);
        IB_TransactionDokumentAuswahl->start();
        t = IB_TransactionDokumentAuswahl.get();
    }
    const TDokumentAuswahlOptionen &o = pub_DokumentAuswahlOptionen;
    auto c = TFO_HauptdatenModulDM::instance()->HoleFreienTEMPCursor(t);
    // Runs the statement now set on the cursor and copies its rows. A referenzID above 0 overrides
    // the one in the row: the firm's documents all get 1, the other kinds pass 0 and keep the
    // stored value. The cursor is closed at the end so that it can be run again with another
    // parameter.
    auto lesen = [&](int art, int referenzID) {
        c->open();
        for (; !c->eof(); c->next()) {
            // REFERENCED counts as true only when it is -1.
            zeileAnhaengen(art, referenzID > 0 ? referenzID : c->field(QStringLiteral("REFERENCEID")).asInteger(),
                           c->field(QStringLiteral("REFERENCELABEL")).asString(), c->field(QStringLiteral("CATEGORY")).asString(),
                           c->field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger(),
                           c->field(QStringLiteral("FILENAME")).asString(), c->field(QStringLiteral("FILEEXTENSION")).asString(),
                           c->field(QStringLiteral("FILEPATH")).asString(),
                           c->field(QStringLiteral("REFERENCED")).asInteger() == -1, c->field(QStringLiteral("NOTES")).asString());
            m.field(QStringLiteral("ID")).setInteger(c->field(QStringLiteral("ID")).asInteger());
            m.post();
        }
        c->close();
    };
    auto abfrage = [&](const QString &sql) {
        c->close();
        c->sql().clear();
        c->sql() << sql;
    };
    if (o.BetriebsinterneDokumenteAnzeigen) {
        abfrage(QStringLiteral("select * from BAS_COMPANY_DOCUMENTS"));
        lesen(adkaBetriebsintern, 1);
    }
    if (o.KontaktDokumenteAnzeigen) {
        abfrage(QStringLiteral("select * from BAS_CONTACT_DOCUMENTS where REFERENCEID = :REFERENCEID"));
        c->param(QStringLiteral("REFERENCEID")).setInteger(o.KontaktID);
        lesen(adkaKontakt, 0);
    }
    if (o.VorgangsDokumenteAnzeigen) {
        // The business document's store table by its kind (0 quote ... 8 price request).
        const QString tabelle = std::size_t(o.VorgangsArt) < VorgangsDokumentTabellen.size()
                                    ? VorgangsDokumentTabellen[std::size_t(o.VorgangsArt)]
                                    : QString();
        // The cast to an unsigned type turns a negative kind into a huge number, so one bound
        // check covers both ends; outside the range the name stays empty and nothing is read. The
        // name is put into the text because SQL takes no parameter for a table.
        if (!tabelle.isEmpty()) {
            abfrage(QStringLiteral("select * from %1 where REFERENCEID = :REFERENCEID").arg(tabelle));
            c->param(QStringLiteral("REFERENCEID")).setInteger(o.VorgangsID);
            lesen(adkaVorgang, 0);
        }
    }
    if (o.ProduktDokumenteAnzeigen && !o.ProduktIDs.empty()) {
        abfrage(QStringLiteral("select * from BAS_PRODUCT_DOCUMENTS where REFERENCEID = :REFERENCEID"));
        // Prepared once, then run for each product with only the parameter changed.
        c->prepare();
        for (const qint32 produkt : o.ProduktIDs) {
            c->param(QStringLiteral("REFERENCEID")).setInteger(produkt);
            lesen(adkaProdukte, 0);
        }
    }
    m.first();
    return int(m.recordCount());
}

bool TFO_DokumentenAuswahlAnzeigenDM::AuswahlSetzen(int ID, int Art, bool Ausgewaehlt)
{
    memtable::MemTable &m = *m_tabelle;
    if (m.isEditing())
        m.post();
    // ID alone is not enough, since the rows come from different store tables whose numbers may
    // coincide; KIND tells them apart.
    if (!m.locate({QStringLiteral("ID"), QStringLiteral("KIND")}, {ID, Art}))
        return false;
    m.edit();
    m.field(QStringLiteral("SELECTED")).setBool(Ausgewaehlt);
    m.post();
    return true;
}

// Returns the one shared query, opened. The next call closes and refills it, so a caller must
// finish reading before another selection is opened.
memtable::MemQuery &TFO_DokumentenAuswahlAnzeigenDM::ausgewaehlteOeffnen(const QString &auswahl, const QString &bedingung)
{
    // A pending tick counts.
    if (m_tabelle->isEditing())
        m_tabelle->post();
    memtable::MemQuery &q = *m_abfrage;
    q.close();
    q.sql().clear();
    q.sql() << auswahl << QStringLiteral("from DOCUMENTS") << bedingung;
    q.open();
    return q;
}

int TFO_DokumentenAuswahlAnzeigenDM::AnzahlAusgewaehlterDokumente()
{
    memtable::MemQuery &q = ausgewaehlteOeffnen(QStringLiteral("select count(ID) as ANZAHL_AKTIV"), QStringLiteral("where (SELECTED = True)"));
    const int n = q.eof() ? 0 : q.field(QStringLiteral("ANZAHL_AKTIV")).asInteger();
    q.close();
    return n;
}

// May return fewer entries than AnzahlAusgewaehlterDokumente counts: with three rows ticked and
// one file gone from the disk, the count is 3 and the list holds 2.
QStringList TFO_DokumentenAuswahlAnzeigenDM::AusgewaehlteDateien()
{
    memtable::MemQuery &q = ausgewaehlteOeffnen(QStringLiteral("select *"), QStringLiteral("where (SELECTED= True)"));
    QStringList dateien;
    for (; !q.eof(); q.next()) {
        const QString pfad = q.field(QStringLiteral("FILEPATH")).asString();
        // Without this check a bare file name would be looked up in the current working directory.
        if (pfad.isEmpty())
            continue;
        const QString datei = DateiDerZeile(pfad, q.field(QStringLiteral("FILENAME")).asString());
        if (QFileInfo(datei).isFile())
            dateien << datei;
    }
    q.close();
    return dateien;
}
