#pragma once

// The formatted texts of a document in ten language slots: slot n is language n of TSprache
// (1 German .. 8 Italian), slots 9 and 10 carry no language. A slot holds the stored rich text's
// bytes exactly as its blob column holds them; the holders never look into them, except for
// the emptiness test of the product description.

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

namespace db { class DataSet; }

namespace ferolt::documents {

// A slot's two-digit number in a column name ("01" .. "99"), formatted once.
QString SlotNummer(int n);
// The column names Stamm01 .. Stamm<Anzahl>, made once per stem and thread: rows are read
// field by field, and composing the names cost more than reading the values.
const QStringList &NummerierteSpalten(const QString &Stamm, int Anzahl);

// One holder of ten slots per column group ("LEADIN_TEXT_L" gives LEADIN_TEXT_L01 .. _L10).
class DocumentTextSlots
{
public:
    static constexpr int SlotsPerGroup = 10;

    int slotCount() const { return int(m_slots.size()); }
    // Slot index from 0 across the groups; its column name.
    QByteArray &slot(int index) { return m_slots.at(std::size_t(index)); }
    const QByteArray &slot(int index) const { return m_slots.at(std::size_t(index)); }
    QString columnName(int index) const;

    // Empties every slot. 0.
    std::int8_t Initialisieren();

    // Replaces every slot with the blob of its column in the cursor's current row (NULL gives
    // an empty slot). With onlyWhenFilled a slot changes only when the plain text of the new
    // rich text is not blank. 0, or 254 without a cursor. A missing column raises the
    // database layer's error; the slots read before it keep their new content.
    std::uint8_t readSlots(db::DataSet *cursor, bool onlyWhenFilled = false);
    // Writes every slot into its column of the query's row in edit or insert state. 0, or 254
    // without a query.
    std::uint8_t writeSlots(db::DataSet *query) const;

protected:
    enum class WithoutSource { Empty, Keep };
    DocumentTextSlots(const QStringList &columnPrefixes, WithoutSource withoutSource);
    // Empties this holder and copies the source's slots; without a source as the member says.
    void assignFrom(const DocumentTextSlots *source);

private:
    QStringList m_prefixes;
    WithoutSource m_withoutSource;
    std::vector<QByteArray> m_slots;
};

// Lead-in and closing texts of a document head (LEADIN_TEXT_L01.., LEADOUT_TEXT_L01..).
class TVorgangsTexte : public DocumentTextSlots
{
public:
    TVorgangsTexte();
    QByteArray &EinleitungsText(int Sprache) { return slot(Sprache - 1); }
    QByteArray &SchlussText(int Sprache) { return slot(SlotsPerGroup + Sprache - 1); }
    std::uint8_t HoleVorgangsTexte(db::DataSet *Cursor) { return readSlots(Cursor); }
    void Assign(const TVorgangsTexte *Quelle) { assignFrom(Quelle); }
};

// Payment-condition text of a document head (PAYMENT_CONDITION_TEXT_L01..).
class TZahlungsArtTexte : public DocumentTextSlots
{
public:
    TZahlungsArtTexte();
    QByteArray &Text(int Sprache) { return slot(Sprache - 1); }
    std::uint8_t SetzeTexte(db::DataSet *Cursor) { return readSlots(Cursor); }
    void Assign(const TZahlungsArtTexte *Quelle) { assignFrom(Quelle); }
};

// Delivery-condition text of a document head (DELIVERY_CONDITION_TEXT_L01..).
class TLieferbedingungsTexte : public DocumentTextSlots
{
public:
    TLieferbedingungsTexte();
    QByteArray &Text(int Sprache) { return slot(Sprache - 1); }
    std::uint8_t SetzeTexte(db::DataSet *Cursor) { return readSlots(Cursor); }
    void Assign(const TLieferbedingungsTexte *Quelle) { assignFrom(Quelle); }
};

// Long product description of a position (PRODUCT_DESCRIPTION_L01..). Assign without a source
// keeps the texts.
class TProduktBeschreibung : public DocumentTextSlots
{
public:
    TProduktBeschreibung();
    QByteArray &Sprache(int Nummer) { return slot(Nummer - 1); }
    // NurWennGefuellt: product data fills only the languages it has, keeping the others.
    std::uint8_t SetzeProduktBeschreibung(db::DataSet *Cursor, bool NurWennGefuellt)
    {
        return readSlots(Cursor, NurWennGefuellt);
    }
    void Assign(const TProduktBeschreibung *Quelle) { assignFrom(Quelle); }
};

// Body of a letter (BODY_TEXT_L01.. of MOV_LETTERS). Assign without a source keeps the texts.
class TBriefInhalt : public DocumentTextSlots
{
public:
    TBriefInhalt();
    QByteArray &Sprache(int Nummer) { return slot(Nummer - 1); }
    std::uint8_t SetzeBriefInhalt(db::DataSet *Cursor) { return readSlots(Cursor); }
    std::uint8_t SpeichereBriefInhalt(db::DataSet *AktuelleQuery) const { return writeSlots(AktuelleQuery); }
    void Assign(const TBriefInhalt *Quelle) { assignFrom(Quelle); }
};

} // namespace ferolt::documents
