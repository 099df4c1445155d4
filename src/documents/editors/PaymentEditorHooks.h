#pragma once

// The payment windows for the document lists and pages that do not link the payments library:
// the payments of one invoice or credit note, and the payment editor. The program fills them at
// start; while a member is empty its callers keep their action hidden.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "documents/model/uUN_VorgangsTypen.h"

#include <QList>
#include <cstdint>
#include <functional>

class QWidget;
namespace db {
class FbTransaction;
}

namespace ferolt::documents {

struct PaymentEditorHooks
{
    // The payments window of the document (kind 3 or 4) in the caller's transaction, which the
    // caller locked the document for: 0 saved (the caller commits), 254 cancelled, 253 no right,
    // 255 wrong kind or no such document (the caller rolls back on anything but 0).
    std::function<std::uint8_t(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt)>
        ZahlungenZuVorgangVerwalten;
    // A new payment on the account: its ID, -2 cancelled.
    std::function<std::int32_t(db::FbTransaction *Transaktion, std::int32_t KontoID, TBankkontoTyp KontoTyp)> ZahlungseingangNeu;
    // The payment: its ID, -2 cancelled, 0 held by another user and not opened.
    std::function<std::int32_t(db::FbTransaction *Transaktion, std::int32_t ZahlungsID)> ZahlungseingangBearbeiten;
    // The payments page inside a document editor: the frame in the host, on the editor's
    // transaction, told each new payment state of the document; null when the document is not
    // stored. Refreshed, and released (posted or not) with the editing frame.
    std::function<QWidget *(db::FbTransaction *Transaktion, QWidget *Host, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                            bool Schreibschutz, std::function<void(std::uint8_t ZahlungsStatus)> StatusGeaendert)>
        ZahlungenZuVorgangFrameErzeugen;
    std::function<void(QWidget *Frame)> ZahlungenZuVorgangFrameAktualisieren;
    std::function<void(QWidget *Frame, bool Posten)> ZahlungenZuVorgangFrameFreigeben;
    // The dunning wizard with these documents (invoices, letters: by ID and kind) ticked: the number
    // of letters made (their IDs and the chosen output for the caller), -2 cancelled or refused.
    std::function<int(db::FbTransaction *Transaktion, const TVorgangsEintraege &Vorauswahl, QList<std::int32_t> &ErstellteMahnungen,
                      TVorgangsDruckOptionen &Druckoption)>
        MahnungNeu;
};

PaymentEditorHooks &paymentEditorHooks();

} // namespace ferolt::documents
