// What a template sees of the document print tables: the readable names of the dictionary for
// the fields, found through their origins, and the fields hidden from it (technical columns,
// values another pipeline prints, the language slots of every language but the template's).

#include "uUN_Vorgangsdruck.h"

#include "DruckTabelle.h"
#include "PipelineFelder.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/core/FeroltException.h"
#include "platform/report/DataPipeline.h"

namespace ferolt::reporting {

using namespace pipelinefelder;

// Replaces the in-memory dictionary with the rows of RB_FIELD, which AliasesInPipelineSetzen later
// searches without touching the database again. The cursor runs in the print transaction
// vdTransaktion.
void TVorgangsdruck::AliasesEinlesen()
{
    TempCursor c = detail::hauptdatenModul().HoleFreienTEMPCursor(vdTransaktion);
    c->sql() << QStringLiteral("select TABLE_NAME, FIELD_NAME, FIELD_ALIAS from RB_FIELD");
    c->open();
    // Leaving before the clear means that an empty table keeps the entries of an earlier read
    // instead of wiping them.
    if (c->eof())
        return;
    vdDataDictionaryEintraege.clear();
    // The running number i starts at 0 and follows the order of the rows, which the query leaves
    // open. Table and field names are trimmed because the lookup compares whole strings, so
    // trailing blanks would stop a match; the alias is stored just as it was read.
    for (int i = 0; !c->eof(); c->next(), ++i)
        vdDataDictionaryEintraege.append({i, c->field(QStringLiteral("TABLE_NAME")).asString().trimmed(),
                                          c->field(QStringLiteral("FIELD_NAME")).asString().trimmed(),
                                          c->field(QStringLiteral("FIELD_ALIAS")).asString()});
}

// Hands aliasesSetzen a lookup from table and field name to the readable name. AliasesEinlesen has
// to run first, since with an empty entry list every lookup ends in an empty string.
void TVorgangsdruck::AliasesInPipelineSetzen(report::DataPipeline *Pipeline) const
{
    // Without a data dictionary the pipeline keeps its field names as they are.
    if (!vdDataDictionary)
        return;
    // The search is linear and ignores case, so "rb_field" and "RB_FIELD" count as the same table.
    // If a pair of names occurs twice, the entry read first wins.
    aliasesSetzen(Pipeline, [this](const QString &tabelle, const QString &feld) {
        for (const TDataDictionaryEintrag &e : vdDataDictionaryEintraege)
            if (e.Tabellenname.compare(tabelle, Qt::CaseInsensitive) == 0 && e.Feldname.compare(feld, Qt::CaseInsensitive) == 0)
                return e.Feldalias;
        // An empty string is the answer for a pair that the dictionary does not know.
        return QString();
    });
}

namespace {

// Shared by the header data and the position data, which carry the same seven link texts. The
// entries are prefixes ending in _L, not full column names, and so belong in sprachRegeln rather
// than perListeAusblenden.
const QStringList VerknuepfungsTexte = {
    QStringLiteral("RELATED_OFFERNO_WITH_DATE_L"),    QStringLiteral("RELATED_ORDERNO_WITH_DATE_L"),
    QStringLiteral("RELATED_DELIVERYNO_WITH_DATE_L"), QStringLiteral("RELATED_INVOICENO_WITH_DATE_L"),
    QStringLiteral("RELATED_CREDITNO_WITH_DATE_L"),   QStringLiteral("RELATED_PURCH_ORDERNO_WITH_DATE_L"),
    QStringLiteral("RELATED_PRICEINQUIRNO_WITH_DATE_L")};

// Turns literals into a QStringList so that lists can be joined with +. QLatin1String reads one
// byte per character, so the names have to stay within Latin-1.
QStringList liste(std::initializer_list<const char *> namen)
{
    QStringList l;
    for (const char *n : namen)
        l << QLatin1String(n);
    return l;
}

// Applies the language rule to one prefix after the other, with the same template language for all
// of them.
void sprachRegeln(report::DataPipeline *p, const QStringList &praefixe, int sprache)
{
    for (const QString &praefix : praefixe)
        sprachRegel(p, praefix, sprache);
}

// Works in three steps: columns hidden for every kind of document, then texts shared by a group of
// kinds, then what the single kind adds. A kind outside 0 to 8 gets only the first step.
void kopfdatenFelder(report::DataPipeline *p, documents::TVorgangsArt art, int sprache)
{
    // The clerk, contact, person, address and conditions print from their own pipelines.
    perListeAusblenden(p, liste({"USERID", "USER_SALUTATION", "USER_TITLE", "USER_NAME1", "USER_NAME2"}));
    perListeAusblenden(p, liste({"CONTACTID", "CONTACT_KIND", "SALUTATION", "TITLE", "NAME1", "NAME2", "NAME3"}));
    perListeAusblenden(p, liste({"PERSONID", "PERSON_SALUTATION", "PERSON_TITLE", "PERSON_NAME1", "PERSON_NAME2"}));
    perListeAusblenden(p, liste({"ADDRESSID", "STREET", "COUNTRY", "ZIPCODE", "CITY"}));
    perListeAusblenden(p, liste({"DELIVERY_CONDITIONID"}));
    perListeAusblenden(p, liste({"PAYMENT_CONDITIONID"}));
    perListeAusblenden(p, liste({"FINANCIALACCOUNT_VAT0", "FINANCIALACCOUNT_VAT1", "FINANCIALACCOUNT_VAT2", "FINANCIALACCOUNT_VAT3",
                                 "FINANCIALACCOUNT_VAT4"}));
    perListeAusblenden(p, liste({"PAYMENTREASON1", "PAYMENTREASON2"}));
    // Kind 6 has a subject and a body in place of lead-in and lead-out texts. It must be tested
    // first, because it also lies in the range 0 to 8 of the next branch.
    if (art == 6) {
        sprachRegeln(p, liste({"SUBJECT_TEXT_L", "BODY_TEXT_L"}), sprache);
    } else if (art >= 0 && art <= 8) {
        // Five texts plus the seven link texts make twelve prefixes, for example for kind 3. The +
        // builds a new list and leaves VerknuepfungsTexte unchanged.
        sprachRegeln(p, liste({"LEADIN_TEXT_L", "LEADOUT_TEXT_L", "VAT_EXEMPTION_LEADIN_TEXT_L", "DELIVERY_CONDITION_TEXT_L",
                               "PAYMENT_CONDITION_TEXT_L"}) + VerknuepfungsTexte,
                     sprache);
        perListeAusblenden(p, liste({"GROSSPROFIT_FC", "GROSSPROFIT_LC", "BANKCODE", "BANKINGDATE", "BANKING_ACCOUNTNO",
                                     "BANKING_ACCOUNTOWNER", "BANKNAME", "SALUTATORY_ADDRESS"}));
    }
    // Only kinds 4 and 5 hide the trade discount; for the other kinds this list stays without
    // effect.
    const QStringList rabatt = liste({"TRADE_DISCOUNT_AMOUNT_FC", "TRADE_DISCOUNT_AMOUNT_LC", "TRADE_DISCOUNT_DAYS", "TRADE_DISCOUNT_PERCENTAGE"});
    switch (art) {
    case 0:
        sprachRegeln(p, liste({"OFFER_STATE_LABEL_L", "OFFER_CATEGORY_LABEL_L"}), sprache);
        perListeAusblenden(p, liste({"ALWAYS_VALID"}));
        break;
    case 1:
        sprachRegeln(p, liste({"ORDER_STATE_LABEL_L", "ORDER_CATEGORY_LABEL_L"}), sprache);
        perListeAusblenden(p, liste({"ALWAYS_VALID"}));
        break;
    case 2:
        sprachRegeln(p, liste({"DELIVERY_STATE_LABEL_L", "DELIVERY_CATEGORY_LABEL_L"}), sprache);
        perListeAusblenden(p, liste({"ALWAYS_VALID"}));
        break;
    case 3:
        sprachRegeln(p, liste({"INVOICE_CATEGORY_LABEL_L"}), sprache);
        perListeAusblenden(p, liste({"INVOICE_STATE", "PAYMENT_STATE"}));
        break;
    case 4:
        sprachRegeln(p, liste({"CREDIT_CATEGORY_LABEL_L"}), sprache);
        // Kind 4 hides seven fields here, three of its own and the four discount fields.
        perListeAusblenden(p, liste({"PAYMENT_STATE", "TOTALGROSS_TRADE_REDUCED_FC", "TOTALGROSS_TRADE_REDUCED_LC"}) + rabatt);
        break;
    case 5:
        sprachRegeln(p, liste({"DUNNING_NAME_L"}), sprache);
        perListeAusblenden(p, rabatt + liste({"PAYDAYS"}));
        break;
    case 6:
        sprachRegeln(p, liste({"LETTER_STATE_LABEL_L", "LETTER_CATEGORY_LABEL_L"}), sprache);
        perListeAusblenden(p, liste({"ALWAYS_VALID"}));
        break;
    case 7:
        sprachRegeln(p, liste({"PURCHASE_ORDER_CATEGORY_LABEL_L"}), sprache);
        perListeAusblenden(p, liste({"PURCHASE_ORDER_STATE", "PURCHASE_ORDER_DELIVERYSTATE"}));
        break;
    case 8:
        sprachRegeln(p, liste({"PRICEINQUIRY_STATE_LABEL_L", "PRICEINQUIRY_CATEGORY_LABEL_L"}), sprache);
        perListeAusblenden(p, liste({"ALWAYS_VALID"}));
        break;
    default: break;
    }
}

// Puts the prefix before each name and keeps the order, so "DEFAULT_FOR_" with "OFFERS" gives
// DEFAULT_FOR_OFFERS. The parts must add up to the exact column name, including any underscore
// between them.
QStringList mitArten(const char *praefix, std::initializer_list<const char *> arten)
{
    QStringList l;
    for (const char *a : arten)
        l << QLatin1String(praefix) + QLatin1String(a);
    return l;
}

// Hides the settings of the print template in layers: thirteen fields for every kind, four more
// for kind 6 and eighteen more for kinds 5 and 6. Kind 6 therefore reaches 35 fields and kind 5
// reaches 31.
void druckvorlagenFelder(report::DataPipeline *p, documents::TVorgangsArt art)
{
    perListeAusblenden(p, liste({"KIND", "FINALIZED", "FILENAME", "TEMPLATE_NAME", "TEMPLATE_VERSION", "TEMPLATE_GROUPID",
                                 "PROGRAM_VERSION", "SHOW_EMPLOYEE", "SHOW_SIGNATURE", "SHOW_RELATED_INSTANCES_COMPLETE",
                                 "SHOW_RELATED_INSTANCES_POSITION", "IS_SYSTEM", "DELETED"}));
    if (art == 6)
        perListeAusblenden(p, liste({"CURRENCY_KIND", "SHOW_CURRENCY_IN_DISPLAYFORMAT", "SHOW_PRICES", "SHOW_RUNNING_TOTAL"}));
    if (art == 5 || art == 6) {
        // With auto, the braces become a std::initializer_list, which can be passed to mitArten
        // and also walked in the loop below. Each name yields two fields, such as
        // SHOW_RELATED_OFFERS and SHOW_RELATED_OFFERS_POS.
        const auto verknuepft = {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "CREDITS", "PRICE_INQUIRIES", "PURCH_ORDERS"};
        QStringList l = liste({"SHOW_PRODUCT_PICTURE", "SHOW_COLUMN_POSITION", "SHOW_COLUMN_UNIT", "SHOW_COLUMN_PRODUCTNO"});
        l += mitArten("SHOW_RELATED_", verknuepft);
        for (const char *a : verknuepft)
            l << QStringLiteral("SHOW_RELATED_%1_POS").arg(QLatin1String(a));
        perListeAusblenden(p, l);
    }
}

} // namespace

// Picks the hiding rules by the kind of data the pipeline carries. Most cases first apply the
// standard rule and then their own lists; only header and template data also depend on the kind of
// document.
void TVorgangsdruck::SichtbarkeitDerPipelineFelderSetzen(report::DataPipeline *Pipeline, TReportDatenArt DatenArt) const
{
    // The fields must already exist when this runs; a null pipeline or one without fields is left
    // alone.
    if (!Pipeline || Pipeline->allFields().isEmpty())
        return;
    const int sprache = Vorlagensprache();
    const documents::TVorgangsArt art = vdAktuelleVorgangsArt;
    switch (DatenArt) {
    case rdaHauptDaten:
        StandardFelderAusblenden(Pipeline);
        kopfdatenFelder(Pipeline, art, sprache);
        break;
    case rdaPositionsDaten:
        StandardFelderAusblenden(Pipeline);
        sprachRegeln(Pipeline,
                     liste({"ENTITYCODE_LABEL_L", "PRODUCT_DESCRIPTION_L", "PRODUCTCATEGORY_LABEL_L", "PRODUCT_BRIEF_DESCRIPTION_L"})
                         + VerknuepfungsTexte,
                     sprache);
        perListeAusblenden(Pipeline, liste({"POSNO_USER_EDITED", "TOTALGROSS_PROFIT_FC", "TOTALGROSS_PROFIT_LC", "PURCHASEPRICE_FC",
                                            "PURCHASEPRICE_LC", "VOLUMESINGLE", "INPUTAMOUNT"}));
        break;
    case rdaSachbearbeiterDaten:
        StandardFelderAusblenden(Pipeline);
        // The clerk's record also holds login columns such as USERPASSWORD, and this list hides
        // them from the template.
        perListeAusblenden(Pipeline, liste({"USERNAME", "USERPASSWORD", "USERKEY", "USERCODE", "USERGROUPID", "HIDDEN"}));
        break;
    case rdaZahlungsartDaten:
        StandardFelderAusblenden(Pipeline);
        perListeAusblenden(Pipeline, mitArten("DEFAULT_FOR_", {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "DUNNINGS", "CREDITS",
                                                              "PRICE_INQUIRIES", "PURCHASE_ORDERS"})
                                         + liste({"BANKING_ACCOUNT_TYPE", "PAYMENT_SOURCEID"}));
        // One label and eight texts give nine prefixes. The language marker _L sits in the second
        // part, so "TEXT_" and "OFFERS_L" become TEXT_OFFERS_L.
        sprachRegeln(Pipeline,
                     liste({"LABEL_L"}) + mitArten("TEXT_", {"OFFERS_L", "ORDERS_L", "DELIVERIES_L", "INVOICES_L", "DUNNINGS_L",
                                                            "CREDITS_L", "PRICE_INQUIRIES_L", "PURCHASE_ORDERS_L"}),
                     sprache);
        break;
    case rdaLieferartDaten:
        StandardFelderAusblenden(Pipeline);
        // Delivery conditions know six kinds of document, without the dunnings and credits that
        // payment conditions have.
        perListeAusblenden(Pipeline, mitArten("DEFAULT_FOR_", {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "PRICE_INQUIRIES",
                                                              "PURCHASE_ORDERS"}));
        sprachRegeln(Pipeline,
                     liste({"LABEL_L"}) + mitArten("TEXT_", {"OFFERS_L", "ORDERS_L", "DELIVERIES_L", "INVOICES_L", "PRICE_INQUIRIES_L",
                                                            "PURCHASE_ORDERS_L"}),
                     sprache);
        break;
    case rdaAnschriftsDaten:
        StandardFelderAusblenden(Pipeline);
        perListeAusblenden(Pipeline, liste({"CONTACTID", "PERSONID", "ADDRESSFORMATID"}));
        break;
    case rdaAnsprechpartnerDaten:
        StandardFelderAusblenden(Pipeline);
        perListeAusblenden(Pipeline, liste({"AUTOCREATED", "CONTACTID", "SALUTATORY_ADDRESS"}));
        break;
    case rdaKontaktDaten:
        StandardFelderAusblenden(Pipeline);
        // The contact columns shorten two kinds to PRI_INQUIR and PURCH_ORD, so the name lists of
        // the payment and delivery cases cannot be reused here. Payment has eight such columns and
        // delivery six.
        perListeAusblenden(Pipeline,
                           liste({"PRICELISTID", "DIFFERING_PAYMENT_CONDITIONS"})
                               + mitArten("PAYMENT_CONDITIONID_", {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "DUNNINGS", "CREDITS",
                                                                   "PRI_INQUIR", "PURCH_ORD"})
                               + liste({"DIFFERING_DELIVERY_CONDITIONS"})
                               + mitArten("DELIVERY_CONDITIONID_", {"OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "PRI_INQUIR", "PURCH_ORD"})
                               + liste({"BANKING_ACCOUNTID", "MAIN_ADDRESSID", "MAIN_PERSONID", "DEL_ADDRESSID", "DEL_PERSONID",
                                        "INV_ADDRESSID", "INV_PERSONID", "MARKETING_ADDRESSID", "MARKETING_PERSONID", "ARCHIV",
                                        "TEMPLATE_LANGUAGE", "SALUTATORY_ADDRESS"}));
        sprachRegel(Pipeline, QStringLiteral("CONTACT_CATEGORY_LABEL_L"), sprache);
        break;
    case rdaDatenDerVorgangdsDruckvorlage:
        StandardFelderAusblenden(Pipeline);
        druckvorlagenFelder(Pipeline, art);
        break;
    case rdaGeleisteteZahlungen:
        StandardFelderAusblenden(Pipeline);
        perListeAusblenden(Pipeline, liste({"BALANCE_CLEARED", "CLEARED_BALANCE_DATE", "CLEARED_BALANCE_ID"}));
        break;
    // Other kinds of data stay fully visible, since not even the standard rule is applied to them.
    default: break;
    }
}

} // namespace ferolt::reporting
