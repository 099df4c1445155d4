#pragma once

// The dialogs the designer opens: page setup ("Seite einrichten") and the rich-text editor
// ("Rich Text bearbeiten"). Both come from replaceable factories, so the program puts its own
// variants wherever the designer opens them. OK is one undo step, Cancel changes nothing.

#include <QDialog>
#include <QVariant>
#include <functional>

class QCheckBox;
class QTabWidget;
class QTextEdit;

namespace report {
class Component;
class Report;
} // namespace report

namespace report::designer {

class DesignSession;

class PageSetupDialog : public QDialog
{
    Q_OBJECT
public:
    PageSetupDialog(const Report &report, QWidget *parent = nullptr);
    ~PageSetupDialog() override;
    // The tabs "Papier", "Ränder", "Layout", "Drucker".
    QTabWidget *tabs() const { return m_tabs; }
    // The report's page properties as the dialog holds them.
    QVariantMap values() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
    QTabWidget *m_tabs;
};

class RichTextEditorDialog : public QDialog
{
    Q_OBJECT
public:
    // The text in the rich-text layer's bytes; the fields the merge panel offers
    // ("<<Pipeline.Alias>>").
    RichTextEditorDialog(const QByteArray &richText, bool mailMerge, const QStringList &mergeFields, QWidget *parent = nullptr);
    ~RichTextEditorDialog() override;
    QByteArray richText() const;
    bool mailMerge() const;
    QTextEdit *editor() const { return m_editor; }
    // Inserts a merge field at the cursor.
    void insertMergeField(const QString &token);

private:
    QTextEdit *m_editor;
    QCheckBox *m_mailMerge;
};

using PageSetupDialogFactory = std::function<PageSetupDialog *(const Report &report, QWidget *parent)>;
using RichTextEditorFactory = std::function<RichTextEditorDialog *(const QByteArray &richText, bool mailMerge,
                                                                     const QStringList &mergeFields, QWidget *parent)>;
// An empty factory restores the engine's own dialog.
void registerPageSetupDialog(PageSetupDialogFactory factory);
void registerRichTextEditor(RichTextEditorFactory factory);
PageSetupDialog *createPageSetupDialog(const Report &report, QWidget *parent);
RichTextEditorDialog *createRichTextEditor(const QByteArray &richText, bool mailMerge, const QStringList &mergeFields, QWidget *parent);

// Opens the page setup of the report; OK sets what changed as one undo step.
bool editPageSetup(DesignSession &session, Report &report, QWidget *parent);
// Opens the rich-text editor on a rich-text component; OK sets text and mail merge as one step.
bool editRichText(DesignSession &session, Component *component, QWidget *parent);
// "<<Pipeline.Alias>>" of every visible field of the report's visible pipelines.
QStringList mergeFieldsOf(const Report &report);

// A message of the designer through the program's dialog seam: a warning with OK, or a question
// answered yes.
void designerWarning(QWidget *owner, const QString &caption, const QString &text);
bool designerQuestion(QWidget *owner, const QString &caption, const QString &text);

// A picture file's bytes as a template stores them: PNG and JPEG as they are, BMP as PNG;
// false when the file is no readable picture.
bool pictureBytes(const QString &path, QByteArray *bytes);

} // namespace report::designer
