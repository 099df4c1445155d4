#pragma once

// The data of the contact editor's tab "Erstellte Vorgänge": the contact's documents of every
// kind in one query, the kinds with their counts, and the kinds hidden for missing rights. It
// reads in a read-committed transaction of its own, so the page never ends the editor's
// transaction with the user's unsaved changes.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"

#include <QObject>
#include <QString>
#include <QVector>
#include <memory>

class QWidget;
namespace db {
class FbQuery;
class FbTransaction;
}

namespace ferolt::contactdocuments {

// One document kind of the page: its rights, table and the data kind of its user-defined fields.
struct TKontaktVorgangsArt
{
    int Typ;
    const char *RechtListe, *RechtAusgabe, *RechtVorschau;
    TDatenArt DatenArt;
};
const TKontaktVorgangsArt &KontaktVorgangsArt(int typ);

struct TVorgangsartZeile
{
    int INSTANCETYPE = 0;
    QString INSTANCENAME;
};

// Whether the logged-on user holds the right of that field name.
bool RechtErteilt(const char *recht);

class TFR_StatistikKontaktVorgaengeAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFR_StatistikKontaktVorgaengeAnzeigenDM(QObject *parent = nullptr);
    ~TFR_StatistikKontaktVorgaengeAnzeigenDM() override;

    // Reads the contact's documents (kind 1 customers, 2 suppliers) and the list of kinds.
    void Oeffnen(TKontaktTyp KontaktTyp, std::int32_t KontaktID);
    void pub_MemTableFuellen();
    QString pub_ErmittleUeberschriftZuKontaktID();
    void Schliessen();

    std::unique_ptr<db::FbTransaction> IB_TransactionStatistikKontaktVorgaengeAnzeigen;
    std::unique_ptr<db::FbQuery> IBOQueryStatistikKundenVorgaengeAnzeigen;
    std::unique_ptr<db::FbQuery> IBOQueryStatistikLieferantenVorgaengeAnzeigen;
    QVector<TVorgangsartZeile> SQLMemTableStatistikKontaktVorgaengeMaster;

    TKontaktTyp pub_ZuVerwendenderKontaktTyp = ktKeineAngabe;
    std::int32_t pub_ZuVerwendendeKontaktID = 0;
    db::FbQuery *pub_ZuVerwendendeQuery = nullptr;
    bool pub_ZahlungsstatusLegendeAnzeigen = false;
    bool pub_LieferstatusLegendeAnzeigen = false;
    QString pub_AufgrundVonBenutzerrechtenAusgeblendeteVorgaenge;
    TGemeinsameKontaktdaten pub_GemeinsameKontaktdaten;
};

// The page of the tab: made when the tab becomes active, deleted when the editor leaves it.
// The editor's transaction is not used: the page reads and marks in its own.
QWidget *KontaktVorgaengeSeiteAnzeigen(db::FbTransaction *Transaktion, QWidget *TabSheet, int KontaktTyp,
                                       bool SchreibschutzAktiv, std::int32_t KontaktID);
// Installs the page in the contact editor.
void KontaktVorgaengeSeiteRegistrieren();
void KontaktVorgaengeSeiteAbmelden();

} // namespace ferolt::contactdocuments
