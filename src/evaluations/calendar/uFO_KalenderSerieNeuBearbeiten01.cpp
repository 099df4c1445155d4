/*
 * Builds and runs the modal dialog that turns one calendar event into a recurring series or back
 * into a single entry. The dialog works on its own copy of the event: the constructor builds one
 * page per frequency and MusterAnzeigen fills the widgets from a pattern. On saving, done calls
 * Uebernehmen, which takes the pattern from Muster and writes rule, start and finish into the
 * copy. SerienDialogAusfuehren hands that copy back on acceptance, so a cancelled dialog leaves
 * the caller's event as it was. Button ids, page order and combo box indexes are cast straight to
 * the pattern's enums, so their order must not change.
 */
#include "uFO_KalenderSerieNeuBearbeiten01.h"
#include "uFO_KalenderEintragNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TimeEdit.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

#include <memory>

namespace ferolt::calendar {

using scheduler::DayKind;
using scheduler::Frequency;
using scheduler::RangeKind;
using scheduler::RecurrencePattern;

namespace {

// The lower bound of 1 keeps a zero out of every interval, day number and count read from these
// boxes.
QSpinBox *zahl(QWidget *parent, int bis)
{
    auto *s = new QSpinBox(parent);
    s->setRange(1, bis);
    return s;
}

// The order is fixed by positionIndex and positionAusIndex: indexes 0 to 3 are the first to the
// fourth, index 4 is the last.
QComboBox *positionen(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    for (const char *t : {"ersten", "zweiten", "dritten", "vierten", "letzten"})
        c->addItem(QString::fromUtf8(t));
    return c;
}

// The index is cast directly to DayKind: 0 to 2 are the three general kinds, 3 to 9 are Monday to
// Sunday, since Qt counts weekdays from 1 for Monday.
QComboBox *arten(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->addItems({QStringLiteral("Tag"), QStringLiteral("Wochentag"), QStringLiteral("Wochenendtag")});
    const QLocale de(QLocale::German);
    for (int d = 1; d <= 7; ++d)
        c->addItem(de.dayName(d));
    return c;
}

// The index is the month less one, so May stands at 4; MusterAnzeigen and Muster convert by that
// one.
QComboBox *monate(QWidget *parent)
{
    auto *c = new QComboBox(parent);
    const QLocale de(QLocale::German);
    for (int m = 1; m <= 12; ++m)
        c->addItem(de.monthName(m));
    return c;
}

// A negative position means the last one and goes to index 4; 1 to 4 go to 0 to 3. Position 0, a
// pattern by day number, is bounded to index 0, so the box still shows an entry.
int positionIndex(int position) { return position < 0 ? 4 : qBound(0, position - 1, 3); }
// The way back: index 2 gives position 3, index 4 gives -1.
int positionAusIndex(int index) { return index == 4 ? -1 : index + 1; }

} // namespace

TFO_KalenderSerieNeuBearbeiten01::TFO_KalenderSerieNeuBearbeiten01(const scheduler::SchedulerEvent &event, QWidget *parent)
    : FeroltForm(parent), m_event(event)
{
    setObjectName(QStringLiteral("FO_KalenderSerieNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Terminserie"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    auto *layout = new QVBoxLayout(this);

    auto *zeit = new QGroupBox(QStringLiteral("Terminzeit"), this);
    auto *zl = new QHBoxLayout(zeit);
    Beginn = new ferolt::ui::TimeEdit(zeit);
    Ende = new ferolt::ui::TimeEdit(zeit);
    zl->addWidget(new QLabel(QStringLiteral("Beginn:"), zeit));
    zl->addWidget(Beginn);
    zl->addWidget(new QLabel(QStringLiteral("Ende:"), zeit));
    zl->addWidget(Ende);
    zl->addStretch();
    layout->addWidget(zeit);

    auto *muster = new QGroupBox(QStringLiteral("Serienmuster"), this);
    auto *ml = new QHBoxLayout(muster);
    auto *arten4 = new QVBoxLayout;
    Haeufigkeit = new QButtonGroup(this);
    // The ids run from 0 in the order of the texts. They serve as Frequency values and as page
    // numbers of Seiten, so texts, enum and pages must keep the same order.
    int n = 0;
    for (const char *t : {"Täglich", "Wöchentlich", "Monatlich", "Jährlich"}) {
        auto *r = new QRadioButton(QString::fromUtf8(t), muster);
        Haeufigkeit->addButton(r, n++);
        arten4->addWidget(r);
    }
    arten4->addStretch();
    ml->addLayout(arten4);
    Seiten = new QStackedWidget(muster);
    ml->addWidget(Seiten, 1);

    auto *taeglich = new QWidget(Seiten);
    auto *tl = new QGridLayout(taeglich);
    TaeglichAlle = new QRadioButton(QStringLiteral("Alle"), taeglich);
    TaeglichIntervall = zahl(taeglich, 999);
    TaeglichWerktags = new QRadioButton(QStringLiteral("Jeden Arbeitstag"), taeglich);
    tl->addWidget(TaeglichAlle, 0, 0);
    tl->addWidget(TaeglichIntervall, 0, 1);
    tl->addWidget(new QLabel(QStringLiteral("Tag(e)"), taeglich), 0, 2);
    tl->addWidget(TaeglichWerktags, 1, 0, 1, 3);
    Seiten->addWidget(taeglich);

    auto *woechentlich = new QWidget(Seiten);
    auto *wl = new QGridLayout(woechentlich);
    WoechentlichIntervall = zahl(woechentlich, 99);
    wl->addWidget(new QLabel(QStringLiteral("Jede/Alle"), woechentlich), 0, 0);
    wl->addWidget(WoechentlichIntervall, 0, 1);
    wl->addWidget(new QLabel(QStringLiteral("Woche(n) am:"), woechentlich), 0, 2, 1, 2);
    const QLocale de(QLocale::German);
    // Box d stands for bit d of weekDays, beginning with Monday. Four boxes fit in a row: Saturday
    // (d = 5) lands in row 2, column 1.
    for (int d = 0; d < 7; ++d) {
        Wochentage[size_t(d)] = new QCheckBox(de.dayName(d + 1), woechentlich);
        wl->addWidget(Wochentage[size_t(d)], 1 + d / 4, d % 4);
    }
    Seiten->addWidget(woechentlich);

    auto *monatlich = new QWidget(Seiten);
    auto *mol = new QGridLayout(monatlich);
    MonatlichTag = new QRadioButton(QStringLiteral("Am"), monatlich);
    MonatlichTagNummer = zahl(monatlich, 31);
    auto *monatlichArt = new QRadioButton(QStringLiteral("Am"), monatlich);
    MonatlichPosition = positionen(monatlich);
    MonatlichArt = arten(monatlich);
    MonatlichIntervall = zahl(monatlich, 99);
    // The group has to get MonatlichTag first: the second button has no member of its own, and
    // MusterAnzeigen reaches it as buttons().at(1). The yearly group is built the same way.
    auto *mg = new QButtonGroup(monatlich);
    mg->addButton(MonatlichTag);
    mg->addButton(monatlichArt);
    mol->addWidget(MonatlichTag, 0, 0);
    mol->addWidget(MonatlichTagNummer, 0, 1);
    mol->addWidget(new QLabel(QStringLiteral(". Tag"), monatlich), 0, 2);
    mol->addWidget(monatlichArt, 1, 0);
    mol->addWidget(MonatlichPosition, 1, 1);
    mol->addWidget(MonatlichArt, 1, 2);
    mol->addWidget(new QLabel(QStringLiteral("jedes"), monatlich), 2, 0);
    mol->addWidget(MonatlichIntervall, 2, 1);
    mol->addWidget(new QLabel(QStringLiteral(". Monats"), monatlich), 2, 2);
    Seiten->addWidget(monatlich);

    auto *jaehrlich = new QWidget(Seiten);
    auto *jl = new QGridLayout(jaehrlich);
    JaehrlichTag = new QRadioButton(QStringLiteral("Jeden"), jaehrlich);
    JaehrlichTagNummer = zahl(jaehrlich, 31);
    JaehrlichMonat = monate(jaehrlich);
    auto *jaehrlichArt = new QRadioButton(QStringLiteral("Am"), jaehrlich);
    JaehrlichPosition = positionen(jaehrlich);
    JaehrlichArt = arten(jaehrlich);
    JaehrlichMonat2 = monate(jaehrlich);
    // The day goes up to the month's last (29 in February): "Jeden 30 Februar" made a series of
    // its first day only. The day typed comes back in a month that has it.
    auto tag = std::make_shared<std::pair<int, bool>>(1, false); // the day typed; limiting it now
    // Remembers what the user typed, not what the month's limit made of it. With 31 typed, April
    // shows 30, and a change to May brings the 31 back.
    connect(JaehrlichTagNummer, &QSpinBox::valueChanged, this, [tag](int v) {
        if (!tag->second)
            tag->first = v;
    });
    connect(JaehrlichMonat, &QComboBox::currentIndexChanged, this, [this, tag](int i) {
        // 2000 is a leap year, so February allows 29. Without a chosen month the limit is 31.
        const int letzter = i >= 0 ? QDate(2000, i + 1, 1).daysInMonth() : 31;
        // Lowering the maximum can itself emit valueChanged, so the flag must be up before
        // setMaximum; otherwise the cut day would replace the typed one.
        tag->second = true;
        JaehrlichTagNummer->setMaximum(letzter);
        JaehrlichTagNummer->setValue(std::min(tag->first, letzter));
        tag->second = false;
    });
    auto *jg = new QButtonGroup(jaehrlich);
    jg->addButton(JaehrlichTag);
    jg->addButton(jaehrlichArt);
    jl->addWidget(JaehrlichTag, 0, 0);
    jl->addWidget(JaehrlichTagNummer, 0, 1);
    jl->addWidget(JaehrlichMonat, 0, 2);
    jl->addWidget(jaehrlichArt, 1, 0);
    jl->addWidget(JaehrlichPosition, 1, 1);
    jl->addWidget(JaehrlichArt, 1, 2);
    jl->addWidget(new QLabel(QStringLiteral("im"), jaehrlich), 1, 3);
    jl->addWidget(JaehrlichMonat2, 1, 4);
    Seiten->addWidget(jaehrlich);
    layout->addWidget(muster);
    // A change of choice reports two buttons, the one going off and the one coming on; the page
    // follows the second.
    connect(Haeufigkeit, &QButtonGroup::idToggled, this, [this](int id, bool an) {
        if (an)
            Seiten->setCurrentIndex(id);
    });

    auto *dauer = new QGroupBox(QStringLiteral("Seriendauer"), this);
    auto *dl = new QGridLayout(dauer);
    SerieBeginn = new ferolt::ui::DateEdit(dauer);
    dl->addWidget(new QLabel(QStringLiteral("Beginn:"), dauer), 0, 0);
    dl->addWidget(SerieBeginn, 0, 1);
    Dauer = new QButtonGroup(this);
    auto *offen = new QRadioButton(QStringLiteral("Kein Enddatum"), dauer);
    auto *nach = new QRadioButton(QStringLiteral("Endet nach:"), dauer);
    auto *am = new QRadioButton(QStringLiteral("Endet am:"), dauer);
    // These ids are cast to RangeKind in Muster and back in MusterAnzeigen.
    Dauer->addButton(offen, 0);
    Dauer->addButton(nach, 1);
    Dauer->addButton(am, 2);
    Anzahl = zahl(dauer, 999);
    EndetAm = new ferolt::ui::DateEdit(dauer);
    dl->addWidget(offen, 0, 2);
    dl->addWidget(nach, 1, 2);
    dl->addWidget(Anzahl, 1, 3);
    dl->addWidget(new QLabel(QStringLiteral("Terminen"), dauer), 1, 4);
    dl->addWidget(am, 2, 2);
    dl->addWidget(EndetAm, 2, 3);
    layout->addWidget(dauer);

    auto *unten = new QHBoxLayout;
    SerieEntfernenKnopf = new QPushButton(QStringLiteral("Serie entfernen"), this);
    SerieEntfernenKnopf->setObjectName(QStringLiteral("cxButtonSerieEntfernen"));
    SerieEntfernenKnopf->setEnabled(m_event.isRecurring());
    unten->addWidget(SerieEntfernenKnopf);
    unten->addStretch();
    layout->addLayout(unten);
    Knoepfe = ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort);
    // Goes to the base class's done directly: the dialog's own done could ask about changes and
    // would run Uebernehmen, which makes the event a pattern again. Start and finish stay as they
    // are.
    connect(SerieEntfernenKnopf, &QPushButton::clicked, this, [this] {
        m_event.type = scheduler::EventType::Single;
        m_event.rule.clear();
        FeroltForm::done(QDialog::Accepted);
    });

    Beginn->setTime(m_event.start.time());
    Ende->setTime(m_event.finish.time());
    SerieBeginn->setDate(m_event.start.date());
    // A proposal of three months; it stands unless MusterAnzeigen finds a valid end date in the
    // pattern, so it has to be set before that call.
    EndetAm->setDate(m_event.start.date().addMonths(3));
    RecurrencePattern p;
    // A rule that cannot be read leaves the default pattern. An event without a series gets its
    // pattern from its start date, so the weekly, monthly and yearly pages propose that day.
    if (m_event.isRecurring()) {
        if (auto gelesen = RecurrencePattern::fromRule(m_event.rule))
            p = *gelesen;
    } else {
        // dayOfWeek counts from 1 for Monday: a Wednesday gives 1 << 2, which is 4.
        p.weekDays = 1 << (m_event.start.date().dayOfWeek() - 1);
        p.dayOfMonth = m_event.start.date().day();
        p.month = m_event.start.date().month();
    }
    // Has to run before the connections below, or filling the widgets would already count as a
    // change.
    MusterAnzeigen(p);
    // Any change after loading asks on the close box.
    for (QObject *o : findChildren<QObject *>()) {
        // Combo boxes report through activated, which Qt emits for a user's choice and not for
        // setCurrentIndex. Date and time fields share the base QDateTimeEdit, so the last branch
        // covers both.
        if (auto *s = qobject_cast<QSpinBox *>(o))
            connect(s, &QSpinBox::valueChanged, this, [this] { m_geaendert = true; });
        else if (auto *c = qobject_cast<QComboBox *>(o))
            connect(c, &QComboBox::activated, this, [this] { m_geaendert = true; });
        else if (auto *b = qobject_cast<QAbstractButton *>(o); b && b->isCheckable())
            connect(b, &QAbstractButton::toggled, this, [this] { m_geaendert = true; });
        else if (auto *d = qobject_cast<QDateTimeEdit *>(o))
            connect(d, &QDateTimeEdit::dateTimeChanged, this, [this] { m_geaendert = true; });
    }
}

// Fills every page, not just the one shown, so that a switch of frequency meets usable values. The
// interval goes to the page of the pattern's own frequency and the others get 1: "every 2 weeks"
// must not turn into "every 2 days".
void TFO_KalenderSerieNeuBearbeiten01::MusterAnzeigen(const RecurrencePattern &p)
{
    Haeufigkeit->button(int(p.frequency))->setChecked(true);
    Seiten->setCurrentIndex(int(p.frequency));
    TaeglichIntervall->setValue(p.frequency == Frequency::Daily ? p.interval : 1);
    (p.everyWeekday ? TaeglichWerktags : TaeglichAlle)->setChecked(true);
    WoechentlichIntervall->setValue(p.frequency == Frequency::Weekly ? p.interval : 1);
    for (int d = 0; d < 7; ++d)
        Wochentage[size_t(d)]->setChecked(p.weekDays & (1 << d));
    // Position 0 marks a pattern by day number; any other value is the k-th day of a kind.
    const bool nachTag = p.position == 0;
    MonatlichTag->setChecked(nachTag);
    qobject_cast<QRadioButton *>(MonatlichTag->group()->buttons().at(1))->setChecked(!nachTag);
    MonatlichTagNummer->setValue(p.dayOfMonth);
    MonatlichPosition->setCurrentIndex(positionIndex(p.position));
    MonatlichArt->setCurrentIndex(int(p.kind));
    MonatlichIntervall->setValue(p.frequency == Frequency::Monthly ? p.interval : 1);
    JaehrlichTag->setChecked(nachTag);
    qobject_cast<QRadioButton *>(JaehrlichTag->group()->buttons().at(1))->setChecked(!nachTag);
    // The day goes in before the month: the month's handler then limits it to the month's length
    // and still remembers the full number.
    JaehrlichTagNummer->setValue(p.dayOfMonth);
    JaehrlichMonat->setCurrentIndex(p.month - 1);
    JaehrlichPosition->setCurrentIndex(positionIndex(p.position));
    JaehrlichArt->setCurrentIndex(int(p.kind));
    JaehrlichMonat2->setCurrentIndex(p.month - 1);
    Dauer->button(int(p.range))->setChecked(true);
    // A count of 0 means that none is set; 10 is then proposed.
    Anzahl->setValue(qMax(1, p.count ? p.count : 10));
    if (p.until.isValid())
        EndetAm->setDate(p.until);
}

// Reads the page of the chosen frequency and leaves the fields of the other pages at the pattern's
// defaults.
RecurrencePattern TFO_KalenderSerieNeuBearbeiten01::Muster() const
{
    RecurrencePattern p;
    // checkedId is -1 when no button is checked; this then counts as daily.
    p.frequency = Frequency(qMax(0, Haeufigkeit->checkedId()));
    switch (p.frequency) {
    case Frequency::Daily:
        p.everyWeekday = TaeglichWerktags->isChecked();
        // "Every working day" has no interval of its own, so a number left in the box is ignored.
        p.interval = p.everyWeekday ? 1 : TaeglichIntervall->value();
        break;
    case Frequency::Weekly:
        p.interval = WoechentlichIntervall->value();
        for (int d = 0; d < 7; ++d)
            if (Wochentage[size_t(d)]->isChecked())
                p.weekDays |= 1 << d;
        // With no weekday ticked the series would have no day to fall on; it takes the weekday of
        // its first date. A Thursday gives 1 << 3.
        if (!p.weekDays)
            p.weekDays = 1 << (SerieBeginn->date().dayOfWeek() - 1);
        break;
    case Frequency::Monthly:
        p.interval = MonatlichIntervall->value();
        p.dayOfMonth = MonatlichTagNummer->value();
        p.position = MonatlichTag->isChecked() ? 0 : positionAusIndex(MonatlichPosition->currentIndex());
        p.kind = MonatlichTag->isChecked() ? DayKind::Day : DayKind(MonatlichArt->currentIndex());
        break;
    case Frequency::Yearly:
        p.dayOfMonth = JaehrlichTagNummer->value();
        p.position = JaehrlichTag->isChecked() ? 0 : positionAusIndex(JaehrlichPosition->currentIndex());
        p.kind = JaehrlichTag->isChecked() ? DayKind::Day : DayKind(JaehrlichArt->currentIndex());
        // Each of the two yearly rows has its own month box; the one beside the chosen row counts.
        p.month = (JaehrlichTag->isChecked() ? JaehrlichMonat : JaehrlichMonat2)->currentIndex() + 1;
        break;
    }
    p.range = RangeKind(qMax(0, Dauer->checkedId()));
    if (p.range == RangeKind::Count)
        p.count = Anzahl->value();
    if (p.range == RangeKind::Until)
        p.until = EndetAm->date();
    return p;
}

// Works out the duration from the old event and the new times, then the rule, then the first
// start, and writes them into m_event at the end. The duration must be read before start and
// finish are overwritten.
void TFO_KalenderSerieNeuBearbeiten01::Uebernehmen()
{
    // An all-day entry keeps its whole days; the times belong to timed entries, which keep their
    // whole days: an end time before the start lies on the next day (an entry over midnight).
    qint64 dauer = scheduler::wallClockSecs(m_event.start, m_event.finish);
    if (!m_event.allDay) {
        // The integer division keeps the whole days: 09:00 to 10:30 on the next day is 91800
        // seconds, of which 86400 stay. With a new end of 11:00 the result is 7200 + 86400.
        dauer = Beginn->time().secsTo(Ende->time()) + dauer / 86400 * 86400;
        // For an entry within one day, 22:00 to 01:00 gives -75600 and after one round 10800,
        // three hours over midnight.
        while (dauer < 0)
            dauer += 86400;
    }
    const QString rule = Muster().toRule();
    // The series begins with its first occurrence on or after the chosen day.
    QDateTime erster = scheduler::localDateTime(SerieBeginn->date(), Beginn->time());
    // Returning false ends the search at the first start. A series on Mondays with a Wednesday
    // chosen begins on the following Monday; if the rule yields no start, the chosen day stands.
    scheduler::forEachStart(rule, erster, [&](int, const QDateTime &s) {
        erster = s;
        return false;
    });
    m_event.type = scheduler::EventType::Pattern;
    m_event.rule = rule;
    m_event.start = erster;
    // Equal start and end times would give an entry without length; it gets 30 minutes.
    m_event.finish = scheduler::addWallClockSecs(erster, dauer > 0 ? dauer : 30 * 60);
}

// The save step given to closingDecision cannot fail and returns true. A negative decision keeps
// the dialog open; any decision but Accepted closes it as Rejected, so the caller can rely on the
// one comparison.
void TFO_KalenderSerieNeuBearbeiten01::done(int result)
{
    const int entscheidung = editors::closingDecision(result, m_geaendert, [this] {
        Uebernehmen();
        return true;
    });
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

// The event is overwritten after acceptance and not before; the return value tells whether that
// happened.
bool SerienDialogAusfuehren(scheduler::SchedulerEvent &event, QWidget *parent)
{
    TFO_KalenderSerieNeuBearbeiten01 serie(event, parent);
    if (serie.exec() != QDialog::Accepted)
        return false;
    event = serie.Ereignis();
    return true;
}

} // namespace ferolt::calendar
