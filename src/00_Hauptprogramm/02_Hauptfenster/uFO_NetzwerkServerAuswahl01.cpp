/*
 * Lets the user pick a computer by name and returns that name together with its IP address.
 * NetzwerkComputerErmitteln gathers the names from a replaceable source or, without one, from the
 * network resources and the hosts file. The window opens with a waiting text and fills its tree on
 * the first show event, FormShow running before FormActivate because the text must stand before
 * the slow search starts. The address is looked up only when the choice is confirmed, and
 * NetzwerkServerAuswahlAnzeigen passes both values on after an accepted dialog.
 */
#include "uFO_NetzwerkServerAuswahl01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "platform/ui/TextLabel.h"

#include <QAction>
#include <QFile>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHostAddress>
#include <QLabel>
#include <QRegularExpression>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

NetzwerkAnsichtQuelle &quelleNetzwerkServerAuswahl()
{
    static NetzwerkAnsichtQuelle q;
    return q;
}

// Collects the host names behind each IPv4 address, leaving out loopback entries. A line holding
// an address and "kasse Kasse kasse.local" gives kasse and kasse.local: duplicates are found
// regardless of case and the first spelling wins. A file that cannot be opened gives an empty
// list.
QStringList hostsDateiNamen()
{
    QStringList namen;
    QFile hosts(QStringLiteral("/etc/hosts"));
    if (!hosts.open(QIODevice::ReadOnly))
        return namen;
    for (const QByteArray &roh : hosts.readAll().split('\n')) {
        QString zeile = QString::fromUtf8(roh);
        // Everything from the first "#" on is a remark and must go before the line is split, or
        // its words would pass for host names.
        zeile = zeile.section(QLatin1Char('#'), 0, 0).trimmed();
        const QStringList teile = zeile.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts);
        QHostAddress adresse;
        // Blank lines, pure remarks and addresses without a name have fewer than two parts. The
        // address is parsed before its protocol and loopback state are asked for.
        if (teile.size() < 2 || !adresse.setAddress(teile.first()) || adresse.protocol() != QAbstractSocket::IPv4Protocol
            || adresse.isLoopback())
            continue;
        for (int i = 1; i < teile.size(); ++i)
            if (!namen.contains(teile[i], Qt::CaseInsensitive))
                namen << teile[i];
    }
    return namen;
}

// Turns "\\KASSE" into "KASSE", so that names from the network can be compared with those from the
// hosts file.
QString ohneDoppelBackslash(QString name)
{
    return name.remove(QStringLiteral("\\\\"));
}

} // namespace

void setNetzwerkAnsichtQuelle(NetzwerkAnsichtQuelle q)
{
    quelleNetzwerkServerAuswahl() = std::move(q);
}

QStringList NetzwerkComputerErmitteln()
{
    if (quelleNetzwerkServerAuswahl())
        return quelleNetzwerkServerAuswahl()();
    QList<QPair<QString, int>> ressourcen;
    // The result of the call is not evaluated. Whatever it put into the list is used, and the
    // hosts file is read in either case.
    NetzwerkRessourcenAuflisten(1, 2, ressourcen);
    QStringList namen;
    for (const auto &r : ressourcen)
        namen << ohneDoppelBackslash(r.first);
    // A computer known to both sources, such as KASSE and kasse, appears once, in the spelling of
    // the network.
    for (const QString &n : hostsDateiNamen())
        if (!namen.contains(n, Qt::CaseInsensitive))
            namen << n;
    return namen;
}

TFO_NetzwerkServerAuswahl01::TFO_NetzwerkServerAuswahl01(TFO_NetzwerkServerAuswahlDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowContextHelpButtonHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_NetzwerkServerAuswahl01"));
    setWindowTitle(QStringLiteral("Netzwerkserver"));

    auto *auswahl = new QGroupBox(QStringLiteral("Auswahl eines Netzwerkserver"), this);
    LabelInformation = new QLabel(ferolt::ui::shownLineBreaks(QStringLiteral(
        "An dieser Stelle können Sie einen Netzwerkserver auswählen.\r\rWählen Sie dazu einfach in der unten "
        "aufgeführten Auswahl den Netzwerkserver aus, auf welchem sich die Datenbank befindet, mit der Sie mit diesem "
        "Mandanten arbeiten möchten.\rAnschließend klicken Sie auf \"Übernehmen\".")), auswahl);
    LabelInformation->setWordWrap(true);
    (new QVBoxLayout(auswahl))->addWidget(LabelInformation);

    auto *verbindungen = new QGroupBox(QStringLiteral("Auswahl an erkannten Netzwerkverbindungen"), this);
    VirtualExplorerTreeviewNetzwerk = new QTreeWidget(verbindungen);
    VirtualExplorerTreeviewNetzwerk->setHeaderHidden(true);
    VirtualExplorerTreeviewNetzwerk->setRootIsDecorated(false);
    // Tree and action start out unusable; FormActivate releases them once at least one computer
    // has been found.
    VirtualExplorerTreeviewNetzwerk->hide();
    VirtualExplorerTreeviewNetzwerk->setEnabled(false);
    cxLabelHinweisLaden = new QLabel(verbindungen);
    auto *v = new QVBoxLayout(verbindungen);
    v->addWidget(VirtualExplorerTreeviewNetzwerk);
    v->addWidget(cxLabelHinweisLaden);

    ActionUebernehmen = new QAction(QStringLiteral("Übernehmen"), this);
    ActionUebernehmen->setShortcut(QKeySequence(Qt::Key_F10));
    ActionUebernehmen->setEnabled(false);
    ActionSchliessen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionSchliessen->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(ActionUebernehmen);
    addAction(ActionSchliessen);
    connect(ActionUebernehmen, &QAction::triggered, this, &TFO_NetzwerkServerAuswahl01::ActionUebernehmenExecute);
    connect(ActionSchliessen, &QAction::triggered, this, &QDialog::reject);
    ButtonUebernehmen = new TAdvGlassButtonFerolt(ActionUebernehmen->text(), this);
    ButtonAbbrechen = new TAdvGlassButtonFerolt(ActionSchliessen->text(), this);
    // The action was disabled before the connection below existed, so its change never reached the
    // button, which has to be set by hand.
    ButtonUebernehmen->setEnabled(false);
    connect(ActionUebernehmen, &QAction::changed, this, [this] { ButtonUebernehmen->setEnabled(ActionUebernehmen->isEnabled()); });
    connect(ButtonUebernehmen, &QAbstractButton::clicked, ActionUebernehmen, &QAction::trigger);
    connect(ButtonAbbrechen, &QAbstractButton::clicked, ActionSchliessen, &QAction::trigger);

    connect(VirtualExplorerTreeviewNetzwerk, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) {
                // A tree without a current item signals null. The name chosen last is kept in that
                // case.
                if (item)
                    AusgewaehlterServer = item->text(0);
            });
    connect(VirtualExplorerTreeviewNetzwerk, &QTreeWidget::itemDoubleClicked, this,
            [this] { ActionUebernehmen->trigger(); });

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonUebernehmen);
    knoepfe->addWidget(ButtonAbbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(auswahl);
    layout->addWidget(verbindungen, 1);
    layout->addLayout(knoepfe);
    resize(460, 480);
}

void TFO_NetzwerkServerAuswahl01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // The search for computers takes place in FormActivate, so this flag also keeps it from being
    // repeated when the window is shown again.
    if (!m_gezeigt) {
        m_gezeigt = true;
        FormShow();
        FormActivate();
    }
}

void TFO_NetzwerkServerAuswahl01::FormShow()
{
    if (TGlobal *g = Global())
        g->LayoutSetzen(this, false);
    cxLabelHinweisLaden->setText(ferolt::ui::shownLineBreaks(QStringLiteral("Daten werden geladen.\n\rBitte haben Sie einen Moment Geduld...")));
    // An empty text from the caller leaves the standard explanation of the constructor in place.
    if (!m_dm.InformationsText.isEmpty())
        LabelInformation->setText(ferolt::ui::shownLineBreaks(m_dm.InformationsText));
}

void TFO_NetzwerkServerAuswahl01::FormActivate()
{
    // Paints directly instead of waiting for the event loop, which stands still while the search
    // below runs in the same thread.
    repaint();
    bool gefuellt = false;
    try {
        // Updates are switched off while filling. Both the normal path and the catch block must
        // switch them on again, or the tree would stay unpainted.
        VirtualExplorerTreeviewNetzwerk->setUpdatesEnabled(false);
        VirtualExplorerTreeviewNetzwerk->clear();
        for (const QString &name : NetzwerkComputerErmitteln()) {
            // A null pointer lets every computer through, whereas a list that is present but empty
            // lets none through.
            if (m_dm.ComputerNamen && !m_dm.ComputerNamen->contains(name, Qt::CaseInsensitive))
                continue;
            new QTreeWidgetItem(VirtualExplorerTreeviewNetzwerk, {name});
        }
        VirtualExplorerTreeviewNetzwerk->setUpdatesEnabled(true);
        gefuellt = VirtualExplorerTreeviewNetzwerk->topLevelItemCount() > 0;
    } catch (const std::exception &) {
        // An error during the search counts as nothing found, even if some names are already in
        // the tree, which then stays hidden.
        VirtualExplorerTreeviewNetzwerk->setUpdatesEnabled(true);
        gefuellt = false;
    }
    if (gefuellt) {
        cxLabelHinweisLaden->hide();
        // Enabling and showing come before setFocus, because a disabled or hidden widget cannot
        // take the focus.
        VirtualExplorerTreeviewNetzwerk->setEnabled(true);
        VirtualExplorerTreeviewNetzwerk->show();
        ActionUebernehmen->setEnabled(true);
        QTreeWidgetItem *erster = VirtualExplorerTreeviewNetzwerk->topLevelItem(0);
        // The first computer is chosen in advance, so confirming works without a click in the
        // tree.
        AusgewaehlterServer = erster->text(0);
        VirtualExplorerTreeviewNetzwerk->setCurrentItem(erster);
        VirtualExplorerTreeviewNetzwerk->setFocus();
    } else {
        cxLabelHinweisLaden->setText(QStringLiteral("Keine Netzwerkverbindungen gefunden."));
        ActionUebernehmen->setEnabled(false);
    }
}

void TFO_NetzwerkServerAuswahl01::ActionUebernehmenExecute()
{
    QString adresse;
    // Address and name are written together and only after the lookup succeeded. If it fails, the
    // data object is unchanged and the dialog stays open for another choice.
    if (!AusgewaehlterServer.isEmpty() && IPAdresseErmitteln(AusgewaehlterServer, adresse)) {
        m_dm.IPAdresse = adresse;
        m_dm.ComputerName = AusgewaehlterServer;
        accept();
        return;
    }
    MeldungFehler(QStringLiteral("Fehler beim zuordnen der IP-Adresse.\n\rBitte wenden Sie sich an Ihren "
                                 "Systemadministrator oder kontaktieren Sie den Support"));
}

int NetzwerkServerAuswahlAnzeigen(QString &IPAdresse, QString &ComputerName, const QString &InformationsText,
                                  const QStringList *ComputerNamen, QWidget *parent)
{
    TFO_NetzwerkServerAuswahlDM dm;
    std::unique_ptr<TFO_NetzwerkServerAuswahl01> form;
    {
        HourglassCursor sanduhr;
        // Only the pointer is stored, so the caller's list has to live until exec returns; it is
        // read when the window is first shown.
        dm.ComputerNamen = ComputerNamen;
        dm.InformationsText = InformationsText;
        dm.ComputerName = ComputerName;
        form = std::make_unique<TFO_NetzwerkServerAuswahl01>(dm, parent);
    }
    if (form->exec() != QDialog::Accepted)
        return 2;
    IPAdresse = dm.IPAdresse;
    ComputerName = dm.ComputerName;
    return 1;
}
