#include "uFO_Datenwiederherstellung01.h"
#include "maintenance/uFO_DatensicherungDM.h"
#include "platform/memtable/MemTable.h"

#include "BackupFortschritt.h"
#include "BackupOrdner.h"
#include "WizardRahmen.h"
#include "uUN_BackupEintraege.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DialogZustandSpeicher.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Datenbanken.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/LookupRowEditor.h"
#include "platform/archive/BackupArchive.h"
#include "platform/os/IniDocument.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QVersionNumber>

namespace {

struct Seite
{
    const char *titel;
    const char *hilfe;
};
const Seite Seiten[] = {
    {"Willkommen", "In diesem Bereich finden Sie zu jedem Schritt der Datenwiederherstellung Hinweise, was Sie einstellen müssen."},
    {"Sicherungsauswahl", "Wählen Sie hier das Verzeichnis und die Datensicherung aus, aus der Sie Ihre Daten wiederherstellen möchten."},
    {"Wiederherstellungsart", "Bei der Gesamtwiederherstellung wird alles wiederhergestellt, was die Sicherung enthält. Bei der "
                              "benutzerdefinierten Wiederherstellung wählen Sie die Mandanten und Vorlagen selbst."},
    {"Pfadeinstellungen", "Geben Sie hier an, in welche Verzeichnisse die Dateien wiederhergestellt werden sollen."},
    {"Zusammenfassung", "Überprüfen Sie die Einstellungen und klicken Sie auf die Schaltfläche \"Starten\" um die "
                        "Datenwiederherstellung zu beginnen."},
    {"Datenwiederherstellung", "Bitte warten Sie, bis die Datenwiederherstellung abgeschlossen ist."},
    {"Protokoll", "Die Datenwiederherstellung ist beendet."},
};

QString programmVersion()
{
    const TGlobal *g = Global();
    return g && g->glFrontend ? g->glFrontend->ftVersion : QString();
}

} // namespace

struct TFO_Datenwiederherstellung01::Firma
{
    int nummer = 0;
    QString name;
    QString vorlage;
    QString version;
    QString dokumente, exporte, druckvorlagen, archiv, onlineupdate;
};

class RestoreFortschritt : public BackupFortschritt
{
public:
    explicit RestoreFortschritt(TFO_Datenwiederherstellung01 &f) : m_f(f) {}
    void BalkenGesamt(int p) override { m_f.Fortschritt->setValue(std::clamp(p, 0, 100)); }
    void StatusZeile(const QString &z) override { m_f.cxMemoStatus->appendPlainText(z); }
    void NachrichtenVerarbeiten() override { QApplication::processEvents(); }

private:
    TFO_Datenwiederherstellung01 &m_f;
};

TFO_Datenwiederherstellung01::TFO_Datenwiederherstellung01(QWidget *parent)
    : QDialog(parent), m_eintraege(std::make_unique<TBackupEintraege>()), m_fortschritt(std::make_unique<RestoreFortschritt>(*this))
{
    setObjectName(QStringLiteral("FO_Datenwiederherstellung01"));
    setWindowTitle(QStringLiteral("Datenwiederherstellung"));
    m_eintraege->beFortschritt = m_fortschritt.get();
    m_rahmen = WizardRahmen::bauen(this);

    auto *s1 = new QWidget;
    auto *l1 = new QVBoxLayout(s1);
    auto *willkommen = new QLabel(QStringLiteral("Mit Hilfe des Datenwiederherstellungs-Assistenten der Ferolt Warenwirtschaft stellen Sie "
                                                 "in wenigen Schritten Ihre Daten aus einer Datensicherung wieder her."));
    willkommen->setWordWrap(true);
    l1->addWidget(willkommen);
    l1->addStretch(1);
    m_rahmen.Seiten->addWidget(s1);

    auto *s2 = new QWidget;
    auto *l2 = new QVBoxLayout(s2);
    auto *ordner = new QHBoxLayout;
    cxTextEditRestorePfad = new QLineEdit;
    cxTextEditRestorePfad->setObjectName(QStringLiteral("cxTextEditRestorePfad"));
    auto *aktualisieren = new QPushButton(QStringLiteral("Aktualisieren"));
    ordner->addWidget(cxTextEditRestorePfad, 1);
    ordner->addWidget(aktualisieren);
    l2->addWidget(new QLabel(QStringLiteral("Verzeichnis der Datensicherungen:")));
    l2->addLayout(ordner);
    ArchivListe = new QTableWidget(0, 6);
    ArchivListe->setHorizontalHeaderLabels({QStringLiteral("Datum"), QStringLiteral("Name"), QStringLiteral("Größe"),
                                            QStringLiteral("Anzahl Dateien"), QStringLiteral("Datenbank Version"),
                                            QStringLiteral("Ferolt Version")});
    ArchivListe->setSelectionBehavior(QAbstractItemView::SelectRows);
    ArchivListe->setSelectionMode(QAbstractItemView::SingleSelection);
    ArchivListe->setEditTriggers(QAbstractItemView::NoEditTriggers);
    ArchivListe->horizontalHeader()->setStretchLastSection(true);
    l2->addWidget(ArchivListe, 1);
    LabelKommentar = new QLabel;
    LabelKommentar->setWordWrap(true);
    l2->addWidget(LabelKommentar);
    connect(aktualisieren, &QPushButton::clicked, this, [this] { SicherungenAuflisten(); });
    connect(cxTextEditRestorePfad, &QLineEdit::returnPressed, this, [this] { SicherungenAuflisten(); });
    connect(ArchivListe, &QTableWidget::currentCellChanged, this, [this](int zeile) {
        QTableWidgetItem *i = ArchivListe->item(zeile, 1);
        LabelKommentar->setText(i ? i->data(Qt::UserRole + 1).toString() : QString());
    });
    m_rahmen.Seiten->addWidget(s2);

    auto *s3 = new QWidget;
    auto *l3 = new QGridLayout(s3);
    cxRadioButtonGesamt = new QRadioButton(QStringLiteral("Gesamtwiederherstellung"));
    cxRadioButtonBenutzerdefiniert = new QRadioButton(QStringLiteral("Benutzerdefinierte Wiederherstellung"));
    cxRadioButtonGesamt->setChecked(true);
    l3->addWidget(cxRadioButtonGesamt, 0, 0);
    l3->addWidget(cxRadioButtonBenutzerdefiniert, 0, 1);
    for (int i = 0; i < 10; ++i) {
        CheckBoxMandant[size_t(i)] = new QCheckBox(QStringLiteral("<Kein Mandant in der Sicherung>"));
        CheckBoxMandant[size_t(i)]->setEnabled(false);
        ComboBoxMandant[size_t(i)] = new QComboBox;
        ComboBoxMandant[size_t(i)]->setEnabled(false);
        l3->addWidget(CheckBoxMandant[size_t(i)], 1 + i, 0);
        l3->addWidget(ComboBoxMandant[size_t(i)], 1 + i, 1);
        connect(CheckBoxMandant[size_t(i)], &QCheckBox::clicked, this,
                [this, i] { ComboBoxMandant[size_t(i)]->setEnabled(CheckBoxMandant[size_t(i)]->isChecked()); });
    }
    auto umschalten = [this] {
        const bool frei = cxRadioButtonBenutzerdefiniert->isChecked();
        for (int i = 0; i < m_firmen.size() && i < 10; ++i) {
            CheckBoxMandant[size_t(i)]->setEnabled(frei);
            ComboBoxMandant[size_t(i)]->setEnabled(frei && CheckBoxMandant[size_t(i)]->isChecked());
            if (!frei)
                CheckBoxMandant[size_t(i)]->setChecked(true);
        }
    };
    connect(cxRadioButtonGesamt, &QRadioButton::clicked, this, umschalten);
    connect(cxRadioButtonBenutzerdefiniert, &QRadioButton::clicked, this, umschalten);
    m_rahmen.Seiten->addWidget(s3);

    auto *s4 = new QWidget;
    auto *l4 = new QFormLayout(s4);
    for (auto &[feld, text] : {std::pair{&PfadDokumente, "Dokumente"}, std::pair{&PfadExporte, "Export-Dateien"},
                               std::pair{&PfadDruckvorlagen, "Druckvorlagen"}, std::pair{&PfadArchiv, "Rechnungsarchiv"},
                               std::pair{&PfadOnlineupdate, "Onlineupdate"}}) {
        *feld = new QLineEdit;
        l4->addRow(QString::fromUtf8(text), *feld);
    }
    m_rahmen.Seiten->addWidget(s4);

    auto *s5 = new QWidget;
    auto *l5 = new QVBoxLayout(s5);
    cxMemoZusammenfassung = new QPlainTextEdit;
    cxMemoZusammenfassung->setReadOnly(true);
    l5->addWidget(cxMemoZusammenfassung);
    m_rahmen.Seiten->addWidget(s5);

    auto *s6 = new QWidget;
    auto *l6 = new QVBoxLayout(s6);
    Fortschritt = new QProgressBar;
    Fortschritt->setRange(0, 100);
    l6->addWidget(Fortschritt);
    cxMemoStatus = new QPlainTextEdit;
    cxMemoStatus->setReadOnly(true);
    l6->addWidget(cxMemoStatus, 1);
    m_rahmen.Seiten->addWidget(s6);

    auto *s7 = new QWidget;
    auto *l7 = new QVBoxLayout(s7);
    LabelProtokoll = new QLabel;
    LabelProtokoll->setWordWrap(true);
    LabelProtokoll->setStyleSheet(QStringLiteral("font-weight: bold;"));
    l7->addWidget(LabelProtokoll);
    l7->addStretch(1);
    m_rahmen.Seiten->addWidget(s7);

    ActionZurueck = m_rahmen.aktion(this, QStringLiteral("Zurück"), Qt::Key_F7, [this] { ActionZurueckExecute(); });
    ActionWeiter = m_rahmen.aktion(this, QStringLiteral("Weiter"), Qt::Key_F8, [this] { ActionWeiterExecute(); });
    ActionAbbrechen = m_rahmen.aktion(this, QStringLiteral("Abbrechen"), Qt::Key_F11, [this] { ActionAbbrechenExecute(); });
    ActionSchliessen = m_rahmen.aktion(this, QStringLiteral("Schliessen"), Qt::Key_F12, [this] { done(m_abgebrochen ? 3 : 1); });
    ActionZurueck->setEnabled(false);
    ActionSchliessen->setEnabled(false);

    // "Speichern" (F10, no button) closes with OK, but never under the running restore.
    auto *speichern = new QAction(QStringLiteral("Speichern"), this);
    speichern->setObjectName(QStringLiteral("ActionSpeichern"));
    speichern->setShortcut(Qt::Key_F10);
    speichern->setShortcutContext(Qt::WindowShortcut);
    addAction(speichern);
    connect(speichern, &QAction::triggered, this, [this] {
        if (!m_laeuft)
            done(1);
    });

    m_eintraege->beDatenSicherungsVorlagen.HoleTemplatesAusDatenbank();
    seiteZeigen(0);
    resize(860, 560);
    m_eigenschaften = std::make_unique<TDialogZustandSpeicher>(QStringLiteral("Einstellungen"), QList<QAbstractButton *>{},
                                                               QList<QLineEdit *>{cxTextEditRestorePfad});
    m_eigenschaften->Wiederherstellen(objectName());
}

TFO_Datenwiederherstellung01::~TFO_Datenwiederherstellung01()
{
    if (m_eigenschaften)
        m_eigenschaften->Speichern(objectName());
}

int TFO_Datenwiederherstellung01::aktuelleSeite() const { return m_rahmen.Seiten->currentIndex() + 1; }

void TFO_Datenwiederherstellung01::seiteZeigen(int seite)
{
    m_rahmen.gruppeZeigen(seite, QString::fromUtf8(Seiten[seite].titel), QString::fromUtf8(Seiten[seite].hilfe));
}

void TFO_Datenwiederherstellung01::SicherungenAuflisten()
{
    ArchivListe->setRowCount(0);
    m_eintraege->beRestorePfad = backupOrdner(cxTextEditRestorePfad->text());
    TFO_DatensicherungDM *dm = FO_DatensicherungDM();
    if (!dm)
        return;
    // The full check runs when one is chosen.
    m_eintraege->RestoreGridFuellen();
    struct Zeile
    {
        QDateTime datum;
        QString name, groesse, anzahl, dbVersion, version, kommentar;
    };
    QList<Zeile> zeilen;
    memtable::MemTable &t = *dm->SQLMemTableBackupDateien;
    for (t.first(); !t.eof(); t.next()) {
        auto wert = [&t](const char *f) { return t.field(QLatin1String(f)).asString(); };
        zeilen.append({t.field(QStringLiteral("BACKUP_DATE")).asDateTime(), wert("BACKUP_FILENAME"), wert("BACKUP_SIZE"), wert("BACKUP_FILECOUNT"),
                       wert("BACKUP_DATABASE_VERSION"), wert("BACKUP_FEROLT_VERSION"), wert("BACKUP_COMMENTS")});
    }
    std::sort(zeilen.begin(), zeilen.end(), [](const Zeile &a, const Zeile &b) { return a.datum > b.datum; });
    for (const Zeile &z : std::as_const(zeilen)) {
        const int r = ArchivListe->rowCount();
        ArchivListe->insertRow(r);
        const QString werte[] = {z.datum.toString(QStringLiteral("dd.MM.yyyy hh:mm")), z.name, z.groesse, z.anzahl, z.dbVersion, z.version};
        for (int c = 0; c < 6; ++c)
            ArchivListe->setItem(r, c, new QTableWidgetItem(werte[c]));
        ArchivListe->item(r, 1)->setData(Qt::UserRole + 1, z.kommentar);
    }
    if (ArchivListe->rowCount() > 0)
        ArchivListe->setCurrentCell(0, 0);
}

bool TFO_Datenwiederherstellung01::archivGewaehlt()
{
    const int zeile = ArchivListe->currentRow();
    if (zeile < 0) {
        MeldungHinweis(QStringLiteral("Bitte wählen Sie eine Datensicherung aus"), QStringLiteral("Ungültige Auswahl"));
        return false;
    }
    const QString datei = m_eintraege->beRestorePfad + ArchivListe->item(zeile, 1)->text();
    m_archivVersion = ArchivListe->item(zeile, 4)->text();
    // The versions first: they need no reading of the whole archive.
    if (QVersionNumber::fromString(m_archivVersion) > QVersionNumber::fromString(programmVersion())) {
        MeldungHinweis(QStringLiteral("Die von Ihnen ausgewählte Sicherungsdatei wurde mit einer neueren Programmversion (%1) erstellt als die, mit "
                                      "der Sie gerade arbeiten (%2).\n\r\n\rDie Datenwiederherstellung kann in so einem Fall nicht durchgeführt werden.")
                           .arg(m_archivVersion, programmVersion()),
                       QStringLiteral("Ungültige Auswahl"));
        return false;
    }
    if (m_archivVersion.startsWith(QLatin1String("1.0"), Qt::CaseInsensitive)) {
        MeldungHinweis(QStringLiteral("Die von Ihnen ausgewählte Sicherungsdatei wurde mit der Version 1 erstellt.\n\r\n\rDie Datenwiederherstellung "
                                      "in die Version 2 und höher kann in so einem Fall nicht durchgeführt werden."),
                       QStringLiteral("Ungültige Auswahl"));
        return false;
    }
    const archive::CheckResult c = archive::checkArchive(datei, [] { QApplication::processEvents(); });
    if (c.code != 0) {
        MeldungHinweis(QStringLiteral("Die Sicherungsdatei \"%1\" ist beschädigt oder unvollständig (%2). Eine Wiederherstellung aus dieser "
                                      "Datei ist nicht möglich.")
                           .arg(QFileInfo(datei).fileName(), c.entry.isEmpty() ? c.reason : c.entry),
                       QStringLiteral("Ungültige Auswahl"));
        return false;
    }
    m_eintraege->AusgewaehlteRestoreDatei = datei;
    return true;
}

void TFO_Datenwiederherstellung01::firmenFuellen()
{
    m_firmen.clear();
    archive::ArchiveReader r;
    QByteArray info;
    if (r.open(m_eintraege->AusgewaehlteRestoreDatei))
        r.readEntry(QStringLiteral("BackupInfo.ini"), info);
    const IniDocument ini = IniDocument::fromBytes(info);
    const int anzahl = ini.value(QStringLiteral("ProgrammInformationen"), QStringLiteral("AnzahlMandanten")).value_or(QString()).toInt();
    for (int c = 0; c < anzahl && c < 10; ++c) {
        const QString s = QStringLiteral("Mandant %1 / Benutzer 0").arg(c);
        auto wert = [&](const char *k) { return ini.value(s, QLatin1String(k)).value_or(QString()); };
        Firma f;
        f.nummer = wert("Mandanten_Nummer").toInt();
        f.name = wert("Mandanten_Name");
        f.vorlage = wert("Mandanten_Template");
        f.version = wert("Mandanten_DatenbankVersion");
        f.dokumente = wert("Benutzer_Dokumente");
        f.exporte = wert("Benutzer_Exports");
        f.druckvorlagen = wert("Benutzer_Reports");
        f.archiv = wert("Benutzer_Archive");
        f.onlineupdate = wert("Benutzer_Onlineupdate");
        m_firmen.append(f);
    }
    for (int i = 0; i < 10; ++i) {
        QCheckBox *b = CheckBoxMandant[size_t(i)];
        QComboBox *k = ComboBoxMandant[size_t(i)];
        k->clear();
        b->setEnabled(false);
        k->setEnabled(false);
        if (i >= m_firmen.size()) {
            b->setText(QStringLiteral("<Kein Mandant in der Sicherung>"));
            b->setChecked(false);
            continue;
        }
        b->setText(m_firmen[i].name);
        b->setChecked(true);
        ferolt::ui::PickItemList liste;
        int auswahl = -1;
        // A whole backup has no template name: every restore template fits it.
        m_eintraege->beDatenSicherungsVorlagen.ComboBoxRestoreFuellen(
            liste, auswahl, m_firmen[i].vorlage.isEmpty() ? DatenKomplettSicherung : m_firmen[i].vorlage);
        for (const ferolt::ui::PickItem &p : liste.items())
            k->addItem(p.description, p.value);
        k->setCurrentIndex(auswahl);
    }
    cxRadioButtonGesamt->setChecked(true);
}

void TFO_Datenwiederherstellung01::pfadeVorschlagen()
{
    if (m_firmen.isEmpty())
        return;
    const QString basis = backupOrdner(Global()->glPfade->pfBenutzerDaten);
    const Firma &f = m_firmen.first();
    // The folder the backup came from when it exists here, else the installation's own.
    auto vorschlag = [&](const QString &gesichert, const char *ersatz) {
        if (!gesichert.isEmpty() && QFileInfo(gesichert).isDir())
            return backupOrdner(gesichert);
        return QFileInfo(basis + QLatin1String(ersatz)).isDir() ? basis + QLatin1String(ersatz) : QString();
    };
    PfadDokumente->setText(vorschlag(f.dokumente, "Dokumente/"));
    PfadExporte->setText(vorschlag(f.exporte, "Export/"));
    PfadDruckvorlagen->setText(vorschlag(f.druckvorlagen, "Reports/"));
    PfadArchiv->setText(vorschlag(f.archiv, "Archiv/"));
    PfadOnlineupdate->setText(vorschlag(f.onlineupdate, "Onlineupdate/"));
}

void TFO_Datenwiederherstellung01::zusammenfassungSchreiben()
{
    QStringList l{QStringLiteral("Ausgewählte Datensicherung: ") + m_eintraege->AusgewaehlteRestoreDatei, QString(),
                  cxRadioButtonGesamt->isChecked() ? QStringLiteral("Gewählte Wiederherstellungsart: Gesamtwiederherstellung")
                                                   : QStringLiteral("Gewählte Wiederherstellungsart: Benutzerdefiniert"),
                  QString()};
    const TDatenbanken *d = Global()->glDatenbanken.get();
    for (int i = 0; i < m_firmen.size(); ++i) {
        if (!CheckBoxMandant[size_t(i)]->isChecked())
            continue;
        l << m_firmen[i].name + QStringLiteral(": ") + ComboBoxMandant[size_t(i)]->currentText();
        // The archive's number decides which company of this installation is overwritten.
        const TDatenbank *e = d ? d->dbHoleDatenbank(m_firmen[i].nummer) : nullptr;
        if (e && !e->dbDatenbankName.isEmpty())
            l << QStringLiteral("Der Mandant Nr. %1 \"%2\" dieser Installation wird durch die Sicherung ersetzt.")
                     .arg(m_firmen[i].nummer)
                     .arg(e->dbDatenbankName);
        else
            l << QStringLiteral("Der Mandant Nr. %1 ist in dieser Installation nicht eingerichtet und wird angelegt.").arg(m_firmen[i].nummer);
    }
    l << QString() << QStringLiteral("Pfadeinstellungen für die Rücksicherung:") << QStringLiteral("Dokumente: ") + PfadDokumente->text()
      << QStringLiteral("Export-Dateien: ") + PfadExporte->text() << QStringLiteral("Druckvorlagen: ") + PfadDruckvorlagen->text()
      << QStringLiteral("Rechnungsarchiv: ") + PfadArchiv->text() << QStringLiteral("Onlineupdate: ") + PfadOnlineupdate->text();
    cxMemoZusammenfassung->setPlainText(l.join(QLatin1Char('\n')));
}

void TFO_Datenwiederherstellung01::ActionWeiterExecute()
{
    switch (aktuelleSeite()) {
    case 1:
        seiteZeigen(1);
        ActionZurueck->setEnabled(true);
        if (cxTextEditRestorePfad->text().isEmpty())
            cxTextEditRestorePfad->setText(backupOrdner(Global()->glPfade->pfBenutzerDaten));
        SicherungenAuflisten();
        break;
    case 2:
        if (!archivGewaehlt())
            return;
        firmenFuellen();
        seiteZeigen(2);
        break;
    case 3: {
        bool gewaehlt = false;
        for (int i = 0; i < m_firmen.size(); ++i)
            gewaehlt = gewaehlt || CheckBoxMandant[size_t(i)]->isChecked();
        if (!gewaehlt) {
            MeldungHinweis(QStringLiteral("Bitte wählen Sie mindestens einen Mandanten aus."));
            return;
        }
        pfadeVorschlagen();
        seiteZeigen(3);
        break;
    }
    case 4:
        zusammenfassungSchreiben();
        ActionWeiter->setText(QStringLiteral("Starten"));
        seiteZeigen(4);
        break;
    case 5:
        if (!ferolt::products::lookupEditRight(QStringLiteral("xSonstiges_DatenwiederherstellungDurchfuehren"))) {
            MeldungFehlendeRechte();
            return;
        }
        starten();
        break;
    case 6:
        seiteZeigen(6);
        ActionWeiter->setVisible(false);
        ActionAbbrechen->setVisible(false);
        ActionSchliessen->setEnabled(true);
        break;
    default:
        break;
    }
}

void TFO_Datenwiederherstellung01::ActionZurueckExecute()
{
    const int seite = aktuelleSeite();
    if (seite < 2 || seite > 5)
        return;
    if (seite == 5)
        ActionWeiter->setText(QStringLiteral("Weiter"));
    seiteZeigen(seite - 2);
    ActionZurueck->setEnabled(seite > 2);
}

void TFO_Datenwiederherstellung01::starten()
{
    ActionZurueck->setEnabled(false);
    ActionWeiter->setEnabled(false);
    ActionWeiter->setText(QStringLiteral("Weiter"));
    seiteZeigen(5);
    TBackupEintraege &e = *m_eintraege;
    e.RestoreMandant.clear();
    for (int i = 0; i < m_firmen.size(); ++i) {
        if (!CheckBoxMandant[size_t(i)]->isChecked())
            continue;
        TRestoreMandant m;
        m.MandantenName = m_firmen[i].name;
        m.MandantenNummer = m_firmen[i].nummer;
        e.beDatenSicherungsVorlagen.dstHoleVorlageZuNamen(ComboBoxMandant[size_t(i)]->currentText(), m.MandantenTemplate);
        e.RestoreMandant.append(m);
    }
    e.RestorePfade.Dokumente = backupOrdner(PfadDokumente->text());
    e.RestorePfade.FExports = backupOrdner(PfadExporte->text());
    e.RestorePfade.Reports = backupOrdner(PfadDruckvorlagen->text());
    e.RestorePfade.Archiv = backupOrdner(PfadArchiv->text());
    e.RestorePfade.OnlineUpdate = backupOrdner(PfadOnlineupdate->text());
    m_laeuft = true;
    e.DateienAusBackupDateiRuecksichern(m_archivVersion, cxRadioButtonBenutzerdefiniert->isChecked());
    m_laeuft = false;
    if (e.BackUpAbgebroch) {
        m_abgebrochen = true;
        LabelProtokoll->setText(QStringLiteral("Datenwiederherstellung durch den Benutzer abgebrochen."));
    } else if (e.DateiFehlerEntpacken.isEmpty() && e.DatenbankFehlerListe.isEmpty()) {
        LabelProtokoll->setText(QStringLiteral("Datenwiederherstellung erfolgreich abgeschlossen.\n\nWiederhergestellte Dateien: %1\n"
                                               "Wiederhergestellte Datenbanken: %2")
                                    .arg(e.AnzahlFehlerfreierDateien)
                                    .arg(e.AnzahlFehlerfreierDatenbanken));
    } else {
        QStringList fehler;
        for (const TFehler &f : std::as_const(e.DateiFehlerEntpacken))
            fehler << f.FehlerhafteDatei + QStringLiteral(": ") + f.Fehler;
        for (const TFehler &f : std::as_const(e.DatenbankFehlerListe))
            fehler << f.FehlerhafteDatei + QStringLiteral(": ") + f.Fehler;
        LabelProtokoll->setText(QStringLiteral("Es sind Fehler aufgetreten.\n\n") + fehler.join(QLatin1Char('\n')));
    }
    ActionWeiter->setEnabled(true);
    if (m_abgebrochen)
        ActionWeiterExecute();
}

void TFO_Datenwiederherstellung01::ActionAbbrechenExecute()
{
    if (m_laeuft) {
        if (FrageJaNein(QStringLiteral("Möchten Sie die Datenwiederherstellung wirklich abbrechen?"),
                        QStringLiteral("Datenwiederherstellung abbrechen")) == ferolt::ui::ButtonYes)
            m_eintraege->BackUpAbgebroch = true;
        return;
    }
    if (aktuelleSeite() < 6)
        done(3);
}

void TFO_Datenwiederherstellung01::closeEvent(QCloseEvent *e)
{
    e->ignore();
    if (aktuelleSeite() == 7)
        ActionSchliessen->trigger();
    else
        ActionAbbrechen->trigger();
}

int DatenwiederherstellungsAssistentAnzeigen(TFO_DatensicherungDM &)
{
    TFO_Datenwiederherstellung01 f(QApplication::activeWindow());
    return f.exec();
}
