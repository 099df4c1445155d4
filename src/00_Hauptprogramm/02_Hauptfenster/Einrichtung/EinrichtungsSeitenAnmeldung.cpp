// The set-up pages of the Administrator password, the logon at program start and the update checks.

#include "uFO_EinrichtungsDialogAnzeigen01.h"

#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uFO_BenutzerUndGruppenNeuBearbeiten01.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer_Konfiguration.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "platform/db/FbQuery.h"

#include <QAction>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace einrichtung;
using ferolt::configuration::TOnlineUpdate;
using ferolt::configuration::TOnlineUpdatePruefungsTyp;
using ferolt::configuration::TStandardDatenbank;

namespace {

// Builds three pages of the set-up dialog and moves their values from storage into the fields,
// through a check and back. The automatic logon is kept in the INI file by way of
// TStandardDatenbank, while the Administrator's password and the update settings go to the
// database. The pages are linked: AnmeldeSeiteVorbereiten carries a new password from the
// Administrator page over to the logon page. anmeldungLaden remembers what it read, and
// anmeldungPruefen compares the fields with it, so loading has to come first.
// KonfigurationsBenutzer is shared by the user list and the name translations, and benutzerFuellen
// sets the company it works on.
QLineEdit *kennwortFeld(const QString &hinweis, int maxLaenge = 30)
{
    auto *e = new QLineEdit;
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(maxLaenge);
    e->setToolTip(hinweis);
    return e;
}

// Without word wrap a label asks for the width of its longest line, and these paragraphs would
// stretch the dialog.
QLabel *text(const QString &t)
{
    auto *l = new QLabel(t);
    l->setWordWrap(true);
    return l;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Building

QWidget *TFO_EinrichtungsDialogAnzeigen01::benutzerSeite()
{
    auto *inhalt = new QVBoxLayout;
    inhalt->addWidget(text(QStringLiteral(
        "Benutzer sind die Personen, die mit dem Programm arbeiten; sie treten in den Vorgängen als Sachbearbeiter auf. "
        "Bei Auslieferung gibt es nur den Benutzer \"Administrator\". Er kann nicht bearbeitet werden (Name, Telefonnummer "
        "usw.), eignet sich nicht als Sachbearbeiter und dient als Rückfall, wenn ein Benutzer sein Kennwort vergessen hat. "
        "Er meldet sich mit dem Benutzernamen \"Administrator\" und dem Kennwort an, das bei der Installation für neue "
        "Mandanten festgelegt wurde. Ändern Sie das Kennwort des Administrators, damit sich Ihre Mitarbeiter nicht als "
        "Administrator anmelden können. Bleibt das Feld leer, bleibt das bisherige Kennwort erhalten.")));
    auto *f = new QFormLayout;
    cxTextEditKennwort = kennwortFeld(QStringLiteral("Geben Sie hier das Kennwort für die Anmeldung ein."));
    cxTextEditKennwortBestaetigung =
        kennwortFeld(QStringLiteral("Geben Sie hier die Kennwortbestätigung für die Anmeldung ein.\r\nDie Eingaben in Kennwort "
                                    "und Kennwortbestätigung müssen gleich sein."));
    f->addRow(QStringLiteral("Neues Administrator-Kennwort"), cxTextEditKennwort);
    f->addRow(QStringLiteral("Kennwortbestätigung"), cxTextEditKennwortBestaetigung);
    inhalt->addLayout(f);
    // The flag follows the field: typing sets it, emptying the field clears it again.
    // AnmeldeSeiteVorbereiten and kennwortSpeichern go by it, so an empty field leaves the
    // password alone.
    connect(cxTextEditKennwort, &QLineEdit::textChanged, this,
            [this](const QString &t) { priv_KennwortBereitsGesetzt = !t.isEmpty(); });
    inhalt->addWidget(text(QStringLiteral(
        "Sich selbst und Ihre Mitarbeiter können Sie jederzeit unter \"Einstellungen - Benutzerverwaltung\" als "
        "Sachbearbeiter anlegen, oder jetzt mit der Schaltfläche unten: legen Sie zuerst Benutzergruppen an und ordnen Sie "
        "ihnen dann die Benutzer zu.")));
    auto *knopf = new QPushButton(ActionBenutzerverwaltung->text());
    knopf->setObjectName(QStringLiteral("ButtonBenutzerverwaltung"));
    connect(knopf, &QPushButton::clicked, ActionBenutzerverwaltung, &QAction::trigger);
    auto *zeile = new QHBoxLayout;
    zeile->addWidget(knopf);
    zeile->addStretch(1);
    inhalt->addLayout(zeile);
    // The handler hangs on the action, not on the button, so it runs however the action is
    // triggered. User management works in the set-up's transaction. A result of 1 makes the
    // program read the user list again and fetch the logged-on user's rights for his group, since
    // both may be out of date by then.
    connect(ActionBenutzerverwaltung, &QAction::triggered, this, [this] {
        if (BenutzerverwaltungAnzeigen(m_dm.transaktion()) == 1) {
            useradmin::reloadUserList(m_dm.transaktion());
            if (TBenutzer *b = useradmin::loggedOnUser(); b && b->bnRechte)
                b->bnRechte->HoleRechte(b->bnGruppenID, m_dm.transaktion());
        }
    });
    return seite(Benutzer, QStringLiteral("Benutzer / Sachbearbeiter"), QString(), inhalt);
}

QWidget *TFO_EinrichtungsDialogAnzeigen01::anmeldeSeite()
{
    auto *inhalt = new QVBoxLayout;
    auto *g = new QGroupBox(QStringLiteral("Anmeldung bei Programmstart"));
    auto *l = new QVBoxLayout(g);
    l->addWidget(text(QStringLiteral(
        "ACHTUNG: Bei Auslieferung der Ferolt Warenwirtschaft gibt es nur den Benutzer \"Administrator\". Sofern Sie es im "
        "vorigen Schritt nicht geändert haben, meldet er sich mit dem Kennwort an, das bei der Installation für neue "
        "Mandanten festgelegt wurde.")));
    cxRadioButtonStandardAnemldungBeiProgrammstart = new QRadioButton(QStringLiteral("Bei Programmstart muss eine Anmeldung erfolgen"));
    cxRadioButtonStandardAnemldungAutomatisch =
        new QRadioButton(QStringLiteral("Bei Programmstart werden folgende Einstellungen für die Anmeldung übernommen"));
    // This is checked before the signals are connected, so anmeldeOptionGewaehlt does not run
    // while the page is half built. The group of logon data is therefore disabled by hand below to
    // match.
    cxRadioButtonStandardAnemldungBeiProgrammstart->setChecked(true);
    l->addWidget(cxRadioButtonStandardAnemldungBeiProgrammstart);
    l->addWidget(cxRadioButtonStandardAnemldungAutomatisch);
    RzGroupBoxAnmeldedaten = new QGroupBox(QStringLiteral("Anmeldedaten"), g);
    auto *f = new QFormLayout(RzGroupBoxAnmeldedaten);
    cxComboBoxStandardDatenbank = new QComboBox;
    cxComboBoxStandardDatenbank->setToolTip(
        QStringLiteral("Wählen Sie hier die Datenbank aus, welche bei Programmstart automatisch geöffnet wird."));
    cxComboBoxStandardBenutzer = new QComboBox;
    cxComboBoxStandardBenutzer->setToolTip(
        QStringLiteral("Wählen Sie hier den Benutzer aus, der bei Programmstart automatisch angemeldet wird."));
    // The limit is 100 characters instead of the default 30, so the Administrator password that
    // AnmeldeSeiteVorbereiten copies in here always fits. QLineEdit also cuts text that is set by
    // code.
    cxTextEditStandardKennwort =
        kennwortFeld(QStringLiteral("Geben Sie hier das Kennwort für die automatische Programmanmeldung ein.\r\nDas Kennwort muss "
                                    "zu dem ausgewählten Benutzer passen."),
                     100);
    f->addRow(QStringLiteral("Standard Datenbank"), cxComboBoxStandardDatenbank);
    f->addRow(QStringLiteral("Benutzername"), cxComboBoxStandardBenutzer);
    f->addRow(QStringLiteral("Kennwort"), cxTextEditStandardKennwort);
    RzGroupBoxAnmeldedaten->setEnabled(false);
    l->addWidget(RzGroupBoxAnmeldedaten);
    inhalt->addWidget(g);
    for (QRadioButton *r : {cxRadioButtonStandardAnemldungBeiProgrammstart, cxRadioButtonStandardAnemldungAutomatisch})
        connect(r, &QRadioButton::toggled, this, [this](bool an) {
            // A switch between the two options emits toggled twice, with false for the button left
            // and true for the one taken. The test makes the handler run once per switch.
            if (an)
                anmeldeOptionGewaehlt();
        });
    // currentIndexChanged also fires when code sets the index. anmeldungLaden relies on that:
    // selecting the stored database there fills the user list as well.
    connect(cxComboBoxStandardDatenbank, &QComboBox::currentIndexChanged, this, [this] { datenbankGewaehlt(); });
    // activated fires on a choice by the user, not on setCurrentIndex. A password belongs to the
    // user it was typed for, so another choice drops it, while refilling the list by code leaves
    // it standing.
    connect(cxComboBoxStandardBenutzer, &QComboBox::activated, this, [this] { cxTextEditStandardKennwort->clear(); });
    return seite(Anmeldung, QStringLiteral("Anmeldung"),
                 QStringLiteral("Hier können Sie einstellen, ob beim Programmstart eine Benutzeranmeldung erfolgen soll. Wenn "
                                "Sie ohne Benutzerverwaltung arbeiten möchten, dann können Sie hier den Benutzer angeben, der "
                                "sich beim Start automatisch anmeldet."),
                 inhalt);
}

QWidget *TFO_EinrichtungsDialogAnzeigen01::updateSeite()
{
    auto *inhalt = new QVBoxLayout;
    auto *g = new QGroupBox(QStringLiteral("Auf neue Updates wird geprüft..."));
    auto *l = new QVBoxLayout(g);
    // The position in this array is the check type itself: updatesSpeichern casts the index to
    // TOnlineUpdatePruefungsTyp and updatesLaden uses the type as the index. Reordering the texts
    // would change the meaning of stored settings.
    const char *const optionen[] = {"niemals", "automatisch mit Hinweis bei Versionsupdate und neuer Hauptversion",
                                    "automatisch mit Hinweis bei Versionsupdate", "nur nach Eingabeaufforderung"};
    for (int i = 0; i < 4; ++i) {
        cxRadioButtonOnlineUpdate[size_t(i)] = new QRadioButton(QString::fromUtf8(optionen[i]), g);
        l->addWidget(cxRadioButtonOnlineUpdate[size_t(i)]);
        connect(cxRadioButtonOnlineUpdate[size_t(i)], &QRadioButton::toggled, this, [this, i](bool an) {
            if (an)
                updateOptionGewaehlt(i);
        });
    }
    auto *z = new QHBoxLayout;
    z->addWidget(new QLabel(QStringLiteral("jeden")));
    cxSpinEditOnlineUpdateTage = new QSpinBox;
    // Negative values can be entered on purpose of the range; updatesPruefen reports them when the
    // page is checked.
    cxSpinEditOnlineUpdateTage->setRange(-99, 90);
    cxSpinEditOnlineUpdateTage->setToolTip(QStringLiteral("Geben Sie hier ein, in welchen Abständen automatisch nach einem "
                                                          "Onlineupdate gesucht werden soll. Werte kleiner als Null sind nicht "
                                                          "erlaubt."));
    // The toggled handlers are already connected, so this runs updateOptionGewaehlt(0), which
    // touches the spin box. The spin box has to exist before this line.
    cxRadioButtonOnlineUpdate[0]->setChecked(true);
    cxSpinEditOnlineUpdateTage->setEnabled(false);
    z->addWidget(cxSpinEditOnlineUpdateTage);
    z->addWidget(new QLabel(QStringLiteral("Tag              (0 = bei jedem Programmstart)")));
    z->addStretch(1);
    l->addLayout(z);
    inhalt->addWidget(g);
    return seite(Updates, QStringLiteral("Automatische Updates"),
                 QStringLiteral("Hier können Sie einstellen, ob die Ferolt Warenwirtschaft nach neuen Programmupdates im "
                                "Internet suchen soll."),
                 inhalt);
}

// ---------------------------------------------------------------------------------------------
// Logon page

void TFO_EinrichtungsDialogAnzeigen01::anmeldeOptionGewaehlt()
{
    // Enables the logon data for the automatic option and preselects the first database if none is
    // chosen. That selection runs datenbankGewaehlt, which fills the user list. A database already
    // chosen stays.
    const bool automatisch = cxRadioButtonStandardAnemldungAutomatisch->isChecked();
    RzGroupBoxAnmeldedaten->setEnabled(automatisch);
    if (automatisch && cxComboBoxStandardDatenbank->currentIndex() < 0 && cxComboBoxStandardDatenbank->count() > 0)
        cxComboBoxStandardDatenbank->setCurrentIndex(0);
}

// Lists the users of one company and leaves nobody selected; the callers choose the entry
// afterwards. The box is filled when both the switch to the company and the reading of its users
// return 0, otherwise it stays empty.
void TFO_EinrichtungsDialogAnzeigen01::benutzerFuellen(int datenbankNummer)
{
    cxComboBoxStandardBenutzer->clear();
    try {
        // One reader for every company: it reads the logged-on one over the shared connection, in
        // the set-up's transaction, so a user made by "Benutzer verwalten..." is offered at once.
        if (KonfigurationsBenutzer->DatenbankSetzen(datenbankNummer) == 0
            && KonfigurationsBenutzer->BenutzerAktualisieren(m_dm.transaktion()) == 0)
            KonfigurationsBenutzer->BenutzerComboBoxFuellen(cxComboBoxStandardBenutzer);
    } catch (const std::exception &) {
        // An unreadable INI entry lists nobody.
    }
    // QComboBox selects the first entry added to an empty box. Resetting the index keeps a user
    // nobody picked from passing as a choice.
    cxComboBoxStandardBenutzer->setCurrentIndex(-1);
}

void TFO_EinrichtungsDialogAnzeigen01::datenbankGewaehlt()
{
    // Runs for changes by the user and by code. A negative number means that no database could be
    // found for the text, and the user list then stays as it is.
    const int nummer = gewaehlteDatenbank();
    if (nummer < 0)
        return;
    benutzerFuellen(nummer);
    // The stored logon name is translated into the name the box shows, which works on the company
    // benutzerFuellen has just set. If that user is not listed, findText gives -1 and nothing is
    // selected.
    const int i = cxComboBoxStandardBenutzer->findText(KonfigurationsBenutzer->BenutzerNameZuAnmeldeName(m_gespeicherterName));
    cxComboBoxStandardBenutzer->setCurrentIndex(i);
    // A password typed for a user of the previous database must not go along to the new one.
    cxTextEditStandardKennwort->clear();
}

// Brings the logon page up to date with what was done on the Administrator page: users made there
// appear in the list, and a new Administrator password is taken over.
void TFO_EinrichtungsDialogAnzeigen01::AnmeldeSeiteVorbereiten()
{
    // The index has to be read before benutzerFuellen, which resets it to -1.
    const int gewaehlt = cxComboBoxStandardBenutzer->currentIndex();
    const int nummer = gewaehlteDatenbank();
    if (nummer >= 0)
        benutzerFuellen(nummer);
    // With no earlier choice the stored user is looked up. Otherwise the old position is restored,
    // capped to the new list: index 4 with 3 users left becomes 2, and an empty list gives -1.
    // Setting the index by code does not emit activated, so a typed password survives.
    if (gewaehlt < 0)
        cxComboBoxStandardBenutzer->setCurrentIndex(
            cxComboBoxStandardBenutzer->findText(KonfigurationsBenutzer->BenutzerNameZuAnmeldeName(m_gespeicherterName)));
    else
        cxComboBoxStandardBenutzer->setCurrentIndex(std::min(gewaehlt, cxComboBoxStandardBenutzer->count() - 1));
    // The Administrator's new password is the one the automatic logon needs; a stored password
    // is never put into a field.
    if (priv_KennwortBereitsGesetzt
        && gewaehlterAnmeldeName().compare(QLatin1String("Administrator"), Qt::CaseInsensitive) == 0)
        cxTextEditStandardKennwort->setText(cxTextEditKennwort->text());
}

// Translates the database name shown in the box into its number. It is -1 when the global database
// list is not there, and the callers treat any negative number as no database.
int TFO_EinrichtungsDialogAnzeigen01::gewaehlteDatenbank() const
{
    TGlobal *g = Global();
    return g && g->glDatenbanken ? g->glDatenbanken->DatenbankNummerZuDatenbankName(cxComboBoxStandardDatenbank->currentText())
                                 : -1;
}

// The box shows user names, but the INI file holds logon names. The translation uses
// KonfigurationsBenutzer, so it has to be set to the chosen company, as benutzerFuellen leaves it.
QString TFO_EinrichtungsDialogAnzeigen01::gewaehlterAnmeldeName() const
{
    return KonfigurationsBenutzer->AnmeldeNameZuBenutzerName(cxComboBoxStandardBenutzer->currentText());
}

// Reads the stored logon into the page and keeps database, name and mode as the reference for
// anmeldungPruefen. Without automatic logon the reference database is -1.
void TFO_EinrichtungsDialogAnzeigen01::anmeldungLaden()
{
    TStandardDatenbank sd;
    sd.AnmeldeDatenAusINIDateiLesen();
    // These members are set before any control changes: selecting a database below runs
    // datenbankGewaehlt, which already looks for m_gespeicherterName.
    m_gespeichertAutomatisch = sd.AutomatischAnmelden();
    m_gespeicherteDatenbank = sd.AutomatischAnmelden() ? int(sd.Mandant()) : -1;
    m_gespeicherterName = sd.AnmeldeName();
    if (!sd.AutomatischAnmelden()) {
        cxRadioButtonStandardAnemldungBeiProgrammstart->setChecked(true);
        return;
    }
    // Checking the option may select the first database through anmeldeOptionGewaehlt. The loop
    // below then moves on to the stored one, and datenbankGewaehlt picks the stored user for it.
    cxRadioButtonStandardAnemldungAutomatisch->setChecked(true);
    if (TGlobal *g = Global(); g && g->glDatenbanken)
        for (int i = 0; i < cxComboBoxStandardDatenbank->count(); ++i)
            if (g->glDatenbanken->DatenbankNummerZuDatenbankName(cxComboBoxStandardDatenbank->itemText(i)) == m_gespeicherteDatenbank)
                cxComboBoxStandardDatenbank->setCurrentIndex(i);
    // The stored password stays in the INI file: an empty field keeps it.
    cxTextEditStandardKennwort->clear();
}

// Has nothing to check when a logon is asked for at each start. Otherwise database and user are
// required, and the password depends on whether the stored logon is still the one chosen.
void TFO_EinrichtungsDialogAnzeigen01::anmeldungPruefen()
{
    if (!cxRadioButtonStandardAnemldungAutomatisch->isChecked())
        return;
    if (cxComboBoxStandardDatenbank->currentText().isEmpty())
        fehler(QStringLiteral("NETWORK.DEFAULT_DATABASE"));
    if (cxComboBoxStandardBenutzer->currentText().trimmed().isEmpty())
        fehler(QStringLiteral("NETWORK.DEFAULT_USER"));
    const int nummer = gewaehlteDatenbank();
    // An empty password passes only for the logon already stored, because anmeldungSchreiben then
    // keeps the old one. With database 2 and user "lager" stored, "Lager" in database 2 needs no
    // password; the same name in database 3 does, since 3 differs from 2.
    const bool unveraendert = m_gespeichertAutomatisch && nummer == m_gespeicherteDatenbank
                              && gewaehlterAnmeldeName().compare(m_gespeicherterName, Qt::CaseInsensitive) == 0;
    if (cxTextEditStandardKennwort->text().trimmed().isEmpty() && !unveraendert)
        fehler(QStringLiteral("NETWORK.DEFAULT_PASSWORD"));
}

void TFO_EinrichtungsDialogAnzeigen01::anmeldungSchreiben()
{
    TStandardDatenbank sd;
    // The stored values are read first so that whatever is not set below is written back
    // unchanged, above all the password when its field is empty.
    sd.AnmeldeDatenAusINIDateiLesen();
    if (!cxRadioButtonStandardAnemldungAutomatisch->isChecked()) {
        // Turning the automatic logon off also empties the stored name and password, so no
        // credentials remain in these settings.
        sd.setAutomatischAnmelden(false);
        sd.setAnmeldeName(QString());
        sd.setAnmeldeKennwort(QString());
    } else {
        const int nummer = gewaehlteDatenbank();
        sd.setAutomatischAnmelden(true);
        sd.setAnmeldeName(gewaehlterAnmeldeName());
        // An empty field means "keep the password", in line with anmeldungPruefen; writing it
        // would erase the stored one.
        if (!cxTextEditStandardKennwort->text().isEmpty())
            sd.setAnmeldeKennwort(cxTextEditStandardKennwort->text());
        // The number is raised to at least 0 before the cast: -1 as an unsigned 8-bit value would
        // become 255 and name a different company.
        sd.setMandant(std::uint8_t(std::max(0, nummer)));
    }
    // Enciphered with the installation key by the configuration's writer.
    if (sd.AnmeldeDatenInINIDateiSchreiben() != 0 && !sd.sdSchreibFehler.isEmpty())
        MeldungFehler(sd.sdSchreibFehler);
}

// ---------------------------------------------------------------------------------------------
// Administrator page

void TFO_EinrichtungsDialogAnzeigen01::benutzerPruefen()
{
    const QString kennwort = cxTextEditKennwort->text();
    const QString bestaetigung = cxTextEditKennwortBestaetigung->text();
    // Both empty: the password stays as it is.
    if (kennwort.isEmpty() && bestaetigung.isEmpty())
        return;
    // One field filled on its own gets past the return above, so each is tested. The confirmation
    // has to match exactly, including upper and lower case.
    if (passwords::blank(kennwort))
        fehler(QStringLiteral("USERS.PASSWORD"));
    if (passwords::blank(bestaetigung) || bestaetigung != kennwort)
        fehler(QStringLiteral("USERS.PASSWORD_CONFIRMATION"));
}

// Returns false when the save has to stop, with the text in m_speicherFehler. An unchanged
// password counts as success. After opening the query, each return closes it first.
bool TFO_EinrichtungsDialogAnzeigen01::kennwortSpeichern()
{
    if (!priv_KennwortBereitsGesetzt)
        return true;
    db::FbQuery &q = *m_dm.IBOQueryBenutzer;
    q.open();
    if (q.isEmpty()) {
        q.close();
        return true;
    }
    q.edit();
    companycontext::stampAudit(q, false);
    // Only the salted verifier is stored, never the password.
    q.field(QStringLiteral("USERPASSWORD")).setString(passwords::makeVerifier(cxTextEditKennwort->text()));
    if (DatensatzPostenMitWiederholung(&q, QStringLiteral("Fehler beim Speichern des Administrator-Kennworts aufgetreten. [%s]"), true)
        != 0) {
        // The edit is cancelled before closing so the rejected record does not stay pending.
        // m_fehlerGemeldet marks the error as already shown to the user.
        q.cancel();
        q.close();
        m_speicherFehler = QStringLiteral("Fehler beim Speichern des Administrator-Kennworts aufgetreten.");
        m_fehlerGemeldet = true;
        return false;
    }
    q.close();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Updates page

void TFO_EinrichtungsDialogAnzeigen01::updateOptionGewaehlt(int typ)
{
    // The interval can be set for every type but 0 ("niemals").
    cxSpinEditOnlineUpdateTage->setEnabled(typ != 0);
    if (typ == 0 || OnlineDienstHinweisSchonAngezeigt)
        return;
    // The hint is skipped when the installation uses the online services. If the global or
    // installation object is missing, it is shown as if they were declined.
    TGlobal *g = Global();
    if (g && g->glInstallation && g->glInstallation->isOnlineDiensteNutzen)
        return;
    // Set before the message opens, so the hint comes once and not again with each further option.
    OnlineDienstHinweisSchonAngezeigt = true;
    MeldungHinweis(QStringLiteral("Sie haben sich gegen eine Nutzung der Onlinedienste entschieden. Die Prüfung auf neue "
                                  "Versionen kann deshalb nicht ausgeführt werden."));
}

void TFO_EinrichtungsDialogAnzeigen01::updatesLaden()
{
    // Checking the stored option runs updateOptionGewaehlt, which could show its hint although the
    // user has chosen nothing. The flag holds it back during loading and is released on both ways
    // out, so a later choice can still bring it.
    OnlineDienstHinweisSchonAngezeigt = true;
    try {
        TOnlineUpdate o;
        o.OnlineUpdateEinstellungenAusDatenbankHolen(m_dm.transaktion());
        // The type is capped at 3, the last of the four buttons: a stored 7 selects button 3
        // instead of reaching past the array.
        cxRadioButtonOnlineUpdate[std::min<size_t>(o.PruefungsTyp(), 3)]->setChecked(true);
        if (o.PruefungsTyp() != ferolt::configuration::optNiemals)
            cxSpinEditOnlineUpdateTage->setValue(o.Tagesintervall());
    } catch (...) {
        // Released before the exception goes on to the caller; otherwise the hint would stay off
        // for as long as the dialog lives.
        OnlineDienstHinweisSchonAngezeigt = false;
        throw;
    }
    OnlineDienstHinweisSchonAngezeigt = false;
}

// With "niemals" the interval is not used and so not checked. 0 is valid and means a check at each
// program start.
void TFO_EinrichtungsDialogAnzeigen01::updatesPruefen()
{
    if (!cxRadioButtonOnlineUpdate[0]->isChecked() && cxSpinEditOnlineUpdateTage->value() < 0)
        fehler(QStringLiteral("ONLINEUPDATE.DAYS"));
}

bool TFO_EinrichtungsDialogAnzeigen01::updatesSpeichern()
{
    TOnlineUpdate o;
    // The stored record is read first, so settings that are not on this page are saved as they
    // were.
    o.OnlineUpdateEinstellungenAusDatenbankHolen(m_dm.transaktion());
    for (int i = 0; i < 4; ++i)
        if (cxRadioButtonOnlineUpdate[size_t(i)]->isChecked())
            o.ouPruefungsTyp = TOnlineUpdatePruefungsTyp(i);
    // With "niemals" the stored interval is kept, not overwritten by the disabled spin box.
    if (o.ouPruefungsTyp != ferolt::configuration::optNiemals)
        o.ouTagesIntervall = cxSpinEditOnlineUpdateTage->value();
    if (o.OnlineUpdateEinstellungenInDatenbankSpeichern(m_dm.transaktion(), nullptr) != 0) {
        m_speicherFehler = QStringLiteral("Die Einstellungen der Online-Updates konnten nicht gespeichert werden.");
        return false;
    }
    return true;
}
