#pragma once

// How a person's gender and letter salutation follow the salutation, the same in the contact
// editor and in the contact-person editor: "Herr" and "Frau" (in German form, any case) give
// the gender; a letter salutation is derived anew only while it is empty or one of the list's
// personal entries with ID 4 or less, so a text the user wrote stays.

#include <QString>

namespace db {
class DataSet;
}

namespace ferolt::contacts {

// The German form of a salutation in any language (empty when the list does not know it).
QString DeutscheAnrede(const QString &Anrede);
// 1 "Herr", 2 "Frau", else 0.
int GeschlechtZurAnrede(const QString &Anrede);
bool BriefanredeErsetzbar(const QString &Briefanrede, int Sprache);
// On a row with SALUTATION, GENDER and SALUTATORY_ADDRESS: the letter salutation for the
// German salutation in the language slot; without a German salutation it is emptied only for
// gender 0. The row is put into edit mode when it changes.
void BriefanredeAusAnredeSetzen(db::DataSet &Person, const QString &DeutscheAnrede, int Sprache);

} // namespace ferolt::contacts
