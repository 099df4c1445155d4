// The value mappings of one column each (categories, terms, language, availabilities, VAT,
// units, stock keeping), the exemption, the price lists and the person slots of letter
// salutations, titles and genders; and the entry by step number that the wizard's pages use.

#include "uUN_Datenverarbeitung_Wertezuordnung_p.h"

#include "uUN_ImportTabellen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "platform/memtable/MemTable.h"

#include <QDate>

using namespace wertezuordnung;

namespace wertearten {

// A mapping of one column: its table, the target column for contacts and for products (none:
// the step is not for them) and whether it offers "by another column".
struct EinfacheZuordnung
{
    // The step number is the search key of einfache, and step minus 2 is the place of the step's
    // instructions in vervZuordnungsanweisungen.
    int schritt;
    const char *tabelle;
    const char *kontaktSpalte;
    const char *produktSpalte;
    bool andereFelder;
};
// A step appears here at most once, because einfache stops at the first match.
// Zuordnungstabellennamen asks this array before its own switch, so a row for a step that has a
// case there (2, 4, 5, 8, 9, 11 to 14) would replace that step's table names.
const EinfacheZuordnung Einfache[] = {
    {3, "KategorienWertezuordnung", "CONTACT_CATEGORY", "PRODUCTCATEGORY", false},
    {6, "LieferbedingungenWertezuordnung", "DELIVERY_CONDITIONID", nullptr, false},
    {7, "ZahlungsbedingungenWertezuordnung", "PAYMENT_CONDITIONID", nullptr, false},
    {10, "SprachenWertezuordnung", "TEMPLATE_LANGUAGE", nullptr, false},
    {15, "EKVerfuegbarkeitWertezuordnung", nullptr, "IS_PURCHASEPRODUCT", true},
    {16, "VKVerfuegbarkeitWertezuordnung", nullptr, "IS_SALEPRODUCT", true},
    {17, "MwStSaetzeWertezuordnung", nullptr, "VATCODE", false},
    {18, "EinheitenWertezuordnung", nullptr, "ENTITYCODE", false},
    {19, "BestandsfuehrungWertezuordnung", nullptr, "KEEP_STOCK_RECORD", true},
};

// The result points into the static array, so it stays valid and must not be deleted. nullptr
// tells the caller that the step has no simple mapping.
const EinfacheZuordnung *einfache(int schritt)
{
    for (const EinfacheZuordnung &e : Einfache)
        if (e.schritt == schritt)
            return &e;
    return nullptr;
}

// An empty string means that the step does not apply to this kind of data, and callers stop on it.
// Example: step 6 with idaProdukte finds nullptr as the product column and gives an empty string,
// while a contact kind gives DELIVERY_CONDITIONID.
QString zielSpalte(const EinfacheZuordnung &e, TImportDatenArt art)
{
    const char *s = art == idaProdukte ? e.produktSpalte : istKontakt(art) ? e.kontaktSpalte : nullptr;
    return s ? QString::fromLatin1(s) : QString();
}

// A found ID above 0, else none.
QVariant id(std::int32_t wert) { return wert > 0 ? QVariant(int(wert)) : QVariant(); }

// The label first, then the decimal ID.
template<class Liste>
QVariant idVorschlag(const Liste &l, const QString &text)
{
    // The order decides for labels that look like numbers: if the text is "12" and an entry
    // labelled "12" has ID 3, the suggestion is 3, and the text is not tried as an ID.
    std::int32_t i = l.IDZuBezeichnung(text);
    if (i <= 0)
        i = l.IDalsZahlZuIDalsText(text);
    return id(i);
}

// Suggests a target value for one text read from the import. An invalid QVariant means that there
// is no suggestion.
QVariant vorschlag(int schritt, TImportDatenArt art, const QString &text)
{
    const ferolt::lookups::LookupLists *l = nachschlagelisten();
    // These three steps need no lookup lists, so they are answered before the null test below. The
    // text must match exactly: "-1" and "0" are taken over as numbers, while "1", " 0" or "ja"
    // give no suggestion.
    if (schritt == 15 || schritt == 16 || schritt == 19)
        return text == QLatin1String("-1") || text == QLatin1String("0") ? QVariant(text.toInt()) : QVariant();
    if (!l)
        return {};
    switch (schritt) {
    case 3:
        if (art == idaProdukte)
            return idVorschlag(l->ksdProduktKategorien, text);
        // Contact categories are searched together with the contact type that belongs to the kind
        // of data, both by label and by ID, so the type has to be passed in both calls.
        if (const std::int32_t i = l->ksdKontaktkategorien.IDZuBezeichnungUndKontaktTyp(text, ImportDatenArtZuKontaktTyp(art)); i > 0)
            return id(i);
        return id(l->ksdKontaktkategorien.IDalsZahlZuIDalsTextUndKontaktTyp(text, ImportDatenArtZuKontaktTyp(art)));
    case 6: return idVorschlag(l->ksdLieferkonditionen, text);
    case 7: return idVorschlag(l->ksdZahlungskonditionen, text);
    case 10: return idVorschlag(l->ksdSprachen, text);
    case 18: {
        // Unit labels depend on the language and are compared with the German ones. A label in
        // another language gets a suggestion only if the text passes as an ID in the second
        // search.
        std::int32_t i = l->ksdProduktEinheiten.IDZuBezeichnungUndSprache(text, spDeutsch);
        if (i <= 0)
            i = l->ksdProduktEinheiten.IDalsZahlZuIDalsText(text);
        return id(i);
    }
    // VAT (17) ends here as well: its texts get no suggestion.
    default: return {};
    }
}

// The order main, delivery, invoice is the slot order. personenTextWertelisten and
// personenTextAnweisungen use one index for these names and for the column prefix, and
// WertezuordnungKomplett uses its argument minus 1, so the three arrays and Praefixe must keep the
// same order.
const char *const BriefanredenTabellen[] = {"HauptansprechpartnerBriefanredenWertezuordnung",
                                            "LieferansprechpartnerBriefanredenWertezuordnung",
                                            "RechnungsansprechpartnerBriefanredenWertezuordnung"};
const char *const TitelTabellen[] = {"HauptansprechpartnerTitelWertezuordnung", "LieferansprechpartnerTitelWertezuordnung",
                                     "RechnungsansprechpartnerTitelWertezuordnung"};
const char *const GeschlechtTabellen[] = {"HauptansprechpartnerGeschlechtWertezuordnung",
                                          "LieferansprechpartnerGeschlechtWertezuordnung",
                                          "RechnungsansprechpartnerGeschlechtWertezuordnung"};

// Taking the array by reference with its size makes the compiler reject a table that does not have
// exactly three names.
QStringList namen(const char *const (&n)[3])
{
    return {QString::fromLatin1(n[0]), QString::fromLatin1(n[1]), QString::fromLatin1(n[2])};
}

// The person column of a slot kind: contacts X_PERSON_<kontakt>, persons <person>.
struct PersonenSpalten
{
    // Two names are needed because the columns differ for letter salutations: SALUTAT_ADDRESS for
    // contacts, SALUTATORY_ADDRESS for persons.
    const char *kontakt, *person;
};
PersonenSpalten spaltenDerArt(int schritt)
{
    // The default branch stands for step 14. Callers pass 12 to 14, and any other number would
    // silently give the gender column.
    switch (schritt) {
    case 12: return {"SALUTAT_ADDRESS", "SALUTATORY_ADDRESS"};
    case 13: return {"TITLE", "TITLE"};
    default: return {"GENDER", "GENDER"};
    }
}

QString personenSpalte(int schritt, TImportDatenArt art, int slot)
{
    // For idaAnsprechpartner the slot is ignored, since such a row is itself one person. Example:
    // step 13 with slot 0 gives TITLE for a person, and Praefixe[0] followed by PERSON_TITLE for a
    // contact.
    const PersonenSpalten s = spaltenDerArt(schritt);
    return art == idaAnsprechpartner ? QString::fromLatin1(s.person)
                                     : Praefixe[slot] + QStringLiteral("PERSON_") + QString::fromLatin1(s.kontakt);
}

// The standard list of the price type, or the system list of that type when there is none.
int standardPreisliste(TProduktPreistyp typ)
{
    const ferolt::lookups::LookupLists *l = nachschlagelisten();
    // 0 stands for "no price list". It is the result without lookup lists and for data that has no
    // price type.
    if (!l || typ == pptKeineAngabe)
        return 0;
    const auto &p = l->ksdPreislisten;
    // Every type other than pptVerkaufspreise counts as purchase here. pptKeineAngabe has already
    // been turned away above.
    const std::int32_t i = typ == pptVerkaufspreise ? p.StandardPreisListeVerkauf().prlID : p.StandardPreisListeEinkauf().prlID;
    return i >= 1 ? i : p.SystemPreislistenIDZuPreistyp(typ);
}

} // namespace wertearten

using namespace wertearten;

// Returns the salutation text and not its ID, and gives "-" instead of an empty value when nothing
// is found. WertezuordnungKomplett looks for exactly this "-" in step 12 to find open rows, so the
// two places must change together.
QVariant briefanredeVorschlag(const QString &text)
{
    const ferolt::lookups::LookupLists *l = nachschlagelisten();
    // Without lookup lists i stays 0. The later access through l is then not reached, because i >
    // 0 can only come from a list.
    std::int32_t i = l ? l->ksdBriefanreden.HoleIDZuBriefanredeUndSprache(text, spDeutsch) : 0;
    if (l && i <= 0)
        i = l->ksdBriefanreden.IDalsZahlZuIDalsText(text);
    return i > 0 ? QVariant(l->ksdBriefanreden.HoleBriefanredeZuID(i)) : QVariant(QStringLiteral("-"));
}

// Looks up the standard rate for the current year and the company's own country, so the result can
// change with the turn of the year. 0 means that the configuration is not loaded or no code above
// 0 was found.
int StandardMehrwertSteuerCode(db::FbTransaction *Transaktion)
{
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    if (!k || !k->MehrwertSteuerSaetze() || !k->FirmenAngaben())
        return 0;
    const int code = k->MehrwertSteuerSaetze()->HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(
        Transaktion, QDate::currentDate().year(), k->FirmenAngaben()->faLand);
    return code > 0 ? code : 0;
}

int StandardPreislisteZuPreistyp(TProduktPreistyp Preistyp) { return standardPreisliste(Preistyp); }

// ---- one column ---------------------------------------------------------------------------

void TVerarbeitungsVorgang::einfacheWertelisten(int Schritt, TImportDatenArt Art)
{
    const EinfacheZuordnung *e = einfache(Schritt);
    // A non-empty C implies that e is set, so the one test below covers both an unknown step and a
    // kind of data without a target column.
    const QString C = e ? zielSpalte(*e, Art) : QString();
    if (C.isEmpty())
        return;
    // The texts come from the column named like the target plus _STR, for example VATCODE_STR for
    // VATCODE. The lambda copies step and kind, so it does not depend on this call's variables.
    werteListen(ImportTabellenNamen(Art).ImportTabelle, C + QStringLiteral("_STR"), {}, QString::fromLatin1(e->tabelle),
                [Schritt, Art](const QString &text) { return vorschlag(Schritt, Art, text); });
}

void TVerarbeitungsVorgang::einfacheAnweisungen(int Schritt, TImportDatenArt Art, const TDatenZuordnungsoptionen &o)
{
    // The instructions of step n are kept at index n - 2, as the first step is 2. The list is
    // cleared before the early return, so that instructions from an earlier choice do not remain
    // when the step does not apply.
    auto &liste = vervZuordnungsanweisungen[size_t(Schritt - 2)];
    liste.clear();
    const EinfacheZuordnung *e = einfache(Schritt);
    const QString C = e ? zielSpalte(*e, Art) : QString();
    if (C.isEmpty())
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    const QString M = modusBedingung(Art, C);
    // Table and column names are put into the text, while values are bound to the question marks.
    // The texts read from the import therefore need no quoting.
    const QString setzen = QStringLiteral("update %1 set %2 = ? where ").arg(T, C);
    // The value for rows that no later instruction matches. It stays 0 for the steps not named
    // below, and for units when there are no lookup lists.
    int vorgabe = 0;
    if (Schritt == 10)
        vorgabe = 1;
    else if (Schritt == 17)
        vorgabe = StandardMehrwertSteuerCode(m_transaktion);
    else if (Schritt == 18)
        if (const ferolt::lookups::LookupLists *l = nachschlagelisten())
            vorgabe = qMax(0, int(l->ksdProduktEinheiten.StandardProduktEinheit().peID));
    // The default must come before the more specific instructions: run after them, it would
    // overwrite the mapped values.
    liste << anweisung(setzen + M, {vorgabe});
    // Stock keeping: not kept, negative stock allowed; both tested on the kept-stock column.
    if (Schritt == 19)
        liste << anweisung(QStringLiteral("update %1 set STORC_ALLOW_NEGATIVE_STOCK = ? where ").arg(T) + M, {-1});
    switch (o.dzoZuordnungsoption) {
    case dzoEingeleseneWerte: {
        memtable::MemTable *t = Zuordnungstabelle(QString::fromLatin1(e->tabelle));
        // The parameters follow the order of the question marks, target first, then source.
        // Example: a row with SOURCEVALUE "ab Werk" and TARGETVALUE 4 in step 6 sets
        // DELIVERY_CONDITIONID = 4 where DELIVERY_CONDITIONID_STR is "ab Werk" and the mode
        // condition holds.
        for (t->first(); !t->eof(); t->next())
            liste << anweisung(setzen + QStringLiteral("(%1_STR = ?) and ").arg(C) + M,
                               {t->field(QStringLiteral("TARGETVALUE")).asInteger(), t->field(QStringLiteral("SOURCEVALUE")).asString()});
        // The loop leaves the cursor behind the last row, so it is put back for whoever uses the
        // table next.
        t->first();
        break;
    }
    case dzoAndereFelder:
        // The range test protects the index Art - 1. The flag limits this option to steps 15, 16
        // and 19; for the other simple steps the default alone remains.
        if (e->andereFelder && Art >= idaKunden && Art <= idaWebshopBestellungen)
            andereFelderAnweisungen(liste, setzen, M, vervDublettenFelder[Art - 1], o);
        break;
    case dzoDirekteZuordnung:
        // If the chosen target is not a whole number, no instruction is added and the default
        // stands.
        if (const auto Z = ganzzahl(o.dzoZielWert))
            liste << anweisung(setzen + M, {*Z});
        break;
    default: break;
    }
}

// ---- exemption ----------------------------------------------------------------------------

bool TVerarbeitungsVorgang::UStBefreiungAlsNamensliste() const
{
    // Tag 1 on the table marks that its SOURCEVALUE holds contact names instead of exemption
    // reasons. ustBefreiungWertelisten sets it, and the instructions must use the same meaning to
    // compare with the right column.
    const memtable::MemTable *t = Zuordnungstabelle(QStringLiteral("UStBefreiungWertezuordnung"));
    return t && t->tag() == 1;
}

void TVerarbeitungsVorgang::ustBefreiungWertelisten(TImportDatenArt Art)
{
    if (!istKontakt(Art))
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    const QString werte = QStringLiteral("UStBefreiungWertezuordnung");
    memtable::MemTable *t = Zuordnungstabelle(werte);
    // No suggestions are made for exemptions, neither for reasons and names nor for countries.
    const auto keiner = [](const QString &) { return QVariant(); };
    // Once the tag is 1, a repeated call skips the reasons and goes straight to the names. On a
    // first call the reasons are read, and if that leaves the table empty, the names are read into
    // the same table and the tag is set.
    if (t->tag() != 1)
        werteListen(T, QStringLiteral("VATEXEMPTIONID_STR"), QStringLiteral("char_length(trim(VATEXEMPTIONID_STR)) > 0"), werte,
                    keiner);
    if (t->tag() == 1 || t->isEmpty()) {
        // No reasons were read: the user gives one per contact with a VAT number.
        werteListen(T, QStringLiteral("NAME1"), QStringLiteral("char_length(trim(TAXIDENTNO)) > 0"), werte, keiner);
        t->setTag(1);
    }
    // The country as read: the mapped country column is filled only by a later step.
    werteListen(T, QStringLiteral("MAIN_ADDRESS_COUNTRY_STR"), QStringLiteral("char_length(trim(MAIN_ADDRESS_COUNTRY_STR)) > 0"),
                QStringLiteral("UStBefreiungLaenderWertezuordnung"), keiner);
}

void TVerarbeitungsVorgang::ustBefreiungAnweisungen(TImportDatenArt Art, const TDatenZuordnungsoptionen &o)
{
    // Index 2 is step 4 minus 2. As in the simple steps, clearing comes before the test of the
    // kind.
    auto &liste = vervZuordnungsanweisungen[2];
    liste.clear();
    if (!istKontakt(Art))
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    const QString M = modusBedingung(Art, QStringLiteral("VATEXEMPTIONID"));
    const QString setzen = QStringLiteral("update %1 set VATEXEMPTIONID = ? where ").arg(T);
    // All rows under the mode condition first get 0, so contacts without a matching value end up
    // with no exemption ID.
    liste << anweisung(setzen + M, {0});
    // S must be the column from which the table's SOURCEVALUE was read, otherwise the comparison
    // finds no rows.
    const auto jeWert = [&](const QString &tabelle, const QString &S) {
        memtable::MemTable *t = Zuordnungstabelle(tabelle);
        for (t->first(); !t->eof(); t->next())
            liste << anweisung(setzen + QStringLiteral("(%1 = ?) and ").arg(S) + M,
                               {t->field(QStringLiteral("TARGETVALUE")).asInteger(), t->field(QStringLiteral("SOURCEVALUE")).asString()});
        t->first();
    };
    switch (o.dzoZuordnungsoption) {
    case dzoEingeleseneWerte:
        jeWert(QStringLiteral("UStBefreiungWertezuordnung"),
               UStBefreiungAlsNamensliste() ? QStringLiteral("NAME1") : QStringLiteral("VATEXEMPTIONID_STR"));
        break;
    // In this step the option means "by country": the second table is applied to the country text
    // as read, not to the mapped country.
    case dzoAndereFelder:
        jeWert(QStringLiteral("UStBefreiungLaenderWertezuordnung"), QStringLiteral("MAIN_ADDRESS_COUNTRY_STR"));
        break;
    case dzoDirekteZuordnung:
        if (const auto Z = ganzzahl(o.dzoZielWert))
            liste << anweisung(setzen + M, {*Z});
        break;
    default: break;
    }
}

// ---- price lists --------------------------------------------------------------------------

void TVerarbeitungsVorgang::preislistenWertelisten(TImportDatenArt Art)
{
    // Builds a suggestion function bound to one price type, so a label is searched among sale
    // lists or among purchase lists. Both returns have the type QVariant, which the compiler needs
    // to deduce the inner lambda's result.
    const auto mitTyp = [](TProduktPreistyp typ) {
        return [typ](const QString &text) {
            const ferolt::lookups::LookupLists *l = nachschlagelisten();
            if (!l)
                return QVariant();
            std::int32_t i = l->ksdPreislisten.IDZuBezeichnungUndPreisTyp(text, typ);
            if (i <= 0)
                i = l->ksdPreislisten.IDalsZahlZuIDalsTextUndPreisTyp(text, typ);
            return id(i);
        };
    };
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    // Products carry five sale and five purchase columns. The number is padded to two digits, so
    // nn = 3 gives SALEPRICE_PRICELISTID_STR_03. The five columns of a kind share one mapping
    // table, so a text gets the same target in whichever of them it occurs.
    if (Art == idaProdukte) {
        QList<TWerteListe> listen;
        for (int nn = 1; nn <= 5; ++nn)
            listen << TWerteListe{QStringLiteral("SALEPRICE_PRICELISTID_STR_%1").arg(nn, 2, 10, QLatin1Char('0')), {},
                                  QStringLiteral("PreislistenWertezuordnung"), mitTyp(pptVerkaufspreise)};
        for (int nn = 1; nn <= 5; ++nn)
            listen << TWerteListe{QStringLiteral("PURCHPRICE_PRICELISTID_STR_%1").arg(nn, 2, 10, QLatin1Char('0')), {},
                                  QStringLiteral("PreislistenWertezuordnung2"), mitTyp(pptEinkaufspreise)};
        werteListen(T, listen);
        return;
    }
    // Contacts and price rows have a single column. Whether sale or purchase lists are searched
    // follows from the kind of data.
    if (istKontakt(Art) || Art == idaEKPreise || Art == idaVKPreise)
        werteListen(T, QStringLiteral("PRICELISTID_STR"), {}, QStringLiteral("PreislistenWertezuordnung"),
                    mitTyp(ImportDatenArtZuProduktPreistyp(Art)));
}

void TVerarbeitungsVorgang::preislistenAnweisungen(TImportDatenArt Art, const TDatenZuordnungsoptionen &o)
{
    // Index 7 belongs to step 9.
    auto &liste = vervZuordnungsanweisungen[7];
    liste.clear();
    if (!istKontakt(Art) && Art != idaProdukte && Art != idaEKPreise && Art != idaVKPreise)
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    // Adds the instructions for one target column C with its text column S: the default first,
    // then the mapped values or the direct target. Other options leave the default alone.
    const auto spalteMitQuelle = [&](const QString &C, const QString &S, TProduktPreistyp typ, const QString &tabelle,
                                     const QString &direkt) {
        const QString M = Art == idaProdukte ? QStringLiteral("(IMPORT_MODE <> 4)") : modusBedingung(Art, C);
        const QString setzen = QStringLiteral("update %1 set %2 = ? where ").arg(T, C);
        // This can be 0 if no price list was found; WertezuordnungKomplett treats a 0 in the
        // mapping table as still open.
        liste << anweisung(setzen + M, {standardPreisliste(typ)});
        if (o.dzoZuordnungsoption == dzoEingeleseneWerte) {
            memtable::MemTable *t = Zuordnungstabelle(tabelle);
            for (t->first(); !t->eof(); t->next())
                liste << anweisung(setzen + QStringLiteral("(%1 = ?) and ").arg(S) + M,
                                   {t->field(QStringLiteral("TARGETVALUE")).asInteger(), t->field(QStringLiteral("SOURCEVALUE")).asString()});
            t->first();
        } else if (o.dzoZuordnungsoption == dzoDirekteZuordnung) {
            if (const auto Z = ganzzahl(direkt))
                liste << anweisung(setzen + M, {*Z});
        }
    };
    if (Art != idaProdukte) {
        spalteMitQuelle(QStringLiteral("PRICELISTID"), QStringLiteral("PRICELISTID_STR"), ImportDatenArtZuProduktPreistyp(Art),
                        QStringLiteral("PreislistenWertezuordnung"), o.dzoZielWert);
        return;
    }
    // Sale columns take their direct target from dzoZielWert, purchase columns below take theirs
    // from dzoZielWertSonst, as a product needs one list of each type.
    for (int nn = 1; nn <= 5; ++nn) {
        const QString n = QStringLiteral("%1").arg(nn, 2, 10, QLatin1Char('0'));
        spalteMitQuelle(QStringLiteral("SALEPRICE_PRICELISTID_") + n, QStringLiteral("SALEPRICE_PRICELISTID_STR_") + n,
                        pptVerkaufspreise, QStringLiteral("PreislistenWertezuordnung"), o.dzoZielWert);
    }
    for (int nn = 1; nn <= 5; ++nn) {
        const QString n = QStringLiteral("%1").arg(nn, 2, 10, QLatin1Char('0'));
        spalteMitQuelle(QStringLiteral("PURCHPRICE_PRICELISTID_") + n, QStringLiteral("PURCHPRICE_PRICELISTID_STR_") + n,
                        pptEinkaufspreise, QStringLiteral("PreislistenWertezuordnung2"), o.dzoZielWertSonst);
    }
}

// ---- person slots of letter salutations, titles and genders -------------------------------

void TVerarbeitungsVorgang::personenTextWertelisten(int Schritt, TImportDatenArt Art)
{
    if (!istKontakt(Art) && Art != idaAnsprechpartner)
        return;
    // The result type is stated because the branches return different forms. Genders (14) get no
    // suggestion.
    const std::function<QVariant(const QString &)> vorschlagen = [Schritt](const QString &text) -> QVariant {
        if (Schritt == 12)
            return briefanredeVorschlag(text);
        const ferolt::lookups::LookupLists *l = nachschlagelisten();
        if (Schritt != 13 || !l)
            return {};
        std::int32_t i = l->ksdTitel.IDZuBezeichnung(text);
        if (i <= 0)
            i = l->ksdTitel.IDalsZahlZuIDalsText(text);
        // The title is suggested as text, like the salutation. If the import holds "7" and the
        // list accepts it as an ID, the suggestion is the label of entry 7.
        return i > 0 ? QVariant(l->ksdTitel.BezeichnungZuID(i)) : QVariant();
    };
    const QStringList tabellen = Zuordnungstabellennamen(Schritt);
    const int anzahl = Art == idaAnsprechpartner ? 1 : 3;
    QList<TWerteListe> listen;
    // Column and table are paired by the same index. Persons use slot 0 alone, and so the table of
    // the main contact person.
    for (int i = 0; i < anzahl; ++i)
        listen << TWerteListe{personenSpalte(Schritt, Art, i) + QStringLiteral("_STR"), {}, tabellen[i], vorschlagen};
    werteListen(ImportTabellenNamen(Art).ImportTabelle, listen);
}

void TVerarbeitungsVorgang::personenTextAnweisungen(int Schritt, TImportDatenArt Art)
{
    auto &liste = vervZuordnungsanweisungen[size_t(Schritt - 2)];
    liste.clear();
    if (!istKontakt(Art) && Art != idaAnsprechpartner)
        return;
    const QString T = ImportTabellenNamen(Art).ImportTabelle;
    const int anzahl = Art == idaAnsprechpartner ? 1 : 3;
    // Titles are first set to null, so a text without a mapping leaves no title behind. Steps 12
    // and 14 have no such default, and their unmatched rows keep what the column holds.
    if (Schritt == 13)
        for (int i = 0; i < anzahl; ++i) {
            const QString C = personenSpalte(Schritt, Art, i);
            liste << anweisung(QStringLiteral("update %1 set %2 = ? where ").arg(T, C) + modusBedingung(Art, C), {QVariant()});
        }
    const QStringList tabellen = Zuordnungstabellennamen(Schritt);
    for (int i = 0; i < anzahl; ++i) {
        const QString C = personenSpalte(Schritt, Art, i);
        const QString M = modusBedingung(Art, C);
        memtable::MemTable *t = Zuordnungstabelle(tabellen[i]);
        for (t->first(); !t->eof(); t->next()) {
            // The value is kept as a QVariant, since salutations and titles are written as text
            // and a missing target can stay null.
            QVariant ziel = t->field(QStringLiteral("TARGETVALUE")).value();
            // The gender list keeps the number as text.
            if (Schritt == 14) {
                const auto zahl = ganzzahl(ziel.toString());
                // A gender row whose target gives no number produces no instruction, so its
                // persons are left unchanged.
                if (!zahl)
                    continue;
                ziel = *zahl;
            }
            // %2 occurs twice and arg fills both places, giving for example TITLE and TITLE_STR. M
            // is appended afterwards, so its text is not searched for place markers.
            liste << anweisung(QStringLiteral("update %1 set %2 = ? where (%2_STR = ?) and ").arg(T, C) + M,
                               {ziel, t->field(QStringLiteral("SOURCEVALUE")).asString()});
        }
        t->first();
    }
}

// ---- by step number -----------------------------------------------------------------------

QStringList TVerarbeitungsVorgang::Zuordnungstabellennamen(int Schritt)
{
    // The order of the returned names is part of the contract: callers pick a table by position,
    // such as reasons before countries in step 4 and sale before purchase in step 9.
    if (const EinfacheZuordnung *e = einfache(Schritt))
        return {QString::fromLatin1(e->tabelle)};
    switch (Schritt) {
    case 2: return {QStringLiteral("ArtTypWertezuordnung")};
    case 4: return {QStringLiteral("UStBefreiungWertezuordnung"), QStringLiteral("UStBefreiungLaenderWertezuordnung")};
    case 5: return LaenderTabellen;
    case 8: return {QStringLiteral("KontaktBriefanredenWertezuordnung")};
    case 9: return {QStringLiteral("PreislistenWertezuordnung"), QStringLiteral("PreislistenWertezuordnung2")};
    case 11: return AnredenTabellen;
    case 12: return namen(BriefanredenTabellen);
    case 13: return namen(TitelTabellen);
    case 14: return namen(GeschlechtTabellen);
    default: return {};
    }
}

void TVerarbeitungsVorgang::WertelistenErstellen(int Schritt, TImportDatenArt Art)
{
    switch (Schritt) {
    case 2: ArtTypWertelistenErstellen(Art); break;
    case 4: ustBefreiungWertelisten(Art); break;
    case 5: LaenderWertelistenErstellen(Art); break;
    case 8: KontaktBriefanredenWertelistenErstellen(Art); break;
    case 9: preislistenWertelisten(Art); break;
    case 11: AnsprechpartnerAnredenWertelistenErstellen(Art); break;
    case 12:
    case 13:
    case 14: personenTextWertelisten(Schritt, Art); break;
    // A step number that is not known ends here without effect, because einfacheWertelisten finds
    // no entry for it.
    default: einfacheWertelisten(Schritt, Art); break;
    }
}

// The meaning of Argument depends on the step: 1 or 2 selects the table in step 4, an address type
// in step 5, a person type in step 11 and slot 1 to 3 in steps 12 to 14. The simple steps ignore
// it. In steps 4 and 12 to 14 a number out of range counts as complete.
bool TVerarbeitungsVorgang::WertezuordnungKomplett(int Schritt, TImportDatenArt Art, int Argument)
{
    const QStringList tabellen = Zuordnungstabellennamen(Schritt);
    if (tabellen.isEmpty())
        return true;
    const QString offen = QStringLiteral("TARGETVALUE is null");
    switch (Schritt) {
    case 2: return ArtTypWertezuordnungKomplett(Art);
    case 4: return Argument < 1 || Argument > 2 || ohneZeile(tabellen[Argument - 1], offen);
    case 5: return LaenderWertezuordnungKomplett(Art, TAnschriftTyp(Argument));
    case 8: return KontaktBriefanredenWertezuordnungKomplett(Art);
    case 9: {
        // A 0 counts as open too, since it is the value for "no price list".
        const QString leer = QStringLiteral("(TARGETVALUE is null) or (TARGETVALUE = 0)");
        return ohneZeile(tabellen[0], leer) && ohneZeile(tabellen[1], leer);
    }
    case 11: return AnsprechpartnerAnredenWertezuordnungKomplett(Art, TAnsprechpartnerTyp(Argument));
    case 12:
    case 13:
    case 14:
        if (Argument < 1 || Argument > 3)
            return true;
        // Open salutations are marked by "-" and not by null, as briefanredeVorschlag supplies it.
        // Titles and genders are open when the target is null.
        return ohneZeile(tabellen[Argument - 1], Schritt == 12 ? QStringLiteral("TARGETVALUE = '-'") : offen);
    default: return ohneZeile(tabellen[0], offen);
    }
}

// Steps 5 and 11 to 14 do not receive the options; for 12 to 14 the instructions come from the
// mapping tables in every case.
void TVerarbeitungsVorgang::WertezuordnungsoptionenVerarbeiten(int Schritt, TImportDatenArt Art, const TDatenZuordnungsoptionen &o)
{
    switch (Schritt) {
    case 2: ArtTypWertezuordnungsoptionenVerarbeiten(Art, o); break;
    case 4: ustBefreiungAnweisungen(Art, o); break;
    case 5: LaenderWertezuordnungsoptionenVerarbeiten(Art); break;
    case 8: KontaktBriefanredenWertezuordnungsoptionenVerarbeiten(Art, o); break;
    case 9: preislistenAnweisungen(Art, o); break;
    case 11: AnsprechpartnerAnredenWertezuordnungsoptionenVerarbeiten(Art); break;
    case 12:
    case 13:
    case 14: personenTextAnweisungen(Schritt, Art); break;
    default:
        // This test is needed before the call: einfacheAnweisungen uses Schritt - 2 as an index
        // before it looks up the step, so an unknown number such as 1 would reach outside the
        // instruction lists.
        if (einfache(Schritt))
            einfacheAnweisungen(Schritt, Art, o);
        break;
    }
}

void TVerarbeitungsVorgang::ZuordnungenAngleichen(int Schritt, int AusgangsSlot, const QString &QuellWert, const QString &ZielWert)
{
    const QStringList tabellen = Zuordnungstabellennamen(Schritt);
    // Limited to the steps whose three tables hold the same sort of value for different slots.
    // Steps 4 and 9 also have several tables, but with different contents, so their values must
    // not be matched to one another. AusgangsSlot counts from 1 and becomes a position from 0.
    if ((Schritt == 5 || (Schritt >= 11 && Schritt <= 14)) && AusgangsSlot >= 1 && AusgangsSlot <= 3)
        angleichen(tabellen, AusgangsSlot - 1, QuellWert, ZielWert);
}
