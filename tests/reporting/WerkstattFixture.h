#pragma once

// Template dialogs and the template overview: the shipped templates in place, the print and
// export options loaded, every right granted except the ones a test refuses.

#include "ReportingFixture.h"

#include "reporting/uUN_Systemvorlagen.h"
#include "reporting/workshop/uFO_DruckvorlagenNeuBearbeiten01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

class WerkstattTest : public ReportingTest
{
protected:
    void SetUp() override
    {
        ReportingTest::SetUp();
        gridAktionsDienste().rechtErteilt = [this](const QString &recht) { return !verweigert.contains(recht); };
        SystemvorlagenBereitstellen(nullptr);
        optionenLaden();
    }
    void TearDown() override
    {
        ferolt::workshop::setDialogBeobachter({});
        ferolt::workshop::setImportDateiAuswahl({});
        gridAktionsDienste().rechtErteilt = {};
        ReportingTest::TearDown();
    }

    QStringList verweigert;
};
