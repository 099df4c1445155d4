/*
 * Creates and edits the rows that link a product to a contact. Each entry function puts a data
 * module on the stack, fills in product, contact and mode, and hands it to the shared lookup-row
 * runner with callbacks for the defaults and the window. New rows get their defaults from
 * ZuordnungVorbelegen, which posts the row and leaves it in edit state. Creation from a record
 * overlays the record's values on those defaults and passes no window.
 * ProduktKontaktZuordnungEditorInstallieren connects these functions to the editor hook through
 * which other code reaches them.
 */
#include "uFO_ProduktKontaktZuordnungNeuBearbeitenDM.h"

#include "ProductQueries.h"
#include "uFO_ProduktKontaktZuordnungNeuBearbeiten01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_MehrwertSteuerSaetze.h"
#include "platform/db/FbQuery.h"

#include <QDate>

namespace ferolt::products {

namespace {

// The %s stands for the error text and must stay in the string; both the row description below and
// the post in ZuordnungVorbelegen use it.
const QString MeldungSpeichern = QStringLiteral("Fehler beim Speichern des Produkts aufgetreten. [%s]");

const LookupRowKind Zuordnungen{QStringLiteral("BAS_PRODUCT_PURCHASE_CONDITIONS"), QStringLiteral("BAS_PROD_PURCH_COND_PRIMARYKEY"),
                                QStringLiteral("ProduktKontaktNeu"), QStringLiteral("ProduktKontaktBearbeiten"), MeldungSpeichern,
                                ksdaProduktEinheitenAktualisieren, false};

// Called through the callbacks below, so the window is built after the module's fields have been
// set.
std::unique_ptr<LookupRowWindow> fenster(TFO_ProduktKontaktZuordnungNeuBearbeitenDM &dm)
{
    return std::make_unique<TFO_ProduktKontaktZuordnungNeuBearbeiten01>(dm);
}

} // namespace

TFO_ProduktKontaktZuordnungNeuBearbeitenDM::TFO_ProduktKontaktZuordnungNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : LookupRowModule(Zuordnungen, Transaktion)
{
}

// Needs ZuVerwendeneProduktID, ZuVerwendeneKontaktID and pub_KontaktTyp to be set first, since the
// keys, the VAT code and the currency all depend on them.
void TFO_ProduktKontaktZuordnungNeuBearbeitenDM::ZuordnungVorbelegen()
{
    db::FbQuery &q = row();
    db::FbTransaction *t = transaction();
    q.field(QStringLiteral("PRODUCTID")).setInteger(ZuVerwendeneProduktID);
    q.field(QStringLiteral("CONTACTID")).setInteger(ZuVerwendeneKontaktID);
    q.field(QStringLiteral("CONTACTTYPE")).setInteger(int(pub_KontaktTyp));
    q.field(QStringLiteral("DELIVERY_PERIOD")).setInteger(0);
    q.field(QStringLiteral("MIN_PURCHASE_VALUE")).setDouble(1);
    q.field(QStringLiteral("SMALL_QUANTITY_SURCHARGE")).setDouble(0);
    q.field(QStringLiteral("QUANTITY_SCALE")).setInteger(1);
    // Kept in the module as well, because the VAT default below needs it and the window can read
    // it later.
    KontaktLand = detail::countryOfContact(t, ZuVerwendeneKontaktID);
    const TGlobal *g = Global();
    const TKonfiguration *k = g ? g->glKonfiguration.get() : nullptr;
    // Stays 0 when there is no configuration or no set of VAT rates.
    int mwst = 0;
    if (k && k->MehrwertSteuerSaetze())
        mwst = k->MehrwertSteuerSaetze()->HoleStandardMehrwertSteuersatzZuJahrUndLaenderCode(t, QDate::currentDate().year(), KontaktLand);
    q.field(QStringLiteral("VATCODE")).setInteger(mwst);
    const lookups::LookupLists *l = lookups::LookupLists::current();
    const int einheit = l ? l->ksdProduktEinheiten.StandardProduktEinheit().peID : 0;
    // A negative ID is no stored unit and becomes 0: -1 gives 0, while 5 stays 5.
    q.field(QStringLiteral("ENTITYCODE")).setInteger(einheit < 0 ? 0 : einheit);
    // For a supplier the currency follows the country of the contact's main address; for other
    // contact types it follows the user's own company.
    const QString land =
        pub_KontaktTyp == ktLieferanten
            ? FeldwertLesen(t, QStringLiteral("BAS_CONTACT_ADDRESSES.COUNTRY"),
                            QStringLiteral("BAS_CONTACT_ADDRESSES inner join BAS_CONTACTS on (BAS_CONTACT_ADDRESSES.ID = BAS_CONTACTS.MAIN_ADDRESSID)"),
                            QStringLiteral("BAS_CONTACTS.ID = %1").arg(ZuVerwendeneKontaktID))
                  .trimmed()
            : detail::companyCountry(t);
    // A result below 1 means the country gave no currency. Then the configured one applies if it
    // is at least 1, else 1: a lookup of 0 with a setting of 3 gives 3, and without settings gives
    // 1.
    int waehrung = WaehrungZuLaenderCodeHolen(land);
    if (waehrung < 1) {
        const TGrundEinstellungen *b = k ? k->GrundEinstellungen() : nullptr;
        waehrung = b && b->WaehrungsID >= 1 ? b->WaehrungsID : 1;
    }
    q.field(QStringLiteral("CURRENCY")).setInteger(waehrung);
    // Posted now so that the row exists in the transaction, then reopened for the changes that
    // follow.
    DatensatzPostenMitWiederholung(&q, MeldungSpeichern, true);
    if (!q.isEditing())
        q.edit();
}

std::int32_t ProduktKontaktNeu(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t KontaktID,
                               TKontaktTyp KontaktTyp, bool)
{
    TFO_ProduktKontaktZuordnungNeuBearbeitenDM dm(Transaktion);
    dm.ZuVerwendeneProduktID = ProduktID;
    dm.ZuVerwendeneKontaktID = KontaktID;
    dm.pub_KontaktTyp = KontaktTyp;
    dm.pub_PreiseVerfuegbar = false;
    // A new row has no brief description yet, so one may be filled in for the user;
    // ProduktKontaktBearbeiten sets the flag to false to keep the stored text.
    dm.KurzBeschreibungKannUeberschriebenWerden = true;
    return runLookupRowNew(dm, [&](db::FbQuery &) { dm.ZuordnungVorbelegen(); }, [&] { return fenster(dm); });
}

std::int32_t ProduktKontaktNeuAusRecord(db::FbTransaction *Transaktion, std::int32_t ProduktID, std::int32_t KontaktID,
                                        const TProduktKontaktZuordnung &z)
{
    TFO_ProduktKontaktZuordnungNeuBearbeitenDM dm(Transaktion);
    dm.ZuVerwendeneProduktID = ProduktID;
    dm.ZuVerwendeneKontaktID = KontaktID;
    dm.pub_KontaktTyp = z.KontaktTyp;
    dm.pub_PreiseVerfuegbar = false;
    // The empty last argument takes the place of the window factory, so the row is stored without
    // a dialog.
    return runLookupRowNew(
        dm,
        [&](db::FbQuery &q) {
            // Must come first: called after the overlay, the defaults would overwrite the record's
            // values.
            dm.ZuordnungVorbelegen();
            // Every field that holds a value; the no-value marks leave the defaults.
            auto ganz = [&q](const char *feld, std::int32_t wert) {
                // A 0 is a real value and is written; just the mark -1111 is skipped.
                if (wert != -1111)
                    q.field(QLatin1String(feld)).setInteger(wert);
            };
            // The comparison is exact, so the mark has to be the very literal -1111.1111; a
            // rounded or computed value near it would be stored as a quantity.
            auto zahl = [&q](const char *feld, double wert) {
                if (wert != -1111.1111)
                    q.field(QLatin1String(feld)).setDouble(wert);
            };
            ganz("CURRENCY", z.Waehrung);
            ganz("DELIVERY_PERIOD", z.LieferzeitInTagen);
            zahl("MIN_PURCHASE_VALUE", z.Mindestbestellmenge);
            zahl("SMALL_QUANTITY_SURCHARGE", z.Mindermengenzuschlag);
            ganz("QUANTITY_SCALE", z.Mengenstaffelung);
            ganz("VATCODE", z.MehrwertSteuerCode);
            ganz("ENTITYCODE", z.EinheitID);
            // Text has no numeric mark, so an empty number means none was given and the field
            // stays untouched.
            if (!z.Produktnummer.isEmpty())
                q.field(QStringLiteral("PRODUCTNO")).setString(z.Produktnummer);
        },
        {});
}

std::int32_t ProduktKontaktBearbeiten(db::FbTransaction *Transaktion, std::int32_t ZuordnungsID, bool)
{
    TFO_ProduktKontaktZuordnungNeuBearbeitenDM dm(Transaktion);
    dm.pub_PreiseVerfuegbar = false;
    dm.pub_Bearbeitungsmodus = true;
    dm.KurzBeschreibungKannUeberschriebenWerden = false;
    return runLookupRowEdit(
        dm, ZuordnungsID,
        [&] {
            // The row is already loaded when this callback runs. Its keys go into the module
            // before the window is built, because the window works from the module.
            db::FbQuery &q = dm.row();
            dm.ZuVerwendeneProduktID = q.field(QStringLiteral("PRODUCTID")).asInteger();
            dm.ZuVerwendeneKontaktID = q.field(QStringLiteral("CONTACTID")).asInteger();
            const int typ = q.field(QStringLiteral("CONTACTTYPE")).asInteger();
            // Guards the cast to the enum: a stored 2 is taken over, a stored 7 or -1 becomes
            // ktKeineAngabe.
            dm.pub_KontaktTyp = typ >= 0 && typ <= 4 ? TKontaktTyp(typ) : ktKeineAngabe;
            dm.KontaktLand = detail::countryOfContact(dm.transaction(), dm.ZuVerwendeneKontaktID);
            return fenster(dm);
        },
        true);
}

// Must run before the hook is used; a second call merely assigns the same functions again.
void ProduktKontaktZuordnungEditorInstallieren()
{
    ProduktKontaktZuordnungEditor &e = produktKontaktZuordnungEditor();
    e.Neu = [](db::FbTransaction *t, std::int32_t p, std::int32_t k, TKontaktTyp typ, bool preise) {
        return ProduktKontaktNeu(t, p, k, typ, preise);
    };
    e.Bearbeiten = [](db::FbTransaction *t, std::int32_t id, bool preise) { return ProduktKontaktBearbeiten(t, id, preise); };
    e.AusRecordAnlegen = [](db::FbTransaction *t, std::int32_t p, std::int32_t k, const TProduktKontaktZuordnung &z) {
        return ProduktKontaktNeuAusRecord(t, p, k, z);
    };
}

} // namespace ferolt::products
