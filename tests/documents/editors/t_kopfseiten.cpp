// The head pages of the document editors as a person uses them by mouse and keys: the partner
// page of a customer from the master data, and the total discount typed above the positions.

#include "DemoCompany.h"
#include "GetipptFixture.h"
#include "ModalSteps.h"
#include "ZelleTippen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "02_Bewegungsdaten/01_Angebote/uFO_AngebotNeuBearbeiten01.h"
#include "02_Bewegungsdaten/02_Auftraege/uFO_AuftragNeuBearbeiten01.h"
#include "02_Bewegungsdaten/04_Rechnungen/uFO_RechnungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFO_GutschriftNeuBearbeiten01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFO_PreisanfrageNeuBearbeiten01.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QLocale>
#include <QRadioButton>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ferolt::processing;
using ferolt::documenteditors::DocumentEditingFrameBase;

namespace {

// The typing fixture of the document editors, with a new document whose partner is typed.
class KopfseitenGetippt : public Getippt
{
protected:
    // A new document of the kind, its partner typed by number and Return.
    DocumentEditingFrameBase *neuFuer(int art, const char *partner)
    {
        DocumentEditingFrameBase *f = neu(art);
        if (!f || !*partner)
            return f;
        QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClicks(nummer, QString::fromLatin1(partner));
        QTest::keyClick(nummer, Qt::Key_Return);
        return f;
    }
};

// A customer from the master data keeps the kind and the lists the master data gave him: the
// clicks of a person on "...eine Privatperson" or into "Land" change nothing of him, and the
// address stands in its group "Adresse". As a free customer all of it is chosen again.
TEST_F(KopfseitenGetippt, AMasterDataPartnersKindAndListsAreNotChangedOnTheAddressPage)
{
    struct Fall
    {
        int art;
        const char *partner;
    };
    for (const Fall &c : {Fall{0, "K-10001"}, Fall{1, "K-10001"}, Fall{3, "K-10001"}, Fall{4, "K-10001"}, Fall{8, "L-20001"}}) {
        SCOPED_TRACE(c.art);
        DocumentEditingFrameBase *f = neuFuer(c.art, c.partner);
        ASSERT_NE(f, nullptr);
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();
        db::DataSet &k = *f->Modul().KopfDaten();
        ASSERT_GT(k.field(QStringLiteral("CONTACTID")).asInteger(), 0);
        ASSERT_TRUE(p.cxRadioButtonStammdatenKunde->isChecked());
        auto *adresse = p.findChild<QGroupBox *>(QStringLiteral("RzPanelSeiteAdresseMitte"));
        ASSERT_NE(adresse, nullptr);
        EXPECT_EQ(adresse->title(), QStringLiteral("Adresse"));

        const int art = k.field(QStringLiteral("CONTACT_KIND")).asInteger();
        const QString name = k.field(QStringLiteral("NAME1")).asString(), zusatz = k.field(QStringLiteral("NAME3")).asString();
        QAbstractButton *andere = p.cxDBRadioGroupKontaktart->button(art == 2 ? 1 : 2);
        ASSERT_NE(andere, nullptr);
        QTest::mouseClick(andere, Qt::LeftButton);
        EXPECT_EQ(k.field(QStringLiteral("CONTACT_KIND")).asInteger(), art) << "the master data's kind stays";
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), name);
        EXPECT_EQ(k.field(QStringLiteral("NAME3")).asString(), zusatz);
        EXPECT_FALSE(andere->isChecked());
        for (QWidget *w : {static_cast<QWidget *>(p.cxDBImageComboBoxLand), static_cast<QWidget *>(p.cxDBImageComboBoxAnrede),
                           static_cast<QWidget *>(p.cxDBImageComboBoxTitel), static_cast<QWidget *>(p.cxDBImageComboBoxAnsprechpartnerAnrede),
                           static_cast<QWidget *>(p.cxDBImageComboBoxAnsprechpartnerTitel)})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();

        // A free customer: kind and lists are the person's to choose.
        QTest::mouseClick(p.cxRadioButtonFreierKunde, Qt::LeftButton);
        ASSERT_TRUE(p.cxRadioButtonFreierKunde->isChecked());
        EXPECT_TRUE(p.cxDBImageComboBoxLand->isEnabled());
        EXPECT_TRUE(p.cxDBImageComboBoxAnsprechpartnerAnrede->isEnabled());
        QTest::mouseClick(andere, Qt::LeftButton);
        EXPECT_EQ(k.field(QStringLiteral("CONTACT_KIND")).asInteger(), art == 2 ? 1 : 2);
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// The total discount typed above the positions, German or English, bounded to 0..100; an empty
// field is no discount. It reaches the head and every position with a product.
TEST_F(KopfseitenGetippt, TheTotalDiscountIsReadAsTypedInGermanOrEnglishAndBounded)
{
    struct Fall
    {
        const char *getippt;
        double erwartet;
    };
    for (const int art : {0, 8}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, art == 8 ? "L-20001" : "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = f->findChild<ferolt::editors::PositionsGrid *>();
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        db::DataSet &k = *f->Modul().KopfDaten();
        db::DataSet &pos = *f->Modul().PositionsDaten();
        QDoubleSpinBox *rabatt = f->Preisleiste()->cxDBCurrencyEditRabatt;
        // The program runs under the German locale.
        rabatt->setLocale(QLocale(QLocale::German, QLocale::Germany));
        for (const Fall &c : {Fall{"12,5", 12.5}, Fall{"12.5", 12.5}, Fall{"150", 100}, Fall{"7", 7}, Fall{"", 0}, Fall{"2.25", 2.25}}) {
            SCOPED_TRACE(c.getippt);
            rabatt->setFocus();
            rabatt->selectAll();
            QTest::keyClick(rabatt, Qt::Key_Backspace);
            QTest::keyClicks(rabatt, QString::fromLatin1(c.getippt));
            QTest::keyClick(rabatt, Qt::Key_Return);
            EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), c.erwartet);
            EXPECT_DOUBLE_EQ(rabatt->value(), c.erwartet);
            pos.first();
            ASSERT_FALSE(pos.eof());
            EXPECT_DOUBLE_EQ(pos.field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), c.erwartet) << "the product's row";
        }
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// A free partner is a company or a private person from the start: a new document of every kind
// that begins with a free partner has the kind of free partners checked and stored.
TEST_F(KopfseitenGetippt, ANewDocumentWithAFreePartnerHasTheConfiguredKind)
{
    const TGrundEinstellungen *ge = Global()->glKonfiguration->GrundEinstellungen();
    ASSERT_NE(ge, nullptr);
    for (const int art : {0, 1, 3, 4, 7, 8}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, "");
        ASSERT_NE(f, nullptr);
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();
        if (!p.cxRadioButtonFreierKunde->isChecked())
            QTest::mouseClick(p.cxRadioButtonFreierKunde, Qt::LeftButton);
        const TKontaktArt standard = art >= 7 ? ge->StandardLieferantenArt : ge->StandardKundenart;
        const int erwartet = standard == kaPrivat ? 1 : 2;
        EXPECT_EQ(p.cxDBRadioGroupKontaktart->checkedId(), erwartet);
        EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACT_KIND")).asInteger(), erwartet);
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// Back to a free customer, the master-data customer's letter salutation (his contact person's)
// goes with him: the document takes the one of a document without customer, and the list shows it.
TEST_F(KopfseitenGetippt, AFreeCustomerAfterAMasterDataOneHasTheLetterSalutationOfNoCustomer)
{
    const ferolt::lookups::TBriefanrede &b = ferolt::lookups::LookupLists::current()->ksdBriefanreden.StandardBriefanrede();
    const QString ohneKunde = b.banrPersoenlich ? QString() : b.banrBezeichnung;
    for (const int art : {0, 1}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        db::DataSet &k = *f->Modul().KopfDaten();
        // The customer's letter salutation: his contact person's.
        const QString kundenAnrede = k.field(QStringLiteral("SALUTATORY_ADDRESS")).asString();
        ASSERT_NE(kundenAnrede, ohneKunde);
        QTest::mouseClick(f->Partner()->cxRadioButtonFreierKunde, Qt::LeftButton);
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), 0);
        EXPECT_EQ(k.field(QStringLiteral("SALUTATORY_ADDRESS")).asString(), ohneKunde);
        EXPECT_EQ(k.field(QStringLiteral("SALUTATORY_ADDRESS")).isNull(), ohneKunde.isEmpty());
        if (!ohneKunde.isEmpty())
            EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxBriefanrede->currentText(), ohneKunde);
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// A free customer's name typed names the editor's tab at once, as a chosen customer does: "AN
// (name)" for a quote, "AF (name)" for an order, a long name shortened, "AN ..." once it is gone.
TEST_F(KopfseitenGetippt, AFreeCustomersTypedNameNamesTheEditorsTab)
{
    struct Fall
    {
        int art;
        const char *kuerzel;
    };
    for (const Fall &c : {Fall{0, "AN"}, Fall{1, "AF"}}) {
        SCOPED_TRACE(c.art);
        QTabWidget tabs;
        tabs.addTab(host.get(), QStringLiteral("neu"));
        DocumentEditingFrameBase *f = neuFuer(c.art, "");
        ASSERT_NE(f, nullptr);
        ferolt::documenteditors::PartnerPanel &p = *f->Partner();
        if (!p.cxRadioButtonFreierKunde->isChecked())
            QTest::mouseClick(p.cxRadioButtonFreierKunde, Qt::LeftButton);
        QLineEdit *name = p.cxDBTextEditKontaktname->isVisibleTo(&p) ? p.cxDBTextEditKontaktname : p.cxDBTextEditNachname;
        name->setFocus();
        QTest::keyClicks(name, QStringLiteral("Sonne KG"));
        EXPECT_EQ(tabs.tabText(0), QStringLiteral("%1 (Sonne KG)").arg(QLatin1String(c.kuerzel)));
        QTest::keyClicks(name, QStringLiteral(" Backwaren und Konditorei am Markt"));
        EXPECT_EQ(tabs.tabText(0), QStringLiteral("%1 (Sonne KG Backwaren und Kond...)").arg(QLatin1String(c.kuerzel)));
        name->selectAll();
        QTest::keyClick(name, Qt::Key_Backspace);
        EXPECT_EQ(tabs.tabText(0), QStringLiteral("%1 ...").arg(QLatin1String(c.kuerzel)));
        registries.back()->AlleDatenModuleFreigeben();
        tabs.removeTab(0);
        host->setParent(nullptr);
    }
}

// A dollar price request's total discount typed and Return: the pricing's question whether to keep
// the dollars comes once, though the question's window takes the focus from the field.
TEST_F(KopfseitenGetippt, ATotalDiscountOfADollarPriceRequestAsksItsCurrencyQuestionOnce)
{
    DocumentEditingFrameBase *f = neuFuer(8, "L-20001");
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid *g = f->findChild<ferolt::editors::PositionsGrid *>();
    ASSERT_NE(g, nullptr);
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
    db::DataSet &k = *f->Modul().KopfDaten();
    // A foreign currency chosen in the list: opened, Down to it, Return.
    ferolt::ui::ImageComboBox *w = f->Preisleiste()->cxDBImageComboBoxWaehrungen;
    int ziel = -1;
    for (int i = 0; i < w->items().count() && ziel < 0; ++i)
        if (w->items().at(i).value.toInt() > 0)
            ziel = i;
    ASSERT_GE(ziel, 0) << "the demo has a foreign currency";
    w->setFocus();
    w->showPopup();
    for (int i = std::max(w->currentIndex(), 0); i < ziel; ++i)
        QTest::keyClick(w->view(), Qt::Key_Down);
    QTest::keyClick(w->view(), Qt::Key_Return);
    const int waehrung = k.field(QStringLiteral("CURRENCY")).asInteger();
    ASSERT_GT(waehrung, 0);

    QDoubleSpinBox *rabatt = f->Preisleiste()->cxDBCurrencyEditRabatt;
    rabatt->setLocale(QLocale(QLocale::German, QLocale::Germany));
    firma->dialoge.clear();
    firma->dialoge.queue(101); // "Vorgangswährung beibehalten"
    firma->dialoge.queue(101);
    // The question's window takes the focus, as a real one does.
    bool fokusWeg = false;
    firma->dialoge.setInspector([&](const ferolt::ui::DialogRequest &) {
        if (fokusWeg)
            return;
        fokusWeg = true;
        QFocusEvent aus(QEvent::FocusOut, Qt::ActiveWindowFocusReason);
        QCoreApplication::sendEvent(rabatt, &aus);
    });
    rabatt->setFocus();
    rabatt->selectAll();
    QTest::keyClick(rabatt, Qt::Key_Backspace);
    QTest::keyClicks(rabatt, QStringLiteral("5"));
    QTest::keyClick(rabatt, Qt::Key_Return);
    firma->dialoge.setInspector({});
    int fragen = 0;
    for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
        if (r.text.startsWith(QStringLiteral("Die Währung des aktuellen Vorgangs")))
            ++fragen;
    EXPECT_LE(fragen, 1) << "asked again while the first question was open";
    EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), waehrung) << "the dollars stay";
    EXPECT_DOUBLE_EQ(k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), 5);
    db::DataSet &pos = *f->Modul().PositionsDaten();
    pos.first();
    ASSERT_FALSE(pos.eof());
    EXPECT_DOUBLE_EQ(pos.field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble(), 5);
}

// A free customer's place: a town typed and left finds its postcode, a postcode its town, and "..."
// beside either opens the place list, whose place taken fills both. A customer from the master
// data has his address from there: no search is offered.
TEST_F(KopfseitenGetippt, APlaceIsFoundByItsTypedTownOrPostcodeAndInThePlaceList)
{
    DocumentEditingFrameBase *f = neuFuer(0, "");
    ASSERT_NE(f, nullptr);
    ferolt::documenteditors::PartnerPanel &p = *f->Partner();
    if (!p.cxRadioButtonFreierKunde->isChecked())
        QTest::mouseClick(p.cxRadioButtonFreierKunde, Qt::LeftButton);
    db::DataSet &k = *f->Modul().KopfDaten();
    ASSERT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("DE"));
    const auto tippen = [](QLineEdit *e, const QString &text) {
        e->setFocus();
        e->selectAll();
        QTest::keyClick(e, Qt::Key_Backspace);
        QTest::keyClicks(e, text);
        QTest::keyClick(e, Qt::Key_Return);
    };
    tippen(p.cxDBTextEditOrt, QStringLiteral("Potsdam"));
    EXPECT_EQ(k.field(QStringLiteral("ZIPCODE")).asString(), QStringLiteral("14467"));
    EXPECT_EQ(p.cxDBTextEditPLZ->text(), QStringLiteral("14467"));
    EXPECT_EQ(k.field(QStringLiteral("CITY")).asString(), QStringLiteral("Potsdam"));

    // A postcode begun, the town emptied: left, it offers the places it begins (cancelled here);
    // "..." shows them again, and the one taken fills both.
    int gezeigt = 0;
    testsupport::ModalSteps fenster;
    const auto knopf = [&](const QString &text) {
        return [&gezeigt, text](QDialog *d) {
            ++gezeigt;
            for (QPushButton *b : d->findChildren<QPushButton *>())
                if (b->text() == text && b->isVisible()) {
                    QTest::mouseClick(b, Qt::LeftButton);
                    return;
                }
            ADD_FAILURE() << "no " << text.toStdString();
            d->reject();
        };
    };
    fenster.add(knopf(QStringLiteral("Abbrechen")));
    tippen(p.cxDBTextEditOrt, QString());
    tippen(p.cxDBTextEditPLZ, QStringLiteral("101"));
    EXPECT_EQ(gezeigt, 1);
    EXPECT_TRUE(k.field(QStringLiteral("CITY")).asString().isEmpty()) << "the list cancelled takes nothing";
    auto *suchen = p.findChild<QToolButton *>(QStringLiteral("ButtonPLZSuchen"));
    ASSERT_NE(suchen, nullptr);
    EXPECT_EQ(suchen->text(), QStringLiteral("..."));
    EXPECT_EQ(suchen->focusPolicy(), Qt::NoFocus) << "Tab goes on from the postcode to the town";
    fenster.add(knopf(QStringLiteral("Übernehmen")));
    QTest::mouseClick(suchen, Qt::LeftButton);
    EXPECT_EQ(gezeigt, 2);
    EXPECT_TRUE(k.field(QStringLiteral("ZIPCODE")).asString().startsWith(QStringLiteral("101")));
    EXPECT_EQ(k.field(QStringLiteral("CITY")).asString(), QStringLiteral("Berlin"));
    EXPECT_EQ(p.cxDBTextEditOrt->text(), QStringLiteral("Berlin"));
    registries.back()->AlleDatenModuleFreigeben();

    DocumentEditingFrameBase *m = neuFuer(0, "K-10001");
    ASSERT_NE(m, nullptr);
    EXPECT_FALSE(m->Partner()->findChild<QToolButton *>(QStringLiteral("ButtonPLZSuchen"))->isEnabled());
    EXPECT_FALSE(m->Partner()->findChild<QToolButton *>(QStringLiteral("ButtonOrtSuchen"))->isEnabled());
}

} // namespace
