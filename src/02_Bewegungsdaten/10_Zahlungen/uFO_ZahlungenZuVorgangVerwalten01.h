#pragma once

// The payments of one invoice or credit note as a window of its own, for callers that have no
// editor of the document open (the lists, the contact account). It hosts the payments page of
// the document editors; everything done in it stays with "Speichern" or goes as a whole with
// "Abbrechen", through a savepoint of the caller's transaction (or a transaction of its own).

#include "uFR_ZahlungenZuVorgangVerwalten01.h"

#include "platform/ui/FormBase.h"

class QPushButton;
namespace db {
class FbConnection;
}

namespace ferolt::payments {

class TFO_ZahlungenZuVorgangVerwalten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_ZahlungenZuVorgangVerwalten01(TFR_ZahlungenZuVorgangVerwaltenDM *DatenModul, QWidget *parent = nullptr);

    void done(int result) override;
    void reject() override;

    TFR_ZahlungenZuVorgangVerwalten01 *Frame = nullptr;
    QPushButton *ButtonSpeichern = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
};

// 0 saved; 254 cancelled (rolled back to the savepoint, or the own transaction rolled back);
// 253 the user may not list payments; 255 kind not 3 or 4, or no such document. The caller
// holds the document's lock, commits its transaction on 0 and rolls it back otherwise.
std::uint8_t ZahlungenZuVorgangVerwalten(db::FbTransaction *Transaktion, std::int32_t VorgangsID, TVorgangsArt VorgangsArt,
                                         bool AufrufAusDerVorgangsmaske);

// The same for a list: its own write transaction, the document's lock (a locked document gets
// the lock message and nothing opens), commit on 0. The result of the window, 252 when locked.
std::uint8_t ZahlungenZuVorgangAusListeVerwalten(db::FbConnection *Verbindung, std::int32_t VorgangsID, TVorgangsArt VorgangsArt);

} // namespace ferolt::payments
