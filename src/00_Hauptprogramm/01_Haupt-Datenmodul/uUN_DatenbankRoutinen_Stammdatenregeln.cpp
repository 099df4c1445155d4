/*
 * Guards three kinds of rules for master data rows: a text or duration occurs once, one row per
 * scope carries the default flag, and a row still referred to elsewhere is reported as in use. The
 * public functions mostly choose table, column and scope and hand these to a few helpers, which
 * take their queries from abfrage and so run in the caller's transaction or, without one, in that
 * of the active database. Nothing here commits. The uniqueness tests mostly turn an exception into
 * "not unique", while the default and in-use functions let it through to the caller. The default
 * functions come in pairs, a test and a reset, which must be given the same scope to speak about
 * the same rows.
 */
#include "uUN_DatenbankRoutinen_Stammdatenregeln.h"

#include "AsciiCase.h"
#include "uUN_DatenbankRoutinen.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"

#include <QList>
#include <QPair>
#include <initializer_list>
#include <memory>
#include <utility>

namespace {

using Params = QList<QPair<QString, int>>;

// Creates the query for the helpers below and hands its ownership to the caller. It throws rather
// than returning null, so the callers use the result without a check. A null transaction means the
// one belonging to the active database; work done with it is not part of a transaction the caller
// holds.
std::unique_ptr<db::FbQuery> abfrage(FbTransaction *t)
{
    TGlobal *g = Global();
    // The chain stops at the first null, so a call made before the global object or its database
    // module exists ends in the exception below and not in a null access.
    const TDatenbank *a = g && g->glDatenbanken ? g->glDatenbanken->dbAktiveDatenbank.get() : nullptr;
    if (!a || !a->IstVerbunden())
        throw FeroltException(QStringLiteral("Es ist keine Datenbank verbunden."));
    return std::make_unique<db::FbQuery>(a->dbIB_Connection, t ? t : a->dbIB_Transaction);
}

// Every name in the list needs its placeholder in the statement, so the SQL text must be complete
// before this is called. The values are integers only; texts are compared in the program or set
// directly on the query.
void binden(db::FbQuery &q, const Params &params)
{
    for (const auto &p : params)
        q.param(p.first).setInteger(p.second);
}

// Both sides of a text comparison pass through here, so surrounding blanks and the case handled by
// asciiUpper make no difference: " net " and "NET" count as the same text.
QString vergleichsText(const QString &s)
{
    return asciiUpper(s.trimmed());
}

// Builds the name of the label column for a language, padded with a zero to two digits: 1 gives
// LABEL_L01, 12 gives LABEL_L12. The table must have a column for the language number passed in.
QString sprachSpalte(std::int8_t sprache)
{
    return QStringLiteral("LABEL_L%1").arg(int(sprache), 2, 10, QLatin1Char('0'));
}

// Walks the rows for one whose text equals the given one; with `eigeneAusgeschlossen` the
// statement already leaves out the own row, else rows with the given ID do not count.
bool textEindeutig(FbTransaction *t, const QStringList &zeilen, const Params &params, const QString &spalte,
                   const QString &text, int id, bool eigeneAusgeschlossen, bool fehlerWeitergeben)
{
    try {
        auto q = abfrage(t);
        // The parts become the lines of one statement. They must select the column named by
        // spalte, and also ID unless the statement already leaves out the own row.
        for (const QString &z : zeilen)
            q->sql() << z;
        binden(*q, params);
        q->open();
        // The comparison happens here and not in the where clause, so trimming and case folding
        // follow vergleichsText on both sides. The price is that the rows in scope are read one by
        // one until a match turns up.
        const QString gesucht = vergleichsText(text);
        for (q->first(); !q->eof(); q->next()) {
            // The ID test keeps a row from clashing with itself when it is saved unchanged: with
            // id 5, a match in row 5 is passed over, a match in row 8 ends the search. A blank
            // text gets no special treatment and clashes with another row whose text is blank.
            if (vergleichsText(q->field(spalte).asString()) == gesucht
                && (eigeneAusgeschlossen || q->field(QStringLiteral("ID")).asInteger() != id))
                return false;
        }
        return true;
    } catch (const std::exception &) {
        // Rethrows the same exception, so a caller that asked for it can tell a failed query from
        // a real duplicate.
        if (fehlerWeitergeben)
            throw;
        // Without that request a failed query counts as "not unique": an entry is not reported as
        // free when the rows could not be read.
        return false;
    }
}

// Variant for tables with one label column per language. Only the column of the given language is
// compared, so the same text may stand in another language of another row. A caller that narrows
// the scope passes its own where line together with the matching parameters.
bool labelEindeutig(FbTransaction *t, const char *tabelle, int id, const QString &text, std::int8_t sprache,
                    const QString &where = QStringLiteral("where (ID > 0)"), const Params &params = {},
                    bool fehlerWeitergeben = false)
{
    // The alias NAME gives the language column a fixed name, so textEindeutig can read it whatever
    // the language is.
    return textEindeutig(t,
                         {QStringLiteral("select ID, %1 as NAME").arg(sprachSpalte(sprache)),
                          QStringLiteral("from ") + QLatin1String(tabelle), where},
                         params, QStringLiteral("NAME"), text, id, false, fehlerWeitergeben);
}

// Same pattern as textEindeutig, but for the number in DURATION: exact comparison, own row
// ignored, false when an exception occurs. Rows with an ID of 0 or below take no part, so a
// duration used there is still free.
bool dauerEindeutig(FbTransaction *t, const char *tabelle, int id, std::int16_t dauer)
{
    try {
        auto q = abfrage(t);
        q->sql() << QStringLiteral("select ID, DURATION") << QStringLiteral("from ") + QLatin1String(tabelle)
                 << QStringLiteral("where (ID > 0)");
        q->open();
        for (q->first(); !q->eof(); q->next())
            if (q->field(QStringLiteral("DURATION")).asInteger() == int(dauer)
                && q->field(QStringLiteral("ID")).asInteger() != id)
                return false;
        return true;
    } catch (const std::exception &) {
        return false;
    }
}

// The default test and reset share their where line.
bool andererStandard(FbTransaction *t, const char *tabelle, const QString &spalte, int id,
                     const QString &bereich = QString(), const Params &params = {}, const QString &zusatzZeile = QString())
{
    // No exception is caught here. A caller therefore never mistakes a failed query for "there is
    // no other default", which false means.
    auto q = abfrage(t);
    // The flag is stored as -1 for yes and 0 for no, so the test is for -1 and not for 1. bereich
    // continues the where line and has to begin with "and"; an empty one makes the whole table the
    // scope.
    q->sql() << QStringLiteral("select ID, ") + spalte << QStringLiteral("from ") + QLatin1String(tabelle)
             << QStringLiteral("where (ID <> :ID) and (%1 = -1)").arg(spalte) + bereich;
    if (!zusatzZeile.isEmpty())
        q->sql() << zusatzZeile;
    q->param(QStringLiteral("ID")).setInteger(id);
    binden(*q, params);
    q->open();
    // One row is enough for the answer, so none is fetched beyond what opening the query needs and
    // the selected columns are not read.
    return !q->eof();
}

bool standardZuruecksetzen(FbTransaction *t, const char *tabelle, const QString &spalte, int id,
                           const QString &bereich = QString(), const Params &params = {},
                           const QString &zusatzZeile = QString())
{
    // An old default open in another user's editor would be saved as the default again beside
    // the new one: nothing is reset, the holder is named, and the caller keeps its row no default.
    QString andere = QStringLiteral("(ID <> %1) and (%2 = -1)").arg(id).arg(spalte) + bereich + QLatin1Char(' ') + zusatzZeile;
    // The condition for the editor check is passed on as plain text without parameters, so the
    // placeholders are replaced by their numbers. For ID 7, column DEFAULT_LIST and price type 2
    // it reads "(ID <> 7) and (DEFAULT_LIST = -1) and (PRICETYPE = 2) ". This is a plain text
    // replacement: a parameter name must not be the beginning of another one in the same list.
    for (const auto &p : params)
        andere.replace(QLatin1Char(':') + p.first, QString::number(p.second));
    // This has to come before the update, since the condition looks for rows that still carry -1.
    // After the reset it would match nothing and a holder would go unnoticed.
    const QList<TFremdGehaltenerDatensatz> gehalten = DatensaetzeInFremdemEditor(t, QLatin1String(tabelle), andere);
    if (!gehalten.isEmpty()) {
        MeldungDatensaetzeInFremdemEditor(t, QLatin1String(tabelle), gehalten);
        return false;
    }
    // The update uses the same conditions as andererStandard, so it clears the rows that test
    // would find. The row with the given ID is left alone; setting its own flag is up to the
    // caller.
    auto q = abfrage(t);
    q->sql() << QStringLiteral("update ") + QLatin1String(tabelle) << QStringLiteral("set %1 = 0").arg(spalte)
             << QStringLiteral("where (ID <> :ID) and (%1 = -1)").arg(spalte) + bereich;
    if (!zusatzZeile.isEmpty())
        q->sql() << zusatzZeile;
    q->param(QStringLiteral("ID")).setInteger(id);
    binden(*q, params);
    q->execute();
    // True means that no foreign editor stood in the way, not that a row was changed. It is also
    // the result when there was no other default.
    return true;
}

// Column names shared by the category and state tables. Tables whose flag column is named
// differently, such as SUP_COUNTRIES with DEFAULT_COUNTRY, pass their own name.
const QString kStdKategorie = QStringLiteral("DEFAULT_CATEGORY");
const QString kStdStatus = QStringLiteral("DEFAULT_STATE");

} // namespace

// --- uniqueness

bool IstKontaktKategorieEindeutig(FbTransaction *t, int ID, const QString &b, std::int8_t s, int KontaktTyp)
{
    // The scope is one contact type: the same label may exist once in each type.
    return labelEindeutig(t, "SUP_CONTACT_CATEGORIES", ID, b, s,
                          QStringLiteral("where (ID > 0) and (CONTACTTYPE = :CONTACTTYPE)"),
                          {{QStringLiteral("CONTACTTYPE"), KontaktTyp}});
}

// Compares COUNTRY_L01 alone; the other language columns of a country do not count, which is why
// there is no language parameter.
bool IstLandEindeutig(FbTransaction *t, int ID, const QString &Name)
{
    return textEindeutig(t, {QStringLiteral("select ID, COUNTRY_L01 as NAME"), QStringLiteral("from SUP_COUNTRIES"),
                             QStringLiteral("where (ID > 0)")},
                         {}, QStringLiteral("NAME"), Name, ID, false, false);
}

bool IstLaenderKuerzelEindeutig(FbTransaction *t, int ID, const QString &Kuerzel, int Art)
{
    // Both code columns are selected and Art decides which one is compared: 3 means ALPHA_3, any
    // other value means ALPHA_2. A two-letter code is therefore never checked against the
    // three-letter ones.
    return textEindeutig(t, {QStringLiteral("select ID, ALPHA_2, ALPHA_3"), QStringLiteral("from SUP_COUNTRIES"),
                             QStringLiteral("where (ID > 0)")},
                         {}, Art == 3 ? QStringLiteral("ALPHA_3") : QStringLiteral("ALPHA_2"), Kuerzel, ID, false, false);
}

bool IstWaehrungsNameEindeutig(FbTransaction *t, int ID, const QString &Name)
{
    return textEindeutig(t, {QStringLiteral("select ID, CURRENCYNAME as NAME"), QStringLiteral("from SUP_CURRENCIES"),
                             QStringLiteral("where (ID > 0)")},
                         {}, QStringLiteral("NAME"), Name, ID, false, false);
}

bool IstWaehrungsCodeEindeutig(FbTransaction *t, int ID, const QString &Code)
{
    return textEindeutig(t, {QStringLiteral("select ID, CURRENCY_CODE as CODE"), QStringLiteral("from SUP_CURRENCIES"),
                             QStringLiteral("where (ID > 0)")},
                         {}, QStringLiteral("CODE"), Code, ID, false, false);
}

// Each use defines one public function, so name and parameter types have to agree with the
// declaration in the header. The test covers the whole table, rows above ID 0, in one language.
// Tables that need a narrower scope have a written-out function instead.
#define FEROLT_LABEL_EINDEUTIG(name, tabelle)                                                   \
    bool name(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache)        \
    {                                                                                            \
        return labelEindeutig(t, tabelle, ID, Bezeichnung, Sprache);                             \
    }
// Counterpart for state tables, where two states must not share the same duration. There is no
// language parameter because the number is the same for all of them.
#define FEROLT_DAUER_EINDEUTIG(name, tabelle)                                                   \
    bool name(FbTransaction *t, int ID, std::int16_t Dauer) { return dauerEindeutig(t, tabelle, ID, Dauer); }

// Table names are fixed literals because the helpers put them into the SQL text, where a parameter
// cannot stand. The label test for SUP_DELIVERY_STATES is not in this list: it passes exceptions
// on and is written out below.
FEROLT_LABEL_EINDEUTIG(IstLieferkonditionEindeutig, "SUP_DELIVERY_CONDITIONS")
FEROLT_LABEL_EINDEUTIG(IstAuftragsKategorieEindeutig, "SUP_ORDER_CATEGORIES")
FEROLT_LABEL_EINDEUTIG(IstAuftragsStatusEindeutig, "SUP_ORDER_STATES")
FEROLT_DAUER_EINDEUTIG(IstAuftragsStatusDauerEindeutig, "SUP_ORDER_STATES")
FEROLT_LABEL_EINDEUTIG(IstAngebotsKategorieEindeutig, "SUP_OFFER_CATEGORIES")
FEROLT_LABEL_EINDEUTIG(IstAngebotsStatusEindeutig, "SUP_OFFER_STATES")
FEROLT_DAUER_EINDEUTIG(IstAngebotsStatusDauerEindeutig, "SUP_OFFER_STATES")
FEROLT_LABEL_EINDEUTIG(IstBriefKategorieEindeutig, "SUP_LETTER_CATEGORIES")
FEROLT_LABEL_EINDEUTIG(IstBriefStatusEindeutig, "SUP_LETTER_STATES")
FEROLT_DAUER_EINDEUTIG(IstBriefStatusDauerEindeutig, "SUP_LETTER_STATES")
FEROLT_LABEL_EINDEUTIG(IstProduktKategorieEindeutig, "SUP_PRODUCT_CATEGORIES")
FEROLT_LABEL_EINDEUTIG(IstProduktEinheitEindeutig, "SUP_PRODUCT_ENTITIES")
FEROLT_LABEL_EINDEUTIG(IstAnredeEindeutig, "SUP_SALUTATIONS")
FEROLT_LABEL_EINDEUTIG(IstTitelEindeutig, "SUP_TITLES")
FEROLT_LABEL_EINDEUTIG(IstZahlungsBedingungEindeutig, "SUP_PAYMENT_CONDITIONS")
FEROLT_LABEL_EINDEUTIG(IstLieferscheinKategorieEindeutig, "SUP_DELIVERY_CATEGORIES")
FEROLT_LABEL_EINDEUTIG(IstRechnungsKategorieEindeutig, "SUP_INVOICE_CATEGORIES")
FEROLT_DAUER_EINDEUTIG(IstLieferscheinStatusDauerEindeutig, "SUP_DELIVERY_STATES")
FEROLT_LABEL_EINDEUTIG(IstGutschriftsKategorieEindeutig, "SUP_CREDIT_CATEGORIES")
FEROLT_LABEL_EINDEUTIG(IstBriefAnredeEindeutig, "SUP_SALUTATORY_ADDRESSES")
FEROLT_LABEL_EINDEUTIG(IstUmsatzsteuerBefreiungEindeutig, "SUP_VAT_EXEMPTION_REASONS")
FEROLT_LABEL_EINDEUTIG(IstPreisanfrageKategorieEindeutig, "SUP_PRICE_INQUIRY_CATEGORIES")
FEROLT_LABEL_EINDEUTIG(IstPreisanfrageStatusEindeutig, "SUP_PRICE_INQUIRY_STATES")
FEROLT_DAUER_EINDEUTIG(IstPreisanfrageStatusDauerEindeutig, "SUP_PRICE_INQUIRY_STATES")
FEROLT_LABEL_EINDEUTIG(IstBestellKategorieEindeutig, "SUP_PURCHASE_ORDER_CATEGORIES")
FEROLT_LABEL_EINDEUTIG(IstBestellStatusEindeutig, "SUP_PURCHASE_ORDER_STATES")

#undef FEROLT_LABEL_EINDEUTIG
#undef FEROLT_DAUER_EINDEUTIG

bool IstPreislisteEindeutig(FbTransaction *t, int PreisTyp, int ID, const QString &Bezeichnung)
{
    // A price list has a single LABEL without languages, so this goes to textEindeutig directly.
    // The name has to be unique within its price type only.
    return textEindeutig(t, {QStringLiteral("select ID, LABEL as NAME"), QStringLiteral("from SUP_PRICELISTS"),
                             QStringLiteral("where (ID > 0) and (PRICETYPE = :PRICETYPE)")},
                         {{QStringLiteral("PRICETYPE"), PreisTyp}}, QStringLiteral("NAME"), Bezeichnung, ID, false, false);
}

bool IstTextBausteinEindeutig(FbTransaction *t, int ID, int Art, const QString &Bezeichnung, std::int8_t Sprache)
{
    return labelEindeutig(t, "SUP_TEXT_TEMPLATES", ID, Bezeichnung, Sprache,
                          QStringLiteral("where (ID > 0) and (KIND = :KIND)"), {{QStringLiteral("KIND"), Art}});
}

bool IstDokumentenKategorieEindeutig(FbTransaction *t, const QString &Kategorie, int ID, int KategorieTyp)
{
    // Differs from its neighbours in two ways. The statement itself leaves out the own row, which
    // the first true tells the helper, and the second true passes exceptions on, so the caller has
    // to be ready for them. There is no lower limit on the ID, so rows at 0 and below count as
    // well.
    return textEindeutig(t, {QStringLiteral("select ID, CATEGORY"), QStringLiteral("from SUP_DOCUMENT_CATEGORIES"),
                             QStringLiteral("where (ID <> :ID) and (CATEGORY_TYPE = :CATEGORY_TYPE)")},
                         {{QStringLiteral("ID"), ID}, {QStringLiteral("CATEGORY_TYPE"), KategorieTyp}},
                         QStringLiteral("CATEGORY"), Kategorie, ID, true, true);
}

bool IstLieferscheinStatusEindeutig(FbTransaction *t, const QString &Bezeichnung, int ID, std::int8_t Sprache)
{
    // The where line and the empty parameters repeat the defaults of labelEindeutig; they are
    // spelled out only to reach the last argument, which passes exceptions on to the caller.
    return labelEindeutig(t, "SUP_DELIVERY_STATES", ID, Bezeichnung, Sprache, QStringLiteral("where (ID > 0)"), {}, true);
}

bool IstKalkulationsvorlageEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, std::int8_t Sprache,
                                     int KalkulationsTyp)
{
    return labelEindeutig(t, "SUP_CALCULATION_TEMPLATES", ID, Bezeichnung, Sprache,
                          QStringLiteral("where (ID > 0) and (CALCTYPE = :CALCTYPE)"),
                          {{QStringLiteral("CALCTYPE"), KalkulationsTyp}});
}

// A label must be unique among the accounts of one owner. A contact ID below 1 selects the
// accounts with KIND 1, a higher one those of that contact: 42 gives "and (CONTACTID = 42)". Two
// contacts may thus use the same label.
bool IstBankKontoBezeichnungEindeutig(FbTransaction *t, int ID, const QString &Bezeichnung, int KontaktID)
{
    // The contact ID is a number of the program, pasted as a number.
    const QString bereich = KontaktID < 1 ? QStringLiteral("and (KIND = 1)")
                                          : QStringLiteral("and (CONTACTID = ") + QString::number(KontaktID) + QLatin1Char(')');
    // The firm's first account has ID 1 (the generator starts at 0); only the rows below 1 are the program's.
    return textEindeutig(t, {QStringLiteral("select ID, LABEL as NAME"), QStringLiteral("from BAS_BANKINGACCOUNTS"),
                             QStringLiteral("where (ID > 0) and (ACCOUNT_TYPE in (1,2))"), bereich},
                         {}, QStringLiteral("NAME"), Bezeichnung, ID, false, false);
}

bool IstMandatsReferenzEindeutig(FbTransaction *t, int ID, const QString &MandatsReferenz)
{
    // The own row is already left out by the where clause, hence the true for
    // eigeneAusgeschlossen. The search spans the mandates of all contacts, so a reference used for
    // one contact is taken for the others too.
    return textEindeutig(t, {QStringLiteral("select ID, MANDATE_REFERENCE as NAME"),
                             QStringLiteral("from BAS_CONTACT_BANKING_MANDATES"), QStringLiteral("where (ID > 0) and (ID <> :ID)")},
                         {{QStringLiteral("ID"), ID}}, QStringLiteral("NAME"), MandatsReferenz, ID, true, false);
}

// --- one default

bool AndereStandardsZuruecksetzen(FbTransaction *t, const char *Tabelle, const QString &Spalte, int ID, const QString &Bereich)
{
    return standardZuruecksetzen(t, Tabelle, Spalte, ID, Bereich);
}

// Each price type has its own default list, so test and reset both carry the PRICETYPE condition.
// If only one of them had it, the reset could clear defaults of other types or miss the one the
// test reported.
bool AndereStandardPreislisteVorhanden(FbTransaction *t, int PreisTyp, int ID)
{
    return andererStandard(t, "SUP_PRICELISTS", QStringLiteral("DEFAULT_LIST"), ID,
                           QStringLiteral(" and (PRICETYPE = :PRICETYPE)"), {{QStringLiteral("PRICETYPE"), PreisTyp}});
}
bool AndereStandardPreislistenZuruecksetzen(FbTransaction *t, int PreisTyp, int ID)
{
    return standardZuruecksetzen(t, "SUP_PRICELISTS", QStringLiteral("DEFAULT_LIST"), ID,
                                 QStringLiteral(" and (PRICETYPE = :PRICETYPE)"), {{QStringLiteral("PRICETYPE"), PreisTyp}});
}

bool AndereStandardDokumentenKategorieVorhanden(FbTransaction *t, int ID, int KategorieTyp)
{
    return andererStandard(t, "SUP_DOCUMENT_CATEGORIES", kStdKategorie, ID,
                           QStringLiteral(" and (CATEGORY_TYPE = :CATEGORY_TYPE)"),
                           {{QStringLiteral("CATEGORY_TYPE"), KategorieTyp}});
}
// False means that the old default is open in another user's editor and nothing was changed; the
// caller must then not store its own row as the default.
bool AndereStandardDokumentenKategorienZuruecksetzen(FbTransaction *t, int ID, int KategorieTyp)
{
    return standardZuruecksetzen(t, "SUP_DOCUMENT_CATEGORIES", kStdKategorie, ID,
                                 QStringLiteral(" and (CATEGORY_TYPE = :CATEGORY_TYPE)"),
                                 {{QStringLiteral("CATEGORY_TYPE"), KategorieTyp}});
}

namespace {
// Text templates: KIND is stored one above the kind the callers pass; a dunning level above 0
// narrows the scope to that level.
Params textBausteinParameter(int Art, int MahnStufe)
{
    // Art 0 becomes KIND 1, Art 3 becomes KIND 4. Test and reset both take their parameters from
    // here, so the shift cannot differ between them.
    Params p{{QStringLiteral("KIND"), Art + 1}};
    if (MahnStufe > 0)
        p.append({QStringLiteral("DUNNING_LEVEL"), MahnStufe});
    return p;
}
QString textBausteinZusatz(int MahnStufe)
{
    // The condition MahnStufe > 0 must stay the same as in textBausteinParameter; otherwise a
    // placeholder would have no value or a value no placeholder. At level 0 or below the line is
    // dropped and the defaults of all levels of that kind are in scope.
    return MahnStufe > 0 ? QStringLiteral(" and (DUNNING_LEVEL = :DUNNING_LEVEL)") : QString();
}
} // namespace

bool AndererStandardTextBausteinVorhanden(FbTransaction *t, int ID, int Art, int MahnStufe)
{
    return andererStandard(t, "SUP_TEXT_TEMPLATES", QStringLiteral("DEFAULT_TEMPLATE"), ID,
                           QStringLiteral(" and (KIND = :KIND)"), textBausteinParameter(Art, MahnStufe),
                           textBausteinZusatz(MahnStufe));
}
bool AndereStandardTextBausteineZuruecksetzen(FbTransaction *t, int ID, int Art, int MahnStufe)
{
    return standardZuruecksetzen(t, "SUP_TEXT_TEMPLATES", QStringLiteral("DEFAULT_TEMPLATE"), ID,
                                 QStringLiteral(" and (KIND = :KIND)"), textBausteinParameter(Art, MahnStufe),
                                 textBausteinZusatz(MahnStufe));
}

bool AndereStandardKontaktKategorieVorhanden(FbTransaction *t, int ID, int KontaktTyp)
{
    return andererStandard(t, "SUP_CONTACT_CATEGORIES", kStdKategorie, ID,
                           QStringLiteral(" and (CONTACTTYPE = :CONTACTTYPE)"), {{QStringLiteral("CONTACTTYPE"), KontaktTyp}});
}
bool AndereStandardKontaktKategorienZuruecksetzen(FbTransaction *t, int ID, int KontaktTyp)
{
    return standardZuruecksetzen(t, "SUP_CONTACT_CATEGORIES", kStdKategorie, ID,
                                 QStringLiteral(" and (CONTACTTYPE = :CONTACTTYPE)"),
                                 {{QStringLiteral("CONTACTTYPE"), KontaktTyp}});
}

// The default account is unique per kind and contact together, so a contact's default does not
// compete with that of another contact.
bool AnderesStandardBankKontoVorhanden(FbTransaction *t, int ID, int Art, int KontaktID)
{
    return andererStandard(t, "BAS_BANKINGACCOUNTS", QStringLiteral("DEFAULT_ACCOUNT"), ID,
                           QStringLiteral(" and (KIND = :KIND) and (CONTACTID = :CONTACTID)"),
                           {{QStringLiteral("KIND"), Art}, {QStringLiteral("CONTACTID"), KontaktID}});
}
bool AndereStandardBankKontenZuruecksetzen(FbTransaction *t, int ID, int Art, int KontaktID)
{
    return standardZuruecksetzen(t, "BAS_BANKINGACCOUNTS", QStringLiteral("DEFAULT_ACCOUNT"), ID,
                                 QStringLiteral(" and (KIND = :KIND) and (CONTACTID = :CONTACTID)"),
                                 {{QStringLiteral("KIND"), Art}, {QStringLiteral("CONTACTID"), KontaktID}});
}

// One default per calculation type; templates of other types keep theirs.
bool AndereStandardKalkulationsvorlageVorhanden(FbTransaction *t, int ID, int KalkulationsTyp)
{
    return andererStandard(t, "SUP_CALCULATION_TEMPLATES", QStringLiteral("DEFAULT_CALCULATION"), ID,
                           QStringLiteral(" and (CALCTYPE = :CALCTYPE)"), {{QStringLiteral("CALCTYPE"), KalkulationsTyp}});
}
bool AndereStandardKalkulationsvorlagenZuruecksetzen(FbTransaction *t, int ID, int KalkulationsTyp)
{
    return standardZuruecksetzen(t, "SUP_CALCULATION_TEMPLATES", QStringLiteral("DEFAULT_CALCULATION"), ID,
                                 QStringLiteral(" and (CALCTYPE = :CALCTYPE)"),
                                 {{QStringLiteral("CALCTYPE"), KalkulationsTyp}});
}

namespace {
// The caller names the default column; it must be a plain column name of the table.
bool spaltenNameGueltig(const QString &s)
{
    // An empty name would leave a gap in the select list and the where clause, so it is refused
    // like a wrong character.
    if (s.isEmpty())
        return false;
    // Column names cannot be bound as parameters and go into the SQL text as they are.
    // isLetterOrNumber also accepts letters such as umlauts, so the limit of 127 is needed to keep
    // to ASCII: DEFAULT_X1 passes, "A B" and "A=1" do not.
    for (QChar c : s)
        if (!(c.isLetterOrNumber() || c == QLatin1Char('_')) || c.unicode() > 127)
            return false;
    return true;
}
} // namespace

// These tables have more than one possible default column, so the caller names the one it means
// and each column has its own default row. An invalid name gives false without a query, the same
// answer as "no other default".
bool AndereStandardLieferkonditionVorhanden(FbTransaction *t, int ID, const QString &StandardFeld)
{
    return spaltenNameGueltig(StandardFeld) && andererStandard(t, "SUP_DELIVERY_CONDITIONS", StandardFeld, ID);
}
// False has two causes here: an invalid column name, where no message is shown, or an old default
// held in another editor, where standardZuruecksetzen has already shown one.
bool AndereStandardLieferkonditionenZuruecksetzen(FbTransaction *t, int ID, const QString &StandardFeld)
{
    return spaltenNameGueltig(StandardFeld) && standardZuruecksetzen(t, "SUP_DELIVERY_CONDITIONS", StandardFeld, ID);
}
bool AndereStandardZahlungsBedingungVorhanden(FbTransaction *t, int ID, const QString &StandardFeld)
{
    return spaltenNameGueltig(StandardFeld) && andererStandard(t, "SUP_PAYMENT_CONDITIONS", StandardFeld, ID);
}
bool AndereStandardZahlungsBedingungenZuruecksetzen(FbTransaction *t, int ID, const QString &StandardFeld)
{
    return spaltenNameGueltig(StandardFeld) && standardZuruecksetzen(t, "SUP_PAYMENT_CONDITIONS", StandardFeld, ID);
}

// Creates test and reset from one table and one column, so the two cannot drift apart. The scope
// is the whole table; a table with one default per type needs a written-out pair like those above.
#define FEROLT_STANDARD_PAAR(test, reset, tabelle, spalte)                                                   \
    bool test(FbTransaction *t, int ID) { return andererStandard(t, tabelle, spalte, ID); }                 \
    bool reset(FbTransaction *t, int ID) { return standardZuruecksetzen(t, tabelle, spalte, ID); }

FEROLT_STANDARD_PAAR(AnderesStandardLandVorhanden, AndereStandardLaenderZuruecksetzen, "SUP_COUNTRIES",
                     QStringLiteral("DEFAULT_COUNTRY"))
FEROLT_STANDARD_PAAR(AndereStandardAuftragsKategorieVorhanden, AndereStandardAuftragsKategorienZuruecksetzen,
                     "SUP_ORDER_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndererStandardAuftragsStatusVorhanden, AndereStandardAuftragsStatusZuruecksetzen,
                     "SUP_ORDER_STATES", kStdStatus)
FEROLT_STANDARD_PAAR(AndereStandardAngebotsKategorieVorhanden, AndereStandardAngebotsKategorienZuruecksetzen,
                     "SUP_OFFER_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndererStandardAngebotsStatusVorhanden, AndereStandardAngebotsStatusZuruecksetzen,
                     "SUP_OFFER_STATES", kStdStatus)
FEROLT_STANDARD_PAAR(AndereStandardBriefKategorieVorhanden, AndereStandardBriefKategorienZuruecksetzen,
                     "SUP_LETTER_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndererStandardBriefStatusVorhanden, AndereStandardBriefStatusZuruecksetzen,
                     "SUP_LETTER_STATES", kStdStatus)
FEROLT_STANDARD_PAAR(AndereStandardProduktKategorieVorhanden, AndereStandardProduktKategorienZuruecksetzen,
                     "SUP_PRODUCT_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndereStandardProduktEinheitVorhanden, AndereStandardProduktEinheitenZuruecksetzen,
                     "SUP_PRODUCT_ENTITIES", QStringLiteral("DEFAULT_ENTITY"))
FEROLT_STANDARD_PAAR(AndereStandardLieferscheinKategorieVorhanden, AndereStandardLieferscheinKategorienZuruecksetzen,
                     "SUP_DELIVERY_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndereStandardRechnungsKategorieVorhanden, AndereStandardRechnungsKategorienZuruecksetzen,
                     "SUP_INVOICE_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndererStandardLieferscheinStatusVorhanden, AndereStandardLieferscheinStatusZuruecksetzen,
                     "SUP_DELIVERY_STATES", kStdStatus)
FEROLT_STANDARD_PAAR(AndereStandardGutschriftsKategorieVorhanden, AndereStandardGutschriftsKategorienZuruecksetzen,
                     "SUP_CREDIT_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndereStandardBriefAnredeVorhanden, AndereStandardBriefAnredenZuruecksetzen,
                     "SUP_SALUTATORY_ADDRESSES", QStringLiteral("DEFAULT_SALUT_ADDRESS"))
FEROLT_STANDARD_PAAR(AndereStandardUmsatzsteuerBefreiungVorhanden, AndereStandardUmsatzsteuerBefreiungenZuruecksetzen,
                     "SUP_VAT_EXEMPTION_REASONS", QStringLiteral("DEFAULT_REASON"))
FEROLT_STANDARD_PAAR(AndereStandardBestellKategorieVorhanden, AndereStandardBestellKategorienZuruecksetzen,
                     "SUP_PURCHASE_ORDER_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndereStandardPreisanfrageKategorieVorhanden, AndereStandardPreisanfrageKategorienZuruecksetzen,
                     "SUP_PRICE_INQUIRY_CATEGORIES", kStdKategorie)
FEROLT_STANDARD_PAAR(AndererStandardPreisanfrageStatusVorhanden, AndereStandardPreisanfrageStatusZuruecksetzen,
                     "SUP_PRICE_INQUIRY_STATES", kStdStatus)

#undef FEROLT_STANDARD_PAAR

// --- default readers

int StandardPreislisteHolen(FbTransaction *t, int PreisTyp)
{
    auto q = abfrage(t);
    q->sql() << QStringLiteral("select ID") << QStringLiteral("from SUP_PRICELISTS")
             << QStringLiteral("where (DEFAULT_LIST = -1) and (ID > 0) and (PRICETYPE = :PRICETYPE)");
    q->param(QStringLiteral("PRICETYPE")).setInteger(PreisTyp);
    q->open();
    // Without a default list for the price type the result is ID 1, so the caller always gets a
    // number and cannot see that it is a fallback.
    return q->eof() ? 1 : q->field(QStringLiteral("ID")).asInteger();
}

int StandardDokumentenKategorieOrdnerHolen(FbTransaction *t, int KategorieTyp)
{
    auto q = abfrage(t);
    q->sql() << QStringLiteral("select ID, CATEGORY_FOLDERNO") << QStringLiteral("from SUP_DOCUMENT_CATEGORIES")
             << QStringLiteral("where (DEFAULT_CATEGORY = -1) and (ID > 0) and (CATEGORY_TYPE = :CATEGORY_TYPE)");
    q->param(QStringLiteral("CATEGORY_TYPE")).setInteger(KategorieTyp);
    q->open();
    // Here the fallback is 0, and the result is the folder number of the default category, not its
    // ID.
    return q->eof() ? 0 : q->field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger();
}

// --- in use

namespace {
// Asks a selectable stored procedure, called like a table with the ID as its argument: for 12 the
// second line is "from PAYMENT_CONDITION_IN_USE" and the third "(12);". Only -1 in RET_VALUE
// counts as in use; another value or no row gives false.
bool prozedurMeldetVerwendung(FbTransaction *t, const char *prozedur, int id)
{
    auto q = abfrage(t);
    q->sql() << QStringLiteral("select RET_VALUE") << QStringLiteral("from ") + QLatin1String(prozedur)
             << QStringLiteral("(%1);").arg(id);
    q->open();
    return !q->eof() && q->field(QStringLiteral("RET_VALUE")).asInteger() == -1;
}
} // namespace

bool ZahlungsBedingungInVerwendung(FbTransaction *t, int ID)
{
    return prozedurMeldetVerwendung(t, "PAYMENT_CONDITION_IN_USE", ID);
}

bool UmsatzsteuerBefreiungInVerwendung(FbTransaction *t, int ID)
{
    return prozedurMeldetVerwendung(t, "VAT_EXEMPTION_IN_USE", ID);
}

namespace {
// One place that may refer to a master data row. The pointers are not owned, so they have to point
// to string literals or other text that outlives the check.
struct Verweis
{
    const char *tabelle;
    const char *spalte;
};

// Any row of the tables whose column holds the ID.
bool verwiesen(FbTransaction *t, std::initializer_list<Verweis> verweise, int id)
{
    // Runs one query per pair and stops at the first hit, so the order affects only the speed.
    // "first 1" keeps the database from returning more rows than the yes or no needs. A table with
    // several referring columns is listed once for each of them.
    for (const Verweis &v : verweise) {
        auto q = abfrage(t);
        q->sql() << QStringLiteral("select first 1 ID from ") + QLatin1String(v.tabelle)
                 << QStringLiteral("where ") + QLatin1String(v.spalte) + QStringLiteral(" = :ID");
        q->param(QStringLiteral("ID")).setInteger(id);
        q->open();
        if (!q->eof())
            return true;
    }
    return false;
}
} // namespace

// A new table with a currency column has to be added to this list, or a currency used only there
// is reported as unused. The same goes for the lists of the functions below.
bool WaehrungInVerwendung(FbTransaction *t, int ID)
{
    return verwiesen(t,
                     {{"BAS_PRODUCTS_PRICES", "CURRENCY"}, {"BAS_PRODUCT_PURCHASE_CONDITIONS", "CURRENCY"}, {"MOV_OFFERS", "CURRENCY"},
                      {"MOV_ORDERS", "CURRENCY"}, {"MOV_DELIVERIES", "CURRENCY"}, {"MOV_INVOICES", "CURRENCY"}, {"MOV_CREDITS", "CURRENCY"},
                      {"MOV_DUNNINGS", "CURRENCY"}, {"MOV_PURCHASE_ORDERS", "CURRENCY"}, {"MOV_PRICE_INQUIRIES", "CURRENCY"}},
                     ID);
}

bool LieferKonditionInVerwendung(FbTransaction *t, int ID)
{
    // Contacts keep a separate delivery condition for each kind of document, so BAS_CONTACTS
    // appears with six columns. A condition set in just one of them is in use.
    return verwiesen(t,
                     {{"MOV_OFFERS", "DELIVERY_CONDITIONID"}, {"MOV_ORDERS", "DELIVERY_CONDITIONID"},
                      {"MOV_DELIVERIES", "DELIVERY_CONDITIONID"}, {"MOV_INVOICES", "DELIVERY_CONDITIONID"},
                      {"MOV_PURCHASE_ORDERS", "DELIVERY_CONDITIONID"}, {"MOV_PRICE_INQUIRIES", "DELIVERY_CONDITIONID"},
                      {"BAS_CONTACTS", "DELIVERY_CONDITIONID_OFFERS"}, {"BAS_CONTACTS", "DELIVERY_CONDITIONID_ORDERS"},
                      {"BAS_CONTACTS", "DELIVERY_CONDITIONID_DELIVERIES"}, {"BAS_CONTACTS", "DELIVERY_CONDITIONID_INVOICES"},
                      {"BAS_CONTACTS", "DELIVERY_CONDITIONID_PRI_INQUIR"}, {"BAS_CONTACTS", "DELIVERY_CONDITIONID_PURCH_ORD"}},
                     ID);
}

bool ProduktEinheitInVerwendung(FbTransaction *t, int ID)
{
    // Despite its name, ENTITYCODE is compared with the ID of the unit, not with a text.
    return verwiesen(t,
                     {{"BAS_PRODUCTS", "ENTITYCODE"}, {"BAS_PRODUCT_PURCHASE_CONDITIONS", "ENTITYCODE"},
                      {"MOV_OFFERS_POSITIONS", "ENTITYCODE"}, {"MOV_ORDERS_POSITIONS", "ENTITYCODE"},
                      {"MOV_DELIVERIES_POSITIONS", "ENTITYCODE"}, {"MOV_INVOICES_POSITIONS", "ENTITYCODE"},
                      {"MOV_CREDITS_POSITIONS", "ENTITYCODE"}, {"MOV_PURCHASE_ORDERS_POSITIONS", "ENTITYCODE"},
                      {"MOV_PRICE_INQUIRIES_POSITIONS", "ENTITYCODE"}},
                     ID);
}

bool PreislisteInVerwendung(FbTransaction *t, int ID)
{
    return verwiesen(t, {{"BAS_CONTACTS", "PRICELISTID"}, {"BAS_PRODUCTS_PRICES", "PRICELISTID"}}, ID);
}

// Addresses and persons refer to a country by its two-letter code and not by its ID. So verwiesen
// cannot be used, and the code is looked up first.
bool LandInVerwendung(FbTransaction *t, int ID)
{
    auto land = abfrage(t);
    land->sql() << QStringLiteral("select ALPHA_2 from SUP_COUNTRIES where ID = :ID");
    land->param(QStringLiteral("ID")).setInteger(ID);
    land->open();
    if (land->eof())
        return false;
    const QString code = land->field(QStringLiteral("ALPHA_2")).asString().trimmed();
    // A blank code has to stop here: in the queries below it would match addresses without a
    // country and report them as a use.
    if (code.isEmpty())
        return false;
    for (const Verweis &v : {Verweis{"BAS_CONTACT_ADDRESSES", "COUNTRY"}, Verweis{"BAS_CONTACT_PERSONS", "PRIV_COUNTRY"}}) {
        auto q = abfrage(t);
        // Blanks and case in the stored code are ignored, so a country with the code DE is found
        // through " de " as well. The code itself was trimmed above and only needs upper.
        q->sql() << QStringLiteral("select first 1 ID from ") + QLatin1String(v.tabelle)
                 << QStringLiteral("where upper(trim(") + QLatin1String(v.spalte) + QStringLiteral(")) = upper(:CODE)");
        q->param(QStringLiteral("CODE")).setString(code);
        q->open();
        if (!q->eof())
            return true;
    }
    return false;
}

bool KategorieOderStatusInVerwendung(FbTransaction *t, const QString &tabelle, int ID)
{
    // Maps each list table to the one column that refers to it. The caller's table name is only
    // compared with this list and does not enter the SQL text.
    static const std::pair<const char *, Verweis> listen[] = {
        {"SUP_CONTACT_CATEGORIES", {"BAS_CONTACTS", "CONTACT_CATEGORY"}},
        {"SUP_PRODUCT_CATEGORIES", {"BAS_PRODUCTS", "PRODUCTCATEGORY"}},
        {"SUP_OFFER_CATEGORIES", {"MOV_OFFERS", "OFFER_CATEGORY"}},
        {"SUP_OFFER_STATES", {"MOV_OFFERS", "OFFER_STATE"}},
        {"SUP_ORDER_CATEGORIES", {"MOV_ORDERS", "ORDER_CATEGORY"}},
        {"SUP_ORDER_STATES", {"MOV_ORDERS", "ORDER_STATE"}},
        {"SUP_DELIVERY_CATEGORIES", {"MOV_DELIVERIES", "DELIVERY_CATEGORY"}},
        {"SUP_DELIVERY_STATES", {"MOV_DELIVERIES", "DELIVERY_STATE"}},
        {"SUP_INVOICE_CATEGORIES", {"MOV_INVOICES", "INVOICE_CATEGORY"}},
        {"SUP_CREDIT_CATEGORIES", {"MOV_CREDITS", "CREDIT_CATEGORY"}},
        {"SUP_LETTER_CATEGORIES", {"MOV_LETTERS", "LETTER_CATEGORY"}},
        {"SUP_LETTER_STATES", {"MOV_LETTERS", "LETTER_STATE"}},
        {"SUP_PURCHASE_ORDER_CATEGORIES", {"MOV_PURCHASE_ORDERS", "PURCHASE_ORDER_CATEGORY"}},
        {"SUP_PRICE_INQUIRY_CATEGORIES", {"MOV_PRICE_INQUIRIES", "PRICEINQUIRY_CATEGORY"}},
        {"SUP_PRICE_INQUIRY_STATES", {"MOV_PRICE_INQUIRIES", "PRICEINQUIRY_STATE"}},
    };
    // The name must match exactly, including case. An unknown table gives false, the same answer
    // as an unused row, so a new category or state table needs its entry above before this result
    // can be relied on.
    for (const auto &[liste, verweis] : listen)
        if (tabelle == QLatin1String(liste))
            return verwiesen(t, {verweis}, ID);
    return false;
}

bool KalkulationsvorlageInVerwendung(FbTransaction *t, int ID)
{
    // IDs of 0 and below are answered without a query, so in that case no connected database is
    // needed either.
    if (ID <= 0)
        return false;
    auto q = abfrage(t);
    q->sql() << QStringLiteral("select count(ID)as ANZAHL from BAS_PRODUCT_PRICE_CALCULATIONS")
             << QStringLiteral("where TEMPLATEID = ") + QString::number(ID);
    q->open();
    // count returns exactly one row even when nothing matches, so the field can be read without
    // testing eof first.
    return q->field(QStringLiteral("ANZAHL")).asInteger() > 0;
}
