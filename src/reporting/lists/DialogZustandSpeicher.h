#pragma once

// The per-user memory of an options dialog: the ticked state of its check boxes and radio
// buttons and the texts of its edits, under their object names.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"

#include <QList>

class QAbstractButton;
class QLineEdit;

class TDialogZustandSpeicher : public PropertiesStore
{
public:
    TDialogZustandSpeicher(QString Abschnitt, QList<QAbstractButton *> Schalter, QList<QLineEdit *> Edits = {});
    void storeTo(SettingsText &text) const override;
    void restoreFrom(const SettingsText &text) override;

    // 0 when a stored state was found and shown; anything else: the controls are untouched.
    int Wiederherstellen(const QString &Speichername);
    int Speichern(const QString &Speichername);

private:
    QString m_abschnitt;
    QList<QAbstractButton *> m_schalter;
    QList<QLineEdit *> m_edits;
    bool m_gelesen = false;
};
