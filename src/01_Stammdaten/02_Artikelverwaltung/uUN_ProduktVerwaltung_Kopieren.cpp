// The copy of a product with the parts the user chose: the product row with a new number, its
// assignments, prices, the calculations of the copied sales prices (their references moved to
// the copied purchase prices) and its storage conditions.

#include "uUN_ProduktVerwaltung.h"

#include "ProductQueries.h"
#include "uFO_ProduktKopierParameter01.h"
#include "uUN_Preise.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QRegularExpression>

namespace ferolt::products {

namespace {

// Setting, rolling back and releasing must use the same name, hence one constant. It matters only
// when the caller brings a transaction.
const QString Savepoint = QStringLiteral("ProduktKopieren");

// One run of the copy. The product row comes first because the dependent rows need its new ID;
// prices fill m_ids, which the calculations then read. The class neither commits nor rolls back: a
// row that cannot be saved throws FeroltException, and ProduktKopieren undoes the work. Use a new
// object for each run, since m_ids is never emptied.
class Kopie
{
public:
    Kopie(db::FbTransaction *t, const TProduktKopierOptionen &o) : m_t(t), m_o(o)
    {
        const companycontext::CompanyDatabase c = companycontext::require(t);
        m_verbindung = c.connection;
    }

    // The new product's ID; -1 when the source is missing.
    int ausfuehren(std::int32_t quelle)
    {
        const std::int32_t neu = produkt(quelle);
        if (neu < 0)
            return -1;
        // One of the two options is enough to enter; zuordnungen then narrows the rows to the
        // contact type that was chosen.
        if (m_o.ProduktLieferantenZuordnungenKopieren || m_o.ProduktKundenZuordnungenKopieren)
            zuordnungen(quelle, neu);
        if (m_o.EinkaufsPreiseKopieren || m_o.VerkaufsPreiseKopieren)
            preise(quelle, neu);
        if (m_o.BestandsoptionenKopieren)
            lagerbedingungen(quelle, neu);
        return neu;
    }

private:
    // param must be the name of the placeholder used in bedingung, without the colon. The returned
    // query is already open and belongs to the caller.
    std::unique_ptr<db::FbQuery> lesen(const QString &tabelle, const QString &bedingung, std::int32_t id, const char *param)
    {
        auto q = std::make_unique<db::FbQuery>(m_verbindung, m_t);
        q->sql() << QStringLiteral("select *") << QStringLiteral("from %1").arg(tabelle) << bedingung;
        q->param(QLatin1String(param)).setInteger(id);
        q->open();
        return q;
    }
    // A live query meant only for appending: the condition asks for an ID that is not expected to
    // exist, so no existing rows are loaded. The generator link supplies the ID on append; produkt
    // and preise rely on this when they read the new ID before the row is saved.
    std::unique_ptr<db::FbQuery> ziel(const QString &tabelle, const QString &generator)
    {
        auto q = std::make_unique<db::FbQuery>(m_verbindung, m_t);
        q->sql() << QStringLiteral("select *") << QStringLiteral("from %1").arg(tabelle) << QStringLiteral("where (ID = -10000)");
        q->setLive(true);
        q->setGeneratorLinks({QStringLiteral("ID=") + generator});
        q->open();
        return q;
    }
    // Every field but ID, by name; the caller's rules follow.
    static void felderKopieren(db::FbQuery &von, db::FbQuery &nach)
    {
        for (int i = 0; i < nach.fieldCount(); ++i) {
            db::Field &f = nach.fieldByIndex(i);
            // The ID already comes from the generator. Copying the source's ID over it would make
            // the new row collide with the old one.
            if (f.name().compare(QLatin1String("ID"), Qt::CaseInsensitive) == 0)
                continue;
            // A field the source does not have keeps the value it has in the new row.
            if (db::Field *q = von.findField(f.name()))
                f.setValue(q->value());
        }
    }
    // A row that still fails after its retries ends the copy, which is then rolled back.
    static void posten(db::FbQuery &q, const QString &tabelle)
    {
        if (DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern der Produktdaten aufgetreten. [%s]"), true) != 0) {
            // Takes the query out of its unfinished insert or edit before the exception leaves.
            q.cancel();
            throw FeroltException(QStringLiteral("Ein Datensatz der Tabelle %1 konnte nicht gespeichert werden.").arg(tabelle));
        }
    }

    // Resets copied values the user did not want to take over, so it must run after
    // felderKopieren. The first matching branch takes the field even when its option is on, and
    // the copied value then stays. Fields that match no branch are copied as they are.
    void feldregeln(db::FbQuery &q) const
    {
        for (int i = 0; i < q.fieldCount(); ++i) {
            db::Field &f = q.fieldByIndex(i);
            // Upper case makes the name comparisons below independent of how the database reports
            // the names.
            const QString n = f.name().toUpper();
            const bool bestand = m_o.BestandsoptionenKopieren;
            if (n.contains(QLatin1String("PICTURE"))) {
                if (!m_o.BildKopieren)
                    f.clear();
            } else if (n.contains(QLatin1String("INDIVIDUAL"))) {
                if (!m_o.IndividuelleFelderKopieren)
                    f.clear();
            } else if (n == QLatin1String("KEEP_STOCK_RECORD") || n == QLatin1String("DEMAND_GENERATION_KIND")) {
                if (!bestand)
                    f.setInteger(0);
            } else if (n == QLatin1String("DEMAND_GENERATION_INSTANCE")) {
                if (!bestand)
                    f.setInteger(-1);
            } else if (n.contains(QLatin1String("VALUATION_PERCENTAGE_"))) {
                // Tested with contains, so the rule covers every field with this name part,
                // whatever follows the underscore.
                if (!bestand)
                    f.setInteger(100);
            } else if (n.contains(QLatin1String("VALUATION_PRICE_"))) {
                if (!bestand)
                    f.clear();
            } else if (n == QLatin1String("VALUATION_KIND_PURCHASE") || n == QLatin1String("VALUATION_KIND_SALE")) {
                if (!bestand)
                    f.setInteger(1);
            } else if (n == QLatin1String("IMPORTED")) {
                // Depends on no option: the copy never takes over the source's import mark.
                f.setInteger(0);
            }
        }
    }

    // Copies the product row and gives it a number, either from the number range of the source
    // product or built from the source's number. Returns the new ID, or -1 before anything is
    // written when the source is missing.
    std::int32_t produkt(std::int32_t quelle)
    {
        auto von = lesen(QStringLiteral("BAS_PRODUCTS"), QStringLiteral("where (ID = :ID)"), quelle, "ID");
        if (von->isEmpty())
            return -1;
        auto nach = ziel(QStringLiteral("BAS_PRODUCTS"), QStringLiteral("BAS_PROD_PRIMARYKEY"));
        nach->append();
        felderKopieren(*von, *nach);
        feldregeln(*nach);
        companycontext::stampAudit(*nach, true);
        // Read before the row is saved, because the number range and the substitute number both
        // need the new ID.
        const std::int32_t neu = nach->field(QStringLiteral("ID")).asInteger();

        // The range is looked up through the source product, so the copy is numbered in the same
        // range. -1 means there is none.
        const std::int32_t bereich = documents::HoleNummernKreisIDZuVorgang(m_t, quelle, nkaProdukte);
        documents::TNummernKreis nk;
        QString nummer;
        if (bereich != -1)
            nummer = nk.ErmittleNaechsteNummer(m_t, bereich, nkaProdukte, neu, QDateTime::currentDateTime());
        const bool ausBereich = !nummer.trimmed().isEmpty();
        // Used without a range and also when the range returned only blanks. Source number "4711"
        // and new ID 812 give "4711 812".
        if (!ausBereich)
            nummer = von->field(QStringLiteral("PRODUCTNO")).asString() + QLatin1Char(' ') + QString::number(neu);
        nach->field(QStringLiteral("PRODUCTNO")).setString(nummer);
        posten(*nach, QStringLiteral("BAS_PRODUCTS"));
        // Only a number taken from the range is recorded there, and only once the product row has
        // been saved. A substitute number leaves the range untouched.
        if (ausBereich) {
            nk.setVorgangsID(neu);
            // -1000: the number was taken meanwhile and the range gave the next one.
            if (nk.AktuelleNummerSpeichern(m_t, bereich, neu, nkaProdukte, ktKeineAngabe, true) == -1000) {
                // The row is already saved, so it has to be opened for editing and saved a second
                // time to carry the number the range finally gave.
                nach->edit();
                nach->field(QStringLiteral("PRODUCTNO")).setString(nk.KompletteNummer());
                posten(*nach, QStringLiteral("BAS_PRODUCTS"));
            }
        }
        return neu;
    }

    // Every row of the source product, each for the new product.
    void alleKopieren(const QString &tabelle, const QString &generator, const QString &bedingung, std::int32_t quelle, std::int32_t neu)
    {
        auto von = lesen(tabelle, bedingung, quelle, "PRODUCTID");
        auto nach = ziel(tabelle, generator);
        for (von->first(); !von->eof(); von->next()) {
            nach->append();
            felderKopieren(*von, *nach);
            // Has to follow felderKopieren, which has just written the source product's ID into
            // this field.
            nach->field(QStringLiteral("PRODUCTID")).setInteger(neu);
            companycontext::stampAudit(*nach, true);
            posten(*nach, tabelle);
        }
    }

    void zuordnungen(std::int32_t quelle, std::int32_t neu)
    {
        // Without the supplier option only contact type 1 is read, without the customer option
        // only type 2, and with both there is no filter. The caller makes sure at least one is
        // set; with neither, the first branch would still copy type 1.
        QString bedingung = QStringLiteral("where (PRODUCTID = :PRODUCTID)");
        if (!m_o.ProduktLieferantenZuordnungenKopieren)
            bedingung += QStringLiteral(" and (CONTACTTYPE = 1)");
        else if (!m_o.ProduktKundenZuordnungenKopieren)
            bedingung += QStringLiteral(" and (CONTACTTYPE = 2)");
        alleKopieren(QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"), QStringLiteral("BAS_PROD_PURCH_COND_PRIMARYKEY"), bedingung, quelle, neu);
    }

    // Copies the chosen prices and, for each one that is not a purchase price, its calculation.
    // Purchase prices alone read type 1, sales prices alone type 2. With both options and the
    // supplier assignments no filter is added, so all price rows of the product are read.
    void preise(std::int32_t quelle, std::int32_t neu)
    {
        const bool ek = m_o.EinkaufsPreiseKopieren, vk = m_o.VerkaufsPreiseKopieren;
        const bool lieferanten = m_o.ProduktLieferantenZuordnungenKopieren;
        QString bedingung = QStringLiteral("where (PRODUCTID = :PRODUCTID)");
        // Purchase prices of a particular supplier travel only with the supplier assignments.
        if (ek && !vk)
            bedingung += lieferanten ? QStringLiteral(" and (PRICETYPE = 1)") : QStringLiteral(" and (PRICETYPE = 1) and (CONTACTID = -1)");
        else if (ek && vk && !lieferanten)
            bedingung += QStringLiteral(" and ((PRICETYPE = 2) or ((PRICETYPE = 1) and (CONTACTID = -1)))");
        else if (!ek)
            bedingung += QStringLiteral(" and (PRICETYPE = 2)");
        // Purchase prices (type 1) must come before sales prices (type 2): kalkulation looks up
        // the copied purchase prices in m_ids. In the other order a calculation would find no
        // match and be left out.
        bedingung += QStringLiteral(" order by PRICETYPE");
        auto von = lesen(QStringLiteral("BAS_PRODUCTS_PRICES"), bedingung, quelle, "PRODUCTID");
        auto nach = ziel(QStringLiteral("BAS_PRODUCTS_PRICES"), QStringLiteral("BAS_PROD_PRI_PRIMARYKEY"));
        for (von->first(); !von->eof(); von->next()) {
            nach->append();
            felderKopieren(*von, *nach);
            nach->field(QStringLiteral("PRODUCTID")).setInteger(neu);
            nach->field(QStringLiteral("IMPORTED")).setInteger(0);
            companycontext::stampAudit(*nach, true);
            // The old and the new ID are taken while both rows are current; together they form the
            // pair that translates references later.
            const std::int32_t alt = von->field(QStringLiteral("ID")).asInteger();
            const std::int32_t neuePreisID = nach->field(QStringLiteral("ID")).asInteger();
            posten(*nach, QStringLiteral("BAS_PRODUCTS_PRICES"));
            if (von->field(QStringLiteral("PRICETYPE")).asInteger() == pptEinkaufspreise)
                m_ids.append({alt, neuePreisID});
            else
                kalkulation(alt, neuePreisID, neu);
        }
    }

    // Copies the calculation of one sales price and moves its references to the new purchase
    // prices. A price without a calculation, or with one that cannot be translated, is kept and
    // simply gets none.
    void kalkulation(std::int32_t altePreisID, std::int32_t neuePreisID, std::int32_t neu)
    {
        auto von = lesen(QStringLiteral("BAS_PRODUCT_PRICE_CALCULATIONS"), QStringLiteral("where (PRICEID = :PRICEID)"), altePreisID,
                         "PRICEID");
        if (von->isEmpty())
            return;
        const QString parts = von->field(QStringLiteral("PARTS")).asString();
        auto nennt = [&parts](const char *t) { return parts.contains(QLatin1String(t), Qt::CaseInsensitive); };
        // These calculations build on purchase prices, so without copied ones they are left out as
        // a whole.
        if ((nennt("PREIS_AP") || nennt("PREIS_MIN") || nennt("PREIS_DSCHNITT")) && !m_o.EinkaufsPreiseKopieren)
            return;
        // Only a line's reference field moves, and only when it is exactly a copied purchase
        // price; a base product's line keeps its reference to the other product.
        QStringList zeilen;
        // "\r\n" stands first in the pattern so that a Windows line end counts as one break and
        // not as two with an empty line between them.
        for (const QString &zeile : parts.trimmed().split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
            QStringList felder = zeile.split(QLatin1Char('|'));
            const bool basisProdukt = zeile.contains(QLatin1String("PREIS_BP"), Qt::CaseInsensitive);
            // The reference is the third field, so a line with fewer than three is passed on
            // unchanged.
            if (!basisProdukt && zeile.contains(QLatin1String("PREIS_"), Qt::CaseInsensitive) && felder.size() >= 3) {
                bool zahl = false;
                // With the pair 120 to 845 in m_ids, "A|PREIS_AP|120|1" becomes
                // "A|PREIS_AP|845|1". A third field that is not a whole number stays as it is.
                const int referenz = felder.at(2).trimmed().toInt(&zahl);
                if (zahl) {
                    const auto it = std::find_if(m_ids.cbegin(), m_ids.cend(), [referenz](const TPreisIDs &p) { return p.PreisIDAlt == referenz; });
                    if (it == m_ids.cend())
                        return; // refers to a price that was not copied: the copy gets no calculation
                    felder[2] = QString::number(it->PreisIDNeu);
                }
            }
            zeilen << felder.join(QLatin1Char('|'));
        }
        // Opened only after all lines have been translated, so the early returns above leave no
        // half-finished row behind.
        auto nach = ziel(QStringLiteral("BAS_PRODUCT_PRICE_CALCULATIONS"), QStringLiteral("BAS_PROD_PRICE_CALCS_PRIMARYKEY"));
        nach->append();
        felderKopieren(*von, *nach);
        // Both keys were copied from the source and must be replaced, or the calculation would
        // still belong to the old product and price.
        nach->field(QStringLiteral("PRODUCTID")).setInteger(neu);
        nach->field(QStringLiteral("PRICEID")).setInteger(neuePreisID);
        // A blank PARTS keeps the value that was copied; otherwise the lines are written back with
        // uniform "\r\n" line ends.
        if (!parts.trimmed().isEmpty())
            nach->field(QStringLiteral("PARTS")).setString(zeilen.join(QStringLiteral("\r\n")).trimmed());
        companycontext::stampAudit(*nach, true);
        posten(*nach, QStringLiteral("BAS_PRODUCT_PRICE_CALCULATIONS"));
    }

    // Every storage area's row, not only the first.
    void lagerbedingungen(std::int32_t quelle, std::int32_t neu)
    {
        alleKopieren(QStringLiteral("BAS_PRODUCT_STORAGE_CONDITIONS"), QStringLiteral("BAS_PROD_STOR_COND_PRIMARYKEY"),
                     QStringLiteral("where (PRODUCTID = :PRODUCTID)"), quelle, neu);
    }

    db::FbTransaction *m_t;
    // Only a reference: the options must live as long as this object. In ProduktKopieren they are
    // a local variable that outlives it.
    const TProduktKopierOptionen &m_o;
    db::FbConnection *m_verbindung = nullptr;
    // Old and new IDs of the purchase prices copied so far, in the order they were saved.
    TPreisIDListe m_ids;
};

} // namespace

// Runs the whole copy as one unit: inside the caller's transaction under a savepoint, or without
// one in a transaction of its own. In the first case the commit stays with the caller, so the new
// product becomes permanent only with the caller's other changes.
int ProduktKopieren(db::FbTransaction *Transaktion, std::int32_t ProduktID)
{
    if (ProduktID <= 0)
        return -1;
    TProduktKopierOptionen optionen;
    if (ProduktKopierParameterAbfragen(optionen) != 0)
        return -1;
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    std::unique_ptr<db::FbTransaction> eigene;
    db::FbTransaction *t = Transaktion;
    if (Transaktion) {
        try {
            // Lets a failed copy be undone without losing what the caller did earlier in the same
            // transaction.
            Transaktion->savepoint(Savepoint);
        } catch (const FeroltException &) {
            return -4;
        }
    } else {
        db::TransactionOptions o;
        // With snapshot isolation all reads of the copy see the same state, even if others change
        // the product's prices or assignments meanwhile.
        o.isolation = db::Isolation::Snapshot;
        eigene = std::make_unique<db::FbTransaction>(c.connection, o);
        eigene->start();
        t = eigene.get();
    }
    int ergebnis = -1;
    try {
        ergebnis = Kopie(t, optionen).ausfuehren(ProduktID);
        // A missing source gives -1 here: no history is written and nothing is committed.
        if (ergebnis > 0) {
            // For the history only 253 counts as a failure, for the default prices anything but 0.
            // Throwing sends both through the same rollback as a failed row.
            if (PreisHistorieSchreiben(t, ergebnis, 0, true) == 253 || StandardPreiseEintragen(t, {ergebnis}, true) != 0)
                throw FeroltException(QStringLiteral("Die Preishistorie oder die Standard-Preise konnten nicht gespeichert werden."));
            if (eigene)
                eigene->commit();
        }
    } catch (const FeroltException &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Kopieren der Produktdaten ist ein Fehler aufgetreten!"), e.message());
        try {
            if (eigene)
                eigene->rollback();
            else
                Transaktion->rollbackToSavepoint(Savepoint);
        } catch (const FeroltException &) {
            // The rollback's own failure leaves nothing more to undo here.
        }
        ergebnis = -2;
    }
    // Reached with an active transaction when the source was missing or the rollback above failed;
    // after a commit there is nothing left to do.
    if (eigene && eigene->isActive())
        eigene->rollback();
    if (Transaktion) {
        try {
            // Needed after a failure too, because rolling back to a savepoint does not remove it.
            // If the release fails, the result of the copy still stands.
            Transaktion->releaseSavepoint(Savepoint);
        } catch (const FeroltException &) {
        }
    }
    return ergebnis;
}

} // namespace ferolt::products
