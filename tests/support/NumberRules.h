#pragma once

// A number-range rule of a kind for the tests: its template and its rule row, as SQL.

#include <QString>
#include <QStringList>

namespace testsupport {

struct NummernRegel
{
    int ID = 0;
    int Art = 0;           // the TNummernKreisArt it is assigned to
    QString Bezeichnung;
    QString Teil;          // "" the plain running number, "<JAHR>" the year before it, else a prefix
    int KontaktID = 0;     // bound to a contact
    int BenutzerID = 0;    // bound to a clerk
    bool Standard = false; // the kind's default rule
};

// The two inserts (template, rule) of a rule; the template shares the rule's ID.
QStringList NummernRegelAnlegen(const NummernRegel &Regel);

} // namespace testsupport
