/*
 * Answers questions about documents of any kind without loading them as objects: whether a grid
 * row counts as an empty position, which dates a kind spans and how number and date read as text.
 * It also copies a whole document in the database. Table and column names come from the traits of
 * the kind, so one routine serves many tables and an unknown kind ends in an exception. A copy
 * goes head first, then number, then positions, all under one savepoint that is kept only at the
 * end. No state is shared between calls.
 */
#include "uUN_VorgangsRoutinen.h"

#include "DocumentDataSets.h"
#include "DocumentKindTraits.h"
#include "uUN_NummernKreis.h"
#include "uUN_NummernKreisRoutinen.h"
#include "uUN_VorgangskettenVerwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridColumnSetup.h"
#include "ui/grids/GridPositionHelpers.h"
#include "ui/grids/GridSelection.h"

#include <QLocale>

namespace ferolt::documents {

namespace {

// Turns missing traits into an exception, so that callers get a reference and need no null test
// before they build SQL from it.
const DocumentKindTraits &traitsVorgangsRoutinen(TVorgangsArt art)
{
    const DocumentKindTraits *t = VorgangsArtTraits(art);
    if (!t)
        throw FeroltException(QStringLiteral("Unbekannte Vorgangsart %1.").arg(int(art)));
    return *t;
}

// ---------------------------------------------------------------- empty rows

grid::GridView *datenbankTabelle(grid::GridControl *g)
{
    // A missing grid, a grid without an active view and a view of another sort all end as a null
    // pointer, which both public row checks take as "empty".
    grid::GridView *v = g ? g->activeView() : nullptr;
    return v && v->kind() == grid::ViewKind::DBTable ? v : nullptr;
}

// The position type decides which of description (D), product (P), amount (A) and price (R) have
// to be filled. A normal row with amount 2 and no price is therefore empty, while a free text row
// needs nothing but a description.
bool zeileLeer(TVorgangsArt art, grid::GridControl *g, grid::GridView *v, int zeile, bool fremd)
{
    TSpaltenIndizesMehrsprachigkeit beschreibungen;
    MehrsprachigeBeschreibungsSpaltenErmitteln(beschreibungen, g);
    const bool einkauf = art == 7 || art == 8;
    // Only purchase order and price request look at foreign currency columns. For an invoice the
    // flag has no effect and PRICENET_LC is read.
    const QString endung = einkauf && fremd ? QStringLiteral("_FC") : QStringLiteral("_LC");
    grid::GridColumn *netto = v->columnByFieldName(QStringLiteral("PRICENET") + endung);
    // The net price counts only while its column is visible; otherwise the gross column is taken,
    // so the check follows the price the user sees.
    grid::GridColumn *preis = netto && netto->visible() ? netto : v->columnByFieldName(QStringLiteral("PRICEGROSS") + endung);
    // A column the grid does not have counts as unfilled instead of being dereferenced.
    const auto hatWert = [&](grid::GridColumn *c) { return c && !ZeileHatLeereWerte(g, zeile, {c->index()}, 1); };
    // One filled description is enough, in whichever language column it stands.
    const bool D = ZeileAnzahlGefuellterWerte(g, zeile, beschreibungen, 1) > 0;
    const bool P = hatWert(v->columnByFieldName(QStringLiteral("PRODUCTID")));
    const bool A = hatWert(v->columnByFieldName(QStringLiteral("AMOUNT")));
    const bool R = hatWert(preis);
    switch (PositionsTypDerZeile(v, zeile)) {
    case ptNormal: return !A || !R;
    case ptFreierArtikel:
    case ptFreierText: return !D;
    case ptAlternativ: return !P || !D;
    // Free alternatives count only in quotes and price requests; in other kinds such a row is
    // empty whatever it contains.
    case ptAlternativFrei: return (art == 0 || art == 8) ? !D : true;
    default: return true;
    }
}

// ---------------------------------------------------------------- copy

bool hatFeld(db::DataSet &q, const char *name) { return FeldInQueryVorhanden(&q, QLatin1String(name)); }

void kopfUebernehmen(TVorgangsArt art, db::FbQuery &quelle, db::FbQuery &ziel, TKontaktArt kontaktArt)
{
    // In the retry loop of VorgangKopieren the rejected row has been cancelled, so this appends a
    // fresh one. A row still being edited is filled again instead.
    if (!ziel.isEditing())
        ziel.append();
    // Fields are matched by index, which works because both queries select all columns of the same
    // table. ID is left out so that the new row keeps its own key.
    for (int i = 0; i < quelle.fieldCount(); ++i)
        if (quelle.fieldByIndex(i).name().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
            ziel.fieldByIndex(i).setValue(quelle.fieldByIndex(i).value());
    // Has to come after the loop, which has just copied the source's contact kind.
    ziel.field(QStringLiteral("CONTACT_KIND")).setInteger(int(kontaktArt));
    // Kind 6 takes the remaining columns as copied; the resets below do not apply to it.
    if (art == 6)
        return;
    ziel.field(QStringLiteral("LOCKED")).setInteger(0);
    // The column is looked up first, so a table without it does not make the copy fail.
    if ((art == 3 || art == 4 || art == 7) && hatFeld(ziel, "IGNORE_SET_AS_PAYED"))
        ziel.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(0);
    // A copied invoice starts afresh: delivered now, state 0 and not cancelled, even when the
    // source was a cancelled one.
    if (art == 3) {
        ziel.field(QStringLiteral("DELIVERY_DATE")).setDateTime(QDateTime::currentDateTime());
        ziel.field(QStringLiteral("INVOICE_STATE")).setInteger(0);
        ziel.field(QStringLiteral("CANCELLED")).setInteger(0);
        ziel.field(QStringLiteral("CANCELLATION_CAUSE")).clear();
    }
}

// A blank number is stored as NULL, not as an empty string: a unique key in Firebird admits
// several NULLs but only one empty string.
void nummerSetzen(db::Field &f, const QString &nummer)
{
    if (nummer.trimmed().isEmpty())
        f.clear();
    else
        f.setString(nummer);
}

} // namespace

bool IstVorgangsPositionLeer(TVorgangsArt VorgangsArt, grid::GridControl *Grid, int Zeile, bool Fremdwaehrung)
{
    grid::GridView *v = datenbankTabelle(Grid);
    return !v || zeileLeer(VorgangsArt, Grid, v, Zeile, Fremdwaehrung);
}

bool IstLetzteVorgangsPositionLeer(TVorgangsArt VorgangsArt, grid::GridControl *Grid, bool Fremdwaehrung)
{
    grid::GridView *v = datenbankTabelle(Grid);
    if (!v)
        return true;
    // Without rows there is no last position that could be empty, so the answer is false; going on
    // would check row -1.
    if (v->rowCount() == 0)
        return false;
    return zeileLeer(VorgangsArt, Grid, v, v->rowCount() - 1, Fremdwaehrung);
}

// Returns the ID of the new head, or -1 when the source does not exist; other failures leave as
// exceptions. The source is read in one transaction and the copy written in another, so the source
// has to be visible to LeseTransaktion.
std::int32_t VorgangKopieren(TVorgangsArt VorgangsArt, db::FbTransaction *LeseTransaktion,
                             db::FbTransaction *SchreibTransaktion, std::int32_t QuellVorgangsID, TKontaktArt KontaktArt,
                             std::int32_t NummernKreisID)
{
    const DocumentKindTraits &t = traitsVorgangsRoutinen(VorgangsArt);
    // Every row of the copy goes when any step fails.
    db::SavepointScope sp(SavepointTransaktion(SchreibTransaktion), QStringLiteral("VORGANG_KOPIEREN"));
    auto q1 = DokumentQuery(LeseTransaktion);
    q1->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsKopfTabelle << QStringLiteral("where (ID = :ID)");
    q1->param(QStringLiteral("ID")).setInteger(QuellVorgangsID);
    q1->open();
    if (q1->eof())
        return -1;
    // The generator link gives the appended row its ID before it is posted, which the code below
    // depends on.
    auto q2 = DokumentQuery(SchreibTransaktion, true, t.KopfGeneratorVerknuepfung());
    q2->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsKopfTabelle << QStringLiteral("where (ID = -10000)");
    q2->open();
    kopfUebernehmen(VorgangsArt, *q1, *q2, KontaktArt);

    // Kinds without a number or number range end here with the head alone; positions are not
    // copied. The savepoint has to be kept before this return too, or leaving the scope would undo
    // the head.
    if (!t.HatNummer() || !t.NummernKreisArt) {
        const std::int32_t neu = q2->field(QStringLiteral("ID")).asInteger();
        q2->post();
        sp.keep();
        return neu;
    }

    const TNummernKreisArt nka = *t.NummernKreisArt;
    // A range ID of 1 or more from the caller wins; 0 or a negative value means the range the
    // source document belongs to.
    const std::int32_t regel = NummernKreisID >= 1 ? NummernKreisID : HoleNummernKreisIDZuVorgang(LeseTransaktion, QuellVorgangsID, nka);
    TNummernKreis nk;
    nk.ErmittleNaechsteNummer(SchreibTransaktion, regel, nka, 0, QDateTime::currentDateTime());
    QString nummer = nk.KompletteNummer();
    // Tries up to ten numbers. If the first is 1001 and both 1001 and 1002 are taken, the third
    // attempt posts 1003. A clash on the tenth attempt is passed on to the caller.
    for (int versuch = 1;; ++versuch) {
        // Read again in each round, because after a clash the head is a newly appended row.
        nk.setVorgangsID(q2->field(QStringLiteral("ID")).asInteger());
        nummerSetzen(q2->field(t.VorgangsNummerFeldname), nummer);
        try {
            ExceptionLogPause pause; // a clash is expected
            q2->post();
            break;
        } catch (const db::FbError &e) {
            // The rejected row is dropped, so that kopfUebernehmen finds the dataset out of edit
            // state and appends a new one.
            if (q2->isEditing())
                q2->cancel();
            // Only a clash on the key of the document number is worth another try. Other errors,
            // or a blank number that counting up would not cure, go to the caller, and the
            // savepoint undoes the copy.
            if (!e.isUniqueViolation(t.EindeutigerNummernSchluessel) || nummer.trimmed().isEmpty() || versuch >= 10)
                throw;
        }
        // Raises just the numeric part; KompletteNummer() then builds the text again with the
        // other parts of the formula.
        nk.Formel().SetzeAktuellenNumerischenWert(nk.Formel().NumerischerAnteil().AktuellerWert + 1);
        nummer = nk.KompletteNummer();
        kopfUebernehmen(VorgangsArt, *q1, *q2, KontaktArt);
    }
    const std::int32_t h = q2->field(QStringLiteral("ID")).asInteger();
    q2->close();
    // A number another workstation booked meanwhile: the copy takes the one booked for it, so
    // that head and positions carry the number the numbers table holds.
    if (!nummer.trimmed().isEmpty() && nk.AktuelleNummerSpeichern(SchreibTransaktion, regel, h, nka, ktKunden, true) == -1000) {
        // The result -1000 says that another number was booked than the one posted. The head is
        // already written and its query closed, hence the separate update; the positions below
        // pick up the changed text.
        nummer = nk.KompletteNummer();
        auto u = DokumentQuery(SchreibTransaktion);
        u->sql() << QStringLiteral("update ") + t.VorgangsKopfTabelle
                 << QStringLiteral("set %1 = :NUMMER").arg(t.VorgangsNummerFeldname) << QStringLiteral("where (ID = :ID)");
        u->param(QStringLiteral("NUMMER")).setString(nummer);
        u->param(QStringLiteral("ID")).setInteger(h);
        u->execute();
    }

    const QString spalte = t.VorgangsIDFeldname;
    auto q3 = DokumentQuery(LeseTransaktion);
    // The placeholder is filled twice, so column and parameter share one name. Sorting by POSID
    // and then ID keeps the order of the positions, and the new rows are created in that order.
    q3->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsPositionsTabelle
              << QStringLiteral("where (%1 = :%1)").arg(spalte) << QStringLiteral("order by POSID, ID");
    q3->param(spalte).setInteger(QuellVorgangsID);
    q3->open();
    auto q4 = DokumentQuery(SchreibTransaktion, true, t.PositionsGeneratorVerknuepfung());
    q4->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsPositionsTabelle << QStringLiteral("where (ID = -10000)");
    q4->open();
    TVorgangskettenVerwaltung ketten(SchreibTransaktion);
    // A source without positions is no error; the copy is then a head alone.
    for (; !q3->eof(); q3->next()) {
        q4->append();
        for (int i = 0; i < q3->fieldCount(); ++i)
            if (q3->fieldByIndex(i).name().compare(QLatin1String("ID"), Qt::CaseInsensitive) != 0)
                q4->fieldByIndex(i).setValue(q3->fieldByIndex(i).value());
        // These assignments have to follow the copying loop, which has just filled in the source's
        // document ID and number.
        q4->field(spalte).setInteger(h);
        nummerSetzen(q4->field(t.VorgangsNummerFeldname), nummer);
        if (VorgangsArt == 3)
            q4->field(QStringLiteral("CANCELLED")).setInteger(0);
        const std::int32_t positionsID = q4->field(QStringLiteral("ID")).asInteger();
        // Each position starts a chain of its own. Leaving the copied INSTANCECHAIN_ID would tie
        // the new position to the history of the source.
        q4->field(QStringLiteral("INSTANCECHAIN_ID")).setInteger(ketten.ErzeugeNeueVorgangskette(VorgangsArt, h, positionsID));
        q4->post();
    }
    // Reached only when head, number and every position are written; an exception before this line
    // rolls all of them back.
    sp.keep();
    return h;
}

// Reports through its reference parameters and always returns 0, so callers recognise a kind
// without matching documents by year 0 and invalid dates, not by the result.
std::uint8_t ErmittleVorgangsZeitraum(TVorgangsArt VorgangsArt, std::int16_t &ErstesJahr, std::int16_t &LetztesJahr,
                                      QDateTime &ErstesDatum, QDateTime &LetztesDatum, bool GanzeTage,
                                      const QString &Bedingung)
{
    const DocumentKindTraits &t = traitsVorgangsRoutinen(VorgangsArt);
    const QString h = t.VorgangsKopfTabelle, d = t.VorgangsDatumFeldname;
    // For these kinds the condition may name columns of the process table, so that table is
    // joined, though only when a condition is given. Heads without a process row then drop out
    // through the inner join.
    const bool mitProzessInfo = VorgangsArt == 0 || VorgangsArt == 1 || VorgangsArt == 2 || VorgangsArt == 8;
    // First and last date each read one key of the date indexes; min()/max() in one statement
    // scanned every head of the kind whenever a list page opened.
    auto randDatum = [&](bool absteigend) {
        auto c = DokumentCursor(nullptr);
        c->sql() << QStringLiteral("select first 1 %1.%2 as DATUM from %1 ").arg(h, d);
        if (!Bedingung.isEmpty() && mitProzessInfo)
            c->sql() << QStringLiteral("inner join %1 on %2.ID = %1.INSTANCE_ID").arg(t.VorgangsProzessInfoTabelle, h);
        c->sql() << QStringLiteral("where (%1.ID > 0) and (%1.%2 is not null)").arg(h, d);
        // A program fragment of the list's status filter, never text a user typed.
        if (!Bedingung.isEmpty())
            c->sql() << QStringLiteral("and (") + Bedingung + QLatin1Char(')');
        c->sql() << QStringLiteral("order by %1.%2%3").arg(h, d, absteigend ? QStringLiteral(" desc") : QString());
        c->open();
        return c->eof() ? QDateTime() : c->field(QStringLiteral("DATUM")).asDateTime();
    };
    const QDateTime erstes = randDatum(false);
    // When no first date is found there can be no last one, which saves the second query.
    const QDateTime letztes = erstes.isValid() ? randDatum(true) : QDateTime();
    ErstesJahr = std::int16_t(erstes.isValid() ? erstes.date().year() : 0);
    LetztesJahr = std::int16_t(letztes.isValid() ? letztes.date().year() : 0);
    // Widens the range to whole days: 5 March 14:30 to 20 November 09:15 becomes 5 March 00:00 to
    // 20 November 23:59:59.999, so a filter on the two limits still takes in all documents of the
    // last day.
    if (GanzeTage) {
        ErstesDatum = erstes.isValid() ? QDateTime(erstes.date(), QTime(0, 0)) : QDateTime();
        LetztesDatum = letztes.isValid() ? QDateTime(letztes.date(), QTime(23, 59, 59, 999)) : QDateTime();
    } else {
        ErstesDatum = erstes;
        LetztesDatum = letztes;
    }
    return 0;
}

void HoleVorgangsNummerUndDatumAlsText(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                       QString &Text)
{
    struct Zeilen { const char *nummer, *datum; };
    // "Mahnungsdatum" spelled whole (it once lost its "n").
    static const Zeilen texte[9] = {{"Angebotsnummer: %1", "Angebotsdatum:     %1"},
                                    {"Auftragsnummer: %1", "Auftragsdatum:     %1"},
                                    {"Lieferscheinnummer: %1", "Lieferscheindatum:     %1"},
                                    {"Rechnungsnummer: %1", "Rechnungsdatum:     %1"},
                                    {"Gutschriftsnummer: %1", "Gutschriftsdatum:     %1"},
                                    {"Mahnungsnummer: %1", "Mahnungsdatum:     %1"},
                                    {"Empfänger: %1", "Datum:       %1"},
                                    {"Bestellnummer: %1", "Bestelldatum:     %1"},
                                    {"Preisanfragenummer: %1", "Preisanfragedatum:     %1"}};
    // Cleared first, so a document that is not found leaves an empty text and not the one passed
    // in.
    Text.clear();
    const DocumentKindTraits &t = traitsVorgangsRoutinen(VorgangsArt);
    // Indexed by the kind number, so the order of the nine entries is fixed. The traits lookup
    // comes first and has already thrown for a kind it does not know; a new kind needs its entry
    // at the matching place.
    const Zeilen &z = texte[std::size_t(VorgangsArt)];
    if (!z.nummer)
        return;
    // Only invoices and credit notes read in the caller's transaction.
    db::FbTransaction *lesen = VorgangsArt == 3 || VorgangsArt == 4 ? Transaktion : nullptr;
    // Kind 6 has no number to show; the name goes under the label for the recipient instead.
    const QString nummernSpalte = VorgangsArt == 6 ? QStringLiteral("NAME1") : t.VorgangsNummerFeldname;
    auto c = DokumentCursor(lesen);
    c->sql() << QStringLiteral("select %1, %2").arg(nummernSpalte, t.VorgangsDatumFeldname)
             << QStringLiteral("from ") + t.VorgangsKopfTabelle << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(VorgangsID);
    c->open();
    if (c->eof())
        return;
    const QDateTime datum = c->field(t.VorgangsDatumFeldname).asDateTime();
    // Gives two lines, for example "Rechnungsnummer: 17" and "Rechnungsdatum:     05.03.2024".
    // Without a valid date the second label stays with nothing after it.
    Text = QString::fromUtf8(z.nummer).arg(c->field(nummernSpalte).asString()) + QStringLiteral("\r\n") +
           QString::fromUtf8(z.datum).arg(datum.isValid() ? datum.date().toString(QStringLiteral("dd.MM.yyyy")) : QString());
}

// Assigning a freshly initialised value also resets members added to the structure later, with no
// list to keep up here.
void InitialisiereGesamtWerte(TGesamtWerte &GesamtWerte) { GesamtWerte = TGesamtWerte{}; }

} // namespace ferolt::documents
