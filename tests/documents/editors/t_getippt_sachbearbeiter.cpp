// The clerk list of a document's settings page: each clerk by his names and code, a hidden one
// only as the document's own clerk and marked so, and a name found by typing its first letters.

#include "GetipptFixture.h"

namespace {

using GetippteSachbearbeiter = Getippt;

TEST_F(GetippteSachbearbeiter, TheClerkListNamesEveryClerkWithoutStrayBlanks)
{
    db::FbQuery u(&firma->dm->IB_ConnectionMain, trans.get());
    u.sql() << QStringLiteral("update or insert into BAS_USERS (ID, USERKEY, NAME1, NAME2, USERCODE, HIDDEN) values (7, 'kl', 'Klein', null, "
                              "null, 0) matching (ID)");
    u.execute();
    u.sql().clear();
    u.sql() << QStringLiteral("update or insert into BAS_USERS (ID, USERKEY, NAME1, NAME2, USERCODE, HIDDEN) values (8, 'eb', 'Berg', 'Eva', "
                              "'EB', -1) matching (ID)");
    u.execute();
    const int id = wert(QStringLiteral("select ID from MOV_INVOICES where INVOICENO = 'RE-40006'")).toInt();
    ASSERT_GT(id, 0);
    u.sql().clear();
    u.sql() << QStringLiteral("update MOV_INVOICES set USERID = 8 where ID = :ID");
    u.param(QStringLiteral("ID")).setInteger(id);
    u.execute();

    const auto texte = [](QComboBox *c) {
        QStringList t;
        for (int i = 0; i < c->count(); ++i)
            t << c->itemText(i);
        return t;
    };

    // A new document: the user at work, the visible clerks, no hidden one.
    DocumentEditingFrameBase *f = neu(3);
    ASSERT_NE(f, nullptr);
    ferolt::ui::ImageComboBox *liste = f->Kopffelder()->cxDBExtLookupComboBoxSachbearbeiter;
    ASSERT_NE(liste, nullptr);
    EXPECT_EQ(liste->currentText(), QStringLiteral("Administrator")) << "the user at work";
    EXPECT_TRUE(texte(liste).contains(QStringLiteral("Klein"))) << texte(liste).join(u'|').toStdString();
    EXPECT_FALSE(texte(liste).contains(QStringLiteral("(*) Eva Berg (EB)")));
    for (const QString &t : texte(liste))
        EXPECT_EQ(t, t.trimmed()) << '"' << t.toStdString() << '"';
    // The first letters typed choose the clerk.
    liste->setFocus();
    QTest::keyClicks(liste, QStringLiteral("Kl"));
    EXPECT_EQ(liste->currentText(), QStringLiteral("Klein"));

    // A stored document whose clerk is hidden now lists him, marked.
    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(3)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    ASSERT_NE(m, nullptr);
    auto *g = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->Kopffelder()->cxDBExtLookupComboBoxSachbearbeiter->currentText(), QStringLiteral("(*) Eva Berg (EB)"));
}

} // namespace
