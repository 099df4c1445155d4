// The contact editor's work on persons and addresses: the automatic main person when the kind
// changes, the links of the contact row to replaced or deleted addresses and persons, the
// chosen addresses, the place search of the main address, and gender, letter salutation and
// translation of persons.

#include "uFO_KontakteNeuBearbeitenDM.h"

#include "EditorSupport.h"

#include "AnredeRegeln.h"
#include "uFO_OrteUndPLZListeAnzeigen01.h"
#include "uUN_GeoDatenRoutinen.h"
#include "uUN_Kontaktverwaltung.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_SpeicherTabellen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "platform/core/FeroltException.h"
#include "platform/db/FbQuery.h"
#include "platform/memtable/MemTable.h"

namespace ferolt::contacts {

namespace {

// May be null, so the result is checked before use.
const lookups::LookupLists *listenKontaktEditorPersonenAnschriften() { return lookups::LookupLists::current(); }

// The cast only makes field() callable on a const data set; the value is read and not changed.
QString text(const db::DataSet &d, const char *f) { return const_cast<db::DataSet &>(d).field(QLatin1String(f)).asString(); }

// Each pair holds the address column at index 0 and the person column at index 1 of one link in
// the contact row. The two update methods below rely on that order.
const char *const Verknuepfungen[4][2] = {{"MAIN_ADDRESSID", "MAIN_PERSONID"},
                                         {"DEL_ADDRESSID", "DEL_PERSONID"},
                                         {"INV_ADDRESSID", "INV_PERSONID"},
                                         {"MARKETING_ADDRESSID", "MARKETING_PERSONID"}};

} // namespace

// Looks the address's person up in the open person query and joins the names: "Muster" and "Eva"
// give "Muster, Eva", while a single filled name stands without a comma. The text is empty for
// PERSONID 0, a closed query or a person that is not found.
QString TFO_KontakteNeuBearbeitenDM::xPERSONDATA(const db::DataSet &Anschrift) const
{
    const int person = const_cast<db::DataSet &>(Anschrift).field(QStringLiteral("PERSONID")).asInteger();
    db::FbQuery &p = *IBOQueryAnsprechpartner;
    if (person == 0 || !p.isOpen())
        return {};
    // locate moves the cursor of a query shared with the rest of the editor, so the position is
    // kept and restored below.
    const db::Bookmark mark = p.bookmark();
    QString ergebnis;
    if (p.locate(QStringLiteral("ID"), person)) {
        const QString name1 = text(p, "NAME1"), name2 = text(p, "NAME2");
        ergebnis = !name1.isEmpty() && !name2.isEmpty() ? name1 + QStringLiteral(", ") + name2 : name1 + name2;
    }
    p.gotoBookmark(mark);
    return ergebnis;
}

// Leaves an open query as it is, even if MAIN_PERSONID has changed since; it must be closed first
// to load another person.
void TFO_KontakteNeuBearbeitenDM::hauptansprechpartnerOeffnen()
{
    db::FbQuery &p = *IBOQueryHauptansprechpartner;
    if (p.isOpen())
        return;
    const int id = IBOQueryKontakte->field(QStringLiteral("MAIN_PERSONID")).asInteger();
    // An id below 1 means no main person is linked; -10000 is asked for instead, so that 0 is
    // never looked up as a person.
    p.param(QStringLiteral("ID")).setInteger(id < 1 ? -10000 : id);
    p.open();
}

// Without a main person, one is appended and its new ID is linked in the contact and in the main
// address. With one, data flows the other way: the person's names go into the contact and its
// phone, mail and fax data into the main address. The result is 0 in both cases.
std::uint8_t TFO_KontakteNeuBearbeitenDM::AutomatischenHauptansprechpartnerBeiPrivatkontaktAnlegen()
{
    hauptansprechpartnerOeffnen();
    db::FbQuery &k = *IBOQueryKontakte;
    db::FbQuery &p = *IBOQueryHauptansprechpartner;
    db::FbQuery &a = *IBOQueryHauptanschrift;
    inBearbeitung(k);
    // The second condition keeps a row that is already being entered from being followed by
    // another one.
    if (p.isEmpty() && !p.isEditing()) {
        p.append();
        NeuenHauptansprechpartnerInitialisieren();
        const int id = p.field(QStringLiteral("ID")).asInteger();
        k.field(QStringLiteral("MAIN_PERSONID")).setInteger(id);
        inBearbeitung(a);
        if (a.isEditing())
            a.field(QStringLiteral("PERSONID")).setInteger(id);
    } else {
        // Cleared first, so that no old name survives where the person's field is empty. NAME3 is
        // cleared without a new value, since the loop below does not read it from the person.
        for (const char *f : {"SALUTATION", "TITLE", "NAME1", "NAME2", "NAME3"})
            k.field(QLatin1String(f)).clear();
        for (const char *f : {"SALUTATION", "TITLE", "NAME1", "NAME2"})
            if (const QString w = text(p, f); !w.isEmpty())
                k.field(QLatin1String(f)).setString(w);
        inBearbeitung(a);
        // The address is written only if it really went into edit mode; otherwise the contact is
        // still updated and the address stays as it was.
        if (a.isEditing()) {
            // WEBSITE is only cleared, as no value is taken from the person for it. A phone number
            // that is empty after TelefonnummerBereinigen leaves its field cleared too.
            for (const char *f : {"PHONE1", "PHONE2", "MOBILE", "FAX", "EMAIL1", "EMAIL2", "WEBSITE"})
                a.field(QLatin1String(f)).clear();
            for (const char *f : {"PHONE1", "PHONE2", "MOBILE", "FAX"})
                if (const QString w = TelefonnummerBereinigen(text(p, f)); !w.isEmpty())
                    a.field(QLatin1String(f)).setString(w);
            for (const char *f : {"EMAIL1", "EMAIL2"})
                if (const QString w = text(p, f); !w.isEmpty())
                    a.field(QLatin1String(f)).setString(w);
        }
    }
    inBearbeitung(p);
    // Set for a person that existed before as well as for a new one.
    p.field(QStringLiteral("AUTOCREATED")).setInteger(-1);
    return 0;
}

// Differs from the private case when a main person exists: nothing is copied from it, the
// contact's names are only emptied, and the main address is not touched. The address is put into
// edit only to link a newly appended person.
std::uint8_t TFO_KontakteNeuBearbeitenDM::AutomatischenHauptansprechpartnerBeiFirmenkontaktAnlegen()
{
    hauptansprechpartnerOeffnen();
    db::FbQuery &k = *IBOQueryKontakte;
    db::FbQuery &p = *IBOQueryHauptansprechpartner;
    inBearbeitung(k);
    if (p.isEmpty() && !p.isEditing()) {
        p.append();
        NeuenHauptansprechpartnerInitialisieren();
        const int id = p.field(QStringLiteral("ID")).asInteger();
        k.field(QStringLiteral("MAIN_PERSONID")).setInteger(id);
        db::FbQuery &a = *IBOQueryHauptanschrift;
        inBearbeitung(a);
        if (a.isEditing())
            a.field(QStringLiteral("PERSONID")).setInteger(id);
    } else {
        // The person keeps its data; the contact's names were the person's.
        for (const char *f : {"SALUTATION", "TITLE", "NAME1", "NAME2", "NAME3"})
            k.field(QLatin1String(f)).clear();
    }
    inBearbeitung(p);
    p.field(QStringLiteral("AUTOCREATED")).setInteger(-1);
    return 0;
}

// Replaces Alt by Neu in each of the four person links. The contact goes into edit mode only on a
// match, so a person that is linked nowhere leaves it unmodified. The result is 0 even without a
// match and 254 after an exception; links set before the exception keep their new value in the
// row.
std::uint8_t TFO_KontakteNeuBearbeitenDM::AnsprechpartnerVerknuepfungenAktualisieren(std::int32_t Alt, std::int32_t Neu)
{
    try {
        db::FbQuery &k = *IBOQueryKontakte;
        for (const auto &v : Verknuepfungen) {
            db::Field &f = k.field(QLatin1String(v[1]));
            if (f.asInteger() == Alt) {
                inBearbeitung(k);
                f.setInteger(Neu);
            }
        }
        return 0;
    } catch (const FeroltException &) {
        return 254;
    }
}

// Only the address column is compared; the person column beside it takes NeuePerson whatever it
// held. With DEL_ADDRESSID and INV_ADDRESSID both 12, a call with 12, 15 and 4 sets both pairs to
// address 15 and person 4 and leaves the other two pairs alone.
std::uint8_t TFO_KontakteNeuBearbeitenDM::AnschriftVerknuepfungenAktualisieren(std::int32_t Alt, std::int32_t Neu,
                                                                               std::int32_t NeuePerson)
{
    try {
        db::FbQuery &k = *IBOQueryKontakte;
        for (const auto &v : Verknuepfungen) {
            if (k.field(QLatin1String(v[0])).asInteger() != Alt)
                continue;
            inBearbeitung(k);
            k.field(QLatin1String(v[0])).setInteger(Neu);
            k.field(QLatin1String(v[1])).setInteger(NeuePerson);
        }
        return 0;
    } catch (const FeroltException &) {
        return 254;
    }
}

// Copies the row on which IBOQueryAlleAnschriften stands, so the caller must have located it. On
// an exception the half-filled row is cancelled and the result is false; the message is left to
// the caller.
bool TFO_KontakteNeuBearbeitenDM::AnschriftInAuswahlUebernehmen()
{
    memtable::MemTable &m = *SQLMemTableAusgewaehlteAnschriften;
    db::FbQuery &a = *IBOQueryAlleAnschriften;
    try {
        m.append();
        for (const char *f : {"ID", "ADDRESS_KIND", "PERSONID", "ADDRESSFORMATID", "COMPANYNAME1", "COMPANYNAME2", "STREET",
                              "COUNTRY", "ZIPCODE", "CITY", "EMAIL1", "EMAIL2", "WEBSITE"})
            m.field(QLatin1String(f)).setValue(a.field(QLatin1String(f)).value());
        for (const char *f : {"PHONE1", "PHONE2", "MOBILE", "FAX"})
            m.field(QLatin1String(f)).setString(TelefonnummerBereinigen(text(a, f)));
        // The person's names are stored as text in the memory row, so later changes to the person
        // do not show there until the addresses are read in again.
        m.field(QStringLiteral("xPERSONDATA")).setString(xPERSONDATA(a));
        m.post();
        return true;
    } catch (const FeroltException &) {
        if (m.isEditing())
            m.cancel();
        return false;
    }
}

// Rebuilds the memory table from the contact's delivery, invoice and marketing links; the main
// address is not among them. Results are 0 for success, 255 if the table could not be emptied, 254
// if a row could not be copied and 253 after any other FeroltException.
std::uint8_t TFO_KontakteNeuBearbeitenDM::AusgewaehlteAnschriftenEinlesen()
{
    memtable::MemTable &m = *SQLMemTableAusgewaehlteAnschriften;
    if (SpeicherTabelleLeeren(&m) != 0)
        return 255;
    if (!m.isOpen())
        m.open();
    db::FbQuery &a = *IBOQueryAlleAnschriften;
    try {
        // The value -1 stands for a closed query, which has no position to go back to.
        const db::Bookmark mark = a.isOpen() ? a.bookmark() : -1;
        a.disableControls();
        // Its destructor switches the controls on again on every way out, including exceptions,
        // and on success only after the bookmark has been restored.
        struct Freigabe
        {
            db::DataSet &d;
            ~Freigabe() { d.enableControls(); }
        } freigabe{a};
        QList<int> genommen;
        for (const char *f : {"DEL_ADDRESSID", "INV_ADDRESSID", "MARKETING_ADDRESSID"}) {
            const int id = IBOQueryKontakte->field(QLatin1String(f)).asInteger();
            // Links that are unset or not found are skipped without a message. An address used
            // twice is taken once: links 7, 7 and 9 give the rows 7 and 9.
            if (id <= 0 || genommen.contains(id) || !a.isOpen() || !a.locate(QStringLiteral("ID"), id))
                continue;
            genommen << id;
            if (!AnschriftInAuswahlUebernehmen()) {
                MeldungFehler(kontaktmeldungen::AnschriftenEinlesen);
                return 254;
            }
        }
        if (mark >= 0)
            a.gotoBookmark(mark);
        return 0;
    } catch (const FeroltException &e) {
        MeldungAnwendungsfehlerMitDetails(kontaktmeldungen::AnschriftenEinlesen, e.message());
        return 253;
    }
}

// The filter stays on until it is changed or switched off. An ID without a row leaves the table
// looking empty and still returns 0.
std::uint8_t TFO_KontakteNeuBearbeitenDM::AusgewaehlteAnschriftenFiltern(std::int32_t GesuchteAdressID)
{
    try {
        memtable::MemTable &m = *SQLMemTableAusgewaehlteAnschriften;
        m.setFilter(QStringLiteral("ID=") + QString::number(GesuchteAdressID));
        m.setFiltered(true);
        return 0;
    } catch (const FeroltException &) {
        return 254;
    }
}

// Has ortInZeileSetzen work on the main address row and turns its bool into the editor's codes:
// true becomes 0, false becomes 1.
std::uint8_t TFO_KontakteNeuBearbeitenDM::GeoDatenSetzen(TPLZOrtSuchmodus Suchmodus, const QString &Land, const QString &PLZ,
                                                         const QString &Ort, std::int32_t RegionID)
{
    return ortInZeileSetzen(ZuVerwendendeTransaktion, Suchmodus, Land, PLZ, Ort, RegionID, *IBOQueryHauptanschrift, "COUNTRY",
                            "ZIPCODE", "CITY")
               ? 0
               : 1;
}

// GENDER always follows SALUTATION here, so a value entered by hand is overwritten. Without a main
// person nothing happens.
void TFO_KontakteNeuBearbeitenDM::pub_HauptansprechpartnerGeschlechtSetzen()
{
    db::FbQuery &p = *IBOQueryHauptansprechpartner;
    if (!p.isOpen() || p.isEmpty())
        return;
    inBearbeitung(p);
    p.field(QStringLiteral("GENDER")).setInteger(GeschlechtZurAnrede(text(p, "SALUTATION")));
}

// The salutation is first brought back to its German form, because the letter salutation is built
// from that form and the target language.
void TFO_KontakteNeuBearbeitenDM::pub_HauptansprechpartnerBriefanredeSetzen()
{
    db::FbQuery &p = *IBOQueryHauptansprechpartner;
    if (!p.isOpen() || p.isEmpty())
        return;
    BriefanredeAusAnredeSetzen(p, DeutscheAnrede(text(p, "SALUTATION")), sprache());
}

// Moves salutation, letter salutation and title of the contact's other persons to the current
// language. The German text is the link between languages: each value is first traced back to its
// German entry and from there to the target language. The main person is left out by its ID, and
// without lookup lists nothing is changed.
void TFO_KontakteNeuBearbeitenDM::pub_AnsprechpartnerdatenNachSprachenaenderungAktualisieren()
{
    const lookups::LookupLists *l = listenKontaktEditorPersonenAnschriften();
    if (!l)
        return;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    TempQuery q = dm->HoleFreieTEMPQuery(ZuVerwendendeTransaktion);
    q->sql() << QStringLiteral("select * from BAS_CONTACT_PERSONS where CONTACTID = :CONTACTID and ID <> :ID");
    q->param(QStringLiteral("CONTACTID")).setInteger(KontaktID());
    q->param(QStringLiteral("ID")).setInteger(IBOQueryKontakte->field(QStringLiteral("MAIN_PERSONID")).asInteger());
    // The rows are edited and posted through this query, so it has to be live and writable.
    q->setLive(true);
    q->setReadOnly(false);
    q->open();
    const int zielSprache = sprache();
    for (q->first(); !q->eof(); q->next()) {
        q->edit();
        // Stays empty for a person without a salutation; the letter salutation is still set anew
        // from that empty value.
        QString deutscheAnrede;
        if (const QString anrede = text(*q, "SALUTATION"); !anrede.isEmpty()) {
            deutscheAnrede = l->ksdAnreden.HoleDeutscheAnredeZuAnrede(anrede);
            setzeOderLeere(*q, "SALUTATION", l->ksdAnreden.HoleAnredeZurDeutschenAnredeUndSprache(deutscheAnrede, zielSprache));
        }
        BriefanredeAusAnredeSetzen(*q, deutscheAnrede, zielSprache);
        if (const QString titel = text(*q, "TITLE"); !titel.isEmpty())
            setzeOderLeere(*q, "TITLE",
                           l->ksdTitel.HoleTitelZumDeutschenTitelUndSprache(l->ksdTitel.HoleDeutschenTitelZuTitel(titel), zielSprache));
        DatensatzPostenMitWiederholung(q.get(), kontaktmeldungen::Kontaktdaten, true);
    }
}

} // namespace ferolt::contacts
