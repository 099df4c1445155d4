#pragma once

// The frame the backup and restore wizards share: on the left the current group's caption and
// help text, on the right the pages (tabs hidden) and below them the buttons of the actions.

#include <QString>
#include <functional>

class QAction;
class QDialog;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

struct WizardRahmen
{
    QLabel *Titel = nullptr;
    QLabel *Hilfe = nullptr;
    // The left column below the help text, for details a page shows there.
    QVBoxLayout *Links = nullptr;
    QStackedWidget *Seiten = nullptr;
    QHBoxLayout *Knoepfe = nullptr;

    static WizardRahmen bauen(QDialog *dialog);
    // An action with its key and button (in the order of the calls).
    QAction *aktion(QDialog *dialog, const QString &text, int taste, std::function<void()> was) const;
    void gruppeZeigen(int seite, const QString &titel, const QString &hilfe) const;
    // The hidden button of the result page that shows the run's error log in the text window.
    static QPushButton *fehlerProtokollKnopf(QDialog *dialog, std::function<QString()> text);
};
