#include "uUN_VorgangsVerarbeitung.h"

#include "ConversionOptionsEntry.h"
#include "uFO_TeilSammelVorgangOptionenDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_Preise.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "documents/model/uUN_RechenFunktionen.h"
#include "documents/model/uUN_StandardVorgang.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "platform/db/DataSet.h"

#include <QDate>

namespace ferolt::processing {

using namespace documents;

namespace {

// The position's and the head's values, from the dataset when there is one, else the object.
struct Quellen
{
    db::DataSet *kopf;
    db::DataSet *pos;
    TStandardVorgang *vorgang;
    TStandardVorgangsPosition *position;

    static double wert(db::DataSet *d, const char *name)
    {
        db::Field *f = d->findField(QLatin1String(name));
        return f ? f->asDouble() : 0.0;
    }
    static int ganz(db::DataSet *d, const char *name)
    {
        db::Field *f = d->findField(QLatin1String(name));
        return f ? f->asInteger() : 0;
    }
    static void schreiben(db::DataSet *d, const char *name, const QVariant &v)
    {
        if (!d->isEditing())
            d->edit();
        d->field(QLatin1String(name)).setValue(v);
    }

    int kontakt() const { return kopf ? ganz(kopf, "CONTACTID") : vorgang ? vorgang->Kontakt().ID : 0; }
    int befreiung() const { return kopf ? ganz(kopf, "VATEXEMPTIONID") : 0; }
    QString land() const
    {
        if (kopf)
            return kopf->findField(QStringLiteral("COUNTRY")) ? kopf->field(QStringLiteral("COUNTRY")).asString() : QString();
        return vorgang ? vorgang->Kontakt().Land : QString();
    }
    int vorgangsWaehrung() const { return kopf ? ganz(kopf, "CURRENCY") : vorgang ? vorgang->WaehrungsID() : 0; }
    double vorgangsKurs() const { return kopf ? wert(kopf, "EXCHANGERATE") : vorgang ? vorgang->WechselKurs() : 1.0; }
    // The head's rate goes with its currency: a head switched to a currency at the old rate
    // would total its positions at the wrong rate.
    void setVorgangsWaehrung(int w, double kurs) const
    {
        if (kopf) {
            schreiben(kopf, "CURRENCY", w);
            schreiben(kopf, "EXCHANGERATE", kurs > 0 ? kurs : 1.0);
        } else if (vorgang) {
            vorgang->setWaehrungsID(w);
            vorgang->setWechselKurs(kurs > 0 ? kurs : 1.0);
        }
    }

    int produkt() const { return pos ? ganz(pos, "PRODUCTID") : position ? position->ProduktID() : 0; }
    double menge() const { return pos ? wert(pos, "AMOUNT") : position ? position->Menge() : 0.0; }
    double rabatt() const { return pos ? wert(pos, "DISCOUNT_PERCENTAGE") : position ? position->RabattProzentual() : 0.0; }
    void setRabatt(double r) const
    {
        if (pos)
            schreiben(pos, "DISCOUNT_PERCENTAGE", r);
        else if (position)
            position->setRabattProzentual(r);
    }
    double preis(bool netto) const
    {
        if (pos)
            return wert(pos, netto ? "PRICENET_FC" : "PRICEGROSS_FC");
        if (!position)
            return 0.0;
        return netto ? position->EinzelPreisNetto().Fremdwaehrung : position->EinzelPreisBrutto().Fremdwaehrung;
    }
    int mwstCode() const { return pos ? ganz(pos, "VATCODE") : position ? position->MehrwertSteuerSatzID() : 0; }
    int mindermenge() const { return pos ? ganz(pos, "MIN_QUANTITY_OPTION") : position ? int(position->MindermengenOption()) : 0; }
    int preisWaehrung() const { return pos ? ganz(pos, "CURRENCY") : position ? position->PreisWaehrung() : 0; }
    // Null (a row not typed yet) counts as no type.
    int typ() const
    {
        if (pos)
            return pos->findField(QStringLiteral("POSTYPE")) && !pos->field(QStringLiteral("POSTYPE")).isNull() ? ganz(pos, "POSTYPE") : -1;
        return position ? int(position->PositionsTyp()) : -1;
    }
    double preisKurs() const { return pos ? wert(pos, "EXCHANGERATE") : position ? position->PreisWechselkurs() : 1.0; }
};

// The product's purchase condition for the contact, read at most once per call.
struct Einkaufskondition
{
    db::FbTransaction *transaktion;
    int kontakt, produkt;
    bool gelesen = false, gefunden = false;
    int mwstCode = 0;
    double zuschlag = 0;

    bool vorhanden()
    {
        if (gelesen)
            return gefunden;
        gelesen = true;
        TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
        if (kontakt < 1 || !dm)
            return false;
        TempQuery q = dm->HoleFreieTEMPQuery(transaktion);
        QString spalten = QStringLiteral(
            "select ID, PRODUCTID, CONTACTID, DELIVERY_PERIOD, MIN_PURCHASE_VALUE, SMALL_QUANTITY_SURCHARGE, VATCODE, "
            "ENTITYCODE, PRODUCTNO,");
        for (int i = 1; i <= 10; ++i)
            spalten += QStringLiteral(" DESCRIPTION_L%1,").arg(i, 2, 10, QLatin1Char('0'));
        for (int i = 1; i <= 10; ++i)
            spalten += QStringLiteral(" BRIEF_DESCRIPTION_L%1").arg(i, 2, 10, QLatin1Char('0')) + (i < 10 ? QStringLiteral(",") : QString());
        q->sql() << spalten << QStringLiteral("from BAS_PRODUCT_PURCHASE_CONDITIONS")
                 << QStringLiteral("where (CONTACTID = :CONTACTID) and (PRODUCTID = :PRODUCTID)");
        q->param(QStringLiteral("CONTACTID")).setInteger(kontakt);
        q->param(QStringLiteral("PRODUCTID")).setInteger(produkt);
        q->open();
        // Only a single row is the contact's condition.
        if (!q->eof()) {
            mwstCode = q->field(QStringLiteral("VATCODE")).asInteger();
            zuschlag = q->field(QStringLiteral("SMALL_QUANTITY_SURCHARGE")).asDouble();
            q->next();
            gefunden = q->eof();
        }
        return gefunden;
    }
};

double kursAusListe(int waehrung)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    return l ? l->ksdWaehrungen.WechselKursZuWaehrungsID(waehrung) : 1.0;
}

double teilen(double a, double b) { return b != 0.0 ? a / b : 0.0; }

} // namespace

std::uint8_t PositionsPreisErmitteln(db::FbTransaction *Transaktion, db::DataSet *KopfDaten, db::DataSet *PositionsDaten,
                                     TWaehrungsbehandlungVorgaenge &WaehrungsEntscheidung,
                                     const QVariant &MehrwertSteuerCode, bool NettoPreise,
                                     bool PositionsWaehrungVerwenden, bool MwStTrotzBefreiung, bool NullPreisBeibehalten,
                                     bool RabattZuruecksetzen, double Rabatt, double Preis,
                                     TPositionsPreisErgebnis &Ergebnis, TProduktPreistyp PreisTyp,
                                     TStandardVorgangsPosition *Position, TStandardVorgang *Vorgang)
{
    InitialisierePositionsPreisErgebnis(Ergebnis);
    const Quellen q{KopfDaten, PositionsDaten, Vorgang, Position};
    const TGrundEinstellungen *ge = AktiveGrundEinstellungen();
    const int eigeneWaehrung = ge ? ge->WaehrungsID : 1;
    const int stellen = ge ? ge->NachkommaStellenEinzelpreis : 2;
    const bool verkauf = PreisTyp == pptVerkaufspreise;

    // 1, 2: contact, product, amount, discount
    const int C = q.kontakt();
    const int P = q.produkt();
    const double A = q.menge();
    double D;
    if (Rabatt != -1) {
        D = Rabatt;
    } else if (RabattZuruecksetzen) {
        D = 0;
        q.setRabatt(0);
    } else {
        D = q.rabatt();
    }

    // 3: the price row
    const bool befreit = q.befreiung() > 0 || (Vorgang && Vorgang->UmsatzsteuerbefreiungID() >= 1);
    products::TPreisZeile Z;
    products::PreisZeileInitialisieren(Z);
    double N = 0, B = 0, E0 = 0;
    if (P != 0) {
        // The row in the document's currency where the product has one.
        const int gesucht = q.vorgangsWaehrung() > 0 ? q.vorgangsWaehrung() : eigeneWaehrung;
        products::HolePreisZuProduktIDUndKontaktID(Transaktion, PreisTyp, P, C, A, befreit && !MwStTrotzBefreiung, Z, gesucht);
        N = Z.PreisNetto;
        B = Z.PreisBrutto;
        if (verkauf && Z.Rohertrag != 0)
            E0 = N - Z.Rohertrag;
    }
    double rohertragZeile = Z.Rohertrag;

    // 4: where the price comes from
    double W = Preis;
    bool M = false;
    if (Preis == 0) {
        if (P == 0 || N == 0) {
            W = NullPreisBeibehalten ? 0 : q.preis(NettoPreise);
            M = true;
        } else if (NullPreisBeibehalten) {
            W = 0;
            M = true;
        }
    } else {
        M = Preis != (NettoPreise ? N : B);
    }

    // 5: the row's discount when its price stands
    if (!M && Rabatt == -1 && P != 0) {
        if (Z.Rabatt > 0)
            D = Z.Rabatt;
        else if (PositionsDaten && q.rabatt() > 0)
            D = q.rabatt();
        else if (!PositionsDaten && Position && Position->RabattProzentual() > 0)
            D = Position->RabattProzentual();
        else
            D = Z.Rabatt;
    }

    // 6 to 8: country, VAT code and rate
    const QString L = MehrwertSteuerLand(!verkauf, q.land());
    Einkaufskondition kondition{Transaktion, C, P};
    const configuration::TMehrwertSteuerSaetze *saetze =
        Global() && Global()->glKonfiguration ? Global()->glKonfiguration->MehrwertSteuerSaetze() : nullptr;
    const int jahr = QDate::currentDate().year();
    int V;
    if (MehrwertSteuerCode.isNull()) {
        V = q.mwstCode();
    } else if (befreit) {
        V = MwStTrotzBefreiung ? MehrwertSteuerCode.toInt() : 0;
    } else if (MwStTrotzBefreiung) {
        V = MehrwertSteuerCode.toInt();
    } else if (!verkauf && kondition.vorhanden()) {
        V = kondition.mwstCode;
    } else if (!verkauf && !L.isEmpty() && saetze) {
        V = saetze->HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(Transaktion, jahr, L);
    } else {
        V = MehrwertSteuerCode.toInt();
    }
    const double R = MehrwertSteuerSatz(Transaktion, !verkauf, q.land(), jahr, V);

    // 9: a rate other than the row's recomputes the row's price
    if (Z.PreisID != -1 && float(R) != Z.MehrwertSteuerSatz) {
        M = true;
        // Gross mode: the row's net raised by the position's rate, so net stays the row's net.
        if (W == 0)
            W = NettoPreise ? N : N + R * N / 100;
    }

    // 10, 11: the minimum-quantity surcharge where the contact's condition stores one; without
    // a condition the row price stands ("sofern hinterlegt").
    if (q.mindermenge() == mmoMindermengenZuschlagVerrechnet && W == 0 && kondition.vorhanden()) {
        M = true;
        W = kondition.zuschlag + (NettoPreise ? N : B);
    }

    // 12
    if (M) {
        if (NettoPreise) {
            N = W;
            B = W + R * W / 100;
        } else {
            N = W / (R + 100) * 100;
            B = W;
        }
    }

    // 13: currencies
    auto bruttoNeu = [&] { B = N + N / 100 * R; };
    auto umrechnen = [&](double faktor, bool mal) {
        N = mal ? N * faktor : teilen(N, faktor);
        E0 = mal ? E0 * faktor : teilen(E0, faktor);
        rohertragZeile = mal ? rohertragZeile * faktor : teilen(rohertragZeile, faktor);
        bruttoNeu();
    };
    int H = Z.Waehrung;
    // The row's currency counts where the callers' price means it: a free row that carries one
    // (copied or converted from a catalogue row) is priced in the document's currency.
    const bool zeilenWaehrung = PositionsWaehrungVerwenden && ZeileMitEigenerWaehrung(q.typ(), q.preisWaehrung());
    if (zeilenWaehrung)
        H = q.preisWaehrung();
    // A price handed in for a row that keeps its currency is in that currency (the document's for
    // a row of none): the price row's currency would convert it a second time once the company
    // names its own currency.
    else if (PositionsWaehrungVerwenden && Preis != 0)
        H = -1;
    // A position without a rate of its own (empty or 0) takes its currency's rate from the list:
    // a rate of 0 would carry prices of 0 into every document made from it.
    const double positionsKurs = zeilenWaehrung ? q.preisKurs() : 0.0;
    const double kursH = positionsKurs > 0 ? positionsKurs : kursAusListe(H);
    const double vorgangsKurs = q.vorgangsKurs();
    // A head naming the company's own currency is a head in own currency: a foreign row keeps
    // its price in its currency at its rate, not converted down into euros.
    const int vorgangsWaehrung = q.vorgangsWaehrung() == eigeneWaehrung ? 0 : q.vorgangsWaehrung();
    auto fragen = [&] {
        if (WaehrungsEntscheidung == wbvgKeineAngabe)
            WaehrungsEntscheidung = ErfrageWaehrungsbehandlungVorgang(
                H, vorgangsWaehrung == 0 ? eigeneWaehrung : vorgangsWaehrung);
        return WaehrungsEntscheidung == wbvgVorgangswaehrungUmstellen;
    };
    double F = 1;
    if (H < 1) {
        F = vorgangsKurs;
    } else {
        if (vorgangsWaehrung == 0) {
            if (H == eigeneWaehrung) {
                F = 1;
            } else {
                // Switched or kept in own currency, the row keeps the price in its currency at that
                // currency's rate, as a price picked in the dialog does.
                if (fragen())
                    q.setVorgangsWaehrung(H, kursAusListe(H));
                F = kursH;
            }
        } else if (H == vorgangsWaehrung) {
            F = vorgangsKurs;
        } else if (H == eigeneWaehrung) {
            if (fragen()) {
                q.setVorgangsWaehrung(0, 1.0);
                F = kursAusListe(H);
            } else {
                F = vorgangsKurs;
                umrechnen(F, true);
            }
        } else {
            umrechnen(kursH, false);
            if (fragen()) {
                q.setVorgangsWaehrung(H, kursAusListe(H));
                F = kursAusListe(H);
            } else {
                F = vorgangsKurs;
            }
            umrechnen(F, true);
        }
        if (WaehrungsEntscheidung == wbvgVorgangswaehrungUmstellen)
            WaehrungsEntscheidung = wbvgVorgangswaehrungBeibehalten;
    }

    // 14: unit prices
    const double k = (100 - D) / 100;
    Ergebnis.RabattProzentual = D;
    Ergebnis.MehrwertSteuerCode = V;
    Ergebnis.EinzelPreisNetto = {teilen(N, F), N};
    Ergebnis.EinzelPreisRabattiertNetto = {teilen(k * N, F), k * N};
    Ergebnis.EinzelPreisBrutto = {teilen(B, F), B};
    Ergebnis.EinzelPreisRabattiertBrutto = {teilen(k * B, F), k * B};
    if (H > 0) {
        Ergebnis.Waehrung = H;
        Ergebnis.Wechselkurs = kursH;
    }

    // 15: rounding of the document-currency unit prices
    auto runden = [stellen](double x) { return KaufmaennischRunden(-stellen, x); };
    if (NettoPreise) {
        Ergebnis.EinzelPreisNetto.Fremdwaehrung = runden(Ergebnis.EinzelPreisNetto.Fremdwaehrung);
        if (F != 1)
            Ergebnis.EinzelPreisRabattiertNetto.Fremdwaehrung = runden(Ergebnis.EinzelPreisRabattiertNetto.Fremdwaehrung);
        const double n = Ergebnis.EinzelPreisNetto.Fremdwaehrung, rn = Ergebnis.EinzelPreisRabattiertNetto.Fremdwaehrung;
        Ergebnis.EinzelPreisBrutto.Fremdwaehrung = n + n / 100 * R;
        Ergebnis.EinzelPreisRabattiertBrutto.Fremdwaehrung = rn + rn / 100 * R;
    } else {
        Ergebnis.EinzelPreisBrutto.Fremdwaehrung = runden(Ergebnis.EinzelPreisBrutto.Fremdwaehrung);
        if (F != 1)
            Ergebnis.EinzelPreisRabattiertBrutto.Fremdwaehrung = runden(Ergebnis.EinzelPreisRabattiertBrutto.Fremdwaehrung);
        const double b = Ergebnis.EinzelPreisBrutto.Fremdwaehrung, rb = Ergebnis.EinzelPreisRabattiertBrutto.Fremdwaehrung;
        Ergebnis.EinzelPreisNetto.Fremdwaehrung = b / (R + 100) * 100;
        Ergebnis.EinzelPreisRabattiertNetto.Fremdwaehrung = rb / (R + 100) * 100;
    }

    // 16: totals
    auto mal = [A](const TPreis &p) { return TPreis{p.Eigenwaehrung * A, p.Fremdwaehrung * A}; };
    Ergebnis.GesamtPreisNetto = mal(Ergebnis.EinzelPreisNetto);
    Ergebnis.GesamtPreisRabattiertNetto = mal(Ergebnis.EinzelPreisRabattiertNetto);
    Ergebnis.GesamtPreisBrutto = mal(Ergebnis.EinzelPreisBrutto);
    Ergebnis.GesamtPreisRabattiertBrutto = mal(Ergebnis.EinzelPreisRabattiertBrutto);

    // 17: purchase price and gross profit of a sale
    if (verkauf) {
        double ek = 0;
        if (E0 > 0)
            ek = teilen(E0, F);
        else if (rohertragZeile != 0)
            ek = Ergebnis.EinzelPreisNetto.Eigenwaehrung - teilen(rohertragZeile, F);
        // A sales row without a margin of its own (every row typed in the product editor) is
        // measured against the product's purchase price, so the gross profit is not the turnover.
        if (ek == 0 && P > 0)
            ek = products::EinkaufsPreisZuProduktErmitteln(Transaktion, P, -1, A);
        Ergebnis.EinkaufsPreis = {ek, runden(ek * F)};
        const double roh = PositionsRohertrag(Ergebnis.EinzelPreisRabattiertNetto.Eigenwaehrung, ek, A);
        Ergebnis.Rohertrag = {roh, KaufmaennischRunden(-2, roh * F)};
    }
    return 0;
}

void installProcessingServices()
{
    setPositionsPreisRoutine(&processing::PositionsPreisErmitteln);
    setConversionOptionsDialog(&TeilSammelVorgangOptionenAnzeigen);
}

} // namespace ferolt::processing
