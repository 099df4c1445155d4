#include "import/uFO_DatenimportVorschau01.h"

#include "import/ImportStringGrid.h"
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
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {
const struct
{
    TImportDatenFormat format;
    const char *text, *endungen;
} formate[] = {{idfCSV, "CSV", "csv txt"}, {idfXLS, "Excel (XLS)", "xls"}, {idfXlsx, "Excel (XLSX)", "xlsx"},
               {idfODS, "OpenDocument (ODS)", "ods"}, {idfDBF, "dBASE (DBF)", "dbf"}, {idfACCESS, "Access", "mdb accdb"},
               {idfXML, "XML", "xml"}};
} // namespace

TFO_DatenimportVorschau01::TFO_DatenimportVorschau01(QWidget *parent)
    : QDialog(parent), m_vorschau(std::make_unique<TQuellVorschau>())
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
    connect(m_tabs, &QTabWidget::currentChanged, this, [this](int i) {
        m_vorschau->AktuellesTabellenblattSetzen(i);
        m_vorschau->QuellStringGridAktualisieren(m_ueberschriften->isChecked());
        felderZeigen();
    });
}

TFO_DatenimportVorschau01::~TFO_DatenimportVorschau01() = default;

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
    for (int i = 0; i < int(std::size(formate)); ++i)
        if (QString::fromLatin1(formate[i].endungen).split(QLatin1Char(' ')).contains(endung))
            m_format->setCurrentIndex(i);
    const auto format = TImportDatenFormat(m_format->currentData().toInt());
    m_leser = ImportLeserAnlegen(format);
    if (!m_leser)
        return;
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
}
