/*
 * Adapts a report designer to one kind of template and keeps it adapted while the user works. The
 * constructor loads the user's settings file, installs the hooks and then applies the
 * configuration; after that the designer's hooks call back into this object on tab changes, new
 * components, selections, deletions and dock changes. Many of these events end in setting up the
 * data tree again, so that step is written to be repeated. Whether a saved configuration existed
 * decides if toolbars and docks are arranged here or left as the user had them.
 */
#include "uUN_Designvorgang.h"

#include "uUN_Reportvorlage.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "configuration/GlobalAccess.h"
#include "platform/core/FeroltException.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Report.h"
#include "platform/report/ReportWalk.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/DataTree.h"
#include "platform/report/designer/DesignCode.h"
#include "platform/report/designer/DesignSession.h"
#include "platform/report/designer/ReportDesigner.h"
#include "platform/report/designer/ReportTree.h"

#include <QDir>
#include <QDockWidget>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>

using report::designer::ReportDesigner;

namespace {

const QString KonfigurationsFehler = QStringLiteral("Beim Konfigurieren des Designers ist ein Fehler aufgetreten!");

// A FeroltException carries its text as a QString; for other exceptions what() is read as UTF-8.
QString ausnahmeText(const std::exception &e)
{
    if (auto *f = dynamic_cast<const FeroltException *>(&e))
        return f->message();
    return QString::fromUtf8(e.what());
}

// The designer's element by name; a designer without it cannot be configured.
template <typename T>
T *element(ReportDesigner *d, const char *name)
{
    // The search covers all descendants and needs both type and object name to fit. The exception
    // is meant for the try blocks of the configuration steps, which turn it into a message and an
    // error code.
    T *found = d->findChild<T *>(QString::fromLatin1(name));
    if (!found)
        throw FeroltException(QStringLiteral("Das Element \"%1\" des Designers fehlt.").arg(QString::fromLatin1(name)));
    return found;
}

void abschalten(QAction *a)
{
    a->setVisible(false);
    a->setEnabled(false);
    // Without its shortcut the action no longer claims the key combination either.
    a->setShortcut(QKeySequence());
}

// Counts nodes at every level, those under collapsed parents included. The iterator takes only a
// non-const tree, hence the cast; nothing is changed.
int knotenAnzahl(const QTreeWidget *baum)
{
    int n = 0;
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(baum)); *it; ++it)
        ++n;
    return n;
}

} // namespace

QStringList DesignerPalette(TReportDesignerKonfiguration Konfiguration)
{
    const QStringList druckvorlagen{
        QStringLiteral("Label"),     QStringLiteral("Memo"),   QStringLiteral("RichText"),   QStringLiteral("Image"),
        QStringLiteral("Shape"),     QStringLiteral("Line"),   QStringLiteral("DBText"),     QStringLiteral("DBMemo"),
        QStringLiteral("DBRichText"), QStringLiteral("DBCalc"), QStringLiteral("DBImage"),   QStringLiteral("Region"),
        QStringLiteral("SubReport"), QStringLiteral("SystemVariable"), QStringLiteral("Variable"), QStringLiteral("PageBreak")};
    switch (Konfiguration) {
    case rdkDruckvorlagen: return druckvorlagen;
    // The engine's only calculating kind is DB calc: it stands for the letterhead's calc.
    case rdkBriefpapier:
        return {QStringLiteral("Label"),  QStringLiteral("Memo"),       QStringLiteral("RichText"), QStringLiteral("DBCalc"),
                QStringLiteral("Image"),  QStringLiteral("Shape"),      QStringLiteral("Line"),     QStringLiteral("DBText"),
                QStringLiteral("DBMemo"), QStringLiteral("DBRichText"), QStringLiteral("DBImage"),  QStringLiteral("Region"),
                QStringLiteral("SystemVariable")};
    case rdkListen: return druckvorlagen + QStringList{QStringLiteral("Chart"), QStringLiteral("DBChart")};
    // The empty list does not reach the designer from KonfigurationAnwenden, which returns early
    // for this configuration.
    case rdkVollstaendig: break;
    }
    return {};
}

QString DesignerEinstellungsdatei(int BenutzerID)
{
    const QString ordner = ferolt::configuration::settingsFolder();
    if (ordner.isEmpty())
        return QString();
    // The precision pads with zeros but does not cut: ID 42 gives "RBuilder.00042", ID 123456
    // gives "RBuilder.123456".
    return QDir(ordner).filePath(QStringLiteral("RBuilder.") + QString::asprintf("%5.5d", BenutzerID));
}

// The one test behind the selection filter, the delete filter, the context menus and the report
// tree's Delete entry, so a change here acts on all of them. Null counts as not protected, and the
// two excepted names are compared case-sensitively.
bool IstGeschuetzteKomponente(const report::Component *Komponente)
{
    if (!Komponente || Komponente->tag() != 1)
        return false;
    if (!qobject_cast<const report::Variable *>(Komponente) && !qobject_cast<const report::Label *>(Komponente))
        return false;
    const QString &n = Komponente->name();
    return n != QLatin1String("ppVariableFormatierteFaxnummer") && n != QLatin1String("ppLabelFormatierteFaxnummer");
}

TDesignvorgang::TDesignvorgang(ReportDesigner *Designer, TReportArt ReportArt, TReportDesignerKonfiguration Konfiguration)
    : dsvDesigner(Designer), dsvReportDesignerKonfiguration(Konfiguration)
{
    // Without a designer dsvReportVorlage stays null as well.
    if (!dsvDesigner)
        return;
    dsvReportVorlage = std::make_unique<TReportvorlage>(ReportArt);
    // The settings file has to be set before the designer is asked whether it existed. That answer
    // must in turn be stored before KonfigurationAnwenden, which reads it for the toolbars and the
    // data tree.
    dsvDesigner->setSettingsFile(DesignerEinstellungsdatei(currentuser::id()));
    dsvGespeicherteKonfigurationVorhanden = dsvDesigner->settingsFileExisted();
    EreignisseEinrichten();
    KonfigurationAnwenden();
}

TDesignvorgang::~TDesignvorgang()
{
    // The hooks capture this, so they must not outlive the object when the designer does. If the
    // designer went first, the QPointer is already null.
    if (dsvDesigner)
        dsvDesigner->clearHooks();
}

int TDesignvorgang::DesignerAnzeigen(QWidget *Parent)
{
    if (!dsvDesigner)
        return 255;
    dsvDesigner->showModal(Parent);
    // The designer may be gone by now; DatenbaumEinrichten tests the pointer again.
    DatenbaumEinrichten();
    return 0;
}

void TDesignvorgang::EingebettetenDesignerAnzeigen(QWidget *Panel)
{
    if (!dsvDesigner || !Panel)
        return;
    dsvDesigner->embedIn(Panel);
    DatenbaumEinrichten();
}

bool TDesignvorgang::SystemBenutzer() const
{
    return currentuser::id() == BenutzerIDSystem;
}

// Runs before the configuration is applied and for every configuration, rdkVollstaendig included,
// so protection and component defaults hold there too.
void TDesignvorgang::EreignisseEinrichten()
{
    ReportDesigner *d = dsvDesigner;
    // For letterheads the band layout is restored before each tab change, so the tab being opened
    // finds the fixed bands.
    d->setBeforeTabChange([this](QWidget *, QWidget *) {
        if (dsvReportDesignerKonfiguration == rdkBriefpapier)
            BriefpapierBandLayoutAnwenden();
    });
    d->setAfterTabChange([this](QWidget *, QWidget *to) {
        DatenbaumEinrichten();
        if (!to)
            return;
        // Tabs are told apart by object name, not by their caption, so the caption may be
        // translated freely.
        if (to->objectName() == QLatin1String("tabDesign"))
            KomponentenSchuetzen();
        else if (to->objectName() == QLatin1String("tabCode"))
            CodeReiterEinrichten();
    });
    d->setCreationHook([this](report::Component *c) { KomponentenVorgabenSetzen(c); });
    d->setSelectionFilter([this](const QList<report::Component *> &auswahl) {
        QList<report::Component *> bleibt = auswahl;
        // Going from the end keeps the indices still to be visited valid after removeAt. With
        // protected components at 0 and 2 of three, index 2 goes, 1 stays, 0 goes, and the
        // component from index 1 is left.
        for (qsizetype i = bleibt.size() - 1; i >= 0; --i) {
            report::Component *c = bleibt[i];
            if (qobject_cast<report::Image *>(c))
                continue;
            if (qobject_cast<report::DBImage *>(c))
                dsvDesigner->removeContextMenuItem(c, QStringLiteral("GraphicType"));
            else if (qobject_cast<report::RichText *>(c))
                dsvDesigner->removeContextMenuItem(c, QStringLiteral("MailMerge"));
            else if (IstGeschuetzteKomponente(c))
                bleibt.removeAt(i);
        }
        return bleibt;
    });
    // A protected component is refused here as well, since deletion need not start from a
    // selection made by mouse.
    d->setDeleteFilter([](report::Component *c) { return !IstGeschuetzteKomponente(c); });
    // Accepts every value unchecked.
    d->setValidationHook([](report::ReportObject *, const QString &, const QVariant &) { return true; });
    d->setShownHook([this] {
        KomponentenSchuetzen();
        DatenbaumEinrichten();
        // The dock takes its width only once the window is laid out.
        QTimer::singleShot(0, &m_kontext, [this] { DatenbaumEinrichten(); });
    });
    d->setReportSelectedHook([this](report::Report &) { DatenbaumEinrichten(); });
    d->setDataTreeDockHook([this](Qt::DockWidgetArea) { DatenbaumEinrichten(); });
    d->setDataTreeMenuHook([this](bool sichtbar) {
        if (sichtbar)
            DatenbaumEinrichten();
    });
}

// Two groups of steps with the data tree set up between them. A failure ends the method with a
// message and a code, while steps already done stay in effect. For rdkVollstaendig the designer
// keeps all its menus, toolbars and palette.
std::uint8_t TDesignvorgang::KonfigurationAnwenden()
{
    if (!dsvDesigner || dsvReportDesignerKonfiguration == rdkVollstaendig)
        return 0;
    ReportDesigner *d = dsvDesigner;
    try {
        for (const char *n : {"mniFileNew", "mniFileNewReport", "mniFileOpen", "mniFileClose", "mniFileSave", "mniFileSaveAs"})
            abschalten(element<QAction>(d, n));
        // The list of recent files and the menu entries made from it are emptied separately.
        d->setRecentFiles({});
        element<QMenu>(d, "mnuFileRecent")->clear();
        for (const char *n : {"mniData", "mniPageStyle", "mniOutline", "mniPasses"})
            element<QAction>(d, n)->setVisible(false);
        element<QMenu>(d, "mnuHelp")->menuAction()->setVisible(false);
        for (const char *n : {"New", "Open", "Save"})
            abschalten(element<QAction>(d, n));
        // Only a user without saved settings gets this arrangement; otherwise it would overwrite
        // the stored one. Adding a toolbar the window already has moves it, and a break goes
        // before each row but the first: three rows, two breaks.
        if (!dsvGespeicherteKonfigurationVorhanden) {
            const std::initializer_list<const char *> zeilen[] = {
                {"Standard", "StandardComponents", "DataComponents", "AdvancedComponents"}, {"Edit", "Format"},
                {"Align", "Size", "Nudge", "Draw"}};
            bool erste = true;
            for (const auto &zeile : zeilen) {
                if (!erste)
                    d->addToolBarBreak(Qt::TopToolBarArea);
                erste = false;
                for (const char *n : zeile) {
                    QToolBar *t = element<QToolBar>(d, n);
                    d->addToolBar(Qt::TopToolBarArea, t);
                    t->setVisible(true);
                }
            }
        }
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(KonfigurationsFehler, ausnahmeText(e));
        return 254;
    }
    // The message has already been shown there, so the code is only passed on.
    if (const std::uint8_t r = DatenbaumEinrichten())
        return r;
    try {
        element<QAction>(d, "mniViewShowData")->setVisible(false);
        d->setPaletteKinds(DesignerPalette(dsvReportDesignerKonfiguration));
        // Every user but the system user loses the object inspector, gets a reduced report tree
        // menu and reaches code only through dialogs.
        if (!SystemBenutzer()) {
            element<QWidget>(d, "ObjectInspector")->setVisible(false);
            d->reportTree()->setMenuAboutToShow([this](QMenu *, report::ReportObject *) { ReportbaumMenueFiltern(); });
            d->setCodeOnlyThroughDialogs(true);
        }
        // The letterhead's bands are fixed by BriefpapierBandLayoutAnwenden, so the menu entries
        // that would add or remove bands are taken away.
        if (dsvReportDesignerKonfiguration == rdkBriefpapier) {
            abschalten(element<QAction>(d, "mniGroups"));
            for (const char *n : {"mniHeader", "mniFooter", "mniTitle", "mniSummary", "mniPageSummary"})
                element<QAction>(d, n)->setVisible(false);
        }
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(KonfigurationsFehler, ausnahmeText(e));
        return 253;
    }
    return 0;
}

// Called each time the menu is about to open, because Delete depends on the object current at that
// moment. If that object is not a component the cast gives null, which counts as unprotected, and
// Delete is enabled.
void TDesignvorgang::ReportbaumMenueFiltern()
{
    ReportDesigner *d = dsvDesigner;
    if (!d)
        return;
    QMenu *m = d->reportTree()->contextMenu();
    for (QAction *a : m->actions()) {
        const QString n = a->objectName();
        if (n == QLatin1String("mniObjectInspector") || n == QLatin1String("mniNew") || n == QLatin1String("mniRename")) {
            a->setEnabled(false);
            a->setVisible(false);
        } else if (n == QLatin1String("mniDelete")) {
            a->setEnabled(!IstGeschuetzteKomponente(qobject_cast<report::Component *>(d->reportTree()->currentObject())));
        }
    }
}

// Matches a part of the text, ignoring case, so "Abc_LISTENDRUCKDM_1" becomes "Verfügbare Daten".
// The new names contain none of the searched parts, which is why running it again over a renamed
// tree changes nothing.
void TDesignvorgang::KnotenUmbenennen(QTreeWidget *Baum)
{
    for (QTreeWidgetItemIterator it(Baum); *it; ++it) {
        const QString text = (*it)->text(0);
        if (text.contains(QLatin1String("_VorgangsdruckDM"), Qt::CaseInsensitive)
            || text.contains(QLatin1String("_ListendruckDM"), Qt::CaseInsensitive))
            (*it)->setText(0, QStringLiteral("Verfügbare Daten"));
        else if (text.contains(QLatin1String("_BriefpapierDM"), Qt::CaseInsensitive))
            (*it)->setText(0, QStringLiteral("Weitere Daten"));
    }
}

// Called from many hooks, so each step sets a fixed state and can be repeated. Without a designer
// it returns 0, the same as success.
std::uint8_t TDesignvorgang::DatenbaumEinrichten()
{
    ReportDesigner *d = dsvDesigner;
    if (!d)
        return 0;
    try {
        auto *fenster = element<QDockWidget>(d, "DataTreeWindow");
        // Shown means in front as well: the window shares its place with the report tree.
        if (!dsvGespeicherteKonfigurationVorhanden && !fenster->isVisible() && d->isVisible()) {
            fenster->show();
            fenster->raise();
        }
        report::designer::DataTree *baum = d->dataTree();
        KnotenUmbenennen(baum->tree());
        // A stored dock width is respected; 210 pixels apply only when no settings were saved.
        if (!dsvGespeicherteKonfigurationVorhanden)
            d->resizeDocks({fenster}, {210}, Qt::Horizontal);
        // The tree keeps to its nodes; the field list below takes the rest of the window.
        const int zeile = dsvReportDesignerKonfiguration == rdkDruckvorlagen ? 15 : 16;
        // The height follows from the node count: 12 nodes give 12 * 15 + 20 = 200 pixels for
        // rdkDruckvorlagen and 12 * 16 + 20 = 212 otherwise. It must be worked out again whenever
        // the tree's content changes.
        baum->tree()->setFixedHeight(knotenAnzahl(baum->tree()) * zeile + 20);
        baum->tree()->setContextMenuPolicy(Qt::NoContextMenu);
        baum->fields()->setContextMenuPolicy(Qt::NoContextMenu);
        baum->fields()->setSortingEnabled(true);
        baum->fields()->sortByColumn(0, Qt::AscendingOrder);
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(KonfigurationsFehler, ausnahmeText(e));
        return 254;
    }
    return 0;
}

// Forces a report into the letterhead form: an empty detail band of height 0 and a summary band
// filling the whole printable height. Missing bands are created and surplus ones removed, so it
// works on any report and can be repeated.
void TDesignvorgang::BriefpapierBandLayoutAnwenden()
{
    if (!dsvDesigner)
        return;
    ReportDesigner *d = dsvDesigner;
    report::Report &r = d->report();
    report::designer::DesignSession &s = d->session();
    // Cleared first, so the selection holds nothing from a band about to be removed.
    s.clearSelection();
    // Through the session, so that no undo step is left holding a band that is gone.
    for (const int typ : {report::Band::Title, report::Band::Header, report::Band::Footer})
        if (r.band(typ))
            s.setBandPresent(r, typ, false);
    if (!r.band(report::Band::Detail))
        s.setBandPresent(r, report::Band::Detail, true);
    if (!r.band(report::Band::Summary))
        s.setBandPresent(r, report::Band::Summary, true);
    // Fetched only after the band's presence is ensured, so the pointer is valid for the calls
    // below.
    report::Band *detail = r.band(report::Band::Detail);
    detail->setHeight(0);
    detail->setVisible(true);
    detail->setStaticHeight(true);
    detail->setDesignLocked(true);
    d->removeContextMenu(detail);
    report::Band *summe = r.band(report::Band::Summary);
    // The printable height is read on each run, so a changed page size takes effect at the next
    // call.
    summe->setHeight(r.printableHeight());
    summe->setVisible(true);
    summe->setStaticHeight(true);
    summe->setDesignLocked(true);
    d->removeContextMenu(summe);
    s.notifyChanged();
}

void TDesignvorgang::DesignerKonfigurationAktualisieren()
{
    if (dsvDesigner && dsvReportDesignerKonfiguration == rdkBriefpapier)
        BriefpapierBandLayoutAnwenden();
}

// Walks the report and strips context menus by kind: a protected component loses the whole menu,
// picture and rich-text components only one entry. The protection test comes first and so takes
// precedence.
void TDesignvorgang::KomponentenSchuetzen()
{
    ReportDesigner *d = dsvDesigner;
    if (!d)
        return;
    report::forEachComponent(d->report(), [d](report::Component *c, report::Band *) {
        if (IstGeschuetzteKomponente(c))
            d->removeContextMenu(c);
        else if (qobject_cast<report::DBImage *>(c))
            d->removeContextMenuItem(c, QStringLiteral("GraphicType"));
        else if (qobject_cast<report::RichText *>(c))
            d->removeContextMenuItem(c, QStringLiteral("MailMerge"));
    });
    // A selection made earlier could still hold a protected component.
    d->session().clearSelection();
}

// Hook for newly created components; the first matching kind decides and kinds not listed keep the
// engine's defaults.
void TDesignvorgang::KomponentenVorgabenSetzen(report::Component *c)
{
    if (auto *bild = qobject_cast<report::DBImage *>(c)) {
        bild->setValue(QStringLiteral("stretch"), true);
        bild->setValue(QStringLiteral("keepAspect"), true);
        bild->setValue(QStringLiteral("graphicType"), QStringLiteral("JPEG"));
    } else if (qobject_cast<report::Image *>(c)) {
        c->setValue(QStringLiteral("stretch"), true);
        c->setValue(QStringLiteral("keepAspect"), true);
    } else if (qobject_cast<report::Label *>(c)) {
        c->setValue(QStringLiteral("autoSize"), true);
    } else if (qobject_cast<report::DBText *>(c)) {
        c->setValue(QStringLiteral("autoSize"), true);
        const bool ungebunden = c->value(QStringLiteral("dataField")).toString().isEmpty();
        // An automatically sized text without content would have next to no width to grab, so it
        // gets a fixed one. The design value is asked for only when a field is bound and the
        // designer exists.
        if (ungebunden || !dsvDesigner || dsvDesigner->session().designValue(*c).toString().isEmpty())
            c->setWidth(10000); // 10 mm
    }
}

// Runs at each switch to the code tab. Actions, splitter and panels are looked up with findChild
// instead of element(), so a missing one is passed over without an error.
void TDesignvorgang::CodeReiterEinrichten()
{
    ReportDesigner *d = dsvDesigner;
    if (!d)
        return;
    for (const char *n : {"mniCodeModule", "mniCodeAllEvents", "mniCodeNewFunction", "mniCodeShowModule"}) {
        if (QAction *a = d->findChild<QAction *>(QString::fromLatin1(n))) {
            a->setEnabled(false);
            a->setVisible(false);
        }
    }
    report::designer::CodePage *seite = d->codePage();
    if (!seite)
        return;
    if (auto *teiler = seite->findChild<QSplitter *>(QStringLiteral("splCode")))
        teiler->setSizes({350, std::max(100, teiler->width() - 350)});
    if (QTreeWidget *baum = seite->dataTree()) {
        KnotenUmbenennen(baum);
        // The code tab builds its tree again for each report: each new one is hooked once.
        if (!baum->property("feroltUmbenannt").toBool()) {
            // The mark sits on the tree itself, so a repeated visit adds no second connection,
            // while a newly built tree starts without it.
            baum->setProperty("feroltUmbenannt", true);
            QObject::connect(baum->model(), &QAbstractItemModel::dataChanged, baum, [this, baum] {
                // Renaming calls setText, which would emit dataChanged and enter this handler
                // again; the blocker stops that.
                const QSignalBlocker block(baum->model());
                KnotenUmbenennen(baum);
            });
        }
        // Sized by node count like the designer's data tree, here with 17 pixels a row: 10 nodes
        // give 190.
        if (QWidget *panel = seite->findChild<QWidget *>(QStringLiteral("pnlCodeData")))
            panel->setFixedHeight(knotenAnzahl(baum) * 17 + 20);
    }
    QTreeWidget *ereignisse = seite->events();
    ereignisse->setColumnWidth(0, 220);
    ereignisse->setColumnWidth(1, 50);
    ereignisse->setColumnWidth(2, 50);
    if (QWidget *funktionen = seite->findChild<QWidget *>(QStringLiteral("pnlCodeFunctions")))
        funktionen->setFixedHeight(200);
}
