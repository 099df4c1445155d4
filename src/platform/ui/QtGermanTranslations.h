#pragma once

// Qt's own dialogs (print, page setup, colour, font, file) speak German: Qt's German
// translations are loaded into the application.

class QCoreApplication;

namespace ferolt::ui {

// Loads qtbase_de from Qt's translations folder; false when it is not installed.
bool installGermanQtTranslations(QCoreApplication &app);

} // namespace ferolt::ui
