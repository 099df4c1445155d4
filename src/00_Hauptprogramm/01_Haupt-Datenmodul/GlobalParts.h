#pragma once

// The small service objects that live only inside TGlobal: program identity, folders, colours,
// skins, installation, operating system, automatic logon, help and time measurement.

#include "VocabularyEnums.h"

#include <QList>
#include <QString>
#include <functional>
#include <QStringList>
#include <cstdint>

class QWidget;
class QPoint;

// Windows-style colour value (0x00BBGGRR).
using TColor = std::int32_t;

class TFrontend
{
public:
    QString ftVersion;
    QString ftName;
    TSprache ftSprache = spDeutsch;
    QString ftHauptversion;
};

// Folder set of the installation; every folder ends with "/".
class TPfade
{
public:
    QString pfFrontend;
    QString pfBenutzerDaten;
    QString pfTemplates;
    QString pfTemplatesKurz;
    QString pfReportsKurz;
    QString pfReports;
    QString pfNewsletterVorlagen;
    QString pfSerienDruckVorlagen;
    QString pfEtikettenDruckVorlagen;
    QString pfArchiv;
    QString pfSettings;
    QString pfSettingsFormStorage;
    QString pfINIDatei;
    QString pfSkins;
    QString pfSprachDateien;
    QString pfDateiIcons;
    QString pfHilfeDatei;
    QString pfGBakDatei;
    QString pfGFixDatei;
    QString pfOnlineupdate;
    QString pfOnlineupdateImNetzwerk;
    QString pfBackupFuerOnlineupdate;
    QString pfHelpDesk;
    QString pfNetzwerkDatenverzeichnis;
    // Folder of the colour files; the colour engine takes it over when it arrives.
    QString pfFarbDateien;

    // Full name of the program's INI file.
    QString iniDateiName() const { return pfINIDatei + QStringLiteral("Ferolt.ini"); }
};

class TFarbeinstellungen
{
public:
    TFarbeinstellungen();

    TColor feFarbverlaufStartAktiviert = 0;
    TColor feFarbverlaufEndeAktiviert = 0;
    TColor feFarbverlaufGroupBarStartAktiviert = 0;
    TColor feFarbverlaufGroupBarEndeAktiviert = 0;
    TColor feFarbverlaufGroupBoxCaptionStartAktiviert = 0;
    TColor feFarbverlaufGroupBoxCaptionEndeAktiviert = 0;
    TColor feFarbverlaufStartDeaktiviert = 0;
    TColor feFarbverlaufEndeDeaktiviert = 0;
    TColor feFarbverlaufGroupBarStartDeaktiviert = 0;
    TColor feFarbverlaufGroupBarEndeDeaktiviert = 0;
    TColor feFarbverlaufGroupBoxCaptionStartDeaktiviert = 0;
    TColor feFarbverlaufGroupBoxCaptionEndeDeaktiviert = 0;
    TColor feFarbverlaufEndePositionstoolbarPanelsVorgang = 0;
    TColor feSchriftfarbeGroupBoxCaption = 0;
    TColor feSchriftfarbeGroupBoxHighlightCaption = 0;
    TColor feHintergrundfarbeSuchleiste = 0;
    TColor feHintergrundfarbeBetonungsshapes = 0;
    TColor feHintergrundfarbeMasken = 0;
    TColor feGridzeilenGerade = 0;
    TColor feGridzeilenUngerade = 0;
    TColor feGridHintergrund = 0;
    TColor feOutlookbarGruppeNormalStart = 0;
    TColor feOutlookbarGruppeNormalEnde = 0;
    TColor feOutlookbarGruppeHotStart = 0;
    TColor feOutlookbarGruppeHotEnde = 0;
    TColor feOutlookbarGruppePressedStart = 0;
    TColor feOutlookbarGruppePressedEnde = 0;
    TColor feOutlookbarItemHotHintergrund = 0;
    TColor feOutlookbarItemHotRahmen = 0;
    TColor feOutlookbarItemPressedHintergrund = 0;
    TColor feOutlookbarItemPressedRahmen = 0;
    TColor feReportHintergrundStart = 0;
    TColor feReportHintergrundEnde = 0;
    TColor feMainMenuHintergrund = 0;
    TColor feMainMenuItem = 0;
};

struct TSkinDatei
{
    QString DateiName;
    QString SkinName;
    bool Komprimiert = false;
};

class TSkins
{
public:
    explicit TSkins(const TPfade &pfade) : m_pfade(pfade) {}

    QList<TSkinDatei> skListeSkinDateien;
    int skAnzahl = 0;
    TSkinDatei skAktivesSkin;

    // Reads the "*.skn" files of the skin folder: 0 found, 254 none, 255 no folder.
    int AktualisiereSkinDateien();
    // Entry Nummer; the result stays as given for a number out of range.
    void skHoleSkinDatei(int Nummer, TSkinDatei &Ergebnis) const;
    int Anzahl() const { return skAnzahl; }
    QString DateiNameVonSkinName(const QString &SkinName) const;

private:
    const TPfade &m_pfade;
};

struct TWeitereInstallierteFeroltVersion
{
    int Instanznummer = 0;
    QString Instanznummer_String;
    QString Versionsnummer;
    QString Bezeichnung;
    QString Installationsverzeichnis;
    QString Datenverzeichnis;
    TInstallationsart Installationsart = isaUnbekannt;
};

class TInstallation
{
public:
    // Searches the uninstall entries for other installations of the program (see SucheWeitere...).
    explicit TInstallation(const QString &programmOrdner);

    int isID = 1000;
    TSprache isSprache = spDeutsch;
    QString isLand;
    QString isFormatierungMwStSatze;
    TInstallationsart isInstallationsart = isaUnbekannt;
    bool isOnlineDiensteNutzen = false;
    QString isUninstallRegistryKeyName = QStringLiteral("Ferolt Warenwirtschaft_is1");
    QString isUninstallRegistryKeyPartialName = QStringLiteral("Ferolt Warenwirtschaft");
    QList<TWeitereInstallierteFeroltVersion> isWeitereInstallierteFeroltVersionen;

    int AnzahlWeitererInstallierterFeroltVersionen() const { return int(isWeitereInstallierteFeroltVersionen.size()); }
    void isHoleWeitereInstallierteFeroltVersion(int Nummer, TWeitereInstallierteFeroltVersion &Ergebnis) const;
    // 0 found some, 254 none, 255 the search failed (the list as far as read).
    int SucheWeitereInstallationen(const QString &programmOrdner);
    int letzterSuchStatus() const { return m_suchStatus; }
    // Enters this installation into the uninstall entries, as the setup does elsewhere, so another
    // installation of the program on this machine finds it: the key whose InstallLocation is the
    // program folder, else the first free of "Ferolt Warenwirtschaft_is1", "... 02_is1", ...
    // Its key name.
    QString EigeneInstallationEintragen(const QString &programmOrdner, const QString &version) const;

    // The installation kind as written in the INI file; exact comparison when caseSensitive.
    static TInstallationsart InstallationsartAusText(const QString &text, bool caseSensitive);

private:
    int m_suchStatus = 254;
};

class TBetriebssystem
{
public:
    TBetriebssystem();

    std::uint8_t bsPlatform = 0;
    std::uint8_t bsArchitecture = 0;
    int bsMajorVersion = 0;
    int bsMinorVersion = 0;
    int bsBuildNummer = 0;
    int bsServicePackMajorVersion = 0;
    int bsServicePackMinorVersion = 0;
    QString bsBezeichnungKurz;
    QString bsBezeichnungLang;

    bool IstWindowsXPoderKleiner() const;
};

class TAutomatischeAnmeldung
{
public:
    bool aaAktiv = false;
    int aaDatenbankNummer = -1;
    QString aaBenutzerName;
    // As stored in the INI file (still enciphered).
    QString aaKennwort;

    // Reads [LogonSettings] of the given INI file; always 0.
    int HoleEinstellungen(const QString &iniDatei);
};

class THilfeSystem
{
public:
    QString hsHilfeDatei;
    // The help folder (ending with "/"): one HTML page per topic, opened in the desktop's
    // browser, as the compiled help of the original is not there.
    QString hsHilfeOrdner;
    // Opens a page; the desktop's browser unless a test puts its own in.
    std::function<bool(const QString &datei)> hsSeiteOeffnen;

    // Takes the name only when that file exists.
    void setHilfeDatei(const QString &datei);
    QString HilfeDatei() const { return hsHilfeDatei; }
    int Aktivieren() const;
    void Deaktivieren() const {}
    // The help handler of every window. Command 15 shows topic Data: the help folder's page
    // "<Data>.html", else the window's page "<form name>.html", else "index.html"; CallHelp
    // tells whether a page was opened.
    bool AllgemeinHilfeAnzeigen(QWidget *form, quint16 Command, int Data, bool &CallHelp);
    // The page that command 15 would open for the window and topic; empty when none exists.
    QString HilfeSeite(const QWidget *form, int Data) const;
    // The help contents: the help folder's "index.html"; false when there is none to open.
    bool InhaltAnzeigen();
    // The help context of the control under a screen point (the "HelpContext" property).
    static int ErmittleHelpContext(QWidget *AktuellesControl, const QPoint &AktuellerPunkt);

private:
    bool SeiteOeffnen(const QString &seite);
};

class TZeitmessung
{
public:
    std::int64_t zmAnfangszeit = 0;
    QString zmAnfangszeitString;
    std::int64_t zmEndzeit = 0;
    QString zmEndzeitString;
    std::int64_t zmFaktor = 0;
    QString zmDauer;
    QStringList zmProtokoll;

    void AnfangszeitErmitteln();
    void EndzeitErmitteln();
    QString DauerErmitteln(bool MeldungAnzeigen, const QString &GemesseneProgrammStelle);
    void ProtokollZuruecksetzen() { zmProtokoll.clear(); }
    void ProtokollAnzeigen() const;
};
