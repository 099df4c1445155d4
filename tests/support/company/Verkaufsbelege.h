#pragma once

// Invoices and credit notes written straight into a company database, each statement committed:
// every invoice position starts its own chain (as a conversion chains it), a credit position
// continues the chain of the invoice position it credits. For the figures of the evaluations and
// the start page.

#include <QDateTime>
#include <QString>

namespace db {
class FbConnection;
}

namespace testsupport {

class Verkaufsbelege
{
public:
    explicit Verkaufsbelege(db::FbConnection &verbindung) : m_verbindung(verbindung) {}

    // An invoice of the customer on that date; a cancelled one as the cancellation leaves it. Its ID.
    // Its name addition null as a typed invoice has it, or empty as a conversion copies it.
    int rechnung(const QDateTime &datum, int kontakt, const QString &name, int kategorie = 0, bool storniert = false,
                 bool umgewandelt = false);
    // A position of the product (0: none) with its quantity, net value and gross profit. Its ID.
    int position(int rechnung, int produkt, double menge, double netto, double gewinn);
    // A credit note of the invoice's customer on that date for part of one invoice position. Its ID.
    int gutschrift(const QDateTime &datum, int rechnungsPosition, double menge, double netto);

private:
    int naechste(const char *generator);
    void sql(const QString &s);

    db::FbConnection &m_verbindung;
};

} // namespace testsupport
