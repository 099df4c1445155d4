#pragma once

// The per-user memory of an options dialog or wizard: the ticked state of its check boxes and
// radio buttons, the texts of its edits and the positions of its sliders, under their object names.

#include "FormStatusFerolt.h"

#include <QList>

class QAbstractButton;
class QAbstractSlider;
class QLineEdit;

class TDialogZustandSpeicher : public PropertiesStore
{
public:
    TDialogZustandSpeicher(QString Abschnitt, QList<QAbstractButton *> Schalter, QList<QLineEdit *> Edits = {},
                           QList<QAbstractSlider *> Regler = {});
    void storeTo(SettingsText &text) const override;
    void restoreFrom(const SettingsText &text) override;

    // 0 when a stored state was found and shown; anything else: the controls are untouched.
    int Wiederherstellen(const QString &Speichername);
    int Speichern(const QString &Speichername);

private:
    QString m_abschnitt;
    QList<QAbstractButton *> m_schalter;
    QList<QLineEdit *> m_edits;
    QList<QAbstractSlider *> m_regler;
    bool m_gelesen = false;
};
