/*
 * Creates and edits calculation templates: prepares the template's row, kind and components, opens
 * the editing window and validates the input. Both entry functions check the user's right first,
 * then build the module and set pub_KalkulationsTyp before BestandteileVorbereiten, because the
 * kind decides whether components are offered. For an existing template the PARTS text of the row
 * is then turned back into chosen components. check() goes the other way and writes the chosen
 * components to the row before it tests name and formula. Exceptions inside the component methods
 * come back as code 254.
 */
#include "uFO_KalkulationsvorlagenNeuBearbeitenDM.h"

#include "CalculationParts.h"
#include "uFO_KalkulationsvorlagenNeuBearbeiten01.h"
#include "uFO_PreisAuswahlAnzeigenDM.h"
#include "uFO_ProdukteAuswahlAnzeigenDM.h"
#include "uUN_Kalkulation.h"
#include "uUN_Preiskalkulation.h"
#include "uUN_Preise.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

namespace ferolt::products {

namespace {
const LookupRowKind Kalkulationsvorlagen{QStringLiteral("SUP_CALCULATION_TEMPLATES"), QStringLiteral("SUP_CALC_TEMPLATES_PRIMARYKEY"),
                                         QStringLiteral("KalkulationsvorlageNeu"), QStringLiteral("KalkulationsvorlageBearbeiten"),
                                         // Spelled right (the old text read "der Kalkulationsvorlages aufgetreten").
                                         QStringLiteral("Fehler beim Speichern der Kalkulationsvorlage aufgetreten. [%s]"),
                                         ksdaKalkulationsvorlagenAktualisieren};

const CalculationPartsLayout Verwaltung{QStringLiteral("VerfuegbareBestandteile_Verwaltung"),
                                        QStringLiteral("AusgewaehlteBestandteile_Verwaltung"), QStringLiteral("VALUE"),
                                        QStringLiteral("xVALUE"), QString(), 30};

// The base product's purchase price as a template shows it: no conversion, no foreign amount.
ChosenPartValues basisPreisWerte(const TPreisZeile &zeile, bool netto)
{
    // Only the copy's currency is changed, so the caller's price row stays as it was read. The
    // reference is the price's ID, from which the display text can be built again when the
    // template is next opened.
    TPreisZeile ohneWaehrung = zeile;
    ohneWaehrung.Waehrung = 1;
    ChosenPartValues v;
    v.reference = QString::number(zeile.PreisID);
    QString wert;
    EKPreisAnzeigeErmitteln(nullptr, ohneWaehrung, netto, v.display, wert);
    // The product stays named; its purchase price only for whom may see prices.
    if (!ProduktpreiseEinsehen()) {
        // The last ": " is taken as the border before the amount, so a colon inside the product
        // name is kept. In "Rohr: lang: 12,50" it sits at index 10, left(12) gives "Rohr: lang: "
        // and the result is "Rohr: lang: ---". Without a border the whole text is replaced by the
        // dashes, so no price can slip through.
        const qsizetype bis = v.display.lastIndexOf(QLatin1String(": "));
        v.display = (bis >= 0 ? v.display.left(bis + 2) : QString()) + QStringLiteral("---");
    }
    return v;
}
} // namespace

TFO_KalkulationsvorlagenNeuBearbeitenDM::TFO_KalkulationsvorlagenNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : CalculationEditorModule(Kalkulationsvorlagen, Verwaltung, Transaktion)
{
}

TFO_KalkulationsvorlagenNeuBearbeitenDM::~TFO_KalkulationsvorlagenNeuBearbeitenDM() = default;


void TFO_KalkulationsvorlagenNeuBearbeitenDM::BestandteileVorbereiten()
{
    // Needs pub_KalkulationsTyp to be set already. For the other kinds the table is merely opened
    // if it is still closed, so that later users of it meet an open table.
    if (pub_KalkulationsTyp == klktVerkaufspreiskalkulation)
        VerfuegbareBestandteileFuellen(&m_bestandteile->offered(), true);
    else if (!m_bestandteile->offered().isOpen())
        m_bestandteile->offered().open();
}

std::uint8_t TFO_KalkulationsvorlagenNeuBearbeitenDM::pub_BestandteilHinzufuegen(int ID)
{
    try {
        // The callback supplies the values of the component: entry 0 is net, entry 1 gross.
        // Components other than ID 1 need no dialog and leave both entries untouched; returning
        // false gives up the addition.
        return m_bestandteile->addComponent(ID, [ID](std::array<ChosenPartValues, 2> &werte) {
            if (ID != 1)
                return true;
            // The base product is chosen by its purchase prices, which the pick would show.
            if (!ProduktpreiseEinsehen()) {
                MeldungFehlendeRechte();
                return false;
            }
            // The pick dialogs use their own transactions.
            std::int32_t produkt = 0;
            if (ProduktAuswaehlen(nullptr, produkt, daPreisanfragen, 0, 0) != 1 || produkt <= 0)
                return false;
            TPreisZeile zeile;
            // The list ID 0 is below 1, so PreisAuswaehlen starts with the price list it finds for
            // purchase prices. Its result 0 means that no price was taken.
            if (PreisAuswaehlen(nullptr, pptEinkaufspreise, produkt, 0, zeile) <= 0)
                return false;
            werte = {basisPreisWerte(zeile, true), basisPreisWerte(zeile, false)};
            return true;
        });
    } catch (const std::exception &) {
        return 254;
    }
}

std::uint8_t TFO_KalkulationsvorlagenNeuBearbeitenDM::pub_AusgewaehlteBestandteileEintragen()
{
    try {
        m_bestandteile->writePartsToRow(row(), pub_KalkulationsTyp == klktVerkaufspreiskalkulation);
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

std::uint8_t TFO_KalkulationsvorlagenNeuBearbeitenDM::pub_AusgewaehlteBestandteileAuslesen()
{
    try {
        const QString parts = row().field(QStringLiteral("PARTS")).asString();
        // A row without parts returns before emptyChosen, so the chosen table stays as it is.
        // Otherwise the table is emptied first, and reading twice does not append the components
        // twice.
        if (parts.trimmed().isEmpty())
            return 0;
        CalculationPartTables &t = *m_bestandteile;
        t.emptyChosen();
        for (const QString &z : partsLines(parts)) {
            const PartsLine line = parsePartsLine(z);
            ChosenPartValues werte;
            TPreisZeile zeile;
            // A reference that no longer exists leaves the row without values.
            if (line.id == 1 && !line.reference.isEmpty()
                && PreisZeileZuPreisIDHolen(nullptr, line.reference.toInt(), zeile) == 0) {
                // The first letter of the stored name tells the variant: "N" or "n" gives the net
                // text, any other letter the gross text.
                const bool netto = line.name.startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
                werte = basisPreisWerte(zeile, netto);
                werte.reference = line.reference;
            }
            t.appendChosenLine(line, werte);
            t.markOffered(line.id, true);
        }
        t.reopen();
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

int TFO_KalkulationsvorlagenNeuBearbeitenDM::pub_FormelplausibilitaetPruefen(bool BestaetigungAnzeigen)
{
    TKalkulation k(true);
    // Without confirmation the check runs silently (the input check reports the field).
    k.setMeldungenBeiFehlernAnzeigen(BestaetigungAnzeigen);
    k.setFormel(FormelNormalisieren(row().field(QStringLiteral("FORMULA")).asString()));
    // Each chosen component enters under its label with the value 1, so the test shows whether the
    // formula can be calculated, not what it yields. With the labels A and B, the formula A + B is
    // calculated as 1 + 1; the caller gets the evaluator's code 0 for success, not the sum.
    for (const CalculationPartTables::Parameter &p : m_bestandteile->chosenParameters())
        k.ParameterHinzufuegen({p.label, 1});
    int r = 0;
    if (m_bestandteile->chosenCount() == 0 && pub_KalkulationsTyp != klktVerkaufspreiskalkulation) {
        // No components can be chosen for this kind: the numbers alone are checked.
        k.ParameterHinzufuegen({QStringLiteral("\x01"), 1});
    }
    r = k.KalkulationDurchfuehren();
    if (r == 0 && BestaetigungAnzeigen)
        MeldungHinweis(QStringLiteral("Die Plausibilitätsprüfung der Formel war erfolgreich."));
    return r;
}

QString TFO_KalkulationsvorlagenNeuBearbeitenDM::check()
{
    db::FbQuery &q = row();
    // The chosen components live in tables of their own until this call copies them into the row.
    pub_AusgewaehlteBestandteileEintragen();
    QString fehler;
    const QString name = q.field(QStringLiteral("LABEL_L01")).asString().trimmed();
    // Both fields are tested, so each failing one is registered, but a single name is returned: if
    // both fail, FORMULA replaces LABEL_L01. An empty name skips the uniqueness query, and an
    // empty formula further down skips the evaluation.
    if (name.isEmpty()
        || !IstKalkulationsvorlageEindeutig(transaction(), rowId(), name, 1, q.field(QStringLiteral("CALCTYPE")).asInteger())) {
        SteuerElementZuordnung().AddFehler(QStringLiteral("SUP_CALCULATION_TEMPLATES.LABEL_L01"));
        fehler = QStringLiteral("LABEL_L01");
    }
    if (q.field(QStringLiteral("FORMULA")).asString().trimmed().isEmpty() || pub_FormelplausibilitaetPruefen(false) != 0) {
        SteuerElementZuordnung().AddFehler(QStringLiteral("SUP_CALCULATION_TEMPLATES.FORMULA"));
        fehler = QStringLiteral("FORMULA");
    }
    return fehler;
}

std::int32_t KalkulationsvorlageNeu(db::FbTransaction *Transaktion, TKalkulationsTyp KalkulationsTyp)
{
    if (!lookupEditRight(QStringLiteral("xKleintammdaten_Neu"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_KalkulationsvorlagenNeuBearbeitenDM dm(Transaktion);
    dm.pub_KalkulationsTyp = KalkulationsTyp;
    return runLookupRowNew(
        dm,
        [&](db::FbQuery &q) {
            q.field(QStringLiteral("PRICEKIND")).setInteger(1);
            // The kind is kept twice and must agree: check() reads CALCTYPE from the row for the
            // uniqueness test, while the component methods go by pub_KalkulationsTyp.
            q.field(QStringLiteral("CALCTYPE")).setInteger(KalkulationsTyp);
            q.field(QStringLiteral("DEFAULT_CALCULATION")).setInteger(0);
            dm.BestandteileVorbereiten();
        },
        [&] { return std::make_unique<TFO_KalkulationsvorlagenNeuBearbeiten01>(dm); });
}

std::int32_t KalkulationsvorlageBearbeiten(db::FbTransaction *Transaktion, std::int32_t VorlagenID)
{
    if (!lookupEditRight(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
        MeldungFehlendeRechte();
        return -1;
    }
    TFO_KalkulationsvorlagenNeuBearbeitenDM dm(Transaktion);
    return runLookupRowEdit(
        dm, VorlagenID,
        [&] {
            // The order matters: the stored kind decides what is offered, and the offered
            // components must be in place before reading PARTS marks the chosen ones among them.
            // The window comes last and finds the module complete.
            dm.pub_KalkulationsTyp = IntZuKalkulationsTyp(dm.row().field(QStringLiteral("CALCTYPE")).asInteger());
            dm.BestandteileVorbereiten();
            dm.pub_AusgewaehlteBestandteileAuslesen();
            return std::make_unique<TFO_KalkulationsvorlagenNeuBearbeiten01>(dm);
        },
        true);
}

} // namespace ferolt::products
