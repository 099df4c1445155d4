/*
 * Answers questions about numbering rules and the numbers given out under them, and supplies the
 * building blocks for forming and booking a number. The lookups run on the connection and
 * transaction that the company context yields for the caller's transaction, and most take just the
 * first row or a fallback value. The kind of a range selects the table and field names, so a kind
 * outside the known range ends in empty names and the fallback. What stands for "not found"
 * differs between the lookups: 0 in some, -1 in others. Booking retries with a fresh number as
 * long as the failure is a clash on the number's unique key.
 */
#include "uUN_NummernKreisRoutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"

#include <memory>

namespace ferolt::documents {

namespace {

auto cursorNummernKreisRoutinen(db::FbTransaction *t) { return NummernKreisCursor(t); }

// Guards the index into the name arrays, which are addressed directly by the kind. It takes an int
// because callers may hand in a plain number.
bool gueltigeArt(int art) { return art >= nkaKunden && art <= nkaInventuren; }

// The first value of the column of the first row, or the fallback.
template <class Get>
auto ersteZeile(db::FbCursor &q, Get get, decltype(get(q)) fallback)
{
    // The value is taken out before the cursor is closed, and further rows are ignored. A query
    // without an order therefore yields whichever matching row the server delivers first.
    q.open();
    const auto v = q.eof() ? fallback : get(q);
    q.close();
    return v;
}

} // namespace

// The caller owns the cursor. Passing no transaction is allowed and leaves the choice to the
// company context, as HoleEinteiligenNummernKreisZuArt does.
std::unique_ptr<db::FbCursor> NummernKreisCursor(db::FbTransaction *Transaktion)
{
    const auto d = companycontext::active(Transaktion);
    return std::make_unique<db::FbCursor>(d.connection, d.transaction);
}

TNummernkreisTyp NummernKreisArtZuNummernkreisTyp(TNummernKreisArt Art)
{
    // Rests on the order of the enum: kinds up to nkaProdukte are master data, those after it are
    // transactions. A new kind must be placed accordingly.
    return Art <= nkaProdukte ? nktStammdaten : nktVorgaenge;
}

// Every value other than 1 falls back to master data.
TNummernkreisTyp IntegerZuNummernkreisTyp(int Wert) { return Wert == 1 ? nktVorgaenge : nktStammdaten; }

// Gives each kind a fixed negative ID of its own: the kind with value 3 gets -103.
std::int32_t SystemNummernKreisIDZuNummernKreisArt(TNummernKreisArt Art) { return -(100 + int(Art)); }

// May gives (5 - 1) / 3 + 1 = 2, December 11 / 3 + 1 = 4.
int QuartalZuDatum(const QDate &Datum) { return (Datum.month() - 1) / 3 + 1; }

QString NummerZusammensetzen(const std::array<QString, 5> &AnPosition, const std::array<QString, 4> &Trennzeichen,
                             const QString &LaufendeNummer, const QDate &Heute)
{
    // The separators are joined in even when the position behind them is empty, so the caller has
    // to leave a separator empty where none should appear. "<JAHR>", "-", "<NUMMER>" with the rest
    // empty, the year 2024 and the running number "0017" give "2024-0017".
    QString s = AnPosition[0];
    for (int p = 1; p < 5; ++p)
        s += Trennzeichen[size_t(p - 1)] + AnPosition[size_t(p)];
    s.replace(QLatin1String("<JAHR>"), QStringLiteral("%1").arg(Heute.year(), 4, 10, QLatin1Char('0')));
    s.replace(QLatin1String("<MONAT>"), QStringLiteral("%1").arg(Heute.month(), 2, 10, QLatin1Char('0')));
    s.replace(QLatin1String("<TAG>"), QStringLiteral("%1").arg(Heute.day(), 2, 10, QLatin1Char('0')));
    s.replace(QLatin1String("<QUARTAL>"), QString::number(QuartalZuDatum(Heute)));
    // Put in last, so the text of the running number is not searched for date placeholders. It
    // goes in as handed over; any leading zeros must already be there.
    s.replace(QLatin1String("<NUMMER>"), LaufendeNummer);
    return s;
}

TNummernKreisTabellen NummernKreisTabellenZuArt(int Art)
{
    // An unknown kind gives empty names, which callers test for before they build a query from
    // them.
    if (!gueltigeArt(Art))
        return {};
    const auto a = TNummernKreisArt(Art);
    return {NummernKreisTabellen[a], NummernKreisPrimaerSchluessel[a], NummernKreisIDFelder[a],
            NummernKreisBasisTabellen[a], NummernKreisDatumFelder[a]};
}

bool IstNummernKreisBezeichnungSchonVorhanden(db::FbTransaction *Transaktion, std::int32_t NummernKreisID,
                                              const QString &Bezeichnung, TNummernKreisArt Art)
{
    auto q = cursorNummernKreisRoutinen(Transaktion);
    // The rule's own row is left out so that it can keep its name, and rules of other kinds may
    // bear the same one.
    q->sql() << QStringLiteral("select ID, RULE_LABEL") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (ID <> :ID) and (ASSIGNED_TO = :ASSIGNED_TO)");
    q->param(QStringLiteral("ID")).setInteger(NummernKreisID);
    q->param(QStringLiteral("ASSIGNED_TO")).setInteger(Art);
    q->open();
    // The comparison is made here rather than in the query, with outer blanks and case ignored: "
    // rechnung " matches "Rechnung".
    const QString gesucht = Bezeichnung.trimmed().toUpper();
    bool gefunden = false;
    for (; !q->eof() && !gefunden; q->next())
        gefunden = q->field(QStringLiteral("RULE_LABEL")).asString().trimmed().toUpper() == gesucht;
    q->close();
    return gefunden;
}

// Finds a rule of the kind that has only its first part set; 0 when there is none.
std::int32_t HoleEinteiligenNummernKreisZuArt(TNummernKreisArt Art)
{
    auto q = cursorNummernKreisRoutinen(nullptr);
    q->sql() << QStringLiteral("select ID") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (PART1 is not null) and (PART2 is null) and (PART3 is null) and (PART4 is null) "
                               "and (PART5 is null) and (ASSIGNED_TO = :ASSIGNED_TO)");
    q->param(QStringLiteral("ASSIGNED_TO")).setInteger(Art);
    return ersteZeile(*q, [](db::FbCursor &c) { return c.field(QStringLiteral("ID")).asInteger(); }, 0);
}

bool IstNummernKreisEinteilig(db::FbTransaction *Transaktion, std::int32_t NummernKreisID)
{
    auto q = cursorNummernKreisRoutinen(Transaktion);
    q->sql() << QStringLiteral("select ID, PART1, PART2, PART3, PART4, PART5") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (ID = :ID)");
    q->param(QStringLiteral("ID")).setInteger(NummernKreisID);
    // PART1 must be set and PART2 to PART5 must all be NULL. A rule that does not exist counts as
    // not single-part.
    return ersteZeile(*q, [](db::FbCursor &c) {
        bool r = !c.field(QStringLiteral("PART1")).isNull();
        for (int k = 2; k <= 5; ++k)
            r = r && c.field(QStringLiteral("PART%1").arg(k)).isNull();
        return r;
    }, false);
}

std::int32_t HoleSachbearbeiterZuNummernKreis(db::FbTransaction *Transaktion, std::int32_t NummernKreisID)
{
    auto q = cursorNummernKreisRoutinen(Transaktion);
    q->sql() << QStringLiteral("select ID, USERID") << QStringLiteral("from SUP_NUMERATION_RULES") << QStringLiteral("where (ID = :ID)");
    q->param(QStringLiteral("ID")).setInteger(NummernKreisID);
    return ersteZeile(*q, [](db::FbCursor &c) { return c.field(QStringLiteral("USERID")).asInteger(); }, 0);
}

bool IstAndererStandardNummernKreisVorhanden(db::FbTransaction *Transaktion, std::int32_t NummernKreisID,
                                             TNummernKreisArt Art)
{
    auto q = cursorNummernKreisRoutinen(Transaktion);
    // DEFAULT_RULE marks the default with -1, not 1; the same value is tested in the other default
    // lookups.
    q->sql() << QStringLiteral("select ID, DEFAULT_RULE") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (ID <> :ID) and (ASSIGNED_TO = :ASSIGNED_TO) and (DEFAULT_RULE = -1)");
    q->param(QStringLiteral("ID")).setInteger(NummernKreisID);
    q->param(QStringLiteral("ASSIGNED_TO")).setInteger(Art);
    return ersteZeile(*q, [](db::FbCursor &) { return true; }, false);
}

bool AndereStandardNummernKreiseZuruecksetzen(db::FbTransaction *Transaktion, std::int32_t NummernKreisID,
                                              TNummernKreisArt Art)
{
    // The added condition keeps the reset within the kind, so the defaults of other kinds stay. It
    // starts with "and" because it continues an existing condition.
    return AndereStandardsZuruecksetzen(Transaktion, "SUP_NUMERATION_RULES", QStringLiteral("DEFAULT_RULE"), NummernKreisID,
                                        QStringLiteral(" and (ASSIGNED_TO = %1)").arg(int(Art)));
}

// Without a marked default the first rule of the kind by label is taken, so -1 comes back only
// when the kind has no rule at all.
std::int32_t HoleStandardNummernKreisIDZuArt(db::FbTransaction *Transaktion, TNummernKreisArt Art)
{
    const auto id = [](db::FbCursor &c) { return c.field(QStringLiteral("ID")).asInteger(); };
    auto q = cursorNummernKreisRoutinen(Transaktion);
    q->sql() << QStringLiteral("select ID") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (ASSIGNED_TO = :ASSIGNED_TO) and (DEFAULT_RULE = -1)");
    q->param(QStringLiteral("ASSIGNED_TO")).setInteger(Art);
    const std::int32_t standard = ersteZeile(*q, id, -1);
    if (standard != -1)
        return standard;
    auto r = cursorNummernKreisRoutinen(Transaktion);
    r->sql() << QStringLiteral("select ID, RULE_LABEL") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (ASSIGNED_TO = :ASSIGNED_TO)") << QStringLiteral("order by RULE_LABEL");
    r->param(QStringLiteral("ASSIGNED_TO")).setInteger(Art);
    return ersteZeile(*r, id, -1);
}

// Reads the kind's rules in one pass and decides afterwards by rank: the contact's rule, then the
// user's, then the default, then the first by label, and -1 when the kind has none. If both the
// user and the contact have a rule, the contact's wins whichever comes first in the list.
std::int32_t ErmittleNummernKreisIDZuArt(db::FbTransaction *Transaktion, TNummernKreisArt Art, std::int32_t BenutzerID,
                                         std::int32_t KontaktID)
{
    auto q = cursorNummernKreisRoutinen(Transaktion);
    q->sql() << QStringLiteral("select ID, CONTACTID, USERID, DEFAULT_RULE") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (ASSIGNED_TO = :ASSIGNED_TO)") << QStringLiteral("order by RULE_LABEL");
    q->param(QStringLiteral("ASSIGNED_TO")).setInteger(Art);
    q->open();
    // Has to be read before the loop, which moves the cursor past the first row.
    const std::int32_t erste = q->eof() ? 0 : q->field(QStringLiteral("ID")).asInteger();
    std::int32_t benutzerRegel = 0, kontaktRegel = 0, standardRegel = 0;
    bool hatBenutzer = false, hatKontakt = false, hatStandard = false;
    for (; !q->eof(); q->next()) {
        const std::int32_t id = q->field(QStringLiteral("ID")).asInteger();
        // The flags keep the first match in label order when several rules name the same user,
        // contact or default. A user ID of 0 means no user, while a contact must be above 0 to be
        // looked for.
        if (BenutzerID != 0 && !hatBenutzer && q->field(QStringLiteral("USERID")).asInteger() == BenutzerID)
            hatBenutzer = true, benutzerRegel = id;
        if (KontaktID > 0 && !hatKontakt && q->field(QStringLiteral("CONTACTID")).asInteger() == KontaktID)
            hatKontakt = true, kontaktRegel = id;
        if (!hatStandard && q->field(QStringLiteral("DEFAULT_RULE")).asInteger() == -1)
            hatStandard = true, standardRegel = id;
    }
    q->close();
    if (KontaktID > 0 && hatKontakt)
        return kontaktRegel;
    if (BenutzerID != 0 && hatBenutzer)
        return benutzerRegel;
    if (hatStandard)
        return standardRegel;
    return erste > 0 ? erste : -1;
}

// Gives 0 when the user has no rule for the kind, whereas HoleNummernKreisIDZuKontakt gives -1 for
// a contact without one; a caller must test for the matching value.
std::int32_t HoleNummernKreisIDZuSachbearbeiter(db::FbTransaction *Transaktion, std::int32_t BenutzerID,
                                                TNummernKreisArt Art)
{
    auto q = cursorNummernKreisRoutinen(Transaktion);
    q->sql() << QStringLiteral("select ID") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (USERID = :USERID) and (ASSIGNED_TO = :ASSIGNED_TO)");
    q->param(QStringLiteral("USERID")).setInteger(BenutzerID);
    q->param(QStringLiteral("ASSIGNED_TO")).setInteger(Art);
    return ersteZeile(*q, [](db::FbCursor &c) { return c.field(QStringLiteral("ID")).asInteger(); }, 0);
}

std::int32_t HoleNummernKreisIDZuKontakt(db::FbTransaction *Transaktion, TNummernKreisArt Art, std::int32_t KontaktID)
{
    auto q = cursorNummernKreisRoutinen(Transaktion);
    q->sql() << QStringLiteral("select ID") << QStringLiteral("from SUP_NUMERATION_RULES")
             << QStringLiteral("where (ASSIGNED_TO = :ASSIGNED_TO) and (CONTACTID = :CONTACTID)");
    q->param(QStringLiteral("ASSIGNED_TO")).setInteger(Art);
    q->param(QStringLiteral("CONTACTID")).setInteger(KontaktID);
    return ersteZeile(*q, [](db::FbCursor &c) { return c.field(QStringLiteral("ID")).asInteger(); }, -1);
}

bool IstNummernKreisInVerwendung(db::FbTransaction *Transaktion, std::int32_t NummernKreisID, int Art)
{
    // A rule counts as used once a single number in its kind's table refers to it. A kind without
    // a table counts as not in use.
    const auto t = NummernKreisTabellenZuArt(Art);
    if (t.Tabelle.isEmpty())
        return false;
    auto q = cursorNummernKreisRoutinen(Transaktion);
    q->sql() << QStringLiteral("select ID") << QStringLiteral("from ") + t.Tabelle
             << QStringLiteral("where (NUMERATION_RULEID = :NUMERATION_RULEID)");
    q->param(QStringLiteral("NUMERATION_RULEID")).setInteger(NummernKreisID);
    return ersteZeile(*q, [](db::FbCursor &) { return true; }, false);
}

namespace {
// The numbers row of a record: the column read through get, else the fallback.
template <class T, class Get>
T zumVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, int Art, const QString &spalte, Get get, T fallback)
{
    const auto t = NummernKreisTabellenZuArt(Art);
    if (t.Tabelle.isEmpty() || t.VorgangsFeld.isEmpty())
        return fallback;
    auto q = cursorNummernKreisRoutinen(Transaktion);
    // Table and column names cannot be bound as parameters and therefore go into the text; they
    // come from the fixed name arrays and from the literals of the three callers below. The
    // record's ID is bound.
    q->sql() << QStringLiteral("select ID, ") + spalte << QStringLiteral("from %1").arg(t.Tabelle)
             << QStringLiteral("where (%1 = :EVENTID);").arg(t.VorgangsFeld);
    q->param(QStringLiteral("EVENTID")).setInteger(VorgangsID);
    return ersteZeile(*q, [&](db::FbCursor &c) -> T { return get(c.field(spalte)); }, fallback);
}
} // namespace

// Gives -1 both for a record without a numbers row and for a kind without a table; the running
// value below does the same, and the date of use is then invalid.
std::int32_t HoleNummernKreisIDZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, int Art)
{
    return zumVorgang<std::int32_t>(Transaktion, VorgangsID, Art, QStringLiteral("NUMERATION_RULEID"),
                                    [](db::Field &f) { return f.asInteger(); }, -1);
}

std::int64_t HoleNumerischenWertZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, int Art)
{
    return zumVorgang<std::int64_t>(Transaktion, VorgangsID, Art, QStringLiteral("PART1_VALUE"),
                                    [](db::Field &f) { return std::int64_t(f.asInt64()); }, -1);
}

QDateTime HoleVerwendetAmZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID, int Art)
{
    return zumVorgang<QDateTime>(Transaktion, VorgangsID, Art, QStringLiteral("USED_AT"),
                                 [](db::Field &f) { return f.asDateTime(); }, QDateTime());
}

// Posts the prepared row and gives nothing on success, otherwise the message of the error that
// ended the attempts. Runden is the number of posts in all: with 3, two clashes are answered with
// a new number and the third is reported; with 1 or less there is a single attempt.
std::optional<QString> MitFreierNummerBuchen(db::FbQuery &Datenmenge, const QString &UniqueKey, const QString &NummernFeld,
                                             int Runden, const std::function<QString()> &NaechsteNummer,
                                             const std::function<void()> &NeueZeile)
{
    for (int runde = 0;; ++runde) {
        try {
            Datenmenge.post();
            return std::nullopt;
        } catch (const FeroltException &e) {
            // The failed row is still being edited and must be dropped, both before a new one is
            // appended and before the error is handed back.
            if (Datenmenge.isEditing())
                Datenmenge.cancel();
            // Only a clash on the given unique key is worth another round, since a new number
            // cures it. Any other database error, or an error from elsewhere, would come back
            // unchanged and is reported at once.
            const auto *fb = dynamic_cast<const db::FbError *>(&e);
            if (!fb || !fb->isTakenByAnother(UniqueKey) || runde + 1 >= Runden)
                return e.message();
        }
        // The cancelled row's values are gone, so NeueZeile has to fill a complete row again. The
        // number is set after it, so that it replaces whatever NeueZeile put into that field.
        const QString nummer = NaechsteNummer();
        Datenmenge.append();
        NeueZeile();
        Datenmenge.field(NummernFeld).setString(nummer);
    }
}

} // namespace ferolt::documents
