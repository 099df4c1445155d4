// LayoutSetzen: the walk over a window's widgets and the colour rules of each widget kind.
//
// The component kinds of the colour file and the widgets that stand for them here:
//   TAdvGlassButtonFerolt   FeroltButton: BackColor (button), Font_Color (button text), font name,
//                           height, "fsBold", FocusedColor; read-only rule. BackGroundSymbolColor,
//                           GlowColor, Inner/OuterBorderColor, ShineColor have no Qt meaning.
//   TRzPanel                PanelFrame Panel: Color.
//   TAdvSmoothPanel         PanelFrame SmoothPanel: caption colours and font (name, size by
//                           scaling, colour, style), fill colours, border colour and width,
//                           rounding, shadow colour and size. Opacities, angle, gradient and hatch
//                           kinds and the caption's HTML font have none.
//   TRzGroup                PanelFrame Group: caption colours, caption font (colour, name, size by
//                           scaling), border colour, Color, the body font's height. Hot and
//                           selection colours have none.
//   TRzGroupBar             PanelFrame GroupBar: Color.
//   TcxGroupBox             QGroupBox: Color (enabled) or the disabled colour, unless the property
//                           "ParentColor" is set; read-only rule.
//   TcxPageControl          QTabWidget: Color; TcxTabSheet: its pages, Color.
//   TRzSplitter             QSplitter: Color; its first and last pane UpperLeftColor and
//                           LowerRightColor. Flat, shadow, gradient and hot-spot colours have none.
//   TRzLabel, TLabel        QLabel: the label rule, once per list (a label passes both).
//   TcxGrid                 GridControl: font (name, height, style, colour); the table views get
//                           no column filtering. BorderStyle has none.
//   TdxNavBar               TNavigationBar (property "View"; 19 the explorer view): Background
//                           font on the bar, GroupHeader font on the group captions, Item font on
//                           the links. The other seventeen styles have none.
//   TShape                  a widget named "ShapeOben..." or "ShapeUnten...": the emphasis colour.
//   shared edit styles      widgets with the property "StyleController" take the unscaled twin on
//                           unscaled windows while scaling is allowed.
// The look-and-feel rules have nothing to set: the user skin is one application style sheet, and
// without it every widget has the native look. Kinds without a stand-in (Raize page controls, tab
// sheets, group boxes, memos, tool bars and buttons, URL, DevExpress labels and list views, glow
// buttons, wizards, images, shapes, nav-bar group controls, office pager, menu styler) apply nothing.

#include "uUN_FarbEngine.h"

#include "ColourValues.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/GlobalParts.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uFO_HauptdatenModulDM.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DPIAwareness.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_FormularVerwaltungen.h"
#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Global.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/FormBase.h"
#include "platform/ui/PanelFrame.h"
#include "platform/ui/SharedStyles.h"
#include "platform/ui/WinColor.h"
#include "platform/ui/grid/GridControl.h"
#include "platform/ui/grid/GridView.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QSplitter>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QToolBox>

using ferolt::ui::FeroltButton;
using ferolt::ui::PanelFrame;
namespace fc = ferolt::colours;

namespace {

const QString kMarker = QStringLiteral("(* schreibgeschützt *)");
// Set on what the read-only mode disabled, so that leaving the mode enables just that again.
const char *const kGesperrt = "durchSchreibschutzGesperrt";
constexpr int kExplorerView = 19;

int tagOf(const QObject *o)
{
    const QVariant v = o->property("Tag");
    return v.isValid() ? v.toInt() : 0;
}

bool isInside(const QObject *o, const QWidget *behaelter)
{
    for (; o; o = o->parent())
        if (o == behaelter)
            return true;
    return false;
}

// Widgets of their own making: the walk colours them but does not go into their parts, as the
// window does not own those.
bool isComposite(const QWidget *w)
{
    return qobject_cast<const QAbstractButton *>(w) || qobject_cast<const QComboBox *>(w)
        || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QAbstractItemView *>(w)
        || qobject_cast<const QTextEdit *>(w) || qobject_cast<const QPlainTextEdit *>(w)
        || qobject_cast<const QTabBar *>(w) || qobject_cast<const QMenu *>(w)
        || qobject_cast<const grid::GridControl *>(w) || w->inherits("TNavigationBar");
}

// Enabled state under the read-only mode; leaving the mode enables only what the mode disabled.
void sperren(QWidget *w, bool schreibschutz)
{
    if (schreibschutz) {
        if (w->isEnabled()) {
            w->setProperty(kGesperrt, true);
            w->setEnabled(false);
        }
    } else if (w->property(kGesperrt).toBool()) {
        w->setProperty(kGesperrt, QVariant());
        w->setEnabled(true);
    }
}

void schriftSetzen(QWidget *w, const QFont &f)
{
    if (w->font() != f || !w->testAttribute(Qt::WA_SetFont))
        w->setFont(f);
}

class Walk
{
public:
    Walk(const TFarbEngine &engine, QWidget *behaelter, bool schreibschutz, bool skaliert)
        : e(engine), behaelter(behaelter), schreibschutz(schreibschutz), skaliert(skaliert),
          farben(engine.FarbeinstellungenVerfuegbar())
    {
        if (TGlobal *g = Global()) {
            if (g->glControlSkalierung)
                skalierungErlaubt = g->glControlSkalierung->SkalierungErlaubt();
            if (g->glFarbeinstellungen)
                betonung = fc::farbe(g->glFarbeinstellungen->feHintergrundfarbeBetonungsshapes);
        }
        if (TFO_HauptdatenModulDM *dm = TFO_HauptdatenModulDM::instance())
            stile = &dm->GemeinsameStile();
    }

    void children(QWidget *w)
    {
        for (QObject *o : w->children()) {
            auto *c = qobject_cast<QWidget *>(o);
            if (c && !c->isWindow())
                visit(c);
        }
    }

private:
    void visit(QWidget *w)
    {
        if (tagOf(w) < 0)
            return;
        if (!isComposite(w))
            children(w);
        rules(w);
    }

    void rules(QWidget *w)
    {
        const int tag = tagOf(w);
        // The read-only rules run also without a colour scheme.
        if (auto *b = qobject_cast<FeroltButton *>(w)) {
            buttonReadOnly(b);
            if (farben)
                button(b, tag);
            return;
        }
        if (auto *g = qobject_cast<QGroupBox *>(w)) {
            if (farben)
                groupBox(g, tag);
            sperren(g, schreibschutz);
        }
        if (!farben)
            return;
        if (auto *p = qobject_cast<PanelFrame *>(w))
            panel(p, tag);
        const QString name = w->objectName();
        if (betonung.isValid() && (name.startsWith(QLatin1String("ShapeOben")) || name.startsWith(QLatin1String("ShapeUnten"))))
            ferolt::ui::setControlColor(w, betonung);
        if (auto *t = qobject_cast<QTabWidget *>(w))
            tabs(t, tag);
        else if (auto *s = qobject_cast<QSplitter *>(w))
            splitter(s, tag);
        else if (auto *l = qobject_cast<QLabel *>(w))
            label(l, tag);
        else if (auto *gc = qobject_cast<grid::GridControl *>(w))
            gridControl(gc, tag);
        else if (w->inherits("TNavigationBar"))
            navBar(w, tag);
        twin(w);
    }

    void buttonReadOnly(FeroltButton *b)
    {
        // Read-only rule: the window's own action is disabled (and every control bound to it);
        // an action of another window stays as it is, only this button is locked.
        QAction *a = b->action();
        if (a && isInside(a, behaelter)) {
            if (schreibschutz && a->isEnabled()) {
                a->setProperty(kGesperrt, true);
                a->setEnabled(false);
            } else if (!schreibschutz && a->property(kGesperrt).toBool()) {
                a->setProperty(kGesperrt, QVariant());
                a->setEnabled(true);
            }
        } else {
            b->setLocked(schreibschutz);
        }
    }

    void button(FeroltButton *b, int tag)
    {
        const auto item = e.AdvGlassButtonFerolt(tag);
        if (!item)
            return;
        QPalette p = b->palette();
        const QColor back = fc::farbe(item->BackColor), text = fc::farbe(item->Font_Color);
        if (back.isValid())
            p.setColor(QPalette::Button, back);
        if (text.isValid()) {
            p.setColor(QPalette::Active, QPalette::ButtonText, text);
            p.setColor(QPalette::Inactive, QPalette::ButtonText, text);
            p.setColor(QPalette::Disabled, QPalette::ButtonText, ferolt::ui::disabledTextColour(text, p.color(QPalette::Active, QPalette::Button)));
        }
        if (p != b->palette())
            b->setPalette(p);
        QFont f = b->font();
        fc::schriftName(f, item->Font_Name);
        fc::schriftHoehe(f, item->Font_Height);
        // Only the exact text makes the button bold; any other spelling keeps its style.
        if (item->Font_Style == QLatin1String("fsBold"))
            f.setBold(true);
        schriftSetzen(b, f);
        const QColor fokus = fc::farbe(item->FocusedColor);
        if (fokus.isValid())
            b->setFocusedColor(fokus);
    }

    void panel(PanelFrame *p, int tag)
    {
        switch (p->kind()) {
        case PanelFrame::Kind::Panel:
            if (const auto item = e.RzPanelVonTagHolen(tag))
                p->setColor(fc::farbe(item->Color));
            break;
        case PanelFrame::Kind::GroupBar:
            if (const auto item = e.RzGroupBarVonTagHolen(tag))
                p->setColor(fc::farbe(item->Color));
            break;
        case PanelFrame::Kind::Group:
            if (const auto item = e.RZGroupVonTagHolen(tag)) {
                PanelFrame::Fill fill = p->fill();
                fill.borderColor = fc::farbe(item->BorderColor);
                p->setFill(fill);
                QFont caption = p->captionFont();
                fc::schriftGroesse(caption, skaliert, item->CaptionFont_Size, item->CaptionFont_Height);
                fc::schriftName(caption, item->CaptionFont_Name);
                p->setCaptionFont(caption);
                p->setCaptionColors(fc::farbe(item->CaptionColorStart), fc::farbe(item->CaptionColorStop),
                                    fc::farbe(item->CaptionFont_Color));
                p->setColor(fc::farbe(item->Color));
                // The body font always in pixels.
                QFont body = p->font();
                fc::schriftHoehe(body, item->Font.Height);
                schriftSetzen(p, body);
            }
            break;
        case PanelFrame::Kind::SmoothPanel:
            if (const auto item = e.AdvSmoothPanelVonTagHolen(tag)) {
                p->setCaptionColors(fc::farbe(item->CaptionColorStart), fc::farbe(item->CaptionColorEnd),
                                    fc::farbe(item->CaptionFontColor));
                QFont caption = p->captionFont();
                fc::schriftName(caption, item->CaptionFontName);
                fc::schriftGroesse(caption, skaliert, item->CaptionFontSize, item->CaptionFontHeight);
                fc::schriftStil(caption, item->CaptionFontStyle);
                p->setCaptionFont(caption);
                const TAdvFill &f = item->Fill;
                PanelFrame::Fill fill;
                fill.borderColor = fc::farbe(f.BorderColor);
                fill.borderWidth = f.BorderWidth;
                fill.rounding = f.BorderRounding;
                fill.shadowColor = fc::farbe(f.ShadowColor);
                fill.shadowOffset = qMax(0, f.ShadowSize);
                fill.color = fc::farbe(f.BackgroundStartColor);
                fill.colorTo = fc::farbe(f.BackgroundEndColor);
                p->setFill(fill);
            }
            break;
        }
    }

    void tabs(QTabWidget *t, int tag)
    {
        if (const auto item = e.cxPageControlListeVonTagHolen(tag)) {
            const QColor c = fc::farbe(item->Color);
            if (c.isValid())
                ferolt::ui::setControlColor(t, c);
        }
        for (int i = 0; i < t->count(); ++i) {
            QWidget *page = t->widget(i);
            if (!page || tagOf(page) < 0)
                continue;
            if (const auto item = e.cxTabSheetListeVonTagHolen(tagOf(page))) {
                const QColor c = fc::farbe(item->Color);
                if (c.isValid())
                    ferolt::ui::setControlColor(page, c);
            }
        }
    }

    void splitter(QSplitter *s, int tag)
    {
        const auto item = e.RzSplitterVonTagHolen(tag);
        if (!item)
            return;
        fc::rolleSetzen(s, QPalette::Window, fc::farbe(item->Color));
        const int n = s->count();
        const auto pane = [](QWidget *w, TColor c) {
            const QColor farbe = fc::farbe(c);
            if (w && tagOf(w) >= 0 && farbe.isValid())
                ferolt::ui::setControlColor(w, farbe);
        };
        if (n > 0)
            pane(s->widget(0), item->UpperLeftColor);
        if (n > 1)
            pane(s->widget(n - 1), item->LowerRightColor);
    }

    void groupBox(QGroupBox *g, int tag)
    {
        if (!g->property("ParentColor").toBool()) {
            if (const auto item = e.cxGroupBoxVonTagHolen(tag)) {
                const QColor c = fc::farbe(item->Color);
                if (c.isValid()) {
                    // The state before the read-only rule decides which colour is set.
                    if (g->isEnabled()) {
                        ferolt::ui::setControlColor(g, c);
                    } else {
                        QPalette p = g->palette();
                        p.setColor(QPalette::Disabled, QPalette::Window, c);
                        g->setPalette(p);
                    }
                }
            }
        }
    }

    // A label's character height only ever grows to the entry's (heights are negative).
    static void labelRule(QLabel *l, const std::optional<TBaseItem> &item)
    {
        if (!item || item->Font_Height == 0)
            return;
        if (fontHeight(l->font()) > item->Font_Height) {
            QFont f = l->font();
            fc::schriftHoehe(f, item->Font_Height);
            l->setFont(f);
        }
    }

    void label(QLabel *l, int tag)
    {
        if (!e.Listen().feRzLabelListe.empty())
            labelRule(l, e.RzLabelVonTagHolen(tag));
        if (!e.Listen().feLabelListe.empty())
            labelRule(l, e.LabelVonTagHolen(tag));
    }

    void gridControl(grid::GridControl *g, int tag)
    {
        for (grid::GridView *v : g->views()) {
            const grid::ViewKind k = v->kind();
            if (k != grid::ViewKind::Card && k != grid::ViewKind::DBCard && k != grid::ViewKind::Chart
                && k != grid::ViewKind::Layout)
                v->setColumnFiltering(false);
        }
        const auto item = e.cxGridVonTagHolen(tag);
        if (!item)
            return;
        QFont f = g->font();
        fc::schriftName(f, item->Font.Name);
        fc::schriftHoehe(f, item->Font.Height);
        fc::schriftStil(f, item->Font.Style);
        schriftSetzen(g, f);
        fc::rolleSetzen(g, QPalette::Text, fc::farbe(item->Font.Color));
    }

    void navBar(QWidget *bar, int tag)
    {
        if (e.Listen().fedxNavBarListe.empty() || bar->property("View").toInt() == kExplorerView)
            return;
        const auto item = e.dxNavBarVonTagHolen(tag);
        if (!item)
            return;
        const auto font = [this](QWidget *w, const TFontItem &fi) {
            QFont f = w->font();
            fc::schriftName(f, fi.Name);
            fc::schriftGroesse(f, skaliert, fi.Size, fi.Height);
            schriftSetzen(w, f);
        };
        font(bar, item->DefaultStyle_Background_Font);
        for (QToolBox *box : bar->findChildren<QToolBox *>())
            for (QAbstractButton *b : box->findChildren<QAbstractButton *>())
                if (b->inherits("QToolBoxButton"))
                    font(b, item->DefaultStyle_GroupHeader_Font);
        for (QListWidget *links : bar->findChildren<QListWidget *>())
            font(links, item->DefaultStyle_Item_Font);
    }

    // On an unscaled window, while scaling is allowed, a shared style becomes its unscaled twin;
    // a style the data module does not know is taken away.
    void twin(QWidget *w)
    {
        if (!skalierungErlaubt || skaliert || !stile)
            return;
        const QVariant v = w->property("StyleController");
        if (!v.isValid())
            return;
        const QString name = v.toString();
        if (stile->isTwinName(name))
            return;
        const QString zwilling = stile->twinName(name);
        w->setProperty("StyleController", zwilling.isEmpty() ? QVariant() : QVariant(zwilling));
        w->style()->unpolish(w);
        w->style()->polish(w);
    }

    const TFarbEngine &e;
    QWidget *behaelter;
    bool schreibschutz;
    bool skaliert;
    bool farben;
    bool skalierungErlaubt = false;
    QColor betonung;
    ferolt::ui::SharedStyles *stile = nullptr;
};

bool hasChildWidget(const QWidget *w)
{
    for (const QObject *o : w->children())
        if (o->isWidgetType())
            return true;
    return false;
}

} // namespace

void TFarbEngine::LayoutSetzen(QWidget *Behaelter, bool SchreibschutzAktiv, bool SkalierbarenWertSetzen)
{
    // Without a colour scheme no colour changes, but a read-only window still becomes read-only.
    if (!Behaelter)
        return;
    if (Behaelter->isWindow() && !qobject_cast<ferolt::ui::FeroltFrame *>(Behaelter) && hasChildWidget(Behaelter)) {
        if (const auto item = feFarbeinstellungenVerfuegbar ? FormVonTagHolen(tagOf(Behaelter)) : std::nullopt) {
            const QColor c = fc::farbe(item->Color);
            if (c.isValid())
                ferolt::ui::setControlColor(Behaelter, c);
        }
        if (SchreibschutzAktiv && !Behaelter->windowTitle().contains(kMarker))
            Behaelter->setWindowTitle(Behaelter->windowTitle() + QLatin1Char(' ') + kMarker);
    }
    Walk(*this, Behaelter, SchreibschutzAktiv, SkalierbarenWertSetzen).children(Behaelter);
}
