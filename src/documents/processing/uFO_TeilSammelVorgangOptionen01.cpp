/*
 * Lets the user choose how document positions are converted, either from one source document into
 * several new kinds or from many sources into one collective document. The data module holds the
 * rows, filters and results. The grid model reads the rows and hands edits back to the window,
 * which writes them to the table and then refreshes amounts, states and the accept action. The
 * first showEvent sets up one of the two modes before the rows are read. In collective mode the
 * source documents of ticked rows are locked, and done gives the locks back. The function at the
 * end fills the data module, runs the window and copies the results out only after acceptance.
 */
#include "uFO_TeilSammelVorgangOptionen01.h"
#include "platform/ui/DateEdit.h"

#include "uFO_TeilSammelVorgangOptionenDM.h"
#include "uUN_VorgangsVerarbeitung_Abfragen.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/QuantityFormat.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/HourglassCursor.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularRoutinen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Konfiguration.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uFO_KontakteAuswahlAnzeigenDM.h"
#include "01_Stammdaten/01_Kontaktverwaltung/uUN_Kontaktverwaltung.h"
#include "documents/model/DocumentKindTraits.h"
#include "documents/model/uUN_RechnungsAbfragen.h"
#include "platform/format/NumberFormat.h"
#include "platform/memtable/MemTable.h"
#include "platform/ui/BalloonHint.h"
#include "platform/ui/EnterAsTab.h"
#include "platform/ui/ActionLink.h"
#include "platform/ui/SaveCancelRow.h"
#include "platform/ui/grid/DatasetModel.h"
#include "platform/ui/grid/GridColumn.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"
#include "platform/ui/grid/GridWidgets.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace ferolt::processing {

using namespace documents;

namespace {

// An unknown kind, KeineVorgangsArt for example, has no traits entry and yields an empty text
// instead of a null access. The two functions below follow the same rule.
QString einzahl(TVorgangsArt art)
{
    const DocumentKindTraits *t = VorgangsArtTraits(art);
    return t ? t->Bezeichnung : QString();
}
QString mehrzahl(TVorgangsArt art)
{
    const DocumentKindTraits *t = VorgangsArtTraits(art);
    return t ? t->BezeichnungMehrzahl : QString();
}
// The table name is the key under which sperren takes a record lock and freigeben drops it, so
// both must get it from here.
QString kopfTabelle(TVorgangsArt art)
{
    const DocumentKindTraits *t = VorgangsArtTraits(art);
    return t ? t->VorgangsKopfTabelle : QString();
}
// Turns a document kind into the position shared by CheckBoxQuelle, CheckBoxZiel, StatusZiel,
// m_aktiv and the two column arrays. The kind number is not the index, since the kinds run 0 to 4
// and then 7 and 8. The result is -1 for an unknown kind. Callers that cast it straight to
// std::size_t must pass a kind from the list, or they index far outside the arrays.
int zielIndex(TVorgangsArt art)
{
    const auto &z = ZielVorgangsArten();
    for (int i = 0; i < 7; ++i)
        if (z[std::size_t(i)].Art == art)
            return i;
    return -1;
}

// The icons of the conversion states 2 complete, 3 open, 4 partial.
QPixmap statusBild(int status)
{
    QPixmap p(12, 12);
    p.fill(Qt::transparent);
    QPainter g(&p);
    g.setRenderHint(QPainter::Antialiasing);
    // Everything except 2 and 4 gets the red of "open", so a row whose state field is empty and
    // reads as 0 also shows as open.
    const QColor farbe = status == 2 ? QColor(0x2e, 0x9e, 0x3b) : status == 4 ? QColor(0xf0, 0xa8, 0x00) : QColor(0xc8, 0x32, 0x32);
    g.setBrush(farbe);
    g.setPen(farbe.darker());
    g.drawEllipse(1, 1, 10, 10);
    return p;
}
void statusZeigen(QLabel *l, int status)
{
    l->setPixmap(statusBild(status));
    // The number is kept beside the picture, because the state cannot be read back from a pixmap.
    l->setProperty("Status", status);
}

const QString TextDieUmwandlung = QStringLiteral("Die Umwandlung von EK-Vorgängen in VK-Vorgänge bzw. anders herum\n"
                                                 "ist nur aus der jeweiligen Bearbeitungsmaske des umzuwandelnden Vorgangs möglich.");

} // namespace

// A replaceable source for today's date, shared by the whole process. It is empty until someone
// assigns a function, so every caller tests it first and otherwise takes QDate::currentDate().
std::function<QDate()> &heuteFuerZeitraeume()
{
    static std::function<QDate()> heute;
    return heute;
}

// Wert is the item data of the period box, not its row. For Friday 15 March 2024, value 2 gives 1
// to 29 February, value 4 gives Monday 4 to Sunday 10 March, and value 107 gives 8 to 15 March.
// Values above 100 carry the number of days to go back. Any other value, 8 included, leaves both
// ends on today.
void ZeitraumErmitteln(int Wert, const QDate &Heute, QDateTime &Von, QDateTime &Bis)
{
    QDate a = Heute, b = Heute;
    // Qt counts Monday as 1 and Sunday as 7, so a Monday stays where it is and a Sunday goes back
    // six days.
    const auto wochenAnfang = [](const QDate &d) { return d.addDays(1 - d.dayOfWeek()); };
    switch (Wert) {
    case 0: a = QDate(Heute.year() - 1, 1, 1); b = QDate(Heute.year() - 1, 12, 31); break;
    case 1: a = QDate(Heute.year(), 1, 1); b = QDate(Heute.year(), 12, 31); break;
    // Both ends are derived from the first of the current month. This handles months of different
    // length and the step from January back to December of the previous year without special
    // cases.
    case 2: a = QDate(Heute.year(), Heute.month(), 1).addMonths(-1); b = QDate(Heute.year(), Heute.month(), 1).addDays(-1); break;
    case 3: a = QDate(Heute.year(), Heute.month(), 1); b = a.addMonths(1).addDays(-1); break;
    case 4: a = wochenAnfang(Heute.addDays(-7)); b = a.addDays(6); break;
    case 5: a = wochenAnfang(Heute); b = a.addDays(6); break;
    case 6: a = b = Heute.addDays(-1); break;
    case 7: break;
    default:
        if (Wert > 100)
            a = Heute.addDays(-(Wert - 100));
        break;
    }
    Von = QDateTime(a, QTime(0, 0));
    // The end is the last millisecond of the day, so that documents with a time of day on the
    // final date still fall within the range. DatumsFilterAnwenden builds its bounds the same way,
    // and its comparison for an unchanged range depends on that.
    Bis = QDateTime(b, QTime(23, 59, 59, 999));
}

// Turns the technical group text into a readable German heading. The rows carry placeholders such
// as INSTANCE_3_LABEL_WITH_NO, which becomes the singular name of kind 3 followed by " Nr.". The
// first replacement removes the column caption that precedes the value, so it has to match the
// caption given to the group column in aufbauen.
QString GruppenUeberschrift(const QString &Text)
{
    QString t = Text;
    t.replace(QStringLiteral("SOURCE_INSTANCE_LABEL : "), QString(), Qt::CaseInsensitive);
    for (TVorgangsArt art : {0, 1, 2, 3, 4, 7, 8})
        t.replace(QStringLiteral("INSTANCE_%1_LABEL_WITH_NO").arg(int(art)), einzahl(art) + QStringLiteral(" Nr."), Qt::CaseInsensitive);
    t.replace(QStringLiteral("DATE_FROM"), QStringLiteral("vom"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("FOR_CONTACT"), QStringLiteral("für"), Qt::CaseInsensitive);
    t.replace(QStringLiteral("(("), QStringLiteral("("));
    t.replace(QStringLiteral("))"), QStringLiteral(")"));
    return t;
}

// ---- the rows of the grid: the tick and the amounts of the active kinds are edited, the
// states are shown as icons

class TFO_TeilSammelVorgangOptionen01::Model : public grid::DatasetModel
{
public:
    Model(TFO_TeilSammelVorgangOptionen01 *form) : grid::DatasetModel(form), m_form(form) { setKeyFieldName(QStringLiteral("ENTRYID")); }

    // Tells which target kind an amount column belongs to, or KeineVorgangsArt for all other
    // columns. The field name decides and not the position, so columns may be moved or added in
    // the table without touching the model.
    TVorgangsArt mengenArt(int spalte) const
    {
        for (const TZielVorgangsArt &z : ZielVorgangsArten())
            if (spalte == fieldIndex(z.zielMenge()))
                return z.Art;
        return KeineVorgangsArt;
    }
    bool statusSpalte(int spalte) const
    {
        for (const TZielVorgangsArt &z : ZielVorgangsArten())
            if (spalte == fieldIndex(z.status()))
                return true;
        return false;
    }
    QVariant feld(int zeile, const char *name) const { return value(zeile, fieldIndex(QLatin1String(name))); }

    // The tick can be changed in every row. An amount cell depends on both its column and its row,
    // as MengeBearbeitbar decides. setData repeats the same test, so the two cannot disagree.
    Qt::ItemFlags flags(const QModelIndex &index) const override
    {
        Qt::ItemFlags f = grid::DatasetModel::flags(index);
        const TVorgangsArt art = mengenArt(index.column());
        if (index.column() == fieldIndex(QStringLiteral("SELECTED")) ||
            (art != KeineVorgangsArt && m_form->MengeBearbeitbar(index.row(), art)))
            f |= Qt::ItemIsEditable;
        return f;
    }
    QVariant data(const QModelIndex &index, int role) const override
    {
        const TVorgangsArt art = mengenArt(index.column());
        // A text takes the place of the number for editing as well as for display. The value
        // formatter set in aufbauen recognises it by its string type and leaves it unformatted.
        if (art != KeineVorgangsArt && (role == Qt::DisplayRole || role == Qt::EditRole)) {
            if (const QString text = anzeigeText(index.row(), art); !text.isEmpty())
                return text;
        }
        // The number behind a state is fetched from the base class, because this override answers
        // the edit role with an empty value. Without that blank the digit would appear next to the
        // icon.
        if (statusSpalte(index.column())) {
            if (role == Qt::DecorationRole)
                return statusBild(grid::DatasetModel::data(index, Qt::EditRole).toInt());
            if (role == Qt::DisplayRole || role == Qt::EditRole)
                return QVariant();
        }
        if (role == Qt::BackgroundRole && art != KeineVorgangsArt && m_form->ZielAktiv(art))
            return QColor(0xff, 0xfa, 0xdc); // the editable column
        return grid::DatasetModel::data(index, role);
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override
    {
        const TVorgangsArt art = o == Qt::Horizontal ? mengenArt(section) : KeineVorgangsArt;
        if (role == Qt::ForegroundRole && art != KeineVorgangsArt && !m_form->ZielAktiv(art))
            return QColor(Qt::gray); // the inactive column
        return grid::DatasetModel::headerData(section, o, role);
    }
    // Edits are not stored by the model itself. It passes them to the window, which writes the
    // table, refreshes dependent values and rereads the rows. A tick therefore reports true even
    // if PositionAuswaehlen refuses it; the reread then shows the box empty again.
    bool setData(const QModelIndex &index, const QVariant &wert, int role) override
    {
        if (role != Qt::EditRole)
            return false;
        if (index.column() == fieldIndex(QStringLiteral("SELECTED"))) {
            m_form->PositionAuswaehlen(index.row(), wert.toBool());
            return true;
        }
        const TVorgangsArt art = mengenArt(index.column());
        if (art == KeineVorgangsArt || !m_form->MengeBearbeitbar(index.row(), art))
            return false;
        m_form->MengeEingeben(index.row(), art, wert.toDouble());
        return true;
    }

private:
    // "---" for texts and page breaks; the missing price where the product cannot go there.
    QString anzeigeText(int zeile, TVorgangsArt art) const
    {
        const int typ = feld(zeile, "SOURCE_POSTYPE").toInt();
        if (typ == 2 || typ == 5)
            return QStringLiteral("---");
        // Only types 0 and 3 are given the price text, and only in an active column. Types 1 and 4
        // keep showing their amount, although MengeBearbeitbar applies the same two product flags
        // to them.
        if ((typ == 0 || typ == 3) && m_form->ZielAktiv(art)) {
            if (IstVerkaufsVorgangsArt(art) && !feld(zeile, "SOURCE_POS_PRODUCT_SALEABLE").toBool())
                return QStringLiteral("Kein VK-Pr.");
            if (!IstVerkaufsVorgangsArt(art) && !feld(zeile, "SOURCE_POS_PRODUCT_PURCHASEABLE").toBool())
                return QStringLiteral("Kein EK-Pr.");
        }
        return QString();
    }
    TFO_TeilSammelVorgangOptionen01 *m_form;
};

// ---- the window

TFO_TeilSammelVorgangOptionen01::TFO_TeilSammelVorgangOptionen01(TFO_TeilSammelVorgangOptionenDM &dm, QWidget *parent)
    : ui::FeroltForm(parent, Qt::Dialog | Qt::WindowCloseButtonHint | Qt::WindowTitleHint | Qt::WindowContextHelpButtonHint),
      m_dm(dm)
{
    setObjectName(QStringLiteral("FO_TeilSammelVorgangOptionen01"));
    setModal(true);
    // aufbauen creates all widgets and the model, so it has to run before anything that walks or
    // uses the child widgets.
    aufbauen();
    ui::EnterAsTab::install(this);
}

TFO_TeilSammelVorgangOptionen01::~TFO_TeilSammelVorgangOptionen01() = default;

// Builds the widgets for both modes at once; showEvent later hides the half that is not needed. No
// rows are loaded here, and the model has no table yet.
void TFO_TeilSammelVorgangOptionen01::aufbauen()
{
    setMinimumSize(1024, 700);
    resize(1024, 701);
    auto *haupt = new QVBoxLayout(this);
    auto *mitte = new QHBoxLayout;
    const auto &ziele = ZielVorgangsArten();

    // Left: the collective options.
    cxGroupBoxSammelVorgang = new QGroupBox(QStringLiteral("Sammelvorgang-Optionen"), this);
    auto *sammel = new QVBoxLayout(cxGroupBoxSammelVorgang);
    cxLabelQuellen = new QLabel(cxGroupBoxSammelVorgang);
    cxLabelQuellen->setWordWrap(true);
    sammel->addWidget(cxLabelQuellen);
    sammel->addWidget(new QLabel(QStringLiteral("VK-Vorgänge:"), cxGroupBoxSammelVorgang));
    for (int i = 0; i < 7; ++i) {
        // The heading for purchase documents is inserted before index 5. This relies on
        // ZielVorgangsArten listing the five sales kinds first and the two purchase kinds last.
        if (i == 5) {
            cxLabelEKVorgaenge = new QLabel(QStringLiteral("EK-Vorgänge:"), cxGroupBoxSammelVorgang);
            sammel->addWidget(cxLabelEKVorgaenge);
        }
        CheckBoxQuelle[std::size_t(i)] = new QCheckBox(mehrzahl(ziele[std::size_t(i)].Art), cxGroupBoxSammelVorgang);
        sammel->addWidget(CheckBoxQuelle[std::size_t(i)]);
        // The clicked signal comes only from the user, not from setChecked. The handlers can
        // therefore take back a tick and the setup can preset boxes without starting another read
        // of the rows.
        connect(CheckBoxQuelle[std::size_t(i)], &QCheckBox::clicked, this, [this, i](bool an) { quelleAngeklickt(i, an); });
    }
    cxCheckBoxKontakt = new QCheckBox(cxGroupBoxSammelVorgang);
    sammel->addWidget(cxCheckBoxKontakt);
    auto *kontakt = new QHBoxLayout;
    cxTextEditKontakt = new QLineEdit(cxGroupBoxSammelVorgang);
    cxTextEditKontakt->setReadOnly(true);
    cxTextEditKontakt->setEnabled(false);
    cxButtonKontakt = new QPushButton(QStringLiteral("..."), cxGroupBoxSammelVorgang);
    kontakt->addWidget(cxTextEditKontakt, 1);
    kontakt->addWidget(cxButtonKontakt);
    sammel->addLayout(kontakt);
    connect(cxCheckBoxKontakt, &QCheckBox::clicked, this, &TFO_TeilSammelVorgangOptionen01::kontaktAngeklickt);
    connect(cxButtonKontakt, &QPushButton::clicked, this, &TFO_TeilSammelVorgangOptionen01::KontaktFilterWaehlen);

    cxCheckBoxDatum = new QCheckBox(QStringLiteral("Auswahl nach Datum einschränken"), cxGroupBoxSammelVorgang);
    cxCheckBoxDatum->setChecked(true);
    sammel->addWidget(cxCheckBoxDatum);
    cxImageComboBoxZeitraum = new QComboBox(cxGroupBoxSammelVorgang);
    const std::pair<const char *, int> zeitraeume[] = {{"Letztes Jahr", 0},   {"Aktuelles Jahr", 1},  {"Letzter Monat", 2},
                                                       {"Aktueller Monat", 3}, {"Letzte Woche", 4},    {"Aktuelle Woche", 5},
                                                       {"Gestern", 6},         {"Heute", 7},           {"Letzte 7 Tage", 107},
                                                       {"Letzte 30 Tage", 130}, {"Letzte 90 Tage", 190}, {"von - bis", 8}};
    // The item data is what ZeitraumErmitteln expects. The first eight items have a row equal to
    // their value, which is why showEvent can select row 3 and calculate with value 3. Further
    // down the two differ: "Letzte 7 Tage" is row 8 with value 107, while "von - bis" is row 11
    // with value 8.
    for (const auto &[text, wert] : zeitraeume)
        cxImageComboBoxZeitraum->addItem(QString::fromUtf8(text), wert);
    sammel->addWidget(cxImageComboBoxZeitraum);
    auto *daten = new QHBoxLayout;
    cxDateEditVon = new ferolt::ui::DateEdit(cxGroupBoxSammelVorgang);
    cxDateEditBis = new ferolt::ui::DateEdit(cxGroupBoxSammelVorgang);
    for (QDateEdit *d : {cxDateEditVon, cxDateEditBis}) {
        d->setDisplayFormat(QStringLiteral("dd.MM.yyyy"));
        d->setCalendarPopup(true);
        // The date fields open only for the free range "von - bis". With a fixed period they
        // merely show the calculated dates.
        d->setEnabled(false);
        daten->addWidget(d);
    }
    sammel->addLayout(daten);
    sammel->addStretch(1);
    connect(cxCheckBoxDatum, &QCheckBox::clicked, this, &TFO_TeilSammelVorgangOptionen01::datumsFilterAngeklickt);
    connect(cxImageComboBoxZeitraum, &QComboBox::activated, this, &TFO_TeilSammelVorgangOptionen01::zeitraumGewaehlt);
    connect(cxDateEditVon, &QDateEdit::editingFinished, this, [this] { datumGeaendert(true); });
    connect(cxDateEditBis, &QDateEdit::editingFinished, this, [this] { datumGeaendert(false); });
    mitte->addWidget(cxGroupBoxSammelVorgang);

    auto *rechts = new QVBoxLayout;
    // Top: the kinds to create.
    cxGroupBoxZuErstellendeVorgaenge = new QGroupBox(QStringLiteral("Zu erstellende Vorgänge"), this);
    auto *zielBox = new QVBoxLayout(cxGroupBoxZuErstellendeVorgaenge);
    cxLabelZiele = new QLabel(cxGroupBoxZuErstellendeVorgaenge);
    zielBox->addWidget(cxLabelZiele);
    auto *zeile = new QHBoxLayout;
    for (int i = 0; i < 7; ++i) {
        CheckBoxZiel[std::size_t(i)] = new QCheckBox(einzahl(ziele[std::size_t(i)].Art), cxGroupBoxZuErstellendeVorgaenge);
        StatusZiel[std::size_t(i)] = new QLabel(cxGroupBoxZuErstellendeVorgaenge);
        // Every target starts as open until StatusAnzeigeAktualisieren has real states to show.
        statusZeigen(StatusZiel[std::size_t(i)], 3);
        zeile->addWidget(CheckBoxZiel[std::size_t(i)]);
        zeile->addWidget(StatusZiel[std::size_t(i)]);
        zeile->addSpacing(8);
        connect(CheckBoxZiel[std::size_t(i)], &QCheckBox::clicked, this, [this, i](bool an) { zielAngeklickt(i, an); });
    }
    zeile->addStretch(1);
    zielBox->addLayout(zeile);
    rechts->addWidget(cxGroupBoxZuErstellendeVorgaenge);

    // Centre: the positions.
    cxGroupBoxPositionen = new QGroupBox(QStringLiteral("Verfügbare Vorgangspositionen"), this);
    auto *posBox = new QVBoxLayout(cxGroupBoxPositionen);
    cxGridPositionen = new grid::GridControl(cxGroupBoxPositionen);
    cxGridPositionen->setObjectName(QStringLiteral("cxGridPositionen"));
    posBox->addWidget(cxGridPositionen, 1);
    grid::GridView *v = cxGridPositionen->addView(grid::ViewKind::DBTable, QStringLiteral("cxGridPositionenDBTableView"));
    cxGridPositionenDBTableView = v;
    v->setKeyFieldName(QStringLiteral("ENTRYID"));
    v->setGroupByBox(false);
    v->setFilterBoxVisible(false);
    v->editing = true;
    auto spalte = [v](const QString &feld, const QString &titel, grid::EditorKind art = grid::EditorKind::None) {
        grid::GridColumn *c = v->addColumn(v->name() + feld, feld, titel);
        c->setEditorKind(art);
        return c;
    };
    // Captions of their own: a column without one would show its field name.
    spalte(QStringLiteral("SELECTED"), QStringLiteral("Auswahl"), grid::EditorKind::CheckBox)->editor().immediatePost = true;
    spalte(QStringLiteral("SOURCE_POSNO"), QStringLiteral("Pos."));
    grid::GridColumn *typ = spalte(QStringLiteral("SOURCE_POSTYPE"), QStringLiteral("Art"), grid::EditorKind::ImageComboBox);
    const char *typen[] = {"normale Position", "freies Produkt", "freie Textposition", "Alternativposition (Stamm)",
                           "Alternativposition (Frei)"};
    // The place of a text in the array is its SOURCE_POSTYPE value, so a new text may only be
    // added at the end.
    for (int i = 0; i < 5; ++i)
        typ->editor().imageItems << grid::ImageComboItem{i, i, QString::fromUtf8(typen[i])};
    spalte(QStringLiteral("SOURCE_POS_AMOUNT"), QStringLiteral("Menge"));
    spalte(QStringLiteral("SOURCE_POS_PRODUCTNO"), QStringLiteral("Produkt-Nr."));
    spalte(QStringLiteral("SOURCE_POS_BRIEF_DESCRIPTION"), QStringLiteral("Kurzbezeichnung"));
    for (int i = 0; i < 7; ++i) {
        const TZielVorgangsArt &z = ziele[std::size_t(i)];
        m_statusSpalten[std::size_t(i)] = spalte(z.status(), z.Kuerzel);
        grid::GridColumn *m = spalte(z.zielMenge(), QStringLiteral("Menge (%1)").arg(z.Kuerzel), grid::EditorKind::Currency);
        // The formatter below keeps its own copy of this string, since it is called long after the
        // loop has ended.
        const QString format = MengenFormat();
        m->editor().displayFormat = format;
        // The rows' own texts ("---", "Kein EK-Pr.") stand as they are.
        m->editor().onGetDisplayText = [format](const QVariant &wert) {
            return wert.typeId() == QMetaType::QString ? wert.toString() : ferolt::format::formatFloat(format, wert.toDouble());
        };
        m_mengenSpalten[std::size_t(i)] = m;
    }
    // The caption equals the field name on purpose: GruppenUeberschrift searches for exactly this
    // text to cut it from the heading. The column itself is hidden and serves only for grouping
    // the rows by document.
    grid::GridColumn *gruppe = spalte(QStringLiteral("SOURCE_INSTANCE_LABEL"), QStringLiteral("SOURCE_INSTANCE_LABEL"));
    gruppe->onGetGroupText = &GruppenUeberschrift;
    gruppe->setVisible(false);
    v->groupBy(gruppe);

    auto *verweise = new QHBoxLayout;
    auto verweis = [this, verweise](const QString &text, QAction *&aktion) { ui::addActionLink(verweise, this, text, aktion); };
    verweis(QStringLiteral("alle auswählen"), ActionAlleAuswaehlen);
    verweis(QStringLiteral("alle abwählen"), ActionAlleAbwaehlen);
    verweis(QStringLiteral("Auswahl umkehren"), ActionAuswahlUmkehren);
    connect(ActionAlleAuswaehlen, &QAction::triggered, this, [this] { auswahlAktualisieren(::aatAktivieren); });
    connect(ActionAlleAbwaehlen, &QAction::triggered, this, [this] { auswahlAktualisieren(::aatDeaktivieren); });
    connect(ActionAuswahlUmkehren, &QAction::triggered, this, [this] { auswahlAktualisieren(::aatUmkehren); });
    verweise->addStretch(1);
    verweise->addWidget(new QLabel(QStringLiteral("Umwandlungsstatus:"), this));
    for (const auto &[status, text] : {std::pair{3, "offen"}, std::pair{4, "teilweise"}, std::pair{2, "vollständig"}}) {
        auto *bild = new QLabel(this);
        statusZeigen(bild, status);
        verweise->addWidget(bild);
        verweise->addWidget(new QLabel(QString::fromUtf8(text), this));
    }
    posBox->addLayout(verweise);
    rechts->addWidget(cxGroupBoxPositionen, 1);

    // Bottom: what follows the conversion.
    cxGroupBoxBearbeitungsOptionen = new QGroupBox(QStringLiteral("Bearbeitungsoptionen"), this);
    auto *optionen = new QVBoxLayout(cxGroupBoxBearbeitungsOptionen);
    optionen->setAlignment(Qt::AlignTop);
    optionen->addWidget(new QLabel(QStringLiteral("Nach der Umwandlung können Sie sich zwischen folgenden Optionen entscheiden:"),
                                   cxGroupBoxBearbeitungsOptionen));
    const char *texte[] = {"Es soll nur die Umwandlung durchgeführt werden.",
                           "Nach der Umwandlung soll der erzeugte Vorgang auch bearbeitet werden.",
                           "Nach der Umwandlung und Bearbeitung des Vorgangs, wird in die aktuelle Vorgangsliste gewechselt"};
    for (int i = 0; i < 3; ++i) {
        RadioButtonOption[std::size_t(i)] = new QRadioButton(QString::fromUtf8(texte[i]), cxGroupBoxBearbeitungsOptionen);
        optionen->addWidget(RadioButtonOption[std::size_t(i)], 0, Qt::AlignTop);
    }
    RadioButtonOption[0]->setChecked(true);
    rechts->addWidget(cxGroupBoxBearbeitungsOptionen);
    mitte->addLayout(rechts, 1);
    haupt->addLayout(mitte, 1);

    const ui::SaveCancelRow leiste = ui::addSaveCancelRow(this, haupt, QDialog::Rejected, QStringLiteral("Übernehmen"));
    ActionUebernehmen = leiste.saveAction;
    ActionAbbrechen = leiste.cancelAction;
    // The button follows the action, so the rest of the class only has to enable or disable
    // ActionUebernehmen.
    connect(ActionUebernehmen, &QAction::changed, leiste.saveButton, [b = leiste.saveButton, a = ActionUebernehmen] { b->setEnabled(a->isEnabled()); });

    BalloonHint1 = new ui::BalloonHint(this);
    BalloonHintHinweisEinrichten(*BalloonHint1);

    m_model = new Model(this);
    // The model is the context object of this connection, so the connection ends with the model.
    // The data module outlives the window and may still report changes afterwards.
    connect(&m_dm, &TFO_TeilSammelVorgangOptionenDM::zeilenGeaendert, m_model, [this] { m_model->reread(); });
}

// m_aktiv is the one place that records which targets take part. Editing, the cell background, the
// grey header and the missing price texts all ask here. An unknown kind counts as inactive.
bool TFO_TeilSammelVorgangOptionen01::ZielAktiv(TVorgangsArt Art) const
{
    const int i = zielIndex(Art);
    return i >= 0 && m_aktiv[std::size_t(i)];
}

// Three conditions must hold: the target is active, the row is a product line (types 0, 1, 3 and
// 4, not texts or page breaks), and the product may be sold or bought, depending on the side the
// target is on.
bool TFO_TeilSammelVorgangOptionen01::MengeBearbeitbar(int Zeile, TVorgangsArt Art) const
{
    if (!ZielAktiv(Art))
        return false;
    const int typ = m_model->feld(Zeile, "SOURCE_POSTYPE").toInt();
    if (typ != 0 && typ != 1 && typ != 3 && typ != 4)
        return false;
    return IstVerkaufsVorgangsArt(Art) ? m_model->feld(Zeile, "SOURCE_POS_PRODUCT_SALEABLE").toBool()
                                       : m_model->feld(Zeile, "SOURCE_POS_PRODUCT_PURCHASEABLE").toBool();
}

// Both the position id and the document kind have to match for a row to be found. The row number
// returned is valid only until the next reread, and -1 means that the position is not in the grid.
int TFO_TeilSammelVorgangOptionen01::ZeileZuPosition(TVorgangsArt Art, std::int32_t PositionsID) const
{
    for (int r = 0; r < m_model->rowCount(); ++r)
        if (m_model->feld(r, "SOURCE_POSID").toInt() == PositionsID && m_model->feld(r, "SOURCE_INSTANCE_TYPE").toInt() == Art)
            return r;
    return -1;
}

void TFO_TeilSammelVorgangOptionen01::showEvent(QShowEvent *event)
{
    ui::FeroltForm::showEvent(event);
    // Qt sends a show event each time the window is shown again. A second pass would reset the
    // filters and read the rows anew, so the setup runs once.
    if (m_gezeigt)
        return;
    m_gezeigt = true;
    const bool sammel = m_dm.pub_SammelVorgangWirdErstellt;
    cxGroupBoxSammelVorgang->setVisible(sammel);
    cxGroupBoxSammelVorgang->setEnabled(sammel);
    cxGroupBoxZuErstellendeVorgaenge->setVisible(!sammel);
    cxGroupBoxZuErstellendeVorgaenge->setEnabled(!sammel);
    cxGroupBoxBearbeitungsOptionen->setVisible(m_dm.pub_BearbeitungsOptionenAnzeigen);
    if (sammel) {
        if (m_dm.pub_QuellKontaktID >= 1) {
            TGemeinsameKontaktdaten k;
            cxTextEditKontakt->setText(contacts::HoleKontaktBezeichnung(m_dm.Transaktion(), m_dm.pub_QuellKontaktID, false, true, k));
            cxCheckBoxKontakt->setChecked(true);
            cxTextEditKontakt->setEnabled(true);
        }
        cxCheckBoxDatum->setChecked(true);
        cxImageComboBoxZeitraum->setCurrentIndex(3);
        // The range goes into the data module before the date fields are filled. The first read
        // below therefore already uses the current month, and no separate filter run is needed.
        ZeitraumErmitteln(3, heuteFuerZeitraeume() ? heuteFuerZeitraeume()() : QDate::currentDate(), m_dm.pub_QuellDatumVom,
                          m_dm.pub_QuellDatumBis);
        cxDateEditVon->setDate(m_dm.pub_QuellDatumVom.date());
        cxDateEditBis->setDate(m_dm.pub_QuellDatumBis.date());
        sammelVorgangEinrichten();
        quellenVorbelegen();
    } else {
        const TVorgangsArt q = m_dm.pub_QuellVorgangsArt;
        setWindowTitle(QStringLiteral("%1 umwandeln").arg(einzahl(q)));
        cxLabelZiele->setText(QStringLiteral("Geben Sie hier an, welche Vorgänge Sie %1 erstellen möchten:")
                                  .arg((q == 0 || q == 1 || q == 2 ? QStringLiteral("aus dem ") : QStringLiteral("aus der ")) + einzahl(q)));
        zieleEinrichten();
        // In this mode the source list consists of the kind of the one document being converted.
        // It must be filled before the read that follows.
        m_dm.pub_ListeDerAusgewaehltenQuellVorgangsartenErweitern(q);
    }
    m_dm.pub_QuellVorgangspositionenEinlesen(KeineVorgangsArt);
    // The table is attached only after the first read, and the model is given to the view after
    // that. Until then m_model is not open, which is why zielSpaltenAktivieren checks for it
    // during setup.
    m_model->setDataSet(m_dm.SQLMemTableQuellVorgangspositionen.get());
    cxGridPositionenDBTableView->setDataModel(m_model);
    StatusAnzeigeAktualisieren();
    // Once the rows stand in their groups: expanded before, the groups were not there yet and
    // every document but the focused one showed closed.
    cxGridPositionenDBTableView->expandAll();
    m_dm.pub_FormularWirdErzeugt = false;
}

// Limits the targets to what the source kind permits. A document cannot be turned into its own
// kind, and kind 4 is on offer only when the source is kind 3. Crossing between sales and purchase
// stays disabled unless the caller allowed it. For source 7, for example, box 7 and box 4 vanish,
// boxes 0 to 3 are greyed, and box 8 stays usable.
void TFO_TeilSammelVorgangOptionen01::zieleEinrichten()
{
    const TVorgangsArt q = m_dm.pub_QuellVorgangsArt;
    auto verbergen = [this](TVorgangsArt art) {
        const int i = zielIndex(art);
        CheckBoxZiel[std::size_t(i)]->setVisible(false);
        CheckBoxZiel[std::size_t(i)]->setEnabled(false);
        StatusZiel[std::size_t(i)]->setVisible(false);
        m_mengenSpalten[std::size_t(i)]->setVisible(false);
        m_mengenSpalten[std::size_t(i)]->setVisibleForCustomization(false);
    };
    // This local function has the same name as the member that locks documents and hides it within
    // this method. It disables target boxes and shows the reason in a balloon at one of them.
    auto sperren = [this](std::initializer_list<TVorgangsArt> arten, TVorgangsArt hinweisBei) {
        if (m_dm.pub_EK_VK_UmwandlungZulassen)
            return;
        for (TVorgangsArt a : arten)
            CheckBoxZiel[std::size_t(zielIndex(a))]->setEnabled(false);
        QCheckBox *bei = CheckBoxZiel[std::size_t(zielIndex(hinweisBei))];
        if (bei->isVisibleTo(this))
            BalloonHint1->showAt(bei, TextDieUmwandlung, BalloonHintAnzeigeDauer(int(TextDieUmwandlung.size())), QStringLiteral("Hinweis"));
    };
    if (zielIndex(q) >= 0)
        verbergen(q);
    if (q == 0 || q == 1 || q == 2) {
        verbergen(4);
        sperren({8, 7}, 8);
    } else if (q == 3) {
        // An invoice without an amount leaves nothing to credit, so the box is greyed and its
        // caption tells the user why.
        QCheckBox *g = CheckBoxZiel[std::size_t(zielIndex(4))];
        g->setEnabled(m_dm.pub_QuellVorgangBetragGroesserNull);
        if (!m_dm.pub_QuellVorgangBetragGroesserNull)
            g->setText(g->text() + QStringLiteral(" (Betrag = 0)"));
        sperren({8, 7}, 8);
    } else if (q == 7 || q == 8) {
        verbergen(4);
        sperren({0, 1, 2, 3}, 3);
    }
    // A state column without its amount column would make no sense, so it copies the visibility
    // that was settled above.
    for (int i = 0; i < 7; ++i)
        m_statusSpalten[std::size_t(i)]->setVisible(m_mengenSpalten[std::size_t(i)]->visible());
}

// Sets up the window for the one target kind. The lists below name the sources that are not on
// offer: the target kind itself, and for most targets kind 4. For target 4 only kind 3 remains, so
// the purchase heading goes too. Hidden boxes are also unticked, because
// QuellVorgangsartenUebernehmen looks only at the tick.
void TFO_TeilSammelVorgangOptionen01::sammelVorgangEinrichten()
{
    const TVorgangsArt z = m_dm.pub_ZielVorgangsArt;
    const QString name = einzahl(z);
    setWindowTitle(QStringLiteral("Sammel-%1 erstellen").arg(name));
    // The article follows the gender of the German name: neuter for kind 0, masculine for 1 and 2,
    // feminine for the rest.
    const QString fuer = z == 0 ? QStringLiteral("für das Sammel-") : z == 1 || z == 2 ? QStringLiteral("für den Sammel-")
                                                                                    : QStringLiteral("für die Sammel-");
    cxLabelQuellen->setText(QStringLiteral("Geben Sie hier an, welche Vorgangsarten als Quellen %1 zur Auswahl stehen sollen:").arg(fuer + name));
    cxCheckBoxKontakt->setText(QStringLiteral("Auswahl einschränken nach %1:")
                                   .arg(z == 7 || z == 8 ? QStringLiteral("Lieferant") : QStringLiteral("Kunde")));
    for (QCheckBox *c : CheckBoxQuelle) {
        c->setVisible(true);
        c->setEnabled(true);
    }
    cxLabelEKVorgaenge->setVisible(true);
    QList<TVorgangsArt> weg;
    switch (z) {
    case 0: weg = {0, 4}; break;
    case 1: weg = {1, 4}; break;
    case 2: weg = {2, 4}; break;
    case 3: weg = {3}; break;
    case 4: weg = {0, 1, 2, 4, 7, 8}; cxLabelEKVorgaenge->setVisible(false); break;
    case 8: weg = {8, 4}; break;
    case 7: weg = {7, 4}; break;
    default: break;
    }
    for (TVorgangsArt a : weg) {
        QCheckBox *c = CheckBoxQuelle[std::size_t(zielIndex(a))];
        c->setVisible(false);
        c->setChecked(false);
        c->setEnabled(false);
    }
    for (int i = 0; i < 7; ++i) {
        const bool eigene = ZielVorgangsArten()[std::size_t(i)].Art == z;
        m_mengenSpalten[std::size_t(i)]->setVisible(eigene);
        m_statusSpalten[std::size_t(i)]->setVisible(eigene);
    }
    // The target has no check box in this mode, so its column is activated here once and stays
    // active.
    zielSpaltenAktivieren(z, true);
}

// Ticks the kinds that usually come before the target, for example 0, 1 and 2 for target 3. A kind
// the user may not process further is skipped silently, since no click of the user asked for it.
// The list is taken over even if nothing was ticked, so that the data module matches the boxes.
void TFO_TeilSammelVorgangOptionen01::quellenVorbelegen()
{
    QList<TVorgangsArt> vor;
    switch (m_dm.pub_ZielVorgangsArt) {
    case 1: vor = {0}; break;
    case 2: vor = {0, 1}; break;
    case 3: vor = {0, 1, 2}; break;
    case 4: vor = {3}; break;
    case 7: vor = {8}; break;
    default: break;
    }
    for (TVorgangsArt a : vor) {
        QCheckBox *c = CheckBoxQuelle[std::size_t(zielIndex(a))];
        const QSignalBlocker block(c);
        if (c->isVisibleTo(this) && VorgangsRechtErteilt(a, "Weiterverarbeiten"))
            c->setChecked(true);
    }
    QuellVorgangsartenUebernehmen();
}

// Rebuilds the list of source kinds from the boxes and drops the rows of every unticked kind. It
// does not read rows for newly ticked kinds; the caller does that afterwards, because the read
// depends on this list.
void TFO_TeilSammelVorgangOptionen01::QuellVorgangsartenUebernehmen()
{
    m_dm.pub_ListeDerAusgewaehltenQuellVorgangsartenLeeren();
    for (int i = 0; i < 7; ++i) {
        const TVorgangsArt a = ZielVorgangsArten()[std::size_t(i)].Art;
        if (CheckBoxQuelle[std::size_t(i)]->isChecked())
            m_dm.pub_ListeDerAusgewaehltenQuellVorgangsartenErweitern(a);
        else
            m_dm.pub_QuellPositionenZuVorgangsArtLoeschen(a);
    }
    cxGridPositionenDBTableView->expandAll();
    StatusAnzeigeAktualisieren();
}

// The right is checked before anything changes. When it is missing, the tick is taken back and the
// list and the rows stay as they were.
void TFO_TeilSammelVorgangOptionen01::quelleAngeklickt(int Index, bool Aktiv)
{
    const TVorgangsArt a = ZielVorgangsArten()[std::size_t(Index)].Art;
    // Credit notes have no further-processing right: none is needed.
    if (Aktiv && a != 4 && !VorgangsRechtErteilt(a, "Weiterverarbeiten")) {
        MeldungFehlendeRechte();
        CheckBoxQuelle[std::size_t(Index)]->setChecked(false);
        return;
    }
    QuellVorgangsartenUebernehmen();
    m_dm.pub_QuellVorgangspositionenEinlesen(a);
    cxGridPositionenDBTableView->expandAll();
    StatusAnzeigeAktualisieren();
}

void TFO_TeilSammelVorgangOptionen01::zielSpaltenAktivieren(TVorgangsArt Art, bool Aktiv)
{
    const int i = zielIndex(Art);
    if (i < 0)
        return;
    m_aktiv[std::size_t(i)] = Aktiv;
    m_mengenSpalten[std::size_t(i)]->setProperty("Aktiv", Aktiv);
    // During setup the model has no table yet and there is nothing to reread.
    if (m_model->isOpen())
        m_model->reread();
}

// The order matters: the column is activated, the data module learns of the target, and then the
// amounts are filled or cleared for this kind alone. The state icons come last, inside
// mengenAktualisieren, and so already reflect the new amounts.
void TFO_TeilSammelVorgangOptionen01::zielAngeklickt(int Index, bool Aktiv)
{
    const TVorgangsArt x = ZielVorgangsArten()[std::size_t(Index)].Art;
    if (Aktiv && !VorgangsRechtErteilt(x, "Neu")) {
        MeldungFehlendeRechte();
        CheckBoxZiel[std::size_t(Index)]->setChecked(false);
        return;
    }
    zielSpaltenAktivieren(x, Aktiv);
    m_dm.pub_ZuErzeugendenVorgangAktivierenDeaktivieren(x, Aktiv);
    mengenAktualisieren(0, x, Aktiv);
    if (cxGridPositionen->isEnabled())
        cxGridPositionen->setFocus();
    optionenRegelAnwenden();
}

// Switching to the current document list makes sense for one created kind only. With two or more
// targets ticked, the third option is disabled, and if it was chosen the first one takes over. The
// fallback comes before the disabling, so that no greyed option stays selected.
void TFO_TeilSammelVorgangOptionen01::optionenRegelAnwenden()
{
    if (!cxGroupBoxBearbeitungsOptionen->isVisibleTo(this))
        return;
    int angekreuzt = 0;
    for (QCheckBox *c : CheckBoxZiel)
        angekreuzt += c->isChecked() ? 1 : 0;
    const bool mehrere = angekreuzt >= 2;
    if (mehrere && RadioButtonOption[2]->isChecked())
        RadioButtonOption[0]->setChecked(true);
    RadioButtonOption[2]->setEnabled(!mehrere);
}

// The grid stays where the user left it while its rows are read again: the rows in view, the
// focused cell and the sideways position (every edit rereads them).
class TFO_TeilSammelVorgangOptionen01::StelleHalten
{
public:
    explicit StelleHalten(TFO_TeilSammelVorgangOptionen01 &f)
        : m_grid(f.cxGridPositionen), m_view(f.cxGridPositionenDBTableView), m_oben(m_view->topRowIndex()),
          m_fokus(m_view->focusedRowIndex()), m_spalte(m_grid->body()->currentIndex().column()),
          m_x(m_grid->body()->horizontalScrollBar()->value())
    {
    }
    // Restores the place in a fixed order. The sideways position comes last, after the forced
    // layout, because a scroll bar cuts a value down to its current range. Rows are remembered by
    // number and not by key, so the focus is set only if that number still exists after the
    // reread.
    ~StelleHalten()
    {
        grid::GridBody *b = m_grid->body();
        m_view->setTopRowIndex(m_oben);
        if (m_fokus >= 0 && m_fokus < m_view->rowCount()) {
            m_view->setFocusedRowIndex(m_fokus);
            if (m_spalte >= 0)
                b->selectionModel()->setCurrentIndex(m_view->rowModel()->index(m_fokus, m_spalte), QItemSelectionModel::NoUpdate);
        }
        b->layoutNow();
        b->horizontalScrollBar()->setValue(m_x);
    }

private:
    grid::GridControl *m_grid;
    grid::GridView *m_view;
    int m_oben, m_fokus, m_spalte, m_x;
};

// Lets the data module fill or clear amounts and then shows the result. An EntryID of 0 is passed
// when no single row is meant, and KeineVorgangsArt when no single target is meant.
void TFO_TeilSammelVorgangOptionen01::mengenAktualisieren(std::int32_t EntryID, TVorgangsArt Art, bool Fuellen)
{
    // The object needs a name, since an unnamed one would be destroyed at once and restore the
    // place before the reread. StatusAnzeigeAktualisieren holds a second one; the outer one
    // restores last and so has the final word.
    const StelleHalten stelle(*this);
    m_dm.pub_ZuVerarbeitendeMengenAktualisieren(EntryID, Art, Fuellen);
    m_model->reread();
    cxGridPositionenDBTableView->expandAll();
    StatusAnzeigeAktualisieren();
}

// Has to run after every change of ticks or amounts. It decides whether the window can be accepted
// and redraws the state icons. If the data module reports anything but 0, the icons keep their
// previous state.
void TFO_TeilSammelVorgangOptionen01::StatusAnzeigeAktualisieren()
{
    const StelleHalten stelle(*this);
    const bool vorhanden = m_dm.pub_ZuVerarbeitendeMengenVorhanden();
    ActionUebernehmen->setEnabled(vorhanden);
    std::array<std::uint8_t, 7> status;
    status.fill(3);
    if (m_dm.pub_StatusDerZielVorgaengeErmitteln(status) == 0)
        for (int i = 0; i < 7; ++i)
            statusZeigen(StatusZiel[std::size_t(i)], status[std::size_t(i)]);
    m_model->reread();
}

// Sets or clears the tick of one row. In collective mode the product must suit the target's side
// and the source document must be locked first; if either fails, the tick is cleared again and the
// amounts are left alone. Kind, id and entry are read at the start, because the row number may no
// longer fit after a reread.
void TFO_TeilSammelVorgangOptionen01::PositionAuswaehlen(int Zeile, bool Ausgewaehlt)
{
    const int entry = m_model->feld(Zeile, "ENTRYID").toInt();
    const TVorgangsArt art = TVorgangsArt(m_model->feld(Zeile, "SOURCE_INSTANCE_TYPE").toInt());
    const int id = m_model->feld(Zeile, "SOURCE_INSTANCE_ID").toInt();
    memtable::MemTable &t = *m_dm.SQLMemTableQuellVorgangspositionen;
    auto setzen = [&t, entry](bool an) {
        if (!t.locate(QStringLiteral("ENTRYID"), entry))
            return;
        t.edit();
        t.field(QStringLiteral("SELECTED")).setBool(an);
        t.post();
    };
    bool passt = true;
    if (m_dm.pub_SammelVorgangWirdErstellt) {
        const TVorgangsArt z = m_dm.pub_ZielVorgangsArt;
        passt = IstVerkaufsVorgangsArt(z) ? m_model->feld(Zeile, "SOURCE_POS_PRODUCT_SALEABLE").toBool()
                                          : m_model->feld(Zeile, "SOURCE_POS_PRODUCT_PURCHASEABLE").toBool();
        if (passt && Ausgewaehlt)
            passt = sperren(art, id);
        // The tick is removed before the question whether other rows of the document are still
        // selected, or this row would count itself. With two ticked rows of a document, unticking
        // the first keeps the lock and unticking the second releases it.
        if (passt && !Ausgewaehlt) {
            setzen(false);
            if (!m_dm.pub_ExistierenAusgewaehltePositionenZuVorgang(art, id))
                freigeben(art, id);
        }
    }
    setzen(passt && Ausgewaehlt);
    if (passt)
        mengenAktualisieren(entry, KeineVorgangsArt, Ausgewaehlt);
    else
        StatusAnzeigeAktualisieren();
}

// Writes one amount directly into the row. Only the states are refreshed afterwards, so the
// entered value does not pass through the automatic filling in mengenAktualisieren.
void TFO_TeilSammelVorgangOptionen01::MengeEingeben(int Zeile, TVorgangsArt Art, double Menge)
{
    const TZielVorgangsArt *z = ZielVorgangsArt(Art);
    memtable::MemTable &t = *m_dm.SQLMemTableQuellVorgangspositionen;
    if (!z || !t.locate(QStringLiteral("ENTRYID"), m_model->feld(Zeile, "ENTRYID")))
        return;
    t.edit();
    // An amount taken is never negative: the dialog passes on how much, not which way.
    t.field(z->zielMenge()).setDouble(std::abs(Menge));
    t.post();
    StatusAnzeigeAktualisieren();
}

// Changes the ticks of many rows in the data module without taking or releasing locks. Missing
// locks are made up for on acceptance by ausgewaehlteVorgaengeSperren, and locks no longer needed
// are given back in done.
void TFO_TeilSammelVorgangOptionen01::auswahlAktualisieren(int Typ)
{
    const StelleHalten stelle(*this);
    m_dm.pub_PositionAuswahlAktualisieren(::TAuswahlAktualisierungsTyp(Typ));
    mengenAktualisieren(0, KeineVorgangsArt, true);
}

void TFO_TeilSammelVorgangOptionen01::positionenNeuEinlesen()
{
    m_dm.pub_QuellVorgangspositionenEinlesen(KeineVorgangsArt);
    cxGridPositionenDBTableView->expandAll();
    StatusAnzeigeAktualisieren();
}

void TFO_TeilSammelVorgangOptionen01::KontaktFilterWaehlen()
{
    // The selection works on a copy of the id, so a cancelled choice leaves the filter and the
    // rows untouched.
    qint32 id = m_dm.pub_QuellKontaktID;
    TGemeinsameKontaktdaten daten;
    std::uint8_t antwort;
    if (m_dm.pub_ZielVorgangsArt == 7 || m_dm.pub_ZielVorgangsArt == 8) {
        TLieferant l;
        antwort = contacts::LieferantAuswaehlen(m_dm.Transaktion(), id, l, false, QString());
    } else {
        TKunde k;
        antwort = contacts::KundeAuswaehlen(m_dm.Transaktion(), id, k, false, QString());
    }
    if (antwort != 1)
        return;
    m_dm.pub_QuellKontaktID = id;
    cxTextEditKontakt->setText(contacts::HoleKontaktBezeichnung(m_dm.Transaktion(), id, false, true, daten));
    positionenNeuEinlesen();
}

void TFO_TeilSammelVorgangOptionen01::kontaktAngeklickt(bool Aktiv)
{
    cxTextEditKontakt->setEnabled(Aktiv);
    if (Aktiv) {
        KontaktFilterWaehlen();
        return;
    }
    m_dm.pub_QuellKontaktID = 0;
    cxTextEditKontakt->clear();
    positionenNeuEinlesen();
}

void TFO_TeilSammelVorgangOptionen01::datumsFilterAngeklickt(bool Aktiv)
{
    cxImageComboBoxZeitraum->setEnabled(Aktiv);
    const bool vonBis = cxImageComboBoxZeitraum->currentData().toInt() == 8;
    cxDateEditVon->setEnabled(Aktiv && vonBis);
    cxDateEditBis->setEnabled(Aktiv && vonBis);
    // Empty dates stand for no date filter. The date fields keep their values, so ticking the box
    // again brings back the same range.
    if (!Aktiv)
        m_dm.pub_QuellDatumVom = m_dm.pub_QuellDatumBis = QDateTime();
    DatumsFilterAnwenden();
}

void TFO_TeilSammelVorgangOptionen01::zeitraumGewaehlt()
{
    const int wert = cxImageComboBoxZeitraum->currentData().toInt();
    const bool vonBis = wert == 8;
    cxDateEditVon->setEnabled(vonBis);
    cxDateEditBis->setEnabled(vonBis);
    // Changing to the free range keeps the dates shown, and the filter stays the same until one of
    // them is edited.
    if (vonBis)
        return;
    QDateTime von, bis;
    ZeitraumErmitteln(wert, heuteFuerZeitraeume() ? heuteFuerZeitraeume()() : QDate::currentDate(), von, bis);
    cxDateEditVon->setDate(von.date());
    cxDateEditBis->setDate(bis.date());
    DatumsFilterAnwenden();
}

// Keeps the range in order by moving the other end. If the start is set to 10 May while the end is
// 1 May, the end becomes 10 May too. An invalid entry is replaced by today first, so that the
// comparison has two real dates.
void TFO_TeilSammelVorgangOptionen01::datumGeaendert(bool VonGeaendert)
{
    QDateEdit *geaendert = VonGeaendert ? cxDateEditVon : cxDateEditBis;
    QDateEdit *anderes = VonGeaendert ? cxDateEditBis : cxDateEditVon;
    if (!geaendert->date().isValid())
        geaendert->setDate(heuteFuerZeitraeume() ? heuteFuerZeitraeume()() : QDate::currentDate());
    if (cxDateEditVon->date() > cxDateEditBis->date())
        anderes->setDate(geaendert->date());
    DatumsFilterAnwenden();
}

void TFO_TeilSammelVorgangOptionen01::DatumsFilterAnwenden()
{
    const QDateTime von(cxDateEditVon->date(), QTime(0, 0)), bis(cxDateEditBis->date(), QTime(23, 59, 59, 999));
    // editingFinished also fires when a field is left without a change. This comparison saves a
    // new read of all rows in that case. The box is part of the test, because switching the filter
    // off has to read the rows even though the fields still show the same dates.
    if (cxCheckBoxDatum->isChecked() && von == m_dm.pub_QuellDatumVom && bis == m_dm.pub_QuellDatumBis)
        return;
    if (!cxCheckBoxDatum->isChecked() || !cxDateEditVon->date().isValid() || !cxDateEditBis->date().isValid()) {
        m_dm.pub_QuellDatumVom = m_dm.pub_QuellDatumBis = QDateTime();
    } else {
        m_dm.pub_QuellDatumVom = von;
        m_dm.pub_QuellDatumBis = bis;
    }
    positionenNeuEinlesen();
}

// Returns true if this window holds the lock on the document. A lock it already has is found in
// its own list and not requested again. Otherwise the main data module is asked, and only a result
// of 0 counts as success. Without a main data module the answer is false, so the row cannot be
// selected.
bool TFO_TeilSammelVorgangOptionen01::sperren(TVorgangsArt Art, std::int32_t ID)
{
    for (const TVorgangsEintrag &e : priv_GesperrteVorgaenge)
        if (e.VorgangsArt == Art && e.VorgangsID == ID && e.DatensatzGesperrt)
            return true;
    TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance();
    if (!dm || dm->DatenSatzInBearbeitung(m_dm.Transaktion(), kopfTabelle(Art), ID, true, false) != 0)
        return false;
    // freigeben leaves its entry in the list with the flag cleared. That entry is used again here,
    // so a document ticked and unticked repeatedly appears only once.
    for (TVorgangsEintrag &e : priv_GesperrteVorgaenge)
        if (e.VorgangsArt == Art && e.VorgangsID == ID) {
            e.DatensatzGesperrt = true;
            return true;
        }
    TVorgangsEintrag e;
    e.VorgangsArt = Art;
    e.VorgangsID = ID;
    e.DatensatzGesperrt = true;
    priv_GesperrteVorgaenge << e;
    return true;
}

// Releases only what this window has locked itself. For a document without a set flag nothing
// happens, so calling it twice does no harm.
void TFO_TeilSammelVorgangOptionen01::freigeben(TVorgangsArt Art, std::int32_t ID)
{
    for (TVorgangsEintrag &e : priv_GesperrteVorgaenge)
        if (e.VorgangsArt == Art && e.VorgangsID == ID && e.DatensatzGesperrt) {
            if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
                dm->LoescheSperrDatensatz(kopfTabelle(Art), ID);
            e.DatensatzGesperrt = false;
        }
}

void TFO_TeilSammelVorgangOptionen01::GesperrteVorgaengeFreigeben()
{
    // The loop runs over a copy, because freigeben changes the entries of the list itself.
    for (const TVorgangsEintrag &e : TVorgangsEintraege(priv_GesperrteVorgaenge))
        freigeben(e.VorgangsArt, e.VorgangsID);
}

// Makes sure that every selected source document is locked before the results are taken over. At
// the first one that cannot be locked, its rows are unticked, the amounts are recalculated and the
// method gives up. The window then stays open with the reduced selection, and the user can accept
// again. Locks obtained up to that point remain, and sperren finds them on the next attempt.
bool TFO_TeilSammelVorgangOptionen01::ausgewaehlteVorgaengeSperren()
{
    TVorgangsEintraege quellen;
    m_dm.AusgewaehlteQuellVorgaengeErmitteln(quellen);
    for (const TVorgangsEintrag &q : quellen) {
        if (sperren(q.VorgangsArt, q.VorgangsID))
            continue;
        // Held elsewhere: its rows are not collected.
        memtable::MemTable &t = *m_dm.SQLMemTableQuellVorgangspositionen;
        for (t.first(); !t.eof(); t.next()) {
            if (t.field(QStringLiteral("SOURCE_INSTANCE_TYPE")).asInteger() == q.VorgangsArt &&
                t.field(QStringLiteral("SOURCE_INSTANCE_ID")).asInteger() == q.VorgangsID &&
                t.field(QStringLiteral("SELECTED")).asBool()) {
                t.edit();
                t.field(QStringLiteral("SELECTED")).setBool(false);
                t.post();
            }
        }
        mengenAktualisieren(0, KeineVorgangsArt, true);
        return false;
    }
    return true;
}

// Checks first and fills the result lists last, so a refusal leaves them untouched. A result of
// false makes done return without closing the window.
bool TFO_TeilSammelVorgangOptionen01::ergebnisseUebernehmen()
{
    if (!m_dm.pub_ZuVerarbeitendeMengenVorhanden())
        return false;
    // A document edited elsewhere is never collected.
    if (m_dm.pub_SammelVorgangWirdErstellt && !ausgewaehlteVorgaengeSperren())
        return false;
    m_dm.DatensatzPruefung();
    m_dm.pub_ListeMitVorgangskettenVorgaengenFuellen();
    m_dm.pub_ListeMitVorgangskettenPositionenFuellen();
    return true;
}

// The first close request is held back and turned into a call of done, so that results and locks
// are handled in one place. With changed data the user is asked first; any answer other than yes
// or no keeps the window open. m_schliessen lets the event through once done has finished its
// work.
void TFO_TeilSammelVorgangOptionen01::closeEvent(QCloseEvent *event)
{
    if (m_schliessen) {
        ui::FeroltForm::closeEvent(event);
        return;
    }
    event->ignore();
    if (!m_dm.DatenWurdenGeaendert) {
        done(QDialog::Rejected);
        return;
    }
    const int antwort = FrageAenderungenSpeichern();
    if (antwort == ui::ButtonYes)
        done(QDialog::Accepted);
    else if (antwort == ui::ButtonNo)
        done(QDialog::Rejected);
}

// On acceptance the results must be complete before anything else happens; if they are not, the
// window stays open and keeps its locks. Past that point both outcomes release the locks. The flag
// is set before the base class is called, since that call can trigger closeEvent again.
void TFO_TeilSammelVorgangOptionen01::done(int result)
{
    BalloonHint1->hideBalloon();
    if (result == QDialog::Accepted && !ergebnisseUebernehmen())
        return;
    // The index of the radio button is used directly as the TUmwandlungsArt value, so the order of
    // the texts in aufbauen must match that enumeration.
    for (int i = 0; i < 3; ++i)
        if (RadioButtonOption[std::size_t(i)]->isChecked())
            m_dm.pub_UmwandlungsArt = TUmwandlungsArt(i);
    GesperrteVorgaengeFreigeben();
    m_schliessen = true;
    ui::FeroltForm::done(result == QDialog::Accepted ? QDialog::Accepted : QDialog::Rejected);
}

void TFO_TeilSammelVorgangOptionen01::keyPressEvent(QKeyEvent *event)
{
    BalloonHint1->hideBalloon();
    ui::FeroltForm::keyPressEvent(event);
}

// Returns 0 after acceptance and 254 otherwise. On cancel none of the reference parameters is
// changed. A ZielVorgangsArt other than KeineVorgangsArt selects the collective mode, and only
// then is the list of selected source documents filled.
std::uint8_t TeilSammelVorgangOptionenAnzeigen(db::FbTransaction *Transaktion, std::int32_t QuellVorgangsID,
                                              TVorgangsArt QuellVorgangsArt, std::int32_t QuellKontaktID,
                                              TVorgangsArt &ZielVorgangsArt, TZuErzeugendeVorgaenge &ZuErzeugendeVorgaenge,
                                              TVorgangsEintraege &ListeDerAusgewaehltenQuellVorgaenge,
                                              TVorgangskettenPositionen &VorgangskettenPositionen,
                                              TUmwandlungsArt &UmwandlungsArt, bool BearbeitungsOptionenAnzeigen,
                                              bool EK_VK_UmwandlungZulassen)
{
    HourglassCursor sanduhr;
    TFO_TeilSammelVorgangOptionenDM dm;
    if (Transaktion)
        dm.TransaktionUebernehmen(Transaktion);
    dm.pub_QuellVorgangsID = QuellVorgangsID;
    dm.pub_QuellVorgangsArt = QuellVorgangsArt;
    dm.pub_QuellKontaktID = QuellKontaktID;
    dm.pub_ZielVorgangsArt = ZielVorgangsArt;
    dm.pub_BearbeitungsOptionenAnzeigen = BearbeitungsOptionenAnzeigen;
    dm.pub_EK_VK_UmwandlungZulassen = EK_VK_UmwandlungZulassen;
    dm.pub_UmwandlungsArt = UmwandlungsArt;
    dm.pub_SammelVorgangWirdErstellt = ZielVorgangsArt != KeineVorgangsArt;
    // The amount is looked up only for a stored document of kind 3. In all other cases the flag is
    // true without a query, as it matters only for the credit note box.
    dm.pub_QuellVorgangBetragGroesserNull =
        !(QuellVorgangsArt == 3 && QuellVorgangsID > 0) || IstRechnungsBetragUngleichNull(dm.Transaktion(), QuellVorgangsID, false);
    // Stays set until the end of the first showEvent, which clears it once the rows are shown.
    dm.pub_FormularWirdErzeugt = true;
    int modal = QDialog::Rejected;
    {
        // The window lives in a block of its own so that it and its model are gone before the data
        // module closes. The model reads directly from the table held there.
        TFO_TeilSammelVorgangOptionen01 form(dm, QApplication::activeWindow());
        // The hourglass has to end before exec, or it would stay for as long as the user works in
        // the window.
        sanduhr.ende();
        modal = form.exec();
    }
    dm.Schliessen();
    if (modal != QDialog::Accepted)
        return 254;
    VorgangskettenPositionen = dm.pub_VorgangskettenPositionen;
    ZuErzeugendeVorgaenge = dm.pub_ZuErzeugendeVorgaenge;
    if (dm.pub_SammelVorgangWirdErstellt)
        dm.AusgewaehlteQuellVorgaengeErmitteln(ListeDerAusgewaehltenQuellVorgaenge);
    ZielVorgangsArt = dm.pub_ZielVorgangsArt;
    UmwandlungsArt = dm.pub_UmwandlungsArt;
    return 0;
}

} // namespace ferolt::processing
