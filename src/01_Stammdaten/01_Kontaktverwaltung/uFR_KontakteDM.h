#pragma once

// The customers' and suppliers' list page: the contacts of one type with the communication
// data of their main address, refreshed by the event "BAS_CONTACTS". The unit's four entries
// create, show, close and free the page; data module and frame exist at most once.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "ui/grids/ListPage.h"

#include <QDate>
#include <QVector>
#include <memory>

class QWidget;

namespace ferolt::contacts {

class TFR_Kontakte01;

class TFR_KontakteDM : public ListPageData
{
public:
    TFR_KontakteDM();
    ~TFR_KontakteDM() override;

    // The transaction contacts are deleted in (snapshot), committed or rolled back per contact.
    std::unique_ptr<db::FbTransaction> IB_TransactionLoeschen;
    TKontaktTyp ZuVerwendenderKontaktTyp = ktKunden;
    TDatenArt ZuVerwendendeDatenart = daKunden;

    // Sets the contact type, the data kind and the overview of the main window's menu.
    void KontaktTypSetzen(TKontaktTyp KontaktTyp);
    void pub_DatenblattDrucken(const QVector<int> &KontaktIDs);
};

// The selected rows' contacts as the new-document entries take them; inactive ones are left out.
struct TKontaktAuswahlZeile
{
    QVariant ID, IS_ACTIVE, NAME1, NAME2, NAME3;
};
// The number of inactive rows left out.
int AktiveKontakteUebernehmen(const QList<TKontaktAuswahlZeile> &Zeilen, TVorgangsKontaktListe &Liste);
// The contacts of the list that have no active banking mandate within the retention period;
// Geschuetzt tells whether any were left out.
QVector<int> KontakteOhneAktiveMandate(db::FbTransaction *Transaktion, const QVector<int> &KontaktIDs, bool &Geschuetzt,
                                       const QDate &Heute = QDate::currentDate());

void KontakteListeVorbereiten();
// The page of the contact type (customers or suppliers) in the panel; the frame's widget.
QWidget *KontakteListeAnzeigen(db::FbTransaction *Transaktion, QWidget *Panel, TKontaktTyp KontaktTyp);
void KontakteListeSchliessen();
void KontakteListeFreigeben();
// While they exist (tests look at them).
TFR_Kontakte01 *KontakteFrame();
TFR_KontakteDM *KontakteDM();

} // namespace ferolt::contacts
