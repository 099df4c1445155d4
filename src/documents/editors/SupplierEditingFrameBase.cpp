/*
 * Turns the shared document editing frame, which is laid out for customers, into one for purchases
 * from a supplier. The constructor relabels the panels, swaps the partner buttons' actions and
 * hooks up the country and date fields. A supplier reaches the document by number search, pick
 * list, creation or editing; each path ends in LieferantenDatenUebernehmen, which keeps the full
 * record in m_lieferant and hands a customer-shaped copy to the base's take-over. The steps
 * replaced in extraTakeOverStages then read m_lieferant while that take-over runs, so it has to be
 * set first. Edited head dates are compared with the value noted when the field gained the focus,
 * and a change is passed on to the positions. The last function registers the save-failure
 * messages for a purchase kind, apart from any single frame.
 */
#include "SupplierEditingFrameBase.h"

#include "FrameParts.h"
#include "DocumentEditorWindow.h"
#include "HeadPanels.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteNeuBearbeitenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/DocumentRemarks.h"
#include "documents/processing/PositionDocumentModule.h"
#include "documents/processing/PurchaseHeadDefaults.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <memory>
#include <optional>
#include <utility>

namespace ferolt::documenteditors {

namespace {

// Answers false when no rights service is installed, so creating and editing suppliers is refused
// then, not allowed.
bool RechtLieferant(const QString &Name)
{
    const auto &r = gridAktionsDienste().rechtErteilt;
    return r && r(Name);
}

// The supplier as the family's take-over steps read a partner (address, person, language,
// salutation, discount, exemption).
TKunde AlsPartner(const TLieferant &l)
{
    // The copy carries just what a customer record has a place for. Creditor number and payment
    // and delivery terms do not pass through here; the replaced steps fetch them from m_lieferant.
    TKunde k;
    k.Initialisieren();
    k.GemeinsameKontaktdaten = l.GemeinsameKontaktdaten;
    k.VoreingestellterRabatt = l.VoreingestellterRabatt;
    k.UmsatzsteuerBefreiung_ID = l.UmsatzsteuerBefreiung_ID;
    k.UmsatzsteuerIdentnummer = l.UmsatzsteuerIdentnummer;
    return k;
}

// Swaps the body of a named step and leaves its place in the sequence alone, so the order of the
// take-over stays the base's. A name that matches nothing changes nothing and gives no sign of it,
// so the names here must equal the base's letter for letter. Each name should occur once, because
// the function is moved into its match.
void Ersetzen(std::vector<DocumentEditingFrameBase::UebernahmeSchritt> &s, const char *Name,
              std::function<void(DocumentEditingFrameBase::UebernahmeKontext &)> Neu)
{
    for (auto &schritt : s)
        if (qstrcmp(schritt.Name, Name) == 0)
            schritt.Ausfuehren = std::move(Neu);
}

} // namespace

// Drops what belongs to the last supplier and document. A leftover m_befreit would raise the
// exemption question in the next document, and a leftover entry date would be taken as that
// document's former date.
void SupplierEditingFrameBase::dokumentLoslassen()
{
    m_lieferant = TLieferant();
    m_lieferant.Initialisieren();
    m_befreit = false;
    m_datumBeimBetreten.clear();
}

SupplierEditingFrameBase::SupplierEditingFrameBase(QWidget *host, processing::PositionDocumentModule &Modul, FrameTexte Texte,
                                                   const QString &Nummer, const QString &Kategorie)
    : DocumentEditingFrameBase(host, Modul, std::move(Texte))
{
    m_lieferant.Initialisieren();
    PartnerPanel &p = *Partner();
    p.cxRadioButtonFreierKunde->setText(QStringLiteral("...freier Lieferant"));
    p.cxRadioButtonStammdatenKunde->setText(QStringLiteral("...Lieferant aus den Stammdaten"));
    // These captions are found by their text among the panel's direct children, so a changed
    // wording in the shared panel would leave this one untouched.
    for (QLabel *l : p.RzPanel2->findChildren<QLabel *>(Qt::FindDirectChildrenOnly))
        if (l->text() == QLatin1String("Kundennummer:"))
            l->setText(QStringLiteral("Lieferantennummer:"));
    p.ButtonKundeAuswaehlen->setText(QStringLiteral("Lieferant auswählen..."));
    p.ButtonKundeNeu->setText(QStringLiteral("Neuen Lieferanten anlegen"));
    p.ButtonKundeBearbeiten->setText(QStringLiteral("Lieferanten bearbeiten"));
    // The action list repeats the button captions. Each entry's data leads to its button, and the
    // new text is copied from there, so this has to run after the buttons were renamed above.
    for (int i = 0; i < p.cxImageComboBoxStammdatenAktionen->count(); ++i)
        if (QPushButton *b = p.StammdatenAktionsKnopf(p.cxImageComboBoxStammdatenAktionen->itemData(i).toInt());
            b == p.ButtonKundeNeu || b == p.ButtonKundeBearbeiten)
            p.cxImageComboBoxStammdatenAktionen->setItemText(i, b->text());
    if (auto *g = p.findChild<QGroupBox *>(QStringLiteral("RzPanelSeiteAdresseLinks")))
        g->setTitle(QStringLiteral("Lieferant"));
    // A purchase is taxed by the supplier's country: after the list wrote the new country, the VAT
    // column and the positions' codes follow it.
    const auto landGefolgt = [this] {
        // The head is fetched anew on each call because the frame can be bound to another document
        // after construction. A locked or closed head is left as it is.
        db::DataSet *kopf = KopfModul().KopfDaten();
        if (KopfModul().SchreibschutzAktiv || !kopf || !kopf->isOpen())
            return;
        if (MehrwertSteuerSpalteFuellen)
            MehrwertSteuerSpalteFuellen();
        // The exemption itself is unchanged here; it is applied again so that the positions' codes
        // are set afresh for the new country.
        UmsatzsteuerBefreiungUebernehmen(kopf->field(QStringLiteral("VATEXEMPTIONID")).asInteger());
    };
    // QComboBox emits activated for a choice by the user, not for a value set by the program, so
    // loading a document does not set this off.
    connect(p.cxDBImageComboBoxLand, &QComboBox::activated, this, landGefolgt);
    // So does a country that a postcode or town typed brought with its place.
    auto landVorher = std::make_shared<std::optional<QString>>();
    // Both fields share one remembered country. The first keystroke notes it, and later keystrokes
    // keep it because a value is already there. With "DE" noted and "AT" in the head once editing
    // ends, the VAT column and positions follow; with "DE" still there, nothing happens.
    for (QLineEdit *e : {p.cxDBTextEditPLZ, p.cxDBTextEditOrt}) {
        connect(e, &QLineEdit::textEdited, this, [this, landVorher] {
            if (db::DataSet *kopf = KopfModul().KopfDaten(); kopf && kopf->isOpen() && !landVorher->has_value())
                *landVorher = kopf->field(QStringLiteral("COUNTRY")).asString();
        });
        connect(e, &QLineEdit::editingFinished, this, [this, landVorher, landGefolgt] {
            db::DataSet *kopf = KopfModul().KopfDaten();
            // Taken and cleared in one go, before the checks, so the next edit starts with nothing
            // noted even if this one ends without effect. Leaving a field without typing finds no
            // value and does nothing.
            const std::optional<QString> vorher = std::exchange(*landVorher, std::nullopt);
            if (vorher && kopf && kopf->isOpen() && kopf->field(QStringLiteral("COUNTRY")).asString() != *vorher)
                landGefolgt();
        });
    }

    HeadFieldsPanel &k = *Kopffelder();
    Beschriften(k.DIRegExMaskEditNummer, Nummer);
    Beschriften(k.cxDBImageComboBoxKategorie, Kategorie);
    Beschriften(k.cxDBDateEditLieferdatum, QStringLiteral("Gewünschter Liefertermin:"));
    // Supplier heads carry the desired date, not an estimated one.
    binder().setField(k.cxDBDateEditLieferdatum, QStringLiteral("DESIRED_DELIVERY_DATE"));

    // The customer actions of the family give way to the supplier's.
    for (QObject *sender : {static_cast<QObject *>(p.ButtonKundeAuswaehlen), static_cast<QObject *>(p.ButtonKundeNeu),
                            static_cast<QObject *>(p.ButtonKundeBearbeiten), static_cast<QObject *>(p.cxTextEditSucheKundennummer)})
        disconnect(sender, nullptr, this, nullptr);
    // The constructor's parameter Modul hides the method of the same name, hence this->Modul() in
    // the lambdas. It also asks for the module at the time of the click, not the one the frame was
    // built with.
    const auto suchen = [this] {
        if (!this->Modul().SchreibschutzAktiv)
            pub_LieferantenAuswaehlenAktualisieren(true);
    };
    // As for a customer: a supplier pick left with Escape keeps the head.
    p.nummernSucheVerbinden(this, suchen, [this] {
        if (!this->Modul().SchreibschutzAktiv && !handler().detached())
            KundenArtUmschalten(1, false);
    });
    connect(p.ButtonKundeAuswaehlen, &QPushButton::clicked, this, suchen);
    connect(p.ButtonKundeNeu, &QPushButton::clicked, this, [this] { LieferantNeuAnlegen(); });
    connect(p.ButtonKundeBearbeiten, &QPushButton::clicked, this, [this] { LieferantBearbeiten(); });

    // The document date passes true, so the delivery dates are determined anew from it; the
    // desired date below passes false and is handed to the positions as it stands.
    connect(k.cxDBDateEditDatum, &QDateEdit::editingFinished, this,
            [this] { KopfDatumBearbeitet(this->Modul().Traits().VorgangsDatumFeldname, true); });
    connect(k.cxDBDateEditLieferdatum, &QDateEdit::editingFinished, this,
            [this] { KopfDatumBearbeitet(QStringLiteral("DESIRED_DELIVERY_DATE"), false); });
    // The filter notes each date as its field gains the focus; KopfDatumBearbeitet needs that
    // value to tell a real change from a mere visit.
    k.cxDBDateEditDatum->installEventFilter(this);
    k.cxDBDateEditLieferdatum->installEventFilter(this);
}

// Only observes: the event goes on to the base class in every case, so the base's own filtering
// keeps working.
bool SupplierEditingFrameBase::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn) {
        const QString feld = watched == Kopffelder()->cxDBDateEditDatum          ? Modul().Traits().VorgangsDatumFeldname
                             : watched == Kopffelder()->cxDBDateEditLieferdatum ? QStringLiteral("DESIRED_DELIVERY_DATE")
                                                                                : QString();
        db::DataSet *k = Modul().KopfDaten();
        // Objects other than the two date fields give an empty name and are passed over, as is a
        // head that is not open.
        if (!feld.isEmpty() && k && k->isOpen())
            m_datumBeimBetreten[feld] = k->field(feld).asDate();
    }
    return DocumentEditingFrameBase::eventFilter(watched, event);
}

// Runs when a date field finishes editing and updates the positions only if the date differs from
// the one noted on entry. Entered with 1 March and left with 8 March, it updates with 8 March;
// left with 1 March, it returns early.
void SupplierEditingFrameBase::KopfDatumBearbeitet(const QString &Feld, bool NeuErmitteln)
{
    db::DataSet *k = Modul().KopfDaten();
    if (handler().detached() || Modul().SchreibschutzAktiv || !k || !k->isOpen())
        return;
    // A typed date is stored by the binding when the field loses the focus, before this runs.
    const auto betreten = m_datumBeimBetreten.find(Feld);
    // Without a noted value the field's present one stands in. It must be read before
    // commitPending, which may write the new date into the same field.
    const QDate vorher = betreten != m_datumBeimBetreten.end() ? betreten->second : k->field(Feld).asDate();
    binder().commitPending();
    QDate neu = k->field(Feld).asDate();
    // Noted before the early return, because editingFinished can come twice for one edit, on
    // Return and again on losing the focus. The second time the old and new dates are equal and
    // nothing is done again.
    m_datumBeimBetreten[Feld] = neu;
    // Whether delivery dates follow the document date is asked only for that date; a changed
    // desired date goes through regardless.
    if (neu == vorher || (NeuErmitteln && !LieferTermineFolgenDatum()))
        return;
    // A new document date without a value counts from today.
    if (NeuErmitteln && !neu.isValid())
        neu = QDate::currentDate();
    // A cleared desired date arrives here as an invalid QDate; today replaces an empty value for
    // the document date alone.
    LieferTermineAktualisieren(NeuErmitteln, neu);
}

void SupplierEditingFrameBase::LieferTermineAktualisieren(bool NeuErmitteln, const QDate &ReferenzDatum)
{
    db::DataSet *p = Modul().PositionsDaten();
    if (!p || !p->isOpen())
        return;
    ZeileZurueck zurueck(*this, *p);
    // A row still in editing is posted first, so that its typed values are stored before the
    // update walks over the positions.
    if (p->isEditing())
        p->post();
    processing::GewuenschtenLieferTerminDerPositionenAktualisieren(Modul().ZuVerwendendeTransaktion, *Modul().KopfDaten(), *p,
                                                                   ReferenzDatum, NeuErmitteln);
    Modul().DatenWurdenGeaendert = true;
}

// A number that finds its supplier directly is taken over without a dialog. An empty or unknown
// number opens the pick list, which is given the typed text.
void SupplierEditingFrameBase::pub_LieferantenAuswaehlenAktualisieren(bool MeldungenAnzeigen)
{
    TLieferant l;
    l.Initialisieren();
    const QString nummer = Partner()->cxTextEditSucheKundennummer->text().trimmed();
    db::FbTransaction *t = Modul().ZuVerwendendeTransaktion;
    if (!nummer.isEmpty() && contacts::HoleLieferantendatenZuKontaktNummer(t, nummer, l, true)) {
        LieferantenDatenUebernehmen(l.GemeinsameKontaktdaten.ID, l, MeldungenAnzeigen);
        return;
    }
    qint32 id = 0;
    // Any result other than 1 leaves the head and m_lieferant untouched.
    if (contacts::LieferantAuswaehlen(t, id, l, true, nummer) == 1)
        LieferantenDatenUebernehmen(id, l, MeldungenAnzeigen);
}

int SupplierEditingFrameBase::LieferantenDatenUebernehmen(int ID, const TLieferant &Lieferant, bool MeldungenAnzeigen)
{
    // Stored before the take-over starts, since the replaced steps read this member and not the
    // partner record passed along.
    m_lieferant = Lieferant;
    return KundenDatenUebernehmen(ID, AlsPartner(Lieferant), MeldungenAnzeigen);
}

// Replaces the bodies of four steps of the base's take-over. The lambdas hold a reference to the
// head's dataset, so the list may be run only while that dataset exists. The supplier, in
// contrast, is read from m_lieferant when a step runs.
void SupplierEditingFrameBase::extraTakeOverStages(std::vector<UebernahmeSchritt> &s)
{
    db::DataSet &k = *Modul().KopfDaten();
    Ersetzen(s, "Umsatzsteuerbefreiung", [this, &k](UebernahmeKontext &c) {
        // The supplier's country came with the address: the VAT column shows its rates, not the last country's.
        if (MehrwertSteuerSpalteFuellen)
            MehrwertSteuerSpalteFuellen();
        db::Field &f = k.field(QStringLiteral("VATEXEMPTIONID"));
        const int befreiung = m_lieferant.UmsatzsteuerBefreiung_ID;
        // Three cases: an exempt supplier sets the exemption and net prices; a supplier without
        // one clears an exemption the head still carries from before; if neither has one, the
        // positions are not touched.
        if (befreiung >= 1) {
            if (c.Meldungen) {
                lookups::LookupLists *l = lookups::LookupLists::current();
                const QString grund = l ? l->ksdUmsatzSteuerBefreiung.NameZuID(befreiung) : QString();
                const QString text = Modul().SindPositionenLeer()
                                         ? QStringLiteral("Bei Geschäften mit diesem Lieferanten sind Sie umsatzsteuerbefreit (%1). Alle "
                                                          "Positionen werden zunächst mit einem MwSt.-Satz von %2 angelegt.")
                                         : QStringLiteral("Bei Geschäften mit diesem Lieferanten sind Sie umsatzsteuerbefreit (%1). Die "
                                                          "Mehrwertsteuerangaben zu den einzelnen Positionen werden auf %2 zurückgesetzt.");
                // Both values go into a single arg call, which fills the places in one pass. A
                // reason text that itself held a place marker would not be filled a second time.
                MeldungHinweis(text.arg(grund, QStringLiteral("0%")));
            }
            // The positions follow the exemption, as a customer's do.
            UmsatzsteuerBefreiungUebernehmen(befreiung);
            // An exempt supplier is bought from at net prices.
            k.field(QStringLiteral("PRICEKIND")).setInteger(1);
            {
                // The head already holds price kind 1, so the box is only brought into line with
                // its signals blocked. The columns would then not follow by themselves, which is
                // why PreisSpaltenEinblenden is called right after.
                const QSignalBlocker sperre(Preisleiste()->cxImageComboBoxBruttoNettoPreise);
                Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(1);
            }
            PreisSpaltenEinblenden();
        } else if (f.asInteger() > 0) {
            UmsatzsteuerBefreiungUebernehmen(0);
        }
        // Remembered for onPriceModeChanging, which asks before an exempt purchase is switched to
        // gross prices.
        m_befreit = befreiung >= 1;
        k.field(QStringLiteral("TAXIDENTNO")).setString(m_lieferant.UmsatzsteuerIdentnummer);
        // Looked up with findField because a head may lack this column; the number is then
        // skipped.
        if (db::Field *kreditor = k.findField(QStringLiteral("CREDITORNO")))
            kreditor->setString(m_lieferant.Kreditornummer);
    });
    // The first partner's discount is taken without asking. On a change from 5 to 10 percent the
    // user is asked, or it is taken silently when messages are off. On a change from 5 to 5 the
    // discount step is skipped and only the price question below remains. An old discount of -1
    // counts as none to compare with.
    Ersetzen(s, "Rabatt", [this, &k](UebernahmeKontext &c) {
        const double rabatt = m_lieferant.VoreingestellterRabatt;
        bool uebernehmen = !c.HatteKunde;
        if (c.HatteKunde && c.AlterRabatt > -1 && rabatt != c.AlterRabatt)
            // The price request asks for discount and prices in one question, as the quote does.
            uebernehmen = !c.Meldungen
                          || FrageJaNein(Modul().Traits().VorgangsArt == 8
                                             ? QStringLiteral("Für diesen Lieferanten ist ein abweichender Rabatt hinterlegt. Sollen dieser "
                                                              // Spelled right (the old text read "die lieferantenpezifischen Preise").
                                                              "Rabatt und die lieferantenspezifischen Preise für die Positionen übernommen "
                                                              "werden?")
                                             : QStringLiteral("Für diesen Lieferanten ist ein abweichender Rabatt hinterlegt. Soll dieser "
                                                              "Rabatt für die Positionen übernommen werden?"))
                                 == 6;
        // Reached when the discount was declined or did not differ. With no filled positions there
        // is nothing to price, so no question comes up.
        if (!uebernehmen && !Modul().SindPositionenLeer())
            c.PreiseNeuErmitteln =
                !c.Meldungen
                || FrageJaNein(QStringLiteral("Sollen die lieferantenspezifischen Preise für die Postionen neu ermittelt werden?")) == 6;
        if (uebernehmen) {
            k.field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).setDouble(rabatt);
            if (RabattAufPositionenUebertragen)
                RabattAufPositionenUebertragen(rabatt);
        }
        // Prices are determined after the discount has reached head and positions. A discount
        // taken over renews the prices as well, without a second question.
        if ((uebernehmen || c.PreiseNeuErmitteln) && AllePositionsPreiseAktualisieren)
            AllePositionsPreiseAktualisieren(false);
        // The hooks above may leave the head outside editing, and steps that follow write to its
        // fields.
        if (!k.isEditing())
            k.edit();
    });
    // Kind 7 uses the supplier's terms for orders; every other kind uses those for price requests.
    Ersetzen(s, "Konditionen", [this, &k](UebernahmeKontext &) {
        const TLieferant &l = m_lieferant;
        const bool bestellung = Modul().Traits().VorgangsArt == 7;
        const std::int32_t zahlung = bestellung ? l.StandardZahlungsbedingungFuerBestellungen : l.StandardZahlungsbedingungFuerPreisanfragen;
        const std::int32_t lieferung = bestellung ? l.StandardLieferbedingungFuerBestellungen : l.StandardLieferbedingungFuerPreisanfragen;
        // Written only if the supplier has terms of its own and they differ from the head's. With
        // 3 in the head and 5 at the supplier, 5 is stored and its terms are taken over; with 5 in
        // both, takeOverPaymentTerms is not called again.
        if (l.VomStandardAbweichendeZahlungsbedingungenVerwenden && k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger() != zahlung) {
            k.field(QStringLiteral("PAYMENT_CONDITIONID")).setInteger(zahlung);
            takeOverPaymentTerms(zahlung);
        }
        // Same rule as for payment, with a switch of its own: a supplier may deviate in one and
        // keep the document's default in the other.
        if (l.VomStandardAbweichendeLieferbedingungenVerwenden && k.field(QStringLiteral("DELIVERY_CONDITIONID")).asInteger() != lieferung) {
            k.field(QStringLiteral("DELIVERY_CONDITIONID")).setInteger(lieferung);
            takeOverDeliveryTerms(lieferung);
        }
    });
    Ersetzen(s, "Anmerkungen", [this](UebernahmeKontext &c) {
        processing::DocumentRemarks &r = Modul().Anmerkungen();
        if (r.SindAnmerkungenZuKontaktVorhanden())
            r.OhneZuordnungAustragen(Modul().ZuVerwendendeTransaktion, daLieferanten, c.ID, Modul().DatensatzID);
        // A note of nothing but blanks counts as empty and adds no remark; otherwise the trimmed
        // text is entered under the supplier's ID.
        if (const QString notiz = m_lieferant.GemeinsameKontaktdaten.Anmerkungen.trimmed(); !notiz.isEmpty())
            r.Eintragen(daLieferanten, c.ID, notiz);
    });
}

// Answers whether the change of price kind may go ahead. Only a change to 0, gross, is ever
// questioned, and only for an exempt supplier.
bool SupplierEditingFrameBase::onPriceModeChanging(int PreisArt)
{
    if (PreisArt != 0)
        return true;
    db::DataSet *k = Modul().KopfDaten();
    const int kontakt = k && k->isOpen() ? k->field(QStringLiteral("CONTACTID")).asInteger() : 0;
    // m_befreit is set only by a take-over in this frame. For a document opened with its supplier
    // already in place the exemption is looked up by the contact, and without a contact there is
    // no lookup.
    const bool befreit = m_befreit || (kontakt > 0 && contacts::KontaktHatUmsatzsteuerBefreiung(Modul().ZuVerwendendeTransaktion, kontakt));
    if (!befreit)
        return true;
    // Spelled right (the old text read "die Mehrwersteuerbefreiung").
    const bool ja = FrageJaNein(QStringLiteral("Bei Bestellungen bei diesem Lieferanten gilt für Sie die Mehrwertsteuerbefreiung. Wollen Sie "
                                               "diese Bestellung wirklich mit Bruttopreisen anlegen?"))
                    == 6;
    // On a no the box already shows gross, so it is put back to net. The blocked signals keep that
    // from counting as another change of price kind.
    if (!ja) {
        const QSignalBlocker sperre(Preisleiste()->cxImageComboBoxBruttoNettoPreise);
        Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(1);
    }
    return ja;
}

void SupplierEditingFrameBase::LieferantNeuAnlegen()
{
    if (Modul().SchreibschutzAktiv)
        return;
    if (!RechtLieferant(QStringLiteral("xLieferanten_Neu"))) {
        MeldungFehlendeRechte();
        return;
    }
    // An ID below 1 means no contact came of it, and the head keeps its present supplier. The new
    // record is read through the document's own transaction, the one it was created in.
    const int id = contacts::KontaktNeu(Modul().ZuVerwendendeTransaktion, ktLieferanten);
    TLieferant l;
    if (id >= 1 && contacts::HoleLieferantendatenZuKontaktID(Modul().ZuVerwendendeTransaktion, id, l, false))
        LieferantenDatenUebernehmen(id, l, true);
}

void SupplierEditingFrameBase::LieferantBearbeiten()
{
    if (Modul().SchreibschutzAktiv)
        return;
    if (!RechtLieferant(QStringLiteral("xLieferanten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return;
    }
    // A free supplier has no contact ID, so there is no master record to open and the method ends
    // quietly.
    const int id = Modul().KopfDaten()->field(QStringLiteral("CONTACTID")).asInteger();
    if (id < 1 || contacts::KontaktBearbeiten(Modul().ZuVerwendendeTransaktion, id, false, false) < 1)
        return;
    TLieferant l;
    // The edited record is read again and taken over in full, so changed address, discount, terms
    // or exemption reach the document by the same steps and questions as a newly picked supplier.
    if (contacts::HoleLieferantendatenZuKontaktID(Modul().ZuVerwendendeTransaktion, id, l, false))
        LieferantenDatenUebernehmen(id, l, true);
}

// Sets the message shown when saving a document of this kind fails. Wort is captured by value
// because the rule outlives this call; it is the kind's noun put into the texts, at both places in
// the second one. Codes other than -3 and -4 bring no message from here.
void EinkaufsSpeicherRegelnRegistrieren(documents::TVorgangsArt Art, const QString &Wort)
{
    hostedKindRules(Art).SpeichernFehlgeschlagen = [Wort](processing::DocumentEditingModule &Modul, std::int8_t Code) {
        const QString ohneLieferant =
            QStringLiteral("Für diese %1 wurde kein Lieferant angegeben. Bitte geben Sie mindestens den Nachnamen des Empfängers ein.").arg(Wort);
        db::DataSet *k = Modul.KopfDaten();
        // Checked with findField before the value is read, since a head may have no such column;
        // it then does not count as missing a name.
        const bool ohneName = k && k->isOpen() && k->findField(QStringLiteral("NAME1")) &&
                              k->field(QStringLiteral("NAME1")).asString().trimmed().isEmpty();
        // A missing name goes before empty positions: code -3 with a blank NAME1 asks for the
        // supplier, and only with a name filled in does it speak of the positions.
        if (Code == -4 || (Code == -3 && ohneName))
            MeldungHinweis(ohneLieferant);
        else if (Code == -3)
            MeldungHinweis(QStringLiteral("Diese %1 enthält nur leere Positionen. Damit eine %1 abgespeichert werden kann, muss "
                                          "mindestens eine Position gefüllt sein.")
                               .arg(Wort));
    };
}

} // namespace ferolt::documenteditors
