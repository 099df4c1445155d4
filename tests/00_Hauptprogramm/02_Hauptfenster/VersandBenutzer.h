#pragma once

// A firm's administrator makes a clerk as a person does in "Benutzerverwaltung...".

class QString;

namespace testsupport {
class ModalSteps;
}

// The steps for the dialogs "Benutzerverwaltung..." opens: "Gruppe hinzufügen" named "Versand"
// with one right ticked by keyboard, then in that group "Neu" for the user typed in, and "Speichern".
void versandGruppeMitBenutzerSchritte(testsupport::ModalSteps &schritte, const QString &vorname, const QString &nachname,
                                      const QString &benutzername, const QString &kennwort);
