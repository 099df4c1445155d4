#pragma once

// The page of the customers' and suppliers' work areas until their lists come: it creates a
// contact of the type, or picks one from the contact pick list and opens it in the editor.

class QWidget;

namespace ferolt::contacts {

// KontaktTyp 1 customers, 2 suppliers.
QWidget *KontaktArbeitsbereichAnzeigen(QWidget *Panel, int KontaktTyp);

} // namespace ferolt::contacts
