#pragma once

// The choice of a text block for a document: the blocks of the document's kind, a preview of
// the focused one's lead-in and closing text per language, the languages to take over, and
// new, edit and delete on the spot (undone when the choice is cancelled).

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/grid/ServerQuery.h"

#include <QObject>
#include <array>
#include <memory>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QTextEdit;
class TGridActionsBereitstellen;
namespace db { class EditorTransaction; class FbQuery; class FbTransaction; class SavepointScope; }
namespace grid { class DatasetModel; class GridControl; class GridView; }
namespace ferolt::ui { class ImageComboBox; }

namespace ferolt::reporting {

class TFO_TextBausteinAuswahlAnzeigenDM : public QObject
{
    Q_OBJECT
public:
    explicit TFO_TextBausteinAuswahlAnzeigenDM(db::FbTransaction *Transaktion, QObject *parent = nullptr);
    ~TFO_TextBausteinAuswahlAnzeigenDM() override;

    db::FbQuery &IBOQueryTextBaustein() const { return *m_query; }
    db::EditorTransaction &Transaktion() const { return *m_transaktion; }
    bool DatenWurdenGeaendert = false;
    int TempVorgangsArt = 0;
    int ZuVerwendeneSprache = 1;
    TTextbausteinSprachAuswahl ZuVerwendeneTextbausteinSprachAuswahl;

private:
    std::unique_ptr<db::EditorTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> m_query;
};

class TFO_TextBausteinAuswahlAnzeigen01 : public ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_TextBausteinAuswahlAnzeigen01(TFO_TextBausteinAuswahlAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_TextBausteinAuswahlAnzeigen01() override;

    QLabel *LabelTitel = nullptr;
    QPushButton *LinkNeu = nullptr;
    QPushButton *ButtonBearbeiten = nullptr;
    QPushButton *ButtonLoeschen = nullptr;
    grid::GridControl *cxGridTextBaustein = nullptr;
    grid::GridView *AktuellerView = nullptr;
    ui::ImageComboBox *cxImageComboBoxSprache = nullptr;
    QTextEdit *Einleitungstext = nullptr;
    QTextEdit *Schlusstext = nullptr;
    std::array<QCheckBox *, 8> Sprachen{};
    QPushButton *ButtonUebernehmen = nullptr;
    QPushButton *ButtonAbbrechen = nullptr;
    QMenu *PopupMenu = nullptr;

    void TextbausteinNeu();
    void TextbausteinBearbeiten();
    void TextbausteinLoeschen();
    // The preview shows the texts of that language (1 German .. 8 Italian).
    void VorschauSprache(int Sprache);
    // The ordering of the query from the view's sorted column.
    void ServerSortierung();
    void done(int result) override;

private:
    void titelSetzen();
    void uebernehmenAktualisieren(bool mitSprachen);
    void vorschau();
    void neuOeffnen(int id);
    int fokussierteID() const;

    TFO_TextBausteinAuswahlAnzeigenDM &m_dm;
    grid::DatasetModel *m_model = nullptr;
    std::unique_ptr<TGridActionsBereitstellen> GridActions;
    grid::ServerQuery m_sortierung;
    QString m_basisSql;
    int m_vorschauSprache = 1;
};

// The focused block's ID when taken over (SprachAuswahl then holds the ticked languages); -2
// when cancelled; -1 without the right to create small master data.
int TextBausteinAuswahlAnzeigen(db::FbTransaction *Transaktion, int VorgangsArt, TTextbausteinSprachAuswahl &SprachAuswahl,
                                int Sprache);

} // namespace ferolt::reporting
