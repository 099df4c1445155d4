/*
 * Turns a numeric sending error into its German text. The position in the table is the code, so
 * entries must keep their order and new ones belong at the end. Some texts contain "%s" for the
 * caller to fill, as MAPINachrichtFuellen does with text 29 through EmailTextFuellen.
 */
#include "uUN_EmailVersandFehlercodes.h"

#include <array>

QString MAPIFehlertextHolen(int Code)
{
    // The size must grow with the table: too few texts would leave null pointers at the end.
    // Neighbouring literals without a comma, as in texts 30 and 31, form one entry.
    static const std::array<const char *, 32> texte = {
        "Erfolgreich",
        "Abbruch durch Benutzer",
        "Allgemeiner MAPI-Fehler",
        "MAPI-Login fehlgeschlagen",
        "Kein Speicherplatz mehr auf der Festplatte",
        "Zu wenig Arbeitsspeicher",
        "Zugriff verweigert",
        "Unbekannter Fehlercode",
        "Zuviele Sitzungen",
        "Zuviele Dateien angegeben",
        "Zuviele Empfänger angegeben",
        "Der angegebene Anhang wurde nicht gefunden",
        "Fehler beim Öffnen des Anhangs",
        "Fehler beim Erstellen des Anhangs",
        "Unbekannter Empfänger",
        "Ungültiger Empfängertyp",
        "Keine Nachrichten",
        "Ungültige Nachricht",
        "Der Text ist zu lang",
        "Ungültige Sitzung",
        "Typ wird nicht unterstützt",
        "Empfänger nicht eindeutig",
        "Nachricht in Benutzung",
        "Netzwerk-Fehlfunktion",
        "Ungültige Eingabefelder",
        "Ungültige Empfänger",
        "Nicht unterstützt",
        "Es wurde kein MAPI-fähiger E-Mailclient gefunden",
        "Der zu verwendende E-Mailclient konnte nicht eindeutig bestimmt werden",
        "Folgende E-Mailadressen sind ungültig und wurden nicht berücksichtigt:\n\r\n\r%s",
        "Verzeichnisstruktur (%s), in der Einstellungen und Daten von %s gespeichert werden sollen, existiert "
        "nicht.\n\rDer Versuch diese zu erstellen ist fehlgeschlagen!",
        "%s konnte nicht gestartet werden!\n\rBitte Starten Sie es manuell und versuchen Sie, den Versand erneut "
        "durchzuführen.",
    };
    // The test for negative codes comes before the cast, which would turn -1 into a huge index.
    // Code 31 is the last one with a text; 32 falls through.
    if (Code >= 0 && Code < int(texte.size()))
        return QString::fromUtf8(texte[size_t(Code)]);
    // Slots 32 to 49 are empty, like every code outside the table.
    return QStringLiteral("Unbekannter Fehlercode: %1").arg(Code);
}
