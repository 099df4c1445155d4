#pragma once

// A main data module on a fresh embedded company database, its connection the active company's.

#include "FreshDatabase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"

#include "platform/core/FeroltException.h"
#include "platform/ui/DialogSeam.h"

#include <gtest/gtest.h>
#include <memory>

class DatenmodulTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs one statement in a transaction of its own, committed.
    void ausfuehren(const QString &sql);
    // A settings row with a label (null when label is a null string).
    void einstellungAnlegen(int id, const QString &label);

    testsupport::TempFolder programmOrdner;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
};
