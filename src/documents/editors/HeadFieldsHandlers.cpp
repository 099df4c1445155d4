// The head fields that carry logic: the number range and a renumbering by date, the currency with
// its rate, another address or contact person, and the payment condition of a document whose
// payments are booked.

#include "DocumentEditingFrameBase.h"

#include "FrameParts.h"
#include "HeadEdits.h"
#include "HeadPanels.h"
#include "PickListController.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnschriftenAuswahlAnzeigen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_AnsprechPartnerAuswahlAnzeigen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/DocumentServices.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/processing/HeadDocumentModule.h"
#include "documents/processing/PositionDocumentModule.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/PickListWidgets.h"
#include "reporting/richtext/uFO_TextBausteinAuswahlAnzeigen01.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QToolButton>

namespace ferolt::documenteditors {

using kopf::Bearbeiten;

namespace {

// The current rate of a currency; 1 for the own currency and one the cache does not know.
double AktuellerKurs(std::int32_t Waehrung)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    // An id of 0 or below skips the lookup and so counts as the own currency. The lists object may
    // also be absent, which gives 1 too.
    const double k = Waehrung > 0 && l ? l->ksdWaehrungen.WechselKursZuWaehrungsID(Waehrung) : 1.0;
    // A rate of 0 or less from the cache becomes 1, so what the handlers write to EXCHANGERATE is
    // positive.
    return k > 0 ? k : 1.0;
}

// Rate as text for the currency labels: 1.0845 gives "1,0845" and 1.0 gives plain "1".
QString KursText(double Kurs)
{
    // The German locale is fixed here, so the decimal comma does not depend on the user's system
    // settings. Group separators are dropped and 15 significant digits keep a double's decimal
    // noise out of the label.
    QLocale l(QLocale::German);
    l.setNumberOptions(QLocale::OmitGroupSeparator);
    return l.toString(Kurs, 'g', 15);
}

// Suffix for a currency's label. Stored 1.08 against current 1.1 gives " (1,08 -> 1,1)"; equal
// rates give just " (1,08)".
QString Kurszusatz(double Gespeichert, double Aktuell)
{
    // The doubles are compared exactly, the same test that enables the rate button in
    // WaehrungslisteAktualisieren, so arrow and button agree.
    return Gespeichert != Aktuell ? QStringLiteral(" (%1 -> %2)").arg(KursText(Gespeichert), KursText(Aktuell))
                                  : QStringLiteral(" (%1)").arg(KursText(Gespeichert));
}

} // namespace

bool DocumentEditingFrameBase::RechtVorhanden(const QString &Name)
{
    // With no right check installed the answer is no, so a missing service denies the action.
    const auto &r = gridAktionsDienste().rechtErteilt;
    return r && r(Name);
}

// Changes the caption in front of a field. It works only where the field's parent widget is laid
// out by a QFormLayout and the row's label is a QLabel; in other cases nothing happens.
void DocumentEditingFrameBase::Beschriften(QWidget *Feld, const QString &Text)
{
    if (!Feld || !Feld->parentWidget())
        return;
    if (auto *f = qobject_cast<QFormLayout *>(Feld->parentWidget()->layout()))
        if (auto *l = qobject_cast<QLabel *>(f->labelForField(Feld)))
            l->setText(Text);
}

// The kind of document with its preposition and article, ready to stand inside a sentence.
// AnschriftAuswaehlen hands it on for the question about a different company name.
QString DocumentEditingFrameBase::FuerDenVorgang() const
{
    switch (m_modul->Traits().VorgangsArt) {
    case 0: return QStringLiteral("für das Angebot");
    case 1: return QStringLiteral("für den Auftrag");
    case 2: return QStringLiteral("für den Lieferschein");
    case 3: return QStringLiteral("für die Rechnung");
    case 4: return QStringLiteral("für die Gutschrift");
    case 5: return QStringLiteral("für die Mahnung");
    case 7: return QStringLiteral("für die Bestellung");
    case 8: return QStringLiteral("für die Preisanfrage");
    default: return QStringLiteral("für den Vorgang");
    }
}

QString DocumentEditingFrameBase::NummernBezeichnung() const
{
    switch (m_modul->Traits().VorgangsArt) {
    case 2: return QStringLiteral("Lieferscheinnummer");
    case 3: return QStringLiteral("Rechnungsnummer");
    case 4: return QStringLiteral("Gutschriftsnummer");
    case 8: return QStringLiteral("Preisanfragenummer");
    // The general rule appends "snummer", so an Art of "Auftrag" gives "Auftragsnummer". The kinds
    // above are spelled out; the rule would turn "Lieferschein" into "Lieferscheinsnummer".
    default: return m_texte.Art + QStringLiteral("snummer");
    }
}

// ---- number range and date ------------------------------------------------------------------

void DocumentEditingFrameBase::NummernKreisListeFuellen(std::int32_t GesuchteID)
{
    // Refills the number range box and selects GesuchteID. Without lookup lists, or for a kind of
    // document that has no number range kind, the box stays as it is.
    lookups::LookupLists *l = lookups::LookupLists::current();
    const auto &art = m_modul->Traits().NummernKreisArt;
    ui::ImageComboBox *box = m_Kopffelder->cxImageComboBoxNummernKreisAuswahl;
    if (!l || !art)
        return;
    // Read through the document's transaction, the same one a new range is created in, before the
    // box is filled from the list.
    l->ksdNummernKreise.NummernkreisListeAktualisieren(m_modul->ZuVerwendendeTransaktion, *art);
    ui::PickItemList items;
    QString name;
    // The choose item only for a document without a rule of its own.
    l->ksdNummernKreise.ComboboxFuellen(items, name, GesuchteID, GesuchteID <= 0);
    // Filling and selecting must not look like a choice by the user, so the box stays silent until
    // the end of the method.
    const QSignalBlocker sperre(box);
    box->setItems(items);
    // Zero selects the choose item, which was added just for this case.
    box->setValue(GesuchteID > 0 ? GesuchteID : 0);
}

// Acts on the box's value: a positive id renumbers the document, -1 first creates a range, -2 puts
// the box back and 0 does nothing. SachbearbeiterGewaehlt calls it as well, after setting the box
// itself.
void DocumentEditingFrameBase::NummernKreisGewaehlt()
{
    ui::ImageComboBox *box = m_Kopffelder->cxImageComboBoxNummernKreisAuswahl;
    // Puts the box back to the range the module really uses, without signals, so the reset does
    // not start this handler again.
    auto zurueck = [&] {
        const QSignalBlocker sperre(box);
        box->setValue(m_modul->ZuVerwendendeNummernKreisID());
    };
    if (schreibgeschuetzt() || !box->value().isValid())
        return zurueck();
    std::int32_t regel = box->value().toInt();
    if (regel == -2)
        return zurueck();
    if (regel == -1) {
        // The dialog for a new range is an optional hook. No hook and a result below 1 are treated
        // alike: nothing was created and the old range returns.
        const auto &neu = contacts::lookupEntryDialogs().NummernKreisNeuAnlegen;
        const int id = neu ? neu(m_modul->ZuVerwendendeTransaktion, int(*m_modul->Traits().NummernKreisArt)) : -1;
        if (id < 1)
            return zurueck();
        // The list has to be filled again before going on, as the new range has no item in the box
        // yet.
        NummernKreisListeFuellen(id);
        regel = id;
    }
    if (regel <= 0)
        return;
    db::DataSet &k = *m_modul->KopfDaten();
    const QDateTime datum = k.field(m_modul->Traits().VorgangsDatumFeldname).asDateTime();
    // With no valid date in the head, today's date decides the number.
    const QDate neu = datum.isValid() ? datum.date() : QDate::currentDate();
    // Gets the date to number for and the date remembered by the last date change. The result is
    // not looked at here; the next two steps show whatever the module holds afterwards.
    m_modul->VorgangsnummerNeuErmitteln(regel, neu, m_vorgangsDatum);
    m_Kopffelder->DIRegExMaskEditNummer->setText(m_modul->ZuVerwendendeNummer());
    // This also runs after a successful change. The box ends on the module's range either way, so
    // a change the module did not take snaps back.
    zurueck();
}

// Renumbers when the document date moves, provided the number range depends on a date. The
// previous date is needed for that, hence the copy in m_vorgangsDatum.
void DocumentEditingFrameBase::VorgangsDatumGeaendert()
{
    db::DataSet &k = *m_modul->KopfDaten();
    const QDateTime gespeichert = k.field(m_modul->Traits().VorgangsDatumFeldname).asDateTime();
    // A cleared date numbers for today.
    const QDate neu = gespeichert.isValid() ? gespeichert.date() : QDate::currentDate();
    const QDate alt = m_vorgangsDatum;
    // Remembered before the exits below, so a change that renumbers nothing still counts as the
    // previous date next time. After 30 April, 2 May and 3 May, the last call gets 2 May as the
    // old date.
    m_vorgangsDatum = neu;
    if (schreibgeschuetzt() || !m_modul->AktNummernkreis || m_modul->AktNummernkreis->DatumsArt() == documents::nkdaKeinDatum)
        return;
    const QVariant regel = m_Kopffelder->cxImageComboBoxNummernKreisAuswahl->value();
    // The box's range wins and the module's own is used when the box has no value. The number
    // field is rewritten only on result 0; otherwise its text stays.
    if (m_modul->VorgangsnummerNeuErmitteln(regel.isValid() ? regel.toInt() : m_modul->ZuVerwendendeNummernKreisID(), neu, alt) == 0)
        m_Kopffelder->DIRegExMaskEditNummer->setText(m_modul->ZuVerwendendeNummer());
}

// Choosing a clerk may bring another number range with it. If so, the box is moved to that range
// and the renumbering runs as though the user had picked it.
void DocumentEditingFrameBase::SachbearbeiterGewaehlt()
{
    const QVariant id = m_Kopffelder->cxDBExtLookupComboBoxSachbearbeiter->value();
    db::FbQuery &liste = m_modul->Sachbearbeiter();
    // The locate is more than a test: it puts the list on the chosen clerk's row, and the list is
    // passed on in that position below.
    if (schreibgeschuetzt() || !id.isValid() || !liste.isOpen() || !liste.locate(QStringLiteral("ID"), id))
        return;
    const auto &art = m_modul->Traits().NummernKreisArt;
    ui::ImageComboBox *box = m_Kopffelder->cxImageComboBoxNummernKreisAuswahl;
    const QVariant gewaehlt = box->value();
    // A positive value in the box counts as the current range. The choose item and the negative
    // entries fall back to the module's range.
    const std::int32_t regel = gewaehlt.isValid() && gewaehlt.toInt() > 0 ? gewaehlt.toInt() : m_modul->ZuVerwendendeNummernKreisID();
    bool gewechselt = false;
    // A kind of document without number ranges passes 0 and a default kind. The call reports
    // through gewechselt whether the range was switched.
    const std::int32_t neu = m_Listen->SachbearbeiterUebernehmen(liste, art ? regel : 0, art ? *art : TNummernKreisArt{}, gewechselt);
    if (!gewechselt || neu == regel)
        return;
    // The clerk's range may be missing from the items, and then the list is built again around it.
    if (box->items().indexOfValue(neu) < 0)
        NummernKreisListeFuellen(neu);
    {
        // Set silently, because the explicit call below does the renumbering and it should run
        // once.
        const QSignalBlocker sperre(box);
        box->setValue(neu);
    }
    // Reads the range from the box, so it must come after the box was set.
    NummernKreisGewaehlt();
    m_modul->DatenWurdenGeaendert = true;
}

// Takes over a number typed by hand. False means the field shows the module's number again and the
// typed one was dropped.
bool DocumentEditingFrameBase::NummerUebernehmen()
{
    QLineEdit *e = m_Kopffelder->DIRegExMaskEditNummer;
    const QString neu = e->text().trimmed();
    // Without an active number range the pattern is empty, and NummerPasst lets every number
    // through.
    const QString muster = m_modul->AktNummernkreis ? m_modul->AktNummernkreis->RegularExpression() : QString();
    // The order matters: the module is asked to take the number only once it is known to be
    // writable, not empty and matching the pattern. Any result but 0 is a refusal.
    if (schreibgeschuetzt() || neu.isEmpty() || !HeadFieldsPanel::NummerPasst(muster, neu)
        || m_modul->NummerManuellUebernehmen(neu) != 0) {
        // A number the range refuses brings the previous one back (the range told why).
        e->setText(m_modul->ZuVerwendendeNummer());
        return false;
    }
    return true;
}

// ---- currency and rate ------------------------------------------------------------------------

void DocumentEditingFrameBase::WaehrungGewaehlt()
{
    // Without the price bar there is no currency to choose, here and in the other currency
    // handlers.
    if (!m_Preisleiste)
        return;
    ui::ImageComboBox *box = m_Preisleiste->cxDBImageComboBoxWaehrungen;
    db::DataSet &k = *m_modul->KopfDaten();
    const QVariant v = box->value();
    // Refilling the list also selects the currency stored in the head again, which undoes the
    // choice in a read-only document.
    if (schreibgeschuetzt() || !v.isValid())
        return WaehrungslisteAktualisieren(true);
    std::int32_t waehrung = v.toInt();
    Bearbeiten(k);
    if (waehrung == -2) {
        k.field(QStringLiteral("CURRENCY")).setInteger(0);
    } else if (waehrung == -1) {
        // The new currency comes from an optional dialog hook, which reports the new id or a value
        // below 1.
        const auto &neu = contacts::lookupEntryDialogs().WaehrungNeuAnlegen;
        const int id = neu ? neu(m_modul->ZuVerwendendeTransaktion) : -1;
        // Zero holds until the new currency is confirmed. When the dialog is cancelled, the
        // document thus goes to currency 0 with rate 1 in the block below.
        waehrung = 0;
        if (lookups::LookupLists *l = lookups::LookupLists::current(); l && id >= 1) {
            // The cached list must be read again before it can name the new currency. An empty
            // name after that means it is not in the list, and the id is not used.
            l->ksdWaehrungen.WaehrungsListeAktualisieren(m_modul->ZuVerwendendeTransaktion);
            ui::PickItemList items;
            QString name;
            l->ksdWaehrungen.ComboboxFuellen(items, name, id, false, false, false);
            if (!name.isEmpty())
                waehrung = id;
        }
    }
    if (waehrung >= 0) {
        Bearbeiten(k);
        // Rate and currency go into the head before the recalculation, since the callback is given
        // neither of them.
        k.field(QStringLiteral("EXCHANGERATE")).setDouble(AktuellerKurs(waehrung));
        k.field(QStringLiteral("CURRENCY")).setInteger(waehrung);
        // The summary is not repainted while the positions are recalculated. The guard's
        // destructor switches painting on again at the end of the block, even if the recalculation
        // throws.
        m_Zusammenfassung->setUpdatesEnabled(false);
        struct Zeichnen
        {
            QWidget *w;
            ~Zeichnen() { w->setUpdatesEnabled(true); }
        } zeichnen{m_Zusammenfassung};
        if (PositionsPreiseInFremdwaehrungUmrechnen)
            PositionsPreiseInFremdwaehrungUmrechnen();
    }
    // Columns, totals and list are brought up to date after each of the choices above, also when
    // no price was recalculated.
    PreisSpaltenEinblenden();
    GesamtWertLabelsPositionieren();
    WaehrungslisteAktualisieren(true);
}

// For a currency that already stands in the head: writes nothing to the head itself, but brings
// bar, columns, positions and totals into line with it.
void DocumentEditingFrameBase::VorgangsWaehrungUebernehmen()
{
    if (!m_Preisleiste || schreibgeschuetzt())
        return;
    // As a currency picked in the bar: the rows' document-currency prices from their own ones.
    WaehrungslisteAktualisieren(true);
    PreisSpaltenEinblenden();
    if (PositionsPreiseInFremdwaehrungUmrechnen)
        PositionsPreiseInFremdwaehrungUmrechnen();
    GesamtWertLabelsPositionieren();
}

// Moves the document to the current rate while its currency stays the same.
void DocumentEditingFrameBase::WechselkursAktualisieren()
{
    if (!m_Preisleiste)
        return;
    ui::ImageComboBox *box = m_Preisleiste->cxDBImageComboBoxWaehrungen;
    db::DataSet &k = *m_modul->KopfDaten();
    const int waehrung = box->value().toInt();
    // An empty box gives 0 here and stops like the own currency, which has no rate to update.
    if (schreibgeschuetzt() || waehrung <= 0)
        return;
    const double aktuell = AktuellerKurs(waehrung);
    // An unchanged rate returns before the head is put into edit mode, so the document does not
    // become changed for nothing.
    if (aktuell == k.field(QStringLiteral("EXCHANGERATE")).asDouble())
        return;
    Bearbeiten(k);
    k.field(QStringLiteral("EXCHANGERATE")).setDouble(aktuell);
    // The document-currency prices stay; the own-currency ones follow the new rate.
    if (AllePositionsPreiseAktualisieren)
        AllePositionsPreiseAktualisieren(true);
    GesamtWertLabelsPositionieren();
    // Builds the suffix anew. With 1.1 now stored, " (1,08 -> 1,1)" turns into " (1,1)" and the
    // rate button is disabled.
    WaehrungslisteAktualisieren(true);
}

// Writes the rates behind the currency names and sets the state of the rate button. NeuFuellen
// also loads the items again and selects the head's currency; without it the selection stays.
void DocumentEditingFrameBase::WaehrungslisteAktualisieren(bool NeuFuellen)
{
    if (!m_Preisleiste)
        return;
    ui::ImageComboBox *box = m_Preisleiste->cxDBImageComboBoxWaehrungen;
    db::DataSet *k = m_modul->KopfDaten();
    if (!k || !k->isOpen())
        return;
    // Neither the new items nor the selection may reach the handlers as a choice of currency, so
    // the box is silent for the whole run.
    const QSignalBlocker sperre(box);
    if (NeuFuellen) {
        if (lookups::LookupLists *l = lookups::LookupLists::current()) {
            ui::PickItemList items;
            QString name;
            l->ksdWaehrungen.ComboboxFuellen(items, name, 0, false, false, false);
            box->setItems(items);
        }
        m_Preisleiste->WaehrungZeigen(k->field(QStringLiteral("CURRENCY")).asInteger());
    }
    // The labels without a suffix of an earlier run.
    const ui::PickItemList &items = box->items();
    // The item's description is the plain name, while the box's text may still carry a suffix.
    // Without this reset the suffixes would pile up with each run.
    for (int i = 0; i < box->count() && i < items.count(); ++i)
        box->setItemText(i, items.at(i).description);
    const int waehrung = box->value().toInt();
    const double gespeichert = k->field(QStringLiteral("EXCHANGERATE")).asDouble();
    const double aktuell = AktuellerKurs(waehrung);
    // Indexes that already have their suffix, so that no item gets a second one.
    QSet<int> mitZusatz;
    if (waehrung > 0 && box->currentIndex() >= 0) {
        box->setItemText(box->currentIndex(), box->itemText(box->currentIndex()) + Kurszusatz(gespeichert, aktuell));
        mitZusatz.insert(box->currentIndex());
    }
    // Positions with a currency of their own name their rate at that currency's item.
    if (db::DataSet *p = m_pos ? m_pos->PositionsDaten() : nullptr; p && p->isOpen() && !p->isEditing()) {
        // The walk moves the cursor of the live positions, which is why it does not start while a
        // row is being edited. The ID is kept to return to the same row afterwards.
        const QVariant id = p->isEmpty() ? QVariant() : p->field(QStringLiteral("ID")).value();
        for (p->first(); !p->eof(); p->next()) {
            const int w = p->field(QStringLiteral("CURRENCY")).asInteger();
            // Positions without a currency of their own, or in the document's currency, add
            // nothing: the selected item already shows the head's rate.
            if (w < 1 || w == k->field(QStringLiteral("CURRENCY")).asInteger())
                continue;
            const int i = items.indexOfValue(w);
            // The first position in a currency decides. With two positions in one currency at 1.2
            // and 1.25, the label shows 1.2.
            if (i < 0 || mitZusatz.contains(i))
                continue;
            box->setItemText(i, box->itemText(i) + Kurszusatz(p->field(QStringLiteral("EXCHANGERATE")).asDouble(), AktuellerKurs(w)));
            mitZusatz.insert(i);
        }
        // Empty positions leave the ID null, and there is no row to go back to.
        if (!id.isNull())
            p->locate(QStringLiteral("ID"), id);
    }
    // The button is live only when there is something to do: a writable document, a foreign
    // currency and a stored rate that differs from the current one.
    m_Preisleiste->RzToolButtonWechselkursDesVorgangsAktualisieren->setEnabled(!schreibgeschuetzt() && waehrung > 0
                                                                             && gespeichert != aktuell);
}

// ---- text blocks ------------------------------------------------------------------------------

void DocumentEditingFrameBase::TextbausteinAuswaehlen()
{
    // Only a document in its normal state takes another block.
    if (schreibgeschuetzt() || m_modul->VorgangsStatus != documents::vsNormal)
        return;
    TTextbausteinSprachAuswahl sprachen;
    // Kept before the selection so that the same language can be shown again at the end. When none
    // is shown, the selection opens with 1.
    const int sprache = gezeigteSprache();
    const int id = reporting::TextBausteinAuswahlAnzeigen(m_modul->ZuVerwendendeTransaktion, m_modul->Traits().VorgangsArt, sprachen,
                                                          sprache > 0 ? sprache : 1);
    if (id <= 0)
        return;
    // Text still in the editors is written first, as the block is taken over in the module and the
    // editors are bound anew afterwards.
    if (m_Texte)
        m_Texte->schreiben();
    m_modul->TextbausteinUebernehmen(id, sprachen);
    texteBinden(sprache);
}

// ---- address and contact person -------------------------------------------------------------

bool KopfAnschriftAuswaehlen(db::DataSet &k, db::FbTransaction *t, const QString &FuerDenVorgang)
{
    const int kontakt = k.field(QStringLiteral("CONTACTID")).asInteger();
    // Only a head that is linked to a contact has addresses to choose from.
    if (kontakt < 1)
        return false;
    TAnschrift a;
    // Nothing was chosen. The head has not been touched so far and stays out of edit mode.
    if (contacts::AnschriftAuswaehlen(t, kontakt, a, false) <= 0)
        return false;
    Bearbeiten(k);
    // Names are compared without regard to case and outer blanks, so " Muster GmbH" and "MUSTER
    // GMBH" raise no question.
    const auto gross = [](const QString &s) { return s.trimmed().toUpper(); };
    // The question comes only if the address has a company name and the head either holds a
    // private person (kind 1) or differs in name or suffix. The answer 6 is the consent.
    if (!a.Firmenname.trimmed().isEmpty()
        && (k.field(QStringLiteral("CONTACT_KIND")).asInteger() == 1 || gross(k.field(QStringLiteral("NAME1")).asString()) != gross(a.Firmenname)
            || gross(k.field(QStringLiteral("NAME3")).asString()) != gross(a.Namenszusatz))
        && FrageJaNein(QStringLiteral("Bei der ausgewählten Adresse ist ein abweichender Firmenname bzw. Namenszusatz hinterlegt. "
                                      "Wollen Sie diese %1 übernehmen?")
                           .arg(FuerDenVorgang))
               == 6) {
        Bearbeiten(k);
        // The head becomes a company: NAME1 takes the company name, NAME2, where a private
        // person's first name stands, is emptied, and NAME3 takes the suffix.
        k.field(QStringLiteral("CONTACT_KIND")).setInteger(2);
        k.field(QStringLiteral("NAME1")).setString(a.Firmenname);
        k.field(QStringLiteral("NAME2")).setString(QString());
        k.field(QStringLiteral("NAME3")).setString(a.Namenszusatz);
    }
    // Runs whatever the answer was: refusing the name still takes the address. Edit mode is
    // ensured again because a question may have come between.
    Bearbeiten(k);
    k.field(QStringLiteral("ADDRESSID")).setInteger(a.AnschriftID);
    k.field(QStringLiteral("STREET")).setString(a.Strasse);
    kopf::TextOderNull(k.field(QStringLiteral("COUNTRY")), a.Land);
    k.field(QStringLiteral("ZIPCODE")).setString(a.PLZ);
    k.field(QStringLiteral("CITY")).setString(a.Ort);
    const int person = k.field(QStringLiteral("PERSONID")).asInteger();
    // No contact person belongs to the address. An empty person in the head is cleared without
    // asking, a filled one only after consent.
    if (a.AnsprechpartnerID == -1111 || a.AnsprechpartnerID < 1) {
        if (person < 1
            || FrageJaNein(QStringLiteral("Bei der ausgewählten Adresse ist kein Ansprechpartner hinterlegt. Wollen Sie den aktuell "
                                          "ausgewählten Ansprechpartner zurücksetzen?"))
                   == 6)
            KopfPartnerFelderLeeren(k, 4);
    } else if (person < 1 || person == a.AnsprechpartnerID
               || FrageJaNein(QStringLiteral("Bei der ausgewählten Adresse ist ein abweichender Ansprechpartner hinterlegt. Wollen "
                                             "Sie den aktuell ausgewählten Ansprechpartner überschreiben?"))
                      == 6) {
        db::FbQuery q(t->connection(), t);
        q.sql() << QStringLiteral("select SALUTATION, TITLE, NAME1, NAME2 from BAS_CONTACT_PERSONS where ID = :ID");
        q.param(QStringLiteral("ID")).setInteger(a.AnsprechpartnerID);
        q.open();
        Bearbeiten(k);
        k.field(QStringLiteral("PERSONID")).setInteger(a.AnsprechpartnerID);
        // If the person's row is not found, each value is an empty text: salutation and title
        // become null and the two names empty.
        const auto wert = [&](const char *f) { return q.eof() ? QString() : q.field(QLatin1String(f)).asString(); };
        kopf::TextOderNull(k.field(QStringLiteral("PERSON_SALUTATION")), wert("SALUTATION"));
        kopf::TextOderNull(k.field(QStringLiteral("PERSON_TITLE")), wert("TITLE"));
        k.field(QStringLiteral("PERSON_NAME1")).setString(wert("NAME1"));
        k.field(QStringLiteral("PERSON_NAME2")).setString(wert("NAME2"));
    }
    // True once the address is in the head, even if the questions about name or person were
    // refused.
    return true;
}

bool KopfAnsprechpartnerAuswaehlen(db::DataSet &k, db::FbTransaction *t)
{
    const int kontakt = k.field(QStringLiteral("CONTACTID")).asInteger();
    if (kontakt < 1)
        return false;
    TAnsprechPartner p;
    // Nothing chosen: the head stays untouched and the caller refreshes nothing.
    if (contacts::AnsprechpartnerAuswaehlen(t, kontakt, p) <= 0)
        return false;
    Bearbeiten(k);
    k.field(QStringLiteral("PERSONID")).setInteger(p.PersonID);
    // The trimming only decides about null. A salutation of blanks becomes null, while one with
    // outer blanks is stored as it is.
    kopf::TextOderNull(k.field(QStringLiteral("PERSON_SALUTATION")), p.Anrede, true);
    kopf::TextOderNull(k.field(QStringLiteral("PERSON_TITLE")), p.Titel, true);
    // NAME1 holds the last name and NAME2 the first name, for the person as for a private
    // customer.
    k.field(QStringLiteral("PERSON_NAME1")).setString(p.Nachname);
    k.field(QStringLiteral("PERSON_NAME2")).setString(p.Vorname);
    return true;
}

// Sets groups of head fields to null: Art 1 clears customer, address and person, 3 the address and
// 4 the person. Any other value clears nothing but still puts the head into edit mode.
void KopfPartnerFelderLeeren(db::DataSet &k, int Art)
{
    Bearbeiten(k);
    auto leeren = [&](std::initializer_list<const char *> felder) {
        for (const char *f : felder)
            k.field(QString::fromLatin1(f)).clear();
    };
    const auto adresse = {"ADDRESSID", "STREET", "COUNTRY", "ZIPCODE", "CITY"};
    const auto person = {"PERSONID", "PERSON_SALUTATION", "PERSON_TITLE", "PERSON_NAME1", "PERSON_NAME2"};
    if (Art == 1) {
        // CONTACT_KIND is left out, so the choice between company and private person survives the
        // clearing.
        leeren({"CONTACTID", "SALUTATION", "TITLE", "NAME1", "NAME2", "NAME3", "SALUTATORY_ADDRESS"});
        leeren(adresse);
        leeren(person);
    } else if (Art == 3) {
        leeren(adresse);
    } else if (Art == 4) {
        leeren(person);
    }
}

void DocumentEditingFrameBase::AnschriftAuswaehlen()
{
    if (schreibgeschuetzt() || !KopfAnschriftAuswaehlen(*m_modul->KopfDaten(), m_modul->ZuVerwendendeTransaktion, FuerDenVorgang()))
        return;
    // The values went straight into the dataset, so the bound fields and the lists have to be told
    // to show them.
    m_binder.refresh();
    listenZeigen();
    // Needed because taking over the address's company name may have turned a private person into
    // a company.
    KontaktArtAnwenden();
}

void DocumentEditingFrameBase::AnsprechpartnerAuswaehlen()
{
    if (schreibgeschuetzt() || !KopfAnsprechpartnerAuswaehlen(*m_modul->KopfDaten(), m_modul->ZuVerwendendeTransaktion))
        return;
    m_binder.refresh();
    listenZeigen();
}

// ---- payment condition against booked payments ------------------------------------------------

bool DocumentEditingFrameBase::GebuchteZahlungenVorZahlungsartWechsel(std::int32_t Wert, const QString &Vorgang)
{
    // The choose item (or no item) is no condition: the list goes back.
    if (Wert == 0 || Wert == -2)
        return false;
    db::FbTransaction *t = m_modul->ZuVerwendendeTransaktion;
    const TVorgangsArt art = m_modul->Traits().VorgangsArt;
    // A negative line means that no payment is booked, and the condition may change without any
    // question.
    const std::int32_t zeile = documents::ErsteZahlungsPositionZuVorgang(t, art, m_modul->DatensatzID);
    if (zeile < 0)
        return true;
    const QString tabelle = QStringLiteral("MOV_PAYMENT_POSITIONS");
    const QString gesperrt = QStringLiteral("Die Zahlungsart kann nicht geändert werden, da eine der Zahlungen zu dieser %1 durch "
                                            "einen anderen Benutzer gesperrt ist.")
                                 .arg(Vorgang);
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    // A result other than 0 means that another user holds the payment line. Without the main data
    // module this check is left out.
    if (dm && dm->DatenSatzInBearbeitung(t, tabelle, zeile, false, false) != 0) {
        // Wert -1 is the wish to create a new condition, which gets a message of its own.
        MeldungHinweis(Wert == -1 ? QStringLiteral("Es kann keine neue Zahlungsart angelegt und danach ausgewählt werden, da bereits eine "
                                                   "Zahlung zu dieser %1 existiert, die durch einen anderen Benutzer gesperrt ist.")
                                        .arg(Vorgang)
                                  : gesperrt);
        return false;
    }
    // The own lock on the line goes on every path.
    struct Freigabe
    {
        TFO_HauptdatenModulDM *dm;
        QString tabelle;
        std::int32_t id;
        bool aktiv = true;
        void jetzt()
        {
            // The flag keeps the lock from being released twice: once it was let go by hand, the
            // destructor does nothing.
            if (aktiv && dm)
                dm->LoescheSperrDatensatz(tabelle, id);
            aktiv = false;
        }
        ~Freigabe() { jetzt(); }
    } freigabe{dm, tabelle, zeile};
    // The list page asks the same right for the same removal.
    if (!RechtVorhanden(QStringLiteral("xZahlungen_Loeschen"))) {
        MeldungFehlendeRechte();
        return false;
    }
    if (FrageJaNein(QStringLiteral("Zu dieser %1 gibt es bereits eine Zahlung. Wenn Sie diese Zahlungsart auswählen wird die Zahlung "
                                   "gelöscht.")
                        .arg(Vorgang)
                    + QStringLiteral("\n\r\n\rWollen Sie diese Zahlungsart wirklich auswählen?"))
        != 6)
        return false;
    // Released before the removal starts rather than at the end of the method, so the own lock is
    // gone when the payments are deleted.
    freigabe.jetzt();
    documents::DocumentPayments *z = documents::documentPayments();
    std::int32_t gesperrteZahlung = 0;
    // A missing payment service counts as failure: 252 is neither 0 nor 254 and ends in the
    // general message below.
    const std::uint8_t r = z ? z->deleteDocumentPayments(t, m_modul->DatensatzID, art, false, gesperrteZahlung, false) : 252;
    // 254 reports a locked payment, whose id comes back in gesperrteZahlung for the message.
    if (r == 254) {
        MeldungDatensatzGesperrt(gesperrt, QStringLiteral("MOV_PAYMENTS"), gesperrteZahlung, false);
        return false;
    }
    if (r != 0) {
        MeldungHinweis(QStringLiteral("Die gespeicherte Zahlung konnte nicht gelöscht werden. Die Zahlungsart kann nicht geändert werden."));
        return false;
    }
    // Reached only after the payments were deleted. The head is changed but not posted here; true
    // lets the caller go on with the new condition.
    db::DataSet &k = *m_modul->KopfDaten();
    Bearbeiten(k);
    k.field(QStringLiteral("PAYMENT_STATE")).setInteger(10);
    return true;
}

} // namespace ferolt::documenteditors
