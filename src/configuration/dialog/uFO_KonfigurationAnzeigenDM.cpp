#include "uFO_KonfigurationAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_OrteUndPLZListeAnzeigen01.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_GeoDatenRoutinen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_IndividuelleFelder.h"
#include "configuration/uUN_DruckUndExportOptionen.h"
#include "platform/db/EditorScopes.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/SprachauswahlToolBar.h"
#include "reporting/uUN_Reportvorlagen.h"

#include "platform/core/FeroltException.h"

namespace ferolt::configurationdialog {

namespace konfigurationstexte {
const QString NichtAktiviert = QStringLiteral("(nicht aktiviert)");
const QString FehlerIndividuelleFelder = QStringLiteral("Fehler beim Speichern der individuellen Felder aufgetreten. [%s]");
const QString FehlerDaten = QStringLiteral("Fehler beim Speichern der Konfigurationsdaten aufgetreten. [%s]");
} // namespace konfigurationstexte

namespace {

TFO_KonfigurationAnzeigenDM *laufendesModul = nullptr;

const char *const spaltenEndungen[TStandardVorlagenTabelle::AnzahlSpalten] = {
    "OFFERS", "ORDERS", "DELIVERIES", "INVOICES", "CREDITS", "DUNNINGS", "LETTERS", "PRICE_INQUIRIES", "PURCHASE_ORDERS"};
// Purchase orders are kind 7, price requests kind 8.
const std::uint8_t spaltenArten[TStandardVorlagenTabelle::AnzahlSpalten] = {0, 1, 2, 3, 4, 5, 6, 8, 7};

db::FbConnection *verbindung()
{
    TFO_HauptdatenModulDM *m = TFO_HauptdatenModulDM::instance();
    if (!m)
        throw FeroltException(QStringLiteral("Das Hauptdatenmodul ist nicht vorhanden."));
    return &m->IB_ConnectionMain;
}

std::unique_ptr<db::FbQuery> abfrage(db::FbTransaction *t, const QString &sql, bool live = false,
                                     const QString &generatorLink = QString())
{
    auto q = std::make_unique<db::FbQuery>(verbindung(), t);
    if (!sql.isEmpty())
        q->sql() << sql;
    q->setLive(live);
    if (!generatorLink.isEmpty())
        q->setGeneratorLinks({generatorLink});
    return q;
}

} // namespace

TStandardVorlagenTabelle::TStandardVorlagenTabelle(const QString &tabellenName, const QString &spaltenPraefix)
    : m_name(tabellenName), m_praefix(spaltenPraefix)
{
}

QString TStandardVorlagenTabelle::SpaltenName(int spalte) const
{
    if (spalte < 0 || spalte >= AnzahlSpalten)
        return {};
    return m_praefix + QLatin1String(spaltenEndungen[spalte]);
}

std::uint8_t TStandardVorlagenTabelle::VorgangsArt(int spalte)
{
    return spalte < 0 || spalte >= AnzahlSpalten ? 255 : spaltenArten[spalte];
}

void TStandardVorlagenTabelle::Leeren()
{
    m_zeilen = {};
    m_anzahl = 0;
}

void TStandardVorlagenTabelle::Anfuegen(const Zeile &zeile)
{
    if (m_anzahl < AnzahlSprachen)
        m_zeilen[size_t(m_anzahl++)] = zeile;
}

TStandardVorlagenTabelle::Zeile *TStandardVorlagenTabelle::SpracheZeile(int sprache)
{
    for (int i = 0; i < m_anzahl; ++i)
        if (m_zeilen[size_t(i)].LANGUAGE_ID == sprache)
            return &m_zeilen[size_t(i)];
    return nullptr;
}

TFO_KonfigurationAnzeigenDM::TFO_KonfigurationAnzeigenDM(db::FbTransaction *Transaktion)
    : SteuerElementZuordnung(std::make_unique<TSteuerElementFeldNamenZuOrdnung>()),
      BriefpapierVorlagen(std::make_unique<TReportvorlagen>()),
      SchweizerRundungAnwendungsOption(sraoKeineAngabe),
      m_transaktion(std::make_unique<db::EditorTransaction>(verbindung(), Transaktion))
{
    if (db::FbTransaction *eigene = m_transaktion->own()) {
        // Read committed as the dialog's pages expect; a row another workstation holds fails the
        // post at once (and is retried there) instead of waiting without end.
        db::TransactionOptions o;
        o.isolation = db::Isolation::ReadCommitted;
        o.wait = false;
        eigene->setOptions(o);
    }
    db::FbTransaction *t = m_transaktion->get();
    m_konfiguration = abfrage(t, QString());
    m_kontaktKategorien = abfrage(t, QStringLiteral("select * from SUP_CONTACT_CATEGORIES where ID > 0;"));
    m_benutzer = abfrage(t, QStringLiteral("select * from BAS_USERS where ((ID > 0) and (HIDDEN = 0)) or (ID = -102);"));
    m_firma = abfrage(t, QStringLiteral("select * from BAS_COMPANY where (ID > 0);"), true,
                      QStringLiteral("ID=BAS_COMP_PRIMARYKEY"));
    m_bankkonten = abfrage(
        t, QStringLiteral("select ID, ACCOUNT_TYPE, KIND, STATE, CONTACTID, LABEL, DEFAULT_ACCOUNT, BANKING_ACCOUNTOWNER, "
                          "BANKING_ACCOUNTNO, BANKNAME, BANKCODE, FINANCIALACCOUNT, BANKING_IBAN, BANKING_SWIFT_BIC from "
                          "BAS_BANKINGACCOUNTS where (ACCOUNT_TYPE = 1) and (DELETED = 0) and (KIND = 1)"));
    m_steuersaetze = abfrage(t, QStringLiteral("select * from SUP_VATCODES where COUNTRYID = :COUNTRYID"));
    // Read-only, with the names of the rule's clerk and contact for the number-range pages.
    m_nummernkreise = abfrage(
        t, QStringLiteral("select r.*, (select u.NAME1 from BAS_USERS u where u.ID = r.USERID) as L_SACHBEARBEITER, "
                          "(select c.NAME1 from BAS_CONTACTS c where c.ID = r.CONTACTID) as L_KUNDE from SUP_NUMERATION_RULES r "
                          "where (r.ID > 0) or ((r.ID <= -100) and (r.ID >= -104));"));
    m_sachbearbeiter = abfrage(t, QStringLiteral("select ID, NAME1 from BAS_USERS where (ID >= 0) or (ID = -101) or (ID = -102);"));
    m_kontakte = abfrage(t, QStringLiteral("select ID, NAME1 from BAS_CONTACTS where (ID >= 0);"));
    m_nummernkreisVorlagen = abfrage(t, QStringLiteral("select * from SUP_NUMERATION_TEMPLATES where (ID > 0);"));
    m_dateiIcons = abfrage(t, QStringLiteral("select * from SUP_FILETYPE_ICONS where (ID > 0);"));
    for (int i = 0; i < AnzahlIndividuelleFelderQueries; ++i) {
        auto &q = m_individuelleFelder[size_t(i)];
        q = abfrage(t, QStringLiteral("select * from SYS_INDIVIDUAL_FIELDS where (FIELD_TYPE = %1);").arg(i + 1), true,
                    QStringLiteral("ID=SYS_INDIV_FIELDS_PRIMARYKEY"));
        db::FbQuery *roh = q.get();
        connect(roh, &db::DataSet::fieldChanged, this, [this, roh](const QString &name) {
            if (name.compare(QLatin1String("ISACTIVE"), Qt::CaseInsensitive) == 0)
                IndividuellesFeldAktiviert(*roh);
        });
    }
    // Opening or scrolling the company record counts as a change, as its data source reports it.
    for (auto signal : {&db::DataSet::afterOpen, &db::DataSet::afterScroll})
        connect(m_firma.get(), signal, this, [this] { DatenWurdenGeaendert = true; });
    connect(m_firma.get(), &db::DataSet::fieldChanged, this, [this](const QString &name) {
        if (name.compare(QLatin1String("COUNTRY"), Qt::CaseInsensitive) != 0)
            return;
        const QString land = m_firma->field(QStringLiteral("COUNTRY")).asString();
        if (!land.isEmpty())
            if (auto *listen = lookups::LookupLists::current())
                listen->ksdLaender.SetzeStandardLand(m_konfiguration->transaction(), land);
    });
    laufendesModul = this;
}

TFO_KonfigurationAnzeigenDM::~TFO_KonfigurationAnzeigenDM()
{
    // The queries, declared after the transaction, go before it.
    if (laufendesModul == this)
        laufendesModul = nullptr;
}

TFO_KonfigurationAnzeigenDM *TFO_KonfigurationAnzeigenDM::instance() { return laufendesModul; }

ConfigurationPage *TFO_KonfigurationAnzeigenDM::Seite(int LinkIndex) const
{
    return LinkIndex >= 0 && LinkIndex < int(m_seiten.size()) ? m_seiten[size_t(LinkIndex)] : nullptr;
}

void TFO_KonfigurationAnzeigenDM::SeiteSetzen(int LinkIndex, ConfigurationPage *Seite)
{
    if (LinkIndex >= 0 && LinkIndex < int(m_seiten.size()))
        m_seiten[size_t(LinkIndex)] = Seite;
}

db::FbTransaction *TFO_KonfigurationAnzeigenDM::Transaktion() const { return m_transaktion->get(); }

db::FbTransaction *TFO_KonfigurationAnzeigenDM::AufruferTransaktion() const { return m_transaktion->borrowed(); }

db::FbQuery *TFO_KonfigurationAnzeigenDM::IndividuelleFelderQuery(int i)
{
    return i >= 0 && i < AnzahlIndividuelleFelderQueries ? m_individuelleFelder[size_t(i)].get() : nullptr;
}

void TFO_KonfigurationAnzeigenDM::StandardDruckvorlagenFuellen()
{
    TStandardVorlagenTabelle &t = SQLMemTableStandardDruckvorlagen;
    t.Leeren();
    const auto *optionen = Konfiguration ? Konfiguration->DruckUndExportOptionen() : nullptr;
    for (int s = spDeutsch; s <= spItalienisch; ++s) {
        TStandardVorlagenTabelle::Zeile z;
        z.ID = z.LANGUAGE_ID = s;
        z.LANGUAGE_NAME = ferolt::ui::TSprachauswahlToolBar::SprachName(s);
        for (int c = 0; c < TStandardVorlagenTabelle::AnzahlSpalten; ++c)
            z.IDs[size_t(c)] = optionen ? optionen->deoHoleStandardDruckvorlagenIDZuSpracheUndVorgangsArt(
                                              TSprache(s), TStandardVorlagenTabelle::VorgangsArt(c))
                                        : 0;
        t.Anfuegen(z);
    }
}

void TFO_KonfigurationAnzeigenDM::StandardBriefpapiereFuellen()
{
    TStandardVorlagenTabelle &t = SQLMemTableStandardBriefpapiere;
    t.Leeren();
    const auto *optionen = Konfiguration ? Konfiguration->DruckUndExportOptionen() : nullptr;
    for (int s = spDeutsch; s <= spItalienisch; ++s) {
        TStandardVorlagenTabelle::Zeile z;
        z.ID = z.LANGUAGE_ID = s;
        z.LANGUAGE_NAME = ferolt::ui::TSprachauswahlToolBar::SprachName(s);
        const bool vorhanden = BriefpapierVorlagen->ExistierenBriefpapierDruckvorlagenZuSprache(TSprache(s));
        for (int c = 0; c < TStandardVorlagenTabelle::AnzahlSpalten; ++c)
            z.IDs[size_t(c)] = vorhanden && optionen ? optionen->deoHoleStandardBriefpapierIDZuSpracheUndVorgangsArt(
                                                           TSprache(s), TStandardVorlagenTabelle::VorgangsArt(c))
                                                     : 0;
        t.Anfuegen(z);
    }
}

void TFO_KonfigurationAnzeigenDM::LeereBeschriftungenDeaktivieren()
{
    for (auto &q : m_individuelleFelder) {
        if (!q->isOpen())
            continue;
        for (q->first(); !q->eof(); q->next()) {
            if (!q->field(QStringLiteral("LABEL")).asString().trimmed().isEmpty())
                continue;
            q->edit();
            q->field(QStringLiteral("LABEL")).setString(konfigurationstexte::NichtAktiviert);
            q->field(QStringLiteral("ISACTIVE")).setInteger(0);
            DatensatzPostenMitWiederholung(q.get(), QString(), false);
        }
    }
}

bool TFO_KonfigurationAnzeigenDM::IndividuelleFelderAbschliessen(bool Speichern)
{
    for (auto &q : m_individuelleFelder) {
        if (!q->isEditing())
            continue;
        if (!Speichern)
            q->cancel();
        else if (DatensatzPostenMitWiederholung(q.get(), konfigurationstexte::FehlerIndividuelleFelder, true) != 0)
            return false; // one message is enough; the dialog stays open with the rows as they are
    }
    return true;
}

QList<db::FbQuery *> TFO_KonfigurationAnzeigenDM::andereAbfragen() const
{
    return {m_kontaktKategorien.get(), m_benutzer.get(),     m_firma.get(),       m_bankkonten.get(),
            m_steuersaetze.get(),      m_nummernkreise.get(), m_nummernkreisVorlagen.get(), m_dateiIcons.get()};
}

bool TFO_KonfigurationAnzeigenDM::AndereAbfragenPosten()
{
    for (db::FbQuery *q : andereAbfragen())
        if (q->isEditing() && DatensatzPostenMitWiederholung(q, konfigurationstexte::FehlerDaten, true) != 0)
            return false;
    return true;
}

void TFO_KonfigurationAnzeigenDM::AndereAbfragenVerwerfen()
{
    for (db::FbQuery *q : andereAbfragen())
        if (q->isEditing())
            q->cancel();
}

void TFO_KonfigurationAnzeigenDM::IndividuellesFeldAktiviert(db::FbQuery &q)
{
    if (q.field(QStringLiteral("ISACTIVE")).asInteger() != -1
        || q.field(QStringLiteral("LABEL")).asString() != konfigurationstexte::NichtAktiviert)
        return;
    q.field(QStringLiteral("LABEL")).setString(ferolt::configuration::TIndividuelleFelder::StandardBeschriftung(q.recNo() + 1));
}

void TFO_KonfigurationAnzeigenDM::GeoDatenSetzen(std::uint8_t Suchmodus, const QString &Land, const QString &PLZ,
                                                const QString &Ort, std::int32_t RegionID)
{
    QString land = Land.trimmed(), plz = PLZ.trimmed(), ort = Ort.trimmed();
    std::int32_t region = 0;
    const bool gefunden = Suchmodus == 0
                              ? contacts::geoDaten().OrtPLZErmitteln(Transaktion(), land, plz, ort, region, RegionID) > 0
                              : contacts::OrtUndPLZSuchen(Transaktion(), land, plz, ort, region, RegionID) == 0;
    if (!gefunden)
        return;
    db::FbQuery &q = *m_firma;
    if (!q.isEditing())
        q.edit();
    q.field(QStringLiteral("COUNTRY")).setString(land.trimmed());
    q.field(QStringLiteral("ZIPCODE")).setString(plz.trimmed());
    q.field(QStringLiteral("CITY")).setString(ort.trimmed());
}

} // namespace ferolt::configurationdialog
