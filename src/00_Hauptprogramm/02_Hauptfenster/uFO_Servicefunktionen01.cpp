/*
 * Offers a fixed list of administrative functions in one window and logs each run.
 * ServicefunktionenAnzeigen is the entrance: it checks the user's right, asks for the password
 * again and only then builds the window. The chosen list index is turned into a Funktion value,
 * and Ausfuehren branches on it. The two functions that work on the database here begin with
 * neueTransaktion and end in a commit or a rollback, while the others only log their start and
 * open something else. The hooks in dienste and kennwortAbfrage apply to the whole process.
 */
#include "uFO_Servicefunktionen01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "uFO_BenutzerPfadeAendern01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "uUN_Benutzer.h"
#include "uUN_Benutzerrechte.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbScript.h"
#include "platform/db/FbTransaction.h"

#include <QApplication>
#include <QComboBox>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QTextStream>
#include <QVBoxLayout>

#include <unistd.h>

namespace {

// An empty entry for the generators falls back to StandardGeneratorenAbgleichen; for the password
// and template windows it makes the function report that it is not available.
servicefunktionen::Dienste dienste;
servicefunktionen::KennwortAbfrage kennwortAbfrage;

const QString Erfolg = QStringLiteral("Funktion erfolgreich ausgeführt.");
const QString Fehlerhaft = QStringLiteral("Funktionsausführung fehlerhaft.");
const QString KeinScript = QStringLiteral("Keine gültige Script-Datei gefunden.");
const QString ScriptKennung = QStringLiteral("/*FEROLT*/");

// The order must match the values of servicefunktionen::Funktion: the list index is cast to that
// type, and the names are looked up with it. A new function needs its entry at the same position
// in both.
const char *const FunktionsNamen[] = {"Generatoren abgleichen", "SQL-Script ausführen", "Kennwort zurücksetzen",
                                      "Benutzerpfade ändern", "Vorlagen bearbeiten"};

// Throws instead of returning null, so callers can use the reference without a check of their own.
TFO_HauptdatenModulDM &dm()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw AssertionFailed();
    return *m;
}

// False means cancelled. Confirming an empty field gives true with an empty password, which then
// goes through the normal check.
bool standardKennwortAbfrage(QString &kennwort)
{
    bool ok = false;
    kennwort = QInputDialog::getText(QApplication::activeWindow(), QStringLiteral("Servicefunktionen"),
                                     QStringLiteral("Bitte geben Sie Ihr Kennwort ein:"), QLineEdit::Password, QString(), &ok);
    return ok;
}

// Another user could change a file or folder that is writable by group or others, or that
// belongs to someone else.
bool nurVomBesitzerSchreibbar(const QFileInfo &info)
{
    const QFileDevice::Permissions p = info.permissions();
    // One of the two bits is enough to refuse: mode 0664 fails because of the group, 0644 passes.
    if (p & (QFileDevice::WriteGroup | QFileDevice::WriteOther))
        return false;
    const uint besitzer = info.ownerId();
    // Accepted owners are the user the program runs as and root, whose ID is 0.
    return besitzer == uint(::geteuid()) || besitzer == 0;
}

} // namespace

namespace servicefunktionen {

void setDienste(const Dienste &d) { dienste = d; }
void setKennwortAbfrage(KennwortAbfrage abfrage) { kennwortAbfrage = std::move(abfrage); }

// The folder name is joined by plain appending, so pfBenutzerDaten must end with a slash. Without
// a global object the log goes below the temporary folder.
QString ProtokollDatei()
{
    const QString ordner = Global() ? Global()->glPfade->pfBenutzerDaten : QDir::tempPath() + QLatin1Char('/');
    return ordner + QStringLiteral("ErrorLog/Servicefunktionen.log");
}

int StandardGeneratorenAbgleichen(db::FbTransaction *Transaktion)
{
    db::FbQuery q(&dm().IB_ConnectionMain, Transaktion);
    q.setReadOnly(true);
    // In a LIKE pattern the underscore stands for any single character; the escape makes it a
    // literal one. System generators are left out, and a null flag counts as 0.
    q.sql() << QStringLiteral("select trim(RDB$GENERATOR_NAME) from RDB$GENERATORS")
            << QStringLiteral("where coalesce(RDB$SYSTEM_FLAG, 0) = 0 and trim(RDB$GENERATOR_NAME) like '%\\_PRIMARYKEY' escape '\\'");
    q.open();
    // The names are collected first and the query is closed, so no cursor is open on the generator
    // table while the generators are being set.
    QStringList generatoren;
    for (; !q.eof(); q.next())
        generatoren << q.fieldByIndex(0).asString();
    q.close();
    int fehler = 0;
    for (const QString &generator : generatoren) {
        // Cuts off the 11 characters of the suffix: KUNDEN_PRIMARYKEY has 17 characters and leaves
        // KUNDEN.
        const QString tabelle = generator.left(generator.size() - int(qstrlen("_PRIMARYKEY")));
        // A generator without a matching table or without an ID column is passed over and does not
        // count as an error.
        if (!TabelleVorhanden(tabelle) || !FeldInTabelleVorhanden(tabelle, QStringLiteral("ID")))
            continue;
        // One failure does not stop the loop, but it makes the whole result 255, whereupon
        // Ausfuehren discards the transaction.
        if (GeneratorAufMaxIDSetzen(Transaktion, generator, tabelle, QStringLiteral("ID")) != 0)
            ++fehler;
    }
    return fehler == 0 ? 0 : 255;
}

} // namespace servicefunktionen

TFO_Servicefunktionen01::TFO_Servicefunktionen01(QWidget *parent) : FeroltForm(parent)
{
    setObjectName(QStringLiteral("FO_Servicefunktionen01"));
    setWindowTitle(QStringLiteral("Servicefunktionen"));
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    // A conflict with another transaction shows up as an error at once instead of making the
    // window wait for the other side.
    o.wait = false;
    m_transaktion = std::make_unique<db::FbTransaction>(&dm().IB_ConnectionMain, o);

    auto *layout = new QVBoxLayout(this);
    auto *hinweis = new QLabel(QStringLiteral("Die Systemfunktionen der Ferolt Warenwirtschaft sind ausschliesslich für "
                                              "administrative Aufgaben des Herstellers bestimmt."),
                               this);
    hinweis->setWordWrap(true);
    layout->addWidget(hinweis);
    auto *zeile = new QHBoxLayout;
    cxComboBoxFunktion = new QComboBox(this);
    cxComboBoxFunktion->setObjectName(QStringLiteral("cxComboBoxFunktion"));
    for (const char *name : FunktionsNamen)
        cxComboBoxFunktion->addItem(QString::fromUtf8(name));
    zeile->addWidget(cxComboBoxFunktion, 1);
    auto *ausfuehren = new QPushButton(QStringLiteral("Ausführen"), this);
    ausfuehren->setObjectName(QStringLiteral("ButtonAusfuehren"));
    ausfuehren->setDefault(true);
    connect(ausfuehren, &QPushButton::clicked, this,
            [this] { Ausfuehren(servicefunktionen::Funktion(cxComboBoxFunktion->currentIndex())); });
    zeile->addWidget(ausfuehren);
    layout->addLayout(zeile);
    cxLabelMeldung = new QLabel(this);
    cxLabelMeldung->setObjectName(QStringLiteral("cxLabelMeldung"));
    layout->addWidget(cxLabelMeldung);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    auto *schliessen = new QPushButton(QStringLiteral("Schließen"), this);
    schliessen->setObjectName(QStringLiteral("ButtonSchliessen"));
    connect(schliessen, &QPushButton::clicked, this, &QDialog::accept);
    unten->addWidget(schliessen);
    layout->addLayout(unten);
}

TFO_Servicefunktionen01::~TFO_Servicefunktionen01() { transaktionVerwerfen(); }

// Both callers call this inside their try block, so a failing start is reported as a failed run.
void TFO_Servicefunktionen01::neueTransaktion()
{
    // Each function runs in a transaction of its own: nothing of an earlier one is carried along.
    transaktionVerwerfen();
    m_transaktion->start();
}

// Drops a FeroltException from the rollback on purpose: this runs in the destructor and during
// error handling, where a second exception would end the program or hide the first error.
void TFO_Servicefunktionen01::transaktionVerwerfen()
{
    try {
        if (m_transaktion->isActive())
            m_transaktion->rollback();
    } catch (const FeroltException &) {
    }
}

void TFO_Servicefunktionen01::melden(bool erfolg, const QString &text)
{
    cxLabelMeldung->setStyleSheet(erfolg ? QStringLiteral("color: green;") : QStringLiteral("color: red;"));
    cxLabelMeldung->setText(text);
}

// Appends one line of tab-separated fields: time, user ID, logon name, function and result, then
// the extra text if there is one. A failed script brings checksum and message in that text, which
// makes seven fields instead of five.
void TFO_Servicefunktionen01::protokollieren(const QString &funktion, const QString &ergebnis, const QString &zusatz)
{
    QFileInfo datei(servicefunktionen::ProtokollDatei());
    // Creates the log folder on first use, since opening the file would not do so.
    QDir().mkpath(datei.absolutePath());
    QFile f(datei.absoluteFilePath());
    // A log that cannot be opened is passed over silently and does not change the outcome of the
    // function.
    if (!f.open(QIODevice::Append | QIODevice::Text))
        return;
    QTextStream s(&f);
    // Without a logged-on user the entry carries the ID 0 and an empty name.
    const TBenutzer *benutzer = Global() ? Global()->glBenutzer.get() : nullptr;
    s << QDateTime::currentDateTime().toString(Qt::ISODate) << '\t' << (benutzer ? benutzer->bnID : 0) << '\t'
      << (benutzer ? benutzer->bnAnmeldeName : QString()) << '\t' << funktion << '\t' << ergebnis;
    if (!zusatz.isEmpty())
        s << '\t' << zusatz;
    s << '\n';
}

// Checks place and permissions first, then the marker in the first line, and finally runs all
// statements in one transaction. The folder is tested as well as the file, because write access to
// the folder is enough to replace the file. Each way out sets the label and writes a log entry.
void TFO_Servicefunktionen01::scriptAusfuehren()
{
    const QString ordner = Global()->glPfade->pfFrontend;
    const QFileInfo datei(QDir(ordner).filePath(QStringLiteral("Ferolt_Script.sql")));
    const QString name = QString::fromUtf8(FunktionsNamen[servicefunktionen::SqlScriptAusfuehren]);
    // Only a script that lies in the program folder itself and that no other user can change runs.
    if (!datei.exists() || !datei.isFile() || datei.isSymLink()
        || datei.canonicalPath() != QFileInfo(ordner).canonicalFilePath() || !nurVomBesitzerSchreibbar(datei)
        || !nurVomBesitzerSchreibbar(QFileInfo(ordner))) {
        melden(false, KeinScript);
        protokollieren(name, KeinScript, datei.absoluteFilePath());
        return;
    }
    QFile f(datei.absoluteFilePath());
    if (!f.open(QIODevice::ReadOnly)) {
        melden(false, KeinScript);
        protokollieren(name, KeinScript, datei.absoluteFilePath());
        return;
    }
    // The file is read once, and the checksum is taken from the same bytes that are executed, so
    // the log entry belongs to exactly this content.
    const QByteArray inhalt = f.readAll();
    const QString pruefsumme = QString::fromLatin1(QCryptographicHash::hash(inhalt, QCryptographicHash::Sha256).toHex());
    const QString text = QString::fromUtf8(inhalt);
    // Removing the carriage return lets a file with Windows line endings pass. Apart from that the
    // first line must equal the marker exactly; even a trailing blank is refused.
    const QString ersteZeile = text.section(QLatin1Char('\n'), 0, 0).remove(QLatin1Char('\r'));
    if (ersteZeile != ScriptKennung) {
        melden(false, QStringLiteral("Kein gültiges SQL-Script."));
        protokollieren(name, QStringLiteral("Kein gültiges SQL-Script."), pruefsumme);
        return;
    }
    try {
        neueTransaktion();
        for (const QString &anweisung : db::FbScript::statements(text)) {
            // A COMMIT inside the script would end the transaction halfway. Passing over it keeps
            // the script all or nothing, with the single commit after the loop.
            if (anweisung.trimmed().compare(QLatin1String("COMMIT"), Qt::CaseInsensitive) == 0)
                continue;
            db::FbQuery q(&dm().IB_ConnectionMain, m_transaktion.get());
            // Names with a colon, as in the body of a procedure or trigger, must reach the server
            // unchanged and not be taken for parameters.
            q.setParamCheck(false);
            q.sql() << anweisung;
            q.execute();
        }
        m_transaktion->commit();
        melden(true, Erfolg);
        protokollieren(name, Erfolg, pruefsumme);
    } catch (const FeroltException &e) {
        // What the script ran before the failing statement must not wait for the next commit.
        transaktionVerwerfen();
        melden(false, Fehlerhaft);
        // simplified() turns line breaks and tabs of the message into single blanks, so the entry
        // stays on one line and its fields can still be told apart.
        protokollieren(name, Fehlerhaft, pruefsumme + QLatin1Char('\t') + e.message().simplified());
    }
}

void TFO_Servicefunktionen01::Ausfuehren(servicefunktionen::Funktion funktion)
{
    cxLabelMeldung->clear();
    // Used as an index before the switch is reached, so the value must be one of the listed
    // functions.
    const QString name = QString::fromUtf8(FunktionsNamen[funktion]);
    switch (funktion) {
    case servicefunktionen::GeneratorenAbgleichen: {
        // Starts out as failure; only a finished run that returned 0 changes the outcome.
        int ergebnis = 255;
        try {
            neueTransaktion();
            // A replaced function receives the same transaction and may already have ended it,
            // which is why the commit below first asks whether it is still active.
            ergebnis = dienste.GeneratorenAbgleichen ? dienste.GeneratorenAbgleichen(m_transaktion.get())
                                                     : servicefunktionen::StandardGeneratorenAbgleichen(m_transaktion.get());
            // The new generator values take effect only once committed.
            if (ergebnis == 0 && m_transaktion->isActive())
                m_transaktion->commit();
        } catch (const FeroltException &) {
            ergebnis = 255;
        }
        // Catches both ways of failing, a result other than 0 and an exception, including one from
        // the commit itself.
        if (ergebnis != 0)
            transaktionVerwerfen();
        melden(ergebnis == 0, ergebnis == 0 ? Erfolg : Fehlerhaft);
        protokollieren(name, ergebnis == 0 ? Erfolg : Fehlerhaft);
        return;
    }
    case servicefunktionen::SqlScriptAusfuehren:
        scriptAusfuehren();
        return;
    case servicefunktionen::PasswortZuruecksetzen:
    case servicefunktionen::VorlagenBearbeitung: {
        const auto &f = funktion == servicefunktionen::PasswortZuruecksetzen ? dienste.PasswortZuruecksetzenAnzeigen
                                                                             : dienste.VorlagenBearbeitungAnzeigen;
        // A hook that was not set is reported and logged here; calling an empty std::function
        // would throw.
        if (!f) {
            melden(false, QStringLiteral("Funktion nicht verfügbar."));
            protokollieren(name, QStringLiteral("nicht verfügbar"));
            return;
        }
        // Written before the call, so the start is on record however the called function ends.
        protokollieren(name, QStringLiteral("gestartet"));
        f();
        return;
    }
    case servicefunktionen::BenutzerPfade:
        protokollieren(name, QStringLiteral("gestartet"));
        BenutzerPfadeAendernAnzeigen();
        return;
    }
}

void TFO_Servicefunktionen01::keyPressEvent(QKeyEvent *event)
{
    // F12 closes the window in the same way as its close button does.
    if (event->key() == Qt::Key_F12) {
        accept();
        return;
    }
    FeroltForm::keyPressEvent(event);
}

int ServicefunktionenAnzeigen()
{
    TGlobal *global = Global();
    const TBenutzer *benutzer = global ? global->glBenutzer.get() : nullptr;
    // The order matters: each pointer is tested before the next one is reached through it. Without
    // a logged-on user or without loaded rights the answer is the same as for a missing right.
    if (!benutzer || !benutzer->bnRechte || !benutzer->bnRechte->xMitarbeiterverwaltung_GruppenUndRechteVerwalten.RechtErteilt) {
        MeldungFehlendeRechte();
        return 0;
    }
    QString kennwort;
    const bool eingegeben = kennwortAbfrage ? kennwortAbfrage(kennwort) : standardKennwortAbfrage(kennwort);
    // Cancelling the password prompt ends quietly, whereas a wrong password is answered with a
    // message. Both return 0, and no window has been created.
    if (!eingegeben)
        return 0;
    if (!passwords::verify(kennwort, benutzer->bnKennwort)) {
        MeldungFehler(QStringLiteral("Das eingegebene Kennwort ist nicht korrekt."));
        return 0;
    }
    std::unique_ptr<TFO_Servicefunktionen01> fenster;
    {
        // The hourglass lasts only while the window is being built and is gone before exec waits
        // for input.
        HourglassCursor sanduhr;
        fenster = std::make_unique<TFO_Servicefunktionen01>(QApplication::activeWindow());
    }
    fenster->exec();
    // Says that the window was shown, whatever the functions run in it returned.
    return 1;
}
