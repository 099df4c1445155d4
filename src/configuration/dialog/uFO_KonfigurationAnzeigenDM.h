#pragma once

// The data of one run of the configuration dialog: its private configuration, the company
// tables its global pages edit (in its own transaction or under a savepoint of the caller's),
// the map of controls to the fields the check reports, the letterheads, and the default
// templates and letterheads per language as the print page shows them.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"

#include <QObject>
#include <QString>
#include <array>
#include <functional>
#include <memory>

class TKonfiguration;
class TReportvorlagen;
class TSteuerElementFeldNamenZuOrdnung;
namespace db {
class EditorTransaction;
class FbQuery;
class FbTransaction;
}

namespace ferolt::configurationdialog {

class ConfigurationPage;

// One row per document language (1 Deutsch to 8 Italienisch) with a template or letterhead ID per
// document kind; the columns in the order of the Part's table, each with its document kind.
class TStandardVorlagenTabelle
{
public:
    static constexpr int AnzahlSprachen = 8;
    static constexpr int AnzahlSpalten = 9;
    struct Zeile
    {
        int ID = 0;
        int LANGUAGE_ID = 0;
        QString LANGUAGE_NAME;
        std::array<std::int32_t, AnzahlSpalten> IDs{};
    };

    // "DEFAULT_PRINTING_TEMPLATES" or "DEFAULT_PRINTING_LAYOUTS"; the column prefix
    // "PRINTTEMPLATEID_" or "PRINTLAYOUTID_".
    TStandardVorlagenTabelle(const QString &tabellenName, const QString &spaltenPraefix);

    const QString &TabellenName() const { return m_name; }
    // "PRINTTEMPLATEID_OFFERS" ... "PRINTTEMPLATEID_PURCHASE_ORDERS".
    QString SpaltenName(int spalte) const;
    // The document kind of a column (0 quotes ... 8 price requests).
    static std::uint8_t VorgangsArt(int spalte);

    void Leeren();
    void Anfuegen(const Zeile &zeile);
    int Anzahl() const { return m_anzahl; }
    const Zeile &at(int i) const { return m_zeilen[size_t(i)]; }
    Zeile &operator[](int i) { return m_zeilen[size_t(i)]; }
    // The row of a language number; none when it has no row.
    Zeile *SpracheZeile(int sprache);

private:
    QString m_name;
    QString m_praefix;
    std::array<Zeile, AnzahlSprachen> m_zeilen{};
    int m_anzahl = 0;
};

class TFO_KonfigurationAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    static constexpr int AnzahlIndividuelleFelderQueries = 14;

    // Transaktion: the caller's (the queries then work in it), or none for the module's own.
    explicit TFO_KonfigurationAnzeigenDM(db::FbTransaction *Transaktion);
    ~TFO_KonfigurationAnzeigenDM() override;

    // The one module of the running dialog; pages reach it through here.
    static TFO_KonfigurationAnzeigenDM *instance();

    // Set by the default-values page while it exists; called by the company-data page when the
    // company's country changes.
    std::function<void(QObject *Sender, const QString &LaenderCode)> OnLaenderEinstellungenChangeEvent;
    bool DatenWurdenGeaendert = false;
    std::unique_ptr<TKonfiguration> Konfiguration;
    std::unique_ptr<TSteuerElementFeldNamenZuOrdnung> SteuerElementZuordnung;
    int TempLinkIndex = -1;
    int TempGruppenIndex = -1;
    std::unique_ptr<TReportvorlagen> BriefpapierVorlagen;
    TSchweizerRundungAnwendungsOption SchweizerRundungAnwendungsOption{};
    QString GeaendertesLandZurWeiterverwendung;

    // The page of a link while the dialog shows it once made (a page whose work depends on
    // another page asks here); none before and after.
    ConfigurationPage *Seite(int LinkIndex) const;
    void SeiteSetzen(int LinkIndex, ConfigurationPage *Seite);

    // The transaction every query of the dialog works in.
    db::FbTransaction *Transaktion() const;
    // The caller's transaction; none when the dialog has its own.
    db::FbTransaction *AufruferTransaktion() const;
    db::EditorTransaction &IB_TransactionKonfiguration() { return *m_transaktion; }

    db::FbQuery &IBOQueryKonfiguration() { return *m_konfiguration; }
    db::FbQuery &IBOQuerySUP_CONTACT_CATEGORIES() { return *m_kontaktKategorien; }
    db::FbQuery &IBOQueryBAS_USERS() { return *m_benutzer; }
    // Opening it counts as a change of the page's data (the question on closing follows).
    db::FbQuery &IBOQueryBAS_COMPANY() { return *m_firma; }
    db::FbQuery &IBOQueryBAS_BANKINGACCOUNTS() { return *m_bankkonten; }
    db::FbQuery &IBOQuerySUP_VATCODES() { return *m_steuersaetze; }
    db::FbQuery &IBOQuerySUP_NUMERATION_RULES() { return *m_nummernkreise; }
    db::FbQuery &IBOQuerySachbearbeiter() { return *m_sachbearbeiter; }
    db::FbQuery &IBOQueryBAS_CONTACTS() { return *m_kontakte; }
    db::FbQuery &IBOQuerySUP_NUMERATION_TEMPLATES() { return *m_nummernkreisVorlagen; }
    db::FbQuery &IBOQuerySUP_FILETYPE_ICONS() { return *m_dateiIcons; }
    // The individual-field query of FIELD_TYPE i + 1 for i = 0 to 13; none otherwise.
    db::FbQuery *IndividuelleFelderQuery(int i);

    TStandardVorlagenTabelle SQLMemTableStandardDruckvorlagen{QStringLiteral("DEFAULT_PRINTING_TEMPLATES"),
                                                              QStringLiteral("PRINTTEMPLATEID_")};
    TStandardVorlagenTabelle SQLMemTableStandardBriefpapiere{QStringLiteral("DEFAULT_PRINTING_LAYOUTS"),
                                                             QStringLiteral("PRINTLAYOUTID_")};
    void StandardDruckvorlagenFuellen();
    void StandardBriefpapiereFuellen();

    // Rows of the open individual-field queries without a label are switched off.
    void LeereBeschriftungenDeaktivieren();
    // Posts (Speichern) or cancels the edits of the individual-field queries; false when a post
    // failed (its message was shown).
    bool IndividuelleFelderAbschliessen(bool Speichern);
    // Posts every row still in edit in the other queries; false when a post failed (its message
    // was shown).
    bool AndereAbfragenPosten();
    // Cancels every edit in the other queries.
    void AndereAbfragenVerwerfen();

    // The place of the company record from the postcode (Suchmodus 0) or from the place list
    // (any other): on success COUNTRY, ZIPCODE and CITY of the record are set.
    void GeoDatenSetzen(std::uint8_t Suchmodus, const QString &Land, const QString &PLZ, const QString &Ort,
                        std::int32_t RegionID);

private:
    void IndividuellesFeldAktiviert(db::FbQuery &q);
    QList<db::FbQuery *> andereAbfragen() const;

    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_konfiguration, m_kontaktKategorien, m_benutzer, m_firma, m_bankkonten, m_steuersaetze,
        m_nummernkreise, m_sachbearbeiter, m_kontakte, m_nummernkreisVorlagen, m_dateiIcons;
    std::array<std::unique_ptr<db::FbQuery>, AnzahlIndividuelleFelderQueries> m_individuelleFelder;
    std::array<ConfigurationPage *, 12> m_seiten{};
};

// The texts of the module.
namespace konfigurationstexte {
extern const QString NichtAktiviert;          // "(nicht aktiviert)"
extern const QString FehlerIndividuelleFelder; // "Fehler beim Speichern der individuellen Felder aufgetreten. [%s]"
extern const QString FehlerDaten;             // the same for the other tables
} // namespace konfigurationstexte

} // namespace ferolt::configurationdialog
