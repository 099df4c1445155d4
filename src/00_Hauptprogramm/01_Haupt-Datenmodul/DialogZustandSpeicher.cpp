/*
 * Saves and restores dialog controls through the form storage functions, which get this object as
 * the store. Each control's key is its object name plus a suffix for the property, so renaming a
 * control loses its stored state. The controls are not owned and must be alive whenever the state
 * is stored or restored.
 */
#include "DialogZustandSpeicher.h"

#include "FormStorageFile.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QLineEdit>

TDialogZustandSpeicher::TDialogZustandSpeicher(QString Abschnitt, QList<QAbstractButton *> Schalter,
                                               QList<QLineEdit *> Edits, QList<QAbstractSlider *> Regler)
    : m_abschnitt(std::move(Abschnitt)), m_schalter(std::move(Schalter)), m_edits(std::move(Edits)), m_regler(std::move(Regler))
{
}

void TDialogZustandSpeicher::storeTo(SettingsText &text) const
{
    for (QAbstractButton *b : m_schalter)
        text.setValue(m_abschnitt, b->objectName() + QStringLiteral(".Checked"),
                      b->isChecked() ? QStringLiteral("1") : QStringLiteral("0"));
    for (QLineEdit *e : m_edits)
        text.setValue(m_abschnitt, e->objectName() + QStringLiteral(".Text"), e->text());
    for (QAbstractSlider *r : m_regler)
        text.setValue(m_abschnitt, r->objectName() + QStringLiteral(".Position"), QString::number(r->value()));
}

// Each control is handled on its own: one without a usable stored value keeps what it shows, and
// each one that is set marks the state as found in m_gelesen.
void TDialogZustandSpeicher::restoreFrom(const SettingsText &text)
{
    for (QAbstractButton *b : m_schalter) {
        const QString key = b->objectName() + QStringLiteral(".Checked");
        if (!text.hasValue(m_abschnitt, key))
            continue;
        b->setChecked(text.value(m_abschnitt, key) == QLatin1String("1"));
        m_gelesen = true;
    }
    for (QLineEdit *e : m_edits) {
        const QString key = e->objectName() + QStringLiteral(".Text");
        if (!text.hasValue(m_abschnitt, key))
            continue;
        e->setText(text.value(m_abschnitt, key));
        m_gelesen = true;
    }
    for (QAbstractSlider *r : m_regler) {
        // A missing key needs no test of its own, as toInt fails on the empty text. With a range
        // of 0 to 10, a stored 12 is skipped rather than cut to 10.
        bool ok = false;
        const int wert = text.value(m_abschnitt, r->objectName() + QStringLiteral(".Position")).toInt(&ok);
        // A stored value out of the slider's range is not taken.
        if (!ok || wert < r->minimum() || wert > r->maximum())
            continue;
        r->setValue(wert);
        m_gelesen = true;
    }
}

int TDialogZustandSpeicher::Wiederherstellen(const QString &Speichername)
{
    m_gelesen = false;
    const int ergebnis = FormEinstellungenWiederherstellen(this, Speichername);
    // An error code of the storage goes through unchanged. Its 0 becomes 253 when no control took
    // a value, so the caller can tell an empty state from a restored one.
    return ergebnis != 0 ? ergebnis : (m_gelesen ? 0 : 253);
}

int TDialogZustandSpeicher::Speichern(const QString &Speichername)
{
    return FormEinstellungenSpeichern(this, Speichername);
}
