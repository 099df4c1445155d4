/*
 * Lets the user pick a folder and hands its path back with a closing slash. LaufwerkeErmitteln
 * supplies the drives and the dialog's constructor puts every one of them into the tree; a drive
 * that is not a network drive is taken out only once it gets the focus. Subfolders are read when
 * their node is first expanded. The path of the focused node goes into the read-only line,
 * ActionUebernehmenExecute moves it from there into the data object, and
 * NetzwerkLaufwerkAuswahlAnzeigen copies it out after an accepted dialog.
 */
#include "uFO_NetzwerkLaufwerkAuswahl01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/AdvGlassButtonFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_WindowsFunktionen.h"

#include "platform/ui/TextLabel.h"

#include <QAction>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStorageInfo>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

constexpr int RollePfad = Qt::UserRole;
// Set on the top-level drive nodes only. Subfolder nodes lack it and would read as false, so
// FokusGeaendert looks at the parent first.
constexpr int RolleNetz = Qt::UserRole + 1;
// Marks a node whose subfolders have been read, so that expanding it again does not add them
// twice.
constexpr int RolleGefuellt = Qt::UserRole + 2;
constexpr int NetzlaufwerkTyp = 4;

LaufwerksQuelle &quelle()
{
    static LaufwerksQuelle q;
    return q;
}

// "/mnt/daten" becomes "/mnt/daten/", while "/" stays as it is. An empty string would turn into
// the root folder, so ActionUebernehmenExecute rules that out before calling.
QString mitTrennerNetzwerkLaufwerkAuswahl(const QString &ordner)
{
    return ordner.endsWith(QLatin1Char('/')) ? ordner : ordner + QLatin1Char('/');
}

} // namespace

void setLaufwerksQuelle(LaufwerksQuelle q)
{
    quelle() = std::move(q);
}

QList<TLaufwerk> LaufwerkeErmitteln()
{
    if (quelle())
        return quelle()();
    QList<TLaufwerk> liste;
    for (const QStorageInfo &s : QStorageInfo::mountedVolumes()) {
        if (!s.isValid() || !s.isReady())
            continue;
        TLaufwerk l;
        l.Pfad = mitTrennerNetzwerkLaufwerkAuswahl(s.rootPath());
        // Qt gives the root path as the display name when a volume has no name of its own. It is
        // dropped here, so the text reads "Laufwerk (/mnt/daten)" and does not show the path
        // twice.
        const QString name = s.displayName() == s.rootPath() ? QString() : s.displayName();
        l.Text = (name.isEmpty() ? QStringLiteral("Laufwerk") : name) + QStringLiteral(" (") + s.rootPath() + QLatin1Char(')');
        TDiskDaten daten;
        // The drive type counts only when the query returned 1. A drive whose data cannot be
        // determined is therefore treated as no network drive.
        l.Netzlaufwerk = LaufwerksDatenErmitteln(l.Pfad, daten) == 1 && daten.DTyp == NetzlaufwerkTyp;
        liste << l;
    }
    return liste;
}

TFO_NetzwerkLaufwerkAuswahl01::TFO_NetzwerkLaufwerkAuswahl01(TFO_NetzwerkLaufwerkAuswahlDM &dm, QWidget *parent)
    : FeroltForm(parent, Qt::Dialog | Qt::WindowContextHelpButtonHint), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_NetzwerkLaufwerkAuswahl01"));
    setWindowTitle(QStringLiteral("Netzwerkverzeichnis"));

    auto *auswahl = new QGroupBox(QStringLiteral("Auswahl eines Netzwerkverzeichnisses"), this);
    auto *text = new QLabel(ferolt::ui::shownLineBreaks(QStringLiteral(
        "An dieser Stelle können Sie einen Netzwerkpfad angeben.\r\rWählen Sie dazu einfach in der unten aufgeführten "
        "Auswahl das Verzeichnis aus, welches Sie zukünftig nutzen möchten.\rAnschließend klicken Sie auf "
        "\"Auswählen\".")), auswahl);
    text->setWordWrap(true);
    (new QVBoxLayout(auswahl))->addWidget(text);

    auto *laufwerke = new QGroupBox(QStringLiteral("Auswahl an erkannten Netzwerklaufwerken"), this);
    VirtualExplorerCombobox1 = new QLineEdit(laufwerke);
    VirtualExplorerCombobox1->setReadOnly(true);
    VirtualExplorerTreeviewNetzlaufwerke = new QTreeWidget(laufwerke);
    VirtualExplorerTreeviewNetzlaufwerke->setHeaderHidden(true);
    LabelKeineLaufwerke = new QLabel(QStringLiteral("Es konnten keine Netzwerklaufwerke erkannt werden."), laufwerke);
    LabelKeineLaufwerke->hide();
    auto *v = new QVBoxLayout(laufwerke);
    v->addWidget(VirtualExplorerCombobox1);
    v->addWidget(VirtualExplorerTreeviewNetzlaufwerke);
    v->addWidget(LabelKeineLaufwerke);

    ActionUebernehmen = new QAction(QStringLiteral("Auswählen"), this);
    ActionUebernehmen->setShortcut(QKeySequence(Qt::Key_F10));
    ActionSchliessen = new QAction(QStringLiteral("Abbrechen"), this);
    ActionSchliessen->setShortcut(QKeySequence(Qt::Key_F11));
    addAction(ActionUebernehmen);
    addAction(ActionSchliessen);
    connect(ActionUebernehmen, &QAction::triggered, this, &TFO_NetzwerkLaufwerkAuswahl01::ActionUebernehmenExecute);
    connect(ActionSchliessen, &QAction::triggered, this, &QDialog::reject);
    ButtonAuswaehlen = new TAdvGlassButtonFerolt(ActionUebernehmen->text(), this);
    ButtonAbbrechen = new TAdvGlassButtonFerolt(ActionSchliessen->text(), this);
    // Keeps the button in step with the action; otherwise it would still look usable after
    // FormActivate has disabled the action.
    connect(ActionUebernehmen, &QAction::changed, this, [this] { ButtonAuswaehlen->setEnabled(ActionUebernehmen->isEnabled()); });
    connect(ButtonAuswaehlen, &QAbstractButton::clicked, ActionUebernehmen, &QAction::trigger);
    connect(ButtonAbbrechen, &QAbstractButton::clicked, ActionSchliessen, &QAction::trigger);

    connect(VirtualExplorerTreeviewNetzlaufwerke, &QTreeWidget::currentItemChanged, this,
            [this](QTreeWidgetItem *item) {
                // Later, so that the tree does not lose the item it is signalling about.
                QMetaObject::invokeMethod(this, [this, item] {
                    // By now the item may be gone, so it is only compared by address here. A drive
                    // still in the tree is handled even if the focus has moved on, which lets a
                    // passed-over local drive disappear as well; a subfolder is handled only while
                    // it is still the current node.
                    QTreeWidget *baum = VirtualExplorerTreeviewNetzlaufwerke;
                    if (baum->indexOfTopLevelItem(item) >= 0 || baum->currentItem() == item)
                        FokusGeaendert(item);
                }, Qt::QueuedConnection);
            });
    connect(VirtualExplorerTreeviewNetzlaufwerke, &QTreeWidget::itemExpanded, this,
            [this](QTreeWidgetItem *item) { unterordnerFuellen(item); });
    connect(VirtualExplorerTreeviewNetzlaufwerke, &QTreeWidget::itemDoubleClicked, this,
            [this] { ActionUebernehmen->trigger(); });

    auto *knoepfe = new QHBoxLayout;
    knoepfe->addStretch();
    knoepfe->addWidget(ButtonAuswaehlen);
    knoepfe->addWidget(ButtonAbbrechen);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(auswahl);
    layout->addWidget(laufwerke, 1);
    layout->addLayout(knoepfe);
    resize(460, 500);

    for (const TLaufwerk &l : LaufwerkeErmitteln()) {
        auto *item = new QTreeWidgetItem(VirtualExplorerTreeviewNetzlaufwerke, {l.Text});
        item->setData(0, RollePfad, l.Pfad);
        item->setData(0, RolleNetz, l.Netzlaufwerk);
        // Nothing is known about subfolders yet. The forced indicator makes the node expandable,
        // and expanding it is what starts the reading.
        item->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
}

void TFO_NetzwerkLaufwerkAuswahl01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    // A dialog can receive several show events; layout and first focus are set at the first one
    // only.
    if (!m_gezeigt) {
        m_gezeigt = true;
        FormShow();
        FormActivate();
    }
}

void TFO_NetzwerkLaufwerkAuswahl01::FormShow()
{
    if (TGlobal *g = Global())
        g->LayoutSetzen(this, false);
}

void TFO_NetzwerkLaufwerkAuswahl01::FormActivate()
{
    if (VirtualExplorerTreeviewNetzlaufwerke->topLevelItemCount() > 0) {
        VirtualExplorerTreeviewNetzlaufwerke->setFocus();
        return;
    }
    // Without any drive there is nothing to take over, so the notice appears, the action and its
    // button go dead and the focus rests on cancelling.
    LabelKeineLaufwerke->show();
    ActionUebernehmen->setEnabled(false);
    ButtonAbbrechen->setFocus();
}

void TFO_NetzwerkLaufwerkAuswahl01::unterordnerFuellen(QTreeWidgetItem *item)
{
    if (!item || item->data(0, RolleGefuellt).toBool())
        return;
    // Set before reading, so an empty or unreadable folder counts as read too. Folders created
    // later do not show up while this dialog is open.
    item->setData(0, RolleGefuellt, true);
    const QDir ordner(item->data(0, RollePfad).toString());
    const auto eintraege = ordner.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name | QDir::IgnoreCase);
    for (const QFileInfo &f : eintraege) {
        auto *kind = new QTreeWidgetItem(item, {f.fileName()});
        kind->setData(0, RollePfad, mitTrennerNetzwerkLaufwerkAuswahl(f.absoluteFilePath()));
        kind->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    }
    // The indicator was forced when the node was created and has to be taken back once the folder
    // proves empty.
    if (eintraege.isEmpty())
        item->setChildIndicatorPolicy(QTreeWidgetItem::DontShowIndicator);
}

void TFO_NetzwerkLaufwerkAuswahl01::FokusGeaendert(QTreeWidgetItem *item)
{
    if (!item)
        return;
    // Drives other than network drives leave the tree as soon as they are focused.
    if (!item->parent() && !item->data(0, RolleNetz).toBool()) {
        // Deleting the item also takes it out of the tree. The tree may then move the focus to a
        // neighbour, which queues another call of this method.
        delete item;
        // Without this the line would keep the path of the node focused before, and that path
        // could still be taken over.
        VirtualExplorerCombobox1->clear();
        return;
    }
    VirtualExplorerCombobox1->setText(item->data(0, RollePfad).toString());
}

void TFO_NetzwerkLaufwerkAuswahl01::ActionUebernehmenExecute()
{
    const QString pfad = VirtualExplorerCombobox1->text().trimmed();
    // The line is empty when no node has been focused or the focused drive was just removed. The
    // dialog then simply stays open.
    if (pfad.isEmpty())
        return;
    m_dm.AusgewaehterPfad = mitTrennerNetzwerkLaufwerkAuswahl(pfad);
    accept();
}

int NetzwerkLaufwerkAuswahlAnzeigen(QString &Ordner, QWidget *parent)
{
    // Declared before the form because the form keeps a reference to it and must be destroyed
    // first.
    TFO_NetzwerkLaufwerkAuswahlDM dm;
    std::unique_ptr<TFO_NetzwerkLaufwerkAuswahl01> form;
    {
        // The inner block ends the hourglass once the drives have been read and the window is
        // built, before exec waits for the user.
        HourglassCursor sanduhr;
        form = std::make_unique<TFO_NetzwerkLaufwerkAuswahl01>(dm, parent);
    }
    // On cancelling, Ordner keeps the value the caller passed in.
    if (form->exec() != QDialog::Accepted)
        return 2;
    Ordner = dm.AusgewaehterPfad;
    return 1;
}
