/*
 * Carries the transfer of version-1 company databases into this program, from the offer at start
 * to the last message. DatenbankUpgradeAnbieten decides whether to ask, then opens a window that
 * checks the chosen installation and lists its companies by slot number. The run prepares the
 * target slots first, then takes one company at a time through shutdown, safety copy, transfer and
 * commit. Window and run share one TFO_DatenbankUpgradeDM, which holds the source connection and
 * the upgrade transaction and reports progress through callbacks. A company's commit is final: a
 * later failure undoes just the company being worked on and removes new ones not yet filled.
 */
#include "uFO_DatenbankUpgrade01.h"
#include "UpgradeGemeinsam.h"

#include "maintenance/uFO_DatensicherungDM.h"
#include "maintenance/uUN_DatenbankWartungsRoutinen.h"
#include "maintenance/uUN_GBak.h"
#include "maintenance/uUN_UpdateSicherung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyCreation.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzerrechte.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QVBoxLayout>

namespace {

// Closing sentence for messages after which nothing was upgraded. It brings its own line break, so
// it is appended straight after the full stop of the message.
const QString Nicht = QStringLiteral("\r\nDas Upgrade wurde nicht durchgeführt.");

// Makes a wrapping label that belongs to the given parent, so callers need not delete it. Bold is
// set on a copy of the font, because the label hands its own out read-only.
QLabel *absatz(const QString &text, QWidget *parent, bool fett = false)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    if (fett) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Makes a button that stands for an action: a click triggers the action, and the button follows
// the action's enabled state. The text is copied once, so a later change of the action's text does
// not reach the button. The signal reports later changes alone, which is why the state is also set
// once by hand.
QPushButton *knopf(QAction *a, QWidget *parent)
{
    auto *b = new QPushButton(a->text(), parent);
    QObject::connect(b, &QPushButton::clicked, a, &QAction::trigger);
    QObject::connect(a, &QAction::changed, b, [a, b] { b->setEnabled(a->isEnabled()); });
    b->setEnabled(a->isEnabled());
    return b;
}

// Finds the ini file that holds this program's company entries: the one named in the company list
// when it is not blank, else the one from the path settings. Without either the result is empty,
// so callers get an empty path and no error.
QString programmIni()
{
    TGlobal *g = Global();
    if (g && g->glDatenbanken && !g->glDatenbanken->dbZuBeauskunftendeINIDatei.trimmed().isEmpty())
        return g->glDatenbanken->dbZuBeauskunftendeINIDatei;
    return g && g->glPfade ? g->glPfade->iniDateiName() : QString();
}

// The program's own company entries read again on the main connection.
void eigeneNeuLesen(TDatenbanken &eigene)
{
    // Needs the main data module for its connection and transaction. While there is none, the list
    // keeps what it had.
    if (TFO_HauptdatenModulDM *h = TFO_HauptdatenModulDM::instance())
        eigene.AktualisiereDatenbanken(&h->IB_ConnectionMain, &h->IB_TransactionMain);
}

// Version 1 may have kept a firm in a slot this program has no company in: the slot gets a new
// company database (local, as the company management makes one), which the run then fills. Empty
// when the slot has its company or was made (Angelegt: the file made); otherwise the message for the person.
QString ZielMandantEinrichten(TDatenbanken &eigene, int n, const QString &name, const std::function<void(const QString &)> &vorgang,
                              QString &Angelegt)
{
    const QString ini = programmIni();
    const QString s = QStringLiteral("Database %1").arg(n);
    // A slot counts as taken as soon as its section has a DatabasePath that is not blank. Angelegt
    // stays empty then, so the caller will not treat this company as one it may delete.
    if (!IniWertLesen(ini, s, QStringLiteral("DatabasePath")).trimmed().isEmpty())
        return {};
    // A database is created here in local operation alone. With a server in use the person has to
    // set the company up first; no active database is treated like a local one.
    const TDatenbank *aktiv = eigene.dbAktiveDatenbank.get();
    if (aktiv && !aktiv->IstLokal())
        return QStringLiteral("Für den Mandanten \"%1\" ist in diesem Programm noch keine Datenbank eingerichtet. Bitte legen Sie den "
                              "Mandanten zuerst in der Mandantenverwaltung an.").arg(name) + Nicht;
    // A throwaway entry that carries nothing but the alias, to ask the company list which file
    // belongs to the slot. For slot 3 the alias is the common prefix followed by 3.
    TDatenbank eintrag;
    eintrag.dbDatenbankAlias = dbAliasPraefix + QString::number(n);
    const QString datei = eigene.LokaleDatenbankDatei(eintrag);
    // A file already in the slot's place belongs to someone: it is neither replaced nor taken unasked.
    if (QFileInfo::exists(datei))
        return QStringLiteral("Für den Mandanten \"%1\" liegt bereits die Datei \"%2\" vor, die in diesem Programm keinem Mandanten "
                              "zugeordnet ist. Bitte richten Sie den Mandanten zuerst in der Mandantenverwaltung ein.").arg(name, datei) + Nicht;
    // Making it from the schema takes a while.
    vorgang(QStringLiteral("Datenbank für den Mandanten \"%1\" wird angelegt...").arg(name));
    // The file is made before the slot is entered in the ini file, so a failure here leaves no
    // entry that points to a missing database. The exception ends here as a message, because the
    // caller works with texts.
    try {
        createCompanyDatabase(datei, ini, QFileInfo(ini).absolutePath(), false);
    } catch (const std::exception &e) {
        return QStringLiteral("Die Datenbank für den Mandanten \"%1\" konnte nicht angelegt werden: %2").arg(name, upgrade::FehlerText(e)) + Nicht;
    }
    TDatenbankINIEintrag d;
    d.dieName = name;
    d.diePfad = datei;
    // Zero means the entry was written. Otherwise the new file has to go again: left in place, it
    // would stop the next attempt at the check for an existing file above.
    if (DatenbankINIEintragSchreiben(QFileInfo(ini).absolutePath(), n, d, TServerINIEintrag()) != 0) {
        QFile::remove(datei);
        return QStringLiteral("Der Mandant \"%1\" konnte nicht in die Datei \"%2\" eingetragen werden.").arg(name, ini) + Nicht;
    }
    // Set last, when both file and entry exist. A file name in Angelegt therefore tells the caller
    // that there is something to take back if the run fails.
    Angelegt = datei;
    return {};
}

// A company made for a free slot whose transfer did not succeed goes again: it would stay
// registered, empty, under the version-1 name. Empty, else the message for the person.
QString AngelegtenMandantEntfernen(int n, const QString &datei, const QString &name)
{
    // The file goes first and the ini section after it. If the file cannot be deleted, the section
    // stays, so the company is still listed and the person can delete it in the company management
    // as the message says. A file that is already gone counts as deleted.
    if (QFileInfo::exists(datei) && !QFile::remove(datei))
        return QStringLiteral("Der für das Upgrade angelegte Mandant \"%1\" konnte nicht wieder entfernt werden. Seine leere Datenbank "
                              "liegt unter \"%2\"; Sie können ihn in der Mandantenverwaltung löschen.").arg(name, datei);
    IniSektionLoeschen(programmIni(), QStringLiteral("Database %1").arg(n));
    return {};
}

// Sets text and colour together. Black is set explicitly because the style sheet of an earlier red
// message would otherwise stay on the label.
void status(QLabel *l, const QString &text, bool rot = false)
{
    l->setText(text);
    l->setStyleSheet(rot ? QStringLiteral("color: red") : QStringLiteral("color: black"));
}

} // namespace

// Turns a progress key from the data module into the line shown to the person. Table names are
// matched by their beginning, ignoring case, and the first hit wins: MOV_INVOICES_X gives
// "Rechnungen werden verarbeitet". The three fixed step names must match exactly. An unknown key
// is no error and gives "Daten werden verarbeitet".
QString SchrittTextErmitteln(const QString &Schluessel)
{
    const QString aktuell = QStringLiteral("Aktueller Schritt: ");
    static const std::pair<const char *, const char *> tabellen[] = {
        {"SUP_", "Kleinstammdaten"},         {"SYS_", "Systemdaten"},       {"BAS_CONTACT", "Kundendaten"},
        {"BAS_PRODUCT", "Produktdaten"},     {"BAS_REPORTING", "Druckvorlagen"}, {"MOV_OFFERS", "Angebote"},
        {"MOV_ORDERS", "Aufträge"},          {"MOV_DELIVERIES", "Lieferscheine"}, {"MOV_INVOICES", "Rechnungen"},
        {"MOV_CREDITS", "Gutschriften"},     {"MOV_DUNNINGS", "Mahnungen"},  {"MOV_LETTERS", "Briefe"}};
    QString name = QStringLiteral("Daten");
    bool gefunden = false;
    for (const auto &[praefix, text] : tabellen)
        if (Schluessel.startsWith(QLatin1String(praefix), Qt::CaseInsensitive)) {
            // The names are UTF-8 literals, and "Aufträge" has an umlaut that a Latin-1 conversion
            // would garble.
            name = QString::fromUtf8(text);
            gefunden = true;
            break;
        }
    // The structure check returns its own sentence, because "werden verarbeitet" would not fit it.
    // The other two fixed steps replace the name and share the common ending.
    if (!gefunden) {
        if (Schluessel == QLatin1String("DateienUebernehmen"))
            name = QStringLiteral("Export- und Archivdateien");
        else if (Schluessel == QLatin1String("EinstellungenUebernehmen"))
            name = QStringLiteral("Einstellungen");
        else if (Schluessel == QLatin1String("StrukturPruefung"))
            return aktuell + QStringLiteral("Struktur wird überprüft");
    }
    return aktuell + QStringLiteral("%1 werden verarbeitet").arg(name);
}

// Builds the window, runs the first check and then hooks the window into the data module. The
// module is held by reference and must outlive the window, since the destructor still writes to
// it.
TFO_DatenbankUpgrade01::TFO_DatenbankUpgrade01(TFO_DatenbankUpgradeDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_DatenbankUpgrade01"));
    setWindowTitle(QStringLiteral("Upgrade der Datenbank"));
    auto *layout = new QVBoxLayout(this);
    // The wrapped notes need the height their width gives them.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    setMinimumWidth(640);
    QLabel *titel = absatz(QStringLiteral("Upgrade der Datenbank"), this, true);
    QFont f = titel->font();
    // Scales the inherited size instead of fixing one, so the title follows the application font:
    // 10 points become 14.
    f.setPointSizeF(f.pointSizeF() * 1.4);
    titel->setFont(f);
    layout->addWidget(titel);
    layout->addWidget(absatz(QStringLiteral("Beim Umstieg von Version 1 auf Version 2 ist ein Datenbankupgrade notwendig, das Sie an dieser "
                                            "Stelle durchführen können."), this));
    layout->addWidget(absatz(QStringLiteral("Dabei können Sie eine bestehende Installation der Version 1 als Quelle angeben, um dem Programm "
                                            "mitzuteilen, welche Datenbank(en) upzugraden sind. Bei einer Mehrplatzversion muss dieser "
                                            "Vorgang auf dem Server stattfinden."), this));

    auto *hinweise = new QGroupBox(QStringLiteral("Hinweise"), this);
    auto *hl = new QVBoxLayout(hinweise);
    // The version shown here is the same constant that QuellinstallationPruefen and the run
    // compare with, so note and check cannot drift apart.
    auto *h1 = absatz(QStringLiteral("<span style=\"font-family:Calibri; font-size:9pt\">1. Beachten Sie bitte, dass die Quellinstallation den "
                                     "Stand der Version <b>%s</b> haben muss. Dabei ist es wichtig, dass Sie jeden aktivierten Mandanten auf "
                                     "diesen Stand bringen, indem Sie auf diesen Mandanten umschalten und ggf. die Updates durchführen.</span>")
                          .replace(QStringLiteral("%s"), BenoetigteVersion1Versionsnummer),
                      hinweise);
    h1->setTextFormat(Qt::RichText);
    hl->addWidget(h1);
    hl->addWidget(absatz(QStringLiteral("2. Ein Upgrade der Datenbank kann nur durchgeführt werden, wenn außer Ihnen kein Benutzer mehr an der "
                                        "Datenbank angemeldet ist. Dies betrifft sowohl die Quell- als auch die Zieldatenbank."), hinweise));
    hl->addWidget(absatz(QStringLiteral("3. Nach erfolgreichem Abschluss des Upgrades kann Version 1 deinstalliert werden. Vor der Deinstallation "
                                        "empfiehlt es sich allerdings, eine vollständige Datensicherung durchzuführen, damit Sie für den Fall "
                                        "der Fälle über den letzten Stand der Version 1 verfügen."), hinweise));
    auto *h4 = absatz(QStringLiteral("<span style=\"font-family:Calibri; font-size:9pt\">4. Je nach Mandantenauswahl und der entsprechenden "
                                     "Datenmenge kann dieser Vorgang <b>bis zu 30 Minuten oder länger dauern.</b></span>"), hinweise);
    h4->setTextFormat(Qt::RichText);
    hl->addWidget(h4);
    layout->addWidget(hinweise);

    auto *auswahl = new QGroupBox(QStringLiteral("Auswahl der Quellinstallation"), this);
    auto *al = new QVBoxLayout(auswahl);
    cxImageComboBoxVersion1Installationen = new QComboBox(auswahl);
    cxImageComboBoxVersion1Installationen->setObjectName(QStringLiteral("cxImageComboBoxVersion1Installationen"));
    RzLabelAusgewahlteVersionsnummer = absatz(QStringLiteral("Versionsnummer der ausgewählten Installation:"), auswahl);
    RzLabelStatus = absatz(QString(), auswahl);
    cxCheckListBoxZuBeruecksichtigendeMandanten = new QListWidget(auswahl);
    cxCheckListBoxZuBeruecksichtigendeMandanten->setObjectName(QStringLiteral("cxCheckListBoxZuBeruecksichtigendeMandanten"));
    cxCheckListBoxZuBeruecksichtigendeMandanten->setMinimumHeight(70);
    cxCheckListBoxZuBeruecksichtigendeMandanten->setMaximumHeight(110);
    // The casts give the braced list one element type. With the different widget classes in it,
    // the loop could not deduce a type.
    for (QWidget *w : {static_cast<QWidget *>(cxImageComboBoxVersion1Installationen), static_cast<QWidget *>(RzLabelAusgewahlteVersionsnummer),
                       static_cast<QWidget *>(RzLabelStatus), static_cast<QWidget *>(cxCheckListBoxZuBeruecksichtigendeMandanten)})
        al->addWidget(w);
    layout->addWidget(auswahl);

    auto *fortschritt = new QGroupBox(QStringLiteral("Fortschritt"), this);
    auto *fl = new QVBoxLayout(fortschritt);
    auto *vorgang = new QHBoxLayout;
    vorgang->addWidget(absatz(QStringLiteral("Aktueller Vorgang:"), fortschritt, true));
    RzLabelAktuellerVorgang = absatz(QString(), fortschritt, true);
    vorgang->addWidget(RzLabelAktuellerVorgang, 1);
    fl->addLayout(vorgang);
    // Spelled right (the old text read "Aktueller Schriftt:").
    RzLabelUpdateAktion = absatz(QStringLiteral("Aktueller Schritt:"), fortschritt);
    cxProgressBarUpdateAktionsFortschritt = new QProgressBar(fortschritt);
    RzLabelGesamtfortschritt = absatz(QStringLiteral("Gesamtfortschritt"), fortschritt);
    cxProgressBarUpdateGesamtFortschritt = new QProgressBar(fortschritt);
    for (QWidget *w : {static_cast<QWidget *>(RzLabelUpdateAktion), static_cast<QWidget *>(cxProgressBarUpdateAktionsFortschritt),
                       static_cast<QWidget *>(RzLabelGesamtfortschritt), static_cast<QWidget *>(cxProgressBarUpdateGesamtFortschritt)})
        fl->addWidget(w);
    layout->addWidget(fortschritt);

    ActionUpgradeDurchfuehren = new QAction(QStringLiteral("Durchführen..."), this);
    ActionUpgradeDurchfuehren->setShortcut(Qt::Key_F10);
    // Starts locked. QuellinstallationPruefen is the place that releases it, once the selection
    // allows a run.
    ActionUpgradeDurchfuehren->setEnabled(false);
    ActionSchliessen = new QAction(QStringLiteral("Schließen"), this);
    ActionSchliessen->setShortcut(Qt::Key_F12);
    addAction(ActionUpgradeDurchfuehren);
    addAction(ActionSchliessen);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(knopf(ActionUpgradeDurchfuehren, this));
    knoepfe->addWidget(knopf(ActionSchliessen, this));
    layout->addLayout(knoepfe);
    connect(ActionUpgradeDurchfuehren, &QAction::triggered, this, &TFO_DatenbankUpgrade01::ActionUpgradeDurchfuehrenExecute);
    // Closing also accepts the dialog. The result of exec therefore does not tell a closed window
    // from a finished upgrade; DatenbankUpgradeAnbieten looks at
    // pub_UpgradeErfolgreichDurchgefuehrt for that.
    connect(ActionSchliessen, &QAction::triggered, this, &QDialog::accept);

    priv_QuellDatenbanken = std::make_unique<TDatenbanken>();
    // Filling the box changes its current index, so the signals are connected after the first fill
    // and the one explicit check. Connected earlier, they would run the check while the window is
    // still being set up.
    Version1InstallationenFuellen();
    FortschrittZuruecksetzen();
    QuellinstallationPruefen(true);
    connect(cxImageComboBoxVersion1Installationen, &QComboBox::currentIndexChanged, this, [this] { QuellinstallationPruefen(true); });
    // A changed tick must not rebuild the list: the rebuild sets the ticks anew and would throw
    // away the person's choice. With false the check just counts the ticked entries again.
    connect(cxCheckListBoxZuBeruecksichtigendeMandanten, &QListWidget::itemChanged, this, [this] { QuellinstallationPruefen(false); });

    // Both callbacks capture this window, so they must not be called once it is gone; the
    // destructor clears them.
    m_dm.FortschrittMelden = [this](const QString &k, int i, int n) { pub_FortschrittSetzen(k, i, n); };
    m_dm.GesamtFortschrittMelden = [this] { pub_GesamtFortschrittErhoehen(); };
    // A handler that is already set is kept, so the module's owner can answer the questions in
    // another way. This one captures nothing of the window and can therefore stay in the module
    // after the window is destroyed.
    if (!m_dm.OptionenAbfragen)
        m_dm.OptionenAbfragen = [](TFO_DatenbankUpgradeDM &d) {
            DatenbankUpgradeOptionenAnzeigen(d.pub_AktuellerMandant, d.priv_AnsprechpartnerBriefanredeVerwenden, d.priv_Produkttyp,
                                            d.priv_Einkaufsprodukte, d.priv_Verkaufsprodukte);
        };
}

// The data module lives longer than the window. Without the reset, a later progress report would
// call into a destroyed object.
TFO_DatenbankUpgrade01::~TFO_DatenbankUpgrade01()
{
    m_dm.FortschrittMelden = nullptr;
    m_dm.GesamtFortschrittMelden = nullptr;
}

// Offers the installations whose version begins with 1.0. The data of an entry is its index in the
// full, unfiltered m_installationen, not its row: with versions 2.1 and 1.0.4 found, the second
// one sits in row 1 and carries index 1, and with the order reversed it carries 0. The prompt in
// row 0 carries -1, which the check reads as nothing chosen.
void TFO_DatenbankUpgrade01::Version1InstallationenFuellen()
{
    cxImageComboBoxVersion1Installationen->clear();
    cxImageComboBoxVersion1Installationen->addItem(QStringLiteral("(Quellinstallation auswählen)"), -1);
    m_installationen.clear();
    if (Global() && Global()->glInstallation)
        m_installationen = Global()->glInstallation->isWeitereInstallierteFeroltVersionen;
    for (int i = 0; i < m_installationen.size(); ++i)
        if (m_installationen[i].Versionsnummer.startsWith(QLatin1String("1.0"), Qt::CaseInsensitive))
            cxImageComboBoxVersion1Installationen->addItem(m_installationen[i].Bezeichnung, i);
    cxImageComboBoxVersion1Installationen->setCurrentIndex(0);
}

// Sets both bars back; the run calls it before each company, so the overall bar counts within one
// company and not across them. It moves by one for each report and is full after 92.
void TFO_DatenbankUpgrade01::FortschrittZuruecksetzen()
{
    cxProgressBarUpdateAktionsFortschritt->setRange(0, 100);
    cxProgressBarUpdateAktionsFortschritt->setValue(0);
    cxProgressBarUpdateGesamtFortschritt->setRange(0, 92);
    cxProgressBarUpdateGesamtFortschritt->setValue(0);
}

void TFO_DatenbankUpgrade01::pub_FortschrittSetzen(const QString &AktuelleTabelle, int AktuellerSchritt, int GesamtSchritte)
{
    RzLabelUpdateAktion->setText(SchrittTextErmitteln(AktuelleTabelle));
    // A range from 0 to 0 would turn the bar into an endless busy display, so a step count of zero
    // is raised to 1.
    cxProgressBarUpdateAktionsFortschritt->setRange(0, std::max(GesamtSchritte, 1));
    cxProgressBarUpdateAktionsFortschritt->setValue(AktuellerSchritt);
    repaint();
    // The transfer runs in the window's own thread, so painting has to be let through by hand.
    // User input is held back, because a click or key handled in the middle of a step could act on
    // the window while the run is using it.
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void TFO_DatenbankUpgrade01::pub_GesamtFortschrittErhoehen()
{
    // The value is held at the maximum: more reports than expected leave the bar full. The 93rd
    // report still shows 92.
    cxProgressBarUpdateGesamtFortschritt->setValue(std::min(cxProgressBarUpdateGesamtFortschritt->value() + 1,
                                                            cxProgressBarUpdateGesamtFortschritt->maximum()));
}

// Shows the current operation at once. The calls that follow often block for a while, and without
// the forced repaint the text would appear after the work it announces.
void TFO_DatenbankUpgrade01::Vorgang(const QString &text)
{
    RzLabelAktuellerVorgang->setText(text);
    repaint();
    QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

// Connects the data module to the source company in slot n. A missing entry or a failed connection
// gives false and not an exception; the cause goes to the log. The caller disconnects again
// through m_dm.QuelleTrennen.
bool TFO_DatenbankUpgrade01::QuelleVerbinden(int n)
{
    TDatenbank *q = priv_QuellDatenbanken->dbHoleDatenbank(n);
    if (!q)
        return false;
    // This program's own company in the same slot decides how the source is reached. If it is
    // local, or the slot is still free, the source is opened by its file path without a server.
    // Otherwise the source's alias is opened on the server of the own company, so own and source
    // database are expected on the same server.
    TDatenbank *eigen = Global()->glDatenbanken->dbHoleDatenbank(n);
    const bool lokal = !eigen || eigen->IstLokal();
    try {
        m_dm.QuelleVerbinden(lokal ? priv_QuellDatenbanken->LokaleDatenbankDatei(*q) : q->dbDatenbankAlias,
                             lokal ? QString() : eigen->dbServer->HoleServerString());
        return true;
    } catch (const std::exception &e) {
        qWarning("Quelldatenbank %d: %s", n, qPrintable(upgrade::FehlerText(e)));
        return false;
    }
}

namespace {
QString quellVersion(TFO_DatenbankUpgradeDM &dm)
{
    db::FbQuery q(dm.IB_ConnectionQuellinstallation.get(), dm.IB_TransactionQuellinstallation.get());
    q.sql() << QStringLiteral("select SETTING_VALUE from SYS_SETTINGS_GLOBAL where ID = -10");
    q.open();
    const QString v = q.eof() ? QStringLiteral("0.0.0.0") : q.fieldByIndex(0).asString().trimmed();
    q.close();
    return v;
}
} // namespace

// Decides whether the run may start with the present selection. It goes through the choice of an
// installation, its exact version and its kind, and leaves at the first one that settles the
// matter. With true, the companies are read from the source again, with a trial connection for
// each; with false, the existing list is just counted.
void TFO_DatenbankUpgrade01::QuellinstallationPruefen(bool MandantenListeNeuAufbauen)
{
    // Writes the present texts back in black, so the red of an earlier rejected installation does
    // not carry over to the next one.
    status(RzLabelAusgewahlteVersionsnummer, RzLabelAusgewahlteVersionsnummer->text());
    status(RzLabelStatus, RzLabelStatus->text());
    const int wert = cxImageComboBoxVersion1Installationen->currentData().toInt();
    QListWidget *liste = cxCheckListBoxZuBeruecksichtigendeMandanten;
    if (wert < 0) {
        ActionUpgradeDurchfuehren->setEnabled(false);
        RzLabelAusgewahlteVersionsnummer->clear();
        RzLabelStatus->clear();
        liste->hide();
        liste->clear();
        return;
    }
    const TWeitereInstallierteFeroltVersion &inst = m_installationen[wert];
    const QString versionText = QStringLiteral("Versionsnummer der ausgewählten Installation: %1").arg(inst.Versionsnummer);
    // The box lists versions that begin with 1.0, but the run needs exactly the required one.
    // Installations in between can be chosen and get the explanation here.
    if (inst.Versionsnummer.compare(BenoetigteVersion1Versionsnummer, Qt::CaseInsensitive) != 0) {
        ActionUpgradeDurchfuehren->setEnabled(false);
        status(RzLabelAusgewahlteVersionsnummer, versionText, true);
        status(RzLabelStatus, QStringLiteral("Das Upgrade der Datenbank(en) kann nicht durchgeführt werden, weil die ausgewählte Installation nicht "
                                             "die benötigte Versionsnummer hat. Bitte beachten Sie die Hinweise."), true);
        liste->hide();
        liste->clear();
        return;
    }
    RzLabelAusgewahlteVersionsnummer->setText(versionText);
    // For a workstation installation no companies are read, so there is nothing to tick and the
    // run is released at once.
    if (inst.Installationsart == isaArbeitsplatz) {
        RzLabelStatus->setText(QStringLiteral("Um das Upgrade durchzuführen klicken Sie bitte auf den Button \"Durchführen\"."));
        ActionUpgradeDurchfuehren->setEnabled(true);
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Restores the cursor on the early return for a missing ini file as well as at the normal end.
    const auto cursor = qScopeGuard([] { QApplication::restoreOverrideCursor(); });
    liste->show();
    if (MandantenListeNeuAufbauen) {
        // Setting text and ticks below would emit itemChanged, and this method would call itself
        // for entries that are only half set up.
        const QSignalBlocker sperre(liste);
        liste->clear();
        QString daten = inst.Datenverzeichnis;
        // The folder needs its closing slash before names are appended: D:/Alt becomes D:/Alt/,
        // and the databases are then looked for in D:/Alt/Database/.
        if (!daten.endsWith(QLatin1Char('/')))
            daten += QLatin1Char('/');
        priv_QuellDatenbanken->dbZuBeauskunftendeINIDatei = daten + QStringLiteral("Ferolt.ini");
        priv_QuellDatenbanken->dbINIOrdner = daten;
        priv_QuellDatenbanken->dbDatenbankOrdner = daten + QStringLiteral("Database/");
        if (!QFileInfo(priv_QuellDatenbanken->dbZuBeauskunftendeINIDatei).isFile()) {
            RzLabelStatus->setText(QStringLiteral("Die Datei \"%1\", die Informationen über die Quelldatenbanken enthält, konnte nicht gefunden werden.")
                                       .arg(priv_QuellDatenbanken->dbZuBeauskunftendeINIDatei) + Nicht);
            ActionUpgradeDurchfuehren->setEnabled(false);
            return;
        }
        priv_QuellDatenbanken->AktualisiereDatenbanken(m_dm.IB_ConnectionQuellinstallation.get(), m_dm.IB_TransactionQuellinstallation.get());
        TDatenbanken &eigene = *Global()->glDatenbanken;
        // QuelleVerbinden looks at the own entry of a slot to choose between file and server, so
        // the own list has to be current before the trial connections below.
        eigeneNeuLesen(eigene);
        for (int n = 0; n < 10; ++n) {
            // An entry whose file is missing is listed too, as one without connection.
            TDatenbank *q = priv_QuellDatenbanken->dbHoleDatenbank(n);
            if (priv_QuellDatenbanken->dbAnzahl < 1 || !q || q->dbDatenbankName.isEmpty())
                continue;
            auto *item = new QListWidgetItem(q->dbDatenbankName, liste);
            // The slot number is stored with the entry because rows and slots differ as soon as a
            // slot is empty: with companies in slots 0 and 3, slot 3 stands in row 1.
            item->setData(Qt::UserRole, n);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            // An entry gets a tick box once a check state is set. It starts unticked, and the tick
            // is added after connection and version have been confirmed.
            item->setCheckState(Qt::Unchecked);
            QString v;
            bool verbunden = QuelleVerbinden(n);
            if (verbunden) {
                try {
                    v = quellVersion(m_dm);
                } catch (const std::exception &e) {
                    qWarning("Quelldatenbank %d: %s", n, qPrintable(upgrade::FehlerText(e)));
                    // A database that can be opened but whose version cannot be read is treated
                    // like one without connection.
                    verbunden = false;
                }
            }
            if (verbunden) {
                if (v == BenoetigteVersion1Versionsnummer)
                    item->setCheckState(Qt::Checked);
                else {
                    item->setText(item->text() + QStringLiteral(" (falsche Version: %1)").arg(v));
                    // Without the enabled flag the company stays visible with its reason but
                    // cannot be ticked. The added text changes the caption, so the plain name has
                    // to be taken from priv_QuellDatenbanken.
                    item->setFlags(Qt::ItemIsUserCheckable);
                }
                m_dm.QuelleTrennen();
            } else {
                // Also needed after a failed attempt, because the connection may be open and just
                // the reading of the version may have failed. The slots share one source
                // connection, which must be free for the next one.
                m_dm.QuelleTrennen();
                item->setText(item->text() + QStringLiteral(": (keine Verbindung möglich)"));
                item->setFlags(Qt::ItemIsUserCheckable);
            }
        }
    }
    // Locked first and released again below if at least one company is ticked, so taking away the
    // last tick locks the button.
    ActionUpgradeDurchfuehren->setEnabled(false);
    int angehakt = 0;
    for (int i = 0; i < liste->count(); ++i)
        if (liste->item(i)->checkState() == Qt::Checked)
            ++angehakt;
    if (liste->count() == 0)
        RzLabelStatus->setText(QStringLiteral("Das Upgrade kann nicht durchgeführt werden, weil keine Mandanten ausgewählt wurden."));
    else if (angehakt > 0) {
        RzLabelStatus->setText(QStringLiteral("Um das Upgrade der Datenbank(en) durchzuführen klicken Sie bitte auf den Button \"Durchführen\".\n\r"
                                              "Achtung, evtl. in der Version 2 eingegebene Daten werden vorher gelöscht! Zu berücksichtigende Mandanten:"));
        ActionUpgradeDurchfuehren->setEnabled(true);
    }
}

// Runs the whole upgrade for the ticked companies and reports the outcome. ergebnis stays 0 while
// things go well; the first negative value ends the run and picks the message at the end.
// Companies are committed one by one, so those finished before a failure keep their new data.
void TFO_DatenbankUpgrade01::ActionUpgradeDurchfuehrenExecute()
{
    // The run replaces whole company databases: only who may update them may run it.
    const TBenutzer *b = Global()->glBenutzer.get();
    if (!b || !b->bnRechte || !b->bnRechte->xSonstiges_DatenbankupdateDurchfuehren.RechtErteilt) {
        MeldungFehlendeRechte();
        return;
    }
    // The selection is frozen because the run keeps pointers to the list entries, and a rebuild of
    // the list would delete them. At the end just ActionSchliessen is enabled again, so one window
    // carries out at most one run.
    ActionUpgradeDurchfuehren->setEnabled(false);
    ActionSchliessen->setEnabled(false);
    cxImageComboBoxVersion1Installationen->setEnabled(false);
    cxCheckListBoxZuBeruecksichtigendeMandanten->setEnabled(false);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const int wert = cxImageComboBoxVersion1Installationen->currentData().toInt();
    if (wert >= 0)
        m_dm.pub_AktuelleQuellinstallation = m_installationen[wert];
    TDatenbanken &eigene = *Global()->glDatenbanken;
    // The company that was logged on before. The run logs on to others, so this one is restored at
    // the end; a negative number means there was none.
    const int gemerkt = eigene.dbNummerAktiveDatenbank;
    int ergebnis = 0;
    QString name;
    QString grund;
    // The companies this run made for free slots and has not filled yet: slot -> file, name.
    QMap<int, std::pair<QString, QString>> angelegt;
    // Takes back the companies made for free slots that received no data. Clearing the list makes
    // a second call do nothing more to them, which matters when an exception follows a failure
    // already handled. The own list is read again because the ini sections are gone.
    const auto angelegteEntfernen = [&] {
        for (auto it = angelegt.cbegin(); it != angelegt.cend(); ++it)
            if (const QString fehler = AngelegtenMandantEntfernen(it.key(), it->first, it->second); !fehler.isEmpty())
                MeldungHinweis(fehler);
        angelegt.clear();
        eigeneNeuLesen(eigene);
    };
    try {
        // Skipped when this program is itself a workstation: then no company data is transferred
        // and the run consists of taking over the settings further down.
        if (m_dm.pub_GlobaleDatenUebernehmen) {
            Vorgang(QStringLiteral("Abmelden der Datenbank"));
            eigene.Abmelden();
            Vorgang(QStringLiteral("Ausgewählte Quellinstallation prüfen..."));
            QList<QListWidgetItem *> mandanten;
            QListWidget *liste = cxCheckListBoxZuBeruecksichtigendeMandanten;
            for (int i = 0; i < liste->count(); ++i)
                if (liste->item(i)->checkState() == Qt::Checked && (liste->item(i)->flags() & Qt::ItemIsEnabled))
                    mandanten << liste->item(i);
            const QString ini = programmIni();
            // Target slots are prepared for the whole selection before the first transfer begins.
            // If the second of three companies cannot be set up, none of the three has been
            // transferred yet, and the loop below stops at its first test.
            for (QListWidgetItem *item : std::as_const(mandanten)) {
                const int n = item->data(Qt::UserRole).toInt();
                const QString quellName = priv_QuellDatenbanken->dbHoleDatenbank(n)->dbDatenbankName;
                QString datei;
                const QString fehler = ZielMandantEinrichten(eigene, n, quellName, [this](const QString &t) { Vorgang(t); }, datei);
                // Noted at once, so that a problem with a later company still leads to the removal
                // of this one.
                if (!datei.isEmpty())
                    angelegt.insert(n, {datei, quellName});
                if (!fehler.isEmpty()) {
                    MeldungFehler(fehler);
                    ergebnis = -9;
                    break;
                }
                const QString s = QStringLiteral("Database %1").arg(n);
                // A company that already exists in the slot takes over the version-1 name. Names
                // that differ in upper and lower case alone are left as they are.
                if (IniWertLesen(ini, s, QStringLiteral("DBName")).compare(quellName, Qt::CaseInsensitive) != 0)
                    IniWertSchreiben(ini, s, QStringLiteral("DBName"), quellName);
            }
            // New slots and changed names stand in the ini file so far. QuelleVerbinden and
            // Anmelden work from the list in memory, so it is read again before they are used.
            eigeneNeuLesen(eigene);
            int nr = 0;
            for (QListWidgetItem *item : std::as_const(mandanten)) {
                if (ergebnis != 0)
                    break;
                const int n = item->data(Qt::UserRole).toInt();
                FortschrittZuruecksetzen();
                m_dm.pub_NummerDerAktivenDatenbank = n;
                // A ticked entry has no remark added to its text, so the caption is the plain
                // company name. The options dialog shows it.
                m_dm.pub_AktuellerMandant = item->text();
                RzLabelGesamtfortschritt->setText(QStringLiteral("Gesamtfortschritt: Mandant %1 von %2").arg(++nr).arg(mandanten.size()));
                TDatenbank *quelle = priv_QuellDatenbanken->dbHoleDatenbank(n);
                name = quelle->dbDatenbankName;
                const bool lokal = IniWertLesen(priv_QuellDatenbanken->dbZuBeauskunftendeINIDatei, QStringLiteral("Database %1").arg(n),
                                                QStringLiteral("ServerType")) == QLatin1String("Local");
                // The source is shut down with this program's own tools; a remote one is not (its
                // server's tools are not on this machine).
                TGBak gbak;
                if (lokal) {
                    gbak.gbDatenbankPfad = priv_QuellDatenbanken->LokaleDatenbankDatei(*quelle);
                    Vorgang(QStringLiteral("Quelldatenbank \"%1\" herunterfahren...").arg(name));
                    gbak.FahreDatenbankHoch(true);
                    gbak.FahreDatenbankRunterOhneAbwurf(false, true);
                    if (gbak.Datenbankfehler) {
                        // The reason is read before gbak is used again to bring the source back
                        // up. That is done by hand here, because the clean-up that otherwise does
                        // it is set up further down.
                        grund = AbschaltungsGrund(gbak);
                        gbak.FahreDatenbankHoch(true);
                        ergebnis = -2;
                        break;
                    }
                }
                QString sicherung;
                // Runs however this pass ends, by break, by exception or normally. The order
                // matters: queries are closed and both databases left before the source is brought
                // up for others again. It stands after gbak and sicherung, so it runs while they
                // still exist.
                const auto verlassen = qScopeGuard([&] {
                    m_dm.pub_QueriesSchliessen();
                    eigene.Abmelden();
                    m_dm.QuelleTrennen();
                    if (lokal) {
                        Vorgang(QStringLiteral("Quelldatenbank \"%1\" hochfahren...").arg(name));
                        gbak.FahreDatenbankHoch(true);
                    }
                });
                if (!QuelleVerbinden(n)) {
                    ergebnis = -3;
                    break;
                }
                // Checked again although the list was built with the same test: the ticks show the
                // state at the time the list was filled, and the source may have changed since.
                if (quellVersion(m_dm) != BenoetigteVersion1Versionsnummer) {
                    ergebnis = -4;
                    break;
                }
                // Comes before the safety copy, so a stop for foreign connections leaves the
                // target as it was and no copy to clear up.
                if (FremdeVerbindungenMelden(n)) {
                    ergebnis = -8;
                    break;
                }
                Vorgang(QStringLiteral("Sicherungsdatei wird erstellt..."));
                // Without a safety copy there is no way back: the company is not touched.
                if (UpdateSicherungErstellen(sicherung, n) != 0) {
                    MeldungFehler(QStringLiteral("Die Sicherung der Zieldatenbank \"%1\" ist fehlgeschlagen. Das Upgrade wurde nicht durchgeführt.")
                                      .arg(eigene.dbHoleDatenbank(n) ? eigene.dbHoleDatenbank(n)->dbDatenbankName : name));
                    ergebnis = -9;
                    break;
                }
                if (!eigene.Anmelden(n)) {
                    // Nothing has been written to the target yet, so the copy is ended with false,
                    // that is without putting it back.
                    UpdateSicherungBeenden(sicherung, n, false);
                    ergebnis = -5;
                    break;
                }
                Vorgang(QStringLiteral("Upgrade der Datenbank wird durchgeführt..."));
                // A result other than 0 means failure. The changes are still uncommitted in
                // IB_TransactionDatenbankUpgrade; commit or rollback is decided here and not in
                // the data module.
                const std::uint8_t r = m_dm.pub_DatenUebernahmeDurchfuehren();
                // Brings the target back to its state before the transfer. The open transaction is
                // rolled back, then queries and login are released, and after that the copy is put
                // back, so that this program does not hold the database it replaces. The clean-up
                // at the end of the pass closes and logs off once more.
                const auto zurueck = [&] {
                    Vorgang(QStringLiteral("Änderungen werden rückgängig gemacht..."));
                    // Also called after a failed commit, when the transaction may no longer be
                    // active; a rollback is made just for an active one.
                    if (m_dm.IB_TransactionDatenbankUpgrade->isActive())
                        m_dm.IB_TransactionDatenbankUpgrade->rollback();
                    m_dm.pub_QueriesSchliessen();
                    eigene.Abmelden();
                    // A put-back that failed keeps the copy: its folder is named instead.
                    const bool ok = UpdateSicherungBeenden(sicherung, n, true);
                    MeldungFehler(QStringLiteral("Bei der Durchführung des Datenbank-Upgrades ist ein Fehler aufgetreten.") + upgrade::Zeilenwechsel +
                                  (ok ? QStringLiteral("Der ursprüngliche Zustand wurde wiederhergestellt.")
                                      : QStringLiteral("Die Sicherungskopie der Datenbank liegt in \"%1\".").arg(QFileInfo(sicherung).absolutePath())));
                };
                if (r != 0) {
                    ergebnis = -6;
                    zurueck();
                    break;
                }
                try {
                    m_dm.IB_TransactionDatenbankUpgrade->commit();
                    // From the commit on this company holds real data and must no longer be
                    // removed. Example: slots 2 and 5 are both new, 2 is committed and 5 fails;
                    // then 5 alone is deleted. If the commit throws, this line is not reached and
                    // the slot stays marked for removal.
                    angelegt.remove(n);
                    UpdateSicherungBeenden(sicherung, n, false);
                } catch (const std::exception &e) {
                    MeldungAnwendungsfehlerMitDetails(QStringLiteral("Beim Speichern der durchgeführten Änderungen ist ein Fehler aufgetreten!"),
                                                      upgrade::FehlerText(e));
                    zurueck();
                    ergebnis = -7;
                    break;
                }
            }
            // Removal comes after the loop, when the clean-up of the last pass has logged off from
            // the target, and before the former company is logged on again.
            if (ergebnis != 0)
                angelegteEntfernen();
            Vorgang(QStringLiteral("Anmelden an der Datenbank"));
            if (gemerkt >= 0)
                eigene.Anmelden(gemerkt);
        }
        // Settings are taken over when no company has failed, after the login to the former
        // company. For a workstation this is the whole upgrade.
        if (ergebnis == 0)
            m_dm.pub_Einstellungen_Uebernehmen();
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(QStringLiteral("Bei der Durchführung des Datenbank-Upgrades ist ein Fehler aufgetreten."),
                                          upgrade::FehlerText(e));
        // Logs off first, so that this program does not hold a new company's file open while it is
        // deleted. If the exception came from taking over the settings, the committed companies
        // are no longer in the list and stay.
        eigene.Abmelden();
        angelegteEntfernen();
        Vorgang(QStringLiteral("Anmelden an der Datenbank"));
        if (gemerkt >= 0 && eigene.dbNummerAktiveDatenbank < 0)
            eigene.Anmelden(gemerkt);
        ergebnis = -1;
    }
    QApplication::restoreOverrideCursor();
    ActionSchliessen->setEnabled(true);
    // The list of files left out is written whatever the outcome. An empty name means there is
    // nothing to tell. The entries are cleared afterwards so that they are not reported a second
    // time.
    if (const QString protokoll = m_dm.ProtokollSchreiben(); !protokoll.isEmpty()) {
        MeldungHinweis(QStringLiteral("Einige Dateien wurden nicht übernommen. Sie sind im Protokoll \"%1\" genannt.").arg(protokoll));
        m_dm.pub_Protokoll.clear();
    }
    // Outcomes that have no case here were reported where they arose: -1, -6, -7 and -9 show their
    // message there, and -8 is left to FremdeVerbindungenMelden.
    switch (ergebnis) {
    case 0: {
        Vorgang(QStringLiteral("Upgrade erfolgreich"));
        // Must be set before accept, because DatenbankUpgradeAnbieten reads it after the dialog
        // ends to tell success from a closed window.
        m_dm.pub_UpgradeErfolgreichDurchgefuehrt = true;
        const QString version = Global()->glFrontend ? Global()->glFrontend->ftVersion : QString();
        MeldungHinweis(QStringLiteral("Das Upgrade wurde erfolgreich durchgeführt.\n\r\n\rIm zweiten, abschließenden Schritt müssen noch einige "
                                      "Aktionen durchgeführt werden.\n\r\n\rHierzu wird das Programm nun neu gestartet. Bitte fahren Sie "
                                      "anschließend mit dem Datenbank-Update auf Version %1 fort.\n\r\n\rDieser Schritt wird pro Mandanten "
                                      "ausgeführt, sobald Sie sich am entsprechenden Mandanten anmelden.")
                           .arg(version));
        accept();
        break;
    }
    case -2:
        MeldungHinweis(QStringLiteral("Die Quelldatenbank \"%1\" konnte nicht heruntergefahren werden.").arg(name) +
                       (grund.isEmpty() ? QString() : QStringLiteral("\r\n") + grund) + Nicht);
        break;
    case -3: MeldungHinweis(QStringLiteral("Es konnte keine Verbindung zur Quelldatenbank \"%1\" hergestellt werden.").arg(name) + Nicht); break;
    case -4:
        MeldungHinweis(QStringLiteral("Das Upgrade der Datenbank \"%1\" kann nicht durchgeführt werden, weil diese Datenbank nicht die benötigte "
                                      "Versionsnummer hat. Bitte beachten Sie die Hinweise.").arg(name));
        break;
    case -5: {
        // Looks up the target by the number stored for the current company. If the list has no
        // entry, the source name is shown.
        TDatenbank *e = eigene.dbHoleDatenbank(m_dm.pub_NummerDerAktivenDatenbank);
        MeldungHinweis(QStringLiteral("Es konnte keine Verbindung zur Zieldatenbank \"%1\" hergestellt werden.").arg(e ? e->dbDatenbankName : name) + Nicht);
        break;
    }
    default: break;
    }
}

// --- the offer

std::uint8_t DatenbankUpgradeAnbieten()
{
    // The result is 0 when nothing is offered or the person declines, 1 after a finished upgrade,
    // 254 when the window was closed without one, and 255 when the dialog was rejected.
    TGlobal *g = Global();
    if (!g || !g->glInstallation || g->glInstallation->isInstallationsart == isaUnbekannt)
        return 0;
    const auto &weitere = g->glInstallation->isWeitereInstallierteFeroltVersionen;
    // The same test that fills the selection box in the window, so the window opens with at least
    // one installation to choose.
    if (std::none_of(weitere.begin(), weitere.end(), [](const TWeitereInstallierteFeroltVersion &v) {
            return v.Versionsnummer.startsWith(QLatin1String("1.0"), Qt::CaseInsensitive);
        }))
        return 0;
    const QString ini = programmIni();
    const QString stand = IniWertLesen(ini, QStringLiteral("System Configuration"), QStringLiteral("UPGRV2")).trimmed();
    // These three values silence the question for good. This function itself writes just the 2,
    // after the answer "Nein, generell nicht".
    if (stand == QLatin1String("1") || stand == QLatin1String("2") || stand == QLatin1String("3"))
        return 0;
    // This program carries the transfer itself (into the shape the version-3 update takes
    // further), so no intermediate version is needed.
    const int antwort = AuswahlMitEigenenSchaltflaechen(
        QStringLiteral("Auf diesem Computer wurden Installationen von Ferolt Warenwirtschaft Version 1 gefunden, deren Daten Sie nach einem "
                       "Datenbank-Upgrade in der aktuell ausgeführten Version verwenden können.\n\r\n\rMöchten Sie das Datenbank-Upgrade jetzt "
                       "durchführen?"),
        {QStringLiteral("Ja"), QStringLiteral("Nein, diesmal nicht"), QStringLiteral("Nein, generell nicht")});
    // The buttons are numbered from FirstCustomButton in the order of the list, so +1 is "Nein,
    // diesmal nicht". Nothing is stored for it, and the question comes again at the next call.
    if (antwort == ferolt::ui::FirstCustomButton + 1)
        return 0;
    if (antwort == ferolt::ui::FirstCustomButton + 2) {
        IniWertSchreiben(ini, QStringLiteral("System Configuration"), QStringLiteral("UPGRV2"), QStringLiteral("2"));
        return 0;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // Declared before the window and so destroyed after it; the window's destructor still needs
    // the module.
    TFO_DatenbankUpgradeDM dm;
    // A workstation transfers no company databases, just the settings.
    dm.pub_GlobaleDatenUebernehmen = g->glInstallation->isInstallationsart != isaArbeitsplatz;
    TFO_DatenbankUpgrade01 fenster(dm, QApplication::activeWindow());
    QApplication::restoreOverrideCursor();
    if (fenster.exec() == QDialog::Accepted)
        return dm.pub_UpgradeErfolgreichDurchgefuehrt ? 1 : 254;
    return 255;
}

// --- the options of a company

TFO_DatenbankUpgradeOptionen01::TFO_DatenbankUpgradeOptionen01(const QString &Mandant, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowSystemMenuHint | Qt::WindowContextHelpButtonHint)
{
    // Builds the dialog with the same preset values that DatenbankUpgradeOptionenAnzeigen returns
    // on cancelling: goods, sales products, no purchase products, personal salutation. Whoever
    // changes one side has to change the other.
    setObjectName(QStringLiteral("FO_DatenbankUpgradeOptionen01"));
    setWindowTitle(QStringLiteral("Upgrade-Optionen"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(absatz(QStringLiteral("Durch die neuen Funktionen, die in der Version 2 integriert wurden, gibt es diverse neue Einstellungen, "
                                            "die an Ihren bestehenden Daten vorgenommen werden können oder teilweise auch müssen, damit die neuen "
                                            "Funktionen korrekt zum Einsatz kommen können."), this));
    layout->addWidget(absatz(QStringLiteral("An dieser Stelle haben Sie die Möglichkeit, je nach Datenart die entsprechenden Optionen festzulegen."), this));
    layout->addWidget(absatz(QStringLiteral("All diese Einstellungen können später natürlich geändert werden. Das Ziel dieser Abfragen ist es allerdings, "
                                            "Ihren Aufwand möglichst gering zu halten und die meisten Einstellungen bereits während des "
                                            "Upgrade-Vorgangs korrekt vorzunehmen. D.h. dass Sie im Falle, dass eine eindeutige Einstellung nicht "
                                            "möglich ist, die Einstellung wählen sollten, die den Großteil der entsprechenden Daten betrifft, damit "
                                            "Sie später die kleinere Datenmenge ändern müssen."), this));
    // The company name goes into rich text and is therefore escaped; a name such as "A < B" would
    // otherwise be read as markup and shown incomplete.
    HTMLabelMandantHinweis = absatz(QStringLiteral("<span style=\"font-family:Calibri; font-size:9pt\">Die Abfrage der Einstellungen erfolgt "
                                                   "<b>pro ausgewählten Mandanten</b>.</span><br><br><span style=\"font-family:Calibri; "
                                                   "font-size:12pt\">Aktueller Mandant: <b>%1</b></span>").arg(Mandant.toHtmlEscaped()),
                                    this);
    HTMLabelMandantHinweis->setTextFormat(Qt::RichText);
    layout->addWidget(HTMLabelMandantHinweis);

    auto *produkte = new QGroupBox(QStringLiteral("Produktdaten"), this);
    auto *pl = new QVBoxLayout(produkte);
    pl->addWidget(absatz(QStringLiteral("Der Produkttyp (Ware oder Dienstleistung) entscheidet über die Verfügbarkeit in den Auswahllisten der Vorgänge; "
                                        "Einkaufs- und Verkaufsprodukte werden in den jeweiligen Vorgängen angeboten."), produkte));
    pl->addWidget(absatz(QStringLiteral("Welcher Produkttyp trifft auf alle bzw. die meisten Ihrer Produkte zu?"), produkte));
    cxRadioButtonWare = new QRadioButton(QStringLiteral("Ware"), produkte);
    cxRadioButtonDienstleistung = new QRadioButton(QStringLiteral("Dienstleistung"), produkte);
    cxRadioButtonWare->setChecked(true);
    pl->addWidget(cxRadioButtonWare);
    pl->addWidget(cxRadioButtonDienstleistung);
    pl->addWidget(absatz(QStringLiteral("Welche Produktart trifft auf alle bzw. die meisten Ihrer Produkte zu?"), produkte));
    cxCheckBoxVerkaufsprodukte = new QCheckBox(QStringLiteral("Verkaufsprodukte"), produkte);
    cxCheckBoxVerkaufsprodukte->setChecked(true);
    cxCheckBoxEinkaufsprodukte = new QCheckBox(QStringLiteral("Einkaufsprodukte"), produkte);
    pl->addWidget(cxCheckBoxVerkaufsprodukte);
    pl->addWidget(cxCheckBoxEinkaufsprodukte);
    layout->addWidget(produkte);

    auto *kontakte = new QGroupBox(QStringLiteral("Kontaktdaten (Kunden / Lieferanten)"), this);
    auto *kl = new QVBoxLayout(kontakte);
    kl->addWidget(absatz(QStringLiteral("Briefe und Vorgänge können die Briefanrede des Ansprechpartners verwenden (\"Sehr geehrte Frau {Name}\") "
                                        "oder die allgemeine Briefanrede \"Sehr geehrte Damen und Herren\"."), kontakte));
    // Radio buttons exclude each other within the same parent. These two belong to the contact box
    // and the product types to the product box, so the two choices do not affect each other.
    cxRadioButtonBriefanredeAnsprechpartner = new QRadioButton(QStringLiteral("Briefanrede des jeweiligen Ansprechpartners verwenden"), kontakte);
    cxRadioButtonBriefanredeAllgemein = new QRadioButton(QStringLiteral("allgemeine Briefanrede verwenden"), kontakte);
    cxRadioButtonBriefanredeAnsprechpartner->setChecked(true);
    kl->addWidget(cxRadioButtonBriefanredeAnsprechpartner);
    kl->addWidget(cxRadioButtonBriefanredeAllgemein);
    layout->addWidget(kontakte);

    ActionUebernehmen = new QAction(QStringLiteral("Ok"), this);
    ActionUebernehmen->setShortcut(Qt::Key_F10);
    ActionAbbrechen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionAbbrechen->setShortcut(Qt::Key_F11);
    addAction(ActionUebernehmen);
    addAction(ActionAbbrechen);
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(knopf(ActionUebernehmen, this));
    knoepfe->addWidget(knopf(ActionAbbrechen, this));
    layout->addLayout(knoepfe);
    connect(ActionUebernehmen, &QAction::triggered, this, &QDialog::accept);
    connect(ActionAbbrechen, &QAction::triggered, this, &QDialog::reject);
    // Switching the type toggles both buttons, so the slot runs twice. It works from the present
    // state, and the second run changes nothing.
    connect(cxRadioButtonWare, &QRadioButton::toggled, this, &TFO_DatenbankUpgradeOptionen01::ProdukttypGeaendert);
    connect(cxRadioButtonDienstleistung, &QRadioButton::toggled, this, &TFO_DatenbankUpgradeOptionen01::ProdukttypGeaendert);
}

// Keeps the purchase box in step with the product type. Going back to goods enables the box again
// but does not bring back an earlier tick.
void TFO_DatenbankUpgradeOptionen01::ProdukttypGeaendert()
{
    // Services are never bought in.
    if (cxRadioButtonDienstleistung->isChecked())
        cxCheckBoxEinkaufsprodukte->setChecked(false);
    cxCheckBoxEinkaufsprodukte->setEnabled(cxRadioButtonWare->isChecked());
}

// Asks for the options of one company and fills the four references in either case: with the
// choice and result 0, or with the presets and 254 on cancelling. The handler set up by the
// upgrade window ignores the result, so cancelling does not stop the run; it goes on with the
// presets.
std::uint8_t DatenbankUpgradeOptionenAnzeigen(const QString &Mandant, bool &Briefanrede, TProduktTyp &Produkttyp, bool &Einkaufsprodukte,
                                              bool &Verkaufsprodukte)
{
    // Override cursors are stacked. Called in the middle of a run, the restore below brings back
    // the wait cursor of the run and not the normal one.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    TFO_DatenbankUpgradeOptionen01 d(Mandant, QApplication::activeWindow());
    QApplication::restoreOverrideCursor();
    if (d.exec() == QDialog::Accepted) {
        Briefanrede = d.cxRadioButtonBriefanredeAnsprechpartner->isChecked();
        Produkttyp = d.cxRadioButtonWare->isChecked() ? ptWare : ptDienstleistung;
        Einkaufsprodukte = d.cxCheckBoxEinkaufsprodukte->isChecked();
        Verkaufsprodukte = d.cxCheckBoxVerkaufsprodukte->isChecked();
        return 0;
    }
    Briefanrede = true;
    Produkttyp = ptWare;
    Verkaufsprodukte = true;
    Einkaufsprodukte = false;
    return 254;
}

// Hooks the offer into the main window, which thus needs no knowledge of the upgrade classes. It
// must run before the hook is used; the result codes of DatenbankUpgradeAnbieten are passed on
// unchanged as int.
void DatenbankUpgradeRegistrieren()
{
    mainWindowHooks().DatenbankUpgradeAnbieten = [] { return int(DatenbankUpgradeAnbieten()); };
}
