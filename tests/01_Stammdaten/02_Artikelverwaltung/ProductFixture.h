#pragma once

// A main data module on a fresh company database with the session's lookup lists and
// configuration, and the priced sample of the tests: euro and dollar (1.10), the VAT rates of
// Germany (19/7) and Austria (20/10), the firm in Germany, the sales lists 3 (special prices) and
// 4 (empty) beside the standard lists 1 (sales) and 2 (purchase), customers K1 and K3 on list 3,
// K2 without a list, K4 on list 4, supplier S1 in Austria and S2 in Germany, and product P
// (ID 1, code 1) with sales and purchase prices.

#include "FreshDatabase.h"
#include "ModalSteps.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/ui/DialogSeam.h"

#include <QDialog>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

class ProductTest : public ::testing::Test
{
protected:
    enum : int { P = 1, Q = 2, K1 = 11, K2 = 12, K3 = 13, K4 = 14, S1 = 21, S2 = 22 };

    void SetUp() override;
    void TearDown() override;

    void sql(const QString &statement) { datenbank.connection().executeImmediate(statement); }
    // A contact with its main address in the country; list 0 for none.
    void kontakt(int id, int typ, const char *name, int liste, const char *land);
    void produkt(int id, const char *nummer, const char *kurz, int mwstCode);
    // Returns the new row's ID.
    int preis(int typ, int produkt, int liste, int kontakt, int waehrung, double menge, double netto, double brutto,
              const char *rabatt = "NULL");
    void zuordnung(int id, int produkt, int kontakt, int typ, int mwstCode, const char *nummer);
    // The first column of the first row, read on the main connection; none for no row or null.
    std::optional<double> wert(const QString &select);
    // Loads the lookup lists and the configuration from what the database holds now.
    void sitzungLaden();

    // Runs the step on the next modal window of that class; whatever the step leaves open is
    // cancelled (a window no step reaches is closed by the steps' watchdog, so no test hangs).
    template <typename Fenster>
    void imModalenFenster(std::function<void(Fenster *)> step)
    {
        fenster.add([step = std::move(step)](QDialog *d) {
            step(qobject_cast<Fenster *>(d));
            if (d->isVisible())
                d->done(3);
        });
    }

    // The same for an editor window: whatever the step leaves open is left through its
    // "Abbrechen", so its closing protocol runs.
    template <typename Fenster>
    void imEditorFenster(std::function<void(Fenster *)> step)
    {
        fenster.add([step = std::move(step)](QDialog *d) {
            auto *w = qobject_cast<Fenster *>(d);
            step(w);
            if (d->isVisible() && w)
                w->abbrechenAction()->trigger();
        });
    }

    testsupport::TempFolder programmOrdner;
    testsupport::ModalSteps fenster;
    testsupport::FreshDatabase datenbank;
    std::unique_ptr<ferolt::ui::ScriptedResponder> dialoge;
    std::unique_ptr<TFO_HauptdatenModulDM> dm;
    int naechsterPreis = 1;
    int P_S1_0 = 0, P_S1_50 = 0, P_ALL_0 = 0;
};

class QLineEdit;

// The editors' tests: every right granted but the refused ones, windows left through
// "Abbrechen" when a step leaves them open.
class ProductEditorTest : public ProductTest
{
protected:
    void SetUp() override;
    void TearDown() override;
    template <typename Window>
    void imFenster(std::function<void(Window *)> step)
    {
        imEditorFenster<Window>(std::move(step));
    }
    // Replaces the edit's text by typing.
    static void tippen(QLineEdit *e, const QString &text);

    QStringList verweigert;
};
