/*
 * Rewrites the rich descriptions of many products in one font inside a single unit of work. The
 * constructor opens that unit, either a savepoint in the caller's transaction or a transaction of
 * its own. Formatieren may then run several times in it, and Beenden settles it once, with the
 * destructor discarding whatever was not settled. Each product is read, changed and posted by
 * itself, so one row that cannot be saved does not stop the others. The window is reached through
 * a stored function that can be replaced.
 */
#include "uFO_ProduktbeschreibungenFormatierenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"

#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <algorithm>

namespace {

// The %s stays in the text for DatensatzPostenMitWiederholung, which receives the whole pattern.
const QString MeldungSpeichern = QStringLiteral("Fehler beim Speichern der Produktbeschreibungen aufgetreten. [%s]");

// The style of a description built from its plain text ("Normal text" of the editor's sheet).
TRvfStilVorlage konvertierungsStil()
{
    TRvfStilVorlage s;
    s.Textstil.setFontFamilies({QStringLiteral("Calibri")});
    s.Textstil.setFontPointSize(12);
    return s;
}

// Builds a column name with a two-digit slot: "DESCRIPTION_L" and 3 give "DESCRIPTION_L03".
QString spalte(const char *praefix, int slot)
{
    return QString::fromLatin1(praefix) + QStringLiteral("%1").arg(slot, 2, 10, QLatin1Char('0'));
}

} // namespace

// Loads the bytes into a temporary document, merges the font over all of it and writes it back.
// The format holds just the properties set here, so merging leaves others, such as a background
// colour, untouched. Weight, italic and underline are set even when off, which is what removes
// them from text that had them.
QByteArray BeschreibungFormatieren(const QByteArray &Gespeichert, const TBeschreibungsSchrift &Schrift)
{
    QTextDocument d;
    ferolt::richtext::fromBytes(Gespeichert, d);
    QTextCharFormat f;
    f.setFontFamilies({Schrift.Name});
    f.setFontPointSize(Schrift.Groesse);
    f.setForeground(Schrift.Farbe);
    f.setFontWeight(Schrift.Fett ? QFont::Bold : QFont::Normal);
    f.setFontItalic(Schrift.Kursiv);
    f.setFontUnderline(Schrift.Unterstrichen);
    QTextCursor c(&d);
    c.select(QTextCursor::Document);
    c.mergeCharFormat(f);
    // Empty paragraphs keep their own format: text typed there later takes the font too.
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next()) {
        // mergeCharFormat on the selection reaches existing characters, and an empty paragraph has
        // none; its format is the block's own character format.
        QTextCursor bc(b);
        bc.mergeBlockCharFormat(f);
    }
    return ferolt::richtext::toBytes(d);
}

// Exactly one of the two members is filled: m_savepoint with a caller's transaction, m_eigene
// without. Beenden uses this to tell the cases apart, and m_transaktion points to the transaction
// in use either way.
TFO_ProduktbeschreibungenFormatierenDM::TFO_ProduktbeschreibungenFormatierenDM(db::FbTransaction *Transaktion,
                                                                               const TDatensatzIDs &ProduktIDs,
                                                                               bool AufrufAusDatenimport)
    : pub_DatensatzIDs(ProduktIDs), pub_AufrufAusDatenimport(AufrufAusDatenimport)
{
    if (Transaktion) {
        m_transaktion = Transaktion;
        m_savepoint = std::make_unique<db::SavepointScope>(Transaktion, QStringLiteral("BeschreibungenFormatieren"));
    } else {
        // A row another workstation holds is retried, not waited for.
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        o.wait = false;
        m_eigene = std::make_unique<db::FbTransaction>(companycontext::require(nullptr).connection, o);
        m_eigene->start();
        m_transaktion = m_eigene.get();
    }
}

TFO_ProduktbeschreibungenFormatierenDM::~TFO_ProduktbeschreibungenFormatierenDM()
{
    try {
        // Does nothing after an earlier Beenden; otherwise, for example when an exception left the
        // window, the changes are discarded.
        Beenden(false);
    } catch (...) {
        // An ending that fails in a destructor cannot be reported any more.
    }
}

// Given IDs are counted as they are, duplicates and missing products included, so this is an upper
// bound for the progress display and not the number of rows that will be changed.
int TFO_ProduktbeschreibungenFormatierenDM::AnzahlProdukte()
{
    if (!pub_DatensatzIDs.empty())
        return int(pub_DatensatzIDs.size());
    db::FbCursor q(m_transaktion->connection(), m_transaktion);
    q.sql() << QStringLiteral("select count(ID) from BAS_PRODUCTS where (ID > 0)");
    q.open();
    return q.fieldByIndex(0).asInteger();
}

TFO_ProduktbeschreibungenFormatierenDM::TErgebnis
TFO_ProduktbeschreibungenFormatierenDM::Formatieren(const QList<int> &Sprachen, const TBeschreibungsSchrift &Schrift,
                                                    const std::function<void(int, int)> &Fortschritt)
{
    TErgebnis e;
    const int anzahl = AnzahlProdukte();
    QList<int> faecher;
    // Slots outside 1 to 8 are dropped silently, because they would produce column names for the
    // select below.
    for (int s : Sprachen)
        if (s >= 1 && s <= 8)
            faecher << s;
    std::vector<qint32> ids(pub_DatensatzIDs.begin(), pub_DatensatzIDs.end());
    if (ids.empty()) {
        db::FbCursor q(m_transaktion->connection(), m_transaktion);
        q.sql() << QStringLiteral("select ID from BAS_PRODUCTS where (ID > 0) order by ID");
        q.open();
        for (; !q.eof(); q.next())
            ids.push_back(q.fieldByIndex(0).asInteger());
    } else {
        // Sorting comes first because std::unique removes only neighbouring duplicates: 7, 5, 7
        // becomes 5, 7, 7 and then 5, 7. Without it a product could be processed twice.
        std::sort(ids.begin(), ids.end());
        ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    }
    QStringList spalten{QStringLiteral("ID"), QStringLiteral("LOCATION"), QStringLiteral("INSERTUSER"),
                        QStringLiteral("INSERTDATE"), QStringLiteral("EDITUSER"), QStringLiteral("EDITDATE")};
    for (int s : faecher)
        spalten << spalte("PLAIN_DESCRIPTION_L", s) << spalte("DESCRIPTION_L", s);
    // A single live query serves all products: it is closed, given the next ID and reopened, and
    // its edits go back to BAS_PRODUCTS by the key ID. The audit columns are selected along with
    // the descriptions because stampAudit works on this row.
    db::FbQuery zeile(m_transaktion->connection(), m_transaktion);
    zeile.setLive(true);
    zeile.setUpdateTable(QStringLiteral("BAS_PRODUCTS"));
    zeile.setKeyLinks({QStringLiteral("ID")});
    zeile.sql() << QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) << QStringLiteral("from BAS_PRODUCTS")
                << QStringLiteral("where (ID = :ID)");
    int zaehler = 0;
    for (qint32 id : ids) {
        zeile.close();
        zeile.param(QStringLiteral("ID")).setInteger(id);
        zeile.open();
        // An ID without a product is skipped before the counter moves, so it appears in neither
        // figure of the result.
        if (zeile.eof())
            continue;
        ++zaehler;
        if (Fortschritt)
            Fortschritt(zaehler, anzahl);
        bool geaendert = false;
        for (int s : faecher) {
            db::Field &rich = zeile.field(spalte("DESCRIPTION_L", s));
            const db::Field &plain = zeile.field(spalte("PLAIN_DESCRIPTION_L", s));
            // A rich description that exists but holds no text counts as missing as well, so the
            // plain text can fill it.
            const bool fehlt = rich.isNull() || ferolt::richtext::isEmptyText(rich.asBytes());
            if (fehlt && (plain.isNull() || plain.asString().trimmed().isEmpty()))
                continue;
            // Edit mode begins with the first slot that has content; a product whose chosen slots
            // are all empty is never put into it.
            if (!zeile.isEditing())
                zeile.edit();
            if (fehlt) {
                const TRvfStilVorlage stil = konvertierungsStil();
                UnicodeTextFeldInRvfFeldUmwandeln(&plain, &rich, &stil);
            }
            const QByteArray vorher = rich.asBytes();
            const QByteArray neu = BeschreibungFormatieren(vorher, Schrift);
            // A slot built from plain text always counts as changed, since vorher is then already
            // the converted text and not what the database holds.
            if (fehlt || neu != vorher) {
                rich.setBytes(neu);
                geaendert = true;
            }
        }
        // Without a real change nothing is posted and no audit stamp is set, so the product keeps
        // its last editor and date.
        if (!geaendert) {
            if (zeile.isEditing())
                zeile.cancel();
            continue;
        }
        companycontext::stampAudit(zeile, false);
        // One write per product; a row still held after the retries keeps its old descriptions
        // and the run goes on with the next product.
        if (DatensatzPostenMitWiederholung(&zeile, MeldungSpeichern, true) == 0) {
            ++e.Bearbeitet;
        } else {
            // Drops the unsaved values, so that the row is not still in edit mode when the query
            // is closed for the next product.
            if (zeile.isEditing())
                zeile.cancel();
            ++e.NichtGespeichert;
        }
    }
    zeile.close();
    return e;
}

// Works once. The flag is set before the commit or undo, so if that throws, the destructor's call
// does not try a second time. With a caller's transaction only the savepoint is settled;
// committing remains the caller's business.
void TFO_ProduktbeschreibungenFormatierenDM::Beenden(bool Behalten)
{
    if (m_beendet)
        return;
    m_beendet = true;
    if (m_savepoint) {
        if (Behalten)
            m_savepoint->keep();
        else
            m_savepoint->undo();
        m_savepoint.reset();
    } else if (m_eigene && m_eigene->isActive()) {
        if (Behalten)
            m_eigene->commit();
        else
            m_eigene->rollback();
    }
}

// Hands out the stored function by reference, so an assignment changes what
// ProduktbeschreibungenFormatieren opens from then on.
ProduktbeschreibungenFormatierenAufruf &produktbeschreibungenFormatierenEinstieg()
{
    static ProduktbeschreibungenFormatierenAufruf aufruf = ProduktbeschreibungenFormatierenFenster;
    return aufruf;
}

std::uint8_t ProduktbeschreibungenFormatieren(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs,
                                              bool AufrufAusDatenimport)
{
    return produktbeschreibungenFormatierenEinstieg()(Transaktion, ProduktIDs, AufrufAusDatenimport);
}
