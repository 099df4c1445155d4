#pragma once

// The dunning editor window: one or more dunning letters edited in tabs, previewed, printed and
// saved together. The family's window and session for kind 5, without a new-document tab
// (letters come from the wizard), with "Alle Mahnstufen öffnen" for the other letters of the
// shown letter's invoice.

#include "uUN_Mahnungen.h"

#include "documents/editors/DocumentEditorSession.h"
#include "documents/editors/DocumentEditorWindow.h"

#include <QMap>

class QPushButton;
namespace db { class FbTransaction; }

namespace ferolt::dunning {

// The output marks of a printed letter: template and letterhead.
struct TAusgabeMarke
{
    std::int32_t VorlagenID = 0;
    std::int32_t BriefpapierID = 0;
};
using TAusgabeMarken = QMap<std::int32_t, TAusgabeMarke>;

class TFO_MahnungBearbeiten01 : public documenteditors::DocumentEditorWindow
{
    Q_OBJECT
public:
    TFO_MahnungBearbeiten01(db::FbTransaction *Transaktion, TAusgabeMarken &Marken, QWidget *parent = nullptr);

    // Opens the letters of the shown letter's invoice that no tab holds; the count opened.
    int AlleMahnstufenOeffnen();
    // Whether a letter of the shown letter's invoice is not open.
    bool WeitereMahnstufenVorhanden() const;
    // The "document printed" event of the preview: the letter's row gets its output marks.
    void VorgangGedruckt(std::int32_t MahnungsID, std::int32_t VorlagenID, std::int32_t BriefpapierID);

    QPushButton *ButtonAlleMahnstufen = nullptr;

protected:
    void showEvent(QShowEvent *e) override;
    void saveFailed(documents::TVorgangsArt Art, processing::DocumentEditingModule &Modul, std::int8_t Code) override;
    QString titelText(bool Schreibgeschuetzt) const override;
    QString tabText(int TabIndex, const QString &Standard) const override;

private:
    void aktionenAktualisieren();
    void druckEreignisVerbinden();
    bool andereMahnungen(TMahnungsListe &Liste) const;

    TAusgabeMarken &m_marken;
};

class TFO_MahnungBearbeitenDM : public documenteditors::DocumentEditorSession
{
public:
    TFO_MahnungBearbeitenDM();
    int ZuletztErstellteMahnungsID = -2;
    TAusgabeMarken Marken;

protected:
    std::unique_ptr<documenteditors::DocumentEditorWindow> fensterErzeugen(db::FbTransaction *Transaktion) override;
    void afterOkCommitted(documenteditors::DocumentEditorWindow &Fenster) override;
};

// The highest letter ID kept after OK; -2 otherwise (cancelled, refused, nothing opened).
// Output marks of letters printed in the window are kept also when it is cancelled.
int MahnungBearbeiten(db::FbTransaction *Transaktion, const TMahnungsListe &Mahnungen);

} // namespace ferolt::dunning
