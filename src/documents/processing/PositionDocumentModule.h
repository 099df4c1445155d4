#pragma once

// The editing data module of a document kind with positions (quote to price request), written
// once and driven by the kind's traits: the head and positions datasets in the window's or the
// module's own transaction, new and stored documents with their record lock, number and
// read-only mode, the head's events, the number copied into the positions, the clerk list and
// the stored-version copy. A kind's module class is a thin subclass that fills the hooks.

#include "HeadDocumentModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QPointer>
#include <array>
#include <functional>
#include <limits>
#include <vector>
#include <QDate>
#include <QHash>
#include <QString>

namespace ferolt::documents {
struct DocumentKindTraits;
class PositionDocument;
class TVorgangskettenVerwaltung;
}

namespace ferolt::processing {

class DocumentRemarks;

class PositionDocumentModule : public HeadDocumentModule
{
    Q_OBJECT
public:
    // Whether a position of that product type may enter the document (by a paste, a drop or a
    // product list), and the message once after some were refused; every type by default.
    virtual bool acceptProductListEntry(const QVariant & /*ProduktTyp*/) const { return true; }
    virtual void productListEntriesRefused(int /*Anzahl*/) {}
    explicit PositionDocumentModule(TVorgangsArt VorgangsArt, QObject *parent = nullptr);
    ~PositionDocumentModule() override;

    std::int8_t Neu(const NeuOptionen &Optionen) override;
    std::int8_t Bearbeiten(const BearbeitenOptionen &Optionen) override;
    std::int8_t Speichern(bool AutoSpeicherungVorAusgabe) override;
    std::int8_t Abbrechen(bool GespeicherteVersionWiederherstellen) override;

    db::DataSet *PositionsDaten() const override;
    DocumentEditingFrame *Frame() const override;
    void FrameAufbewahren() override;
    void GeleseneZeilenFreigeben() override;
    TextVariableHints *RichViewController() const override { return m_hinweise.get(); }
    void SchreibschutzAktivieren() override;
    // The variables of the four head texts of slots 1 to 8 become their values.
    void TextvariablenImVorgangskopfErsetzen() override;
    // The variables of the descriptions of slots 1 to 8 of every position become the row's values.
    void TextvariablenInVorgangspositionenErsetzen() override;

    const QString &AnmerkungsTabellenName() const { return m_anmerkungsTabelle; }
    // The copy of the stored document taken when it was opened; null for a new one.
    documents::PositionDocument *GespeicherteVersion() const;
    documents::TVorgangskettenVerwaltung *VorgangskettenVerwaltung() const { return m_ketten.get(); }
    // The caption the document's tab carries.
    const QString &TabTitel() const { return m_tabTitel; }

    std::int8_t DatensatzPruefungVorUmwandlung() override;
    void LeerePositionenFuerVorschauLoeschen() override;

    // Completes the head for the save (audit and clerk); an empty text: in order.
    QString DatensatzPruefung();
    // The state from cancellation, crediting and output again (after an output event).
    void VorgangsStatusAktualisieren() { VorgangsStatus = deriveStatus(); }
    // Whether every position is empty (also when there is none).
    bool SindPositionenLeer();
    // Deletes every empty position. 0; -2 positions not open.
    std::int8_t LeerePositionenLoeschen();
    // Final numbers by the kind's numbering policy, written through the numbering cursor when
    // a row's place or number changes.
    void PositionsNummernVergeben();
    // Forgets the numbers the user typed (the caller renumbers then).
    void PositionsNummernZuruecksetzen();
    // Only the empty rows after the last filled one go. 0; -2 positions not open.
    std::int8_t LeereEndPositionenLoeschen();
    // The totals of the stored positions into the head (not posted).
    void GesamtWerteEintragen();
    // The product of the current position into its row: 0; -2 no product or not one of the
    // kind's products.
    std::int8_t ProduktInZeileUebernehmen();
    // The minimum quantity of the partner's conditions row (Konditionen, open on the row's product)
    // against the row's amount: asked or handled as configured, whether the product or the amount
    // came last.
    void MindermengeBehandeln(db::DataSet &Konditionen, const QString &ProduktNummer, const QString &ProduktKurztext);
    void MindermengeNachMengenaenderung();
    // The partner's conditions row of a product (customer or supplier by the kind).
    void konditionenOeffnen(db::FbQuery &Abfrage, int ProduktID, int KontaktID);
    // Whether the chains allow the current position's type or product to change.
    bool PositionsAenderungMoeglich();
    // The VAT code of the current position without an exemption: its product's (a purchase
    // row's supplier conditions), or this year's standard code for a row without a product.
    int EigenerMwStCode() const;
    // The price type the kind's positions are priced with.
    TProduktPreistyp PreisTyp() const { return priceType(); }
    // Switches the type rules off while rows are pasted with their stored values.
    void POSTYPEChangeEventAktualisieren(bool Aktivieren) { m_typRegelnAktiv = Aktivieren; }
    // The user's answer to a product price in a foreign currency.
    documents::TWaehrungsbehandlungVorgaenge pub_WaehrungsbehandlungVorgaenge = documents::wbvgKeineAngabe;

    // The head of a new document filled with the kind's defaults, the default customer and the
    // clerk. 0.
    std::int8_t NeuenVorgangVorbelegen();
    // The kind's default customer into the head: -2 none configured, else 0 (also when it
    // cannot be read: the head then keeps no customer).
    std::int8_t StandardKundenUebernehmen();
    void SachbearbeiterVorbelegen();
    // What every new document has, whatever its kind's defaults leave open: the company's own
    // currency at rate 1, the settings' price kind and the user at work as clerk.
    void NeuerVorgangGrundwerte();
    // The customer's data into the head (address, person, discount, exemption, conditions,
    // language, salutation, remark); the head is in edit mode.
    void KundeInKopfEintragen(const TKunde &Kunde);
    // The customer's own payment and delivery conditions when he has them, with their texts.
    void KundenKonditionenEintragen(const TKunde &Kunde);
    // A condition's settings into the head; its texts only when the condition really changed,
    // so texts the user edited stay when the same condition is picked again.
    void pub_EinstellungDerZahlungsArtUebernehmen(std::int32_t ZahlungsArtID);
    void pub_EinstellungDerLieferkonditionUebernehmen(std::int32_t LieferkonditionID);

    // The total discount as the head takes it: empty 0, below 0 is 0, above 100 is 100.
    static double GesamtRabattBegrenzen(const QVariant &Eingabe);

    // Rebuilds the remarks from the database (the current position posted first).
    void pub_KontaktBzwProduktAnmerkungenLaden() override;

    // The document number into every position (not when read-only). 0.
    std::int8_t pub_VorgangsnummerInPositionenAktualisieren();
    // The next free whole position number: one above the highest whole number stored.
    QString ErmittleNaechstePOSNO() const;
    // Whether the current position is empty by the kind's rules (prices play no part).
    bool IstAktuellerDatensatzLeer() const;
    bool IstEineSpracheGefuellt() const;
    // The same by the kind's rules for the given type.
    bool IstLeer(quint8 Typ) const;
    // The report that amounts of the rows changed (or a row went), perhaps written past the
    // datasets: the kind works its sums out anew.
    void PositionsMengenGeaendert(bool NachLoeschung) { afterPositionsWrittenElsewhere(NachLoeschung); }
    // The products a save's stock and demand check has to look at: those of every position
    // added, deleted or changed in product, amount, type or brief descriptions since the document
    // was opened (the old and the new product: the positions share the product's stock). False
    // when every position is to be checked (a new document, or no stored copy to compare with).
    bool BestandsPruefungNurFuerProdukte(QList<std::int32_t> &Produkte);

protected:
    // The kind's hooks; the defaults are the quote and order rules.
    virtual QWidget *createFrame(QWidget *host);
    virtual void newHeadDefaults(db::DataSet &Kopf);
    virtual void afterCreated(const NeuOptionen &) {}
    // A stored document is open (head, positions and lock in place), before its frame is made.
    virtual void afterOpened(const BearbeitenOptionen &) {}
    virtual TVorgangsStatus deriveStatus() const { return VorgangsStatus; }
    virtual bool mayAppendEmptyRow() const { return true; }
    virtual bool mayRestoreStoredVersion() const { return !SchreibschutzAktiv; }
    // After the edits were discarded.
    virtual void afterCancelled() {}
    // Save refusals of the kind: quotes and orders -3 for all positions empty or a blank NAME1.
    virtual std::int8_t kindSaveChecks();
    // Save steps of the later kinds: after the head is stored with its final number (invoice
    // payment step), after the text variables and before the commit (delivery-note stock), and
    // after a save that went through (history). A negative result ends the save with it.
    virtual std::int8_t afterNumberSecured() { return 0; }
    virtual std::int8_t beforeCommit() { return 0; }
    virtual void afterSave(bool) {}
    // The code of a post that gave up (the invoice's -4 is its missing name).
    virtual std::int8_t postFailureCode() const { return -4; }
    // Positions hooks of the later kinds; empty by default.
    virtual QString positionsFilter() const { return {}; }
    virtual void extraPositionDefaults(db::DataSet &) {}
    virtual void afterProductTakeOver(db::DataSet &) {}
    virtual TProduktPreistyp priceType() const;
    // The defaults of a new document of the kind; negative IDs are written as 0.
    struct NeuVorgaben
    {
        std::int32_t Status = 0, Kategorie = 0, Lieferkondition = 0, Zahlungskondition = 0;
        std::int32_t KundenZahlungskondition = 0, KundenLieferkondition = 0; // of the customer record
    };
    virtual NeuVorgaben newDocumentDefaults(const TKunde &Kunde) const;
    // Whether a new document takes the family's head defaults (NeuenVorgangVorbelegen): quotes,
    // orders and the kinds that give their own values in newDocumentDefaults.
    virtual bool takesFamilyNewDefaults() const;
    // Further head columns of a payment condition (invoices); nothing for quotes and orders.
    virtual void takeOverPaymentCondition(std::int32_t) {}
    // The row before its post, after an amount change, and whether a type (Produkt false) or
    // product change the chains allow may go on; false puts the old value back.
    virtual void beforePositionPost(db::DataSet &) {}
    virtual void onAmountChanged(db::DataSet &) {}
    virtual bool confirmPositionChange(bool /*Produkt*/) { return true; }
    // After a position was posted or deleted (an amount, a type or a price changed, a row went);
    // on a save once more after the empty rows are deleted, before the head is posted.
    virtual void afterPositionAmountsChanged(bool /*afterDelete*/) {}
    virtual void afterPositionsWrittenElsewhere(bool afterDelete) { afterPositionAmountsChanged(afterDelete); }

    // A purchase row's VAT code for a product: the supplier's conditions, else the standard
    // code of the head's country.
    int einkaufsMwStCode(std::int32_t ProduktID) const;
    // -3 when every position is empty, CodeOhneName when the trimmed NAME1 is empty, else 0.
    std::int8_t PositionenUndNamePruefen(std::int8_t CodeOhneName);
    // False (the user told) when a normal or alternative row carries a description or price without a product.
    bool NormalePositionenOhneProduktMelden();
    // The current row's type when it is such a row: empty by its type's rule, yet typed into.
    std::optional<std::uint8_t> ProduktZeileMitInhaltOhneProdukt() const;
    // The kind's module class hands over the rich-text controller (it lives above this library).
    void setRichViewController(std::unique_ptr<TextVariableHints> Hinweise) { m_hinweise = std::move(Hinweise); }

    void PositionNeueZeile();
    // Appends the empty trailing row of an editable document. ZeilenWieGespeichert: the rows in
    // memory are the stored ones (just read), so its number is found among them.
    void LeereZeileAnhaengen(bool ZeilenWieGespeichert = false);
    // One above the highest number of the normal and alternative rows in memory.
    QString NaechsteNummerDerZeilen();
    // The empty row's key, drawn with the lock row.
    void SchluesselMitDerSperrZeile(db::FbTransaction &t) override;
    void FrameErzeugen(QWidget *EingebettetIn, int EindeutigeNummer);

private:
    QString m_vorgegebeneNummer; // the number the empty trailing row is appended with
    void DatenmengenAnlegen();
    void PositionenOeffnen(std::int32_t KopfID);
    // The stored version a cancel restores, read after the positions.
    void GespeicherteVersionLesen(std::int32_t KopfID);
    // What the save's stock check compares of each stored position, without making the copy's
    // positions for it: the values as the copy's positions read them.
    struct GespeichertePosition
    {
        std::int32_t ID = 0, Produkt = 0, Typ = 0;
        double Menge = 0;
        std::array<QString, 10> Kurz;
    };
    // Nur, when given, names the positions wanted: the others' values are not read.
    void GespeichertePositionen(const std::function<void(const GespeichertePosition &)> &Je,
                                const QHash<std::int32_t, std::int32_t> *Nur = nullptr) const;
    void PositionsFeldGeaendert(const QString &Name);
    void PositionsTypRegeln();
    void PositionVorDemPosten();
    void PositionNachDemPosten();
    // What the numbering changes in the rows of `Zeilen` (ID, place, type, number, main row,
    // typed flag), in their order: the row's index, its place and its number (empty: none).
    struct NummernAenderung
    {
        qint64 Zeile;
        int Platz;
        QString Nummer;
    };
    std::vector<NummernAenderung> NummernPlanen(db::DataSet &Zeilen);
    // The save's numbering: planned over the rows in memory when they are all the stored rows
    // (none written past them), and written only when that plan changes a row.
    void PositionsNummernBeimSpeichern();

    std::unique_ptr<db::FbQuery> m_positionen;
    std::unique_ptr<db::FbQuery> m_nummerierung;
    std::unique_ptr<db::FbQuery> m_zahlungsTexte;
    std::unique_ptr<db::FbQuery> m_lieferTexte;
    std::unique_ptr<documents::PositionDocument> m_gespeicherteVersion;
    // The stored rows as opened, kept until the copy's positions are made of them.
    struct GespeicherteZeilen;
    mutable std::unique_ptr<GespeicherteZeilen> m_gespeicherteZeilen;
    std::unique_ptr<documents::TVorgangskettenVerwaltung> m_ketten;
    std::unique_ptr<TextVariableHints> m_hinweise;
    QPointer<QWidget> m_frame;
    QString m_anmerkungsTabelle;
    QString m_tabTitel;
    QString m_produktAnmerkung; // the remark of the product last taken over
    // The conditions whose texts are in the head now (none yet: min).
    std::int32_t m_zahlungsTexteVon = std::numeric_limits<std::int32_t>::min();
    std::int32_t m_lieferTexteVon = std::numeric_limits<std::int32_t>::min();
    bool m_typRegelnAktiv = true;
    bool m_typRegelLaeuft = false;
    bool m_produktZurueck = false; // the old product goes back after a refused change
    bool m_mindermengeLaeuft = false; // the raised amount is no new typed one
    // The row being deleted was the empty row kept unstored.
    bool m_ungespeichertGeloescht = false;
    // While a save deletes the empty rows, the kind's sums wait for the last one.
    bool m_summenGehalten = false, m_geloeschtWaehrendGehalten = false;
    // The rows posted or deleted since the stored copy was taken, with their product then (for
    // the save's stock check), and whether the rows were read anew since (then they are compared).
    QHash<std::int32_t, std::int32_t> m_beruehrteZeilen;
    bool m_zeilenNeuGelesen = true;
    // Whether the stored rows as opened were numbered as the save numbers them (and held no
    // empty row), and no row was stored, deleted, moved, renumbered or retyped (stored empty)
    // since: the save then checks only the rows that may differ. Both hold until a re-read.
    bool m_geordnetSeitDemOeffnen = false, m_ohneLeereSeitDemOeffnen = false;
    // The post under way stores a new row or changes a row's place, number, type or main row.
    bool m_postAendertNummerierung = false;
    bool m_variablenListeFortsetzen = false; // the head's replacement adds to the positions' list
    void ZeilenBeimOeffnenPruefen();
    // The positions generator when the rows were last read: a row of the document with a higher
    // ID that the rows in memory lack was written past them.
    qint64 m_generatorBeimLesen = -1;
    // The empty row's key drawn with the lock row (0: none): the open's empty row takes it.
    qint64 m_vorgezogenerSchluessel = 0;
};

} // namespace ferolt::processing
