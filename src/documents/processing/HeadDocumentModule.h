#pragma once

// The head of an editing data module, written once for every kind with a numbered head (quote
// to price request, dunning letters): the head dataset and the clerk list, the number and its
// range (another rule, another date, a typed number, the bounded retry on the unique key), the
// head's BeforePost, the text-block take-over, the letter salutation and the remarks of the
// customer. The kinds with positions build on it; a head-only kind is a thin subclass.

#include "DocumentEditingModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QDate>
#include <QString>
#include <memory>

namespace ferolt::documents { struct DocumentKindTraits; }

namespace ferolt::processing {

class DocumentRemarks;

// The document date before the head is posted: a cleared date becomes the head's INSERTDATE, a
// date moved to another day gets the time of day now (the date field gives midnight).
void VorgangsDatumVorDemPosten(db::DataSet &Kopf, const QString &Feld);
// The clerks to choose from: the pseudo clerk, every visible user and the document's own clerk
// (parameter ID) even when hidden since; the display name and the hidden mark come with the rows.
void SachbearbeiterAbfrageSetzen(db::FbQuery &Abfrage);
// The letter salutation of a document without contact: the default one unless it is personal.
QString BriefanredeOhneKontakt();

class HeadDocumentModule : public DocumentEditingModule
{
    Q_OBJECT
public:
    explicit HeadDocumentModule(TVorgangsArt VorgangsArt, QObject *parent = nullptr);
    ~HeadDocumentModule() override;

    db::DataSet *KopfDaten() const override;
    const documents::DocumentKindTraits &Traits() const { return *m_traits; }
    db::FbQuery &Sachbearbeiter() const { return *m_sachbearbeiter; }
    // The number determined for or read from the document, and the rule it comes from.
    const QString &ZuVerwendendeNummer() const { return m_nummer; }
    std::int32_t ZuVerwendendeNummernKreisID() const { return m_nummernKreisID; }
    // A new number of the rule for the date (another rule, another date, the customer's rule),
    // the head posted at once: 0 renumbered; 1 nothing to do (the same rule's period holds);
    // -1 the post failed, the message shown and the previous number kept. AltesDatum: the date
    // the number was drawn for (invalid: the head's).
    std::int8_t VorgangsnummerNeuErmitteln(std::int32_t FuerNummernKreisID, const QDate &NeuesDatum, const QDate &AltesDatum = {});
    // A typed number through the number range: 0 taken (or unchanged), else the range's refusal.
    std::uint8_t NummerManuellUebernehmen(const QString &Nummer);
    // The lead-in and closing texts of a text block into the head for the ticked languages; a
    // German text already there is overwritten only after the question. 0 taken; 1 the user
    // kept the present text; -1 no such block or the head could not be posted.
    std::int8_t TextbausteinUebernehmen(std::int32_t ID, const TTextbausteinSprachAuswahl &Sprachen);

    // The notes of the customer (and the products of the positions) while the document is open.
    DocumentRemarks &Anmerkungen() const { return *m_anmerkungen; }
    // Rebuilds the remarks from the database.
    virtual void pub_KontaktBzwProduktAnmerkungenLaden();
    // The customer's address, names and contact person into the head (an address or person ID
    // of -1111 keeps the head's; empty salutations, titles and country are stored as null).
    void KundenAnschriftEintragen(const TKunde &Kunde);
    // The letter salutation: the customer's, or without customer the default one unless personal.
    QString HoleZuVerwendendeBriefanrede() const;
    // The customer's data taken over into the document.
    TKunde pub_KundenRecord;

protected:
    virtual TKontaktTyp partnerKind() const;
    // The document's number changed from Alt to Neu: typed by the user, or drawn anew from a
    // number range he switched to (not the module's other own writes).
    virtual void onNumberChanged(const QString &Alt, const QString &Neu) { (void)Alt; (void)Neu; }
    // The rule and number that numbered the stored document ID.
    void NummerZumVorgangLaden(std::int32_t ID);
    // Posts the head in edit; a number another workstation took meanwhile (a new document or a
    // changed number) is stepped on, a bounded number of times. 0 posted or another error left
    // for the caller's checked post; -4 no free number (the message shown, the head in edit).
    std::int8_t KopfMitFreierNummerPosten();
    // The head's number recorded as used by document ID; a number no longer free is drawn anew
    // and written into the head.
    void NummerAlsVerwendetSpeichern(std::int32_t ID);
    // After a save: the gaps of the document's number rule, asked about and listed for the
    // user; the text for the history, empty when the rule has none.
    QString NummernkreisLueckenNachSpeichern();
    // The head's BeforePost: every rich-text column written anew, then the date rule.
    void KopfVorDemPosten();

    const documents::DocumentKindTraits *m_traits;
    std::unique_ptr<db::FbQuery> m_kopf;
    std::unique_ptr<db::FbQuery> m_sachbearbeiter;
    std::unique_ptr<TNummernKreis> m_nummernKreis;
    QString m_nummer;
    // The number in the head was typed by the user (not drawn from the range) and not saved yet.
    bool m_nummerGetippt = false;
    std::int32_t m_nummernKreisID = -1;
    std::unique_ptr<DocumentRemarks> m_anmerkungen;
};

} // namespace ferolt::processing
