/*
 * Shows the cancellation dialog for invoices by giving the shared cancellation routine one set of
 * traits, with texts, table and state field, and a factory for the form.
 */
#include "uFO_RechnungStornierenAnzeigen01.h"

#include <QApplication>

namespace ferolt::invoices {

const documenteditors::DocumentCancellationTraits &RechnungStornierenMerkmale()
{
    // Initialised once and returned by reference, so the dialog and the routine can refer to the
    // same object until the program ends. The values are matched to the members by position, so
    // their order must follow the struct.
    static const documenteditors::DocumentCancellationTraits t{
        QStringLiteral("FO_RechnungStornierenAnzeigen01"),
        QStringLiteral("Rechnung stornieren"),
        QStringLiteral("Die Rechnung soll storniert werden."),
        QStringLiteral("Die stornierte Rechnung wird beim erneuten Ausdruck als <b>Stornorechnung</b> gekennzeichnet sein und negative "
                       "Beträge ausweisen, damit Ihre Buchhaltung und die des Kunden korrekt sind."),
        QStringLiteral("MOV_INVOICES"),
        QStringLiteral("INVOICE_STATE"),
        QStringLiteral("RechnungStornierenAnzeigen"),
        3,
        375};
    return t;
}

TFO_RechnungStornierenAnzeigen01::TFO_RechnungStornierenAnzeigen01(bool Storniert, const QString &Grund, QWidget *parent)
    : DocumentCancellationDialog(RechnungStornierenMerkmale(), Storniert, Grund, parent)
{
}

std::uint8_t RechnungStornierenAnzeigen(db::FbTransaction *Transaktion, const TStornierungsListe &Liste)
{
    // The active window is looked up when the factory runs; if there is none, the dialog gets no
    // parent.
    return documenteditors::documentCancellationShow(
        RechnungStornierenMerkmale(),
        [](bool s, const QString &g) { return std::make_unique<TFO_RechnungStornierenAnzeigen01>(s, g, QApplication::activeWindow()); },
        Transaktion, Liste);
}

} // namespace ferolt::invoices
