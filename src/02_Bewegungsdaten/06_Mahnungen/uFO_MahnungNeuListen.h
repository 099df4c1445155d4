#pragma once

// The dunning wizard's two offer lists as grid rows: the data module's records shown by field
// name, with the tick column (SELECTED) the only one the user edits; a tick goes straight into
// the record, so the selection needs no copying back.

#include "uFO_MahnungNeu01.h"

#include <QAbstractTableModel>
#include <QStringList>
#include <QVector>

namespace ferolt::dunning {

class MahnungsVorgangsModell : public QAbstractTableModel
{
    Q_OBJECT
public:
    enum class Liste { Rechnungen, Mahnungen };
    MahnungsVorgangsModell(TAusgewaehlteMahnungsVorgangsListe &Zeilen, Liste Art, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const QStringList &Felder() const { return m_felder; }
    // Ticks or unticks the records (data-model rows).
    void AuswahlSetzen(bool An, const QVector<int> &Zeilen);
    void AlleSetzen(bool An);

private:
    TAusgewaehlteMahnungsVorgangsListe &m_zeilen;
    Liste m_art;
    QStringList m_felder;
    QStringList m_typen;
    int m_auswahl = 0;
};

} // namespace ferolt::dunning
