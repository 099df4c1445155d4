#include "uUN_FarbEngine.h"

#include "ColourFileKeys.h"
#include "ColourFileValues.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/os/IniDocument.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

const QString kKopfzeile = QStringLiteral("[TForm0]");

template <class Item>
std::optional<Item> vonTag(int tag, const std::vector<Item> &liste)
{
    if (const auto i = TFarbEngine::ListenIndexVonTagHolen(tag, liste))
        return liste[*i];
    return std::nullopt;
}

void warnungZeigen()
{
    MeldungWarnung(QStringLiteral("Farbeinstellungen konnten nicht geladen werden!\n"
                                  "Das Programm wird mit Übergangseinstellungen gestartet.\n\n"
                                  "Beim nächsten Programmstart wird erneut versucht, die korrekten Farbeinstellungen zu laden."));
}

// The keys of a section, the first of a duplicate key winning.
QHash<QString, QString> abschnittsWerte(const IniDocument &ini, const QString &abschnitt)
{
    QHash<QString, QString> werte;
    for (const auto &[key, value] : ini.entries(abschnitt)) {
        const QString k = key.toLower();
        if (!werte.contains(k))
            werte.insert(k, value);
    }
    return werte;
}

// The file's text: deciphered in memory when its first line is not the header, so that no plain
// copy of a stored file ever lies on disk. Nothing when it is empty or cannot be read.
QByteArray dateiInhalt(const QString &pfad, int pruefung)
{
    QByteArray inhalt;
    if (pruefung == 1) {
        readDecipheredFile(pfad, inhalt);
    } else if (pruefung == 2) {
        QFile f(pfad);
        if (f.open(QIODevice::ReadOnly))
            inhalt = f.readAll();
    }
    return inhalt;
}

} // namespace

TFarbEngine::TFarbEngine() = default;

TFarbEngine::~TFarbEngine() { ListenLeeren(); }

void TFarbEngine::setPfad(const QString &ordner)
{
    if (ordner.isEmpty() || !QFileInfo(ordner).isDir())
        return;
    fePfad = ordner;
    feDateiListe.clear();
    DateienSuchen(ordner, QStringLiteral("*.clr"), feDateiListe, false);
}

void TFarbEngine::ListenLeeren() { feListen = TFarbListen(); }

QString TFarbEngine::feHoleFarbDatei(int Index) const
{
    if (Index < 0 || Index >= feDateiListe.size())
        return QString();
    return feDateiListe.at(Index);
}

int TFarbEngine::LeseIniDateiAus(const QString &AktuelleDatei)
{
    QString name = AktuelleDatei;
    if (name.trimmed().isEmpty())
        name = QFileInfo(feHoleFarbDatei(0)).fileName();
    // The folder as set may lack its closing "/" (the start-up value has one).
    const QString pfad = name.isEmpty() || fePfad.isEmpty() ? QString() : QDir(fePfad).filePath(name);
    if (pfad.isEmpty() || !QFileInfo(pfad).isFile()) {
        feFarbeinstellungenVerfuegbar = false;
        warnungZeigen();
        return FarbDateiNichtVorhanden;
    }

    feAktiveDatei = name;
    ListenLeeren();

    const int pruefung = PruefeDateiVerschluesselt(pfad, kKopfzeile);
    const IniDocument ini = IniDocument::fromBytes(dateiInhalt(pfad, pruefung));
    // A plain file is stored enciphered once it has been read, whatever the reading found.
    struct Verschluesseln
    {
        const QString &pfad;
        bool klartext;
        ~Verschluesseln()
        {
            if (klartext)
                DateiVerschluesseln(pfad);
        }
    } verschluesseln{pfad, pruefung == 2};

    const QStringList abschnitte = ini.sections();
    if (abschnitte.isEmpty()) {
        feFarbeinstellungenVerfuegbar = false;
        warnungZeigen();
        return FarbDateiOhneAbschnitte;
    }
    try {
        for (const QString &abschnitt : abschnitte) {
            const colourfile::KeyReader werte(abschnittsWerte(ini, abschnitt));
            const auto klasse = werte.value("ClassName");
            if (!klasse)
                continue;
            colourfile::readKind(*klasse, werte, feListen);
        }
    } catch (const EConvertError &) {
        // A damaged file must not stop the start: the program runs uncoloured, as without a file.
        ListenLeeren();
        feFarbeinstellungenVerfuegbar = false;
        warnungZeigen();
        return FarbDateiWertUngueltig;
    }
    return FarbDateiGelesen;
}

std::optional<TRzGroupItem> TFarbEngine::RZGroupVonTagHolen(int t) const { return vonTag(t, feListen.feRzGroupListe); }
std::optional<TBaseItem> TFarbEngine::RzGroupBarVonTagHolen(int t) const { return vonTag(t, feListen.feRzGroupBarListe); }
std::optional<TBaseItem> TFarbEngine::RzPanelVonTagHolen(int t) const { return vonTag(t, feListen.feRzPanelListe); }
std::optional<TBaseItem> TFarbEngine::RzLabelVonTagHolen(int t) const { return vonTag(t, feListen.feRzLabelListe); }
std::optional<TBaseItem> TFarbEngine::LabelVonTagHolen(int t) const { return vonTag(t, feListen.feLabelListe); }
std::optional<TBaseItem> TFarbEngine::cxLabelVonTagHolen(int t) const { return vonTag(t, feListen.fecxLabelListe); }
std::optional<TBaseItem> TFarbEngine::cxListViewVonTagHolen(int t) const { return vonTag(t, feListen.fecxListViewListe); }
std::optional<TRzGroupBoxItem> TFarbEngine::RzGroupBoxVonTagHolen(int t) const { return vonTag(t, feListen.feRzGroupBoxListe); }
std::optional<TBaseItem> TFarbEngine::RzTabSheetVonTagHolen(int t) const { return vonTag(t, feListen.feRzTabSheetListe); }
std::optional<TRzPageControlItem> TFarbEngine::RzPageControlVonTagHolen(int t) const
{
    return vonTag(t, feListen.feRzPageControlListe);
}
std::optional<TRzSplitterItem> TFarbEngine::RzSplitterVonTagHolen(int t) const { return vonTag(t, feListen.feRzSplitterListe); }
std::optional<TRzToolBarItem> TFarbEngine::RzToolBarVonTagHolen(int t) const { return vonTag(t, feListen.feRzToolbarListe); }
std::optional<TRzToolButtonItem> TFarbEngine::RzToolButtonVonTagHolen(int t) const
{
    return vonTag(t, feListen.feRzToolButtonListe);
}
std::optional<TBaseItem> TFarbEngine::cxPageControlListeVonTagHolen(int t) const
{
    return vonTag(t, feListen.fecxPageControlListe);
}
std::optional<TBaseItem> TFarbEngine::cxTabSheetListeVonTagHolen(int t) const { return vonTag(t, feListen.fecxTabSheetListe); }
std::optional<TcxEditStyleControllerItem> TFarbEngine::cxEditStyleControllerVonTagHolen(int t) const
{
    return vonTag(t, feListen.fecxEditStyleControllerListe);
}
std::optional<TAdvGlassButtonFeroltItem> TFarbEngine::AdvGlassButtonFerolt(int t) const
{
    return vonTag(t, feListen.feAdvGlassButtonFeroltListe);
}
std::optional<TBaseItem> TFarbEngine::FormVonTagHolen(int t) const { return vonTag(t, feListen.feFormListe); }
std::optional<TcxSkinItem> TFarbEngine::cxSkinVonTagHolen(int t) const { return vonTag(t, feListen.fecxSkinListe); }
std::optional<TAdvSmoothPanelItem> TFarbEngine::AdvSmoothPanelVonTagHolen(int t) const
{
    return vonTag(t, feListen.feAdvSmoothPanelListe);
}
std::optional<TAdvSmoothListBoxInstance> TFarbEngine::AdvSmoothListBoxVonTagHolen(int t) const
{
    return vonTag(t, feListen.feAdvSmoothListBoxListe);
}
std::optional<TBaseItem> TFarbEngine::JvWizardVonTagHolen(int t) const { return vonTag(t, feListen.feJvWizardListe); }
std::optional<TJvWizardInteriorPageItem> TFarbEngine::JvWizardInteriorPageVonTagHolen(int t) const
{
    return vonTag(t, feListen.feJvWizardInteriorPageListe);
}
std::optional<TBaseItem> TFarbEngine::cxImageVonTagHolen(int t) const { return vonTag(t, feListen.fecxImageListe); }
std::optional<TAdvShapeItem> TFarbEngine::AdvShapeVonTagHolen(int t) const { return vonTag(t, feListen.feAdvShapeListe); }
std::optional<TBaseItem> TFarbEngine::cxGroupBoxVonTagHolen(int t) const { return vonTag(t, feListen.fecxGroupBoxListe); }
std::optional<TAdvOfficePagerOfficeStylerItem> TFarbEngine::AdvOfficePagerOfficeStylerVonTagHolen(int t) const
{
    return vonTag(t, feListen.feAdvOfficePagerOfficeStylerListe);
}
std::optional<TcxGridItem> TFarbEngine::cxGridVonTagHolen(int t) const { return vonTag(t, feListen.fecxGridListe); }
std::optional<TcxStyleItem> TFarbEngine::cxStyleVonTagHolen(int t) const { return vonTag(t, feListen.fecxStyleListe); }
std::optional<TAdvMenuFantasyStylerItem> TFarbEngine::AdvMenuFantasyStylerVonTagHolen(int t) const
{
    return vonTag(t, feListen.feAdvMenuFantasyStylerListe);
}
std::optional<TAdvGlowButtonItem> TFarbEngine::AdvGlowButtonVonTagHolen(int t) const
{
    return vonTag(t, feListen.feAdvGlowButtonListe);
}
std::optional<TdxNavBarGroupControlItem> TFarbEngine::dxNavBarGroupControlVonTagHolen(int t) const
{
    return vonTag(t, feListen.fedxNavBarGroupControlListe);
}
std::optional<TdxNavBarItem> TFarbEngine::dxNavBarVonTagHolen(int t) const { return vonTag(t, feListen.fedxNavBarListe); }
