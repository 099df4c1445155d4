// The tab of a stored document opened in its kind's editor: it names the recipient, shortened as
// the frame shortens it while the name is typed.

#include "GetipptFixture.h"

#include "02_Bewegungsdaten/02_Auftraege/OrderParts.h"

namespace {

class EditorTabs : public Getippt
{
protected:
    using Oeffnen = std::function<int(db::FbTransaction *, const ferolt::documents::TEditorVorgangsListe &, bool,
                                      const ferolt::documents::TErstellteVorgangsListe &)>;
    // The tab texts of the window the entry shows for the document; the window is cancelled.
    QStringList tabTexte(const Oeffnen &oeffnen, int id)
    {
        QStringList texte;
        QTimer::singleShot(0, [&] {
            auto *w = qobject_cast<ferolt::documenteditors::DocumentEditorWindow *>(QApplication::activeModalWidget());
            if (!w)
                return;
            // The document's tab, after "Vorschau" and "Dokumente".
            texte << w->tabs()->tabText(w->dokumentTab(0));
            QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
        });
        oeffnen(trans.get(), {{id, false}}, false, {});
        return texte;
    }
};

TEST_F(EditorTabs, AStoredDocumentsTabNamesItsRecipientShortenedAsTheFrameDoes)
{
    ferolt::offers::registerOfferParts();
    ferolt::orders::registerOrderParts();
    ferolt::invoices::registerInvoiceParts();
    struct Fall
    {
        int art;
        Oeffnen oeffnen;
        const char *name;
        const char *tab;
    };
    const Fall faelle[] = {
        {0, ferolt::offers::AngebotBearbeiten, "Abcdefghijklmnopqrstuvwxyz12345", "AN (Abcdefghijklmnopqrstuvwxyz1...)"},
        {1, ferolt::orders::AuftragBearbeiten, "Sonne KG", "AF (Sonne KG)"},
        // Exactly 30 characters stay whole.
        {3, ferolt::invoices::RechnungBearbeiten, "Backstube am Markt Gebr. Sonne", "RE (Backstube am Markt Gebr. Sonne)"},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.art);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(f.art);
        const int id = wert(QStringLiteral("select min(ID) from %1").arg(t.VorgangsKopfTabelle)).toInt();
        ASSERT_GT(id, 0);
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("update %1 set NAME1 = :NAME1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id);
        q.param(QStringLiteral("NAME1")).setString(QString::fromUtf8(f.name));
        q.execute();
        const QStringList texte = tabTexte(f.oeffnen, id);
        ASSERT_FALSE(texte.isEmpty());
        EXPECT_EQ(texte.first(), QString::fromUtf8(f.tab));
    }
}

} // namespace
