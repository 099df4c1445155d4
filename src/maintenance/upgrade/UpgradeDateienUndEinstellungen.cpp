// What a version-1 installation keeps beside its database: the users' folders, the document
// store with its files, archive and export files, the logon settings, favourites and window
// states.

#include "UpgradeDateienUndEinstellungen.h"
#include "UpgradeGemeinsam.h"
#include "UpgradeTabellenRoutinen.h"
#include "uFO_DatenbankUpgradeDM.h"
#include "uFO_DatenbankUpgradePfadauswahl01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"

#include "platform/db/FbQuery.h"

#include <QDir>
#include <QHash>
#include <QFileInfo>

namespace {

// A folder of version 1 (a Windows path) in our form: "/" and a closing "/"; empty stays empty.
QString ordner(QString pfad)
{
    // "C:\Data\Docs" becomes "C:/Data/Docs/". Callers append names directly and rely on the
    // closing slash. An empty path must not gain one, since "/" would mean the root folder and the
    // callers' checks for a missing folder would no longer work.
    pfad = pfad.trimmed();
    if (pfad.isEmpty())
        return pfad;
    pfad.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return pfad.endsWith(QLatin1Char('/')) ? pfad : pfad + QLatin1Char('/');
}

bool kopieren(const QString &von, const QString &nach)
{
    QDir().mkpath(QFileInfo(nach).absolutePath());
    return DateiKopieren(von, nach, true);
}

// The path of a file below a source folder, below the target folder instead.
QString umgesetzt(const QString &datei, const QString &von, const QString &nach)
{
    // Ignores case, as Windows paths may be stored in a different spelling. With von "C:/Arch/3/"
    // and nach "/srv/arch/3/", "c:/arch/3/x/a.pdf" becomes "/srv/arch/3/x/a.pdf". Without a match
    // the path comes back unchanged, so datei has to lie below von.
    QString z = datei;
    return z.replace(von, nach, Qt::CaseInsensitive);
}

// Files of different folders can end in one relative path (only what follows the last
// "Documents" folder is kept): a later source gets a numbered name, so no copy overwrites another
// row's document. The same source keeps its name, also when the upgrade runs again.
QString eindeutigesZiel(QHash<QString, QString> &vergeben, const QString &relativ, const QString &quelle)
{
    // The map links each assigned name to its source. "a.pdf" from source A stays "a.pdf", from B
    // it becomes "a (2).pdf" and from C "a (3).pdf", while a second request for A returns "a.pdf"
    // again.
    const QFileInfo f(relativ);
    // Qt gives "." as the path of a bare file name; without this check the stored name would begin
    // with "./".
    const QString ordner = f.path() == QLatin1String(".") ? QString() : f.path() + QLatin1Char('/');
    const QString endung = f.suffix().isEmpty() ? QString() : QLatin1Char('.') + f.suffix();
    QString name = relativ;
    for (int n = 2;; ++n) {
        // The keys are in lower case, so names that differ only in case count as taken. On a file
        // system that ignores case they would be the same file.
        const auto it = vergeben.constFind(name.toLower());
        if (it == vergeben.cend()) {
            vergeben.insert(name.toLower(), quelle);
            return name;
        }
        if (it->compare(quelle, Qt::CaseInsensitive) == 0)
            return name;
        // Built from the original name each time, so the third attempt gives "a (3).pdf" and not
        // "a (2) (3).pdf". Only the last suffix counts as the ending: "a.tar.gz" becomes "a.tar
        // (2).gz".
        name = ordner + f.completeBaseName() + QStringLiteral(" (%1)").arg(n) + endung;
    }
}

// The real file lies below one of the real folders (a link inside leading out does not).
bool unterhalb(const QString &datei, const QStringList &ordnerListe)
{
    // Resolves links and ".." parts and is empty for a file that does not exist, which therefore
    // never counts as inside.
    const QString echt = QFileInfo(datei).canonicalFilePath();
    if (echt.isEmpty())
        return false;
    // The slash added to the root keeps "/data/docs2/a.pdf" from passing as a file below
    // "/data/docs". Folders that do not exist resolve to an empty path and are skipped.
    for (const QString &o : ordnerListe)
        if (const QString wurzel = QFileInfo(o).canonicalFilePath(); !wurzel.isEmpty() && echt.startsWith(wurzel + QLatin1Char('/')))
            return true;
    return false;
}

const QString SchrittDateien = QStringLiteral("DateienUebernehmen");
const QString SchrittEinstellungen = QStringLiteral("EinstellungenUebernehmen");

void melden(TFO_DatenbankUpgradeDM &dm, const QString &schritt, int i, int n)
{
    // The progress callback is optional, so the steps also run without anyone listening.
    if (dm.FortschrittMelden)
        dm.FortschrittMelden(schritt, i, n);
}

} // namespace

bool DokumentPfadRelativ(const QString &gespeichert, QString &relativ)
{
    // Turns a stored absolute path into one below the document folder. After the first marker,
    // "C:\App\Documents\2\a.pdf" has nothing to cut, and the "/Documents/" part then leaves
    // "2/a.pdf". A path with neither marker passes through with only its slashes changed, and the
    // checks at the end decide about it.
    QString r = gespeichert;
    r.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString marke = QStringLiteral("/Ferolt Warenwirtschaft_");
    if (const int i = r.indexOf(marke, 0, Qt::CaseInsensitive); i >= 0)
        r = r.mid(i + marke.size());
    const QString dokumente = QStringLiteral("/Documents/");
    // Repeats until no "/Documents/" is left, so nested folders of that name are cut as well and
    // only the part after the last one found remains.
    for (int i; (i = r.indexOf(dokumente, 0, Qt::CaseInsensitive)) >= 0;)
        r = r.mid(i + dokumente.size());
    // Set before the checks, so it also holds a value when the result is false; callers may use it
    // only on true. The test for ":" in second place also catches drive paths such as "D:a.pdf" on
    // systems where Qt does not regard them as absolute.
    relativ = r;
    // A path that leaves its folder, or is still absolute, is written nowhere.
    if (r.isEmpty() || r.startsWith(QLatin1Char('/')) || QDir::isAbsolutePath(r) || (r.size() > 1 && r[1] == QLatin1Char(':')))
        return false;
    // Compares whole path parts, so a file name such as "a..b.pdf" is still allowed.
    for (const QString &teil : r.split(QLatin1Char('/')))
        if (teil == QLatin1String(".."))
            return false;
    return true;
}

std::uint8_t QuellBenutzerPfadeErmitteln(TFO_DatenbankUpgradeDM &dm)
{
    // Both lists are emptied first, so a repeated run does not mix in old results. An empty list
    // of folders to use is a valid outcome, which the later steps take to mean that there is no
    // source folder.
    dm.priv_AlleQuellBenutzerPfade.clear();
    dm.priv_ZuVerwendendeQuellBenutzerPfade.clear();
    db::FbQuery &q = *dm.IBOQueryQuellAuskuenfte;
    q.close();
    q.sql().clear();
    q.sql() << QStringLiteral("select SYS_SETTINGS_LOCAL.ID, USERID, BAS_USERS.NAME1, BAS_USERS.NAME2, SETTING_TYPE, SETTING_LABEL, SETTING_VALUE ")
            << QStringLiteral("from SYS_SETTINGS_LOCAL inner join BAS_USERS on SYS_SETTINGS_LOCAL.USERID = BAS_USERS.ID ")
            << QStringLiteral("where (SETTING_TYPE in (1,5,6,58)) and ((USERID > 0) or (USERID = -102)) ")
            << QStringLiteral("order by USERID, SETTING_TYPE");
    TQuellBenutzerPfade &alle = dm.priv_AlleQuellBenutzerPfade;
    for (q.open(); !q.eof(); q.next()) {
        const int id = q.field(QStringLiteral("USERID")).asInteger();
        // A new entry starts whenever the user changes. This relies on the query's sorting by
        // USERID; unsorted rows would split one user into several entries.
        if (alle.empty() || alle.back().BenutzerID != id) {
            alle.emplace_back();
            alle.back().BenutzerID = id;
        }
        // Taken only after a possible emplace_back, which can move the entries and would
        // invalidate an earlier reference.
        TQuellBenutzerPfad &p = alle.back();
        p.BenutzerName = (q.field(QStringLiteral("NAME2")).asString() + QLatin1Char(' ') + q.field(QStringLiteral("NAME1")).asString()).trimmed();
        const QString wert = q.field(QStringLiteral("SETTING_VALUE")).asString();
        switch (q.field(QStringLiteral("SETTING_TYPE")).asInteger()) {
        case 1: p.PfadDruckvorlagen = wert; break;
        case 5: p.PfadDokumente = wert; break;
        case 6: p.PfadVorgangsArchiv = wert; break;
        // The query admits only four setting types, so this branch receives type 58 alone.
        default: p.PfadDateiExport = wert; break;
        }
    }
    q.close();
    if (alle.empty())
        return 0;
    // Compares each user with the first one, ignoring case; if all equal the first, they also
    // equal each other.
    const auto gleich = [&alle](const TQuellBenutzerPfad &p) {
        const TQuellBenutzerPfad &e = alle.front();
        const auto g = [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) == 0; };
        return g(p.PfadDruckvorlagen, e.PfadDruckvorlagen) && g(p.PfadDokumente, e.PfadDokumente) &&
               g(p.PfadVorgangsArchiv, e.PfadVorgangsArchiv) && g(p.PfadDateiExport, e.PfadDateiExport);
    };
    // The user is asked only if the folders differ. A single user always ends here.
    if (std::all_of(alle.begin(), alle.end(), gleich)) {
        dm.priv_ZuVerwendendeQuellBenutzerPfade = {alle.front()};
        return 0;
    }
    // Preselects the entry of user -102, which the query admits besides the positive IDs. If the
    // ID that comes back matches no entry, the list of folders to use stays empty.
    int gewaehlt = -102;
    DatenbankUpgradePfadauswahlAnzeigen(alle, gewaehlt);
    for (const TQuellBenutzerPfad &p : alle)
        if (p.BenutzerID == gewaehlt) {
            dm.priv_ZuVerwendendeQuellBenutzerPfade = {p};
            break;
        }
    return 0;
}

std::uint8_t DokumentenTabelleUebernehmen(TFO_DatenbankUpgradeDM &dm, const QString &tabelle)
{
    try {
        // No table to transfer counts as done, not as an error.
        if (!dm.QuelleUndZielOeffnen(tabelle, QStringLiteral("ID > 0"), QStringLiteral("ID > 0")))
            return 0;
        db::FbQuery &quelle = *dm.IBOQueryQuellTabelle;
        db::FbQuery &ziel = *dm.IBOQueryZielTabelle;
        // Can be null; the target folder then stays empty, and rows are transferred without
        // copying files.
        const TPfadEinstellungen *programm = UpgradeZielPfade(dm);
        const QString quellDokumente =
            dm.priv_ZuVerwendendeQuellBenutzerPfade.empty() ? QString() : ordner(dm.priv_ZuVerwendendeQuellBenutzerPfade.front().PfadDokumente);
        const QString zielDokumente = programm ? ordner(programm->pePfadDokumente) : QString();
        // A row names its file freely: only files of the version-1 installation's document folders
        // (any user's) are taken, never another file of this machine.
        QStringList dokumentOrdner;
        // Covers the folders of all users, not only the chosen one, because rows may name files
        // from any of them.
        for (const TQuellBenutzerPfad &p : dm.priv_AlleQuellBenutzerPfade)
            if (const QString o = ordner(p.PfadDokumente); !o.isEmpty())
                dokumentOrdner << o;
        if (!quellDokumente.isEmpty())
            dokumentOrdner << quellDokumente;
        int i = 0;
        for (quelle.first(); !quelle.eof(); quelle.next()) {
            // Each source row becomes a new target row, filled by column name. Target columns
            // unknown to the source are left as append provides them.
            ziel.append();
            bool alsVerweis = false;
            for (int k = 0; k < ziel.fieldCount(); ++k) {
                db::Field &z = ziel.fieldByIndex(k);
                const db::Field *s = quelle.findField(z.name());
                if (!s)
                    continue;
                if (z.name() != QLatin1String("FILEPATH")) {
                    z.setValue(s->value());
                    continue;
                }
                const QString gespeichert = s->asString();
                QString relativ;
                const db::Field *verweis = quelle.findField(QStringLiteral("REFERENCED"));
                // DokumentPfadRelativ runs only if the row is not already a link, and it fills
                // relativ for the code below.
                if ((verweis && verweis->asInteger() == -1) || !DokumentPfadRelativ(gespeichert, relativ)) {
                    // A link, or a path that would leave the document folder: kept as a link
                    // to the stored path, no file copied.
                    z.setValue(gespeichert);
                    alsVerweis = true;
                    continue;
                }
                const QString lokal = QString(gespeichert).replace(QLatin1Char('\\'), QLatin1Char('/'));
                // The stored path is tried as it stands first, which works when the old folders
                // can be reached under their original paths.
                const bool lokalInnen = QFileInfo(lokal).isFile() && unterhalb(lokal, dokumentOrdner);
                if (QFileInfo(lokal).isFile() && !lokalInnen)
                    dm.pub_Protokoll << QStringLiteral("%1, Nr. %2: Die Datei \"%3\" liegt nicht in den Dokumentenordnern der "
                                                       "Version-1-Installation und wurde nicht übernommen.")
                                            .arg(tabelle, quelle.field(QStringLiteral("ID")).asString(), lokal);
                // Falls back to the chosen user's document folder. If "C:\App\Documents\2\a.pdf"
                // cannot be used and the chosen folder is "D:/Old/Documents/", the file is looked
                // for at "D:/Old/Documents/2/a.pdf". Without a chosen folder the name stays empty
                // and nothing is copied.
                const QString datei = lokalInnen ? lokal : (quellDokumente.isEmpty() ? QString() : quellDokumente + relativ);
                // The name is assigned even if the file turns out to be missing, so two rows with
                // different sources never share a stored path. The stored path stands in as the
                // source when no file name could be formed.
                relativ = eindeutigesZiel(dm.priv_UebernommeneDokumente, relativ, datei.isEmpty() ? lokal : datei);
                z.setValue(relativ);
                if (!datei.isEmpty() && !zielDokumente.isEmpty() && QFileInfo(datei).isFile()) {
                    // The folder is tested again because the fallback path was only put together
                    // from text, and a link below the document folder can lead elsewhere.
                    if (unterhalb(datei, dokumentOrdner))
                        kopieren(datei, zielDokumente + relativ);
                    else
                        dm.pub_Protokoll << QStringLiteral("%1, Nr. %2: Die Datei \"%3\" führt aus den Dokumentenordnern der "
                                                           "Version-1-Installation heraus und wurde nicht übernommen.")
                                                .arg(tabelle, quelle.field(QStringLiteral("ID")).asString(), datei);
                }
            }
            // The link flag is the file rule's: set after the other columns.
            if (db::Field *v = ziel.findField(QStringLiteral("REFERENCED")); v && alsVerweis)
                v->setValue(-1);
            ziel.post();
            melden(dm, tabelle, ++i, int(dm.QuellAnzahl()));
        }
        return 0;
    } catch (const std::exception &e) {
        // Drops the half-filled row, so the shared target query is not left in edit mode after an
        // error.
        if (dm.IBOQueryZielTabelle->isEditing())
            dm.IBOQueryZielTabelle->cancel();
        return dm.FehlerMelden(tabelle + QStringLiteral("; ") + upgrade::FehlerText(e));
    }
}

std::uint8_t DateienUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    try {
        const TPfadEinstellungen *programm = UpgradeZielPfade(dm);
        // Reports progress even with nothing to do, so that the step still appears to the
        // listener.
        if (dm.priv_ZuVerwendendeQuellBenutzerPfade.empty() || !programm) {
            melden(dm, SchrittDateien, 0, 0);
            return 0;
        }
        // The archive and export folders have a subfolder per database number: for database 3 both
        // source and target end in "3/".
        const QString mandant = QString::number(dm.pub_NummerDerAktivenDatenbank) + QLatin1Char('/');
        const TQuellBenutzerPfad &p = dm.priv_ZuVerwendendeQuellBenutzerPfade.front();
        struct Liste
        {
            QString von, nach;
            QStringList dateien;
        };
        std::vector<Liste> listen;
        for (const auto &[quellOrdner, zielOrdner] : {std::pair{p.PfadVorgangsArchiv, programm->pePfadVorgangsArchiv},
                                                      std::pair{p.PfadDateiExport, programm->pePfadDateiExport}}) {
            Liste l{ordner(quellOrdner), ordner(zielOrdner), {}};
            // Checked before the number is added; otherwise an empty folder would become the
            // relative path "3/" below the current directory.
            if (l.von.isEmpty() || l.nach.isEmpty())
                continue;
            l.von += mandant;
            l.nach += mandant;
            DateienSuchen(l.von, QStringLiteral("*.*"), l.dateien, true);
            listen.push_back(l);
        }
        // All files are listed and counted before the first copy, so the progress total covers
        // both folders and stays fixed.
        int n = 0;
        for (const Liste &l : listen)
            n += int(l.dateien.size());
        if (n == 0) {
            melden(dm, SchrittDateien, 0, 0);
            return 0;
        }
        int i = 0;
        for (const Liste &l : listen)
            for (const QString &datei : l.dateien) {
                // Entries that are not files, or have vanished since the listing, are skipped but
                // still counted, so the progress reaches its total.
                if (QFileInfo(datei).isFile())
                    kopieren(datei, umgesetzt(datei, l.von, l.nach));
                melden(dm, SchrittDateien, ++i, n);
            }
        return 0;
    } catch (const std::exception &e) {
        return dm.FehlerMelden(SchrittDateien + QStringLiteral("; ") + upgrade::FehlerText(e));
    }
}

std::uint8_t EinstellungenUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    try {
        dm.QueriesZuruecksetzen();
        TGlobal *g = Global();
        if (!g || !g->glPfade)
            throw FeroltException(QStringLiteral("Die Ordner des Programms sind nicht bekannt"));
        const QString daten = ordner(dm.pub_AktuelleQuellinstallation.Datenverzeichnis);
        // The INI file named by the database settings takes precedence, and the program's own is
        // used only if none is named.
        const QString zielIni = g->glDatenbanken && !g->glDatenbanken->dbZuBeauskunftendeINIDatei.trimmed().isEmpty()
                                    ? g->glDatenbanken->dbZuBeauskunftendeINIDatei
                                    : g->glPfade->iniDateiName();
        const QString quellIni = daten + QStringLiteral("Ferolt.ini");
        // Both files must already exist. If either is missing, the logon values are skipped
        // without an error and the step goes on.
        if (!daten.isEmpty() && QFileInfo(quellIni).isFile() && QFileInfo(zielIni).isFile()) {
            for (const auto &[sektion, schluessel] :
                 {std::pair{"LogonSettings", "AutoLogin"}, std::pair{"LogonSettings", "DatabaseNo"}, std::pair{"LogonSettings", "Username"},
                  std::pair{"LogonSettings", "Password"}, std::pair{"LastLogonSettings", "DatabaseNo"},
                  std::pair{"LastLogonSettings", "Username"}}) {
                QString wert = IniWertLesen(quellIni, QLatin1String(sektion), QLatin1String(schluessel));
                // The password alone is stored enciphered: it is deciphered with the second key
                // and enciphered again for this installation. The other values are copied as read.
                if (QLatin1String(schluessel) == QLatin1String("Password"))
                    wert = TextVerschluesseln(QString::fromLatin1(AnsiTextEntschluesselnMitZweitemSchluessel(wert.toLatin1())));
                if (!IniWertSchreiben(zielIni, QLatin1String(sektion), QLatin1String(schluessel), wert))
                    throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(zielIni));
            }
        }
        // Favourites and window states: whole files, deciphered with the older key and
        // enciphered with this installation's, never read here.
        const auto umschluesseln = [](const QString &von, const QString &nach) {
            // The file is copied first and both conversions then work on the copy, so the
            // version-1 file stays unchanged. Deciphering must come before enciphering, as both
            // replace the content in place.
            if (!QFileInfo(von).isFile() || !kopieren(von, nach))
                return;
            DateiEntschluesselnMitZweitemSchluessel(nach);
            DateiVerschluesseln(nach);
        };
        const QString einstellungen = daten + QStringLiteral("Settings/");
        // With an unknown data folder, "Settings/" would be a relative path and the search would
        // run in the current directory.
        if (!daten.isEmpty()) {
            QStringList favoriten;
            DateienSuchen(einstellungen, QStringLiteral("Favorites.*"), favoriten, true);
            for (const QString &f : favoriten)
                umschluesseln(f, umgesetzt(f, einstellungen, ordner(g->glPfade->pfSettings)));
            QStringList zustaende;
            const QString formulare = einstellungen + QStringLiteral("FormStorage/");
            DateienSuchen(formulare, QStringLiteral("*.*"), zustaende, true);
            if (zustaende.isEmpty())
                melden(dm, SchrittEinstellungen, 0, 0);
            for (int i = 0; i < zustaende.size(); ++i) {
                // The product editor's layout of version 1 does not fit the editor of today.
                if (!QFileInfo(zustaende[i]).fileName().contains(QStringLiteral("FO_ProduktNeuBearbeiten01"), Qt::CaseInsensitive))
                    umschluesseln(zustaende[i], umgesetzt(zustaende[i], formulare, ordner(g->glPfade->pfSettingsFormStorage)));
                // Files left out above are counted too, so the progress ends at the full number.
                melden(dm, SchrittEinstellungen, i + 1, int(zustaende.size()));
            }
        }
        // Written last, so the entry appears only if none of the preceding work threw an
        // exception.
        if (!IniWertSchreiben(zielIni, QStringLiteral("System Configuration"), QStringLiteral("UPGRV2"), QStringLiteral("1")))
            throw FeroltException(QStringLiteral("Die Datei \"%1\" kann nicht geschrieben werden.").arg(zielIni));
        return 0;
    } catch (const std::exception &e) {
        return dm.FehlerMelden(SchrittEinstellungen + QStringLiteral("; ") + upgrade::FehlerText(e));
    }
}

void UpgradeDateienUndEinstellungenRegistrieren()
{
    // Each call returns a hook of the data module that is filled here with a routine of this unit.
    // The registration has to happen before the upgrade calls the hooks.
    TFO_DatenbankUpgradeDM::QuellBenutzerPfadeSchritt() = QuellBenutzerPfadeErmitteln;
    TFO_DatenbankUpgradeDM::DokumentenRegel() = DokumentenTabelleUebernehmen;
    TFO_DatenbankUpgradeDM::DateienUebernehmenSchritt() = DateienUebernehmen;
    TFO_DatenbankUpgradeDM::EinstellungenUebernehmenSchritt() = EinstellungenUebernehmen;
}
