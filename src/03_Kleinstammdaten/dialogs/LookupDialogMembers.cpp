#include "LookupDialogMembers.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"

namespace ferolt::lookupdialogs {

namespace {
// A member whose two save-error texts are one; savepoints are the stem with "Neu" and "Bearbeiten".
products::LabelRowMember member(const char *objekt, const char *tabelle, const char *generator, const char *stamm,
                                const char *fehler, const char *titel, const char *beschriftung, const char *hinweis,
                                TKleinstammdatenAenderungen bereich,
                                bool (*eindeutig)(db::FbTransaction *, int, const QString &, std::int8_t))
{
    products::LabelRowMember e;
    e.objectName = QString::fromUtf8(objekt);
    e.table = QString::fromUtf8(tabelle);
    e.generator = QString::fromUtf8(generator);
    e.savepointNew = QString::fromUtf8(stamm) + QStringLiteral("Neu");
    e.savepointEdit = QString::fromUtf8(stamm) + QStringLiteral("Bearbeiten");
    e.postMessage = QString::fromUtf8(fehler);
    e.switchPostMessage = e.postMessage;
    e.caption = QString::fromUtf8(titel);
    e.labelCaption = QString::fromUtf8(beschriftung);
    e.nameHint = QString::fromUtf8(hinweis);
    e.changeArea = bereich;
    e.labelUnique = eindeutig;
    return e;
}

// The member's default flag that only one row holds, with its question and rules.
void mitStandard(products::LabelRowMember &e, const char *spalte, const char *frage, bool (*andererStandard)(db::FbTransaction *, int),
                 bool (*andereZuruecksetzen)(db::FbTransaction *, int))
{
    e.defaultColumn = QString::fromUtf8(spalte);
    e.defaultQuestion = QString::fromUtf8(frage);
    e.otherDefault = andererStandard;
    e.resetOtherDefaults = andereZuruecksetzen;
}
} // namespace

const products::LabelRowMember &productUnitMember()
{
    static const products::LabelRowMember m = [] {
        products::LabelRowMember e = member(
            "FO_ProduktEinheitenNeuBearbeiten01", "SUP_PRODUCT_ENTITIES", "SUP_PROD_ENT_PRIMARYKEY", "ProduktEinheiten",
            "Fehler beim Speichern der Einheit aufgetreten. [%s]", "Produkteinheiten", "Name der Einheit auf...",
            "Bitte geben Sie den Namen der Produkteinheit in dieses Feld ein. \n\nJede Produkteinheit darf es nur einmal geben.",
            ksdaProduktEinheitenAktualisieren, IstProduktEinheitEindeutig);
        e.labelWidth = 20;
        e.switchPostMessage = QStringLiteral("Fehler beim Speichern der Produkteinheit aufgetreten. [%s]");
        mitStandard(e, "DEFAULT_ENTITY",
                    "Es gibt bereits eine andere Standardeinheit.%sMöchten Sie diese Produkteinheit wirklich als neuen Standard setzen?",
                    AndereStandardProduktEinheitVorhanden, AndereStandardProduktEinheitenZuruecksetzen);
        return e;
    }();
    return m;
}

const products::LabelRowMember &salutationMember()
{
    static const products::LabelRowMember m =
        member("FO_AnredenNeuBearbeiten01", "SUP_SALUTATIONS", "SUP_SALUT_PRIMARYKEY", "Anreden",
               "Fehler beim Speichern der Anrede aufgetreten. [%s]", "Anreden", "Bezeichnung der Anrede auf...",
               "Bitte geben Sie den Namen der Anrede in dieses Feld ein. \n\nJede Anrede darf es nur einmal geben.",
               ksdaAnredenAktualisieren, IstAnredeEindeutig);
    return m;
}

const products::LabelRowMember &titleMember()
{
    static const products::LabelRowMember m =
        member("FO_TitelNeuBearbeiten01", "SUP_TITLES", "SUP_TITLES_PRIMARYKEY", "Titel",
               "Fehler beim Speichern des Titels aufgetreten. [%s]", "Titel", "Bezeichnung des Titels auf...",
               "Bitte geben Sie den Namen des Titels in dieses Feld ein. \n\nJeden Titel darf es nur einmal geben.",
               ksdaTitelAktualisieren, IstTitelEindeutig);
    return m;
}

const products::LabelRowMember &letterSalutationMember()
{
    static const products::LabelRowMember m = [] {
        products::LabelRowMember e = member(
            "FO_BriefanredenNeuBearbeiten01", "SUP_SALUTATORY_ADDRESSES", "SUP_SALUT_ADDRESSES_PRIMARYKEY", "Briefanreden",
            "Fehler beim Speichern der Briefanrede aufgetreten. [%s]", "Briefanreden", "Bezeichnung der Briefanrede auf...",
            "Bitte geben Sie den Namen der Briefanrede in dieses Feld ein. \n\nJede Briefanrede darf es nur einmal geben.",
            ksdaBriefanredenAktualisieren, IstBriefAnredeEindeutig);
        // The column's width (the labels are up to 255 characters).
        e.labelWidth = 255;
        mitStandard(e, "DEFAULT_SALUT_ADDRESS",
                    "Es gibt bereits eine andere Standardbriefanrede.%sMöchten Sie diese Briefanrede wirklich als neuen Standard setzen?",
                    AndereStandardBriefAnredeVorhanden, AndereStandardBriefAnredenZuruecksetzen);
        return e;
    }();
    return m;
}

const products::LabelRowMember &countryMember()
{
    static const products::LabelRowMember m = [] {
        // The name's uniqueness is the country module's own check (it reads the shared transaction).
        products::LabelRowMember e = member(
            "FO_LandNeuBearbeiten01", "SUP_COUNTRIES", "SUP_COUNTRIES_PRIMARYKEY", "Land",
            "Fehler beim Speichern des Landes aufgetreten. [%s]", "Länder", "Bezeichnung des Landes auf...",
            "Bitte geben Sie den Namen des Landes in dieses Feld ein. \n\nJedes Land darf es nur einmal geben.",
            ksdaLaenderAktualisieren, nullptr);
        e.labelWidth = 50;
        e.labelPrefix = QStringLiteral("COUNTRY_L");
        mitStandard(e, "DEFAULT_COUNTRY",
                    "Es gibt bereits ein anderes Standardland.%sMöchten Sie dieses Land wirklich als neuen Standard setzen?",
                    AnderesStandardLandVorhanden, AndereStandardLaenderZuruecksetzen);
        return e;
    }();
    return m;
}

const products::LabelRowMember &deliveryTermsMember()
{
    static const products::LabelRowMember m = [] {
        // The caption's typo ("Bezeichnug") corrected; the six per-kind defaults are the dialog's own.
        products::LabelRowMember e = member(
            "FO_LieferKonditionenNeuBearbeiten01", "SUP_DELIVERY_CONDITIONS", "SUP_DEL_COND_PRIMARYKEY", "LieferKonditionen",
            "Fehler beim Speichern der Kondition aufgetreten. [%s]", "Lieferkonditionen", "Bezeichnung der Lieferkondition:",
            "Bitte geben Sie den Namen der Lieferkondition in dieses Feld ein. \n\nJede Lieferkondition darf es nur einmal geben.",
            ksdaLieferkonditionenAktualisieren, IstLieferkonditionEindeutig);
        e.labelWidth = 50;
        e.switchPostMessage = QStringLiteral("Fehler beim Speichern der Lieferkondition aufgetreten. [%s]");
        e.readOnlyCapable = true;
        return e;
    }();
    return m;
}

const products::LabelRowMember &exemptionReasonMember()
{
    static const products::LabelRowMember m = [] {
        // Save text "Umsatzsteuerbefreiung" without its stray "s" (once "Umsatzsteuerbefreiungs"); the default switch is the dialog's own.
        products::LabelRowMember e = member(
            "FO_UmsatzsteuerbefreiungenNeuBearbeiten01", "SUP_VAT_EXEMPTION_REASONS", "SUP_VAT_EX_REASONS_PRIMARYKEY",
            "Umsatzsteuerbefreiung", "Fehler beim Speichern der Umsatzsteuerbefreiung aufgetreten. [%s]", "Umsatzsteuerbefreiungen",
            "Bezeichnung der Umsatzsteuerbefreiung:",
            "Bitte geben Sie hier die Bezeichnung der Umsatzsteuerbefreiung ein.\n\nDie Bezeichnung darf nicht doppelt vorkommen.",
            ksdaUmsatzSteuerBefreiungAktualisieren, IstUmsatzsteuerBefreiungEindeutig);
        e.labelWidth = 100;
        e.helpContext = 103010100;
        e.uniqueInSharedTransaction = true;
        e.readOnlyCapable = true;
        return e;
    }();
    return m;
}

const products::LabelRowMember &paymentTermsMember()
{
    // The default switches are one per document kind (the dialog's own), not one per table.
    static const products::LabelRowMember m = [] {
        products::LabelRowMember e = member(
            "FO_ZahlungsBedingungenNeuBearbeiten01", "SUP_PAYMENT_CONDITIONS", "SUP_PAYM_COND_PRIMARYKEY", "ZahlungsBedingungen",
            "Fehler beim Speichern der Zahlungsbedingung aufgetreten. [%s]", "Zahlungsbedingungen",
            "Bezeichnung der Zahlungsbedingung / -art",
            "Bitte geben Sie hier die Bezeichnung der Zahlungsart ein. \nJede Bezeichnung darf nur einmal vergeben werden.",
            ksdaZahlungskonditionenAktualisieren, IstZahlungsBedingungEindeutig);
        e.labelWidth = 50;
        e.readOnlyCapable = true;
        return e;
    }();
    return m;
}

} // namespace ferolt::lookupdialogs
