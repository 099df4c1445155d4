#pragma once

// F1 on a program window as a person presses it: the window hooks the program installs (they
// give every window its help key), a help folder holding the given pages, and the pages the help
// system opened. Needs the main data module (Global()).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/WindowRegistration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/FormBase.h"

#include <QCoreApplication>
#include <QCursor>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTemporaryDir>
#include <QTest>
#include <QWidget>

namespace testsupport {

class HelpPages
{
public:
    // Pages by name without ".html" ("100", "FO_KontakteNeuBearbeiten01", "index").
    explicit HelpPages(const QStringList &pages)
    {
        THilfeSystem &hilfe = *Global()->glHilfeSystem;
        m_ordnerVorher = hilfe.hsHilfeOrdner;
        hilfe.hsHilfeOrdner = m_ordner.path() + QLatin1Char('/');
        for (const QString &seite : pages) {
            QFile f(m_ordner.filePath(seite + QStringLiteral(".html")));
            if (f.open(QIODevice::WriteOnly))
                f.write("<html></html>");
        }
        hilfe.hsSeiteOeffnen = [this](const QString &datei) {
            m_geoeffnet << QFileInfo(datei).completeBaseName();
            return true;
        };
        if (ferolt::ui::windowHooks() != Global()->glFensterRegistrierung.get()) {
            Global()->glFensterRegistrierung->install();
            m_installiert = true;
        }
    }
    ~HelpPages()
    {
        if (m_installiert && Global() && Global()->glFensterRegistrierung)
            Global()->glFensterRegistrierung->uninstall();
        if (Global() && Global()->glHilfeSystem) {
            Global()->glHilfeSystem->hsSeiteOeffnen = {};
            Global()->glHilfeSystem->hsHilfeOrdner = m_ordnerVorher;
        }
    }
    HelpPages(const HelpPages &) = delete;
    HelpPages &operator=(const HelpPages &) = delete;

    // The mouse over the middle of the control, F1 in its window: the page opened, empty for none.
    QString f1Over(QWidget *control)
    {
        const int vorher = m_geoeffnet.size();
        QCursor::setPos(control->mapToGlobal(control->rect().center()));
        QWidget *fenster = control->window();
        QWidget *ziel = fenster->focusWidget() ? fenster->focusWidget() : fenster;
        QTest::keyClick(ziel, Qt::Key_F1);
        QCoreApplication::processEvents();
        return m_geoeffnet.size() > vorher ? m_geoeffnet.last() : QString();
    }
    const QStringList &opened() const { return m_geoeffnet; }

private:
    QTemporaryDir m_ordner;
    QString m_ordnerVorher;
    QStringList m_geoeffnet;
    bool m_installiert = false;
};

} // namespace testsupport
