#pragma once

// A main data module on a fresh company database with the session's lookup lists: the firm in
// Germany, euro, the German VAT rates, customer K; every right granted but the refused ones,
// the quote and order parts registered, a transaction of the test's own on the main connection,
// and modal windows driven by steps (whatever a step leaves open is cancelled).

#include "FreshDatabase.h"
#include "ModalSteps.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QStringList>
#include <QVariant>
#include <functional>
#include <gtest/gtest.h>
#include <memory>

class QLineEdit;

class EditorsTest : public ::testing::Test
{
protected:
    enum : int { K = 11 };

    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement) { datenbank.connection().executeImmediate(statement); }
    // The first column of the first row: in the test's transaction, or committed data.
    QVariant wert(const QString &select);
    QVariant festerWert(const QString &select);
    void sitzungLaden();
    static void tippen(QLineEdit *e, const QString &text);

    // Runs the step on the next modal window; a window it leaves open is closed with "Abbrechen".
    template <typename Fenster>
    void imFenster(std::function<void(Fenster *)> step)
    {
        fenster.add([step = std::move(step)](QDialog *d) {
            auto *w = qobject_cast<Fenster *>(d);
            EXPECT_NE(w, nullptr) << "another window: " << d->metaObject()->className();
            if (w)
                step(w);
            if (d->isVisible())
                d->done(3);
        });
    }

    testsupport::TempFolder programmOrdner;
    testsupport::ModalSteps fenster;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    std::unique_ptr<db::FbTransaction> trans;
    QStringList verweigert;
};
