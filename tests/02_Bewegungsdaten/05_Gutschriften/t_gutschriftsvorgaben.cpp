// What a new credit note in the editor starts with when the company configured it: the default
// customer of credit notes, the default lead-in and closing texts and the default customer kind.
#include "GutschriftsFixture.h"

#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrame01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/processing/DocumentRemarks.h"

#include "KopfSeiten.h"
#include <QLineEdit>
#include <QScopeGuard>
#include <QTextEdit>

namespace {

// Opens new credit notes in the editor frame with defaults that the test sets up itself, and reads
// the outcome from the head data, the customer panel and the text page. neu() has the registry
// create a document and hands back its frame. Customer notes that would come up in a window go
// through a hook into fenstertexte, where they can be compared. The rows are written within trans,
// while the default customer sits in the global configuration and has to be put back separately.
class GutschriftsVorgaben : public GutschriftenImFrame
{
protected:
    void SetUp() override
    {
        GutschriftenImFrame::SetUp();
        DocumentRemarks::textfensterSeam() = [this](const QString &t) { fenstertexte << t; };
    }
    void TearDown() override
    {
        // The hook outlives the test and its lambda captures this, so it is cleared before the
        // fixture goes; otherwise a later notes window would call into a destroyed object.
        DocumentRemarks::textfensterSeam() = nullptr;
        GutschriftenImFrame::TearDown();
    }
    // Null stands for both failures, a non-zero code from newDocument and a frame of another type,
    // so callers assert on the result before they use it.
    TFR_GutschriftNeuBearbeitenFrame01 *neu()
    {
        TVorgangsVerarbeitung &r = registry();
        if (r.newDocument(trans.get(), {}, host.get(), true) != 0)
            return nullptr;
        return dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(modul(r)->Frame());
    }
    QStringList fenstertexte;
};

TEST_F(GutschriftsVorgaben, ANewCreditNoteTakesTheConfiguredCustomerAndTexts)
{
    // Default texts of credit notes (kind 5 in the templates) and of invoices beside them.
    sql("insert into SUP_TEXT_TEMPLATES (ID, LABEL_L01, KIND, DEFAULT_TEMPLATE, LEADIN_TEXT_L01, LEADOUT_TEXT_L01) "
        "values (50, 'Gutschrift', 5, -1, 'Wir schreiben Ihnen gut:', 'Mit freundlichen Grüßen')");
    // Invoices get a default template too, so that a lookup ignoring the kind could be caught
    // showing this lead-in.
    sql("insert into SUP_TEXT_TEMPLATES (ID, LABEL_L01, KIND, DEFAULT_TEMPLATE, LEADIN_TEXT_L01) "
        "values (51, 'Rechnung', 4, -1, 'Wir berechnen Ihnen:')");
    sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY, COUNTRY) "
        "values (111, 11, 1, 'Hauptstr. 1', '80331', 'München', 'DE')");
    sql("update BAS_CONTACTS set MAIN_ADDRESSID = 111, NOTES = 'Nur per Überweisung' where ID = 11");
    // The standard texts are held in a list in memory. Reloading it through trans picks up the
    // rows just inserted, which are not committed.
    ASSERT_EQ(ferolt::lookups::LookupLists::current()->ksdStandardText.TexteAktualisieren(trans.get()), 0);
    ferolt::configuration::TStandardKontakt &standard = Global()->glKonfiguration->StandardKontakte()->skGutschriften;
    // standard refers into the global configuration, which no rollback reaches. The guard puts
    // this copy back even when an ASSERT leaves the test early.
    const ferolt::configuration::TStandardKontakt vorher = standard;
    const auto zurueck = qScopeGuard([&] { standard = vorher; });
    standard.ID = K;

    TFR_GutschriftNeuBearbeitenFrame01 *f = neu();
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), int(K));
    EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), QStringLiteral("Kunde"));
    EXPECT_EQ(k.field(QStringLiteral("CITY")).asString(), QStringLiteral("München"));
    EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), int(Offen));
    EXPECT_EQ(k.field(QStringLiteral("CREDIT_CATEGORY")).asInteger(), 2) << "the default category";
    kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
    ASSERT_TRUE(f->Texte());
    EXPECT_EQ(f->Texte()->Editoren[0]->toPlainText().trimmed(), QStringLiteral("Wir schreiben Ihnen gut:"));
    EXPECT_EQ(f->Texte()->Editoren[1]->toPlainText().trimmed(), QStringLiteral("Mit freundlichen Grüßen"));
    EXPECT_EQ(f->Texte()->Editoren[2]->toPlainText().trimmed(), QStringLiteral("Wird verrechnet.")) << "the condition's text";
    EXPECT_TRUE(f->Modul().Anmerkungen().SindAnmerkungenZuKontaktVorhanden()) << "the customer's notes";
    EXPECT_GE(kopfSeitenTab(*f, QStringLiteral("Anmerkungen (1)")), 0);
    // Comparing the whole list also proves that the notes window came up once only.
    EXPECT_EQ(fenstertexte, QStringList{QStringLiteral("Zum ausgewählten Kunden wurden folgende Anmerkungen hinterlegt:\n\nNur per Überweisung\n\n")});

    // Without a default customer the credit note stays without one and still has its number.
    standard.ID = 0;
    TFR_GutschriftNeuBearbeitenFrame01 *g = neu();
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 0);
    EXPECT_FALSE(g->Modul().KopfDaten()->field(QStringLiteral("CREDITNO")).asString().isEmpty());
    kopfSeiteZeigen(*g, QStringLiteral("Textbausteine"));
    ASSERT_TRUE(g->Texte());
    // The lead-in follows the document kind and not the customer, so it appears here as well.
    EXPECT_EQ(g->Texte()->Editoren[0]->toPlainText().trimmed(), QStringLiteral("Wir schreiben Ihnen gut:"));
}

} // namespace
