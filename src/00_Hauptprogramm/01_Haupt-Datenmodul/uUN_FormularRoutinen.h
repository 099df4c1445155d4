#pragma once

// Services every window shares: the map of edit controls to database fields with the marking of
// bad fields, balloon hints, tab-sheet hints and small helpers. The form state lives in
// FormStatusFerolt.h, the focus overlay in FormFocusFerolt.h.

#include <QList>
#include <QPoint>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <memory>

class QWidget;
namespace ferolt::ui {
class BalloonHint;
class PickItemList;
} // namespace ferolt::ui

// Colours in the program's 0x00BBGGRR form.
constexpr int FehlerFarbeErsterFehler = 0x8080FF;
constexpr int FehlerFarbeWeitereFehler = 0xBBBBFF;
constexpr int NormalFarbe = 0xFFFFFF;

struct TSteuerElementEintrag
{
    QPointer<QWidget> SteuerElement;
    QString FeldName;
    bool Geloescht = false;
};

struct TSteuerElementFehlerEintrag
{
    int SteuerElementIndex = -1;
    QString FeldName;
    int FehlerFarbe = FehlerFarbeErsterFehler;
};

// Maps the edit controls of a dialog to the "TABLE.COLUMN" fields they edit, so a validation can
// name bad fields and the dialog can mark them and focus the first.
class TSteuerElementFeldNamenZuOrdnung
{
public:
    // 0 added or revived; 254 without control or name.
    int Add(QWidget *steuerElement, const QString &feldName);
    // 0 marked deleted; 255 when the control has no entry.
    int Remove(QWidget *steuerElement);
    // 0 error entry added; 255 when no live entry has that field.
    int AddFehler(const QString &feldName);
    int FehlerEintraegeLoeschen();
    void FarbenDerSteuerelementeZuruecksetzen();
    // Colours the bad fields and gives the others their normal colour again, without moving the
    // focus: a dialog checking again while the person types.
    void FehlerFarbenSetzen();
    // Colours the bad fields, brings the first into view and focuses it; none without errors.
    QWidget *SetzeFokusBeiSteuerElement();

    int FehlerAnzahl() const { return int(sfzFehlerEintragsListe.size()); }
    const QList<TSteuerElementEintrag> &Eintraege() const { return sfzEintragsListe; }
    const QList<TSteuerElementFehlerEintrag> &FehlerEintraege() const { return sfzFehlerEintragsListe; }

private:
    // A marked field that the person changes loses its mark, until the next check marks again.
    void MarkenBeiAenderungEntfernen();
    struct Markierung
    {
        int Pruefung = 0; // counts the checks: a mark set before the last one is no longer its own
        QList<QMetaObject::Connection> Verbindungen;
    };
    QList<TSteuerElementEintrag> sfzEintragsListe;
    QList<TSteuerElementFehlerEintrag> sfzFehlerEintragsListe;
    std::shared_ptr<Markierung> sfzMarkierung = std::make_shared<Markierung>();
};

// Gives a control a colour (0x00BBGGRR): edits their editing area, others their background.
void SteuerElementFarbeSetzen(QWidget *steuerElement, int farbe);

// Brings every tab page, tool-box page and stacked page that holds the control to the front and
// opens every closed group around it.
void bringControlIntoView(QWidget *control);

// The dialog's side of a failed validation: marks and focuses the bad fields; the first field's
// hint is shown in an error balloon, or, without a hint, the message on incomplete input with the
// label. Nothing happens for an empty label. Returns the focused control.
QWidget *showValidationErrors(TSteuerElementFeldNamenZuOrdnung &map, ferolt::ui::BalloonHint &balloon,
                              const QString &feldBezeichnung);

// The caption a user reads at a control: its form-layout label or the label whose buddy it is,
// without "&", markup and the closing colon; empty when it has none.
QString SteuerElementBeschriftung(const QWidget *control);
// What the incomplete-input message names: the control's caption, else the column's name
// without its table (never "TABLE.COLUMN").
QString FeldBezeichnungFuerMeldung(const QWidget *control, const QString &feld);

void BalloonHintFehlerEinrichten(ferolt::ui::BalloonHint &balloonHint);
void BalloonHintHinweisEinrichten(ferolt::ui::BalloonHint &balloonHint);
// How long a balloon with a text of that length stays: 100 ms per character, 50 from 50 on.
int BalloonHintAnzeigeDauer(int textLaenge);

// The nearest ancestor (from the parent on) of type T, or none.
template <typename T>
T *ElternSteuerelementSuchen(QWidget *steuerElement);

// The heights of the window's visible children laid out one above the other, with their margins.
int AusgerichteteHoehenSummieren(const QWidget *fenster);

// Sorts the items by description (ignoring case); numeric values become integers, text values
// stay texts, items with any other value are dropped.
void ImageComboBoxEintraegeSortieren(ferolt::ui::PickItemList &items);

// Hints of tab sheets: shown after a wait and hidden after a display time, both in timer ticks.
class TTabSheetHints : public QObject
{
    Q_OBJECT
public:
    explicit TTabSheetHints(QWidget *owner);
    ~TTabSheetHints() override;

    int HinweisHinzufuegen(const QString &text);
    int Aktivieren(int nummer, const QPoint &position, const QString &text = QString());
    void Deaktivieren();

    int HinweisWarteZeit = 1;
    int HinweisAnzeigeZeit = 5;
    void setTimerInterval(int ms) { tshTimer.setInterval(ms); }
    bool HintWirdAngezeigt() const { return tshHintWirdAngezeigt; }
    QString AktuellerHinweis() const { return tshAktuellerHinweis; }

private:
    void tick();
    void showHint();
    void hideHint();

    QWidget *m_owner;
    int tshHinweisNummer = -1;
    bool tshHinweisAnzeigeAktiviert = false;
    int tshTimerDurchlaeufe = 0;
    bool tshHintWirdAngezeigt = false;
    QStringList tshHintListe;
    QTimer tshTimer;
    QPoint tshCursorPosition;
    QString tshAktuellerHinweis;
    ferolt::ui::BalloonHint *m_balloon;
};

#include <QWidget>

template <typename T>
T *ElternSteuerelementSuchen(QWidget *steuerElement)
{
    for (QWidget *w = steuerElement ? steuerElement->parentWidget() : nullptr; w; w = w->parentWidget())
        if (T *t = qobject_cast<T *>(w))
            return t;
    return nullptr;
}
