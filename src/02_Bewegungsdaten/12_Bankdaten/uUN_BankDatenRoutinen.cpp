/*
 * Finds a bank from whatever the caller already knows and fills in the rest. The non-blank values
 * become parameters of one query, which stops after two rows because none, one or several is what
 * decides the outcome. A single match is written back directly; several matches, or the caller's
 * wish, lead to the selection list. The install function registers the class with the program's
 * global object.
 */
#include "uUN_BankDatenRoutinen.h"

#include "uFO_BankenListeAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/BankDataHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/core/FeroltException.h"

namespace {

// "%", "_" and the escape character of a typed name match themselves.
QString likeMaskiert(const QString &text)
{
    QString s;
    s.reserve(text.size());
    for (const QChar c : text) {
        // "50%_A" becomes "50\%\_A", which the statement's escape clause reads as plain
        // characters.
        if (c == QLatin1Char('\\') || c == QLatin1Char('%') || c == QLatin1Char('_'))
            s += QLatin1Char('\\');
        s += c;
    }
    return s;
}

bool belegt(const QString &s) { return !s.trimmed().isEmpty(); }

// The room the statement gives a criterion's value (more than any column holds).
constexpr int ParameterLaenge = 200;

} // namespace

std::int8_t TBankDaten::BankdatenErmitteln(db::FbTransaction *Transaktion, QString &BankName, QString &BLZ, QString &SWIFT_BIC,
                                           bool AuswahlMaskeErzwingen)
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    // The cursor below comes from the main data module, so without it no lookup is possible.
    if (!dm)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    const bool mitName = belegt(BankName), mitBLZ = belegt(BLZ), mitBIC = belegt(SWIFT_BIC);
    int zeilen = 0;
    QString name, code, bic;
    // A value longer than every column can match nothing; the database would refuse it.
    const bool passt = (!mitName || likeMaskiert(BankName).size() + 2 <= ParameterLaenge)
                       && (!mitBLZ || BLZ.size() <= ParameterLaenge) && (!mitBIC || SWIFT_BIC.size() <= ParameterLaenge);
    // The name is measured after masking and with its two "%": 198 plain characters just fit, as
    // 198 + 2 = 200. When a value is too long the query is skipped and the row count stays 0.
    if (passt) {
        auto c = dm->HoleFreienTEMPCursor(Transaktion);
        // The typed values go in as parameters, never into the statement's text.
        c->sql() << QStringLiteral("select ID, BANKNAME, BANKCODE, SHORT_NAME, CITY, BIC") << QStringLiteral("from SYS_BANKCODES ")
                 << QStringLiteral("where (ID > 0) ");
        if (mitName)
            c->sql() << QStringLiteral("and (BANKNAME like cast(:BANKNAME as varchar(%1)) escape '\\') ").arg(ParameterLaenge);
        if (mitBLZ)
            c->sql() << QStringLiteral("and (cast(BANKCODE as varchar(11)) starting with cast(:BANKCODE as varchar(%1))) ").arg(ParameterLaenge);
        if (mitBIC)
            c->sql() << QStringLiteral("and (BIC starting with cast(:BIC as varchar(%1))) ").arg(ParameterLaenge);
        // The name may match anywhere in BANKNAME, while code and BIC have to match from the
        // start.
        if (mitName)
            c->param(QStringLiteral("BANKNAME")).setString(QLatin1Char('%') + likeMaskiert(BankName) + QLatin1Char('%'));
        if (mitBLZ)
            c->param(QStringLiteral("BANKCODE")).setString(BLZ);
        if (mitBIC)
            c->param(QStringLiteral("BIC")).setString(SWIFT_BIC);
        c->open();
        // Whether one or more rows match is all that counts.
        for (; !c->eof() && zeilen < 2; c->next()) {
            // The first row's values are kept aside, because the caller's may change only once it
            // is certain that no second row follows.
            if (++zeilen == 1) {
                name = c->field(QStringLiteral("BANKNAME")).asString();
                code = c->field(QStringLiteral("BANKCODE")).asString();
                bic = c->field(QStringLiteral("BIC")).asString();
            }
        }
    }
    if (AuswahlMaskeErzwingen || zeilen > 1) {
        bool zahl = false;
        int blz = BLZ.toInt(&zahl);
        // The list takes the code as a number. Text such as "12 34" does not convert and becomes
        // 0, which opens the list without a code.
        if (!zahl)
            blz = 0;
        if (ferolt::bankdata::BankenListeAnzeigen(Transaktion, BankName, blz, SWIFT_BIC) == 0) {
            BLZ = QString::number(blz);
            return 2;
        }
        return -3;
    }
    if (zeilen == 1) {
        BankName = name;
        BLZ = code;
        SWIFT_BIC = bic;
        return 1;
    }
    return 0;
}

namespace ferolt::bankdata {

void installBankDaten()
{
    // Two cases: the hook serves a TGlobal that creates the object later, the lines below one that
    // exists but has none yet.
    bankDataHooks().bankDatenErzeugen = [] { return asService(new TBankDaten); };
    if (TGlobal *g = Global(); g && !g->glBankDaten)
        g->glBankDaten = asService(new TBankDaten);
}

} // namespace ferolt::bankdata
