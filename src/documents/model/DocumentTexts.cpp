#include "DocumentTexts.h"

#include "platform/db/DataSet.h"
#include "platform/richtext/RichTextFormat.h"

#include <unordered_map>

namespace ferolt::documents {

QString SlotNummer(int n)
{
    // Rows are read slot by slot: the numbers are made once, not for every field of every row.
    static const QStringList zahlen = [] {
        QStringList z;
        for (int i = 0; i < 100; ++i)
            z << QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        return z;
    }();
    return n >= 0 && n < 100 ? zahlen.at(n) : QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

const QStringList &NummerierteSpalten(const QString &Stamm, int Anzahl)
{
    // Node-based: a name handed out stays where it is while other stems are added.
    thread_local std::unordered_map<QString, QStringList> spalten;
    QStringList &namen = spalten[Stamm];
    for (int n = int(namen.size()) + 1; n <= Anzahl; ++n)
        namen << Stamm + SlotNummer(n);
    return namen;
}

DocumentTextSlots::DocumentTextSlots(const QStringList &columnPrefixes, WithoutSource withoutSource)
    : m_prefixes(columnPrefixes), m_withoutSource(withoutSource),
      m_slots(std::size_t(columnPrefixes.size()) * SlotsPerGroup)
{
}

QString DocumentTextSlots::columnName(int index) const
{
    return NummerierteSpalten(m_prefixes.at(index / SlotsPerGroup), SlotsPerGroup).at(index % SlotsPerGroup);
}

std::int8_t DocumentTextSlots::Initialisieren()
{
    for (QByteArray &s : m_slots)
        s.clear();
    return 0;
}

void DocumentTextSlots::assignFrom(const DocumentTextSlots *source)
{
    if (!source) {
        if (m_withoutSource == WithoutSource::Empty)
            Initialisieren();
        return;
    }
    if (source == this)
        return;
    Initialisieren();
    for (std::size_t i = 0; i < m_slots.size() && i < source->m_slots.size(); ++i)
        m_slots[i] = source->m_slots[i];
}

std::uint8_t DocumentTextSlots::readSlots(db::DataSet *cursor, bool onlyWhenFilled)
{
    if (!cursor)
        return 254;
    for (int i = 0; i < slotCount(); ++i) {
        QByteArray bytes = cursor->field(columnName(i)).asBytes();
        // Our rich text is XML, not UTF-16: "filled" means its plain text is not blank.
        if (onlyWhenFilled && ferolt::richtext::toPlainText(bytes).trimmed().isEmpty())
            continue;
        m_slots[std::size_t(i)] = std::move(bytes);
    }
    return 0;
}

std::uint8_t DocumentTextSlots::writeSlots(db::DataSet *query) const
{
    if (!query)
        return 254;
    for (int i = 0; i < slotCount(); ++i)
        query->field(columnName(i)).setBytes(m_slots[std::size_t(i)]);
    return 0;
}

TVorgangsTexte::TVorgangsTexte()
    : DocumentTextSlots({QStringLiteral("LEADIN_TEXT_L"), QStringLiteral("LEADOUT_TEXT_L")}, WithoutSource::Empty)
{
}

TZahlungsArtTexte::TZahlungsArtTexte()
    : DocumentTextSlots({QStringLiteral("PAYMENT_CONDITION_TEXT_L")}, WithoutSource::Empty)
{
}

TLieferbedingungsTexte::TLieferbedingungsTexte()
    : DocumentTextSlots({QStringLiteral("DELIVERY_CONDITION_TEXT_L")}, WithoutSource::Empty)
{
}

TProduktBeschreibung::TProduktBeschreibung()
    : DocumentTextSlots({QStringLiteral("PRODUCT_DESCRIPTION_L")}, WithoutSource::Keep)
{
}

TBriefInhalt::TBriefInhalt() : DocumentTextSlots({QStringLiteral("BODY_TEXT_L")}, WithoutSource::Keep) {}

} // namespace ferolt::documents
