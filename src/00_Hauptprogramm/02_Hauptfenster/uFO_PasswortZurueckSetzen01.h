#pragma once

// Resetting any user's password without the old one: a service function for those who hold the
// right to edit users. Only a verifier of the new password is stored.

#include "platform/ui/FormBase.h"

#include <memory>

class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
namespace db {
class FbQuery;
class FbTransaction;
}

class TFO_PasswortZurueckSetzen01 : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit TFO_PasswortZurueckSetzen01(QWidget *parent = nullptr);
    ~TFO_PasswortZurueckSetzen01() override;

    // "Passwort zurücksetzen" for the focused user.
    void PasswortZuruecksetzen();
    void BenutzerFokussieren(int benutzerID);

    int BenutzerID = -1000;
    QTableWidget *cxGridBenutzer;
    QLineEdit *cxTextEditPasswort;
    QLineEdit *cxTextEditPasswortWiederholung;
    QPushButton *ButtonPasswortZuruecksetzen;
    QLabel *cxLabelHinweis;
    QPushButton *ButtonSchliessen;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void hinweis(const QString &text, bool fehler);

    std::unique_ptr<db::FbTransaction> m_transaktion;
    std::unique_ptr<db::FbQuery> IBOQueryBenutzer;
};

// Shows the reset window modally: 1; 0 without the right to edit users.
int PasswortZuruecksetzenAnzeigen();
