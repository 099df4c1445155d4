/*
 * Links input controls to field names, colours those whose fields failed a check and brings the
 * first of them into view with the focus and an explanation. A check clears the error list and
 * adds its errors; showValidationErrors then paints the marks and connects the signals that remove
 * them on a change. Error entries point to links by index, so a link is only flagged as removed,
 * not taken out of the list. Beside this stand helpers for captions, heights and sorted pick
 * lists, and a hint for tab sheets driven by a timer.
 */
#include "uUN_FormularRoutinen.h"

#include "platform/ui/BalloonHint.h"
#include "platform/ui/CollapsibleSection.h"
#include "platform/ui/PickList.h"
#include "platform/ui/WinColor.h"
#include "uUN_Standardmeldungen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBoxLayout>
#include <QCollator>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTextEdit>
#include <QTextDocumentFragment>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolBox>
#include <algorithm>
#include <functional>

using ferolt::ui::BalloonHint;
using ferolt::ui::PickItem;
using ferolt::ui::PickItemList;

namespace {
// Field names match regardless of case and outer blanks: " Name" and "NAME" are the same.
QString normalisedName(const QString &name) { return name.trimmed().toUpper(); }
} // namespace

int TSteuerElementFeldNamenZuOrdnung::Add(QWidget *steuerElement, const QString &feldName)
{
    // A control removed before gets its old entry back, with the field name it had then; the name
    // passed in is not looked at in this case.
    for (TSteuerElementEintrag &e : sfzEintragsListe)
        if (steuerElement && e.SteuerElement == steuerElement && e.Geloescht) {
            e.Geloescht = false;
            return 0;
        }
    // 254 reports a missing control or a blank field name; Remove and AddFehler report 255 for
    // something not found.
    if (!steuerElement || feldName.trimmed().isEmpty())
        return 254;
    sfzEintragsListe.append({steuerElement, feldName.trimmed(), false});
    return 0;
}

int TSteuerElementFeldNamenZuOrdnung::Remove(QWidget *steuerElement)
{
    for (TSteuerElementEintrag &e : sfzEintragsListe)
        if (steuerElement && e.SteuerElement == steuerElement) {
            // Only flagged, because the error entries hold indexes into this list that would shift
            // if an element were taken out.
            e.Geloescht = true;
            return 0;
        }
    return 255;
}

int TSteuerElementFeldNamenZuOrdnung::AddFehler(const QString &feldName)
{
    const QString wanted = normalisedName(feldName);
    for (int i = 0; i < sfzEintragsListe.size(); ++i) {
        const TSteuerElementEintrag &e = sfzEintragsListe.at(i);
        if (e.Geloescht || normalisedName(e.FeldName) != wanted)
            continue;
        // Each change of the error list raises the counter, which makes the change handlers
        // connected for an earlier state do nothing.
        ++sfzMarkierung->Pruefung;
        // The first error added gets its own colour, and it is also the one that receives the
        // focus.
        const int colour = sfzFehlerEintragsListe.isEmpty() ? FehlerFarbeErsterFehler : FehlerFarbeWeitereFehler;
        sfzFehlerEintragsListe.append({i, e.FeldName, colour});
        return 0;
    }
    return 255;
}

int TSteuerElementFeldNamenZuOrdnung::FehlerEintraegeLoeschen()
{
    // Raised here too, so that a handler left from the last check cannot take away a colour set
    // after this.
    ++sfzMarkierung->Pruefung;
    sfzFehlerEintragsListe.clear();
    return 0;
}

void TSteuerElementFeldNamenZuOrdnung::FarbenDerSteuerelementeZuruecksetzen()
{
    for (const TSteuerElementEintrag &e : sfzEintragsListe)
        if (!e.Geloescht && e.SteuerElement)
            SteuerElementFarbeSetzen(e.SteuerElement, NormalFarbe);
}

void TSteuerElementFeldNamenZuOrdnung::FehlerFarbenSetzen()
{
    // Begins from the normal colour, so controls that were in error before and no longer are lose
    // their mark.
    FarbenDerSteuerelementeZuruecksetzen();
    for (const TSteuerElementFehlerEintrag &f : sfzFehlerEintragsListe) {
        const TSteuerElementEintrag &e = sfzEintragsListe.at(f.SteuerElementIndex);
        if (!e.Geloescht && e.SteuerElement)
            SteuerElementFarbeSetzen(e.SteuerElement, f.FehlerFarbe);
    }
}

namespace {
// The signals by which the person changes a control's value, or that of the edit inside it.
QList<QMetaObject::Connection> beiAenderung(QWidget *control, const std::function<void()> &f)
{
    QList<QMetaObject::Connection> c;
    QList<QWidget *> kandidaten{control};
    // The inner widgets count as well, since a compound control reports typing through the edit
    // inside it. A spin box can thus call f twice for one change, so f has to bear repetition.
    kandidaten += control->findChildren<QWidget *>();
    for (QWidget *w : kandidaten) {
        if (auto *e = qobject_cast<QLineEdit *>(w))
            c << QObject::connect(e, &QLineEdit::textEdited, e, f);
        else if (auto *m = qobject_cast<QPlainTextEdit *>(w))
            c << QObject::connect(m, &QPlainTextEdit::textChanged, m, f);
        else if (auto *t = qobject_cast<QTextEdit *>(w))
            c << QObject::connect(t, &QTextEdit::textChanged, t, f);
        else if (auto *b = qobject_cast<QComboBox *>(w))
            c << QObject::connect(b, &QComboBox::activated, b, f);
        else if (auto *k = qobject_cast<QAbstractButton *>(w))
            c << QObject::connect(k, &QAbstractButton::toggled, k, f);
        else if (auto *s = qobject_cast<QSpinBox *>(w))
            c << QObject::connect(s, &QSpinBox::valueChanged, s, f);
        else if (auto *d = qobject_cast<QDoubleSpinBox *>(w))
            c << QObject::connect(d, &QDoubleSpinBox::valueChanged, d, f);
        else if (auto *z = qobject_cast<QDateTimeEdit *>(w))
            c << QObject::connect(z, &QDateTimeEdit::dateTimeChanged, z, f);
    }
    return c;
}
} // namespace

void TSteuerElementFeldNamenZuOrdnung::MarkenBeiAenderungEntfernen()
{
    // The handlers of the round before are cut off first; otherwise they would pile up with each
    // check.
    for (const QMetaObject::Connection &c : std::as_const(sfzMarkierung->Verbindungen))
        QObject::disconnect(c);
    sfzMarkierung->Verbindungen.clear();
    // The handler remembers the counter of now. If it was 5 and a new check raises it to 6, a
    // handler still connected sees the difference and leaves the colour alone.
    const int pruefung = sfzMarkierung->Pruefung;
    // Weak, because the controls may outlive this object; a handler called after that finds
    // nothing to lock and does nothing.
    const std::weak_ptr<Markierung> markierung = sfzMarkierung;
    for (const TSteuerElementFehlerEintrag &f : std::as_const(sfzFehlerEintragsListe)) {
        QPointer<QWidget> control = sfzEintragsListe.at(f.SteuerElementIndex).SteuerElement;
        if (!control || sfzEintragsListe.at(f.SteuerElementIndex).Geloescht)
            continue;
        // A dialog that checks again as the person types sets its marks itself.
        sfzMarkierung->Verbindungen += beiAenderung(control, [markierung, pruefung, control] {
            const std::shared_ptr<Markierung> m = markierung.lock();
            if (m && m->Pruefung == pruefung && control)
                SteuerElementFarbeSetzen(control, NormalFarbe);
        });
    }
}

QWidget *TSteuerElementFeldNamenZuOrdnung::SetzeFokusBeiSteuerElement()
{
    // Both steps come before the test for errors, so a check without any also clears the old
    // colours and connections.
    FehlerFarbenSetzen();
    MarkenBeiAenderungEntfernen();
    if (sfzFehlerEintragsListe.isEmpty())
        return nullptr;
    const TSteuerElementFehlerEintrag &first = sfzFehlerEintragsListe.first();
    QWidget *control = sfzEintragsListe.at(first.SteuerElementIndex).SteuerElement;
    if (!control)
        return nullptr;
    // The pages are switched and the events processed before the focus is set, since a control
    // that is still hidden cannot take it.
    bringControlIntoView(control);
    QApplication::processEvents();
    // A disabled control, or one that takes no focus, is still coloured and returned, so the
    // caller can explain the error there.
    if (control->isEnabled() && control->focusPolicy() != Qt::NoFocus)
        control->setFocus(Qt::OtherFocusReason);
    // If the control stands in the error list twice, the later entry painted it last; this gives
    // it the colour of the first error again.
    SteuerElementFarbeSetzen(control, first.FehlerFarbe);
    return control;
}

void SteuerElementFarbeSetzen(QWidget *steuerElement, int farbe)
{
    ferolt::ui::setControlColor(steuerElement, ferolt::ui::fromWinColor(farbe));
}

void bringControlIntoView(QWidget *control)
{
    // Outer pages first, so that an inner page switch is not hidden again.
    QList<QWidget *> chain;
    // Holds everything from below the window down to the control, with the outermost first; the
    // window itself is left out.
    for (QWidget *w = control; w && !w->isWindow(); w = w->parentWidget())
        chain.prepend(w);
    for (QWidget *holder : chain) {
        // indexOf finds only a direct page of the holder, so at most one member of the chain fits
        // a given holder and the others are passed over.
        for (QWidget *page : chain) {
            if (auto *tabs = qobject_cast<QTabWidget *>(holder); tabs && tabs->indexOf(page) >= 0)
                tabs->setCurrentWidget(page);
            else if (auto *box = qobject_cast<QToolBox *>(holder); box && box->indexOf(page) >= 0)
                box->setCurrentWidget(page);
            else if (auto *stack = qobject_cast<QStackedWidget *>(holder);
                     stack && stack->indexOf(page) >= 0 && !qobject_cast<QTabWidget *>(stack->parentWidget()))
                stack->setCurrentWidget(page);
        }
        // A closed group of a group bar opens (a focus given to a hidden control goes nowhere).
        if (auto *gruppe = qobject_cast<ferolt::ui::CollapsibleSection *>(holder); gruppe && holder != control)
            gruppe->setExpanded(true);
    }
}

// Looks for a name in this order: the label of the form row, a label that has the control as
// buddy, the title of the group around it. Without any of these the result is empty.
QString SteuerElementBeschriftung(const QWidget *control)
{
    if (!control)
        return {};
    const auto sauber = [](const QLabel *l) {
        // Text not set as plain may carry markup, so it is read as HTML and reduced to its text.
        // Then the shortcut sign and one final colon go: "&Name:" becomes "Name".
        QString t = l->textFormat() == Qt::PlainText ? l->text() : QTextDocumentFragment::fromHtml(l->text()).toPlainText();
        t.remove(QLatin1Char('&'));
        t = t.trimmed();
        if (t.endsWith(QLatin1Char(':')))
            t.chop(1);
        return t.trimmed();
    };
    QWidget *fenster = control->window();
    // labelForField takes a non-const pointer; the control is not changed here.
    auto *feld = const_cast<QWidget *>(control);
    for (QFormLayout *form : fenster->findChildren<QFormLayout *>())
        if (auto *l = qobject_cast<QLabel *>(form->labelForField(feld)))
            return sauber(l);
    for (const QLabel *l : fenster->findChildren<QLabel *>())
        if (l->buddy() == control)
            return sauber(l);
    // A field alone in its group is named by the group's title.
    if (const auto *g = qobject_cast<const QGroupBox *>(control->parentWidget())) {
        QString t = g->title().remove(QLatin1Char('&')).trimmed();
        if (t.endsWith(QLatin1Char(':')))
            t.chop(1);
        return t.trimmed();
    }
    return {};
}

QString FeldBezeichnungFuerMeldung(const QWidget *control, const QString &feld)
{
    const QString beschriftung = SteuerElementBeschriftung(control);
    if (!beschriftung.isEmpty())
        return beschriftung;
    // Without a caption the part after the last dot must do: "Table.Field" gives "Field", and a
    // name without a dot is used whole.
    const qsizetype punkt = feld.lastIndexOf(QLatin1Char('.'));
    return punkt >= 0 ? feld.mid(punkt + 1) : feld;
}

void BalloonHintFehlerEinrichten(BalloonHint &balloonHint)
{
    balloonHint.setIcon(BalloonHint::Icon::Error);
    balloonHint.setPlaySound(true);
    balloonHint.setDefaultHeader(QStringLiteral("Dieses Feld ist nicht korrekt ausgefüllt!"));
}

void BalloonHintHinweisEinrichten(BalloonHint &balloonHint)
{
    balloonHint.setIcon(BalloonHint::Icon::Information);
    balloonHint.setPlaySound(true);
    balloonHint.setDefaultHeader(QStringLiteral("Hinweis"));
}

// Short texts get twice the time per character: 40 characters give 4000, and so do 80.
int BalloonHintAnzeigeDauer(int textLaenge) { return textLaenge < 50 ? textLaenge * 100 : textLaenge * 50; }

QWidget *showValidationErrors(TSteuerElementFeldNamenZuOrdnung &map, BalloonHint &balloon,
                              const QString &feldBezeichnung)
{
    // No name means there is nothing to report; colours and focus are then left alone.
    if (feldBezeichnung.isEmpty())
        return nullptr;
    // Null when no linked control belongs to the error; the message is then built from the field
    // name alone.
    QWidget *control = map.SetzeFokusBeiSteuerElement();
    const QString hint = control ? control->toolTip() : QString();
    if (!hint.isEmpty()) {
        BalloonHintFehlerEinrichten(balloon);
        balloon.showAt(control, hint, BalloonHintAnzeigeDauer(int(hint.size())));
    } else {
        MeldungEingabeUnvollstaendig(FeldBezeichnungFuerMeldung(control, feldBezeichnung));
    }
    return control;
}

int AusgerichteteHoehenSummieren(const QWidget *fenster)
{
    if (!fenster)
        return 0;
    const auto *box = qobject_cast<const QBoxLayout *>(fenster->layout());
    // Only a vertical layout stacks its widgets, so for any other the sum would mean nothing and 0
    // is returned.
    if (!box || (box->direction() != QBoxLayout::TopToBottom && box->direction() != QBoxLayout::BottomToTop))
        return 0;
    int sum = 0;
    for (int i = 0; i < box->count(); ++i) {
        const QWidget *w = box->itemAt(i)->widget();
        // Spacers and nested layouts have no widget. isHidden, unlike a test for visibility, also
        // counts the widgets of a window that has not been shown yet.
        if (!w || w->isHidden())
            continue;
        const QMargins m = w->contentsMargins();
        sum += w->height() + m.top() + m.bottom();
    }
    return sum;
}

void ImageComboBoxEintraegeSortieren(PickItemList &items)
{
    QList<PickItem> kept;
    for (PickItem item : items.items()) {
        bool isInt = false;
        const qlonglong number = item.value.toLongLong(&isInt);
        // Asked before the number, because a text such as "12" converts as well and would
        // otherwise become an int.
        if (item.value.typeId() == QMetaType::QString) {
            // Text values stay texts.
        } else if (isInt) {
            item.value = int(number);
        } else {
            // A value that is neither text nor a number drops its item from the list.
            continue;
        }
        kept << item;
    }
    // German order ("Länder" before "Lieferscheinstatus"), not that of the character codes.
    QCollator deutsch{QLocale(QLocale::German, QLocale::Germany)};
    deutsch.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so items whose descriptions compare equal keep the order they came in.
    std::stable_sort(kept.begin(), kept.end(), [&deutsch](const PickItem &a, const PickItem &b) {
        return deutsch.compare(a.description, b.description) < 0;
    });
    items.setItems(kept);
}

TTabSheetHints::TTabSheetHints(QWidget *owner)
    : QObject(owner)
    , m_owner(owner)
    , m_balloon(new BalloonHint(owner))
{
    tshTimer.setInterval(1000);
    // Fires once per start; tick() starts it again while there is something to count, which makes
    // the waiting and showing times counts of seconds.
    tshTimer.setSingleShot(true);
    connect(&tshTimer, &QTimer::timeout, this, &TTabSheetHints::tick);
}

TTabSheetHints::~TTabSheetHints()
{
    tshTimer.stop();
    hideHint();
}

int TTabSheetHints::HinweisHinzufuegen(const QString &text)
{
    if (text.trimmed().isEmpty())
        return -1;
    tshHintListe << text;
    // The index is the number to pass to Aktivieren; a blank text gets -1 and is not stored.
    return int(tshHintListe.size()) - 1;
}

int TTabSheetHints::Aktivieren(int nummer, const QPoint &position, const QString &text)
{
    tshHinweisAnzeigeAktiviert = true;
    tshCursorPosition = position;
    // Without a text the number picks a stored hint. Another number than before ends the running
    // hint and starts the count anew; Deaktivieren also clears the flag, hence it is set again.
    if (text.trimmed().isEmpty()) {
        if (nummer != tshHinweisNummer) {
            Deaktivieren();
            tshHinweisAnzeigeAktiviert = true;
        }
        // A number outside the list gives an empty hint, for which showHint displays nothing.
        tshAktuellerHinweis = nummer >= 0 && nummer < tshHintListe.size() ? tshHintListe.at(nummer) : QString();
    } else {
        // A different text takes the visible balloon away; the same text, apart from case and
        // outer blanks, lets it stand.
        if (text.trimmed().compare(tshAktuellerHinweis.trimmed(), Qt::CaseInsensitive) != 0) {
            hideHint();
            tshHintWirdAngezeigt = false;
        }
        tshAktuellerHinweis = text;
    }
    tshHinweisNummer = nummer;
    // A running timer is not restarted, so repeated calls do not keep postponing the hint.
    if (!tshTimer.isActive())
        tshTimer.start();
    return 0;
}

void TTabSheetHints::Deaktivieren()
{
    tshTimer.stop();
    hideHint();
    tshHinweisAnzeigeAktiviert = false;
    tshHintWirdAngezeigt = false;
    tshTimerDurchlaeufe = 0;
}

void TTabSheetHints::tick()
{
    tshTimer.stop();
    ++tshTimerDurchlaeufe;
    if (tshHinweisAnzeigeAktiviert) {
        // The count of ticks serves both phases and returns to 0 at each change. With a waiting
        // time of 2, for instance, the hint appears at the second tick.
        if (!tshHintWirdAngezeigt && tshTimerDurchlaeufe >= HinweisWarteZeit) {
            tshTimerDurchlaeufe = 0;
            showHint();
        } else if (tshHintWirdAngezeigt && tshTimerDurchlaeufe >= HinweisAnzeigeZeit) {
            hideHint();
            tshHintWirdAngezeigt = false;
            tshTimerDurchlaeufe = 0;
            // Leaves without starting the timer, so the hint does not come back by itself; the
            // next call of Aktivieren starts the waiting again.
            return;
        }
    }
    tshTimer.start();
}

void TTabSheetHints::showHint()
{
    // The flag stays false for an empty hint, so tick() goes on waiting instead of counting a
    // display time.
    if (tshAktuellerHinweis.trimmed().isEmpty())
        return;
    tshHintWirdAngezeigt = true;
    // Given twice the time that tick() counts, so that tick() normally ends the display and not
    // the balloon's own timeout.
    m_balloon->showAt(nullptr, tshAktuellerHinweis, tshTimer.interval() * HinweisAnzeigeZeit * 2);
    // No control is passed to showAt, so the balloon is moved to the position kept by Aktivieren.
    m_balloon->move(tshCursorPosition);
}

void TTabSheetHints::hideHint() { m_balloon->hideBalloon(); }
