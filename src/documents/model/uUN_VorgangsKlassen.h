/*
 * Each class ties PositionDocument to one kind number and fills the hooks through which the base
 * handles what belongs to that kind alone. kindNewPosition decides the class of the rows, so it
 * has to agree with the row hooks and with the typed HolePosition method of the same kind.
 * Take-overs from another document pass through a typed wrapper into one shared base routine,
 * which gets a customer from kinds 0 to 3, a supplier from kinds 7 and 8 and neither from the
 * credit note. VorgangsObjektErzeugen picks the class by kind number, so callers can work on the
 * base type.
 */
#pragma once

// The document classes of the kinds with positions, each with its position class: quote,
// order, delivery note, invoice, credit note, purchase order and price request. They are thin
// members of PositionDocument: their own columns and fields, the reset values and, for invoices,
// credit notes and purchase orders, the step after a save.

#include "PositionDocument.h"

namespace ferolt::documents {

// The hooks every kind's class fills.
#define FEROLT_KIND_DOCUMENT_HOOKS                                                                                     \
    void kindHeadRead(db::DataSet &Zeile) override;                                                                    \
    void kindHeadWrite(db::DataSet &Zeile, bool Neu) override;                                                         \
    void kindPositionRead(db::DataSet &Zeile, TStandardVorgangsPosition &Position) override;                           \
    void kindPositionWrite(db::DataSet &Zeile, const TStandardVorgangsPosition &Position) override;                    \
    std::unique_ptr<TStandardVorgangsPosition> kindNewPosition() const override;                                       \
    void kindReset() override;

// ---------------------------------------------------------------- quote

class TAngebotVorgangsPosition : public TStandardVorgangsPosition
{
public:
    // The base class cannot reach the two fields declared below, so their starting values have to
    // come from this override. A field added to the class needs its reset there too, or a reused
    // position keeps the old value.
    std::int8_t InitialisierePosition() override;
    // The macro takes the type, the member and the property name, and the last two can differ:
    // anvpHauptPositionsID is offered as HauptPositionsNummer.
    FEROLT_DOC_PROPERTY(std::int32_t, anvpHauptPositionsID, HauptPositionsNummer)
    FEROLT_DOC_PROPERTY(QDateTime, anvpVoraussichtlicherLiefertermin, VoraussichtlicherLieferTermin)
};

// The quote adds no step after a save, as it does not override kindAfterSave. What sets it apart
// is its renumbering flag and its own result for a missing head.
class TAngebotsVorgang : public PositionDocument
{
public:
    // The kind number is fixed here so that class and kind cannot drift apart. It has to match the
    // choice made by VorgangsObjektErzeugen and ErmittleGesamtWerte, which use the same numbering.
    explicit TAngebotsVorgang(db::FbTransaction *Transaktion) : PositionDocument(Transaktion, 0) {}
    // Gives the row as the quote's own position class, so callers reach its extra fields without a
    // cast. The method is const but the pointer is not to const, so a row can be changed even
    // through a const document.
    TAngebotVorgangsPosition *anvHolePosition(int Index) const;
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang, TVorgangskettenPositionen &VorgangskettenPositionen,
                                          TKunde &AusgewaehlterKundeBeiUmwandlungAusEKVorgaengen)
    {
        // The qualified name is needed: this three-argument method hides the base's four-argument
        // one, so an unqualified call would not compile. The third argument is the customer, the
        // fourth the supplier, which stays null for a sales kind.
        return PositionDocument::UebernehmeDatenAusVorgang(AktuellerVorgang, VorgangskettenPositionen,
                                                           &AusgewaehlterKundeBeiUmwandlungAusEKVorgaengen, nullptr);
    }

protected:
    // The row hooks receive the base position type, so reaching the quote's own fields takes a
    // downcast that holds only if kindNewPosition created a TAngebotVorgangsPosition. The macro
    // brings its own semicolons, hence none here.
    FEROLT_KIND_DOCUMENT_HOOKS
    bool kindRenumbers() const override { return anvLieferscheinUmwandlung; }
    // Quote, order and price request answer 253 here, while the other kinds keep the base's
    // answer. The type is unsigned for a reason: held in an std::int8_t, as InitialisierePosition
    // returns, 253 would read as -3.
    std::uint8_t kindHeadMissing() const override { return 253; }

    // kindRenumbers reads anvLieferscheinUmwandlung at the moment it is called, so the flag has to
    // be set before the base asks.
    FEROLT_DOC_PROPERTY(QDateTime, anvVoraussichtlicherLiefertermin, VoraussichtlicherLieferTermin)
    FEROLT_DOC_PROPERTY(bool, anvLieferscheinUmwandlung, LieferscheinUmwandlung)
    FEROLT_DOC_PROPERTY(std::int16_t, anvAngebotsKategorie, AngebotsKategorie)
    FEROLT_DOC_PROPERTY(std::int16_t, anvAngebotsStatus, AngebotsStatus)
};

// ---------------------------------------------------------------- order

class TAuftragVorgangsPosition : public TStandardVorgangsPosition
{
public:
    // Has to cover LieferAdresseID and the delivery date below, which the base class does not
    // know.
    std::int8_t InitialisierePosition() override;
    // The delivery address is held per row, so the rows of one order can go to different
    // addresses.
    FEROLT_DOC_PROPERTY(std::int32_t, auvpLieferAdresseID, LieferAdresseID)
    FEROLT_DOC_PROPERTY(QDateTime, auvpVoraussichtlicherLiefertermin, VoraussichtlicherLieferTermin)
};

class TAuftragsVorgang : public PositionDocument
{
public:
    explicit TAuftragsVorgang(db::FbTransaction *Transaktion) : PositionDocument(Transaktion, 1) {}
    TAuftragVorgangsPosition *auvHolePosition(int Index) const;
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang, TVorgangskettenPositionen &VorgangskettenPositionen,
                                          TKunde &AusgewaehlterKundeBeiUmwandlungAusEKVorgaengen)
    {
        // The wrapper takes the customer by reference, so a caller has to supply an object, while
        // the base takes pointers and can be given null for the party that does not apply.
        return PositionDocument::UebernehmeDatenAusVorgang(AktuellerVorgang, VorgangskettenPositionen,
                                                           &AusgewaehlterKundeBeiUmwandlungAusEKVorgaengen, nullptr);
    }

protected:
    FEROLT_KIND_DOCUMENT_HOOKS
    bool kindRenumbers() const override { return auvLieferscheinUmwandlung; }
    std::uint8_t kindHeadMissing() const override { return 253; }

    // BankDaten uses the same record type as the invoice and the credit note, so a change to
    // TVorgangBankDaten touches all three kinds.
    FEROLT_DOC_PROPERTY(std::int16_t, auvAuftragsKategorie, AuftragsKategorie)
    FEROLT_DOC_PROPERTY(std::int16_t, auvAuftragsStatus, AuftragsStatus)
    FEROLT_DOC_PROPERTY(TVorgangBankDaten, auvBankDaten, BankDaten)
    FEROLT_DOC_PROPERTY(QDateTime, auvKontaktAuftragsDatum, KontaktAuftragsDatum)
    FEROLT_DOC_PROPERTY(QString, auvKontaktAuftragsNummer, KontaktAuftragsNummer)
    FEROLT_DOC_PROPERTY(QDateTime, auvVoraussichtlicherLiefertermin, VoraussichtlicherLieferTermin)
    FEROLT_DOC_PROPERTY(bool, auvLieferscheinUmwandlung, LieferscheinUmwandlung)
    std::int16_t auvLieferKondition = 0; // not used by the class
};

// ---------------------------------------------------------------- delivery note

class TLieferscheinVorgangsPosition : public TStandardVorgangsPosition
{
public:
    // The delivery note's rows have no fields of their own. The separate class still gives them
    // their own initialisation and gives livHolePosition a distinct return type.
    std::int8_t InitialisierePosition() override;
};

class TLieferscheinVorgang : public PositionDocument
{
public:
    explicit TLieferscheinVorgang(db::FbTransaction *Transaktion) : PositionDocument(Transaktion, 2) {}
    TLieferscheinVorgangsPosition *livHolePosition(int Index) const;
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang, TVorgangskettenPositionen &VorgangskettenPositionen,
                                          TKunde &AusgewaehlterKundeBeiUmwandlungAusEKVorgaengen)
    {
        return PositionDocument::UebernehmeDatenAusVorgang(AktuellerVorgang, VorgangskettenPositionen,
                                                           &AusgewaehlterKundeBeiUmwandlungAusEKVorgaengen, nullptr);
    }
    // The contact's delivery address, else its main one in place of an invoice address; the
    // contact's person for deliveries. Results as AnschriftNachArtSetzen.
    std::int8_t LieferAnschriftSetzen() { return AnschriftNachArtSetzen(atLieferAdresse, atRechnungsAdresse); }
    // Names only the delivery kind: unlike the address above, no second kind is passed for
    // exclusion, and no result comes back to the caller.
    void LieferAnsprechpartnerSetzen() { AnsprechpartnerNachArtSetzen(atLieferAdresse); }

protected:
    // The hooks are written out instead of using the macro because two of them have inline bodies,
    // and the macro's declarations would clash with those.
    void kindHeadRead(db::DataSet &Zeile) override;
    void kindHeadWrite(db::DataSet &Zeile, bool Neu) override;
    // Empty on purpose: a delivery note row has no columns beyond those shared by all kinds. A
    // field added to TLieferscheinVorgangsPosition would need both this hook and the next one
    // filled, or it would be neither loaded nor stored.
    void kindPositionRead(db::DataSet &, TStandardVorgangsPosition &) override {}
    void kindPositionWrite(db::DataSet &, const TStandardVorgangsPosition &) override {}
    std::unique_ptr<TStandardVorgangsPosition> kindNewPosition() const override;
    void kindReset() override;
    bool kindRenumbers() const override { return livLieferscheinUmwandlung; }

    FEROLT_DOC_PROPERTY(std::int16_t, livLieferscheinKategorie, LieferscheinKategorie)
    FEROLT_DOC_PROPERTY(std::int16_t, livLieferscheinStatus, LieferscheinStatus)
    FEROLT_DOC_PROPERTY(bool, livLieferscheinUmwandlung, LieferscheinUmwandlung)
};

// ---------------------------------------------------------------- invoice

class TRechnungVorgangsPosition : public TStandardVorgangsPosition
{
public:
    // Has to cover the three IDs and the cancelled flag below.
    std::int8_t InitialisierePosition() override;
    // The quote and order IDs sit on the row and not on the head, so one invoice can gather rows
    // from several quotes and orders. Storniert exists here and again on the invoice itself, as
    // two separate flags.
    FEROLT_DOC_PROPERTY(std::int32_t, revpAngebotsID, AngebotsID)
    FEROLT_DOC_PROPERTY(std::int32_t, revpAuftragsID, AuftragsID)
    FEROLT_DOC_PROPERTY(std::int32_t, revpLieferAdresseID, LieferAdresseID)
    FEROLT_DOC_PROPERTY(bool, revpStorniert, Storniert)
};

class TRechnungsVorgang : public PositionDocument
{
public:
    explicit TRechnungsVorgang(db::FbTransaction *Transaktion) : PositionDocument(Transaktion, 3) {}
    TRechnungVorgangsPosition *revHolePosition(int Index) const;
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang, TVorgangskettenPositionen &VorgangskettenPositionen,
                                          TKunde &AusgewaehlterKundeBeiUmwandlungAusEKVorgaengen)
    {
        return PositionDocument::UebernehmeDatenAusVorgang(AktuellerVorgang, VorgangskettenPositionen,
                                                           &AusgewaehlterKundeBeiUmwandlungAusEKVorgaengen, nullptr);
    }

    // Whether the customer's invoice limit is exceeded by this invoice and the customer's other
    // open invoices (a limit of 0 is none); the caller asks the user.
    bool WirdRechnungsLimitUeberschritten();
    // Takes the payment condition's figures (dunning settings, payment days, cash discount, the
    // paid flag and the payment source): on a take-over or a changed condition. With
    // NurNichtGespeicherte only what the invoice row does not store. 0; 253 no such
    // condition (the dunning settings are initialised); 254 no condition and no default.
    std::uint8_t ZahlungsKonditionLaden(bool NurNichtGespeicherte = false);
    // The contact's invoice address, else its main one in place of a delivery address; the
    // contact's person for invoices. Results as AnschriftNachArtSetzen.
    std::int8_t RechnungsAnschriftSetzen() { return AnschriftNachArtSetzen(atRechnungsAdresse, atLieferAdresse); }
    // Mirrors the delivery note's method with the invoice kind; it too has no result to check.
    void RechnungsAnsprechpartnerSetzen() { AnsprechpartnerNachArtSetzen(atRechnungsAdresse); }

protected:
    // Besides the common hooks the invoice overrides kindAfterSave, so saving it involves more
    // than its head and rows.
    FEROLT_KIND_DOCUMENT_HOOKS
    std::uint8_t kindAfterSave() override;
    bool kindRenumbers() const override { return revLieferscheinUmwandlung; }

    // ZahlungsKonditionLaden fills several of these fields, so a full call after they were edited
    // by hand replaces the edits. SkontoInProzent is a float: 2.2 becomes about 2.20000005 when
    // widened to double, so round before comparing it with a double or calculating amounts from
    // it.
    FEROLT_DOC_PROPERTY(TVorgangBankDaten, revBankDaten, BankDaten)
    FEROLT_DOC_PROPERTY(TVorgangsMahnwesen, revMahnwesen, Mahnwesen)
    FEROLT_DOC_PROPERTY(float, revSkontoInProzent, SkontoInProzent)
    FEROLT_DOC_PROPERTY(std::int32_t, revSkontoInTagen, SkontoInTagen)
    FEROLT_DOC_PROPERTY(std::int16_t, revZahlungsStatus, ZahlungsStatus)
    FEROLT_DOC_PROPERTY(std::int32_t, revZahlungsZiel, ZahlungsZiel)
    FEROLT_DOC_PROPERTY(bool, revZahlungGiltAlsBezahlt, ZahlungGiltAlsBezahlt)
    FEROLT_DOC_PROPERTY(TBankkontoTyp, revKontoTyp, KontoTyp)
    FEROLT_DOC_PROPERTY(std::int32_t, revKonto, Konto)
    FEROLT_DOC_PROPERTY(bool, revStorniert, Storniert)
    FEROLT_DOC_PROPERTY(QString, revStornierungsGrund, StornierungsGrund)
    FEROLT_DOC_PROPERTY(std::int16_t, revRechnungsStatus, RechnungsStatus)
    FEROLT_DOC_PROPERTY(QDateTime, revLieferDatumAufRechnung, LieferDatumAufRechnung)
    FEROLT_DOC_PROPERTY(bool, revRechnungsLimitIgnorieren, RechnungsLimitIgnorieren)
    FEROLT_DOC_PROPERTY(double, revRechnungsLimitDesKunden, RechnungsLimitDesKunden)
    FEROLT_DOC_PROPERTY(bool, revZahlungsStatusVollstaendigBezahltUeberschreiben, ZahlungsStatusVollstaendigBezahltUeberschreiben)
    FEROLT_DOC_PROPERTY(bool, revLieferscheinUmwandlung, LieferscheinUmwandlung)
};

// ---------------------------------------------------------------- credit note

class TGutschriftVorgangsPosition : public TStandardVorgangsPosition
{
public:
    std::int8_t InitialisierePosition() override;
    // Date and ID of the invoice are held per row, so one credit note can refer to several
    // invoices.
    FEROLT_DOC_PROPERTY(QDateTime, guvpRechnungsDatum, RechnungsDatum)
    FEROLT_DOC_PROPERTY(std::int32_t, guvpRechnungsID, RechnungsID)
};

class TGutschriftsVorgang : public PositionDocument
{
public:
    // Kind 4 takes its VAT rates like the other sales kinds but lies outside kinds 0 to 3, for
    // which GesamtWerteInKopfEintragen writes the profit.
    explicit TGutschriftsVorgang(db::FbTransaction *Transaktion) : PositionDocument(Transaktion, 4) {}
    TGutschriftVorgangsPosition *guvHolePosition(int Index) const;
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang, TVorgangskettenPositionen &VorgangskettenPositionen)
    {
        // Both parties are null, so a credit note cannot be given a separately chosen customer or
        // supplier during a take-over.
        return PositionDocument::UebernehmeDatenAusVorgang(AktuellerVorgang, VorgangskettenPositionen, nullptr, nullptr);
    }
    // The condition's cash discount, payment days, paid flag and payment source. 0, 253, 254
    // as the invoice's.
    std::uint8_t ZahlungsKonditionLaden();

protected:
    // kindRenumbers is not overridden, as this kind has no LieferscheinUmwandlung flag; the base's
    // answer applies.
    FEROLT_KIND_DOCUMENT_HOOKS
    std::uint8_t kindAfterSave() override;

    // The payment fields parallel the invoice's but without dunning settings, so a result of 253
    // from ZahlungsKonditionLaden has none to initialise here.
    FEROLT_DOC_PROPERTY(TVorgangBankDaten, guvBankDaten, BankDaten)
    FEROLT_DOC_PROPERTY(std::int16_t, guvZahlungsStatus, ZahlungsStatus)
    FEROLT_DOC_PROPERTY(float, guvSkontoInProzent, SkontoInProzent)
    FEROLT_DOC_PROPERTY(std::int32_t, guvSkontoInTagen, SkontoInTagen)
    FEROLT_DOC_PROPERTY(std::int32_t, guvZahlungsZiel, ZahlungsZiel)
    FEROLT_DOC_PROPERTY(bool, guvZahlungGiltAlsBezahlt, ZahlungGiltAlsBezahlt)
    FEROLT_DOC_PROPERTY(TBankkontoTyp, guvKontoTyp, KontoTyp)
    FEROLT_DOC_PROPERTY(std::int32_t, guvKonto, Konto)
};

// ---------------------------------------------------------------- purchase order

class TBestellungVorgangsPosition : public TStandardVorgangsPosition
{
public:
    std::int8_t InitialisierePosition() override;
    // The entered, the calculated and the outstanding quantity are three separate fields, and
    // KomplettGeliefert is a fourth statement about the same delivery. Code that changes one has
    // to consider the others.
    FEROLT_DOC_PROPERTY(std::int32_t, bevpPreisanfragenID, PreisanfragenID)
    FEROLT_DOC_PROPERTY(QDateTime, bevpTatsaechlichesLieferDatum, TatsaechlichesLieferDatum)
    FEROLT_DOC_PROPERTY(double, bevpGelieferteMengeEingegeben, GelieferteMengeEingegeben)
    FEROLT_DOC_PROPERTY(double, bevpGelieferteMengeErrechnet, GelieferteMengeErrechnet)
    FEROLT_DOC_PROPERTY(bool, bevpKomplettGeliefert, KomplettGeliefert)
    FEROLT_DOC_PROPERTY(QDateTime, bevpGewuenschterLiefertermin, GewuenschterLieferTermin)
    FEROLT_DOC_PROPERTY(double, bevpNochZulieferndeMenge, NochZuLieferndeMenge)
    FEROLT_DOC_PROPERTY(bool, bevpStorniert, Storniert)
};

class TBestellungsVorgang : public PositionDocument
{
public:
    // Kinds 5 and 6 have no class here, so the numbering jumps from 4 to 7. From 7 on the totals
    // use the supplier's country for VAT and carry no gross profit.
    explicit TBestellungsVorgang(db::FbTransaction *Transaktion) : PositionDocument(Transaktion, 7) {}
    TBestellungVorgangsPosition *bevHolePosition(int Index) const;
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang, TVorgangskettenPositionen &VorgangskettenPositionen,
                                          TLieferant &AusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen)
    {
        // The mirror image of the sales kinds: the customer is null and the supplier goes into the
        // fourth place. Swapping the two would not compile, as the pointer types differ.
        return PositionDocument::UebernehmeDatenAusVorgang(AktuellerVorgang, VorgangskettenPositionen, nullptr,
                                                           &AusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen);
    }
    // The delivery state the class writes (no property in the model's callers' sense).
    std::int16_t LieferStatus() const { return bevLieferStatus; }
    // Stores the value as given, without a range check, and changes neither the delivery date nor
    // the rows.
    void setLieferStatus(std::int16_t s) { bevLieferStatus = s; }
    // Returns a reference to the member, so it shows later changes and ends with the document;
    // copy the value to keep it longer.
    const QDateTime &TatsaechlichesLieferDatum() const { return bevTatsaechlichesLieferDatum; }
    void setTatsaechlichesLieferDatum(const QDateTime &d) { bevTatsaechlichesLieferDatum = d; }

protected:
    FEROLT_KIND_DOCUMENT_HOOKS
    std::uint8_t kindAfterSave() override;

private:
    std::int16_t bevLieferStatus = 0;
    // Starts as a null QDateTime, so test isValid() before using it as a date. Each row has a
    // field of the same name for its own delivery.
    QDateTime bevTatsaechlichesLieferDatum;
    FEROLT_DOC_PROPERTY(bool, bevStorniert, Storniert)
    FEROLT_DOC_PROPERTY(QString, bevStornierungsGrund, StornierungsGrund)
    FEROLT_DOC_PROPERTY(std::int16_t, bevBestellStatus, BestellStatus)
    FEROLT_DOC_PROPERTY(QDateTime, bevGewunschterLieferTermin, GewunschterLieferTermin)
};

// ---------------------------------------------------------------- price request

class TPreisanfrageVorgangsPosition : public TStandardVorgangsPosition
{
public:
    std::int8_t InitialisierePosition() override;
    // As with the quote, the member ends in ID while the property is called HauptPositionsNummer.
    FEROLT_DOC_PROPERTY(std::int32_t, pavpHauptPositionsID, HauptPositionsNummer)
    FEROLT_DOC_PROPERTY(QDateTime, pavpGewuenschterLieferTermin, GewuenschterLieferTermin)
};

class TPreisanfrageVorgang : public PositionDocument
{
public:
    // Kind 8 is the second purchase kind, so its totals also follow the supplier's country.
    explicit TPreisanfrageVorgang(db::FbTransaction *Transaktion) : PositionDocument(Transaktion, 8) {}
    TPreisanfrageVorgangsPosition *pavHolePosition(int Index) const;
    std::int8_t UebernehmeDatenAusVorgang(const TStandardVorgang *AktuellerVorgang, TVorgangskettenPositionen &VorgangskettenPositionen,
                                          TLieferant &AusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen)
    {
        return PositionDocument::UebernehmeDatenAusVorgang(AktuellerVorgang, VorgangskettenPositionen, nullptr,
                                                           &AusgewaehlterLieferantBeiUmwandlungAusVKVorgaengen);
    }

protected:
    // Neither kindAfterSave nor kindRenumbers is overridden, so a price request keeps the base's
    // behaviour for both.
    FEROLT_KIND_DOCUMENT_HOOKS
    std::uint8_t kindHeadMissing() const override { return 253; }

    // The head spells this property GewunschterLieferTermin, the row GewuenschterLieferTermin; the
    // purchase order has the same pair. Mixing them up fails to compile or reaches for the wrong
    // level.
    FEROLT_DOC_PROPERTY(QDateTime, pavGewunschterLieferTermin, GewunschterLieferTermin)
    FEROLT_DOC_PROPERTY(std::int16_t, pavPreisanfrageKategorie, PreisanfrageKategorie)
    FEROLT_DOC_PROPERTY(std::int16_t, pavPreisanfrageStatus, PreisanfrageStatus)
};

// A document object of the kind (0 to 4, 7, 8) on the transaction; null for any other kind.
std::unique_ptr<PositionDocument> VorgangsObjektErzeugen(TVorgangsArt VorgangsArt, db::FbTransaction *Transaktion);

#undef FEROLT_KIND_DOCUMENT_HOOKS

} // namespace ferolt::documents
