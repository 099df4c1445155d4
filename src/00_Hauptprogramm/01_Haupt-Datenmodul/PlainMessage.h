#pragma once

#include <QString>

// A plain message box with an OK button, shown through the dialog seam.
void plainMessage(const QString &text);
