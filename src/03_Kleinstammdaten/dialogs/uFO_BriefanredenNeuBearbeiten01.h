#pragma once

// The letter salutation dialog: a label row with the personal switch and the name placeholders
// that the documents replace by the contact person's names; its data module, form and entries.

#include "LookupDialogMembers.h"

class QAction;
class QPushButton;

namespace ferolt::lookupdialogs {

class TFO_BriefanredenNeuBearbeitenDM : public products::LabelRowModule
{
    Q_OBJECT
public:
    explicit TFO_BriefanredenNeuBearbeitenDM(db::FbTransaction *Transaktion);

    // Opened for a contact (a firm): no personal salutation is offered.
    bool pub_FuerKontakt = false;
    // Takes "{Nachname}" and "{Vorname}" out of every language slot.
    void pub_NamensPlatzhalterEntfernen();
    void NeuenDatensatzVorbelegen(db::FbQuery &row, const QString &Vorgabe) override;

protected:
    QString check() override;
};

class TFO_BriefanredenNeuBearbeiten01 : public products::LabelRowDialog
{
    Q_OBJECT
public:
    explicit TFO_BriefanredenNeuBearbeiten01(TFO_BriefanredenNeuBearbeitenDM &dm, QWidget *parent = nullptr);

    QCheckBox *cxDBCheckBoxPersoenlich = nullptr;
    QPushButton *ButtonNachname = nullptr;
    QPushButton *ButtonVorname = nullptr;
    QAction *ActionNachnameEinfuegen = nullptr;
    QAction *ActionVornameEinfuegen = nullptr;

    void BriefanredePlatzhalterAktionenAktualisieren();
    void BriefanredePlatzhalterEinfuegen(const QString &Platzhalter);

private:
    TFO_BriefanredenNeuBearbeitenDM &m_dm;
};

inline const QString PlatzhalterNachname = QStringLiteral("{Nachname}");
inline const QString PlatzhalterVorname = QStringLiteral("{Vorname}");

// ID of the new row; -2 cancelled; -1 without the right. FuerKontakt: opened for a contact.
int BriefanredeNeuAnlegen(db::FbTransaction *Transaktion, bool FuerKontakt, const QString &Vorgabe);
// The ID; -2 cancelled; 0 held by another user; -1 without the right.
int BriefanredeBearbeiten(db::FbTransaction *Transaktion, std::int32_t ID);

} // namespace ferolt::lookupdialogs
