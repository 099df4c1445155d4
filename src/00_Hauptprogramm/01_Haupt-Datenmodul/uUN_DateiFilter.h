#pragma once

// File-type filters of the program's file dialogs and configuration pages, and the file-type
// icons of the document store.

#include <QList>
#include <QString>

namespace ferolt::ui {
class ImageList;
class PickItemList;
} // namespace ferolt::ui

struct TDateiFilterEintrag
{
    int Index = 0;
    QString TypBezeichnung; // "Bitmap file (*.bmp)"
    QString DateiFilter;    // "*.jpg;*.jpeg"
    QString Dateiendung;    // ".jpg;.jpeg"
};

class TDateiFilter
{
public:
    virtual ~TDateiFilter() = default;
    virtual void DateiFilterEinlesen() {}

    // Copies the entry; leaves eintrag unchanged (and gives false) for an index outside the list.
    bool dfHoleDateiFilter(int filterIndex, TDateiFilterEintrag &eintrag) const;
    // 0 filled, 254 empty list, 253 error.
    int ComboboxFuellen(ferolt::ui::PickItemList &items) const;
    // Index of the last entry with exactly this mask; 0 when none.
    int HoleDateiFilterIndex(const QString &dateifilter) const;
    // Index of the last entry that lists this extension (whole extensions, any case); 0 when none.
    int HoleDateiFilterIndexZuDateiEndung(const QString &dateiEndung) const;
    // "Description|mask|Description|mask..."
    QString DateiFilterListe() const;

    // Fills the list from a dialog filter text ("Description (masks)|masks|...").
    void filterTextEinlesen(const QString &filterText);

    QList<TDateiFilterEintrag> dfDateiFilter;
    bool dfNurEinzelneFilterVerwenden = false;

protected:
    int firstEntry() const { return dfNurEinzelneFilterVerwenden ? 1 : 0; }
};

class TGrafikDateiFilter : public TDateiFilter
{
public:
    explicit TGrafikDateiFilter(bool fuerProduktBilder = false) : gdfFuerProduktBilder(fuerProduktBilder) {}
    // The fixed list of product-picture formats, or every format the imaging library reads.
    void DateiFilterEinlesen() override;
    bool gdfFuerProduktBilder;
};

enum TBriefDateiFilterTyp { bdftImport = 0, bdftExport = 1 };

class TBriefDateiFilter : public TDateiFilter
{
public:
    // The formats the rich-text converters read (import) or write (export).
    void DateiFilterEinlesen(TBriefDateiFilterTyp briefDateiFilterTyp);
};

int BriefDateiFilterIndex(const QString &text, TBriefDateiFilterTyp briefDateiFilterTyp);

// The dialog filter text of the imaging library's readable formats.
QString imagingLibraryFilterText();

struct TDateiIconIndexIDZuordnung
{
    int Index = -1; // position in the icon list, -1 without picture
    int ID = 0;     // row of SUP_FILETYPE_ICONS
    QString Dateiendungen;
};

// One row of SUP_FILETYPE_ICONS.
struct TDateiIconZeile
{
    int ID = 0;
    QString ICONFILENAME;
    QString FILEEXTENSIONS;
};

class TDateiIcons
{
public:
    // images: the main data module's icon list (32 x 32); iconFolder: the file-icon folder.
    TDateiIcons(ferolt::ui::ImageList &images, const QString &iconFolder);

    // Reads the icons of the rows. 0 read, 254 no rows (the icons stay as they were), 253 a
    // damaged picture ended the loading (the icons read so far stay).
    int DateiIconsEinlesen(const QList<TDateiIconZeile> &zeilen);
    // 0 filled, 254 no icons.
    int ComboboxFuellen(ferolt::ui::PickItemList &items) const;
    int HoleDateiIconIDZuIndex(int index) const;
    int HoleDateiIconIDZuDateiendung(const QString &dateiendung) const;
    int HoleImageListIndexZuIconID(int id) const;

    const QList<TDateiIconIndexIDZuordnung> &Zuordnungen() const { return diDateiIconZuordnungen; }
    void setIconFolder(const QString &folder) { m_folder = folder; }

private:
    // The icon's file inside the icon folder; empty for a name that would leave it.
    QString iconPath(const QString &fileName) const;

    ferolt::ui::ImageList &m_images;
    QString m_folder;
    QList<TDateiIconIndexIDZuordnung> diDateiIconZuordnungen;
};
