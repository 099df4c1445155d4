/*
 * Exercises the modal minimum-quantity dialog through MindermengenBehandlungAbfragen, checking the
 * return code, the option handed back and the German texts. The call blocks while the dialog is
 * open, so fragen() queues a callback beforehand that finds the active dialog and plays the user.
 * Accepting gives 0 and writes the option; dismissing gives 255 and leaves it alone. An accepted
 * choice carries over to the next call within a test, which is why the order of the calls matters.
 */
#include "TestFiles.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "documents/processing/uFO_MindermengenBehandlungsOptionen01.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <gtest/gtest.h>
#include <functional>

using namespace ferolt::processing;

namespace {

class Mindermenge : public ::testing::Test
{
protected:
    // gtest builds a new fixture object, and with it a new tmp, for each test, so a choice stored
    // by one test does not preselect anything in another.
    void SetUp() override { setFormStorageLocation({QDir(tmp.path()).filePath(QStringLiteral("FormStorage/")), 7}); }
    void TearDown() override { setFormStorageLocation({}); }

    // Asks with the dialog, acting on it once it is shown.
    std::uint8_t fragen(ferolt::documents::TVorgangsArt art, TMindermengenBehandlungsOption &option,
                        std::function<void(TFO_MindermengenBehandlungsOptionen01 &)> handeln)
    {
        bool gesehen = false;
        // The zero timer fires only when an event loop runs, here the dialog's own inside the call
        // below. handeln must end the dialog, or that call does not return.
        QTimer::singleShot(0, [&] {
            auto *d = qobject_cast<TFO_MindermengenBehandlungsOptionen01 *>(QApplication::activeModalWidget());
            // ASSERT_NE leaves only this lambda, not fragen(). gesehen then stays false, so the
            // check after the call fails as well.
            ASSERT_NE(d, nullptr);
            gesehen = true;
            handeln(*d);
        });
        const std::uint8_t r = MindermengenBehandlungAbfragen(art, QStringLiteral("P-1"), QStringLiteral("Schraube"),
                                                              QStringLiteral("10"), option);
        EXPECT_TRUE(gesehen);
        return r;
    }

    testsupport::TempFolder tmp;
};

TEST_F(Mindermenge, FirstUseSelectsNothingTheNextPreselectsTheLastChoice)
{
    TMindermengenBehandlungsOption option = mmboImVorgangAbfragen;
    EXPECT_EQ(fragen(3, option,
                     [](TFO_MindermengenBehandlungsOptionen01 &d) {
                         EXPECT_EQ(d.windowTitle(), QStringLiteral("Mindermengenbehandlung"));
                         EXPECT_FALSE(d.cxRadioButtonMengeErhoehen->isChecked());
                         EXPECT_FALSE(d.cxRadioButtonZuschlagVerrechnen->isChecked());
                         EXPECT_FALSE(d.cxRadioButtonMengeBeibehalten->isChecked());
                         EXPECT_FALSE(d.ButtonOK->isEnabled());
                         d.ButtonOK->click(); // does nothing yet
                         EXPECT_TRUE(d.isVisible());
                         d.cxRadioButtonZuschlagVerrechnen->click();
                         EXPECT_TRUE(d.ButtonOK->isEnabled());
                         d.ButtonOK->click();
                     }),
              0);
    EXPECT_EQ(option, mmboMindermengenZuschlagVerrechnen);

    // Reset, so that the value checked after the call can only come from the dialog.
    option = mmboImVorgangAbfragen;
    EXPECT_EQ(fragen(3, option,
                     [](TFO_MindermengenBehandlungsOptionen01 &d) {
                         EXPECT_TRUE(d.cxRadioButtonZuschlagVerrechnen->isChecked());
                         EXPECT_TRUE(d.ButtonOK->isEnabled());
                         d.cxRadioButtonMengeBeibehalten->click();
                         // Accepts through the action instead of the button; this way too must
                         // return 0 and write the option.
                         d.ActionOK->trigger();
                     }),
              0);
    EXPECT_EQ(option, mmboMindermengeTrotzZuschlagBeibehalten);

    // Cancelled: the choice is not stored and the option stays.
    option = mmboMengeErhoehen;
    EXPECT_EQ(fragen(3, option,
                     [](TFO_MindermengenBehandlungsOptionen01 &d) {
                         EXPECT_TRUE(d.cxRadioButtonMengeBeibehalten->isChecked());
                         d.cxRadioButtonMengeErhoehen->click();
                         d.ButtonAbbrechen->click();
                     }),
              255);
    EXPECT_EQ(option, mmboMengeErhoehen);
    // The cancelled run had clicked cxRadioButtonMengeErhoehen. Finding the older choice still
    // checked shows that the click was not stored.
    fragen(3, option, [](TFO_MindermengenBehandlungsOptionen01 &d) {
        EXPECT_TRUE(d.cxRadioButtonMengeBeibehalten->isChecked());
        d.reject();
    });
}

TEST_F(Mindermenge, PurchaseDocumentsNameTheSupplierSalesDocumentsTheCustomer)
{
    struct Fall
    {
        ferolt::documents::TVorgangsArt art;
        const char *text;
        const char *knopf;
    };
    // Kinds 7 and 8 expect the supplier wording, 3 the customer wording. P-1, Schraube and 10 are
    // the arguments fixed in fragen(), so a change there has to be made in these texts too.
    const Fall faelle[] = {
        {7, "Beim ausgewählten Lieferanten ist für das Produkt mit der Nummer P-1 (Schraube) eine Mindestbestellmenge in Höhe von 10 hinterlegt worden.",
         "Eingegebene Menge auf die Mindestbestellmenge setzen"},
        {8, "Beim ausgewählten Lieferanten ist für das Produkt mit der Nummer P-1 (Schraube) eine Mindestbestellmenge in Höhe von 10 hinterlegt worden.",
         "Eingegebene Menge auf die Mindestbestellmenge setzen"},
        {3, "Beim ausgewählten Kunden ist für das Produkt mit der Nummer P-1 (Schraube) eine Mindestverkaufsmenge in Höhe von 10 hinterlegt worden.",
         "Eingegebene Menge auf die Mindestverkaufsmenge setzen"},
    };
    for (const Fall &f : faelle) {
        TMindermengenBehandlungsOption option = mmboImVorgangAbfragen;
        // The window's close box.
        EXPECT_EQ(fragen(f.art, option,
                         [&](TFO_MindermengenBehandlungsOptionen01 &d) {
                             EXPECT_EQ(d.cxLabelProdukt->text(), QString::fromUtf8(f.text));
                             EXPECT_EQ(d.cxRadioButtonMengeErhoehen->text(), QString::fromUtf8(f.knopf));
                             d.close();
                         }),
                  255);
        // The starting value is none of the three radio button choices, so a dismissed dialog that
        // wrote one of them would be noticed here.
        EXPECT_EQ(option, mmboImVorgangAbfragen);
    }
}

} // namespace
