/*
 * Builds the widgets of a document's head pages and the bar of totals, and moves data between them
 * and the head's data set. HeadPager wraps its pages in scroll areas and holds a page back until
 * its tab is current. SummaryBar reads the totals afresh at each aktualisieren, at once or through
 * a restartable 500 ms timer. TextsPage loads four rich texts with binden, writes changed ones
 * back from textChanged until loesen, and gets its toolbars from a controller that may be
 * registered before or after binding. The m_zeigt flag there separates the page's own loading from
 * the user's typing.
 */
#include "FrameParts.h"
#include "FrameBinding.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "platform/db/DataSet.h"
#include "platform/memtable/MemTable.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DecimalSpinBox.h"
#include "platform/ui/PickListWidgets.h"
#include "platform/ui/WindowSize.h"
#include "reporting/richtext/uFO_RichViewControllerDM.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"
#include "platform/format/NumberFormat.h"

#include <QStandardItemModel>
#include <QDoubleSpinBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextEdit>
#include <QStyleOptionTab>
#include <QStylePainter>
#include <QScrollArea>
#include <QTabBar>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::documenteditors {

namespace {

// Callers pass a column name as the object name, but aktualisieren names its columns itself, so
// the name here binds nothing. The label starts without text and gets its figure at the first
// aktualisieren.
QLabel *wert(QWidget *parent, const char *name)
{
    auto *l = new QLabel(parent);
    l->setObjectName(QString::fromLatin1(name));
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

// A missing data set or column reads as 0, so the label shows a zero with the asked number of
// decimals instead of staying blank or failing.
QString betrag(db::DataSet *k, const char *feld, int stellen = 2)
{
    db::Field *f = k ? k->findField(QString::fromLatin1(feld)) : nullptr;
    return ferolt::format::formatFixed(f ? f->asDouble() : 0.0, stellen);
}

// The bare number behind betrag with the same fallback to 0, used for the comparisons that show
// and colour panels and for amounts that have a format of their own.
double zahl(db::DataSet *k, const char *feld)
{
    db::Field *f = k ? k->findField(QString::fromLatin1(feld)) : nullptr;
    return f ? f->asDouble() : 0.0;
}

// Tabs on the left whose captions read across.
class QuerTabBar : public QTabBar
{
public:
    using QTabBar::QTabBar;

protected:
    // For tabs on the left Qt gives a hint turned on its side: its height is the length of the
    // caption plus padding, its width the thickness of one line. The result swaps the two back for
    // captions that read across.
    QSize tabSizeHint(int index) const override
    {
        const QSize s = QTabBar::tabSizeHint(index);
        // The column is as wide as a count of remarks makes it: one coming or going with the
        // contact would move every field of the page under the mouse.
        const int rand = s.height() - fontMetrics().horizontalAdvance(tabText(index));
        // The empty note counts 0, so the text measured is "Anmerkungen (99)". Every tab asks for
        // at least this width, whichever caption it has itself.
        const int mitAnzahl = fontMetrics().horizontalAdvance(RemarksPage::Beschriftung(QString(), 99)) + rand;
        // A hint 30 wide and 90 high, with 130 measured for the counted caption, gives a tab 130
        // wide and max(15, 48) = 48 high. The 48 leaves room for a caption that wraps.
        return {std::max({s.height(), 110, mitAnzahl}), std::max(s.width() / 2, 48)};
    }
    // Shape and caption are drawn in two steps, because the style would turn the text of a
    // left-hand tab by 90 degrees. The wrapping also needs drawText, as the style draws a tab's
    // caption on one line.
    void paintEvent(QPaintEvent *) override
    {
        QStylePainter p(this);
        for (int i = 0; i < count(); ++i) {
            QStyleOptionTab o;
            initStyleOption(&o, i);
            const QString text = o.text;
            o.text.clear();
            // The shape is set to a top tab in the option alone, so the style paints it upright;
            // the tab bar itself still lays its tabs out on the left.
            o.shape = QTabBar::RoundedNorth;
            p.drawControl(QStyle::CE_TabBarTabShape, o);
            // A colour set for the single tab wins, even on a disabled one. Without it the palette
            // decides: normal text colour when enabled, the paler Mid when not.
            p.setPen(tabTextColor(i).isValid() ? tabTextColor(i) : palette().color(isTabEnabled(i) ? QPalette::WindowText : QPalette::Mid));
            p.drawText(o.rect.adjusted(4, 2, -4, -2), Qt::AlignCenter | Qt::TextWordWrap, text);
        }
    }
};

} // namespace

HeadPager::HeadPager(QWidget *parent) : QTabWidget(parent)
{
    // Qt wants its tab bar replaced before the first tab is added, so this stays at the start of
    // the constructor.
    setTabBar(new QuerTabBar(this));
    setTabPosition(QTabWidget::West);
    connect(this, &QTabWidget::currentChanged, this, [this] { gezeigteSeitePlatzieren(); });
}

// The first tab of an empty pager becomes current as it is added, so its page goes straight into
// the scroll area. Pages added after it wait until currentChanged or showEvent places them.
int HeadPager::addTab(QWidget *page, const QString &label)
{
    const int i = addTab(label);
    // The page shown now is placed at once; another waits, hidden, a child of the pager.
    if (currentIndex() == i) {
        setPage(i, page);
        return i;
    }
    // Taking the page in as a child gives it an owner while it waits. It must be hidden too, or it
    // would appear on top of the pager as soon as the pager is shown.
    if (page->parentWidget() != this)
        page->setParent(this);
    page->hide();
    // The cast holds because addTab(label) has just made this scroll area. The base class's widget
    // is named on purpose: the pager's own would look for the page inside the area.
    static_cast<ferolt::ui::PageScrollArea *>(QTabWidget::widget(i))->setPageToCome(page);
    return i;
}

// A page still waiting in the current tab is placed before the base class handles the event, so
// the pager does not come up with an empty area.
void HeadPager::showEvent(QShowEvent *event)
{
    gezeigteSeitePlatzieren();
    QTabWidget::showEvent(event);
}

// Does nothing for a pager without tabs, for a tab that is not a PageScrollArea and for one with
// no page waiting. setPage clears the waiting page, so calling this again is harmless.
void HeadPager::gezeigteSeitePlatzieren()
{
    if (auto *rahmen = qobject_cast<ferolt::ui::PageScrollArea *>(QTabWidget::widget(currentIndex())))
        if (QWidget *seite = rahmen->pageToCome())
            setPage(currentIndex(), seite);
}

int HeadPager::addTab(const QString &label, QSize pageHint)
{
    // Its hint is the page's whole size, so the editor opens at a size that shows the page.
    auto *rahmen = new ferolt::ui::PageScrollArea(this);
    // widget() recognises the pager's own scroll areas by this name, so the two strings must stay
    // equal.
    rahmen->setObjectName(QStringLiteral("HeadPagerRahmen"));
    rahmen->setFrameShape(QFrame::NoFrame);
    rahmen->setWidgetResizable(true);
    rahmen->setHintWithoutPage(pageHint);
    return QTabWidget::addTab(rahmen, label);
}

// Ignores an index without such a scroll area and a tab that already has its page. The second
// check matters because QScrollArea::setWidget deletes the widget it held before; a page refused
// here stays with the caller.
void HeadPager::setPage(int index, QWidget *page)
{
    auto *rahmen = qobject_cast<ferolt::ui::PageScrollArea *>(QTabWidget::widget(index));
    if (!rahmen || rahmen->widget())
        return;
    rahmen->setPageToCome(nullptr);
    // The area fits the page to itself when shown; sizing it to its hint now lays it out for nothing.
    if (!page->testAttribute(Qt::WA_Resized))
        page->resize(page->size());
    // The scroll area takes ownership, moves the page into its viewport and shows it, which undoes
    // the hide from addTab.
    rahmen->setWidget(page);
}

// Gives the page, placed or still waiting, instead of the scroll area around it, and null while a
// tab has neither. Tabs added through the base class come back unchanged, even a PageScrollArea,
// since it lacks the name. The base method is not virtual: a call through a QTabWidget pointer
// gets the scroll area.
QWidget *HeadPager::widget(int index) const
{
    QWidget *w = QTabWidget::widget(index);
    auto *rahmen = qobject_cast<ferolt::ui::PageScrollArea *>(w);
    if (!rahmen || rahmen->objectName() != QLatin1String("HeadPagerRahmen"))
        return w;
    return rahmen->widget() ? rahmen->widget() : rahmen->pageToCome();
}

int HeadPager::indexOf(const QWidget *page) const
{
    if (!page)
        return -1; // not the tab of a page not made yet
    // Both the page and the scroll area around it are accepted, so code that got its widget from
    // the base class finds the same tab.
    for (int i = 0; i < count(); ++i)
        if (widget(i) == page || QTabWidget::widget(i) == page)
            return i;
    return -1;
}

// The base version knows just the scroll areas and would not find a page inside one. A page that
// is not in the pager leaves the current tab as it is.
void HeadPager::setCurrentWidget(QWidget *page)
{
    if (const int i = indexOf(page); i >= 0)
        setCurrentIndex(i);
}

SummaryBar::SummaryBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RzPanelZusammenfassung"));
    auto *zeile = new QHBoxLayout(this);
    zeile->setContentsMargins(4, 2, 4, 2);
    RzLabelLegende = new QLabel(QStringLiteral("<a href=\"#\">Legende...</a>"), this);
    RzLabelLegende->setObjectName(QStringLiteral("RzLabelLegende"));
    zeile->addWidget(RzLabelLegende);
    zeile->addStretch(1);
    auto panel = [&](const char *name) {
        auto *p = new QWidget(this);
        p->setObjectName(QString::fromLatin1(name));
        auto *l = new QHBoxLayout(p);
        l->setContentsMargins(8, 0, 8, 0);
        zeile->addWidget(p);
        return p;
    };
    auto text = [](QWidget *p, const QString &t) {
        auto *l = new QLabel(t, p);
        p->layout()->addWidget(l);
        return l;
    };
    // Adding a label to the panel's layout also makes it a child of the panel. That is why the
    // labels can be created on the bar and still hide together with their panel.
    auto dazu = [](QWidget *p, QLabel *l) { p->layout()->addWidget(l); return l; };
    RzPanelGesamtgewicht = panel("RzPanelGesamtgewicht");
    text(RzPanelGesamtgewicht, QStringLiteral("Nettogewicht:"));
    GewichtNetto = dazu(RzPanelGesamtgewicht, wert(this, "WEIGHT_NET"));
    text(RzPanelGesamtgewicht, QStringLiteral("Bruttogewicht:"));
    GewichtBrutto = dazu(RzPanelGesamtgewicht, wert(this, "WEIGHT_GROSS"));
    RzPanelRohertrag = panel("RzPanelRohertrag");
    RohertragBeschriftung = text(RzPanelRohertrag, QStringLiteral("Rohertrag:"));
    Rohertrag = dazu(RzPanelRohertrag, wert(this, "GROSSPROFIT_LC"));
    RohertragGleich = text(RzPanelRohertrag, QStringLiteral("="));
    RohertragFW = dazu(RzPanelRohertrag, wert(this, "GROSSPROFIT_FC"));
    RzPanelGesamtbetrag = panel("RzPanelGesamtbetrag");
    text(RzPanelGesamtbetrag, QStringLiteral("Nettobetrag:"));
    Nettobetrag = dazu(RzPanelGesamtbetrag, wert(this, "TOTALNET_LC"));
    NettoGleich = text(RzPanelGesamtbetrag, QStringLiteral("="));
    NettobetragFW = dazu(RzPanelGesamtbetrag, wert(this, "TOTALNET_FC"));
    text(RzPanelGesamtbetrag, QStringLiteral("Bruttobetrag:"));
    Bruttobetrag = dazu(RzPanelGesamtbetrag, wert(this, "TOTALGROSS_REDUCED_LC"));
    BruttoGleich = text(RzPanelGesamtbetrag, QStringLiteral("="));
    BruttobetragFW = dazu(RzPanelGesamtbetrag, wert(this, "TOTALGROSS_REDUCED_FC"));
    Hinweis = new ferolt::ui::BalloonHint(this);
    BalloonHintHinweisEinrichten(*Hinweis);
    TimerGesamtWertLabelsAnzeige = new QTimer(this);
    TimerGesamtWertLabelsAnzeige->setObjectName(QStringLiteral("TimerGesamtWertLabelsAnzeige"));
    TimerGesamtWertLabelsAnzeige->setSingleShot(true);
    TimerGesamtWertLabelsAnzeige->setInterval(500);
    // The callback stays stored after it has run. The check covers a timer started before
    // spaeterAktualisieren has set one.
    connect(TimerGesamtWertLabelsAnzeige, &QTimer::timeout, this, [this] {
        if (m_danach)
            m_danach();
    });
}

void SummaryBar::aktualisieren(db::DataSet *k, bool fremd, bool WarnungZeigen)
{
    // A balloon from the previous state goes first; it comes back below if the profit is still
    // negative and the caller wants the warning.
    Hinweis->hideBalloon();
    for (QLabel *l : {NettoGleich, NettobetragFW, BruttoGleich, BruttobetragFW, RohertragGleich, RohertragFW})
        l->setVisible(fremd);
    // The totals read in the format of rounded amounts of their currency, so each names it:
    // 300,00 € (= 330,00 $ in a foreign currency).
    QString eigen, fremdFormat;
    if (const TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->GrundEinstellungen())
        eigen = g->glKonfiguration->GrundEinstellungen()->AnzeigeFormatGesamtBetraege;
    // The own currency's format is the fallback when the document is in a foreign currency but the
    // lookup lists or the CURRENCY column are missing.
    fremdFormat = eigen;
    if (fremd)
        if (const ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current())
            if (db::Field *w = k ? k->findField(QStringLiteral("CURRENCY")) : nullptr)
                fremdFormat = l->ksdWaehrungen.wrgHoleEintrag(w->asInteger()).wrAnzeigeFormatGerundeteBetraege;
    // With an empty format the amount is written with two decimals, so totals stay readable before
    // the configuration is loaded.
    auto imFormat = [k](const char *feld, const QString &format) {
        return format.isEmpty() ? betrag(k, feld) : ferolt::format::formatFloat(format, zahl(k, feld));
    };
    Nettobetrag->setText(imFormat("TOTALNET_LC", eigen));
    NettobetragFW->setText(imFormat("TOTALNET_FC", fremdFormat));
    Bruttobetrag->setText(imFormat("TOTALGROSS_REDUCED_LC", eigen));
    BruttobetragFW->setText(imFormat("TOTALGROSS_REDUCED_FC", fremdFormat));
    // On a one-line document the profit and the price give away the purchase price the product
    // editor hides: no figure and no warning of a negative one without the right to see prices.
    const bool rohertragEinsehen = ProduktpreiseEinsehen();
    Rohertrag->setText(rohertragEinsehen ? imFormat("GROSSPROFIT_LC", eigen) : QString());
    RohertragFW->setText(rohertragEinsehen ? imFormat("GROSSPROFIT_FC", fremdFormat) : QString());
    GewichtNetto->setText(betrag(k, "WEIGHT_NET", 3));
    GewichtBrutto->setText(betrag(k, "WEIGHT_GROSS", 3));

    // Without the right to see prices the profit counts as 0 here. That one value then hides the
    // panel, keeps the labels from turning red and suppresses the balloon.
    const double rohertrag = rohertragEinsehen ? zahl(k, "GROSSPROFIT_LC") : 0.0;
    // Exactly 0 hides the panel, while -12.50 shows it in red. A loss therefore stays visible even
    // when WarnungZeigen is false and no balloon appears.
    RzPanelRohertrag->setVisible(rohertrag != 0);
    const QString farbe = rohertrag < 0 ? QStringLiteral("color: red;") : QString();
    for (QLabel *l : {RohertragBeschriftung, Rohertrag, RohertragGleich, RohertragFW})
        l->setStyleSheet(farbe);
    if (rohertrag < 0 && WarnungZeigen && isVisible()) {
        // The placeholder becomes a line break for display. The balloon's duration is reckoned
        // from the length of the text before that replacement.
        const QString roh = QStringLiteral("Achtung, aktuelle Preise führen %szu einem negativen Rohertrag!");
        Hinweis->showAt(RohertragBeschriftung, QString(roh).replace(QLatin1String("%s"), QStringLiteral("\n")),
                        BalloonHintAnzeigeDauer(int(roh.size())));
    }
    // One positive weight is enough to show both. A missing data set gives 0 for each and hides
    // the panel.
    RzPanelGesamtgewicht->setVisible(zahl(k, "WEIGHT_NET") > 0 || zahl(k, "WEIGHT_GROSS") > 0);
    if (refreshWarnings)
        refreshWarnings(false);
}

// The panel, its timer and the event filter are made once, at the first list that is not empty;
// later calls just exchange the labels. An empty list after that leaves an empty panel.
void SummaryBar::LegendeSetzen(const QStringList &Arten)
{
    // A kind without kinds of positions (the dunning letter) has nothing to explain.
    if (Arten.isEmpty() && !RzPanelLegende)
        return;
    if (!RzPanelLegende) {
        // A panel of its own above the bar, so that the bar's one line does not clip it.
        RzPanelLegende = new QFrame(this, Qt::ToolTip);
        RzPanelLegende->setObjectName(QStringLiteral("RzPanelLegende"));
        RzPanelLegende->setFrameShape(QFrame::Box);
        new QVBoxLayout(RzPanelLegende);
        // The half second's wait does not stop the window, as a blocking wait would.
        m_legendeWarten = new QTimer(this);
        m_legendeWarten->setSingleShot(true);
        m_legendeWarten->setInterval(500);
        connect(m_legendeWarten, &QTimer::timeout, this, [this] {
            // Placed once shown and sized, its frame ending where the link begins: before it is
            // shown a window has no frame yet, and a panel placed by its inner height covered the link.
            RzPanelLegende->show();
            RzPanelLegende->adjustSize();
            RzPanelLegende->move(RzLabelLegende->mapToGlobal(QPoint(0, -RzPanelLegende->frameGeometry().height())));
        });
        // The link's enter and leave events reach eventFilter from here on. Installed along with
        // the panel, so the filter has something to show.
        RzLabelLegende->installEventFilter(this);
    }
    // Deleted at once and not with deleteLater, so the old labels have left the layout before the
    // new ones are added.
    for (QLabel *l : RzPanelLegende->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        delete l;
    for (const QString &art : Arten)
        RzPanelLegende->layout()->addWidget(new QLabel(art, RzPanelLegende));
}

bool SummaryBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == RzLabelLegende && RzPanelLegende) {
        if (event->type() == QEvent::Enter) {
            // The pointer has to rest on the link for the whole 500 ms: leaving earlier stops the
            // timer and the panel does not appear.
            m_legendeWarten->start();
        } else if (event->type() == QEvent::Leave) {
            m_legendeWarten->stop();
            RzPanelLegende->hide();
        }
    }
    // The event is passed on and not swallowed, so the link still reacts to the pointer and to
    // clicks as usual.
    return QWidget::eventFilter(watched, event);
}

// Starting a running timer begins its 500 ms anew. Several calls in quick succession thus end in
// one call of the last callback handed over, and the earlier ones are dropped.
void SummaryBar::spaeterAktualisieren(std::function<void()> Danach)
{
    m_danach = std::move(Danach);
    TimerGesamtWertLabelsAnzeige->start();
}

RemarksPage::RemarksPage(const QString &Beschriftung, QWidget *parent, const QString &KontaktBeschriftung) : QWidget(parent)
{
    auto *l = new QHBoxLayout(this);
    // Both columns get stretch 1 and so share the width equally, each with its caption above the
    // text box.
    auto spalte = [&](const QString &titel) {
        auto *s = new QVBoxLayout;
        s->addWidget(new QLabel(titel, this));
        l->addLayout(s, 1);
        return s;
    };
    cxDBMemoAnmerkungen = new QPlainTextEdit(this);
    cxDBMemoAnmerkungen->setObjectName(QStringLiteral("cxDBMemoAnmerkungen"));
    spalte(Beschriftung)->addWidget(cxDBMemoAnmerkungen);
    AnmerkungenKontaktUndProdukte = new QPlainTextEdit(this);
    AnmerkungenKontaktUndProdukte->setObjectName(QStringLiteral("cxGridDBCardViewAnmerkungenKontaktUndProdukte"));
    AnmerkungenKontaktUndProdukte->setReadOnly(true);
    spalte(KontaktBeschriftung)->addWidget(AnmerkungenKontaktUndProdukte);
}

// Each remark becomes its label, a line break and its notes, with a blank line between two
// remarks. A missing or closed table empties the box. The loop moves the table's own cursor and
// leaves it at the end.
void RemarksPage::zeigen(memtable::MemTable *t)
{
    QStringList karten;
    if (t && t->isOpen())
        for (t->first(); !t->eof(); t->next())
            karten << t->field(QStringLiteral("LABEL")).asString() + QLatin1Char('\n') + t->field(QStringLiteral("NOTES")).asString();
    AnmerkungenKontaktUndProdukte->setPlainText(karten.join(QStringLiteral("\n\n")));
}

// The document's own note counts as one remark unless it is blank: a note "x" with 2 remarks gives
// "Anmerkungen (3)", a note of spaces with 2 gives "Anmerkungen (2)". Static, so the tab bar can
// measure the caption without a page.
QString RemarksPage::Beschriftung(const QString &Notiz, int AnzahlAnmerkungen)
{
    const int n = (Notiz.trimmed().isEmpty() ? 0 : 1) + AnzahlAnmerkungen;
    return n > 0 ? QStringLiteral("Anmerkungen (%1)").arg(n) : QStringLiteral("Anmerkungen");
}

IndividualFieldsPage::IndividualFieldsPage(QWidget *parent) : QWidget(parent)
{
    auto *aussen = new QVBoxLayout(this);
    auto *gitter = new QGridLayout;
    aussen->addLayout(gitter);
    // Four columns of five: 01-05 in the first, 06-10 in the second and so on.
    for (int i = 0; i < 20; ++i) {
        // Padded to two digits, so i = 6 gives "07". The object names of caption and edit both end
        // in it.
        const QString nr = QStringLiteral("%1").arg(i + 1, 2, 10, QLatin1Char('0'));
        Labels[i] = new QLabel(QStringLiteral("Individuelles Feld %1:").arg(nr), this);
        Labels[i]->setObjectName(QStringLiteral("RzLabelIndividuellesFeld") + nr);
        auto *e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("cxDBTextEditIndividuellesFeld") + nr);
        Edits[i] = e;
        // The caption names the field in messages too.
        Labels[i]->setBuddy(e);
        // Each field takes two grid rows, caption above edit. Field 07 (i = 6) lands in column 1,
        // place 1, and so in rows 2 and 3.
        const int spalte = i / 5, zeile = i % 5;
        gitter->addWidget(Labels[i], zeile * 2, spalte);
        gitter->addWidget(e, zeile * 2 + 1, spalte);
    }
    aussen->addStretch(1);
    RzURLLabelIndividuelleFelderVerwalten = new QLabel(QStringLiteral("<a href=\"#\">Individuelle Felder verwalten...</a>"), this);
    RzURLLabelIndividuelleFelderVerwalten->setObjectName(QStringLiteral("RzURLLabelIndividuelleFelderVerwalten"));
    aussen->addWidget(RzURLLabelIndividuelleFelderVerwalten, 0, Qt::AlignRight);
}

// Feld is asked with numbers from 1, while the arrays count from 0. Anzahl above 20 is cut to the
// edits that exist, and 0 or less changes nothing.
void IndividualFieldsPage::setzen(int Anzahl, const std::function<std::pair<QString, bool>(int)> &Feld)
{
    for (int n = 1; n <= std::min(Anzahl, 20); ++n) {
        const auto [beschriftung, aktiv] = Feld(n);
        Labels[n - 1]->setText(beschriftung + QLatin1Char(':'));
        Labels[n - 1]->setEnabled(aktiv);
        Edits[n - 1]->setEnabled(aktiv);
    }
}

namespace {
// The order must match the editors and tabs of TextsPage, as one index serves them all. The
// two-digit language slot is appended to make the column name.
const char *const TextSpalten[4] = {"LEADIN_TEXT_L", "LEADOUT_TEXT_L", "PAYMENT_CONDITION_TEXT_L", "DELIVERY_CONDITION_TEXT_L"};
}

TextsPage::TextsPage(QWidget *parent) : QWidget(parent)
{
    auto *l = new QVBoxLayout(this);
    RzPageControlTextbausteine = new QTabWidget(this);
    RzPageControlTextbausteine->setObjectName(QStringLiteral("RzPageControlTextbausteine"));
    const char *namen[4] = {"DBRichViewEditEinleitungstext", "DBRichViewEditSchlusstext", "DBRichViewEditZahlungskondition",
                            "DBRichViewEditLieferkondition"};
    const char *titel[4] = {"Einleitungstext", "Schlusstext", "Zahlungskondition", "Lieferkondition"};
    const char *leisten[4] = {"RzToolbarRichViewEditEinleitungstext", "RzToolbarRichViewEditSchlusstext",
                              "RzToolbarRichViewEditZahlungskondition", "RzToolbarRichViewEditLieferkondition"};
    for (int i = 0; i < 4; ++i) {
        auto *seite = new QWidget(this);
        auto *sl = new QVBoxLayout(seite);
        sl->setContentsMargins(0, 0, 0, 0);
        sl->setSpacing(0);
        Werkzeugleisten[i] = new QToolBar(seite);
        Werkzeugleisten[i]->setObjectName(QString::fromLatin1(leisten[i]));
        sl->addWidget(Werkzeugleisten[i]);
        Editoren[i] = new QTextEdit(seite);
        Editoren[i]->setObjectName(QString::fromLatin1(namen[i]));
        sl->addWidget(Editoren[i], 1);
        RzPageControlTextbausteine->addTab(seite, QString::fromLatin1(titel[i]));
        // Typing goes to the head at once, without a save step of the page. Changes made while the
        // page loads texts or fields are held off by m_zeigt, and without a bound head there is
        // nowhere to write.
        connect(Editoren[i], &QTextEdit::textChanged, this, [this, i] {
            if (!m_zeigt && m_kopf && Editoren[i]->document()->isModified())
                schreiben();
        });
    }
    l->addWidget(RzPageControlTextbausteine, 1);
    auto *optionen = new QHBoxLayout;
    RzURLLabelSchlusstextAuswahl = new QLabel(QStringLiteral("<a href=\"#\">anderen Textbaustein verwenden...</a>"), this);
    RzURLLabelSchlusstextAuswahl->setObjectName(QStringLiteral("RzURLLabelSchlusstextAuswahl"));
    optionen->addWidget(RzURLLabelSchlusstextAuswahl);
    optionen->addStretch(1);
    cxImageComboBoxTextbausteineSprache = new ferolt::ui::ImageComboBox(this);
    cxImageComboBoxTextbausteineSprache->setObjectName(QStringLiteral("cxImageComboBoxTextbausteineSprache"));
    optionen->addWidget(cxImageComboBoxTextbausteineSprache);
    l->addLayout(optionen);
    // Connected after the tabs are added and the link label exists: the first addTab already
    // changes the current tab, and linkZeigen would then use a label not yet made.
    connect(RzPageControlTextbausteine, &QTabWidget::currentChanged, this, [this] { linkZeigen(); });
}

void TextsPage::linkZeigen()
{
    // Another block replaces lead-in and closing texts only; the condition texts come with their conditions.
    RzURLLabelSchlusstextAuswahl->setVisible(m_linkErlaubt && RzPageControlTextbausteine->currentIndex() <= 1);
}

// The first controller registered stays; later calls are ignored. The page keeps its address and
// calls it again at each binden, so the controller must live as long as the page is in use.
void TextsPage::steuerungAnmelden(reporting::TFO_RichViewControllerDM &Steuerung)
{
    if (m_steuerung || m_vorgemerkt)
        return;
    m_vorgemerkt = &Steuerung;
    // Four toolbars with their font lists are a large part of a document's opening: built when
    // the page is seen.
    if (isVisible())
        werkzeugleistenAufbauen();
}

void TextsPage::showEvent(QShowEvent *event)
{
    werkzeugleistenAufbauen();
    QWidget::showEvent(event);
}

// The remembered controller is cleared before the work starts, so the toolbars are built once
// however often the page is shown.
void TextsPage::werkzeugleistenAufbauen()
{
    if (!m_vorgemerkt)
        return;
    reporting::TFO_RichViewControllerDM &Steuerung = *m_vorgemerkt;
    m_vorgemerkt = nullptr;
    m_steuerung = &Steuerung;
    for (int i = 0; i < 4; ++i) {
        const int index = Steuerung.RichViewEditToolbarRegistrieren(Editoren[i], Werkzeugleisten[i],
                                                                    {tvaVorgangskopfdaten, tvaSonstiges, tvaBenutzerdefiniert},
                                                                    reporting::RichViewEditToolBarStandardOptionen(),
                                                                    reporting::rvetbvTextbaustein);
        // Just the first index is kept; felderEinblenden reaches the other three by adding 1 to 3.
        // The editors must therefore be registered one after another, with no other registration
        // between them.
        if (i == 0)
            m_ersterIndex = index;
    }
    // Texts bound before this point were loaded without a controller, and the call in binden did
    // nothing then. Their variables are turned into fields now.
    felderEinblenden();
}

void TextsPage::felderEinblenden()
{
    if (!m_steuerung)
        return;
    // The earlier value is restored and not simply set to false, because binden calls this while
    // its own loading is still marked.
    const bool zeigte = m_zeigt;
    m_zeigt = true; // showing the fields is no change of the text
    for (int i = 0; i < 4; ++i) {
        m_steuerung->TextvariablenFelderEinblenden(m_ersterIndex + i);
        m_steuerung->SchriftAttributeAktualisieren(m_ersterIndex + i, false);
    }
    m_zeigt = zeigte;
}

void TextsPage::binden(db::DataSet *Kopf, int Sprache)
{
    m_kopf = Kopf;
    // A slot outside 1 to 10 falls back to 1, so 0 and 12 both show the first language.
    m_sprache = Sprache < 1 || Sprache > 10 ? 1 : Sprache;
    // Clearing and filling the documents sends textChanged. Without this flag the handler could
    // write to the head while its texts are still being loaded.
    m_zeigt = true;
    for (int i = 0; i < 4; ++i) {
        QTextDocument *d = Editoren[i]->document();
        // Slot 3 turns "LEADIN_TEXT_L" into "LEADIN_TEXT_L03". A head without that column leaves
        // the editor empty.
        db::Field *f = Kopf ? Kopf->findField(QStringLiteral("%1%2").arg(QString::fromLatin1(TextSpalten[i])).arg(m_sprache, 2, 10, QLatin1Char('0'))) : nullptr;
        // Cleared even when the column is null, or the text of the document shown before would
        // remain.
        d->clear();
        if (f && !f->isNull())
            richtext::fromBytes(f->value().toByteArray(), *d);
        // The loaded state counts as unchanged, so schreiben passes over texts the user has not
        // touched.
        d->setModified(false);
    }
    // The condition texts are editable only while the document has that condition.
    const auto bedingung = [Kopf](const char *spalte) {
        const db::Field *f = Kopf ? Kopf->findField(QLatin1String(spalte)) : nullptr;
        return f && f->asInteger() > 0;
    };
    RzPageControlTextbausteine->setTabEnabled(2, bedingung("PAYMENT_CONDITIONID"));
    RzPageControlTextbausteine->setTabEnabled(3, bedingung("DELIVERY_CONDITIONID"));
    if (!RzPageControlTextbausteine->isTabEnabled(RzPageControlTextbausteine->currentIndex()))
        RzPageControlTextbausteine->setCurrentIndex(0);
    // Called after all four texts are in place and before m_zeigt is released, so inserting the
    // fields is not taken for typing.
    felderEinblenden();
    m_zeigt = false;
}

// The editors keep their text, but typing no longer reaches the head. To be called before the data
// set goes away, since the page holds its bare address.
void TextsPage::loesen() { m_kopf = nullptr; }

// Runs from textChanged and can be called directly as well. It writes to the columns of the slot
// last bound, so after a change of language binden has to come first.
void TextsPage::schreiben()
{
    // The first editor stands for all four, since setReadOnly switches them together.
    if (!m_kopf || Editoren[0]->isReadOnly())
        return;
    for (int i = 0; i < 4; ++i) {
        QTextDocument *d = Editoren[i]->document();
        // A kind without the column (credit notes: no delivery condition) has nothing to write.
        db::Field *f = m_kopf->findField(QStringLiteral("%1%2").arg(QString::fromLatin1(TextSpalten[i])).arg(m_sprache, 2, 10, QLatin1Char('0')));
        if (!d->isModified() || !f)
            continue;
        // The head goes into editing at the first text that really differs, so a call without
        // changes leaves the record alone.
        if (!m_kopf->isEditing())
            m_kopf->edit();
        // An emptied text is stored as null and not as an empty rich text document, which fits
        // binden, where null loads as an empty editor.
        if (d->isEmpty())
            f->clear();
        else
            f->setValue(richtext::toBytes(*d));
        // The text now equals the column, so the next call writes only what has been changed
        // since.
        d->setModified(false);
    }
}

// Besides locking the editors this stops schreiben, which checks the first one, and takes away the
// link to other text blocks. Toolbars and language choice are locked along with them.
void TextsPage::setReadOnly(bool on)
{
    for (QTextEdit *e : Editoren) {
        e->setReadOnly(on);
        e->setEnabled(!on);
    }
    for (QToolBar *t : Werkzeugleisten)
        t->setEnabled(!on);
    cxImageComboBoxTextbausteineSprache->setEnabled(!on);
    m_linkErlaubt = !on;
    linkZeigen();
}

CurrencyPriceModeBar::CurrencyPriceModeBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("RzPanelPositionsfunktionen"));
    auto *l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    auto *rabatt = new QWidget(this);
    rabatt->setObjectName(QStringLiteral("RzPanelGesamtrabatt"));
    auto *rl = new QHBoxLayout(rabatt);
    rl->setContentsMargins(4, 0, 4, 0);
    rl->addWidget(new QLabel(QStringLiteral("Gesamtrabatt:"), rabatt));
    cxDBCurrencyEditRabatt = new ferolt::ui::DecimalSpinBox(rabatt);
    cxDBCurrencyEditRabatt->setObjectName(QStringLiteral("cxDBCurrencyEditRabatt"));
    cxDBCurrencyEditRabatt->setRange(-1000, 1000); // clamped by the head rule, not by the box
    cxDBCurrencyEditRabatt->setSuffix(QStringLiteral(" %"));
    rl->addWidget(cxDBCurrencyEditRabatt);
    l->addWidget(rabatt);
    RzPanelPreisart = new QWidget(this);
    RzPanelPreisart->setObjectName(QStringLiteral("RzPanelPreisart"));
    auto *pl = new QHBoxLayout(RzPanelPreisart);
    pl->setContentsMargins(4, 0, 4, 0);
    pl->addWidget(new QLabel(QStringLiteral("Preise:"), RzPanelPreisart));
    cxImageComboBoxBruttoNettoPreise = new ferolt::ui::ImageComboBox(RzPanelPreisart);
    cxImageComboBoxBruttoNettoPreise->setObjectName(QStringLiteral("cxImageComboBoxBruttoNettoPreise"));
    ferolt::ui::PickItemList arten;
    // The values 0 and 1 are the price kinds PreisSpalten tells apart, so the two places must
    // agree.
    arten.add(QStringLiteral("brutto"), 0);
    arten.add(QStringLiteral("netto"), 1);
    cxImageComboBoxBruttoNettoPreise->setItems(arten);
    pl->addWidget(cxImageComboBoxBruttoNettoPreise);
    l->addWidget(RzPanelPreisart);
    auto *fw = new QWidget(this);
    fw->setObjectName(QStringLiteral("RzPanelFremdwaehrung"));
    auto *fl = new QHBoxLayout(fw);
    fl->setContentsMargins(4, 0, 4, 0);
    fl->addWidget(new QLabel(QStringLiteral("Währung:"), fw));
    cxDBImageComboBoxWaehrungen = new ferolt::ui::ImageComboBox(fw);
    cxDBImageComboBoxWaehrungen->setObjectName(QStringLiteral("cxDBImageComboBoxWaehrungen"));
    fl->addWidget(cxDBImageComboBoxWaehrungen);
    Wechselkurs = new QLabel(fw);
    fl->addWidget(Wechselkurs);
    RzToolButtonWechselkursDesVorgangsAktualisieren = new QToolButton(fw);
    RzToolButtonWechselkursDesVorgangsAktualisieren->setObjectName(QStringLiteral("RzToolButtonWechselkursDesVorgangsAktualisieren"));
    RzToolButtonWechselkursDesVorgangsAktualisieren->setText(QStringLiteral("Kurs"));
    RzToolButtonWechselkursDesVorgangsAktualisieren->setToolTip(QStringLiteral("Wechselkurs der Vorgangswährung aktualisieren"));
    // Starts disabled; nothing in this class enables it, so the code that owns the document
    // decides when the rate can be refreshed.
    RzToolButtonWechselkursDesVorgangsAktualisieren->setEnabled(false);
    fl->addWidget(RzToolButtonWechselkursDesVorgangsAktualisieren);
    l->addWidget(fw);
    l->addStretch(1);
}

// A head that stores the own currency by its ID is shown as 0: if 5 is the base currency, 5
// becomes 0, while a foreign 7 stays 7. Without lookup lists the ID is shown as it is.
void CurrencyPriceModeBar::WaehrungZeigen(int KopfWaehrung)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const bool eigene = KopfWaehrung > 0 && l && l->ksdWaehrungen.wrgHoleEintrag(KopfWaehrung).wrBasisWaehrung;
    const int gezeigt = eigene ? 0 : KopfWaehrung;
    cxDBImageComboBoxWaehrungen->setValue(gezeigt);
    // The own currency is a choice only away from it: in a document in the own currency it would change nothing.
    const auto *liste = qobject_cast<QStandardItemModel *>(cxDBImageComboBoxWaehrungen->model());
    // Without an entry for value 0 there is no item and nothing is switched. The entry is disabled
    // and not removed, so it can still be displayed as the current choice.
    if (QStandardItem *eigen = liste ? liste->item(cxDBImageComboBoxWaehrungen->items().indexOfValue(0)) : nullptr)
        eigen->setEnabled(gezeigt != 0);
}

// Made at the first call and kept for the life of the program, so the returned reference stays
// valid. It holds each name PreisSpalten can return; a column added there belongs here too.
const QStringList &CurrencyPriceModeBar::AllePreisSpalten()
{
    static const QStringList s{QStringLiteral("PRICENET_LC"),   QStringLiteral("TOTALNET_REDUCED_LC"),
                               QStringLiteral("PRICENET_FC"),   QStringLiteral("TOTALNET_REDUCED_FC"),
                               QStringLiteral("PRICEGROSS_LC"), QStringLiteral("TOTALGROSS_REDUCED_LC"),
                               QStringLiteral("PRICEGROSS_FC"), QStringLiteral("TOTALGROSS_REDUCED_FC")};
    return s;
}

// Any currency other than 0 selects the FC columns: price kind 1 with currency 3 gives PRICENET_FC
// and TOTALNET_REDUCED_FC. The currency's ID itself does not matter here, so an own currency
// stored by its ID must be turned into 0 beforehand.
QStringList CurrencyPriceModeBar::PreisSpalten(int PreisArt, int Waehrung)
{
    const QString w = Waehrung != 0 ? QStringLiteral("FC") : QStringLiteral("LC");
    if (PreisArt == 0)
        return {QStringLiteral("PRICEGROSS_") + w, QStringLiteral("TOTALGROSS_REDUCED_") + w};
    if (PreisArt == 1)
        return {QStringLiteral("PRICENET_") + w, QStringLiteral("TOTALNET_REDUCED_") + w};
    return {};
}

} // namespace ferolt::documenteditors

namespace ferolt::documenteditors {

// Index 0 is bound to INDIVIDUAL01 and index 19 to INDIVIDUAL20. The unchecked cast relies on the
// page's constructor having filled Edits with QLineEdit objects; another widget type there would
// break it.
void IndividuelleFelderBinden(FieldBinder &b, IndividualFieldsPage &s)
{
    for (int n = 0; n < 20; ++n)
        b.lineEdit(static_cast<QLineEdit *>(s.Edits[n]), QStringLiteral("INDIVIDUAL%1").arg(n + 1, 2, 10, QLatin1Char('0')));
}

} // namespace ferolt::documenteditors
