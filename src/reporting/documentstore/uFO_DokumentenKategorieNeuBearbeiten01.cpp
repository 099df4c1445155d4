/*
 * Creates and edits one category of stored documents, and fills and reads the pick list such a
 * category is chosen from. The two dialog functions check the user's right, set up the data module
 * and pass it with a window factory to the shared row runner. The window binds its controls to the
 * module's row; saving goes through check() and, for a new row, NeuenDatensatzPosten(), which
 * settles the folder number. Name check, numbering and default flag are looked up per document
 * kind, so TempDokumentenKategorieArt must be set before a row is checked or posted.
 */
#include "uFO_DokumentenKategorieNeuBearbeiten01.h"

#include "uUN_Dokumentenverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Fehlerprotokoll.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowListWindow.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "03_Kleinstammdaten/uUN_DokumentKategorien.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include <algorithm>

namespace {

const ferolt::products::LookupRowKind DokumentenKategorien{
    QStringLiteral("SUP_DOCUMENT_CATEGORIES"), QStringLiteral("SUP_DOCUMENT_CAT_PRIMARYKEY"), QStringLiteral("DokumentenKategorieNeu"),
    QStringLiteral("DokumentenKategorieBearbeiten"), QStringLiteral("Fehler beim Speichern der Kategorie aufgetreten. [%s]"),
    ksdaPreislistenAktualisieren, false};

// check() reports a bad name under this key and the window registers its name field under it; the
// two must stay the same string for the error to find its control.
const QString kFeldKategorie = QStringLiteral("SUP_DOCUMENT_CATEGORIES.CATEGORY");
// Must match the key's name in the database, since only a violation of this key makes
// NeuenDatensatzPosten() try another number.
const QString kOrdnerSchluessel = QStringLiteral("UNQ_SUP_DOCUMENT_CAT_FOLDER");

} // namespace

TFO_DokumentenKategorieNeuBearbeitenDM::TFO_DokumentenKategorieNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LookupRowModule(DokumentenKategorien, Transaktion)
{
}

// Returns the name of the field at fault, or an empty string when the row may be saved. The name
// is trimmed for the test only; the row keeps what was typed.
QString TFO_DokumentenKategorieNeuBearbeitenDM::check()
{
    const QString name = row().field(QStringLiteral("CATEGORY")).asString().trimmed();
    // An empty name is rejected without a query. The row's own ID goes along with the name and the
    // kind into the uniqueness test.
    if (name.isEmpty() || !IstDokumentenKategorieEindeutig(transaction(), name, rowId(), int(TempDokumentenKategorieArt))) {
        SteuerElementZuordnung().AddFehler(kFeldKategorie);
        return QStringLiteral("CATEGORY");
    }
    return {};
}

// A row that is not being inserted returns true untouched, so an existing category keeps its
// folder number here.
bool TFO_DokumentenKategorieNeuBearbeitenDM::NeuenDatensatzPosten()
{
    db::FbQuery &q = row();
    if (q.state() != db::DataSetState::Insert)
        return true;
    // The snapshot does not see a number another workstation committed meanwhile: after a clash
    // the next one above the tried number.
    int n = NaechsteKategorieOrdnernummerErmitteln(transaction(), TempDokumentenKategorieArt);
    for (int versuch = 1; versuch <= 3; ++versuch) {
        q.field(QStringLiteral("CATEGORY_FOLDERNO")).setInteger(n);
        try {
            // Ends with the try block, so the post() in the handler below runs without the pause
            // and its failure is logged as usual.
            ExceptionLogPause pause; // a clash is expected
            q.post();
            return true;
        } catch (const db::FbError &e) {
            // Another error, or a clash on the third try, goes to post() with the last tried
            // number still in the row.
            if (!e.isUniqueViolation(kOrdnerSchluessel) || versuch == 3) {
                // The retrying post reports the failure with the dialog's message.
                return post();
            }
        }
        // If 7 clashed and the query still answers 7, max(8, 7) gives 8; if it answers 10 by now,
        // 10 is taken.
        n = std::max(n + 1, NaechsteKategorieOrdnernummerErmitteln(transaction(), TempDokumentenKategorieArt));
    }
    return post();
}

TFO_DokumentenKategorieNeuBearbeiten01::TFO_DokumentenKategorieNeuBearbeiten01(TFO_DokumentenKategorieNeuBearbeitenDM &dm, QWidget *parent)
    : LookupRowWindow(dm, parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_DokumentenKategorieNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Dokumentenkategorien"));
    auto *eingabe = new QGroupBox(QStringLiteral("Eingabe"), this);
    auto *l = new QVBoxLayout(eingabe);
    l->addWidget(new QLabel(QStringLiteral("Bezeichnung der Kategorie"), eingabe));
    cxDBTextEditBezeichnung = new QLineEdit(eingabe);
    cxDBTextEditBezeichnung->setMaxLength(100);
    cxDBTextEditBezeichnung->setToolTip(QStringLiteral("Bitte geben Sie den Namen der Dokumentenkategorie in dieses Feld ein.\n\n"
                                                       "Jede Kategorie darf es nur einmal geben."));
    l->addWidget(cxDBTextEditBezeichnung);
    LabelOrdnernummer = new QLabel(eingabe);
    l->addWidget(LabelOrdnernummer);
    auto *boxen = new QHBoxLayout;
    cxDBCheckBox1 = new QCheckBox(QStringLiteral("Aktiv"), eingabe);
    cxDBCheckBox2 = new QCheckBox(QStringLiteral("Als Standard festlegen"), eingabe);
    boxen->addWidget(cxDBCheckBox1);
    boxen->addWidget(cxDBCheckBox2);
    boxen->addStretch();
    l->addLayout(boxen);
    contentLayout()->addWidget(eingabe);

    binding().bindLineEdit(cxDBTextEditBezeichnung, QStringLiteral("CATEGORY"));
    binding().bindCheckBox(cxDBCheckBox1, QStringLiteral("ISACTIVE"));
    binding().bindCheckBox(cxDBCheckBox2, QStringLiteral("DEFAULT_CATEGORY"));
    binding().refresh();
    m_dm.SteuerElementZuordnung().Add(cxDBTextEditBezeichnung, kFeldKategorie);
    // Connected after refresh(), so filling the controls from the row cannot raise the question
    // about a new default.
    connect(&binding(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == QLatin1String("DEFAULT_CATEGORY"))
            cxDBCheckBox2PropertiesEditValueChanged();
    });
    ordnernummerZeigen();
    cxDBTextEditBezeichnung->setFocus();
}

void TFO_DokumentenKategorieNeuBearbeiten01::ordnernummerZeigen()
{
    LabelOrdnernummer->setText(QStringLiteral("Ordnernummer: ")
                               + KategorieOrdnernummerFormatieren(m_dm.row().field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger()));
}

// Hands the two queries over as callbacks, so confirmNewDefault() decides whether they run. They
// capture locals by reference and must not be kept beyond this call.
void TFO_DokumentenKategorieNeuBearbeiten01::cxDBCheckBox2PropertiesEditValueChanged()
{
    const int art = int(m_dm.TempDokumentenKategorieArt);
    ferolt::products::confirmNewDefault(
        *this, QStringLiteral("DEFAULT_CATEGORY"),
        QStringLiteral("Es gibt bereits eine andere Standardkategorie.%1Möchten Sie diese Kategorie wirklich als neuen "
                       "Standard setzen?")
            .arg(QStringLiteral("\n\n")),
        [&] { return AndereStandardDokumentenKategorieVorhanden(m_dm.transaction(), m_dm.rowId(), art); },
        [&] { return AndereStandardDokumentenKategorienZuruecksetzen(m_dm.transaction(), m_dm.rowId(), art); });
}

bool TFO_DokumentenKategorieNeuBearbeiten01::afterCheck()
{
    // The label is set again even after a failed post, because the attempts may have raised the
    // number in the row.
    const bool ok = m_dm.NeuenDatensatzPosten();
    ordnernummerZeigen();
    return ok;
}

int DokumentenKategorieNeuAnzeigen(db::FbTransaction *Transaktion, TDokumentArt DokumentArt)
{
    if (!ferolt::products::lookupEditRight(QStringLiteral("xKleintammdaten_Neu"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    // The window holds a reference to this module, which therefore has to outlive it.
    TFO_DokumentenKategorieNeuBearbeitenDM dm(Transaktion);
    dm.TempDokumentenKategorieArt = DokumentArt;
    return ferolt::products::runLookupRowNew(
        dm,
        [&](db::FbQuery &q) {
            // Flags use -1 for yes and 0 for no: a new category starts active, not as default and
            // not as a system row.
            q.field(QStringLiteral("ISACTIVE")).setInteger(-1);
            q.field(QStringLiteral("CATEGORY_TYPE")).setInteger(int(DokumentArt));
            // A provisional number for display; NeuenDatensatzPosten() determines it anew when
            // saving.
            q.field(QStringLiteral("CATEGORY_FOLDERNO")).setInteger(NaechsteKategorieOrdnernummerErmitteln(dm.transaction(), DokumentArt));
            q.field(QStringLiteral("DEFAULT_CATEGORY")).setInteger(0);
            q.field(QStringLiteral("IS_SYSTEM")).setInteger(0);
        },
        [&] { return std::make_unique<TFO_DokumentenKategorieNeuBearbeiten01>(dm); });
}

int DokumentenKategorieBearbeitenAnzeigen(db::FbTransaction *Transaktion, int ID)
{
    // As the other small-master-data editors: editing needs its right.
    if (!ferolt::products::lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_DokumentenKategorieNeuBearbeitenDM dm(Transaktion);
    return ferolt::products::runLookupRowEdit(dm, ID, [&] {
        // Read inside the factory because the row's own kind is needed, and the row is not loaded
        // before the runner has been called.
        dm.TempDokumentenKategorieArt = TDokumentArt(dm.row().field(QStringLiteral("CATEGORY_TYPE")).asInteger());
        return std::make_unique<TFO_DokumentenKategorieNeuBearbeiten01>(dm);
    });
}

// Group 28 gives 28 - 25 = kind 3, group 43 gives dkaBriefe, and group 40 matches nothing and
// gives dkaAlle.
TDokumentArt DokumentArtZuKleinstammdatenGruppe(int Gruppe)
{
    // The menu's groups 26 to 36 are the kinds 1 to 11; the later kinds came with later groups.
    if (Gruppe >= 26 && Gruppe <= 36)
        return TDokumentArt(Gruppe - 25);
    switch (Gruppe) {
    case 43:
        return dkaBriefe;
    case 45:
        return dkaBetriebsintern;
    case 53:
        return dkaBestellungen;
    case 57:
        return dkaPreisanfragen;
    default:
        return dkaAlle;
    }
}

void DokumentKategorienInListeFuellen(QComboBox *liste, db::FbTransaction *t, TDokumentArt art, int auswahl)
{
    ferolt::lookups::TDokumentKategorien k;
    k.DokumentKategorienListeAktualisieren(t, art);
    // Clearing and refilling would otherwise signal index changes to whoever listens to the list.
    const QSignalBlocker stumm(liste);
    liste->clear();
    for (const ferolt::lookups::TDokumentKategorieDaten &e : k.DokumentKategorienListe())
        liste->addItem(e.dkOrdnernummer > 0 ? QStringLiteral("(%1) %2").arg(KategorieOrdnernummerFormatieren(e.dkOrdnernummer), e.dkBezeichnung)
                                            : e.dkBezeichnung,
                       e.dkOrdnernummer);
    // findData() returns -1 for an unknown number, which becomes index 0, the first entry.
    liste->setCurrentIndex(std::max(0, liste->findData(auswahl)));
}

// Special entries carry negative values: -2 is the separator, -1 asks for a new category. Both
// rebuild the list at the end; an ordinary entry returns its number at once and leaves the list
// alone.
int DokumentKategorieAuswahlAuswerten(QComboBox *liste, db::FbTransaction *t, TDokumentArt art)
{
    int wert = liste->currentData().toInt();
    if (wert == -2) {
        wert = 0;
    } else if (wert == -1) {
        const int id = DokumentenKategorieNeuAnzeigen(t, art);
        wert = 0;
        // A missing right (-1) and a cancelled dialog (-2) both leave wert at 0.
        if (id > 0) {
            // The number is read back from the saved row, since saving may have taken a higher one
            // than was first proposed.
            db::FbQuery c(companycontext::require(t).connection, t);
            c.sql() << QStringLiteral("select CATEGORY_FOLDERNO from SUP_DOCUMENT_CATEGORIES where ID = :ID");
            c.param(QStringLiteral("ID")).setInteger(id);
            c.open();
            wert = c.isEmpty() ? 0 : c.field(QStringLiteral("CATEGORY_FOLDERNO")).asInteger();
        }
    } else {
        return std::max(0, wert);
    }
    DokumentKategorienInListeFuellen(liste, t, art, wert);
    // Read from the list rather than from wert, so the result matches the entry now shown even if
    // the new category is not in the list.
    return std::max(0, liste->currentData().toInt());
}
