#pragma once

// The two pages of user-defined fields, "Individuelle Felder - Stammdaten" (customers,
// suppliers, products) and "- Vorgänge" (the nine document kinds): one group per kind with a grid
// of its twenty rows, a tick to switch a field on and its caption. The rows are edited in the
// dialog's live queries and last only with the dialog's commit.

#include "ConfigurationPage.h"

#include <QList>
#include <memory>

class QLabel;
class TGridActionsBereitstellen;
namespace grid {
class GridControl;
class GridView;
}

namespace ferolt::configurationdialog {

// One kind of record on a page: its FIELD_TYPE, the group's name suffix, caption and the word
// of its grid's name.
struct IndividualFieldsKind
{
    int FeldTyp;
    const char *Name;
    const char *Beschriftung;
    const char *Wort;
};

class IndividualFieldsPage : public ConfigurationPage
{
    Q_OBJECT
public:
    IndividualFieldsPage(TFO_KonfigurationAnzeigenDM &dm, const QString &frameName, const QString &gruppenStamm,
                         const QList<IndividualFieldsKind> &arten, QWidget *parent);
    ~IndividualFieldsPage() override;

    // A field shown active under the inactive caption (any case, blanks around it) is switched off.
    void EinstellungenUebernehmen() override;
    // Every field of the kind off, when the user has the global right.
    void AlleFelderDeaktivieren(int FeldTyp);

    // The kind's grid, its view and its reset link; none for a kind the page does not show.
    grid::GridControl *Raster(int FeldTyp) const;
    grid::GridView *Ansicht(int FeldTyp) const;
    QLabel *DeaktivierenLink(int FeldTyp) const;

    class FieldsModel;

private:
    struct Gruppe;
    Gruppe *gruppe(int FeldTyp) const;
    QWidget *gruppeBauen(Gruppe &g, const IndividualFieldsKind &art);
    // Writes a cell of a row into the kind's query (the row stays in edit until it is left).
    bool schreiben(Gruppe &g, int record, const QString &feld, const QVariant &wert);
    // Posts the row in edit silently; false when it stays in edit.
    static bool offeneZeilePosten(Gruppe &g);
    void zeilenNeuLesen(Gruppe &g);

    QList<std::shared_ptr<Gruppe>> m_gruppen;
    std::unique_ptr<TGridActionsBereitstellen> m_aktionen;
};

class TFR_Konfiguration_G_IndividuelleFelderStammdaten01 : public IndividualFieldsPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_G_IndividuelleFelderStammdaten01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);
};

class TFR_Konfiguration_G_IndividuelleFelderVorgaenge01 : public IndividualFieldsPage
{
    Q_OBJECT
public:
    explicit TFR_Konfiguration_G_IndividuelleFelderVorgaenge01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);
};

// Registers the factories of both pages with the dialog.
void IndividuelleFelderSeitenRegistrieren();

} // namespace ferolt::configurationdialog
