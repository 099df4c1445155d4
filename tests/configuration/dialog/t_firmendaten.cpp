/*
 * Drives the company-data page of the configuration dialog through its real widgets and checks
 * what reaches the database and the live configuration. A test hands zeigen a step, which is
 * queued, runs while the dialog is open, and may save, cancel or simply return. Reads through the
 * dialog's or the caller's transaction show pending changes; reads without one show what remains
 * after the dialog has closed. The lookup hooks, the live settings and the database rows outlive a
 * single dialog, so what a test changes there it has to put back.
 */
#include "KonfigurationsFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigen01.h"
#include "configuration/dialog/uFO_KonfigurationAnzeigenDM.h"
#include "configuration/dialog/uFR_Konfiguration_G_Firmendaten01.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/WinColor.h"
#include "platform/ui/grid/GridView.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace ferolt::configurationdialog;
using Firmenseite = TFR_Konfiguration_G_Firmendaten01;

namespace {

// Compared with EXPECT_EQ against the recorded message, so the wording and both line breaks have
// to match exactly.
const QString FehlendeRechteText = QStringLiteral("Sie verfügen nicht über die nötigen Rechte,\r\n\r\num diese Aktion auszuführen.");

// Gives null both for a null dialog and for a page 2 that is absent or of another class, so zeigen
// can test one pointer for all these cases.
Firmenseite *firmenseite(TFO_KonfigurationAnzeigen01 *d) { return d ? qobject_cast<Firmenseite *>(d->Seite(2)) : nullptr; }

// The first bad control and the others have colours of their own.
bool markiert(QWidget *w)
{
    // Either colour counts as flagged, so a test can ask about any control without knowing which
    // one failed first.
    const int farbe = ferolt::ui::toWinColor(ferolt::ui::controlColor(w));
    return farbe == 0x8080FF || farbe == 0xBBBBFF;
}

// Types into an edit as the user does it and leaves it.
void tippen(QWidget *fenster, QLineEdit *e, const QString &text)
{
    // Qt gives a widget keyboard focus only in the active window, so the window has to be
    // activated before setFocus.
    QApplication::setActiveWindow(fenster);
    e->setFocus();
    QApplication::processEvents();
    // The old text is removed first, so typing the text that is already there still counts as an
    // edit. The legal-form test relies on this when it enters the same name twice.
    e->selectAll();
    QTest::keyClick(e, Qt::Key_Backspace);
    QTest::keyClicks(e, text);
    // Tab moves the focus away, which ends the edit. Checks and lookups that run on leaving the
    // field, such as the one for the postcode, would not start without it.
    QTest::keyClick(e, Qt::Key_Tab);
    QApplication::processEvents();
}

// A choice of the user in a list: the entry becomes current and is activated.
void waehlen(QComboBox *c, int index)
{
    // A failed findText or indexOfValue arrives here as a negative index. The assertion leaves
    // only this helper, so the calling step goes on with the old choice.
    ASSERT_GE(index, 0);
    c->setCurrentIndex(index);
    // QComboBox emits activated only for a choice made by the user, not for setCurrentIndex, so
    // the signal is sent by hand to reach handlers that listen for it.
    emit c->activated(index);
}

// Finds the entry by its stored value, for instance "CH", and not by the label shown. A value the
// list lacks ends in the assertion of waehlen.
void waehlenWert(ferolt::ui::ImageComboBox *c, const QVariant &wert) { waehlen(static_cast<QComboBox *>(c), c->items().indexOfValue(wert)); }

// Adds to the base fixture the registered company page, the IDs of rows the tests need, and copies
// of the replaceable entry dialogs. Tests may overwrite those hooks freely, because TearDown puts
// the copies back.
class FirmendatenTest : public KonfigurationsTest
{
protected:
    void SetUp() override
    {
        KonfigurationsTest::SetUp();
        FirmendatenSeiteRegistrieren();
        registriert << 2;
        // lookupEntryDialogs is shared beyond this fixture. The copies are taken before a test can
        // replace a hook, and TearDown restores them even when an ASSERT ends the test early.
        landHook = ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen;
        neuHook = ferolt::contacts::lookupEntryDialogs().BankKontoNeu;
        bearbeitenHook = ferolt::contacts::lookupEntryDialogs().BankKontoBearbeiten;
        // Inserted only when missing, so a database that already has the franc does not get a
        // second row.
        if (text(QStringLiteral("select count(*) from SUP_CURRENCIES where CURRENCY_CODE = 'CHF'")).toInt() == 0)
            sql(QStringLiteral("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE) values "
                               "(71, 'Schweizer Franken', 'CHF', 'CHF', 0.95)"));
        // Read back instead of assuming 71, since an existing row may carry another ID. A query
        // without a result would leave 0 here.
        chf = text(QStringLiteral("select ID from SUP_CURRENCIES where CURRENCY_CODE = 'CHF'")).toInt();
        euro = text(QStringLiteral("select ID from SUP_CURRENCIES where CURRENCY_CODE = 'EUR'")).toInt();
        geschaeftskonto = text(QStringLiteral("select ID from BAS_BANKINGACCOUNTS where LABEL = 'Geschäftskonto' and KIND = 1")).toInt();
    }
    void TearDown() override
    {
        ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen = landHook;
        ferolt::contacts::lookupEntryDialogs().BankKontoNeu = neuHook;
        ferolt::contacts::lookupEntryDialogs().BankKontoBearbeiten = bearbeitenHook;
        KonfigurationsTest::TearDown();
    }

    // The dialog on the company page; the step runs while it is open.
    int zeigen(const std::function<void(TFO_KonfigurationAnzeigen01 *, Firmenseite *)> &schritt, db::FbTransaction *t = nullptr)
    {
        // The step has to be queued before the dialog is shown, because the call below returns
        // only after the dialog has closed.
        schritte->add([schritt](QDialog *d) {
            TFO_KonfigurationAnzeigen01 *k = dialog(d);
            Firmenseite *s = firmenseite(k);
            EXPECT_TRUE(s);
            // The failed expectation alone would leave the dialog open and the test waiting, so it
            // is closed here before the step is skipped.
            if (!s) {
                d->done(QDialog::Rejected);
                return;
            }
            QApplication::setActiveWindow(k);
            schritt(k, s);
            // A step that saved successfully has already closed the dialog. In the other cases,
            // including a step left early by an ASSERT, cancelling closes it, which is why steps
            // that merely return yield 254.
            if (k->isVisible())
                k->ActionAbbrechen->trigger();
        });
        const int ergebnis = KonfigurationsDialogAnzeigen(t, 2, 0);
        // A step still pending means the dialog never ran it, and the expectations inside it would
        // have been skipped silently.
        EXPECT_EQ(schritte->pending(), 0);
        return ergebnis;
    }

    // Returns a reference into the live configuration, so a test can read the values after a save
    // and also assign the earlier ones again.
    static TGrundEinstellungen &grund() { return *Global()->glKonfiguration->GrundEinstellungen(); }

    std::function<int(db::FbTransaction *, const QString &)> landHook;
    std::function<int(db::FbTransaction *, int)> neuHook;
    std::function<int(db::FbTransaction *, int, int)> bearbeitenHook;
    // The three IDs are filled in SetUp from the database and stay 0 if the row is not found.
    int chf = 0;
    int euro = 0;
    int geschaeftskonto = 0;
};

} // namespace

TEST_F(FirmendatenTest, TheDemoShowsItsFirmAndOnlyTheBusinessAccountOfTheBankKind)
{
    // The step changes nothing and returns, so zeigen cancels the dialog and the result is 254; a
    // successful save gives 0.
    EXPECT_EQ(zeigen([](TFO_KonfigurationAnzeigen01 *k, Firmenseite *s) {
                  EXPECT_EQ(k->Ueberschrift(), QStringLiteral("Global -> Firmendaten"));
                  EXPECT_EQ(s->cxDBTextEditFirmenAngabenName->text(), QStringLiteral("Lichtwerk Elektrotechnik GmbH"));
                  EXPECT_EQ(s->cxDBImageComboBoxFirmenAngabenRechtsform->currentText(), QStringLiteral("GmbH"));
                  EXPECT_EQ(s->cxDBButtonEditFirmenAngabenOrt->text(), QStringLiteral("Köln"));
                  EXPECT_EQ(s->cxDBImageComboBoxFirmenAngabenLand->currentText(), QStringLiteral("Deutschland"));
                  EXPECT_EQ(s->cxDBImageComboBoxFirmenAngabenRechtsform->count(), 21);
                  EXPECT_TRUE(s->cxDBTextEditFirmenAngabenFax->toolTip().endsWith(QStringLiteral("Leerzeichen")));
                  grid::GridView *v = s->cxGridBankverbindungenDBTableView1;
                  ASSERT_EQ(v->recordCount(), 1) << "cash book and interim account are other types";
                  EXPECT_EQ(v->value(0, v->columnByFieldName(QStringLiteral("LABEL"))).toString(), QStringLiteral("Geschäftskonto"));
                  EXPECT_EQ(s->lblIBAN->text(), QStringLiteral("DE89370400440532013000"));
                  EXPECT_EQ(s->lblStatus->text(), QStringLiteral("Aktiv"));
                  EXPECT_TRUE(s->ActionBankKontoBearbeiten->isEnabled());
              }),
              254);
}

TEST_F(FirmendatenTest, WithoutACompanyRowOneIsAppendedAndTheCheckFlagsTheRequiredFields)
{
    // The row is deleted in a transaction of the caller, which the dialog is then given. The page
    // therefore finds no company, while the demo's row can be brought back by a rollback.
    db::FbTransaction aufrufer(&firma->dm->IB_ConnectionMain);
    aufrufer.start();
    sql(QStringLiteral("delete from BAS_COMPANY"), &aufrufer);
    firma->dialoge.clear();
    EXPECT_EQ(zeigen(
                  [](TFO_KonfigurationAnzeigen01 *k, Firmenseite *s) {
                      // The appended row is already in edit state when the page opens, before the
                      // user has typed anything.
                      EXPECT_TRUE(s->Daten().IBOQueryBAS_COMPANY().isEditing());
                      EXPECT_EQ(s->cxDBImageComboBoxFirmenAngabenRechtsform->currentText(), QStringLiteral("(bitte auswählen)"));
                      EXPECT_TRUE(s->cxDBImageComboBoxFirmenAngabenLand->value().isNull());
                      // With the required fields empty the save is refused: the dialog stays open,
                      // and the hint and the focus go to the name as the first control that fails.
                      k->ActionSpeichern->trigger();
                      EXPECT_TRUE(k->isVisible());
                      ASSERT_TRUE(k->BalloonHint->isShowing());
                      EXPECT_EQ(k->BalloonHint->text(), QStringLiteral("Geben Sie hier den Namen Ihrer Firma ein."));
                      EXPECT_TRUE(s->cxDBTextEditFirmenAngabenName->hasFocus());
                      for (QWidget *w : std::initializer_list<QWidget *>{
                               s->cxDBTextEditFirmenAngabenName, s->cxDBTextEditFirmenAngabenStrasse, s->cxDBButtonEditFirmenAngabenPLZ,
                               s->cxDBButtonEditFirmenAngabenOrt, s->cxDBImageComboBoxFirmenAngabenLand})
                          EXPECT_TRUE(markiert(w)) << w->objectName().toStdString();
                      // An empty telephone number is accepted. The field is flagged only for a
                      // number in the wrong form, as the cases further down show.
                      EXPECT_FALSE(markiert(s->cxDBTextEditFirmenAngabenTelefon1));

                      // The legal form follows the name only while none is chosen.
                      tippen(k, s->cxDBTextEditFirmenAngabenName, QStringLiteral("Nordwind GmbH"));
                      EXPECT_EQ(s->cxDBImageComboBoxFirmenAngabenRechtsform->currentText(), QStringLiteral("GmbH"));
                      // The combo box and the field are checked separately, because a text shown
                      // on the page does not prove that the row received it.
                      EXPECT_EQ(s->Daten().IBOQueryBAS_COMPANY().field(QStringLiteral("LEGAL_FORM")).asString(), QStringLiteral("GmbH"));
                      // KG is chosen against the name on purpose. Entering "Nordwind GmbH" again
                      // must then leave KG in place, both on the page and in the row.
                      waehlen(s->cxDBImageComboBoxFirmenAngabenRechtsform, s->cxDBImageComboBoxFirmenAngabenRechtsform->findText(QStringLiteral("KG")));
                      tippen(k, s->cxDBTextEditFirmenAngabenName, QStringLiteral("Nordwind GmbH"));
                      EXPECT_EQ(s->cxDBImageComboBoxFirmenAngabenRechtsform->currentText(), QStringLiteral("KG"));
                      EXPECT_EQ(s->Daten().IBOQueryBAS_COMPANY().field(QStringLiteral("LEGAL_FORM")).asString(), QStringLiteral("KG"));

                      struct Fall
                      {
                          QString nummer;
                          bool falsch;
                      };
                      // "0221/12345" is flagged and "+49 221 12345" clears the mark again. The
                      // dialog stays open in both rounds, since street, postcode, place and
                      // country are still empty.
                      for (const Fall &f : {Fall{QStringLiteral("0221/12345"), true}, Fall{QStringLiteral("+49 221 12345"), false}}) {
                          tippen(k, s->cxDBTextEditFirmenAngabenTelefon1, f.nummer);
                          k->ActionSpeichern->trigger();
                          EXPECT_TRUE(k->isVisible());
                          EXPECT_EQ(markiert(s->cxDBTextEditFirmenAngabenTelefon1), f.falsch) << f.nummer.toStdString();
                          EXPECT_FALSE(markiert(s->cxDBTextEditFirmenAngabenName)) << "the name is filled now";
                      }
                  },
                  &aufrufer),
              254);
    // Read inside the caller's transaction: cancelling took back the row the dialog had appended
    // but not the caller's own delete, so the count is 0 and not 1.
    EXPECT_EQ(text(QStringLiteral("select count(*) from BAS_COMPANY"), &aufrufer), QStringLiteral("0")) << "the dialog's row went with it";
    // Undoes the delete. The next read uses no transaction of the test and finds the demo's firm
    // again.
    aufrufer.rollback();
    EXPECT_EQ(text(QStringLiteral("select NAME1 from BAS_COMPANY")), QStringLiteral("Lichtwerk Elektrotechnik GmbH"));
}

TEST_F(FirmendatenTest, AStoredLegalFormTheListLacksShowsAsItIs)
{
    db::FbTransaction aufrufer(&firma->dm->IB_ConnectionMain);
    aufrufer.start();
    // Changed only in the caller's transaction, so the dialog has to work in that same transaction
    // to see the value.
    sql(QStringLiteral("update BAS_COMPANY set LEGAL_FORM = 'GmbH & Co KG'"), &aufrufer);
    zeigen(
        [](TFO_KonfigurationAnzeigen01 *, Firmenseite *s) {
            EXPECT_EQ(s->cxDBImageComboBoxFirmenAngabenRechtsform->currentText(), QStringLiteral("GmbH & Co KG"));
            // Showing a value from outside the list must not alter the row; otherwise merely
            // opening the page would lose the stored legal form.
            EXPECT_EQ(s->Daten().IBOQueryBAS_COMPANY().field(QStringLiteral("LEGAL_FORM")).asString(), QStringLiteral("GmbH & Co KG"));
        },
        &aufrufer);
    aufrufer.rollback();
}

TEST_F(FirmendatenTest, APostcodeTypedAndLeftFindsThePlace)
{
    zeigen([](TFO_KonfigurationAnzeigen01 *k, Firmenseite *s) {
        // The lookup runs when the edit is left, which the Tab at the end of tippen brings about.
        // 80331 then replaces Köln with München on the page and in the row.
        tippen(k, s->cxDBButtonEditFirmenAngabenPLZ, QStringLiteral("80331"));
        EXPECT_EQ(s->cxDBButtonEditFirmenAngabenOrt->text(), QStringLiteral("München"));
        EXPECT_EQ(s->Daten().IBOQueryBAS_COMPANY().field(QStringLiteral("CITY")).asString(), QStringLiteral("München"));
    });
    EXPECT_EQ(text(QStringLiteral("select CITY from BAS_COMPANY")), QStringLiteral("Köln")) << "Abbrechen keeps the row";
}

TEST_F(FirmendatenTest, TheCountrySetsRoundingPriceFormatAndCurrencyWhenTheDefaultsPageWasNeverOpened)
{
    // The saves below change these three live settings, so the earlier values are kept for the end
    // of the test.
    const bool rundung = grund().SchweizerRundungAktiviert;
    const TPreisFormat format = grund().PreisFormat;
    const int waehrung = grund().WaehrungsID;
    struct Fall
    {
        QString land;
        bool schweizerRundung;
        TPreisFormat format;
        int waehrung;
    };
    // CH switches the Swiss rounding on, puts the currency sign in front and selects the franc. AT
    // comes second and has to reverse all three, which shows that the values are set for each
    // country and not just left over.
    for (const Fall &f : {Fall{QStringLiteral("CH"), true, pfWaehrungsZeichenVorangestellt, chf},
                          Fall{QStringLiteral("AT"), false, pfWaehrungszeichenAngehaengt, euro}}) {
        EXPECT_EQ(zeigen([&f](TFO_KonfigurationAnzeigen01 *k, Firmenseite *s) {
                      waehlenWert(s->cxDBImageComboBoxFirmenAngabenLand, f.land);
                      // The list names each country flagged as default. It equals "CH" only if the
                      // flag has moved; with the old default still set it would hold two codes.
                      EXPECT_EQ(text(QStringLiteral("select list(ALPHA_2) from SUP_COUNTRIES where DEFAULT_COUNTRY = -1"),
                                     s->Daten().Transaktion()),
                                f.land);
                      // Page 3 has not been created, so the settings checked after the save cannot
                      // have come from its controls.
                      EXPECT_FALSE(k->Seite(3));
                      k->ActionSpeichern->trigger();
                  }),
                  0)
            << f.land.toStdString();
        EXPECT_EQ(text(QStringLiteral("select COUNTRY from BAS_COMPANY")), f.land);
        EXPECT_EQ(grund().SchweizerRundungAktiviert, f.schweizerRundung) << f.land.toStdString();
        EXPECT_EQ(grund().PreisFormat, f.format) << f.land.toStdString();
        EXPECT_EQ(grund().WaehrungsID, f.waehrung) << f.land.toStdString();
    }
    // The demo's values again.
    sql(QStringLiteral("update BAS_COMPANY set COUNTRY = 'DE'"));
    // One statement sets the flag for DE and clears it for the other countries, so no second
    // default is left behind.
    sql(QStringLiteral("update SUP_COUNTRIES set DEFAULT_COUNTRY = iif(ALPHA_2 = 'DE', -1, 0)"));
    grund().SchweizerRundungAktiviert = rundung;
    grund().PreisFormat = format;
    grund().WaehrungsID = waehrung;
    // Assigning the members changes only the values in memory. The area is registered as changed
    // and then saved, so that the database gets the demo's values as well.
    Global()->glKonfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_G_Grundeinstellungen);
    Global()->glKonfiguration->SpeichereAlleEinstellungenInDatenbank(nullptr);
}

TEST_F(FirmendatenTest, TheSeparatorClearsTheCountryAndACancelledNewCountryKeepsIt)
{
    // An empty hook means there is no dialog for a new country, and the list must then lack the
    // entry "-n-".
    ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen = {};
    zeigen([](TFO_KonfigurationAnzeigen01 *, Firmenseite *s) {
        EXPECT_LT(s->cxDBImageComboBoxFirmenAngabenLand->items().indexOfValue(QStringLiteral("-n-")), 0)
            << "without the country dialog no new country is offered";
    });
    QList<QString> ereignisse;
    db::FbTransaction *gefragt = nullptr;
    // Stands in for the country dialog: it records the transaction it was given and returns -2,
    // which the page takes as cancelled.
    ferolt::contacts::lookupEntryDialogs().LandNeuAnlegen = [&gefragt](db::FbTransaction *t, const QString &) {
        gefragt = t;
        return -2;
    };
    zeigen([&](TFO_KonfigurationAnzeigen01 *, Firmenseite *s) {
        s->Daten().OnLaenderEinstellungenChangeEvent = [&ereignisse](QObject *, const QString &code) { ereignisse << code; };
        ferolt::ui::ImageComboBox *land = s->cxDBImageComboBoxFirmenAngabenLand;
        db::FbQuery &q = s->Daten().IBOQueryBAS_COMPANY();
        // A real country is chosen first, so that the cancelled entry has a value other than the
        // stored DE to fall back to.
        waehlenWert(land, QStringLiteral("CH"));
        waehlenWert(land, QStringLiteral("-n-"));
        EXPECT_EQ(gefragt, s->Daten().Transaktion());
        EXPECT_EQ(q.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("CH")) << "a cancelled new country keeps the firm's";
        EXPECT_EQ(land->currentText(), QStringLiteral("Schweiz"));
        waehlenWert(land, QStringLiteral("-t-"));
        EXPECT_TRUE(q.field(QStringLiteral("COUNTRY")).isNull());
        EXPECT_TRUE(land->value().isNull());
        // Choosing CH set this option. The two later choices carry no country and must leave it as
        // it is.
        EXPECT_EQ(s->Daten().SchweizerRundungAnwendungsOption, sraoAnwenden) << "only real countries change it";
        // The handler refers to a list of this test, and it is removed before zeigen cancels the
        // dialog, so closing adds no further event.
        s->Daten().OnLaenderEinstellungenChangeEvent = {};
    });
    // Only one event carries a code. The cancelled new country falls back to CH without reporting
    // CH a second time.
    EXPECT_EQ(ereignisse, (QList<QString>{QStringLiteral("CH"), QString(), QString()}));
    EXPECT_EQ(text(QStringLiteral("select COUNTRY from BAS_COMPANY")), QStringLiteral("DE"));
}

TEST_F(FirmendatenTest, TheSmallBusinessRuleMakesReasonOneTheDefaultOnlyWhenSaved)
{
    // Gives the default flag to a reason other than 1, so the test can tell whether saving moves
    // it.
    sql(QStringLiteral("insert into SUP_VAT_EXEMPTION_REASONS (ID, LABEL_L01, DEFAULT_REASON) values (9502, 'Ausfuhr', -1)"));
    const QString standard = QStringLiteral("select list(ID) from SUP_VAT_EXEMPTION_REASONS where DEFAULT_REASON = -1");
    // Cancelling comes first: it must leave the box unchecked, which the second round expects on
    // opening. The other order would start the second round with the rule already stored.
    for (const bool speichern : {false, true}) {
        EXPECT_EQ(zeigen([speichern](TFO_KonfigurationAnzeigen01 *k, Firmenseite *s) {
                      EXPECT_FALSE(s->cxDBCheckBoxKleinunternehmerregelung->isChecked());
                      s->cxDBCheckBoxKleinunternehmerregelung->click();
                      (speichern ? k->ActionSpeichern : k->ActionAbbrechen)->trigger();
                  }),
                  speichern ? 0 : 254);
        // After cancelling, 9502 is still the only default. After saving, the list reads "1", so
        // the flag was also taken from 9502.
        EXPECT_EQ(text(standard), speichern ? QStringLiteral("1") : QStringLiteral("9502"));
        EXPECT_EQ(text(QStringLiteral("select SMALL_BUSINESS_LAW from BAS_COMPANY")), speichern ? QStringLiteral("-1") : QStringLiteral("0"));
        // New documents read the rule from the live configuration and carry reason 1 under it.
        EXPECT_EQ(Global()->glKonfiguration->FirmenAngaben()->faKleinunternehmerregelungAktiv, speichern);
    }
    // The saved round stays in the database and in the live configuration, so the rule, the added
    // reason, the flag and the live member are each reset.
    sql(QStringLiteral("update BAS_COMPANY set SMALL_BUSINESS_LAW = 0"));
    sql(QStringLiteral("delete from SUP_VAT_EXEMPTION_REASONS where ID = 9502"));
    sql(QStringLiteral("update SUP_VAT_EXEMPTION_REASONS set DEFAULT_REASON = 0"));
    Global()->glKonfiguration->FirmenAngaben()->faKleinunternehmerregelungAktiv = false;
}

TEST_F(FirmendatenTest, DeletingTheBusinessAccountMarksItAndFreesItsPaymentTermsUntilAbbrechen)
{
    // Ties one payment term to the business account, picking the lowest positive ID, so there is
    // something for the deletion to release.
    sql(QStringLiteral("update SUP_PAYMENT_CONDITIONS set PAYMENT_SOURCEID = %1 where ID = (select min(ID) from SUP_PAYMENT_CONDITIONS where ID > 0)")
            .arg(geschaeftskonto));
    const QString quelle = QStringLiteral("select count(*) from SUP_PAYMENT_CONDITIONS where PAYMENT_SOURCEID = %1").arg(geschaeftskonto);
    ASSERT_EQ(text(quelle), QStringLiteral("1"));
    firma->dialoge.clear();
    zeigen([&](TFO_KonfigurationAnzeigen01 *, Firmenseite *s) {
        grid::GridView *v = s->cxGridBankverbindungenDBTableView1;
        v->selectRow(0, false);
        // The answer has to be queued first, because the question is asked while the trigger is
        // still running.
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        s->ActionBankKontoLoeschen->trigger();
        db::FbTransaction *t = s->Daten().Transaktion();
        // The row is kept and only marked: "-1:0" means DELETED is -1 and the account is no longer
        // the default.
        EXPECT_EQ(text(QStringLiteral("select DELETED || ':' || DEFAULT_ACCOUNT from BAS_BANKINGACCOUNTS where ID = %1").arg(geschaeftskonto), t),
                  QStringLiteral("-1:0"));
        EXPECT_EQ(text(quelle, t), QStringLiteral("0"));
        EXPECT_EQ(v->recordCount(), 0);
        EXPECT_FALSE(s->ActionBankKontoLoeschen->isEnabled());
        EXPECT_EQ(s->lblStatus->text(), QStringLiteral("Inaktiv"));
        EXPECT_TRUE(s->Daten().DatenWurdenGeaendert);
    });
    EXPECT_EQ(text(QStringLiteral("select DELETED from BAS_BANKINGACCOUNTS where ID = %1").arg(geschaeftskonto)), QStringLiteral("0"));
    EXPECT_EQ(text(quelle), QStringLiteral("1")) << "Abbrechen rolls it all back";
    // The term was tied to the account outside the dialog's transaction, so the rollback there
    // does not release it.
    sql(QStringLiteral("update SUP_PAYMENT_CONDITIONS set PAYMENT_SOURCEID = -1 where PAYMENT_SOURCEID = %1").arg(geschaeftskonto));
}

TEST_F(FirmendatenTest, SeveralAccountsAreDeletedAsFarAsTheyAreFreeAndOnlyWithTheRight)
{
    // Three accounts beside the demo's business account make the four rows expected below.
    for (int id : {9301, 9302, 9303})
        sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, STATE) "
                           "values (%1, 'Konto %1', 1, 1, 0, 0, 0, -1)")
                .arg(id));
    auto zweite = std::make_unique<db::FbConnection>();
    zweite->attach(firma->dm->IB_ConnectionMain.params());
    db::FbTransaction halter(zweite.get());
    halter.start();
    // The update stays open on a second connection and so holds the row of 9302. The dialog cannot
    // change that account, while 9301 and 9303 remain free.
    zweite->executeImmediate(QStringLiteral("update BAS_BANKINGACCOUNTS set LABEL = 'Gehalten' where ID = 9302"), &halter);
    // The inner query sorts the IDs so that the joined text can be compared as a whole, for
    // example "9301,9303".
    const QString markiertSql = QStringLiteral("select list(ID) from (select ID from BAS_BANKINGACCOUNTS where DELETED = -1 order by ID)");
    firma->dialoge.clear();
    zeigen([&](TFO_KonfigurationAnzeigen01 *, Firmenseite *s) {
        grid::GridView *v = s->cxGridBankverbindungenDBTableView1;
        ASSERT_EQ(v->recordCount(), 4);
        // Selects by ID, since the position of an account in the list is not fixed. The old
        // selection is cleared first and each match is then added to it.
        const auto auswaehlen = [v](std::initializer_list<int> ids) {
            v->clearSelection();
            for (int row = 0; row < v->rowCount(); ++row)
                if (std::find(ids.begin(), ids.end(), v->value(row, v->columnByFieldName(QStringLiteral("ID"))).toInt()) != ids.end())
                    v->selectRow(row, true);
        };
        auswaehlen({9301, 9302});
        // Editing needs a single account, whereas deleting accepts several.
        EXPECT_FALSE(s->ActionBankKontoBearbeiten->isEnabled());
        EXPECT_TRUE(s->ActionBankKontoLoeschen->isEnabled());

        // The right is taken away while the dialog is open, so it has to be checked when the
        // action runs. The single message shows that no question was asked before the refusal.
        rechte.remove(GlobalesRecht);
        s->ActionBankKontoLoeschen->trigger();
        ASSERT_EQ(firma->dialoge.requests().size(), 1);
        EXPECT_EQ(firma->dialoge.last().text, FehlendeRechteText);
        EXPECT_EQ(text(markiertSql, s->Daten().Transaktion()), QString());
        rechte.insert(GlobalesRecht);

        auswaehlen({9301, 9302, 9303});
        firma->dialoge.clear();
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        s->ActionBankKontoLoeschen->trigger();
        // The two requests are the question and the report. Of three selected accounts only the
        // held 9302 fails, hence the wording for one account.
        ASSERT_EQ(firma->dialoge.requests().size(), 2);
        EXPECT_EQ(firma->dialoge.requests().at(0).text, QStringLiteral("Möchten Sie die ausgewählten Konten wirklich löschen?"));
        EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Es konnte ein Konto nicht gelöscht werden."));
        EXPECT_EQ(text(markiertSql, s->Daten().Transaktion()), QStringLiteral("9301,9303"));
        // Four rows less the two deleted ones leave the business account and 9302.
        EXPECT_EQ(v->recordCount(), 2) << "the list was read again";
    });
    // Ends the hold on 9302; until then the clean-up below could not delete that row.
    halter.rollback();
    EXPECT_EQ(text(markiertSql), QString());
    sql(QStringLiteral("delete from BAS_BANKINGACCOUNTS where ID between 9301 and 9303"));
}

TEST_F(FirmendatenTest, TheBankEditorIsOpenedForTheFirmInTheDialogsTransaction)
{
    struct Aufruf
    {
        db::FbTransaction *t = nullptr;
        int konto = 0;
        // Starts at -1 because the firm's own contact is 0. Finding 0 later proves that the hook
        // was really called with it.
        int kontakt = -1;
    } neu, bearbeitet;
    ferolt::contacts::lookupEntryDialogs().BankKontoNeu = [&neu](db::FbTransaction *t, int kontakt) {
        neu = {t, 0, kontakt};
        // Inserted through the transaction handed in, so the new account belongs to the dialog's
        // work and disappears when the dialog is cancelled.
        sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, STATE) "
                           "values (9311, 'Neu', 1, 1, 0, 0, 0, -1)"),
            t);
        return 9311;
    };
    ferolt::contacts::lookupEntryDialogs().BankKontoBearbeiten = [&bearbeitet](db::FbTransaction *t, int konto, int kontakt) {
        bearbeitet = {t, konto, kontakt};
        return -2;
    };
    db::FbTransaction *dialogTransaktion = nullptr;
    zeigen([&](TFO_KonfigurationAnzeigen01 *, Firmenseite *s) {
        dialogTransaktion = s->Daten().Transaktion();
        grid::GridView *v = s->cxGridBankverbindungenDBTableView1;
        // The focused row decides which account the editor receives; here it is the only one, the
        // business account.
        v->setFocusedRowIndex(0);
        s->ActionBankKontoBearbeiten->trigger();
        s->ActionBankKontoEinrichten->trigger();
        // The list was read again after the new account: the existing one and 9311 make two.
        EXPECT_EQ(v->recordCount(), 2);
    });
    // By now the dialog is closed, so the pointers are only compared and not used.
    EXPECT_EQ(neu.t, dialogTransaktion);
    EXPECT_EQ(neu.kontakt, 0);
    EXPECT_EQ(bearbeitet.t, dialogTransaktion);
    EXPECT_EQ(bearbeitet.konto, geschaeftskonto);
    EXPECT_EQ(bearbeitet.kontakt, 0);
    EXPECT_EQ(text(QStringLiteral("select count(*) from BAS_BANKINGACCOUNTS where ID = 9311")), QStringLiteral("0"));
}

TEST_F(FirmendatenTest, TheBoxBesideTheListShowsTheFocusedAccountAndASavedEditIsReadAgain)
{
    // Renames the account in the dialog's transaction and returns 1, which the page treats as a
    // saved edit, unlike the -2 used for cancelling.
    ferolt::contacts::lookupEntryDialogs().BankKontoBearbeiten = [](db::FbTransaction *t, int konto, int) {
        sql(QStringLiteral("update BAS_BANKINGACCOUNTS set LABEL = 'Umbenannt' where ID = %1").arg(konto), t);
        return 1;
    };
    sql(QStringLiteral("insert into BAS_BANKINGACCOUNTS (ID, LABEL, ACCOUNT_TYPE, KIND, CONTACTID, DEFAULT_ACCOUNT, DELETED, STATE, "
                       "BANKING_ACCOUNTOWNER, BANKING_ACCOUNTNO, BANKNAME, BANKCODE, BANKING_IBAN, BANKING_SWIFT_BIC) values "
                       "(9321, 'Zweitkonto', 1, 1, 0, 0, 0, 0, 'Inhaber', '1234567', 'Testbank', '37040044', 'DE00', 'TESTDEFF')"));
    zeigen([](TFO_KonfigurationAnzeigen01 *, Firmenseite *s) {
        grid::GridView *v = s->cxGridBankverbindungenDBTableView1;
        int zeile = -1;
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == 9321)
                zeile = r;
        ASSERT_GE(zeile, 0);
        // Moving the focus fills the labels beside the list. The account was inserted with STATE
        // 0, hence "Inaktiv" at the end of the expected texts.
        v->setFocusedRowIndex(zeile);
        const QStringList gezeigt{s->lblKontoinhaber->text(), s->lblKontonummer->text(), s->lblIBAN->text(), s->lblBLZ->text(),
                                  s->lblSWIFTBIC->text(),     s->lblBankname->text(),    s->lblStatus->text()};
        EXPECT_EQ(gezeigt, (QStringList{QStringLiteral("Inhaber"), QStringLiteral("1234567"), QStringLiteral("DE00"),
                                        QStringLiteral("37040044"), QStringLiteral("TESTDEFF"), QStringLiteral("Testbank"),
                                        QStringLiteral("Inaktiv")}));
        s->ActionBankKontoBearbeiten->trigger();
        // The names are collected over all rows, because reading the list again may put the
        // account in another place.
        QStringList namen;
        for (int r = 0; r < v->rowCount(); ++r)
            namen << v->value(r, v->columnByFieldName(QStringLiteral("LABEL"))).toString();
        EXPECT_TRUE(namen.contains(QStringLiteral("Umbenannt"))) << namen.join(QLatin1Char(',')).toStdString();
        EXPECT_TRUE(s->Daten().DatenWurdenGeaendert);
    });
    // Cancelling undid only the rename. The account was inserted outside the dialog and has to be
    // deleted here.
    sql(QStringLiteral("delete from BAS_BANKINGACCOUNTS where ID = 9321"));
}

TEST_F(FirmendatenTest, TabWalksTheFirmsDataAsItStandsOnThePage)
{
    zeigen([](TFO_KonfigurationAnzeigen01 *k, Firmenseite *s) {
        s->cxDBTextEditFirmenAngabenName->setFocus();
        QApplication::processEvents();
        // The expected stops after the name, in order. The two search buttons belong to the chain,
        // each directly behind its edit.
        const QList<QWidget *> reihe{s->cxDBImageComboBoxFirmenAngabenRechtsform,
                                     s->cxDBTextEditFirmenAngabenStrasse,
                                     s->cxDBImageComboBoxFirmenAngabenLand,
                                     s->cxDBButtonEditFirmenAngabenPLZ,
                                     s->ButtonPLZSuchen,
                                     s->cxDBButtonEditFirmenAngabenOrt,
                                     s->ButtonOrtSuchen,
                                     s->cxDBCheckBoxKleinunternehmerregelung,
                                     s->cxDBTextEditFirmenAngabenTelefon1};
        for (QWidget *naechstes : reihe) {
            // The key goes to whichever widget has the focus now, so each step continues from the
            // last. The ASSERT stops at the first wrong stop, since the later ones would be
            // shifted as well.
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
            ASSERT_EQ(QApplication::focusWidget(), naechstes)
                << "after Tab: " << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none")
                << ", expected " << naechstes->objectName().toStdString();
        }
        (void)k;
    });
}
