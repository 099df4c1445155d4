#pragma once

// The main data module: the one connection and main transaction of the user interface, the
// pools of twenty temporary queries and twenty temporary cursors, the lock test of row sets and
// the folder set of the installation. Creating it creates TGlobal; destroying it frees TGlobal.

#include "TempDataSetHandle.h"

#include "platform/db/FbConnection.h"
#include "platform/db/FbQuery.h"
#include "platform/db/FbTransaction.h"

#include <QObject>
#include <array>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>

namespace db {
class FbError;
}

class TBenutzerDatensatzSperrung;
class TCardViewStyleRepository;
struct TCardViewStyleSheet;

using TempQuery = TempDataSetHandle<db::FbQuery>;
using TempCursor = TempDataSetHandle<db::FbCursor>;

namespace ferolt::ui {
struct SharedStyles;
}

class TFO_HauptdatenModulDM : public QObject
{
    Q_OBJECT
public:
    static constexpr int PoolGroesse = 20;

    // programmOrdner: the folder of the program file; empty means the running program's.
    explicit TFO_HauptdatenModulDM(const QString &programmOrdner = QString(), QObject *parent = nullptr);
    ~TFO_HauptdatenModulDM() override;

    // The process-wide module; null outside its lifetime.
    static TFO_HauptdatenModulDM *instance();

    db::FbConnection IB_ConnectionMain;
    db::FbTransaction IB_TransactionMain;

    // Fills TGlobal's folder set from the program folder and "Ferolt.fip"; 0.
    int ErmittleSystemPfade();

    // Lend a pooled query / cursor on the transaction (none: IB_TransactionMain), read-only, not
    // live, with an empty statement. When all twenty are lent a new one is made; a new cursor
    // comes with the message "Mehr TempCursor benötigt als vorhanden".
    TempQuery HoleFreieTEMPQuery(db::FbTransaction *Transaktion = nullptr);
    TempCursor HoleFreienTEMPCursor(db::FbTransaction *Transaktion = nullptr);
    // As above, lent with the pieces of Anweisung one after the other as its one statement line,
    // read without parameters (a ":" stays text). A free cursor that holds it prepared is taken
    // first: it runs its statement again as it is, and the line is not even put together.
    TempCursor HoleFreienTEMPCursor(db::FbTransaction *Transaktion, std::initializer_list<QStringView> Anweisung);

    // True when a row of Tabelle that Bedingung selects is held by another connection. Without
    // a conflict the rows stay updated (and so locked) in Transaktion until it ends.
    bool DatenSaetzeInBearbeitung(db::FbTransaction *Transaktion, const QString &Tabelle, const QString &Bedingung,
                                  bool MeldungenZeigen);

    // The record-lock test of every editor (see TBenutzerDatensatzSperrung): 0 free and now
    // locked for this program, 1 open read-only, 2 do not open, -1 dialog left without a button.
    // Mit: written and committed with the lock row (TBenutzerDatensatzSperrung::MitDerSperrZeile).
    std::int8_t DatenSatzInBearbeitung(db::FbTransaction *Transaktion, const QString &Tabelle, int ID,
                                       bool MeldungenZeigen, bool SchreibschutzOptionAnzeigen,
                                       const std::function<void(db::FbTransaction &)> &Mit = {});
    // Releases the record's lock this program holds; false when it held none.
    bool LoescheSperrDatensatz(const QString &Tabelle, int ID);
    TBenutzerDatensatzSperrung &BenutzerDatensatzSperrung() const { return *m_sperrung; }
    // The shared edit style controllers (with their unscaled twins), pager and menu stylers and
    // the scheduler's content style; the colour scheme colours them at start.
    ferolt::ui::SharedStyles &GemeinsameStile() const { return *m_stile; }

    // The style sheet of an address card: the sheet of the address kind (1 to 4), its variant
    // ...Standard when highlighted, from the unscaled copies when the window is not scaled;
    // null for any other kind.
    const TCardViewStyleSheet *HoleZuVerwendendenCxCardViewStyleSheet(quint8 AdressArt, bool ZielFormularIstSkalierbar,
                                                                      bool HervorgehobenenStyleVerwenden);
    const TCardViewStyleRepository &cxStyleRepositoryCardViews() const { return *m_cardViews; }

    bool SperrMeldung = false;
    bool DatenSatzInBearbeitung_Pruefung = false;

    // The given transaction, or the main auto-committing one on the main connection.
    db::FbTransaction *gewaehlteTransaktion(db::FbTransaction *Transaktion);

    // The pooled objects ("IBOQueryTEMP01" ... and "IB_CursorTEMP01" ...), for inspection.
    db::FbQuery &IBOQueryTEMP(int nummer) const { return *m_queries.at(size_t(nummer - 1)); }
    db::FbCursor &IB_CursorTEMP(int nummer) const { return *m_cursors.at(size_t(nummer - 1)); }

private:
    void DataModuleCreate();
    void DataModuleDestroy();
    void IB_ConnectionMainError(const db::FbError &error);
    void zuruecksetzen(db::FbQuery &q, db::FbTransaction *Transaktion, bool AnweisungBehalten = false);

    QString m_programmOrdner;
    std::unique_ptr<TBenutzerDatensatzSperrung> m_sperrung;
    std::unique_ptr<ferolt::ui::SharedStyles> m_stile;
    std::unique_ptr<TCardViewStyleRepository> m_cardViews;
    std::unique_ptr<TCardViewStyleRepository> m_cardViewsUnscaled; // made on first request
    std::array<std::unique_ptr<db::FbQuery>, PoolGroesse> m_queries;
    std::array<std::unique_ptr<db::FbCursor>, PoolGroesse> m_cursors;
};

// The installation's user-data folder: [InstallPaths] "Root" of the program folder's Ferolt.fip
// (relative to the program folder), else the program folder itself; with a closing "/".
QString BenutzerDatenOrdner(const QString &programmOrdner);
// A copied program folder (it holds its own Ferolt.ini or Database folder) whose Ferolt.fip still
// names the first installation's data folder (a folder with an installation file of its own that
// names itself): that folder, with "/"; "" when the data folder is this installation's own.
QString DatenordnerEinerAnderenInstallation(const QString &programmOrdner);
