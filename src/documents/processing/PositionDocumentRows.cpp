// The positions of the editing data module: new-row defaults, the type rules, the product
// take-over with the partner's product data and the minimum quantity, the chains of the rows,
// numbering, empty rows and the totals written into the head.
#include "PositionDocumentModule.h"
#include "DocumentRemarks.h"
#include "PositionDocumentWalk.h"
#include "uFO_MindermengenBehandlungsOptionen01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/02_Artikelverwaltung/uUN_ProduktVerwaltung.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_VorgangsGesamtWerte.h"
#include "documents/model/uUN_VorgangskettenVerwaltung.h"
#include "platform/db/FbQuery.h"
#include "platform/format/NumberFormat.h"
#include "platform/richtext/RichTextFormat.h"

#include <QHash>

namespace ferolt::processing {

using detail::Slot;

namespace {

// Every price, total and profit column of a position, without the _LC/_FC ending.
const QStringList PreisSpalten{QStringLiteral("PRICENET"),       QStringLiteral("PRICENET_REDUCED"),
                               QStringLiteral("PRICEGROSS"),     QStringLiteral("PRICEGROSS_REDUCED"),
                               QStringLiteral("TOTALNET"),       QStringLiteral("TOTALNET_REDUCED"),
                               QStringLiteral("TOTALGROSS"),     QStringLiteral("TOTALGROSS_REDUCED"),
                               QStringLiteral("PURCHASEPRICE"),  QStringLiteral("TOTALGROSS_PROFIT")};
// The take-over fills only the two single weights. The totals are listed with them so that
// clearing a row leaves no total weight behind from a product that is gone.
const QStringList Gewichte{QStringLiteral("WEIGHTSINGLE_NET"), QStringLiteral("WEIGHTSINGLE_GROSS"),
                           QStringLiteral("WEIGHTTOTAL_NET"), QStringLiteral("WEIGHTTOTAL_GROSS")};

// Sets the named columns to null, not to zero. Names the dataset does not have are skipped, so one
// list serves the sales and the purchase positions although their columns differ.
void leeren(db::DataSet &p, const QStringList &spalten)
{
    for (const QString &s : spalten)
        if (db::Field *f = p.findField(s))
            f->clear();
}

// Ten base names become twenty columns here: PRICENET, for example, clears PRICENET_LC and
// PRICENET_FC. A new price column belongs in PreisSpalten without its ending, or it survives a
// change to free text.
void preiseLeeren(db::DataSet &p)
{
    for (const QString &s : PreisSpalten)
        leeren(p, {s + QStringLiteral("_LC"), s + QStringLiteral("_FC")});
}

// Purchase positions have no product type.
void produktTypSetzen(db::DataSet &p, const QVariant &wert)
{
    if (db::Field *f = p.findField(QStringLiteral("PRODUCTTYPE")))
        f->setValue(wert);
}

// The visible text of a rich text value, empty for null. Emptiness has to be tested on this
// result: a stored rich text can consist of formatting alone, so its bytes are not empty although
// nothing can be read in it.
QString klartext(const QVariant &v)
{
    QString text;
    if (!v.isNull())
        richtext::readPlainText(v.toByteArray(), text);
    return text;
}

// The empty last row kept unstored (none: an empty one), and the rows read again with it kept.
db::FbQuery::UnstoredRow ungespeicherteZeile(db::FbQuery &p)
{
    // Stays as constructed when the dataset is closed or has no rows; callers pass it on to
    // appendUnstored in that case too. The last row is the only one looked at, because an unstored
    // row is appended behind the stored ones.
    db::FbQuery::UnstoredRow leer;
    if (p.isOpen() && !p.isEmpty())
        detail::UeberAlleZeilen(p, [&] {
            p.last();
            leer = p.unstoredRow();
        });
    return leer;
}

void neuLesenMitLeererZeile(db::FbQuery &p)
{
    // Taken before the close, because the unstored row exists only in memory and could not be read
    // again from the database afterwards.
    const db::FbQuery::UnstoredRow leer = ungespeicherteZeile(p);
    p.close();
    p.open();
    p.appendUnstored(leer);
}

// Null as long as no configuration is loaded, so each caller brings its own fallback: ptNormal for
// the type of a new row, and the question to the user for the minimum quantity.
TGrundEinstellungen *grund()
{
    return Global()->glKonfiguration ? Global()->glKonfiguration->GrundEinstellungen() : nullptr;
}

// The standard VAT slot of this year: sales documents in the company's country, purchase
// documents in the country of their head (none when it is empty).
int standardMwSt(db::FbTransaction *t, const db::DataSet &Kopf, bool Einkauf)
{
    // Code 0 stands for "no rate found" throughout: it is returned when the configuration, its VAT
    // rates or its company data are missing, and for a purchase document whose head has no
    // country.
    const TKonfiguration *k = Global()->glKonfiguration.get();
    if (!k || !k->MehrwertSteuerSaetze() || !k->FirmenAngaben())
        return 0;
    // The cast is needed only because field() is not const; the head is read here and not changed.
    const QString land = Einkauf ? const_cast<db::DataSet &>(Kopf).field(QStringLiteral("COUNTRY")).asString().trimmed()
                                 : k->FirmenAngaben()->faLand;
    if (Einkauf && land.isEmpty())
        return 0;
    return k->MehrwertSteuerSaetze()->HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(t, QDate::currentDate().year(), land);
}

} // namespace

TProduktPreistyp PositionDocumentModule::priceType() const
{
    return m_traits->Einkauf ? pptEinkaufspreise : pptVerkaufspreise;
}

// Fills a freshly inserted row: place, link to the head, audit columns, number, delivery date and
// type. The type comes late because its rules overwrite part of what was set before, such as
// POSID, POSNO and PRODUCTTYPE. The derived module's own defaults come last and so have the final
// word.
void PositionDocumentModule::PositionNeueZeile()
{
    db::DataSet &p = *m_positionen;
    // recNo() counts from zero and is negative when the row has no place yet. A row at recNo 4
    // gets POSID 5; without a place the record count is used.
    const qint64 satz = p.recNo();
    p.field(QStringLiteral("POSID")).setInteger(int(satz >= 0 ? satz + 1 : p.recordCount()));
    p.field(m_traits->VorgangsIDFeldname).setInteger(m_kopf->field(QStringLiteral("ID")).asInteger());
    p.field(m_traits->VorgangsNummerFeldname).setString(m_kopf->field(m_traits->VorgangsNummerFeldname).asString());
    detail::AuditSetzen(p);
    produktTypSetzen(p, 0);
    // A number handed in through m_vorgegebeneNummer goes before the computed one. The edited mark
    // is set to 0 either way, so later numbering may replace it.
    p.field(QStringLiteral("POSNO")).setString(m_vorgegebeneNummer.isEmpty() ? ErmittleNaechstePOSNO() : m_vorgegebeneNummer);
    p.field(QStringLiteral("POSNO_USER_EDITED")).setInteger(0);
    // The head's date is passed on only if this document kind has the column and it is filled;
    // otherwise the row's date stays untouched.
    if (db::Field *d = m_kopf->findField(QStringLiteral("ESTIMATED_DELIVERY_DATE")); d && !d->isNull())
        p.field(QStringLiteral("ESTIMATED_DELIVERY_DATE")).setValue(d->value());
    // The configured default type counts only if this document kind offers it. Without a
    // configuration, or with a type that is not offered, the row becomes ptNormal.
    const TGrundEinstellungen *g = grund();
    const quint8 typ = g ? quint8(g->StandardPositionsArt) : quint8(ptNormal);
    {
        // The rules run once, on the default type.
        const bool aktiv = m_typRegelnAktiv;
        // While the flag is off, the POSTYPE branch of PositionsFeldGeaendert returns at once, so
        // setting the default neither asks the user nor runs the rules. The former value is put
        // back rather than true, so a caller that had switched the rules off keeps them off.
        m_typRegelnAktiv = false;
        p.field(QStringLiteral("POSTYPE")).setInteger(m_traits->AngebotenePositionsTypen.contains(typ) ? typ : quint8(ptNormal));
        m_typRegelnAktiv = aktiv;
    }
    if (m_typRegelnAktiv)
        PositionsTypRegeln();
    extraPositionDefaults(p);
}

// Reacts to a changed position field by its name, without regard to case. Every change is reported
// first, even one that is then taken back. Writes made in here can come back as further changes,
// which is why the type, the product and the minimum quantity each have a flag of their own
// against running twice.
void PositionDocumentModule::PositionsFeldGeaendert(const QString &Name)
{
    AenderungMelden();
    db::DataSet &p = *m_positionen;
    if (Name.compare(QLatin1String("POSTYPE"), Qt::CaseInsensitive) == 0) {
        if (!m_typRegelnAktiv || m_typRegelLaeuft)
            return;
        // Taking back the type below writes POSTYPE again, and that change has to end at the check
        // above. The flag is reset by a destructor, so the early return and an exception release
        // it as well.
        m_typRegelLaeuft = true;
        struct Ende
        {
            bool &f;
            ~Ende() { f = false; }
        } ende{m_typRegelLaeuft};
        // The chain is checked before the user is asked, so no question appears for a change that
        // the chain forbids anyway. On refusal the row gets its former type and the rules do not
        // run.
        if (!PositionsAenderungMoeglich() || !confirmPositionChange(false)) {
            p.field(QStringLiteral("POSTYPE")).setValue(p.field(QStringLiteral("POSTYPE")).oldValue());
            return;
        }
        PositionsTypRegeln();
    } else if (Name.compare(QLatin1String("PRODUCTID"), Qt::CaseInsensitive) == 0) {
        // Set only while a refused product is being put back; without this check the restored ID
        // would raise the question again.
        if (m_produktZurueck)
            return;
        const int alt = p.field(QStringLiteral("PRODUCTID")).oldValue().toInt();
        const int neu = p.field(QStringLiteral("PRODUCTID")).asInteger();
        // Only choosing a product is confirmed. Clearing the ID asks nothing, but it still drops
        // the former product's remark further down and then stops before the take-over.
        if (neu > 0 && !confirmPositionChange(true)) {
            m_produktZurueck = true;
            p.field(QStringLiteral("PRODUCTID")).setValue(p.field(QStringLiteral("PRODUCTID")).oldValue());
            m_produktZurueck = false;
            return;
        }
        // A replaced product's remark goes: the remarks are read again from the rows.
        if (alt > 0 && alt != neu)
            pub_KontaktBzwProduktAnmerkungenLaden();
        if (neu <= 0)
            return;
        ProduktInZeileUebernehmen();
    } else if (Name.compare(QLatin1String("AMOUNT"), Qt::CaseInsensitive) == 0) {
        // INPUTAMOUNT follows AMOUNT before the minimum is checked. If the check raises the
        // amount, that write is a change of AMOUNT too, and m_mindermengeLaeuft keeps it from
        // being measured a second time.
        p.field(QStringLiteral("INPUTAMOUNT")).setValue(p.field(QStringLiteral("AMOUNT")).value());
        // A smaller amount typed after the product is measured against the minimum as well.
        MindermengeNachMengenaenderung();
        onAmountChanged(p);
    } else if (Name.startsWith(QLatin1String("PRODUCT_DESCRIPTION_L"), Qt::CaseInsensitive)) {
        // The brief text of the slot follows the description (typed products keep theirs).
        const QVariant v = p.field(Name).value();
        if (v.isNull())
            return;
        // The text variables are removed before the cut to 50 characters. Cutting first could
        // split a variable in the middle and leave its remains in the brief text.
        QString text = klartext(v);
        if (!text.isEmpty()) {
            QString ohne;
            products::ProduktTextvariablenEntfernen(text, ohne);
            text = ohne.left(50);
        }
        if (text.isEmpty())
            return;
        // The slot is taken from the last two characters of the field name:
        // PRODUCT_DESCRIPTION_L07 leads to PRODUCT_BRIEF_DESCRIPTION_L07. For ptNormal and
        // ptAlternativ the brief text is written only where it is still empty; for the other types
        // it is replaced.
        db::Field *kurz = p.findField(QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L") + Name.right(2));
        const int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
        if (kurz && (!(typ == ptNormal || typ == ptAlternativ) || kurz->asString().isEmpty()))
            kurz->setString(text);
    }
}

// Tells whether the row may change its type. A row without a chain, or one that was empty under
// its former type, is free to change; for the others the chain administration decides by document
// kind and row ID.
bool PositionDocumentModule::PositionsAenderungMoeglich()
{
    const db::DataSet &p = *m_positionen;
    auto *d = const_cast<db::DataSet *>(&p);
    // Emptiness by the type the row had: the new one is already in the field.
    db::Field &typ = d->field(QStringLiteral("POSTYPE"));
    // A new row has no old value yet, so the current type is used for it.
    const QVariant alt = typ.oldValue().isNull() ? typ.value() : typ.oldValue();
    if (d->field(QStringLiteral("INSTANCECHAIN_ID")).asInteger() < 1 || IstLeer(quint8(alt.toInt())))
        return true;
    return m_ketten->PositionsAenderungMoeglich(m_traits->VorgangsArt, d->field(QStringLiteral("ID")).asInteger());
}

// Brings the row into the state its type demands. Free text keeps no amount, product, number, tax
// code or price. Free products lose product, weights and purchase price. Product rows look for
// their product and are emptied if there is none. Every type but free text then gets place,
// number, tax code, currency and exchange rate afresh.
void PositionDocumentModule::PositionsTypRegeln()
{
    db::DataSet &p = *m_positionen;
    const int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
    const bool produktTyp = typ == ptNormal || typ == ptAlternativ;
    // Separates the row from its former chain. PositionNachDemPosten sees the missing ID and
    // requests a new chain once the row is posted and is not empty.
    p.field(QStringLiteral("INSTANCECHAIN_ID")).clear();
    const double kopfRabatt = m_kopf->field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble();
    if (typ == ptFreierText) {
        leeren(p, {QStringLiteral("AMOUNT"), QStringLiteral("INPUTAMOUNT"), QStringLiteral("PRODUCTID"),
                   QStringLiteral("ENTITYCODE"), QStringLiteral("VATCODE"), QStringLiteral("DISCOUNT_PERCENTAGE"),
                   QStringLiteral("POSNO"), QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01"), QStringLiteral("CURRENCY"),
                   QStringLiteral("EXCHANGERATE")});
        leeren(p, Gewichte);
        preiseLeeren(p);
        produktTypSetzen(p, 0);
    } else {
        if (!produktTyp) {
            // Typed prices and descriptions are left alone for these types; only what depends on a
            // stored product goes.
            p.field(QStringLiteral("PRODUCTID")).setInteger(0);
            produktTypSetzen(p, 1);
            leeren(p, Gewichte);
            leeren(p, {QStringLiteral("PURCHASEPRICE_LC"), QStringLiteral("PURCHASEPRICE_FC"),
                       QStringLiteral("TOTALGROSS_PROFIT_LC"), QStringLiteral("TOTALGROSS_PROFIT_FC"),
                       QStringLiteral("CURRENCY"), QStringLiteral("EXCHANGERATE")});
        } else {
            // A typed product number finds its product (the take-over follows the product ID).
            const QString nummer = p.field(QStringLiteral("PRODUCTNO")).asString().trimmed();
            // The lookup runs only if no product is set, so a number left in the row cannot
            // replace a product already chosen.
            if (p.field(QStringLiteral("PRODUCTID")).asInteger() < 1 && !nummer.isEmpty()) {
                const std::int32_t id = products::HoleProduktIDZuProduktNummer(ZuVerwendendeTransaktion, nummer);
                if (id > 0)
                    p.field(QStringLiteral("PRODUCTID")).setInteger(id);
            }
            // Read again after the lookup, which may just have set the ID. Still below 1 means
            // that no product is known: texts, weights and prices are emptied, and the row starts
            // with the head's discount, or with none if that is not above zero.
            if (p.field(QStringLiteral("PRODUCTID")).asInteger() < 1) {
                if (kopfRabatt > 0)
                    p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).setDouble(kopfRabatt);
                else
                    p.field(QStringLiteral("DISCOUNT_PERCENTAGE")).clear();
                produktTypSetzen(p, 0);
                leeren(p, {QStringLiteral("PRODUCT_DESCRIPTION_L01"), QStringLiteral("PRODUCT_BRIEF_DESCRIPTION_L01"),
                           QStringLiteral("CURRENCY"), QStringLiteral("EXCHANGERATE")});
                leeren(p, Gewichte);
                preiseLeeren(p);
            }
        }
        // The place is worked out as for a new row, and the number starts out equal to it: the
        // third row, recNo 2, gets POSID 3 and POSNO "3". PositionsNummernVergeben settles the
        // final numbers later.
        const qint64 satz = p.recNo();
        const int posId = int(satz >= 0 ? satz + 1 : p.recordCount());
        p.field(QStringLiteral("POSID")).setInteger(posId);
        p.field(QStringLiteral("POSNO")).setString(QString::number(posId));
        if (!produktTyp) {
            // Free products have no master record to take a unit from, so they get the standard
            // unit, or 0 if the lists are not loaded or the unit's ID is negative.
            const lookups::LookupLists *l = lookups::LookupLists::current();
            const int einheit = l ? l->ksdProduktEinheiten.StandardProduktEinheit().peID : 0;
            p.field(QStringLiteral("ENTITYCODE")).setInteger(einheit >= 0 ? einheit : 0);
        }
        // A head with a VAT exemption gives code 0. Otherwise EigenerMwStCode reads the row's type
        // and product, so this line has to stay behind the steps that settle PRODUCTID.
        p.field(QStringLiteral("VATCODE")).setInteger(m_kopf->field(QStringLiteral("VATEXEMPTIONID")).asInteger() < 1 ? EigenerMwStCode() : 0);
        // These two lines replace the null that the branches above may have left: currency 0 at a
        // rate of 1.0. Free text does not get here and keeps both empty.
        p.field(QStringLiteral("CURRENCY")).setInteger(0);
        p.field(QStringLiteral("EXCHANGERATE")).setDouble(1.0);
    }
    // Applies to free text and free products alike, since the individual fields are filled from a
    // product record. Slots missing in this document kind are skipped.
    if (!produktTyp)
        for (int n = 1; n <= 20; ++n)
            if (db::Field *f = p.findField(Slot("INDIVIDUAL", n)))
                f->clear();
}

// Rows without a stored product take the standard rate. Rows with one take the product's own code
// in sales documents, while purchase documents look first at the supplier's conditions.
int PositionDocumentModule::EigenerMwStCode() const
{
    db::DataSet &p = *m_positionen;
    const int typ = p.field(QStringLiteral("POSTYPE")).asInteger();
    const int produkt = p.field(QStringLiteral("PRODUCTID")).asInteger();
    if ((typ != ptNormal && typ != ptAlternativ) || produkt < 1)
        return standardMwSt(ZuVerwendendeTransaktion, *m_kopf, m_traits->Einkauf);
    return m_traits->Einkauf ? einkaufsMwStCode(produkt) : products::HoleMehrwertSteuerCode(ZuVerwendendeTransaktion, produkt);
}

int PositionDocumentModule::einkaufsMwStCode(std::int32_t ProduktID) const
{
    // The supplier's conditions for the product give the code; without them the head's country does.
    const int kontakt = m_kopf->field(QStringLiteral("CONTACTID")).asInteger();
    // A head without a partner skips the query and goes straight to the standard rate. CONTACTTYPE
    // is 2 for suppliers and 1 for any other kind of partner, the same mapping as in
    // konditionenOeffnen.
    if (kontakt >= 1) {
        db::FbQuery q(m_kopf->connection(), ZuVerwendendeTransaktion);
        q.sql() << QStringLiteral("select VATCODE from BAS_PRODUCT_PURCHASE_CONDITIONS where (ID > 0) and (CONTACTTYPE = :TYP) "
                                  "and (PRODUCTID = :PRODUKT) and (CONTACTID = :KONTAKT)");
        q.param(QStringLiteral("TYP")).setInteger(partnerKind() == ktLieferanten ? 2 : 1);
        q.param(QStringLiteral("PRODUKT")).setInteger(ProduktID);
        q.param(QStringLiteral("KONTAKT")).setInteger(kontakt);
        q.open();
        if (!q.eof())
            return q.fieldByIndex(0).asInteger();
    }
    return standardMwSt(ZuVerwendendeTransaktion, *m_kopf, true);
}

// Opens the partner's conditions for one product on the caller's query, which has to be unused
// because the SQL is appended to it. No matching row is a normal result: callers test eof() before
// they read a field.
void PositionDocumentModule::konditionenOeffnen(db::FbQuery &q, int ProduktID, int KontaktID)
{
    q.sql() << QStringLiteral("select * from BAS_PRODUCT_PURCHASE_CONDITIONS where (ID > 0) and (CONTACTTYPE = :TYP) "
                              "and (PRODUCTID = :PRODUKT) and (CONTACTID = :KONTAKT)");
    q.param(QStringLiteral("TYP")).setInteger(partnerKind() == ktLieferanten ? 2 : 1);
    q.param(QStringLiteral("PRODUKT")).setInteger(ProduktID);
    q.param(QStringLiteral("KONTAKT")).setInteger(KontaktID);
    q.open();
}

// Compares the row's amount with the partner's minimum and records the outcome in
// MIN_QUANTITY_OPTION: 0 for nothing to do, 1 for a raised amount, 2 for a surcharge, 3 for kept
// without surcharge. The conditions must stand on a row. The product's number and brief text are
// used only for the question, and only where the partner has none of their own.
void PositionDocumentModule::MindermengeBehandeln(db::DataSet &kunde, const QString &ProduktNummer, const QString &ProduktKurztext)
{
    db::DataSet &p = *m_positionen;
    const auto text = [](db::DataSet &d, const QString &s) { return d.field(s).asString().trimmed(); };
    // With a minimum of 10, an amount of 10 or 12 records 0 and ends here, which also removes an
    // earlier choice. An amount of 4 goes on to the configured treatment.
    const double mindestMenge = kunde.field(QStringLiteral("MIN_PURCHASE_VALUE")).asDouble();
    if (mindestMenge <= p.field(QStringLiteral("AMOUNT")).asDouble()) {
        p.field(QStringLiteral("MIN_QUANTITY_OPTION")).setInteger(0);
        return;
    }
    const QString nummer = !text(kunde, QStringLiteral("PRODUCTNO")).isEmpty() ? kunde.field(QStringLiteral("PRODUCTNO")).asString() : ProduktNummer;
    const QString kurz = !text(kunde, QStringLiteral("BRIEF_DESCRIPTION_L01")).isEmpty()
                             ? kunde.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString()
                             : ProduktKurztext;
    const TGrundEinstellungen *g = grund();
    // Without a configuration the user is asked. The dialog writes the answer into option itself;
    // its return value tells only whether the question was cancelled.
    TMindermengenBehandlungsOption option = g ? g->MindermengenBehandlungsOption : mmboImVorgangAbfragen;
    if (option == mmboImVorgangAbfragen
        && MindermengenBehandlungAbfragen(m_traits->VorgangsArt, nummer, kurz, ferolt::format::formatFloat(QString(), mindestMenge),
                                          option) != 0)
        option = mmboMengeErhoehen; // a cancelled question raises the quantity
    // Raising AMOUNT below is itself a change of the amount; while this flag is set,
    // MindermengeNachMengenaenderung returns at once and the question does not come twice. The
    // destructor clears it on every way out, exceptions included.
    m_mindermengeLaeuft = true;
    struct Ende
    {
        bool &f;
        ~Ende() { f = false; }
    } ende{m_mindermengeLaeuft};
    if (option == mmboMengeErhoehen) {
        p.field(QStringLiteral("AMOUNT")).setDouble(mindestMenge);
        p.field(QStringLiteral("MIN_QUANTITY_OPTION")).setInteger(1);
    } else if (option == mmboMindermengenZuschlagVerrechnen) {
        // The surcharge is recorded only if the partner's conditions contain one above zero;
        // otherwise the row is marked as if there were nothing to treat.
        p.field(QStringLiteral("MIN_QUANTITY_OPTION")).setInteger(kunde.field(QStringLiteral("SMALL_QUANTITY_SURCHARGE")).asDouble() > 0 ? 2 : 0);
    } else {
        // Kept without surcharge is recorded as such: an earlier choice of the surcharge would
        // otherwise still be charged on the row.
        p.field(QStringLiteral("MIN_QUANTITY_OPTION")).setInteger(3);
    }
}

// The path for an amount changed by hand; the take-over calls MindermengeBehandeln directly with
// the records it has already read. Nothing happens without a product, a partner or conditions, or
// while the module itself is changing the row.
void PositionDocumentModule::MindermengeNachMengenaenderung()
{
    db::DataSet &p = *m_positionen;
    const int produktID = p.field(QStringLiteral("PRODUCTID")).asInteger();
    const int kontakt = m_kopf->field(QStringLiteral("CONTACTID")).asInteger();
    if (m_mindermengeLaeuft || EigeneAenderungLaeuft() || produktID < 1 || kontakt < 1)
        return;
    db::FbQuery kunde(m_kopf->connection(), ZuVerwendendeTransaktion);
    konditionenOeffnen(kunde, produktID, kontakt);
    if (kunde.eof())
        return;
    db::FbQuery produkt(m_kopf->connection(), ZuVerwendendeTransaktion);
    produkt.sql() << QStringLiteral("select PRODUCTNO, BRIEF_DESCRIPTION_L01 from BAS_PRODUCTS where ID = :ID");
    produkt.param(QStringLiteral("ID")).setInteger(produktID);
    produkt.open();
    MindermengeBehandeln(kunde, produkt.field(QStringLiteral("PRODUCTNO")).asString(), produkt.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString());
}

// Copies the product named by PRODUCTID into the row and returns 0, or -2 if there is no such
// product for this document kind; in that case the row is left untouched. The partner's conditions
// go before the product's own values. Shared steps such as the fallback text, weights, individual
// fields and remark follow after both branches.
std::int8_t PositionDocumentModule::ProduktInZeileUebernehmen()
{
    db::DataSet &p = *m_positionen;
    const int produktID = p.field(QStringLiteral("PRODUCTID")).asInteger();
    if (produktID < 1)
        return -2;
    // Read by ID: only the kind's products (sale or purchase) count; any other is no product.
    db::FbQuery produkt(m_kopf->connection(), ZuVerwendendeTransaktion);
    produkt.sql() << QStringLiteral("select * from BAS_PRODUCTS where (ID = :ID) and (ID > 0) and (%1 = -1)")
                         .arg(m_traits->Einkauf ? QStringLiteral("IS_PURCHASEPRODUCT") : QStringLiteral("IS_SALEPRODUCT"));
    produkt.param(QStringLiteral("ID")).setInteger(produktID);
    produkt.open();
    if (produkt.eof())
        return -2;
    // Has to come before the first write. The row is left in edit at the end; posting is up to the
    // caller.
    if (!p.isEditing())
        p.edit();
    produktTypSetzen(p, produkt.field(QStringLiteral("PRODUCTTYPE")).value());
    const bool befreit = m_kopf->field(QStringLiteral("VATEXEMPTIONID")).asInteger() >= 1;
    const auto text = [](db::DataSet &d, const QString &s) { return d.field(s).asString().trimmed(); };

    // Opened only if the head has a partner. The condition below therefore tests kontakt before
    // eof(), so that a query which was never opened is not asked.
    db::FbQuery kunde(m_kopf->connection(), ZuVerwendendeTransaktion);
    const int kontakt = m_kopf->field(QStringLiteral("CONTACTID")).asInteger();
    if (kontakt >= 1)
        konditionenOeffnen(kunde, produktID, kontakt);
    QString anmerkung;
    if (kontakt >= 1 && !kunde.eof()) {
        MindermengeBehandeln(kunde, produkt.field(QStringLiteral("PRODUCTNO")).asString(),
                             produkt.field(QStringLiteral("BRIEF_DESCRIPTION_L01")).asString());
        // Purchase documents carry the desired date, sales documents the estimated one; delivery
        // notes, invoices and credit notes carry none.
        const QString termin = m_traits->Einkauf ? QStringLiteral("DESIRED_DELIVERY_DATE") : QStringLiteral("ESTIMATED_DELIVERY_DATE");
        if (const int tage = kunde.field(QStringLiteral("DELIVERY_PERIOD")).asInteger(); tage > 0 && p.findField(termin)
            && m_kopf->findField(termin)) {
            // The period counts from the document date, not from today: a document of 3 March with
            // a period of 14 days gives 17 March.
            const QDateTime liefer = m_kopf->field(m_traits->VorgangsDatumFeldname).asDateTime().addDays(tage);
            p.field(termin).setDateTime(liefer);
            // The head keeps the earliest date of its rows. An empty head date is filled and a
            // later one moved forward, while an earlier one stays. The head is put into edit only
            // if it really changes.
            db::Field &kopfLiefer = m_kopf->field(termin);
            if (kopfLiefer.isNull() || kopfLiefer.asDateTime() > liefer) {
                if (!m_kopf->isEditing())
                    m_kopf->edit();
                kopfLiefer.setDateTime(liefer);
            }
        }
        // The exemption in the head overrides the code in the conditions, just as it does in the
        // branch without conditions.
        p.field(QStringLiteral("VATCODE")).setInteger(befreit ? 0 : kunde.field(QStringLiteral("VATCODE")).asInteger());
        p.field(QStringLiteral("ENTITYCODE")).setValue(kunde.field(QStringLiteral("ENTITYCODE")).value());
        if (!text(kunde, QStringLiteral("PRODUCTNO")).isEmpty())
            p.field(QStringLiteral("CONTACT_PRODUCTNO")).setString(kunde.field(QStringLiteral("PRODUCTNO")).asString());
        else if (m_traits->Einkauf) // a supplier without a number of its own is ordered under the product's
            p.field(QStringLiteral("CONTACT_PRODUCTNO")).setValue(produkt.field(QStringLiteral("PRODUCTNO")).value());
        else
            p.field(QStringLiteral("CONTACT_PRODUCTNO")).clear();
        // Slot by slot; a customer text of blanks counts as empty.
        for (int n = 1; n <= 10; ++n) {
            const QString d = Slot("DESCRIPTION_L", n);
            // The test needs the plain text, but the rich text itself is copied, so the partner's
            // formatting is kept. Since each slot decides for itself, one language can come from
            // the partner and the next from the product.
            const QVariant eigen = kunde.field(d).value();
            p.field(Slot("PRODUCT_DESCRIPTION_L", n))
                .setValue(!klartext(eigen).trimmed().isEmpty() ? eigen : produkt.field(d).value());
            const QString b = Slot("BRIEF_DESCRIPTION_L", n);
            p.field(Slot("PRODUCT_BRIEF_DESCRIPTION_L", n))
                .setValue(!text(kunde, b).isEmpty() ? kunde.field(b).value() : produkt.field(b).value());
        }
        anmerkung = !text(kunde, QStringLiteral("NOTES")).isEmpty() ? text(kunde, QStringLiteral("NOTES"))
                                                                    : text(produkt, QStringLiteral("NOTES"));
    } else {
        // Without conditions there is no minimum, so a choice left over from a former product or
        // partner is reset.
        p.field(QStringLiteral("MIN_QUANTITY_OPTION")).setInteger(0);
        p.field(QStringLiteral("ENTITYCODE")).setValue(produkt.field(QStringLiteral("ENTITYCODE")).value());
        if (m_traits->Einkauf) {
            // Without the supplier's conditions the row is ordered under the product's own number,
            // at the standard rate of the supplier's country.
            p.field(QStringLiteral("CONTACT_PRODUCTNO")).setValue(produkt.field(QStringLiteral("PRODUCTNO")).value());
            p.field(QStringLiteral("VATCODE")).setInteger(befreit ? 0 : standardMwSt(ZuVerwendendeTransaktion, *m_kopf, true));
            // No delivery period of the supplier: the row is wanted when the whole order is.
            if (db::Field *termin = m_kopf->findField(QStringLiteral("DESIRED_DELIVERY_DATE")))
                p.field(QStringLiteral("DESIRED_DELIVERY_DATE")).setValue(termin->value());
        } else {
            p.field(QStringLiteral("CONTACT_PRODUCTNO")).clear();
            p.field(QStringLiteral("VATCODE")).setInteger(befreit ? 0 : produkt.field(QStringLiteral("VATCODE")).asInteger());
        }
        // All ten slots are written, including empty ones; otherwise texts of the product chosen
        // before would remain in languages the new one does not have.
        for (int n = 1; n <= 10; ++n) {
            p.field(Slot("PRODUCT_DESCRIPTION_L", n)).setValue(produkt.field(Slot("DESCRIPTION_L", n)).value());
            p.field(Slot("PRODUCT_BRIEF_DESCRIPTION_L", n)).setValue(produkt.field(Slot("BRIEF_DESCRIPTION_L", n)).value());
        }
        anmerkung = text(produkt, QStringLiteral("NOTES"));
    }
    // A product without a long text is described by its brief one: a row without any text counts
    // as empty, and every conversion would leave it out unseen.
    for (int n = 1; n <= 10; ++n) {
        // Runs after both branches and so works on the texts the row really got, whether from the
        // partner or the product. A slot without a brief text stays as it is.
        db::Field &lang = p.field(Slot("PRODUCT_DESCRIPTION_L", n));
        const QString kurz = p.field(Slot("PRODUCT_BRIEF_DESCRIPTION_L", n)).asString().trimmed();
        if (!kurz.isEmpty() && klartext(lang.value()).trimmed().isEmpty())
            lang.setValue(richtext::fromPlainText(kurz));
    }
    if (!produkt.field(QStringLiteral("PRODUCTNO_EXTERNAL")).isNull())
        p.field(QStringLiteral("PRODUCTNO_EXTERNAL")).setValue(produkt.field(QStringLiteral("PRODUCTNO_EXTERNAL")).value());
    // Only the single weights are set here; the total weights are not part of the take-over and
    // are not touched.
    p.field(QStringLiteral("WEIGHTSINGLE_NET")).setValue(produkt.field(QStringLiteral("WEIGHT_NET")).value());
    p.field(QStringLiteral("WEIGHTSINGLE_GROSS")).setValue(produkt.field(QStringLiteral("WEIGHT_GROSS")).value());
    // Null values are not copied, and a slot must exist on both sides. Adding a column to only one
    // of the two tables therefore has no effect here.
    for (int n = 1; n <= 20; ++n) {
        db::Field *von = produkt.findField(Slot("INDIVIDUAL", n));
        db::Field *nach = p.findField(Slot("INDIVIDUAL", n));
        if (von && nach && !von->isNull())
            nach->setValue(von->value());
    }
    // Stored even when empty, so that the remark of the product before does not linger. Only one
    // with visible text is entered in the list of remarks.
    m_produktAnmerkung = anmerkung;
    if (!anmerkung.trimmed().isEmpty())
        m_anmerkungen->Eintragen(daProdukte, produktID, anmerkung.trimmed(), produkt.field(QStringLiteral("PRODUCTNO")).asString());
    afterProductTakeOver(p);
    return 0;
}

// Last changes before a row is stored: the derived module's own step, the ordering number of free
// purchase products and the edit stamp. It also notes in m_postAendertNummerierung whether this
// post affects the numbering.
void PositionDocumentModule::PositionVorDemPosten()
{
    db::DataSet &p = *m_positionen;
    beforePositionPost(p);
    // A free product of a purchase document is asked for under the number typed for it.
    if (const int typ = p.field(QStringLiteral("POSTYPE")).asInteger(); m_traits->Einkauf && (typ == ptFreierArtikel || typ == ptAlternativFrei))
        p.field(QStringLiteral("CONTACT_PRODUCTNO")).setValue(p.field(QStringLiteral("PRODUCTNO")).value());
    p.field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
    p.field(QStringLiteral("EDITDATE")).setDateTime(QDateTime::currentDateTime());
    EigeneAenderungen eigene(*this);
    for (int n = 1; n <= 10; ++n) {
        db::Field &f = p.field(Slot("PRODUCT_DESCRIPTION_L", n));
        f.setValue(f.value());
    }
    // A row stored anew (the kept empty row's first post too), or one whose numbering changes.
    m_postAendertNummerierung = p.state() == db::DataSetState::Insert || m_positionen->isUnstored();
    for (const char *spalte : {"POSID", "POSNO", "POSTYPE", "MAIN_POSID", "POSNO_USER_EDITED"})
        if (const db::Field *f = p.findField(QLatin1String(spalte)); f && !m_postAendertNummerierung)
            m_postAendertNummerierung = f->value() != f->oldValue();
}

// Gives a stored row its document chain. This has to wait until after the post because the chain
// refers to the row's ID. Rows that already have a chain and empty rows are left out.
void PositionDocumentModule::PositionNachDemPosten()
{
    db::DataSet &p = *m_positionen;
    if (p.field(QStringLiteral("INSTANCECHAIN_ID")).asInteger() >= 1 || IstAktuellerDatensatzLeer())
        return;
    const std::int32_t kette = m_ketten->ErzeugeNeueVorgangskette(m_traits->VorgangsArt, m_kopf->field(QStringLiteral("ID")).asInteger(),
                                                                 p.field(QStringLiteral("ID")).asInteger());
    // Without a chain the row stays as posted; its next post tries again.
    if (kette < 1) {
        MeldungFehlerMitTitel(QStringLiteral("Die Vorgangsketten-ID konnte nicht ermittelt werden!"), QStringLiteral("Fehler"));
        return;
    }
    // The row is left in edit with its chain ID. When it is posted again, the first check finds
    // the ID and returns, so no second chain is made.
    p.edit();
    p.field(QStringLiteral("INSTANCECHAIN_ID")).setInteger(kette);
}

// Numbers the document's positions in the database. NummernPlanen works out the changes, and only
// those rows are written. The displayed rows are closed while that happens and opened again
// afterwards, with the unstored empty row put back at the end.
void PositionDocumentModule::PositionsNummernVergeben()
{
    if (m_positionen->isEditing())
        detail::Posten(*m_positionen);
    // Planned over the stored rows, not the ones in memory: a caller may have written positions
    // past the editor's rows. Where they are numbered already, as on most saves, nothing is
    // written and the positions are not read again.
    m_nummerierung->close();
    // Bound again on each call, because the head may show another document than at the last
    // numbering.
    m_nummerierung->param(m_traits->VorgangsIDFeldname).setInteger(m_kopf->field(QStringLiteral("ID")).asInteger());
    m_nummerierung->open();
    db::FbQuery &c = *m_nummerierung;
    const std::vector<NummernAenderung> plan = NummernPlanen(c);
    if (plan.empty()) {
        // Nothing to write; the rows shown are read again only where they differ from the stored
        // ones (moved by the grid, or written past it).
        QList<QPair<qint64, QString>> gespeichert;
        // Pairs of ID and number in row order. Comparing the lists thus finds a changed number as
        // well as a row that was moved, added or removed.
        for (c.first(); !c.eof(); c.next())
            gespeichert.append({c.field(QStringLiteral("ID")).asInt64(), c.field(QStringLiteral("POSNO")).asString()});
        m_nummerierung->close();
        // Starts as false so that positions which are not open count as different and are opened
        // by the reread.
        bool gleich = false;
        if (m_positionen->isOpen())
            detail::UeberAlleZeilen(*m_positionen, [&] {
                QList<QPair<qint64, QString>> gezeigt;
                for (m_positionen->first(); !m_positionen->eof(); m_positionen->next())
                    if (!m_positionen->isUnstored())
                        gezeigt.append({m_positionen->field(QStringLiteral("ID")).asInt64(),
                                        m_positionen->field(QStringLiteral("POSNO")).asString()});
                gleich = gezeigt == gespeichert;
            });
        if (!gleich)
            neuLesenMitLeererZeile(*m_positionen);
        return;
    }
    // Saved before the close, and declared before the guard below, which holds a reference to it
    // and uses it in its destructor.
    db::FbQuery::UnstoredRow leer = ungespeicherteZeile(*m_positionen);
    m_positionen->close();
    // Reopens the positions when the method ends, even if writing a row throws; otherwise the
    // editor would be left without rows. Numbering is closed first, then the rows are read with
    // their new numbers, and only then can the empty row get its own.
    struct Wieder
    {
        PositionDocumentModule &m;
        db::FbQuery::UnstoredRow &leer;
        ~Wieder()
        {
            m.m_nummerierung->close();
            m.m_positionen->open();
            // The empty row takes the place and number after the renumbered rows.
            if (const int platz = m.m_positionen->fieldIndex(QStringLiteral("POSID")),
                nummer = m.m_positionen->fieldIndex(QStringLiteral("POSNO"));
                !leer.assigned.empty() && platz >= 0 && nummer >= 0) {
                // With seven stored rows the empty one gets place 8. Its number is computed from
                // the rows just read, so it has to wait for the open above.
                leer.values[platz] = int(m.m_positionen->recordCount() + 1);
                leer.values[nummer] = m.NaechsteNummerDerZeilen();
            }
            m.m_positionen->appendUnstored(leer);
        }
    } wieder{*this, leer};
    // Planning has run through to the end of the rows, so the cursor goes back to the start.
    c.first();
    qint64 zeile = 0;
    for (const NummernAenderung &a : plan) {
        // The plan is in ascending row order, so the cursor only ever moves forward. For changes
        // in rows 2 and 5 it takes two steps to the first and three more to the second.
        for (; zeile < a.Zeile; ++zeile)
            c.next();
        c.edit();
        c.field(QStringLiteral("POSID")).setInteger(a.Platz);
        if (a.Nummer.isEmpty())
            c.field(QStringLiteral("POSNO")).clear();
        else
            c.field(QStringLiteral("POSNO")).setString(a.Nummer);
        c.post();
    }
}

// Decides at saving whether numbering is needed at all. It returns early if the rows in memory are
// in order and no others were stored since they were read. In every doubtful case, and when there
// are no open rows, it runs PositionsNummernVergeben.
void PositionDocumentModule::PositionsNummernBeimSpeichern()
{
    db::DataSet &p = *m_positionen;
    if (p.isOpen() && !p.isEmpty()) {
        if (p.isEditing())
            detail::Posten(p);
        // Every change of a row is posted at once, so the rows in memory are the stored ones
        // unless a caller wrote rows past them: those have IDs above the generator's value at
        // the last read (the primary key's range alone, not the document's wide rows).
        const documents::DocumentKindTraits &t = *m_traits;
        db::FbQuery spaeter(m_positionen->connection(), m_positionen->transaction());
        // The "+ 0" in the query keeps the database from using an index on the document column, so
        // that the short range of the primary key above the last read is searched instead.
        const QString filter = positionsFilter();
        spaeter.sql() << QStringLiteral("select count(*) from %1 where (ID > :G) and (%2 + 0 = :ID)%3")
                             .arg(t.VorgangsPositionsTabelle, t.VorgangsIDFeldname,
                                  filter.isEmpty() ? QString() : QStringLiteral(" and (%1)").arg(filter));
        spaeter.param(QStringLiteral("G")).setInt64(m_generatorBeimLesen);
        spaeter.param(QStringLiteral("ID")).setInteger(m_kopf->field(QStringLiteral("ID")).asInteger());
        spaeter.open();
        const qint64 gespeichertSpaeter = spaeter.fieldByIndex(0).asInt64();
        // Rows unchanged in their numbering since they were read, numbered then: none of them
        // came after the read either.
        if (!m_zeilenNeuGelesen && m_geordnetSeitDemOeffnen) {
            if (m_generatorBeimLesen >= 0 && gespeichertSpaeter == 0)
                return;
            PositionsNummernVergeben();
            return;
        }
        // Here rows may have been added in the editor. With a generator value of 500 at the last
        // read and rows 501 and 502 in memory, two stored later rows match; a third one was
        // written past the editor and forces the numbering. A negative value means that nothing is
        // known about the read, so the shortcut does not apply.
        bool geordnet = false;
        detail::UeberAlleZeilen(p, [&] {
            qint64 imSpeicher = 0;
            for (p.first(); !p.eof(); p.next())
                imSpeicher += !m_positionen->isUnstored() && p.field(QStringLiteral("ID")).asInt64() > m_generatorBeimLesen;
            geordnet = m_generatorBeimLesen >= 0 && imSpeicher == gespeichertSpaeter && NummernPlanen(p).empty();
        });
        if (geordnet)
            return;
    }
    PositionsNummernVergeben();
}

// Works out place and number of every row without writing anything, and returns only the rows that
// change. With alternatives numbered separately, the sequence normal, two alternatives to it,
// text, normal becomes 1, 1.1, 1.2, no number, 2. Under the other rule it becomes 1, 2, 3, no
// number, 4. The cursor is left behind the last row.
std::vector<PositionDocumentModule::NummernAenderung> PositionDocumentModule::NummernPlanen(db::DataSet &c)
{
    using Policy = documents::DocumentKindTraits::PositionsNummerierung;
    const bool alternativen = m_traits->Nummerierung == Policy::Alternativen;
    const auto ganzzahl = [](const QString &s, qint64 &v) {
        bool ok = false;
        v = s.trimmed().toLongLong(&ok);
        return ok;
    };
    std::vector<NummernAenderung> plan;
    // The numbers as they stand while the rows before are numbered: a main row's number is
    // its new one when it comes first.
    QHash<int, QString> nummern;
    c.first();
    // Numbering starts at 1 unless the first row says otherwise. A typed "10" there makes the
    // following row 11. A "10" that was not typed comes from an earlier numbering and is dropped
    // in favour of 1. A single row, or a number that is not an integer, leaves the start at 1.
    qint64 n = 1;
    qint64 v = 0;
    // A number typed on the first of several positions starts the numbering.
    if (c.recordCount() != 1 && !c.eof() && ganzzahl(c.field(QStringLiteral("POSNO")).asString(), v))
        n = (c.field(QStringLiteral("POSNO_USER_EDITED")).asInteger() != -1 && v > 1) ? 1 : v;
    int platz = 1;
    // Counts the alternatives since the last main row. It goes back to 1 with each row numbered in
    // sequence, so the alternatives of main row 3 become 3.1 and 3.2.
    int a = 1;
    for (; !c.eof(); c.next(), ++platz) {
        const int typ = c.field(QStringLiteral("POSTYPE")).asInteger();
        const bool getippt = c.field(QStringLiteral("POSNO_USER_EDITED")).asInteger() == -1;
        const QString alt = c.field(QStringLiteral("POSNO")).asString();
        QString neu = alt;
        if (alternativen && typ == ptFreierText) {
            // With separate alternatives a text row loses its number even if it was typed. Under
            // the other rule the check for typed numbers comes first, so such a number stays.
            neu.clear();
        } else if (getippt) {
            // A typed number stays as it is but still uses up one count: after row 1, a row typed
            // "A" is followed by 3.
            ++n;
        } else if (typ == ptFreierText) {
            neu.clear();
        } else if (!alternativen || (typ != ptAlternativ && typ != ptAlternativFrei)) {
            // The number is given out first and the counter raised afterwards, so n always holds
            // the number for the next row.
            neu = QString::number(n++);
            a = 1;
        } else {
            // The main number comes from the rows already planned, so an alternative follows a
            // main row that has just been renumbered. If no number can be found, the alternative
            // keeps its own, yet it is still counted.
            const int hauptID = c.field(QStringLiteral("MAIN_POSID")).asInteger();
            QString hauptNummer;
            if (const auto h = nummern.constFind(hauptID); h != nummern.constEnd()) {
                hauptNummer = h->trimmed();
            } else {
                // A main row after this one or outside these rows: its stored number.
                const auto *q = qobject_cast<db::FbQuery *>(&c);
                db::FbQuery haupt(q ? q->connection() : nullptr, q ? q->transaction() : nullptr);
                haupt.sql() << QStringLiteral("select POSNO from %1 where (ID = :ID)").arg(m_traits->VorgangsPositionsTabelle);
                haupt.param(QStringLiteral("ID")).setInteger(hauptID);
                haupt.open();
                hauptNummer = haupt.eof() ? QString() : haupt.fieldByIndex(0).asString().trimmed();
            }
            if (!hauptNummer.isEmpty())
                neu = QStringLiteral("%1.%2").arg(hauptNummer).arg(a);
            ++a;
        }
        if (alternativen)
            nummern.insert(c.field(QStringLiteral("ID")).asInteger(), neu);
        // Only rows whose place or number changes are written.
        if (c.field(QStringLiteral("POSID")).asInteger() == platz && neu == alt)
            continue;
        // The first value is the row's index from zero, used to move the cursor; the second is its
        // place from one, used as POSID. The third row is therefore entered with 2 and 3.
        plan.push_back({platz - 1, platz, neu});
    }
    return plan;
}

// Removes the marks of typed numbers without changing the numbers themselves. The next numbering
// then treats each of them as replaceable and starts from 1 again, even if the first row shows a
// higher number.
void PositionDocumentModule::PositionsNummernZuruecksetzen()
{
    db::DataSet &p = *m_positionen;
    if (!p.isOpen())
        return;
    if (p.isEditing())
        detail::Posten(p);
    detail::UeberAlleZeilen(p, [&] {
        for (p.first(); !p.eof(); p.next()) {
            // Unmarked rows are skipped, so that they are neither posted nor given a new edit
            // stamp without need.
            if (p.field(QStringLiteral("POSNO_USER_EDITED")).asInteger() == 0)
                continue;
            p.edit();
            p.field(QStringLiteral("POSNO_USER_EDITED")).setInteger(0);
            detail::Posten(p);
        }
    });
}

// Closed positions give false, since nothing is known about them. Open positions without any row
// give true. The search ends at the first row that is not empty.
bool PositionDocumentModule::SindPositionenLeer()
{
    db::DataSet &p = *m_positionen;
    if (!p.isOpen())
        return false;
    bool leer = true;
    detail::UeberAlleZeilen(p, [&] {
        for (p.first(); !p.eof() && leer; p.next())
            leer = IstAktuellerDatensatzLeer();
    });
    return leer;
}

// Deletes the empty rows wherever they stand, unlike LeereEndPositionenLoeschen, which touches
// only the end. Returns -2 if the positions are not open.
std::int8_t PositionDocumentModule::LeerePositionenLoeschen()
{
    db::DataSet &p = *m_positionen;
    if (!p.isOpen())
        return -2;
    // Stored rows none of which was empty when read or stored since: only the kept ones may be.
    const bool nurUngespeicherte = !m_zeilenNeuGelesen && m_ohneLeereSeitDemOeffnen;
    detail::UeberAlleZeilen(p, [&] {
        // After a removal the next row moves up to the cursor, so next() is called only when a row
        // stays; calling it in both cases would skip the row after each deleted one.
        p.first();
        while (!p.eof()) {
            if ((!nurUngespeicherte || m_positionen->isUnstored()) && IstAktuellerDatensatzLeer())
                p.remove();
            else
                p.next();
        }
    });
    return 0;
}

// Checks the rows once on opening and keeps two results for later: whether any row is empty and
// whether the numbering is in order. Saving and the removal of empty rows use them to spare a
// second check, provided the rows have not been read anew since.
void PositionDocumentModule::ZeilenBeimOeffnenPruefen()
{
    db::DataSet &p = *m_positionen;
    // Both start as false, meaning unknown. With closed or write-protected positions they stay so,
    // and the later steps do their full check.
    m_geordnetSeitDemOeffnen = m_ohneLeereSeitDemOeffnen = false;
    if (!p.isOpen() || SchreibschutzAktiv)
        return;
    detail::UeberAlleZeilen(p, [&] {
        bool leer = false;
        for (p.first(); !p.eof() && !leer; p.next())
            leer = IstAktuellerDatensatzLeer();
        m_ohneLeereSeitDemOeffnen = !leer;
        m_geordnetSeitDemOeffnen = NummernPlanen(p).empty();
    });
}

// Removes empty rows from the end upwards and stops at the first one to be kept. Of filled, empty,
// filled, empty, empty, only the last two go. Write protection is reported as 0, closed positions
// as -2.
std::int8_t PositionDocumentModule::LeereEndPositionenLoeschen()
{
    if (SchreibschutzAktiv)
        return 0;
    db::DataSet &p = *m_positionen;
    if (!p.isOpen())
        return -2;
    // An open edit is stored first, so that the checks and the totals below work on the row as
    // typed.
    if (p.isEditing())
        detail::Posten(p);
    bool entfernt = false;
    detail::UeberAlleZeilen(p, [&] {
        // A row with a text or price but no product stays for the save to name: the preview drops nothing typed.
        for (p.last(); !p.isEmpty() && IstAktuellerDatensatzLeer() && !ProduktZeileMitInhaltOhneProdukt(); p.last()) {
            p.remove();
            entfernt = true;
        }
    });
    // The empty row took part in the totals: its rate would stay in the head and be printed.
    if (entfernt && m_kopf && m_kopf->isOpen()) {
        // Recomputed only if a row was really removed. The totals may leave the head in edit,
        // depending on the document kind, so it is posted here if that is still the case.
        GesamtWerteEintragen();
        if (m_kopf->isEditing())
            detail::Posten(*m_kopf);
    }
    return 0;
}

void PositionDocumentModule::LeerePositionenFuerVorschauLoeschen() { LeereEndPositionenLoeschen(); }

// Has the document's totals computed within the current transaction and writes them into the head.
// The calculation gets only the document's ID, not the rows in memory, so position changes should
// be posted beforehand.
void PositionDocumentModule::GesamtWerteEintragen()
{
    db::DataSet &k = *m_kopf;
    documents::TGesamtWerte g;
    // Only the value 1 means net prices; any other value, including an empty field, is treated as
    // gross.
    const TPreisArt preisArt = k.field(QStringLiteral("PRICEKIND")).asInteger() == 1 ? paNetto : paBrutto;
    documents::ErmittleGesamtWerte(m_traits->VorgangsArt, ZuVerwendendeTransaktion, k.field(QStringLiteral("ID")).asInteger(),
                                   preisArt, k.field(m_traits->VorgangsDatumFeldname).asDateTime(),
                                   k.field(QStringLiteral("COUNTRY")).asString(), g);
    if (!k.isEditing())
        k.edit();
    documents::GesamtWerteInKopfEintragen(k, g, m_traits->VorgangsArt);
    // Document kinds without this trait leave the head in edit, and the caller has to post it, as
    // LeereEndPositionenLoeschen does.
    if (m_traits->KopfBeiSummenPosten)
        k.post();
}

} // namespace ferolt::processing
