/*
 * Exercises the default values page of the settings dialog through the dialog itself, with its
 * database, its configuration object and its nested dialogs. A test queues a step, opens the
 * dialog, and the step then works the page's widgets while the dialog is open. Afterwards the test
 * compares the return code, the stored rows and the live configuration, and in places a freshly
 * made quote or its totals. The fixture snapshots the global settings before a test and writes
 * them back afterwards, so tests may save freely there. Rows that tests change in the VAT and
 * calendar label tables are outside that snapshot and are put back by the tests themselves.
 */
#include "ZahlTippen.h"
#include "KonfigurationsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_AdressRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "configuration/uUN_StandardKontakte.h"
#include "configuration/dialog/uFO_ErklaerungRundungsArtenAnzeigen01.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigenDM.h"
#include "configuration/dialog/uFR_Konfiguration_G_Firmendaten01.h"
#include "configuration/dialog/uFR_Konfiguration_G_Standardwerte01.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_AngebotNeuBearbeitenFrameDM.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/WinColor.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

using namespace ferolt::configurationdialog;
using Standardseite = TFR_Konfiguration_G_Standardwerte01;

namespace {


// Yields null when the dialog is null or when page 3 is not of the expected class, so callers
// assert on the result before using it. A test that opens the dialog on another page visits page 3
// first and only then calls this.
Standardseite *standardseite(TFO_KonfigurationAnzeigen01 *d) { return d ? qobject_cast<Standardseite *>(d->Seite(3)) : nullptr; }

// Picks an entry by the value behind it, not by its shown text, and then behaves like a user's
// choice.
void auswaehlen(ferolt::ui::ImageComboBox *c, const QVariant &wert)
{
    const int i = c->items().indexOfValue(wert);
    // A fatal assertion leaves only this helper, not the calling test. With an unknown value the
    // box keeps its entry, and the failure text names the value looked for.
    ASSERT_GE(i, 0) << wert.toString().toStdString();
    c->setCurrentIndex(i);
    // Qt emits activated only for a choice made by the user, never for setCurrentIndex, so
    // handlers tied to it would not run without this line.
    emit c->activated(i);
}

// The rows of the VAT grid as "year: rate/rate/rate/rate".
QStringList saetze(grid::GridView *v)
{
    // Reads the rows as the grid shows them, so a test sees the page's country filter at work and
    // not just the table. An empty rate reads as 0 and trailing zeros drop out: 7.7, 2.5, 3.7 and
    // 0 from 2018 give "2018: 7.7/2.5/3.7/0".
    QStringList l;
    for (int r = 0; r < v->rowCount(); ++r) {
        QStringList s;
        for (const char *f : {"VAT1_PERCENT", "VAT2_PERCENT", "VAT3_PERCENT", "VAT4_PERCENT"})
            s << QString::number(v->value(r, v->columnByFieldName(QLatin1String(f))).toDouble());
        l << v->value(r, v->columnByFieldName(QStringLiteral("YEAR_FROM"))).toString() + QStringLiteral(": ") + s.join(QLatin1Char('/'));
    }
    // Makes the comparison independent of the grid's own row order. The year stands first with
    // four digits, so sorting by text also sorts by year.
    l.sort();
    return l;
}

// Fixture for the page: it supplies Swiss test data, hooks with a known state, and a way to run
// one step inside the modal dialog. What it restores covers the global settings, the company's
// country and the default country.
class StandardwerteTest : public KonfigurationsTest
{
protected:
    // The base fixture has to be up first, as the registrations and statements below work on what
    // it provides. The snapshot is taken near the end, before a test can save anything.
    void SetUp() override
    {
        KonfigurationsTest::SetUp();
        FirmendatenSeiteRegistrieren();
        StandardwerteSeiteRegistrieren();
        AngebotsBearbeitungRegistrieren();
        // The page numbers as the tests use them with Seite() and Link(): 2 is the company page, 3
        // the default values page.
        registriert << 2 << 3;
        // TearDown does not remove this currency, so the count keeps a later SetUp on the same
        // database from inserting it twice.
        if (text(QStringLiteral("select count(*) from SUP_CURRENCIES where CURRENCY_CODE = 'CHF'")).toInt() == 0)
            sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE) values "
                               "(71, 'Schweizer Franken', 'CHF', 'CHF', 0.95)"));
        // An older Swiss rate set beside the one from 2024 that the country test also expects. It
        // lets that test show that more than one set of a country is listed. The count guards
        // against a second insert, as above.
        if (text(QStringLiteral("select count(*) from SUP_VATCODES where ID = 9401")).toInt() == 0)
            sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, VAT3_PERCENT, "
                               "VAT4_PERCENT) values (9401, '3', 2018, 2100, 7.7, 2.5, 3.7, 0)"));
        // The currency was inserted by plain SQL, past the lookup list, so the list is refreshed
        // before a page fills its currency box from it.
        ferolt::lookups::LookupLists::current()->ksdWaehrungen.WaehrungsListeAktualisieren(nullptr);
        // Read back instead of assuming 71: where the currency existed before, it has an ID of its
        // own.
        chf = text(QStringLiteral("select ID from SUP_CURRENCIES where CURRENCY_CODE = 'CHF'")).toInt();
        // Keeps the colour dialog hook as found, because some tests replace it with a lambda that
        // returns a fixed colour.
        farbe = farbAuswahlDialog();
        vorher = gespeicherteGrundwerte();
        // As the program installs it: the default contacts carry their address blocks.
        ferolt::configuration::TStandardKontakte::setAnschriftQuelle([](db::FbTransaction *t, std::int32_t id) {
            return TAdresse().DokumentenHauptAnschrift(t, id, dafKeineAngabe);
        });
    }
    // Hooks go back first, then the rows, then the live configuration is reloaded from those rows.
    // The base comes last, since the statements before it still use the fixture's database.
    void TearDown() override
    {
        farbAuswahlDialog() = farbe;
        // An empty source takes the fixture's lambda out again, so that it is not called after
        // this fixture has ended.
        ferolt::configuration::TStandardKontakte::setAnschriftQuelle({});
        // The demo's basic settings again, whatever a test saved.
        sql(QStringLiteral("update BAS_COMPANY set COUNTRY = 'DE'"));
        // Exactly the German row gets the mark -1 and the others 0, which undoes a country change
        // saved by a test.
        sql(QStringLiteral("update SUP_COUNTRIES set DEFAULT_COUNTRY = iif(ALPHA_2 = 'DE', -1, 0)"));
        const QMap<int, QString> jetzt = gespeicherteGrundwerte();
        // Compares today's rows with the snapshot by ID. If row 510 held 0 before and holds 2 now,
        // it gets its 0 back; a row that the snapshot lacks is deleted; an equal row costs no
        // statement. The old value is placed inside an SQL literal, so each quote in it is
        // doubled: a'b becomes a''b.
        for (auto it = jetzt.cbegin(); it != jetzt.cend(); ++it)
            if (!vorher.contains(it.key()))
                sql(QStringLiteral("delete from SYS_SETTINGS_GLOBAL where ID = %1").arg(it.key()));
            else if (vorher.value(it.key()) != it.value())
                sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '%1' where ID = %2").arg(vorher.value(it.key()).replace(QLatin1Char('\''), QStringLiteral("''"))).arg(it.key()));
        // The statements above changed only the table. Without the reload the live settings would
        // carry the test's values into the next one.
        Global()->glKonfiguration->HoleAlleEinstellungenAusDatenbank(nullptr, 0);
        KonfigurationsTest::TearDown();
    }

    // Takes every global setting as text, keyed by ID, so that values of different kinds can be
    // compared and written back alike. SetUp uses it for the snapshot and TearDown for the state
    // to compare with it.
    static QMap<int, QString> gespeicherteGrundwerte()
    {
        QMap<int, QString> m;
        db::FbQuery q(&firma->dm->IB_ConnectionMain);
        q.sql() << QStringLiteral("select ID, SETTING_VALUE from SYS_SETTINGS_GLOBAL");
        q.open();
        for (; !q.eof(); q.next())
            m.insert(q.field(QStringLiteral("ID")).asInteger(), q.field(QStringLiteral("SETTING_VALUE")).asString());
        return m;
    }

    // Opens the dialog at the given page and runs the step in it. The call that shows the dialog
    // blocks until it closes, so the step is queued beforehand and runs from inside. The return
    // value is the dialog's own: the tests see 0 after a save and 254 after a cancel.
    int zeigen(int link, const std::function<void(TFO_KonfigurationAnzeigen01 *)> &schritt)
    {
        schritte->add([schritt](QDialog *d) {
            // Another dialog turning up here is rejected and the step is skipped. Otherwise it
            // would stay open and the test would never return.
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            if (!k) {
                d->done(QDialog::Rejected);
                return;
            }
            // Focus and key input need an active window, and several steps type into fields or
            // check hasFocus().
            QApplication::setActiveWindow(k);
            schritt(k);
            // A step that saved has already closed the dialog. One that only looked, or that left
            // early on a failed assertion, still has it open; cancelling closes it and rolls its
            // transaction back.
            if (k->isVisible())
                k->ActionAbbrechen->trigger();
        });
        const int ergebnis = KonfigurationsDialogAnzeigen(nullptr, link, 0);
        // Anything left in the queue means that a dialog the test counted on never opened, be it
        // this one or one nested in the step.
        EXPECT_EQ(schritte->pending(), 0);
        return ergebnis;
    }

    // The live settings of the running program, not the set the page edits. That one is reached
    // through Daten().Konfiguration, and a cancelled dialog leaves the live one as it was.
    static TGrundEinstellungen &grund() { return *Global()->glKonfiguration->GrundEinstellungen(); }

    // ID of the Swiss franc in this database, filled in SetUp.
    int chf = 0;
    FarbAuswahl farbe;
    // Setting values by ID as they stood before the test; TearDown works from the difference to
    // it.
    QMap<int, QString> vorher;
};

} // namespace

// Only looks at the page, so the step saves nothing and zeigen cancels the dialog.
TEST_F(StandardwerteTest, TheDemoShowsTheEuroAndTheGermanRateSet)
{
    zeigen(3, [](TFO_KonfigurationAnzeigen01 *k) {
        Standardseite *s = standardseite(k);
        ASSERT_TRUE(s);
        EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Global -> Standardwerte"));
        EXPECT_EQ(s->cxImageComboBoxStandardWaehrung->currentText(), QStringLiteral("Euro"));
        // One row is expected although the table also holds Swiss and Austrian sets: the grid
        // lists the sets of the company's country.
        EXPECT_EQ(saetze(s->cxGridSteuersaetzeDBTableView1), QStringList{QStringLiteral("2007: 19/7/0/0")});
        // The demo's set is the one the program supplies, unless a company marked it otherwise.
        EXPECT_EQ(s->ActionSteuersaetzeLoeschen->isEnabled(), text(QStringLiteral("select IS_SYSTEM from SUP_VATCODES where ID = 1")) == QStringLiteral("0"));
        EXPECT_TRUE(s->Daten().OnLaenderEinstellungenChangeEvent) << "the page listens to the company page";
    });
}

// Runs the same entries twice, first cancelled and then saved, and follows them into the live
// configuration and into a new quote. The cancelled pass must come first: it leaves the gross
// start value in place, which the saved pass checks again before it switches to net.
TEST_F(StandardwerteTest, APriceKindAndADefaultCustomerSavedAreWhatNewQuotesTake)
{
    // Row 502 holds the price kind. It is set to gross so that the click on net is a real change,
    // whatever the demo data says.
    sql(QStringLiteral("update SYS_SETTINGS_GLOBAL set SETTING_VALUE = '0' where ID = 502"));
    // The row was changed by SQL only; the live settings have to follow before the dialog opens on
    // them.
    Global()->glKonfiguration->HoleAlleEinstellungenAusDatenbank(nullptr, 0);
    for (const bool speichern : {false, true}) {
        // Saving answers 0, cancelling 254, so the code alone tells the passes apart.
        EXPECT_EQ(zeigen(3,
                         [this, speichern](TFO_KonfigurationAnzeigen01 *k) {
                             Standardseite *s = standardseite(k);
                             ASSERT_TRUE(s);
                             // Queued before the click further down that opens the picker. That
                             // click does not return until the picker is closed, so this step has
                             // to be waiting by then.
                             schritte->add([](QDialog *d) {
                                 auto *f = qobject_cast<ferolt::contacts::TFO_KontakteAuswahlAnzeigen01 *>(d);
                                 ASSERT_TRUE(f);
                                 grid::GridView *v = f->AktuellerView();
                                 // Looks for the contact by ID, since its row depends on how the
                                 // picker sorts. The focused row is the one taken over.
                                 for (int r = 0; r < v->rowCount(); ++r)
                                     if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 1)
                                         v->setFocusedRowIndex(r);
                                 f->uebernehmenAction()->trigger();
                             });
                             EXPECT_TRUE(s->cxRadioButtonGrundEinstellungenBruttopreise->isChecked());
                             s->cxRadioButtonGrundEinstellungenNettopreise->click();
                             s->Gruppen()->expandGroup(Standardseite::GruppeSonstiges);
                             // Opens the contact picker and returns once the queued step has
                             // accepted it. The box stays checked only because a contact was
                             // chosen; the next test shows the cancelled case.
                             s->cxCheckBoxStandardKontakt[0]->click();
                             EXPECT_TRUE(s->cxCheckBoxStandardKontakt[0]->isChecked());
                             EXPECT_TRUE(s->lblStandardKontakt[0]->text().contains(QStringLiteral("Müller Haustechnik GmbH")))
                                 << s->lblStandardKontakt[0]->text().toStdString();
                             // The group was entered, so that the defaults are written.
                             s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Sonstiges);
                             s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
                             (speichern ? k->ActionSpeichern : k->ActionAbbrechen)->trigger();
                         }),
                  speichern ? 0 : 254);
        // The picker's step was added inside the dialog's step, and this confirms that it was used
        // up in this pass too.
        EXPECT_EQ(schritte->pending(), 0);
        // New documents read both from the live configuration.
        EXPECT_EQ(grund().PreisArtVorgang, speichern ? paNetto : paBrutto);
        // The address is checked besides the ID, because it comes from the source installed in
        // SetUp. With the ID alone, a default contact without its address block would pass.
        const ferolt::configuration::TStandardKontakt &std_ = Global()->glKonfiguration->StandardKontakte()->skAngebote;
        EXPECT_EQ(std_.ID, speichern ? 1 : 0);
        EXPECT_EQ(std_.AnschriftKomplett.contains(QStringLiteral("Müller Haustechnik GmbH")), speichern);
        // And a quote made now carries them in its head.
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        // The quote lives in a transaction of its own that is rolled back at the end of the pass,
        // so neither pass leaves a document behind.
        tr.start();
        ferolt::processing::TVorgangsVerarbeitung angebote(TVorgangsArt(0));
        // 0 reports success. Without a document there is no head to read, so the test stops here.
        ASSERT_EQ(angebote.newDocument(&tr, {}, nullptr), 0);
        auto *m = dynamic_cast<ferolt::processing::PositionDocumentModule *>(angebote.moduleAt(0));
        ASSERT_TRUE(m);
        db::DataSet &kopf = *m->KopfDaten();
        // In the document head 1 stands for net and 0 for gross. A head with 0 and no contact
        // after the cancelled pass shows that nothing leaked from the page.
        EXPECT_EQ(kopf.field(QStringLiteral("PRICEKIND")).asInteger(), speichern ? 1 : 0);
        EXPECT_EQ(kopf.field(QStringLiteral("CONTACTID")).asInteger(), speichern ? 1 : 0);
        EXPECT_EQ(kopf.field(QStringLiteral("NAME1")).asString(), speichern ? QStringLiteral("Müller Haustechnik GmbH") : QString());
        EXPECT_EQ(kopf.field(QStringLiteral("STREET")).asString().isEmpty(), !speichern);
        // The module drops its document before the transaction under it is rolled back.
        m->Abbrechen(false);
        tr.rollback();
    }
}

// Box 5 is the default for purchase orders and takes a supplier, box 0 the one for quotes and
// takes a customer. The window title and the two empty texts show that each box knows its kind.
TEST_F(StandardwerteTest, ACancelledPickerClearsTheBoxAndAClearedSupplierBoxSaysSo)
{
    zeigen(3, [this](TFO_KonfigurationAnzeigen01 *k) {
        Standardseite *s = standardseite(k);
        ASSERT_TRUE(s);
        schritte->add([](QDialog *d) {
            auto *f = qobject_cast<ferolt::contacts::TFO_KontakteAuswahlAnzeigen01 *>(d);
            ASSERT_TRUE(f);
            EXPECT_EQ(f->windowTitle(), QStringLiteral("Lieferantenauswahl"));
            f->abbrechenAction()->trigger();
        });
        QCheckBox *bestellungen = s->cxCheckBoxStandardKontakt[5];
        // The click checks the box and opens the picker. When the picker is cancelled the page has
        // to take the check back, since a checked box without a contact would claim a default that
        // does not exist.
        bestellungen->click();
        EXPECT_FALSE(bestellungen->isChecked());
        EXPECT_EQ(s->lblStandardKontakt[5]->text(), QStringLiteral("- kein Lieferant ausgewählt -"));
        EXPECT_EQ(s->Daten().Konfiguration->StandardKontakte()->skBestellungen.ID, 0);
        EXPECT_EQ(s->lblStandardKontakt[0]->text(), QStringLiteral("- kein Kunde ausgewählt -"));
    });
}

// Saves a rounding kind through the page and then computes a document with it. The amounts are
// chosen so that rounding early and rounding late differ by a cent.
TEST_F(StandardwerteTest, TheRoundingKindSavedDecidesTheTotalsOfAQuote)
{
    const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(0);
    // Builds a quote with three equal positions, lets the program total it and rolls everything
    // back. Because of the rollback the fixed ID 9901 is free again for the second pass.
    const auto summen = [&t]() {
        db::FbTransaction tr(&firma->dm->IB_ConnectionMain);
        tr.start();
        sql(QStringLiteral("insert into %1 (ID) values (9901)").arg(t.VorgangsKopfTabelle), &tr);
        // Each position is 0.334 net and 0.39746 gross, that is 0.334 times 1.19, stored
        // unrounded. The rounding therefore has to come from the totals routine and not from the
        // inserted data.
        for (int i = 0; i < 3; ++i)
            sql(QStringLiteral("insert into %1 (ID, %2, VATCODE, POSTYPE, AMOUNT, PRICENET_REDUCED_LC, PRICEGROSS_LC, TOTALNET_REDUCED_LC, "
                               "TOTALGROSS_REDUCED_LC, TOTALGROSS_LC) values (gen_id(%3, 1), 9901, 1, 0, 1, 0.334, 0.39746, 0.334, 0.39746, 0.39746)")
                    .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname, t.PositionsGenerator),
                &tr);
        ferolt::documents::TGesamtWerte g;
        ferolt::documents::ErmittleGesamtWerte(0, &tr, 9901, paNetto, QDateTime(QDate(2024, 6, 1), QTime(9, 0)), QStringLiteral("DE"), g);
        tr.rollback();
        // The document's gross total after discounts.
        return std::pair{g.GesamtBetragNettoEigen, g.GesamtBetragReduziertBruttoEigen};
    };
    // The number is both the index of the radio button and the value stored in row 510.
    for (const int art : {0, 2}) {
        EXPECT_EQ(zeigen(3,
                         [art](TFO_KonfigurationAnzeigen01 *k) {
                             Standardseite *s = standardseite(k);
                             ASSERT_TRUE(s);
                             s->cxRadioButtonRundungsArt[size_t(art)]->click();
                             // click() from code does not enter the group as a user would, so the
                             // area is registered as changed by hand before the save.
                             s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
                             k->ActionSpeichern->trigger();
                         }),
                  0);
        // The stored row names what its value does: 0 rounds each position, 2 the document's totals.
        EXPECT_EQ(text(QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = 510")), QString::number(art));
        EXPECT_EQ(text(QStringLiteral("select SETTING_LABEL from SYS_SETTINGS_GLOBAL where ID = 510")),
                  QStringLiteral("Rundungsart (0=Pos. Preisart, 1=Pos. N/B, 2=Vorgang)"));
        const auto [netto, brutto] = summen();
        // Kind 0 rounds 0.334 to 0.33 before adding, and three times 0.33 is 0.99. Kind 2 adds
        // first: 1.002 becomes 1.00.
        EXPECT_NEAR(netto, art == 0 ? 0.99 : 1.00, 1e-9) << art;
        // Kind 0 puts the tax on the rounded net sum: 0.99 times 1.19 is 1.1781, so 1.18. Rounding
        // each gross amount would give 0.40 three times, 1.20, which is not expected here. Kind 2
        // gives 1.002 times 1.19, or 1.19238, so 1.19.
        EXPECT_NEAR(brutto, art == 0 ? 1.18 : 1.19, 1e-9) << art;
    }
}

// Several rules of the basic settings in one visit: the lower limits of the decimals, the chain of
// dunning levels, the interest switch, and Swiss rounding beside the rounding kind. The page is
// checked while open, the live settings after the save.
TEST_F(StandardwerteTest, DecimalsHaveTheirFloorsAndDunningLevelsBuildOnEachOther)
{
    EXPECT_EQ(zeigen(3,
                     [](TFO_KonfigurationAnzeigen01 *k) {
                         Standardseite *s = standardseite(k);
                         ASSERT_TRUE(s);
                         // Both values lie below what is allowed. After the save, unit prices have
                         // 2 decimals and quantities 0, not the 0 and -1 set here.
                         s->cxSpinEditGrundEinstellungenNachkommastellen->setValue(0);
                         s->cxSpinEditGrundEinstellungenNachkommastellenMengen->setValue(-1);
                         for (QCheckBox *c : s->cxCheckBoxMahnstufeAktiv)
                             c->setChecked(true);
                         EXPECT_TRUE(s->cxTextEditMahnstufeName[3]->isEnabled());
                         // Switching off the first level takes all the later ones with it, as a
                         // level builds on the one before. The name and fee of the first stay
                         // editable even while it is off; those of the others are locked.
                         s->cxCheckBoxMahnstufeAktiv[0]->click();
                         for (size_t i = 0; i < 4; ++i) {
                             EXPECT_FALSE(s->cxCheckBoxMahnstufeAktiv[i]->isChecked()) << i;
                             EXPECT_EQ(s->cxTextEditMahnstufeName[i]->isEnabled(), i == 0) << i;
                             EXPECT_EQ(s->cxCurrencyEditMahnstufeGebuehr[i]->isEnabled(), i == 0) << i;
                         }
                         // Switching the first level on again frees just the next box. The second
                         // is not checked by that, so the third stays locked, and after the save
                         // level 1 is active and level 2 is not.
                         s->cxCheckBoxMahnstufeAktiv[0]->click();
                         EXPECT_TRUE(s->cxCheckBoxMahnstufeAktiv[1]->isEnabled());
                         EXPECT_FALSE(s->cxCheckBoxMahnstufeAktiv[2]->isEnabled());
                         // Runs on and then off, so that both directions of the switch are seen
                         // whatever state the page opened in.
                         for (const bool an : {true, false}) {
                             s->cxCheckBoxGrundEinstellungenVerzugszinsenAktiv->setChecked(an);
                             EXPECT_EQ(s->cxCurrencyEditZinssatzPrivatkunden->isEnabled(), an);
                             EXPECT_EQ(s->cxCurrencyEditZinssatzGeschaeftskunden->isEnabled(), an);
                         }
                         // The rounding kind is the radio that is on, whatever the Swiss rounding says.
                         s->cxRadioButtonRundungsArt[0]->click();
                         s->cxCheckBoxGrundEinstellungenSchweizerRundung->setChecked(true);
                         s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
                         k->ActionSpeichern->trigger();
                     }),
              0);
    // Radio button 0 was clicked before Swiss rounding was switched on. Both settings must arrive
    // side by side, neither replacing the other.
    EXPECT_EQ(grund().RundungsArtInVorgaengen, vrPositionNachPreisart);
    EXPECT_TRUE(grund().SchweizerRundungAktiviert);
    EXPECT_EQ(grund().NachkommaStellenEinzelpreis, 2);
    EXPECT_EQ(grund().NachkommaStellenMengen, 0);
    EXPECT_TRUE(grund().MahnStufen.Stufe1.Aktiv);
    EXPECT_FALSE(grund().MahnStufen.Stufe2.Aktiv);
}

// A country chosen on the company page must reach the default values page while both are open and
// before anything is saved. Switzerland and then Austria are chosen, so that the second choice has
// to undo what the first one set.
TEST_F(StandardwerteTest, TheCompanysCountrySetsRoundingFormatCurrencyAndTheListedRateSets)
{
    zeigen(2, [this](TFO_KonfigurationAnzeigen01 *k) {
        // Visits page 3 once and returns to page 2, so that the default values page is there to
        // react when the country changes.
        QTest::mouseClick(k->Link(3), Qt::LeftButton);
        Standardseite *s = standardseite(k);
        ASSERT_TRUE(s);
        QTest::mouseClick(k->Link(2), Qt::LeftButton);
        auto *firmenseite = qobject_cast<TFR_Konfiguration_G_Firmendaten01 *>(k->Seite(2));
        ASSERT_TRUE(firmenseite);
        auswaehlen(firmenseite->cxDBImageComboBoxFirmenAngabenLand, QStringLiteral("CH"));
        EXPECT_TRUE(s->cxCheckBoxGrundEinstellungenSchweizerRundung->isChecked());
        EXPECT_EQ(s->cxImageComboBoxGrundEinstellungenPreisformat->currentText(), QStringLiteral("Währung vor dem Betrag"));
        // Compared by ID, because the currency's name depends on whether SetUp inserted it or
        // found it.
        EXPECT_EQ(s->cxImageComboBoxStandardWaehrung->value().toInt(), chf);
        // The 2018 set comes from SetUp, the 2024 set from the database. The German one has to be
        // gone from the list.
        EXPECT_EQ(saetze(s->cxGridSteuersaetzeDBTableView1),
                  (QStringList{QStringLiteral("2018: 7.7/2.5/3.7/0"), QStringLiteral("2024: 8.1/2.6/3.8/0")}));
        // The expected format is built by the program's own function, with true for a sign before
        // the amount; the Austrian case below passes false. The prefix is checked separately, as
        // that is what the user sees.
        EXPECT_EQ(s->cxCurrencyEditMahnstufeGebuehr[0]->property("anzeigeFormat").toString(),
                  ferolt::configuration::WaehrungsAnzeigeFormatErzeugen(ferolt::lookups::LookupLists::current()->ksdWaehrungen, chf, true));
        EXPECT_EQ(s->cxCurrencyEditMahnstufeGebuehr[0]->prefix(), QStringLiteral("CHF "));

        // Goes straight from one country to the next without saving. Swiss rounding left on, or a
        // franc sign still in front, would show up here.
        auswaehlen(firmenseite->cxDBImageComboBoxFirmenAngabenLand, QStringLiteral("AT"));
        EXPECT_FALSE(s->cxCheckBoxGrundEinstellungenSchweizerRundung->isChecked());
        EXPECT_EQ(s->cxImageComboBoxGrundEinstellungenPreisformat->currentText(), QStringLiteral("Währung hinter dem Betrag"));
        EXPECT_EQ(s->cxImageComboBoxStandardWaehrung->currentText(), QStringLiteral("Euro"));
        EXPECT_EQ(saetze(s->cxGridSteuersaetzeDBTableView1), QStringList{QStringLiteral("2016: 20/10/13/0")});
        EXPECT_EQ(s->cxCurrencyEditMahnstufeGebuehr[0]->property("anzeigeFormat").toString(),
                  ferolt::configuration::WaehrungsAnzeigeFormatErzeugen(ferolt::lookups::LookupLists::current()->ksdWaehrungen, 1, false));

        // The separator is no currency: the last real one comes back.
        auswaehlen(s->cxImageComboBoxStandardWaehrung, -2);
        EXPECT_EQ(s->cxImageComboBoxStandardWaehrung->currentText(), QStringLiteral("Euro"));
    });
}

// The price format picked with the keys is what the page shows again when it opens next, and the
// dunning fees carry the sign on that side.
TEST_F(StandardwerteTest, ThePriceFormatPickedIsStoredAndPutsTheSignOnItsSide)
{
    // Each case names the entry to pick, the value it is stored as, and the text expected before
    // and after a fee. The sign brings its own space, and the other side must be empty.
    const struct
    {
        const char *format;
        TPreisFormat gespeichert;
        const char *vorne, *hinten;
    } faelle[] = {{"Währung vor dem Betrag", pfWaehrungsZeichenVorangestellt, "€ ", ""},
                  {"Währung hinter dem Betrag", pfWaehrungszeichenAngehaengt, "", " €"}};
    for (const auto &f : faelle) {
        SCOPED_TRACE(f.format);
        const QString format = QString::fromUtf8(f.format);
        EXPECT_EQ(zeigen(3,
                         [&](TFO_KonfigurationAnzeigen01 *k) {
                             Standardseite *s = standardseite(k);
                             ASSERT_TRUE(s);
                             ferolt::ui::ImageComboBox *c = s->cxImageComboBoxGrundEinstellungenPreisformat;
                             // The keys below go to the box itself, and the pending events let the
                             // focus change take effect first.
                             c->setFocus();
                             QApplication::processEvents();
                             // Starts at the first entry and steps down until the text matches, so
                             // the test does not depend on the order of the list. The count limits
                             // the steps; an entry that is not there ends in the assertion below
                             // instead of an endless loop.
                             QTest::keyClick(c, Qt::Key_Home);
                             for (int i = 0; i < c->count() && c->currentText() != format; ++i)
                                 QTest::keyClick(c, Qt::Key_Down);
                             ASSERT_EQ(c->currentText(), format);
                             // The fee fields change side as soon as the entry is picked, before
                             // the save.
                             EXPECT_EQ(s->cxCurrencyEditMahnstufeGebuehr[0]->prefix(), QString::fromUtf8(f.vorne));
                             EXPECT_EQ(s->cxCurrencyEditMahnstufeGebuehr[0]->suffix(), QString::fromUtf8(f.hinten));
                             k->ActionSpeichern->trigger();
                         }),
                  0);
        EXPECT_EQ(grund().PreisFormat, f.gespeichert);
        // The check before this one reads the settings the dialog left in memory. Reloading shows
        // that the same value was also written to the database.
        Global()->glKonfiguration->HoleAlleEinstellungenAusDatenbank(nullptr, 0);
        EXPECT_EQ(grund().PreisFormat, f.gespeichert) << "as stored";
        // The second visit proves that the page builds both the box and the fee fields from the
        // stored format. It only looks and is closed by cancelling.
        zeigen(3, [&](TFO_KonfigurationAnzeigen01 *k) {
            Standardseite *s = standardseite(k);
            ASSERT_TRUE(s);
            EXPECT_EQ(s->cxImageComboBoxGrundEinstellungenPreisformat->currentText(), format);
            for (QDoubleSpinBox *d : s->cxCurrencyEditMahnstufeGebuehr) {
                EXPECT_EQ(d->prefix(), QString::fromUtf8(f.vorne));
                EXPECT_EQ(d->suffix(), QString::fromUtf8(f.hinten));
            }
        });
    }
}

// Deletes the newer of two German sets, first without and then with the needed right. The older
// set must take over the end year of the deleted one, so that no years are left without a rate.
TEST_F(StandardwerteTest, DeletingTheNewerGermanSetChainsTheOlderOneOnlyWithTheRight)
{
    // The new set runs from 2020 to 2100 and the next statement ends set 1 in 2019, so the two
    // join without gap or overlap.
    sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, VAT2_PERCENT, IS_SYSTEM) "
                       "values (9402, '1', 2020, 2100, 16, 5, 0)"));
    sql(QStringLiteral("update SUP_VATCODES set YEAR_UNTIL = 2019 where ID = 1"));
    // Drops the requests recorded so far, because the count further down must see only those of
    // this test.
    firma->dialoge.clear();
    zeigen(3, [this](TFO_KonfigurationAnzeigen01 *k) {
        Standardseite *s = standardseite(k);
        ASSERT_TRUE(s);
        grid::GridView *v = s->cxGridSteuersaetzeDBTableView1;
        ASSERT_EQ(v->recordCount(), 2);
        // Gives -1 when no row has the ID. Rows are looked up anew for each use, as positions may
        // shift when the grid changes.
        const auto zeileVon = [v](int id) {
            for (int r = 0; r < v->rowCount(); ++r)
                if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                    return r;
            return -1;
        };
        v->setFocusedRowIndex(zeileVon(9402));
        v->selectRow(zeileVon(9402), false);

        // Without the right, a single message appears, no question is asked and both sets remain.
        rechte.remove(GlobalesRecht);
        s->ActionSteuersaetzeLoeschen->trigger();
        ASSERT_EQ(firma->dialoge.requests().size(), 1);
        EXPECT_EQ(firma->dialoge.last().text, RechteFehlen);
        EXPECT_EQ(v->recordCount(), 2);
        rechte.insert(GlobalesRecht);

        // The answer has to be queued before the action runs, since the question is asked and
        // answered within trigger().
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        s->ActionSteuersaetzeLoeschen->trigger();
        EXPECT_EQ(v->recordCount(), 1);
        // Read through the dialog's transaction, because the change is not yet committed. The end
        // year has moved from 2019 to 2100, the year of the deleted set.
        EXPECT_EQ(text(QStringLiteral("select YEAR_UNTIL from SUP_VATCODES where ID = 1"), s->Daten().Transaktion()), QStringLiteral("2100"));
        EXPECT_TRUE(s->Daten().DatenWurdenGeaendert);

        // A set the program relies on offers no deletion.
        sql(QStringLiteral("update SUP_VATCODES set IS_SYSTEM = -1 where ID = 1"), s->Daten().Transaktion());
        // The row was changed behind the open query, so the query is reopened to see the new mark.
        // Focusing the one remaining row then makes the page decide again whether deletion is
        // offered.
        s->Daten().IBOQuerySUP_VATCODES().close();
        s->Daten().IBOQuerySUP_VATCODES().open();
        v->setFocusedRowIndex(0);
        EXPECT_FALSE(s->ActionSteuersaetzeLoeschen->isEnabled());
    });
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_VATCODES where ID = 9402")), QStringLiteral("1")) << "Abbrechen rolls back";
    // The inserted set was committed outside the dialog and came back with its rollback, so the
    // test removes it. TearDown does not restore rate sets.
    sql(QStringLiteral("delete from SUP_VATCODES where ID = 9402"));
    sql(QStringLiteral("update SUP_VATCODES set YEAR_UNTIL = 2099 where ID = 1"));
}

// The first save must be refused because of an empty label, the second must succeed in the same
// dialog. The colour chosen before the refusal has to survive it.
TEST_F(StandardwerteTest, AnEmptyAppointmentLabelKeepsTheDialogOpenAndAChosenColourIsStored)
{
    const QString vorherFarbe = text(QStringLiteral("select COLOR from SUP_CALENDAR_LABELS where ID = 2"));
    // Replaces the colour dialog by a fixed answer; true stands for a confirmed choice. TearDown
    // puts the earlier hook back.
    farbAuswahlDialog() = [](QColor &f) {
        f = QColor(0x12, 0x34, 0x56);
        return true;
    };
    firma->dialoge.clear();
    EXPECT_EQ(zeigen(3,
                     [](TFO_KonfigurationAnzeigen01 *k) {
                         Standardseite *s = standardseite(k);
                         ASSERT_TRUE(s);
                         // Index 3 is appointment kind 4, the number named in the message and the
                         // ID of the row in the label table.
                         s->cxTextEditKalenderFarbeTerminArt[3]->clear();
                         s->ShapeKalenderFarbeTerminArt[1]->click();
                         // Red sits in the lowest byte, as in a Windows colour value: 0x12, plus
                         // 0x34 shifted by 8 bits, plus 0x56 shifted by 16, gives 0x563412.
                         EXPECT_EQ(Standardseite::Farbe(s->ShapeKalenderFarbeTerminArt[1]), 0x563412);
                         s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_KalenderEinstellungen);
                         // The save stops at the empty label: the dialog stays open, the hint
                         // names the field and the focus moves into it.
                         k->ActionSpeichern->trigger();
                         EXPECT_TRUE(k->isVisible());
                         EXPECT_TRUE(k->BalloonHint->isShowing());
                         EXPECT_EQ(k->BalloonHint->text(), QStringLiteral("Geben Sie hier eine Bezeichnung für die Terminart 4 ein."));
                         EXPECT_TRUE(s->cxTextEditKalenderFarbeTerminArt[3]->hasFocus());
                         s->cxTextEditKalenderFarbeTerminArt[3]->setText(QStringLiteral("Urlaub"));
                         k->ActionSpeichern->trigger();
                     }),
              0);
    // The table keeps the colour as a decimal number, so 0x563412 is compared as 5649426.
    EXPECT_EQ(text(QStringLiteral("select COLOR from SUP_CALENDAR_LABELS where ID = 2")), QString::number(0x563412));
    EXPECT_EQ(text(QStringLiteral("select USERLABEL from SUP_CALENDAR_LABELS where ID = 4")), QStringLiteral("Urlaub"));
    // Calendar labels are not part of the fixture's snapshot, so colour and label are put back
    // here.
    sql(QStringLiteral("update SUP_CALENDAR_LABELS set COLOR = %1 where ID = 2").arg(vorherFarbe));
    sql(QStringLiteral("update SUP_CALENDAR_LABELS set USERLABEL = BASELABEL where ID = 4"));
}

// The calendar group opened and a colour chosen with the mouse alone, saved with F10: the colour
// is what the table keeps.
TEST_F(StandardwerteTest, AColourChosenWithTheMouseAloneIsStored)
{
    const QString vorherFarbe = text(QStringLiteral("select COLOR from SUP_CALENDAR_LABELS where ID = 3"));
    farbAuswahlDialog() = [](QColor &f) {
        f = QColor(0x21, 0x43, 0x65);
        return true;
    };
    firma->dialoge.clear();
    EXPECT_EQ(zeigen(3,
                     [](TFO_KonfigurationAnzeigen01 *k) {
                         Standardseite *s = standardseite(k);
                         ASSERT_TRUE(s);
                         QApplication::setActiveWindow(k);
                         // Group 2 holds the calendar settings. Only direct children are searched,
                         // which yields the group's own header button and not a tool button from
                         // its content.
                         QWidget *gruppe = s->Gruppen()->group(2);
                         ASSERT_TRUE(gruppe);
                         const auto koepfe = gruppe->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly);
                         ASSERT_FALSE(koepfe.isEmpty());
                         QTest::mouseClick(koepfe.first(), Qt::LeftButton);
                         ASSERT_TRUE(s->Gruppen()->isExpanded(2));
                         QTest::mouseClick(s->ShapeKalenderFarbeTerminArt[2], Qt::LeftButton);
                         EXPECT_EQ(Standardseite::Farbe(s->ShapeKalenderFarbeTerminArt[2]), 0x654321);
                         // Nothing is registered as changed by hand in this step, unlike in the
                         // other colour test. The mouse clicks alone must make the page write the
                         // colour when F10 saves.
                         QTest::keyClick(k, Qt::Key_F10);
                     }),
              0);
    EXPECT_EQ(text(QStringLiteral("select COLOR from SUP_CALENDAR_LABELS where ID = 3")), QString::number(0x654321));
    sql(QStringLiteral("update SUP_CALENDAR_LABELS set COLOR = %1 where ID = 3").arg(vorherFarbe));
}

TEST_F(StandardwerteTest, TheRoundingKindsAreExplainedAndF12Closes)
{
    // Waits for the explanation dialog, which the call below opens directly, without the settings
    // dialog around it.
    schritte->add([](QDialog *d) {
        auto *f = qobject_cast<TFO_ErklaerungRundungsArtenAnzeigen01 *>(d);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->windowTitle(), QStringLiteral("Rundungsarten der Positionen"));
        EXPECT_EQ(f->lblUeberschrift->text(), QStringLiteral("Wozu dienen Rundungsarten in den Vorgängen?"));
        // Gathers the text of every label in the dialog, so the headings are found wherever the
        // layout puts them.
        QStringList texte;
        for (const QLabel *l : f->findChildren<QLabel *>())
            texte << l->text();
        for (const char *art : {"Einzelpreisrundung der Positionen (Vorgangsposition je Preisart)",
                                "Gesamtpreisrundung der Positionen (Positionen Netto und Brutto)",
                                "Gesamtsummenrundung des Vorgangs (Vorgangssummen)"})
            EXPECT_TRUE(texte.contains(QString::fromUtf8(art))) << art;
        QTest::keyClick(f, Qt::Key_F12);
    });
    // Closing with F12 makes the call return 1.
    EXPECT_EQ(RundungsArtenErklaerungAnzeigen(), 1);
    EXPECT_EQ(schritte->pending(), 0);
    // The page's link opens it.
    zeigen(3, [this](TFO_KonfigurationAnzeigen01 *k) {
        Standardseite *s = standardseite(k);
        ASSERT_TRUE(s);
        bool geoeffnet = false;
        // The flag is captured by reference, which works because the dialog opens and closes
        // within the emit below, while the variable still exists.
        schritte->add([&geoeffnet](QDialog *d) {
            geoeffnet = qobject_cast<TFO_ErklaerungRundungsArtenAnzeigen01 *>(d) != nullptr;
            d->reject();
        });
        emit s->RzURLLabelErklaerungRundungsarten->linkActivated(QStringLiteral("#"));
        EXPECT_TRUE(geoeffnet);
    });
}

TEST_F(StandardwerteTest, TheRateSetDialogsWorkInTheDialogsTransactionAndANewSetShowsWhateverItsSlot)
{
    auto &hooks = ferolt::contacts::lookupEntryDialogs();
    // The hooks are shared by the whole program, so the earlier ones are kept and put back at the
    // end of the test.
    const auto neuVorher = hooks.MehrwertSteuerSatzNeuAnlegen;
    const auto bearbeitenVorher = hooks.MehrwertSteuerSatzBearbeiten;
    struct Fall
    {
        int ergebnis;
        int zeilen; // listed afterwards
    };
    // Records country and transaction of each call, so that the step can compare them with the
    // page's own afterwards.
    QList<std::pair<QString, db::FbTransaction *>> neu;
    int bearbeitet = 0;
    // A cancelled entry, answer -2, leaves the one German set. Answer -1 comes with a new set from
    // 2030, so two must be listed although the answer names no ID.
    for (const Fall &f : {Fall{-2, 1}, Fall{-1, 2}}) {
        hooks.MehrwertSteuerSatzNeuAnlegen = [&neu, &f](db::FbTransaction *t, const QString &land) {
            neu.append({land, t});
            // A set of another year: the entry answers -1 (or -2 when cancelled, with nothing made).
            if (f.ergebnis != -2)
                sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT) values (9403, '1', 2030, 2100, 21)"), t);
            return f.ergebnis;
        };
        // Notes the ID it was asked to edit and answers as if cancelled.
        hooks.MehrwertSteuerSatzBearbeiten = [&bearbeitet](db::FbTransaction *, int id) {
            bearbeitet = id;
            return -2;
        };
        zeigen(3, [&](TFO_KonfigurationAnzeigen01 *k) {
            Standardseite *s = standardseite(k);
            ASSERT_TRUE(s);
            EXPECT_TRUE(s->ActionSteuersaetzeNeu->isEnabled());
            s->ActionSteuersaetzeNeu->trigger();
            EXPECT_EQ(neu.last().first, QStringLiteral("DE"));
            // The entry must work in the dialog's transaction. A set made in another one would
            // outlive a cancelled dialog.
            EXPECT_EQ(neu.last().second, s->Daten().Transaktion());
            EXPECT_EQ(s->cxGridSteuersaetzeDBTableView1->recordCount(), f.zeilen) << f.ergebnis;
            s->cxGridSteuersaetzeDBTableView1->setFocusedRowIndex(0);
            s->cxGridSteuersaetzeDBTableView1->selectRow(0, false);
            ASSERT_TRUE(s->ActionSteuersaetzeBearbeiten->isEnabled());
            s->ActionSteuersaetzeBearbeiten->trigger();
        });
        EXPECT_GT(bearbeitet, 0);
    }
    // Without the dialogs their buttons are off.
    hooks.MehrwertSteuerSatzNeuAnlegen = {};
    hooks.MehrwertSteuerSatzBearbeiten = {};
    zeigen(3, [](TFO_KonfigurationAnzeigen01 *k) {
        Standardseite *s = standardseite(k);
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->ActionSteuersaetzeNeu->isEnabled());
        EXPECT_FALSE(s->ActionSteuersaetzeBearbeiten->isEnabled());
    });
    hooks.MehrwertSteuerSatzNeuAnlegen = neuVorher;
    hooks.MehrwertSteuerSatzBearbeiten = bearbeitenVorher;
    // The set was inserted in the dialog's transaction, and zeigen closed the dialog by
    // cancelling, so it must be gone.
    EXPECT_EQ(text(QStringLiteral("select count(*) from SUP_VATCODES where ID = 9403")), QStringLiteral("0"));
}

TEST_F(StandardwerteTest, SeveralSelectedSetsAreDeletedExceptTheProgramsOwn)
{
    // Set 9404 may be deleted. Set 9405 is marked as the program's own by -1 and has to stay.
    sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, IS_SYSTEM) values (9404, '1', 2020, 2024, 16, 0)"));
    sql(QStringLiteral("insert into SUP_VATCODES (ID, COUNTRYID, YEAR_FROM, YEAR_UNTIL, VAT1_PERCENT, IS_SYSTEM) values (9405, '1', 2025, 2100, 17, -1)"));
    firma->dialoge.clear();
    zeigen(3, [](TFO_KonfigurationAnzeigen01 *k) {
        Standardseite *s = standardseite(k);
        ASSERT_TRUE(s);
        grid::GridView *v = s->cxGridSteuersaetzeDBTableView1;
        ASSERT_EQ(v->recordCount(), 3);
        v->clearSelection();
        // The focus goes to the deletable set, as deletion is not offered while the focus is on
        // one of the program's own. The selection is then built up row by row with both sets.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 9404)
                v->setFocusedRowIndex(r);
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() >= 9404)
                v->selectRow(r, true);
        ASSERT_EQ(v->selectedRecordCount(), 2);
        // One Yes is queued for the question. The second request is the report that one set could
        // not be deleted.
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        s->ActionSteuersaetzeLoeschen->trigger();
        ASSERT_EQ(firma->dialoge.requests().size(), 2);
        EXPECT_EQ(firma->dialoge.requests().at(0).text, QStringLiteral("Möchten Sie die ausgewählten Mehrwertsteuer-Sätze wirklich löschen?"));
        EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Es konnte ein Mehrwertsteuer-Satz nicht gelöscht werden."));
        // Only 9404 is gone: the refused set does not stop the deletion of the other one.
        EXPECT_EQ(saetze(v), (QStringList{QStringLiteral("2007: 19/7/0/0"), QStringLiteral("2025: 17/0/0/0")}));
    });
    // Cancelling brought the deleted set back, so both inserted rows are removed here.
    sql(QStringLiteral("delete from SUP_VATCODES where ID in (9404, 9405)"));
    sql(QStringLiteral("update SUP_VATCODES set YEAR_UNTIL = 2099 where ID = 1"));
}

// The dunning fees and rates typed as a person types them, in German and English notation and
// behind the currency sign of a Swiss firm, are the values the configuration keeps.
TEST_F(StandardwerteTest, DunningFeesAndRatesTakeTypedNumbersInEitherNotation)
{
    EXPECT_EQ(zeigen(3,
                     [this](TFO_KonfigurationAnzeigen01 *k) {
                         Standardseite *s = standardseite(k);
                         ASSERT_TRUE(s);
                         // The fee of a firm that writes the currency before the amount starts with it.
                         QTest::mouseClick(k->Link(2), Qt::LeftButton);
                         auto *firmenseite = qobject_cast<TFR_Konfiguration_G_Firmendaten01 *>(k->Seite(2));
                         ASSERT_TRUE(firmenseite);
                         auswaehlen(firmenseite->cxDBImageComboBoxFirmenAngabenLand, QStringLiteral("CH"));
                         ASSERT_EQ(s->cxCurrencyEditMahnstufeGebuehr[0]->prefix(), QStringLiteral("CHF "));
                         QTest::mouseClick(k->Link(3), Qt::LeftButton);
                         // Goes through the levels in order, because a level's box is enabled only
                         // when the one before it is on. Boxes already on are left alone, as a
                         // click would switch them off.
                         for (size_t i = 0; i < 3; ++i)
                             if (!s->cxCheckBoxMahnstufeAktiv[i]->isChecked())
                                 s->cxCheckBoxMahnstufeAktiv[i]->click();
                         if (!s->cxCheckBoxGrundEinstellungenVerzugszinsenAktiv->isChecked())
                             s->cxCheckBoxGrundEinstellungenVerzugszinsenAktiv->click();
                         const auto tippen = [](QDoubleSpinBox *feld, const char *text) { zahlTippen(feld, QString::fromLatin1(text)); };
                         tippen(s->cxCurrencyEditMahnstufeGebuehr[0], "2.50");
                         // With both signs present the dot groups and the comma is the decimal
                         // sign, so this is 1234.5. In "2.50" above, the lone dot is the decimal
                         // sign.
                         tippen(s->cxCurrencyEditMahnstufeGebuehr[1], "1.234,5");
                         // A level may cost nothing.
                         tippen(s->cxCurrencyEditMahnstufeGebuehr[2], "0");
                         tippen(s->cxCurrencyEditZinssatzPrivatkunden, "4.25");
                         tippen(s->cxCurrencyEditZinssatzGeschaeftskunden, "8,749");
                         // Shown German, grouped, to the cent, behind the firm's currency sign.
                         EXPECT_EQ(s->cxCurrencyEditMahnstufeGebuehr[1]->text(), QStringLiteral("CHF 1.234,50"));
                         EXPECT_EQ(s->cxCurrencyEditZinssatzGeschaeftskunden->cleanText(), QStringLiteral("8,75"));
                         s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
                         k->ActionSpeichern->trigger();
                     }),
              0);
    // The values as kept after the save. The rate typed as 8,749 was rounded to two places on the
    // page and arrives as 8.75.
    EXPECT_DOUBLE_EQ(grund().MahnStufen.Stufe1.Gebuehr, 2.5);
    EXPECT_DOUBLE_EQ(grund().MahnStufen.Stufe2.Gebuehr, 1234.5);
    EXPECT_TRUE(grund().MahnStufen.Stufe3.Aktiv);
    EXPECT_DOUBLE_EQ(grund().MahnStufen.Stufe3.Gebuehr, 0.0);
    EXPECT_DOUBLE_EQ(grund().Verzugszinsen.ZinssatzPrivatkunden, 4.25);
    EXPECT_DOUBLE_EQ(grund().Verzugszinsen.ZinssatzGeschaeftskunden, 8.75);
}

// A family typed into the box and left with Tab is saved, without Enter.
TEST_F(StandardwerteTest, AFontFamilyTypedAndLeftWithoutEnterIsSaved)
{
    // The first name is an installed family in the wrong case, so this test needs DejaVu Serif on
    // the system. The second is a family that no system is expected to have.
    for (const char *getippt : {"dejavu serif", "Gibt Es Nicht Sans"}) {
        EXPECT_EQ(zeigen(3,
                         [&](TFO_KonfigurationAnzeigen01 *k) {
                             Standardseite *s = standardseite(k);
                             ASSERT_TRUE(s);
                             s->Gruppen()->expandGroup(Standardseite::GruppeSonstiges);
                             QFontComboBox *box = s->cxFontNameComboBoxSchriftart[1];
                             ASSERT_TRUE(box->lineEdit());
                             box->setFocus();
                             // Selects the family already in the box, so that the typed name
                             // replaces it and is not added to it.
                             QTest::keyClick(box->lineEdit(), Qt::Key_A, Qt::ControlModifier);
                             QTest::keyClicks(box->lineEdit(), QString::fromLatin1(getippt));
                             QTest::keyClick(box->lineEdit(), Qt::Key_Tab);
                             s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Sonstiges);
                             s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
                             k->ActionSpeichern->trigger();
                         }),
                  0);
        // An installed family in its own spelling; another name as typed (the firm's other workstations may have it,
        // as the shipped "Arial" is stored where it is missing).
        EXPECT_EQ(einstellung(526), QString::fromLatin1(getippt) == QLatin1String("dejavu serif") ? QStringLiteral("DejaVu Serif")
                                                                                                   : QString::fromLatin1(getippt))
            << getippt;
        EXPECT_EQ(einstellung(523), QStringLiteral("Arial")) << "the other box untouched";
    }
}

TEST_F(StandardwerteTest, TheDefaultFontsStayAsStoredUnlessAnotherFamilyIsPicked)
{
    // The demo's families are "Arial"; where this system lacks it the boxes resolve to a substitute.
    ASSERT_EQ(grund().SchriftArtProduktbeschreibungen, QStringLiteral("Arial"));
    ASSERT_EQ(grund().geSchriftArtTextbausteine, QStringLiteral("Arial"));
    // First saves without touching the boxes, which must not write a substitute font over the
    // stored name, and then saves with another family picked.
    for (const bool waehlen : {false, true}) {
        QString gewaehlt;
        EXPECT_EQ(zeigen(3,
                         [&](TFO_KonfigurationAnzeigen01 *k) {
                             Standardseite *s = standardseite(k);
                             ASSERT_TRUE(s);
                             s->Gruppen()->expandGroup(Standardseite::GruppeSonstiges);
                             QFontComboBox *box = s->cxFontNameComboBoxSchriftart[1];
                             EXPECT_EQ(s->cxFontNameComboBoxSchriftart[0]->currentText(), QStringLiteral("Arial"));
                             EXPECT_EQ(box->currentText(), QStringLiteral("Arial"));
                             if (waehlen) {
                                 box->setFocus();
                                 // Which family comes next depends on the installed fonts, so its
                                 // name is read from the box and compared with the stored one
                                 // later.
                                 QTest::keyClick(box, Qt::Key_Down);
                                 gewaehlt = box->currentFont().family();
                                 EXPECT_NE(gewaehlt, QStringLiteral("Arial"));
                                 EXPECT_EQ(box->currentText(), gewaehlt);
                             }
                             s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Sonstiges);
                             s->Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
                             k->ActionSpeichern->trigger();
                         }),
                  0);
        // Setting 523 belongs to box 0, the product descriptions, and 526 to box 1, the text
        // modules. Only the second may change.
        EXPECT_EQ(einstellung(523), QStringLiteral("Arial")) << waehlen;
        EXPECT_EQ(einstellung(526), waehlen ? gewaehlt : QStringLiteral("Arial")) << waehlen;
        EXPECT_EQ(grund().SchriftArtProduktbeschreibungen, QStringLiteral("Arial")) << waehlen;
    }
}

TEST_F(StandardwerteTest, TheWheelScrollsThePagePastListsAndNumbersAndTurnsOnlyTheOneClickedInto)
{
    zeigen(3, [](TFO_KonfigurationAnzeigen01 *k) {
        Standardseite *s = standardseite(k);
        ASSERT_TRUE(s);
        // One notch down over the control, where the mouse stands.
        const auto drehen = [](QWidget *w, int schritt = -120) {
            const QPointF mitte = QRectF(w->rect()).center();
            // 120 is one notch of a wheel in Qt, and a negative value turns it down. The event
            // goes straight to the control, and the events processed after it let the page scroll.
            QWheelEvent rad(mitte, w->mapToGlobal(mitte), QPoint(), QPoint(0, schritt), Qt::NoButton, Qt::NoModifier,
                            Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &rad);
            QApplication::processEvents();
        };
        QScrollBar *seite = s->Gruppen()->verticalScrollBar();
        // A page that fits the window has nothing to scroll, and the check on the scroll position
        // below would prove nothing.
        ASSERT_GT(seite->maximum(), 0);
        QSpinBox *stellen = s->cxSpinEditGrundEinstellungenNachkommastellen;
        ferolt::ui::ImageComboBox *umwandlung = s->cxImageComboBoxUmwandlungsArt[2];
        const int stellenVorher = stellen->value();
        const int artVorher = umwandlung->currentIndex();
        // The last check expects the next entry, so there must be one after the current.
        ASSERT_LT(artVorher, umwandlung->count() - 1);

        // Turns up over the number field, which would raise it if the field took the wheel without
        // having been clicked.
        drehen(stellen, 120);
        EXPECT_EQ(stellen->value(), stellenVorher);
        drehen(umwandlung);
        EXPECT_EQ(umwandlung->currentIndex(), artVorher);
        EXPECT_GT(seite->value(), 0) << "the page scrolls instead";

        // Clicked into, the box takes the wheel.
        s->Gruppen()->ensureWidgetVisible(umwandlung);
        QApplication::processEvents();
        // The click gives the box the focus but may also open its list. Escape closes the list
        // again, so that the wheel goes to the box and not to the popup.
        QTest::mouseClick(umwandlung, Qt::LeftButton);
        QApplication::processEvents();
        if (QWidget *liste = QApplication::activePopupWidget())
            QTest::keyClick(liste, Qt::Key_Escape);
        QApplication::processEvents();
        ASSERT_TRUE(umwandlung->hasFocus());
        drehen(umwandlung);
        EXPECT_EQ(umwandlung->currentIndex(), artVorher + 1);
    });
}
