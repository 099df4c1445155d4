#pragma once

// The import's source preview on its own: file and format, the tabs of the file's tables, the
// headings switch and the source fields. The main window's "Datenimport..." opens it until the
// import wizard takes its place.

#include <QDialog>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QTabWidget;
class ImportStringGrid;
class TQuellVorschau;
namespace ferolt::import {
class SourceReader;
}

class TFO_DatenimportVorschau01 : public QDialog
{
    Q_OBJECT
public:
    explicit TFO_DatenimportVorschau01(QWidget *parent = nullptr);
    ~TFO_DatenimportVorschau01() override;

    // Shows the file's preview in the chosen format (by its suffix when none is chosen).
    void DateiAnzeigen(const QString &Datei);
    QTabWidget *Tabellenblaetter() const { return m_tabs; }
    QCheckBox *Ueberschriften() const { return m_ueberschriften; }
    QListWidget *QuellFelderListe() const { return m_felder; }
    QComboBox *Formate() const { return m_format; }

private:
    void dateiWaehlen();
    void felderZeigen();

    QComboBox *m_format;
    QLineEdit *m_datei;
    QCheckBox *m_ueberschriften;
    QTabWidget *m_tabs;
    ImportStringGrid *m_erstes;
    QListWidget *m_felder;
    std::unique_ptr<TQuellVorschau> m_vorschau;
    std::unique_ptr<ferolt::import::SourceReader> m_leser;
};
