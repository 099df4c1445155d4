/*
 * Replaces two of the designer's dialogs with derived ones that take away a single part, and
 * supplies the question asked about unsaved changes. The page setup loses its tab once, in the
 * constructor, while the text editor loses its panel again at every window activation. Registering
 * hands the designer lambdas that create the dialogs with the parent they are given.
 */
#include "uUN_BenutzerdefinierteDesignerDialoge.h"

#include "00_Hauptprogramm/01_Haupt-Datenmodul/uUN_Standardmeldungen.h"
#include "platform/report/designer/ReportDesigner.h"

#include <QEvent>
#include <QTabWidget>

TBenutzerdefinierterSeiteneinstellungsDialog::TBenutzerdefinierterSeiteneinstellungsDialog(const report::Report &report,
                                                                                           QWidget *parent)
    : PageSetupDialog(report, parent)
{
    FormCreate();
}

void TBenutzerdefinierterSeiteneinstellungsDialog::FormCreate()
{
    auto *tabs = findChild<QTabWidget *>();
    if (!tabs)
        return;
    // The page is found by its visible caption, so the match depends on the exact text "Layout";
    // without a match the dialog stays as the base class built it.
    for (int i = 0; i < tabs->count(); ++i)
        if (tabs->tabText(i) == QStringLiteral("Layout")) {
            tabs->setTabEnabled(i, false);
            tabs->setTabVisible(i, false);
            return;
        }
}

bool TBenutzerdefinierterRichTextEditor::event(QEvent *e)
{
    const bool handled = RichTextEditorDialog::event(e);
    // The base class handles the event first, and its result is returned unchanged.
    if (e->type() == QEvent::WindowActivate)
        FormActivate();
    return handled;
}

void TBenutzerdefinierterRichTextEditor::FormActivate()
{
    if (QWidget *merge = findChild<QWidget *>(QStringLiteral("pnlMerge"))) {
        merge->setEnabled(false);
        merge->hide();
    }
}

void BenutzerdefinierteDesignerDialogeRegistrieren()
{
    report::designer::registerPageSetupDialog([](const report::Report &report, QWidget *parent) {
        return new TBenutzerdefinierterSeiteneinstellungsDialog(report, parent);
    });
    report::designer::registerRichTextEditor([](const QByteArray &text, bool mailMerge, const QStringList &fields, QWidget *parent) {
        return new TBenutzerdefinierterRichTextEditor(text, mailMerge, fields, parent);
    });
    report::designer::ReportDesigner::setChangesQuestion([] { return FrageAenderungenSpeichern(); });
}

void BenutzerdefinierteDesignerDialogeAbmelden()
{
    // These are the same three setters as in the registration, each given an empty value in place
    // of its lambda.
    report::designer::registerPageSetupDialog({});
    report::designer::registerRichTextEditor({});
    report::designer::ReportDesigner::setChangesQuestion({});
}
