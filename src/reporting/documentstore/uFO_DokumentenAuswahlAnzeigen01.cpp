/*
 * Shows the document picker, with stored documents on tabbed pages and a tree of the disk beside
 * them, and hands the ticked files to the caller, singly or packed into one ZIP archive.
 * DokumentenAuswahlAnzeigen loads the rows into the data module, runs the form on them and copies
 * the result out. Ticks on stored rows live in the data module and ticks on disk entries in
 * BaumModell; AuswahlListeAktualisieren merges both into priv_DateiListe, from which
 * ErgebnisErstellen builds the result when done() closes the form. The four store pages share one
 * grid, moved onto the page shown and filtered by its page number.
 */
#include "uFO_DokumentenAuswahlAnzeigen01.h"

#include "DokumentOeffnen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/PickerWindowParts.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_DokumentenVerwaltung.h"
#include "platform/core/FeroltException.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/KeypadSelectionKeys.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridSelection.h"
#include "ui/grids/GridViewEvents.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFileSystemModel>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QSortFilterProxyModel>
#include <QSplitter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

// Serves both as the object name and as the name the splitter position is saved and read under, so
// the destructor and FormShow must keep using the same value.
const QString Einstellungsname = QStringLiteral("FO_DokumentenAuswahlAnzeigen01");
// Ties the archive name field to its validation error: the constructor registers the edit under
// this name and Pruefen reports the error under it.
const QString FeldArchivname = QStringLiteral("ARCHIVNAME");

} // namespace

// The store rows; the tick posts at once, so the chosen list and "Übernehmen" follow it.
class TFO_DokumentenAuswahlAnzeigen01::Model : public grid::DatasetModel
{
public:
    Model(TFO_DokumentenAuswahlAnzeigen01 *form, TFO_DokumentenAuswahlAnzeigenDM &dm)
        : grid::DatasetModel(form), m_form(form), m_dm(dm)
    {
        setKeyFieldName(QStringLiteral("ID"));
    }
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = grid::DatasetModel::flags(index);
        // Only the tick column can be edited, and only when the caller allows choosing; in the
        // look-only mode the boxes stay read-only even if the column were visible.
        if (index.column() == fieldIndex(QStringLiteral("SELECTED")) && m_dm.pub_DokumentAuswahlOptionen.AuswahlMoeglichkeitVerfuegbar)
            f |= Qt::ItemIsEditable;
        return f;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::EditRole || index.column() != fieldIndex(QStringLiteral("SELECTED")))
            return false;
        // AuswahlSetzen needs the KIND as well as the ID to find the row. The "this->" is required
        // because the parameter named value hides the member function value(). A refused change
        // returns false, so neither the grid nor the chosen list is refreshed.
        if (!m_dm.AuswahlSetzen(this->value(index.row(), fieldIndex(QStringLiteral("ID"))).toInt(),
                                this->value(index.row(), fieldIndex(QStringLiteral("KIND"))).toInt(), value.toBool()))
            return false;
        // The tick went straight into the data module, past the model, so the model has to read
        // its rows again to show it.
        reread();
        m_form->AuswahlListeAktualisieren();
        return true;
    }

private:
    TFO_DokumentenAuswahlAnzeigen01 *m_form;
    TFO_DokumentenAuswahlAnzeigenDM &m_dm;
};

// The disk tree: every entry gets a box; a folder shows part-ticked while something below it is.
// Windows shortcuts are left out.
class TFO_DokumentenAuswahlAnzeigen01::BaumModell : public QSortFilterProxyModel
{
public:
    explicit BaumModell(QObject *parent) : QSortFilterProxyModel(parent)
    {
        m_fs = new QFileSystemModel(this);
        // Hidden and system entries are listed as well; the shortcuts are taken out later by
        // filterAcceptsRow, not by this filter.
        m_fs->setFilter(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System | QDir::AllDirs);
        m_fs->setRootPath(QDir::rootPath());
        setSourceModel(m_fs);
        // QFileSystemModel reads folders in the background, so a folder may be ticked before its
        // entries are known. Such a folder waits in m_wartend until this signal arrives. remove()
        // returns true only for a waiting folder, so merely opening a folder in the tree ticks
        // nothing.
        QObject::connect(m_fs, &QFileSystemModel::directoryLoaded, this, [this](const QString &pfad) {
            if (m_wartend.remove(QDir::cleanPath(pfad)))
                ordnerDateienAnhaken(QDir::cleanPath(pfad));
        });
    }
    QFileSystemModel *fs() const { return m_fs; }
    // Both callbacks are optional and tested before each call. BaumAktivieren sets them: the first
    // opens a ticked folder in the view, the second rebuilds the chosen list.
    std::function<void(const QModelIndex &)> ordnerAufklappen;
    std::function<void()> geaendert;

    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        return QSortFilterProxyModel::flags(index) | (index.column() == 0 ? Qt::ItemIsUserCheckable : Qt::NoItemFlags);
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (role != Qt::CheckStateRole || index.column() != 0)
            return QSortFilterProxyModel::data(index, role);
        const QString pfad = pfadVon(index);
        // An entry that was ticked itself shows as fully ticked; the search for ticked entries
        // below it is reached only when it was not.
        if (m_angehakt.contains(pfad))
            return Qt::Checked;
        // The closing slash keeps similar names apart: with "/home/a/" as the prefix, a tick on
        // "/home/ab/x.pdf" does not mark "/home/a". The disk root already ends in a slash and must
        // not get a second one, or nothing would match.
        const QString darunter = pfad.endsWith(QLatin1Char('/')) ? pfad : pfad + QLatin1Char('/');
        for (const QString &p : m_angehakt)
            if (p.startsWith(darunter))
                return Qt::PartiallyChecked;
        return Qt::Unchecked;
    }
    bool setData(const QModelIndex &index, const QVariant &value, int role) override
    {
        if (role != Qt::CheckStateRole || index.column() != 0)
            return QSortFilterProxyModel::setData(index, value, role);
        // Anything but Unchecked counts as a tick, so a part-ticked value coming from a view also
        // ticks the entry.
        anhaken(pfadVon(index), value.toInt() != Qt::Unchecked);
        return true;
    }
    // Ticks or unticks one path, for clicks in the tree as well as for DateiImBaumAnhaken. Ticking
    // a folder takes in only the files directly inside it, while unticking one clears everything
    // below it at any depth.
    void anhaken(const QString &roh, bool an)
    {
        // Cleaned paths are the keys of both sets, so "/home/a/" and "/home/a" are one entry. An
        // uncleaned path would be ticked twice or not be found when unticked.
        const QString pfad = QDir::cleanPath(roh);
        if (an) {
            m_angehakt.insert(pfad);
            if (QFileInfo(pfad).isDir()) {
                // Ticking a folder opens it and ticks the files it lists.
                const QModelIndex quelle = m_fs->index(pfad);
                // The index belongs to the file system model, but the view works on this proxy, so
                // it is mapped before being handed out.
                if (ordnerAufklappen)
                    ordnerAufklappen(mapFromSource(quelle));
                if (m_fs->canFetchMore(quelle))
                    m_fs->fetchMore(quelle);
                // Rows already present mean the folder has been read, and its files can be ticked
                // now. Otherwise the path is parked until directoryLoaded reports it.
                if (m_fs->rowCount(quelle) > 0)
                    ordnerDateienAnhaken(pfad);
                else
                    m_wartend.insert(pfad);
            }
        } else {
            const QString darunter = pfad + QLatin1Char('/');
            m_angehakt.remove(pfad);
            // erase() hands back the next valid iterator; advancing the old one after an erase
            // would be undefined. Unticking "/a" thus drops "/a/x.pdf" and "/a/sub/y.pdf" in one
            // pass.
            for (auto it = m_angehakt.begin(); it != m_angehakt.end();)
                it = it->startsWith(darunter) ? m_angehakt.erase(it) : std::next(it);
        }
        melden();
    }
    // The ticked entries that are files, in name order.
    QStringList dateien() const
    {
        QStringList liste;
        // Folder paths stay in the set only for their check mark and are left out here. The disk
        // is asked at this moment, so a file deleted since it was ticked also drops out.
        for (const QString &p : m_angehakt)
            if (QFileInfo(p).isFile())
                liste << p;
        liste.sort();
        return liste;
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex &parent) const override
    {
        // The parent passed to this function is already an index of the source model, so m_fs is
        // asked directly, without mapping.
        const QModelIndex i = m_fs->index(row, 0, parent);
        return !m_fs->fileName(i).endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive);
    }

private:
    QString pfadVon(const QModelIndex &index) const { return QDir::cleanPath(m_fs->filePath(mapToSource(index))); }
    void ordnerDateienAnhaken(const QString &ordner)
    {
        const QModelIndex quelle = m_fs->index(ordner);
        // This walks the source model, which still contains the shortcuts the proxy hides, so they
        // are skipped again here. For a folder with x.pdf, y.lnk and a subfolder, only x.pdf is
        // ticked; files in the subfolder need a tick of their own or of their folder.
        for (int r = 0; r < m_fs->rowCount(quelle); ++r) {
            const QModelIndex kind = m_fs->index(r, 0, quelle);
            if (!m_fs->isDir(kind) && !m_fs->fileName(kind).endsWith(QLatin1String(".lnk"), Qt::CaseInsensitive))
                m_angehakt.insert(QDir::cleanPath(m_fs->filePath(kind)));
        }
        melden();
    }
    // Both ways of changing ticks end here, so the boxes are repainted and the chosen list is
    // rebuilt even when a folder's files arrive later from the background read.
    void melden()
    {
        emit dataChanged(index(0, 0), index(rowCount() - 1, 0), {Qt::CheckStateRole});
        if (geaendert)
            geaendert();
    }

    QFileSystemModel *m_fs = nullptr;
    // Cleaned paths of ticked files and folders together. They are kept apart from the model's
    // rows, so a tick survives while its folder is closed or not yet read.
    QSet<QString> m_angehakt;
    // Folders that were ticked before their entries were loaded; each one is removed when its
    // directoryLoaded signal comes.
    QSet<QString> m_wartend;
};

// The splitter between the pages and the options.
struct TFO_DokumentenAuswahlAnzeigen01::Store : PropertiesStore
{
    explicit Store(TFO_DokumentenAuswahlAnzeigen01 *f) : form(f) {}
    void storeTo(SettingsText &text) const override
    {
        // The splitter state is binary, while the settings hold text, hence the Base64 form;
        // restoreFrom turns it back.
        text.setValue(QStringLiteral("cxPropertiesStore"), QStringLiteral("RzSplitter.Position"),
                      QString::fromLatin1(form->m_splitter->saveState().toBase64()));
    }
    void restoreFrom(const SettingsText &text) override
    {
        const QString wert = text.value(QStringLiteral("cxPropertiesStore"), QStringLiteral("RzSplitter.Position"));
        // An empty value means nothing has been saved yet, and the splitter keeps the proportions
        // from the constructor.
        if (!wert.isEmpty())
            form->m_splitter->restoreState(QByteArray::fromBase64(wert.toLatin1()));
    }
    TFO_DokumentenAuswahlAnzeigen01 *form;
};

// Builds the controls and their connections only. The rows, the visible pages and the saved layout
// come in FormShow, since they depend on the options in the data module and on settings read at
// that point.
TFO_DokumentenAuswahlAnzeigen01::TFO_DokumentenAuswahlAnzeigen01(TFO_DokumentenAuswahlAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_store(std::make_unique<Store>(this)), GridAuswahl(std::make_unique<TGridAuswahlSpeichern>())
{
    setObjectName(Einstellungsname);
    setWindowTitle(QStringLiteral("Dokumente auswählen"));
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    setMinimumSize(1024, 700);
    m_formStatus = std::make_unique<TFormStatusFerolt>(this, fsvvJvFormStorage);
    BalloonHint = new ferolt::ui::BalloonHint(this);

    auto *haupt = new QVBoxLayout(this);
    auto *titel = new ListTitleBar(QStringLiteral("Verfügbare Dokumente"), this);
    haupt->addWidget(titel);
    // The picker has no filter row.
    titel->filterButton()->hide();
    auto *text = new QLabel(QStringLiteral("An dieser Stelle sehen Sie Dokumente, die mit einem bestimmten Vorgang oder einem Kunden "
                                           "zusammenhängen, und können diese z.B. beim E-Mail-Versand auswählen und an die E-Mail anhängen."),
                            this);
    text->setWordWrap(true);
    haupt->addWidget(text);

    m_splitter = new QSplitter(Qt::Horizontal, this);
    haupt->addWidget(m_splitter, 1);
    RzPageControlDokumente = new QTabWidget(m_splitter);
    // The order of the pages is fixed: the page index is used as the TAuswahlDokumenArt, as the
    // value the KIND column is filtered by, and as the index into the visibility list in FormShow.
    // "Durchsuchen..." is added last and has no KIND.
    for (const char *s : {"Betriebsintern", "Kontakt", "Vorgang", "Produkte"}) {
        auto *seite = new QWidget(RzPageControlDokumente);
        new QVBoxLayout(seite);
        RzPageControlDokumente->addTab(seite, QString::fromUtf8(s));
    }
    auto *durchsuchen = new QWidget(RzPageControlDokumente);
    auto *durchsuchenBox = new QVBoxLayout(durchsuchen);
    auto *hinweis = new QLabel(QStringLiteral("An dieser Stelle haben Sie die Möglichkeit Dokumente auszuwählen, die sich nicht in der "
                                              "programminternen Dokumentenverwaltung befinden, aber dennoch beim aktuellen "
                                              "Ausgabevorgang verwendet werden sollen."),
                               durchsuchen);
    hinweis->setWordWrap(true);
    durchsuchenBox->addWidget(hinweis);
    VirtualExplorerTreeviewFestplatteDurchsuchen = new QTreeView(durchsuchen);
    durchsuchenBox->addWidget(VirtualExplorerTreeviewFestplatteDurchsuchen, 1);
    RzPageControlDokumente->addTab(durchsuchen, QStringLiteral("Durchsuchen..."));

    // One grid and its links; they move onto the page shown.
    m_gridTraeger = new QWidget(this);
    auto *traeger = new QVBoxLayout(m_gridTraeger);
    traeger->setContentsMargins(0, 0, 0, 0);
    cxGridDokumentAuswahl = new grid::GridControl(m_gridTraeger);
    cxGridDokumentAuswahl->setObjectName(QStringLiteral("cxGridDokumentAuswahl"));
    traeger->addWidget(cxGridDokumentAuswahl, 1);
    RzPanelVerweise = new QWidget(m_gridTraeger);
    auto *verweise = new QHBoxLayout(RzPanelVerweise);
    verweise->setContentsMargins(0, 0, 0, 0);
    m_verweisAktivieren = ferolt::ui::addActionLink(verweise, this, QStringLiteral("+ Auswahl aktivieren"), ActionAuswahlAktivieren);
    m_verweisDeaktivieren = ferolt::ui::addActionLink(verweise, this, QStringLiteral("- Auswahl deaktivieren"), ActionAuswahlDeaktivieren);
    ferolt::ui::addActionLink(verweise, this, QStringLiteral("Dokument öffnen..."), ActionDokumentOeffnen);
    ferolt::ui::addActionLink(verweise, this, QStringLiteral("Dateipfad öffnen..."), ActionDateipfadOeffnen);
    verweise->addStretch(1);
    traeger->addWidget(RzPanelVerweise);
    ferolt::ui::KeypadSelectionKeys::install(this, ActionAuswahlAktivieren, ActionAuswahlDeaktivieren);
    connect(ActionAuswahlAktivieren, &QAction::triggered, this, [this] { AuswahlAendern(true); });
    connect(ActionAuswahlDeaktivieren, &QAction::triggered, this, [this] { AuswahlAendern(false); });
    connect(ActionDokumentOeffnen, &QAction::triggered, this, [this] { DokumentOeffnen(aktuelleDatei()); });
    // aktuelleDatei returns an empty string for a group row or a missing file, and then no folder
    // is opened.
    connect(ActionDateipfadOeffnen, &QAction::triggered, this, [this] {
        const QString datei = aktuelleDatei();
        if (!datei.isEmpty())
            DateipfadOeffnen(datei);
    });

    grid::GridView *v = cxGridDokumentAuswahl->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridDokumentAuswahlDBTableView"));
    m_view = v;
    v->setKeyFieldName(QStringLiteral("ID"));
    v->setColumnAutoWidth(true);
    v->setGroupingHidesColumns(true);
    v->editing = true;
    auto spalte = [v](const char *feld, const QString &titel, bool sichtbar) {
        grid::GridColumn *c = v->addColumn(v->name() + QString::fromLatin1(feld), QString::fromLatin1(feld), titel);
        c->setVisible(sichtbar);
        return c;
    };
    grid::GridColumn *auswahl = spalte("SELECTED", QStringLiteral("Auswahl"), true);
    auswahl->setEditorKind(grid::EditorKind::CheckBox);
    // Posts the tick with the click itself. Without it the change would wait for the cell to be
    // left, and the chosen list would lag behind.
    auswahl->editor().immediatePost = true;
    auswahl->setWidth(60);
    spalte("ID", QStringLiteral("ID"), false)->setVisibleForCustomization(false);
    spalte("KIND", QStringLiteral("Dokumentart"), false)->setVisibleForCustomization(false);
    spalte("REFERENCEID", QStringLiteral("REFERENCEID"), false)->setVisibleForCustomization(false);
    spalte("REFERENCENAME", QStringLiteral("Referenz"), false);
    spalte("CATEGORY", QStringLiteral("Kategorie"), false);
    spalte("CATEGORYFOLDER", QStringLiteral("Ordner-Nr."), false);
    spalte("FILENAME", QStringLiteral("Dateiname"), true);
    spalte("FILEPATH", QStringLiteral("Dateipfad"), true);
    spalte("FILEEXTENSION", QStringLiteral("Dateiendung"), false);
    v->setPreviewColumn(spalte("NOTES", QStringLiteral("Anmerkungen"), false));
    v->setPreviewVisible(true);
    m_model = new Model(this, dm);

    AdvPopupMenuDokumentAuswahl = new QMenu(this);
    cxGridDokumentAuswahl->setPopupMenu(AdvPopupMenuDokumentAuswahl);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridDokumentAuswahl);
    // The menu is filled anew each time it opens, because the view options are added for the
    // grid's state at that moment; clearing first prevents double entries.
    connect(AdvPopupMenuDokumentAuswahl, &QMenu::aboutToShow, this, [this] {
        AdvPopupMenuDokumentAuswahl->clear();
        AdvPopupMenuDokumentAuswahl->addAction(ActionDokumentOeffnen);
        AdvPopupMenuDokumentAuswahl->addAction(ActionDateipfadOeffnen);
        AdvPopupMenuDokumentAuswahl->addSeparator();
        AdvPopupMenuDokumentAuswahl->addMenu(QStringLiteral("Ansicht-Optionen"));
        GridActions->AktualisiereGridZeiger(cxGridDokumentAuswahl, QStringLiteral("Dokumentenauswahl"), daDokumentenVerwaltung);
        TGridActionsAnsichtsOptionen o;
        o.SpaltenAuswahl = o.GruppierFeld = o.Gruppierung = o.VorschauZeile = true;
        GridActions->ErgaenzeMenuEintraege(o);
    });
    // Only data rows open a document; a double click on a group heading is ignored.
    connect(cxGridDokumentAuswahl, &grid::GridControl::rowDoubleClicked, this, [this](int row) {
        if (m_view->rowKind(row) == grid::RowKind::Data)
            DokumentOeffnen(aktuelleDatei());
    });

    // The options and the chosen files.
    auto *rechts = new QWidget(m_splitter);
    auto *rechtsBox = new QVBoxLayout(rechts);
    auto *optionen = new QGroupBox(QStringLiteral("Optionen"), rechts);
    auto *optionenBox = new QVBoxLayout(optionen);
    cxRadioButtonEinzeldateien = new QRadioButton(QStringLiteral("Als einzelne Dateien behandeln"), optionen);
    cxRadioButtonZIPArhivErstellen = new QRadioButton(QStringLiteral("Zu einem ZIP-Archiv packen"), optionen);
    cxRadioButtonEinzeldateien->setChecked(true);
    optionenBox->addWidget(cxRadioButtonEinzeldateien);
    optionenBox->addWidget(cxRadioButtonZIPArhivErstellen);
    optionenBox->addWidget(new QLabel(QStringLiteral("Name des ZIP-Archives:"), optionen));
    cxTextEditArchivname = new QLineEdit(optionen);
    cxTextEditArchivname->setToolTip(QStringLiteral("Bitte geben Sie einen gültigen Dateinamen für das ZIP-Archiv ein."));
    optionenBox->addWidget(cxTextEditArchivname);
    cxCheckBoxVerzeichnisstruktur = new QCheckBox(QStringLiteral("Verzeichnisstruktur beibehalten"), optionen);
    optionenBox->addWidget(cxCheckBoxVerzeichnisstruktur);
    m_fortschritt = new QProgressBar(optionen);
    m_fortschritt->setValue(0);
    optionenBox->addWidget(m_fortschritt);
    rechtsBox->addWidget(optionen);
    auto *gewaehlt = new QGroupBox(QStringLiteral("Ausgewählte Dokumente"), rechts);
    auto *gewaehltBox = new QVBoxLayout(gewaehlt);
    ListBoxAusgewaehlteDokumente = new QListWidget(gewaehlt);
    gewaehltBox->addWidget(ListBoxAusgewaehlteDokumente);
    rechtsBox->addWidget(gewaehlt, 1);
    m_splitter->setStretchFactor(0, 3);
    m_splitter->setStretchFactor(1, 1);
    // One connection is enough: the two radio buttons exclude each other, so whichever is chosen,
    // this one toggles as well.
    connect(cxRadioButtonEinzeldateien, &QRadioButton::toggled, this, [this] { ZipSteuerelementeSetzen(); });
    // clicked comes after toggled, so the name field is already enabled when it gets the focus. It
    // is also sent only for real clicks, so a change made by code does not move the focus.
    connect(cxRadioButtonZIPArhivErstellen, &QRadioButton::clicked, this, [this] { cxTextEditArchivname->setFocus(); });
    // Lets showValidationErrors find the edit that belongs to the archive name when Pruefen
    // rejects it.
    m_dm.SteuerElementZuordnung.Add(cxTextEditArchivname, FeldArchivname);

    const ferolt::contacts::TakeCancelRow knoepfe = ferolt::contacts::addTakeCancelRow(this, haupt);
    ButtonSpeichern = knoepfe.takeButton;
    ButtonAbbrechen = knoepfe.cancelButton;
    ActionSpeichern = knoepfe.takeAction;
    ActionAbbrechen = knoepfe.cancelAction;
    connect(ActionSpeichern, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    ButtonSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    // In a dialog, push buttons are auto-default, so Enter could otherwise trigger this one.
    ButtonSchliessen->setAutoDefault(false);
    // "Schließen" takes the place of "Abbrechen" in the look-only mode.
    if (auto *zeile = qobject_cast<QBoxLayout *>(haupt->itemAt(haupt->count() - 1)->layout()))
        zeile->insertWidget(zeile->indexOf(ButtonAbbrechen), ButtonSchliessen);
    ActionSchliessen = new QAction(QStringLiteral("Schließen"), this);
    // Goes through the action, which FormShow enables only in the look-only mode; triggering a
    // disabled action does nothing.
    connect(ButtonSchliessen, &QPushButton::clicked, ActionSchliessen, &QAction::trigger);
    connect(ActionSchliessen, &QAction::triggered, this, [this] { done(QDialog::Accepted); });

    // Connected only now because adding the first tab already emits currentChanged, and the
    // handler needs the grid, its view and the link row, which did not exist then.
    connect(RzPageControlDokumente, &QTabWidget::currentChanged, this, [this] { RzPageControlDokumenteChange(); });
    resize(1024, 700);
}

TFO_DokumentenAuswahlAnzeigen01::~TFO_DokumentenAuswahlAnzeigen01()
{
    // An exception leaving a destructor would end the program, so a failure to save the splitter
    // position is swallowed. The splitter is still alive here, since child widgets are deleted
    // only after this body.
    try {
        FormEinstellungenSpeichern(m_store.get(), Einstellungsname);
    } catch (...) {
    }
    const QString layoutDatei = listLayoutFile(this);
    // A form that was never shown never loaded the saved layout, and saving now would replace that
    // layout with the plain defaults.
    if (m_angezeigt && !layoutDatei.isEmpty())
        GridLayoutSpeichern(cxGridDokumentAuswahl, layoutDatei);
    GridActions.reset();
    if (m_formStatus)
        m_formStatus->FormStatusSpeichern();
}

void TFO_DokumentenAuswahlAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // A window can get more than one show event, but the set-up in FormShow connects signals and
    // attaches the data, so it must run just once.
    if (!m_angezeigt)
        FormShow();
}

void TFO_DokumentenAuswahlAnzeigen01::FormShow()
{
    m_angezeigt = true;
    HourglassCursor sanduhr;
    m_formStatus->FormStatusWiederherstellen();
    FormEinstellungenWiederherstellen(m_store.get(), Einstellungsname);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridDokumentAuswahl, layoutDatei);
    GridSpeicherOptionenRegistrieren(cxGridDokumentAuswahl);

    const TDokumentAuswahlOptionen &o = m_dm.pub_DokumentAuswahlOptionen;
    const bool waehlen = o.AuswahlMoeglichkeitVerfuegbar;
    // One entry per page, in page order. The browse page depends on whether choosing is allowed at
    // all, as files from the disk make no sense in the look-only mode.
    const bool seiten[] = {o.BetriebsinterneDokumenteAnzeigen, o.KontaktDokumenteAnzeigen, o.VorgangsDokumenteAnzeigen,
                           o.ProduktDokumenteAnzeigen, waehlen};
    for (int i = 0; i < 5; ++i) {
        RzPageControlDokumente->setTabVisible(i, seiten[i]);
        RzPageControlDokumente->setTabEnabled(i, seiten[i]);
    }
    // Set after the saved layout has been loaded, so that a layout saved in one mode cannot show
    // or hide the tick column in the other.
    m_view->columnByFieldName(QStringLiteral("SELECTED"))->setVisible(waehlen);
    m_view->columnByFieldName(QStringLiteral("SELECTED"))->setVisibleForCustomization(waehlen);
    ButtonSpeichern->setVisible(waehlen);
    ButtonAbbrechen->setVisible(waehlen);
    // "Übernehmen" with nothing ticked sends without further attachments: greyed it left no way on.
    ActionSpeichern->setEnabled(waehlen);
    ActionAbbrechen->setEnabled(waehlen);
    ButtonSchliessen->setVisible(!waehlen);
    ActionSchliessen->setEnabled(!waehlen);

    memtable::MemTable &m = m_dm.SQLMemTableDokumentAuswahl();
    m.first();
    m_model->setDataSet(&m);
    m_model->open();
    m_view->beginUpdate();
    m_view->setDataModel(m_model);
    m_view->groupBy(m_view->columnByFieldName(QStringLiteral("CATEGORY")), 0);
    m_view->endUpdate();
    m_view->onKeyDown = [](grid::GridView *v, int key, Qt::KeyboardModifiers mod) {
        glGridViewEreignisse().cxGridViewKeyDownGrouping(v, key, mod);
    };
    connect(m_view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { AktionenAktualisieren(); });
    connect(m_view, &grid::GridView::focusChanged, this, [this] { AktionenAktualisieren(); });

    // The first page that shows something.
    int erste = 0;
    // Looks for the first allowed page; if none of the four store pages is allowed, the search
    // stops at 4, the browse page. With only contact and product documents it stops at 1.
    while (erste < 4 && !seiten[erste])
        ++erste;
    // setCurrentIndex emits nothing when the page is already current, so in that case the page
    // change is run by hand; otherwise the grid would stay unfiltered and off the page.
    if (RzPageControlDokumente->currentIndex() == erste)
        RzPageControlDokumenteChange();
    else
        RzPageControlDokumente->setCurrentIndex(erste);
    GridStandardEinstellungenSetzen(cxGridDokumentAuswahl, nullptr);
    m_view->expandAll();
    ZipSteuerelementeSetzen();
    AuswahlListeAktualisieren();
    // AuswahlListeAktualisieren has just marked the data as changed, because m_angezeigt is
    // already set. Filling the list for the first time is no change by the user, so the mark is
    // taken back last.
    m_dm.DatenWurdenGeaendert = false;
}

void TFO_DokumentenAuswahlAnzeigen01::SeiteZeigen(Seite seite) { RzPageControlDokumente->setCurrentIndex(int(seite)); }

// Fits the shared grid to the current page. Each change starts from a cleared filter and without
// the reference grouping, so nothing carries over from the page before.
void TFO_DokumentenAuswahlAnzeigen01::SeitenFilterSetzen()
{
    grid::GridView *v = m_view;
    v->beginUpdate();
    v->clearFilter();
    v->ungroup(v->columnByFieldName(QStringLiteral("REFERENCENAME")));
    const int seite = RzPageControlDokumente->currentIndex();
    // The browse page shows no rows, so it leaves before pub_AuswahlDokumenArt is touched; that
    // keeps the kind of the last store page.
    if (seite == SeiteDurchsuchen) {
        v->endUpdate();
        RzPanelVerweise->setVisible(false);
        return;
    }
    m_dm.pub_AuswahlDokumenArt = TAuswahlDokumenArt(seite);
    // Product documents get a second grouping level below the category, which FormShow placed at
    // level 0.
    if (seite == SeiteProdukte)
        v->groupBy(v->columnByFieldName(QStringLiteral("REFERENCENAME")), 1);
    v->setFilterValue(v->columnByFieldName(QStringLiteral("KIND")), seite);
    v->endUpdate();
    v->expandAll();
    GridAuswahl->AusgewaehlteDatensaetzeSpeichern(cxGridDokumentAuswahl);
    GridAuswahl->AuswahlWiederherstellen(cxGridDokumentAuswahl);
    // In the look-only mode the whole link row is hidden; documents can still be opened from the
    // context menu or by double click.
    RzPanelVerweise->setVisible(m_dm.pub_DokumentAuswahlOptionen.AuswahlMoeglichkeitVerfuegbar);
}

void TFO_DokumentenAuswahlAnzeigen01::RzPageControlDokumenteChange()
{
    const int seite = RzPageControlDokumente->currentIndex();
    QWidget *ziel = RzPageControlDokumente->widget(seite);
    // Painting is held back while the grid moves and is filtered, which avoids flicker. It must be
    // turned on again at the end, so no early return may be put in between.
    ziel->setUpdatesEnabled(false);
    m_view->setCustomizationFormVisible(false);
    SeitenFilterSetzen();
    if (seite == SeiteDurchsuchen) {
        BaumAktivieren();
    } else {
        // Adding the grid's holder to this page's layout also takes it off the page it was on,
        // which is how a single grid serves four pages.
        ziel->layout()->addWidget(m_gridTraeger);
        m_gridTraeger->show();
        const bool waehlen = m_dm.pub_DokumentAuswahlOptionen.AuswahlMoeglichkeitVerfuegbar;
        m_verweisAktivieren->setVisible(waehlen);
        m_verweisDeaktivieren->setVisible(waehlen);
        cxGridDokumentAuswahl->setFocus();
    }
    ziel->setUpdatesEnabled(true);
    AktionenAktualisieren();
}

// Builds the disk tree on first need, not with the form, so the file system is not read for users
// who never browse. Later calls return at once and keep the ticks.
void TFO_DokumentenAuswahlAnzeigen01::BaumAktivieren()
{
    if (m_baum)
        return;
    m_baum = new BaumModell(this);
    QTreeView *baum = VirtualExplorerTreeviewFestplatteDurchsuchen;
    baum->setModel(m_baum);
    // Leaves only the name column, which also carries the check box.
    for (int c = 1; c < m_baum->columnCount(); ++c)
        baum->hideColumn(c);
    // The view holds proxy indexes, so each index from the file system model has to be mapped
    // before use; an unmapped one would belong to the wrong model.
    baum->setRootIndex(m_baum->mapFromSource(m_baum->fs()->index(QDir::rootPath())));
    const QModelIndex heim = m_baum->mapFromSource(m_baum->fs()->index(QDir::homePath()));
    baum->expand(heim);
    baum->scrollTo(heim);
    m_baum->ordnerAufklappen = [baum](const QModelIndex &i) { baum->expand(i); };
    m_baum->geaendert = [this] { AuswahlListeAktualisieren(); };
}

void TFO_DokumentenAuswahlAnzeigen01::DateiImBaumAnhaken(const QString &pfad, bool an)
{
    // Makes ticking possible before the browse page was ever opened, because the tree may not
    // exist yet.
    BaumAktivieren();
    m_baum->anhaken(pfad, an);
}

// The full path of the focused document, or an empty string when no data row has the focus, the
// row has no path, or the file is no longer on disk.
QString TFO_DokumentenAuswahlAnzeigen01::aktuelleDatei() const
{
    const int row = m_view->focusedRowIndex();
    if (row < 0 || m_view->rowKind(row) != grid::RowKind::Data)
        return {};
    const QString pfad = m_view->value(row, m_view->columnByFieldName(QStringLiteral("FILEPATH"))).toString();
    if (pfad.isEmpty())
        return {};
    const QString datei = TFO_DokumentenAuswahlAnzeigenDM::DateiDerZeile(
        pfad, m_view->value(row, m_view->columnByFieldName(QStringLiteral("FILENAME"))).toString());
    return QFileInfo(datei).exists() ? datei : QString();
}

// Ticks or unticks the selected rows, for the links and the keypad keys; without a selection the
// focused row is taken.
void TFO_DokumentenAuswahlAnzeigen01::AuswahlAendern(bool an)
{
    if (!m_dm.pub_DokumentAuswahlOptionen.AuswahlMoeglichkeitVerfuegbar)
        return;
    grid::GridView *v = m_view;
    GridAuswahl->AusgewaehlteDatensaetzeSpeichern(cxGridDokumentAuswahl);
    QVector<int> zeilen = v->selectedRowIndexes();
    if (zeilen.isEmpty() && v->focusedRowIndex() >= 0)
        zeilen << v->focusedRowIndex();
    // All IDs are collected before the first write, since row indexes are only reliable while the
    // data stays as it is. Selected group rows add no ID, so a selection of headings alone changes
    // nothing.
    QVector<int> ids;
    for (const int row : zeilen)
        if (v->rowKind(row) == grid::RowKind::Data)
            ids << v->value(row, v->columnByFieldName(QStringLiteral("ID"))).toInt();
    // The grid is filtered to one kind, so the kind of the current page holds for every selected
    // row.
    for (const int id : ids)
        m_dm.AuswahlSetzen(id, int(m_dm.pub_AuswahlDokumenArt), an);
    v->beginUpdate();
    m_model->reread();
    v->endUpdate();
    GridAuswahl->AuswahlWiederherstellen(cxGridDokumentAuswahl);
    AuswahlListeAktualisieren();
}

// Rebuilds priv_DateiListe, the list ErgebnisErstellen later hands out or packs, and its display.
// Whatever changes a tick has to end here, or the result would not match the boxes.
void TFO_DokumentenAuswahlAnzeigen01::AuswahlListeAktualisieren()
{
    ListBoxAusgewaehlteDokumente->clear();
    priv_DateiListe = m_dm.AusgewaehlteDateien();
    // Stored files come first, then files ticked on the disk. One that is ticked in both places
    // appears once, so it is neither attached nor packed twice.
    if (m_baum)
        for (const QString &datei : m_baum->dateien())
            if (!priv_DateiListe.contains(datei))
                priv_DateiListe << datei;
    const QFontMetrics fm(ListBoxAusgewaehlteDokumente->font());
    // The floor of 100 pixels keeps paths readable while the list is narrow or not yet laid out: a
    // viewport of 60 gives 52, and 100 is used.
    const int breite = qMax(100, ListBoxAusgewaehlteDokumente->viewport()->width() - 8);
    for (const QString &datei : std::as_const(priv_DateiListe)) {
        auto *eintrag = new QListWidgetItem(DateiPfadFuerAnzeigeKuerzen(datei, fm, breite), ListBoxAusgewaehlteDokumente);
        // The tooltip also keeps the full path, from which resizeEvent shortens the text again for
        // the new width.
        eintrag->setToolTip(datei);
    }
    // Only changes made while the form is in use count; done() passes this mark on to the closing
    // decision.
    if (m_angezeigt)
        m_dm.DatenWurdenGeaendert = true;
}

void TFO_DokumentenAuswahlAnzeigen01::resizeEvent(QResizeEvent *event)
{
    FeroltForm::resizeEvent(event);
    // The shortened paths follow the list's width.
    const QFontMetrics fm(ListBoxAusgewaehlteDokumente->font());
    const int breite = qMax(100, ListBoxAusgewaehlteDokumente->viewport()->width() - 8);
    for (int i = 0; i < ListBoxAusgewaehlteDokumente->count(); ++i) {
        QListWidgetItem *e = ListBoxAusgewaehlteDokumente->item(i);
        // Starts from the tooltip, not from the shown text: a path once shortened could not grow
        // back when the list gets wider.
        e->setText(DateiPfadFuerAnzeigeKuerzen(e->toolTip(), fm, breite));
    }
}

void TFO_DokumentenAuswahlAnzeigen01::AktionenAktualisieren()
{
    const bool liste = RzPageControlDokumente->currentIndex() != SeiteDurchsuchen;
    // Without a selection the focused row counts as one, matching AuswahlAendern. Three selected
    // rows allow ticking but not opening, which needs exactly one.
    const int ausgewaehlt = m_view->selectedRowCount() > 0 ? m_view->selectedRowCount() : (m_view->focusedRowIndex() >= 0 ? 1 : 0);
    const bool waehlen = m_dm.pub_DokumentAuswahlOptionen.AuswahlMoeglichkeitVerfuegbar;
    ActionAuswahlAktivieren->setEnabled(liste && waehlen && ausgewaehlt > 0);
    ActionAuswahlDeaktivieren->setEnabled(liste && waehlen && ausgewaehlt > 0);
    ActionDokumentOeffnen->setEnabled(liste && ausgewaehlt == 1);
    ActionDateipfadOeffnen->setEnabled(liste && ausgewaehlt == 1);
}

void TFO_DokumentenAuswahlAnzeigen01::ZipSteuerelementeSetzen()
{
    const bool zip = cxRadioButtonZIPArhivErstellen->isChecked();
    cxTextEditArchivname->setEnabled(zip);
    cxCheckBoxVerzeichnisstruktur->setEnabled(zip);
    m_fortschritt->setEnabled(zip);
}

// Decides whether the form may close with a result. For single files there is nothing more to
// check; a ZIP archive needs a usable name.
bool TFO_DokumentenAuswahlAnzeigen01::Pruefen()
{
    m_dm.DatensatzPruefung();
    if (!cxRadioButtonZIPArhivErstellen->isChecked())
        return true;
    // The corrected name is written back into the field, so the user sees the name the archive
    // will really get, and the test below looks at the corrected text.
    cxTextEditArchivname->setText(GueltigenDateinamenErzeugen(cxTextEditArchivname->text()));
    if (!cxTextEditArchivname->text().trimmed().isEmpty())
        return true;
    m_dm.SteuerElementZuordnung.AddFehler(FeldArchivname);
    showValidationErrors(m_dm.SteuerElementZuordnung, *BalloonHint, QStringLiteral("Name des ZIP-Archives"));
    return false;
}

bool TFO_DokumentenAuswahlAnzeigen01::ErgebnisErstellen()
{
    // Results of an earlier attempt are cleared first, so that after a failure no old list or
    // archive is left in the data module.
    m_dm.pub_AusgewaehlteDokumente.clear();
    m_dm.pub_TemporaeresZipArchivZumLoeschen.clear();
    // Nothing ticked is a valid answer: it succeeds with an empty result, and no empty archive is
    // made.
    if (priv_DateiListe.isEmpty())
        return true;
    if (!cxRadioButtonZIPArhivErstellen->isChecked()) {
        m_dm.pub_AusgewaehlteDokumente = priv_DateiListe;
        return true;
    }
    // A private folder of its own: no other user can guess the archive's name or put one there.
    QTemporaryDir ordner(QDir::temp().filePath(QStringLiteral("Ferolt-Anhang-XXXXXX")));
    if (!ordner.isValid()) {
        MeldungFehler(QStringLiteral("Für das ZIP-Archiv konnte kein temporärer Ordner angelegt werden."));
        return false;
    }
    TZipEinstellungen z;
    ZipEinstellungenInitialisieren(z);
    z.ZipperPfad = ordner.path();
    z.ZipperDateiname = cxTextEditArchivname->text().trimmed();
    z.ZipperVerzeichnisstrukturBeibehalten = cxCheckBoxVerzeichnisstruktur->isChecked();
    z.ZipperArchivProgressMeter = m_fortschritt;
    z.TemporaeresArchiv = true;
    QString archiv;
    int ergebnis = 255;
    try {
        ergebnis = DateienZippen(priv_DateiListe, z, archiv);
    } catch (const FeroltException &e) {
        MeldungFehler(e.message());
        return false;
    }
    // Only a return value of 0 together with a file really present on disk counts as success.
    if (ergebnis != 0 || !QFileInfo(archiv).isFile())
        return false;
    // Up to here each failed return lets QTemporaryDir delete the folder along with any
    // half-written archive. From now on the archive must outlive this function, so its path is
    // handed on below.
    ordner.setAutoRemove(false);
    m_dm.pub_TemporaeresZipArchivZumLoeschen = archiv;
    m_dm.pub_AusgewaehlteDokumente = QStringList{archiv};
    return true;
}

// Each way of closing passes through here, since QDialog routes accepting, rejecting and Esc to
// done(). The files are checked and the archive built before the form closes; a negative decision
// keeps it open with the ticks unchanged.
void TFO_DokumentenAuswahlAnzeigen01::done(int result)
{
    BalloonHint->hideBalloon();
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] { return Pruefen() && ErgebnisErstellen(); });
    if (entscheidung < 0)
        return;
    FeroltForm::done(entscheidung);
}

// Returns 0 when the user confirmed, -1 when the picker was not shown (nothing to offer, switched
// off, declined, or loading failed), -2 when it was cancelled and -3 when no rows were found. With
// 0 the list may still be empty. Archiv is filled only when an archive was packed.
int DokumentenAuswahlAnzeigen(db::FbTransaction *Transaktion, const TDokumentAuswahlOptionen &Optionen, QStringList *Dateien,
                              QString &Archiv)
{
    // Both outputs are emptied before the first check that can end the call early, so the caller
    // never reads values left from a previous call.
    Archiv.clear();
    if (!Dateien)
        return -1;
    Dateien->clear();
    if (!Optionen.BetriebsinterneDokumenteAnzeigen && !Optionen.KontaktDokumenteAnzeigen && !Optionen.VorgangsDokumenteAnzeigen &&
        !Optionen.ProduktDokumenteAnzeigen && !Optionen.AuswahlMoeglichkeitVerfuegbar)
        return -1;
    const TGlobal *g = Global();
    const ferolt::configuration::TDokumentenVerwaltung *einstellungen =
        g && g->glKonfiguration ? g->glKonfiguration->DokumentenVerwaltung() : nullptr;
    // Without a configuration the picker opens directly, with no question asked.
    const TDokumentAuswahlAnzeigeOption anzeigen = einstellungen ? einstellungen->DokumentAuswahlAnzeigeOption : daaoDirektAnzeigen;
    if (anzeigen == daaoNichtAnzeigen)
        return -1;
    if (anzeigen == daaoJedesMalNachfragen) {
        static const char *const stellen[] = {"Datensatz", "Vorgang", "Kontakt", "Ansprechpartner"};
        // A call site beyond the four known words falls back to the general "Datensatz": 2 asks
        // about a "Kontakt", 7 about a "Datensatz".
        const int stelle = int(Optionen.DokumentAuswahlAufrufStelle) < 4 ? int(Optionen.DokumentAuswahlAufrufStelle) : 0;
        if (FrageJaNein(QStringLiteral("Möchten Sie auf Dokumente zugreifen, die mit diesem %1 zusammenhängen, um diese evtl. "
                                       "mitzusenden?")
                            .arg(QString::fromUtf8(stellen[stelle])))
            != ferolt::ui::ButtonYes)
            return -1;
    }
    HourglassCursor sanduhr;
    TFO_DokumentenAuswahlAnzeigenDM dm;
    dm.pub_DokumentAuswahlOptionen = Optionen;
    int zeilen = 0;
    try {
        zeilen = dm.DokumenteLaden(Transaktion);
    } catch (const FeroltException &e) {
        // The wait cursor ends before the message, so the user does not face a dialog with an
        // hourglass.
        sanduhr.ende();
        MeldungFehler(e.message());
        return -1;
    }
    // Checked before the form exists, so an empty window never appears, not even when browsing the
    // disk would be allowed.
    if (zeilen == 0)
        return -3;
    dm.DatenWurdenGeaendert = false;
    int modal = QDialog::Rejected;
    {
        // The inner block destroys the form before the transaction is ended, since its grid still
        // reads the data module's table; the destructor also saves the layout at that point.
        TFO_DokumentenAuswahlAnzeigen01 form(dm, QApplication::activeWindow());
        sanduhr.ende();
        modal = form.exec();
    }
    // Runs after confirming as well as after cancelling, so the data module's transaction is
    // finished in either case.
    dm.TransaktionBeenden();
    if (modal != QDialog::Accepted)
        return -2;
    for (const QString &datei : std::as_const(dm.pub_AusgewaehlteDokumente))
        if (QFileInfo(datei.trimmed()).isFile())
            *Dateien << datei.trimmed();
    Archiv = dm.pub_TemporaeresZipArchivZumLoeschen;
    return 0;
}
