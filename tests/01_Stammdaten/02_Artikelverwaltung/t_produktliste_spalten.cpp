/*
 * Drives the products list the way a person does: a context menu opens the column chooser, a
 * double click adds a column, and the cells are then read back. The fixture writes users, product
 * rows and field definitions straight into the database and then has the in-memory configuration
 * and user list read them, so the order of writing before reading matters. The helpers build on
 * one another: auswahlPruefen shows a page, opens its chooser and compares the entries, and zeigen
 * then clicks in the chooser it returned. Configuration and user list are global, so TearDown puts
 * them back.
 */
#include "ProductListPageFixture.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "configuration/Konfiguration.h"
#include "platform/ui/grid/GridColumnChooser.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QListWidget>
#include <QMenu>
#include <QTest>

using namespace ferolt::products;

namespace {

// The columns a person adds to the products list from its column chooser: who made and who last
// changed a product, its notes, and the fields the firm set up for its products.
class ProductListColumns : public ProductListPageTest
{
protected:
    void SetUp() override
    {
        // The base comes first: the updates below need the product rows with ID 1 and 2, and an
        // update that matches no row would change nothing without an error.
        ProductListPageTest::SetUp();
        // min(ID) without grouping yields exactly one row, so one user is inserted however many
        // groups there are.
        sql("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, USERGROUPID, HIDDEN) select 7, 'Berg', 'Anna', 'berg', min(ID), 0 "
            "from SUP_USER_GROUPS");
        // NAME2 is empty here, so the expected cell text "Krause" also shows that no stray blank
        // is left from joining the two names.
        sql("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, USERGROUPID, HIDDEN) select 8, 'Krause', '', 'krause', min(ID), 0 "
            "from SUP_USER_GROUPS");
        // P made by Anna Berg, changed by Krause; Q made and changed by the program's super user.
        sql("update BAS_PRODUCTS set INSERTUSER = 7, EDITUSER = 8, INDIVIDUAL01 = 'Rot', INDIVIDUAL02 = 'schwer', NOTES = 'Nur auf Anfrage', "
            "KEEP_STOCK_RECORD = -1 where ID = 1");
        sql("update BAS_PRODUCTS set INSERTUSER = -101, EDITUSER = -101, KEEP_STOCK_RECORD = -1 where ID = 2");
        // The firm's set-up: the first product field is "Farbe", the second one is switched off.
        sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Farbe', ISACTIVE = -1 where ID = 81");
        // The switched-off field gets a proper label too. Its absence from the chooser then comes
        // from ISACTIVE and not from a missing name.
        sql("update SYS_INDIVIDUAL_FIELDS set LABEL = 'Gewicht', ISACTIVE = 0 where ID = 82");
        // A failure here skips the test body but not TearDown, which therefore checks the pointer
        // again.
        ASSERT_TRUE(Global()->glKonfiguration);
        Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
        // The logon reads the firm's users.
        if (!Global()->glBenutzerListe)
            Global()->glBenutzerListe = asService(new TBenutzerListe);
        // Runs for an existing list as well, because users 7 and 8 were inserted just now.
        Global()->glBenutzerListe->BenutzerListeAktualisieren(nullptr);
    }
    void TearDown() override
    {
        // The page goes first, while the configuration and user list it was built with still
        // exist. The field rows are then reset and read again, so the next test does not inherit
        // "Farbe".
        ProdukteListeFreigeben();
        sql("update SYS_INDIVIDUAL_FIELDS set LABEL = '(nicht aktiviert)', ISACTIVE = 0 where ID in (81, 82)");
        if (Global()->glKonfiguration)
            Global()->glKonfiguration->IndividuelleFelder()->IndividuelleFelderAusDatenbankHolen(nullptr);
        Global()->glBenutzerListe.reset();
        ProductListPageTest::TearDown();
    }

    // A right click into the rows, then "Ansicht-Optionen" and "Spaltenauswahl..." clicked.
    static grid::GridColumnChooser *spaltenauswahlOeffnen(TFR_Produkte01 *f)
    {
        QWidget *zeilen = f->grid()->body()->viewport();
        const QPoint an(20, 10);
        // The event carries viewport coordinates and the matching global point. sendEvent delivers
        // it before returning, so the menu can be checked right after.
        QContextMenuEvent e(QContextMenuEvent::Mouse, an, zeilen->mapToGlobal(an));
        QApplication::sendEvent(zeilen, &e);
        QMenu *m = f->popupMenu();
        if (!m || !m->isVisible())
            return nullptr;
        QMenu *optionen = nullptr;
        // The mnemonic sign is taken out before comparing, so the match does not depend on which
        // letter carries it.
        for (QAction *a : m->actions())
            if (a->menu() && a->text().remove(QLatin1Char('&')) == QLatin1String("Ansicht-Optionen"))
                optionen = a->menu();
        if (!optionen)
            return nullptr;
        QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(optionen->menuAction()).center());
        // Popped up explicitly as well, so that the submenu is open and laid out when the click on
        // its entry is aimed by actionGeometry.
        optionen->popup(m->mapToGlobal(m->actionGeometry(optionen->menuAction()).topRight()));
        for (QAction *a : optionen->actions())
            if (a->text().remove(QLatin1Char('&')) == QLatin1String("Spaltenauswahl..."))
                QTest::mouseClick(optionen, Qt::LeftButton, {}, optionen->actionGeometry(a).center());
        m->hide();
        return f->grid()->columnChooser();
    }
    static QStringList angeboten(grid::GridColumnChooser *w)
    {
        QStringList r;
        for (int i = 0; i < w->list()->count(); ++i)
            r << w->list()->item(i)->text();
        return r;
    }
    // A double click on the chooser's entry puts its column into the list.
    static void zeigen(grid::GridColumnChooser *w, const QString &eintrag)
    {
        // The entry must match in full and exist once. The position is worked out anew on each
        // call, and visualItemRect answers in viewport coordinates, which is why the clicks go to
        // the viewport.
        const QList<QListWidgetItem *> treffer = w->list()->findItems(eintrag, Qt::MatchExactly);
        ASSERT_EQ(treffer.size(), 1) << eintrag.toStdString();
        const QPoint an = w->list()->visualItemRect(treffer.first()).center();
        QTest::mouseClick(w->list()->viewport(), Qt::LeftButton, {}, an);
        QTest::mouseDClick(w->list()->viewport(), Qt::LeftButton, {}, an);
    }
    // The page of that kind shown and its chooser opened: the entries it offers and those it must not.
    grid::GridColumnChooser *auswahlPruefen(TDatenArt art, std::initializer_list<const char *> ja, std::initializer_list<const char *> nein)
    {
        ProdukteListeAnzeigen(nullptr, panel.get(), art);
        TFR_Produkte01 *f = ProdukteListe();
        grid::GridColumnChooser *w = f ? spaltenauswahlOeffnen(f) : nullptr;
        // ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded by hand and the null result stops the caller at its own ASSERT_NE.
        if (!w || !w->isVisible()) {
            ADD_FAILURE() << "no column chooser";
            return nullptr;
        }
        const QStringList liste = angeboten(w);
        // Whole entries are compared, so "Anmerkung" can be required while "Anmerkungen" is
        // forbidden. EXPECT lets one run report all wrong entries together with the full list.
        for (const char *e : ja)
            EXPECT_TRUE(liste.contains(QString::fromUtf8(e))) << e << " in " << liste.join(QLatin1Char('|')).toStdString();
        for (const char *e : nein)
            EXPECT_FALSE(liste.contains(QString::fromUtf8(e))) << e << " in " << liste.join(QLatin1Char('|')).toStdString();
        return w;
    }
};

TEST_F(ProductListColumns, TheChooserOffersWhoMadeAndChangedAProductByNameItsNotePictureAndTheFirmsActiveFields)
{
    // Besides the inactive field, raw field names are forbidden: a column without a proper caption
    // would show up as INSERTUSER or INDIVIDUAL01.
    grid::GridColumnChooser *w =
        auswahlPruefen(daProdukte, {"Angelegt von", "Bearbeitet von", "Angelegt am", "Bearbeitet am", "Anmerkung", "Bild", "Farbe [if]"},
                       {"Anmerkungen", "Gewicht [if]", "INDIVIDUAL01", "INDIVIDUAL02", "INSERTUSER", "EDITUSER"});
    ASSERT_NE(w, nullptr);
    grid::GridView *v = ProdukteListe()->view();

    for (const char *e : {"Angelegt von", "Bearbeitet von", "Farbe [if]", "Anmerkung"})
        zeigen(w, QString::fromUtf8(e));
    w->close();
    struct Fall
    {
        const char *nummer, *feld, *text;
    };
    // User 7 has NAME1 "Berg" and NAME2 "Anna", so the cell must read "Anna Berg": the second name
    // comes first.
    const Fall faelle[] = {
        {"P-1", "INSERTUSER", "Anna Berg"}, {"P-1", "EDITUSER", "Krause"}, {"P-1", "INDIVIDUAL01", "Rot"},
        {"P-1", "NOTES", "Nur auf Anfrage"},
        // The program's own super user is no person of the firm: the cell stays empty.
        {"Q-1", "INSERTUSER", ""}, {"Q-1", "EDITUSER", ""},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(std::string(fall.nummer) + " " + fall.feld);
        EXPECT_TRUE(v->columnByFieldName(QString::fromLatin1(fall.feld))->visible());
        EXPECT_EQ(zelle(v, fall.nummer, fall.feld).toStdString(), fall.text);
    }
    EXPECT_FALSE(v->columnByFieldName(QStringLiteral("INDIVIDUAL02"))->visible());
}

TEST_F(ProductListColumns, TheStockOverviewOffersTheNoteThePictureAndTheFirmsActiveFieldsToo)
{
    // The picture's entry is called "Bild klein" on this page, but "Bild" on the product page.
    grid::GridColumnChooser *w = auswahlPruefen(daBestandsuebersicht, {"Anmerkung", "Bild klein", "Farbe [if]"}, {"Gewicht [if]", "INDIVIDUAL02"});
    ASSERT_NE(w, nullptr);
    grid::GridView *v = ProdukteListe()->view();
    zeigen(w, QStringLiteral("Farbe [if]"));
    w->close();
    EXPECT_EQ(zelle(v, "P-1", "INDIVIDUAL01").toStdString(), "Rot");
}

} // namespace
