/*
 * Builds the two pages of a document's head, one for the customer with address and contact person,
 * one for date, number and conditions, and binds the customer's text fields to the head's columns.
 * The panels hold widgets and very little logic; what a button does is mostly connected elsewhere.
 * The action list on the customer page does no work of its own but clicks the matching button, and
 * an event filter keeps its execute button in step with that button's enabled state. The search
 * for a customer number takes its actions as callbacks and remembers the last text, so that one
 * input is looked up once.
 */
#include "HeadPanels.h"
#include "platform/ui/DateEdit.h"
#include "FrameBinding.h"

#include "platform/ui/PickListWidgets.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <memory>
#include <utility>

namespace ferolt::documenteditors {

namespace {

// Names a widget and returns it with its own type, so that creating, naming and assigning fit in
// one expression.
template <class W>
W *benannt(W *w, const char *name)
{
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

// The parent passed in owns the field, here as in the two helpers below.
QLineEdit *zeile(QWidget *p, const char *name) { return benannt(new QLineEdit(p), name); }
ferolt::ui::ImageComboBox *liste(QWidget *p, const char *name)
{
    auto *c = benannt(new ferolt::ui::ImageComboBox(p), name);
    // A document opened again has its lists filled before it is shown: they widen nothing.
    c->setWidthByColumn();
    return c;
}
QDateEdit *datum(QWidget *p, const char *name)
{
    auto *d = benannt(new ferolt::ui::DateEdit(p), name);
    // The minimum stands for "no date" and shows empty.
    d->setMinimumDate(QDate(1899, 12, 30));
    d->setEmptyAllowed(true);
    return d;
}

} // namespace

// Connects the customer number field: Suchen looks up the text, and Umschalten leaves the free
// customer once someone types a number. The connections end with Kontext, so what the callbacks
// capture must live at least that long.
void PartnerPanel::nummernSucheVerbinden(QObject *Kontext, std::function<void()> Suchen, std::function<void()> Umschalten)
{
    QLineEdit *e = cxTextEditSucheKundennummer;
    // The text last looked up: Return is followed by the field's end of editing, and a number
    // the take-over wrote back is no new input.
    auto gesucht = std::make_shared<QString>();
    // Return passes true and repeats a search even for the same text. Leaving the field passes
    // false and searches only for text not yet looked up.
    auto suchen = [e, gesucht, Suchen](bool Immer) {
        const QString nummer = e->text().trimmed();
        if (nummer.isEmpty() || (!Immer && nummer == *gesucht))
            return;
        *gesucht = nummer;
        // The text is remembered before the call, so a loss of focus during the search does not
        // start a second one. Afterwards the field is read again: if "10001" became "K-10001",
        // leaving the field finds "K-10001" remembered and stays quiet.
        Suchen();
        *gesucht = e->text().trimmed();
    };
    QObject::connect(e, &QLineEdit::returnPressed, Kontext, [suchen] { suchen(true); });
    QObject::connect(e, &QLineEdit::editingFinished, Kontext, [suchen] { suchen(false); });
    // textEdited comes only from typing, not from setText, so writing the text back below does not
    // lead here again.
    QObject::connect(e, &QLineEdit::textEdited, Kontext, [this, e, gesucht, Umschalten] {
        // Any typing makes the text new, even if it ends up the same as before.
        gesucht->clear();
        if (!cxRadioButtonFreierKunde->isChecked() || !Umschalten)
            return;
        // The switch may change or empty the number field, so the typed text and the cursor are
        // saved before it and put back after, letting the user type on.
        const QString getippt = e->text();
        const int cursor = e->cursorPosition();
        Umschalten();
        e->setText(getippt);
        e->setCursorPosition(cursor);
    });
}

// KundeIst is the caption in front of the two kinds of customer. The constructor creates all
// widgets first and sets up the action list last, because that list needs the finished buttons.
PartnerPanel::PartnerPanel(const QString &KundeIst, QWidget *parent) : QWidget(parent)
{
    auto *aussen = new QVBoxLayout(this);
    RzPanel2 = benannt(new QWidget(this), "RzPanel2");
    // The kind of customer in one line, the number and its buttons in the next: in one line
    // they made the page wider than a 1280 pixel screen.
    auto *zeilen = new QVBoxLayout(RzPanel2);
    zeilen->setContentsMargins(0, 0, 0, 0);
    auto *art = new QHBoxLayout;
    zeilen->addLayout(art);
    art->addWidget(new QLabel(KundeIst, RzPanel2));
    // Both radio buttons have the same parent, so Qt makes them exclude each other without a
    // button group.
    cxRadioButtonFreierKunde = benannt(new QRadioButton(QStringLiteral("...freier Kunde"), RzPanel2), "cxRadioButtonFreierKunde");
    cxRadioButtonStammdatenKunde =
        benannt(new QRadioButton(QStringLiteral("...Kunde aus den Stammdaten"), RzPanel2), "cxRadioButtonStammdatenKunde");
    art->addWidget(cxRadioButtonFreierKunde);
    art->addWidget(cxRadioButtonStammdatenKunde);
    art->addStretch(1);
    auto *kopf = new QHBoxLayout;
    zeilen->addLayout(kopf);
    kopf->addWidget(new QLabel(QStringLiteral("Kundennummer:"), RzPanel2));
    cxTextEditSucheKundennummer = zeile(RzPanel2, "cxTextEditSucheKundennummer");
    // Room for a whole number such as "K-10001" and then some.
    cxTextEditSucheKundennummer->setMinimumWidth(cxTextEditSucheKundennummer->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 14);
    kopf->addWidget(cxTextEditSucheKundennummer);
    ButtonKundeAuswaehlen = benannt(new QPushButton(QStringLiteral("Kunde auswählen..."), RzPanel2), "ButtonKundeAuswaehlen");
    ButtonKundeNeu = benannt(new QPushButton(QStringLiteral("Neuen Kunden anlegen"), RzPanel2), "ButtonKundeNeu");
    ButtonKundeBearbeiten = benannt(new QPushButton(QStringLiteral("Kunden bearbeiten"), RzPanel2), "ButtonKundeBearbeiten");
    kopf->addWidget(ButtonKundeAuswaehlen);
    for (QPushButton *b : {ButtonKundeNeu, ButtonKundeBearbeiten})
        kopf->addWidget(b);
    kopf->addStretch(1);
    // The actions in a line of their own below the number, so that the page keeps its width.
    PanelStammdatenAktionen = benannt(new QWidget(RzPanel2), "PanelStammdatenAktionen");
    auto *aktionen = new QHBoxLayout(PanelStammdatenAktionen);
    aktionen->setContentsMargins(0, 0, 0, 0);
    RzLabelAktionAusfuehren = benannt(new QLabel(QStringLiteral("Aktion ausführen:"), PanelStammdatenAktionen), "RzLabelAktionAusfuehren");
    cxImageComboBoxStammdatenAktionen = benannt(new QComboBox(PanelStammdatenAktionen), "cxImageComboBoxStammdatenAktionen");
    ButtonStammdatenAktionAusfuehren =
        benannt(new QPushButton(QStringLiteral("Ausführen"), PanelStammdatenAktionen), "ButtonStammdatenAktionAusfuehren");
    RzLabelAktionAusfuehren->setBuddy(cxImageComboBoxStammdatenAktionen);
    aktionen->addWidget(RzLabelAktionAusfuehren);
    aktionen->addWidget(cxImageComboBoxStammdatenAktionen);
    aktionen->addWidget(ButtonStammdatenAktionAusfuehren);
    aktionen->addStretch(1);
    zeilen->addWidget(PanelStammdatenAktionen);
    aussen->addWidget(RzPanel2);

    auto *spalten = new QHBoxLayout;
    aussen->addLayout(spalten, 1);
    // Left: company or private person.
    auto *links = benannt(new QGroupBox(QStringLiteral("Kunde"), this), "RzPanelSeiteAdresseLinks");
    auto *ll = new QVBoxLayout(links);
    cxDBRadioGroupKontaktart = new QButtonGroup(this);
    cxDBRadioGroupKontaktart->setObjectName(QStringLiteral("cxDBRadioGroupKontaktart"));
    auto *firma = new QRadioButton(QStringLiteral("...ein Unternehmen"), links);
    auto *privat = new QRadioButton(QStringLiteral("...eine Privatperson"), links);
    // The ids are the values of the column CONTACT_KIND, to which PartnerFelderBinden ties the
    // group: 2 for a company, 1 for a private person. They must not be renumbered.
    cxDBRadioGroupKontaktart->addButton(firma, 2);
    cxDBRadioGroupKontaktart->addButton(privat, 1);
    auto *arten = new QHBoxLayout;
    arten->addWidget(firma);
    arten->addWidget(privat);
    ll->addLayout(arten);
    cxPageControlPersoenlicheDaten = benannt(new QStackedWidget(links), "cxPageControlPersoenlicheDaten");
    // Created without a parent; the stack takes ownership when the page is added below.
    cxTabSheetUnternehmen = benannt(new QWidget, "cxTabSheetUnternehmen");
    auto *fu = new QFormLayout(cxTabSheetUnternehmen);
    cxDBTextEditKontaktname = zeile(cxTabSheetUnternehmen, "cxDBTextEditKontaktname");
    cxDBTextEditNamenszusatz = zeile(cxTabSheetUnternehmen, "cxDBTextEditNamenszusatz");
    fu->addRow(QStringLiteral("Name:"), cxDBTextEditKontaktname);
    fu->addRow(QStringLiteral("Namenszusatz:"), cxDBTextEditNamenszusatz);
    cxTabSheetPrivatperson = benannt(new QWidget, "cxTabSheetPrivatperson");
    auto *fp = new QFormLayout(cxTabSheetPrivatperson);
    // One under the other, as the contact person's: side by side the two lists made the column
    // too wide for a 1024 pixel screen.
    cxDBImageComboBoxAnrede = liste(cxTabSheetPrivatperson, "cxDBImageComboBoxAnrede");
    cxDBImageComboBoxTitel = liste(cxTabSheetPrivatperson, "cxDBImageComboBoxTitel");
    fp->addRow(QStringLiteral("Anrede:"), cxDBImageComboBoxAnrede);
    fp->addRow(QStringLiteral("Titel:"), cxDBImageComboBoxTitel);
    cxDBTextEditVorname = zeile(cxTabSheetPrivatperson, "cxDBTextEditVorname");
    cxDBTextEditNachname = zeile(cxTabSheetPrivatperson, "cxDBTextEditNachname");
    fp->addRow(QStringLiteral("Vorname:"), cxDBTextEditVorname);
    fp->addRow(QStringLiteral("Nachname:"), cxDBTextEditNachname);
    // The company is page 0 and the private person page 1. These indexes are not the ids 2 and 1
    // of the radio buttons.
    cxPageControlPersoenlicheDaten->addWidget(cxTabSheetUnternehmen);
    cxPageControlPersoenlicheDaten->addWidget(cxTabSheetPrivatperson);
    ll->addWidget(cxPageControlPersoenlicheDaten);
    // Under the names, not in the number row: that row already fills a 1280 pixel screen.
    ButtonFelderLeeren = benannt(new QPushButton(QStringLiteral("Felder leeren"), links), "ButtonFelderLeeren");
    ll->addWidget(ButtonFelderLeeren, 0, Qt::AlignLeft);
    ll->addStretch(1);
    spalten->addWidget(links, 1);
    // Middle: the address.
    auto *mitte = benannt(new QGroupBox(QStringLiteral("Adresse"), this), "RzPanelSeiteAdresseMitte");
    auto *fm = new QFormLayout(mitte);
    cxDBTextEditStrasse = zeile(mitte, "cxDBTextEditStrasse");
    cxDBImageComboBoxLand = liste(mitte, "cxDBImageComboBoxLand");
    cxDBTextEditPLZ = zeile(mitte, "cxDBTextEditPLZ");
    cxDBTextEditOrt = zeile(mitte, "cxDBTextEditOrt");
    fm->addRow(QStringLiteral("Straße:"), cxDBTextEditStrasse);
    fm->addRow(QStringLiteral("Land:"), cxDBImageComboBoxLand);
    // Postcode and town with the place list's search beside them; the buttons take no Tab stop, so
    // Tab goes from the postcode to the town.
    const auto mitSuche = [mitte](QLineEdit *Feld, const char *Name) {
        auto *zeile = new QHBoxLayout;
        zeile->setContentsMargins(0, 0, 0, 0);
        zeile->addWidget(Feld, 1);
        auto *knopf = benannt(new QToolButton(mitte), Name);
        knopf->setText(QStringLiteral("..."));
        knopf->setFocusPolicy(Qt::NoFocus);
        zeile->addWidget(knopf);
        return std::pair{zeile, knopf};
    };
    // Structured bindings cannot assign to members, hence the two steps.
    auto [plzZeile, plzKnopf] = mitSuche(cxDBTextEditPLZ, "ButtonPLZSuchen");
    auto [ortZeile, ortKnopf] = mitSuche(cxDBTextEditOrt, "ButtonOrtSuchen");
    ButtonPLZSuchen = plzKnopf;
    ButtonOrtSuchen = ortKnopf;
    fm->addRow(QStringLiteral("PLZ:"), plzZeile);
    fm->addRow(QStringLiteral("Ort:"), ortZeile);
    ButtonAdresseZuruecksetzen = benannt(new QPushButton(QStringLiteral("Adresse zurücksetzen"), mitte), "ButtonAdresseZuruecksetzen");
    // Both address buttons also serve as targets of the action list, as values 2 and 5.
    ButtonAdresseAuswaehlen = benannt(new QPushButton(QStringLiteral("Adresse auswählen..."), mitte), "ButtonAdresseAuswaehlen");
    // The buttons of the address and the person stand one under the other: side by side they
    // made the page wider than a 1280 pixel screen.
    auto *adressKnoepfe = new QVBoxLayout;
    adressKnoepfe->addWidget(ButtonAdresseAuswaehlen);
    adressKnoepfe->addWidget(ButtonAdresseZuruecksetzen);
    fm->addRow(QString(), adressKnoepfe);
    spalten->addWidget(mitte, 1);
    // Right: the contact person.
    auto *rechts = benannt(new QGroupBox(QStringLiteral("Ansprechpartner"), this), "RzPanelSeiteAdresseRechts");
    auto *fr = new QFormLayout(rechts);
    cxDBImageComboBoxAnsprechpartnerAnrede = liste(rechts, "cxDBImageComboBoxAnsprechpartnerAnrede");
    cxDBImageComboBoxAnsprechpartnerTitel = liste(rechts, "cxDBImageComboBoxAnsprechpartnerTitel");
    cxDBTextEditAnsprechpartnerVorname = zeile(rechts, "cxDBTextEditAnsprechpartnerVorname");
    cxDBTextEditAnsprechpartnerNachname = zeile(rechts, "cxDBTextEditAnsprechpartnerNachname");
    fr->addRow(QStringLiteral("Anrede:"), cxDBImageComboBoxAnsprechpartnerAnrede);
    fr->addRow(QStringLiteral("Titel:"), cxDBImageComboBoxAnsprechpartnerTitel);
    fr->addRow(QStringLiteral("Vorname:"), cxDBTextEditAnsprechpartnerVorname);
    fr->addRow(QStringLiteral("Nachname:"), cxDBTextEditAnsprechpartnerNachname);
    ButtonAnsprechpartnerAuswaehlen =
        benannt(new QPushButton(QStringLiteral("Ansprechpartner auswählen..."), rechts), "ButtonAnsprechpartnerAuswaehlen");
    ButtonAnsprechpartnerZuruecksetzen =
        benannt(new QPushButton(QStringLiteral("Ansprechpartner zurücksetzen"), rechts), "ButtonAnsprechpartnerZuruecksetzen");
    auto *personKnoepfe = new QVBoxLayout;
    personKnoepfe->addWidget(ButtonAnsprechpartnerAuswaehlen);
    personKnoepfe->addWidget(ButtonAnsprechpartnerZuruecksetzen);
    fr->addRow(QString(), personKnoepfe);
    spalten->addWidget(rechts, 1);
    // The buttons of a customer from the master data keep their place while hidden: the customer's
    // number typed, nothing moves under the mouse when they come.
    for (QPushButton *b : {ButtonAdresseAuswaehlen, ButtonAnsprechpartnerAuswaehlen, ButtonAnsprechpartnerZuruecksetzen}) {
        // sizePolicy returns a copy, so the changed policy has to be set again to take effect.
        QSizePolicy p = b->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        b->setSizePolicy(p);
    }
    {
        // The whole action line keeps its room as well, so the columns below do not jump when it
        // is hidden or shown.
        QSizePolicy p = PanelStammdatenAktionen->sizePolicy();
        p.setRetainSizeWhenHidden(true);
        PanelStammdatenAktionen->setSizePolicy(p);
    }
    // The numbers are the keys of StammdatenAktionsKnopf and independent of the order shown: the
    // fourth entry has the value 5. A changed number would click another button.
    StammdatenAktionenSetzen({{0, QStringLiteral("Neuen Kunden anlegen")},
                              {1, QStringLiteral("Kunden bearbeiten")},
                              {2, QStringLiteral("Adresse auswählen")},
                              {5, QStringLiteral("Adresse zurücksetzen")},
                              {3, QStringLiteral("Ansprechpartner auswählen")},
                              {6, QStringLiteral("Ansprechpartner zurücksetzen")},
                              {4, QStringLiteral("Felder leeren")}});
    // Each value from 0 to 6 must have a button in StammdatenAktionsKnopf, as the result is used
    // here without a null check. The filter makes the panel hear when a button is enabled or
    // disabled.
    for (int wert = 0; wert <= 6; ++wert)
        StammdatenAktionsKnopf(wert)->installEventFilter(this);
    // Another action chosen may have a button in another state, so the execute button is set
    // again.
    connect(cxImageComboBoxStammdatenAktionen, &QComboBox::currentIndexChanged, this, [this] { StammdatenAktionFreigeben(); });
    connect(ButtonStammdatenAktionAusfuehren, &QPushButton::clicked, this, [this] {
        // With m_eigeneAktionen set, the panel leaves both the click and the enabled state of the
        // execute button to others.
        if (m_eigeneAktionen)
            return;
        // Clicking the real button runs whatever is connected to it, so list and button cannot
        // drift apart. A value without a button, or a disabled button, does nothing.
        if (QPushButton *b = StammdatenAktionsKnopf(cxImageComboBoxStammdatenAktionen->currentData().toInt()); b && b->isEnabled())
            b->click();
    });
}

// Replaces the actions in the list, for example with a choice suited to another kind of document.
// The values should be ones StammdatenAktionsKnopf knows, unless the panel's own handling is
// switched off.
void PartnerPanel::StammdatenAktionenSetzen(const QList<StammdatenAktion> &Aktionen)
{
    // Clearing and adding would report several changes of the index. They are held back, and the
    // state is worked out once at the end.
    const QSignalBlocker sperre(cxImageComboBoxStammdatenAktionen);
    cxImageComboBoxStammdatenAktionen->clear();
    for (const StammdatenAktion &a : Aktionen)
        cxImageComboBoxStammdatenAktionen->addItem(a.Text, a.Wert);
    // The list starts on its first action.
    cxImageComboBoxStammdatenAktionen->setCurrentIndex(0);
    StammdatenAktionFreigeben();
}

// Maps an action's value to the button that carries it out. An unknown value gives null, which the
// callers for the chosen action take as nothing to do.
QPushButton *PartnerPanel::StammdatenAktionsKnopf(int Wert) const
{
    switch (Wert) {
    case 0: return ButtonKundeNeu;
    case 1: return ButtonKundeBearbeiten;
    case 2: return ButtonAdresseAuswaehlen;
    case 3: return ButtonAnsprechpartnerAuswaehlen;
    case 4: return ButtonFelderLeeren;
    case 5: return ButtonAdresseZuruecksetzen;
    case 6: return ButtonAnsprechpartnerZuruecksetzen;
    default: return nullptr;
    }
}

// Enables the execute button exactly when the button of the chosen action is enabled. It runs
// after a new list, another choice and a change of state of one of the buttons.
void PartnerPanel::StammdatenAktionFreigeben()
{
    if (m_eigeneAktionen)
        return;
    QPushButton *b = StammdatenAktionsKnopf(cxImageComboBoxStammdatenAktionen->currentData().toInt());
    ButtonStammdatenAktionAusfuehren->setEnabled(b && b->isEnabled());
}

bool PartnerPanel::eventFilter(QObject *watched, QEvent *event)
{
    // Qt sends this event after the state has changed, so isEnabled already gives the new value.
    // It also comes when a parent widget is disabled or enabled.
    if (event->type() == QEvent::EnabledChange)
        StammdatenAktionFreigeben();
    // The event is only observed and goes on to the button, which still has to repaint itself.
    return QWidget::eventFilter(watched, event);
}

// Art is the kind of document as a word and becomes part of several captions.
HeadFieldsPanel::HeadFieldsPanel(const QString &Art, QWidget *parent) : QWidget(parent)
{
    auto *spalten = new QHBoxLayout(this);
    auto *links = benannt(new QWidget(this), "RzPanelSeiteEinstellungenLinks");
    auto *fl = new QFormLayout(links);
    // The fields are created in the order of their rows, because Qt's Tab order follows the order
    // of creation by default.
    cxDBDateEditDatum = datum(links, "cxDBDateEditDatum");
    cxImageComboBoxNummernKreisAuswahl = liste(links, "cxImageComboBoxNummernKreisAuswahl");
    DIRegExMaskEditNummer = zeile(links, "DIRegExMaskEditNummer");
    cxDBExtLookupComboBoxSachbearbeiter = liste(links, "cxDBExtLookupComboBoxSachbearbeiter");
    cxDBDateEditLieferdatum = datum(links, "cxDBDateEditLieferdatum");
    cxDBImageComboBoxUmsatzsteuerbefreiung = liste(links, "cxDBImageComboBoxUmsatzsteuerbefreiung");
    cxDBTextEditUStIdNr = zeile(links, "cxDBTextEditUStIdNr");
    fl->addRow(QStringLiteral("Datum:"), cxDBDateEditDatum);
    fl->addRow(QStringLiteral("Nummernkreis:"), cxImageComboBoxNummernKreisAuswahl);
    // The linking "s" is in the text added: "Rechnung" gives "Rechnungsnummer:", and in the right
    // column "Rechnungskategorie:" and "Rechnungsstatus:".
    fl->addRow(Art + QStringLiteral("snummer:"), DIRegExMaskEditNummer);
    fl->addRow(QStringLiteral("Sachbearbeiter / -in:"), cxDBExtLookupComboBoxSachbearbeiter);
    fl->addRow(QStringLiteral("Voraussichtlicher Liefertermin:"), cxDBDateEditLieferdatum);
    // The exemption first, the tax number beside it after.
    fl->addRow(QStringLiteral("Optionen für Umsatzsteuerbefreiung:"), cxDBImageComboBoxUmsatzsteuerbefreiung);
    fl->addRow(QStringLiteral("USt-Ident.Nr.:"), cxDBTextEditUStIdNr);
    spalten->addWidget(links, 1);
    auto *rechts = benannt(new QWidget(this), "RzPanelSeiteEinstellungenRechts");
    auto *fr = new QFormLayout(rechts);
    cxDBImageComboBoxKategorie = liste(rechts, "cxDBImageComboBoxKategorie");
    cxDBImageComboBoxStatus = liste(rechts, "cxDBImageComboBoxStatus");
    cxDBImageComboBoxStdZahlungskondition = liste(rechts, "cxDBImageComboBoxStdZahlungskondition");
    cxDBImageComboBoxStdLieferkondition = liste(rechts, "cxDBImageComboBoxStdLieferkondition");
    cxDBImageComboBoxBriefanrede = liste(rechts, "cxDBImageComboBoxBriefanrede");
    fr->addRow(Art + QStringLiteral("skategorie:"), cxDBImageComboBoxKategorie);
    fr->addRow(Art + QStringLiteral("sstatus:"), cxDBImageComboBoxStatus);
    fr->addRow(QStringLiteral("Zahlungskondition:"), cxDBImageComboBoxStdZahlungskondition);
    fr->addRow(QStringLiteral("Lieferkondition:"), cxDBImageComboBoxStdLieferkondition);
    fr->addRow(QStringLiteral("Briefanrede:"), cxDBImageComboBoxBriefanrede);
    cxDBCheckBoxAlwaysValid = benannt(
        new QCheckBox(QStringLiteral("Von der evtl. aktivierten automatischen Status-Umstellung ausschließen"), rechts),
        "cxDBCheckBoxAlwaysValid");
    fr->addRow(QString(), cxDBCheckBoxAlwaysValid);
    spalten->addWidget(rechts, 1);
}

// Checks a number against the pattern of its number range. It needs no panel, so NummerUebernehmen
// calls it with just the two texts.
bool HeadFieldsPanel::NummerPasst(const QString &Muster, const QString &Nummer)
{
    // No pattern means no restriction.
    if (Muster.isEmpty())
        return true;
    // Anchored, so the whole number must match and not just a part: "[0-9]{4}" accepts "1234" but
    // not "12345". Upper and lower case are treated alike.
    const QRegularExpression re(QRegularExpression::anchoredPattern(Muster),
                                QRegularExpression::CaseInsensitiveOption | QRegularExpression::DotMatchesEverythingOption);
    // A pattern that is not a valid expression accepts every number, so a mistyped pattern does
    // not block the entry of numbers.
    return !re.isValid() || re.match(Nummer).hasMatch();
}

} // namespace ferolt::documenteditors

namespace ferolt::documenteditors {

// Ties the customer page's text fields and the kind of contact to the head's columns. The lists
// for salutation, title and country are not bound here.
void PartnerFelderBinden(FieldBinder &b, PartnerPanel &p)
{
    b.radioGroup(p.cxDBRadioGroupKontaktart, QStringLiteral("CONTACT_KIND"));
    // The company's name and the private person's last name share the column NAME1. They sit on
    // different pages of the stack, so only one of them is in view at a time.
    b.lineEdit(p.cxDBTextEditKontaktname, QStringLiteral("NAME1"));
    b.lineEdit(p.cxDBTextEditNachname, QStringLiteral("NAME1"));
    b.lineEdit(p.cxDBTextEditNamenszusatz, QStringLiteral("NAME3"));
    b.lineEdit(p.cxDBTextEditVorname, QStringLiteral("NAME2"));
    b.lineEdit(p.cxDBTextEditStrasse, QStringLiteral("STREET"));
    b.lineEdit(p.cxDBTextEditPLZ, QStringLiteral("ZIPCODE"));
    b.lineEdit(p.cxDBTextEditOrt, QStringLiteral("CITY"));
    // The first name goes to PERSON_NAME2 and the last name to PERSON_NAME1, the same order
    // KopfAnsprechpartnerAuswaehlen writes. Swapped here, a chosen person would appear with the
    // names reversed.
    b.lineEdit(p.cxDBTextEditAnsprechpartnerVorname, QStringLiteral("PERSON_NAME2"));
    b.lineEdit(p.cxDBTextEditAnsprechpartnerNachname, QStringLiteral("PERSON_NAME1"));
}

} // namespace ferolt::documenteditors
