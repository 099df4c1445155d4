/*
 * Builds the database update page and moves it through its steps on calls from outside; it runs no
 * update itself. GruppeOeffnen starts a step, GruppeStatusSetzen marks its end, and both go
 * through symbolSetzen, which keeps the header icon and m_status in line. Bars without a known
 * length run as a marquee, while the two update bars count: GesamtFortschrittInitialisieren has to
 * come first, then FortschrittSetzen once per step while group 1 is open. The page works
 * synchronously, so FortschrittSetzen pumps the event loop to stay visible.
 */
#include "uFR_DatenbankUpdate01.h"
#include "platform/ui/TextLabel.h"

#include "platform/ui/CollapsibleSection.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>

namespace {


// The parent owns the bar. Its object name lets it be found with findChild.
QProgressBar *balken(QWidget *parent, const char *name)
{
    auto *b = new QProgressBar(parent);
    b->setObjectName(QLatin1String(name));
    b->setTextVisible(false);
    b->setRange(0, 100);
    b->setValue(0);
    return b;
}

// Running, done, failed.
QIcon symbol(int i)
{
    QStyle *s = QApplication::style();
    switch (i) {
    case 0: return s->standardIcon(QStyle::SP_BrowserReload);
    case 1: return s->standardIcon(QStyle::SP_DialogApplyButton);
    case 2: return s->standardIcon(QStyle::SP_MessageBoxCritical);
    // A status of -1 ends here: the null icon empties the header.
    default: return QIcon();
    }
}

// With minimum and maximum both 0, QProgressBar shows a busy indicator instead of a share.
// Switching it off needs the real range back before the value, and leaves the bar empty, not full.
void marquee(QProgressBar *b, bool an)
{
    if (an) {
        b->setRange(0, 0);
    } else {
        b->setRange(0, 100);
        b->setValue(0);
    }
}

} // namespace

// The widgets and layouts belong to the page through Qt's parent chain, so the member pointers are
// never deleted here and stay valid as long as the page does.
TFR_DatenbankUpdate01::TFR_DatenbankUpdate01(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("FR_DatenbankUpdate01"));
    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QHBoxLayout;
    cxImage1 = new QLabel(this);
    cxImage1->setFixedSize(65, 65);
    cxImage1->setPixmap(QApplication::style()->standardIcon(QStyle::SP_DriveHDIcon).pixmap(60, 60));
    kopf->addWidget(cxImage1, 0, Qt::AlignTop);
    auto *titel = new QVBoxLayout;
    RzLabel1 = ferolt::ui::textLabel(QStringLiteral("Aktualisierung der Datenbank"), this, true);
    RzLabel2 = ferolt::ui::textLabel(QStringLiteral("Zur Ausführung dieser Version sind Datenbankupdates erforderlich, die nun durchgeführt "
                                   "werden."),
                    this, true);
    titel->addWidget(RzLabel1);
    titel->addWidget(RzLabel2);
    kopf->addLayout(titel, 1);
    layout->addLayout(kopf);

    auto *leiste = new QWidget(this);
    leiste->setObjectName(QStringLiteral("dxNavBar1"));
    auto *gruppen = new QVBoxLayout(leiste);
    // Creates one group, files it under its index and returns the content widget, whose layout the
    // caller then fills. All four indexes must be filled before the loop at the end, which
    // dereferences each entry.
    const auto gruppe = [&](int i, const char *name, const QString &caption) {
        auto *g = new ferolt::ui::CollapsibleSection(caption, leiste);
        g->setObjectName(QLatin1String(name));
        // The groups follow the run, not the user.
        g->header()->setAttribute(Qt::WA_TransparentForMouseEvents);
        // Without focus the header cannot be toggled by keyboard either.
        g->header()->setFocusPolicy(Qt::NoFocus);
        auto *inhalt = new QWidget(g);
        inhalt->setLayout(new QVBoxLayout);
        g->setContent(inhalt);
        gruppen->addWidget(g);
        m_gruppen[size_t(i)] = g;
        return inhalt;
    };
    QWidget *p0 = gruppe(0, "dxNavBar1GroupSicherung", QStringLiteral("Schritt1: Sicherung der Datenbank"));
    p0->layout()->addWidget(ferolt::ui::textLabel(QStringLiteral("Bevor die Datenbank aktualisiert werden kann wird eine Sicherung der "
                                                "bestehenden Daten durchgeführt."),
                                 p0));
    cxProgressBarSicherungsFortschritt = balken(p0, "cxProgressBarSicherungsFortschritt");
    p0->layout()->addWidget(cxProgressBarSicherungsFortschritt);

    QWidget *p1 = gruppe(1, "dxNavBar1GroupUpdate", QStringLiteral("Schritt 2: Update der Datenbank"));
    p1->layout()->addWidget(ferolt::ui::textLabel(QStringLiteral("Die erforderlichen Änderungen an der Datenbank werden nun ausgeführt."), p1));
    RzLabelUpdateAktion = ferolt::ui::textLabel(QStringLiteral("Aktion:"), p1);
    RzLabelUpdateAktion->setObjectName(QStringLiteral("RzLabelUpdateAktion"));
    p1->layout()->addWidget(RzLabelUpdateAktion);
    cxProgressBarUpdateAktionsFortschritt = balken(p1, "cxProgressBarUpdateAktionsFortschritt");
    p1->layout()->addWidget(cxProgressBarUpdateAktionsFortschritt);
    p1->layout()->addWidget(ferolt::ui::textLabel(QStringLiteral("Gesamtfortschritt"), p1));
    cxProgressBarUpdateGesamtFortschritt = balken(p1, "cxProgressBarUpdateGesamtFortschritt");
    p1->layout()->addWidget(cxProgressBarUpdateGesamtFortschritt);

    QWidget *p2 = gruppe(2, "dxNavBar1GroupPruefung", QStringLiteral("Schritt 3: Überprüfung der Datenbank"));
    p2->layout()->addWidget(ferolt::ui::textLabel(QStringLiteral("Die aktualisierte Datenbank wird nun einer Prüfung unterzogen, um die "
                                                "Integrität festzustellen."),
                                 p2));
    cxProgressBarPruefungsFortschritt = balken(p2, "cxProgressBarPruefungsFortschritt");
    p2->layout()->addWidget(cxProgressBarPruefungsFortschritt);

    QWidget *p3 = gruppe(3, "dxNavBar1GroupFehlerAufgetreten", QStringLiteral("Schritt 4: Rücksicherung der Datenbank"));
    p3->layout()->addWidget(ferolt::ui::textLabel(QStringLiteral("Bei dem Versuch ein Update der Datenbank durchzuführen ist ein Fehler "
                                                "aufgetreten. Die gesicherte Version wird nun wiederhergestellt."),
                                 p3));
    cxProgressBarRuecksicherungsFortschritt = balken(p3, "cxProgressBarRuecksicherungsFortschritt");
    p3->layout()->addWidget(cxProgressBarRuecksicherungsFortschritt);
    gruppen->addStretch();
    layout->addWidget(leiste, 1);

    for (int i = 0; i < 4; ++i) {
        m_gruppen[size_t(i)]->setExpanded(false);
        symbolSetzen(i, -1);
    }
    // The way back is needed only after a failed update, so its group stays hidden until
    // GruppeOeffnen(3).
    m_gruppen[3]->hide();
}

// Null for an index outside 0 to 3, so callers must test the result.
ferolt::ui::CollapsibleSection *TFR_DatenbankUpdate01::Gruppe(int Index) const
{
    return Index >= 0 && Index < 4 ? m_gruppen[size_t(Index)] : nullptr;
}

int TFR_DatenbankUpdate01::GruppenStatus(int Index) const { return Index >= 0 && Index < 4 ? m_status[size_t(Index)] : -1; }

// Does not check Index; callers pass 0 to 3 only. The arrow is removed because a QToolButton with
// an arrow type draws that in place of its icon.
void TFR_DatenbankUpdate01::symbolSetzen(int Index, int Symbol)
{
    ferolt::ui::CollapsibleSection *g = m_gruppen[size_t(Index)];
    m_status[size_t(Index)] = Symbol;
    g->header()->setArrowType(Qt::NoArrow);
    g->header()->setIcon(symbol(Symbol));
}

// Everything is collapsed before the range check, so an index such as -1 serves to close all
// groups. Icons of earlier steps remain, which keeps finished steps marked as done or failed.
void TFR_DatenbankUpdate01::GruppeOeffnen(int Index)
{
    for (int i = 0; i < 4; ++i) {
        m_gruppen[size_t(i)]->setExpanded(false);
        m_gruppen[size_t(i)]->header()->setArrowType(Qt::NoArrow);
    }
    if (Index < 0 || Index > 3)
        return;
    // Once shown, the group stays visible; opening another one later only collapses it.
    if (Index == 3)
        m_gruppen[3]->show();
    m_gruppen[size_t(Index)]->setExpanded(true);
    symbolSetzen(Index, 0);
}

void TFR_DatenbankUpdate01::GruppeStatusSetzen(int Index, bool FehlerAufgetreten)
{
    if (Index < 0 || Index > 3)
        return;
    // Changes the icon and the stored status only; the group stays open until GruppeOeffnen is
    // called again.
    symbolSetzen(Index, FehlerAufgetreten ? 2 : 1);
}

// The index differs from the group index: the check is group 2 but bar 1. Passing 2 matches no bar
// and, like -1, stops all three. Bars that are not chosen are also set back to 0.
void TFR_DatenbankUpdate01::cxProgressBarAktivieren(int Index)
{
    marquee(cxProgressBarSicherungsFortschritt, Index == 0);
    marquee(cxProgressBarPruefungsFortschritt, Index == 1);
    marquee(cxProgressBarRuecksicherungsFortschritt, Index == 3);
}

// AnzahlSchritte is the number of FortschrittSetzen calls expected over all versions. With 0 the
// range becomes 0 to 0 and the bar turns into a busy indicator.
void TFR_DatenbankUpdate01::GesamtFortschrittInitialisieren(int AnzahlSchritte)
{
    cxProgressBarUpdateGesamtFortschritt->setMinimum(0);
    cxProgressBarUpdateGesamtFortschritt->setMaximum(AnzahlSchritte);
    cxProgressBarUpdateGesamtFortschritt->setValue(0);
}

void TFR_DatenbankUpdate01::FortschrittSetzen(const QString &AktuelleVersion, int AktuellerSchritt, int GesamtSchritte)
{
    // A call while group 1 is collapsed is dropped whole: the overall bar does not advance for it
    // either.
    if (!m_gruppen[1]->isExpanded())
        return;
    RzLabelUpdateAktion->setText(QStringLiteral("Aktion: Updates für Version %1 durchführen").arg(AktuelleVersion));
    // The maximum goes first, since QProgressBar ignores a value outside its range: after a
    // version with 3 steps, step 5 of 8 would otherwise be lost.
    cxProgressBarUpdateAktionsFortschritt->setMaximum(GesamtSchritte);
    cxProgressBarUpdateAktionsFortschritt->setValue(AktuellerSchritt);
    // Counts calls, not AktuellerSchritt, which may start again with each version: versions of 3
    // and 2 steps take a bar initialised with 5 from 0 to 5.
    cxProgressBarUpdateGesamtFortschritt->setValue(cxProgressBarUpdateGesamtFortschritt->value() + 1);
    Auffrischen();
}

void TFR_DatenbankUpdate01::Auffrischen()
{
    // repaint() draws at once, where update() would only queue a paint event.
    repaint();
    // Handles whatever else is pending in this thread, so other slots can run in the middle of the
    // caller's update step; callers must be prepared for that.
    QApplication::processEvents();
}
