#include "DocumentEditingModule.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_FortschrittsAnzeige01.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_BenutzerDatensatzSperrung.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <array>

namespace ferolt::processing {

namespace {
std::array<DocumentEditingModuleFactory, 9> &factories()
{
    static std::array<DocumentEditingModuleFactory, 9> f;
    return f;
}
} // namespace

void setDocumentEditingModuleFactory(TVorgangsArt VorgangsArt, DocumentEditingModuleFactory Factory)
{
    if (VorgangsArt >= 0 && VorgangsArt <= 8)
        factories()[size_t(VorgangsArt)] = std::move(Factory);
}

std::unique_ptr<DocumentEditingModule> createDocumentEditingModule(TVorgangsArt VorgangsArt)
{
    if (VorgangsArt < 0 || VorgangsArt > 8 || !factories()[size_t(VorgangsArt)])
        return nullptr;
    return factories()[size_t(VorgangsArt)]();
}

DocumentEditingModule::DocumentEditingModule(QObject *parent) : QObject(parent) {}

DocumentEditingModule::~DocumentEditingModule() = default;

db::FbTransaction *DocumentEditingModule::EigeneTransaktion() const
{
    if (!m_eigeneTransaktion) {
        TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
        if (!dm)
            return nullptr;
        db::TransactionOptions o;
        o.isolation = db::Isolation::Snapshot;
        o.wait = false;
        auto *self = const_cast<DocumentEditingModule *>(this);
        self->m_eigeneTransaktion = std::make_unique<db::FbTransaction>(&dm->IB_ConnectionMain, o);
    }
    return m_eigeneTransaktion.get();
}

void DocumentEditingModule::DatenmengeRegistrieren(db::FbQuery *Datenmenge, bool Wechselbar)
{
    Datenmenge->setTransaction(EigeneTransaktion());
    m_datenmengen.emplace_back(Datenmenge, Wechselbar);
}

void DocumentEditingModule::TransaktionBinden(db::FbTransaction *Transaktion)
{
    db::FbTransaction *eigene = EigeneTransaktion();
    ZuVerwendendeTransaktion = Transaktion ? Transaktion : eigene;
    for (auto &[menge, wechselbar] : m_datenmengen)
        menge->setTransaction(wechselbar ? ZuVerwendendeTransaktion : eigene);
}

void DocumentEditingModule::SchreibschutzAktivieren()
{
    if (db::FbTransaction *eigene = EigeneTransaktion(); eigene && !eigene->isActive()) {
        db::TransactionOptions o = eigene->options();
        o.readOnly = true;
        eigene->setOptions(o);
    }
    for (auto &[menge, wechselbar] : m_datenmengen)
        menge->setReadOnly(true);
    SchreibschutzAktiv = true;
    VorgangsStatus = documents::vsSchreibgeschuetzt;
}

std::int8_t DocumentEditingModule::SperrEntscheidung(const BearbeitenOptionen &Optionen, const QString &SperrTabelle,
                                                     const std::function<QString()> &FrageText)
{
    // A read-only caller looks without taking a lock.
    if (Optionen.Transaktion && Optionen.Transaktion->options().readOnly)
        return 1;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm)
        return 0;
    if (dm->DatenSatzInBearbeitung(ZuVerwendendeTransaktion, SperrTabelle, Optionen.BearbeitungsID, false, false) <= 0)
        return 0;

    int auswahl = Optionen.AuswahlBeiSchreibschutz ? *Optionen.AuswahlBeiSchreibschutz : -1;
    if (auswahl != 100 && auswahl != 101) {
        const QString text = (FrageText() + QStringLiteral("\r\n\r\n")
                              + dm->BenutzerDatensatzSperrung().BenutzerInformationenZuSperreHolen(Optionen.BearbeitungsID,
                                                                                                   SperrTabelle))
                                 .trimmed();
        bool fuerAlle = false;
        FortschrittsAnzeigeFormStyleSetzen(TFormStyle::fsNormal);
        struct StilZurueck
        {
            ~StilZurueck() { FortschrittsAnzeigeFormStyleSetzen(TFormStyle::fsStayOnTop); }
        } zurueck;
        auswahl = MeldungDatensatzGesperrtFuerAlle(text, true, Optionen.AnzahlDerGesamtenVorgaenge > 1, fuerAlle);
        // A question closed without an answer opens nothing.
        if (auswahl != 100)
            auswahl = 101;
        if (fuerAlle && Optionen.AuswahlBeiSchreibschutz)
            *Optionen.AuswahlBeiSchreibschutz = auswahl;
    }
    return auswahl == 100 ? 1 : -2;
}

void DocumentEditingModule::AenderungMelden()
{
    if (!SchreibschutzAktiv && m_eigeneAenderungen == 0)
        DatenWurdenGeaendert = true;
}

QString DokumentTabTitel(const QString &Format, const QString &Name)
{
    QString t = Format;
    return t.replace(QLatin1String("%s"), contacts::TextKuerzen(Name));
}

} // namespace ferolt::processing
