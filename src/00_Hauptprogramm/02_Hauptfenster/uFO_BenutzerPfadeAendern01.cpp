/*
 * Shows the folder settings stored for each user, collects replacements and writes them back in
 * one transaction. The constructor reads the settings into a memory table and the users into a
 * box. Choosing a user only changes the filter on that table, so folders picked for several users
 * wait there together. Speichern lifts the filter, updates the database row by row and commits
 * only when no row failed. Every other way out leaves the transaction uncommitted, and the
 * destructor rolls it back. Grid rows and filtered table rows must keep the same order, because a
 * picked folder finds its record by row position.
 */
#include "uFO_BenutzerPfadeAendern01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PlainMessage.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"

#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/EnterAsTab.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The values are the grid's column numbers, so their order must match the three header labels set
// in the constructor.
enum Spalte { SpalteKategorie, SpalteDerzeit, SpalteNeu };

// The data module must exist before this window is built. Without an instance the call throws
// rather than dereferencing null.
TFO_HauptdatenModulDM &dm()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw AssertionFailed();
    return *m;
}

} // namespace

TFO_BenutzerPfadeAendern01::TFO_BenutzerPfadeAendern01(QWidget *parent) : FeroltForm(parent)
{
    setObjectName(QStringLiteral("FO_BenutzerPfadeAendern01"));
    setWindowTitle(QStringLiteral("Benutzerpfade"));
    // Under a snapshot the paths and the users read below come from the same state of the
    // database. Without waiting, an update that meets another transaction's lock fails at once,
    // and Speichern reports it instead of freezing the window.
    db::TransactionOptions o;
    o.isolation = db::Isolation::Snapshot;
    o.wait = false;
    m_transaktion = std::make_unique<db::FbTransaction>(&dm().IB_ConnectionMain, o);

    SQLMemTablePfade = std::make_unique<memtable::MemTable>(QStringLiteral("SQLMemTablePfade"));
    SQLMemTablePfade->addFieldDef(QStringLiteral("USERID"), db::FieldType::Integer);
    SQLMemTablePfade->addFieldDef(QStringLiteral("SETTINGTYPE"), db::FieldType::Integer);
    SQLMemTablePfade->addFieldDef(QStringLiteral("SETTINGLABEL"), db::FieldType::String, 255);
    SQLMemTablePfade->addFieldDef(QStringLiteral("SETTINGVALUE"), db::FieldType::String, 255);
    // This column has no counterpart in the database query. It stays empty until a folder is
    // picked, and an empty value tells Speichern to leave the row alone.
    SQLMemTablePfade->addFieldDef(QStringLiteral("NEUERPFAD"), db::FieldType::String, 255);
    SQLMemTablePfade->createTable();

    auto *layout = new QVBoxLayout(this);
    auto *kopf = new QFormLayout;
    cxImageComboBoxBenutzer = new QComboBox(this);
    cxImageComboBoxBenutzer->setObjectName(QStringLiteral("cxImageComboBoxBenutzer"));
    kopf->addRow(QStringLiteral("Benutzer:"), cxImageComboBoxBenutzer);
    layout->addLayout(kopf);
    cxGridPfade = new QTableWidget(0, 3, this);
    cxGridPfade->setObjectName(QStringLiteral("cxGridPfade"));
    cxGridPfade->setHorizontalHeaderLabels({QStringLiteral("Kategorie"), QStringLiteral("Derzeitiger Pfad"), QStringLiteral("Neuer Pfad")});
    cxGridPfade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    cxGridPfade->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    cxGridPfade->verticalHeader()->hide();
    // The new folder is picked with the folder dialog, never typed.
    connect(cxGridPfade, &QTableWidget::cellDoubleClicked, this, [this](int zeile, int spalte) {
        if (spalte == SpalteNeu)
            NeuenPfadWaehlen(zeile);
    });
    layout->addWidget(cxGridPfade);
    auto *knoepfe = new QHBoxLayout;
    auto *waehlen = new QPushButton(QStringLiteral("..."), this);
    waehlen->setObjectName(QStringLiteral("ButtonNeuerPfad"));
    // With no current row this passes -1, which NeuenPfadWaehlen turns away.
    connect(waehlen, &QPushButton::clicked, this, [this] { NeuenPfadWaehlen(cxGridPfade->currentRow()); });
    knoepfe->addWidget(waehlen);
    knoepfe->addStretch();
    auto *abbrechen = new QPushButton(QStringLiteral("Abbrechen"), this);
    abbrechen->setObjectName(QStringLiteral("ButtonAbbrechen"));
    // Cancelling also ends in accept. The dialog result decides nothing here, since
    // BenutzerPfadeAendernAnzeigen ignores it and only the commit in Speichern makes changes last.
    connect(abbrechen, &QPushButton::clicked, this, &QDialog::accept);
    auto *speichern = new QPushButton(QStringLiteral("Speichern"), this);
    speichern->setObjectName(QStringLiteral("ButtonSpeichern"));
    connect(speichern, &QPushButton::clicked, this, [this] { Speichern(); });
    knoepfe->addWidget(abbrechen);
    knoepfe->addWidget(speichern);
    layout->addLayout(knoepfe);
    // Return on the user box or the grid pressed the first button, which closed the window and
    // dropped the folders picked so far.
    ferolt::ui::EnterAsTab::install(this);
    connect(cxImageComboBoxBenutzer, &QComboBox::currentIndexChanged, this, &TFO_BenutzerPfadeAendern01::BenutzerWaehlen);
    resize(760, 360);
    PfadeLaden();
    BenutzerLaden();
}

// Closing without a complete save ends here with the transaction still active, so its updates are
// undone. The exception is swallowed because one leaving a destructor would terminate the program.
TFO_BenutzerPfadeAendern01::~TFO_BenutzerPfadeAendern01()
{
    try {
        if (m_transaktion->isActive())
            m_transaktion->rollback();
    } catch (const FeroltException &) {
    }
}

// Loads the settings of all users at once, types 1 to 6; types 0 and 7 already fall outside the
// strict bounds. Later user changes need no further query.
void TFO_BenutzerPfadeAendern01::PfadeLaden()
{
    SpeicherTabelleLeeren(SQLMemTablePfade.get());
    SQLMemTablePfade->open();
    db::FbQuery q(&dm().IB_ConnectionMain, m_transaktion.get());
    q.setReadOnly(true);
    q.sql() << QStringLiteral("select SYS_SETTINGS_LOCAL.SETTING_TYPE, SYS_SETTINGS_LOCAL.SETTING_LABEL, "
                              "SYS_SETTINGS_LOCAL.SETTING_VALUE, SYS_SETTINGS_LOCAL.USERID")
            << QStringLiteral("from SYS_SETTINGS_LOCAL")
            << QStringLiteral("where (SYS_SETTINGS_LOCAL.SETTING_TYPE > 0) and (SYS_SETTINGS_LOCAL.SETTING_TYPE < 7)")
            << QStringLiteral("order by USERID, SETTING_TYPE");
    q.open();
    for (; !q.eof(); q.next()) {
        SQLMemTablePfade->append();
        SQLMemTablePfade->field(QStringLiteral("USERID")).setInteger(q.field(QStringLiteral("USERID")).asInteger());
        SQLMemTablePfade->field(QStringLiteral("SETTINGTYPE")).setInteger(q.field(QStringLiteral("SETTING_TYPE")).asInteger());
        SQLMemTablePfade->field(QStringLiteral("SETTINGLABEL")).setString(q.field(QStringLiteral("SETTING_LABEL")).asString());
        SQLMemTablePfade->field(QStringLiteral("SETTINGVALUE")).setString(q.field(QStringLiteral("SETTING_VALUE")).asString());
        SQLMemTablePfade->post();
    }
}

// The user's ID travels as item data, from which BenutzerWaehlen builds its filter. Of the users
// without a positive ID only -102 is offered.
void TFO_BenutzerPfadeAendern01::BenutzerLaden()
{
    db::FbQuery q(&dm().IB_ConnectionMain, m_transaktion.get());
    q.setReadOnly(true);
    q.sql() << QStringLiteral("select BAS_USERS.ID, BAS_USERS.NAME1, BAS_USERS.NAME2") << QStringLiteral("from BAS_USERS")
            << QStringLiteral("where (ID > 0) or (ID = -102)");
    q.open();
    // The box's signal is already connected. Unblocked, the first addItem would make item 0
    // current and run BenutzerWaehlen in the middle of the filling.
    const QSignalBlocker sperre(cxImageComboBoxBenutzer);
    cxImageComboBoxBenutzer->clear();
    for (; !q.eof(); q.next())
        cxImageComboBoxBenutzer->addItem(q.fieldByIndex(1).asString() + QLatin1Char(' ') + q.fieldByIndex(2).asString(),
                                         q.fieldByIndex(0).asInteger());
}

void TFO_BenutzerPfadeAendern01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (Global())
        Global()->LayoutSetzen(this, false);
    // Runs on the first showing only, so a later show event does not throw the choice back to the
    // first user.
    if (!m_geladen) {
        m_geladen = true;
        if (cxImageComboBoxBenutzer->count() > 0)
            cxImageComboBoxBenutzer->setCurrentIndex(0);
        // Called directly because item 0 is normally current since the filling, and setting the
        // same index again emits no signal. An empty box gives index -1, which BenutzerWaehlen
        // handles.
        BenutzerWaehlen(cxImageComboBoxBenutzer->currentIndex());
    }
}

// Switches the filter to the chosen user and redraws the grid. For the user with ID 12 the filter
// reads "USERID = 12". Folders already picked for other users stay in the table, merely hidden.
void TFO_BenutzerPfadeAendern01::BenutzerWaehlen(int index)
{
    SQLMemTablePfade->setFiltered(false);
    const QVariant wert = cxImageComboBoxBenutzer->itemData(index);
    // A user box without users shows no rows.
    SQLMemTablePfade->setFilter(QStringLiteral("USERID = %1").arg(wert.isValid() ? wert.toInt() : -1000000));
    SQLMemTablePfade->setFiltered(true);
    ZeilenAnzeigen();
}

// Rebuilds the grid from the records the filter lets through, in cursor order, and then puts the
// cursor back on the first one.
void TFO_BenutzerPfadeAendern01::ZeilenAnzeigen()
{
    cxGridPfade->setRowCount(0);
    for (SQLMemTablePfade->first(); !SQLMemTablePfade->eof(); SQLMemTablePfade->next()) {
        const int zeile = cxGridPfade->rowCount();
        cxGridPfade->insertRow(zeile);
        cxGridPfade->setItem(zeile, SpalteKategorie, new QTableWidgetItem(SQLMemTablePfade->field(QStringLiteral("SETTINGLABEL")).asString()));
        auto *derzeit = new QTableWidgetItem(SQLMemTablePfade->field(QStringLiteral("SETTINGVALUE")).asString());
        derzeit->setToolTip(derzeit->text());
        cxGridPfade->setItem(zeile, SpalteDerzeit, derzeit);
        cxGridPfade->setItem(zeile, SpalteNeu, new QTableWidgetItem(SQLMemTablePfade->field(QStringLiteral("NEUERPFAD")).asString()));
    }
    SQLMemTablePfade->first();
}

void TFO_BenutzerPfadeAendern01::NeuenPfadWaehlen(int zeile)
{
    if (zeile < 0 || zeile >= cxGridPfade->rowCount())
        return;
    TOeffnenDialogEingabeParameter p;
    // Spelled right (the old text read "Verzeichnis auswahlen").
    OeffnenDialogParameterFuerOrdnerauswahl(p, QStringLiteral("Öffnen..."), QStringLiteral("Verzeichnis auswählen"),
                                            daasKonfiguration, QString());
    TDateiSystemEintraege eintraege;
    QString ordner, filter;
    // A cancelled dialog or an empty folder leaves the earlier choice untouched.
    if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, ordner, filter, this) != 0 || ordner.isEmpty())
        return;
    // The filter still belongs to the shown user, so the grid row number equals the number of
    // steps from the first filtered record. For row 2 the cursor goes to the first record and then
    // two further.
    SQLMemTablePfade->first();
    for (int i = 0; i < zeile; ++i)
        SQLMemTablePfade->next();
    SQLMemTablePfade->edit();
    SQLMemTablePfade->field(QStringLiteral("NEUERPFAD")).setString(ordner);
    SQLMemTablePfade->post();
    cxGridPfade->item(zeile, SpalteNeu)->setText(ordner);
}

// Tries every picked folder even after a failure, so the user hears of all bad rows in one pass. A
// failure blocks the commit but not the remaining updates.
bool TFO_BenutzerPfadeAendern01::Speichern()
{
    // Without this only the rows of the shown user would be saved. The filter comes back with
    // BenutzerWaehlen after the loop.
    SQLMemTablePfade->setFiltered(false);
    bool fehler = false;
    for (SQLMemTablePfade->first(); !SQLMemTablePfade->eof(); SQLMemTablePfade->next()) {
        const QString neu = SQLMemTablePfade->field(QStringLiteral("NEUERPFAD")).asString();
        if (neu.isEmpty())
            continue;
        if (!QFileInfo(neu).isDir()) {
            plainMessage(QStringLiteral("Fehlerhaftes Verzeichnis: ") + neu);
            fehler = true;
            continue;
        }
        const int benutzer = SQLMemTablePfade->field(QStringLiteral("USERID")).asInteger();
        const int typ = SQLMemTablePfade->field(QStringLiteral("SETTINGTYPE")).asInteger();
        bool gespeichert = false;
        try {
            const QString bedingung = QStringLiteral("(USERID = %1) and (SETTING_TYPE = %2)").arg(benutzer).arg(typ);
            // A row being edited elsewhere is not updated; gespeichert stays false and the row is
            // reported like a database error.
            if (!dm().DatenSaetzeInBearbeitung(m_transaktion.get(), QStringLiteral("SYS_SETTINGS_LOCAL"), bedingung, false)) {
                db::FbQuery q(&dm().IB_ConnectionMain, m_transaktion.get());
                q.sql() << QStringLiteral("update SYS_SETTINGS_LOCAL set SETTING_VALUE = :WERT")
                        << QStringLiteral("where (USERID = :USERID) and (SETTING_TYPE = :TYP)");
                q.param(QStringLiteral("WERT")).setString(neu);
                q.param(QStringLiteral("USERID")).setInteger(benutzer);
                q.param(QStringLiteral("TYP")).setInteger(typ);
                q.execute();
                gespeichert = true;
            }
        } catch (const FeroltException &) {
            gespeichert = false;
        }
        if (!gespeichert) {
            plainMessage(QStringLiteral("Fehler beim setzen des Wertes"));
            fehler = true;
        }
    }
    BenutzerWaehlen(cxImageComboBoxBenutzer->currentIndex());
    // Updates that worked stay pending in the open transaction, and the picked folders stay in the
    // table. With two folders picked and one missing on disk, the window stays open; the next save
    // writes the good one again, while closing rolls it back.
    if (fehler)
        return false;
    // The transaction need not be active when no folder was picked.
    if (m_transaktion->isActive())
        m_transaktion->commit();
    accept();
    return true;
}

// F10 saves and F11 closes without saving. Both return early so the base class does not handle the
// key as well.
void TFO_BenutzerPfadeAendern01::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_F10) {
        Speichern();
        return;
    }
    if (event->key() == Qt::Key_F11) {
        accept();
        return;
    }
    FeroltForm::keyPressEvent(event);
}

int BenutzerPfadeAendernAnzeigen()
{
    std::unique_ptr<TFO_BenutzerPfadeAendern01> fenster;
    {
        // The hourglass covers only the construction, which runs the queries; its block ends
        // before the modal loop starts.
        HourglassCursor sanduhr;
        fenster = std::make_unique<TFO_BenutzerPfadeAendern01>(QApplication::activeWindow());
    }
    fenster->exec();
    return 1;
}
