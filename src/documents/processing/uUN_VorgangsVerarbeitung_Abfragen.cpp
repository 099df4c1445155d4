/*
 * Answers questions about saved documents: which others they are chained with, how many a contact
 * has, the details and e-mail address for one of them, and whether the user holds a right on a
 * kind. Table and column names come from the traits of the document's kind, or for one e-mail
 * lookup from an installable routine, while IDs are bound as parameters. The queries run on
 * cursors in the caller's transaction. Both chain lookups turn rows into entries with kettenGlied
 * and filter them through einmalAnhaengen. Output arguments are cleared or overwritten first, so
 * an early return leaves nothing from an earlier call.
 */
#include "uUN_VorgangsVerarbeitung_Abfragen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "documents/model/DocumentDataSets.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/FbQuery.h"

#include <QStringList>

namespace ferolt::processing {

using namespace documents;

namespace {

// DatumAlsText and DatumAusText share this format, so a text written by one can be read back by
// the other.
const QString DatumsFormat = QStringLiteral("dd.MM.yyyy");

// Keeps the list free of duplicates and of the document that is being asked about. The first entry
// of a document wins, so its link direction stays even if a later chain row says otherwise.
void einmalAnhaengen(TVorgangsEintraege &liste, TVorgangsArt eigeneArt, std::int32_t eigeneID, const TVorgangsEintrag &e)
{
    // A chain also contains the document itself, which is no link of its own.
    if (e.VorgangsArt == KeineVorgangsArt || e.VorgangsID <= 0 || (e.VorgangsArt == eigeneArt && e.VorgangsID == eigeneID))
        return;
    // Kind and ID count together, since an ID alone does not name a document across the kinds'
    // tables. Two positions in different chains that lead to the same document 12 of one kind give
    // one entry.
    for (const TVorgangsEintrag &vorhanden : liste)
        if (vorhanden.VorgangsArt == e.VorgangsArt && vorhanden.VorgangsID == e.VorgangsID)
            return;
    liste << e;
}

// One member of a chain as SP_INSTANCECHAINS_POSITIONS_UNF gives it.
TVorgangsEintrag kettenGlied(db::DataSet &glied)
{
    TVorgangsEintrag e;
    e.VorgangsID = glied.field(QStringLiteral("INSTANCE_ID")).asInteger();
    e.VorgangsNummer = glied.field(QStringLiteral("INSTANCE_NO")).asString();
    e.VorgangsArt = TVorgangsArt(glied.field(QStringLiteral("INSTANCE_TYPE")).asInteger());
    e.VorgangsDatum = glied.field(QStringLiteral("INSTANCE_DATE")).asDateTime();
    // -1 marks the member as a source; any other number makes it a target.
    e.VerknuepfungsArt = glied.field(QStringLiteral("SOURCE_INSTANCE")).asInteger() == -1 ? vvaQuelle : vvaZiel;
    return e;
}

// The address of a person, else the fallback (contact or address), of the row found.
QString emailDerZeile(db::FbTransaction *t, db::DataSet &zeile, bool mitAnschrift)
{
    // The row must carry PERSONID and, depending on mitAnschrift, ADDRESSID or CONTACTID, so the
    // select of the caller and this flag belong together.
    QString email;
    if (const int person = zeile.field(QStringLiteral("PERSONID")).asInteger(); person > 0)
        email = contacts::HoleEmailAdresseZuPersonID(t, person);
    // A person without an e-mail address does not end the search; the fallback is tried next.
    if (!email.isEmpty())
        return email;
    if (mitAnschrift) {
        if (const int anschrift = zeile.field(QStringLiteral("ADDRESSID")).asInteger(); anschrift > 0)
            email = contacts::HoleEmailAdresseZuAnschriftID(t, anschrift);
    } else if (const int kontakt = zeile.field(QStringLiteral("CONTACTID")).asInteger(); kontakt > 0) {
        email = contacts::HoleEmailAdresseZuKontaktID(t, kontakt);
    }
    return email;
}

} // namespace

// Works in two steps: the chain IDs of the document's positions, then the members of those chains.
// A positive PositionsID narrows the first step to one position; 0 and -1 mean all positions.
// Every path returns 0, so only an empty list tells that nothing is linked.
std::uint8_t HoleVerknuepfteVorgaengeMitNummerUndDatum(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt,
                                                       std::int32_t VorgangsID, TVorgangsEintraege &Liste,
                                                       std::int32_t PositionsID)
{
    Liste.clear();
    const DocumentKindTraits *traits = VorgangsArtTraits(VorgangsArt);
    if (VorgangsID < -1 || PositionsID < -1) {
        // Template previews run on negative IDs: a sample chain of every kind with positions.
        QDateTime datum;
        // The sample dates hang on the date of the template document; if it has none, the entries
        // keep an invalid date.
        if (traits && !traits->VorgangsDatumFeldname.isEmpty()) {
            auto c = DokumentCursor(Transaktion);
            c->sql() << QStringLiteral("select %1 from %2 where ID = :ID").arg(traits->VorgangsDatumFeldname, traits->VorgangsKopfTabelle);
            c->param(QStringLiteral("ID")).setInteger(VorgangsID);
            c->open();
            if (!c->eof())
                datum = c->fieldByIndex(0).asDateTime();
        }
        const TVorgangsArt arten[6] = {0, 1, 2, 3, 7, 8};
        for (int i = 0; i < 6; ++i) {
            TVorgangsEintrag e;
            e.VorgangsID = VorgangsID;
            e.VorgangsArt = arten[i];
            e.VerknuepfungsArt = vvaQuelle;
            // Numbers and dates run in step: i = 0 gives number -7 and a date 7 days before the
            // template, i = 5 gives -2 and 2 days before.
            e.VorgangsNummer = QString::number(-7 + i);
            e.VorgangsDatum = datum.isValid() ? datum.addDays(-(7 - i)) : datum;
            // Appended directly, because einmalAnhaengen would refuse the negative IDs.
            Liste << e;
        }
        return 0;
    }
    if (!traits || !traits->HatPositionen())
        return 0;

    auto ketten = DokumentCursor(Transaktion);
    ketten->sql() << QStringLiteral("select INSTANCECHAIN_ID from ") + traits->VorgangsPositionsTabelle
                  << QStringLiteral("where %1 = :ID").arg(traits->VorgangsIDFeldname);
    // This condition and the binding of POSID below depend on the same test and must change
    // together, or the parameter and the text no longer match.
    if (PositionsID > 0)
        ketten->sql() << QStringLiteral("and (ID = :POSID)");
    // Several positions can share a chain; grouping puts its ID into the condition once.
    ketten->sql() << QStringLiteral("group by INSTANCECHAIN_ID");
    ketten->param(QStringLiteral("ID")).setInteger(VorgangsID);
    if (PositionsID > 0)
        ketten->param(QStringLiteral("POSID")).setInteger(PositionsID);
    ketten->open();
    // Positions without a chain are skipped. Chains 4 and 9 become "(INSTANCECHAIN_ID = 4) or
    // (INSTANCECHAIN_ID = 9)".
    QStringList bedingung;
    for (; !ketten->eof(); ketten->next())
        if (const int k = ketten->field(QStringLiteral("INSTANCECHAIN_ID")).asInteger(); k > 0)
            bedingung << QStringLiteral("(INSTANCECHAIN_ID = %1)").arg(k);
    ketten->close();
    // Without this return the statement below would have a "where" with nothing behind it.
    if (bedingung.isEmpty())
        return 0;

    // Only chain IDs read from the database go into the condition.
    auto glieder = DokumentCursor(Transaktion);
    // The sort order becomes the order of the list and also decides which of several rows for one
    // document is kept.
    glieder->sql() << QStringLiteral("select INSTANCE_TYPE, INSTANCE_ID, INSTANCE_NO, INSTANCE_DATE, INSTANCE_POSID, SOURCE_INSTANCE")
                   << QStringLiteral("from SP_INSTANCECHAINS_POSITIONS_UNF")
                   << QStringLiteral("where ") + bedingung.join(QStringLiteral(" or "))
                   << QStringLiteral("order by INSTANCE_TYPE, INSTANCE_DATE");
    glieder->open();
    for (; !glieder->eof(); glieder->next())
        einmalAnhaengen(Liste, VorgangsArt, VorgangsID, kettenGlied(*glieder));
    return 0;
}

// Fetches the links of all positions with one joined query instead of one call per position.
// Template IDs below -1 get no sample chain here, only an empty result.
std::uint8_t HoleVerknuepfteVorgaengeJePosition(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                                QHash<std::int32_t, TVorgangsEintraege> &Listen)
{
    Listen.clear();
    const DocumentKindTraits *traits = VorgangsArtTraits(VorgangsArt);
    if (!traits || !traits->HatPositionen() || VorgangsID < -1)
        return 0;
    auto glieder = DokumentCursor(Transaktion);
    glieder->sql() << QStringLiteral("select P.ID as POSITION_ID, U.INSTANCE_TYPE, U.INSTANCE_ID, U.INSTANCE_NO, U.INSTANCE_DATE, "
                                     "U.SOURCE_INSTANCE")
                   << QStringLiteral("from %1 P join SP_INSTANCECHAINS_POSITIONS_UNF U on (U.INSTANCECHAIN_ID = P.INSTANCECHAIN_ID)")
                          .arg(traits->VorgangsPositionsTabelle)
                   << QStringLiteral("where (P.%1 = :ID) and (P.INSTANCECHAIN_ID > 0)").arg(traits->VorgangsIDFeldname)
                   << QStringLiteral("order by P.ID, U.INSTANCE_TYPE, U.INSTANCE_DATE");
    glieder->param(QStringLiteral("ID")).setInteger(VorgangsID);
    glieder->open();
    // Listen[...] creates the key before the entry is checked. A position whose chain holds only
    // this document therefore has an empty list, while a position without chain rows has no key at
    // all.
    for (; !glieder->eof(); glieder->next())
        einmalAnhaengen(Listen[glieder->field(QStringLiteral("POSITION_ID")).asInteger()], VorgangsArt, VorgangsID,
                        kettenGlied(*glieder));
    return 0;
}

// An unknown kind gives 0, the same as a contact without documents.
std::int32_t HoleAnzahlVorgaengeZuKontakt(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t KontaktID)
{
    const DocumentKindTraits *traits = VorgangsArtTraits(VorgangsArt);
    if (!traits)
        return 0;
    auto c = DokumentCursor(Transaktion);
    c->sql() << QStringLiteral("select count(ID) as ANZAHL") << QStringLiteral("from ") + traits->VorgangsKopfTabelle
             << QStringLiteral("where (CONTACTID = :CONTACTID)");
    c->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    c->open();
    return c->eof() ? 0 : c->field(QStringLiteral("ANZAHL")).asInteger();
}

// Returns 0 with Detail filled, or 255 with Detail empty when the kind is excluded or has no
// number, or the row does not exist.
std::uint8_t HoleDetailEintragZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                        TDetailEintrag &Detail)
{
    Detail = TDetailEintrag{};
    // Dunning letters and letters have no place in a list of chained documents.
    if (VorgangsArt == 5 || VorgangsArt == 6)
        return 255;
    const DocumentKindTraits *t = VorgangsArtTraits(VorgangsArt);
    if (!t || !t->HatNummer())
        return 255;
    auto c = DokumentCursor(Transaktion);
    // The date and number columns are named differently per kind; the aliases let the code below
    // read them under one name.
    c->sql() << QStringLiteral("select INSERTDATE, %1 as VORGANGSDATUM, %2 as VORGANGSNUMMER, NAME1, NAME2, USER_NAME1, USER_NAME2")
                    .arg(t->VorgangsDatumFeldname, t->VorgangsNummerFeldname)
             << QStringLiteral("from ") + t->VorgangsKopfTabelle << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(VorgangsID);
    c->open();
    if (c->eof())
        return 255;
    auto text = [&](const char *spalte) { return c->field(QLatin1String(spalte)).asString(); };
    Detail.VorgangsArt = VorgangsArt;
    Detail.VorgangsID = VorgangsID;
    Detail.VorgangsNummer = text("VORGANGSNUMMER");
    Detail.VorgangsDatum = DatumAlsText(c->field(QStringLiteral("VORGANGSDATUM")).asDateTime());
    // Trimming removes the joining space when one of the two name parts is empty.
    Detail.KontaktName = (text("NAME2") + QLatin1Char(' ') + text("NAME1")).trimmed();
    Detail.InsertUser = (text("USER_NAME2") + QLatin1Char(' ') + text("USER_NAME1")).trimmed();
    Detail.InsertDate = DatumAlsText(c->field(QStringLiteral("INSERTDATE")).asDateTime());
    return 0;
}

// Returns a reference to the one routine the program shares, so a caller can assign it here. As a
// local static it is constructed at first use and can be set even during static initialisation.
ReferenzTabelleZuDokumentArt &referenzTabelleZuDokumentArt()
{
    static ReferenzTabelleZuDokumentArt ermittlung;
    return ermittlung;
}

// Email stays empty when no table routine is installed, the kind has no table, the row is missing
// or no address is found; the caller cannot tell these apart.
void HoleEmailAdresseZuVorgangUndKontakt(db::FbTransaction *Transaktion, int DokumentArt, std::int32_t ID, QString &Email)
{
    Email.clear();
    const QString tabelle = referenzTabelleZuDokumentArt() ? referenzTabelleZuDokumentArt()(DokumentArt) : QString();
    // The name comes from the program's own table of kinds, never from input.
    if (tabelle.isEmpty())
        return;
    auto c = DokumentCursor(Transaktion);
    c->sql() << QStringLiteral("select ID, CONTACTID, PERSONID") << QStringLiteral("from ") + tabelle
             << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(ID);
    c->open();
    if (!c->eof())
        Email = emailDerZeile(Transaktion, *c, false);
}

// Differs from the contact variant in two ways: the table comes from the kind's traits, and after
// the person the address of the document is asked, not the contact.
void HoleEmailAdresseZuVorgangUndAnschrift(db::FbTransaction *Transaktion, TVorgangsArt VorgangsArt, std::int32_t VorgangsID,
                                           QString &Email)
{
    Email.clear();
    const DocumentKindTraits *t = VorgangsArtTraits(VorgangsArt);
    if (!t)
        return;
    auto c = DokumentCursor(Transaktion);
    c->sql() << QStringLiteral("select ID, CONTACTID, ADDRESSID, PERSONID") << QStringLiteral("from ") + t->VorgangsKopfTabelle
             << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(VorgangsID);
    c->open();
    if (!c->eof())
        Email = emailDerZeile(Transaktion, *c, true);
}

void HoleVorgangsNummernFeldname(TVorgangsArt VorgangsArt, QString &Feldname)
{
    // Kinds outside 0 to 8 give an empty name without a traits lookup.
    const DocumentKindTraits *t = VorgangsArt >= 0 && VorgangsArt <= 8 ? VorgangsArtTraits(VorgangsArt) : nullptr;
    Feldname = t ? t->VorgangsNummerFeldname : QString();
}

void HoleVorgangsDatumsFeldname(TVorgangsArt VorgangsArt, QString &Feldname)
{
    const DocumentKindTraits *t = VorgangsArt >= 0 && VorgangsArt <= 8 ? VorgangsArtTraits(VorgangsArt) : nullptr;
    Feldname = t ? t->VorgangsDatumFeldname : QString();
}

// Denies unless a right is found and granted: an unknown kind, no user, no loaded rights or a name
// absent from the catalogue all give false.
bool VorgangsRechtErteilt(TVorgangsArt VorgangsArt, const char *Aktion)
{
    const DocumentKindTraits *t = VorgangsArtTraits(VorgangsArt);
    const TBenutzer *b = Global() ? Global()->glBenutzer.get() : nullptr;
    if (!t || !b || !b->bnRechte)
        return false;
    const QString name = t->Recht(Aktion);
    for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
        if (QLatin1String(e.FeldName) == name)
            return ((*b->bnRechte).*(e.Feld)).RechtErteilt;
    return false;
}

QString DatumAlsText(const QDateTime &Datum) { return Datum.isValid() ? Datum.date().toString(DatumsFormat) : QString(); }

// Gives midnight of the day, so a time lost in DatumAlsText does not come back. Text that is no
// real date, such as 31.02.2024, gives an invalid value, which DatumAlsText turns into an empty
// text.
QDateTime DatumAusText(const QString &Text)
{
    const QDate d = QDate::fromString(Text.trimmed(), DatumsFormat);
    return d.isValid() ? QDateTime(d, QTime(0, 0)) : QDateTime();
}

} // namespace ferolt::processing
