#pragma once

// Shows a dialog form for its data module and gives its modal result. A test puts a step into
// the seam that drives the real form instead of its modal loop.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QApplication>
#include <QDialog>
#include <functional>

namespace ferolt::processing {

template <class Form, class DataModule>
int FormularModalZeigen(DataModule &dm, const std::function<int(Form &)> &seam, HourglassCursor &sanduhr)
{
    Form form(dm, QApplication::activeWindow());
    sanduhr.ende();
    return seam ? seam(form) : form.exec();
}

} // namespace ferolt::processing
