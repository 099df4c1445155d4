#include "uFR_VorgangsDokumentenVorschauAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyConstants.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "platform/db/FbTransaction.h"
#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"

namespace {

// The object of the caption and its relative pronoun, by kind; 9 stands for the mixed view.
struct Wortlaut
{
    const char *Objekt;
    const char *Pronomen;
    const char *Nummer;
};
constexpr Wortlaut Wortlaute[] = {
    {"das Angebot", "dessen", "Angebots-Nr."},       {"den Auftrag", "dessen", "Auftrags-Nr."},
    {"den Lieferschein", "dessen", "Lieferschein-Nr."}, {"die Rechnung", "deren", "Rechnungs-Nr."},
    {"die Gutschrift", "deren", "Gutschrifts-Nr."},  {"die Mahnung", "deren", "Mahnungs-Nr."},
    // The program has no phrase for letters; ours names the letter, and a letter has no number.
    {"den Brief", "dessen", ""},                     {"die Bestellung", "deren", "Bestell-Nr."},
    {"die Preisanfrage", "deren", "Preisanfrage-Nr."}, {"den Vorgang", "dessen", "Vorgangs-Nr."},
};

const Wortlaut &wortlaut(TVorgangsArt art, bool gemischt) { return Wortlaute[gemischt || art > 8 ? 9 : art]; }

} // namespace

TFR_VorgangsDokumentenVorschauAnzeigenDM::TFR_VorgangsDokumentenVorschauAnzeigenDM()
    : m_speicher(std::make_unique<memtable::MemDatabase>()),
      m_tabelle(std::make_unique<memtable::MemTable>(QStringLiteral("VorgangsListeDokumentenVorschau"), *m_speicher))
{
    tabelleAnlegen();
    if (TFO_HauptdatenModulDM *haupt = TFO_HauptdatenModulDM::instance()) {
        db::TransactionOptions o;
        o.readOnly = true;
        m_eigene = std::make_unique<db::FbTransaction>(&haupt->IB_ConnectionMain, o);
    }
}

TFR_VorgangsDokumentenVorschauAnzeigenDM::~TFR_VorgangsDokumentenVorschauAnzeigenDM()
{
    if (m_eigene && m_eigene->isActive()) {
        try {
            m_eigene->commit();
        } catch (...) {
        }
    }
}

void TFR_VorgangsDokumentenVorschauAnzeigenDM::tabelleAnlegen()
{
    memtable::MemTable &m = *m_tabelle;
    m.clearFieldDefs();
    m.addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("INSTANCE_TYPE"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("INSTANCE_NAME"), db::FieldType::String, 2);
    m.addFieldDef(QStringLiteral("INSTANCE_NO"), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("INSTANCE_DATE"), db::FieldType::Date);
    m.addFieldDef(QStringLiteral("CONTACT_NAME1"), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("CONTACT_NAME2"), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("CONTACT_NAME3"), db::FieldType::String, 100);
    m.addFieldDef(QStringLiteral("LETTER_TEMPLATEID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("LETTER_LAYOUTID"), db::FieldType::Integer);
    m.addFieldDef(QStringLiteral("READ_ONLY"), db::FieldType::Boolean);
    m.addFieldDef(QStringLiteral("LOCKED"), db::FieldType::Boolean);
    m.addFieldDef(QStringLiteral("INVOICE_LIMIT"), db::FieldType::Double);
    m.addFieldDef(QStringLiteral("IGNORE_INVOICE_LIMIT"), db::FieldType::Boolean);
    m.createTable();
}

void TFR_VorgangsDokumentenVorschauAnzeigenDM::TransaktionBinden(db::FbTransaction *Transaktion) { m_uebergeben = Transaktion; }

db::FbTransaction *TFR_VorgangsDokumentenVorschauAnzeigenDM::Transaktion()
{
    if (m_uebergeben)
        return m_uebergeben;
    if (m_eigene && !m_eigene->isActive())
        m_eigene->start();
    return m_eigene.get();
}

int TFR_VorgangsDokumentenVorschauAnzeigenDM::ListeFuellen(const TVorschauVorgangsListe &Liste)
{
    memtable::MemTable &m = *m_tabelle;
    try {
        m.emptyTable();
        m.open();
    } catch (...) {
        // A damaged table is made again from its structure.
        m.close();
        tabelleAnlegen();
        m.open();
    }
    try {
        for (const TVorschauVorgaenge &v : Liste) {
            m.append();
            m.field(QStringLiteral("ID")).setInteger(v.ID);
            m.field(QStringLiteral("INSTANCE_TYPE")).setInteger(v.Art);
            m.field(QStringLiteral("INSTANCE_NAME")).setString(v.Art <= 8 ? VorgangsArtKuerzel[v.Art] : QString());
            m.field(QStringLiteral("INSTANCE_NO")).setString(v.Nummer.left(100));
            m.field(QStringLiteral("INSTANCE_DATE")).setValue(v.Datum.isValid() ? QVariant(v.Datum.date()) : QVariant());
            m.field(QStringLiteral("CONTACT_NAME1")).setString(v.Nachname.left(100));
            m.field(QStringLiteral("CONTACT_NAME2")).setString(v.Vorname.left(100));
            m.field(QStringLiteral("CONTACT_NAME3")).setString(v.NamensZusatz.left(100));
            m.field(QStringLiteral("LETTER_TEMPLATEID")).setInteger(v.ZuletztAngezeigteVorlagenID);
            m.field(QStringLiteral("LETTER_LAYOUTID")).setInteger(v.ZuletztAngezeigteBriefpapierID);
            m.field(QStringLiteral("READ_ONLY")).setBool(v.SchreibGeschuetzt);
            m.field(QStringLiteral("LOCKED")).setBool(v.Ausgegeben);
            m.field(QStringLiteral("INVOICE_LIMIT")).setDouble(v.RechnungslimitBetrag);
            m.field(QStringLiteral("IGNORE_INVOICE_LIMIT")).setBool(v.RechnungslimitHinweisAnzeigen);
            m.post();
        }
    } catch (...) {
        if (m.isOpen())
            m.cancel();
    }
    int zeile = -1, i = 0;
    for (m.first(); !m.eof(); m.next(), ++i)
        if (m.field(QStringLiteral("ID")).asInteger() == UebergebeneVorgangsID &&
            m.field(QStringLiteral("INSTANCE_TYPE")).asInteger() == ZuVerwendendeVorgangsArt) {
            zeile = i;
            break;
        }
    if (zeile < 0)
        m.first();
    return zeile;
}

QString TFR_VorgangsDokumentenVorschauAnzeigenDM::AuswahlTitel() const
{
    const Wortlaut &w = wortlaut(ZuVerwendendeVorgangsArt, GemischteVorgangsAnsicht);
    return QStringLiteral("Wählen Sie hier %1 aus, %2 Dokumente Sie einsehen möchten.").arg(QString::fromUtf8(w.Objekt), QString::fromUtf8(w.Pronomen));
}

QString TFR_VorgangsDokumentenVorschauAnzeigenDM::NummernSpaltenTitel() const
{
    return QString::fromUtf8(wortlaut(ZuVerwendendeVorgangsArt, GemischteVorgangsAnsicht).Nummer);
}
