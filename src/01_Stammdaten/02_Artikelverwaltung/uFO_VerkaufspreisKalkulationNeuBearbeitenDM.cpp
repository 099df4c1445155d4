/*
 * Calculates the selling price and gross profit of one sales price row from a formula and a list
 * of chosen components. The formula and the components are kept as text in the row's FORMULA and
 * PARTS fields; the components are also held in tables of offered and chosen entries, which are
 * rebuilt from PARTS when a stored calculation or a template is loaded. Component values are
 * looked up again on each load, since PARTS keeps references and not amounts. The two entry
 * functions first read the price row, then fill the offered components, and then load the template
 * or the stored parts, because each step uses the result of the one before. The status methods
 * turn exceptions into the code 254, so callers have to test the result.
 */
#include "uFO_VerkaufspreisKalkulationNeuBearbeitenDM.h"

#include "ProductQueries.h"
#include "uFO_PreisAuswahlAnzeigenDM.h"
#include "uFO_PreiskalkulationsLogAnzeigenDM.h"
#include "uFO_ProdukteAuswahlAnzeigenDM.h"
#include "uFO_VerkaufspreisKalkulationNeuBearbeiten01.h"
#include "uUN_Kalkulation.h"
#include "uUN_Preise.h"
#include "uUN_Preiskalkulation.h"
#include "uUN_ProduktVerwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"

namespace ferolt::products {

namespace {
const LookupRowKind Preiskalkulationen{QStringLiteral("BAS_PRODUCT_PRICE_CALCULATIONS"), QStringLiteral("BAS_PROD_PRICE_CALCS_PRIMARYKEY"),
                                       QStringLiteral("PreiskalkulationNeu"), QStringLiteral("PreiskalkulationBearbeiten"),
                                       QStringLiteral("Fehler beim Speichern des Produkts aufgetreten. [%s]"),
                                       ksdaKalkulationsvorlagenAktualisieren, false};

const CalculationPartsLayout Kalkulation{QStringLiteral("VerfuegbareBestandteile"), QStringLiteral("AusgewaehlteBestandteile"),
                                         QStringLiteral("REFERENCE_VALUE"), QStringLiteral("DISPLAY_VALUE"), QStringLiteral("VALUE"), 30};

const QString FORMULA = QStringLiteral("FORMULA");
const QString PARTS = QStringLiteral("PARTS");

// Both a missing set of lookup lists and a default list with the ID -1 end up as 0, so the price
// query gets 0 and not -1 as its list ID.
int standardEinkaufsliste()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const int liste = l ? l->ksdPreislisten.StandardPreisListeEinkauf().prlID : -1;
    return liste == -1 ? 0 : liste;
}

// Points into the current lookup lists, not to a copy, and is null while there are none. Callers
// have to test it before use.
const lookups::TKalkulationsvorlagen *vorlagen()
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    return l ? &l->ksdKalkulationsvorlagen : nullptr;
}
} // namespace

TFO_VerkaufspreisKalkulationNeuBearbeitenDM::TFO_VerkaufspreisKalkulationNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : CalculationEditorModule(Preiskalkulationen, Kalkulation, Transaktion),
      priv_Kalkulation(std::make_unique<TKalkulation>(true))
{
}

// Defined here and not in the header because the header only forward-declares TKalkulation, and
// the unique_ptr needs the complete type to delete it.
TFO_VerkaufspreisKalkulationNeuBearbeitenDM::~TFO_VerkaufspreisKalkulationNeuBearbeitenDM() = default;


// Without a matching price row, product and currency keep the values they had before, which are 0
// in a new module. The rate is worked out in either case.
void TFO_VerkaufspreisKalkulationNeuBearbeitenDM::PreiszeileLesen(std::int32_t PreisID)
{
    ZuVerwendenePreisID = PreisID;
    TempCursor c = detail::openCursor(transaction(), {QStringLiteral("select PRODUCTID, CURRENCY from BAS_PRODUCTS_PRICES where ID = :ID")},
                                      {{"ID", PreisID}});
    if (detail::hasRow(*c)) {
        ZuVerwendeneProduktID = c->field(QStringLiteral("PRODUCTID")).asInteger();
        ZuVerwendeneFremdWaehrungsID = c->field(QStringLiteral("CURRENCY")).asInteger();
    }
    // Currency IDs below 2 count as rate 1.0 and need no lookup: 0 and 1 give 1.0, while 2 asks
    // rateOf for its rate.
    ZuVerwendenderWechselKurs = ZuVerwendeneFremdWaehrungsID < 2 ? 1.0 : detail::rateOf(ZuVerwendeneFremdWaehrungsID);
}

// Fills both variants of one price, index 0 net and index 1 gross, with the same price ID as
// reference. Success depends on the net value alone: an empty net text returns false even if the
// gross text is filled.
bool TFO_VerkaufspreisKalkulationNeuBearbeitenDM::preisWerte(const TPreisZeile &zeile, std::array<ChosenPartValues, 2> &werte)
{
    for (int i = 0; i < 2; ++i) {
        werte[size_t(i)].reference = QString::number(zeile.PreisID);
        EKPreisAnzeigeErmitteln(transaction(), zeile, i == 0, werte[size_t(i)].display, werte[size_t(i)].value);
    }
    return !werte[0].value.isEmpty();
}

bool TFO_VerkaufspreisKalkulationNeuBearbeitenDM::werteErmitteln(int id, const QString &referenz, bool mitDialogen,
                                                                 std::array<ChosenPartValues, 2> &werte)
{
    // Cleared first because pub_AusgewaehlteBestandteileAuslesen ignores the result and appends
    // what is in the array; a component that can't be found must show empty values, not leftovers.
    werte = {};
    db::FbTransaction *t = transaction();
    TPreisZeile zeile;
    switch (id) {
    case 0:
    case 1:
        // A stored reference is final: if its price can't be read, the method reports failure and
        // neither the default list nor a dialog steps in.
        if (!referenz.isEmpty())
            return PreisZeileZuPreisIDHolen(t, detail::intOr(referenz, 0), zeile) == 0 && preisWerte(zeile, werte);
        // The default purchase list is used only for component 0 and only when the call returns
        // exactly 1. Any other result goes on to the dialog, or to false when dialogs are not
        // allowed.
        if (id == 0 && PreisZuPreislisteHolen(t, pptEinkaufspreise, ZuVerwendeneProduktID, standardEinkaufsliste(), zeile) == 1)
            return preisWerte(zeile, werte);
        if (!mitDialogen)
            return false;
        if (id == 0)
            return PreisAuswaehlen(t, pptEinkaufspreise, ZuVerwendeneProduktID, 0, zeile) > 0 && preisWerte(zeile, werte);
        {
            // Component 1 prices a different product: the user first picks that product, then one
            // of its purchase prices. Leaving the first dialog without a valid product ends the
            // search before the second one opens.
            std::int32_t basis = 0;
            if (ProduktAuswaehlen(t, basis, daPreisanfragen, 0, 0) != 1 || basis <= 0)
                return false;
            return PreisAuswaehlen(t, pptEinkaufspreise, basis, 0, zeile) > 0 && preisWerte(zeile, werte);
        }
    // Weights have no reference, since they are read from the product itself each time. Index 0 is
    // net and index 1 gross, as with prices.
    case 3: {
        TProduktGewichte g;
        if (ProduktGewichteHolen(t, ZuVerwendeneProduktID, g) != 0)
            return false;
        werte[0].display = QStringLiteral("Nettogewicht: ") + detail::localeNumber(g.Netto);
        werte[0].value = detail::localeNumber(g.Netto);
        werte[1].display = QStringLiteral("Bruttogewicht: ") + detail::localeNumber(g.Brutto);
        werte[1].value = detail::localeNumber(g.Brutto);
        return true;
    }
    case 4:
    case 5: {
        // The firm's places of unit prices, as in the recalculation.
        const bool gefunden = id == 4 ? GuenstigstenPreisErmitteln(t, ZuVerwendeneProduktID, pptEinkaufspreise,
                                                                   std::uint8_t(detail::unitPricePlaces()), true, zeile) == 0
                                      : DurchschnittlichenEinkaufspreisErmitteln(t, ZuVerwendeneProduktID, zeile, true) == 0;
        if (!gefunden)
            return false;
        for (int i = 0; i < 2; ++i) {
            // Only the cheapest price (4) belongs to a price row whose ID can be kept. The average
            // (5) stays without a reference and is worked out afresh on each load.
            if (id == 4)
                werte[size_t(i)].reference = QString::number(zeile.PreisID);
            EKPreisAnzeigeOhneProduktErmitteln(zeile, i == 0, werte[size_t(i)].display, werte[size_t(i)].value);
        }
        return true;
    }
    // Component IDs without a case here report failure and leave both variants empty.
    default:
        return false;
    }
}

// Passes the value search as a callback, with no reference and with dialogs allowed, so adding a
// component may ask the user for a price.
std::uint8_t TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_BestandteilHinzufuegen(int ID)
{
    try {
        return m_bestandteile->addComponent(ID, [this, ID](std::array<ChosenPartValues, 2> &werte) {
            return werteErmitteln(ID, QString(), true, werte);
        });
    } catch (const std::exception &) {
        return 254;
    }
}

std::uint8_t TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_AusgewaehlteBestandteileEintragen()
{
    try {
        m_bestandteile->writePartsToRow(row(), true);
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

// Rebuilds the chosen table from the PARTS text of the row. Blank text returns 0 before anything
// is cleared, so the tables then keep their present content.
std::uint8_t TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_AusgewaehlteBestandteileAuslesen()
{
    try {
        const QString parts = row().field(PARTS).asString();
        if (parts.trimmed().isEmpty())
            return 0;
        CalculationPartTables &t = *m_bestandteile;
        // Marks and chosen rows are cleared before the loop because each line appends a row and
        // sets its mark again; otherwise a second load would double the components.
        t.clearOfferedMarks();
        t.emptyChosen();
        for (const QString &z : partsLines(parts)) {
            const PartsLine line = parsePartsLine(z);
            std::array<ChosenPartValues, 2> werte;
            // A reference that no longer exists leaves the row without values.
            werteErmitteln(line.id, line.reference, false, werte);
            // The first letter of the name selects the variant, in either case: NPREIS takes index
            // 0 (net), BPREIS takes index 1 (gross). A name that does not begin with N counts as
            // gross.
            const bool netto = line.name.startsWith(QLatin1Char('N'), Qt::CaseInsensitive);
            t.appendChosenLine(line, werte[netto ? 0 : 1]);
            t.markOffered(line.id, true);
        }
        t.reopen();
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

// Copies price kind, formula and components of a template into the row, then reloads the tables
// from it. An ID below 1, missing lookup lists or an unknown template return 0 and change nothing,
// so 0 does not prove that a template was applied.
std::uint8_t TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_DatenDerKalkulationsvorlageUebernehmen(std::int32_t VorlagenID)
{
    try {
        const lookups::TKalkulationsvorlagen *v = vorlagen();
        if (VorlagenID < 1 || !v)
            return 0;
        const lookups::TKalkulationsvorlage vorlage = v->VorlageZuID(VorlagenID);
        // The list's answer counts only if it carries the requested ID; otherwise another record's
        // formula could end up in the row.
        if (vorlage.klkID != VorlagenID)
            return 0;
        db::FbQuery &q = row();
        if (!q.isEditing())
            q.edit();
        q.field(QStringLiteral("PRICEKIND")).setInteger(vorlage.klkPreisart);
        q.field(FORMULA).setString(vorlage.klkFormel);
        const QString bisher = q.field(PARTS).asString();
        if (bisher.trimmed().isEmpty()) {
            q.field(PARTS).setString(vorlage.klkBestandteile);
        } else {
            // The purchase prices chosen so far stay with the names the template uses too.
            const QStringList aktuelle = partsLines(bisher);
            QStringList neu;
            for (const QString &z : partsLines(vorlage.klkBestandteile)) {
                const PartsLine l = parsePartsLine(z);
                QString referenz = l.reference;
                // A reference in the template itself wins. Otherwise the first current line
                // containing the component's name, ignoring case, supplies it: if that line holds
                // reference 17, the new line gets 17 too. Without a match the reference stays
                // empty, and the value search treats the component as not yet picked.
                if (referenz.isEmpty()) {
                    for (const QString &a : aktuelle)
                        if (a.contains(l.name, Qt::CaseInsensitive)) {
                            referenz = parsePartsLine(a).reference;
                            break;
                        }
                }
                neu << partsLine(l.id, l.name, referenz);
            }
            q.field(PARTS).setString(neu.join(QStringLiteral("\r\n")).trimmed());
        }
        // The tables still show the old components at this point, so they are read back from the
        // row just written.
        return pub_AusgewaehlteBestandteileAuslesen();
    } catch (const std::exception &) {
        return 254;
    }
}

// Returns 0 on success, 254 for a component without a value or an exception, and otherwise the
// code of TKalkulation. The flag controls both the error messages during the calculation and the
// success message at the end.
int TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_KalkulationDurchfuehren(bool BestaetigungAnzeigen)
{
    try {
        TKalkulation &k = *priv_Kalkulation;
        k.setMeldungenBeiFehlernAnzeigen(BestaetigungAnzeigen);
        // The same TKalkulation object serves each run, so the parameters of the previous run have
        // to go before new ones are added.
        k.ParameterZuruecksetzen();
        db::FbQuery &q = row();
        const QString gespeichert = q.field(FORMULA).asString();
        if (!gespeichert.isEmpty()) {
            const QString normal = FormelNormalisieren(gespeichert);
            // The normalised formula is written back only if it differs and the row may be
            // changed. The calculation below uses the normalised text in either case, so a
            // write-protected row gives the same result.
            if (normal != gespeichert && !SchreibschutzAktiv) {
                if (!q.isEditing())
                    q.edit();
                q.field(FORMULA).setString(normal);
            }
        }
        const QString formel = FormelNormalisieren(gespeichert);
        k.setFormel(formel);
        for (const CalculationPartTables::Parameter &p : m_bestandteile->chosenParameters()) {
            // One blank value stops the run before anything is calculated, so an incomplete
            // component never enters the formula as zero.
            if (p.value.trimmed().isEmpty())
                return 254;
            k.ParameterHinzufuegen({p.label, detail::fromLocaleNumber(p.value)});
        }
        if (const int r = k.KalkulationDurchfuehren(); r != 0)
            return r;
        // With write protection the run ends here: the result stays in priv_Kalkulation, and the
        // stored price, profit and rate are left untouched.
        if (SchreibschutzAktiv)
            return 0;
        // The places are passed as a negative number, so two unit price places become -2. The
        // gross profit is derived from this rounded price and so matches the price that is stored.
        const double preis = documents::KaufmaennischRunden(-detail::unitPricePlaces(), k.Ergebnis());
        double rohertrag = 0.0;
        const bool mitRohertrag = RohertragAusFormelErmitteln(preis, formel, [this](const char *name) {
            return detail::fromLocaleNumber(m_bestandteile->valueOfName(QString::fromLatin1(name)));
        }, rohertrag);
        if (!q.isEditing())
            q.edit();
        q.field(QStringLiteral("CALCULATEDPRICE")).setDouble(preis);
        // If no gross profit can be derived from the formula, the field becomes null, which keeps
        // "unknown" apart from a real profit of 0.
        if (mitRohertrag)
            q.field(QStringLiteral("CALCULATEDPROFIT")).setDouble(rohertrag);
        else
            q.field(QStringLiteral("CALCULATEDPROFIT")).clear();
        q.field(QStringLiteral("EXCHANGERATE")).setDouble(ZuVerwendenderWechselKurs);
        if (BestaetigungAnzeigen)
            MeldungHinweis(QStringLiteral("Die Kalkulation wurde erfolgreich durchgeführt."));
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

// Empties the components and the formula in both the tables and the row. Template, price kind and
// the last calculated figures remain in the row. If the offered table is not open, it returns 255
// before changing anything.
std::uint8_t TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_KalkulationZuruecksetzen()
{
    try {
        CalculationPartTables &t = *m_bestandteile;
        if (!t.offered().isOpen())
            return 255;
        t.clearOfferedMarks();
        t.emptyChosen();
        db::FbQuery &q = row();
        if (!q.isEditing())
            q.edit();
        q.field(PARTS).clear();
        q.field(FORMULA).clear();
        t.reopen();
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

bool TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_IstAngabenVervollstaendigungNoetig(bool MeldungAnzeigen)
{
    const bool noetig = m_bestandteile->someValueMissing();
    if (noetig && MeldungAnzeigen)
        MeldungHinweis(QStringLiteral("Die Angaben zu den ausgewählten Bestandteilen sind unvollständig.\n\r\n\rKlicken Sie bitte bei den "
                                      "Bestandteilen ohne Werte auf das Lupe-Symbol um die Angaben zu vervollständigen."));
    return noetig;
}

std::uint8_t TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_AngabenZuBestandteilIDVervollstaendigen(int BestandteilID)
{
    try {
        // The cheapest and the average price are found without the user, so there is nothing to
        // pick and the request counts as done.
        if (BestandteilID == 4 || BestandteilID == 5)
            return 0;
        std::array<ChosenPartValues, 2> werte;
        // Component 0 takes the default list's single price first, else the pick.
        if (!werteErmitteln(BestandteilID, QString(), true, werte))
            return 255;
        m_bestandteile->updateComponent(BestandteilID, werte);
        m_bestandteile->reopen();
        return 0;
    } catch (const std::exception &) {
        return 254;
    }
}

// Tests the formula text, not the component tables. NPREIS * 2 gives true, NPREIS + BPREIS gives
// false, and an empty formula gives false as well.
bool TFO_VerkaufspreisKalkulationNeuBearbeitenDM::pub_SindBestandteileDerselbenPreisartAusgewaehltWorden()
{
    const QString f = row().field(FORMULA).asString();
    return !f.isEmpty() && !(f.contains(QStringLiteral("NPREIS"), Qt::CaseInsensitive) && f.contains(QStringLiteral("BPREIS"), Qt::CaseInsensitive));
}

QString TFO_VerkaufspreisKalkulationNeuBearbeitenDM::check()
{
    // The components live in the tables while editing, so they are written to the row before the
    // check; the saved PARTS text then matches what was calculated.
    pub_AusgewaehlteBestandteileEintragen();
    // The check runs the full calculation without messages, which also refreshes the stored price.
    // An empty formula, a component without a value or a failed calculation returns FORMULA; an
    // empty string means the check passed.
    if (row().field(FORMULA).asString().trimmed().isEmpty() || pub_KalkulationDurchfuehren(false) != 0) {
        SteuerElementZuordnung().AddFehler(QStringLiteral("SUP_CALCULATION_TEMPLATES.FORMULA"));
        return QStringLiteral("FORMULA");
    }
    return {};
}

std::int32_t VerkaufspreisKalkulationNeu(db::FbTransaction *Transaktion, std::int32_t PreisID)
{
    TFO_VerkaufspreisKalkulationNeuBearbeitenDM dm(Transaktion);
    // Has to come first, because the callback below copies the product ID found here into the new
    // row.
    dm.PreiszeileLesen(PreisID);
    return runLookupRowNew(
        dm,
        [&](db::FbQuery &q) {
            const lookups::TKalkulationsvorlagen *v = vorlagen();
            const std::int32_t standard = v ? v->StandardVerkaufspreiskalkulation().klkID : 0;
            // 0 stands for a calculation without a template, so a missing default template (ID
            // below 1) is stored as 0 and the takeover below is skipped.
            q.field(QStringLiteral("TEMPLATEID")).setInteger(standard < 1 ? 0 : standard);
            q.field(QStringLiteral("PRICEID")).setInteger(PreisID);
            q.field(QStringLiteral("PRODUCTID")).setInteger(dm.ZuVerwendeneProduktID);
            q.field(QStringLiteral("PRICEKIND")).setInteger(0);
            q.field(QStringLiteral("CALCULATEDPRICE")).setDouble(0);
            q.field(QStringLiteral("CALCULATEDPROFIT")).setDouble(0);
            q.field(QStringLiteral("EXCHANGERATE")).setDouble(1.0);
            // The new row is posted at once; cancelling takes it back with the savepoint.
            dm.post();
            // Posting may have ended the edit state, and the window goes on changing this row.
            if (!q.isEditing())
                q.edit();
            // The offered components must exist before a template is taken over, since loading its
            // parts marks the matching entries as used.
            VerfuegbareBestandteileFuellen(&dm.SQLMemTableVerfuegbareBestandteile(), false);
            if (const int vorlage = q.field(QStringLiteral("TEMPLATEID")).asInteger(); vorlage > 0)
                dm.pub_DatenDerKalkulationsvorlageUebernehmen(vorlage);
        },
        [&] { return std::make_unique<TFO_VerkaufspreisKalkulationNeuBearbeiten01>(dm); });
}

std::int32_t VerkaufspreisKalkulationBearbeiten(db::FbTransaction *Transaktion, std::int32_t KalkulationsID)
{
    TFO_VerkaufspreisKalkulationNeuBearbeitenDM dm(Transaktion);
    dm.pub_Bearbeitungsmodus = true;
    return runLookupRowEdit(
        dm, KalkulationsID,
        [&] {
            db::FbQuery &q = dm.row();
            dm.PreiszeileLesen(q.field(QStringLiteral("PRICEID")).asInteger());
            // Set after PreiszeileLesen because that call also sets the product; the product
            // stored in the calculation row takes precedence over the one in the price row.
            dm.ZuVerwendeneProduktID = q.field(QStringLiteral("PRODUCTID")).asInteger();
            VerfuegbareBestandteileFuellen(&dm.SQLMemTableVerfuegbareBestandteile(), false);
            const int vorlage = q.field(QStringLiteral("TEMPLATEID")).asInteger();
            // Taking over a template overwrites fields of the row, so a write-protected
            // calculation, like one without a template, loads its stored parts instead. Otherwise
            // the template's present formula replaces the stored one each time the editor opens.
            if (vorlage < 1 || dm.SchreibschutzAktiv)
                dm.pub_AusgewaehlteBestandteileAuslesen();
            else
                dm.pub_DatenDerKalkulationsvorlageUebernehmen(vorlage);
            return std::make_unique<TFO_VerkaufspreisKalkulationNeuBearbeiten01>(dm);
        },
        true);
}

void KalkulationsEditorenInstallieren()
{
    // These lambdas capture nothing and get the transaction with each call, so they can stay
    // installed without keeping an object alive.
    verkaufspreisKalkulationEditor().Neu = [](db::FbTransaction *t, std::int32_t id) { return VerkaufspreisKalkulationNeu(t, id); };
    verkaufspreisKalkulationEditor().Bearbeiten = [](db::FbTransaction *t, std::int32_t id) {
        return VerkaufspreisKalkulationBearbeiten(t, id);
    };
    kalkulationsLogFenster() = [](db::FbTransaction *t, const TKalkulationsLogeintraege &e) { PreiskalkulationsLogAnzeigen(t, e); };
}

} // namespace ferolt::products
