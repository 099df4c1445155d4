#pragma once

// The payment routines' own texts, in one place so windows and tests read the same.

#include <QString>
#include <array>

namespace ferolt::payments::texte {

inline const QString ZahlungZuRechnung = QStringLiteral("Zahlung zu Rechnung %1");
inline const QString ZahlungZuGutschrift = QStringLiteral("Zahlung zu Gutschrift %1");

// The amount kinds 0 to 9 in code order.
inline const std::array<QString, 10> &BetragsArten()
{
    static const std::array<QString, 10> t{
        QStringLiteral("(keine Angabe)"), QStringLiteral("Skonto"), QStringLiteral("Zuschlag"),
        QStringLiteral("Bankgebühr"), QStringLiteral("Provision"), QStringLiteral("Guthaben des Kunden"),
        QStringLiteral("Anzahlung"), QStringLiteral("Schlusszahlung"), QStringLiteral("Verrechnetes Guthaben"),
        QStringLiteral("Schlusszahlung - Guthabenverrechnung")};
    return t;
}

// The origin-account picker.
inline const QString HerkunftTitel = QStringLiteral("Zahlungseingang");
inline const QString HerkunftGruppe = QStringLiteral("Herkunft");
inline const QString HerkunftFrage = QStringLiteral("Geben Sie bitte an woher die Zahlung stammt.");
inline const QString HerkunftKeinKonto = QStringLiteral("Es ist kein eigenes Konto angelegt.");

} // namespace ferolt::payments::texte
