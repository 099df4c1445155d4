/*
 * Collects the notes of a document's contact and products in an in-memory table and hands new ones
 * out as popup text. TabelleBenennen must come first, since Eintragen and Laden do nothing until
 * it has set a table. Laden drops rows that no longer fit, then reads notes from the database and
 * passes them to Eintragen. SHOW_WARNING carries the popup state: Eintragen sets it on new rows,
 * NeueHinweiseEntnehmen reads and clears it. SQL changes go past the open table object, so it is
 * reopened after them.
 */
#include "DocumentRemarks.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_Textanzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemQuery.h"
#include "platform/memtable/MemTable.h"

#include <QApplication>
#include <QHash>
#include <QSet>
#include <QStringList>

namespace ferolt::processing {

namespace {

// The data kinds a document's contact is entered as.
const QString KontaktArten = QStringLiteral("DATA_KIND in (%1, %2, %3, %4)")
                                 .arg(int(daKunden))
                                 .arg(int(daLieferanten))
                                 .arg(int(daInteressenten))
                                 .arg(int(daAllgemeineKontakte));

// With "Nr. 4711" the label ends in " Nr. 4711:"; without a number the colon follows the kind's
// name directly.
QString Beschriftung(TDatenArt DatenArt, const QString &NummernText)
{
    QString art;
    DatenArtZuText(DatenArt, art);
    return NummernText.isEmpty() ? art + QLatin1Char(':') : art + QLatin1Char(' ') + NummernText + QLatin1Char(':');
}

} // namespace

DocumentRemarks::DocumentRemarks(const QString &Positionstabelle, const QString &IDFeld)
    : m_positionstabelle(Positionstabelle), m_idFeld(IDFeld)
{
}

DocumentRemarks::~DocumentRemarks()
{
    // The drop asks itself whether the table is there: asking first costs a schema read more.
    if (m_angelegt)
        m_tabelle->deleteTable();
}

// One function shared by all instances; assigning an empty one brings the modal window back.
std::function<void(const QString &)> &DocumentRemarks::textfensterSeam()
{
    static std::function<void(const QString &)> seam;
    return seam;
}

void DocumentRemarks::TabelleBenennen(const QString &Name)
{
    // m_name starts out empty, so the pointer test is what lets a first call through whatever the
    // name. A repeated name keeps the rows already collected.
    if (m_tabelle && m_name == Name)
        return;
    if (m_angelegt)
        m_tabelle->deleteTable();
    m_name = Name;
    m_tabelle = std::make_unique<memtable::MemTable>(Name);
    m_tabelle->addFieldDef(QStringLiteral("DATA_KIND"), db::FieldType::SmallInt);
    m_tabelle->addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
    m_tabelle->addFieldDef(QStringLiteral("LABEL"), db::FieldType::String, 100);
    m_tabelle->addFieldDef(QStringLiteral("NOTES"), db::FieldType::Memo);
    m_tabelle->addFieldDef(QStringLiteral("SHOW_WARNING"), db::FieldType::Boolean);
    // Made with its first remark: most documents have none, and creating and dropping the
    // table each change the in-memory schema at every open and close.
    m_angelegt = false;
}

void DocumentRemarks::Eintragen(TDatenArt DatenArt, int ID, const QString &Anmerkungstext, const QString &Nummer)
{
    if (!m_tabelle)
        return;
    const QString nummernText = Nummer.trimmed().isEmpty() ? QString() : QStringLiteral("Nr. ") + Nummer;
    memtable::MemTable &t = *m_tabelle;
    if (!m_angelegt) {
        t.createTable();
        m_angelegt = true;
    }
    if (!t.isOpen())
        t.open();
    // Both columns form the key, because a contact and a product can share an ID: (daKunden, 7)
    // and (daProdukte, 7) are two rows.
    const bool vorhanden = t.locate({QStringLiteral("DATA_KIND"), QStringLiteral("ID")}, {int(DatenArt), ID});
    if (vorhanden)
        t.edit();
    else
        t.append();
    t.field(QStringLiteral("DATA_KIND")).setInteger(int(DatenArt));
    t.field(QStringLiteral("ID")).setInteger(ID);
    t.field(QStringLiteral("LABEL")).setString(Beschriftung(DatenArt, nummernText));
    t.field(QStringLiteral("NOTES")).setString(Anmerkungstext);
    if (!vorhanden) // an updated row keeps whether it was shown
        t.field(QStringLiteral("SHOW_WARNING")).setValue(m_hinweiseAnzeigen);
    t.post();
    melden();
}

// Rows that still belong to the document survive the first step and are updated in place, so they
// keep their popup state. Geaendert runs per row entered, not once per load: a noted contact and
// two noted products make three calls, plus one if rows were dropped.
void DocumentRemarks::Laden(db::FbTransaction *Transaktion, int KontaktID, int VorgangsID)
{
    if (!m_tabelle)
        return;
    OhneZuordnungAustragen(Transaktion, daKeineAngabe, KontaktID, VorgangsID);
    if (KontaktID > 0) {
        db::FbQuery q(Transaktion->connection(), Transaktion);
        q.sql() << QStringLiteral("select NOTES from BAS_CONTACTS where ID = :ID");
        q.param(QStringLiteral("ID")).setInteger(KontaktID);
        q.open();
        if (!q.eof())
            if (const QString text = q.fieldByIndex(0).asString().trimmed(); !text.isEmpty())
                Eintragen(m_kontaktArt, KontaktID, text);
    }
    // A head-only document has no products to note.
    if (m_positionstabelle.isEmpty())
        return;
    // Each product's notes once, not once per position: a blob read per row cost more than the
    // positions' read. A product keeps its first place and the number of its last position.
    QHash<int, QString> nummern;
    // Keeps the order, which QHash does not. Positions (5, A), (3, B), (5, C) give produkte 5, 3
    // and nummern 5 to C, 3 to B.
    QList<int> produkte;
    {
        db::FbQuery q(Transaktion->connection(), Transaktion);
        // Table and column names cannot be bound as parameters, hence arg() for them and a bound
        // value for the ID.
        q.sql() << QStringLiteral("select P.PRODUCTID, P.PRODUCTNO from %1 P inner join BAS_PRODUCTS B on P.PRODUCTID = B.ID")
                       .arg(m_positionstabelle)
                << QStringLiteral("where (P.PRODUCTID > 0) and (P.%1 = :ID) and (B.NOTES is not null) order by P.POSID").arg(m_idFeld);
        q.param(QStringLiteral("ID")).setInteger(VorgangsID);
        for (q.open(); !q.eof(); q.next()) {
            const int id = q.fieldByIndex(0).asInteger();
            if (!nummern.contains(id))
                produkte << id;
            nummern.insert(id, q.fieldByIndex(1).asString());
        }
    }
    if (produkte.isEmpty())
        return;
    // The IDs just read, as a list: an IN subquery would walk every product.
    QHash<int, QString> notizen;
    constexpr int JeAbfrage = 500;
    // 1200 products are read in blocks of 500, 500 and 200; mid() stops at the list's end.
    for (int i = 0; i < produkte.size(); i += JeAbfrage) {
        QStringList ids;
        for (int id : produkte.mid(i, JeAbfrage))
            ids << QString::number(id);
        db::FbQuery q(Transaktion->connection(), Transaktion);
        q.sql() << QStringLiteral("select ID, NOTES from BAS_PRODUCTS where ID in (%1)").arg(ids.join(u','));
        for (q.open(); !q.eof(); q.next())
            notizen.insert(q.fieldByIndex(0).asInteger(), q.fieldByIndex(1).asString().trimmed());
    }
    // Walks produkte rather than notizen so that new rows are entered in position order, which the
    // popup text follows by rowid. A product missing from notizen yields an empty string and is
    // skipped like a blank note.
    for (int id : std::as_const(produkte))
        if (const QString text = notizen.value(id); !text.isEmpty())
            Eintragen(daProdukte, id, text, nummern.value(id));
}

// Called with daLieferanten and contact 12, it leaves only (daLieferanten, 12) of the contact rows
// and does not touch product rows. Transaktion is used only for the product comparison and must
// not be null there.
void DocumentRemarks::OhneZuordnungAustragen(db::FbTransaction *Transaktion, TDatenArt DatenArt, int KontaktID, int VorgangsID)
{
    // The row count, not the cursor's bof/eof: a table filled after it was opened still reads
    // empty by its cursor.
    if (!m_tabelle || !m_tabelle->isOpen() || m_tabelle->recordCount() == 0)
        return;
    memtable::MemDatabase &mdb = m_tabelle->database();
    const QString tabelle = memtable::MemDatabase::quoted(m_name);
    const qint64 vorher = m_tabelle->recordCount();
    if (DatenArt != daProdukte) {
        // Every contact row but the document's contact's: a customer's row in a supplier's
        // document is no more his than another supplier's.
        memtable::MemQuery d(mdb);
        d.sql() << QStringLiteral("delete from %1 where %2 and not (DATA_KIND = :DATA_KIND and ID = :ID)").arg(tabelle, KontaktArten);
        // daKeineAngabe is not among the contact kinds, so the kind set for the document takes its
        // place.
        d.param(QStringLiteral("DATA_KIND")).setInteger(int(DatenArt == daKeineAngabe ? m_kontaktArt : DatenArt));
        d.param(QStringLiteral("ID")).setInteger(KontaktID);
        d.execute();
    }
    if ((DatenArt == daKeineAngabe || DatenArt == daProdukte) && !m_positionstabelle.isEmpty()) {
        // The positions are in the Firebird database and the remarks in the in-memory one, so no
        // single statement can compare them; the product IDs are gathered here and checked in
        // code. If no stored position holds a product, behalten stays empty and all product rows
        // go.
        QSet<int> behalten;
        db::FbQuery q(Transaktion->connection(), Transaktion);
        q.sql() << QStringLiteral("select PRODUCTID from %1 where (PRODUCTID > 0) and (%2 = :ID)").arg(m_positionstabelle, m_idFeld);
        q.param(QStringLiteral("ID")).setInteger(VorgangsID);
        q.open();
        for (; !q.eof(); q.next())
            behalten.insert(q.fieldByIndex(0).asInteger());
        // The IDs are collected first and the cursor is closed before the deletes, so the table
        // does not change under an open select.
        QList<int> weg;
        memtable::MemQuery s(mdb);
        s.sql() << QStringLiteral("select ID from %1 where DATA_KIND = :DATA_KIND").arg(tabelle);
        s.param(QStringLiteral("DATA_KIND")).setInteger(int(daProdukte));
        s.open();
        for (; !s.eof(); s.next())
            if (!behalten.contains(s.fieldByIndex(0).asInteger()))
                weg << s.fieldByIndex(0).asInteger();
        s.close();
        for (int id : weg) {
            memtable::MemQuery d(mdb);
            d.sql() << QStringLiteral("delete from %1 where DATA_KIND = :DATA_KIND and ID = :ID").arg(tabelle);
            d.param(QStringLiteral("DATA_KIND")).setInteger(int(daProdukte));
            d.param(QStringLiteral("ID")).setInteger(id);
            d.execute();
        }
    }
    m_tabelle->close();
    m_tabelle->open();
    // Only deletes ran since vorher was taken, so an equal count means the same rows and Geaendert
    // is not called.
    if (m_tabelle->recordCount() != vorher)
        melden();
}

// Bedingung goes into the statement as text and must contain :DATA_KIND, which is bound in every
// case; :ID is bound only when the text names it.
int DocumentRemarks::zaehlen(const QString &Bedingung, int DatenArt, int ID) const
{
    if (!m_tabelle || !m_tabelle->isOpen() || m_tabelle->recordCount() == 0)
        return 0;
    memtable::MemQuery q(m_tabelle->database());
    q.sql() << QStringLiteral("select count(*) from %1 where %2").arg(memtable::MemDatabase::quoted(m_name), Bedingung);
    q.param(QStringLiteral("DATA_KIND")).setInteger(DatenArt);
    if (Bedingung.contains(QLatin1String(":ID")))
        q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    return q.eof() ? 0 : q.fieldByIndex(0).asInteger();
}

bool DocumentRemarks::SindAnmerkungenZuKontaktVorhanden() const
{
    // The comparison with daKeineAngabe supplies the :DATA_KIND that zaehlen binds; KontaktArten
    // alone has no such placeholder.
    return zaehlen(KontaktArten + QStringLiteral(" and DATA_KIND > :DATA_KIND"), daKeineAngabe) > 0;
}

bool DocumentRemarks::SindAnmerkungenZuProduktVorhanden(int ProduktID) const
{
    return zaehlen(QStringLiteral("DATA_KIND = :DATA_KIND and ID = :ID"), daProdukte, ProduktID) > 0;
}

int DocumentRemarks::Anzahl() const { return m_tabelle && m_tabelle->isOpen() ? int(m_tabelle->recordCount()) : 0; }

// Reading and marking belong together: a second call straight after returns an empty text. The
// blank line that separates the notes also follows the last one.
QString DocumentRemarks::NeueHinweiseEntnehmen()
{
    if (!m_tabelle || !m_tabelle->isOpen() || m_tabelle->recordCount() == 0)
        return {};
    memtable::MemDatabase &mdb = m_tabelle->database();
    const QString tabelle = memtable::MemDatabase::quoted(m_name);
    QString text;
    bool gefunden = false;
    {
        // The braces end this query before the update below writes to the same table.
        memtable::MemQuery q(mdb);
        q.sql() << QStringLiteral("select DATA_KIND, LABEL, NOTES from %1 where SHOW_WARNING = 1 order by rowid").arg(tabelle);
        q.open();
        for (; !q.eof(); q.next()) {
            gefunden = true;
            const QString notiz = q.fieldByIndex(2).asString();
            switch (q.fieldByIndex(0).asInteger()) {
            case daKunden:
                text += QStringLiteral("Zum ausgewählten Kunden wurden folgende Anmerkungen hinterlegt:\n\n") + notiz;
                break;
            case daLieferanten:
                text += QStringLiteral("Zum ausgewählten Lieferanten wurden folgende Anmerkungen hinterlegt:\n\n") + notiz;
                break;
            case daProdukte:
                // The note is appended after arg(), so a %1 in its own text stays as written.
                text += QStringLiteral("Zum ausgewählten %1 wurden folgende Anmerkungen hinterlegt:\n\n")
                            .arg(q.fieldByIndex(1).asString()) + notiz;
                break;
            default:
                break;
            }
            text += QStringLiteral("\n\n");
        }
    }
    if (!gefunden)
        return {};
    memtable::MemQuery u(mdb);
    u.sql() << QStringLiteral("update %1 set SHOW_WARNING = 0 where SHOW_WARNING = 1").arg(tabelle);
    u.execute();
    m_tabelle->close();
    m_tabelle->open();
    return text;
}

void DocumentRemarks::NeueHinweiseAnzeigen()
{
    // The rows are marked before the window opens: exec() runs its own event loop, and a call
    // arriving meanwhile does not show the same notes again.
    const QString text = NeueHinweiseEntnehmen();
    if (text.isEmpty())
        return;
    if (textfensterSeam()) {
        textfensterSeam()(text);
        return;
    }
    // The temporary unique_ptr lives to the end of this statement, so the window stays until
    // exec() returns and is destroyed then.
    Hinweisfenster(text, QApplication::activeWindow())->exec();
}

std::unique_ptr<TFO_Textanzeige01> DocumentRemarks::Hinweisfenster(const QString &Text, QWidget *Besitzer)
{
    auto fenster = std::make_unique<TFO_Textanzeige01>(Besitzer);
    fenster->TextanzeigeInitialisieren(taaVorgangsanmerkungen);
    fenster->FuelleMemo(Text);
    return fenster;
}

} // namespace ferolt::processing
