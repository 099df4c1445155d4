// What a person reads in the demo company's documents: who made them and each row's list price.
#include "GetipptFixture.h"

#include "documents/processing/uFO_AuswahlVerknuepfteVorgaengeAnzeigen01.h"

#include <QLabel>

namespace {

class DemoGelesen : public Getippt
{
protected:
    int id(const char *tabelle, const char *nummernfeld, const char *nummer)
    {
        return wert(QStringLiteral("select ID from %1 where %2 = '%3'")
                        .arg(QLatin1String(tabelle), QLatin1String(nummernfeld), QLatin1String(nummer)))
            .toInt();
    }
};

// Every demo document was made by the demo's Administrator: the dialog of its linked documents
// names him after "von", as for a document a person saved.
TEST_F(DemoGelesen, TheLinkedDocumentsDialogNamesWhoMadeTheDocument)
{
    struct Fall
    {
        int art;
        const char *tabelle, *feld, *nummer;
    };
    for (const Fall &c : {Fall{3, "MOV_INVOICES", "INVOICENO", "RE-40002"}, Fall{1, "MOV_ORDERS", "ORDERNO", "AU-10002"},
                          Fall{0, "MOV_OFFERS", "OFFERNO", "AN-10001"}}) {
        SCOPED_TRACE(c.nummer);
        const int beleg = id(c.tabelle, c.feld, c.nummer);
        ASSERT_GT(beleg, 0);
        QString gelesen;
        testsupport::ModalSteps schritte;
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<TFO_AuswahlVerknuepfteVorgaengeAnzeigen01 *>(d);
            ASSERT_NE(w, nullptr);
            gelesen = w->cxLabelQuelle->text();
            w->ActionAbbrechen->trigger();
        });
        TErstellteVorgangsListe liste;
        VerknuepfteVorgaengeAuswaehlen(trans.get(), beleg, TVorgangsArt(c.art), liste);
        EXPECT_TRUE(gelesen.contains(QStringLiteral(" erstellt am "))) << gelesen.toStdString();
        EXPECT_TRUE(gelesen.endsWith(QStringLiteral(" von Administrator"))) << gelesen.toStdString();
    }
}

} // namespace
