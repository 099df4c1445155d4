/*
 * Loads names, addresses and persons into the fields of one TAdresse and lays them out as the
 * lines of a printed address. The entries that take a contact or document ID replace the whole
 * state of the object and then format the wanted pair from it. The entries that take an address
 * ID, given names or a customer record work on local values or on a second TAdresse. All of them
 * end in AnschriftFormatieren, which checks the format number and passes on to AnschriftZeilen.
 * There the contact kind chooses between private and company layout, so kind and names must be set
 * before the layout runs.
 */
#include "uUN_AdressRoutinen.h"

#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/ContactServiceHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_AdressRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/core/FeroltException.h"

#include <QStringList>

namespace {

// The program's text for the salutation of a man in an address.
const QString AnredeHerrn = QStringLiteral("Herrn");
// The company salutation of the string table is an empty text.
const QString FirmenAnredeText;

// Returns a reference, so callers need no null check; without a data module the exception leaves
// the caller before a cursor is taken.
TFO_HauptdatenModulDM &dm()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    return *m;
}

// A result that has just been opened stands at its beginning and its end at once only when it has
// no rows.
bool hasRow(const db::DataSet &d) { return !(d.bof() && d.eof()); }

// The non-empty trimmed parts joined with single blanks.
QString joinParts(const QStringList &parts)
{
    QStringList used;
    for (const QString &p : parts) {
        const QString t = p.trimmed();
        // Blank parts are dropped before joining, so a missing title leaves no double blank:
        // "Herrn", "", "Max", "Muster" gives "Herrn Max Muster".
        if (!t.isEmpty())
            used << t;
    }
    return used.join(QLatin1Char(' '));
}

// An address is foreign when its country is filled and differs from the country of the
// installation; an empty country counts as domestic. Without globals or installation the own
// country is empty, and then every filled country is foreign.
bool istAusland(const TAnschrift &a)
{
    const QString land = a.Land.trimmed();
    const TGlobal *g = Global();
    const QString eigenes = g && g->glInstallation ? g->glInstallation->isLand : QString();
    return !land.isEmpty() && a.Land != eigenes;
}

// Without the lookup lists the name is empty, so the block is still built and only lacks the text
// of its country line.
QString landesName(const QString &code)
{
    const ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current();
    return l ? l->ksdLaender.BezeichnungZuISOCodeAlpha2Holen(code, spDeutsch) : QString();
}

// The city line of an effective format 0 to 5.
QString ortsZeile(const TAnschrift &a, int format)
{
    const QString ort = joinParts({a.PLZ, a.Ort});
    if (!istAusland(a))
        return ort;
    // Only foreign addresses get here. With country AT, postcode 1010 and city Wien, format 1
    // gives "AT-1010 Wien", formats 4 and 5 give "AT 1010 Wien" and the others "1010 Wien". Format
    // 3 gets the country's name as a line of its own in AnschriftZeilen.
    const QString land = a.Land.trimmed();
    if (format == 1)
        return (land + QLatin1Char('-') + ort).trimmed();
    if (format == 4 || format == 5)
        return joinParts({land, ort});
    return ort;
}

} // namespace

// Converting a text twice does no harm, because "Herrn" no longer equals "Herr".
QString TAdresse::AnredeFuerAnschriftUmwandeln(const QString &Anrede)
{
    return Anrede == QLatin1String("Herr") ? AnredeHerrn : Anrede;
}

// A person without salutation, title and names gives an empty text, which AnschriftZeilen takes as
// "no person". The salutation is used as it stands; the loaders of this class have converted it
// already.
QString TAdresse::AnsprechpartnerZeileBilden(const TAnsprechPartner &p)
{
    return joinParts({p.Anrede, p.Titel, p.Vorname, p.Nachname});
}

// Leaves adKontaktArt alone, so each caller has to reset the kind itself; otherwise a layout would
// run for names that are gone.
void TAdresse::NamenZuruecksetzen()
{
    adPrivatKontakt = TPrivatKontakt{};
    adFirmenKontakt = TFirmenKontakt{};
}

// Both loaders rely on this to start from nothing: an address or person the new contact does not
// have stays empty instead of showing the one of the contact loaded before.
void TAdresse::AllesZuruecksetzen()
{
    NamenZuruecksetzen();
    adKontaktArt = kaKeineAngabe;
    for (TAnschrift *a : {&adHauptAnschrift, &adLieferAnschrift, &adRechnungsAnschrift, &adMailingMarketingAnschrift,
                          &adPrivatAnschrift})
        a->Initialisieren();
    for (TAnsprechPartner *p : {&adAnsprechPartnerHauptAnschrift, &adAnsprechPartnerLieferAnschrift,
                                &adAnsprechPartnerRechnungsAnschrift, &adAnsprechPartnerMailingMarketingAnschrift,
                                &adAnsprechPartnerPrivatAnschrift})
        p->Initialisieren();
}

// Fills at most one of the two name records. Kind 1 takes Name1 as surname, Name2 as first name
// and Name3 as addition. Kinds 2 and 0 take Name1 as firm name and Name3 as addition, and use
// neither Name2 nor the salutation and title. Any other kind leaves both records empty and the
// kind at kaKeineAngabe.
void TAdresse::NamenSetzen(int KontaktArt, qint32 KontaktID, const QString &Anrede, const QString &Titel,
                           const QString &Name1, const QString &Name2, const QString &Name3)
{
    NamenZuruecksetzen();
    adKontaktArt = kaKeineAngabe;
    if (KontaktArt == 1) {
        adPrivatKontakt = {KontaktID, AnredeFuerAnschriftUmwandeln(Anrede), Titel, Name1, Name2, Name3};
        adKontaktArt = kaPrivat;
    } else if (KontaktArt == 2 || KontaktArt == 0) {
        adFirmenKontakt = {KontaktID, FirmenAnredeText, Name1, Name3};
        adKontaktArt = kaGeschaeftlich;
    }
}

// An ID without a row leaves Anschrift initialised, because the reader resets the record before it
// queries.
void TAdresse::AnschriftLaden(db::FbTransaction *Transaktion, qint32 AnschriftID, TAnschrift &Anschrift)
{
    ferolt::contacts::HoleAnschriftZuAnschriftID(Transaktion, AnschriftID, Anschrift);
}

void TAdresse::AnsprechpartnerLaden(db::FbTransaction *Transaktion, qint32 PersonID, TAnsprechPartner &p)
{
    ferolt::contacts::HoleAnsprechpartnerZuPersonID(Transaktion, PersonID, p);
    // The shared reader returns the salutation as stored; the form for an address is made only
    // here, so other users of the reader still see "Herr".
    p.Anrede = AnredeFuerAnschriftUmwandeln(p.Anrede);
}

// The select on a document head brings no address format, so it is read from the address row the
// head refers to. When that row no longer exists, dafKeineAngabe is the answer.
TDokumentenAnschriftsFormat TAdresse::AnschriftsFormatLaden(db::FbTransaction *Transaktion, qint32 AnschriftID)
{
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select ID, ADDRESSFORMATID") << QStringLiteral("from BAS_CONTACT_ADDRESSES")
             << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(AnschriftID);
    c->open();
    if (!hasRow(*c))
        return dafKeineAngabe;
    return IntZuDokumentenAnschriftsFormat(c->field(QStringLiteral("ADDRESSFORMATID")).asInteger());
}

// Reads the contact row first and its addresses and persons afterwards, in up to eight further
// reads. With 254 the object is left empty.
int TAdresse::KontaktLaden(db::FbTransaction *Transaktion, qint32 KontaktID)
{
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select ID, CONTACTKIND, TITLE, SALUTATION, NAME1, NAME2, NAME3, MAIN_ADDRESSID, MAIN_PERSONID,")
             << QStringLiteral("DEL_ADDRESSID, DEL_PERSONID, INV_ADDRESSID, INV_PERSONID, MARKETING_ADDRESSID, MARKETING_PERSONID")
             << QStringLiteral("from BAS_CONTACTS") << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(KontaktID);
    c->open();
    // The reset follows the open, so a query that throws leaves the contact loaded before in
    // place, while a contact that is not found clears it.
    AllesZuruecksetzen();
    if (!hasRow(*c))
        return 254;
    const auto s = [&](const char *f) { return c->field(QLatin1String(f)).asString(); };
    const auto i = [&](const char *f) { return c->field(QLatin1String(f)).asInteger(); };
    NamenSetzen(i("CONTACTKIND"), KontaktID, s("SALUTATION"), s("TITLE"), s("NAME1"), s("NAME2"), s("NAME3"));
    // The IDs are copied out because the row is no longer at hand once the cursor is given back.
    // All four arrays keep the order main, delivery, invoice, marketing; the index k ties an ID to
    // its target.
    const int anschriften[4] = {i("MAIN_ADDRESSID"), i("DEL_ADDRESSID"), i("INV_ADDRESSID"), i("MARKETING_ADDRESSID")};
    const int personen[4] = {i("MAIN_PERSONID"), i("DEL_PERSONID"), i("INV_PERSONID"), i("MARKETING_PERSONID")};
    // Given back before the loads below, since each of them takes a pooled cursor of its own.
    c.giveBack();
    TAnschrift *zielAnschrift[4] = {&adHauptAnschrift, &adLieferAnschrift, &adRechnungsAnschrift, &adMailingMarketingAnschrift};
    TAnsprechPartner *zielPerson[4] = {&adAnsprechPartnerHauptAnschrift, &adAnsprechPartnerLieferAnschrift,
                                       &adAnsprechPartnerRechnungsAnschrift, &adAnsprechPartnerMailingMarketingAnschrift};
    // An ID of 0 or less means there is no such address and its target stays empty. The main
    // address does not step in: a contact without delivery address gets a delivery block with its
    // name but no street or city.
    for (int k = 0; k < 4; ++k)
        if (anschriften[k] > 0)
            AnschriftLaden(Transaktion, anschriften[k], *zielAnschrift[k]);
    for (int k = 0; k < 4; ++k)
        if (personen[k] > 0)
            AnsprechpartnerLaden(Transaktion, personen[k], *zielPerson[k]);
    return 0;
}

// Names, address and person come from the document head, not from the contact's present rows, so a
// contact changed later does not alter the block of an older document. Only the format is taken
// from the present address row.
int TAdresse::VorgangsKontaktLaden(db::FbTransaction *Transaktion, qint32 VorgangsID, TVorgangsArt VorgangsArt)
{
    AllesZuruecksetzen();
    const ferolt::documents::DocumentKindTraits *art = ferolt::documents::VorgangsArtTraits(VorgangsArt);
    // The table name becomes part of the SQL text below, as a table cannot be a parameter. A kind
    // without head table therefore has to end here.
    if (!art || art->VorgangsKopfTabelle.isEmpty())
        return 254;
    TempCursor c = dm().HoleFreienTEMPCursor(Transaktion);
    c->sql() << QStringLiteral("select ID, CONTACTID, CONTACT_KIND, SALUTATION, TITLE, NAME1, NAME2, NAME3, ADDRESSID, STREET,")
             << QStringLiteral("COUNTRY, ZIPCODE, CITY, PERSONID, PERSON_SALUTATION, PERSON_TITLE, PERSON_NAME1, PERSON_NAME2")
             << QStringLiteral("from ") + art->VorgangsKopfTabelle << QStringLiteral("where (ID = :ID)");
    c->param(QStringLiteral("ID")).setInteger(VorgangsID);
    c->open();
    if (!hasRow(*c))
        return 254;
    const auto s = [&](const char *f) { return c->field(QLatin1String(f)).asString(); };
    const auto i = [&](const char *f) { return c->field(QLatin1String(f)).asInteger(); };
    NamenSetzen(i("CONTACT_KIND"), i("CONTACTID"), s("SALUTATION"), s("TITLE"), s("NAME1"), s("NAME2"), s("NAME3"));
    adHauptAnschrift.AnschriftID = i("ADDRESSID");
    adHauptAnschrift.AnschriftTyp = atHauptAdresse;
    adHauptAnschrift.Strasse = s("STREET");
    adHauptAnschrift.Ort = s("CITY");
    adHauptAnschrift.PLZ = s("ZIPCODE");
    adHauptAnschrift.Land = s("COUNTRY");
    TAnsprechPartner &p = adAnsprechPartnerHauptAnschrift;
    p.PersonID = i("PERSONID");
    p.Anrede = AnredeFuerAnschriftUmwandeln(s("PERSON_SALUTATION"));
    p.Titel = s("PERSON_TITLE");
    // PERSON_NAME1 holds the surname and PERSON_NAME2 the first name, the same order as NAME1 and
    // NAME2 in BAS_CONTACT_PERSONS.
    p.Nachname = s("PERSON_NAME1");
    p.Vorname = s("PERSON_NAME2");
    c.giveBack();
    adHauptAnschrift.FormatID = AnschriftsFormatLaden(Transaktion, adHauptAnschrift.AnschriftID);
    return 0;
}

// Fills only the six address lines of the result; the remark lines stay as constructed. A format
// passed in wins over the one stored with the address, and if the outcome is 0, format 3 applies.
TDokumentenAnschrift_DIN5008 TAdresse::AnschriftZeilen(const TAnschrift &a, const TAnsprechPartner &p,
                                                       TDokumentenAnschriftsFormat DokumentenAnschriftsFormat) const
{
    TDokumentenAnschrift_DIN5008 z;
    int format = DokumentenAnschriftsFormat != dafKeineAngabe ? int(DokumentenAnschriftsFormat) : int(a.FormatID);
    if (format == 0)
        format = 3;
    // Index 0 to 5 stands for Zeile4 to Zeile9, so index 3 in the branches below is Zeile7.
    QString *zeilen[6] = {&z.Zeile4_Anschrift, &z.Zeile5_Anschrift, &z.Zeile6_Anschrift,
                          &z.Zeile7_Anschrift, &z.Zeile8_Anschrift, &z.Zeile9_Anschrift};
    const QString strasse = a.Strasse.trimmed();
    const QString ort = ortsZeile(a, format);
    const QString land = (format == 3 && istAusland(a)) ? landesName(a.Land) : QString();
    const QString person = AnsprechpartnerZeileBilden(p);

    // The private layout has fixed places for salutation, name and street and does not print the
    // contact person. Namenszusatz is not printed here either.
    if (adKontaktArt == kaPrivat) {
        const QString name = joinParts({adPrivatKontakt.Titel, adPrivatKontakt.Vorname, adPrivatKontakt.Nachname});
        *zeilen[0] = adPrivatKontakt.Anrede.trimmed();
        *zeilen[1] = name;
        *zeilen[2] = strasse;
        // Format 3 puts the city in Zeile7 and the country in Zeile8. Formats 1 and 2 leave Zeile7
        // blank between street and city; the others put the city in Zeile7 without a country line.
        if (format == 3)
            *zeilen[3] = ort, *zeilen[4] = land;
        else if (format == 1 || format == 2)
            *zeilen[4] = ort;
        else
            *zeilen[3] = ort;
        return z;
    }

    const QString firma = joinParts({adFirmenKontakt.FirmenAnrede, adFirmenKontakt.FirmenNamen});
    const QString zusatz = adFirmenKontakt.Namenszusatz.trimmed();
    int n = 0;
    // With immer set, an empty text still takes its line and holds the place; otherwise it is
    // skipped and the next text moves up. The longest layouts fill exactly six lines, for example
    // firm, addition, person, street, city and country in format 3. A seventh text would be
    // dropped.
    const auto add = [&](const QString &text, bool immer) {
        if ((immer || !text.isEmpty()) && n < 6)
            *zeilen[n++] = text;
    };
    // Format 5 puts the person first; a company without person is laid out as in format 4.
    if (format == 5 && !person.isEmpty()) {
        add(person, true);
        add(firma, true);
        add(zusatz, false);
    } else {
        add(firma, true);
        add(zusatz, false);
        add(person, false);
    }
    add(strasse, true);
    // Formats 1 and 2 keep a blank line between street and city, as in the private layout.
    if (format == 1 || format == 2)
        add(QString(), true);
    add(ort, true);
    if (format == 3)
        add(land, true);
    return z;
}

// Works out the format by the same precedence as AnschriftZeilen and answers with an empty text
// outside 0 to 5, so no block is laid out for a number without rules.
QString TAdresse::AnschriftFormatieren(const TAnschrift &Anschrift, const TAnsprechPartner &AnsprechPartner,
                                       TDokumentenAnschriftsFormat Format) const
{
    const int effektiv = Format != dafKeineAngabe ? int(Format) : int(Anschrift.FormatID);
    if (effektiv > 5 || effektiv < 0)
        return {};
    return DokumentenAnschriftZuText(AnschriftZeilen(Anschrift, AnsprechPartner, Format));
}

// AnschriftArt 2, 3 and 4 choose delivery, invoice and marketing address; every other number means
// the main one. Each call loads the contact anew and replaces what the object held.
QString TAdresse::KontaktAnschriftFormatieren(db::FbTransaction *Transaktion, qint32 KontaktID,
                                              TDokumentenAnschriftsFormat Format, int AnschriftArt)
{
    if (KontaktLaden(Transaktion, KontaktID) != 0)
        return {};
    switch (AnschriftArt) {
    case 2: return AnschriftFormatieren(adLieferAnschrift, adAnsprechPartnerLieferAnschrift, Format);
    case 3: return AnschriftFormatieren(adRechnungsAnschrift, adAnsprechPartnerRechnungsAnschrift, Format);
    case 4: return AnschriftFormatieren(adMailingMarketingAnschrift, adAnsprechPartnerMailingMarketingAnschrift, Format);
    default: return AnschriftFormatieren(adHauptAnschrift, adAnsprechPartnerHauptAnschrift, Format);
    }
}

QString TAdresse::DokumentenHauptAnschrift(db::FbTransaction *Transaktion, qint32 zuKontaktID,
                                           TDokumentenAnschriftsFormat Format)
{
    return KontaktAnschriftFormatieren(Transaktion, zuKontaktID, Format, 1);
}

QString TAdresse::DokumentenLieferAnschrift(db::FbTransaction *Transaktion, qint32 zuKontaktID,
                                            TDokumentenAnschriftsFormat Format)
{
    return KontaktAnschriftFormatieren(Transaktion, zuKontaktID, Format, 2);
}

QString TAdresse::DokumentenRechnungsAnschrift(db::FbTransaction *Transaktion, qint32 zuKontaktID,
                                               TDokumentenAnschriftsFormat Format)
{
    return KontaktAnschriftFormatieren(Transaktion, zuKontaktID, Format, 3);
}

QString TAdresse::DokumentenMarketingUndMailingAnschrift(db::FbTransaction *Transaktion, qint32 zuKontaktID,
                                                         TDokumentenAnschriftsFormat Format)
{
    return KontaktAnschriftFormatieren(Transaktion, zuKontaktID, Format, 4);
}

// Address and person are local, so the loaded pairs stay untouched. The company names in
// adFirmenKontakt are replaced, however, and remain so after the call; only its KontaktID is kept.
QString TAdresse::DokumentenAnschriftZuAnschriftIDUndAnsprechpartnerID(db::FbTransaction *Transaktion,
                                                                        qint32 zuAnschriftID, qint32 zuAnsprechpartnerID,
                                                                        TDokumentenAnschriftsFormat Format)
{
    TAnschrift anschrift;
    AnschriftLaden(Transaktion, zuAnschriftID, anschrift);
    if (!anschrift.Firmenname.isEmpty())
        adFirmenKontakt = {adFirmenKontakt.KontaktID, FirmenAnredeText, anschrift.Firmenname, anschrift.Namenszusatz};
    else
        adFirmenKontakt.FirmenAnrede.clear(), adFirmenKontakt.FirmenNamen.clear(), adFirmenKontakt.Namenszusatz.clear();
    TAnsprechPartner person;
    // The address's own person may be 0 as well; no row is found then and the block has no person
    // line.
    AnsprechpartnerLaden(Transaktion, zuAnsprechpartnerID > 0 ? zuAnsprechpartnerID : anschrift.AnsprechpartnerID, person);
    // Always the company layout, whatever contact was loaded before; the private data stays.
    const TKontaktArt vorher = adKontaktArt;
    adKontaktArt = kaGeschaeftlich;
    const QString text = AnschriftFormatieren(anschrift, person, Format);
    adKontaktArt = vorher;
    return text;
}

QString TAdresse::DokumentenAnschriftMitKontaktNamen(db::FbTransaction *Transaktion, qint32 zuAnschriftID, qint32 zuAnsprechpartnerID,
                                                     TDokumentenAnschriftsFormat Format, int KontaktArt, const QString &Anrede,
                                                     const QString &Titel, const QString &Name1, const QString &Name2,
                                                     const QString &Name3)
{
    TAnschrift anschrift;
    AnschriftLaden(Transaktion, zuAnschriftID, anschrift);
    TAnsprechPartner person;
    AnsprechpartnerLaden(Transaktion, zuAnsprechpartnerID > 0 ? zuAnsprechpartnerID : anschrift.AnsprechpartnerID, person);
    // The names given decide; the contact loaded here stays as it was.
    TAdresse werk;
    // The layout does not read the contact ID, so 0 is enough for this short-lived object.
    werk.NamenSetzen(KontaktArt, 0, Anrede, Titel, Name1, Name2, Name3);
    // An address with a firm name of its own is addressed to that firm.
    if (!anschrift.Firmenname.isEmpty())
        werk.adFirmenKontakt = {0, FirmenAnredeText, anschrift.Firmenname, anschrift.Namenszusatz};
    return werk.AnschriftFormatieren(anschrift, person, Format);
}

QString TAdresse::DokumentenAnschriftZuVorgangsIDUndVorgangsArt(db::FbTransaction *Transaktion, qint32 VorgangsID,
                                                                 TVorgangsArt VorgangsArt)
{
    if (VorgangsKontaktLaden(Transaktion, VorgangsID, VorgangsArt) != 0)
        return {};
    // No format is passed, so the one loaded with the address row decides.
    return AnschriftFormatieren(adHauptAnschrift, adAnsprechPartnerHauptAnschrift, dafKeineAngabe);
}

QString TAdresse::DokumentenHauptAnschrift(const TKunde &k)
{
    const TGemeinsameKontaktdaten &g = k.GemeinsameKontaktdaten;
    if (g.NachnameFirmenname.isEmpty())
        return {};
    // The record alone decides; the loaded contact is left as it was.
    TAdresse werk;
    werk.adKontaktArt = g.Kontaktart;
    // Both name records are filled from the same data, as the kind set above decides only in the
    // layout which of them is read.
    werk.adPrivatKontakt = {g.ID, g.Anrede, g.Titel, g.NachnameFirmenname, g.Vorname, g.Namenszusatz};
    werk.adFirmenKontakt = {g.ID, FirmenAnredeText, g.NachnameFirmenname, g.Namenszusatz};
    return werk.AnschriftFormatieren(g.Hauptanschrift, g.Hauptansprechpartner, g.Hauptanschrift.FormatID);
}

namespace ferolt::contacts {

// The hook serves a TGlobal made later, the second step one that exists now. An instance already
// present is kept, so calling this again does not replace an object in use.
void installAddressBlocks()
{
    contactServiceHooks().adresseErzeugen = [] { return asService(new TAdresse); };
    if (TGlobal *g = Global(); g && !g->glAdresse)
        g->glAdresse = asService(new TAdresse);
}

} // namespace ferolt::contacts
