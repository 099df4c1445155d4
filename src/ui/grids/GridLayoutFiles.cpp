/*
 * Stores the layout of a grid's views in an enciphered settings file and restores it from there.
 * Saving reads the present file first, lets the grid write its layout into that text and replaces
 * the file only when needed. Loading notes the column settings made by the page, restores the file
 * and then puts some of those settings back. The form functions find the file by form and grid
 * name; the loading one also applies the standard settings and registers the handlers for the
 * stored properties.
 */
#include "GridLayoutFiles.h"

#include "GridViewEvents.h"
#include "ListTitleBar.h"
#include "platform/core/FeroltException.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridLayoutStorage.h"
#include "platform/ui/grid/GridView.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"

#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QThread>

using namespace grid;

// Milliseconds between two write attempts; a variable, so it can be changed at run time.
int gridLayoutWiederholungsPauseMs = 1000;

namespace {

const QString kHeader = QStringLiteral("[Main]");

} // namespace

// Attaches the handlers to table and card views, their columns and, for banded views, their bands.
// They hold a reference to the shared event object, which must outlive the grid's use of them.
void GridSpeicherOptionenRegistrieren(GridControl *grid)
{
    if (!grid || grid->views().isEmpty())
        return;
    TGridViewEreignisse &ev = glGridViewEreignisse();
    for (GridView *v : grid->views()) {
        if (!isTable(v->kind()) && !isCard(v->kind()))
            continue;
        v->onGetStoredProperties = [&ev](GridView *view, QStringList &p) { ev.SpeicherOptionenFuerViewsBearbeiten(view, p); };
        if (isBanded(v->kind()))
            for (GridBand *b : v->bands())
                b->onGetStoredProperties = [&ev](GridBand *band, QStringList &p) { ev.SpeicherOptionenFuerBandsBearbeiten(band, p); };
        for (GridColumn *c : v->columns())
            c->onGetStoredProperties = [&ev](GridColumn *col, QStringList &p) { ev.SpeicherOptionenFuerSpaltenBearbeiten(col, p); };
    }
}

void GridLayoutSpeichern(GridControl *grid, const QString &dateiname)
{
    if (!grid)
        return;
    const QFileInfo info(dateiname);
    // The folder may not exist yet at the first save, and writing the file does not create it
    // here.
    QDir().mkpath(info.absolutePath());
    // The file is read and written enciphered; it never lies plain on disk.
    IniText ini;
    QByteArray plain;
    bool verschluesselt = false;
    if (info.exists()) {
        verschluesselt = PruefeDateiVerschluesselt(dateiname, kHeader) == 1;
        const int gelesen = verschluesselt ? readDecipheredFile(dateiname, plain) : readSettingsFile(dateiname, kHeader, plain);
        // The present content is the starting point for storeLayout. If reading fails, the layout
        // starts from an empty text and the cleared flag forces a write.
        if (gelesen == DateiCodeErledigt)
            ini = IniText::parse(QString::fromUtf8(plain));
        else
            verschluesselt = false;
    }
    grid->storeLayout(ini);
    const QByteArray text = ini.toString().toUtf8();
    // An unchanged layout is not written again (every close of an editor stores its grids); a
    // plain file is always written, enciphered.
    if (verschluesselt && text == plain)
        return;
    // Up to four attempts with three pauses between them, so at 1000 ms a blocked file holds the
    // calling thread for about three seconds. After the last failure it returns without a message.
    for (int attempt = 1; attempt <= 4; ++attempt) {
        if (writeEncipheredFile(dateiname, text) == DateiCodeErledigt)
            return;
        if (attempt < 4)
            QThread::msleep(gridLayoutWiederholungsPauseMs);
    }
}

void GridLayoutLaden(GridControl *grid, const QString &dateiname)
{
    if (!grid || !QFileInfo::exists(dateiname))
        return;
    QByteArray plain;
    // An unreadable file leaves the grid as it is.
    if (readSettingsFile(dateiname, kHeader, plain) != DateiCodeErledigt)
        return;
    const IniText ini = IniText::parse(QString::fromUtf8(plain));
    for (GridView *v : grid->views()) {
        // Taken before the restore, which may overwrite these settings. Customisable columns go
        // into the list, the others into the hash with their visibility.
        TGridSpalten spalten;
        QHash<const GridColumn *, bool> festGezeigt;
        if (isTable(v->kind())) {
            for (GridColumn *c : v->columns())
                if (c->visibleForCustomization())
                    spalten.push_back({c->name(), v->kind() == ViewKind::DBTable ? c->fieldName() : QString(),
                                       c->headerAlignment(), c->visible(), true});
                else
                    festGezeigt.insert(c, c->visible());
        }
        GridLayoutStorage::restore(v, ini);
        if (spalten.isEmpty())
            continue;
        // The page's decisions win over the file: columns it took out of customisation stay
        // as the page shows them (a tick column stays, a hidden key stays hidden), and header
        // alignments follow the design.
        for (GridColumn *c : v->columns()) {
            // Matched by name, while the hash relies on the column objects themselves. A column in
            // neither was not there before the restore and is hidden.
            const auto it = std::find_if(spalten.cbegin(), spalten.cend(), [c](const TGridSpalte &s) { return s.SpaltenName == c->name(); });
            if (it != spalten.cend()) {
                c->setHeaderAlignment(it->SpaltenKopfAusrichtung);
            } else {
                c->setVisible(festGezeigt.value(c, false));
                c->setVisibleForCustomization(false);
            }
        }
    }
}

// The standard settings and the handlers follow even when there is no layout file. The grid must
// not be null, as its name is read first.
void FormGridLayoutLaden(const QWidget *form, GridControl *grid)
{
    if (const QString datei = listLayoutFile(form, grid->objectName()); !datei.isEmpty())
        GridLayoutLaden(grid, datei);
    GridStandardEinstellungenSetzen(grid, nullptr);
    GridSpeicherOptionenRegistrieren(grid);
}

void FormGridLayoutSpeichern(const QWidget *form, GridControl *grid)
{
    // An empty file name means there is no place for this list, and nothing is stored.
    if (const QString datei = listLayoutFile(form, grid->objectName()); !datei.isEmpty())
        GridLayoutSpeichern(grid, datei);
}
