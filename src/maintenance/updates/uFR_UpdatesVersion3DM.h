#pragma once

// The version-3 steps: 3.0.0.1 (from 2.0.2.8), document chains replace the old position links;
// 3.0.0.2, the process information's procedures and triggers as the schema has them; 3.0.0.3,
// the process information's position tables without their indexes of one column; 3.0.0.4, the
// document lists' sort indexes; 3.0.0.5, the invoices' indexes of the start page's counts; 3.0.0.6,
// mends of data earlier steps left wrong; 3.0.0.7, the process information's procedures and
// triggers that do less work per changed position, and the turnover kept per month for the start page;
// 3.0.0.8, the process information's figures kept per document and state for the summaries; 3.0.0.9,
// the document heads' wider name columns, the process information's gross profit and the contact
// account's view as the schema has them; 3.0.1.0, the contact account's balances kept per contact;
// 3.0.1.1, the start of each number rule's last run without a gap, kept by the numbers tables' triggers;
// 3.0.1.2, the turnover kept per month and contact / product for the evaluations, and the process
// information's procedures writing a position's row by its key; the contact balances made anew in
// today's form and a placeholder legal form cleared; 3.0.1.3, the positions' second product number
// as wide as the product's; 3.0.1.4, the payments' voucher number as wide as a document number;
// 3.0.1.5, the payments' balances read as they stream and the open credit notes by their state's index;
// 3.0.1.6, the payments' sums kept per account, Switzerland's VAT rates and the contact balances with
// only an invoice's last dunning letter counting its interest; 3.0.1.7, the dunning letters' open
// amounts following their invoice's payments, each part of a position passed on going on with
// what it received, a big customer's account read by dates and the payments page in date order;
// 3.0.1.8, a credit note's share of the gross profit taken off on its own date; 3.0.1.9, a free
// customer's payment lines in his account, the firm's country as the default country and a
// position counting what one above it passed on along another branch, and the payments' kept
// sums counting the payments off the cent; 3.0.2.0, a free-text line counting as one whatever
// quantity it carries; 3.0.2.1, letterhead heights none unless typed and no bank account left of a
// deleted contact; 3.0.2.2, no bank account left that was deleted on a contact's bank page, and the
// demo's documents at their own prices and VAT rules; 3.0.2.3, the conversion's dates with two-digit
// day and month, the payment reminder's one invoice in the singular and the reverse charge as a reason;
// 3.0.2.4, list sorts ending with the key, appointments kept when their contact is deleted and the
// payments page walking its index by the period's bounds; 3.0.2.5, the shipped credit-note text
// block saying no more than its payment condition; 3.0.2.6, the shipped places, the order intake kept
// per month and contact and the product position views' row key; 3.0.2.7, the customer account's
// row key; 3.0.2.8, conversion states from the lines that have something to pass on.
// Its migration adds to a 2.0.2.8 database what db/schema has beyond it, partly by running the
// schema's own scripts by name, so the result has the catalogue of a new database.

#include "uUN_UpdateSchrittModul.h"

#include <functional>

class TFR_UpdatesVersion3DM : public TUpdateSchrittModulBasis
{
public:
    TFR_UpdatesVersion3DM();

protected:
    void VersionsListeAufbauen() override;
    // A database of no listed version has the whole list before it.
    int UnbekannteVersionSchritte() const override;
};

TFR_UpdatesVersion3DM *UpdatesVersion3Vorbereiten(db::FbTransaction *Transaktion);
TFR_UpdatesVersion3DM *FR_UpdatesVersion3DM();
void UpdatesVersion3Freigeben();

// The conversions of the old links into chains, each on the step transaction with 0 or its
// status. The step refuses while any is missing: its last script drops the old link columns,
// which must not go unread.
struct TVersion3Konvertierungen
{
    using Routine = std::function<std::uint8_t(db::FbTransaction &)>;
    Routine VerknuepfungenPruefen;
    Routine VerknuepfungenVervollstaendigen;
    Routine VerknuepfungenJeVorgangErgaenzen;
    Routine VorgangskettenErzeugen;
    Routine KurzbeschreibungenTextpositionenSetzen;
    bool vollstaendig() const;
};
TVersion3Konvertierungen &version3Konvertierungen();

// The body of 3.0.0.1; UpdateModuleRegistrieren registers it with the real conversions.
std::uint8_t UpdateAuf_3001(TUpdateSchrittKontext &k);
// The body of 3.0.0.2.
std::uint8_t UpdateAuf_3002(TUpdateSchrittKontext &k);
// The body of 3.0.0.3.
std::uint8_t UpdateAuf_3003(TUpdateSchrittKontext &k);
// The body of 3.0.0.4.
std::uint8_t UpdateAuf_3004(TUpdateSchrittKontext &k);
// The body of 3.0.0.5.
std::uint8_t UpdateAuf_3005(TUpdateSchrittKontext &k);
// The body of 3.0.0.6.
std::uint8_t UpdateAuf_3006(TUpdateSchrittKontext &k);
// The body of 3.0.0.7.
std::uint8_t UpdateAuf_3007(TUpdateSchrittKontext &k);
// The body of 3.0.0.8.
std::uint8_t UpdateAuf_3008(TUpdateSchrittKontext &k);
// The body of 3.0.0.9.
std::uint8_t UpdateAuf_3009(TUpdateSchrittKontext &k);
// The body of 3.0.1.0.
std::uint8_t UpdateAuf_3010(TUpdateSchrittKontext &k);
// The body of 3.0.1.1.
std::uint8_t UpdateAuf_3011(TUpdateSchrittKontext &k);
// The body of 3.0.1.2.
std::uint8_t UpdateAuf_3012(TUpdateSchrittKontext &k);
// The body of 3.0.1.3.
std::uint8_t UpdateAuf_3013(TUpdateSchrittKontext &k);
// The body of 3.0.1.4.
std::uint8_t UpdateAuf_3014(TUpdateSchrittKontext &k);
// The body of 3.0.1.5.
std::uint8_t UpdateAuf_3015(TUpdateSchrittKontext &k);
// The body of 3.0.1.6.
std::uint8_t UpdateAuf_3016(TUpdateSchrittKontext &k);
// The body of 3.0.1.7.
std::uint8_t UpdateAuf_3017(TUpdateSchrittKontext &k);
// The body of 3.0.1.8.
std::uint8_t UpdateAuf_3018(TUpdateSchrittKontext &k);
// The body of 3.0.1.9.
std::uint8_t UpdateAuf_3019(TUpdateSchrittKontext &k);
// The body of 3.0.2.0.
std::uint8_t UpdateAuf_3020(TUpdateSchrittKontext &k);
// The body of 3.0.2.1.
std::uint8_t UpdateAuf_3021(TUpdateSchrittKontext &k);
// The body of 3.0.2.2.
std::uint8_t UpdateAuf_3022(TUpdateSchrittKontext &k);
// The body of 3.0.2.3.
std::uint8_t UpdateAuf_3023(TUpdateSchrittKontext &k);
// The body of 3.0.2.4.
std::uint8_t UpdateAuf_3024(TUpdateSchrittKontext &k);
// The body of 3.0.2.5.
std::uint8_t UpdateAuf_3025(TUpdateSchrittKontext &k);
// The body of 3.0.2.6.
std::uint8_t UpdateAuf_3026(TUpdateSchrittKontext &k);
// The body of 3.0.2.7.
std::uint8_t UpdateAuf_3027(TUpdateSchrittKontext &k);
// The body of 3.0.2.8.
std::uint8_t UpdateAuf_3028(TUpdateSchrittKontext &k);
void Version3Registrieren();

// A script of the schema compiled into the program ("502_document_chains.sql"), statement by
// statement on the transaction, each definition committed as the schema is built; with a
// filter only the statements it accepts. A failing statement raises naming script and number.
void SchemaSkriptAusfuehren(db::FbTransaction &t, const QString &name,
                            const std::function<bool(const QString &)> &filter = {});
// Of such a script only its procedures, triggers and views (CREATE OR ALTER): a step brings their
// bodies as the schema has them to a database whose tables stand already.
void SchemaDefinitionenAusfuehren(db::FbTransaction &t, const QString &name);
// Drops the process information's indexes whose names are SIMILAR TO the pattern. An attachment
// holds the indexes that the plans of its commit trigger's procedures read: the trigger is set
// inactive and the step logs on again without it first. Not 0: the new log-on failed.
std::uint8_t ProzessIndizesEntfernen(TUpdateSchrittKontext &k, const QString &namensMuster);
