#pragma once

// Two small writes of the frame's head handlers.

#include "platform/db/DataSet.h"

#include <QString>

namespace ferolt::documenteditors::kopf {

// The head into edit mode unless it is in edit or insert mode.
inline void Bearbeiten(db::DataSet &k)
{
    if (!k.isEditing())
        k.edit();
}

// A text column: null for an empty text (trimmed first when asked), else the text as it is.
inline void TextOderNull(db::Field &f, const QString &t, bool Getrimmt = false)
{
    if ((Getrimmt ? t.trimmed() : t).isEmpty())
        f.clear();
    else
        f.setString(t);
}

} // namespace ferolt::documenteditors::kopf
