/*
 * Turns a selection of files, a new file or a scan into rows of the document store and brings the
 * files to their place there. The chosen paths are first flattened to a list of files; Uebernehmen
 * then fills the one shared record anew for each file, saves the row and only afterwards moves or
 * copies the file. Each file brought in is noted in m_bewegungen, so that it can be taken back.
 * Uebernehmen undoes nothing itself when it returns 0: DateienZuruecknehmen has to follow for the
 * files, and a rollback for the rows.
 */
#include "uFO_DokumentImportOptionenAnzeigenDM.h"

#include "uUN_Dokumentenverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiFilter.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "configuration/Konfiguration.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbTransaction.h"
#include "ui/grids/FileDialogRules.h"

#include "platform/os/PrivateFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTextStream>

namespace {

const QString kVorhandenDokumentImportOptionenAnzeigenDM = QStringLiteral("Die Datei \"%1\" ist im ausgewählten Zielverzeichnis bereits vorhanden und kann nicht erneut "
                                          "importiert werden!");
const QString kNichtVerschobenDokumentImportOptionenAnzeigenDM = QStringLiteral("Die Datei \"%1\" konnte nicht in die Dokumentenverwaltung verschoben werden.");
const QString kZielordnerDokumentImportOptionenAnzeigenDM = QStringLiteral("Der Zielordner konnte nicht angelegt werden.\n\r%1");
const QString kFehltDokumentImportOptionenAnzeigenDM = QStringLiteral("Die Datei \"%1\" existiert nicht mehr und kann nicht importiert werden.");
const QString kNichtKopiertDokumentImportOptionenAnzeigenDM = QStringLiteral("Die Datei \"%1\" konnte nicht in die Dokumentenverwaltung kopiert werden.");

// The width of FILEEXTENSION, the dot included.
constexpr int kEndungLaenge = 10;

// The closing slash matters to the prefix test on stored paths: with "/srv/dok/" a file under
// "/srv/dok2" does not count as lying in the store. Without a loaded configuration the result is
// empty, which callers must test before comparing.
QString dokumentenWurzelDokumentImportOptionenAnzeigenDM()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? QDir::cleanPath(g->glKonfiguration->PfadEinstellungen()->Dokumente()) + QLatin1Char('/') : QString();
}

// An empty part returns the other one as it is, so no stray slash appears: "" and "2027/Mai" give
// "2027/Mai", not "/2027/Mai", which would be an absolute path.
QString pfadeVerbinden(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return a.isEmpty() ? b : a;
    return QDir::cleanPath(a + QLatin1Char('/') + b);
}

// The templates folder of the user's folders file; ~/Templates when it names none.
QString vorlagenOrdner()
{
    const QString home = QDir::homePath();
    QString konfig = qEnvironmentVariable("XDG_CONFIG_HOME");
    // An empty variable counts like an unset one; otherwise the path would become
    // "/user-dirs.dirs".
    if (konfig.isEmpty())
        konfig = home + QStringLiteral("/.config");
    QFile f(konfig + QStringLiteral("/user-dirs.dirs"));
    if (f.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream s(&f);
        // Anchored at the start, so a line commented out with "#" does not match, and only a
        // quoted value is taken. The first matching line decides.
        const QRegularExpression zeile(QStringLiteral("^\\s*XDG_TEMPLATES_DIR\\s*=\\s*\"(.*)\"\\s*$"));
        while (!s.atEnd()) {
            const QRegularExpressionMatch m = zeile.match(s.readLine());
            if (!m.hasMatch())
                continue;
            QString ordner = m.captured(1);
            // "$HOME/Vorlagen" becomes "/home/a/Vorlagen" when the home folder is "/home/a"; other
            // variables are not expanded.
            ordner.replace(QStringLiteral("$HOME"), home);
            // A folder set to the home folder itself means "no templates".
            return QDir::cleanPath(ordner) == QDir::cleanPath(home) ? QString() : ordner;
        }
    }
    // Reached when the folders file cannot be opened or has no matching line. The folder need not
    // exist: the listing is then simply empty.
    return home + QStringLiteral("/Templates");
}

} // namespace

QList<TNeueDateiVorlage> NeueDateiVorlagenErmitteln()
{
    QList<TNeueDateiVorlage> liste;
    if (const QString ordner = vorlagenOrdner(); !ordner.isEmpty()) {
        const QFileInfoList dateien = QDir(ordner).entryInfoList(QDir::Files | QDir::Readable | QDir::NoSymLinks, QDir::Name | QDir::IgnoreCase);
        // Only the last dot splits the name: "Brief.v2.odt" gives "Brief.v2" and ".odt". The dot
        // is kept with the ending, and a file without one gets an empty ending instead of a lone
        // dot.
        for (const QFileInfo &i : dateien)
            liste << TNeueDateiVorlage{i.completeBaseName(), i.absoluteFilePath(), i.suffix().isEmpty() ? QString() : QLatin1Char('.') + i.suffix()};
    }
    // Comes last and has no template path, so the list is never empty, even without a templates
    // folder. Users of the list must expect the empty path.
    liste << TNeueDateiVorlage{QStringLiteral("Textdokument"), QString(), QStringLiteral(".txt")};
    return liste;
}

// Appends to dateien without clearing it and returns whether at least one folder was among the
// paths, not whether files were found. Paths that are neither file nor folder are dropped
// silently.
bool DateienUndOrdnerSammeln(const QStringList &pfade, QStringList &dateien)
{
    QStringList ausOrdnern;
    bool ordner = false;
    for (const QString &pfad : pfade) {
        const QFileInfo i(QDir::cleanPath(pfad));
        if (i.isSymLink())
            continue;
        if (i.isFile()) {
            dateien << i.absoluteFilePath();
        } else if (i.isDir()) {
            ordner = true;
            // Descends into all levels and takes hidden files too, but follows no symbolic links,
            // so a link cannot lead out of the chosen folder or into a loop.
            QDirIterator it(i.absoluteFilePath(), QDir::Files | QDir::NoSymLinks | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext())
                ausOrdnern << it.next();
        }
    }
    // The iterator promises no order, so the folder contents are sorted to give the same import
    // order each time. Files picked singly keep the user's order and come before them.
    std::sort(ausOrdnern.begin(), ausOrdnern.end());
    dateien << ausOrdnern;
    return ordner;
}

TFO_DokumentImportOptionenAnzeigenDM::TFO_DokumentImportOptionenAnzeigenDM(db::FbTransaction *Transaktion)
    : m_transaction(ferolt::contacts::makeEditorTransaction(Transaktion)), m_map(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    DokumentDatensatz.Initialisieren();
}

TFO_DokumentImportOptionenAnzeigenDM::~TFO_DokumentImportOptionenAnzeigenDM() = default;

db::FbTransaction *TFO_DokumentImportOptionenAnzeigenDM::ZuVerwendendeTransaktion() const { return m_transaction->get(); }
db::FbTransaction *TFO_DokumentImportOptionenAnzeigenDM::AufruferTransaktion() const { return m_transaction->borrowed(); }

// Works from the ZuVerwendende... fields and the source file, so it must run while the file is
// still at its old place: icon and hash are read there. The result is always true and says nothing
// about whether the file exists.
bool TFO_DokumentImportOptionenAnzeigenDM::ZuVerwendendenDokumentdatensatzFuellen(const QString &datei)
{
    TDokumentdatensatz &d = DokumentDatensatz;
    d.Initialisieren();
    const QFileInfo info(datei);
    const bool link = ZuVerwendendeImportOption == dioVerknuepfen;
    d.DokumentArt = ZuVerwendendeDokumentArt;
    d.ReferenzID = ZuVerwendendeReferenzID;
    d.ReferenzBezeichnung = ZuVerwendendeReferenzBezeichnung;
    d.ReferenzBezeichnung_Lang = ZuVerwendendeReferenzBezeichnung_Anzeige;
    QString quellUnterordner;
    if (!datei.isEmpty() && !ZuVerwendendesQuellRootverzeichnis.isEmpty()) {
        const QString wurzel = QDir::cleanPath(ZuVerwendendesQuellRootverzeichnis);
        // Only files below the source root carry their sub-folder along: root "/data" and file
        // "/data/Projekt/A/x.pdf" give "Projekt/A". For a file elsewhere the relative path would
        // start with "../" and lead out of the target folder.
        if (filedialog::isInsideFolder(info.absolutePath(), wurzel))
            quellUnterordner = QDir(wurzel).relativeFilePath(info.absolutePath());
    }
    d.ReferenzUnterverzeichnis = link ? QString() : pfadeVerbinden(ZuVerwendendesReferenzUnterverzeichnis, quellUnterordner);
    d.KategorieOrdnernummer = ZuVerwendendeKategorieNummer;
    d.Kategorie = ZuVerwendendeKategorie;
    // What follows the last dot of "Protokoll 03.01.2027 Besprechung" is no extension: a text longer
    // than FILEEXTENSION holds stays part of the name.
    const QString endung = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    // In that example the ending with its dot has 17 characters, more than 10, so the whole file
    // name becomes Dateiname and Dateiendung stays empty. An ending of exactly 10 still counts.
    const bool mitEndung = endung.size() <= kEndungLaenge;
    d.Dateiname = mitEndung ? info.completeBaseName() : info.fileName();
    d.Dateiendung = mitEndung ? endung : QString();
    if (TGlobal *g = Global(); g && g->glDateiIcons)
        d.IconID = g->glDateiIcons->HoleDateiIconIDZuDateiendung(d.Dateiendung);
    if (info.isFile())
        d.Iconhandle = SystemIconIndexErmitteln(datei);
    d.Dateityp = filedialog::DateiTypBeschreibung(datei);
    if (info.isFile())
        d.DateiHash = DateiMD5Ermitteln(datei);
    d.Verwiesen = link;
    d.ImportOption = ZuVerwendendeImportOption;
    if (link) {
        // A link stays where it is, so both paths name the original file and nothing is derived
        // from the store's folders.
        d.DateipfadAbsolut = d.DateipfadRelativ = info.absoluteFilePath();
    } else {
        // The path is worked out from the record itself, so the fields describing owner, category,
        // sub-folder, name and ending have to be set before this call.
        d.DateipfadAbsolut = DokumentPfadErmitteln(QString(), d);
        const QString wurzel = dokumentenWurzelDokumentImportOptionenAnzeigenDM();
        // With the root "/srv/dok/" the path "/srv/dok/K1/a.pdf" is kept as "K1/a.pdf". A path
        // outside the root, or an unknown root, leaves the absolute path in both fields.
        d.DateipfadRelativ = !wurzel.isEmpty() && d.DateipfadAbsolut.startsWith(wurzel) ? d.DateipfadAbsolut.mid(wurzel.size()) : d.DateipfadAbsolut;
    }
    d.Anmerkungen = ZuVerwendendeAnmerkungen;
    return true;
}

// Stops at the first file in use; an empty selection gives false.
bool TFO_DokumentImportOptionenAnzeigenDM::SindAusgewaehlteDateienInBenutzung()
{
    for (const QString &datei : std::as_const(AusgewaehlteDateiSystemEintraege))
        if (IstDateiInBenutzung(datei, true))
            return true;
    return false;
}

bool TFO_DokumentImportOptionenAnzeigenDM::AuswahlImDokumentenordner() const
{
    const QString wurzel = dokumentenWurzelDokumentImportOptionenAnzeigenDM();
    if (wurzel.isEmpty())
        return false;
    // Every entry counts: a second stored file must not be moved away from its row.
    for (const QString &datei : AusgewaehlteDateiSystemEintraege)
        if (filedialog::isInsideFolder(datei, wurzel))
            return true;
    return false;
}

// An empty list returns false and leaves the earlier selection as it was. A list that yields no
// files, such as an empty folder, also returns false but has replaced the selection by then.
bool TFO_DokumentImportOptionenAnzeigenDM::AuswahlUebernehmen(const QStringList &pfade)
{
    if (pfade.isEmpty())
        return false;
    QStringList gefunden;
    const bool ordnerGewaehlt = DateienUndOrdnerSammeln(pfade, gefunden);
    // The parent of the first path, so a chosen folder keeps its own name in the structure:
    // "/data/Projekt" gives the root "/data". Without cleanPath a trailing slash would make the
    // folder itself the result.
    const QString erster = QFileInfo(QDir::cleanPath(pfade.first())).absolutePath();
    if (ordnerGewaehlt) {
        const bool struktur = FrageJaNein(QStringLiteral("Sie haben mindestens ein Verzeichnis ausgewählt\n\rMöchten Sie die "
                                                         "Verzeichnisstruktur ggf. mit übernehmen?")) == ferolt::ui::ButtonYes;
        // An empty root switches the sub-folders off, and all files land directly in the target
        // folder.
        ZuVerwendendesQuellRootverzeichnis = struktur ? erster : QString();
    } else {
        ZuVerwendendesQuellRootverzeichnis = erster;
    }
    AusgewaehlteDateiSystemEintraege = gefunden;
    return !AusgewaehlteDateiSystemEintraege.isEmpty();
}

// Not a mere query: the folder is created if it is missing. Empty means that no path could be
// formed or that creating it failed.
QString TFO_DokumentImportOptionenAnzeigenDM::Zielordner() const
{
    const QString ordner = DokumentPfadAusTeilenErmitteln(QString(), ZuVerwendendeDokumentArt, ZuVerwendendeKategorieNummer,
                                                          ZuVerwendendeReferenzBezeichnung, ZuVerwendendesReferenzUnterverzeichnis,
                                                          QString(), QString());
    return ordner.isEmpty() || !QDir().mkpath(ordner) ? QString() : ordner;
}

// Called from rollback hooks that hold only a copy of the entry, so it must not depend on the
// object. A target that is already gone ends it at once, which lets an entry be undone twice
// without effect.
void TFO_DokumentImportOptionenAnzeigenDM::rueckgaengig(const Bewegung &b)
{
    if (!QFileInfo::exists(b.Ziel))
        return;
    if (b.verschoben) {
        QDir().mkpath(QFileInfo(b.Quelle).absolutePath());
        // A file that has meanwhile appeared at the old place is not overwritten; the moved one
        // then stays at its target.
        if (!QFileInfo::exists(b.Quelle))
            DateiVerschieben(b.Ziel, b.Quelle, false);
    } else {
        QFile::remove(b.Ziel);
    }
    // The file's folder goes with it when it became empty.
    QDir().rmdir(QFileInfo(b.Ziel).absolutePath());
}

// Returns the ID of the last row saved, or 0 at the first failure and for an empty import list.
// Rows and files handled before the failure remain until the caller takes them back.
int TFO_DokumentImportOptionenAnzeigenDM::Uebernehmen()
{
    m_bewegungen.clear();
    int id = 0;
    switch (ZuVerwendendeDokumentHerkunft) {
    case dkhNeuErstellung:
    case dkhScannvorgang:
        // For a new file or a scan, AktuellesDokument must already name the finished file; here it
        // only gets its row.
        if (AktuellesDokument.isEmpty() || !QFileInfo(AktuellesDokument).isFile())
            return 0;
        ZuVerwendendenDokumentdatensatzFuellen(AktuellesDokument);
        // The file was made in its place already: a failure removes it.
        m_bewegungen << Bewegung{QString(), AktuellesDokument, false};
        id = DokumentDatensatzSpeichern(ZuVerwendendeTransaktion(), DokumentDatensatz);
        if (id <= 0)
            return 0;
        break;
    case dkhImport:
        for (const QString &datei : std::as_const(AusgewaehlteDateiSystemEintraege)) {
            AktuellesDokument = datei;
            // Gone since it was chosen: a link would be a row without its file.
            if (!QFileInfo(datei).isFile()) {
                MeldungFehler(kFehltDokumentImportOptionenAnzeigenDM.arg(QDir::toNativeSeparators(datei)));
                return 0;
            }
            ZuVerwendendenDokumentdatensatzFuellen(datei);
            // The row goes first: if saving fails, the user's file has not been touched, and if
            // the file step fails, the row can still be rolled back.
            id = DokumentDatensatzSpeichern(ZuVerwendendeTransaktion(), DokumentDatensatz);
            if (id <= 0)
                return 0;
            const TDokumentImportOption option = DokumentDatensatz.ImportOption;
            // A link needs only its row. It gets no entry in m_bewegungen, so undoing never
            // touches the linked file.
            if (option != dioVerschieben && option != dioKopieren)
                continue;
            const QString ziel = DokumentDatensatz.DateipfadAbsolut;
            if (ziel.isEmpty())
                return 0;
            // Said aloud: a store on a read-only path otherwise closes the dialog on nothing.
            if (!ferolt::os::makePrivateFolder(QFileInfo(ziel).absolutePath())) {
                MeldungFehler(kZielordnerDokumentImportOptionenAnzeigenDM.arg(QDir::toNativeSeparators(QFileInfo(ziel).absolutePath())));
                return 0;
            }
            if (IstDateiInBenutzung(datei, true))
                return 0;
            if (QFileInfo::exists(ziel)) {
                MeldungFehler(kVorhandenDokumentImportOptionenAnzeigenDM.arg(QFileInfo(ziel).fileName()));
                return 0;
            }
            // Never over an existing file: the check above may race with another user.
            const bool ok = option == dioVerschieben ? DateiVerschieben(datei, ziel, false) : DateiKopieren(datei, ziel, false);
            // Said aloud: otherwise the dialog closes and the document is just not there.
            if (!ok) {
                const QString &text = option == dioVerschieben ? kNichtVerschobenDokumentImportOptionenAnzeigenDM
                                                               : kNichtKopiertDokumentImportOptionenAnzeigenDM;
                MeldungFehler(text.arg(QDir::toNativeSeparators(datei)));
                return 0;
            }
            ferolt::os::makePrivateFile(ziel);
            // Noted only after success. A target that existed beforehand ends the method earlier
            // and is never listed, so undoing cannot delete someone else's file.
            m_bewegungen << Bewegung{datei, ziel, option == dioVerschieben};
        }
        break;
    }
    if (id > 0) {
        // A caller who rolls back later takes the files back with the rows.
        if (db::FbTransaction *aufrufer = AufruferTransaktion()) {
            for (const Bewegung &b : std::as_const(m_bewegungen))
                aufrufer->beimRollback([b] { rueckgaengig(b); });
        }
    }
    return id;
}

// For a failed or cancelled run only: after a successful one it would take the files away from
// their rows. The entries are undone last to first, and the list is emptied so that a second call
// does not repeat them.
void TFO_DokumentImportOptionenAnzeigenDM::DateienZuruecknehmen()
{
    for (auto it = m_bewegungen.crbegin(); it != m_bewegungen.crend(); ++it)
        rueckgaengig(*it);
    m_bewegungen.clear();
    // Catches a new or scanned file that was made but never reached Uebernehmen, and so has no
    // entry. Imports must stay excluded, since AktuellesDokument then names the user's own source
    // file.
    if (ZuVerwendendeDokumentHerkunft != dkhImport && !AktuellesDokument.isEmpty() && QFileInfo(AktuellesDokument).isFile()) {
        QFile::remove(AktuellesDokument);
        QDir().rmdir(QFileInfo(AktuellesDokument).absolutePath());
    }
}
