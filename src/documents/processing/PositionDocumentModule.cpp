#include "PositionDocumentModule.h"
#include "KeptEditingFrames.h"
#include "DocumentRemarks.h"
#include "PositionDocumentWalk.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_TypUmwandlungsroutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CompanyContext.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/CurrentUser.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "configuration/Konfiguration.h"
#include "configuration/uUN_StandardKontakte.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/PositionDocument.h"
#include "documents/model/uUN_NummernKreis.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "documents/model/uUN_VorgangsKlassen.h"
#include "documents/model/uUN_VorgangsRoutinen.h"
#include "documents/model/uUN_VorgangskettenVerwaltung.h"
#include "platform/core/BesideWork.h"
#include "platform/db/DbError.h"
#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/richtext/RichTextFormat.h"

#include <QApplication>
#include <algorithm>
#include <functional>
#include <QLayout>
#include <QWidget>

namespace ferolt::processing {

using documents::DocumentKindTraits;

namespace detail {

void AuditSetzen(db::DataSet &d)
{
    const QDateTime jetzt = QDateTime::currentDateTime();
    d.field(QStringLiteral("LOCATION")).setInteger(companycontext::installationId());
    d.field(QStringLiteral("INSERTUSER")).setInteger(currentuser::id());
    d.field(QStringLiteral("EDITUSER")).setInteger(currentuser::id());
    d.field(QStringLiteral("INSERTDATE")).setDateTime(jetzt);
    d.field(QStringLiteral("EDITDATE")).setDateTime(jetzt);
}

QString Meldung(const QString &Format, const QString &Text)
{
    QString m = Format;
    return m.replace(QLatin1String("%s"), Text);
}

} // namespace detail

using detail::AuditSetzen;

struct PositionDocumentModule::GespeicherteZeilen
{
    std::int32_t KopfID = 0;
    QList<db::FieldInfo> Spalten;
    std::vector<QList<QVariant>> Werte; // shared with the rows the dataset read, not copied
};

namespace {

// Kept rows walked through the dataset interface, read-only.
class GespeicherteZeilenLesen : public db::DataSet
{
public:
    // Open on the first row.
    GespeicherteZeilenLesen(const QList<db::FieldInfo> &Spalten, const std::vector<QList<QVariant>> &Werte) : m_werte(Werte)
    {
        setFieldInfos(Spalten);
        setState(db::DataSetState::Browse);
    }
    void open() override
    {
        setState(db::DataSetState::Browse);
        first();
    }
    void close() override { setState(db::DataSetState::Inactive); }
    void execute() override { nurLesen(); }
    void first() override { m_pos = 0; }
    void next() override
    {
        if (m_pos < recordCount())
            ++m_pos;
    }
    void prior() override
    {
        if (m_pos > 0)
            --m_pos;
    }
    void last() override { m_pos = std::max<qint64>(0, recordCount() - 1); }
    bool eof() const override { return m_pos >= recordCount(); }
    bool bof() const override { return m_pos == 0; }
    qint64 recordCount() const override { return qint64(m_werte.size()); }
    qint64 recNo() const override { return eof() ? -1 : m_pos; }
    using db::DataSet::locate;
    bool locate(const QStringList &, const QVariantList &, db::LocateOptions) override { return nurLesen(); }
    db::Bookmark bookmark() const override { return eof() ? -1 : m_pos; }
    void gotoBookmark(db::Bookmark mark) override { m_pos = mark; }
    void edit() override { nurLesen(); }
    void insert() override { nurLesen(); }
    void append() override { nurLesen(); }
    void post() override { nurLesen(); }
    void cancel() override {}
    void remove() override { nurLesen(); }
    bool isModified() const override { return false; }

protected:
    QVariant fieldValue(int index) const override { return eof() ? QVariant() : m_werte[size_t(m_pos)].value(index); }
    QVariant fieldOldValue(int index) const override { return fieldValue(index); }
    void setFieldValue(int, const QVariant &) override { nurLesen(); }

private:
    [[noreturn]] static bool nurLesen() { throw db::DbError(QStringLiteral("Die gespeicherten Zeilen werden nur gelesen.")); }

    const std::vector<QList<QVariant>> &m_werte;
    qint64 m_pos = 0;
};

} // namespace

PositionDocumentModule::PositionDocumentModule(TVorgangsArt VorgangsArt, QObject *parent)
    : HeadDocumentModule(VorgangsArt, parent)
{
    Q_ASSERT(m_traits->HatPositionen());
    DatenmengenAnlegen();
}

PositionDocumentModule::~PositionDocumentModule()
{
    // The frame goes first: its controls still point at the datasets.
    delete m_frame.data();
}

void PositionDocumentModule::DatenmengenAnlegen()
{
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    db::FbConnection *verbindung = dm ? &dm->IB_ConnectionMain : nullptr;
    const DocumentKindTraits &t = *m_traits;
    auto neu = [&](std::unique_ptr<db::FbQuery> &q, bool live) {
        q = std::make_unique<db::FbQuery>(verbindung);
        q->setLive(live);
        DatenmengeRegistrieren(q.get());
    };

    const QString idFeld = t.VorgangsIDFeldname;
    neu(m_positionen, true);
    m_positionen->sql() << QStringLiteral("select *") << QStringLiteral("from ") + t.VorgangsPositionsTabelle
                        << QStringLiteral("where (%1 = :%1)").arg(idFeld) << QStringLiteral("order by POSID;");
    m_positionen->setGeneratorLinks({t.PositionsGeneratorVerknuepfung()});

    neu(m_nummerierung, true);
    m_nummerierung->sql() << QStringLiteral("select ") + t.NummerierungsSpalten
                          << QStringLiteral("from ") + t.VorgangsPositionsTabelle
                          << QStringLiteral("where (%1 = :%1)").arg(idFeld) << QStringLiteral("order by POSID;");

    auto texte = [&](std::unique_ptr<db::FbQuery> &q, const QString &tabelle, const QString &praefix) {
        neu(q, false);
        QStringList spalten{QStringLiteral("ID")};
        for (int n = 1; n <= 10; ++n)
            spalten << praefix + QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        q->sql() << QStringLiteral("select ") + spalten.join(QStringLiteral(", ")) << QStringLiteral("from ") + tabelle
                 << QStringLiteral("where (ID = :ID);");
    };
    texte(m_zahlungsTexte, QStringLiteral("SUP_PAYMENT_CONDITIONS"), t.KonditionsTextFeldPraefix);
    texte(m_lieferTexte, QStringLiteral("SUP_DELIVERY_CONDITIONS"), t.KonditionsTextFeldPraefix);

    KontaktBelegungVerfolgen(*m_kopf);
    connect(m_kopf.get(), &db::DataSet::fieldChanged, this, [this](const QString &name) {
        if (name.compare(QLatin1String("CONTACTID"), Qt::CaseInsensitive) == 0) {
            const int kontakt = m_kopf->field(QStringLiteral("CONTACTID")).asInteger();
            if (kontakt >= 1)
                ZuVerwendendeSprache = contacts::HoleVorlagenSprache(ZuVerwendendeTransaktion, kontakt);
        } else if (name.compare(m_traits->VorgangsNummerFeldname, Qt::CaseInsensitive) == 0) {
            db::Field &f = m_kopf->field(m_traits->VorgangsNummerFeldname);
            if (f.value() != f.oldValue()) {
                pub_VorgangsnummerInPositionenAktualisieren();
                if (!EigeneAenderungLaeuft())
                    onNumberChanged(f.oldValue().toString(), f.asString());
            }
        }
        AenderungMelden();
    });
    connect(m_positionen.get(), &db::DataSet::fieldChanged, this, &PositionDocumentModule::PositionsFeldGeaendert);
    connect(m_positionen.get(), &db::DataSet::beforePost, this, &PositionDocumentModule::PositionVorDemPosten);
    connect(m_positionen.get(), &db::DataSet::afterPost, this, &PositionDocumentModule::PositionNachDemPosten);
    // The kind's sums over the stored rows (a purchase order's delivery state) follow each post
    // and each deleted row.
    // The empty row kept unstored is none of the stored rows.
    connect(m_positionen.get(), &db::DataSet::afterPost, this, [this] {
        if (!m_positionen->isUnstored())
            afterPositionAmountsChanged(false);
    });
    // What the save's numbering and empty-row checks need to know of the posts since the opening
    // (the empty row kept unstored is checked at every save).
    connect(m_positionen.get(), &db::DataSet::afterPost, this, [this] {
        if (m_positionen->isUnstored())
            return;
        if (m_postAendertNummerierung)
            m_geordnetSeitDemOeffnen = false;
        if (IstAktuellerDatensatzLeer())
            m_ohneLeereSeitDemOeffnen = false;
    });
    connect(m_positionen.get(), &db::DataSet::beforeDelete, this, [this] { m_ungespeichertGeloescht = m_positionen->isUnstored(); });
    connect(m_positionen.get(), &db::DataSet::afterDelete, this, [this] {
        AenderungMelden();
        // The remark of a product no row holds any more goes with its last row.
        m_anmerkungen->OhneZuordnungAustragen(ZuVerwendendeTransaktion, daProdukte, 0, DatensatzID);
        if (m_ungespeichertGeloescht)
            return;
        m_geordnetSeitDemOeffnen = false;
        if (m_summenGehalten)
            m_geloeschtWaehrendGehalten = true;
        else
            afterPositionAmountsChanged(true);
    });
    connect(m_positionen.get(), &db::DataSet::newRecord, this, &PositionDocumentModule::PositionNeueZeile);
    // What the save's stock check needs to know of the changes since the opening.
    const auto beruehrt = [this] {
        db::DataSet &p = *m_positionen;
        if (!p.isEmpty())
            m_beruehrteZeilen.insert(p.field(QStringLiteral("ID")).asInteger(), p.field(QStringLiteral("PRODUCTID")).asInteger());
    };
    connect(m_positionen.get(), &db::DataSet::afterPost, this, beruehrt);
    connect(m_positionen.get(), &db::DataSet::beforeDelete, this, beruehrt);
    connect(m_positionen.get(), &db::DataSet::afterOpen, this, [this] {
        m_zeilenNeuGelesen = true;
        db::FbQuery g(m_positionen->connection(), m_positionen->transaction());
        g.sql() << QStringLiteral("select gen_id(%1, 0) from RDB$DATABASE").arg(m_traits->PositionsGenerator);
        g.open();
        m_generatorBeimLesen = g.fieldByIndex(0).asInt64();
    });
}

db::DataSet *PositionDocumentModule::PositionsDaten() const { return m_positionen.get(); }

void PositionDocumentModule::FrameAufbewahren()
{
    DocumentEditingFrame *f = Frame();
    if (!f || !f->wiederverwendbar() || !m_kopf->connection() || !m_kopf->connection()->isConnected())
        return;
    f->vorAufbewahren();
    if (editingFrameAufbewahren(m_traits->VorgangsArt, m_frame.data(), m_hinweise))
        m_frame = nullptr;
}

void PositionDocumentModule::GeleseneZeilenFreigeben()
{
    if (m_gespeicherteZeilen)
        beside::free(std::move(m_gespeicherteZeilen));
    if (m_gespeicherteVersion)
        m_gespeicherteVersion->GeleseneZeilenFreigeben();
}

DocumentEditingFrame *PositionDocumentModule::Frame() const { return dynamic_cast<DocumentEditingFrame *>(m_frame.data()); }

QWidget *PositionDocumentModule::createFrame(QWidget *) { return nullptr; }

void PositionDocumentModule::newHeadDefaults(db::DataSet &Kopf)
{
    Kopf.field(QStringLiteral("ALWAYS_VALID")).setInteger(0);
}

void PositionDocumentModule::SchreibschutzAktivieren()
{
    DocumentEditingModule::SchreibschutzAktivieren();
    VorgangsStatus = deriveStatus();
}

std::int8_t PositionDocumentModule::Neu(const NeuOptionen &Optionen)
{
    const DocumentKindTraits &t = *m_traits;
    NeuAnlage = true;
    Bearbeitung = false;
    // A caller may decide the currency question beforehand (purchase orders from proposals).
    pub_WaehrungsbehandlungVorgaenge = Optionen.Waehrungsbehandlung;
    VorgangsStatus = documents::vsNormal;
    ZuVerwendendeSprache = spDeutsch;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    struct Cursor
    {
        bool aktiv = true;
        void zurueck()
        {
            if (aktiv)
                QApplication::restoreOverrideCursor();
            aktiv = false;
        }
        ~Cursor() { zurueck(); }
    } cursor;
    EigeneAenderungen eigene(*this);
    TransaktionBinden(Optionen.Transaktion);
    m_ketten = std::make_unique<documents::TVorgangskettenVerwaltung>(ZuVerwendendeTransaktion);
    InstanzenIndex = Optionen.ListenIndex;
    EindeutigeFrameNummer = Optionen.EindeutigeNummer;

    // The number range: the contact's, the clerk's, the default or the first one.
    std::int32_t standardKontakt = 0;
    if (t.StandardKontakt && Global()->glKonfiguration && Global()->glKonfiguration->StandardKontakte())
        standardKontakt = (Global()->glKonfiguration->StandardKontakte()->*(t.StandardKontakt)).ID;
    const TNummernKreisArt art = *t.NummernKreisArt;
    m_nummernKreisID = documents::ErmittleNummernKreisIDZuArt(ZuVerwendendeTransaktion, art, currentuser::id(), standardKontakt);
    const QDateTime jetzt = QDateTime::currentDateTime();
    m_nummer = m_nummernKreis->ErmittleNaechsteNummer(ZuVerwendendeTransaktion, m_nummernKreisID, art, 0, jetzt);
    // A rule that gives no number (none left, or the rule gone; the range told why) makes no
    // document under a number of its own making.
    if (m_nummernKreisID > 0 && m_nummer.isEmpty()) {
        if (!Optionen.Transaktion && ZuVerwendendeTransaktion->isActive())
            ZuVerwendendeTransaktion->rollback();
        return -1;
    }
    if (TNummernKreis *vorgaenger = Optionen.NummernKreisVorgaenger; vorgaenger && vorgaenger->ID() == m_nummernKreisID) {
        if (documents::VergleicheNummernKreisZeitraeume(*m_nummernKreis, *vorgaenger) == -1)
            m_nummer = m_nummernKreis->ErmittleNaechsteNummerZuVorhandenemNummernkreis(ZuVerwendendeTransaktion, *vorgaenger);
        else
            m_nummernKreis->ErmittleNaechsteNummer(ZuVerwendendeTransaktion, m_nummernKreisID, art, 0, jetzt);
    }

    // The head exists from the start; its number decides between workstations.
    m_kopf->param(QStringLiteral("ID")).setInteger(-10000);
    m_kopf->open();
    auto neueZeile = [&] {
        AuditSetzen(*m_kopf);
        newHeadDefaults(*m_kopf);
    };
    m_kopf->append();
    neueZeile();
    m_kopf->field(t.VorgangsNummerFeldname).setString(m_nummernKreis->KompletteNummer());
    const std::optional<QString> fehler = documents::MitFreierNummerBuchen(
        *m_kopf, t.EindeutigerNummernSchluessel, t.VorgangsNummerFeldname, 100,
        [&] { return m_nummer = m_nummernKreis->NummerNachKonfliktWeiterzaehlen(); }, neueZeile);
    if (fehler) {
        cursor.zurueck();
        // No number was free, or the head could not be stored: nothing of the document stays.
        MeldungHinweis(detail::Meldung(t.Texte.KopfSpeichernFehler, *fehler));
        if (!Optionen.Transaktion && ZuVerwendendeTransaktion->isActive())
            ZuVerwendendeTransaktion->rollback();
        return -1;
    }
    m_nummer = m_kopf->field(t.VorgangsNummerFeldname).asString();
    DatensatzID = m_kopf->field(QStringLiteral("ID")).asInteger();
    // The head is stored now: read again (after a collective document fills its positions), it
    // is this row, never none, which the next edit would have stored as a second document.
    m_kopf->param(QStringLiteral("ID")).setInteger(DatensatzID);
    m_nummernKreis->AktuelleNummerSpeichern(ZuVerwendendeTransaktion, m_nummernKreisID, DatensatzID, art, partnerKind(),
                                            false);
    if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
        dm->DatenSatzInBearbeitung(ZuVerwendendeTransaktion, t.SperrTabelle, DatensatzID, false, false);
    m_kopf->edit();
    m_sachbearbeiter->param(QStringLiteral("ID")).setInteger(currentuser::id());
    m_sachbearbeiter->open();

    m_anmerkungsTabelle = t.AnmerkungsTabellenPraefix + QString::number(DatensatzID);
    m_anmerkungen->TabelleBenennen(m_anmerkungsTabelle);
    m_anmerkungen->HinweiseAnzeigen(true);
    m_zahlungsTexteVon = m_lieferTexteVon = std::numeric_limits<std::int32_t>::min();
    pub_KundenRecord = TKunde{};
    // Quotes, orders and invoices take the family's defaults; the other kinds set theirs in newHeadDefaults.
    if (takesFamilyNewDefaults())
        NeuenVorgangVorbelegen();
    NeuerVorgangGrundwerte();
    PositionenOeffnen(DatensatzID);
    // After the defaults, so a default customer's discount reaches the first position too.
    LeereZeileAnhaengen();

    afterCreated(Optionen);
    FrameErzeugen(Optionen.EingebettetIn, Optionen.EindeutigeNummer);
    if (DocumentEditingFrame *f = Frame(); f && !Optionen.ProduktListe.isEmpty())
        f->ProdukteUebernehmen(Optionen.ProduktListe);
    DatenWurdenGeaendert = false;
    return 0;
}

std::int8_t PositionDocumentModule::Bearbeiten(const BearbeitenOptionen &Optionen)
{
    const DocumentKindTraits &t = *m_traits;
    NeuAnlage = Optionen.WurdeUmgewandelt;
    VorgangsStatus = documents::vsNormal;
    ZuVerwendendeSprache = spDeutsch;
    EigeneAenderungen eigene(*this);
    TransaktionBinden(Optionen.Transaktion);
    m_ketten = std::make_unique<documents::TVorgangskettenVerwaltung>(ZuVerwendendeTransaktion);

    const std::int8_t sperre = SperrEntscheidung(Optionen, t.SperrTabelle, [&] {
        QString text;
        documents::HoleVorgangsNummerUndDatumAlsText(t.VorgangsArt, ZuVerwendendeTransaktion, Optionen.BearbeitungsID, text);
        return text;
    });
    if (sperre == -2)
        return -2;
    if (sperre == 1)
        SchreibschutzAktivieren();

    Bearbeitung = true;
    DatensatzID = Optionen.BearbeitungsID;
    InstanzenIndex = Optionen.ListenIndex;
    EindeutigeFrameNummer = Optionen.EindeutigeNummer;

    m_kopf->param(QStringLiteral("ID")).setInteger(Optionen.BearbeitungsID);
    m_kopf->open();
    VorgangsStatus = deriveStatus();
    m_sachbearbeiter->param(QStringLiteral("ID")).setInteger(m_kopf->field(QStringLiteral("USERID")).asInteger());
    m_sachbearbeiter->open();
    PositionenOeffnen(Optionen.BearbeitungsID);
    m_gespeicherteZeilen.reset();
    m_gespeicherteVersion = documents::VorgangsObjektErzeugen(t.VorgangsArt, ZuVerwendendeTransaktion);
    if (m_gespeicherteVersion)
        GespeicherteVersionLesen(Optionen.BearbeitungsID);
    // The rows are the stored copy's from here on; what changes them is noted.
    m_beruehrteZeilen.clear();
    m_zeilenNeuGelesen = false;
    ZeilenBeimOeffnenPruefen();
    m_positionen->last();
    if (!SchreibschutzAktiv && mayAppendEmptyRow())
        LeereZeileAnhaengen(true);
    // A key the open's empty row did not take (none appended, or the lock not taken after all)
    // stays unused, as a key of an empty row never typed into does.
    m_vorgezogenerSchluessel = 0;

    NummerZumVorgangLaden(Optionen.BearbeitungsID);
    ZuVerwendendeSprache = contacts::HoleVorlagenSprache(ZuVerwendendeTransaktion, m_kopf->field(QStringLiteral("CONTACTID")).asInteger());
    // A stored document never switches its currency because of a product price.
    pub_WaehrungsbehandlungVorgaenge = documents::wbvgVorgangswaehrungBeibehalten;
    m_anmerkungsTabelle = t.AnmerkungsTabellenPraefix + QString::number(Optionen.BearbeitungsID);
    // The texts in the head are those of the stored conditions.
    m_zahlungsTexteVon = m_kopf->field(QStringLiteral("PAYMENT_CONDITIONID")).asInteger();
    // Credit notes have no delivery condition.
    const db::Field *lieferung = m_kopf->findField(QStringLiteral("DELIVERY_CONDITIONID"));
    m_lieferTexteVon = lieferung ? lieferung->asInteger() : std::numeric_limits<std::int32_t>::min();
    // Read only after a customer is taken over, which fills it: the stored customer is not read for it.
    pub_KundenRecord = TKunde{};
    // Remarks present when a stored document opens never pop up.
    m_anmerkungen->TabelleBenennen(m_anmerkungsTabelle);
    m_anmerkungen->HinweiseAnzeigen(false);
    pub_KontaktBzwProduktAnmerkungenLaden();
    m_anmerkungen->HinweiseAnzeigen(true);
    afterOpened(Optionen);

    FrameErzeugen(Optionen.EingebettetIn, Optionen.EindeutigeNummer);
    m_tabTitel = DokumentTabTitel(t.Texte.TabTitel, m_kopf->field(QStringLiteral("NAME1")).asString());
    if (Optionen.EingebettetIn)
        Optionen.EingebettetIn->setWindowTitle(m_tabTitel);
    DatenWurdenGeaendert = false;
    return 0;
}

void PositionDocumentModule::GespeicherteVersionLesen(std::int32_t KopfID)
{
    // The head and the rows just read are the copy's when the rows are every stored row in its
    // order (by place, then ID); a filtering kind or a place given twice reads its own.
    db::DataSet &p = *m_positionen;
    detail::UeberAlleZeilen(p, [&] {
        bool uebernehmen = positionsFilter().isEmpty();
        auto zeilen = std::make_unique<GespeicherteZeilen>();
        int vorher = std::numeric_limits<int>::min();
        for (p.first(); uebernehmen && !p.eof(); p.next()) {
            const int platz = p.field(QStringLiteral("POSID")).asInteger();
            uebernehmen = !p.field(QStringLiteral("POSID")).isNull() && platz > vorher;
            vorher = platz;
            zeilen->Werte.push_back(p.rowValues());
        }
        if (!uebernehmen) {
            m_gespeicherteVersion->HoleDaten(KopfID);
            return;
        }
        // The head now, with what it reads of its conditions. The positions are made of their
        // rows alone, so they are made when first needed (a restore) of the rows as read here,
        // which the rows' later changes leave as they are: neither the first screen nor a change
        // nor a save waits for them.
        m_gespeicherteVersion->HoleKopfDaten(KopfID, *m_kopf);
        zeilen->KopfID = KopfID;
        zeilen->Spalten = p.fieldInfos();
        m_gespeicherteZeilen = std::move(zeilen);
    });
}

void PositionDocumentModule::GespeichertePositionen(const std::function<void(const GespeichertePosition &)> &Je,
                                                    const QHash<std::int32_t, std::int32_t> *Nur) const
{
    GespeichertePosition g;
    const auto gesucht = [Nur](std::int32_t id) { return !Nur || Nur->contains(id); };
    if (!m_gespeicherteZeilen) {
        if (const documents::PositionDocument *d = GespeicherteVersion())
            for (int i = 0; i < d->AnzahlPositionen(); ++i)
                if (const documents::TStandardVorgangsPosition *p = d->svpHolePosition(i); p && gesucht(p->PositionsID())) {
                    g.ID = p->PositionsID();
                    g.Produkt = p->ProduktID();
                    g.Typ = int(p->PositionsTyp());
                    g.Menge = p->Menge();
                    g.Kurz = p->ProduktKurzBeschreibung().Sprache;
                    Je(g);
                }
        return;
    }
    // Read as the copy's positions read them.
    GespeicherteZeilenLesen zeilen(m_gespeicherteZeilen->Spalten, m_gespeicherteZeilen->Werte);
    const db::Field &id = zeilen.field(QStringLiteral("ID")), &produkt = zeilen.field(QStringLiteral("PRODUCTID")),
                    &typ = zeilen.field(QStringLiteral("POSTYPE")), &menge = zeilen.field(QStringLiteral("AMOUNT"));
    std::array<const db::Field *, 10> kurz;
    for (int n = 1; n <= 10; ++n)
        kurz[std::size_t(n - 1)] = &zeilen.field(detail::Slot("PRODUCT_BRIEF_DESCRIPTION_L", n));
    for (zeilen.first(); !zeilen.eof(); zeilen.next()) {
        g.ID = id.asInteger();
        if (!gesucht(g.ID))
            continue;
        g.Produkt = produkt.asInteger();
        g.Typ = int(IntZuPositionsTyp(typ.asInteger()));
        g.Menge = menge.asDouble();
        for (std::size_t n = 0; n < kurz.size(); ++n)
            g.Kurz[n] = kurz[n]->asString();
        Je(g);
    }
}

documents::PositionDocument *PositionDocumentModule::GespeicherteVersion() const
{
    if (m_gespeicherteZeilen && m_gespeicherteVersion) {
        const std::unique_ptr<GespeicherteZeilen> z = std::move(m_gespeicherteZeilen);
        GespeicherteZeilenLesen zeilen(z->Spalten, z->Werte);
        m_gespeicherteVersion->HolePositionsDaten(z->KopfID, zeilen);
    }
    return m_gespeicherteVersion.get();
}

void PositionDocumentModule::PositionenOeffnen(std::int32_t KopfID)
{
    m_positionen->close();
    // A kind that shows only some of its rows (delivery notes: no stock-free rows) filters here.
    if (const QString filter = positionsFilter(); !filter.isEmpty()) {
        m_positionen->setSqlKeepingParams(QStringLiteral("select * from %1 where (%2 = :%2) and (%3) order by POSID;")
                                              .arg(m_traits->VorgangsPositionsTabelle, m_traits->VorgangsIDFeldname, filter));
        m_nummerierung->close();
        m_nummerierung->setSqlKeepingParams(QStringLiteral("select %1 from %2 where (%3 = :%3) and (%4) order by POSID;")
                                                .arg(m_traits->NummerierungsSpalten, m_traits->VorgangsPositionsTabelle,
                                                     m_traits->VorgangsIDFeldname, filter));
    }
    m_positionen->param(m_traits->VorgangsIDFeldname).setInteger(KopfID);
    m_positionen->open();
}

namespace {

// One above the highest whole number among the numbers of normal and alternative rows.
QString naechsteNummer(const std::function<bool(QString &)> &naechste)
{
    // The highest whole number by value: as text "9" is above "10".
    qint64 hoechste = 0;
    for (QString nummer; naechste(nummer);) {
        bool ok = false;
        const qint64 n = nummer.trimmed().toLongLong(&ok);
        if (ok && n > hoechste)
            hoechste = n;
    }
    return QString::number(hoechste + 1);
}

} // namespace

QString PositionDocumentModule::NaechsteNummerDerZeilen()
{
    // The rows in memory, not a second read of every stored number.
    QString nummer;
    db::DataSet &p = *m_positionen;
    const int typ = p.fieldIndex(QStringLiteral("POSTYPE")), posNo = p.fieldIndex(QStringLiteral("POSNO"));
    detail::UeberAlleZeilen(p, [&] {
        p.first();
        nummer = naechsteNummer([&](QString &n) {
            for (; !p.eof(); p.next()) {
                const db::Field &t = p.fieldByIndex(typ);
                if (t.isNull() || t.asInteger() < 0 || t.asInteger() >= 2)
                    continue;
                n = p.fieldByIndex(posNo).asString();
                p.next();
                return true;
            }
            return false;
        });
    });
    return nummer;
}

void PositionDocumentModule::SchluesselMitDerSperrZeile(db::FbTransaction &t)
{
    if (m_traits->PositionsGenerator.isEmpty())
        return;
    db::FbQuery g(t.connection(), &t);
    g.sql() << QStringLiteral("select gen_id(%1, 1) from RDB$DATABASE").arg(m_traits->PositionsGenerator);
    g.open();
    m_vorgezogenerSchluessel = g.fieldByIndex(0).asInt64();
}

void PositionDocumentModule::LeereZeileAnhaengen(bool ZeilenWieGespeichert)
{
    if (!m_positionen->isEmpty() && IstAktuellerDatensatzLeer())
        return;
    const QString nummer = ZeilenWieGespeichert ? NaechsteNummerDerZeilen() : ErmittleNaechstePOSNO();
    // The new row's handler takes the number found here instead of reading the numbers again.
    m_vorgegebeneNummer = nummer;
    struct Ende
    {
        QString &n;
        ~Ende() { n.clear(); }
    } ende{m_vorgegebeneNummer};
    if (m_vorgezogenerSchluessel > 0)
        m_positionen->setNextGeneratorValue(QStringLiteral("ID"), m_vorgezogenerSchluessel);
    m_positionen->append();
    m_positionen->field(QStringLiteral("AMOUNT")).setDouble(1.0);
    if (const double rabatt = m_kopf->field(QStringLiteral("TOTALDISCOUNT_PERCENTAGE")).asDouble(); rabatt > 0)
        m_positionen->field(QStringLiteral("DISCOUNT_PERCENTAGE")).setDouble(rabatt);
    m_positionen->field(QStringLiteral("POSNO")).setString(nummer);
    // Stored only once something is typed into it: a document opened and saved unchanged
    // writes no row for it, and the save has none to delete.
    m_positionen->postUnstored();
}

std::int8_t PositionDocumentModule::pub_VorgangsnummerInPositionenAktualisieren()
{
    if (SchreibschutzAktiv || !m_positionen->isOpen())
        return 0;
    const QString feld = m_traits->VorgangsNummerFeldname;
    const QString nummer = m_kopf->field(feld).asString();
    db::DataSet &p = *m_positionen;
    if (p.isEditing())
        detail::Posten(p);
    detail::UeberAlleZeilen(p, [&] {
        for (p.first(); !p.eof(); p.next()) {
            if (p.field(feld).asString() == nummer)
                continue;
            p.edit();
            p.field(feld).setString(nummer);
            detail::Posten(p);
        }
    });
    return 0;
}

QString PositionDocumentModule::ErmittleNaechstePOSNO() const
{
    db::FbQuery q(m_kopf->connection(), ZuVerwendendeTransaktion);
    q.sql() << QStringLiteral("select POSNO from %1 where (POSTYPE >= 0) and (POSTYPE < 2) and (%2 = :ID)")
                   .arg(m_traits->VorgangsPositionsTabelle, m_traits->VorgangsIDFeldname);
    if (const QString filter = positionsFilter(); !filter.isEmpty())
        q.sql() << QStringLiteral("and (%1)").arg(filter);
    q.param(QStringLiteral("ID")).setInteger(m_kopf->isOpen() ? m_kopf->field(QStringLiteral("ID")).asInteger() : DatensatzID);
    q.open();
    return naechsteNummer([&q](QString &n) {
        if (q.eof())
            return false;
        n = q.fieldByIndex(0).asString();
        q.next();
        return true;
    });
}

bool PositionDocumentModule::IstEineSpracheGefuellt() const
{
    for (int n = 1; n <= 10; ++n) {
        db::Field *f = m_positionen->findField(QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(n, 2, 10, QLatin1Char('0')));
        if (!f || f->isNull())
            continue;
        if (richtext::hasVisibleText(f->value().toByteArray()))
            return true;
    }
    return false;
}

bool PositionDocumentModule::IstAktuellerDatensatzLeer() const
{
    return IstLeer(quint8(m_positionen->field(QStringLiteral("POSTYPE")).asInteger()));
}

bool PositionDocumentModule::IstLeer(quint8 typ) const
{
    const db::DataSet &p = *m_positionen;
    auto *d = const_cast<db::DataSet *>(&p);
    if (!m_traits->AngebotenePositionsTypen.contains(typ)) {
        if (!m_traits->UnbekannterPositionsTypWird)
            return true;
        typ = *m_traits->UnbekannterPositionsTypWird;
    }
    const int produkt = d->field(QStringLiteral("PRODUCTID")).asInteger();
    switch (typ) {
    case ptNormal:
        return !(d->field(QStringLiteral("AMOUNT")).asDouble() != 0 && produkt > 0);
    case ptAlternativ:
        return produkt < 1 || !IstEineSpracheGefuellt();
    default:
        return !IstEineSpracheGefuellt();
    }
}

void PositionDocumentModule::FrameErzeugen(QWidget *EingebettetIn, int EindeutigeNummer)
{
    QWidget *frame = nullptr;
    if (EingebettetIn) {
        if (KeptEditingFrame k = aufbewahrtenEditingFrameNehmen(m_traits->VorgangsArt); k.frame) {
            // The texts page stays registered with the controller it was built with.
            m_hinweise = std::move(k.hinweise);
            if (m_hinweise)
                m_hinweise->HinweistextZuruecksetzen();
            frame = k.frame;
            m_frame = frame;
            frame->setParent(EingebettetIn);
            if (EingebettetIn->layout())
                EingebettetIn->layout()->addWidget(frame);
            Frame()->neuBinden(*this);
            frame->show();
        }
    }
    if (!frame)
        frame = createFrame(EingebettetIn);
    if (!frame)
        return;
    m_frame = frame;
    frame->setObjectName(QString(m_traits->FrameNamensFormat).replace(QLatin1String("%d"), QString::number(EindeutigeNummer)));
}

} // namespace ferolt::processing
