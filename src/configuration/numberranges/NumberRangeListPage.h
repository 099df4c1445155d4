#pragma once

// The number-range pages of the configuration dialog: the rules of master data (page 4) and of
// documents (page 5) and the templates of every kind (page 8). One page pattern: a group per
// kind with its text, a grid of the dialog's shared list through the kind's own filter and the
// actions "Neu...", "Bearbeiten..." and "Löschen", all in the dialog's transaction. The members
// differ by their table of groups and a few texts.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyEnums.h"
#include "configuration/dialog/ConfigurationPage.h"

#include <QList>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

class QAction;
class QMenu;
class TGridActionsBereitstellen;
namespace db { class FbQuery; class FbTransaction; }
namespace grid {
class DatasetModel;
class GridControl;
class GridView;
}

namespace ferolt::numberranges {

// The entries of the template wizard, which the template library installs: "new" gives 0 when
// saved (254 cancelled), "edit" the template's ID (-2 cancelled, 0 not opened). Until installed
// the template actions do nothing.
struct NumberRangeTemplateEntries
{
    std::function<int(db::FbTransaction *, TNummernKreisArt)> NummernKreisVorlageNeuAnlegen;
    std::function<int(db::FbTransaction *, std::int32_t ID)> NummernKreisVorlageBearbeiten;
};
NumberRangeTemplateEntries &nummernKreisVorlagenEintraege();

struct NumberRangeGroup
{
    const char *Komponente; // the group component's name
    const char *Titel;
    int Art;                // the kind (ASSIGNED_TO)
    const char *Info;
    const char *Wort;       // the group word of the action names
    const char *KontaktTitel; // caption of the contact column of a rule grid
};

struct NumberRangePageTraits
{
    const char *FrameKlasse;
    bool Vorlagen;              // templates instead of rules
    const char *AktionsPraefix; // "ActionNummernkreise" / "ActionNummernkreisVerwaltung"
    const char *GridWort;       // part of every grid's name the context menu looks for
    const char *ExportName;
    std::vector<NumberRangeGroup> Gruppen;
};
const NumberRangePageTraits &StammdatenSeite();
const NumberRangePageTraits &VorgaengeSeite();
const NumberRangePageTraits &VerwaltungSeite();

class NumberRangeListPage : public configurationdialog::ConfigurationPage
{
    Q_OBJECT
public:
    struct Gruppe
    {
        const NumberRangeGroup *Daten = nullptr;
        grid::GridControl *Grid = nullptr;
        grid::GridView *View = nullptr;
        QAction *Neu = nullptr;
        QAction *Bearbeiten = nullptr;
        QAction *Loeschen = nullptr;
    };

    NumberRangeListPage(configurationdialog::TFO_KonfigurationAnzeigenDM &dm, const NumberRangePageTraits &traits,
                        QWidget *parent = nullptr);
    ~NumberRangeListPage() override;

    const QList<Gruppe> &Gruppen() const { return m_gruppen; }
    // The group of a kind; -1 when the page shows none.
    int GruppeZuArt(int Art) const;
    // The ID of a group's focused row; 0 when none.
    std::int32_t AktuelleID(int Gruppe) const;

    void NeuAusfuehren(int Gruppe);
    void BearbeitenAusfuehren(int Gruppe);
    void LoeschenAusfuehren(int Gruppe);
    // The grid's context menu of a group, as it opens.
    void MenuAufbauen(int Gruppe, QMenu *menu);

private:
    bool RechtVorhanden() const;
    db::FbQuery &Liste() const;
    void ListeNeuLesen();
    void Einzelloeschen(int Gruppe, std::int32_t ID);
    void Mehrfachloeschen(int Gruppe);
    bool InVerwendung(int Gruppe, std::int32_t ID) const;
    void AktionenNachDaten(int Gruppe);
    void AktionenNachAuswahl(int Gruppe);

    const NumberRangePageTraits &m_traits;
    grid::DatasetModel *m_modell;
    QList<Gruppe> m_gruppen;
    std::unique_ptr<TGridActionsBereitstellen> GridAction;
};

// Registers pages 4, 5 and 8 with the configuration dialog.
void NummernkreisSeitenRegistrieren();

} // namespace ferolt::numberranges
