/*
 * Turns the codes of text variables into the texts that a printed document shows for a head, a
 * position or a product. Each of the three filling routines first loads the list of wanted
 * variables, then walks it and picks a source for each entry by searching the code for a marker
 * such as CONTACT_ or POSITION_; what remains of the code is usually the column name. The head and
 * position routines also read related rows by ID, with cursors borrowed under the transaction of
 * the caller's data set. Wert[0] takes the main text, and Wert[1] to Wert[7] are filled only for
 * variables that exist in several languages. The order of the code tests matters, because the
 * first match wins and some codes contain two markers.
 */
#include "uUN_TextvariablenWerte.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "documents/model/DocumentKindTraits.h"
#include "platform/db/DataSet.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"

#include <optional>

namespace ferolt::reporting {

namespace {

const QString FehlerText = QStringLiteral("Beim Ermitteln der Werte für die Textvariablen ist ein Fehler aufgetreten.");

const lookups::LookupLists *listen() { return lookups::LookupLists::current(); }

// Gives null as long as the global object or its configuration is missing, so callers have to test
// the result before they read a format from it.
TGrundEinstellungen *grund()
{
    TGlobal *g = Global();
    return g && g->glKonfiguration ? g->glKonfiguration->GrundEinstellungen() : nullptr;
}

// The firm's own country, used to find a VAT rate when no document head supplies another one. It
// is empty without company details.
QString eigenesLand()
{
    TGlobal *g = Global();
    if (!g || !g->glKonfiguration || !g->glKonfiguration->FirmenAngaben())
        return QString();
    return g->glKonfiguration->FirmenAngaben()->faLand;
}

// Fills the list with the variables of the wanted kinds. The list is cleared again on failure, so
// a caller that gets 254 finds it empty and not half filled.
std::uint8_t verfuegbare(TTextvariablenWerte &w, TVerfuegbareTextvariablen arten)
{
    w.clear();
    const lookups::LookupLists *l = listen();
    if (!l || l->ksdTextvariablen.VerfuegbareTextvariablenEinlesenUndWerteInitialisieren(w, arten) != 0) {
        w.clear();
        return 254;
    }
    return 0;
}

bool enthaelt(const QString &code, const QString &teil) { return code.contains(teil, Qt::CaseInsensitive); }
// Removes every occurrence of teil, not only a leading one, and ignores case.
// POSITION_CONTACT_PRODUCTNO without POSITION_ gives CONTACT_PRODUCTNO.
QString ohne(const QString &code, const QString &teil)
{
    QString s = code;
    return s.remove(teil, Qt::CaseInsensitive);
}

bool istBlob(const db::Field &f) { return f.type() == db::FieldType::Blob || f.type() == db::FieldType::Memo; }

// A column's value as text; blob columns give nothing (a code must not print stored bytes).
QString alsText(const db::Field *f)
{
    if (!f || f->isNull() || istBlob(*f))
        return QString();
    return f->asString();
}

// An invalid date gives an empty text, so a variable prints nothing in its place.
QString kurzesDatum(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd.MM.yyyy")) : QString(); }

// A numeric field formatted for a variable (the general rule of head and position values).
QString formatiert(const db::Field *f, const TTextvariable &v, std::int32_t waehrungsID)
{
    if (!f || f->isNull() || istBlob(*f))
        return QString();
    // Only floating-point columns get a number format; whole numbers, dates and texts are taken as
    // the field writes them.
    if (f->type() != db::FieldType::Double)
        return f->asString();
    // The field's own display format wins unless it is blank or the data set carries tag 1. In
    // those two cases the format follows from the column name, the variable's format kind and the
    // currency.
    QString format = f->info().displayFormat.trimmed();
    if (format.isEmpty() || (f->dataSet() && f->dataSet()->tag() == 1))
        format = TextvariablenAnzeigeFormatErmitteln(f->name(), v.tvAnzeigeFormat, waehrungsID);
    return format::formatFloat(format, f->asDouble());
}

// Lets the related rows be read in the same transaction as the caller's record, so both come from
// the same view of the data. A data set that is not an FbQuery gives null.
db::FbTransaction *transaktionVon(db::DataSet &d)
{
    auto *q = qobject_cast<db::FbQuery *>(&d);
    return q ? q->transaction() : nullptr;
}

// One row of a table by ID into a borrowed cursor; false when there is none.
bool zeileLesen(db::FbCursor &c, const QString &sql, std::int32_t id)
{
    // The ID is bound as a parameter; sql holds only the select and from part. On success the
    // cursor stays open on the row, because the callers read its columns later while they walk the
    // variables.
    c.sql() << sql << QStringLiteral("where ID = :ID");
    c.param(QStringLiteral("ID")).setInteger(id);
    c.open();
    if (c.eof()) {
        c.close();
        return false;
    }
    return true;
}

// A missing column and a null value both give 0. The callers treat an ID of 0 as no reference and
// skip the query.
std::int32_t ganzzahl(db::DataSet &d, const QString &name)
{
    db::Field *f = d.findField(name);
    return f && !f->isNull() ? f->asInteger() : 0;
}

// The clerk's columns a variable may read; everything else of the user row (the password
// hash above all) stays out of printed texts.
bool sachbearbeiterSpalte(const QString &name)
{
    static const QStringList erlaubt{QStringLiteral("SALUTATION"), QStringLiteral("TITLE"),      QStringLiteral("NAME1"),
                                     QStringLiteral("NAME2"),      QStringLiteral("PHONE"),      QStringLiteral("FAX"),
                                     QStringLiteral("MOBILE"),     QStringLiteral("EMAIL"),      QStringLiteral("DEPARTMENT"),
                                     QStringLiteral("FIRM_POSITION")};
    // The list is compared exactly and in upper case, so new entries must be written in upper case
    // too. A column that is not listed prints as empty.
    return erlaubt.contains(name.toUpper());
}

// Builds the opening line of a letter in up to eight languages. The salutation comes from the
// first source that applies: the text typed on the head, then the person row, then the salutation
// columns of the head. First and last name are taken from the same source, so that the greeting
// and the name belong to the same person.
void briefanrede(db::DataSet &kopf, db::FbCursor *person, TTextvariableWert &w)
{
    const lookups::LookupLists *l = listen();
    if (!l)
        return;
    const auto text = [&](const QString &n) { return alsText(kopf.findField(n)); };
    // Goes through the German form of the salutation, because the table is searched with German as
    // the language. An unknown salutation gives an empty text.
    const auto deutscheBriefanrede = [&](const QString &anrede) {
        lookups::TBriefanrede b;
        if (l->ksdBriefanreden.HoleBriefanredeZuAnredeUndSprache(l->ksdAnreden.HoleDeutscheAnredeZuAnrede(anrede), spDeutsch, b))
            return b.banrBezeichnung;
        return QString();
    };
    QString s = text(QStringLiteral("SALUTATORY_ADDRESS"));
    QString nachname, vorname;
    // Notes that the text was looked up in the table and not stored as written. For such a text
    // the name may be appended without first checking whether it already contains it.
    bool ausTabelle = false;
    if (!s.isEmpty()) {
        // A firm's head names the firm: whom its salutation greets is its contact person.
        const bool firma = ganzzahl(kopf, QStringLiteral("CONTACT_KIND")) == 2 && !text(QStringLiteral("PERSON_NAME1")).isEmpty();
        nachname = text(firma ? QStringLiteral("PERSON_NAME1") : QStringLiteral("NAME1"));
        vorname = text(firma ? QStringLiteral("PERSON_NAME2") : QStringLiteral("NAME2"));
    } else if (person) {
        nachname = alsText(person->findField(QStringLiteral("NAME1")));
        vorname = alsText(person->findField(QStringLiteral("NAME2")));
        s = alsText(person->findField(QStringLiteral("SALUTATORY_ADDRESS")));
        // The person's own stored letter salutation takes precedence; the table is asked only when
        // that is blank.
        if (s.isEmpty()) {
            s = deutscheBriefanrede(alsText(person->findField(QStringLiteral("SALUTATION"))));
            ausTabelle = true;
        }
    } else {
        QString anrede;
        // With contact kind 1 and no separate person salutation on the head, the customer is the
        // one greeted, so the head's own name columns are used. In the other cases the PERSON_
        // columns name the addressee.
        if (ganzzahl(kopf, QStringLiteral("CONTACT_KIND")) == 1 && text(QStringLiteral("PERSON_SALUTATION")).isEmpty()) {
            nachname = text(QStringLiteral("NAME1"));
            vorname = text(QStringLiteral("NAME2"));
            anrede = text(QStringLiteral("SALUTATION"));
        } else {
            nachname = text(QStringLiteral("PERSON_NAME1"));
            vorname = text(QStringLiteral("PERSON_NAME2"));
            anrede = text(QStringLiteral("PERSON_SALUTATION"));
        }
        s = deutscheBriefanrede(anrede);
        ausTabelle = true;
    }
    // A salutation typed on the head that the table does not know stays as typed.
    if (const QString deutsch = l->ksdBriefanreden.HoleDeutscheBriefanredeZuBriefanrede(s); !deutsch.isEmpty())
        s = deutsch;
    // The table's personal rows ("Sehr geehrte Frau") carry no name placeholder: without one the
    // person would be greeted without a name, whether the row came from the table now or was stored
    // on the person as the editor chose it.
    const bool nameAnhaengen = (ausTabelle || !s.contains(nachname.trimmed(), Qt::CaseInsensitive)) && !nachname.trimmed().isEmpty()
        && l->ksdBriefanreden.IstBriefanredePersoenlich(s)
        && !s.contains(QStringLiteral("{Nachname}"), Qt::CaseInsensitive) && !s.contains(QStringLiteral("{Vorname}"), Qt::CaseInsensitive);
    // Fills the placeholders, appends the name where needed and closes with a comma. With the last
    // name Muster, "Sehr geehrte Frau" becomes "Sehr geehrte Frau Muster,", while "Sehr geehrte
    // Frau {Nachname}," becomes the same text through the placeholder and keeps its single comma.
    // nameAnhaengen was settled on s and holds for the other languages as well.
    const auto einsetzen = [&](QString t) {
        t.replace(QStringLiteral("{Nachname}"), nachname, Qt::CaseInsensitive);
        t.replace(QStringLiteral("{Vorname}"), vorname, Qt::CaseInsensitive);
        t = t.trimmed();
        // An empty text is returned before the name and comma are added, otherwise a language
        // without an entry would print a lone comma.
        if (t.isEmpty())
            return t;
        if (nameAnhaengen)
            t += QLatin1Char(' ') + nachname.trimmed();
        // A salutation opens the letter and ends with its comma, whether the stored text has one or not.
        if (!t.endsWith(QLatin1Char(',')))
            t += QLatin1Char(',');
        return t;
    };
    // Only a copy of s is filled in. s itself must keep its placeholders, because the loop below
    // compares it with the table's German texts in zeile[1]; language slot 2 then lands in Wert[1]
    // and slot 8 in Wert[7].
    w.Wert[0] = einsetzen(s);
    // Every matching row is visited: the last one gives the other languages.
    for (const auto &zeile : l->ksdBriefanreden.BriefanredenTabelle())
        if (zeile[1].banrID > 0 && zeile[1].banrBezeichnung.compare(s, Qt::CaseInsensitive) == 0)
            for (int slot = 2; slot <= 8; ++slot)
                w.Wert[std::size_t(slot - 1)] = einsetzen(zeile[slot].banrBezeichnung);
}

// A missing column counts as 0 days. The value is read as a double, and the caller cuts off any
// fraction.
double tageDazu(db::DataSet &d, const QString &n) { return d.findField(n) ? d.findField(n)->asDouble() : 0; }

// The unit, VAT rate and brief description a position and a product both give, from the row's
// columns (the brief description from kurzSpalte_L01..08); false for any other name.
bool einheitSteuerKurztext(db::DataSet &Zeile, const QString &name, const QString &kurzSpalte, TTextvariableWert &w,
                           const lookups::LookupLists *l, const QString &land)
{
    // The names are compared with exact case here, so the callers pass them in upper case. The
    // unit is stored as a number and is translated once for each of the eight languages.
    if (name == QLatin1String("ENTITYCODE")) {
        if (db::Field *f = Zeile.findField(name); f && l)
            for (int s = 1; s <= 8; ++s)
                w.Wert[std::size_t(s - 1)] = l->ksdProduktEinheiten.NameZuIDUndSprache(f->asInteger(), TSprache(s));
        // True is returned even when the unit could not be looked up. The name counts as handled,
        // so the caller does not go on to print the bare code number.
        return true;
    }
    if (name == QLatin1String("VATCODE")) {
        if (db::Field *f = Zeile.findField(name); f && l) {
            // The rate depends on the country as well as on the code. A negative result leaves the
            // value as it was, whereas a rate of 0 is a real rate and is printed.
            const double satz = l->ksdMehrwertSteuerSaetze.SteuerSatzZuSteuerCodeUndLaenderCode(f->asInteger(), land);
            if (satz >= 0)
                w.Wert[0] = lookups::TMehrwertSteuerSaetze::formatiereSatz(satz);
        }
        return true;
    }
    // The column number is padded to two digits: with BRIEF_DESCRIPTION and s = 3 the column is
    // BRIEF_DESCRIPTION_L03 and its text goes to Wert[2]. Only the first language column is
    // tested; if it is missing, the values stay as they were initialised.
    if (name == QLatin1String("PRODUCT_BRIEF_DESCRIPTION")) {
        if (Zeile.findField(kurzSpalte + QStringLiteral("_L01")))
            for (int s = 1; s <= 8; ++s)
                w.Wert[std::size_t(s - 1)] =
                    alsText(Zeile.findField(QStringLiteral("%1_L%2").arg(kurzSpalte).arg(s, 2, 10, QLatin1Char('0'))));
        return true;
    }
    return false;
}

} // namespace

// Chooses the format by the variable's kind and, for amounts, by the last three characters of the
// column name. With currency 5, a total ending in _FC uses that currency's format for rounded
// amounts, while one ending in _LC keeps the format of the basic settings. An amount with neither
// ending gives an empty format, as does a variable without a format kind.
QString TextvariablenAnzeigeFormatErmitteln(const QString &FeldName, TFeldAnzeigeFormat AnzeigeFormat, std::int32_t WaehrungsID)
{
    const TGrundEinstellungen *g = grund();
    if (!g)
        return QString();
    // These are the defaults for the _FC columns and stay in force when the currency ID is 0, so
    // such a document shows both kinds of columns in the same format.
    QString betraege = g->AnzeigeFormatBetraege, gerundete = g->AnzeigeFormatGesamtBetraege;
    if (WaehrungsID != 0) {
        const lookups::LookupLists *l = listen();
        const TWaehrung w = l ? l->ksdWaehrungen.wrgHoleEintrag(WaehrungsID) : TWaehrung{};
        betraege = w.wrAnzeigeFormatBetraege;
        gerundete = w.wrAnzeigeFormatGerundeteBetraege;
    }
    const QString ende = FeldName.right(3).toUpper();
    switch (AnzeigeFormat) {
    case fafMengen:
        return g->AnzeigeFormatMengen;
    case fafProzentAngaben:
        return g->AnzeigeFormatFuerProzentAngaben;
    case fafBetraege:
        return ende == QLatin1String("_LC") ? g->AnzeigeFormatBetraege : ende == QLatin1String("_FC") ? betraege : QString();
    case fafGesamtbetraege:
        return ende == QLatin1String("_LC") ? g->AnzeigeFormatGesamtBetraege : ende == QLatin1String("_FC") ? gerundete : QString();
    case fafKeineAngabe:
        break;
    }
    return QString();
}

// Fills the variables of a document head. The related rows are read once before the loop, so the
// number of queries does not grow with the number of CONTACT_, PERSON_ or USER_ variables.
std::uint8_t TextvariablenWerteZuVorgangskopfErmitteln(db::DataSet &Kopf, std::uint8_t VorgangsArt,
                                                       TVerfuegbareTextvariablen Arten, TTextvariablenWerte &Werte)
{
    if (verfuegbare(Werte, Arten) != 0)
        return 254;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 253;
    db::FbTransaction *trans = transaktionVon(Kopf);
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(TVorgangsArt(VorgangsArt));
    try {
        // The cursors are borrowed inside the try block, so leaving it, also through an exception,
        // gives them back to the pool.
        TempCursor kontakt = dm->HoleFreienTEMPCursor(trans);
        TempCursor person = dm->HoleFreienTEMPCursor(trans);
        TempCursor benutzer = dm->HoleFreienTEMPCursor(trans);
        TempCursor zahlung = dm->HoleFreienTEMPCursor(trans);
        const std::int32_t kontaktID = ganzzahl(Kopf, QStringLiteral("CONTACTID"));
        const std::int32_t personID = ganzzahl(Kopf, QStringLiteral("PERSONID"));
        const std::int32_t benutzerID = ganzzahl(Kopf, QStringLiteral("USERID"));
        const std::int32_t zahlungID = ganzzahl(Kopf, QStringLiteral("PAYMENT_CONDITIONID"));
        // The ID is tested first, so no query runs for a missing reference. Each of these flags
        // must be checked before the matching cursor is read, since it is open on a row only when
        // the flag is true.
        const bool kontaktDa = kontaktID > 0 && zeileLesen(*kontakt, QStringLiteral("select * from BAS_CONTACTS"), kontaktID);
        const bool personDa = personID > 0 && zeileLesen(*person, QStringLiteral("select * from BAS_CONTACT_PERSONS"), personID);
        // Besides positive IDs, the user ID -102 is looked up as well; other IDs below 1 count as
        // no user.
        const bool benutzerDa = (benutzerID > 0 || benutzerID == -102)
                                && zeileLesen(*benutzer, QStringLiteral("select * from BAS_USERS"), benutzerID);
        const bool zahlungDa =
            zahlungID > 0
            && zeileLesen(*zahlung,
                          QStringLiteral("select ID, CASHDISCOUNT_DAYS, CASHDISCOUNT_PERC, DAYS_DUNNING1, DAYS_DUNNING2, "
                                         "DAYS_DUNNING3, DAYS_DUNNING4, PAYDAYS from SUP_PAYMENT_CONDITIONS"),
                          zahlungID);
        const std::int32_t waehrung = ganzzahl(Kopf, QStringLiteral("CURRENCY"));
        const TGrundEinstellungen *g = grund();
        const lookups::LookupLists *l = listen();
        const QString datumSpalte = t ? t->VorgangsDatumFeldname : QString();
        // Adds the number of days in a head column to the document date: 28 January with 14 days
        // gives 11 February. The result is empty if the kind has no date column, the date is null
        // or the days column does not exist.
        const auto datumPlus = [&](const QString &tageSpalte) {
            db::Field *d = datumSpalte.isEmpty() ? nullptr : Kopf.findField(datumSpalte);
            if (!d || d->isNull() || !Kopf.findField(tageSpalte))
                return QString();
            return kurzesDatum(d->asDate().addDays(qint64(tageDazu(Kopf, tageSpalte))));
        };

        // The exact codes are tested before the markers, because INSTANCE_INSTANCENO would
        // otherwise be taken for a column named INSTANCENO, and CONTACT_SALUTATORY_ADDRESS for a
        // plain contact column. A branch that assigns nothing leaves the initial value in place.
        for (TTextvariableWert &w : Werte) {
            const TTextvariable &v = w.Textvariable;
            const QString code = v.tvCode;
            QString &wert = w.Wert[0];
            if (code.compare(QLatin1String("INSTANCE_INSTANCENO"), Qt::CaseInsensitive) == 0) {
                if (t && t->HatNummer())
                    wert = alsText(Kopf.findField(t->VorgangsNummerFeldname));
            } else if (code.compare(QLatin1String("INSTANCE_INSTANCEDATE"), Qt::CaseInsensitive) == 0) {
                if (db::Field *d = datumSpalte.isEmpty() ? nullptr : Kopf.findField(datumSpalte); d && !d->isNull())
                    wert = kurzesDatum(d->asDate());
            } else if (code.compare(QLatin1String("CONTACT_SALUTATORY_ADDRESS"), Qt::CaseInsensitive) == 0) {
                // Without a person row this stays null, and briefanrede then falls back on the
                // columns of the head.
                db::FbCursor *p = personDa ? &*person : nullptr;
                // A private customer's document that names no person of its own greets the
                // customer's main person, who carries the customer's salutation and name.
                if (!p && kontaktDa && alsText(Kopf.findField(QStringLiteral("SALUTATORY_ADDRESS"))).isEmpty()
                    && alsText(Kopf.findField(QStringLiteral("SALUTATION"))).isEmpty()
                    && ganzzahl(*kontakt, QStringLiteral("CONTACTKIND")) == 1) {
                    // The main person is loaded into the person cursor for the greeting only.
                    // personDa stays false, so the PERSON_ variables remain empty for a document
                    // that names no person.
                    const std::int32_t haupt = ganzzahl(*kontakt, QStringLiteral("MAIN_PERSONID"));
                    if (haupt > 0 && zeileLesen(*person, QStringLiteral("select * from BAS_CONTACT_PERSONS"), haupt))
                        p = &*person;
                }
                briefanrede(Kopf, p, w);
            } else if (enthaelt(code, QStringLiteral("ADDRESS_"))) {
                // Address variables read the head's own columns, so they print the address held on
                // the document and not the contact row: ADDRESS_NAME1 reads NAME1 of the head.
                wert = alsText(Kopf.findField(ohne(code, QStringLiteral("ADDRESS_"))));
            } else if (enthaelt(code, QStringLiteral("CONTACT_"))) {
                const QString name = ohne(code, QStringLiteral("CONTACT_"));
                // f is null when there is no contact or no such column, and alsText turns that
                // into an empty text. Only the discount and the IBAN need a special form; the
                // discount uses the percentage format of the basic settings.
                db::Field *f = kontaktDa ? kontakt->findField(name) : nullptr;
                if (f && name.compare(QLatin1String("DISCOUNT"), Qt::CaseInsensitive) == 0)
                    wert = f->isNull() || !g ? QString() : format::formatFloat(g->AnzeigeFormatFuerProzentAngaben, f->asDouble());
                else if (f && name.compare(QLatin1String("BANKING_IBAN"), Qt::CaseInsensitive) == 0)
                    wert = TextInGruppenAufteilen(alsText(f), 4);
                else
                    wert = alsText(f);
            } else if (enthaelt(code, QStringLiteral("PERSON_"))) {
                wert = personDa ? alsText(person->findField(ohne(code, QStringLiteral("PERSON_")))) : QString();
            } else if (enthaelt(code, QStringLiteral("USER_"))) {
                const QString name = ohne(code, QStringLiteral("USER_"));
                wert = benutzerDa && sachbearbeiterSpalte(name) ? alsText(benutzer->findField(name)) : QString();
            } else if (enthaelt(code, QStringLiteral("INSTANCE_"))) {
                const QString name = ohne(code, QStringLiteral("INSTANCE_"));
                // A column of the head takes precedence over the computed names that follow.
                // PAYDAYS, for example, comes from the payment condition only if the head has no
                // column of that name.
                if (db::Field *f = Kopf.findField(name))
                    wert = formatiert(f, v, waehrung);
                else if (name.compare(QLatin1String("TRADE_DISCOUNT_DATE"), Qt::CaseInsensitive) == 0) {
                    if (VorgangsArt == 3)
                        wert = datumPlus(QStringLiteral("TRADE_DISCOUNT_DAYS"));
                } else if (name.compare(QLatin1String("CURRENCY_CODE_LC"), Qt::CaseInsensitive) == 0) {
                    wert = l ? l->ksdWaehrungen.StandardWaehrung().wrCode : QString();
                } else if (name.compare(QLatin1String("CURRENCY_CODE_FC"), Qt::CaseInsensitive) == 0) {
                    // A head with a CURRENCY column but no currency set shows the code of the
                    // standard currency. A head without that column leaves the value alone.
                    if (Kopf.findField(QStringLiteral("CURRENCY")) && l)
                        wert = waehrung > 0 ? l->ksdWaehrungen.WaehrungsCodeZuWaehrungsID(waehrung)
                                            : l->ksdWaehrungen.StandardWaehrung().wrCode;
                } else if (name.compare(QLatin1String("DUE_DATE"), Qt::CaseInsensitive) == 0) {
                    wert = datumPlus(QStringLiteral("PAYDAYS"));
                } else if (name.compare(QLatin1String("PAYDAYS"), Qt::CaseInsensitive) == 0) {
                    if (zahlungDa)
                        wert = alsText(zahlung->findField(QStringLiteral("PAYDAYS")));
                }
            }
        }
    } catch (const std::exception &e) {
        // Values found before the exception stay in the list, so only the return code tells the
        // caller whether the result is complete.
        MeldungAnwendungsfehlerMitDetails(FehlerText, QString::fromUtf8(e.what()));
        return 253;
    }
    return 0;
}

// Fills the variables of one document position. It also needs the head the position belongs to,
// since currency and, for kinds from 7 on, the VAT country are stored there.
std::uint8_t TextvariablenWerteZuVorgangspositionErmitteln(db::DataSet &Position, std::uint8_t VorgangsArt,
                                                           TVerfuegbareTextvariablen Arten, TTextvariablenWerte &Werte)
{
    if (verfuegbare(Werte, Arten) != 0)
        return 254;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 253;
    db::FbTransaction *trans = transaktionVon(Position);
    const documents::DocumentKindTraits *t = documents::VorgangsArtTraits(TVorgangsArt(VorgangsArt));
    try {
        TempCursor produkt = dm->HoleFreienTEMPCursor(trans);
        const std::int32_t produktID = ganzzahl(Position, QStringLiteral("PRODUCTID"));
        const bool produktDa = produktID > 0 && zeileLesen(*produkt, QStringLiteral("select * from BAS_PRODUCTS"), produktID);

        // The head's currency and, for purchase documents, its country.
        std::int32_t waehrung = 0;
        // The firm's own country applies unless the head of a kind from 7 on supplies its own.
        QString land = eigenesLand();
        if (t && t->HatPositionen()) {
            TempCursor kopf = dm->HoleFreienTEMPCursor(trans);
            // COUNTRY is selected under the same condition as it is read further down; the two
            // conditions must be changed together, or the field would be requested without being
            // in the result.
            kopf->sql() << QStringLiteral("select CURRENCY") + (VorgangsArt >= 7 ? QStringLiteral(", COUNTRY") : QString())
                        << QStringLiteral("from ") + t->VorgangsKopfTabelle << QStringLiteral("where ID = :ID");
            // The position refers to its head through a column whose name depends on the document
            // kind, so it is taken from the traits.
            kopf->param(QStringLiteral("ID")).setInteger(ganzzahl(Position, t->VorgangsIDFeldname));
            kopf->open();
            if (!kopf->eof()) {
                bool ok = false;
                // The currency is read as text and then converted: "2" gives 2, and a text that is
                // not a number gives 0, which selects the formats of the basic settings.
                waehrung = kopf->field(QStringLiteral("CURRENCY")).asString().toInt(&ok);
                if (!ok)
                    waehrung = 0;
                if (VorgangsArt >= 7)
                    land = kopf->field(QStringLiteral("COUNTRY")).asString();
            }
        }
        const lookups::LookupLists *l = listen();

        for (TTextvariableWert &w : Werte) {
            const TTextvariable &v = w.Textvariable;
            const QString code = v.tvCode;
            QString &wert = w.Wert[0];
            // POSITION_ must be tested before PRODUCT_, because POSITION_PRODUCT_BRIEF_DESCRIPTION
            // contains both and belongs to the position.
            if (enthaelt(code, QStringLiteral("POSITION_"))) {
                const QString name = ohne(code, QStringLiteral("POSITION_")).toUpper();
                if (name == QLatin1String("PRODUCTNO")) {
                    // Purchase documents name the supplier's number of the product.
                    wert = alsText(Position.findField(VorgangsArt >= 7 ? QStringLiteral("CONTACT_PRODUCTNO")
                                                                         : QStringLiteral("PRODUCTNO")));
                } else if (name == QLatin1String("CONTACT_PRODUCTNO")) {
                    wert = alsText(Position.findField(QStringLiteral("CONTACT_PRODUCTNO")));
                } else if (!einheitSteuerKurztext(Position, name, QStringLiteral("PRODUCT_BRIEF_DESCRIPTION"), w, l, land)) {
                    // Reached only for names the helper does not handle. A column the position
                    // does not have gives an empty text.
                    wert = formatiert(Position.findField(name), v, waehrung);
                }
            } else if (enthaelt(code, QStringLiteral("PRODUCT_"))) {
                wert = produktDa ? alsText(produkt->findField(ohne(code, QStringLiteral("PRODUCT_")))) : QString();
            }
        }
    } catch (const std::exception &e) {
        MeldungAnwendungsfehlerMitDetails(FehlerText, QString::fromUtf8(e.what()));
        return 253;
    }
    return 0;
}

// Fills the variables from a single product row without reading further tables by cursor.
// POSITION_ codes are answered from the product's columns too, so a text written for positions
// also yields values for a product.
std::uint8_t TextvariablenWerteZuProduktErmitteln(db::DataSet &Produkt, TVerfuegbareTextvariablen Arten, TTextvariablenWerte &Werte)
{
    if (verfuegbare(Werte, Arten) != 0)
        return 254;
    const lookups::LookupLists *l = listen();
    const QString land = eigenesLand();
    for (TTextvariableWert &w : Werte) {
        // The try block sits inside the loop, but the first exception still ends the whole run
        // with 253. Entries already filled keep their values.
        try {
            const QString code = w.Textvariable.tvCode;
            QString &wert = w.Wert[0];
            if (enthaelt(code, QStringLiteral("POSITION_"))) {
                const QString name = ohne(code, QStringLiteral("POSITION_")).toUpper();
                db::Field *f = Produkt.findField(name);
                // The helper has to run first, as it fills unit, VAT rate and brief description
                // itself. The brief description is read from BRIEF_DESCRIPTION columns here,
                // although the code calls it PRODUCT_BRIEF_DESCRIPTION. Other floating-point
                // columns use only the field's own display format, with no fallback by currency.
                if (!einheitSteuerKurztext(Produkt, name, QStringLiteral("BRIEF_DESCRIPTION"), w, l, land) && f && !f->isNull()
                    && !istBlob(*f))
                    wert = f->type() == db::FieldType::Double ? format::formatFloat(f->info().displayFormat.trimmed(), f->asDouble())
                                                              : f->asString();
            } else if (enthaelt(code, QStringLiteral("PRODUCT_"))) {
                wert = alsText(Produkt.findField(ohne(code, QStringLiteral("PRODUCT_"))));
            }
        } catch (const std::exception &e) {
            MeldungAnwendungsfehlerMitDetails(FehlerText, QString::fromUtf8(e.what()));
            return 253;
        }
    }
    return 0;
}

} // namespace ferolt::reporting
