#include "uFO_KleinStammdatenAnzeigen01.h"

#include "KleinstammdatenListen.h"
#include "uFO_KleinStammdatenAnzeigenDM.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStatusFerolt.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/FormStorageFile.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DatenbankRoutinen_Kleinstammdatenarten.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "03_Kleinstammdaten/uUN_DokumentKategorien.h"
#include "configuration/Konfiguration.h"
#include "platform/db/FbQuery.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/PickList.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridTypes.h"
#include "platform/ui/grid/GridView.h"
#include "ui/grids/GridLayoutFiles.h"
#include "ui/grids/GridServerSorting.h"
#include "ui/grids/ListTitleBar.h"
#include "ui/grids/uUN_GridActionsBereitstellen.h"

#include <QAction>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIdentityProxyModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTextBrowser>
#include <QToolBox>
#include <QVBoxLayout>

namespace ferolt::lookupwindow {

namespace {

const QColor Navy(0, 0, 128);
const QColor Maroon(128, 0, 0);

// The terms' list: the data set's columns and the calculated "Standard für..." text.
class StandardFuerModell : public QIdentityProxyModel
{
public:
    StandardFuerModell(bool zahlung, QObject *parent) : QIdentityProxyModel(parent), m_zahlung(zahlung) {}

    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : sourceModel()->columnCount() + 1;
    }
    QModelIndex index(int row, int column, const QModelIndex &parent = {}) const override
    {
        if (!parent.isValid() && column == extra() && row >= 0 && row < rowCount())
            return createIndex(row, column);
        return QIdentityProxyModel::index(row, column, parent);
    }
    QModelIndex parent(const QModelIndex &) const override { return {}; }
    QModelIndex sibling(int row, int column, const QModelIndex &) const override { return index(row, column); }
    QModelIndex mapToSource(const QModelIndex &i) const override
    {
        return i.isValid() && i.column() == extra() ? QModelIndex() : QIdentityProxyModel::mapToSource(i);
    }
    QVariant data(const QModelIndex &i, int role) const override
    {
        if (i.isValid() && i.column() == extra()) {
            if (role != Qt::DisplayRole && role != Qt::EditRole)
                return {};
            auto *quelle = static_cast<grid::DatasetModel *>(sourceModel());
            return StandardFuerText(m_zahlung, [&](const char *feld) {
                const int spalte = quelle->fieldIndex(QLatin1String(feld));
                return spalte < 0 ? 0 : quelle->value(i.row(), spalte).toInt();
            });
        }
        return QIdentityProxyModel::data(i, role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        if (o == Qt::Horizontal && section == extra()) {
            if (role == grid::FieldNameRole)
                return QStringLiteral("DEFAULT_CONDITIONS_DISPLAY");
            if (role == grid::ValueTypeRole)
                return QStringLiteral("String");
            if (role == Qt::DisplayRole)
                return QStringLiteral("Standard für...");
            return {};
        }
        return QIdentityProxyModel::headerData(section, o, role);
    }
    Qt::ItemFlags flags(const QModelIndex &i) const override
    {
        return i.isValid() && i.column() == extra() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : QIdentityProxyModel::flags(i);
    }

private:
    int extra() const { return sourceModel() ? sourceModel()->columnCount() : 0; }
    bool m_zahlung;
};

// After a data change "Bearbeiten" (and "Löschen") follow the row count on these lists; the
// third group (letter, purchase-order and price-request categories and states, calculation
// templates) keeps the states set when the list was shown.
enum class Folge { Beide, NurBearbeiten, Keine };

Folge folgeZuTabelle(const QString &t)
{
    static const QStringList nurBearbeiten{QStringLiteral("SUP_OFFER_STATES"), QStringLiteral("SUP_ORDER_STATES"),
                                           QStringLiteral("SUP_DELIVERY_STATES")};
    static const QStringList keine{QStringLiteral("SUP_LETTER_CATEGORIES"), QStringLiteral("SUP_LETTER_STATES"),
                                   QStringLiteral("SUP_CALCULATION_TEMPLATES"), QStringLiteral("SUP_PURCHASE_ORDER_CATEGORIES"),
                                   QStringLiteral("SUP_PURCHASE_ORDER_STATES"), QStringLiteral("SUP_PRICE_INQUIRY_CATEGORIES"),
                                   QStringLiteral("SUP_PRICE_INQUIRY_STATES")};
    if (nurBearbeiten.contains(t))
        return Folge::NurBearbeiten;
    return keine.contains(t) ? Folge::Keine : Folge::Beide;
}

} // namespace

// The splitter between the properties panel and the list.
struct TFO_KleinStammdatenAnzeigen01::Store : PropertiesStore
{
    explicit Store(TFO_KleinStammdatenAnzeigen01 *f) : form(f) {}
    void storeTo(SettingsText &text) const override
    {
        text.setValue(QStringLiteral("cxPropertiesStore"), QStringLiteral("cxSplitter.Position"),
                      QString::fromLatin1(form->Splitter->saveState().toBase64()));
    }
    void restoreFrom(const SettingsText &text) override
    {
        const QString wert = text.value(QStringLiteral("cxPropertiesStore"), QStringLiteral("cxSplitter.Position"));
        if (!wert.isEmpty())
            form->Splitter->restoreState(QByteArray::fromBase64(wert.toLatin1()));
    }
    TFO_KleinStammdatenAnzeigen01 *form;
};

TFO_KleinStammdatenAnzeigen01::TFO_KleinStammdatenAnzeigen01(TFO_KleinStammdatenAnzeigenDM &dm, QWidget *parent)
    : FeroltForm(parent), m_dm(dm), m_store(std::make_unique<Store>(this))
{
    setObjectName(KleinStammdatenSpeicherName);
    setWindowTitle(QStringLiteral("Kleinstammdaten bearbeiten"));
    setProperty("helpContext", 103010001);
    setWindowFlags(windowFlags() | Qt::WindowMaximizeButtonHint);
    resize(1100, 720);

    auto *haupt = new QVBoxLayout(this);
    auto *oben = new QHBoxLayout;
    haupt->addLayout(oben, 1);

    NavBar = new QToolBox(this);
    NavBar->setObjectName(QStringLiteral("dxNavBarKleinstammdaten"));
    NavBar->setFixedWidth(250);
    oben->addWidget(NavBar);
    QVBoxLayout *gruppenLayouts[AnzahlGruppen];
    for (int g = 0; g < AnzahlGruppen; ++g) {
        auto *seite = new QWidget(NavBar);
        seite->setObjectName(QLatin1String(NavigationsGruppen()[g].Name));
        gruppenLayouts[g] = new QVBoxLayout(seite);
        NavBar->addItem(seite, QString::fromUtf8(NavigationsGruppen()[g].Titel));
    }
    for (const TKleinstammdatenListe &l : KleinstammdatenListen()) {
        auto *link = new QLabel(NavBar->widget(l.Gruppe));
        const QString name = QStringLiteral("RzURLLabel") + QLatin1String(l.Link);
        link->setObjectName(name);
        link->setProperty("LinkText", QString::fromUtf8(l.LinkText));
        link->setTextFormat(Qt::RichText);
        link->setCursor(Qt::PointingHandCursor);
        linkFarbeSetzen(link, false);
        // Hidden links are reached only through their entry index.
        link->setVisible(!l.Versteckt);
        link->setEnabled(!l.Versteckt);
        const int view = l.ViewIndex;
        connect(link, &QLabel::linkActivated, this, [this, view] { AnsichtAktivieren(view); });
        gruppenLayouts[l.Gruppe]->addWidget(link);
        m_links.insert(name.toLower(), link);
    }
    for (QVBoxLayout *l : gruppenLayouts)
        l->addStretch(1);
    NavBar->setCurrentIndex(0);

    Splitter = new QSplitter(Qt::Vertical, this);
    Splitter->setObjectName(QStringLiteral("cxSplitter"));
    oben->addWidget(Splitter, 1);
    auto *eigenschaftenBox = new QGroupBox(QStringLiteral("Eigenschaften"), Splitter);
    auto *el = new QVBoxLayout(eigenschaftenBox);
    Eigenschaften = new QTextBrowser(eigenschaftenBox);
    Eigenschaften->setObjectName(QStringLiteral("Eigenschaften"));
    el->addWidget(Eigenschaften);
    Splitter->addWidget(eigenschaftenBox);

    ListBox = new QGroupBox(QStringLiteral("Liste"), Splitter);
    auto *ll = new QVBoxLayout(ListBox);
    cxGridKleinstammDaten = new grid::GridControl(ListBox);
    cxGridKleinstammDaten->setObjectName(QStringLiteral("cxGridKleinstammDaten"));
    ll->addWidget(cxGridKleinstammDaten, 1);
    Splitter->addWidget(ListBox);
    Splitter->setStretchFactor(0, 1);
    Splitter->setStretchFactor(1, 3);

    auto aktion = [this](const char *name, const QString &text, int taste) {
        auto *a = new QAction(text, this);
        a->setObjectName(QLatin1String(name));
        if (taste)
            a->setShortcut(QKeySequence(taste));
        addAction(a);
        return a;
    };
    ActionNeu = aktion("ActionNeu", QStringLiteral("Neu"), Qt::Key_F2);
    ActionBearbeiten = aktion("ActionBearbeiten", QStringLiteral("Bearbeiten"), Qt::Key_F3);
    ActionLoeschen = aktion("ActionLoeschen", QStringLiteral("Löschen"), Qt::Key_F4);
    ActionWechselkurseAktualisieren = aktion("ActionWechselkurseAktualisieren", QStringLiteral("Wechselkurse aktualisieren..."), 0);
    ActionSchliessen = aktion("ActionSchliessen", QStringLiteral("Schließen"), Qt::Key_F12);
    auto knopf = [this](QAction *a, QBoxLayout *in) {
        auto *b = new QPushButton(a->text(), this);
        b->setObjectName(QStringLiteral("Button") + a->objectName().mid(6));
        b->setAutoDefault(false);
        b->setEnabled(a->isEnabled());
        b->setVisible(a->isVisible());
        connect(b, &QPushButton::clicked, a, &QAction::trigger);
        connect(a, &QAction::changed, b, [a, b] {
            b->setEnabled(a->isEnabled());
            b->setVisible(a->isVisible());
        });
        in->addWidget(b);
    };
    auto *listenKnoepfe = new QHBoxLayout;
    for (QAction *a : {ActionNeu, ActionBearbeiten, ActionLoeschen, ActionWechselkurseAktualisieren})
        knopf(a, listenKnoepfe);
    listenKnoepfe->addStretch(1);
    ll->addLayout(listenKnoepfe);
    auto *unten = new QHBoxLayout;
    unten->addStretch(1);
    knopf(ActionSchliessen, unten);
    haupt->addLayout(unten);
    connect(ActionSchliessen, &QAction::triggered, this, [this] { done(QDialog::Accepted); });
    connect(ActionWechselkurseAktualisieren, &QAction::triggered, this, [this] {
        // The refresh changes the currencies: the right to edit small master data.
        const auto &recht = gridAktionsDienste().rechtErteilt;
        if (!recht || !recht(QStringLiteral("xKleintammdaten_Bearbeiten"))) {
            MeldungFehlendeRechte();
            return;
        }
        m_dm.pub_WechselkurseAktualisieren();
        if (m_viewIndex == 2)
            AnsichtAktivieren(2);
    });

    // One view per table (two for the text templates); every view read-only.
    for (const TKleinstammdatenView &v : KleinstammdatenViews()) {
        grid::GridView *view = cxGridKleinstammDaten->addView(grid::ViewKind::DBTable, v.Name);
        view->setKeyFieldName(QStringLiteral("ID"));
        view->setColumnAutoWidth(true);
        view->setGroupByBox(false);
        for (const TViewSpalte &s : v.Spalten) {
            grid::GridColumn *c = view->addColumn(v.Name + QLatin1String(s.Feld), QLatin1String(s.Feld), QString::fromUtf8(s.Titel));
            c->setVisible(s.Sichtbar);
            c->setVisibleForCustomization(s.Waehlbar);
            switch (s.Art) {
            case SpaltenArt::Standard:
            case SpaltenArt::Kontrollkaestchen:
                c->setEditorKind(grid::EditorKind::CheckBox);
                break;
            case SpaltenArt::Benutzer:
                c->setEditorKind(grid::EditorKind::LookupComboBox);
                for (const auto &[id, name] : m_dm.BenutzerNamen())
                    c->editor().lookupItems.push_back({id, name});
                break;
            case SpaltenArt::Datum:
                c->setEditorKind(grid::EditorKind::Date);
                break;
            case SpaltenArt::Preistyp:
                c->setEditorKind(grid::EditorKind::ImageComboBox);
                c->editor().imageItems = {{1, -1, QStringLiteral("EK")}, {2, -1, QStringLiteral("VK")}};
                break;
            case SpaltenArt::Ordnernummer:
                c->editor().onGetDisplayText = [](const QVariant &w) { return ferolt::lookups::KategorieOrdnernummerFormatieren(w.toInt()); };
                break;
            case SpaltenArt::Mahnstufe:
                c->setEditorKind(grid::EditorKind::ImageComboBox);
                break;
            default:
                break;
            }
        }
        auto *modell = new grid::DatasetModel(this);
        modell->setKeyFieldName(QStringLiteral("ID"));
        modell->setDataSet(&m_dm.ListenQuery(v.Tabelle));
        m_modelle << modell;
        if (v.Tabelle == QLatin1String("SUP_DELIVERY_CONDITIONS") || v.Tabelle == QLatin1String("SUP_PAYMENT_CONDITIONS")) {
            auto *proxy = new StandardFuerModell(v.Tabelle == QLatin1String("SUP_PAYMENT_CONDITIONS"), this);
            proxy->setSourceModel(modell);
            view->setDataModel(proxy);
        } else {
            view->setDataModel(modell);
        }
        connect(view, &grid::GridView::rowsChanged, this, [this, view] {
            if (view == m_view)
                aktionenNachDatenAenderung();
        });
        m_views << view;
    }

    AdvPopupMenuKleinstammdaten = new QMenu(this);
    AdvPopupMenuKleinstammdaten->setObjectName(QStringLiteral("AdvPopupMenuKleinstammdaten"));
    cxGridKleinstammDaten->setPopupMenu(AdvPopupMenuKleinstammdaten);
    GridActions = std::make_unique<TGridActionsBereitstellen>(cxGridKleinstammDaten);
    connect(AdvPopupMenuKleinstammdaten, &QMenu::aboutToShow, this, [this] {
        AdvPopupMenuKleinstammdaten->clear();
        QMenu *sub = AdvPopupMenuKleinstammdaten->addMenu(QStringLiteral("Ansicht-Optionen"));
        GridActions->AktualisiereGridZeiger(cxGridKleinstammDaten, m_exportName, daKeineAngabe);
        GridActions->gabPopupMenu = sub;
        TGridActionsAnsichtsOptionen o;
        AnsichtsOptionenAlleAktivieren(o);
        o.FilterZeile = false;
        TGridDruckOptionen &d = GridActions->gabDruckOptionen;
        d = TGridDruckOptionen{};
        d.DruckOptionenAnzeigen = true;
        d.PDFNachErzeugungAnzeigen = true;
        d.SeitenAusrichtung = poPortrait;
        GridActions->ErgaenzeMenuEintraege(o);
    });
}

TFO_KleinStammdatenAnzeigen01::~TFO_KleinStammdatenAnzeigen01()
{
    HourglassCursor sanduhr;
    if (m_angezeigt) {
        try {
            FormEinstellungenSpeichern(m_store.get(), KleinStammdatenSpeicherName);
        } catch (...) {
        }
        const QString layoutDatei = listLayoutFile(this);
        if (!layoutDatei.isEmpty())
            GridLayoutSpeichern(cxGridKleinstammDaten, layoutDatei);
    }
    for (grid::DatasetModel *m : std::as_const(m_modelle))
        m->setDataSet(nullptr);
    GridActions.reset();
}

QLabel *TFO_KleinStammdatenAnzeigen01::Link(const QString &Name) const { return m_links.value(Name.trimmed().toLower()); }

void TFO_KleinStammdatenAnzeigen01::LinkKlicken(const QString &Name)
{
    if (QLabel *l = Link(Name))
        emit l->linkActivated(QStringLiteral("#"));
}

void TFO_KleinStammdatenAnzeigen01::linkFarbeSetzen(QLabel *link, bool aktuell)
{
    const QColor farbe = aktuell ? Maroon : Navy;
    link->setProperty("LinkFarbe", farbe);
    link->setText(QStringLiteral("<a href=\"#\" style=\"color:%1\">%2</a>")
                      .arg(farbe.name(), link->property("LinkText").toString().toHtmlEscaped()));
}

void TFO_KleinStammdatenAnzeigen01::showEvent(QShowEvent *event)
{
    FeroltForm::showEvent(event);
    if (!m_angezeigt)
        FormShow();
}

void TFO_KleinStammdatenAnzeigen01::FormShow()
{
    m_angezeigt = true;
    HourglassCursor sanduhr;
    FormEinstellungenWiederherstellen(m_store.get(), KleinStammdatenSpeicherName);
    const QString layoutDatei = listLayoutFile(this);
    if (!layoutDatei.isEmpty())
        GridLayoutLaden(cxGridKleinstammDaten, layoutDatei);
    GridServerSortierungEinrichten(cxGridKleinstammDaten, QString());
    GridSpeicherOptionenRegistrieren(cxGridKleinstammDaten);

    m_viewIndex = 0;
    m_dm.BenutzerNamen();
    const int eintrag = m_dm.TempEintragsIndex;
    if (eintrag <= KleinstammdatenArtLetzte) {
        LinkKlicken(KleinstammdatenLabelNameHolen(eintrag));
        const QString gruppe = KleinstammdatenNavigationsGruppeHolen(eintrag);
        for (int g = 0; g < NavBar->count(); ++g)
            if (NavBar->widget(g)->objectName().compare(gruppe, Qt::CaseInsensitive) == 0)
                NavBar->setCurrentIndex(g);
    }

    ferolt::ui::PickItemList stufen;
    if (TGlobal *g = Global(); g && g->glKonfiguration && g->glKonfiguration->GrundEinstellungen())
        g->glKonfiguration->GrundEinstellungen()->MahnstufenComboboxFuellen(stufen, QString(), false);
    for (grid::GridView *v : std::as_const(m_views))
        if (grid::GridColumn *c = v->columnByFieldName(QStringLiteral("DUNNING_LEVEL")); c && v->name().endsWith(QLatin1Char('2'))) {
            c->editor().imageItems.clear();
            for (const ferolt::ui::PickItem &i : stufen.items())
                c->editor().imageItems.push_back({i.value, -1, i.description});
        }
}

grid::DatasetModel *TFO_KleinStammdatenAnzeigen01::modell(int view) const
{
    return view >= 0 && view < m_modelle.size() ? m_modelle[view] : nullptr;
}

void TFO_KleinStammdatenAnzeigen01::AnsichtAktivieren(int ViewIndex)
{
    const TKleinstammdatenListe *liste = ListeZuViewIndex(ViewIndex);
    if (!liste)
        return;
    HourglassCursor sanduhr;
    for (QLabel *l : std::as_const(m_links))
        linkFarbeSetzen(l, false);
    if (QLabel *l = Link(QStringLiteral("RzURLLabel") + QLatin1String(liste->Link)))
        linkFarbeSetzen(l, true);
    ActionWechselkurseAktualisieren->setVisible(ViewIndex == 2);

    // The list shown so far is closed before the next opens, the same one too.
    if (m_liste)
        modell(m_liste->View)->close();
    grid::GridView *view = m_views[liste->View];
    db::FbQuery &q = m_dm.ListenQuery(QLatin1String(liste->Tabelle));
    cxGridKleinstammDaten->setActiveView(view);
    if (liste->FilterFeld)
        q.param(QLatin1String(liste->FilterFeld)).setInteger(liste->FilterWert);
    modell(liste->View)->open();
    if (view->rowCount() > 0)
        view->setFocusedRowIndex(0);
    if (grid::GridColumn *c = view->columnByFieldName(QStringLiteral("DUNNING_LEVEL")); c && liste->View == m_views.indexOf(view)) {
        if (ViewIndex == 22) {
            c->setVisible(true);
            c->setVisibleForCustomization(true);
        } else if (ViewIndex == 24) {
            c->setVisible(false);
            c->setVisibleForCustomization(false);
        }
    }
    ListBox->setTitle(QString::fromUtf8(liste->Titel));
    m_exportName = QString::fromUtf8(liste->ExportName);

    ActionNeu->setEnabled(true);
    ActionBearbeiten->setEnabled(view->rowCount() > 0);
    ActionLoeschen->setEnabled(ActionBearbeiten->isEnabled());

    m_liste = liste;
    m_viewIndex = ViewIndex;
    m_view = view;
    view->setCustomizationFormVisible(false);
    view->expandAll();
}

void TFO_KleinStammdatenAnzeigen01::aktionenNachDatenAenderung()
{
    if (!m_liste)
        return;
    const Folge f = folgeZuTabelle(QLatin1String(m_liste->Tabelle));
    if (f == Folge::Keine)
        return;
    const bool zeilen = m_view->rowCount() > 0;
    ActionBearbeiten->setEnabled(zeilen);
    if (f == Folge::Beide)
        ActionLoeschen->setEnabled(zeilen);
}

void TFO_KleinStammdatenAnzeigen01::keyPressEvent(QKeyEvent *event)
{
    // Any key ends a balloon hint the window shows.
    for (ferolt::ui::BalloonHint *b : findChildren<ferolt::ui::BalloonHint *>())
        b->hideBalloon();
    FeroltForm::keyPressEvent(event);
}

} // namespace ferolt::lookupwindow
