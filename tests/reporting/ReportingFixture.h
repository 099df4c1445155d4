#pragma once

// A main data module with the configuration on a fresh company database, a templates folder
// and a trash of their own, and helpers that write index rows and template files.

#include "FreshDatabase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>
#include <memory>
#include <ostream>

class ReportingTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement) { datenbank.connection().executeImmediate(statement); }
    int zahl(const QString &select);
    QString text(const QString &select);
    // The templates folder with "/".
    QString vorlagen() const { return vorlagenOrdner.path() + QLatin1Char('/'); }
    // A file in the kind's sub-folder ("01/"), made with the folder.
    QString datei(const QString &unterordner, const QString &name, const QByteArray &inhalt = "x");

    // Index rows; the file is made unless its name is empty or told otherwise.
    void briefpapier(int id, const QString &name, int sprache, int abgeschlossen = -1, int archiv = 0, int geloescht = 0,
                     int system = 0, bool mitDatei = true, const QString &dateiname = QString());
    void druckvorlage(int id, int art, const QString &name, int sprache, int archiv = 0, int system = 0,
                      int abgeschlossen = -1);
    void liste(int id, int art, int datenArt, int auswertungsArt, const QString &name);
    // The default letterhead / document template of a language and document kind, in the
    // database and reloaded into the options.
    void standardBriefpapier(int sprache, int vorgangsArt, int id);
    void standardDruckvorlage(int sprache, int vorgangsArt, int id);
    int standardBriefpapierInDatenbank(int sprache, int vorgangsArt);
    void optionenLaden();
    // The documents folder of the paths, its company folder "0/" below it.
    void dokumentenOrdnerSetzen(const QString &ordner);

    testsupport::TempFolder programmOrdner;
    testsupport::TempFolder vorlagenOrdner;
    testsupport::TempFolder papierkorb;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
};

// Readable failure output of texts.
inline void PrintTo(const QString &s, std::ostream *os) { *os << '"' << s.toStdString() << '"'; }

inline QString q(const QString &s) { return QStringLiteral("'") + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
