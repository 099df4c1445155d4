#pragma once

// The program's standard messages and questions. Every one goes through the dialog seam of the
// platform layer, so a test answers it without a window. Results are the seam's button codes
// (ferolt::ui::ButtonOk, ButtonCancel, ButtonYes, ButtonNo); own buttons of a task dialog 100,
// 101, ...

#include "platform/ui/DialogSeam.h"

#include <QString>
#include <QStringList>
#include <functional>

class QFontMetrics;
namespace db {
class FbTransaction;
}

int FrageAenderungenSpeichern();
int FrageDatenLoeschen();
int MeldungEingabeUnvollstaendig(const QString &feldBezeichnung);
// The same naming every field a check refused, so they are mended in one go.
int MeldungEingabenUnvollstaendig(const QStringList &feldBezeichnungen);
int MeldungAnwendungsfehlerMitDetails(const QString &text, const QString &detail, const QString &zusatz = QString());
int MeldungFehler(const QString &text);
int MeldungHinweis(const QString &text, const QString &titel = QString());
int MeldungWarnung(const QString &text);
int MeldungWarnungMitAbbrechen(const QString &text);
int MeldungFehlerMitTitel(const QString &text, const QString &titel);
int MeldungFehlendeRechte();
int MeldungExcelNichtGefunden();
int FrageJaNein(const QString &text, const QString &titel = QString());
int FrageJaNeinAbbrechen(const QString &text, const QString &titel = QString());
// After deleting several selected bank accounts: the notice that not all of them went, by the
// number of failures; nothing when all selected were deleted.
void MeldungNichtAlleKontenGeloescht(int Ausgewaehlt, int Geloescht, int Fehlgeschlagen);

// The path is shortened for display to breite pixels in the given font when kuerzen is set, a
// font is given and breite is above 0; otherwise it is shown in full.
int FrageDokumentLoeschen(const QString &dateiPfad = QString(), bool kuerzen = false,
                          const QFontMetrics *canvas = nullptr, int breite = 0);
int FrageDruckvorlagenLoeschen(const QString &dateiPfad = QString(), bool kuerzen = false,
                               const QFontMetrics *canvas = nullptr, int breite = 0);
int FrageVerzeichnisLoeschen(const QString &dateiPfad = QString(), bool kuerzen = false,
                             const QFontMetrics *canvas = nullptr, int breite = 0);

// Record-lock dialogs: 100 open read-only / 101 do not open when read-only is offered, else 100
// for OK; -1 when nothing was shown.
int MeldungDatensatzGesperrt(const QString &text, const QString &tabellenName, int datensatzID,
                             bool schreibgeschuetztAnbieten);
int MeldungDatensatzInBearbeitung(const QString &text, bool schreibgeschuetztAnbieten);
int MeldungDatensatzGesperrtFuerAlle(const QString &text, bool schreibgeschuetztAnbieten,
                                     bool mehrereDatensaetze, bool &fuerAlleUebernehmen);

// 6 Yes or 7 No. The link "Kontostand des Kunden anzeigen" opens the customer's account. A given
// text is plain and shown as typed.
int FrageKundenguthabenVerrechnen(db::FbTransaction *transaktion, const QString &text, int kontaktID,
                                  bool linkAnzeigen);
int FrageZahlungsherkunftGutschrift(int vorgangsArt, const QString &vorgangsNummer,
                                    const QString &zahlungsKondition, double betrag);
// 100 + index of the chosen caption; 0 without text or with fewer than two captions.
int AuswahlMitEigenenSchaltflaechen(const QString &text, const QStringList &schaltflaechen);

// Services of other parts of the program that these messages use; installed by the main data
// module (the amounts in the firm's format for messages). Without them the lock holder is unknown
// (nothing is shown), the customer's account is not opened and amounts are formatted as "0,00 EUR".
namespace standardmeldungen {
using LockHolderDescriber = std::function<QString(int datensatzID, const QString &tabellenName)>;
using ContactAccountOpener = std::function<void(db::FbTransaction *transaktion, int kontaktID)>;
using AmountFormatter = std::function<QString(double betrag)>;
void setLockHolderDescriber(LockHolderDescriber describer);
void setContactAccountOpener(ContactAccountOpener opener);
void setAmountFormatter(AmountFormatter formatter);
// An amount as every message shows it: the installed formatter's text.
QString BetragText(double betrag);
} // namespace standardmeldungen

// Handler of the links in the customer-credit question while it is shown.
class TTAdvTaskDialogDummyClick
{
public:
    static void AdvTaskDialogHyperlinkClick(const void *sender, const QString &link);
};
