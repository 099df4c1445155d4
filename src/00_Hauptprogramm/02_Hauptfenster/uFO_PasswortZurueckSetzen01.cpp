/*
 * Shows the users in a grid and stores a new password for the focused one. The constructor reads
 * the users once through a snapshot transaction and closes the query; from then on the grid's
 * focus drives BenutzerID, and PasswortZuruecksetzen works on that ID. Each reset checks the
 * input, takes a record lock, and then updates and commits through the same transaction object.
 * PasswortZuruecksetzenAnzeigen checks the right before the window is built, so callers should
 * enter there.
 */
#include "uFO_PasswortZurueckSetzen01.h"

#include "UserAdminSupport.h"
#include "uUN_Benutzerrechte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/EditorProtocol.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/core/FeroltException.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QAction>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

TFO_PasswortZurueckSetzen01::TFO_PasswortZurueckSetzen01(QWidget *parent) : FeroltForm(parent)
{
    setObjectName(QStringLiteral("FO_PasswortZurueckSetzen01"));
    setWindowTitle(QStringLiteral("Passwortverwaltung"));
    db::FbConnection *c = useradmin::sharedConnection();
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    m_transaktion = std::make_unique<db::FbTransaction>(c, o);
    IBOQueryBenutzer = std::make_unique<db::FbQuery>(c, m_transaktion.get());
    // Users with an ID of zero or below are left out, with -102 as the one exception.
    IBOQueryBenutzer->sql() << QStringLiteral("select BAS_USERS.ID, BAS_USERS.NAME1, BAS_USERS.NAME2, BAS_USERS.HIDDEN")
                            << QStringLiteral("from BAS_USERS") << QStringLiteral("where (ID > 0) or (ID = -102);");
    IBOQueryBenutzer->setReadOnly(true);

    auto *haupt = new QVBoxLayout(this);
    cxGridBenutzer = new QTableWidget(this);
    cxGridBenutzer->setColumnCount(3);
    cxGridBenutzer->setHorizontalHeaderLabels({QStringLiteral("Nachname"), QStringLiteral("Vorname"), QStringLiteral("Versteckt")});
    cxGridBenutzer->verticalHeader()->hide();
    cxGridBenutzer->setSelectionBehavior(QAbstractItemView::SelectRows);
    cxGridBenutzer->setSelectionMode(QAbstractItemView::SingleSelection);
    cxGridBenutzer->setEditTriggers(QAbstractItemView::NoEditTriggers);
    haupt->addWidget(cxGridBenutzer, 1);
    auto *f = new QFormLayout;
    cxTextEditPasswort = new QLineEdit(this);
    cxTextEditPasswortWiederholung = new QLineEdit(this);
    for (QLineEdit *e : {cxTextEditPasswort, cxTextEditPasswortWiederholung})
        e->setEchoMode(QLineEdit::Password);
    f->addRow(QStringLiteral("Passwort eingeben:"), cxTextEditPasswort);
    f->addRow(QStringLiteral("Passwort wiederholen:"), cxTextEditPasswortWiederholung);
    haupt->addLayout(f);
    ButtonPasswortZuruecksetzen = new QPushButton(QStringLiteral("Passwort zurücksetzen"), this);
    ButtonPasswortZuruecksetzen->setDefault(true);
    cxLabelHinweis = new QLabel(this);
    haupt->addWidget(ButtonPasswortZuruecksetzen);
    haupt->addWidget(cxLabelHinweis);
    auto *unten = new QHBoxLayout;
    unten->addStretch();
    ButtonSchliessen = new QPushButton(QStringLiteral("Schließen"), this);
    // Keeps this button from becoming the default button of the dialog when it has the focus.
    ButtonSchliessen->setAutoDefault(false);
    unten->addWidget(ButtonSchliessen);
    haupt->addLayout(unten);
    auto *schliessen = new QAction(QStringLiteral("Schließen"), this);
    schliessen->setShortcut(Qt::Key_F12);
    addAction(schliessen);
    connect(schliessen, &QAction::triggered, this, [this] { done(QDialog::Rejected); });
    connect(ButtonSchliessen, &QPushButton::clicked, schliessen, &QAction::trigger);
    connect(ButtonPasswortZuruecksetzen, &QPushButton::clicked, this, &TFO_PasswortZurueckSetzen01::PasswortZuruecksetzen);

    IBOQueryBenutzer->open();
    int zeile = 0;
    for (IBOQueryBenutzer->first(); !IBOQueryBenutzer->eof(); IBOQueryBenutzer->next(), ++zeile) {
        cxGridBenutzer->insertRow(zeile);
        const int id = IBOQueryBenutzer->field(QStringLiteral("ID")).asInteger();
        auto *nach = new QTableWidgetItem(IBOQueryBenutzer->field(QStringLiteral("NAME1")).asString());
        // The ID travels with the cell of the first column, because row numbers no longer match
        // the reading order after sorting. Both the focus handler and BenutzerFokussieren read it
        // from there.
        nach->setData(Qt::UserRole, id);
        cxGridBenutzer->setItem(zeile, 0, nach);
        cxGridBenutzer->setItem(zeile, 1, new QTableWidgetItem(IBOQueryBenutzer->field(QStringLiteral("NAME2")).asString()));
        auto *versteckt = new QTableWidgetItem;
        // Enabled but not checkable by the user: the tick only displays the stored value.
        versteckt->setFlags(Qt::ItemIsEnabled);
        // Only -1 counts as hidden; a stored 1 would show without a tick.
        versteckt->setCheckState(IBOQueryBenutzer->field(QStringLiteral("HIDDEN")).asInteger() == -1 ? Qt::Checked : Qt::Unchecked);
        cxGridBenutzer->setItem(zeile, 2, versteckt);
    }
    IBOQueryBenutzer->close();
    // Sorted once after filling. Sorting during the loop could move a row between two setItem
    // calls and mix the cells of different users.
    cxGridBenutzer->sortItems(0);
    // Connected after filling and sorting, so that setCurrentCell below delivers the first valid
    // BenutzerID. A row of -1 means no focus and sets -1000, the value for "no user".
    connect(cxGridBenutzer, &QTableWidget::currentCellChanged, this, [this](int z) {
        BenutzerID = z < 0 ? -1000 : cxGridBenutzer->item(z, 0)->data(Qt::UserRole).toInt();
    });
    if (cxGridBenutzer->rowCount() > 0)
        cxGridBenutzer->setCurrentCell(0, 0);
}

TFO_PasswortZurueckSetzen01::~TFO_PasswortZurueckSetzen01()
{
    // A reset commits its own change, so what is still open here holds nothing to be kept.
    if (m_transaktion->isActive())
        m_transaktion->rollback();
}

// Moving the current cell fires the handler connected in the constructor, which sets BenutzerID.
// An ID that is not in the grid leaves focus and BenutzerID as they were.
void TFO_PasswortZurueckSetzen01::BenutzerFokussieren(int benutzerID)
{
    for (int i = 0; i < cxGridBenutzer->rowCount(); ++i)
        if (cxGridBenutzer->item(i, 0)->data(Qt::UserRole).toInt() == benutzerID)
            cxGridBenutzer->setCurrentCell(i, 0);
}

void TFO_PasswortZurueckSetzen01::hinweis(const QString &text, bool fehler)
{
    cxLabelHinweis->setStyleSheet(fehler ? QStringLiteral("color: #ff0000;") : QStringLiteral("color: #008000;"));
    cxLabelHinweis->setText(text);
}

void TFO_PasswortZurueckSetzen01::PasswortZuruecksetzen()
{
    const QString passwort = cxTextEditPasswort->text();
    // An empty password could never log on: it is refused like a mistyped one.
    if (passwort != cxTextEditPasswortWiederholung->text() || passwords::blank(passwort) || BenutzerID == -1000) {
        // One text covers differing entries, a blank password and the lack of a focused user.
        // Nothing has touched the database up to here.
        hinweis(QStringLiteral("Passworteingabe fehlerhaft."), true);
        return;
    }
    // A user editor open elsewhere would overwrite the reset or fail on it: the holder is named instead.
    db::RecordLockScope sperre;
    // The update may run only while the lock is held. The scope object stands outside the try
    // block and so outlives both the commit and the rollback below.
    if (editors::lockForEditor(m_transaktion.get(), QStringLiteral("BAS_USERS"), BenutzerID, false, sperre)
        != editors::EditorLock::Held) {
        // Removes the text of an earlier reset, which could otherwise be read as the success of
        // this one.
        cxLabelHinweis->clear();
        return;
    }
    try {
        db::FbQuery u(useradmin::sharedConnection(), m_transaktion.get());
        u.sql() << QStringLiteral("update BAS_USERS") << QStringLiteral("set BAS_USERS.USERPASSWORD = :USERPASSWORD")
                << QStringLiteral("where BAS_USERS.ID = :ID");
        // Both values are bound as parameters and never become part of the SQL text.
        u.param(QStringLiteral("USERPASSWORD")).setString(passwords::makeVerifier(passwort));
        u.param(QStringLiteral("ID")).setInteger(BenutzerID);
        u.execute();
        // The commit comes before the success text: if it fails, the catch block reports the error
        // instead.
        m_transaktion->commit();
        hinweis(QStringLiteral("Passwort wurde erfolgreich geändert."), false);
        useradmin::reloadUserList(nullptr);
    } catch (const FeroltException &) {
        // The failure may have come before the transaction began or after it ended, and there is
        // nothing to roll back then.
        if (m_transaktion->isActive())
            m_transaktion->rollback();
        hinweis(QStringLiteral("Übermittlung des neuen Passwort fehlerhaft."), true);
    }
}

void TFO_PasswortZurueckSetzen01::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        // Enter starts the reset only when both fields hold text. With one of them empty the key
        // is swallowed, so that it does not reach the default button of the dialog and produce an
        // error text while the user is still typing.
        if (!cxTextEditPasswort->text().isEmpty() && !cxTextEditPasswortWiederholung->text().isEmpty())
            PasswortZuruecksetzen();
        return;
    }
    FeroltForm::keyPressEvent(event);
}

int PasswortZuruecksetzenAnzeigen()
{
    if (!useradmin::holds(&TBenutzerrechte::xMitarbeiterverwaltung_Bearbeiten)) {
        MeldungFehlendeRechte();
        return 0;
    }
    TFO_PasswortZurueckSetzen01 fenster;
    // The return value 1 below says that the window was shown, not that a password was changed.
    fenster.exec();
    return 1;
}
