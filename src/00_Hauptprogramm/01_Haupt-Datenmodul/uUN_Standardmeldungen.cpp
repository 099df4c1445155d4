/*
 * Builds the program's standard messages and questions and returns the code of the button the user
 * chose. The plain ones pass caption, text, icon and buttons through messageBox, while the lock,
 * credit, payment and own-button dialogs fill a task-style DialogRequest themselves; both ways end
 * in showDialog. File-wide state holds three installable callbacks, the mark of a deleted user and
 * the customer whose credit is being asked about. The callbacks have to be installed before the
 * messages that use them are shown, otherwise the built-in fallbacks apply.
 */
#include "uUN_Standardmeldungen.h"

#include "GeloeschterBenutzer.h"

#include "platform/format/NumberFormat.h"
#include "platform/ui/DialogSeam.h"
#include "uUN_INIundRegistry.h"

#include <QApplication>
#include <QFontMetrics>
#include <QWidget>
#include <QLocale>

using namespace ferolt::ui;

namespace {
const QString CrLf = QStringLiteral("\r\n");

// Each of the three may be empty, and calling an empty std::function throws, so every use tests it
// first.
standardmeldungen::LockHolderDescriber lockHolderDescriber;
standardmeldungen::ContactAccountOpener contactAccountOpener;
standardmeldungen::AmountFormatter amountFormatter;

// State of the customer-credit question while it is shown.
int guthabenKontaktID = -1;
// Borrowed from the caller of FrageKundenguthabenVerrechnen and not owned here, so it is dropped
// as soon as the question ends. The ID of -1 above stands for "no question open" and keeps the
// link handler quiet.
db::FbTransaction *guthabenTransaktion = nullptr;

int messageBox(const QString &caption, const QString &text, DialogIcon icon, QList<int> buttons)
{
    DialogRequest r;
    r.kind = DialogKind::Message;
    r.caption = caption;
    r.text = text;
    r.icon = icon;
    r.buttons = std::move(buttons);
    return showDialog(r).result;
}

// A caption of blanks only counts as missing, so a box does not appear with an empty title. A
// given caption is returned without its outer blanks.
QString captionOr(const QString &caption, const QString &fallback)
{
    const QString t = caption.trimmed();
    return t.isEmpty() ? fallback : t;
}

// Shortening needs the switch, a font and a positive width together. If the shortening yields
// nothing, the full path is shown, so the question always names what would be deleted.
QString pathForDisplay(const QString &path, bool shorten, const QFontMetrics *canvas, int width)
{
    if (!shorten || !canvas || width <= 0)
        return path;
    const QString shortened = PfadAufBreiteKuerzen(path, *canvas, width);
    return shortened.isEmpty() ? path : shortened;
}

// withPath has to carry %1, %2 and %3 in the order line break, path, line break, which puts the
// path on a line of its own. An empty path selects withoutPath, which is used as it stands.
int deleteQuestion(const QString &caption, const QString &withoutPath, const QString &withPath,
                   const QString &path, bool shorten, const QFontMetrics *canvas, int width)
{
    // The three values go into one arg call, which replaces all places in a single pass. Chained
    // calls would treat a "%1" inside a path as a further place to fill.
    const QString text = path.isEmpty()
        ? withoutPath
        : withPath.arg(CrLf, pathForDisplay(path, shorten, canvas, width), CrLf);
    return messageBox(caption, text, DialogIcon::Question, {ButtonYes, ButtonNo});
}

// The lock dialog of the main data module with the buttons of one call.
DialogRequest lockDialog(const QString &content, bool readOnlyOffered)
{
    DialogRequest r;
    r.kind = DialogKind::Task;
    r.caption = QStringLiteral("Datensatz...");
    r.instruction = QStringLiteral("Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet.");
    r.text = content;
    r.icon = DialogIcon::Custom;
    r.minimumWidth = 450;
    // The order of the captions fixes the result codes: the first button gives 100, the second
    // 101. Callers depend on it, so a new button belongs at the end.
    if (readOnlyOffered)
        r.customButtons = {QStringLiteral("Schreibgeschützt öffnen"), QStringLiteral("Nicht öffnen")};
    else
        r.customButtons = {QStringLiteral("OK")};
    // The first button is the default, which is the read-only one when it is offered and OK
    // otherwise.
    r.defaultButton = FirstCustomButton;
    return r;
}

// Without an installed formatter the amount gets two decimals and a fixed EUR, whatever currency
// the firm uses elsewhere.
QString formatAmount(double amount)
{
    if (amountFormatter)
        return amountFormatter(amount);
    return ferolt::format::formatFixed(amount, 2) + QStringLiteral(" EUR");
}
} // namespace

namespace standardmeldungen {
// Each setter replaces the callback installed before. Passing an empty function brings back the
// behaviour without a callback.
void setLockHolderDescriber(LockHolderDescriber describer) { lockHolderDescriber = std::move(describer); }
void setContactAccountOpener(ContactAccountOpener opener) { contactAccountOpener = std::move(opener); }
void setAmountFormatter(AmountFormatter formatter) { amountFormatter = std::move(formatter); }
QString BetragText(double betrag) { return formatAmount(betrag); }
} // namespace standardmeldungen

namespace {
// Returned by reference so that one function serves both the setter and the query. The mark starts
// as false and keeps its value until the next call of BenutzerAlsGeloeschtMarkieren.
bool &geloeschtMarke()
{
    static bool geloescht = false;
    return geloescht;
}
} // namespace

void BenutzerAlsGeloeschtMarkieren(bool geloescht) { geloeschtMarke() = geloescht; }

// Returns false without any dialog for a user who is not marked. Otherwise it shows the notice and
// returns true, which tells the caller to leave out the saving; the notice comes again on every
// call while the mark is set.
bool GeloeschterBenutzerSpeichertNicht()
{
    if (!geloeschtMarke())
        return false;
    // The title is read before the notice opens, since the notice itself is then a dialog in
    // front. Without a modal window, or with a blank title, the text that names no window is used.
    const QWidget *fenster = QApplication::activeModalWidget();
    const QString titel = fenster ? fenster->windowTitle().trimmed() : QString();
    MeldungHinweis(titel.isEmpty()
                       ? QStringLiteral("Ihr Benutzer wurde in der Benutzerverwaltung gelöscht. Ihre Eingaben werden nicht gespeichert.")
                       : QStringLiteral("Ihr Benutzer wurde in der Benutzerverwaltung gelöscht. Ihre Eingaben in \"%1\" werden nicht gespeichert.")
                             .arg(titel));
    return true;
}

// ButtonNo can come back without the question having been asked, namely for a deleted user. The
// caller then takes the same path as for a declined save and cannot tell the two apart.
int FrageAenderungenSpeichern()
{
    // A deleted user is not offered to save: he is told what is not kept.
    if (GeloeschterBenutzerSpeichertNicht())
        return ButtonNo;
    return messageBox(QStringLiteral("Daten geändert..."),
                      QStringLiteral("Sie haben Änderungen an den Daten vorgenommen.%1%2Möchten Sie diese Änderungen speichern?")
                          .arg(CrLf, CrLf),
                      DialogIcon::Question, {ButtonYes, ButtonNo, ButtonCancel});
}

int FrageDatenLoeschen()
{
    return messageBox(QStringLiteral("Daten löschen..."),
                      QStringLiteral("Möchten Sie die ausgewählten Daten wirklich löschen?"), DialogIcon::Question,
                      {ButtonYes, ButtonNo});
}

int MeldungEingabeUnvollstaendig(const QString &feldBezeichnung)
{
    return messageBox(QStringLiteral("Daten unvollständig..."),
                      QStringLiteral("Die Eingaben im Feld '%1' sind unvollständig oder fehlerhaft.%2%3Bitte überprüfen Sie Ihre Eingaben.")
                          .arg(feldBezeichnung, CrLf, CrLf),
                      DialogIcon::Information, {ButtonOk});
}

int MeldungEingabenUnvollstaendig(const QStringList &feldBezeichnungen)
{
    // value(0) gives an empty string for an empty list instead of reading past its end, so no
    // fields at all still leads to a message, with '' as the name.
    if (feldBezeichnungen.size() <= 1)
        return MeldungEingabeUnvollstaendig(feldBezeichnungen.value(0));
    QStringList genannt;
    for (const QString &f : feldBezeichnungen)
        genannt << QStringLiteral("'%1'").arg(f);
    // takeLast needs a non-empty list, which the size check above ensures. Name, Ort and PLZ
    // become "'Name', 'Ort' und 'PLZ'": the last one leaves the list and the rest is joined by
    // commas.
    const QString letztes = genannt.takeLast();
    return messageBox(QStringLiteral("Daten unvollständig..."),
                      QStringLiteral("Die Eingaben in den Feldern %1 und %2 sind unvollständig oder fehlerhaft.%3%4Bitte überprüfen Sie Ihre Eingaben.")
                          .arg(genannt.join(QStringLiteral(", ")), letztes, CrLf, CrLf),
                      DialogIcon::Information, {ButtonOk});
}

int MeldungAnwendungsfehlerMitDetails(const QString &text, const QString &detail, const QString &zusatz)
{
    // The detail stands in brackets in a paragraph of its own. Joining the parts with + instead of
    // arg keeps percent signs in an error text as they are.
    QString t = text + CrLf + CrLf + QStringLiteral("(") + detail + QStringLiteral(")");
    if (!zusatz.isEmpty())
        t += CrLf + CrLf + zusatz;
    return messageBox(QStringLiteral("Anwendungsfehler..."), t, DialogIcon::Error, {ButtonOk});
}

int MeldungFehler(const QString &text)
{
    return messageBox(QStringLiteral("Anwendungsfehler..."), text, DialogIcon::Error, {ButtonOk});
}

// Text and title are both trimmed, and a blank title becomes "Hinweis...". Other notices of this
// file are routed through here to get the same look.
int MeldungHinweis(const QString &text, const QString &titel)
{
    return messageBox(captionOr(titel, QStringLiteral("Hinweis...")), text.trimmed(), DialogIcon::Information,
                      {ButtonOk});
}

void MeldungNichtAlleKontenGeloescht(int Ausgewaehlt, int Geloescht, int Fehlgeschlagen)
{
    // Only equal counts keep the function silent; the number of failures is not looked at in that
    // case.
    if (Geloescht == Ausgewaehlt)
        return;
    // With 5 selected and 3 deleted, 0 reported failures give the general notice, 1 gives the
    // singular sentence and 2 gives "2 Konten konnten nicht gelöscht werden."
    if (Fehlgeschlagen == 0)
        MeldungHinweis(QStringLiteral("Es konnten nicht alle Konten gelöscht werden."));
    else if (Fehlgeschlagen == 1)
        MeldungHinweis(QStringLiteral("Es konnte ein Konto nicht gelöscht werden."));
    else
        MeldungHinweis(QStringLiteral("%1 Konten konnten nicht gelöscht werden.").arg(Fehlgeschlagen));
}

int MeldungWarnung(const QString &text)
{
    return messageBox(QStringLiteral("Warnung..."), text, DialogIcon::Warning, {ButtonOk});
}

// The caller has to compare with ButtonOk before going on, as ButtonCancel is a possible answer
// here, unlike in MeldungWarnung.
int MeldungWarnungMitAbbrechen(const QString &text)
{
    return messageBox(QStringLiteral("Warnung..."), text, DialogIcon::Warning, {ButtonOk, ButtonCancel});
}

int MeldungFehlerMitTitel(const QString &text, const QString &titel)
{
    return messageBox(captionOr(titel, QStringLiteral("Fehler...")), text.trimmed(), DialogIcon::Error, {ButtonOk});
}

int MeldungFehlendeRechte()
{
    return messageBox(QStringLiteral("Fehlende Rechte..."),
                      QStringLiteral("Sie verfügen nicht über die nötigen Rechte,%1%2um diese Aktion auszuführen.")
                          .arg(CrLf, CrLf),
                      DialogIcon::Information, {ButtonOk});
}

int MeldungExcelNichtGefunden()
{
    return MeldungHinweis(
        QStringLiteral("Es konnte keine kompatible Version von Microsoft Excel auf diesem Computer gefunden werden."),
        QString());
}

int FrageJaNein(const QString &text, const QString &titel)
{
    return messageBox(captionOr(titel, QStringLiteral("Frage...")), text, DialogIcon::Question, {ButtonYes, ButtonNo});
}

int FrageJaNeinAbbrechen(const QString &text, const QString &titel)
{
    return messageBox(captionOr(titel, QStringLiteral("Frage...")), text, DialogIcon::Question,
                      {ButtonYes, ButtonNo, ButtonCancel});
}

// The pattern has no blanks around %1%2%3 because the line breaks separate the path from the
// words. The two questions below follow the same scheme.
int FrageDokumentLoeschen(const QString &dateiPfad, bool kuerzen, const QFontMetrics *canvas, int breite)
{
    return deleteQuestion(QStringLiteral("Dokument löschen..."),
                          QStringLiteral("Möchten Sie das entsprechende Dokument ebenfalls löschen?"),
                          QStringLiteral("Möchten Sie das entsprechende Dokument:%1%2%3ebenfalls löschen?"), dateiPfad,
                          kuerzen, canvas, breite);
}

int FrageDruckvorlagenLoeschen(const QString &dateiPfad, bool kuerzen, const QFontMetrics *canvas, int breite)
{
    return deleteQuestion(QStringLiteral("Druckvorlage(n) löschen..."),
                          QStringLiteral("Möchten Sie die entsprechende(n) Druckvorlage(n) ebenfalls löschen?"),
                          QStringLiteral("Möchten Sie die entsprechende(n) Druckvorlage(n):%1%2%3ebenfalls löschen?"),
                          dateiPfad, kuerzen, canvas, breite);
}

int FrageVerzeichnisLoeschen(const QString &dateiPfad, bool kuerzen, const QFontMetrics *canvas, int breite)
{
    return deleteQuestion(QStringLiteral("Verzeichnis löschen..."),
                          QStringLiteral("Möchten Sie das ausgewählte Verzeichnis wirklich löschen?"),
                          QStringLiteral("Möchten Sie das ausgewählte Verzeichnis:%1%2%3wirklich löschen?"), dateiPfad,
                          kuerzen, canvas, breite);
}

int MeldungDatensatzGesperrt(const QString &text, const QString &tabellenName, int datensatzID,
                             bool schreibgeschuetztAnbieten)
{
    const QString table = tabellenName.trimmed();
    // A record without a table name, or with the ID 0 or -1, has no lock holder that could be
    // looked up, so the describer is not asked.
    if (table.isEmpty() || datensatzID == 0 || datensatzID == -1)
        return -1;
    // The emptiness check uses the trimmed name, but the describer receives the table name exactly
    // as the caller gave it.
    const QString holder = lockHolderDescriber ? lockHolderDescriber(datensatzID, tabellenName).trimmed() : QString();
    // An unknown holder means no dialog. The -1 lies outside the button codes, so a caller can
    // fall back to MeldungDatensatzInBearbeitung, which shows its text without naming a holder.
    if (holder.isEmpty())
        return -1;
    return showDialog(lockDialog(text + CrLf + CrLf + holder, schreibgeschuetztAnbieten)).result;
}

int MeldungDatensatzInBearbeitung(const QString &text, bool schreibgeschuetztAnbieten)
{
    return showDialog(lockDialog(text, schreibgeschuetztAnbieten)).result;
}

int MeldungDatensatzGesperrtFuerAlle(const QString &text, bool schreibgeschuetztAnbieten, bool mehrereDatensaetze,
                                     bool &fuerAlleUebernehmen)
{
    // Set first, so that the caller does not keep an old true if showing the dialog ends with an
    // exception.
    fuerAlleUebernehmen = false;
    DialogRequest r = lockDialog(text, schreibgeschuetztAnbieten);
    // Applying the choice to all records makes sense only where there is a choice and more than
    // one record; with a lone OK button the box stays away.
    if (schreibgeschuetztAnbieten && mehrereDatensaetze)
        r.checkBoxText = QStringLiteral("Auswahl für alle übernehmen");
    const DialogAnswer a = showDialog(r);
    // The tick counts only when the box was offered. It is reported for both buttons, so "Nicht
    // öffnen" can be applied to all as well.
    fuerAlleUebernehmen = !r.checkBoxText.isEmpty() && a.checkBoxChecked;
    return a.result;
}

// Opens the account only for a contact ID above 0, which FrageKundenguthabenVerrechnen sets while
// its dialog is shown. Any other link is ignored.
void TTAdvTaskDialogDummyClick::AdvTaskDialogHyperlinkClick(const void *sender, const QString &link)
{
    // Upper case makes the comparison independent of spelling: the link target "KundenGuthaben"
    // written below arrives here as "KUNDENGUTHABEN".
    const QString reference = link.trimmed().toUpper();
    if (sender && guthabenKontaktID > 0 && reference == QStringLiteral("KUNDENGUTHABEN") && contactAccountOpener)
        contactAccountOpener(guthabenTransaktion, guthabenKontaktID);
}

int FrageKundenguthabenVerrechnen(db::FbTransaction *transaktion, const QString &text, int kontaktID, bool linkAnzeigen)
{
    // The caller's text is escaped before the link is added. Escaping afterwards would turn the
    // anchor itself into visible text.
    QString content = richTextEscaped(text);
    if (content.trimmed().isEmpty())
        content = QStringLiteral("Der von Ihnen ausgewählte Kunde hat noch ein Guthaben. Möchten Sie dieses Guthaben mit der Rechnung verrechnen?");
    // The account link belongs to the question whatever its text (the invoice names the amount).
    if (linkAnzeigen)
        content += CrLf + CrLf
            + QStringLiteral("%1<a href=\"KundenGuthaben\">%2</a>").arg(QString(), QStringLiteral("Kontostand des Kunden anzeigen"));
    DialogRequest r;
    r.kind = DialogKind::Task;
    r.caption = QStringLiteral("Kundenguthaben...");
    r.instruction = QStringLiteral("Soll das Kundenguthaben verrechnet werden?");
    r.text = content;
    r.icon = DialogIcon::Question;
    r.buttons = {ButtonYes, ButtonNo};
    r.linksEnabled = true;
    r.minimumWidth = 450;
    // The handler only asks whether there is a sender, so the address of any object will do. Being
    // static, it can be used in the lambda without a capture.
    static const int senderTag = 0;
    r.onLink = [](const QString &link) { TTAdvTaskDialogDummyClick::AdvTaskDialogHyperlinkClick(&senderTag, link); };

    // The state lives only while the question is shown, also when it ends with an exception.
    struct Reset
    {
        ~Reset()
        {
            guthabenKontaktID = -1;
            guthabenTransaktion = nullptr;
        }
    } reset;
    // Filled after the guard exists and before the dialog opens, because the link can be clicked
    // as soon as the dialog is visible.
    guthabenKontaktID = kontaktID;
    guthabenTransaktion = transaktion;
    return showDialog(r).result;
}

int FrageZahlungsherkunftGutschrift(int vorgangsArt, const QString &vorgangsNummer, const QString &zahlungsKondition,
                                    double betrag)
{
    // Type 3 is worded as an invoice and every other type as a credit note. Both patterns use the
    // same five places, so one arg call below serves either.
    const QString pattern = vorgangsArt == 3
        ? QStringLiteral("Zu der Rechnung \"%1\" mit dem Betrag \"%2\" soll die Zahlungskondition \"%3\" verwendet werden.%4Bei dieser Zahlungsart ist keine Herkunft hinterlegt.%5Deswegen müssen Sie die Zahlungsherkunft jetzt angeben.")
        : QStringLiteral("Zu der Gutschrift \"%1\" mit dem Betrag \"%2\" soll die Zahlungskondition \"%3\" verwendet werden.%4Bei dieser Zahlungsart ist keine Herkunft hinterlegt.%5Deswegen müssen Sie die Zahlungsherkunft jetzt angeben.");
    DialogRequest r;
    r.kind = DialogKind::Task;
    r.caption = QStringLiteral("Neue Zahlung anlegen");
    r.instruction = QStringLiteral("Auswahl der Zahlungsherkunft");
    // The order is number, amount, payment condition, which is not the order of the parameters.
    // The values are escaped so that a "<" or "&" in them is shown as a character and not read as
    // markup; %4 becomes a blank line and %5 a single break.
    r.text = pattern.arg(richTextEscaped(vorgangsNummer), richTextEscaped(formatAmount(betrag)), richTextEscaped(zahlungsKondition),
                         CrLf + CrLf, CrLf);
    r.icon = DialogIcon::Information;
    r.buttons = {ButtonOk};
    r.expandedText = QStringLiteral("Die Herkunft einer Zahlungsart können Sie in den Kleinstammdaten angeben.");
    r.expandControlText = QStringLiteral("Weitere Informationen");
    r.linksEnabled = true;
    r.minimumWidth = 450;
    return showDialog(r).result;
}

int AuswahlMitEigenenSchaltflaechen(const QString &text, const QStringList &schaltflaechen)
{
    // The 0 cannot be mistaken for a choice, since the codes of own buttons begin at 100. With
    // three captions, picking the last one returns 102.
    if (text.isEmpty() || schaltflaechen.size() < 2)
        return 0;
    DialogRequest r;
    r.kind = DialogKind::Task;
    r.caption = QStringLiteral("Ferolt Warenwirtschaft");
    r.text = text;
    r.icon = DialogIcon::Question;
    r.customButtons = schaltflaechen;
    r.defaultButton = FirstCustomButton;
    return showDialog(r).result;
}
