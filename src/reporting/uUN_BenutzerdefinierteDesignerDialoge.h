#pragma once

// The program's variants of the designer's page-setup dialog and rich-text editor: the page
// setup without its "Layout" page (columns), the editor without its mail-merge panel. Registered
// at start, so the designer opens these wherever it would open its own.

#include "platform/report/designer/DesignDialogs.h"

class TBenutzerdefinierterSeiteneinstellungsDialog : public report::designer::PageSetupDialog
{
    Q_OBJECT
public:
    TBenutzerdefinierterSeiteneinstellungsDialog(const report::Report &report, QWidget *parent = nullptr);
    // After the base set-up: the first "Layout" tab of the first tab widget is hidden and disabled.
    void FormCreate();
};

class TBenutzerdefinierterRichTextEditor : public report::designer::RichTextEditorDialog
{
    Q_OBJECT
public:
    using RichTextEditorDialog::RichTextEditorDialog;
    // On every activation: the first panel "pnlMerge" is hidden and disabled.
    void FormActivate();

protected:
    bool event(QEvent *event) override;
};

// Start-up and shutdown of the module, with the designer's question on closing with changes. The
// engine's visual theme of the original has no counterpart here: the program's widget style applies.
void BenutzerdefinierteDesignerDialogeRegistrieren();
void BenutzerdefinierteDesignerDialogeAbmelden();
