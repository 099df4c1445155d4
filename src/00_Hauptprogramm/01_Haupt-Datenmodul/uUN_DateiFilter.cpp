/*
 * Keeps lists of file-type filters and the table that ties file extensions to icons. A filter list
 * is filled by DateiFilterEinlesen, mostly by way of a dialog filter text that filterTextEinlesen
 * takes apart, and is then searched by mask or extension or handed out as combo box items or text.
 * An entry's Index is its position in the list, so the lists are rebuilt as a whole. The icon
 * class fills an image list it does not own and a table beside it, through which an extension
 * leads to an ID and the ID to an image position. Both halves compare extensions through
 * listsExtension.
 */
#include "uUN_DateiFilter.h"

#include "uUN_FormularRoutinen.h"
#include "platform/ui/PickList.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPixmap>
#include <QRegularExpression>

using ferolt::ui::PickItemList;

namespace {
// "*.JPG", ".jpg" and "jpg" name the same extension.
QString bareExtension(QString e)
{
    // Strips leading stars and dots in whatever order they come, so "*.*" ends up empty and
    // "*.tar.gz" becomes "tar.gz".
    e = e.trimmed();
    while (e.startsWith(QLatin1Char('*')) || e.startsWith(QLatin1Char('.')))
        e.remove(0, 1);
    return e.toLower();
}

bool listsExtension(const QString &list, const QString &extension)
{
    // Compares whole extensions, so "jp" does not find "jpg". An empty extension, or "*.*",
    // matches nothing.
    const QString wanted = bareExtension(extension);
    if (wanted.isEmpty())
        return false;
    // The icon table keeps its lists as ".txt|.rtf", the file filters as "*.png;*.jpg".
    static const QRegularExpression separators(QStringLiteral("[|;,\\s]+"));
    for (const QString &token : list.split(separators, Qt::SkipEmptyParts))
        if (bareExtension(token) == wanted)
            return true;
    return false;
}
} // namespace

bool TDateiFilter::dfHoleDateiFilter(int filterIndex, TDateiFilterEintrag &eintrag) const
{
    if (filterIndex < 0 || filterIndex >= dfDateiFilter.size())
        return false;
    eintrag = dfDateiFilter.at(filterIndex);
    return true;
}

// The box is emptied before the list is checked, so 254 leaves it empty. After 253 it may be
// partly filled.
int TDateiFilter::ComboboxFuellen(PickItemList &items) const
{
    items.clear();
    if (dfDateiFilter.isEmpty())
        return 254;
    try {
        // With dfNurEinzelneFilterVerwenden the loop starts at 1 and leaves out entry 0, which in
        // the graphics lists is the collective "Alle" entry.
        for (int i = firstEntry(); i < dfDateiFilter.size(); ++i)
            items.add(dfDateiFilter.at(i).TypBezeichnung, dfDateiFilter.at(i).DateiFilter);
        ImageComboBoxEintraegeSortieren(items);
    } catch (...) {
        return 253;
    }
    return 0;
}

// Compares the mask exactly, case and order included. A result of 0 can also mean the first entry,
// so it does not prove that nothing was found.
int TDateiFilter::HoleDateiFilterIndex(const QString &dateifilter) const
{
    int found = 0;
    for (const TDateiFilterEintrag &e : dfDateiFilter)
        if (e.DateiFilter == dateifilter)
            found = e.Index;
    return found;
}

int TDateiFilter::HoleDateiFilterIndexZuDateiEndung(const QString &dateiEndung) const
{
    // Runs on to the last match, so that a specific entry beats the collective one: for "jpg" in
    // the product-picture list, entry 0 matches first, but entry 5 (JPEG) is the result.
    int found = 0;
    for (const TDateiFilterEintrag &e : dfDateiFilter)
        if (listsExtension(e.Dateiendung, dateiEndung))
            found = e.Index;
    return found;
}

QString TDateiFilter::DateiFilterListe() const
{
    QStringList parts;
    for (int i = firstEntry(); i < dfDateiFilter.size(); ++i)
        parts << dfDateiFilter.at(i).TypBezeichnung + QLatin1Char('|') + dfDateiFilter.at(i).DateiFilter;
    return parts.join(QLatin1Char('|'));
}

// An empty text keeps the present list. Each description must end in ")", because only a bar after
// it is taken as the one between description and mask: "Text|*.txt" would become two entries
// without masks.
void TDateiFilter::filterTextEinlesen(const QString &filterText)
{
    if (filterText.isEmpty())
        return;
    const QString marker = QStringLiteral("\x01");
    QString t = filterText;
    // The bars after ")" are hidden behind a marker while the others become line breaks. "A
    // (*.a)|*.a|B (*.b)|*.b" thus falls into the lines "A (*.a)|*.a" and "B (*.b)|*.b".
    t.replace(QLatin1String(")|"), marker);
    t.replace(QLatin1Char('|'), QLatin1Char('\n'));
    t.replace(marker, QLatin1String(")|"));
    dfDateiFilter.clear();
    for (const QString &raw : t.trimmed().split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.isEmpty())
            continue;
        const int bar = line.indexOf(QLatin1Char('|'));
        TDateiFilterEintrag e;
        e.Index = int(dfDateiFilter.size());
        e.TypBezeichnung = bar >= 0 ? line.left(bar) : line;
        e.DateiFilter = bar >= 0 ? line.mid(bar + 1) : QString();
        // Dropping the stars makes the extension list from the mask: "*.jpg;*.jpeg" becomes
        // ".jpg;.jpeg".
        e.Dateiendung = QString(e.DateiFilter).remove(QLatin1Char('*'));
        dfDateiFilter << e;
    }
}

// Offers only those known formats for which Qt reports a reader at run time, so the entries and
// their positions can differ between installations. Without a match the text is empty, and
// filterTextEinlesen then leaves its list alone.
QString imagingLibraryFilterText()
{
    struct Known
    {
        const char *format;
        const char *description;
        const char *masks;
    };
    static const Known known[] = {
        {"bmp", "Bitmap file", "*.bmp"},      {"gif", "Compuserve Gif", "*.gif"},
        {"ico", "Windows icon", "*.ico"},     {"jpeg", "JPEG", "*.jpg;*.jpeg"},
        {"png", "Portable Network Graphic", "*.png"}, {"svg", "Scalable Vector Graphic", "*.svg"},
        {"tiff", "TIFF", "*.tif;*.tiff"},     {"webp", "WebP", "*.webp"},
    };
    QStringList formats;
    for (const QByteArray &f : QImageReader::supportedImageFormats())
        formats << QString::fromLatin1(f).toLower();
    QStringList entries;
    QStringList all;
    for (const Known &k : known) {
        if (!formats.contains(QLatin1String(k.format)))
            continue;
        const QString masks = QLatin1String(k.masks);
        // Puts the masks in brackets as well as behind the bar, which gives the ")|" that
        // filterTextEinlesen needs.
        entries << QStringLiteral("%1 (%2)|%2").arg(QLatin1String(k.description), masks);
        all << masks;
    }
    if (entries.isEmpty())
        return QString();
    const QString allMasks = all.join(QLatin1Char(';'));
    return QStringLiteral("Alle (%1)|%1|").arg(allMasks) + entries.join(QLatin1Char('|'));
}

void TGrafikDateiFilter::DateiFilterEinlesen()
{
    if (!gdfFuerProduktBilder) {
        filterTextEinlesen(imagingLibraryFilterText());
        return;
    }
    // Fixed rows, independent of the installed image readers. They go into the list directly,
    // without the text parser.
    static const char *const rows[][3] = {
        {"Alle (*.bmp;*.emf;*.gif;*.ico;*.jpg;*.png;*.wmf)", "*.bmp;*.emf;*.gif;*.ico;*.jpg;*.png;*.wmf",
         ".bmp;.emf;.gif;.ico;.jpg;.png;.wmf"},
        {"Bitmap file (*.bmp)", "*.bmp", ".bmp"},
        {"Enhanced meta file (*.emf)", "*.emf", ".emf"},
        {"Compuserve Gif (*.gif)", "*.gif", ".gif"},
        {"Windows icon (*.ico)", "*.ico", ".ico"},
        {"JPEG (*.jpg;*.jpeg)", "*.jpg;*.jpeg", ".jpg;.jpeg"},
        {"Portable Network Graphic (*.png)", "*.png", ".png"},
        {"Windows meta file (*.wmf)", "*.wmf", ".wmf"},
    };
    dfDateiFilter.clear();
    // The 8 is the number of rows above and has to change with them: too small drops entries, too
    // large reads past the table.
    for (int i = 0; i < 8; ++i)
        dfDateiFilter << TDateiFilterEintrag{i, QString::fromUtf8(rows[i][0]), QString::fromUtf8(rows[i][1]),
                                             QString::fromUtf8(rows[i][2])};
}

// Takes an argument and so does not override the virtual method of the base class; it has to be
// called on this class itself. RTF comes first both ways and has index 0.
void TBriefDateiFilter::DateiFilterEinlesen(TBriefDateiFilterTyp briefDateiFilterTyp)
{
    // What the rich-text layer reads and writes besides RTF.
    const QString importFilter = QStringLiteral("HTML-Dokument (*.htm;*.html)|*.htm;*.html|Textdatei (*.txt)|*.txt");
    const QString exportFilter = QStringLiteral(
        "HTML-Dokument (*.htm;*.html)|*.htm;*.html|OpenDocument-Text (*.odt)|*.odt|Textdatei (*.txt)|*.txt");
    filterTextEinlesen(QStringLiteral("Rich-Text-Format (*.rtf)|*.rtf|")
                       + (briefDateiFilterTyp == bdftImport ? importFilter : exportFilter));
}

// Builds the list anew for each call. The direction matters: "*.txt" has index 2 for import, but 3
// for export, where OpenDocument stands before it.
int BriefDateiFilterIndex(const QString &text, TBriefDateiFilterTyp briefDateiFilterTyp)
{
    TBriefDateiFilter filter;
    filter.DateiFilterEinlesen(briefDateiFilterTyp);
    return filter.HoleDateiFilterIndex(text);
}

// Keeps only a reference to the image list, which must therefore outlive this object.
TDateiIcons::TDateiIcons(ferolt::ui::ImageList &images, const QString &iconFolder)
    : m_images(images), m_folder(iconFolder)
{
}

QString TDateiIcons::iconPath(const QString &fileName) const
{
    const QString name = fileName.trimmed();
    // Only a plain file name of the icon folder: no folders, no way out of it.
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String("..")
        || name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')))
        return QString();
    const QDir folder(m_folder);
    const QString path = folder.absoluteFilePath(name);
    const QString canonicalFolder = QFileInfo(folder.absolutePath()).canonicalFilePath();
    // The canonical path has links resolved, so a link in the folder that points elsewhere is
    // refused too; a missing file gives an empty path. The added slash keeps a folder "icons2"
    // from passing as "icons".
    const QString canonical = QFileInfo(path).canonicalFilePath();
    if (canonical.isEmpty() || canonicalFolder.isEmpty()
        || !canonical.startsWith(canonicalFolder + QLatin1Char('/')))
        return QString();
    return canonical;
}

int TDateiIcons::DateiIconsEinlesen(const QList<TDateiIconZeile> &zeilen)
{
    if (zeilen.isEmpty())
        return 254;
    diDateiIconZuordnungen.clear();
    m_images.clear();
    for (const TDateiIconZeile &row : zeilen) {
        TDateiIconIndexIDZuordnung entry;
        entry.ID = row.ID;
        entry.Dateiendungen = row.FILEEXTENSIONS.trimmed();
        // A row whose picture is missing still gets its entry, with Index -1, so its extensions
        // can still be resolved to the ID.
        const QString path = iconPath(row.ICONFILENAME);
        if (!path.isEmpty() && QFileInfo(path).isFile()) {
            QImage picture;
            // The content must be PNG, whatever the file is called. A failure keeps this row
            // without a picture and leaves the remaining rows unread.
            if (!picture.load(path, "PNG")) {
                diDateiIconZuordnungen << entry;
                return 253;
            }
            entry.Index = m_images.add(QPixmap::fromImage(picture));
        }
        diDateiIconZuordnungen << entry;
    }
    return 0;
}

int TDateiIcons::ComboboxFuellen(PickItemList &items) const
{
    items.clear();
    if (m_images.count() == 0)
        return 254;
    for (int i = 0; i < m_images.count(); ++i)
        items.add(QString(), HoleDateiIconIDZuIndex(i), i);
    return 0;
}

int TDateiIcons::HoleDateiIconIDZuIndex(int index) const
{
    for (const TDateiIconIndexIDZuordnung &e : diDateiIconZuordnungen)
        if (e.Index == index)
            return e.ID;
    return 0;
}

// The first matching row wins, unlike the filter search above. The result 0 stands for no icon,
// and HoleImageListIndexZuIconID turns it into -1.
int TDateiIcons::HoleDateiIconIDZuDateiendung(const QString &dateiendung) const
{
    if (dateiendung.isEmpty())
        return 0;
    for (const TDateiIconIndexIDZuordnung &e : diDateiIconZuordnungen)
        if (listsExtension(e.Dateiendungen, dateiendung))
            return e.ID;
    return 0;
}

// -1 means an unknown ID as well as a known one without a picture.
int TDateiIcons::HoleImageListIndexZuIconID(int id) const
{
    if (id <= 0)
        return -1;
    for (const TDateiIconIndexIDZuordnung &e : diDateiIconZuordnungen)
        if (e.ID == id)
            return e.Index;
    return -1;
}
