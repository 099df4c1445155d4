#pragma once

// The contact pick list's data module and its eleven entries: three fill the shared contact
// record, four a customer and four a supplier, with the window or without it (by ID, by number,
// by the contact of a stored document). Each entry makes its own data module and frees it
// before it returns. Only active contacts with a main address row are ever listed or found.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

namespace db {
class FbCursor;
class FbQuery;
class FbTransaction;
}

namespace ferolt::contacts {

class TFO_KontakteAuswahlAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_KontakteAuswahlAnzeigenDM(QObject *parent = nullptr);
    ~TFO_KontakteAuswahlAnzeigenDM() override;

    // The data module of the entry that runs; the window reads it.
    static TFO_KontakteAuswahlAnzeigenDM *current();

    db::FbTransaction &IB_TransactionKontakte() const { return *m_transaction; }
    db::FbQuery &IBOQueryKontakte() const { return *m_query; }
    db::FbCursor &IB_CursorHauptanschrift() const { return *m_cursors[0]; }
    db::FbCursor &IB_CursorLieferanschrift() const { return *m_cursors[1]; }
    db::FbCursor &IB_CursorRechnungsanschrift() const { return *m_cursors[2]; }
    db::FbCursor &IB_CursorMarketingAnschrift() const { return *m_cursors[3]; }
    db::FbCursor &IB_CursorHauptansprechpartner() const { return *m_cursors[4]; }
    db::FbCursor &IB_CursorAnsprechpartnerLieferungen() const { return *m_cursors[5]; }
    db::FbCursor &IB_CursorAnsprechpartnerRechnungen() const { return *m_cursors[6]; }
    db::FbCursor &IB_CursorAnsprechpartnerMarketing() const { return *m_cursors[7]; }
    db::FbCursor &IB_CursorBankverbindung() const { return *m_cursors[8]; }

    TKontaktTyp ZuVerwendenderKontaktTyp = ktKunden;
    int ZuVerwendendeDatenart = 1;
    QString ZuFilterndeKontaktNummer;
    bool pub_AuswahlAusMehrerenKontakttypen = false;

    void TransaktionSetzen(db::FbTransaction *Transaktion);
    // 0, or 254 when building or opening failed.
    std::uint8_t KontakteAbfragen(TKontaktTyp KontaktTyp, qint32 KontaktID, const QString &KontaktNummer,
                                  bool AusMehrerenKontakttypen, bool NurVorbereiten);
    // 1 taken over, 3 cancelled by "Abbrechen", 2 closed otherwise.
    int AuswahlFensterAnzeigen();
    // 1 opened for a contact, 0 for an ID below 1, 254 on an error.
    std::uint8_t ZusatzdatenOeffnen();
    void GemeinsameKontaktdatenUebernehmen(TGemeinsameKontaktdaten &Kontaktdaten);
    void KundendatenUebernehmen(TKunde &Kunde);
    void LieferantendatenUebernehmen(TLieferant &Lieferant);
    // Restricts the list to one contact type once the query is open (it is queried again); 0.
    std::uint8_t pub_DatenFiltern(TKontaktTyp KontaktTyp);
    TKontaktTyp gefilterterKontaktTyp() const { return m_filterTyp; }
    // How the query opens again after a filter (the window opens it through its grid model).
    std::function<void()> onQueryRebuilt;

private:
    void buildQuery();

    std::unique_ptr<db::FbTransaction> m_transaction;
    std::unique_ptr<db::FbQuery> m_query;
    std::unique_ptr<db::FbCursor> m_cursors[9];
    TKontaktTyp m_typ = ktKunden;
    qint32 m_kontaktID = -1000;
    QString m_nummer;
    bool m_mehrere = false;
    TKontaktTyp m_filterTyp = ktKeineAngabe;
    TFO_KontakteAuswahlAnzeigenDM *m_previous = nullptr;
};

// Entries with the window: 1 taken over, 2 cancelled, 0 the list failed.
std::uint8_t KontaktAuswaehlen(db::FbTransaction *Transaktion, qint32 &KontaktID, TGemeinsameKontaktdaten &Kontaktdaten,
                               bool DatenNichtZuruecksetzen, const QString &KontaktNummer);
std::uint8_t KundeAuswaehlen(db::FbTransaction *Transaktion, qint32 &KontaktID, TKunde &Kunde,
                             bool DatenNichtZuruecksetzen, const QString &KontaktNummer);
std::uint8_t LieferantAuswaehlen(db::FbTransaction *Transaktion, qint32 &KontaktID, TLieferant &Lieferant,
                                 bool DatenNichtZuruecksetzen, const QString &KontaktNummer);

// Entries without a window: true when the record was filled.
bool HoleKontaktdatenZuKontaktID(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp, qint32 KontaktID,
                                 TGemeinsameKontaktdaten &Kontaktdaten, bool DatenNichtZuruecksetzen);
bool HoleKontaktdatenZuKontaktNummer(db::FbTransaction *Transaktion, TKontaktTyp KontaktTyp, const QString &KontaktNummer,
                                     TGemeinsameKontaktdaten &Kontaktdaten, bool DatenNichtZuruecksetzen);
bool HoleKundendatenZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID, TKunde &Kunde,
                                bool DatenNichtZuruecksetzen);
bool HoleKundendatenZuKontaktNummer(db::FbTransaction *Transaktion, const QString &KontaktNummer, TKunde &Kunde,
                                    bool DatenNichtZuruecksetzen);
bool HoleKundendatenZuVorgangsID(db::FbTransaction *Transaktion, qint32 VorgangsID, TVorgangsArt VorgangsArt,
                                 TKunde &Kunde, bool DatenNichtZuruecksetzen);
bool HoleLieferantendatenZuKontaktID(db::FbTransaction *Transaktion, qint32 KontaktID, TLieferant &Lieferant,
                                     bool DatenNichtZuruecksetzen);
bool HoleLieferantendatenZuKontaktNummer(db::FbTransaction *Transaktion, const QString &KontaktNummer,
                                         TLieferant &Lieferant, bool DatenNichtZuruecksetzen);
bool HoleLieferantendatenZuVorgangsID(db::FbTransaction *Transaktion, qint32 VorgangsID, TVorgangsArt VorgangsArt,
                                      TLieferant &Lieferant, bool DatenNichtZuruecksetzen);

} // namespace ferolt::contacts
