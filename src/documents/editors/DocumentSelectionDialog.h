#pragma once

// The modal pick of one document of a kind from a list limited by the shared period filter: a
// read-only snapshot of the documents with a contact that are not archived; "Übernehmen" (F10)
// hands the chosen one back, "Abbrechen" (F11) and the close box leave the caller's record alone.

#include "00_Hauptprogramm/01_Haupt-Datenmodul/VocabularyRecords.h"
#include "platform/ui/FormBase.h"
#include "ui/grids/ListPage.h"

#include <memory>

struct TZeitraumGrenzen;
namespace grid {
class GridView;
}

namespace ferolt::documents {
struct DocumentKindTraits;
}
namespace ferolt::processing {
class PeriodFilterLease;
}

namespace ferolt::documenteditors {

class DocumentSelectionData : public ListPageData
{
public:
    explicit DocumentSelectionData(const documents::DocumentKindTraits &art);
    ~DocumentSelectionData() override;

    const documents::DocumentKindTraits &art() const { return m_art; }
    // Rebuilds the statement for the period and reopens; 0.
    int pub_FilterungStarten(const TZeitraumGrenzen &Grenzen);
    // A kind with columns of its own gives its statement and adds its columns (true); the
    // family's set otherwise.
    virtual QString AuswahlSql(bool eingeschraenkt) const;
    virtual bool EigeneSpalten(ListPageFrame &, grid::GridView *) const { return false; }

private:
    const documents::DocumentKindTraits &m_art;
    std::unique_ptr<db::FbTransaction> m_snapshot;
};

class DocumentSelectionFrame : public ListPageFrame
{
    Q_OBJECT
public:
    DocumentSelectionFrame(DocumentSelectionData &data, QWidget *parent);

protected:
    void beforeOpen() override;

private:
    DocumentSelectionData &m_dm;
};

class DocumentSelectionDialog : public ferolt::ui::FeroltForm
{
    Q_OBJECT
public:
    explicit DocumentSelectionDialog(DocumentSelectionData &data, QWidget *parent = nullptr);
    ~DocumentSelectionDialog() override;

    DocumentSelectionFrame *frame() const { return m_frame; }
    QAction *ActionUebernehmen = nullptr;
    QAction *ActionAbbrechen = nullptr;
    // "Übernehmen" only with one chosen row.
    void ActionsDeAktivieren();
    void ZeitraumFilterStarten(const TZeitraumGrenzen &Grenzen);

protected:
    void showEvent(QShowEvent *event) override;
    void done(int result) override;

private:
    DocumentSelectionData &m_dm;
    DocumentSelectionFrame *m_frame = nullptr;
    std::unique_ptr<processing::PeriodFilterLease> m_periode;
    struct Store;
    std::unique_ptr<Store> m_store;
};

// The entry: the chosen document's ID with the record filled, or -2.
using MakeSelectionData = std::function<std::unique_ptr<DocumentSelectionData>()>;
using MakeSelectionDialog = std::function<std::unique_ptr<DocumentSelectionDialog>(DocumentSelectionData &)>;
// Whether the user may see the kind's list; without the right the message is shown (the entries of
// credit notes and letters answer -2 then).
bool selectionListRightGranted(int VorgangsArt);
int documentSelection(const MakeSelectionData &makeData, const MakeSelectionDialog &makeDialog,
                      TAusgewaehlterVorgang &AusgewaehlterVorgang);

} // namespace ferolt::documenteditors
