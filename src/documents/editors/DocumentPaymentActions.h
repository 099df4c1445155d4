#pragma once

// The payment actions of the invoice and credit-note list pages: "Neue Zahlung erfassen...",
// "Zahlungen verwalten..." and the "Zahlungsstatus ändern" entries on the page's focused
// document. Each tests the kind's edit right with the payment right when it runs, locks the
// document in the page's writing transaction meanwhile (released on every path) and ends that
// transaction itself. The booking routines come from the payments library through the kind page.

#include "documents/model/uUN_VorgangsTypen.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>

class QAction;
class QMenu;
namespace db {
class FbTransaction;
}

namespace ferolt::documenteditors {

class DocumentListFrame;

class DocumentPaymentActions : public QObject
{
    Q_OBJECT
public:
    // The payments library's routines for one document.
    struct Booking
    {
        // 0 booked, 253 failed, 255 cancelled (the assignment dialog; settled in full when asked).
        std::function<std::uint8_t(db::FbTransaction *, documents::TVorgangsArt, std::int32_t, bool Vollstaendig)> record;
        std::function<bool(db::FbTransaction *, std::int32_t, documents::TVorgangsArt)> hasLines;
        // 0 removed, 253 declined, 254 a payment held elsewhere (its ID), else failed.
        std::function<std::uint8_t(db::FbTransaction *, std::int32_t, documents::TVorgangsArt, bool ZustandSchreiben,
                                   std::int32_t &GesperrteZahlung, bool Fragen)>
            remove;
    };
    // The kind's texts: the document held elsewhere, the question before its payments go, and a
    // payment of it held elsewhere.
    struct Texts
    {
        QString held, removeQuestion, paymentHeld;
    };

    DocumentPaymentActions(DocumentListFrame &page, Booking booking, Texts texts, const QString &fullyPaidCaption);

    QAction *ActionZahlungenVerwalten = nullptr;
    QAction *ActionNeueZahlungErfassen = nullptr;
    QAction *ActionAufVollStaendigBezahltSetzen = nullptr;
    QAction *ActionAufOffenSetzen = nullptr;

    // The entries in the page's order before the given entry: "Zahlungsstatus ändern" with its two,
    // "Zahlungen verwalten...", "Neue Zahlung erfassen...".
    void insertInto(QMenu *menu, QAction *before);
    // Enabled by the selection and the focused row; Blocked (a cancelled invoice) takes away
    // everything but setting it open.
    void update(bool Blocked = false);

    // 0 done or refused with a message, 253 the write failed, 254 held by another user, 255
    // cancelled or no right. An ID > 0 takes the place of the focused document; without
    // Festschreiben the caller commits.
    std::uint8_t ZahlungErfassen(bool Vollstaendig, std::int32_t ID = 0, bool Festschreiben = true);
    void AufOffenSetzen();
    void ZahlungenVerwalten();

private:
    bool rechte(const char *zahlungsRecht) const;
    DocumentListFrame &m_page;
    Booking m_booking;
    Texts m_texts;
};

} // namespace ferolt::documenteditors
