/*
 * Shows the company's start page: calendars with appointments, a turnover chart, key figures, open
 * items per status and top products. FrameAktualisieren drives it: the data module reads its
 * lists, the transaction is ended, and the display methods rebuild their grids and the chart from
 * those lists. Buttons carry an index into the same lists, so a list and its grid have to be
 * refreshed together. Clicks go through rights checks to a callback of the data module, which
 * opens the matching area. The functions at the end keep one data module and one frame for the
 * program and attach the frame to a panel.
 */
#include "uFR_FirmenUebersicht01.h"

#include "evaluations/uFO_ListenUndAuswertungenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OutputHooks.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/WorkAreas.h"
#include "02_Bewegungsdaten/06_Mahnungen/uFO_MahnungNeu01.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/format/NumberFormat.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QCalendarWidget>
#include <QTableView>
#include <QChart>
#include <QChartView>
#include <QGraphicsLayout>
#include <QBarCategoryAxis>
#include <QCategoryAxis>
#include <QHeaderView>
#include <QLabel>
#include <QLineSeries>
#include <QLocale>
#include <QPointer>
#include <QTextCharFormat>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QTreeWidgetItemIterator>
#include <QValueAxis>
#include <algorithm>

namespace ferolt::startpage {

namespace {

// Without this right turnover, key figures and top products are not read, and their displays stay
// empty.
const QString UmsatzRecht = QStringLiteral("xAuswertungen_UmsatzauswertungAnzeigen");

// Uses the firm's format for totals or for single amounts. If no settings are active or the format
// is blank, a fixed one with two places and a section of its own for negative amounts steps in.
QString betragText(double v, bool gesamt)
{
    const TGrundEinstellungen *g = AktiveGrundEinstellungen();
    QString f = g ? (gesamt ? g->AnzeigeFormatGesamtBetraege : g->AnzeigeFormatBetraege) : QString();
    if (f.isEmpty())
        f = QStringLiteral(",0.00 €;-,0.00 €");
    return format::formatFloat(f, v);
}

QLabel *ueberschrift(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The common base of the page's lists: the first column takes the spare width, the others fit
// their contents. Stretching the last section is off, as it would compete with the first column
// for that width.
QTreeWidget *gitter(int spalten, QWidget *parent)
{
    auto *t = new QTreeWidget(parent);
    t->setColumnCount(spalten);
    t->setHeaderHidden(true);
    t->setRootIsDecorated(false);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setStyleSheet(QStringLiteral("QTreeWidget { background: white; color: black; }"));
    t->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QHeaderView *h = t->header();
    h->setStretchLastSection(false);
    h->setSectionResizeMode(0, QHeaderView::Stretch);
    for (int c = 1; c < spalten; ++c)
        h->setSectionResizeMode(c, QHeaderView::ResizeToContents);
    return t;
}

// The item is created inside the tree because spanning the first column has no effect on an item
// outside one. Its flags leave it enabled but not selectable. Callers expand again after adding
// the rows.
QTreeWidgetItem *gruppenZeile(QTreeWidget *t, const QString &text)
{
    auto *g = new QTreeWidgetItem(t, {text});
    g->setFirstColumnSpanned(true);
    g->setBackground(0, t->palette().button());
    QFont f = g->font(0);
    f.setBold(true);
    g->setFont(0, f);
    g->setFlags(Qt::ItemIsEnabled);
    g->setExpanded(true);
    return g;
}

// The made letters as the preview and the output take them.
TVorschauVorgangsListe mahnungsListe(TFR_FirmenUebersichtDM &dm, const QList<int> &briefe)
{
    // Keeps the order of the numbers passed in, since the preview opens with the first entry.
    TVorschauVorgangsListe liste;
    db::FbTransaction *t = dm.IB_TransactionFirmenUebersicht.get();
    for (int id : briefe) {
        db::FbQuery q(dm.Verbindung, t);
        q.sql() << QStringLiteral("select NAME1, NAME2, NAME3, DUNNINGNO from MOV_DUNNINGS where (ID = :ID)");
        q.param(QStringLiteral("ID")).setValue(id);
        q.open();
        TVorschauVorgaenge v;
        v.ID = id;
        v.Art = 5;
        v.Bezeichnung = VorgangsArtNamen[5];
        v.Datum = dm.jetzt();
        // A letter not found in the table still gets an entry, with its ID but without name and
        // number.
        if (!q.eof()) {
            v.Nachname = q.field(QStringLiteral("NAME1")).asString();
            v.Vorname = q.field(QStringLiteral("NAME2")).asString();
            v.NamensZusatz = q.field(QStringLiteral("NAME3")).asString();
            v.Nummer = q.field(QStringLiteral("DUNNINGNO")).asString();
        }
        q.close();
        liste << v;
    }
    // Ends the reading transaction, so that it does not stay open while the user looks at the
    // preview.
    if (t->isActive())
        t->commit();
    return liste;
}

// Indexed by a key figure's ENTRY_TYPE, clamped to 0 to 3; a new group needs both this table and
// the limits in kennzahlenAnzeigen changed.
constexpr const char *KennzahlGruppen[] = {"Statistik", "Einkauf", "Verkauf", "Finanzen"};

} // namespace

// Creates the three panels and their controls, connects them and fills the page at once through
// FrameAktualisieren. That call has to stay last, as it uses the controls made before it.
TFR_FirmenUebersicht01::TFR_FirmenUebersicht01(TFR_FirmenUebersichtDM &dm, QWidget *parent) : QWidget(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FR_FirmenUebersicht01"));
    auto *oben = new QVBoxLayout(this);
    oben->setContentsMargins(0, 0, 0, 0);
    LabelTitel = new QLabel(this);
    LabelTitel->setObjectName(QStringLiteral("LabelTitel"));
    QFont tf = LabelTitel->font();
    tf.setPointSizeF(tf.pointSizeF() * 1.4);
    tf.setBold(true);
    LabelTitel->setFont(tf);
    LabelTitel->setContentsMargins(8, 6, 8, 6);
    oben->addWidget(LabelTitel);
    // Gets no layout: FrameResize places the three panels in it by hand.
    auto *flaeche = new QWidget(this);
    oben->addWidget(flaeche, 1);

    RzPanelLinks = new QWidget(flaeche);
    auto *links = new QVBoxLayout(RzPanelLinks);
    links->addWidget(ueberschrift(QStringLiteral("Kalender"), RzPanelLinks));
    auto *kalenderZeile = new QWidget(RzPanelLinks);
    kalenderZeile->setObjectName(QStringLiteral("Kalenderzeile"));
    links->addWidget(kalenderZeile);
    // Runs over the addresses of the two members, so that the loop can assign the new calendars to
    // them.
    for (QCalendarWidget **k : {&RzCalendar1, &RzCalendar2}) {
        *k = new QCalendarWidget(kalenderZeile);
        (*k)->setGridVisible(false);
        (*k)->setVerticalHeaderFormat(QCalendarWidget::ISOWeekNumbers);
        // A point smaller than the page, so that two fit beside each other from a width of 1280 on.
        QFont f = (*k)->font();
        f.setPointSizeF(f.pointSizeF() - 1);
        (*k)->setFont(f);
    }
    kalenderGroesseSetzen();
    RzCalendar1->setObjectName(QStringLiteral("RzCalendar1"));
    RzCalendar2->setObjectName(QStringLiteral("RzCalendar2"));
    links->addWidget(ueberschrift(QStringLiteral("Terminübersicht"), RzPanelLinks));
    Termine = gitter(1, RzPanelLinks);
    Termine->setObjectName(QStringLiteral("Terminuebersicht"));
    Termine->setRootIsDecorated(true);
    links->addWidget(Termine, 1);
    links->addWidget(ueberschrift(QStringLiteral("Umsatzentwicklung"), RzPanelLinks));
    auto *chart = new QChart;
    chart->legend()->setAlignment(Qt::AlignBottom);
    chart->setMargins(QMargins(0, 2, 2, 0));
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setBackgroundRoundness(0);
    auto *view = new QChartView(chart, RzPanelLinks);
    view->setRenderHint(QPainter::Antialiasing);
    view->setMinimumHeight(200);
    // The axis hides a label that would touch its neighbour: in a narrow column "Dez" vanished.
    // There the month names stand upright.
    connect(chart, &QChart::plotAreaChanged, view, [chart](const QRectF &flaeche) {
        // The axis exists only after umsatzAnzeigen has had data, so the plot area can change
        // before there is one.
        const auto achsen = chart->axes(Qt::Horizontal);
        auto *x = achsen.isEmpty() ? nullptr : qobject_cast<QBarCategoryAxis *>(achsen.first());
        if (!x || x->count() == 0)
            return;
        const QFontMetrics fm(x->labelsFont());
        int breitester = 0;
        for (const QString &m : x->categories())
            breitester = std::max(breitester, fm.horizontalAdvance(m));
        // With twelve months on 300 pixels each has 25. A widest name of 22 fits, as 22 + 2 = 24,
        // and lies flat; one of 24 needs 26 and turns the names upright.
        x->setLabelsAngle(breitester + 2 <= flaeche.width() / x->count() ? 0 : -90);
    });
    Diagramm = view;
    links->addWidget(view, 2);

    RzPanelRechts = new QWidget(flaeche);
    auto *mitte = new QVBoxLayout(RzPanelRechts);
    mitte->addWidget(ueberschrift(QStringLiteral("Kennzahlen"), RzPanelRechts));
    GridKennzahlen = gitter(3, RzPanelRechts);
    GridKennzahlen->setObjectName(QStringLiteral("Kennzahlen"));
    // The column is narrow at the opening size: a long label takes a second line, never an ellipsis.
    GridKennzahlen->setWordWrap(true);
    GridKennzahlen->setTextElideMode(Qt::ElideNone);
    GridKennzahlen->setUniformRowHeights(false);
    // The row heights depend on the width of the label column alone, so changes of the other
    // columns are ignored.
    connect(GridKennzahlen->header(), &QHeaderView::sectionResized, this, [this](int spalte) {
        if (spalte == 0)
            kennzahlZeilenHoehen();
    });
    mitte->addWidget(GridKennzahlen, 1);

    RzPanelGanzRechts = new QWidget(flaeche);
    auto *rechts = new QVBoxLayout(RzPanelGanzRechts);
    rechts->addWidget(ueberschrift(QStringLiteral("Vorgänge je Vorgangsstatus"), RzPanelGanzRechts));
    GridVorgangsstatus = gitter(3, RzPanelGanzRechts);
    GridVorgangsstatus->setObjectName(QStringLiteral("Vorgangsstatus"));
    rechts->addWidget(GridVorgangsstatus, 1);
    RzLabelTop10Produkte = ueberschrift(QString(), RzPanelGanzRechts);
    rechts->addWidget(RzLabelTop10Produkte);
    GridTopProdukte = gitter(3, RzPanelGanzRechts);
    GridTopProdukte->setObjectName(QStringLiteral("TopProdukte"));
    GridTopProdukte->setHeaderHidden(false);
    GridTopProdukte->setHeaderLabels({QStringLiteral("Nr."), QStringLiteral("Produkt"), QStringLiteral("Umsatz")});
    // Reverses the setting from gitter: here the first column holds a short number, and the
    // product name in the second takes the spare width.
    GridTopProdukte->header()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
    GridTopProdukte->header()->setSectionResizeMode(1, QHeaderView::Stretch);
    GridTopProdukte->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    GridTopProdukte->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rechts->addWidget(GridTopProdukte, 1);

    connect(RzCalendar1, &QCalendarWidget::currentPageChanged, this, &TFR_FirmenUebersicht01::kalender1Geblaettert);
    connect(RzCalendar2, &QCalendarWidget::currentPageChanged, this, &TFR_FirmenUebersicht01::kalender2Geblaettert);
    // Sent on a double click or the Enter key, not on a plain selection; -1 takes the place of a
    // status.
    for (QCalendarWidget *k : {RzCalendar1, RzCalendar2})
        connect(k, &QCalendarWidget::activated, this, [this](const QDate &d) { favoritKlick(iabKalender, -1, d); });

    // An entry already set is kept; otherwise the dunning dialog is used. The function returns a
    // count, fills the letters' IDs and passes the output choice back as an int, which
    // ActionAnstehendeMahnungenAnzeigen compares with the vdo values.
    if (!MahnungNeuAusfuehren)
        MahnungNeuAusfuehren = [this](QList<int> &briefe, int &druck) {
            TVorgangsDruckOptionen o = vdoNichtDrucken;
            QList<std::int32_t> ids;
            const int n = ferolt::dunning::MahnungNeu(nullptr, {}, ids, o);
            briefe = ids;
            druck = int(o);
            return n;
        };
    FrameAktualisieren();
}

TFR_FirmenUebersicht01::~TFR_FirmenUebersicht01() = default;

// Reads first and displays afterwards: the display methods work on the lists in memory, so the
// transaction can be ended in between. Both parameters are ignored.
void TFR_FirmenUebersicht01::FrameAktualisieren(int, int)
{
    const QDate heute = m_dm.jetzt().date();
    // The German short date with its century, as every date of the program stands (Qt's own is "03.01.27").
    LabelTitel->setText(QStringLiteral("Firmenübersicht") + QStringLiteral(" vom ") + heute.toString(QStringLiteral("dd.MM.yyyy")));
    terminUebersichtAktualisieren();
    // Emptied before the right is checked, so that figures read earlier do not remain on the page
    // when the right is missing now.
    m_dm.Leeren();
    const bool umsatz = rightGranted(UmsatzRecht);
    if (umsatz) {
        m_dm.UmsatzEntwicklungAktualisieren();
        m_dm.KennzahlenAktualisieren();
        m_dm.TopFlopProdukteAktualisieren();
    }
    RzLabelTop10Produkte->setText(QStringLiteral("Top-10-Produkte %1").arg(heute.year()));
    m_dm.VorgangsstatusEinlesen();
    if (m_dm.IB_TransactionFirmenUebersicht->isActive())
        m_dm.IB_TransactionFirmenUebersicht->commit();
    umsatzAnzeigen();
    kennzahlenAnzeigen();
    topProdukteAnzeigen();
    vorgangsstatusAnzeigen();
}

// Fills the list for today and the next two days, then sets the calendars to this month and the
// next.
void TFR_FirmenUebersicht01::terminUebersichtAktualisieren()
{
    const QDate heute = m_dm.jetzt().date();
    // One read for the three days and both calendars' months with the week before and after them,
    // which the marks show.
    const QDate erster(heute.year(), heute.month(), 1);
    const QDate ende = erster.addMonths(2);
    // On 15 January the range runs from 25 December, a week before the first, to 8 March, a week
    // after the end of February. The comparison with today plus three days keeps the list's days
    // inside whatever the date.
    m_dm.TermineLaden(QDateTime(std::min(erster.addDays(-7), heute), QTime(0, 0)),
                      QDateTime(std::max(ende.addDays(7), heute.addDays(3)), QTime(0, 0)));
    Termine->clear();
    const char *gruppen[] = {"Heute", "Morgen", "Übermorgen"};
    for (int i = 0; i < 3; ++i) {
        QTreeWidgetItem *g = gruppenZeile(Termine, QString::fromUtf8(gruppen[i]));
        const QDate tag = heute.addDays(i);
        // The end of the day is passed first, its start second.
        m_dm.KalenderEintraegeAktualisieren(QDateTime(tag.addDays(1), QTime(0, 0)), QDateTime(tag, QTime(0, 0)));
        for (const TTerminZeile &t : m_dm.KalenderEintraege) {
            const QString text = t.allDay ? QStringLiteral("%1: %2").arg(QStringLiteral("Ganztägig"), t.CAPTION)
                                          : QStringLiteral("%1 %2: %3").arg(t.S_START.time().toString(QStringLiteral("hh:mm")),
                                                                            QStringLiteral("Uhr"), t.CAPTION);
            new QTreeWidgetItem(g, {text});
        }
        // Tells a day without appointments apart from a list that failed to fill.
        if (g->childCount() == 0)
            new QTreeWidgetItem(g, {QStringLiteral("keine Termine gefunden")});
        g->setExpanded(true);
    }
    // Setting the date or page makes the calendars report a page change. The flag keeps the two
    // handlers from moving the other calendar and loading again meanwhile.
    m_blaettern = true;
    RzCalendar1->setSelectedDate(heute);
    RzCalendar1->setCurrentPage(heute.year(), heute.month());
    // The day is cut to the length of the next month: 31 January gives the last day of February.
    const QDate naechster = heute.addMonths(1);
    RzCalendar2->setSelectedDate(naechster);
    RzCalendar2->setCurrentPage(naechster.year(), naechster.month());
    m_blaettern = false;
    // No loading here, since the range read above already covers both months.
    markierungAktualisieren(false);
}

// Marks days with appointments in both calendars, over the months shown plus a week on either
// side, because a calendar page also shows days of its neighbouring months. With laden set, that
// range is read first.
void TFR_FirmenUebersicht01::markierungAktualisieren(bool laden)
{
    QTextCharFormat markiert;
    markiert.setFontWeight(QFont::Bold);
    markiert.setForeground(Qt::blue);
    const QDate von(RzCalendar1->yearShown(), RzCalendar1->monthShown(), 1);
    // The range ends with the second calendar, unless that is hidden for lack of room while the
    // page is visible. Before the page is shown, visibility says nothing yet, so the second one
    // counts.
    const QCalendarWidget *letzter = RzCalendar2->isVisibleTo(this) || !isVisible() ? RzCalendar2 : RzCalendar1;
    const QDate bis = QDate(letzter->yearShown(), letzter->monthShown(), 1).addMonths(1);
    if (laden)
        m_dm.TermineLaden(QDateTime(von.addDays(-7), QTime(0, 0)), QDateTime(bis.addDays(7), QTime(0, 0)));
    for (QCalendarWidget *k : {RzCalendar1, RzCalendar2}) {
        // A null date clears the formats of every day; otherwise marks of appointments that have
        // gone would stay.
        k->setDateTextFormat(QDate(), QTextCharFormat());
        for (QDate d = von.addDays(-7); d < bis.addDays(7); d = d.addDays(1))
            if (m_dm.TagHatTermin(d))
                k->setDateTextFormat(d, markiert);
    }
}

// Keeps the second calendar later than the first: if the first is turned to March while the second
// shows March or earlier, the second moves on to April. The flag stops that move from calling the
// other handler.
void TFR_FirmenUebersicht01::kalender1Geblaettert(int jahr, int monat)
{
    if (m_blaettern)
        return;
    m_blaettern = true;
    const QDate neu(jahr, monat, 1);
    // A second calendar hidden for lack of room is left where it is.
    if (RzCalendar2->isVisible() || !isVisible()) {
        const QDate zwei(RzCalendar2->yearShown(), RzCalendar2->monthShown(), 1);
        if (neu >= zwei) {
            const QDate n = neu.addMonths(1);
            RzCalendar2->setCurrentPage(n.year(), n.month());
        }
    }
    m_blaettern = false;
    markierungAktualisieren();
}

// The counterpart: if the second calendar is turned back to January while the first shows January
// or later, the first moves to December. New marks are set after both stand.
void TFR_FirmenUebersicht01::kalender2Geblaettert(int jahr, int monat)
{
    if (m_blaettern)
        return;
    m_blaettern = true;
    const QDate neu(jahr, monat, 1);
    const QDate eins(RzCalendar1->yearShown(), RzCalendar1->monthShown(), 1);
    if (neu <= eins) {
        const QDate v = neu.addMonths(-1);
        RzCalendar1->setCurrentPage(v.year(), v.month());
    }
    m_blaettern = false;
    markierungAktualisieren();
}

// Rebuilds the grid from the key figures. A group heading is created with its first row, so groups
// without figures do not appear and the order follows the data.
void TFR_FirmenUebersicht01::kennzahlenAnzeigen()
{
    GridKennzahlen->clear();
    QTreeWidgetItem *gruppen[4] = {};
    for (int i = 0; i < int(m_dm.Kennzahlen.size()); ++i) {
        const TKennzahl &k = m_dm.Kennzahlen[size_t(i)];
        // A type outside 0 to 3 goes to the nearest group: 7 lands under "Finanzen". The choice of
        // number format uses the type unclamped, and only 0 is written as an amount.
        QTreeWidgetItem *&g = gruppen[std::clamp(k.ENTRY_TYPE, 0, 3)];
        if (!g)
            g = gruppenZeile(GridKennzahlen, QLatin1String(KennzahlGruppen[std::clamp(k.ENTRY_TYPE, 0, 3)]));
        // A day's turnover is a total: the currency's two places, not the unit prices' (a firm may give those more).
        const QString wert = k.ENTRY_TYPE == 0 ? betragText(k.AMOUNT, true) : format::formatFixed(k.AMOUNT, 0);
        auto *z = new QTreeWidgetItem(g, {k.LABEL, wert});
        z->setToolTip(0, k.LABEL);
        z->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        auto *b = new QToolButton(GridKennzahlen);
        b->setText(QStringLiteral("…"));
        b->setAutoRaise(true);
        b->setObjectName(QStringLiteral("Kennzahl%1").arg(i));
        // Passes the position in the list, not the figure itself; it stays right because list and
        // grid are rebuilt together.
        connect(b, &QToolButton::clicked, this, [this, i] { ActionUebersichtZuKennzahlAnzeigen(i); });
        GridKennzahlen->setItemWidget(z, 2, b);
    }
    // A firm with nothing to count yet says so: its day's figures at nothing, the rest none, not
    // a blank box (without the right to the evaluations the box stays empty).
    if (m_dm.Kennzahlen.empty() && rightGranted(UmsatzRecht)) {
        QTreeWidgetItem *g = gruppenZeile(GridKennzahlen, QLatin1String(KennzahlGruppen[0]));
        new QTreeWidgetItem(g, {QStringLiteral("Umsatz heute:"), betragText(0, true)});
        // Gross profit has an access rule of its own, so its line depends on that as well.
        if (areaAllowed(iabAuswertungenRohertrag))
            new QTreeWidgetItem(g, {QStringLiteral("Rohertrag heute:"), betragText(0, true)});
        new QTreeWidgetItem(GridKennzahlen, {QStringLiteral("Offene Vorgänge:"), QStringLiteral("keine")});
        for (QTreeWidgetItemIterator it(GridKennzahlen); *it; ++it)
            (*it)->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
    }
    GridKennzahlen->expandAll();
    // Comes after the rows exist, as the heights are set on each row.
    kennzahlZeilenHoehen();
}

// The view does not measure wrapped text itself: each row takes the height its label needs in
// the label column as it is now wide.
void TFR_FirmenUebersicht01::kennzahlZeilenHoehen()
{
    const QFontMetrics fm(GridKennzahlen->font());
    // Indentation and a margin of 6 take their share: a column of 120 with an indentation of 20
    // leaves 94 for text. At least 1 keeps the rectangle valid in a very narrow column.
    const int platz = std::max(1, GridKennzahlen->columnWidth(0) - GridKennzahlen->indentation() - 6);
    for (int g = 0; g < GridKennzahlen->topLevelItemCount(); ++g)
        for (int i = 0; i < GridKennzahlen->topLevelItem(g)->childCount(); ++i) {
            QTreeWidgetItem *z = GridKennzahlen->topLevelItem(g)->child(i);
            // The rectangle's height of 10000 is merely room to wrap in; the measured height
            // counts, and a row never gets lower than one line plus 6.
            const int h = fm.boundingRect(QRect(0, 0, platz, 10000), Qt::TextWordWrap, z->text(0)).height() + 6;
            z->setSizeHint(0, QSize(platz, std::max(h, fm.height() + 6)));
        }
}

// Expects the rows ordered by type, because a new heading starts whenever the type changes: types
// 1, 1, 2 give two headings, while 1, 2, 1 would give three.
void TFR_FirmenUebersicht01::vorgangsstatusAnzeigen()
{
    GridVorgangsstatus->clear();
    QTreeWidgetItem *g = nullptr;
    int art = -1;
    for (int i = 0; i < int(m_dm.Vorgangsstatus.size()); ++i) {
        const TVorgangsstatusZeile &z = m_dm.Vorgangsstatus[size_t(i)];
        // The test for a missing heading covers a first row whose type equals the starting value
        // -1.
        if (!g || art != z.INSTANCE_TYPE) {
            art = z.INSTANCE_TYPE;
            // An unknown type gets a heading without text, and its button leads nowhere, as
            // ActionVorgaengeZuStatusAnzeigen looks up the same table.
            const TStatusArt *a = statusKindOf(art);
            g = gruppenZeile(GridVorgangsstatus, a ? QString::fromUtf8(a->titel) : QString());
        }
        auto *item = new QTreeWidgetItem(g, {z.LABEL, format::formatFixed(z.COUNT, 0)});
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        auto *b = new QToolButton(GridVorgangsstatus);
        b->setText(QStringLiteral("…"));
        b->setAutoRaise(true);
        b->setObjectName(QStringLiteral("Status%1").arg(i));
        connect(b, &QToolButton::clicked, this, [this, i] { ActionVorgaengeZuStatusAnzeigen(i); });
        GridVorgangsstatus->setItemWidget(item, 2, b);
    }
    if (m_dm.Vorgangsstatus.empty())
        new QTreeWidgetItem(GridVorgangsstatus, {QStringLiteral("keine")});
    GridVorgangsstatus->expandAll();
}

void TFR_FirmenUebersicht01::topProdukteAnzeigen()
{
    GridTopProdukte->clear();
    for (const TTopProdukt &p : m_dm.TopFlopProdukte) {
        // An entry marked as empty shows no turnover at all, which differs from a turnover of
        // zero.
        auto *z = new QTreeWidgetItem(GridTopProdukte, {QString::number(p.ID), p.BRIEF_DESCRIPTION_L01,
                                                        p.leer ? QString() : betragText(p.REVENUE_LC, true)});
        z->setTextAlignment(2, Qt::AlignRight | Qt::AlignVCenter);
    }
}

// Draws last year's and this year's turnover by month. Series and axes are made anew each time, so
// the old ones have to leave the chart first, also when there is no data and the method ends
// early.
void TFR_FirmenUebersicht01::umsatzAnzeigen()
{
    auto *view = static_cast<QChartView *>(Diagramm);
    QChart *chart = view->chart();
    chart->removeAllSeries();
    for (QAbstractAxis *a : chart->axes())
        chart->removeAxis(a);
    if (m_dm.UmsatzEntwicklung.empty())
        return;
    const int jahr = m_dm.jetzt().date().year();
    auto *vorjahr = new QLineSeries;
    auto *diesjahr = new QLineSeries;
    vorjahr->setName(QString::number(jahr - 1));
    diesjahr->setName(QString::number(jahr));
    QStringList monate;
    // Starting both at 0 keeps the zero line in the chart, even if all amounts are positive or all
    // negative.
    double hoechster = 0, niedrigster = 0;
    for (const TUmsatzMonat &m : m_dm.UmsatzEntwicklung) {
        // The category axis counts its places from 0, so month 1 lies at 0 and month 12 at 11.
        vorjahr->append(m.ID - 1, m.REVENUE_LAST_YEAR);
        diesjahr->append(m.ID - 1, m.REVENUE_THIS_YEAR);
        // Three letters fit under their month even in the narrow column (the axis keeps only
        // distinct labels, so one letter would not do).
        monate << QLocale(QLocale::German, QLocale::Germany).standaloneMonthName(m.ID).left(3);
        hoechster = std::max({hoechster, m.REVENUE_LAST_YEAR, m.REVENUE_THIS_YEAR});
        niedrigster = std::min({niedrigster, m.REVENUE_LAST_YEAR, m.REVENUE_THIS_YEAR});
    }
    chart->addSeries(vorjahr);
    chart->addSeries(diesjahr);
    auto *x = new QBarCategoryAxis;
    x->append(monate);
    // The axis cuts a label to "…" or "⋮" by a measure of its own; these fit as they are.
    x->setTruncateLabels(false);
    QFont klein = x->labelsFont();
    // Two points smaller but not below 6: 9 becomes 7, and 7 becomes 6 instead of 5.
    klein.setPointSizeF(std::max(6.0, klein.pointSizeF() - 2));
    x->setLabelsFont(klein);
    auto *y = new QCategoryAxis;
    // Whole amounts on round steps: below 100 the axis would repeat its rounded labels ("0, 0, 1").
    // A month credit notes took below zero stays inside the chart.
    y->setRange(niedrigster * 1.1, std::max(100.0, hoechster * 1.1));
    // Has to come before the labels, as it changes both the ends of the axis and the number of
    // ticks, from which their values are worked out.
    y->applyNiceNumbers();
    // Each step labelled as the page writes its amounts ("1.000"): Qt's own labels know no grouping.
    y->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // At least two, because the step is found by dividing by one less.
    const int schritte = std::max(2, y->tickCount());
    for (int i = 0; i < schritte; ++i) {
        // With an axis from 0 to 5000 and 6 ticks, the third label (i = 2) stands at 0 + 2 * 5000
        // / 5 = 2000.
        const double wert = y->min() + i * (y->max() - y->min()) / (schritte - 1);
        y->append(format::formatFixed(wert, 0), wert);
    }
    // The top label stands centred on the top line: half of it above the plot needs room there.
    const QMargins rand = chart->margins();
    chart->setMargins(QMargins(rand.left(), QFontMetrics(y->labelsFont()).height() / 2 + 2, rand.right(), rand.bottom()));
    // A series can be attached only to an axis its chart already has, so both axes are added
    // before the loop.
    chart->addAxis(x, Qt::AlignBottom);
    chart->addAxis(y, Qt::AlignLeft);
    for (QLineSeries *s : {vorjahr, diesjahr}) {
        s->attachAxis(x);
        s->attachAxis(y);
    }
}

// Index 0 is last year and 1 this year, the order in which umsatzAnzeigen adds them. Without data
// the chart has no series and the title is empty. The index must not be negative.
QString TFR_FirmenUebersicht01::SerieTitel(int serie) const
{
    const auto s = static_cast<QChartView *>(Diagramm)->chart()->series();
    return serie < s.size() ? s[serie]->name() : QString();
}

std::vector<double> TFR_FirmenUebersicht01::SerieWerte(int serie) const
{
    std::vector<double> w;
    const auto s = static_cast<QChartView *>(Diagramm)->chart()->series();
    // The cast holds because umsatzAnzeigen adds nothing but line series.
    if (serie < s.size())
        for (const QPointF &p : static_cast<QLineSeries *>(s[serie])->points())
            w.push_back(p.y());
    return w;
}

// The one place that calls the callback; without one a click does nothing.
void TFR_FirmenUebersicht01::favoritKlick(int bereich, int status, const QDate &datum)
{
    if (m_dm.OnFavoritenClickEvent)
        m_dm.OnFavoritenClickEvent(this, bereich, status, datum);
}

// Opens the area behind a key figure. The index is checked again because it was stored in the
// button when the grid was built.
void TFR_FirmenUebersicht01::ActionUebersichtZuKennzahlAnzeigen(int zeile)
{
    if (!m_dm.OnFavoritenClickEvent || zeile < 0 || zeile >= int(m_dm.Kennzahlen.size()))
        return;
    const TKennzahl k = m_dm.Kennzahlen[size_t(zeile)];
    // Dunning figures do not open an area: they start the making of new letters, which checks a
    // right of its own.
    if (k.DATA_TYPE == iabMahnungen) {
        ActionAnstehendeMahnungenAnzeigen();
        return;
    }
    // Two different refusals: an area without an entry in areaRight is passed over silently, while
    // one that areaAllowed denies brings the message about missing rights.
    if (!areaRight(k.DATA_TYPE))
        return;
    if (!areaAllowed(k.DATA_TYPE)) {
        MeldungFehlendeRechte();
        return;
    }
    favoritKlick(k.DATA_TYPE, k.STATE, {});
}

// Works like the click on a key figure, except that the area comes from the status table by the
// row's type. A type missing there does nothing.
void TFR_FirmenUebersicht01::ActionVorgaengeZuStatusAnzeigen(int zeile)
{
    if (!m_dm.OnFavoritenClickEvent || zeile < 0 || zeile >= int(m_dm.Vorgangsstatus.size()))
        return;
    const TVorgangsstatusZeile z = m_dm.Vorgangsstatus[size_t(zeile)];
    if (const TStatusArt *a = statusKindOf(z.INSTANCE_TYPE)) {
        if (!areaAllowed(a->bereich)) {
            MeldungFehlendeRechte();
            return;
        }
        favoritKlick(a->bereich, z.STATE, {});
    }
}

// Makes new dunning letters, refreshes the key figures and then previews or prints the letters as
// chosen in the dialog. Printing runs in a separate transaction, so that the marks on the letters
// are kept or dropped together.
void TFR_FirmenUebersicht01::ActionAnstehendeMahnungenAnzeigen()
{
    if (!m_dm.OnFavoritenClickEvent)
        return;
    if (!rightGranted(QStringLiteral("xMahnungen_Neu"))) {
        MeldungFehlendeRechte();
        return;
    }
    QList<int> briefe;
    int druck = 0;
    // A count of 0 or less means no letter was made, and the page can stay as it is.
    if (!MahnungNeuAusfuehren || MahnungNeuAusfuehren(briefe, druck) <= 0)
        return;
    // Done before the output is decided, since the letters exist by now whether or not they are
    // printed.
    m_dm.Kennzahlen.clear();
    m_dm.KennzahlenAktualisieren();
    if (m_dm.IB_TransactionFirmenUebersicht->isActive())
        m_dm.IB_TransactionFirmenUebersicht->commit();
    kennzahlenAnzeigen();
    if (druck != vdoSeitenvorschau && druck != vdoDirektdruck)
        return;
    TVorschauVorgangsListe liste = mahnungsListe(m_dm, briefe);
    if (liste.isEmpty())
        return;
    OutputHooks &ausgabe = outputHooks();
    // The preview opens on the first letter and leaves the print marks untouched.
    if (druck == vdoSeitenvorschau) {
        if (ausgabe.VorgangsVorschauAnzeigen)
            ausgabe.VorgangsVorschauAnzeigen(5, liste.first().ID, false, liste);
        return;
    }
    db::FbTransaction *t = m_dm.IB_TransactionMahnungsDruck.get();
    if (!t->isActive())
        t->start();
    // Each output letter is marked printed with the letterhead and template it went out with.
    const TVorgangsdruckSperrEvent mahnungGedruckt = [t](TVorgangsArt, std::int32_t id, std::int32_t briefpapier,
                                                         std::int32_t vorlage, bool, bool) {
        // Without a valid ID there is no record to mark.
        if (id > 0)
            DatensaetzeAktualisieren(t, QStringLiteral("MOV_DUNNINGS"),
                                     QStringLiteral("LASTPRINTLAYOUTID = %1, LASTPRINTTEMPLATEID = %2, LOCKED = -1").arg(briefpapier).arg(vorlage),
                                     QStringLiteral("ID = %1").arg(id), VorgangsNummerInSperrMeldung(5));
    };
    // If no output function is installed, 255 stands in as a failure, so that the branch below
    // rolls back.
    const int r = ausgabe.AusgewaehlteVorgaengeAusgeben ? ausgabe.AusgewaehlteVorgaengeAusgeben(t, liste, eaaDrucken, 0, mahnungGedruckt) : 255;
    // Anything but 0 undoes the marks of the whole batch, including letters reported as printed
    // before the failure.
    if (r != 0) {
        t->rollback();
        return;
    }
    t->commit();
    // Reads the whole page again now that the marks are committed.
    FrameAktualisieren();
}

void TFR_FirmenUebersicht01::resizeEvent(QResizeEvent *e)
{
    QWidget::resizeEvent(e);
    FrameResize();
}

// Each calendar's eight columns (week, seven days) as wide as the widest day name needs in the font
// its day table shows now (colouring and scaling set it after construction).
void TFR_FirmenUebersicht01::kalenderGroesseSetzen()
{
    for (QCalendarWidget *k : {RzCalendar1, RzCalendar2}) {
        // Looks for the table inside the calendar; if none is found, the calendar's own font is
        // measured and no minimum width applies.
        const QTableView *tage = k->findChild<QTableView *>();
        const QFontMetrics fm(tage ? tage->font() : k->font());
        // Starts with the width of a two-digit number, so the column also holds week and day
        // numbers when the day names are narrower.
        int spalte = fm.horizontalAdvance(QStringLiteral("00"));
        for (int d = 1; d <= 7; ++d)
            spalte = std::max(spalte, fm.horizontalAdvance(k->locale().dayName(d, QLocale::ShortFormat)));
        // No column gets narrower than its header allows, or the Sunday column is cut off.
        spalte = std::max(spalte + 4, tage ? tage->horizontalHeader()->minimumSectionSize() : 0);
        // If the widest name needs 20 pixels, the column gets 24; a header minimum of 30 raises
        // that to 30, and the calendar becomes 8 * 30 + 4 = 244 wide.
        const QSize groesse(8 * spalte + 4, k->sizeHint().height());
        // Setting a size that is already right is avoided, as this runs at each resize of the
        // page.
        if (k->size() != groesse)
            k->setFixedSize(groesse);
    }
    // The calendars are placed by hand, so their row has no layout to report a height and would
    // otherwise be squeezed by the lists below.
    if (QWidget *zeile = RzCalendar1->parentWidget())
        zeile->setMinimumHeight(RzCalendar1->height());
}

// Sizes the calendars first, since the decision whether two fit depends on their current width.
void TFR_FirmenUebersicht01::FrameResize()
{
    kalenderGroesseSetzen();
    // The area under the title; its layout may not have run yet.
    const int w = width(), h = std::max(0, height() - LabelTitel->sizeHint().height());
    // For a width of 1280: 640 / 1.444 gives 443 on the left, then (1280 - 443) / 2 = 418 in the
    // middle. The right panel takes the remaining 419, so rounding leaves no gap.
    const int links = int((w / 2) / 1.444);
    const int mitte = (w - links) / 2;
    RzPanelLinks->setGeometry(0, 0, links, h);
    RzPanelRechts->setGeometry(links, 0, mitte, h);
    RzPanelGanzRechts->setGeometry(links + mitte, 0, w - links - mitte, h);
    const int kopf = links - 8;
    const int kw = RzCalendar1->width();
    // With a left panel of 443, kopf is 435 and x is 210 - kw, so both calendars fit up to a width
    // of 209 each.
    const int x = (kopf - 2 * kw - 15) / 2;
    if (x <= 0) {
        // Hiding the second calendar also affects paging and marks, which then follow the first
        // one alone.
        RzCalendar2->hide();
        RzCalendar1->move(std::max(0, (kopf - kw) / 2), 0);
    } else {
        RzCalendar1->move(x, 0);
        RzCalendar2->move(x + kw + 5, 0);
        RzCalendar2->show();
    }
}

// ---- entries

namespace {
// Created on first use and kept until FirmenUebersichtFreigeben. The frame holds a reference to
// this object, so it has to outlive the frame.
std::unique_ptr<TFR_FirmenUebersichtDM> &dmSlot()
{
    static std::unique_ptr<TFR_FirmenUebersichtDM> d;
    return d;
}
// A QPointer because a panel deletes its children: if the frame goes that way, the pointer becomes
// null and the next display makes a new one.
QPointer<TFR_FirmenUebersicht01> &frameSlot()
{
    static QPointer<TFR_FirmenUebersicht01> f;
    return f;
}
} // namespace

TFR_FirmenUebersichtDM *FirmenUebersichtDM() { return dmSlot().get(); }

// Reuses the frame if it still exists and refreshes it; a new one is already filled by its
// constructor. The transaction passed in is not used.
TFR_FirmenUebersicht01 *FirmenUebersichtAnzeigen(db::FbTransaction *, QWidget *panel)
{
    if (!dmSlot())
        dmSlot() = std::make_unique<TFR_FirmenUebersichtDM>();
    TFR_FirmenUebersicht01 *f = frameSlot();
    if (f) {
        f->setParent(panel);
        f->FrameAktualisieren();
    } else {
        f = new TFR_FirmenUebersicht01(*dmSlot(), panel);
        frameSlot() = f;
    }
    // A panel without a layout does not size its children, so the frame is given the panel's area
    // once here.
    if (panel && panel->layout())
        panel->layout()->addWidget(f);
    else if (panel)
        f->setGeometry(panel->rect());
    // Needed for the reused frame too, because setParent hides a widget.
    f->show();
    return f;
}

// Takes the frame out of its panel without deleting it. Without a parent it survives the panel and
// can be shown in another one.
void FirmenUebersichtSchliessen()
{
    if (TFR_FirmenUebersicht01 *f = frameSlot()) {
        f->hide();
        f->setParent(nullptr);
    }
}

// The frame is deleted before the data module it refers to. Deleting is harmless if there is no
// frame, as the pointer is null then, and a later display starts again from nothing.
void FirmenUebersichtFreigeben()
{
    FirmenUebersichtSchliessen();
    delete frameSlot().data();
    frameSlot() = nullptr;
    dmSlot().reset();
}

} // namespace ferolt::startpage
