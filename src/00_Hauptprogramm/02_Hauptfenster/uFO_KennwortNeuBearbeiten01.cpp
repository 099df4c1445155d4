/*
 * Lets a user replace their own password in a modal window and carries the change through to the
 * database and the running program. EigenesKennwortAendern locks the user's row, opens it for
 * editing and runs the window. On closing, the window copies the typed texts into the data module
 * and has them checked there. Only an accepted window leads to the post, and a handler on the
 * query turns the new password into a verifier at that moment. After the commit the user list, the
 * logged-on user object, a registered hook and the automatic logon are brought up to date, in that
 * order.
 */
#include "uFO_KennwortNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "UserAdminSupport.h"
#include "uUN_Benutzer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/BalloonHint.h"

#include <QAction>
#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString BenutzerTabelle = QStringLiteral("BAS_USERS");
} // namespace

TFO_KennwortNeuBearbeitenDM::TFO_KennwortNeuBearbeitenDM(db::FbTransaction *transaktion)
    : EditorTransaktion(useradmin::sharedConnection(), transaktion)
{
    db::FbConnection *c = useradmin::sharedConnection();
    // The parameter is redirected to the editor's transaction, so the query runs in the same one
    // that is committed after the post.
    transaktion = EditorTransaktion.get();
    IBOQueryKennwort = std::make_unique<db::FbQuery>(c, transaktion);
    IBOQueryKennwort->sql() << QStringLiteral("select ID, EDITUSER, EDITDATE,  USERPASSWORD") << QStringLiteral("from BAS_USERS")
                            << QStringLiteral("where (ID = :ID);");
    IBOQueryKennwort->setLive(true);
    IBOQueryKennwort->setGeneratorLinks({QStringLiteral("ID = BAS_USERS_PRIMARYKEY")});
    // The column receives its value only here, when the row is posted, so the typed password
    // itself is never put into the row. TempNeuesKennwort must therefore be filled by the check
    // before any post.
    connect(IBOQueryKennwort.get(), &db::DataSet::beforePost, this, [this] {
        IBOQueryKennwort->field(QStringLiteral("USERPASSWORD")).setString(passwords::makeVerifier(TempNeuesKennwort));
    });
}

TFO_KennwortNeuBearbeitenDM::~TFO_KennwortNeuBearbeitenDM()
{
    // The destructor body runs before the members are destroyed, so the query is closed while its
    // transaction still exists.
    IBOQueryKennwort->close();
}

// Runs all three checks without stopping at the first failure. Every failing field is registered
// for its control, while ergebnis keeps only the last one. With a wrong old password, "abc" as the
// new one and "abd" as confirmation, OLD and AGAIN are registered and ergebnis names AGAIN. An
// empty ergebnis means the input is accepted.
void TFO_KennwortNeuBearbeitenDM::DatensatzPruefung(QString &ergebnis)
{
    ergebnis.clear();
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &row = *IBOQueryKennwort;
    // The check can run several times while the window is open, so edit state is entered only if
    // the row has left it.
    if (!row.isEditing())
        row.edit();
    companycontext::stampAudit(row, false);
    auto fehler = [&](const char *feld) {
        SteuerElementZuordnung.AddFehler(QLatin1String(feld));
        ergebnis = QLatin1String(feld);
    };
    // The comparison uses the verifier read when the row was opened, and goes through verify
    // because the stored value is not the password itself.
    if (passwords::blank(TempAltesKennwort) || !passwords::verify(TempAltesKennwort, m_gespeichert))
        fehler("BAS_USERS.USERPASSWORD_OLD");
    if (passwords::blank(TempNeuesKennwort))
        fehler("BAS_USERS.USERPASSWORD_NEW");
    // Two empty boxes are equal, so the blank test is needed for the confirmation to be marked as
    // well.
    if (passwords::blank(TempNeuesKennwortBestaetigung) || TempNeuesKennwortBestaetigung != TempNeuesKennwort)
        fehler("BAS_USERS.USERPASSWORD_AGAIN");
}

TFO_KennwortNeuBearbeiten01::TFO_KennwortNeuBearbeiten01(TFO_KennwortNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_KennwortNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Kennwort ändern"));
    ferolt::ui::EnterAsTab::install(this);
    auto *haupt = new QVBoxLayout(this);
    auto *benutzer = new QGroupBox(QStringLiteral("Angemeldeter Benutzer"), this);
    auto *fb = new QFormLayout(benutzer);
    cxTextEditName = new QLineEdit(benutzer);
    cxTextEditAnmeldeName = new QLineEdit(benutzer);
    // Shown only: the focus opens in "Altes Kennwort" and Tab passes them by, a click still selects.
    for (QLineEdit *e : {cxTextEditName, cxTextEditAnmeldeName}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::ClickFocus);
    }
    fb->addRow(QStringLiteral("Name"), cxTextEditName);
    fb->addRow(QStringLiteral("Anmeldename"), cxTextEditAnmeldeName);
    haupt->addWidget(benutzer);

    auto *kennwort = new QGroupBox(QStringLiteral("Kennwort ändern"), this);
    auto *fk = new QFormLayout(kennwort);
    cxTextEditBisherigesKennwort = new QLineEdit(kennwort);
    cxTextEditBisherigesKennwort->setToolTip(QStringLiteral("Bitte geben Sie hier Ihr altes Kennwort ein."));
    cxTextEditNeuesKennwort = new QLineEdit(kennwort);
    cxTextEditNeuesKennwort->setToolTip(QStringLiteral("Bitte geben Sie hier das neue Kennwort ein. Das Feld darf nicht leer sein."));
    cxTextEditKennwortBestaetigung = new QLineEdit(kennwort);
    cxTextEditKennwortBestaetigung->setToolTip(
        QStringLiteral("Bitte bestätigen Sie hier das neue Kennwort. Das neue Kennwort und die Bestätigung müssen gleich sein."));
    for (QLineEdit *e : {cxTextEditBisherigesKennwort, cxTextEditNeuesKennwort, cxTextEditKennwortBestaetigung}) {
        e->setEchoMode(QLineEdit::Password);
        // textEdited fires for the user's input only, not for setText, so filling a box from code
        // would not count as a change.
        connect(e, &QLineEdit::textEdited, this, [this] { m_dm.DatenWurdenGeaendert = true; });
    }
    fk->addRow(QStringLiteral("Altes Kennwort"), cxTextEditBisherigesKennwort);
    fk->addRow(QStringLiteral("Neues Kennwort"), cxTextEditNeuesKennwort);
    fk->addRow(QStringLiteral("Kennwort bestätigen"), cxTextEditKennwortBestaetigung);
    // The installation's own initial password, the one the logon area names too: no password is built in.
    RzLabelHinweisAuslieferungskennwort = new QLabel(
        QStringLiteral("(im Auslieferungszustand \"")
            + DatabaseAccounts::fromIni(Global()->glPfade->iniDateiName()).initialAdministratorPassword + QStringLiteral("\")"),
        kennwort);
    RzLabelHinweisAuslieferungskennwort->setObjectName(QStringLiteral("RzLabelHinweisAuslieferungskennwort"));
    fk->addRow(RzLabelHinweisAuslieferungskennwort);
    haupt->addWidget(kennwort);

    const ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, haupt, editors::ResultAbort);
    ButtonAbbrechen = knoepfe.cancelButton;
    ButtonSpeichern = knoepfe.saveButton;
    // Return moves from box to box: after the confirmation comes "Speichern", so a second Return
    // saves instead of landing on "Abbrechen".
    setTabOrder(cxTextEditKennwortBestaetigung, ButtonSpeichern);
    setTabOrder(ButtonSpeichern, ButtonAbbrechen);
    JvBalloonHintInfo = new ferolt::ui::BalloonHint(this);
    ferolt::ui::hideBalloonsOnAnyKey(this);

    // These names are lookup keys shared with DatensatzPruefung, not columns. They must match its
    // strings exactly, or a failed check finds no control to point at.
    m_dm.SteuerElementZuordnung.Add(cxTextEditBisherigesKennwort, QStringLiteral("BAS_USERS.USERPASSWORD_OLD"));
    m_dm.SteuerElementZuordnung.Add(cxTextEditNeuesKennwort, QStringLiteral("BAS_USERS.USERPASSWORD_NEW"));
    m_dm.SteuerElementZuordnung.Add(cxTextEditKennwortBestaetigung, QStringLiteral("BAS_USERS.USERPASSWORD_AGAIN"));
    // With nobody logged on, both name boxes stay empty.
    if (const TBenutzer *b = useradmin::loggedOnUser()) {
        cxTextEditName->setText((b->bnVorname + QLatin1Char(' ') + b->bnNachName).trimmed());
        cxTextEditAnmeldeName->setText(b->bnAnmeldeName);
    }
    RzLabelHinweisAuslieferungskennwort->setVisible(useradmin::loggedOnUserId() == BenutzerIDAdministrator);
}

TFO_KennwortNeuBearbeiten01::~TFO_KennwortNeuBearbeiten01() = default;

// The copies made here outlive the window: the post and the steps after it read the new password
// from the data module.
bool TFO_KennwortNeuBearbeiten01::pruefen()
{
    m_dm.TempAltesKennwort = cxTextEditBisherigesKennwort->text();
    m_dm.TempNeuesKennwort = cxTextEditNeuesKennwort->text();
    m_dm.TempNeuesKennwortBestaetigung = cxTextEditKennwortBestaetigung->text();
    QString ergebnis;
    m_dm.DatensatzPruefung(ergebnis);
    if (ergebnis.isEmpty())
        return true;
    showValidationErrors(m_dm.SteuerElementZuordnung, *JvBalloonHintInfo, ergebnis);
    return false;
}

// Closing passes through here, whether by saving, cancelling or the close box. The decision is
// given the check as a callback, and a negative answer leaves the window open with its input
// intact.
void TFO_KennwortNeuBearbeiten01::done(int result)
{
    JvBalloonHintInfo->hideBalloon();
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] { return pruefen(); });
    if (entscheidung < 0)
        return;
    FeroltForm::done(entscheidung);
}

namespace {

// The automatic logon keeps the password it logs on with: it follows the change when it logs
// on this very user.
void automatischeAnmeldungNachfuehren(const QString &neuesKennwort)
{
    TGlobal *g = Global();
    const TBenutzer *b = useradmin::loggedOnUser();
    if (!g || !b || !g->glAutomatischeAnmeldung || !g->glDatenbanken)
        return;
    TAutomatischeAnmeldung &a = *g->glAutomatischeAnmeldung;
    if (!a.aaAktiv || a.aaBenutzerName != b->bnAnmeldeName)
        return;
    const QString ini = g->glDatenbanken->dbINIOrdner + QStringLiteral("Ferolt.ini");
    // The settings in memory are read again only after a successful write, so they keep matching
    // the file.
    if (AutomatischeAnmeldungSpeichern(ini, a.aaDatenbankNummer, a.aaBenutzerName, neuesKennwort) == 0)
        a.HoleEinstellungen(ini);
}

} // namespace

// Returns a reference to one shared function object, so a caller can assign its handler through
// it. It is empty until then and must be tested before being called.
std::function<void(const QString &)> &EigenesKennwortGeaendert()
{
    static std::function<void(const QString &)> hook;
    return hook;
}

// Returns the user's ID after saving, 0 when the lock is not held, and -2 when the row is missing,
// the window was cancelled or the post failed.
int EigenesKennwortAendern(db::FbTransaction *transaktion, int benutzerID)
{
    HourglassCursor sanduhr;
    TFO_KennwortNeuBearbeitenDM dm(transaktion);
    // Edited elsewhere, or no lock to be had: the window does not open.
    db::RecordLockScope sperre;
    if (editors::lockForEditor(dm.transaktion(), BenutzerTabelle, benutzerID, false, sperre) != editors::EditorLock::Held) {
        sanduhr.ende();
        return 0;
    }
    // Declared after dm, so it is destroyed before the transaction it works in. Returns before
    // keep() leave the savepoint unkept.
    db::SavepointScope savepoint(dm.EditorTransaktion.borrowed(), QStringLiteral("KennwortBearbeiten"));
    db::FbQuery &row = *dm.IBOQueryKennwort;
    row.param(QStringLiteral("ID")).setInteger(benutzerID);
    row.open();
    if (row.isEmpty())
        return -2;
    // Has to be read before the post, which overwrites this field with the new verifier.
    dm.m_gespeichert = row.field(QStringLiteral("USERPASSWORD")).asString();
    row.edit();
    dm.DatenWurdenGeaendert = false;
    // The inner block destroys the window before the row is posted. The hourglass ends before
    // exec, so it does not stay on while the user types.
    int modal;
    {
        TFO_KennwortNeuBearbeiten01 fenster(dm);
        sanduhr.ende();
        modal = fenster.exec();
    }
    // The post sits behind the short-circuit, so a cancelled window never writes. Both outcomes
    // share the branch below, which drops an edit still pending.
    if (modal != QDialog::Accepted
        || DatensatzPostenMitWiederholung(&row, QStringLiteral("Fehler beim Speichern des Kennworts aufgetreten. [%s]"), true) != 0) {
        if (row.isEditing())
            row.cancel();
        return -2;
    }
    dm.EditorTransaktion.commitOwn();
    savepoint.keep();
    useradmin::reloadUserList(nullptr);
    // The user is looked up after the reload, not before it. The object takes the verifier just
    // posted, whereas the hook receives the typed password.
    if (TBenutzer *b = useradmin::loggedOnUser(); b && b->bnID == benutzerID) {
        b->bnKennwort = row.field(QStringLiteral("USERPASSWORD")).asString();
        if (EigenesKennwortGeaendert())
            EigenesKennwortGeaendert()(dm.TempNeuesKennwort);
    }
    automatischeAnmeldungNachfuehren(dm.TempNeuesKennwort);
    return benutzerID;
}
