// The provider's menu builders for the main window's "Ansicht" menu and for the calendar list.

#include "GridPositionHelpers.h"
#include "uUN_GridActionsBereitstellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Loeschen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QMenu>

// Needs gabGrid and a table view but not gabPopupMenu, so it also serves a grid without a context
// menu. Nothing is removed here: a second call on the same menu adds the entries again.
std::uint8_t TGridActionsBereitstellen::ErgaenzeMenuEintraegeHauptFenster(const TGridActionsAnsichtsOptionen &o,
                                                                         QMenu *FuerMenuItem)
{
    if (!gabGrid || !FuerMenuItem || !tabellenView())
        return 255;
    GridAnsichtsEintraegeHinzufuegen(*this, FuerMenuItem, o);
    return 0;
}

std::uint8_t TGridActionsBereitstellen::AktualisiereGridZeigerKalender(db::FbTransaction *Transaktion,
                                                                      grid::GridControl *AktuellesGrid,
                                                                      const QString &ExportDateiName,
                                                                      TKalenderPlaner *AktuellerKalender)
{
    // Stored before the grid is tested, so a call that ends with 254 has still changed the export
    // name, while grid, data kind and scheduler keep their old values.
    gabExportDateiName = ExportDateiName;
    if (!AktuellesGrid)
        return 254;
    gabGrid = AktuellesGrid;
    gabDatenArt = daKalender;
    gabTabellenfilterArt = DatenArtZuTabellenfilterArt(daKalender);
    if (Transaktion)
        gabKalenderTransaktion = Transaktion;
    if (AktuellerKalender)
        gabKalender = AktuellerKalender;
    // Read anew from the grid on every call. When it is null, ErgaenzeMenuEintraegeKalender ends
    // with 255.
    gabPopupMenu = gabGrid->popupMenu();
    return 0;
}

// Brings the grid's own popup menu up to date; the menu argument is ignored. Run
// AktualisiereGridZeigerKalender first, since it sets gabGrid and gabPopupMenu. The menu may be
// filled already: the "Neues" entries stay once they exist, the entries that depend on the
// selection are taken out and added again, and the submenu is rebuilt.
std::uint8_t TGridActionsBereitstellen::ErgaenzeMenuEintraegeKalender(const TGridActionsAnsichtsOptionen &o, QMenu *)
{
    if (!gabGrid || !gabPopupMenu || !tabellenView())
        return 255;
    grid::GridView *v = tabellenView();
    const int ausgewaehlt = v->selectedRowCount();
    QMenu *m = gabPopupMenu;
    // Takes out the submenu of the previous call, found by its text without the "&" shortcut mark.
    // Deleting the submenu takes its action along, so the action is deleted by itself only when it
    // has no submenu and belongs to this menu.
    for (QAction *a : m->actions()) {
        if (a->text().remove(QLatin1Char('&')).contains(QStringLiteral("Ansicht-Optionen"))) {
            m->removeAction(a);
            if (a->menu())
                delete a->menu();
            else if (a->parent() == m)
                delete a;
            break;
        }
    }
    // Adds an entry unless one of that name exists, and returns null in that case, so callers must
    // test the result. The connection lasts as long as the menu and the handlers hold this
    // provider, which must therefore still exist when an entry is clicked.
    auto neu = [&](const char *name, const char *text, std::function<void()> klick) -> QAction * {
        if (MenuEintragVorhanden(m, QString::fromLatin1(name)))
            return nullptr;
        QAction *a = m->addAction(QString::fromUtf8(text));
        a->setObjectName(QString::fromLatin1(name));
        if (klick)
            QObject::connect(a, &QAction::triggered, m, klick);
        return a;
    };
    // The scheduler is looked up at the click, not now, so one set later by
    // AktualisiereGridZeigerKalender is used without rebuilding the entry.
    neu("NeuesEreignis", "Neues Ereignis", [this] {
        if (gabKalender)
            gabKalender->NeuesEreignis(false, false);
    });
    neu("NeuesGanztaegigesEreignis", "Neues ganztägiges Ereignis", [this] {
        if (gabKalender)
            gabKalender->NeuesEreignis(true, false);
    });
    neu("NeuesWiederkehrendesEreignis", "Neues wiederkehrendes Ereignis", [this] {
        if (gabKalender)
            gabKalender->NeuesEreignis(false, true);
    });
    // Removed even when rows are selected, so that they are appended again in fixed order:
    // separator, open, delete, separator, submenu. Without a selection the first three stay away.
    for (const char *name : {"TrennerBearbeiten", "EreignisOeffnen", "EreignisLoeschen", "TrennerHaupt"})
        MenuEintragEntfernen(m, QString::fromLatin1(name));
    if (ausgewaehlt > 0) {
        if (!MenuEintragVorhanden(m, QStringLiteral("TrennerBearbeiten")))
            m->addSeparator()->setObjectName(QStringLiteral("TrennerBearbeiten"));
        // With three rows selected "Öffnen" is greyed, while "Löschen" works on all three.
        if (QAction *a = neu("EreignisOeffnen", "Öffnen", [this] { EreignisOeffnenClick(nullptr); }))
            a->setEnabled(ausgewaehlt == 1);
        neu("EreignisLoeschen", "Löschen", [this] { EreignisLoeschenClick(nullptr); });
    }
    if (!MenuEintragVorhanden(m, QStringLiteral("TrennerHaupt")))
        m->addSeparator()->setObjectName(QStringLiteral("TrennerHaupt"));
    auto *untermenue = new QMenu(QStringLiteral("Ansicht-Optionen"), m);
    untermenue->setObjectName(QStringLiteral("Ansichtsoptionen"));
    untermenue->menuAction()->setObjectName(QStringLiteral("Ansichtsoptionen"));
    GridAnsichtsEintraegeHinzufuegen(*this, untermenue, o, true);
    m->addMenu(untermenue);
    return 0;
}

// Column 0 must hold the event ID. The selection is tested again because the handler is public and
// can be called without the menu.
void TGridActionsBereitstellen::EreignisOeffnenClick(QAction *)
{
    grid::GridView *v = tabellenView();
    if (!gabKalender || !v || v->selectedRowCount() != 1 || !v->column(0))
        return;
    const int id = v->value(v->selectedRowIndexes().first(), v->column(0)).toInt();
    // A recurring appointment opens its editor once per visible occurrence.
    for (int vorkommen : gabKalender->SichtbareVorkommen(id))
        gabKalender->EreignisEditorZeigen(vorkommen);
}

void TGridActionsBereitstellen::EreignisLoeschenClick(QAction *)
{
    // Tested before the question is asked. A missing rights service counts as a refusal.
    const auto &erteilt = gridAktionsDienste().rechtErteilt;
    if (!erteilt || !erteilt(QStringLiteral("xKalender_Loeschen"))) {
        MeldungFehlendeRechte();
        return;
    }
    grid::GridView *v = tabellenView();
    if (!gabKalender || !v || !v->column(0))
        return;
    const QVector<int> zeilen = v->selectedRowIndexes();
    if (zeilen.isEmpty())
        return;
    if (FrageJaNein(zeilen.size() == 1 ? QStringLiteral("Soll der ausgewählte Termin wirklich gelöscht werden?")
                                       : QStringLiteral("Sollen die ausgewählten Termine wirklich gelöscht werden?"))
        != 6)
        return;
    // The IDs are read before the first deletion, so the loop below no longer depends on the
    // grid's row indexes.
    QList<int> ids;
    for (int z : zeilen)
        ids << v->value(z, v->column(0)).toInt();
    TLoeschOptionen optionen;
    LoeschOptionenSetzen(optionen, true, false, false, false, false);
    for (int id : ids) {
        if (id < 0)
            continue;
        // The condition is made from the integer ID only.
        const std::uint8_t ergebnis = DatensaetzeLoeschen(gabKalenderTransaktion, QStringLiteral("MOV_CALENDAR_ENTRIES"),
                                                          QStringLiteral("(ID = %1)").arg(id), optionen);
        // Each event is committed or rolled back by itself. Results 1, 252, 1 delete the first and
        // third event and undo the second; 1, 0 keeps the first deletion and leaves the remaining
        // events untouched.
        db::FbTransaction *t = gabKalenderTransaktion;
        if (ergebnis == 1) {
            if (t && t->isActive())
                t->commit();
        } else if (ergebnis == 0) {
            if (t && t->isActive())
                t->rollback();
            break;
        } else if (ergebnis >= 252) {
            if (t && t->isActive())
                t->rollback();
        }
    }
}
