/*
 * Edits one calendar entry in a dialog, working on its own copy of the event and writing to the
 * scheduler storage only when the user saves. The constructor builds the controls, fills them from
 * the copy and connects the change signals last, so that the first filling does not count as a
 * change. Contact and series commands alter the copy directly, while the other fields stay in
 * their controls until they are taken over, before the series editor runs and before a save.
 * Saving checks the input, then the right, takes the fields over, stamps user and time and inserts
 * or updates. Closing runs through one place, which weighs the result, the changed mark and the
 * outcome of saving. While the loading mark is set, the date, time and note handlers do nothing.
 */
#include "uFO_KalenderEintragNeuBearbeiten01.h"

#include "uFO_KalenderSerieNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_KalenderErinnerungen.h"
#include "platform/scheduler/views/SchedulerView.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "configuration/uUN_KalenderEinstellungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/scheduler/SchedulerEditors.h"
#include "platform/scheduler/SchedulerStorage.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DateEdit.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/TimeEdit.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QCheckBox>
#include <QCursor>
#include <QIcon>
#include <QPainter>
#include <QPixmap>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTextEdit>
#include <QTimeEdit>
#include <QTimeZone>
#include <QVBoxLayout>

#include <utility>

namespace ferolt::calendar {

using scheduler::EventType;
using scheduler::SchedulerEvent;

namespace {
// The reminders of the logged-on user, paused while an entry dialog is open.
TKalenderErinnerungen *erinnerungen()
{
    // Null when there is no global object or it holds no reminders, so constructor and destructor
    // both test the pointer before use.
    TGlobal *g = Global();
    return g ? g->glKalenderErinnerungen.get() : nullptr;
}

// A small square in the label's colour.
QIcon farbfeld(int farbe)
{
    QPixmap p(14, 14);
    // A colour number without a valid label colour gives a white square.
    const QColor c = scheduler::labelColour(farbe);
    p.fill(c.isValid() ? c : QColor(Qt::white));
    QPainter r(&p);
    r.setPen(Qt::gray);
    // With a one-pixel pen drawRect covers one pixel more than the width it is given, so 13 puts
    // the frame on the last row and column of the 14 pixels.
    r.drawRect(0, 0, 13, 13);
    return QIcon(p);
}
} // namespace

const QList<int> &ErinnerungsVorlaufzeiten()
{
    // Minutes before the start, up to 1440 for a day. Laden falls back to the item holding 15, so
    // 15 has to stay in the list. Being static, the list is built once and the returned reference
    // stays valid.
    static const QList<int> m{0, 5, 10, 15, 30, 60, 120, 24 * 60};
    return m;
}

// Without the program's right check no right is granted.
bool RechtErteilt(const QString &recht)
{
    // The function is looked up at each call, so a check that is set later takes effect without
    // more ado; an unset one tests as false and is not called.
    const auto &r = gridAktionsDienste().rechtErteilt;
    return r && r(recht);
}

namespace {

// Tests from the largest unit down. From 1440 minutes on the text is one day, whatever the value;
// 120 gives 120 / 60 = 2 hours. The division drops a remainder, so values between one hour and one
// day should be whole hours.
QString vorlaufText(int minuten)
{
    if (minuten >= 24 * 60)
        return QStringLiteral("1 Tag");
    if (minuten >= 60)
        return minuten == 60 ? QStringLiteral("1 Stunde") : QStringLiteral("%1 Stunden").arg(minuten / 60);
    return QStringLiteral("%1 Minuten").arg(minuten);
}

QString kontaktBedingung(int kontaktID) { return QStringLiteral("ID = %1").arg(kontaktID); }

// A contact deleted at another workstation while its entry was shown: the entry forgets it.
int vorhandenerKontakt(db::FbTransaction *t, int kontaktID)
{
    // An ID of 0 or below is settled without a query. Otherwise an empty answer for the ID column
    // means that the row is gone, and the result is 0, the value for "no contact".
    return kontaktID > 0 && !FeldwertLesen(t, QStringLiteral("ID"), QStringLiteral("BAS_CONTACTS"), kontaktBedingung(kontaktID)).isEmpty()
               ? kontaktID
               : 0;
}

// The contact as the dialog names it: first name and last name or company name.
QString kontaktText(db::FbTransaction *t, int kontaktID)
{
    if (kontaktID <= 0)
        return {};
    const QString bedingung = kontaktBedingung(kontaktID);
    const QString vorname = FeldwertLesen(t, QStringLiteral("NAME2"), QStringLiteral("BAS_CONTACTS"), bedingung).trimmed();
    const QString name = FeldwertLesen(t, QStringLiteral("NAME1"), QStringLiteral("BAS_CONTACTS"), bedingung).trimmed();
    // Without a first name, as with a company, NAME1 stands alone, so no blank leads the text.
    return vorname.isEmpty() ? name : vorname + QLatin1Char(' ') + name;
}

QDateEdit *datumsFeld(QWidget *parent, const char *name)
{
    auto *d = new ferolt::ui::DateEdit(parent);
    d->setObjectName(QLatin1String(name));
    return d;
}

QTimeEdit *zeitFeld(QWidget *parent, const char *name)
{
    auto *z = new ferolt::ui::TimeEdit(parent);
    z->setObjectName(QLatin1String(name));
    return z;
}

} // namespace

// The order of the steps matters: the label and calendar lists have to be filled before Laden,
// which selects their items by value, and the signals are connected after it. The storage has to
// outlive the dialog and needs a query, through which calendars and contacts are read.
TFO_KalenderEintragNeuBearbeiten01::TFO_KalenderEintragNeuBearbeiten01(scheduler::SchedulerStorage &storage,
                                                                       const SchedulerEvent &event, QWidget *parent)
    : FeroltForm(parent), m_storage(storage), m_event(event), m_zuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    setObjectName(QStringLiteral("FO_KalenderEintragNeuBearbeiten01"));
    // An ID of 0 marks an entry that is not stored yet. The same test later picks the right that
    // is needed and the choice between insert and update.
    setWindowTitle(m_event.id ? QStringLiteral("Termin bearbeiten") : QStringLiteral("Neuer Termin"));
    setWindowFlag(Qt::WindowContextHelpButtonHint, true);
    Jetzt = [] { return QDateTime::currentDateTime(); };
    KontaktWaehlen = [this](int &kontaktID) {
        // The chooser works on a copy of the ID, which is handed back only on its result 1; after
        // any other result the caller's value is unchanged.
        qint32 id = kontaktID;
        TKunde kunde;
        const bool gewaehlt = ferolt::contacts::KundeAuswaehlen(m_storage.query()->effectiveTransaction(), id, kunde, false, QString()) == 1;
        if (gewaehlt)
            kontaktID = id;
        return gewaehlt;
    };
    // Only the value -1 locks the entry. A missing READONLY converts to 0 and leaves it editable.
    m_schreibschutz = m_event.custom.value(QStringLiteral("READONLY")).toInt() == -1;

    auto *layout = new QVBoxLayout(this);
    auto *oben = new QFormLayout;
    Kalender = new QComboBox(this);
    Kalender->setObjectName(QStringLiteral("cxImageComboBoxBenutzer"));
    oben->addRow(QStringLiteral("Kalender:"), Kalender);
    auto *kontaktZeile = new QHBoxLayout;
    Kontakt = new QLineEdit(this);
    Kontakt->setObjectName(QStringLiteral("cxTextEditKontakt"));
    // The text is for display only; what gets saved is the CONTACTID in the event's custom values,
    // changed through the two buttons.
    Kontakt->setReadOnly(true);
    KontaktZuordnen = new QPushButton(QStringLiteral("..."), this);
    KontaktZuordnen->setObjectName(QStringLiteral("cxButtonKontaktZuordnen"));
    KontaktZuordnen->setToolTip(QStringLiteral("Kontakt zuordnen"));
    KontaktEntfernen = new QPushButton(QStringLiteral("Entfernen"), this);
    KontaktEntfernen->setObjectName(QStringLiteral("cxButtonKontaktEntfernen"));
    KontaktEntfernen->setToolTip(QStringLiteral("Kontaktzuordnung entfernen"));
    kontaktZeile->addWidget(Kontakt, 1);
    kontaktZeile->addWidget(KontaktZuordnen);
    kontaktZeile->addWidget(KontaktEntfernen);
    oben->addRow(QStringLiteral("Kontakt:"), kontaktZeile);
    Betreff = new QLineEdit(this);
    Betreff->setObjectName(QStringLiteral("cxTextEditBetreff"));
    oben->addRow(QStringLiteral("Betreff:"), Betreff);
    auto *ortZeile = new QHBoxLayout;
    Ort = new QLineEdit(this);
    Ort->setObjectName(QStringLiteral("cxTextEditOrt"));
    Beschriftung = new QComboBox(this);
    Beschriftung->setObjectName(QStringLiteral("cxComboBoxBeschriftung"));
    ortZeile->addWidget(Ort, 1);
    ortZeile->addWidget(new QLabel(QStringLiteral("Beschriftung:"), this));
    ortZeile->addWidget(Beschriftung);
    oben->addRow(QStringLiteral("Ort:"), ortZeile);
    auto *beginn = new QHBoxLayout;
    StartDatum = datumsFeld(this, "cxDateEditStart");
    StartZeit = zeitFeld(this, "cxTimeEditStart");
    Ganztaegig = new QCheckBox(QStringLiteral("Ganztägig"), this);
    Ganztaegig->setObjectName(QStringLiteral("cxCheckBoxGanztaegig"));
    beginn->addWidget(StartDatum);
    beginn->addWidget(StartZeit);
    beginn->addWidget(Ganztaegig);
    beginn->addStretch();
    oben->addRow(QStringLiteral("Beginn:"), beginn);
    auto *ende = new QHBoxLayout;
    EndDatum = datumsFeld(this, "cxDateEditEnde");
    EndZeit = zeitFeld(this, "cxTimeEditEnde");
    ende->addWidget(EndDatum);
    ende->addWidget(EndZeit);
    ende->addStretch();
    oben->addRow(QStringLiteral("Ende:"), ende);
    auto *anzeige = new QHBoxLayout;
    Erinnerung = new QCheckBox(QStringLiteral("Erinnerung"), this);
    Erinnerung->setObjectName(QStringLiteral("cxCheckBoxErinnerung"));
    ErinnerungVorlauf = new QComboBox(this);
    ErinnerungVorlauf->setObjectName(QStringLiteral("cxComboBoxErinnerung"));
    // The minutes go along as item data, and loading and saving use that data, so the wording of
    // the texts can change freely.
    for (int m : ErinnerungsVorlaufzeiten())
        ErinnerungVorlauf->addItem(vorlaufText(m), m);
    ZeitspanneAnzeigenAls = new QComboBox(this);
    ZeitspanneAnzeigenAls->setObjectName(QStringLiteral("cxComboBoxZeitspanne"));
    // The position in this list is the stored value: Laden casts the state to an index and
    // InEreignisUebernehmen casts the index back. Reordering the texts would change the meaning of
    // saved entries.
    ZeitspanneAnzeigenAls->addItems({QStringLiteral("Frei"), QStringLiteral("Mit Vorbehalt"), QStringLiteral("Beschäftigt"),
                                     QStringLiteral("Abwesend")});
    anzeige->addWidget(Erinnerung);
    anzeige->addWidget(ErinnerungVorlauf);
    anzeige->addSpacing(16);
    anzeige->addWidget(new QLabel(QStringLiteral("Zeitspanne anzeigen als:"), this));
    anzeige->addWidget(ZeitspanneAnzeigenAls);
    anzeige->addStretch();
    oben->addRow(QString(), anzeige);
    layout->addLayout(oben);
    Notiz = new QTextEdit(this);
    Notiz->setObjectName(QStringLiteral("cxMemoNotiz"));
    // Saving takes the note as plain text, so formatting from pasted text is not accepted in the
    // first place.
    Notiz->setAcceptRichText(false);
    Notiz->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    layout->addWidget(new QLabel(QStringLiteral("Notiz:"), this));
    layout->addWidget(Notiz, 1);
    auto *serie = new QHBoxLayout;
    Serie = new QPushButton(QStringLiteral("Serie..."), this);
    Serie->setToolTip(QStringLiteral("Serie (F3)"));
    Serie->setObjectName(QStringLiteral("cxButtonSerie"));
    SerieEntfernen = new QPushButton(QStringLiteral("Serie löschen"), this);
    SerieEntfernen->setToolTip(QStringLiteral("Serie löschen (F4)"));
    SerieEntfernen->setObjectName(QStringLiteral("cxButtonSerieLoeschen"));
    serie->addWidget(Serie);
    serie->addWidget(SerieEntfernen);
    serie->addStretch();
    layout->addLayout(serie);
    // "Abbrechen" closes at once, without the question of the close box.
    Knoepfe = ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort);
    Hinweis = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*Hinweis);

    // This item has to stay first: loading and saving both take index 0 as "no label" and store
    // colour 0 for it.
    Beschriftung->addItem(farbfeld(0), QStringLiteral("(keine)"), 0);
    for (const ferolt::configuration::TKalenderLabel &l : ferolt::configuration::KalenderLabels())
        Beschriftung->addItem(farbfeld(l.Farbe), l.Beschriftung, l.Farbe);
    // No reminder pops up over the dialog (the reminder window's own editor keeps them running,
    // its storage is the reminders' own).
    if (TKalenderErinnerungen *k = erinnerungen(); k && k->Aktiv() && &storage != &k->Speicher()) {
        // Set only when this dialog itself paused the reminders, so the destructor does not switch
        // on reminders that were not running before.
        m_erinnerungenWarenAn = true;
        k->Deaktivieren();
    }

    // Typing stops at the columns' length (a longer subject failed the save without a word).
    if (db::FbQuery *q = m_storage.query(); q && q->isOpen())
        for (const auto &[feld, spalte] : {std::pair<QLineEdit *, const char *>{Betreff, "CAPTION"}, {Ort, "S_LOCATION"}})
            if (const db::Field *f = q->findField(QLatin1String(spalte)))
                ferolt::ui::limitToColumn(feld, *f);

    // Ties each checked control to a field name. EintragPruefen reports an error by these same
    // names, so a new check on another control needs its entry here.
    m_zuordnung->Add(Betreff, kalendermeldungen::FeldBetreff);
    m_zuordnung->Add(StartDatum, kalendermeldungen::FeldStartDatum);
    m_zuordnung->Add(StartZeit, kalendermeldungen::FeldStartZeit);
    Betreff->setToolTip(kalendermeldungen::BetreffHinweis);
    StartDatum->setToolTip(kalendermeldungen::DatumHinweis);
    StartZeit->setToolTip(kalendermeldungen::ZeitHinweis);

    // Has to run before Laden, which looks for the entry's calendar in this list.
    KalenderBenutzerListeFuellen();
    Laden();

    // The end follows a changed start time by half an hour.
    connect(StartZeit, &QTimeEdit::timeChanged, this, [this](const QTime &t) {
        // Moving the start to 10:00 sets the end to 10:30, whatever length the entry had. During
        // loading this must not happen, or filling the start would touch the end.
        if (!m_laden)
            EndZeit->setTime(t.addSecs(30 * 60));
    });
    // textEdited comes from typing only, not from setText, so these handlers need no look at
    // m_laden. The same holds for activated on the combo boxes below, whereas the date, time and
    // note signals also fire when code sets the value.
    for (QLineEdit *e : {Betreff, Ort})
        connect(e, &QLineEdit::textEdited, this, &TFO_KalenderEintragNeuBearbeiten01::geaendert);
    for (QDateEdit *d : {StartDatum, EndDatum})
        connect(d, &QDateEdit::dateChanged, this, [this] { if (!m_laden) geaendert(); });
    for (QTimeEdit *z : {StartZeit, EndZeit})
        connect(z, &QTimeEdit::timeChanged, this, [this] { if (!m_laden) geaendert(); });
    for (QCheckBox *c : {Ganztaegig, Erinnerung})
        connect(c, &QCheckBox::toggled, this, &TFO_KalenderEintragNeuBearbeiten01::geaendert);
    for (QComboBox *c : {Beschriftung, ZeitspanneAnzeigenAls, ErinnerungVorlauf, Kalender})
        connect(c, qOverload<int>(&QComboBox::activated), this, &TFO_KalenderEintragNeuBearbeiten01::geaendert);
    connect(Notiz, &QTextEdit::textChanged, this, [this] { if (!m_laden) geaendert(); });
    // Laden ran before this connection and therefore sets the enabled state of the time fields
    // itself.
    connect(Ganztaegig, &QCheckBox::toggled, this, [this](bool an) {
        StartZeit->setEnabled(!an && !m_schreibschutz);
        EndZeit->setEnabled(!an && !m_schreibschutz);
    });
    connect(KontaktZuordnen, &QPushButton::clicked, this, &TFO_KalenderEintragNeuBearbeiten01::KontaktAuswaehlen);
    connect(KontaktEntfernen, &QPushButton::clicked, this, &TFO_KalenderEintragNeuBearbeiten01::KontaktEntfernenFragen);
    connect(SerieEntfernen, &QPushButton::clicked, this, &TFO_KalenderEintragNeuBearbeiten01::SerieLoeschenFragen);
    connect(Serie, &QPushButton::clicked, this, &TFO_KalenderEintragNeuBearbeiten01::SerieBearbeiten);
    auto *f3 = new QShortcut(Qt::Key_F3, this);
    // The key goes through the button, so both ways share one handler and one enabled state.
    connect(f3, &QShortcut::activated, this, [this] { if (Serie->isEnabled()) Serie->click(); });
    auto *f4 = new QShortcut(Qt::Key_F4, this);
    connect(f4, &QShortcut::activated, this, [this] { if (SerieEntfernen->isEnabled()) SerieEntfernen->click(); });

    // Key events go to the focused control, so the filter has to sit on each child. A control
    // created after this loop would not be covered.
    for (QWidget *w : findChildren<QWidget *>())
        w->installEventFilter(this);
    if (m_schreibschutz) {
        // Locks the direct children of the dialog. Labels keep their normal look, and the cancel
        // button stays usable so that the dialog can be closed.
        for (QWidget *w : findChildren<QWidget *>())
            if (w != Knoepfe.cancelButton && !qobject_cast<QLabel *>(w) && w->isWidgetType() && w->parentWidget() == this)
                w->setEnabled(false);
        // Saving is switched off separately through its action; done also ends a read-only dialog
        // as rejected without asking for a save.
        Knoepfe.saveAction->setEnabled(false);
    }
    Betreff->setFocus();
}

// The counterpart to the pause in the constructor. The reminders are fetched anew instead of
// through a kept pointer, so nothing happens if they no longer exist.
TFO_KalenderEintragNeuBearbeiten01::~TFO_KalenderEintragNeuBearbeiten01()
{
    // On again only while the configuration has them on (Aktivieren asks it).
    if (m_erinnerungenWarenAn)
        if (TKalenderErinnerungen *k = erinnerungen())
            k->Aktivieren();
}

// Offers the calendars an entry can be put into. The hidden mark is looked at only for IDs above
// 0; the two negative IDs are read regardless of it.
void TFO_KalenderEintragNeuBearbeiten01::KalenderBenutzerListeFuellen()
{
    Kalender->clear();
    db::FbCursor c(m_storage.query()->connection(), m_storage.query()->effectiveTransaction());
    c.sql() << QStringLiteral("select ID, NAME1, NAME2, HIDDEN") << QStringLiteral("from BAS_USERS")
            << QStringLiteral("where (ID = -102) or (ID = -1000) or ((ID > 0) and (HIDDEN = 0))")
            << QStringLiteral("order by ID desc");
    c.open();
    // Without this right the list shrinks to the user's own calendar and -1000. User 7, for
    // example, sees 7 and -1000, but neither -102 nor user 8.
    const bool alle = RechtErteilt(QStringLiteral("xKalender_FremdeTermineNeu"));
    const int ich = currentuser::id();
    QList<QPair<QString, int>> benutzer;
    for (; !c.eof(); c.next()) {
        const int id = c.field(QStringLiteral("ID")).asInteger();
        if (!alle && id != ich && id != -1000)
            continue;
        const QString name2 = c.field(QStringLiteral("NAME2")).asString().trimmed();
        const QString name1 = c.field(QStringLiteral("NAME1")).asString().trimmed();
        benutzer.append({name2.isEmpty() ? name1 : name2 + QLatin1Char(' ') + name1, id});
    }
    // The administrator first, then the users by ID.
    std::stable_sort(benutzer.begin(), benutzer.end(), [](const auto &a, const auto &b) {
        // If exactly one of the two is -102, it goes first; otherwise the smaller ID does. The IDs
        // 7, 3, -102 and -1000 come out as -102, -1000, 3, 7.
        return (a.second == -102) != (b.second == -102) ? a.second == -102 : a.second < b.second;
    });
    for (const auto &[name, id] : std::as_const(benutzer))
        Kalender->addItem(name, id);
}

// Fills the controls from m_event. InEreignisUebernehmen is the way back, so a field added here
// needs its line there too, or its edits are lost.
void TFO_KalenderEintragNeuBearbeiten01::Laden()
{
    m_laden = true;
    const SchedulerEvent &e = m_event;
    Betreff->setText(e.caption);
    Ort->setText(e.location);
    Notiz->setPlainText(e.message);
    int label = Beschriftung->findData(e.labelColor);
    // A colour that is not among the labels gives -1 and shows as "(keine)"; the next save then
    // stores 0 for it.
    Beschriftung->setCurrentIndex(e.labelColor && label > 0 ? label : 0);
    ZeitenAnzeigen();
    Ganztaegig->setChecked(e.allDay);
    // The handler of the all-day box is not connected yet, so the time fields are set here. A
    // read-only entry is locked afterwards by the constructor.
    StartZeit->setEnabled(!e.allDay);
    EndZeit->setEnabled(!e.allDay);
    ZeitspanneAnzeigenAls->setCurrentIndex(int(e.state));
    Erinnerung->setChecked(e.reminder);
    const int vorlauf = ErinnerungVorlauf->findData(e.reminderMinutes);
    // A lead time outside the list, say 45 minutes, shows as 15, and saving stores what is shown.
    ErinnerungVorlauf->setCurrentIndex(vorlauf >= 0 ? vorlauf : ErinnerungVorlauf->findData(15));
    const int resource = e.resourceId ? e.resourceId : currentuser::id();
    // An entry without a calendar gets the logged-on user's. If the calendar is not in the list,
    // findData gives -1 and nothing is selected; EintragPruefen then leaves the entry's calendar
    // as it is.
    Kalender->setCurrentIndex(Kalender->findData(resource));
    KontaktAnzeigen();
    SerieEntfernen->setEnabled(e.isRecurring() && !m_schreibschutz);
    // The list, the contact and its button follow the right to edit the entry.
    const bool recht = RechtZumSpeichern() && !m_schreibschutz;
    for (QWidget *w : std::initializer_list<QWidget *>{Kalender, Kontakt, KontaktZuordnen, KontaktEntfernen})
        w->setEnabled(recht);
    m_laden = false;
}

// An all-day entry for the 10th alone runs from the 10th, 00:00, to the 11th, 00:00, and is shown
// as the 10th to the 10th. InEreignisUebernehmen adds the day again, so both places have to change
// together.
void TFO_KalenderEintragNeuBearbeiten01::ZeitenAnzeigen()
{
    const SchedulerEvent &e = m_event;
    StartDatum->setDate(e.start.date());
    StartZeit->setTime(e.start.time());
    // An all-day entry ends at midnight of the day after its last.
    const QDateTime ende = e.allDay ? e.finish.addDays(-1) : e.finish;
    EndDatum->setDate(ende.date());
    EndZeit->setTime(ende.time());
}

void TFO_KalenderEintragNeuBearbeiten01::KontaktAnzeigen()
{
    db::FbTransaction *t = m_storage.query()->effectiveTransaction();
    const int id = vorhandenerKontakt(t, m_event.custom.value(QStringLiteral("CONTACTID")).toInt());
    // The checked ID is written back, so a contact that is gone is forgotten in the event too and
    // not only in the display. Afterwards just one of the two buttons is visible, assign or
    // remove.
    m_event.custom.insert(QStringLiteral("CONTACTID"), id);
    Kontakt->setText(kontaktText(t, id));
    KontaktZuordnen->setVisible(id <= 0);
    KontaktEntfernen->setVisible(id > 0);
}

// Cancelling the chooser, or an ID of 0 or below, leaves contact and changed mark alone. A new ID
// has to be in the custom values before KontaktAnzeigen, which reads it from there.
void TFO_KalenderEintragNeuBearbeiten01::KontaktAuswaehlen()
{
    int id = m_event.custom.value(QStringLiteral("CONTACTID")).toInt();
    if (!KontaktWaehlen || !KontaktWaehlen(id) || id <= 0)
        return;
    m_event.custom.insert(QStringLiteral("CONTACTID"), id);
    KontaktAnzeigen();
    geaendert();
}

// Changes only the event in memory; the stored entry keeps its contact until the dialog is saved.
void TFO_KalenderEintragNeuBearbeiten01::KontaktEntfernenFragen()
{
    if (FrageJaNein(kalendermeldungen::KontaktLoeschen) != ferolt::ui::ButtonYes)
        return;
    m_event.custom.insert(QStringLiteral("CONTACTID"), 0);
    KontaktAnzeigen();
    geaendert();
}

void TFO_KalenderEintragNeuBearbeiten01::SerieLoeschenFragen()
{
    if (FrageJaNein(kalendermeldungen::SerieLoeschen) != ferolt::ui::ButtonYes)
        return;
    // Type and rule go together, so that no rule is left on a single entry. The stored series
    // remains until the dialog is saved.
    m_event.type = EventType::Single;
    m_event.rule.clear();
    SerieEntfernen->setEnabled(false);
    geaendert();
}

void TFO_KalenderEintragNeuBearbeiten01::SerieBearbeiten()
{
    // The series editor works on m_event, so what has been typed so far has to be in there first;
    // otherwise it would start from the old times.
    InEreignisUebernehmen();
    // The registered recurrence editor; before any registration our own.
    const auto &registriert = scheduler::editorClasses().recurrenceEditor;
    if (registriert ? registriert(m_event, this) : SerienDialogAusfuehren(m_event, this)) {
        // The series' time and first day are the entry's now; saving reads them from the fields.
        const bool laden = std::exchange(m_laden, true);
        // With m_laden set, the new start does not drag the end along and the field handlers stay
        // quiet; the change is marked once, below. The former value is put back rather than plain
        // false.
        ZeitenAnzeigen();
        m_laden = laden;
        geaendert();
    }
    // Runs after a cancelled editor too and follows the event as it now stands, whether the series
    // was added, kept or removed.
    SerieEntfernen->setEnabled(m_event.isRecurring() && !m_schreibschutz);
}

// Takes the controls into m_event for the series editor and for saving. The calendar is not among
// them, EintragPruefen sets it; series rule and custom values stay untouched.
void TFO_KalenderEintragNeuBearbeiten01::InEreignisUebernehmen()
{
    SchedulerEvent &e = m_event;
    e.caption = Betreff->text();
    e.location = Ort->text();
    e.message = Notiz->toPlainText();
    // Index 0 and no selection both give colour 0.
    e.labelColor = Beschriftung->currentIndex() > 0 ? Beschriftung->currentData().toInt() : 0;
    e.allDay = Ganztaegig->isChecked();
    if (e.allDay) {
        e.start = QDateTime(StartDatum->date(), QTime(0, 0));
        // The end is exclusive: the 10th as last day is stored as the 11th, 00:00.
        e.finish = QDateTime(EndDatum->date().addDays(1), QTime(0, 0));
    } else {
        // A start the clock skips (02:30 the night summer time begins) is saved at the first time
        // the clock shows after it, 03:00, and the entry keeps its length; it was saved without a
        // start and never shown.
        e.start = scheduler::nextClockDateTime(StartDatum->date(), StartZeit->time());
        // For an ordinary start the end is converted on its own and also moves on if the clock
        // skips it. For a skipped start the length counts: 02:30 to 04:00 is 90 minutes, so a
        // start moved to 03:00 ends at 04:30. The length is worked out in UTC, which has no clock
        // change, so the skipped hour does not distort it.
        if (QDateTime(StartDatum->date(), StartZeit->time()).isValid())
            e.finish = scheduler::nextClockDateTime(EndDatum->date(), EndZeit->time());
        else
            e.finish = scheduler::addWallClockSecs(e.start, QDateTime(StartDatum->date(), StartZeit->time(), QTimeZone::utc())
                                                                .secsTo(QDateTime(EndDatum->date(), EndZeit->time(), QTimeZone::utc())));
    }
    // No selection is index -1, which becomes 0, the first text of the list.
    e.state = scheduler::ShowTimeAs(qMax(0, ZeitspanneAnzeigenAls->currentIndex()));
    e.reminder = Erinnerung->isChecked();
    e.reminderMinutes = ErinnerungVorlauf->currentData().toInt();
}

// Returns the name of the first field in error, or an empty string when the input can be saved.
// The chosen calendar goes into the event before the checks and stays there even if one of them
// fails.
QString TFO_KalenderEintragNeuBearbeiten01::EintragPruefen()
{
    // The chosen calendar is the entry's.
    if (Kalender->currentIndex() >= 0 && Kalender->currentData().toInt() != m_event.resourceId)
        m_event.resourceId = Kalender->currentData().toInt();
    // Clears the marks of an earlier attempt first, so that a corrected field does not stay marked
    // next to a new error.
    m_zuordnung->FehlerEintraegeLoeschen();
    m_zuordnung->FarbenDerSteuerelementeZuruecksetzen();
    QString feld;
    // A subject of blanks counts as empty. Times are compared only on the same day: 22:00 on the
    // 10th to 01:00 on the 11th passes, the same times both on the 10th do not. Equal times pass
    // as well, and an all-day entry ignores them.
    if (Betreff->text().trimmed().isEmpty())
        feld = kalendermeldungen::FeldBetreff;
    else if (StartDatum->date() > EndDatum->date())
        feld = kalendermeldungen::FeldStartDatum;
    else if (!Ganztaegig->isChecked() && StartDatum->date() == EndDatum->date() && EndZeit->time() < StartZeit->time())
        feld = kalendermeldungen::FeldStartZeit;
    if (!feld.isEmpty())
        m_zuordnung->AddFehler(feld);
    return feld;
}

// Laden uses this to enable calendar and contact, and Speichern asks again before it writes.
bool TFO_KalenderEintragNeuBearbeiten01::RechtZumSpeichern() const
{
    // A new entry needs the right to make one, an existing one the right to edit it.
    return RechtErteilt(m_event.id ? QStringLiteral("xKalender_Bearbeiten") : QStringLiteral("xKalender_Neu"));
}

// True only when the storage took the entry. Input errors and a missing right end the save before
// m_event takes over the fields; a refused write is reported and returns false as well.
bool TFO_KalenderEintragNeuBearbeiten01::Speichern()
{
    const QString feld = EintragPruefen();
    if (!feld.isEmpty()) {
        showValidationErrors(*m_zuordnung, *Hinweis, feld);
        return false;
    }
    if (!RechtZumSpeichern()) {
        MeldungFehlendeRechte();
        return false;
    }
    InEreignisUebernehmen();
    QVariantMap &c = m_event.custom;
    // Read once, so INSERTDATE and EDITDATE of a new entry are the same moment.
    const QDateTime jetzt = Jetzt();
    // Who made the entry stays; who changed it last is the saving user, now.
    if (!m_event.id || c.value(QStringLiteral("INSERTUSER")).isNull()) {
        // A missing key reads as null too, so an existing entry without a recorded maker gets the
        // saving user and the current time.
        c.insert(QStringLiteral("INSERTUSER"), currentuser::id());
        c.insert(QStringLiteral("INSERTDATE"), jetzt);
    }
    if (c.value(QStringLiteral("LOCATION")).isNull())
        c.insert(QStringLiteral("LOCATION"), companycontext::installationId());
    c.insert(QStringLiteral("EDITUSER"), currentuser::id());
    c.insert(QStringLiteral("EDITDATE"), jetzt);
    c.insert(QStringLiteral("ITEMKIND"), 0);
    // The contact's type goes with it; the document links stay as loaded.
    db::FbTransaction *t = m_storage.query()->effectiveTransaction();
    // Checked again because the contact may have been deleted while the dialog was open; ID and
    // type then both become 0.
    const int kontakt = vorhandenerKontakt(t, c.value(QStringLiteral("CONTACTID")).toInt());
    c.insert(QStringLiteral("CONTACTID"), kontakt);
    c.insert(QStringLiteral("CONTACTTYPE"), kontakt > 0 ? int(ferolt::contacts::HoleKontaktTyp(t, kontakt)) : 0);
    // Kept from before the write: it decides between update and insert, and the catch below puts
    // it back.
    const int id = m_event.id;
    try {
        if (id)
            m_storage.updateEvent(m_event);
        else
            m_storage.insertEvent(m_event);
    } catch (const FeroltException &e) {
        // A refused save said nothing and kept the dialog open; the new entry's ID taken for it
        // made the next "Speichern" an update of no row, which closed as saved and lost it.
        m_event.id = id;
        QString meldung = kalendermeldungen::SpeichernFehler;
        // The message text has to contain "%s"; its two characters are replaced by the storage's
        // message. QString::arg would not do, as it looks for %1.
        meldung.replace(meldung.indexOf(QLatin1String("%s")), 2, e.message());
        MeldungHinweis(meldung);
        return false;
    }
    return true;
}

bool TFO_KalenderEintragNeuBearbeiten01::eventFilter(QObject *watched, QEvent *event)
{
    // Any key in the dialog takes a shown error balloon away.
    if (event->type() == QEvent::KeyPress)
        Hinweis->hideBalloon();
    // The key is passed on, so it still reaches the control it was typed into.
    return FeroltForm::eventFilter(watched, event);
}

void TFO_KalenderEintragNeuBearbeiten01::done(int result)
{
    Hinweis->hideBalloon();
    if (m_schreibschutz) {
        FeroltForm::done(int(QDialog::Rejected));
        return;
    }
    // Speichern is handed over as a function, so it runs only if closingDecision calls it for this
    // result and changed mark.
    const int entscheidung = editors::closingDecision(result, m_geaendert, [this] { return Speichern(); });
    // A negative decision calls no base done, and the dialog stays open with its input. Any other
    // decision than Accepted closes it as rejected.
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

} // namespace ferolt::calendar
