/*
 * Builds a dialog around a read-only text field whose content can be printed, saved or mailed.
 * Callers add text through FuelleMemo and choose a mode with TextanzeigeInitialisieren; the
 * error-protocol mode alone shows the toolbar and appends company data and a timestamp. Company
 * data source, mail sender, user-data folder and support address are file-wide variables shared by
 * all windows, so they have to be set before a protocol is initialised or sent. Saving and sending
 * both go through writeText and report their outcome in the toolbar's label.
 */
#include "uFO_Textanzeige01.h"
#include "uUN_DateiRoutinen.h"

#include "AdvGlassButtonFerolt.h"
#include "platform/ui/DialogSeam.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QToolBar>
#include <QVBoxLayout>

#include <optional>

namespace {
// Both functions may stay unset: the window tests them before each call and goes on with empty
// company data or with the failure status.
std::function<TextanzeigeFirmenDaten()> firmenDatenQuelle;
std::function<int(const TextanzeigeEmail &)> emailVersand;
QString benutzerDatenOrdner;
// Set by the installation; without it the protocol cannot be sent.
QString supportAdresseWert;

const QString ProtokollDatei = QStringLiteral("Fehlerprotokoll.txt");

// QSaveFile writes to a temporary file and commit() puts it in place of the target, so a failure
// leaves an existing protocol untouched. The result of write() needs no test here, because
// commit() also returns false after a write error.
bool writeText(const QString &path, const QString &text)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.write(text.toUtf8());
    return file.commit();
}

} // namespace

void TFO_Textanzeige01::setFirmenDatenQuelle(std::function<TextanzeigeFirmenDaten()> source)
{
    firmenDatenQuelle = std::move(source);
}
void TFO_Textanzeige01::setEmailVersand(std::function<int(const TextanzeigeEmail &)> sender)
{
    emailVersand = std::move(sender);
}
void TFO_Textanzeige01::setBenutzerDatenOrdner(const QString &folder) { benutzerDatenOrdner = folder; }
void TFO_Textanzeige01::setSupportAdresse(const QString &address) { supportAdresseWert = address; }
QString TFO_Textanzeige01::supportAdresse() { return supportAdresseWert; }

TFO_Textanzeige01::TFO_Textanzeige01(QWidget *parent)
    : FeroltForm(parent)
{
    setObjectName(QStringLiteral("FO_Textanzeige01"));
    setWindowTitle(QStringLiteral("Hinweis"));
    setMinimumSize(650, 500);

    ProtokollFeld = new QPlainTextEdit(this);
    ProtokollFeld->setReadOnly(true);
    ProtokollFeld->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);

    RzToolbarVerarbeitungsAktionen = new QToolBar(this);
    Senden = RzToolbarVerarbeitungsAktionen->addAction(QStringLiteral("Protokoll an Support Senden"));
    Drucken = RzToolbarVerarbeitungsAktionen->addAction(QStringLiteral("Protokoll drucken..."));
    Speichern = RzToolbarVerarbeitungsAktionen->addAction(QStringLiteral("Protokoll speichern..."));
    cxLabelVerarbeitungsHinweis = new QLabel(this);
    RzToolbarVerarbeitungsAktionen->addWidget(cxLabelVerarbeitungsHinweis);
    // Hidden until TextanzeigeInitialisieren selects the error protocol; in the other modes there
    // is no printing, saving or sending.
    RzToolbarVerarbeitungsAktionen->setVisible(false);
    connect(Senden, &QAction::triggered, this, &TFO_Textanzeige01::senden);
    connect(Drucken, &QAction::triggered, this, &TFO_Textanzeige01::drucken);
    connect(Speichern, &QAction::triggered, this, &TFO_Textanzeige01::speichern);

    ActionSchliessen = new QAction(QStringLiteral("Schließen"), this);
    ActionSchliessen->setShortcut(QKeySequence(Qt::Key_F12));
    // The action sits in no toolbar, so the window itself must own it for F12 to work.
    addAction(ActionSchliessen);
    connect(ActionSchliessen, &QAction::triggered, this, &QDialog::accept);
    ButtonSchliessen = new TAdvGlassButtonFerolt(ActionSchliessen->text(), this);
    ButtonSchliessen->setDefaultButton(true);
    connect(ButtonSchliessen, &QPushButton::clicked, ActionSchliessen, &QAction::trigger);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(ProtokollFeld, 1);
    layout->addWidget(RzToolbarVerarbeitungsAktionen);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(ButtonSchliessen);
    layout->addLayout(buttons);
}

void TFO_Textanzeige01::FuelleMemo(const QString &text) { ProtokollFeld->appendPlainText(text); }

// Text already in the field stays: the protocol lines go below what FuelleMemo has put there, and
// a second call in this mode appends the block again. With taaKeineAngabe the title remains as it
// was.
void TFO_Textanzeige01::TextanzeigeInitialisieren(TTextanzeigeArt textanzeigeArt)
{
    cxLabelVerarbeitungsHinweis->clear();
    RzToolbarVerarbeitungsAktionen->setVisible(false);
    switch (textanzeigeArt) {
    case taaFehlerprotokollBackupRestore: {
        RzToolbarVerarbeitungsAktionen->setVisible(true);
        setWindowTitle(QStringLiteral("Fehlerprotokoll"));
        const TextanzeigeFirmenDaten f = firmenDatenQuelle ? firmenDatenQuelle() : TextanzeigeFirmenDaten();
        // Read once, so that date and time in the last line belong to the same moment even around
        // midnight.
        const QDateTime now = QDateTime::currentDateTime();
        const QStringList lines = {
            QStringLiteral("----------------------------"),
            QString(),
            QStringLiteral("Kundendaten: "),
            QString(),
            QStringLiteral("Kundenname: ") + f.Name,
            QStringLiteral("Strasse: ") + f.Strasse,
            QStringLiteral("Ort: ") + f.PLZ + QLatin1Char(' ') + f.Ort,
            QStringLiteral("Land: ") + f.Land,
            QStringLiteral("Telefon: ") + f.Telefon,
            QStringLiteral("Fax: ") + f.Fax,
            QStringLiteral("E-Mail: ") + f.EMail,
            QString(),
            QStringLiteral("Fehler aufgetreten am ") + now.toString(QStringLiteral("dd.MM.yyyy ")) + QStringLiteral("um ")
                + now.toString(QStringLiteral("hh:mm:ss")),
        };
        for (const QString &line : lines)
            FuelleMemo(line);
        break;
    }
    case taaVorgangsanmerkungen:
        setWindowTitle(QStringLiteral("Anmerkungen"));
        resize(minimumSize());
        break;
    case taaKeineAngabe: break;
    }
}

void TFO_Textanzeige01::drucken()
{
    ferolt::ui::printPlainText(windowTitle(), ProtokollFeld->toPlainText(), this);
}

void TFO_Textanzeige01::speichern()
{
    ferolt::ui::DialogRequest r;
    r.kind = ferolt::ui::DialogKind::Folder;
    r.owner = this;
    r.caption = QStringLiteral("Speicherort für Fehlerprotokoll");
    r.instruction = QStringLiteral("Bitte geben Sie einen Ordner an, in dem Sie das Fehlerprotokoll abspeichern möchten");
    const ferolt::ui::DialogAnswer a = ferolt::ui::showDialog(r);
    if (a.result != ferolt::ui::ButtonOk || a.files.isEmpty())
        return;
    const QString folder = withTrailingSlash(a.files.first());
    if (writeText(folder + ProtokollDatei, ProtokollFeld->toPlainText()))
        cxLabelVerarbeitungsHinweis->setText(QStringLiteral("Das Fehlerprotokoll wurde erfolgreich in ") + folder
                                             + ProtokollDatei + QStringLiteral(" gespeichert"));
    else
        cxLabelVerarbeitungsHinweis->setText(QStringLiteral("Fehler beim Speichern des Fehlerprotokolls"));
}

void TFO_Textanzeige01::senden()
{
    const TextanzeigeFirmenDaten f = firmenDatenQuelle ? firmenDatenQuelle() : TextanzeigeFirmenDaten();
    const QDateTime now = QDateTime::currentDateTime();
    TextanzeigeEmail mail;
    mail.An = supportAdresseWert;
    mail.Von = f.EMail;
    mail.Betreff = QStringLiteral("FO_Textanzeige01 Datensicherung Warenwirtschaft - Kunde : ") + f.Name;
    mail.Text = QStringLiteral("Fehlerhaftes Backup bei Kunde ") + QLatin1Char('"') + f.Name + QLatin1Char('"')
        + QStringLiteral(" am ") + now.toString(QStringLiteral("dd.MM.yyyy ")) + QStringLiteral("um ")
        + now.toString(QStringLiteral("hh:mm:ss")) + QStringLiteral(" - ") + QStringLiteral("FO_Textanzeige01 im Anhang");
    // Without a user-data folder the copy goes into a private folder: a fixed name in the shared
    // temporary folder can be taken first by another user.
    std::optional<QTemporaryDir> privat;
    // The optional keeps the private folder alive until the function ends. QTemporaryDir deletes
    // its folder when destroyed, so a narrower scope would take the attachment away before the
    // sender runs.
    if (benutzerDatenOrdner.isEmpty())
        privat.emplace();
    // An invalid private folder gives an empty path and then an empty file name, which ends in the
    // failure message instead of a write to the working directory.
    const QString ordner = privat ? (privat->isValid() ? privat->path() : QString()) : benutzerDatenOrdner;
    const QString file = ordner.isEmpty() ? QString() : withTrailingSlash(ordner) + ProtokollDatei;
    int status = 255;
    // Evaluated from left to right: with a blank support address or no folder nothing is written
    // and status stays 255. The file is attached only after it was written completely.
    if (!supportAdresseWert.trimmed().isEmpty() && !file.isEmpty() && writeText(file, ProtokollFeld->toPlainText())) {
        mail.Anhaenge << file;
        try {
            status = emailVersand ? emailVersand(mail) : 255;
        } catch (...) {
            // An exception from the sender counts as a failed dispatch and must not skip the
            // removal of the file below.
            status = 255;
        }
    }
    // The copy lives only as long as this call, so the sender has to be done with the attachment
    // when it returns.
    if (!file.isEmpty())
        QFile::remove(file);
    cxLabelVerarbeitungsHinweis->setText(status == 0 ? QStringLiteral("Fehlerprotokoll erfolgreich versendet.")
                                                     : QStringLiteral("Fehler beim Versenden des Fehlerprotokolls."));
}
