// The customer page of the invoice frame as a person uses it: switching between a free customer
// and one from the master data, and what the switch leaves of the previous customer (his limit
// warning, his exemption, the delivery address of the positions); and the position numbers of
// the grid and the totals below it; the delivery-address line.
#include "KopfSeiten.h"
#include "ModalSteps.h"
#include "RechnungsFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnschriftenAuswahlAnzeigen.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFR_RechnungNeuBearbeitenFrame01.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PositionsBereich.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/DataSet.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QFrame>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>
#include <QVBoxLayout>

using namespace ferolt::processing;

namespace {

// Works the invoice frame by clicks and keys and compares its widgets with the head and position
// records behind them. Where a test needs certain rows it writes them with sql() first, because
// oeffnen() then loads RE-40003 into a new Rechnung and returns its frame with the address page
// shown. The new-invoice test takes the same road through Neu() instead. The helpers read and
// click through the shared members rechnung and host, so a frame pointer is to be used only as
// long as its Rechnung lives, and the Rechnung goes before the host it is embedded in.
class Rechnungskunde : public RechnungsTest
{
protected:
    // The base comes first, since rechnungsID() looks the invoice up in what it prepares. The host
    // is shown at once: a child widget counts as visible only when its ancestors are shown, and
    // klicken() insists on that.
    void SetUp() override
    {
        RechnungsTest::SetUp();
        host = std::make_unique<QWidget>();
        // A layout built with a parent installs itself there and belongs to it, so the pointer is
        // not kept.
        new QVBoxLayout(host.get());
        host->resize(1200, 800);
        host->show();
        id = rechnungsID(QStringLiteral("RE-40003"));
    }
    // The reverse of SetUp: the document first, while its host still exists, then the host, and
    // the base last. Left to the member destructors, both would go only after the base had been
    // torn down.
    void TearDown() override
    {
        rechnung.reset();
        host.reset();
        RechnungsTest::TearDown();
    }
    // Returns a value, so the ASSERT macros, which return void, cannot be used here. A failure is
    // recorded by EXPECT_EQ, a frame of another type comes back as null, and the callers assert
    // the pointer before they use it.
    TFR_RechnungNeuBearbeitenFrame01 *oeffnen()
    {
        rechnung = std::make_unique<Rechnung>();
        BearbeitenOptionen o = bearbeiten(id);
        o.EingebettetIn = host.get();
        EXPECT_EQ(rechnung->Bearbeiten(o), 0);
        auto *f = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(rechnung->Frame());
        QCoreApplication::processEvents();
        if (f)
            kopfSeiteZeigen(*f, QStringLiteral("Adresse"));
        return f;
    }
    // Clicks 6 pixels from the left edge at half height, for a widget 400 by 20 at (6, 10). A
    // radio button stretched by its layout reacts only over its indicator and text, which the
    // middle may miss. On an invisible widget the ASSERT leaves this helper without a click, and
    // the test itself runs on.
    static void klicken(QWidget *w)
    {
        ASSERT_TRUE(w->isVisible());
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(6, w->height() / 2));
    }
    // The delivery addresses of the invoice's stored positions (not of the empty row at the end).
    QList<int> lieferanschriften()
    {
        // Walks the live position records and leaves their cursor at the end. A row with PRODUCTID
        // 0 and POSTYPE 2 still counts as a position; only one with neither value above or beside
        // zero is passed over.
        QList<int> l;
        db::DataSet &p = *rechnung->PositionsDaten();
        for (p.first(); !p.eof(); p.next())
            if (p.field(QStringLiteral("PRODUCTID")).asInteger() > 0 || p.field(QStringLiteral("POSTYPE")).asInteger() != 0)
                l << p.field(QStringLiteral("DELIVERY_ADDRESSID")).asInteger();
        return l;
    }
    // The warning exists for the tests only as the word "red" in the style sheet of the gross
    // total; a colour written as a number would not be recognised.
    static bool rot(TFR_RechnungNeuBearbeitenFrame01 *f)
    {
        return f->Zusammenfassung()->Bruttobetrag->styleSheet().contains(QStringLiteral("red"));
    }

    int id = 0;
    // A dialog no test step expects (a pick list) is closed and counted as a failure.
    testsupport::ModalSteps wache;
    std::unique_ptr<QWidget> host;
    std::unique_ptr<Rechnung> rechnung;
};

} // namespace

// The red total and the exemption are asserted before the switch to the free customer. Without
// that, the checks afterwards would also pass on a frame that had never shown either.
TEST_F(Rechnungskunde, AFreeCustomerLeavesNeitherTheLimitWarningNorTheExemptionOfThePreviousOne)
{
    // An exempt customer over his limit: the totals red, the prices net.
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, IGNORE_INVOICE_LIMIT = 0, PAYMENT_CONDITIONID = 1, PRICEKIND = 1, "
                       "VATEXEMPTIONID = 1 where ID = %1")
            .arg(id));
    const double offen = ferolt::documents::ErmittleOffenenRechnungsBetragDesKunden(trans.get(), 1, id);
    // The limit lies 1.00 above the open amount: 250.00 open gives 251.00, so an invoice of more
    // than 1.00 on top of it exceeds the limit. The number is written with a decimal point
    // whatever the locale, as SQL needs it.
    sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = %1, VATEXEMPTIONID = 1 where ID = 1").arg(offen + 1.00, 0, 'f', 2));
    // A firm that lets its clerks switch the price kind in the document.
    TGrundEinstellungen &grund = *Global()->glKonfiguration->GrundEinstellungen();
    const bool vorher = grund.PreisArtImVorgangUmschaltbar;
    grund.PreisArtImVorgangUmschaltbar = true;
    auto *f = oeffnen();
    // The setting lives in the global configuration, which no database transaction brings back. It
    // is restored before the first ASSERT, since a failing one leaves the test at once and would
    // hand the changed value to the next.
    grund.PreisArtImVorgangUmschaltbar = vorher;
    ASSERT_TRUE(f);
    ASSERT_TRUE(rot(f));
    ASSERT_TRUE(f->KundeIstMehrwertSteuerBefreit);

    klicken(f->Partner()->cxRadioButtonFreierKunde);
    EXPECT_TRUE(f->Partner()->cxRadioButtonFreierKunde->isChecked());
    EXPECT_FALSE(rot(f)) << "a free customer has no limit";
    for (QLabel *l : {f->Zusammenfassung()->Nettobetrag, f->Zusammenfassung()->NettobetragFW, f->Zusammenfassung()->BruttobetragFW})
        EXPECT_FALSE(l->styleSheet().contains(QStringLiteral("red")));

    // Gross prices for the free customer, chosen by keys: no question about an exemption of his.
    dialoge->clear();
    ferolt::ui::ImageComboBox *preise = f->Preisleiste()->cxImageComboBoxBruttoNettoPreise;
    preise->setFocus();
    // The head was stored with PRICEKIND 1; one step up in the list is expected to land on the
    // entry with value 0, gross prices.
    QTest::keyClick(preise, Qt::Key_Up);
    for (const auto &r : dialoge->requests())
        EXPECT_FALSE(r.text.contains(QStringLiteral("Mehrwertsteuerbefreiung"))) << r.text.toStdString();
    EXPECT_EQ(preise->value().toInt(), 0);
    EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("PRICEKIND")).asInteger(), 0);
}

// Runs the same change from customer 1 to customer 3 twice. By the radio button the positions lose
// their address at the switch itself; by the typed number they still carry it from the free
// customer, so there the takeover has to clear it.
TEST_F(Rechnungskunde, TheMasterDataSwitchAndTheNextCustomerLeaveNoPositionAtAnEarlierDeliveryAddress)
{
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(id));
    // Asserted to be above zero below, because 0 stands for "no delivery address" in the later
    // checks and the two must differ.
    const int haupt = wert(QStringLiteral("select MAIN_ADDRESSID from BAS_CONTACTS where ID = 1")).toInt();
    ASSERT_GT(haupt, 0);
    const QString andererKunde = wert(QStringLiteral("select CONTACTNO from BAS_CONTACTS where ID = 3")).toString();
    ASSERT_FALSE(andererKunde.isEmpty());
    // Two ways to the master data: the radio button, and a number typed for a free customer.
    for (bool perKnopf : {true, false}) {
        SCOPED_TRACE(perKnopf ? "radio button" : "number typed");
        // Both passes start from the same stored state: customer 1 in the head and his main
        // address in the positions.
        sql(QStringLiteral("update MOV_INVOICES set CONTACTID = 1 where ID = %1").arg(id));
        sql(QStringLiteral("update MOV_INVOICES_POSITIONS set DELIVERY_ADDRESSID = %1 where INVOICEID = %2").arg(haupt).arg(id));
        auto *f = oeffnen();
        ASSERT_TRUE(f);
        // An empty list would let the loops over the addresses pass without comparing anything.
        ASSERT_FALSE(lieferanschriften().isEmpty());
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();

        ASSERT_FALSE(f->cxTextEditLieferanschrift->text().isEmpty());
        // A free customer keeps what his positions carry.
        klicken(p.cxRadioButtonFreierKunde);
        EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 0);
        for (int a : lieferanschriften())
            EXPECT_EQ(a, haupt);

        if (perKnopf) {
            klicken(p.cxRadioButtonStammdatenKunde);
            EXPECT_TRUE(p.cxRadioButtonStammdatenKunde->isChecked());
            for (int a : lieferanschriften())
                EXPECT_EQ(a, 0) << "the switch to the master data starts without a delivery address";
            // The positions already cleared: set again, so that the customer taken over clears them too.
            db::DataSet &pos = *rechnung->PositionsDaten();
            // Goes over the whole data set, the empty row at the end included, with an edit and a
            // post for each record.
            for (pos.first(); !pos.eof(); pos.next()) {
                pos.edit();
                pos.field(QStringLiteral("DELIVERY_ADDRESSID")).setInteger(haupt);
                pos.post();
            }
        }
        dialoge->clear();
        p.cxTextEditSucheKundennummer->setFocus();
        QTest::keyClicks(p.cxTextEditSucheKundennummer, andererKunde);
        QTest::keyClick(p.cxTextEditSucheKundennummer, Qt::Key_Return);
        EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 3);
        for (int a : lieferanschriften())
            EXPECT_EQ(a, 0) << "another customer's positions do not go to the earlier address";
        EXPECT_EQ(rechnung->pub_LieferAnschriftID, 0);
        EXPECT_EQ(f->cxTextEditLieferanschrift->text(), QStringLiteral("(unbekannt / nicht eindeutig)"))
            << "the settings page names no earlier address";
        EXPECT_EQ(f->cxTextEditLieferanschrift->toolTip(), QString());
        // Released before the next pass writes to the same invoice. Otherwise the old document
        // would still be open during those updates, and while oeffnen() builds its successor.
        rechnung.reset();
    }
}

// Compares the text the view displays, not the stored number: position 1 has to read "01".
TEST_F(Rechnungskunde, ThePositionNumbersShowWithTwoDigits)
{
    auto *f = oeffnen();
    ASSERT_TRUE(f);
    auto *bereich = f->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
    ASSERT_TRUE(bereich);
    grid::GridView *v = bereich->grid().view();
    grid::GridColumn *posId = v->columnByFieldName(QStringLiteral("POSID"));
    ASSERT_TRUE(posId);
    ASSERT_GT(v->rowCount(), 0);
    EXPECT_EQ(v->displayText(0, posId), QStringLiteral("01"));
}

TEST_F(Rechnungskunde, TheTotalsNameTheOwnCurrency)
{
    auto *f = oeffnen();
    ASSERT_TRUE(f);
    db::DataSet &k = *rechnung->KopfDaten();
    // The expected text is built with German separators, so 1234.5 becomes "1.234,50 €" on a
    // machine of any locale.
    const QLocale de(QLocale::German);
    for (auto [label, feld] : {std::pair{f->Zusammenfassung()->Nettobetrag, "TOTALNET_LC"},
                               std::pair{f->Zusammenfassung()->Bruttobetrag, "TOTALGROSS_REDUCED_LC"},
                               std::pair{f->Zusammenfassung()->Rohertrag, "GROSSPROFIT_LC"}}) {
        SCOPED_TRACE(feld);
        // A zero total could match a label that was never filled, so an amount above zero is
        // required first.
        ASSERT_GT(k.field(QLatin1String(feld)).asDouble(), 0);
        EXPECT_EQ(label->text(), de.toString(k.field(QLatin1String(feld)).asDouble(), 'f', 2) + QStringLiteral(" €"));
    }
}

// A payment condition that counts as paid takes the invoice out of the customer's limit at once,
// and another one puts it back, as the condition is chosen from its list.
TEST_F(Rechnungskunde, ThePaymentConditionChosenDecidesTheLimitWarningAtOnce)
{
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0, IGNORE_INVOICE_LIMIT = 0, PAYMENT_CONDITIONID = 1 where ID = %1").arg(id));
    // No payment to ask about when the condition changes.
    sql(QStringLiteral("delete from MOV_PAYMENT_POSITIONS where INVOICEID = %1").arg(id));
    // Taken after the updates above, so that the open amount already reflects payment condition 1
    // and the deleted payments.
    const double offen = ferolt::documents::ErmittleOffenenRechnungsBetragDesKunden(trans.get(), 1, id);
    sql(QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = %1 where ID = 1").arg(offen + 1.00, 0, 'f', 2));
    auto *f = oeffnen();
    ASSERT_TRUE(f);
    ASSERT_TRUE(rot(f));
    kopfSeiteZeigen(*f, QStringLiteral("Einstellungen"));
    ferolt::ui::ImageComboBox *box = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition;
    ASSERT_TRUE(box->isVisible());
    // Condition 50 comes first because the invoice opens with 1: choosing 50 lifts the warning,
    // and going back to 1 has to bring it back.
    for (auto [bedingung, ueberLimit] : {std::pair{50, false}, std::pair{1, true}}) {
        SCOPED_TRACE(bedingung);
        // The row is found by the condition's ID in the item data, independent of its text and
        // place. If it is missing, -1 stops the test before the click.
        int zeile = -1;
        for (int i = 0; i < box->count(); ++i)
            if (box->itemData(i).toInt() == bedingung)
                zeile = i;
        ASSERT_GE(zeile, 0);
        box->showPopup();
        QAbstractItemView *liste = box->view();
        // visualRect() is in viewport coordinates and needs the popup laid out, hence showPopup()
        // before it. The click goes the way of a person's choice; setCurrentIndex() would not emit
        // the combo box's activated signal.
        QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(liste->model()->index(zeile, 0)).center());
        QCoreApplication::processEvents();
        EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), bedingung);
        EXPECT_EQ(rot(f), ueberLimit);
    }
}

// "Legende..." explains the kinds of positions while the mouse rests on it.
TEST_F(Rechnungskunde, TheLegendShowsThePositionKindsWhileTheMouseRestsOnIt)
{
    auto *f = oeffnen();
    ASSERT_TRUE(f);
    QLabel *link = f->Zusammenfassung()->RzLabelLegende;
    ASSERT_TRUE(link->isVisible());
    QFrame *legende = f->Zusammenfassung()->findChild<QFrame *>(QStringLiteral("RzPanelLegende"));
    ASSERT_TRUE(legende);
    EXPECT_FALSE(legende->isVisible());
    // The event carries the local, window and screen positions and is sent directly, so the real
    // mouse pointer need not move. The legend may take a moment to appear and is waited for; after
    // the leave event it must be gone at once.
    QEnterEvent hinein(QPointF(2, 2), link->mapToGlobal(QPointF(2, 2)), link->mapToGlobal(QPointF(2, 2)));
    QCoreApplication::sendEvent(link, &hinein);
    QTRY_VERIFY(legende->isVisible());
    QStringList texte;
    for (QLabel *l : legende->findChildren<QLabel *>())
        texte << l->text();
    EXPECT_EQ(texte, (QStringList{"Stammdaten-Produkt", "Freies Produkt", "Freie Textposition"}));
    QEvent hinaus(QEvent::Leave);
    QCoreApplication::sendEvent(link, &hinaus);
    EXPECT_FALSE(legende->isVisible());
}

// The delivery address is chosen among the customer's addresses: without a customer there are none.
TEST_F(Rechnungskunde, TheDeliveryAddressIsOfferedOnlyWithACustomer)
{
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(id));
    const QString andererKunde = wert(QStringLiteral("select CONTACTNO from BAS_CONTACTS where ID = 3")).toString();
    auto *f = oeffnen();
    ASSERT_TRUE(f);
    ferolt::documenteditors::PartnerPanel &p = *f->Partner();
    QPushButton *waehlen = f->ButtonLieferanschriftAuswaehlen;
    ASSERT_TRUE(waehlen);
    EXPECT_TRUE(waehlen->isEnabled());
    // Going through the free customer and back leaves the master data chosen with CONTACTID 0, the
    // state in which no customer is there to choose an address from.
    klicken(p.cxRadioButtonFreierKunde);
    klicken(p.cxRadioButtonStammdatenKunde);
    ASSERT_EQ(rechnung->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 0);
    // isHidden() is asked because the button sits on the settings page while the address page is
    // shown: isVisible() would be false for that reason alone.
    EXPECT_FALSE(waehlen->isHidden()) << "a customer of the master data may have addresses";
    EXPECT_FALSE(waehlen->isEnabled()) << "but none is chosen yet";
    p.cxTextEditSucheKundennummer->setFocus();
    QTest::keyClicks(p.cxTextEditSucheKundennummer, andererKunde);
    QTest::keyClick(p.cxTextEditSucheKundennummer, Qt::Key_Return);
    ASSERT_EQ(rechnung->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 3);
    EXPECT_TRUE(waehlen->isEnabled());
    // "Felder leeren" from the list of actions, carried out by its button.
    QComboBox *aktionen = p.cxImageComboBoxStammdatenAktionen;
    aktionen->setCurrentIndex(aktionen->findData(4));
    klicken(p.ButtonStammdatenAktionAusfuehren);
    EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 0);
    EXPECT_FALSE(waehlen->isEnabled());
}

TEST_F(Rechnungskunde, ANewInvoiceNamesItsDeliveryAddressUnknownUntilOneIsChosen)
{
    const QString nummer = wert(QStringLiteral("select CONTACTNO from BAS_CONTACTS where ID = 3")).toString();
    const int haupt = wert(QStringLiteral("select MAIN_ADDRESSID from BAS_CONTACTS where ID = 3")).toInt();
    const QString strasse = wert(QStringLiteral("select STREET from BAS_CONTACT_ADDRESSES where ID = %1").arg(haupt)).toString();
    // contains() is true for an empty string, so without a street the check of the address line at
    // the end would prove nothing.
    ASSERT_FALSE(strasse.isEmpty());
    rechnung = std::make_unique<Rechnung>();
    ferolt::processing::NeuOptionen o = neu(true);
    o.EingebettetIn = host.get();
    ASSERT_EQ(rechnung->Neu(o), 0);
    auto *f = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(rechnung->Frame());
    ASSERT_TRUE(f);
    QCoreApplication::processEvents();
    kopfSeiteZeigen(*f, QStringLiteral("Adresse"));
    ferolt::documenteditors::PartnerPanel &p = *f->Partner();
    // The kind of customer a new invoice starts with is not taken for granted; the click is made
    // only if it is needed.
    if (!p.cxRadioButtonStammdatenKunde->isChecked())
        klicken(p.cxRadioButtonStammdatenKunde);
    p.cxTextEditSucheKundennummer->setFocus();
    QTest::keyClicks(p.cxTextEditSucheKundennummer, nummer);
    QTest::keyClick(p.cxTextEditSucheKundennummer, Qt::Key_Return);
    ASSERT_EQ(rechnung->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 3);
    QLineEdit *zeile = f->cxTextEditLieferanschrift;
    ASSERT_TRUE(zeile);
    EXPECT_EQ(zeile->text(), QStringLiteral("(unbekannt / nicht eindeutig)"));
    EXPECT_EQ(zeile->toolTip(), QString());

    // The customer's main address chosen in the pick list and taken with F10.
    wache.add([&](QDialog *d) { anschriftMitStrasseNehmen(d, strasse); });
    kopfSeiteZeigen(*f, QStringLiteral("Einstellungen"));
    QTest::mouseClick(f->ButtonLieferanschriftAuswaehlen, Qt::LeftButton);
    // The pick list runs inside the click above, so its step had to be added beforehand. Nothing
    // pending means that the dialog did open and the step was used.
    EXPECT_EQ(wache.pending(), 0);
    EXPECT_EQ(rechnung->pub_LieferAnschriftID, haupt);
    EXPECT_TRUE(zeile->text().contains(strasse)) << qPrintable(zeile->text());
    EXPECT_EQ(zeile->toolTip(), zeile->text());
}

// Under the small-business rule every invoice is exempt, but only a customer exempt in his own data
// is one: choosing Klara Weber by keys leaves gross prices unasked, choosing Müller after
// his data got an exemption makes them net and asks before gross prices.
TEST_F(Rechnungskunde, TheSmallBusinessRuleMakesNoCustomerExemptOnlyHisOwnDataDoes)
{
    sql(QStringLiteral("update MOV_INVOICES set LOCKED = 0 where ID = %1").arg(id));
    sql(QStringLiteral("update BAS_CONTACTS set VATEXEMPTIONID = 1 where ID = 1"));
    // Switches the rule on for the rest of the test and puts the old value back in the destructor,
    // also when an ASSERT leaves early. vorher is initialised before the constructor body runs, so
    // it holds the value from before the change.
    struct Regel
    {
        ferolt::configuration::TFirmenAngaben &angaben = *Global()->glKonfiguration->FirmenAngaben();
        const bool vorher = angaben.faKleinunternehmerregelungAktiv;
        Regel() { angaben.faKleinunternehmerregelungAktiv = true; }
        ~Regel() { angaben.faKleinunternehmerregelungAktiv = vorher; }
    } regel;
    auto *f = oeffnen();
    ASSERT_TRUE(f);
    ferolt::documenteditors::PartnerPanel &p = *f->Partner();
    // The field is cleared first because typed keys are added to its text: 12 followed by 15 would
    // search for 1215.
    const auto waehlen = [&](int kontakt) {
        p.cxTextEditSucheKundennummer->clear();
        p.cxTextEditSucheKundennummer->setFocus();
        QTest::keyClicks(p.cxTextEditSucheKundennummer, wert(QStringLiteral("select CONTACTNO from BAS_CONTACTS where ID = %1").arg(kontakt)).toString());
        QTest::keyClick(p.cxTextEditSucheKundennummer, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    // Sets gross prices, has the frame take them over and tells whether the exemption question was
    // among the requests. The answer No is queued beforehand, so that the question finds one if it
    // comes.
    const auto bruttoFragt = [&] {
        dialoge->clear();
        dialoge->queue(ferolt::ui::ButtonNo);
        f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(0);
        f->PreisArtUebernehmen();
        bool gefragt = false;
        for (const auto &r : dialoge->requests())
            gefragt = gefragt || r.text.contains(QStringLiteral("Für diesen Kunden gilt eine Mehrwertsteuerbefreiung"));
        return gefragt;
    };
    waehlen(2);
    EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 2);
    EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 1) << "the rule's reason";
    EXPECT_FALSE(f->KundeIstMehrwertSteuerBefreit);
    EXPECT_FALSE(bruttoFragt());
    EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("PRICEKIND")).asInteger(), 0) << "gross prices taken";
    // Customer 2 left PRICEKIND at 0, so the 1 expected below can only come from taking over
    // customer 1.
    waehlen(1);
    EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 1);
    EXPECT_TRUE(f->KundeIstMehrwertSteuerBefreit);
    EXPECT_EQ(rechnung->KopfDaten()->field(QStringLiteral("PRICEKIND")).asInteger(), 1) << "his exemption makes them net";
    EXPECT_TRUE(bruttoFragt());
}
