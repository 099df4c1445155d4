/*
 * Builds a modal window with fixed hint text and runs it through a replaceable function.
 * ImportHinweiseAnzeigen calls whatever importHinweiseAnzeige holds, and by default that creates
 * the window, runs it with exec and deletes it again. Nothing the user does here reaches the
 * caller, as the result is 1 in every case.
 */
#include "uFO_ImportHinweise01.h"

#include "ImportFensterTeile.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <memory>

TFO_ImportHinweise01::TFO_ImportHinweise01(QWidget *parent) : ferolt::ui::FeroltForm(parent)
{
    setProperty("HelpContext", 100);
    setObjectName(QStringLiteral("FO_ImportHinweise01"));
    setWindowTitle(QStringLiteral("Import-Hinweise"));
    auto *l = new QVBoxLayout(this);
    auto *titel = new QLabel(QStringLiteral("<b>Bitte beachten Sie folgende Hinweise</b>"));
    l->addWidget(titel);
    // QLabel recognises the text as HTML by its tags, so the list and bold marks take effect
    // without setting a text format.
    auto *text = new QLabel(QStringLiteral(
        "<ul>"
        "<li>Da durch den Import bestehende Daten verändert werden können, sollten Sie vorher eine <b>Datensicherung</b> "
        "durchführen, um diese bei einem fehlgeschlagenen Import oder einer falschen Feldzuordnung wiederherstellen zu "
        "können.</li>"
        "<li>Mehrsprachige Inhalte gleicher Bedeutung sollten dem deutschen Wert zugeordnet werden, z.B. sowohl "
        "\"Herr\" als auch \"Mr.\" dem Wert \"Herr\", da die Übersetzungen bei der zugeordneten Anrede gespeichert "
        "sind.</li>"
        "<li>Einige Formate, z.B. Tabellenkalkulationsdateien, verändern Werte durch Zellformate, so dass z.B. eine "
        "Prozentangabe von 5 % als 0,05 eingelesen wird. Fügen Sie in diesem Fall eine Spalte hinzu, die mit 100 "
        "multipliziert, oder entfernen Sie das Format.</li>"
        "<li>Pflichtfelder (z.B. Kurzbezeichnung und Produktbeschreibung bei Produkten, Firmenname bzw. Nachname bei "
        "Kunden und Lieferanten usw.) müssen beim Anlegen neuer Datensätze einem Quell-Feld zugeordnet werden. Da ein "
        "Import auch nur bestehende Datensätze aktualisieren kann, werden die Pflichtfelder erst später bei den "
        "Importoptionen und nicht schon bei der Feldzuordnung ausgewertet. Ordnen Sie die Pflichtfelder für neue "
        "Datensätze daher gleich zu; enthält eine Produktdatei nur ein Bezeichnungs- bzw. Beschreibungsfeld, ordnen "
        "Sie es sowohl \"Kurzbezeichnung\" als auch \"Produktbeschreibung\" zu.</li>"
        "</ul>"));
    text->setWordWrap(true);
    text->setObjectName(QStringLiteral("Hinweise"));
    l->addWidget(text, 1);
    auto *zeile = new QHBoxLayout;
    zeile->addStretch(1);
    QAction *schliessen = AktionMitKnopf(this, zeile, QStringLiteral("Schließen"), QKeySequence(Qt::Key_F12));
    connect(schliessen, &QAction::triggered, this, [this] { done(1); });
    l->addLayout(zeile);
    resize(640, 420);
}

// Returns a reference to the one stored function, so assigning to the result replaces the display
// for every later call. An empty function must not be assigned, since calling it throws
// std::bad_function_call.
std::function<int()> &importHinweiseAnzeige()
{
    static std::function<int()> anzeige = [] {
        std::unique_ptr<TFO_ImportHinweise01> dialog;
        {
            // The wait cursor covers only the construction: its block ends before exec, otherwise
            // it would stay while the user reads.
            HourglassCursor sanduhr;
            // Without an active window the parent is null and the dialog stands alone. With one,
            // the unique_ptr still deletes the dialog first, which takes it off its parent's child
            // list.
            dialog = std::make_unique<TFO_ImportHinweise01>(QApplication::activeWindow());
        }
        dialog->exec();
        return 1;
    };
    return anzeige;
}

int ImportHinweiseAnzeigen()
{
    // The stored function's own result is dropped.
    importHinweiseAnzeige()();
    return 1;
}

