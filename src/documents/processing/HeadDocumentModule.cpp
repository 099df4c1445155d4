#include "HeadDocumentModule.h"
#include "DocumentRemarks.h"
#include "PositionDocumentWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/FbError.h"
#include "platform/db/FbQuery.h"

namespace ferolt::processing {

namespace {

const QStringList &KopfTextSpalten()
{
    static const QStringList spalten = [] {
        QStringList l;
        for (const char *p : {"LEADIN_TEXT_L", "LEADOUT_TEXT_L", "PAYMENT_CONDITION_TEXT_L", "DELIVERY_CONDITION_TEXT_L"})
            for (int n = 1; n <= 10; ++n)
                l << detail::Slot(p, n);
        return l;
    }();
    return spalten;
}

} // namespace

HeadDocumentModule::HeadDocumentModule(TVorgangsArt VorgangsArt, QObject *parent)
    : DocumentEditingModule(parent), m_traits(documents::VorgangsArtTraits(VorgangsArt)),
      m_nummernKreis(std::make_unique<TNummernKreis>()),
      m_anmerkungen(std::make_unique<DocumentRemarks>(m_traits->VorgangsPositionsTabelle, m_traits->VorgangsIDFeldname))
{
    Q_ASSERT(m_traits && m_traits->HatNummer());
    AktNummernkreis = m_nummernKreis.get();
    m_anmerkungen->KontaktDatenArtSetzen(m_traits->Einkauf ? daLieferanten : daKunden);
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    db::FbConnection *verbindung = dm ? &dm->IB_ConnectionMain : nullptr;
    const documents::DocumentKindTraits &t = *m_traits;

    m_kopf = std::make_unique<db::FbQuery>(verbindung);
    m_kopf->setLive(true);
    DatenmengeRegistrieren(m_kopf.get());
    KontaktBelegungVerfolgen(*m_kopf);
    m_kopf->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsKopfTabelle
                  << QStringLiteral("where (ID = :ID);");
    m_kopf->setGeneratorLinks({t.KopfGeneratorVerknuepfung()});

    // The clerks: the pseudo clerk, every visible user and the document's own clerk even when
    // hidden since; the display name and the hidden mark come with the rows.
    m_sachbearbeiter = std::make_unique<db::FbQuery>(verbindung);
    DatenmengeRegistrieren(m_sachbearbeiter.get());
    SachbearbeiterAbfrageSetzen(*m_sachbearbeiter);

    connect(m_kopf.get(), &db::DataSet::beforePost, this, &HeadDocumentModule::KopfVorDemPosten);
}

HeadDocumentModule::~HeadDocumentModule() = default;

db::DataSet *HeadDocumentModule::KopfDaten() const { return m_kopf.get(); }

TKontaktTyp HeadDocumentModule::partnerKind() const { return m_traits->Einkauf ? ktLieferanten : ktKunden; }

void HeadDocumentModule::NummerZumVorgangLaden(std::int32_t ID)
{
    const documents::DocumentKindTraits &t = *m_traits;
    m_nummer = m_kopf->field(t.VorgangsNummerFeldname).asString();
    if (!t.NummernKreisArt)
        return;
    m_nummernKreisID = documents::HoleNummernKreisIDZuVorgang(ZuVerwendendeTransaktion, ID, *t.NummernKreisArt);
    m_nummernKreis->UebernehmeNummernkreisEinstellungenZuVorgangsID(ZuVerwendendeTransaktion, ID, *t.NummernKreisArt);
}

std::int8_t HeadDocumentModule::KopfMitFreierNummerPosten()
{
    const documents::DocumentKindTraits &t = *m_traits;
    if (!m_kopf->isEditing())
        return 0;
    // A number taken meanwhile is stepped on, a bounded number of times; the head stays in edit.
    for (int runde = 0; runde < 100; ++runde) {
        try {
            m_kopf->post();
            m_nummerGetippt = false;
            return 0;
        } catch (const db::FbError &e) {
            // A stored head held elsewhere with its number unchanged is no number clash: stepping
            // the number would only hide the lock behind a renumbered document.
            db::Field &nummer = m_kopf->field(t.VorgangsNummerFeldname);
            const bool nummerNeu = NeuAnlage || nummer.value() != nummer.oldValue();
            if (!nummerNeu || !e.isTakenByAnother(t.EindeutigerNummernSchluessel))
                return 0; // the checked post below reports it
            // A number the user typed is not replaced without a word (a drawn one the user never
            // chose is stepped on silently).
            if (m_nummerGetippt) {
                TNummernKreis::NummerNichtMehrFreiMelden();
                m_nummerGetippt = false;
            }
            m_nummer = m_nummernKreis->NummerNachKonfliktWeiterzaehlen();
            m_kopf->field(t.VorgangsNummerFeldname).setString(m_nummer);
        }
    }
    MeldungHinweis(detail::Meldung(t.Texte.KopfSpeichernFehler, m_nummer));
    return -4;
}

void HeadDocumentModule::NummerAlsVerwendetSpeichern(std::int32_t ID)
{
    const documents::DocumentKindTraits &t = *m_traits;
    db::DataSet &kopf = *m_kopf;
    // A document without a rule of its own keeps the number it has.
    if (m_nummernKreisID > 0 && t.NummernKreisArt) {
        m_nummernKreis->setVorgangsID(ID);
        m_nummernKreis->AktuelleNummerSpeichern(ZuVerwendendeTransaktion, m_nummernKreisID, ID, *t.NummernKreisArt, partnerKind(), true);
        const QString nummer = m_nummernKreis->KompletteNummer();
        if (!nummer.isEmpty() && nummer != kopf.field(t.VorgangsNummerFeldname).asString()) {
            if (!kopf.isEditing())
                kopf.edit();
            EigeneAenderungen eigene(*this);
            kopf.field(t.VorgangsNummerFeldname).setString(nummer);
        }
    }
    m_nummer = kopf.field(t.VorgangsNummerFeldname).asString();
}

void HeadDocumentModule::KopfVorDemPosten()
{
    db::DataSet &k = *m_kopf;
    {
        EigeneAenderungen eigene(*this);
        // Every text column goes out with the post.
        for (const QString &s : KopfTextSpalten())
            if (db::Field *f = k.findField(s))
                f->setValue(f->value());
        k.field(QStringLiteral("NOTES")).setValue(k.field(QStringLiteral("NOTES")).value());
    }
    VorgangsDatumVorDemPosten(k, m_traits->VorgangsDatumFeldname);
}

void SachbearbeiterAbfrageSetzen(db::FbQuery &Abfrage)
{
    Abfrage.sql().clear();
    Abfrage.sql()
        << QStringLiteral("select ID, SALUTATION, TITLE, NAME2, NAME1, PHONE, MOBILE, FAX, EMAIL, DEPARTMENT, "
                          "FIRM_POSITION, USERKEY, USERCODE, PICTURE, HIDDEN,")
        // Both marks as texts of their own length: a fixed-length mark would pad the names with blanks.
        // The names trimmed as one: a clerk without a first name is listed without a leading blank.
        << QStringLiteral("  cast(case when (ID > 0) and (HIDDEN <> 0) then cast('(*) ' as varchar(4)) else cast('' as varchar(4)) end || "
                          "trim(coalesce(NAME2, '') || ' ' || coalesce(NAME1, '')) || case when trim(coalesce(USERCODE, '')) <> '' then ' (' || "
                          "trim(USERCODE) || ')' else '' end as varchar(150)) as USER_COMPLETE_NAME,")
        << QStringLiteral("  cast(case when (ID > 0) and (HIDDEN <> 0) then -1 else 0 end as smallint) as DELETED")
        << QStringLiteral("from BAS_USERS")
        << QStringLiteral("where (ID = -102) or ((ID > 0) and (HIDDEN = 0)) or (ID = :ID);");
}

void VorgangsDatumVorDemPosten(db::DataSet &Kopf, const QString &Feld)
{
    db::Field &datum = Kopf.field(Feld);
    const QDateTime wert = datum.value().toDateTime();
    if (datum.isNull() || !wert.isValid() || wert.date() <= QDate(1899, 12, 30))
        datum.setValue(Kopf.field(QStringLiteral("INSERTDATE")).value());
    else if (wert != datum.oldValue().toDateTime())
        datum.setDateTime(QDateTime(wert.date(), QTime::currentTime()));
}

void HeadDocumentModule::KundenAnschriftEintragen(const TKunde &Kunde)
{
    KundenAnschriftInKopfEintragen(*m_kopf, Kunde, m_traits->VorgangsArt, ZuVerwendendeTransaktion);
}

QString HeadDocumentModule::HoleZuVerwendendeBriefanrede() const
{
    if (m_kopf->field(QStringLiteral("CONTACTID")).asInteger() >= 1)
        return pub_KundenRecord.GemeinsameKontaktdaten.Briefanrede;
    return BriefanredeOhneKontakt();
}

QString BriefanredeOhneKontakt()
{
    lookups::LookupLists *l = lookups::LookupLists::current();
    if (!l)
        return {};
    const lookups::TBriefanrede &b = l->ksdBriefanreden.StandardBriefanrede();
    return b.banrPersoenlich ? QString() : b.banrBezeichnung;
}

void HeadDocumentModule::pub_KontaktBzwProduktAnmerkungenLaden()
{
    const int kontakt = m_kopf->isOpen() ? m_kopf->field(QStringLiteral("CONTACTID")).asInteger() : 0;
    m_anmerkungen->Laden(ZuVerwendendeTransaktion, kontakt, DatensatzID);
}

} // namespace ferolt::processing
