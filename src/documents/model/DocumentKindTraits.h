#pragma once

// The data that tells the document kinds apart: one traits record per kind 0 (quote) to 8
// (price request), looked up by kind code. Every table, column, generator and name that differs
// only by kind lives here; an empty text means the kind has no such object.

#include "uUN_VorgangsTypen.h"

#include <QList>
#include <QString>
#include <optional>

namespace ferolt::configuration {
struct TStandardKontakt;
class TStandardKontakte;
}

namespace ferolt::documents {

struct DocumentKindTraits
{
    TVorgangsArt VorgangsArt = KeineVorgangsArt;

    // Identity
    QString Bezeichnung;          // singular, "Angebot"
    QString BezeichnungMehrzahl;  // plural, "Angebote"
    QString Kuerzel;              // "AN"
    TDatenArt DatenArt = daKeineAngabe;
    TUebersichtsArt UebersichtsArt = uaKeineAngabe;
    TIndexAnsichtsBereich AnsichtsBereich = iabUnbekannt;
    TDokumentArt DokumentArt = dkaAlle;
    bool Einkauf = false; // purchase side (supplier documents); letters are on neither side

    // Tables and columns
    QString VorgangsKopfTabelle;
    QString VorgangsPositionsTabelle;
    QString VorgangsProzessInfoTabelle;
    QString VorgangsIDFeldname;       // document ID column in child rows
    QString VorgangsNummerFeldname;
    QString VorgangsDatumFeldname;
    QString VorgangsStatusFeldname;
    QString VorgangsKategorieFeldname;
    QString VorgangsDokumentTabelle;  // document store
    QString VerknuepfteVorgangsNummerFeldname; // related-number column of the print data
    QString KonditionsTextFeldPraefix;          // + "01".."10" in the condition tables

    // Generators and the unique key of the number
    QString KopfGenerator;
    QString PositionsGenerator;
    QString DokumentGenerator;
    QString EindeutigerNummernSchluessel;

    // Numbering: the kind's number range and its numbers table
    std::optional<TNummernKreisArt> NummernKreisArt;
    QString NummernTabelle;
    QString NummernIDFeldname;
    QString NummernGenerator;

    // Rights: the area of the kind's rights, "x" + area + "_" + action.
    QString RechteBereich;
    QString Recht(const char *Aktion) const;

    // "ID=" + generator, the generator link of a writable query.
    QString KopfGeneratorVerknuepfung() const;
    QString PositionsGeneratorVerknuepfung() const;
    bool HatPositionen() const { return !VorgangsPositionsTabelle.isEmpty(); }
    bool HatNummer() const { return !VorgangsNummerFeldname.isEmpty(); }

    // ---------------------------------------------------------------------------------------
    // The editor of the kind: what its editing data module and frame take from here.
    enum class PositionsNummerierung : quint8 {
        Alternativen,          // free text unnumbered, alternatives "n.1", "n.2" under their main row
        BenutzerNummernZuerst, // user-typed numbers stay, the others follow on
    };
    struct EditorTexte
    {
        // "Fehler beim Speichern der Angebotsdaten aufgetreten. [%s]"; also when no free number is left
        QString KopfSpeichernFehler;
        // "Angebotskopf speichern": the caption of that message when the editor posts the head
        // between two steps (condition take-over, text block)
        QString KopfSpeichernTitel;
        QString PositionenSpeichernFehler; // "... Angebotspositionen ..."; empty without positions
        QString TabTitel;                  // "AN (%s)"
    };
    QString SperrTabelle; // the record-lock table (SYS_USER_LOCKINGS rows)
    // The kind's default contact in the company settings; null for none (dunning letters).
    configuration::TStandardKontakt configuration::TStandardKontakte::*StandardKontakt = nullptr;
    QList<quint8> AngebotenePositionsTypen; // TPositionsTyp values offered in the grid
    // What a stored type outside the offered ones becomes; empty: such a row counts as empty.
    std::optional<quint8> UnbekannterPositionsTypWird;
    PositionsNummerierung Nummerierung = PositionsNummerierung::BenutzerNummernZuerst;
    QString NummerierungsSpalten;      // the numbering cursor's columns
    QString AnmerkungsTabellenPraefix; // + head ID: the remarks memory table
    QString FrameNamensFormat;         // "%d" the frame number
    QString SicherungspunktNeu;        // the entries' savepoints on a caller's transaction
    QString SicherungspunktBearbeiten;
    bool KopfBeiSummenPosten = false;  // the head is posted on every totals refresh
    bool PreisEingabeOhneRabatt = false; // an own-currency price typed into a row clears its discount
    bool NeueZeileImGrid = false;        // the positions grid shows a new-item row above its rows
    EditorTexte Texte;
    // ---------------------------------------------------------------------------------------
    // The product pick of the positions (drop-down and batch): its data kind and the product
    // type left out (0 none; delivery notes leave out services).
    TDatenArt ProduktAuswahlDatenArt = daAngebote;
    quint8 ProduktTypAusschluss = 0;
    // The foreign key of the positions on the products (a held product is told by it).
    QString ProduktSperrConstraint;
    // The kinds whose positions a drop from another grid takes; empty: every kind with positions
    // (credit notes take only credit-note rows).
    QList<TVorgangsArt> dropSourceKinds;
};

// The traits of a kind 0 to 8; null for every other code (-1 none, 10 stocktaking).
const DocumentKindTraits *VorgangsArtTraits(TVorgangsArt VorgangsArt);
// The traits of every kind in code order.
const QList<const DocumentKindTraits *> &AlleVorgangsArtTraits();

} // namespace ferolt::documents
