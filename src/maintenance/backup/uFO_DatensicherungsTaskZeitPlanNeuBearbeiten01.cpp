/*
 * Lets the user edit when a scheduled task runs and how long it may run, in a two-page dialog that
 * ZeitplanBearbeiten opens modally. The constructor builds the controls, loads the settings and
 * then the schedule, and registers the controls that stand for possible input errors. Days, weeks,
 * months and flags travel as bit masks; durations travel as texts such as PT8H, converted from the
 * combo box entries. Closing with Accepted first validates the visible interval page; only when
 * that succeeds are trigger and settings built from the controls and stored in FTask. This code
 * does not write the crontab itself.
 */
#include "uFO_DatensicherungsTaskZeitPlanNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "platform/os/ScheduledTaskFormat.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/TimeEdit.h"
#include "platform/ui/SaveCancelRow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>

#include <algorithm>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace {

using ferolt::os::TaskTrigger;

// Monday first, as the boxes appear on the weekly page. Position i pairs with WochentagBits[i], so
// both arrays must keep the same order.
const char *const Wochentage[] = {"Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag", "Sonntag"};
// The weekday bits of the boxes above (1 Sunday, 2 Monday .. 64 Saturday).
const unsigned WochentagBits[] = {2, 4, 8, 16, 32, 64, 1};
// Sunday first, because this list goes through bits() and bitsSetzen(), where row k means bit k:
// Sunday is 1, Monday 2, Saturday 64. That gives the same mask as WochentagBits; a Monday-first
// order here would shift the days.
const char *const WochentageAbSonntag[] = {"Sonntag", "Montag", "Dienstag", "Mittwoch", "Donnerstag", "Freitag", "Samstag"};
// The position is the bit in weeksOfMonth: "Ersten" is 1, "Letzten" is 16.
const char *const Wochen[] = {"Ersten", "Zweiten", "Dritten", "Vierten", "Letzten"};
// The position is the bit in the months mask: January is 1, July 64, December 2048.
const char *const Monate[] = {"Januar", "Februar", "März", "April", "Mai", "Juni", "Juli", "August", "September", "Oktober", "November", "Dezember"};
// The position is the bit in TaskSettings::flags, so an entry must not be moved. The loops over
// this list use the fixed count 13 and have to change along with it.
const char *const Flaggen[] = {"Aufgabe kann bei Bedarf ausgeführt werden.",
                               "Beenden der aktiven Aufgabe erzwingen.",
                               "Aufgabe nur starten, falls Computer im Netz betrieben wird.",
                               "Beenden, wenn Computer in den Akkubetrieb wechselt.",
                               "Aktiviert",
                               "Ausgeblendet",
                               "Starten wenn sich der Computer im Ruhezustand befindet. ",
                               "Bei Ruhezustand Aufgabe abbrechen. ",
                               "Neustarten wenn Ruhezustand beendet wird.",
                               "Nur starten, wenn eine Netzwerkverbindung verfügbar ist.",
                               "Aufgabe so schnell wie möglich ausführen.",
                               "Ruhezustand beenden um Aufgabe zu starten.",
                               "Nur starten, wenn der Benutzer angemeldet ist."};
// Of the task's entries cron keeps only two, and neither is chosen here: the forced end (the run
// ends itself at its time limit) and the switch (follows the automatic backup's own switch).
bool vonCronGehalten(int i) { return i == 1 || i == 4; }

// Why an entry is shown but cannot be changed: cron starts the backup at its time, nothing else.
const char CronKannNicht[] = "Die Aufgabenplanung crontab kann diese Einstellung nicht umsetzen; sie bleibt unverändert.";

// Builds a combo box that starts without a selection. No selection means "not set" throughout this
// window: currentText() is then empty, and DauerUmrechnen passes the empty text on.
QComboBox *liste(QWidget *eltern, std::initializer_list<const char *> eintraege)
{
    auto *c = new QComboBox(eltern);
    for (const char *e : eintraege)
        c->addItem(QString::fromUtf8(e));
    // Qt selects the first entry of an empty combo box as soon as it is added, so the selection
    // has to be cleared after filling.
    c->setCurrentIndex(-1);
    return c;
}

// Builds a list whose rows carry check marks; the row number is the bit number for bits() and
// bitsSetzen(). The items belong to the list and are deleted with it.
QListWidget *pruefListe(QWidget *eltern, const QStringList &eintraege)
{
    auto *l = new QListWidget(eltern);
    for (const QString &e : eintraege) {
        auto *i = new QListWidgetItem(e, l);
        // Without the selectable flag a click cannot highlight a row, so the check mark stays the
        // only state the user sees.
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
        i->setCheckState(Qt::Unchecked);
    }
    return l;
}

// Builds the mask from the ticked rows, row k giving bit k. In the list of days, the 1st and the
// 15th are rows 0 and 14 and give 1 + 16384 = 16385. The longest list has 31 rows, which fits a
// 32-bit unsigned.
unsigned bits(const QListWidget *l)
{
    unsigned b = 0;
    for (int k = 0; k < l->count(); ++k)
        if (l->item(k)->checkState() == Qt::Checked)
            b |= 1u << k;
    return b;
}

// The reverse of bits(): sets or clears the check mark of each row, so earlier ticks do not
// remain. Bits beyond the last row have no place in the list and do not come back from bits().
void bitsSetzen(QListWidget *l, unsigned b)
{
    for (int k = 0; k < l->count(); ++k)
        l->item(k)->setCheckState(b & (1u << k) ? Qt::Checked : Qt::Unchecked);
}

// Selects the entry whose duration is the value (as text); none when none is.
void dauerWaehlen(QComboBox *c, const QString &wert)
{
    // Stays at "none" when the value is empty or no entry converts to it. The comparison is on the
    // text: PT1H finds "1 Stunde", while PT60M would not.
    c->setCurrentIndex(-1);
    for (int i = 0; i < c->count(); ++i)
        if (!wert.isEmpty() && TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::DauerUmrechnen(c->itemText(i)) == wert)
            c->setCurrentIndex(i);
}

} // namespace

// The control map is created here because the window's constructor already enters its controls
// into it.
TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM::TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM()
    : SteuerElementZuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
}

TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM::~TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM() = default;

// Turns the result of ZeitplanPruefen into control keys, marks those keys as errors and returns
// the first one, or an empty text when the schedule is valid. The keys must be spelled exactly as
// registered in the window's constructor.
QString TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM::DatensatzPruefung()
{
    QStringList schluessel;
    switch (FehlerNummer) {
    case 1: schluessel << QStringLiteral("Woechtentlich.Wochentage"); break;
    case 2: schluessel << QStringLiteral("Monatlich.MonatsTage"); break;
    case 3: schluessel << QStringLiteral("Monatlich.Am"); break;
    case 4: schluessel << QStringLiteral("Monatlich.Wochentage"); break;
    case 5: schluessel << QStringLiteral("Monatlich.Am") << QStringLiteral("Monatlich.Wochentage"); break;
    default: break;
    }
    // The missing month is a flag of its own because it can occur together with errors 2 to 5.
    // With error 5 and no month, three keys are marked and "Monatlich.Am" is returned as the
    // first.
    if (KeinMonatAusgewaehlt)
        schluessel << QStringLiteral("Monatlich.Monate");
    for (const QString &s : std::as_const(schluessel))
        SteuerElementZuordnung->AddFehler(s);
    return schluessel.isEmpty() ? QString() : schluessel.first();
}

// Converts a combo box entry to an ISO 8601 duration using the number before the blank and the
// first letter after it: "3 Tage" becomes P3D, "8 Stunden" PT8H, "30 Minuten" PT30M. Loading
// compares against these same results, so rewording an entry also affects which stored values are
// recognised.
QString TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::DauerUmrechnen(const QString &text)
{
    const qsizetype blank = text.indexOf(QLatin1Char(' '));
    // A text without a blank is returned as it is; above all, the empty text of a combo box
    // without selection stays empty.
    if (blank < 0)
        return text;
    const QString n = text.left(blank);
    // The length check keeps at() inside the text when nothing follows the blank.
    const QChar art = blank + 1 < text.size() ? text.at(blank + 1).toUpper() : QChar();
    if (art == QLatin1Char('T'))
        return QStringLiteral("P") + n + QStringLiteral("D");
    if (art == QLatin1Char('S'))
        return QStringLiteral("PT") + n + QStringLiteral("H");
    // Any unit that starts with neither T nor S counts as minutes.
    return QStringLiteral("PT") + n + QStringLiteral("M");
}

// FTask is initialised from dm.UebergabeTask, so that pointer must be set before the window is
// constructed. The controls are created first and filled at the end, when the handlers are already
// connected.
TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01(TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM &dm,
                                                                                               QWidget *parent)
    : FeroltForm(parent), m_dm(dm), FTask(*dm.UebergabeTask)
{
    setObjectName(QStringLiteral("FO_DatensicherungsTaskZeitPlanNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Zeitplanung"));
    auto *haupt = new QVBoxLayout(this);
    PageControl = new QTabWidget(this);
    haupt->addWidget(PageControl);

    // ---- page "Zeitplanung"
    auto *zeitplan = new QWidget(PageControl);
    auto *zl = new QVBoxLayout(zeitplan);
    auto *art = new QGroupBox(QStringLiteral("Die automatische Datensicherung erfolgt ..."), zeitplan);
    auto *artl = new QHBoxLayout(art);
    // Radio buttons with the same parent exclude one another. The three intervals live in this
    // group box, while the choices on the daily and monthly pages have parents of their own and so
    // stay independent of them.
    RadioButtonTaeglich = new QRadioButton(QStringLiteral("... täglich"), art);
    RadioButtonWoechentlich = new QRadioButton(QStringLiteral("... wöchentlich"), art);
    RadioButtonMonatlich = new QRadioButton(QStringLiteral("... monatlich"), art);
    for (QRadioButton *r : {RadioButtonTaeglich, RadioButtonWoechentlich, RadioButtonMonatlich})
        artl->addWidget(r);
    zl->addWidget(art);
    auto *uhr = new QGroupBox(QStringLiteral("Uhrzeit"), zeitplan);
    auto *ul = new QHBoxLayout(uhr);
    ul->addWidget(new QLabel(QStringLiteral("Bitte geben Sie die Uhrzeit an, zu welcher die Datensicherung gestartet werden soll:"), uhr));
    TimeEditUhrzeit = new ferolt::ui::TimeEdit(uhr);
    TimeEditUhrzeit->setDisplayFormat(QStringLiteral("HH:mm"));
    ul->addWidget(TimeEditUhrzeit);
    zl->addWidget(uhr);
    // The order in which pages are added fixes their index: 0 daily, 1 weekly, 2 monthly.
    // ZeitplanPruefen and ZeitplanSpeichern decide by this index which controls count.
    PageControlIntervall = new QStackedWidget(zeitplan);
    zl->addWidget(PageControlIntervall);

    auto *taeglich = new QGroupBox(QStringLiteral("Datum"), PageControlIntervall);
    taeglich->setObjectName(QStringLiteral("Täglich"));
    auto *tl = new QGridLayout(taeglich);
    tl->addWidget(new QLabel(QStringLiteral("Wann soll die Datensicherung durchgeführt werden:"), taeglich), 0, 0, 1, 3);
    RadioButtonJedenTag = new QRadioButton(QStringLiteral("Jeden Tag"), taeglich);
    RadioButtonJeden = new QRadioButton(QStringLiteral("Jeden"), taeglich);
    SpinEditTage = new QSpinBox(taeglich);
    // Starts at 2 because an interval of one day is the choice "Jeden Tag".
    SpinEditTage->setRange(2, 255);
    SpinEditTage->setValue(2);
    auto *tagLabel = new QLabel(QStringLiteral("Tag."), taeglich);
    tl->addWidget(RadioButtonJedenTag, 1, 0);
    tl->addWidget(RadioButtonJeden, 2, 0);
    tl->addWidget(SpinEditTage, 2, 1);
    tl->addWidget(tagLabel, 2, 2);
    tl->addWidget(new QLabel(QStringLiteral("Datum der ersten Durchführung:"), taeglich), 3, 0);
    DateEditErsteDurchfuehrung = new ferolt::ui::DateEdit(taeglich);
    tl->addWidget(DateEditErsteDurchfuehrung, 3, 1, 1, 2);
    // The interval in days can be edited only while "Jeden" is chosen.
    const auto jeden = [this, tagLabel] {
        SpinEditTage->setEnabled(RadioButtonJeden->isChecked());
        tagLabel->setEnabled(RadioButtonJeden->isChecked());
    };
    connect(RadioButtonJeden, &QRadioButton::toggled, this, jeden);
    PageControlIntervall->addWidget(taeglich);

    auto *woechentlich = new QGroupBox(QStringLiteral("Wochentage"), PageControlIntervall);
    woechentlich->setObjectName(QStringLiteral("Wöchentlich"));
    auto *wl = new QGridLayout(woechentlich);
    wl->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie die Tage aus, an welchen die automatische Datensicherung durchgeführt werden soll:"),
                             woechentlich),
                  0, 0, 1, 4);
    for (int i = 0; i < 7; ++i) {
        auto *b = new QCheckBox(QString::fromUtf8(Wochentage[i]), woechentlich);
        // The box carries its own mask bit, since its position is not the bit number: Monday is at
        // position 0 but has bit 2, Sunday at position 6 has bit 1. Loading and saving read this
        // property.
        b->setProperty("Tag", WochentagBits[i]);
        CheckBoxWochentag[size_t(i)] = b;
        // Four boxes to a row: Thursday (i = 3) lands in row 1, column 3, and Sunday (i = 6) in
        // row 2, column 2. Row 3 stays free for the week interval.
        wl->addWidget(b, 1 + i / 4, i % 4);
    }
    CheckBoxWochentag[0]->setToolTip(QStringLiteral("Wählen Sie hier mindestens einen Wochentag aus, an dem die automatische Datensicherung durchgeführt werden soll."));
    auto *jede = new QHBoxLayout;
    jede->addWidget(new QLabel(QStringLiteral("Jede"), woechentlich));
    SpinEditWochen = new QSpinBox(woechentlich);
    SpinEditWochen->setRange(1, 255);
    jede->addWidget(SpinEditWochen);
    jede->addWidget(new QLabel(QStringLiteral("Woche"), woechentlich));
    wl->addLayout(jede, 3, 0, 1, 4);
    PageControlIntervall->addWidget(woechentlich);

    auto *monatlich = new QGroupBox(QStringLiteral("Monatauswahl"), PageControlIntervall);
    monatlich->setObjectName(QStringLiteral("Monatlich"));
    auto *ml = new QGridLayout(monatlich);
    ml->addWidget(new QLabel(QStringLiteral("Bitte wählen Sie die Tage aus, an welchen die automatische Datensicherung durchgeführt werden soll:"),
                             monatlich),
                  0, 0, 1, 6);
    RadioButtonTage = new QRadioButton(QStringLiteral("Tage"), monatlich);
    RadioButtonAm = new QRadioButton(QStringLiteral("Am"), monatlich);
    QStringList tage;
    for (int k = 1; k <= 31; ++k)
        tage << QString::number(k);
    // Row k is day k + 1, so the 1st of the month is bit 0 and the 31st bit 30.
    CheckListBoxTage = pruefListe(monatlich, tage);
    // The 31 days in four columns of eight, all in sight: no scroll bar hides a day.
    CheckListBoxTage->setFlow(QListView::TopToBottom);
    // With top-to-bottom flow, wrapping starts a new column when the height is used up; the fixed
    // size set below decides after how many rows that happens.
    CheckListBoxTage->setWrapping(true);
    CheckListBoxTage->setResizeMode(QListView::Adjust);
    CheckListBoxTage->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CheckListBoxTage->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    {
        // Takes the taller of the item's size hint and the font height plus a margin, so the text
        // fits the grid cell in either case.
        const int zeile = std::max(CheckListBoxTage->sizeHintForRow(0), CheckListBoxTage->fontMetrics().height() + 4);
        const int spalte = CheckListBoxTage->sizeHintForColumn(0) + CheckListBoxTage->fontMetrics().horizontalAdvance(QStringLiteral("00")) + 12;
        CheckListBoxTage->setGridSize(QSize(spalte, zeile));
        const int rahmen = 2 * CheckListBoxTage->frameWidth();
        // Room for 4 by 8 = 32 cells, enough for 31 days, plus the frame and two spare pixels. If
        // only seven rows fitted, the days would need a fifth column, which could not be scrolled
        // to with both scroll bars off.
        CheckListBoxTage->setFixedSize(4 * spalte + rahmen + 2, 8 * zeile + rahmen + 2);
    }
    CheckListBoxTage->setToolTip(QStringLiteral("Wählen Sie hier mindestens einen Tag aus, an dem die automatische Datensicherung durchgeführt werden soll."));
    QStringList wochen, wochentageAbSonntag;
    for (const char *w : Wochen)
        wochen << QString::fromUtf8(w);
    for (const char *w : WochentageAbSonntag)
        wochentageAbSonntag << QString::fromUtf8(w);
    CheckListBoxWochen = pruefListe(monatlich, wochen);
    CheckListBoxWochen->setToolTip(QStringLiteral("Wählen Sie hier mindestens ein Element aus."));
    CheckListBoxWochentage = pruefListe(monatlich, wochentageAbSonntag);
    CheckListBoxWochentage->setToolTip(
        QStringLiteral("Wählen Sie hier mindestens einen Wochentag aus, an dem die automatische Datensicherung durchgeführt werden soll."));
    ml->addWidget(RadioButtonTage, 1, 0);
    ml->addWidget(CheckListBoxTage, 1, 1, 1, 5);
    ml->addWidget(RadioButtonAm, 2, 0);
    ml->addWidget(CheckListBoxWochen, 2, 1, 1, 2);
    ml->addWidget(CheckListBoxWochentage, 2, 3, 1, 2);
    ml->addWidget(new QLabel(QStringLiteral("des Monats:"), monatlich), 2, 5);
    for (int m = 0; m < 12; ++m) {
        auto *b = new QCheckBox(QString::fromUtf8(Monate[m]), monatlich);
        // The month's mask bit, from January = 1 to December = 2048, read by loading and saving.
        b->setProperty("Tag", 1u << m);
        CheckBoxMonat[size_t(m)] = b;
        // Two rows of six: June (m = 5) ends row 3, July (m = 6) begins row 4.
        ml->addWidget(b, 3 + m / 6, m % 6);
    }
    CheckBoxMonat[0]->setToolTip(QStringLiteral("Wählen Sie hier mindestens einen Monat aus, an dem die automatische Datensicherung durchgeführt werden soll."));
    // Only the lists of the chosen variant can be edited. The other lists keep their ticks while
    // disabled, but ZeitplanSpeichern does not read them.
    const auto monatsListen = [this] {
        CheckListBoxTage->setEnabled(RadioButtonTage->isChecked());
        CheckListBoxWochen->setEnabled(RadioButtonAm->isChecked());
        CheckListBoxWochentage->setEnabled(RadioButtonAm->isChecked());
    };
    connect(RadioButtonTage, &QRadioButton::toggled, this, monatsListen);
    connect(RadioButtonAm, &QRadioButton::toggled, this, monatsListen);
    PageControlIntervall->addWidget(monatlich);
    // Derives the page from the buttons' state and not from the signal. A change of interval makes
    // two buttons emit toggled, and after the second one the page is right whichever came first.
    const auto seite = [this] {
        PageControlIntervall->setCurrentIndex(RadioButtonWoechentlich->isChecked() ? 1 : RadioButtonMonatlich->isChecked() ? 2 : 0);
    };
    for (QRadioButton *r : {RadioButtonTaeglich, RadioButtonWoechentlich, RadioButtonMonatlich})
        connect(r, &QRadioButton::toggled, this, seite);
    PageControl->addTab(zeitplan, QStringLiteral("Zeitplanung"));

    // ---- page "Einstellungen"
    auto *einstellungen = new QWidget(PageControl);
    auto *el = new QVBoxLayout(einstellungen);
    auto *erweitert = new QGroupBox(QStringLiteral("Erweiterte Einstellungen"), einstellungen);
    auto *erl = new QVBoxLayout(erweitert);
    QStringList flaggen;
    for (const char *f : Flaggen)
        flaggen << QString::fromUtf8(f);
    CheckListBoxFlags = pruefListe(erweitert, flaggen);
    for (int i = 0; i < 13; ++i) {
        // No row can be changed by the user, yet setCheckState still works from code.
        // EinstellungenLaden can therefore show the flags and EinstellungenSpeichern read them
        // back.
        CheckListBoxFlags->item(i)->setFlags(Qt::NoItemFlags);
        if (!vonCronGehalten(i))
            CheckListBoxFlags->item(i)->setToolTip(QString::fromUtf8(CronKannNicht));
    }
    erl->addWidget(CheckListBoxFlags);
    el->addWidget(erweitert);
    auto *sonstige = new QGroupBox(QStringLiteral("Sonstige Einstellungen"), einstellungen);
    auto *sol = new QGridLayout(sonstige);
    CheckBoxNeustart = new QCheckBox(QStringLiteral("Falls das Starten der Aufgabe fehlschlägt, neu starten alle"), sonstige);
    ComboBoxNeustart = liste(sonstige, {"1 Minute", "5 Minuten", "10 Minuten", "15 Minuten", "30 Minuten", "1 Stunde"});
    SpinEditNeustartVersuche = new QSpinBox(sonstige);
    SpinEditNeustartVersuche->setRange(1, 255);
    CheckBoxLaufzeit = new QCheckBox(QStringLiteral("Aufgabe beenden, falls länger ausgeführt als:"), sonstige);
    ComboBoxLaufzeit = liste(sonstige, {"1 Stunde", "2 Stunden", "4 Stunden", "8 Stunden", "12 Stunden", "1 Tag", "3 Tage"});
    sol->addWidget(CheckBoxNeustart, 0, 0);
    sol->addWidget(ComboBoxNeustart, 0, 1);
    auto *versuche = new QLabel(QStringLiteral("Neustartversuche bis maximal"), sonstige);
    sol->addWidget(versuche, 1, 0);
    auto *mal = new QHBoxLayout;
    mal->addWidget(SpinEditNeustartVersuche);
    auto *malText = new QLabel(QStringLiteral("Mal"), sonstige);
    mal->addWidget(malText);
    sol->addLayout(mal, 1, 1);
    sol->addWidget(CheckBoxLaufzeit, 2, 0);
    sol->addWidget(ComboBoxLaufzeit, 2, 1);
    // Carries the task's value through; not offered.
    CheckBoxLoeschen = new QCheckBox(QStringLiteral("Falls keine weitere Ausführung geplant ist,\n Aufgabe löschen nach :"), sonstige);
    ComboBoxLoeschen = liste(sonstige, {"Sofort", "30 Tage", "90 Tage", "180 Tage", "365 Tage"});
    // The braced list needs one common element type, hence the casts to QWidget.
    for (QWidget *w : {static_cast<QWidget *>(CheckBoxLoeschen), static_cast<QWidget *>(ComboBoxLoeschen)}) {
        w->setVisible(false);
        w->setEnabled(false);
    }
    el->addWidget(sonstige);
    auto *leerlauf = new QGroupBox(QStringLiteral("Leerlauf"), einstellungen);
    auto *ll = new QGridLayout(leerlauf);
    ComboBoxLeerlauf = liste(leerlauf, {"1 Minute", "5 Minuten", "10 Minuten", "15 Minuten", "30 Minuten", "1 Stunde"});
    ComboBoxLeerlaufWarten = liste(leerlauf, {"0 Minuten", "1 Minute", "5 Minuten", "10 Minuten", "15 Minuten", "30 Minuten", "1 Stunde", "2 Stunden"});
    ll->addWidget(new QLabel(QStringLiteral("Aufgabe starten, falls Computer im Leerlauf ist für:"), leerlauf), 0, 0);
    ll->addWidget(ComboBoxLeerlauf, 0, 1);
    ll->addWidget(new QLabel(QStringLiteral("Auf Leerlauf warten:"), leerlauf), 1, 0);
    ll->addWidget(ComboBoxLeerlaufWarten, 1, 1);
    el->addWidget(leerlauf);
    // Restarts and idle waits are the task scheduler's, not cron's: shown, carried, not offered.
    for (QWidget *w : {static_cast<QWidget *>(CheckBoxNeustart), static_cast<QWidget *>(ComboBoxNeustart),
                       static_cast<QWidget *>(SpinEditNeustartVersuche), static_cast<QWidget *>(versuche),
                       static_cast<QWidget *>(malText), static_cast<QWidget *>(leerlauf),
                       static_cast<QWidget *>(ComboBoxLeerlauf), static_cast<QWidget *>(ComboBoxLeerlaufWarten)}) {
        // The later call of synchronisieren does not undo this: of the combo boxes it handles, it
        // enables only the one for the time limit.
        w->setEnabled(false);
        w->setToolTip(QString::fromUtf8(CronKannNicht));
    }
    // On this system the task is a crontab line; the text names it and what it cannot do.
    LabelHinweis = new QLabel(QStringLiteral("Die hier vorgenommenen Einstellungen beziehen sich direkt auf die Aufgabenplanung des Systems (crontab) und "
                                             "haben mit der Datensicherung der Ferolt Warenwirtschaft an sich nichts zu tun. Grau dargestellte "
                                             "Einstellungen kann crontab nicht umsetzen: Es startet die Datensicherung nur zur eingestellten Zeit. "
                                             "Sie bleiben unverändert erhalten."),
                              einstellungen);
    LabelHinweis->setWordWrap(true);
    el->addWidget(LabelHinweis);
    PageControl->addTab(einstellungen, QStringLiteral("Einstellungen"));

    const ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, haupt, QDialog::Rejected);
    m_balloon = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*m_balloon);

    // Ticked, the time limit starts at its fourth entry ("8 Stunden").
    connect(CheckBoxLaufzeit, &QCheckBox::toggled, this, [this](bool an) {
        // Ticks set by synchronisieren must not count as a click. For a task limited to PT2H,
        // loading selects "2 Stunden" and then ticks the box; without this test the handler would
        // replace the choice with "8 Stunden".
        if (IsRefreshing)
            return;
        // The selection has to be set before synchronisieren runs, because that method derives the
        // tick and the enabled state from it. Unticking clears the selection, which is saved as
        // PT0S.
        ComboBoxLaufzeit->setCurrentIndex(an ? 3 : -1);
        synchronisieren();
    });

    // Showing: the schedule page first, the settings, then the schedule.
    PageControl->setCurrentIndex(0);
    EinstellungenLaden();
    // Default for weekly and monthly tasks; ZeitplanLaden sets this date only for a daily one.
    DateEditErsteDurchfuehrung->setDate(QDate::currentDate());
    ZeitplanLaden();
    // ZeitplanLaden fills just the page of the task's own kind. The other pages need a default
    // choice too, in case the user switches to them.
    if (!RadioButtonTage->isChecked() && !RadioButtonAm->isChecked())
        RadioButtonTage->setChecked(true);
    monatsListen();
    if (!RadioButtonJedenTag->isChecked() && !RadioButtonJeden->isChecked())
        RadioButtonJedenTag->setChecked(true);
    // The handler runs only when "Jeden" changes. For a task that runs daily it was never ticked,
    // so without this direct call its day field would remain enabled.
    jeden();
    seite();
    TSteuerElementFeldNamenZuOrdnung &map = *m_dm.SteuerElementZuordnung;
    // These keys are the ones DatensatzPruefung reports, so the spelling must agree in both
    // places. The groups of weekday and month boxes are each represented by their first box.
    map.Add(CheckBoxWochentag[0], QStringLiteral("Woechtentlich.Wochentage"));
    map.Add(CheckListBoxTage, QStringLiteral("Monatlich.MonatsTage"));
    map.Add(CheckListBoxWochen, QStringLiteral("Monatlich.Am"));
    map.Add(CheckListBoxWochentage, QStringLiteral("Monatlich.Wochentage"));
    map.Add(CheckBoxMonat[0], QStringLiteral("Monatlich.Monate"));
    if (m_dm.SchreibschutzAktiv) {
        // Read-only: everything can be looked at, nothing changed, and nothing offered to save.
        zeitplan->setEnabled(false);
        sonstige->setEnabled(false);
        // Button and action are both switched off so that neither offers saving; done()
        // additionally refuses to accept while the write protection is on.
        knoepfe.saveButton->setEnabled(false);
        knoepfe.saveAction->setEnabled(false);
    }
}

// Fills the controls from the trigger. Only the page of the trigger's kind is filled; the time of
// day is shared by all kinds.
void TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::ZeitplanLaden()
{
    const TaskTrigger &g = FTask.trigger;
    // Starting point before the kind is evaluated; the weekly and monthly cases replace it.
    RadioButtonTaeglich->setChecked(true);
    // A trigger without a valid start, such as one not yet scheduled, offers the current date and
    // time.
    const QDateTime start = g.start.isValid() ? g.start : QDateTime::currentDateTime();
    // Drops the seconds, as the field shows and saves hours and minutes only.
    TimeEditUhrzeit->setTime(QTime(start.time().hour(), start.time().minute()));
    switch (g.kind) {
    case TaskTrigger::Daily:
        DateEditErsteDurchfuehrung->setDate(start.date());
        // An interval of 0 or 1 is shown as "Jeden Tag"; the day field begins at 2 and could not
        // show it.
        if (g.days <= 1) {
            RadioButtonJedenTag->setChecked(true);
        } else {
            RadioButtonJeden->setChecked(true);
            SpinEditTage->setValue(g.days);
        }
        break;
    case TaskTrigger::Weekly:
        RadioButtonWoechentlich->setChecked(true);
        // Each box tests its own bit: a mask of 34 (2 + 32) ticks Monday and Friday and clears the
        // rest.
        for (QCheckBox *b : CheckBoxWochentag)
            b->setChecked(g.weekdays & b->property("Tag").toUInt());
        // An interval of 0 weeks is raised to 1, the smallest value the field accepts.
        SpinEditWochen->setValue(std::max(1, g.weeks));
        break;
    case TaskTrigger::MonthlyDate:
    case TaskTrigger::MonthlyDow:
        RadioButtonMonatlich->setChecked(true);
        for (QCheckBox *b : CheckBoxMonat)
            b->setChecked(g.months & b->property("Tag").toUInt());
        // Both monthly kinds share the months. MonthlyDate adds days of the month; MonthlyDow adds
        // weeks and weekdays, so weeks 16 with weekdays 32 means the last Friday.
        if (g.kind == TaskTrigger::MonthlyDate) {
            RadioButtonTage->setChecked(true);
            bitsSetzen(CheckListBoxTage, g.monthdays);
        } else {
            RadioButtonAm->setChecked(true);
            bitsSetzen(CheckListBoxWochen, g.weeksOfMonth);
            bitsSetzen(CheckListBoxWochentage, g.weekdays);
        }
        break;
    }
}

// Fills the settings page from the task. The combo boxes are set first, and synchronisieren then
// derives the ticks from them.
void TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::EinstellungenLaden()
{
    const ferolt::os::TaskSettings &s = FTask.settings;
    IsRefreshing = true;
    for (int i = 0; i < 13; ++i)
        CheckListBoxFlags->item(i)->setCheckState(s.flags & (1u << i) ? Qt::Checked : Qt::Unchecked);
    // PT0S matches no entry, so a task without a time limit appears with the box unticked and the
    // list empty.
    dauerWaehlen(ComboBoxLaufzeit, s.limit);
    dauerWaehlen(ComboBoxNeustart, s.restart);
    dauerWaehlen(ComboBoxLoeschen, s.expire);
    dauerWaehlen(ComboBoxLeerlauf, s.idle);
    dauerWaehlen(ComboBoxLeerlaufWarten, s.idleWait);
    if (s.count > 0)
        SpinEditNeustartVersuche->setValue(s.count);
    IsRefreshing = false;
    synchronisieren();
}

// Makes the check boxes follow their combo boxes: a selected duration means ticked, none means
// unticked. The combo box selection is the state that gets saved, so the tick has to agree with
// it.
void TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::synchronisieren()
{
    // The previous value is restored at the end instead of plain false, so a call made during a
    // refresh does not end that refresh early.
    const bool vorher = IsRefreshing;
    IsRefreshing = true;
    for (const auto &[box, combo] : {std::pair{CheckBoxNeustart, ComboBoxNeustart}, std::pair{CheckBoxLaufzeit, ComboBoxLaufzeit},
                                     std::pair{CheckBoxLoeschen, ComboBoxLoeschen}}) {
        const bool gewaehlt = combo->currentIndex() >= 0;
        // Only the time limit can be edited, and only once a duration is selected; with nothing
        // selected the check box is the way to switch it on.
        combo->setEnabled(gewaehlt && combo == ComboBoxLaufzeit);
        box->setChecked(gewaehlt);
    }
    IsRefreshing = vorher;
}

// Checks the visible interval page only; ticks missing on the other two do not matter. The daily
// page has nothing to check, as its controls cannot hold an invalid choice. On failure the errors
// are shown and false is returned.
bool TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::ZeitplanPruefen()
{
    // The data module keeps its values between attempts, so a corrected schedule would still be
    // rejected without this reset.
    m_dm.FehlerNummer = 0;
    m_dm.KeinMonatAusgewaehlt = false;
    const int seite = PageControlIntervall->currentIndex();
    if (seite == 1) {
        bool einer = false;
        for (QCheckBox *b : CheckBoxWochentag)
            einer = einer || b->isChecked();
        if (!einer)
            m_dm.FehlerNummer = 1;
    } else if (seite == 2) {
        if (RadioButtonTage->isChecked()) {
            if (bits(CheckListBoxTage) == 0)
                m_dm.FehlerNummer = 2;
        } else {
            const bool woche = bits(CheckListBoxWochen) != 0, tag = bits(CheckListBoxWochentage) != 0;
            // 3 means no week is ticked, 4 no weekday, 5 neither; both are needed to name a day
            // such as "the second Tuesday".
            m_dm.FehlerNummer = !woche && tag ? 3 : woche && !tag ? 4 : !woche && !tag ? 5 : 0;
        }
        bool monat = false;
        for (QCheckBox *b : CheckBoxMonat)
            monat = monat || b->isChecked();
        m_dm.KeinMonatAusgewaehlt = !monat;
    }
    // Errors and colours of the previous attempt go first, because DatensatzPruefung only adds
    // entries.
    m_dm.SteuerElementZuordnung->FehlerEintraegeLoeschen();
    m_dm.SteuerElementZuordnung->FarbenDerSteuerelementeZuruecksetzen();
    const QString schluessel = m_dm.DatensatzPruefung();
    if (schluessel.isEmpty())
        return true;
    showValidationErrors(*m_dm.SteuerElementZuordnung, *m_balloon, schluessel);
    return false;
}

// Builds the trigger from the visible page. It relies on ZeitplanPruefen having succeeded, since
// it does not itself reject an empty selection of days or months.
void TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::ZeitplanSpeichern()
{
    // A fresh trigger, so that no fields of the former kind survive a change, for instance from
    // weekly to monthly. The masks below are collected with |= and need to start at zero.
    TaskTrigger g;
    const int seite = PageControlIntervall->currentIndex();
    g.kind = seite == 0 ? TaskTrigger::Daily : seite == 1 ? TaskTrigger::Weekly : RadioButtonTage->isChecked() ? TaskTrigger::MonthlyDate : TaskTrigger::MonthlyDow;
    const QTime zeit = TimeEditUhrzeit->time();
    // Only the daily page offers a first date; weekly and monthly triggers start from today's
    // date. The seconds are set to zero.
    g.start = QDateTime(seite == 0 ? DateEditErsteDurchfuehrung->date() : QDate::currentDate(), QTime(zeit.hour(), zeit.minute()));
    switch (g.kind) {
    case TaskTrigger::Daily:
        g.days = RadioButtonJedenTag->isChecked() ? 1 : SpinEditTage->value();
        break;
    case TaskTrigger::Weekly:
        g.weeks = SpinEditWochen->value();
        for (QCheckBox *b : CheckBoxWochentag)
            if (b->isChecked())
                g.weekdays |= b->property("Tag").toUInt();
        break;
    case TaskTrigger::MonthlyDate:
    case TaskTrigger::MonthlyDow:
        // January and July give 1 + 64 = 65.
        for (QCheckBox *b : CheckBoxMonat)
            if (b->isChecked())
                g.months |= b->property("Tag").toUInt();
        if (g.kind == TaskTrigger::MonthlyDate) {
            g.monthdays = bits(CheckListBoxTage);
        } else {
            g.weeksOfMonth = bits(CheckListBoxWochen);
            g.weekdays = bits(CheckListBoxWochentage);
        }
        break;
    }
    FTask.trigger = g;
}

// Reads the settings page back into the task, whether or not a control could be edited.
void TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::EinstellungenSpeichern()
{
    ferolt::os::TaskSettings &s = FTask.settings;
    const QString limit = DauerUmrechnen(ComboBoxLaufzeit->currentText());
    // An empty limit is stored as the explicit duration zero, which loading shows as "no limit"
    // again. The other durations stay empty when nothing is selected.
    s.limit = limit.isEmpty() ? QStringLiteral("PT0S") : limit;
    s.restart = DauerUmrechnen(ComboBoxNeustart->currentText());
    s.count = SpinEditNeustartVersuche->value();
    s.expire = DauerUmrechnen(ComboBoxLoeschen->currentText());
    s.idleWait = DauerUmrechnen(ComboBoxLeerlaufWarten->currentText());
    s.idle = DauerUmrechnen(ComboBoxLeerlauf->currentText());
    // Rebuilt from the 13 rows: ticks in rows 1 and 4 alone give 2 + 16 = 18.
    unsigned flags = 0;
    for (int i = 0; i < 13; ++i)
        if (CheckListBoxFlags->item(i)->checkState() == Qt::Checked)
            flags |= 1u << i;
    s.flags = flags;
}

// Both saving and cancelling end up here, as QDialog's accept() and reject() call done().
// Returning without calling the base class keeps the window open, so the user can correct the
// input.
void TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::done(int result)
{
    // Has to come before the check, which may show a new balloon that must stay visible.
    m_balloon->hideBalloon();
    if (result == QDialog::Accepted) {
        if (m_dm.SchreibschutzAktiv || !ZeitplanPruefen())
            return; // the task is changed only by a valid save
        // Reached only after the check, so a rejected input leaves trigger and settings both as
        // they were.
        ZeitplanSpeichern();
        EinstellungenSpeichern();
    }
    FeroltForm::done(result);
}

// Further typing removes the error balloon; the key is then handled as usual.
void TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01::keyPressEvent(QKeyEvent *event)
{
    m_balloon->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

// Opens the window for the given task and returns 0 when it was saved, -2 when it was closed in
// any other way.
int ZeitplanBearbeiten(ferolt::os::ScheduledTask &Task, bool SchreibschutzAktiv)
{
    HourglassCursor sanduhr;
    TFO_DatensicherungsTaskZeitPlanNeuBearbeitenDM dm;
    // Must be set before the window is created, whose constructor dereferences it.
    dm.UebergabeTask = &Task;
    dm.SchreibschutzAktiv = SchreibschutzAktiv;
    dm.DatenWurdenGeaendert = false;
    TFO_DatensicherungsTaskZeitPlanNeuBearbeiten01 fenster(dm);
    // Ended before exec(), which blocks until the window is closed; the hourglass is meant only
    // for building the window.
    sanduhr.ende();
    return fenster.exec() == QDialog::Accepted ? 0 : -2;
}
