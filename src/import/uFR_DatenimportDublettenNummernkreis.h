#pragma once

// Steps 0 and 1 of the wizard's processing tab: how duplicates are searched and treated, and
// which number range numbers the records that need a new number, with a preview of the first.

#include "ImportOptionsseiten.h"

#include "03_Kleinstammdaten/CheckPickList.h"

#include <QDate>
#include <QString>
#include <functional>

class QCheckBox;
class QLabel;
class QRadioButton;
namespace ferolt::ui {
class CheckListBox;
class ImageComboBox;
}

// Today for the number preview; tests set their own day.
std::function<QDate()> &datenimportHeute();

// The overwrite warning of "...aktualisieren (komplett)".
extern const QString DublettenUeberschreibWarnung;

class TDublettenoptionenSeite : public TVerarbeitungsOptionsseite
{
public:
    explicit TDublettenoptionenSeite(TFO_DatenimportNeuBearbeiten01 &Fenster);
    void Vorbereiten() override { DublettenoptionenVorbereiten(); }
    void Uebernehmen() override { DublettenoptionenUebernehmen(); }
    void DublettenoptionenVorbereiten();
    void DublettenoptionenUebernehmen();
    // The check list's edit value: one "0" or "1" per item in list order.
    QString Zustaende() const;
    void ZustaendeSetzen(const QString &Zustaende);
    // Clears the selection highlight, not the check marks.
    void DublettenfelderAuswahlAufheben();
    // As many columns as the list's width holds 300 scaled pixels (at least one).
    void DublettenfelderSpaltenSetzen();

    // The duplicate-capable columns of the kind; the processing object fills it.
    ferolt::lookups::CheckPickList Dublettenfelder;
    QLabel *RzLabelDublettenoptionen, *RzLabelGefundeneDuplikate;
    ferolt::ui::CheckListBox *cxCheckListBoxDublettensuche;
    QCheckBox *cxCheckBoxDublettensucheNichtDurchfuehren;
    QRadioButton *cxRadioButtonGefundeneDuplikateBeibehalten, *cxRadioButtonGefundeneDuplikateAktualisierenKomplett,
        *cxRadioButtonGefundeneDuplikateAktualisierenTeilweise;

private:
    void modusGeklickt(QRadioButton *Knopf, bool NeuGewaehlt);
    TFO_DatenimportNeuBearbeiten01 &m_fenster;
};

class TNummernkreisoptionenSeite : public TVerarbeitungsOptionsseite
{
public:
    explicit TNummernkreisoptionenSeite(TFO_DatenimportNeuBearbeiten01 &Fenster);
    void Vorbereiten() override { NummernkreisoptionenVorbereiten(); }
    void Uebernehmen() override { NummernkreisoptionenUebernehmen(); }
    void NummernkreisoptionenVorbereiten();
    void NummernkreisoptionenUebernehmen();
    void NummernVorschauAnzeigen();
    // The text of the number part at a place (1 to 5) of the rule and template read last.
    QString NummernkreisTeilZuPosition(int Position) const;

    ferolt::ui::ImageComboBox *cxImageComboBoxNummernKreisNeuvergabe;
    QLabel *RzLabelVorschau;

private:
    TFO_DatenimportNeuBearbeiten01 &m_fenster;
    bool m_laedt = false;
};
