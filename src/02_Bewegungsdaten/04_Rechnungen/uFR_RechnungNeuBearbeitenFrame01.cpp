/*
 * Adds to the shared document frame what an invoice needs on top: delivery date and address,
 * payments page, limit warning and net prices for exempt customers. The constructor rearranges the
 * head fields and connects the signals; the overrides then act at setup, customer change and
 * status change, reading and writing the head and position rows through m_rechnung. The customer's
 * limit and open amount are kept in two members, so LimitFelderLesen has to run before
 * RechnungsLimitWarnungAktualisieren judges them. The payments frame comes from hooks, is made
 * when its page is shown and is released before the data bindings go.
 */
#include "uFR_RechnungNeuBearbeitenFrame01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnschriftenAuswahlAnzeigen.h"
#include <QHBoxLayout>
#include <QPushButton>
#include "uFR_RechnungNeuBearbeitenFrameDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "documents/processing/uUN_VorgangsVerarbeitung.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/DialogSeam.h"
#include "platform/ui/PickListWidgets.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QVBoxLayout>

using namespace ferolt;
using documenteditors::DocumentEditingFrameBase;

namespace {

// Without current lookup lists no condition counts as paid, so the limit check stays in force.
bool zahlungGiltAlsBezahltRe(std::int32_t id)
{
    lookups::LookupLists *l = lookups::LookupLists::current();
    return l && l->ksdZahlungskonditionen.KonditionZuID(id).zknGiltAlsBezahlt;
}

// The panel holds more than one form layout, so each is asked in turn. labelForField also yields
// null for a row without a label, so such a field is not found; callers test for nullptr.
QFormLayout *formularZuFeldRe(QWidget *panel, QWidget *feld)
{
    for (QFormLayout *f : panel->findChildren<QFormLayout *>())
        if (f->labelForField(feld))
            return f;
    return nullptr;
}

} // namespace

// m_rechnung keeps the module under its invoice type beside the base's reference, which saves a
// cast at every access; modulAngebunden renews it.
TFR_RechnungNeuBearbeitenFrame01::TFR_RechnungNeuBearbeitenFrame01(QWidget *host, TFR_RechnungNeuBearbeitenFrameDM &Modul)
    : DocumentEditingFrameBase(host, Modul,
                               {QStringLiteral("Rechnung"), QStringLiteral("Der zu dieser Rechnung hinterlegte Kunde ist ein..."),
                                QStringLiteral("Rechnung:"),
                                {QStringLiteral("Stammdaten-Produkt"), QStringLiteral("Freies Produkt"), QStringLiteral("Freie Textposition")},
                                QStringLiteral("Diese Rechnung ist seit ihrer Ausgabe gesperrt; ihre Positionen können nicht mehr geändert "
                                               "werden.")}),
      m_rechnung(&Modul)
{
    setObjectName(QStringLiteral("TFR_RechnungNeuBearbeitenFrame01"));
    // A reused frame outlives its document. Every member that belongs to one invoice or customer
    // therefore has to be reset in dokumentLoslassen or read anew in extraSetupSteps.
    setWiederverwendbar(true);
    documenteditors::HeadFieldsPanel &k = *Kopffelder();
    Beschriften(k.cxDBExtLookupComboBoxSachbearbeiter, QStringLiteral("Sachbearbeiter / -in:"));
    Beschriften(k.cxDBTextEditUStIdNr, QStringLiteral("USt-Ident.Nr.:"));
    // The invoice's delivery date is its own column; an invoice is never "always valid". The
    // control keeps its one entry: a second one left the typed date in the estimated-date column,
    // which invoices lack, and the invoice kept today's.
    binder().setField(k.cxDBDateEditLieferdatum, QStringLiteral("DELIVERY_DATE"));
    k.cxDBCheckBoxAlwaysValid->hide();
    QFormLayout *links = formularZuFeldRe(&k, k.cxDBDateEditLieferdatum);
    QFormLayout *rechts = formularZuFeldRe(&k, k.cxDBImageComboBoxBriefanrede);
    if (links && rechts) {
        // The delivery date and the address delivered to stand on the right, with the category,
        // the conditions and the letter salutation; the left keeps date, number, clerk and tax.
        const QFormLayout::TakeRowResult alt = links->takeRow(k.cxDBDateEditLieferdatum);
        // takeRow hands the layout items to the caller without deleting anything. The old label
        // goes because insertRow below makes a new one; deleting the field's item leaves the date
        // edit itself alive for its new place.
        delete alt.labelItem->widget();
        delete alt.labelItem;
        delete alt.fieldItem;
        int briefZeile = 0;
        QFormLayout::ItemRole rolle{};
        // Read only after takeRow: if both fields stood in one form, the removal would already
        // have moved the rows up.
        rechts->getWidgetPosition(k.cxDBImageComboBoxBriefanrede, &briefZeile, &rolle);
        rechts->insertRow(briefZeile, QStringLiteral("Liefer- / Leistungsdatum:"), k.cxDBDateEditLieferdatum);
        cxTextEditLieferanschrift = new QLineEdit(&k);
        cxTextEditLieferanschrift->setObjectName(QStringLiteral("cxTextEditLieferanschrift"));
        cxTextEditLieferanschrift->setReadOnly(true);
        ButtonLieferanschriftAuswaehlen = new QPushButton(QStringLiteral("..."), &k);
        ButtonLieferanschriftAuswaehlen->setObjectName(QStringLiteral("ButtonLieferanschriftAuswaehlen"));
        ButtonLieferanschriftAuswaehlen->setToolTip(QStringLiteral("Lieferanschrift auswählen"));
        auto *zeile = new QHBoxLayout;
        zeile->addWidget(cxTextEditLieferanschrift, 1);
        zeile->addWidget(ButtonLieferanschriftAuswaehlen);
        // Example: with the salutation in row 4, the date was inserted at 4 and pushed the
        // salutation to 5, so 4 + 2 = 6 puts the address directly below it.
        rechts->insertRow(briefZeile + 2, QStringLiteral("ggf. abweichende Lieferanschrift:"), zeile);
        // The row's field is this layout, not the line edit, so the row can later be found only
        // through the layout.
        m_lieferanschriftZeile = zeile;
        connect(ButtonLieferanschriftAuswaehlen, &QPushButton::clicked, this, [this] { LieferanschriftAuswaehlen(); });
    }
    // Invoices have categories but no state list of their own.
    if (QFormLayout *f = formularZuFeldRe(&k, k.cxDBImageComboBoxStatus))
        f->setRowVisible(k.cxDBImageComboBoxStatus, false);
    // Runs when the totals have been renewed. A hidden payments page is left alone, since the
    // currentChanged handler below refreshes it when it is shown.
    Zusammenfassung()->refreshWarnings = [this](bool Erzwingen) {
        RechnungsLimitWarnungAktualisieren(Erzwingen);
        // The open page shows the payments of the totals just posted.
        const auto &hooks = documents::paymentEditorHooks();
        if (ZahlungsFrame && AdvOfficePager1()->currentWidget() == SeiteZahlungen && hooks.ZahlungenZuVorgangFrameAktualisieren)
            hooks.ZahlungenZuVorgangFrameAktualisieren(ZahlungsFrame);
    };
    // The order matters: a frame set down for later is made first, then a pending head edit is
    // posted, and only then is the frame refreshed, so that it reads the posted head.
    connect(AdvOfficePager1(), &QTabWidget::currentChanged, this, [this] {
        const auto &hooks = documents::paymentEditorHooks();
        if (AdvOfficePager1()->currentWidget() == SeiteZahlungen)
            m_zahlungsSeite.machen();
        if (!ZahlungsFrame || AdvOfficePager1()->currentWidget() != SeiteZahlungen)
            return;
        // The payments refer to the head row: it is posted (in the window's transaction) first.
        db::DataSet *k = m_rechnung->KopfDaten();
        if (k && k->isEditing() && !m_rechnung->SchreibschutzAktiv)
            DatensatzPostenMitWiederholung(k, m_rechnung->Traits().Texte.KopfSpeichernFehler, true);
        if (hooks.ZahlungenZuVorgangFrameAktualisieren)
            hooks.ZahlungenZuVorgangFrameAktualisieren(ZahlungsFrame);
    });
}

// The base destructor knows nothing of the payments frame, so it is released here, while the page
// and the hooks' user are still whole.
TFR_RechnungNeuBearbeitenFrame01::~TFR_RechnungNeuBearbeitenFrame01() { zahlungsFrameFreigeben(false); }

// The payments frame was given the document's transaction in extraSetupSteps, so it goes before
// the base drops the bindings.
void TFR_RechnungNeuBearbeitenFrame01::DataSourceZuweisungenEntfernen()
{
    zahlungsFrameFreigeben(false);
    DocumentEditingFrameBase::DataSourceZuweisungenEntfernen();
}

// Without this reset the next document would start with the previous customer's limit, and a
// RechnungsLimitWarnungAktiv still true would swallow its first balloon.
void TFR_RechnungNeuBearbeitenFrame01::dokumentLoslassen()
{
    // The payments page went with the bindings; what the customer's figures left goes too.
    LimitOffeneRechnungen = 0;
    OffenerRechnungsBetrag = 0;
    KundeIstMehrwertSteuerBefreit = false;
    RechnungsLimitWarnungAktiv = false;
    Zusammenfassung()->Hinweis->hide();
}

// The cast is to a reference: a module of another document kind raises std::bad_cast here instead
// of leaving a null pointer for later.
void TFR_RechnungNeuBearbeitenFrame01::modulAngebunden() { m_rechnung = &dynamic_cast<TFR_RechnungNeuBearbeitenFrameDM &>(Modul()); }

// Both callers pass false for Posten. Calling it twice does no harm, because the second call finds
// ZahlungsFrame null and returns.
void TFR_RechnungNeuBearbeitenFrame01::zahlungsFrameFreigeben(bool Posten)
{
    // A frame only set down for later is dropped too; otherwise showing the page would make one
    // for the invoice that has just left.
    m_zahlungsSeite.verwerfen();
    if (!ZahlungsFrame)
        return;
    QWidget *frame = ZahlungsFrame;
    // Cleared before the release, so that anything running during it, such as a page change, finds
    // no frame instead of a half-destroyed one.
    ZahlungsFrame = nullptr;
    const auto &hooks = documents::paymentEditorHooks();
    if (hooks.ZahlungenZuVorgangFrameFreigeben)
        hooks.ZahlungenZuVorgangFrameFreigeben(frame, Posten);
    else
        delete frame;
}

// On the early return SeiteZahlungen stays null, and the other methods take that as "no payments
// page"; keep their checks when adding code that uses it.
void TFR_RechnungNeuBearbeitenFrame01::extraPages(ferolt::documenteditors::HeadPager &Seiten)
{
    // Without the payments library there is nothing to show on the page.
    if (!documents::paymentEditorHooks().ZahlungenZuVorgangFrameErzeugen)
        return;
    SeiteZahlungen = new QWidget(&Seiten);
    SeiteZahlungen->setObjectName(QStringLiteral("RzPageZahlungen"));
    auto *l = new QVBoxLayout(SeiteZahlungen);
    l->setContentsMargins(0, 0, 0, 0);
    // Third, after the settings whose payment condition it follows.
    Seiten.tabBar()->moveTab(Seiten.addTab(SeiteZahlungen, QStringLiteral("Zahlungen")), Seiten.indexOf(Kopffelder()) + 1);
}

// Exemption and limit are read before the warning is judged, and the editing state is set before
// the payments frame is set down for later.
void TFR_RechnungNeuBearbeitenFrame01::extraSetupSteps()
{
    db::DataSet &k = *m_rechnung->KopfDaten();
    if (k.field(QStringLiteral("CONTACTID")).asInteger() > 0) {
        // The customer's own exemption: one chosen in the document or the small-business rule's is not his.
        KundeIstMehrwertSteuerBefreit =
            contacts::KontaktHatUmsatzsteuerBefreiung(m_rechnung->ZuVerwendendeTransaktion, k.field(QStringLiteral("CONTACTID")).asInteger());
        // nettoErzwingen writes to the head row, so it is held back for a read-only, output,
        // cancelled or credited invoice, whose stored price kind must stand.
        if (KundeIstMehrwertSteuerBefreit && !m_rechnung->SchreibschutzAktiv && m_rechnung->VorgangsStatus == documents::vsNormal)
            nettoErzwingen();
        // Without a customer this is skipped: the figures are still 0, from construction or from
        // dokumentLoslassen.
        LimitFelderLesen();
    }
    // This can already turn to the payments page of an output invoice, at a moment when its frame
    // is not yet set down; the explicit machen() further down makes up for that.
    RechnungsBearbeitungDurchBenutzerAktualisieren();
    // A new invoice shows its page too: its head row stands in the window's transaction from the start.
    // The page's frame, which reads the payments, is made when the page is first shown, as the
    // opening found the invoice.
    const auto &hooks = documents::paymentEditorHooks();
    // Taken by value into the function below, which may run long after this method has returned.
    const std::int32_t id = k.field(QStringLiteral("ID")).asInteger();
    if (SeiteZahlungen && hooks.ZahlungenZuVorgangFrameErzeugen && id > 0 && !ZahlungsFrame && !m_zahlungsSeite.vorgemerkt())
        // Nothing is booked on a cancelled invoice: its payments are shown, not taken.
        m_zahlungsSeite.vormerken([this, id, nurLesen = m_rechnung->SchreibschutzAktiv || m_rechnung->VorgangsStatus == documents::vsStorniert] {
            const auto &h = documents::paymentEditorHooks();
            if (!ZahlungsFrame && h.ZahlungenZuVorgangFrameErzeugen)
                ZahlungsFrame = h.ZahlungenZuVorgangFrameErzeugen(m_rechnung->ZuVerwendendeTransaktion, SeiteZahlungen, id, 3, nurLesen,
                                                                  [this](std::uint8_t s) { ZahlungsStatusUebernehmen(s); });
        });
    // currentChanged does not come for a page that is already in front, so the frame is made here
    // in that case.
    if (AdvOfficePager1()->currentWidget() == SeiteZahlungen)
        m_zahlungsSeite.machen();
    RechnungsLimitWarnungAktualisieren(false);
    LieferanschriftAnzeigen();
}

// Puts both the head row and the price combo on net (1). The row is touched only when it holds
// another value, so an invoice already on net is not put into edit mode for nothing.
void TFR_RechnungNeuBearbeitenFrame01::nettoErzwingen()
{
    db::DataSet &k = *m_rechnung->KopfDaten();
    if (k.field(QStringLiteral("PRICEKIND")).asInteger() != 1) {
        if (!k.isEditing())
            k.edit();
        k.field(QStringLiteral("PRICEKIND")).setInteger(1);
    }
    {
        // The combo must not report this as a change by the user, or the price mode handling would
        // start for a value the program has set itself.
        const QSignalBlocker sperre(Preisleiste()->cxImageComboBoxBruttoNettoPreise);
        Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(1);
    }
    // With the combo's signal held back, the price columns have to be switched by hand.
    PreisSpaltenEinblenden();
}

// Asked before a price mode takes effect; 0 is gross, 1 net. Only the change to gross for an
// exempt customer needs an answer, and false refuses it.
bool TFR_RechnungNeuBearbeitenFrame01::onPriceModeChanging(int PreisArt)
{
    if (PreisArt != 0 || !KundeIstMehrwertSteuerBefreit)
        return true;
    // Spelled right (the old text read "eine Mehrwersteuerbefreiung").
    if (FrageJaNein(QStringLiteral("Für diesen Kunden gilt eine Mehrwertsteuerbefreiung. Wollen Sie diese Rechnung wirklich mit "
                                   "Bruttopreisen anlegen?"))
        == ui::ButtonYes)
        return true;
    // The combo already shows the refused choice. It is put back to net with its signals blocked,
    // since the reset would otherwise count as another change.
    const QSignalBlocker sperre(Preisleiste()->cxImageComboBoxBruttoNettoPreise);
    Preisleiste()->cxImageComboBoxBruttoNettoPreise->setValue(1);
    return false;
}

// Reached in two ways: for a page made late, and from setUserEditingEnabled for the pages that
// exist already. The individual fields are only ever switched off here, never on.
void TFR_RechnungNeuBearbeitenFrame01::onHeadPageMade(QWidget &Seite)
{
    // The closing-text link and the fields follow the user's editing, in a page made later too.
    const bool aktiv = benutzerBearbeitung();
    if (&Seite == Texte())
        Texte()->RzURLLabelSchlusstextAuswahl->setEnabled(aktiv);
    else if (&Seite == IndividuelleFelder() && !aktiv)
        for (QWidget *w : IndividuelleFelder()->Edits)
            if (w)
                w->setEnabled(false);
}

// The base goes first, because onHeadPageMade asks benutzerBearbeitung() for the state instead of
// taking Aktiv as an argument.
void TFR_RechnungNeuBearbeitenFrame01::setUserEditingEnabled(bool Aktiv)
{
    DocumentEditingFrameBase::setUserEditingEnabled(Aktiv);
    if (Texte())
        onHeadPageMade(*Texte());
    // Can only switch off: a combo that is disabled after the base's turn stays disabled even when
    // Aktiv is true.
    Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung->setEnabled(Aktiv && Kopffelder()->cxDBImageComboBoxUmsatzsteuerbefreiung->isEnabled());
    if (IndividuelleFelder())
        onHeadPageMade(*IndividuelleFelder());
    if (SeiteZahlungen) {
        // Payments are taken also on an output invoice, never on one opened read-only.
        const bool zahlungen = !m_rechnung->SchreibschutzAktiv;
        // Example: a locked invoice has Aktiv false and zahlungen true, so the tab stays usable
        // and comes to the front; opened read-only both are false and the tab is disabled. The
        // index is looked up because the page was moved after it was added.
        const int s = AdvOfficePager1()->indexOf(SeiteZahlungen);
        AdvOfficePager1()->setTabEnabled(s, zahlungen);
        SeiteZahlungen->setEnabled(zahlungen);
        // What is left to do on an output invoice is taking its payments.
        if (!Aktiv && zahlungen)
            AdvOfficePager1()->setCurrentWidget(SeiteZahlungen);
    }
}

// To be called again whenever VorgangsStatus or SchreibschutzAktiv changes, as the controls do not
// follow them by themselves.
void TFR_RechnungNeuBearbeitenFrame01::RechnungsBearbeitungDurchBenutzerAktualisieren()
{
    const documents::TVorgangsStatus s = m_rechnung->VorgangsStatus;
    const bool aktiv = !m_rechnung->SchreibschutzAktiv && s != documents::vsGesperrt && s != documents::vsStorniert
                       && s != documents::vsGutgeschrieben;
    setUserEditingEnabled(aktiv);
    // onHeadPageMade only switches the individual fields off, so for an editable invoice they are
    // set up here, after the general switch.
    if (aktiv)
        IndividuelleFelderSetzen();
}

void TFR_RechnungNeuBearbeitenFrame01::LimitFelderLesen()
{
    db::DataSet &k = *m_rechnung->KopfDaten();
    const std::int32_t kontakt = k.field(QStringLiteral("CONTACTID")).asInteger();
    if (kontakt < 1) {
        LimitOffeneRechnungen = 0;
        OffenerRechnungsBetrag = 0;
        return;
    }
    // The invoice's own ID goes along so that it is left out of the sum;
    // RechnungsLimitUeberschritten adds its current total itself and would count it twice. A limit
    // of 0 or less means none, and the open amount is then not queried.
    LimitOffeneRechnungen = contacts::HoleRechnungsLimit(m_rechnung->ZuVerwendendeTransaktion, kontakt);
    OffenerRechnungsBetrag = LimitOffeneRechnungen > 0 ? documents::ErmittleOffenenRechnungsBetragDesKunden(
                                                             m_rechnung->ZuVerwendendeTransaktion, kontakt, m_rechnung->DatensatzID)
                                                       : 0;
}

// Judges the figures kept by LimitFelderLesen and reads nothing but the head. A limit already
// waived on the invoice or a condition that counts as paid switches the check off.
bool TFR_RechnungNeuBearbeitenFrame01::RechnungsLimitUeberschritten() const
{
    db::DataSet *k = m_rechnung->KopfDaten();
    if (!k || !k->isOpen() || LimitOffeneRechnungen <= 0)
        return false;
    if (k->field(QStringLiteral("IGNORE_INVOICE_LIMIT")).asInteger() == -1
        || zahlungGiltAlsBezahltRe(k->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger()))
        return false;
    // Reaching the limit is still allowed: with a limit of 1000 and 800 open, a total of 200
    // passes and 250 exceeds it. A total of 0 or less never does.
    const double gesamt = k->field(QStringLiteral("TOTALGROSS_REDUCED_LC")).asDouble();
    return gesamt > 0 && OffenerRechnungsBetrag + gesamt > LimitOffeneRechnungen;
}

void TFR_RechnungNeuBearbeitenFrame01::RechnungsLimitWarnungAktualisieren(bool Erzwingen)
{
    documenteditors::SummaryBar &z = *Zusammenfassung();
    const bool ueber = RechnungsLimitUeberschritten();
    for (QLabel *l : {z.Nettobetrag, z.NettobetragFW, z.Bruttobetrag, z.BruttobetragFW})
        l->setStyleSheet(ueber ? QStringLiteral("color: red;") : QString());
    // The balloon belongs to the step from "within" to "exceeded"; later refreshes in the same
    // state only keep the totals red, unless Erzwingen is set.
    if (ueber && (Erzwingen || !RechnungsLimitWarnungAktiv))
        z.Hinweis->showAt(z.Bruttobetrag,
                          QStringLiteral("Das Limit von %1 für offene Rechnungen zu diesem Kunden wurde überschritten.")
                              .arg(processing::BetragNachGrundeinstellung(LimitOffeneRechnungen)),
                          10000, QStringLiteral("Rechnungslimit überschritten"));
    // Stored after the test above, which needs the previous state. Falling below the limit clears
    // it, so the next excess is announced again.
    RechnungsLimitWarnungAktiv = ueber;
}

// Called back by the payments frame. The head is changed but not posted here; that follows with
// the next page change or save.
void TFR_RechnungNeuBearbeitenFrame01::ZahlungsStatusUebernehmen(std::uint8_t ZahlungsStatus)
{
    db::DataSet &k = *m_rechnung->KopfDaten();
    if (!k.isOpen())
        return;
    if (!k.isEditing())
        k.edit();
    // Example under a condition that counts as paid: state 20 sets IGNORE_SET_AS_PAYED to -1, and
    // the next save then books no payment of its own (see ZahlungBeimSpeichernErfassen); state 30
    // sets it back to 0.
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(ZahlungsStatus);
    // Under a paid condition an invoice still open or part paid is no longer taken as paid.
    if (zahlungGiltAlsBezahltRe(k.field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger()))
        k.field(QStringLiteral("IGNORE_SET_AS_PAYED")).setInteger(ZahlungsStatus == 10 || ZahlungsStatus == 20 ? -1 : 0);
    // The open amount is read anew before the warning is judged, since the kept figure dates from
    // before the payment.
    LimitFelderLesen();
    RechnungsLimitWarnungAktualisieren(false);
}

// Example: "Firma A, Abteilung B; Hauptstr. 1; 12345 Berlin; Deutschland". Without a postcode the
// place follows after "; ". An address with nothing filled gives an empty string, which
// LieferanschriftAnzeigen treats as unknown.
QString LieferanschriftZeile(const TAnschrift &a)
{
    const QString firma = a.Firmenname.trimmed(), zusatz = a.Namenszusatz.trimmed(), plz = a.PLZ.trimmed(), ort = a.Ort.trimmed();
    QString zeile = firma;
    // The addition appears only beside a company name; on its own it is left out.
    if (!firma.isEmpty() && !zusatz.isEmpty())
        zeile += QStringLiteral(", ") + zusatz;
    // An empty part adds neither text nor separator, and the first part filled gets no separator
    // before it, so a street alone does not begin with "; ".
    const auto anfuegen = [&zeile](const QString &teil, const QString &trenner) {
        if (!teil.isEmpty())
            zeile = zeile.isEmpty() ? teil : zeile + trenner + teil;
    };
    anfuegen(a.Strasse.trimmed(), QStringLiteral("; "));
    anfuegen(plz, QStringLiteral("; "));
    anfuegen(ort, plz.isEmpty() ? QStringLiteral("; ") : QStringLiteral(" "));
    // The country after the place, so that postcode and place stay together.
    anfuegen(a.Land.trimmed(), QStringLiteral("; "));
    return zeile.trimmed();
}

// The line edit exists only if the constructor found both forms, hence the check.
void TFR_RechnungNeuBearbeitenFrame01::LieferanschriftAnzeigen()
{
    if (!cxTextEditLieferanschrift)
        return;
    const std::int32_t id = m_rechnung->pub_LieferAnschriftID;
    // Without one address for every position the line says so, a new invoice's too.
    QString text = QStringLiteral("(unbekannt / nicht eindeutig)");
    QString hinweis;
    if (id > 0) {
        TAnschrift a;
        // If nothing is found the address stays blank, the line comes out empty and the
        // "unbekannt" text remains, without a tool tip.
        contacts::HoleAnschriftZuAnschriftID(m_rechnung->ZuVerwendendeTransaktion, id, a);
        if (const QString zeile = LieferanschriftZeile(a); !zeile.isEmpty())
            text = hinweis = zeile;
    }
    cxTextEditLieferanschrift->setText(text);
    cxTextEditLieferanschrift->setToolTip(hinweis);
}

// The stages run in list order when a customer is taken over, so the place of insertion is part of
// the logic.
void TFR_RechnungNeuBearbeitenFrame01::extraTakeOverStages(std::vector<UebernahmeSchritt> &Schritte)
{
    auto netto = UebernahmeSchritt{"Nettopreise", [this](UebernahmeKontext &c) {
                                       KundeIstMehrwertSteuerBefreit = c.Kunde.UmsatzsteuerBefreiung_ID > 0;
                                       if (KundeIstMehrwertSteuerBefreit)
                                           nettoErzwingen();
                                   }};
    // Net prices come right after the exemption stage. If no stage bears that name, find_if
    // returns end() and the stage is appended; end() + 1 would be invalid. The names are compared
    // by content, not by pointer.
    auto it = std::find_if(Schritte.begin(), Schritte.end(),
                           [](const UebernahmeSchritt &s) { return qstrcmp(s.Name, "Umsatzsteuerbefreiung") == 0; });
    Schritte.insert(it == Schritte.end() ? it : it + 1, netto);
    Schritte.push_back({"Limit", [this](UebernahmeKontext &) {
                            if (m_rechnung->NeuAnlage) {
                                LimitFelderLesen();
                                RechnungsLimitWarnungAktualisieren(false);
                            }
                        }});
    Schritte.push_back({"Lieferanschrift", [this](UebernahmeKontext &c) {
                            // Another customer's positions cannot go to the previous one's address,
                            // nor to the one a free customer's positions kept.
                            if (c.KundeGewechselt)
                                lieferanschriftZuruecksetzen();
                        }});
}

// Also used when a free customer gives way to one of the master data. Only rows that have an
// address are written, so the others stay unchanged.
void TFR_RechnungNeuBearbeitenFrame01::lieferanschriftZuruecksetzen()
{
    db::DataSet *p = m_rechnung->PositionsDaten();
    if (p && p->isOpen()) {
        // A position still being edited is posted first, as the walk below leaves its row.
        if (p->isEditing())
            p->post();
        for (p->first(); !p->eof(); p->next())
            if (p->field(QStringLiteral("DELIVERY_ADDRESSID")).asInteger() > 0) {
                p->edit();
                p->field(QStringLiteral("DELIVERY_ADDRESSID")).setInteger(0);
                p->post();
            }
    }
    // New positions take their address from this member (extraPositionDefaults), so clearing the
    // rows alone would let the old address return with the next position.
    m_rechnung->pub_LieferAnschriftID = 0;
    LieferanschriftAnzeigen();
}

// The result decides whether the new condition is accepted; the shared check is given only the
// wanted value and the document's name for its texts.
bool TFR_RechnungNeuBearbeitenFrame01::confirmPaymentConditionChange(std::int32_t Wert)
{
    return GebuchteZahlungenVorZahlungsartWechsel(Wert, QStringLiteral("Rechnung"));
}

// Modus 1 is a customer of the master data. A free customer's positions keep their address until
// the return to the master data, where Zuruecksetzen clears it.
void TFR_RechnungNeuBearbeitenFrame01::onPartnerModeChanged(int Modus, bool Zuruecksetzen)
{
    // A free customer has neither a limit, an exemption of his own nor addresses to deliver to.
    const bool stammdaten = Modus == 1;
    if (!stammdaten) {
        LimitOffeneRechnungen = 0;
        OffenerRechnungsBetrag = 0;
        KundeIstMehrwertSteuerBefreit = false;
        // With the limit at 0 nothing counts as exceeded, so this call takes the red off the
        // totals.
        RechnungsLimitWarnungAktualisieren(false);
    } else if (Zuruecksetzen && !m_rechnung->SchreibschutzAktiv) {
        lieferanschriftZuruecksetzen();
    }
    // formularZuFeldRe accepts only widgets, so the search is repeated here with the layout as the
    // row's field.
    if (m_lieferanschriftZeile)
        for (QFormLayout *f : Kopffelder()->findChildren<QFormLayout *>())
            if (f->labelForField(m_lieferanschriftZeile))
                f->setRowVisible(m_lieferanschriftZeile, stammdaten);
}

void TFR_RechnungNeuBearbeitenFrame01::onPartnerActionsUpdated()
{
    // Only a customer of the master data has addresses to choose from.
    db::DataSet *k = m_rechnung->KopfDaten();
    if (ButtonLieferanschriftAuswaehlen)
        ButtonLieferanschriftAuswaehlen->setEnabled(!m_rechnung->SchreibschutzAktiv && k && k->isOpen()
                                                    && k->field(QStringLiteral("CONTACTID")).asInteger() > 0);
}

void TFR_RechnungNeuBearbeitenFrame01::LieferanschriftAuswaehlen()
{
    db::DataSet &k = *m_rechnung->KopfDaten();
    const int kontakt = k.field(QStringLiteral("CONTACTID")).asInteger();
    // The button is disabled in these cases, but the method is public and checks for itself.
    if (m_rechnung->SchreibschutzAktiv || kontakt < 1)
        return;
    TAnschrift a;
    // A result of 0 or less means nothing was chosen: rows and display stay as they are.
    if (contacts::AnschriftAuswaehlen(m_rechnung->ZuVerwendendeTransaktion, kontakt, a, false) <= 0)
        return;
    db::DataSet *p = m_rechnung->PositionsDaten();
    if (p && p->isOpen()) {
        if (p->isEditing())
            p->post();
        // Compared with the chosen address, not with 0: rows without an address receive it too,
        // and rows that already have it are not written again.
        for (p->first(); !p->eof(); p->next())
            if (p->field(QStringLiteral("DELIVERY_ADDRESSID")).asInteger() != a.AnschriftID) {
                p->edit();
                p->field(QStringLiteral("DELIVERY_ADDRESSID")).setInteger(a.AnschriftID);
                p->post();
            }
    }
    // Positions added from now on get the same address, which keeps "one address for all" true.
    m_rechnung->pub_LieferAnschriftID = a.AnschriftID;
    LieferanschriftAnzeigen();
}
