/*
 * Holds one row of BAS_BANKINGACCOUNTS in m_konto, with its mandates read-only beside it, and
 * keeps country, bank code, account number and IBAN of that row in step. Both queries run in the
 * transaction held by m_transaktion. The methods share pub_IBANVerwaltung, which remembers the
 * country and IBAN last given to it, so the checks depend on what was set before. Entering an IBAN
 * fills the other fields from it, while choosing a country clears them. DatensatzPruefung reports
 * the faulty fields, and KontoPosten writes the row.
 */
#include "uFO_BankKontoNeuBearbeitenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Stammdatenregeln.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "02_Bewegungsdaten/12_Bankdaten/uUN_BankDatenRoutinen.h"
#include "03_Kleinstammdaten/uUN_Laender.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_Konfiguration_FirmenAngaben.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/DialogSeam.h"

namespace ferolt::bankaccounts {

namespace {

const TKonfiguration *konfiguration() { return Global() ? Global()->glKonfiguration.get() : nullptr; }

QString ohneLeerzeichen(QString s) { return s.remove(QLatin1Char(' ')); }

} // namespace

TFO_BankKontoNeuBearbeitenDM::TFO_BankKontoNeuBearbeitenDM(db::FbTransaction *Transaktion)
    : m_transaktion(contacts::makeEditorTransaction(Transaktion)), m_zuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>())
{
    setObjectName(QStringLiteral("FO_BankKontoNeuBearbeitenDM"));
    db::FbConnection *c = companycontext::require(Transaktion).connection;
    m_konto = std::make_unique<db::FbQuery>(c, m_transaktion->get());
    m_konto->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_BANKINGACCOUNTS") << QStringLiteral("where (ID = :ID);");
    m_konto->setLive(true);
    m_konto->addGeneratorLink(QStringLiteral("ID"), QStringLiteral("BAS_BANKACC_PRIMARYKEY"));
    m_mandate = std::make_unique<db::FbQuery>(c, m_transaktion->get());
    m_mandate->sql() << QStringLiteral("select *") << QStringLiteral("from BAS_CONTACT_BANKING_MANDATES")
                     << QStringLiteral("where (BANKING_ACCOUNTID = :BANKING_ACCOUNTID);");
    m_mandate->setReadOnly(true);
    // Field changes count as user changes only while SchreibschutzAktiv is off; a write-protected
    // account never raises DatenWurdenGeaendert here.
    connect(m_konto.get(), &db::DataSet::fieldChanged, this, [this] {
        if (!SchreibschutzAktiv)
            DatenWurdenGeaendert = true;
    });
}

TFO_BankKontoNeuBearbeitenDM::~TFO_BankKontoNeuBearbeitenDM() = default;

db::FbTransaction *TFO_BankKontoNeuBearbeitenDM::ZuVerwendendeTransaktion() const { return m_transaktion->get(); }
db::FbTransaction *TFO_BankKontoNeuBearbeitenDM::AufruferTransaktion() const { return m_transaktion->borrowed(); }

QString TFO_BankKontoNeuBearbeitenDM::text(const char *spalte) const { return m_konto->field(QLatin1String(spalte)).asString(); }

bool TFO_BankKontoNeuBearbeitenDM::IstKontaktKonto() const { return m_konto->field(QStringLiteral("KIND")).asInteger() == 2; }

// TempKontaktID must be set before the call, because it decides KIND, CONTACTID, the proposed
// label and the fallback country.
void TFO_BankKontoNeuBearbeitenDM::NeuesKontoAnlegen(const QString &Land)
{
    db::FbQuery &k = *m_konto;
    k.param(QStringLiteral("ID")).setInteger(-10000);
    k.open();
    k.append();
    companycontext::stampAudit(k, true);
    k.field(QStringLiteral("ACCOUNT_TYPE")).setInteger(1);
    // 0 stands for an account without a contact and gives KIND 1; IstKontaktKonto later tests for
    // the 2.
    k.field(QStringLiteral("KIND")).setInteger(TempKontaktID != 0 ? 2 : 1);
    const TKonfiguration *kf = konfiguration();
    // The count only feeds the proposed label: two existing accounts give "Bankkonto Nr. 3".
    // Without a configuration the count is 0 and the label ends in 1.
    const int anzahl = kf && kf->BankKonten() ? kf->BankKonten()->HoleAnzahlDerBankkontenZuKontaktID(ZuVerwendendeTransaktion(), TempKontaktID) : 0;
    k.field(QStringLiteral("LABEL")).setString(QStringLiteral("Bankkonto Nr. %1").arg(anzahl + 1));
    k.field(QStringLiteral("STATE")).setInteger(-1);
    k.field(QStringLiteral("CONTACTID")).setInteger(TempKontaktID);
    if (!Land.trimmed().isEmpty())
        k.field(QStringLiteral("COUNTRY")).setString(Land.trimmed());
    // Must follow the assignment of Land, since it reads COUNTRY first and falls back only when
    // that is empty. The code found is then written back, so the new row starts with the country
    // used for the IBAN.
    pub_LaenderCodeFuerIBANBerechnungErmitteln();
    if (!pub_LaenderCode.isEmpty())
        k.field(QStringLiteral("COUNTRY")).setString(pub_LaenderCode);
    k.field(QStringLiteral("DELETED")).setInteger(0);
    k.field(QStringLiteral("DEFAULT_ACCOUNT")).setInteger(0);
}

void TFO_BankKontoNeuBearbeitenDM::MandateOeffnen()
{
    // Reopened so that the query runs with the account's current ID; m_konto must already stand on
    // its row.
    m_mandate->close();
    m_mandate->param(QStringLiteral("BANKING_ACCOUNTID")).setInteger(m_konto->field(QStringLiteral("ID")).asInteger());
    m_mandate->open();
}

// Takes the first source that applies: the row's COUNTRY, else for TempKontaktID below 1 the
// country in the company details, else the country of the contact's main address. The result may
// stay empty, and it is passed to pub_IBANVerwaltung in that case too.
void TFO_BankKontoNeuBearbeitenDM::pub_LaenderCodeFuerIBANBerechnungErmitteln()
{
    pub_LaenderCode = text("COUNTRY").trimmed();
    if (pub_LaenderCode.isEmpty()) {
        if (TempKontaktID < 1) {
            const TKonfiguration *kf = konfiguration();
            pub_LaenderCode = kf && kf->FirmenAngaben() ? kf->FirmenAngaben()->faLand : QString();
        } else {
            lookups::TLand land;
            contacts::HoleLandDerHauptAnschrift(ZuVerwendendeTransaktion(), TempKontaktID, land);
            pub_LaenderCode = land.lISOCodeAlpha2;
        }
    }
    pub_IBANVerwaltung.SetCountry(pub_LaenderCode);
}

bool TFO_BankKontoNeuBearbeitenDM::pub_WirdLandUnterstuetzt(const QString &LaenderCode)
{
    // A blank argument means the country of the current row.
    const QString code = LaenderCode.trimmed().isEmpty() ? text("COUNTRY").trimmed() : LaenderCode;
    return !code.isEmpty() && pub_IBANVerwaltung.IsCountryValid(code) && pub_IBANVerwaltung.IsCountrySupported(code);
}

// The length must match exactly: with nLenBLZ at 8, a code of 7 digits fails. The metrics are
// those pub_IBANVerwaltung currently holds, so its country has to be set first.
bool TFO_BankKontoNeuBearbeitenDM::pub_WirdMetricsVoraussetzungFuerBLZErfuellt()
{
    return text("BANKCODE").trimmed().size() == pub_IBANVerwaltung.Metrics().nLenBLZ;
}

// Only an upper limit, unlike the bank code: with nLenKTO at 10, an account number of 7 digits
// passes, and so does an empty one.
bool TFO_BankKontoNeuBearbeitenDM::pub_WirdMetricsVoraussetzungFuerKontonummerErfuellt()
{
    return text("BANKING_ACCOUNTNO").trimmed().size() <= pub_IBANVerwaltung.Metrics().nLenKTO;
}

// Judges the state of pub_IBANVerwaltung rather than the row, so SetIBAN or SetCountry has to come
// first. Only the branch for a country without a layout reads BANKING_IBAN itself.
TIBANGueltigkeitsPruefung TFO_BankKontoNeuBearbeitenDM::pub_PruefeIBAN()
{
    TIBAN &i = pub_IBANVerwaltung;
    const QString land = i.GetCountry();
    if (!i.IsCountryValid(land))
        return igpIBANUngueltig;
    if (!i.IsCountrySupported(land)) {
        // Without a layout the country-independent rule still tells a typing error.
        const QString iban = text("BANKING_IBAN").trimmed();
        return i.IsIBAN(i.IBANSaeubern(iban.isEmpty() ? QString() : iban)) ? igpIBANLandNichtUnterstuetzt : igpIBANUngueltig;
    }
    return i.GetValid() ? igpIBANGueltig : igpIBANUngueltig;
}

// Leaves BANKING_IBAN untouched when the country is unsupported or when account number or bank
// code is empty.
void TFO_BankKontoNeuBearbeitenDM::pub_IBANGenerierenUndEintragen()
{
    if (!pub_WirdLandUnterstuetzt())
        return;
    contacts::inBearbeitung(*m_konto);
    const QString konto = text("BANKING_ACCOUNTNO").trimmed(), blz = text("BANKCODE").trimmed();
    if (konto.isEmpty() || blz.isEmpty())
        return;
    TIBAN &i = pub_IBANVerwaltung;
    i.SetBankAccount(konto);
    i.SetBankCode(blz);
    i.SetCountry(text("COUNTRY").trimmed());
    m_konto->field(QStringLiteral("BANKING_IBAN")).setString(i.GetIBAN());
}

// Upper-casing comes first so that "de89..." yields the country DE. An empty input clears the IBAN
// in the row and in pub_IBANVerwaltung, but keeps country and bank data.
void TFO_BankKontoNeuBearbeitenDM::IBANUebernehmen(const QString &Eingabe)
{
    db::FbQuery &k = *m_konto;
    contacts::inBearbeitung(k);
    const QString iban = pub_IBANVerwaltung.IBANSaeubern(Eingabe.toUpper());
    contacts::setzeOderLeere(k, "BANKING_IBAN", iban);
    if (iban.isEmpty()) {
        pub_IBANVerwaltung.SetIBAN(QString());
        return;
    }
    pub_IBANVerwaltung.SetIBAN(iban);
    const QString land = iban.left(2);
    // Only a real country code may become the account's country ("12..." is none).
    if (pub_IBANVerwaltung.IsCountryValid(land) && land.compare(text("COUNTRY"), Qt::CaseInsensitive) != 0) {
        // The old bank data belongs to the previous country. If the row says DE and the IBAN
        // begins with AT, COUNTRY becomes AT and these four fields are emptied, while the IBAN
        // just entered stays.
        k.field(QStringLiteral("COUNTRY")).setString(land);
        for (const char *f : {"BANKNAME", "BANKCODE", "BANKING_ACCOUNTNO", "BANKING_SWIFT_BIC"})
            k.field(QLatin1String(f)).clear();
    }
    QString blz = pub_IBANVerwaltung.GetBankCodeFromIBAN();
    const QString konto = pub_IBANVerwaltung.GetAccountNumberFromIBAN(true);
    // Bank code and account number are taken over only as a pair; if either cannot be read from
    // the IBAN, the fields keep their present content.
    if (!blz.isEmpty() && !konto.isEmpty()) {
        k.field(QStringLiteral("BANKCODE")).setString(blz);
        k.field(QStringLiteral("BANKING_ACCOUNTNO")).setString(konto);
        // Searches by bank code alone. A hit also posts the row, because BankDatenSetzen calls
        // KontoPosten.
        BankDatenSetzen(QString(), blz, QString(), false);
    }
}

void TFO_BankKontoNeuBearbeitenDM::LandGewaehlt(const QString &Code)
{
    db::FbQuery &k = *m_konto;
    contacts::inBearbeitung(k);
    contacts::setzeOderLeere(k, "COUNTRY", Code);
    // Has to run after COUNTRY is written, as it reads that field. With an empty Code it
    // determines the fallback country, and the bank data then stays.
    pub_LaenderCodeFuerIBANBerechnungErmitteln();
    if (Code.isEmpty())
        return;
    // Here the IBAN is cleared too, since it carries the country code of the earlier choice.
    for (const char *f : {"BANKNAME", "BANKCODE", "BANKING_ACCOUNTNO", "BANKING_SWIFT_BIC", "BANKING_IBAN"})
        k.field(QLatin1String(f)).clear();
}

// Returns false only for a negative lookup result. Outside Germany no lookup takes place, r stays
// 0 and the result is true with the row unchanged.
bool TFO_BankKontoNeuBearbeitenDM::BankDatenSetzen(const QString &BankName, const QString &BLZ, const QString &SWIFT_BIC,
                                                   bool AuswahlMaskeErzwingen)
{
    QString name = BankName.trimmed(), blz = BLZ.trimmed(), bic = SWIFT_BIC.trimmed();
    int r = 0;
    if (pub_IBANVerwaltung.GetCountry().compare(QLatin1String("DE"), Qt::CaseInsensitive) == 0 && Global() && Global()->glBankDaten)
        r = Global()->glBankDaten->BankdatenErmitteln(ZuVerwendendeTransaktion(), name, blz, bic, AuswahlMaskeErzwingen);
    if (r < 0)
        return false;
    if (r >= 1) {
        db::FbQuery &k = *m_konto;
        contacts::inBearbeitung(k);
        k.field(QStringLiteral("BANKNAME")).setString(name.trimmed());
        k.field(QStringLiteral("BANKCODE")).setString(blz.trimmed());
        k.field(QStringLiteral("BANKING_SWIFT_BIC")).setString(bic.trimmed());
        // Posting ends the edit state, so the row is put back into it for further input unless it
        // is write-protected.
        if (KontoPosten() && !SchreibschutzAktiv)
            k.edit();
    }
    return true;
}

bool TFO_BankKontoNeuBearbeitenDM::KontoPosten()
{
    return DatensatzPostenMitWiederholung(m_konto.get(), QLatin1String(MeldungKontoSpeichern), true) == 0;
}

// An empty result means that nothing was reported. Otherwise it names the last field reported: if
// COUNTRY and LABEL both fail, LABEL is returned, while m_zuordnung holds both.
QString TFO_BankKontoNeuBearbeitenDM::DatensatzPruefung()
{
    db::FbQuery &k = *m_konto;
    m_zuordnung->FehlerEintraegeLoeschen();
    contacts::inBearbeitung(k);
    companycontext::stampAudit(k, false);
    QString fehler;
    auto melden = [&](const char *f) {
        fehler = QStringLiteral("BAS_BANKINGACCOUNTS.") + QLatin1String(f);
        m_zuordnung->AddFehler(fehler);
    };
    if (text("COUNTRY").trimmed().isEmpty())
        melden("COUNTRY");
    // A blank label is reported without the uniqueness query.
    const QString label = text("LABEL");
    if (label.trimmed().isEmpty()
        || !IstBankKontoBezeichnungEindeutig(ZuVerwendendeTransaktion(), k.field(QStringLiteral("ID")).asInteger(), label, TempKontaktID))
        melden("LABEL");
    // A stored IBAN that cleans to nothing stays as it is.
    const QString iban = pub_IBANVerwaltung.IBANSaeubern(text("BANKING_IBAN"));
    if (!iban.isEmpty())
        k.field(QStringLiteral("BANKING_IBAN")).setString(iban);
    if (!text("BANKING_IBAN").trimmed().isEmpty()) {
        // Loads the stored IBAN so that pub_PruefeIBAN and the length checks below refer to this
        // row and not to an earlier input.
        pub_IBANVerwaltung.SetIBAN(text("BANKING_IBAN").trimmed());
        const bool unterstuetzt = pub_WirdLandUnterstuetzt();
        // An IBAN whose country has no layout but which passes the general rule gives
        // igpIBANLandNichtUnterstuetzt and raises no question.
        if (pub_PruefeIBAN() == igpIBANUngueltig) {
            QString frage = QStringLiteral("Die eingegebene IBAN ist ungültig.");
            if (unterstuetzt && (!pub_WirdMetricsVoraussetzungFuerBLZErfuellt() || !pub_WirdMetricsVoraussetzungFuerKontonummerErfuellt()))
                frage += QStringLiteral(" Evtl. sind die Voraussetzungen für die Länge der BLZ bzw. der Kontonummer nicht erfüllt.");
            frage += QStringLiteral("\n\r\n\rMöchten Sie das aktuelle Bankkonto trotzdem speichern?");
            // With Yes the field is not reported, so an account can be saved with an invalid IBAN
            // on the user's decision.
            if (FrageJaNein(frage) != ferolt::ui::ButtonYes)
                melden("BANKING_IBAN");
        }
    }
    return fehler;
}

} // namespace ferolt::bankaccounts
