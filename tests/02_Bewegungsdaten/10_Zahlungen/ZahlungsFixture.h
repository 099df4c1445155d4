#pragma once

// A main data module on a fresh company database with a test transaction (no wait), own
// accounts K (offline, 10) and C (cash book, 11), contact 5 and helpers that write invoices,
// credit notes, payments and their lines.

#include "FreshDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QDateTime>
#include <gtest/gtest.h>
#include <memory>

namespace ferolt::documents {
struct TVorgangsZahlungsBuchung;
}

// A paid invoice (kind 3) or credit note (4) as its editor hands it over: clerk 7, contact 5,
// own currency, the payment text naming the number.
ferolt::documents::TVorgangsZahlungsBuchung zahlungsBuchung(int art, int id, double betrag, int herkunft, const QString &nummer);

// Holds an update on a row in a second attachment until destroyed, as another workstation does.
struct FremdeSperre
{
    FremdeSperre(testsupport::FreshDatabase &db, const QString &update);
    ~FremdeSperre();
    std::unique_ptr<db::FbConnection> verbindung;
    db::FbTransaction t;
};

class ZahlungsTest : public ::testing::Test
{
protected:
    enum : int { K = 10, C = 11, Kontakt = 5 };

    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement);
    QVariant wert(const QString &select);
    // A document of kind 3 (MOV_INVOICES) or 4 (MOV_CREDITS) with that gross total.
    void vorgang(int art, int id, double brutto, const QString &nummer = QString(), int status = 10);
    // A payment header; its ID.
    int zahlung(int id, double betrag, int typ = 1, int konto = K, const QDateTime &datum = QDateTime(),
                int deleteFromInstance = 0);
    void position(int zahlungsID, int betragArt, double betrag, int rechnung = 0, int gutschrift = 0);
    // A final payment line of the invoice and its exchange difference beside it, as a payment at a
    // rate of its own writes them; the final payment line's ID.
    int schlusszahlungMitDifferenz(int zahlungsID, double betrag, int rechnung, double differenz);

    testsupport::TempFolder programmOrdner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<db::FbTransaction> trans;
    int naechstePosition = 10000; // clear of the generator's IDs
};
