#pragma once

// The contact data routines: free routines through which the rest of the program reads a
// contact's addresses, persons and single values in one call, fills the small pick lists of the
// editors, cleans phone numbers, cuts long names and starts an e-mail to a contact. Every
// routine that reads takes the transaction to work in (none: the main transaction) and borrows
// one pooled query of the main data module for the call. None of them writes.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <cstdint>

namespace db {
class FbConnection;
class FbTransaction;
}
namespace ferolt::ui {
class PickItemList;
}
namespace ferolt::lookups {
struct TLand;
struct CheckPickList;
}

namespace ferolt::contacts {

// Longest name the editors show whole.
inline constexpr std::uint8_t KuerzungsGrenze = 30;
// Characters a phone number may hold besides a leading "+".
inline const QString ErlaubteTelefonZeichen = QStringLiteral(" 0123456789-");

// Messages of the editors and lists.
namespace meldungen {
inline const QString AnschriftVorschauDatenFehlen =
    QStringLiteral("Für die Vorschau der formatierten Anschrift\n\rsind nicht genügend Daten eingegeben worden!");
inline const QString FreierKunde = QStringLiteral(
    "Bei diesem Kunden handelt es sich um einen freien Kunden, der nicht in den Stammdaten gespeichert ist.\n\r\n\r"
    "Aus diesem Grund ist die Bearbeitung dieses Kunden nicht möglich.");
inline const QString FreierLieferant = QStringLiteral(
    "Bei diesem Lieferanten handelt es sich um einen freien Lieferanten, der nicht in den Stammdaten gespeichert ist.\n\r\n\r"
    "Aus diesem Grund ist die Bearbeitung dieses Lieferanten nicht möglich.");
inline const QString KleinstammdatenPruefen = QStringLiteral("Bitte prüfen Sie die entsprechenden Kleinstammdaten.");
inline const QString AnredeOhneUebersetzung =
    QStringLiteral("Für die aktuelle Anrede existiert keine Übersetzung in der ausgewählten Sprache.");
inline const QString BriefanredeOhneUebersetzung =
    QStringLiteral("Für die aktuelle Briefanrede existiert keine Übersetzung in der ausgewählten Sprache.");
inline const QString TitelOhneUebersetzung =
    QStringLiteral("Für den aktuellen Titel existiert keine Übersetzung in der ausgewählten Sprache.");
inline const QString AktiveMandate = QStringLiteral(
    "Zu dem Kontakt / Bankkonto existieren aktive Banking-Mandate,\n\r"
    "die sich innerhalb der gesetzlich vorgeschriebenen Aufbewahrungspflicht von 14 Monaten befinden.\n\r\n\r"
    "Die Löschung ist aus diesem Grund nicht möglich.");
inline const QString KontaktMitVorgaengen = QStringLiteral(
    "Zu %1 sind Vorgänge gespeichert (Belege, Zahlungen oder Warenbuchungen).\n\n"
    "Ein Kontakt mit Vorgängen kann nicht gelöscht werden, da die Vorgänge sonst ohne Kontakt zurückblieben.\n\n"
    "Möchten Sie den Kontakt stattdessen als inaktiv kennzeichnen?");
inline const QString KontakteMitVorgaengen = QStringLiteral(
    "Zu %1 der ausgewählten Kontakte sind Vorgänge gespeichert (Belege, Zahlungen oder Warenbuchungen).\n\n"
    "Ein Kontakt mit Vorgängen kann nicht gelöscht werden, da die Vorgänge sonst ohne Kontakt zurückblieben.\n\n"
    "Möchten Sie diese Kontakte stattdessen als inaktiv kennzeichnen?");
inline const QString KontaktInOffenemVorgang = QStringLiteral(
    "Für %1 ist gerade ein Vorgang zur Bearbeitung geöffnet (an diesem oder einem anderen Arbeitsplatz).\n\n"
    "Der Kontakt kann erst gelöscht werden, wenn dieser Vorgang geschlossen wurde.");
inline const QString HauptansprechpartnerVerwenden = QStringLiteral("(Hauptansprechpartner verwenden)");
inline const QString KeineAngabe = QStringLiteral("(keine Angabe)");
inline const QString KeineEinschraenkung = QStringLiteral("(keine Einschränkung)");
} // namespace meldungen

// Records by ID; a missing row leaves the reset record.
void HoleAnschriftZuAnschriftID(db::FbTransaction *Transaktion, qint32 AnschriftID, TAnschrift &Anschrift);
void HoleAnsprechpartnerZuPersonID(db::FbTransaction *Transaktion, qint32 PersonID, TAnsprechPartner &AnsprechPartner);

// The address or person ID of a contact by kind: -1 contact not found or atKeineAngabe, 0 empty.
qint32 HoleAnschriftIDZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID, TAnschriftTyp AnschriftTyp);
qint32 HoleAnsprechpartnerIDZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID, TAnschriftTyp AnschriftTyp);

// E-mail addresses: EMAIL1, else EMAIL2; empty when none.
QString HoleEmailAdresseZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID);
QString HoleEmailAdresseZuAnschriftID(db::FbTransaction *Transaktion, qint32 AnschriftID);
QString HoleEmailAdresseZuPersonID(db::FbTransaction *Transaktion, qint32 PersonID);

double HoleRechnungsLimit(db::FbTransaction *Transaktion, qint32 KontaktID);
// spDeutsch for an ID below 1 (without a query), a missing contact or a value outside 0 to 8.
TSprache HoleVorlagenSprache(db::FbTransaction *Transaktion, qint32 KontaktID);
bool KontaktHatUmsatzsteuerBefreiung(db::FbTransaction *Transaktion, qint32 KontaktID);
TKontaktTyp HoleKontaktTyp(db::FbTransaction *Transaktion, qint32 KontaktID);
void HoleLandDerHauptAnschrift(db::FbTransaction *Transaktion, qint32 KontaktID, ferolt::lookups::TLand &Land);

bool KontakteZuKontaktTypVorhanden(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp);
// Suppliers whose main address lies in another country than the firm's own.
bool AuslaendischeLieferantenVorhanden(db::FbTransaction *Transaktion);
bool BankverbindungenInMehrerenLaendern(db::FbTransaction *Transaktion, qint32 KontaktID);
// Whether a mandate is within its 14-month retention period: issued (LOCKED -1) and requested
// less than 14 calendar months before Heute, or issued without a request date.
bool MandatInAufbewahrungsfrist(qint32 Gesperrt, const QDate &AngefordertAm, const QDate &Heute);
// Issued mandates within their retention period; IDs below 1 do not restrict.
bool AktiveMandateInAufbewahrungsfrist(db::FbTransaction *Transaktion, qint32 KontaktID, qint32 BankkontoID,
                                       const QDate &Heute = QDate::currentDate());
// Whether documents of the contact exist; its payments and stock bookings hang on them.
bool KontaktHatVorgaenge(db::FbTransaction *Transaktion, qint32 KontaktID);
// Whether a document editor that is open, at this or another workstation, works for the contact
// (its hold in SYS_CONTACT_USES): a delete of the contact, always rolled back, meets the hold.
bool KontaktInOffenemVorgang(db::FbConnection *Verbindung, qint32 KontaktID);
// Removes the bank accounts, also those marked deleted, of a contact deleted in the transaction:
// no key ties them to the contact, so they outlived him.
void deleteBankAccountsOfContact(db::FbTransaction *Transaktion, qint32 KontaktID);
// Removes a contact's bank account marked deleted in the transaction, unless a payment or a
// direct-debit mandate names it: marked only, its IBAN and owner stayed readable.
void removeDeletedBankAccount(db::FbTransaction *Transaktion, qint32 BankkontoID);

QString TextKuerzen(const QString &Text);
QString TelefonnummerBereinigen(const QString &Text);
// A contact's name as people read it: a private person first name then surname, any other
// contact its name and name suffix; parts trimmed, cut to the label length when Kuerzen.
QString KontaktName(int KontaktArt, const QString &Name1, const QString &Name2, const QString &Name3, bool Kuerzen = false);
// The person's part of that rule as an SQL expression over two columns, for lists that group by it.
QString PersonenNameSql(const QString &Name1, const QString &Name2);
QString HoleKontaktBezeichnung(db::FbTransaction *Transaktion, qint32 KontaktID, bool MitID, bool MitKontaktnummer,
                               TGemeinsameKontaktdaten &Kontaktdaten);
QString HoleAnsprechpartnerBezeichnung(db::FbTransaction *Transaktion, qint32 PersonID, bool MitID, bool MitAnrede,
                                       bool MitTitel);
QString HoleKontaktTypBezeichnung(TKontaktTyp KontaktTyp, bool Mehrzahl, bool LeerOhneKontaktTyp);
// The same for a stored number that is no TKontaktTyp (the empty text).
QString HoleKontaktTypBezeichnung(int KontaktTyp, bool Mehrzahl, bool LeerOhneKontaktTyp);

// Pick lists. 0, or 254 (no list / an error; the persons: the contact has none).
std::uint8_t ZustaendigkeitenComboBoxFuellen(ferolt::ui::PickItemList *Properties);
std::uint8_t AnsprechpartnerComboBoxenFuellen(db::FbTransaction *Transaktion, qint32 KontaktID,
                                              qint32 HauptansprechpartnerID, ferolt::ui::PickItemList *ListeLieferungen,
                                              ferolt::ui::PickItemList *ListeRechnungen,
                                              ferolt::ui::PickItemList *ListeMarketing);
// Item description "NAME1, NAME2 (CONTACTNO)", value NAME1 (the short description), tag the ID.
std::uint8_t KontakteCheckComboBoxFuellen(db::FbTransaction *Transaktion, ferolt::lookups::CheckPickList &CheckComboBox,
                                          TKontaktTyp KontaktTyp, bool MitKeineEinschraenkung);

// Whether the text is one mailbox: one "@" with text on both sides, no blank, control
// character or any of , ; < > " '.
bool IstEinzelneEmailAdresse(const QString &Adresse);
// 255 for an empty address or one that is not a single mailbox, else the sender's result. The
// document picker opens for the call site; from the persons' page (daasAnsprechpartner) a person
// without an address still gets the picker and the mail program, which asks for the address.
std::uint8_t EmailAnKontaktSenden(db::FbTransaction *Transaktion, const QString &EmailAdresse, qint32 KontaktID,
                                  TDokumentAuswahlAufrufStelle AufrufStelle = daasKontakt);
// -1 for an empty list, else 0 (the list preview opens for the contact types 1 to 4).
int KontaktdetailsVorschauAnzeigen(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp, const TReferenzIDs &KontaktIDs);

} // namespace ferolt::contacts
