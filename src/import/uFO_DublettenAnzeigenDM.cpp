/*
 * Shows found duplicates in a grid, grouped by GROUPINDEX, and in take-over mode returns the ID of
 * the record the user picks. DublettenAnzeigenFenster builds the form on the caller's data set,
 * runs it modally and reads AusgewaehlteID once it has closed. The constructor creates the
 * columns, loads the stored layout and only then moves the compared columns and binds the data.
 * Layout file and Store carry the view settings from one window to the next: read in the
 * constructor, written in the destructor.
 */
#include "uFO_DublettenAnzeigenDM.h"

#include "ImportFensterTeile.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/db/DataSet.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridFensterAnsichtsAktionen.h"
#include "ui/grids/GridExportExcel.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QDir>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString DublettenEinstellungsname = QStringLiteral("FO_DublettenAnzeigen01");
const QString DublettenStoreAbschnitt = QStringLiteral("cxPropertiesStore");
} // namespace

// The view's grid lines and the dialog's size; the columns are the grid layout file's.
struct TFO_DublettenAnzeigen01::Store : PropertiesStore
{
    explicit Store(TFO_DublettenAnzeigen01 *f) : form(f) {}
    void storeTo(SettingsText &text) const override
    {
        // Stored as the enumerator's number, so renumbering GridLines would change the meaning of
        // settings already saved.
        text.setValue(DublettenStoreAbschnitt, QStringLiteral("cxGridDublettenAnzeigeDBTableView1.OptionsView.GridLines"),
                      QString::number(int(form->AktuellerView->gridLines())));
        text.setValue(DublettenStoreAbschnitt, QStringLiteral("Height"), QString::number(form->height()));
        text.setValue(DublettenStoreAbschnitt, QStringLiteral("Width"), QString::number(form->width()));
    }
    void restoreFrom(const SettingsText &text) override
    {
        // Text that is no number gives 0 with ok false, so ok tells it from a stored 0. The range
        // check keeps numbers outside None to Vertical from being cast to GridLines.
        bool ok = false;
        const int linien =
            text.value(DublettenStoreAbschnitt, QStringLiteral("cxGridDublettenAnzeigeDBTableView1.OptionsView.GridLines")).toInt(&ok);
        if (ok && linien >= int(grid::GridLines::None) && linien <= int(grid::GridLines::Vertical))
            form->AktuellerView->setGridLines(grid::GridLines(linien));
        // Both sizes must be positive; an empty or unreadable entry gives 0 and leaves the size
        // set by the constructor.
        const int h = text.value(DublettenStoreAbschnitt, QStringLiteral("Height")).toInt();
        const int w = text.value(DublettenStoreAbschnitt, QStringLiteral("Width")).toInt();
        if (h > 0 && w > 0)
            form->resize(w, h);
    }
    TFO_DublettenAnzeigen01 *form;
};

// The model is given a pointer to Daten, so the data set must outlive the form. m_store receives
// this before the widgets exist, which works because Store touches the form only when saving or
// restoring.
TFO_DublettenAnzeigen01::TFO_DublettenAnzeigen01(db::DataSet &Daten, TDublettenAnzeigeModus Modus,
                                                 const QStringList &VerglicheneFelder, TDatenArt DatenArt, QWidget *parent)
    : FeroltForm(parent), m_store(std::make_unique<Store>(this)), m_modus(Modus), m_datenArt(DatenArt)
{
    setObjectName(QStringLiteral("FO_DublettenAnzeigen01"));
    setWindowTitle(QStringLiteral("Gefundene Duplikate"));
    auto *l = new QVBoxLayout(this);
    LabelErklaerung = new QLabel(
        Modus == damEinfacheAnzeige
            ? QStringLiteral("In den zu importierenden Daten wurden Duplikate gefunden. Aus jeder Duplikatengruppe wird "
                             "jeweils nur der erste Datensatz berücksichtigt.")
            : QStringLiteral("Passend zu Ihren Angaben wurden Duplikate gefunden. Falls die gewünschten Daten bereits "
                             "gespeichert sind, können Sie den entsprechenden Datensatz markieren und übernehmen."),
        this);
    LabelErklaerung->setWordWrap(true);
    l->addWidget(LabelErklaerung);
    cxGrid = new grid::GridControl(this);
    cxGrid->setObjectName(QStringLiteral("cxGridDublettenAnzeige"));
    l->addWidget(cxGrid, 1);
    AktuellerView = cxGrid->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDublettenAnzeigeDBTableView1"));
    // ID is the key in view and model alike and also the column AusgewaehlteID reads, so the data
    // has to carry it.
    AktuellerView->setKeyFieldName(QStringLiteral("ID"));
    m_model = new grid::DatasetModel(this);
    m_model->setKeyFieldName(QStringLiteral("ID"));

    // One column per field; the compared ones red, bold and first.
    QFont fett(QStringLiteral("Calibri"), 10);
    fett.setBold(true);
    const grid::GridColumn::Style rot{fett, QColor(Qt::red)};
    grid::GridColumn *gruppe = nullptr;
    for (const db::FieldInfo &f : Daten.fieldInfos()) {
        grid::GridColumn *c = AktuellerView->addColumn(AktuellerView->name() + f.name, f.name,
                                                       f.displayLabel.isEmpty() ? f.name : f.displayLabel);
        if (f.name == QLatin1String("GROUPINDEX")) {
            gruppe = c;
            c->setVisible(false);
            // For a text such as GROUPINDEX : 3, everything after the first separator is 3, and
            // the group row reads Duplikatengruppe (3).
            c->onGetGroupText = [](const QString &text) {
                const QString nummer = text.section(QStringLiteral(" : "), 1);
                return QStringLiteral("Duplikatengruppe (") + nummer + QLatin1Char(')');
            };
        }
    }
    // The user's stored layout first: the compared columns come first all the same. The
    // stored-options handlers go first, so the file is read with the properties it was written with.
    GridSpeicherOptionenRegistrieren(cxGrid);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGrid, layoutDatei);
    // vorne is the next free place at the front. With columns ID, NAME, ORT, PLZ and compared
    // fields NAME and PLZ, NAME moves to 0 and PLZ to 1, giving NAME, PLZ, ID, ORT. As vorne is
    // never above i, a move shifts only columns already visited, and the loop skips none.
    int vorne = 0;
    for (int i = 0; i < AktuellerView->columnCount(); ++i) {
        grid::GridColumn *c = AktuellerView->column(i);
        for (const QString &v : VerglicheneFelder)
            if (c->fieldName().compare(v, Qt::CaseInsensitive) == 0) {
                c->setContentStyle(rot);
                c->setHeaderStyle(rot);
                AktuellerView->moveColumn(c, vorne++);
                break;
            }
    }
    AktuellerView->beginUpdate();
    m_model->setDataSet(&Daten);
    AktuellerView->setDataModel(m_model);
    m_model->open();
    if (gruppe)
        AktuellerView->groupBy(gruppe);
    AktuellerView->endUpdate();
    AktuellerView->expandAll();

    ActionExcelExport = new QAction(QStringLiteral("Export nach MS-Excel..."), this);
    connect(ActionExcelExport, &QAction::triggered, this, [this] { ExcelExportieren(); });
    AdvPopupMenuGridActions = new QMenu(this);
    m_ansichtsAktionen = new TGridFensterAnsichtsAktionen(this, AktuellerView);
    cxGrid->setPopupMenu(AdvPopupMenuGridActions);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGrid);
    connect(AdvPopupMenuGridActions, &QMenu::aboutToShow, this, [this] { PopupMenuAufbauen(); });
    PopupMenuAufbauen();

    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    ActionUebernehmen = AktionMitKnopf(this, unten, QStringLiteral("Übernehmen"), Qt::Key_F10);
    ActionAbbrechen = AktionMitKnopf(this, unten, QStringLiteral("Abbrechen"), Qt::Key_F11);
    ActionSchliessen = AktionMitKnopf(this, unten, QStringLiteral("Schließen"));
    l->addLayout(unten);
    // The mode chooses between Übernehmen with Abbrechen and a lone Schließen. Übernehmen is
    // disabled as well as hidden, because the double click handler asks isEnabled.
    const bool uebernahme = Modus == damAnzeigeMitUebernahme;
    ActionUebernehmen->setVisible(uebernahme);
    ActionUebernehmen->setEnabled(uebernahme);
    ActionAbbrechen->setVisible(uebernahme);
    ActionSchliessen->setVisible(!uebernahme);
    // AusgewaehlteID is 0 on a group row or without a focused row; the dialog then stays open.
    connect(ActionUebernehmen, &QAction::triggered, this, [this] {
        if (m_modus == damAnzeigeMitUebernahme && AusgewaehlteID() != 0)
            done(QDialog::Accepted);
    });
    connect(ActionAbbrechen, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
    connect(ActionSchliessen, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
    // A double click takes over only where taking over is offered.
    connect(cxGrid, &grid::GridControl::rowDoubleClicked, this, [this](int) {
        if (ActionUebernehmen->isEnabled())
            ActionUebernehmen->trigger();
    });
    // With grouping, row 0 is a group heading, so the focus goes to row 1, the first record below
    // it. qMin keeps the index valid if there is only one row.
    if (AktuellerView->rowCount() > 0)
        AktuellerView->setFocusedRowIndex(AktuellerView->rowKind(0) == grid::RowKind::Data ? 0 : qMin(1, AktuellerView->rowCount() - 1));
    resize(900, 500);
    FormEinstellungenWiederherstellen(m_store.get(), DublettenEinstellungsname);
}

// Saves however the window was closed, cancelling included. The grid still exists here, as Qt
// deletes child widgets after this body; GridActions was built on the grid and is dropped before
// that.
TFO_DublettenAnzeigen01::~TFO_DublettenAnzeigen01()
{
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutSpeichern(cxGrid, layoutDatei);
    FormEinstellungenSpeichern(m_store.get(), DublettenEinstellungsname);
    GridActions.reset();
}

void TFO_DublettenAnzeigen01::PopupMenuAufbauen()
{
    // ActionExcelExport survives the clearing because the form owns it and QMenu deletes only
    // actions of its own. Without this step the entries would pile up with each opening.
    AdvPopupMenuGridActions->clear();
    AdvPopupMenuGridActions->addAction(ActionExcelExport);
    AdvPopupMenuGridActions->addSeparator();
    m_ansichtsAktionen->MenuEintraegeHinzufuegen(AdvPopupMenuGridActions);
    GridActions->AktualisiereGridZeiger(cxGrid, QStringLiteral("Gefundene Duplikate"), m_datenArt);
    TGridActionsAnsichtsOptionen o;
    AnsichtsOptionenAlleAktivieren(o);
    o.GruppierFeld = false;
    o.Gruppierung = false;
    EditorGridDruckOptionenSetzen(GridActions->gabDruckOptionen);
    GridActions->ErgaenzeMenuEintraege(o);
    m_ansichtsAktionen->MarkenSetzen();
}

// Returns 0 for no choice: no focused row, or a group heading instead of a record.
qint32 TFO_DublettenAnzeigen01::AusgewaehlteID() const
{
    const int row = AktuellerView->focusedRowIndex();
    if (row < 0 || AktuellerView->rowKind(row) != grid::RowKind::Data)
        return 0;
    return AktuellerView->value(row, AktuellerView->columnByFieldName(QStringLiteral("ID"))).toInt();
}

QString TFO_DublettenAnzeigen01::ExcelExportieren()
{
    // Without globals, paths or a frontend folder nothing is exported and the result is empty;
    // otherwise the target path is returned.
    const TGlobal *g = Global();
    const QString ordner = g && g->glPfade ? g->glPfade->pfFrontend : QString();
    if (ordner.isEmpty())
        return {};
    const QString ziel = QDir(ordner).filePath(QStringLiteral("Gefundene Duplikate.xls"));
    // A registered export service takes precedence over GridNachExcelExportieren.
    const GridAktionsDienste &d = gridAktionsDienste();
    if (d.excelExport)
        d.excelExport(cxGrid, ziel);
    else
        GridNachExcelExportieren(cxGrid, ziel, daKeineAngabe);
    return ziel;
}

qint32 DublettenAnzeigenFenster(db::FbTransaction *, TDatenArt DatenArt, TDublettenAnzeigeModus Modus, const QStringList &VerglicheneFelder,
                                db::DataSet *Daten)
{
    if (!Daten)
        return 0;
    HourglassCursor sanduhr;
    TFO_DublettenAnzeigen01 fenster(*Daten, Modus, VerglicheneFelder, DatenArt);
    // The wait cursor covers only the building of the form; it has to end before exec, which
    // blocks until the user closes the window.
    sanduhr.ende();
    const int r = fenster.exec();
    // The form is still alive after exec, so its focused row can be read. In plain display mode
    // the result is 0 however the window was closed.
    return Modus == damAnzeigeMitUebernahme && r == QDialog::Accepted ? fenster.AusgewaehlteID() : 0;
}
