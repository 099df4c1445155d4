// The credit-note editing frame on real widgets: its pages and the head they show, the edit
// state of an output or read-only credit note, the payments page through the payments hook and
// the state it reports, and the head columns credit notes do not have.
#include "KopfSeiten.h"
#include "GutschriftsFixture.h"
#include "GesperrtePositionen.h"
#include "documents/editors/PickListController.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "ModalSteps.h"

#include "02_Bewegungsdaten/05_Gutschriften/uFO_GutschriftNeuBearbeiten01.h"
#include "02_Bewegungsdaten/05_Gutschriften/uFR_GutschriftNeuBearbeitenFrame01.h"
#include "platform/ui/BalloonHint.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "documents/editors/PositionsBereich.h"
#include "documents/editors/PositionActions.h"
#include "documents/editors/PositionsGrid.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/PositionDragDrop.h"
#include "platform/ui/PickListWidgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QTextEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTest>
#include <QVBoxLayout>

namespace {

class GutschriftsFrame : public GutschriftenImFrame
{
protected:
    // Takes the objects down in the reverse order of their use: first the documents of every
    // registry, then the host widget that was passed as their parent, then the hooks, and the base
    // fixture last.
    void TearDown() override
    {
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        host.reset();
        // The hooks sit behind a global accessor and their lambdas capture this fixture. Left
        // installed, they would be called with a dangling pointer by the next test that shows a
        // payments page, and StoredCreditNoteShowsItsHeadWithoutDeliveryFields would find a tab it
        // expects to be absent.
        ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameErzeugen = nullptr;
        ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameAktualisieren = nullptr;
        GutschriftenImFrame::TearDown();
    }
    // A payments page that records how it was made and how often it was refreshed.
    void fakeSeite()
    {
        auto &h = ferolt::documents::paymentEditorHooks();
        // Runs when the frame builds its payments page. Each argument is copied into a member so
        // the test can compare it with the opened document, and the status callback is kept so the
        // test can later play the part of the page.
        h.ZahlungenZuVorgangFrameErzeugen = [this](db::FbTransaction *t, QWidget *parent, std::int32_t id, TVorgangsArt art, bool nurLesen,
                                         std::function<void(std::uint8_t)> zustand) -> QWidget * {
            seitenTransaktion = t;
            seitenID = id;
            seitenArt = art;
            seiteNurLesen = nurLesen;
            // Moved out of the parameter and kept beyond this call; until a page has been made
            // meldeZustand is empty, and calling it would throw std::bad_function_call.
            meldeZustand = std::move(zustand);
            // The page reads the head from the database: its pending edits must be posted.
            seiteSahName = wert(QStringLiteral("select NAME1 from MOV_CREDITS where ID = %1").arg(id)).toString();
            // The label is given the parent it was called with, so Qt deletes it together with the
            // tab and the fixture need not own it.
            return new QLabel(QStringLiteral("Zahlungen"), parent);
        };
        h.ZahlungenZuVorgangFrameAktualisieren = [this](QWidget *) { ++aktualisiert; };
    }
    // Opens a stored credit note in the host and hands back its frame. The result is null when
    // editDocument reports a negative value or when the frame is of another class, so callers
    // assert on it before use. The frame belongs to the document and is gone once the registry
    // releases its modules.
    TFR_GutschriftNeuBearbeitenFrame01 *frameOeffnen(int id)
    {
        TVorgangsVerarbeitung &r = registry();
        if (r.editDocument(trans.get(), id, host.get(), 1, false, false) < 0)
            return nullptr;
        return dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(modul(r)->Frame());
    }
    QStringList seiten(const QTabWidget &t) const
    {
        QStringList s;
        for (int i = 0; i < t.count(); ++i)
            s << t.tabText(i);
        return s;
    }
    // Asks the form layout about the whole row, so the answer does not depend on whether the page
    // is in front. The widget must have a parent. A widget whose parent has no form layout also
    // gives false, which is why the first test checks a row that has to be visible as well as
    // those that must not be.
    bool zeileSichtbar(QWidget *w) const
    {
        auto *form = qobject_cast<QFormLayout *>(w->parentWidget()->layout());
        return form && form->isRowVisible(w);
    }

    db::FbTransaction *seitenTransaktion = nullptr;
    int seitenID = 0, aktualisiert = 0;
    // -1 is no document kind the tests use, so a comparison with kind 4 can succeed only after the
    // hook has run.
    TVorgangsArt seitenArt = -1;
    bool seiteNurLesen = false;
    QString seiteSahName;
    std::function<void(std::uint8_t)> meldeZustand;
};

} // namespace

TEST_F(GutschriftsFrame, StoredCreditNoteShowsItsHeadWithoutDeliveryFields)
{
    gutschrift(5, QStringLiteral("GU-5"), 2, 20);
    // Written before the frame is opened, because the tab captions and the category are read from
    // the stored row. The filled NOTES column is what turns "Anmerkungen" into "Anmerkungen (1)";
    // the credit notes of the next test have no notes and show the plain caption.
    sql("update MOV_CREDITS set CREDIT_CATEGORY = 2, NOTES = 'Rückgabe' where ID = 5");
    TFR_GutschriftNeuBearbeitenFrame01 *f = frameOeffnen(5);
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->objectName().contains(QLatin1String("GutschriftNeuBearbeitenFrame")));
    EXPECT_EQ(seiten(*f->AdvOfficePager1()), (QStringList{"Adresse", "Einstellungen", "Individ. Felder", "Textbausteine", "Anmerkungen (1)"}))
        << "no payments page without the payments library";
    EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), QStringLiteral("GU-5"));
    EXPECT_EQ(f->Kopffelder()->cxDBDateEditDatum->date(), QDate(2026, 3, 1));
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxKategorie->currentText(), QStringLiteral("Preisnachlass"));
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition->value().toInt(), int(Offen));
    // The two name fields are joined, so the check holds whether the stored name is shown as the
    // contact or as the surname.
    const QString name = f->Partner()->cxDBTextEditKontaktname->text() + f->Partner()->cxDBTextEditNachname->text();
    EXPECT_TRUE(name.contains(QStringLiteral("Kunde")));
    // The head has no delivery condition, delivery date, state or automatic state switch.
    for (QWidget *w : {static_cast<QWidget *>(f->Kopffelder()->cxDBImageComboBoxStdLieferkondition),
                       static_cast<QWidget *>(f->Kopffelder()->cxDBDateEditLieferdatum),
                       static_cast<QWidget *>(f->Kopffelder()->cxDBImageComboBoxStatus),
                       static_cast<QWidget *>(f->Kopffelder()->cxDBCheckBoxAlwaysValid)})
        EXPECT_FALSE(zeileSichtbar(w)) << w->objectName().toStdString();
    EXPECT_TRUE(zeileSichtbar(f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition));
    // The page is brought to the front before Texte() is used, here and in the next test.
    kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
    // The fourth text tab is hidden, yet its editor exists and can be filled by code. The lines
    // below do just that to show that such text causes no error when the edits are taken over.
    EXPECT_FALSE(f->Texte()->RzPageControlTextbausteine->isTabVisible(3));
    ASSERT_TRUE(f->Positionen);
    EXPECT_FALSE(f->Positionen->grid().readOnly());

    // Typing into the texts and saving writes nothing the head lacks.
    f->Texte()->Editoren[0]->setPlainText(QStringLiteral("Wir schreiben Ihnen gut:"));
    f->Texte()->Editoren[3]->setPlainText(QStringLiteral("nie gezeigt"));
    // By the time this returns, text set in the first editor must have reached the head; the
    // following check reads it from the data set and not from the editor.
    EXPECT_NO_THROW(f->EditValueChangedEventsEntfernen());
    EXPECT_FALSE(f->Modul().KopfDaten()->field(QStringLiteral("LEADIN_TEXT_L01")).isNull());
}

// Runs the same checks over three states of a credit note, and each case starts from fresh
// registries and locks.
TEST_F(GutschriftsFrame, EditStateOfOutputAndReadOnlyCreditNotes)
{
    fakeSeite();
    // The last argument, -1, marks this credit note as output; the other two leave it at its
    // default.
    gutschrift(6, QStringLiteral("GU-6"), 1, 10, Offen, -1);
    gutschrift(7, QStringLiteral("GU-7"), 1, 10);
    gutschrift(8, QStringLiteral("GU-8"), 1, 10);

    struct Fall
    {
        int id;
        bool gesperrtAnderswo;
        bool bearbeitbar, zahlungenBenutzbar;
    };
    // Read as id, locked elsewhere, editable, payments usable. Credit note 7 is open in every
    // respect. 6 was output: its fields are fixed, but payments can still be entered. 8 is held by
    // another workstation, so its payments tab is closed too.
    const Fall faelle[] = {{7, false, true, true}, {6, false, false, true}, {8, true, false, false}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.id);
        if (c.gesperrtAnderswo) {
            // Both steps come before the opening: the lock is what raises the question, and the
            // answer has to be waiting in the queue when the dialog is requested.
            sperrenAnderswo(c.id);
            dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
        }
        TFR_GutschriftNeuBearbeitenFrame01 *f = frameOeffnen(c.id);
        ASSERT_TRUE(f);
        auto &t = *f->AdvOfficePager1();
        EXPECT_EQ(seiten(t), (QStringList{"Adresse", "Einstellungen", "Zahlungen", "Individ. Felder", "Textbausteine", "Anmerkungen"}));
        // An output credit note keeps its pages readable, their controls disabled; one opened
        // read-only closes them.
        EXPECT_EQ(t.isTabEnabled(t.indexOf(f->Partner())), !c.gesperrtAnderswo);
        // Two different switches are tested. Tab enabling follows only the lock, so credit note 6
        // keeps its tabs open, while the page widgets follow editability, so the same credit note
        // has them disabled.
        EXPECT_EQ(t.isTabEnabled(t.indexOf(f->Kopffelder())), !c.gesperrtAnderswo);
        EXPECT_EQ(t.isTabEnabled(kopfSeitenTab(*f, QStringLiteral("Individ. Felder"))), !c.gesperrtAnderswo);
        EXPECT_EQ(f->Partner()->isEnabled(), c.bearbeitbar);
        EXPECT_EQ(f->Kopffelder()->isEnabled(), c.bearbeitbar);
        EXPECT_EQ(t.isTabEnabled(t.indexOf(f->ZahlungenTab)), c.zahlungenBenutzbar);
        kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
        EXPECT_EQ(f->Texte()->Editoren[0]->isReadOnly(), !c.bearbeitbar);
        EXPECT_EQ(f->Positionen->grid().readOnly(), !c.bearbeitbar);
        // Only the output credit note is locked by its output; the grid says so.
        if (c.id == 6)
            erwarteGesperrtePositionen(*f->Positionen, QStringLiteral("Diese Gutschrift ist seit ihrer Ausgabe gesperrt; ihre Positionen "
                                                                      "können nicht mehr geändert werden."));
        else
            EXPECT_TRUE(f->Positionen->grid().gridControl()->body()->toolTip().isEmpty());
        // Ends the case completely: the documents are released first, then the lock object of the
        // other workstation, and then the connection that lock object was built on. Resetting
        // zweite before andere would leave the lock object with a dead connection.
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        andere.reset();
        zweite.reset();
    }
}

// Follows one frame through the life of its payments page: absent at first, made on the first
// visit, refreshed on the second, and finally reporting states back into the head.
TEST_F(GutschriftsFrame, PaymentsPageIsMadeWhenShownAndItsStateReachesTheHead)
{
    fakeSeite();
    gutschrift(9, QStringLiteral("GU-9"), 1, 10);
    TFR_GutschriftNeuBearbeitenFrame01 *f = frameOeffnen(9);
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->ZahlungenSeite) << "made when first shown";
    db::DataSet &k = *f->Modul().KopfDaten();
    // The edit is deliberately left unposted. The switch to the payments tab has to post it,
    // because the hook selects NAME1 by SQL while the page is being made and would otherwise
    // record the old name.
    k.edit();
    k.field(QStringLiteral("NAME1")).setString(QStringLiteral("Neuer Name"));
    f->AdvOfficePager1()->setCurrentWidget(f->ZahlungenTab);
    ASSERT_TRUE(f->ZahlungenSeite);
    EXPECT_EQ(f->ZahlungenSeite->parentWidget(), f->ZahlungenTab);
    EXPECT_EQ(seitenID, 9);
    EXPECT_EQ(seitenArt, TVorgangsArt(4));
    // The page must work in the document's own transaction; in another one it might not see the
    // head that was just posted.
    EXPECT_EQ(seitenTransaktion, f->Modul().ZuVerwendendeTransaktion);
    EXPECT_FALSE(seiteNurLesen);
    EXPECT_EQ(seiteSahName, QStringLiteral("Neuer Name")) << "the head is posted before the page reads it";
    // Leaving the tab and coming back triggers the second show. The first show counted nothing, so
    // exactly one refresh proves that the page was reused.
    f->AdvOfficePager1()->setCurrentWidget(f->Kopffelder());
    f->AdvOfficePager1()->setCurrentWidget(f->ZahlungenTab);
    EXPECT_EQ(aktualisiert, 1) << "shown again: refreshed, not made twice";

    // The reported state, under an open and under a paid condition.
    struct Fall
    {
        int kondition;
        std::uint8_t status;
        int ignorieren;
    };
    // IGNORE_SET_AS_PAYED becomes -1 only for the bank condition below status 30. For example,
    // Bank with 20 gives -1 and Bank with 30 gives 0 again, whereas Offen with 20 gives 0. The
    // order matters: the last case also shows that a flag set by the case before it is cleared.
    const Fall faelle[] = {{Offen, 20, 0}, {Offen, 30, 0}, {Bank, 10, -1}, {Bank, 20, -1}, {Bank, 30, 0}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(testing::Message() << c.kondition << "/" << int(c.status));
        // A reported state may leave the head in edit mode or not, so edit mode is entered only
        // when needed before the next condition is set.
        if (!k.isEditing())
            k.edit();
        k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(c.kondition);
        k.post();
        ASSERT_TRUE(meldeZustand);
        // Calls the function the frame passed to the hook, just as a real payments page would
        // after a booking. The frame then reads the condition already posted in the head to decide
        // on the flag.
        meldeZustand(c.status);
        EXPECT_EQ(k.field(QStringLiteral("PAYMENT_STATE")).asInteger(), int(c.status));
        EXPECT_EQ(k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).asInteger(), c.ignorieren);
    }
}

// Takes over a customer whose record carries a delivery setting that has no column in the
// credit-note head. The transfer must skip it without throwing and still fill in the name.
TEST_F(GutschriftsFrame, NewCreditNoteTakesACustomerWithOwnDeliveryTerms)
{
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.newDocument(trans.get(), {}, host.get(), true), 0);
    auto *f = dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(modul(r)->Frame());
    ASSERT_TRUE(f);
    EXPECT_EQ(f->Kopffelder()->cxDBImageComboBoxKategorie->currentText(), QStringLiteral("Preisnachlass")) << "the default category";
    TKunde kunde;
    kunde.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("Lieferkunde");
    kunde.VomStandardAbweichendeLieferbedingungenVerwenden = true;
    kunde.VomStandardAbweichendeZahlungsbedingungenVerwenden = true;
    // Credit notes have no delivery condition: the customer's is not taken, his payment terms are.
    EXPECT_NO_THROW(f->KundenDatenUebernehmen(K, kunde, false));
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("NAME1")).asString(), QStringLiteral("Lieferkunde"));
    // findField() is used because it gives null for a column that does not exist, which is the
    // expected result here.
    EXPECT_FALSE(f->Modul().KopfDaten()->findField(QStringLiteral("DELIVERY_CONDITIONID")));
}

// Checks the messages twice: first by passing result codes straight to the reporting function,
// then by failing real saves in the window, where the code comes from the document itself.
TEST_F(GutschriftsFrame, WindowTellsWhyACreditNoteWasNotSaved)
{
    using ferolt::creditnotes::GutschriftSpeichernFehlerMelden;
    gutschrift(11, QStringLiteral("GU-11"), 1, 10);
    TFR_GutschriftNeuBearbeitenFrameDM *m = oeffnen(11);
    ASSERT_TRUE(m);
    // The reason follows the module's code; a post failure (-8) was already told.
    struct Fall
    {
        std::int8_t code;
        QString text;
    };
    // An empty text means that no dialog may appear. The second entry, code -4, is used again
    // below as the message expected from the window.
    const Fall faelle[] = {
        {-3, QStringLiteral("Diese Gutschrift enthält nur leere Positionen. Damit eine Gutschrift abgespeichert werden kann, muss "
                            "mindestens eine Position gefüllt sein.")},
        {-4, QStringLiteral("Für diese Gutschrift wurde kein Kunde angegeben. Bitte geben Sie mindestens den Nachnamen des Empfängers ein.")},
        {-6, QStringLiteral("Der Gesamtbetrag dieser Gutschrift ist negativ. Es können keine negativen Gutschriften gespeichert werden.")},
        {-8, QString()},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(int(c.code));
        // Emptied for each case, so that the count of one below covers this code alone.
        dialoge->clear();
        GutschriftSpeichernFehlerMelden(*m, c.code);
        if (c.text.isEmpty()) {
            EXPECT_TRUE(dialoge->requests().isEmpty());
        } else {
            ASSERT_EQ(dialoge->requests().size(), 1);
            EXPECT_EQ(dialoge->last().text, c.text);
        }
    }
    // The window is about to open the same credit note, so the copy held here is let go first. The
    // pointer m must not be used after this.
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
    registries.clear();

    // In the window: a nameless credit note keeps the window open with its message; without a
    // condition the condition field is shown.
    ferolt::creditnotes::GutschriftEintraegeInstallieren();
    // The name is blanked in the database before the window is made. The window lives in a block
    // of its own, so it is gone before the row is changed again for the next case.
    sql("update MOV_CREDITS set NAME1 = '' where ID = 11");
    {
        ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 11));
        dialoge->clear();
        EXPECT_FALSE(w.AlleSpeichern());
        ASSERT_FALSE(dialoge->requests().isEmpty());
        EXPECT_EQ(dialoge->last().text, faelle[1].text);
        EXPECT_EQ(w.tabs()->tabText(w.tabs()->currentIndex()), QStringLiteral("GU ..."));
        w.AlleAbbrechen();
    }
    // The name is put back, so that the missing payment condition is the only thing left to stop
    // the save.
    sql("update MOV_CREDITS set NAME1 = 'Kunde', PAYMENT_CONDITIONID = 0 where ID = 11");
    {
        ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01 w(trans.get());
        ASSERT_TRUE(w.VorgangBearbeitenOeffnen(4, 11));
        auto *f = dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(w.modulVonTab(w.dokumentTab(0))->Frame());
        ASSERT_TRUE(f);
        // Starts on the address page on purpose: finding the head fields in front afterwards then
        // proves that the failed save switched pages.
        f->AdvOfficePager1()->setCurrentWidget(f->Partner());
        dialoge->clear();
        EXPECT_FALSE(w.AlleSpeichern());
        EXPECT_TRUE(dialoge->requests().isEmpty());
        EXPECT_EQ(f->AdvOfficePager1()->currentWidget(), f->Kopffelder());
        EXPECT_TRUE(f->findChild<ferolt::ui::BalloonHint *>(QStringLiteral("JvBalloonHintInfo")));
        w.AlleAbbrechen();
    }
}

// Changes the payment condition to Fragen under five circumstances and compares the head, the
// stored payment row and the dialog. Only credit note 21 has a payment, booked through position
// 521; 22 has none and must change without a question.
TEST_F(GutschriftsFrame, AnotherPaymentConditionAsksBeforeTheBookedPaymentIsRemoved)
{
    gutschrift(21, QStringLiteral("GU-21"), 1, 107.10);
    gutschrift(22, QStringLiteral("GU-22"), 1, 107.10);
    sql("insert into MOV_PAYMENTS (ID, PAYMENT_TYPE, BANKING_ACCOUNTID, AMOUNT_LC, AMOUNT_FC, PAYMENT_DATE) "
        "values (521, 2, 10, 50, 50, '2026-03-02 10:00:00')");
    sql("insert into MOV_PAYMENT_POSITIONS (ID, PAYMENTID, AMOUNT_TYPE, AMOUNT, INVOICEID, CREDITID) values (521, 521, 8, 50, 0, 21)");
    QStringList verweigert;
    auto rechte = gridAktionsDienste().rechtErteilt;
    // Captures verweigert by reference, so assigning a new list in the loop changes the rights for
    // that case without installing the function again. The service is global, so the saved
    // function is put back at the end, before verweigert goes out of scope.
    gridAktionsDienste().rechtErteilt = [&](const QString &r) { return !verweigert.contains(r); };
    // antwort is the button queued for the question, with 0 for cases in which none is expected.
    // kondition and zeilen are the condition in the head and the number of payment rows after the
    // attempt.
    struct Fall
    {
        const char *name;
        int id, antwort;
        bool ohneRecht, anderswo;
        int kondition, zeilen; // afterwards
        QString meldung;       // the last dialog's text, empty: none
    };
    const QString frage = QStringLiteral("Zu dieser Gutschrift gibt es bereits eine Zahlung. Wenn Sie diese Zahlungsart auswählen wird die "
                                         "Zahlung gelöscht.\n\r\n\rWollen Sie diese Zahlungsart wirklich auswählen?");
    // The case answered with Yes stands last because it deletes payment 521. The three cases
    // before it need that payment and leave it in place, with one row still counted after each.
    const std::vector<Fall> faelle = {
        {"no payment: changed silently", 22, 0, false, false, Fragen, 0, {}},
        {"No sets back", 21, ferolt::ui::ButtonNo, false, false, Offen, 1, frage},
        {"held elsewhere", 21, 0, false, true, Offen, 1,
         QStringLiteral("Die Zahlungsart kann nicht geändert werden, da eine der Zahlungen zu dieser Gutschrift durch einen anderen "
                        "Benutzer gesperrt ist.")},
        {"without the right", 21, 0, true, false, Offen, 1, QStringLiteral("rechte")},
        {"Yes removes the payment", 21, ferolt::ui::ButtonYes, false, false, Fragen, 0, frage},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.name);
        verweigert = c.ohneRecht ? QStringList{QStringLiteral("xZahlungen_Loeschen")} : QStringList{};
        if (c.anderswo) {
            // A second connection plays the other user. The lock is taken on the payment position
            // 521 and not on the credit note, so the credit note itself still opens for editing; 0
            // means the lock was obtained.
            zweite = std::make_unique<db::FbConnection>();
            zweite->attach(datenbank.params());
            andere = std::make_unique<TBenutzerDatensatzSperrung>(zweite.get());
            ASSERT_EQ(andere->IstDatensatzInBearbeitung(nullptr, 521, QStringLiteral("MOV_PAYMENT_POSITIONS"), false, false), 0);
        }
        auto *f = frameOeffnen(c.id);
        ASSERT_TRUE(f);
        db::DataSet &k = *f->Modul().KopfDaten();
        k.edit();
        // Given a value other than 10, so that the reset which goes with removing the payment can
        // be told apart from a state that was left alone.
        k.field(QStringLiteral("PAYMENT_STATE")).setInteger(20);
        dialoge->clear();
        if (c.antwort)
            dialoge->queue(c.antwort);
        auto *box = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition;
        // Setting the value and running the handler are two steps here: the box takes the new
        // choice first, then handle() does what follows a choice made by the user, including the
        // question and the way back.
        ASSERT_TRUE(box->setValue(int(Fragen)));
        f->Listen()->handle(box);
        EXPECT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), c.kondition);
        EXPECT_EQ(anzahl(QStringLiteral("MOV_PAYMENT_POSITIONS"), QStringLiteral("CREDITID = %1").arg(c.id)), c.zeilen);
        // For credit note 21 the state falls to 10 only when the change went through and the
        // payment is gone; every refused attempt keeps the 20 set above. Credit note 22 had no
        // payment to remove, so its state is not compared.
        if (c.id == 21)
            EXPECT_EQ(k.field(QStringLiteral("PAYMENT_STATE")).asInteger(), c.kondition == Fragen ? 10 : 20);
        if (c.meldung.isEmpty()) {
            EXPECT_TRUE(dialoge->requests().isEmpty());
        } else {
            ASSERT_FALSE(dialoge->requests().isEmpty());
            // "rechte" is a marker in the table and not the full message: for it, the dialog only
            // has to contain the word "Rechte".
            if (c.meldung == QLatin1String("rechte"))
                EXPECT_TRUE(dialoge->last().text.contains(QStringLiteral("Rechte"))) << dialoge->last().text.toStdString();
            else
                EXPECT_EQ(dialoge->last().text, c.meldung);
        }
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        andere.reset();
        zweite.reset();
    }
    gridAktionsDienste().rechtErteilt = rechte;
}

// Applies one text block several times to a new credit note. The result is 0 when the texts were
// written, 1 when the user declined, and -1 when the block does not exist.
TEST_F(GutschriftsFrame, ATextBlockWritesTheTickedLanguagesAndAsksBeforeOverwritingGerman)
{
    sql("insert into SUP_TEXT_TEMPLATES (ID, LEADIN_TEXT_L01, LEADOUT_TEXT_L01, LEADIN_TEXT_L02, LEADOUT_TEXT_L02, LEADIN_TEXT_L03) "
        "values (5, 'Hallo', 'Tschüss', 'Hello', 'Bye', 'Bonjour')");
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.newDocument(trans.get(), {}, host.get(), true), 0);
    auto *f = dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(modul(r)->Frame());
    ASSERT_TRUE(f);
    PositionDocumentModule &m = f->Modul();
    db::DataSet &k = *m.KopfDaten();
    // Both German texts are cleared, as a new credit note may already hold some; any leftover
    // would bring up the overwrite question in the first call.
    k.field(QStringLiteral("LEADIN_TEXT_L01")).clear();
    k.field(QStringLiteral("LEADOUT_TEXT_L01")).clear();
    TTextbausteinSprachAuswahl sprachen;
    sprachen.Deutsch = sprachen.Englisch = true;
    dialoge->clear();
    EXPECT_EQ(m.TextbausteinUebernehmen(5, sprachen), 0);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "nothing German to overwrite";
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L01")).asString(), QStringLiteral("Hallo"));
    EXPECT_EQ(k.field(QStringLiteral("LEADOUT_TEXT_L01")).asString(), QStringLiteral("Tschüss"));
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L02")).asString(), QStringLiteral("Hello"));
    EXPECT_EQ(k.field(QStringLiteral("LEADOUT_TEXT_L02")).asString(), QStringLiteral("Bye"));
    EXPECT_TRUE(k.field(QStringLiteral("LEADIN_TEXT_L03")).asString().isEmpty()) << "French was not ticked";

    // A German text of the user's own now stands in the head, so the next call must ask. English
    // is unticked and French ticked, which lets the later checks tell an untouched language
    // ("Hello" stays) from a newly written one ("Bonjour").
    k.field(QStringLiteral("LEADIN_TEXT_L01")).setString(QStringLiteral("Eigener Text"));
    sprachen.Englisch = false;
    sprachen.Franzoesisch = true;
    dialoge->queue(ferolt::ui::ButtonNo);
    // Declining applies to the whole block: French was empty and could have been filled without
    // loss, but it stays empty as well.
    EXPECT_EQ(m.TextbausteinUebernehmen(5, sprachen), 1);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Wenn Sie einen neuen Textbaustein auswählen wird der aktuelle Text überschrieben. "
                                                   "Soll der aktuelle Text überschrieben werden?"));
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L01")).asString(), QStringLiteral("Eigener Text"));
    EXPECT_TRUE(k.field(QStringLiteral("LEADIN_TEXT_L03")).asString().isEmpty());
    dialoge->queue(ferolt::ui::ButtonYes);
    EXPECT_EQ(m.TextbausteinUebernehmen(5, sprachen), 0);
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L01")).asString(), QStringLiteral("Hallo"));
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L03")).asString(), QStringLiteral("Bonjour"));
    EXPECT_EQ(k.field(QStringLiteral("LEADIN_TEXT_L02")).asString(), QStringLiteral("Hello")) << "an unticked language stays";
    // The German text is filled again, so an answer is kept ready in case the question comes
    // before the lookup of the block fails.
    dialoge->queue(ferolt::ui::ButtonYes);
    EXPECT_EQ(m.TextbausteinUebernehmen(99, sprachen), -1) << "no such block";
}

// Transfers the same customer twice, first as exempt from VAT and then without exemption, so that
// the discount question can be seen apart from the exemption message.
TEST_F(GutschriftsFrame, AnExemptCustomerIsToldAndADifferentDiscountIsAsked)
{
    sql("insert into SUP_VAT_EXEMPTION_REASONS (ID, LABEL_L01) values (3, 'Ausfuhr')");
    // Loaded again after the insert, so that the new reason's label "Ausfuhr" is available for the
    // message.
    sitzungLaden();
    TVorgangsVerarbeitung &r = registry();
    ASSERT_EQ(r.newDocument(trans.get(), {}, host.get(), true), 0);
    auto *f = dynamic_cast<TFR_GutschriftNeuBearbeitenFrame01 *>(modul(r)->Frame());
    ASSERT_TRUE(f);
    TKunde kunde;
    kunde.GemeinsameKontaktdaten.NachnameFirmenname = QStringLiteral("Export AG");
    kunde.UmsatzsteuerBefreiung_ID = 3;
    kunde.VoreingestellterRabatt = 4;
    dialoge->clear();
    f->KundenDatenUebernehmen(K, kunde, true);
    ASSERT_FALSE(dialoge->requests().isEmpty());
    // The first dialog is compared and not the last, since other questions may follow the
    // exemption message.
    EXPECT_EQ(dialoge->requests().first().text,
              QStringLiteral("Dieser Kunde ist umsatzsteuerbefreit (Ausfuhr). Alle Positionen werden zunächst mit einem MwSt.-Satz von 0% angelegt."));
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 3);
    sql("update BAS_CONTACTS set DISCOUNT = 9 where ID = 11");
    dialoge->clear();
    dialoge->queue(ferolt::ui::ButtonNo);
    // Without an exemption the message from the first transfer has no cause any more; the single
    // queued No is there for the discount question.
    kunde.UmsatzsteuerBefreiung_ID = 0;
    f->KundenDatenUebernehmen(K, kunde, true);
    bool gefragt = false;
    // Searches all requests, so the check does not depend on how many other dialogs came up or in
    // which order.
    for (const auto &d : dialoge->requests())
        gefragt = gefragt || d.text == QStringLiteral("Für diesen Kunden ist ein abweichender Rabatt hinterlegt. Soll dieser Rabatt für die "
                                                      "Positionen übernommen werden?");
    EXPECT_TRUE(gefragt) << "the credit note asks about the discount alone";
}

// Types one price into a row of a dollar credit note and follows it through to the stored row and
// the head totals. Each case uses its own credit note, numbered from 21.
TEST_F(GutschriftsFrame, TypedPricesOfADollarCreditNoteUseTheRowsOwnRateOnly)
{
    struct Fall
    {
        const char *name;
        int zeilenWaehrung;
        double zeilenKurs;
        const char *spalte;
        double eingabe;
        // The expected dollar net price and the discount left afterwards. With a quantity of 2,
        // the first case gives 100 * 1.10 = 110 and a total of 220, the second 100 * 1.2 = 120 and
        // 240, and the third keeps its 10 %, so 110 * 2 * 0.9 = 198.
        double nettoFC, rabatt;
    };
    // A row of the company currency goes at the head's 1.10; a row with a currency of its own
    // at its own rate; a dollar price is taken as it is and keeps the row's discount. A price typed
    // into the own-currency column clears the discount (the row kept its 10 % before).
    const Fall faelle[] = {
        {"own currency row", 0, 1.0, "PRICENET_LC", 100.0, 110.0, 0},
        {"row in its own currency", 2, 1.2, "PRICENET_LC", 100.0, 120.0, 0},
        {"dollar price typed", 0, 1.0, "PRICENET_FC", 110.0, 110.0, 10},
    };
    int id = 20;
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        ++id;
        gutschrift(id, QStringLiteral("GU-%1").arg(id), 2, 10);
        sql(QStringLiteral("update MOV_CREDITS set PRICEKIND = 1 where ID = %1").arg(id));
        // The row as another document brought it: with or without a currency of its own.
        sql(QStringLiteral("update MOV_CREDITS_POSITIONS set CURRENCY = %1, EXCHANGERATE = %2, DISCOUNT_PERCENTAGE = 10, "
                           "VATCODE = 1 where ID = %3")
                .arg(f.zeilenWaehrung)
                .arg(f.zeilenKurs)
                .arg(id));
        TFR_GutschriftNeuBearbeitenFrame01 *frame = frameOeffnen(id);
        ASSERT_TRUE(frame);
        // The credit note put into dollars in its head, at the dollar's 1.1.
        ferolt::ui::ImageComboBox *waehrung = frame->Preisleiste()->cxDBImageComboBoxWaehrungen;
        // The currency is chosen by typing, as a user would, so the box needs the focus first. The
        // two assertions after it make sure that the head really stands at currency 2 and rate 1.1
        // before any price is entered.
        waehrung->setFocus();
        QTest::keyClicks(waehrung, QStringLiteral("Dol"));
        QCoreApplication::processEvents();
        ASSERT_EQ(frame->Modul().KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger(), 2);
        ASSERT_DOUBLE_EQ(frame->Modul().KopfDaten()->field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.1);
        ferolt::editors::PositionsGrid &g = frame->Positionen->grid();
        // A dollar document shows the dollar prices; the euro column is the user's to show.
        g.view()->columnByName(QStringLiteral("PRICENET_LC"))->setVisible(true);
        ASSERT_TRUE(g.eingeben(0, QLatin1String(f.spalte), f.eingabe));
        // Reads the column from the database and not from the grid, so the checks also prove that
        // the entry was posted. The row carries the same ID as its credit note.
        const auto gespeichert = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from MOV_CREDITS_POSITIONS where ID = %2").arg(QLatin1String(spalte)).arg(id)).toDouble();
        };
        EXPECT_NEAR(gespeichert("PRICENET_FC"), f.nettoFC, 0.005);
        // The share of the price left after the discount: 1 for a cleared discount, 0.9 for the
        // kept 10 %.
        const double q = (100 - f.rabatt) / 100;
        EXPECT_NEAR(gespeichert("DISCOUNT_PERCENTAGE"), f.rabatt, 1e-9);
        EXPECT_NEAR(gespeichert("TOTALNET_REDUCED_FC"), f.nettoFC * 2 * q, 0.005);
        // The head's totals are those of the stored rows.
        db::DataSet &k = *frame->Modul().KopfDaten();
        ferolt::documents::TGesamtWerte w;
        // Works the totals out afresh from the stored rows, as a yardstick for what the frame
        // wrote into the head.
        ferolt::documents::ErmittleGutschriftsGesamtWerte(trans.get(), id, paNetto, k.field(QStringLiteral("CREDIT_DATE")).asDateTime(), w);
        EXPECT_NEAR(k.field(QStringLiteral("TOTALNET_FC")).asDouble(), w.GesamtBetragNettoFremd, 0.005);
        EXPECT_NEAR(k.field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble(), w.GesamtBetragReduziertBruttoEigen, 0.005);
        EXPECT_NEAR(w.GesamtBetragNettoFremd, f.nettoFC * 2 * q, 0.01);
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
    }
}

// Two frames are open at once, each with one row of the same product, so rows can be counted by
// product after each drag.
TEST_F(GutschriftsFrame, CreditNoteRowsMoveBetweenCreditNotesOnlyAndThePaymentsPageFollowsThePrices)
{
    fakeSeite();
    gutschrift(31, QStringLiteral("GU-31"), 1, 10);
    gutschrift(32, QStringLiteral("GU-32"), 1, 10);
    // Filled rows: a drop lands before them instead of into them.
    sql("update MOV_CREDITS_POSITIONS set PRODUCTNO = 'P-1', PRODUCT_DESCRIPTION_L01 = 'Beschreibung' where CREDITID in (31, 32)");
    TFR_GutschriftNeuBearbeitenFrame01 *a = frameOeffnen(31);
    TFR_GutschriftNeuBearbeitenFrame01 *b = frameOeffnen(32);
    ASSERT_TRUE(a && b);
    ferolt::editors::PositionActions &quelle = a->Positionen->aktionen();
    ferolt::editors::PositionActions &ziel = b->Positionen->aktionen();

    // Rows of another kind (a clipboard of an invoice over the same rows) are refused and stay.
    {
        // A clipboard of document kind 3 over the rows of credit note 31. Only the kind differs
        // from a permitted drag, so it alone can be the ground for refusal.
        TDBZwischenAblage fremd(trans.get(), a->Positionen->grid().gridControl(), TVorgangsArt(3), 99);
        fremd.TabellenStrukturUebernehmen(&a->Positionen->grid().positionen());
        PositionDragHost host;
        host.idColumn = a->Positionen->grid().view()->columnByName(QStringLiteral("ID"))->index();
        PositionDragDrop rechnung(fremd, host);
        a->Positionen->grid().view()->clearSelection();
        a->Positionen->grid().view()->selectRow(0, true);
        // The drag itself must start, otherwise the refusals below would prove nothing.
        ASSERT_TRUE(rechnung.beginDrag());
        EXPECT_FALSE(ziel.dragDrop().dragOver(0));
        EXPECT_EQ(ziel.dragDrop().markerRow(), -1) << "no drop line where no drop is taken";
        // Without a modifier this would be a move. Had it been accepted, the target would hold a
        // second row and the source would be emptied, which the two counts below rule out.
        EXPECT_EQ(ziel.dragDrop().drop(0, Qt::NoModifier), 0);
        // Ends the foreign drag before its objects leave the block. The target finds the running
        // drag without being handed its source, so one left open could get in the way of the next.
        rechnung.endDrag();
        EXPECT_EQ(anzahl(QStringLiteral("MOV_CREDITS_POSITIONS"), QStringLiteral("CREDITID = 32 and PRODUCTID = %1").arg(int(P))), 1);
        EXPECT_EQ(anzahl(QStringLiteral("MOV_CREDITS_POSITIONS"), QStringLiteral("ID = 31 and PRODUCTID = %1").arg(int(P))), 1);
    }
    // From another credit note: Ctrl copies, else the row moves and its source is emptied.
    for (const bool kopieren : {true, false}) {
        SCOPED_TRACE(kopieren ? "copy" : "move");
        a->Positionen->grid().view()->clearSelection();
        a->Positionen->grid().view()->selectRow(0, true);
        ASSERT_TRUE(quelle.dragDrop().beginDrag());
        EXPECT_TRUE(ziel.dragDrop().dragOver(1));
        EXPECT_EQ(ziel.dragDrop().markerRow(), 1);
        ziel.dragDrop().drop(0, kopieren ? Qt::ControlModifier : Qt::NoModifier);
        quelle.dragDrop().endDrag();
    }
    // One row of its own, one copied and one moved make three.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_CREDITS_POSITIONS"), QStringLiteral("CREDITID = 32 and PRODUCTID = %1").arg(int(P))), 3);
    // The source row still exists after the move but has lost its product: moving empties a row
    // and does not delete it.
    EXPECT_EQ(anzahl(QStringLiteral("MOV_CREDITS_POSITIONS"), QStringLiteral("ID = 31 and PRODUCTID is null")), 1);

    // A price change while "Zahlungen" is open refreshes the page.
    b->AdvOfficePager1()->setCurrentWidget(b->ZahlungenTab);
    ASSERT_TRUE(b->ZahlungenSeite);
    // Taken after the page is shown, so that only refreshes caused by the price count. The check
    // asks for more than before and not for exactly one, as a single entry may refresh the page
    // several times.
    const int vorher = aktualisiert;
    ASSERT_TRUE(b->Positionen->grid().eingeben(0, QStringLiteral("PRICENET_LC"), 25.0));
    EXPECT_GT(aktualisiert, vorher);
}
