/*
 * Holds the German wording of the payment windows, messages and grids as inline constants, so that
 * every source file including it shares one object per text. Texts with %1, %2 or %3 are templates
 * to be filled before they are shown, and the numbers fix which value belongs where. Several
 * constants are fragments that make sense only when joined with or inserted into another one, so
 * they have to be reworded together. Line breaks inside a text are part of its layout, while
 * literals split over several source lines join without any break or added space.
 */
#pragma once

// The payment routines' own texts, in one place so windows and tests read the same.

#include <QString>

namespace ferolt::payments::texte {

// Filled with 1001 this reads "Zahlung zu Rechnung 1001". The invoice and credit note versions are
// separate constants, here and further down, and a change of wording has to be made in both.
inline const QString ZahlungZuRechnung = QStringLiteral("Zahlung zu Rechnung %1");
inline const QString ZahlungZuGutschrift = QStringLiteral("Zahlung zu Gutschrift %1");

// The amount kind 0; the texts of 1 to 9 are the foundation's (BetragsTypZuText).
inline const QString BetragsArtKeineAngabe = QStringLiteral("(keine Angabe)");

// A payment at a rate of its own in a foreign-currency document.
inline const QString KursdifferenzZuRechnung = QStringLiteral("Kursdifferenz zu Rechnung %1");
// Same form as the invoice text above, with one value to fill in.
inline const QString KursdifferenzZuGutschrift = QStringLiteral("Kursdifferenz zu Gutschrift %1");
inline const QString ZuordnungWaehrung = QStringLiteral("Währung:");
inline const QString ZuordnungWechselkurs = QStringLiteral("Wechselkurs:");
// The rate must be above 0, since a rate of 0 could not convert an amount. The payment amount
// further down has a looser limit: it must merely not be negative.
inline const QString ZuordnungWechselkursHinweis =
    QStringLiteral("Geben Sie hier den Kurs ein, zu dem die Zahlung umgerechnet wurde.\nDer Wert muss größer als 0 sein.");
// The first value is the document's rate, in brackets, and the second the difference itself.
// Exchanging the numbers would show an amount where the rate is expected.
inline const QString ZuordnungKursdifferenz = QStringLiteral("Kursdifferenz gegenüber dem Kurs des Vorgangs (%1): %2");
// The short label of the payments page; the dialog uses the longer sentence above, which also
// names the rate.
inline const QString FrameKursdifferenz = QStringLiteral("Kursdifferenz:");

// The origin-account picker.
inline const QString HerkunftTitel = QStringLiteral("Zahlungseingang");
inline const QString HerkunftGruppe = QStringLiteral("Herkunft");
inline const QString HerkunftFrage = QStringLiteral("Geben Sie bitte an woher die Zahlung stammt.");

// The credit offset.
inline const QString GuthabenVerrechnenFrage = QStringLiteral(
    "Dieser Kunde hat ein Guthaben in Höhe von %1.\n\nMöchten Sie dieses Guthaben mit dieser Rechnung verrechnen?");

// The assignment options dialog.
inline const QString ZuordnungTitel = QStringLiteral("Zahlungszuordnungsoptionen");
inline const QString ZuordnungDetails = QStringLiteral("Zahlungsdetails");
inline const QString ZuordnungBetrag = QStringLiteral("Zahlungsbetrag:");
// The wording excludes negative amounts but not 0.
inline const QString ZuordnungBetragHinweis =
    QStringLiteral("Geben Sie hier den Betrag der Zahlung ein.\nDer Wert darf nicht negativ sein.");
inline const QString ZuordnungBeleg = QStringLiteral("Belegnummer:");
inline const QString ZuordnungDatum = QStringLiteral("Zahlungsdatum:");
inline const QString ZuordnungEmpfaenger = QStringLiteral("Empfänger / Auftraggeber:");
inline const QString ZuordnungSachbearbeiter = QStringLiteral("Sachbearbeiter:");
inline const QString ZuordnungText = QStringLiteral("Zahlungstext:");
inline const QString ZuordnungEinteilung = QStringLiteral("Betrageinteilung / -zuordnung");
inline const QString ZuordnungNotiz = QStringLiteral(
    "An dieser Stelle können Sie bestimmen, wie die Zahlung mit dem ausgewählten Vorgang verrechnet werden soll.");
// The word "zunächst" puts this question ahead of the split: the origin is to be given before the
// amounts are assigned.
inline const QString ZuordnungHerkunft = QStringLiteral("Geben Sie bitte zunächst die Herkunft der Zahlung an:");
// The brackets mark an entry that stands for no account yet, in the same style as "(keine
// Angabe)".
inline const QString ZuordnungKontoAuswaehlen = QStringLiteral("(Konto auswählen)");
// The first value is what the document still lacks, the second what the payment still has to give;
// the two can differ. The sentence ends in dots because the names that follow complete it, so
// those have to stay noun phrases.
inline const QString ZuordnungInfo = QStringLiteral(
    "Offener Betrag des Vorgangs: %1\nNoch nicht zugeordneter Betrag der Zahlung in Höhe von %2 soll zugeordnet werden als...");
// One name for both cases, the final payment and a part payment.
inline const QString ZuordnungRegulaer = QStringLiteral("Schluss- /Anzahlung");
inline const QString ZuordnungSkonto = QStringLiteral("Skonto");
inline const QString ZuordnungBankgebuehr = QStringLiteral("Bankgebühr");
inline const QString ZuordnungProvision = QStringLiteral("Provision");
inline const QString ZuordnungGuthaben = QStringLiteral("Guthaben");
inline const QString ZuordnungZuschlag = QStringLiteral("Zuschlag");
// The hints follow the order of the six names above. A seventh way of assigning an amount would
// need an entry in both groups.
inline const QString ZuordnungHinweisRegulaer = QStringLiteral("Geben Sie hier bitte die Höhe der \nSchluss- bzw. Anzahlung ein.");
inline const QString ZuordnungHinweisSkonto = QStringLiteral("Geben Sie hier bitte den Skontobetrag ein.");
inline const QString ZuordnungHinweisBankgebuehr = QStringLiteral("Geben Sie hier bitte die Höhe der Bankgebühr ein.");
inline const QString ZuordnungHinweisProvision = QStringLiteral("Geben Sie hier bitte die Höhe der Provision ein.");
inline const QString ZuordnungHinweisGuthaben = QStringLiteral("Geben Sie hier bitte die Höhe des Guthabens ein.");
inline const QString ZuordnungHinweisZuschlag = QStringLiteral("Geben Sie hier bitte die Höhe des Zuschlags ein.");
// Shows what is left of the payment, not of the document. With a payment of 100 split into 80 as
// final payment and 5 as cash discount, the value is 15.
inline const QString ZuordnungVerbleibend = QStringLiteral("Verbleibender, nicht zugeordneter Betrag der Zahlung: %1");
// The value is the name of the state the document would get from the split as entered.
inline const QString ZuordnungNeuerStatus = QStringLiteral("Neuer Zahlungsstatus des Vorgangs: %1");
// The same words exist as BetragsArtKeineAngabe and KategorieKeineAngabe. They are separate
// constants, so changing one leaves the other two as they are.
inline const QString ZuordnungKeineAngabe = QStringLiteral("(keine Angabe)");
// The first of the reasons why an option cannot be chosen. This one lies in the document's payment
// condition, which has no discount terms; the expired period further down is a different case and
// depends on the payment date.
inline const QString ZuordnungSkontoNichtVerfuegbar =
    QStringLiteral("Option nicht verfügbar, da die Zahlungsart des Vorgangs keine Skonto-Angaben enthält");
inline const QString ZuordnungSkontoBetrag = QStringLiteral("Skontobetrag des Vorgangs: %1");
// The value is the amount that has to be paid for the discount to apply.
inline const QString ZuordnungSkontoNurVermindert =
    QStringLiteral("Skonto nur bei Zahlung von %1");
inline const QString ZuordnungSkontoAbgelaufen =
    QStringLiteral("Die Zahlung liegt nicht mehr innerhalb des Zeitraums, der zur Gewährung des Skonto berechtigt");
// A credit has to be kept for a stored customer, so a recipient without a master data record
// cannot receive one.
inline const QString ZuordnungGuthabenNichtVerfuegbar =
    QStringLiteral("Option nicht verfügbar, da der Kunde nicht in den Stammdaten gespeichert ist");
// The quoted path names menu and page captions of the program. If one of those is renamed, this
// text has to follow or it sends the user to a place that does not exist.
inline const QString ZuordnungKeinEigenesKonto = QStringLiteral(
    "Für die Firma ist noch kein eigenes Konto eingerichtet, auf dem die Zahlung eingegangen sein kann.\n\nBitte richten Sie es unter "
    "\"Einstellungen - Konfiguration... - Firmendaten - Bankverbindungen\" ein.");
inline const QString ZuordnungUnbekannterBetrag = QStringLiteral("Wegen des unbekannten Betrags kann keine Zahlung erfasst werden!");
// The value is the excess alone and not the total entered. If 100 is unassigned and 80 plus 30 are
// entered, it is 10.
inline const QString ZuordnungUeberschritten = QStringLiteral(
    "Beim Einteilen des noch nicht zugeordneten Betrags der Zahlung haben Sie dessen Höhe um %1 überschritten!\n\nBitte überprüfen Sie Ihre Angaben.");
// Three values that belong together: the sum of discount, bank charge, commission and final
// payment, then the open amount, then the gap between them. With 3 discount, 95 final payment and
// 100 open they are 98, 100 and 2. Credit and surcharge are not named as parts of this sum.
inline const QString ZuordnungMinderbetraege = QStringLiteral(
    "Die Summe der Minderbeträge (Skonto, Bankgebühr, Provision) und der Schlusszahlung in Höhe von %1 unterscheidet sich von "
    "dem noch offenen Betrag des Vorgangs in Höhe von %2 um %3, so dass die von Ihnen vorgenommene Einteilung nicht "
    "gespeichert werden kann.\n\nBitte überprüfen Sie Ihre Angaben.");

// Removing payments.
inline const QString LoeschenNichtSchlusszahlung = QStringLiteral(
    "Die ausgewählte Zahlung kann nicht gelöscht werden, da sie mindestens eine Position enthält, die zu einem vollständig "
    "bezahlten Vorgang gehört.\n\nBei dieser Position handelt es sich nicht um die Schlusszahlung, die in so einem Fall immer "
    "zuerst gelöscht werden muss.");
// One locked document is enough to refuse the deletion of the whole payment, however many others
// it has paid.
inline const QString LoeschenVorgangGesperrt = QStringLiteral(
    "Einer oder mehrere Vorgänge, die durch diese Zahlung bezahlt wurden, sind durch einen anderen Benutzer gesperrt.\n\n"
    "Aus diesem Grund kann keine Löschung durchgeführt werden!");
// The rule behind this and the first text of the group is the same: in a fully paid document the
// final payment has to go first. That text speaks of a whole payment, this one of positions within
// a document.
inline const QString LoeschenVollstaendigBezahlt = QStringLiteral(
    "Der Zahlungsstatus des Vorgangs ist \"vollständig bezahlt\".\n\nIn so einem Fall ist das Löschen von Zahlungspositionen "
    "erst dann möglich, wenn die Schlusszahlung, durch die der Vorgang vollständig bezahlt wurde, gelöscht wird.");
// Both values take the name of the document kind, once after "der" and once after "die". The
// sentence works for feminine nouns such as Rechnung and Gutschrift, where both forms are equal.
// Unlike the refusals above it ends in a question, so the user can still go on.
inline const QString LoeschenBezahltFrage = QStringLiteral(
    "Bei der %1, zu der die zu löschende Zahlung gehört, ist eine Zahlungsbedingung ausgewählt, die besagt, dass die %2 "
    "sofort als vollständig bezahlt gelten soll.\n\nDies wäre nach dem Löschen der Zahlung nicht mehr der Fall. Möchten Sie "
    "trotzdem fortfahren?");

// The payments page of a document.
inline const QString KontoGuthabenverrechnung = QStringLiteral("Guthabenverrechnung");
inline const QString FrameVorgangsstatus = QStringLiteral("Vorgangsstatus");
// The labels with a colon stand before a value. The column captions and button texts further down
// have none.
inline const QString FrameBrutto = QStringLiteral("Bruttobetrag:");
inline const QString FrameBezahlt = QStringLiteral("bereits bezahlt:");
inline const QString FrameOffen = QStringLiteral("offener Betrag:");
inline const QString FrameFaellig = QStringLiteral("fällig am:");
inline const QString FrameDatum = QStringLiteral("Datum:");
inline const QString FrameSkonto = QStringLiteral("Skontobetrag:");
inline const QString FrameSkontoBis = QStringLiteral("Skonto bis:");
inline const QString FrameZahlungsstatus = QStringLiteral("Zahlungsstatus:");
inline const QString FrameKundenguthaben = QStringLiteral("Kundenguthaben:");
inline const QString FrameZahlungsart = QStringLiteral("Zahlungsart:");
// Stands in the place of a value, hence without a colon.
inline const QString FrameNichtVerfuegbar = QStringLiteral("nicht verfügbar");
inline const QString FrameZahlungspositionen = QStringLiteral("Zahlungspositionen");
inline const QString SpalteArt = QStringLiteral("Art");
inline const QString SpalteBetrag = QStringLiteral("Betrag");
inline const QString SpalteZahlungsdatum = QStringLiteral("Zahlungsdatum");
inline const QString SpalteKonto = QStringLiteral("Konto");
inline const QString SpalteSBName = QStringLiteral("SB Name");
// No dots at the end here, whereas the commands below that lead to a further step carry them, as
// is usual in desktop programs.
inline const QString FrameGuthabenVerrechnen = QStringLiteral("Guthaben verrechnen");
inline const QString FrameAnzahlung = QStringLiteral("Anzahlung erfassen...");
inline const QString FrameSchlusszahlung = QStringLiteral("Schlusszahlung erfassen...");
inline const QString FrameZahlungBearbeiten = QStringLiteral("Zahlung bearbeiten...");
inline const QString FramePositionenLoeschen = QStringLiteral("Positionen löschen...");
inline const QString FrameGruppeLoeschen = QStringLiteral("Ausgewählte Zahlungsposition-Gruppe löschen");
// A complete sentence giving a reason. The two texts that follow start with a blank line and "Aus
// diesem Grund", so they continue a reason like this one and cannot stand alone.
inline const QString FrameVollstaendigBezahlt = QStringLiteral("Der Zahlungsstatus des Vorgangs ist \"vollständig bezahlt\".");
inline const QString FrameKeineZahlungen = QStringLiteral("\n\nAus diesem Grund können keine Zahlungen zu diesem Vorgang erfasst werden.");
// The counterpart for the credit offset: same opening, other consequence. The reason in front can
// stay the same for both.
inline const QString FrameKeineVerrechnung = QStringLiteral("\n\nAus diesem Grund ist eine Verrechnung des Kundenguthabens nicht möglich.");
// Another possible reason in front of the two consequences above, this time with the gross amount
// as its value.
inline const QString FrameBruttobetrag = QStringLiteral("Der Bruttobetrag des Vorgangs beträgt %1.");
// Here the payment is locked. The similar text in the group on removing payments is about locked
// documents, so the two are not interchangeable.
inline const QString FrameZahlungGesperrt = QStringLiteral(
    "Die Zahlung, zu dem die zu löschende Zahlungsposition gehört, ist durch einen anderen Benutzer gesperrt.\n\n"
    "Aus diesem Grund kann keine Löschung durchgeführt werden!");
// The first value is one of the two phrases below, the second the ID: "Es wurde keine Rechnung mit
// der ID 42 gefunden." The sentence itself holds no negation, so inserting plain "Rechnung" would
// turn its meaning around.
inline const QString FrameNichtGefunden = QStringLiteral("Es wurde %1 mit der ID %2 gefunden.\n\nDer Vorgang wird abgebrochen.");
// Written in lower case with its "keine" because it goes into the middle of the sentence above.
inline const QString FrameKeineRechnung = QStringLiteral("keine Rechnung");
inline const QString FrameKeineGutschrift = QStringLiteral("keine Gutschrift");

// The payments window of a document.
inline const QString FensterTitel = QStringLiteral("Zahlung neu / bearbeiten");
// The invoice version also mentions offsetting the customer's credit. The credit note version
// below leaves that out, which is why they are two full texts and not one template with the kind
// filled in.
inline const QString FensterEinleitungRechnung = QStringLiteral(
    "Hier sehen Sie alle für den Zahlungsverkehr relevanten Daten zu der Rechnung Nr. %1\n"
    "Außerdem haben Sie die Möglichkeit, bereits eingetragene Zahlungen zu löschen oder neue zu erfassen, so wie das evtl. "
    "vorhandene Kundenguthaben zu verrechnen.");
inline const QString FensterEinleitungGutschrift = QStringLiteral(
    "Hier sehen Sie alle für den Zahlungsverkehr relevanten Daten zu der Gutschrift Nr. %1\n"
    "Außerdem haben Sie die Möglichkeit, bereits eingetragene Zahlungen zu löschen oder neue zu erfassen.");
inline const QString FensterGuthabenVon = QStringLiteral("Guthaben von %1:");
// Managing the payments changes the document's payment state, so a document being edited by
// someone else keeps the window from being used.
inline const QString FensterVorgangGesperrt = QStringLiteral(
    "Der ausgewählte Vorgang wird zur Zeit von einem anderen Benutzer bearbeitet.\n\n"
    "Aus diesem Grund können die Zahlungen dieses Vorgangs nicht verwaltet werden!");
inline const QString AktionZahlungenZumVorgang = QStringLiteral("Zahlungen des Vorgangs verwalten...");

// The payment header dialog.
inline const QString KopfTitel = QStringLiteral("Zahlung bearbeiten");
// The brackets are for a detail of the error, kept apart from the sentence so that it may be of
// any form.
inline const QString KopfFehlerSpeichern = QStringLiteral("Fehler beim Speichern des Zahlungskopf aufgetreten. [%1]");

// The payment editor.
inline const QString EditorArtUndHoehe = QStringLiteral("Art und Höhe der Zahlung");
// The sentence runs on into the two choices below, which therefore start with dots and a
// lower-case article. All three have to be reworded together.
inline const QString EditorArtFrage = QStringLiteral("Bei dieser Zahlung handelt es sich um...");
inline const QString EditorEinnahme = QStringLiteral("...eine Einnahme");
inline const QString EditorAusgabe = QStringLiteral("...eine Ausgabe");
inline const QString EditorNichtZugeordnet = QStringLiteral("Nicht zugeordneter Betrag:");
// The long explanation further down quotes this caption without its colon. Renaming the field
// means changing it there too.
inline const QString EditorKategorie = QStringLiteral("Kategorie / Art der Zahlung:");
inline const QString EditorZuordnung = QStringLiteral("Zuordnung / Aufteilung");
inline const QString EditorWeitereDaten = QStringLiteral("Weitere Daten");
inline const QString EditorZahlungsdetails = QStringLiteral("Zahlungsdetails");
inline const QString EditorZahlungstext = QStringLiteral("Zahlungstext");
inline const QString EditorKonto = QStringLiteral("Konto:");
inline const QString EditorBelegHinweis = QStringLiteral("Geben Sie hier die Belegnummer ein.");
inline const QString EditorSachbearbeiterHinweis = QStringLiteral("Wählen Sie hier den zuständigen\nSachbearbeiter aus.");
// Without a category a payment can still be saved but counts as unassigned, as the explanation
// further down tells the user.
inline const QString KategorieKeineAngabe = QStringLiteral("(keine Angabe)");
// Spelled right (the old text read "Ausgangsechnung(en)").
inline const QString KategorieRechnungen = QStringLiteral("Zahlung zu Ausgangsrechnung(en)");
// Invoices and credit notes are paid by assigning the amount to documents; the two "Sonstige"
// categories skip that step and the customer credit goes to a customer.
inline const QString KategorieGutschriften = QStringLiteral("Zahlung zu Gutschrift(en)");
inline const QString KategorieSonstigeEinnahme = QStringLiteral("Sonstige Einnahme");
inline const QString KategorieSonstigeAusgabe = QStringLiteral("Sonstige Ausgabe");
inline const QString KategorieKundenguthaben = QStringLiteral("Kundenguthaben");
// This text uses HTML tags for breaks and bold type, unlike the others with their newline
// characters. It has to be shown as rich text, or the tags would appear as they are.
inline const QString EditorErklaerung = QStringLiteral(
    "Sie haben noch nicht angegeben, um welche Art der Zahlung es sich handelt.<br><br>Es ist möglich so eine Zahlung ohne "
    "eine weitere Zuordnung / Aufteilung zu speichern, allerdings gilt sie dabei als nicht zugeordnet und hat keine Auswirkung "
    "auf andere Daten.<br><br>Um diese Zahlung z.B. einer Rechnung oder einem Kunden zuzuordnen, wählen Sie bitte die "
    "entsprechende Kategorie aus der Auswahlbox <br>\"<B>Kategorie / Art der Zahlung</B>\" aus.<br><br>Anschließend werden "
    "Ihnen weitere Optionen für die Aufteilung der Zahlung angezeigt.");
// The value is one of the two plural nouns below, giving for example "Alle noch nicht vollständig
// bezahlte Gutschriften".
inline const QString EditorOffeneVorgaenge = QStringLiteral("Alle noch nicht vollständig bezahlte %1");
inline const QString EditorAusgangsrechnungen = QStringLiteral("Ausgangsrechnungen");
inline const QString EditorGutschriften = QStringLiteral("Gutschriften");
// One legend for two things: the payment state and the state of conversion into credit notes. The
// three words below are kept neutral so that they suit both.
inline const QString EditorLegende = QStringLiteral("Zahlungsstatus / Umwandlungsstatus in Gutschrift(en):");
inline const QString EditorOffen = QStringLiteral("offen");
inline const QString EditorTeilweise = QStringLiteral("teilweise");
inline const QString EditorVollstaendig = QStringLiteral("vollständig");
inline const QString EditorZuordnungDurchfuehren = QStringLiteral("Zuordnung durchführen...");
// The value is the name of the chosen category. No split is asked for, as one position over the
// full payment amount is created: a payment of 50 gets one position of 50.
inline const QString EditorSonstigeSeite = QStringLiteral(
    "Bei der Kategorie \"%1\" findet keine weitere Zuordnung / Aufteilung statt.\n"
    "Es wird direkt eine Zahlungsposition in der Höhe der Zahlung erzeugt.");
// The value names the category to use instead when an invoice is to be settled, which is what
// KategorieRechnungen says. Filling it from that constant keeps the advice in step with the
// selection box. The last paragraph states an order: an existing position has to be deleted before
// another customer can be chosen.
inline const QString EditorKundenguthabenSeite = QStringLiteral(
    "Klicken Sie auf das Lupe-Symbol um zu bestimmen, zu welchem Kunden der eingegangene Betrag als Guthaben zugeordnet "
    "werden soll.\n\nSollten Sie mit dem Betrag u.a. eine Ausgangsrechnung an diesen Kunden begleichen wollen, so wählen Sie "
    "bitte die Kategorie \"%1\" aus. Sie werden anschließend die Möglichkeit haben, die Beträge entsprechend aufzuteilen.\n\n"
    "Um eine bereits vorgenommene Zuordnung zu ändern, löschen Sie bitte zuerst die entsprechende Zahlungsposition und "
    "wählen Sie anschließend den gewünschten Kunden aus.");
inline const QString EditorKundeHinweis = QStringLiteral(
    "Geben Sie hier an, zu welchem Kunden\nder eingegangene Betrag als Guthaben \nzugeordnet werden soll.");
inline const QString EditorZuordnungZuruecksetzen = QStringLiteral("Zuordnung zurücksetzen");
// The amount already assigned is the lower limit for the payment. With 80 assigned, a payment of
// 100 can be reduced to 80 but not to 79.99. To go lower, positions have to be removed first.
inline const QString EditorBetragZuKlein = QStringLiteral(
    "Der Zahlungsbetrag kann nicht auf einen Wert geändert werden,\nder kleiner ist als der bereits zugeordnete Betrag in "
    "Höhe von %1.\n\nWenn Sie die Höhe des Zahlungsbetrags verringern möchten,\nmüssen Sie zuerst die entsprechenden "
    "Zahlungspositionen prüfen und ggf. löschen.");
// Column captions, several of them worded like the labels of the payments page but without the
// colon and in their own constants. Changing a label there does not change the column here.
inline const QString SpalteNr = QStringLiteral("Nr.");
inline const QString SpalteDatum = QStringLiteral("Datum");
inline const QString SpalteName = QStringLiteral("Name");
inline const QString SpalteVorname = QStringLiteral("Vorname");
inline const QString SpalteFaellig = QStringLiteral("fällig am");
inline const QString SpalteBrutto = QStringLiteral("Bruttobetrag");
inline const QString SpalteSkontobetrag = QStringLiteral("Skontobetrag");
inline const QString SpalteSkontoBis = QStringLiteral("Skonto bis");
inline const QString SpalteBereitsBezahlt = QStringLiteral("bereits bezahlt");
inline const QString SpalteNochOffen = QStringLiteral("noch offen");
inline const QString SpalteZahlungsbedingung = QStringLiteral("Zahlungsbedingung");

// The assignment actions of the payment editor.
inline const QString ZuordnungVorgangGesperrt = QStringLiteral(
    "Der ausgewählte Vorgang, zu dem Sie eine Zahlung erfassen möchten, ist durch einen anderen Benutzer gesperrt.\n\n"
    "Aus diesem Grund kann keine Zahlung zu diesem Vorgang erfasst werden!");
// A question, because the obstacle can be removed on the spot: agreeing deletes the old positions
// and clears the way for the new assignment. The text speaks of several positions, as one document
// can have more than one in the same payment.
inline const QString ZuordnungBereitsPositionen = QStringLiteral(
    "Die aktuelle Zahlung enthält bereits Zahlungspositionen zu dem ausgewählten Vorgang.\nBevor Sie eine neue Zuordnung für "
    "diesen Vorgang vornehmen können, müssen die entsprechenden Positionen gelöscht werden.\n\nSollen diese Positionen "
    "gelöscht werden?");
// The customer version of the question above, in the singular, since it is about a single credit
// position.
inline const QString ZuordnungBereitsKunde = QStringLiteral(
    "Die aktuelle Zahlung enthält bereits eine Zahlungsposition zu diesem Kunden.\nBevor Sie eine neue Zuordnung vornehmen "
    "können, muss die entsprechende Position gelöscht werden.\n\nSoll diese Position gelöscht werden?");
// About the one document behind the position to be deleted, where the text for removing a whole
// payment has to allow for several.
inline const QString ZuordnungLoeschenGesperrt = QStringLiteral(
    "Der Vorgang, zu dem die zu löschende Zahlungsposition gehört, ist durch einen anderen Benutzer gesperrt.\n\n"
    "Aus diesem Grund kann keine Löschung durchgeführt werden!");
// Asked before a change that would drop the assignment. Its effect reaches beyond the payment, as
// invoices and credit notes settled by it can lose their paid state.
inline const QString ZuordnungZuruecksetzenFrage = QStringLiteral(
    "Zu dieser Zahlung existieren bereits zugeordnete Zahlungspositionen.\nDie von Ihnen gewünschte Änderung würde zum "
    "Zurücksetzen der Zuordnung führen, was Auswirkungen auf den Zahlungsstatus der Rechnung(en) bzw. der Gutschrift(en) "
    "haben kann, falls die Zahlung für deren Ausgleich verwendet worden war.\n\nMöchten Sie die Zuordnung wirklich "
    "zurücksetzen?");
// States the order for removal: first the offset against invoices, then the credit position.
// Otherwise invoices would remain settled by a credit that is no longer there.
inline const QString ZuordnungGuthabenVerrechnet = QStringLiteral(
    "Das Guthaben dieser Position wurde bereits mit Rechnungen verrechnet. Bitte löschen Sie zuerst die Verrechnung.");
inline const QString GuthabenDesKunden = QStringLiteral("Guthaben des Kunden %1");

// The payments list page.
inline const QString KontoArtBeschriftung = QStringLiteral("Kontoart:");
inline const QString KontoBeschriftung = QStringLiteral("Kontoauswahl:");
// Three groups of accounts. The message about missing accounts further down has a place for the
// name of such a group.
inline const QString KontoArtBankkonten = QStringLiteral("Bankkonten");
inline const QString KontoArtKassenbuecher = QStringLiteral("Kassenbücher");
inline const QString KontoArtZwischenkonten = QStringLiteral("Zwischenkonten");
// The three states describe how much of a payment has been assigned. For a payment of 100 they fit
// 0, 40 and 100 assigned.
inline const QString ZuordnungNicht = QStringLiteral("nicht zugeordnet");
inline const QString ZuordnungTeilweise = QStringLiteral("teilweise zugeordnet");
inline const QString ZuordnungVollstaendig = QStringLiteral("vollständig zugeordnet");
inline const QString SpalteZahlungstyp = QStringLiteral("Zahlungstyp");
inline const QString ZahlungstypEinnahme = QStringLiteral("Einnahme");
inline const QString ZahlungstypAusgabe = QStringLiteral("Ausgabe");
// The same words as the state ZuordnungNicht, but here the heading of a column. Keeping two
// constants lets either be reworded alone.
inline const QString SpalteNichtZugeordnet = QStringLiteral("nicht zugeordnet");
inline const QString SpalteSaldo = QStringLiteral("Saldo");
inline const QString SpalteEmpfaengerAuftraggeber = QStringLiteral("Empfänger / Auftraggeber");
inline const QString SpalteVerwendungszweck = QStringLiteral("Zahlungstext");
inline const QString SpalteBelegnummer = QStringLiteral("Belegnummer");
// The sign in the caption tells that income and expense share this column and are told apart by
// plus and minus.
inline const QString SpalteBetragMitVorzeichen = QStringLiteral("Betrag (+/-)");
inline const QString SpalteRechnungNr = QStringLiteral("Rechnung Nr.");
inline const QString SpalteGutschriftNr = QStringLiteral("Gutschrift Nr.");
inline const QString SpalteAnmerkungen = QStringLiteral("Anmerkungen");
inline const QString GruppeZahlungspositionen = QStringLiteral("Zahlungspositionen der ausgewählten Zahlung");
inline const QString ZuordnungsLegende = QStringLiteral("Zuordnungsstatus:");
// The opening and closing balance each come in two versions, one plain and one with a date to fill
// in. The plain one suits a list that has no date to name.
inline const QString Anfangssaldo = QStringLiteral("Anfangssaldo:");
inline const QString AnfangssaldoAm = QStringLiteral("Anfangssaldo am %1:");
inline const QString Endsaldo = QStringLiteral("Endsaldo:");
inline const QString EndsaldoAm = QStringLiteral("Endsaldo am %1:");
inline const QString SummeEinnahmen = QStringLiteral("Summe Einnahmen:");
inline const QString SummeAusgaben = QStringLiteral("Summe Ausgaben:");
// The first value is the whole sum and the second the part of it that is unassigned, as in "500,00
// (120,00 nicht zugeordnet)". The second is contained in the first and must not be added to it.
inline const QString SummeMitNichtZugeordnet = QStringLiteral("%1 (%2 nicht zugeordnet)");
inline const QString AktionNeu = QStringLiteral("Neu...");
inline const QString AktionBearbeiten = QStringLiteral("Bearbeiten...");
inline const QString AktionLoeschen = QStringLiteral("Löschen");
inline const QString AktionKontoauszug = QStringLiteral("Kontoauszug...");
inline const QString WeitereFunktionenHinweis = QStringLiteral("Klicken Sie hier, um auf weitere\nFunktionen zugreifen zu können.");
inline const QString AktionHerkunftZuweisen = QStringLiteral("Herkunft zuweisen");
// The value is the name of the account type. Without an account of that type a new payment would
// have nowhere to be booked.
inline const QString KeineKontenZuKontoArt = QStringLiteral(
    "Zu dem Kontentyp \"%1\" existieren noch keine Konten.\n\r\n\rAus diesem Grund kann keine neue Zahlung erfasst werden.");
// Speaks of a single selected payment and warns that the documents it settled can change their
// payment state.
inline const QString ZahlungLoeschenFrage = QStringLiteral(
    "Das Löschen einer Zahlung kann Auswirkungen auf den Zahlungsstatus der Rechnung(en) bzw. der Gutschrift(en) haben, "
    "falls die Zahlung für deren Ausgleich verwendet worden war.\n\r\n\rMöchten Sie die ausgewählte Zahlung wirklich löschen?");
inline const QString ZahlungseditorFehlt = QStringLiteral("Die Zahlungsbearbeitung steht in dieser Programmversion noch nicht zur Verfügung.");
// Reports a partial result: other selected records may well have been deleted. It does not say
// which ones are left.
inline const QString NichtAlleGeloescht = QStringLiteral("Mindestens einer der ausgewählten Datensätze konnte nicht gelöscht werden!");

} // namespace ferolt::payments::texte
