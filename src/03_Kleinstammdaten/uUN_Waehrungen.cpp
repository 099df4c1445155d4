/*
 * Loads the currencies with their ready-made number patterns, then answers lookups and fills pick
 * lists from that list. Loading puts three special entries with IDs 0, -1 and -2 in front of the
 * table rows, and the other methods tell them apart by the sign of the ID. The number of decimals
 * has to be known before any pattern is built, and the base currency is picked only after sorting.
 * The changed exchange rates are a separate list with its own mutex.
 */
#include "uUN_Waehrungen.h"

#include "LookupListFamily.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Einstellungen.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/ui/PickList.h"

#include <QMutexLocker>

namespace ferolt::lookups {

namespace {

constexpr int SettingNachkommaStellen = 508;

// The rate of 1.0 leaves an amount unchanged if a special entry is used as a currency.
TWaehrung sonderEintragWaehrungen(std::int32_t id, const QString &text)
{
    TWaehrung w;
    w.wrID = id;
    w.wrBezeichnung = text;
    w.wrWechselKurs = 1.0;
    return w;
}

// Zero or negative counts give an empty string, which leaves a pattern without decimals.
QString zeroes(int n) { return n > 0 ? QString(n, QLatin1Char('0')) : QString(); }

} // namespace

// Derives the patterns from wrSymbol, wrFormat and the n decimals, so both fields must be set
// first. With n = 3 and no symbol the amount pattern is "#,0.000;-#,0.000", the part after the
// semicolon being for negative amounts.
void TWaehrungen::FormateSetzen(TWaehrung &w, int n)
{
    using ferolt::format::escapePercent;
    using ferolt::format::quoteLiteral;
    const QString z = zeroes(n);
    const QString zz = QStringLiteral("00");
    // The symbol is user text: quoted in float patterns, "%" escaped in the printf pattern.
    const QString s = quoteLiteral(w.wrSymbol);
    const bool mitSymbol = !s.isEmpty();
    auto betraege = [&](const QString &nullen) {
        if (!mitSymbol)
            return QStringLiteral("#,0.") + nullen + QStringLiteral(";-#,0.") + nullen;
        if (w.wrFormat == pfWaehrungszeichenAngehaengt)
            return QStringLiteral("#,0.") + nullen + QLatin1Char(' ') + s + QStringLiteral(";-#,0.") + nullen
                + QLatin1Char(' ') + s;
        // With a leading symbol the minus stands between symbol and number; with a trailing one it
        // comes first.
        return s + QStringLiteral(" #,0.") + nullen + QLatin1Char(';') + s + QStringLiteral(" -#,0.") + nullen;
    };
    w.wrAnzeigeFormatBetraege = betraege(z);
    w.wrAnzeigeFormatBetraegeOhneWaehrung = QStringLiteral("#,0.") + z + QStringLiteral(";-#,0.") + z;
    // Rounded amounts show two decimals whatever n is, and so does the printf pattern below.
    w.wrAnzeigeFormatGerundeteBetraege = betraege(zz);
    w.wrAnzeigeFormatGerundeteBetraegeOhneWaehrung = QStringLiteral("#,0.00;-#,0.00");
    w.wrEditierFormatBetraege = QStringLiteral(",0.") + z + QStringLiteral(";-,0.") + z;
    const QString p = escapePercent(w.wrSymbol);
    if (!mitSymbol)
        w.wrFormatBetraegeFuerFormatierung = QStringLiteral("%2.2f");
    else if (w.wrFormat == pfWaehrungszeichenAngehaengt)
        w.wrFormatBetraegeFuerFormatierung = QStringLiteral("%2.2f ") + p;
    else
        w.wrFormatBetraegeFuerFormatierung = p + QStringLiteral(" %2.2f");
}

std::uint8_t TWaehrungen::WaehrungsListeAktualisieren(db::FbTransaction *Transaktion)
{
    const std::uint8_t status = laden(Transaktion);
    // Runs after a failed load too, because the list has been replaced by then in either case.
    if (m_nachAktualisierung)
        m_nachAktualisierung();
    return status;
}

// The currencies read in German order of their names; with two base currencies the later one wins.
void TWaehrungen::standardWaehrungUebernehmen()
{
    // The 3 matches the special entries that laden puts first, so that they stay on top; change
    // both together.
    sortInGermanOrder(wrgWaehrungsListe, 3, [](const TWaehrung &w) { return w.wrBezeichnung; });
    for (const TWaehrung &w : std::as_const(wrgWaehrungsListe))
        if (w.wrBasisWaehrung)
            wrgStandardWaehrung = w;
}

std::uint8_t TWaehrungen::laden(db::FbTransaction *Transaktion)
{
    wrgWaehrungsListe.clear();
    // Two decimals apply unless the setting holds an integer: " 3 " gives 3, while an empty or
    // non-numeric text keeps 2.
    wrgAnzahlNachkommaStellenPreisFuerAnzeige = 2;
    wrgAnzahlNachkommaStellenPreisFuerEditierung = 2;
    QString text;
    EinstellungsWertLesen(Transaktion, SettingNachkommaStellen, true, text);
    bool ok = false;
    const int stellen = text.trimmed().toInt(&ok);
    if (ok) {
        wrgAnzahlNachkommaStellenPreisFuerAnzeige = stellen;
        wrgAnzahlNachkommaStellenPreisFuerEditierung = stellen;
    }

    // Without a base currency in the table the amounts carry no symbol.
    wrgStandardWaehrung = TWaehrung{};
    FormateSetzen(wrgStandardWaehrung, wrgAnzahlNachkommaStellenPreisFuerAnzeige);

    wrgWaehrungsListe.append(sonderEintragWaehrungen(0, QStringLiteral("(Fremdwährung auswählen)")));
    wrgWaehrungsListe.append(sonderEintragWaehrungen(-1, QStringLiteral("<neue Währung anlegen...>")));
    wrgWaehrungsListe.append(sonderEintragWaehrungen(-2, QString(42, QLatin1Char('-'))));

    const companycontext::CompanyDatabase d = companycontext::active(Transaktion);
    // The special entries are already in the list, so pick lists still have them without a company
    // database.
    if (!d)
        return 254;
    try {
        db::FbQuery q(d.connection, d.transaction);
        q.sql() << QStringLiteral("select ID, CURRENCY, CURRENCYNAME, EXCHANGERATE, CURRENCY_CODE, CURRENCY_FORMAT, DEFAULT_CURRENCY")
                << QStringLiteral("from SUP_CURRENCIES ") << QStringLiteral("where (ID > 0) order by CURRENCYNAME");
        q.open();
        for (; !q.eof(); q.next()) {
            TWaehrung w;
            w.wrID = q.field(QStringLiteral("ID")).asInteger();
            w.wrSymbol = q.field(QStringLiteral("CURRENCY")).asString();
            w.wrBezeichnung = q.field(QStringLiteral("CURRENCYNAME")).asString();
            w.wrWechselKurs = q.field(QStringLiteral("EXCHANGERATE")).asDouble();
            w.wrCode = q.field(QStringLiteral("CURRENCY_CODE")).asString();
            // Any value other than 0 puts the symbol after the amount.
            w.wrFormat = q.field(QStringLiteral("CURRENCY_FORMAT")).asInteger() == 0 ? pfWaehrungsZeichenVorangestellt
                                                                                   : pfWaehrungszeichenAngehaengt;
            w.wrBasisWaehrung = q.field(QStringLiteral("DEFAULT_CURRENCY")).asInteger() == -1;
            // Must follow the assignments of symbol and format, which it reads.
            FormateSetzen(w, wrgAnzahlNachkommaStellenPreisFuerAnzeige);
            wrgWaehrungsListe.append(w);
        }
    } catch (const std::exception &) {
        // Rows read before the failure are kept, sorted and searched for a base currency.
        standardWaehrungUebernehmen();
        return 254;
    }
    standardWaehrungUebernehmen();
    return 0;
}

std::uint8_t TWaehrungen::ComboboxFuellen(ferolt::ui::PickItemList &items, QString &GesuchteWaehrung, std::int32_t GesuchteID,
                                          bool MitEigenwaehrung, bool SollStandardWaehrungAusgewaehltWerden,
                                          bool GridSpalte) const
{
    return fillFrame(items, wrgWaehrungsListe.isEmpty(), [&] {
        for (const TWaehrung &w : wrgWaehrungsListe) {
            // Comes before the skip below, so the name of the base currency is returned even when
            // it is not offered. Without a match GesuchteWaehrung stays as it was.
            if (w.wrID == GesuchteID)
                GesuchteWaehrung = w.wrBezeichnung;
            if (w.wrBasisWaehrung && !MitEigenwaehrung)
                continue;
            // A grid column shows ID 0 in short form and leaves out the entries with negative IDs.
            if (GridSpalte) {
                if (w.wrID == 0)
                    items.add(QStringLiteral("(k.A.)"), 0);
                else if (w.wrID > 0)
                    items.add(w.wrBezeichnung, w.wrID);
            } else if (w.wrID == 0 && SollStandardWaehrungAusgewaehltWerden) {
                items.add(QStringLiteral("(Standardwährung auswählen)"), 0);
            } else {
                items.add(w.wrBezeichnung, w.wrID);
            }
        }
    });
}

std::uint8_t TWaehrungen::CheckListBoxFuellen(ferolt::ui::PickItemList &items, bool KeineEinschraenkung, bool KeineAngabe,
                                              bool *StatesString) const
{
    return fillFrame(items, wrgWaehrungsListe.isEmpty(), [&] {
        // The limit counts the three special entries as well: 61 currencies make 64 entries and
        // give false, 62 give true.
        if (StatesString)
            *StatesString = wrgWaehrungsListe.size() > 64;
        // The last argument tells the entries apart: -1 for no restriction, 0 for not specified,
        // otherwise the currency ID. Only IDs above 0 are added below, so they cannot collide.
        if (KeineEinschraenkung)
            items.add(QStringLiteral("(keine Einschränkung)"), QVariant(), -1, -1);
        if (KeineAngabe)
            items.add(QStringLiteral("(keine Angabe)"), QVariant(), -1, 0);
        for (const TWaehrung &w : wrgWaehrungsListe)
            if (w.wrID > 0)
                items.add(w.wrBezeichnung, QVariant(), -1, w.wrID);
    });
}

std::uint8_t TWaehrungen::CheckComboBoxFuellen(ferolt::ui::PickItemList &items, bool KeineEinschraenkung, bool KeineAngabe,
                                               bool *StatesString) const
{
    // The same items; the combo box shows each label as its description and short description.
    return CheckListBoxFuellen(items, KeineEinschraenkung, KeineAngabe, StatesString);
}

// With duplicate IDs the last entry wins. The pointer leads into the list and is valid only until
// the list changes, so the callers copy from it at once.
const TWaehrung *TWaehrungen::letzterEintrag(std::int32_t id) const
{
    const TWaehrung *gefunden = nullptr;
    for (const TWaehrung &w : wrgWaehrungsListe)
        if (w.wrID == id)
            gefunden = &w;
    return gefunden;
}

TWaehrung TWaehrungen::wrgHoleEintrag(std::int32_t WaehrungsID) const
{
    // Keeps the special entries out; the lookups below have no such check and return the label of
    // a special entry for ID 0.
    if (WaehrungsID < 1)
        return {};
    const TWaehrung *w = letzterEintrag(WaehrungsID);
    return w ? *w : TWaehrung{};
}

QString TWaehrungen::WaehrungZuWaehrungsID(std::int32_t ZuID) const
{
    const TWaehrung *w = letzterEintrag(ZuID);
    return w ? w->wrBezeichnung : QString();
}

QString TWaehrungen::WaehrungsCodeZuWaehrungsID(std::int32_t ZuID) const
{
    const TWaehrung *w = letzterEintrag(ZuID);
    return w ? w->wrCode : QString();
}

QString TWaehrungen::WaehrungsKuerzelZuWaehrungsID(std::int32_t ZuID) const
{
    const TWaehrung *w = letzterEintrag(ZuID);
    return w ? w->wrSymbol : QString();
}

double TWaehrungen::WechselKursZuWaehrungsID(std::int32_t ZuID) const
{
    const TWaehrung *w = letzterEintrag(ZuID);
    // An unknown ID counts as rate 1.0, so a conversion leaves the amount as it is.
    return w ? w->wrWechselKurs : 1.0;
}

QString TWaehrungen::WaehrungAusTextEntfernen(const QString &Text) const
{
    QString t = Text.trimmed();
    if (t.isEmpty())
        return t;
    for (const TWaehrung &w : wrgWaehrungsListe) {
        for (const QString *wort : {&w.wrSymbol, &w.wrCode, &w.wrBezeichnung}) {
            if (wort->isEmpty() || !t.contains(*wort, Qt::CaseInsensitive))
                continue;
            t.remove(*wort, Qt::CaseSensitive);
            t = t.trimmed();
        }
    }
    return t;
}

void TWaehrungen::GeaenderteWechselkurseInitialisieren()
{
    QMutexLocker lock(&m_wechselkursSperre);
    wrgGeaenderteWechselkurse.clear();
}

void TWaehrungen::GeaendertenWechselkursHinzufuegen(const TGeaenderterWechselkurs &GeaenderterWechselkurs)
{
    QMutexLocker lock(&m_wechselkursSperre);
    wrgGeaenderteWechselkurse.append(GeaenderterWechselkurs);
}

// Returns a copy taken under the lock, so the caller can go through it while other threads add
// rates.
TGeaenderteWechselkurse TWaehrungen::GeaenderteWechselkurse() const
{
    QMutexLocker lock(&m_wechselkursSperre);
    return wrgGeaenderteWechselkurse;
}

} // namespace ferolt::lookups
