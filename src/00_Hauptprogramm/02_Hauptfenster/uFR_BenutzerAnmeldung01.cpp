#include "uFR_BenutzerAnmeldung01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "uUN_Benutzer.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AsciiCase.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/DatabaseAccounts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_INIundRegistry.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "platform/db/FbConnection.h"
#include "platform/ui/PickList.h"
#include "platform/ui/PickListWidgets.h"

#include <QAction>
#include <QApplication>
#include <QFileInfo>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <memory>

namespace {

std::unique_ptr<TFR_BenutzerAnmeldungDM> datenmodul;
QPointer<TFR_BenutzerAnmeldung01> frame;

TDatenbanken &datenbanken() { return *Global()->glDatenbanken; }

QString iniDatei() { return Global()->glPfade->iniDateiName(); }

// The INI folder of the installation (where the last logon is written).
QString iniOrdner() { return Global()->glPfade->pfINIDatei; }

} // namespace

void AnmeldungDatenmodulBereitstellen()
{
    if (!datenmodul)
        datenmodul = std::make_unique<TFR_BenutzerAnmeldungDM>();
}

TFR_BenutzerAnmeldungDM *AnmeldungDatenmodul() { return datenmodul.get(); }
TFR_BenutzerAnmeldung01 *BenutzerAnmeldungFrame() { return frame; }

TFR_BenutzerAnmeldung01::TFR_BenutzerAnmeldung01(QWidget *AOwner) : QWidget(AOwner)
{
    setObjectName(QStringLiteral("FR_BenutzerAnmeldung01"));
    auto *aussen = new QGridLayout(this);
    auto *Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    aussen->addWidget(Panel1, 1, 1);
    aussen->setRowStretch(0, 1);
    aussen->setRowStretch(2, 1);
    aussen->setColumnStretch(0, 1);
    aussen->setColumnStretch(2, 1);

    auto *g = new QGridLayout(Panel1);
    g->addWidget(new QLabel(QStringLiteral("Mandant:"), Panel1), 0, 0);
    cxImageComboBoxMandanten = new ferolt::ui::ImageComboBox(Panel1);
    cxImageComboBoxMandanten->setObjectName(QStringLiteral("cxImageComboBoxMandanten"));
    // Companies are made while the area exists: the box keeps growing to the longest name.
    cxImageComboBoxMandanten->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    g->addWidget(cxImageComboBoxMandanten, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Benutzername:"), Panel1), 1, 0);
    cxPopupEditBenutzerName = new QLineEdit(Panel1);
    cxPopupEditBenutzerName->setObjectName(QStringLiteral("cxPopupEditBenutzerName"));
    g->addWidget(cxPopupEditBenutzerName, 1, 1);
    AdvSmoothListBoxBenutzerListe = new QListWidget(this);
    AdvSmoothListBoxBenutzerListe->setObjectName(QStringLiteral("AdvSmoothListBoxBenutzerListe"));
    AdvSmoothListBoxBenutzerListe->setWindowFlags(Qt::Popup);
    AdvSmoothListBoxBenutzerListe->hide();
    g->addWidget(new QLabel(QStringLiteral("Kennwort:"), Panel1), 2, 0);
    cxTextEditKennwort = new QLineEdit(Panel1);
    cxTextEditKennwort->setObjectName(QStringLiteral("cxTextEditKennwort"));
    cxTextEditKennwort->setEchoMode(QLineEdit::Password);
    g->addWidget(cxTextEditKennwort, 2, 1);
    cxLabelStandardKennwort = new QLabel(Panel1);
    cxLabelStandardKennwort->setObjectName(QStringLiteral("cxLabelStandardKennwort"));
    cxLabelStandardKennwort->setText(QStringLiteral("(Das Standardkennwort bei Auslieferung lautet: ") +
                                     DatabaseAccounts::fromIni(iniDatei()).initialAdministratorPassword + QLatin1Char(')'));
    cxLabelStandardKennwort->hide();
    g->addWidget(cxLabelStandardKennwort, 3, 1);
    AdvGlassButtonFerolt2 = new QPushButton(QStringLiteral("Anmelden"), Panel1);
    AdvGlassButtonFerolt2->setObjectName(QStringLiteral("AdvGlassButtonFerolt2"));
    g->addWidget(AdvGlassButtonFerolt2, 4, 1);
    setTabOrder(cxImageComboBoxMandanten, cxPopupEditBenutzerName);
    setTabOrder(cxPopupEditBenutzerName, cxTextEditKennwort);
    setTabOrder(cxTextEditKennwort, AdvGlassButtonFerolt2);

    ActionAnmelden = new QAction(QStringLiteral("Anmelden"), this);
    ActionAnmelden->setObjectName(QStringLiteral("ActionAnmelden"));
    ActionAnmelden->setShortcutContext(Qt::WindowShortcut);
    addAction(ActionAnmelden);
    connect(ActionAnmelden, &QAction::triggered, this, &TFR_BenutzerAnmeldung01::Anmelden);
    connect(AdvGlassButtonFerolt2, &QPushButton::clicked, ActionAnmelden, &QAction::trigger);
    connect(cxImageComboBoxMandanten, &QComboBox::currentIndexChanged, this, [this] {
        if (m_wechselAktiv)
            cxImageComboBoxMandantenPropertiesChange();
    });
    connect(cxPopupEditBenutzerName, &QLineEdit::editingFinished, this, &TFR_BenutzerAnmeldung01::cxPopupEditBenutzerNameExit);
    connect(AdvSmoothListBoxBenutzerListe, &QListWidget::itemClicked, this,
            &TFR_BenutzerAnmeldung01::AdvSmoothListBoxBenutzerListeItemClick);
    cxPopupEditBenutzerName->installEventFilter(this);
    cxTextEditKennwort->installEventFilter(this);

    BenutzerListeFuellen();
    QString name;
    int nummer = -1;
    LetzteAnmeldungLesen(name, nummer);
    MandantenFuellen();
    if (datenbanken().dbNummerAktiveDatenbank == -1) {
        nummer = MandantAnbieten(nummer);
        if (!datenmodul->KeineAnmeldungBeiCreate && datenbanken().Anmelden(nummer)) {
            BenutzerListeFuellen();
            if (!name.isEmpty()) {
                cxPopupEditBenutzerName->setText(name);
                StandardKennwortHinweis(equalsIgnoringAsciiCase(name, QStringLiteral("ADMINISTRATOR")));
            }
        }
    } else {
        MandantSetzenOhneWechsel(datenbanken().dbNummerAktiveDatenbank);
        if (!name.isEmpty()) {
            cxPopupEditBenutzerName->setText(name);
            StandardKennwortHinweis(equalsIgnoringAsciiCase(name, QStringLiteral("ADMINISTRATOR")));
        }
    }
    ActionAnmelden->setShortcut(QKeySequence(Qt::Key_F10));
}

void TFR_BenutzerAnmeldung01::StandardKennwortHinweis(bool zeigen)
{
    cxLabelStandardKennwort->setVisible(zeigen);
}

void TFR_BenutzerAnmeldung01::LetzteAnmeldungLesen(QString &Name, int &Nummer) const
{
    Name.clear();
    Nummer = -1;
    if (QFileInfo::exists(iniDatei())) {
        Name = IniWertLesen(iniDatei(), QStringLiteral("LastLogonSettings"), QStringLiteral("Username")).trimmed();
        Nummer = IniGanzzahlLesen(iniDatei(), QStringLiteral("LastLogonSettings"), QStringLiteral("DatabaseNo"), -1);
    }
    if (Nummer == -1)
        Nummer = 0;
}

void TFR_BenutzerAnmeldung01::BenutzerListeFuellen()
{
    AdvSmoothListBoxBenutzerListe->clear();
    TBenutzerListe *liste = Global()->glBenutzerListe.get();
    if (!liste)
        return;
    for (const auto &b : liste->blBenutzerListe) {
        if (b->bnID == BenutzerIDSystem || b->bnID == BenutzerIDSuperuser)
            continue;
        if (b->bnVersteckt && b->bnID != BenutzerIDAdministrator)
            continue;
        QString text = b->bnNachName;
        if (!b->bnVorname.trimmed().isEmpty())
            text += QStringLiteral(", ") + b->bnVorname;
        auto *item = new QListWidgetItem(text, AdvSmoothListBoxBenutzerListe);
        item->setData(Qt::UserRole, b->bnID);
        item->setToolTip(QStringLiteral("(") + b->bnGruppenName + QLatin1Char(')'));
    }
    AdvSmoothListBoxBenutzerListe->sortItems();
}

void TFR_BenutzerAnmeldung01::MandantenFuellen()
{
    ferolt::ui::PickItemList items;
    datenbanken().ComboboxFuellenMandantenAuswahl(items);
    m_wechselAktiv = false;
    cxImageComboBoxMandanten->setItems(items);
    m_wechselAktiv = true;
}

void TFR_BenutzerAnmeldung01::MandantSetzenOhneWechsel(int nummer)
{
    m_wechselAktiv = false;
    cxImageComboBoxMandanten->setValue(nummer);
    m_wechselAktiv = true;
}

int TFR_BenutzerAnmeldung01::MandantAnbieten(int nummer)
{
    // A company gone from the INI (the slot of the last logon removed) left the box empty and the
    // logon doing nothing: the first listed company is offered instead.
    m_wechselAktiv = false;
    if (!cxImageComboBoxMandanten->setValue(nummer) && cxImageComboBoxMandanten->count() > 0) {
        cxImageComboBoxMandanten->setCurrentIndex(0);
        nummer = cxImageComboBoxMandanten->value().toInt();
    }
    m_wechselAktiv = true;
    return nummer;
}

void TFR_BenutzerAnmeldung01::FrameAktivieren(bool)
{
    BenutzerListeFuellen();
    MandantenFuellen();
    if (datenbanken().dbNummerAktiveDatenbank == -1) {
        const int nummer = MandantAnbieten(0);
        if (!datenmodul->KeineAnmeldungBeiCreate && datenbanken().Anmelden(nummer))
            BenutzerListeFuellen();
    } else {
        MandantSetzenOhneWechsel(datenbanken().dbNummerAktiveDatenbank);
    }
    ActionAnmelden->setShortcut(QKeySequence(Qt::Key_F10));
    if (TBenutzer *b = Global()->glBenutzer.get(); b && !b->bnAnmeldeName.trimmed().isEmpty())
        cxPopupEditBenutzerName->setText(b->bnAnmeldeName);
    // The hint as for the name now shown (a second logon as Administrator names it again).
    StandardKennwortHinweis(equalsIgnoringAsciiCase(cxPopupEditBenutzerName->text().trimmed(), QStringLiteral("ADMINISTRATOR")));
}

void TFR_BenutzerAnmeldung01::FrameAktualisieren(int, int)
{
    BenutzerListeFuellen();
    MandantenFuellen();
    MandantSetzenOhneWechsel(datenbanken().dbNummerAktiveDatenbank);
}

void TFR_BenutzerAnmeldung01::Anmelden()
{
    const QString name = cxPopupEditBenutzerName->text().trimmed();
    const QString kennwort = cxTextEditKennwort->text();
    // No company open (its connection failed when the pane came up): try the chosen one again.
    // When it still fails, its connection message said why; no second, unknown-error one.
    if (datenbanken().dbNummerAktiveDatenbank == -1) {
        bool ok = false;
        const int nummer = cxImageComboBoxMandanten->value().toInt(&ok);
        HourglassCursor warten;
        if (!ok)
            return;
        if (!datenbanken().Anmelden(nummer)) {
            // A company whose file is gone fails without a connection message.
            if (!datenbanken().KannDatenBankAktiviertWerden(nummer))
                MandantNichtErreichtMelden(nummer);
            return;
        }
        BenutzerListeFuellen();
    } else if (db::FbConnection *c = datenbanken().dbAktiveDatenbank->dbIB_Connection; c && !c->isAlive()) {
        // The company's server went away meanwhile (restarted, the network down): attached anew, so
        // the logon works again once the server is back; while it is not, the connection message.
        HourglassCursor warten;
        if (!datenbanken().Anmelden(datenbanken().dbNummerAktiveDatenbank))
            return;
        BenutzerListeFuellen();
    }
    std::uint8_t r = baKeinBenutzer;
    if (TBenutzerListe *liste = Global()->glBenutzerListe.get(); liste && Global()->glBenutzer) {
        // The users read afresh: a password changed since (at a first logon, in "Kennwort ändern")
        // counts, the one it replaced no longer does. A list that cannot be read lets nobody in.
        try {
            liste->BenutzerListeAktualisieren(nullptr);
        } catch (const std::exception &) {
        }
        r = liste->BenutzerAnmelden(name, kennwort, *Global()->glBenutzer, iniOrdner(),
                                    datenbanken().dbNummerAktiveDatenbank);
    }
    if (r == baAngemeldet) {
        datenmodul->UpdateDerDatenbankBeimMandantenWechselErfolgreich = false;
        if (datenmodul->AnmeldungDurchfuehren)
            datenmodul->AnmeldungDurchfuehren();
        // The callback may have closed the whole window.
        if (!datenmodul || !frame)
            return;
        if (datenmodul->UpdateDerDatenbankBeimMandantenWechselErfolgreich) {
            ActionAnmelden->setShortcut(QKeySequence());
            cxPopupEditBenutzerName->clear();
            cxTextEditKennwort->clear();
            setParent(nullptr);
            setEnabled(false);
            hide();
        }
        return;
    }
    MeldungFehlerMitTitel(BenutzerAnmeldenMeldung(r), QStringLiteral("Anmeldung fehlgeschlagen..."));
    switch (r) {
    case baUnbekannterName:
    case baNameUndKennwortFehlen:
    case baNameFehlt:
        cxPopupEditBenutzerName->setFocus();
        break;
    case baFalschesKennwort:
        cxTextEditKennwort->setFocus();
        cxTextEditKennwort->selectAll();
        break;
    case baKennwortFehlt:
        cxTextEditKennwort->setFocus();
        break;
    default:
        break;
    }
}

void TFR_BenutzerAnmeldung01::FokusSetzen()
{
    if (cxPopupEditBenutzerName->text().trimmed().isEmpty())
        cxPopupEditBenutzerName->setFocus();
    else
        cxTextEditKennwort->setFocus();
}

int TFR_BenutzerAnmeldung01::BenutzerIndexErmitteln() const
{
    TBenutzerListe *liste = Global()->glBenutzerListe.get();
    if (!liste)
        return -1;
    const int id = liste->HoleIDVonAnmeldeName(cxPopupEditBenutzerName->text().trimmed());
    for (int i = 0; i < AdvSmoothListBoxBenutzerListe->count(); ++i)
        if (AdvSmoothListBoxBenutzerListe->item(i)->data(Qt::UserRole).toInt() == id)
            return i;
    return -1;
}

void TFR_BenutzerAnmeldung01::cxImageComboBoxMandantenPropertiesChange()
{
    const QVariant wert = cxImageComboBoxMandanten->value();
    bool ok = false;
    const int nummer = wert.toInt(&ok);
    if (!wert.isValid() || !ok || nummer == datenbanken().dbNummerAktiveDatenbank)
        return;
    HourglassCursor warten;
    if (datenbanken().Wechseln(nummer)) {
        MandantSetzenOhneWechsel(datenbanken().dbNummerAktiveDatenbank);
        BenutzerListeFuellen();
        cxTextEditKennwort->clear();
        cxPopupEditBenutzerName->clear();
    }
    // Back on the previous company: without a word the user would log on to that one.
    if (datenbanken().dbNummerAktiveDatenbank != nummer)
        MandantNichtErreichtMelden(nummer);
    emit MandantGewechselt();
}

void MandantNichtErreichtMelden(int nummer)
{
    const TDatenbank *e = Global()->glDatenbanken->dbHoleDatenbank(nummer);
    MeldungHinweis(QStringLiteral("Die Anmeldung zum Mandanten %1 konnte nicht hergestellt werden.")
                       .arg(e ? e->dbDatenbankName : QString()));
}

void TFR_BenutzerAnmeldung01::cxPopupEditBenutzerNameExit()
{
    const int i = BenutzerIndexErmitteln();
    if (i >= 0)
        StandardKennwortHinweis(AdvSmoothListBoxBenutzerListe->item(i)->data(Qt::UserRole).toInt() == BenutzerIDAdministrator);
}

void TFR_BenutzerAnmeldung01::cxPopupEditBenutzerNamePropertiesPopup()
{
    const int i = BenutzerIndexErmitteln();
    AdvSmoothListBoxBenutzerListe->setCurrentRow(i);
    AdvSmoothListBoxBenutzerListe->move(cxPopupEditBenutzerName->mapToGlobal(QPoint(0, cxPopupEditBenutzerName->height())));
    AdvSmoothListBoxBenutzerListe->resize(cxPopupEditBenutzerName->width(), 200);
    AdvSmoothListBoxBenutzerListe->show();
    AdvSmoothListBoxBenutzerListe->setFocus();
}

void TFR_BenutzerAnmeldung01::AdvSmoothListBoxBenutzerListeItemClick(QListWidgetItem *item)
{
    if (!item)
        return;
    const int id = item->data(Qt::UserRole).toInt();
    if (TBenutzerListe *liste = Global()->glBenutzerListe.get())
        cxPopupEditBenutzerName->setText(liste->HoleAnmeldeNamenVonID(id));
    AdvSmoothListBoxBenutzerListe->hide();
    StandardKennwortHinweis(id == BenutzerIDAdministrator);
    cxTextEditKennwort->setFocus();
}

bool TFR_BenutzerAnmeldung01::beideFelderGefuellt() const
{
    return !cxPopupEditBenutzerName->text().trimmed().isEmpty() && !cxTextEditKennwort->text().trimmed().isEmpty();
}

bool TFR_BenutzerAnmeldung01::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            if (beideFelderGefuellt())
                Anmelden();
            return true;
        }
        if (watched == cxPopupEditBenutzerName && key == Qt::Key_Down) {
            cxPopupEditBenutzerNamePropertiesPopup();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void AnmeldungsDiensteEinrichten()
{
    TGlobal &g = *Global();
    if (!g.glBenutzer)
        g.glBenutzer = asService(new TBenutzer);
    if (!g.glBenutzerListe)
        g.glBenutzerListe = asService(new TBenutzerListe);
    currentuser::setSource([] {
        TGlobal *gl = Global();
        return gl && gl->glBenutzer ? int(gl->glBenutzer->bnID) : BenutzerIDSuperuser;
    });
    TDatenbanken &d = *g.glDatenbanken;
    const TPfade &pfade = *g.glPfade;
    if (d.dbINIOrdner.isEmpty())
        d.dbINIOrdner = pfade.pfINIDatei;
    if (d.dbDatenbankOrdner.isEmpty())
        d.dbDatenbankOrdner = pfade.pfBenutzerDaten + QStringLiteral("Database/");
    d.dbZugang = DatabaseAccounts::fromIni(pfade.iniDateiName());
    d.BenutzerListeNeuLaden = [](db::FbTransaction *t) {
        if (TGlobal *gl = Global(); gl && gl->glBenutzerListe)
            gl->glBenutzerListe->BenutzerListeAktualisieren(t);
    };
    d.VerbindungsfehlerAnzeigen = [](const QString &meldung, const QString &detail) {
        MeldungAnwendungsfehlerMitDetails(meldung, detail);
    };
}

void BenutzerAnmeldungAnzeigen(QWidget *panel, std::function<void()> Anmeldung, bool KeineAnmeldungBeiCreate)
{
    AnmeldungDatenmodulBereitstellen();
    datenmodul->AnmeldungDurchfuehren = std::move(Anmeldung);
    datenmodul->KeineAnmeldungBeiCreate = KeineAnmeldungBeiCreate;
    if (frame) {
        frame->setParent(panel);
        if (panel->layout())
            panel->layout()->addWidget(frame);
        frame->setEnabled(true);
        frame->show();
        frame->FrameAktivieren(true);
    } else {
        frame = new TFR_BenutzerAnmeldung01(panel);
        if (TGlobal *g = Global())
            g->LayoutSetzen(frame, false);
        if (panel->layout())
            panel->layout()->addWidget(frame);
        frame->show();
    }
    frame->FokusSetzen();
}

void BenutzerAnmeldungFrameFreigeben()
{
    delete frame.data();
    frame = nullptr;
}

void BenutzerAnmeldungSchliessen()
{
    BenutzerAnmeldungFrameFreigeben();
    datenmodul.reset();
}
