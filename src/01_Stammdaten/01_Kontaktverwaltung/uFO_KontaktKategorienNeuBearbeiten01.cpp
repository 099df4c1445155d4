/*
 * Creates a contact category or edits an existing one in a modal window and returns its ID, or
 * zero or a negative code when nothing was saved. The two entry functions at the end put the query
 * on a row, the window binds its controls to that row, and the data module checks and posts it.
 * All of them work on the one live query, and DatenWurdenGeaendert carries the news of a field
 * change to the closing logic. The entry functions must set TempKontaktTyp before the window is
 * built, because the title, the duplicate check and the default check depend on it.
 */
#include "uFO_KontaktKategorienNeuBearbeiten01.h"

#include "EditorSupport.h"
#include "PickerWindowParts.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/FieldBinding.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolBar>
#include <QVBoxLayout>

namespace ferolt::contacts {

TFO_KontaktKategorienNeuBearbeitenDM::TFO_KontaktKategorienNeuBearbeitenDM(db::FbTransaction *Transaktion, QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("FO_KontaktKategorienNeuBearbeitenDM"));
    m_transaktion = makeEditorTransaction(Transaktion);
    m_query = std::make_unique<db::FbQuery>(&editorMainModule().IB_ConnectionMain, m_transaktion->get());
    m_query->sql() << QStringLiteral("select *") << QStringLiteral("from SUP_CONTACT_CATEGORIES") << QStringLiteral("where (ID = :ID);");
    m_query->setLive(true);
    // KontaktKategorieNeu() never sets ID itself; this link names the generator that supplies it.
    m_query->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("SUP_CONT_CAT_PRIMARYKEY"));
    // Field changes made by code count here as well, not only those typed by the user.
    connect(m_query.get(), &db::DataSet::fieldChanged, this, [this] { DatenWurdenGeaendert = true; });
}

// The query works on the transaction that m_transaktion holds, so it goes first, while that
// transaction still exists.
TFO_KontaktKategorienNeuBearbeitenDM::~TFO_KontaktKategorienNeuBearbeitenDM() { m_query.reset(); }

db::FbTransaction *TFO_KontaktKategorienNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaktion->get(); }

// Puts the row into edit mode first, because the audit stamp writes to it. Only the label of
// language 1 is checked; the other languages may stay empty. A label of blanks, say "   ", trims
// to nothing and fails at once, without the database lookup for duplicates. The row's own ID goes
// along with that lookup, since only another category's label counts as a duplicate.
QString TFO_KontaktKategorienNeuBearbeitenDM::DatensatzPruefung()
{
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &q = *m_query;
    if (!q.isEditing())
        q.edit();
    companycontext::stampAudit(q, false);
    const QString label = q.field(QStringLiteral("LABEL_L01")).asString();
    if (label.trimmed().isEmpty()
        || !IstKontaktKategorieEindeutig(ZuVerwendendeTransaktion(), q.field(QStringLiteral("ID")).asInteger(), label, 1, TempKontaktTyp)) {
        SteuerElementZuordnung.AddFehler(QStringLiteral("SUP_CONTACT_CATEGORIES.LABEL_L01"));
        return QStringLiteral("LABEL_L01");
    }
    return {};
}

bool TFO_KontaktKategorienNeuBearbeitenDM::EingabenUebernehmen()
{
    // The check comes first, so an invalid row is never posted; a result of 0 from the posting
    // routine means success.
    return DatensatzPruefung().isEmpty() && DatensatzPostenMitWiederholung(m_query.get(), kategoriemeldungen::Speichern, true) == 0;
}

// The flag is stored as -1 for on and 0 for off. With the flag at 0, or with no other default of
// this type, nothing happens. Otherwise the new default stands only if the user agrees and the
// others could be reset; a "no" or a failed reset puts this row back to 0, so the old default is
// not joined by a second one.
void TFO_KontaktKategorienNeuBearbeitenDM::StandardGesetzt()
{
    db::FbQuery &q = *m_query;
    const int id = q.field(QStringLiteral("ID")).asInteger();
    if (q.field(QStringLiteral("DEFAULT_CATEGORY")).asInteger() != -1
        || !AndereStandardKontaktKategorieVorhanden(ZuVerwendendeTransaktion(), id, TempKontaktTyp))
        return;
    QString frage = kategoriemeldungen::AndererStandard;
    frage.replace(QStringLiteral("%s"), QStringLiteral("\r\n\r\n"));
    if (FrageJaNein(frage) != ferolt::ui::ButtonYes
        || !AndereStandardKontaktKategorienZuruecksetzen(ZuVerwendendeTransaktion(), id, TempKontaktTyp))
        q.field(QStringLiteral("DEFAULT_CATEGORY")).setInteger(0);
}

TFO_KontaktKategorienNeuBearbeiten01::TFO_KontaktKategorienNeuBearbeiten01(TFO_KontaktKategorienNeuBearbeitenDM &dm,
                                                                           QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_KontaktKategorienNeuBearbeiten01"));
    // Type 1 gives the customer title, 4 the general one, and any other value, such as 2, the
    // neutral one.
    setWindowTitle(dm.TempKontaktTyp == 1   ? QStringLiteral("Kundenkategorien")
                   // Spelled right (the old text read "Allgemeine Konaktkategorien").
                   : dm.TempKontaktTyp == 4 ? QStringLiteral("Allgemeine Kontaktkategorien")
                                            : QStringLiteral("Kontaktkategorien"));
    setProperty("HelpContext", 100);
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Eingabe"), this);
    auto *g = new QVBoxLayout(gruppe);
    m_toolBar = ferolt::ui::BeschriftungMitSprachLeiste(g, gruppe, QStringLiteral("Bezeichnung der Kategorie auf..."));
    m_bezeichnung = new QLineEdit(gruppe);
    m_bezeichnung->setToolTip(kategoriemeldungen::Hinweis);
    g->addWidget(m_bezeichnung);
    m_standard = new QCheckBox(QStringLiteral("als Standard festlegen"), gruppe);
    g->addWidget(m_standard);
    layout->addWidget(gruppe);
    // "Abbrechen" closes without the question of the close box.
    ferolt::ui::addSaveCancelRow(this, layout, editors::ResultAbort);
    m_balloon = new ferolt::ui::BalloonHint(this);
    BalloonHintFehlerEinrichten(*m_balloon);

    m_bindung = std::make_unique<ferolt::ui::FieldBinding>(&dm.IBOQueryKategorien());
    m_bindung->bindLineEdit(m_bezeichnung, QStringLiteral("LABEL_L01"));
    m_bindung->bindCheckBox(m_standard, QStringLiteral("DEFAULT_CATEGORY"));
    connect(m_bindung.get(), &ferolt::ui::FieldBinding::changed, this, [this](const QString &feld) {
        if (feld == QLatin1String("DEFAULT_CATEGORY")) {
            // The label typed so far reaches the row before the row is shown again.
            m_bindung->commitPending();
            m_dm.StandardGesetzt();
            // StandardGesetzt() may have put the flag back to 0, which the check box has to show.
            m_bindung->refresh();
        }
    });
    m_sprachen = new ferolt::ui::TSprachauswahlToolBar(
        m_toolBar, [this](QAbstractButton *b, int sprache) { SpracheWechseln(b, sprache); }, this);
    // DatensatzPruefung() reports its fault under exactly this key, and the key leads to the
    // control to be marked. Both strings must stay the same.
    dm.SteuerElementZuordnung.Add(m_bezeichnung, QStringLiteral("SUP_CONTACT_CATEGORIES.LABEL_L01"));
    m_bezeichnung->setFocus();
}

TFO_KontaktKategorienNeuBearbeiten01::~TFO_KontaktKategorienNeuBearbeiten01() = default;

void TFO_KontaktKategorienNeuBearbeiten01::SpracheWechseln(QAbstractButton *Button, int Sprache)
{
    if (!Button)
        return;
    // What was typed belongs to the language shown until now, so it must reach the row before the
    // edit field is tied to another column.
    m_bindung->commitPending();
    db::FbQuery &q = m_dm.IBOQueryKategorien();
    // The row is posted at each language change and put back into edit mode only when that
    // succeeded.
    if (q.isEditing() && DatensatzPostenMitWiederholung(&q, kategoriemeldungen::SpracheSpeichern, true) == 0)
        q.edit();
    // The number is padded to two digits: language 3 gives LABEL_L03.
    m_bindung->rebind(m_bezeichnung, QStringLiteral("LABEL_L%1").arg(Sprache, 2, 10, QLatin1Char('0')));
    // The flags take no focus: what is typed next is the name in the chosen language.
    m_bezeichnung->setFocus();
    m_bezeichnung->selectAll();
}

bool TFO_KontaktKategorienNeuBearbeiten01::EingabenPruefen()
{
    m_bindung->commitPending();
    if (m_dm.DatensatzPruefung().isEmpty())
        return true;
    // The only label that can fail is that of language 1, so that language is brought back before
    // the balloon points at the field.
    if (m_dm.SteuerElementZuordnung.FehlerAnzahl() > 0)
        m_sprachen->SpracheAktivieren(1);
    showValidationErrors(m_dm.SteuerElementZuordnung, *m_balloon, QStringLiteral("SUP_CONTACT_CATEGORIES.LABEL_L01"));
    return false;
}

// Pending input is committed before the decision, so that text typed last still counts as a
// change. The save callback shows faults through EingabenPruefen() and only then posts. A negative
// decision leaves the window open.
void TFO_KontaktKategorienNeuBearbeiten01::done(int result)
{
    m_balloon->hideBalloon();
    m_bindung->commitPending();
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] {
        return EingabenPruefen() && m_dm.EingabenUebernehmen();
    });
    if (entscheidung >= 0)
        FeroltForm::done(entscheidung);
}

namespace {

int kategorieZeigen(TFO_KontaktKategorienNeuBearbeitenDM &dm, db::SavepointScope &savepoint)
{
    // Filling a new row has already changed fields; from here on only what happens in the window
    // counts.
    dm.DatenWurdenGeaendert = false;
    TFO_KontaktKategorienNeuBearbeiten01 fenster(dm, QApplication::activeWindow());
    db::FbQuery &q = dm.IBOQueryKategorien();
    if (!editorAusfuehren(fenster, q, dm.Transaktion(), savepoint, false))
        return -2;
    if (TGlobal *g = Global(); g && g->glKleinstammdaten)
        g->glKleinstammdaten->AenderungRegistrieren(ksdaKontaktkategorienAktualisieren);
    return q.field(QStringLiteral("ID")).asInteger();
}

} // namespace

// The right is checked before a transaction or savepoint is made. Without a rights service the
// answer is the same as for a missing right: a message and -1.
int KontaktKategorieNeu(db::FbTransaction *Transaktion, std::uint8_t KontaktTyp, const QString &Bezeichnung)
{
    const auto &recht = gridAktionsDienste().rechtErteilt;
    if (!recht || !recht(QStringLiteral("xKleintammdaten_Neu"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_KontaktKategorienNeuBearbeitenDM dm(Transaktion);
    db::SavepointScope savepoint(Transaktion, QStringLiteral("KontaktKategorienNeu"));
    db::FbQuery &q = dm.IBOQueryKategorien();
    q.param(QStringLiteral("ID")).setInteger(-10000);
    q.open();
    q.append();
    dm.TempKontaktTyp = KontaktTyp;
    dm.priv_UebergebeneBezeichnungDerNeuenKategorie = Bezeichnung;
    companycontext::stampAudit(q, true);
    // A blank name leaves the label unset, and the check then insists on one before saving.
    if (!Bezeichnung.trimmed().isEmpty())
        q.field(QStringLiteral("LABEL_L01")).setString(Bezeichnung);
    q.field(QStringLiteral("DEFAULT_CATEGORY")).setInteger(0);
    q.field(QStringLiteral("CONTACTTYPE")).setInteger(KontaktTyp);
    return kategorieZeigen(dm, savepoint);
}

// The lock is taken before the row is read, and any outcome but Held ends with 0. Since sperre is
// declared before the savepoint, it is released after it. A row that no longer exists gives -2,
// the same as cancelling.
int KontaktKategorieBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID)
{
    TFO_KontaktKategorienNeuBearbeitenDM dm(Transaktion);
    db::RecordLockScope sperre;
    if (editors::lockForEditor(dm.ZuVerwendendeTransaktion(), QStringLiteral("SUP_CONTACT_CATEGORIES"), ID, false, sperre, editors::Unanswered::Refuses) != editors::EditorLock::Held)
        return 0;
    db::SavepointScope savepoint(Transaktion, QStringLiteral("KontaktKategorienBearbeiten"));
    db::FbQuery &q = dm.IBOQueryKategorien();
    q.param(QStringLiteral("ID")).setInteger(ID);
    q.open();
    if (q.isEmpty())
        return -2;
    q.edit();
    dm.TempKontaktTyp = std::uint8_t(q.field(QStringLiteral("CONTACTTYPE")).asInteger());
    return kategorieZeigen(dm, savepoint);
}

} // namespace ferolt::contacts
