#include "uFO_OnlineupdateAnzeigen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/RtfDocumentReader.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/format/NumberFormat.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <cmath>

namespace ferolt::onlineupdate {

namespace {

const QString TextKeineInfo = QStringLiteral("Es konnten keine Update-Informationen ermittelt werden, da das Onlineupdate derzeit deaktiviert ist.\n"
                                             "Informationen zur aktuellen Version finden Sie auf unserer Webseite bzw. in unserem Update-Newsletter, "
                                             "sofern Sie bereits Kunde sind.");
const QString TextAktuell = QStringLiteral("Ihre Version ist auf dem aktuellsten Stand.");
const QString TextNichtInstalliert = QStringLiteral("Das Update wurde nicht installiert! (Fehler: %1)");

// Where the update is switched on: the online services, or else the source of the installation.
QString KeineInfoHinweis(const TOnlineupdate::Umgebung &u)
{
    if (!u.OnlineDiensteErlaubt || !u.OnlineDiensteErlaubt())
        return QStringLiteral("\n\nDas Onlineupdate schalten Sie unter \"Einstellungen\" → \"Nutzung der Onlinedienste...\" ein.");
    if (u.Quelle.trimmed().isEmpty())
        return QStringLiteral("\n\nFür diese Installation ist keine Bezugsquelle für Updates eingerichtet (Datei Ferolt.fip, "
                              "Abschnitt [Onlineupdate], Eintrag \"Quelle\").");
    return QString();
}

QString schritt(const char *text, int nummer)
{
    return QStringLiteral("%1 (Schritt %2 von 3)").arg(QString::fromUtf8(text)).arg(nummer);
}

QString mb(double bytes)
{
    return ferolt::format::formatPrintf(QStringLiteral("%2.2f MB"), std::round(bytes / 1024.0 / 1024.0 * 100.0) / 100.0);
}

// What's new and the licence: RTF through the program's reader, other text as it is; a text
// that cannot be read leaves the view empty.
void textZeigen(QTextEdit *edit, const QByteArray &inhalt)
{
    edit->clear();
    const QString text = QString::fromUtf8(inhalt);
    if (text.trimmed().startsWith(QLatin1String("{\\rtf"))) {
        if (!readRtfIntoDocument(text, *edit->document(), QTextCharFormat(), QTextBlockFormat()))
            edit->clear();
    } else {
        edit->setPlainText(text);
    }
    edit->moveCursor(QTextCursor::Start);
}

QLabel *textLabel(const QString &text, QWidget *parent)
{
    auto *l = new QLabel(text, parent);
    l->setWordWrap(true);
    return l;
}

} // namespace

TDownloadDetails::TDownloadDetails() : ouSekundenZaehler(new QTimer(this)), ouAktualisierungsTimer(new QTimer(this))
{
    connect(ouSekundenZaehler, &QTimer::timeout, this, [this] { ++ouZeitVerstrichen; });
    connect(ouAktualisierungsTimer, &QTimer::timeout, this, [this] { GeschwindigkeitBerechnen(); });
    ouSekundenZaehler->start(1000);
    ouAktualisierungsTimer->start(500);
}

TDownloadDetails::~TDownloadDetails() = default;

void TDownloadDetails::TimerAnhalten()
{
    ouAktualisierungsTimer->stop();
}

void TDownloadDetails::GeschwindigkeitBerechnen()
{
    const double kb = ouZeitVerstrichen > 0 ? ouBereitsHeruntergeladen / ouZeitVerstrichen / 1024.0 : ouBereitsHeruntergeladen / 1024.0;
    ouGeschwindigkeitAktuell = std::round(kb * 100.0) / 100.0;
}

QString TDownloadDetails::ZeigeZeitVerbleibend()
{
    ouZeitVerbleibend = ouGeschwindigkeitAktuell > 0 ? int((ouDownloadgroesse - ouBereitsHeruntergeladen) / 1024.0 / ouGeschwindigkeitAktuell) : 0;
    return ZeitText(ouZeitVerbleibend);
}

QString TDownloadDetails::ZeitText(int sekunden)
{
    const int tage = sekunden / 86400;
    const int stunden = sekunden % 86400 / 3600;
    const int minuten = sekunden % 3600 / 60;
    const int sek = sekunden % 60;
    QString text = QStringLiteral("0");
    if (sek > 0)
        text = QString::asprintf("%.2d", sek) + QStringLiteral(" Sek.");
    if (minuten > 0)
        text = QString::asprintf("%d:%.2d", minuten, sek) + QStringLiteral(" Min.");
    if (stunden > 0)
        text = QString::asprintf("%d:%.2d:%.2d", stunden, minuten, sek) + QStringLiteral(" Std.");
    if (tage > 0)
        text = QString::asprintf("%dT %.2d:%.2d:%.2d", tage, stunden, minuten, sek) + QStringLiteral(" Tage");
    return text;
}

TFO_OnlineupdateAnzeigen01::TFO_OnlineupdateAnzeigen01(QWidget *parent) : TFO_OnlineupdateAnzeigen01(TOnlineupdate::ProgrammUmgebung(), parent)
{
    TGlobal *g = Global();
    if (g && g->glPfade) {
        const QString fip = g->glPfade->pfFrontend + QStringLiteral("Ferolt.fip");
        DownloadSeite = IniWertLesen(fip, QStringLiteral("Onlineupdate"), QStringLiteral("DownloadSeite")).trimmed();
        SupportEMail = IniWertLesen(fip, QStringLiteral("Onlineupdate"), QStringLiteral("SupportEMail")).trimmed();
    }
}

TFO_OnlineupdateAnzeigen01::TFO_OnlineupdateAnzeigen01(TOnlineupdate::Umgebung umgebung, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowStaysOnTopHint), MeinUpdate(std::make_unique<TOnlineupdate>(std::move(umgebung)))
{
    setObjectName(QStringLiteral("FO_OnlineupdateAnzeigen01"));
    setWindowTitle(QStringLiteral("Onlineupdate"));
    setProperty("HelpContext", 105080001);
    aufbauen();
    SeiteZeigen(SeiteAufUpdatesPruefen);
}

TFO_OnlineupdateAnzeigen01::~TFO_OnlineupdateAnzeigen01() = default;

void TFO_OnlineupdateAnzeigen01::aufbauen()
{
    auto *haupt = new QVBoxLayout(this);
    auto *mitte = new QHBoxLayout;
    haupt->addLayout(mitte, 1);
    // Side links.
    auto *seite = new QVBoxLayout;
    LinkNachUpdatesSuchen = new QPushButton(QStringLiteral("Nach Updates suchen"), this);
    LinkHilfe = new QPushButton(QStringLiteral("Hilfe (FAQ)"), this);
    for (QPushButton *b : {LinkNachUpdatesSuchen, LinkHilfe}) {
        b->setFlat(true);
        b->setCursor(Qt::PointingHandCursor);
        seite->addWidget(b);
    }
    LinkHilfe->setProperty("HelpContext", 105081000);
    seite->addStretch();
    mitte->addLayout(seite);
    cxPageControlOnlineUpdate = new QStackedWidget(this);
    mitte->addWidget(cxPageControlOnlineUpdate, 1);
    const auto seiteMit = [&](const QString &titel) {
        auto *g = new QGroupBox(titel, cxPageControlOnlineUpdate);
        auto *l = new QVBoxLayout(g);
        cxPageControlOnlineUpdate->addWidget(g);
        return std::pair{g, l};
    };
    {
        auto [g, l] = seiteMit(QStringLiteral("Onlineupdateprüfung"));
        l->addWidget(textLabel(QStringLiteral("Mit dem Onlineupdate prüfen Sie, ob eine neuere Version der Ferolt Warenwirtschaft bereitsteht, "
                                              "und installieren sie."),
                               g));
        RzLabelVersion = new QLabel(g);
        RzLabelDatum = new QLabel(g);
        l->addWidget(RzLabelVersion);
        l->addWidget(RzLabelDatum);
        RzLabelStatus = textLabel(QStringLiteral("Suchen Sie jetzt nach Onlineupdates."), g);
        l->addWidget(RzLabelStatus);
        RzPanel3 = new QWidget(g);
        auto *p = new QHBoxLayout(RzPanel3);
        auto *jetzt = new QPushButton(QStringLiteral("Weiter"), RzPanel3);
        connect(jetzt, &QPushButton::clicked, this, [this] { Weiter(); });
        p->addStretch();
        p->addWidget(jetzt);
        l->addWidget(RzPanel3);
        l->addStretch();
    }
    {
        auto [g, l] = seiteMit(QStringLiteral("Lokales Update"));
        RzLabelUpdatePruefenCaption = textLabel(QString(), g);
        AdvSmoothProgressBarLokalePruefung = new QProgressBar(g);
        cxLabelAktuellerPruefSchritt = new QLabel(g);
        l->addWidget(RzLabelUpdatePruefenCaption);
        l->addWidget(AdvSmoothProgressBarLokalePruefung);
        l->addWidget(cxLabelAktuellerPruefSchritt);
        l->addStretch();
    }
    {
        auto [g, l] = seiteMit(QStringLiteral("Neuerungen"));
        cxRichEditWhatsNew = new QTextEdit(g);
        cxRichEditWhatsNew->setReadOnly(true);
        l->addWidget(cxRichEditWhatsNew);
    }
    {
        auto [g, l] = seiteMit(QStringLiteral("Eula"));
        cxRichEditEula = new QTextEdit(g);
        cxRichEditEula->setReadOnly(true);
        l->addWidget(cxRichEditEula);
        cxRadioButtonAkzeptieren = new QRadioButton(QStringLiteral("Ich akzeptiere die Bedingungen"), g);
        cxRadioButtonNichtAkzeptieren = new QRadioButton(QStringLiteral("Ich akzeptiere die Bedingungen nicht"), g);
        auto *wahl = new QButtonGroup(g);
        wahl->addButton(cxRadioButtonAkzeptieren);
        wahl->addButton(cxRadioButtonNichtAkzeptieren);
        cxRadioButtonNichtAkzeptieren->setChecked(true);
        l->addWidget(cxRadioButtonAkzeptieren);
        l->addWidget(cxRadioButtonNichtAkzeptieren);
        connect(wahl, &QButtonGroup::buttonClicked, this, [this] { ActionWeiter->setEnabled(cxRadioButtonAkzeptieren->isChecked()); });
    }
    {
        auto [g, l] = seiteMit(QStringLiteral("Downloaddetails"));
        cxLabelDownloadCaption = new QLabel(g);
        ProgressBarDownload = new QProgressBar(g);
        l->addWidget(cxLabelDownloadCaption);
        l->addWidget(ProgressBarDownload);
        const auto zeile = [g = g, l = l](const QString &titel) {
            auto *z = new QHBoxLayout;
            z->addWidget(new QLabel(titel, g));
            auto *wert = new QLabel(g);
            z->addWidget(wert, 1);
            l->addLayout(z);
            return wert;
        };
        LabelBereitsHeruntergeladen = zeile(QStringLiteral("Bereits heruntergeladen:"));
        LabelGesamtgroesse = zeile(QStringLiteral("Gesamtgröße:"));
        LabelGeschwindigkeit = zeile(QStringLiteral("Downloadgeschwindigkeit:"));
        LabelZeitVerbleibend = zeile(QStringLiteral("Zeit verbleibend:"));
        LabelZeitVerstrichen = zeile(QStringLiteral("Zeit verstrichen:"));
        LabelAnzahlDateien = zeile(QStringLiteral("Anzahl Dateien:"));
        l->addStretch();
    }
    {
        auto [g, l] = seiteMit(QStringLiteral("Installation des Updates"));
        l->addWidget(textLabel(QStringLiteral("Das Update wird jetzt installiert. Zuerst werden die bestehenden Dateien gesichert, dann die "
                                              "neuen Dateien installiert; schlägt ein Schritt fehl, werden die gesicherten Dateien "
                                              "wiederhergestellt."),
                               g));
        cxLabelGesamtSchritt = new QLabel(g);
        ProgressBarGesamt = new QProgressBar(g);
        ProgressBarGesamt->setRange(0, 1000);
        ProgressBarGesamt->setTextVisible(false);
        cxLabelAktuellerSchritt = new QLabel(g);
        ProgressBarAktuell = new QProgressBar(g);
        for (QWidget *w : std::initializer_list<QWidget *>{cxLabelGesamtSchritt, ProgressBarGesamt, cxLabelAktuellerSchritt, ProgressBarAktuell})
            l->addWidget(w);
        l->addStretch();
    }
    {
        auto [g, l] = seiteMit(QStringLiteral("Update erfolgreich"));
        l->addWidget(textLabel(QStringLiteral("Das Update wurde erfolgreich installiert.\n\nBitte starten Sie die Ferolt Warenwirtschaft jetzt "
                                              "mit der Schaltfläche \"Ferolt Warenwirtschaft neustarten\" oder der Taste F8 neu."),
                               g));
        l->addStretch();
    }
    {
        auto [g, l] = seiteMit(QStringLiteral("Fehler"));
        l->addWidget(textLabel(QStringLiteral("Fehler beim Onlineupdate!"), g));
        l->addWidget(textLabel(QStringLiteral("Das Update konnte nicht installiert werden; Ihre bisherige Version bleibt unverändert. Bitte "
                                              "versuchen Sie es später erneut, laden Sie das Update direkt herunter oder wenden Sie sich an "
                                              "unseren Support."),
                               g));
        LinkDirektDownload = new QLabel(g);
        LinkSupportEMail = new QLabel(g);
        for (QLabel *link : {LinkDirektDownload, LinkSupportEMail}) {
            link->setTextFormat(Qt::RichText);
            connect(link, &QLabel::linkActivated, this, [](const QString &ziel) { QDesktopServices::openUrl(QUrl(ziel)); });
            l->addWidget(link);
        }
        l->addStretch();
    }
    {
        auto [g, l] = seiteMit(QStringLiteral("Abbruch durch den Benutzer"));
        l->addWidget(textLabel(QStringLiteral("Sie haben das Onlineupdate abgebrochen.\n\nDas Update wurde nicht installiert."), g));
        l->addStretch();
    }
    // Buttons.
    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    const auto knopf = [&](QAction *&action, const QString &text, const QKeySequence &taste) {
        action = new QAction(text, this);
        if (!taste.isEmpty())
            action->setShortcut(taste);
        addAction(action);
        auto *b = new QPushButton(text, this);
        b->setObjectName(text);
        connect(b, &QPushButton::clicked, action, &QAction::trigger);
        connect(action, &QAction::changed, b, [b, action] {
            b->setText(action->text());
            b->setEnabled(action->isEnabled());
            b->setVisible(action->isVisible());
        });
        knoepfe->addWidget(b);
    };
    knopf(ActionZurueck, QStringLiteral("Zurück"), QKeySequence(Qt::Key_F7));
    knopf(ActionWeiter, QStringLiteral("Weiter"), QKeySequence(Qt::Key_F8));
    knopf(ActionAbbrechen, QStringLiteral("Abbrechen"), QKeySequence());
    knopf(ActionSchliessen, QStringLiteral("Schließen"), QKeySequence(Qt::Key_F12));
    haupt->addLayout(knoepfe);
    connect(ActionWeiter, &QAction::triggered, this, [this] { Weiter(); });
    connect(ActionZurueck, &QAction::triggered, this, [this] { Zurueck(); });
    connect(ActionAbbrechen, &QAction::triggered, this, [this] { Abbrechen(); });
    connect(ActionSchliessen, &QAction::triggered, this, [this] { Schliessen(); });
    connect(LinkNachUpdatesSuchen, &QPushButton::clicked, this, [this] {
        if (aktuelleSeite() == SeiteAufUpdatesPruefen)
            Weiter();
    });
    Timer1 = new QTimer(this);
    Timer1->setInterval(500);
    connect(Timer1, &QTimer::timeout, this, [this] { Timer1Timer(); });
    resize(720, 480);
}

int TFO_OnlineupdateAnzeigen01::aktuelleSeite() const
{
    return cxPageControlOnlineUpdate->currentIndex();
}

void TFO_OnlineupdateAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (!m_erstesZeigen)
        return;
    m_erstesZeigen = false;
    // The automatic check decides the kind first and then shows its page.
    if (Autocheck)
        QTimer::singleShot(0, this, [this] { Weiter(); });
}

void TFO_OnlineupdateAnzeigen01::SeiteZeigen(int seite)
{
    if (aktuelleSeite() == SeiteDownload && seite != SeiteDownload) {
        if (MeinDownload)
            MeinDownload->TimerAnhalten();
        Timer1->stop();
    }
    cxPageControlOnlineUpdate->setCurrentIndex(seite);
    TOnlineupdate &ou = *MeinUpdate;
    const auto knoepfe = [&](bool zurueck, bool weiter, bool schliessen) {
        ActionZurueck->setEnabled(zurueck);
        ActionWeiter->setEnabled(weiter);
        ActionSchliessen->setVisible(schliessen);
        ActionAbbrechen->setVisible(!schliessen);
    };
    switch (seite) {
    case SeiteAufUpdatesPruefen: {
        RzLabelVersion->setText(QStringLiteral("Installierte Version: ") + ou.umgebung().Version);
        const QFileInfo programm(ou.umgebung().ProgrammDatei);
        RzLabelDatum->setText(QStringLiteral("Datum: ") + (programm.exists() ? programm.lastModified().toString(QStringLiteral("dd.MM.yyyy")) : QString()));
        knoepfe(false, true, false);
        LinkNachUpdatesSuchen->setVisible(true);
        break;
    }
    case SeiteUpdatePruefen: {
        RzLabelUpdatePruefenCaption->setText(QStringLiteral("Auf dem Netzwerkserver wurde ein Update mit der\nVersion %1 gefunden.\n\n"
                                                            "Vor dem Einspielen des Updates werden alle Dateien auf ihre Gültigkeit geprüft.")
                                                 .arg(ou.ouVersionsNummerAufNetzwerkServer));
        cxLabelAktuellerPruefSchritt->setStyleSheet(QString());
        knoepfe(false, false, false);
        ou.ouDateiFortschrittsEvent = [this](int nummer, int anzahl, const QString &text) {
            if (anzahl <= 0)
                return;
            AdvSmoothProgressBarLokalePruefung->setRange(0, anzahl);
            AdvSmoothProgressBarLokalePruefung->setValue(nummer);
            cxLabelAktuellerPruefSchritt->setText(text);
            QCoreApplication::processEvents();
        };
        const bool gueltig = ou.PruefeUpdateAufServer();
        cxLabelAktuellerPruefSchritt->setText(gueltig ? QStringLiteral("Das Update wurde erfolgreich geprüft") : QStringLiteral("Das Update ist ungültig"));
        cxLabelAktuellerPruefSchritt->setStyleSheet(gueltig ? QStringLiteral("color: green; font-weight: bold;") : QStringLiteral("color: red; font-weight: bold;"));
        ou.ouDateiFortschrittsEvent = nullptr;
        // A copy that failed without the internet taking over leads nowhere: on, it would be installed.
        knoepfe(true, gueltig || ou.ouUpdateArt == uaInternet, false);
        break;
    }
    case SeiteWhatsNew: {
        if (ou.ouUpdateArt == uaInternet) {
            if (ou.umgebung().Installationsart == isaArbeitsplatz)
                MeldungHinweis(QStringLiteral("Es wurde ein Update gefunden.\n\nBitte vergewissern Sie sich, dass das Update bereits auf dem Server "
                                              "installiert wurde bevor Sie weitermachen."));
            HourglassCursor sanduhr;
            if (const int r = ou.ErmittleBenoetigteDateienAusAltenUpdates(); r != 0) {
                sanduhr.ende();
                FehlerZeigen(ou.ouFehlermeldung.isEmpty() ? TextNichtInstalliert.arg(r) : ou.ouFehlermeldung);
                return;
            }
        }
        if (ou.ouWhatsNew.isEmpty()) {
            SeiteZeigen(SeiteFehler);
            return;
        }
        textZeigen(cxRichEditWhatsNew, ou.ouWhatsNew);
        knoepfe(true, true, false);
        LinkNachUpdatesSuchen->setVisible(false);
        break;
    }
    case SeiteEula:
        knoepfe(true, cxRadioButtonAkzeptieren->isChecked(), false);
        cxRichEditEula->moveCursor(QTextCursor::Start);
        break;
    case SeiteDownload: {
        cxLabelDownloadCaption->setText(QStringLiteral("Version %1 wird jetzt heruntergeladen").arg(ou.ouINFVerwaltung.ifUpdateEintrag.NeueVersion));
        knoepfe(false, false, false);
        MeinDownload = std::make_unique<TDownloadDetails>();
        MeinDownload->ouDownloadgroesse = double(ou.ouINFVerwaltung.ifGesamtGroesse + ou.ouINFVerwaltung.ifGesamtGroesseGepackt);
        LinkNachUpdatesSuchen->setEnabled(false);
        LinkHilfe->setEnabled(false);
        Timer1Timer();
        Timer1->start();
        break;
    }
    case SeiteInstallation:
        knoepfe(false, false, false);
        ou.ouDateiFortschrittsEvent = [this](int n, int a, const QString &t) { InstallationsFortschritt(n, a, t); };
        break;
    case SeiteBeenden:
        ActionWeiter->setText(QStringLiteral("Ferolt Warenwirtschaft neustarten"));
        knoepfe(false, true, true);
        LinkNachUpdatesSuchen->setEnabled(true);
        LinkHilfe->setEnabled(true);
        break;
    case SeiteFehler:
        knoepfe(false, false, false);
        ActionWeiter->setVisible(false);
        ActionZurueck->setVisible(false);
        LinkNachUpdatesSuchen->setEnabled(true);
        LinkHilfe->setEnabled(true);
        // A link the deployment does not set is not shown.
        LinkDirektDownload->setVisible(!DownloadSeite.isEmpty());
        LinkDirektDownload->setText(QStringLiteral("<a href=\"%1\">Update direkt herunterladen</a>").arg(DownloadSeite.toHtmlEscaped()));
        LinkSupportEMail->setVisible(!SupportEMail.isEmpty());
        LinkSupportEMail->setText(QStringLiteral("<a href=\"mailto:%1\">E-Mail an den Support</a>").arg(SupportEMail.toHtmlEscaped()));
        break;
    case SeiteAbbruch:
        knoepfe(false, false, false);
        break;
    }
}

void TFO_OnlineupdateAnzeigen01::FehlerZeigen(const QString &text)
{
    MeldungFehler(text);
    SeiteZeigen(SeiteFehler);
}

void TFO_OnlineupdateAnzeigen01::Weiter()
{
    TOnlineupdate &ou = *MeinUpdate;
    switch (aktuelleSeite()) {
    case SeiteAufUpdatesPruefen: {
        HourglassCursor sanduhr;
        ou.ErmittleUpdateArt();
        sanduhr.ende();
        switch (ou.ouUpdateArt) {
        case uaInternet: SeiteZeigen(SeiteWhatsNew); break;
        case uaNetzwerk: SeiteZeigen(SeiteUpdatePruefen); break;
        case uaUpdateInfoFehlt:
            // A refusal of the engine (no permission, a signature that fails) is said as it is.
            if (!ou.ouFehlermeldung.isEmpty()) {
                FehlerZeigen(ou.ouFehlermeldung);
                break;
            }
            RzLabelStatus->setText(TextKeineInfo + KeineInfoHinweis(ou.umgebung()));
            RzPanel3->setVisible(false);
            // Nothing further to do on this page: Weiter must not look as if it did something.
            ActionWeiter->setEnabled(false);
            break;
        case uaKeinUpdate:
            RzLabelStatus->setText(TextAktuell);
            RzPanel3->setVisible(false);
            ActionWeiter->setEnabled(false);
            break;
        }
        break;
    }
    case SeiteUpdatePruefen: SeiteZeigen(SeiteWhatsNew); break;
    case SeiteWhatsNew:
        if (!ou.ouEula.isEmpty()) {
            textZeigen(cxRichEditEula, ou.ouEula);
            SeiteZeigen(SeiteEula);
        } else if (ou.ouUpdateArt == uaInternet) {
            Herunterladen();
        } else {
            SeiteZeigen(SeiteInstallation);
            Installieren();
        }
        break;
    case SeiteEula:
        if (ou.ouUpdateArt == uaInternet) {
            Herunterladen();
        } else if (ou.ouUpdateArt == uaNetzwerk) {
            SeiteZeigen(SeiteInstallation);
            Installieren();
        }
        break;
    case SeiteInstallation: Installieren(); break;
    case SeiteBeenden:
        FeroltForm::done(QDialog::Accepted);
        ou.StarteDasProgrammNeu();
        break;
    default: break;
    }
}

void TFO_OnlineupdateAnzeigen01::Herunterladen()
{
    TOnlineupdate &ou = *MeinUpdate;
    const qint64 gesamt = ou.ouINFVerwaltung.ifGesamtGroesse + ou.ouINFVerwaltung.ifGesamtGroesseGepackt;
    ou.ouDownloadFortschritt = [this, gesamt](qint64, qint64, qint64 alle, qint64) {
        if (MeinDownload)
            MeinDownload->ouBereitsHeruntergeladen = double(alle);
        const double teiler = gesamt > 1000000000 ? 1024.0 : 1.0;
        ProgressBarDownload->setRange(0, int(double(gesamt) / teiler));
        ProgressBarDownload->setValue(int(double(alle) / teiler));
    };
    SeiteZeigen(SeiteDownload);
    const bool geladen = ou.LadeDasUpdateHerunter();
    ou.ouDownloadFortschritt = nullptr;
    if (geladen) {
        Timer1Timer();
        SeiteZeigen(SeiteInstallation);
        Installieren();
        return;
    }
    // A cancel is no failure: it has its own page.
    if (ou.ouDownloadAbgebrochen) {
        SeiteZeigen(SeiteAbbruch);
        return;
    }
    if (!ou.ouFehlermeldung.isEmpty() && ou.ouFehlermeldung == QString::fromUtf8(MeldungPaketverwaltung)) {
        FehlerZeigen(ou.ouFehlermeldung);
        return;
    }
    // The engine's reason (the file that failed its check, names outside the folder) follows.
    FehlerZeigen(QStringLiteral("Es trat ein Problem beim Herunterladen des Updates auf.\n\n") + TextNichtInstalliert.arg(-1)
                 + (ou.ouFehlermeldung.isEmpty() ? QString() : QStringLiteral("\n\n") + ou.ouFehlermeldung));
}

void TFO_OnlineupdateAnzeigen01::Installieren()
{
    TOnlineupdate &ou = *MeinUpdate;
    AbsolvierteInstallationsSchritte = 0;
    GesamtFortschritt = 0;
    ProgressBarGesamt->setValue(0);
    cxLabelGesamtSchritt->setText(schritt("Sicherung bestehender Dateien", 1));
    int r = ou.FuehreDateiAktionAus(oudaSichern);
    if (r != 0) {
        ou.ouDateiFortschrittsEvent = nullptr;
        // Nothing was replaced yet; the restore removes what a cancelled step may have left.
        ou.FuehreDateiAktionAus(oudaWiederherstellen);
        if (r == 253 || r == 246)
            SeiteZeigen(SeiteAbbruch);
        else
            FehlerZeigen(QStringLiteral("Es trat ein Problem bei der Sicherung Ihrer Dateien auf.\n\n") + TextNichtInstalliert.arg(r)
                         + (ou.ouFehlermeldung.isEmpty() ? QString() : QStringLiteral("\n\n") + ou.ouFehlermeldung));
        return;
    }
    AbsolvierteInstallationsSchritte = 1;
    cxLabelGesamtSchritt->setText(schritt("Installation der neuen Dateien", 2));
    r = ou.FuehreDateiAktionAus(oudaKopieren);
    if (r != 0) {
        // The restore reports through the shared progress window.
        ou.ouDateiFortschrittsEvent = nullptr;
        if (r == 253 || r == 246) {
            ou.FuehreDateiAktionAus(oudaWiederherstellen);
            SeiteZeigen(SeiteAbbruch);
        } else {
            MeldungFehler(QStringLiteral("Es gab ein Problem beim Installieren des Updates.\n\n") + TextNichtInstalliert.arg(r));
            ou.FuehreDateiAktionAus(oudaWiederherstellen);
            SeiteZeigen(SeiteFehler);
        }
        return;
    }
    cxLabelGesamtSchritt->setText(schritt("Nicht benötigte Dateien löschen", 3));
    AbsolvierteInstallationsSchritte = 2;
    ou.NichtMehrBenoetigteDateienLoeschen();
    ou.ouDateiFortschrittsEvent = nullptr;
    // The installation's own uninstall entry names the version now installed.
    ou.AktualisiereDieUninstallinformationen();
    SeiteZeigen(SeiteBeenden);
}

void TFO_OnlineupdateAnzeigen01::InstallationsFortschritt(int DateiNummer, int GesamtAnzahl, const QString &Bezeichnung)
{
    if (GesamtAnzahl <= 0)
        return;
    ProgressBarAktuell->setRange(0, GesamtAnzahl);
    ProgressBarAktuell->setValue(DateiNummer);
    cxLabelAktuellerSchritt->setText(Bezeichnung);
    const double anteil = DateiNummer / (GesamtAnzahl / 100.0) * 0.33;
    GesamtFortschritt = AbsolvierteInstallationsSchritte == 0 ? anteil : AbsolvierteInstallationsSchritte == 1 ? anteil + 33 : 82.5;
    ProgressBarGesamt->setValue(int(std::lround(GesamtFortschritt * 10)));
    repaint();
    QCoreApplication::processEvents();
}

void TFO_OnlineupdateAnzeigen01::Timer1Timer()
{
    if (!MeinDownload)
        return;
    TOnlineupdate &ou = *MeinUpdate;
    MeinDownload->ouDownloadgroesse = double(ou.ouINFVerwaltung.ifGesamtGroesse + ou.ouINFVerwaltung.ifGesamtGroesseGepackt);
    LabelAnzahlDateien->setText(QString::number(ou.ouINFVerwaltung.ifListeMitDateiEintraegen.size()));
    LabelBereitsHeruntergeladen->setText(mb(MeinDownload->ouBereitsHeruntergeladen));
    LabelGesamtgroesse->setText(mb(MeinDownload->ouDownloadgroesse));
    LabelGeschwindigkeit->setText(ferolt::format::formatPrintf(QStringLiteral("%.2f"), MeinDownload->ouGeschwindigkeitAktuell) + QStringLiteral(" KB/s"));
    LabelZeitVerstrichen->setText(MeinDownload->ZeigeZeitVerstrichen());
    LabelZeitVerbleibend->setText(MeinDownload->ZeigeZeitVerbleibend());
    if (MeinDownload->ouDownloadgroesse <= MeinDownload->ouBereitsHeruntergeladen)
        Timer1->stop();
}

void TFO_OnlineupdateAnzeigen01::Zurueck()
{
    const int seite = aktuelleSeite();
    if (seite == SeiteWhatsNew) {
        if (MeinUpdate->ouUpdateArt == uaNetzwerk)
            SeiteZeigen(SeiteUpdatePruefen);
        else if (MeinUpdate->ouUpdateArt == uaInternet)
            SeiteZeigen(SeiteAufUpdatesPruefen);
    } else if (seite > 0) {
        SeiteZeigen(seite - 1);
    }
}

void TFO_OnlineupdateAnzeigen01::Abbrechen()
{
    switch (aktuelleSeite()) {
    case SeiteDownload:
        MeinUpdate->ouDateiVorgangAbbrechen = true;
        Timer1->stop();
        break;
    case SeiteInstallation: MeinUpdate->ouDateiVorgangAbbrechen = true; break;
    case SeiteBeenden: break;
    default: done(editors::ResultAbort); break;
    }
}

void TFO_OnlineupdateAnzeigen01::Schliessen()
{
    if (aktuelleSeite() == SeiteBeenden)
        FeroltForm::done(QDialog::Accepted);
    QCoreApplication::processEvents();
}

void TFO_OnlineupdateAnzeigen01::done(int result)
{
    // Closed without success after an internet download: the download goes. Once the update is
    // installed it stays: on a workstation it is the copy the others install from.
    if (result != QDialog::Accepted && MeinUpdate->ouUpdateArt == uaInternet && aktuelleSeite() != SeiteBeenden)
        MeinUpdate->LoescheDasAlteUpdateAufDemServer();
    FeroltForm::done(result);
}

namespace {
int anzeigen(bool autocheck)
{
    HourglassCursor sanduhr;
    TFO_OnlineupdateAnzeigen01 fenster;
    sanduhr.ende();
    fenster.Autocheck = autocheck;
    return fenster.exec() == QDialog::Accepted ? 1 : 2;
}
} // namespace

int OnlineupdateAnzeigen()
{
    return anzeigen(false);
}

int OnlineupdateAutomatischAnzeigen(bool Autocheck)
{
    return anzeigen(Autocheck);
}

} // namespace ferolt::onlineupdate
