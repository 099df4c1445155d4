/*
 * Creates and edits one row of BAS_USERS in a modal editor. BenutzerNeuAnlegen and BenutzerAendern
 * set up the data module, open the row and a savepoint, and leave the rest to showEditor, which
 * runs the window and then posts or drops the row. The window's controls write into that row
 * through setColumn, and the module notes field changes in DatenWurdenGeaendert. A close request
 * goes through done, which can call pruefen and so DatensatzPruefung before the window may shut.
 * The password is the exception: it waits in TempKennwort and enters the row just before the post.
 */
#include "uFO_BenutzerNeuBearbeiten01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "UserAdminSupport.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_GrafikRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/PickListWidgets.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {


// Names the table for the record lock in BenutzerAendern. The SQL texts below spell the table out
// themselves, so a change of name has to reach both.
const QString TabelleBenutzer = QStringLiteral("BAS_USERS");

// Returns a trimmed copy and leaves the field as it is, so a name made of blanks counts as empty
// without being rewritten.
QString trimmedField(db::DataSet &row, const char *name)
{
    return row.field(QLatin1String(name)).asString().trimmed();
}

} // namespace

// Checks character by character and stops at the first one that fits no rule. "+49 30-12" passes,
// "030/12" fails at the slash. An empty text passes, since the loop never runs.
bool TelefonnummerZulaessig(const QString &nummer)
{
    for (qsizetype i = 0; i < nummer.size(); ++i) {
        const QChar c = nummer.at(i);
        // QChar::isDigit also accepts decimal digits of other scripts; the limit of 128 leaves
        // just 0 to 9.
        if (c.isDigit() && c.unicode() < 128)
            continue;
        if (c == QLatin1Char(' '))
            continue;
        // A plus counts at index 0 alone, so a blank in front of it makes the number fail.
        // DatensatzPruefung trims before it calls here.
        if (c == QLatin1Char('+') && i == 0)
            continue;
        // A hyphen needs a character on both sides. In "1-2" it has index 1, between 0 and the
        // last index 2, and passes; in "12-" it is the last character and fails.
        if (c == QLatin1Char('-') && i > 0 && i < nummer.size() - 1)
            continue;
        return false;
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Data module

TFO_BenutzerNeuBearbeitenDM::TFO_BenutzerNeuBearbeitenDM(db::FbTransaction *transaktion)
    : EditorTransaktion(useradmin::sharedConnection(), transaktion)
{
    db::FbConnection *c = useradmin::sharedConnection();
    // The parameter is replaced by what the holder returns, so both queries below run in the same
    // transaction, whether it was passed in or belongs to the editor.
    transaktion = EditorTransaktion.get();
    IBOQueryBenutzer = std::make_unique<db::FbQuery>(c, transaktion);
    IBOQueryBenutzer->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_USERS")
                            << QStringLiteral("where (ID = :ID);");
    IBOQueryBenutzer->setLive(true);
    // The key of a new user comes from this generator. schluesselAktualisieren builds on the ID
    // while the row is still unposted.
    IBOQueryBenutzer->setGeneratorLinks({QStringLiteral("ID = BAS_USERS_PRIMARYKEY")});
    // The password reaches the row only as its verifier, and only when one was typed.
    connect(IBOQueryBenutzer.get(), &db::DataSet::beforePost, this, [this] {
        // TempKennwort is filled by pruefen, so it is current when the post follows. When it is
        // blank the column is not touched and an existing user keeps the stored verifier.
        if (!passwords::blank(TempKennwort))
            IBOQueryBenutzer->field(QStringLiteral("USERPASSWORD")).setString(passwords::makeVerifier(TempKennwort));
    });
    connect(IBOQueryBenutzer.get(), &db::DataSet::fieldChanged, this, [this] {
        // This also fires when the program itself sets a field, for instance the preset group.
        // That is why showRow resets the flag once everything is filled.
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });
    // The groups offered are those with a positive ID and the special group -2, the same range
    // that DatensatzPruefung accepts.
    IBOQuerySUP_USER_GROUPS = std::make_unique<db::FbQuery>(c, transaktion);
    IBOQuerySUP_USER_GROUPS->sql() << QStringLiteral("select ID, LABEL") << QStringLiteral("from SUP_USER_GROUPS")
                                   << QStringLiteral("where (ID > 0) or (ID = -2);");
    IBOQuerySUP_USER_GROUPS->setReadOnly(true);
}

TFO_BenutzerNeuBearbeitenDM::~TFO_BenutzerNeuBearbeitenDM()
{
    // The destructor body runs before the members are destroyed, so both queries are closed while
    // EditorTransaktion still exists.
    IBOQueryBenutzer->close();
    IBOQuerySUP_USER_GROUPS->close();
}

// Turns the editor into a mere display. BenutzerAendern hands this to openUnderLock, so it takes
// effect before the user row is opened and before the window reads SchreibschutzAktiv.
void TFO_BenutzerNeuBearbeitenDM::SchreibschutzSetzen()
{
    SchreibschutzAktiv = true;
    // Only a transaction of the editor's own is switched to read-only. A borrowed one serves the
    // caller's other work as well and keeps its options; there the read-only queries do the job.
    if (db::FbTransaction *eigene = EditorTransaktion.own()) {
        db::TransactionOptions o = eigene->options();
        o.readOnly = true;
        eigene->setOptions(o);
    }
    IBOQueryBenutzer->setReadOnly(true);
    IBOQuerySUP_USER_GROUPS->setReadOnly(true);
}

namespace {

// The group a user has in the database, -1000 when the row is not there.
int gespeicherteGruppe(db::FbTransaction *transaktion, int benutzerID)
{
    // Asks the database instead of the editor's row, because the row already carries the newly
    // chosen group while its change is not posted yet.
    db::FbQuery q(useradmin::sharedConnection(), transaktion);
    q.sql() << QStringLiteral("select USERGROUPID from BAS_USERS where (ID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(benutzerID);
    q.open();
    return q.isEmpty() ? -1000 : q.field(QStringLiteral("USERGROUPID")).asInteger();
}

} // namespace

// Runs all checks without stopping at the first error. Each bad field is recorded for its control,
// and ergebnis keeps the last one: with an empty NAME1 and a bad FAX both are recorded and
// ergebnis is "BAS_USERS.FAX". An empty ergebnis means the row may be saved.
void TFO_BenutzerNeuBearbeitenDM::DatensatzPruefung(QString &ergebnis)
{
    ergebnis.clear();
    SteuerElementZuordnung.FehlerEintraegeLoeschen();
    db::FbQuery &row = *IBOQueryBenutzer;
    // The audit stamp and the trimmed phone numbers are written into the row, so it has to be in
    // edit state even if the user changed nothing but the password.
    if (!row.isEditing())
        row.edit();
    companycontext::stampAudit(row, false);
    auto fehler = [&](const QString &feld) {
        SteuerElementZuordnung.AddFehler(feld);
        ergebnis = feld;
    };
    const int id = row.field(QStringLiteral("ID")).asInteger();
    if (trimmedField(row, "NAME1").isEmpty())
        fehler(QStringLiteral("BAS_USERS.NAME1"));
    const QString name = trimmedField(row, "USERNAME");
    // The user's own ID is passed along so that the row does not collide with itself when its name
    // stays the same.
    if (name.isEmpty() || BenutzernameVergeben(transaktion(), id, name) == 1)
        fehler(QStringLiteral("BAS_USERS.USERNAME"));
    // An existing user keeps the stored password when both boxes stay empty; blanks typed
    // into them are an empty password.
    const bool unveraendert = TempBearbeitung && TempKennwort.isEmpty() && TempKennwortWiederholung.isEmpty();
    // For a new user TempBearbeitung is false, so this block always runs and two empty boxes give
    // two errors. For an existing user, text in just one of the boxes is enough to get here.
    if (!unveraendert) {
        if (passwords::blank(TempKennwort))
            fehler(QStringLiteral("BAS_USERS.USERPASSWORD"));
        // The confirmation is compared trimmed; the password itself is stored as typed.
        if (passwords::blank(TempKennwortWiederholung) || TempKennwortWiederholung.trimmed() != TempKennwort.trimmed())
            fehler(QStringLiteral("BAS_USERS.USERPASSWORD_AGAIN"));
    }
    // A missing group is read as 0 and falls under the refusal below, where -2 is the only value
    // under 1 that is let through.
    const int gruppe = row.field(QStringLiteral("USERGROUPID")).isNull() ? 0 : row.field(QStringLiteral("USERGROUPID")).asInteger();
    // Tells a group that was refused for lack of rights from one that was not chosen; pruefen adds
    // the message about missing rights only for the first. A new user has no stored group, and
    // -1000 is passed in its place.
    GruppeOhneRecht = false;
    if (gruppe < 1 && gruppe != -2) {
        fehler(QStringLiteral("BAS_USERS.USERGROUPID"));
    } else if (!useradmin::mayPutIntoGroup(transaktion(), id, TempBearbeitung ? gespeicherteGruppe(transaktion(), id) : -1000, gruppe)) {
        // The group box would hand out the rights that moving the user by drag and drop is refused.
        GruppeOhneRecht = true;
        fehler(QStringLiteral("BAS_USERS.USERGROUPID"));
    }
    // The three numbers are optional: an empty one is accepted, any other must satisfy
    // TelefonnummerZulaessig.
    for (const char *spalte : {"PHONE", "MOBILE", "FAX"}) {
        db::Field &f = row.field(QLatin1String(spalte));
        const QString wert = f.asString().trimmed();
        // Written back only if trimming changed something, so an unchanged number causes no
        // further write to the row.
        if (wert != f.asString())
            f.setString(wert);
        if (!wert.isEmpty() && !TelefonnummerZulaessig(wert))
            fehler(QStringLiteral("BAS_USERS.") + QLatin1String(spalte));
    }
}

// ---------------------------------------------------------------------------------------------
// Window

TFO_BenutzerNeuBearbeiten01::TFO_BenutzerNeuBearbeiten01(TFO_BenutzerNeuBearbeitenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_BenutzerNeuBearbeiten01"));
    setWindowTitle(QStringLiteral("Benutzer anlegen / bearbeiten"));
    // The controls must exist before showRow fills and connects them.
    buildUi();
    ferolt::ui::EnterAsTab::install(this);
    showRow();
}

TFO_BenutzerNeuBearbeiten01::~TFO_BenutzerNeuBearbeiten01() = default;

// Creates the controls and their layout but puts no data into them. Values and the links to the
// columns follow in showRow; only the picture buttons are connected here.
void TFO_BenutzerNeuBearbeiten01::buildUi()
{
    auto *haupt = new QVBoxLayout(this);
    auto zeile = [](QFormLayout *f, const QString &label, QWidget *w, const QString &hint) {
        w->setToolTip(hint);
        f->addRow(label, w);
    };
    auto *persoenlich = new QGroupBox(QStringLiteral("Persönliche Daten"), this);
    auto *fp = new QFormLayout(persoenlich);
    cxDBImageComboBoxAnrede = new ferolt::ui::ImageComboBox(persoenlich);
    cxDBImageComboBoxTitel = new ferolt::ui::ImageComboBox(persoenlich);
    cxDBTextEditVorname = new QLineEdit(persoenlich);
    cxDBTextEditNachname = new QLineEdit(persoenlich);
    cxDBTextEditAbteilung = new QLineEdit(persoenlich);
    cxDBTextEditPosition = new QLineEdit(persoenlich);
    zeile(fp, QStringLiteral("Anrede"), cxDBImageComboBoxAnrede, QStringLiteral("Wählen Sie hier eine Anrede für den Benutzer aus."));
    zeile(fp, QStringLiteral("Titel"), cxDBImageComboBoxTitel, QStringLiteral("Wählen Sie hier den Titel für den Benutzer aus."));
    zeile(fp, QStringLiteral("Vorname"), cxDBTextEditVorname, QStringLiteral("Geben Sie hier den Vornamen des Benutzers ein."));
    zeile(fp, QStringLiteral("Nachname"), cxDBTextEditNachname, QStringLiteral("Geben Sie hier den Nachnamen des Benutzers ein."));
    zeile(fp, QStringLiteral("Abteilung"), cxDBTextEditAbteilung, QString());
    zeile(fp, QStringLiteral("Position"), cxDBTextEditPosition, QString());

    auto *kommunikation = new QGroupBox(QStringLiteral("Kommunikation"), this);
    auto *fk = new QFormLayout(kommunikation);
    cxDBTextEditTelefon = new QLineEdit(kommunikation);
    cxDBTextEditHandy = new QLineEdit(kommunikation);
    cxDBTextEditFax = new QLineEdit(kommunikation);
    cxDBTextEditEmail = new QLineEdit(kommunikation);
    zeile(fk, QStringLiteral("Telefon"), cxDBTextEditTelefon, QStringLiteral("Geben Sie hier die Telefonnummer des Benutzers ein."));
    zeile(fk, QStringLiteral("Handy"), cxDBTextEditHandy, QStringLiteral("Geben Sie hier die Handynummer des Benutzers ein."));
    zeile(fk, QStringLiteral("Fax"), cxDBTextEditFax, QStringLiteral("Geben Sie hier die Faxnummer des Benutzers ein."));
    zeile(fk, QStringLiteral("EMail"), cxDBTextEditEmail, QStringLiteral("Geben Sie hier die EMailadresse des Benutzers ein."));

    auto *programm = new QGroupBox(QStringLiteral("Programm"), this);
    auto *fg = new QFormLayout(programm);
    cxDBTextEditBenutzername = new QLineEdit(programm);
    cxDBTextEditBenutzername->setMaxLength(20);
    cxDBTextEditKennwort = new QLineEdit(programm);
    cxDBTextEditKennwort->setEchoMode(QLineEdit::Password);
    cxDBTextEditKennwort->setMaxLength(30);
    cxTextEditKennwortBestaetigung = new QLineEdit(programm);
    cxTextEditKennwortBestaetigung->setEchoMode(QLineEdit::Password);
    // The same limit as for the password itself, so whatever fits in the first box can be repeated
    // in the second.
    cxTextEditKennwortBestaetigung->setMaxLength(30);
    cxDBLookupComboBoxBenutzerGruppe = new QComboBox(programm);
    cxDBTextEditBenutzerZeichen = new QLineEdit(programm);
    cxDBTextEditBenutzerKuerzel = new QLineEdit(programm);
    // The key is computed by schluesselAktualisieren and not typed. Read-only stops the user
    // alone: setText still works and still emits textChanged, which carries the key into the row.
    cxDBTextEditBenutzerKuerzel->setReadOnly(true);
    cxDBTextEditBenutzerKuerzel->setEnabled(false);
    cxDBMemoAnmerkungen = new QTextEdit(programm);
    // NOTES is filled from toPlainText, so formatting pasted into the box would be lost on saving
    // anyway.
    cxDBMemoAnmerkungen->setAcceptRichText(false);
    zeile(fg, QStringLiteral("Benutzername"), cxDBTextEditBenutzername,
          QStringLiteral("Geben Sie hier den Benutzernamen für die Anmeldung ein.\r\n\r\nJeder Benutzername darf nur einmal vergeben werden."));
    zeile(fg, QStringLiteral("Kennwort"), cxDBTextEditKennwort, QStringLiteral("Geben Sie hier das Kennwort für die Anmeldung ein."));
    zeile(fg, QStringLiteral("Kennwortbestätigung"), cxTextEditKennwortBestaetigung,
          QStringLiteral("Geben Sie hier die Kennwortbestätigung für die Anmeldung ein.\r\nDie Eingaben in Kennwort und Kennwortbestätigung müssen gleich sein."));
    zeile(fg, QStringLiteral("Benutzergruppe"), cxDBLookupComboBoxBenutzerGruppe,
          QStringLiteral("Wählen Sie hier die Benutzergruppe aus zu der der Benutzer gehört."));
    zeile(fg, QStringLiteral("Zeichen"), cxDBTextEditBenutzerZeichen, QString());
    zeile(fg, QStringLiteral("Schlüssel"), cxDBTextEditBenutzerKuerzel, QString());

    // Builds the row for one image and returns its three widgets through the references. The flag
    // is captured by value in both click handlers, so BildLaden and BildEntfernen serve the
    // picture and the signature alike.
    auto bildZeile = [&](QLabel *&bild, QPushButton *&laden, QPushButton *&entfernen, bool unterschrift) {
        auto *box = new QWidget(programm);
        auto *h = new QHBoxLayout(box);
        h->setContentsMargins(0, 0, 0, 0);
        bild = new QLabel(box);
        bild->setMinimumSize(80, 80);
        bild->setFrameShape(QFrame::StyledPanel);
        laden = new QPushButton(QStringLiteral("Laden..."), box);
        entfernen = new QPushButton(QStringLiteral("Entfernen"), box);
        // Return in a field is no click on a picture's button.
        laden->setAutoDefault(false);
        entfernen->setAutoDefault(false);
        h->addWidget(bild);
        h->addWidget(laden);
        h->addWidget(entfernen);
        connect(laden, &QPushButton::clicked, this, [this, unterschrift] { BildLaden(unterschrift); });
        connect(entfernen, &QPushButton::clicked, this, [this, unterschrift] { BildEntfernen(unterschrift); });
        fg->addRow(unterschrift ? QStringLiteral("Unterschrift") : QStringLiteral("Bild"), box);
    };
    bildZeile(cxDBImageBild, ButtonBildLaden, ButtonBildEntfernen, false);
    fg->addRow(QStringLiteral("Anmerkungen"), cxDBMemoAnmerkungen);
    bildZeile(cxDBImageUnterschrift, ButtonUnterschriftLaden, ButtonUnterschriftEntfernen, true);

    auto *spalten = new QHBoxLayout;
    auto *links = new QVBoxLayout;
    links->addWidget(persoenlich);
    links->addWidget(kommunikation);
    links->addStretch();
    spalten->addLayout(links);
    spalten->addWidget(programm);
    haupt->addLayout(spalten);

    const ferolt::ui::SaveCancelRow knoepfe = ferolt::ui::addSaveCancelRow(this, haupt, editors::ResultAbort);
    ButtonAbbrechen = knoepfe.cancelButton;
    ButtonSpeichern = knoepfe.saveButton;


    JvBalloonHintInfo = new ferolt::ui::BalloonHint(this);
    ferolt::ui::hideBalloonsOnAnyKey(this);
}

// The path by which the controls reach the row. While showRow or listeFuellen is filling controls,
// m_laden keeps their signals from writing values back, and a write-protected row is left alone.
// Callers pass an empty QVariant for no value.
void TFO_BenutzerNeuBearbeiten01::setColumn(const char *spalte, const QVariant &wert)
{
    if (m_laden || m_dm.SchreibschutzAktiv)
        return;
    db::FbQuery &row = *m_dm.IBOQueryBenutzer;
    if (!row.isEditing())
        row.edit();
    row.field(QLatin1String(spalte)).setValue(wert);
}

// Rebuilds the list and selects the entry matching the row's column. Without loaded lookup lists
// the box ends up empty.
void TFO_BenutzerNeuBearbeiten01::listeFuellen(bool titel)
{
    ferolt::ui::ImageComboBox *box = titel ? cxDBImageComboBoxTitel : cxDBImageComboBoxAnrede;
    ferolt::ui::PickItemList items;
    QString gesucht;
    if (const ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current()) {
        if (titel)
            l->ksdTitel.ComboboxFuellen(items, gesucht, -100, spDeutsch);
        else
            l->ksdAnreden.ComboboxFuellen(items, gesucht, -100, spDeutsch);
    }
    // The former state is restored at the end instead of plain false, because showRow calls this
    // in the middle of its own loading, which would otherwise end too early.
    const bool warLaden = m_laden;
    m_laden = true;
    box->setItems(items);
    const QString text = m_dm.IBOQueryBenutzer->field(QLatin1String(titel ? "TITLE" : "SALUTATION")).asString();
    // A stored text that the list does not contain shows as no selection. The column keeps its
    // text, since nothing is written back here.
    if (text.isEmpty() || !box->setValue(text))
        box->setCurrentIndex(-1);
    m_laden = warLaden;
}

// Reacts to a choice by the user. Two values are commands and no texts to store: "-t-" clears the
// column and "-n-" creates a new entry.
void TFO_BenutzerNeuBearbeiten01::listenEintragGewaehlt(bool titel)
{
    if (m_laden || m_dm.SchreibschutzAktiv)
        return;
    ferolt::ui::ImageComboBox *box = titel ? cxDBImageComboBoxTitel : cxDBImageComboBoxAnrede;
    const char *spalte = titel ? "TITLE" : "SALUTATION";
    const QString wert = box->value().toString();
    if (wert == QLatin1String("-t-")) {
        setColumn(spalte, QVariant());
        box->setCurrentIndex(-1);
        return;
    }
    if (wert != QLatin1String("-n-")) {
        setColumn(spalte, wert.isEmpty() ? QVariant() : QVariant(wert));
        return;
    }
    // The new entry is made in the row's transaction, so a cancel of the user takes it back too.
    db::FbTransaction *t = m_dm.IBOQueryBenutzer->transaction();
    const ferolt::contacts::LookupEntryDialogs &d = ferolt::contacts::lookupEntryDialogs();
    const auto &neu = titel ? d.TitelNeuAnlegen : d.AnredeNeuAnlegen;
    // Without a registered dialog the result is -1. Only an ID from 1 upwards counts as a new
    // entry.
    const int id = neu ? neu(t, QString()) : -1;
    QString label;
    if (id >= 1) {
        // The list read again in the row's transaction, which sees the entry just made.
        if (ferolt::lookups::LookupLists *l = ferolt::lookups::LookupLists::current()) {
            if (titel)
                l->ksdTitel.TitellisteAktualisieren(t);
            else
                l->ksdAnreden.AnredenlisteAktualisieren(t);
        }
        // This first refill brings the new entry into the box, where it is found by its ID in the
        // tag. The dialog returns just the ID, but the column stores the text.
        listeFuellen(titel);
        for (const ferolt::ui::PickItem &i : box->items().items())
            if (i.tag == id)
                label = i.value.toString();
    }
    // If no entry was made, or it is not in the list, label is empty and the column is set to no
    // value.
    setColumn(spalte, label.isEmpty() ? QVariant() : QVariant(label));
    // Filled once more because the selection follows the column, which has only now received the
    // new text.
    listeFuellen(titel);
}

// The text is set before the signal is connected, so showing the value writes nothing. The handler
// keeps the bare pointer spalte, so it must outlive the window, as the string literals passed by
// showRow do.
void TFO_BenutzerNeuBearbeiten01::bindEdit(QLineEdit *edit, const char *spalte)
{
    edit->setText(m_dm.IBOQueryBenutzer->field(QLatin1String(spalte)).asString());
    connect(edit, &QLineEdit::textChanged, this, [this, spalte](const QString &t) { setColumn(spalte, t); });
}

// Fills every control from the row and only then lets input through. It is meant to run once for a
// window, since it adds group items and connects signals without removing earlier ones.
void TFO_BenutzerNeuBearbeiten01::showRow()
{
    m_laden = true;
    db::FbQuery &row = *m_dm.IBOQueryBenutzer;
    auto &map = m_dm.SteuerElementZuordnung;

    // Group list.
    db::FbQuery &gruppen = *m_dm.IBOQuerySUP_USER_GROUPS;
    gruppen.close();
    gruppen.open();
    // The label is what the user sees; the ID travels as item data, and findData and the change
    // handler below work with it.
    for (gruppen.first(); !gruppen.eof(); gruppen.next())
        cxDBLookupComboBoxBenutzerGruppe->addItem(gruppen.field(QStringLiteral("LABEL")).asString(),
                                                  gruppen.field(QStringLiteral("ID")).asInteger());
    // A preset of -1000 means that the row keeps its own group, as BenutzerAendern wants it. The
    // field is set directly because setColumn does nothing while m_laden is true.
    if (m_dm.TempBenutzerGruppenID != -1000 && !m_dm.SchreibschutzAktiv)
        row.field(QStringLiteral("USERGROUPID")).setInteger(m_dm.TempBenutzerGruppenID);
    const int gruppe = row.field(QStringLiteral("USERGROUPID")).asInteger();
    // A group missing from the list gives index -1, and the box stays without a selection.
    cxDBLookupComboBoxBenutzerGruppe->setCurrentIndex(cxDBLookupComboBoxBenutzerGruppe->findData(gruppe));
    connect(cxDBLookupComboBoxBenutzerGruppe, &QComboBox::currentIndexChanged, this, [this](int i) {
        setColumn("USERGROUPID", i < 0 ? QVariant() : cxDBLookupComboBoxBenutzerGruppe->itemData(i));
    });

    listeFuellen(false);
    listeFuellen(true);
    // The signal activated comes only from a choice by the user, so refilling the box inside the
    // handler does not call the handler again.
    connect(cxDBImageComboBoxAnrede, &QComboBox::activated, this, [this] { listenEintragGewaehlt(false); });
    connect(cxDBImageComboBoxTitel, &QComboBox::activated, this, [this] { listenEintragGewaehlt(true); });
    bindEdit(cxDBTextEditVorname, "NAME2");
    bindEdit(cxDBTextEditNachname, "NAME1");
    bindEdit(cxDBTextEditAbteilung, "DEPARTMENT");
    bindEdit(cxDBTextEditPosition, "FIRM_POSITION");
    bindEdit(cxDBTextEditTelefon, "PHONE");
    bindEdit(cxDBTextEditHandy, "MOBILE");
    bindEdit(cxDBTextEditFax, "FAX");
    bindEdit(cxDBTextEditEmail, "EMAIL");
    bindEdit(cxDBTextEditBenutzername, "USERNAME");
    bindEdit(cxDBTextEditBenutzerZeichen, "USERCODE");
    bindEdit(cxDBTextEditBenutzerKuerzel, "USERKEY");
    cxDBMemoAnmerkungen->setPlainText(row.field(QStringLiteral("NOTES")).asString());
    connect(cxDBMemoAnmerkungen, &QTextEdit::textChanged, this,
            [this] { setColumn("NOTES", cxDBMemoAnmerkungen->toPlainText()); });
    // Connected after bindEdit has put in the names, so opening an existing user does not
    // recompute the key.
    connect(cxDBTextEditVorname, &QLineEdit::textChanged, this, &TFO_BenutzerNeuBearbeiten01::schluesselAktualisieren);
    connect(cxDBTextEditNachname, &QLineEdit::textChanged, this, &TFO_BenutzerNeuBearbeiten01::schluesselAktualisieren);
    // The stored password is never shown; a typed one counts as a change.
    for (QLineEdit *e : {cxDBTextEditKennwort, cxTextEditKennwortBestaetigung})
        connect(e, &QLineEdit::textEdited, this, [this] {
            // The password boxes are bound to no column, so fieldChanged does not report them.
            // Without this flag a change of the password alone would look like no change when the
            // window closes.
            if (!m_dm.SchreibschutzAktiv)
                m_dm.DatenWurdenGeaendert = true;
        });
    bildAnzeigen(false);
    bildAnzeigen(true);

    // The names must match those that DatensatzPruefung reports, letter for letter, or an error
    // finds no control. USERPASSWORD_AGAIN stands only for the confirmation box; nothing here
    // reads or writes a column of that name.
    map.Add(cxDBTextEditNachname, QStringLiteral("BAS_USERS.NAME1"));
    map.Add(cxDBTextEditBenutzername, QStringLiteral("BAS_USERS.USERNAME"));
    map.Add(cxDBTextEditKennwort, QStringLiteral("BAS_USERS.USERPASSWORD"));
    map.Add(cxDBLookupComboBoxBenutzerGruppe, QStringLiteral("BAS_USERS.USERGROUPID"));
    map.Add(cxTextEditKennwortBestaetigung, QStringLiteral("BAS_USERS.USERPASSWORD_AGAIN"));
    map.Add(cxDBTextEditTelefon, QStringLiteral("BAS_USERS.PHONE"));
    map.Add(cxDBTextEditHandy, QStringLiteral("BAS_USERS.MOBILE"));
    map.Add(cxDBTextEditFax, QStringLiteral("BAS_USERS.FAX"));

    // For the administrator, personal data, login name, group and signature are locked. Password,
    // notes and picture stay open to change.
    if (row.field(QStringLiteral("ID")).asInteger() == BenutzerIDAdministrator) {
        for (QWidget *w : std::initializer_list<QWidget *>{
                 cxDBImageComboBoxAnrede, cxDBImageComboBoxTitel, cxDBTextEditVorname, cxDBTextEditNachname,
                 cxDBTextEditAbteilung, cxDBTextEditPosition, cxDBTextEditTelefon, cxDBTextEditHandy, cxDBTextEditFax,
                 cxDBTextEditEmail, cxDBTextEditBenutzerZeichen, cxDBImageUnterschrift, cxDBTextEditBenutzername,
                 cxDBLookupComboBoxBenutzerGruppe, ButtonUnterschriftLaden, ButtonUnterschriftEntfernen})
            w->setEnabled(false);
    }

    const QString erlaubt = ErlaubteZeichenHinweis(1);
    for (QLineEdit *e : {cxDBTextEditTelefon, cxDBTextEditHandy, cxDBTextEditFax}) {
        const QString h = e->toolTip().trimmed();
        e->setToolTip(h.isEmpty() ? erlaubt : h + QStringLiteral("\n\r\n\r") + erlaubt);
    }

    if (m_dm.SchreibschutzAktiv) {
        // The cancel button is exempt so that a write-protected window can still be left by it.
        editors::makeInputsReadOnly(this, {ButtonAbbrechen});
        ButtonSpeichern->setEnabled(false);
    }
    // Presetting the group is no change of the user's.
    m_dm.DatenWurdenGeaendert = false;
    // From here on changes in the controls reach the row.
    m_laden = false;
}

// Puts the initials in front of the ID: Anna Berg with ID 17 gets "AB17", and without a first name
// "B17". A name part that is empty or blank adds no letter.
void TFO_BenutzerNeuBearbeiten01::schluesselAktualisieren()
{
    if (m_laden || m_dm.SchreibschutzAktiv)
        return;
    db::FbQuery &row = *m_dm.IBOQueryBenutzer;
    QString initialen;
    const QString vorname = cxDBTextEditVorname->text();
    const QString nachname = cxDBTextEditNachname->text();
    if (!vorname.trimmed().isEmpty())
        initialen += vorname.at(0).toUpper();
    if (!nachname.trimmed().isEmpty())
        initialen += nachname.at(0).toUpper();
    const QString schluessel = initialen + QString::number(row.field(QStringLiteral("ID")).asInteger());
    // Setting the text is enough to store it, because the binding of this box writes USERKEY. An
    // equal key is skipped.
    if (schluessel != row.field(QStringLiteral("USERKEY")).asString())
        cxDBTextEditBenutzerKuerzel->setText(schluessel);
}

// Draws the preview from the bytes in the row, so an unsaved change shows too. Empty data, or data
// that does not load as JPEG, leaves the label empty.
void TFO_BenutzerNeuBearbeiten01::bildAnzeigen(bool unterschrift)
{
    QLabel *ziel = unterschrift ? cxDBImageUnterschrift : cxDBImageBild;
    const QByteArray daten = m_dm.IBOQueryBenutzer->field(unterschrift ? QStringLiteral("SIGNATURE") : QStringLiteral("PICTURE")).asBytes();
    QPixmap p;
    // Only the preview is scaled, with its proportions kept: an image of 200 by 100 appears as 80
    // by 40. The column keeps its bytes.
    if (!daten.isEmpty() && p.loadFromData(daten, "JPEG"))
        ziel->setPixmap(p.scaled(80, 80, Qt::KeepAspectRatio, Qt::SmoothTransformation));
    else
        ziel->clear();
}

// Takes a file from the dialog through the size check into the row. Each way out before setColumn
// leaves the stored image as it was.
void TFO_BenutzerNeuBearbeiten01::BildLaden(bool unterschrift)
{
    JvBalloonHintInfo->hideBalloon();
    if (!useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Bearbeiten)) {
        MeldungFehlendeRechte();
        return;
    }
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerBildauswahl(
        p, QStringLiteral("Bildauswahl..."),
        unterschrift ? QStringLiteral("Bitte wählen Sie die Unterschrift aus, welche Sie zu dem aktuellen Benutzer hinterlegen möchten.")
                     : QStringLiteral("Bitte wählen Sie das Bild aus, welches Sie zu dem aktuellen Benutzer hinterlegen möchten."),
        daasBenutzerverwaltung, QString());
    ferolt::ui::DialogRequest r;
    r.kind = ferolt::ui::DialogKind::OpenFile;
    r.owner = this;
    r.caption = p.UebergabeFormularCaption;
    r.text = p.UebergabeFormularTitel;
    r.filter = p.DateiFilterString;
    const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(r);
    // A cancelled dialog returns no file, and a name that does not exist on disk is treated the
    // same way.
    if (a.files.isEmpty() || !QFileInfo::exists(a.files.first()))
        return;
    const QString datei = a.files.first();
    // The same limit is passed for both directions, and a signature gets the larger one.
    const int grenze = unterschrift ? 800 : 200;
    const int pruefung = GrafikDateiPruefen(datei, grenze, grenze, 1.0);
    // The results 251 to 253 are warnings that the user may overrule: 251 for file size, 253 for
    // dimensions, 252 for both. With 0 the file goes in without a question, and any other result
    // ends the loading here.
    if (pruefung >= 251 && pruefung <= 253) {
        QString warnung;
        if (!unterschrift) {
            switch (pruefung) {
            case 251: warnung = QStringLiteral("Die Dateigröße dieses Bildes ist sehr groß. Falls dieses Bild auf einer Druckvorlage eingefügt wird, kann das Drucken und Anzeigen der Vorlage sehr lange dauern."); break;
            case 252: warnung = QStringLiteral("Die Dateigröße und die Abmessungen dieses Bildes sind sehr groß. Falls dieses Bild auf einer Druckvorlage eingefügt wird,kann es zu Problemen beim Drucken und Anzeigen führen."); break;
            default: warnung = QStringLiteral("Die Abmessungen dieses Bildes sind sehr groß. Falls dieses Bild auf einer Druckvorlage eingefügt wird, passen nur wenig zusätzliche Informationen auf die Seite."); break;
            }
            warnung += QStringLiteral("\r\n\r\nMöchten Sie dieses Bild trotzdem einfügen?");
        } else {
            switch (pruefung) {
            case 251: warnung = QStringLiteral("Die Dateigröße dieser Unterschrift ist sehr groß. Das kann dazu führen, dass das Drucken und Anzeigen der Vorlagen sehr lange dauert."); break;
            case 252: warnung = QStringLiteral("Die Dateigröße und die Abmessungen dieser Unterschrift sind sehr groß. Das kann zu Problemen beim Drucken und Anzeigen führen."); break;
            default: warnung = QStringLiteral("Die Abmessungen dieser Unterschrift sind sehr groß. Das kann dazu führen, dass beim Ausdruck nur wenig zusätzliche Informationen auf die Seite passen."); break;
            }
            warnung += QStringLiteral("\r\n\r\nMöchten Sie diese Unterschrift trotzdem einfügen?");
        }
        if (FrageJaNein(warnung) != ferolt::ui::ButtonYes)
            return;
    } else if (pruefung != 0) {
        return;
    }
    // The file is read into a local buffer first, so a failed read gives a message and the row
    // keeps its former image.
    QByteArray daten;
    try {
        GrafikDateiInBlobFeldLaden(datei, daten);
    } catch (const FeroltException &e) {
        MeldungFehler(e.message());
        return;
    }
    // This has to come before bildAnzeigen, which reads the image back from the row.
    setColumn(unterschrift ? "SIGNATURE" : "PICTURE", daten);
    m_dm.DatenWurdenGeaendert = true;
    bildAnzeigen(unterschrift);
}

void TFO_BenutzerNeuBearbeiten01::BildEntfernen(bool unterschrift)
{
    JvBalloonHintInfo->hideBalloon();
    if (!useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Bearbeiten)) {
        MeldungFehlendeRechte();
        return;
    }
    if (FrageJaNein(unterschrift ? QStringLiteral("Soll die Unterschrift entfernt werden?")
                                 : QStringLiteral("Soll das Bild entfernt werden?")) != ferolt::ui::ButtonYes)
        return;
    // Only the row being edited loses the image, so dropping the changes brings it back. With no
    // data left, bildAnzeigen clears the label.
    setColumn(unterschrift ? "SIGNATURE" : "PICTURE", QVariant());
    m_dm.DatenWurdenGeaendert = true;
    bildAnzeigen(unterschrift);
}

// Moves both passwords from the boxes into the module, since no binding does it, and runs the
// checks there. The same TempKennwort is later turned into the verifier when the row is posted.
bool TFO_BenutzerNeuBearbeiten01::pruefen()
{
    m_dm.TempKennwort = cxDBTextEditKennwort->text();
    m_dm.TempKennwortWiederholung = cxTextEditKennwortBestaetigung->text();
    QString ergebnis;
    m_dm.DatensatzPruefung(ergebnis);
    if (ergebnis.isEmpty())
        return true;
    showValidationErrors(m_dm.SteuerElementZuordnung, *JvBalloonHintInfo, ergebnis);
    if (m_dm.GruppeOhneRecht)
        MeldungFehlendeRechte();
    return false;
}

// QDialog sends accept and reject through here, so the buttons and the Escape key meet the same
// rules. A refused close simply does not reach the base class, and the window stays open.
void TFO_BenutzerNeuBearbeiten01::done(int result)
{
    JvBalloonHintInfo->hideBalloon();
    // A write-protected row has nothing to save, so an accept counts as a cancel and no check is
    // run for a save.
    if (m_dm.SchreibschutzAktiv && result == QDialog::Accepted)
        result = QDialog::Rejected;
    // The check is handed over as a function, so closingDecision determines whether it runs. A
    // negative decision keeps the window open; any other becomes the result of exec in showEditor.
    const int entscheidung = editors::closingDecision(result, m_dm.DatenWurdenGeaendert, [this] { return pruefen(); });
    if (entscheidung < 0)
        return;
    FeroltForm::done(entscheidung);
}

// ---------------------------------------------------------------------------------------------
// Entry routines

namespace {

// Shows the editor on the prepared row and saves or drops it; the user's ID or -2. Only a save
// keeps the changes: the savepoint of a borrowed transaction is kept and an own one committed.
int showEditor(TFO_BenutzerNeuBearbeitenDM &dm, db::SavepointScope &savepoint, HourglassCursor &sanduhr, int *gruppenID)
{
    db::FbQuery &row = *dm.IBOQueryBenutzer;
    dm.DatenWurdenGeaendert = false;
    int modal;
    {
        // The inner block destroys the window before the row is posted or cancelled, so no control
        // reacts to those steps any more.
        TFO_BenutzerNeuBearbeiten01 fenster(dm);
        // The hourglass stays on while the window is built and filled, and ends just before the
        // user can work in it.
        sanduhr.ende();
        modal = fenster.exec();
    }
    // The order of the conditions matters: the post is the last one and runs only after an accept
    // on a row that is not write-protected. A result other than 0 is a failed post and is handled
    // like a cancel.
    if (modal != QDialog::Accepted || dm.SchreibschutzAktiv
        || DatensatzPostenMitWiederholung(&row, QStringLiteral("Fehler beim Speichern des Benutzers aufgetreten. [%s]"), true) != 0) {
        // Takes back the pending edit of the row. Leaving here also skips commitOwn and keep, so
        // entries made along the way, such as a new title, are not kept either.
        if (row.isEditing())
            row.cancel();
        return -2;
    }
    const int id = row.field(QStringLiteral("ID")).asInteger();
    // The settings are written in the same transaction and before the commit, so they become
    // permanent together with the new user.
    if (!dm.TempBearbeitung)
        BenutzerEinstellungenAnlegen(dm.transaktion(), id);
    dm.EditorTransaktion.commitOwn();
    savepoint.keep();
    // Tells the caller which group was finally chosen, as it may differ from the preset one. After
    // a cancel the caller's value stays unchanged.
    if (gruppenID)
        *gruppenID = row.field(QStringLiteral("USERGROUPID")).asInteger();
    return id;
}

} // namespace

// gruppenID works both ways: it presets the group and, after a save, returns the chosen one. The
// result is the new ID, or -2 if nothing was saved.
int BenutzerNeuAnlegen(db::FbTransaction *transaktion, int &gruppenID)
{
    HourglassCursor sanduhr;
    TFO_BenutzerNeuBearbeitenDM dm(transaktion);
    // Declared after dm and therefore destroyed before it, while the transaction it belongs to
    // still exists.
    db::SavepointScope savepoint(dm.EditorTransaktion.borrowed(), QStringLiteral("BenutzerNeu"));
    db::FbQuery &row = *dm.IBOQueryBenutzer;
    // The query must be open before a row can be appended. The ID asked for here serves only that
    // purpose; the user's own ID comes from the generator.
    row.param(QStringLiteral("ID")).setInteger(-10000);
    row.open();
    row.append();
    // This flag makes the password compulsory in DatensatzPruefung and has showEditor create the
    // user's settings.
    dm.TempBearbeitung = false;
    dm.TempBenutzerGruppenID = gruppenID;
    companycontext::stampAudit(row, true);
    row.field(QStringLiteral("HIDDEN")).setInteger(0);
    row.field(QStringLiteral("USERGROUPID")).setInteger(gruppenID);
    return showEditor(dm, savepoint, sanduhr, &gruppenID);
}

// Returns the user's ID after a save, 0 if the row could not be opened under its lock, and -2 if
// the row does not exist or nothing was saved.
int BenutzerAendern(db::FbTransaction *transaktion, int benutzerID)
{
    HourglassCursor sanduhr;
    TFO_BenutzerNeuBearbeitenDM dm(transaktion);
    // Declared at function level so that the lock scope spans the window and the save, not just
    // the opening.
    db::RecordLockScope sperre;
    if (!editors::openUnderLock(dm.transaktion(), TabelleBenutzer, benutzerID, sperre, [&] { dm.SchreibschutzSetzen(); }))
        return 0;
    db::SavepointScope savepoint(dm.EditorTransaktion.borrowed(), QStringLiteral("BenutzerBearbeiten"));
    db::FbQuery &row = *dm.IBOQueryBenutzer;
    row.param(QStringLiteral("ID")).setInteger(benutzerID);
    row.open();
    if (row.isEmpty())
        return -2;
    // A write-protected row is only shown and must not enter edit state.
    if (!dm.SchreibschutzAktiv)
        row.edit();
    dm.TempBearbeitung = true;
    // No preset here, so showRow leaves the stored group in place.
    dm.TempBenutzerGruppenID = -1000;
    return showEditor(dm, savepoint, sanduhr, nullptr);
}

// Returns 1 if a row with another ID has this login name, otherwise 0. It sees what the given
// transaction sees, including changes not yet committed there.
int BenutzernameVergeben(db::FbTransaction *transaktion, int id, const QString &anmeldeName)
{
    db::FbQuery q(useradmin::sharedConnection(), transaktion);
    q.sql() << QStringLiteral("select ID, USERNAME") << QStringLiteral("from BAS_USERS")
            << QStringLiteral("where (ID <> :ID) and (USERNAME = :USERNAME)");
    q.param(QStringLiteral("ID")).setInteger(id);
    q.param(QStringLiteral("USERNAME")).setString(anmeldeName);
    q.open();
    return q.isEmpty() ? 0 : 1;
}

// Gives a new user a set of settings by copying the rows of USERID 0, which serve as the template.
// Without template rows nothing is created and the result is 0.
int BenutzerEinstellungenAnlegen(db::FbTransaction *transaktion, int neueBenutzerID)
{
    db::FbConnection *c = useradmin::sharedConnection();
    db::FbQuery vorlage(c, transaktion);
    vorlage.sql() << QStringLiteral("select *") << QStringLiteral("from SYS_SETTINGS_LOCAL") << QStringLiteral("where (USERID = 0)");
    vorlage.open();
    db::FbQuery neu(c, transaktion);
    // This query is opened only to append to it; the rows to copy come from vorlage.
    neu.sql() << QStringLiteral("select *") << QStringLiteral("from SYS_SETTINGS_LOCAL") << QStringLiteral("where (ID = -1000)");
    neu.setLive(true);
    neu.setGeneratorLinks({QStringLiteral("ID=SYS_SETTINGS_LOCAL_PRIMARYKEY")});
    neu.open();
    int ergebnis = 0;
    for (vorlage.first(); !vorlage.eof(); vorlage.next()) {
        neu.append();
        companycontext::stampAudit(neu, true);
        neu.field(QStringLiteral("USERID")).setInteger(neueBenutzerID);
        // Only these four columns are copied. The key comes from the generator, the user from the
        // parameter and the audit data from the stamp, so none of them is taken over from the
        // template.
        for (const char *spalte : {"SETTING_TYPE", "SETTING_LABEL", "SETTING_VALUE", "CATEGORY"})
            neu.field(QLatin1String(spalte)).setValue(vorlage.field(QLatin1String(spalte)).value());
        // A row that cannot be posted is dropped and the loop goes on. If one of ten fails, the
        // other nine are still created, and the result stays 253 even when later rows succeed.
        if (DatensatzPostenMitWiederholung(&neu, QString(), false) != 0) {
            neu.cancel();
            ergebnis = 253;
        }
    }
    return ergebnis;
}
