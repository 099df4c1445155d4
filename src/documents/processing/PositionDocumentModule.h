#pragma once

// The editing data module of a document kind with positions (quote to price request), written
// once and driven by the kind's traits: the head and positions datasets in the window's or the
// module's own transaction, new and stored documents with their record lock, number and
// read-only mode, the head's events, the number copied into the positions, the clerk list and
// the stored-version copy. A kind's module class is a thin subclass that fills the hooks.

#include "DocumentEditingModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QPointer>
#include <QString>

namespace ferolt::documents {
struct DocumentKindTraits;
class PositionDocument;
class TVorgangskettenVerwaltung;
}

namespace ferolt::processing {

class PositionDocumentModule : public DocumentEditingModule
{
    Q_OBJECT
public:
    explicit PositionDocumentModule(TVorgangsArt VorgangsArt, QObject *parent = nullptr);
    ~PositionDocumentModule() override;

    std::int8_t Neu(const NeuOptionen &Optionen) override;
    std::int8_t Bearbeiten(const BearbeitenOptionen &Optionen) override;
    std::int8_t Speichern(bool AutoSpeicherungVorAusgabe) override;
    std::int8_t Abbrechen(bool GespeicherteVersionWiederherstellen) override;

    db::DataSet *KopfDaten() const override;
    db::DataSet *PositionsDaten() const override;
    DocumentEditingFrame *Frame() const override;
    TextVariableHints *RichViewController() const override { return m_hinweise.get(); }
    void SchreibschutzAktivieren() override;

    const documents::DocumentKindTraits &Traits() const { return *m_traits; }
    db::FbQuery &Sachbearbeiter() const { return *m_sachbearbeiter; }
    // The number determined for or read from the document, and the rule it comes from.
    const QString &ZuVerwendendeNummer() const { return m_nummer; }
    std::int32_t ZuVerwendendeNummernKreisID() const { return m_nummernKreisID; }
    const QString &AnmerkungsTabellenName() const { return m_anmerkungsTabelle; }
    // The copy of the stored document taken when it was opened; null for a new one.
    documents::PositionDocument *GespeicherteVersion() const { return m_gespeicherteVersion.get(); }
    documents::TVorgangskettenVerwaltung *VorgangskettenVerwaltung() const { return m_ketten.get(); }
    // The caption the document's tab carries.
    const QString &TabTitel() const { return m_tabTitel; }

    std::int8_t DatensatzPruefungVorUmwandlung() override;
    void LeerePositionenFuerVorschauLoeschen() override;

    // Completes the head for the save (audit and clerk); an empty text: in order.
    QString DatensatzPruefung();
    // Whether every position is empty (also when there is none).
    bool SindPositionenLeer();
    // Deletes every empty position. 0; -2 positions not open.
    std::int8_t LeerePositionenLoeschen();
    // Final numbers by the kind's numbering policy, written through the numbering cursor.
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
    // Whether the chains allow the current position's type or product to change.
    bool PositionsAenderungMoeglich();
    // The price type the kind's positions are priced with.
    TProduktPreistyp PreisTyp() const { return priceType(); }
    // Switches the type rules off while rows are pasted with their stored values.
    void POSTYPEChangeEventAktualisieren(bool Aktivieren) { m_typRegelnAktiv = Aktivieren; }
    // The user's answer to a product price in a foreign currency.
    documents::TWaehrungsbehandlungVorgaenge pub_WaehrungsbehandlungVorgaenge = documents::wbvgKeineAngabe;

    // The document number into every position (not when read-only). 0.
    std::int8_t pub_VorgangsnummerInPositionenAktualisieren();
    // The next free whole position number: one above the highest whole number stored.
    QString ErmittleNaechstePOSNO() const;
    // Whether the current position is empty by the kind's rules (prices play no part).
    bool IstAktuellerDatensatzLeer() const;
    bool IstEineSpracheGefuellt() const;
    // The same by the kind's rules for the given type.
    bool IstLeer(quint8 Typ) const;

protected:
    // The kind's hooks; the defaults are the quote and order rules.
    virtual QWidget *createFrame(QWidget *host);
    virtual void newHeadDefaults(db::DataSet &Kopf);
    virtual void afterCreated() {}
    virtual TVorgangsStatus deriveStatus() const { return VorgangsStatus; }
    virtual bool mayAppendEmptyRow() const { return true; }
    virtual TKontaktTyp partnerKind() const;
    // Save refusals of the kind: quotes and orders -3 for all positions empty or a blank NAME1.
    virtual std::int8_t kindSaveChecks();
    // Positions hooks of the later kinds; empty by default.
    virtual QString positionsFilter() const { return {}; }
    virtual void extraPositionDefaults(db::DataSet &) {}
    virtual void afterProductTakeOver(db::DataSet &) {}
    virtual TProduktPreistyp priceType() const;

    // The kind's module class hands over the rich-text controller (it lives above this library).
    void setRichViewController(std::unique_ptr<TextVariableHints> Hinweise) { m_hinweise = std::move(Hinweise); }

    // The head's BeforePost: every rich-text column written anew, then the date rule.
    void KopfVorDemPosten();
    void PositionNeueZeile();
    // Appends the empty trailing row of an editable document.
    void LeereZeileAnhaengen();
    void FrameErzeugen(QWidget *EingebettetIn, int EindeutigeNummer);

private:
    void DatenmengenAnlegen();
    void PositionenOeffnen(std::int32_t KopfID);
    void PositionsFeldGeaendert(const QString &Name);
    void PositionsTypRegeln();
    void PositionVorDemPosten();
    void PositionNachDemPosten();
    // The numbering by the cursor's rows (ID, type, number, main row, typed flag).
    void Nummerieren(db::FbQuery &Cursor);
    std::int8_t KopfMitFreierNummerPosten();

    const documents::DocumentKindTraits *m_traits;
    std::unique_ptr<db::FbQuery> m_kopf;
    std::unique_ptr<db::FbQuery> m_positionen;
    std::unique_ptr<db::FbQuery> m_sachbearbeiter;
    std::unique_ptr<db::FbQuery> m_nummerierung;
    std::unique_ptr<db::FbQuery> m_textBausteine;
    std::unique_ptr<db::FbQuery> m_zahlungsTexte;
    std::unique_ptr<db::FbQuery> m_lieferTexte;
    std::unique_ptr<TNummernKreis> m_nummernKreis;
    std::unique_ptr<documents::PositionDocument> m_gespeicherteVersion;
    std::unique_ptr<documents::TVorgangskettenVerwaltung> m_ketten;
    std::unique_ptr<TextVariableHints> m_hinweise;
    QPointer<QWidget> m_frame;
    QString m_nummer;
    std::int32_t m_nummernKreisID = -1;
    QString m_anmerkungsTabelle;
    QString m_tabTitel;
    QString m_produktAnmerkung; // the remark of the product last taken over
    bool m_typRegelnAktiv = true;
    bool m_typRegelLaeuft = false;
};

} // namespace ferolt::processing
