#pragma once

// The demo company (once for the binary) with a fixture user, every right but the refused ones, and a test form in
// place of the template wizard: it runs the test's step on the data module and closes with the
// step's result. Helpers read the stored templates back as short texts.

#include "DemoCompany.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QDialog>
#include <QStringList>
#include <functional>
#include <gtest/gtest.h>

namespace ferolt::numberranges {
class TFO_NummernkreisVerwaltungNeuBearbeitenDM;
}


class VorlagenTest : public ::testing::Test
{
public:
    using DM = ferolt::numberranges::TFO_NummernkreisVerwaltungNeuBearbeitenDM;

protected:
    static constexpr int Sachbearbeiter = 9001;

    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement);
    // The first column of the first row, committed data; "<keine>" without a row.
    QString text(const QString &select);
    QStringList zeilen(const QString &select);
    // "ASSIGNED_TO|ACTIVE,LABEL,DEFAULT_INDEX,POSITION|...|SEPERATOR1..4" of a template row.
    QString vorlage(int id);
    // "(PART_INDEX, VALUE)" of its value rows (with "U<user>"/"K<contact>" when bound), sorted.
    QStringList werte(int id);
    // The template of a demo rule.
    int vorlageDerRegel(const QString &regel);
    // A template with one general part "Code" at place 1 and the running number at place 2, with
    // its value rows; returns its ID.
    int vorlageAnlegen(int art, int inhalt, const QList<QPair<int, QString>> &werte, int kontakt = 0, int benutzer = 0);
    // The test form's step: saves through the data module as the wizard's close step does;
    // a failed save leaves the form open (recorded) and it is then cancelled.
    int speichern(DM &dm);

    // The demo company, made once for the binary; each test makes the templates it changes.
    static testsupport::DemoCompany *demo;
    testsupport::DemoCompany &firma = *demo;
    QStringList verweigert;
    // What the form does when it shows; none: it is cancelled.
    std::function<int(DM &)> schritt;
    bool bliebOffen = false;
    int formulare = 0;
};
