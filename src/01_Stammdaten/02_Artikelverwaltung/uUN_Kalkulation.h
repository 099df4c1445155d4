#pragma once

// The evaluator of calculation formulas: an arithmetic expression over named numeric
// parameters. Our own small parser runs it; no script engine, nothing that runs text: numbers
// with a point, + - * / by precedence, unary minus, parentheses, the parameter names (any case,
// the first of equal names wins) and MAX(a, b). Everything else is refused with a reason.

#include <QList>
#include <QString>
#include <QVariant>
#include <cstdint>

namespace ferolt::products {

struct TKalkulationParameter
{
    QString Bestandteil;
    QVariant Wert;
};

namespace kalkulation {
inline const QString FormelFehlt = QStringLiteral("Die Kalkulation kann nicht durchgeführt werden, weil die Formel fehlt.");
inline const QString ParameterFehlen =
    QStringLiteral("Die Kalkulation kann nicht durchgeführt werden, weil die Parameter fehlen.");
inline const QString Fehler = QStringLiteral("Beim Durchführen der Kalkulation ist ein Fehler aufgetreten.");
inline const QString MoeglicheUrsachen = QStringLiteral("Mögliche Ursachen:\n\r- falsche Klammerung\n\r- Division durch 0");
inline constexpr int MaximaleLaenge = 2000;
inline constexpr int MaximaleTiefe = 64;
} // namespace kalkulation

// The three replacements every stored formula goes through: "div" to " / ", two blanks to one,
// "," to "." (each one pass over the whole text, case-sensitive).
QString FormelNormalisieren(const QString &Formel);

class TKalkulation
{
public:
    explicit TKalkulation(bool MeldungenBeiFehlernAnzeigen);

    void ParameterHinzufuegen(const TKalkulationParameter &KalkulationParameter) { FParameter.append(KalkulationParameter); }
    void ParameterZuruecksetzen() { FParameter.clear(); }
    // 0 success (Ergebnis holds the result); 254 no formula; 253 no parameters; 252 the formula
    // is refused or a value is no number (Fehlerdetail says why; Ergebnis keeps its value);
    // 251 the result is not finite (Ergebnis 0).
    int KalkulationDurchfuehren();

    const QString &Formel() const { return FFormel; }
    void setFormel(const QString &f) { FFormel = f; }
    double Ergebnis() const { return FErgebnis; }
    void setErgebnis(double e) { FErgebnis = e; }
    bool MeldungenBeiFehlernAnzeigen() const { return FMeldungenBeiFehlernAnzeigen; }
    void setMeldungenBeiFehlernAnzeigen(bool on) { FMeldungenBeiFehlernAnzeigen = on; }
    // The parser's reason for the last 252.
    const QString &Fehlerdetail() const { return FFehlerdetail; }

private:
    QString FFormel;
    QList<TKalkulationParameter> FParameter;
    double FErgebnis = 0.0;
    bool FMeldungenBeiFehlernAnzeigen = false;
    QString FFehlerdetail;
};

} // namespace ferolt::products
