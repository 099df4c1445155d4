#pragma once

// The frame of the contact persons' list, grouped by contact: the contact button opens the
// focused person's customer or supplier (F3), the e-mail goes to the person.

#include "ui/grids/ListPage.h"

namespace ferolt::contacts {

class TFR_AnsprechpartnerDM;

class TFR_Ansprechpartner01 : public ListPageFrame
{
    Q_OBJECT
public:
    explicit TFR_Ansprechpartner01(TFR_AnsprechpartnerDM &dm, QWidget *parent = nullptr);
    ~TFR_Ansprechpartner01() override;

    grid::GridView *cxGridAnsprechpartnerDBTableViewAnsprechpartner = nullptr;
    // Never visible, never enabled: persons are kept in the contact editor.
    QAction *ActionNeu = nullptr;
    QAction *ActionBearbeiten = nullptr;
    QAction *ActionLoeschen = nullptr;
    QAction *ActionGeheZuKunde = nullptr;
    QAction *ActionGeheZuLieferant = nullptr;
    QAction *ActionEmailSenden = nullptr;
    // The action the contact button and the "Kontakt bearbeiten" entries carry now.
    QAction *KontaktAktion() const { return m_kontaktAktion; }

    void ActionsDeAktivieren() override;

private:
    void kontaktAktionBinden();
    void kontaktBearbeiten(bool kunde);
    void emailSenden();

    QAction *m_kontaktAktion = nullptr;
    // The button and the two menu entries that carry the contact action.
    QAction *m_knopf = nullptr;
    QAction *m_popupEintrag = nullptr;
    QAction *m_weitereEintrag = nullptr;
};

} // namespace ferolt::contacts
