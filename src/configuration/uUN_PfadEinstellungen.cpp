// The operations of the folder settings (the class is defined with the foundation, which reads it).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FolderSettingLabels.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"

#include "GlobalAccess.h"
#include "SettingsRows.h"
#include "uUN_Konfigurationsroutinen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include <QDir>
#include <QFileInfo>

using namespace ferolt::configuration;

namespace {

// A folder ends in "/"; an empty one stays empty, so that it never turns into the root folder.
QString withSlash(const QString &folder)
{
    if (folder.isEmpty() || folder.endsWith(QLatin1Char('/')))
        return folder;
    return folder + QLatin1Char('/');
}

// The text up to and including the last "/" before the final character; short or slash-less
// folders whole.
QString parentOf(const QString &folder)
{
    // Three characters or fewer covers a drive root such as "C:/", which has no parent to cut to.
    if (folder.size() <= 3)
        return folder;
    // The search starts one character before the last, so a closing slash is not found as the
    // separator: "D:/Ferolt/Reports/" gives "D:/Ferolt/".
    const int slash = folder.lastIndexOf(QLatin1Char('/'), folder.size() - 2);
    return slash < 0 ? folder : folder.left(slash + 1);
}

// Drops the status, so a missing folder does not stop a save. The exception for a subfolder that
// cannot be created still passes through.
void subfolders(const QString &folder)
{
    // A folder that does not exist is skipped.
    MandantenUnterordnerAnlegen(folder);
}

// Ties each setting number to its field, once for both loading and storing, so the two cannot
// drift apart. The rows hold references into p and must not outlive it; the callers here use them
// up within one statement.
SettingsRows describe(TPfadEinstellungen &p)
{
    SettingsRows rows(SettingsTable::Local);
    // Loading takes the text as it is, while writing adds the closing slash. The field itself is
    // not changed by a write.
    auto folder = [&rows](int number, QString &field, bool withSubfolders) {
        rows.custom(
            number, RowKind::Text, folderSettingLabel(number), [&field](const QString &t) { field = t; },
            [&field] { return withSlash(field); });
        // The subfolders are made after the write, from the value the field has at that moment.
        if (withSubfolders)
            rows.afterWrite([&field](db::FbTransaction *) { subfolders(withSlash(field)); });
    };
    folder(1, p.pePfadDruckvorlagen, true);
    folder(2, p.pePfadNewsletterVorlagen, true);
    folder(3, p.pePfadSeriendruckVorlagen, true);
    folder(4, p.pePfadEtikettendruckVorlagen, true);
    folder(5, p.pePfadDokumente, true);
    folder(6, p.pePfadVorgangsArchiv, true);
    folder(58, p.pePfadDateiExport, true);
    // The update folder is a plain text row: no subfolders per database, and no slash added on
    // writing. SetzeOnlineupdatePfad adds the slash when the folder is set.
    rows.text(59, folderSettingLabel(59), p.pePfadOnlineupdate);
    return rows;
}

// Needs both status 1 and drive type 4; when the drive's data cannot be determined, the folder
// counts as not being on a network drive.
bool onNetworkDrive(const QString &folder)
{
    TDiskDaten daten;
    return LaufwerksDatenErmitteln(folder, daten) == 1 && daten.DTyp == 4;
}

// 254 missing folder; 253 when the installation kinds asked for need a network drive and the
// folder is not on one.
// A relative folder would be another one after each start from elsewhere: it counts as missing.
bool existingFolder(const QString &folder)
{
    return !folder.trimmed().isEmpty() && !QDir::isRelativePath(folder) && QFileInfo(folder).isDir();
}

// The folder once, without "." and ".." steps or doubled slashes.
QString cleanFolder(const QString &folder) { return withSlash(QDir::cleanPath(folder)); }

// Existence is tested first, so a missing folder reports 254 even where a network drive is
// required. A workstation always needs the network drive, a server only with serverToo: there an
// existing local folder gives 0 without the flag and 253 with it.
std::uint8_t check(const QString &folder, bool serverToo)
{
    if (!existingFolder(folder))
        return 254;
    const bool needsNetwork = isWorkstationInstallation() || (serverToo && isServerInstallation());
    if (needsNetwork && !onNetworkDrive(folder))
        return 253;
    return 0;
}

// The field changes only on status 0; otherwise the previous folder stays. The accepted folder is
// stored tidied: "D:/Data/../Docs//" becomes "D:/Docs/".
std::uint8_t setChecked(QString &field, const QString &folder, bool serverToo)
{
    const std::uint8_t status = check(folder, serverToo);
    if (status == 0)
        field = cleanFolder(folder);
    return status;
}

} // namespace

// Loads the base folders first, then derives everything else from them. The MitMandant fields are
// computed only here, so a folder changed through a setter does not reach them until the next
// load.
std::uint8_t TPfadEinstellungen::PfadeAusDatenbankHolen(db::FbTransaction *Transaktion)
{
    describe(*this).load(Transaktion);
    // The icon folder is a sibling of the print templates: "D:/Ferolt/Reports/" leads to
    // "D:/Ferolt/FileIcons/".
    setGlobalFolder(GlobalFolder::FileIcons, parentOf(pePfadDruckvorlagen) + QStringLiteral("FileIcons/"));

    const int nummer = activeDatabaseNumber();
    // With database number 3, "D:/Docs/" becomes "D:/Docs/3/". An empty folder or a negative
    // number gives an empty path, so that no path like "/3/" arises.
    auto mitMandant = [nummer](const QString &folder) {
        if (folder.isEmpty() || nummer < 0)
            return QString();
        return withSlash(folder) + QString::number(nummer) + QLatin1Char('/');
    };
    pePfadDruckvorlagenMitMandant = mitMandant(pePfadDruckvorlagen);
    pePfadNewsletterVorlagenMitMandant = mitMandant(pePfadNewsletterVorlagen);
    pePfadSeriendruckVorlagenMitMandant = mitMandant(pePfadSeriendruckVorlagen);
    pePfadEtikettendruckVorlagenMitMandant = mitMandant(pePfadEtikettendruckVorlagen);
    pePfadDokumenteMitMandant = mitMandant(pePfadDokumente);
    pePfadVorgangsArchivMitMandant = mitMandant(pePfadVorgangsArchiv);
    pePfadDateiExportMitMandant = mitMandant(pePfadDateiExport);
    return 0;
}

// Writes the base folders only; the MitMandant fields have no rows and are derived again on
// loading.
std::uint8_t TPfadEinstellungen::PfadeInDatenbankSpeichern(db::FbTransaction *Transaktion, TDatenSchreiber *w)
{
    return describe(*this).store(Transaktion, w);
}

// Tests without changing anything, by the rule of the setters that pass false, so a server's local
// folder is accepted here.
std::uint8_t TPfadEinstellungen::PruefePfad(const QString &AktuellerPfad) { return check(AktuellerPfad, false); }

std::uint8_t TPfadEinstellungen::SetzeDruckVorlagenPfad(const QString &p) { return setChecked(pePfadDruckvorlagen, p, false); }
std::uint8_t TPfadEinstellungen::SetzeNewsletterVorlagenPfad(const QString &p) { return setChecked(pePfadNewsletterVorlagen, p, false); }
// This folder and the label templates pass true: on a server installation too they must lie on a
// network drive.
std::uint8_t TPfadEinstellungen::SetzeSeriendruckVorlagenPfad(const QString &p) { return setChecked(pePfadSeriendruckVorlagen, p, true); }
std::uint8_t TPfadEinstellungen::SetzeEtikettendruckVorlagenPfad(const QString &p) { return setChecked(pePfadEtikettendruckVorlagen, p, true); }
std::uint8_t TPfadEinstellungen::SetzeDokumentenPfad(const QString &p) { return setChecked(pePfadDokumente, p, false); }
std::uint8_t TPfadEinstellungen::SetzeVorgangsArchivPfad(const QString &p) { return setChecked(pePfadVorgangsArchiv, p, false); }

// The export folder must exist but may be local on every kind of installation, hence no 253 here.
std::uint8_t TPfadEinstellungen::SetzeDateiExportPfad(const QString &p)
{
    if (!existingFolder(p))
        return 254;
    pePfadDateiExport = cleanFolder(p);
    return 0;
}

// Accepts a folder that does not exist and always returns 0. Blank input is stored as given
// instead of becoming a lone slash.
std::uint8_t TPfadEinstellungen::SetzeOnlineupdatePfad(const QString &p)
{
    pePfadOnlineupdate = p.trimmed().isEmpty() ? p : withSlash(p);
    return 0;
}

std::uint8_t TPfadEinstellungen::SetzePfadZurueck(TPfadTyp Pfadtyp)
{
    // Indexed by the value of Pfadtyp, so the order must match TPfadTyp. Slot 0 has no field; it
    // and values beyond the list change nothing.
    QString *felder[] = {nullptr,
                         &pePfadDruckvorlagen,
                         &pePfadNewsletterVorlagen,
                         &pePfadSeriendruckVorlagen,
                         &pePfadEtikettendruckVorlagen,
                         &pePfadDokumente,
                         &pePfadVorgangsArchiv,
                         &pePfadDateiExport,
                         &pePfadOnlineupdate};
    if (Pfadtyp < std::size(felder) && felder[Pfadtyp])
        felder[Pfadtyp]->clear();
    return 0;
}
