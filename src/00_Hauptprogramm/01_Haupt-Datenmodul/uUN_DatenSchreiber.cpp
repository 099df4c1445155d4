/*
 * Each row passes through the same chain of calls on one query. BeginneVorgang stores the
 * statement and the generator link, BeginneSchreibVorgang binds the parameters, opens the query
 * and puts a row into insert or edit state, the Schreibe methods set fields, and
 * BeendeSchreibVorgang posts. BeendeVorgang closes the query when no more rows follow. The flags
 * FVorgangBegonnen and FStandardWerteSchonGesetzt carry the state between these calls. Most
 * misuse, such as writing to a closed query, shows as a false result, so callers have to look at
 * it.
 */
#include "uUN_DatenSchreiber.h"

#include "CompanyContext.h"

#include "CurrentUser.h"
#include "GlobalParts.h"
#include "uUN_Datenbanken.h"
#include "uUN_Global.h"

#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

namespace {

// Null as long as the global object, its database list or an active database is missing; the
// callers then go on with a null connection or transaction.
const TDatenbank *aktiveDatenbank()
{
    TGlobal *g = Global();
    return g && g->glDatenbanken ? g->glDatenbanken->dbAktiveDatenbank.get() : nullptr;
}

// One overload per value type, so that the template schreibe picks the fitting setter from the
// element type of its list.
void feldSetzen(db::Field &f, std::int32_t v) { f.setInteger(v); }
void feldSetzen(db::Field &f, const QString &v) { f.setString(v); }
void feldSetzen(db::Field &f, double v) { f.setDouble(v); }
void feldSetzen(db::Field &f, const QDateTime &v) { f.setDateTime(v); }

} // namespace

TDatenSchreiber::TDatenSchreiber(db::FbTransaction *Transaktion)
{
    const TDatenbank *a = aktiveDatenbank();
    FIBOQuery = std::make_unique<db::FbQuery>(a ? a->dbIB_Connection : nullptr);
    FIBOQuery->setLive(true);
    // Comes after the query is made, because setTransaktion asks the query whether it is open.
    setTransaktion(Transaktion);
}

// Defaulted here and not in the header: the unique_ptr needs the complete FbQuery to delete it,
// and the header only declares that class.
TDatenSchreiber::~TDatenSchreiber() = default;

std::unique_ptr<TDatenSchreiber> TDatenSchreiber::BereiteDatenSchreiberVor(db::FbTransaction *Transaktion,
                                                                          const QString &TabellenName)
{
    auto w = std::make_unique<TDatenSchreiber>(Transaktion);
    const QString tabelle = TabellenName.toUpper();
    QString sql, link;
    // This statement finds its row by SETTING_TYPE and USERID, so BeginneSchreibVorgang has to be
    // given both; the global table below needs ID alone.
    if (tabelle == QLatin1String("SYS_SETTINGS_LOCAL")) {
        sql = QStringLiteral("select ID, LOCATION, INSERTUSER, INSERTDATE,")
            + QStringLiteral("EDITUSER, EDITDATE, USERID, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE, CATEGORY ")
            + QStringLiteral("from SYS_SETTINGS_LOCAL ")
            + QStringLiteral("where (SETTING_TYPE = :SETTING_TYPE) and (USERID = :USERID);");
        link = QStringLiteral("ID=SYS_SETTINGS_LOCAL_PRIMARYKEY");
    } else if (tabelle == QLatin1String("SYS_SETTINGS_GLOBAL")) {
        sql = QStringLiteral("select ID, LOCATION, INSERTUSER, INSERTDATE,")
            + QStringLiteral("EDITUSER, EDITDATE, SETTING_LABEL, SETTING_VALUE, CATEGORY ")
            + QStringLiteral("from SYS_SETTINGS_GLOBAL ") + QStringLiteral("where (ID = :ID);");
        link = QStringLiteral("ID=SYS_SETTINGS_GLOBAL_PRIMARYKEY");
    } else {
        return nullptr;
    }
    // Prepares the statement but does not open it, since its parameters have no values until
    // BeginneSchreibVorgang.
    w->BeginneVorgang(sql, link, true);
    return w;
}

// Takes the writer over by value, so it is destroyed on return and the caller's pointer is empty
// afterwards.
std::uint8_t TDatenSchreiber::BeendeDatenSchreibVorgang(std::unique_ptr<TDatenSchreiber> w)
{
    if (!w)
        return 254;
    w->BeendeVorgang();
    return 0;
}

QString TDatenSchreiber::SQLString() const
{
    return FIBOQuery->sql().text();
}

// Blank text is ignored and the old statement stays. Otherwise the query is closed and unprepared
// before its text changes, as both states belong to the old text.
void TDatenSchreiber::setSQLString(const QString &text)
{
    if (text.trimmed().isEmpty())
        return;
    if (FIBOQuery->isOpen())
        FIBOQuery->close();
    if (FIBOQuery->isPrepared())
        FIBOQuery->unprepare();
    FIBOQuery->sql().setText(text);
    if (FQueryImmerPreparen)
        FIBOQuery->prepare();
    // Within a begun operation the new statement opens at once. BeginneVorgang raises the flag
    // only after its own call, so a first statement is just prepared.
    if (FVorgangBegonnen)
        FIBOQuery->open();
}

// Has no effect while the query is open: the old transaction stays, and no result tells the caller
// so. Null chooses the active database's own transaction.
void TDatenSchreiber::setTransaktion(db::FbTransaction *t)
{
    if (FIBOQuery->isOpen())
        return;
    if (!t) {
        const TDatenbank *a = aktiveDatenbank();
        t = a ? a->dbIB_Transaction : nullptr;
    }
    FTransaktion = t;
    FIBOQuery->setTransaction(t);
}

bool TDatenSchreiber::BeginneVorgang(const QString &SQLString, const QString &GeneratorLinks, bool PrepareQuery)
{
    // Has to be stored first, because setSQLString below reads it to decide about preparing.
    FQueryImmerPreparen = PrepareQuery;
    if (FIBOQuery->isOpen())
        FIBOQuery->close();
    // The statement opens only with the parameters of a row (BeginneSchreibVorgang).
    if (!SQLString.trimmed().isEmpty())
        setSQLString(SQLString);
    if (!GeneratorLinks.trimmed().isEmpty())
        FIBOQuery->setGeneratorLinks({GeneratorLinks.trimmed()});
    FVorgangBegonnen = true;
    return true;
}

bool TDatenSchreiber::BeendeVorgang()
{
    FVorgangBegonnen = false;
    if (FIBOQuery->isOpen()) {
        FIBOQuery->close();
        FIBOQuery->sql().clear();
    }
    if (FIBOQuery->isPrepared())
        FIBOQuery->unprepare();
    return true;
}

// Parameters can only be integers. On true the query stands in insert or edit state, ready for the
// Schreibe methods; on false no row may be written.
bool TDatenSchreiber::BeginneSchreibVorgang(const TDBParameterListe &ParameterListe, TDatenSchreibModus modus)
{
    // A new row needs its audit columns filled again, once.
    FStandardWerteSchonGesetzt = false;
    if (FIBOQuery->isOpen())
        FIBOQuery->close();
    if (FIBOQuery->sql().isEmpty())
        return false;
    for (const TDBParameter &p : ParameterListe)
        FIBOQuery->param(p.Name).setInteger(p.Wert);
    FIBOQuery->open();
    FIBOQuery->first();
    switch (modus) {
    case dsmInsert:
        FIBOQuery->append();
        return true;
    case dsmEdit:
        // At the end right after first() means that no row matched. Closing makes the Schreibe
        // methods return false instead of writing.
        if (FIBOQuery->eof()) {
            FIBOQuery->close();
            return false;
        }
        FIBOQuery->edit();
        return true;
    case dsmInsertOrEdit:
        if (FIBOQuery->eof())
            FIBOQuery->append();
        else
            FIBOQuery->edit();
        return true;
    default:
        return false;
    }
}

// Posts only a row in insert or edit state; with nothing to post the result is true as well.
bool TDatenSchreiber::BeendeSchreibVorgang()
{
    FStandardWerteSchonGesetzt = false;
    if (FIBOQuery->isOpen()
        && (FIBOQuery->state() == db::DataSetState::Insert || FIBOQuery->state() == db::DataSetState::Edit))
        FIBOQuery->post();
    return true;
}

void TDatenSchreiber::StandardWerteSetzen(TDatenSchreibModus modus)
{
    // The mode passed with the first Schreibe call of a row decides for the whole row; the modes
    // of later calls are not looked at.
    const TDatenSchreibModus m = modus == dsmDefault ? FDefaultSchreibModus : modus;
    // Only a plain insert names the writing installation; insert-or-edit leaves LOCATION as it is.
    companycontext::stampAudit(*FIBOQuery, m == dsmInsert, false);
    FStandardWerteSchonGesetzt = true;
}

// Pairs werte[i] with namen[i] and refuses lists of different length. An unknown name stops the
// loop but undoes nothing: with fields A, X, B and X unknown, A is set, B is not, and the result
// is false.
template <typename T>
bool TDatenSchreiber::schreibe(const QList<T> &werte, const QStringList &namen, TDatenSchreibModus modus)
{
    if (!FIBOQuery->isOpen() || werte.size() != namen.size())
        return false;
    // Stamped before the loop, so a value the caller gives for the same column is set last.
    if (!FStandardWerteSchonGesetzt)
        StandardWerteSetzen(modus);
    for (int i = 0; i < int(namen.size()); ++i) {
        db::Field *f = FIBOQuery->findField(namen[i]);
        if (!f)
            return false;
        feldSetzen(*f, werte[i]);
    }
    return true;
}

bool TDatenSchreiber::SchreibeInteger(const QList<std::int32_t> &w, const QStringList &n, TDatenSchreibModus m)
{
    return schreibe(w, n, m);
}

bool TDatenSchreiber::SchreibeString(const QStringList &w, const QStringList &n, TDatenSchreibModus m)
{
    return schreibe(QList<QString>(w), n, m);
}

bool TDatenSchreiber::SchreibeDouble(const QList<double> &w, const QStringList &n, TDatenSchreibModus m)
{
    return schreibe(w, n, m);
}

bool TDatenSchreiber::SchreibeZeitstempel(const QList<QDateTime> &w, const QStringList &n, TDatenSchreibModus m)
{
    return schreibe(w, n, m);
}
