/*
 * Drives the address editor window through AdresseNeu and AdresseBearbeiten and checks which web
 * addresses reach the URL opener. Each window test queues its step with imFenster before the call
 * that opens the window, because that call returns only after the step has closed it. What the
 * step sees is checked inside it or copied to locals, since the window is out of reach afterwards.
 * The return value (a new ID, 1 for a saved edit, -2 for a cancelled one), the reference
 * parameters and the committed rows then tell whether the edit was kept.
 */
#include "ContactFixture.h"
#include "TextFit.h"

#include "01_Stammdaten/01_Kontaktverwaltung/ContactOutputServices.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AdresseNeuBearbeiten01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_OrteUndPLZListeAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/grid/GridView.h"

#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QTest>
#include <QUrl>

using namespace ferolt::contacts;

namespace {

// Contact 1 with its main address 10 and the persons 20 (responsibility 1), 21 (2), 22 (3) and
// the automatic person 23.
class AdressEditorTest : public ContactTest
{
protected:
    void SetUp() override
    {
        // The base sets up the database and data module that the helpers and Global() below work
        // on, so it comes first.
        ContactTest::SetUp();
        kontakt(1, 1, 2, QStringLiteral("K-1"), QStringLiteral("Firma"));
        person(20, 1, 1, QString(), QString(), QStringLiteral("Alle"), QStringLiteral("Anna"));
        person(21, 1, 2, QString(), QString(), QStringLiteral("Lager"), QStringLiteral("Lea"));
        person(22, 1, 3, QString(), QString(), QStringLiteral("Rechnung"), QStringLiteral("Rita"));
        person(23, 1, 1, QString(), QString(), QStringLiteral("Auto"), QString());
        // Person 23 has responsibility 1 just like person 20, so its absence from the lists
        // expected below can only come from this mark.
        sql("update BAS_CONTACT_PERSONS set AUTOCREATED = -1 where ID = 23");
        sql("update BAS_CONTACT_PERSONS set AUTOCREATED = 0 where ID in (0, 20, 21, 22)");
        // A fatal failure in SetUp makes GoogleTest skip the test body, while TearDown still runs.
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
    }
    void TearDown() override
    {
        // The opener set by the web address test captures that test's locals by reference, so it
        // must not outlive the test. The session data is released while the base still holds what
        // Global() refers to.
        setUrlOpener({});
        ferolt::lookups::releaseSessionData(*Global());
        ContactTest::TearDown();
    }
    // Returns the IDs the person list offers, sorted, so that the expectations do not depend on
    // the display order. ID 0 is the entry for no person.
    static QList<int> personen(TFO_AdresseNeuBearbeiten01 *f)
    {
        QList<int> ids;
        for (const auto &i : f->Ansprechpartner()->items().items())
            ids << i.value.toInt();
        std::sort(ids.begin(), ids.end());
        return ids;
    }
};

// Starts with kind 2 and ends with kind 3, so one run covers the presets, the change of category
// and the check before saving. The kind is passed by reference and comes back as the user left it.
TEST_F(AdressEditorTest, ANewDeliveryAddressOffersItsPersonsAndPresetsFormatAndCountry)
{
    int art = 2;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
        EXPECT_TRUE(f->NeuerAnsprechpartner()->text().contains(QStringLiteral("Neuen Ansprechpartner für Lieferungen anlegen...")));
        // Kind 2 offers the persons with responsibility 1 and 2. Person 22 (responsibility 3) and
        // the automatic person 23 are left out.
        EXPECT_EQ(personen(f), QList<int>({0, 20, 21}));
        EXPECT_EQ(f->Format()->value().toInt(), 3);
        EXPECT_EQ(f->Land()->value().toString(), QStringLiteral("DE"));
        QStringList kategorien;
        for (int i = 0; i < f->Kategorie()->count(); ++i)
            kategorien << f->Kategorie()->itemText(i);
        EXPECT_EQ(kategorien, (QStringList{QStringLiteral("Bereichsübergreifend"), QStringLiteral("Lieferanschriften"),
                                           QStringLiteral("Rechnungsanschriften"),
                                           QStringLiteral("Mailing- und Marketinganschriften")}));
        // Category 3 with a delivery person: the person goes.
        ASSERT_TRUE(f->Ansprechpartner()->setValue(21));
        // Qt sends activated for a choice made by the user, not for a value set by code. The test
        // sends it by hand so that the window reacts as it would to a click.
        emit f->Ansprechpartner()->activated(f->Ansprechpartner()->currentIndex());
        ASSERT_TRUE(f->Kategorie()->setValue(3));
        emit f->Kategorie()->activated(f->Kategorie()->currentIndex());
        // Person 21 has responsibility 2 and does not belong to category 3. The link in the record
        // falls back to 0, and the list now offers 22 in place of 21.
        EXPECT_EQ(f->DM().IBOQueryAnschrift().field(QStringLiteral("PERSONID")).asInteger(), 0);
        EXPECT_EQ(personen(f), QList<int>({0, 20, 22}));
        // A name suffix without company name is a fault.
        tippen(f->Feld(QStringLiteral("COMPANYNAME2")), QStringLiteral("Werk 2"));
        tippen(f->Feld(QStringLiteral("STREET")), QStringLiteral("Weg 1"));
        tippen(f->Feld(QStringLiteral("ZIPCODE")), QStringLiteral("10115"));
        tippen(f->Feld(QStringLiteral("CITY")), QStringLiteral("Berlin"));
        // The check answers with the table and field at fault, or with an empty text when the
        // record may be saved. Street, postcode and city are already filled, and the missing first
        // company name is what it reports.
        EXPECT_EQ(f->DM().DatensatzPruefung(), QStringLiteral("BAS_CONTACT_ADDRESSES.COMPANYNAME1"));
        tippen(f->Feld(QStringLiteral("COMPANYNAME1")), QStringLiteral("Firma"));
        EXPECT_EQ(f->DM().DatensatzPruefung(), QString());
        // VorschauZeigen separates its lines with CR LF, whereas the label read in the tests below
        // uses a plain line feed.
        EXPECT_EQ(f->VorschauZeigen().split(QStringLiteral("\r\n")).first(), QStringLiteral("Firma"));
        f->accept();
    });
    // Runs the step queued above and returns once accept() has closed the window. A positive
    // result is the ID of the new address.
    const int id = AdresseNeu(nullptr, 1, kaGeschaeftlich, art, 1);
    ASSERT_GT(id, 0);
    EXPECT_EQ(art, 3);
}

// "..." beside "PLZ:" and "Ort:" opens the place list; the place taken stands in the address
// and in its preview.
TEST_F(AdressEditorTest, TheSearchButtonsOfPostcodeAndCityOpenThePlaceList)
{
    // The two postcodes differ, so 83022 fits one place only and can complete the city. The
    // unfiltered list still has two rows to choose from.
    orte({{"83022", "Rosenheim"}, {"83059", "Kolbermoor"}});
    // A postcode that one place has completes the city when the field is left.
    {
        int art = 1;
        QString ort;
        imFenster([&](QWidget *w) {
            auto *f = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
            ASSERT_NE(f, nullptr);
            tippen(f->Feld(QStringLiteral("ZIPCODE")), QStringLiteral("83022"));
            ort = f->Feld(QStringLiteral("CITY"))->text();
            klicken(f, "Abbrechen");
        });
        // Cancelling gives -2 even though fields were filled. The city was copied inside the step,
        // before the window closed.
        EXPECT_EQ(AdresseNeu(nullptr, 1, kaGeschaeftlich, art, 1), -2);
        EXPECT_EQ(ort, QStringLiteral("Rosenheim"));
    }
    for (const char *knopfName : {"ZIPCODESuchen", "CITYSuchen"}) {
        SCOPED_TRACE(knopfName);
        // Inside the loop orte is the number of places listed and hides the fixture helper of that
        // name, which was called before the loop.
        int art = 2, orte = 0;
        QString plz, ort;
        QStringList vorschau;
        imFenster([&](QWidget *w) {
            auto *f = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
            ASSERT_NE(f, nullptr);
            tippen(f->Feld(QStringLiteral("COMPANYNAME1")), QStringLiteral("Firma"));
            tippen(f->Feld(QStringLiteral("STREET")), QStringLiteral("Industriestraße 7"));
            auto *knopf = f->findChild<QPushButton *>(QLatin1String(knopfName));
            ASSERT_NE(knopf, nullptr);
            ASSERT_TRUE(knopf->isVisible());
            // This second step has to be queued before the click below, because the click opens
            // the place list modally and returns only when that list is closed.
            imFenster([&](QWidget *l) {
                auto *o = qobject_cast<TFO_OrteUndPLZListeAnzeigen01 *>(l);
                ASSERT_NE(o, nullptr);
                // The row is found by its city text, not by position, so the test does not depend
                // on the sorting of the list. F10 then takes over the focused row.
                orte = o->Ansicht()->recordCount();
                for (int r = 0; r < o->Ansicht()->rowCount(); ++r)
                    if (o->Ansicht()->displayText(r, o->Ansicht()->columnByFieldName(QStringLiteral("CITY"))) == QStringLiteral("Kolbermoor"))
                        o->Ansicht()->setFocusedRowIndex(r);
                QTest::keyClick(o, Qt::Key_F10);
            });
            QTest::mouseClick(knopf, Qt::LeftButton);
            // Lets pending events run, so that the fields and the preview label are read after the
            // chosen place has arrived in them.
            QCoreApplication::processEvents();
            plz = f->Feld(QStringLiteral("ZIPCODE"))->text();
            ort = f->Feld(QStringLiteral("CITY"))->text();
            vorschau = f->Vorschau()->text().split(QLatin1Char('\n'));
            klicken(f, "Speichern");
        });
        // Each pass saves an address of its own, and the committed row is read back by the ID
        // returned here.
        const int adresse = AdresseNeu(nullptr, 1, kaGeschaeftlich, art, 1);
        ASSERT_GT(adresse, 0);
        EXPECT_EQ(orte, 2);
        EXPECT_EQ(plz, QStringLiteral("83059"));
        EXPECT_EQ(ort, QStringLiteral("Kolbermoor"));
        EXPECT_TRUE(vorschau.contains(QStringLiteral("83059 Kolbermoor"))) << vorschau.join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(text(QStringLiteral("select ZIPCODE || ' ' || CITY from BAS_CONTACT_ADDRESSES where ID = %1").arg(adresse)),
                  QStringLiteral("83059 Kolbermoor"));
    }
}

// The window holds still while a person fills it: choosing the category (which renames the
// person link) leaves "Speichern" and "Abbrechen" where they stood, so a click aimed at
// "Speichern" does not cancel. A refused save's balloon goes with the next key.
TEST_F(AdressEditorTest, TheButtonsStayPutWhenTheCategoryIsChosenAndAKeyHidesTheBalloon)
{
    int art = 1;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
        ASSERT_NE(f, nullptr);
        // Takes the position and size of both buttons in window coordinates, keyed by caption.
        // Positions relative to their parent widgets would miss a shift of a whole panel.
        const auto knoepfe = [f] {
            QMap<QString, QRect> orte;
            QTest::qWait(50); // the layouts settle, level by level
            for (QPushButton *b : f->findChildren<QPushButton *>())
                if (b->text() == QStringLiteral("Speichern") || b->text() == QStringLiteral("Abbrechen"))
                    orte[b->text()] = QRect(b->mapTo(f, QPoint(0, 0)), b->size());
            return orte;
        };
        const QMap<QString, QRect> vorher = knoepfe();
        // Makes sure both buttons were found; two empty maps would compare equal and prove
        // nothing.
        ASSERT_EQ(vorher.size(), 2);
        // Starting from kind 1, the order needs both arrow keys: three steps down to 4, two up to
        // 2, one down to 3 and two up to 1. The buttons are compared after each stop.
        for (int kategorie : {4, 2, 3, 1}) {
            SCOPED_TRACE(kategorie);
            f->Kategorie()->setFocus();
            // The loop ends only when the wanted value is reached, so the entries must stand in
            // ascending order of their values and include each kind named above.
            while (f->Kategorie()->value().toInt() != kategorie)
                QTest::keyClick(f->Kategorie(), f->Kategorie()->value().toInt() < kategorie ? Qt::Key_Down : Qt::Key_Up);
            EXPECT_EQ(knoepfe(), vorher);
        }
        // A second company name without a first one is the fault that makes the save below refuse
        // and leave the window open.
        tippen(f->Feld(QStringLiteral("COMPANYNAME2")), QStringLiteral("Lager"));
        klicken(f, "Speichern");
        ASSERT_TRUE(f->isVisible());
        EXPECT_TRUE(f->Balloon()->isShowing());
        QTest::keyClick(f->Feld(QStringLiteral("COMPANYNAME1")), Qt::Key_F);
        EXPECT_FALSE(f->Balloon()->isShowing());
        // The refused save left the modal loop running, so the step has to close the window
        // itself.
        klicken(f, "Abbrechen");
    });
    EXPECT_EQ(AdresseNeu(nullptr, 1, kaGeschaeftlich, art, 1), -2);
}

TEST_F(AdressEditorTest, TheMainAddressKeepsItsKindAndAnEmptyBlockShowsTheNotEnoughDataText)
{
    // -5 is no person's ID and shows whether the call wrote the variable: a saved edit sets it to
    // 0, a cancelled one leaves it at -5.
    int person = -5;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
        EXPECT_FALSE(f->Kategorie()->isEnabled());
        tippen(f->Feld(QStringLiteral("ZIPCODE")), QStringLiteral("10117"));
        f->accept();
    });
    EXPECT_EQ(AdresseBearbeiten(nullptr, 10, 1, kaGeschaeftlich, false, person, 1), 1);
    EXPECT_EQ(person, 0);

    // A row without any data gives the two-line text.
    sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, PERSONID, ADDRESSFORMATID) values (30, 1, 2, 0, 0)");
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
        // Row 30 has no name, street or place, so the preview gives the fixed message instead of a
        // block of empty lines.
        EXPECT_EQ(f->VorschauZeigen(), meldungen::AnschriftVorschauDatenFehlen);
        f->done(editors::ResultAbort);
    });
    person = -5;
    EXPECT_EQ(AdresseBearbeiten(nullptr, 30, 1, kaGeschaeftlich, true, person, 1), -2);
    EXPECT_EQ(person, -5);
}

// The frame of the format group shows the address as the chosen format lays it out (the block
// documents print), and follows the user's choice and input at once.
TEST_F(AdressEditorTest, TheFormatGroupShowsTheAddressAsTheChosenFormatLaysItOut)
{
    // A Swiss address makes the formats tell apart, since they differ in how they show a foreign
    // country.
    sql("update BAS_CONTACT_ADDRESSES set COUNTRY = 'CH', ZIPCODE = '8000', CITY = 'Zürich', ADDRESSFORMATID = 3 where ID = 10");
    // Pending events run first, so the label is read after it has followed the last input.
    const auto zeilen = [](TFO_AdresseNeuBearbeiten01 *f) {
        QCoreApplication::processEvents();
        return f->Vorschau()->text().split(QLatin1Char('\n'));
    };
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
        ASSERT_NE(f, nullptr);
        ASSERT_TRUE(f->Vorschau()->isVisible());
        // As stored: format 3 with the country's name on a line of its own.
        const QStringList gespeichert = zeilen(f);
        // Name, street, place and country make four lines. The country's name is only required not
        // to be empty, and the whole list serves as the expected value when format 3 is chosen
        // again.
        ASSERT_EQ(gespeichert.size(), 4) << f->Vorschau()->text().toStdString();
        EXPECT_EQ(gespeichert.mid(0, 3), (QStringList{"Firma 1", "Hauptstraße 1", "8000 Zürich"}));
        EXPECT_FALSE(gespeichert.at(3).isEmpty());
        EXPECT_EQ(f->Vorschau()->toolTip(), gespeichert.join(QStringLiteral("\r\n")));
        // The format chosen with the keyboard, one entry after the other.
        struct Fall
        {
            Qt::Key taste;
            int format;
            QStringList zeilen;
        };
        // The keys are a walk from the stored format 3: up to 2 and 1, then down to 2, 3 and 4.
        // Each key depends on the format reached before it, so entries cannot be reordered or
        // removed singly. Formats 2 and 1 put an empty line before the place; 1 writes "CH-8000"
        // and 4 writes "CH 8000".
        const Fall faelle[] = {
            {Qt::Key_Up, 2, {"Firma 1", "Hauptstraße 1", "", "8000 Zürich"}},
            {Qt::Key_Up, 1, {"Firma 1", "Hauptstraße 1", "", "CH-8000 Zürich"}},
            {Qt::Key_Down, 2, {"Firma 1", "Hauptstraße 1", "", "8000 Zürich"}},
            {Qt::Key_Down, 3, gespeichert},
            {Qt::Key_Down, 4, {"Firma 1", "Hauptstraße 1", "CH 8000 Zürich"}},
        };
        f->Format()->setFocus();
        for (const Fall &fall : faelle) {
            QTest::keyClick(f->Format(), fall.taste);
            EXPECT_EQ(f->Format()->value().toInt(), fall.format);
            EXPECT_EQ(zeilen(f), fall.zeilen) << fall.format << ": " << f->Vorschau()->text().toStdString();
        }
        // Typed input follows as the field is left.
        tippen(f->Feld(QStringLiteral("STREET")), QStringLiteral("Seestrasse 5"));
        // Format 4 from the last key press is still in force, so only the street line changes.
        EXPECT_EQ(zeilen(f), (QStringList{"Firma 1", "Seestrasse 5", "CH 8000 Zürich"}));
        EXPECT_TRUE(dialoge->requests().isEmpty()) << "following the input says nothing";
        EXPECT_EQ(testsupport::unreadableTexts(f), QStringList());
        f->done(editors::ResultAbort);
    });
    int person = -5;
    EXPECT_EQ(AdresseBearbeiten(nullptr, 10, 1, kaGeschaeftlich, false, person, 1), -2);
    // Street and format are read as committed data. The preview had posted "Seestrasse 5" and
    // format 4 in the editor's transaction, and neither may remain after the abort.
    EXPECT_EQ(text("select STREET || '/' || ADDRESSFORMATID from BAS_CONTACT_ADDRESSES where ID = 10"),
              QStringLiteral("Hauptstraße 1/3"))
        << "cancelled: what the preview posted is gone";
}

TEST_F(AdressEditorTest, ARowHeldByASecondConnectionKeepsTheDialogOpenAndNothingIsCommitted)
{
    // The foreign transaction changes row 10 and stays open, so it holds the row while the editor
    // tries to write it.
    auto zweite = datenbank.attachAnother();
    db::FbTransaction fremd(zweite.get());
    fremd.start();
    {
        // The block ends the query's life but not the transaction, which keeps the row until the
        // rollback further down.
        db::FbQuery q(zweite.get(), &fremd);
        q.sql() << "update BAS_CONTACT_ADDRESSES set PHONE2 = '1' where ID = 10";
        q.execute();
    }
    bool offen = false;
    imFenster([&](QWidget *w) {
        auto *f = qobject_cast<TFO_AdresseNeuBearbeiten01 *>(w);
        tippen(f->Feld(QStringLiteral("STREET")), QStringLiteral("Neuer Weg 2"));
        tippen(f->Feld(QStringLiteral("ZIPCODE")), QStringLiteral("10115"));
        f->accept();
        // Visibility is noted right after accept(), before the step closes the window. True means
        // that the refused write did not end the dialog.
        offen = f->isVisible();
        f->done(editors::ResultAbort);
    });
    int person = -5;
    EXPECT_EQ(AdresseBearbeiten(nullptr, 10, 1, kaGeschaeftlich, false, person, 1), -2);
    EXPECT_TRUE(offen);
    EXPECT_EQ(person, -5);
    fremd.rollback();
    // Read after the foreign rollback: the street is still the stored one, so nothing of the
    // refused save was committed.
    db::FbCursor c(&datenbank.connection());
    c.sql() << "select STREET from BAS_CONTACT_ADDRESSES where ID = 10";
    c.open();
    EXPECT_EQ(c.fieldByIndex(0).asString(), QStringLiteral("Hauptstraße 1"));
}

TEST_F(AdressEditorTest, AWebAddressOpensOnlyAsHttpOrHttps)
{
    QList<QUrl> geoeffnet;
    // Replaces the system's opener by one that records the address and reports success, so no
    // browser starts.
    setUrlOpener([&](const QUrl &u) {
        geoeffnet << u;
        return true;
    });
    EXPECT_TRUE(WebadresseOeffnen(QStringLiteral("www.ferolt.example")));
    EXPECT_TRUE(WebadresseOeffnen(QStringLiteral("https://ferolt.example/a")));
    EXPECT_FALSE(WebadresseOeffnen(QStringLiteral("file:///etc/passwd")));
    EXPECT_FALSE(WebadresseOeffnen(QStringLiteral("javascript:alert(1)")));
    EXPECT_FALSE(WebadresseOeffnen(QStringLiteral("  ")));
    // Two recorded calls for five attempts: the refused addresses and the blank text never reached
    // the opener.
    ASSERT_EQ(geoeffnet.size(), 2);
    EXPECT_EQ(geoeffnet[0].toString(), QStringLiteral("http://www.ferolt.example"));
    EXPECT_EQ(geoeffnet[1].scheme(), QStringLiteral("https"));
}

} // namespace
