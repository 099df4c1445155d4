/*
 * Reads, creates, edits and deletes the purchase conditions that tie a product to a contact, and
 * works out the next free quantity step in a customer's price list. The three public ways to
 * obtain an assignment all run through holen, which looks the row up, calls an installed editor
 * where needed and then reads the row again. FIBOQuery is shared by these steps and stays open on
 * the row last looked up, so a new lookup replaces what an earlier one left there. The search by
 * the contact's own product number uses a second query that must be prepared before it is run.
 * TKundenPreise is independent of all this: it is filled from a dataset first and asked for a
 * quantity afterwards.
 */
#include "uUN_ProduktKontaktZuordnungen.h"

#include "ProductQueries.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QRegularExpression>
#include <algorithm>

namespace ferolt::products {

// One instance for the whole program, created on first use. Its functions may be empty, so holen
// tests each before calling it, and without an editor nothing is created or edited.
ProduktKontaktZuordnungEditor &produktKontaktZuordnungEditor()
{
    static ProduktKontaktZuordnungEditor editor;
    return editor;
}

namespace {

// Serves both as the table in the delete statement and as the name under which the record lock is
// kept.
const QString TabelleProduktKontaktZuordnungen = QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS");

db::FbTransaction *mainTransaction() { return &detail::dm().IB_TransactionMain; }

// Releases the record locks this object took, on every path.
class LockSet
{
public:
    // Also covers a half-finished start: when the first lock was obtained and the second refused,
    // the first is released as the method returns.
    ~LockSet()
    {
        for (const auto &[table, id] : m_locks)
            detail::dm().LoescheSperrDatensatz(table, id);
    }
    // False when another user holds the record.
    bool take(db::FbTransaction *t, const QString &table, int id)
    {
        // Only a lock that was obtained is remembered, so the destructor never removes the lock of
        // another user.
        if (detail::dm().DatenSatzInBearbeitung(t, table, id, false, false) != 0)
            return false;
        m_locks.append({table, id});
        return true;
    }

private:
    QList<std::pair<QString, int>> m_locks;
};

} // namespace

// Both queries run on the same transaction, the main one when none is given. The second is
// separate and read-only, so that the search by product number doesn't disturb the row open in
// FIBOQuery.
TProduktKontaktZuordnungen::TProduktKontaktZuordnungen(db::FbTransaction *Transaktion, bool PreisBearbeitungZulassen)
    : FTransaktion(Transaktion ? Transaktion : mainTransaction()), FPreisBearbeitungZulassen(PreisBearbeitungZulassen)
{
    const companycontext::CompanyDatabase c = companycontext::require(FTransaktion);
    FIBOQuery = std::make_unique<db::FbQuery>(c.connection, FTransaktion);
    FIBOQuery->setLive(true);
    FIBOQuery->setGeneratorLinks({QStringLiteral("ID=BAS_PROD_PURCH_COND_PRIMARYKEY")});
    FIBOQueryAuskunft = std::make_unique<db::FbQuery>(c.connection, FTransaktion);
    FIBOQueryAuskunft->setReadOnly(true);
}

TProduktKontaktZuordnungen::~TProduktKontaktZuordnungen()
{
    FIBOQuery->close();
    FIBOQueryAuskunft->close();
}

void TProduktKontaktZuordnungen::ZuordnungInitialisieren(TProduktKontaktZuordnung &ProduktKontaktZuordnung)
{
    ProduktKontaktZuordnung = TProduktKontaktZuordnung{};
}

// Leaves the query open on the first row for the pair, because the callers read their fields from
// it afterwards.
void TProduktKontaktZuordnungen::zuordnungOeffnen(std::int32_t ProduktID, std::int32_t KontaktID)
{
    FIBOQuery->close();
    FIBOQuery->sql().clear();
    FIBOQuery->sql() << QStringLiteral("select * from BAS_PRODUCT_PURCHASE_CONDITIONS where (PRODUCTID = :PRODUCTID) and (CONTACTID = :CONTACTID)");
    FIBOQuery->param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
    FIBOQuery->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    FIBOQuery->open();
    FIBOQuery->first();
}

// More than a test: it reopens FIBOQuery and leaves it on the row found. holen and
// ZuordnungLoeschen rely on this when they read the ID right after it.
bool TProduktKontaktZuordnungen::IstZuordnungBereitsVorhanden(std::int32_t ProduktID, std::int32_t KontaktID)
{
    zuordnungOeffnen(ProduktID, KontaktID);
    return !FIBOQuery->isEmpty();
}

// The contact type is passed in because the search by product number doesn't select CONTACTTYPE.
// Any further field read here must also be added to that column list.
void TProduktKontaktZuordnungen::zuordnungLesen(db::DataSet &row, TKontaktTyp typ, TProduktKontaktZuordnung &z) const
{
    auto i = [&row](const char *n) { return row.field(QLatin1String(n)).asInteger(); };
    auto d = [&row](const char *n) { return row.field(QLatin1String(n)).asDouble(); };
    z.ID = i("ID");
    z.ProduktID = i("PRODUCTID");
    z.KontaktID = i("CONTACTID");
    z.KontaktTyp = typ;
    z.Waehrung = i("CURRENCY");
    z.LieferzeitInTagen = i("DELIVERY_PERIOD");
    z.Mindestbestellmenge = d("MIN_PURCHASE_VALUE");
    z.Mindermengenzuschlag = d("SMALL_QUANTITY_SURCHARGE");
    z.Mengenstaffelung = i("QUANTITY_SCALE");
    z.MehrwertSteuerCode = i("VATCODE");
    z.EinheitID = i("ENTITYCODE");
    z.Produktnummer = row.field(QStringLiteral("PRODUCTNO")).asString();
    // Codes 1 to 4 take the rate of the contact's country, so KontaktID has to be filled before
    // this point. Any other code except 0 leaves the rate z came with.
    if (z.MehrwertSteuerCode == 0)
        z.MehrwertSteuerSatz = 0.0;
    else if (z.MehrwertSteuerCode >= 1 && z.MehrwertSteuerCode <= 4)
        z.MehrwertSteuerSatz = detail::vatRate(FTransaktion, z.MehrwertSteuerCode, detail::countryOfContact(FTransaktion, z.KontaktID));
}

// An existing row is read directly or, with bearbeiten, passed to the editor first. A missing one
// is created from the record if there is one, otherwise through the editor for new assignments,
// even when the caller only asked to get it. An editor result of 0 or less returns the initialised
// assignment, also when the row exists.
TProduktKontaktZuordnung TProduktKontaktZuordnungen::holen(std::int32_t ProduktID, std::int32_t KontaktID, TKontaktTyp KontaktTyp,
                                                           bool bearbeiten, const TProduktKontaktZuordnung *record)
{
    // Reset first, so that invalid IDs or a cancelled editor return an empty assignment instead of
    // the one from the previous call.
    ZuordnungInitialisieren(FAktuelleZuordnung);
    if (ProduktID <= 0 || KontaktID <= 0)
        return FAktuelleZuordnung;
    // The lookup below closes the query, so an edit still pending in it is posted beforehand.
    if (FIBOQuery->isEditing())
        DatensatzPostenMitWiederholung(FIBOQuery.get(), MeldungZuordnungSpeichern, true);
    const ProduktKontaktZuordnungEditor &editor = produktKontaktZuordnungEditor();
    bool lesen = false;
    if (IstZuordnungBereitsVorhanden(ProduktID, KontaktID)) {
        lesen = true;
        if (bearbeiten) {
            const int id = FIBOQuery->field(QStringLiteral("ID")).asInteger();
            // The tests run from left to right, so the editor is called only for a positive ID and
            // only when it is installed.
            lesen = id > 0 && editor.Bearbeiten && editor.Bearbeiten(FTransaktion, id, FPreisBearbeitungZulassen) > 0;
        }
    } else if (record) {
        lesen = editor.AusRecordAnlegen && editor.AusRecordAnlegen(FTransaktion, ProduktID, KontaktID, *record) > 0;
    } else {
        lesen = editor.Neu && editor.Neu(FTransaktion, ProduktID, KontaktID, KontaktTyp, FPreisBearbeitungZulassen) > 0;
    }
    // Looked up again because the editor may have created or changed the row since the query was
    // opened.
    if (lesen && IstZuordnungBereitsVorhanden(ProduktID, KontaktID))
        zuordnungLesen(*FIBOQuery, IntZuKontaktTyp(FIBOQuery->field(QStringLiteral("CONTACTTYPE")).asInteger()), FAktuelleZuordnung);
    return FAktuelleZuordnung;
}

TProduktKontaktZuordnung TProduktKontaktZuordnungen::HoleZuordnungZuProduktIDUndKontaktID(std::int32_t ProduktID,
                                                                                          std::int32_t KontaktID,
                                                                                          TKontaktTyp KontaktTyp)
{
    return holen(ProduktID, KontaktID, KontaktTyp, false, nullptr);
}

TProduktKontaktZuordnung TProduktKontaktZuordnungen::ZuordnungZuProduktIDUndKontaktIDBearbeiten(std::int32_t ProduktID,
                                                                                                std::int32_t KontaktID,
                                                                                                TKontaktTyp KontaktTyp)
{
    return holen(ProduktID, KontaktID, KontaktTyp, true, nullptr);
}

// The record is used only when the pair has no assignment yet; an existing one is returned
// unchanged and the record ignored.
TProduktKontaktZuordnung TProduktKontaktZuordnungen::ZuordnungZuProduktIDUndKontaktIDAusRecordAnlegen(
    std::int32_t ProduktID, std::int32_t KontaktID, const TProduktKontaktZuordnung &ProduktKontaktZuordnung)
{
    return holen(ProduktID, KontaktID, ProduktKontaktZuordnung.KontaktTyp, false, &ProduktKontaktZuordnung);
}

// Returns 0 when deleted, 255 for IDs that aren't positive, a missing assignment or a refused
// lock, 253 when the user declined, and 252 when a delete failed.
std::uint8_t TProduktKontaktZuordnungen::ZuordnungLoeschen(std::int32_t ProduktID, std::int32_t KontaktID, bool MeldungAnzeigen,
                                                           bool PreiseLoeschen, TDatenArt Aufrufstelle)
{
    if (ProduktID <= 0 || KontaktID <= 0 || !IstZuordnungBereitsVorhanden(ProduktID, KontaktID))
        return 255;
    // Read before the query is closed, as the lock on the assignment needs the ID later.
    const int zuordnungID = FIBOQuery->field(QStringLiteral("ID")).asInteger();
    FIBOQuery->close();
    if (MeldungAnzeigen) {
        const QString frage = PreiseLoeschen ? FrageZuordnungLoeschen + QStringLiteral("\n") + HinweisPreiseLoeschen
                                             : FrageZuordnungLoeschen;
        if (FrageJaNein(frage) != ferolt::ui::ButtonYes)
            return 253;
    }
    // Declared outside the try block, so the locks last until the method returns and cover both
    // deletes.
    LockSet sperren;
    // Called from the products the contact is locked, from anywhere else the product, so the
    // record on the calling side isn't locked here. If this first lock is refused, the second
    // isn't attempted.
    const bool vonProdukten = Aufrufstelle == daProdukte;
    if (!sperren.take(FTransaktion, vonProdukten ? QStringLiteral("BAS_CONTACTS") : QStringLiteral("BAS_PRODUCTS"),
                      vonProdukten ? KontaktID : ProduktID) ||
        !sperren.take(FTransaktion, TabelleProduktKontaktZuordnungen, zuordnungID))
        return 255;
    const companycontext::CompanyDatabase c = companycontext::require(FTransaktion);
    try {
        // Both tables carry the product and contact IDs, so one condition fits both statements.
        for (const QString &t : {TabelleProduktKontaktZuordnungen, QStringLiteral("BAS_PRODUCTS_PRICES")}) {
            db::FbQuery d(c.connection, FTransaktion);
            d.sql() << QStringLiteral("delete from %1").arg(t)
                    << QStringLiteral("where (PRODUCTID = :PRODUCTID) and (CONTACTID = :CONTACTID)");
            d.param(QStringLiteral("PRODUCTID")).setInteger(ProduktID);
            d.param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
            d.execute();
        }
    } catch (const std::exception &) {
        // The exception ends here as a code. Nothing is committed or rolled back in this method;
        // that stays with the owner of the transaction.
        return 252;
    }
    return 0;
}

// Call this once before the searches: the statement text it sets is what the search tests for, and
// repeated searches then only change the parameters. The columns must include each field
// zuordnungLesen reads.
std::uint8_t TProduktKontaktZuordnungen::AuskunftVorbereiten_EindeutigeZuordnungZuProduktnummerDesKontakts()
{
    if (!FIBOQueryAuskunft)
        return 254;
    FIBOQueryAuskunft->close();
    FIBOQueryAuskunft->sql().clear();
    FIBOQueryAuskunft->sql() << QStringLiteral(
        "select ID, PRODUCTID, CONTACTID, CURRENCY, DELIVERY_PERIOD, MIN_PURCHASE_VALUE, SMALL_QUANTITY_SURCHARGE, QUANTITY_SCALE, "
        "VATCODE, ENTITYCODE, PRODUCTNO from BAS_PRODUCT_PURCHASE_CONDITIONS where (PRODUCTNO = :PRODUCTNO) and (CONTACTTYPE = :CONTACTTYPE)");
    FIBOQueryAuskunft->prepare();
    return 0;
}

// Returns an assignment only when exactly one row matches; none, or two contacts using the same
// number, gives an empty one. Blanks are trimmed only for the emptiness test, and the search uses
// the text as given.
TProduktKontaktZuordnung TProduktKontaktZuordnungen::AuskunftDurchfuehren_EindeutigeZuordnungZuProduktnummerDesKontakts(
    const QString &ProduktnummerDesKontakts, TKontaktTyp KontaktTyp)
{
    TProduktKontaktZuordnung z;
    if (ProduktnummerDesKontakts.trimmed().isEmpty() || FIBOQueryAuskunft->sql().isEmpty())
        return z;
    FIBOQueryAuskunft->close();
    FIBOQueryAuskunft->param(QStringLiteral("PRODUCTNO")).setString(ProduktnummerDesKontakts);
    FIBOQueryAuskunft->param(QStringLiteral("CONTACTTYPE")).setInteger(int(KontaktTyp));
    FIBOQueryAuskunft->open();
    if (FIBOQueryAuskunft->recordCount() == 1) {
        FIBOQueryAuskunft->first();
        zuordnungLesen(*FIBOQueryAuskunft, KontaktTyp, z);
    }
    FIBOQueryAuskunft->close();
    return z;
}

// Builds a text key that sorts like the number by padding the whole part to six digits and the
// fraction to four: 2.5 becomes 000002.5000 and 10 becomes 000010.0000, whereas unpadded 10 would
// sort before 2. The order holds for quantities from 0 to 999999.
QString TKundenPreise::Sortierschluessel(double Menge)
{
    const QString text = QString::asprintf("%.4f", Menge);
    const qsizetype sep = text.indexOf(QRegularExpression(QStringLiteral("[.,]")));
    if (sep < 0)
        return {};
    // A whole part beyond the int range fails the conversion and gives an empty key, as does a
    // value that prints without a separator.
    bool okGanz = false, okBruch = false;
    const int ganz = text.left(sep).toInt(&okGanz);
    const int bruch = text.mid(sep + 1).toInt(&okBruch);
    if (!okGanz || !okBruch)
        return {};
    return QString::asprintf("%.6d%s%.4d", ganz, qPrintable(text.mid(sep, 1)), bruch);
}

// Groups the quantities of the dataset by contact, one list per CONTACTID. The old lists are
// cleared before the null test, so a null dataset leaves none behind.
bool TKundenPreise::UebernehmePreisGefuegeVonDataset(db::DataSet *AktuelleQuery)
{
    kpListeKundenPreise.clear();
    if (!AktuelleQuery)
        return false;
    db::DataSet &q = *AktuelleQuery;
    const db::Bookmark position = q.bookmark();
    q.disableControls();
    // Returns the dataset to its row on every path, an exception included. The position is
    // restored before the controls are enabled, so that they don't follow the scan.
    struct Restore
    {
        db::DataSet &q;
        db::Bookmark position;
        ~Restore()
        {
            if (position >= 0)
                q.gotoBookmark(position);
            q.enableControls();
        }
    } restore{q, position};
    for (q.first(); !q.eof(); q.next()) {
        const int kontakt = q.field(QStringLiteral("CONTACTID")).asInteger();
        // Searches all lists made so far, so the rows of one contact needn't be adjacent in the
        // dataset.
        auto it = std::find_if(kpListeKundenPreise.begin(), kpListeKundenPreise.end(),
                               [kontakt](const TPreisListe &l) { return l.Tag == kontakt; });
        if (it == kpListeKundenPreise.end()) {
            kpListeKundenPreise.append(TPreisListe{kontakt, {}});
            // Appending can move the list's storage and invalidate the iterator, so it is taken
            // anew.
            it = kpListeKundenPreise.end() - 1;
        }
        it->Schluessel.append(Sortierschluessel(q.field(QStringLiteral("QUANTITY")).asDouble()));
    }
    return false;
}

// Gives the customer's largest quantity plus one: 5 and 10 yield 11. A customer without entries
// gets 0.
double TKundenPreise::ErmittleNaechsteMengeZuKundenID(std::int32_t KundenID)
{
    for (TPreisListe &l : kpListeKundenPreise) {
        if (l.Tag != KundenID || l.Schluessel.isEmpty())
            continue;
        // Sorting is left until here, as the keys were appended in dataset order; thanks to the
        // padding the last text is also the largest number.
        l.Schluessel.sort();
        QString letzter = l.Schluessel.last();
        letzter.replace(QLatin1Char(','), QLatin1Char('.'));
        return letzter.toDouble() + 1.0;
    }
    return 0.0;
}

} // namespace ferolt::products
