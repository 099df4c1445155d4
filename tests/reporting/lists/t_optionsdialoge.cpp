// The option dialogs asked before an output: fax number, data-sheet contents, CSV format.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "reporting/lists/uFO_CSVExportParameter01.h"
#include "reporting/lists/uFO_DatenblattDruckParameter01.h"
#include "reporting/lists/uFO_FaxnummerAuswahlAnzeigen01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ModalSteps.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTest>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Each test gets a fresh folder for stored form settings, so a choice saved by one dialog reaches
// later dialogs of the same test but no other test. Rights are answered from a list of refusals,
// and message boxes are answered with Ok and recorded.
class Optionsdialoge : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion ends SetUp here, before the settings are pointed at a folder that
        // does not exist.
        ASSERT_TRUE(ordner.isValid());
        // QTemporaryDir::path() ends without a slash, so one is added.
        setFormStorageLocation({ordner.path() + QStringLiteral("/"), 7});
        // The lambda reads the list when a right is asked for, so a test may change the refusals
        // between two dialogs without installing it again.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    }
    void TearDown() override
    {
        // The hook outlives the test and holds its this pointer, so it has to be emptied before
        // the fixture is destroyed.
        gridAktionsDienste().rechtErteilt = {};
        // The temporary folder goes away with the fixture, so the global setting must not keep its
        // path.
        setFormStorageLocation({});
    }
    // Names of the refused rights; while it is empty every right is granted.
    QStringList verweigert;
    QTemporaryDir ordner;
    // Counts every message of a test, also across several dialogs, so expected sizes add up.
    ferolt::ui::ScriptedResponder meldungen{ferolt::ui::ButtonOk};
};

// ---- fax number

struct Fax
{
    // The numbers go into dm before the dialog is built and shown, because the tests check which
    // choice is preset as soon as the constructor returns.
    explicit Fax(const QString &person, const QString &anschrift)
    {
        dm.pub_FaxnummerAnsprechpartner = person;
        dm.pub_FaxnummerAnschrift = anschrift;
        dialog = std::make_unique<TFO_FaxnummerAuswahlAnzeigen01>(dm);
        // The tests choose this driver as index 1, so they rely on exactly one entry standing
        // before it.
        dialog->cxComboBoxFaxDruckerTreiber->addItem(QStringLiteral("FaxQueue"));
        // Shown without a modal loop, so a test goes on at once and can tell by isVisible()
        // whether the dialog has closed.
        dialog->show();
    }
    TFO_FaxnummerAuswahlAnzeigenDM dm;
    // Declared after dm and so destroyed before it; the dialog is built on that object.
    std::unique_ptr<TFO_FaxnummerAuswahlAnzeigen01> dialog;
};

// With neither number known, both fixed choices are disabled and the free entry is preset, enabled
// and focused, so the user can type at once.
TEST_F(Optionsdialoge, FaxOhneNummernBietetNurDieEingabe)
{
    Fax f{QString(), QString()};
    auto &d = *f.dialog;
    EXPECT_FALSE(d.cxRadioButtonFax_Ansprechpartner->isEnabled());
    EXPECT_FALSE(d.cxRadioButtonFax_Anschrift->isEnabled());
    EXPECT_TRUE(d.cxRadioButtonFax_Ansprechpartner->text().endsWith(QStringLiteral("(keine Angabe)")));
    EXPECT_TRUE(d.cxRadioButtonFax_Anschrift->text().endsWith(QStringLiteral("(keine Angabe)")));
    EXPECT_TRUE(d.cxRadioButtonFax_Abweichend->isChecked());
    EXPECT_TRUE(d.cxTextEditFax_Abweichend->isEnabled());
    // focusWidget() names the child that holds the focus within the dialog, even if the window
    // itself is not active.
    EXPECT_EQ(d.focusWidget(), d.cxTextEditFax_Abweichend);
}

// The contact person's number goes before the address number when both exist; the address number
// is preset only when it stands alone.
TEST_F(Optionsdialoge, FaxWaehltDieVorhandeneNummer)
{
    Fax nurAnschrift(QString(), QStringLiteral("030 111"));
    EXPECT_TRUE(nurAnschrift.dialog->cxRadioButtonFax_Anschrift->isChecked());
    EXPECT_FALSE(nurAnschrift.dialog->cxTextEditFax_Abweichend->isEnabled());
    Fax beide(QStringLiteral("030 222"), QStringLiteral("030 111"));
    EXPECT_TRUE(beide.dialog->cxRadioButtonFax_Ansprechpartner->isChecked());
    // The choice that was not preset can still be picked.
    EXPECT_TRUE(beide.dialog->cxRadioButtonFax_Anschrift->isEnabled());
    EXPECT_EQ(beide.dialog->cxRadioButtonFax_Anschrift->text(), QStringLiteral("Faxnummer zur Anschrift: 030 111"));
    // A driver has to be chosen before accepting, or the dialog stays open.
    beide.dialog->cxComboBoxFaxDruckerTreiber->setCurrentIndex(1);
    beide.dialog->ActionUebernehmen->trigger();
    EXPECT_EQ(beide.dialog->result(), QDialog::Accepted);
    // The marker fields were left as they were, so the result is the bare number without anything
    // around it.
    EXPECT_EQ(beide.dm.pub_ZuVerwendendeFaxnummer, QStringLiteral("030 222"));
}

// The result is front marker, number and back marker joined as typed: "@@NUMMER " and "+49 30
// 123-45" and " @@". The spaces belong to the markers and must not be trimmed, nor those within
// the number.
TEST_F(Optionsdialoge, FaxGetippteNummerZwischenDenMerkmalen)
{
    Fax f{QString(), QString()};
    auto &d = *f.dialog;
    d.cxTextEditFax_Abweichend->setText(QStringLiteral("+49 30 123-45"));
    d.cxTextEditFaxErkennungVorne->setText(QStringLiteral("@@NUMMER "));
    d.cxTextEditFaxErkennungHinten->setText(QStringLiteral(" @@"));
    d.cxComboBoxFaxDruckerTreiber->setCurrentIndex(1);
    d.ActionUebernehmen->trigger();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(f.dm.pub_ZuVerwendendeFaxnummer, QStringLiteral("@@NUMMER +49 30 123-45 @@"));
    EXPECT_EQ(f.dm.pub_ZuVerwendenderFaxDruckertreiber, QStringLiteral("FaxQueue"));
}

// Refused are a hyphen at the start, a plus after the first digit and a hyphen at the end. The
// accepted "+49 30 123-45" of the test before shows the counterpart: plus in front, hyphen between
// digits.
TEST_F(Optionsdialoge, FaxFalscheNummerHaeltDenDialogOffen)
{
    for (const char *nummer : {"-123", "12+3", "123-"}) {
        SCOPED_TRACE(nummer);
        Fax f{QString(), QString()};
        auto &d = *f.dialog;
        // With a driver chosen, the number is the only reason left to refuse.
        d.cxComboBoxFaxDruckerTreiber->setCurrentIndex(1);
        d.cxTextEditFax_Abweichend->setText(QString::fromLatin1(nummer));
        d.ActionUebernehmen->trigger();
        EXPECT_TRUE(d.isVisible());
        EXPECT_TRUE(d.BalloonHint->isShowing());
        EXPECT_TRUE(d.BalloonHint->text().startsWith(QStringLiteral("Geben Sie hier die zu verwendende Faxnummer ein.")));
        // A refused number must not reach the output, since the caller reads it from there.
        EXPECT_TRUE(f.dm.pub_ZuVerwendendeFaxnummer.isEmpty());
        // Cancelling leaves in any case.
        d.ActionAbbrechen->trigger();
        EXPECT_FALSE(d.isVisible());
        EXPECT_NE(d.result(), QDialog::Accepted);
    }
}

// A missing driver and a missing number are both told by a message box, and the dialog stays open.
// This differs from a malformed number, which gets a balloon at its field.
TEST_F(Optionsdialoge, FaxOhneTreiberOderOhneNummerUnvollstaendig)
{
    // The person's number is preset, so only the driver is missing.
    Fax ohneTreiber(QStringLiteral("030 1"), QString());
    ohneTreiber.dialog->ActionUebernehmen->trigger();
    EXPECT_TRUE(ohneTreiber.dialog->isVisible());
    // Asserted rather than expected, because last() on the next line needs a recorded message.
    ASSERT_EQ(meldungen.requests().size(), 1);
    EXPECT_TRUE(meldungen.last().text.contains(QStringLiteral("Fax-Druckertreiber")));

    // Here the driver is set and the preset free entry is empty, so only the number is missing.
    Fax ohneNummer{QString(), QString()};
    ohneNummer.dialog->cxComboBoxFaxDruckerTreiber->setCurrentIndex(1);
    ohneNummer.dialog->ActionUebernehmen->trigger();
    EXPECT_TRUE(ohneNummer.dialog->isVisible());
    // The message of the first dialog is still counted, hence two.
    ASSERT_EQ(meldungen.requests().size(), 2);
    EXPECT_TRUE(meldungen.last().text.contains(QStringLiteral("Fax")));
}

// Runs the function callers use, which opens the dialog modally and hands results back through its
// two reference arguments.
TEST_F(Optionsdialoge, FaxAbbrechenLaesstDieAusgabenUnveraendert)
{
    testsupport::ModalSteps schritte;
    // The step has to be queued before the call, because the call returns only after the dialog
    // has closed.
    schritte.add([](QDialog *d) {
        auto *f = qobject_cast<TFO_FaxnummerAuswahlAnzeigen01 *>(d);
        ASSERT_TRUE(f);
        // A number that accepting would refuse must not keep the user from cancelling.
        f->cxTextEditFax_Abweichend->setText(QStringLiteral("-123"));
        f->ActionAbbrechen->trigger();
    });
    QString nummer = QStringLiteral("alt"), treiber = QStringLiteral("Drucker");
    // 255 stands for cancelled; the accepted calls further down return 0.
    EXPECT_EQ(FaxnummerAuswahlAnzeigen(QString(), QString(), nummer, treiber), 255);
    EXPECT_EQ(nummer, QStringLiteral("alt"));
    EXPECT_EQ(treiber, QStringLiteral("Drucker"));
    // Shows that the step really ran, so the unchanged texts come from a cancelled dialog.
    EXPECT_EQ(schritte.pending(), 0);
}

// ---- data sheet options

std::uint8_t datenblatt(TDatenblattOptionen &o, TDatenArt art, const std::function<void(TFO_DatenblattDruckParameter01 &)> &schritt)
{
    // Lives until the modal call below has returned, so the step and what it captures by reference
    // stay valid while the dialog is open.
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        auto *f = qobject_cast<TFO_DatenblattDruckParameter01 *>(d);
        // Leaves only the step, before schritt could be given a null pointer.
        ASSERT_TRUE(f);
        schritt(*f);
    });
    // Blocks until the step has closed the dialog; o is changed only when it was accepted.
    return DatenblattDruckParameterAnzeigen(nullptr, o, art);
}

// Two calls in one test: the first accepts and thereby stores the boxes, the second must show the
// stored state although other values are passed.
TEST_F(Optionsdialoge, DatenblattLieferantenErstesMalUndGespeichert)
{
    TDatenblattOptionen o = StandardDatenblattOptionenErmitteln(adaStammdatenLieferanten);
    // Set on purpose: the supplier page does not show the account box, and a box that is not shown
    // gives off, so accepting has to clear this option.
    o.Kontakte_KontaktKontenAnzeigen = true;
    // Copied before the call, because accepting overwrites o.
    const TDatenblattOptionen uebergeben = o;
    EXPECT_EQ(datenblatt(o, daLieferanten,
                         [&](TFO_DatenblattDruckParameter01 &d) {
                             EXPECT_EQ(d.cxCheckBoxLieferanten_Anschriften->isChecked(), uebergeben.Kontakte_AnschriftenAnzeigen);
                             EXPECT_EQ(d.cxCheckBoxLieferanten_GelieferteProdukte->isChecked(),
                                       uebergeben.GelieferteProdukteDerLieferantenAnzeigen);
                             EXPECT_EQ(d.cxCheckBoxLieferanten_Preise->isChecked(), uebergeben.Kontakte_PreiseAnzeigen);
                             EXPECT_FALSE(d.cxCheckBoxLieferanten_Kontostatus->isVisible());
                             // Flipped instead of set to a fixed value, so the change is visible
                             // whatever the default is.
                             d.cxCheckBoxLieferanten_Anschriften->setChecked(!uebergeben.Kontakte_AnschriftenAnzeigen);
                             d.ActionUebernehmen->trigger();
                         }),
              0);
    EXPECT_FALSE(o.Kontakte_KontaktKontenAnzeigen);
    EXPECT_EQ(o.Kontakte_AnschriftenAnzeigen, !uebergeben.Kontakte_AnschriftenAnzeigen);
    // Options of other pages keep what was passed.
    EXPECT_EQ(o.Produkte_BilderAnzeigen, uebergeben.Produkte_BilderAnzeigen);

    // The next call shows the stored boxes, not the defaults passed again.
    TDatenblattOptionen wieder = uebergeben;
    // The defaults are passed again, yet the flipped address box is expected; cancelling must then
    // leave the passed options as they were.
    EXPECT_EQ(datenblatt(wieder, daLieferanten,
                         [&](TFO_DatenblattDruckParameter01 &d) {
                             EXPECT_EQ(d.cxCheckBoxLieferanten_Anschriften->isChecked(), !uebergeben.Kontakte_AnschriftenAnzeigen);
                             d.ActionAbbrechen->trigger();
                         }),
              255);
    // Compares the whole structure, so showing the stored boxes alone must not write anything
    // back.
    EXPECT_EQ(wieder, uebergeben);
}

// On the customer page nothing has been stored yet, so the boxes follow the passed options. The
// step adds one tick, and both it and the passed account option come back.
TEST_F(Optionsdialoge, DatenblattKundenUndProdukte)
{
    TDatenblattOptionen o;
    o.Kontakte_KontaktKontenAnzeigen = true;
    o.Produkte_EinkaufsPreiseAnzeigen = true;
    EXPECT_EQ(datenblatt(o, daKunden,
                         [](TFO_DatenblattDruckParameter01 &d) {
                             EXPECT_TRUE(d.cxCheckBoxKunden_Kontostatus->isChecked());
                             EXPECT_FALSE(d.cxCheckBoxKunden_Anschriften->isChecked());
                             d.cxCheckBoxKunden_GekaufteProdukte->setChecked(true);
                             d.ActionUebernehmen->trigger();
                         }),
              0);
    EXPECT_TRUE(o.GekaufteProdukteDerKundenAnzeigen);
    EXPECT_TRUE(o.Kontakte_KontaktKontenAnzeigen);

    // Product page: a hidden box gives off.
    TDatenblattOptionen p;
    p.Produkte_EinkaufsPreiseAnzeigen = true;
    p.GelieferteProdukteDerLieferantenAnzeigen = true;
    EXPECT_EQ(datenblatt(p, daProdukte,
                         [](TFO_DatenblattDruckParameter01 &d) {
                             // Hidden only after the dialog has opened, so accepting must look at
                             // the visibility at that moment and not just at the tick.
                             d.cxCheckBoxProdukte_Einkaufspreise->hide();
                             d.ActionUebernehmen->trigger();
                         }),
              0);
    EXPECT_FALSE(p.Produkte_EinkaufsPreiseAnzeigen);
    // This option does not belong to the product page and passes through unchanged.
    EXPECT_TRUE(p.GelieferteProdukteDerLieferantenAnzeigen);
}

// Without the right to see prices or contact accounts their boxes are not offered and give off,
// whatever was passed or stored.
TEST_F(Optionsdialoge, DatenblattBietetNurAnWasDerBenutzerSehenDarf)
{
    // One row ties a right to a page, to the box that depends on it and to the option this box
    // fills.
    struct Fall
    {
        const char *recht;
        TDatenArt art;
        std::function<QCheckBox *(TFO_DatenblattDruckParameter01 &)> box;
        // A pointer to member lets one loop set and read a different option in each row.
        bool TDatenblattOptionen::*option;
    } faelle[] = {
        {"xProdukte_PreiseEinsehen", daKunden, [](auto &d) { return d.cxCheckBoxKunden_Preise; }, &TDatenblattOptionen::Kontakte_PreiseAnzeigen},
        {"xProdukte_PreiseEinsehen", daLieferanten, [](auto &d) { return d.cxCheckBoxLieferanten_Preise; },
         &TDatenblattOptionen::Kontakte_PreiseAnzeigen},
        {"xProdukte_PreiseEinsehen", daProdukte, [](auto &d) { return d.cxCheckBoxProdukte_Verkaufspreise; },
         &TDatenblattOptionen::Produkte_VerkaufsPreiseAnzeigen},
        {"xProdukte_PreiseEinsehen", daProdukte, [](auto &d) { return d.cxCheckBoxProdukte_Einkaufspreise; },
         &TDatenblattOptionen::Produkte_EinkaufsPreiseAnzeigen},
        {"xKontaktkontostatus_ListeAnzeigen", daKunden, [](auto &d) { return d.cxCheckBoxKunden_Kontostatus; },
         &TDatenblattOptionen::Kontakte_KontaktKontenAnzeigen},
    };
    // All rows share one settings folder, so a page opened again shows what an earlier pass
    // stored. The customer page comes up in the first and the last row.
    for (const Fall &f : faelle) {
        for (const bool recht : {true, false}) {
            SCOPED_TRACE(std::string(f.recht) + " " + std::to_string(int(f.art)) + (recht ? " granted" : " refused"));
            // Takes effect at once, because the rights hook reads this list on each question.
            verweigert = recht ? QStringList{} : QStringList{QLatin1String(f.recht)};
            TDatenblattOptionen o = StandardDatenblattOptionenErmitteln(adaStammdatenKunden);
            // Switched on before each call, so an option that comes back off was cleared by the
            // dialog.
            o.*f.option = true;
            EXPECT_EQ(datenblatt(o, f.art,
                                 [&](TFO_DatenblattDruckParameter01 &d) {
                                     QCheckBox *b = f.box(d);
                                     EXPECT_EQ(b->isVisible(), recht);
                                     // The box may show a stored off instead of the passed on, so
                                     // it is clicked when needed. A box hidden by a refused right
                                     // cannot be clicked and is left alone.
                                     if (recht && !b->isChecked())
                                         QTest::mouseClick(b, Qt::LeftButton);
                                     d.ActionUebernehmen->trigger();
                                 }),
                      0);
            // Granted gives true and refused gives false, although true was passed both times.
            EXPECT_EQ(o.*f.option, recht);
        }
    }
}

// The prospects page has no boxes, so accepting it must return success and leave all options as
// passed.
TEST_F(Optionsdialoge, DatenblattInteressentenOhneInhalt)
{
    TDatenblattOptionen o = StandardDatenblattOptionenErmitteln(adaStammdatenKunden);
    const TDatenblattOptionen vorher = o;
    EXPECT_EQ(datenblatt(o, daInteressenten,
                         [](TFO_DatenblattDruckParameter01 &d) {
                             // The current widget of the stack is the page chosen for the data
                             // kind.
                             const QWidget *seite = d.cxPageControlDatenblattArten->currentWidget();
                             EXPECT_EQ(seite->objectName(), QStringLiteral("Interessenten"));
                             EXPECT_TRUE(seite->findChildren<QCheckBox *>().isEmpty());
                             d.ActionUebernehmen->trigger();
                         }),
              0);
    EXPECT_EQ(o, vorher);
}

// ---- CSV options

int csv(TExportOptionenCSV &o, const std::function<void(TFO_CSVExportParameter01 &)> &schritt)
{
    // Same pattern as for the data sheet: queue the step, then open the dialog, which blocks until
    // the step has closed it.
    testsupport::ModalSteps schritte;
    schritte.add([&](QDialog *d) {
        auto *f = qobject_cast<TFO_CSVExportParameter01 *>(d);
        ASSERT_TRUE(f);
        schritt(*f);
    });
    return CSVExportParameterDialogAnzeigen(o);
}

// Walks through the separator rules in one dialog: the free field is enabled only with its own
// choice, must then be filled, and is emptied when another choice is taken.
TEST_F(Optionsdialoge, CSVStandardUndAnderesTrennzeichen)
{
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    EXPECT_EQ(csv(o,
                  [](TFO_CSVExportParameter01 &d) {
                      EXPECT_TRUE(d.cxRadioButtonSemikolon->isChecked());
                      EXPECT_EQ(d.cxTextEditTexterkennungszeichen->text(), QStringLiteral("\""));
                      EXPECT_TRUE(d.cxCheckBoxZeilenumbruecheEntfernen->isChecked());
                      EXPECT_FALSE(d.cxTextEditAnderesTrennzeichen->isEnabled());
                      d.cxRadioButtonAnderes->setChecked(true);
                      EXPECT_TRUE(d.cxTextEditAnderesTrennzeichen->isEnabled());
                      // The free separator is chosen but empty, so accepting is refused and the
                      // balloon points at that field.
                      d.ActionUebernehmen->trigger();
                      EXPECT_TRUE(d.isVisible());
                      EXPECT_TRUE(d.BalloonHint->isShowing());
                      EXPECT_EQ(d.BalloonHint->control(), d.cxTextEditAnderesTrennzeichen);
                      d.cxTextEditAnderesTrennzeichen->setText(QStringLiteral("x"));
                      // Going back to the semicolon has to drop the "x", so no leftover separator
                      // stays in the disabled field.
                      d.cxRadioButtonSemikolon->setChecked(true);
                      EXPECT_TRUE(d.cxTextEditAnderesTrennzeichen->text().isEmpty());
                      d.ActionUebernehmen->trigger();
                  }),
              0);
    EXPECT_TRUE(o.Trennzeichen_Semikolon);
    // The detour over the other choice must leave no trace in the result.
    EXPECT_FALSE(o.Trennzeichen_Anderes);
    EXPECT_EQ(o.Texterkennungszeichen, QStringLiteral("\""));
}

// An empty text qualifier blocks accepting just as an empty free separator does, and cancelling
// afterwards keeps the passed options.
TEST_F(Optionsdialoge, CSVLeererQualifiziererUndAbbrechen)
{
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    const TExportOptionenCSV vorher = o;
    EXPECT_EQ(csv(o,
                  [](TFO_CSVExportParameter01 &d) {
                      d.cxTextEditTexterkennungszeichen->clear();
                      d.ActionUebernehmen->trigger();
                      EXPECT_TRUE(d.isVisible());
                      EXPECT_EQ(d.BalloonHint->control(), d.cxTextEditTexterkennungszeichen);
                      d.ActionAbbrechen->trigger();
                  }),
              255);
    EXPECT_EQ(o.Texterkennungszeichen, vorher.Texterkennungszeichen);
    EXPECT_EQ(o.Trennzeichen_Semikolon, vorher.Trennzeichen_Semikolon);
}

// Separator and qualifier chosen once are stored, and a later call through the grid's entry brings
// them back even though it starts from the defaults.
TEST_F(Optionsdialoge, CSVGespeicherteWahlUndDerExportDamit)
{
    TExportOptionenCSV o;
    ExportOptionenCSVInitialisieren(o);
    // Asserted, because the rest of the test depends on this choice having been stored.
    ASSERT_EQ(csv(o,
                  [](TFO_CSVExportParameter01 &d) {
                      // Chosen before the text is typed, since the free field is enabled only with
                      // this choice.
                      d.cxRadioButtonAnderes->setChecked(true);
                      d.cxTextEditAnderesTrennzeichen->setText(QStringLiteral("|"));
                      d.cxTextEditTexterkennungszeichen->setText(QStringLiteral("'"));
                      d.ActionUebernehmen->trigger();
                  }),
              0);
    EXPECT_TRUE(o.Trennzeichen_Anderes);
    EXPECT_EQ(o.Trennzeichen_Anderes_Inhalt, QStringLiteral("|"));

    // Through the grid's entry, with the defaults passed again.
    setCSVExportParameterDialog(&CSVExportParameterDialogAnzeigen);
    // Starts with the semicolon again, so a "|" in the end can only come from the stored choice.
    TExportOptionenCSV neu;
    ExportOptionenCSVInitialisieren(neu);
    testsupport::ModalSteps schritte;
    schritte.add([](QDialog *d) {
        auto *f = qobject_cast<TFO_CSVExportParameter01 *>(d);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->cxRadioButtonAnderes->isChecked());
        EXPECT_EQ(f->cxTextEditAnderesTrennzeichen->text(), QStringLiteral("|"));
        EXPECT_EQ(f->cxTextEditTexterkennungszeichen->text(), QStringLiteral("'"));
        // Accepts without touching anything, so the stored values shown above are what the caller
        // receives.
        f->ActionUebernehmen->trigger();
    });
    // The grid's entry calls whatever dialog function was registered before, and passes its result
    // on.
    EXPECT_EQ(CSVExportParameterAnzeigen(neu), 0);
    // The registration is global, so it is taken back for the tests that follow.
    setCSVExportParameterDialog({});
    EXPECT_TRUE(neu.Trennzeichen_Anderes);
    // The default separator has to be switched off along with the stored one being switched on.
    EXPECT_FALSE(neu.Trennzeichen_Semikolon);
    EXPECT_EQ(neu.Trennzeichen_Anderes_Inhalt, QStringLiteral("|"));
    EXPECT_EQ(neu.Texterkennungszeichen, QStringLiteral("'"));
}

} // namespace
