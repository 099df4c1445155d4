#pragma once

// The texts of a document's head against the lengths of their columns, checked before the head is
// saved: the one check and the one message of every editor. The database would refuse a longer
// text with its own English message, or a pre-check would name the column, not the field.

#include <QString>
#include <functional>

class QWidget;
namespace db { class DataSet; }

namespace ferolt::documenteditors {

class FieldBinder;
class PickListController;

// "Der Text im Feld 'Name' ist zu lang ...": the field as the window labels it.
void MeldungTextZuLang(const QString &Feld, int Laenge, int Hoechstens);

// The first text column of the head whose value is longer than the column holds is named as the
// window labels its control (Steuerelement: the control of a column, or null; then the column's
// name stands), and that control is brought into view and focused. True when every text fits.
bool TexteInIhrenSpalten(db::DataSet &Kopf, const std::function<QWidget *(const QString &Feld)> &Steuerelement);

// The control a frame shows a head column in: the bound edit the user sees (of two on one column,
// the one on the page shown), else the pick list on the column; null when none.
QWidget *KopfSteuerelement(const FieldBinder &Binder, const PickListController *Listen, const QString &Feld);

} // namespace ferolt::documenteditors
