#include "NumberLayout.h"

#include <QRegularExpression>

#include <iterator>

namespace ferolt::documents {

TFormel::TFormel() { Zuruecksetzen(); }

void TFormel::Zuruecksetzen()
{
    // Every number-range object starts here: the labels are shared, not formatted each time.
    static const QString fix[] = {QStringLiteral("<AA1>"), QStringLiteral("<AA2>"), QStringLiteral("<AA3>"), QStringLiteral("<AA4>")};
    static const QString trenner[] = {QStringLiteral("<TZ1>"), QStringLiteral("<TZ2>"), QStringLiteral("<TZ3>"), QStringLiteral("<TZ4>")};
    static_assert(std::size(fix) == AnzahlFixeTeile);
    fmNumerischerAnteil = TFormelTeilVariabel{QStringLiteral("<NA>"), -1, -1, -1, false};
    for (int k = 1; k <= AnzahlFixeTeile; ++k) {
        AlphaNumerischerAnteil(k) = TFormelTeilFix{fix[k - 1], QString(), -1, false};
        TrennZeichen(k) = TTrennZeichen{trenner[k - 1], QString(), -1, false};
    }
}

std::uint8_t TFormel::setFormatVorlage(const QString &Vorlage)
{
    if (Vorlage.isEmpty())
        return 0;
    Zuruecksetzen();
    if (Vorlage.count(QLatin1Char('<')) != Vorlage.count(QLatin1Char('>')))
        return 254;

    int teile = 0;
    int trennZeichen = 0;
    QStringView rest(Vorlage);
    while (!rest.isEmpty()) {
        // A token runs from the start of the rest to the first ">" after a "<"; characters in
        // front of the "<" make it unrecognised.
        const qsizetype auf = rest.indexOf(QLatin1Char('<'));
        const qsizetype zu = auf < 0 ? -1 : rest.indexOf(QLatin1Char('>'), auf);
        if (zu < 0)
            break;
        const QStringView token = rest.left(zu + 1);
        rest = rest.mid(zu + 1);

        auto belegen = [&teile](QString &bezeichner, std::int32_t &position, bool &verwendet, const QString &name) {
            bezeichner = name;
            position = ++teile;
            verwendet = true;
        };
        if (token == u"<NA>") {
            belegen(fmNumerischerAnteil.Bezeichner, fmNumerischerAnteil.Position, fmNumerischerAnteil.WirdVerwendet,
                    QStringLiteral("NA"));
        } else {
            for (int k = 1; k <= AnzahlFixeTeile; ++k) {
                if (token == QStringLiteral("<AA%1>").arg(k)) {
                    TFormelTeilFix &teil = AlphaNumerischerAnteil(k);
                    belegen(teil.Bezeichner, teil.Position, teil.WirdVerwendet, QStringLiteral("AA%1").arg(k));
                    break;
                }
            }
        }

        // The separator: everything up to the next "<"; text after the last token is none.
        const qsizetype naechster = rest.indexOf(QLatin1Char('<'));
        if (naechster < 0)
            break;
        ++trennZeichen;
        // The n-th separator fills the gap after position n, an empty one too (two tokens side
        // by side). Filling the first slot with empty text instead would move a later separator
        // into the wrong gap: "<AA1><AA2>-<NA>" would render as "A-B5".
        if (trennZeichen <= AnzahlFixeTeile) {
            TTrennZeichen &tz = TrennZeichen(trennZeichen);
            tz.Inhalt = rest.left(naechster).toString();
            tz.Position = trennZeichen;
            tz.WirdVerwendet = true;
        }
        rest = rest.mid(naechster);
    }
    fmFormatVorlage = Vorlage;
    return 0;
}

std::int16_t TFormel::SetzeAktuellenNumerischenWert(std::int64_t AktuellerWert)
{
    fmNumerischerAnteil.AktuellerWert = AktuellerWert;
    return 0;
}

TFormelTeilFix TFormel::HoleFormelTeilZuPlatzhalter(const QString &Platzhalter) const
{
    const QString gesucht = Platzhalter.toUpper();
    TFormelTeilFix ergebnis;
    for (const TFormelTeilFix &teil : fmAlphaNumerischerAnteil)
        if (teil.AktuellerWert == gesucht)
            ergebnis = teil;
    return ergebnis;
}

int TFormel::AnzahlVerwendeterTeile() const
{
    int anzahl = fmNumerischerAnteil.WirdVerwendet ? 1 : 0;
    for (const TFormelTeilFix &teil : fmAlphaNumerischerAnteil)
        anzahl += teil.WirdVerwendet ? 1 : 0;
    return anzahl;
}

QString TFormel::FixenTeilDarstellen(const QString &TeilText, const QDate &Datum)
{
    const QDate d = Datum.isValid() ? Datum : QDate::currentDate();
    QString text = TeilText;
    text.replace(QStringLiteral("<JAHR>"), QString::number(d.year()));
    text.replace(QStringLiteral("<MONAT>"), QStringLiteral("%1").arg(d.month(), 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("<TAG>"), QStringLiteral("%1").arg(d.day(), 2, 10, QLatin1Char('0')));
    text.replace(QStringLiteral("<QUARTAL>"), QString::number((d.month() - 1) / 3 + 1));
    return text;
}

template <class FixPart, class RunningPart>
QString TFormel::zusammensetzen(int anzahlTeile, FixPart fix, RunningPart running, bool escapeSeparators) const
{
    QString ergebnis;
    for (int p = 1; p <= 5; ++p) {
        bool gefunden = false;
        for (const TFormelTeilFix &teil : fmAlphaNumerischerAnteil) {
            if (teil.WirdVerwendet && teil.Position == p) {
                ergebnis += fix(teil.AktuellerWert);
                gefunden = true;
                break;
            }
        }
        if (!gefunden && fmNumerischerAnteil.WirdVerwendet && fmNumerischerAnteil.Position == p) {
            ergebnis += running();
            gefunden = true;
        }
        // The separator of the gap after p follows only a part and only when more parts come.
        if (gefunden && p <= AnzahlFixeTeile && anzahlTeile > p) {
            const QString &inhalt = TrennZeichen(p).Inhalt;
            ergebnis += escapeSeparators ? QRegularExpression::escape(inhalt) : inhalt;
        }
    }
    return ergebnis;
}

QString TFormel::NummerZusammensetzen(const QDate &Datum, std::int64_t Wert, int AnzahlTeile) const
{
    return zusammensetzen(
        AnzahlTeile, [&Datum](const QString &text) { return FixenTeilDarstellen(text, Datum); },
        [Wert] { return QString::number(Wert); }, false);
}

QString TFormel::PruefMusterZusammensetzen(const QDate &Datum, int AnzahlTeile) const
{
    // Every character escaped: "RE." or a separator "+" must not match other numbers.
    return zusammensetzen(
        AnzahlTeile,
        [&Datum](const QString &text) { return QRegularExpression::escape(FixenTeilDarstellen(text, Datum)); },
        [] { return QStringLiteral("[0-9]+"); }, true);
}

} // namespace ferolt::documents
