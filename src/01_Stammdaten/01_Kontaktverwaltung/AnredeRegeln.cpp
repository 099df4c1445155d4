#include "AnredeRegeln.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/db/DataSet.h"

namespace ferolt::contacts {

QString DeutscheAnrede(const QString &Anrede)
{
    const lookups::LookupLists *l = lookups::LookupLists::current();
    return l ? l->ksdAnreden.HoleDeutscheAnredeZuAnrede(Anrede) : QString();
}

int GeschlechtZurAnrede(const QString &Anrede)
{
    const QString deutsch = DeutscheAnrede(Anrede);
    if (deutsch.compare(QStringLiteral("Herr"), Qt::CaseInsensitive) == 0)
        return 1;
    if (deutsch.compare(QStringLiteral("Frau"), Qt::CaseInsensitive) == 0)
        return 2;
    return 0;
}

bool BriefanredeErsetzbar(const QString &Briefanrede, int Sprache)
{
    if (Briefanrede.trimmed().isEmpty())
        return true;
    const lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return false;
    // A new main person starts with the standard salutation: that is no choice of the user's, and
    // kept it would greet "Herr Berg" with "Sehr geehrte Damen und Herren".
    if (Briefanrede.compare(l->ksdBriefanreden.StandardBriefanrede().banrBezeichnung, Qt::CaseInsensitive) == 0)
        return true;
    const QString deutsch = l->ksdBriefanreden.HoleDeutscheBriefanredeZuBriefanrede(Briefanrede);
    const int slot = Sprache >= 1 && Sprache <= 10 ? Sprache : 1;
    for (const lookups::TBriefanredenListe &e : l->ksdBriefanreden.BriefanredenTabelle()) {
        const lookups::TBriefanrede &b = e[1];
        if (!b.banrPersoenlich || b.banrID > 4 || b.banrID < 1)
            continue;
        if ((!deutsch.isEmpty() && b.banrBezeichnung.compare(deutsch, Qt::CaseInsensitive) == 0)
            || e[slot].banrBezeichnung.compare(Briefanrede, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void BriefanredeAusAnredeSetzen(db::DataSet &Person, const QString &DeutscheAnredeText, int Sprache)
{
    db::Field &briefanrede = Person.field(QStringLiteral("SALUTATORY_ADDRESS"));
    if (!BriefanredeErsetzbar(briefanrede.asString(), Sprache))
        return;
    const auto bearbeiten = [&Person] {
        if (!Person.isEditing())
            Person.edit();
    };
    if (DeutscheAnredeText.isEmpty()) {
        if (Person.field(QStringLiteral("GENDER")).asInteger() == 0 && !briefanrede.isNull()) {
            bearbeiten();
            briefanrede.clear();
        }
        return;
    }
    const lookups::LookupLists *l = lookups::LookupLists::current();
    lookups::TBriefanrede b;
    if (!l || !l->ksdBriefanreden.HoleBriefanredeZuAnredeUndSprache(DeutscheAnredeText, Sprache, b))
        return;
    bearbeiten();
    if (b.banrBezeichnung.isEmpty())
        briefanrede.clear();
    else
        briefanrede.setString(b.banrBezeichnung);
}

} // namespace ferolt::contacts
