/*
 * Holds the data side of one open delivery note, document kind 2, on the shared position-document
 * module. A new note gets its defaults from the lookup lists and the customer. Services are kept
 * out both by the row filter and by the check on product entries, and the goods are booked in
 * beforeCommit. LieferscheinBearbeitungRegistrieren installs the factory through which the editors
 * get such a module, and createFrame gives it a visible frame when there is a host.
 */
#include "uFR_LieferscheinNeuBearbeitenFrameDM.h"
#include "uFR_LieferscheinNeuBearbeitenFrame01.h"

#include "documents/editors/PositionsBereich.h"

#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/editors/DocumentRichTextHints.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/db/DataSet.h"

#include <QDateTime>

using namespace ferolt;

TFR_LieferscheinNeuBearbeitenFrameDM::TFR_LieferscheinNeuBearbeitenFrameDM(QObject *parent) : PositionDocumentModule(2, parent)
{
    setRichViewController(std::make_unique<editors::DocumentRichTextHints>());
}

TFR_LieferscheinNeuBearbeitenFrameDM::NeuVorgaben TFR_LieferscheinNeuBearbeitenFrameDM::newDocumentDefaults(const TKunde &Kunde) const
{
    NeuVorgaben v;
    // Without loaded lookup lists the four list defaults keep the initial values of NeuVorgaben;
    // the customer's own conditions are filled in either way.
    if (lookups::LookupLists *l = lookups::LookupLists::current()) {
        v.Status = l->ksdLieferscheinStatuus.StandardLieferscheinStatus().lsID;
        v.Kategorie = l->ksdLieferscheinKategorien.StandardLieferscheinKategorie().lkID;
        v.Lieferkondition = l->ksdLieferkonditionen.StandardLieferKonditionFuerLieferscheine().slknID;
        v.Zahlungskondition = l->ksdZahlungskonditionen.StandardZahlungsKonditionFuerLieferscheine().szknID;
    }
    v.KundenZahlungskondition = Kunde.StandardZahlungsbedingungFuerLieferscheine;
    v.KundenLieferkondition = Kunde.StandardLieferbedingungFuerLieferscheine;
    return v;
}

void TFR_LieferscheinNeuBearbeitenFrameDM::newHeadDefaults(db::DataSet &k)
{
    PositionDocumentModule::newHeadDefaults(k); // ALWAYS_VALID
    k.field(QStringLiteral("DELIVERY_DATE")).setDateTime(QDateTime::currentDateTime());
    lookups::LookupLists *l = lookups::LookupLists::current();
    const std::int32_t status = l ? l->ksdLieferscheinStatuus.StandardLieferscheinStatus().lsID : -1;
    const std::int32_t kategorie = l ? l->ksdLieferscheinKategorien.StandardLieferscheinKategorie().lkID : -1;
    // A negative ID means that no default is at hand and is stored as 0: a default of 7 writes 7,
    // while -1 writes 0.
    k.field(QStringLiteral("DELIVERY_STATE")).setInteger(status >= 0 ? status : 0);
    k.field(QStringLiteral("DELIVERY_CATEGORY")).setInteger(kategorie >= 0 ? kategorie : 0);
}

// Services are not delivered: rows of them stored by a conversion stay, unseen and unnumbered.
QString TFR_LieferscheinNeuBearbeitenFrameDM::positionsFilter() const { return QStringLiteral("coalesce(PRODUCTTYPE, 0) <> 2"); }

// A service would vanish from view in a delivery note (the positions leave them out) while a
// move empties its source row: it is refused on every way in.
bool TFR_LieferscheinNeuBearbeitenFrameDM::acceptProductListEntry(const QVariant &ProduktTyp) const
{
    // The 2 is a product type here, not document kind 2. An empty QVariant converts to 0 and is
    // accepted, matching the coalesce in positionsFilter.
    return ProduktTyp.toInt() != 2;
}

void TFR_LieferscheinNeuBearbeitenFrameDM::productListEntriesRefused(int Anzahl)
{
    if (Anzahl > 0)
        MeldungHinweis(QStringLiteral("Ihre Auswahl enthielt eine oder mehrere Dienstleistungen.") + QStringLiteral("\n\r")
                       + QStringLiteral("Da Dienstleistungen nicht geliefert werden, werden die in Lieferscheinen nicht berücksichtigt."));
}

std::int8_t TFR_LieferscheinNeuBearbeitenFrameDM::beforeCommit()
{
    // Runs on the module's own transaction, so the bookings and the saved note are committed or
    // rolled back together.
    processing::WarenbuchungenZuLieferscheinSchreiben(ZuVerwendendeTransaktion, DatensatzID);
    return 0;
}

QWidget *TFR_LieferscheinNeuBearbeitenFrameDM::createFrame(QWidget *host)
{
    // Without a host the module works alone (lists, conversions, the tests of the module).
    if (!host)
        return nullptr;
    auto *frame = new TFR_LieferscheinNeuBearbeitenFrame01(host, *this);
    // The positions area goes in first, so that the refresh after creation already finds it in the
    // frame.
    ferolt::editors::PositionsBereichInFrameEinsetzen(*frame);
    frame->AktualisierenNachCreate();
    return frame;
}

void LieferscheinBearbeitungRegistrieren()
{
    processing::setDocumentEditingModuleFactory(2, [] { return std::make_unique<TFR_LieferscheinNeuBearbeitenFrameDM>(); });
}
