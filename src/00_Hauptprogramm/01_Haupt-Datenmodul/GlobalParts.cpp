#include "GlobalParts.h"
#include "FormStatusFerolt.h"

#include "PlainMessage.h"
#include "uUN_INIundRegistry.h"
#include "platform/format/NumberFormat.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QPoint>
#include <QSysInfo>
#include <QTime>
#include <QUrl>
#include <QToolButton>
#include <QAction>
#include <QWidget>
#include <chrono>

TFarbeinstellungen::TFarbeinstellungen()
{
    feFarbverlaufStartAktiviert = 13555669;
    feFarbverlaufEndeAktiviert = 13555669;
    feFarbverlaufGroupBarStartAktiviert = 13555669;
    feFarbverlaufGroupBarEndeAktiviert = 13555669;
    feFarbverlaufGroupBoxCaptionStartAktiviert = 7438973;
    feFarbverlaufGroupBoxCaptionEndeAktiviert = 7438973;
    feFarbverlaufStartDeaktiviert = 12632256;
    feFarbverlaufGroupBoxCaptionStartDeaktiviert = 12632256;
    feFarbverlaufEndeDeaktiviert = 15454411;
    feFarbverlaufGroupBoxCaptionEndeDeaktiviert = 8421504;
    feSchriftfarbeGroupBoxCaption = 16119543;
    feSchriftfarbeGroupBoxHighlightCaption = 16777215;
    feHintergrundfarbeSuchleiste = 15983584;
    feHintergrundfarbeMasken = 15983584;
    feHintergrundfarbeBetonungsshapes = 10384997;
}

// ---- TSkins

int TSkins::AktualisiereSkinDateien()
{
    skListeSkinDateien.clear();
    skAnzahl = 0;
    const QDir ordner(m_pfade.pfSkins);
    if (m_pfade.pfSkins.isEmpty() || !ordner.exists())
        return 255;
    const QFileInfoList dateien = ordner.entryInfoList({QStringLiteral("*.skn")}, QDir::Files, QDir::Name);
    for (const QFileInfo &datei : dateien)
        skListeSkinDateien.append({datei.absoluteFilePath(), datei.completeBaseName(), true});
    skAnzahl = int(skListeSkinDateien.size());
    return skAnzahl == 0 ? 254 : 0;
}

void TSkins::skHoleSkinDatei(int Nummer, TSkinDatei &Ergebnis) const
{
    if (Nummer >= 0 && Nummer < skListeSkinDateien.size())
        Ergebnis = skListeSkinDateien.at(Nummer);
}

QString TSkins::DateiNameVonSkinName(const QString &SkinName) const
{
    for (const TSkinDatei &skin : skListeSkinDateien)
        if (skin.SkinName == SkinName)
            return skin.DateiName;
    return {};
}

// ---- TInstallation

TInstallation::TInstallation(const QString &programmOrdner) { SucheWeitereInstallationen(programmOrdner); }

void TInstallation::isHoleWeitereInstallierteFeroltVersion(int Nummer, TWeitereInstallierteFeroltVersion &Ergebnis) const
{
    if (Nummer >= 0 && Nummer < isWeitereInstallierteFeroltVersionen.size())
        Ergebnis = isWeitereInstallierteFeroltVersionen.at(Nummer);
}

TInstallationsart TInstallation::InstallationsartAusText(const QString &text, bool caseSensitive)
{
    const Qt::CaseSensitivity cs = caseSensitive ? Qt::CaseSensitive : Qt::CaseInsensitive;
    const QString t = text.trimmed();
    if (t.compare(QLatin1String("isaEinzelplatz"), cs) == 0)
        return isaEinzelplatz;
    if (t.compare(QLatin1String("isaServer"), cs) == 0)
        return isaServer;
    if (t.compare(QLatin1String("isaArbeitsplatz"), cs) == 0)
        return isaArbeitsplatz;
    return isaUnbekannt;
}

// No uninstaller removes an entry here: one whose folder is gone is no installation any more.
static bool ordnerVerschwunden(const QString &installLocation)
{
    return !installLocation.isEmpty() && !QFileInfo(installLocation).isDir();
}

static QString mitTrenner(const QString &ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

int TInstallation::SucheWeitereInstallationen(const QString &programmOrdner)
{
    isWeitereInstallierteFeroltVersionen.clear();
    try {
        const QString uninstall = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
        QStringList schluessel;
        RegistryUnterschluesselLesen(HKEY_LOCAL_MACHINE, uninstall, schluessel);
        const QString eigenerOrdner = QDir::cleanPath(programmOrdner);
        const int laenge = int(isUninstallRegistryKeyPartialName.length());
        for (const QString &name : std::as_const(schluessel)) {
            if (!name.contains(isUninstallRegistryKeyPartialName))
                continue;
            const QString pfad = uninstall + QLatin1Char('\\') + name;
            const QString ort = RegistryTextLesen(HKEY_LOCAL_MACHINE, pfad, QStringLiteral("InstallLocation"));
            if (QDir::cleanPath(ort).compare(eigenerOrdner, Qt::CaseInsensitive) == 0 || ordnerVerschwunden(ort))
                continue;
            TWeitereInstallierteFeroltVersion eintrag;
            // The one character right after the partial name is skipped.
            eintrag.Instanznummer_String = name.trimmed().mid(laenge + 1, 2).trimmed();
            bool ok = false;
            eintrag.Instanznummer = eintrag.Instanznummer_String.toInt(&ok);
            if (!ok)
                eintrag.Instanznummer = 0;
            eintrag.Installationsverzeichnis = ort;
            eintrag.Versionsnummer = RegistryTextLesen(HKEY_LOCAL_MACHINE, pfad, QStringLiteral("DisplayVersion"));
            eintrag.Bezeichnung = RegistryTextLesen(HKEY_LOCAL_MACHINE, pfad, QStringLiteral("DisplayName"));
            const QString fip = mitTrenner(ort) + QStringLiteral("Ferolt.fip");
            if (QFileInfo::exists(fip)) {
                eintrag.Datenverzeichnis = mitTrenner(IniWertLesen(fip, QStringLiteral("InstallPaths"), QStringLiteral("Root")));
                eintrag.Installationsart = InstallationsartAusText(
                    IniWertLesen(eintrag.Datenverzeichnis + QStringLiteral("Ferolt.ini"), QStringLiteral("System Configuration"),
                                 QStringLiteral("Installationsart")),
                    false);
            }
            isWeitereInstallierteFeroltVersionen.append(eintrag);
        }
        m_suchStatus = isWeitereInstallierteFeroltVersionen.isEmpty() ? 254 : 0;
    } catch (...) {
        m_suchStatus = 255;
    }
    return m_suchStatus;
}

QString TInstallation::EigeneInstallationEintragen(const QString &programmOrdner, const QString &version) const
{
    const QString uninstall = QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall");
    QStringList schluessel;
    RegistryUnterschluesselLesen(HKEY_LOCAL_MACHINE, uninstall, schluessel);
    const QString ordner = QDir::cleanPath(programmOrdner);
    QString eigener;
    for (const QString &name : QStringList(schluessel)) {
        if (!name.contains(isUninstallRegistryKeyPartialName))
            continue;
        const QString ort = RegistryTextLesen(HKEY_LOCAL_MACHINE, uninstall + QLatin1Char('\\') + name, QStringLiteral("InstallLocation"));
        if (QDir::cleanPath(ort).compare(ordner, Qt::CaseInsensitive) == 0) {
            eigener = name;
        } else if (ordnerVerschwunden(ort)) {
            RegistryStore::deleteKey(RegistryRoot::LocalMachine, uninstall + QLatin1Char('\\') + name);
            schluessel.removeAll(name);
        }
    }
    for (int n = 1; eigener.isEmpty(); ++n) {
        const QString name = n == 1 ? isUninstallRegistryKeyName
                                    : isUninstallRegistryKeyPartialName + QStringLiteral(" %1_is1").arg(n, 2, 10, QLatin1Char('0'));
        if (!schluessel.contains(name))
            eigener = name;
    }
    const QString pfad = uninstall + QLatin1Char('\\') + eigener;
    RegistryStore::writeString(RegistryRoot::LocalMachine, pfad, QStringLiteral("InstallLocation"), mitTrenner(ordner));
    RegistryStore::writeString(RegistryRoot::LocalMachine, pfad, QStringLiteral("DisplayVersion"), version);
    RegistryStore::writeString(RegistryRoot::LocalMachine, pfad, QStringLiteral("DisplayName"), isUninstallRegistryKeyPartialName + QLatin1Char(' ') + version);
    return eigener;
}

// ---- TBetriebssystem

TBetriebssystem::TBetriebssystem()
{
    const QStringList teile = QSysInfo::kernelVersion().split(QLatin1Char('.'));
    auto zahl = [&](int i) {
        if (i >= teile.size())
            return 0;
        QString t = teile.at(i);
        int ende = 0;
        while (ende < t.size() && t.at(ende).isDigit())
            ++ende;
        return t.left(ende).toInt();
    };
    bsMajorVersion = zahl(0);
    bsMinorVersion = zahl(1);
    bsBuildNummer = zahl(2);
    bsArchitecture = QSysInfo::WordSize == 64 ? 1 : 0;
    bsBezeichnungKurz = QSysInfo::productType();
    bsBezeichnungLang = QSysInfo::prettyProductName();
}

bool TBetriebssystem::IstWindowsXPoderKleiner() const
{
    return bsMajorVersion < 5 || (bsMajorVersion == 5 && bsMinorVersion == 1);
}

// ---- TAutomatischeAnmeldung

int TAutomatischeAnmeldung::HoleEinstellungen(const QString &iniDatei)
{
    const QString sektion = QStringLiteral("LogonSettings");
    aaAktiv = IniWertLesen(iniDatei, sektion, QStringLiteral("AutoLogin")).toUpper() == QLatin1String("TRUE");
    bool ok = false;
    aaDatenbankNummer = IniWertLesen(iniDatei, sektion, QStringLiteral("DatabaseNo")).trimmed().toInt(&ok);
    if (!ok)
        aaDatenbankNummer = -1;
    aaBenutzerName = IniWertLesen(iniDatei, sektion, QStringLiteral("Username")).trimmed();
    aaKennwort = IniWertLesen(iniDatei, sektion, QStringLiteral("Password")).trimmed();
    return 0;
}

// ---- THilfeSystem

void THilfeSystem::setHilfeDatei(const QString &datei)
{
    if (QFileInfo(datei).isFile())
        hsHilfeDatei = datei;
}

int THilfeSystem::Aktivieren() const { return QFileInfo(hsHilfeDatei).isFile() ? 0 : 254; }

QString THilfeSystem::HilfeSeite(const QWidget *form, int Data) const
{
    if (hsHilfeOrdner.isEmpty())
        return {};
    QStringList namen;
    if (Data > 0)
        namen << QString::number(Data);
    if (form)
        namen << FormularName(form);
    namen << QStringLiteral("index");
    for (const QString &name : namen) {
        const QString datei = hsHilfeOrdner + name + QStringLiteral(".html");
        if (QFileInfo(datei).isFile())
            return datei;
    }
    return {};
}

bool THilfeSystem::AllgemeinHilfeAnzeigen(QWidget *form, quint16 Command, int Data, bool &CallHelp)
{
    CallHelp = false;
    if (Command != 15)
        return CallHelp;
    CallHelp = SeiteOeffnen(HilfeSeite(form, Data));
    return CallHelp;
}

bool THilfeSystem::InhaltAnzeigen() { return SeiteOeffnen(HilfeSeite(nullptr, 0)); }

bool THilfeSystem::SeiteOeffnen(const QString &seite)
{
    if (seite.isEmpty())
        return false;
    return hsSeiteOeffnen ? hsSeiteOeffnen(seite) : QDesktopServices::openUrl(QUrl::fromLocalFile(seite));
}

int THilfeSystem::ErmittleHelpContext(QWidget *AktuellesControl, const QPoint &AktuellerPunkt)
{
    if (!AktuellesControl)
        return 0;
    const int eigener = AktuellesControl->property("HelpContext").toInt();
    if (auto *knopf = qobject_cast<QToolButton *>(AktuellesControl)) {
        if (eigener == 0 && knopf->defaultAction())
            return knopf->defaultAction()->property("HelpContext").toInt();
    }
    const QPoint lokal = AktuellesControl->mapFromGlobal(AktuellerPunkt);
    // Direct children only, disabled ones included, the topmost first (Qt keeps the stacking order
    // in the children's order). A child that is a window of its own (a balloon, a dialog) lies
    // elsewhere on the screen whatever its geometry says in its parent's co-ordinates.
    const QList<QWidget *> kinder = AktuellesControl->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
    for (auto it = kinder.crbegin(); it != kinder.crend(); ++it) {
        QWidget *kind = *it;
        if (!kind->isWindow() && kind->isVisible() && kind->geometry().contains(lokal)) {
            const int antwort = ErmittleHelpContext(kind, AktuellerPunkt);
            if (antwort != 0)
                return antwort;
            break;
        }
    }
    return eigener;
}

// ---- TZeitmessung

static std::int64_t zaehlerStand()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void TZeitmessung::AnfangszeitErmitteln()
{
    zmFaktor = 1000000000;
    zmAnfangszeit = zaehlerStand();
    zmAnfangszeitString = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

void TZeitmessung::EndzeitErmitteln()
{
    zmEndzeit = zaehlerStand();
    zmEndzeitString = QTime::currentTime().toString(QStringLiteral("HH:mm:ss.zzz"));
}

QString TZeitmessung::DauerErmitteln(bool MeldungAnzeigen, const QString &GemesseneProgrammStelle)
{
    const std::int64_t faktor = zmFaktor > 0 ? zmFaktor : 1;
    const std::int64_t millisekunden = (zmEndzeit - zmAnfangszeit) * 1000 / faktor;
    zmDauer = ferolt::format::formatPrintf(QStringLiteral("%g"), double(millisekunden) / 1000.0);
    const QString zeile = GemesseneProgrammStelle.isEmpty() ? zmDauer : GemesseneProgrammStelle + QLatin1Char('\t') + zmDauer;
    zmProtokoll.append(zeile);
    if (MeldungAnzeigen)
        plainMessage(zeile);
    return zmDauer;
}

void TZeitmessung::ProtokollAnzeigen() const
{
    if (!zmProtokoll.isEmpty())
        plainMessage(zmProtokoll.join(QLatin1Char('\n')));
}
