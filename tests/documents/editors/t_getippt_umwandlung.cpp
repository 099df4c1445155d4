// Typed documents converted: the options dialog by keys, collective invoices, currencies, the
// small-business rule and a conversion the database refuses.

#include "GetipptFixture.h"

#include "01_Stammdaten/01_Kontaktverwaltung/DocumentContactServices.h"
#include "02_Bewegungsdaten/01_Angebote/uFR_Angebote01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFO_BestellungNeuBearbeiten01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_Bestellungen01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFO_PreisanfrageNeuBearbeiten01.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/model/DocumentEditorEntries.h"
#include "platform/ui/BalloonHint.h"
#include "ui/grids/uUN_Tabellenfilter.h"

namespace {

// While it lives: the options dialog answers with every open position into the kinds of Ziele,
// and every right is granted.
struct UmwandlungMitAllenRechten
{
    explicit UmwandlungMitAllenRechten(const QList<TVorgangsArt> &Ziele)
        : dialog(setConversionOptionsDialog(alleOffenenPositionenNach(Ziele))), rechte(gridAktionsDienste().rechtErteilt)
    {
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    }
    ~UmwandlungMitAllenRechten()
    {
        setConversionOptionsDialog(dialog);
        gridAktionsDienste().rechtErteilt = rechte;
    }
    UmwandlungMitAllenRechten(const UmwandlungMitAllenRechten &) = delete;
    UmwandlungMitAllenRechten &operator=(const UmwandlungMitAllenRechten &) = delete;
    ConversionOptionsDialog dialog;
    std::function<bool(const QString &)> rechte;
};

using GetippteFehler = Getippt;

TEST_F(GetippteFehler, AConversionTheDatabaseRefusesSaysWhyIsLoggedAndMakesNothing)
{
    {
        // The database refuses every new order of this suite's own demo company.
        db::FbTransaction ddl(&firma->dm->IB_ConnectionMain);
        ddl.start();
        for (const char *s : {"create exception AUFTRAG_ABGELEHNT 'Auftraege sind gesperrt'",
                              "create trigger AUFTRAG_ABLEHNEN for MOV_ORDERS before insert as begin exception AUFTRAG_ABGELEHNT; end"}) {
            db::FbQuery q(&firma->dm->IB_ConnectionMain, &ddl);
            q.sql() << QString::fromLatin1(s);
            q.execute();
            ddl.commitRetaining();
        }
        ddl.commit();
    }
    trans->commit();
    trans->start();
    testsupport::TempFolder logOrdner;
    TFehlerProtokoll *log = TFehlerProtokoll::instance();
    ASSERT_NE(log, nullptr);
    log->EinstellungenSetzen(logOrdner.path(), QStringLiteral("test"), true);

    QList<TVorgangsArt> ziele{1};
    const UmwandlungMitAllenRechten umgebung(ziele);
    const int angebot = wert(QStringLiteral("select min(ID) from MOV_OFFERS")).toInt();
    const int auftraege = wert(QStringLiteral("select count(*) from MOV_ORDERS")).toInt();
    ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(0, angebot));
    firma->dialoge.clear();
    EXPECT_NE(w.Umwandeln(), 0);
    ASSERT_FALSE(firma->dialoge.requests().isEmpty());
    const QString text = firma->dialoge.last().text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Bei der Umwandlung des Angebots ist ein Fehler aufgetreten."))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Auftraege sind gesperrt"))) << "the reason is named: " << text.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_ORDERS")).toInt(), auftraege);
    QFile f(log->LetzteDatei());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << log->LetzteDatei().toStdString();
    EXPECT_TRUE(f.readAll().contains("Auftraege sind gesperrt")) << "the error log holds the database's detail";
    w.AlleAbbrechen();
}

} // namespace

using GetippteUmwandlung = Getippt;

// A typed quote converted in its window: the new invoice of a customer over the limit shows its
// limit warning at once; a purchase order made from it is priced as a purchase order, not with the
// quote's sales prices.
TEST_F(GetippteUmwandlung, TheMadeInvoiceWarnsOfTheLimitAndThePurchaseOrderIsPricedAnew)
{
    int angebot = 0;
    tippen({0, "K-10001"}, angebot);
    ASSERT_GT(angebot, 0);
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
    registries.clear();
    {
        db::FbQuery u(&firma->dm->IB_ConnectionMain, trans.get());
        u.sql() << QStringLiteral("update BAS_CONTACTS set INVOICELIMIT = 1 where CONTACTNO = 'K-10001'");
        u.execute();
        // A purchase price without supplier: what a purchase order without one takes.
        db::FbQuery e(&firma->dm->IB_ConnectionMain, trans.get());
        e.sql() << QStringLiteral("insert into BAS_PRODUCTS_PRICES (ID, PRICETYPE, PRODUCTID, PRICELISTID, CONTACTID, CURRENCY, QUANTITY, "
                                  "PRICE_NET, PRICE_GROSS, IMPORTED) values (900, 1, 1, 2, -1, 1, 0, 5.00, 5.95, 0)");
        e.execute();
    }
    const double verkauf = wert(QStringLiteral("select PRICENET_LC from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTNO = 'P-30001'").arg(angebot)).toDouble();
    QList<TVorgangsArt> ziele;
    const UmwandlungMitAllenRechten umgebung(ziele);

    for (const TVorgangsArt ziel : {TVorgangsArt(3), TVorgangsArt(7)}) {
        SCOPED_TRACE(int(ziel));
        ziele = {ziel};
        testsupport::ModalSteps schritte;
        bool gesehen = false;
        schritte.add([&](QDialog *d) {
            auto *w = qobject_cast<ferolt::offers::TFO_AngebotNeuBearbeiten01 *>(d);
            ASSERT_TRUE(w);
            gesehen = true;
            EXPECT_EQ(w->Umwandeln(), 0);
            TVorgangsVerarbeitung *r = w->registryIfAny(ziel);
            auto *m = r ? dynamic_cast<PositionDocumentModule *>(r->moduleAt(0)) : nullptr;
            EXPECT_TRUE(m);
            if (!m) {
            } else if (ziel == 3) {
                auto *f = dynamic_cast<TFR_RechnungNeuBearbeitenFrame01 *>(m->Frame());
                EXPECT_TRUE(f && f->RechnungsLimitWarnungAktiv && f->Zusammenfassung()->Hinweis->isShowing())
                    << "the limit warning shows after the conversion";
            } else {
                db::DataSet &p = *m->PositionsDaten();
                bool gefunden = false;
                for (p.first(); !p.eof(); p.next())
                    if (p.field(QStringLiteral("PRODUCTNO")).asString() == QLatin1String("P-30001")) {
                        gefunden = true;
                        EXPECT_NE(p.field(QStringLiteral("PRICENET_LC")).asDouble(), verkauf) << "no sales price in a purchase order";
                        EXPECT_DOUBLE_EQ(p.field(QStringLiteral("PRICENET_LC")).asDouble(), 5.00) << "the purchase price";
                    }
                EXPECT_TRUE(gefunden);
            }
            w->ButtonAbbrechen->click();
        });
        ferolt::offers::AngebotBearbeiten(trans.get(), {{angebot, false}}, false);
        EXPECT_TRUE(gesehen);
    }
}

namespace {

// A field of the product's first row in a module's positions (0 when it has none).
double preisVon(TVorgangsVerarbeitung *r, const char *produkt, const char *feld = "PRICENET_LC")
{
    auto *m = r ? dynamic_cast<PositionDocumentModule *>(r->moduleAt(0)) : nullptr;
    if (!m || !m->PositionsDaten())
        return 0;
    db::DataSet &p = *m->PositionsDaten();
    for (p.first(); !p.eof(); p.next())
        if (p.field(QStringLiteral("PRODUCTNO")).asString() == QLatin1String(produkt))
            return p.field(QLatin1String(feld)).asDouble();
    return 0;
}

} // namespace

// A quote made by the conversion button of the price-request window is priced as a sale, not
// with the price request's purchase price.
TEST_F(GetippteUmwandlung, AQuoteMadeInThePriceRequestWindowTakesSalesPrices)
{
    int anfrage = 0;
    tippen({8, "L-20001"}, anfrage);
    ASSERT_GT(anfrage, 0);
    for (auto &r : registries)
        r->AlleDatenModuleFreigeben();
    registries.clear();
    QList<TVorgangsArt> ziele{0};
    const UmwandlungMitAllenRechten umgebung(ziele);

    ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(8, anfrage));
    const double einkauf = preisVon(w.registryIfAny(8), "P-30001");
    ASSERT_GT(einkauf, 0.0);
    w.show();
    firma->dialoge.clear();
    QTest::mouseClick(w.ButtonUmwandeln, Qt::LeftButton);
    const double imAngebot = preisVon(w.registryIfAny(0), "P-30001");
    // The quote has no customer: the standard sales list's price for the row's quantity.
    const double listenpreis = wert(QStringLiteral("select first 1 PRICE_NET from BAS_PRODUCTS_PRICES where PRICETYPE = 2 and PRODUCTID = 1 "
                                                   "and PRICELISTID = 1 and CONTACTID = -1 and CURRENCY = 1 and QUANTITY <= %1 "
                                                   "order by QUANTITY desc")
                                        .arg(preisVon(w.registryIfAny(0), "P-30001", "AMOUNT")))
                                   .toDouble();
    EXPECT_NE(imAngebot, einkauf) << "no purchase price in a quote";
    EXPECT_DOUBLE_EQ(imAngebot, listenpreis) << "the sales price";
    w.AlleAbbrechen();
}

namespace {

// The options dialog as it is, for a person at the keyboard who holds every right.
class GetippteAuswahl : public Getippt
{
protected:
    void SetUp() override
    {
        Getippt::SetUp();
        vorherigerBenutzer = std::move(Global()->glBenutzer);
        auto *b = new TBenutzer;
        b->bnID = -102;
        b->bnRechte = std::make_unique<TBenutzerrechte>();
        for (const TBenutzerrechtEintrag &e : BenutzerrechteKatalog())
            ((*b->bnRechte).*(e.Feld)).RechtErteilt = true;
        Global()->glBenutzer = asService(b);
        vorherigerDialog = setConversionOptionsDialog(&TeilSammelVorgangOptionenAnzeigen);
        vorherigeRechte = gridAktionsDienste().rechtErteilt;
        gridAktionsDienste().rechtErteilt = [](const QString &) { return true; };
    }
    void TearDown() override
    {
        gridAktionsDienste().rechtErteilt = vorherigeRechte;
        setConversionOptionsDialog(vorherigerDialog);
        Global()->glBenutzer = std::move(vorherigerBenutzer);
        Getippt::TearDown();
    }
    // A document of the customer typed and saved: products by number with their quantities, and
    // a document discount when one is given; what else is typed before the save.
    void belegTippen(int art, const char *kunde, const QList<std::pair<const char *, QString>> &zeilen, int &id,
                     const QString &gesamtrabatt = QString(), const std::function<void(DocumentEditingFrameBase &)> &dazu = {})
    {
        id = 0;
        DocumentEditingFrameBase *f = neu(art);
        ASSERT_NE(f, nullptr);
        QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClicks(nummer, QString::fromLatin1(kunde));
        QTest::keyClick(nummer, Qt::Key_Return);
        for (int i = 0; i < zeilen.size(); ++i) {
            zelleTippen(*grid(f), i, "PRODUCTID", QString::fromLatin1(zeilen[i].first));
            zelleTippen(*grid(f), i, "AMOUNT", zeilen[i].second, Qt::Key_Return);
        }
        if (!gesamtrabatt.isEmpty()) {
            QDoubleSpinBox *rabatt = f->Preisleiste()->cxDBCurrencyEditRabatt;
            rabatt->setFocus();
            rabatt->selectAll();
            QTest::keyClicks(rabatt, gesamtrabatt);
            QTest::keyClick(rabatt, Qt::Key_Tab);
        }
        if (dazu)
            dazu(*f);
        std::int8_t code = 0;
        ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
        id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
    }
    // The stored document opened again in an editor of its own, the others released first.
    DocumentEditingFrameBase *wiederOeffnen(int art, int id)
    {
        freigeben();
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(art)));
        EXPECT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        auto *f = m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
        QCoreApplication::processEvents();
        return f;
    }
    // Net and reduced gross of a stored document as the model adds its rows up.
    std::pair<double, double> summe(int art, int id)
    {
        ferolt::documents::TGesamtWerte g;
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        ferolt::documents::ErmittleGesamtWerte(TVorgangsArt(art), trans.get(), id,
                                               IntZuPreisArt(wert(QStringLiteral("select PRICEKIND from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id)).toInt()),
                                               wert(QStringLiteral("select %1 from %2 where ID = %3").arg(t.VorgangsDatumFeldname, t.VorgangsKopfTabelle).arg(id)).toDateTime(),
                                               QStringLiteral("DE"), g);
        return {g.GesamtBetragNettoEigen, g.GesamtBetragReduziertBruttoEigen};
    }
    void freigeben()
    {
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
    // Keys into the focused control of the dialog.
    static void taste(QWidget *fenster, int key)
    {
        QApplication::setActiveWindow(fenster);
        QWidget *w = QApplication::focusWidget() ? QApplication::focusWidget() : fenster;
        QTest::keyClick(w, Qt::Key(key));
        QApplication::processEvents();
    }
    // Down or Up in the positions grid until the view row has the focus.
    static void zuZeile(TFO_TeilSammelVorgangOptionen01 &d, int zeile)
    {
        QApplication::setActiveWindow(&d);
        d.cxGridPositionen->body()->setFocus();
        grid::GridView *v = d.cxGridPositionenDBTableView;
        for (int n = 0; n < 60 && v->focusedRowIndex() != zeile; ++n)
            taste(&d, v->focusedRowIndex() < zeile ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(v->focusedRowIndex(), zeile);
    }
    static QString anzeige(const QLabel *l) { return l->text(); }
    // The options dialog's next showing: the steps, then F10 takes the choice.
    static void imDialog(testsupport::ModalSteps &s, bool &gezeigt, std::function<void(TFO_TeilSammelVorgangOptionen01 *)> schritt)
    {
        s.add([&gezeigt, schritt = std::move(schritt)](QDialog *d) {
            auto *o = qobject_cast<TFO_TeilSammelVorgangOptionen01 *>(d);
            ASSERT_NE(o, nullptr);
            gezeigt = true;
            schritt(o);
            if (o->isVisible())
                taste(o, Qt::Key_F10);
            EXPECT_FALSE(o->isVisible()) << "F10 takes the choice";
            if (o->isVisible())
                o->ActionAbbrechen->trigger();
        });
    }

    // The window's new document for Müller, typed by his number.
    static void neuFuerMueller(ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase *&f)
    {
        f = nullptr;
        ASSERT_TRUE(w.VorgangNeuOeffnen());
        w.show();
        f = w.findChild<DocumentEditingFrameBase *>();
        ASSERT_NE(f, nullptr);
        QLineEdit *nummer = f->Partner()->cxTextEditSucheKundennummer;
        nummer->setFocus();
        QTest::keyClicks(nummer, QStringLiteral("K-10001"));
        QTest::keyClick(nummer, Qt::Key_Return);
    }
    // The same in dollars, chosen by keys in "Währung:"; the head's ID.
    static void neuInDollarFuerMueller(ferolt::documenteditors::DocumentEditorWindow &w, DocumentEditingFrameBase *&f, int &id)
    {
        id = 0;
        neuFuerMueller(w, f);
        if (::testing::Test::HasFatalFailure())
            return;
        ferolt::ui::ImageComboBox *waehrung = f->Preisleiste()->cxDBImageComboBoxWaehrungen;
        waehrung->setFocus();
        QTest::keyClicks(waehrung, QStringLiteral("US"));
        QCoreApplication::processEvents();
        db::DataSet &k = *f->Modul().KopfDaten();
        ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2);
        id = k.field(QStringLiteral("ID")).asInteger();
    }
    // The window's collective button for Müller, every row off and only the kind named as source;
    // then the dialog's steps, and "Speichern".
    void sammeln(ferolt::documenteditors::DocumentEditorWindow &w, const QString &quelle,
                 const std::function<void(TFO_TeilSammelVorgangOptionen01 *)> &schritt)
    {
        sammelDialog(w, quelle, schritt);
        if (::testing::Test::HasFatalFailure())
            return;
        firma->dialoge.clear();
        w.ButtonSpeichern->click();
        EXPECT_FALSE(w.isVisible()) << "saved and closed";
    }
    // The window's new document for Müller and its collective dialog, every row off and only the
    // kind named as source; then the dialog's steps (F10 unless they closed it).
    void sammelDialog(ferolt::documenteditors::DocumentEditorWindow &w, const QString &quelle,
                      const std::function<void(TFO_TeilSammelVorgangOptionen01 *)> &schritt)
    {
        DocumentEditingFrameBase *f = nullptr;
        neuFuerMueller(w, f);
        if (::testing::Test::HasFatalFailure())
            return;
        testsupport::ModalSteps schritte;
        bool gezeigt = false;
        imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
            for (QCheckBox *c : o->CheckBoxQuelle)
                if (c->isEnabled() && c->isVisible() && c->isChecked() != (c->text() == quelle)) {
                    c->setFocus();
                    taste(o, Qt::Key_Space);
                }
            o->ActionAlleAbwaehlen->trigger();
            // Wide enough to show every amount column, as on the person's screen.
            o->resize(1600, 1000);
            QApplication::processEvents();
            schritt(o);
        });
        w.ButtonSammelvorgang->click();
        ASSERT_TRUE(gezeigt);
    }
    // The amount typed into a source position's cell after a click and F2, then its tick clicked.
    static void nehmen(TFO_TeilSammelVorgangOptionen01 *o, int art, int position, const char *spalte, const QString &menge)
    {
        grid::GridView *v = o->cxGridPositionenDBTableView;
        grid::GridControl *g = o->cxGridPositionen;
        const int z = o->ZeileZuPosition(art, position);
        ASSERT_GE(z, 0);
        const int zeile = v->recordRowIndex(z);
        const auto klicken = [&](const QString &feld) {
            QApplication::setActiveWindow(o);
            const QModelIndex zelle = v->rowModel()->index(zeile, v->columnByFieldName(feld)->sourceColumn());
            g->body()->scrollTo(zelle);
            ASSERT_TRUE(g->body()->visualRect(zelle).isValid());
            QTest::mouseClick(g->body()->viewport(), Qt::LeftButton, {}, g->body()->visualRect(zelle).center());
            QApplication::processEvents();
        };
        grid::GridColumn *c = v->columnByFieldName(QLatin1String(spalte));
        ASSERT_NE(c, nullptr);
        klicken(QLatin1String(spalte));
        if (!g->cellEditor())
            QTest::keyClick(g->body(), Qt::Key_F2);
        auto *editor = qobject_cast<QLineEdit *>(g->cellEditor());
        ASSERT_NE(editor, nullptr);
        editor->selectAll();
        QTest::keyClicks(editor, menge);
        QTest::keyClick(editor, Qt::Key_Return);
        QApplication::processEvents();
        if (g->cellEditor())
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        if (v->displayText(zeile, v->columnByFieldName(QStringLiteral("SELECTED"))) != QStringLiteral("Ja"))
            klicken(QStringLiteral("SELECTED"));
        QApplication::processEvents();
        EXPECT_EQ(v->displayText(zeile, v->columnByFieldName(QStringLiteral("SELECTED"))), QStringLiteral("Ja"));
        EXPECT_DOUBLE_EQ(v->value(zeile, c).toDouble(), menge.toDouble()) << spalte;
    }

    ServicePtr<TBenutzer> vorherigerBenutzer{nullptr, nullptr};
    ConversionOptionsDialog vorherigerDialog;
    std::function<bool(const QString &)> vorherigeRechte;
};

// Two delivery notes of one customer collected into a new invoice of the customer by keys, the
// second one's group closed: the invoice numbers its positions 1 and 2 and shows their sum at
// once; one "Speichern" stores one invoice with the customer, the clerk and both notes invoiced.
TEST_F(GetippteAuswahl, ACollectiveInvoiceOfTwoDeliveryNotesByKeys)
{
    // Müller's one demo delivery note is invoiced already: the two typed are all he has open.
    int erster = 0, zweiter = 0;
    belegTippen(2, "K-10001", {{"P-30001", QStringLiteral("12")}}, erster);
    belegTippen(2, "K-10001", {{"P-30004", QStringLiteral("2")}}, zweiter);
    ASSERT_GT(erster, 0);
    ASSERT_GT(zweiter, 0);
    freigeben();
    const auto [netto1, brutto1] = summe(2, erster);
    const auto [netto2, brutto2] = summe(2, zweiter);
    ASSERT_GT(netto1, 0);
    ASSERT_GT(netto2, 0);
    const int kunde = wert(QStringLiteral("select ID from BAS_CONTACTS where CONTACTNO = 'K-10001'")).toInt();
    const QString rechnungen = QStringLiteral("select count(*) from MOV_INVOICES where CONTACTID = %1").arg(kunde);
    const int vorher = wert(rechnungen).toInt();
    const int zweitePosition = wert(QStringLiteral("select ID from MOV_DELIVERIES_POSITIONS where DELIVERYID = %1 and PRODUCTID > 0").arg(zweiter)).toInt();

    ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
    DocumentEditingFrameBase *f = nullptr;
    neuFuerMueller(w, f);
    ASSERT_FALSE(HasFatalFailure());
    db::DataSet &k = *f->Modul().KopfDaten();
    ASSERT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde);
    const int id = k.field(QStringLiteral("ID")).asInteger();

    testsupport::ModalSteps schritte;
    bool gezeigt = false;
    imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        // Only the delivery notes offered: the other kinds' boxes unticked with Space.
        for (int i = 0; i < 2; ++i)
            if (QCheckBox *c = o->CheckBoxQuelle[std::size_t(i)]; c->isChecked()) {
                c->setFocus();
                taste(o, Qt::Key_Space);
                EXPECT_FALSE(c->isChecked());
            }
        grid::GridView *v = o->cxGridPositionenDBTableView;
        const int kopf = v->recordRowIndex(o->ZeileZuPosition(2, zweitePosition)) - 1;
        ASSERT_GE(kopf, 0);
        ASSERT_EQ(v->rowKind(kopf), grid::RowKind::Group);
        zuZeile(*o, kopf);
        taste(o, Qt::Key_Minus);
        EXPECT_FALSE(v->rowExpanded(kopf));
        o->ActionAlleAuswaehlen->trigger();
        EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
    });
    w.ButtonSammelvorgang->click();
    ASSERT_TRUE(gezeigt);

    // At once: the rows numbered in order and the footer adding them up.
    QStringList nummern;
    db::DataSet &p = *f->Modul().PositionsDaten();
    for (p.first(); !p.eof(); p.next())
        if (p.field(QStringLiteral("PRODUCTID")).asInteger() > 0)
            nummern << p.field(QStringLiteral("POSNO")).asString();
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("1"), QStringLiteral("2")}));
    const QLocale de(QLocale::German);
    ASSERT_NE(f->Zusammenfassung(), nullptr);
    EXPECT_EQ(anzeige(f->Zusammenfassung()->Nettobetrag), de.toString(netto1 + netto2, 'f', 2) + QStringLiteral(" €"));
    EXPECT_EQ(anzeige(f->Zusammenfassung()->Bruttobetrag), de.toString(brutto1 + brutto2, 'f', 2) + QStringLiteral(" €"));
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), kunde);
    EXPECT_EQ(f->Partner()->cxTextEditSucheKundennummer->text(), QStringLiteral("K-10001"));

    firma->dialoge.clear();
    w.ButtonSpeichern->click();
    for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
        ADD_FAILURE() << "asked: " << r.text.toStdString();
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
    EXPECT_EQ(wert(rechnungen).toInt(), vorher + 1) << "one invoice";
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTID > 0").arg(id)).toInt(), 2);
    EXPECT_EQ(wert(QStringLiteral("select CONTACTID from MOV_INVOICES where ID = %1").arg(id)).toInt(), kunde);
    EXPECT_FALSE(wert(QStringLiteral("select NAME1 from MOV_INVOICES where ID = %1").arg(id)).toString().isEmpty());
    EXPECT_EQ(wert(QStringLiteral("select USERID from MOV_INVOICES where ID = %1").arg(id)).toInt(), -102);
    const auto [netto, brutto] = summe(3, id);
    EXPECT_NEAR(netto, netto1 + netto2, 0.005);
    EXPECT_NEAR(brutto, brutto1 + brutto2, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_LC from MOV_INVOICES where ID = %1").arg(id)).toDouble(), netto1 + netto2, 0.005);
    for (int ls : {erster, zweiter})
        EXPECT_EQ(wert(QStringLiteral("select min(PROCESS_STATE_INVOICES) from VIE_PROCESSABLE_DEL_POSITIONS where INSTANCE_ID = %1").arg(ls)).toInt(), 2)
            << "the delivery note is invoiced";
}

// An invoice with two typed rows collects two delivery notes, the first of two rows: the collected
// rows follow the typed ones, each note's rows together and in their own order, on the screen and
// in the stored rows that every later opening and print reads in their order.
TEST_F(GetippteAuswahl, ACollectiveInvoiceKeepsEachDeliveryNotesRowsTogether)
{
    int erster = 0, zweiter = 0;
    belegTippen(2, "K-10001", {{"P-30001", QStringLiteral("12")}, {"P-30002", QStringLiteral("3")}}, erster);
    belegTippen(2, "K-10001", {{"P-30004", QStringLiteral("2")}}, zweiter);
    ASSERT_GT(erster, 0);
    ASSERT_GT(zweiter, 0);
    freigeben();

    ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
    DocumentEditingFrameBase *f = nullptr;
    neuFuerMueller(w, f);
    ASSERT_FALSE(HasFatalFailure());
    zelleTippen(*grid(f), 0, "PRODUCTID", QStringLiteral("P-30005"));
    zelleTippen(*grid(f), 0, "AMOUNT", QStringLiteral("50"), Qt::Key_Return);
    zelleTippen(*grid(f), 1, "PRODUCTID", QStringLiteral("P-30006"));
    zelleTippen(*grid(f), 1, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
    const int id = f->Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();

    testsupport::ModalSteps schritte;
    bool gezeigt = false;
    imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        for (int i = 0; i < 2; ++i)
            if (QCheckBox *c = o->CheckBoxQuelle[std::size_t(i)]; c->isChecked()) {
                c->setFocus();
                taste(o, Qt::Key_Space);
            }
        o->ActionAlleAuswaehlen->trigger();
    });
    w.ButtonSammelvorgang->click();
    ASSERT_TRUE(gezeigt);

    const QString erwartet = QStringLiteral("P-30005 P-30006 P-30001 P-30002 P-30004");
    const auto produkte = [&](DocumentEditingFrameBase &frame) {
        QStringList nummern, positionen;
        db::DataSet &p = *frame.Modul().PositionsDaten();
        for (p.first(); !p.eof(); p.next())
            if (const int produkt = p.field(QStringLiteral("PRODUCTID")).asInteger(); produkt > 0) {
                nummern << wert(QStringLiteral("select PRODUCTNO from BAS_PRODUCTS where ID = %1").arg(produkt)).toString();
                positionen << p.field(QStringLiteral("POSNO")).asString();
            }
        EXPECT_EQ(positionen.join(QLatin1Char(' ')).toStdString(), "1 2 3 4 5");
        return nummern.join(QLatin1Char(' '));
    };
    EXPECT_EQ(produkte(*f).toStdString(), erwartet.toStdString()) << "on the screen";

    firma->dialoge.clear();
    w.ButtonSpeichern->click();
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
    QStringList gespeichert;
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select b.PRODUCTNO from MOV_INVOICES_POSITIONS p join BAS_PRODUCTS b on b.ID = p.PRODUCTID "
                                  "where p.INVOICEID = :ID order by p.POSID, p.ID");
        q.param(QStringLiteral("ID")).setInteger(id);
        for (q.open(); !q.eof(); q.next())
            gespeichert << q.fieldByIndex(0).asString();
    }
    EXPECT_EQ(gespeichert.join(QLatin1Char(' ')).toStdString(), erwartet.toStdString()) << "as stored";
    EXPECT_EQ(wert(QStringLiteral("select count(distinct POSID) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id)).toInt(),
              wert(QStringLiteral("select count(*) from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id)).toInt())
        << "every row its own place";
}

// A credit note collected by keys from an invoice of a product that carries a remark: the remark
// arrives with the collected row as with a typed one, is announced once and counted on the page.
TEST_F(GetippteAuswahl, ACollectiveCreditNoteAnnouncesTheRemarksOfTheProductsItCollects)
{
    QStringList hinweise;
    DocumentRemarks::textfensterSeam() = [&hinweise](const QString &t) { hinweise << t; };
    const std::shared_ptr<void> seamZurueck(nullptr, [](void *) { DocumentRemarks::textfensterSeam() = {}; });
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update BAS_PRODUCTS set NOTES = 'Nur originalverpackt zurücknehmen.' where PRODUCTNO = 'P-30001'"), trans.get());
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_CONTACTS set NOTES = null where CONTACTNO = 'K-10001'"),
                                                  trans.get());
    int rechnung = 0;
    belegTippen(3, "K-10001", {{"P-30001", QStringLiteral("2")}}, rechnung);
    ASSERT_GT(rechnung, 0);
    freigeben();
    const int position = wert(QStringLiteral("select ID from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTID > 0").arg(rechnung)).toInt();

    ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01 w(trans.get());
    DocumentEditingFrameBase *f = nullptr;
    neuFuerMueller(w, f);
    ASSERT_FALSE(HasFatalFailure());
    hinweise.clear();
    auto *seiten = f->findChild<QTabWidget *>(QStringLiteral("AdvOfficePager1"));
    ASSERT_NE(seiten, nullptr);
    const auto anmerkungen = [&] {
        for (int i = 0; i < seiten->count(); ++i)
            if (seiten->tabText(i).startsWith(QStringLiteral("Anmerkungen")))
                return seiten->tabText(i);
        return QString();
    };
    EXPECT_EQ(anmerkungen(), QStringLiteral("Anmerkungen"));

    testsupport::ModalSteps schritte;
    bool gezeigt = false;
    imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        o->ActionAlleAbwaehlen->trigger();
        o->resize(1600, 1000);
        QApplication::processEvents();
        nehmen(o, 3, position, "TARGET_CREDIT_AMOUNT", QStringLiteral("2"));
    });
    w.ButtonSammelvorgang->click();
    ASSERT_TRUE(gezeigt);

    db::DataSet &p = *f->Modul().PositionsDaten();
    int gesammelt = 0;
    for (p.first(); !p.eof(); p.next())
        gesammelt += p.field(QStringLiteral("PRODUCTID")).asInteger() > 0 ? 1 : 0;
    ASSERT_EQ(gesammelt, 1) << "the invoice's row collected";
    EXPECT_EQ(anmerkungen(), QStringLiteral("Anmerkungen (1)"));
    ASSERT_EQ(hinweise.size(), 1);
    EXPECT_TRUE(hinweise.first().contains(QStringLiteral("Nur originalverpackt zurücknehmen."))) << hinweise.first().toStdString();
    EXPECT_TRUE(hinweise.first().contains(QStringLiteral("P-30001"))) << hinweise.first().toStdString();
    w.AlleAbbrechen();
}

// Two orders of Müller typed and delivered into one note made from both by keys; then a
// collective invoice over his orders and notes, "alle auswählen": the orders taken over by the
// note are billed through it alone, every unit of them once.
TEST_F(GetippteAuswahl, ACollectiveInvoiceOverDeliveredOrdersAndTheirNoteBillsEachUnitOnce)
{
    int auftrag1 = 0, auftrag2 = 0;
    belegTippen(1, "K-10001", {{"P-30001", QStringLiteral("10")}}, auftrag1);
    belegTippen(1, "K-10001", {{"P-30004", QStringLiteral("2")}}, auftrag2);
    ASSERT_GT(auftrag1, 0);
    ASSERT_GT(auftrag2, 0);
    freigeben();
    // The window's collective button, the source kinds named ticked and the rest not, then all.
    const auto sammeln = [&](ferolt::documenteditors::DocumentEditorWindow &w, const QStringList &quellen) {
        DocumentEditingFrameBase *f = nullptr;
        neuFuerMueller(w, f);
        if (::testing::Test::HasFatalFailure())
            return;
        testsupport::ModalSteps schritte;
        bool gezeigt = false;
        imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
            // Today's documents only: the demo's own documents of the customer, days old, fall into
            // the current month on most days of it.
            QComboBox *zeitraum = o->cxImageComboBoxZeitraum;
            zeitraum->setFocus();
            QTest::keyClicks(zeitraum, QStringLiteral("Heute"));
            ASSERT_EQ(zeitraum->currentText(), QStringLiteral("Heute"));
            for (QCheckBox *c : o->CheckBoxQuelle)
                if (c->isEnabled() && c->isVisible() && c->isChecked() != quellen.contains(c->text())) {
                    c->setFocus();
                    taste(o, Qt::Key_Space);
                }
            for (QCheckBox *c : o->CheckBoxQuelle)
                if (c->isVisible())
                    EXPECT_EQ(c->isChecked(), quellen.contains(c->text())) << c->text().toStdString();
            o->ActionAlleAuswaehlen->trigger();
            EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
        });
        w.ButtonSammelvorgang->click();
        ASSERT_TRUE(gezeigt);
        firma->dialoge.clear();
        w.ButtonSpeichern->click();
        EXPECT_FALSE(w.isVisible()) << "saved and closed";
    };
    const QString ketten = QStringLiteral("select INSTANCECHAIN_ID from MOV_ORDERS_POSITIONS where ORDERID in (%1, %2) and PRODUCTID > 0")
                               .arg(auftrag1).arg(auftrag2);
    const auto menge = [&](const char *tabelle, const char *kopf, int id, const char *produkt) {
        return wert(QStringLiteral("select coalesce(sum(p.AMOUNT), 0) from %1 p join BAS_PRODUCTS a on a.ID = p.PRODUCTID "
                                   "where p.%2 = %3 and a.PRODUCTNO = '%4' and p.INSTANCECHAIN_ID in (%5)")
                        .arg(QLatin1String(tabelle), QLatin1String(kopf)).arg(id).arg(QLatin1String(produkt), ketten))
            .toDouble();
    };
    const QString letzte = QStringLiteral("select max(ID) from %1");

    {
        ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01 w(trans.get());
        sammeln(w, {QStringLiteral("Aufträge")});
    }
    const int lieferschein = wert(letzte.arg(QStringLiteral("MOV_DELIVERIES"))).toInt();
    ASSERT_DOUBLE_EQ(menge("MOV_DELIVERIES_POSITIONS", "DELIVERYID", lieferschein, "P-30001"), 10);
    ASSERT_DOUBLE_EQ(menge("MOV_DELIVERIES_POSITIONS", "DELIVERYID", lieferschein, "P-30004"), 2);
    freigeben();

    {
        ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
        sammeln(w, {QStringLiteral("Aufträge"), QStringLiteral("Lieferscheine")});
    }
    const int rechnung = wert(letzte.arg(QStringLiteral("MOV_INVOICES"))).toInt();
    EXPECT_DOUBLE_EQ(menge("MOV_INVOICES_POSITIONS", "INVOICEID", rechnung, "P-30001"), 10);
    EXPECT_DOUBLE_EQ(menge("MOV_INVOICES_POSITIONS", "INVOICEID", rechnung, "P-30004"), 2);
    EXPECT_EQ(wert(QStringLiteral("select min(PROCESS_STATE_INVOICES) from VIE_PROCESSABLE_DEL_POSITIONS where INSTANCE_ID = %1").arg(lieferschein)).toInt(), 2)
        << "the delivery note is invoiced";
}

// The demo's own open order AU-10001 (days old) collected into a delivery note by keys: its row
// comes over. Its row had no description, counted as empty, and the note failed ("Bei der
// Erstellung des Sammel-Lieferscheins ist ein Fehler aufgetreten.").
TEST_F(GetippteAuswahl, TheDemosOpenOrderIsCollectedIntoADeliveryNote)
{
    freigeben();
    QStringList gemeldet;
    bool offen = true;
    {
        ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01 w(trans.get());
        DocumentEditingFrameBase *f = nullptr;
        neuFuerMueller(w, f);
        if (::testing::Test::HasFatalFailure())
            return;
        testsupport::ModalSteps schritte;
        bool gezeigt = false;
        imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
            QComboBox *zeitraum = o->cxImageComboBoxZeitraum;
            zeitraum->setFocus();
            const int ziel = zeitraum->findText(QStringLiteral("Letzte 7 Tage"));
            ASSERT_GE(ziel, 0);
            while (zeitraum->currentIndex() != ziel)
                QTest::keyClick(zeitraum, zeitraum->currentIndex() < ziel ? Qt::Key_Down : Qt::Key_Up);
            o->ActionAlleAuswaehlen->trigger();
            EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
        });
        firma->dialoge.clear();
        w.ButtonSammelvorgang->click();
        ASSERT_TRUE(gezeigt);
        w.ButtonSpeichern->click();
        for (const auto &r : firma->dialoge.requests())
            gemeldet << r.text;
        offen = w.isVisible();
    }
    EXPECT_FALSE(offen) << "saved and closed: " << gemeldet.join(u'|').toStdString();
    const int lieferschein = wert(QStringLiteral("select max(ID) from MOV_DELIVERIES")).toInt();
    EXPECT_GT(wert(QStringLiteral("select coalesce(sum(p.AMOUNT), 0) from MOV_DELIVERIES_POSITIONS p join MOV_ORDERS_POSITIONS o "
                                  "on o.INSTANCECHAIN_ID = p.INSTANCECHAIN_ID where p.DELIVERYID = %1 and o.ORDERID = 1")
                      .arg(lieferschein))
                  .toDouble(),
              0.0)
        << "AU-10001's row is in the note";
}

// Every column of a stored document's head and positions as text, nulls and blobs told apart:
// the head's row first, then the position rows by ID.
static QStringList belegZeilen(db::FbTransaction *t, int art, int id)
{
    const ferolt::documents::DocumentKindTraits &k = *ferolt::documents::VorgangsArtTraits(art);
    QStringList z;
    const auto lesen = [&](const QString &tabelle, const QString &spalte) {
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("select * from %1 where %2 = :ID order by ID").arg(tabelle, spalte);
        q.param(QStringLiteral("ID")).setInteger(id);
        for (q.open(); !q.eof(); q.next()) {
            QStringList werte;
            for (int i = 0; i < q.fieldCount(); ++i) {
                const QVariant v = q.fieldByIndex(i).value();
                const QString text = v.isNull()                        ? QStringLiteral("NULL")
                                     : v.typeId() == QMetaType::QByteArray ? QString::fromLatin1(v.toByteArray().toHex())
                                                                           : v.toString();
                werte << q.fieldByIndex(i).name() + QLatin1Char('=') + text;
            }
            z << werte.join(u';');
        }
    };
    lesen(k.VorgangsKopfTabelle, QStringLiteral("ID"));
    lesen(k.VorgangsPositionsTabelle, k.VorgangsIDFeldname);
    return z;
}

// A credit note for the second of three positions of an invoice, by keys in the invoice's
// window: the box ticked with Space, every row off, Down to the row, Space, F10.
// A stored document changed by keys and discarded, as a tab closed without saving in a window
// whose transaction goes on: its head and rows are the stored ones again, the typed amount and
// the row typed in gone, in every column they had when it was opened; also where the copy it
// goes back to cannot be taken from the rows the editor shows.
TEST_F(GetippteAuswahl, AStoredDocumentChangedByKeysAndDiscardedHasItsStoredRowsAgain)
{
    struct Fall
    {
        const char *was;
        int art;
        const char *vorher; // applied to the stored rows before the opening: table, head column, ID
    };
    const Fall faelle[] = {
        {"a quote, its rows in order", 0, nullptr},
        {"a quote with a place given twice", 0, "update %1 set POSID = 1 where %2 = %3"},
        {"a delivery note whose service row the editor leaves out", 2, "update %1 set PRODUCTTYPE = 2 where %2 = %3 and POSID = 2"},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.was);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(fall.art);
        int id = 0;
        belegTippen(fall.art, "K-10002", {{"P-30001", QStringLiteral("12")}, {"P-30004", QStringLiteral("2")}}, id);
        ASSERT_GT(id, 0);
        freigeben();
        if (fall.vorher)
            firma->dm->IB_ConnectionMain.executeImmediate(
                QString::fromLatin1(fall.vorher).arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id), trans.get());
        const auto zeilen = [&] { return belegZeilen(trans.get(), fall.art, id); };
        const QStringList gespeichert = zeilen();
        ASSERT_EQ(gespeichert.size(), 3);

        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(fall.art)));
        ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        ASSERT_NE(m, nullptr);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
        ASSERT_NE(f, nullptr);
        zelleTippen(*grid(f), 0, "AMOUNT", QStringLiteral("7"), Qt::Key_Return);
        const int neu = grid(f)->view()->rowCount() - 1;
        zelleTippen(*grid(f), neu, "PRODUCTID", QStringLiteral("P-30002"));
        zelleTippen(*grid(f), neu, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        const QStringList getippt = zeilen();
        ASSERT_GE(getippt.size(), 4) << "the typed row is posted";
        EXPECT_NE(getippt.mid(1, 2), gespeichert.mid(1, 2)) << "the typed amount is posted";
        EXPECT_EQ(m->Abbrechen(true), 0);
        const QStringList zurueck = zeilen();
        ASSERT_EQ(zurueck.size(), gespeichert.size());
        for (int i = 0; i < gespeichert.size(); ++i)
            EXPECT_EQ(zurueck[i].toStdString(), gespeichert[i].toStdString()) << (i == 0 ? "head" : "row ") << i;
        freigeben();
    }
}

// A person opens two stored documents in one window, changes the first by keys (a quantity,
// a row typed in, a row deleted, each posted) and discards it where the window's transaction
// goes on: its tab closed with "Nein" and the window ended with "Speichern" (every kind with
// positions), or, opened after the other document was output from the preview, which locks and
// saves it, the window ended with "Abbrechen", which then ends with OK (the kinds an output
// locks). The first
// document is in the database exactly as it was stored, every column of its head and rows,
// empty ones empty, also a row whose text was taken away.
TEST_F(GetippteAuswahl, ADocumentDiscardedWhereTheWindowsTransactionGoesOnIsAsStored)
{
    enum Weg { TabMitNein, AusgabeUndAbbrechen };
    struct Fall
    {
        int art;
        Weg weg;
    };
    const Fall faelle[] = {{0, TabMitNein}, {1, TabMitNein}, {2, TabMitNein}, {3, TabMitNein}, {4, TabMitNein}, {7, TabMitNein},
                           {8, TabMitNein}, {3, AusgabeUndAbbrechen}, {4, AusgabeUndAbbrechen}, {7, AusgabeUndAbbrechen}};
    const auto fensterDerArt = [&](int art) -> std::unique_ptr<ferolt::documenteditors::DocumentEditorWindow> {
        switch (art) {
        case 0: return std::make_unique<ferolt::offers::TFO_AngebotNeuBearbeiten01>(trans.get());
        case 1: return std::make_unique<ferolt::orders::TFO_AuftragNeuBearbeiten01>(trans.get());
        case 2: return std::make_unique<ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01>(trans.get());
        case 3: return std::make_unique<ferolt::invoices::TFO_RechnungNeuBearbeiten01>(trans.get());
        case 4: return std::make_unique<ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01>(trans.get());
        case 7: return std::make_unique<ferolt::purchaseorders::TFO_BestellungNeuBearbeiten01>(trans.get());
        default: return std::make_unique<ferolt::pricerequests::TFO_PreisanfrageNeuBearbeiten01>(trans.get());
        }
    };
    for (const Fall &fall : faelle) {
        const int art = fall.art;
        SCOPED_TRACE(testing::Message() << "kind " << art << (fall.weg == TabMitNein ? ", tab closed" : ", output and Abbrechen"));
        const char *partner = art >= 7 ? "L-20001" : "K-10002";
        int erster = 0, zweiter = 0;
        // The second row's text taken away: Delete in its cell.
        belegTippen(art, partner, {{"P-30001", QStringLiteral("12")}, {"P-30004", QStringLiteral("2")}, {"P-30002", QStringLiteral("5")}}, erster,
                    QString(), [](DocumentEditingFrameBase &f) {
                        ferolt::editors::PositionsGrid &g = *grid(&f);
                        zelleTippen(g, 1, "PRODUCT_DESCRIPTION_L01", QString(), Qt::Key_Delete);
                        QWidget *editor = g.gridControl()->cellEditor();
                        ASSERT_NE(editor, nullptr);
                        QTest::keyClick(editor->focusWidget() ? editor->focusWidget() : editor, Qt::Key_Return);
                        QCoreApplication::processEvents();
                    });
        belegTippen(art, partner, {{"P-30001", QStringLiteral("1")}}, zweiter);
        freigeben();
        ASSERT_GT(erster, 0);
        ASSERT_GT(zweiter, 0);
        const QStringList gespeichert = belegZeilen(trans.get(), art, erster);
        ASSERT_EQ(gespeichert.size(), 4);
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        QString ohneText = QStringLiteral("-");
        ferolt::richtext::readPlainText(wert(QStringLiteral("select PRODUCT_DESCRIPTION_L01 from %1 where %2 = %3 and POSID = 2")
                                                 .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname)
                                                 .arg(erster))
                                            .toByteArray(),
                                        ohneText);
        ASSERT_TRUE(ohneText.trimmed().isEmpty()) << ohneText.toStdString();

        std::unique_ptr<ferolt::documenteditors::DocumentEditorWindow> w = fensterDerArt(art);
        if (fall.weg == AusgabeUndAbbrechen) {
            ASSERT_TRUE(w->VorgangBearbeitenOeffnen(TVorgangsArt(art), zweiter, 2));
            // What the preview reports after the other document's output.
            w->VorgangNachAusgabeSperren(TVorgangsArt(art), zweiter, 0, 0, true, false);
            ASSERT_EQ(wert(QStringLiteral("select LOCKED from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(zweiter)).toInt(), -1);
        }
        ASSERT_TRUE(w->VorgangBearbeitenOeffnen(TVorgangsArt(art), erster, 2));
        if (fall.weg == TabMitNein)
            ASSERT_TRUE(w->VorgangBearbeitenOeffnen(TVorgangsArt(art), zweiter, 2));
        w->show();
        const int tab = reiterDesVorgangsWaehlen(*w, erster);
        ASSERT_GE(tab, 0);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(w->modulVonTab(tab)->Frame());
        ASSERT_NE(f, nullptr);
        ferolt::editors::PositionsGrid &g = *grid(f);
        // The product without a text, the row typed in and the row deleted.
        zelleTippen(g, 1, "AMOUNT", QStringLiteral("7"), Qt::Key_Return);
        const int neu = g.view()->rowCount() - 1;
        zelleTippen(g, neu, "PRODUCTID", QStringLiteral("P-30003"));
        zelleTippen(g, neu, "AMOUNT", QStringLiteral("3"), Qt::Key_Return);
        g.fokusSetzen(2);
        QAction *loeschen = f->findChild<QAction *>(QStringLiteral("ActionAuswahlLoeschen"));
        ASSERT_NE(loeschen, nullptr);
        firma->dialoge.clear();
        firma->dialoge.queue(ferolt::ui::ButtonYes);
        loeschen->trigger();
        QCoreApplication::processEvents();
        const QStringList getippt = belegZeilen(trans.get(), art, erster);
        // The third row gone; the typed one and the new empty row stored.
        ASSERT_EQ(getippt.size(), 5);
        EXPECT_NE(getippt.mid(0, 3), gespeichert.mid(0, 3));

        if (fall.weg == TabMitNein) {
            reiterMitNeinSchliessen(*w, tab, firma->dialoge);
            ASSERT_FALSE(w->IstVorgangGeoeffnet(TVorgangsArt(art), erster)) << "the tab is closed";
            QTest::mouseClick(w->ButtonSpeichern, Qt::LeftButton);
        } else {
            firma->dialoge.clear();
            QTest::mouseClick(w->ButtonAbbrechen, Qt::LeftButton);
            EXPECT_EQ(wert(QStringLiteral("select LOCKED from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(zweiter)).toInt(), -1)
                << "the output is kept";
        }
        EXPECT_EQ(w->result(), QDialog::Accepted);
        EXPECT_FALSE(w->isVisible());
        w.reset();

        const QStringList zurueck = belegZeilen(trans.get(), art, erster);
        ASSERT_EQ(zurueck.size(), gespeichert.size());
        for (int i = 0; i < gespeichert.size(); ++i) {
            const QStringList a = gespeichert[i].split(u';'), b = zurueck[i].split(u';');
            ASSERT_EQ(a.size(), b.size());
            for (int s = 0; s < a.size(); ++s)
                EXPECT_EQ(b[s].toStdString(), a[s].toStdString()) << (i == 0 ? "head" : "row ") << (i == 0 ? 0 : i);
        }
    }
}

// A euro quote with a row picked at its product's dollar price and a free row carrying a currency
// (as a row brought over from another document can): the document discount typed into its field
// and "Positionspreise aktualisieren" clicked keep the dollar row at 11 $ / 10 € / 1.1 and the free
// row at the 50 € typed; the free row is priced in the quote's currency, not in the one it carries.
TEST_F(GetippteAuswahl, TheDocumentDiscountAndThePriceUpdateKeepADollarRowAndAFreeRowAtTheirPrices)
{
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update BAS_PRODUCTS_PRICES set CURRENCY = 2, PRICE_NET = 11, PRICE_GROSS = 13.09 where PRODUCTID = 2 and PRICETYPE = 2"),
        trans.get());
    // The head in no currency, as a new quote starts, and naming the company's own (1), as a
    // head converted from the demo's invoices does.
    for (const int kopfWaehrung : {0, 1}) {
    SCOPED_TRACE(kopfWaehrung);
    int id = 0;
    firma->dialoge.queue(ferolt::ui::ButtonCancel); // the quote stays in euros
    QString preisSpalte;
    belegTippen(0, "K-10002", {{"P-30002", QStringLiteral("1")}}, id, QString(), [&](DocumentEditingFrameBase &f) {
        ferolt::editors::PositionsGrid &g = *grid(&f);
        preisSpalte = f.sichtbarePreisSpalten().value(0);
        const int zeile = g.view()->rowCount() - 1;
        // The free row's type chosen by keys, then its text and price typed.
        typWaehlen(g, zeile, ptFreierArtikel);
        zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Montage"));
        zelleTippen(g, zeile, preisSpalte.toLatin1().constData(), QStringLiteral("50"), Qt::Key_Return);
    });
    ASSERT_GT(id, 0);
    ASSERT_EQ(preisSpalte.right(3), QStringLiteral("_LC")) << "a euro quote shows the euro prices";
    const QString basis = preisSpalte.left(preisSpalte.size() - 3);
    const auto zeile = [&](const char *bedingung, const QString &spalte) {
        return wert(QStringLiteral("select %1 from MOV_OFFERS_POSITIONS where OFFERID = %2 and %3").arg(spalte).arg(id).arg(QLatin1String(bedingung)))
            .toDouble();
    };
    const char *dollar = "PRODUCTNO = 'P-30002'";
    const char *frei = "POSTYPE = 1";
    ASSERT_NEAR(zeile(dollar, QStringLiteral("PRICENET_FC")), 11.0, 1e-9);
    ASSERT_NEAR(zeile(dollar, QStringLiteral("PRICENET_LC")), 10.0, 1e-9);
    ASSERT_NEAR(zeile(frei, basis + QStringLiteral("_LC")), 50.0, 1e-9);
    freigeben();
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update MOV_OFFERS_POSITIONS set CURRENCY = 2, EXCHANGERATE = 1.1 where OFFERID = %1 and POSTYPE = 1").arg(id), trans.get());
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update MOV_OFFERS set CURRENCY = %1, EXCHANGERATE = 1 where ID = %2").arg(kopfWaehrung).arg(id), trans.get());

    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(0)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    ASSERT_NE(m, nullptr);
    auto *f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
    ASSERT_NE(f, nullptr);
    const auto pruefen = [&](const char *nach, double rabatt) {
        SCOPED_TRACE(nach);
        EXPECT_NEAR(zeile(dollar, QStringLiteral("PRICENET_FC")), 11.0, 1e-9);
        EXPECT_NEAR(zeile(dollar, QStringLiteral("PRICENET_LC")), 10.0, 1e-9);
        EXPECT_NEAR(zeile(dollar, QStringLiteral("EXCHANGERATE")), 1.1, 1e-9);
        EXPECT_NEAR(zeile(dollar, QStringLiteral("PRICENET_REDUCED_FC")), 11.0 * (100 - rabatt) / 100, 0.005);
        EXPECT_NEAR(zeile(frei, basis + QStringLiteral("_LC")), 50.0, 1e-9);
        EXPECT_NEAR(zeile(frei, basis + QStringLiteral("_FC")), 50.0, 1e-9);
        EXPECT_NEAR(zeile(frei, basis + QStringLiteral("_REDUCED_LC")), 50.0 * (100 - rabatt) / 100, 0.005);
    };
    QDoubleSpinBox *rabatt = f->Preisleiste()->cxDBCurrencyEditRabatt;
    rabatt->setFocus();
    rabatt->selectAll();
    QTest::keyClicks(rabatt, QStringLiteral("10"));
    QTest::keyClick(rabatt, Qt::Key_Tab);
    QCoreApplication::processEvents();
    pruefen("the document discount", 10);

    QAction *aktualisieren = nullptr;
    for (QAction *a : f->findChildren<QAction *>())
        if (a->objectName() == QLatin1String("ActionPositionsPreiseAktualisieren"))
            aktualisieren = a;
    ASSERT_NE(aktualisieren, nullptr);
    auto *leiste = qobject_cast<QToolBar *>(aktualisieren->parent());
    ASSERT_NE(leiste, nullptr);
    QWidget *knopf = leiste->widgetForAction(aktualisieren);
    ASSERT_NE(knopf, nullptr) << "the tool bar's button";
    ASSERT_TRUE(aktualisieren->isEnabled());
    QTest::mouseClick(knopf, Qt::LeftButton);
    QCoreApplication::processEvents();
    pruefen("Positionspreise aktualisieren", 10);
    }
}


// A dollar invoice typed as a person types it: the currency chosen in the head, a product with a
// dollar price takes that price, a product with only a euro price is converted at the rate and
// then picked in the price dialog, kept in the invoice's currency; its discount, its VAT code and
// "Positionspreise aktualisieren" never raise it by the rate a second time. Head and rows are
// stored with the currency, the rate and both amounts, and the invoice opens again in dollars.
TEST_F(GetippteAuswahl, ADollarInvoiceKeepsItsCurrencyItsDollarPricesAndConvertsAEuroPriceOnce)
{
    const double kurs = wert(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble();
    ASSERT_GT(kurs, 1.0);
    const double dollarPreis = wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICETYPE = 2 and CURRENCY = 2 and QUANTITY = 0")).toDouble();
    const double euroPreis1 = wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICETYPE = 2 and CURRENCY = 1 and PRICELISTID = 1 and CONTACTID = -1 and QUANTITY = 0")).toDouble();
    const int euroZeile = wert(QStringLiteral("select ID from BAS_PRODUCTS_PRICES where PRODUCTID = 2 and PRICETYPE = 2 and CURRENCY = 1 and PRICELISTID = 1")).toInt();
    const double euroPreis = wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where ID = %1").arg(euroZeile)).toDouble();
    ASSERT_GT(dollarPreis, 0);
    ASSERT_NE(dollarPreis, ferolt::documents::KaufmaennischRunden(-2, euroPreis1 * kurs)) << "the dollar price is not the converted euro price";
    const double umgerechnet = ferolt::documents::KaufmaennischRunden(-2, euroPreis * kurs);
    const double rabattiert = ferolt::documents::KaufmaennischRunden(-2, umgerechnet * 0.9);
    // Each cell in the grid's own editor by keys: the list's entry with the value.
    const auto waehlen = [](ferolt::editors::PositionsGrid &g, int zeile, const char *spalte, int wert) {
        ASSERT_TRUE(g.gridControl()->editCell(zeile, g.view()->columnByName(QLatin1String(spalte))));
        auto *liste = qobject_cast<QComboBox *>(g.gridControl()->cellEditor());
        ASSERT_NE(liste, nullptr);
        liste->setFocus();
        for (int i = 0; i < liste->count() && liste->currentData().toInt() != wert; ++i)
            QTest::keyClick(liste, liste->currentData().toInt() < wert ? Qt::Key_Down : Qt::Key_Up);
        ASSERT_EQ(liste->currentData().toInt(), wert);
        QTest::keyClick(liste, Qt::Key_Return);
        QCoreApplication::processEvents();
    };
    int id = 0;
    firma->dialoge.queue(ferolt::ui::FirstCustomButton + 1); // "Vorgangswährung beibehalten"
    belegTippen(3, "K-10002", {}, id, QString(), [&](DocumentEditingFrameBase &f) {
        db::DataSet &k = *f.Modul().KopfDaten();
        ferolt::ui::ImageComboBox *waehrung = f.Preisleiste()->cxDBImageComboBoxWaehrungen;
        waehrung->setFocus();
        QTest::keyClicks(waehrung, QStringLiteral("US"));
        QCoreApplication::processEvents();
        ASSERT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 2);
        ASSERT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), kurs);
        ASSERT_EQ(f.sichtbarePreisSpalten().value(0), QStringLiteral("PRICENET_FC")) << "a net invoice shows its dollar prices";
        ferolt::editors::PositionsGrid &g = *grid(&f);
        db::DataSet &p = g.positionen();
        zelleTippen(g, 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(g, 0, "AMOUNT", QStringLiteral("4"), Qt::Key_Return);
        ASSERT_TRUE(g.zeileAnsteuern(0));
        EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), dollarPreis, 1e-9) << "the product's dollar price";
        const QString gezeigt = g.view()->displayText(0, g.view()->columnByName(QStringLiteral("PRICENET_FC")));
        EXPECT_TRUE(gezeigt.contains(QLocale(QLocale::German).toString(dollarPreis, 'f', 2)) && gezeigt.contains(u'$')) << gezeigt.toStdString();
        zelleTippen(g, 1, "PRODUCTID", QStringLiteral("P-30002"));
        zelleTippen(g, 1, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        ASSERT_TRUE(g.zeileAnsteuern(1));
        EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), umgerechnet, 1e-9) << "the euro price at the rate";

        // The euro row picked in the price dialog, the invoice kept in dollars.
        testsupport::ModalSteps schritte;
        bool gewaehlt = false;
        preisImDialogWaehlen(schritte, euroZeile, gewaehlt);
        g.fokusSetzen(1);
        QAction *auswahl = f.findChild<QAction *>(QStringLiteral("ActionPreisAuswahlAnzeigen"));
        ASSERT_NE(auswahl, nullptr);
        auswahl->trigger();
        ASSERT_TRUE(gewaehlt);
        const auto euroZeilePruefen = [&](const char *nach, double netto) {
            SCOPED_TRACE(nach);
            const int r = zeileMitID(g, wert(QStringLiteral("select ID from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30002'")
                                                 .arg(k.field(QStringLiteral("ID")).asInteger())).toInt());
            ASSERT_GE(r, 0);
            ASSERT_TRUE(g.zeileAnsteuern(r));
            EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), umgerechnet, 1e-9);
            EXPECT_NEAR(p.field(QStringLiteral("PRICENET_LC")).asDouble(), euroPreis, 1e-9);
            EXPECT_NEAR(p.field(QStringLiteral("PRICENET_REDUCED_FC")).asDouble(), netto, 1e-9);
            EXPECT_DOUBLE_EQ(p.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0) << "the rate of the euro price";
        };
        euroZeilePruefen("picked", umgerechnet);
        zelleTippen(g, 1, "DISCOUNT_PERCENTAGE", QStringLiteral("10"));
        euroZeilePruefen("10 % typed", rabattiert);
        waehlen(g, 1, "VATCODE", 2);
        EXPECT_EQ(p.field(QStringLiteral("VATCODE")).asInteger(), 2);
        euroZeilePruefen("VAT code changed", rabattiert);
        QAction *aktualisieren = f.findChild<QAction *>(QStringLiteral("ActionPositionsPreiseAktualisieren"));
        ASSERT_NE(aktualisieren, nullptr);
        auto *leiste = qobject_cast<QToolBar *>(aktualisieren->parent());
        ASSERT_NE(leiste, nullptr);
        QTest::mouseClick(leiste->widgetForAction(aktualisieren), Qt::LeftButton);
        QCoreApplication::processEvents();
        euroZeilePruefen("Positionspreise aktualisieren", rabattiert);
    });
    ASSERT_GT(id, 0);

    // Stored: the head and every row in dollars at the rate, both amounts.
    EXPECT_EQ(wert(QStringLiteral("select CURRENCY from MOV_INVOICES where ID = %1").arg(id)).toInt(), 2);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select EXCHANGERATE from MOV_INVOICES where ID = %1").arg(id)).toDouble(), kurs);
    const auto zeile = [&](const char *produkt, const char *spalte) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTNO = '%3'")
                        .arg(QLatin1String(spalte)).arg(id).arg(QLatin1String(produkt)));
    };
    struct Erwartet
    {
        const char *produkt;
        int waehrung;
        double zeilenKurs, preisFC, preisLC, summeFC;
        int mwst;
    };
    for (const Erwartet &e : {Erwartet{"P-30001", 2, kurs, dollarPreis, dollarPreis / kurs, 4 * dollarPreis, 1},
                              Erwartet{"P-30002", 1, 1.0, umgerechnet, euroPreis, 2 * rabattiert, 2}}) {
        SCOPED_TRACE(e.produkt);
        EXPECT_EQ(zeile(e.produkt, "CURRENCY").toInt(), e.waehrung);
        EXPECT_NEAR(zeile(e.produkt, "EXCHANGERATE").toDouble(), e.zeilenKurs, 1e-9);
        EXPECT_NEAR(zeile(e.produkt, "PRICENET_FC").toDouble(), e.preisFC, 1e-9);
        EXPECT_NEAR(zeile(e.produkt, "PRICENET_LC").toDouble(), e.preisLC, 1e-6);
        EXPECT_NEAR(zeile(e.produkt, "TOTALNET_REDUCED_FC").toDouble(), e.summeFC, 1e-6);
        EXPECT_NEAR(zeile(e.produkt, "TOTALNET_REDUCED_LC").toDouble(), e.summeFC / kurs, 0.005);
        EXPECT_EQ(zeile(e.produkt, "VATCODE").toInt(), e.mwst);
    }
    const auto kopf = [&](const char *spalte) { return wert(QStringLiteral("select %1 from MOV_INVOICES where ID = %2").arg(QLatin1String(spalte)).arg(id)).toDouble(); };
    const double nettoFC = 4 * dollarPreis + 2 * rabattiert;
    const double bruttoFC = 4 * dollarPreis * (1 + kopf("VAT1_PERCENT") / 100) + 2 * rabattiert * (1 + kopf("VAT2_PERCENT") / 100);
    EXPECT_NEAR(kopf("TOTALNET_FC"), nettoFC, 0.005);
    EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_FC"), bruttoFC, 0.01);
    EXPECT_NEAR(kopf("TOTALNET_LC"), nettoFC / kurs, 0.01);
    EXPECT_NEAR(kopf("TOTALGROSS_REDUCED_LC"), bruttoFC / kurs, 0.02);

    // Listed with its dollars and its euros; the footer adds up the euros the rows hold.
    const QLocale de(QLocale::German);
    {
        QWidget panel;
        ferolt::invoices::RechnungenListeAnzeigen(trans.get(), &panel, -1);
        ferolt::documenteditors::DocumentListFrame *liste = ferolt::invoices::RechnungenFrame();
        ASSERT_NE(liste, nullptr);
        grid::GridView *v = liste->view();
        grid::GridColumn *idSpalte = v->columnByFieldName(QStringLiteral("ID"));
        grid::GridColumn *lc = v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_LC"));
        grid::GridColumn *fc = v->columnByFieldName(QStringLiteral("TOTALGROSS_REDUCED_FC"));
        ASSERT_TRUE(idSpalte && lc && fc);
        QStringList ids;
        int zeile = -1;
        for (int r = 0; r < v->rowCount(); ++r) {
            ids << v->value(r, idSpalte).toString();
            if (v->value(r, idSpalte).toInt() == id)
                zeile = r;
        }
        ASSERT_GE(zeile, 0) << "the invoice is listed";
        const QString euro = v->displayText(zeile, lc), dollar = v->displayText(zeile, fc);
        EXPECT_TRUE(euro.contains(de.toString(kopf("TOTALGROSS_REDUCED_LC"), 'f', 2)) && euro.contains(QChar(0x20ac))) << euro.toStdString();
        EXPECT_TRUE(dollar.contains(de.toString(kopf("TOTALGROSS_REDUCED_FC"), 'f', 2)) && dollar.contains(u'$')) << dollar.toStdString();
        int summe = -1;
        for (int i = 0; i < v->footerSummaries.size(); ++i)
            if (v->footerSummaries[i].column == lc)
                summe = i;
        ASSERT_GE(summe, 0);
        EXPECT_NEAR(v->footerValue(summe).toDouble(),
                    wert(QStringLiteral("select sum(TOTALGROSS_REDUCED_LC) from MOV_INVOICES where ID in (%1) and CANCELLED <> -1")
                             .arg(ids.join(u',')))
                        .toDouble(),
                    0.005)
            << "the footer sums the euros of the invoices not cancelled";
        ferolt::invoices::RechnungenListeFreigeben();
    }

    // Printed in dollars: the rows, the totals, the VAT block and the open amount.
    const auto gedruckt = [&](const QString &text, const QString &vorne, double betrag) {
        const QString muster = vorne + QStringLiteral("\\s+") + QRegularExpression::escape(de.toString(betrag, 'f', 2)) + QStringLiteral("\\b");
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    };
    const auto drucken = [&] {
        testsupport::TempFolder ordner;
        return testsupport::belegDruckText(trans.get(), 3, id, ordner.path());
    };
    const QString text = drucken();
    gedruckt(text, QStringLiteral("Kabeltrommel 25 m"), umgerechnet);
    gedruckt(text, QStringLiteral("LED-Leuchtmittel E27, 9 W"), dollarPreis);
    gedruckt(text, QStringLiteral("10"), 2 * rabattiert);
    gedruckt(text, QStringLiteral("Summe netto"), kopf("TOTALNET_FC"));
    for (int n = 1; n <= 2; ++n)
        gedruckt(text,
                 QRegularExpression::escape(QStringLiteral("zzgl. %1 % USt. auf %2").arg(de.toString(kopf(QStringLiteral("VAT%1_PERCENT").arg(n).toLatin1().constData()), 'f', 2),
                                                                                    de.toString(kopf(QStringLiteral("VAT%1_AMOUNT_GROSS_FC - VAT%1_AMOUNT_NET_FC").arg(n).toLatin1().constData()), 'f', 2))),
                 kopf(QStringLiteral("VAT%1_AMOUNT_NET_FC").arg(n).toLatin1().constData()));
    gedruckt(text, QStringLiteral("Gesamtbetrag"), kopf("TOTALGROSS_REDUCED_FC"));
    gedruckt(text, QStringLiteral("Offener Betrag"), kopf("TOTALGROSS_REDUCED_FC"));
    EXPECT_TRUE(text.contains(QStringLiteral("Alle Beträge in USD"))) << text.toStdString();

    // 50 € paid: the open amount in euros and, at the invoice's rate, in dollars; the customer's
    // account owes the invoice's euros less the 50.
    ferolt::payments::TZahlung z;
    ASSERT_EQ(ferolt::payments::ZahlungZuRechnungVorbelegen(trans.get(), id, z), 0);
    z.BankKontoID = wert(QStringLiteral("select min(ID) from BAS_BANKINGACCOUNTS where KIND = 1 and ID > 0")).toInt();
    ASSERT_GT(z.BankKontoID, 0);
    TZahlungsZuordnungsOptionen o;
    o.Initialisieren();
    o.NichtZugeordneterBetragDerZahlung = 50;
    o.Anzahlung_Eintragen = true;
    o.Anzahlung_Betrag = 50;
    o.NeuerZahlungsZuordnungsStatus = 30;
    const int zahlung = ferolt::payments::ZahlungNachZuordnungsOptionenSpeichern(trans.get(), z, o, true, true, true, true);
    ASSERT_GT(zahlung, 0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_LC from MOV_PAYMENTS where ID = %1").arg(zahlung)).toDouble(), 50.0);
    EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT_FC from MOV_PAYMENTS where ID = %1").arg(zahlung)).toDouble(),
                     ferolt::documents::KaufmaennischRunden(-2, 50 * kurs));
    const double offenLC = ferolt::documents::KaufmaennischRunden(-2, kopf("TOTALGROSS_REDUCED_LC") - 50);
    TPreis offen;
    ASSERT_EQ(ferolt::payments::HoleOffenenBetragZuRechnung(trans.get(), id, offen), 0);
    EXPECT_NEAR(offen.Eigenwaehrung, offenLC, 0.005);
    EXPECT_NEAR(offen.Fremdwaehrung, ferolt::documents::KaufmaennischRunden(-2, offenLC * kurs), 0.005) << "the open amount in dollars";
    gedruckt(drucken(), QStringLiteral("Offener Betrag"), ferolt::documents::KaufmaennischRunden(-2, kopf("TOTALGROSS_REDUCED_FC") - 50 * kurs));
    EXPECT_NEAR(wert(QStringLiteral("select AMOUNT from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = 0 and ID = %1").arg(id)).toDouble(),
                -kopf("TOTALGROSS_REDUCED_LC"), 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select sum(PAID_AMOUNT_LC) from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = 3 and INVOICEID = %1").arg(id)).toDouble(), 50.0, 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select sum(AMOUNT) from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE in (0, 3) and INVOICEID = %1").arg(id)).toDouble(),
                -offenLC, 0.005) << "what the invoice still owes";

    // Opened again: in dollars, at its rate, the dollar prices shown.
    DocumentEditingFrameBase *f = wiederOeffnen(3, id);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->Preisleiste()->cxDBImageComboBoxWaehrungen->value().toInt(), 2);
    EXPECT_TRUE(f->Preisleiste()->cxDBImageComboBoxWaehrungen->currentText().startsWith(QStringLiteral("US-Dollar (")));
    EXPECT_EQ(f->sichtbarePreisSpalten().value(0), QStringLiteral("PRICENET_FC"));
    ferolt::editors::PositionsGrid &g = *grid(f);
    EXPECT_EQ(g.view()->rowCount(), 3) << "the two rows and one empty row";
    // Each row's VAT rate shown: P-30001 at the first rate, the picked row at the second.
    for (int r = 0; r < 2; ++r)
        EXPECT_EQ(g.view()->displayText(r, g.view()->columnByName(QStringLiteral("VATCODE"))),
                  de.toString(kopf(QStringLiteral("VAT%1_PERCENT").arg(r + 1).toLatin1().constData()), 'f', 2) + QStringLiteral(" %"))
            << r;
    freigeben();
}

// A dollar order typed in the editor goes on to a delivery note and an invoice, the invoice to a
// credit note: every document made keeps the dollars, the order's rate and its rows' prices in
// both currencies.
TEST_F(GetippteAuswahl, ADollarOrderKeepsItsCurrencyAndRateThroughEveryConversion)
{
    int auftrag = 0;
    firma->dialoge.queue(ferolt::ui::FirstCustomButton + 1); // the euro price kept in dollars
    belegTippen(1, "K-10002", {}, auftrag, QString(), [&](DocumentEditingFrameBase &f) {
        ferolt::ui::ImageComboBox *waehrung = f.Preisleiste()->cxDBImageComboBoxWaehrungen;
        waehrung->setFocus();
        QTest::keyClicks(waehrung, QStringLiteral("US"));
        QCoreApplication::processEvents();
        ASSERT_EQ(f.Modul().KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger(), 2);
        zelleTippen(*grid(&f), 0, "PRODUCTID", QStringLiteral("P-30001"));
        zelleTippen(*grid(&f), 0, "AMOUNT", QStringLiteral("4"), Qt::Key_Return);
        zelleTippen(*grid(&f), 1, "PRODUCTID", QStringLiteral("P-30002"));
        zelleTippen(*grid(&f), 1, "AMOUNT", QStringLiteral("2"), Qt::Key_Return);
        zelleTippen(*grid(&f), 1, "DISCOUNT_PERCENTAGE", QStringLiteral("10"));
    });
    ASSERT_GT(auftrag, 0);
    freigeben();
    const double kurs = wert(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble();
    const auto kopf = [&](int art, int id) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select CURRENCY, EXCHANGERATE, TOTALNET_FC from %1 where ID = %2").arg(t.VorgangsKopfTabelle).arg(id);
        q.open();
        return QStringLiteral("%1 %2 %3").arg(q.fieldByIndex(0).asInteger()).arg(q.fieldByIndex(1).asDouble()).arg(q.fieldByIndex(2).asDouble(), 0, 'f', 2);
    };
    const auto zeilen = [&](int art, int id) {
        const ferolt::documents::DocumentKindTraits &t = *ferolt::documents::VorgangsArtTraits(art);
        QStringList z;
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select PRODUCTNO, AMOUNT, CURRENCY, EXCHANGERATE, PRICENET_FC, PRICENET_LC, PRICENET_REDUCED_FC, TOTALNET_REDUCED_FC "
                                  "from %1 where %2 = %3 and PRODUCTID > 0 order by POSID")
                       .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname).arg(id);
        for (q.open(); !q.eof(); q.next())
            z << QStringLiteral("%1 x %2 in %3 at %4: %5 $ / %6 €, reduced %7 $, total %8 $")
                     .arg(q.fieldByIndex(0).asString()).arg(q.fieldByIndex(1).asDouble()).arg(q.fieldByIndex(2).asInteger())
                     .arg(q.fieldByIndex(3).asDouble()).arg(q.fieldByIndex(4).asDouble(), 0, 'f', 2).arg(q.fieldByIndex(5).asDouble(), 0, 'f', 4)
                     .arg(q.fieldByIndex(6).asDouble(), 0, 'f', 2).arg(q.fieldByIndex(7).asDouble(), 0, 'f', 2);
        return z;
    };
    const QString kopfQuelle = kopf(1, auftrag);
    ASSERT_EQ(kopfQuelle.section(u' ', 0, 1), QStringLiteral("2 %1").arg(kurs));
    const QStringList quelle = zeilen(1, auftrag);
    ASSERT_EQ(quelle.size(), 2);
    EXPECT_TRUE(quelle.value(0).contains(QStringLiteral(": %1 $").arg(wert(QStringLiteral("select PRICE_NET from BAS_PRODUCTS_PRICES where PRODUCTID = 1 and PRICETYPE = 2 and CURRENCY = 2")).toDouble(), 0, 'f', 2)))
        << "the product's dollar price: " << quelle.value(0).toStdString();
    QList<TVorgangsArt> ziele;
    const ConversionOptionsDialog vorher = setConversionOptionsDialog(alleOffenenPositionenNach(ziele));
    struct Zuruecksetzen
    {
        ConversionOptionsDialog d;
        ~Zuruecksetzen() { setConversionOptionsDialog(d); }
    } zuruecksetzen{vorher};
    std::map<int, int> ids{{1, auftrag}};
    for (const auto &[von, nach] : {std::pair<TVorgangsArt, QList<TVorgangsArt>>{1, {2, 3}}, std::pair<TVorgangsArt, QList<TVorgangsArt>>{3, {4}}}) {
        SCOPED_TRACE(int(von));
        ziele = nach;
        TVorgangsUmwandlung u;
        TUmwandlungsArt art = uaNurUmwandeln;
        ferolt::documents::TErstellteVorgangsListe erstellt;
        const ferolt::documents::TErstellteVorgangsListe keine;
        const int r = von == 1 ? u.AuftragUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, ids.at(von), art, erstellt, keine, false, false)
                               : u.RechnungUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, ids.at(von), art, erstellt, keine, false, false);
        ASSERT_EQ(r, 0);
        ASSERT_EQ(erstellt.size(), nach.size());
        for (const ferolt::documents::TErstellterVorgang &e : erstellt) {
            SCOPED_TRACE(int(e.VorgangsArt));
            ids[e.VorgangsArt] = e.VorgangsID;
            EXPECT_EQ(kopf(e.VorgangsArt, e.VorgangsID).toStdString(), kopfQuelle.toStdString()) << "currency, rate and dollar total";
            EXPECT_EQ(zeilen(e.VorgangsArt, e.VorgangsID).join(u'\n').toStdString(), quelle.join(u'\n').toStdString());
        }
    }
    EXPECT_EQ(ids.size(), 4u);
}

// A purchase order in dollars prints its dollar amounts and names the currency; a euro one
// prints as before, without the line.
TEST_F(GetippteAuswahl, ADollarPurchaseOrderPrintsItsDollars)
{
    for (const bool dollar : {true, false}) {
        SCOPED_TRACE(dollar);
        int id = 0;
        belegTippen(7, "L-20001", {}, id, QString(), [&](DocumentEditingFrameBase &f) {
            if (dollar) {
                ferolt::ui::ImageComboBox *waehrung = f.Preisleiste()->cxDBImageComboBoxWaehrungen;
                waehrung->setFocus();
                QTest::keyClicks(waehrung, QStringLiteral("US"));
                QCoreApplication::processEvents();
                ASSERT_EQ(f.Modul().KopfDaten()->field(QStringLiteral("CURRENCY")).asInteger(), 2);
            }
            const QString preis = f.sichtbarePreisSpalten().value(0);
            ASSERT_TRUE(preis.endsWith(dollar ? QStringLiteral("_FC") : QStringLiteral("_LC"))) << preis.toStdString();
            zelleTippen(*grid(&f), 0, "PRODUCTID", QStringLiteral("P-30001"));
            zelleTippen(*grid(&f), 0, "AMOUNT", QStringLiteral("4"), Qt::Key_Return);
            zelleTippen(*grid(&f), 0, preis.toLatin1().constData(), QStringLiteral("11,25"), Qt::Key_Return);
        });
        ASSERT_GT(id, 0);
        const auto kopf = [&](const char *spalte) {
            return wert(QStringLiteral("select %1 from MOV_PURCHASE_ORDERS where ID = %2").arg(QLatin1String(spalte)).arg(id)).toDouble();
        };
        EXPECT_NEAR(kopf(dollar ? "TOTALNET_FC" : "TOTALNET_LC"), 45.0, 0.005);
        if (dollar)
            EXPECT_NEAR(kopf("TOTALNET_LC"), 45.0 / kopf("EXCHANGERATE"), 0.005);
        testsupport::TempFolder ordner;
        const QString text = testsupport::belegDruckText(trans.get(), 7, id, ordner.path());
        const QLocale de(QLocale::German);
        for (const auto &[vorne, betrag] : {std::pair{QStringLiteral("LED-Leuchtmittel E27, 9 W"), 11.25}, std::pair{QStringLiteral("Summe netto"), 45.0},
                                            std::pair{QStringLiteral("Gesamtbetrag"), kopf(dollar ? "TOTALGROSS_REDUCED_FC" : "TOTALGROSS_REDUCED_LC")}}) {
            const QString muster = vorne + QStringLiteral("\\s+") + QRegularExpression::escape(de.toString(betrag, 'f', 2)) + QStringLiteral("\\b");
            EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
        }
        EXPECT_EQ(text.contains(QStringLiteral("Alle Beträge in USD")), dollar) << text.toStdString();
        freigeben();
    }
}

// The company works under the small-business rule while it lives.
struct Kleinunternehmerregelung
{
    Kleinunternehmerregelung() { Global()->glKonfiguration->FirmenAngaben()->faKleinunternehmerregelungAktiv = true; }
    ~Kleinunternehmerregelung() { Global()->glKonfiguration->FirmenAngaben()->faKleinunternehmerregelungAktiv = false; }
};

// Under the small-business rule every stored row of a quote typed by keys has no VAT: a product
// row, a free row priced without a text, and the empty last row whose discount cell was typed into.
TEST_F(GetippteAuswahl, UnderTheSmallBusinessRuleEveryStoredRowHasNoVat)
{
    const Kleinunternehmerregelung regel;
    int id = 0;
    belegTippen(0, "K-10002", {{"P-30001", QStringLiteral("2")}}, id, QString(), [&](DocumentEditingFrameBase &f) {
        ferolt::editors::PositionsGrid &g = *grid(&f);
        EXPECT_EQ(f.Modul().KopfDaten()->field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 1);
        int zeile = g.view()->rowCount() - 1;
        typWaehlen(g, zeile, ptFreierArtikel);
        zelleTippen(g, zeile, "AMOUNT", QStringLiteral("1"));
        zelleTippen(g, zeile, f.sichtbarePreisSpalten().value(0).toLatin1().constData(), QStringLiteral("40"), Qt::Key_Return);
        zeile = g.view()->rowCount() - 1;
        zelleTippen(g, zeile, "DISCOUNT_PERCENTAGE", QStringLiteral("5"), Qt::Key_Return);
        // The rows posted while typing, before the save drops the ones without a text.
        const int kopf = f.Modul().KopfDaten()->field(QStringLiteral("ID")).asInteger();
        EXPECT_GE(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(kopf)).toInt(), 2);
        EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and coalesce(VATCODE, 0) <> 0").arg(kopf)).toInt(), 0);
    });
    ASSERT_GT(id, 0);
    EXPECT_GE(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(id)).toInt(), 1);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and coalesce(VATCODE, 0) <> 0").arg(id)).toInt(), 0)
        << wert(QStringLiteral("select list(POSID || ':' || POSTYPE || ':' || coalesce(VATCODE, -1)) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(id))
               .toString()
               .toStdString();
}

// A quote made before the small-business rule was switched on, converted into an order after it:
// the order's editor makes the new order exempt, and every stored row of it has no VAT.
TEST_F(GetippteAuswahl, AQuoteFromBeforeTheSmallBusinessRuleConvertedAfterItGivesRowsWithoutVat)
{
    struct Zurueck
    {
        ~Zurueck() { ferolt::processing::setConversionOptionsDialog({}); }
    } zurueck;
    const int angebot = wert(QStringLiteral("select ID from MOV_OFFERS where OFFERNO = 'AN-10002'")).toInt();
    ASSERT_GT(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and VATCODE > 0").arg(angebot)).toInt(), 0);
    const Kleinunternehmerregelung regel;
    const TVorgangsArt ziel = 1;
    ferolt::processing::setConversionOptionsDialog(alleProduktzeilenUmwandeln(ziel));
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    TUmwandlungsArt art = uaNurUmwandeln;
    ferolt::documents::TErstellteVorgangsListe erstellt;
    ASSERT_EQ(umwandlung.AngebotUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, angebot, art, erstellt, {}, false, false), 0);
    ASSERT_EQ(erstellt.size(), 1);
    const int auftrag = erstellt.at(0).VorgangsID;
    const auto zeilen = [&] {
        return wert(QStringLiteral("select list(POSID || ':' || POSTYPE || ':' || coalesce(VATCODE, -1), ' ') from MOV_ORDERS_POSITIONS where ORDERID = %1").arg(auftrag))
            .toString()
            .toStdString();
    };
    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(1)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), auftrag, host.get(), 1, true, false), 0);
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    freigeben();
    EXPECT_EQ(wert(QStringLiteral("select VATEXEMPTIONID from MOV_ORDERS where ID = %1").arg(auftrag)).toInt(), 1);
    // The rows keep their net prices.
    EXPECT_NEAR(wert(QStringLiteral("select sum(TOTALNET_REDUCED_LC) from MOV_ORDERS_POSITIONS where ORDERID = %1").arg(auftrag)).toDouble(),
                wert(QStringLiteral("select sum(TOTALNET_REDUCED_LC) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(angebot)).toDouble(), 0.005);
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_ORDERS_POSITIONS where ORDERID = %1 and coalesce(VATCODE, 0) <> 0").arg(auftrag)).toInt(), 0)
        << zeilen();
}

// The rows that survive the save under the small-business rule: a free row with a text and a price,
// a text-only row and a product whose VAT code is 2; each stored with no VAT.
TEST_F(GetippteAuswahl, UnderTheSmallBusinessRuleStoredTextAndProductRowsHaveNoVat)
{
    const Kleinunternehmerregelung regel;
    firma->dm->IB_ConnectionMain.executeImmediate(QStringLiteral("update BAS_PRODUCTS set VATCODE = 2 where PRODUCTNO = 'P-30004'"), trans.get());
    int id = 0;
    belegTippen(0, "K-10002", {{"P-30004", QStringLiteral("2")}}, id, QString(), [&](DocumentEditingFrameBase &f) {
        ferolt::editors::PositionsGrid &g = *grid(&f);
        int zeile = g.view()->rowCount() - 1;
        typWaehlen(g, zeile, ptFreierArtikel);
        zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Montage"));
        zelleTippen(g, zeile, "AMOUNT", QStringLiteral("1"));
        zelleTippen(g, zeile, f.sichtbarePreisSpalten().value(0).toLatin1().constData(), QStringLiteral("40"), Qt::Key_Return);
        zeile = g.view()->rowCount() - 1;
        typWaehlen(g, zeile, ptFreierText);
        zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Hinweis"), Qt::Key_Return);
    });
    ASSERT_GT(id, 0);
    const QString zeilen = wert(QStringLiteral("select list(POSID || ':' || POSTYPE || ':' || coalesce(VATCODE, -1), ' ') from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(id)).toString();
    EXPECT_GE(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1").arg(id)).toInt(), 3) << zeilen.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select count(*) from MOV_OFFERS_POSITIONS where OFFERID = %1 and coalesce(VATCODE, 0) <> 0").arg(id)).toInt(), 0)
        << zeilen.toStdString();
}

// A text line typed into an order delivered whole has nothing to deliver: the order's delivery
// state stays "vollständig" (it showed "teilweise").
TEST_F(GetippteAuswahl, ATextLineTypedIntoADeliveredOrderLeavesItDelivered)
{
    int auftrag = 0;
    belegTippen(1, "K-10002", {{"P-30001", QStringLiteral("2")}}, auftrag);
    ASSERT_GT(auftrag, 0);
    freigeben();
    QList<TVorgangsArt> ziele{2};
    struct Zurueck
    {
        ConversionOptionsDialog d;
        ~Zurueck() { setConversionOptionsDialog(d); }
    } zurueck{setConversionOptionsDialog(alleOffenenPositionenNach(ziele))};
    ferolt::processing::TVorgangsUmwandlung umwandlung;
    TUmwandlungsArt art = uaNurUmwandeln;
    ferolt::documents::TErstellteVorgangsListe erstellt;
    ASSERT_EQ(umwandlung.AuftragUmwandeln(trans.get(), ferolt::documents::vvaVorgangUmwandeln, auftrag, art, erstellt, {}, false, false), 0);
    ASSERT_EQ(erstellt.size(), 1);
    const auto geliefert = [&] {
        return wert(QStringLiteral("select PROCESS_STATE_DELIVERIES from MOV_PROCESS_INFO_ORDERS where INSTANCE_ID = %1").arg(auftrag)).toInt();
    };
    ASSERT_EQ(geliefert(), 2) << "delivered whole";

    registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(1)));
    ASSERT_EQ(registries.back()->editDocument(trans.get(), auftrag, host.get(), 1, true, false), 0);
    auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    ASSERT_NE(m, nullptr);
    auto *f = dynamic_cast<DocumentEditingFrameBase *>(m->Frame());
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid &g = *grid(f);
    const int zeile = g.view()->rowCount() - 1;
    typWaehlen(g, zeile, ptFreierText);
    zelleTippen(g, zeile, "PRODUCT_DESCRIPTION_L01", QStringLiteral("Lieferung frei Haus"), Qt::Key_Return);
    std::int8_t code = 0;
    ASSERT_EQ(registries.back()->saveAll(false, &code), -1) << int(code);
    freigeben();
    ASSERT_EQ(wert(QStringLiteral("select count(*) from MOV_ORDERS_POSITIONS where ORDERID = %1 and POSTYPE = 2").arg(auftrag)).toInt(), 1)
        << "the text line is stored";
    EXPECT_EQ(geliefert(), 2);
}


TEST_F(GetippteAuswahl, ACreditNoteForOnePositionOfAnInvoiceByKeys)
{
    int rechnung = 0;
    belegTippen(3, "K-10002", {{"P-30001", QStringLiteral("12")}, {"P-30004", QStringLiteral("2")}, {"P-30002", QStringLiteral("3")}}, rechnung,
                QStringLiteral("5"));
    ASSERT_DOUBLE_EQ(wert(QStringLiteral("select DISCOUNT_PERCENTAGE from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTNO = 'P-30004'")
                              .arg(rechnung))
                         .toDouble(),
                     5);
    ASSERT_GT(rechnung, 0);
    freigeben();
    QList<int> pos;
    {
        db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
        q.sql() << QStringLiteral("select ID from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTID > 0 order by POSID").arg(rechnung);
        for (q.open(); !q.eof(); q.next())
            pos << q.fieldByIndex(0).asInteger();
    }
    ASSERT_EQ(pos.size(), 3);
    const auto offen = [&](int p) {
        return wert(QStringLiteral("select PROCESSABLE_AMOUNT_CREDITS from VIE_PROCESSABLE_INV_POSITIONS where POSITION_ID = %1").arg(p)).toDouble();
    };
    const double offen1 = offen(pos[0]), offen3 = offen(pos[2]);
    const QString gutschriften = QStringLiteral("select count(*) from MOV_CREDITS");
    const int vorher = wert(gutschriften).toInt();

    ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(3, rechnung));
    w.show();
    testsupport::ModalSteps schritte;
    bool gezeigt = false;
    imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        QCheckBox *gutschrift = o->CheckBoxZiel[4];
        ASSERT_EQ(gutschrift->text(), QStringLiteral("Gutschrift"));
        ASSERT_TRUE(gutschrift->isEnabled());
        gutschrift->setFocus();
        taste(o, Qt::Key_Space);
        ASSERT_TRUE(gutschrift->isChecked());
        o->ActionAlleAbwaehlen->trigger();
        EXPECT_FALSE(o->ActionUebernehmen->isEnabled());
        zuZeile(*o, o->cxGridPositionenDBTableView->recordRowIndex(o->ZeileZuPosition(3, pos[1])));
        taste(o, Qt::Key_Space);
        EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
    });
    ASSERT_EQ(w.Umwandeln(), 0);
    ASSERT_TRUE(gezeigt);
    EXPECT_EQ(wert(gutschriften).toInt(), vorher + 1);
    const int gutschrift = wert(QStringLiteral("select max(ID) from MOV_CREDITS")).toInt();
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    q.sql() << QStringLiteral("select PRODUCTNO, AMOUNT, TOTALNET_REDUCED_LC from MOV_CREDITS_POSITIONS where CREDITID = %1 and PRODUCTID > 0").arg(gutschrift);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_EQ(q.fieldByIndex(0).asString(), QStringLiteral("P-30004"));
    EXPECT_DOUBLE_EQ(q.fieldByIndex(1).asDouble(), 2);
    EXPECT_NEAR(std::abs(q.fieldByIndex(2).asDouble()),
                std::abs(wert(QStringLiteral("select TOTALNET_REDUCED_LC from MOV_INVOICES_POSITIONS where ID = %1").arg(pos[1])).toDouble()), 0.005)
        << "the invoice line's amount";
    q.next();
    EXPECT_TRUE(q.eof()) << "one position";
    EXPECT_DOUBLE_EQ(offen(pos[1]), 0) << "credited";
    EXPECT_DOUBLE_EQ(offen(pos[0]), offen1) << "uncredited";
    EXPECT_DOUBLE_EQ(offen(pos[2]), offen3) << "uncredited";
    EXPECT_DOUBLE_EQ(offen1, 12);

    // Its print and the open items give the one amount the credit note stores.
    const double betrag = wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_CREDITS where ID = %1").arg(gutschrift)).toDouble();
    ASSERT_GT(std::abs(betrag), 0);
    EXPECT_NEAR(wert(QStringLiteral("select UNPAID_AMOUNT_LC from UNPAID_CREDITS where ID = %1").arg(gutschrift)).toDouble(), betrag, 0.005)
        << "the open items";
    EXPECT_NEAR(wert(QStringLiteral("select AMOUNT from VIE_CONTACT_ACCOUNTSTATE where INSTANCETYPE = 1 and ID = %1").arg(gutschrift)).toDouble(), betrag, 0.005)
        << "the customer's account";
    testsupport::TempFolder ordner;
    const QString text = testsupport::belegDruckText(trans.get(), 4, gutschrift, ordner.path());
    const QLocale de(QLocale::German);
    const double zeile = wert(QStringLiteral("select TOTALNET_REDUCED_LC from MOV_INVOICES_POSITIONS where ID = %1").arg(pos[1])).toDouble();
    for (const QString &muster : {QStringLiteral("P-30004.*\\s") + QRegularExpression::escape(de.toString(zeile, 'f', 2)) + QStringLiteral("\\n"),
                                  QStringLiteral("Gesamtbetrag\\s+") + QRegularExpression::escape(de.toString(betrag, 'f', 2)) + QStringLiteral("\\b")})
        EXPECT_TRUE(text.contains(QRegularExpression(muster))) << muster.toStdString() << "\n" << text.toStdString();
    w.AlleAbbrechen();
}

} // namespace


// A euro invoice collected into a dollar credit note by keys: the credited row is the invoice's
// euro amount at the credit note's rate, in dollars, and so are its totals.
TEST_F(GetippteAuswahl, AEuroInvoiceCollectedIntoADollarCreditNoteCreditsItsAmountInDollars)
{
    const double kurs = wert(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble();
    ASSERT_GT(kurs, 1.0);
    int rechnung = 0;
    belegTippen(3, "K-10001", {{"P-30004", QStringLiteral("2")}}, rechnung, QStringLiteral("5"));
    ASSERT_GT(rechnung, 0);
    freigeben();
    const double euro = wert(QStringLiteral("select PRICENET_LC from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTID > 0").arg(rechnung)).toDouble();
    ASSERT_GT(euro, 0);
    const double dollar = ferolt::documents::KaufmaennischRunden(-2, euro * kurs);

    ferolt::creditnotes::TFO_GutschriftNeuBearbeiten01 w(trans.get());
    DocumentEditingFrameBase *f = nullptr;
    int id = 0;
    neuInDollarFuerMueller(w, f, id);
    ASSERT_FALSE(HasFatalFailure());

    testsupport::ModalSteps schritte;
    bool gezeigt = false;
    imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        o->ActionAlleAbwaehlen->trigger();
        const int position = wert(QStringLiteral("select ID from MOV_INVOICES_POSITIONS where INVOICEID = %1 and PRODUCTID > 0").arg(rechnung)).toInt();
        zuZeile(*o, o->cxGridPositionenDBTableView->recordRowIndex(o->ZeileZuPosition(3, position)));
        taste(o, Qt::Key_Space);
        EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
    });
    w.ButtonSammelvorgang->click();
    ASSERT_TRUE(gezeigt);

    ferolt::editors::PositionsGrid &g = *grid(f);
    ASSERT_TRUE(g.zeileAnsteuern(0));
    const QLocale de(QLocale::German);
    const QString gezeigtPreis = g.view()->displayText(0, g.view()->columnByName(QStringLiteral("PRICENET_FC")));
    EXPECT_TRUE(gezeigtPreis.contains(de.toString(dollar, 'f', 2)) && gezeigtPreis.contains(u'$')) << gezeigtPreis.toStdString();
    ASSERT_NE(f->Zusammenfassung(), nullptr);
    const QString netto = anzeige(f->Zusammenfassung()->NettobetragFW);
    EXPECT_TRUE(netto.contains(de.toString(2 * ferolt::documents::KaufmaennischRunden(-2, dollar * 0.95), 'f', 2))) << netto.toStdString();

    firma->dialoge.clear();
    w.ButtonSpeichern->click();
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
    db::FbQuery q(&firma->dm->IB_ConnectionMain, trans.get());
    q.sql() << QStringLiteral("select PRICENET_FC, PRICENET_LC, TOTALNET_REDUCED_FC from MOV_CREDITS_POSITIONS where CREDITID = %1 and PRODUCTID > 0").arg(id);
    q.open();
    ASSERT_FALSE(q.eof());
    EXPECT_NEAR(q.fieldByIndex(0).asDouble(), dollar, 1e-9);
    EXPECT_NEAR(q.fieldByIndex(1).asDouble(), euro, 1e-9) << "the euro amount the invoice charged";
    EXPECT_NEAR(q.fieldByIndex(2).asDouble(), 2 * ferolt::documents::KaufmaennischRunden(-2, dollar * 0.95), 1e-9) << "with the invoice's 5 %";
    // Every dollar column is its euro column at the rate: single prices to the cent, the rest
    // the single price times the quantity or their difference.
    struct Spalte { const char *name; double cent; };
    for (const Spalte &c : {Spalte{"PRICEGROSS", 0.005}, Spalte{"PRICEGROSS_REDUCED", 0.005}, Spalte{"PRICENET_REDUCED", 0.005},
                            Spalte{"TOTALNET", 0.01}, Spalte{"TOTALGROSS", 0.01}, Spalte{"TOTALGROSS_REDUCED", 0.01},
                            Spalte{"DISCOUNT_AMOUNT_NET", 0.01}, Spalte{"DISCOUNT_AMOUNT_GROSS", 0.01}}) {
        const double lc = wert(QStringLiteral("select %1_LC from MOV_CREDITS_POSITIONS where CREDITID = %2 and PRODUCTID > 0").arg(QLatin1String(c.name)).arg(id)).toDouble();
        const double fc = wert(QStringLiteral("select %1_FC from MOV_CREDITS_POSITIONS where CREDITID = %2 and PRODUCTID > 0").arg(QLatin1String(c.name)).arg(id)).toDouble();
        EXPECT_NEAR(fc, lc * kurs, c.cent) << c.name;
        EXPECT_NE(lc, 0.0) << c.name;
    }
    EXPECT_NEAR(wert(QStringLiteral("select TOTALNET_FC from MOV_CREDITS where ID = %1").arg(id)).toDouble(),
                2 * ferolt::documents::KaufmaennischRunden(-2, dollar * 0.95), 0.005);
    EXPECT_NEAR(wert(QStringLiteral("select TOTALGROSS_REDUCED_FC from MOV_CREDITS where ID = %1").arg(id)).toDouble(),
                wert(QStringLiteral("select TOTALGROSS_REDUCED_LC from MOV_CREDITS where ID = %1").arg(id)).toDouble() * kurs, 0.02);
}

// A euro delivery note collected into a dollar invoice by keys: the invoice's row is priced for
// the invoice and every dollar column is its euro column at the invoice's rate.
TEST_F(GetippteAuswahl, AEuroDeliveryNoteCollectedIntoADollarInvoiceBillsInDollars)
{
    const double kurs = wert(QStringLiteral("select EXCHANGERATE from SUP_CURRENCIES where ID = 2")).toDouble();
    ASSERT_GT(kurs, 1.0);
    int lieferschein = 0;
    belegTippen(2, "K-10001", {{"P-30004", QStringLiteral("3")}}, lieferschein);
    ASSERT_GT(lieferschein, 0);
    freigeben();
    const int position = wert(QStringLiteral("select ID from MOV_DELIVERIES_POSITIONS where DELIVERYID = %1 and PRODUCTID > 0").arg(lieferschein)).toInt();

    ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
    DocumentEditingFrameBase *f = nullptr;
    int id = 0;
    neuInDollarFuerMueller(w, f, id);
    ASSERT_FALSE(HasFatalFailure());

    testsupport::ModalSteps schritte;
    bool gezeigt = false;
    imDialog(schritte, gezeigt, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        o->ActionAlleAbwaehlen->trigger();
        zuZeile(*o, o->cxGridPositionenDBTableView->recordRowIndex(o->ZeileZuPosition(2, position)));
        taste(o, Qt::Key_Space);
        EXPECT_TRUE(o->ActionUebernehmen->isEnabled());
    });
    w.ButtonSammelvorgang->click();
    ASSERT_TRUE(gezeigt);
    firma->dialoge.clear();
    w.ButtonSpeichern->click();
    EXPECT_FALSE(w.isVisible()) << "saved and closed";

    const auto spalte = [&](const QString &name) {
        return wert(QStringLiteral("select %1 from MOV_INVOICES_POSITIONS where INVOICEID = %2 and PRODUCTID > 0").arg(name).arg(id)).toDouble();
    };
    const double euro = spalte(QStringLiteral("PRICENET_LC"));
    ASSERT_GT(euro, 0);
    EXPECT_NEAR(spalte(QStringLiteral("PRICENET_FC")), ferolt::documents::KaufmaennischRunden(-2, euro * kurs), 1e-9);
    for (const char *c : {"TOTALNET_REDUCED", "TOTALGROSS_REDUCED", "PURCHASEPRICE", "TOTALGROSS_PROFIT"}) {
        const double lc = spalte(QLatin1String(c) + QStringLiteral("_LC"));
        EXPECT_NE(lc, 0.0) << c;
        EXPECT_NEAR(spalte(QLatin1String(c) + QStringLiteral("_FC")), lc * kurs, 0.02) << c;
    }
}

// A dollar invoice to a customer abroad, opened again: its row shows the VAT rate it was
// written with (a sale is taxed by the firm's country, not the customer's), and the focus
// stands on its first row, not on the empty row below.
TEST_F(GetippteAuswahl, ADollarInvoiceToACustomerAbroadReopensWithItsRowsVatRateOnItsFirstRow)
{
    int id = 0;
    belegTippen(3, "K-10002", {{"P-30001", QStringLiteral("2")}}, id);
    ASSERT_GT(id, 0);
    const int code = wert(QStringLiteral("select VATCODE from MOV_INVOICES_POSITIONS where INVOICEID = %1").arg(id)).toInt();
    ASSERT_GE(code, 1);
    const double satz = wert(QStringLiteral("select VAT%1_PERCENT from MOV_INVOICES where ID = %2").arg(code).arg(id)).toDouble();
    ASSERT_GT(satz, 0);
    firma->dm->IB_ConnectionMain.executeImmediate(
        QStringLiteral("update MOV_INVOICES set CURRENCY = 2, EXCHANGERATE = 1.1, COUNTRY = 'US' where ID = %1").arg(id), trans.get());
    DocumentEditingFrameBase *f = wiederOeffnen(3, id);
    ASSERT_NE(f, nullptr);
    ferolt::editors::PositionsGrid &g = *grid(f);
    const QLocale de(QLocale::German);
    EXPECT_EQ(g.view()->displayText(0, g.view()->columnByName(QStringLiteral("VATCODE"))), de.toString(satz, 'f', 2) + QStringLiteral(" %"));
    EXPECT_EQ(g.view()->focusedRowIndex(), 0) << "the invoice's row, not the empty one";
    // The totals name their currencies: euro on the left of "=", dollar on the right, each sign
    // where the currency's format puts it, as the row's price shows it (the demo's dollar: before).
    EXPECT_TRUE(f->Zusammenfassung()->Nettobetrag->text().endsWith(QStringLiteral(" €"))) << f->Zusammenfassung()->Nettobetrag->text().toStdString();
    EXPECT_TRUE(f->Zusammenfassung()->NettobetragFW->text().startsWith(QStringLiteral("$ "))) << f->Zusammenfassung()->NettobetragFW->text().toStdString();
    for (const char *spalte : {"PRICENET_FC", "PRICEGROSS_FC"})
        if (grid::GridColumn *c = g.view()->columnByName(QLatin1String(spalte)); c->visible())
            EXPECT_TRUE(g.view()->displayText(0, c).startsWith(QStringLiteral("$ "))) << g.view()->displayText(0, c).toStdString();
    freigeben();
}

// A document converted from its list page with the options dialog by keys, and what opens after
// it: the converted document's editor with the made one beside it, or the made one's editor with
// its source beside it and the list of its kind shown afterwards.
class ListenUmwandlung : public GetippteAuswahl
{
protected:
    void SetUp() override
    {
        GetippteAuswahl::SetUp();
        eintraege = ferolt::documents::documentEditorEntries();
        ferolt::offers::AngebotEintraegeInstallieren();
        ferolt::orders::AuftragEintraegeInstallieren();
        // The contacts' addresses for documents, as the program installs them.
        ferolt::contacts::installDocumentContactServices();
        TTabellenfilter *f = glTabellenfilter();
        f->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(ferolt::documents::VorgangsArtTraits(0)->UebersichtsArt);
        f->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
    }
    void TearDown() override
    {
        ferolt::offers::AngeboteListeFreigeben();
        ferolt::documents::documentEditorEntries() = eintraege;
        GetippteAuswahl::TearDown();
    }
    // The target kinds named ticked by Space; the positions stay as the dialog offers them.
    static void zieleAnkreuzen(TFO_TeilSammelVorgangOptionen01 *o, const QStringList &ziele)
    {
        for (QCheckBox *c : o->CheckBoxZiel)
            if (c && c->isVisible() && c->isEnabled() && ziele.contains(c->text()) && !c->isChecked()) {
                c->setFocus();
                taste(o, Qt::Key_Space);
            }
        if (!o->ActionUebernehmen->isEnabled())
            o->ActionAlleAuswaehlen->trigger();
    }
    // The list's row of the document focused and selected alone.
    static void zeileWaehlen(grid::GridView *v, int id)
    {
        int zeile = -1;
        for (int r = 0; r < v->rowCount(); ++r)
            if (v->value(r, v->columnByFieldName(QStringLiteral("ID"))).toInt() == id)
                zeile = r;
        ASSERT_GE(zeile, 0);
        v->setFocusedRowIndex(zeile);
        v->clearSelection();
        v->selectRow(zeile, true);
    }
    // The options dialog's answer: the target kind ticked and the follow-up's radio button chosen by keys.
    static void optionWaehlen(testsupport::ModalSteps &schritte, bool &optionen, const QString &ziel, int option)
    {
        imDialog(schritte, optionen, [ziel, option](TFO_TeilSammelVorgangOptionen01 *o) {
            zieleAnkreuzen(o, {ziel});
            QRadioButton *r = o->RadioButtonOption[std::size_t(option)];
            r->setFocus();
            taste(o, Qt::Key_Space);
            EXPECT_TRUE(r->isChecked());
        });
    }

    // The quote list in the panel; the lists it switches to after a conversion go into gewechselt.
    static ferolt::documenteditors::DocumentListFrame *angeboteZeigen(QWidget &panel, QList<int> &gewechselt)
    {
        panel.resize(1200, 700);
        ferolt::offers::AngeboteListeAnzeigen(nullptr, &panel, -1);
        if (ferolt::offers::AngeboteDaten())
            ferolt::offers::AngeboteDaten()->AnsichtsWechselEvent = [&gewechselt](TVorgangsArt a) { gewechselt << int(a); };
        return ferolt::offers::AngeboteFrame();
    }

    ferolt::documents::DocumentEditorEntries eintraege;
};

TEST_F(ListenUmwandlung, AQuoteConvertedIntoAnOrderOpensWhatTheChosenOptionSays)
{
    struct Fall
    {
        int option; // the options dialog's radio button
        const char *fenster; // the editor window that opens
        int hauptArt; // the kind of its first tab
        int wechsel; // the list shown afterwards, -1 none
    };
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
        ASSERT_GT(angebot, 0);
        const int auftraegeVorher =
            wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, QStringLiteral("select coalesce(max(ID), 0) from MOV_ORDERS")).toInt();

        QWidget panel;
        QList<int> gewechselt;
        ferolt::documenteditors::DocumentListFrame *liste = angeboteZeigen(panel, gewechselt);
        ASSERT_NE(liste, nullptr);
        ASSERT_NO_FATAL_FAILURE(zeileWaehlen(liste->view(), angebot));

        testsupport::ModalSteps schritte;
        bool optionen = false;
        optionWaehlen(schritte, optionen, QStringLiteral("Auftrag"), fall.option);
        QString klasse;
        int hauptArt = -1;
        bool angebotOffen = false, auftragOffen = false, auftragVorne = false;
        int auftrag = 0;
        schritte.add([&](QDialog *d) {
            auto *w = dynamic_cast<ferolt::documenteditors::DocumentEditorWindow *>(d);
            ASSERT_NE(w, nullptr) << d->metaObject()->className();
            klasse = QString::fromLatin1(d->metaObject()->className());
            hauptArt = w->art();
            auftrag = wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain, QStringLiteral("select coalesce(max(ID), 0) from MOV_ORDERS")).toInt();
            angebotOffen = w->IstVorgangGeoeffnet(0, angebot);
            auftragOffen = w->IstVorgangGeoeffnet(1, auftrag);
            auftragVorne = w->registryIfAny(1) && w->modulVonTab(w->tabs()->currentIndex()) == w->registry(1).moduleOfDocumentId(auftrag);
            w->ButtonAbbrechen->click();
        });
        liste->ActionUmwandlungsDialogAnzeigen->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(optionen) << "the options dialog was shown";
        EXPECT_GT(auftrag, auftraegeVorher) << "an order was made";
        EXPECT_EQ(klasse, QLatin1String(fall.fenster));
        EXPECT_EQ(hauptArt, fall.hauptArt);
        EXPECT_TRUE(angebotOffen) << "the quote has its tab";
        EXPECT_TRUE(auftragOffen) << "the new order has its tab";
        EXPECT_TRUE(auftragVorne) << "the new order's tab is in front";
        EXPECT_EQ(gewechselt, fall.wechsel < 0 ? QList<int>{} : QList<int>{fall.wechsel});
        ferolt::offers::AngeboteListeFreigeben();
    }
}

// "Umwandeln, bearbeiten und Ansicht wechseln" asks for the made kind's list right before its edit
// right: without the list right nothing opens and the list stays; without the edit right the list
// is switched to, but no editor opens. Either missing says so.
TEST_F(ListenUmwandlung, ConvertEditAndSwitchAsksForTheListRightBeforeTheEditRight)
{
    struct Fall
    {
        const char *verboten; // the right of orders the user lacks, none when empty
        bool editor;          // the order's editor opens
        int wechsel;          // the list shown afterwards, -1 none
        bool meldung;         // the missing-rights message
    };
    const Fall faelle[] = {
        {"", true, 1, false},
        {"xAuftraege_Bearbeiten", false, 1, true},
        {"xAuftraege_ListeAnzeigen", false, -1, true},
    };
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.verboten);
        // A quote of its own, typed and stored, not yet made into an order.
        int angebot = 0;
        belegTippen(0, "K-10002", {{"P-30001", QStringLiteral("2")}}, angebot);
        freigeben();
        trans->commit();
        trans->start();
        ASSERT_GT(angebot, 0);
        const QString verboten = QString::fromLatin1(fall.verboten);
        gridAktionsDienste().rechtErteilt = [verboten](const QString &r) { return r != verboten; };
        QWidget panel;
        QList<int> gewechselt;
        ferolt::documenteditors::DocumentListFrame *liste = angeboteZeigen(panel, gewechselt);
        ASSERT_NE(liste, nullptr);
        ASSERT_NO_FATAL_FAILURE(zeileWaehlen(liste->view(), angebot));

        testsupport::ModalSteps schritte;
        bool optionen = false;
        optionWaehlen(schritte, optionen, QStringLiteral("Auftrag"), 2);
        int hauptArt = -1;
        if (fall.editor)
            schritte.add([&](QDialog *d) {
                auto *w = dynamic_cast<ferolt::documenteditors::DocumentEditorWindow *>(d);
                ASSERT_NE(w, nullptr) << d->metaObject()->className();
                hauptArt = w->art();
                w->ButtonAbbrechen->click();
            });
        firma->dialoge.clear();
        liste->ActionUmwandlungsDialogAnzeigen->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(optionen) << "the options dialog was shown";
        EXPECT_EQ(schritte.pending(), 0);
        EXPECT_EQ(hauptArt, fall.editor ? 1 : -1);
        EXPECT_EQ(gewechselt, fall.wechsel < 0 ? QList<int>{} : QList<int>{fall.wechsel});
        bool gemeldet = false;
        for (const ferolt::ui::DialogRequest &r : firma->dialoge.requests())
            gemeldet = gemeldet || r.caption == QStringLiteral("Fehlende Rechte...");
        EXPECT_EQ(gemeldet, fall.meldung);
        ferolt::offers::AngeboteListeFreigeben();
    }
}

// A purchase order made into a price request on its list page: whichever editor opens, the
// price request just made is the tab in front.
TEST_F(ListenUmwandlung, APurchaseOrderConvertedIntoAPriceRequestShowsTheMadeOneInFront)
{
    ferolt::purchaseorders::BestellungEintraegeInstallieren();
    ferolt::pricerequests::PreisanfrageEintraegeInstallieren();
    TTabellenfilter *filter = glTabellenfilter();
    filter->HoleAktuelleUebersichtsFilterKriterienZeitraumZuUebersichtsArt(ferolt::documents::VorgangsArtTraits(7)->UebersichtsArt);
    filter->tfAktuelleUebersichtsFilterKriterienZeitraum->ufkzDatumsOption = tfzdoUneingeschraenkt;
    struct Fall
    {
        int option;    // the options dialog's radio button
        int hauptArt;  // the kind of the editor window that opens
    };
    for (const Fall &fall : {Fall{1, 7}, Fall{2, 8}}) {
        SCOPED_TRACE(fall.option);
        // Each case its own demo purchase order, none made into a price request yet.
        const int bestellung = wert(QStringLiteral("select %1(o.ID) from MOV_PURCHASE_ORDERS o where o.ID > 0 and o.CONTACTID > 0 "
                                                   "and exists (select 1 from MOV_PURCHASE_ORDERS_POSITIONS p where "
                                                   "p.PURCHASE_ORDERID = o.ID and p.PRODUCTID > 0)")
                                        .arg(fall.option == 1 ? "min" : "max"))
                                   .toInt();
        ASSERT_GT(bestellung, 0);
        QWidget panel;
        panel.resize(1200, 700);
        ferolt::purchaseorders::BestellungenListeAnzeigen(nullptr, &panel, -1);
        ferolt::documenteditors::DocumentListFrame *liste = ferolt::purchaseorders::BestellungenFrame();
        ASSERT_NE(liste, nullptr);
        ferolt::purchaseorders::BestellungenDaten()->AnsichtsWechselEvent = [](TVorgangsArt) {};
        ASSERT_NO_FATAL_FAILURE(zeileWaehlen(liste->view(), bestellung));

        testsupport::ModalSteps schritte;
        bool optionen = false;
        optionWaehlen(schritte, optionen, QStringLiteral("Preisanfrage"), fall.option);
        int hauptArt = -1, anfrage = 0;
        bool bestellungOffen = false, anfrageVorne = false;
        schritte.add([&](QDialog *d) {
            auto *w = dynamic_cast<ferolt::documenteditors::DocumentEditorWindow *>(d);
            ASSERT_NE(w, nullptr) << d->metaObject()->className();
            hauptArt = w->art();
            anfrage = wertInEigenerTransaktion(&firma->dm->IB_ConnectionMain,
                                               QStringLiteral("select coalesce(max(ID), 0) from MOV_PRICE_INQUIRIES"))
                          .toInt();
            bestellungOffen = w->IstVorgangGeoeffnet(7, bestellung);
            anfrageVorne = w->registryIfAny(8) && w->modulVonTab(w->tabs()->currentIndex()) == w->registry(8).moduleOfDocumentId(anfrage);
            w->ButtonAbbrechen->click();
        });
        liste->ActionUmwandlungsDialogAnzeigen->trigger();
        QCoreApplication::processEvents();
        EXPECT_TRUE(optionen) << "the options dialog was shown";
        EXPECT_EQ(hauptArt, fall.hauptArt);
        EXPECT_TRUE(bestellungOffen) << "the purchase order has its tab";
        EXPECT_TRUE(anfrageVorne) << "the new price request's tab is in front";
        ferolt::purchaseorders::BestellungenListeFreigeben();
    }
}

// A private customer's quote made into an order and a delivery note in its editor: the delivery
// note is addressed to the customer by name, so its tab names him and it saves without a question.
TEST_F(ListenUmwandlung, APrivateCustomersDeliveryNoteMadeFromHisQuoteKeepsHisName)
{
    const int angebot = wert(QStringLiteral("select ID from MOV_OFFERS where OFFERNO = 'AN-10002'")).toInt();
    ASSERT_GT(angebot, 0);
    ASSERT_EQ(wert(QStringLiteral("select c.CONTACTKIND from MOV_OFFERS o join BAS_CONTACTS c on c.ID = o.CONTACTID where o.ID = %1").arg(angebot)).toInt(), 1)
        << "a private person";
    ferolt::offers::TFO_AngebotNeuBearbeiten01 w(trans.get());
    ASSERT_TRUE(w.VorgangBearbeitenOeffnen(0, angebot));
    w.show();
    QPushButton *umwandeln = nullptr;
    for (QPushButton *b : w.findChildren<QPushButton *>())
        if (b->text() == QStringLiteral("Angebot umwandeln in..."))
            umwandeln = b;
    ASSERT_NE(umwandeln, nullptr);
    testsupport::ModalSteps schritte;
    bool optionen = false;
    imDialog(schritte, optionen, [&](TFO_TeilSammelVorgangOptionen01 *o) {
        zieleAnkreuzen(o, {QStringLiteral("Auftrag"), QStringLiteral("Lieferschein")});
    });
    umwandeln->click();
    ASSERT_TRUE(optionen);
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
    EXPECT_TRUE(reiter.contains(QStringLiteral("LS (Weber)"))) << reiter.join(u'|').toStdString();
    const int lieferschein = r->moduleAt(0)->KopfDaten()->field(QStringLiteral("ID")).asInteger();
    firma->dialoge.clear();
    w.ButtonSpeichern->click();
    EXPECT_FALSE(w.isVisible()) << "saved and closed";
    for (const ferolt::ui::DialogRequest &d : firma->dialoge.requests())
        ADD_FAILURE() << "asked: " << d.text.toStdString();
    EXPECT_EQ(wert(QStringLiteral("select NAME1 from MOV_DELIVERIES where ID = %1").arg(lieferschein)).toString(), QStringLiteral("Weber"));
    EXPECT_EQ(wert(QStringLiteral("select NAME2 from MOV_DELIVERIES where ID = %1").arg(lieferschein)).toString(), QStringLiteral("Klara"));
}

// An order of 25 of Müller typed and delivered by keys in three notes of 8, 7 and 10 (each a
// collective delivery note of his orders, the amount typed into its cell); the first note
// invoiced alone. "Sammel-Rechnung..." then offers the other two notes with 7 and 10 and the
// first one no more.
TEST_F(GetippteAuswahl, AnOrderDeliveredInThreeNotesOffersTheTwoNotInvoicedWithTheirAmounts)
{
    int auftrag = 0;
    belegTippen(1, "K-10001", {{"P-30001", QStringLiteral("25")}}, auftrag);
    ASSERT_GT(auftrag, 0);
    freigeben();
    const int auftragsPosition = wert(QStringLiteral("select ID from MOV_ORDERS_POSITIONS where ORDERID = %1 and PRODUCTID > 0").arg(auftrag)).toInt();
    QList<int> noten, notenPositionen;
    for (const char *menge : {"8", "7", "10"}) {
        SCOPED_TRACE(menge);
        {
            ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01 w(trans.get());
            sammeln(w, QStringLiteral("Aufträge"), [&](TFO_TeilSammelVorgangOptionen01 *o) {
                nehmen(o, 1, auftragsPosition, "TARGET_DELIVERY_AMOUNT", QString::fromLatin1(menge));
            });
        }
        noten << wert(QStringLiteral("select max(ID) from MOV_DELIVERIES")).toInt();
        notenPositionen << wert(QStringLiteral("select ID from MOV_DELIVERIES_POSITIONS where DELIVERYID = %1 and PRODUCTID > 0").arg(noten.last())).toInt();
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_DELIVERIES_POSITIONS where ID = %1").arg(notenPositionen.last())).toDouble(),
                         QString::fromLatin1(menge).toDouble());
        freigeben();
    }
    {
        ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
        sammeln(w, QStringLiteral("Lieferscheine"), [&](TFO_TeilSammelVorgangOptionen01 *o) {
            nehmen(o, 2, notenPositionen[0], "TARGET_INVOICE_AMOUNT", QStringLiteral("8"));
        });
    }
    freigeben();
    // What the next collective invoice offers of Müller's notes.
    ferolt::invoices::TFO_RechnungNeuBearbeiten01 w(trans.get());
    sammelDialog(w, QStringLiteral("Lieferscheine"), [&](TFO_TeilSammelVorgangOptionen01 *o) {
        o->ActionAlleAuswaehlen->trigger();
        grid::GridView *v = o->cxGridPositionenDBTableView;
        grid::GridColumn *c = v->columnByFieldName(QStringLiteral("TARGET_INVOICE_AMOUNT"));
        ASSERT_NE(c, nullptr);
        EXPECT_LT(o->ZeileZuPosition(2, notenPositionen[0]), 0) << "the invoiced note is offered no more";
        for (int i : {1, 2}) {
            const int z = o->ZeileZuPosition(2, notenPositionen[i]);
            ASSERT_GE(z, 0) << i;
            EXPECT_DOUBLE_EQ(v->value(v->recordRowIndex(z), c).toDouble(), i == 1 ? 7 : 10) << i;
        }
        o->ActionAbbrechen->trigger();
    });
    w.AlleAbbrechen();
}

// A quote of 10 of Müller typed and taken by keys into two orders of 4 and 6, the order of 4
// delivered whole: the collective delivery note then offers the order of 6 with all its 6, and
// the order of 4 no more.
TEST_F(GetippteAuswahl, AQuoteTakenIntoTwoOrdersLeavesTheSecondOrderItsWholeAmountToDeliver)
{
    int angebot = 0;
    belegTippen(0, "K-10001", {{"P-30001", QStringLiteral("10")}}, angebot);
    ASSERT_GT(angebot, 0);
    freigeben();
    const int angebotsPosition = wert(QStringLiteral("select ID from MOV_OFFERS_POSITIONS where OFFERID = %1 and PRODUCTID > 0").arg(angebot)).toInt();
    QList<int> auftragsPositionen;
    for (const char *menge : {"4", "6"}) {
        SCOPED_TRACE(menge);
        {
            ferolt::orders::TFO_AuftragNeuBearbeiten01 w(trans.get());
            sammeln(w, QStringLiteral("Angebote"), [&](TFO_TeilSammelVorgangOptionen01 *o) {
                nehmen(o, 0, angebotsPosition, "TARGET_ORDER_AMOUNT", QString::fromLatin1(menge));
            });
        }
        const int auftrag = wert(QStringLiteral("select max(ID) from MOV_ORDERS")).toInt();
        auftragsPositionen << wert(QStringLiteral("select ID from MOV_ORDERS_POSITIONS where ORDERID = %1 and PRODUCTID > 0").arg(auftrag)).toInt();
        EXPECT_DOUBLE_EQ(wert(QStringLiteral("select AMOUNT from MOV_ORDERS_POSITIONS where ID = %1").arg(auftragsPositionen.last())).toDouble(),
                         QString::fromLatin1(menge).toDouble());
        freigeben();
    }
    {
        ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01 w(trans.get());
        sammeln(w, QStringLiteral("Aufträge"), [&](TFO_TeilSammelVorgangOptionen01 *o) {
            nehmen(o, 1, auftragsPositionen[0], "TARGET_DELIVERY_AMOUNT", QStringLiteral("4"));
        });
    }
    freigeben();
    ferolt::deliverynotes::TFO_LieferscheinNeuBearbeiten01 w(trans.get());
    sammelDialog(w, QStringLiteral("Aufträge"), [&](TFO_TeilSammelVorgangOptionen01 *o) {
        o->ActionAlleAuswaehlen->trigger();
        grid::GridView *v = o->cxGridPositionenDBTableView;
        grid::GridColumn *c = v->columnByFieldName(QStringLiteral("TARGET_DELIVERY_AMOUNT"));
        ASSERT_NE(c, nullptr);
        EXPECT_LT(o->ZeileZuPosition(1, auftragsPositionen[0]), 0) << "the delivered order is offered no more";
        const int z = o->ZeileZuPosition(1, auftragsPositionen[1]);
        ASSERT_GE(z, 0);
        EXPECT_DOUBLE_EQ(v->value(v->recordRowIndex(z), c).toDouble(), 6);
        o->ActionAbbrechen->trigger();
    });
    w.AlleAbbrechen();
}
