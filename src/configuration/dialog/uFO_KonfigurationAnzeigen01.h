#pragma once

// The configuration dialog "Konfiguration bearbeiten...": links to the local and the global
// pages on the left, the page under its heading on the right; pages are made when first shown.
// Every way of closing takes the pages' values over; "Speichern" closes only when the pages'
// checks pass and the edited rows could be posted.

#include "KonfigurationsSeiten.h"

#include "platform/ui/FormBase.h"

#include <array>
#include <cstdint>

class QGroupBox;
class QLabel;
class QStackedWidget;
namespace db {
class FbTransaction;
}
namespace ferolt::ui {
class BalloonHint;
struct SaveCancelRow;
}

namespace ferolt::configurationdialog {

class ConfigurationPage;
class TFO_KonfigurationAnzeigenDM;

class TFO_KonfigurationAnzeigen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_KonfigurationAnzeigen01(TFO_KonfigurationAnzeigenDM &dm, QWidget *parent = nullptr);
    ~TFO_KonfigurationAnzeigen01() override;

    // Checks the values of every page made so far; on a fault marks and focuses the bad controls
    // and shows the first one's hint (or the incomplete-input message). True when all is valid.
    bool Datensatzpruefung();
    void SeiteAnzeigen(int LinkIndex);

    // The link of a page; its colour in the program's 0x00BBGGRR form.
    QLabel *Link(int LinkIndex) const { return m_links[size_t(LinkIndex)]; }
    int LinkFarbe(int LinkIndex) const;
    // The page of a link once it was made; none before.
    ConfigurationPage *Seite(int LinkIndex) const;
    QString Ueberschrift() const;
    // The page shown on the right: the page's frame, a "Gesperrt" text or the empty tab of a page
    // that is not built.
    QWidget *AngezeigterTab() const;

    QGroupBox *cxGroupBoxUeberschrift = nullptr;
    QStackedWidget *RzPageControlAussen = nullptr;
    QStackedWidget *RzPageControlLokal = nullptr;
    QStackedWidget *RzPageControlGlobal = nullptr;
    QLabel *lblLokalGesperrt = nullptr;
    QLabel *lblGlobalGesperrt = nullptr;
    ferolt::ui::BalloonHint *BalloonHint = nullptr;
    QAction *ActionSpeichern = nullptr;
    QAction *ActionAbbrechen = nullptr;

    int AktuellerViewIndex = 0;
    bool LokaleEinstellungenGesperrt = false;
    bool GlobaleEinstellungenGesperrt = false;
    bool FormularAufruf = true;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

public:
    void done(int result) override;

private:
    void FormShow();
    void seiteErzeugen(int LinkIndex);
    bool speichernMoeglich();
    void seitenFreigeben();

    TFO_KonfigurationAnzeigenDM &m_dm;
    std::array<QLabel *, AnzahlSeiten> m_links{};
    std::array<QWidget *, AnzahlSeiten> m_tabs{};
    std::array<ConfigurationPage *, AnzahlSeiten> m_seiten{};
    bool m_angezeigt = false;
};

// Shows the dialog on a page (0-11; any other number shows page 0 without testing a right) with
// the group of that page opened. Transaktion: the caller's, in which the dialog works under the
// savepoint "KonfigurationAnzeigen"; none for the dialog's own. 0 saved, 254 cancelled (or the
// saving failed), 253 the right for the page is missing (the message was shown).
std::uint8_t KonfigurationsDialogAnzeigen(db::FbTransaction *Transaktion, int LinkIndex, int GruppenIndex);

} // namespace ferolt::configurationdialog
