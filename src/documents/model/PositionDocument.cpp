/*
 * Loads a document's head and position rows into the object, inserts them as a new stored
 * document, numbers it and puts the rows back as they were read. Both read steps also keep the raw
 * rows in m_gelesen, which a later restore writes back. Saving runs in a fixed order: the head
 * insert yields the ID, the number is written by a separate update, then come the positions, their
 * renumbering, the totals and the kind's follow-up step. Save and restore each run inside a
 * savepoint that is kept only after the last step. Tables, column names and the number range come
 * from the kind's traits, while the kind* hooks add what differs between the classes.
 */
#include "PositionDocument.h"

#include "DocumentDataSets.h"
#include "DocumentKindTraits.h"
#include "uUN_NummernKreis.h"
#include "uUN_NummernKreisRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include "platform/core/BesideWork.h"
#include "platform/core/FeroltException.h"

#include <algorithm>
#include <cstdlib>

namespace ferolt::documents {

namespace {

// A clash of the number: taken by another document, or held by another workstation's
// uncommitted one.
constexpr int NummernVersuche = 10;

// Folds a step's unsigned status into a negative result whose tens name the step. The cast to int8
// turns 255 into -1 and 254 into -2, so status(10, 254) is -12 and status(20, 255) is -21. A plain
// 1 gives the same result as 255. Zero must not be passed in: status(10, 0) would be -10, not
// success.
std::int8_t status(int basis, int r) { return std::int8_t(-(std::abs(int(std::int8_t(r))) + basis)); }


void textOderNull(db::Field &f, const QString &text)
{
    // A text of blanks only counts as empty and is stored as NULL; any other text is written
    // untrimmed.
    if (text.trimmed().isEmpty())
        f.clear();
    else
        f.setString(text);
}

} // namespace

// The head row and the position rows as the last read found them.
struct PositionDocument::GeleseneZeilen
{
    // The qualifier is needed: inside this struct the bare name would mean the struct itself, not
    // the row container of the namespace.
    documents::GeleseneZeilen Kopf, Positionen;
};

void DatumSchreiben(db::DataSet &Zeile, const QString &Spalte, const QDateTime &Datum)
{
    db::Field &f = Zeile.field(Spalte);
    if (Datum.isValid())
        f.setDateTime(Datum);
    else
        f.clear();
}

void FlagSchreiben(db::DataSet &Zeile, const QString &Spalte, bool Wert) { Zeile.field(Spalte).setInteger(Wert ? -1 : 0); }

// Only -1 counts as set, the value FlagSchreiben writes; a column holding 1 reads as false.
bool FlagLesen(db::DataSet &Zeile, const QString &Spalte) { return Zeile.field(Spalte).asInteger() == -1; }

// The texts are handed over as they are, empty ones included; only the date has a path to NULL.
void BankDatenSchreiben(db::DataSet &Zeile, const TVorgangBankDaten &b)
{
    Zeile.field(QStringLiteral("BANKNAME")).setString(b.BankName);
    Zeile.field(QStringLiteral("BANKCODE")).setString(b.BLZ);
    Zeile.field(QStringLiteral("BANKING_ACCOUNTOWNER")).setString(b.KontoInhaber);
    Zeile.field(QStringLiteral("BANKING_ACCOUNTNO")).setString(b.KontoNummer);
    DatumSchreiben(Zeile, QStringLiteral("BANKINGDATE"), b.UeberweisungsTermin);
}

PositionDocument::PositionDocument(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt)
    : TStandardVorgang(Transaktion), m_art(VorgangsArt), m_traits(VorgangsArtTraits(VorgangsArt)),
      m_gelesen(std::make_unique<GeleseneZeilen>())
{
    // The other methods dereference m_traits without a check, so a kind without traits or without
    // positions must not get past the constructor.
    if (!m_traits || !m_traits->HatPositionen())
        throw FeroltException(QStringLiteral("Vorgangsart %1 hat keine Positionen.").arg(int(VorgangsArt)));
}

// Defined here because the header only declares GeleseneZeilen, and unique_ptr needs the complete
// type to delete it.
PositionDocument::~PositionDocument() = default;

// Afterwards GespeicherteVersionWiederherstellen finds no head row and, for a stored document,
// ends with -11 until the head is read again.
void PositionDocument::GeleseneZeilenFreigeben()
{
    if (m_gelesen->Kopf.Zeilen.empty() && m_gelesen->Positionen.Zeilen.empty())
        return;
    beside::free(std::move(m_gelesen));
    // The reading methods and the restore use m_gelesen without a null check, so an empty object
    // takes its place at once.
    m_gelesen = std::make_unique<GeleseneZeilen>();
}

// The position is initialised before it joins the list, and callers get an index, which they turn
// into a pointer with svpHolePosition.
int PositionDocument::NeuePositionAnhaengen()
{
    auto p = kindNewPosition();
    p->InitialisierePosition();
    return PositionAnhaengen(std::move(p));
}

// ---------------------------------------------------------------- reading

std::uint8_t PositionDocument::KopfDatensatzLesen(std::int32_t id)
{
    if (id < 1)
        return 254;
    auto c = DokumentCursor(ZuVerwendendeTransaktion());
    c->sql() << QStringLiteral("select *") << QStringLiteral("from ") + m_traits->VorgangsKopfTabelle
             << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(id);
    c->open();
    return KopfDatensatzLesen(id, *c);
}

std::uint8_t PositionDocument::KopfDatensatzLesen(std::int32_t id, db::DataSet &c)
{
    if (id < 1)
        return 254;
    // A missing row leaves the object's fields and the rows kept from the last read as they were.
    if (c.eof())
        return kindHeadMissing();
    // The kept position rows go as soon as a new head is taken, so that a head is never paired
    // with the positions of the document read before it.
    m_gelesen->Kopf = {c.fieldInfos(), {c.rowValues()}};
    m_gelesen->Positionen.Zeilen.clear();
    KopfDatenLesen(&c, m_art, id);
    // Runs after the common fields are filled, so a kind's class can build on them or replace
    // them.
    kindHeadRead(c);
    return 0;
}

std::uint8_t PositionDocument::PositionsDatensaetzeLesen(std::int32_t id)
{
    if (id < 1)
        return 254;
    const QString spalte = m_traits->VorgangsIDFeldname;
    auto c = DokumentCursor(ZuVerwendendeTransaktion());
    // POSID gives the place in the list; ID settles the order of rows that share a POSID.
    c->sql() << QStringLiteral("select *") << QStringLiteral("from ") + m_traits->VorgangsPositionsTabelle
             << QStringLiteral("where (%1 = :%1)").arg(spalte) << QStringLiteral("order by POSID, ID");
    c->param(spalte).setInteger(id);
    c->open();
    return PositionsDatensaetzeLesen(id, *c);
}

std::uint8_t PositionDocument::PositionsDatensaetzeLesen(std::int32_t id, db::DataSet &c)
{
    if (id < 1)
        return 254;
    // Cleared before the check for rows: a document without positions ends with no kept rows,
    // while the object's position list stays as it was.
    m_gelesen->Positionen.Zeilen.clear();
    if (c.eof())
        return 255;
    PositionslisteLeeren();
    m_gelesen->Positionen.Spalten = c.fieldInfos();
    db::DataSet::SameOrderReads reihe(c);
    for (; !c.eof(); c.next(), reihe.nextRow()) {
        m_gelesen->Positionen.Zeilen.push_back(c.rowValues());
        // The position is appended first and then filled in place, the common columns before the
        // kind's own.
        TStandardVorgangsPosition *p = svpHolePosition(NeuePositionAnhaengen());
        PositionsDatenLesen(&c, p, m_art, id);
        kindPositionRead(c, *p);
    }
    return 0;
}

// An ID of 0 gives 254 in the head step and so -12. A head without positions gives 255 in the
// second step and so -21, with the head fields already replaced.
std::int8_t PositionDocument::HoleDaten(std::int32_t AktuelleVorgangsID)
{
    if (const std::uint8_t r = KopfDatensatzLesen(AktuelleVorgangsID))
        return status(10, r);
    if (const std::uint8_t r = PositionsDatensaetzeLesen(AktuelleVorgangsID))
        return status(20, r);
    return 0;
}

std::int8_t PositionDocument::HoleDaten(std::int32_t AktuelleVorgangsID, db::DataSet &Kopf, db::DataSet &Positionen)
{
    // The steps return finished negative codes, which pass through unchanged; a second call of
    // status would shift them.
    if (const std::int8_t r = HoleKopfDaten(AktuelleVorgangsID, Kopf))
        return r;
    return HolePositionsDaten(AktuelleVorgangsID, Positionen);
}

std::int8_t PositionDocument::HoleKopfDaten(std::int32_t AktuelleVorgangsID, db::DataSet &Kopf)
{
    const std::uint8_t r = KopfDatensatzLesen(AktuelleVorgangsID, Kopf);
    return r ? status(10, r) : 0;
}

std::int8_t PositionDocument::HolePositionsDaten(std::int32_t AktuelleVorgangsID, db::DataSet &Positionen)
{
    const std::uint8_t r = PositionsDatensaetzeLesen(AktuelleVorgangsID, Positionen);
    return r ? status(20, r) : 0;
}

// ---------------------------------------------------------------- numbering

std::int8_t PositionDocument::HoleNeueVorgangsNummer(bool NeueNummerSpeichern, bool NummerWarBereitsVergeben)
{
    NaechsteVorgangsNummerZiehen(*this, *m_traits->NummernKreisArt, NeueNummerSpeichern, NummerWarBereitsVergeben);
    return 0;
}

void NaechsteVorgangsNummerZiehen(TStandardVorgang &Vorgang, TNummernKreisArt Art, bool NeueNummerSpeichern,
                                  bool NummerWarBereitsVergeben)
{
    db::FbTransaction *t = Vorgang.ZuVerwendendeTransaktion();
    TNummernKreis nk;
    const std::int32_t regel = HoleStandardNummernKreisIDZuArt(t, Art);
    // Remembered before the draw, because the number found taken is still in the document here and
    // is overwritten at the end.
    const QString vergeben = Vorgang.VorgangsNummer();
    QString nummer = nk.ErmittleNaechsteNummer(t, regel, Art, Vorgang.VorgangsID(), Vorgang.VorgangsDatum());
    // The draw steps over the numbers booked already; only a number it gives once more although
    // it was found taken is skipped, so a clash leaves no gap.
    if (NummerWarBereitsVergeben && !nummer.isEmpty() && nummer == vergeben) {
        // Raises the running value by one and renders the number again from the same layout: if
        // 1005 was refused and is drawn once more, the document gets 1006.
        nk.Formel().SetzeAktuellenNumerischenWert(nk.Formel().NumerischerAnteil().AktuellerWert + 1);
        nummer = nk.KompletteNummer();
    }
    // A number another workstation booked meanwhile is replaced by the one booked instead, so
    // the document carries the number its numbers row holds.
    if (NeueNummerSpeichern && !nummer.isEmpty() &&
        nk.AktuelleNummerSpeichern(t, regel, Vorgang.VorgangsID(), Art, ktKunden, false) == -1000)
        nummer = nk.KompletteNummer();
    // An empty draw also replaces the old number; VorgangsNummerSchreiben then stores NULL.
    Vorgang.setVorgangsNummer(nummer);
}

// Number and row are tied by retrying: draw and book, update the head row, and on a clash draw
// again. The head row must already be stored under VorgangsID, since the update finds it by that
// ID.
std::uint8_t VorgangsNummerSchreiben(TStandardVorgang &Vorgang, const DocumentKindTraits &Traits, int Versuche,
                                     QString *Fehlertext)
{
    Vorgang.HoleNeueVorgangsNummer(true, false);
    ExceptionLogPause pause; // a clash is expected, not an entry of the exception log
    for (int versuch = 1; versuch <= Versuche; ++versuch) {
        auto q = DokumentQuery(Vorgang.ZuVerwendendeTransaktion());
        // The number is a parameter: a layout's fixed text never becomes SQL.
        q->sql() << QStringLiteral("update ") + Traits.VorgangsKopfTabelle
                 << QStringLiteral("set %1 = :NUMMER").arg(Traits.VorgangsNummerFeldname)
                 << QStringLiteral("where (ID = :ID)");
        const QString nummer = Vorgang.VorgangsNummer();
        if (nummer.trimmed().isEmpty())
            q->param(QStringLiteral("NUMMER")).clear();
        else
            q->param(QStringLiteral("NUMMER")).setString(nummer);
        q->param(QStringLiteral("ID")).setInteger(Vorgang.VorgangsID());
        try {
            q->execute();
            // No error and no row changed means that the head row is gone, which another number
            // would not cure, so the loop ends here.
            if (q->rowsAffected() == 1)
                return 0;
            if (Fehlertext)
                *Fehlertext = QStringLiteral("Der Vorgang %1 ist nicht mehr vorhanden.").arg(Vorgang.VorgangsID());
            return 255;
        } catch (const db::FbError &e) {
            // Only a clash on the number's own unique key is worth another draw. Other database
            // errors, and errors with an empty number, end the loop with the message.
            if (!e.isTakenByAnother(Traits.EindeutigerNummernSchluessel) || nummer.trimmed().isEmpty()) {
                if (Fehlertext)
                    *Fehlertext = e.message();
                return 255;
            }
        }
        // The second flag tells the draw that the number now in the document was refused, so it
        // steps past it if it comes up again.
        Vorgang.HoleNeueVorgangsNummer(true, true);
    }
    return 1;
}

// Running out of attempts (1) and a failed write (255) both become 255; the caller only tells
// success from failure.
std::uint8_t PositionDocument::nummerSchreiben() { return VorgangsNummerSchreiben(*this, *m_traits, NummernVersuche) == 0 ? 0 : 255; }

// ---------------------------------------------------------------- writing

std::int32_t PositionDocument::KopfDatensatzSchreiben()
{
    const DocumentKindTraits &t = *m_traits;
    auto q = DokumentQuery(ZuVerwendendeTransaktion(), true, t.KopfGeneratorVerknuepfung());
    // The select supplies the columns for the append, not a row to edit: IDs of stored documents
    // start at 1.
    q->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsKopfTabelle << QStringLiteral("where (ID = -10000)");
    q->open();
    q->append();
    KopfDatenSchreiben(q.get(), m_art);
    // Comes after KopfDatenSchreiben so that its value is the one posted, NULL for an invalid
    // date.
    DatumSchreiben(*q, t.VorgangsDatumFeldname, VorgangsDatum());
    // A new row gets its number after the insert.
    kindHeadWrite(*q, true);
    // Taken from the row before it is posted. The ID has to be in the object before
    // nummerSchreiben runs, which looks up the head row by it.
    setVorgangsID(q->field(QStringLiteral("ID")).asInteger());
    if (DatensatzPostenMitWiederholung(q.get(), QString(), false) != 0)
        return -1;
    q->close();
    // Because the number follows as an update, a clash repeats that update alone; the inserted row
    // and its ID stay.
    if (nummerSchreiben() != 0)
        return -1;
    return VorgangsID();
}

// Needs the document's ID and number in the object already, as both are copied into each row.
// Empty positions are skipped and get no row.
std::uint8_t PositionDocument::PositionsDatensaetzeSchreiben()
{
    const DocumentKindTraits &t = *m_traits;
    const QString spalte = t.VorgangsIDFeldname;
    auto q = DokumentQuery(ZuVerwendendeTransaktion(), true);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsPositionsTabelle << QStringLiteral("where (ID = -10000)");
    q->open();
    for (int i = 0; i < AnzahlPositionen(); ++i) {
        TStandardVorgangsPosition *p = svpHolePosition(i);
        if (p->IstPositionLeer())
            continue;
        const bool hatID = p->PositionsID() >= 1;
        // Chosen for each row: a position that brings its own ID keeps it, so the generator is
        // linked only for those without one.
        q->setGeneratorLinks(hatID ? QStringList() : QStringList{t.PositionsGeneratorVerknuepfung()});
        q->append();
        PositionsDatenSchreiben(q.get(), p, m_art);
        if (hatID)
            q->field(QStringLiteral("ID")).setInteger(p->PositionsID());
        // Set after PositionsDatenSchreiben, so the row belongs to this document even if the
        // position still names another one.
        q->field(spalte).setInteger(VorgangsID());
        textOderNull(q->field(t.VorgangsNummerFeldname), VorgangsNummer());
        kindPositionWrite(*q, *p);
        const std::int32_t id = q->field(QStringLiteral("ID")).asInteger();
        if (const std::uint8_t r = DatensatzPostenMitWiederholung(q.get(), QString(), false))
            return r;
        // The position takes over the document's ID, the number and its own ID only once its row
        // is posted.
        p->setVorgangsID(VorgangsID());
        p->setVorgangsNummer(VorgangsNummer());
        p->setPositionsID(id);
    }
    q->close();
    // Renumbering reads the stored rows, so it has to wait until all of them are posted.
    if (kindRenumbers())
        positionenNeuNummerieren();
    return GesamtWerteSpeichern(m_art);
}

// Walks the stored rows and gives each a gapless POSID and, depending on its type, a POSNO. For
// kind 2, rows of PRODUCTTYPE 2 are left out and keep both values. The changes go to the database,
// not into the position objects.
void PositionDocument::positionenNeuNummerieren()
{
    const DocumentKindTraits &t = *m_traits;
    const QString spalte = t.VorgangsIDFeldname;
    auto q = DokumentQuery(ZuVerwendendeTransaktion(), true);
    // The numbering columns only: the wide rows were read for their numbers alone.
    q->sql() << QStringLiteral("select ") + t.NummerierungsSpalten << QStringLiteral("from ") + t.VorgangsPositionsTabelle
             << QStringLiteral("where (%1 = :%1)").arg(spalte) + (m_art == 2 ? QStringLiteral(" and (PRODUCTTYPE <> 2)") : QString())
             // In list order, not in whatever order the engine returns.
             << QStringLiteral("order by POSID, ID");
    q->param(spalte).setInteger(VorgangsID());
    q->open();
    if (q->eof())
        return;
    qint64 n = 1;
    // With several rows the first one can set the start: a POSNO of 10 edited by the user starts
    // the count at 10, so the next ordinary row gets 11. An unedited 5, or a text that is no whole
    // number, starts it at 1.
    if (q->recordCount() > 1) {
        bool ganz = false;
        const qint64 erste = q->field(QStringLiteral("POSNO")).asString().trimmed().toLongLong(&ganz);
        if (ganz && (FlagLesen(*q, QStringLiteral("POSNO_USER_EDITED")) || erste <= 1))
            n = erste;
    }
    // Sub-numbers exist for kind 0 only; in the other kinds alternative positions are counted like
    // ordinary ones.
    const bool unterNummern = m_art == 0;
    int s = 1, unter = 1;
    for (; !q->eof(); q->next()) {
        q->edit();
        q->field(QStringLiteral("POSID")).setInteger(s);
        const int typ = q->field(QStringLiteral("POSTYPE")).asInteger();
        const bool bearbeitet = FlagLesen(*q, QStringLiteral("POSNO_USER_EDITED"));
        db::Field &nr = q->field(QStringLiteral("POSNO"));
        // The order of the branches matters: in kind 0 a free text loses its number even if the
        // user edited it, whereas in the other kinds the edited number wins.
        if (unterNummern && typ == ptFreierText) {
            nr.clear();
        } else if (bearbeitet) {
            // An edited number stays but uses up one count: ordinary, edited "A", ordinary becomes
            // 1, A, 3.
            ++n;
            unter = 1;
        } else if (unterNummern && (typ == ptAlternativ || typ == ptAlternativFrei)) {
            // Read from the table, so a main position earlier in the walk already shows its new
            // number. Under main number 3 the alternatives become 3.1 and 3.2; the next ordinary
            // or edited row sets the sub-count back to 1.
            const QString haupt = FeldwertLesen(ZuVerwendendeTransaktion(), QStringLiteral("POSNO"), t.VorgangsPositionsTabelle,
                                                QStringLiteral("(ID = %1)").arg(q->field(QStringLiteral("MAIN_POSID")).asInteger()));
            if (!haupt.trimmed().isEmpty())
                nr.setString(QStringLiteral("%1.%2").arg(haupt).arg(unter));
            ++unter;
        } else if (typ == ptFreierText) {
            nr.clear();
        } else {
            nr.setString(QString::number(n));
            ++n;
            unter = 1;
        }
        // The method has no result to report a failure with; the exception also leaves
        // VorgangSpeichern before its savepoint is kept.
        if (const std::uint8_t r = DatensatzPostenMitWiederholung(q.get(), QString(), false))
            throw FeroltException(QStringLiteral("Die Positionen konnten nicht neu nummeriert werden (%1).").arg(int(r)));
        // Counts every row, free texts and alternatives included, unlike n.
        ++s;
    }
}

// Compares the stored rows with the object's current list, so the list must be loaded first: with
// an empty list every stored position of the document is deleted.
std::uint8_t PositionDocument::EntferntePositionenLoeschen(std::int32_t VorgangsID)
{
    if (VorgangsID < 1)
        return 254;
    const QString spalte = m_traits->VorgangsIDFeldname;
    QList<std::int32_t> weg;
    {
        // The IDs are collected first and the cursor ends with this block, so no row is deleted
        // while the cursor still walks the table.
        auto c = DokumentCursor(ZuVerwendendeTransaktion());
        c->sql() << QStringLiteral("select ID") << QStringLiteral("from ") + m_traits->VorgangsPositionsTabelle
                 << QStringLiteral("where (%1 = :%1)").arg(spalte);
        c->param(spalte).setInteger(VorgangsID);
        c->open();
        for (; !c->eof(); c->next())
            if (const std::int32_t id = c->field(QStringLiteral("ID")).asInteger(); !PositionsIDVorhanden(id))
                weg << id;
    }
    auto d = DokumentQuery(ZuVerwendendeTransaktion());
    d->sql() << QStringLiteral("delete from ") + m_traits->VorgangsPositionsTabelle << QStringLiteral("where (ID = :ID)");
    for (std::int32_t id : weg) {
        d->param(QStringLiteral("ID")).setInteger(id);
        d->execute();
    }
    return 0;
}

std::int32_t PositionDocument::VorgangSpeichern(bool KopfDatenSpeichern)
{
    db::SavepointScope sp(SavepointTransaktion(ZuVerwendendeTransaktion()), QStringLiteral("VORGANG_SPEICHERN"));
    ProzessInfoAmEnde prozessInfo(ZuVerwendendeTransaktion());
    // Without the head the document must already have its ID: -1 gives -11 and 0 gives -10.
    const std::int32_t id = KopfDatenSpeichern ? KopfDatensatzSchreiben() : VorgangsID();
    if (id < 1)
        return -(std::abs(id) + 10);
    if (const std::uint8_t r = PositionsDatensaetzeSchreiben())
        return status(20, r);
    prozessInfo.beenden();
    if (const std::uint8_t r = kindAfterSave())
        return status(30, r);
    // Reached only when every step succeeded; each earlier return and any exception leaves the
    // scope without it.
    sp.keep();
    return 0;
}

std::int8_t PositionDocument::GespeicherteVersionWiederherstellen()
{
    db::SavepointScope sp(SavepointTransaktion(ZuVerwendendeTransaktion()), QStringLiteral("VORGANG_WIEDERHERSTELLEN"));
    ProzessInfoAmEnde prozessInfo(ZuVerwendendeTransaktion());
    // The rows as read, not the fields made of them: a field keeps no NULL, and a position
    // without a text counts as empty and would keep what was posted over its row.
    const std::int32_t id = VorgangsID();
    // The limit of 100 keeps the result within int8: an ID of -1111 gives -110. A valid ID with no
    // head row kept, or whose head cannot be written back, gives -11.
    const DocumentKindTraits &t = *m_traits;
    if (id < 1 || m_gelesen->Kopf.Zeilen.empty() ||
        ZeilenZurueckschreiben(ZuVerwendendeTransaktion(), t.VorgangsKopfTabelle, QStringLiteral("ID"), id, m_gelesen->Kopf, false) != 0)
        return std::int8_t(-(std::min(std::abs(id < 1 ? id : 1), 100) + 10));
    // Runs before the write-back, so that a row dropped from the list but present when read is
    // created again afterwards. Its result can be ignored, as 254 needs an ID below 1, which is
    // ruled out above.
    EntferntePositionenLoeschen(id);
    if (const std::uint8_t r = ZeilenZurueckschreiben(ZuVerwendendeTransaktion(), t.VorgangsPositionsTabelle, t.VorgangsIDFeldname, id,
                                                      m_gelesen->Positionen, true))
        return status(20, r);
    prozessInfo.beenden();
    sp.keep();
    return 0;
}

// ---------------------------------------------------------------- reset

void PositionDocument::FelderZuruecksetzen()
{
    // Resets the head only; the position list is emptied by VorgangZuruecksetzen.
    setArchiviert(false);
    Bemerkungen().clear();
    TVorgangsBenutzer b;
    InitialisiereVorgangsBenutzer(b);
    setBenutzer(b);
    setBetragBrutto({});
    setBetragNetto({});
    setBetragGesamtRabattNetto({});
    setBetragGesamtRabattBrutto({});
    setBetragRabattiertBrutto({});
    setBetragSkontoAbzugBrutto({});
    setRohertrag({});
    setDebitorKreditorNummer({});
    setDruckVorlageID(0);
    setBriefPapierID(0);
    setGesamtRabattInProzent(0);
    setGesperrt(false);
    TIndividuelleFelder f;
    InitialisiereIndividuelleFelder(f);
    setIndividuelleFelder(f);
    TVorgangsKontakt k;
    InitialisiereVorgangsKontakt(k);
    setKontakt(k);
    TVorgangMehrwertSteuer m;
    InitialisiereVorgangMehrwertSteuer(m);
    setMehrwertSteuerBetraege(m);
    TVorgangsPerson p;
    InitialisiereVorgangsPerson(p);
    setPerson(p);
    setPreisArt(paNetto);
    setVorgangsDatum({});
    // With -1 the object stands for no stored document: saving without the head and restoring both
    // end with -11.
    setVorgangsID(-1);
    setVorgangsNummer({});
    VorgangsTexte().Initialisieren();
    setWaehrungsID(-1);
    setWechselKurs(0);
    setLieferbedingungsID(-1);
    // The rest of the head too, so that nothing of the last document stays in a reused object.
    ZahlungsArtTexte().Initialisieren();
    LieferbedingungsTexte().Initialisieren();
    setSkontoInProzent(0);
    setAnzahlTageSkonto(0);
    setSkontoBetrag({});
    setUmsatzsteuerbefreiungID(0);
    setUmsatzSteuerIdentifikationsNummer({});
    setGewichtBrutto(0);
    setGewichtNetto(0);
    setZahlungsArtID(-1);
    // Last, so that a kind can replace the common defaults set above.
    kindReset();
}

// The rows kept from the last read are not cleared here; with the ID at -1 a restore stops before
// it uses them.
std::int8_t PositionDocument::VorgangZuruecksetzen()
{
    FelderZuruecksetzen();
    PositionslisteLeeren();
    return 0;
}

} // namespace ferolt::documents
