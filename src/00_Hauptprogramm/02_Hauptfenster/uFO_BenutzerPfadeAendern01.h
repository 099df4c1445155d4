#pragma once

// The six folder settings of each user (print, newsletter, mail-merge and label templates,
// documents, document archive), shown one user at a time and replaced by folders the user picks.

#include "platform/ui/FormBase.h"

#include <memory>

class QComboBox;
class QTableWidget;
namespace db {
class FbQuery;
class FbTransaction;
}
namespace memtable {
class MemTable;
}

class TFO_BenutzerPfadeAendern01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_BenutzerPfadeAendern01(QWidget *parent = nullptr);
    ~TFO_BenutzerPfadeAendern01() override;

    // Shows the folders of the user of that item of the user box.
    void BenutzerWaehlen(int index);
    // The folder dialog for a shown row; the chosen folder becomes its new folder.
    void NeuenPfadWaehlen(int zeile);
    // Saves every new folder of every user; true when all were saved (the window then closes).
    bool Speichern();

    QComboBox *cxImageComboBoxBenutzer = nullptr;
    QTableWidget *cxGridPfade = nullptr;
    std::unique_ptr<memtable::MemTable> SQLMemTablePfade;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void PfadeLaden();
    void BenutzerLaden();
    void ZeilenAnzeigen();

    std::unique_ptr<db::FbTransaction> m_transaktion;
    bool m_geladen = false;
};

// Shows the window modally; 1.
int BenutzerPfadeAendernAnzeigen();
