// The tables of version 1 that are converted on their way: columns split per document type or
// language, new flags and types, plain texts become rich text, passwords get their verifier.

#include "UpgradeTabellenRoutinen.h"
#include "uFO_DatenbankUpgradeDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/PasswordVerifier.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_PruefsummenBerechnungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TextRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"

#include "UpgradeGemeinsam.h"
#include "platform/core/FeroltException.h"
#include "platform/db/DbError.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// briefanrede() writes this salutation into contacts and document heads while
// priv_AnsprechpartnerBriefanredeVerwenden is off.
const QString Damen = QStringLiteral("Sehr geehrte Damen und Herren");

// These messages are the first line of what umwandeln() shows; it appends a line break, the table
// and the ID of the source row.
const QString TextProdukte = QStringLiteral("Beim Verarbeiten von Produktbeschreibungen ist ein Fehler aufgetreten.");
const QString TextEinleitung = QStringLiteral("Beim Verarbeiten von Einleitungstexten ist ein Fehler aufgetreten.");
const QString TextSchluss = QStringLiteral("Beim Verarbeiten von Schlusstexten ist ein Fehler aufgetreten.");
const QString TextZahlung = QStringLiteral("Beim Verarbeiten von Zahlungsbedingungen (Texte) ist ein Fehler aufgetreten.");
const QString TextLieferung = QStringLiteral("Beim Verarbeiten von Lieferbedingungen (Texte) ist ein Fehler aufgetreten.");

// A column rule's answer: copy the source column of the same name, done, or a failed text (its
// message shown).
constexpr int Kopieren = -1;
// A rule may also return this without having set the field. The column then keeps whatever the
// freshly appended row holds, which is how rules leave a target column at its default.
constexpr int Erledigt = 0;
// laufen() hands this on narrowed to std::uint8_t, so a rule's failure code has to lie between 1
// and 255 to arrive unchanged and not read as success.
constexpr int TextFehler = 253;

// The flag columns written here hold -1 for true and 0 for false, which matches the comparisons
// with -1 on columns such as INVOICE_VATFREE.
int flag(bool b) { return b ? -1 : 0; }

// Prefix and substring tests ignore case, whereas the rules' tests for whole column names with ==
// are case-sensitive.
bool beginnt(const QString &spalte, const char *praefix) { return spalte.startsWith(QLatin1String(praefix), Qt::CaseInsensitive); }
bool enthaelt(const QString &spalte, const char *teil) { return spalte.contains(QLatin1String(teil), Qt::CaseInsensitive); }

// One table: the target's columns walked per source row.
struct Kopie
{
    // A Kopie owns no queries: quelle() and ziel() are the data module's shared pair, so two
    // copies must not run interleaved. The rule lambdas capture the Kopie by reference, so it has
    // to stay alive and in place until laufen() has returned.
    Kopie(TFO_DatenbankUpgradeDM &d, const QString &t) : dm(d), tabelle(t) {}
    TFO_DatenbankUpgradeDM &dm;
    QString tabelle;
    // Selects the source rows. loeschen below is the matching condition for the target's rows; the
    // two are separate so that a row can be read from the source while its counterpart in the
    // target stays, as the administrator's does in BenutzerUebernehmen().
    QString auswahl = QStringLiteral("ID > 0");
    QString loeschen = QStringLiteral("ID > 0");
    // Lets laufen() call FeldinhalteVergleichen() after each appended row has been posted. Users
    // and local settings switch it off; a row done by eigeneZeile is not compared in either case.
    bool zeilenPruefung = true;
    // Asked once per target column and row, with the column's name and the target field. Without a
    // rule each column is copied by name, as for SYS_INDIVIDUAL_FIELDS.
    std::function<int(const QString &, db::Field &)> regel;
    // Instead of appending (the row is edited or skipped): true when the routine did the row.
    std::function<bool()> eigeneZeile;
    // Builds the error text from the exception's text. It runs while the source still stands on
    // the failing row, so it can name that row through q(); when it is not set, the table name is
    // put in front.
    std::function<QString(const QString &)> fehlerDetail;

    db::FbQuery &quelle() const { return *dm.IBOQueryQuellTabelle; }
    db::FbQuery &ziel() const { return *dm.IBOQueryZielTabelle; }
    // A column the source lacks yields an invalid QVariant and not an error, so toInt() gives 0
    // and toString() an empty text. Rules rely on this: without an INVOICE_VATFREE column the
    // comparison with -1 fails and VATEXEMPTIONID becomes 0.
    QVariant q(const QString &spalte) const
    {
        const db::Field *f = quelle().findField(spalte);
        return f ? f->value() : QVariant();
    }

    // Copies the table row by row and returns 0 on success, TextFehler after a failed text
    // conversion, or the answer of FehlerMelden() after an exception. The run stops at the first
    // failure; rows posted before it are not taken back here.
    std::uint8_t laufen()
    {
        try {
            // A false answer is not an error: the method ends with 0 and no row is touched. Real
            // failures have to arrive as exceptions.
            if (!dm.QuelleUndZielOeffnen(tabelle, auswahl, loeschen))
                return 0;
            int i = 0;
            for (quelle().first(); !quelle().eof(); quelle().next()) {
                // The routine runs before append(), with the source on the current row. It can
                // therefore edit an existing target row and return true, or merely prepare values
                // for the rule and return false, as VorgangskopfUebernehmen() does.
                if (!eigeneZeile || !eigeneZeile()) {
                    ziel().append();
                    // The half-filled row has to be cancelled before leaving, or the shared target
                    // query would stay in its edit state for the next table. FehlerMelden() is not
                    // called here because umwandeln() has already shown its message.
                    if (const int r = spaltenSetzen(); r != Erledigt) {
                        ziel().cancel();
                        return std::uint8_t(r);
                    }
                    ziel().post();
                    if (zeilenPruefung)
                        dm.FeldinhalteVergleichen();
                }
                // The counter also advances for rows eigeneZeile handled itself, so progress runs
                // up to the number of source rows and not to the number appended.
                if (dm.FortschrittMelden)
                    dm.FortschrittMelden(tabelle, ++i, int(dm.QuellAnzahl()));
            }
            return 0;
        } catch (const std::exception &e) {
            // The exception may have come before append() or after post(), hence the test before
            // cancelling.
            if (ziel().isEditing())
                ziel().cancel();
            return dm.FehlerMelden(fehlerDetail ? fehlerDetail(upgrade::FehlerText(e)) : tabelle + QStringLiteral("; ") + upgrade::FehlerText(e));
        }
    }

    // The target's columns lead the walk. A source column without a namesake in the target is
    // dropped unless a rule fetches it through q(), as ProdukteUebernehmen() does with WEIGHT.
    int spaltenSetzen()
    {
        for (int k = 0; k < ziel().fieldCount(); ++k) {
            db::Field &f = ziel().fieldByIndex(k);
            const int r = regel ? regel(f.name(), f) : Kopieren;
            if (r == Kopieren) {
                // A column version 1 lacked keeps its default.
                if (const db::Field *s = quelle().findField(f.name()))
                    TFO_DatenbankUpgradeDM::WertUebernehmen(f, *s);
            } else if (r != Erledigt) {
                // The first failing column ends the row; the remaining ones are not tried.
                return r;
            }
        }
        return Erledigt;
    }

    // A text conversion of the source column; on failure the message of its kind.
    int umwandeln(quint8 (*wandler)(const db::Field *, db::Field *, const TRvfStilVorlage *), const QString &quellSpalte,
                  db::Field &z, const TRvfStilVorlage *stil, const QString &meldung) const
    {
        return umwandeln(wandler, *quelle().findField(quellSpalte), z, stil, meldung);
    }
    // A converter answers 0 for success. Any other value is shown to the user with table and row,
    // such as "MOV_OFFERS; ID: 17" on the second line, and becomes TextFehler, which ends the
    // whole table.
    int umwandeln(quint8 (*wandler)(const db::Field *, db::Field *, const TRvfStilVorlage *), const db::Field &s,
                  db::Field &z, const TRvfStilVorlage *stil, const QString &meldung) const
    {
        if (wandler(&s, &z, stil) == 0)
            return Erledigt;
        MeldungFehler(meldung + upgrade::Zeilenwechsel + tabelle + QStringLiteral("; ID: ") + q(QStringLiteral("ID")).toString());
        return TextFehler;
    }
    // Rich text of the same-named source column when it has a value; else the column stays unset.
    int rtf(const QString &spalte, db::Field &z, const TRvfStilVorlage *stil, const QString &meldung) const
    {
        // A missing or NULL column counts as done. Unlike ansi(), an empty but non-NULL text still
        // goes through the converter.
        const db::Field *s = quelle().findField(spalte);
        if (!s || s->isNull())
            return Erledigt;
        return umwandeln(RtfFeldInRvfFeldUmwandeln, *s, z, stil, meldung);
    }
    // Plain 8-bit text into rich text when it is not blank.
    int ansi(const db::Field *s, db::Field &z, const TRvfStilVorlage *stil, const QString &meldung) const
    {
        // Takes a field and not a column name because KonditionsTexte() passes fields of the
        // condition query, not of the table being copied. A text of blanks alone is treated like
        // NULL.
        if (!s || s->isNull() || s->asString().trimmed().isEmpty())
            return Erledigt;
        return umwandeln(AnsiTextFeldInRvfFeldUmwandeln, *s, z, stil, meldung);
    }
};

std::uint8_t FirmaUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("BAS_COMPANY")};
    // The column is set to 0 whatever the source holds; everything else of the company row is
    // copied by name.
    k.regel = [](const QString &s, db::Field &z) {
        if (s == QLatin1String("SMALL_BUSINESS_LAW")) {
            z.setValue(0);
            return Erledigt;
        }
        return Kopieren;
    };
    return k.laufen();
}

// With the option on, the null value clears the column, so no general salutation is stored beside
// the contact person's own. With it off, contacts and document heads get the standard salutation.
QVariant briefanrede(const TFO_DatenbankUpgradeDM &dm)
{
    return dm.priv_AnsprechpartnerBriefanredeVerwenden ? QVariant() : QVariant(Damen);
}

std::uint8_t KontakteUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("BAS_CONTACTS")};
    // One condition ID of the source is spread over several target columns:
    // PAYMENT_CONDITIONID_PURCH_ORD gets 0, while other columns starting with PAYMENT_CONDITIONID_
    // get the source's PAYMENT_CONDITIONID, and delivery works alike. INVOICE_VATFREE = -1 turns
    // into VATEXEMPTIONID 4, anything else into 0. The two BANKING_ columns are deliberately
    // passed over, so they stay unset.
    k.regel = [&dm, &k](const QString &s, db::Field &z) {
        if (s == QLatin1String("SALUTATORY_ADDRESS"))
            z.setValue(briefanrede(dm));
        else if (s == QLatin1String("DIFFERING_PAYMENT_CONDITIONS") || s == QLatin1String("DIFFERING_DELIVERY_CONDITIONS"))
            z.setValue(0);
        else if (beginnt(s, "PAYMENT_CONDITIONID_") || beginnt(s, "DELIVERY_CONDITIONID_")) {
            // Version 1 knew no purchase documents.
            if (s.endsWith(QLatin1String("_PRI_INQUIR")) || s.endsWith(QLatin1String("_PURCH_ORD")))
                z.setValue(0);
            else
                z.setValue(k.q(beginnt(s, "PAYMENT") ? QStringLiteral("PAYMENT_CONDITIONID") : QStringLiteral("DELIVERY_CONDITIONID")));
        } else if (s == QLatin1String("VATEXEMPTIONID"))
            z.setValue(k.q(QStringLiteral("INVOICE_VATFREE")).toInt() == -1 ? 4 : 0);
        else if (s == QLatin1String("BANKING_ACCOUNTOWNER") || s == QLatin1String("BANKING_SWIFT_BIC"))
            ;
        else
            return Kopieren;
        return Erledigt;
    };
    return k.laufen();
}

std::uint8_t AnsprechpartnerUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("BAS_CONTACT_PERSONS")};
    // The salutation is built from SALUTATION alone and the surname stays a placeholder: "frau"
    // gives "Sehr geehrte Frau {Nachname}". NAME1 is read just to see whether there is a name at
    // all.
    k.regel = [&k](const QString &s, db::Field &z) {
        if (s != QLatin1String("SALUTATORY_ADDRESS"))
            return Kopieren;
        const QString name = k.q(QStringLiteral("NAME1")).toString().trimmed();
        const QString anrede = k.q(QStringLiteral("SALUTATION")).toString().trimmed();
        // Without a name or a form of address the column stays unset.
        if (name.isEmpty() || anrede.isEmpty())
            return Erledigt;
        static const std::pair<const char *, const char *> anreden[] = {
            {"Herr", "Sehr geehrter Herr"}, {"Frau", "Sehr geehrte Frau"}, {"Familie", "Sehr geehrte Familie"}};
        // The whole word has to match, ignoring case. For any other form of address no entry fits
        // and the column stays unset.
        for (const auto &[wort, brief] : anreden)
            if (anrede.compare(QLatin1String(wort), Qt::CaseInsensitive) == 0)
                z.setValue(QString::fromUtf8(brief) + QStringLiteral(" {Nachname}"));
        return Erledigt;
    };
    return k.laufen();
}

std::uint8_t ProdukteUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("BAS_PRODUCTS")};
    // Product type and the purchase and sale flags come from the options of this run, so each
    // copied product gets the same ones. The single WEIGHT fills both net and gross, and the two
    // price columns take their values from source columns of other names.
    k.regel = [&dm, &k](const QString &s, db::Field &z) {
        if (s == QLatin1String("PRODUCTTYPE"))
            z.setValue(int(dm.priv_Produkttyp));
        else if (s == QLatin1String("IS_PURCHASEPRODUCT"))
            z.setValue(flag(dm.priv_Einkaufsprodukte));
        else if (s == QLatin1String("IS_SALEPRODUCT"))
            z.setValue(flag(dm.priv_Verkaufsprodukte));
        else if (beginnt(s, "DESCRIPTION_L"))
            return k.rtf(s, z, dm.RVStyleProduktbeschreibung.get(), TextProdukte);
        else if (beginnt(s, "PLAIN_DESCRIPTION_L")) {
            // Cutting six characters removes "PLAIN_", so PLAIN_DESCRIPTION_L01 reads the source's
            // DESCRIPTION_L01. The plain text is taken from the source's rich text, not from the
            // converted target field, so it doesn't depend on the order of the columns.
            const QVariant v = k.q(s.mid(6));
            if (!v.isNull())
                z.setValue(RtfZuText(v.toString()));
        } else if (s == QLatin1String("DEFAULTPURCHASEPRICE"))
            z.setValue(k.q(QStringLiteral("PURCHASEPRICE")));
        else if (s == QLatin1String("DEFAULTSALEPRICE"))
            z.setValue(k.q(QStringLiteral("DEFAULTPRICE")));
        else if (s == QLatin1String("WEIGHT_NET") || s == QLatin1String("WEIGHT_GROSS"))
            z.setValue(k.q(QStringLiteral("WEIGHT")));
        else
            return Kopieren;
        return Erledigt;
    };
    // Names the product so that the user can find it, for example "BAS_PRODUCTS; ID 17; Nr. 4711;"
    // followed by the error on the next line.
    k.fehlerDetail = [&k](const QString &e) {
        return QStringLiteral("BAS_PRODUCTS; ID ") + k.q(QStringLiteral("ID")).toString() + QStringLiteral("; Nr. ") +
               k.q(QStringLiteral("PRODUCTNO")).toString() + QStringLiteral(";") + upgrade::Zeilenwechsel + e;
    };
    return k.laufen();
}

std::uint8_t PreiseUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("BAS_PRODUCTS_PRICES")};
    // DISCOUNT, PROFIT and CURRENCY are answered as done without a value, so they keep the
    // target's defaults even if the source has columns of these names.
    k.regel = [](const QString &s, db::Field &z) {
        if (s == QLatin1String("PRICETYPE"))
            z.setValue(2); // version 1 had sale prices only
        else if (s != QLatin1String("DISCOUNT") && s != QLatin1String("PROFIT") && s != QLatin1String("CURRENCY"))
            return Kopieren;
        return Erledigt;
    };
    return k.laufen();
}

std::uint8_t PreislistenUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("SUP_PRICELISTS")};
    // The same price type as in PreiseUebernehmen() keeps lists and prices consistent. The list
    // with ID 1 is marked as the system's (-1), each other one gets 0.
    k.regel = [&k](const QString &s, db::Field &z) {
        if (s == QLatin1String("PRICETYPE"))
            z.setValue(2);
        else if (s == QLatin1String("IS_SYSTEM"))
            z.setValue(flag(k.q(QStringLiteral("ID")).toInt() == 1));
        else
            return Kopieren;
        return Erledigt;
    };
    return k.laufen();
}

std::uint8_t KonditionenUebernehmen(TFO_DatenbankUpgradeDM &dm, const QString &tabelle)
{
    // Both condition tables share this routine; the flag picks the text style, the error message
    // and the one additional column group that payment conditions leave out.
    const bool zahlung = tabelle == QLatin1String("SUP_PAYMENT_CONDITIONS");
    Kopie k{dm, tabelle};
    k.regel = [&dm, &k, zahlung](const QString &s, db::Field &z) {
        // Texts for price inquiries and purchase orders stay unset, and for payment conditions
        // those for deliveries too. This test must come first, as the conversion below would
        // otherwise take any TEXT_ column.
        if (beginnt(s, "TEXT_")) {
            if (enthaelt(s, "TEXT_PRICE_INQUIRIES_L") || enthaelt(s, "TEXT_PURCHASE_ORDERS_L") ||
                (zahlung && enthaelt(s, "TEXT_DELIVERIES_L")))
                return Erledigt;
            // Condition texts go through the plain-text converter, whereas product, lead-in and
            // lead-out texts go through the RTF one.
            return k.ansi(k.quelle().findField(s), z,
                          zahlung ? dm.RVStyleZahlungskondition.get() : dm.RVStyleLieferkondition.get(),
                          zahlung ? TextZahlung : TextLieferung);
        }
        // The source's single DEFAULT_CONDITION is repeated for each document kind, except price
        // inquiries and purchase orders, which get 0.
        if (beginnt(s, "DEFAULT_FOR_")) {
            z.setValue(enthaelt(s, "DEFAULT_FOR_PRICE_INQUIRIES") || enthaelt(s, "DEFAULT_FOR_PURCHASE_ORDERS")
                           ? QVariant(0) : k.q(QStringLiteral("DEFAULT_CONDITION")));
            return Erledigt;
        }
        return Kopieren;
    };
    return k.laufen();
}

std::uint8_t TextbausteineUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("SUP_TEXT_TEMPLATES")};
    // Row 8 of the target is the program's own: parked below the deleted range and put back
    // under the next free ID afterwards.
    k.loeschen = QString();
    k.regel = [&dm, &k](const QString &s, db::Field &z) {
        const bool ein = beginnt(s, "LEADIN_TEXT_L"), aus = beginnt(s, "LEADOUT_TEXT_L");
        // For rows of KIND 7 the lead-in and lead-out columns are copied as they are, without
        // conversion.
        if ((!ein && !aus) || k.q(QStringLiteral("KIND")).toInt() == 7)
            return Kopieren;
        return ein ? k.rtf(s, z, dm.RVStyleEinleitungstext.get(), TextEinleitung)
                   : k.rtf(s, z, dm.RVStyleSchlusstext.get(), TextSchluss);
    };
    try {
        dm.QueriesZuruecksetzen();
        db::FbQuery &quelle = *dm.IBOQueryQuellTabelle;
        // The source is counted first because an empty one must leave the target's templates
        // alone: then nothing is parked and nothing deleted.
        quelle.sql() << QStringLiteral("select count(*) from SUP_TEXT_TEMPLATES where ID > 0");
        quelle.open();
        const bool leer = quelle.fieldByIndex(0).asInteger() == 0;
        // The count uses the same query object that laufen() will use for the table itself, so it
        // is closed again.
        quelle.close();
        if (!leer) {
            // This has to run before the delete: ID 8 meets "ID > 0" and would be removed with the
            // rest, while -1000 does not.
            dm.ZielAusfuehren(QStringLiteral("update SUP_TEXT_TEMPLATES set ID = -1000 where ID = 8;"));
            dm.ZielAusfuehren(QStringLiteral("delete from SUP_TEXT_TEMPLATES where ID > 0"));
        }
    } catch (const std::exception &e) {
        return dm.FehlerMelden(QStringLiteral("SUP_TEXT_TEMPLATES; ") + upgrade::FehlerText(e));
    }
    const std::uint8_t r = k.laufen();
    // With no source rows nothing was parked, so there is nothing to put back.
    if (r != 0 || dm.QuellAnzahl() == 0)
        return r;
    try {
        // The ID is computed after the copy, when the transferred rows have their final IDs. If
        // the highest is 42, the parked row becomes 43 and collides with none of them.
        dm.ZielAusfuehren(QStringLiteral("update SUP_TEXT_TEMPLATES set ID = (select max(ID) + 1 from SUP_TEXT_TEMPLATES) where ID = -1000"));
    } catch (const std::exception &e) {
        return dm.FehlerMelden(QStringLiteral("SUP_TEXT_TEMPLATES; ") + upgrade::FehlerText(e));
    }
    return 0;
}

std::uint8_t IndividuelleFelderUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("SYS_INDIVIDUAL_FIELDS")};
    // Reading and clearing use the same range, IDs 1 to 240, so target rows outside it are neither
    // replaced nor duplicated.
    k.auswahl = k.loeschen = QStringLiteral("(ID > 0) and (ID <= 240)");
    return k.laufen();
}

// The version-1 password, deciphered with the older version's key, as the salted verifier the
// program stores (not enciphered again: a stored password must not be readable).
QVariant kennwortVerifier(const QVariant &alt)
{
    // NULL stays NULL; no verifier is made for a user without a stored password.
    if (alt.isNull())
        return QVariant();
    // Latin-1 maps each byte to exactly one character and back, so the enciphered bytes reach the
    // routine unchanged. A multi-byte encoding such as UTF-8 would alter values above 127 and
    // spoil the result.
    const QByteArray klar = AnsiTextEntschluesselnMitZweitemSchluessel(alt.toString().toLatin1());
    return passwords::makeVerifier(QString::fromLatin1(klar));
}

std::uint8_t BenutzerUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("BAS_USERS")};
    // The administrator's row, -102, is read in addition to the ordinary users. The delete
    // condition stays at "ID > 0", so the target keeps its own row -102 for the edit below.
    k.auswahl = QStringLiteral("(ID > 0) or (ID = -102)");
    k.zeilenPruefung = false;
    // Serves the ordinary users, whose rows are appended; the administrator's row does not come
    // through here because eigeneZeile has already answered true for it.
    k.regel = [&k](const QString &s, db::Field &z) {
        if (s != QLatin1String("USERPASSWORD"))
            return Kopieren;
        z.setValue(kennwortVerifier(k.q(s)));
        return Erledigt;
    };
    // The administrator's row stays the target's; only its password comes over.
    k.eigeneZeile = [&k]() {
        if (k.q(QStringLiteral("ID")).toInt() != -102)
            return false;
        // If the target has no such row, the source row is skipped and not appended.
        if (k.ziel().locate(QStringLiteral("ID"), -102)) {
            k.ziel().edit();
            k.ziel().field(QStringLiteral("USERPASSWORD")).setValue(kennwortVerifier(k.q(QStringLiteral("USERPASSWORD"))));
            k.ziel().post();
        }
        return true;
    };
    return k.laufen();
}

// The template file of a row: from the chosen source folder set to the same place below the
// program's templates folder.
void VorlagenDateiKopieren(TFO_DatenbankUpgradeDM &dm, const QString &datei, int art)
{
    // The first checks return quietly: without a file name, a chosen source folder or a target
    // folder there is nothing to copy, and the database row is still transferred.
    const TPfadEinstellungen *ziel = UpgradeZielPfade(dm);
    if (datei.trimmed().isEmpty() || dm.priv_ZuVerwendendeQuellBenutzerPfade.empty() || !ziel ||
        ziel->pePfadDruckvorlagen.isEmpty())
        return;
    // Only a plain file name: a name with a folder part could leave both folders.
    if (datei.contains(QLatin1Char('/')) || datei.contains(QLatin1Char('\\')) || datei == QLatin1String("..") ||
        datei == QLatin1String("."))
        return;
    QString ordner;
    ReportArtZuVorlagenOrdner(IntZuReportArt(art), ordner);
    // The path below the templates folder is the same on both sides: database number, folder of
    // the report kind, file name. For database 1, folder "X/" and file "a.dat" it is "1/X/a.dat".
    // The folder is joined to the name without a separator, so it has to bring its own.
    const QString relativ = QString::number(dm.pub_NummerDerAktivenDatenbank) + QLatin1Char('/') + ordner + datei;
    QString quellOrdner = dm.priv_ZuVerwendendeQuellBenutzerPfade.front().PfadDruckvorlagen;
    // Backslashes are turned first, so that a single test for "/" is enough to see whether the
    // folder needs a closing separator.
    quellOrdner.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (!quellOrdner.endsWith(QLatin1Char('/')))
        quellOrdner += QLatin1Char('/');
    const QString von = quellOrdner + relativ;
    // A template missing from the source folder is no error; the row comes over without its file.
    if (!QFileInfo(von).isFile())
        return;
    const QString nach = ziel->pePfadDruckvorlagen + relativ;
    QDir().mkpath(QFileInfo(nach).absolutePath());
    // QFile::copy() does not overwrite, so an existing file of that name has to go first. If it
    // can't be removed, the copy fails and is reported below.
    QFile::remove(nach);
    // The exception leaves through the column rule into the catch block of laufen(), which cancels
    // the row being appended, so no row is posted for a file that failed to copy.
    if (!QFile::copy(von, nach))
        throw FeroltException(QStringLiteral("Die Datei \"%1\" konnte nicht nach \"%2\" kopiert werden.").arg(von, nach));
}

std::uint8_t LayoutsUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("BAS_REPORTING_LAYOUTS")};
    // Confines both reading and clearing to rows above ID 1000 that are not the system's, so the
    // target's system layouts stay.
    k.auswahl = k.loeschen = QStringLiteral("(ID > 1000) and (IS_SYSTEM = 0)");
    // The ID column serves as a trigger that comes up once per row, so the file is copied once.
    // The answer is still Kopieren, because the ID itself has to be transferred as well.
    k.regel = [&dm, &k](const QString &s, db::Field &) {
        if (s == QLatin1String("ID"))
            VorlagenDateiKopieren(dm, k.q(QStringLiteral("FILENAME_PAGE1")).toString(), k.q(QStringLiteral("KIND")).toInt());
        return Kopieren;
    };
    return k.laufen();
}

std::uint8_t DruckvorlagenUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")};
    k.auswahl = k.loeschen = QStringLiteral("(ID > 50000) and (IS_SYSTEM = 0)");
    // Version 2 settings are derived from words in the template's name. "Rechnung mit Bild"
    // switches on SHOW_PRODUCT_PICTURE, and a name with "Hintergrund" sets the colour flag
    // together with both row colours, so the three always agree.
    k.regel = [&dm, &k](const QString &s, db::Field &z) {
        const QString name = k.q(QStringLiteral("TEMPLATE_NAME")).toString();
        const TReportArt art = IntZuReportArt(k.q(QStringLiteral("KIND")).toInt());
        // The search words are decoded as UTF-8 because "Fremdwährung" has an umlaut; read as
        // Latin-1 it would match no name.
        const auto hat = [&name](const char *t) { return name.contains(QString::fromUtf8(t), Qt::CaseInsensitive); };
        if (s == QLatin1String("ID"))
            VorlagenDateiKopieren(dm, k.q(QStringLiteral("FILENAME")).toString(), k.q(QStringLiteral("KIND")).toInt());
        // The ID column matches no branch of this chain and ends in Kopieren. The price columns
        // depend on the kind: 0 for letters, for delivery notes -1 if the name contains "Betrag"
        // and otherwise 0, and -1 for the other kinds.
        if (s == QLatin1String("CURRENCY_KIND"))
            z.setValue(hat("Fremdwährung") ? 1 : 0);
        else if (s == QLatin1String("SHOW_PRODUCT_PICTURE"))
            z.setValue(flag(hat("Bild")));
        else if (s == QLatin1String("SHOW_PRICES") || s == QLatin1String("SHOW_RUNNING_TOTAL") ||
                 s == QLatin1String("SHOW_CURRENCY_IN_DISPLAYFORMAT"))
            z.setValue(art == repaDruckvorlagenBriefe ? 0 : art == repaDruckvorlagenLieferscheine ? flag(hat("Betrag")) : -1);
        else if (s == QLatin1String("COLORED_POSITIONS"))
            z.setValue(flag(hat("Hintergrund")));
        else if (s == QLatin1String("COLOR_POSITIONS_ODD"))
            z.setValue(hat("Hintergrund") ? 15593201 : 16777215);
        else if (s == QLatin1String("COLOR_POSITIONS_EVEN"))
            z.setValue(hat("Hintergrund") ? 14277857 : 16777215);
        else if (s == QLatin1String("SHOW_COLUMN_POSITION") || s == QLatin1String("SHOW_COLUMN_PRODUCTNO") ||
                 s == QLatin1String("SHOW_COLUMN_UNIT"))
            z.setValue(flag(art != repaDruckvorlagenMahnungen && art != repaDruckvorlagenBriefe));
        else
            return Kopieren;
        return Erledigt;
    };
    return k.laufen();
}

// --- business documents

struct Kopf
{
    const char *tabelle;
    const char *positionen; // null: no weight sum
    const char *kopfSpalte;
    // This and the next field have three states. A column prefix names the condition's texts to
    // convert, null leaves the head's text columns unset, and "-" skips the rule so that the
    // columns are copied by name like ordinary ones.
    const char *lieferText;  // the condition's column for this kind; null: not set; "" rule not applied
    const char *zahlungText; // as above
    // Switch the rules for VATEXEMPTIONID, for the GROSSPROFIT_ columns and for the lead-in and
    // lead-out texts. With a flag off, the columns concerned are copied by name.
    bool mwst, gewinn, texte;
};

// The head rules of each kind (null text column: the texts are not set; "-": the rule does not apply).
const Kopf Koepfe[] = {
    {"MOV_OFFERS", "MOV_OFFERS_POSITIONS", "OFFERID", "TEXT_OFFERS_L", "TEXT_OFFERS_L", true, true, true},
    {"MOV_ORDERS", "MOV_ORDERS_POSITIONS", "ORDERID", "TEXT_ORDERS_L", "TEXT_ORDERS_L", true, true, true},
    {"MOV_DELIVERIES", "MOV_DELIVERIES_POSITIONS", "DELIVERYID", "TEXT_DELIVERIES_L", nullptr, true, true, true},
    {"MOV_INVOICES", "MOV_INVOICES_POSITIONS", "INVOICEID", nullptr, "TEXT_INVOICES_L", true, true, true},
    {"MOV_CREDITS", "MOV_CREDITS_POSITIONS", "CREDITID", "-", "TEXT_CREDITS_L", true, true, true},
    {"MOV_DUNNINGS", nullptr, nullptr, "-", "-", true, false, true},
    {"MOV_LETTERS", nullptr, nullptr, "-", "-", false, false, false},
};

// The ten texts of a head's condition, from the condition row (read again only for another ID).
int KonditionsTexte(Kopie &k, db::FbQuery &bedingung, const QVariant &id, const char *spalte, const char *ziel,
                    const TRvfStilVorlage *stil, const QString &meldung)
{
    // NULL and a missing column also read as 0 here, so a head without a condition ends at once
    // and its texts stay unset.
    if (id.toInt() <= 0)
        return Erledigt;
    // Successive heads with the same condition reuse the open row. The order of the tests matters:
    // the ID may be read only once the query is known to be open and to hold a row.
    if (!bedingung.isOpen() || bedingung.isEmpty() || bedingung.field(QStringLiteral("ID")).asInteger() != id.toInt()) {
        bedingung.close();
        bedingung.param(QStringLiteral("ID")) = id.toInt();
        bedingung.open();
    }
    // A condition that no longer exists in the source is no error; the head merely gets no texts.
    if (bedingung.isEmpty())
        return Erledigt;
    for (int i = 1; i <= 10; ++i) {
        // Two digits with a leading zero: 1 gives "01" and 10 gives "10", so TEXT_OFFERS_L01 feeds
        // DELIVERY_CONDITION_TEXT_L01.
        const QString nr = QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0'));
        db::Field *z = k.ziel().findField(QLatin1String(ziel) + nr);
        // A target with fewer text columns is tolerated; a column missing in the source is caught
        // by ansi().
        if (!z)
            continue;
        if (const int r = k.ansi(bedingung.findField(QLatin1String(spalte) + nr), *z, stil, meldung); r != Erledigt)
            return r;
    }
    return Erledigt;
}

std::uint8_t VorgangskopfUebernehmen(TFO_DatenbankUpgradeDM &dm, const Kopf &kopf)
{
    Kopie k{dm, QLatin1String(kopf.tabelle)};
    // The weight query belongs to the data module and may still carry the statement of the
    // previous document kind, so it is closed, unprepared and cleared before it gets a new one.
    db::FbQuery &gewicht = *dm.IBOQueryQuellPositionsGewicht;
    gewicht.close();
    if (gewicht.isPrepared())
        gewicht.unprepare();
    gewicht.sql().clear();
    if (kopf.positionen) {
        // The key column also names the parameter. For offers this gives "from
        // MOV_OFFERS_POSITIONS where OFFERID = :OFFERID", prepared once and then run for each
        // head.
        gewicht.sql() << QStringLiteral("select (WEIGHTSINGLE * AMOUNT) as GESAMTGEWICHT from %1 where %2 = :%2")
                             .arg(QLatin1String(kopf.positionen), QLatin1String(kopf.kopfSpalte));
        gewicht.prepare();
    }
    // These three are shared by both lambdas: eigeneZeile resets them for each row and the rule
    // reads them while the columns are set. Without the reset a head would inherit the weight of
    // the one before it and miss its own condition texts.
    double summe = 0;
    bool lieferTexte = false, zahlungTexte = false;
    k.eigeneZeile = [&]() {
        // Per row: the weights once, the condition texts when their first column is met.
        summe = 0;
        lieferTexte = zahlungTexte = false;
        if (kopf.positionen) {
            gewicht.close();
            gewicht.param(QLatin1String(kopf.kopfSpalte)) = k.q(QStringLiteral("ID"));
            // Products of zero or less are left out of the sum: positions of 2.5 x 4 and -1 x 3
            // give 10, not 7.
            for (gewicht.open(); !gewicht.eof(); gewicht.next())
                if (const double g = gewicht.fieldByIndex(0).asDouble(); g > 0)
                    summe += g;
            gewicht.close();
        }
        // False on purpose: the row has only been prepared, and laufen() must still append it.
        return false;
    };
    // A null pointer leaves the rule switched on; it is then met in the rule itself, where it
    // means that the columns stay unset.
    const bool lieferRegel = !(kopf.lieferText && QLatin1String(kopf.lieferText) == QLatin1String("-"));
    const bool zahlungRegel = !(kopf.zahlungText && QLatin1String(kopf.zahlungText) == QLatin1String("-"));
    k.regel = [&](const QString &s, db::Field &z) {
        if (kopf.mwst && s == QLatin1String("VATEXEMPTIONID")) {
            z.setValue(k.q(QStringLiteral("IS_VATFREE")).toInt() == -1 ? 4 : 0);
            return Erledigt;
        }
        if (s == QLatin1String("SALUTATORY_ADDRESS")) {
            z.setValue(briefanrede(dm));
            return Erledigt;
        }
        if (lieferRegel && beginnt(s, "DELIVERY_CONDITION_TEXT_L")) {
            // The first column of the group fills all the texts at once through KonditionsTexte().
            // The later ones must answer Erledigt, since Kopieren could overwrite the converted
            // texts with same-named source columns.
            if (!kopf.lieferText || lieferTexte)
                return Erledigt;
            lieferTexte = true;
            return KonditionsTexte(k, *dm.IBOQueryQuellLieferbedingung, k.q(QStringLiteral("DELIVERY_CONDITIONID")),
                                   kopf.lieferText, "DELIVERY_CONDITION_TEXT_L", dm.RVStyleLieferkondition.get(), TextLieferung);
        }
        // Invoices carry no delivery condition: their ID is set to 0, in keeping with the null
        // text column in their entry of Koepfe.
        if (QLatin1String(kopf.tabelle) == QLatin1String("MOV_INVOICES") && beginnt(s, "DELIVERY_CONDITIONID")) {
            z.setValue(0);
            return Erledigt;
        }
        // Works like the delivery texts above, with its own flag and its own query, so the two
        // condition rows are kept independently of each other.
        if (zahlungRegel && beginnt(s, "PAYMENT_CONDITION_TEXT_L")) {
            if (!kopf.zahlungText || zahlungTexte)
                return Erledigt;
            zahlungTexte = true;
            return KonditionsTexte(k, *dm.IBOQueryQuellZahlungsbedingung, k.q(QStringLiteral("PAYMENT_CONDITIONID")),
                                   kopf.zahlungText, "PAYMENT_CONDITION_TEXT_L", dm.RVStyleZahlungskondition.get(), TextZahlung);
        }
        if (kopf.gewinn && beginnt(s, "GROSSPROFIT_")) {
            z.setValue(0);
            return Erledigt;
        }
        // Net and gross both get the sum over the positions. Dunnings and letters have no position
        // table and copy these columns by name, if they have them.
        if (kopf.positionen && (s == QLatin1String("WEIGHT_NET") || s == QLatin1String("WEIGHT_GROSS"))) {
            z.setValue(summe);
            return Erledigt;
        }
        if (kopf.texte && beginnt(s, "LEADIN_TEXT_L"))
            return k.rtf(s, z, dm.RVStyleEinleitungstext.get(), TextEinleitung);
        if (kopf.texte && beginnt(s, "LEADOUT_TEXT_L"))
            return k.rtf(s, z, dm.RVStyleSchlusstext.get(), TextSchluss);
        return Kopieren;
    };
    return k.laufen();
}

std::uint8_t VorgangspositionenUebernehmen(TFO_DatenbankUpgradeDM &dm, const QString &tabelle)
{
    Kopie k{dm, tabelle};
    // WEIGHTSINGLE_ columns take the source's single weight and WEIGHTTOTAL_ columns that weight
    // times the amount, so 1.5 and 4 give 6. An amount or weight that is missing counts as 0 in
    // the product.
    k.regel = [&dm, &k](const QString &s, db::Field &z) {
        if (s == QLatin1String("PRODUCTTYPE"))
            z.setValue(k.q(QStringLiteral("POSTYPE")).toInt() == 2 ? 0 : 1); // a free text is no goods
        else if (beginnt(s, "PRODUCT_DESCRIPTION_L"))
            return k.rtf(s, z, dm.RVStyleProduktbeschreibung.get(), TextProdukte);
        else if (beginnt(s, "TOTALGROSS_PROFIT_"))
            z.setValue(0);
        else if (beginnt(s, "WEIGHTSINGLE_"))
            z.setValue(k.q(QStringLiteral("WEIGHTSINGLE")));
        else if (beginnt(s, "WEIGHTTOTAL_"))
            z.setValue(k.q(QStringLiteral("WEIGHTSINGLE")).toDouble() * k.q(QStringLiteral("AMOUNT")).toDouble());
        else
            return Kopieren;
        return Erledigt;
    };
    return k.laufen();
}

// --- settings and VAT rates, merged into the target's rows

std::uint8_t MehrwertsteuerSaetzeUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    try {
        db::FbQuery &a = *dm.IBOQueryQuellAuskuenfte;
        a.close();
        a.sql().clear();
        a.sql() << QStringLiteral("select BAS_COMPANY.COUNTRY, SUP_COUNTRIES.ID from SUP_COUNTRIES inner join BAS_COMPANY on "
                                  "(SUP_COUNTRIES.ALPHA_2 = BAS_COMPANY.COUNTRY) where BAS_COMPANY.ID = 1");
        a.open();
        // Both values are taken before the query is closed. If the company's country matches no
        // entry of SUP_COUNTRIES, the code is empty and the ID invalid, and the company is handled
        // as not German.
        const QString land = a.eof() ? QString() : a.fieldByIndex(0).asString().trimmed();
        const QVariant landID = a.eof() ? QVariant() : a.fieldByIndex(1).value();
        a.close();

        dm.QueriesZuruecksetzen();
        db::FbQuery &quelle = *dm.IBOQueryQuellTabelle;
        db::FbQuery &ziel = *dm.IBOQueryZielTabelle;
        quelle.sql() << QStringLiteral("select * from SUP_VATCODES where ID > 0 order by ID");
        ziel.sql() << QStringLiteral("select * from SUP_VATCODES");
        ziel.setLive(true);
        // Ties the key column to its generator; the append branch below accordingly sets no ID
        // itself.
        ziel.addGeneratorLink(QStringLiteral("ID"), QStringLiteral("SUP_VATCODES_PRIMARYKEY"));
        quelle.open();
        ziel.open();
        const QStringList saetze{QStringLiteral("VAT1_PERCENT"), QStringLiteral("VAT2_PERCENT"), QStringLiteral("VAT3_PERCENT"),
                                 QStringLiteral("VAT4_PERCENT"), QStringLiteral("STANDARD_VATCODE")};
        // Copies a column only if source and target both have it. The target must already be in
        // edit or append state when this is called.
        const auto uebernehmen = [&](const QStringList &spalten) {
            for (const QString &s : spalten)
                if (db::Field *f = ziel.findField(s); f && quelle.findField(s))
                    f->setValue(quelle.field(s).value());
        };
        for (; !quelle.eof(); quelle.next()) {
            // The row's ID and the country decide together. For a German company, rows 1 and 2
            // update the target rows of the same ID and rows from 3 on are added. For another
            // country, row 1 updates a row of that country and rows from 2 on are added.
            const int id = quelle.field(QStringLiteral("ID")).asInteger();
            const bool deutsch = land.compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0;
            // A rate row that an earlier transfer of the same source appended is updated, not
            // appended a second time.
            const bool schonDa = ziel.locate({QStringLiteral("COUNTRYID"), QStringLiteral("YEAR_FROM"), QStringLiteral("YEAR_UNTIL")},
                                             {landID, quelle.field(QStringLiteral("YEAR_FROM")).value(),
                                              quelle.field(QStringLiteral("YEAR_UNTIL")).value()}) &&
                                 ziel.field(QStringLiteral("IS_SYSTEM")).asInteger() == 0;
            // The locate above has already moved the target to the matching row, so edit() changes
            // that one. Its IS_SYSTEM test keeps a system row with the same country and years from
            // being taken for one transferred earlier.
            if ((id > 2 || (id == 2 && !deutsch)) && schonDa) {
                ziel.edit();
                uebernehmen(saetze);
                ziel.post();
            } else if (id > 2 || (id == 2 && !deutsch)) {
                ziel.append();
                // Read once, so that insert and edit date of the new row are identical.
                const QDateTime jetzt = QDateTime::currentDateTime();
                ziel.field(QStringLiteral("LOCATION")).setValue(1000);
                for (const char *s : {"INSERTUSER", "EDITUSER"})
                    ziel.field(QLatin1String(s)).setValue(-100);
                for (const char *s : {"INSERTDATE", "EDITDATE"})
                    ziel.field(QLatin1String(s)).setValue(jetzt);
                ziel.field(QStringLiteral("COUNTRYID")).setValue(landID);
                uebernehmen(QStringList{QStringLiteral("YEAR_FROM"), QStringLiteral("YEAR_UNTIL")} + saetze);
                // Marks the row as transferred and not the system's; on a repeated run the search
                // above recognises it by this value together with country and years.
                ziel.field(QStringLiteral("IS_SYSTEM")).setValue(0);
                ziel.post();
            } else if (deutsch ? ziel.locate(QStringLiteral("ID"), id)
                               : (id == 1 && ziel.locate(QStringLiteral("COUNTRYID"), landID))) {
                ziel.edit();
                // YEAR_FROM is taken over only for a company outside Germany, whose row was found
                // by country and not by ID. The German rows keep the target's starting year.
                uebernehmen((deutsch ? QStringList{} : QStringList{QStringLiteral("YEAR_FROM")}) +
                            QStringList{QStringLiteral("YEAR_UNTIL")} + saetze);
                ziel.post();
            }
        }
        return 0;
    } catch (const std::exception &e) {
        if (dm.IBOQueryZielTabelle->isEditing())
            dm.IBOQueryZielTabelle->cancel();
        return dm.FehlerMelden(QStringLiteral("SUP_VATCODES; ") + upgrade::FehlerText(e));
    }
}

std::uint8_t GlobaleEinstellungenUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    try {
        dm.QueriesZuruecksetzen();
        db::FbQuery &quelle = *dm.IBOQueryQuellTabelle;
        db::FbQuery &ziel = *dm.IBOQueryZielTabelle;
        quelle.sql() << QStringLiteral("select * from SYS_SETTINGS_GLOBAL where (ID >= 1) or (ID = -8)");
        ziel.sql() << QStringLiteral("select * from SYS_SETTINGS_GLOBAL");
        ziel.setLive(true);
        quelle.open();
        // An empty source reports 0 of 0 and returns before the target is even opened.
        if (quelle.isEmpty()) {
            if (dm.FortschrittMelden)
                dm.FortschrittMelden(QStringLiteral("SYS_SETTINGS_GLOBAL"), 0, 0);
            return 0;
        }
        ziel.open();
        const int n = int(quelle.recordCount());
        int i = 0;
        // Changes existing settings and adds none: an ID the target does not know is passed over
        // silently, so settings that were dropped since version 1 do not come back.
        const auto setzen = [&ziel](int id, const QString &wert) {
            if (!ziel.locate(QStringLiteral("ID"), id))
                return;
            ziel.edit();
            ziel.field(QStringLiteral("SETTING_VALUE")).setValue(wert);
            ziel.post();
        };
        for (; !quelle.eof(); quelle.next()) {
            setzen(quelle.field(QStringLiteral("ID")).asInteger(), quelle.field(QStringLiteral("SETTING_VALUE")).asString());
            if (dm.FortschrittMelden)
                dm.FortschrittMelden(QStringLiteral("SYS_SETTINGS_GLOBAL"), ++i, n);
        }
        // Has to follow the loop, as a setting 529 copied from the source would otherwise replace
        // the product type chosen for this run.
        setzen(529, QString::number(int(dm.priv_Produkttyp)));
        return 0;
    } catch (const std::exception &e) {
        if (dm.IBOQueryZielTabelle->isEditing())
            dm.IBOQueryZielTabelle->cancel();
        return dm.FehlerMelden(QStringLiteral("SYS_SETTINGS_GLOBAL; ") + upgrade::FehlerText(e));
    }
}

std::uint8_t LokaleEinstellungenUebernehmen(TFO_DatenbankUpgradeDM &dm)
{
    Kopie k{dm, QStringLiteral("SYS_SETTINGS_LOCAL")};
    k.zeilenPruefung = false;
    // Null when no target paths are known; the rule then copies each value as it is, including the
    // old folders.
    const TPfadEinstellungen *p = UpgradeZielPfade(dm);
    // The column to change is SETTING_VALUE, but SETTING_TYPE of the same source row decides
    // whether it is a folder. Type 5, for instance, gets the target's document folder in place of
    // the stored one; types outside the map keep their value.
    k.regel = [&k, p](const QString &s, db::Field &z) {
        if (s != QLatin1String("SETTING_VALUE") || !p)
            return Kopieren;
        const std::map<int, QString> ordner{{1, p->pePfadDruckvorlagen},      {2, p->pePfadNewsletterVorlagen},
                                            {3, p->pePfadSeriendruckVorlagen}, {4, p->pePfadEtikettendruckVorlagen},
                                            {5, p->pePfadDokumente},           {6, p->pePfadVorgangsArchiv},
                                            {58, p->pePfadDateiExport},        {59, p->pePfadOnlineupdate}};
        const auto o = ordner.find(k.q(QStringLiteral("SETTING_TYPE")).toInt());
        if (o == ordner.end())
            return Kopieren;
        // Folders are stored with a closing slash: "D:/Daten" becomes "D:/Daten/". An empty path
        // stays empty, since a lone "/" would mean the root folder.
        z.setValue(o->second.isEmpty() || o->second.endsWith(QLatin1Char('/')) ? o->second : o->second + QLatin1Char('/'));
        return Erledigt;
    };
    return k.laufen();
}

} // namespace

// Paths set on the data module take precedence over the program's own. The result is null if
// neither exists, so callers have to test it, as VorlagenDateiKopieren() and
// LokaleEinstellungenUebernehmen() do.
const TPfadEinstellungen *UpgradeZielPfade(const TFO_DatenbankUpgradeDM &dm)
{
    if (dm.pub_ZielPfade)
        return dm.pub_ZielPfade;
    // The first call tests whether a provider has been stored, because calling an empty
    // std::function would throw. The second fetches it and the last pair of brackets runs it.
    return UpgradeProgrammPfade() ? UpgradeProgrammPfade()() : nullptr;
}

std::function<const TPfadEinstellungen *()> &UpgradeProgrammPfade()
{
    // A local static is created on first use, so a provider can be stored at any point of program
    // start. The returned reference is the storage itself: assigning to it installs the provider.
    static std::function<const TPfadEinstellungen *()> f;
    return f;
}

// Enters the routines under their table names. Calling it again just replaces the entries with
// equal ones. A converted table missing here would not get its rules from this file.
void UpgradeTabellenRoutinenRegistrieren()
{
    auto &r = TFO_DatenbankUpgradeDM::TabellenRoutinen();
    r[QStringLiteral("BAS_COMPANY")] = FirmaUebernehmen;
    r[QStringLiteral("BAS_CONTACTS")] = KontakteUebernehmen;
    r[QStringLiteral("BAS_CONTACT_PERSONS")] = AnsprechpartnerUebernehmen;
    r[QStringLiteral("BAS_PRODUCTS")] = ProdukteUebernehmen;
    r[QStringLiteral("BAS_PRODUCTS_PRICES")] = PreiseUebernehmen;
    r[QStringLiteral("SUP_PRICELISTS")] = PreislistenUebernehmen;
    // The captured pointer refers to a string literal, which lives as long as the program, so the
    // stored routine may use it long after this loop has ended.
    for (const char *t : {"SUP_DELIVERY_CONDITIONS", "SUP_PAYMENT_CONDITIONS"})
        r[QLatin1String(t)] = [t](TFO_DatenbankUpgradeDM &dm) { return KonditionenUebernehmen(dm, QLatin1String(t)); };
    r[QStringLiteral("SUP_TEXT_TEMPLATES")] = TextbausteineUebernehmen;
    r[QStringLiteral("SYS_INDIVIDUAL_FIELDS")] = IndividuelleFelderUebernehmen;
    r[QStringLiteral("BAS_USERS")] = BenutzerUebernehmen;
    r[QStringLiteral("BAS_REPORTING_LAYOUTS")] = LayoutsUebernehmen;
    r[QStringLiteral("BAS_REPORTING_PRINTTEMPLATES")] = DruckvorlagenUebernehmen;
    // Capturing by reference is sound because the loop variable refers to the element of Koepfe
    // itself, which has static lifetime. Looping by value would leave the stored routines with a
    // dangling reference.
    for (const Kopf &kopf : Koepfe)
        r[QLatin1String(kopf.tabelle)] = [&kopf](TFO_DatenbankUpgradeDM &dm) { return VorgangskopfUebernehmen(dm, kopf); };
    for (const char *t : {"MOV_OFFERS_POSITIONS", "MOV_ORDERS_POSITIONS", "MOV_DELIVERIES_POSITIONS",
                          "MOV_INVOICES_POSITIONS", "MOV_CREDITS_POSITIONS"})
        r[QLatin1String(t)] = [t](TFO_DatenbankUpgradeDM &dm) { return VorgangspositionenUebernehmen(dm, QLatin1String(t)); };
    r[QStringLiteral("SUP_VATCODES")] = MehrwertsteuerSaetzeUebernehmen;
    r[QStringLiteral("SYS_SETTINGS_GLOBAL")] = GlobaleEinstellungenUebernehmen;
    r[QStringLiteral("SYS_SETTINGS_LOCAL")] = LokaleEinstellungenUebernehmen;
}
