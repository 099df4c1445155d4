/*
 * Builds the settings page for the automatic logon, the area shown at start, the update check with
 * its proxy, and the calendar reminders, and moves their values between widgets and configuration.
 * The constructor creates the widgets, loads them through fuellen and connects the change handlers
 * last, so that loading does not trigger them. Some handlers write a change straight into the
 * configuration; EinstellungenUebernehmen writes the remaining edits. Pruefen mostly judges what
 * the configuration then holds, so it has to run after EinstellungenUebernehmen. m_benutzer
 * carries the users of the selected company and serves loading, saving and checking alike.
 */
#include "uFR_Konfiguration_L_NetzwerkInternet01.h"

#include "platform/ui/EllipsisAction.h"
#include "KonfigurationsSeiten.h"
#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/OnlineupdateOrdner.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"
#include "00_Hauptprogramm/02_Hauptfenster/MainWindowHooks.h"
#include "00_Hauptprogramm/02_Hauptfenster/uUN_Benutzer_Konfiguration.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_AnmeldeEinstellungen.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

using namespace ferolt::configuration;

namespace ferolt::configurationdialog {

namespace {

constexpr int NetzwerkInternetLink = 1;
// One alternation per octet: up to 199 with optional leading zeros, 200 to 249, and 250 to 255.
// Typing 256 is refused at the 6, because 25 could only be followed by a dot. As part of a
// validator the pattern still lets an unfinished 192.168. stand in the edit, so Pruefen has to
// test the address again.
const QString IPv4Maske =
    QStringLiteral(R"re(([01]?\d\d?|2[0-4]\d|25[0-5])\.([01]?\d\d?|2[0-4]\d|25[0-5])\.([01]?\d\d?|2[0-4]\d|25[0-5])\.([01]?\d\d?|2[0-4]\d|25[0-5]))re");

// Gives a borrowed pointer that TGlobal keeps owning. It is null while there is no global object
// or no database list, so callers test it before use.
TDatenbanken *datenbanken()
{
    TGlobal *g = Global();
    return g ? g->glDatenbanken.get() : nullptr;
}

QRadioButton *neuesRadio(const QString &text, const QString &name, QWidget *parent)
{
    auto *r = new QRadioButton(text, parent);
    r->setObjectName(name);
    return r;
}

// The hint becomes the tooltip; an empty one, as for the proxy user and password, leaves the edit
// without a tooltip.
QLineEdit *neuesEdit(const QString &name, const QString &hinweis, QWidget *parent)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setToolTip(hinweis);
    return e;
}

} // namespace

// m_benutzer exists before the body runs, because fuellen uses it without a null test.
TFR_Konfiguration_L_NetzwerkInternet01::TFR_Konfiguration_L_NetzwerkInternet01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent)
    : ConfigurationPage(dm, QStringLiteral("TFR_Konfiguration_L_NetzwerkInternet01"), parent),
      m_benutzer(std::make_unique<TKonfigurationBenutzer>())
{
    // The order in which the groups are added has to match GruppeAnmeldung, GruppeUpdates and
    // GruppeErinnerung in the header, which number them 0, 1 and 2.
    GruppeHinzufuegen(QStringLiteral("dxNavBarLokaleGruppe2GroupAnmeldungDatenBank"), QStringLiteral("Anmeldung am Programm"),
                      anmeldungErzeugen(), vkfb_L_ProgrammAnmeldung);
    // The download folder is a folder setting: entering the group marks both areas.
    Gruppen()->addGroup(QStringLiteral("dxNavBarLokaleGruppe2GroupAutomatischeUpdates"),
                        QStringLiteral("Prüfung auf automatische Updates"), updatesErzeugen(), [this] {
                            if (Daten().Konfiguration) {
                                Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_Onlineupdate);
                                Daten().Konfiguration->VeraenderteKonfigurationsBereichRegistrieren(vkfb_L_Pfadeinstellungen);
                            }
                        });
    auto *erinnerung = new QWidget;
    auto *el = new QVBoxLayout(erinnerung);
    ErinnerungAktiv = new QCheckBox(QStringLiteral("Erinnerungsfunktion des Kalenders aktivieren"), erinnerung);
    ErinnerungAktiv->setObjectName(QStringLiteral("cxCheckBoxErinnerungAktiv"));
    el->addWidget(ErinnerungAktiv);
    GruppeHinzufuegen(QStringLiteral("dxNavBarLokaleGruppe2GroupErinnerungKalender"), QStringLiteral("Erinnerungsfunktion für Kalender"),
                      erinnerung, vkfb_L_ErinnerungsfunktionKalender);
    // The network group is not built: nothing could reach it, and its settings are written as loaded.

    TSteuerElementFeldNamenZuOrdnung &z = *dm.SteuerElementZuordnung;
    // Ties edits to the field names that Pruefen passes to Fehler, so both places must spell them
    // alike. This has to follow the creation of the groups, since the widget pointers are null
    // until anmeldungErzeugen and updatesErzeugen have run.
    z.Add(Kennwort, QStringLiteral("StandardKennwort"));
    z.Add(UpdateIntervall, QStringLiteral("OnlineUpdateIntervall"));
    z.Add(PfadOnlineupdate, QStringLiteral("PfadOnlineupdate"));
    z.Add(ProxyAdresse, QStringLiteral("InternetProxyAdresse"));
    z.Add(ProxyPort, QStringLiteral("InternetProxyPort"));
    // Loads before the connections below exist. Dependent states such as the locked proxy box are
    // therefore set inside fuellen itself and not by the signals.
    fuellen();

    // The switch reaches the configuration at once, but the logon name and password follow only in
    // EinstellungenUebernehmen. Switching back and forth therefore does not lose the stored logon.
    connect(AnmeldungAutomatisch, &QRadioButton::toggled, this, [this](bool an) {
        Anmeldedaten->setEnabled(an);
        if (Daten().Konfiguration)
            Daten().Konfiguration->StandardDatenbank()->sdAutomatischAnmelden = an;
    });
    connect(StandardDatenbank, &QComboBox::currentIndexChanged, this, &TFR_Konfiguration_L_NetzwerkInternet01::datenbankGewaehlt);
    connect(StartFest, &QRadioButton::toggled, StartBereich, &QWidget::setEnabled);
    // clicked comes from the user alone, whereas toggled would also fire for setChecked and for
    // the button that loses its mark. With toggled, changing from type 1 to type 2 would run the
    // handler for both, and the order of the two calls would decide what is stored.
    for (int typ = 0; typ < 4; ++typ)
        connect(UpdatePruefung[size_t(typ)], &QRadioButton::clicked, this, [this, typ] { pruefungsTypGewaehlt(typ); });
    connect(UpdateIntervall, &QSpinBox::valueChanged, this, [this](int wert) {
        if (wert < 0)
            UpdateIntervall->setValue(0);
        else if (Daten().Konfiguration)
            Daten().Konfiguration->OnlineUpdate()->ouTagesIntervall = wert;
    });
    // Ticking the box only unlocks the proxy fields; their contents are taken over in
    // EinstellungenUebernehmen.
    connect(ProxyAktiv, &QCheckBox::toggled, ProxyEinstellungen, &QWidget::setEnabled);
    connect(ErinnerungAktiv, &QCheckBox::toggled, this, [this](bool an) {
        if (Daten().Konfiguration)
            Daten().Konfiguration->Kalender()->klErinnerungAktiv = an;
    });
}

// Defaulted here and not in the header, because unique_ptr needs the complete
// TKonfigurationBenutzer to delete it and the header only declares that class.
TFR_Konfiguration_L_NetzwerkInternet01::~TFR_Konfiguration_L_NetzwerkInternet01() = default;

// Creates the logon widgets and sets the member pointers without loading values. It must run
// before fuellen, which dereferences them.
QWidget *TFR_Konfiguration_L_NetzwerkInternet01::anmeldungErzeugen()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    AnmeldungErforderlich = neuesRadio(QStringLiteral("Bei Programmstart muss eine Anmeldung erfolgen"),
                                  QStringLiteral("cxRadioButtonAnmeldungErforderlich"), w);
    AnmeldungAutomatisch = neuesRadio(QStringLiteral("Bei Programmstart werden folgende Einstellungen für die Anmeldung übernommen"),
                                 QStringLiteral("cxRadioButtonAnmeldungAutomatisch"), w);
    l->addWidget(AnmeldungErforderlich);
    l->addWidget(AnmeldungAutomatisch);
    Anmeldedaten = new QGroupBox(QStringLiteral("Anmeldedaten"), w);
    Anmeldedaten->setObjectName(QStringLiteral("cxGroupBoxAnmeldedaten"));
    auto *form = new QFormLayout(Anmeldedaten);
    // Both boxes start empty: fuellen adds the companies, and benutzerFuellen refills the users
    // whenever the company changes.
    StandardDatenbank = new QComboBox(Anmeldedaten);
    StandardDatenbank->setObjectName(QStringLiteral("cxComboBoxStandardDatenbank"));
    StandardBenutzer = new QComboBox(Anmeldedaten);
    StandardBenutzer->setObjectName(QStringLiteral("cxComboBoxStandardBenutzer"));
    Kennwort = neuesEdit(QStringLiteral("cxTextEditKennwort"),
                    QStringLiteral("Das Kennwort muss das des gewählten Benutzers sein. Leer bleibt das gespeicherte Kennwort."),
                    Anmeldedaten);
    Kennwort->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Standard Datenbank"), StandardDatenbank);
    form->addRow(QStringLiteral("Standard Benutzer"), StandardBenutzer);
    form->addRow(QStringLiteral("Kennwort"), Kennwort);
    l->addWidget(Anmeldedaten);
    auto *info = new QLabel(QStringLiteral("Nach der Installation gibt es den Benutzer \"Administrator\" mit dem Anmeldenamen "
                                           "\"Administrator\". Sein erstes Kennwort ist jedem bekannt und muss bei der ersten "
                                           "Anmeldung geändert werden."),
                            w);
    info->setWordWrap(true);
    l->addWidget(info);

    // The start area has its own group box as parent of its radio buttons. Qt makes radio buttons
    // with the same parent exclusive, so with w as parent, choosing a start option would clear the
    // logon choice above.
    auto *start = new QGroupBox(QStringLiteral("Übersichtsbereich bei Programmstart"), w);
    start->setObjectName(QStringLiteral("cxGroupBoxStartBereich"));
    auto *sl = new QVBoxLayout(start);
    StartZuletzt = neuesRadio(QStringLiteral("Der zuletzt angezeigte Bereich wird als Standard gespeichert"),
                         QStringLiteral("cxRadioButtonStartZuletzt"), start);
    StartFest = neuesRadio(QStringLiteral("Beim Starten wird immer folgender Bereich angezeigt"), QStringLiteral("cxRadioButtonStartFest"),
                      start);
    StartBereich = new ferolt::ui::ImageComboBox(start);
    StartBereich->setObjectName(QStringLiteral("cxImageComboBoxStartBereich"));
    sl->addWidget(StartZuletzt);
    sl->addWidget(StartFest);
    sl->addWidget(StartBereich);
    l->addWidget(start);
    return w;
}

// Creates the update, folder and proxy widgets. The proxy fields hang on the outer widget and not
// on the two update boxes, so they stay usable when fuellen locks those boxes for lack of the
// right.
QWidget *TFR_Konfiguration_L_NetzwerkInternet01::updatesErzeugen()
{
    auto *w = new QWidget;
    auto *l = new QVBoxLayout(w);
    auto *pruefung = new QGroupBox(QStringLiteral("Auf neue Updates wird geprüft..."), w);
    UpdatePruefungBox = pruefung;
    auto *pl = new QVBoxLayout(pruefung);
    // The position of a text is also the value cast to TOnlineUpdatePruefungsTyp in
    // pruefungsTypGewaehlt. Reordering the texts without the enum would store a different kind of
    // check than the one shown.
    const char *const texte[4] = {"niemals", "automatisch mit Hinweis bei Versionsupdate und neuer Hauptversion",
                                  "automatisch mit Hinweis bei Versionsupdate", "nur nach Eingabeaufforderung"};
    for (int i = 0; i < 4; ++i) {
        UpdatePruefung[size_t(i)] = neuesRadio(QString::fromUtf8(texte[i]), QStringLiteral("cxRadioButtonUpdatePruefung%1").arg(i), pruefung);
        pl->addWidget(UpdatePruefung[size_t(i)]);
    }
    auto *intervall = new QHBoxLayout;
    UpdateIntervall = new QSpinBox(pruefung);
    UpdateIntervall->setObjectName(QStringLiteral("cxSpinEditUpdateIntervall"));
    // setValue clamps to this range, which fuellen relies on when it writes the shown interval
    // back.
    UpdateIntervall->setRange(0, 90);
    UpdateIntervall->setToolTip(QStringLiteral("Die Anzahl Tage darf nicht negativ sein."));
    intervall->addWidget(new QLabel(QStringLiteral("jeden"), pruefung));
    intervall->addWidget(UpdateIntervall);
    intervall->addWidget(new QLabel(QStringLiteral("Tag (0 = bei jedem Programmstart)"), pruefung), 1);
    pl->addLayout(intervall);
    l->addWidget(pruefung);

    auto *ort = new QGroupBox(QStringLiteral("Speicherort für Onlineupdates"), w);
    OnlineupdateOrtBox = ort;
    auto *ol = new QHBoxLayout(ort);
    PfadOnlineupdate = neuesEdit(QStringLiteral("cxTextEditPfadOnlineupdate"), QStringLiteral("Der Ordner muss vorhanden sein."), ort);
    // Routes the key presses of this edit through eventFilter, which blocks typing.
    PfadOnlineupdate->installEventFilter(this);
    // Left empty, the online update downloads into the user-data folder: that folder is shown.
    if (Global() && Global()->glPfade)
        PfadOnlineupdate->setPlaceholderText(QDir::toNativeSeparators(OnlineupdateDownloadOrdner(Global()->glPfade->pfBenutzerDaten)));
    ActionPfadOnlineUpdateAuswaehlen = ferolt::ui::ellipsisAction(this);
    ActionPfadOnlineUpdateAuswaehlen->setObjectName(QStringLiteral("ActionPfadOnlineUpdateAuswaehlen"));
    // A tool button takes its caption from the icon text of its default action, so the dots are
    // set here and not on the button.
    ActionPfadOnlineUpdateAuswaehlen->setIconText(QStringLiteral("..."));
    connect(ActionPfadOnlineUpdateAuswaehlen, &QAction::triggered, this, &TFR_Konfiguration_L_NetzwerkInternet01::PfadOnlineUpdateAuswaehlen);
    auto *knopf = new QToolButton(ort);
    knopf->setDefaultAction(ActionPfadOnlineUpdateAuswaehlen);
    ol->addWidget(PfadOnlineupdate, 1);
    ol->addWidget(knopf);
    l->addWidget(ort);

    ProxyAktiv = new QCheckBox(QStringLiteral("Verbindung zum Internet über einen Proxy herstellen"), w);
    ProxyAktiv->setObjectName(QStringLiteral("cxCheckBoxProxyAktiv"));
    l->addWidget(ProxyAktiv);
    ProxyEinstellungen = new QGroupBox(QStringLiteral("Proxy-Einstellungen"), w);
    ProxyEinstellungen->setObjectName(QStringLiteral("cxGroupBoxProxyEinstellungen"));
    auto *form = new QFormLayout(ProxyEinstellungen);
    ProxyAdresse = neuesEdit(QStringLiteral("cxMaskEditProxyAdresse"),
                        QStringLiteral("Bitte geben Sie eine IP-Adresse in der Form 192.168.0.1 ein."), ProxyEinstellungen);
    // The edit is the parent of the validator and deletes it with itself.
    ProxyAdresse->setValidator(new QRegularExpressionValidator(QRegularExpression(IPv4Maske), ProxyAdresse));
    ProxyPort = new QSpinBox(ProxyEinstellungen);
    ProxyPort->setObjectName(QStringLiteral("cxSpinEditProxyPort"));
    // Down to 0, so that a stored port outside 1-65535 is shown and reported, not silently changed.
    ProxyPort->setRange(0, 65535);
    ProxyPort->setToolTip(QStringLiteral("Der Port muss zwischen 1 und 65535 liegen."));
    ProxyBenutzer = neuesEdit(QStringLiteral("cxTextEditProxyBenutzer"), QString(), ProxyEinstellungen);
    ProxyKennwort = neuesEdit(QStringLiteral("cxTextEditProxyKennwort"), QString(), ProxyEinstellungen);
    ProxyKennwort->setEchoMode(QLineEdit::Password);
    form->addRow(QStringLiteral("Adresse"), ProxyAdresse);
    form->addRow(QStringLiteral("Port"), ProxyPort);
    form->addRow(QStringLiteral("Benutzer"), ProxyBenutzer);
    form->addRow(QStringLiteral("Kennwort"), ProxyKennwort);
    l->addWidget(ProxyEinstellungen);
    return w;
}

// Copies the configuration into the widgets and remembers the stored logon for later comparison.
// Without a configuration the page keeps its empty widgets, and m_gespeicherteDatenbank stays at
// -1.
void TFR_Konfiguration_L_NetzwerkInternet01::fuellen()
{
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    const TStandardDatenbank &sd = *k->StandardDatenbank();
    // Kept apart from the configuration, because datenbankGewaehlt overwrites sdMandantenNummer as
    // soon as another company is selected. These copies are what tells a changed logon from an
    // unchanged one.
    m_gespeicherteDatenbank = sd.sdMandantenNummer;
    m_gespeicherterName = sd.sdAnmeldeName;
    // The user list must be filled before the stored user is looked up in it further down. This
    // does not depend on the company list, which may be missing.
    benutzerDatenbankSetzen(sd.sdMandantenNummer);
    if (TDatenbanken *db = datenbanken()) {
        QStringList eintraege;
        db->ComboBoxMitListeDatenbankenFuellen(eintraege);
        // Filling an empty combo box makes Qt select the first entry and signal it. If that
        // reached datenbankGewaehlt, the first company would replace the stored one; the blocker
        // keeps loading free of this wherever the connections are made.
        const QSignalBlocker block(StandardDatenbank);
        StandardDatenbank->addItems(eintraege);
        // The stored company by its number, not by its position in the list.
        StandardDatenbank->setCurrentIndex(-1);
        // A stored company missing from the list leaves the box at -1, without a selection,
        // instead of showing the first company as if it were the stored one.
        for (int i = 0; i < eintraege.size(); ++i)
            if (db->DatenbankNummerZuDatenbankName(eintraege.at(i)) == sd.sdMandantenNummer)
                StandardDatenbank->setCurrentIndex(i);
    }
    // Both buttons are set, because unchecking one radio button does not check its neighbour; a
    // stored false would otherwise leave the pair without a choice.
    AnmeldungAutomatisch->setChecked(sd.sdAutomatischAnmelden);
    AnmeldungErforderlich->setChecked(!sd.sdAutomatischAnmelden);
    Anmeldedaten->setEnabled(sd.sdAutomatischAnmelden);
    // Without a stored user the first one is offered; a stored one that is gone shows none.
    StandardBenutzer->setCurrentIndex(sd.sdAnmeldeName.isEmpty()
                                          ? 0
                                          : StandardBenutzer->findText(m_benutzer->BenutzerNameZuAnmeldeName(sd.sdAnmeldeName)));

    const TAnsichtsBereich &ab = *k->AnsichtsBereich();
    // Every stored type other than abstAutomatisch shows as the fixed area, and
    // EinstellungenUebernehmen then writes it as abstFest.
    StartZuletzt->setChecked(ab.abSpeicherTyp == abstAutomatisch);
    StartFest->setChecked(ab.abSpeicherTyp != abstAutomatisch);
    ferolt::ui::PickItemList bereiche;
    StartAnsichtsBereichAuswahlFuellen(&bereiche);
    ImageComboBoxEintraegeSortieren(bereiche);
    StartBereich->setItems(bereiche);
    StartBereich->setValue(int(ab.abIndexAnsichtsBereichFest));
    StartBereich->setEnabled(StartFest->isChecked());

    const TOnlineUpdate &ou = *k->OnlineUpdate();
    // Loading never shows the online-services notice.
    OnlineDienstHinweisSchonAngezeigt = true;
    // A stored value of 4 or more has no button and falls back to 0. A stored 7, for example,
    // selects the button niemals, and the call of pruefungsTypGewaehlt below also replaces the 7
    // by 0 in the configuration.
    const int typ = int(ou.ouPruefungsTyp) < 4 ? int(ou.ouPruefungsTyp) : 0;
    UpdatePruefung[size_t(typ)]->setChecked(true);
    // Called directly because setChecked does not emit clicked; this sets the lock of the interval
    // box to match the type.
    pruefungsTypGewaehlt(typ);
    OnlineDienstHinweisSchonAngezeigt = false;
    // The spin box limits the value to 0 to 90, so a stored 120 shows as 90 and the next statement
    // stores 90.
    UpdateIntervall->setValue(ou.ouTagesIntervall);
    // A stored negative interval shows as 0 and is stored as 0.
    k->OnlineUpdate()->ouTagesIntervall = UpdateIntervall->value();
    PfadOnlineupdate->setText(k->PfadEinstellungen()->pePfadOnlineupdate);
    // The right is read once while loading; a right granted later shows only on a newly made page.
    const bool onlineUpdate = OnlineUpdateRechtErteilt();
    UpdatePruefungBox->setEnabled(onlineUpdate);
    OnlineupdateOrtBox->setEnabled(onlineUpdate);

    const TInternetProxy &proxy = *k->InternetProxy();
    ProxyAktiv->setChecked(proxy.ipAktiviert);
    // Stored proxy data is shown even when it is invalid, since setText bypasses the validator;
    // the fault is reported by Pruefen once the proxy is active.
    ProxyAdresse->setText(proxy.ipAdresse);
    ProxyPort->setValue(proxy.ipPort);
    ProxyBenutzer->setText(proxy.ipAnmeldeName);
    ProxyEinstellungen->setEnabled(proxy.ipAktiviert);

    ErinnerungAktiv->setChecked(k->Kalender()->klErinnerungAktiv);
}

// Clears first, so that a failed read leaves an empty list and not the users of the previous
// company. A negative company number skips the read, and a result other than 0 from
// BenutzerAktualisieren counts as failure.
void TFR_Konfiguration_L_NetzwerkInternet01::benutzerFuellen()
{
    StandardBenutzer->clear();
    if (m_benutzer->DatenbankNummer() >= 0 && m_benutzer->BenutzerAktualisieren() == 0)
        m_benutzer->BenutzerComboBoxFuellen(StandardBenutzer);
}

// Switches m_benutzer to another company and refills the user box. The object may be replaced on
// the way, so a reference obtained from Benutzer() must not be kept across a change of company.
void TFR_Konfiguration_L_NetzwerkInternet01::benutzerDatenbankSetzen(int nummer)
{
    // A company the INI file cannot describe lists no users; the page stays usable.
    try {
        m_benutzer->setDatenbankNummer(nummer);
    } catch (const std::exception &) {
        // A new object drops whatever the failed switch left behind, so the following fill does
        // not work with half-changed data.
        m_benutzer = std::make_unique<TKonfigurationBenutzer>();
    }
    benutzerFuellen();
}

// Lets both EinstellungenUebernehmen and Pruefen make the same exception. One loaded user, a typed
// password, another company or an empty stored password ends it, and the normal path applies. With
// company 2 stored and its users unreadable, it holds until company 3 is selected.
bool TFR_Konfiguration_L_NetzwerkInternet01::GespeicherteAnmeldungOhneBenutzerliste() const
{
    const TKonfiguration *k = Daten().Konfiguration.get();
    if (!k || m_gespeicherterName.isEmpty() || m_benutzer->Anzahl() > 0 || !Kennwort->text().isEmpty())
        return false;
    const TStandardDatenbank &sd = *k->StandardDatenbank();
    return sd.sdMandantenNummer == m_gespeicherteDatenbank && !sd.sdAnmeldeKennwort.isEmpty();
}

// Runs when another company is selected. An unknown or empty name gives a negative number, and
// then both the user list and the stored number stay as they were.
void TFR_Konfiguration_L_NetzwerkInternet01::datenbankGewaehlt()
{
    TDatenbanken *db = datenbanken();
    const int nummer = db ? db->DatenbankNummerZuDatenbankName(StandardDatenbank->currentText()) : -1;
    if (nummer < 0 || !Daten().Konfiguration)
        return;
    // The users are switched before the number is stored; a company whose users cannot be read is
    // still taken over, with an empty user list.
    benutzerDatenbankSetzen(nummer);
    Daten().Konfiguration->StandardDatenbank()->sdMandantenNummer = std::uint8_t(nummer);
}

// Stores the type and locks the interval for optNiemals, but leaves the interval's value alone, so
// it is there again when checks are switched back on.
void TFR_Konfiguration_L_NetzwerkInternet01::pruefungsTypGewaehlt(int typ)
{
    UpdateIntervall->setEnabled(typ != optNiemals);
    if (Daten().Konfiguration)
        Daten().Konfiguration->OnlineUpdate()->ouPruefungsTyp = TOnlineUpdatePruefungsTyp(typ);
    // The notice appears at most once per page: the flag is raised below with the first notice,
    // and fuellen raises it for the time of loading.
    if (typ == optNiemals || OnlineDienstHinweisSchonAngezeigt)
        return;
    TGlobal *g = Global();
    if (g && g->glInstallation && !g->glInstallation->isOnlineDiensteNutzen) {
        OnlineDienstHinweisSchonAngezeigt = true;
        MeldungHinweis(QStringLiteral("Sie haben sich gegen eine Nutzung der Onlinedienste entschieden. Die Prüfung auf neue "
                                      "Versionen kann deshalb nicht ausgeführt werden."));
    }
}

// Returning true swallows the key, returning false lets the edit handle it. Delete is carried out
// here and swallowed, Tab and Backtab pass on so that the focus can leave the edit, and other keys
// are dropped.
bool TFR_Konfiguration_L_NetzwerkInternet01::eventFilter(QObject *watched, QEvent *event)
{
    // The download folder is chosen, not typed: only Delete empties it.
    if (watched == PfadOnlineupdate && event->type() == QEvent::KeyPress) {
        auto *taste = static_cast<QKeyEvent *>(event);
        if (taste->key() == Qt::Key_Delete)
            PfadOnlineupdate->clear();
        else if (taste->key() != Qt::Key_Tab && taste->key() != Qt::Key_Backtab)
            return true;
        return taste->key() == Qt::Key_Delete;
    }
    return ConfigurationPage::eventFilter(watched, event);
}

// Offers the current path in the dialog and takes the chosen folder over at once. A result other
// than 0 or an empty choice changes nothing.
void TFR_Konfiguration_L_NetzwerkInternet01::PfadOnlineUpdateAuswaehlen()
{
    TOeffnenDialogEingabeParameter p;
    OeffnenDialogParameterFuerOrdnerauswahl(p, QStringLiteral("Pfadauswahl"),
                                            QStringLiteral("Wählen Sie hier bitte einen Pfad für das Onlineupdate aus."),
                                            daasKonfiguration, PfadOnlineupdate->text());
    p.RootVerzeichnisErzwingen = false;
    TDateiSystemEintraege eintraege;
    QString gewaehlt;
    QString filter;
    if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, gewaehlt, filter, this) != 0 || gewaehlt.isEmpty()
        || !Daten().Konfiguration)
        return;
    TPfadEinstellungen &pfade = *Daten().Konfiguration->PfadEinstellungen();
    // The edit is refilled from the settings and not from the choice, so it shows the path in the
    // form in which the settings hold it.
    pfade.SetzeOnlineupdatePfad(gewaehlt);
    PfadOnlineupdate->setText(pfade.pePfadOnlineupdate);
}

// Writes what the change handlers have not stored yet. The company number, the update type, the
// interval and the reminder switch are missing here because their handlers have already written
// them; a new control needs one of the two ways.
void TFR_Konfiguration_L_NetzwerkInternet01::EinstellungenUebernehmen()
{
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    TStandardDatenbank &sd = *k->StandardDatenbank();
    // Requiring a logon deletes the stored name and password, not just the switch. After that
    // GespeicherteAnmeldungOhneBenutzerliste no longer holds, as it needs a stored password.
    if (AnmeldungErforderlich->isChecked()) {
        sd.sdAutomatischAnmelden = false;
        sd.sdAnmeldeName.clear();
        sd.sdAnmeldeKennwort.clear();
    } else {
        // The box lists user names while the configuration holds logon names, so the selected text
        // is translated through m_benutzer, the reverse of the lookup in fuellen.
        sd.sdAutomatischAnmelden = true;
        // A company that cannot be reached now lists no users: its stored logon stays as it was.
        if (!GespeicherteAnmeldungOhneBenutzerliste())
            sd.sdAnmeldeName = m_benutzer->AnmeldeNameZuBenutzerName(StandardBenutzer->currentText());
        // Empty keeps the stored password; it is never shown.
        if (!Kennwort->text().isEmpty())
            sd.sdAnmeldeKennwort = Kennwort->text();
    }

    TAnsichtsBereich &ab = *k->AnsichtsBereich();
    ab.abSpeicherTyp = StartZuletzt->isChecked() ? abstAutomatisch : abstFest;
    // Without a valid selection the stored area is kept; converting an invalid value would give 0
    // and silently pick another area.
    if (StartBereich->value().isValid())
        ab.abIndexAnsichtsBereichFest = TIndexAnsichtsBereich(StartBereich->value().toInt());

    TInternetProxy &proxy = *k->InternetProxy();
    proxy.ipAktiviert = ProxyAktiv->isChecked();
    // An active proxy with an empty password edit keeps the stored password, since the edit starts
    // empty and cannot show that one exists.
    if (proxy.ipAktiviert) {
        proxy.ipAdresse = ProxyAdresse->text();
        proxy.ipPort = ProxyPort->value();
        proxy.ipAnmeldeName = ProxyBenutzer->text();
        if (!ProxyKennwort->text().isEmpty())
            proxy.ipAnmeldeKennwort = ProxyKennwort->text();
    } else {
        // Switching the proxy off removes its data, and the port falls back to 1, the lowest value
        // Pruefen accepts.
        proxy.ipAdresse.clear();
        proxy.ipAnmeldeName.clear();
        proxy.ipAnmeldeKennwort.clear();
        proxy.ipPort = 1;
    }
    k->PfadEinstellungen()->SetzeOnlineupdatePfad(PfadOnlineupdate->text());
}

// Reports errors by field name and leaves the values as they are, apart from an empty download
// path.
void TFR_Konfiguration_L_NetzwerkInternet01::Pruefen(QString &LetzterFehler)
{
    TKonfiguration *k = Daten().Konfiguration.get();
    if (!k)
        return;
    TPfadEinstellungen &pfade = *k->PfadEinstellungen();
    // An empty or blank path is no error: it is reset through the settings and the edit shows the
    // result. Another path is tested, and a result other than 0 is reported.
    if (pfade.pePfadOnlineupdate.trimmed().isEmpty()) {
        pfade.SetzePfadZurueck(ptOnlineupdate);
        PfadOnlineupdate->setText(pfade.pePfadOnlineupdate);
    } else if (TPfadEinstellungen::PruefePfad(pfade.pePfadOnlineupdate.trimmed()) != 0) {
        Fehler(LetzterFehler, QStringLiteral("PfadOnlineupdate"));
    }
    const TStandardDatenbank &sd = *k->StandardDatenbank();
    if (sd.sdAutomatischAnmelden) {
        // The stored password is verified, never deciphered for a comparison; an empty edit keeps
        // it only for the same company and user.
        const bool gespeichert = Kennwort->text().isEmpty();
        // Case does not matter for the name, so a stored Lager matches LAGER. With the password
        // edit empty, moving from company 2 to company 3 is an error even if the same name exists
        // there, because the kept password belongs to the logon in company 2.
        const bool gleicheAnmeldung = sd.sdMandantenNummer == m_gespeicherteDatenbank
                                      && sd.sdAnmeldeName.compare(m_gespeicherterName, Qt::CaseInsensitive) == 0;
        const QString kennwort = gespeichert ? sd.sdAnmeldeKennwort : Kennwort->text();
        // Verified when it was stored; a list that cannot be read cannot verify it again.
        if (!GespeicherteAnmeldungOhneBenutzerliste()
            && (sd.sdAnmeldeName.isEmpty() || (gespeichert && !gleicheAnmeldung) || !m_benutzer->KennwortPruefen(sd.sdAnmeldeName, kennwort)))
            Fehler(LetzterFehler, QStringLiteral("StandardKennwort"));
    }
    const TOnlineUpdate &ou = *k->OnlineUpdate();
    if (ou.ouTagesIntervall < 0 && ou.ouPruefungsTyp != optNiemals)
        Fehler(LetzterFehler, QStringLiteral("OnlineUpdateIntervall"));
    const TInternetProxy &proxy = *k->InternetProxy();
    // Address and port are tested only for an active proxy, as EinstellungenUebernehmen empties
    // the address of an inactive one.
    if (proxy.ipAktiviert) {
        // An empty address is no proxy: every fetch would go past it, directly.
        if (!IstIPAdresseGueltig(proxy.ipAdresse))
            Fehler(LetzterFehler, QStringLiteral("InternetProxyAdresse"));
        if (proxy.ipPort < 1 || proxy.ipPort > 65535)
            Fehler(LetzterFehler, QStringLiteral("InternetProxyPort"));
    }
}

// Has to run before the dialog asks for this page; the page itself is built when the factory is
// called.
void NetzwerkInternetSeiteRegistrieren()
{
    KonfigurationsSeiteRegistrieren(NetzwerkInternetLink, [](TFO_KonfigurationAnzeigenDM &dm, QWidget *parent) -> ConfigurationPage * {
        return new TFR_Konfiguration_L_NetzwerkInternet01(dm, parent);
    });
    // The main window's calendar reminders ask the switch this page saves.
    mainWindowHooks().KalenderErinnerungAktiv = [] {
        // The global object is looked up at the time of the call and not captured, so the hook
        // works without an open page and answers false while no configuration is loaded.
        const TGlobal *g = Global();
        return g && g->glKonfiguration && g->glKonfiguration->Kalender()->ErinnerungAktiv();
    };
}

} // namespace ferolt::configurationdialog
