/*
 * Removes payments and their lines and brings the affected invoices and credit notes back to a
 * matching payment state. The removal can start from a document, from a whole payment or from a
 * head that has lost its lines, and all of it runs on the caller's transaction. Locks and the
 * user's consent are sought through the shared data module, and a result code tells the caller how
 * far the routine got. Lines go before their head, and exchange differences before the lines they
 * refer to, because they are found through those lines. Document states are written last, when the
 * lines are already gone.
 */
#include "uUN_ZahlungenLoeschen.h"

#include "ZahlungsTexte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"

namespace ferolt::payments {

namespace {

TFO_HauptdatenModulDM &dm() { return *TFO_HauptdatenModulDM::instance(); }

const QString Zahlungen = QStringLiteral("MOV_PAYMENTS");
const QString Positionen = QStringLiteral("MOV_PAYMENT_POSITIONS");

// Any kind other than the invoice maps to the credit note table, so callers pass only these two
// kinds.
QString kopfTabelle(TVorgangsArt art) { return art == VorgangsArtRechnung ? QStringLiteral("MOV_INVOICES") : QStringLiteral("MOV_CREDITS"); }

// The fragments below hold only integer IDs; values a user typed never reach them.
QString idGleich(const QString &spalte, std::int32_t id) { return spalte + QStringLiteral(" = %1").arg(id); }

TLoeschOptionen mitSperrpruefung(bool meldungen)
{
    TLoeschOptionen o;
    LoeschOptionenSetzen(o, true, false, meldungen, false, false);
    return o;
}
// Used by ZahlungLoeschen alone, which takes its locks on the documents before the first deletion.
TLoeschOptionen ohneSperrpruefung()
{
    TLoeschOptionen o;
    LoeschOptionenOhneSperrpruefungSetzen(o, true, false);
    return o;
}

int anzahlZeilen(db::FbTransaction *t, std::int32_t zahlungsID)
{
    TempCursor c = dm().HoleFreienTEMPCursor(t);
    c->sql() << QStringLiteral("select count(ID) as ANZAHL from MOV_PAYMENT_POSITIONS where (PAYMENTID = :PAYMENTID)");
    c->param(QStringLiteral("PAYMENTID")).setInteger(zahlungsID);
    c->open();
    return c->eof() ? 0 : c->fieldByIndex(0).asInteger();
}

// The column holds -1 for yes; any other value, also that of a head not found, counts as no and
// keeps the head from being deleted.
bool ausVorgang(db::FbTransaction *t, std::int32_t zahlungsID)
{
    return FeldwertLesen(t, QStringLiteral("DELETE_FROM_INSTANCE"), Zahlungen, QStringLiteral("ID=%1").arg(zahlungsID))
           == QLatin1String("-1");
}

// A field that is empty or no number gives 0, which ZahlungsbedingungBeimLoeschenPruefen takes as
// no condition.
std::int32_t zahlungsbedingung(db::FbTransaction *t, TVorgangsArt art, std::int32_t id)
{
    bool ok = false;
    const int v = FeldwertLesen(t, QStringLiteral("PAYMENT_CONDITIONID"), kopfTabelle(art), QStringLiteral("ID=%1").arg(id)).toInt(&ok);
    return ok ? v : 0;
}

void statusSchreiben(db::FbTransaction *t, TVorgangsArt art, std::int32_t id, std::uint8_t status, bool ignorieren)
{
    if (art == VorgangsArtRechnung)
        ZahlungsStatusRechnungSchreiben(t, id, status, ignorieren);
    else
        ZahlungsStatusGutschriftSchreiben(t, id, status, ignorieren);
}

// The document locks ZahlungLoeschen took, released on every way out.
struct Vorgangssperren
{
    // A reference, not a copy: the destructor has to see the flags set after the guard was
    // created, and the list must outlive it.
    TListeVonVorgaengenMitZahlung &liste;
    ~Vorgangssperren()
    {
        for (TVorgangMitZahlung &v : liste)
            if (v.DatensatzEntsperren) {
                dm().LoescheSperrDatensatz(kopfTabelle(v.VorgangsArt), v.VorgangsID);
                v.DatensatzEntsperren = false;
            }
    }
};

} // namespace

// Finds the differences through CLEARED_BALANCE_ID, which holds the ID of the document line they
// belong to. It therefore has to run while those lines still exist; afterwards the subselect would
// find nothing. A ZahlungsID of 0 covers the lines of all payments of the document.
void KursdifferenzenZuVorgangLoeschen(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                      std::int32_t ZahlungsID)
{
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("delete from MOV_PAYMENT_POSITIONS where (AMOUNT_TYPE = :ART) and CLEARED_BALANCE_ID in")
             << QStringLiteral("(select L.ID from MOV_PAYMENT_POSITIONS L where (L.INVOICEID = :INVOICEID) and (L.CREDITID = :CREDITID)")
             << QStringLiteral("and ((:PAYMENTID = 0) or (L.PAYMENTID = :PAYMENTID)))");
    c->param(QStringLiteral("ART")).setInteger(zbaKursdifferenz);
    // A line names one document and holds 0 in the other column: for invoice 5 the search is
    // INVOICEID = 5 and CREDITID = 0.
    c->param(QStringLiteral("INVOICEID")).setInteger(VorgangsArt == VorgangsArtRechnung ? VorgangsID : 0);
    c->param(QStringLiteral("CREDITID")).setInteger(VorgangsArt == VorgangsArtRechnung ? 0 : VorgangsID);
    c->param(QStringLiteral("PAYMENTID")).setInteger(ZahlungsID);
    c->execute();
}

// 0 without a condition; 1 when the condition does not count as paid or no lookup lists are
// loaded; 2 when the condition is to be ignored from now on; 3 when the user declined. Callers go
// on with 0 and 1, pass 2 on to the state write and stop at 3.
std::uint8_t ZahlungsbedingungBeimLoeschenPruefen(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                                  std::int32_t ZahlungsbedingungID, TVorgangsArt VorgangsArt)
{
    if (ZahlungsbedingungID < 1)
        return 0;
    ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
    if (!l || !l->ksdZahlungskonditionen.KonditionZuID(ZahlungsbedingungID).zknGiltAlsBezahlt)
        return 1;
    // A document already marked to ignore its condition gives 2 without asking the user again.
    if (FeldwertLesen(Transaktion, QStringLiteral("IGNORE_SET_AS_PAYED"), kopfTabelle(VorgangsArt),
                      QStringLiteral("ID=%1").arg(VorgangsID))
        == QLatin1String("-1"))
        return 2;
    const QString art = VorgangsArt == VorgangsArtRechnung ? QStringLiteral("Rechnung") : QStringLiteral("Gutschrift");
    return FrageJaNein(texte::LoeschenBezahltFrage.arg(art, art)) == 6 ? 2 : 3;
}

// Protects the lines of a settled document: with several lines, only the kinds listed below may
// go. For a fully paid invoice with a down payment and a Skonto line, the Skonto line may be
// deleted and the down payment may not. A document not fully paid, or with a single line, sets no
// limit.
bool ZahlungsPositionLoeschbar(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                               bool HinweisZeigen, std::int32_t BetragsArt)
{
    if (VorgangsArt != VorgangsArtRechnung && VorgangsArt != VorgangsArtGutschrift)
        return true;
    const std::uint8_t status = ErmittleZahlungsStatus(Transaktion, VorgangsArt, VorgangsID);
    // Counts the document's lines over all payments, not just those of the payment being deleted.
    const int anzahl = FeldwertLesen(Transaktion, QStringLiteral("count(ID)"), Positionen,
                                     (VorgangsArt == VorgangsArtRechnung ? QStringLiteral("INVOICEID=%1") : QStringLiteral("CREDITID=%1"))
                                         .arg(VorgangsID))
                           .toInt();
    if (status != psVollstaendigBezahlt || anzahl <= 1)
        return true;
    switch (BetragsArt) {
    case zbaSkonto:
    case zbaBankgebuehr:
    case zbaProvision:
    case zbaSchlusszahlung:
    case zbaSchlusszahlungGuthabenverrechnung:
        return true;
    default:
        if (HinweisZeigen)
            MeldungHinweis(texte::LoeschenVollstaendigBezahlt);
        return false;
    }
}

// 0 deleted; 254 when lines still hang on the head; 1 when the head was not made from a document
// and so stays; 253 when the deletion did not succeed.
std::uint8_t ZahlungskopfOhnePositionenLoeschen(db::FbTransaction *Transaktion, std::int32_t ZahlungsID)
{
    if (anzahlZeilen(Transaktion, ZahlungsID) > 0)
        return 254;
    if (!ausVorgang(Transaktion, ZahlungsID))
        return 1;
    return DatensaetzeLoeschen(Transaktion, Zahlungen, QStringLiteral("ID=%1").arg(ZahlungsID), mitSperrpruefung(true)) == 1 ? 0 : 253;
}

// 0 done; 254 when a payment or line is held or the lines could not be deleted, with
// GesperrteZahlungsID set; 253 when the user declined the question on the condition. That question
// comes after the deletions, so on 253 they have already run on the transaction.
std::uint8_t ZahlungenZuVorgangLoeschen(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                        bool StatusSchreiben, std::int32_t &GesperrteZahlungsID, bool ZahlungsbedingungPruefen)
{
    const QString spalte = VorgangsArt == VorgangsArtRechnung ? QStringLiteral("INVOICEID") : QStringLiteral("CREDITID");
    TZahlungskopfEintraege koepfe;
    {
        TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
        c->sql() << QStringLiteral("select PAYMENTID") << QStringLiteral("from MOV_PAYMENT_POSITIONS")
                 << QStringLiteral("where (") + spalte + QStringLiteral(" = :ID)") << QStringLiteral("group by PAYMENTID");
        c->param(QStringLiteral("ID")).setInteger(VorgangsID);
        c->open();
        for (; !c->eof(); c->next())
            koepfe.append({c->fieldByIndex(0).asInteger(), false, false});
    }
    auto freigeben = [&] {
        for (TZahlungskopfEintrag &k : koepfe)
            if (k.DatensatzEntsperren) {
                dm().LoescheSperrDatensatz(Zahlungen, k.ZahlungsID);
                k.DatensatzEntsperren = false;
            }
    };
    // All heads must be obtainable before anything is deleted. With payments 3, 7 and 9 and 7 held
    // elsewhere, 3 is released again, 9 is not tried and 7 is reported.
    for (TZahlungskopfEintrag &k : koepfe) {
        if (dm().DatenSatzInBearbeitung(Transaktion, Zahlungen, k.ZahlungsID, false, false) != 0) {
            k.DatensatzGesperrt = true;
            GesperrteZahlungsID = k.ZahlungsID;
            freigeben();
            return 254;
        }
        k.DatensatzEntsperren = true;
    }
    // The head locks served as a probe only and are given back before the deletions start.
    freigeben();
    // A line held by another user stays: then the document is not given up as done. The exchange
    // differences of the lines name no document: they go with their lines, once these are free.
    const bool frei = !dm().DatenSaetzeInBearbeitung(Transaktion, Positionen, idGleich(spalte, VorgangsID), false);
    if (frei)
        KursdifferenzenZuVorgangLoeschen(Transaktion, VorgangsID, VorgangsArt, 0);
    if (!frei || DatensaetzeLoeschen(Transaktion, Positionen, idGleich(spalte, VorgangsID), mitSperrpruefung(false)) != 1) {
        // The message names the payment of the line that is held, not just any of the document's.
        QList<std::pair<std::int32_t, std::int32_t>> zeilen;
        {
            TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
            c->sql() << QStringLiteral("select ID, PAYMENTID from MOV_PAYMENT_POSITIONS where (") + spalte + QStringLiteral(" = :ID) order by ID");
            c->param(QStringLiteral("ID")).setInteger(VorgangsID);
            c->open();
            for (; !c->eof(); c->next())
                zeilen.append({c->fieldByIndex(0).asInteger(), c->fieldByIndex(1).asInteger()});
        }
        // Fallback for a deletion that failed although no single line turns out to be held; 0 when
        // the document has no payment.
        GesperrteZahlungsID = koepfe.isEmpty() ? 0 : koepfe.first().ZahlungsID;
        for (const auto &[zeile, zahlung] : zeilen)
            if (dm().DatenSaetzeInBearbeitung(Transaktion, Positionen, idGleich(QStringLiteral("ID"), zeile), false)) {
                GesperrteZahlungsID = zahlung;
                break;
            }
        return 254;
    }
    // A payment may be split over several documents. If payment 12 also has a line for invoice 8,
    // deleting for invoice 5 leaves one line: the head stays and only its assignment state is
    // renewed. A head without lines goes only if it was made from a document.
    for (const TZahlungskopfEintrag &k : koepfe) {
        if (anzahlZeilen(Transaktion, k.ZahlungsID) > 0 || !ausVorgang(Transaktion, k.ZahlungsID))
            ZuordnungsStatusZahlungAktualisieren(Transaktion, k.ZahlungsID);
        else
            DatensaetzeLoeschen(Transaktion, Zahlungen, QStringLiteral("ID=%1").arg(k.ZahlungsID), mitSperrpruefung(false));
    }
    if (StatusSchreiben) {
        bool ignorieren = false;
        if (ZahlungsbedingungPruefen) {
            const std::uint8_t r = ZahlungsbedingungBeimLoeschenPruefen(Transaktion, VorgangsID,
                                                                        zahlungsbedingung(Transaktion, VorgangsArt, VorgangsID), VorgangsArt);
            if (r == 3)
                return 253;
            ignorieren = r == 2;
        }
        // Open without any calculation, since all lines of the document have been deleted at this
        // point.
        statusSchreiben(Transaktion, VorgangsArt, VorgangsID, psOffen, ignorieren);
    }
    return 0;
}

// Modus 1 deletes the head too, any other value only the lines. Results 248, 249, 251 and 252 come
// from the checks, before anything is deleted; 254, 253 and 250 mean that deleting the lines, the
// head or the credit offsets failed, with earlier steps already carried out. 0 is success.
std::uint8_t ZahlungLoeschen(db::FbTransaction *Transaktion, std::int32_t ZahlungsID, int Modus)
{
    struct Zeile
    {
        std::int32_t id, rechnung, gutschrift, art;
    };
    // Returns a finished list, so the cursor is out of scope before the loop over it reads further
    // lines.
    auto zeilen = [&](const QString &bedingung, std::int32_t wert) {
        QList<Zeile> l;
        TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
        c->sql() << QStringLiteral("select ID, INVOICEID, CREDITID, AMOUNT_TYPE from MOV_PAYMENT_POSITIONS")
                 << QStringLiteral("where (") + bedingung + QStringLiteral(" = :WERT) order by ID");
        c->param(QStringLiteral("WERT")).setInteger(wert);
        c->open();
        for (; !c->eof(); c->next())
            l.append({c->fieldByIndex(0).asInteger(), c->fieldByIndex(1).asInteger(), c->fieldByIndex(2).asInteger(),
                      IntZuBetragsTyp(c->fieldByIndex(3).asInteger())});
        return l;
    };
    TListeVonVorgaengenMitZahlung vorgaenge;
    QList<std::int32_t> verrechnungen;
    TVorgangMitZahlung letzter;
    auto merken = [&](const Zeile &z) {
        TVorgangMitZahlung v;
        if (z.rechnung > 0)
            v = {z.rechnung, VorgangsArtRechnung, false, false};
        else if (z.gutschrift > 0)
            v = {z.gutschrift, VorgangsArtGutschrift, false, false};
        else
            return;
        // Set before the search for duplicates, so that a further line of a listed document is
        // still judged by its own document.
        letzter = v;
        // ID and kind together identify a document: lines for invoice 5, invoice 5 and credit note
        // 5 give two entries.
        for (const TVorgangMitZahlung &w : vorgaenge)
            if (w.VorgangsID == v.VorgangsID && w.VorgangsArt == v.VorgangsArt)
                return;
        vorgaenge.append(v);
    };
    // Judges by the document merken noted last, so merken has to be called first. The hint is
    // switched off because the caller shows its own.
    auto loeschbar = [&](const Zeile &z) {
        return letzter.VorgangsID <= 0 || ZahlungsPositionLoeschbar(Transaktion, letzter.VorgangsID, letzter.VorgangsArt, false, z.art);
    };
    for (const Zeile &z : zeilen(QStringLiteral("PAYMENTID"), ZahlungsID)) {
        // A credit line may have been offset against documents by lines that point to it. These
        // can belong to other payments, so the deletion by PAYMENTID would miss them; they are
        // collected by ID and their documents locked and updated as well.
        if (z.art == zbaGuthaben) {
            for (const Zeile &v : zeilen(QStringLiteral("CLEARED_BALANCE_ID"), z.id)) {
                verrechnungen.append(v.id);
                merken(v);
                if (!loeschbar(v)) {
                    MeldungHinweis(texte::LoeschenNichtSchlusszahlung);
                    return 251;
                }
            }
            continue;
        }
        merken(z);
        // An exchange difference goes with the document line it belongs to, which is asked itself.
        if (z.art != zbaKursdifferenz && !loeschbar(z)) {
            MeldungHinweis(texte::LoeschenNichtSchlusszahlung);
            return 252;
        }
    }
    // Groups the documents by kind and keeps the order of the lines within a kind; locks,
    // questions and state writes follow this order.
    std::stable_sort(vorgaenge.begin(), vorgaenge.end(),
                     [](const TVorgangMitZahlung &a, const TVorgangMitZahlung &b) { return a.VorgangsArt < b.VorgangsArt; });
    // Declared after the list, hence destroyed before it. Each return below releases the locks
    // taken so far.
    Vorgangssperren sperren{vorgaenge};
    for (TVorgangMitZahlung &v : vorgaenge) {
        if (dm().DatenSatzInBearbeitung(Transaktion, kopfTabelle(v.VorgangsArt), v.VorgangsID, false, false) != 0) {
            v.DatensatzGesperrt = true;
            MeldungDatensatzGesperrt(texte::LoeschenVorgangGesperrt, kopfTabelle(v.VorgangsArt), v.VorgangsID, false);
            return 249;
        }
        v.DatensatzEntsperren = true;
    }
    bool ignorieren = false;
    for (const TVorgangMitZahlung &v : vorgaenge) {
        const std::uint8_t r = ZahlungsbedingungBeimLoeschenPruefen(Transaktion, v.VorgangsID,
                                                                    zahlungsbedingung(Transaktion, v.VorgangsArt, v.VorgangsID), v.VorgangsArt);
        if (r == 3)
            return 248;
        // The first 2 ends the questions, and the flag then applies to the state write of every
        // document in the list.
        if (r == 2) {
            ignorieren = true;
            break;
        }
    }
    if (DatensaetzeLoeschen(Transaktion, Positionen, idGleich(QStringLiteral("PAYMENTID"), ZahlungsID), ohneSperrpruefung()) != 1)
        return 254;
    if (Modus == 1
        && DatensaetzeLoeschen(Transaktion, Zahlungen, QStringLiteral("ID=%1").arg(ZahlungsID), ohneSperrpruefung()) != 1)
        return 253;
    for (std::int32_t id : verrechnungen)
        if (DatensaetzeLoeschen(Transaktion, Positionen, idGleich(QStringLiteral("ID"), id), ohneSperrpruefung()) != 1)
            return 250;
    // Determined only now, after the payment's lines and the offsets are gone, so that each
    // document is judged by what remains.
    for (const TVorgangMitZahlung &v : vorgaenge)
        statusSchreiben(Transaktion, v.VorgangsArt, v.VorgangsID, ErmittleZahlungsStatus(Transaktion, v.VorgangsArt, v.VorgangsID),
                        ignorieren);
    return 0;
}

} // namespace ferolt::payments
