#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"

#include "platform/ui/DialogSeam.h"

#include "ModalSteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFont>
#include <QMessageBox>
#include <QTest>
#include <QFontMetrics>
#include <gtest/gtest.h>

using namespace ferolt::ui;

namespace {

struct MessageCase
{
    const char *name;
    std::function<int()> call;
    QString caption;
    QString text;
    DialogIcon icon;
    QList<int> buttons;
};

const QString crlf = QStringLiteral("\r\n");

QList<MessageCase> messageCases()
{
    return {
        {"FrageAenderungenSpeichern", [] { return FrageAenderungenSpeichern(); }, "Daten geändert...",
         "Sie haben Änderungen an den Daten vorgenommen." + crlf + crlf + "Möchten Sie diese Änderungen speichern?",
         DialogIcon::Question, {ButtonYes, ButtonNo, ButtonCancel}},
        {"FrageDatenLoeschen", [] { return FrageDatenLoeschen(); }, "Daten löschen...",
         "Möchten Sie die ausgewählten Daten wirklich löschen?", DialogIcon::Question, {ButtonYes, ButtonNo}},
        {"MeldungEingabeUnvollstaendig", [] { return MeldungEingabeUnvollstaendig("Name"); }, "Daten unvollständig...",
         "Die Eingaben im Feld 'Name' sind unvollständig oder fehlerhaft." + crlf + crlf + "Bitte überprüfen Sie Ihre Eingaben.",
         DialogIcon::Information, {ButtonOk}},
        {"MeldungAnwendungsfehlerMitDetails", [] { return MeldungAnwendungsfehlerMitDetails("T", "D", "Z"); },
         "Anwendungsfehler...", "T" + crlf + crlf + "(D)" + crlf + crlf + "Z", DialogIcon::Error, {ButtonOk}},
        {"MeldungAnwendungsfehlerOhneZusatz", [] { return MeldungAnwendungsfehlerMitDetails("T", "D"); },
         "Anwendungsfehler...", "T" + crlf + crlf + "(D)", DialogIcon::Error, {ButtonOk}},
        {"MeldungFehler", [] { return MeldungFehler(" x "); }, "Anwendungsfehler...", " x ", DialogIcon::Error, {ButtonOk}},
        {"MeldungHinweisBlankCaption", [] { return MeldungHinweis("  Text  ", "   "); }, "Hinweis...", "Text",
         DialogIcon::Information, {ButtonOk}},
        {"MeldungHinweisCaption", [] { return MeldungHinweis("Text", " Titel "); }, "Titel", "Text",
         DialogIcon::Information, {ButtonOk}},
        {"MeldungWarnung", [] { return MeldungWarnung("W"); }, "Warnung...", "W", DialogIcon::Warning, {ButtonOk}},
        {"MeldungWarnungMitAbbrechen", [] { return MeldungWarnungMitAbbrechen("W"); }, "Warnung...", "W",
         DialogIcon::Warning, {ButtonOk, ButtonCancel}},
        {"MeldungFehlerMitTitel", [] { return MeldungFehlerMitTitel(" F ", ""); }, "Fehler...", "F", DialogIcon::Error,
         {ButtonOk}},
        {"MeldungFehlendeRechte", [] { return MeldungFehlendeRechte(); }, "Fehlende Rechte...",
         "Sie verfügen nicht über die nötigen Rechte," + crlf + crlf + "um diese Aktion auszuführen.",
         DialogIcon::Information, {ButtonOk}},
        {"MeldungExcelNichtGefunden", [] { return MeldungExcelNichtGefunden(); }, "Hinweis...",
         "Es konnte keine kompatible Version von Microsoft Excel auf diesem Computer gefunden werden.",
         DialogIcon::Information, {ButtonOk}},
        {"FrageJaNein", [] { return FrageJaNein("  Text  ", "  Titel "); }, "Titel", "  Text  ", DialogIcon::Question,
         {ButtonYes, ButtonNo}},
        {"FrageJaNeinAbbrechen", [] { return FrageJaNeinAbbrechen("T", ""); }, "Frage...", "T", DialogIcon::Question,
         {ButtonYes, ButtonNo, ButtonCancel}},
        {"FrageDokumentLoeschen", [] { return FrageDokumentLoeschen(); }, "Dokument löschen...",
         "Möchten Sie das entsprechende Dokument ebenfalls löschen?", DialogIcon::Question, {ButtonYes, ButtonNo}},
        {"FrageDokumentLoeschenPfad", [] { return FrageDokumentLoeschen("/a/b.pdf"); }, "Dokument löschen...",
         "Möchten Sie das entsprechende Dokument:" + crlf + "/a/b.pdf" + crlf + "ebenfalls löschen?",
         DialogIcon::Question, {ButtonYes, ButtonNo}},
        {"FrageDruckvorlagenLoeschen", [] { return FrageDruckvorlagenLoeschen("/v"); }, "Druckvorlage(n) löschen...",
         "Möchten Sie die entsprechende(n) Druckvorlage(n):" + crlf + "/v" + crlf + "ebenfalls löschen?",
         DialogIcon::Question, {ButtonYes, ButtonNo}},
        {"FrageVerzeichnisLoeschen", [] { return FrageVerzeichnisLoeschen(); }, "Verzeichnis löschen...",
         "Möchten Sie das ausgewählte Verzeichnis wirklich löschen?", DialogIcon::Question, {ButtonYes, ButtonNo}},
    };
}

} // namespace

TEST(Standardmeldungen, EveryMessageShowsItsTextsAndReturnsEachOfItsButtons)
{
    for (const MessageCase &c : messageCases()) {
        SCOPED_TRACE(c.name);
        for (int button : c.buttons) {
            ScriptedResponder responder;
            responder.queue(button);
            EXPECT_EQ(c.call(), button);
            ASSERT_EQ(responder.requests().size(), 1);
            const DialogRequest &r = responder.last();
            EXPECT_EQ(r.kind, DialogKind::Message);
            EXPECT_EQ(r.caption, c.caption);
            EXPECT_EQ(r.text, c.text);
            EXPECT_EQ(r.icon, c.icon);
            EXPECT_EQ(r.buttons, c.buttons);
        }
    }
}

TEST(Standardmeldungen, DeletionQuestionShortensThePathOnlyWhenAskedWithFontAndWidth)
{
    const QString path = "/home/user/Dokumente/Vorgaenge/2026/Rechnungen/Kunde-12345/Rechnung-987654.pdf";
    const QFontMetrics fm{QFont()};
    ScriptedResponder responder(ButtonNo);
    FrageDokumentLoeschen(path, true, &fm, 60);
    EXPECT_FALSE(responder.last().text.contains(path));
    FrageDokumentLoeschen(path, true, nullptr, 60);
    EXPECT_TRUE(responder.last().text.contains(path));
    FrageDokumentLoeschen(path, false, &fm, 60);
    EXPECT_TRUE(responder.last().text.contains(path));
    FrageDokumentLoeschen(path, true, &fm, 0);
    EXPECT_TRUE(responder.last().text.contains(path));
}

TEST(Standardmeldungen, LockDialogsOfferReadOnlyWithButtons100And101)
{
    standardmeldungen::setLockHolderDescriber([](int id, const QString &table) {
        return id == 5 && table == "BAS_USERS" ? QStringLiteral("  Benutzer Meier  ") : QString();
    });
    ScriptedResponder responder;
    responder.queue(101);
    EXPECT_EQ(MeldungDatensatzGesperrt("Gesperrt.", "BAS_USERS", 5, true), 101);
    const DialogRequest r = responder.last();
    EXPECT_EQ(r.kind, DialogKind::Task);
    EXPECT_EQ(r.caption, "Datensatz...");
    EXPECT_EQ(r.instruction, "Dieser Datensatz wird derzeit von einem anderen Benutzer bearbeitet.");
    EXPECT_EQ(r.text, "Gesperrt." + crlf + crlf + "Benutzer Meier");
    EXPECT_EQ(r.customButtons, QStringList({"Schreibgeschützt öffnen", "Nicht öffnen"}));
    EXPECT_EQ(r.minimumWidth, 450);

    responder.queue(100);
    EXPECT_EQ(MeldungDatensatzInBearbeitung("In Arbeit", false), 100);
    EXPECT_EQ(responder.last().customButtons, QStringList({"OK"}));
    EXPECT_EQ(responder.last().text, "In Arbeit");

    // Nothing is shown for ID -1 or 0, an empty table or an unknown holder.
    responder.clear();
    EXPECT_EQ(MeldungDatensatzGesperrt("x", "BAS_USERS", -1, true), -1);
    EXPECT_EQ(MeldungDatensatzGesperrt("x", "BAS_USERS", 0, true), -1);
    EXPECT_EQ(MeldungDatensatzGesperrt("x", "  ", 5, true), -1);
    EXPECT_EQ(MeldungDatensatzGesperrt("x", "BAS_USERS", 6, true), -1);
    EXPECT_TRUE(responder.requests().isEmpty());
    standardmeldungen::setLockHolderDescriber({});
}

TEST(Standardmeldungen, LockForAllShowsTheCheckBoxOnlyForSeveralRecords)
{
    ScriptedResponder responder;
    bool forAll = true;
    responder.queue(100, true);
    EXPECT_EQ(MeldungDatensatzGesperrtFuerAlle("t", true, true, forAll), 100);
    EXPECT_EQ(responder.last().checkBoxText, "Auswahl für alle übernehmen");
    EXPECT_TRUE(forAll);

    responder.queue(101, true);
    EXPECT_EQ(MeldungDatensatzGesperrtFuerAlle("t", true, false, forAll), 101);
    EXPECT_TRUE(responder.last().checkBoxText.isEmpty());
    EXPECT_FALSE(forAll);
}

TEST(Standardmeldungen, CustomerCreditLinkOpensTheAccountOnlyWhileShown)
{
    QList<int> opened;
    standardmeldungen::setContactAccountOpener([&](db::FbTransaction *, int id) { opened << id; });
    ScriptedResponder responder;
    responder.setInspector([](const DialogRequest &r) {
        ASSERT_TRUE(r.onLink);
        r.onLink(" kundenguthaben ");
        r.onLink("Anderes");
    });
    responder.queue(ButtonYes);
    EXPECT_EQ(FrageKundenguthabenVerrechnen(nullptr, "", 42, true), ButtonYes);
    const DialogRequest r = responder.last();
    EXPECT_EQ(r.caption, "Kundenguthaben...");
    EXPECT_EQ(r.instruction, "Soll das Kundenguthaben verrechnet werden?");
    EXPECT_EQ(r.text, "Der von Ihnen ausgewählte Kunde hat noch ein Guthaben. Möchten Sie dieses Guthaben mit der "
                      "Rechnung verrechnen?" + crlf + crlf
                          + "<a href=\"KundenGuthaben\">Kontostand des Kunden anzeigen</a>");
    EXPECT_EQ(r.buttons, QList<int>({ButtonYes, ButtonNo}));
    EXPECT_EQ(opened, QList<int>({42}));

    // After the dialog the stored contact is gone: a late click opens nothing.
    r.onLink("KundenGuthaben");
    EXPECT_EQ(opened.size(), 1);
    standardmeldungen::setContactAccountOpener({});
}

TEST(Standardmeldungen, PaymentOriginTextDependsOnTheDocumentKind)
{
    standardmeldungen::setAmountFormatter([](double v) { return QString::number(v, 'f', 2); });
    ScriptedResponder responder(ButtonOk);
    EXPECT_EQ(FrageZahlungsherkunftGutschrift(3, "R-1", "Bar", 12.5), ButtonOk);
    EXPECT_EQ(responder.last().text,
              "Zu der Rechnung \"R-1\" mit dem Betrag \"12.50\" soll die Zahlungskondition \"Bar\" verwendet werden."
                  + crlf + crlf + "Bei dieser Zahlungsart ist keine Herkunft hinterlegt." + crlf
                  + "Deswegen müssen Sie die Zahlungsherkunft jetzt angeben.");
    EXPECT_EQ(responder.last().caption, "Neue Zahlung anlegen");
    EXPECT_EQ(responder.last().expandControlText, "Weitere Informationen");
    FrageZahlungsherkunftGutschrift(7, "G-1", "Bar", 1);
    EXPECT_TRUE(responder.last().text.startsWith("Zu der Gutschrift \"G-1\""));
    standardmeldungen::setAmountFormatter({});
}

TEST(Standardmeldungen, ChoiceWithOwnButtonsReturns100PlusIndex)
{
    ScriptedResponder responder;
    responder.queue(102);
    EXPECT_EQ(AuswahlMitEigenenSchaltflaechen("Wohin?", {"A", "B", "C"}), 102);
    EXPECT_EQ(responder.last().caption, "Ferolt Warenwirtschaft");
    EXPECT_EQ(responder.last().customButtons, QStringList({"A", "B", "C"}));
    EXPECT_EQ(responder.last().defaultButton, 100);
    responder.clear();
    EXPECT_EQ(AuswahlMitEigenenSchaltflaechen("Wohin?", {"A"}), 0);
    EXPECT_EQ(AuswahlMitEigenenSchaltflaechen("", {"A", "B"}), 0);
    EXPECT_TRUE(responder.requests().isEmpty());
}

// The real boxes, answered by keys as a person answers them: Return takes the first button,
// Escape the safe one, and every button speaks German.
TEST(Standardmeldungen, RealBoxesAnswerReturnAndEscapeWithGermanButtons)
{
    struct Fall
    {
        const char *name;
        std::function<int()> call;
        QStringList captions;
        int mitReturn;
        int mitEscape;
    };
    const Fall faelle[] = {
        {"FrageAenderungenSpeichern", [] { return FrageAenderungenSpeichern(); }, {"Ja", "Nein", "Abbrechen"}, ButtonYes, ButtonCancel},
        {"FrageDatenLoeschen", [] { return FrageDatenLoeschen(); }, {"Ja", "Nein"}, ButtonYes, ButtonNo},
        {"FrageJaNein", [] { return FrageJaNein("T", ""); }, {"Ja", "Nein"}, ButtonYes, ButtonNo},
        {"FrageJaNeinAbbrechen", [] { return FrageJaNeinAbbrechen("T", ""); }, {"Ja", "Nein", "Abbrechen"}, ButtonYes, ButtonCancel},
        {"MeldungHinweis", [] { return MeldungHinweis("T", ""); }, {"OK"}, ButtonOk, ButtonOk},
        {"MeldungWarnungMitAbbrechen", [] { return MeldungWarnungMitAbbrechen("W"); }, {"OK", "Abbrechen"}, ButtonOk, ButtonCancel},
        {"FrageVerzeichnisLoeschen", [] { return FrageVerzeichnisLoeschen(); }, {"Ja", "Nein"}, ButtonYes, ButtonNo},
    };
    for (const Fall &f : faelle) {
        SCOPED_TRACE(f.name);
        for (const Qt::Key taste : {Qt::Key_Return, Qt::Key_Escape}) {
            QStringList gesehen;
            testsupport::ModalSteps steps;
            steps.add([&](QDialog *d) {
                auto *box = qobject_cast<QMessageBox *>(d);
                ASSERT_NE(box, nullptr);
                for (QAbstractButton *b : box->buttons())
                    gesehen << b->text();
                QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : d, taste);
            });
            EXPECT_EQ(f.call(), taste == Qt::Key_Return ? f.mitReturn : f.mitEscape) << (taste == Qt::Key_Return ? "Return" : "Escape");
            gesehen.sort();
            QStringList erwartet = f.captions;
            erwartet.sort();
            EXPECT_EQ(gesehen, erwartet);
        }
    }
}
