#include "WerkstattFixture.h"

#include "platform/db/FbQuery.h"
#include "reporting/uUN_Reportvorlage.h"
#include "reporting/workshop/uFR_BriefpapierUndDruckvorlagen01.h"
#include "documents/model/DocumentEditorEntries.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_EventRegistrierung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSplitter>
#include <QStackedWidget>
#include <QTabBar>
#include <QToolButton>
#include <QTreeWidget>

using namespace ferolt::workshop;

namespace {

class DrucklayoutWerkstattTest : public WerkstattTest
{
protected:
    void SetUp() override
    {
        WerkstattTest::SetUp();
        frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
        frame->resize(1200, 800);
        frame->show();
    }
    void TearDown() override
    {
        frame.reset();
        WerkstattTest::TearDown();
    }
    void seite(const QString &titel)
    {
        QTabBar *t = frame->RzPageControlBriefpapierUndDruckvorlagen;
        for (int i = 0; i < t->count(); ++i)
            if (t->tabText(i) == titel)
                t->setCurrentIndex(i);
    }
    QStringList zeilen() const
    {
        QStringList n;
        for (int i = 0; i < frame->cxGrid->topLevelItemCount(); ++i)
            n << frame->cxGrid->topLevelItem(i)->text(0);
        return n;
    }
    QTreeWidgetItem *zeile(const QString &name) const
    {
        const auto t = frame->cxGrid->findItems(name, Qt::MatchExactly);
        return t.isEmpty() ? nullptr : t.first();
    }

    std::unique_ptr<TFR_BriefpapierUndDruckvorlagen01> frame;
};

TEST_F(DrucklayoutWerkstattTest, TenTabsListTheKindsTemplatesAndRenderTheFocusedOne)
{
    QTabBar *t = frame->RzPageControlBriefpapierUndDruckvorlagen;
    QStringList sichtbar;
    for (int i = 0; i < t->count(); ++i)
        if (t->isTabVisible(i))
            sichtbar << t->tabText(i);
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("Briefpapier"), QStringLiteral("Angebote"), QStringLiteral("Aufträge"),
                                     QStringLiteral("Lieferscheine"), QStringLiteral("Rechnungen"), QStringLiteral("Gutschriften"),
                                     QStringLiteral("Mahnungen"), QStringLiteral("Briefe"), QStringLiteral("Preisanfragen"),
                                     QStringLiteral("Bestellungen")}));
    briefpapier(950, QStringLiteral("Demo-Briefpapier"), spDeutsch, -1);
    frame->FrameAktualisieren();
    EXPECT_EQ(zeilen(), (QStringList{QStringLiteral("Demo-Briefpapier"), QStringLiteral("Standard-Briefpapier")}));
    EXPECT_EQ(zeile(QStringLiteral("Standard-Briefpapier"))->checkState(5), Qt::Checked);
    EXPECT_FALSE(frame->gbDatenAnzeigen->isVisible());
    frame->cxGrid->setCurrentItem(zeile(QStringLiteral("Standard-Briefpapier")));
    EXPECT_EQ(frame->VorlagenvorschauAnzeigen(), 0) << frame->lblVorschauFehler->text().toStdString()
                                                    << (dialoge->requests().isEmpty() ? std::string() : dialoge->last().text.toStdString());

    seite(QStringLiteral("Rechnungen"));
    EXPECT_EQ(frame->AktuelleReportArt(), repaDruckvorlagenRechnungen);
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Rechnung (Standard)")});
    EXPECT_TRUE(frame->gbDatenAnzeigen->isVisible());
    EXPECT_EQ(frame->lblVorgang->text(), QStringLiteral("...Rechnung"));
    EXPECT_EQ(frame->cxButtonEditVorgang->text(), QStringLiteral("- System -"));
    EXPECT_TRUE(frame->ActionBearbeiten->isEnabled());

    // A kind without templates: no preview, nothing to edit or delete.
    seite(QStringLiteral("Gutschriften"));
    EXPECT_TRUE(zeilen().isEmpty());
    EXPECT_FALSE(frame->pnlVorschau->isVisible());
    EXPECT_FALSE(frame->ActionBearbeiten->isEnabled());
    EXPECT_FALSE(frame->ActionLoeschen->isEnabled());
    EXPECT_TRUE(frame->ActionNeuErstellen->isEnabled());
}

TEST_F(DrucklayoutWerkstattTest, DeletingTemplates)
{
    seite(QStringLiteral("Rechnungen"));
    // A system template stays.
    dialoge->clear();
    frame->ActionLoeschen->trigger();
    ASSERT_EQ(dialoge->requests().size(), 1) << dialoge->requests().first().text.toStdString();
    EXPECT_TRUE(dialoge->last().text.startsWith(QStringLiteral("Bei dieser Vorlage handelt es sich um eine Systemvorlage.")));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Rechnung (Standard)")});

    // An unused, unfinalised one goes with its file after the question.
    druckvorlage(960, repaDruckvorlagenRechnungen, QStringLiteral("Weg damit"), spDeutsch, 0, 0, 0);
    const QString datei = vorlagen() + QStringLiteral("04/dv960.fkrf");
    frame->FrameAktualisieren(960);
    ASSERT_EQ(frame->FokussierteID(), 960);
    verweigert << QStringLiteral("xDrucklayoutWerkstatt_Druckvorlagen_Loeschen");
    dialoge->clear();
    frame->ActionLoeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where ID = 960")), 1) << "no right";
    ASSERT_EQ(dialoge->requests().size(), 1) << dialoge->requests().first().text.toStdString();
    verweigert.clear();
    dialoge->queue(ferolt::ui::ButtonYes);
    frame->ActionLoeschen->trigger();
    EXPECT_EQ(zahl(QStringLiteral("select count(*) from BAS_REPORTING_PRINTTEMPLATES where ID = 960")), 0);
    EXPECT_FALSE(QFileInfo::exists(datei));
    EXPECT_EQ(zeilen(), QStringList{QStringLiteral("Rechnung (Standard)")});
}

TEST_F(DrucklayoutWerkstattTest, EditingOpensTheDialogAndFocusesTheSavedCopyAMissingFileRefuses)
{
    seite(QStringLiteral("Rechnungen"));
    setDialogBeobachter([](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        d.cxDBTextEditName->setText(QStringLiteral("Rechnung Kopie"));
        emit d.cxDBTextEditName->textEdited(d.cxDBTextEditName->text());
        d.btnSpeichern->click();
    });
    frame->ActionBearbeiten->trigger();
    const int kopie = zahl(QStringLiteral("select ID from BAS_REPORTING_PRINTTEMPLATES where TEMPLATE_NAME = 'Rechnung Kopie'"));
    ASSERT_GT(kopie, 0);
    EXPECT_EQ(frame->FokussierteID(), kopie);
    EXPECT_EQ(zeilen().size(), 2);

    // A template whose file is gone is not opened.
    QFile::remove(vorlagen() + QStringLiteral("04/")
                  + text(QStringLiteral("select FILENAME from BAS_REPORTING_PRINTTEMPLATES where ID = %1").arg(kopie)));
    bool geoeffnet = false;
    setDialogBeobachter([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        geoeffnet = true;
        d.done(QDialog::Rejected);
    });
    frame->FrameAktualisieren(kopie);
    EXPECT_EQ(frame->VorlagenvorschauAnzeigen(), 254);
    EXPECT_TRUE(frame->lblVorschauFehler->isVisible());
    dialoge->clear();
    frame->VorlageBearbeiten();
    EXPECT_FALSE(geoeffnet);
    ASSERT_EQ(dialoge->requests().size(), 1);
    EXPECT_EQ(dialoge->last().text, QStringLiteral("Für diesen Datesatz konnte keine Druckvorlage gefunden werden!\n\rDie Bearbeitung ist nicht möglich!"));
}

TEST_F(DrucklayoutWerkstattTest, NewFromTheOverviewStartsOnTheBasePageOfTheKind)
{
    seite(QStringLiteral("Rechnungen"));
    QString titel;
    int basisZeilen = 0;
    setDialogBeobachter([&](TFO_DruckvorlagenNeuBearbeiten01 &d) {
        titel = d.windowTitle();
        basisZeilen = d.cxGridBasis->topLevelItemCount();
        d.done(QDialog::Rejected);
    });
    frame->ActionNeuErstellen->trigger();
    EXPECT_EQ(titel, QStringLiteral("Vorgangsdruckvorlagen"));
    EXPECT_EQ(basisZeilen, 5);
    seite(QStringLiteral("Briefpapier"));
    frame->ActionNeuErstellen->trigger();
    EXPECT_EQ(titel, QStringLiteral("Briefpapier für Vorgangsdruckvorlagen"));
}

TEST_F(DrucklayoutWerkstattTest, ThePreviewShowsTheDocumentPickedWithTheKindsPicker)
{
    auto &auswahl = ferolt::documents::documentEditorEntries().Auswahl;
    const auto vorher = auswahl[3];
    int antwort = -2;
    int aufrufe = 0;
    auswahl[3] = [&](db::FbTransaction *, ::TAusgewaehlterVorgang &v) {
        ++aufrufe;
        if (antwort > 0) {
            v.ID = antwort;
            v.Nummer = QStringLiteral("RE-%1").arg(antwort);
        }
        return antwort;
    };
    seite(QStringLiteral("Rechnungen"));
    EXPECT_TRUE(frame->btnVorgangWaehlen->isEnabled());
    struct Fall
    {
        int antwort;
        std::int32_t beispiel;
        const char *anzeige;
    };
    // Cancelling keeps the sample; a pick shows its number and is used until the kind changes.
    for (const Fall &f : {Fall{-2, 0, "- System -"}, Fall{4711, 4711, "RE-4711"}, Fall{-2, 4711, "RE-4711"}}) {
        antwort = f.antwort;
        frame->btnVorgangWaehlen->click();
        EXPECT_EQ(frame->BeispielVorgangsID(), f.beispiel) << f.antwort;
        EXPECT_EQ(frame->cxButtonEditVorgang->text(), QLatin1String(f.anzeige)) << f.antwort;
    }
    EXPECT_EQ(aufrufe, 3);
    // Another kind starts over; a kind without a picker offers none.
    seite(QStringLiteral("Angebote"));
    EXPECT_EQ(frame->BeispielVorgangsID(), 0);
    EXPECT_EQ(frame->cxButtonEditVorgang->text(), QStringLiteral("- System -"));
    EXPECT_EQ(frame->btnVorgangWaehlen->isEnabled(), bool(auswahl[0]));
    auswahl[3] = vorher;
}

} // namespace

TEST_F(DrucklayoutWerkstattTest, AnotherWorkstationsChangeOfTheShownKindReadsTheListAgain)
{
    TEventRegistrierung &ereignisse = *Global()->glEventRegistrierung;
    const auto angemeldet = [&ereignisse](const QString &name) {
        for (const TEventEintrag &e : ereignisse.erEventListe())
            if (e.Name == name)
                return true;
        return false;
    };
    seite(QStringLiteral("Rechnungen"));
    EXPECT_TRUE(angemeldet(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")));
    druckvorlage(961, repaDruckvorlagenRechnungen, QStringLiteral("Von nebenan"), spDeutsch, 0, 0, 0);
    EXPECT_FALSE(zeilen().contains(QStringLiteral("Von nebenan")));
    ereignisse.EventAlarmVerarbeiten(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES"));
    EXPECT_TRUE(zeilen().contains(QStringLiteral("Von nebenan")));
    // Another tab listens to its own table only; a closed overview to none.
    seite(QStringLiteral("Briefpapier"));
    EXPECT_FALSE(angemeldet(QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")));
    EXPECT_TRUE(angemeldet(QStringLiteral("BAS_REPORTING_LAYOUTS")));
    frame.reset();
    EXPECT_FALSE(angemeldet(QStringLiteral("BAS_REPORTING_LAYOUTS")));
}

TEST_F(DrucklayoutWerkstattTest, TheSplitterPositionIsKeptPerUser)
{
    const FormStorageLocation vorher = formStorageLocation();
    setFormStorageLocation({programmOrdner.path() + QStringLiteral("/FormStorage/"), 3});
    struct Fall
    {
        QList<int> groessen;
        int oben; // percent of the list after reopening
    };
    for (const Fall &f : {Fall{{300, 700}, 30}, Fall{{1000, 0}, 100}}) {
        frame.reset();
        frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
        frame->resize(1200, 800);
        frame->show();
        frame->Splitter->setSizes(f.groessen);
        frame.reset(); // stores
        frame = std::make_unique<TFR_BriefpapierUndDruckvorlagen01>(false);
        frame->resize(1200, 800);
        frame->show();
        const QList<int> g = frame->Splitter->sizes();
        ASSERT_GT(g.value(0) + g.value(1), 0);
        EXPECT_NEAR(g.value(0) * 100 / (g.value(0) + g.value(1)), f.oben, 2) << f.oben;
    }
    setFormStorageLocation(vorher);
}
