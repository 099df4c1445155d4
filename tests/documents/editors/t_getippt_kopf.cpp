// The head of a typed document: its date, terms, customer, texts, actions and delivery date, typed
// and chosen by keys as a person does.

#include "GetipptFixture.h"

namespace {

using GetippteDaten = Getippt;

// The cases run one after another in the same invoice, so each starts from the date the case
// before left. After "15.03.2027" is taken, the refused "30.02.2028" must leave 15.03.2027 in
// place. The first case is repeated at the end, to show that a refusal still works after dates
// were accepted.
TEST_F(GetippteDaten, AnImpossibleDateIsRefusedAndTheDocumentKeepsItsDate)
{
    DocumentEditingFrameBase *f = neu(3);
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    QDateEdit *datum = f->Kopffelder()->cxDBDateEditDatum;
    // Focus moves as on a screen: the window is the active one.
    host->activateWindow();
    // The typed date is taken over when Tab moves the focus away. In an inactive window the focus
    // would not move as it does for a person, so the test waits here first.
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    struct Fall
    {
        const char *eingabe;
        QDate danach; // invalid: unchanged
        bool abgelehnt;
    };
    // Short forms count as well: "1.4.28" gives 01.04.2028 and "311227", without dots, gives
    // 31.12.2027. 2028 is a leap year, so its 29 February is accepted while its 30 February is
    // refused. Refused cases carry an invalid QDate, which is never compared.
    for (const Fall &c : {Fall{"31.02.2027", {}, true}, Fall{"15.03.2027", QDate(2027, 3, 15), false}, Fall{"30.02.2028", {}, true},
                          Fall{"1.4.28", QDate(2028, 4, 1), false}, Fall{"311227", QDate(2027, 12, 31), false}, Fall{"32.01.2027", {}, true},
                          Fall{"29.02.2028", QDate(2028, 2, 29), false}, Fall{"01.10.2026", QDate(2026, 10, 1), false},
                          Fall{"31.02.2027", {}, true}}) {
        SCOPED_TRACE(c.eingabe);
        // Read anew in each round, because an accepted case changes the date that a later refusal
        // has to keep.
        const QDate bisher = k.field(QStringLiteral("INVOICE_DATE")).asDate();
        // The recorded dialogs are not cleared between the rounds, so only the growth of their
        // number tells whether this entry raised a message.
        const int n = int(firma->dialoge.requests().size());
        datum->setFocus();
        // Selected as a person does: Ctrl+A over the date, then typed whole.
        QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(datum, QString::fromLatin1(c.eingabe));
        QTest::keyClick(datum, Qt::Key_Tab);
        // Compared before the events are processed: as soon as Tab has been handled, the field may
        // no longer show digits that the document did not take.
        EXPECT_EQ(datum->date(), k.field(QStringLiteral("INVOICE_DATE")).asDate()) << "the field shows the document's date";
        QCoreApplication::processEvents();
        EXPECT_EQ(k.field(QStringLiteral("INVOICE_DATE")).asDate(), c.abgelehnt ? bisher : c.danach);
        EXPECT_EQ(int(firma->dialoge.requests().size()), n + (c.abgelehnt ? 1 : 0));
        // EXPECT lets the test go on after a failure, so the count is tested again. Without a new
        // message, last() would give one from an earlier round or have none to give.
        if (c.abgelehnt && int(firma->dialoge.requests().size()) > n)
            EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("\"%1\" ist kein gültiges Datum.").arg(QLatin1String(c.eingabe)));
    }
}

// A date typed into a new invoice is a change of the document: closing its tab or the window by
// the close box asks whether to save it ("Abbrechen" discards without a question). The service
// date is a field of its own and keeps what it held.
TEST_F(GetippteDaten, ADateTypedIntoANewInvoiceIsAChangeAndLeavesTheServiceDate)
{
    DocumentEditingFrameBase *f = neu(3);
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    // Remembered before the invoice date is typed, as the value that both the data set and the
    // visible field must still show at the end.
    const QDate leistung = k.field(QStringLiteral("DELIVERY_DATE")).asDate();
    // The starting point has to be "unchanged"; otherwise the flag found set after typing would
    // prove nothing about the typed date.
    ASSERT_FALSE(f->Modul().DatenWurdenGeaendert) << "a new invoice as it opens";
    QDateEdit *datum = f->Kopffelder()->cxDBDateEditDatum;
    datum->setFocus();
    QTest::keyClick(datum, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(datum, QStringLiteral("15.03.2027"));
    QTest::keyClick(datum, Qt::Key_Tab);
    QCoreApplication::processEvents();
    ASSERT_EQ(k.field(QStringLiteral("INVOICE_DATE")).asDate(), QDate(2027, 3, 15));
    EXPECT_TRUE(f->Modul().DatenWurdenGeaendert);
    EXPECT_EQ(k.field(QStringLiteral("DELIVERY_DATE")).asDate(), leistung);
    EXPECT_EQ(f->Kopffelder()->cxDBDateEditLieferdatum->date(), leistung);
}

} // namespace

using GetippteZahlungsbedingung = Getippt;

// Debtor terms of 30 days, 2,5 % cash discount within 10 days and the first dunning level after 14
// days, as the terms dialog stores them: a net invoice typed for K-10001 on 15.03.2024 with one
// position of 333,33 holds the discount and its totals, the open-items procedure gives its due and
// discount dates and the dunning wizard its first-dunning date.
TEST_F(GetippteZahlungsbedingung, TheTermsGiveANetInvoiceItsDiscountDueDateAndFirstDunningDate)
{
    // Runs a statement in a transaction of its own and commits it at once, so other transactions
    // can see the result. A rollback of the test's transaction does not undo it, which is why the
    // inserted row has to be deleted explicitly below.
    const auto festschreiben = [](const QString &s) {
        db::FbTransaction t(&firma->dm->IB_ConnectionMain);
        t.start();
        db::FbQuery q(&firma->dm->IB_ConnectionMain, &t);
        q.sql() << s;
        q.execute();
        t.commit();
    };
    // DEFAULT_FOR_INVOICES is 0, so these terms are not marked as the default and the test has to
    // choose them in the head itself.
    festschreiben(QStringLiteral("insert into SUP_PAYMENT_CONDITIONS (ID, LABEL_L01, CATEGORY, PAYDAYS, CASHDISCOUNT_PERC, CASHDISCOUNT_DAYS, "
                                 "DAYS_DUNNING1, DUNNING_INACTIVE, SET_AS_PAYED, BANKING_ACCOUNT_TYPE, DEFAULT_FOR_INVOICES) "
                                 "values (90, '30 Tage, 2,5 % in 10 Tagen', 1, 30, 2.5, 10, 14, 0, 0, 1, 0)"));
    // The lookups are loaded again after the insert and before the invoice opens, so that the
    // terms' combo box can offer the new ID 90.
    ferolt::lookups::loadSessionData(*Global());
    TGrundEinstellungen &ge = *Global()->glKonfiguration->GrundEinstellungen();
    // Declared ahead of the guard below, whose lambda captures by reference: locals are destroyed
    // in reverse order, so this value still exists when the guard puts it back.
    const TPreisArt preisArt = ge.PreisArtVorgang;
    ge.PreisArtVorgang = paNetto;
    // The destructor does the clean-up on every way out of the test, including the early return of
    // a failed ASSERT. Otherwise the net price setting and the row 90 would stay behind for later
    // tests.
    struct Zuruecksetzen
    {
        std::function<void()> f;
        ~Zuruecksetzen() { f(); }
    } zurueck{[&] {
        ge.PreisArtVorgang = preisArt;
        // The row is deleted before the lookups are loaded again; the other way round they would
        // go on holding terms that no longer exist.
        festschreiben(QStringLiteral("delete from SUP_PAYMENT_CONDITIONS where ID = 90"));
        ferolt::lookups::loadSessionData(*Global());
    }};

    DocumentEditingFrameBase *f = neu(3);
    ASSERT_NE(f, nullptr);
    db::DataSet &k = *f->Modul().KopfDaten();
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
    nummer->setFocus();
    QTest::keyClicks(nummer, QStringLiteral("K-10001"));
    QTest::keyClick(nummer, Qt::Key_Return);
    QDateEdit *datum = f->Kopffelder()->cxDBDateEditDatum;
    datum->setFocus();
    datum->selectAll();
    QTest::keyClicks(datum, QStringLiteral("15.03.2024"));
    QTest::keyClick(datum, Qt::Key_Tab);
    ASSERT_EQ(k.field(QStringLiteral("INVOICE_DATE")).asDate(), QDate(2024, 3, 15));
    auto *box = f->Kopffelder()->cxDBImageComboBoxStdZahlungskondition;
    // The value is set in code and not by keys, so the box is handed to the frame's handler
    // explicitly. The check of PAYMENT_CONDITIONID then confirms that the choice reached the head.
    ASSERT_TRUE(box->setValue(90));
    f->Listen()->handle(box);
    ASSERT_EQ(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), 90);

    ferolt::editors::PositionsGrid *g = grid(f);
    ASSERT_NE(g, nullptr);
    // The price is typed last, after the product and the amount, so that 333,33 is what the
    // position ends up with, whatever price the product brings along.
    zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
    zelleTippen(*g, 0, "AMOUNT", QStringLiteral("1"));
    zelleTippen(*g, 0, "PRICENET_LC", QStringLiteral("333,33"));
    std::int8_t code = 0;
    // -1 is the result of a save that went through; code serves only to explain a failure.
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << "code " << int(code);
    const int id = k.field(QStringLiteral("ID")).asInteger();
    // Reads the column from the stored invoice and not from the open data set, so the checks below
    // see what the save really wrote.
    const auto kopf = [&](const char *spalte) { return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(spalte)).arg(id)); };
    EXPECT_EQ(kopf("PRICEKIND").toInt(), 1);
    EXPECT_EQ(kopf("PAYDAYS").toInt(), 30);
    EXPECT_DOUBLE_EQ(kopf("TRADE_DISCOUNT_PERCENTAGE").toDouble(), 2.5);
    EXPECT_EQ(kopf("TRADE_DISCOUNT_DAYS").toInt(), 10);
    // 333,33 net plus 19 % VAT is 396,6627, rounded to 396,66. The discount is 2,5 % of that
    // rounded gross amount: 9,9165, stored as 9,92. What remains is 396,66 - 9,92 = 386,74.
    EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC").toDouble(), 396.66, 1e-9);
    EXPECT_NEAR(kopf("TRADE_DISCOUNT_AMOUNT_LC").toDouble(), 9.92, 1e-9);
    EXPECT_NEAR(kopf("TOTALGROSS_TRADE_REDUCED_LC").toDouble(), 386.74, 1e-9);
    EXPECT_EQ(kopf("PAYMENT_STATE").toInt(), 10) << "terms without direct settlement leave it open";

    // 30 days after 15.03.2024 is 14.04.2024, and the 10 discount days end on 25.03.2024; both
    // count from the invoice date.
    EXPECT_EQ(wert(QStringLiteral("select DUE_DATE from UNPAID_INVOICES where ID = %1").arg(id)).toDate(), QDate(2024, 4, 14));
    EXPECT_EQ(wert(QStringLiteral("select TRADE_DISCOUNT_DATE from UNPAID_INVOICES where ID = %1").arg(id)).toDate(), QDate(2024, 3, 25));
    // The wizard's own statement is used as a derived table, with its sorting cut off by its exact
    // wording. The first dunning date counts from the due date and not from the invoice date:
    // 14.04.2024 plus 14 days is 28.04.2024.
    EXPECT_EQ(wert(QStringLiteral("select FIRST_DUNNING_DATE from (%1) where ID = %2").arg(ferolt::dunning::TFO_MahnungNeuDM::RechnungenSql().replace(QStringLiteral("order by 8, I.ID"), QString())).arg(id)).toDate(),
              QDate(2024, 4, 28));
}

namespace {

using GetippterKundenwechsel = Getippt;

// A second customer typed over the first: his person, address and language replace the first
// one's wholly, in the head, in what is stored and in the print.
TEST_F(GetippterKundenwechsel, ASecondCustomerTypedOverTheFirstLeavesNothingOfTheFirstsPersonLinked)
{
    // The second customer has no contact person and writes in English.
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update BAS_CONTACTS set MAIN_PERSONID = null, INV_PERSONID = null, DEL_PERSONID = null, MARKETING_PERSONID = null, "
                       "TEMPLATE_LANGUAGE = 2 where CONTACTNO = 'K-10003'"),
        trans.get());
    // The IDs are looked up and not written into the test; they are what the head must carry once
    // the second number has been typed.
    const int zweiter = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10003'")).toInt();
    const int anschrift = wert(QStringLiteral("select MAIN_ADDRESSID from BAS_CONTACTS where ID = %1").arg(zweiter)).toInt();
    for (int art : {0, 3}) {
        SCOPED_TRACE(art);
        // The traits name the head table of the kind, so one query below can read both the quote
        // and the invoice.
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        db::DataSet &k = *f->Modul().KopfDaten();
        // The first customer must bring a person along, or the empty person fields expected later
        // would say nothing about the change.
        ASSERT_GT(k.field(QStringLiteral("PERSONID")).asInteger(), 0) << "the first customer's person";
        ASSERT_FALSE(k.field(QStringLiteral("PERSON_NAME1")).asString().isEmpty());
        // Copied now, because the change of customer empties the field; the print is searched for
        // this name at the end.
        const QString ersterName = k.field(QStringLiteral("PERSON_NAME1")).asString();
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        // The position is entered before the customer changes, so the switch of language meets a
        // grid that already holds a product.
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"), Qt::Key_Return);

        QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
        nummer->setFocus();
        // The first number is selected and overwritten; without this the new characters would be
        // added to "K-10001".
        QTest::keyClick(nummer, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(nummer, QStringLiteral("K-10003"));
        QTest::keyClick(nummer, Qt::Key_Return);
        QCoreApplication::processEvents();
        // Stops here if the second number was not taken, as the checks below would then describe
        // the first customer.
        ASSERT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), zweiter);
        EXPECT_EQ(k.field(QStringLiteral("PERSONID")).asInteger(), 0);
        for (const char *s : {"PERSON_NAME1", "PERSON_NAME2", "PERSON_SALUTATION", "PERSON_TITLE"})
            EXPECT_TRUE(k.field(QLatin1String(s)).asString().isEmpty()) << s;
        EXPECT_TRUE(f->Partner()->cxDBTextEditAnsprechpartnerNachname->text().isEmpty()) << "the page shows no person";
        EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), anschrift);
        // The grid shows the English description.
        EXPECT_TRUE(g->view()->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L02"))->visible());
        // K-10003 was given template language 2 above, so the description column ending in L02
        // takes the place of the L01 one; the two must not stand side by side.
        EXPECT_FALSE(g->view()->columnByName(QStringLiteral("PRODUCT_DESCRIPTION_L01"))->visible());

        std::int8_t code = 0;
        // The print is requested by kind and ID, so the document is saved before it is printed.
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        const int id = k.field(QStringLiteral("ID")).asInteger();
        // The argument goes into the statement as it is, so it may be an expression as well as a
        // column name. The coalesce calls below use this to accept null as well as 0 or an empty
        // text for "no person".
        const auto gespeichert = [&](const char *s) {
            return wert(QStringLiteral("select %1 from %2 where ID = %3").arg(QLatin1String(s), t.VorgangsKopfTabelle).arg(id));
        };
        EXPECT_EQ(gespeichert("coalesce(PERSONID, 0)").toInt(), 0);
        EXPECT_EQ(gespeichert("coalesce(PERSON_NAME1, '')").toString(), QString());
        EXPECT_EQ(gespeichert("ADDRESSID").toInt(), anschrift);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), art, id, ordner.path());
        // An empty print would pass the check that the first customer's name is missing, so it is
        // ruled out first.
        ASSERT_FALSE(text.isEmpty());
        EXPECT_TRUE(text.contains(QStringLiteral("Alpenblick Hotel GmbH")));
        // The name was asserted to be non-empty above; an empty string counts as contained in
        // every text and would make this check fail.
        EXPECT_FALSE(text.contains(ersterName)) << "the print greets nobody of the first customer\n" << text.toStdString();
    }
}

} // namespace

namespace {

using GetippteTextbausteine = Getippt;

// A lead-in of blanks and empty paragraphs typed by a person is no text to keep: choosing a text
// block asks nothing; visible text is asked for.
TEST_F(GetippteTextbausteine, OnlyVisibleTextOfTheLeadInIsAskedForBeforeATextBlockOverwritesIt)
{
    // The service object is shared beyond this test, so its present function is copied before it
    // is replaced by one that grants every right.
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    // A shared_ptr runs its deleter even for a null pointer, so the old function comes back when
    // the test is left, also through a failed ASSERT. A unique_ptr would skip its deleter for null
    // and restore nothing.
    const std::shared_ptr<void> rechteZurueck(nullptr, [rechte](void *) { gridAktionsDienste().rechtErteilt = rechte; });
    DocumentEditingFrameBase *f = neuFuer(0, "K-10001");
    ASSERT_NE(f, nullptr);
    host->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(host.get()));
    QTabWidget *seiten = f->AdvOfficePager1();
    // The page is found by its caption and not by a fixed index; -1 stays if there is no such page
    // and ends the test below.
    int seite = -1;
    for (int i = 0; i < seiten->count(); ++i)
        if (seiten->tabText(i) == QLatin1String("Textbausteine"))
            seite = i;
    ASSERT_GE(seite, 0);
    // The page is opened by a click before its text panel is used, and the panel is asserted only
    // after the events have run.
    QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(seite).center());
    QCoreApplication::processEvents();
    ASSERT_NE(f->Texte(), nullptr);
    QTextEdit *einleitung = f->Texte()->Editoren[0];
    db::DataSet &k = *f->Modul().KopfDaten();
    // The closing text the new quote brought goes: only the lead-in is asked about below.
    QTextEdit *schluss = f->Texte()->Editoren[1];
    QTest::mouseClick(schluss->viewport(), Qt::LeftButton);
    QTest::keyClick(schluss, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(schluss, Qt::Key_Delete);
    // The step that accepts the text block is queued before the link is activated, because the
    // modal dialog holds up the call until it closes. No step may be left over, so the pick dialog
    // has to appear in both cases, even when the question about overwriting is answered with No.
    const auto blockWaehlen = [&] {
        testsupport::ModalSteps schritte;
        schritte.add([](QDialog *d) {
            auto *w = qobject_cast<ferolt::reporting::TFO_TextBausteinAuswahlAnzeigen01 *>(d);
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(w->ButtonUebernehmen, Qt::LeftButton);
        });
        emit f->Texte()->RzURLLabelSchlusstextAuswahl->linkActivated(QStringLiteral("#"));
        QCoreApplication::processEvents();
        EXPECT_EQ(schritte.pending(), 0);
    };
    // Reads the head's field and not the editor, so it shows what the document holds. Trimming
    // drops the empty paragraphs that the typing loop leaves around the text.
    const auto klartext = [&] { return ferolt::richtext::toPlainText(k.field(QStringLiteral("LEADIN_TEXT_L01")).asBytes()).trimmed(); };
    struct Fall
    {
        const char *was;
        QString getippt; // after the whole text was deleted
        bool gefragt;
    };
    // The second case starts with the block that the first one took over; Ctrl+A and Delete remove
    // it, so both cases type into an emptied lead-in.
    for (const Fall &fall : {Fall{"blanks and empty paragraphs", QStringLiteral("  \n\n \n"), false},
                             Fall{"visible text", QStringLiteral("\nEigener Text"), true}}) {
        SCOPED_TRACE(fall.was);
        QTest::mouseClick(einleitung->viewport(), Qt::LeftButton);
        QTest::keyClick(einleitung, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(einleitung, Qt::Key_Delete);
        // Return follows each piece, the last one too. "\nEigener Text" splits into an empty piece
        // and the text, so an empty paragraph comes before the text and another after it.
        for (const QString &zeile : fall.getippt.split(QLatin1Char('\n'))) {
            QTest::keyClicks(einleitung, zeile);
            QTest::keyClick(einleitung, Qt::Key_Return);
        }
        const int n = int(firma->dialoge.requests().size());
        // The answer must be waiting before the question comes up. It is queued only where a
        // question is expected, so no unused answer is left over for a later dialog.
        if (fall.gefragt)
            firma->dialoge.queue(ferolt::ui::ButtonNo);
        blockWaehlen();
        EXPECT_EQ(int(firma->dialoge.requests().size()), n + (fall.gefragt ? 1 : 0));
        if (fall.gefragt) {
            EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Wenn Sie einen neuen Textbaustein auswählen wird der aktuelle Text "
                                                                 "überschrieben. Soll der aktuelle Text überschrieben werden?"));
            EXPECT_EQ(klartext(), QStringLiteral("Eigener Text")) << "No keeps the text";
        } else {
            // The lead-in held only blanks before, so visible text in the field can only come from
            // the chosen block.
            EXPECT_FALSE(klartext().isEmpty()) << "the block was taken unasked";
        }
    }
}

} // namespace

namespace {

using GetippteStandardtexte = Getippt;

// A new purchase order and a new price request open with the default block of their kind as
// lead-in and closing text, shown on the page "Textbausteine".
TEST_F(GetippteStandardtexte, ANewPurchaseDocumentOpensWithTheDefaultTextsOfItsKind)
{
    // The first element spells out the pair type, which the second takes over from its bare
    // braces.
    for (const auto &fall : {std::pair{7, "Standard Bestellung"}, {8, "Standard Preisanfrage"}}) {
        // Plain copies: clang 14 does not let a lambda capture a structured binding.
        const int art = fall.first;
        const char *const block = fall.second;
        SCOPED_TRACE(block);
        // The expected text is read from the template row itself, so the test follows the demo
        // data. Only the row marked with DEFAULT_TEMPLATE = -1 counts, and the comparison is made
        // on trimmed plain text, leaving differences in the rich text coding aside.
        const auto vorlage = [&](const char *spalte) {
            return ferolt::richtext::toPlainText(
                       wert(QStringLiteral("select %1 from SUP_TEXT_TEMPLATES where LABEL_L01 = '%2' and DEFAULT_TEMPLATE = -1")
                                .arg(QLatin1String(spalte), QLatin1String(block)))
                           .toByteArray())
                .trimmed();
        };
        // An empty template would equal an empty lead-in, and the comparison below would pass
        // without any text having been brought in.
        ASSERT_FALSE(vorlage("LEADIN_TEXT_L01").isEmpty()) << "the demo's default block";
        DocumentEditingFrameBase *f = neuFuer(art, "L-20001");
        ASSERT_NE(f, nullptr);
        db::DataSet &k = *f->Modul().KopfDaten();
        EXPECT_EQ(ferolt::richtext::toPlainText(k.field(QStringLiteral("LEADIN_TEXT_L01")).asBytes()).trimmed(), vorlage("LEADIN_TEXT_L01"));
        EXPECT_EQ(ferolt::richtext::toPlainText(k.field(QStringLiteral("LEADOUT_TEXT_L01")).asBytes()).trimmed(), vorlage("LEADOUT_TEXT_L01"));
        QTabWidget *seiten = f->AdvOfficePager1();
        for (int i = 0; i < seiten->count(); ++i)
            if (seiten->tabText(i) == QLatin1String("Textbausteine"))
                QTest::mouseClick(seiten->tabBar(), Qt::LeftButton, {}, seiten->tabBar()->tabRect(i).center());
        QCoreApplication::processEvents();
        ASSERT_NE(f->Texte(), nullptr);
        // The checks above read the head's data; this one reads the editor, which has to show the
        // same text once its page is open.
        EXPECT_EQ(f->Texte()->Editoren[0]->toPlainText().trimmed(), vorlage("LEADIN_TEXT_L01")) << "the page shows it";
    }
}

} // namespace

namespace {

using GetippteKopfaktionen = Getippt;

// Quote, order and invoice offer the master data's actions in one list, "Aktion ausführen:" with
// its execute button, no row of seven buttons; the chosen action runs on "Ausführen", and an
// action on the customer is not offered without one.
TEST_F(GetippteKopfaktionen, QuoteOrderAndInvoiceRunTheMasterDataActionsFromTheirList)
{
    const auto rechte = gridAktionsDienste().rechtErteilt;
    gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    const std::shared_ptr<void> rechteZurueck(nullptr, [rechte](void *) { gridAktionsDienste().rechtErteilt = rechte; });
    // Two spellings are kept on purpose: the list names the actions without dots, while two of the
    // button captions in knoepfe end in "...". The first must match the list in content and order,
    // the second must not appear on a visible button.
    const QStringList aktionen{"Neuen Kunden anlegen",         "Kunden bearbeiten", "Adresse auswählen", "Adresse zurücksetzen",
                               "Ansprechpartner auswählen", "Ansprechpartner zurücksetzen", "Felder leeren"};
    const QStringList knoepfe{"Neuen Kunden anlegen",         "Kunden bearbeiten",           "Adresse auswählen...", "Adresse zurücksetzen",
                              "Ansprechpartner auswählen...", "Ansprechpartner zurücksetzen", "Felder leeren"};
    for (const int art : {0, 1, 3}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        QWidget *seite = f->Partner();
        auto *gruppe = seite->findChild<QGroupBox *>(QStringLiteral("RzPanelSeiteAdresseLinks"));
        ASSERT_NE(gruppe, nullptr);
        EXPECT_EQ(gruppe->title(), QStringLiteral("Bei diesem Kunden handelt es sich um..."));
        auto *label = seite->findChild<QLabel *>(QStringLiteral("RzLabelAktionAusfuehren"));
        ASSERT_NE(label, nullptr) << "no action list";
        EXPECT_EQ(label->text(), QStringLiteral("Aktion ausführen:"));
        // isVisibleTo asks whether the widget would show if the page itself were shown, so the
        // page need not be on the screen.
        EXPECT_TRUE(label->isVisibleTo(seite));
        auto *liste = seite->findChild<QComboBox *>(QStringLiteral("cxImageComboBoxStammdatenAktionen"));
        auto *ausfuehren = seite->findChild<QPushButton *>(QStringLiteral("ButtonStammdatenAktionAusfuehren"));
        ASSERT_TRUE(liste && ausfuehren);
        QStringList gezeigt;
        for (int i = 0; i < liste->count(); ++i)
            gezeigt << liste->itemText(i);
        EXPECT_EQ(gezeigt, aktionen);
        EXPECT_EQ(liste->currentText(), aktionen.first());
        EXPECT_EQ(ausfuehren->text(), QStringLiteral("Ausführen"));
        EXPECT_TRUE(ausfuehren->isVisibleTo(seite));
        // Hidden buttons are passed over: only one that a person could see on the page counts as a
        // button of its own.
        for (QPushButton *b : seite->findChildren<QPushButton *>())
            if (b->isVisibleTo(seite))
                EXPECT_FALSE(knoepfe.contains(b->text())) << "a button of its own: " << b->text().toStdString();
        // "Adresse zurücksetzen" chosen by keys and executed: the address goes, the name stays.
        ASSERT_FALSE(f->Partner()->cxDBTextEditStrasse->text().isEmpty());
        // Remembered before the address is reset, to prove that this action empties the street but
        // leaves the customer's name alone.
        const QString name = f->Partner()->cxDBTextEditKontaktname->text();
        // Goes to the first entry with Home and then down until the wanted text is current. The
        // number of entries bounds the loop, so a missing caption ends in the ASSERT and not in an
        // endless search. That ASSERT leaves only this lambda, not the whole test.
        const auto waehlen = [&](const QString &text) {
            liste->setFocus();
            QTest::keyClick(liste, Qt::Key_Home);
            for (int i = 0; i < liste->count() && liste->currentText() != text; ++i)
                QTest::keyClick(liste, Qt::Key_Down);
            ASSERT_EQ(liste->currentText(), text);
        };
        waehlen(QStringLiteral("Adresse zurücksetzen"));
        // A click on a disabled button does nothing, so the button's state is checked before its
        // effect.
        ASSERT_TRUE(ausfuehren->isEnabled());
        QTest::mouseClick(ausfuehren, Qt::LeftButton);
        EXPECT_TRUE(f->Partner()->cxDBTextEditStrasse->text().isEmpty());
        EXPECT_TRUE(f->Modul().KopfDaten()->field(QStringLiteral("STREET")).asString().isEmpty());
        EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), name);
        // "Felder leeren": no customer is left, so none can be edited or given another address.
        waehlen(QStringLiteral("Felder leeren"));
        // Comes after the reset of the address, because this action takes the customer away and
        // would leave no address to reset.
        QTest::mouseClick(ausfuehren, Qt::LeftButton);
        EXPECT_TRUE(f->Partner()->cxDBTextEditKontaktname->text().isEmpty());
        EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger(), 0);
        // The button's state depends on the entry chosen in the list, so each of these three is
        // selected before the button is looked at.
        for (const char *text : {"Kunden bearbeiten", "Adresse auswählen", "Ansprechpartner auswählen"}) {
            waehlen(QString::fromUtf8(text));
            EXPECT_FALSE(ausfuehren->isEnabled()) << text;
        }
        // The counterpart: creating a customer needs no present one, so the same button is enabled
        // again for this entry.
        waehlen(QStringLiteral("Neuen Kunden anlegen"));
        EXPECT_TRUE(ausfuehren->isEnabled());
        // A free customer has no master data to act on: the list goes.
        QTest::mouseClick(f->Partner()->cxRadioButtonFreierKunde, Qt::LeftButton);
        EXPECT_FALSE(liste->isVisibleTo(seite));
        registries.back()->AlleDatenModuleFreigeben();
    }
}

// The head captions of quotes and orders, and the caption of the message when the head posted
// after a condition was chosen meets a row another workstation holds (quote, order, credit note,
// purchase order).
TEST_F(GetippteKopfaktionen, TheHeadFieldsAndAFailedHeadPostCarryTheirKindsCaptions)
{
    // Returns the caption belonging to a field, wherever in the panel its form layout sits.
    // labelForField gives null for a layout that does not contain the field, and the search goes
    // on; if none does, the empty string makes the comparison fail visibly.
    const auto beschriftung = [](QWidget *panel, QWidget *feld) {
        for (QFormLayout *l : panel->findChildren<QFormLayout *>())
            if (auto *label = qobject_cast<QLabel *>(l->labelForField(feld)))
                return label->text();
        return QString();
    };
    struct Fall
    {
        int art;
        const char *tabelle, *titel, *daten;
    };
    for (const Fall &c : {Fall{0, "MOV_OFFERS", "Angebotskopf speichern", "Angebotsdaten"},
                          Fall{1, "MOV_ORDERS", "Auftragskopf speichern", "Auftragsdaten"},
                          Fall{4, "MOV_CREDITS", "Gutschriftskopf speichern", "Gutschriftsdaten"},
                          Fall{7, "MOV_PURCHASE_ORDERS", "Bestellungskopf speichern", "Bestellungsdaten"}}) {
        SCOPED_TRACE(c.titel);
        // The lowest ID makes the choice repeatable. Without a fitting row, min gives null, which
        // becomes 0 and is caught by the next line.
        const int id = wert(QStringLiteral("select min(ID) from %1 where CONTACTID > 0").arg(QLatin1String(c.tabelle))).toInt();
        ASSERT_GT(id, 0);
        // Another workstation changes the head row and keeps it.
        db::ConnectionParams p;
        p.database = firma->demo.databaseFile;
        p.user = programDatabaseAccount(firma->demo.iniFile).user;
        p.charset = QStringLiteral("UTF8");
        // A connection of its own is needed to play the other workstation: its transaction then
        // competes with the program's for the same row.
        db::FbConnection anderer;
        anderer.attach(p);
        db::TransactionOptions o;
        // Without waiting, a conflict on this side shows up as an error at once and does not hang
        // the test.
        o.wait = false;
        db::FbTransaction halter(&anderer, o);
        halter.start();
        {
            // The block ends the query object, while halter stays open and keeps its hold on the
            // row.
            db::FbQuery q(&anderer, &halter);
            // Setting the column to its own value changes no data, yet it still writes a new
            // record version, which blocks other writers until halter ends.
            q.sql() << QStringLiteral("update %1 set NAME3 = NAME3 where ID = %2").arg(QLatin1String(c.tabelle)).arg(id);
            q.execute();
        }
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(c.art)));
        // Opening works although the row is held: Firebird lets readers see the last committed
        // version, and only a write collides.
        ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        ASSERT_NE(m, nullptr);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
        ASSERT_NE(f, nullptr);
        ferolt::documenteditors::HeadFieldsPanel &k = *f->Kopffelder();
        EXPECT_EQ(beschriftung(&k, k.cxDBDateEditDatum), QStringLiteral("Datum:"));
        // This caption is checked for quotes and orders only, the kinds 0 and 1.
        if (c.art <= 1)
            EXPECT_EQ(beschriftung(&k, k.cxDBDateEditLieferdatum), QStringLiteral("Voraussichtlicher Liefertermin:"));
        EXPECT_EQ(beschriftung(&k, k.cxDBImageComboBoxUmsatzsteuerbefreiung), QStringLiteral("Optionen für Umsatzsteuerbefreiung:"));
        // Another payment condition chosen: the head is posted at once, and the row is held.
        auto *box = k.cxDBImageComboBoxStdZahlungskondition;
        const int jetzt = m->KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger();
        int andere = 0;
        // Takes the first entry with a value above 0 that differs from the present condition,
        // since choosing the same one again would be no change to post.
        for (int i = 0; i < box->count() && andere <= 0; ++i)
            if (const int v = box->itemData(i).toInt(); v > 0 && v != jetzt)
                andere = v;
        ASSERT_GT(andere, 0);
        // Cleared right before the choice, so that the message examined below is the one this post
        // raised.
        firma->dialoge.clear();
        ASSERT_TRUE(box->setValue(andere));
        f->Listen()->handle(box);
        // The failed post does not take the choice back: the data set keeps the new condition.
        EXPECT_EQ(m->KopfDaten()->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger(), andere);
        ASSERT_FALSE(firma->dialoge.requests().isEmpty());
        EXPECT_EQ(firma->dialoge.last().caption, QLatin1String(c.titel));
        EXPECT_EQ(firma->dialoge.last().text, QStringLiteral("Fehler beim Speichern der %1 aufgetreten. [Wartezeit beim Posten überschritten. (-4)]")
                                                  .arg(QLatin1String(c.daten)));
        // Lets go of the row before the document is released and the next kind starts; the update
        // is undone with it.
        halter.rollback();
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace

namespace {

using GetippterLiefertermin = Getippt;

// The estimated delivery date typed into a quote's or an order's settings reaches every position,
// text rows too; cleared, it leaves none.
TEST_F(GetippterLiefertermin, TheHeadsEstimatedDeliveryDateReachesEveryPosition)
{
    for (const int art : {0, 1}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neuFuer(art, "K-10001");
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid *g = grid(f);
        ASSERT_NE(g, nullptr);
        zelleTippen(*g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*g, 0, "AMOUNT", QStringLiteral("2"));
        db::DataSet &p = *f->Modul().PositionsDaten();
        // Collects the dates by moving the positions' data set through its rows, so its cursor
        // stands at the end afterwards. The empty row waiting to be filled is left out, as it is
        // no position yet.
        const auto termine = [&] {
            QList<QDate> t;
            for (p.first(); !p.eof(); p.next())
                if (!f->Modul().IstAktuellerDatensatzLeer())
                    t << p.field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).asDate();
            return t;
        };
        QDateEdit *liefer = f->Kopffelder()->cxDBDateEditLieferdatum;
        liefer->setFocus();
        liefer->selectAll();
        QTest::keyClicks(liefer, QStringLiteral("20.05.2027"));
        QTest::keyClick(liefer, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // The head is checked first: had the date not arrived there, the positions could not have
        // received it from the head.
        ASSERT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).asDate(), QDate(2027, 5, 20));
        const QList<QDate> gesetzt = termine();
        // With no rows collected, the loop below would pass without comparing anything.
        ASSERT_FALSE(gesetzt.isEmpty());
        for (const QDate &d : gesetzt)
            EXPECT_EQ(d, QDate(2027, 5, 20));
        // Cleared by the Delete key: no position keeps a date.
        liefer->setFocus();
        // No text is selected first: the Delete key by itself has to clear the whole date, and Tab
        // then carries that to the head.
        QTest::keyClick(liefer, Qt::Key_Delete);
        QTest::keyClick(liefer, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // Cleared means null in the data set, not a leftover or default date.
        ASSERT_TRUE(f->Modul().KopfDaten()->field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).isNull());
        // Unlike termine, this walk includes the empty row, which must not hold a date either.
        for (p.first(); !p.eof(); p.next())
            EXPECT_TRUE(p.field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).isNull());
        registries.back()->AlleDatenModuleFreigeben();
    }
}

} // namespace

namespace {

using GetippteAbgebrocheneAuswahl = Getippt;

// A number that finds no active partner opens the pick list; Escape there takes nobody, and the
// head keeps every field it had: the country above all, which a new document brings along.
TEST_F(GetippteAbgebrocheneAuswahl, EscapeInThePickListOfAnInactivePartnerLeavesTheHeadAsItWas)
{
    // The demo has no inactive supplier: one is made so here.
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_CONTACTS set IS_ACTIVE = 0 where CONTACTNO = 'L-20001'"),
                                                  trans.get());
    // Partner, address and person fields together, so that a partial takeover shows up whichever
    // of them it touches.
    const QStringList felder{"CONTACTID", "ADDRESSID", "PERSONID", "CONTACT_KIND", "SALUTATION", "TITLE", "NAME1", "NAME2",
                             "NAME3", "STREET", "COUNTRY", "ZIPCODE", "CITY", "PERSON_NAME1", "PERSON_NAME2", "SALUTATORY_ADDRESS"};
    // The kinds 0 to 4 are tried with a customer, kind 7 with the supplier made inactive above.
    // The numbers are typed in small letters, while the table holds them in capitals.
    for (const auto &[art, nummer] : {std::pair{0, "k-10004"}, {1, "k-10004"}, {2, "k-10004"}, {3, "k-10004"}, {4, "k-10004"},
                                      {7, "l-20001"}}) {
        SCOPED_TRACE(art);
        DocumentEditingFrameBase *f = neu(art);
        ASSERT_NE(f, nullptr);
        QCoreApplication::processEvents();
        PartnerPanel &p = *f->Partner();
        db::DataSet &k = *f->Modul().KopfDaten();
        // Null is written out as "<null>", so a field that turns from null into an empty text
        // counts as changed too.
        const auto kopf = [&] {
            QStringList z;
            for (const QString &s : felder)
                z << s + QLatin1Char('=') + (k.field(s).isNull() ? QStringLiteral("<null>") : k.field(s).asString());
            return z;
        };
        // Taken before the number is typed. The two country checks after it make sure that there
        // is something to lose: an empty country would look unchanged even if it had been cleared.
        const QStringList vorher = kopf();
        ASSERT_EQ(k.field(QStringLiteral("COUNTRY")).asString(), QStringLiteral("DE"));
        ASSERT_EQ(p.cxDBImageComboBoxLand->currentText(), QStringLiteral("Deutschland"));

        bool gesehen = false;
        // Set up before the Tab key, because the pick list is modal and keeps that key press from
        // returning until it is closed. The callback runs while the list is open and closes it.
        testsupport::whenModal<QDialog>([&] {
            gesehen = true;
            QWidget *d = QApplication::activeModalWidget();
            // Escape goes to the widget that has the focus inside the dialog, as it would for a
            // person, and to the dialog itself if none has it.
            QTest::keyClick(d->focusWidget() ? d->focusWidget() : d, Qt::Key_Escape);
        });
        QLineEdit *e = p.cxTextEditSucheKundennummer;
        host->activateWindow();
        QApplication::setActiveWindow(host.get());
        e->setFocus();
        QTest::keyClicks(e, QString::fromLatin1(nummer));
        QTest::keyClick(e, Qt::Key_Tab);
        QCoreApplication::processEvents();
        // If no list had opened, the head would be unchanged for the wrong reason and the
        // comparison would prove nothing.
        ASSERT_TRUE(gesehen) << "the pick list opened";
        EXPECT_TRUE(p.cxRadioButtonStammdatenKunde->isChecked()) << "typing turned to the master data";
        EXPECT_EQ(kopf(), vorher);
        // The box is checked apart from the data, since it could lose its display while the field
        // still holds "DE".
        EXPECT_EQ(p.cxDBImageComboBoxLand->currentText(), QStringLiteral("Deutschland"));
    }
}

} // namespace
