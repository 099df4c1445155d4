#pragma once

// A main data module on a fresh company database with the session's lookup lists and
// configuration: the firm in Germany, euro (1, own) and dollar (2, rate 1.10), the German VAT
// rates 19/7 (standard code 1), customer K and supplier S in Germany, products P and Q, and a
// transaction of the test's own on the main connection.

#include "FreshDatabase.h"
#include "TestServer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>

// Every row of the process information, as text, in the order of kind, table and key.
QStringList prozessInfo(db::FbConnection &c, db::FbTransaction &t);

class ProcessingTest : public ::testing::Test
{
protected:
    enum : int { P = 1, Q = 2, K = 11, S = 21 };

    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement) { datenbank.connection().executeImmediate(statement); }
    // The first column of the first row, read in the test's transaction.
    QVariant wert(const QString &select);
    int preis(int typ, int produkt, int waehrung, double netto, double brutto, double rabatt = 0, double rohertrag = 0);
    void kondition(int produkt, int kontakt, double zuschlag, int mwstCode = 1);
    // Loads the lookup lists and the configuration from what the database holds now.
    void sitzungLaden();
    // A firm in Germany whose Firebird server runs in UTC: the rows so far committed, the company
    // database moves to a server of its own started in UTC, and the main connection, with a new
    // transaction of the test, reaches it there from a workstation in Europe/Berlin. False (the
    // test skips) when no server is installed.
    bool amServerInUtc();

    testsupport::TempFolder programmOrdner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<db::FbTransaction> trans;
    int naechsterPreis = 1, naechsteKondition = 1;
    // Of amServerInUtc; the server goes before the database file.
    std::unique_ptr<testsupport::ZonedServer> server;
};
