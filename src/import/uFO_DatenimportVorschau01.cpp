/*
 * Runs a dialog that previews an import file, maps its fields to target fields and stages the
 * data. DateiAnzeigen takes a path, creates the reader, fills the preview and ends in
 * felderZeigen, which lists the source fields and has zuordnungAufbauen rebuild the mapping rows.
 * einlesenUndZwischenspeichern then hands format, file, fields and mapping to m_vorgang and
 * commits or rolls back the shared transaction. Without a database connection m_vorgang is not
 * created, and staging returns at once.
 */
#include "import/uFO_DatenimportVorschau01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "import/ImportStringGrid.h"
#include "import/uUN_Datenimport.h"
#include "import/uUN_Importlog.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemTable.h"
#include "import/readers/SourceReader.h"
#include "import/uUN_Quellvorschau.h"
#include "platform/ui/DialogSeam.h"
#include "ui/grids/uFO_DateiUndOrdnerAuswahlDialogDM.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QHeaderView>
#include <QSplitter>
#include <QTableWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
// The format box is filled from this table in order, so an index here is also an index in
// m_format. endungen holds lower-case suffixes parted by one space; no suffix stands in two rows,
// so a file name selects one format at most.
const struct
{
    TImportDatenFormat format;
    const char *text, *endungen;
} formate[] = {{idfCSV, "CSV", "csv txt"}, {idfXLS, "Excel (XLS)", "xls"}, {idfXlsx, "Excel (XLSX)", "xlsx"},
               {idfODS, "OpenDocument (ODS)", "ods"}, {idfDBF, "dBASE (DBF)", "dbf"}, {idfACCESS, "Access", "mdb accdb"},
               {idfXML, "XML", "xml"}};
} // namespace

// Fills the widgets first and connects their signals near the end, so that adding combo box items
// and the first tab does not already run the handlers. zuordnungAufbauen is therefore called once
// directly for the preselected data kind.
TFO_DatenimportVorschau01::TFO_DatenimportVorschau01(QWidget *parent)
    : ferolt::ui::FeroltForm(parent), m_vorschau(std::make_unique<TQuellVorschau>()), m_log(std::make_unique<TImportLog>())
{
    setWindowTitle(QStringLiteral("Datenimport"));
    setObjectName(QStringLiteral("FO_DatenimportVorschau01"));
    auto *l = new QVBoxLayout(this);
    auto *zeile = new QHBoxLayout;
    m_format = new QComboBox;
    for (const auto &f : formate)
        m_format->addItem(QString::fromUtf8(f.text), int(f.format));
    m_datei = new QLineEdit;
    m_datei->setObjectName(QStringLiteral("EditQuelldatei"));
    auto *waehlen = new QPushButton(QStringLiteral("Durchsuchen..."));
    // Return in the file field shows the file; it does not open the file dialog.
    waehlen->setAutoDefault(false);
    zeile->addWidget(new QLabel(QStringLiteral("Format:")));
    zeile->addWidget(m_format);
    zeile->addWidget(new QLabel(QStringLiteral("Quelldatei:")));
    zeile->addWidget(m_datei, 1);
    zeile->addWidget(waehlen);
    l->addLayout(zeile);
    m_ueberschriften = new QCheckBox(QStringLiteral("Erste Zeile enthält Überschriften"));
    l->addWidget(m_ueberschriften);

    auto *teiler = new QSplitter;
    m_tabs = new QTabWidget;
    m_tabs->setObjectName(QStringLiteral("RzPageControlTabellenblaetter"));
    auto *seite = new QWidget;
    m_erstes = new ImportStringGrid;
    m_erstes->setObjectName(QStringLiteral("AdvStringGridTabellenblatt1"));
    (new QVBoxLayout(seite))->addWidget(m_erstes);
    m_tabs->addTab(seite, QStringLiteral("Blatt 1"));
    m_tabs->tabBar()->hide();
    m_vorschau->ErstesTabellenblattSetzen(m_erstes);
    teiler->addWidget(m_tabs);
    auto *rechts = new QWidget;
    auto *rl = new QVBoxLayout(rechts);
    rl->setContentsMargins(0, 0, 0, 0);
    rl->addWidget(new QLabel(QStringLiteral("Quellfelder:")));
    m_felder = new QListWidget;
    rl->addWidget(m_felder);
    teiler->addWidget(rechts);
    teiler->setStretchFactor(0, 4);
    l->addWidget(teiler, 1);

    auto *artZeile = new QHBoxLayout;
    m_art = new QComboBox;
    m_art->setObjectName(QStringLiteral("ComboBoxImportDatenArt"));
    // The kind's number is kept as item data, and zuordnungAufbauen casts it back to
    // TImportDatenArt. A kind numbered between the two ends appears in the box without a change
    // here.
    for (int a = idaKunden; a <= idaVKPreise; ++a) {
        QString text;
        ImportDatenArtZuText(a, text);
        m_art->addItem(text, a);
    }
    m_zwischenspeichern = new QPushButton(QStringLiteral("Einlesen && Zwischenspeichern"));
    m_zwischenspeichern->setObjectName(QStringLiteral("ButtonEinlesenUndZwischenspeichern"));
    m_zwischenspeichern->setAutoDefault(false);
    m_ergebnis = new QLabel;
    artZeile->addWidget(new QLabel(QStringLiteral("Datenart:")));
    artZeile->addWidget(m_art);
    artZeile->addWidget(m_zwischenspeichern);
    artZeile->addWidget(m_ergebnis, 1);
    l->addLayout(artZeile);
    m_zuordnung = new QTableWidget(0, 4);
    m_zuordnung->setObjectName(QStringLiteral("GridFeldzuordnung"));
    m_zuordnung->setHorizontalHeaderLabels({QStringLiteral("Ziel-Feld"), QStringLiteral("Quell-Feld"), QStringLiteral("Datentyp"),
                                            QStringLiteral("Anmerkung")});
    m_zuordnung->horizontalHeader()->setStretchLastSection(true);
    m_zuordnung->verticalHeader()->hide();
    m_zuordnung->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->addWidget(m_zuordnung, 1);
    auto *knoepfe = new QDialogButtonBox(QDialogButtonBox::Close);
    knoepfe->button(QDialogButtonBox::Close)->setAutoDefault(false);
    l->addWidget(knoepfe);
    resize(1000, 600);

    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(waehlen, &QPushButton::clicked, this, &TFO_DatenimportVorschau01::dateiWaehlen);
    connect(m_datei, &QLineEdit::returnPressed, this, [this] { DateiAnzeigen(m_datei->text()); });
    connect(m_ueberschriften, &QCheckBox::toggled, this, [this](bool an) {
        m_vorschau->QuellStringGridAktualisieren(an);
        felderZeigen();
    });
    zuordnungAufbauen();
    connect(m_art, &QComboBox::currentIndexChanged, this, &TFO_DatenimportVorschau01::zuordnungAufbauen);
    connect(m_zwischenspeichern, &QPushButton::clicked, this, &TFO_DatenimportVorschau01::einlesenUndZwischenspeichern);
    // The preview must know the new tab before it is refreshed, and the fields are read last;
    // otherwise the list could show the fields of the tab just left.
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        m_vorschau->AktuellesTabellenblattSetzen(i);
        m_vorschau->QuellStringGridAktualisieren(m_ueberschriften->isChecked());
        felderZeigen();
    });
}

// m_vorgang was given a plain pointer to the transaction, so it is destroyed first. A transaction
// still active after that is rolled back.
TFO_DatenimportVorschau01::~TFO_DatenimportVorschau01()
{
    m_vorgang.reset();
    if (m_transaktion && m_transaktion->isActive())
        m_transaktion->rollback();
}

void TFO_DatenimportVorschau01::dateiWaehlen()
{
    TOeffnenDialogEingabeParameter p;
    p.AbbrechenButtonSichtbar = true;
    p.AuswahlAnzeigeTyp = aatOrdnerUndDateien;
    p.AuswahlRueckgabeTyp = artNurDateien;
    p.DateiAuswahlAufrufStelle = daasDatenimport;
    p.UebergabeFormularCaption = QStringLiteral("Quelldatei auswählen...");
    p.UebergabeFormularTitel = QStringLiteral("Bitte wählen Sie die Datei aus, die importiert werden soll.");
    TDateiSystemEintraege eintraege;
    QString pfad, filter;
    if (DateiUndOrdnerAuswahlDialogAnzeigen(p, eintraege, pfad, filter, this) != 0 || pfad.isEmpty())
        return;
    DateiAnzeigen(pfad);
}

void TFO_DatenimportVorschau01::DateiAnzeigen(const QString &Datei)
{
    m_datei->setText(Datei);
    const QString endung = QFileInfo(Datei).suffix().toLower();
    // Whole words are compared, so xls does not match xlsx. For Kunden.TXT the suffix becomes txt,
    // found in row 0, and the box switches to CSV. An unknown suffix matches no row, and the
    // format already chosen stays.
    for (int i = 0; i < int(std::size(formate)); ++i)
        if (QString::fromLatin1(formate[i].endungen).split(QLatin1Char(' ')).contains(endung))
            m_format->setCurrentIndex(i);
    const auto format = TImportDatenFormat(m_format->currentData().toInt());
    // Replaces the reader of the previous file. If there is none for the format, field list and
    // mapping stay untouched, and staging returns early because it needs m_leser.
    m_leser = ImportLeserAnlegen(format);
    if (!m_leser)
        return;
    // Only TImportDateiFehler is reported here; other exceptions pass on to the caller. After a
    // reported error felderZeigen still runs, so list and mapping follow the fields the preview
    // then holds.
    try {
        m_vorschau->QuellStringGridsVorbereiten(m_tabs, format, *m_leser, Datei, {});
        m_vorschau->QuellStringGridAktualisieren(m_ueberschriften->isChecked());
    } catch (const TImportDateiFehler &e) {
        ferolt::ui::DialogRequest r;
        r.owner = this;
        r.caption = QStringLiteral("Datenimport");
        r.text = e.message();
        r.icon = ferolt::ui::DialogIcon::Error;
        r.buttons = {ferolt::ui::ButtonOk};
        ferolt::ui::showDialog(r);
    }
    felderZeigen();
}

void TFO_DatenimportVorschau01::felderZeigen()
{
    m_felder->clear();
    for (const TImportFeld &f : m_vorschau->QuellFelder())
        m_felder->addItem(f.ifFeldName);
    zuordnungAufbauen();
}

void TFO_DatenimportVorschau01::zuordnungAufbauen()
{
    // The target fields come from the company database; without one only the preview works.
    if (!TFO_HauptdatenModulDM::instance() || !TFO_HauptdatenModulDM::instance()->IB_ConnectionMain.isConnected())
        return;
    // Transaction and import run are made on the first call with a connection and reused
    // afterwards. The run gets plain pointers to transaction and log, so both must outlive it.
    if (!m_vorgang) {
        m_transaktion = std::make_unique<db::FbTransaction>(&TFO_HauptdatenModulDM::instance()->IB_ConnectionMain);
        m_vorgang = std::make_unique<TImportVorgang>(m_transaktion.get(), m_log.get());
    }
    // A source field chosen before stays chosen by its name.
    QHash<QString, QString> gewaehlt;
    // Index 0 is the blank entry, so only real choices are collected, under the target's
    // FIELDNAME. This must happen before setRowCount(0), which deletes the combo boxes.
    for (int r = 0; r < m_zuordnung->rowCount(); ++r)
        if (auto *box = qobject_cast<QComboBox *>(m_zuordnung->cellWidget(r, QuellSpalte)); box && box->currentIndex() > 0)
            gewaehlt.insert(m_zuordnung->item(r, 0)->data(Qt::UserRole).toString(), box->currentText());
    m_vorgang->ImportDatenArtSetzen(TImportDatenArt(m_art->currentData().toInt()));
    m_vorgang->FeldzuordnungZuruecksetzen();
    m_vorgang->ZielStringGridVorbereiten();
    memtable::MemTable &m = m_vorgang->SQLMemTableFeldZuordnung();
    m_zuordnung->setRowCount(0);
    for (m.first(); !m.eof(); m.next()) {
        const int r = m_zuordnung->rowCount();
        m_zuordnung->insertRow(r);
        auto *ziel = new QTableWidgetItem(m.field(QStringLiteral("FIELDALIAS")).asString());
        // The cell shows the alias; the field name behind it is the key for restoring choices and
        // for QuellFeldZuordnen.
        ziel->setData(Qt::UserRole, m.field(QStringLiteral("FIELDNAME")).asString());
        m_zuordnung->setItem(r, 0, ziel);
        m_zuordnung->setItem(r, 2, new QTableWidgetItem(m.field(QStringLiteral("DATATYPE")).asString()));
        m_zuordnung->setItem(r, 3, new QTableWidgetItem(m.field(QStringLiteral("NOTES")).asString()));
        auto *box = new QComboBox;
        // The blank entry carries -1, which staging passes on for a target without a source field.
        box->addItem(QString(), -1);
        for (const TImportFeld &f : m_vorschau->QuellFelder())
            box->addItem(f.ifFeldName, f.ifFeldIndex);
        // If Firma was chosen and the new file offers Nr and Firma, findText gives 2, since the
        // blank entry is 0. If the name is gone it gives -1, and qMax turns that into the blank
        // entry.
        box->setCurrentIndex(qMax(0, box->findText(gewaehlt.value(ziel->data(Qt::UserRole).toString()))));
        m_zuordnung->setCellWidget(r, QuellSpalte, box);
    }
    m.first();
    for (int c = 0; c < 3; ++c)
        m_zuordnung->resizeColumnToContents(c);
}

void TFO_DatenimportVorschau01::einlesenUndZwischenspeichern()
{
    // m_vorgang is null until a connection was found, m_leser until a file has been given a
    // reader; staging needs both.
    if (!m_vorgang || !m_leser)
        return;
    m_vorgang->ImportDatenFormatSetzen(TImportDatenFormat(m_format->currentData().toInt()));
    m_vorgang->ImportDateiSetzen(m_datei->text());
    m_vorgang->QuellFelderSetzen(m_vorschau->QuellFelder(), m_vorschau->ErsteZeileEnthaeltUeberschriften(),
                                 m_vorschau->AktuelleTabelle());
    for (int r = 0; r < m_zuordnung->rowCount(); ++r)
        if (auto *box = qobject_cast<QComboBox *>(m_zuordnung->cellWidget(r, QuellSpalte)))
            m_vorgang->QuellFeldZuordnen(m_zuordnung->item(r, 0)->data(Qt::UserRole).toString(), box->currentData().toInt());
    // Emptied before the run, so that the last log line shown on success belongs to this press.
    m_log->LogDateiLeeren();
    // Any value but 0 counts as failure. The start value stands if an exception is thrown, which
    // leads to the rollback below.
    int ergebnis = -3;
    try {
        // Each press starts over, as the wizard does: the staging tables hold this file only.
        m_vorgang->ImportTabellenLeeren();
        ergebnis = m_vorgang->EinlesenUndZwischenspeichern();
    } catch (const FeroltException &e) {
        MeldungFehler(e.message());
    }
    if (ergebnis == 0) {
        m_transaktion->commit();
        m_ergebnis->setText(m_log->ilLogDatei.last());
    } else {
        if (m_transaktion->isActive())
            m_transaktion->rollback();
        m_ergebnis->setText(QStringLiteral("Es wurde nichts zwischengespeichert."));
    }
}
