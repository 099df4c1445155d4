#pragma once

// The pick lists of a document head whose lookup table offers a new entry: what the choose item,
// the separator and the new-entry item do. ID lists (0 choose, -1 new, -2 separator) keep the
// stored value on the separator; text lists (null, "-n-", "-t-") empty their column. A new entry
// is made in the document's transaction, the cache is reloaded on it and the list refilled; a
// cancelled or refused dialog, or a new row the refilled list lacks, counts as cancelled.

#include "documents/model/uUN_VorgangsTypen.h"

#include <QHash>
#include <QObject>
#include <QString>
#include <cstdint>
#include <functional>

namespace db {
class DataSet;
class FbTransaction;
}
namespace ferolt::ui {
class ImageComboBox;
class PickItemList;
}

namespace ferolt::documenteditors {

struct PickListSpec
{
    enum class Kind { Ids, Texts };
    // What an ordinary choice of an ID list does: write the ID, or hand it to the take-over
    // (delivery and payment conditions: 0 and above; VAT exemption: 0 and above, also the new row).
    enum class OnChoice { WriteId, TakeOver };

    Kind kind = Kind::Ids;
    QString column;
    OnChoice onChoice = OnChoice::WriteId;
    // The new-entry dialog on the document's transaction: the new row's ID, below 1 when nothing
    // was made. Empty: the new-entry item acts as a cancelled dialog.
    std::function<int(db::FbTransaction *)> newEntry;
    // The cache reload on the document's transaction.
    std::function<void(db::FbTransaction *)> reload;
    // Refills the items in the language given; gives the label (text lists: the stored text) of
    // the sought ID, empty when it is not there.
    std::function<QString(ui::PickItemList &, std::int32_t soughtId, int language)> refill;
    // Written by the frame: the take-over of a chosen condition or exemption.
    std::function<void(std::int32_t)> takeOver;
    // Asked before a take-over or a new entry (-1); false sets the list back (the payment
    // condition of a document with payments).
    std::function<bool(std::int32_t)> confirm;
    // Text lists: a chosen item of blanks empties the column (not for the country).
    bool blankEmpties = true;
    // The payment condition: a second event on the new-entry item opens no second dialog.
    bool guardsNewPayment = false;
    // The VAT exemption and an invoice's payment condition: a new row goes through the take-over as well.
    bool newRowTakenOver = false;
};

// The lists of the quote and order heads.
enum class HeadPickList {
    Kategorie, Status, Anrede, AnsprechpartnerAnrede, AnsprechpartnerTitel, Titel, Briefanrede, Land,
    Lieferkondition, Zahlungskondition, Umsatzsteuerbefreiung
};
// Column, dialog, reload and refill of a list from the lookup caches and the installed dialogs;
// the take-overs are left to the frame.
PickListSpec headPickListSpec(documents::TVorgangsArt art, HeadPickList liste);

class PickListController : public QObject
{
    Q_OBJECT
public:
    // What the handlers use of the document: its head, its transaction, read-only flag and
    // language; shown runs after a handler wrote (the frame shows the head again).
    struct Document
    {
        db::DataSet *head = nullptr;
        std::function<db::FbTransaction *()> transaction;
        std::function<bool()> readOnly;
        std::function<int()> language;
        std::function<void()> shown;
    };

    explicit PickListController(Document document, QObject *parent = nullptr);
    // The head of the document a kept frame shows next.
    void setHead(db::DataSet *head) { m_doc.head = head; }

    // The box's user choices run its handler (Qt reports only the user's choices, so the rule
    // "changed by the user since entering" holds for every list).
    void attach(ui::ImageComboBox *box, PickListSpec spec);
    const PickListSpec *spec(ui::ImageComboBox *box) const;
    // The attached box on a head column (null when none).
    ui::ImageComboBox *boxOf(const QString &column) const;
    // Every given attached box refilled in the document's language and set to the head's value.
    void zeigen(std::initializer_list<ui::ImageComboBox *> boxes);
    // The clerks of the list (USER_COMPLETE_NAME, ID) into the box, set to the head's USERID.
    void SachbearbeiterZeigen(ui::ImageComboBox *box, db::DataSet &clerks);
    // The handler of a box, for the item selected now.
    void handle(ui::ImageComboBox *box);

    // The frame sets this while its payment take-over posts the head.
    bool ZahlungNichtAktualisieren = false;
    bool ZahlungsArtWirdNeuAngelegt = false;

    // The clerk choice: copies the clerk's name data into the head, posts it, and switches to the
    // clerk's number range when the chosen one is bound to another clerk. Returns the number
    // range to select (the one given when it stays). Ignored while read-only.
    std::int32_t SachbearbeiterUebernehmen(db::DataSet &clerk, std::int32_t NummernKreisID,
                                           TNummernKreisArt Art, bool &geaendert);

private:
    void idList(ui::ImageComboBox *box, const PickListSpec &s);
    void textList(ui::ImageComboBox *box, const PickListSpec &s);
    int newEntry(ui::ImageComboBox *box, const PickListSpec &s);
    QString refill(ui::ImageComboBox *box, const PickListSpec &s, std::int32_t id);
    void edit();
    void restoreId(const PickListSpec &s);
    void writeId(const PickListSpec &s, std::int32_t id);
    void writeText(const PickListSpec &s, const QString &text);
    void show(ui::ImageComboBox *box, const PickListSpec &s);

    Document m_doc;
    QHash<ui::ImageComboBox *, PickListSpec> m_specs;
    bool m_running = false;
};

} // namespace ferolt::documenteditors
