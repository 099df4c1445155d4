#pragma once

// The work of "Produktbeschreibungen formatieren": the rich descriptions of the ticked language
// slots of many products get one font; a slot without a rich description takes its plain text
// first. All changes stay in the window's transaction (or a savepoint of the caller's) until the
// window decides.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class FbTransaction;
class SavepointScope;
}

struct TBeschreibungsSchrift
{
    QString Name = QStringLiteral("Arial");
    int Groesse = 10;
    QColor Farbe = Qt::black;
    bool Fett = false, Kursiv = false, Unterstrichen = false;
};

// The stored rich text with the font over its whole text: family, size, colour, bold, italic and
// underline set or cleared, every other property of the runs kept.
QByteArray BeschreibungFormatieren(const QByteArray &Gespeichert, const TBeschreibungsSchrift &Schrift);

class TFO_ProduktbeschreibungenFormatierenDM : public QObject
{
    Q_OBJECT
public:
    // With the caller's transaction a savepoint "BeschreibungenFormatieren" is set in it; without,
    // the module works in a no-wait snapshot of its own.
    TFO_ProduktbeschreibungenFormatierenDM(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs,
                                           bool AufrufAusDatenimport);
    ~TFO_ProduktbeschreibungenFormatierenDM() override;

    TDatensatzIDs pub_DatensatzIDs;
    bool pub_AufrufAusDatenimport = false;

    db::FbTransaction *Transaktion() const { return m_transaktion; }
    // The number of IDs given, else the number of products.
    int AnzahlProdukte();

    struct TErgebnis
    {
        int Bearbeitet = 0;
        int NichtGespeichert = 0;
    };
    // The slots 1 to 8 given, for every product in ID order (only the IDs given, when given).
    // Fortschritt gets the counter and the number of products.
    TErgebnis Formatieren(const QList<int> &Sprachen, const TBeschreibungsSchrift &Schrift,
                          const std::function<void(int Zaehler, int Anzahl)> &Fortschritt);
    // Keeps (commit, release) or discards (rollback, rollback to the savepoint) every run.
    void Beenden(bool Behalten);

private:
    std::unique_ptr<db::FbTransaction> m_eigene;
    db::FbTransaction *m_transaktion = nullptr;
    std::unique_ptr<db::SavepointScope> m_savepoint;
    bool m_beendet = false;
};

// Opens the window: 1 closed with "Schließen" (changes kept), 2 otherwise (discarded).
std::uint8_t ProduktbeschreibungenFormatierenFenster(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs,
                                                     bool AufrufAusDatenimport);

// The entry the product list and the product transfer call; it opens the window unless a test
// replaces it.
using ProduktbeschreibungenFormatierenAufruf =
    std::function<std::uint8_t(db::FbTransaction *, const TDatensatzIDs &, bool)>;
ProduktbeschreibungenFormatierenAufruf &produktbeschreibungenFormatierenEinstieg();
std::uint8_t ProduktbeschreibungenFormatieren(db::FbTransaction *Transaktion, const TDatensatzIDs &ProduktIDs,
                                              bool AufrufAusDatenimport);
