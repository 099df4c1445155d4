/*
 * Lets the user rename, move or annotate one stored document while keeping its database row and
 * its file in step. DokumentDatensatzBearbeitenAnzeigen locks and opens the row, the data module
 * copies it into a record, and the window edits the row through a field binding. On saving,
 * DatensatzPruefung works out the target path and Speichern posts the row, both while the dialog
 * is still open. The file is moved after the dialog has closed, and a failed move takes the posted
 * row back. Speichern relies on the paths set by DatensatzPruefung, so the check has to run first.
 */
#include "uFO_DokumentDatensatzNeuBearbeiten01.h"

#include "uFO_DokumentenKategorieNeuBearbeiten01.h"
#include "uUN_Dokumentenverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DateiRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "03_Kleinstammdaten/uUN_DokumentKategorien.h"
#include "configuration/Konfiguration.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SaveCancelRow.h"
#include "ui/grids/FileDialogRules.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include "platform/os/PrivateFiles.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// These two texts are keys as well as labels: DatensatzPruefung returns them and the window
// registers its controls under them, so both sides must use the same constant for the faulty
// control to be found.
const QString kFeldName = QStringLiteral("Dokumentname");
const QString kFeldZiel = QStringLiteral("Ziel-Kategorie");
const QString kGemeldet = QStringLiteral("-"); // the check told the user itself
const QString kFehlt = QStringLiteral("Die Datei \"%1\" wurde nicht gefunden und kann daher weder umbenannt noch verschoben werden.");
const QString kAnderweitig = QStringLiteral("Die Datei \"%1\" ist mit einem weiteren Eintrag verknüpft und kann daher weder "
                                            "umbenannt noch verschoben werden.");
const QString kVerknuepft = QStringLiteral("Keine Änderung möglich, da es ein verknüpftes Dokument ist");

// Gives an empty string when the global object or its configuration is missing, instead of
// following a null pointer.
QString dokumentenWurzel()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->PfadEinstellungen()->Dokumente() : QString();
}

// A file goes back where its row points again; a move across file systems copies.
bool dateiBewegen(const QString &von, const QString &nach)
{
    // QFile::rename refuses an existing target by itself; testing first keeps the fallback from
    // being tried on a name that is already taken. The same function serves the way there and the
    // way back, with the arguments swapped.
    if (QFileInfo::exists(nach))
        return false;
    return QFile::rename(von, nach) || DateiVerschieben(von, nach, false);
}

} // namespace

// The row is read in the transaction that m_transaction supplies, so that member has to be set up
// before the query is built on it. The query is only prepared here; the caller sets the ID and
// opens it.
TFO_DokumentDatensatzNeuBearbeitenDM::TFO_DokumentDatensatzNeuBearbeitenDM(db::FbTransaction *Transaktion, TDokumentArt Art)
    : DokumentArt(Art), m_transaction(ferolt::contacts::makeEditorTransaction(Transaktion)),
      m_map(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    const companycontext::CompanyDatabase c = companycontext::require(Transaktion);
    m_row = std::make_unique<db::FbQuery>(c.connection, m_transaction->get());
    m_row->sql() << QStringLiteral("select * from ") + DokumententabelleZuDokumentArtErmitteln(Art) << QStringLiteral("where ID = :ID");
    m_row->setLive(true);
}

// The query goes first because it works in the transaction held by m_transaction.
TFO_DokumentDatensatzNeuBearbeitenDM::~TFO_DokumentDatensatzNeuBearbeitenDM() { m_row.reset(); }

// The first accessor gives the transaction the editor works in, the second the caller's own. The
// second is null when the caller passed none, and that decides at the end who commits.
db::FbTransaction *TFO_DokumentDatensatzNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaction->get(); }
db::FbTransaction *TFO_DokumentDatensatzNeuBearbeitenDM::AufruferTransaktion() const { return m_transaction->borrowed(); }

// Takes a snapshot of the stored row, so the query must be open and on a record. DatensatzPruefung
// later compares the edited FILENAME with the name kept here to recognise a renaming.
void TFO_DokumentDatensatzNeuBearbeitenDM::DatensatzUebernehmen(int ID)
{
    db::FbQuery &q = *m_row;
    auto text = [&](const char *f) { return q.field(QLatin1String(f)).asString(); };
    auto zahl = [&](const char *f) { return q.field(QLatin1String(f)).asInteger(); };
    TDokumentdatensatz &d = ZuVerwendenderDokumentdatensatz;
    d.Initialisieren();
    d.ID = ID;
    d.DokumentArt = DokumentArt;
    d.ReferenzID = zahl("REFERENCEID");
    d.ReferenzBezeichnung = text("REFERENCE");
    d.ReferenzBezeichnung_Lang = text("REFERENCELABEL");
    d.Kategorie = text("CATEGORY");
    d.KategorieOrdnernummer = zahl("CATEGORY_FOLDERNO");
    d.Dateiname = text("FILENAME");
    d.Dateiendung = text("FILEEXTENSION");
    d.IconID = zahl("FILETYPE_ICONID");
    d.DateipfadRelativ = text("FILEPATH");
    // Flags in this table are stored as -1 for true: REFERENCED = -1 makes the document a link,
    // while 0 or 1 does not.
    d.Verwiesen = zahl("REFERENCED") == -1;
    // Needs the relative path and the link flag, so both are read before it; the file type below
    // is in turn derived from this absolute path.
    d.DateipfadAbsolut = GespeicherteDateiErmitteln(d.DateipfadRelativ, d.Verwiesen);
    d.Dateityp = filedialog::DateiTypBeschreibung(d.DateipfadAbsolut);
    d.DateiHash = text("FILEHASH");
    d.BeimDruckenBeruecksichtigen = d.BeimEMailversandBeruecksichtigen = zahl("AUTOATTACH") == -1;
    d.Anmerkungen = text("NOTES");
    // Cleared first, so that a row without an owner (ID 0) shows an empty label and not one left
    // from an earlier call.
    ZuVerwendendeReferenzBezeichnung_Anzeige.clear();
    if (d.ReferenzID > 0) {
        if (DokumentArt == dkaBetriebsintern) {
            ZuVerwendendeReferenzBezeichnung_Anzeige = QStringLiteral("betriebsintern");
        } else {
            QString kurz;
            ReferenzBezeichnungZuDokumentArtErmitteln(ZuVerwendendeTransaktion(), DokumentArt, d.ReferenzID, kurz,
                                                      ZuVerwendendeReferenzBezeichnung_Anzeige);
        }
    }
    // Loading is not a change by the user; closing an untouched dialog must not count as one with
    // unsaved input.
    DatenWurdenGeaendert = false;
}

// Returns a field key for a fault to be marked, "-" for one already reported in a message, and an
// empty string when the row may be posted. As a side effect it leaves the planned file operation
// in NeuerDateipfad and the two flags; it moves nothing itself.
QString TFO_DokumentDatensatzNeuBearbeitenDM::DatensatzPruefung()
{
    db::FbQuery &q = *m_row;
    m_map->FehlerEintraegeLoeschen();
    if (!q.isEditing())
        q.edit();
    companycontext::stampAudit(q, false);
    const TDokumentdatensatz &d = ZuVerwendenderDokumentdatensatz;
    // The plan is rebuilt on every attempt. Without the reset, a target from a refused first
    // attempt could survive into a second one in which the user has withdrawn the change.
    aktDateipfad = d.DateipfadAbsolut;
    NeuerDateipfad.clear();
    tmpDateiVerschieben = tmpDateiUmbenennen = false;
    // For a link neither name nor place can be changed, so no target is planned and just the other
    // fields are posted.
    if (d.Verwiesen)
        return {};
    // Read from the row and not from the record, which still holds the old name. A name of blanks
    // is refused, and so is one that the clean-up function would alter: the user is asked to
    // correct it instead of getting a different name unnoticed.
    const QString name = q.field(QStringLiteral("FILENAME")).asString();
    if (name.trimmed().isEmpty() || name != GueltigenDateinamenErzeugen(name)) {
        m_map->AddFehler(kFeldName);
        return kFeldName;
    }
    const QString endung = q.field(QStringLiteral("FILEEXTENSION")).asString();
    if (SpeicherortAendern) {
        // The number is -1 until a category has been picked, so ticking the box without choosing a
        // target ends here.
        if (GeaenderteKategorieNummer < 1) {
            m_map->AddFehler(kFeldZiel);
            return kFeldZiel;
        }
        // The new name goes into the path as well, so moving and renaming in one step results in a
        // single file operation.
        NeuerDateipfad = DokumentPfadAusTeilenErmitteln(QString(), DokumentArt, GeaenderteKategorieNummer,
                                                        q.field(QStringLiteral("REFERENCE")).asString(), GeaenderterKategorieUnterordner,
                                                        name, endung);
    } else if (name != d.Dateiname) {
        // Linux names are case-sensitive: a new letter case is a new name.
        NeuerDateipfad = QFileInfo(aktDateipfad).absolutePath() + QLatin1Char('/') + name + endung;
    }
    // No path could be formed from the chosen category and sub-folder, which is reported as a
    // fault of the target and not taken for "nothing to move".
    if (NeuerDateipfad.isEmpty() && SpeicherortAendern) {
        m_map->AddFehler(kFeldZiel);
        return kFeldZiel;
    }
    // Choosing the place where the file already lies is no move. The path is emptied so that
    // Speichern leaves FILEPATH alone and the existence test below does not find the document
    // itself.
    if (NeuerDateipfad.isEmpty() || NeuerDateipfad == aktDateipfad) {
        NeuerDateipfad.clear();
        return {};
    }
    // Told before closing: after the dialog a missing file would take the row's changes back unseen.
    if (!QFileInfo(aktDateipfad).isFile()) {
        MeldungFehler(kFehlt.arg(aktDateipfad.isEmpty() ? d.Dateiname + d.Dateiendung : aktDateipfad));
        return kGemeldet;
    }
    // Another entry's link would lead nowhere after the move.
    if (DateiVerknuepft(ZuVerwendendeTransaktion(), aktDateipfad)) {
        MeldungFehler(kAnderweitig.arg(aktDateipfad));
        return kGemeldet;
    }
    // The folder has to exist before the file is moved there. It is created during the check, so
    // it can remain, empty, if the user then cancels.
    ferolt::os::makePrivateFolder(QFileInfo(NeuerDateipfad).absolutePath());
    // A hit counts as already reported, hence "-". The target is emptied because a path left in
    // NeuerDateipfad would be written to the row by Speichern.
    if (DateiImZielordnerVorhanden(NeuerDateipfad, NeuerDateipfad, true)) {
        NeuerDateipfad.clear();
        return kGemeldet;
    }
    (SpeicherortAendern ? tmpDateiVerschieben : tmpDateiUmbenennen) = true;
    // One of the two flags is set, and only after every test has passed; a set flag therefore
    // means that NeuerDateipfad holds an accepted target.
    return {};
}

// Posts the row and leaves the file where it is; DokumentDatensatzBearbeitenAnzeigen moves it
// after the dialog. It uses aktDateipfad and NeuerDateipfad, so DatensatzPruefung must have
// succeeded just before.
bool TFO_DokumentDatensatzNeuBearbeitenDM::Speichern()
{
    db::FbQuery &q = *m_row;
    if (!q.isEditing())
        q.edit();
    // Unticking the box sets the number back to -1, so this test alone keeps an abandoned choice
    // out of the row. Number and label are written together to stay a matching pair.
    if (GeaenderteKategorieNummer > 0 && GeaenderteKategorieNummer != q.field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger()) {
        q.field(QStringLiteral("CATEGORY_FOLDERNO")).setInteger(GeaenderteKategorieNummer);
        q.field(QStringLiteral("CATEGORY")).setString(GeaenderteKategorie);
    }
    if (!NeuerDateipfad.isEmpty()) {
        // The slash at the end makes the comparison stop at a folder boundary: with the root
        // /srv/dok, /srv/dok/K/a.pdf is stored as K/a.pdf, while /srv/dok2/a.pdf does not match
        // and is stored in full.
        const QString wurzel = QDir::cleanPath(dokumentenWurzel()) + QLatin1Char('/');
        q.field(QStringLiteral("FILEPATH"))
            .setString(ZuVerwendenderDokumentdatensatz.Verwiesen || !NeuerDateipfad.startsWith(wurzel) ? NeuerDateipfad
                                                                                                       : NeuerDateipfad.mid(wurzel.size()));
    }
    // The old path is right here, since the file has not moved yet and a move does not change its
    // content or hash. If the file is missing, the stored values stay.
    if (QFileInfo(aktDateipfad).isFile()) {
        q.field(QStringLiteral("FILEICONHANDLE")).setInteger(SystemIconIndexErmitteln(aktDateipfad));
        q.field(QStringLiteral("FILEHASH")).setString(DateiMD5Ermitteln(aktDateipfad));
    }
    return DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern des Dokumentes aufgetreten. [%s]"), true) == 0;
}

// Expects a data module whose row is open and already copied into the record, because labels, the
// category and the locks are taken from it while the controls are built.
TFO_DokumentDatensatzNeuBearbeiten01::TFO_DokumentDatensatzNeuBearbeiten01(TFO_DokumentDatensatzNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_binding(std::make_unique<ferolt::ui::FieldBinding>(&dm.IBOQueryDokumentDatensatz())),
      m_balloon(new ferolt::ui::BalloonHint(this))
{
    setObjectName(QStringLiteral("FO_DokumentDatensatzNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Dokumentdatensatz bearbeiten..."));
    ferolt::ui::EnterAsTab::install(this);
    auto *layout = new QVBoxLayout(this);
    const TDokumentdatensatz &d = m_dm.ZuVerwendenderDokumentdatensatz;

    auto *details = new QGroupBox(QStringLiteral("Details"), this);
    auto *f = new QFormLayout(details);
    LabelDokumentname = new QLabel(QStringLiteral("Dokumentname:"), details);
    cxDBTextEditDokumentname = new QLineEdit(details);
    cxDBTextEditDokumentname->setMaxLength(255);
    cxDBTextEditDokumentname->setToolTip(QStringLiteral("Bitte geben Sie den Namen des Dokumentes ein.\n\n"
                                                        "Ein Dateiname darf keines der Zeichen \\ / : * \" ? > < | enthalten."));
    f->addRow(LabelDokumentname, cxDBTextEditDokumentname);
    LabelDokumenttyp = new QLabel(d.Dateityp, details);
    LabelDokumenttyp->setToolTip(d.Dateityp);
    f->addRow(QStringLiteral("Dokumenttyp:"), LabelDokumenttyp);
    cxDBTextEditPfad = new QLineEdit(details);
    cxDBTextEditPfad->setReadOnly(true);
    cxDBTextEditPfad->setEnabled(false);
    f->addRow(QStringLiteral("Pfad:"), cxDBTextEditPfad);
    cxTextEditZugeordnetZu = new QLineEdit(m_dm.ZuVerwendendeReferenzBezeichnung_Anzeige, details);
    cxTextEditZugeordnetZu->setEnabled(false);
    f->addRow(QStringLiteral("zugeordnet zu:"), cxTextEditZugeordnetZu);
    cxDBImageComboBoxKategorie = new QComboBox(details);
    cxDBImageComboBoxKategorie->setEnabled(false);
    f->addRow(QStringLiteral("Kategorie:"), cxDBImageComboBoxKategorie);
    layout->addWidget(details);

    auto *ort = new QGroupBox(QStringLiteral("Speicherort"), this);
    auto *o = new QVBoxLayout(ort);
    cxCheckBoxSpeicherortAendern = new QCheckBox(QStringLiteral("Speicherort ändern"), ort);
    o->addWidget(cxCheckBoxSpeicherortAendern);
    o->addWidget(new QLabel(QStringLiteral("Kategorie:"), ort));
    cxImageComboBoxGeaenderteKategorie = new QComboBox(ort);
    cxImageComboBoxGeaenderteKategorie->setToolTip(QStringLiteral("Wählen Sie hier die Kategorie, in die das Dokument verschoben werden soll."));
    cxImageComboBoxGeaenderteKategorie->setEnabled(false);
    o->addWidget(cxImageComboBoxGeaenderteKategorie);
    o->addWidget(new QLabel(QStringLiteral("ggf. Unterordner innerhalb der Kategorie\n(auswählbar erst nach der Zuordnung und Kategorieauswahl):"), ort));
    auto *u = new QHBoxLayout;
    cxButtonEditGeaenderterKategorieUnterordner = new QLineEdit(ort);
    cxButtonEditGeaenderterKategorieUnterordner->setReadOnly(true);
    ButtonUnterordner = new QPushButton(QStringLiteral("..."), ort);
    u->addWidget(cxButtonEditGeaenderterKategorieUnterordner);
    u->addWidget(ButtonUnterordner);
    o->addLayout(u);
    layout->addWidget(ort);

    auto *anm = new QGroupBox(QStringLiteral("Anmerkungen"), this);
    auto *a = new QVBoxLayout(anm);
    cxDBMemoAnmerkungen = new QPlainTextEdit(anm);
    a->addWidget(cxDBMemoAnmerkungen);
    layout->addWidget(anm);
    // Kept as a heap copy because the header only declares the type; the destructor deletes it.
    m_buttons = new ferolt::ui::SaveCancelRow(ferolt::ui::addSaveCancelRow(this, layout, 3));

    m_binding->bindLineEdit(cxDBTextEditDokumentname, QStringLiteral("FILENAME"));
    m_binding->bindLineEdit(cxDBTextEditPfad, QStringLiteral("FILEPATH"));
    m_binding->bindMemo(cxDBMemoAnmerkungen, QStringLiteral("NOTES"));
    // The controls are filled before the change signal is connected, so that this first filling
    // does not mark the row as changed.
    m_binding->refresh();
    connect(m_binding.get(), &ferolt::ui::FieldBinding::changed, this, [this] {
        if (!m_dm.SchreibschutzAktiv)
            m_dm.DatenWurdenGeaendert = true;
    });
    m_dm.SteuerElementZuordnung().Add(cxDBTextEditDokumentname, kFeldName);
    m_dm.SteuerElementZuordnung().Add(cxImageComboBoxGeaenderteKategorie, kFeldZiel);

    // Shows the stored category and stays disabled; a new one is chosen in the second list, which
    // is filled when the box is ticked.
    kategorienFuellen(cxDBImageComboBoxKategorie, d.KategorieOrdnernummer);
    unterordnerFreigeben(false);
    const bool aenderbar = !d.Verwiesen;
    cxCheckBoxSpeicherortAendern->setEnabled(aenderbar);
    cxDBTextEditDokumentname->setEnabled(aenderbar);
    LabelDokumentname->setEnabled(aenderbar);
    if (!aenderbar) {
        cxCheckBoxSpeicherortAendern->setText(kVerknuepft);
        LabelDokumentname->setText(LabelDokumentname->text() + QLatin1Char(' ') + kVerknuepft);
    }
    // Comes after all controls have been created, so that it reaches each of them; the cancel
    // button is exempt, or the window could not be left by it.
    if (m_dm.SchreibschutzAktiv)
        editors::makeInputsReadOnly(this, {m_buttons->cancelButton});

    connect(cxCheckBoxSpeicherortAendern, &QCheckBox::clicked, this, &TFO_DokumentDatensatzNeuBearbeiten01::cxCheckBoxSpeicherortAendernClick);
    connect(cxImageComboBoxGeaenderteKategorie, &QComboBox::activated, this,
            &TFO_DokumentDatensatzNeuBearbeiten01::cxImageComboBoxGeaenderteKategoriePropertiesEditValueChanged);
    connect(ButtonUnterordner, &QPushButton::clicked, this,
            &TFO_DokumentDatensatzNeuBearbeiten01::cxButtonEditGeaenderterKategorieUnterordnerPropertiesButtonClick);
    if (aenderbar && !m_dm.SchreibschutzAktiv)
        cxDBTextEditDokumentname->setFocus();
}

TFO_DokumentDatensatzNeuBearbeiten01::~TFO_DokumentDatensatzNeuBearbeiten01() { delete m_buttons; }

QAction *TFO_DokumentDatensatzNeuBearbeiten01::speichernAction() const { return m_buttons->saveAction; }
QAction *TFO_DokumentDatensatzNeuBearbeiten01::abbrechenAction() const { return m_buttons->cancelAction; }

void TFO_DokumentDatensatzNeuBearbeiten01::kategorienFuellen(QComboBox *liste, int auswahl)
{
    DokumentKategorienInListeFuellen(liste, m_dm.ZuVerwendendeTransaktion(), m_dm.DokumentArt, auswahl);
}

// The sub-folder belongs to one category, so every call empties it in the field and in the data
// module, also when the choice is being enabled.
void TFO_DokumentDatensatzNeuBearbeiten01::unterordnerFreigeben(bool an)
{
    cxButtonEditGeaenderterKategorieUnterordner->clear();
    m_dm.GeaenderterKategorieUnterordner.clear();
    cxButtonEditGeaenderterKategorieUnterordner->setEnabled(an);
    ButtonUnterordner->setVisible(an);
    ButtonUnterordner->setEnabled(an);
}

void TFO_DokumentDatensatzNeuBearbeiten01::cxCheckBoxSpeicherortAendernClick()
{
    m_dm.SpeicherortAendern = cxCheckBoxSpeicherortAendern->isChecked();
    cxImageComboBoxGeaenderteKategorie->setEnabled(m_dm.SpeicherortAendern);
    if (m_dm.SpeicherortAendern) {
        // Starts without a chosen category. GeaenderteKategorieNummer is still -1 at this point,
        // so the user has to pick one before saving.
        kategorienFuellen(cxImageComboBoxGeaenderteKategorie, 0);
    } else {
        cxImageComboBoxGeaenderteKategorie->clear();
        m_dm.GeaenderteKategorieNummer = -1;
    }
    unterordnerFreigeben(false);
}

void TFO_DokumentDatensatzNeuBearbeiten01::cxImageComboBoxGeaenderteKategoriePropertiesEditValueChanged()
{
    QComboBox *liste = cxImageComboBoxGeaenderteKategorie;
    if (liste->currentIndex() < 0)
        return;
    // Locked and emptied before the new choice is evaluated; if that yields no category, the
    // sub-folder of the previous one cannot stay behind.
    unterordnerFreigeben(false);
    int wert = DokumentKategorieAuswahlAuswerten(liste, m_dm.ZuVerwendendeTransaktion(), m_dm.DokumentArt);
    if (wert > 0) {
        m_dm.GeaenderteKategorieNummer = wert;
        const QString t = liste->currentText();
        // Removes the number in front of the label: for "(3) Fotos (alt)" the first bracket closes
        // at index 2, and the rest from index 3, trimmed, is "Fotos (alt)". Without a bracket
        // indexOf gives -1 and the whole text is kept.
        m_dm.GeaenderteKategorie = t.mid(t.indexOf(QLatin1Char(')')) + 1).trimmed();
        unterordnerFreigeben(true);
    } else {
        m_dm.GeaenderteKategorieNummer = -1;
    }
}

void TFO_DokumentDatensatzNeuBearbeiten01::cxButtonEditGeaenderterKategorieUnterordnerPropertiesButtonClick()
{
    if (m_dm.GeaenderteKategorieNummer < 1)
        return;
    QString unter;
    // The owner's short label is passed along with the category to determine the folder. If the
    // selection is not confirmed, the earlier sub-folder remains.
    if (KategorieUnterordnerAuswaehlen(m_dm.DokumentArt, m_dm.GeaenderteKategorieNummer, m_dm.ZuVerwendenderDokumentdatensatz.ReferenzBezeichnung,
                                       unter, this)) {
        m_dm.GeaenderterKategorieUnterordner = unter;
        cxButtonEditGeaenderterKategorieUnterordner->setText(unter);
    }
}

bool TFO_DokumentDatensatzNeuBearbeiten01::EingabePruefen()
{
    // The check reads the row's fields and not the controls, so text still waiting in a control
    // must be handed over first.
    m_binding->commitPending();
    const QString feld = m_dm.DatensatzPruefung();
    if (feld.isEmpty()) {
        m_dm.SteuerElementZuordnung().FarbenDerSteuerelementeZuruecksetzen();
        return true;
    }
    // A fault already told in a message box gets no balloon as well; the dialog stays open in both
    // cases.
    if (feld != kGemeldet)
        showValidationErrors(m_dm.SteuerElementZuordnung(), *m_balloon, feld);
    return false;
}

void TFO_DokumentDatensatzNeuBearbeiten01::done(int result)
{
    m_balloon->hideBalloon();
    // A write-protected row cannot be saved, so accepting is ignored and the window closes by
    // cancelling alone.
    if (m_dm.SchreibschutzAktiv && result == QDialog::Accepted)
        return;
    // Has to precede the next statement: handing over pending text can set DatenWurdenGeaendert,
    // which is read there.
    m_binding->commitPending();
    // The callback posts only after a successful check, because && stops at the first false. A
    // negative decision keeps the dialog open with the input intact.
    const int ende = editors::closingDecision(result, m_dm.DatenWurdenGeaendert && !m_dm.SchreibschutzAktiv,
                                                      [this] { return EingabePruefen() && m_dm.Speichern(); });
    if (ende < 0)
        return;
    FeroltForm::done(ende);
}

void TFO_DokumentDatensatzNeuBearbeiten01::keyPressEvent(QKeyEvent *event)
{
    m_balloon->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

int DokumentDatensatzBearbeitenAnzeigen(db::FbTransaction *Transaktion, TDokumentArt DokumentArt, int ID)
{
    if (!ferolt::products::lookupEditRight(QStringLiteral("xDokumentenverwaltung_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    const QString tabelle = DokumententabelleZuDokumentArtErmitteln(DokumentArt);
    if (tabelle.isEmpty())
        return -2;
    HourglassCursor sanduhr;
    // The order of these locals matters: lock and savepoint work with transactions of the data
    // module and, being declared later, are destroyed before it.
    TFO_DokumentDatensatzNeuBearbeitenDM dm(Transaktion, DokumentArt);
    db::RecordLockScope sperre;
    // If the row is held elsewhere, the callback switches the editor to viewing; when the user
    // declines that, the call ends with 0.
    if (!editors::openUnderLock(dm.ZuVerwendendeTransaktion(), tabelle, ID, sperre, [&] { dm.SchreibschutzAktiv = true; },
                                editors::Unanswered::Refuses))
        return 0;
    db::SavepointScope savepoint(dm.AufruferTransaktion(), QStringLiteral("DokumentDatensatzBearbeiten"));
    db::FbQuery &q = dm.IBOQueryDokumentDatensatz();
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    if (q.isEmpty())
        return -2;
    if (!dm.SchreibschutzAktiv)
        q.edit();
    dm.DatensatzUebernehmen(ID);
    int r;
    {
        // The inner block destroys the window, whose binding refers to the query, before that
        // query is cancelled or closed below.
        TFO_DokumentDatensatzNeuBearbeiten01 w(dm);
        sanduhr.ende();
        r = w.exec();
    }
    // Viewing a write-protected row ends here too, as its window cannot be accepted; -2 then
    // simply means that nothing was saved.
    if (r != QDialog::Accepted) {
        if (q.isEditing())
            q.cancel();
        savepoint.undo();
        q.close();
        return -2;
    }
    // The row is posted; now the file follows it, and a failure takes the row back.
    bool ok = true;
    // Copied, because the rollback handler below may run after the data module is gone.
    const QString alt = dm.aktDateipfad, neu = dm.NeuerDateipfad;
    if (dm.tmpDateiVerschieben || dm.tmpDateiUmbenennen)
        ok = dateiBewegen(alt, neu);
    q.close();
    if (!ok) {
        // With a caller's transaction the savepoint removes the posted row; with the editor's own,
        // the function returns before the commit.
        savepoint.undo();
        return -3;
    }
    const bool bewegt = dm.tmpDateiVerschieben || dm.tmpDateiUmbenennen;
    if (db::FbTransaction *aufrufer = dm.AufruferTransaktion()) {
        savepoint.keep();
        // The caller can still roll back long after this function has returned. The row would then
        // name the old path again, so the handler moves the file back from neu to alt.
        if (bewegt)
            aufrufer->beimRollback([alt, neu] { dateiBewegen(neu, alt); });
        return ID;
    }
    try {
        // Nobody else commits the editor's own transaction. If it fails, the file is already at
        // its new place and is returned at once, so that it matches the old row.
        dm.ZuVerwendendeTransaktion()->commit();
    } catch (const FeroltException &e) {
        if (bewegt)
            dateiBewegen(neu, alt);
        MeldungFehler(e.message());
        return -3;
    }
    return ID;
}
