#pragma once

// The demo company opened once per suite with the invoice and delivery-note modules registered;
// every test works in a transaction of its own that is rolled back. History entries are recorded
// instead of written, and a second connection holds record locks where a test needs one.

#include "DemoCompany.h"

#include "02_Bewegungsdaten/03_Lieferscheine/uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrameDM.h"
#include "documents/model/DocumentKindTraits.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "documents/processing/DocumentEditingModule.h"
#include "documents/processing/uUN_VorgangsHistorie.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <gtest/gtest.h>
#include <memory>

// A module as the registry keeps it: its record lock goes with it.
template <class M>
class Modul : public M
{
public:
    ~Modul() override
    {
        if (this->DatensatzID > 0 && !this->SchreibschutzAktiv && TFO_HauptdatenModulDM::instance())
            TFO_HauptdatenModulDM::instance()->LoescheSperrDatensatz(this->Traits().VorgangsKopfTabelle, this->DatensatzID);
    }
};
using Rechnung = Modul<TFR_RechnungNeuBearbeitenFrameDM>;
using Lieferschein = Modul<TFR_LieferscheinNeuBearbeitenFrameDM>;

class QDialog;
// In the pick list of a contact's addresses, the one with this street taken as a person takes it:
// its row chosen on whichever page lists it, then F10.
void anschriftMitStrasseNehmen(QDialog *d, const QString &strasse);

class RechnungsTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    void sql(const QString &s);
    QVariant wert(const QString &select);
    int anzahl(const QString &tabelle, const QString &bedingung);
    int rechnungsID(const QString &nummer);
    int lieferscheinID(const QString &nummer);
    // The types of the recorded history entries of a document.
    QList<int> historie(int art, int id) const;
    // A record lock of another workstation.
    void sperrenAnderswo(const QString &tabelle, int id);
    // Committed at once, and read in a transaction of its own (for the list pages, which write in theirs).
    void jetzt(const QString &s);
    QVariant gelesen(const QString &select);
    // A committed copy of a demo document head under a new number, with the head values given and
    // its process-information row; its ID. The caller removes it again.
    int festeKopie(const QString &tabelle, const QString &nummernFeld, const QString &von, const QString &nummer,
                   const QString &setzen, const QString &prozessTabelle);
    ferolt::processing::NeuOptionen neu(bool ausMaske = false);
    ferolt::processing::BearbeitenOptionen bearbeiten(int id, int *auswahl = nullptr);

    static testsupport::DemoCompany *firma;
    std::unique_ptr<db::FbTransaction> trans;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    QList<ferolt::processing::TVorgangshistorieEintrag> eintraege;
    std::unique_ptr<db::FbConnection> zweite;
    std::unique_ptr<TBenutzerDatensatzSperrung> andere;
};
