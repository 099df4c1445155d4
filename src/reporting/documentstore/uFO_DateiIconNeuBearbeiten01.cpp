/*
 * Edits one group of file extensions with its name and PNG icon, and loads all such groups into
 * the program's shared icon list. The window reads the row into its controls when it is built;
 * icon changes go to the row at once, while the extension list is written back only by
 * beforeCheck, which must run before the module's check can judge it. The row stores the icon's
 * bare file name, so the picture itself has to lie in the icon folder. After a successful dialog
 * the two entry functions call DateiIconsBereitstellen to refresh the shared list.
 */
#include "uFO_DateiIconNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImageReader>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

const ferolt::products::LookupRowKind DateiIcons{QStringLiteral("SUP_FILETYPE_ICONS"), QStringLiteral("SUP_FILETYPE_ICONS_PRIMARYKEY"),
                                                 QStringLiteral("DateiIconNeu"), QStringLiteral("DateiIconBearbeiten"),
                                                 QStringLiteral("Fehler beim Speichern des Icons aufgetreten. [%s]"),
                                                 ksdaPreislistenAktualisieren, false};

// Empty as long as the global object or its paths do not exist; code that copies files tests for
// this first.
QString iconOrdner()
{
    TGlobal *g = Global();
    return g && g->glPfade ? g->glPfade->pfDateiIcons : QString();
}

// An empty folder stays empty, since adding a slash would turn it into the root directory. "icons"
// becomes "icons/", and "icons/" is left as it is.
QString mitSchraegstrich(const QString &o) { return o.isEmpty() || o.endsWith(QLatin1Char('/')) ? o : o + QLatin1Char('/'); }

} // namespace

TFO_DateiIconNeuBearbeitenDM::TFO_DateiIconNeuBearbeitenDM(db::FbTransaction *Transaktion) : LookupRowModule(DateiIcons, Transaktion)
{
}

// Marks every missing field but returns only the first one's name, or an empty string when both
// are filled. The names given to AddFehler must equal those the window registers with its
// controls, otherwise no control belongs to the error. A missing group name is not tested here.
QString TFO_DateiIconNeuBearbeitenDM::check()
{
    QString erstes;
    if (row().field(QStringLiteral("ICONFILENAME")).asString().trimmed().isEmpty()) {
        SteuerElementZuordnung().AddFehler(QStringLiteral("SUP_FILETYPE_ICONS.ICONFILENAME"));
        erstes = QStringLiteral("ICONFILENAME");
    }
    if (row().field(QStringLiteral("FILEEXTENSIONS")).asString().trimmed().isEmpty()) {
        SteuerElementZuordnung().AddFehler(QStringLiteral("SUP_FILETYPE_ICONS.FILEEXTENSIONS"));
        if (erstes.isEmpty())
            erstes = QStringLiteral("FILEEXTENSIONS");
    }
    return erstes;
}

TFO_DateiIconNeuBearbeiten01::TFO_DateiIconNeuBearbeiten01(TFO_DateiIconNeuBearbeitenDM &dm, QWidget *parent)
    : LookupRowWindow(dm, parent)
{
    setObjectName(QStringLiteral("FO_DateiIconNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Iconverwaltung"));
    auto *gruppe = new QGroupBox(QStringLiteral("Dateiendungen"), this);
    auto *l = new QVBoxLayout(gruppe);
    l->addWidget(new QLabel(QStringLiteral("Name der Dateiendung-Gruppe"), gruppe));
    cxDBTextEditName = new QLineEdit(gruppe);
    cxDBTextEditName->setToolTip(QStringLiteral("Geben Sie hier einen Bezeichner für diese Gruppe an."));
    l->addWidget(cxDBTextEditName);
    l->addWidget(new QLabel(QStringLiteral("Iconvorschau"), gruppe));
    auto *bild = new QHBoxLayout;
    cxDBImageIconvorschau = new QLabel(gruppe);
    cxDBImageIconvorschau->setFixedSize(40, 40);
    cxDBImageIconvorschau->setFrameShape(QFrame::StyledPanel);
    cxDBImageIconvorschau->setAlignment(Qt::AlignCenter);
    cxDBImageIconvorschau->setToolTip(QStringLiteral("Legen Sie hier die Grafik fest, die für die Dateiendungen angezeigt werden soll."));
    ButtonIconLaden = new QPushButton(QStringLiteral("Icon laden..."), gruppe);
    bild->addWidget(cxDBImageIconvorschau);
    bild->addWidget(ButtonIconLaden);
    bild->addStretch();
    l->addLayout(bild);
    l->addWidget(new QLabel(QStringLiteral("Das Icon wird bei folgenden Dateiendungen angezeigt."), gruppe));
    auto *neu = new QHBoxLayout;
    cxTextEditNeueDateiEndung = new QLineEdit(gruppe);
    ButtonHinzufuegen = new QPushButton(QStringLiteral("Hinzufügen"), gruppe);
    ButtonEntfernen = new QPushButton(QStringLiteral("Entfernen"), gruppe);
    neu->addWidget(cxTextEditNeueDateiEndung);
    neu->addWidget(ButtonHinzufuegen);
    neu->addWidget(ButtonEntfernen);
    l->addLayout(neu);
    cxListBoxListeDateiEndungen = new QListWidget(gruppe);
    cxListBoxListeDateiEndungen->setSelectionMode(QAbstractItemView::ExtendedSelection);
    cxListBoxListeDateiEndungen->setToolTip(QStringLiteral("Legen Sie hier eine Liste der Dateiendungen an."));
    l->addWidget(cxListBoxListeDateiEndungen);
    contentLayout()->addWidget(gruppe);

    binding().bindLineEdit(cxDBTextEditName, QStringLiteral("FILETYPENAME"));
    binding().refresh();
    // Ties the preview and the list to the field names that check reports as faulty.
    module().SteuerElementZuordnung().Add(cxDBImageIconvorschau, QStringLiteral("SUP_FILETYPE_ICONS.ICONFILENAME"));
    module().SteuerElementZuordnung().Add(cxListBoxListeDateiEndungen, QStringLiteral("SUP_FILETYPE_ICONS.FILEEXTENSIONS"));

    // "|"-joined, without an empty last entry when the text ends with "|".
    const QString endungen = module().row().field(QStringLiteral("FILEEXTENSIONS")).asString();
    for (const QString &e : endungen.split(QLatin1Char('|'), Qt::SkipEmptyParts))
        cxListBoxListeDateiEndungen->addItem(e);
    // Only a name is stored, so the folder is put in front again for the preview.
    const QString datei = module().row().field(QStringLiteral("ICONFILENAME")).asString();
    if (!datei.isEmpty())
        vorschauLaden(mitSchraegstrich(iconOrdner()) + datei);

    connect(ButtonIconLaden, &QPushButton::clicked, this, &TFO_DateiIconNeuBearbeiten01::ActionIconLadenExecute);
    connect(ButtonHinzufuegen, &QPushButton::clicked, this, &TFO_DateiIconNeuBearbeiten01::ActionDateiEndungHinzufuegenExecute);
    connect(ButtonEntfernen, &QPushButton::clicked, this, &TFO_DateiIconNeuBearbeiten01::ActionDateiEndungEntfernenExecute);
    connect(cxTextEditNeueDateiEndung, &QLineEdit::textChanged, this, &TFO_DateiIconNeuBearbeiten01::knoepfeAktualisieren);
    // Return in the edit field reaches the slot even while the button is disabled, which is why
    // the slot tests for empty text itself.
    connect(cxTextEditNeueDateiEndung, &QLineEdit::returnPressed, this, &TFO_DateiIconNeuBearbeiten01::ActionDateiEndungHinzufuegenExecute);
    connect(cxListBoxListeDateiEndungen, &QListWidget::itemSelectionChanged, this, &TFO_DateiIconNeuBearbeiten01::knoepfeAktualisieren);
    // Under write protection these two stay disabled for the life of the window; the other two
    // buttons also depend on input and are handled by knoepfeAktualisieren.
    const bool schreibbar = !module().SchreibschutzAktiv;
    for (QWidget *w : {static_cast<QWidget *>(ButtonIconLaden), static_cast<QWidget *>(cxTextEditNeueDateiEndung)})
        w->setEnabled(schreibbar);
    knoepfeAktualisieren();
    cxDBTextEditName->setFocus();
}

// Adding needs text that is not just blanks, removing needs a selection, and both need a writable
// row. Connected to the text and selection signals and called once at the end of the constructor
// for the initial state.
void TFO_DateiIconNeuBearbeiten01::knoepfeAktualisieren()
{
    const bool schreibbar = !module().SchreibschutzAktiv;
    ButtonHinzufuegen->setEnabled(schreibbar && !cxTextEditNeueDateiEndung->text().trimmed().isEmpty());
    ButtonEntfernen->setEnabled(schreibbar && !cxListBoxListeDateiEndungen->selectedItems().isEmpty());
}

void TFO_DateiIconNeuBearbeiten01::vorschauLaden(const QString &pfad)
{
    // The format is forced to PNG. A missing or unreadable file clears the label, so no earlier
    // icon stays visible.
    QPixmap p;
    if (QFileInfo(pfad).isFile() && p.load(pfad, "PNG"))
        cxDBImageIconvorschau->setPixmap(p);
    else
        cxDBImageIconvorschau->clear();
}

void TFO_DateiIconNeuBearbeiten01::ActionDateiEndungHinzufuegenExecute()
{
    QString e = cxTextEditNeueDateiEndung->text().trimmed();
    if (e.isEmpty())
        return;
    // Both "pdf" and ".pdf" end up as ".pdf", so the comparison below sees one spelling.
    if (!e.startsWith(QLatin1Char('.')))
        e.prepend(QLatin1Char('.'));
    // Compared without regard to case: with ".PDF" in the list, ".pdf" is not added. The typed
    // text then stays in the field and the row does not count as changed.
    for (int i = 0; i < cxListBoxListeDateiEndungen->count(); ++i)
        if (cxListBoxListeDateiEndungen->item(i)->text().toUpper() == e.toUpper())
            return;
    cxListBoxListeDateiEndungen->addItem(e);
    // Clearing emits textChanged, which disables the add button again through
    // knoepfeAktualisieren.
    cxTextEditNeueDateiEndung->clear();
    cxTextEditNeueDateiEndung->setFocus();
    module().DatenWurdenGeaendert = true;
}

void TFO_DateiIconNeuBearbeiten01::ActionDateiEndungEntfernenExecute()
{
    // Deleting a QListWidgetItem also takes it out of its list. selectedItems returns a separate
    // list, so the deletion does not disturb the iteration.
    qDeleteAll(cxListBoxListeDateiEndungen->selectedItems());
    module().DatenWurdenGeaendert = true;
    knoepfeAktualisieren();
}

void TFO_DateiIconNeuBearbeiten01::ActionIconLadenExecute()
{
    const QString ordner = iconOrdner();
    ferolt::ui::DialogRequest r;
    r.kind = ferolt::ui::DialogKind::OpenFile;
    r.owner = this;
    r.caption = QStringLiteral("Icon laden...");
    r.directory = ordner;
    r.filter = QStringLiteral("Alle (*.png)|*.png|Portable Network Graphic (*.png)|*.png");
    const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(r);
    // A cancelled dialog gives no files; a name that is not an existing file is dropped just as
    // silently.
    if (a.files.isEmpty() || !QFileInfo(a.files.first()).isFile())
        return;
    const QString datei = a.files.first();
    // size() can usually be had from the file's header, so the measurements are tested without
    // decoding the picture.
    QImageReader leser(datei);
    const QSize groesse = leser.size();
    // A file that only carries the ending would be copied and shown as an empty icon for good.
    if (leser.format() != "png" || !groesse.isValid()) {
        MeldungFehler(QStringLiteral("Die Datei \"%1\" ist keine PNG-Grafik und kann nicht als Icon verwendet werden.")
                          .arg(QFileInfo(datei).fileName()));
        return;
    }
    // 32 is the upper limit for each side: 32 x 32 and 16 x 16 pass, 33 x 10 does not.
    const bool zuBreit = groesse.width() > 32 || groesse.height() > 32;
    // The limit is 0.02 MiB, 20971.52 bytes cut to 20971, so a file of 20972 bytes is the first
    // that counts as too heavy.
    const bool zuSchwer = QFileInfo(datei).size() > qint64(0.02 * 1024 * 1024);
    // Tested before the single cases so that the user gets one message for both. Measurements that
    // are too large always refuse the icon; weight alone only leads to the question below, where
    // any answer but yes stops.
    if (zuBreit && zuSchwer) {
        MeldungFehler(QStringLiteral("Die Dateigröße und die Abmessungen dieses Icons sind zu groß.  Die Abmessung des Icon muss "
                                     "32 x 32 Pixel sein."));
        return;
    }
    if (zuBreit) {
        MeldungFehler(QStringLiteral("Die Abmessungen dieses Icons sind zu groß. Die Abmessung des Icon muss 32 x 32 Pixel sein."));
        return;
    }
    if (zuSchwer && FrageJaNein(QStringLiteral("Die Dateigröße dieses Icons ist sehr groß. Das kann dazu führen, dass das Anzeigen der "
                                               // Spelled right (the old text read "Dokumetenverwaltung sehr").
                                               "Dokumentenverwaltung sehr lange dauert.\n\nMöchten Sie dieses Icon trotzdem einfügen?"))
                        != ferolt::ui::ButtonYes)
        return;
    // Only the name is stored and looked up in the icon folder: a picture from elsewhere is
    // copied there, never over another file of that name.
    const QString name = QFileInfo(datei).fileName();
    const QString ziel = mitSchraegstrich(ordner) + name;
    // An icon picked from the icon folder itself is already in place and needs no copy.
    if (QFileInfo(datei).absoluteFilePath() != QFileInfo(ziel).absoluteFilePath()) {
        // A file of that name is reused when its bytes are equal, for instance when the same icon
        // was loaded before. If either file cannot be opened they count as different, and the user
        // is asked to rename.
        if (QFileInfo::exists(ziel)) {
            QFile a1(datei), a2(ziel);
            const bool gleich = a1.open(QIODevice::ReadOnly) && a2.open(QIODevice::ReadOnly) && a1.readAll() == a2.readAll();
            if (!gleich) {
                MeldungFehler(QStringLiteral("Im Ordner der Dateitypen-Icons liegt bereits eine andere Datei mit dem Namen \"%1\". "
                                             "Bitte benennen Sie das Icon um.")
                                  .arg(name));
                return;
            }
        } else if (ordner.isEmpty() || !QDir().mkpath(ordner) || !QFile::copy(datei, ziel)) {
            // Reached when there is no folder, when it cannot be created or when the copy fails,
            // tested in that order. Like every refusal above, it returns before the row is
            // touched.
            MeldungFehler(QStringLiteral("Das Icon konnte nicht in den Ordner der Dateitypen-Icons kopiert werden."));
            return;
        }
    }
    // Only now, with the file in place, do preview and row change, so the row never names an icon
    // that was refused.
    vorschauLaden(ziel);
    module().row().field(QStringLiteral("ICONFILENAME")).setString(name);
    module().DatenWurdenGeaendert = true;
}

// Carries the list into the row, joined the way the constructor splits it: ".pdf" and ".doc"
// become ".pdf|.doc". An empty list gives an empty string, which check then reports. It never
// stops the saving itself.
bool TFO_DateiIconNeuBearbeiten01::beforeCheck()
{
    QStringList endungen;
    for (int i = 0; i < cxListBoxListeDateiEndungen->count(); ++i)
        endungen << cxListBoxListeDateiEndungen->item(i)->text();
    module().row().field(QStringLiteral("FILEEXTENSIONS")).setString(endungen.join(QLatin1Char('|')));
    return true;
}

int DateiIconNeuAnzeigen(db::FbTransaction *Transaktion)
{
    // The window keeps a reference to this module, so the module is created first and outlives it.
    TFO_DateiIconNeuBearbeitenDM dm(Transaktion);
    const int id = ferolt::products::runLookupRowNew(dm, [](db::FbQuery &) {}, [&] { return std::make_unique<TFO_DateiIconNeuBearbeiten01>(dm); });
    // Only a positive ID means there is a row to show. The refresh runs without the caller's
    // transaction, and its result is ignored: a failed refresh does not change the returned ID.
    if (id > 0)
        DateiIconsBereitstellen(nullptr);
    return id;
}

// Works like the function for new rows, but on the existing row ID.
int DateiIconBearbeitenAnzeigen(db::FbTransaction *Transaktion, int ID)
{
    TFO_DateiIconNeuBearbeitenDM dm(Transaktion);
    const int id = ferolt::products::runLookupRowEdit(dm, ID, [&] { return std::make_unique<TFO_DateiIconNeuBearbeiten01>(dm); }, true);
    if (id > 0)
        DateiIconsBereitstellen(nullptr);
    return id;
}

// Returns 255 when the global object, its icon list or the data module is missing, 254 when the
// query fails, and otherwise the result of DateiIconsEinlesen.
int DateiIconsBereitstellen(db::FbTransaction *Transaktion)
{
    TGlobal *g = Global();
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!g || !g->glDateiIcons || !dm)
        return 255;
    // The icons built into the program are copied only where no file of that name exists, so a
    // replaced icon survives. Files copied out of Qt resources are read-only, hence the write
    // permission for the owner. A relative folder is passed over like an empty one, as it would
    // depend on the working directory. A failed copy does not stop the loading.
    const QString ordner = mitSchraegstrich(iconOrdner());
    // Without a templates folder the icon folder is no place of the installation: nothing is copied.
    if (!ordner.isEmpty() && QDir::isAbsolutePath(ordner) && QDir().mkpath(ordner))
        for (const QFileInfo &bild : QDir(QStringLiteral(":/fileicons")).entryInfoList(QDir::Files))
            if (!QFileInfo::exists(ordner + bild.fileName()) && QFile::copy(bild.absoluteFilePath(), ordner + bild.fileName()))
                QFile::setPermissions(ordner + bild.fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                                    QFileDevice::ReadGroup | QFileDevice::ReadOther);
    // The rows are collected completely before the shared icon list is touched, so a query that
    // fails halfway leaves the list as it was.
    QList<TDateiIconZeile> zeilen;
    try {
        auto c = dm->HoleFreienTEMPCursor(Transaktion);
        // Rows with an ID of 0 or below are left out, and the order by ID keeps the sequence the
        // same on each load.
        c->sql() << QStringLiteral("select ID, ICONFILENAME, FILEEXTENSIONS from SUP_FILETYPE_ICONS where ID > 0 order by ID");
        for (c->open(); !c->eof(); c->next())
            zeilen << TDateiIconZeile{c->field(QStringLiteral("ID")).asInteger(), c->field(QStringLiteral("ICONFILENAME")).asString(),
                                      c->field(QStringLiteral("FILEEXTENSIONS")).asString()};
    } catch (...) {
        return 254;
    }
    // The rows carry bare file names, so the folder is set before they are read in.
    g->glDateiIcons->setIconFolder(ordner);
    return g->glDateiIcons->DateiIconsEinlesen(zeilen);
}
