// The designer's panels and dialogs: object inspector, data tree and field list, the report
// menu's bands and groups, page setup and the rich-text editor with its merge fields.

#include "DesignerTestUtil.h"

#include "platform/memtable/MemDatabase.h"
#include "platform/memtable/MemTable.h"
#include "platform/report/Band.h"
#include "platform/report/DataComponents.h"
#include "platform/report/DataPipeline.h"
#include "platform/report/DefinitionFormat.h"
#include "platform/report/GraphicComponents.h"
#include "platform/report/Group.h"
#include "platform/report/ReportRun.h"
#include "platform/report/TextComponents.h"
#include "platform/report/designer/DataTree.h"
#include "platform/report/designer/DesignDialogs.h"
#include "platform/report/designer/DesignSession.h"
#include "platform/report/designer/ObjectInspector.h"
#include "platform/richtext/RichTextFormat.h"
#include "platform/ui/DialogSeam.h"

#include "TestFiles.h"

#include <QApplication>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QImage>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QTabWidget>
#include <QTextDocument>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>
#include <QUndoStack>
#include <gtest/gtest.h>

using namespace report;
using designertest::reread;
using designertest::onNextDialog;
using designertest::Shown;

namespace {

// The document print data as the designer sees it: two pipelines owned by the data module
// "FO_VorgangsdruckDM", a hidden field, aliases, one invoice row.
struct InvoiceData
{
    InvoiceData()
    {
        // The data tree shows this object name as the node above the pipelines.
        module.setObjectName(QStringLiteral("FO_VorgangsdruckDM"));
        head.addFieldDef(QStringLiteral("ID"), db::FieldType::Integer);
        head.addFieldDef(QStringLiteral("INVOICENO"), db::FieldType::String, 20);
        head.addFieldDef(QStringLiteral("LOGO"), db::FieldType::Blob);
        head.addFieldDef(QStringLiteral("INSERTUSER"), db::FieldType::String, 20);
        head.open();
        // One posted row gives the head table an invoice number to show on the canvas and to
        // print; LOGO stays without a value.
        head.append();
        head.field("ID") = 40002;
        head.field("INVOICENO") = QStringLiteral("RE-40002");
        head.post();
        // The positions table gets a field but no row, as the tests need its pipelines for their
        // names and their visibility.
        positions.addFieldDef(QStringLiteral("TEXT_L01"), db::FieldType::String, 40);
        positions.open();
        // The second text is the name that the tree shows and that bound components store; the one
        // with the prefix does not appear in either.
        headPipeline = new DataPipeline(QStringLiteral("ppVorgangskopfdaten"), QStringLiteral("Vorgangskopfdaten"), &head, &module);
        headPipeline->setFieldAlias(QStringLiteral("INVOICENO"), QStringLiteral("Rechnungsnummer"));
        headPipeline->setFieldAlias(QStringLiteral("LOGO"), QStringLiteral("Logo"));
        // This field stays in the table but must be missing from the field list and from the merge
        // fields.
        headPipeline->setFieldVisible(QStringLiteral("INSERTUSER"), false);
        // Puts the pipeline on the invoice row, whose number is expected as the current value
        // later.
        headPipeline->first();
        positionPipeline = new DataPipeline(QStringLiteral("ppVorgangspositionen"), QStringLiteral("Vorgangspositionen"), &positions, &module);
        // Reads the same table as the visible positions pipeline, so its visibility is what keeps
        // it out of the lists.
        hidden = new DataPipeline(QStringLiteral("ppIntern"), QStringLiteral("Intern"), &positions, &module);
        hidden->setVisible(false);
    }
    void registerWith(Report &r)
    {
        // The hidden pipeline is registered as well. Otherwise its absence from the tree and the
        // merge list would prove nothing.
        for (DataPipeline *p : {headPipeline, positionPipeline, hidden})
            r.addPipeline(p);
    }
    // The order of these members matters: the database is made before the tables that refer to it,
    // and the module comes after the tables, so it is destroyed before them together with the
    // pipelines it owns.
    memtable::MemDatabase database;
    memtable::MemTable head{QStringLiteral("Vorgangskopfdaten"), database};
    memtable::MemTable positions{QStringLiteral("Vorgangspositionen"), database};
    QObject module;
    DataPipeline *headPipeline;
    DataPipeline *positionPipeline;
    DataPipeline *hidden;
};

// Flattens a tree into one column's texts, each parent before its children, whether expanded or
// not. A module node is therefore followed directly by its pipelines.
QStringList texts(const QTreeWidget *tree, int column = 0)
{
    QStringList list;
    // The iterator takes a non-const tree, hence the cast; the items are just read.
    for (QTreeWidgetItemIterator it(const_cast<QTreeWidget *>(tree)); *it; ++it)
        list << (*it)->text(column);
    return list;
}

// Plays a drag from the field list without a mouse: first the enter event, then the drop, with the
// same mime data.
void drop(QWidget *target, const QPoint &at, const QString &pipeline, const QString &field)
{
    QMimeData mime;
    // The payload is the pipeline's name, a line feed and the field's name in UTF-8, the form the
    // field list itself produces for a drag.
    mime.setData(QString::fromLatin1(designer::FieldMimeType), (pipeline + QLatin1Char('\n') + field).toUtf8());
    QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, {});
    QApplication::sendEvent(target, &enter);
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, {});
    // sendEvent returns after the event is handled, so mime may live on the stack although both
    // events just point to it.
    QApplication::sendEvent(target, &dropped);
}

} // namespace

TEST(Inspector, LengthsInMillimetresFontsNamesAndPictures)
{
    Report r;
    Band *detail = r.addBand(Band::Detail);
    auto *text = detail->add<DBText>();
    // Lengths are kept in micrometres, so 20000 has to show as "20,00" millimetres.
    text->setLeft(20000);
    text->setTop(5000);
    auto *a = detail->add<Label>(QStringLiteral("LabelA"));
    auto *b = detail->add<Label>(QStringLiteral("LabelB"));
    auto *image = detail->add<Image>();
    Shown s(r);
    auto &session = s.designer->session();
    designer::ObjectInspector *inspector = s.designer->objectInspector();
    ASSERT_EQ(inspector->objectName(), QStringLiteral("ObjectInspector"));

    session.setSelection({text});
    // Asks the inspector for the editor on each use instead of keeping a pointer over edits and
    // selection changes. The result is null when the row is missing or its editor is no line edit.
    auto line = [&](const char *p) { return qobject_cast<QLineEdit *>(inspector->editorOf(QString::fromLatin1(p))); };
    ASSERT_TRUE(line("left"));
    EXPECT_EQ(line("left")->text(), QStringLiteral("20,00"));
    EXPECT_EQ(line("top")->text(), QStringLiteral("5,00"));
    line("width")->setText(QStringLiteral("35"));
    // setText does not emit editingFinished, which a user causes with Return or by leaving the
    // box, so the test emits it.
    emit line("width")->editingFinished();
    EXPECT_EQ(reread(r)->ownComponent(text->name())->width(), 35000);
    // The typed "35" comes back in the inspector's own form with two decimals.
    EXPECT_EQ(line("width")->text(), QStringLiteral("35,00"));
    s.trigger("Undo");
    EXPECT_EQ(text->width(), 25400);
    // Text that is no number is refused by the return value and leaves the width alone.
    EXPECT_FALSE(inspector->applyText(QStringLiteral("width"), QStringLiteral("breit")));
    EXPECT_EQ(text->width(), 25400);

    // Two labels made bold in one edit come back with one undo.
    session.setSelection({a, b});
    // With two labels selected there is no name row, since names are unique and one edit could not
    // serve both.
    EXPECT_EQ(inspector->rowOf(QStringLiteral("name")), -1);
    // The chooser stands in for the font dialog. It changes a copy of the font it is given, so the
    // other font properties stay as they were.
    inspector->setFontChooser([](const QFont &f, QWidget *) -> std::optional<QFont> {
        QFont bold = f;
        bold.setBold(true);
        return bold;
    });
    qobject_cast<QPushButton *>(inspector->editorOf(QStringLiteral("font")))->click();
    EXPECT_TRUE(a->font().bold());
    EXPECT_TRUE(b->font().bold());
    s.trigger("Undo");
    EXPECT_FALSE(a->font().bold());
    EXPECT_FALSE(b->font().bold());

    // Names: invalid or taken ones are refused with the message; the owner may refuse too.
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonOk);
    session.setSelection({a});
    for (const char *bad : {"1 x", "LabelB", ""}) {
        // Emptying the record for each name lets the size check below expect one message every
        // time round.
        answers.clear();
        EXPECT_FALSE(inspector->applyText(QStringLiteral("name"), QString::fromLatin1(bad))) << bad;
        ASSERT_EQ(answers.requests().size(), 1) << bad;
        EXPECT_EQ(answers.last().text, QStringLiteral("Der Name ist ungültig oder bereits vergeben."));
        EXPECT_EQ(a->name(), QStringLiteral("LabelA"));
        // The editor must drop the refused text too and show the name that still holds.
        EXPECT_EQ(qobject_cast<QLineEdit *>(inspector->editorOf(QStringLiteral("name")))->text(), QStringLiteral("LabelA"));
    }
    // The validator returns true to allow a change. It objects to one value of one property, so
    // the next name passes.
    session.setValidator([](ReportObject *, const QString &p, const QVariant &v) { return !(p == "name" && v.toString() == "LabelVerboten"); });
    EXPECT_FALSE(inspector->applyText(QStringLiteral("name"), QStringLiteral("LabelVerboten")));
    EXPECT_TRUE(inspector->applyText(QStringLiteral("name"), QStringLiteral("LabelAnschrift")));
    EXPECT_EQ(a->name(), QStringLiteral("LabelAnschrift"));

    // A picture loads from a PNG file; a text file gives the message and changes nothing.
    testsupport::TempFolder folder;
    QImage png(8, 4, QImage::Format_RGB32);
    png.fill(Qt::red);
    // The encoded bytes are kept, because the image must hold the file's content unchanged and not
    // a newly encoded picture.
    QByteArray pngBytes;
    QBuffer buffer(&pngBytes);
    buffer.open(QIODevice::WriteOnly);
    png.save(&buffer, "PNG");
    const QString pngFile = folder.write(QStringLiteral("logo.png"), pngBytes);
    const QString textFile = folder.write(QStringLiteral("logo.png.txt"), "kein Bild");
    session.setSelection({image});
    answers.clear();
    // Answers the file dialog with the path of the PNG file.
    answers.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {pngFile}});
    qobject_cast<QPushButton *>(inspector->editorOf(QStringLiteral("picture")))->click();
    EXPECT_EQ(image->picture(), pngBytes);
    EXPECT_EQ(answers.last().kind, ferolt::ui::DialogKind::OpenFile);
    answers.queue(ferolt::ui::DialogAnswer{ferolt::ui::ButtonOk, false, {textFile}});
    // The second attempt asks twice: the file dialog gets the text file, then the error message
    // gets its OK.
    answers.queue(ferolt::ui::ButtonOk);
    qobject_cast<QPushButton *>(inspector->editorOf(QStringLiteral("picture")))->click();
    EXPECT_EQ(answers.last().text, QStringLiteral("Das Bild konnte nicht geladen werden."));
    // After the failed load the earlier picture must still be there, byte for byte.
    EXPECT_EQ(image->picture(), pngBytes);
    EXPECT_EQ(reread(r)->ownComponent(image->name())->value(QStringLiteral("picture")).toByteArray(), pngBytes);
}

// A length typed as a German writes it, with thousands point and decimal comma, is taken.
TEST(Inspector, LengthTypedWithThousandsPointAndDecimalComma)
{
    Report r;
    Band *detail = r.addBand(Band::Detail);
    auto *text = detail->add<DBText>();
    Shown s(r);
    s.designer->session().setSelection({text});
    auto *width = qobject_cast<QLineEdit *>(s.designer->objectInspector()->editorOf(QStringLiteral("width")));
    ASSERT_TRUE(width);
    // With everything selected, the first key replaces the old text instead of adding to it.
    width->selectAll();
    QTest::keyClicks(width, QStringLiteral("1.234,5"));
    QTest::keyClick(width, Qt::Key_Return);
    // The point groups thousands and the comma starts the decimals: 1234.5 mm are 1234500
    // micrometres. Read the other way round it would be a little over 1 mm.
    EXPECT_EQ(text->width(), 1234500);
    EXPECT_EQ(reread(r)->ownComponent(text->name())->width(), 1234500);
    // The editor is fetched again after the edit rather than read through the earlier pointer.
    width = qobject_cast<QLineEdit *>(s.designer->objectInspector()->editorOf(QStringLiteral("width")));
    ASSERT_TRUE(width);
    // Shown lengths have two decimals and no thousands point, even where the point was typed.
    EXPECT_EQ(width->text(), QStringLiteral("1234,50"));
}

TEST(Inspector, MillimetreTexts)
{
    const struct
    {
        const char *text;
        bool ok;
        // The point has two readings: in "20.25" it is the decimal sign, but in "1.234" three
        // digits follow, so it groups thousands and gives 1234000. Wrong grouping as in "12.34,5"
        // or the order of "1,234.5" is refused. "10000" is the largest length accepted here, and
        // "10000,01" is already too long.
        int micrometres;
    } cases[] = {{"35", true, 35000},    {"20,5", true, 20500},  {"20.25", true, 20250}, {" 4,233 mm", true, 4233},
                 {"-1,5", true, -1500},  {"0,0004", true, 0},    {"10000", true, 10000000}, {"10000,01", false, 0},
                 {"breit", false, 0},    {"", false, 0},         {"inf", false, 0},      {"1e3", false, 0},
                 {"1.234,5", true, 1234500}, {"1.234", true, 1234000}, {"1.234,5 mm", true, 1234500},
                 {"1,234.5", false, 0},  {"12.34,5", false, 0},  {"-1.000,25", true, -1000250}, {"4,5mm", true, 4500}};
    for (const auto &c : cases) {
        // A start value that no case expects shows up when the parser reports success without
        // storing a result.
        int um = -7;
        EXPECT_EQ(designer::parseMillimetres(QString::fromLatin1(c.text), &um), c.ok) << c.text;
        // The number is compared for accepted texts; what the variable holds after a refusal is
        // left open.
        if (c.ok) {
            EXPECT_EQ(um, c.micrometres) << c.text;
        }
    }
    EXPECT_EQ(designer::millimetreText(20000), QStringLiteral("20,00"));
    // Display rounds to hundredths of a millimetre, so 4.233 mm shows as "4,23".
    EXPECT_EQ(designer::millimetreText(4233), QStringLiteral("4,23"));
    // Long lengths read back as they show.
    int back = 0;
    EXPECT_EQ(designer::millimetreText(1234567), QStringLiteral("1234,57"));
    EXPECT_TRUE(designer::parseMillimetres(designer::millimetreText(1234567), &back));
    // 1234567 shows as "1234,57" and reads back as 1234570. The 3 micrometres go in the rounding
    // of the display, not in the reading.
    EXPECT_EQ(back, 1234570);
}

TEST(DataTree, VisiblePipelinesUnderTheirModuleAndFieldsBecomeBoundComponents)
{
    // Declared before the report and so destroyed after it, because the report is handed plain
    // pointers to these pipelines.
    InvoiceData data;
    Report r;
    Band *header = r.addBand(Band::Header);
    // The band is 30 mm high so that both drops below, at 4.2 mm and 10 mm from its top, fall
    // inside it.
    header->setHeight(30000);
    Band *detail = r.addBand(Band::Detail);
    data.registerWith(r);
    Shown s(r);
    s.designer->refreshDataTree();
    designer::DataTree *tree = s.designer->dataTree();
    ASSERT_EQ(tree->objectName(), QStringLiteral("pnlDataTree"));
    EXPECT_EQ(texts(tree->tree()), (QStringList{QStringLiteral("FO_VorgangsdruckDM"), QStringLiteral("Vorgangskopfdaten"),
                                                QStringLiteral("Vorgangspositionen")}));
    // The field list follows the current pipeline, so the node under the module is selected first.
    tree->tree()->setCurrentItem(tree->tree()->topLevelItem(0)->child(0));
    // An alias replaces the field's name where there is one; ID has none and shows as it is.
    // INSERTUSER is hidden and missing.
    EXPECT_EQ(texts(tree->fields()), (QStringList{QStringLiteral("ID"), QStringLiteral("Rechnungsnummer"), QStringLiteral("Logo")}));
    EXPECT_EQ(texts(tree->fields(), 1), (QStringList{QStringLiteral("Ganzzahl"), QStringLiteral("Text"), QStringLiteral("Grafik")}));
    // Row 1 shows "Rechnungsnummer", but the drag carries the real field name, so a binding does
    // not depend on the alias.
    EXPECT_EQ(tree->fields()->model()->mimeData({tree->fields()->model()->index(1, 0)})->data(QString::fromLatin1(designer::FieldMimeType)),
              QByteArray("Vorgangskopfdaten\nINVOICENO"));

    // The drop is a little off on purpose: 10.3 and 4.2 mm must snap to 10 and 4 mm, which is
    // checked further down.
    drop(s.canvas(), s.at(header, 10.3, 4.2), QStringLiteral("Vorgangskopfdaten"), QStringLiteral("INVOICENO"));
    drop(s.canvas(), s.at(header, 100, 10), QStringLiteral("Vorgangskopfdaten"), QStringLiteral("LOGO"));
    auto back = reread(r);
    ASSERT_EQ(back->band(Band::Header)->componentList().size(), 2);
    const Component *number = back->band(Band::Header)->componentList().at(0);
    EXPECT_EQ(number->kind(), QStringLiteral("DBText"));
    EXPECT_EQ(number->dataPipeline(), QStringLiteral("Vorgangskopfdaten"));
    EXPECT_EQ(number->dataField(), QStringLiteral("INVOICENO"));
    EXPECT_EQ(QPoint(number->left(), number->top()), QPoint(10000, 4000));
    // The field's type decides the component: the string field became a DBText, the blob field a
    // DBImage.
    EXPECT_EQ(back->band(Band::Header)->componentList().at(1)->kind(), QStringLiteral("DBImage"));
    // This pointer is used again after the undo. That works because the undo takes back the later
    // drop, the picture, and leaves this component in place.
    Component *placed = header->componentList().at(0);
    // In the design view the binding reads with the alias, though the component stores INVOICENO.
    EXPECT_EQ(s.designer->session().designText(*placed), QStringLiteral("Vorgangskopfdaten.Rechnungsnummer"));
    s.trigger("Undo");
    EXPECT_EQ(header->componentList().size(), 1);

    // "Daten anzeigen" shows the current row's value on the canvas.
    s.designer->action(QStringLiteral("mniViewShowData"))->trigger();
    EXPECT_EQ(s.designer->session().designValue(*placed).toString(), QStringLiteral("RE-40002"));

    // A double click binds the selected data component.
    auto *unbound = detail->add<DBText>();
    s.designer->session().setSelection({unbound});
    tree->tree()->setCurrentItem(tree->tree()->topLevelItem(0)->child(0));
    // The signal is emitted directly in place of a mouse double click; item 0 is the ID field.
    emit tree->fields()->itemDoubleClicked(tree->fields()->topLevelItem(0), 0);
    EXPECT_EQ(unbound->dataPipeline(), QStringLiteral("Vorgangskopfdaten"));
    EXPECT_EQ(unbound->dataField(), QStringLiteral("ID"));
    // Binding by double click is an edit like any other, and undo leaves the component without a
    // field again.
    s.trigger("Undo");
    EXPECT_EQ(unbound->dataField(), QString());

    // Hidden pipelines never appear; a pipeline hidden later drops out on refresh.
    data.positionPipeline->setVisible(false);
    // The tree is rebuilt by this call; setting the pipeline's visibility before it is the data
    // module's side of the change.
    s.designer->refreshDataTree();
    EXPECT_EQ(texts(tree->tree()), (QStringList{QStringLiteral("FO_VorgangsdruckDM"), QStringLiteral("Vorgangskopfdaten")}));
}

// Bands are switched by checkable menu items whose mark must agree with the report after a
// refusal, a removal and an undo.
TEST(ReportMenu, BandsComeAndGoWithTheirComponentsAndGroupsRoundTrip)
{
    Report r;
    Band *header = r.addBand(Band::Header);
    header->add<Label>(QStringLiteral("LabelFirma"));
    header->add<Label>(QStringLiteral("LabelAnschrift"));
    r.addBand(Band::Detail);
    Shown s(r);
    QAction *headerItem = s.designer->action(QStringLiteral("mniHeader"));
    ASSERT_TRUE(headerItem->isChecked());
    // Yes is the standing answer, and the queued No is used up by the first question. The same
    // menu item therefore first keeps the band and then removes it.
    ferolt::ui::ScriptedResponder answers(ferolt::ui::ButtonYes);
    answers.queue(ferolt::ui::ButtonNo);
    headerItem->trigger();
    ASSERT_EQ(answers.requests().size(), 1);
    EXPECT_EQ(answers.last().text, QStringLiteral("Der Bereich enthält Komponenten. Soll er trotzdem entfernt werden?"));
    EXPECT_TRUE(r.band(Band::Header));
    // Triggering a checkable action flips its mark before anything is asked, so a refusal has to
    // set it back.
    EXPECT_TRUE(headerItem->isChecked());
    headerItem->trigger();
    EXPECT_FALSE(reread(r)->band(Band::Header));
    EXPECT_FALSE(headerItem->isChecked());
    s.trigger("Undo");
    auto back = reread(r);
    ASSERT_TRUE(back->band(Band::Header));
    // Undo must return the band with both labels, not an empty one.
    EXPECT_EQ(back->band(Band::Header)->componentList().size(), 2);
    EXPECT_TRUE(headerItem->isChecked());
    // An empty band goes without asking; a new one comes.
    answers.clear();
    // The first trigger adds the summary band, the second removes it; as it holds nothing, no
    // question may be recorded.
    s.designer->action(QStringLiteral("mniSummary"))->trigger();
    EXPECT_TRUE(r.band(Band::Summary));
    s.designer->action(QStringLiteral("mniSummary"))->trigger();
    EXPECT_FALSE(r.band(Band::Summary));
    EXPECT_TRUE(answers.requests().isEmpty());

    // A group on CONTACTID with a new page, set up in the groups dialog.
    onNextDialog([](QDialog *dialog) {
        // The break name is entered first, because the new group takes it from the box when the
        // button is clicked.
        dialog->findChild<QComboBox *>(QStringLiteral("cbxBreakName"))->setCurrentText(QStringLiteral("CONTACTID"));
        dialog->findChild<QPushButton *>(QStringLiteral("btnAddGroup"))->click();
        dialog->findChild<QCheckBox *>(QStringLiteral("chknewPage"))->click();
        dialog->findChild<QPushButton *>(QStringLiteral("btnClose"))->click();
    });
    s.trigger("mniGroups");
    back = reread(r);
    ASSERT_EQ(back->groups().size(), 1);
    EXPECT_EQ(back->groups().first()->breakName(), QStringLiteral("CONTACTID"));
    EXPECT_TRUE(back->groups().first()->newPage());
    EXPECT_FALSE(back->groups().first()->keepTogether());
    // Adding the group and setting its new page option are separate steps, so it takes two undos
    // to have no group left and one redo to have it back.
    s.trigger("Undo");
    s.trigger("Undo");
    EXPECT_TRUE(r.groups().isEmpty());
    s.trigger("Redo");
    ASSERT_EQ(r.groups().size(), 1);
    EXPECT_TRUE(r.groups().first()->header());
}

TEST(Dialogs, PageSetupHasFourTabsAndStoresMarginsInOneStep)
{
    Report r;
    r.addBand(Band::Detail);
    Shown s(r);
    onNextDialog([](QDialog *dialog) {
        auto *tabs = dialog->findChild<QTabWidget *>();
        ASSERT_TRUE(tabs);
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Seite einrichten"));
        ASSERT_EQ(tabs->count(), 4);
        EXPECT_EQ((QStringList{tabs->tabText(0), tabs->tabText(1), tabs->tabText(2), tabs->tabText(3)}),
                  (QStringList{QStringLiteral("Papier"), QStringLiteral("Ränder"), QStringLiteral("Layout"), QStringLiteral("Drucker")}));
        // All four margins are entered before the dialog is accepted, so that one undo can be
        // shown to take them back together. The texts are millimetres: "20" is stored as 20000.
        for (const char *margin : {"edtMarginLeft", "edtMarginTop", "edtMarginRight", "edtMarginBottom"})
            dialog->findChild<QLineEdit *>(QString::fromLatin1(margin))->setText(QStringLiteral("20"));
        dialog->accept();
    });
    s.trigger("mniPageSetup");
    auto back = reread(r);
    EXPECT_EQ(back->marginLeft(), 20000);
    EXPECT_EQ(back->marginTop(), 20000);
    EXPECT_EQ(back->marginRight(), 20000);
    EXPECT_EQ(back->marginBottom(), 20000);
    // The paper must keep its A4 width of 210 mm when just the margins change.
    EXPECT_EQ(back->paperWidth(), 210000);
    s.trigger("Undo");
    // The default margin is 6350 micrometres, a quarter of an inch.
    EXPECT_EQ(r.marginLeft(), 6350);
    EXPECT_EQ(r.marginBottom(), 6350);

    onNextDialog([](QDialog *dialog) {
        dialog->findChild<QLineEdit *>(QStringLiteral("edtMarginLeft"))->setText(QStringLiteral("30"));
        // The box has been changed by now, so a dialog that wrote its values on closing would
        // leave 30000 behind.
        dialog->reject();
    });
    const int steps = s.designer->session().undoStack().count();
    s.trigger("mniPageSetup");
    EXPECT_EQ(r.marginLeft(), 6350);
    EXPECT_EQ(s.designer->session().undoStack().count(), steps);
}

TEST(Dialogs, RichTextEditorMergesFieldsThatPrintTheirValues)
{
    InvoiceData data;
    Report r;
    Band *detail = r.addBand(Band::Detail);
    data.registerWith(r);
    auto *rich = detail->add<RichText>();
    rich->setWidth(100000);
    // The text ends in a blank, so the token added at the end stands apart from the word.
    rich->setRichText(ferolt::richtext::fromPlainText(QStringLiteral("Rechnung ")));
    Shown s(r);
    onNextDialog([](QDialog *dialog) {
        EXPECT_EQ(dialog->windowTitle(), QStringLiteral("Rich Text bearbeiten"));
        QWidget *merge = dialog->findChild<QWidget *>(QStringLiteral("pnlMerge"));
        ASSERT_TRUE(merge);
        EXPECT_TRUE(merge->isVisible());
        auto *fields = merge->findChild<QListWidget *>();
        QStringList tokens;
        for (int i = 0; i < fields->count(); ++i)
            tokens << fields->item(i)->text();
        // Merge tokens name the pipeline and the field's alias between double angle brackets.
        EXPECT_TRUE(tokens.contains(QStringLiteral("<<Vorgangskopfdaten.Rechnungsnummer>>")));
        EXPECT_FALSE(tokens.contains(QStringLiteral("<<Vorgangskopfdaten.INSERTUSER>>")));
        // All tokens are joined and searched once, so no field of the hidden pipeline can slip
        // through under any name.
        EXPECT_FALSE(tokens.join(QString()).contains(QStringLiteral("Intern")));
        auto *edit = dialog->findChild<QTextEdit *>();
        // The token goes in at the cursor, which must stand behind the existing text for the
        // result expected below.
        edit->moveCursor(QTextCursor::End);
        // The token list was filled in row order, so the index found in it is also the row to
        // select.
        fields->setCurrentRow(int(tokens.indexOf(QStringLiteral("<<Vorgangskopfdaten.Rechnungsnummer>>"))));
        dialog->findChild<QPushButton *>(QStringLiteral("btnInsertMergeField"))->click();
        dialog->findChild<QCheckBox *>(QStringLiteral("chkMailMerge"))->setChecked(true);
        dialog->accept();
    });
    s.session().setSelection({rich});
    s.designer->contextMenuFor(rich)->findChild<QAction *>(QStringLiteral("Edit..."))->trigger();
    EXPECT_TRUE(rich->mailMerge());
    EXPECT_EQ(ferolt::richtext::toPlainText(rich->richText()), QStringLiteral("Rechnung <<Vorgangskopfdaten.Rechnungsnummer>>"));

    // Printed, the token becomes the field's value; without mail merge it stays.
    auto printed = [&] {
        // Runs the report afresh on each call and returns the plain text of the first rich text on
        // page one, or an empty string if there is none. Calls before and after the undo therefore
        // see the state of that moment.
        const QList<ReportPage> pages = ReportRun(r).run();
        for (const DrawCommand &c : pages.first().commands)
            if (c.kind == DrawCommand::RichText)
                return ferolt::richtext::toPlainText(c.bytes);
        return QString();
    };
    // The alias in the token leads back to INVOICENO, whose value in the current row is printed.
    EXPECT_EQ(printed(), QStringLiteral("Rechnung RE-40002"));
    EXPECT_TRUE(reread(r)->ownComponent(rich->name())->value(QStringLiteral("mailMerge")).toBool());
    // The inserted token and the mail merge option were accepted together, so one undo takes back
    // both and the print shows the text from the start.
    s.trigger("Undo");
    EXPECT_FALSE(rich->mailMerge());
    EXPECT_EQ(printed(), QStringLiteral("Rechnung "));
}

// The format bar's font size is a German number: a label of 10.5 points shows "10,5", and "12,5"
// typed into the box gives 12.5 points (it was read as no number and nothing changed).
TEST(FormatBar, FontSizesShowAndReadWithADecimalComma)
{
    Report r;
    Band *detail = r.addBand(Band::Detail);
    auto *a = detail->add<Label>(QStringLiteral("LabelA"));
    // font() is copied, changed and set back before the designer opens, so 10.5 points is the
    // label's starting state and no edit.
    QFont f = a->font();
    f.setPointSizeF(10.5);
    a->setFont(f);
    Shown s(r);
    s.session().setSelection({a});
    auto *groesse = s.designer->findChild<QComboBox *>(QStringLiteral("cbxFontSize"));
    ASSERT_NE(groesse, nullptr);
    EXPECT_EQ(groesse->currentText(), QStringLiteral("10,5"));
    groesse->lineEdit()->selectAll();
    // The box is emptied first, so the typed keys form the whole number.
    QTest::keyClick(groesse->lineEdit(), Qt::Key_Backspace);
    // No Return is sent: the size must reach the label from the typing alone.
    QTest::keyClicks(groesse->lineEdit(), QStringLiteral("12,5"));
    EXPECT_DOUBLE_EQ(a->font().pointSizeF(), 12.5);
}
