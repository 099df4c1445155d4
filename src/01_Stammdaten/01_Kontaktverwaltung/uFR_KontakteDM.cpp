/*
 * Supplies the data side of the customers' and suppliers' list and keeps the page in one static
 * holder. The contact type set by KontaktTypSetzen controls the query parameter and the kinds of
 * data and overview, and the frame reads it from here. Displaying the page sets transaction and
 * type first, then refreshes or builds the frame. Two helpers filter a selection for the frame's
 * commands: active contacts for new documents, contacts without protected mandates for deleting.
 */
#include "uFR_KontakteDM.h"

#include "uFR_Kontakte01.h"
#include "uUN_Kontaktverwaltung.h"

#include "platform/db/FbQuery.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/db/FbTransaction.h"

namespace ferolt::contacts {

namespace {

ListPageHolder<TFR_KontakteDM, TFR_Kontakte01> &seite()
{
    static ListPageHolder<TFR_KontakteDM, TFR_Kontakte01> h;
    return h;
}

} // namespace

TFR_Kontakte01 *KontakteFrame() { return seite().frame(); }
TFR_KontakteDM *KontakteDM() { return seite().data(); }

TFR_KontakteDM::TFR_KontakteDM()
{
    // The inner join means that a contact without a main address row does not appear in the list.
    // IDs of zero or below are excluded, which lets the frame treat them as "no record".
    setSql(QStringLiteral("select\n"
                          "  BAS_CONTACTS.*,\n"
                          "  BAS_CONTACT_ADDRESSES.STREET,\n"
                          "  BAS_CONTACT_ADDRESSES.COUNTRY,\n"
                          "  BAS_CONTACT_ADDRESSES.ZIPCODE,\n"
                          "  BAS_CONTACT_ADDRESSES.CITY,\n"
                          "  BAS_CONTACT_ADDRESSES.PHONE1,\n"
                          "  BAS_CONTACT_ADDRESSES.PHONE2,\n"
                          "  BAS_CONTACT_ADDRESSES.MOBILE,\n"
                          "  BAS_CONTACT_ADDRESSES.FAX,\n"
                          "  BAS_CONTACT_ADDRESSES.EMAIL1,\n"
                          "  BAS_CONTACT_ADDRESSES.EMAIL2,\n"
                          "  BAS_CONTACT_ADDRESSES.WEBSITE\n"
                          "from\n"
                          "  BAS_CONTACTS\n"
                          "  inner join BAS_CONTACT_ADDRESSES on BAS_CONTACTS.MAIN_ADDRESSID = BAS_CONTACT_ADDRESSES.ID\n"
                          "where\n"
                          "  (BAS_CONTACTS.CONTACTTYPE = :CONTACTTYPE and BAS_CONTACTS.ID > 0)"));
    // A contact row is wide: a header sort sorts the keys with the address columns, the rows read after.
    model()->serverQuery().sortKeyField = QStringLiteral("ID");
    // The main address by its key: its columns are read after the sort, but the one sorted by.
    model()->serverQuery().keyJoins = QStringList{QStringLiteral("BAS_CONTACT_ADDRESSES")};
    EventNamen << QStringLiteral("BAS_CONTACTS");
    IB_TransactionLoeschen = listDeleteTransaction(connection());
    // Must follow setSql, because it fills the CONTACTTYPE parameter of that statement.
    KontaktTypSetzen(ktKunden);
}

TFR_KontakteDM::~TFR_KontakteDM()
{
    // A delete transaction that is still active is rolled back, so unfinished changes are not
    // committed when the page's data goes.
    if (IB_TransactionLoeschen && IB_TransactionLoeschen->isActive())
        IB_TransactionLoeschen->rollback();
}

// Type, kinds and query parameter are changed together here; setting one of them alone would let
// the page's rows and its settings drift apart.
void TFR_KontakteDM::KontaktTypSetzen(TKontaktTyp KontaktTyp)
{
    ZuVerwendenderKontaktTyp = KontaktTyp;
    const bool kunden = KontaktTyp == ktKunden;
    ZuVerwendendeDatenart = kunden ? daKunden : daLieferanten;
    DatenArt = ZuVerwendendeDatenart;
    UebersichtsArt = kunden ? uaKunden : uaLieferanten;
    query()->param(QStringLiteral("CONTACTTYPE")).setInteger(int(KontaktTyp));
}

void TFR_KontakteDM::pub_DatenblattDrucken(const QVector<int> &KontaktIDs)
{
    if (!KontaktIDs.isEmpty())
        KontaktdetailsVorschauAnzeigen(nullptr, ZuVerwendenderKontaktTyp, KontaktIDs);
}

int AktiveKontakteUebernehmen(const QList<TKontaktAuswahlZeile> &Zeilen, TVorgangsKontaktListe &Liste)
{
    Liste.clear();
    int inaktiv = 0;
    for (const TKontaktAuswahlZeile &z : Zeilen) {
        // Only -1 means active; null, 0 and even 1 count as inactive. Rows with -1, 0 and null
        // therefore put one contact into Liste and return 2.
        if (z.IS_ACTIVE.isNull() || z.IS_ACTIVE.toInt() != -1) {
            ++inaktiv;
            continue;
        }
        TNeuerVorgangsKontakt k;
        k.ID = z.ID.toInt();
        if (!z.NAME1.isNull())
            k.Nachname = z.NAME1.toString();
        if (!z.NAME2.isNull())
            k.Vornamen = z.NAME2.toString();
        if (!z.NAME3.isNull())
            k.Namenszusatz = z.NAME3.toString();
        Liste << k;
    }
    return inaktiv;
}

// Splits off the contacts with a mandate still within its retention period. The result keeps the
// order of the input, and Geschuetzt is reset first, so it reflects this call alone.
QVector<int> KontakteOhneAktiveMandate(db::FbTransaction *Transaktion, const QVector<int> &KontaktIDs, bool &Geschuetzt,
                                       const QDate &Heute)
{
    Geschuetzt = false;
    QVector<int> frei;
    for (int id : KontaktIDs) {
        if (AktiveMandateInAufbewahrungsfrist(Transaktion, id, 0, Heute))
            Geschuetzt = true;
        else
            frei << id;
    }
    return frei;
}

void KontakteListeVorbereiten() { seite().prepare(); }

// The type must be set before the refresh, because the frame's beforeOpen reads it for the query.
// Panel matters only when the frame has yet to be built.
QWidget *KontakteListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, TKontaktTyp KontaktTyp)
{
    TFR_KontakteDM &dm = seite().prepare();
    dm.useTransaction(Transaktion);
    dm.KontaktTypSetzen(KontaktTyp);
    if (TFR_Kontakte01 *f = seite().frame()) {
        f->FrameAktualisieren(4, 0);
        return f;
    }
    // The page's grid-mode count runs while the page is built.
    dm.countAheadAside();
    return seite().show(Panel, [](TFR_KontakteDM &d, QWidget *p) { return new TFR_Kontakte01(d, p); });
}

void KontakteListeSchliessen() { seite().close(); }

void KontakteListeFreigeben() { seite().release(); }

} // namespace ferolt::contacts
