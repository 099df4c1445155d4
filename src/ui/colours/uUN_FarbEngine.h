#pragma once

// TFarbEngine: the program's colour scheme. One list of items per themed component kind, each item
// for the components of one Tag, read from a colour file of the colour folder. There is one engine
// in the process (TGlobal::glFarbEngine); it is used on the main thread only.

#include "ColourItems.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>
#include <vector>

class QWidget;

namespace ferolt::ui {
struct EditStyleController;
struct PagerStyler;
struct MenuStyler;
struct CellStyle;
} // namespace ferolt::ui

using TRzGroupItemList = std::vector<TRzGroupItem>;
using TBaseItemList = std::vector<TBaseItem>;
using TRzGroupBoxItemList = std::vector<TRzGroupBoxItem>;
using TcxEditStyleControllerItemList = std::vector<TcxEditStyleControllerItem>;
using TAdvGlassButtonFeroltItemList = std::vector<TAdvGlassButtonFeroltItem>;
using TRzPageControlItemList = std::vector<TRzPageControlItem>;
using TRzSplitterItemList = std::vector<TRzSplitterItem>;
using TcxSkinItemList = std::vector<TcxSkinItem>;
using TAdvSmoothPanelItemList = std::vector<TAdvSmoothPanelItem>;
using TAdvSmoothListBoxList = std::vector<TAdvSmoothListBoxInstance>;
using TJvWizardInteriorPageItemList = std::vector<TJvWizardInteriorPageItem>;
using TAdvShapeItemList = std::vector<TAdvShapeItem>;
using TAdvOfficePagerOfficeStylerItemList = std::vector<TAdvOfficePagerOfficeStylerItem>;
using TcxGridItemList = std::vector<TcxGridItem>;
using TcxStyleItemList = std::vector<TcxStyleItem>;
using TRzToolBarItemList = std::vector<TRzToolBarItem>;
using TRzToolButtonItemList = std::vector<TRzToolButtonItem>;
using TAdvMenuFantasyStylerItemList = std::vector<TAdvMenuFantasyStylerItem>;
using TAdvGlowButtonItemList = std::vector<TAdvGlowButtonItem>;
using TdxNavBarGroupControlItemList = std::vector<TdxNavBarGroupControlItem>;
using TdxNavBarItemList = std::vector<TdxNavBarItem>;

// The 33 item lists, each in the order the colour file gave its items.
struct TFarbListen
{
    TRzGroupItemList feRzGroupListe;
    TBaseItemList feRzGroupBarListe;
    TBaseItemList feRzPanelListe;
    TBaseItemList feRzLabelListe;
    TBaseItemList feLabelListe;
    TBaseItemList fecxLabelListe;
    TBaseItemList fecxListViewListe;
    TRzGroupBoxItemList feRzGroupBoxListe;
    TBaseItemList fecxPageControlListe;
    TBaseItemList fecxTabSheetListe;
    TcxEditStyleControllerItemList fecxEditStyleControllerListe;
    TAdvGlassButtonFeroltItemList feAdvGlassButtonFeroltListe;
    TBaseItemList feFormListe;
    TBaseItemList feRzTabSheetListe;
    TRzPageControlItemList feRzPageControlListe;
    TRzSplitterItemList feRzSplitterListe;
    TcxSkinItemList fecxSkinListe;
    TAdvSmoothPanelItemList feAdvSmoothPanelListe;
    TAdvSmoothListBoxList feAdvSmoothListBoxListe;
    TBaseItemList feJvWizardListe;
    TJvWizardInteriorPageItemList feJvWizardInteriorPageListe;
    TBaseItemList fecxImageListe;
    TAdvShapeItemList feAdvShapeListe;
    TBaseItemList fecxGroupBoxListe;
    TAdvOfficePagerOfficeStylerItemList feAdvOfficePagerOfficeStylerListe;
    TcxGridItemList fecxGridListe;
    TcxStyleItemList fecxStyleListe;
    TRzToolBarItemList feRzToolbarListe;
    TRzToolButtonItemList feRzToolButtonListe;
    TAdvMenuFantasyStylerItemList feAdvMenuFantasyStylerListe;
    TAdvGlowButtonItemList feAdvGlowButtonListe;
    TdxNavBarGroupControlItemList fedxNavBarGroupControlListe;
    TdxNavBarItemList fedxNavBarListe;

    bool operator==(const TFarbListen &) const = default;
};

// Status of LeseIniDateiAus.
enum : int {
    FarbDateiGelesen = 0,
    FarbDateiWertUngueltig = 252, // a required value is missing or unreadable
    FarbDateiOhneAbschnitte = 253,
    FarbDateiNichtVorhanden = 254
};

class TFarbEngine
{
public:
    TFarbEngine();
    virtual ~TFarbEngine();
    TFarbEngine(const TFarbEngine &) = delete;
    TFarbEngine &operator=(const TFarbEngine &) = delete;

    // The colour folder. Setting a folder that does not exist changes nothing; otherwise the
    // folder is kept as given and its "*.clr" files are listed with their full paths.
    const QString &Pfad() const { return fePfad; }
    void setPfad(const QString &ordner);
    int AnzahlFarbDateien() const { return int(feDateiListe.size()); }
    const QStringList &FarbDateien() const { return feDateiListe; }
    // File name of the colour file read last.
    const QString &AktivesFarbSchema() const { return feAktiveDatei; }
    void setAktivesFarbSchema(const QString &name) { feAktiveDatei = name; }

    bool FarbeinstellungenVerfuegbar() const { return feFarbeinstellungenVerfuegbar; }
    bool UserSkinNutzen() const { return feUserSkinNutzen; }
    void setUserSkinNutzen(bool nutzen) { feUserSkinNutzen = nutzen; }

    // Reads a colour file of the colour folder into the lists (a blank name: the first file of
    // the folder). 0 read; 254 no such file; 253 no section; 252 a required value is missing or
    // unreadable. Every failure shows one warning and leaves the scheme unavailable; after 253 and
    // 252 the lists are empty, after 254 they are unchanged.
    int LeseIniDateiAus(const QString &AktuelleDatei);

    const TFarbListen &Listen() const { return feListen; }
    // Tests set the lists of their own scheme.
    TFarbListen &ListenZumAendern() { return feListen; }

    // Gives the widgets inside Behaelter the entries of their Tag (dynamic property "Tag"; none
    // means 0, a negative Tag exempts the widget and all inside it), and on forms the form colour
    // and, when SchreibschutzAktiv, the read-only mode. SkalierbarenWertSetzen: the window is
    // scaled, so fonts get points where the rules say so. Without a colour scheme only the
    // read-only mode is applied.
    void LayoutSetzen(QWidget *Behaelter, bool SchreibschutzAktiv, bool SkalierbarenWertSetzen);

    // The shared styles of the main data module: -1 without an object, 0 applied.
    std::int8_t cxEditStyleControllerAktualisieren(ferolt::ui::EditStyleController *AktuellerStyleController,
                                                   bool SkalierbarenWertSetzen) const;
    std::int8_t AdvOfficePagerOfficeStylerAktualisieren(ferolt::ui::PagerStyler *AktuellerAdvOfficePagerOfficeStyler,
                                                        bool SkalierbarenWertSetzen) const;
    std::int8_t cxStyleAktualisieren(ferolt::ui::CellStyle *AktuellercxStyle, bool SkalierbarenWertSetzen) const;
    std::int8_t AdvMenuFantasyStylerAktualisieren(ferolt::ui::MenuStyler *AktuellerAdvMenuFantasyStyler,
                                                  bool SkalierbarenWertSetzen) const;

    // Decides the user skin by the key GUILayout of "Ferolt.ini" in the INI folder: exactly "-1"
    // is the native look, anything else loads the style sheet "weis-weis.qss" of the skins folder
    // (a sheet that cannot be read is announced, and the program goes on without it).
    void UserSkinLaden();
    void UserSkinLaden(const QString &iniDatei, const QString &skinOrdner);
    // The sheet of the user skin; empty without one.
    const QString &UserSkinStyleSheet() const { return feUserSkinSheet; }

    // The item of a Tag: the first item of that Tag, else the first of Tag 0, else none.
    std::optional<TRzGroupItem> RZGroupVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> RzGroupBarVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> RzPanelVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> RzLabelVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> LabelVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> cxLabelVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> cxListViewVonTagHolen(int AktuellesTag) const;
    std::optional<TRzGroupBoxItem> RzGroupBoxVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> RzTabSheetVonTagHolen(int AktuellesTag) const;
    std::optional<TRzPageControlItem> RzPageControlVonTagHolen(int AktuellesTag) const;
    std::optional<TRzSplitterItem> RzSplitterVonTagHolen(int AktuellesTag) const;
    std::optional<TRzToolBarItem> RzToolBarVonTagHolen(int AktuellesTag) const;
    std::optional<TRzToolButtonItem> RzToolButtonVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> cxPageControlListeVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> cxTabSheetListeVonTagHolen(int AktuellesTag) const;
    std::optional<TcxEditStyleControllerItem> cxEditStyleControllerVonTagHolen(int AktuellesTag) const;
    std::optional<TAdvGlassButtonFeroltItem> AdvGlassButtonFerolt(int AktuellesTag) const;
    std::optional<TBaseItem> FormVonTagHolen(int AktuellesTag) const;
    std::optional<TcxSkinItem> cxSkinVonTagHolen(int AktuellesTag) const;
    std::optional<TAdvSmoothPanelItem> AdvSmoothPanelVonTagHolen(int AktuellesTag) const;
    std::optional<TAdvSmoothListBoxInstance> AdvSmoothListBoxVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> JvWizardVonTagHolen(int AktuellesTag) const;
    std::optional<TJvWizardInteriorPageItem> JvWizardInteriorPageVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> cxImageVonTagHolen(int AktuellesTag) const;
    std::optional<TAdvShapeItem> AdvShapeVonTagHolen(int AktuellesTag) const;
    std::optional<TBaseItem> cxGroupBoxVonTagHolen(int AktuellesTag) const;
    std::optional<TAdvOfficePagerOfficeStylerItem> AdvOfficePagerOfficeStylerVonTagHolen(int AktuellesTag) const;
    std::optional<TcxGridItem> cxGridVonTagHolen(int AktuellesTag) const;
    std::optional<TcxStyleItem> cxStyleVonTagHolen(int AktuellesTag) const;
    std::optional<TAdvMenuFantasyStylerItem> AdvMenuFantasyStylerVonTagHolen(int AktuellesTag) const;
    std::optional<TAdvGlowButtonItem> AdvGlowButtonVonTagHolen(int AktuellesTag) const;
    std::optional<TdxNavBarGroupControlItem> dxNavBarGroupControlVonTagHolen(int AktuellesTag) const;
    std::optional<TdxNavBarItem> dxNavBarVonTagHolen(int AktuellesTag) const;

    // Index of the item of a Tag in a list, by the rule above; none when the list has neither.
    template <class Item>
    static std::optional<size_t> ListenIndexVonTagHolen(int AktuellesTag, const std::vector<Item> &liste)
    {
        for (size_t i = 0; i < liste.size(); ++i)
            if (liste[i].Tag == AktuellesTag)
                return i;
        for (size_t i = 0; i < liste.size(); ++i)
            if (liste[i].Tag == 0)
                return i;
        return std::nullopt;
    }

private:
    void ListenLeeren();
    // Full path of the colour file at the index; empty outside the list.
    QString feHoleFarbDatei(int Index) const;

    TFarbListen feListen;
    QString fePfad;
    QStringList feDateiListe;
    QString feAktiveDatei;
    bool feUserSkinNutzen = false;
    bool feFarbeinstellungenVerfuegbar = true;
    QString feUserSkinSheet;
};

// The user skin's sheet in the skins folder.
inline constexpr const char *UserSkinDatei = "weis-weis.qss";

// The colour file the program reads at start.
inline constexpr const char *StartFarbDatei = "6-weis-weis-Rand.clr";
