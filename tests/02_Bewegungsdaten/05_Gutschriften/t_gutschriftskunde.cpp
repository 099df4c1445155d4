// The customer of a credit note as a person takes him on the page "Adresse": his number typed
// and Return. A credit note settles what was invoiced: it goes to the invoice address and the
// invoice person, and a customer with his own payment terms brings his condition for credit
// notes.
#include "GutschriftsFixture.h"

#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrame01.h"
#include "documents/editors/HeadPanels.h"
#include "platform/db/DataSet.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QVBoxLayout>

namespace {

class GutschriftsKunde : public Gutschriften
{
protected:
    void SetUp() override
    {
        Gutschriften::SetUp();
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
        // Customer K: main address 1 with Herr Berg, a second address 2 of his accounts department
        // with Frau Schmidt.
        sql("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, SALUTATION, NAME1, NAME2) values (1, 11, 'Herr', 'Berg', 'Jan')");
        sql("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, SALUTATION, NAME1, NAME2) values (2, 11, 'Frau', 'Schmidt', 'Eva')");
        sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, STREET, COUNTRY, ZIPCODE, CITY) "
            "values (1, 11, 1, 1, 'Hauptstraße 1', 'DE', '10115', 'Berlin')");
        sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, COMPANYNAME1, STREET, COUNTRY, ZIPCODE, CITY) "
            "values (2, 11, 3, 2, 'Kunde Buchhaltung', 'Postfach 7', 'AT', '1010', 'Wien')");
        sql("update BAS_CONTACTS set MAIN_ADDRESSID = 1, MAIN_PERSONID = 1 where ID = 11");
    }
    void TearDown() override
    {
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        host.reset();
        Gutschriften::TearDown();
    }
    TFR_GutschriftNeuBearbeitenFrame01 *neueGutschrift()
    {
        TVorgangsVerarbeitung &r = registry();
        if (r.newDocument(trans.get(), {}, host.get(), true) != 0)
            return nullptr;
        return dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(modul(r)->Frame());
    }
    // The number is found without the chooser: a chooser that opens is closed and reported.
    static void nummerTippen(TFR_GutschriftNeuBearbeitenFrame01 &f, const QString &Nummer)
    {
        QLineEdit *nummer = f.Partner()->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClicks(nummer, Nummer);
        EXPECT_FALSE(oeffnetFenster([nummer] { QTest::keyClick(nummer, Qt::Key_Return); })) << "the customer's number opened the chooser";
    }

    std::unique_ptr<QWidget> host;
};

} // namespace

TEST_F(GutschriftsKunde, ACreditNoteGoesToTheInvoiceAddressAndPersonOfItsCustomer)
{
    const struct
    {
        const char *fall;
        int rechnungsAnschrift, rechnungsPerson, hauptPerson;
        const char *name1, *strasse, *land, *ort, *person;
        int anschrift, personID;
    } faelle[] = {
        {"only a main address", 1, 0, 1, "Kunde", "Hauptstraße 1", "DE", "Berlin", "Berg", 1, 1},
        {"an invoice person beside the main one", 1, 2, 1, "Kunde", "Hauptstraße 1", "DE", "Berlin", "Schmidt", 1, 2},
        {"the first person for invoices, another as main", 1, 1, 2, "Kunde", "Hauptstraße 1", "DE", "Berlin", "Berg", 1, 1},
        {"an invoice address of its own", 2, 0, 1, "Kunde Buchhaltung", "Postfach 7", "AT", "Wien", "Schmidt", 2, 2},
    };
    for (const auto &c : faelle) {
        SCOPED_TRACE(c.fall);
        sql(QStringLiteral("update BAS_CONTACTS set INV_ADDRESSID = %1, INV_PERSONID = %2, MAIN_PERSONID = %3 where ID = 11")
                .arg(c.rechnungsAnschrift)
                .arg(c.rechnungsPerson)
                .arg(c.hauptPerson));
        TFR_GutschriftNeuBearbeitenFrame01 *f = neueGutschrift();
        ASSERT_TRUE(f);
        nummerTippen(*f, QStringLiteral("K"));
        db::DataSet &k = *f->Modul().KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), int(K));
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QString::fromUtf8(c.name1));
        EXPECT_EQ(k.field(QStringLiteral("STREET")).asString(), QString::fromUtf8(c.strasse));
        EXPECT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QString::fromUtf8(c.land));
        EXPECT_EQ(k.field(QStringLiteral("CITY")).asString(), QString::fromUtf8(c.ort));
        EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), c.anschrift);
        EXPECT_EQ(k.field(QStringLiteral("PERSONID")).asInteger(), c.personID);
        EXPECT_EQ(k.field(QStringLiteral("PERSON_NAME1")).asString(), QString::fromUtf8(c.person));
        EXPECT_EQ(f->Partner()->cxDBTextEditAnsprechpartnerNachname->text(), QString::fromUtf8(c.person)) << "as the page shows it";
    }
}

// The customer's conditions differ by kind of document: the credit note takes the one for credit
// notes, with its text, not the one for quotes.
TEST_F(GutschriftsKunde, ACustomerWithOwnPaymentTermsBringsHisConditionForCreditNotes)
{
    sql(QStringLiteral("update SUP_PAYMENT_CONDITIONS set TEXT_CREDITS_L01 = 'Wird überwiesen.' where ID = %1").arg(int(Bank)));
    sql(QStringLiteral("update BAS_CONTACTS set DIFFERING_PAYMENT_CONDITIONS = -1, PAYMENT_CONDITIONID_OFFERS = %1, "
                       "PAYMENT_CONDITIONID_CREDITS = %2 where ID = 11")
            .arg(int(Fragen))
            .arg(int(Bank)));
    sitzungLaden();
    TFR_GutschriftNeuBearbeitenFrame01 *f = neueGutschrift();
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    ASSERT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), int(Offen)) << "the default for credit notes first";
    nummerTippen(*f, QStringLiteral("K"));
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), int(Bank));
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITION_TEXT_L01")).asString(), QStringLiteral("Wird überwiesen."));
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition->currentText(), QStringLiteral("Überweisung"));
}

// The page reads as a person fills it in: the kind of customer, then the company's name.
TEST_F(GutschriftsKunde, TheCompanyPageAsksForTheName)
{
    TFR_GutschriftNeuBearbeitenFrame01 *f = neueGutschrift();
    ASSERT_TRUE(f);
    ferolt::documenteditors::PartnerPanel &p = *f->Partner();
    const auto beschriftung = [](QWidget *Feld) {
        auto *form = qobject_cast<QFormLayout *>(Feld->parentWidget()->layout());
        auto *l = form ? qobject_cast<QLabel *>(form->labelForField(Feld)) : nullptr;
        return l ? l->text() : QString();
    };
    EXPECT_EQ(beschriftung(p.cxDBTextEditKontaktname), QStringLiteral("Name:"));
    EXPECT_EQ(beschriftung(p.cxDBTextEditNamenszusatz), QStringLiteral("Namenszusatz:"));
    EXPECT_EQ(beschriftung(p.cxDBTextEditNachname), QStringLiteral("Nachname:"));
}
