#pragma once

// The data of the document preview frame: the list "VorgangsListe" of the documents a host can
// preview, the one shown, the invoice-limit options of it, and the four events it relays to its
// host. Without a host lock event an output stores the template, letterhead and lock itself.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QObject>
#include <functional>
#include <memory>

class TVorgangsAuswahlTabelle;
namespace db {
class FbTransaction;
}

namespace ferolt::reporting {

// (Sender, kind, ID)
using TVorgangsWechselEvent = std::function<void(QObject *, TVorgangsArt, std::int32_t)>;
using TVorgangsBearbeitungEvent = std::function<void(QObject *, TVorgangsArt, std::int32_t)>;
// (Sender, kind, ID, template ID, letterhead ID)
using TVorlagenWechselEvent = std::function<void(QObject *, TVorgangsArt, std::int32_t, std::int32_t, std::int32_t)>;
// (Sender, kind, ID, letterhead ID, template ID, output done, pro forma)
using TVorgangSperrEvent = std::function<void(QObject *, TVorgangsArt, std::int32_t, std::int32_t, std::int32_t, bool, bool)>;

class TFR_VorgangsVorschauAnzeigenDM : public QObject
{
public:
    TFR_VorgangsVorschauAnzeigenDM();
    ~TFR_VorgangsVorschauAnzeigenDM() override;

    // The transaction the lock state is read in and the print frame works in: the host's, else
    // the module's own read-only one.
    void TransaktionBinden(db::FbTransaction *Transaktion);
    db::FbTransaction *Transaktion();
    TVorgangsAuswahlTabelle &SQLMemTableVorgangsListe() const { return *m_liste; }

    // The fields of the creation and refresh entries (kind, shown ID, flags, invoice limit).
    void ZustandSetzen(TVorgangsArt Art, std::int32_t ID, const TVorschauVorgangsListe &Liste, bool Gemischt, bool Bearbeitungsspalte,
                       bool AusgabeNichtMoeglich);
    // Warning on and amount 0, then the values of the invoice entry of that ID.
    void pub_RechnungslimitOptionenSetzen(const TVorschauVorgangsListe &AktuelleListe, std::int32_t VorgangsID);
    // "Wählen Sie hier die Rechnung aus, die Sie anzeigen möchten." (letters: the designed text).
    QString AuswahlTitel() const;
    QString NummernSpaltenTitel() const;
    // Whether the document is locked (LOCKED reads -1) in its head table, read now.
    bool VorgangGesperrt(TVorgangsArt Art, std::int32_t ID);

    // The print frame's two events: the row keeps the template, the output goes to the host or
    // into the head row.
    void VorlagenGewechselt(TVorgangsArt Art, std::int32_t ID, std::int32_t VorlagenID, std::int32_t BriefpapierID);
    void VorgangAusgegeben(QObject *Sender, TVorgangsArt Art, std::int32_t ID, std::int32_t BriefpapierID, std::int32_t VorlagenID,
                           bool Ausgegeben, bool Proforma);

    std::int32_t UebergebeneVorgangsID = 0;
    TVorgangsArt ZuVerwendendeVorgangsArt = 0;
    bool GemischteVorgangsAnsicht = false;
    int AnzahlVorgaenge = 0;
    bool SollBearbeitungsSpalteAngezeigtWerden = false;
    bool IstInDerVorschauListeEinProformaVorgangEnthalten = false;
    bool pub_RechnungslimitHinweisAnzeigen = true;
    double pub_RechnungslimitBetrag = 0;
    bool pub_AusgabeWegenLeererVorgaengeNichtMoeglich = false;

    TVorgangsWechselEvent VorgangsWechselEvent;
    TVorgangsBearbeitungEvent VorgangsBearbeitungEvent;
    TVorlagenWechselEvent VorlagenWechselEvent;
    TVorgangSperrEvent VorgangSperrEvent;
    // The row whose template columns a template change writes (set by the frame).
    std::function<void(std::int32_t VorlagenID, std::int32_t BriefpapierID)> ZeileVorlagenSchreiben;

private:
    std::unique_ptr<TVorgangsAuswahlTabelle> m_liste;
    std::unique_ptr<db::FbTransaction> m_eigene;
    db::FbTransaction *m_uebergeben = nullptr;
};

} // namespace ferolt::reporting
