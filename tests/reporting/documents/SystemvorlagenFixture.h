#pragma once

// The demo company with the shipped templates provided in the test's transaction, a templates
// and an output folder of the test's own, and every right granted.

#include "DruckFixture.h"
#include "BelegDruck.h"
#include "TestFiles.h"

#include "reporting/uUN_Systemvorlagen.h"

class MitSystemvorlagen : public DruckTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    // The ID of the shipped template of a document kind, and of the shipped letterhead.
    int systemID(int vorgangsArt);
    int systemBriefpapierID();
    // The file of the shipped template of a document kind.
    QString vorlagenDatei(int vorgangsArt);
    // Writes over the body of that file so that it no longer loads.
    void vorlageBeschaedigen(int vorgangsArt);
    static void dateiBeschaedigen(const QString &datei);
    // A copy of the shipped template of a kind under another ID and name; a damaged copy does not load.
    int vorlageKopieren(int art, int id, const QString &name, bool archiviert, bool beschaedigt);
    // A copy of the shipped letterhead under another ID and name.
    int briefpapierKopieren(int id, const QString &name);
    // Every output right but the one named.
    QString verweigert;

    testsupport::TempFolder vorlagen, ausgabeOrdner;
    QString vorher, vorherExport, vorherArchiv;
    TSystemvorlagenErgebnis bereitgestellt;
};

using testsupport::pdfText;
