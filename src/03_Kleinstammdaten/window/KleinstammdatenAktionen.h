#pragma once

// The dialogs the small-master-data window opens, by table: the program installs the entries of
// the libraries above this one (contacts, products, document kinds, text blocks, the document
// store, the lookup dialogs). Each returns the ID of the row made or edited, or a negative value.

#include <QHash>
#include <QString>

#include <functional>

namespace ferolt::lookupwindow {

struct TKleinstammdatenEintrag
{
    // Argument: the list's filter value (contact kind, payment category, KIND of the text
    // templates, CATEGORY_TYPE, CALCTYPE), 0 for lists without one.
    std::function<int(int Argument)> Neu;
    std::function<int(int ID, int Argument)> Bearbeiten;
};
QHash<QString, TKleinstammdatenEintrag> &kleinstammdatenEintraege();

} // namespace ferolt::lookupwindow
