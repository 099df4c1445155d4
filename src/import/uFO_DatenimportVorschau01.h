#pragma once

// The import's source preview on its own: file and format, the tabs of the file's tables, the
// headings switch and the source fields, and below them the data kind, the field mapping and the
// staging of the file. The main window's "Datenimport..." opens it until the import wizard takes
// its place.

#include "platform/ui/FormBase.h"
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QListWidget;
class QLabel;
class QPushButton;
class QTableWidget;
class QTabWidget;
class ImportStringGrid;
class TImportLog;
class TImportVorgang;
class TQuellVorschau;
namespace db {
class FbTransaction;
}
namespace ferolt::import {
class SourceReader;
}

class TFO_DatenimportVorschau01 : public ferolt::ui::FeroltForm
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
    QComboBox *Datenarten() const { return m_art; }
    // One row per offered target field: caption, the source field chosen in a pick list, type and note.
    static constexpr int QuellSpalte = 1;
    QTableWidget *Feldzuordnung() const { return m_zuordnung; }
    QPushButton *Zwischenspeichern() const { return m_zwischenspeichern; }
    QLabel *Ergebnis() const { return m_ergebnis; }
    TImportLog &ImportLog() { return *m_log; }

private:
    void dateiWaehlen();
    void felderZeigen();
    void zuordnungAufbauen();
    void einlesenUndZwischenspeichern();

    QComboBox *m_format;
    QLineEdit *m_datei;
    QCheckBox *m_ueberschriften;
    QTabWidget *m_tabs;
    ImportStringGrid *m_erstes;
    QListWidget *m_felder;
    std::unique_ptr<TQuellVorschau> m_vorschau;
    std::unique_ptr<ferolt::import::SourceReader> m_leser;
    QComboBox *m_art;
    QTableWidget *m_zuordnung;
    QPushButton *m_zwischenspeichern;
    QLabel *m_ergebnis;
    std::unique_ptr<TImportLog> m_log;
    std::unique_ptr<db::FbTransaction> m_transaktion;
    std::unique_ptr<TImportVorgang> m_vorgang;
};
