// The editing frame of quotes and orders on real widgets: what it shows of the head, the price
// columns and summary bar, read-only mode, individual fields and the contact kind.

#include "KopfSeiten.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"
#include "EditorFixture.h"
#include "NumberRules.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/editors/DocumentEditingFrameBase.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/PositionActions.h"
#include "documents/editors/PositionsBereich.h"
#include "documents/editors/PositionsGrid.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridWidgets.h"
#include "documents/editors/HeadPanels.h"
#include "platform/ui/PickListWidgets.h"

#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "AnschriftWaehlen.h"
#include "ModalSteps.h"
#include "platform/ui/grid/GridView.h"
#include <QAction>
#include <QDialog>
#include "platform/ui/BalloonHint.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QButtonGroup>
#include <cmath>
#include <QDateEdit>
#include <QGroupBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QAccessible>
#include <QKeySequence>
#include <QTabWidget>
#include <QTest>
#include <tuple>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QToolBar>
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "configuration/uUN_Konfigurationsroutinen.h"
#include "documents/model/DocumentTextVariables.h"
#include "platform/richtext/RichTextFormat.h"
#include "reporting/richtext/DocumentTextVariablesService.h"
#include <QToolButton>
#include <QFormLayout>
#include <QScrollArea>
#include <QScrollBar>
#include "platform/ui/WindowSize.h"
#include <QVBoxLayout>

using ferolt::documenteditors::CurrencyPriceModeBar;
using ferolt::documenteditors::DocumentEditingFrameBase;
using ferolt::documenteditors::HeadFieldsPanel;

namespace {

// Fixture for tests that open documents in a real editing frame. The base class supplies the
// registries, the transaction trans, the sql() and kopf() helpers and the queue of dialog answers;
// this class adds the widget the frames are built on. A test writes its rows first, opens the
// document with oeffnen(), and calls schliessen() before it opens the next one in a loop.
class Bearbeitungsframe : public Bearbeitungsmodul
{
protected:
    // The base is set up first. The layout needs no variable, since constructing it with the host
    // installs it there and hands its ownership to the host.
    void SetUp() override
    {
        Bearbeitungsmodul::SetUp();
        host = std::make_unique<QWidget>();
        new QVBoxLayout(host.get());
    }
    // The reverse of SetUp: the modules are released while the host and the frames standing on it
    // still exist, then the host goes, and the base takes down its own state last. Destroying the
    // host earlier would delete frames that open modules still refer to.
    void TearDown() override
    {
        schliessen();
        host.reset();
        Bearbeitungsmodul::TearDown();
    }
    // A stored document of kind k in a frame on the host.
    DocumentEditingFrameBase *oeffnen(int k, int id)
    {
        // The return value is the index of the opened document in its registry, the same index
        // modul() takes. It is 0 for the first document of a registry; a second one opened in the
        // same registry gets 1, as the test of the kept frame shows. This helper returns a value,
        // so it has to use EXPECT, because the ASSERT macros need a void function.
        TVorgangsVerarbeitung &r = registry(k);
        EXPECT_EQ(r.editDocument(trans.get(), id, host.get(), 1, false, false), 0);
        PositionDocumentModule *m = modul(r, 0);
        // Null when there is no module, or when its frame is of another class, so callers put
        // ASSERT_TRUE on the result before they use it.
        return m ? dynamic_cast<DocumentEditingFrameBase *>(m->Frame()) : nullptr;
    }
    // Writes straight into the head table of kind k, so it has to run before oeffnen() for the
    // frame to show the values. werte is a raw SQL assignment list such as "CURRENCY = 2, NOTES =
    // 'x'". It must hold no place marker like %1, because the closing arg(id) fills the lowest
    // marker it finds.
    void setzen(int k, int id, const QString &werte)
    {
        sql(QStringLiteral("update %1 set %2 where ID = %3").arg(art(k).VorgangsKopfTabelle, werte).arg(id));
    }
    // Frees every open module, so the next open of the same document finds no lock of ours.
    void schliessen()
    {
        // The modules are released before the registries that hold them are dropped. Frame
        // pointers taken from oeffnen() must not be used afterwards: a frame is then either gone
        // or put aside as the kept frame of its kind, which a later open may hand out again.
        for (auto &r : registries)
            r->AlleDatenModuleFreigeben();
        registries.clear();
    }
    // These settings are global and outlast a frame. The tests that switch one on therefore switch
    // it off right after opening, ahead of the first ASSERT that could leave the test early.
    TGrundEinstellungen &grund() { return *Global()->glKonfiguration->GrundEinstellungen(); }

    std::unique_ptr<QWidget> host;
};

TEST_F(Bearbeitungsframe, AStoredDocumentShowsItsHeadOnThePages)
{
    for (int k : {0, 1}) {
        SCOPED_TRACE(k);
        const int id = 40 + k;
        kopf(k, id, k == 0 ? QStringLiteral("AN-10001") : QStringLiteral("AU-10001"), QStringLiteral("Müller Haustechnik GmbH"));
        // CONTACT_KIND 2 is a company, which is why the company page is expected in front below,
        // with NAME1 as the contact name and NAME3 as the addition.
        setzen(k, id, QStringLiteral("NAME3 = 'Niederlassung Süd', CONTACT_KIND = 2, NOTES = 'Bitte anrufen'"));
        position(k, id, 100 + k, 1, 0, P, 2);
        DocumentEditingFrameBase *f = oeffnen(k, id);
        ASSERT_TRUE(f);
        EXPECT_TRUE(f->objectName().contains(k == 0 ? QLatin1String("AngebotNeuBearbeitenFrame") : QLatin1String("AuftragNeuBearbeitenFrame")));
        EXPECT_EQ(f->Partner()->cxPageControlPersoenlicheDaten->currentWidget(), f->Partner()->cxTabSheetUnternehmen);
        EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), QStringLiteral("Müller Haustechnik GmbH"));
        EXPECT_EQ(f->Partner()->cxDBTextEditNamenszusatz->text(), QStringLiteral("Niederlassung Süd"));
        EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), k == 0 ? QStringLiteral("AN-10001") : QStringLiteral("AU-10001"));
        // The date is the one kopf() gives a document, as nothing in this test sets it.
        EXPECT_EQ(f->Kopffelder()->cxDBDateEditDatum->date(), QDate(2026, 3, 1));
        EXPECT_TRUE(f->Partner()->cxRadioButtonStammdatenKunde->isChecked()) << "a stored document with a contact";
        // "K" is the number of the contact with ID 11, which the constant K names. The frame finds
        // it from the contact ID in the head.
        EXPECT_EQ(f->Partner()->cxTextEditSucheKundennummer->text(), QStringLiteral("K"));
        kopfSeiteZeigen(*f, QStringLiteral("Anmerkungen"));
        EXPECT_EQ(f->Anmerkungen()->cxDBMemoAnmerkungen->toPlainText(), QStringLiteral("Bitte anrufen"));
        EXPECT_TRUE(f->Anmerkungen()->findChildren<QLabel *>().size() >= 1);
        bool beschriftet = false;
        for (QLabel *l : f->Anmerkungen()->findChildren<QLabel *>())
            beschriftet |= l->text() == (k == 0 ? QStringLiteral("Angebot:") : QStringLiteral("Auftrag:"));
        EXPECT_TRUE(beschriftet);
        EXPECT_EQ(f->AdvOfficePager1()->tabText(4), QStringLiteral("Anmerkungen (1)")) << "the note alone counts";
        EXPECT_EQ(f->AdvOfficePager1()->count(), 5);
        schliessen();
    }
}

TEST_F(Bearbeitungsframe, PriceColumnsAndSummaryFollowPriceKindAndCurrency)
{
    // One price kind and currency with what they must lead to. Price kind 1 is net and 0 is gross;
    // currency 0 means none chosen and counts as the own one. The columns end in _LC for the own
    // currency and in _FC for a foreign one, so {0, 2} leads to PRICEGROSS_FC and
    // TOTALGROSS_REDUCED_FC. gleich says whether the equals sign and the foreign amount are shown.
    struct Fall
    {
        int preisArt, waehrung;
        QStringList spalten;
        bool gleich;
    };
    // Euro is the own currency 1; 2 is the dollar.
    const std::vector<Fall> faelle = {
        {1, 0, {"PRICENET_LC", "TOTALNET_REDUCED_LC"}, false},
        {1, 1, {"PRICENET_LC", "TOTALNET_REDUCED_LC"}, false},
        {1, 2, {"PRICENET_FC", "TOTALNET_REDUCED_FC"}, true},
        {0, 2, {"PRICEGROSS_FC", "TOTALGROSS_REDUCED_FC"}, true},
        {0, 0, {"PRICEGROSS_LC", "TOTALGROSS_REDUCED_LC"}, false},
    };
    kopf(0, 50, QStringLiteral("AN-50"));
    int n = 0;
    for (const Fall &c : faelle) {
        SCOPED_TRACE(n++);
        setzen(0, 50, QStringLiteral("PRICEKIND = %1, CURRENCY = %2, TOTALNET_LC = 10, TOTALNET_FC = 11").arg(c.preisArt).arg(c.waehrung));
        DocumentEditingFrameBase *f = oeffnen(0, 50);
        ASSERT_TRUE(f);
        EXPECT_EQ(f->sichtbarePreisSpalten(), c.spalten);
        // isVisible() is true only when all ancestors are shown as well, so without this the
        // visibility checks below would see false in every case.
        host->show();
        f->GesamtWertLabelsPositionieren();
        EXPECT_EQ(f->Zusammenfassung()->NettoGleich->isVisible(), c.gleich);
        EXPECT_EQ(f->Zusammenfassung()->NettobetragFW->isVisible(), c.gleich);
        // The own amount names its currency, beside a foreign amount or alone, where its format puts it.
        const QString eigen = ferolt::lookups::LookupLists::current()->ksdWaehrungen.StandardWaehrung().wrSymbol;
        EXPECT_TRUE(f->Zusammenfassung()->Nettobetrag->text() == QStringLiteral("10,00 ") + eigen
                    || f->Zusammenfassung()->Nettobetrag->text() == eigen + QStringLiteral(" 10,00"))
            << f->Zusammenfassung()->Nettobetrag->text().toStdString();
        if (c.gleich)
            EXPECT_EQ(f->Zusammenfassung()->NettobetragFW->text(),
                      ferolt::lookups::LookupLists::current()->ksdWaehrungen.Eintraege(c.waehrung).wrSymbol + QStringLiteral(" 11,00"))
                << "the dollar's sign stands before its amount, as in the rows";
        EXPECT_FALSE(f->Preisleiste()->RzPanelPreisart->isVisible()) << "not switchable by the settings";
        host->hide();
        schliessen();
    }
    // A price kind that is neither 0 nor 1 gives no columns.
    EXPECT_TRUE(CurrencyPriceModeBar::PreisSpalten(5, 0).isEmpty());
    // The setting is on just while the frame is opened. The combo box stays enabled after the
    // reset, so the frame takes the setting over when it opens and does not ask again.
    grund().PreisArtImVorgangUmschaltbar = true;
    DocumentEditingFrameBase *f = oeffnen(0, 50);
    grund().PreisArtImVorgangUmschaltbar = false;
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->isEnabled());
    // The document still carries the last case of the loop, price kind 0 and currency 0. Taking 1
    // is thus a real change, and the columns go from PRICEGROSS_LC to PRICENET_LC.
    f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(1);
    f->PreisArtUebernehmen();
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("PRICEKIND")).asInteger(), 1);
    EXPECT_EQ(f->sichtbarePreisSpalten(), (QStringList{"PRICENET_LC", "TOTALNET_REDUCED_LC"}));
}

// The summary bar as a person meets it: the legend of the position kinds under the pointer and
// the totals with their currency.
TEST_F(Bearbeitungsframe, TheLegendShowsThePositionKindsWhileThePointerRestsOnItsLink)
{
    const QStringList beide = {"Stammdaten-Produkt", "Freies Produkt", "Freie Textposition"};
    // Quotes (0) list five kinds, orders (1) only the first three, because alternative positions
    // belong to quotes. The order within each list counts, as the test compares whole lists.
    const std::vector<std::pair<int, QStringList>> faelle = {
        {0, beide + QStringList{"Alternativ (Stammdaten-Produkt)", "Alternativ (Freies Produkt)"}},
        {1, beide},
    };
    for (const auto &[k, arten] : faelle) {
        SCOPED_TRACE(k);
        kopf(k, 60 + k, QStringLiteral("N-%1").arg(k));
        DocumentEditingFrameBase *f = oeffnen(k, 60 + k);
        ASSERT_TRUE(f);
        host->resize(1200, 700);
        host->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(host.get()));
        ferolt::documenteditors::SummaryBar *s = f->Zusammenfassung();
        QLabel *link = s->RzLabelLegende;
        EXPECT_TRUE(link->text().contains(QStringLiteral("Legende...")));
        EXPECT_FALSE(s->RzPanelLegende->isVisible());
        // The move is sent to the host, so the centre of the link has to be mapped into the host's
        // coordinates.
        QTest::mouseMove(host.get(), link->mapTo(host.get(), link->rect().center()));
        // The legend comes up with a delay, so the test polls for it instead of checking once.
        // Hiding it below is waited for in the same way.
        ASSERT_TRUE(QTest::qWaitFor([s] { return s->RzPanelLegende->isVisible(); })) << "the legend after a short rest";
        QStringList texte;
        // findChildren() goes through the children in the order they were added, so this also
        // checks the order in which the legend lists the kinds.
        for (const QLabel *l : s->RzPanelLegende->findChildren<QLabel *>())
            texte << l->text();
        EXPECT_EQ(texte, arten);
        // Above the link, on the screen.
        EXPECT_LE(s->RzPanelLegende->mapToGlobal(QPoint(0, s->RzPanelLegende->height() - 1)).y(), link->mapToGlobal(QPoint(0, 0)).y());
        // A point in the middle near the upper edge, about (600, 5) at this size, which is clear
        // of the link and of the legend above it.
        QTest::mouseMove(host.get(), QPoint(host->width() / 2, 5));
        EXPECT_TRUE(QTest::qWaitFor([s] { return !s->RzPanelLegende->isVisible(); })) << "hidden when the pointer leaves";
        host->hide();
        schliessen();
    }
}

TEST_F(Bearbeitungsframe, TheOwnTotalsNameTheOwnCurrencyWithTwoDecimals)
{
    // The symbol stands where the own currency puts it.
    const auto &w = ferolt::lookups::LookupLists::current()->ksdWaehrungen.StandardWaehrung();
    // Builds the expected text from the currency's own format, so the test holds wherever the
    // symbol stands. With a euro sign, "1.234,50" becomes "1.234,50 €" when the symbol is appended
    // and "€ 1.234,50" otherwise.
    const auto mitSymbol = [&w](const QString &zahl) {
        return w.wrFormat == pfWaehrungszeichenAngehaengt ? zahl + QLatin1Char(' ') + w.wrSymbol : w.wrSymbol + QLatin1Char(' ') + zahl;
    };
    // With an empty symbol both formats would leave just the number and a blank, and the checks
    // would no longer show that the currency is named.
    ASSERT_FALSE(w.wrSymbol.isEmpty());
    // A document with its stored totals and the texts expected from them. The net amount is read
    // from TOTALNET_LC, but the gross one from TOTALGROSS_REDUCED_LC. Two values sit on half a
    // cent to fix the rounding: 1469.055 must show as 1.469,06 and 12.345 as 12,35. The second
    // case covers zero, a negative profit and a weight below one.
    struct Fall
    {
        int art, waehrung;
        const char *werte;
        QString netto, brutto, rohertrag, gewichtNetto, gewichtBrutto;
    };
    // Currency 0 and 1 (euro by its ID) are both the own currency; weights in three places.
    const std::vector<Fall> faelle = {
        {0, 0, "TOTALNET_LC = 1234.5, TOTALGROSS_REDUCED_LC = 1469.055, GROSSPROFIT_LC = 12.345, WEIGHT_NET = 1.5, WEIGHT_GROSS = 2.25",
         "1.234,50", "1.469,06", "12,35", "1,500", "2,250"},
        {1, 1, "TOTALNET_LC = 0, TOTALGROSS_REDUCED_LC = 0, GROSSPROFIT_LC = -3, WEIGHT_NET = 0, WEIGHT_GROSS = 0.1", "0,00", "0,00",
         "-3,00", "0,000", "0,100"},
    };
    int n = 0;
    for (const Fall &c : faelle) {
        SCOPED_TRACE(n);
        // Each case gets a document of its own, 70 and then 71, so no total of one case can show
        // in the next.
        const int id = 70 + n++;
        kopf(c.art, id, QStringLiteral("S-%1").arg(id));
        setzen(c.art, id, QStringLiteral("CURRENCY = %1, %2").arg(c.waehrung).arg(QLatin1String(c.werte)));
        DocumentEditingFrameBase *f = oeffnen(c.art, id);
        ASSERT_TRUE(f);
        ferolt::documenteditors::SummaryBar *s = f->Zusammenfassung();
        EXPECT_EQ(s->Nettobetrag->text(), mitSymbol(c.netto));
        EXPECT_EQ(s->Bruttobetrag->text(), mitSymbol(c.brutto));
        EXPECT_EQ(s->Rohertrag->text(), mitSymbol(c.rohertrag));
        EXPECT_EQ(s->GewichtNetto->text(), c.gewichtNetto);
        EXPECT_EQ(s->GewichtBrutto->text(), c.gewichtBrutto);
        // The host is not shown in this test, so isVisible() would be false for any widget.
        // isVisibleTo() asks instead whether the label would appear once the bar is shown.
        EXPECT_FALSE(s->NettoGleich->isVisibleTo(s)) << "no foreign amount";
        schliessen();
    }
}

TEST_F(Bearbeitungsframe, ProfitAndWeightPanelsShowOnlyWhatIsThere)
{
    // Stored profit and weights with the panels they must bring up. A profit of 0 hides its panel
    // and a loss such as -5 shows it in red. The weight panel appears as soon as one of the two
    // weights is set: net 1.5 with gross 0 is enough, and so is net 0 with gross 2.
    struct Fall
    {
        double rohertrag, netto, brutto;
        bool rohertragZeigen, rot, gewichtZeigen;
    };
    const std::vector<Fall> faelle = {
        {0, 0, 0, false, false, false},
        {-5, 0, 0, true, true, false},
        {12, 1.5, 0, true, false, true},
        {0, 0, 2, false, false, true},
    };
    kopf(0, 51, QStringLiteral("AN-51"));
    int n = 0;
    for (const Fall &c : faelle) {
        SCOPED_TRACE(n++);
        setzen(0, 51, QStringLiteral("GROSSPROFIT_LC = %1, WEIGHT_NET = %2, WEIGHT_GROSS = %3").arg(c.rohertrag).arg(c.netto).arg(c.brutto));
        DocumentEditingFrameBase *f = oeffnen(0, 51);
        ASSERT_TRUE(f);
        host->show();
        // The panels are arranged after the host is shown and before they are checked.
        f->GesamtWertLabelsPositionieren();
        EXPECT_EQ(f->Zusammenfassung()->RzPanelRohertrag->isVisible(), c.rohertragZeigen);
        EXPECT_EQ(f->Zusammenfassung()->Rohertrag->styleSheet().contains(QLatin1String("red")), c.rot);
        EXPECT_EQ(f->Zusammenfassung()->Hinweis->isVisible(), c.rot) << "the warning goes with the red profit";
        EXPECT_EQ(f->Zusammenfassung()->RzPanelGesamtgewicht->isVisible(), c.gewichtZeigen);
        host->hide();
        schliessen();
    }
}

TEST_F(Bearbeitungsframe, AReadOnlyDocumentCanOnlyBeRead)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    // Makes the document look locked by someone else, so that opening it asks what to do. The
    // answer has to be queued before oeffnen(), since the question comes up inside that call.
    sperrenAnderswo(QStringLiteral("MOV_OFFERS"), 5);
    dialoge->queue(ferolt::ui::FirstCustomButton); // "Schreibgeschützt öffnen"
    // Switched on so that the price kind could be changed in an ordinary document. The combo box
    // found disabled below is then due to the read-only mode and not to this setting.
    grund().PreisArtImVorgangUmschaltbar = true;
    DocumentEditingFrameBase *f = oeffnen(0, 5);
    grund().PreisArtImVorgangUmschaltbar = false;
    ASSERT_TRUE(f);
    ASSERT_TRUE(f->Modul().SchreibschutzAktiv);
    EXPECT_FALSE(f->Preisleiste()->cxImageComboBoxBruttoNettoPreise->isEnabled());
    EXPECT_FALSE(f->Preisleiste()->cxDBCurrencyEditRabatt->isEnabled());
    EXPECT_FALSE(f->AdvOfficePager1()->isTabEnabled(0)) << "the address page cannot be entered";
    EXPECT_FALSE(f->AdvOfficePager1()->isTabEnabled(1));
    EXPECT_TRUE(f->AdvOfficePager1()->isTabEnabled(3)) << "the texts stay readable";
    for (QTextEdit *e : f->Texte()->Editoren)
        EXPECT_TRUE(e->isReadOnly());
    EXPECT_TRUE(f->cxGroupBoxPositionen()->isEnabled()) << "the positions can still be scrolled";
    EXPECT_FALSE(f->AdvOfficePager1()->isTabEnabled(kopfSeitenTab(*f, QStringLiteral("Individ. Felder"))));
    const int vorher = f->Modul().KopfDaten()->field(QStringLiteral("CONTACT_KIND")).asInteger();
    // click() goes the way of a real mouse click, which a disabled button ignores. Neither the
    // head field nor the module's mark for changed data may react.
    f->Partner()->cxDBRadioGroupKontaktart->button(1)->click();
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("CONTACT_KIND")).asInteger(), vorher);
    EXPECT_FALSE(f->Modul().DatenWurdenGeaendert);
}

TEST_F(Bearbeitungsframe, ManagingTheFieldsOpensTheGroupOfTheDocumentsKind)
{
    QList<QPair<int, int>> aufrufe;
    // A global hook that the frame calls to open the configuration dialog. The replacement records
    // the page and group it is asked for and opens nothing.
    auto &dialog = ferolt::contacts::lookupEntryDialogs().KonfigurationsDialogAnzeigen;
    dialog = [&](int seite, int gruppe) {
        aufrufe << qMakePair(seite, gruppe);
        return 254;
    };
    for (const auto &[k, id, nummer] : {std::tuple{0, 57, "AN-57"}, std::tuple{1, 58, "AU-58"}}) {
        kopf(k, id, QString::fromLatin1(nummer));
        DocumentEditingFrameBase *f = oeffnen(k, id);
        ASSERT_TRUE(f) << k;
        kopfSeiteZeigen(*f, QStringLiteral("Individ. Felder"));
        // Emits the signal a click on the link would give, so no position within the label has to
        // be found.
        emit f->IndividuelleFelder()->RzURLLabelIndividuelleFelderVerwalten->linkActivated(QStringLiteral("#"));
        schliessen();
    }
    // The lambda holds a reference to the local list, so the hook has to be emptied before the
    // test returns.
    dialog = {};
    // Both kinds ask for page 7; the group is 0 for the quote and 1 for the order.
    EXPECT_EQ(aufrufe, (QList<QPair<int, int>>{{7, 0}, {7, 1}}));
    // Every kind names its own group of the page (delivery notes opened the quotes' before);
    // price requests have none the dialog can open by number.
    const char *gruppen[] = {"Angebote", "Auftraege", "Lieferscheine", "Rechnungen", "Gutschriften",
                             "Mahnungen", "Briefe", "Bestellungen", nullptr};
    // art is the document kind and also the index into gruppen, so the upper bound has to match
    // the nine entries. A null entry stands for an expected empty name. Kind 2, for example, must
    // give dxNavBarGlobaleGruppe8GroupLieferscheine.
    for (int art = 0; art <= 8; ++art)
        EXPECT_EQ(ferolt::configuration::KonfigurationsNavigationsGruppeHolen(
                      7, std::uint8_t(ferolt::documenteditors::individuelleFelderGruppe(art))),
                  gruppen[art] ? QStringLiteral("dxNavBarGlobaleGruppe8Group") + QLatin1String(gruppen[art]) : QString())
            << art;
}

TEST_F(Bearbeitungsframe, IndividualFieldsKeepTheirDesignCaptionsBeyondTheConfiguredOnes)
{
    // The list belongs to the global configuration, which hands it out as const. The test writes
    // into it directly and has to empty it again.
    auto *felder = const_cast<ferolt::configuration::TListeIndividuelleFelder *>(
        Global()->glKonfiguration->IndividuelleFelder()->Liste(daAngebote));
    ASSERT_TRUE(felder);
    *felder = {{QStringLiteral("Projekt"), true}, {QStringLiteral("Bauabschnitt"), false}, {QStringLiteral("C"), true},
               {QStringLiteral("D"), true},       {QStringLiteral("E"), true}};
    kopf(0, 52, QStringLiteral("AN-52"));
    DocumentEditingFrameBase *f = oeffnen(0, 52);
    ASSERT_TRUE(f);
    kopfSeiteZeigen(*f, QStringLiteral("Individ. Felder"));
    // Emptied only after the page has been shown, because the frame must have read the five
    // entries by then. The captions checked below are those it took over.
    felder->clear();
    auto &s = *f->IndividuelleFelder();
    EXPECT_EQ(s.Labels[0]->text(), QStringLiteral("Projekt:"));
    EXPECT_TRUE(s.Edits[0]->isEnabled());
    EXPECT_FALSE(s.Labels[1]->isEnabled());
    EXPECT_FALSE(s.Edits[1]->isEnabled()) << "an inactive field";
    // Five fields are configured, so those from index 5 to 19 keep their built-in captions. The
    // number is the index plus one, padded to two digits: index 5 reads "Individuelles Feld 06:".
    for (int i = 5; i < 20; ++i)
        EXPECT_EQ(s.Labels[i]->text(), QStringLiteral("Individuelles Feld %1:").arg(i + 1, 2, 10, QLatin1Char('0')));
}

TEST_F(Bearbeitungsframe, TheContactKindClearsTheOtherNameAndPicksTheNameEdit)
{
    kopf(0, 53, QStringLiteral("AN-53"), QStringLiteral("Schmidt"));
    // A free customer: only his kind is the person's to choose.
    setzen(0, 53, QStringLiteral("NAME2 = 'Anna', NAME3 = 'Zusatz', CONTACT_KIND = 1, CONTACTID = 0"));
    DocumentEditingFrameBase *f = oeffnen(0, 53);
    ASSERT_TRUE(f);
    db::DataSet &h = *f->Modul().KopfDaten();
    EXPECT_EQ(f->SteuerElementZuFeld(QStringLiteral("NAME1")), f->Partner()->cxDBTextEditNachname);
    // NAME3 was stored with a value and nobody has touched the frame yet, so opening the document
    // already applies the rule for private persons.
    EXPECT_TRUE(h.field(QStringLiteral("NAME3")).isNull()) << "a private person has no name addition";
    EXPECT_EQ(h.field(QStringLiteral("NAME2")).asString(), QStringLiteral("Anna"));
    // Switching from private (1) to company (2) drops NAME2 and moves NAME1 to the other edit. The
    // value itself stays, so the company edit now shows "Schmidt".
    f->Partner()->cxDBRadioGroupKontaktart->button(2)->click();
    EXPECT_EQ(h.field(QStringLiteral("CONTACT_KIND")).asInteger(), 2);
    EXPECT_TRUE(h.field(QStringLiteral("NAME2")).isNull()) << "a company has no first name";
    EXPECT_EQ(f->SteuerElementZuFeld(QStringLiteral("NAME1")), f->Partner()->cxDBTextEditKontaktname);
    EXPECT_EQ(f->Partner()->cxDBTextEditKontaktname->text(), QStringLiteral("Schmidt"));
}

TEST_F(Bearbeitungsframe, TheSmallBusinessRuleExemptsNewDocumentsOnly)
{
    auto *fa = Global()->glKonfiguration->FirmenAngaben();
    kopf(0, 54, QStringLiteral("AN-54"));
    setzen(0, 54, QStringLiteral("VATEXEMPTIONID = 0"));
    // The rule is on while both documents open, the new one and the stored one. The exemption of 0
    // kept by the stored document is therefore its own value, and not the result of an inactive
    // rule.
    fa->faKleinunternehmerregelungAktiv = true;
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.newDocument(trans.get(), {}, host.get()), 0);
    auto *neu = dynamic_cast<DocumentEditingFrameBase *>(modul(r, 0)->Frame());
    // oeffnen() uses a registry of its own, so the stored document is at index 0 there just as the
    // new one is in r. Both frames are open at the same time.
    DocumentEditingFrameBase *alt = oeffnen(0, 54);
    fa->faKleinunternehmerregelungAktiv = false;
    ASSERT_TRUE(neu && alt);
    EXPECT_EQ(neu->Modul().KopfDaten()->field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 1);
    EXPECT_FALSE(neu->Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung->isEnabled());
    EXPECT_EQ(alt->Modul().KopfDaten()->field(QStringLiteral("VATEXEMPTIONID")).asInteger(), 0) << "a stored one keeps its value";
}

TEST_F(Bearbeitungsframe, ProductsHandedToANewQuoteBecomeItsPositionsAtTheSalePrices)
{
    // Net and gross sale price of each product: 10 and 11.90 for P, 20 and 23.80 for Q. The new
    // positions have to find these prices by themselves, as the handed products carry just ID,
    // number and amount.
    preis(2, P, 1, 10, 11.9);
    preis(2, Q, 1, 20, 23.8);
    TNeuesVorgangsProdukt p;
    p.ID = P;
    p.ProduktNummer = QStringLiteral("P-1");
    p.Menge = 3;
    // A copy, so the second product differs only in the three members set below.
    TNeuesVorgangsProdukt q = p;
    q.ID = Q;
    q.ProduktNummer = QStringLiteral("Q-1");
    q.Menge = 1;
    TVorgangsVerarbeitung &r = registry(0);
    // Drops whatever the preparation left, so that the check for no questions counts those of this
    // one call.
    dialoge->clear();
    ASSERT_EQ(r.newDocument(trans.get(), {p, q}, host.get()), 0);
    PositionDocumentModule &m = *modul(r, 0);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "prices in the own currency ask nothing";
    db::DataSet &z = *m.PositionsDaten();
    QList<int> produkte;
    QStringList nummern;
    QList<double> mengen, preise;
    int leer = 0;
    for (z.first(); !z.eof(); z.next()) {
        // A row without a product is the empty one kept for typing. It is counted apart, so that
        // the four lists hold real positions alone.
        if (z.field(QStringLiteral("PRODUCTID")).asInteger() <= 0) {
            ++leer;
            continue;
        }
        produkte << z.field(QStringLiteral("PRODUCTID")).asInteger();
        nummern << z.field(QStringLiteral("PRODUCTNO")).asString();
        mengen << z.field(QStringLiteral("AMOUNT")).asDouble();
        preise << z.field(QStringLiteral("PRICENET_LC")).asDouble();
    }
    EXPECT_EQ(produkte, (QList<int>{P, Q}));
    EXPECT_EQ(nummern, (QStringList{QStringLiteral("P-1"), QStringLiteral("Q-1")}));
    EXPECT_EQ(mengen, (QList<double>{3, 1}));
    EXPECT_EQ(preise, (QList<double>{10, 20}));
    EXPECT_EQ(leer, 1) << "one empty row at the end";
    // 3 times 10 plus 1 times 20 makes 50, so the total of the head is already calculated when the
    // call returns.
    EXPECT_NEAR(m.KopfDaten()->field(QStringLiteral("TOTALNET_LC")).asDouble(), 50.0, 1e-9);
    EXPECT_EQ(m.pub_WaehrungsbehandlungVorgaenge, ferolt::documents::wbvgKeineAngabe) << "a quote decides nothing beforehand";
}

TEST_F(Bearbeitungsframe, ReleasingTheModuleLeavesNoBindingAndThePositionsAreaTakesAWidget)
{
    kopf(0, 55, QStringLiteral("AN-55"), QStringLiteral("Vorher"));
    TVorgangsVerarbeitung &r = registry(0);
    ASSERT_EQ(r.editDocument(trans.get(), 55, host.get(), 1, false, false), 0);
    auto *f = dynamic_cast<DocumentEditingFrameBase *>(modul(r, 0)->Frame());
    ASSERT_TRUE(f);
    // The area must take the widget as its child. Deleting the label removes it from its parent
    // again, so the rest of the test sees the area with its usual content.
    auto *label = new QLabel(QStringLiteral("Positionen"));
    f->positionsAreaEinsetzen(label);
    EXPECT_EQ(label->parentWidget(), f->positionsArea());
    delete label;
    // QPointer turns null when its widget is deleted. That is how the test can tell a surviving
    // frame from a destroyed one after the release.
    QPointer<QLineEdit> name = f->Partner()->cxDBTextEditKontaktname;
    QPointer<ferolt::editors::PositionsBereich> bereich = f->positionsArea()->findChild<ferolt::editors::PositionsBereich *>();
    ASSERT_FALSE(bereich.isNull());
    // Shown so that the hidden name edit below is the work of the release, and not of a host that
    // was never visible.
    host->show();
    // TearDown releases the same registry a second time, so releasing one that no longer has an
    // open module must work too.
    r.AlleDatenModuleFreigeben();
    // The frame outlives its module only as the kind's kept frame: off the host, hidden, its
    // positions area kept with an empty grid bound to nothing; a late edit of a surviving widget
    // reaches nothing.
    ASSERT_FALSE(name.isNull());
    EXPECT_EQ(name->window()->parentWidget(), nullptr);
    EXPECT_FALSE(name->isVisible());
    QTest::keyClicks(name, QStringLiteral("Spaet"));
    ASSERT_FALSE(bereich.isNull());
    ferolt::editors::PositionsGrid &grid = bereich->grid();
    EXPECT_EQ(grid.model()->dataSet(), nullptr);
    EXPECT_EQ(grid.view()->dataModel(), nullptr);
    EXPECT_EQ(grid.view()->rowCount(), 0);
    // In a bound grid these keys would move, start an edit and confirm it. Here there is no
    // dataset and no row, and the grid must take them without creating one.
    QTest::keyClick(grid.gridControl()->body(), Qt::Key_Down);
    QTest::keyClicks(grid.gridControl()->body(), QStringLiteral("5"));
    QTest::keyClick(grid.gridControl()->body(), Qt::Key_Return);
    EXPECT_EQ(grid.view()->rowCount(), 0);
    host->hide();
}

TEST_F(Bearbeitungsframe, AKeptFrameIsOnePerKindAndGoesWithTheKindsFactoryAndTheConnection)
{
    kopf(0, 56, QStringLiteral("AN-56"), QStringLiteral("Vorher"));
    // Opened and closed: the kind keeps the frame; what the way names drops it.
    const auto behalten = [&] {
        TVorgangsVerarbeitung &r = registry(0);
        EXPECT_EQ(r.editDocument(trans.get(), 56, host.get(), 1, false, false), 0);
        auto *f = dynamic_cast<DocumentEditingFrameBase *>(modul(r, 0)->Frame());
        // Taken before the modules are released, since the frame cannot be reached through its
        // module afterwards. The caller reads from this pointer whether the frame was kept.
        QPointer<QWidget> p = f;
        schliessen();
        return p;
    };
    QPointer<QWidget> frame = behalten();
    ASSERT_FALSE(frame.isNull()) << "kept";
    // A second document opened while the first is open gets a frame of its own.
    kopf(0, 57, QStringLiteral("AN-57"), QStringLiteral("Zweites"));
    {
        // One registry holds both documents here, hence the indexes 0 and 1. The kept frame can
        // serve just one of them, and the second gets a newly built one.
        TVorgangsVerarbeitung &r = registry(0);
        ASSERT_EQ(r.editDocument(trans.get(), 56, host.get(), 1, false, false), 0);
        ASSERT_EQ(r.editDocument(trans.get(), 57, host.get(), 1, false, false), 1);
        EXPECT_EQ(dynamic_cast<QWidget *>(modul(r, 0)->Frame()), frame.data()) << "the first takes the kept frame";
        QPointer<QWidget> zweiter = dynamic_cast<QWidget *>(modul(r, 1)->Frame());
        EXPECT_NE(zweiter.data(), frame.data());
        schliessen();
        // The sum counts the survivors and must be 1, for one frame is kept per kind. Which of the
        // two it is depends on the order of release, so the test accepts either.
        EXPECT_EQ(int(!frame.isNull()) + int(!zweiter.isNull()), 1) << "one of the two is kept again";
        // Follows the survivor, because the next step has to watch the frame that is really kept.
        if (frame.isNull())
            frame = zweiter;
    }

    // Registers the factory of the quotes again. A frame built by the previous factory must not be
    // handed out after that.
    AngebotsBearbeitungRegistrieren();
    EXPECT_TRUE(frame.isNull()) << "a new factory of the kind";

    frame = behalten();
    ASSERT_FALSE(frame.isNull());
    // The transaction runs on this connection, so it is ended before the detach and started again
    // after the attach.
    trans->rollback();
    dm->IB_ConnectionMain.detach();
    EXPECT_TRUE(frame.isNull()) << "the connection detached";
    dm->IB_ConnectionMain.attach();
    trans->start();
    frame = behalten();
    EXPECT_FALSE(frame.isNull()) << "kept again on the attached connection";

    // Another logon reads the next user's rights: what the last user's frame was built under is
    // not handed on.
    TBenutzerrechte naechsterBenutzer;
    // The object is local and handed to nobody, so the reset works through state shared by the
    // whole program. The frame survives this call and is dropped when the next document opens.
    naechsterBenutzer.RechteZuruecksetzen();
    {
        TVorgangsVerarbeitung &r = registry(0);
        ASSERT_EQ(r.editDocument(trans.get(), 56, host.get(), 1, false, false), 0);
        EXPECT_TRUE(frame.isNull()) << "dropped at the next open";
        EXPECT_NE(modul(r, 0)->Frame(), nullptr);
        schliessen();
    }
}

} // namespace

namespace {

// Adds three customers for the take-over into a document: 11, which is K, with 7 % discount, and
// 12 and 13 with 3 % each. The equal discounts of the last two let a test change the customer
// without changing the discount.
class Kundenuebernahme : public Bearbeitungsframe
{
protected:
    void SetUp() override
    {
        Bearbeitungsframe::SetUp();
        sql("update BAS_CONTACTS set DISCOUNT = 7 where ID = 11");
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, DISCOUNT) values (12, 1, 2, 'K2', 'Zweiter', -1, 3)");
        sql("insert into BAS_CONTACTS (ID, CONTACTTYPE, CONTACTKIND, CONTACTNO, NAME1, IS_ACTIVE, DISCOUNT) values (13, 1, 2, 'K3', 'Dritter', -1, 3)");
        // Contact and address name each other, so the contact comes first, then its address, then
        // the link back to it. The address ID is 100 plus the contact ID: contact 11 gets address
        // 111 with "Weg 11" and "Ort 11".
        for (int id : {11, 12, 13}) {
            sql(QStringLiteral("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY, COUNTRY) "
                               "values (%1, %2, 1, 'Weg %2', '8000%2', 'Ort %2', 'DE')").arg(100 + id).arg(id));
            sql(QStringLiteral("update BAS_CONTACTS set MAIN_ADDRESSID = %1 where ID = %2").arg(100 + id).arg(id));
        }
        // Grants every right except those listed in verweigert. The list is read at each question,
        // so a test can refuse a right after the frame has been opened.
        gridAktionsDienste().rechtErteilt = [this](const QString &r) { return !verweigert.contains(r); };
    }
    void TearDown() override
    {
        // The hook is global and captures this fixture, so it has to be emptied before the fixture
        // goes.
        gridAktionsDienste().rechtErteilt = {};
        Bearbeitungsframe::TearDown();
    }
    // Opens a new quote without products in a registry of its own. Its module is at index 0.
    DocumentEditingFrameBase *neu()
    {
        TVorgangsVerarbeitung &r = registry(0);
        EXPECT_EQ(r.newDocument(trans.get(), {}, host.get()), 0);
        return dynamic_cast<DocumentEditingFrameBase *>(modul(r, 0)->Frame());
    }
    // Reads the customer as the program would. When the read fails the test is marked as failed,
    // but the record is still returned.
    TKunde kunde(int id)
    {
        TKunde k;
        EXPECT_TRUE(ferolt::contacts::HoleKundendatenZuKontaktID(trans.get(), id, k, false));
        return k;
    }
    // Posts a normal and a text position into the open document.
    void positionen(PositionDocumentModule &m)
    {
        db::DataSet &p = *m.PositionsDaten();
        // A new document brings one empty row, and the product goes into that row. The text
        // position is then appended behind it.
        p.first();
        p.edit();
        p.field(QStringLiteral("PRODUCTID")).setInteger(P);
        p.post();
        p.append();
        p.field(QStringLiteral("POSTYPE")).setInteger(ptFreierText);
        p.field(QStringLiteral("POSNO")).setString(QStringLiteral("2"));
        p.post();
    }
    // The discount of the first position of the given type. The result -99 means that there is
    // none; it lies outside the range of 0 to 100 and so cannot pass for an expected discount. The
    // search moves the cursor of the dataset.
    double rabattDerPositionen(PositionDocumentModule &m, int typ)
    {
        db::DataSet &p = *m.PositionsDaten();
        for (p.first(); !p.eof(); p.next())
            if (p.field(QStringLiteral("POSTYPE")).asInteger() == typ)
                return p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).asDouble();
        return -99;
    }
    // Names of the rights refused in the running test; empty means that all are granted.
    QStringList verweigert;
};

TEST_F(Kundenuebernahme, TheFirstCustomerGivesItsDiscountUnaskedAndALaterOneAsks)
{
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    PositionDocumentModule &m = f->Modul();
    positionen(m);
    db::DataSet &h = *m.KopfDaten();
    f->KundenDatenUebernehmen(K, kunde(K), true);
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "the first customer asks nothing";
    EXPECT_DOUBLE_EQ(h.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), 7);
    EXPECT_DOUBLE_EQ(rabattDerPositionen(m, ptNormal), 7);
    EXPECT_NE(rabattDerPositionen(m, ptFreierText), 7) << "text positions keep theirs";
    EXPECT_EQ(h.field(QStringLiteral("STREET")).asString(), QStringLiteral("Weg 11"));
    EXPECT_EQ(h.field(QStringLiteral("ADDRESSID")).asInteger(), 111);
    EXPECT_EQ(f->Partner()->cxTextEditSucheKundennummer->text(), QStringLiteral("K"));

    // Customer 12 has 3 % where the document now carries 7, so the discount is asked about. Yes
    // hands the 3 % on to the normal position.
    dialoge->queue(ferolt::ui::ButtonYes);
    f->KundenDatenUebernehmen(12, kunde(12), true);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Für diesen Kunden ist ein abweichender Rabatt hinterlegt.")))
        << dialoge->last().text.toStdString() << " / " << dialoge->last().instruction.toStdString();
    EXPECT_DOUBLE_EQ(rabattDerPositionen(m, ptNormal), 3);

    // Customer 13 has the same 3 % as customer 12 before, so there is nothing to ask about the
    // discount, and the one question left concerns the prices.
    dialoge->queue(ferolt::ui::ButtonNo);
    f->KundenDatenUebernehmen(13, kunde(13), true);
    ASSERT_EQ(dialoge->requests().size(), 2) << "an equal discount asks about the prices only";
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Sollen die kundenspezifischen Preise für die Postionen neu ermittelt werden?"));

    const int vorher = int(dialoge->requests().size());
    bool preise = false;
    // Replaces the frame's price update with a recorder, so the test sees that it is called
    // without any price being looked up.
    f->AllePositionsPreiseAktualisieren = [&](bool) { preise = true; };
    // With false as the last argument the take-over does what a Yes would do: the discount goes
    // back to 7 and the price update is called, both without a dialog.
    f->KundenDatenUebernehmen(K, kunde(K), false);
    EXPECT_EQ(int(dialoge->requests().size()), vorher) << "the silent mode asks nothing";
    EXPECT_DOUBLE_EQ(rabattDerPositionen(m, ptNormal), 7);
    EXPECT_TRUE(preise);
}

TEST_F(Kundenuebernahme, ATypedNumberTakesThatCustomerAndRecordGapsKeepTheIds)
{
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    db::DataSet &h = *f->Modul().KopfDaten();
    // Typing the number and calling the selection is enough to take customer 12 with all its data.
    // The document then carries that customer's address 112 and country DE, which the second
    // take-over must not leave behind.
    f->Partner()->cxTextEditSucheKundennummer->setText(QStringLiteral("K2"));
    f->pub_KundenAuswaehlenAktualisieren(false);
    EXPECT_EQ(h.field(QStringLiteral("CONTACTID")).asInteger(), 12);
    EXPECT_EQ(h.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Zweiter"));

    TKunde ohne = kunde(K);
    // An ID of -1111 has to end up as 0 in the head: it is neither stored as it stands nor
    // replaced by the 112 from before.
    ohne.GemeinsameKontaktdaten.Hauptanschrift.AnschriftID = -1111;
    ohne.GemeinsameKontaktdaten.Hauptanschrift.Strasse = QStringLiteral("Neue Str. 5");
    ohne.GemeinsameKontaktdaten.Hauptanschrift.Land.clear();
    ohne.GemeinsameKontaktdaten.Anrede.clear();
    ohne.GemeinsameKontaktdaten.Titel.clear();
    f->KundenDatenUebernehmen(K, ohne, false);
    EXPECT_EQ(h.field(QStringLiteral("ADDRESSID")).asInteger(), 0) << "an address the record does not name links none of the previous customer's";
    EXPECT_EQ(h.field(QStringLiteral("STREET")).asString(), QStringLiteral("Neue Str. 5"));
    // The empty texts of the record must overwrite the previous values. Were empty ones skipped,
    // the country DE of customer 12 would stay in the address of K.
    for (const char *leer : {"SALUTATION", "TITLE", "COUNTRY"})
        EXPECT_TRUE(h.field(QString::fromLatin1(leer)).isNull()) << leer;
}

// A stored document reads no customer record when it opens: the salutation a customer typed
// in later brings is that customer's, in what the frame shows and in the stored head.
TEST_F(Kundenuebernahme, AStoredDocumentTakesTheSalutationOfTheCustomerTypedIntoIt)
{
    sql("update BAS_CONTACTS set SALUTATORY_ADDRESS = 'Sehr geehrte Frau Kunde' where ID = 11");
    sql("update BAS_CONTACTS set SALUTATORY_ADDRESS = 'Sehr geehrter Herr Zweiter' where ID = 12");
    // The documents 61 and 62 both start with the salutation of customer 11. Customer 12 replaces
    // it with its own; customer 13 has none, and then the old one has to vanish instead of
    // staying.
    struct Fall
    {
        const char *nummer;
        int kontakt;
        const char *anrede; // nullptr: none stored
    };
    const Fall faelle[] = {
        {"K2", 12, "Sehr geehrter Herr Zweiter"},
        {"K3", 13, nullptr},
    };
    int id = 60;
    for (const Fall &fall : faelle) {
        SCOPED_TRACE(fall.nummer);
        ++id;
        kopf(0, id, QStringLiteral("AN-%1").arg(id));
        setzen(0, id, QStringLiteral("SALUTATORY_ADDRESS = 'Sehr geehrte Frau Kunde'"));
        position(0, id, 100 + id, 1, ptNormal, P, 2);
        DocumentEditingFrameBase *f = oeffnen(0, id);
        ASSERT_TRUE(f);
        host->show();
        // The document has a position and a customer already, so the change may ask about discount
        // or prices. Several refusals are queued, to have an answer ready for each question that
        // comes.
        for (int antwort = 0; antwort < 4; ++antwort)
            dialoge->queue(ferolt::ui::ButtonNo);
        QLineEdit *e = f->Partner()->cxTextEditSucheKundennummer;
        e->setFocus();
        // The edit already shows the number of the stored customer; selecting it makes the typed
        // number replace it instead of joining it.
        e->selectAll();
        QTest::keyClicks(e, QString::fromLatin1(fall.nummer));
        QTest::keyClick(e, Qt::Key_Return);
        db::DataSet &h = *f->Modul().KopfDaten();
        EXPECT_EQ(h.field(QStringLiteral("CONTACTID")).asInteger(), fall.kontakt);
        const QString erwartet = fall.anrede ? QString::fromUtf8(fall.anrede) : QString();
        EXPECT_EQ(h.field(QStringLiteral("SALUTATORY_ADDRESS")).asString(), erwartet);
        ASSERT_EQ(f->Modul().Speichern(false), 0);
        // coalesce turns a missing salutation into an empty text. That equals the null QString in
        // erwartet, because QString compares null and empty as equal.
        EXPECT_EQ(wert(QStringLiteral("select coalesce(SALUTATORY_ADDRESS, '') from MOV_OFFERS where ID = %1").arg(id)).toString(),
                  erwartet);
        schliessen();
    }
}

TEST_F(Kundenuebernahme, ModesAndClearingTouchOnlyWhatTheyName)
{
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    db::DataSet &h = *f->Modul().KopfDaten();
    f->KundenDatenUebernehmen(K, kunde(K), false);
    // Mode 3 clears the address and its link alone; the name and the contact stay.
    f->FelderLeeren(3); // "Adresse zurücksetzen"
    EXPECT_TRUE(h.field(QStringLiteral("STREET")).isNull());
    EXPECT_TRUE(h.field(QStringLiteral("ADDRESSID")).isNull());
    EXPECT_EQ(h.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Kunde")) << "only the address goes";
    EXPECT_EQ(h.field(QStringLiteral("CONTACTID")).asInteger(), K);

    f->KundenDatenUebernehmen(K, kunde(K), false);
    // Back to the free customer: the texts stay as a starting point and the edits can be written,
    // but contact, address and person are unlinked, so the document no longer refers to the master
    // data.
    f->KundenArtUmschalten(0, true);
    EXPECT_EQ(h.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Kunde")) << "back to free keeps the texts";
    for (const char *id : {"CONTACTID", "ADDRESSID", "PERSONID"})
        EXPECT_EQ(h.field(QString::fromLatin1(id)).asInteger(), 0) << id;
    EXPECT_FALSE(f->Partner()->cxDBTextEditKontaktname->isReadOnly());

    // The other direction, to a customer from the master data: the texts go, as they would belong
    // to no chosen customer, and the edits are locked until one is taken over.
    f->KundenArtUmschalten(1, true);
    for (const char *feld : {"NAME1", "STREET", "CITY", "ZIPCODE", "PERSON_NAME1"})
        EXPECT_TRUE(h.field(QString::fromLatin1(feld)).asString().isEmpty()) << feld;
    EXPECT_TRUE(f->Partner()->cxDBTextEditKontaktname->isReadOnly()) << "master-data fields come by take-over only";
    EXPECT_FALSE(f->Partner()->ButtonKundeBearbeiten->isEnabled()) << "no customer to edit";
}

TEST_F(Kundenuebernahme, ALeftPostcodeFillsTheTownOfItsOnePlaceAndKeepsATypedTown)
{
    // The only place stored for this postcode in Germany, so the town can be filled in without a
    // choice.
    sql("insert into SYS_POSTALCODES (ID, COUNTRY, ZIPCODE, CITY, REGION) values (1, 'DE', '10115', 'Berlin', 11)");
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    db::DataSet &h = *f->Modul().KopfDaten();
    // The head dataset must be in edit mode before its fields are written. It may already be, so
    // the test asks first.
    if (!h.isEditing())
        h.edit();
    h.field(QStringLiteral("COUNTRY")).setString(QStringLiteral("DE"));
    h.field(QStringLiteral("CITY")).clear();
    f->Partner()->cxDBTextEditPLZ->setText(QStringLiteral("10115"));
    // setText() does not emit editingFinished(), so the test sends the signal that leaving the
    // field would give.
    emit f->Partner()->cxDBTextEditPLZ->editingFinished();
    EXPECT_EQ(h.field(QStringLiteral("CITY")).asString(), QStringLiteral("Berlin"));
    EXPECT_EQ(f->Partner()->cxDBTextEditOrt->text(), QStringLiteral("Berlin"));
    EXPECT_TRUE(dialoge->requests().isEmpty()) << "one place asks nothing";

    // The same postcode is left once more. It would again lead to Berlin, so the town staying at
    // Potsdam shows that a filled field is not overwritten.
    h.field(QStringLiteral("CITY")).setString(QStringLiteral("Potsdam"));
    emit f->Partner()->cxDBTextEditPLZ->editingFinished();
    EXPECT_EQ(h.field(QStringLiteral("CITY")).asString(), QStringLiteral("Potsdam")) << "a town already there stays";
}

TEST_F(Kundenuebernahme, TheTotalDiscountIsBoundedAndReachesTheNonTextPositions)
{
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    PositionDocumentModule &m = f->Modul();
    positionen(m);
    struct Fall
    {
        QVariant eingabe;
        double erwartet;
    };
    // Values outside 0 to 100 are cut to the nearer bound, so 150 becomes 100 and -5 becomes 0. No
    // value and a text that is no number count as 0.
    for (const Fall &c : std::vector<Fall>{{150.0, 100}, {-5.0, 0}, {QVariant(), 0}, {12.5, 12.5}, {QStringLiteral("abc"), 0}}) {
        SCOPED_TRACE(c.eingabe.toString().toStdString());
        EXPECT_DOUBLE_EQ(PositionDocumentModule::GesamtRabattBegrenzen(c.eingabe), c.erwartet);
    }
    // The same bound on the way through the frame: 150 is entered, and head, edit and normal
    // position all have to end at 100. The text position takes no part.
    f->Preisleiste()->cxDBCurrencyEditRabatt->setValue(150);
    f->GesamtRabattUebernehmen();
    EXPECT_DOUBLE_EQ(m.KopfDaten()->field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(), 100);
    EXPECT_DOUBLE_EQ(f->Preisleiste()->cxDBCurrencyEditRabatt->value(), 100);
    EXPECT_DOUBLE_EQ(rabattDerPositionen(m, ptNormal), 100);
    EXPECT_NE(rabattDerPositionen(m, ptFreierText), 100);
}

TEST_F(Kundenuebernahme, WithoutTheRightNoCustomerIsCreatedAndTheCaptionIsShortened)
{
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    // Added after the frame was opened, which suffices because the rights are asked for at the
    // moment of the action. Each of the two actions must then answer with exactly one message.
    verweigert << QStringLiteral("xKunden_Neu") << QStringLiteral("xKunden_Bearbeiten");
    f->KundeNeuAnlegen();
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().caption, QStringLiteral("Fehlende Rechte..."));
    f->KundenDatenUebernehmen(K, kunde(K), false);
    f->KundeBearbeiten();
    EXPECT_EQ(dialoge->requests().size(), 2);

    const QString name45 = QString(45, QLatin1Char('x'));
    // A name may take up 30 characters in the tab. One of 45 is cut to 27 and three dots, which
    // makes 30 again; one of exactly 30 stays whole.
    EXPECT_EQ(DokumentTabTitel(QStringLiteral("AN (%s)"), name45), QStringLiteral("AN (") + QString(27, QLatin1Char('x')) + QStringLiteral("...)"));
    EXPECT_EQ(DokumentTabTitel(QStringLiteral("AN (%s)"), QString(30, QLatin1Char('y'))), QStringLiteral("AN (") + QString(30, QLatin1Char('y')) + QStringLiteral(")"));
}

} // namespace

namespace {

// A head page stands in a scroll area that fits it to itself: the page gets the geometry, the
// scroll bars and the pager the size hint that an area sizing the page to its hint first gave.
TEST(Kopfseiten, APageFillsItsAreaOrScrollsAsItDidWhenSizedToItsHintFirst)
{
    struct Fall
    {
        const char *was;
        int zeilen, breite;
        bool umbruch;
    };
    const Fall faelle[] = {
        {"a page that fits", 3, 0, false},
        {"a page taller than the area", 30, 0, false},
        {"a page wider than the area", 2, 900, false},
        {"a page with a wrapped label", 4, 0, true},
    };
    // Builds the page described by a case. It is called twice per case, because a widget can have
    // only one parent and the two pagers need equal pages.
    const auto seite = [](const Fall &f) {
        auto *page = new QWidget;
        auto *form = new QFormLayout(page);
        for (int i = 0; i < f.zeilen; ++i)
            form->addRow(QStringLiteral("Feld %1").arg(i), new QLineEdit);
        if (f.breite) {
            auto *breit = new QLineEdit;
            breit->setMinimumWidth(f.breite);
            form->addRow(QStringLiteral("Breit"), breit);
        }
        if (f.umbruch) {
            auto *l = new QLabel(QStringLiteral("Ein langer Hinweis, der in der Breite der Seite umbrechen muss, "
                                                "damit er ganz zu lesen ist, auch in einem schmalen Fenster."));
            l->setWordWrap(true);
            form->addRow(l);
        }
        return page;
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.was);
        ferolt::documenteditors::HeadPager pager;
        QWidget *neu = seite(f);
        pager.addTab(neu, QStringLiteral("Kopf"));
        ferolt::documenteditors::HeadPager vorher;
        QWidget *alt = seite(f);
        // The comparison pager is put together by hand: a frameless area that resizes its page,
        // with the page set into it. It gives the values that the tab made by HeadPager itself is
        // measured against.
        auto *rahmen = new ferolt::ui::PageScrollArea(&vorher);
        rahmen->setFrameShape(QFrame::NoFrame);
        rahmen->setWidgetResizable(true);
        rahmen->setWidget(alt);
        // addTab() of QTabWidget is not virtual, so the cast calls the plain one. HeadPager's own
        // version would put a further scroll area around this one.
        static_cast<QTabWidget &>(vorher).addTab(rahmen, QStringLiteral("Kopf"));
        EXPECT_EQ(pager.sizeHint(), vorher.sizeHint());
        // One fixed size, too small for the tall and the wide page, and the pager's own hint. The
        // list is evaluated before the first round, so the hint is taken before any resize.
        for (const QSize groesse : {QSize(500, 300), pager.sizeHint()}) {
            pager.resize(groesse);
            vorher.resize(groesse);
            pager.show();
            vorher.show();
            // Lets the pending layout and show events run, since geometry and scroll ranges are
            // settled only after them.
            QCoreApplication::processEvents();
            EXPECT_EQ(neu->geometry(), alt->geometry()) << groesse.width() << "x" << groesse.height();
            // Seen as a QTabWidget, the tab holds the scroll area. HeadPager's own widget(0) gives
            // the page inside it, as checked at the end of the loop, so callers need not know
            // about the area.
            auto *bereich = qobject_cast<QScrollArea *>(static_cast<QTabWidget &>(pager).widget(0));
            ASSERT_TRUE(bereich);
            EXPECT_EQ(bereich->verticalScrollBar()->maximum(), rahmen->verticalScrollBar()->maximum());
            EXPECT_EQ(bereich->horizontalScrollBar()->maximum(), rahmen->horizontalScrollBar()->maximum());
            EXPECT_EQ(pager.widget(0), neu);
        }
    }
}

TEST(Nummernpruefung, TheRangePatternChecksTheWholeNumber)
{
    using ferolt::documenteditors::HeadFieldsPanel;
    struct Fall
    {
        const char *muster, *nummer;
        bool passt;
    };
    // The pattern has to cover the whole number, so both "AN-12x" and "xAN-12" fail. Upper and
    // lower case are equal, and the dot also matches a line break. An empty pattern and one that
    // cannot be parsed, like "(", let every number through, so such a rule does not block the
    // entry.
    const Fall faelle[] = {
        {"AN-[0-9]+", "AN-12", true},   {"AN-[0-9]+", "an-12", true},  {"AN-[0-9]+", "AN-12x", false},
        {"AN-[0-9]+", "xAN-12", false}, {"A.B", "A\nB", true},         {"(", "beliebig", true},
        {"", "beliebig", true},
    };
    for (const Fall &c : faelle)
        EXPECT_EQ(HeadFieldsPanel::NummerPasst(QString::fromUtf8(c.muster), QString::fromUtf8(c.nummer)), c.passt)
            << c.muster << " / " << c.nummer;
}

TEST_F(Bearbeitungsframe, ARefusedNumberBringsThePreviousOneBack)
{
    kopf(0, 56, QStringLiteral("AN-56"));
    DocumentEditingFrameBase *f = oeffnen(0, 56);
    ASSERT_TRUE(f);
    QLineEdit *e = f->Kopffelder()->DIRegExMaskEditNummer;
    e->setText(QStringLiteral("  "));
    // A number of nothing but blanks is refused, and the edit shows the stored one again.
    EXPECT_FALSE(f->NummerUebernehmen());
    EXPECT_EQ(e->text(), QStringLiteral("AN-56"));
    // The pattern comes from the number range the document happens to use. The test does not
    // assume that "AN-77" fits it; it asks NummerPasst() and expects the frame and the head field
    // to go the same way.
    const QString muster = f->Modul().AktNummernkreis->RegularExpression();
    e->setText(QStringLiteral("AN-77"));
    const bool genommen = f->NummerUebernehmen();
    EXPECT_EQ(genommen, HeadFieldsPanel::NummerPasst(muster, QStringLiteral("AN-77")));
    EXPECT_EQ(f->Modul().KopfDaten()->field(QStringLiteral("OFFERNO")).asString(), genommen ? QStringLiteral("AN-77") : QStringLiteral("AN-56"));
}


// The head fields with logic: number ranges by rule and date, the customer's own rule, the
// currency conversion and the rate action.
class Kopffelder : public Kundenuebernahme
{
protected:
    // A quote rule: "<JAHR>-n" when jaehrlich, else the plain running number; the default one
    // when asked.
    int regel(const QString &label, bool jaehrlich, bool standard, int kontakt = 0)
    {
        // Counted up before use, so the first rule of a test is 701.
        const int id = ++naechsteRegel;
        for (const QString &s : testsupport::NummernRegelAnlegen(
                 {id, int(nkaAngebote), label, jaehrlich ? QStringLiteral("<JAHR>") : QString(), kontakt, 0, standard}))
            sql(s);
        return id;
    }
    QString nummer(DocumentEditingFrameBase *f) { return f->Modul().KopfDaten()->field(QStringLiteral("OFFERNO")).asString(); }
    // Writes the date into the head and then calls the handler of the date edit, since that is
    // where a new number is decided on.
    void datum(DocumentEditingFrameBase *f, const QDate &d)
    {
        db::DataSet &k = *f->Modul().KopfDaten();
        if (!k.isEditing())
            k.edit();
        k.field(QStringLiteral("OFFER_DATE")).setDateTime(QDateTime(d, QTime(0, 0)));
        f->VorgangsDatumGeaendert();
    }
    // Selects a rule in the list and calls its handler. The values -2 and -1 are entries of the
    // list that are not rules.
    void waehlen(DocumentEditingFrameBase *f, int regel)
    {
        f->Kopffelder()->cxImageComboBoxNummernKreisAuswahl->setValue(regel);
        f->NummernKreisGewaehlt();
    }
    int naechsteRegel = 700;
};

TEST_F(Kopffelder, TheNumberFollowsRuleAndDateByTheRulesPeriod)
{
    // Takes the default flag from the quote rules already there, so the yearly rule created next
    // is the one a new document picks.
    sql(QStringLiteral("update SUP_NUMERATION_RULES set DEFAULT_RULE = 0 where ASSIGNED_TO = %1").arg(int(nkaAngebote)));
    const int jahr = regel(QStringLiteral("Jahr"), true, true);
    const int fort = regel(QStringLiteral("Fortlaufend"), false, false);
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    PositionDocumentModule &m = f->Modul();
    const int heuer = QDate::currentDate().year();
    EXPECT_EQ(m.ZuVerwendendeNummernKreisID(), jahr);
    EXPECT_EQ(nummer(f), QStringLiteral("%1-1").arg(heuer));
    EXPECT_EQ(f->Kopffelder()->cxImageComboBoxNummernKreisAuswahl->value().toInt(), jahr);

    // One step and the number expected after it. The steps build on one another, so their order
    // matters. With 2026 as the current year the number runs 2026-1, 2026-1, 2023-1, 1, 1 and
    // 2021-1. The last one shows that the yearly rule counts by the date of the document, which
    // was changed while the other rule was in force.
    struct Fall
    {
        const char *schritt;
        int regel;     // 0: a date change
        QDate datum;
        QString erwartet;
    };
    const std::vector<Fall> faelle = {
        {"same year keeps the number", 0, QDate(heuer, 1, 2), QStringLiteral("%1-1").arg(heuer)},
        {"another year renumbers", 0, QDate(heuer - 3, 6, 1), QStringLiteral("%1-1").arg(heuer - 3)},
        {"another rule renumbers", fort, {}, QStringLiteral("1")},
        {"a rule without date never renumbers", 0, QDate(heuer - 5, 6, 1), QStringLiteral("1")},
        {"the yearly rule again for the shown year", jahr, {}, QStringLiteral("%1-1").arg(heuer - 5)},
    };
    for (const Fall &c : faelle) {
        SCOPED_TRACE(c.schritt);
        if (c.regel)
            waehlen(f, c.regel);
        else
            datum(f, c.datum);
        EXPECT_EQ(nummer(f), c.erwartet);
        // The head field, the edit and the module each give the number, and the three must not
        // drift apart.
        EXPECT_EQ(f->Kopffelder()->DIRegExMaskEditNummer->text(), c.erwartet);
        EXPECT_EQ(m.ZuVerwendendeNummer(), c.erwartet);
    }
    EXPECT_EQ(m.ZuVerwendendeNummernKreisID(), jahr);
    // The separator and a cancelled new rule set the list back.
    for (int wert : {-2, -1}) {
        waehlen(f, wert);
        EXPECT_EQ(f->Kopffelder()->cxImageComboBoxNummernKreisAuswahl->value().toInt(), jahr) << wert;
    }
    EXPECT_EQ(nummer(f), QStringLiteral("%1-1").arg(heuer - 5));
}

TEST_F(Kopffelder, ACustomersOwnRuleIsOfferedAndRenumbersOnYes)
{
    regel(QStringLiteral("Allgemein"), false, true);
    // A yearly rule that belongs to customer K and is not the default, so a new document starts
    // with the general one and its number 1.
    const int eigene = regel(QStringLiteral("Nur K"), true, false, K);
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    EXPECT_EQ(nummer(f), QStringLiteral("1"));
    // This is the first customer of the document, so its discount is taken without a question and
    // the number range is the one thing asked about.
    dialoge->queue(ferolt::ui::ButtonNo);
    f->KundenDatenUebernehmen(K, kunde(K), true);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Für diesen Kunden ist ein abweichender Nummernkreis hinterlegt. Möchten Sie zu "
                                                   "diesem Nummernkreis wechseln und eine neue Angebotsnummer ermitteln lassen?"));
    EXPECT_EQ(nummer(f), QStringLiteral("1")) << "No keeps the rule";
    f->FelderLeeren(1);
    // The silent take-over switches to the customer's rule as if Yes had been given, and the
    // number changes from 1 to the year followed by -1.
    f->KundenDatenUebernehmen(K, kunde(K), false);
    EXPECT_EQ(dialoge->requests().size(), 1) << "silent mode asks nothing";
    EXPECT_EQ(f->Modul().ZuVerwendendeNummernKreisID(), eigene);
    EXPECT_EQ(nummer(f), QStringLiteral("%1-1").arg(QDate::currentDate().year()));
}

TEST_F(Kopffelder, ACurrencyConvertsThePositionsAndTheRateActionKeepsTheirPrices)
{
    sql("insert into SUP_CURRENCIES (ID, CURRENCYNAME, CURRENCY_CODE, CURRENCY, EXCHANGERATE, DEFAULT_CURRENCY) values (3, 'Franken', 'CHF', 'F', 1.5, 0)");
    // The rates are kept in a list in memory. A change made by SQL reaches the frame only after
    // this reload.
    auto kurseLaden = [this] { ferolt::lookups::LookupLists::current()->ksdWaehrungen.WaehrungsListeAktualisieren(nullptr); };
    kurseLaden();
    struct Fall
    {
        int preisArt;
        double netto, brutto; // own currency
    };
    // The same prices once in a net document (1) and once in a gross one (0). The kind decides
    // which price leads, and the other is derived from it.
    for (const Fall &c : {Fall{1, 10.0, 11.9}, Fall{0, 10.0, 11.9}}) {
        SCOPED_TRACE(c.preisArt);
        const int id = 60 + c.preisArt, pos = 600 + c.preisArt;
        kopf(0, id, QStringLiteral("AN-%1").arg(id));
        setzen(0, id, QStringLiteral("PRICEKIND = %1, CURRENCY = 0, EXCHANGERATE = 1").arg(c.preisArt));
        position(0, id, pos, 1, ptNormal, P, 2);
        // 10 % off in the reduced prices.
        sql(QStringLiteral("update MOV_OFFERS_POSITIONS set VATCODE = 1, PRICENET_LC = %1, PRICENET_REDUCED_LC = %2, PRICEGROSS_LC = %3, "
                           "PRICEGROSS_REDUCED_LC = %4, PURCHASEPRICE_LC = 4 where ID = %5")
                .arg(c.netto).arg(c.netto * 0.9).arg(c.brutto).arg(c.brutto * 0.9).arg(pos));
        DocumentEditingFrameBase *f = oeffnen(0, id);
        ASSERT_TRUE(f);
        PositionDocumentModule &m = f->Modul();
        auto *w = f->Preisleiste()->cxDBImageComboBoxWaehrungen;
        EXPECT_FALSE(f->Preisleiste()->RzToolButtonWechselkursDesVorgangsAktualisieren->isEnabled()) << "own currency";
        ASSERT_TRUE(w->setValue(3));
        f->WaehrungGewaehlt();
        db::DataSet &k = *m.KopfDaten();
        EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 3);
        EXPECT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.5);
        db::DataSet &p = *m.PositionsDaten();
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), pos));
        // At the rate of 1.5 the net price of 10 becomes 15 and the gross price of 11.90 becomes
        // 17.85. Two pieces make 30 net, and the purchase price of 4 becomes 6.
        EXPECT_NEAR(p.field(QStringLiteral("PRICENET_FC")).asDouble(), 15.0, 1e-9);
        EXPECT_NEAR(p.field(QStringLiteral("PRICEGROSS_FC")).asDouble(), 17.85, 1e-9);
        EXPECT_NEAR(p.field(QStringLiteral("TOTALNET_FC")).asDouble(), 30.0, 1e-9);
        EXPECT_NEAR(p.field(QStringLiteral("PURCHASEPRICE_FC")).asDouble(), 6.0, 1e-9);
        // Reduced: 13.50 net (16.065 gross) in netto; 16.07 gross (16.07 / 1.19 net) in brutto.
        const double netRed = c.preisArt == 1 ? 13.5 : 16.07 / 1.19, bruRed = c.preisArt == 1 ? 13.5 * 1.19 : 16.07;
        // The leading price is rounded to cents and the other follows from it unrounded. Net: 9.00
        // times 1.5 is 13.50, and with 19 % tax 16.065. Gross: 10.71 times 1.5 is 16.065, rounded
        // to 16.07, and the net price is that divided by 1.19. Rounding both would give other
        // values.
        EXPECT_NEAR(p.field(QStringLiteral("PRICENET_REDUCED_FC")).asDouble(), netRed, 1e-9);
        EXPECT_NEAR(p.field(QStringLiteral("PRICEGROSS_REDUCED_FC")).asDouble(), bruRed, 1e-9);
        // The discount is the difference between full and reduced price times the amount of 2. In
        // the net document that is 2 times 1.50, so 3.00; the gross discount of the gross document
        // is 2 times 1.78, so 3.56.
        EXPECT_NEAR(p.field(QStringLiteral("DISCOUNT_AMOUNT_NET_FC")).asDouble(), 2 * (p.field(QStringLiteral("PRICENET_FC")).asDouble() - netRed), 1e-9);
        EXPECT_NEAR(p.field(QStringLiteral("DISCOUNT_AMOUNT_GROSS_FC")).asDouble(), 2 * (17.85 - bruRed), 1e-9);
        EXPECT_DOUBLE_EQ(p.field(QStringLiteral("PRICENET_LC")).asDouble(), 10.0) << "own-currency prices stay";
        EXPECT_FALSE(f->Preisleiste()->RzToolButtonWechselkursDesVorgangsAktualisieren->isEnabled()) << "the rate is current";
        EXPECT_TRUE(w->currentText().endsWith(QStringLiteral(" (1,5)"))) << w->currentText().toStdString();

        // The rate moves: the list names both, the action takes the new one and keeps the FC prices.
        sql("update SUP_CURRENCIES set EXCHANGERATE = 1.6 where ID = 3");
        kurseLaden();
        // The document keeps the rate it was given, 1.5, while the list now knows 1.6. The caption
        // names both, and the difference is what enables the action.
        f->WaehrungslisteAktualisieren(true);
        EXPECT_TRUE(w->currentText().endsWith(QStringLiteral(" (1,5 -> 1,6)"))) << w->currentText().toStdString();
        EXPECT_TRUE(f->Preisleiste()->RzToolButtonWechselkursDesVorgangsAktualisieren->isEnabled());
        f->WechselkursAktualisieren();
        EXPECT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.6);
        // The row is looked up again, as the recalculation may have left the cursor on another
        // one.
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), pos));
        const char *fc = c.preisArt == 1 ? "PRICENET_FC" : "PRICEGROSS_FC";
        const char *lc = c.preisArt == 1 ? "PRICENET_LC" : "PRICEGROSS_LC";
        const double erwartetFC = c.preisArt == 1 ? 15.0 : 17.85;
        EXPECT_NEAR(p.field(QLatin1String(fc)).asDouble(), erwartetFC, 1e-9);
        // The foreign price is what the customer was offered and stays, so the own price gives
        // way: 15 divided by 1.6 is 9.375 net, and 17.85 divided by 1.6 is 11.15625 gross. Neither
        // is rounded here.
        EXPECT_NEAR(p.field(QLatin1String(lc)).asDouble(), erwartetFC / 1.6, 1e-9);
        EXPECT_TRUE(w->currentText().endsWith(QStringLiteral(" (1,6)"))) << w->currentText().toStdString();
        EXPECT_FALSE(f->Preisleiste()->RzToolButtonWechselkursDesVorgangsAktualisieren->isEnabled());

        // "(Fremdwährung auswählen)": own currency at rate 1, the FC prices equal the LC ones.
        ASSERT_TRUE(w->setValue(0));
        f->WaehrungGewaehlt();
        EXPECT_EQ(k.field(QStringLiteral("CURRENCY")).asInteger(), 0);
        EXPECT_DOUBLE_EQ(k.field(QStringLiteral("EXCHANGERATE")).asDouble(), 1.0);
        ASSERT_TRUE(p.locate(QStringLiteral("ID"), pos));
        // At a rate of 1 the foreign price is the own one rounded to cents: 9.375 becomes 9.38 in
        // the net document, 11.15625 becomes 11.16 in the gross one.
        EXPECT_NEAR(p.field(QLatin1String(fc)).asDouble(), std::round(p.field(QLatin1String(lc)).asDouble() * 100) / 100, 1e-9);
        // Puts the rate back in the table and in the list, since the second round expects to start
        // at 1.5 as well.
        sql("update SUP_CURRENCIES set EXCHANGERATE = 1.5 where ID = 3");
        kurseLaden();
        // The document is closed before the transaction it was opened in is rolled back.
        schliessen();
        // The empty rows of this round go with the test's transaction.
        trans->rollback();
        trans->start();
    }
}


TEST_F(Kopffelder, ATypedNumberGoesThroughTheRangeAndAnotherAddressAsksForTheCompanyName)
{
    sql(QStringLiteral("update SUP_NUMERATION_RULES set DEFAULT_RULE = 0 where ASSIGNED_TO = %1").arg(int(nkaAngebote)));
    regel(QStringLiteral("Jahr"), true, true);
    // The further address 211 has a company name of its own and names person 31. Choosing it can
    // thus change the name and the contact person along with the street.
    sql("insert into BAS_CONTACT_PERSONS (ID, CONTACTID, SALUTATION, NAME1, NAME2) values (31, 11, 'Frau', 'Meier', 'Mia')");
    sql("insert into BAS_CONTACT_ADDRESSES (ID, CONTACTID, ADDRESS_KIND, STREET, ZIPCODE, CITY, COUNTRY, COMPANYNAME1, PERSONID) "
        "values (211, 11, 2, 'Lagerweg 1', '20000', 'Hamburg', 'DE', 'Filiale GmbH', 31)");
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    const QString erste = nummer(f);
    QLineEdit *e = f->Kopffelder()->DIRegExMaskEditNummer;
    // A text the number range cannot read is refused; the edit goes back to the first number and
    // the head is left alone.
    e->setText(QStringLiteral("kein Zähler"));
    EXPECT_FALSE(f->NummerUebernehmen()) << "the range refuses what is no number of it";
    EXPECT_EQ(e->text(), erste);
    EXPECT_EQ(nummer(f), erste);
    // Fits the yearly rule but is not the next number, so a number chosen by hand is accepted as
    // long as it has the form of the range.
    const QString getippt = QStringLiteral("%1-9").arg(QDate::currentDate().year());
    e->setText(getippt);
    EXPECT_TRUE(f->NummerUebernehmen());
    EXPECT_EQ(nummer(f), getippt);
    EXPECT_EQ(f->Modul().ZuVerwendendeNummer(), getippt);

    f->KundenDatenUebernehmen(K, kunde(K), true);
    // The take-over before may have asked something, so the question about the address is counted
    // from here.
    const int vorher = int(dialoge->requests().size());
    testsupport::ModalSteps schritte;
    // The steps for the address dialog are prepared first, because AnschriftAuswaehlen() returns
    // only after that modal dialog is closed.
    weitereAnschriftWaehlen(schritte, QStringLiteral("Lagerweg 1"));
    dialoge->queue(ferolt::ui::ButtonYes);
    f->AnschriftAuswaehlen();
    db::DataSet &k = *f->Modul().KopfDaten();
    ASSERT_EQ(int(dialoge->requests().size()), vorher + 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Bei der ausgewählten Adresse ist ein abweichender Firmenname bzw. Namenszusatz "
                                                   "hinterlegt. Wollen Sie diese für das Angebot übernehmen?"));
    EXPECT_EQ(k.field(QStringLiteral("ADDRESSID")).asInteger(), 211);
    EXPECT_EQ(k.field(QStringLiteral("STREET")).asString(), QStringLiteral("Lagerweg 1"));
    EXPECT_EQ(k.field(QStringLiteral("NAME1")).asString(), QStringLiteral("Filiale GmbH"));
    EXPECT_EQ(k.field(QStringLiteral("CONTACT_KIND")).asInteger(), 2);
    EXPECT_EQ(k.field(QStringLiteral("PERSONID")).asInteger(), 31);
    EXPECT_EQ(k.field(QStringLiteral("PERSON_NAME1")).asString(), QStringLiteral("Meier"));
    EXPECT_EQ(k.field(QStringLiteral("PERSON_SALUTATION")).asString(), QStringLiteral("Frau"));
    EXPECT_EQ(f->Partner()->cxDBTextEditStrasse->text(), QStringLiteral("Lagerweg 1"));
}

} // namespace

namespace {

// The plain text of a stored rich text, and whether some run of it is bold.
struct GespeicherterText
{
    QString text;
    bool fett = false;
};
// Reads a stored text back through the rich text reader, so the tests compare what is seen and not
// the bytes. Blank space at both ends is cut off. One bold fragment in any paragraph is enough to
// set fett.
GespeicherterText lesen(const QByteArray &bytes)
{
    GespeicherterText g;
    QTextDocument d;
    ferolt::richtext::fromBytes(bytes, d);
    g.text = d.toPlainText().trimmed();
    for (QTextBlock b = d.begin(); b.isValid(); b = b.next())
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            const QTextCharFormat f = it.fragment().charFormat();
            g.fett |= f.fontWeight() >= QFont::Bold;
        }
    return g;
}

// A name with "&" keeps it in the tab the take-over captions, and makes no shortcut there.
TEST_F(Kundenuebernahme, AnAmpersandInTheCustomersNameStaysInTheTabTitle)
{
    sql("update BAS_CONTACTS set NAME1 = 'Müller & Söhne GmbH' where ID = 12");
    // Puts the host on a tab page, so the take-over finds a tab whose title it can set. Adding it
    // makes the tab widget the parent of the host.
    QTabWidget tabs;
    tabs.addTab(host.get(), QStringLiteral("neu"));
    DocumentEditingFrameBase *f = neu();
    ASSERT_TRUE(f);
    f->KundenDatenUebernehmen(12, kunde(12), false);
    const QString titel = tabs.tabText(0);
    tabs.show();
    // The accessible name is the title as it is read out, with the marking of shortcuts resolved.
    // The raw tab text may write the character twice for this.
    QAccessibleInterface *tab = QAccessible::queryAccessibleInterface(tabs.tabBar())->child(0);
    ASSERT_TRUE(tab);
    EXPECT_TRUE(tab->text(QAccessible::Name).endsWith(QStringLiteral("(Müller & Söhne GmbH)")))
        << tab->text(QAccessible::Name).toStdString() << " / " << titel.toStdString();
    // A single "&" in a tab text marks the next character as a shortcut. An empty mnemonic shows
    // that the one in the name is not taken for such a mark.
    EXPECT_TRUE(QKeySequence::mnemonic(titel).isEmpty()) << titel.toStdString();
    // The host belongs to the fixture. It has to be taken out of the tabs and freed from its
    // parent before the local tab widget is destroyed, which would otherwise delete it a first
    // time ahead of TearDown.
    tabs.removeTab(0);
    host->setParent(nullptr);
}

} // namespace

// The lead-in of a quote typed in bold with a text variable in language slots 1 and 2: each slot
// keeps its own text, and the save puts the customer's value in place of the variable.
TEST_F(Bearbeitungsframe, HeadTextsAreRichTextPerLanguageSlotAndTheirVariablesGetTheirValues)
{
    kopf(0, 5, QStringLiteral("AN-5"));
    setzen(0, 5, QStringLiteral("CITY = 'Berlin'"));
    position(0, 5, 100, 1, 0, P, 2);
    // The service that knows the values of the variables is installed for this test. The previous
    // one is kept and put back after the save, which is when the variables are replaced.
    const auto vorher = ferolt::documents::setDocumentTextVariables(std::make_shared<ferolt::reporting::DocumentTextVariablesService>());
    DocumentEditingFrameBase *f = oeffnen(0, 5);
    ASSERT_TRUE(f);
    host->show();
    kopfSeiteZeigen(*f, QStringLiteral("Textbausteine"));
    // The first editor is the lead-in, the text stored in the LEADIN_TEXT columns.
    QTextEdit *e = f->Texte()->Editoren[0];
    QAction *fett = nullptr;
    for (QAction *a : e->actions())
        if (a->objectName() == QLatin1String("rvActionFontBold1"))
            fett = a;
    ASSERT_TRUE(fett);
    // Writes one language slot as a person would: choose the slot, switch to bold, type. The
    // variable is then inserted as text whose format carries the code ADDRESS_CITY; the words in
    // braces are just its label. That format is not bold, so the bold found at the end comes from
    // the typed words.
    const auto schreiben = [&](int sprache, const QString &text) {
        f->SpracheWaehlen(sprache);
        e->setFocus();
        fett->trigger();
        QTest::keyClicks(e, text);
        QTextCharFormat variable;
        variable.setProperty(ferolt::richtext::TextVariableCode, QStringLiteral("ADDRESS_CITY"));
        e->textCursor().insertText(QStringLiteral("{Kontakt: Anschrift - Ort}"), variable);
    };
    schreiben(1, QStringLiteral("Angebot an "));
    schreiben(2, QStringLiteral("Quote for "));
    // Returning to slot 1 must bring back its own text and not that of slot 2. The variable still
    // shows its label, since the value is filled in by the save.
    f->SpracheWaehlen(1);
    EXPECT_EQ(e->toPlainText(), QStringLiteral("Angebot an {Kontakt: Anschrift - Ort}")) << "slot 1 keeps its own text";

    // oeffnen() added its registry last, so the open document is found at the back of the list.
    PositionDocumentModule &m = *modul(registries.back().operator*(), 0);
    ASSERT_EQ(m.Speichern(false), 0);
    ferolt::documents::setDocumentTextVariables(vorher);
    // Slot 1 is stored in the column ending in L01 and slot 2 in the one ending in L02. The town
    // in both comes from the CITY set on the head at the start.
    for (const auto &[spalte, erwartet] : {std::pair{"LEADIN_TEXT_L01", "Angebot an Berlin"}, std::pair{"LEADIN_TEXT_L02", "Quote for Berlin"}}) {
        SCOPED_TRACE(spalte);
        const GespeicherterText g = lesen(wert(QStringLiteral("select %1 from MOV_OFFERS where ID = 5").arg(QLatin1String(spalte))).toByteArray());
        EXPECT_EQ(g.text, QString::fromUtf8(erwartet));
        EXPECT_TRUE(g.fett);
    }
}
