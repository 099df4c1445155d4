#pragma once

// The editing frame of the supplier documents (purchase orders, price requests): the family's
// frame with the partner page on the supplier's side. The search, chooser, new and edit actions
// work on suppliers; the take-over runs the family's steps with the supplier's versions of
// exemption, discount, conditions and remarks. Both supplier kinds are thin subclasses.

#include "DocumentEditingFrameBase.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/db/DataSet.h"

#include <QDate>
#include <map>

namespace ferolt::documenteditors {

class SupplierEditingFrameBase : public DocumentEditingFrameBase
{
    Q_OBJECT
public:
    // Nummer, Kategorie: the labels of the head fields ("Bestellungsnummer:", ...).
    SupplierEditingFrameBase(QWidget *host, processing::PositionDocumentModule &Modul, FrameTexte Texte, const QString &Nummer,
                             const QString &Kategorie);

    // The supplier by the typed number (bound value), else the chooser filtered by it.
    void pub_LieferantenAuswaehlenAktualisieren(bool MeldungenAnzeigen);
    int LieferantenDatenUebernehmen(int ID, const TLieferant &Lieferant, bool MeldungenAnzeigen);
    void LieferantNeuAnlegen();
    void LieferantBearbeiten();
    // Whether business with the head's supplier is VAT exempt (the price kind stays net).
    bool LieferantUmsatzsteuerBefreit() const { return m_befreit; }
    const TLieferant &Lieferant() const { return m_lieferant; }
    // The positions' desired dates from a new document date (NeuErmitteln, by the supplier's
    // delivery days) or from a typed desired date; the current row and the grid's handlers come back.
    void LieferTermineAktualisieren(bool NeuErmitteln, const QDate &ReferenzDatum);

protected:
    void extraTakeOverStages(std::vector<UebernahmeSchritt> &Schritte) override;
    bool onPriceModeChanging(int PreisArt) override;
    // The supplier taken over for the last document is not the next one's.
    void dokumentLoslassen() override;
    // A payment or delivery condition with its texts into the head (the kind's module routine);
    // the supplier's own terms of the kind reach the head through them.
    virtual void takeOverPaymentTerms(std::int32_t) {}
    virtual void takeOverDeliveryTerms(std::int32_t) {}
    // Notes a head date as it stands when the person enters its field.
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Whether a new document date works the positions' desired dates out again.
    virtual bool LieferTermineFolgenDatum() const { return true; }

private:
    // A head date the user finished typing: the date as stored before and after the edit.
    void KopfDatumBearbeitet(const QString &Feld, bool NeuErmitteln);

    // The head dates when their fields took the focus: the binding stores a typed date when the
    // field loses the focus, before its editing is reported finished.
    std::map<QString, QDate> m_datumBeimBetreten;
    TLieferant m_lieferant;
    bool m_befreit = false;
};

// While the positions are written row by row: the grid's handlers and controls off, and the
// current row, the controls and the handlers back on every path.
struct ZeileZurueck
{
    ZeileZurueck(DocumentEditingFrameBase &Frame, db::DataSet &Positionen)
        : f(Frame), p(Positionen), aktiv(Frame.gridEreignisseAktiv()),
          zeile(Positionen.isOpen() && !Positionen.isEmpty() ? Positionen.bookmark() : db::Bookmark(-1))
    {
        f.GridViewEreignisseWechseln(false);
        p.disableControls();
    }
    ~ZeileZurueck()
    {
        if (zeile >= 0)
            p.gotoBookmark(zeile);
        p.enableControls();
        f.GridViewEreignisseWechseln(aktiv);
    }
    ZeileZurueck(const ZeileZurueck &) = delete;
    ZeileZurueck &operator=(const ZeileZurueck &) = delete;
    DocumentEditingFrameBase &f;
    db::DataSet &p;
    bool aktiv;
    db::Bookmark zeile;
};

// The save-failure messages of a supplier kind in every editor window: -3 the empty positions or
// (without NAME1) the missing supplier, -4 the missing supplier, -5 nothing (its post message was
// shown). Wort: "Bestellung", "Preisanfrage".
void EinkaufsSpeicherRegelnRegistrieren(documents::TVorgangsArt Art, const QString &Wort);

} // namespace ferolt::documenteditors
