/*
 * Turns one cell value into the text an export writes. The field name is normalised and searched
 * in two static tables, one for lookup IDs and one for codes; the entry found then decides how the
 * value is converted. Floating numbers and all other values have conversions of their own that
 * need no table. The only changeable state is the installed reader, which supplies the names
 * behind lookup IDs and has to be set before real names can appear.
 */
#include "GridExportValues.h"

#include "platform/format/NumberFormat.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <cmath>
#include <stdexcept>

namespace {

const QString KeineAngabe = QStringLiteral("(keine Angabe)");

ExportNachschlageLeser &leser()
{
    // Built on first use, so a reader can be installed even while other static objects are still
    // being initialised.
    static ExportNachschlageLeser l;
    return l;
}

using L = ExportNachschlageListe;

// Names must stand here trimmed and in upper case, because the search compares them exactly with
// the normalised field name. With the flag false an ID of 0 goes on to the reader like any other
// ID.
const ExportNachschlageSpalte NachschlageSpalten[] = {
    {"PRICELISTID", L::Preislisten, true},
    {"CONTACT_CATEGORY", L::Kontaktkategorien, true},
    {"PAYMENT_CONDITIONID", L::Zahlungskonditionen, true},
    {"DELIVERY_CONDITIONID", L::Lieferkonditionen, true},
    {"CURRENCY", L::Waehrungen, true},
    {"DELIVERY_CATEGORY", L::LieferscheinKategorien, true},
    {"DELIVERY_STATE", L::LieferscheinStatuus, true},
    {"INVOICE_CATEGORY", L::RechnungsKategorien, true},
    {"OFFER_CATEGORY", L::AngebotsKategorien, true},
    {"OFFER_STATE", L::AngebotsStatuus, true},
    {"ORDER_CATEGORY", L::AuftragsKategorien, true},
    {"ORDER_STATE", L::AuftragsStatuus, true},
    {"PRODUCTCATEGORY", L::ProduktKategorien, true},
    {"ENTITYCODE", L::ProduktEinheiten, false},
    {"VATCODE", L::MehrwertSteuerSaetze, false},
    {"CREDIT_CATEGORY", L::GutschriftsKategorien, true},
    {"LETTER_CATEGORY", L::BriefKategorien, true},
    {"LETTER_STATE", L::BriefStatuus, true},
    {"PRICEINQUIRY_CATEGORY", L::PreisanfrageKategorien, true},
    {"PRICEINQUIRY_STATE", L::PreisanfrageStatuus, true},
    {"PURCHASE_ORDER_CATEGORY", L::BestellKategorien, true},
};

// Each word table needs its closing entry: the search stops at the null word, not at code 0.
const ExportCodeWort ZahlungsStatus[] = {{10, "offen"}, {20, "teilweise bezahlt"}, {30, "vollständig bezahlt"},
                                         {40, "in Prüfung"}, {50, "uneinbringbar"}, {60, "Mahnung fällig"}, {0, nullptr}};
const ExportCodeWort Storniert[] = {{1, "storniert"}, {0, nullptr}};
const ExportCodeWort Sprachen[] = {{1, "Deutsch"}, {2, "Englisch"}, {3, "Französisch"}, {4, "Russisch"},
                                   {5, "Türkisch"}, {6, "Chinesisch"}, {7, "Spanisch"}, {8, "Italienisch"},
                                   {0, nullptr}};
const ExportCodeWort KontaktArten[] = {{1, "Privatperson"}, {2, "Unternehmen"}, {0, nullptr}};
const ExportCodeWort ZahlungsArten[] = {{1, "Einnahme"}, {2, "Ausgabe"}, {0, nullptr}};
const ExportCodeWort ZuordnungsStatus[] = {{10, "nicht zugeordnet"}, {20, "teilweise zugeordnet"},
                                           {30, "vollständig zugeordnet"}, {0, nullptr}};
// Code 0 is a real entry here ("Rechnung"), which is why the null word and not the code marks the
// end.
const ExportCodeWort BelegArten[] = {{0, "Rechnung"}, {1, "Gutschrift"}, {2, "Mahnung"}, {3, "Zahlung"},
                                     {4, "Guthabenminderung"}, {5, "Verrechnetes Guthaben"}, {0, nullptr}};
const ExportCodeWort LieferStatus[] = {{10, "offen"}, {20, "teilweise geliefert"}, {30, "vollständig geliefert"},
                                       {40, "in Prüfung"}, {0, nullptr}};
// The numbering differs from the other states: 2 is complete, 3 open and 4 partial, so this table
// cannot stand in for LieferStatus.
const ExportCodeWort VerarbeitungsStatus[] = {{2, "vollständig"}, {3, "offen"}, {4, "teilweise"}, {0, nullptr}};

struct CodeSpalte
{
    const char *feldName;
    const ExportCodeWort *woerter;
};

// Fields with the same codes share one word table. The names follow the same upper-case rule as
// the lookup columns.
const CodeSpalte CodeSpalten[] = {
    {"PAYMENT_STATE", ZahlungsStatus},
    {"INVOICE_STATE", Storniert},
    {"LANGUAGE", Sprachen},
    {"TEMPLATE_LANGUAGE", Sprachen},
    {"CONTACTKIND", KontaktArten},
    {"PAYMENT_TYPE", ZahlungsArten},
    {"ASSIGNEMENT_STATE", ZuordnungsStatus},
    {"INSTANCETYPE", BelegArten},
    {"PURCHASE_ORDER_DELIVERYSTATE", LieferStatus},
    {"PURCHASE_ORDER_STATE", Storniert},
    {"PROCESS_STATE_OFFERS", VerarbeitungsStatus},
    {"PROCESS_STATE_ORDERS", VerarbeitungsStatus},
    {"PROCESS_STATE_DELIVERIES", VerarbeitungsStatus},
    {"PROCESS_STATE_INVOICES", VerarbeitungsStatus},
    {"PROCESS_STATE_CREDITS", VerarbeitungsStatus},
    {"PROCESS_STATE_PURCHASEORDERS", VerarbeitungsStatus},
    {"PROCESS_STATE_PRICEINQUIRIES", VerarbeitungsStatus},
};

QString normalisiert(const QString &feldName)
{
    return feldName.trimmed().toUpper();
}

// The value as an integer; texts that hold no number cannot be exported.
qint32 alsGanzzahl(const QVariant &wert)
{
    // Whole numbers are tried first; a text such as "12.6" fails here and is rounded to 13 by the
    // second attempt. "abc" fails both and raises.
    bool ok = false;
    const qint64 n = wert.toLongLong(&ok);
    if (ok)
        return qint32(n);
    // The finite check keeps infinity and NaN away from llround, which has no defined result for
    // them.
    const double d = wert.toDouble(&ok);
    if (ok && std::isfinite(d))
        return qint32(std::llround(d));
    throw std::invalid_argument("Der Wert \"" + wert.toString().toStdString() + "\" ist keine ganze Zahl.");
}

} // namespace

// Replaces the previous reader; an empty function brings the fallback texts back.
void setExportNachschlageLeser(ExportNachschlageLeser l)
{
    leser() = std::move(l);
}

QString ExportNachschlageText(ExportNachschlageListe liste, qint32 id)
{
    // An installed reader answers alone: its text is returned unchanged, and the special cases
    // below no longer apply.
    if (leser())
        return leser()(liste, id);
    if (liste == L::Waehrungen)
        return {};
    return liste == L::ProduktEinheiten && id <= 0 ? KeineAngabe : QStringLiteral("(nicht gefunden)");
}

// The result points into a static table, so callers may keep it for the life of the program.
const ExportNachschlageSpalte *NachschlageSpalteZuFeld(const QString &feldName)
{
    const QString f = normalisiert(feldName);
    if (f.isEmpty())
        return nullptr;
    for (const auto &s : NachschlageSpalten)
        if (f == QLatin1String(s.feldName))
            return &s;
    return nullptr;
}

const ExportCodeWort *CodeWoerterZuFeld(const QString &feldName)
{
    const QString f = normalisiert(feldName);
    if (f.isEmpty())
        return nullptr;
    for (const auto &s : CodeSpalten)
        if (f == QLatin1String(s.feldName))
            return s.woerter;
    return nullptr;
}

bool IstNachschlageIDSpalte(const QString &feldName)
{
    return NachschlageSpalteZuFeld(feldName) != nullptr;
}

bool IstCodeSpalte(const QString &feldName)
{
    return CodeWoerterZuFeld(feldName) != nullptr;
}

bool IstStandardPreisSpalte(const QString &feldName)
{
    const QString f = normalisiert(feldName);
    return f == QLatin1String("DEFAULTPURCHASEPRICE") || f == QLatin1String("DEFAULTSALEPRICE");
}

// Gives the name for an ID. An ID of 0 in CURRENCY ends as "(keine Angabe)", while 0 in VATCODE is
// looked up. A value that is no number raises std::invalid_argument.
QString NachschlageIDText(const ExportNachschlageSpalte &spalte, const QVariant &wert)
{
    // Has to come before the conversion, since a null integer would otherwise be read as ID 0.
    if (wert.isNull() || !wert.isValid())
        return KeineAngabe;
    const qint32 id = alsGanzzahl(wert);
    if (id == 0 && spalte.nullIstKeineAngabe)
        return KeineAngabe;
    return ExportNachschlageText(spalte.liste, id);
}

// Unlike a lookup ID, a code that is no number raises nothing. With ZahlungsStatus, 20 gives
// "teilweise bezahlt" and 25, which has no entry, "(keine Angabe)".
QString CodeWortText(const ExportCodeWort *woerter, const QVariant &wert)
{
    if (!woerter || wert.isNull() || !wert.isValid())
        return KeineAngabe;
    bool ok = false;
    const int code = wert.toInt(&ok);
    if (!ok)
        return KeineAngabe;
    for (const ExportCodeWort *w = woerter; w->wort; ++w)
        if (w->code == code)
            return QString::fromUtf8(w->wort);
    return KeineAngabe;
}

// When the conversion raises, `text` keeps its former value, because it is assigned only
// afterwards.
void NachschlageIDAlsText(const QString &feldName, const QVariant &wert, QVariant &text)
{
    const ExportNachschlageSpalte *s = NachschlageSpalteZuFeld(feldName);
    text = s ? NachschlageIDText(*s, wert) : KeineAngabe;
}

void CodeAlsText(const QString &feldName, const QVariant &wert, QVariant &text)
{
    // A field without a word table passes null on, which CodeWortText accepts.
    text = CodeWortText(CodeWoerterZuFeld(feldName), wert);
}

QString ExportZahlAlsText(double wert, bool abPreis, const QString &spaltenFormat)
{
    QString muster = ferolt::format::decimalPlacesPattern(spaltenFormat);
    if (muster.isEmpty())
        muster = QStringLiteral("0.##");
    // The sign only marks the "ab" price, so the amount is formatted positive: -12.5 without a
    // column pattern gives "ab 12,5".
    if (abPreis && wert < 0)
        return QStringLiteral("ab ") + ferolt::format::formatFloat(muster, -wert);
    QString text = ferolt::format::formatFloat(muster, wert);
    // A small negative value rounds to zero; the sign goes with it.
    if (text == QLatin1String("-0"))
        text = QStringLiteral("0");
    return text;
}

// Searches from the right, so trailing symbols do not matter. In "1.234,50 €" the last digit is at
// index 7 and its run starts at 6; a comma precedes it, hence 7 - 6 + 1 = 2. "1.234" gives 0, as a
// dot is no decimal sign here.
int GezeigteNachkommastellen(const QString &text)
{
    int ende = int(text.size()) - 1;
    while (ende >= 0 && !text.at(ende).isDigit())
        --ende;
    if (ende < 0)
        return -1;
    int anfang = ende;
    while (anfang > 0 && text.at(anfang - 1).isDigit())
        --anfang;
    return anfang > 0 && text.at(anfang - 1) == QLatin1Char(',') ? ende - anfang + 1 : 0;
}

// Null and invalid values give a null string; the type then picks the form.
QString ExportWertAlsText(const QVariant &wert)
{
    if (!wert.isValid() || wert.isNull())
        return {};
    switch (wert.metaType().id()) {
    case QMetaType::QString:
        return wert.toString();
    // Written out because Qt's own conversion gives lower-case "true" and "false".
    case QMetaType::Bool:
        return wert.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return wert.toString();
    case QMetaType::Double:
    case QMetaType::Float:
        return ferolt::format::formatFloat(QString(), wert.toDouble());
    case QMetaType::QDate:
        return wert.toDate().toString(QStringLiteral("dd.MM.yyyy"));
    case QMetaType::QTime:
        return wert.toTime().toString(QStringLiteral("hh:mm:ss"));
    case QMetaType::QDateTime: {
        const QDateTime dt = wert.toDateTime();
        // A time of exactly midnight counts as a pure date: 14:30 on a day is written as
        // "14:30:00" after the date, 00:00 is left out.
        if (dt.time() == QTime(0, 0))
            return dt.date().toString(QStringLiteral("dd.MM.yyyy"));
        return dt.toString(QStringLiteral("dd.MM.yyyy hh:mm:ss"));
    }
    // Needs its own case before the default: Qt can convert a byte array to a string, so pictures
    // would otherwise be written as text.
    case QMetaType::QByteArray:
        throw std::invalid_argument("Binäre Daten (" + std::to_string(wert.toByteArray().size())
                                    + " Bytes) lassen sich nicht als Text ausgeben.");
    default:
        if (wert.canConvert<QString>())
            return wert.toString();
        throw std::invalid_argument(std::string("Ein Wert vom Typ ") + wert.metaType().name()
                                    + " lässt sich nicht als Text ausgeben.");
    }
}
