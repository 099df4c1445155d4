#pragma once

// The calendar entry dialog: subject, place, label, start and end, all-day, show-time-as,
// reminder and note, the user whose calendar holds the entry ("Kalender:") and a linked contact
// ("Kontakt:"). It edits one event of the calendar storage and writes it through the storage.

#include "platform/scheduler/SchedulerEvent.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/SaveCancelRow.h"

#include <QDateTime>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QPushButton;
class QTextEdit;
class QTimeEdit;
class TSteuerElementFeldNamenZuOrdnung;

namespace ferolt::ui {
class BalloonHint;
}
namespace scheduler {
class SchedulerStorage;
}

namespace ferolt::calendar {

namespace kalendermeldungen {
inline const QString BetreffHinweis = QStringLiteral("Bitte geben Sie hier den Betreff des Termins ein.");
inline const QString DatumHinweis = QStringLiteral(
    "Bitte geben Sie hier ein korrektes Datum ein.\n\rDas Startdatum darf nicht größer als das Enddatum sein.");
inline const QString ZeitHinweis = QStringLiteral(
    "Bitte geben Sie hier eine korrekte Uhrzeit ein.\n\rDie Startzeit darf nicht größer als die Endzeit sein.");
inline const QString SerieLoeschen = QStringLiteral("Möchten Sie den Serientermin wirklich löschen?");
inline const QString KontaktLoeschen = QStringLiteral("Möchten Sie die Kundenzuordnung wirklich löschen?");
inline const QString SpeichernFehler = QStringLiteral("Fehler beim Speichern der Termine aufgetreten. [%s]");
inline const QString FeldBetreff = QStringLiteral("MOV_CALENDAR_ENTRIES.CAPTION");
inline const QString FeldStartDatum = QStringLiteral("MOV_CALENDAR_ENTRIES.S_START_DATE");
inline const QString FeldStartZeit = QStringLiteral("MOV_CALENDAR_ENTRIES.S_START_TIME");
} // namespace kalendermeldungen

// The calendar's right check (the program's; none installed: no right).
bool RechtErteilt(const QString &recht);

// The lead times the reminder offers, in minutes.
const QList<int> &ErinnerungsVorlaufzeiten();

class TFO_KalenderEintragNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    // event: a new one has ID 0. READONLY -1 among its custom values opens it read-only.
    TFO_KalenderEintragNeuBearbeiten01(scheduler::SchedulerStorage &storage, const scheduler::SchedulerEvent &event,
                                       QWidget *parent = nullptr);
    ~TFO_KalenderEintragNeuBearbeiten01() override;

    // Empty when the input is complete, else the field of the first fault (the faults are marked).
    QString EintragPruefen();
    void done(int result) override;

    // The event as the dialog holds it (saved: as written).
    const scheduler::SchedulerEvent &Ereignis() const { return m_event; }
    bool SchreibschutzAktiv() const { return m_schreibschutz; }

    // Seams of the program: the clock and the contact pick list (the rights come from the
    // program's right check, the user from the logon).
    std::function<QDateTime()> Jetzt;
    std::function<bool(int &kontaktID)> KontaktWaehlen;

    QLineEdit *Betreff;
    QLineEdit *Ort;
    QComboBox *Beschriftung;
    QDateEdit *StartDatum;
    QTimeEdit *StartZeit;
    QDateEdit *EndDatum;
    QTimeEdit *EndZeit;
    QCheckBox *Ganztaegig;
    QComboBox *ZeitspanneAnzeigenAls;
    QCheckBox *Erinnerung;
    QComboBox *ErinnerungVorlauf;
    QTextEdit *Notiz;
    QComboBox *Kalender;
    QLineEdit *Kontakt;
    QPushButton *KontaktZuordnen;
    QPushButton *KontaktEntfernen;
    QPushButton *Serie;
    QPushButton *SerieEntfernen;
    ferolt::ui::SaveCancelRow Knoepfe;
    ferolt::ui::BalloonHint *Hinweis;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void KalenderBenutzerListeFuellen();
    void Laden();
    void InEreignisUebernehmen();
    bool Speichern();
    void KontaktAnzeigen();
    void ZeitenAnzeigen();
    void KontaktAuswaehlen();
    void KontaktEntfernenFragen();
    void SerieLoeschenFragen();
    void SerieBearbeiten();
    bool RechtZumSpeichern() const;
    void geaendert() { m_geaendert = true; }

    scheduler::SchedulerStorage &m_storage;
    scheduler::SchedulerEvent m_event;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> m_zuordnung;
    bool m_schreibschutz = false;
    bool m_geaendert = false;
    bool m_laden = false;
    bool m_erinnerungenWarenAn = false;
};

} // namespace ferolt::calendar
