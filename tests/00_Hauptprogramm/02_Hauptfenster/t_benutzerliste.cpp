// The user grid of the users-and-groups window: its pop-up with printing and exports, grouping,
// and its layout and the splitter kept for each user between two openings.
#include "UserAdminFixture.h"
#include "ZellenEingabe.h"

#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerUndGruppenNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridColumnChooser.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridStoredPropertySwitches.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDir>
#include <QDropEvent>
#include <QHeaderView>
#include <QMenu>
#include <QMimeData>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QTest>

using Fenster = TFO_BenutzerUndGruppenNeuBearbeiten01;

namespace {

QString ausgabe(const QString &programm, const QStringList &argumente)
{
    QProcess p;
    p.start(programm, argumente);
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

QAction *eintrag(QMenu *menu, const QString &text)
{
    for (QAction *a : menu->actions()) {
        if (a->text().remove(QLatin1Char('&')) == text && !a->menu())
            return a;
        if (a->menu())
            if (QAction *b = eintrag(a->menu(), text))
                return b;
    }
    return nullptr;
}

QStringList eintraege(QMenu *menu)
{
    QStringList l;
    for (QAction *a : menu->actions()) {
        if (!a->text().isEmpty())
            l << a->text().remove(QLatin1Char('&'));
        if (a->menu())
            l << eintraege(a->menu());
    }
    return l;
}

// The right mouse button on the user rows, as the platform delivers it.
QMenu *rechtsKlick(Fenster *w)
{
    QWidget *rows = w->cxGridBenutzerListe->body()->viewport();
    const QPoint an(20, 10);
    QContextMenuEvent e(QContextMenuEvent::Mouse, an, rows->mapToGlobal(an));
    QApplication::sendEvent(rows, &e);
    return w->cxGridBenutzerListe->popupMenu();
}

// A header section dragged onto the group box, as the header hands its column over.
void aufGruppierfeldZiehen(Fenster *w, grid::GridColumn *c) { testsupport::aufGruppierfeldZiehen(w->cxGridBenutzerListe, c); }

// Drags the right edge of a column's header section by dx pixels.
void spalteZiehen(Fenster *w, grid::GridColumn *c, int dx)
{
    QHeaderView *h = w->cxGridBenutzerListe->body()->header();
    const int s = c->sourceColumn();
    const int y = h->height() / 2;
    const QPoint rand(h->sectionViewportPosition(s) + h->sectionSize(s) - 1, y);
    QTest::mouseMove(h->viewport(), rand);
    QTest::mousePress(h->viewport(), Qt::LeftButton, {}, rand);
    QTest::mouseMove(h->viewport(), rand + QPoint(dx / 2, 0));
    QTest::mouseMove(h->viewport(), rand + QPoint(dx, 0));
    QTest::mouseRelease(h->viewport(), Qt::LeftButton, {}, rand + QPoint(dx, 0));
}

// Drags the handle of the splitter between the user list and the details by dy pixels.
void splitterZiehen(QSplitter *s, int dy)
{
    QSplitterHandle *griff = s->handle(1);
    const QPoint mitte = griff->rect().center();
    QTest::mousePress(griff, Qt::LeftButton, {}, mitte);
    QTest::mouseMove(griff, mitte + QPoint(0, dy / 2));
    QTest::mouseMove(griff, mitte + QPoint(0, dy));
    QTest::mouseRelease(griff, Qt::LeftButton, {}, mitte + QPoint(0, dy));
}

int ersterAnteil(QSplitter *s)
{
    const QList<int> g = s->sizes();
    return g.value(0) * 100 / std::max(1, g.value(0) + g.value(1));
}

} // namespace

class BenutzerListeTest : public UserAdminTest
{
protected:
    void SetUp() override
    {
        UserAdminTest::SetUp();
        pfadeVorher = Global()->glPfade->pfSettingsFormStorage;
        Global()->glPfade->pfSettingsFormStorage = ablage.path() + QStringLiteral("/FormStorage/");
        QDir().mkpath(Global()->glPfade->pfSettingsFormStorage);
        ortVorher = formStorageLocation();
        // Users who keep the whole layout of their grids.
        schalterVorher = GridStoredPropertySwitches::ofCurrentUser();
        GridStoredPropertySwitches::ofCurrentUser() = GridStoredPropertySwitches::allOn();
        ausfuehren(QStringLiteral("insert into BAS_USERS (ID, NAME1, NAME2, USERNAME, USERPASSWORD, USERGROUPID, HIDDEN) "
                                  "values (7, 'Berg', 'Anna', 'berg', '%1', 5, 0)")
                       .arg(passwords::makeVerifier(QStringLiteral("Geheim"))));
        alsBenutzer(QStringLiteral("Müller"), QStringLiteral("Geheim"), 1);
    }
    void TearDown() override
    {
        GridStoredPropertySwitches::ofCurrentUser() = schalterVorher;
        setFormStorageLocation(ortVorher);
        Global()->glPfade->pfSettingsFormStorage = pfadeVorher;
        UserAdminTest::TearDown();
    }
    // Logs the user on and points the settings stores to him, as the program's logon does.
    void alsBenutzer(const QString &name, const QString &kennwort, int id)
    {
        anmelden(name, kennwort);
        setFormStorageLocation({Global()->glPfade->pfSettingsFormStorage, id});
    }
    // Shows the window on the group "Vertrieb" and runs the step in it; closed with "Abbrechen".
    void imFenster(const std::function<void(Fenster *)> &schritt)
    {
        ModalSteps steps;
        steps.add([&](QDialog *d) {
            Fenster *w = as<Fenster>(d);
            w->GruppeFokussieren(5);
            QApplication::processEvents();
            schritt(w);
            w->ButtonAbbrechen->click();
        });
        BenutzerverwaltungAnzeigen();
    }

    testsupport::TempFolder ablage;
    QString pfadeVorher;
    FormStorageLocation ortVorher;
    GridStoredPropertySwitches schalterVorher;
};

// The right mouse button on the user list opens the shared view options with printing and every
// export; the print shows its page preview and prints the list landscape under "Benutzerliste".
TEST_F(BenutzerListeTest, ThePopupOffersTheViewOptionsAndPrintsTheListUnderItsHeading)
{
    const QString pdf = ablage.path() + QStringLiteral("/benutzer.pdf");
    QStringList gezeigt;
    bool offen = false;
    imFenster([&](Fenster *w) {
        QMenu *m = rechtsKlick(w);
        ASSERT_NE(m, nullptr);
        offen = m->isVisible();
        gezeigt = eintraege(m);
        QAction *drucken = eintrag(m, QStringLiteral("Drucken..."));
        ASSERT_NE(drucken, nullptr);
        EXPECT_TRUE(drucken->isEnabled());
        m->hide();
        dialoge->clear();
        dialoge->queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {pdf}});
        drucken->trigger();
        ASSERT_EQ(dialoge->requests().size(), 1);
        EXPECT_EQ(dialoge->requests()[0].text, QStringLiteral("Seitenvorschau")) << "the page preview, not the print dialog";
        EXPECT_EQ(dialoge->requests()[0].instruction, QStringLiteral("Benutzerliste"));
    });
    EXPECT_TRUE(offen);
    for (const char *e : {"Ansicht-Optionen", "Spaltenauswahl...", "Automatische Spaltenbreite", "Spaltenbreite optimieren",
                          "Filterzeile", "Gruppierfeld", "Trennlinien-Anzeige", "Drucken...", "Export nach MS-Excel...",
                          "Export nach CSV...", "Export nach PDF...", "Export nach XML..."})
        EXPECT_TRUE(gezeigt.contains(QString::fromUtf8(e))) << e << " in " << gezeigt.join(QLatin1Char('|')).toStdString();
    const QString text = ausgabe(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_FALSE(text.isEmpty()) << "nothing printed into " << pdf.toStdString();
    const QStringList zeilen = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    EXPECT_EQ(zeilen.value(0).trimmed(), QStringLiteral("Benutzerliste")) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Vorname"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Jürgen")) && text.contains(QStringLiteral("Müller"))) << text.toStdString();
    const QString info = ausgabe(QStringLiteral("pdfinfo"), {pdf});
    const QRegularExpression groesse(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+)"));
    const auto treffer = groesse.match(info);
    ASSERT_TRUE(treffer.hasMatch()) << info.toStdString();
    EXPECT_GT(treffer.captured(1).toDouble(), treffer.captured(2).toDouble()) << "landscape: " << info.toStdString();
}

// Grouping from the pop-up's group box, a column widened and the splitter moved stay for the
// user who did it when the window opens again, and a newly grouped list shows its groups open;
// another user still gets the window as designed.
TEST_F(BenutzerListeTest, GroupingColumnWidthsAndTheSplitterStayForTheUserWhoChangedThem)
{
    int breiteVorher = 0, breiteNachher = 0, anteilVorher = 0, anteilNachher = 0;
    imFenster([&](Fenster *w) {
        grid::GridView *v = w->cxGridBenutzerListeDBTableView;
        grid::GridColumn *nachname = v->columnByFieldName(QStringLiteral("NAME1"));
        breiteVorher = nachname->width();
        anteilVorher = ersterAnteil(w->RzSplitterRechteSeite);
        // Vorname above Nachname in the header, as the designed order puts them.
        EXPECT_LT(v->columnByFieldName(QStringLiteral("NAME2"))->index(), nachname->index());
        QMenu *m = rechtsKlick(w);
        QAction *feld = eintrag(m, QStringLiteral("Gruppierfeld"));
        ASSERT_NE(feld, nullptr);
        EXPECT_FALSE(feld->isChecked());
        feld->trigger();
        m->hide();
        EXPECT_TRUE(v->groupByBox());
        aufGruppierfeldZiehen(w, v->columnByFieldName(QStringLiteral("NAME2")));
        QApplication::processEvents();
        ASSERT_EQ(v->groupedColumns().size(), 1);
        // Both first-name groups open: each user row shows.
        int daten = 0;
        for (int r = 0; r < v->rowCount(); ++r)
            daten += v->rowKind(r) == grid::RowKind::Data;
        EXPECT_EQ(daten, 2);
        spalteZiehen(w, nachname, 60);
        breiteNachher = nachname->width();
        splitterZiehen(w->RzSplitterRechteSeite, 80);
        anteilNachher = ersterAnteil(w->RzSplitterRechteSeite);
    });
    ASSERT_GE(breiteNachher, breiteVorher + 40) << "the header took the drag";
    ASSERT_GE(anteilNachher, anteilVorher + 5) << "the splitter took the drag";

    struct Fall
    {
        const char *wer;
        QString name, kennwort;
        int id;
        bool eigenesLayout;
    };
    const Fall faelle[] = {{"the same user again", QStringLiteral("Müller"), QStringLiteral("Geheim"), 1, true},
                           {"another user", QStringLiteral("berg"), QStringLiteral("Geheim"), 7, false}};
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.wer);
        alsBenutzer(f.name, f.kennwort, f.id);
        imFenster([&](Fenster *w) {
            grid::GridView *v = w->cxGridBenutzerListeDBTableView;
            EXPECT_EQ(v->groupByBox(), f.eigenesLayout);
            const QList<grid::GridColumn *> gruppiert = v->groupedColumns();
            EXPECT_EQ(gruppiert.size(), f.eigenesLayout ? 1 : 0);
            if (f.eigenesLayout && !gruppiert.isEmpty())
                EXPECT_EQ(gruppiert[0]->fieldName(), QStringLiteral("NAME2"));
            EXPECT_EQ(v->columnByFieldName(QStringLiteral("NAME1"))->width(), f.eigenesLayout ? breiteNachher : breiteVorher);
            EXPECT_NEAR(ersterAnteil(w->RzSplitterRechteSeite), f.eigenesLayout ? anteilNachher : anteilVorher, 2);
            int daten = 0;
            for (int r = 0; r < v->rowCount(); ++r)
                daten += v->rowKind(r) == grid::RowKind::Data;
            EXPECT_EQ(daten, 2) << "a grouped list opens with its groups open";
        });
    }
}
