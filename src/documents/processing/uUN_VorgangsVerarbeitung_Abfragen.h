#pragma once

// Questions about saved documents by kind code and ID: the documents linked through their
// chains, a contact's count of documents, a short description of one document, the address a
// document is mailed to, and the names of a kind's number and date columns.

#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <cstdint>
#include <functional>

namespace db { class FbTransaction; }

namespace ferolt::processing {

// The linked documents, each once and never the document itself, source side as vvaQuelle and
// target side as vvaZiel, in the order first met; number and date stay empty. The model reads
// them itself (it is the routine the document classes call), so there is one reading only.
using documents::HoleVerknuepfteVorgaenge;

// The same with number and date, read from the chains of all positions (PositionsID 0) or of
// one position, in the order of kind and date. Below -1 (the sample documents of template
// previews): six sample entries dated before the document. Always 0.
std::uint8_t HoleVerknuepfteVorgaengeMitNummerUndDatum(db::FbTransaction *Transaktion, documents::TVorgangsArt VorgangsArt,
                                                       std::int32_t VorgangsID, documents::TVorgangsEintraege &Liste,
                                                       std::int32_t PositionsID = 0);

// The same for every position of the document at once, read in one statement: the list of
// each position (by position ID) that has linked documents. Always 0.
std::uint8_t HoleVerknuepfteVorgaengeJePosition(db::FbTransaction *Transaktion, documents::TVorgangsArt VorgangsArt,
                                                std::int32_t VorgangsID, QHash<std::int32_t, documents::TVorgangsEintraege> &Listen);

// How many documents of a kind the contact has.
std::int32_t HoleAnzahlVorgaengeZuKontakt(db::FbTransaction *Transaktion, documents::TVorgangsArt VorgangsArt,
                                          std::int32_t KontaktID);

// One document as a list shows it; all but kind and ID are display texts.
struct TDetailEintrag
{
    documents::TVorgangsArt VorgangsArt = documents::KeineVorgangsArt;
    std::int32_t VorgangsID = 0;
    QString VorgangsNummer;
    QString VorgangsDatum; // in the program's date format
    QString KontaktName;   // first name and last name of the document's contact
    QString InsertUser;    // first name and last name of the user who made it
    QString InsertDate;    // in the program's date format
};

// The details of a quote, order, delivery note, invoice, credit note, purchase order or price
// request: 0 found, 255 not found (every other kind, or no such row).
std::uint8_t HoleDetailEintragZuVorgang(db::FbTransaction *Transaktion, std::int32_t VorgangsID,
                                        documents::TVorgangsArt VorgangsArt, TDetailEintrag &Detail);

// The e-mail address of the row a stored document belongs to: its contact person's, else the
// contact's first one. Empty when there is none.
void HoleEmailAdresseZuVorgangUndKontakt(db::FbTransaction *Transaktion, int DokumentArt, std::int32_t ID, QString &Email);
// The e-mail address of a document: its contact person's, else that of its address.
void HoleEmailAdresseZuVorgangUndAnschrift(db::FbTransaction *Transaktion, documents::TVorgangsArt VorgangsArt,
                                           std::int32_t VorgangsID, QString &Email);
// The table whose rows the stored documents of a document-store kind belong to (the document
// store registers it); empty until then, and for an unknown kind.
using ReferenzTabelleZuDokumentArt = std::function<QString(int DokumentArt)>;
ReferenzTabelleZuDokumentArt &referenzTabelleZuDokumentArt();

// The number and date columns of a kind's head table; empty for a letter's number and for
// codes outside 0 to 8.
void HoleVorgangsNummernFeldname(documents::TVorgangsArt VorgangsArt, QString &Feldname);
void HoleVorgangsDatumsFeldname(documents::TVorgangsArt VorgangsArt, QString &Feldname);

// Whether the logged-on user holds the right of a kind for an action ("Neu", "Bearbeiten",
// "Weiterverarbeiten"); false without a user or for a right the catalogue has not.
bool VorgangsRechtErteilt(documents::TVorgangsArt VorgangsArt, const char *Aktion);

// A date in the program's date format ("dd.MM.yyyy"), empty for none, and back.
QString DatumAlsText(const QDateTime &Datum);
QDateTime DatumAusText(const QString &Text);

} // namespace ferolt::processing
