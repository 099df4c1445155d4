// The frame of the set-up wizard: pages, order, steps, checks, saving and the entry procedure.

#include "uFO_EinrichtungsDialogAnzeigen01.h"
#include "EinrichtungsListen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/02_Hauptfenster/UserAdminSupport.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer_Konfiguration.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "platform/core/FeroltException.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFont>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <optional>

using namespace einrichtung;

// Page order of the quick mode. The values are page numbers, which are also the indexes in the
// page stack; NaechsteSchrittSeiteErmitteln walks this list by position, so reordering the steps
// means reordering here and not renumbering pages.
const std::array<int, 7> einrichtung::SchnellFolge = {Willkommen, Firmenanschrift, Preise, Benutzer, Anmeldung, Updates,
                                                      Zusammenfassung};
// The detailed mode adds four pages to the quick one: bank account, dunning and the two number
// range pages.
const std::array<int, 11> einrichtung::AusfuehrlichFolge = {
    Willkommen, Firmenanschrift, Bankverbindung, Preise, Mahnwesen, NummernkreiseStammdaten, NummernkreiseVorgaenge,
    Benutzer, Anmeldung, Updates, Zusammenfassung};

EinrichtungsDienste &einrichtungsDienste()
{
    // Created on the first call and kept until the program ends. Callers get a reference to this
    // one object, so a change made through it is seen by all later callers.
    static EinrichtungsDienste dienste;
    return dienste;
}

namespace {

// The pages the steps show, in the order of the step lists.
const QList<int> SchnellSchritte = {Firmenanschrift, Preise, Benutzer, Anmeldung, Updates, Zusammenfassung};
// The same pages as AusfuehrlichFolge without the welcome page, which has no step label.
// SchrittAnzeigen pairs entry i with label i, so this list, the page order above and the label
// texts in seitenAufbauen have to be changed together.
const QList<int> AusfuehrlichSchritte = {Firmenanschrift, Bankverbindung, Preise, Mahnwesen, NummernkreiseStammdaten,
                                         NummernkreiseVorgaenge, Benutzer, Anmeldung, Updates, Zusammenfassung};

// Encloses the whole dialog; EinrichtungSpeichern sets a second savepoint with another name inside
// it, so a failed save can be undone without ending the dialog.
const QString SavepointName = QStringLiteral("EinrichtungAnzeigen");

// Global setting -8 "-1": the set-up is not offered again.
bool einrichtungErledigt(db::FbTransaction *t)
{
    // Writes through the transaction it is given. During a save that is the dialog's own, so the
    // mark is committed or rolled back together with the entered data.
    return DatensaetzeAktualisieren(t, QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("SETTING_VALUE = '-1'"),
                                    QStringLiteral("(ID = -8)"));
}

// The firm another workstation set up while this dialog was open: the dialog only opens while the
// set-up is not done, and its own transaction cannot see that workstation's commit.
std::optional<QString> anderswoEingerichteteFirma()
{
    // A fresh transaction starts after the other workstation's commit and can therefore read it,
    // unlike the dialog's snapshot.
    db::FbTransaction t(useradmin::sharedConnection());
    t.start();
    // Stays empty as long as the set-up is not marked as done. A finished set-up whose firm has an
    // empty name still gives a filled optional, so callers test the optional and not the text.
    std::optional<QString> firma;
    if (FeldwertLesen(&t, QStringLiteral("SETTING_VALUE"), QStringLiteral("SYS_SETTINGS_GLOBAL"), QStringLiteral("ID = -8"))
        == QLatin1String("-1"))
        firma = FeldwertLesen(&t, QStringLiteral("NAME1"), QStringLiteral("BAS_COMPANY"), QStringLiteral("ID > 0 order by ID"));
    t.commit();
    return firma;
}

// A button that follows its action, visibility included.
QToolButton *aktionsKnopf(QAction *aktion, QWidget *parent)
{
    auto *b = new QToolButton(parent);
    // The default action supplies text, tool tip, enabled state and the click, but a tool button
    // does not hide itself with its action; the connection below adds that.
    b->setDefaultAction(aktion);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(110);
    // The button is the context object, so the connection ends with it and the lambda never runs
    // on a deleted button.
    QObject::connect(aktion, &QAction::changed, b, [b, aktion] { b->setVisible(aktion->isVisible()); });
    // The signal reports only later changes, so the state at creation has to be taken over once by
    // hand.
    b->setVisible(aktion->isVisible());
    return b;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// Data module

TFO_EinrichtungsDialogAnzeigenDM::TFO_EinrichtungsDialogAnzeigenDM(db::FbTransaction *transaktion)
    : IB_TransactionEinrichtungsDialog(useradmin::sharedConnection(), transaktion)
{
    // Options are set only on a transaction the dialog owns; one handed in by the caller keeps the
    // caller's settings.
    if (db::FbTransaction *eigene = IB_TransactionEinrichtungsDialog.own()) {
        // A row another workstation holds fails the post at once (and is retried there)
        // instead of waiting without end.
        db::TransactionOptions o;
        // A snapshot gives the dialog one unchanging view of the data from its start on. This is
        // also why anderswoEingerichteteFirma has to look through a transaction of its own.
        o.isolation = db::Isolation::Snapshot;
        o.wait = false;
        // Isolation and waiting are fixed when a transaction starts, so this has to come before
        // the queries below are used.
        eigene->setOptions(o);
    }
    db::FbConnection *c = useradmin::sharedConnection();
    db::FbTransaction *t = IB_TransactionEinrichtungsDialog.get();
    // Only undeleted accounts of type 1 and kind 1 are selected. The count and the default account
    // on the summary page come from this result, so the filter decides what is shown there.
    IBOQueryBAS_BANKINGACCOUNTS = std::make_unique<db::FbQuery>(c, t);
    IBOQueryBAS_BANKINGACCOUNTS->sql()
        << QStringLiteral("select ID, ACCOUNT_TYPE, KIND, STATE, CONTACTID, LABEL, DEFAULT_ACCOUNT, BANKING_ACCOUNTOWNER,")
        << QStringLiteral("BANKING_ACCOUNTNO, BANKNAME, BANKCODE, FINANCIALACCOUNT, BANKING_IBAN, BANKING_SWIFT_BIC")
        << QStringLiteral("from BAS_BANKINGACCOUNTS") << QStringLiteral("where (ACCOUNT_TYPE = 1) and (DELETED = 0) and (KIND = 1)")
        << QStringLiteral("order by ID");
    IBOQueryBAS_COMPANY = std::make_unique<db::FbQuery>(c, t);
    IBOQueryBAS_COMPANY->sql() << QStringLiteral("select * from BAS_COMPANY") << QStringLiteral("where (ID > 0)")
                               << QStringLiteral("order by ID");
    // A live query can write changed and new rows back to its table; the bank account query above
    // is not set up that way.
    IBOQueryBAS_COMPANY->setLive(true);
    // New firm rows take their ID from this generator, so two workstations inserting at once do
    // not get the same key.
    IBOQueryBAS_COMPANY->setGeneratorLinks({QStringLiteral("ID = BAS_COMP_PRIMARYKEY")});
    // Row -102 is the Administrator, the same row from which EinrichtungSpeichern reads the
    // password back after a save.
    IBOQueryBenutzer = std::make_unique<db::FbQuery>(c, t);
    IBOQueryBenutzer->sql() << QStringLiteral("select ID, EDITUSER, EDITDATE, USERPASSWORD from BAS_USERS")
                            << QStringLiteral("where (ID = -102)");
    IBOQueryBenutzer->setLive(true);
}

TFO_EinrichtungsDialogAnzeigenDM::~TFO_EinrichtungsDialogAnzeigenDM()
{
    // The destructor body runs before any member is destroyed, so the cursors are closed while the
    // transaction and all queries still exist.
    for (auto *q : {IBOQueryBAS_BANKINGACCOUNTS.get(), IBOQueryBAS_COMPANY.get(), IBOQueryBenutzer.get()})
        if (q)
            q->close();
}

// ---------------------------------------------------------------------------------------------
// Window

TFO_EinrichtungsDialogAnzeigen01::TFO_EinrichtungsDialogAnzeigen01(TFO_EinrichtungsDialogAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), KonfigurationsBenutzer(std::make_unique<TKonfigurationBenutzer>()),
      m_listen(std::make_unique<Listen>())
{
    setObjectName(QStringLiteral("FO_EinrichtungsDialogAnzeigen01"));
    setWindowTitle(QStringLiteral("Einrichtung einer neuen Firma"));
    setProperty("HelpContext", 105090001);

    // Adding the action to the window is what makes its shortcut work; the window context lets the
    // key act whichever field has the focus. Actions without a key are passed an empty sequence.
    auto aktion = [this](const QString &text, const QKeySequence &taste = {}) {
        auto *a = new QAction(text, this);
        if (!taste.isEmpty()) {
            a->setShortcut(taste);
            a->setShortcutContext(Qt::WindowShortcut);
        }
        addAction(a);
        return a;
    };
    ActionAbbrechen = aktion(QStringLiteral("Abbrechen"), Qt::Key_F11);
    ActionZurueck = aktion(QStringLiteral("Zurück"), Qt::Key_F7);
    ActionWeiter = aktion(QStringLiteral("Weiter"), Qt::Key_F8);
    ActionSpeichern = aktion(QStringLiteral("Speichern"), Qt::Key_F10);
    ActionSchnellEinrichtungAktivieren = aktion(QStringLiteral("Schnelle Einrichtung"));
    ActionAusfuehrlicheEinrichtungAktivieren = aktion(QStringLiteral("Ausführliche Einrichtung"));
    ActionBankverbindungNeu = aktion(QStringLiteral("Neu"));
    ActionBankverbindungBearbeiten = aktion(QStringLiteral("Bearbeiten"));
    ActionBankverbindungLoeschen = aktion(QStringLiteral("Löschen"));
    ActionBenutzerverwaltung = aktion(QStringLiteral("Benutzer verwalten..."));

    // Cancelling, like saving, goes through the overridden done, which hides the balloon and
    // decides on the result.
    connect(ActionAbbrechen, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
    // Saving is tied to the visibility that AktionenAktualisieren controls: the action is shown on
    // the summary page only, so no earlier page can end the dialog with a save.
    connect(ActionSpeichern, &QAction::triggered, this, [this] {
        if (ActionSpeichern->isVisible())
            done(QDialog::Accepted);
    });
    connect(ActionWeiter, &QAction::triggered, this, [this] { weiter(); });
    connect(ActionZurueck, &QAction::triggered, this, [this] { zurueck(); });
    connect(ActionSchnellEinrichtungAktivieren, &QAction::triggered, this, [this] { modusWaehlen(aftSchnell); });
    connect(ActionAusfuehrlicheEinrichtungAktivieren, &QAction::triggered, this, [this] { modusWaehlen(aftAusfuehrlich); });

    // The balloon has to exist before the event filter is installed and before the first page is
    // shown, because eventFilter and seiteZeigen both use it without a null check.
    JvBalloonHintInfo = new ferolt::ui::BalloonHint(this);
    seitenAufbauen();
    ferolt::ui::EnterAsTab::install(this);
    // Any key hides an open balloon, in whichever field it is pressed.
    qApp->installEventFilter(this);
    // Comes last because it fills and maps the fields that seitenAufbauen has created.
    anzeigeVorbereiten();
}

bool TFO_EinrichtungsDialogAnzeigen01::eventFilter(QObject *watched, QEvent *event)
{
    // The filter is installed on the application and sees the events of all its objects, so the
    // cheap tests come first. Only keys for this window or widgets inside it count; isAncestorOf
    // does not include separate windows opened from here.
    if (event->type() == QEvent::KeyPress && JvBalloonHintInfo->isShowing())
        if (auto *w = qobject_cast<QWidget *>(watched); w && (w == this || isAncestorOf(w)))
            JvBalloonHintInfo->hideBalloon();
    // The event is passed on and not consumed, so the key that hides the balloon still reaches its
    // field.
    return FeroltForm::eventFilter(watched, event);
}

// The unique_ptr members need their complete types where the destructor is compiled, which is why
// it is defaulted here and not in the class.
TFO_EinrichtungsDialogAnzeigen01::~TFO_EinrichtungsDialogAnzeigen01() = default;

// Builds the common frame of a page: bold title, optional explanation, content, and a stretch that
// keeps everything at the top. The page takes over the passed layout, which may be null. The
// returned widget has no parent until the caller adds it to the page stack.
QWidget *TFO_EinrichtungsDialogAnzeigen01::seite(int index, const QString &titel, const QString &erklaerung, QLayout *inhalt)
{
    auto *w = new QWidget;
    w->setObjectName(QStringLiteral("Seite%1").arg(index));
    auto *l = new QVBoxLayout(w);
    auto *t = new QLabel(titel, w);
    QFont f = t->font();
    f.setBold(true);
    // Relative to the current font, so a 10 point font gives a 13 point title.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    t->setFont(f);
    l->addWidget(t);
    if (!erklaerung.isEmpty()) {
        auto *e = new QLabel(erklaerung, w);
        e->setWordWrap(true);
        l->addWidget(e);
    }
    if (inhalt)
        l->addLayout(inhalt);
    l->addStretch(1);
    return w;
}

QWidget *TFO_EinrichtungsDialogAnzeigen01::schrittListe(const QStringList &beschriftungen)
{
    auto *w = new QWidget(RzGroupBoxSchritte);
    auto *l = new QVBoxLayout(w);
    // The labels become direct children of the list widget in the order of the texts; schritte
    // relies on both.
    for (const QString &b : beschriftungen)
        l->addWidget(new QLabel(b, w));
    l->addStretch(1);
    return w;
}

QList<QLabel *> TFO_EinrichtungsDialogAnzeigen01::schritte(TAusfuehrungsTyp typ) const
{
    QList<QLabel *> labels;
    QWidget *liste = typ == aftSchnell ? SchrittListeSchnell : SchrittListeAusfuehrlich;
    // children() keeps the order of creation, so the labels come back in step order. The layout is
    // a child too and is dropped by the cast.
    for (QObject *o : liste->children())
        if (auto *l = qobject_cast<QLabel *>(o))
            labels << l;
    return labels;
}

void TFO_EinrichtungsDialogAnzeigen01::seitenAufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    auto *mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);

    RzGroupBoxSchritte = new QGroupBox(QStringLiteral("Schritte"), this);
    auto *sl = new QVBoxLayout(RzGroupBoxSchritte);
    SchrittListeSchnell = schrittListe({QStringLiteral("Anschrift der Firma"), QStringLiteral("Preise & Währungen"),
                                        QStringLiteral("Benutzer / Sachbearbeiter"), QStringLiteral("Anmeldung"),
                                        QStringLiteral("Automatische Updates"), QStringLiteral("Zusammenfassung")});
    SchrittListeAusfuehrlich = schrittListe(
        {QStringLiteral("Anschrift der Firma"), QStringLiteral("Bankverbindung"), QStringLiteral("Preise & Währungen"),
         QStringLiteral("Mahnwesen"), QStringLiteral("Nummernkreise Stammdaten"), QStringLiteral("Nummernkreise Vorgänge"),
         QStringLiteral("Benutzer / Sachbearbeiter"), QStringLiteral("Anmeldung"), QStringLiteral("Automatische Updates"),
         QStringLiteral("Zusammenfassung")});
    // Both lists are built at once; modusWaehlen later shows the one for the chosen mode and hides
    // the other.
    sl->addWidget(SchrittListeSchnell);
    sl->addWidget(SchrittListeAusfuehrlich);
    mitte->addWidget(RzGroupBoxSchritte);

    cxPageControlEinrichtung = new QStackedWidget(this);
    mitte->addWidget(cxPageControlEinrichtung, 1);

    // Welcome.
    auto *wl = new QVBoxLayout;
    auto *text2 = new QLabel(QStringLiteral("Alle Einstellungen, die Sie hier vornehmen (und viele weitere), können Sie "
                                            "später jederzeit über den Menüpunkt \"Einstellungen - Konfiguration\" ändern. "
                                            "Wählen Sie, ob Sie die schnelle oder die ausführliche Einrichtung durchlaufen "
                                            "möchten."));
    text2->setWordWrap(true);
    wl->addWidget(text2);
    auto *knoepfe = new QHBoxLayout;
    for (QAction *a : {ActionSchnellEinrichtungAktivieren, ActionAusfuehrlicheEinrichtungAktivieren}) {
        auto *b = new QPushButton(a->text());
        b->setObjectName(a == ActionSchnellEinrichtungAktivieren ? QStringLiteral("ButtonSchnell")
                                                                 : QStringLiteral("ButtonAusfuehrlich"));
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        knoepfe->addWidget(b);
    }
    wl->addLayout(knoepfe);
    // Indexed by page number. aktuelleSeite returns the stack index as the page number, so all
    // eleven slots have to be filled, in whatever order, before the loop below adds them by index.
    QWidget *seiten[11] = {};
    seiten[Willkommen] = seite(Willkommen, QStringLiteral("Einrichtung eines neuen Mandaten / der zu verwaltenden Firma"),
                               QStringLiteral("Dieser Assistent hilft Ihnen bei der Einrichtung eines neuen Mandanten bzw. "
                                              "der zu verwaltenden Firma. Ein Mandant enthält alle Daten eines Unternehmens "
                                              "und ist die Grundlage der Arbeit mit der Ferolt Warenwirtschaft."),
                               wl);
    seiten[Firmenanschrift] = firmenSeite();
    seiten[Preise] = preisSeite();
    seiten[Mahnwesen] = mahnSeite();
    seiten[Anmeldung] = anmeldeSeite();
    seiten[Updates] = updateSeite();
    seiten[Bankverbindung] = bankSeite();
    // One builder serves both number range pages; the flag selects master data or, if false,
    // business documents, as it does in nummernkreisePruefen.
    seiten[NummernkreiseStammdaten] = nummernkreisSeite(true);
    seiten[NummernkreiseVorgaenge] = nummernkreisSeite(false);
    seiten[Benutzer] = benutzerSeite();

    auto *zl = new QVBoxLayout;
    cxMemoZusammenfassung = new QTextEdit;
    cxMemoZusammenfassung->setAcceptRichText(false);
    cxMemoZusammenfassung->setReadOnly(true);
    zl->addWidget(cxMemoZusammenfassung, 1);
    seiten[Zusammenfassung] = seite(Zusammenfassung, QStringLiteral("Zusammenfassung"),
                                    QStringLiteral("Es wird nun ein Mandant mit den folgenden Einstellungen eingerichtet."), zl);
    for (QWidget *s : seiten)
        cxPageControlEinrichtung->addWidget(s);

    auto *leiste = new QHBoxLayout;
    leiste->addStretch(1);
    // The buttons hold no state of their own: showing, hiding or disabling the action is enough to
    // change them.
    for (QAction *a : {ActionZurueck, ActionWeiter, ActionSpeichern, ActionAbbrechen})
        leiste->addWidget(aktionsKnopf(a, this));
    haupt->addLayout(leiste);
}

int TFO_EinrichtungsDialogAnzeigen01::aktuelleSeite() const { return cxPageControlEinrichtung->currentIndex(); }

TFO_EinrichtungsDialogAnzeigen01::NummernkreisZeile *TFO_EinrichtungsDialogAnzeigen01::nummernkreisZeile(TNummernKreisArt art)
{
    // Searches by kind and returns a pointer into Nummernkreise, or null when no row has that
    // kind.
    for (NummernkreisZeile &z : Nummernkreise)
        if (z.Art == art)
            return &z;
    return nullptr;
}

void TFO_EinrichtungsDialogAnzeigen01::anzeigeVorbereiten()
{
    // The lists are filled before AktuelleWerteLaden runs, so that the stored values find their
    // entries.
    laenderFuellen(QString());
    waehrungenFuellen(0);
    cxImageComboBoxStandardWaehrung->setValue(0);
    for (NummernkreisZeile &z : Nummernkreise) {
        nummernkreisFuellen(z, 0);
        z.Feld->setValue(0);
    }
    if (TGlobal *g = Global(); g && g->glDatenbanken) {
        QStringList eintraege;
        g->glDatenbanken->ComboBoxMitListeDatenbankenFuellen(eintraege);
        cxComboBoxStandardDatenbank->addItems(eintraege);
        // A combo box selects its first entry when it is filled while empty; -1 takes that back,
        // so no database appears chosen that nobody picked.
        cxComboBoxStandardDatenbank->setCurrentIndex(-1);
    }
    try {
        KonfigurationsBenutzer->setDatenbankNummer(0);
    } catch (const std::exception &) {
        // Without an INI file there is no other company to list users of.
    }

    TSteuerElementFeldNamenZuOrdnung &map = m_dm.SteuerElementZuordnung;
    // Connects each field with a name. The checks report an error by name through fehler, and the
    // map finds the widget to mark, so the names here and in the checks have to agree exactly.
    const std::pair<QWidget *, const char *> felder[] = {
        {cxTextEditFirmenAngabenName, "BAS_COMPANY.NAME1"},
        {cxTextEditFirmenAngabenStrasse, "BAS_COMPANY.STREET"},
        {cxImageComboBoxFirmenAngabenLand, "BAS_COMPANY.COUNTRY"},
        {cxButtonEditFirmenAngabenPLZ, "BAS_COMPANY.ZIPCODE"},
        {cxButtonEditFirmenAngabenOrt, "BAS_COMPANY.CITY"},
        {cxTextEditTelefon1, "BAS_COMPANY.PHONE1"},
        {cxTextEditTelefon2, "BAS_COMPANY.PHONE2"},
        {cxTextEditMobil, "BAS_COMPANY.MOBILE"},
        {cxTextEditFax, "BAS_COMPANY.FAX"},
        {cxImageComboBoxStandardWaehrung, "BAS_COMPANY.CURRENCY"},
        {cxImageComboBoxPreisformat, "BAS_COMPANY.PRICE_TYPE"},
        {cxSpinEditNachkommastellenPreise, "BAS_COMPANY.DIGITS_PRICE"},
        {cxSpinEditNachkommastellenMengen, "BAS_COMPANY.DIGITS_AMOUNT"},
        {cxTextEditMahnstufeName[0], "DUNNING.LEVEL1"},
        {cxTextEditMahnstufeName[1], "DUNNING.LEVEL2"},
        {cxTextEditMahnstufeName[2], "DUNNING.LEVEL3"},
        {cxTextEditMahnstufeName[3], "DUNNING.LEVEL4"},
        {cxCurrencyEditZinssatzPrivat, "DUNNING.DEFAULT_INTEREST_PRIVATE"},
        {cxCurrencyEditZinssatzFirma, "DUNNING.DEFAULT_INTEREST_FIRM"},
        {cxComboBoxStandardDatenbank, "NETWORK.DEFAULT_DATABASE"},
        {cxComboBoxStandardBenutzer, "NETWORK.DEFAULT_USER"},
        {cxTextEditStandardKennwort, "NETWORK.DEFAULT_PASSWORD"},
        {cxSpinEditOnlineUpdateTage, "ONLINEUPDATE.DAYS"},
        {cxTextEditKennwort, "USERS.PASSWORD"},
        {cxTextEditKennwortBestaetigung, "USERS.PASSWORD_CONFIRMATION"},
    };
    for (const auto &[w, name] : felder)
        map.Add(w, QLatin1String(name));
    for (NummernkreisZeile &z : Nummernkreise)
        if (*z.FeldName)
            map.Add(z.Feld, QLatin1String(z.FeldName));

    // The welcome page starts with only the two mode buttons and Abbrechen; modusWaehlen brings in
    // the step list and the navigation.
    RzGroupBoxSchritte->setVisible(false);
    ActionWeiter->setVisible(false);
    ActionZurueck->setVisible(false);
    ActionSpeichern->setVisible(false);
    ActionZurueck->setEnabled(false);

    bankKontenLesen();
    AktuelleWerteLaden();
    ZuVerwendendeWaehrungsID = 0;
    for (NummernkreisZeile &z : Nummernkreise)
        z.ZuVerwendendeID = 0;

    const QString erlaubt = ErlaubteZeichenHinweis(1);
    for (QLineEdit *e : {cxTextEditTelefon1, cxTextEditTelefon2, cxTextEditMobil, cxTextEditFax}) {
        // An existing tool tip is kept and the hint on allowed characters is put below it;
        // otherwise the hint stands alone.
        const QString eigen = e->toolTip().trimmed();
        e->setToolTip(eigen.isEmpty() ? erlaubt : eigen + QStringLiteral("\n\r\n\r") + erlaubt);
    }
    seiteZeigen(Willkommen);
}

void TFO_EinrichtungsDialogAnzeigen01::AktuelleWerteLaden()
{
    firmaLaden();
    anmeldungLaden();
    updatesLaden();
    // Each number range field is preset with the default range of its kind, read in the dialog's
    // transaction.
    for (NummernkreisZeile &z : Nummernkreise)
        z.Feld->setValue(ferolt::lookups::TNummernKreise::StandardNummernKreisIDZuNummernKreisArt(m_dm.transaktion(), z.Art));
}

// ---------------------------------------------------------------------------------------------
// Navigation

void TFO_EinrichtungsDialogAnzeigen01::seiteZeigen(int index)
{
    // An open balloon points at a field of the page being left.
    JvBalloonHintInfo->hideBalloon();
    cxPageControlEinrichtung->setCurrentIndex(index);
    // The summary is built on entry, after all other pages could have changed.
    if (index == Zusammenfassung)
        EinrichtungsZusammenfassungErstellen();
}

void TFO_EinrichtungsDialogAnzeigen01::modusWaehlen(TAusfuehrungsTyp typ)
{
    // Has to be set first, because NaechsteSchrittSeiteErmitteln and SchrittAnzeigen choose their
    // list by it. From the welcome page both modes lead on to Firmenanschrift, position 1 in
    // either list.
    AusfuehrungsTyp = typ;
    ActionWeiter->setVisible(true);
    ActionZurueck->setVisible(true);
    RzGroupBoxSchritte->setVisible(true);
    seiteZeigen(NaechsteSchrittSeiteErmitteln(true));
    SchrittListeSchnell->setVisible(typ == aftSchnell);
    SchrittListeAusfuehrlich->setVisible(typ == aftAusfuehrlich);
    SchrittAnzeigen(aktuelleSeite());
    AktionenAktualisieren();
}

int TFO_EinrichtungsDialogAnzeigen01::NaechsteSchrittSeiteErmitteln(bool vorwaerts) const
{
    const int aktuell = aktuelleSeite();
    // A generic lambda, since the two lists are arrays of different size. The casts to int give
    // all its returns the same type, which the deduction needs.
    auto naechste = [&](const auto &folge) {
        const auto it = std::find(folge.begin(), folge.end(), aktuell);
        // A page that the chosen mode does not contain, such as Mahnwesen in the quick mode, leads
        // back to the welcome page.
        if (it == folge.end())
            return int(Willkommen);
        const auto i = it - folge.begin();
        // Forward stops at the last entry. From Firmenanschrift, position 1, the quick mode goes
        // on to Preise and the detailed mode to Bankverbindung; going back leads to Willkommen in
        // both.
        if (vorwaerts)
            return folge[size_t(std::min<std::ptrdiff_t>(i + 1, std::ptrdiff_t(folge.size()) - 1))];
        return i == 0 ? int(Willkommen) : folge[size_t(i - 1)];
    };
    return AusfuehrungsTyp == aftSchnell ? naechste(SchnellFolge) : naechste(AusfuehrlichFolge);
}

void TFO_EinrichtungsDialogAnzeigen01::weiter()
{
    // The comparison expects the summary to have the highest page number, as does
    // AktionenAktualisieren.
    if (!ActionWeiter->isVisible() || !ActionWeiter->isEnabled() || aktuelleSeite() >= Zusammenfassung)
        return;
    // A page with errors is not left; SeiteEingabenPruefen has then already shown them.
    if (!SeiteEingabenPruefen())
        return;
    // Clears the error colours only after the page has passed its check.
    m_dm.SteuerElementZuordnung.FarbenDerSteuerelementeZuruecksetzen();
    seiteZeigen(NaechsteSchrittSeiteErmitteln(true));
    if (aktuelleSeite() != Willkommen)
        SchrittAnzeigen(aktuelleSeite());
    AktionenAktualisieren();
}

void TFO_EinrichtungsDialogAnzeigen01::zurueck()
{
    if (!ActionZurueck->isVisible() || !ActionZurueck->isEnabled() || aktuelleSeite() == Willkommen)
        return;
    // Going back runs no check, so a half-filled page can be left this way; it is checked when
    // weiter leaves it again.
    seiteZeigen(NaechsteSchrittSeiteErmitteln(false));
    if (aktuelleSeite() == Willkommen) {
        // Back at the start the mode is open again, so the step list of the previous choice
        // disappears.
        RzGroupBoxSchritte->setVisible(false);
    } else {
        SchrittAnzeigen(aktuelleSeite());
    }
    AktionenAktualisieren();
}

void TFO_EinrichtungsDialogAnzeigen01::SchrittAnzeigen(int seite)
{
    const QList<int> &folge = AusfuehrungsTyp == aftSchnell ? SchnellSchritte : AusfuehrlichSchritte;
    const QList<QLabel *> labels = schritte(AusfuehrungsTyp);
    for (int i = 0; i < labels.size(); ++i) {
        QFont f = labels[i]->font();
        // Preise, for example, is entry 1 in the quick list and entry 2 in the detailed one, and
        // the label at that position turns bold. All others are reset in the same pass.
        f.setBold(i < folge.size() && folge[i] == seite);
        labels[i]->setFont(f);
    }
    // Runs each time the logon page is reached, from either side, so it can take up what was
    // entered on other pages in the meantime.
    if (seite == Anmeldung)
        AnmeldeSeiteVorbereiten();
}

void TFO_EinrichtungsDialogAnzeigen01::AktionenAktualisieren()
{
    const int s = aktuelleSeite();
    // Weiter is hidden here because only the two mode buttons lead on from the welcome page; they
    // set the mode that the navigation needs.
    if (s == Willkommen) {
        ActionWeiter->setEnabled(true);
        ActionZurueck->setEnabled(false);
        ActionSpeichern->setVisible(false);
        ActionZurueck->setVisible(false);
        ActionWeiter->setVisible(false);
    } else if (s < Zusammenfassung) {
        ActionWeiter->setEnabled(true);
        ActionWeiter->setVisible(true);
        ActionSpeichern->setVisible(false);
        ActionZurueck->setEnabled(true);
    } else {
        // On the summary page Speichern takes the place of Weiter, while Zurück stays available
        // for corrections.
        ActionWeiter->setEnabled(false);
        ActionWeiter->setVisible(false);
        ActionSpeichern->setVisible(true);
        ActionZurueck->setEnabled(true);
    }
}

// ---------------------------------------------------------------------------------------------
// Checks

void TFO_EinrichtungsDialogAnzeigen01::fehler(const QString &feldName)
{
    // The last name reported doubles as the sign that a check failed, so an empty name would let
    // the page pass.
    m_dm.SteuerElementZuordnung.AddFehler(feldName);
    m_letzterFehler = feldName;
}

bool TFO_EinrichtungsDialogAnzeigen01::SeiteEingabenPruefen()
{
    // Errors of an earlier attempt are removed first, or a corrected field would still count as
    // wrong.
    m_dm.SteuerElementZuordnung.FehlerEintraegeLoeschen();
    m_letzterFehler.clear();
    // Pages not listed, namely Willkommen, Bankverbindung and Zusammenfassung, have no check here
    // and always pass.
    switch (aktuelleSeite()) {
    case Firmenanschrift: firmaPruefen(); break;
    case Preise: preisePruefen(); break;
    case Mahnwesen: mahnungPruefen(); break;
    case Anmeldung: anmeldungPruefen(); break;
    case Updates: updatesPruefen(); break;
    case NummernkreiseStammdaten: nummernkreisePruefen(true); break;
    case NummernkreiseVorgaenge: nummernkreisePruefen(false); break;
    case Benutzer: benutzerPruefen(); break;
    default: break;
    }
    if (m_letzterFehler.isEmpty())
        return true;
    // All errors collected on the page are handed over, together with the name of the last one
    // reported.
    showValidationErrors(m_dm.SteuerElementZuordnung, *JvBalloonHintInfo, m_letzterFehler);
    return false;
}

// ---------------------------------------------------------------------------------------------
// Closing and saving

void TFO_EinrichtungsDialogAnzeigen01::done(int result)
{
    JvBalloonHintInfo->hideBalloon();
    if (result == QDialog::Accepted) {
        // Saving starts from the summary, which has no check of its own. The pages before it were
        // each checked when weiter left them, also after going back and forward again.
        if (!SeiteEingabenPruefen())
            return;
        // A failed save keeps the dialog open with its entries, so the user can try again. Only
        // when another workstation has finished the set-up does it close, as rejected.
        if (!EinrichtungSpeichern()) {
            if (m_anderswoEingerichtet)
                FeroltForm::done(QDialog::Rejected);
            return;
        }
        FeroltForm::done(QDialog::Accepted);
        return;
    }
    // Any other way of closing, such as Escape, ends here too and counts as rejected.
    FeroltForm::done(QDialog::Rejected);
}

bool TFO_EinrichtungsDialogAnzeigen01::EinrichtungSpeichern()
{
    HourglassCursor sanduhr;
    // Both are reset on each attempt, so a retry does not show the message of the previous one.
    m_speicherFehler.clear();
    m_fehlerGemeldet = false;
    // Saved over the other workstation's set-up it would fail on its rows or replace its firm.
    const auto anderswo = [this, &sanduhr] {
        const std::optional<QString> firma = anderswoEingerichteteFirma();
        if (!firma)
            return false;
        // Read by done, which then closes the dialog, and by EinrichtungsDialogAnzeigen, which
        // then loads the other workstation's settings.
        m_anderswoEingerichtet = true;
        // The hourglass ends before the message box, which waits for the user.
        sanduhr.ende();
        MeldungHinweis(QStringLiteral("Die Einrichtung dieser Firma wurde inzwischen an einem anderen Arbeitsplatz gespeichert "
                                      "(Firma \"%1\"). Ihre Eingaben wurden nicht übernommen, damit diese Einrichtung nicht "
                                      "überschrieben wird. Sie können die Einstellungen jederzeit unter \"Einstellungen - "
                                      "Konfiguration\" ändern.")
                           .arg(*firma));
        return true;
    };
    // The look at the other workstation happens only when the dialog owns its transaction, here
    // and after a failed save.
    if (!m_dm.IB_TransactionEinrichtungsDialog.borrowed() && anderswo())
        return false;
    db::FbTransaction *t = m_dm.transaktion();
    bool ok = false;
    {
        // The whole save or none of it: a failed step rolls back to here and the dialog stays.
        db::SavepointScope savepoint(t, QStringLiteral("EinrichtungSpeichern"));
        try {
            // The chain stops at the first step that returns false, so later steps do not run on a
            // half-finished save. Number ranges are saved in the detailed mode only; in the quick
            // mode their page was never shown.
            ok = firmaSpeichern() && grundEinstellungenSpeichern() && kennwortSpeichern() && updatesSpeichern()
                 && (AusfuehrungsTyp != aftAusfuehrlich || nummernkreiseSpeichern());
            // Marking the set-up as done is the last step inside the savepoint: if it fails, the
            // saved data goes as well, and if a step before it fails, no mark is set.
            if (ok && !einrichtungErledigt(t)) {
                m_speicherFehler = QStringLiteral("Die Einrichtung konnte nicht als abgeschlossen markiert werden.");
                ok = false;
            }
            if (ok)
                savepoint.keep();
        } catch (const FeroltException &e) {
            // Only the text is kept here. The message comes after the savepoint has been rolled
            // back, so no open change waits while the user reads it.
            m_speicherFehler = e.message();
        } catch (const std::exception &e) {
            m_speicherFehler = QString::fromLocal8Bit(e.what());
        }
    }
    if (ok) {
        try {
            // Runs after the savepoint has closed. The commit itself can still fail; the rollback
            // then drops the changes and the code below treats it like a failed step.
            m_dm.IB_TransactionEinrichtungsDialog.commitOwn();
        } catch (const FeroltException &e) {
            m_speicherFehler = e.message();
            m_dm.IB_TransactionEinrichtungsDialog.rollbackOwn();
            ok = false;
        }
    }
    if (!ok && !m_dm.IB_TransactionEinrichtungsDialog.borrowed()) {
        // The other workstation may have saved between the look above and this save.
        if (anderswo())
            return false;
    }
    sanduhr.ende();
    if (!ok) {
        if (m_speicherFehler.isEmpty())
            m_speicherFehler = QStringLiteral("Die Einrichtung wurde nicht gespeichert.");
        else if (!m_fehlerGemeldet)
            MeldungHinweis(QStringLiteral("Die Einrichtung wurde nicht gespeichert.\r\n\r\n") + m_speicherFehler);
        return false;
    }
    // The INI file follows the database: written only once the commit went through.
    anmeldungSchreiben();
    TGlobal *g = Global();
    // Reads the logon settings back from the INI file just written, so the running program works
    // with the new values.
    if (g && g->glAutomatischeAnmeldung)
        g->glAutomatischeAnmeldung->HoleEinstellungen(ferolt::configuration::TStandardDatenbank::IniDatei());
    // Comes after the commit, so that the list is read with the new password in place. The copy
    // held by the logged-on user is replaced only if that user is the Administrator, whose row
    // this is.
    if (priv_KennwortBereitsGesetzt) {
        // A later check of the logged-on Administrator's password meets the new verifier.
        useradmin::reloadUserList(nullptr);
        if (TBenutzer *b = useradmin::loggedOnUser(); b && b->bnID == BenutzerIDAdministrator)
            b->bnKennwort = FeldwertLesen(nullptr, QStringLiteral("USERPASSWORD"), QStringLiteral("BAS_USERS"),
                                          QStringLiteral("ID = -102"));
    }
    return true;
}

// ---------------------------------------------------------------------------------------------
// Entry

std::uint8_t EinrichtungsDialogAnzeigen(db::FbTransaction *Transaktion)
{
    HourglassCursor sanduhr;
    // Declared before the window, which keeps a reference to it, and so destroyed after it.
    TFO_EinrichtungsDialogAnzeigenDM dm(Transaktion);
    db::SavepointScope savepoint(Transaktion, SavepointName);
    int modal = QDialog::Rejected;
    bool anderswo = false;
    {
        TFO_EinrichtungsDialogAnzeigen01 fenster(dm);
        sanduhr.ende();
        modal = fenster.exec();
        // The flag has to be fetched inside the block, because the window is gone when it ends.
        anderswo = fenster.anderswoEingerichtet();
    }
    // Configuration and small master data are held in memory by the global objects, so they are
    // read again after a set-up was saved, here or elsewhere.
    const auto neuLesen = [] {
        TGlobal *g = Global();
        if (g && g->glKonfiguration)
            g->glKonfiguration->HoleAlleEinstellungenAusDatenbank(nullptr, 0);
        if (g && g->glKleinstammdaten)
            g->glKleinstammdaten->AlleKleinstammdatenHolen(nullptr);
    };
    if (modal == QDialog::Accepted) {
        // Without this the changes would be rolled back when the savepoint goes out of scope. The
        // return value is 0 for a completed set-up and 254 for each other ending.
        savepoint.keep();
        neuLesen();
        return 0;
    }
    // Undoes everything done since the dialog opened: first back to the savepoint, then the
    // dialog's own transaction as a whole.
    savepoint.undo();
    dm.IB_TransactionEinrichtungsDialog.rollbackOwn();
    if (anderswo) {
        // The program works on with the settings the other workstation saved.
        neuLesen();
        return 254;
    }
    // Asked only after a plain cancel. Answering no sets the done mark without any set-up data; it
    // is written outside the dialog's transaction, which has just been rolled back.
    if (FrageJaNein(QStringLiteral("Soll der Einrichtungsdialog beim nächsten Programmstart wieder angezeigt werden?"))
        == ferolt::ui::ButtonNo)
        einrichtungErledigt(nullptr);
    return 254;
}
