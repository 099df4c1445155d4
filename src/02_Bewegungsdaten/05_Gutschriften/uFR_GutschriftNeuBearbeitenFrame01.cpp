/*
 * Builds the editing window of a credit note on top of the shared document frame and adds a
 * payments page to it. The tab is inserted while the pages are built, but the page inside it is
 * made only when the tab is first shown, through function hooks that the payments library fills
 * in. Before the page is made or refreshed, the head record is posted, and a payment state the
 * page reports goes back into the head through the data module. Write protection closes the
 * payments tab, while the lock of an output credit note leaves it usable.
 */
#include "uFR_GutschriftNeuBearbeitenFrame01.h"

#include "uFR_GutschriftNeuBearbeitenFrameDM.h"

#include "documents/editors/FrameParts.h"
#include "documents/editors/HeadPanels.h"
#include "documents/editors/PaymentEditorHooks.h"
#include "platform/db/DataSet.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QTabWidget>
#include <QVBoxLayout>

TFR_GutschriftNeuBearbeitenFrame01::TFR_GutschriftNeuBearbeitenFrame01(QWidget *host, TFR_GutschriftNeuBearbeitenFrameDM &Modul)
    : DocumentEditingFrameBase(host, Modul,
                               {QStringLiteral("Gutschrift"), QStringLiteral("Der zu dieser Gutschrift hinterlegte Kunde ist ein..."),
                                QStringLiteral("Gutschrift:"),
                                {QStringLiteral("Stammdaten-Produkt"), QStringLiteral("Freies Produkt"), QStringLiteral("Freie Textposition")},
                                QStringLiteral("Diese Gutschrift ist seit ihrer Ausgabe gesperrt; ihre Positionen können nicht mehr "
                                               "geändert werden.")}),
      m_gutschrift(Modul)
{
    setObjectName(QStringLiteral("TFR_GutschriftNeuBearbeitenFrame01"));
    // The head has none of these columns.
    ferolt::documenteditors::HeadFieldsPanel &k = *Kopffelder();
    // Each field is hidden through the form layout of its own parent, which takes the row's label
    // away with it. A field whose parent has no QFormLayout stays as it is.
    for (QWidget *w : {static_cast<QWidget *>(k.cxDBImageComboBoxStdLieferkondition), static_cast<QWidget *>(k.cxDBDateEditLieferdatum),
                       static_cast<QWidget *>(k.cxDBImageComboBoxStatus), static_cast<QWidget *>(k.cxDBCheckBoxAlwaysValid)})
        if (auto *form = qobject_cast<QFormLayout *>(w->parentWidget()->layout()))
            form->setRowVisible(w, false);
    // No warnings of its own: the open payments page follows every totals refresh (a price
    // change gives a new open amount).
    Zusammenfassung()->refreshWarnings = [this](bool) {
        // ZahlungenSeite is tested first so that a totals refresh only updates an existing page
        // and never creates one. With another tab in front nothing is done, because changing to
        // the payments tab refreshes it anyway.
        if (ZahlungenSeite && AdvOfficePager1()->currentWidget() == ZahlungenTab)
            ZahlungenSeiteAktualisieren();
    };
}

void TFR_GutschriftNeuBearbeitenFrame01::extraPages(ferolt::documenteditors::HeadPager &Seiten)
{
    // Without the hook ZahlungenTab stays null, and the other methods test for that before they
    // use the tab.
    if (!ferolt::documents::paymentEditorHooks().ZahlungenZuVorgangFrameErzeugen)
        return;
    ZahlungenTab = new QWidget(&Seiten);
    ZahlungenTab->setObjectName(QStringLiteral("TabSheetZahlungen"));
    new QVBoxLayout(ZahlungenTab);
    ZahlungenTab->layout()->setContentsMargins(0, 0, 0, 0);
    // The position is taken from the head fields page, so the tab follows it directly: with the
    // head at index 0 the payments go to index 1.
    Seiten.insertTab(Seiten.indexOf(Kopffelder()) + 1, ZahlungenTab, QStringLiteral("Zahlungen"));
    connect(&Seiten, &QTabWidget::currentChanged, this, [this](int i) {
        if (AdvOfficePager1()->widget(i) == ZahlungenTab)
            ZahlungenSeiteAktualisieren();
    });
}

void TFR_GutschriftNeuBearbeitenFrame01::ZahlungenSeiteAktualisieren()
{
    const ferolt::documents::PaymentEditorHooks &h = ferolt::documents::paymentEditorHooks();
    db::DataSet *k = Modul().KopfDaten();
    if (!ZahlungenTab || !k || !k->isOpen() || !h.ZahlungenZuVorgangFrameErzeugen)
        return;
    EditValueChangedEventsEntfernen(); // pending input into the head
    EditValueChangedEventsSetzen();
    if (k->isEditing())
        k->post();
    if (!ZahlungenSeite) {
        // The write protection is handed over once, when the page is made. The callback is the way
        // back: a state reported by the page goes into the open head and is not saved here.
        ZahlungenSeite = h.ZahlungenZuVorgangFrameErzeugen(Modul().ZuVerwendendeTransaktion, ZahlungenTab, k->field(QStringLiteral("ID")).asInteger(),
                                                 TVorgangsArt(4), Modul().SchreibschutzAktiv,
                                                 [this](std::uint8_t Status) { m_gutschrift.ZahlungsStatusEintragen(Status); });
        // The page is added only if the hook has not already put it into the layout, so it is not
        // inserted twice.
        if (ZahlungenSeite && ZahlungenTab->layout()->indexOf(ZahlungenSeite) < 0)
            ZahlungenTab->layout()->addWidget(ZahlungenSeite);
        // A page just made needs no second refresh. If the hook returned null, the next call tries
        // again.
        return;
    }
    if (h.ZahlungenZuVorgangFrameAktualisieren)
        h.ZahlungenZuVorgangFrameAktualisieren(ZahlungenSeite);
}

void TFR_GutschriftNeuBearbeitenFrame01::extraSetupSteps()
{
    // An output credit note is not edited; its payments still are.
    if (!Modul().SchreibschutzAktiv && Modul().VorgangsStatus == ferolt::documents::vsGesperrt)
        setUserEditingEnabled(false);
}

void TFR_GutschriftNeuBearbeitenFrame01::onHeadPageMade(QWidget &Seite)
{
    if (&Seite == Texte())
        Texte()->RzPageControlTextbausteine->setTabVisible(3, false); // the delivery condition's text
}

void TFR_GutschriftNeuBearbeitenFrame01::setUserEditingEnabled(bool Aktiv)
{
    // The base runs first so that the setting of the payments tab below has the last word. That
    // setting ignores Aktiv: a locked credit note comes with Aktiv false and no write protection,
    // and its payments tab stays enabled.
    DocumentEditingFrameBase::setUserEditingEnabled(Aktiv);
    const bool nurLesen = Modul().SchreibschutzAktiv;
    if (ZahlungenTab) {
        ZahlungenTab->setEnabled(!nurLesen);
        AdvOfficePager1()->setTabEnabled(AdvOfficePager1()->indexOf(ZahlungenTab), !nurLesen);
    }
}

bool TFR_GutschriftNeuBearbeitenFrame01::confirmPaymentConditionChange(std::int32_t Wert)
{
    return GebuchteZahlungenVorZahlungsartWechsel(Wert, QStringLiteral("Gutschrift"));
}
