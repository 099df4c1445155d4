#include "PickListController.h"

#include "DocumentLookupRowDialog.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Kleinstammdaten.h"
#include "01_Stammdaten/01_Kontaktverwaltung/EditorSupport.h"
#include "03_Kleinstammdaten/LookupLists.h"
#include "documents/model/uUN_NummernKreisRoutinen.h"
#include "platform/db/DataSet.h"
#include "platform/ui/PickList.h"
#include "platform/ui/PickListWidgets.h"

#include <QSignalBlocker>

namespace ferolt::documenteditors {

namespace {

const QString Neu = QStringLiteral("-n-");
const QString Trenner = QStringLiteral("-t-");

lookups::LookupLists *listen() { return lookups::LookupLists::current(); }

// The lookup lists reload on the document's transaction, so its uncommitted new row is seen.
void neuLaden(db::FbTransaction *t, const std::function<std::uint8_t(lookups::LookupLists &, db::FbTransaction *)> &f)
{
    if (lookups::LookupLists *l = listen())
        f(*l, t);
}

std::function<int(db::FbTransaction *)> lookupRowNew(const QString &tabelle)
{
    return [tabelle](db::FbTransaction *t) {
        const DocumentLookupRowEntry *e = documentLookupRowEntry(tabelle);
        // New rows made from a document offer no days.
        return e && e->Neu ? e->Neu(t, false) : -2;
    };
}

using contacts::LookupEntryDialogs;

template <class F>
std::function<int(db::FbTransaction *)> ohneVorgabe(F LookupEntryDialogs::*member)
{
    return [member](db::FbTransaction *t) {
        const F &f = contacts::lookupEntryDialogs().*member;
        return f ? f(t, QString()) : -2;
    };
}

// A category or state list of a supplier kind: its column, table and session list.
template <class Liste, class Neu>
PickListSpec einkaufsListe(const QString &spalte, const QString &tabelle, Liste lookups::LookupLists::*liste, Neu neuLesen)
{
    PickListSpec s;
    s.column = spalte;
    s.newEntry = lookupRowNew(tabelle);
    s.reload = [liste, neuLesen](db::FbTransaction *t) {
        neuLaden(t, [liste, neuLesen](lookups::LookupLists &l, db::FbTransaction *t) { return neuLesen(l.*liste, t); });
    };
    s.refill = [liste](ui::PickItemList &items, std::int32_t id, int) {
        QString label;
        if (lookups::LookupLists *l = listen())
            (l->*liste).ComboboxFuellen(items, label, id, false);
        return label;
    };
    return s;
}

} // namespace

PickListSpec headPickListSpec(documents::TVorgangsArt art, HeadPickList liste)
{
    using L = lookups::LookupLists;
    const bool angebot = art == 0;
    // Purchase orders and price requests keep their own lists.
    if (art == 7 && liste == HeadPickList::Kategorie)
        return einkaufsListe(QStringLiteral("PURCHASE_ORDER_CATEGORY"), QStringLiteral("SUP_PURCHASE_ORDER_CATEGORIES"),
                             &L::ksdBestellKategorien, [](auto &l, db::FbTransaction *t) { return l.BestellKategorienAktualisieren(t); });
    if (art == 8 && liste == HeadPickList::Kategorie)
        return einkaufsListe(QStringLiteral("PRICEINQUIRY_CATEGORY"), QStringLiteral("SUP_PRICE_INQUIRY_CATEGORIES"),
                             &L::ksdPreisanfrageKategorien, [](auto &l, db::FbTransaction *t) { return l.PreisanfrageKategorienAktualisieren(t); });
    if (art == 8 && liste == HeadPickList::Status)
        return einkaufsListe(QStringLiteral("PRICEINQUIRY_STATE"), QStringLiteral("SUP_PRICE_INQUIRY_STATES"),
                             &L::ksdPreisanfrageStatuus, [](auto &l, db::FbTransaction *t) { return l.PreisanfrageStatuusAktualisieren(t); });
    PickListSpec s;
    // Credit notes: their own categories ("-n-" through the kind's registered dialog).
    if (art == 4 && liste == HeadPickList::Kategorie) {
        s.column = QStringLiteral("CREDIT_CATEGORY");
        s.newEntry = lookupRowNew(QStringLiteral("SUP_CREDIT_CATEGORIES"));
        s.reload = [](db::FbTransaction *t) {
            neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdGutschriftsKategorien.GutschriftsKategorienAktualisieren(t); });
        };
        s.refill = [](ui::PickItemList &items, std::int32_t id, int) {
            QString label;
            if (L *l = listen())
                l->ksdGutschriftsKategorien.ComboboxFuellen(items, label, id, false);
            return label;
        };
        return s;
    }
    // Delivery notes and invoices: their own category list, the delivery note's state list.
    if ((art == 2 || art == 3) && (liste == HeadPickList::Kategorie || liste == HeadPickList::Status)) {
        const bool ls = art == 2;
        if (liste == HeadPickList::Kategorie) {
            s.column = ls ? QStringLiteral("DELIVERY_CATEGORY") : QStringLiteral("INVOICE_CATEGORY");
            s.newEntry = lookupRowNew(ls ? QStringLiteral("SUP_DELIVERY_CATEGORIES") : QStringLiteral("SUP_INVOICE_CATEGORIES"));
            s.reload = [ls](db::FbTransaction *t) {
                neuLaden(t, [ls](L &l, db::FbTransaction *t) {
                    return ls ? l.ksdLieferscheinKategorien.LieferscheinKategorienAktualisieren(t)
                              : l.ksdRechnungsKategorien.RechnungsKategorienAktualisieren(t);
                });
            };
            s.refill = [ls](ui::PickItemList &items, std::int32_t id, int) {
                QString label;
                if (L *l = listen())
                    ls ? l->ksdLieferscheinKategorien.ComboboxFuellen(items, label, id, false)
                       : l->ksdRechnungsKategorien.ComboboxFuellen(items, label, id, false);
                return label;
            };
        } else if (ls) {
            s.column = QStringLiteral("DELIVERY_STATE");
            s.newEntry = lookupRowNew(QStringLiteral("SUP_DELIVERY_STATES"));
            s.reload = [](db::FbTransaction *t) {
                neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdLieferscheinStatuus.LieferscheinStatuusAktualisieren(t); });
            };
            s.refill = [](ui::PickItemList &items, std::int32_t id, int) {
                QString label;
                if (L *l = listen())
                    l->ksdLieferscheinStatuus.ComboboxFuellen(items, label, id, false);
                return label;
            };
        }
        return s;
    }
    switch (liste) {
    case HeadPickList::Kategorie:
        s.column = angebot ? QStringLiteral("OFFER_CATEGORY") : QStringLiteral("ORDER_CATEGORY");
        s.newEntry = lookupRowNew(angebot ? QStringLiteral("SUP_OFFER_CATEGORIES") : QStringLiteral("SUP_ORDER_CATEGORIES"));
        s.reload = [angebot](db::FbTransaction *t) {
            neuLaden(t, [angebot](L &l, db::FbTransaction *t) {
                return angebot ? l.ksdAngebotsKategorien.AngebotsKategorienAktualisieren(t)
                               : l.ksdAuftragsKategorien.AuftragsKategorienAktualisieren(t);
            });
        };
        s.refill = [angebot](ui::PickItemList &items, std::int32_t id, int) {
            QString label;
            if (L *l = listen())
                angebot ? l->ksdAngebotsKategorien.ComboboxFuellen(items, label, id, false)
                        : l->ksdAuftragsKategorien.ComboboxFuellen(items, label, id, false);
            return label;
        };
        break;
    case HeadPickList::Status:
        s.column = angebot ? QStringLiteral("OFFER_STATE") : QStringLiteral("ORDER_STATE");
        s.newEntry = lookupRowNew(angebot ? QStringLiteral("SUP_OFFER_STATES") : QStringLiteral("SUP_ORDER_STATES"));
        s.reload = [angebot](db::FbTransaction *t) {
            neuLaden(t, [angebot](L &l, db::FbTransaction *t) {
                return angebot ? l.ksdAngebotsStatuus.AngebotsStatuusAktualisieren(t) : l.ksdAuftragsStatuus.AuftragsStatuusAktualisieren(t);
            });
        };
        s.refill = [angebot](ui::PickItemList &items, std::int32_t id, int) {
            QString label;
            if (L *l = listen())
                angebot ? l->ksdAngebotsStatuus.ComboboxFuellen(items, label, id, false)
                        : l->ksdAuftragsStatuus.ComboboxFuellen(items, label, id, false);
            return label;
        };
        break;
    case HeadPickList::Anrede:
    case HeadPickList::AnsprechpartnerAnrede:
        s.kind = PickListSpec::Kind::Texts;
        s.column = liste == HeadPickList::Anrede ? QStringLiteral("SALUTATION") : QStringLiteral("PERSON_SALUTATION");
        s.newEntry = ohneVorgabe(&LookupEntryDialogs::AnredeNeuAnlegen);
        s.reload = [](db::FbTransaction *t) { neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdAnreden.AnredenlisteAktualisieren(t); }); };
        s.refill = [](ui::PickItemList &items, std::int32_t id, int sprache) {
            QString label;
            if (L *l = listen())
                l->ksdAnreden.ComboboxFuellen(items, label, id, sprache);
            return label;
        };
        break;
    case HeadPickList::AnsprechpartnerTitel:
    case HeadPickList::Titel:
        s.kind = PickListSpec::Kind::Texts;
        s.column = liste == HeadPickList::Titel ? QStringLiteral("TITLE") : QStringLiteral("PERSON_TITLE");
        s.newEntry = ohneVorgabe(&LookupEntryDialogs::TitelNeuAnlegen);
        s.reload = [](db::FbTransaction *t) { neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdTitel.TitellisteAktualisieren(t); }); };
        s.refill = [](ui::PickItemList &items, std::int32_t id, int sprache) {
            QString label;
            if (L *l = listen())
                l->ksdTitel.ComboboxFuellen(items, label, id, sprache);
            return label;
        };
        break;
    case HeadPickList::Briefanrede:
        s.kind = PickListSpec::Kind::Texts;
        s.column = QStringLiteral("SALUTATORY_ADDRESS");
        // The letter salutations of a contact.
        s.newEntry = [](db::FbTransaction *t) {
            const auto &f = contacts::lookupEntryDialogs().BriefanredeNeuAnlegen;
            return f ? f(t, 1, QString()) : -2;
        };
        s.reload = [](db::FbTransaction *t) {
            neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdBriefanreden.BriefanredenlisteAktualisieren(t); });
        };
        s.refill = [](ui::PickItemList &items, std::int32_t id, int sprache) {
            QString label;
            if (L *l = listen())
                l->ksdBriefanreden.ComboboxFuellen(items, label, id, true, sprache);
            return label;
        };
        break;
    case HeadPickList::Land:
        s.kind = PickListSpec::Kind::Texts;
        s.column = QStringLiteral("COUNTRY");
        s.blankEmpties = false;
        s.newEntry = ohneVorgabe(&LookupEntryDialogs::LandNeuAnlegen);
        s.reload = [](db::FbTransaction *t) { neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdLaender.LaenderlisteAktualisieren(t); }); };
        s.refill = [](ui::PickItemList &items, std::int32_t id, int) {
            QString code;
            if (L *l = listen())
                l->ksdLaender.ComboboxFuellen(items, code, id, false, true);
            return code;
        };
        break;
    case HeadPickList::Lieferkondition:
        s.column = QStringLiteral("DELIVERY_CONDITIONID");
        s.onChoice = PickListSpec::OnChoice::TakeOver;
        s.newEntry = [](db::FbTransaction *t) {
            const auto &f = contacts::lookupEntryDialogs().LieferKonditionNeuAnlegen;
            return f ? f(t, QString()) : -2;
        };
        s.reload = [](db::FbTransaction *t) {
            neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdLieferkonditionen.LieferkonditionenlisteAktualisieren(t); });
        };
        s.refill = [](ui::PickItemList &items, std::int32_t id, int) {
            QString label;
            if (L *l = listen())
                l->ksdLieferkonditionen.ComboboxFuellen(items, label, id, false);
            return label;
        };
        break;
    case HeadPickList::Zahlungskondition:
        s.column = QStringLiteral("PAYMENT_CONDITIONID");
        s.onChoice = PickListSpec::OnChoice::TakeOver;
        s.guardsNewPayment = true;
        // An invoice takes a new condition's terms and texts over as a chosen one's: by its
        // number alone the head kept the old due days, discount and payment text.
        s.newRowTakenOver = art == 3;
        s.newEntry = [](db::FbTransaction *t) {
            const auto &f = contacts::lookupEntryDialogs().ZahlungsBedingungNeuAnlegen;
            // The user chooses the category of the new terms.
            return f ? f(t, -1, QString()) : -2;
        };
        s.reload = [](db::FbTransaction *t) {
            neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdZahlungskonditionen.ZahlungskonditionenlisteAktualisieren(t); });
        };
        s.refill = [](ui::PickItemList &items, std::int32_t id, int) {
            QString label;
            if (L *l = listen())
                l->ksdZahlungskonditionen.ComboboxFuellen(items, label, id, false);
            return label;
        };
        break;
    case HeadPickList::Umsatzsteuerbefreiung:
        s.column = QStringLiteral("VATEXEMPTIONID");
        s.onChoice = PickListSpec::OnChoice::TakeOver;
        s.newRowTakenOver = true;
        s.newEntry = [](db::FbTransaction *t) {
            const auto &f = contacts::lookupEntryDialogs().UmsatzsteuerbefreiungNeuAnlegen;
            return f ? f(t) : -2;
        };
        s.reload = [](db::FbTransaction *t) {
            neuLaden(t, [](L &l, db::FbTransaction *t) { return l.ksdUmsatzSteuerBefreiung.UmsatzsteuerBefreiungAktualisieren(t); });
        };
        s.refill = [](ui::PickItemList &items, std::int32_t id, int) {
            QString label;
            if (L *l = listen())
                l->ksdUmsatzSteuerBefreiung.ComboboxFuellen(items, label, id, false);
            return label;
        };
        break;
    }
    return s;
}

PickListController::PickListController(Document document, QObject *parent) : QObject(parent), m_doc(std::move(document)) {}

void PickListController::zeigen(std::initializer_list<ui::ImageComboBox *> boxes)
{
    db::DataSet *k = m_doc.head;
    if (!k || !k->isOpen())
        return;
    const int sprache = m_doc.language ? m_doc.language() : 1;
    for (ui::ImageComboBox *box : boxes) {
        const PickListSpec *s = spec(box);
        if (!s || !s->refill)
            continue;
        db::Field *f = k->findField(s->column);
        const QVariant wert = f ? f->value() : QVariant();
        ui::PickItemList items;
        s->refill(items, s->kind == PickListSpec::Kind::Ids ? wert.toInt() : -100, sprache);
        QSignalBlocker sperre(box);
        box->setItems(items);
        if (s->kind == PickListSpec::Kind::Ids)
            box->setValue(wert.toInt());
        else if (!box->setValue(wert.toString()) && box->count() > 0)
            box->setCurrentIndex(0); // an empty text shows the first item
    }
}

void PickListController::SachbearbeiterZeigen(ui::ImageComboBox *box, db::DataSet &clerks)
{
    ui::PickItemList items;
    if (clerks.isOpen())
        for (clerks.first(); !clerks.eof(); clerks.next())
            items.add(clerks.field(QStringLiteral("USER_COMPLETE_NAME")).asString(), clerks.field(QStringLiteral("ID")).asInteger());
    QSignalBlocker sperre(box);
    box->setItems(items);
    if (m_doc.head && m_doc.head->isOpen())
        box->setValue(m_doc.head->field(QStringLiteral("USERID")).asInteger());
}

void PickListController::attach(ui::ImageComboBox *box, PickListSpec spec)
{
    // A wheel turned over a closed list scrolls the page: it never picks a condition whose texts
    // would replace the document's.
    box->setWheelKeepsChoice(true);
    box->setMaxVisibleItems(20);
    m_specs.insert(box, std::move(spec));
    connect(box, &QComboBox::activated, this, [this, box] { handle(box); });
}

const PickListSpec *PickListController::spec(ui::ImageComboBox *box) const
{
    auto it = m_specs.constFind(box);
    return it == m_specs.cend() ? nullptr : &it.value();
}

ui::ImageComboBox *PickListController::boxOf(const QString &column) const
{
    for (auto it = m_specs.cbegin(); it != m_specs.cend(); ++it)
        if (it.value().column.compare(column, Qt::CaseInsensitive) == 0)
            return it.key();
    return nullptr;
}

void PickListController::handle(ui::ImageComboBox *box)
{
    const PickListSpec *s = spec(box);
    // A dialog or a refill inside a handler may report another choice: it is not handled twice.
    if (!s || m_running || box->currentIndex() < 0 || !m_doc.head)
        return;
    m_running = true;
    struct Ende
    {
        bool &b;
        ~Ende() { b = false; }
    } ende{m_running};
    if (s->kind == PickListSpec::Kind::Ids) {
        // A read-only document ignores its ID lists (the text lists still react).
        if (m_doc.readOnly && m_doc.readOnly())
            return;
        idList(box, *s);
    } else {
        textList(box, *s);
    }
    show(box, *s);
}

void PickListController::idList(ui::ImageComboBox *box, const PickListSpec &s)
{
    if (s.guardsNewPayment && ZahlungNichtAktualisieren)
        return;
    const int wert = box->value().toInt();
    if (wert == -2) {
        if (s.guardsNewPayment)
            ZahlungsArtWirdNeuAngelegt = false;
        restoreId(s);
        return;
    }
    if (wert != -1 || (s.guardsNewPayment && ZahlungsArtWirdNeuAngelegt)) {
        if (wert < 0)
            return;
        if (s.onChoice == PickListSpec::OnChoice::WriteId) {
            if (wert > 0)
                writeId(s, wert);
            return;
        }
        if (s.guardsNewPayment)
            ZahlungsArtWirdNeuAngelegt = false;
        if (s.confirm && !s.confirm(wert)) {
            restoreId(s);
            return;
        }
        if (s.takeOver)
            s.takeOver(wert);
        return;
    }
    if (s.confirm && !s.confirm(-1)) {
        restoreId(s);
        return;
    }
    const int id = newEntry(box, s);
    if (id < 1) {
        restoreId(s);
        return;
    }
    if (s.guardsNewPayment)
        ZahlungsArtWirdNeuAngelegt = true;
    if (refill(box, s, id).isEmpty()) {
        restoreId(s);
        return;
    }
    // The exemption's new reason goes through its take-over; the other lists take the ID.
    if (s.newRowTakenOver) {
        edit();
        if (s.takeOver)
            s.takeOver(id);
        return;
    }
    writeId(s, id);
}

void PickListController::textList(ui::ImageComboBox *box, const PickListSpec &s)
{
    const QVariant v = box->value();
    const QString wert = v.toString();
    if (wert == Trenner) {
        writeText(s, QString());
        return;
    }
    if (wert != Neu) {
        if (!v.isNull() && wert.trimmed().isEmpty()) {
            if (s.blankEmpties)
                writeText(s, QString());
        } else {
            // An ordinary item is the stored text itself.
            writeText(s, v.isNull() ? QString() : wert);
        }
        return;
    }
    const int id = newEntry(box, s);
    if (id < 1) {
        writeText(s, QString());
        return;
    }
    writeText(s, refill(box, s, id));
}

int PickListController::newEntry(ui::ImageComboBox *, const PickListSpec &s)
{
    // Without its dialog the new-entry item is a cancelled dialog.
    if (!s.newEntry)
        return -2;
    return s.newEntry(m_doc.transaction ? m_doc.transaction() : nullptr);
}

QString PickListController::refill(ui::ImageComboBox *box, const PickListSpec &s, std::int32_t id)
{
    db::FbTransaction *t = m_doc.transaction ? m_doc.transaction() : nullptr;
    if (s.reload)
        s.reload(t);
    if (!s.refill)
        return {};
    ui::PickItemList items;
    const int sprache = s.kind == PickListSpec::Kind::Texts && s.column != QLatin1String("COUNTRY") && m_doc.language ? m_doc.language() : 1;
    const QString label = s.refill(items, id, sprache);
    box->setItems(items);
    return label;
}

void PickListController::edit()
{
    if (!m_doc.head->isEditing())
        m_doc.head->edit();
}

void PickListController::restoreId(const PickListSpec &s)
{
    edit();
    // The stored value again; a null column becomes 0 (the choose item).
    db::Field &f = m_doc.head->field(s.column);
    f.setInteger(f.asInteger());
}

void PickListController::writeId(const PickListSpec &s, std::int32_t id)
{
    edit();
    m_doc.head->field(s.column).setInteger(id);
}

void PickListController::writeText(const PickListSpec &s, const QString &text)
{
    edit();
    db::Field &f = m_doc.head->field(s.column);
    if (text.isEmpty())
        f.clear();
    else
        f.setString(text);
}

void PickListController::show(ui::ImageComboBox *box, const PickListSpec &s)
{
    const db::Field &f = m_doc.head->field(s.column);
    if (s.kind == PickListSpec::Kind::Ids)
        box->setValue(f.asInteger());
    else
        box->setValue(f.isNull() ? QVariant() : QVariant(f.asString()));
    if (m_doc.shown)
        m_doc.shown();
}

std::int32_t PickListController::SachbearbeiterUebernehmen(db::DataSet &clerk, std::int32_t NummernKreisID,
                                                            TNummernKreisArt Art, bool &geaendert)
{
    geaendert = false;
    if ((m_doc.readOnly && m_doc.readOnly()) || !m_doc.head)
        return NummernKreisID;
    edit();
    db::DataSet &k = *m_doc.head;
    k.field(QStringLiteral("USERID")).setValue(clerk.field(QStringLiteral("ID")).value());
    k.field(QStringLiteral("USER_SALUTATION")).setValue(clerk.field(QStringLiteral("SALUTATION")).value());
    k.field(QStringLiteral("USER_TITLE")).setValue(clerk.field(QStringLiteral("TITLE")).value());
    k.field(QStringLiteral("USER_NAME1")).setValue(clerk.field(QStringLiteral("NAME1")).value());
    k.field(QStringLiteral("USER_NAME2")).setValue(clerk.field(QStringLiteral("NAME2")).value());
    // Both kinds post the clerk at once.
    k.post();
    db::FbTransaction *t = m_doc.transaction ? m_doc.transaction() : nullptr;
    if (NummernKreisID <= 0 || documents::HoleSachbearbeiterZuNummernKreis(t, NummernKreisID) == 0)
        return NummernKreisID;
    const std::int32_t neu =
        documents::HoleNummernKreisIDZuSachbearbeiter(t, clerk.field(QStringLiteral("ID")).asInteger(), Art);
    if (neu <= 0)
        return NummernKreisID;
    geaendert = true;
    return neu;
}

} // namespace ferolt::documenteditors
