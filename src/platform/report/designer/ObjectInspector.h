#pragma once

// The object inspector: the properties of the selection as the Qt properties list them, one row
// each, edited in place. Lengths show in millimetres with two decimals; fonts and colours open
// their dialogs, enumerations are combo boxes, flags check boxes; pictures load from files and
// rich texts open the rich-text editor; pipelines and fields are chosen by user name and alias.
// With several selected the shared properties show and an edit sets each. Every edit is one
// undo step.

#include <QTableWidget>
#include <functional>
#include <optional>

namespace report {
class ReportObject;
}

namespace report::designer {

class DesignSession;

class ObjectInspector : public QTableWidget
{
    Q_OBJECT
public:
    explicit ObjectInspector(DesignSession &session, QWidget *parent = nullptr);
    ~ObjectInspector() override;

    // The objects shown (the selection, else what the owner shows).
    void setObjects(const QList<ReportObject *> &objects);
    const QList<ReportObject *> &objects() const { return m_objects; }
    // The row of a property, -1 when not shown; its editor.
    int rowOf(const QString &property) const;
    QWidget *editorOf(const QString &property) const;

    // Dialogs the inspector opens; replaceable (tests answer them without a window).
    using FontChooser = std::function<std::optional<QFont>(const QFont &current, QWidget *parent)>;
    using ColourChooser = std::function<std::optional<QColor>(const QColor &current, QWidget *parent)>;
    void setFontChooser(FontChooser chooser) { m_fontChooser = std::move(chooser); }
    void setColourChooser(ColourChooser chooser) { m_colourChooser = std::move(chooser); }

    // Sets a property from the text the user typed, as its editor does; false when refused.
    bool applyText(const QString &property, const QString &text);
    // Loads the picture property from a file the user chooses.
    void loadPicture(const QString &property);

private:
    void rebuild();
    void set(const QString &property, const QVariant &value);
    QWidget *makeEditor(const QString &property);
    void editRichText(const QString &property);
    DesignSession &m_session;
    QList<ReportObject *> m_objects;
    FontChooser m_fontChooser;
    ColourChooser m_colourChooser;
    bool m_building = false;
};

// A length in micrometres as the inspector shows it ("20,00"), and back; false for no number.
QString millimetreText(int micrometres);
bool parseMillimetres(const QString &text, int *micrometres);

} // namespace report::designer
