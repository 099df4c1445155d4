#pragma once

// The number-range rule dialog "Nummernkreis für %s": name, template, default flag, the values of
// the template's four parts, the start value and the preview of today's number.

#include "platform/ui/FormBase.h"
#include "platform/ui/SaveCancelRow.h"

#include <array>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;

namespace ferolt::ui {
class BalloonHint;
class FieldBinding;
}

namespace ferolt::numberranges {

class TFO_NummernKreisNeuBearbeitenDM;

class TFO_NummernKreisNeuBearbeiten01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    TFO_NummernKreisNeuBearbeiten01(TFO_NummernKreisNeuBearbeitenDM &dm, QWidget *parent = nullptr);
    ~TFO_NummernKreisNeuBearbeiten01() override;

    void done(int result) override;

    QLineEdit *Bezeichnung;
    QComboBox *Vorlage;
    QCheckBox *Standard;
    std::array<QComboBox *, 4> Teile{};
    std::array<QLabel *, 4> TeilBezeichnungen{};
    QLineEdit *Startwert;
    QLabel *VorschauText;
    ferolt::ui::SaveCancelRow Knoepfe;
    ferolt::ui::BalloonHint *Hinweis;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void VorlageAnwenden();
    void VorschauAktualisieren();
    void StartwertGeaendert(const QString &text);
    bool EingabenPruefen();

    TFO_NummernKreisNeuBearbeitenDM &m_dm;
    std::unique_ptr<ferolt::ui::FieldBinding> m_bindung;
    bool m_fuellen = false;
};

} // namespace ferolt::numberranges
