#pragma once

// A firm's administrator makes a clerk as a person does in "Benutzerverwaltung...".

#include <QList>
#include <QString>

namespace testsupport {
class ModalSteps;
}

// The steps for the dialogs "Benutzerverwaltung..." opens: "Gruppe hinzufügen" named "Versand"
// with one right ticked by keyboard, then in that group "Neu" for the user typed in, and "Speichern".
void versandGruppeMitBenutzerSchritte(testsupport::ModalSteps &schritte, const QString &vorname, const QString &nachname,
                                      const QString &benutzername, const QString &kennwort);

// The same for a group of that name with those rights ticked by keyboard.
void gruppeMitBenutzerSchritte(testsupport::ModalSteps &schritte, const QString &gruppe, const QList<int> &rechte,
                               const QString &vorname, const QString &nachname, const QString &benutzername,
                               const QString &kennwort);
