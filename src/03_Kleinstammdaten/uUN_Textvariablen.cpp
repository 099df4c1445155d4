/*
 * Keeps the active text variables of the company in one list, fills selection controls from it and
 * prepares the values for a document. TextvariablenListeAktualisieren has to run first; it puts
 * three special entries with IDs 0, -1 and -2 before the database rows, and the other methods tell
 * these apart by their ID. For a document, the variables of the wanted kinds are copied into a
 * value list, where DatumsUndZeitWert fills in the date and time variables at once.
 */
#include "uUN_Textvariablen.h"

#include "LookupListFamily.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "SingleLanguageChecks.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/PickList.h"

#include <array>

namespace ferolt::lookups {

namespace {

// The program's German date names (the shared date format settings).
const std::array<QString, 12> KurzeMonatsNamen{
    QStringLiteral("Jan"), QStringLiteral("Feb"), QStringLiteral("Mrz"), QStringLiteral("Apr"),
    QStringLiteral("Mai"), QStringLiteral("Jun"), QStringLiteral("Jul"), QStringLiteral("Aug"),
    QStringLiteral("Sep"), QStringLiteral("Okt"), QStringLiteral("Nov"), QStringLiteral("Dez")};
// Both month lists are indexed with the month minus one, so their order is fixed.
const std::array<QString, 12> LangeMonatsNamen{
    QStringLiteral("Januar"), QStringLiteral("Februar"), QStringLiteral("März"), QStringLiteral("April"),
    QStringLiteral("Mai"), QStringLiteral("Juni"), QStringLiteral("Juli"), QStringLiteral("August"),
    QStringLiteral("September"), QStringLiteral("Oktober"), QStringLiteral("November"), QStringLiteral("Dezember")};
// Monday first, as QDate::dayOfWeek counts.
const std::array<QString, 7> LangeTagesNamen{
    QStringLiteral("Montag"), QStringLiteral("Dienstag"), QStringLiteral("Mittwoch"), QStringLiteral("Donnerstag"),
    QStringLiteral("Freitag"), QStringLiteral("Samstag"), QStringLiteral("Sonntag")};

// Pads to two digits: 7 gives "07". Longer numbers are not cut, so the year is reduced before the
// call.
QString zwei(int n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
QString vier(int n) { return QStringLiteral("%1").arg(n, 4, 10, QLatin1Char('0')); }

// Builds an entry that is not a database row; its ID must be below 1, because the other methods
// take positive IDs for real variables.
TTextvariable textvariablenSonderEintrag(std::int32_t id, const QString &text)
{
    TTextvariable t;
    t.tvID = id;
    t.tvBezeichnung = text;
    t.tvSystemVariable = true;
    return t;
}

} // namespace

// Returns false and leaves Wert untouched when the code is no date or time code. Jetzt must be
// valid: an invalid date has month 0, which would index the name lists with -1.
bool TTextvariablen::DatumsUndZeitWert(const QString &Code, const QDateTime &Jetzt, QString &Wert)
{
    QString code = Code;
    // The suffix does not change the value: "CURRENT_DATE_week_OTU" is handled like
    // "CURRENT_DATE_week".
    if (code.endsWith(QLatin1String("_OTU")))
        code.chop(4);
    const QDate d = Jetzt.date();
    const QTime t = Jetzt.time();
    // 2005 % 100 is 5 and becomes "05".
    const QString jj = zwei(d.year() % 100);
    const QString jjjj = vier(d.year());
    const QString mmm = KurzeMonatsNamen[d.month() - 1];
    const QString mmmm = LangeMonatsNamen[d.month() - 1];
    const QString tttt = LangeTagesNamen[d.dayOfWeek() - 1];
    const QString T = QString::number(d.day());
    const QString TT = zwei(d.day());
    const QString M = QString::number(d.month());
    const QString MM = zwei(d.month());
    const QString dot = QStringLiteral(".");

    // The comparison is case-sensitive, and the code must match as a whole. For Tuesday, 5 March
    // 2024, d_m_yy gives "5.3.24", dd_mmm_yyyy "05. Mrz. 2024", yyyy_mm_dd "2024-03-05" and
    // dddd_d_mmmm_yyyy "Dienstag, 5. März 2024". The quarter comes from integer division: March is
    // (3 - 1) / 3 + 1 = 1, April 3 / 3 + 1 = 2. The week is the ISO week, so 1 January 2021 gives
    // 53, the last week of the year before.
    if (code == QLatin1String("CURRENT_DATE_d_m_yy"))
        Wert = T + dot + M + dot + jj;
    else if (code == QLatin1String("CURRENT_DATE_d_m_yyyy"))
        Wert = T + dot + M + dot + jjjj;
    else if (code == QLatin1String("CURRENT_DATE_d_mm_yy"))
        Wert = T + dot + MM + dot + jj;
    else if (code == QLatin1String("CURRENT_DATE_dd_mm_yy"))
        Wert = TT + dot + MM + dot + jj;
    else if (code == QLatin1String("CURRENT_DATE_dd_mm_yyyy"))
        Wert = TT + dot + MM + dot + jjjj;
    else if (code == QLatin1String("CURRENT_DATE_dd_mmm_yyyy"))
        Wert = TT + QStringLiteral(". ") + mmm + QStringLiteral(". ") + jjjj;
    else if (code == QLatin1String("CURRENT_DATE_yyyy_mm_dd"))
        Wert = jjjj + QLatin1Char('-') + MM + QLatin1Char('-') + TT;
    else if (code == QLatin1String("CURRENT_DATE_dddd_d_mmmm_yyyy"))
        Wert = tttt + QStringLiteral(", ") + T + QStringLiteral(". ") + mmmm + QLatin1Char(' ') + jjjj;
    else if (code == QLatin1String("CURRENT_DATE_d_mmmm_yyyy"))
        Wert = T + QStringLiteral(". ") + mmmm + QLatin1Char(' ') + jjjj;
    else if (code == QLatin1String("CURRENT_DATE_d_mmm_yyyy"))
        Wert = T + QStringLiteral(". ") + mmm + QLatin1Char(' ') + jjjj;
    else if (code == QLatin1String("CURRENT_DATE_quartal"))
        Wert = QString::number((d.month() - 1) / 3 + 1);
    else if (code == QLatin1String("CURRENT_DATE_week"))
        Wert = QString::number(d.weekNumber());
    else if (code == QLatin1String("CURRENT_DATE_day_of_week"))
        Wert = tttt;
    else if (code == QLatin1String("CURRENT_TIME_HH_mm_ss"))
        Wert = zwei(t.hour()) + QLatin1Char(':') + zwei(t.minute()) + QLatin1Char(':') + zwei(t.second());
    else if (code == QLatin1String("CURRENT_TIME_HH_mm"))
        Wert = zwei(t.hour()) + QLatin1Char(':') + zwei(t.minute());
    else if (code == QLatin1String("CURRENT_TIME_HH_mm_hours"))
        Wert = zwei(t.hour()) + QLatin1Char(':') + zwei(t.minute()) + QStringLiteral(" Uhr");
    else
        return false;
    // Reached only after one of the branches has set Wert.
    return true;
}

std::uint8_t TTextvariablen::TextvariablenListeAktualisieren(db::FbTransaction *Transaktion)
{
    // The list is rebuilt before the connection is tested, so after a 254 the special entries are
    // there but no variables of an earlier load. It is therefore empty only before the first call.
    tvTextvariablenListe.clear();
    tvTextvariablenListe.append(textvariablenSonderEintrag(0, QStringLiteral("(Textvariable einfügen)")));
    tvTextvariablenListe.append(textvariablenSonderEintrag(-1, QStringLiteral("<neue Textvariable anlegen...>")));
    tvTextvariablenListe.append(textvariablenSonderEintrag(-2, QString(42, QLatin1Char('-'))));

    // Without a connected company database only the three special entries remain.
    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    if (!d)
        return 254;
    // Database errors end here as status 254 and do not reach the caller.
    try {
        db::FbQuery q(d.connection, d.transaction);
        // Inactive variables are left out altogether, so their codes are not found later either.
        // The query sets no order; the entries stay as the database delivers them.
        q.sql() << QStringLiteral("select ID, KIND, CATEGORY, LABEL, CODE, DESCRIPTION, OPERATION, DISPLAY_FORMAT, MULTILINGUAL_VALUE, ONE_TIME_USAGE, IS_SYSTEM")
                << QStringLiteral("from SUP_TEXT_VARIABLES") << QStringLiteral("where (ID > 0) and (IS_ACTIVE = -1)");
        q.open();
        for (; !q.eof(); q.next()) {
            TTextvariable t;
            t.tvID = q.field(QStringLiteral("ID")).asInteger();
            t.tvArt = IntZuTextvariablenArt(q.field(QStringLiteral("KIND")).asInteger());
            t.tvKategorie = IntZuTextvariablenKategorie(q.field(QStringLiteral("CATEGORY")).asInteger());
            t.tvBezeichnung = q.field(QStringLiteral("LABEL")).asString();
            t.tvCode = q.field(QStringLiteral("CODE")).asString();
            t.tvBeschreibung = q.field(QStringLiteral("DESCRIPTION")).asString();
            t.tvOperation = q.field(QStringLiteral("OPERATION")).asString();
            t.tvAnzeigeFormat = IntZuFeldAnzeigeFormat(q.field(QStringLiteral("DISPLAY_FORMAT")).asInteger());
            // Flags are stored as -1 for true; any other number, 1 included, counts as false.
            t.tvWertMehrsprachig = q.field(QStringLiteral("MULTILINGUAL_VALUE")).asInteger() == -1;
            t.tvEinmaligeNutzung = q.field(QStringLiteral("ONE_TIME_USAGE")).asInteger() == -1;
            t.tvSystemVariable = q.field(QStringLiteral("IS_SYSTEM")).asInteger() == -1;
            tvTextvariablenListe.append(t);
        }
    } catch (const std::exception &) {
        // Rows read before the error stay in the list, so it may be incomplete.
        return 254;
    }
    return 0;
}

std::uint8_t TTextvariablen::ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Textvariablen,
                                             QString &GesuchteTextvariable, std::int32_t GesuchteID, bool GridSpalte) const
{
    ui::PickItemList &items = ImageComboBoxProperties_Textvariablen;
    return fillFrame(items, tvTextvariablenListe.isEmpty(), [&] {
        for (const TTextvariable &t : tvTextvariablenListe) {
            // Stands before the grid test, so the text is also found for an entry that gets no
            // item. If no entry has the ID, the caller's text stays as it was.
            if (t.tvID == GesuchteID)
                GesuchteTextvariable = t.tvBezeichnung;
            // In a grid column the entry 0 keeps its own text: it reads as "no variable" there too.
            if (GridSpalte && t.tvID < 0)
                continue;
            // The item carries the ID as its value, which for the special entries is 0 or
            // negative.
            items.add(t.tvBezeichnung, QVariant(int(t.tvID)));
        }
    });
}

std::uint8_t TTextvariablen::ComboboxFuellen_TextvariablenKategorien(ui::PickItemList &ImageComboBoxProperties_TextvariablenKategorien,
                                                                     bool /*GridSpalte*/)
{
    ui::PickItemList &items = ImageComboBoxProperties_TextvariablenKategorien;
    // The categories come from the enumeration and need no load, hence the fixed false for an
    // empty list. The loop expects consecutive values; a category added after
    // tvkZahlungsbedingungen appears only when the bound is moved.
    return fillFrame(items, false, [&] {
        for (int k = tvkKeineAngabe; k <= tvkZahlungsbedingungen; ++k)
            items.add(TextvariablenKategorieNamen[TTextvariablenKategorie(k)], QVariant(k));
    });
}

std::uint8_t TTextvariablen::CheckListBoxFuellen(CheckPickList &CheckListbox_Textvariablen,
                                                 bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
{
    CheckRows rows;
    // Special entries are prompts and not variables, so they get no check row.
    for (const TTextvariable &t : tvTextvariablenListe)
        if (t.tvID > 0)
            rows.append({t.tvBezeichnung, t.tvID});
    // The size passed on counts the special entries too: after a load without any variables it is
    // 3 while rows is empty.
    return fillSingleLanguageCheck(CheckListbox_Textvariablen, tvTextvariablenListe.size(),
                                   Eintrag_KeineEinschraenkung_Hinzufuegen, rows);
}

std::uint8_t TTextvariablen::CheckComboBoxFuellen(CheckPickList &CheckComboBox_Textvariablen,
                                                  bool Eintrag_KeineEinschraenkung_Hinzufuegen) const
{
    // Both controls use the same pick list type, so they get the same rows and status.
    return CheckListBoxFuellen(CheckComboBox_Textvariablen, Eintrag_KeineEinschraenkung_Hinzufuegen);
}

QString TTextvariablen::HoleBezeichnungZuCode(const QString &ZuVariableCode) const
{
    // Special entries are given no code; the ID test keeps an empty search code from matching one
    // of them. Upper and lower case are not distinguished, and the first match wins.
    for (const TTextvariable &t : tvTextvariablenListe)
        if (t.tvID > 0 && t.tvCode.compare(ZuVariableCode, Qt::CaseInsensitive) == 0)
            return t.tvBezeichnung;
    // An unknown code is returned as it is, so the caller still has something to show.
    return ZuVariableCode;
}

std::uint8_t TTextvariablen::VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(
    TTextvariablenWerte &TextvariablenWerte, TVerfuegbareTextvariablen VerfuegbareTextvariablen) const
{
    // The time is taken once for the whole run, so all date and time variables of a document show
    // the same moment, even around midnight.
    return VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(TextvariablenWerte, VerfuegbareTextvariablen,
                                                                  QDateTime::currentDateTime());
}

std::uint8_t TTextvariablen::VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(
    TTextvariablenWerte &TextvariablenWerte, TVerfuegbareTextvariablen VerfuegbareTextvariablen, const QDateTime &Jetzt) const
{
    // Emptied before any test, so values from an earlier document do not remain on 255 or 254.
    TextvariablenWerte.clear();
    // 255 means that the list was never loaded; a loaded list holds at least the special entries.
    if (tvTextvariablenListe.isEmpty())
        return 255;
    for (const TTextvariable &t : tvTextvariablenListe) {
        if (t.tvID <= 0 || !VerfuegbareTextvariablen.contains(t.tvArt))
            continue;
        TTextvariableWert w;
        w.Textvariable = t;
        QString wert;
        // Only date and time variables get a value here, and only in slot 0. The others are added
        // too, without a value from this method.
        if (DatumsUndZeitWert(t.tvCode, Jetzt, wert))
            w.Wert[0] = wert;
        TextvariablenWerte.append(w);
    }
    // 254 means that the list is loaded but has no variable of the wanted kinds.
    return TextvariablenWerte.isEmpty() ? 254 : 0;
}

} // namespace ferolt::lookups
