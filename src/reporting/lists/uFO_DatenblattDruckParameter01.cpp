/*
 * Lets the user choose which sections a data sheet prints, with one page of check boxes for each
 * kind of record. The constructor builds all pages and then calls Einrichten, which selects the
 * page, ticks the boxes from the stored state or the passed options, and hides what the user has
 * no right to see. On confirmation done() has Uebernehmen translate the current page back into the
 * options and then stores the ticks. DatenblattDruckParameterAnzeigen wraps this in a copy of the
 * caller's options, so cancelling changes nothing.
 */
#include "uFO_DatenblattDruckParameter01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/DialogZustandSpeicher.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "platform/ui/SaveCancelRow.h"
#include "uUN_Listendruck.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {
// Any value other than QDialog::Accepted (1) counts as cancelled, both in done() and for the
// caller.
constexpr int ErgebnisAbbrechenDatenblattDruckParameter = 3;
// One name serves all kinds of record, so they share a single stored state.
const QString SpeichernameDatenblattDruckParameter = QStringLiteral("FO_DatenblattDruckParameter01");
} // namespace

TFO_DatenblattDruckParameter01::TFO_DatenblattDruckParameter01(TFO_DatenblattDruckParameterDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("FO_DatenblattDruckParameter01"));
    setWindowTitle(QStringLiteral("Datenblatt-Druck Parameter"));
    setProperty("HelpContext", 100);
    resize(398, 326);
    auto *layout = new QVBoxLayout(this);
    auto *gruppe = new QGroupBox(QStringLiteral("Parameter"), this);
    auto *g = new QVBoxLayout(gruppe);
    auto *hinweis = new QLabel(QStringLiteral("An dieser Stelle haben Sie die Möglichkeit festzulegen, welche Daten das "
                                              "Datenblatt enthalten soll (falls vorhanden)."),
                               gruppe);
    hinweis->setWordWrap(true);
    g->addWidget(hinweis);
    // A stacked widget has no tabs: the user sees only the page that Einrichten selects.
    cxPageControlDatenblattArten = new QStackedWidget(gruppe);
    g->addWidget(cxPageControlDatenblattArten, 1);
    layout->addWidget(gruppe, 1);

    // Points to the layout of the page begun last. The helpers below capture it by reference, so
    // neueSeite must run before box or ende; until then it is null.
    QVBoxLayout *seite = nullptr;
    const auto neueSeite = [this, &seite](const char *name) {
        auto *w = new QWidget(cxPageControlDatenblattArten);
        w->setObjectName(QLatin1String(name));
        seite = new QVBoxLayout(w);
        cxPageControlDatenblattArten->addWidget(w);
    };
    // The object name doubles as the key of the stored tick, so renaming a box forgets the users'
    // setting for it.
    const auto box = [&seite](const char *name, const QString &text) {
        auto *b = new QCheckBox(text, seite->parentWidget());
        b->setObjectName(QLatin1String(name));
        seite->addWidget(b);
        return b;
    };
    // The stretch takes up the spare height and keeps the boxes together at the top of the page.
    const auto ende = [&seite] { seite->addStretch(1); };
    // The order of the pages is fixed by Einrichten, which computes the index as kind minus
    // daKunden. Kunden is page 0, Lieferanten page 1 and Produkte page 4; inserting or moving a
    // page must go with the order of TDatenArt.
    neueSeite("Kunden");
    cxCheckBoxKunden_Anschriften = box("cxCheckBoxKunden_Anschriften", QStringLiteral("Anschriften anzeigen"));
    cxCheckBoxKunden_Ansprechpartner = box("cxCheckBoxKunden_Ansprechpartner", QStringLiteral("Ansprechpartner anzeigen"));
    cxCheckBoxKunden_Bankverbindungen = box("cxCheckBoxKunden_Bankverbindungen", QStringLiteral("Bankverbindungen anzeigen"));
    cxCheckBoxKunden_ErstellteVorgaenge = box("cxCheckBoxKunden_ErstellteVorgaenge", QStringLiteral("Erstellte Vorgänge anzeigen"));
    cxCheckBoxKunden_GekaufteProdukte = box("cxCheckBoxKunden_GekaufteProdukte", QStringLiteral("Gekaufte Produkte anzeigen"));
    cxCheckBoxKunden_Preise = box("cxCheckBoxKunden_Preise", QStringLiteral("Preise anzeigen"));
    cxCheckBoxKunden_Kontostatus = box("cxCheckBoxKunden_Kontostatus", QStringLiteral("Kundenkonto anzeigen"));
    ende();
    neueSeite("Lieferanten");
    cxCheckBoxLieferanten_Anschriften = box("cxCheckBoxLieferanten_Anschriften", QStringLiteral("Anschriften anzeigen"));
    cxCheckBoxLieferanten_Ansprechpartner = box("cxCheckBoxLieferanten_Ansprechpartner", QStringLiteral("Ansprechpartner anzeigen"));
    cxCheckBoxLieferanten_Bankverbindungen =
        box("cxCheckBoxLieferanten_Bankverbindungen", QStringLiteral("Bankverbindungen anzeigen"));
    cxCheckBoxLieferanten_ErstellteVorgaenge =
        box("cxCheckBoxLieferanten_ErstellteVorgaenge", QStringLiteral("Erstellte Vorgänge anzeigen"));
    cxCheckBoxLieferanten_GelieferteProdukte =
        box("cxCheckBoxLieferanten_GelieferteProdukte", QStringLiteral("Gelieferte Produkte anzeigen"));
    cxCheckBoxLieferanten_Preise = box("cxCheckBoxLieferanten_Preise", QStringLiteral("Preise anzeigen"));
    cxCheckBoxLieferanten_Kontostatus = box("cxCheckBoxLieferanten_Kontostatus", QStringLiteral("Lieferantenkonto anzeigen"));
    ende();
    // This page and the next have no boxes but hold their places: without them Produkte would be
    // page 2 instead of 4, and the computed index would miss it.
    neueSeite("Interessenten");
    ende();
    neueSeite("AllgemeineKontakte");
    ende();
    neueSeite("Produkte");
    cxCheckBoxProdukte_BilderAnzeigen = box("cxCheckBoxProdukte_BilderAnzeigen", QStringLiteral("Bilder anzeigen"));
    cxCheckBoxProdukte_Verkaufspreise = box("cxCheckBoxProdukte_Verkaufspreise", QStringLiteral("Verkaufspreise anzeigen"));
    cxCheckBoxProdukte_Einkaufspreise = box("cxCheckBoxProdukte_Einkaufspreise", QStringLiteral("Einkaufspreise anzeigen"));
    cxCheckBoxProdukte_GeliefertVon =
        box("cxCheckBoxProdukte_GeliefertVon", QStringLiteral("\"Geliefert von...\"-Daten anzeigen"));
    cxCheckBoxProdukte_GekauftVon = box("cxCheckBoxProdukte_GekauftVon", QStringLiteral("\"Gekauft von...\"-Daten anzeigen"));
    ende();

    const ferolt::ui::SaveCancelRow zeile = ferolt::ui::addSaveCancelRow(this, layout, ErgebnisAbbrechenDatenblattDruckParameter, QStringLiteral("Ok"));
    ActionAbbrechen = zeile.cancelAction;
    ActionUebernehmen = zeile.saveAction;

    // Covers the 19 boxes of all pages, not just the visible one. Confirming the dialog for a
    // customer therefore also saves the ticks of the supplier and product pages. A new box must be
    // added here to be remembered.
    cxPropertiesStoreDatenblattDruckParameter = std::make_unique<TDialogZustandSpeicher>(
        QStringLiteral("cxPropertiesStoreDatenblattDruckParameter"),
        QList<QAbstractButton *>{cxCheckBoxKunden_Anschriften, cxCheckBoxKunden_Ansprechpartner,
                                 cxCheckBoxKunden_Bankverbindungen, cxCheckBoxKunden_ErstellteVorgaenge,
                                 cxCheckBoxKunden_GekaufteProdukte, cxCheckBoxKunden_Preise, cxCheckBoxKunden_Kontostatus,
                                 cxCheckBoxLieferanten_Anschriften, cxCheckBoxLieferanten_Ansprechpartner,
                                 cxCheckBoxLieferanten_Bankverbindungen, cxCheckBoxLieferanten_ErstellteVorgaenge,
                                 cxCheckBoxLieferanten_GelieferteProdukte, cxCheckBoxLieferanten_Preise,
                                 cxCheckBoxLieferanten_Kontostatus, cxCheckBoxProdukte_BilderAnzeigen,
                                 cxCheckBoxProdukte_Verkaufspreise, cxCheckBoxProdukte_Einkaufspreise,
                                 cxCheckBoxProdukte_GeliefertVon, cxCheckBoxProdukte_GekauftVon});
    // Comes last because it needs all boxes and the store.
    Einrichten();
}

// Defined here because the unique_ptr needs the complete TDialogZustandSpeicher to delete it; the
// header's users need not know that class.
TFO_DatenblattDruckParameter01::~TFO_DatenblattDruckParameter01() = default;

// Sets ticks first and visibility afterwards. Hiding does not change a tick, so a box whose right
// is missing may stay ticked; Uebernehmen then reports it as off.
void TFO_DatenblattDruckParameter01::Einrichten()
{
    const int art = m_dm.pub_DatenArt;
    // The range test keeps the index valid; for a kind outside it, the first page stays current.
    if (art >= daKunden && art <= daProdukte)
        cxPageControlDatenblattArten->setCurrentIndex(art - daKunden);
    // The stored state takes precedence; the passed options count only when none was restored.
    if (cxPropertiesStoreDatenblattDruckParameter->Wiederherstellen(SpeichernameDatenblattDruckParameter) != 0) {
        // The options below set only the page of the current kind. Ticking everything first gives
        // the other pages a defined state, which is saved with the rest on confirmation.
        for (QCheckBox *b : findChildren<QCheckBox *>())
            b->setChecked(true);
        const TDatenblattOptionen &o = m_dm.pub_DatenblattOptionen;
        // Customers and suppliers share the Kontakte_ fields, so the kind decides which page's
        // boxes they fill.
        if (art == daKunden) {
            cxCheckBoxKunden_Anschriften->setChecked(o.Kontakte_AnschriftenAnzeigen);
            cxCheckBoxKunden_Ansprechpartner->setChecked(o.Kontakte_AnsprechpartnerAnzeigen);
            cxCheckBoxKunden_Bankverbindungen->setChecked(o.Kontakte_BankverbindungenAnzeigen);
            cxCheckBoxKunden_ErstellteVorgaenge->setChecked(o.Kontakte_ErstellteVorgaengeAnzeigen);
            cxCheckBoxKunden_GekaufteProdukte->setChecked(o.GekaufteProdukteDerKundenAnzeigen);
            cxCheckBoxKunden_Preise->setChecked(o.Kontakte_PreiseAnzeigen);
            cxCheckBoxKunden_Kontostatus->setChecked(o.Kontakte_KontaktKontenAnzeigen);
        } else if (art == daLieferanten) {
            cxCheckBoxLieferanten_Anschriften->setChecked(o.Kontakte_AnschriftenAnzeigen);
            cxCheckBoxLieferanten_Ansprechpartner->setChecked(o.Kontakte_AnsprechpartnerAnzeigen);
            cxCheckBoxLieferanten_Bankverbindungen->setChecked(o.Kontakte_BankverbindungenAnzeigen);
            cxCheckBoxLieferanten_ErstellteVorgaenge->setChecked(o.Kontakte_ErstellteVorgaengeAnzeigen);
            cxCheckBoxLieferanten_GelieferteProdukte->setChecked(o.GelieferteProdukteDerLieferantenAnzeigen);
            cxCheckBoxLieferanten_Preise->setChecked(o.Kontakte_PreiseAnzeigen);
            cxCheckBoxLieferanten_Kontostatus->setChecked(o.Kontakte_KontaktKontenAnzeigen);
        } else if (art == daProdukte) {
            cxCheckBoxProdukte_BilderAnzeigen->setChecked(o.Produkte_BilderAnzeigen);
            cxCheckBoxProdukte_Verkaufspreise->setChecked(o.Produkte_VerkaufsPreiseAnzeigen);
            cxCheckBoxProdukte_Einkaufspreise->setChecked(o.Produkte_EinkaufsPreiseAnzeigen);
            // The product page uses the same two fields as the contact pages, seen from the
            // product: "Geliefert von" takes the suppliers' field and "Gekauft von" the customers'
            // field.
            cxCheckBoxProdukte_GeliefertVon->setChecked(o.GelieferteProdukteDerLieferantenAnzeigen);
            cxCheckBoxProdukte_GekauftVon->setChecked(o.GekaufteProdukteDerKundenAnzeigen);
        }
    }
    // Hidden whatever the user's rights, so confirming for a supplier always sets
    // Kontakte_KontaktKontenAnzeigen to false, even if the stored state or the options had it on.
    cxCheckBoxLieferanten_Kontostatus->setVisible(false);
    cxCheckBoxLieferanten_Kontostatus->setEnabled(false);
    // A box for data the user may not see would print nothing: it is not offered.
    const bool preise = ferolt::reporting::DatenblattRechtErteilt("xProdukte_PreiseEinsehen");
    // One right governs all four price boxes, for sales and purchase prices alike.
    for (QCheckBox *b : {cxCheckBoxKunden_Preise, cxCheckBoxLieferanten_Preise, cxCheckBoxProdukte_Verkaufspreise,
                         cxCheckBoxProdukte_Einkaufspreise})
        b->setVisible(preise);
    // The customer account depends on a right of its own, separate from the prices.
    cxCheckBoxKunden_Kontostatus->setVisible(ferolt::reporting::DatenblattRechtErteilt("xKontaktkontostatus_ListeAnzeigen"));
}

// Writes only the fields of the current kind; the others keep the values the caller passed. For
// daKunden, for instance, Produkte_BilderAnzeigen stays as it was.
void TFO_DatenblattDruckParameter01::Uebernehmen()
{
    // The helper below asks isHidden, which reflects the box itself, since isVisible would also be
    // false whenever the dialog is not on screen. A ticked price box hidden for lack of the right
    // thus gives false.
    TDatenblattOptionen &o = m_dm.pub_DatenblattOptionen;
    // A hidden box gives off.
    const auto an = [this](const QCheckBox *b) { return !b->isHidden() && b->isChecked(); };
    switch (m_dm.pub_DatenArt) {
    case daKunden:
        o.Kontakte_AnschriftenAnzeigen = cxCheckBoxKunden_Anschriften->isChecked();
        o.Kontakte_AnsprechpartnerAnzeigen = cxCheckBoxKunden_Ansprechpartner->isChecked();
        o.Kontakte_BankverbindungenAnzeigen = cxCheckBoxKunden_Bankverbindungen->isChecked();
        o.Kontakte_ErstellteVorgaengeAnzeigen = cxCheckBoxKunden_ErstellteVorgaenge->isChecked();
        o.GekaufteProdukteDerKundenAnzeigen = cxCheckBoxKunden_GekaufteProdukte->isChecked();
        o.Kontakte_PreiseAnzeigen = an(cxCheckBoxKunden_Preise);
        o.Kontakte_KontaktKontenAnzeigen = an(cxCheckBoxKunden_Kontostatus);
        break;
    case daLieferanten:
        o.Kontakte_AnschriftenAnzeigen = cxCheckBoxLieferanten_Anschriften->isChecked();
        o.Kontakte_AnsprechpartnerAnzeigen = cxCheckBoxLieferanten_Ansprechpartner->isChecked();
        o.Kontakte_BankverbindungenAnzeigen = cxCheckBoxLieferanten_Bankverbindungen->isChecked();
        o.Kontakte_ErstellteVorgaengeAnzeigen = cxCheckBoxLieferanten_ErstellteVorgaenge->isChecked();
        o.GelieferteProdukteDerLieferantenAnzeigen = cxCheckBoxLieferanten_GelieferteProdukte->isChecked();
        o.Kontakte_PreiseAnzeigen = an(cxCheckBoxLieferanten_Preise);
        o.Kontakte_KontaktKontenAnzeigen = an(cxCheckBoxLieferanten_Kontostatus);
        break;
    case daProdukte:
        o.Produkte_BilderAnzeigen = cxCheckBoxProdukte_BilderAnzeigen->isChecked();
        o.Produkte_VerkaufsPreiseAnzeigen = an(cxCheckBoxProdukte_Verkaufspreise);
        o.GekaufteProdukteDerKundenAnzeigen = cxCheckBoxProdukte_GekauftVon->isChecked();
        o.Produkte_EinkaufsPreiseAnzeigen = an(cxCheckBoxProdukte_Einkaufspreise);
        o.GelieferteProdukteDerLieferantenAnzeigen = an(cxCheckBoxProdukte_GeliefertVon);
        break;
    // Kinds without boxes, such as those of the two empty pages, leave the options unchanged.
    default:
        break;
    }
}

void TFO_DatenblattDruckParameter01::done(int result)
{
    // Nothing is validated, since any combination of ticks is accepted, even none. Cancelling
    // skips both the options and the store.
    if (result == QDialog::Accepted) {
        Uebernehmen();
        cxPropertiesStoreDatenblattDruckParameter->Speichern(SpeichernameDatenblattDruckParameter);
    }
    // Closes the dialog with the result that exec() returns, so the options must be complete
    // before this call.
    FeroltForm::done(result);
}

std::uint8_t DatenblattDruckParameterAnzeigen(db::FbTransaction *, TDatenblattOptionen &Optionen, TDatenArt DatenArt)
{
    HourglassCursor sanduhr;
    // The window keeps a reference to this object, so it is declared first and outlives the
    // window.
    TFO_DatenblattDruckParameterDM dm;
    dm.pub_DatenblattOptionen = Optionen;
    dm.pub_DatenArt = DatenArt;
    TFO_DatenblattDruckParameter01 fenster(dm, QApplication::activeWindow());
    // Ends the hourglass before the dialog waits for input.
    sanduhr.ende();
    if (fenster.exec() != QDialog::Accepted)
        return 255;
    // The caller's options are touched only here, after a confirmation; on the 255 path they keep
    // their values.
    Optionen = dm.pub_DatenblattOptionen;
    return 0;
}
