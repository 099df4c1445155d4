// The customer of the editing frame: the search by number or chooser, the take-over of a
// customer as a pipeline of named steps, the free and master-data modes, clearing, and the
// total discount.

#include "DocumentEditingFrameBase.h"

#include "FrameParts.h"
#include "HeadEdits.h"
#include "HeadPanels.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "documents/processing/DocumentRemarks.h"
#include "documents/processing/PositionDocumentModule.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>
#include <memory>
#include <string_view>

namespace ferolt::documenteditors {

using kopf::Bearbeiten;

// Connects the panel's controls to the frame's methods. Where a handler does not test for write
// protection itself, the method it calls mostly does, as KundeNeuAnlegen and FelderLeeren do.
// Handlers that test m_handler.detached() stay idle while that holds. A new control that changes
// the head needs the same tests, here or in its method.
void DocumentEditingFrameBase::partnerAnbinden()
{
    PartnerPanel &p = *m_Partner;
    p.nummernSucheVerbinden(
        this,
        [this] {
            if (!schreibgeschuetzt())
                pub_KundenAuswaehlenAktualisieren(true);
        },
        // Typing a number only turns to the master data: the head is cleared by nothing but a
        // customer taken, so a pick list left with Escape keeps every field.
        [this] {
            if (!schreibgeschuetzt() && !m_handler.detached())
                KundenArtUmschalten(1, false);
        });
    connect(p.ButtonKundeAuswaehlen, &QPushButton::clicked, this, [this] {
        if (!schreibgeschuetzt())
            pub_KundenAuswaehlenAktualisieren(true);
    });
    // The box is found by its object name; if the panel has none of that name, the title simply
    // stays as it was built.
    if (auto *g = p.findChild<QGroupBox *>(QStringLiteral("RzPanelSeiteAdresseLinks")))
        g->setTitle(QStringLiteral("Bei diesem Kunden handelt es sich um..."));
    // The actions on the master data are offered in the panel's action list; their buttons only
    // carry them out.
    for (QPushButton *b : {p.ButtonKundeNeu, p.ButtonKundeBearbeiten, p.ButtonFelderLeeren, p.ButtonAdresseAuswaehlen,
                           p.ButtonAdresseZuruecksetzen, p.ButtonAnsprechpartnerAuswaehlen, p.ButtonAnsprechpartnerZuruecksetzen}) {
        // Without this a size policy that retains its size would leave empty gaps in the layout
        // where the hidden buttons sit. The buttons must still exist, because their clicked
        // signals carry out the chosen actions.
        QSizePolicy sp = b->sizePolicy();
        sp.setRetainSizeWhenHidden(false);
        b->setSizePolicy(sp);
        b->hide();
    }
    connect(p.ButtonKundeNeu, &QPushButton::clicked, this, [this] { KundeNeuAnlegen(); });
    connect(p.ButtonKundeBearbeiten, &QPushButton::clicked, this, [this] { KundeBearbeiten(); });
    connect(p.ButtonFelderLeeren, &QPushButton::clicked, this, [this] { FelderLeeren(1); });
    connect(p.ButtonAdresseZuruecksetzen, &QPushButton::clicked, this, [this] { FelderLeeren(3); });
    connect(p.ButtonAdresseAuswaehlen, &QPushButton::clicked, this, [this] { AnschriftAuswaehlen(); });
    connect(p.ButtonAnsprechpartnerAuswaehlen, &QPushButton::clicked, this, [this] { AnsprechpartnerAuswaehlen(); });
    connect(p.ButtonAnsprechpartnerZuruecksetzen, &QPushButton::clicked, this, [this] { FelderLeeren(4); });
    // QComboBox::activated comes from the user's choice and not from an index set in code, so
    // filling the list or selecting an entry in code does not assign a new number. Code that
    // selects a range therefore has to call NummernKreisGewaehlt itself, as the "Nummernkreis"
    // step does.
    connect(m_Kopffelder->cxImageComboBoxNummernKreisAuswahl, &QComboBox::activated, this, [this] {
        if (!m_handler.detached())
            NummernKreisGewaehlt();
    });
    // The clerk list is bound to no column: without this a chosen clerk never reached the head.
    connect(m_Kopffelder->cxDBExtLookupComboBoxSachbearbeiter, &QComboBox::activated, this, [this] {
        if (!m_handler.detached())
            SachbearbeiterGewaehlt();
    });
    // The price bar is optional. Without one, the currency, exchange rate and total discount have
    // no handlers here, and GesamtRabattUebernehmen tests the pointer again.
    if (m_Preisleiste) {
        connect(m_Preisleiste->cxDBImageComboBoxWaehrungen, &QComboBox::activated, this, [this] {
            if (!m_handler.detached())
                WaehrungGewaehlt();
        });
        connect(m_Preisleiste->RzToolButtonWechselkursDesVorgangsAktualisieren, &QToolButton::clicked, this, [this] {
            if (!m_handler.detached())
                WechselkursAktualisieren();
        });
        // editingFinished comes on Return and again when the focus leaves, so this handler can run
        // twice for one input, even while the first run is still going on. GesamtRabattUebernehmen
        // catches the nested run with m_rabattLaeuft.
        connect(m_Preisleiste->cxDBCurrencyEditRabatt, &QDoubleSpinBox::editingFinished, this, [this] {
            if (!m_handler.detached())
                GesamtRabattUebernehmen();
        });
    }
    for (QLineEdit *e : {p.cxDBTextEditPLZ, p.cxDBTextEditOrt})
        connect(e, &QLineEdit::editingFinished, this, [this] { OrtZurPLZErgaenzen(); });
    // The place list, searched by country, postcode and town as typed.
    for (QToolButton *b : {p.ButtonPLZSuchen, p.ButtonOrtSuchen})
        connect(b, &QToolButton::clicked, this, [this] {
            // The country is read from the head's current row and the result goes back into it, so
            // an open dataset standing on a row is needed. The controls are refreshed only when a
            // place was taken; a cancelled list leaves them alone.
            db::DataSet *k = m_modul->KopfDaten();
            if (!k || !k->isOpen() || k->eof() || schreibgeschuetzt())
                return;
            if (OrtAusOrtslisteWaehlen(m_modul->ZuVerwendendeTransaktion, *k, *m_Partner)) {
                m_binder.refresh();
                listenZeigen();
            }
        });
    // A free customer's name typed names the editor's tab as a chosen customer's does.
    for (QLineEdit *e : {p.cxDBTextEditKontaktname, p.cxDBTextEditNachname})
        connect(e, &QLineEdit::textEdited, this, [this](const QString &Name) {
            // textEdited reports typing only. A name put into the field in code, such as by a
            // binder refresh, does not rename the tab; the take-over does that in its own
            // "Beschriftung" step.
            if (!m_handler.detached())
                TabBeschriften(Name);
        });
    // clicked is not emitted by setChecked, so KundenArtUmschalten can check the radio button
    // without starting itself again. The true asks for the head to be changed along with the mode,
    // unlike the false passed when a number is typed.
    connect(p.cxRadioButtonFreierKunde, &QRadioButton::clicked, this, [this] {
        if (!m_handler.detached())
            KundenArtUmschalten(0, true);
    });
    connect(p.cxRadioButtonStammdatenKunde, &QRadioButton::clicked, this, [this] {
        if (!m_handler.detached())
            KundenArtUmschalten(1, true);
    });
    connect(m_Kopffelder->DIRegExMaskEditNummer, &QLineEdit::editingFinished, this, [this] {
        if (!m_handler.detached())
            NummerUebernehmen();
    });
}

// A typed number that matches ends the search without a dialog. An empty or unmatched one opens
// the chooser, which receives the typed text as its starting point. Kunde is reset at the start,
// so it keeps nothing from an earlier call even when the result is false.
bool KundeSuchenOderAuswaehlen(db::FbTransaction *Transaktion, PartnerPanel &Panel, int &ID, TKunde &Kunde)
{
    Kunde.Initialisieren();
    const QString nummer = Panel.cxTextEditSucheKundennummer->text().trimmed();
    // The typed number is only ever compared as a bound value.
    if (!nummer.isEmpty() && contacts::HoleKundendatenZuKontaktNummer(Transaktion, nummer, Kunde, true)) {
        ID = Kunde.GemeinsameKontaktdaten.ID;
        return true;
    }
    // The chooser writes into a local id, and the caller's ID is set only after the result 1. A
    // cancelled choice therefore leaves ID as the caller passed it.
    qint32 id = 0;
    if (contacts::KundeAuswaehlen(Transaktion, id, Kunde, true, nummer) != 1)
        return false;
    ID = id;
    return true;
}

// The right is tested before the editor opens. ID takes the editor's result even when that is
// below 1, so callers may use ID and Kunde only after true. The customer is then read again by ID,
// so what the caller takes over is the stored record.
bool KundeNeuImEditor(db::FbTransaction *Transaktion, int &ID, TKunde &Kunde)
{
    if (!DocumentEditingFrameBase::RechtVorhanden(QStringLiteral("xKunden_Neu"))) {
        MeldungFehlendeRechte();
        return false;
    }
    ID = contacts::KontaktNeu(Transaktion, ktKunden);
    return ID >= 1 && contacts::HoleKundendatenZuKontaktID(Transaktion, ID, Kunde, false);
}

// The right is tested before the ID, so a user without it gets the message even when the head has
// no customer. With an ID below 1 the editor is never opened, and after a cancelled edit nothing
// is read again.
bool KundeImEditorBearbeiten(db::FbTransaction *Transaktion, int ID, TKunde &Kunde)
{
    if (!DocumentEditingFrameBase::RechtVorhanden(QStringLiteral("xKunden_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return false;
    }
    if (ID < 1 || contacts::KontaktBearbeiten(Transaktion, ID, false, false) < 1)
        return false;
    return contacts::HoleKundendatenZuKontaktID(Transaktion, ID, Kunde, false);
}

// Searches with the texts as they stand in the two edits, not with the columns, so input not yet
// written to the head counts too. Only the country comes from the row. The last three arguments
// name the columns that receive the place.
bool OrtAusOrtslisteWaehlen(db::FbTransaction *Transaktion, db::DataSet &k, PartnerPanel &Panel)
{
    return contacts::ortInZeileSetzen(Transaktion, smSuchmodusVollstaendig, k.field(QStringLiteral("COUNTRY")).asString(),
                                      Panel.cxDBTextEditPLZ->text(), Panel.cxDBTextEditOrt->text(), 0, k, "COUNTRY", "ZIPCODE", "CITY");
}

// Has two ways to a result. If one of the fields was typed in, the place is looked up from both
// texts and country, postcode and town are all taken over. If the user merely left a field, only a
// missing half is filled in and the country column stays as it is. If no place is found, the row
// keeps its values.
void OrtZurPLZErgaenzen(db::FbTransaction *Transaktion, db::DataSet &k, PartnerPanel &Panel)
{
    if (!k.isOpen() || k.eof())
        return;
    QString plz = Panel.cxDBTextEditPLZ->text().trimmed(), ort = Panel.cxDBTextEditOrt->text().trimmed();
    // A postcode or town typed since the field was entered is looked up with the other as it
    // stands; the place found brings its country, postcode and town.
    const bool getippt = (Panel.cxDBTextEditPLZ->isModified() && !plz.isEmpty()) || (Panel.cxDBTextEditOrt->isModified() && !ort.isEmpty());
    // The flags are cleared before the lookup, not after it. Should the lookup take the focus, the
    // editingFinished this causes finds no fresh typing and does not start the same search again.
    // After a failed search, too, it is repeated only once something new is typed.
    Panel.cxDBTextEditPLZ->setModified(false);
    Panel.cxDBTextEditOrt->setModified(false);
    if (getippt) {
        if (!contacts::ortInZeileSetzen(Transaktion, smSuchmodusGezielt, k.field(QStringLiteral("COUNTRY")).asString(), plz, ort, 0, k,
                                        "COUNTRY", "ZIPCODE", "CITY"))
            return;
        Panel.cxDBTextEditPLZ->setText(k.field(QStringLiteral("ZIPCODE")).asString());
        Panel.cxDBTextEditOrt->setText(k.field(QStringLiteral("CITY")).asString());
        // The country is already in the column, so the list only has to show it. Blocked signals
        // keep that from passing for a choice by the user, and a null column is shown as an empty
        // QVariant rather than as an empty text.
        const QSignalBlocker sperre(Panel.cxDBImageComboBoxLand);
        Panel.cxDBImageComboBoxLand->setValue(k.field(QStringLiteral("COUNTRY")).isNull() ? QVariant()
                                                                                          : QVariant(k.field(QStringLiteral("COUNTRY")).asString()));
        return;
    }
    // Left without typing: only the half still empty is looked up.
    const bool ortFehlt = !plz.isEmpty() && k.field(QStringLiteral("CITY")).asString().trimmed().isEmpty();
    // Each test pairs the text of one field with the column of the other. With postcode 10115 in
    // the field and an empty CITY, ortFehlt is true and the town is looked up. With both halves
    // filled, neither is true and the row is not touched.
    const bool plzFehlt = !ort.isEmpty() && k.field(QStringLiteral("ZIPCODE")).asString().trimmed().isEmpty();
    if (!ortFehlt && !plzFehlt)
        return;
    // The half to be found is emptied so that the search goes by the other one alone. If both
    // tests are true, the postcode decides and the town is found from it.
    if (ortFehlt)
        ort.clear();
    else
        plz.clear();
    QString land = k.field(QStringLiteral("COUNTRY")).asString();
    std::int32_t region = 0;
    // plz and ort serve as input and output: after a hit they hold the pair that is written below.
    // A result below 1 returns before the row is put into edit mode, so a failed search does not
    // mark the head as changed.
    if (ferolt::contacts::geoDaten().OrtPLZErmitteln(Transaktion, land, plz, ort, region, 0) < 1)
        return;
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("ZIPCODE")).setString(plz);
    k.field(QStringLiteral("CITY")).setString(ort);
    Panel.cxDBTextEditPLZ->setText(plz);
    Panel.cxDBTextEditOrt->setText(ort);
}

// Climbs from the frame to its page, on to the stack inside the QTabWidget and then to the
// QTabWidget itself. If the frame is hosted in any other way, the cast or the index lookup fails
// and nothing is renamed. An additional widget between frame and page would have the same effect.
void DocumentEditingFrameBase::TabBeschriften(const QString &Name)
{
    QWidget *seite = parentWidget();
    auto *tabs = seite && seite->parentWidget() ? qobject_cast<QTabWidget *>(seite->parentWidget()->parentWidget()) : nullptr;
    const int i = tabs ? tabs->indexOf(seite) : -1;
    if (i < 0)
        return;
    const documents::DocumentKindTraits &t = m_modul->Traits();
    tabs->setTabText(i, Name.isEmpty() ? t.Kuerzel + QStringLiteral(" ...") : processing::DokumentTabTitel(t.Texte.TabTitel, Name));
}

// Shared by the number search and the choose button. When nothing is found or chosen, the
// take-over does not start and the head keeps its partner.
void DocumentEditingFrameBase::pub_KundenAuswaehlenAktualisieren(bool MeldungenAnzeigen)
{
    TKunde kunde;
    int id = 0;
    if (KundeSuchenOderAuswaehlen(m_modul->ZuVerwendendeTransaktion, *m_Partner, id, kunde))
        KundenDatenUebernehmen(id, kunde, MeldungenAnzeigen);
}

// Builds the ordered steps of a take-over; nothing runs until KundenDatenUebernehmen calls them.
// The steps share one context, through which an earlier one can tell a later one something. They
// refer to the current head dataset, so the list is built anew for each take-over and should not
// be stored. The order counts: "Anschrift" writes CONTACTID, which the "Kundennummer" step needs
// for the state of the actions.
std::vector<DocumentEditingFrameBase::UebernahmeSchritt> DocumentEditingFrameBase::uebernahmeSchritte()
{
    db::DataSet &k = *m_modul->KopfDaten();
    const documents::DocumentKindTraits &t = m_modul->Traits();
    // Only the quote asks about discount and prices in one question.
    const bool auftrag = t.VorgangsArt != 0;
    std::vector<UebernahmeSchritt> s = {
        {"Anschrift",
         [this, &k](UebernahmeKontext &c) {
             m_modul->KundenAnschriftEintragen(c.Kunde);
             k.field(QStringLiteral("CONTACTID")).setInteger(c.ID);
         }},
        {"Produktdaten",
         [this](UebernahmeKontext &c) {
             // Taking over the same customer again, for example after editing him, leaves the
             // product data of the positions alone. If the hook below is set, it replaces the loop
             // entirely.
             if (!c.KundeGewechselt)
                 return;
             if (ProduktdatenInAllePositionenUebernehmen)
                 return ProduktdatenInAllePositionenUebernehmen();
             // The customer's own product data for every position with a product.
             db::DataSet &p = *m_pos->PositionsDaten();
             if (!p.isOpen())
                 return;
             // A row still being edited is posted first, so that its input is kept before the loop
             // moves to the first row. In the loop a row is posted only when the product take-over
             // returns 0; otherwise cancel restores what it held.
             if (p.isEditing())
                 p.post();
             for (p.first(); !p.eof(); p.next()) {
                 p.edit();
                 if (m_pos->ProduktInZeileUebernehmen() == 0)
                     p.post();
                 else
                     p.cancel();
             }
         }},
        {"Umsatzsteuerbefreiung",
         [this, &k](UebernahmeKontext &c) {
             // Three cases in fixed priority. With faKleinunternehmerregelungAktiv set, the
             // exemption becomes 1 whatever the customer has. Otherwise the customer's own
             // exemption applies. If he has none, one left over from before is lifted: a head with
             // 3 and a customer with 0 ends at 0.
             TKonfiguration *konfig = Global() ? Global()->glKonfiguration.get() : nullptr;
             const bool klein = konfig && konfig->FirmenAngaben() && konfig->FirmenAngaben()->faKleinunternehmerregelungAktiv;
             db::Field &f = k.field(QStringLiteral("VATEXEMPTIONID"));
             if (klein) {
                 if (f.asInteger() != 1)
                     UmsatzsteuerBefreiungUebernehmen(1);
             } else if (c.Kunde.UmsatzsteuerBefreiung_ID > 0) {
                 if (c.Meldungen) {
                     lookups::LookupLists *l = lookups::LookupLists::current();
                     const QString grund = l ? l->ksdUmsatzSteuerBefreiung.NameZuID(c.Kunde.UmsatzsteuerBefreiung_ID) : QString();
                     QString text = m_pos->SindPositionenLeer()
                                        ? QStringLiteral("Dieser Kunde ist umsatzsteuerbefreit (%1). Alle Positionen werden zunächst mit einem MwSt.-Satz von %2 angelegt.")
                                        : QStringLiteral("Dieser Kunde ist umsatzsteuerbefreit (%1). Die Mehrwertsteuerangaben zu den einzelnen Positionen werden auf %2 zurückgesetzt.");
                     // Both markers are filled by a single arg call, so a percent sign in the
                     // reason's name is not taken for another marker. Without lookup lists the
                     // reason stays empty and the message still appears.
                     MeldungHinweis(text.arg(grund, QStringLiteral("0%")));
                 }
                 UmsatzsteuerBefreiungUebernehmen(c.Kunde.UmsatzsteuerBefreiung_ID);
             } else if (f.asInteger() > 0) {
                 UmsatzsteuerBefreiungUebernehmen(0);
             }
             // These writes need the head in edit mode. Re-pricing may have posted it in the
             // meantime, but UmsatzsteuerBefreiungUebernehmen reopens it before it returns.
             k.field(QStringLiteral("TAXIDENTNO")).setString(c.Kunde.UmsatzsteuerIdentnummer);
             k.field(QStringLiteral("DEBITORNO")).setString(c.Kunde.Debitornummer);
         }},
        {"Rabatt",
         [this, &k, auftrag](UebernahmeKontext &c) {
             // The first customer's discount is taken without a question. On a later take-over it
             // matters only if the previous discount is known and differs: from 5 to 10 the user
             // is asked, from 5 to 5 the head's discount stays, and a previous -1 offers nothing.
             // Without messages a differing discount is taken unasked. The answer 6 counts as
             // agreement.
             const double rabatt = c.Kunde.VoreingestellterRabatt;
             bool uebernehmen = !c.HatteKunde;
             if (c.HatteKunde && c.AlterRabatt > -1 && rabatt != c.AlterRabatt)
                 uebernehmen = !c.Meldungen
                               || FrageJaNein(auftrag ? QStringLiteral("Für diesen Kunden ist ein abweichender Rabatt hinterlegt. Soll dieser "
                                                                       "Rabatt für die Positionen übernommen werden?")
                                                      : QStringLiteral("Für diesen Kunden ist ein abweichender Rabatt hinterlegt. Sollen dieser "
                                                                       // Spelled right (the old text read "die kundespezifischen Preise").
                                                                       "Rabatt und die kundenspezifischen Preise für die Positionen übernommen "
                                                                       "werden?"))
                                      == 6;
             // Asked only when the discount was not taken and there are positions to price. If the
             // discount is taken, the prices are renewed anyway, so a second question would be
             // pointless.
             if (!uebernehmen && !m_pos->SindPositionenLeer())
                 c.PreiseNeuErmitteln =
                     !c.Meldungen || FrageJaNein(QStringLiteral("Sollen die kundenspezifischen Preise für die Postionen neu ermittelt werden?")) == 6;
             if (uebernehmen) {
                 k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).setDouble(rabatt);
                 if (RabattAufPositionenUebertragen)
                     RabattAufPositionenUebertragen(rabatt);
             }
             // Runs after the discount has reached the head and the positions, so the new prices
             // are worked out with it in place.
             if ((uebernehmen || c.PreiseNeuErmitteln) && AllePositionsPreiseAktualisieren)
                 AllePositionsPreiseAktualisieren(false);
             // Pricing the rows can post the head, so it is opened again for whatever writes to it
             // next.
             Bearbeiten(k);
         }},
        {"Kundennummer",
         [this](UebernahmeKontext &c) {
             // Reads CONTACTID from the head, so it gives the right state only after the
             // "Anschrift" step has stored the new one.
             StammdatenAktionAktualisieren();
             if (c.ID > 0)
                 m_Partner->cxTextEditSucheKundennummer->setText(c.Kunde.GemeinsameKontaktdaten.Nummer_intern);
         }},
        {"Nummernkreis",
         [this, &t](UebernahmeKontext &c) {
             // Applies only to kinds that have a number range and to a stored contact. A switch is
             // considered only if the contact has a range of its own that differs from the current
             // one, so an unchanged range never costs the document its number.
             if (!t.NummernKreisArt || c.ID < 1)
                 return;
             const std::int32_t regel = documents::HoleNummernKreisIDZuKontakt(m_modul->ZuVerwendendeTransaktion, *t.NummernKreisArt, c.ID);
             if (regel <= 0 || regel == m_modul->ZuVerwendendeNummernKreisID())
                 return;
             if (c.Meldungen
                 && FrageJaNein(QStringLiteral("Für diesen %1 ist ein abweichender Nummernkreis hinterlegt. Möchten Sie zu diesem "
                                               "Nummernkreis wechseln und eine neue %2 ermitteln lassen?")
                                    .arg(t.VorgangsArt == 7 || t.VorgangsArt == 8 ? QStringLiteral("Lieferanten") : QStringLiteral("Kunden"),
                                         NummernBezeichnung()))
                        != 6)
                 return;
             ui::ImageComboBox *box = m_Kopffelder->cxImageComboBoxNummernKreisAuswahl;
             // The contact's range may be absent from the list as filled so far; in that case the
             // list is filled again with that range passed along, so that setValue has an entry to
             // select.
             if (box->items().indexOfValue(regel) < 0)
                 NummernKreisListeFuellen(regel);
             {
                 // The selection is made silently and NummernKreisGewaehlt is then called once on
                 // purpose, so the new number is determined exactly once here.
                 const QSignalBlocker sperre(box);
                 box->setValue(regel);
             }
             NummernKreisGewaehlt();
         }},
        {"Konditionen", [this](UebernahmeKontext &c) { m_pos->KundenKonditionenEintragen(c.Kunde); }},
        {"Beschriftung", [this](UebernahmeKontext &c) { TabBeschriften(c.Kunde.GemeinsameKontaktdaten.NachnameFirmenname); }},
        {"Sprache",
         [this](UebernahmeKontext &c) {
             // The language is set before the hooks, the salutation and any later step, all of
             // which can then rely on the new one. The selector follows only if it offers that
             // language; otherwise the module still uses it.
             m_modul->ZuVerwendendeSprache = IntZuSprache(c.Kunde.GemeinsameKontaktdaten.SpracheSchriftverkehr);
             // The grid and the text blocks follow: a previous customer's language stays nowhere.
             if (PositionsSpracheSetzen)
                 PositionsSpracheSetzen(int(m_modul->ZuVerwendendeSprache));
             if (m_sprachen.indexOfValue(int(m_modul->ZuVerwendendeSprache)) >= 0)
                 SpracheWaehlen(int(m_modul->ZuVerwendendeSprache));
         }},
        {"Briefanrede",
         [this, &k](UebernahmeKontext &c) {
             // The module gets the customer's record first, because the salutation is then asked
             // of the module and not taken from the context.
             m_modul->pub_KundenRecord = c.Kunde;
             kopf::TextOderNull(k.field(QStringLiteral("SALUTATORY_ADDRESS")), m_modul->HoleZuVerwendendeBriefanrede());
         }},
        {"Anmerkungen",
         [this](UebernahmeKontext &c) {
             // Remarks from an earlier contact are dealt with before the new customer's note is
             // entered. A note of nothing but spaces is trimmed to empty and adds no remark.
             processing::DocumentRemarks &r = m_modul->Anmerkungen();
             if (r.SindAnmerkungenZuKontaktVorhanden())
                 r.OhneZuordnungAustragen(m_modul->ZuVerwendendeTransaktion, r.KontaktDatenArt(), c.ID, m_modul->DatensatzID);
             if (const QString notiz = c.Kunde.GemeinsameKontaktdaten.Anmerkungen.trimmed(); !notiz.isEmpty())
                 r.Eintragen(r.KontaktDatenArt(), c.ID, notiz);
         }},
    };
    // A head-only kind has no positions to price or tax and no conditions to take.
    if (!m_pos)
        std::erase_if(s, [](const UebernahmeSchritt &x) {
            // These four are the steps that use m_pos, which is null here. Any new step that
            // touches m_pos has to be added to this condition, and renaming one of the four means
            // changing its name here as well, since they are matched by text.
            return std::string_view(x.Name) == "Produktdaten" || std::string_view(x.Name) == "Umsatzsteuerbefreiung"
                   || std::string_view(x.Name) == "Rabatt" || std::string_view(x.Name) == "Konditionen";
        });
    // Called after the removal, so steps added here are not filtered; for a kind without positions
    // they must do without m_pos themselves.
    extraTakeOverStages(s);
    return s;
}

// The common end of the search, of a new customer and of an edited one. It first records how the
// new customer relates to the old one, then runs the steps in order and finally brings the
// controls up to date. In a write-protected document it changes nothing.
int DocumentEditingFrameBase::KundenDatenUebernehmen(int ID, const TKunde &Kunde, bool MeldungenAnzeigen)
{
    db::DataSet &k = *m_modul->KopfDaten();
    if (schreibgeschuetzt())
        return 0;
    UebernahmeKontext c;
    c.ID = ID;
    c.Kunde = Kunde;
    c.Meldungen = MeldungenAnzeigen;
    // Has to be read before the first step, which overwrites CONTACTID. With 12 stored and 12
    // taken again, HatteKunde is true and KundeGewechselt false; with 0 stored and 12 taken it is
    // the other way round.
    const int bisher = k.field(QStringLiteral("CONTACTID")).asInteger();
    c.KundeGewechselt = ID >= 1 && ID != bisher;
    c.HatteKunde = bisher > 0;
    if (c.HatteKunde) {
        // The stored discount of the previous customer, read outside the document's transaction.
        db::FbQuery q(m_modul->ZuVerwendendeTransaktion->connection());
        q.sql() << QStringLiteral("select DISCOUNT from BAS_CONTACTS where ID = :ID");
        q.param(QStringLiteral("ID")).setInteger(bisher);
        q.open();
        // -1 stands for an unknown discount, either because the contact's row is gone or because
        // the column is null. A stored 0 is a known discount, and the "Rabatt" step does compare
        // it.
        c.AlterRabatt = q.eof() || q.fieldByIndex(0).isNull() ? -1 : q.fieldByIndex(0).asDouble();
    }
    Bearbeiten(k);
    // The head is opened again before each step, because a step that re-prices positions can leave
    // it posted.
    for (const UebernahmeSchritt &s : uebernahmeSchritte()) {
        Bearbeiten(k);
        s.Ausfuehren(c);
    }
    // The steps write mostly to columns, so the bound controls show the new customer only after
    // this refresh.
    m_binder.refresh();
    listenZeigen();
    KontaktArtAnwenden();
    AnmerkungenSeiteAktualisieren();
    return 0;
}

// Modus 1 means master data, any other value a free customer. The controls are switched first, in
// a write-protected document too, so that the display fits the partner; the head is changed only
// after that. FelderLeerenJa decides whether the old partner's data or links are removed.
void DocumentEditingFrameBase::KundenArtUmschalten(int Modus, bool FelderLeerenJa)
{
    PartnerPanel &p = *m_Partner;
    const bool stammdaten = Modus == 1;
    {
        // The radio buttons are set silently, so listeners do not take the switch in code for a
        // choice by the user.
        const QSignalBlocker a(p.cxRadioButtonFreierKunde), b(p.cxRadioButtonStammdatenKunde);
        (stammdaten ? p.cxRadioButtonStammdatenKunde : p.cxRadioButtonFreierKunde)->setChecked(true);
    }
    // The number field takes typing in either mode: the first key turns to the master data.
    p.ButtonKundeAuswaehlen->setEnabled(stammdaten);
    // The partner fields are typed for a free customer only.
    for (QLineEdit *e : {p.cxDBTextEditKontaktname, p.cxDBTextEditNamenszusatz, p.cxDBTextEditVorname, p.cxDBTextEditNachname,
                         p.cxDBTextEditStrasse, p.cxDBTextEditPLZ, p.cxDBTextEditOrt, p.cxDBTextEditAnsprechpartnerVorname,
                         p.cxDBTextEditAnsprechpartnerNachname})
        e->setReadOnly(stammdaten);
    // Kind and lists have no read-only state: a master-data customer's are not chosen here.
    for (QAbstractButton *b : p.cxDBRadioGroupKontaktart->buttons())
        b->setEnabled(!stammdaten);
    for (QWidget *w : {static_cast<QWidget *>(p.cxDBImageComboBoxAnrede), static_cast<QWidget *>(p.cxDBImageComboBoxTitel),
                       static_cast<QWidget *>(p.cxDBImageComboBoxLand), static_cast<QWidget *>(p.cxDBImageComboBoxAnsprechpartnerAnrede),
                       static_cast<QWidget *>(p.cxDBImageComboBoxAnsprechpartnerTitel)})
        w->setEnabled(!stammdaten);
    p.ButtonPLZSuchen->setEnabled(!stammdaten);
    p.ButtonOrtSuchen->setEnabled(!stammdaten);
    StammdatenAktionAktualisieren();
    p.PanelStammdatenAktionen->setVisible(stammdaten);
    onPartnerModeChanged(Modus, FelderLeerenJa);
    if (schreibgeschuetzt())
        return;
    db::DataSet &k = *m_modul->KopfDaten();
    // A free partner is always a company or a private person: one without a kind takes the
    // configured kind of free partners.
    if (const int art = k.isOpen() && !k.eof() ? k.field(QStringLiteral("CONTACT_KIND")).asInteger() : 1;
        !stammdaten && art != int(kaPrivat) && art != int(kaGeschaeftlich)) {
        const TKonfiguration *konfig = Global() ? Global()->glKonfiguration.get() : nullptr;
        const TGrundEinstellungen *ge = konfig ? konfig->GrundEinstellungen() : nullptr;
        const TVorgangsArt vorgang = m_modul->Traits().VorgangsArt;
        // Kinds 7 and 8 use the supplier default, the others the customer default. Only kaPrivat
        // is taken as it is; any other setting, or a missing configuration, ends in
        // kaGeschaeftlich, so the kind written is one of the two allowed.
        const TKontaktArt standard = !ge ? kaKeineAngabe : vorgang == 7 || vorgang == 8 ? ge->StandardLieferantenArt : ge->StandardKundenart;
        const TKontaktArt neu = standard == kaPrivat ? kaPrivat : kaGeschaeftlich;
        Bearbeiten(k);
        k.field(QStringLiteral("CONTACT_KIND")).setInteger(int(neu));
        m_binder.refresh();
        // This happens even when FelderLeerenJa is false, because the return for that case comes
        // later. The page is switched here to match the kind just written.
        p.cxPageControlPersoenlicheDaten->setCurrentWidget(neu == kaPrivat ? p.cxTabSheetPrivatperson : p.cxTabSheetUnternehmen);
    }
    if (!FelderLeerenJa)
        return;
    if (stammdaten) {
        FelderLeeren(1);
    } else {
        // Back to a free customer: the texts stay, the links to the master data go.
        Bearbeiten(k);
        // With CONTACTID at 0 the next take-over counts as the first one: HatteKunde is false, and
        // that customer's discount is taken without a question.
        for (const char *f : {"CONTACTID", "ADDRESSID", "PERSONID"})
            k.field(QString::fromLatin1(f)).setInteger(0);
        // The previous customer's letter salutation goes with him.
        kopf::TextOderNull(k.field(QStringLiteral("SALUTATORY_ADDRESS")), m_modul->HoleZuVerwendendeBriefanrede());
        m_binder.refresh();
        listenZeigen();
        p.cxTextEditSucheKundennummer->clear();
        m_modul->pub_KontaktBzwProduktAnmerkungenLaden();
        AnmerkungenSeiteAktualisieren();
    }
    // The earlier call in this method still saw the old CONTACTID; only now do the buttons reflect
    // the unlinked partner.
    StammdatenAktionAktualisieren();
}

// Art goes on to KopfPartnerFelderLeeren. Only 1 also empties the number field, since resetting
// just the address (3) or the person (4) does not mean looking for another customer.
void DocumentEditingFrameBase::FelderLeeren(int Art)
{
    if (schreibgeschuetzt())
        return;
    KopfPartnerFelderLeeren(*m_modul->KopfDaten(), Art);
    if (Art == 1)
        m_Partner->cxTextEditSucheKundennummer->clear();
    m_binder.refresh();
    listenZeigen();
    // Without a customer the actions on him are no longer offered.
    StammdatenAktionAktualisieren();
}

void DocumentEditingFrameBase::KundeNeuAnlegen()
{
    if (schreibgeschuetzt())
        return;
    TKunde kunde;
    int id = 0;
    if (KundeNeuImEditor(m_modul->ZuVerwendendeTransaktion, id, kunde))
        KundenDatenUebernehmen(id, kunde, true);
}

// The same ID comes back from the editor, so KundeGewechselt is false and the product data of the
// positions stay. The other steps run again and carry the edited address, exemption and conditions
// into the document.
void DocumentEditingFrameBase::KundeBearbeiten()
{
    if (schreibgeschuetzt())
        return;
    const int id = m_modul->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger();
    TKunde kunde;
    if (KundeImEditorBearbeiten(m_modul->ZuVerwendendeTransaktion, id, kunde))
        KundenDatenUebernehmen(id, kunde, true);
}

// Has to be called after every change of CONTACTID in this code, because the state is read from
// the head and not tracked. Creating a customer and clearing the fields need no customer, only a
// document that can be written to. The hook at the end lets derived frames adjust their own
// controls to the new state.
void DocumentEditingFrameBase::StammdatenAktionAktualisieren()
{
    // Editing the customer needs one.
    const bool kunde = m_modul->KopfDaten() && m_modul->KopfDaten()->isOpen()
                       && m_modul->KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger() > 0;
    for (QPushButton *b : {m_Partner->ButtonKundeBearbeiten, m_Partner->ButtonAdresseAuswaehlen, m_Partner->ButtonAnsprechpartnerAuswaehlen})
        b->setEnabled(kunde && !schreibgeschuetzt());
    m_Partner->ButtonKundeNeu->setEnabled(!schreibgeschuetzt());
    m_Partner->ButtonFelderLeeren->setEnabled(!schreibgeschuetzt());
    onPartnerActionsUpdated();
}

void DocumentEditingFrameBase::GesamtRabattUebernehmen()
{
    // Return and then the focus a question of the pricing takes both end the editing: the
    // discount is applied once, with one question.
    if (schreibgeschuetzt() || !m_Preisleiste || !m_pos || m_rabattLaeuft)
        return;
    m_rabattLaeuft = true;
    // A shared_ptr runs its deleter even for a null pointer, which a unique_ptr would not. The
    // flag is thus reset on every way out of the method, including an exception from the pricing.
    const std::shared_ptr<void> ende(nullptr, [this](void *) { m_rabattLaeuft = false; });
    QDoubleSpinBox *e = m_Preisleiste->cxDBCurrencyEditRabatt;
    // An emptied field is passed on as an invalid QVariant, so the limiting function can tell it
    // from a typed 0. The limited value then goes to the head, the field and the positions alike.
    const double rabatt = processing::PositionDocumentModule::GesamtRabattBegrenzen(e->cleanText().trimmed().isEmpty() ? QVariant() : QVariant(e->value()));
    db::DataSet &k = *m_modul->KopfDaten();
    Bearbeiten(k);
    k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).setDouble(rabatt);
    {
        const QSignalBlocker sperre(e);
        e->setValue(rabatt);
    }
    if (RabattAufPositionenUebertragen)
        RabattAufPositionenUebertragen(rabatt);
}

void DocumentEditingFrameBase::UmsatzsteuerBefreiungUebernehmen(std::int32_t Befreiung)
{
    db::DataSet &k = *m_modul->KopfDaten();
    // The positions come first because their totals can post the head. Writing the head's column
    // before that would leave the caller with a closed row for its next write.
    if (BefreiungAufPositionenUebertragen)
        BefreiungAufPositionenUebertragen(Befreiung);
    // The totals of the re-priced rows post the head; the caller goes on writing into it.
    if (!k.isEditing())
        k.edit();
    k.field(QStringLiteral("VATEXEMPTIONID")).setInteger(Befreiung);
}

void DocumentEditingFrameBase::OrtZurPLZErgaenzen()
{
    // The namespace is needed: the method of the same name hides the free function, and without it
    // the call would not compile. The free function tests for an open row, but not for a null
    // dataset or write protection, so both are tested here.
    if (db::DataSet *k = m_modul->KopfDaten(); k && !schreibgeschuetzt())
        documenteditors::OrtZurPLZErgaenzen(m_modul->ZuVerwendendeTransaktion, *k, *m_Partner);
}

} // namespace ferolt::documenteditors
