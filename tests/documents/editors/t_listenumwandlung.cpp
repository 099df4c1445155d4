// A document converted from its list page with the options dialog by keys, and what opens after it:
// the converted document's editor with the made one beside it, or the made one's editor with its
// source beside it and the list of its kind shown afterwards.

#include "GetipptFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_Angebote01.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/processing/uFO_TeilSammelVorgangOptionenDM.h"
#include "ui/grids/uUN_Tabellenfilter.h"
#include "OwnTransactionRead.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QRadioButton>

namespace {

// Drives the conversion of documents through the real options dialog and checks the editors that
// open from it. SetUp replaces the user, the rights check, the dialog hook and the editor entries,
// which are all global, and keeps the former values in the members; TearDown puts them back.
// Dialogs are answered by steps queued beforehand, because the call that opens a modal dialog
// returns only when it is closed. Each step therefore has to end its dialog, and what it saw is
// checked after that call.
class ListenUmwandlung : public Getippt
{
protected:
    void SetUp() override
    {
        // The base class comes first, since the lines below already use the globals and the
        // database.
        Getippt::SetUp();
        // The former user is moved out and not copied; TearDown moves him back.
        vorherigerBenutzer = std::move(Global()->glBenutzer);
        auto *b = new TBenutzer;
        b->bnID = -102;
        b->bnRechte = std::make_unique<TBenutzerrechte>();
        // Walks the catalogue and sets each right through its member pointer, so a right added to
        // the catalogue is granted here without a change.
        for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
            ((*b->bnRechte).*(e.Feld)).RechtErteilt = true;
        Global()->glBenutzer = asService(b);
        // The setter returns the dialog installed before, which is kept for TearDown.
        vorherigerDialog = setConversionOptionsDialog(&TeilSammelVorgangOptionenAnzeigen);
        vorherigeRechte = gridAktionsDienste().rechtErteilt;
        // The grid's actions ask this function for rights and not the user object, so it has to
        // agree as well.
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
        // Copied before the two installers below change the entries.
        eintraege = ferolt::documents::documentEditorEntries();
        ferolt::offers::AngebotEintraegeInstallieren();
        ferolt::orders::AuftragEintraegeInstallieren();
        // The contacts' addresses for documents, as the program installs them.
        ferolt::contacts::installDocumentContactServices();
        TTabellenfilter *f = glTabellenfilter();
        // Makes the quote list's period filter the current one, so the next statement changes that
        // filter. Without a limit on the dates, the quote chosen by ID is in the list however old
        // it is.
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(ferolt::documents::VorgangsArtTraits(0)->UebersichtsArt);
        f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
    }
    void TearDown() override
    {
        // The list goes first, while the user, rights and entries it was shown with are still in
        // place; the base class's part comes last.
        ferolt::offers::AngeboteListeFreigeben();
        ferolt::documents::documentEditorEntries() = eintraege;
        gridAktionsDienste().rechtErteilt = vorherigeRechte;
        setConversionOptionsDialog(vorherigerDialog);
        Global()->glBenutzer = std::move(vorherigerBenutzer);
        Getippt::TearDown();
    }
    // Sends the key to the widget that has the focus, or to the window itself if none has. The
    // window is made active first, because Qt reports a focus widget only for the active window.
    static void taste(QWidget *fenster, int key)
    {
        QApplication::setActiveWindow(fenster);
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : fenster;
        QTest::keyClick(w, Qt::Key(key));
        QApplication::processEvents();
    }

    // Empty until SetUp fills it: no object and no deleter.
    ServicePtr<TBenutzer> vorherigerBenutzer{nullptr, nullptr};
    ConversionOptionsDialog vorherigerDialog;
    std::function<bool(const QString &)> vorherigeRechte;
    ferolt::documents::DocumentEditorEntries eintraege;
};

// Converts a quote from the list page twice, once with each option, and compares which editor
// opens, which tabs it has and which list is asked for afterwards.
TEST_F(ListenUmwandlung, AQuoteConvertedIntoAnOrderOpensWhatTheChosenOptionSays)
{
    struct Fall
    {
        int option; // the options dialog's radio button
        const char *fenster; // the editor window that opens
        int hauptArt; // the kind of its first tab
        int wechsel; // the list shown afterwards, -1 none
    };
    // With option 1 the quote's editor opens and the list stays; with option 2 the order's editor
    // opens and the list of kind 1, the orders, is asked for.
    const Fall faelle[] = {
        {1, "ferolt::offers::TFO_AngebotNeuBearbeiten01", 0, -1},
        {2, "ferolt::orders::TFO_AuftragNeuBearbeiten01", 1, 1},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.option);
        // A demo quote of a customer with product rows not yet made into an order.
        const int angebot = wert(QStringLiteral(
                                     "select min(o.ID) from MOV_OFFERS o left join MOV_PROCESS_INFO_OFFERS i on i.INSTANCE_ID = o.ID "
                                     "where o.ID > 0 and o.CONTACTID > 0 and o.ARCHIV <> -1 and coalesce(i.PROCESS_STATE_ORDERS, 3) = 3 "
                                     "and exists (select 1 from MOV_OFFERS_POSITIONS p where p.OFFERID = o.ID and p.PRODUCTID > 0)"))
                                .toInt();
        // The quote is looked up anew in each pass, since the pass before may have used one up. If
        // none is left, min gives NULL, which arrives here as 0.
        ASSERT_GT(angebot, 0);
        // Read in a transaction of its own, so that it sees what is committed by now. The same
        // query after the conversion must give a higher number.
        const int auftraegeVorher =
            wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, QStringLiteral("select coalesce(max(ID), 0) from MOV_ORDERS")).toInt();

        QWidget panel;
        panel.resize(1200, 700);
        ferolt::offers::AngeboteListeAnzeigen(nullptr, &panel, -1);
        ferolt::documenteditors::DocumentListFrame *liste = ferolt::offers::AngeboteFrame();
        ASSERT_NE(liste, nullptr);
        // Written to by the list's event through a reference; the list is released at the end of
        // the pass, before this variable goes.
        QList<int> gewechselt;
        ferolt::offers::AngeboteDaten()->AnsichtsWechselEvent = [&gewechselt](TVorgangsArt a) { gewechselt << int(a); };
        grid::GridView *v = liste->view();
        int zeile = -1;
        // The row is found by its ID, because its place depends on how the list is sorted. The
        // value -1 remains if the filter hides the quote.
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == angebot)
                zeile = r;
        ASSERT_GE(zeile, 0);
        // Focus and selection are separate in the grid; both are set, and any earlier selection is
        // cleared so that only this quote is converted.
        v->setFocusedRowIndex(zeile);
        v->clearSelection();
        v->selectRow(zeile, true);

        testsupport::ModalSteps schritte;
        bool optionen = false;
        schritte.add([&](QDialog *d) {
            auto *o = qobject_cast<TFO_TeilSammelVorgangOptionen01 *>(d);
            ASSERT_NE(o, nullptr);
            optionen = true;
            // Entries of the array can be null. A box already checked is left alone, as Space
            // would uncheck it.
            for (QCheckBox *c : o->CheckBoxZiel)
                if (c && c->isVisible() && c->isEnabled() && c->text() == QStringLiteral("Auftrag") && !c->isChecked()) {
                    c->setFocus();
                    taste(o, Qt::Key_Space);
                }
            QRadioButton *r = o->RadioButtonOption[std::size_t(fall.option)];
            r->setFocus();
            taste(o, Qt::Key_Space);
            EXPECT_TRUE(r->isChecked());
            // If nothing is chosen to convert, the dialog cannot be accepted, so all is selected
            // first.
            if (!o->ActionUebernehmen->isEnabled())
                o->ActionAlleAuswaehlen->trigger();
            // F10 accepts the dialog. Should it stay open, it is cancelled, as the modal call
            // would otherwise never return.
            taste(o, Qt::Key_F10);
            if (o->isVisible())
                o->ActionAbbrechen->trigger();
        });
        // Declared outside the step because they are read after it. The start values match none of
        // the expected results, so a step that never ran is noticed.
        QString klasse;
        int hauptArt = -1;
        bool angebotOffen = false, auftragOffen = false;
        int auftrag = 0;
        // The second dialog to appear is the editor. Its state is noted while it is open, since
        // its tabs are gone once it closes.
        schritte.add([&](QDialog *d) {
            auto *w = dynamic_cast<ferolt::documenteditors::DocumentEditorWindow *>(d);
            ASSERT_NE(w, nullptr) << d->metaObject()->className();
            klasse = QString::fromLatin1(d->metaObject()->className());
            hauptArt = w->art();
            // The order just made is taken to be the one with the highest ID: 12 before and 13 now
            // makes 13 the new one.
            auftrag = wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, QStringLiteral("select coalesce(max(ID), 0) from MOV_ORDERS")).toInt();
            angebotOffen = w->IstVorgangGeoeffnet(0, angebot);
            auftragOffen = w->IstVorgangGeoeffnet(1, auftrag);
            // Closes the editor, which lets the trigger call below return.
            w->ButtonAbbrechen->click();
        });
        // Blocks until both dialogs have been dealt with, so the steps had to be added before it.
        liste->ActionUmwandlungsDialogAnzeigen->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(optionen) << "the options dialog was shown";
        EXPECT_GT(auftrag, auftraegeVorher) << "an order was made";
        EXPECT_EQ(klasse, QLatin1String(fall.fenster));
        EXPECT_EQ(hauptArt, fall.hauptArt);
        EXPECT_TRUE(angebotOffen) << "the quote has its tab";
        EXPECT_TRUE(auftragOffen) << "the new order has its tab";
        // Compares the whole list of switches: none at all for -1, and exactly one, to kind 1, for
        // option 2.
        EXPECT_EQ(gewechselt, fall.wechsel < 0 ? QList<int>{} : QList<int>{fall.wechsel});
        // Released while its panel still exists, and so that the next pass shows a new list.
        ferolt::offers::AngeboteListeFreigeben();
    }
}

// A private customer's quote made into an order and a delivery note in its editor: the delivery
// note is addressed to the customer by name, so its tab names him and it saves without a question.
TEST_F(ListenUmwandlung, APrivateCustomersDeliveryNoteMadeFromHisQuoteKeepsHisName)
{
    // This quote is picked by its number because the names expected below belong to its customer.
    const int angebot = wert(QStringLiteral("select ID from MOV_OFFERS where OFFERNO = 'AN-10002'")).toInt();
    ASSERT_GT(angebot, 0);
    // Makes sure the demo data still fits the test; for a company the name fields would be filled
    // differently.
    ASSERT_EQ(wert(QStringLiteral("select c.CONTACTKIND from MOV_OFFERS o join BAS_CONTACTS c on c.ID = o.CONTACTID where o.ID = %1").arg(angebot)).toInt(), 1)
        << "a private person";
    ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(0, angebot));
    w.show();
    QPushButton *umwandeln = nullptr;
    // The button is found by its caption, as a user finds it.
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Angebot umwandeln in..."))
            umwandeln = b;
    ASSERT_NE(umwandeln, nullptr);
    testsupport::ModalSteps schritte;
    bool optionen = false;
    schritte.add([&](QDialog *d) {
        auto *o = qobject_cast<TFO_TeilSammelVorgangOptionen01 *>(d);
        ASSERT_NE(o, nullptr);
        optionen = true;
        // Two targets are checked in the same dialog, so the order and the delivery note come from
        // one conversion.
        for (QCheckBox *c : o->CheckBoxZiel)
            if (c && c->isVisible() && c->isEnabled() && (c->text() == QStringLiteral("Auftrag") || c->text() == QStringLiteral("Lieferschein"))
                && !c->isChecked()) {
                c->setFocus();
                taste(o, Qt::Key_Space);
            }
        taste(o, Qt::Key_F10);
        if (o->isVisible())
            o->ActionAbbrechen->trigger();
    });
    // Returns when the options dialog is closed; the documents made are then open in this same
    // window.
    umwandeln->click();
    ASSERT_TRUE(optionen);
    // Kind 2 is the delivery note. The registry is null if none was opened, so it is checked
    // before use.
    const ferolt::processing::TVorgangsVerarbeitung *r = w.registryIfAny(2);
    ASSERT_NE(r, nullptr) << "a delivery note was opened";
    ASSERT_EQ(r->AnzahlVorgaenge(), 1);
    auto *f = dynamic_cast<DocumentEditingFrameBase *>(r->moduleAt(0)->Frame());
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Partner()->cxDBTextEditNachname->text(), QStringLiteral("Weber"));
    EXPECT_EQ(f->Partner()->cxDBTextEditVorname->text(), QStringLiteral("Klara"));
    QStringList reiter;
    for (int i = 0; i < w.findChild<QTabWidget *>()->count(); ++i)
        reiter << w.findChild<QTabWidget *>()->tabText(i);
    // The tab's caption is built from the customer's name, so a lost name would show here too.
    EXPECT_TRUE(reiter.contains(QStringLiteral("LS (Weber)"))) << reiter.join(u'|').toStdString();
    // The ID is read before saving, as the window closes then and its data with it.
    const int lieferschein = r->moduleAt(0)->KopfDaten()->field(QStringLiteral("ID")).asInteger();
    // Forgets the dialogs asked for so far, so that the requests examined below come from saving
    // alone.
    firma->dialoge.clear();
    w.ButtonSpeichern->click();
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
    // Any request means saving asked something; its text is printed with the failure.
    for (const ferolt::ui::DialogRequest &d : firma->dialoge.requests())
        ADD_FAILURE() << "asked: " << d.text.toStdString();
    // Checks the stored row itself: the last name belongs in NAME1 and the first name in NAME2.
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from MOV_DELIVERIES where ID = %1").arg(lieferschein)).toString(), QStringLiteral("Weber"));
    EXPECT_EQ(wert(QStringLiteral("select NAME2 from MOV_DELIVERIES where ID = %1").arg(lieferschein)).toString(), QStringLiteral("Klara"));
}

} // namespace
