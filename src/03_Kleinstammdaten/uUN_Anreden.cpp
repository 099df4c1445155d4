#include "uUN_Anreden.h"

#include "platform/db/DataSet.h"

namespace ferolt::lookups {

namespace {

QStringList labelQuery(const QString &rest, const QString &table)
{
    return {QStringLiteral("select ID, LABEL_L01, LABEL_L02, LABEL_L03, LABEL_L04, LABEL_L05, LABEL_L06, LABEL_L07, "
                           "LABEL_L08, LABEL_L09, LABEL_L10") + rest + QLatin1Char(' '),
            QStringLiteral("from ") + table + QLatin1Char(' '), QStringLiteral("where ID > 0 order by LABEL_L01")};
}

// Slot of an operation that takes the language number as the slot itself.
int directSlot(int sprache) { return sprache; }

} // namespace

const LookupListSpec &AnredenTraits::spec()
{
    static const LookupListSpec s{labelQuery(QString(), QStringLiteral("SUP_SALUTATIONS")),
                                  QStringLiteral("(Anrede auswählen)"), QStringLiteral("<neue Anrede anlegen...>")};
    return s;
}

const LookupListSpec &TitelTraits::spec()
{
    static const LookupListSpec s{labelQuery(QString(), QStringLiteral("SUP_TITLES")),
                                  QStringLiteral("(Titel auswählen)"), QStringLiteral("<neuen Titel anlegen...>")};
    return s;
}

const LookupListSpec &BriefanredenTraits::spec()
{
    static const LookupListSpec s{labelQuery(QStringLiteral(", IS_PERSONAL, DEFAULT_SALUT_ADDRESS"),
                                             QStringLiteral("SUP_SALUTATORY_ADDRESSES")),
                                  QStringLiteral("(Briefanrede auswählen)"),
                                  QStringLiteral("<neue Briefanrede anlegen...>"), 32,
                                  QStringLiteral("DEFAULT_SALUT_ADDRESS")};
    return s;
}

void BriefanredenTraits::readRow(Entry &e, db::DataSet &row) { e.banrPersoenlich = rowFlag(row, QStringLiteral("IS_PERSONAL")); }

template <class Traits>
std::uint8_t TextValuedList<Traits>::fillTextCombo(ui::PickItemList &items, QString &sought, std::int32_t soughtId,
                                                   int sprache, const typename Base::RowFilter &skip,
                                                   const QString &choiceText) const
{
    return fillFrame(items, this->m_table.isEmpty(), [&] {
        const int slot = slotForLanguage(sprache);
        ui::PickItemList out;
        for (const auto &l : this->m_table) {
            const std::int32_t id = Base::idOf(l);
            const QString &text = Base::labelOf(l, slot);
            if (id == soughtId)
                sought = text;
            if (skip && skip(l))
                continue;
            QVariant value;
            QString description = text;
            switch (id) {
            case 0:
                if (!choiceText.isEmpty())
                    description = choiceText;
                break;
            case -1: value = QStringLiteral("-n-"); break;
            case -2: value = QStringLiteral("-t-"); break;
            default: value = text; break;
            }
            // The row's ID as tag: an editor finds the entry it just created by it.
            out.add(description, value, -1, id);
        }
        items = std::move(out);
    });
}

template <class Traits>
QString TextValuedList<Traits>::germanOf(const QString &text) const
{
    QString result;
    if (text.trimmed().isEmpty())
        return result;
    for (const auto &l : this->m_table) {
        for (int slot = 1; slot <= 8; ++slot) {
            if (equalsIgnoringAsciiCase(Base::labelOf(l, slot), text)) {
                result = Base::labelOf(l, 1);
                break;
            }
        }
    }
    return result;
}

template <class Traits>
QString TextValuedList<Traits>::germanOfInLanguage(const QString &text, int sprache) const
{
    if (text.trimmed().isEmpty())
        return {};
    const int slot = slotForLanguage(sprache);
    for (const auto &l : this->m_table)
        if (equalsIgnoringAsciiCase(Base::labelOf(l, slot), text))
            return Base::labelOf(l, 1);
    return {};
}

template <class Traits>
QString TextValuedList<Traits>::translationOf(const QString &german, int sprache) const
{
    if (german.trimmed().isEmpty())
        return {};
    const int slot = slotForLanguage(sprache);
    for (const auto &l : this->m_table)
        if (equalsIgnoringAsciiCase(Base::labelOf(l, 1), german))
            return Base::labelOf(l, slot);
    return {};
}

template class TextValuedList<AnredenTraits>;
template class TextValuedList<TitelTraits>;
template class TextValuedList<BriefanredenTraits>;

std::uint8_t TBriefanreden::ComboboxFuellen(ui::PickItemList &ImageComboBoxProperties_Briefanreden,
                                            QString &GesuchteBriefanrede, std::int32_t GesuchteID, bool FuerKontakt,
                                            int Sprache) const
{
    if (!FuerKontakt)
        return fillTextCombo(ImageComboBoxProperties_Briefanreden, GesuchteBriefanrede, GesuchteID, Sprache);
    const int slot = slotForLanguage(Sprache);
    return fillTextCombo(
        ImageComboBoxProperties_Briefanreden, GesuchteBriefanrede, GesuchteID, Sprache,
        [slot](const TBriefanredenListe &l) { return l[slot].banrPersoenlich; },
        QStringLiteral("(Briefanrede des jeweiligen Ansprechpartners verwenden)"));
}

std::int32_t TBriefanreden::HoleIDZuBriefanredeUndSprache(const QString &Briefanrede, int Sprache) const
{
    if (Briefanrede.trimmed().isEmpty())
        return 0;
    const int slot = directSlot(Sprache);
    for (const TBriefanredenListe &l : m_table)
        if (equalsIgnoringAsciiCase(labelOf(l, slot), Briefanrede))
            return idOf(l);
    return 0;
}

QString TBriefanreden::HoleBriefanredeZuID(std::int32_t BriefanredenID) const
{
    if (BriefanredenID < 1)
        return {};
    for (const TBriefanredenListe &l : m_table)
        if (idOf(l) == BriefanredenID)
            return labelOf(l);
    return {};
}

bool TBriefanreden::HoleBriefanredeZuAnredeUndSprache(const QString &Anrede, int Sprache, TBriefanrede &Ergebnis) const
{
    const int slot = directSlot(Sprache);
    auto suche = [&](const QString &teil) -> const TBriefanredenListe * {
        const QString gross = teil.toUpper();
        for (const TBriefanredenListe &l : m_table)
            if (labelOf(l).toUpper().contains(gross))
                return &l;
        return nullptr;
    };
    QString suchText;
    if (Anrede == QLatin1String("Herr"))
        suchText = QStringLiteral("Sehr geehrter Herr");
    else if (Anrede == QLatin1String("Frau"))
        suchText = QStringLiteral("Sehr geehrte Frau");
    else if (Anrede == QLatin1String("Familie"))
        suchText = QStringLiteral("Sehr geehrte Familie");
    const TBriefanredenListe *gefunden = suchText.isEmpty() ? nullptr : suche(suchText);
    if (!gefunden)
        gefunden = suche(QStringLiteral("Sehr geehrte Damen und Herren"));
    if (!gefunden)
        return false;
    Ergebnis = (*gefunden)[slot];
    return true;
}

bool TBriefanreden::IstBriefanredePersoenlich(const QString &Briefanrede) const
{
    if (Briefanrede.isEmpty())
        return false;
    const QString gross = Briefanrede.toUpper();
    for (const TBriefanredenListe &l : m_table)
        if (labelOf(l).toUpper().contains(gross))
            return l[1].banrPersoenlich;
    return false;
}

} // namespace ferolt::lookups
