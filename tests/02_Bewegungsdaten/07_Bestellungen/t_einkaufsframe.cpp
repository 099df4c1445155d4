// The editing frames of purchase orders and price requests on real widgets over the demo
// company: what the pages show, editing after output, the supplier take-over, the goods-receipt
// page and its update of the positions.
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrame01.h"
#include "02_Bewegungsdaten/07_Bestellungen/uFR_BestellungNeuBearbeitenFrameDM.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrame01.h"
#include "02_Bewegungsdaten/08_Preisanfragen/uFR_PreisanfrageNeuBearbeitenFrameDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/SessionData.h"
#include "DemoCompany.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "02_Bewegungsdaten/07_Bestellungen/PurchaseOrderParts.h"
#include "documents/editors/DocumentEditorWindow.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/processing/uFR_WarenbuchungenZuVorgangVerwalten01.h"
#include "documents/processing/uUN_VorgangsBearbeitung.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"

#include <QDateEdit>
#include <QMap>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <gtest/gtest.h>

using namespace ferolt::processing;

namespace {

class EinkaufsFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(firma.created());
        ASSERT_EQ(ferolt::lookups::loadSessionData(*Global()), 0);
        BestellungsBearbeitungRegistrieren();
        PreisanfrageBearbeitungRegistrieren();
        db::TransactionOptions o;
        o.wait = false;
        trans = std::make_unique<db::FbTransaction>(&firma.dm->IB_ConnectionMain, o);
        trans->start();
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
    }
    void TearDown() override
    {
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
        host.reset();
        if (trans && trans->isActive())
            trans->rollback();
        ferolt::lookups::releaseSessionData(*Global());
    }
    void sql(const QString &s)
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << s;
        q.execute();
    }
    QVariant wert(const QString &select)
    {
        db::FbQuery q(&firma.dm->IB_ConnectionMain, trans.get());
        q.sql() << select;
        q.open();
        return q.eof() ? QVariant() : q.fieldByIndex(0).value();
    }
    PositionDocumentModule *oeffnen(int art, int id)
    {
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(art)));
        if (registries.back()->editDocument(trans.get(), id, host.get(), 1, false, false) != 0)
            return nullptr;
        return dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
    }
    template <class F>
    F *frame(int art, int id)
    {
        PositionDocumentModule *m = oeffnen(art, id);
        return m ? dynamic_cast<F *>(m->Frame()) : nullptr;
    }
    TFR_BestellungNeuBearbeitenFrame01 *neueBestellung()
    {
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(7)));
        if (registries.back()->newDocument(trans.get(), {}, host.get()) != 0)
            return nullptr;
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        return m ? dynamic_cast<TFR_BestellungNeuBearbeitenFrame01 *>(m->Frame()) : nullptr;
    }
    static QString beschriftung(QWidget *feld)
    {
        auto *f = qobject_cast<QFormLayout *>(feld->parentWidget()->layout());
        auto *l = f ? qobject_cast<QLabel *>(f->labelForField(feld)) : nullptr;
        return l ? l->text() : QString();
    }
    static QStringList seiten(const QTabWidget *t)
    {
        QStringList s;
        for (int i = 0; i < t->count(); ++i)
            s << t->tabText(i);
        return s;
    }

    testsupport::DemoCompany firma;
    std::unique_ptr<db::FbTransaction> trans;
    std::unique_ptr<QWidget> host;
    std::vector<std::unique_ptr<TVorgangsVerarbeitung>> registries;
};

TEST_F(EinkaufsFrame, APurchaseOrderShowsItsSupplierHeadAndTheGoodsReceiptPage)
{
    sql("update MOV_PURCHASE_ORDERS set DESIRED_DELIVERY_DATE = '2026-04-01' where ID = 2");
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 2);
    ASSERT_TRUE(f) << "createFrame gives the purchase order's frame";
    EXPECT_EQ(f->Partner->cxDBTextEditKontaktname->text(), QStringLiteral("Werkzeug Krause e.K."));
    EXPECT_EQ(f->Kopffelder->DIRegExMaskEditNummer->text(), QStringLiteral("BE-50002"));
    EXPECT_TRUE(f->Partner->cxRadioButtonStammdatenKunde->isChecked());
    EXPECT_EQ(f->Partner->cxRadioButtonStammdatenKunde->text(), QStringLiteral("...Lieferant aus den Stammdaten"));
    EXPECT_EQ(f->Partner->cxTextEditSucheKundennummer->text(), QStringLiteral("L-20003"));
    EXPECT_EQ(f->Partner->ButtonKundeNeu->text(), QStringLiteral("Neuen Lieferanten anlegen"));
    EXPECT_EQ(beschriftung(f->Kopffelder->DIRegExMaskEditNummer), QStringLiteral("Bestellungsnummer:"));
    EXPECT_EQ(beschriftung(f->Kopffelder->cxDBImageComboBoxKategorie), QStringLiteral("Bestellungskategorie:"));
    EXPECT_EQ(beschriftung(f->Kopffelder->cxDBDateEditLieferdatum), QStringLiteral("Gewünschter Liefertermin:"));
    EXPECT_EQ(f->Kopffelder->cxDBDateEditLieferdatum->date(), QDate(2026, 4, 1)) << "the desired date of the head";
    EXPECT_EQ(f->Kopffelder->cxDBImageComboBoxKategorie->currentText(), QStringLiteral("Warenbeschaffung"))
        << "the purchase orders' own categories";
    EXPECT_EQ(seiten(f->AdvOfficePager1), (QStringList{QStringLiteral("Adresse"), QStringLiteral("Einstellungen"),
                                                       QStringLiteral("Individ. Felder"), QStringLiteral("Textbausteine"),
                                                       QStringLiteral("Anmerkungen"), QStringLiteral("Wareneingänge")}));
    ASSERT_TRUE(f->WareneingaengeFrame()) << "the receipts of the stored order";
    EXPECT_TRUE(f->WareneingaengeSeite()->isEnabled());
    EXPECT_TRUE(f->Partner->RzPanel2->isEnabled());

    // A typed desired date reaches the head.
    f->Kopffelder->cxDBDateEditLieferdatum->setDate(QDate(2026, 5, 2));
    f->EditValueChangedEventsEntfernen();
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDateTime().date(), QDate(2026, 5, 2));
}

TEST_F(EinkaufsFrame, TheOrderDateAndATypedDesiredDateSetThePositionsDesiredDates)
{
    // BE-50003 at Schmid: P-30005 comes in 2 days, P-30002 in 3.
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 3);
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    db::DataSet &p = *f->Modul().PositionsDaten();
    const auto termine = [&p] {
        QMap<QString, QDate> m;
        for (p.first(); !p.eof(); p.next())
            if (!p.field(QStringLiteral("PRODUCTNO")).asString().isEmpty())
                m[p.field(QStringLiteral("PRODUCTNO")).asString()] = p.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate();
        return m;
    };
    p.first();
    p.next();
    const int zeile = p.field(QStringLiteral("ID")).asInteger();

    f->Kopffelder->cxDBDateEditDatum->setDate(QDate(2026, 6, 1));
    Q_EMIT f->Kopffelder->cxDBDateEditDatum->editingFinished();
    EXPECT_EQ(p.field(QStringLiteral("ID")).asInteger(), zeile) << "the current row comes back";
    EXPECT_FALSE(p.isEditing());
    EXPECT_EQ(termine(), (QMap<QString, QDate>{{QStringLiteral("P-30005"), QDate(2026, 6, 3)}, {QStringLiteral("P-30002"), QDate(2026, 6, 4)}}));
    EXPECT_EQ(k.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate(), QDate(2026, 6, 3)) << "the earliest row's date";
    EXPECT_TRUE(f->Modul().DatenWurdenGeaendert);

    // A typed desired date passes to every row as it stands.
    f->Kopffelder->cxDBDateEditLieferdatum->setDate(QDate(2026, 7, 15));
    Q_EMIT f->Kopffelder->cxDBDateEditLieferdatum->editingFinished();
    EXPECT_EQ(termine(), (QMap<QString, QDate>{{QStringLiteral("P-30005"), QDate(2026, 7, 15)}, {QStringLiteral("P-30002"), QDate(2026, 7, 15)}}));
    EXPECT_EQ(k.field(QStringLiteral("DESIRED_DELIVERY_DATE")).asDate(), QDate(2026, 7, 15));

    // The same date again changes nothing; a cleared one clears the rows.
    auto &m = static_cast<TFR_BestellungNeuBearbeitenFrameDM &>(f->Modul());
    Q_EMIT f->Kopffelder->cxDBDateEditLieferdatum->editingFinished();
    EXPECT_EQ(m.pub_GewuenschtenLieferTerminDerPositionenAktualisieren(QDate(), false), 0);
    EXPECT_EQ(termine(), (QMap<QString, QDate>{{QStringLiteral("P-30005"), QDate()}, {QStringLiteral("P-30002"), QDate()}}));
}

TEST_F(EinkaufsFrame, EveryWindowTellsWhyASupplierDocumentWasNotSaved)
{
    ferolt::purchaseorders::registerPurchaseOrderParts();
    struct Fall
    {
        int art, id;
        const char *name1;
        int code;
        const char *anfang; // empty: nothing shown
    };
    const Fall faelle[] = {
        {7, 2, "Werkzeug Krause e.K.", -3, "Diese Bestellung enthält nur leere Positionen. Damit eine Bestellung abgespeichert"},
        {7, 2, "  ", -3, "Für diese Bestellung wurde kein Lieferant angegeben."},
        {7, 2, "Werkzeug Krause e.K.", -4, "Für diese Bestellung wurde kein Lieferant angegeben."},
        {7, 2, "Werkzeug Krause e.K.", -5, ""},
        {8, 2, "x", -3, "Diese Preisanfrage enthält nur leere Positionen. Damit eine Preisanfrage abgespeichert"},
        {8, 2, "", -4, "Für diese Preisanfrage wurde kein Lieferant angegeben."},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(testing::Message() << f.art << " " << f.code << " '" << f.name1 << "'");
        PositionDocumentModule *m = oeffnen(f.art, f.id);
        ASSERT_TRUE(m);
        m->KopfDaten()->edit();
        m->KopfDaten()->field(QStringLiteral("NAME1")).setString(QString::fromUtf8(f.name1));
        const auto &melden = ferolt::documenteditors::hostedKindRules(f.art).SpeichernFehlgeschlagen;
        ASSERT_TRUE(melden);
        firma.dialoge.clear();
        melden(*m, std::int8_t(f.code));
        if (!*f.anfang) {
            EXPECT_TRUE(firma.dialoge.requests().isEmpty());
        } else {
            ASSERT_EQ(firma.dialoge.requests().size(), 1);
            EXPECT_TRUE(firma.dialoge.requests().first().text.startsWith(QString::fromUtf8(f.anfang)))
                << firma.dialoge.requests().first().text.toStdString();
        }
        registries.back()->AlleDatenModuleFreigeben();
    }
}

TEST_F(EinkaufsFrame, AnOutputOrderIsNotEditedByHandButItsGoodsCanStillBeReceived)
{
    sql("update MOV_PURCHASE_ORDERS set LOCKED = -1 where ID = 1");
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 1);
    ASSERT_TRUE(f);
    EXPECT_NE(f->Modul().VorgangsStatus, ferolt::documents::vsNormal);
    EXPECT_FALSE(f->Modul().SchreibschutzAktiv);
    EXPECT_FALSE(f->Partner->RzPanel2->isEnabled());
    EXPECT_FALSE(f->AdvOfficePager1->isTabEnabled(1)) << "Einstellungen";
    const int wareneingang = f->AdvOfficePager1->indexOf(f->WareneingaengeSeite());
    EXPECT_TRUE(f->AdvOfficePager1->isTabEnabled(wareneingang));
    EXPECT_TRUE(f->WareneingaengeSeite()->isEnabled());
}

TEST_F(EinkaufsFrame, TheSupplierIsTakenOverByNumberWithItsTermsAndExemption)
{
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorher = sk.skBestellungen.ID;
    sk.skBestellungen.ID = 0;
    sql("update BAS_CONTACTS set DISCOUNT = 3 where ID = 6");
    sql("update BAS_CONTACTS set DISCOUNT = 5, VATEXEMPTIONID = 2 where ID = 7");
    TFR_BestellungNeuBearbeitenFrame01 *f = neueBestellung();
    sk.skBestellungen.ID = vorher;
    ASSERT_TRUE(f);
    db::DataSet &k = *f->Modul().KopfDaten();
    EXPECT_FALSE(f->WareneingaengeFrame()) << "a new order has no receipts yet";

    struct Fall
    {
        const char *nummer;
        int kontakt;
        const char *name;
        double rabatt;
        int befreiung, preisart;
    };
    // The first supplier's discount is taken unasked; without messages a second one's as well.
    const Fall faelle[] = {{"L-20001", 6, "Elektro Großhandel Schmid GmbH", 3, 0, k.field(QStringLiteral("PRICEKIND")).asInteger()},
                           {"L-20002", 7, "Papier & Co. OHG", 5, 2, 1}};
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.nummer);
        f->Partner->cxTextEditSucheKundennummer->setText(QString::fromUtf8(c.nummer));
        f->pub_LieferantenAuswaehlenAktualisieren(false);
        EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), c.kontakt);
        EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QString::fromUtf8(c.name));
        EXPECT_EQ(f->Partner->cxDBTextEditKontaktname->text(), QString::fromUtf8(c.name));
        EXPECT_EQ(k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), c.rabatt);
        EXPECT_EQ(k.field(QStringLiteral("VATEXEMPTIONID")).asInteger(), c.befreiung);
        EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), c.preisart);
        EXPECT_EQ(f->LieferantUmsatzsteuerBefreit(), c.befreiung > 0);
    }
    EXPECT_EQ(k.field(QStringLiteral("CREDITORNO")).asString(), QString()) << "Papier & Co. has no creditor number";
    EXPECT_EQ(f->Preisleiste->cxImageComboBoxBruttoNettoPreise->value().toInt(), 1) << "an exempt supplier: netto";

    // Gross for the exempt supplier asks; No keeps net.
    firma.dialoge.clear();
    firma.dialoge.queue(ferolt::ui::ButtonNo);
    f->Preisleiste->cxImageComboBoxBruttoNettoPreise->setValue(0);
    f->PreisArtUebernehmen();
    ASSERT_EQ(firma.dialoge.requests().size(), 1u);
    EXPECT_TRUE(firma.dialoge.last().text.startsWith(QStringLiteral("Bei Bestellungen bei diesem Lieferanten gilt für Sie")));
    EXPECT_EQ(k.field(QStringLiteral("PRICEKIND")).asInteger(), 1);
    EXPECT_EQ(f->Preisleiste->cxImageComboBoxBruttoNettoPreise->value().toInt(), 1);

    // Back to a free supplier: name and address stay, the link goes.
    f->Partner->cxRadioButtonFreierKunde->click();
    EXPECT_EQ(k.field(QStringLiteral("CONTACTID")).asInteger(), 0);
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Papier & Co. OHG"));
}

TEST_F(EinkaufsFrame, TheReceiptsUpdateWritesTheDeliveryDataIntoThePositions)
{
    auto *f = frame<TFR_BestellungNeuBearbeitenFrame01>(7, 2);
    ASSERT_TRUE(f);
    db::DataSet &p = *f->Modul().PositionsDaten();
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    const double menge = p.field(QStringLiteral("AMOUNT")).asDouble();
    ferolt::documents::TPositionsLieferdaten d;
    d.PositionsID = 4;
    d.Lieferdatum = QDateTime(QDate(2026, 3, 9), QTime(12, 0));
    d.Liefermenge_Eingegeben = menge;
    d.Liefermenge_Errechnet = menge;
    d.IstKomplettGeliefert = true;
    d.NochZuLiefern = menge + 5; // never above the ordered amount
    ferolt::documents::TPositionsLieferdaten fremd;
    fremd.PositionsID = 99999; // no row of the order: skipped
    fremd.NochZuLiefern = 1;
    f->Modul().DatenWurdenGeaendert = false;
    p.first();
    const int zeileVorher = p.field(QStringLiteral("ID")).asInteger();
    f->LieferdatenInPositionenEintragen(tlsVollstaendigGeliefert, {d, fremd});
    EXPECT_EQ(p.field(QStringLiteral("ID")).asInteger(), zeileVorher) << "the current row comes back";
    EXPECT_FALSE(p.isEditing()) << "every updated row is posted";
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 30);
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble(), menge);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).asDouble(), menge);
    EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), menge);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), -1);
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_DATE")).asDateTime().date(), QDate(2026, 3, 9));
    EXPECT_TRUE(f->Modul().DatenWurdenGeaendert);
    EXPECT_TRUE(f->gridEreignisseAktiv()) << "the grid's handlers are on again";

    // Not complete: the delivery date goes, the open rest stays.
    d.IstKomplettGeliefert = false;
    d.NochZuLiefern = 2;
    f->LieferdatenInPositionenEintragen(tlsTeilweiseGeliefert, {d});
    ASSERT_TRUE(p.locate(QStringLiteral("ID"), 4));
    EXPECT_TRUE(p.field(QStringLiteral("DELIVERY_DATE")).isNull());
    EXPECT_EQ(p.field(QStringLiteral("DELIVERY_COMPLETE")).asInteger(), 0);
    EXPECT_EQ(p.field(QStringLiteral("OPEN_AMOUNT")).asDouble(), 2.0);
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).asInteger(), 20);
}

TEST_F(EinkaufsFrame, APriceRequestShowsItsSupplierStateAndAlternatives)
{
    auto *f = frame<TFR_PreisanfrageNeuBearbeitenFrame01>(8, 2);
    ASSERT_TRUE(f) << "createFrame gives the price request's frame";
    EXPECT_EQ(f->Partner->cxDBTextEditKontaktname->text(), QStringLiteral("Werkzeug Krause e.K."));
    EXPECT_EQ(f->Kopffelder->DIRegExMaskEditNummer->text(), QStringLiteral("PA-60002"));
    EXPECT_EQ(f->Partner->cxRadioButtonFreierKunde->text(), QStringLiteral("...freier Lieferant"));
    EXPECT_EQ(beschriftung(f->Kopffelder->DIRegExMaskEditNummer), QStringLiteral("Preisanfragenummer:"));
    EXPECT_EQ(beschriftung(f->Kopffelder->cxDBImageComboBoxStatus), QStringLiteral("Preisanfragestatus:"));
    EXPECT_EQ(beschriftung(f->Kopffelder->cxDBDateEditLieferdatum), QStringLiteral("Gewünschter Liefertermin:"));
    // The price requests' own state and category lists, on the head's values.
    EXPECT_EQ(f->Kopffelder->cxDBImageComboBoxStatus->currentText(),
              wert("select s.LABEL_L01 from SUP_PRICE_INQUIRY_STATES s join MOV_PRICE_INQUIRIES h on h.PRICEINQUIRY_STATE = s.ID "
                   "where h.ID = 2").toString());
    EXPECT_EQ(f->Kopffelder->cxDBImageComboBoxKategorie->currentText(),
              wert("select c.LABEL_L01 from SUP_PRICE_INQUIRY_CATEGORIES c join MOV_PRICE_INQUIRIES h on h.PRICEINQUIRY_CATEGORY = c.ID "
                   "where h.ID = 2").toString());
    EXPECT_FALSE(f->Kopffelder->cxDBImageComboBoxStatus->currentText().isEmpty());
    EXPECT_EQ(f->AdvOfficePager1->count(), 5) << "no extra page";
    EXPECT_TRUE(f->Partner->RzPanel2->isEnabled());
}

TEST_F(EinkaufsFrame, ASuppliersOwnNumberRangeIsOfferedAndRenumbersOnYes)
{
    struct Fall
    {
        int art, nummernArt;
        const char *vorlage, *wort, *erwartet;
    };
    const Fall faelle[] = {{7, 11, "Bestellnummern", "Bestellungsnummer", "KR-70001"},
                           {8, 12, "Preisanfragenummern", "Preisanfragenummer", "KR-70001"}};
    ferolt::configuration::TStandardKontakte &sk = *Global()->glKonfiguration->StandardKontakte();
    const int vorherB = sk.skBestellungen.ID, vorherP = sk.skPreisanfragen.ID;
    sk.skBestellungen.ID = sk.skPreisanfragen.ID = 0;
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.art);
        // Krause's own rule of the kind.
        sql(QStringLiteral("insert into SUP_NUMERATION_RULES (ID, RULE_LABEL, RULE_TYPE, TEMPLATEID, ASSIGNED_TO, CONTACTID, USERID, "
                           "DEFAULT_RULE, PART1, PART2, SEPERATOR1) select gen_id(SUP_NUMERATION_RULES_PRIMARYKEY, 1), 'Krause', 1, "
                           "TEMPLATEID, ASSIGNED_TO, 8, 0, 0, 70001, 'KR', '-' from SUP_NUMERATION_RULES where RULE_LABEL = '%1'")
                .arg(QLatin1String(c.vorlage)));
        registries.push_back(std::make_unique<TVorgangsVerarbeitung>(TVorgangsArt(c.art)));
        ASSERT_EQ(registries.back()->newDocument(trans.get(), {}, host.get()), 0);
        auto *m = dynamic_cast<PositionDocumentModule *>(registries.back()->moduleAt(0));
        auto *f = m ? dynamic_cast<ferolt::documenteditors::SupplierEditingFrameBase *>(m->Frame()) : nullptr;
        ASSERT_TRUE(f);
        const QString vorher = m->ZuVerwendendeNummer();
        firma.dialoge.clear();
        for (auto antwort : {ferolt::ui::ButtonNo, ferolt::ui::ButtonYes}) {
            firma.dialoge.queue(antwort);
            f->Partner->cxTextEditSucheKundennummer->setText(QStringLiteral("L-20003"));
            f->pub_LieferantenAuswaehlenAktualisieren(true);
            if (antwort == ferolt::ui::ButtonNo) {
                EXPECT_EQ(m->ZuVerwendendeNummer(), vorher) << "No keeps the rule";
                f->FelderLeeren(1);
            }
        }
        QStringList fragen;
        for (const auto &r : firma.dialoge.requests())
            if (r.text.contains(QStringLiteral("Nummernkreis")))
                fragen << r.text;
        ASSERT_EQ(fragen.size(), 2);
        EXPECT_EQ(fragen.first(), QStringLiteral("Für diesen Lieferanten ist ein abweichender Nummernkreis hinterlegt. Möchten Sie zu "
                                                 "diesem Nummernkreis wechseln und eine neue %1 ermitteln lassen?")
                                      .arg(QLatin1String(c.wort)));
        EXPECT_EQ(m->ZuVerwendendeNummer(), QLatin1String(c.erwartet));
        EXPECT_EQ(f->Kopffelder->DIRegExMaskEditNummer->text(), QLatin1String(c.erwartet));
    }
    sk.skBestellungen.ID = vorherB;
    sk.skPreisanfragen.ID = vorherP;
}

TEST_F(EinkaufsFrame, TheIndividualFieldsLinkOpensTheKindsGroup)
{
    auto &dialoge = ferolt::contacts::lookupEntryDialogs();
    const auto vorher = dialoge.KonfigurationsDialogAnzeigen;
    QList<QPair<int, int>> aufrufe;
    dialoge.KonfigurationsDialogAnzeigen = [&](int seite, int gruppe) {
        aufrufe << qMakePair(seite, gruppe);
        return 254;
    };
    for (int art : {7, 8}) {
        auto *f = frame<ferolt::documenteditors::DocumentEditingFrameBase>(art, 2);
        ASSERT_TRUE(f) << art;
        f->IndividuelleFelderSetzen();
        EXPECT_FALSE(f->IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten->isHidden()) << art;
        emit f->IndividuelleFelder->RzURLLabelIndividuelleFelderVerwalten->linkActivated(QStringLiteral("#"));
    }
    dialoge.KonfigurationsDialogAnzeigen = vorher;
    EXPECT_EQ(aufrufe, (QList<QPair<int, int>>{{7, 7}, {7, 8}}));
}

} // namespace
