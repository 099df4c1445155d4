/*
 * Holds the data side of one price request, registered in the program as document kind 8. A new
 * head gets its flags, default state and default category here, while a helper object fills in the
 * purchase defaults and later enters its remark. That helper lives as long as the head it was made
 * for, so newHeadDefaults has to run before afterCreated uses it. createFrame joins the module to
 * its visible frame, and the registration function at the end makes module, selection and lookup
 * dialogs reachable by kind or table name.
 */
#include "uFR_PreisanfrageNeuBearbeitenFrameDM.h"

#include "uFO_PreisanfrageKategorienNeuBearbeiten01.h"
#include "uFO_PreisanfrageStatusNeuBearbeiten01.h"
#include "uFO_PreisanfrageAuswahlAnzeigen01.h"
#include "uFR_PreisanfrageNeuBearbeitenFrame01.h"

#include "documents/editors/DocumentRichTextHints.h"
#include "documents/editors/PositionsBereich.h"
#include "documents/editors/SupplierEditingFrameBase.h"
#include "documents/model/DocumentEditorEntries.h"
#include "documents/processing/PurchaseHeadDefaults.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <algorithm>

using namespace ferolt::processing;

namespace {

const QString DefaultSpalte = QStringLiteral("DEFAULT_FOR_PRICE_INQUIRIES");

// The ID of the lookup row marked default; 0 without one.
int standardZeile(db::FbTransaction *t, const QString &tabelle, const QString &spalte)
{
    // Table and column names go straight into the statement text, since SQL parameters cannot
    // stand for names; callers pass fixed literals only. With rows 4 and 9 both marked -1, the
    // order by ID yields 4.
    db::FbQuery q(t->connection(), t);
    q.sql() << QStringLiteral("select first 1 ID from %1 where (%2 = -1) order by ID").arg(tabelle, spalte);
    q.open();
    return q.eof() ? 0 : std::max(0, q.fieldByIndex(0).asInteger());
}

} // namespace

TFR_PreisanfrageNeuBearbeitenFrameDM::TFR_PreisanfrageNeuBearbeitenFrameDM(QObject *parent)
    : PositionDocumentModule(8, parent), m_vorgaben(std::make_unique<EinkaufsKopfVorgaben>(Traits(), DefaultSpalte))
{
    setRichViewController(std::make_unique<ferolt::editors::DocumentRichTextHints>());
}

// Defined here and not in the header, because the unique_ptr needs the complete type of
// EinkaufsKopfVorgaben to delete it and the header only declares that type.
TFR_PreisanfrageNeuBearbeitenFrameDM::~TFR_PreisanfrageNeuBearbeitenFrameDM() = default;

void TFR_PreisanfrageNeuBearbeitenFrameDM::pub_EinstellungDerZahlungsArtUebernehmen(std::int32_t ZahlungsArtID)
{
    db::DataSet &k = *KopfDaten();
    // The dataset must be in edit state before the helper writes fields; a head already being
    // edited is left so, which keeps its unsaved values.
    if (!k.isEditing())
        k.edit();
    m_vorgaben->ZahlungsArtUebernehmen(ZuVerwendendeTransaktion, k, ZahlungsArtID);
}

void TFR_PreisanfrageNeuBearbeitenFrameDM::pub_EinstellungDerLieferkonditionUebernehmen(std::int32_t LieferkonditionID)
{
    db::DataSet &k = *KopfDaten();
    if (!k.isEditing())
        k.edit();
    m_vorgaben->LieferkonditionUebernehmen(ZuVerwendendeTransaktion, k, LieferkonditionID);
}

void TFR_PreisanfrageNeuBearbeitenFrameDM::newHeadDefaults(db::DataSet &k)
{
    k.field(QStringLiteral("ALWAYS_VALID")).setInteger(0);
    k.field(QStringLiteral("LOCKED")).setInteger(0);
    // Without a default row the state becomes 0, and the category below is treated the same way.
    k.field(QStringLiteral("PRICEINQUIRY_STATE"))
        .setInteger(standardZeile(ZuVerwendendeTransaktion, QStringLiteral("SUP_PRICE_INQUIRY_STATES"), QStringLiteral("DEFAULT_STATE")));
    k.field(QStringLiteral("PRICEINQUIRY_CATEGORY"))
        .setInteger(standardZeile(ZuVerwendendeTransaktion, QStringLiteral("SUP_PRICE_INQUIRY_CATEGORIES"), QStringLiteral("DEFAULT_CATEGORY")));
    // A head made anew (a number retry) takes the conditions' texts anew.
    m_vorgaben = std::make_unique<EinkaufsKopfVorgaben>(Traits(), DefaultSpalte);
    // The language found while filling the head becomes the module's language, so it is set before
    // a frame reads it.
    ZuVerwendendeSprache = m_vorgaben->Vorbelegen(ZuVerwendendeTransaktion, k);
}

// Relies on the helper that newHeadDefaults has just made anew, so the remark belongs to the same
// head as the other defaults.
void TFR_PreisanfrageNeuBearbeitenFrameDM::afterCreated(const ferolt::processing::NeuOptionen &) { m_vorgaben->AnmerkungEintragen(Anmerkungen()); }

std::int8_t TFR_PreisanfrageNeuBearbeitenFrameDM::kindSaveChecks()
{
    // The code -4 is handed in for this kind; postFailureCode uses -5, which keeps a failed post
    // distinguishable from it.
    return PositionenUndNamePruefen(-4);
}

QWidget *TFR_PreisanfrageNeuBearbeitenFrameDM::createFrame(QWidget *host)
{
    if (!host)
        return nullptr;
    auto *frame = new TFR_PreisanfrageNeuBearbeitenFrame01(host, *this);
    // The positions area is put in before the first refresh, so that AktualisierenNachCreate
    // already works on the complete frame.
    ferolt::editors::PositionsBereichInFrameEinsetzen(*frame);
    frame->AktualisierenNachCreate();
    return frame;
}

void PreisanfrageBearbeitungRegistrieren()
{
    ferolt::processing::setDocumentEditingModuleFactory(
        8, [] { return std::make_unique<TFR_PreisanfrageNeuBearbeitenFrameDM>(); });
    ferolt::documents::documentEditorEntries().Auswahl[8] = ferolt::pricerequests::PreisanfrageAuswahlAnzeigen;
    ferolt::documenteditors::EinkaufsSpeicherRegelnRegistrieren(8, QStringLiteral("Preisanfrage"));
    using ferolt::documenteditors::registerDocumentLookupRowEntry;
    registerDocumentLookupRowEntry({QStringLiteral("SUP_PRICE_INQUIRY_STATES"), ferolt::pricerequests::PreisanfrageStatusNeu,
                                    ferolt::pricerequests::PreisanfrageStatusBearbeiten});
    // The registry's signature carries a flag that the category dialog has no parameter for, so
    // the lambda drops it; the state dialog above takes it directly.
    registerDocumentLookupRowEntry({QStringLiteral("SUP_PRICE_INQUIRY_CATEGORIES"),
                                    [](db::FbTransaction *t, bool) { return ferolt::pricerequests::PreisanfrageKategorienNeu(t); },
                                    ferolt::pricerequests::PreisanfrageKategorienBearbeiten});
}
