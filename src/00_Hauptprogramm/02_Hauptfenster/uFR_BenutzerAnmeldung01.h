#pragma once

// The logon area: a frame in the main window's content panel where the user picks a company,
// a user and types the password. A logon that goes through calls back into the main window.

#include <QWidget>
#include <functional>

class QAction;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
namespace ferolt::ui { class ImageComboBox; }

// One per process, created on first use.
struct TFR_BenutzerAnmeldungDM
{
    std::function<void()> AnmeldungDurchfuehren;
    bool KeineAnmeldungBeiCreate = false;
    bool UpdateDerDatenbankBeimMandantenWechselErfolgreich = false;
};

class TFR_BenutzerAnmeldung01 : public QWidget
{
    Q_OBJECT
public:
    explicit TFR_BenutzerAnmeldung01(QWidget *AOwner);

    void FrameAktivieren(bool Aktiv);
    void FrameAktualisieren(int Aktualsierungsart, int AktuelleDatensatzID);
    void Anmelden();
    void FokusSetzen();

    ferolt::ui::ImageComboBox *cxImageComboBoxMandanten;
    QLineEdit *cxPopupEditBenutzerName;
    QListWidget *AdvSmoothListBoxBenutzerListe;
    QLineEdit *cxTextEditKennwort;
    QPushButton *AdvGlassButtonFerolt2;
    QLabel *cxLabelStandardKennwort;
    QAction *ActionAnmelden;

    // The users' pick list: every user but the system and super user and hidden ones (the
    // built-in Administrator always), "last name, first name", sorted.
    void BenutzerListeFuellen();

signals:
    // The company picked in the list is now the connected one (or, when neither it nor the
    // previous one could be opened, none is).
    void MandantGewechselt();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void LetzteAnmeldungLesen(QString &Name, int &Nummer) const;
    // Shows that company in the box, or the first listed one when it is gone; the number shown.
    int MandantAnbieten(int nummer);
    int BenutzerIndexErmitteln() const;
    void MandantenFuellen();
    void MandantSetzenOhneWechsel(int nummer);
    void cxImageComboBoxMandantenPropertiesChange();
    void cxPopupEditBenutzerNameExit();
    void cxPopupEditBenutzerNamePropertiesPopup();
    void AdvSmoothListBoxBenutzerListeItemClick(QListWidgetItem *item);
    void StandardKennwortHinweis(bool zeigen);
    bool beideFelderGefuellt() const;

    bool m_wechselAktiv = true;
};

// What a logon needs, in the main program and in a backup process alike: the user objects, the
// company folders and database accounts, the user list reloaded with each company, the
// connection failure shown.
void AnmeldungsDiensteEinrichten();
void AnmeldungDatenmodulBereitstellen();
TFR_BenutzerAnmeldungDM *AnmeldungDatenmodul();
// The frame shown now (or kept after a logon), nullptr before the first showing.
TFR_BenutzerAnmeldung01 *BenutzerAnmeldungFrame();
void BenutzerAnmeldungAnzeigen(QWidget *panel, std::function<void()> Anmeldung, bool KeineAnmeldungBeiCreate);
void BenutzerAnmeldungFrameFreigeben();
void BenutzerAnmeldungSchliessen();
// The hint that a chosen company could not be logged on to (its file gone, its server away).
void MandantNichtErreichtMelden(int nummer);
