#pragma once

// Which records a master row refers to, directly or through its detail rows, are being edited
// on other workstations. The foreign keys come from the database's catalogue; each referenced
// record is probed for its lock without taking one.

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <vector>

namespace db {
class FbTransaction;
}

enum TTabellenArt { taMaster, taDetail };

struct TFremdSchluessel
{
    int ID = -1;
    QString TabellenName;
    QString FeldName;
    QString TabellenName_Fremd;
    QString FeldName_Fremd;
    bool Gesperrt = false;
};
using TFremdSchluesselListe = std::vector<TFremdSchluessel>;

struct TGesperrterDatensatz
{
    int ID = 0;
    QString TabellenName;
    bool operator==(const TGesperrterDatensatz &o) const { return ID == o.ID && TabellenName == o.TabellenName; }
};
using TGesperrteDatensaetze = std::vector<TGesperrterDatensatz>;
using TDatensatzListe = std::vector<int>;

struct TDetailTabelle
{
    QString TabellenName;
    QString ReferenzFeldName;
    TDatensatzListe ListeDerDatensatzIDs;
    TGesperrteDatensaetze ListeDerGesperrtenDatensaetze;
};
using TDetailTabellenListe = std::vector<TDetailTabelle>;

class TFremdSchluesselSperrungen;

namespace fremdschluesselsperren {
// The record-lock list window; installed by the main window's library. Returns 1 when it was
// closed with "Schließen", 2 otherwise.
using Anzeige = std::function<int(db::FbTransaction *Transaktion, const TGesperrteDatensaetze &Liste,
                                  TFremdSchluesselSperrungen *Objekt, const QString &BeschreibungsText1,
                                  const QString &Beschreibungstext2)>;
void setAnzeige(Anzeige anzeige);
} // namespace fremdschluesselsperren

class TFremdSchluesselSperrungen
{
public:
    TFremdSchluesselSperrungen();
    ~TFremdSchluesselSperrungen();

    void TabelleHinzufuegen(const QString &TabellenName, const QString &ReferenzFeldName, TTabellenArt TabellenArt);
    // The locked records referenced by the master row (AktuelleID; -1 keeps the last one) and its
    // detail rows, each once; leaves no lock behind.
    void ErmittleAlleFremdSchluesselSperrungen(db::FbTransaction *Transaktion, int AktuelleID,
                                               TGesperrteDatensaetze &ListeDerGesperrtenDatensaetze);
    // -2 for ID 0 or -1, -3 when nothing referenced is locked, else the answer of the list window.
    std::int8_t ZeigeAlleFremdSchluesselSperrungenAn(db::FbTransaction *Transaktion, int AktuelleID,
                                                     const QString &BeschreibungsText1, const QString &Beschreibungstext2);

    int fssMasterTabelleDatensatzID = -1;
    QStringList fssMasterTabellenListe;
    TDetailTabellenListe fssDetailTabellenListe;
    db::FbTransaction *fssZuVerwendendeTransaktion = nullptr;
    TGesperrteDatensaetze fssGesperrteDatensatzListe;

    // The foreign keys of a table: 0, 253 none, 254 blank name.
    static std::uint8_t FremdSchluesselHolen(const QString &Tabelle, TFremdSchluesselListe &Liste);
    static QString SelectFeldListeErstellen(const TFremdSchluesselListe &Liste);
    // Mode 0: every key with a value, once; mode 1: also not the key back to the master and not
    // a record already listed.
    static void FremdSchluesselListeFiltern(TFremdSchluesselListe &Liste, const QString &ReferenzFeld,
                                            const TGesperrteDatensaetze &Gesperrt, int Modus);

private:
    int FremdSchluesselWerteHolen(int ID, const QString &Tabelle, TFremdSchluesselListe &Liste);
    static int FremdSchluesselWertSetzen(const QString &Tabelle, const QString &Feld, TFremdSchluesselListe &Liste, int Wert);
    static bool IstDatensatzInListe(const TGesperrteDatensaetze &Liste, int ID, const QString &Tabelle);
    bool IstDetailTabelle(const QString &Tabelle) const;
    void DetailDatensatzIDsHolen(const QString &Tabelle, int MasterID, const QString &ReferenzFeld, TDatensatzListe &IDs);
    bool MasterSperrungenErmitteln(TGesperrteDatensaetze &Liste, const QString &MasterTabelle, int MasterID);
    void DetailSperrungenErmitteln(int MasterID, const TGesperrteDatensaetze &MasterListe);
    bool istGesperrt(const TFremdSchluessel &s);
};
