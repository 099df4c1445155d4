// The contact editor's own prices: the placeholder row, the starting tier of the next row, the
// product list of the price page, the net/gross pair, the contact's discount carried into its
// rows, the rows after an assignment changed, and the check of the sales-price calculations
// that use a changed purchase price.

#include "uFO_KontakteNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "platform/db/FbQuery.h"

#include <cmath>

namespace ferolt::contacts {

namespace {

// Marks a tax rate that is not given. It is compared through gleich and counted as 0 percent, and
// must never enter a price calculation itself.
constexpr double KeinWert = -1111.1111;

// Values closer than 0.0005 count as equal: 19 and 19.0004 are the same, 19 and 19.001 are not.
// Used for prices, tax rates and discounts alike.
bool gleich(double a, double b) { return std::fabs(a - b) < 0.0005; }

// A value of a price field as a number; empty counts as 0.
double zahl(const QVariant &v) { return v.isNull() ? 0.0 : v.toDouble(); }

// Falls back to currency 1 when there are no settings or their id is below 1, so a price row never
// gets an invalid id from here.
int basisWaehrung()
{
    const TGrundEinstellungen *g = AktiveGrundEinstellungen();
    const int id = g ? g->WaehrungsID : 1;
    return id < 1 ? 1 : id;
}

// Empty for a product below 1, such as the 0 of the placeholder row, and when the service is not
// set.
std::optional<TKontaktZuordnungsDaten> zuordnung(db::FbTransaction *t, int produkt, int kontakt, TKontaktTyp typ)
{
    const auto &hole = kontaktEditorDienste().ZuordnungHolen;
    if (produkt < 1 || !hole)
        return std::nullopt;
    return hole(t, produkt, kontakt, typ);
}

// The assignment only when one exists: fetching a missing one would open the window for a new one.
std::optional<TKontaktZuordnungsDaten> vorhandeneZuordnung(db::FbTransaction *t, int produkt, int kontakt, TKontaktTyp typ)
{
    const auto &vorhanden = kontaktEditorDienste().IstZuordnungVorhanden;
    if (produkt < 1 || !vorhanden || !vorhanden(t, produkt, kontakt))
        return std::nullopt;
    return zuordnung(t, produkt, kontakt, typ);
}

// Without the service or a real product the rate is 0, which makes gross equal to net.
double verkaufsSatz(db::FbTransaction *t, int produkt, int kontakt)
{
    const auto &satz = kontaktEditorDienste().MehrwertSteuerSatz;
    return satz && produkt > 0 ? satz(t, pptVerkaufspreise, produkt, kontakt) : 0.0;
}

// A missing assignment and a missing rate both count as 0 percent.
double satzDerZuordnung(const std::optional<TKontaktZuordnungsDaten> &z)
{
    return z && !gleich(z->MehrwertSteuerSatz, KeinWert) ? z->MehrwertSteuerSatz : 0.0;
}

// Posts a row in edit and puts it back into edit mode.
void postenUndWeiter(db::DataSet &d, const QString &meldung)
{
    if (!d.isOpen() || !d.isEditing())
        return;
    if (DatensatzPostenMitWiederholung(&d, meldung, true) == 0 && !d.isEmpty())
        d.edit();
}

} // namespace

// Closed first, so that an open query runs again with the new contact and price list.
void TFO_KontakteNeuBearbeitenDM::PreiseOeffnen(std::int32_t PreislistenID)
{
    db::FbQuery &p = *IBOQueryBAS_PRODUCTS_PRICES;
    p.close();
    p.param(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    p.param(QStringLiteral("PRICELISTID")).setInteger(PreislistenID);
    p.open();
}

void TFO_KontakteNeuBearbeitenDM::PreisWaehrungVorbelegen()
{
    IBOQueryBAS_PRODUCTS_PRICES->field(QStringLiteral("CURRENCY")).setInteger(basisWaehrung());
}

// Keeps the current row's values as the old ones for preisFeldGeaendert, so it has to run whenever
// another row becomes current. Otherwise a change would be compared with the values of a different
// row. A row just being appended is read even if the query still counts as empty.
void TFO_KontakteNeuBearbeitenDM::preisWerteMerken()
{
    db::FbQuery &p = *IBOQueryBAS_PRODUCTS_PRICES;
    m_preisWerte.clear();
    if (!p.isOpen() || (p.isEmpty() && !p.isEditing()))
        return;
    for (const char *f : {"PRODUCTID", "PRICE_GROSS", "PRICE_NET", "DISCOUNT"})
        m_preisWerte.insert(QLatin1String(f), p.field(QLatin1String(f)).value());
}

// Appends and posts a row with product, quantity and prices at 0, to be completed by the user. The
// contact's discount is entered only if it is above 0; otherwise the field is not set.
std::uint8_t TFO_KontakteNeuBearbeitenDM::pub_StandardPreisZeileEinfuegen(std::int32_t ZuPreisliste, TProduktPreistyp Preistyp)
{
    db::FbQuery &p = *IBOQueryBAS_PRODUCTS_PRICES;
    if (!p.isOpen())
        PreiseOeffnen(ZuPreisliste);
    // While this is set, preisFeldGeaendert only remembers values. Without it, setting PRODUCTID
    // below would look for a quantity and an assignment for product 0.
    priv_NeuePreiszeileWirdAngefuegt = true;
    // Resets the flag even if an exception ends the method early.
    struct Ende
    {
        bool &flag;
        ~Ende() { flag = false; }
    } ende{priv_NeuePreiszeileWirdAngefuegt};
    p.append();
    companycontext::stampAudit(p, true);
    p.field(QStringLiteral("PRICETYPE")).setInteger(int(Preistyp));
    p.field(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    p.field(QStringLiteral("PRICELISTID")).setInteger(ZuPreisliste);
    PreisWaehrungVorbelegen();
    p.field(QStringLiteral("QUANTITY")).setDouble(0);
    const double rabatt = IBOQueryKontakte->field(QStringLiteral("DISCOUNT")).asDouble();
    if (rabatt > 0)
        p.field(QStringLiteral("DISCOUNT")).setDouble(rabatt);
    p.field(QStringLiteral("PRICE_GROSS")).setDouble(0);
    p.field(QStringLiteral("PRICE_NET")).setDouble(0);
    p.field(QStringLiteral("PRODUCTID")).setInteger(0);
    p.field(QStringLiteral("IMPORTED")).setInteger(0);
    DatensatzPostenMitWiederholung(&p, kontaktmeldungen::Preise, true);
    return 0;
}

// Adds one step to the highest quantity stored for this product, contact and price list. With a
// step of 50 and a highest quantity of 100 the result is 150; without any row a supplier starts at
// 50 and a customer at 0. The step comes from the assignment, for customers otherwise from the
// product, and is 1 if neither gives a positive one.
double TFO_KontakteNeuBearbeitenDM::pub_ErmittleNaechsteMenge(std::int32_t ZuProduktID, std::int32_t ZuPreislistenID)
{
    db::FbTransaction *t = ZuVerwendendeTransaktion;
    const int kontakt = KontaktID();
    const bool lieferant = (ZuVerwendenderKontaktTyp == ktLieferanten);
    double schritt = 1;
    // For a supplier a missing assignment may be created here; for a customer only an existing one
    // is used, since its sales prices do without.
    const std::optional<TKontaktZuordnungsDaten> z = lieferant ? zuordnung(t, ZuProduktID, kontakt, ZuVerwendenderKontaktTyp)
                                                               : vorhandeneZuordnung(t, ZuProduktID, kontakt, ZuVerwendenderKontaktTyp);
    if (lieferant) {
        if (ZuProduktID >= 1) {
            if (z) {
                if (z->Mengenstaffelung > 0)
                    schritt = z->Mengenstaffelung;
            } else if (IBOQueryBAS_PRODUCTS_PRICES->isEditing()) {
                // A supplier's price needs the supplier's assignment of the product.
                IBOQueryBAS_PRODUCTS_PRICES->field(QStringLiteral("PRODUCTID")).setInteger(0);
            }
        }
    } else if (z && z->Mengenstaffelung > 0) {
        schritt = z->Mengenstaffelung;
    } else {
        const QString staffel = FeldwertLesen(t, QStringLiteral("QUANTITY_SCALE"), QStringLiteral("BAS_PRODUCTS"),
                                              QStringLiteral("(ID = %1)").arg(ZuProduktID));
        // An empty, unreadable or non-positive scale counts as 1, so the quantity always grows
        // from tier to tier.
        bool ok = false;
        const double s = staffel.toDouble(&ok);
        schritt = ok && s > 0 ? s : 1;
    }
    const QString hoechste = FeldwertLesen(
        t, QStringLiteral("max(QUANTITY)"), QStringLiteral("BAS_PRODUCTS_PRICES"),
        QStringLiteral("(PRODUCTID = %1) and (CONTACTID = %2) and (PRICELISTID = %3) and (ID > 0)").arg(ZuProduktID).arg(kontakt).arg(ZuPreislistenID));
    // No stored row yet: max returns null, which arrives here as empty text.
    if (hoechste.isEmpty())
        return lieferant ? schritt : 0;
    bool ok = false;
    const double wert = hoechste.toDouble(&ok);
    return ok ? wert + schritt : (lieferant ? schritt : 0);
}

// The text of the query depends on the contact type: suppliers see only purchase products they
// have conditions for, customers all sales products. ID 0 is in both lists, so that the
// placeholder row finds its product. An open query is kept, so it must be closed before a new
// assignment can show up.
void TFO_KontakteNeuBearbeitenDM::pub_ProduktDatenmengeFuerPreiseOeffnen()
{
    db::FbQuery &p = *IBOQueryProdukte;
    if (p.isOpen())
        return;
    p.sql().clear();
    if ((ZuVerwendenderKontaktTyp == ktLieferanten)) {
        p.sql() << QStringLiteral(
            "select * from BAS_PRODUCTS where ((ID = 0) or ((ID > -1) and (IS_PURCHASEPRODUCT = -1) and (ID in (select PRODUCTID "
            "from BAS_PRODUCT_PURCHASE_CONDITIONS where CONTACTID = :CONTACTID)))) order by BRIEF_DESCRIPTION_L01");
        p.param(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    } else {
        p.sql() << QStringLiteral("select * from BAS_PRODUCTS where ((ID = 0) or ((ID > -1) and (IS_SALEPRODUCT = -1))) "
                                  "order by BRIEF_DESCRIPTION_L01");
    }
    p.open();
}

// Brings the contact's stored prices of one product in line with its changed assignment: gross is
// worked out again from net, and the currency is replaced. Returns 254 if there are no such
// prices.
std::uint8_t TFO_KontakteNeuBearbeitenDM::pub_KontaktspezifischePreiseAktualisieren(const TKontaktZuordnungsDaten &z)
{
    db::FbQuery &preise = *IBOQueryBAS_PRODUCTS_PRICES;
    // The rows are changed through a second query below, so a pending edit is posted first and the
    // page's query is closed. It stays closed; the caller has to open it again with PreiseOeffnen.
    if (preise.isOpen() && preise.isEditing())
        DatensatzPostenMitWiederholung(&preise, kontaktmeldungen::Preise, true);
    preise.close();
    db::FbTransaction *t = ZuVerwendendeTransaktion;
    TempQuery q = TFO_HauptdatenModulDM::instance()->HoleFreieTEMPQuery(t);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES")
             << QStringLiteral("where (ID > 0) and (PRODUCTID = :PRODUCTID) and (CONTACTID = :CONTACTID)");
    q->param(QStringLiteral("PRODUCTID")).setInteger(z.ProduktID);
    q->param(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    q->setLive(true);
    q->setReadOnly(false);
    q->open();
    if (q->isEmpty())
        return 254;
    pub_IDsDerGeaendertenEKPreise.clear();
    const double einkaufsSatz = gleich(z.MehrwertSteuerSatz, KeinWert) ? 0.0 : z.MehrwertSteuerSatz;
    for (q->first(); !q->eof(); q->next()) {
        const bool einkauf = q->field(QStringLiteral("PRICETYPE")).asInteger() == pptEinkaufspreise;
        bool geaendert = false;
        // Net is the leading value: 100 at 19 percent gives 100 * 1.19 = 119 gross. A row without
        // a net price keeps its gross price.
        const double netto = q->field(QStringLiteral("PRICE_NET")).asDouble();
        if (!gleich(netto, 0)) {
            // Sales rows keep the product's own code in the firm's country.
            const double satz = einkauf ? einkaufsSatz : verkaufsSatz(t, z.ProduktID, KontaktID());
            q->edit();
            q->field(QStringLiteral("PRICE_GROSS")).setDouble(netto * ((satz + 100) / 100));
            geaendert = true;
        }
        // An assignment without a currency leaves the rows' currencies alone. The row may already
        // be in edit from the price above, hence the check before edit.
        if (z.Waehrung > 0 && q->field(QStringLiteral("CURRENCY")).asInteger() != z.Waehrung) {
            if (!q->isEditing())
                q->edit();
            q->field(QStringLiteral("CURRENCY")).setInteger(z.Waehrung);
            geaendert = true;
            // Only purchase rows with a new currency are collected; a new gross price alone does
            // not call for a check of the calculations.
            if (einkauf)
                pub_IDsDerGeaendertenEKPreise << q->field(QStringLiteral("ID")).asInteger();
        }
        if (geaendert) {
            companycontext::stampAudit(*q, false);
            DatensatzPostenMitWiederholung(q.get(), kontaktmeldungen::Produktpreise, true);
        }
    }
    // Asked once for all collected rows, after they have been posted. The flag is set only on
    // result 0 and spares preisFeldGeaendert a second check of the same change.
    const auto &pruefen = kontaktEditorDienste().KalkulationenPruefen;
    if (!pub_IDsDerGeaendertenEKPreise.isEmpty() && pruefen
        && pruefen(t, pub_IDsDerGeaendertenEKPreise, ekpaetWaehrungAenderung) == 0)
        priv_EKPreisVerwendungInKalkulationenGeprueft = true;
    return 0;
}

// Run before a check of the calculations, which receives only the transaction and row ids and so
// depends on posted values. Both rows return to edit mode afterwards, so the user can go on
// typing.
std::uint8_t TFO_KontakteNeuBearbeitenDM::pub_KalkulationsRelevanteQueriesSpeichern()
{
    postenUndWeiter(*IBOQueryKontakte, kontaktmeldungen::Kontaktdaten);
    postenUndWeiter(*IBOQueryBAS_PRODUCTS_PRICES, kontaktmeldungen::Preise);
    return 0;
}

// Changes only rows that still carry the old discount, so prices with a discount of their own keep
// it. From 5 to 8, a row with 5 gets 8 while rows with 3 or none stay as they are. Returns 254 if
// the contact has no prices. The page's price query is left closed.
std::uint8_t TFO_KontakteNeuBearbeitenDM::RabattInPreiszeilenUebernehmen(double Neu, double Alt)
{
    db::FbQuery &preise = *IBOQueryBAS_PRODUCTS_PRICES;
    if (preise.isOpen() && preise.isEditing())
        DatensatzPostenMitWiederholung(&preise, kontaktmeldungen::Verkaufspreise, true);
    preise.close();
    TempQuery q = TFO_HauptdatenModulDM::instance()->HoleFreieTEMPQuery(ZuVerwendendeTransaktion);
    q->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_PRODUCTS_PRICES")
             << QStringLiteral("where (ID > 0) and (CONTACTID = :CONTACTID)");
    q->param(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    q->setLive(true);
    q->setReadOnly(false);
    q->open();
    if (q->isEmpty())
        return 254;
    for (q->first(); !q->eof(); q->next()) {
        db::Field &rabatt = q->field(QStringLiteral("DISCOUNT"));
        // With an old discount of 0, empty and 0 mean the same, so both kinds of row take the new
        // one.
        const bool betroffen = (!rabatt.isNull() && gleich(rabatt.asDouble(), Alt))
                               || (Alt <= 0 && (rabatt.isNull() || gleich(rabatt.asDouble(), 0)));
        if (!betroffen)
            continue;
        q->edit();
        // No discount is stored as empty. The test above counts such rows as having none, so a
        // later discount reaches them again.
        if (Neu <= 0)
            q->field(QStringLiteral("DISCOUNT")).clear();
        else
            q->field(QStringLiteral("DISCOUNT")).setDouble(Neu);
        companycontext::stampAudit(*q, false);
        DatensatzPostenMitWiederholung(q.get(), kontaktmeldungen::Produktpreise, true);
    }
    return 0;
}

// Compares the contact's discount with the remembered one and passes a real change on to the price
// rows. Other fields, and changes made while the contact is loading, are ignored.
void TFO_KontakteNeuBearbeitenDM::kontaktFeldGeaendert(const QString &Feld)
{
    if (Feld.compare(QLatin1String("DISCOUNT"), Qt::CaseInsensitive) != 0 || m_kontaktLaedt)
        return;
    db::Field &f = IBOQueryKontakte->field(QStringLiteral("DISCOUNT"));
    const double alt = zahl(m_rabatt);
    if (f.isNull()) {
        // Writing the 0 can report a change of the same field; the flag makes that nested call
        // return at once.
        m_kontaktLaedt = true;
        f.setDouble(0);
        m_kontaktLaedt = false;
    }
    const double neu = f.asDouble();
    if (gleich(neu, alt))
        return;
    // Remembered before the rows are updated, as this is the old value for the next change.
    m_rabatt = neu;
    // For a contact that is still being inserted only the remembered value changes.
    if (IBOQueryKontakte->state() != db::DataSetState::Insert)
        RabattInPreiszeilenUebernehmen(neu, alt);
}

// Customers get the sales rate of the product, suppliers the rate of their assignment, which is
// requested if it does not exist yet.
double TFO_KontakteNeuBearbeitenDM::mehrwertSteuerSatzDerZeile()
{
    db::FbTransaction *t = ZuVerwendendeTransaktion;
    const int produkt = IBOQueryBAS_PRODUCTS_PRICES->field(QStringLiteral("PRODUCTID")).asInteger();
    if (ZuVerwendenderKontaktTyp == ktKunden)
        return verkaufsSatz(t, produkt, KontaktID());
    return satzDerZuordnung(zuordnung(t, produkt, KontaktID(), ZuVerwendenderKontaktTyp));
}

// Has the calculations that use the current row's purchase price checked. Sales prices, unchanged
// values and the placeholder row need no check.
void TFO_KontakteNeuBearbeitenDM::EKPreisAenderungPruefen(const QVariant &Alt, const QVariant &Neu)
{
    db::FbQuery &p = *IBOQueryBAS_PRODUCTS_PRICES;
    const auto &pruefen = kontaktEditorDienste().KalkulationenPruefen;
    // Without the calculations there is nothing a purchase price feeds.
    if (!pruefen || priv_NeuePreiszeileWirdAngefuegt || p.field(QStringLiteral("PRICETYPE")).asInteger() != pptEinkaufspreise
        || Alt == Neu)
        return;
    pub_KalkulationsRelevanteQueriesSpeichern();
    // Replaces the whole list, so that ids from an earlier change are not checked again.
    pub_IDsDerGeaendertenEKPreise = {p.field(QStringLiteral("ID")).asInteger()};
    if (pruefen(ZuVerwendendeTransaktion, pub_IDsDerGeaendertenEKPreise, ekpaetPreisAenderung) == 0)
        priv_EKPreisVerwendungInKalkulationenGeprueft = true;
}

// Reacts to a change in one of four fields: a new product sets quantity and currency, a gross or
// net price sets the other one, and a discount only leads to the check of the calculations. The
// old value comes from m_preisWerte, which preisWerteMerken fills.
void TFO_KontakteNeuBearbeitenDM::preisFeldGeaendert(const QString &Feld)
{
    db::FbQuery &p = *IBOQueryBAS_PRODUCTS_PRICES;
    const QString name = Feld.toUpper();
    if (!m_preisWerte.contains(name) && name != QLatin1String("PRODUCTID") && name != QLatin1String("PRICE_GROSS")
        && name != QLatin1String("PRICE_NET") && name != QLatin1String("DISCOUNT"))
        return;
    const QVariant alt = m_preisWerte.value(name);
    const QVariant neu = p.field(name).value();
    // Stored before the guards below, so that values set by the code itself also become the old
    // values for the next change.
    m_preisWerte.insert(name, neu);
    // Stops the echo: setting net after gross reports net as changed, which would calculate gross
    // once more.
    if (priv_NeuePreiszeileWirdAngefuegt || priv_ProduktpreisWirdEditiert || !p.isEditing())
        return;
    db::FbTransaction *t = ZuVerwendendeTransaktion;

    if (name == QLatin1String("PRODUCTID")) {
        // Cleared before the assignment is fetched; a check that takes place during that step sets
        // it, and the one further down is then skipped.
        priv_EKPreisVerwendungInKalkulationenGeprueft = false;
        const int produkt = neu.toInt();
        p.field(QStringLiteral("QUANTITY")).setDouble(pub_ErmittleNaechsteMenge(produkt, pub_ZuVerwendenePreisListenID));
        // Read again because pub_ErmittleNaechsteMenge sets the product back to 0 when a supplier
        // has no assignment for it.
        const int gewaehlt = p.field(QStringLiteral("PRODUCTID")).asInteger();
        const bool einkauf = p.field(QStringLiteral("PRICETYPE")).asInteger() == pptEinkaufspreise;
        const std::optional<TKontaktZuordnungsDaten> z = einkauf ? zuordnung(t, gewaehlt, KontaktID(), ZuVerwendenderKontaktTyp)
                                                                 : vorhandeneZuordnung(t, gewaehlt, KontaktID(), ZuVerwendenderKontaktTyp);
        // Without a product or assignment the row gets the base currency, as it does when the
        // assignment names none.
        if (!z || gewaehlt < 1)
            PreisWaehrungVorbelegen();
        else
            p.field(QStringLiteral("CURRENCY")).setInteger(z->Waehrung < 1 ? basisWaehrung() : z->Waehrung);
        if (einkauf && !priv_EKPreisVerwendungInKalkulationenGeprueft)
            EKPreisAenderungPruefen(alt, neu);
        priv_EKPreisVerwendungInKalkulationenGeprueft = false;
        return;
    }
    if (name == QLatin1String("DISCOUNT")) {
        EKPreisAenderungPruefen(alt, neu);
        return;
    }
    const bool brutto = name == QLatin1String("PRICE_GROSS");
    const double wert = zahl(neu);
    {
        // Held only while the other price is written and released at the end of this block, before
        // the calculations are checked.
        priv_ProduktpreisWirdEditiert = true;
        struct Ende
        {
            bool &flag;
            ~Ende() { flag = false; }
        } ende{priv_ProduktpreisWirdEditiert};
        db::Field &gegenstueck = p.field(brutto ? QStringLiteral("PRICE_NET") : QStringLiteral("PRICE_GROSS"));
        if (gleich(wert, 0)) {
            // No price on one side is no price on the other.
            gegenstueck.setDouble(0);
        } else {
            const double satz = mehrwertSteuerSatzDerZeile();
            // Gross 119 at 19 percent gives 119 / 119 * 100 = 100 net, and net 100 gives 100 *
            // 1.19 = 119 gross.
            gegenstueck.setDouble(brutto ? wert / (satz + 100) * 100 : wert * ((satz + 100) / 100));
        }
    }
    // Comes last, because the check posts the row and both prices must match by then.
    EKPreisAenderungPruefen(alt, neu);
}

} // namespace ferolt::contacts
