/*
 * Supplies the purchase order's texts, table and column names to the shared cancellation dialog
 * and leaves the whole run to documentCancellationShow. The only thing built here besides that
 * configuration is a factory, through which the shared code makes the dialog with this order's
 * class.
 */
#include "uFO_BestellungStornierenAnzeigen01.h"

#include <QApplication>

namespace ferolt::purchaseorders {

const documenteditors::DocumentCancellationTraits &BestellungStornierenMerkmale()
{
    // Built at the first call and kept until the program ends, so the returned reference stays
    // valid and the dialog and its entry work from the same object.
    static const documenteditors::DocumentCancellationTraits t{QStringLiteral("FO_BestellungStornierenAnzeigen01"),
                                                               QStringLiteral("Bestellung stornieren"),
                                                               QStringLiteral("Die Bestellung soll storniert werden."),
                                                               QString(),
                                                               QStringLiteral("MOV_PURCHASE_ORDERS"),
                                                               QStringLiteral("PURCHASE_ORDER_STATE"),
                                                               QStringLiteral("BestellungStornierenAnzeigen"),
                                                               -1,
                                                               322};
    return t;
}

TFO_BestellungStornierenAnzeigen01::TFO_BestellungStornierenAnzeigen01(bool Storniert, const QString &Grund, QWidget *parent)
    : DocumentCancellationDialog(BestellungStornierenMerkmale(), Storniert, Grund, parent)
{
}

std::uint8_t BestellungStornierenAnzeigen(db::FbTransaction *Transaktion, const TStornierungsListe &Liste)
{
    // The active window is looked up when the factory is called, so the parent is the window in
    // front at that moment.
    return documenteditors::documentCancellationShow(
        BestellungStornierenMerkmale(),
        [](bool s, const QString &g) { return std::make_unique<TFO_BestellungStornierenAnzeigen01>(s, g, QApplication::activeWindow()); },
        Transaktion, Liste);
}

} // namespace ferolt::purchaseorders
