/*
 * Holds one open purchase order for editing and keeps the delivery columns of its rows and the
 * delivery state of its head in step. The state is summed from the stored rows and then
 * remembered; posts, deletions, reopened datasets and receipts written elsewhere mark it unknown,
 * and LieferstatusNachfuehren sums again only then. LieferstatusEintragen writes the result into
 * the head and signals the receipts page. A change of a row with goods receipts must first pass
 * confirmPositionChange, which takes those receipts back. All queries run in the document's own
 * transaction.
 */
#include "uFR_BestellungNeuBearbeitenFrameDM.h"

#include "uFR_BestellungNeuBearbeitenFrame01.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "documents/editors/DocumentRichTextHints.h"
#include "documents/editors/PositionsBereich.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/processing/PurchaseHeadDefaults.h"
#include "documents/processing/uUN_Warenbuchungen.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"
#include "platform/ui/DialogSeam.h"

#include <QDate>
#include <algorithm>

using namespace ferolt::processing;
using ferolt::documents::vsGesperrt;
using ferolt::documents::vsGutgeschrieben;
using ferolt::documents::vsNormal;
using ferolt::documents::vsSchreibgeschuetzt;
using ferolt::documents::vsStorniert;

namespace {

const QString WarenbuchungenVorhanden = QStringLiteral("Es existieren bereits Warenbuchungen zu dieser Position.");
const QString TypFrage = QStringLiteral("Durch die Änderung der Positionsart werden diese gelöscht.\r\n"
                                        "Möchten Sie die Positionsart trotzdem ändern?");
const QString ProduktFrage = QStringLiteral("Durch die Auswahl eines anderen Produkts werden diese gelöscht.\r\n"
                                            "Möchten Sie das gerade ausgewählte Produkt trotzdem beibehalten?");

} // namespace

TFR_BestellungNeuBearbeitenFrameDM::TFR_BestellungNeuBearbeitenFrameDM(QObject *parent)
    : PositionDocumentModule(7, parent),
      m_vorgaben(std::make_unique<EinkaufsKopfVorgaben>(Traits(), QStringLiteral("DEFAULT_FOR_PURCHASE_ORDERS")))
{
    setRichViewController(std::make_unique<ferolt::editors::DocumentRichTextHints>());
    // Rows or head read anew may hold what the last state did not see.
    const auto vergessen = [this] { m_lieferstatusBekannt = false; };
    connect(PositionsDaten(), &db::DataSet::afterOpen, this, vergessen);
    connect(KopfDaten(), &db::DataSet::afterOpen, this, vergessen);
}

// Defaulted here and not in the header, where EinkaufsKopfVorgaben is only declared: the
// unique_ptr needs the complete type to delete it.
TFR_BestellungNeuBearbeitenFrameDM::~TFR_BestellungNeuBearbeitenFrameDM() = default;

// Puts the head into edit if it is not there yet and leaves it so; nothing is posted here.
void TFR_BestellungNeuBearbeitenFrameDM::pub_EinstellungDerZahlungsArtUebernehmen(std::int32_t ZahlungsArtID)
{
    db::DataSet &k = *KopfDaten();
    if (!k.isEditing())
        k.edit();
    m_vorgaben->ZahlungsArtUebernehmen(ZuVerwendendeTransaktion, k, ZahlungsArtID);
}

void TFR_BestellungNeuBearbeitenFrameDM::pub_EinstellungDerLieferkonditionUebernehmen(std::int32_t LieferkonditionID)
{
    db::DataSet &k = *KopfDaten();
    if (!k.isEditing())
        k.edit();
    m_vorgaben->LieferkonditionUebernehmen(ZuVerwendendeTransaktion, k, LieferkonditionID);
}

std::int8_t TFR_BestellungNeuBearbeitenFrameDM::Bearbeiten(const BearbeitenOptionen &Optionen)
{
    const std::int8_t r = PositionDocumentModule::Bearbeiten(Optionen);
    // Only after a successful opening, since deriveStatus reads the head row the base class has
    // just loaded. After any other result VorgangsStatus is not touched here.
    if (r == 0)
        VorgangsStatus = deriveStatus();
    return r;
}

void TFR_BestellungNeuBearbeitenFrameDM::newHeadDefaults(db::DataSet &k)
{
    k.field(QStringLiteral("PURCHASE_ORDER_STATE")).setInteger(0);
    k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE")).setInteger(tlsOffen);
    k.field(QStringLiteral("CANCELLED")).setInteger(0);
    k.field(QStringLiteral("LOCKED")).setInteger(0);
    db::FbQuery kategorie(ZuVerwendendeTransaktion->connection(), ZuVerwendendeTransaktion);
    kategorie.sql() << QStringLiteral("select first 1 ID from SUP_PURCHASE_ORDER_CATEGORIES where (DEFAULT_CATEGORY = -1) order by ID");
    kategorie.open();
    // Without a default category the order gets 0, and a negative ID is raised to 0 as well. Of
    // several defaults the query has already picked the lowest ID.
    k.field(QStringLiteral("PURCHASE_ORDER_CATEGORY")).setInteger(kategorie.eof() ? 0 : std::max(0, kategorie.fieldByIndex(0).asInteger()));
    // A head made anew (a number retry) takes the conditions' texts anew.
    m_vorgaben = std::make_unique<EinkaufsKopfVorgaben>(Traits(), QStringLiteral("DEFAULT_FOR_PURCHASE_ORDERS"));
    ZuVerwendendeSprache = m_vorgaben->Vorbelegen(ZuVerwendendeTransaktion, k);
}

// The remark comes from the same m_vorgaben that newHeadDefaults made and filled last, so it has
// to run after the head's defaults.
void TFR_BestellungNeuBearbeitenFrameDM::afterCreated(const ferolt::processing::NeuOptionen &) { m_vorgaben->AnmerkungEintragen(Anmerkungen()); }

ferolt::documents::TVorgangsStatus TFR_BestellungNeuBearbeitenFrameDM::deriveStatus() const
{
    const db::DataSet *k = KopfDaten();
    // The method is const, but the fields are reached through a non-const dataset; nothing is
    // written through this pointer.
    auto *d = const_cast<db::DataSet *>(k);
    if (d && d->isOpen() && !d->isEmpty()) {
        // Cancelled before credited before locked: a cancelled order stays cancelled when output.
        if (d->field(QStringLiteral("CANCELLED")).asInteger() == -1)
            return vsStorniert;
        // With CANCELLED 0, PURCHASE_ORDER_STATE 2 and LOCKED -1 the order counts as credited, not
        // as locked.
        if (d->field(QStringLiteral("PURCHASE_ORDER_STATE")).asInteger() == 2)
            return vsGutgeschrieben;
        if (d->field(QStringLiteral("LOCKED")).asInteger() == -1)
            return vsGesperrt;
    }
    // Write protection shows only when the head gives no state of its own: a cancelled order
    // opened read-only is still vsStorniert. A closed or empty head also ends here.
    return SchreibschutzAktiv ? vsSchreibgeschuetzt : vsNormal;
}

std::int8_t TFR_BestellungNeuBearbeitenFrameDM::kindSaveChecks()
{
    // The head is stored with the state its stored rows give: the save works it out after the
    // empty rows are deleted (afterPositionAmountsChanged).
    db::DataSet &p = *PositionsDaten();
    // A row still in edit is posted first, so that its values pass beforePositionPost and are
    // among the stored rows when the checks run.
    if (p.isOpen() && p.isEditing())
        p.post();
    return PositionenUndNamePruefen(-4);
}

void TFR_BestellungNeuBearbeitenFrameDM::extraPositionDefaults(db::DataSet &p)
{
    p.field(QStringLiteral("DELIVERY_AMOUNT")).setDouble(0);
    p.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).setDouble(0);
    p.field(QStringLiteral("DELIVERY_COMPLETE")).setInteger(0);
    p.field(QStringLiteral("CANCELLED")).setInteger(0);
}

// Decides before each post whether the remembered delivery state still holds. It must happen here,
// while the old field values can still be compared with the new ones.
void TFR_BestellungNeuBearbeitenFrameDM::beforePositionPost(db::DataSet &p)
{
    if (p.field(QStringLiteral("CANCELLED")).isNull())
        p.field(QStringLiteral("CANCELLED")).setInteger(0);
    // The state is already due to be summed again, so a comparison could add nothing.
    if (!m_lieferstatusBekannt)
        return;
    // A new row always adds to the sums and has no earlier values to compare with.
    if (p.state() == db::DataSetState::Insert) {
        m_lieferstatusBekannt = false;
        return;
    }
    // What the state's sums read of a row (ErmittleBestellungsLieferstatus).
    const auto geaendert = [&p](const QString &feld) {
        const db::Field &f = p.field(feld);
        return f.value() != f.oldValue();
    };
    // A post that changes only DELIVERY_DATE, for example, keeps the remembered state. A column
    // that ErmittleBestellungsLieferstatus newly reads must be added here, or the head would keep
    // an outdated state.
    bool anders = geaendert(QStringLiteral("POSTYPE")) || geaendert(QStringLiteral("AMOUNT")) || geaendert(QStringLiteral("OPEN_AMOUNT"))
                  || geaendert(QStringLiteral("PURCHASE_ORDERID"));
    // The names run from PRODUCT_DESCRIPTION_L01 to PRODUCT_DESCRIPTION_L10; the loop stops at the
    // first difference.
    for (int n = 1; n <= 10 && !anders; ++n)
        anders = geaendert(QStringLiteral("PRODUCT_DESCRIPTION_L%1").arg(n, 2, 10, QLatin1Char('0')));
    if (anders)
        m_lieferstatusBekannt = false;
}

// Derives the open amount and completeness from the ordered and delivered amounts. With AMOUNT 10
// and DELIVERY_AMOUNT 4, 6 stay open and the row is incomplete; with AMOUNT lowered to 3, the
// difference of -1 becomes 0 and the row is complete.
void TFR_BestellungNeuBearbeitenFrameDM::onAmountChanged(db::DataSet &p)
{
    const double offen = std::max(0.0, p.field(QStringLiteral("AMOUNT")).asDouble() - p.field(QStringLiteral("DELIVERY_AMOUNT")).asDouble());
    p.field(QStringLiteral("OPEN_AMOUNT")).setDouble(offen);
    db::Field &datum = p.field(QStringLiteral("DELIVERY_DATE"));
    if (offen == 0) {
        p.field(QStringLiteral("DELIVERY_COMPLETE")).setInteger(-1);
        // A date already present is kept, so a later change of the amount does not move the day of
        // delivery.
        if (datum.isNull())
            datum.setDateTime(QDateTime::currentDateTime());
    } else {
        p.field(QStringLiteral("DELIVERY_COMPLETE")).setInteger(0);
        datum.clear();
    }
}

// Counts within the document's transaction, so receipts booked there but not yet committed are
// included. An ID below 1 gives 0 without a query.
int TFR_BestellungNeuBearbeitenFrameDM::WarenbuchungenZurPosition(std::int32_t PosID) const
{
    if (PosID < 1)
        return 0;
    db::FbQuery q(ZuVerwendendeTransaktion->connection(), ZuVerwendendeTransaktion);
    q.sql() << QStringLiteral("select count(ID) from MOV_STOCK_RECORDS where (PURCHASEORDERPOSID = :ID)");
    q.param(QStringLiteral("ID")).setInteger(PosID);
    q.open();
    return q.fieldByIndex(0).asInteger();
}

int TFR_BestellungNeuBearbeitenFrameDM::pub_GewuenschtenLieferTerminDerPositionenAktualisieren(const QDate &ReferenzDatum,
                                                                                              bool NeuErmitteln)
{
    if (!KopfDaten() || !PositionsDaten())
        return 0;
    return GewuenschtenLieferTerminDerPositionenAktualisieren(ZuVerwendendeTransaktion, *KopfDaten(), *PositionsDaten(), ReferenzDatum,
                                                              NeuErmitteln);
}

// True lets the change of type or product go ahead. Without receipts there is no question; after a
// yes the receipts are taken back, and the row is left in edit so that the change can continue on
// it.
bool TFR_BestellungNeuBearbeitenFrameDM::confirmPositionChange(bool Produkt)
{
    db::DataSet &p = *PositionsDaten();
    const std::int32_t posId = p.field(QStringLiteral("ID")).asInteger();
    if (WarenbuchungenZurPosition(posId) == 0)
        return true;
    if (FrageJaNein(WarenbuchungenVorhanden + QLatin1Char(' ') + (Produkt ? ProduktFrage : TypFrage)) != ferolt::ui::ButtonYes)
        return false;
    // A receipt that cannot be taken back keeps the row as it was.
    return pub_GeliefertePositionZuruecksetzen(posId) == 0;
}

std::int8_t TFR_BestellungNeuBearbeitenFrameDM::pub_GeliefertePositionZuruecksetzen(std::int32_t PosID)
{
    db::DataSet &p = *PositionsDaten();
    if (PosID <= 0)
        return -1;
    // The cursor moves only if it stands on another row, and it then stays on the row found.
    if (p.field(QStringLiteral("ID")).asInteger() != PosID && !p.locate(QStringLiteral("ID"), PosID))
        return -1;
    // The IDs are collected first, and the inner block ends the query before the bookings it read
    // are taken back.
    TWarenbuchungen buchungen;
    {
        db::FbQuery q(ZuVerwendendeTransaktion->connection(), ZuVerwendendeTransaktion);
        q.sql() << QStringLiteral("select ID from MOV_STOCK_RECORDS where (PURCHASEORDERPOSID = :ID)");
        q.param(QStringLiteral("ID")).setInteger(PosID);
        for (q.open(); !q.eof(); q.next()) {
            TWarenbuchung b;
            b.ID = q.fieldByIndex(0).asInteger();
            b.BestellPosID = PosID;
            buchungen.append(b);
        }
    }
    // A position without receipts skips this step but still has its delivery columns reset below.
    // On a failure the method leaves before any column of the row is changed.
    if (!buchungen.isEmpty()
        && WareneingangZuruecksetzen(ZuVerwendendeTransaktion, KopfDaten()->field(QStringLiteral("ID")).asInteger(), 7, false,
                                     buchungen)
               != 0)
        return -1;
    if (!p.isEditing())
        p.edit();
    p.field(QStringLiteral("DELIVERY_AMOUNT")).setDouble(0);
    p.field(QStringLiteral("DELIVERY_INPUTAMOUNT")).setDouble(0);
    // Everything ordered is open again: a row of 10 with 10 delivered goes back to 0 delivered and
    // 10 open.
    p.field(QStringLiteral("OPEN_AMOUNT")).setValue(p.field(QStringLiteral("AMOUNT")).value());
    p.field(QStringLiteral("DELIVERY_COMPLETE")).setInteger(0);
    p.field(QStringLiteral("DELIVERY_DATE")).clear();
    // Stored, so the head's state counts the row as open; the row stays in edit.
    p.post();
    p.edit();
    // Sums again in any case, whatever beforePositionPost made of the post above.
    pub_LieferstatusImVorgangskopfAktualisieren(false);
    return 0;
}

// The parameter is not used: the state is worked out anew after a deletion and after any other
// change alike.
void TFR_BestellungNeuBearbeitenFrameDM::pub_LieferstatusImVorgangskopfAktualisieren(bool)
{
    m_lieferstatusBekannt = false;
    LieferstatusNachfuehren();
}

void TFR_BestellungNeuBearbeitenFrameDM::LieferstatusNachfuehren()
{
    db::DataSet &k = *KopfDaten();
    // Without a head row there is nothing to write the state into, and no signal is sent either.
    if (!k.isOpen() || k.isEmpty())
        return;
    const std::int32_t id = k.field(QStringLiteral("ID")).asInteger();
    // The sums over every stored row only when a row they read changed since: a save or a post
    // of other columns keeps the state the same rows gave last time.
    if (!m_lieferstatusBekannt || m_lieferstatusKopfID != id) {
        m_lieferstatus = ErmittleBestellungsLieferstatus(ZuVerwendendeTransaktion, id);
        m_lieferstatusKopfID = id;
        m_lieferstatusBekannt = true;
    }
    LieferstatusEintragen(m_lieferstatus);
}

// Writes only what differs, so a head that already fits is not put into edit and does not look
// changed. The head is not posted here.
void TFR_BestellungNeuBearbeitenFrameDM::LieferstatusEintragen(TLieferStatus status)
{
    db::DataSet &k = *KopfDaten();
    const auto bearbeiten = [&] {
        if (!k.isEditing())
            k.edit();
    };
    db::Field &stand = k.field(QStringLiteral("PURCHASE_ORDER_DELIVERYSTATE"));
    if (stand.asInteger() != status) {
        bearbeiten();
        stand.setInteger(status);
    }
    db::Field &datum = k.field(QStringLiteral("DELIVERY_DATE"));
    // Going from 20 to 30 sets the current time, a further call at 30 keeps it, and falling back
    // to 20 clears it.
    if (status == tlsVollstaendigGeliefert) {
        if (datum.isNull()) {
            bearbeiten();
            datum.setDateTime(QDateTime::currentDateTime());
        }
    } else if (!datum.isNull()) {
        bearbeiten();
        datum.clear();
    }
    // Sent even when the head stayed as it was, because the rows behind an equal state may have
    // changed and the receipts page reads them again on this signal.
    Q_EMIT LieferstatusAktualisiert();
}

void TFR_BestellungNeuBearbeitenFrameDM::afterPositionAmountsChanged(bool afterDelete)
{
    // A deleted row goes through no post, so beforePositionPost cannot notice that the sums
    // changed.
    if (afterDelete)
        m_lieferstatusBekannt = false;
    LieferstatusNachfuehren();
}

// These rows bypassed the dataset and with it the comparison in beforePositionPost, so the
// remembered state cannot be relied on.
void TFR_BestellungNeuBearbeitenFrameDM::afterPositionsWrittenElsewhere(bool afterDelete)
{
    pub_LieferstatusImVorgangskopfAktualisieren(afterDelete);
}

void TFR_BestellungNeuBearbeitenFrameDM::afterProductTakeOver(db::DataSet &)
{
    // The row is not posted yet: the stored rows are those of the last state.
    LieferstatusNachfuehren();
}

// Has to run before the first purchase order is opened through the registry. The 7 is the same
// kind the constructor passes to its base class, and every call of the factory makes a module of
// its own.
void BestellungsBearbeitungRegistrieren()
{
    ferolt::processing::setDocumentEditingModuleFactory(
        7, [] { return std::make_unique<TFR_BestellungNeuBearbeitenFrameDM>(); });
}

QWidget *TFR_BestellungNeuBearbeitenFrameDM::createFrame(QWidget *host)
{
    if (!host)
        return nullptr;
    auto *frame = new TFR_BestellungNeuBearbeitenFrame01(host, *this);
    // The positions area goes in before AktualisierenNachCreate, so that the update meets a
    // complete frame.
    ferolt::editors::PositionsBereichInFrameEinsetzen(*frame);
    frame->AktualisierenNachCreate();
    return frame;
}
