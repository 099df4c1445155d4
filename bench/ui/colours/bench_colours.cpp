// LayoutSetzen runs at every window's creation. Here on a form of 500 widgets of the mapped kinds,
// against a bare loop that sets the same palettes and fonts on the same widgets. Both switch
// between two schemes on every iteration, so every set changes something.

#include "ui/colours/ColourValues.h"
#include "ui/colours/uUN_FarbEngine.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_DPIAwareness.h"
#include "platform/ui/FeroltButton.h"
#include "platform/ui/PanelFrame.h"
#include "platform/ui/WinColor.h"
#include "platform/ui/grid/GridControl.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

using ferolt::ui::FeroltButton;
using ferolt::ui::PanelFrame;

// One set of colours and font heights, read by both benchmarks: engineFor() copies it into the
// engine's lists, Form::bare() applies it directly. A value used by only one of the two would make
// them do different work.
struct Scheme
{
    TColor form, panel, group, button, buttonText, tabs, page, splitter, upper, lower;
    int labelHeight, buttonHeight;
};

// The initialisers go by position, so they must follow the order of the fields. The two schemes
// differ in every field; a value equal in both would be set again without changing anything.
const Scheme kA{0xF0F0F0, 0xFFFFFF, 0xEEEEEE, 0xFAFAFA, 0x303030, 0xF7F7F7, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF, 0xC8C8C8, -13, -12};
const Scheme kB{0xE0E0E0, 0xFFF0F0, 0xDDDDDD, 0xEAEAEA, 0x202020, 0xE7E7E7, 0xF0FFFF, 0xF0F0FF, 0xF0F0F0, 0xB8B8B8, -14, -13};

// Puts one item in each list it fills, matching the single value that bare() gives each kind of
// widget. The caller owns the engine.
std::unique_ptr<TFarbEngine> engineFor(const Scheme &s)
{
    auto e = std::make_unique<TFarbEngine>();
    TFarbListen &l = e->ListenZumAendern();
    // Items that set only a colour keep height 0, and the label items pass colour 0. These zeros
    // do not come from the scheme, and bare() has no counterpart for them.
    const auto base = [](TColor c, int h = 0) {
        TBaseItem i;
        i.Color = c;
        i.Font_Height = h;
        return i;
    };
    l.feFormListe = {base(s.form)};
    l.feRzPanelListe = {base(s.panel)};
    l.fecxGroupBoxListe = {base(s.group)};
    l.fecxPageControlListe = {base(s.tabs)};
    l.fecxTabSheetListe = {base(s.page)};
    l.feRzLabelListe = {base(0, s.labelHeight)};
    l.feLabelListe = {base(0, s.labelHeight)};
    TAdvGlassButtonFeroltItem b;
    b.BackColor = s.button;
    b.Font_Color = s.buttonText;
    b.Font_Height = s.buttonHeight;
    b.FocusedColor = s.button;
    l.feAdvGlassButtonFeroltListe = {b};
    TRzSplitterItem sp;
    sp.Color = s.splitter;
    sp.UpperLeftColor = s.upper;
    sp.LowerRightColor = s.lower;
    l.feRzSplitterListe = {sp};
    // The scheme has no grid values of its own: the grid borrows the label height and the button's
    // text colour, as in bare().
    TcxGridItem g;
    g.Font.Height = s.labelHeight;
    g.Font.Color = s.buttonText;
    l.fecxGridListe = {g};
    return e;
}

// 500 widgets: panels with a label each, group boxes, buttons, tab widgets with a page,
// splitters with two panes, and a few grids.
struct Form
{
    // i picks the kind and n counts the widgets. Six steps add 2 + 1 + 1 + 2 + 3 + 1 = 10, so the
    // loop ends at exactly 500 after 50 rounds, with i at 300. Changing what one case adds shifts
    // this total.
    Form()
    {
        auto *layout = new QVBoxLayout(&form);
        int n = 0;
        for (int i = 0; n < 500; ++i) {
            switch (i % 6) {
            case 0: {
                auto *p = new PanelFrame(PanelFrame::Kind::Panel, &form);
                panels << p;
                labels << new QLabel(QStringLiteral("Feld"), p);
                layout->addWidget(p);
                n += 2;
                break;
            }
            case 1:
                groups << new QGroupBox(QStringLiteral("Gruppe"), &form);
                layout->addWidget(groups.last());
                ++n;
                break;
            case 2:
                buttons << new FeroltButton(QStringLiteral("OK"), &form);
                layout->addWidget(buttons.last());
                ++n;
                break;
            case 3: {
                auto *t = new QTabWidget(&form);
                // Created without a parent because addTab() puts the page under the tab widget,
                // which then owns it. The splitter panes below get their parent through
                // addWidget().
                auto *page = new QWidget;
                t->addTab(page, QStringLiteral("Seite"));
                tabs << t;
                pages << page;
                layout->addWidget(t);
                n += 2;
                break;
            }
            case 4: {
                auto *s = new QSplitter(&form);
                auto *a = new QWidget, *b = new QWidget;
                s->addWidget(a);
                s->addWidget(b);
                splitters << s;
                uppers << a;
                lowers << b;
                layout->addWidget(s);
                n += 3;
                break;
            }
            case 5:
                // Of the 50 steps that land here, i = 5, 65, 125, 185 and 245 make a grid. The
                // other 45 make a label, which with the 50 panel labels gives 95.
                if (i % 60 == 5) {
                    grids << new grid::GridControl(&form);
                    layout->addWidget(grids.last());
                    ++n;
                } else {
                    labels << new QLabel(QStringLiteral("Text"), &form);
                    layout->addWidget(labels.last());
                    ++n;
                }
                break;
            }
        }
    }

    // What LayoutSetzen does, written out for these widgets.
    void bare(const Scheme &s)
    {
        namespace fc = ferolt::colours;
        using ferolt::ui::setControlColor;
        setControlColor(&form, fc::farbe(s.form));
        for (PanelFrame *p : panels)
            p->setColor(fc::farbe(s.panel));
        for (QLabel *l : labels) {
            // Changing a copy of the widget's own font replaces the height and keeps the family
            // and style.
            QFont f = l->font();
            setFontHeight(f, s.labelHeight);
            l->setFont(f);
        }
        for (QGroupBox *g : groups)
            setControlColor(g, fc::farbe(s.group));
        for (FeroltButton *b : buttons) {
            // Both roles go into one copy of the palette, so the button gets a single setPalette()
            // call.
            QPalette p = b->palette();
            p.setColor(QPalette::Button, fc::farbe(s.button));
            p.setColor(QPalette::ButtonText, fc::farbe(s.buttonText));
            b->setPalette(p);
            QFont f = b->font();
            setFontHeight(f, s.buttonHeight);
            b->setFont(f);
            b->setFocusedColor(fc::farbe(s.button));
        }
        for (QTabWidget *t : tabs)
            setControlColor(t, fc::farbe(s.tabs));
        for (QWidget *p : pages)
            setControlColor(p, fc::farbe(s.page));
        for (QSplitter *sp : splitters) {
            QPalette p = sp->palette();
            p.setColor(QPalette::Window, fc::farbe(s.splitter));
            sp->setPalette(p);
        }
        for (QWidget *w : uppers)
            setControlColor(w, fc::farbe(s.upper));
        for (QWidget *w : lowers)
            setControlColor(w, fc::farbe(s.lower));
        for (grid::GridControl *g : grids) {
            QFont f = g->font();
            setFontHeight(f, s.labelHeight);
            g->setFont(f);
            QPalette p = g->palette();
            p.setColor(QPalette::Text, fc::farbe(s.buttonText));
            g->setPalette(p);
        }
    }

    // Owns the listed widgets through Qt's parent chain. The lists hold plain pointers and, being
    // declared later, are destroyed before it.
    QWidget form;
    QList<PanelFrame *> panels;
    QList<QLabel *> labels;
    QList<QGroupBox *> groups;
    QList<FeroltButton *> buttons;
    QList<QTabWidget *> tabs;
    QList<QWidget *> pages, uppers, lowers;
    QList<QSplitter *> splitters;
    QList<grid::GridControl *> grids;
};

// The form is built before the timed loop, so its creation is not measured, and each benchmark has
// its own, so neither starts from widgets the other has changed.
void BM_BareLoop(benchmark::State &state)
{
    Form f;
    bool odd = false;
    for (auto _ : state) {
        f.bare(odd ? kB : kA);
        odd = !odd;
    }
}

void BM_LayoutSetzen(benchmark::State &state)
{
    Form f;
    // Both engines exist before timing starts, so an iteration covers little more than the
    // LayoutSetzen() call.
    const auto a = engineFor(kA), b = engineFor(kB);
    bool odd = false;
    for (auto _ : state) {
        (odd ? *b : *a).LayoutSetzen(&f.form, false, false);
        odd = !odd;
    }
}

} // namespace

BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LayoutSetzen)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    // Has to come before QApplication, which picks its platform plugin when constructed. A
    // platform already set in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Must exist before the first widget; the benchmarks create theirs inside
    // RunSpecifiedBenchmarks().
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
