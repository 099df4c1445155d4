#pragma once

#include "import/readers/SourceReader.h"

namespace ferolt::import {

// dBASE III/IV/7 and FoxPro tables: one table "Blatt 1" captioned with the field names, memos from a
// .dbt or .fpt beside the file, the code page from the language driver byte or a .cpg file.
class DbfReader : public SourceReader
{
public:
    // The files beside a table given in memory (fuzzing): memo bytes with their suffix ("dbt",
    // "fpt"), the text of a .cpg file.
    void setCompanions(const QByteArray &memo, const QString &memoSuffix, const QByteArray &cpg);

protected:
    SourceError load(const QByteArray &data) override;
    SourceError rows(int table, const RawSink &each) override;

private:
    struct Field
    {
        QString name;
        char type = 'C';
        int offset = 0, length = 0, decimals = 0;
    };
    QString decode(const QByteArray &bytes) const;
    QString value(const Field &f, const char *p) const;
    QString memo(qint64 block) const;

    QByteArray m_data;
    QList<Field> m_fields;
    int m_headerLength = 0, m_recordLength = 0;
    qint64 m_records = 0;
    quint8 m_version = 0;
    QByteArray m_memo;
    QString m_memoSuffix;
    QByteArray m_cpg;
    bool m_companionsGiven = false;
    QByteArray m_codec;
};

} // namespace ferolt::import
