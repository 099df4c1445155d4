#pragma once

// A main data module on a fresh company database with helpers that write contacts, addresses
// and persons on a second attachment (committed), and a runner for the modal windows.

#include "FreshDatabase.h"
#include "ModalSteps.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/ui/DialogSeam.h"

#include <QTimer>

class QLineEdit;
namespace db {
class FbTransaction;
}
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class ContactTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement) { datenbank.connection().executeImmediate(statement); }
    // A contact with main address (ID 10 * id) and main person (ID 10 * id) unless told otherwise.
    void kontakt(int id, int typ, int art, const QString &nummer, const QString &name1, const QString &name2 = {},
                 int aktiv = -1, bool mitHauptanschrift = true);
    void person(int id, int kontakt, int zustaendigkeit, const QString &anrede, const QString &titel,
                const QString &nachname, const QString &vorname, int geschlecht = 0);
    void anschrift(int id, int kontakt, int art, const QString &strasse, const QString &ort, int person = 0);
    // German places for the place search (postcode, city), IDs from 1, with the search installed.
    void orte(std::initializer_list<std::pair<const char *, const char *>> plzUndOrt);

    // The first column of the first row (committed data, or in the transaction), -1 or a marker
    // text without a row.
    int zahl(const QString &select, db::FbTransaction *t = nullptr);
    QString text(const QString &select);
    // Types into an edit as a user does: focus, text, and the edit is left.
    static void tippen(QLineEdit *e, const QString &t);
    // Clicks the visible button of that caption in the window, as a person does.
    static void klicken(QWidget *fenster, const char *beschriftung);

    // Runs step on the next modal window once its modal loop runs (in order; a window left
    // open fails the test and is closed).
    void imFenster(std::function<void(QWidget *)> step);

    testsupport::TempFolder programmOrdner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    testsupport::ModalSteps fenster;
};

inline QString q(const QString &s) { return QStringLiteral("'") + QString(s).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\''); }
